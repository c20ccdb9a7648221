// Freeform primitives: every surface lies on its solid's closed form and its
// normals point out of the solid, in the rational and the polynomial setting.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "mdl.h"
#include "misc_test_support.h"
#include "prim.h"
#include "vp.h"
#include "srf_test_support.h"

using namespace vorn_test;

namespace
{

// Restores the rational setting when the test ends.
class RationalSetting
{
  public:
    // The setter returns the value it replaces, so one call both applies Value and remembers what
    // to put back.
    explicit RationalSetting(int Value) : Saved(PrimSetSurfacePrimitiveRational(Value)) {}
    // Runs on early exits too, so a failed ASSERT does not leave the global setting changed for
    // later tests.
    ~RationalSetting() { PrimSetSurfacePrimitiveRational(Saved); }

  private:
    int Saved;
};

double Dot(const double A[3], const double B[3])
{
    return A[0] * B[0] + A[1] * B[1] + A[2] * B[2];
}

// Height of P above C along the unit axis A, and its distance from that axis.
void AxisCoords(const double P[3], const double C[3], const double A[3], double &Height,
                double &Radial)
{
    const double d[3] = {P[0] - C[0], P[1] - C[1], P[2] - C[2]};
    Height = Dot(d, A);
    // Taking away the part along A leaves the part across it, which is right only for a unit A.
    // With A = (0, 0.6, 0.8) and d = (1, 3, 4), Height is 1.8 + 3.2 = 5, the rest is (1, 0, 0) and
    // Radial is 1.
    const double r[3] = {d[0] - Height * A[0], d[1] - Height * A[1], d[2] - Height * A[2]};
    Radial = std::sqrt(Dot(r, r));
}

// Signed distance-like value of a solid: negative inside, zero on the surface.
using Implicit = std::function<double(const double P[3])>;

// For every surface of Chain on an N x N grid: |F(P)| <= OnTol, and a step
// along the unit normal leaves the solid (F grows).
void ExpectOnSolidFacingOut(const CagdSrfStruct *Chain, const Implicit &F, double OnTol, int N = 25)
{
    // A null Chain runs no checks, so callers have to test for the surfaces, and their number,
    // themselves.
    int index = 0;
    for (const CagdSrfStruct *srf = Chain; srf != nullptr; srf = srf->Pnext, ++index) {
        SCOPED_TRACE(::testing::Message() << "surface " << index);
        double u0, u1, v0, v1;
        ASSERT_TRUE(CagdSrfDomain(srf, &u0, &u1, &v0, &v1));
        for (int j = 0; j < N; ++j)
            for (int i = 0; i < N; ++i) {
                // The grid includes both ends of the domain: i = 0 gives u0 and i = N - 1 gives
                // u1, so borders and seams are sampled too. N must be at least 2, or the division
                // is by zero.
                const double u = u0 + (u1 - u0) * i / (N - 1), v = v0 + (v1 - v0) * j / (N - 1);
                double p[3], n[3], out[3], in[3];
                ASSERT_TRUE(SrfE3(srf, u, v, p));
                ASSERT_TRUE(CagdSrfNormalToData(srf, u, v, TRUE, n));
                EXPECT_NEAR(F(p), 0.0, OnTol) << u << " " << v;
                for (int c = 0; c < 3; ++c) {
                    out[c] = p[c] + 1e-3 * n[c];
                    in[c] = p[c] - 1e-3 * n[c];
                }
                // Compares the two sides with each other rather than with zero. A polynomial
                // surface may lie off the solid by more than the step of 1e-3, as with the
                // sphere's 1.8e-3 below, so the sign of F(out) alone would say nothing about the
                // normal.
                EXPECT_GT(F(out), F(in)) << u << " " << v;
            }
    }
}

TEST(PrimFF, SphereIsExactRationalWithOutwardNormals)
{
    RationalSetting rational(1);
    const double center[3] = {1.0, -2.0, 0.5}, radius = 2.0;
    Srf sphere(PrimGenSPHERESrf(center, radius));
    ASSERT_TRUE(sphere);
    EXPECT_EQ(sphere->Pnext, nullptr);
    EXPECT_TRUE(CAGD_IS_RATIONAL_PT(sphere->PType));
    ExpectOnSolidFacingOut(
        sphere.get(),
        [&](const double P[3]) {
            double d[3] = {P[0] - center[0], P[1] - center[1], P[2] - center[2]};
            return std::sqrt(Dot(d, d)) - radius;
        },
        1e-12, 50);
}

TEST(PrimFF, PolynomialSettingApproximatesTheCircles)
{
    // The setting must be in force before the surfaces are built, since the constructors take no
    // flag of their own.
    RationalSetting polynomial(0);
    const double center[3] = {0.0, 0.0, 0.0}, axis[3] = {0.0, 1.0, 0.0};
    Srf sphere(PrimGenSPHERESrf(center, 3.0));
    Srf torus(PrimGenTORUSSrf(center, axis, 4.0, 1.0));
    ASSERT_TRUE(sphere && torus);
    EXPECT_EQ(sphere->PType, CAGD_PT_E3_TYPE);
    EXPECT_EQ(torus->PType, CAGD_PT_E3_TYPE);
    // The permitted error grows with the size of the circles: 6e-4 times the radius 3 for the
    // sphere, and times the ring radius 4 for the torus.
    ExpectOnSolidFacingOut(
        sphere.get(), [](const double P[3]) { return std::sqrt(Dot(P, P)) - 3.0; }, 3.0 * 6e-4);
    // Torus about Y: ring distance in the XZ plane.
    ExpectOnSolidFacingOut(
        torus.get(),
        [](const double P[3]) { return std::hypot(std::hypot(P[0], P[2]) - 4.0, P[1]) - 1.0; },
        4.0 * 6e-4);
}

TEST(PrimFF, TiltedTorusSatisfiesItsEquation)
{
    RationalSetting rational(1);
    const double center[3] = {0.5, 0.5, -1.0}, normal[3] = {1.0, 2.0, 2.0};
    Srf torus(PrimGenTORUSSrf(center, normal, 3.0, 0.75));
    ASSERT_TRUE(torus);
    // The normal (1, 2, 2) has length 3. The constructor gets it unscaled, while AxisCoords needs
    // the unit vector.
    const double unit[3] = {1.0 / 3, 2.0 / 3, 2.0 / 3};
    ExpectOnSolidFacingOut(
        torus.get(),
        [&](const double P[3]) {
            double h, r;
            AxisCoords(P, center, unit, h, r);
            // In a half plane through the axis the tube is a circle of radius 0.75 about r = 3, h
            // = 0, so the point r = 3.75, h = 0 gives zero.
            return std::hypot(r - 3.0, h) - 0.75;
        },
        1e-12);
}

// Inside-outside of the solid between heights 0 and H along the unit axis A
// from C, of radius R0 at the bottom and R1 at the top.
Implicit Frustum(const double C[3], const double A[3], double H, double R0, double R1)
{
    // C and A are pointers here, so the capture copies addresses and not coordinates. The arrays
    // must live as long as the returned function, as the local arrays of the tests do.
    return [=](const double P[3]) {
        double h, r;
        AxisCoords(P, C, A, h, r);
        // Distance-like to the slanted side (scaled by its slope) and to the caps.
        const double slant = std::hypot(H, R0 - R1);
        // The radius runs linearly from R0 to R1 with height, and H / slant turns the horizontal
        // gap into the distance at right angles to the side. For H = 5, R0 = 2, R1 = 0 the radius
        // at h = 2.5 is 1 and the factor is 5 / sqrt(29), about 0.93.
        const double side = (r - (R0 + (R1 - R0) * h / H)) * H / slant;
        // A point is inside when it is within all three bounds, so the largest term decides. On a
        // rim two terms are zero together, and a step out through either surface still raises the
        // maximum.
        return std::max({side, -h, h - H});
    };
}

TEST(PrimFF, CylinderAndConesWithTheirCaps)
{
    struct Case {
        const char *Name;
        std::function<CagdSrfStruct *(const double *, const double *)> Make;
        // Radii at the bottom and the top. They feed both the closed form and the polynomial
        // tolerance.
        double R0, R1;
        // The side plus one for each cap that is really built. A cap asked for at a radius of zero
        // adds no surface, so the cone and the inverted cone give 2 although both caps are
        // requested.
        int Surfaces;
    };
    const Case cases[] = {
        {"cylinder, both caps",
         [](const double *C, const double *A) {
             return PrimGenCYLINSrf(C, A, 1.5, PRIM_CAP_BOTTOM | PRIM_CAP_TOP);
         },
         1.5, 1.5, 3},
        {"cylinder, open",
         [](const double *C, const double *A) { return PrimGenCYLINSrf(C, A, 1.5, 0); }, 1.5, 1.5,
         1},
        {"cone with base",
         [](const double *C, const double *A) {
             return PrimGenCONESrf(C, A, 2.0, PRIM_CAP_BOTTOM | PRIM_CAP_TOP);
         },
         2.0, 0.0, 2},
        {"truncated cone, top cap",
         [](const double *C, const double *A) {
             return PrimGenCONE2Srf(C, A, 2.0, 0.5, PRIM_CAP_TOP);
         },
         2.0, 0.5, 2},
        {"inverted cone, both caps",
         [](const double *C, const double *A) {
             return PrimGenCONE2Srf(C, A, 0.0, 1.0, PRIM_CAP_BOTTOM | PRIM_CAP_TOP);
         },
         0.0, 1.0, 2},
    };
    // The axis carries the height in its length: (0, 3, 4) is 5 long, which is the height given to
    // Frustum, and unit is its direction.
    const double center[3] = {1.0, 2.0, 3.0}, axis[3] = {0.0, 3.0, 4.0}, unit[3] = {0.0, 0.6, 0.8};
    for (int rational : {1, 0})
        for (const Case &c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << c.Name << (rational ? " rational" : " polynomial"));
            // Has to stand before the call to Make, which reads the global setting through the
            // constructor.
            RationalSetting setting(rational);
            Srf chain(c.Make(center, axis));
            ASSERT_TRUE(chain);
            EXPECT_EQ(CagdListLength(chain.get()), c.Surfaces);
            // Rational circles are exact up to rounding. Otherwise the larger radius scales the
            // tolerance: 6e-4 * 2.0 = 1.2e-3 for the cone.
            const double tol = rational ? 1e-12 : 6e-4 * std::max(c.R0, c.R1);
            ExpectOnSolidFacingOut(chain.get(), Frustum(center, unit, 5.0, c.R0, c.R1), tol, 15);
        }
}

