// Boolean sums: Coons patches reproduce their four boundary curves (rational
// ones included), one-sided sums are Euclidean ruled surfaces, volumetric
// Coons trivariates reproduce their six faces.
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "freeform_test_support.h"
#include "mvar.h"
#include "srf_test_support.h"
#include "triv.h"

using namespace vorn_test;

namespace
{

// A curve from A to B bulging by Bulge along Dir, of order 3 or an arc.
Crv Side(const double A[3], const double B[3], const double Bulge[3], bool Rational)
{
    // Three control points give one quadratic Bezier segment. Row 0 of Points holds the weights
    // and rows 1 to 3 hold x, y and z, so coordinate k goes into row k + 1.
    Crv c(BzrCrvNew(3, Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE));
    const double w = Rational ? std::sqrt(0.5) : 1.0;
    for (int k = 0; k < 3; ++k) {
        // The middle control point sits off the chord by the whole Bulge, but the curve goes only
        // part of the way. At t = 0.5 the polynomial form is displaced by 0.5 of Bulge, and the
        // rational one by w / (1 + w), about 0.414 of it.
        const double mid = 0.5 * (A[k] + B[k]) + Bulge[k];
        // The weights do not depend on k, so each of the three passes writes the same values.
        if (Rational) {
            c->Points[0][0] = 1.0;
            c->Points[0][1] = w;
            c->Points[0][2] = 1.0;
        }
        c->Points[k + 1][0] = A[k];
        // Rational points are stored already multiplied by their weight, hence w * mid. The end
        // weights are 1, so A and B go in unscaled and the curve starts at A and ends at B.
        c->Points[k + 1][1] = w * mid;
        c->Points[k + 1][2] = B[k];
    }
    return c;
}

double CrvDist(const CagdCrvStruct *C, double t, const double P[3])
{
    double q[3];
    EvalE3(C, t, q);
    return Dist(q, P);
}

TEST(CagdBoolSumSrf2, CoonsPatchReproducesItsFourBoundaries)
{
    // Neighbouring sides are built from the same corner arrays, so they meet exactly. A Coons
    // patch can only reproduce all four sides if they agree at the corners.
    const double p00[3] = {0, 0, 0}, p10[3] = {2, 0, 0.5}, p01[3] = {0, 2, 0}, p11[3] = {2, 2, 1};
    const double b1[3] = {0, -0.4, 0.2}, b2[3] = {0, 0.5, 0}, b3[3] = {-0.3, 0, 0.3},
                 b4[3] = {0.4, 0, -0.2};
    // Rational and polynomial sides are mixed in both directions, so neither pair can be blended
    // without first bringing the two curves to a common point type.
    Crv vmin = Side(p00, p10, b1, true), vmax = Side(p01, p11, b2, false);
    Crv umin = Side(p00, p01, b3, false), umax = Side(p10, p11, b4, true);
    // A B-spline side over another domain is mapped onto [0, 1].
    Crv umaxBsp(CagdCnvrtBzr2BspCrv(umax.get()));
    ASSERT_TRUE(CagdCrvSetDomain(umaxBsp.get(), 3.0, 5.0));
    // The same v-min arc with its weights doubled: the sides no longer agree
    // as homogeneous points at the corners, so the blend must be Euclidean.
    Crv heavy(CagdCrvCopy(vmin.get()));
    // Row 0 is the weight, so the loop scales all four homogeneous coordinates. The curve itself
    // does not move: weight 1 with x = 2 becomes weight 2 with x = 4, which still projects to 2.
    for (int c = 0; c <= 3; ++c)
        for (int i = 0; i < 3; ++i)
            heavy->Points[c][i] *= 2.0;
    for (const CagdCrvStruct *bottom : {vmin.get(), heavy.get()}) {
        // The sides are passed as v-min, v-max, u-min, u-max, and the sampling below checks them
        // in that order.
        Srf s(CagdBoolSumSrf2(bottom, vmax.get(), umin.get(), umaxBsp.get()));
        ASSERT_TRUE(s);
        EXPECT_TRUE(CAGD_IS_RATIONAL_PT(s->PType));
        for (int i = 0; i <= 20; ++i) {
            const double t = i / 20.0;
            double p[3];
            ASSERT_TRUE(CagdSrfEvalToE3(s.get(), t, 0.0, p));
            // Both passes compare with vmin, also when heavy was the side handed over, because the
            // two trace the same points at the same parameters.
            EXPECT_LT(CrvDist(vmin.get(), t, p), 1e-12);
            ASSERT_TRUE(CagdSrfEvalToE3(s.get(), t, 1.0, p));
            EXPECT_LT(CrvDist(vmax.get(), t, p), 1e-12);
            ASSERT_TRUE(CagdSrfEvalToE3(s.get(), 0.0, t, p));
            EXPECT_LT(CrvDist(umin.get(), t, p), 1e-12);
            ASSERT_TRUE(CagdSrfEvalToE3(s.get(), 1.0, t, p));
            // The reference is the Bezier umax over [0, 1], while the patch was built from the
            // copy over [3, 5]. Agreement shows the linear mapping: t = 0.5 on the patch answers
            // to 4 on the B-spline.
            EXPECT_LT(CrvDist(umax.get(), t, p), 1e-12);
        }
    }
    // The closed loop of the four sides (the last two reversed) gives the
    // same patch.
    Crv top(CagdCrvReverse(vmax.get())), left(CagdCrvReverse(umin.get()));
    // The chain runs p00, p10, p11, p01 and back to p00, each curve starting where the one before
    // ended. The links only borrow the curves, and each stays owned by its own handle.
    vmin->Pnext = umax.get();
    umax->Pnext = top.get();
    top->Pnext = left.get();
    Srf loop(CagdSrfFromNBndryCrvs(vmin.get(), FALSE));
    // The links are cut before any assertion can leave the test, so every handle is again
    // responsible for a single curve. The left side ends the chain and was given no link here, so
    // three resets are enough.
    vmin->Pnext = umax->Pnext = top->Pnext = nullptr;
    ASSERT_TRUE(loop);
    Srf s(CagdBoolSumSrf2(vmin.get(), vmax.get(), umin.get(), umax.get()));
    // Interior parameters are sampled along with boundary ones, because two patches could share
    // their borders and still differ inside.
    for (double u : {0.0, 0.3, 0.8})
        for (double v : {0.1, 0.6, 1.0}) {
            double p[3], q[3];
            CagdSrfEvalToE3(s.get(), u, v, p);
            CagdSrfEvalToE3(loop.get(), u, v, q);
            EXPECT_LT(Dist(p, q), 1e-12);
        }
}

TEST(CagdSrfFromNBndryCrvs, DiskInsideACircle)
{
    // The circle is a single closed curve, so the library has to cut it into four sides itself
    // before it can build a patch.
    Crv circle(BspCrvCreateUnitCircle());
    Srf disk(CagdSrfFromNBndryCrvs(circle.get(), FALSE));
    ASSERT_TRUE(disk);
    for (int i = 0; i <= 10; ++i)
        for (double v : {0.0, 1.0}) {
            double p[3];
            CagdSrfEvalToE3(disk.get(), i / 10.0, v, p);
            // The two evaluations walk the edges v = 0 and v = 1, then u = 0 and u = 1. All of
            // them must lie on the unit circle.
            EXPECT_NEAR(std::hypot(p[0], p[1]), 1.0, 1e-12);
            CagdSrfEvalToE3(disk.get(), v, i / 10.0, p);
            EXPECT_NEAR(std::hypot(p[0], p[1]), 1.0, 1e-12);
        }
    double c[3];
    CagdSrfEvalToE3(disk.get(), 0.5, 0.5, c);
    // The bound is loose on purpose of the check: it asks only that the middle of the patch falls
    // well inside the disk, not that it hits the centre exactly.
    EXPECT_LT(std::hypot(c[0], c[1]), 0.5);
}

// The area a planar surface covers, each small quad counted once however it
// faces: more than the bounded area when the surface folds over itself.
double CoveredArea(const CagdSrfStruct *S)
{
    double u0, u1, v0, v1;
    CagdSrfDomain(S, &u0, &u1, &v0, &v1);
    const int n = 200;
    // A grid of 200 by 200 quads needs 201 by 201 corners with three coordinates each, stored row
    // by row with i running fastest.
    std::vector<double> grid(3 * (n + 1) * (n + 1));
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            CagdSrfEvalToE3(S, u0 + (u1 - u0) * i / n, v0 + (v1 - v0) * j / n,
                            &grid[3 * (j * (n + 1) + i)]);
    const auto at = [&](int i, int j) { return &grid[3 * (j * (n + 1) + i)]; };
    double area = 0.0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const double *a = at(i, j), *b = at(i + 1, j), *c = at(i + 1, j + 1), *d = at(i, j + 1);
            // Half the cross product of the diagonals a-c and b-d is the signed area of a quad.
            // For the unit square the diagonals are (1, 1) and (-1, 1), the product is 2 and the
            // area 1. Taking the absolute value per quad makes folded parts add up instead of
            // cancelling. Only x and y are read, so the surface must lie in a plane of constant z.
            area += 0.5 * std::fabs((c[0] - a[0]) * (d[1] - b[1]) - (d[0] - b[0]) * (c[1] - a[1]));
        }
    return area;
}

