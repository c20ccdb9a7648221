// Trivariate fillets bridging two surfaces, and the same bridge as a closed
// model and as a volumetric model, against the closed form of the cubic
// Hermite across the gap.
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "triv_fillet.h"
#include "vmdl_fillet.h"

namespace {

using V3 = std::array<double, 3>;

// The bilinear patch through four corners, P00 at (0, 0), P10 at (1, 0).
CagdSrfStruct *Quad(const V3 &P00, const V3 &P10, const V3 &P01, const V3 &P11)
{
    CagdSrfStruct *s = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    const V3 *pts[4] = {&P00, &P10, &P01, &P11};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k)
            s->Points[k + 1][i] = (*pts[i])[k];
    return s;
}

// The floor z = 0 over [0, 1]^2 and the wall x = 2, y in [0, 1], z in [1, 2].
CagdSrfStruct *Floor() { return Quad({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}); }
CagdSrfStruct *Wall() { return Quad({2, 0, 1}, {2, 1, 1}, {2, 0, 2}, {2, 1, 2}); }

V3 At(const TrivTVStruct *TV, double u, double v, double w)
{
    const double *p = TrivTVEval(TV, u, v, w);
    return {p[0], p[1], p[2]};
}

void ExpectNear(const V3 &A, const V3 &B, double Tol)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(A[k], B[k], Tol) << "coordinate " << k;
}

TrivTVStruct *Fillet(const CagdSrfStruct *S1, const CagdSrfStruct *S2, int Method, int WOrder = 0,
                     int WLength = 0, double T1 = 1.0, double T2 = 1.0)
{
    return TrivTVFillet(S1, S2, T1, WOrder, WLength, T2, 0, 0.0, 0.0, Method, TRUE, nullptr,
                        nullptr);
}

TEST(TvFillet, HermiteBridgeHoldsBothSurfacesAndLeavesAlongTheirNormals)
{
    CagdSrfStruct *floor = Floor(), *wall = Wall();
    TrivTVStruct *tv = Fillet(floor, wall, 0);
    ASSERT_NE(tv, nullptr);
    // w = 0 is the floor itself; w = 1 lies on the wall, its corners the
    // wall's, the floor's edge nearer the wall meeting the wall's lower edge
    // (the nested bridge of a corner).
    for (double u : {0.0, 0.3, 1.0})
        for (double v : {0.0, 0.6, 1.0}) {
            ExpectNear(At(tv, u, v, 0), {u, v, 0}, 1e-12);
            const V3 top = At(tv, u, v, 1);
            EXPECT_NEAR(top[0], 2.0, 1e-12);
            EXPECT_NEAR(top[1], v, 1e-12);
            EXPECT_NEAR(top[2], 2.0 - u, 1e-12);
        }
    // Centres (1/2, 1/2, 0) and (2, 1/2, 3/2), G = 3 / sqrt 2; the floor's
    // normal toward the wall is +z, the wall's toward the floor -x, so the
    // Hermite's middle is the centres' mean + 3/8 (G/3 z - G/3 x).
    const double g = 3.0 / std::sqrt(2.0);
    ExpectNear(At(tv, 0.5, 0.5, 0.5), {1.25 - g / 8, 0.5, 0.75 + g / 8}, 1e-12);
    // dT/dw at the floor is G along +z, at the wall G along +x.
    const double h = 1e-6;
    const V3 a = At(tv, 0.3, 0.4, 0), b = At(tv, 0.3, 0.4, h);
    ExpectNear({(b[0] - a[0]) / h, (b[1] - a[1]) / h, (b[2] - a[2]) / h}, {0, 0, g}, 1e-4);
    const V3 c = At(tv, 0.3, 0.4, 1 - h), d = At(tv, 0.3, 0.4, 1);
    ExpectNear({(d[0] - c[0]) / h, (d[1] - c[1]) / h, (d[2] - c[2]) / h}, {g, 0, 0}, 1e-4);
    // No fold: the Jacobian keeps its sign.
    const double vol = TrivTVVolume(tv, FALSE);
    EXPECT_GT(std::fabs(vol), 0.1);
    EXPECT_NEAR(TrivTVVolume(tv, TRUE), std::fabs(vol), 1e-9);
    TrivTVFree(tv);
    CagdSrfFree(floor);
    CagdSrfFree(wall);
}

