// The one-step surface operations on the headless host: shape kept by the
// exact ones (sampled at mapped parameters), the messages, offsets and the
// shell's list.
#include <cmath>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "KelmoDllSurfacesTestSupport.h"

namespace
{

// Runs surface operations of the loaded plugin and checks the geometry they leave in the scene.
// The first test is table driven: a row gives the operation's string id, its coded parameters, the
// expected message and outcome, and either a parameter map or a direct check of the result. For a
// mapped row, points of the untouched source are compared with the result at the mapped
// parameters, after finding the piece whose domain holds them. The second test covers offsets and
// the shell's list, and the third calls the kernel's knot functions directly, without a host.
struct OpCase {
    // Shown through SCOPED_TRACE, so a failure inside the shared loop tells which row it belongs
    // to.
    const char *What;
    const char *StrId;
    std::string Params; // after the name and the surface
    // Null means the log is not checked. A message does not imply a refusal: the order-raising row
    // expects both a message and a result.
    const char *Message;
    // False demands that no object named R exists after the run, and the loop then skips the
    // geometric checks.
    bool Result;
    // Maps a parameter pair of the original to the result's; the result's
    // surfaces are searched for one whose domain holds it.
    std::function<std::array<double, 2>(double, double)> Map;
    // Optional like Map. For a list result it receives the first surface of the list.
    std::function<void(const CagdSrfStruct *)> Check;
};

// Searches linearly and returns the first surface whose domain contains (u, v), with 1e-12 of
// slack so that rounding at a boundary does not lose the point. On a shared edge the earlier piece
// therefore wins. Index is written only on success; null leaves it as it was.
const CagdSrfStruct *Holding(const VPObjectStruct *Obj, double u, double v, int &Index)
{
    std::vector<const CagdSrfStruct *> srfs;
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        // List members are read as surfaces without a type check, so this suits only results made
        // of surfaces.
        for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Obj, i); i++)
            srfs.push_back(m->U.Srfs);
    } else {
        srfs.push_back(Obj->U.Srfs);
    }
    for (size_t i = 0; i < srfs.size(); i++) {
        double u0, u1, v0, v1;
        CagdSrfDomain(srfs[i], &u0, &u1, &v0, &v1);
        if (u >= u0 - 1e-12 && u <= u1 + 1e-12 && v >= v0 - 1e-12 && v <= v1 + 1e-12) {
            Index = static_cast<int>(i);
            return srfs[i];
        }
    }
    return nullptr;
}

// Counts knot values without their multiplicity. The range is half open, so To is one past the
// last knot taken, and values are compared exactly: two knots that differ by rounding count as
// two.
std::set<double> Distinct(const double *KV, int From, int To)
{
    return std::set<double>(KV + From, KV + To);
}