TEST(PrimFF, BoxIsSixOutwardPatchesOfTheRightCorners)
{
    const double pt[3] = {1.0, 1.0, 1.0};
    Srf box(PrimGenBOXSrf(pt, 2.0, -1.0, 0.5));
    ASSERT_TRUE(box);
    EXPECT_EQ(CagdListLength(box.get()), 6);
    // The second size is -1, so the box reaches from y = 1 down to y = 0. The bounds are sorted
    // here, and the faces must point outward in spite of the negative size.
    const double lo[3] = {1.0, 0.0, 1.0}, hi[3] = {3.0, 1.0, 1.5};
    ExpectOnSolidFacingOut(
        box.get(),
        [&](const double P[3]) {
            // Starting at minus infinity lets the first comparison set the value. The largest of
            // the six signed distances is negative inside the box and zero on a face.
            double f = -INFINITY;
            for (int c = 0; c < 3; ++c)
                f = std::max({f, lo[c] - P[c], P[c] - hi[c]});
            return f;
        },
        1e-15, 5);
    for (const CagdSrfStruct *s = box.get(); s != nullptr; s = s->Pnext)
        EXPECT_EQ(s->GType, CAGD_SBEZIER_TYPE);
}

TEST(PrimFF, InvalidArgumentsAreReportedWithTheFunctionName)
{
    const double origin[3] = {0, 0, 0}, zero[3] = {0, 0, 0}, up[3] = {0, 0, 1};
    struct Row {
        const char *Func;
        std::function<CagdSrfStruct *()> Call;
    };
    // Each call has arguments from which no solid or plane can be made, such as a zero or negative
    // radius, a zero axis, a NaN, a side of no length, or a length of 3 below the order 4.
    const Row rows[] = {
        {"PrimGenSPHERESrf", [&] { return PrimGenSPHERESrf(origin, 0.0); }},
        {"PrimGenCYLINSrf", [&] { return PrimGenCYLINSrf(origin, zero, 1.0, 3); }},
        {"PrimGenCONESrf", [&] { return PrimGenCONESrf(origin, up, -1.0, 1); }},
        {"PrimGenCONE2Srf", [&] { return PrimGenCONE2Srf(origin, up, 0.0, 0.0, 3); }},
        {"PrimGenTORUSSrf", [&] { return PrimGenTORUSSrf(origin, up, 2.0, NAN); }},
        {"PrimGenBOXSrf", [&] { return PrimGenBOXSrf(origin, 1.0, 0.0, 1.0); }},
        {"CagdPrimSphereSrf", [&] { return CagdPrimSphereSrf(origin, -1.0, TRUE); }},
        {"CagdPrimCylinderSrf", [&] { return CagdPrimCylinderSrf(origin, 1.0, 0.0, TRUE, 3); }},
        {"CagdPrimConeSrf", [&] { return CagdPrimConeSrf(origin, 0.0, 1.0, FALSE, 3); }},
        {"CagdPrimCone2Srf", [&] { return CagdPrimCone2Srf(origin, -1.0, 1.0, 1.0, TRUE, 0); }},
        {"CagdPrimTorusSrf", [&] { return CagdPrimTorusSrf(origin, 1.0, 0.0, TRUE); }},
        {"CagdPrimPlaneSrf", [&] { return CagdPrimPlaneSrf(0.0, 0.0, 0.0, 1.0, 0.0); }},
        {"CagdPrimPlaneSrfOrderLen",
         [&] { return CagdPrimPlaneSrfOrderLen(0.0, 0.0, 1.0, 1.0, 0.0, 4, 3); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Func);
        // Created anew for each row, so the count of one message belongs to this call alone.
        CapturedMessages messages;
        Srf result(row.Call());
        EXPECT_FALSE(result);
        ASSERT_EQ(messages.Messages.size(), 1u);
        // Searching backwards from position 0 can match just at the start, so the message has to
        // begin with the function's name.
        EXPECT_EQ(messages.Messages[0].rfind(row.Func, 0), 0u) << messages.Messages[0];
    }
}

Implicit SphereAt(const double C[3], double R)
{
    // As in Frustum, the centre is captured by address and must outlive the function; R is copied.
    return [=](const double P[3]) {
        const double d[3] = {P[0] - C[0], P[1] - C[1], P[2] - C[2]};
        return std::sqrt(Dot(d, d)) - R;
    };
}

// The CagdPrim*Srf forms stand on +Z at their centre; the rational flag is
// their own argument, whatever PrimSetSurfacePrimitiveRational says.
TEST(PrimFF, CagdPrimSurfacesStandOnZAtTheirCentre)
{
    // The global setting stays polynomial for the whole test, so the rational surfaces below can
    // come only from the argument.
    RationalSetting opposite(0);
    const double c[3] = {1.0, 2.0, -1.0}, up[3] = {0.0, 0.0, 1.0};
    struct Case {
        const char *Name;
        std::function<CagdSrfStruct *(VornBType)> Make;
        Implicit Solid;
        int Surfaces;
    };
    // These constructors take the radii before the height, while Frustum takes the height first: a
    // cone made with 1.0, 2.0 is checked against Frustum(c, up, 2.0, 1.0, 0.0).
    const Case cases[] = {
        {"sphere", [&](VornBType r) { return CagdPrimSphereSrf(c, 1.5, r); }, SphereAt(c, 1.5), 1},
        {"cylinder, both caps", [&](VornBType r) { return CagdPrimCylinderSrf(c, 1.0, 2.0, r, 3); },
         Frustum(c, up, 2.0, 1.0, 1.0), 3},
        {"cone with base", [&](VornBType r) { return CagdPrimConeSrf(c, 1.0, 2.0, r, 3); },
         Frustum(c, up, 2.0, 1.0, 0.0), 2},
        {"truncated cone, bottom cap",
         [&](VornBType r) { return CagdPrimCone2Srf(c, 2.0, 0.5, 3.0, r, 1); },
         Frustum(c, up, 3.0, 2.0, 0.5), 2},
        {"torus", [&](VornBType r) { return CagdPrimTorusSrf(c, 2.0, 0.5, r); },
         [&](const double P[3]) {
             double h, rad;
             AxisCoords(P, c, up, h, rad);
             return std::hypot(rad - 2.0, h) - 0.5;
         },
         1},
    };
    for (const Case &k : cases)
        for (VornBType rational : {TRUE, FALSE}) {
            SCOPED_TRACE(::testing::Message() << k.Name << (rational ? " rational" : " polynomial"));
            Srf chain(k.Make(rational));
            ASSERT_TRUE(chain);
            EXPECT_EQ(CagdListLength(chain.get()), k.Surfaces);
            EXPECT_EQ(CAGD_IS_RATIONAL_PT(chain->PType) != 0, rational != 0);
            // The largest radius among the cases is 2.0, so one polynomial tolerance of 1.2e-3
            // serves them all.
            ExpectOnSolidFacingOut(chain.get(), k.Solid, rational ? 1e-12 : 2.0 * 6e-4, 15);
        }
}

TEST(PrimFF, CagdPrimPlanesAreLinearInTheirParameters)
{
    // The numbers are two opposite corners, (-1, 2) and (3, 4), followed by the height z = 0.5.
    // The widths 4 and 2 in the checks below are their differences.
    Srf bilinear(CagdPrimPlaneSrf(-1.0, 2.0, 3.0, 4.0, 0.5));
    Srf spline(CagdPrimPlaneSrfOrderLen(-1.0, 2.0, 3.0, 4.0, 0.5, 4, 7));
    ASSERT_TRUE(bilinear && spline);
    EXPECT_EQ(spline->UOrder, 4);
    EXPECT_EQ(spline->VLength, 7);
    for (const CagdSrfStruct *s : {bilinear.get(), spline.get()}) {
        double u0, u1, v0, v1;
        ASSERT_TRUE(CagdSrfDomain(s, &u0, &u1, &v0, &v1));
        // The same fraction of the domain must give the same fraction of the width: a = 0.3
        // expects x = -1 + 1.2 = 0.2. The bilinear patch does this by nature, but the spline needs
        // its control points placed to suit its knots.
        for (double a : {0.0, 0.3, 0.77, 1.0})
            for (double b : {0.0, 0.5, 0.91}) {
                double p[3], n[3];
                ASSERT_TRUE(SrfE3(s, u0 + (u1 - u0) * a, v0 + (v1 - v0) * b, p));
                EXPECT_NEAR(p[0], -1.0 + 4.0 * a, 1e-12);
                EXPECT_NEAR(p[1], 2.0 + 2.0 * b, 1e-12);
                EXPECT_NEAR(p[2], 0.5, 1e-12);
                ASSERT_TRUE(CagdSrfNormalToData(s, u0 + (u1 - u0) * a, v0 + (v1 - v0) * b, TRUE, n));
                EXPECT_NEAR(n[2], 1.0, 1e-12);
            }
    }
}

// Restores the primitive type when the test ends.
class PrimTypeSetting
{
  public:
    // Works as RationalSetting does: the setter hands back the old type, which the destructor
    // restores.
    explicit PrimTypeSetting(int Value) : Saved(PrimSetGeneratePrimType(Value)) {}
    ~PrimTypeSetting() { PrimSetGeneratePrimType(Saved); }

  private:
    int Saved;
};

TEST(PrimFF, SolidConstructorsBuildTheFreeformTypeAskedFor)
{
    RationalSetting rational(1);
    // The axis has length 2, which the constructors take as the height, so Frustum gets 2.0 along
    // the unit axis.
    const double c[3] = {0.5, -1.0, 2.0}, axis[3] = {0.0, 0.0, 2.0}, unit[3] = {0.0, 0.0, 1.0};
    // A left-handed edge triple: the faces must still face out.
    const double e1[3] = {0.0, 1.0, 0.0}, e2[3] = {1.0, 0.0, 0.0}, e3[3] = {0.0, 0.0, 1.0};
    struct Case {
        const char *Name;
        std::function<VPObjectStruct *()> Make;
        Implicit Solid;
        int Surfaces;
    };
    const Case cases[] = {
        {"sphere", [&] { return PrimGenSPHEREObject(c, 2.0); }, SphereAt(c, 2.0), 1},
        {"cylinder, both caps", [&] { return PrimGenCYLINObject(c, axis, 1.0, 3); },
         Frustum(c, unit, 2.0, 1.0, 1.0), 3},
        {"cone with base", [&] { return PrimGenCONEObject(c, axis, 1.0, 3); },
         Frustum(c, unit, 2.0, 1.0, 0.0), 2},
        {"truncated cone, no caps", [&] { return PrimGenCONE2Object(c, axis, 1.0, 0.5, 0); },
         Frustum(c, unit, 2.0, 1.0, 0.5), 1},
        {"torus", [&] { return PrimGenTORUSObject(c, axis, 2.0, 0.5); },
         [&](const double P[3]) {
             double h, r;
             AxisCoords(P, c, unit, h, r);
             return std::hypot(r - 2.0, h) - 0.5;
         },
         1},
        {"box", [&] { return PrimGenBOXObject(c, 1.0, 1.0, 1.0); },
         [&](const double P[3]) {
             double f = -INFINITY;
             for (int k = 0; k < 3; ++k)
                 f = std::max({f, c[k] - P[k], P[k] - c[k] - 1.0});
             return f;
         },
         6},
        {"left-handed general box", [&] { return PrimGenGBOXObject(c, e1, e2, e3); },
         [&](const double P[3]) {
             // The three edges are the coordinate axes with the first two swapped, so the solid is
             // the same unit cube as in the plain box case. Only the handedness differs: (e1 x e2)
             // . e3 is -1.
             double f = -INFINITY;
             for (int k = 0; k < 3; ++k)
                 f = std::max({f, c[k] - P[k], P[k] - c[k] - 1.0});
             return f;
         },
         6},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.Name);
        {
            // The enclosing block ends the life of this guard, so the former type is back before
            // the model block sets its own.
            PrimTypeSetting type(PRIM_TYPE_SURFACE);
            VPObjectStruct *obj = k.Make();
            ASSERT_NE(obj, nullptr);
            ASSERT_EQ(obj->ObjType, VP_OBJ_SURFACE);
            EXPECT_EQ(CagdListLength(obj->U.Srfs), k.Surfaces);
            // The two box cases, known by their six surfaces, need not be rational, since flat
            // faces have no circles to represent.
            EXPECT_TRUE(CAGD_IS_RATIONAL_PT(obj->U.Srfs->PType) || k.Surfaces == 6);
            ExpectOnSolidFacingOut(obj->U.Srfs, k.Solid, 1e-12, 9);
            VPFreeObject(obj);
        }
        {
            // A model: one face per surface, each bounded by its own four edges.
            PrimTypeSetting type(PRIM_TYPE_MODEL);
            // The same constructor call as above; the type in force when it runs decides that a
            // model comes out.
            VPObjectStruct *obj = k.Make();
            ASSERT_NE(obj, nullptr);
            ASSERT_EQ(obj->ObjType, VP_OBJ_MODEL);
            int faces = 0, segments = 0;
            for (const MdlTrimSrfStruct *f = obj->U.Mdls->TrimSrfList; f != nullptr; f = f->Pnext) {
                ++faces;
                ExpectOnSolidFacingOut(f->Srf, k.Solid, 1e-12, 5);
            }
            for (const MdlTrimSegStruct *g = obj->U.Mdls->TrimSegList; g != nullptr; g = g->Pnext)
                ++segments;
            EXPECT_EQ(faces, k.Surfaces);
            // Segments are counted per face and not shared between neighbours: the capped cylinder
            // has 3 faces and so 12 segments.
            EXPECT_EQ(segments, 4 * k.Surfaces);
            VPFreeObject(obj);
        }
    }
}

} // namespace