// A chain of arcs (centre x, start and end angle; a reversed arc runs
// clockwise), as separate curves or merged into one.
Crv ArcChain(std::initializer_list<std::array<double, 3>> Arcs, bool Merge)
{
    // The tail pointer addresses the link to fill next, so arcs are appended in the order given
    // and the first needs no special case.
    CagdCrvStruct *chain = nullptr, **tail = &chain;
    for (const std::array<double, 3> &a : Arcs) {
        const double c[3] = {a[0], 0.0, 0.0};
        // Arcs are created with increasing angles and reversed afterwards when they should run
        // clockwise. {1, 240, 120} is made from 120 to 240 degrees and then turned round, so that
        // it starts at 240.
        const bool back = a[1] > a[2];
        CagdCrvStruct *arc = CagdCrvCreateArc(c, 1.0, back ? a[2] : a[1], back ? a[1] : a[2]);
        if (back) {
            CagdCrvStruct *rev = CagdCrvReverse(arc);
            CagdCrvFree(arc);
            arc = rev;
        }
        *tail = arc;
        tail = &arc->Pnext;
    }
    // Unmerged, the returned handle holds the head of the linked list, and the other arcs hang
    // from its Pnext.
    if (!Merge)
        return Crv(chain);
    // The handle keeps the separate arcs alive during the merge and releases them on return, while
    // the merged curve is handed out under its own handle.
    Crv hold(chain);
    return Crv(CagdMergeCrvList(chain, FALSE));
}