TEST(TvFillet, TurnedWallGivesTheSameBridge)
{
    // The wall with u and v exchanged and u reversed: alignment undoes it.
    CagdSrfStruct *floor = Floor();
    CagdSrfStruct *turned = Quad({2, 1, 1}, {2, 1, 2}, {2, 0, 1}, {2, 0, 2}), *wall = Wall();
    TrivTVStruct *a = Fillet(floor, wall, 0), *b = Fillet(floor, turned, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    for (double u : {0.0, 0.25, 1.0})
        for (double w : {0.0, 0.5, 1.0})
            ExpectNear(At(a, u, 0.7, w), At(b, u, 0.7, w), 1e-12);
    // Taken as given, the turned wall twists the bridge.
    TrivTVStruct *c = TrivTVFillet(floor, turned, 1, 0, 0, 1, 0, 0, 0, 0, FALSE, nullptr, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_GT(std::fabs(At(c, 0, 0, 1)[1] - At(a, 0, 0, 1)[1]) +
                  std::fabs(At(c, 0, 0, 1)[2] - At(a, 0, 0, 1)[2]),
              0.5);
    TrivTVFree(a);
    TrivTVFree(b);
    TrivTVFree(c);
    CagdSrfFree(floor);
    CagdSrfFree(turned);
    CagdSrfFree(wall);
}

TEST(TvFillet, RuledOrdersLengthsAndPairsOfChains)
{
    CagdSrfStruct *floor = Floor(), *wall = Wall();
    // Method 1: straight across, the middle the centres' mean.
    TrivTVStruct *ruled = Fillet(floor, wall, 1);
    ASSERT_NE(ruled, nullptr);
    EXPECT_EQ(ruled->WOrder, 2);
    ExpectNear(At(ruled, 0.5, 0.5, 0.5), {1.25, 0.5, 0.75}, 1e-12);
    // A higher order and more layers across keep the same volume map.
    TrivTVStruct *hermite = Fillet(floor, wall, 0);
    TrivTVStruct *fine = Fillet(floor, wall, 0, 6, 9);
    ASSERT_NE(fine, nullptr);
    EXPECT_EQ(fine->WOrder, 6);
    EXPECT_EQ(fine->WLength, 9);
    for (double w : {0.1, 0.5, 0.85})
        ExpectNear(At(fine, 0.2, 0.9, w), At(hermite, 0.2, 0.9, w), 1e-12);
    // Of chains, the nearest pair apart is bridged and named: a far floor
    // first, the wall after a surface coincident with the floor.
    CagdSrfStruct *far = Quad({-9, 0, 0}, {-8, 0, 0}, {-9, 1, 0}, {-8, 1, 0});
    far->Pnext = Floor();
    CagdSrfStruct *same = Floor();
    same->Pnext = Wall();
    int i1 = -1, i2 = -1;
    TrivTVStruct *picked =
        TrivTVFillet(far, same, 1, 0, 0, 1, 0, 0, 0, 0, TRUE, &i1, &i2);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(i1, 1);
    EXPECT_EQ(i2, 1);
    ExpectNear(At(picked, 0.5, 0.5, 0.5), At(hermite, 0.5, 0.5, 0.5), 1e-12);
    // Refused: a missing surface, an unknown method.
    EXPECT_EQ(Fillet(nullptr, wall, 0), nullptr);
    EXPECT_EQ(Fillet(floor, wall, 2), nullptr);
    for (TrivTVStruct *t : {ruled, hermite, fine, picked})
        TrivTVFree(t);
    CagdSrfFreeList(far);
    CagdSrfFreeList(same);
    CagdSrfFree(floor);
    CagdSrfFree(wall);
}

TEST(VMdlFillet, ModelIsClosedAndVModelHoldsTheBridge)
{
    CagdSrfStruct *floor = Floor(), *wall = Wall();
    MdlModelStruct *model = nullptr;
    TrivTVStruct *tv = nullptr;
    ASSERT_TRUE(VMdlCreateFillet(nullptr, floor, wall, 1, 0, 0, 1, 0, 0, TRUE, &tv, &model,
                                 nullptr, nullptr));
    ASSERT_NE(model, nullptr);
    ASSERT_NE(tv, nullptr);
    // Six faces, twelve edges, each shared by two faces and run both ways
    // by them (a closed, consistently oriented boundary).
    int faces = 0, segs = 0;
    for (const MdlTrimSrfStruct *f = model->TrimSrfList; f != nullptr; f = f->Pnext) {
        ++faces;
        int refs = 0;
        for (const MdlTrimSegRefStruct *r = f->LoopList->SegRefList; r != nullptr; r = r->Pnext) {
            ++refs;
            // The second face runs a shared edge against the first.
            EXPECT_EQ(r->Reversed != FALSE, r->TrimSeg->SrfSecond == f);
        }
        EXPECT_EQ(refs, 4);
    }
    for (const MdlTrimSegStruct *s = model->TrimSegList; s != nullptr; s = s->Pnext) {
        ++segs;
        EXPECT_NE(s->SrfSecond, nullptr);
        EXPECT_NE(s->SrfFirst, s->SrfSecond);
    }
    EXPECT_EQ(faces, 6);
    EXPECT_EQ(segs, 12);
    // Faces out: the divergence theorem over the faces gives the volume.
    double flux = 0.0;
    const int n = 24;
    for (const MdlTrimSrfStruct *f = model->TrimSrfList; f != nullptr; f = f->Pnext) {
        double u0, u1, v0, v1;
        CagdSrfDomain(f->Srf, &u0, &u1, &v0, &v1);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const double u = u0 + (u1 - u0) * (i + 0.5) / n, v = v0 + (v1 - v0) * (j + 0.5) / n;
                double nr[3];
                ASSERT_TRUE(CagdSrfNormalToData(f->Srf, u, v, FALSE, nr));
                const double *p = CagdSrfEval(f->Srf, u, v);
                flux += (p[0] * nr[0] + p[1] * nr[1] + p[2] * nr[2]) / 3.0 * (u1 - u0) *
                        (v1 - v0) / (n * n);
            }
    }
    EXPECT_NEAR(flux, std::fabs(TrivTVVolume(tv, FALSE)), 2e-3);
    MdlModelFree(model);

    VMdlVModelStruct *vm = VMdlCreateFillet2(nullptr, floor, wall, 1, 0, 0, 1, 0, 0, FALSE);
    ASSERT_NE(vm, nullptr);
    ASSERT_NE(vm->VolElements, nullptr);
    EXPECT_EQ(vm->VolElements->Pnext, nullptr);
    EXPECT_TRUE(TrivTVsSame(vm->VolElements->TV, tv, 1e-12));
    VMdlVModelFree(vm);
    TrivTVFree(tv);

    // No bridge, no model.
    model = reinterpret_cast<MdlModelStruct *>(&faces);
    EXPECT_FALSE(VMdlCreateFillet(nullptr, floor, wall, 1, 0, 0, 1, 0, 3, TRUE, nullptr, &model,
                                  nullptr, nullptr));
    EXPECT_EQ(model, nullptr);
    CagdSrfFree(floor);
    CagdSrfFree(wall);
}

} // namespace