// An ASSERT that fails in one row leaves the whole test, so the rows after it are not run; an
// EXPECT lets the loop go on.
TEST(SurfaceOperationsTest, ExactOperationsKeepTheShapeAndRefuseWhatTheyMust)
{
    // Identity map for operations that change the representation but not the parametrisation: a
    // point keeps its (u, v).
    const auto same = [](double u, double v) { return std::array<double, 2>{u, v}; };
    const std::vector<OpCase> cases = {
        {"divide in U at 0.5", "VRN_MDLR_SRF_DIVIDE", "R0.5;S1301;", nullptr, true, same,
         nullptr},
        {"divide in V at 0.3", "VRN_MDLR_SRF_DIVIDE", "R0.3;S1302;", nullptr, true, same,
         nullptr},
        {"divide at the domain's end", "VRN_MDLR_SRF_DIVIDE", "R1;S1301;", nullptr, false,
         nullptr, nullptr},
        {"refine one knot", "VRN_MDLR_SRF_REFINE", "R0.3;B0;S1301;", nullptr, true, same,
         [](const CagdSrfStruct *S) { EXPECT_EQ(S->ULength, 6); }},
        {"refine all in V", "VRN_MDLR_SRF_REFINE", "R0;B1;S1302;", nullptr, true, same,
         [](const CagdSrfStruct *S) {
             // Two spans before, four after: every span halved.
             EXPECT_EQ(Distinct(S->VKnotVector, S->VOrder - 1, S->VLength + 1).size(), 5u);
             // Refining V must leave the number of points in U alone.
             EXPECT_EQ(S->ULength, 5);
         }},
        {"raise to 2 on a cubic", "VRN_MDLR_SRF_RAISE", "I2;I5;",
         "Requested U order is lower than surface's order.", true, same,
         [](const CagdSrfStruct *S) {
             // U was asked for order 2 and V for order 5, yet both orders end at 5 while the
             // message is logged.
             EXPECT_EQ(S->UOrder, 5);
             EXPECT_EQ(S->VOrder, 5);
         }},
        {"reparametrise U onto [3, 2]", "VRN_MDLR_SRF_REPARAM", "R3;R2;S1301;", nullptr, true,
         [](double u, double v) { return std::array<double, 2>{2 + u, v}; }, nullptr},
        {"zero size reparametrisation", "VRN_MDLR_SRF_REPARAM", "R0.5;R0.5;S1301;",
         "Zero size region selected.", false, nullptr, nullptr},
        {"region of V", "VRN_MDLR_SRF_REGION", "R0.2;R0.7;S1302;", nullptr, true, nullptr,
         [](const CagdSrfStruct *S) {
             // The region keeps the source's parameter values instead of being mapped to [0, 1],
             // so both surfaces are evaluated at the same pair. V runs over 0.2, 0.325, 0.45,
             // 0.575 and 0.7, which includes both ends of the cut.
             CagdSrfStruct *source = Wavy();
             for (int i = 0; i <= 4; i++)
                 EXPECT_LT(Dist(At(S, i / 4.0, 0.2 + 0.5 * i / 4.0),
                                At(source, i / 4.0, 0.2 + 0.5 * i / 4.0)),
                           1e-12);
             CagdSrfFree(source);
         }},
        {"reverse UV", "VRN_MDLR_SRF_REVERSE", "s0;", nullptr, true,
         [](double u, double v) { return std::array<double, 2>{v, u}; }, nullptr},
        {"reverse U", "VRN_MDLR_SRF_REVERSE", "s1;", nullptr, true,
         [](double u, double v) { return std::array<double, 2>{1 - u, v}; }, nullptr},
        {"edit point (1, 2)", "VRN_MDLR_SRF_EDIT_PT", "I1;I2;V7 8 9;", nullptr, true, nullptr,
         [](const CagdSrfStruct *S) {
             // Points are stored with u fastest, five to a row, so point (1, 2) sits at 2 * 5 + 1
             // = 11. Index 0 of Points is left for the weight, hence coordinates 1 to 3.
             EXPECT_EQ(S->Points[1][2 * 5 + 1], 7);
             EXPECT_EQ(S->Points[2][2 * 5 + 1], 8);
             EXPECT_EQ(S->Points[3][2 * 5 + 1], 9);
             EXPECT_EQ(S->Points[3][0], 0); // the others kept
         }},
        {"edit a point, index too big", "VRN_MDLR_SRF_EDIT_PT", "I5;I0;V1 2 0;",
         "CtlPt Index is wrong (expected between [0, 4] x [0, 4]).", false, nullptr, nullptr},
    };
    for (const OpCase &c : cases) {
        SCOPED_TRACE(c.What);
        // A new host for each row keeps the log and the object named R from leaking into the next
        // row's checks.
        KelmoPluginHarness host;
        ASSERT_TRUE(host.Load(KELMO_PLUGIN_FILE));
        const std::string source = host.AddObject(WithName(VPGenSRFObject(Wavy()), "Wavy"));
        host.Run(c.StrId, "G\"R\";O\"" + source + "\";" + c.Params);
        const std::string log = AllMessages(host);
        if (c.Message != nullptr) {
            EXPECT_NE(log.find(c.Message), std::string::npos) << log;
        }
        const VPObjectStruct *result = Named(host, "R");
        if (!c.Result) {
            EXPECT_EQ(result, nullptr) << log;
            continue;
        }
        ASSERT_NE(result, nullptr) << log;
        // Rows without a map either change the shape, are refused, or compare points in their own
        // Check.
        if (c.Map) {
            CagdSrfStruct *original = Wavy();
            std::set<int> used;
            for (int i = 0; i < 10; i++)
                for (int j = 0; j < 10; j++) {
                    // Cell centres 0.05, 0.15, ... 0.95 miss the cuts at 0.3 and 0.5, so a sample
                    // falls clearly inside one half and the choice of piece is not ambiguous.
                    const double u = (i + 0.5) / 10, v = (j + 0.5) / 10;
                    const auto m = c.Map(u, v);
                    int index = -1;
                    const CagdSrfStruct *part = Holding(result, m[0], m[1], index);
                    ASSERT_NE(part, nullptr) << u << " " << v;
                    used.insert(index);
                    EXPECT_LT(Dist(At(part, m[0], m[1]), At(original, u, v)), 1e-12);
                }
            // Without this, a division whose first piece still covered the whole domain would
            // pass, since the search would find that piece for all samples.
            if (result->ObjType == VP_OBJ_LIST_OBJ) {
                EXPECT_EQ(used.size(), 2u);
            } // both halves
            CagdSrfFree(original);
        }
        if (c.Check)
            c.Check(result->ObjType == VP_OBJ_LIST_OBJ ? VPListObjectGet(result, 0)->U.Srfs
                                                        : result->U.Srfs);
    }
}