// Two unit circles a unit apart bound a lens and two crescents. A loop
// handed over as one curve and cut in quarters by parameter can put a
// corner of the patch in the middle of the crescent's concave side, and the
// patch folds; every region must be covered once, its boundary kept.
TEST(CagdSrfFromNBndryCrvs, RegionsBetweenTwoCirclesAreCoveredOnce)
{
    // This is the overlap of two unit circles whose centres are 1 apart, about 1.2284. A crescent
    // is one disk without it, pi - 1.2284, about 1.9132.
    const double lens = 2.0 * M_PI / 3.0 - std::sqrt(3.0) / 2.0;
    struct Case {
        const char *Name;
        Crv Loop;
        double Area;
    };
    // The circles meet at (0.5, +-0.866), which is 60 and 300 degrees on the first and 120 and 240
    // on the second. Each arc therefore starts where the last one ended. The merged loops differ
    // in where they start: (0, 0) on the concave side, (-1, 0) on the outer side, and (1, 0) for
    // the lens.
    Case cases[] = {
        {"crescent of two arcs", ArcChain({{0, 60, 300}, {1, 240, 120}}, false), M_PI - lens},
        {"crescent as one curve from the middle of its concave side",
         ArcChain({{1, 180, 120}, {0, 60, 300}, {1, 240, 180}}, true), M_PI - lens},
        {"crescent as one curve from the middle of its outer side",
         ArcChain({{0, 180, 300}, {1, 240, 120}, {0, 60, 180}}, true), M_PI - lens},
        {"lens as one curve", ArcChain({{0, 0, 60}, {1, 120, 240}, {0, 300, 360}}, true), lens},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(c.Loop);
        Srf s(CagdSrfFromNBndryCrvs(c.Loop.get(), FALSE));
        ASSERT_TRUE(s);
        // A patch that folds or spills outside the region covers more than the exact area. The
        // tolerance leaves room for replacing curved borders with 200 straight steps.
        EXPECT_NEAR(CoveredArea(s.get()), c.Area, 1e-4);
        double u0, u1, v0, v1;
        CagdSrfDomain(s.get(), &u0, &u1, &v0, &v1);
        for (int i = 0; i <= 20; ++i)
            for (int side = 0; side < 4; ++side) {
                const double t = i / 20.0;
                // Sides 0 and 1 run along u at the two v ends, sides 2 and 3 along v at the two u
                // ends.
                const double u = side < 2 ? u0 + t * (u1 - u0) : (side == 2 ? u0 : u1);
                const double v = side < 2 ? (side == 0 ? v0 : v1) : v0 + t * (v1 - v0);
                double p[3];
                CagdSrfEvalToE3(s.get(), u, v, p);
                const double r0 = std::hypot(p[0], p[1]), r1 = std::hypot(p[0] - 1.0, p[1]);
                // A border point may belong to either circle, so the smaller of its distances to
                // the two is tested.
                EXPECT_NEAR(std::fmin(std::fabs(r0 - 1.0), std::fabs(r1 - 1.0)), 0.0, 1e-9);
            }
    }
}

