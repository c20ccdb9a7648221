// "Symbolic Surfaces' Operations" on the headless host: every derived
// surface checked pointwise against the operation done on samples.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "KelmoDllSurfacesTestSupport.h"
#include "symb.h"
#include "vg.h"

namespace
{

// Codes a scene object as one parameter field, so fields chain by plain concatenation: Obj(a) +
// Obj(b) gives two object fields in that order. Name goes in unescaped and must not hold a quote.
std::string Obj(const std::string &Name)
{
    return "O\"" + Name + "\";";
}

// A polynomial bicubic over [0, 1]^2 with coordinates of every kind of bend.
CagdSrfStruct *Poly(double Phase)
{
    // Four points at order 4 leave no interior knots, so the surface is a single polynomial patch
    // and a central difference never straddles a knot.
    CagdSrfStruct *srf = BspSrfNew(4, 4, 4, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(4, 4, srf->UKnotVector);
    BspKnotUniformOpen(4, 4, srf->VKnotVector);
    for (int j = 0; j < 4; j++)
        for (int k = 0; k < 4; k++) {
            // Points[1] to Points[3] hold x, y and z, since index 0 is the weight's slot. U runs
            // fastest: the point at column k of row j sits at j * 4 + k. Phase bends the net
            // differently, so two calls give two distinct surfaces over the same domain.
            srf->Points[1][j * 4 + k] = k + 0.3 * std::sin(j + Phase);
            srf->Points[2][j * 4 + k] = j + 0.2 * std::cos(k * Phase);
            srf->Points[3][j * 4 + k] = std::sin(k * 1.3 + j * 0.7 + Phase);
        }
    return srf;
}

using P3 = std::array<double, 3>;

P3 Sub(const P3 &A, const P3 &B)
{
    return {A[0] - B[0], A[1] - B[1], A[2] - B[2]};
}

// The order of the arguments fixes the sign: swapping A and B negates the result, so callers must
// keep U before V and the first surface before the second.
P3 Cross(const P3 &A, const P3 &B)
{
    return {A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0]};
}

// Estimates a partial derivative by a central difference, independently of the kernel's own
// differentiation. (u, v) must lie at least h inside the domain, because both neighbours are
// evaluated.
P3 Partial(const CagdSrfStruct *S, double u, double v, bool InU)
{
    // The truncation error shrinks with h squared, while rounding grows as h gets smaller; at 1e-6
    // both stay well below the 1e-6 tolerance of the derivative checks.
    const double h = 1e-6;
    const P3 a = InU ? At(S, u + h, v) : At(S, u, v + h), b = InU ? At(S, u - h, v) : At(S, u, v - h);
    const P3 d = Sub(a, b);
    return {d[0] / (2 * h), d[1] / (2 * h), d[2] / (2 * h)};
}

// The first coordinate of a scalar surface (rational ones divided).
double Scalar(const CagdSrfStruct *S, double u, double v)
{
    return At(S, u, v)[0];
}

// A case either expects a failure or checks a surface. With Message set, Check is never called and
// may be null; with Message null, Check is called untested and must be set.
struct SymbCase {
    const char *What;
    const char *StrId;
    std::string Params; // after the name
    const char *Message; // expected failure, or null
    // Receives the result surface and one sample's parameters, and is called once for each sample.
    std::function<void(const CagdSrfStruct *, double, double)> Check;
};

TEST(SymbolicSurfaceTest, DerivedSurfacesEqualThePointwiseOperations)
{
    KelmoPluginHarness host;
    ASSERT_TRUE(host.Load(KELMO_PLUGIN_FILE));
    const std::string a = host.AddObject(WithName(VPGenSRFObject(Poly(0.4)), "A"));
    const std::string b = host.AddObject(WithName(VPGenSRFObject(Poly(1.7)), "B"));
    const double center[3] = {0, 0, 0};
    // A rational sphere of radius 2 serves two cases: its curvature is known exactly, and its
    // rational form is what the integration must refuse.
    const std::string ball =
        host.AddObject(WithName(VPGenSRFObject(CagdPrimSphereSrf(center, 2, TRUE)), "Ball"));
    // The checks compare against the surfaces held in the scene, which are the very operands the
    // plug-in is given. The lambdas below capture these pointers by reference, so they must
    // outlive the table.
    const CagdSrfStruct *sa = host.SceneObject(a)->U.Srfs, *sb = host.SceneObject(b)->U.Srfs;
    // Integrated in V, then derived in V: the surface back.
    CagdSrfStruct *integral = CagdSrfIntegrate(sa, CAGD_CONST_V_DIR);
    ASSERT_NE(integral, nullptr);
    const std::string intg = host.AddObject(WithName(VPGenSRFObject(integral), "Intg"));

    const std::vector<SymbCase> cases = {
        {"derivative in U", "VRN_MDLR_SRF_DERIVE", Obj(a) + "S1301;", nullptr,
         [&](const CagdSrfStruct *R, double u, double v) {
             EXPECT_LT(Dist(At(R, u, v), Partial(sa, u, v, true)), 1e-6);
         }},
        {"derivative in V", "VRN_MDLR_SRF_DERIVE", Obj(a) + "S1302;", nullptr,
         [&](const CagdSrfStruct *R, double u, double v) {
             EXPECT_LT(Dist(At(R, u, v), Partial(sa, u, v, false)), 1e-6);
         }},
        {"integral derived back", "VRN_MDLR_SRF_DERIVE", Obj(intg) + "S1302;", nullptr,
         [&](const CagdSrfStruct *R, double u, double v) {
             // Differentiating drops the constant of integration, so the original surface itself
             // must come back. No numeric difference is involved, hence the tight tolerance.
             EXPECT_LT(Dist(At(R, u, v), At(sa, u, v)), 1e-10);
         }},
        {"integral of a rational surface", "VRN_MDLR_SRF_INTEGRATE", Obj(ball) + "S1301;",
         "Failed to integrate surface.", nullptr},
        {"normal field", "VRN_MDLR_SRF_NRML_SRF", Obj(a), nullptr,
         [&](const CagdSrfStruct *R, double u, double v) {
             // The field is the plain cross product of the two partials, not scaled to unit
             // length. Both factors are numeric estimates whose errors get multiplied by the
             // other's length, so the tolerance is looser than for one derivative.
             const P3 n = Cross(Partial(sa, u, v, true), Partial(sa, u, v, false));
             EXPECT_LT(Dist(At(R, u, v), n), 1e-5);
         }},
        {"Gaussian curvature of a sphere", "VRN_MDLR_SRF_GAUSS", Obj(ball), nullptr,
         [&](const CagdSrfStruct *R, double u, double v) {
             // A sphere's Gaussian curvature is 1 / r^2 everywhere, here 1 / 2^2 = 0.25.
             EXPECT_NEAR(Scalar(R, u, v), 0.25, 1e-8);
         }},
        {"sum", "VRN_MDLR_SRF_ADD", Obj(a) + Obj(b), nullptr,
         [&](const CagdSrfStruct *R, double u, double v) {
             const P3 p = At(sa, u, v), q = At(sb, u, v);
             EXPECT_LT(Dist(At(R, u, v), {p[0] + q[0], p[1] + q[1], p[2] + q[2]}), 1e-10);
         }},
        {"difference", "VRN_MDLR_SRF_SUB", Obj(a) + Obj(b), nullptr,
         [&](const CagdSrfStruct *R, double u, double v) {
             EXPECT_LT(Dist(At(R, u, v), Sub(At(sa, u, v), At(sb, u, v))), 1e-10);
         }},
        {"product", "VRN_MDLR_SRF_MULT", Obj(a) + Obj(b), nullptr,
         [&](const CagdSrfStruct *R, double u, double v) {
             const P3 p = At(sa, u, v), q = At(sb, u, v);
             // The product is taken coordinate by coordinate and gives a vector surface, unlike
             // the dot product below, which sums the three terms into a scalar one.
             EXPECT_LT(Dist(At(R, u, v), {p[0] * q[0], p[1] * q[1], p[2] * q[2]}), 1e-10);
         }},
        {"dot product", "VRN_MDLR_SRF_DOT_PROD", Obj(a) + Obj(b), nullptr,
         [&](const CagdSrfStruct *R, double u, double v) {
             const P3 p = At(sa, u, v), q = At(sb, u, v);
             EXPECT_NEAR(Scalar(R, u, v), p[0] * q[0] + p[1] * q[1] + p[2] * q[2], 1e-10);
         }},
        {"cross product", "VRN_MDLR_SRF_CROSS_PROD", Obj(a) + Obj(b), nullptr,
         [&](const CagdSrfStruct *R, double u, double v) {
             EXPECT_LT(Dist(At(R, u, v), Cross(At(sa, u, v), At(sb, u, v))), 1e-10);
         }},
    };
    for (const SymbCase &c : cases) {
        SCOPED_TRACE(c.What);
        // The index comes from the element's address, which works only while c is a reference into
        // the vector. It gives names R0, R1 and so on, distinct because all cases share one host
        // and its scene.
        const std::string name = std::string("R") + std::to_string(&c - cases.data());
        // The result's name is the first field of the coding, ahead of the operands in Params.
        host.Run(c.StrId, "G\"" + name + "\";" + c.Params);
        const VPObjectStruct *result = host.Result(name);
        if (c.Message != nullptr) {
            EXPECT_EQ(result, nullptr);
            EXPECT_NE(AllMessages(host).find(c.Message), std::string::npos) << AllMessages(host);
            continue;
        }
        // A missing result ends the whole test, not just this case, since the code below
        // dereferences it.
        ASSERT_NE(result, nullptr) << AllMessages(host);
        ASSERT_EQ(result->ObjType, VP_OBJ_SURFACE);
        double u0, u1, v0, v1;
        // The domain is read from the result, so the samples do not rely on it being [0, 1].
        CagdSrfDomain(result->U.Srfs, &u0, &u1, &v0, &v1);
        // Fractions run from 1 / 5.3 = 0.19 to 4 / 5.3 = 0.75, strictly inside the domain. Partial
        // can therefore step by h to both sides, and the sphere is not sampled on its patch's
        // borders.
        for (int i = 1; i <= 4; i++)
            for (int j = 1; j <= 4; j++)
                c.Check(result->U.Srfs, u0 + (u1 - u0) * i / 5.3, v0 + (v1 - v0) * j / 5.3);
    }
}

TEST(SymbolicSurfaceTest, AFailingProductRestoresTheMultiplicationMethod)
{
    KelmoPluginHarness host;
    ASSERT_TRUE(host.Load(KELMO_PLUGIN_FILE));
    const std::string a = host.AddObject(WithName(VPGenSRFObject(Poly(0.4)), "A"));
    // Another domain: the product refuses it.
    CagdSrfStruct *shifted = Poly(0.9);
    // Adding 3 to every U knot moves the U domain from [0, 1] to [3, 4] and leaves the shape and
    // the V domain alone.
    for (int i = 0; i < CAGD_SRF_UKV_LEN(shifted); i++)
        shifted->UKnotVector[i] += 3;
    const std::string b = host.AddObject(WithName(VPGenSRFObject(shifted), "B"));
    // The setter returns the method it replaces, and the setting outlives the call. Method 1 is
    // installed here as the value that the failing run must leave behind.
    const int before = BspMultComputationMethod(1);
    host.Run("VRN_MDLR_SRF_MULT", "G\"Prod\";" + Obj(a) + Obj(b));
    EXPECT_EQ(host.Result("Prod"), nullptr);
    EXPECT_NE(AllMessages(host).find("Failed to compute the surface's product."), std::string::npos);
    // One call does both jobs: it puts the earlier method back for other tests and returns the
    // current one, which must still be 1.
    EXPECT_EQ(BspMultComputationMethod(before), 1);
}

TEST(SymbolicSurfaceTest, ParabolicLinesOfATorusAreItsTopAndBottomCircles)
{
    KelmoPluginHarness host;
    ASSERT_TRUE(host.Load(KELMO_PLUGIN_FILE));
    const double center[3] = {0, 0, 0};
    const std::string torus =
        host.AddObject(WithName(VPGenSRFObject(CagdPrimTorusSrf(center, 2, 0.5, TRUE)), "Torus"));
    // The first flag chooses between curves (B0) and decomposed, trimmed pieces (B1, used further
    // down).
    host.Run("VRN_MDLR_SRF_PARAB_LINES", "G\"Parab\";" + Obj(torus) + "B0;B1;");
    const VPObjectStruct *lines = host.Result("Parab");
    ASSERT_NE(lines, nullptr) << AllMessages(host);
    int members = 0, top = 0, bottom = 0;
    for (int i = 0; const VPObjectStruct *m = VPListObjectGet(lines, i); i++, members++) {
        ASSERT_TRUE(VP_IS_POLY_OBJ(m));
        EXPECT_TRUE(VP_IS_POLYLINE_OBJ(m));
        for (const VPPolygonStruct *pl = m->U.Pl; pl != nullptr; pl = pl->Pnext)
            for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
                // Curvature changes sign where the tube's normal is parallel to the axis: at the
                // major radius 2 from the axis and at a height of plus or minus the minor radius
                // 0.5.
                EXPECT_NEAR(std::hypot(v->Coord[0], v->Coord[1]), 2, 1e-6);
                EXPECT_NEAR(std::fabs(v->Coord[2]), 0.5, 1e-6);
                (v->Coord[2] > 0 ? top : bottom)++;
                // A vertex list may be a ring, whose last vertex points back to the first; without
                // this exit the loop would never end.
                if (v->Pnext == pl->PVertex)
                    break;
            }
    }
    EXPECT_GE(members, 2);
    // The height check uses an absolute value, so only these counters show that both circles were
    // found.
    EXPECT_GT(top, 0);
    EXPECT_GT(bottom, 0);

    // Decomposed: trimmed surfaces named Name_1, Name_2 ..., "Euclidean" greyed out.
    KelmoHarnessPanel *panel =
        host.OpenPanel("VRN_MDLR_SRF_PARAB_LINES", "G\"Parts\";" + Obj(torus) + "B1;B1;");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_APPLY));
    // Parameter 3 is the second flag, counting the name as 0 and the torus as 1. Its state is read
    // while the panel is still open.
    EXPECT_FALSE(panel->Enabled(3));
    host.Close();
    const VPObjectStruct *parts = host.Result("Parts");
    ASSERT_NE(parts, nullptr) << AllMessages(host);
    int n = 0;
    for (int i = 0; const VPObjectStruct *m = VPListObjectGet(parts, i); i++, n++) {
        EXPECT_EQ(m->ObjType, VP_OBJ_TRIMSRF);
        ASSERT_NE(m->ObjName, nullptr);
        // rfind at position 0 is a prefix test. The first member must start with "Parts_1_@"; the
        // id after the @ is left unchecked.
        EXPECT_EQ(std::string(m->ObjName).rfind("Parts_" + std::to_string(i + 1) + "_@", 0), 0u)
            << m->ObjName;
    }
    EXPECT_GE(n, 2);
}

} // namespace
