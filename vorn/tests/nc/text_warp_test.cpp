// Text warped onto surfaces: on an affine plane every letter is the planar
// outline the font layer gives, moved and mapped by the plane; on a curved
// surface it stays on the surface.
#include <cmath>

#include <gtest/gtest.h>

#include "user_text_warp.h"
#include "vp.h"

namespace {

// S(u, v) = (Ax u + Bx, Ay v + By, Z(u, v)) as a bilinear or biquadratic
// Bezier patch.
CagdSrfStruct *Patch(double Ax, double Bx, double Ay, double By, bool Bowl)
{
    const int n = Bowl ? 3 : 2;
    CagdSrfStruct *s = BzrSrfNew(n, n, CAGD_PT_E3_TYPE);
    const double a[3] = {0.25, -0.25, 0.25};
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            s->Points[1][i + n * j] = Ax * i / (n - 1) + Bx;
            s->Points[2][i + n * j] = Ay * j / (n - 1) + By;
            s->Points[3][i + n * j] = Bowl ? a[i] + a[j] : 1.0;
        }
    return s;
}

TEST(TextWarp, OnAPlaneTheLetterIsThePlanarOutlineMapped)
{
    VPObjectStruct *flat = nullptr;
    char *err = nullptr;
    const double setup[2] = {0, 0};
    ASSERT_EQ(UserFontConvertTextToGeom(L"IH", "Sans", 0, 0.3, 0, 0, setup, 0.001, 2, FALSE,
                                        nullptr, &flat, &err),
              1);
    VornFree(err); // a substitute face's warning, where no face is named "Sans"
    CagdSrfStruct *plane = Patch(2, 1, 3, -1, false);
    VPObjectStruct *warped = UserWarpTextOnSurface(plane, "IH", 0.3, 0, 0.1, 0.2);
    ASSERT_NE(warped, nullptr);
    ASSERT_EQ(VPListObjectLength(warped), 2);
    for (int g = 0; g < 2; ++g) {
        const CagdCrvStruct *a = VPListObjectGet(flat, g)->U.Crvs;
        const CagdCrvStruct *b = VPListObjectGet(warped, g)->U.Crvs;
        int contours = 0;
        for (; a != nullptr && b != nullptr; a = a->Pnext, b = b->Pnext, ++contours) {
            double t0, t1;
            CagdCrvDomain(b, &t0, &t1);
            ASSERT_EQ(a->Order, 2);
            // Compare at matching fractions of the two domains: the
            // composition keeps the parameter.
            double s0, s1;
            CagdCrvDomain(a, &s0, &s1);
            for (int k = 0; k <= 20; ++k) {
                const double f = k / 20.0;
                double pa[3] = {0, 0, 0};
                const double *e = CagdCrvEval(a, s0 + f * (s1 - s0));
                pa[0] = e[0];
                pa[1] = e[1];
                const double *q = CagdCrvEval(b, t0 + f * (t1 - t0));
                EXPECT_NEAR(q[0], 2 * (pa[0] + 0.1) + 1, 1e-9);
                EXPECT_NEAR(q[1], 3 * (pa[1] + 0.2) - 1, 1e-9);
                EXPECT_NEAR(q[2], 1.0, 1e-12);
            }
        }
        EXPECT_EQ(a, nullptr);
        EXPECT_EQ(b, nullptr);
        EXPECT_GE(contours, 1);
    }
    VPFreeObject(warped);
    VPFreeObject(flat);
    CagdSrfFree(plane);
}

TEST(TextWarp, OnABowlTheLetterStaysOnTheSurfaceAndBadInputIsReported)
{
    CagdSrfStruct *bowl = Patch(1, 0, 1, 0, true);
    VPObjectStruct *w = UserWarpTextOnSurface(bowl, "A", 0.4, 0, 0.3, 0.3);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(VPListObjectLength(w), 1);
    for (const CagdCrvStruct *c = VPListObjectGet(w, 0)->U.Crvs; c != nullptr; c = c->Pnext) {
        double t0, t1;
        CagdCrvDomain(c, &t0, &t1);
        for (int k = 0; k <= 50; ++k) {
            const double *p = CagdCrvEval(c, t0 + (t1 - t0) * k / 50.0);
            const double x = p[0], y = p[1];
            EXPECT_NEAR(p[2], (x - 0.5) * (x - 0.5) + (y - 0.5) * (y - 0.5), 1e-9);
        }
    }
    VPFreeObject(w);
    EXPECT_EQ(UserWarpTextOnSurface(bowl, "A", 0.0, 0, 0, 0), nullptr);
    EXPECT_EQ(UserWarpTextOnSurface(nullptr, "A", 1, 0, 0, 0), nullptr);
    // A letter beyond the patch cannot be composed.
    EXPECT_EQ(UserWarpTextOnSurface(bowl, "A", 0.4, 0, 0.9, 0.9), nullptr);
    CagdSrfFree(bowl);
}

} // namespace