TEST(CagdOneSidedBoolSumSrf, EuclideanRuledSurfaceOfTwoCurves)
{
    const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 1}, d[3] = {1, 1, 1};
    const double bulge[3] = {0, 0.3, 0}, none[3] = {0, 0, 0};
    // One curve is rational and the other is not, which separates a Euclidean blend from a
    // homogeneous one. At u = 0.25 the arc's weight is about 0.890, so blending homogeneous points
    // at v = 0.4 would give the arc a share of about 0.572 instead of 0.6.
    Crv arc = Side(a, b, bulge, true), line = Side(c, d, none, false);
    Srf s(CagdOneSidedBoolSumSrf(arc.get(), line.get()));
    ASSERT_TRUE(s);
    for (double u : {0.0, 0.25, 0.7})
        for (double v : {0.0, 0.4, 1.0}) {
            double p[3], q0[3], q1[3];
            CagdSrfEvalToE3(s.get(), u, v, p);
            EvalE3(arc.get(), u, q0);
            EvalE3(line.get(), u, q1);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(p[k], (1 - v) * q0[k] + v * q1[k], 1e-12);
        }
}

// Evaluates a trivariate to Euclidean x, y, z, dividing by the weight in slot 0 when the point
// type is rational. On a failed evaluation it returns false and leaves Out unwritten.
bool TVE3(const TrivTVStruct *TV, double u, double v, double w, double Out[3])
{
    double buf[CAGD_MAX_PT_SIZE];
    if (!TrivTVEvalToData(TV, u, v, w, buf))
        return false;
    const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
    for (int c = 0; c < 3; ++c)
        Out[c] = rational ? buf[c + 1] / buf[0] : buf[c];
    return true;
}