// Lies at z = 0, so the z of an offset point is directly its signed distance.
CagdSrfStruct *Plane()
{
    return CagdPrimPlaneSrfOrderLen(-1, -1, 1, 1, 0, 3, 4);
}

// The steps share one host and its log, so the offset and shell results carry different names and
// the messages searched for are distinct.
TEST(SurfaceOperationsTest, OffsetsLieAtTheirDistanceAndTheShellListEndsBottomTop)
{
    KelmoPluginHarness host;
    ASSERT_TRUE(host.Load(KELMO_PLUGIN_FILE));
    const std::string plane = host.AddObject(WithName(VPGenSRFObject(Plane()), "Plane"));
    host.Run("VRN_MDLR_SRF_OFFSET", "G\"Off\";O\"" + plane + "\";R0.1;R0.01;");
    const VPObjectStruct *offset = Named(host, "Off");
    ASSERT_NE(offset, nullptr) << AllMessages(host);
    for (int i = 0; i <= 4; i++)
        EXPECT_NEAR(At(offset->U.Srfs, 0.1 + 0.2 * i, 0.5)[2], 0.1, 1e-9);

    // A kink along u = 0.5 (three equal knots of a cubic and a corner).
    CagdSrfStruct *kinked = BspSrfNew(7, 2, 4, 2, CAGD_PT_E3_TYPE);
    // Seven points of order 4 need 11 knots. The triple knot at 0.5 lowers the continuity of a
    // cubic to C^0 there.
    const double kv[] = {0, 0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1, 1};
    std::copy(std::begin(kv), std::end(kv), kinked->UKnotVector);
    BspKnotUniformOpen(2, 2, kinked->VKnotVector);
    for (int j = 0; j < 2; j++)
        for (int k = 0; k < 7; k++) {
            kinked->Points[1][j * 7 + k] = k;
            kinked->Points[2][j * 7 + k] = j;
            // Point 3 is the corner: control points advance by (1, 0, 0) before it and by (1, 0,
            // 1) after it, so the tangent really turns and the break is not just a matter of knot
            // multiplicity.
            kinked->Points[3][j * 7 + k] = k <= 3 ? 0 : k - 3;
        }
    const std::string kink = host.AddObject(WithName(VPGenSRFObject(kinked), "Kinked"));
    host.Run("VRN_MDLR_SRF_OFFSET", "G\"Kink\";O\"" + kink + "\";R0.1;R0.01;");
    EXPECT_NE(AllMessages(host).find("Surface to offset contains C^1 discontinuities.  Aborted."),
              std::string::npos);
    EXPECT_EQ(Named(host, "Kink"), nullptr);

    // Both distances are 0.1, which triggers the message but still yields a shell: the second
    // distance ends at 0.10001, as the top's height shows further down.
    host.Run("VRN_MDLR_SRF_SHELL", "G\"Shell\";O\"" + plane + "\";R0.1;R0.1;R0.01;B1;");
    EXPECT_NE(AllMessages(host).find("Offset distance 1 must be less than offset distance 2."),
              std::string::npos);
    const VPObjectStruct *shell = Named(host, "Shell");
    ASSERT_NE(shell, nullptr) << AllMessages(host);
    ASSERT_EQ(shell->ObjType, VP_OBJ_LIST_OBJ);
    const int n = VPListObjectLength(shell);
    // Bottom and top take the last two places and at least one side must come before them; the
    // indices n - 2 and n - 1 rely on this.
    ASSERT_GE(n, 3);
    const VPObjectStruct *bottom = VPListObjectGet(shell, n - 2);
    const VPObjectStruct *top = VPListObjectGet(shell, n - 1);
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(bottom, 565), "Bottom");
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(top, 565), "Top");
    EXPECT_NEAR(At(bottom->U.Srfs, 0.5, 0.5)[2], 0.1, 1e-9);
    EXPECT_NEAR(At(top->U.Srfs, 0.5, 0.5)[2], 0.10001, 1e-9);
    for (int i = 0; i < n - 2; i++)
        EXPECT_STREQ(AttrIDGetObjectStrAttrib(VPListObjectGet(shell, i), 565), "SideBndry");
}

