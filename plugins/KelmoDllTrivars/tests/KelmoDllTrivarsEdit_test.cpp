// The one-step trivariate operations on the headless host: shapes kept by
// the exact ones (sampled at mapped parameters), the panels' ranges, the
// messages, and the zeros of the Jacobian of a folded volume.
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoDllTrivarsTestSupport.h"
#include "KelmoHarnessPanel.h"

namespace
{

// A wavy cubic B-spline volume of 5 x 4 x 5 points over [0, 1]^3.
TrivTVStruct *Wavy()
{
    // The sizes are 5, 4 and 5 and the orders 4, 3 and 4, so V is quadratic while U and W are
    // cubic. Each direction has exactly one interior knot, at 0.5, and the span counts in the
    // refine rows below depend on that.
    TrivTVStruct *tv = TrivBspTVNew(5, 4, 5, 4, 3, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(5, 4, tv->UKnotVector);
    BspKnotUniformOpen(4, 3, tv->VKnotVector);
    BspKnotUniformOpen(5, 4, tv->WKnotVector);
    for (int k = 0; k < 5; k++)
        for (int j = 0; j < 4; j++)
            for (int i = 0; i < 5; i++) {
                // Each coordinate follows its own index and is disturbed by the others, so a
                // result with two directions exchanged would not match at the sampled points.
                const int at = TRIV_MESH_UVW(tv, i, j, k);
                tv->Points[1][at] = i + 0.2 * std::sin(j + k);
                tv->Points[2][at] = j + 0.3 * std::cos(i * 1.1);
                tv->Points[3][at] = k + 0.1 * std::sin(i * 0.7 + j);
            }
    return tv;
}

// The piece of a (possibly chained) result whose domain holds (u, v, w).
const TrivTVStruct *Holding(const TrivTVStruct *TV, double u, double v, double w)
{
    // The bounds are widened by 1e-12, so a parameter on the edge of the domain still counts after
    // rounding. On a border shared by two pieces the first in the chain is returned; if no piece
    // holds the point the answer is null.
    for (; TV != nullptr; TV = TV->Pnext) {
        double b[6];
        TrivTVDomain(TV, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
        if (u >= b[0] - 1e-12 && u <= b[1] + 1e-12 && v >= b[2] - 1e-12 && v <= b[3] + 1e-12 &&
            w >= b[4] - 1e-12 && w <= b[5] + 1e-12)
            return TV;
    }
    return nullptr;
}

using Map = std::function<TVPt(double, double, double)>;

// One row of the operations table. Mapped tells where a point of the input is to be found in the
// result; Check looks at the result itself. Both may be null, and then a row with a result only
// has to produce one, apart from the iso-surface, which the loop compares by itself.
struct OpCase {
    const char *What;
    const char *StrId;
    std::string Params; // after the name and the trivariate
    const char *Message;
    bool Result;
    Map Mapped;                                       // the same shape at mapped parameters
    std::function<void(const TrivTVStruct *)> Check;  // more on the result
    bool Bezier = false;                              // run on a Bezier input
};

TEST(TrivarOperationsTest, OperationsKeepTheShapeAndRefuseWhatTheyMust)
{
    const Map same = [](double u, double v, double w) { return TVPt{u, v, w}; };
    // Counts the distinct values in the U knot vector, which has length plus order entries. One
    // more than the number of spans comes out, since repeated end knots count once.
    const auto knotsIn = [](const TrivTVStruct *T) {
        return std::set<double>(T->UKnotVector, T->UKnotVector + T->ULength + T->UOrder).size();
    };
    // In the T parameter 1301, 1302 and 1303 stand for U, V and W. Params starts at the third
    // panel parameter, as the loop writes the result name and the input in front of it.
    const std::vector<OpCase> cases = {
        {"divide in V at 0.4", "VRN_MDLR_TRIVAR_DIVIDE", "R0.4;T1302;", nullptr, true, same,
         [](const TrivTVStruct *T) { ASSERT_NE(T->Pnext, nullptr); }},
        {"divide at the domain's end", "VRN_MDLR_TRIVAR_DIVIDE", "R1;T1301;",
         "Failed to divide Trivar.", false, nullptr, nullptr},
        {"divide at the domain's start", "VRN_MDLR_TRIVAR_DIVIDE", "R0;T1303;",
         "Failed to divide Trivar.", false, nullptr, nullptr},
        {"reparametrise W onto 2..1", "VRN_MDLR_TRIVAR_REPARAM", "R2;R1;T1303;", nullptr, true,
         [](double u, double v, double w) { return TVPt{u, v, 1 + w}; }, nullptr},
        {"reparametrise a Bezier input", "VRN_MDLR_TRIVAR_REPARAM", "R0;R4;T1301;", nullptr, true,
         [](double u, double v, double w) { return TVPt{4 * u, v, w}; },
         [](const TrivTVStruct *T) { EXPECT_EQ(T->GType, TRIV_TVBSPLINE_TYPE); }, true},
        {"zero size reparametrisation", "VRN_MDLR_TRIVAR_REPARAM", "R0.5;R0.5;T1301;",
         "Zero size region selected.", false, nullptr, nullptr},
        {"region -1..0.5 is clamped to 0..0.5", "VRN_MDLR_TRIVAR_REGION", "R-1;R0.5;T1301;",
         nullptr, true, nullptr,
         [](const TrivTVStruct *T) {
             // The check only receives the result, so it builds the input again. The extracted
             // region keeps its own stretch of the parameters, so both volumes are evaluated at
             // the same u.
             TrivTVStruct *source = Wavy();
             double b[6];
             TrivTVDomain(T, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
             EXPECT_NEAR(b[0], 0, 1e-12);
             EXPECT_NEAR(b[1], 0.5, 1e-12);
             for (double u : {0.0, 0.2, 0.5})
                 EXPECT_LT(Dist(At(T, u, 0.3, 0.6), At(source, u, 0.3, 0.6)), 1e-12);
             TrivTVFree(source);
         }},
        {"region 0.7..0.3 fails", "VRN_MDLR_TRIVAR_REGION", "R0.7;R0.3;T1302;",
         "Failed to extract a region from Trivar.", false, nullptr, nullptr},
        {"refine at the default 1.0 fails", "VRN_MDLR_TRIVAR_REFINE", "R1;T1301;B0;",
         "Failed to refine Trivar.", false, nullptr, nullptr},
        {"refine at 0.3", "VRN_MDLR_TRIVAR_REFINE", "R0.3;T1301;B0;", nullptr, true, same,
         [](const TrivTVStruct *T) { EXPECT_EQ(T->ULength, 6); }},
        {"refine all halves every span", "VRN_MDLR_TRIVAR_REFINE", "R1;T1301;B1;", nullptr, true,
         same,
         [&](const TrivTVStruct *T) {
             // Two spans, knots 0, 0.5, 1: now four spans.
             EXPECT_EQ(knotsIn(T), 5u);
         }},
        {"refine all of a Bezier input refines its B-spline form", "VRN_MDLR_TRIVAR_REFINE",
         "R1;T1301;B1;", nullptr, true, same,
         [&](const TrivTVStruct *T) {
             // A Bezier volume cannot hold the extra knot, so the result changes type. Its single
             // span 0..1 becomes two.
             EXPECT_EQ(T->GType, TRIV_TVBSPLINE_TYPE);
             EXPECT_EQ(knotsIn(T), 3u); // 0, 0.5, 1
         },
         true},
        {"raise W to 5", "VRN_MDLR_TRIVAR_RAISE", "I5;T1303;", nullptr, true, same,
         [](const TrivTVStruct *T) { EXPECT_EQ(T->WOrder, 5); }},
        {"raise 4 to 4", "VRN_MDLR_TRIVAR_RAISE", "I4;T1301;",
         "New order less than existing order.", false, nullptr, nullptr},
        {"iso-surface at v = 0.6", "VRN_MDLR_SRF_FROM_TRIVAR", "R0.6;T1302;", nullptr, true,
         nullptr, nullptr},
        {"edit point (1, 2, 3)", "VRN_MDLR_TRIVAR_EDIT_PT", "I1;I2;I3;V7 8 9;", nullptr, true,
         nullptr,
         [](const TrivTVStruct *T) {
             // Only the addressed control point may change: the neighbour one layer down must
             // still have the value Wavy gave it, 2 + 0.1 sin(0.7 * 1 + 2).
             const int at = TRIV_MESH_UVW(T, 1, 2, 3);
             EXPECT_EQ(T->Points[1][at], 7);
             EXPECT_EQ(T->Points[2][at], 8);
             EXPECT_EQ(T->Points[3][at], 9);
             EXPECT_EQ(T->Points[3][TRIV_MESH_UVW(T, 1, 2, 2)], 2 + 0.1 * std::sin(0.7 + 2)); // kept
         }},
        {"edit a point outside the mesh", "VRN_MDLR_TRIVAR_EDIT_PT", "I1;I4;I0;V1 2 3;",
         "Failed to edit a point in Trivar.", false, nullptr, nullptr},
        {"mesh layer outside the mesh", "VRN_MDLR_SRF_FROM_TVMESH", "I5;T1301;",
         "Failed to extract a surface from Trivar mesh.", false, nullptr, nullptr},
    };
    // A new host for every row keeps messages and the result "R" of one row out of the next.
    for (const OpCase &c : cases) {
        SCOPED_TRACE(c.What);
        KelmoPluginHarness host;
        ASSERT_TRUE(host.Load(KELMO_PLUGIN_FILE));
        TrivTVStruct *input = Wavy();
        if (c.Bezier) {
            // Replaces the wavy input by a Bezier volume of 3 x 3 x 3 points, the one kind of
            // input that has to be converted before it can take knots.
            TrivTVFree(input);
            input = TrivBzrTVNew(3, 3, 3, CAGD_PT_E3_TYPE);
            for (int i = 0; i < 27; i++)
                for (int k = 1; k <= 3; k++)
                    input->Points[k][i] = std::sin(i * k * 0.37);
        }
        // The scene takes the input over, so a copy is kept for the comparison. It is freed on
        // both ways out of the loop body, the early continue included.
        TrivTVStruct *original = TrivTVCopy(input);
        const std::string name = host.AddObject(WithName(VPGenTRIVARObject(input), "Wavy"));
        host.Run(c.StrId, "G\"R\";O\"" + name + "\";" + c.Params);
        if (c.Message != nullptr) {
            EXPECT_TRUE(Said(host, c.Message)) << AllMessages(host);
        }
        const VPObjectStruct *result = host.Result("R");
        if (!c.Result) {
            EXPECT_EQ(result, nullptr);
            TrivTVFree(original);
            continue;
        }
        ASSERT_NE(result, nullptr) << AllMessages(host);
        // The only operation with a surface as result is tested at v = 0.6, and the surface runs
        // over the remaining directions, u first and then w.
        if (result->ObjType == VP_OBJ_SURFACE) {
            // v = 0.6 of the original.
            for (double u : {0.0, 0.35, 1.0})
                for (double w : {0.1, 0.9})
                    EXPECT_LT(Dist(SrfAt(result->U.Srfs, u, w), At(original, u, 0.6, w)), 1e-12);
        } else if (c.Mapped) {
            int pieces = 0;
            for (int i = 0; i < 6; i++)
                for (int j = 0; j < 6; j++)
                    for (int k = 0; k < 6; k++) {
                        // The samples sit in the middle of six cells, from 1/12 to 11/12, so none
                        // falls on the cut at 0.4: in V, 0.083 and 0.25 lie in the first piece and
                        // 0.417 and above in the second.
                        const double u = (i + 0.5) / 6, v = (j + 0.5) / 6, w = (k + 0.5) / 6;
                        // For W reparametrised with 2 and 1 the new domain is 1..2, the values in
                        // rising order: the input at w = 0.25 is found at 1.25.
                        const TVPt m = c.Mapped(u, v, w);
                        const TrivTVStruct *part = Holding(result->U.Trivars, m[0], m[1], m[2]);
                        ASSERT_NE(part, nullptr) << u << " " << v << " " << w;
                        // Bit 1 marks a sample found in the first piece and bit 2 one found in a
                        // later piece. A divided result must end with 3, otherwise one of its
                        // pieces was never compared with the input.
                        pieces |= part == result->U.Trivars ? 1 : 2;
                        EXPECT_LT(Dist(At(part, m[0], m[1], m[2]), At(original, u, v, w)), 1e-12);
                    }
            if (result->U.Trivars->Pnext != nullptr) {
                EXPECT_EQ(pieces, 3);
            }
        }
        if (c.Check)
            c.Check(result->U.Trivars);
        TrivTVFree(original);
    }
}

TEST(TrivarOperationsTest, DerivativeAgreesWithFiniteDifferences)
{
    KelmoPluginHarness host;
    ASSERT_TRUE(host.Load(KELMO_PLUGIN_FILE));
    TrivTVStruct *original = Wavy();
    const std::string name = host.AddObject(WithName(VPGenTRIVARObject(TrivTVCopy(original)), "W"));
    // Despite the word CONST in their names, these select the variable of the derivative: entry d
    // is checked against a difference taken along parameter d.
    const int dirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};
    for (int d = 0; d < 3; d++) {
        SCOPED_TRACE(d);
        host.Run("VRN_MDLR_TRIVAR_DERIVE", "G\"D\";O\"" + name + "\";T" + std::to_string(dirs[d]) + ";");
        const TrivTVStruct *der = TVOf(host.Result("D"));
        ASSERT_NE(der, nullptr) << AllMessages(host);
        const double h = 1e-6;
        // The first point has w = 0.5, which is a knot, but order 4 keeps the second derivative
        // continuous there, so the central difference still holds. In V, with order 3, both points
        // stay clear of the knot.
        for (const TVPt p : {TVPt{0.3, 0.4, 0.5}, TVPt{0.8, 0.2, 0.65}}) {
            TVPt a = p, b = p;
            a[static_cast<size_t>(d)] -= h;
            b[static_cast<size_t>(d)] += h;
            const TVPt fa = At(original, a[0], a[1], a[2]), fb = At(original, b[0], b[1], b[2]);
            const TVPt got = At(der, p[0], p[1], p[2]);
            // The derivative is a volume whose points are the vectors of change, so each
            // coordinate is compared with (f(p + h) - f(p - h)) / 2h.
            for (size_t c = 0; c < 3; c++)
                EXPECT_NEAR(got[c], (fb[c] - fa[c]) / (2 * h), 1e-6);
        }
    }
    TrivTVFree(original);
}

TEST(TrivarOperationsTest, PanelsShowTheirRangesAndSwappedValues)
{
    KelmoPluginHarness host;
    ASSERT_TRUE(host.Load(KELMO_PLUGIN_FILE));
    const std::string name = host.AddObject(WithName(VPGenTRIVARObject(Wavy()), "W"));
    KelmoHarnessPanel *panel =
        host.OpenPanel("VRN_MDLR_SRF_FROM_TVMESH", "G\"M\";O\"" + name + "\";I1;T1303;");
    ASSERT_NE(panel, nullptr);
    double lo, hi;
    // Layers count from 0, so five points in W allow 0 to 4. Taking the range from V, which has
    // four points, would give 3.
    ASSERT_TRUE(panel->Range(2, -1, lo, hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 4); // five layers in W
    host.Close();

    // The start and end the panel shows after Apply: swapped, or clamped to the domain.
    const struct {
        // Start and End are what the panel must show after Apply: 2 and 1 come back as 1 and 2,
        // and -1 is raised to the start of the domain at 0.
        const char *Row, *Result, *Values;
        double Start, End;
    } shown[] = {{"VRN_MDLR_TRIVAR_REPARAM", "P", "R2;R1;T1301;", 1, 2},
                 {"VRN_MDLR_TRIVAR_REGION", "G", "R-1;R0.5;T1301;", 0, 0.5}};
    for (const auto &c : shown) {
        SCOPED_TRACE(c.Row);
        panel = host.OpenPanel(c.Row,
                               std::string("G\"") + c.Result + "\";O\"" + name + "\";" + c.Values);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_APPLY));
        // Parameters 2 and 3 are the start and the end, after the result name and the input.
        EXPECT_EQ(panel->Number(2), c.Start);
        EXPECT_EQ(panel->Number(3), c.End);
        host.Close();
    }
}

// A volume folded on purpose: x = (u - 0.5)^2 along u, so the Jacobian
// vanishes on the plane u = 0.5 (where dx/du = 0).
TrivTVStruct *Folded()
{
    TrivTVStruct *tv = TrivBzrTVNew(3, 2, 2, CAGD_PT_E3_TYPE);
    // At u = 0.5 the three coefficients weigh 1/4, 1/2 and 1/4, so x = 0.0625 - 0.125 + 0.0625 =
    // 0, the lowest value of the square.
    const double xu[3] = {0.25, -0.25, 0.25}; // Bezier coefficients of (u - 0.5)^2
    for (int k = 0; k < 2; k++)
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 3; i++) {
                const int at = TRIV_MESH_UVW(tv, i, j, k);
                // With y = v and z = w + 0.6 u v, the twist in z does not enter the determinant,
                // which is 2u - 1. It vanishes at u = 0.5 and nowhere else, so the expected zeros
                // are one plane.
                tv->Points[1][at] = xu[i];
                tv->Points[2][at] = j;
                tv->Points[3][at] = k + 0.3 * i * j;
            }
    return tv;
}

TEST(TrivarOperationsTest, ZerosOfTheJacobianLieOnTheFold)
{
    // Runs the search twice, with the zeros reported as parameters first and as points of the
    // volume second; the check box in the coding makes the choice.
    for (int euclidean = 0; euclidean <= 1; euclidean++) {
        SCOPED_TRACE(euclidean);
        KelmoPluginHarness host;
        ASSERT_TRUE(host.Load(KELMO_PLUGIN_FILE));
        const std::string name = host.AddObject(WithName(VPGenTRIVARObject(Folded()), "Fold"));
        host.Run("VRN_MDLR_TRIVAR_ZERO_JACOB",
                 "G\"J\";O\"" + name + "\";B" + std::to_string(euclidean) + ";I1;I2;");
        const VPObjectStruct *zeros = host.Result("J");
        ASSERT_NE(zeros, nullptr) << AllMessages(host);
        ASSERT_EQ(zeros->ObjType, VP_OBJ_POLY);
        int vertices = 0;
        for (const VPPolygonStruct *pl = zeros->U.Pl; pl != nullptr; pl = pl->Pnext)
            for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
                vertices++;
                // u = 0.5 in parameter space; the fold x = 0 in Euclidean space.
                EXPECT_NEAR(v->Coord[0], euclidean ? 0.0 : 0.5, 1e-9);
                // Bounds the walk, so that a vertex list closed into a ring, which has no null at
                // its end, cannot keep the test running for ever.
                if (vertices > 10000)
                    break;
            }
        // Without this count an empty result would pass, since the checks above run once per
        // vertex.
        EXPECT_GT(vertices, 0);
    }
}

} // namespace