TEST(MvarTrivarBoolSum, VolumeReproducesItsSixFaces)
{
    // Orders and lengths differ in all three directions, so exchanged axes cannot go unnoticed.
    const int orders[3] = {3, 2, 4}, lens[3] = {4, 3, 5};
    TV tv = RandomBspTV(orders, lens, true, EndCond::Open, 14);
    double d[6];
    ASSERT_TRUE(TrivTVDomain(tv.get(), d, d + 1, d + 2, d + 3, d + 4, d + 5));
    Srf faces[6];
    const CagdSrfDirType dirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};
    // Faces are numbered like the entries of d: 0 and 1 are u-min and u-max, 2 and 3 are v-min and
    // v-max, 4 and 5 are w-min and w-max. Hence k / 2 selects the direction.
    for (int k = 0; k < 6; ++k)
        faces[k].reset(TrivSrfFromTV(tv.get(), d[k], dirs[k / 2], FALSE));
    // The argument order is not the order of the faces array: v-min, u-max, v-max, u-min, then
    // w-max and w-min.
    TV full(MvarTrivarBoolSum3(faces[2].get(), faces[1].get(), faces[3].get(), faces[0].get(),
                               faces[5].get(), faces[4].get()));
    // With null for both w faces the volume is built from the four side faces alone, so only those
    // four are compared below.
    TV capped(MvarTrivarBoolSum3(faces[2].get(), faces[1].get(), faces[3].get(), faces[0].get(),
                                 nullptr, nullptr));
    TV ruled(MvarTrivarOneSidedBoolSum2Srfs(faces[4].get(), faces[5].get()));
    TV three(MvarTrivarOneSidedBoolSum3Srfs(faces[4].get(), faces[5].get(), faces[2].get()));
    ASSERT_TRUE(full && capped && ruled && three);
    // The built volumes are evaluated over [0, 1] in each direction, while the source keeps its
    // own domain. This maps a fraction f to the source's parameter in direction dir.
    const auto at = [&](double f, int dir) {
        return d[2 * dir] + f * (d[2 * dir + 1] - d[2 * dir]);
    };
    for (double a : {0.0, 0.3, 0.9})
        for (double b : {0.15, 0.6, 1.0}) {
            // (parameter fractions in the two free directions, fixed one at an end)
            for (int fixed = 0; fixed < 3; ++fixed)
                for (int end = 0; end < 2; ++end) {
                    double f[3];
                    f[fixed] = end;
                    f[(fixed + 1) % 3] = a;
                    f[(fixed + 2) % 3] = b;
                    double p[3], q[3];
                    ASSERT_TRUE(TVE3(tv.get(), at(f[0], 0), at(f[1], 1), at(f[2], 2), p));
                    ASSERT_TRUE(TVE3(full.get(), f[0], f[1], f[2], q));
                    EXPECT_LT(Dist(p, q), 1e-11) << fixed << end;
                    // The w ends of this volume were not given, so they need not match the source.
                    if (fixed != 2) {
                        ASSERT_TRUE(TVE3(capped.get(), f[0], f[1], f[2], q));
                        EXPECT_LT(Dist(p, q), 1e-11);
                    }
                    // This volume was given both w faces and the v-min face, which is fixed == 1
                    // with end == 0. The other three sides are not prescribed.
                    if (fixed == 2 || (fixed == 1 && end == 0)) {
                        ASSERT_TRUE(TVE3(three.get(), f[0], f[1], f[2], q));
                        EXPECT_LT(Dist(p, q), 1e-11);
                    }
                }
            double p0[3], p1[3], q[3];
            TVE3(tv.get(), at(a, 0), at(b, 1), d[4], p0);
            TVE3(tv.get(), at(a, 0), at(b, 1), d[5], p1);
            TVE3(ruled.get(), a, b, 0.25, q);
            // A ruled volume is linear in w between its two faces, so at w = 0.25 it takes 0.75 of
            // the w-min point and 0.25 of the w-max point.
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(q[k], 0.75 * p0[k] + 0.25 * p1[k], 1e-11);
        }
}

} // namespace
