// Freeform primitives: every surface lies on its solid's closed form and its
// normals point out of the solid, in the rational and the polynomial setting.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "misc_test_support.h"
#include "prim.h"
#include "srf_test_support.h"

using namespace vorn_test;

namespace
{

// Restores the rational setting when the test ends.
class RationalSetting
{
  public:
    explicit RationalSetting(int Value) : Saved(PrimSetSurfacePrimitiveRational(Value)) {}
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
    const double r[3] = {d[0] - Height * A[0], d[1] - Height * A[1], d[2] - Height * A[2]};
    Radial = std::sqrt(Dot(r, r));
}

// Signed distance-like value of a solid: negative inside, zero on the surface.
using Implicit = std::function<double(const double P[3])>;

// For every surface of Chain on an N x N grid: |F(P)| <= OnTol, and a step
// along the unit normal leaves the solid (F grows).
void ExpectOnSolidFacingOut(const CagdSrfStruct *Chain, const Implicit &F, double OnTol, int N = 25)
{
    int index = 0;
    for (const CagdSrfStruct *srf = Chain; srf != nullptr; srf = srf->Pnext, ++index) {
        SCOPED_TRACE(::testing::Message() << "surface " << index);
        double u0, u1, v0, v1;
        ASSERT_TRUE(CagdSrfDomain(srf, &u0, &u1, &v0, &v1));
        for (int j = 0; j < N; ++j)
            for (int i = 0; i < N; ++i) {
                const double u = u0 + (u1 - u0) * i / (N - 1), v = v0 + (v1 - v0) * j / (N - 1);
                double p[3], n[3], out[3], in[3];
                ASSERT_TRUE(SrfE3(srf, u, v, p));
                ASSERT_TRUE(CagdSrfNormalToData(srf, u, v, TRUE, n));
                EXPECT_NEAR(F(p), 0.0, OnTol) << u << " " << v;
                for (int c = 0; c < 3; ++c) {
                    out[c] = p[c] + 1e-3 * n[c];
                    in[c] = p[c] - 1e-3 * n[c];
                }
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
    RationalSetting polynomial(0);
    const double center[3] = {0.0, 0.0, 0.0}, axis[3] = {0.0, 1.0, 0.0};
    Srf sphere(PrimGenSPHERESrf(center, 3.0));
    Srf torus(PrimGenTORUSSrf(center, axis, 4.0, 1.0));
    ASSERT_TRUE(sphere && torus);
    EXPECT_EQ(sphere->PType, CAGD_PT_E3_TYPE);
    EXPECT_EQ(torus->PType, CAGD_PT_E3_TYPE);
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
    const double unit[3] = {1.0 / 3, 2.0 / 3, 2.0 / 3};
    ExpectOnSolidFacingOut(
        torus.get(),
        [&](const double P[3]) {
            double h, r;
            AxisCoords(P, center, unit, h, r);
            return std::hypot(r - 3.0, h) - 0.75;
        },
        1e-12);
}

// Inside-outside of the solid between heights 0 and H along the unit axis A
// from C, of radius R0 at the bottom and R1 at the top.
Implicit Frustum(const double C[3], const double A[3], double H, double R0, double R1)
{
    return [=](const double P[3]) {
        double h, r;
        AxisCoords(P, C, A, h, r);
        // Distance-like to the slanted side (scaled by its slope) and to the caps.
        const double slant = std::hypot(H, R0 - R1);
        const double side = (r - (R0 + (R1 - R0) * h / H)) * H / slant;
        return std::max({side, -h, h - H});
    };
}

TEST(PrimFF, CylinderAndConesWithTheirCaps)
{
    struct Case {
        const char *Name;
        std::function<CagdSrfStruct *(const double *, const double *)> Make;
        double R0, R1;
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
    const double center[3] = {1.0, 2.0, 3.0}, axis[3] = {0.0, 3.0, 4.0}, unit[3] = {0.0, 0.6, 0.8};
    for (int rational : {1, 0})
        for (const Case &c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << c.Name << (rational ? " rational" : " polynomial"));
            RationalSetting setting(rational);
            Srf chain(c.Make(center, axis));
            ASSERT_TRUE(chain);
            EXPECT_EQ(CagdListLength(chain.get()), c.Surfaces);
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
    const double lo[3] = {1.0, 0.0, 1.0}, hi[3] = {3.0, 1.0, 1.5};
    ExpectOnSolidFacingOut(
        box.get(),
        [&](const double P[3]) {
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
    const Row rows[] = {
        {"PrimGenSPHERESrf", [&] { return PrimGenSPHERESrf(origin, 0.0); }},
        {"PrimGenCYLINSrf", [&] { return PrimGenCYLINSrf(origin, zero, 1.0, 3); }},
        {"PrimGenCONESrf", [&] { return PrimGenCONESrf(origin, up, -1.0, 1); }},
        {"PrimGenCONE2Srf", [&] { return PrimGenCONE2Srf(origin, up, 0.0, 0.0, 3); }},
        {"PrimGenTORUSSrf", [&] { return PrimGenTORUSSrf(origin, up, 2.0, NAN); }},
        {"PrimGenBOXSrf", [&] { return PrimGenBOXSrf(origin, 1.0, 0.0, 1.0); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Func);
        CapturedMessages messages;
        Srf result(row.Call());
        EXPECT_FALSE(result);
        ASSERT_EQ(messages.Messages.size(), 1u);
        EXPECT_EQ(messages.Messages[0].rfind(row.Func, 0), 0u) << messages.Messages[0];
    }
}

} // namespace