TEST(SurfaceOperationsTest, KernelDoubleKnotsHalvesEverySpanAndC1BreaksAreMeasured)
{
    const double kv[] = {0, 0, 0, 0.25, 0.25, 1, 1, 1};
    // The length goes in as the knot count and comes back as the number of new knots, so it must
    // be set again before another call.
    int len = 8;
    double *mids = BspKnotDoubleKnots(kv, &len, 3);
    ASSERT_NE(mids, nullptr);
    ASSERT_EQ(len, 2);
    // Midpoints of the non-empty spans: [0, 0.25] gives 0.125 and [0.25, 1] gives 0.625. Repeated
    // knots enclose no span and add nothing.
    EXPECT_DOUBLE_EQ(mids[0], 0.125);
    EXPECT_DOUBLE_EQ(mids[1], 0.625);
    VornFree(mids);
    len = 3;
    // The first three knots are all 0, so there is no span to halve and the result is null, with
    // nothing to free.
    EXPECT_EQ(BspKnotDoubleKnots(kv, &len, 3), nullptr);

    // A double knot in a cubic whose points still run smoothly: no break
    // once measured, a possible one by multiplicity alone.
    CagdSrfStruct *plane = CagdPrimPlaneSrfOrderLen(0, 0, 1, 1, 0, 4, 4);
    // Knot insertion leaves the shape unchanged, so the plane stays smooth although 0.5 now occurs
    // three times. The temporary array lives until the end of the full expression, long enough for
    // the call.
    CagdSrfStruct *refined = CagdSrfRefineAtParams(plane, CAGD_CONST_U_DIR, FALSE,
                                                   std::array<double, 3>{0.5, 0.5, 0.5}.data(), 3);
    ASSERT_NE(refined, nullptr);
    EXPECT_FALSE(BspSrfHasC1Discont(refined, TRUE));
    EXPECT_TRUE(BspSrfHasC1Discont(refined, FALSE));
    EXPECT_FALSE(BspSrfHasC1Discont(plane, FALSE));
    CagdSrfFree(refined);
    CagdSrfFree(plane);
}

} // namespace
