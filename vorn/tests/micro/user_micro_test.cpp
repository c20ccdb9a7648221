// The micro-structure tile builders: every tile in the unit cube and
// regular, sections that follow the face records, shared faces of
// neighbouring tiles, and refusals with a text.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "triv.h"
#include "user_micro.h"
#include "vp.h"

namespace
{

using Pt = std::array<double, 3>;

// Flattens nested lists depth first, keeping the order of the items. The pointers are borrowed
// from Obj and die with it. Srfs is added to and not reset, so callers start it at 0; it counts
// whatever is neither a list nor a trivariate.
void CollectTVs(const VPObjectStruct *Obj, std::vector<const TrivTVStruct *> &TVs, int &Srfs)
{
    if (Obj == nullptr)
        return;
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        // The loop has no length to go by: it ends when VPListObjectGet returns null past the last
        // item.
        for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Obj, i); i++)
            CollectTVs(m, TVs, Srfs);
    }
    else if (VP_IS_TRIVAR_OBJ(Obj))
        TVs.push_back(Obj->U.Trivars);
    else
        Srfs++;
}

// Returns the point by value, so several evaluations can be held at once, as the difference
// quotients below need.
Pt Eval(const TrivTVStruct *TV, double u, double v, double w)
{
    const double *p = TrivTVEval(TV, u, v, w);
    if (TV->PType != CAGD_PT_P3_TYPE) // weight first only when rational
        return {p[0], p[1], p[2]};
    // Rational points come as (w, wx, wy, wz): (2, 1, 1, 0) is the point (0.5, 0.5, 0).
    return {p[1] / p[0], p[2] / p[0], p[3] / p[0]};
}

// The parameter at fraction f of a direction's domain.
double At(double lo, double hi, double f)
{
    return lo + (hi - lo) * f;
}

// Inside the unit cube at a 5 x 5 x 5 grid, and a positive Jacobian (by
// central differences) at interior samples.
void ExpectRegularInCube(const TrivTVStruct *TV, const std::string &What)
{
    double d[6];
    // The domain is asked for because builders need not use 0 to 1; d holds the low and high end
    // of u, v and w in turn.
    ASSERT_TRUE(TrivTVDomain(TV, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5]));
    const double fs[5] = {0.0, 0.25, 0.5, 0.75, 1.0};
    for (double fu : fs)
        for (double fv : fs)
            for (double fw : fs) {
                // This grid includes the ends of the domain, so the outer faces of the patch are
                // tested too. The slack of 1e-9 allows for rounding on the faces of the cube.
                const Pt p = Eval(TV, At(d[0], d[1], fu), At(d[2], d[3], fv), At(d[4], d[5], fw));
                for (double c : p) {
                    EXPECT_GE(c, -1e-9) << What;
                    EXPECT_LE(c, 1 + 1e-9) << What;
                }
                // Fractions are squeezed into 0.02 to 0.98, so that a step of h to either side
                // stays in the domain and a patch that degenerates right at an edge is not judged
                // there.
                const double u = At(d[0], d[1], 0.02 + 0.96 * fu),
                             v = At(d[2], d[3], 0.02 + 0.96 * fv),
                             w = At(d[4], d[5], 0.02 + 0.96 * fw);
                const double h = 1e-6;
                Pt du, dv, dw;
                const Pt u1 = Eval(TV, u + h, v, w), u0 = Eval(TV, u - h, v, w);
                const Pt v1 = Eval(TV, u, v + h, w), v0 = Eval(TV, u, v - h, w);
                const Pt w1 = Eval(TV, u, v, w + h), w0 = Eval(TV, u, v, w - h);
                // The differences are left undivided by 2h. That scales the determinant by (2h)^3,
                // about 8e-18, which is positive, and only the sign is tested.
                for (int c = 0; c < 3; c++)
                    du[c] = u1[c] - u0[c], dv[c] = v1[c] - v0[c], dw[c] = w1[c] - w0[c];
                // The triple product du . (dv x dw). It is positive only where the patch is
                // neither folded nor mirrored, so a left-handed parametrisation fails as well.
                const double jac = du[0] * (dv[1] * dw[2] - dv[2] * dw[1]) -
                                   du[1] * (dv[0] * dw[2] - dv[2] * dw[0]) +
                                   du[2] * (dv[0] * dw[1] - dv[1] * dw[0]);
                EXPECT_GT(jac, 0) << What << " at " << u << " " << v << " " << w;
            }
}

// A plain arm record: whatever is not set stays zero, which means no bore, no skin and no helix. A
// zero FaceCenter puts the arm in the middle of the face, and an Outer of 0 means no arm there.
UserMicroTileBndryPrmStruct Face(double Outer, bool Circular = true)
{
    UserMicroTileBndryPrmStruct r{};
    r.OuterRadius = Outer;
    r.YScale = 1;
    r.Circular = Circular;
    return r;
}

// The points of a tile's trivariates' boundaries on the plane x = X,
// sampled on a fixed parameter grid.
std::vector<Pt> PointsOnPlaneX(const VPObjectStruct *Tile, double X)
{
    // Works point by point: a patch that meets the plane along just an edge still contributes that
    // edge. Points shared by neighbouring faces are kept as often as they are sampled, so the
    // count reflects the patches as well as the shape.
    std::vector<const TrivTVStruct *> tvs;
    int srfs = 0;
    CollectTVs(Tile, tvs, srfs);
    std::vector<Pt> pts;
    for (const TrivTVStruct *tv : tvs) {
        double d[6];
        TrivTVDomain(tv, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5]);
        for (int face = 0; face < 6; face++)
            for (int i = 0; i <= 8; i++)
                for (int j = 0; j <= 8; j++) {
                    double uvw[3];
                    // Faces are numbered in pairs per direction: face 5 gives fixed = 2 and the
                    // odd remainder picks d[5], the high end of w. The other two directions follow
                    // cyclically, so fixed = 1 leaves 2 and 0.
                    const int fixed = face / 2;
                    int other[2] = {(fixed + 1) % 3, (fixed + 2) % 3};
                    uvw[fixed] = d[2 * fixed + face % 2];
                    uvw[other[0]] = At(d[2 * other[0]], d[2 * other[0] + 1], i / 8.0);
                    uvw[other[1]] = At(d[2 * other[1]], d[2 * other[1] + 1], j / 8.0);
                    const Pt p = Eval(tv, uvw[0], uvw[1], uvw[2]);
                    // The tolerance is tight because points on a tile's face are expected there up
                    // to rounding; a wider one would let in points just inside.
                    if (std::fabs(p[0] - X) < 1e-12)
                        pts.push_back(p);
                }
    }
    return pts;
}

// A named way to build one tile. Make receives where to put the message, which may be null, and
// the caller owns the object it returns.
struct Builder {
    const char *Name;
    std::function<VPObjectStruct *(const char **)> Make;
};

// The table of tiles shared by the tests that walk over the builders. The lambdas capture nothing
// and run after this function has returned, so the records they point to have to be static.
std::vector<Builder> DefaultTiles()
{
    static const UserMicroTileBndryPrmStruct c = Face(0.1), sq = Face(0.12, false);
    // A record with a bore, skins and a shifted centre together. All four Bndry values are set,
    // since a record with just one of them is refused.
    static UserMicroTileBndryPrmStruct skinned = [] {
        UserMicroTileBndryPrmStruct r = Face(0.15);
        r.InnerRadius = 0.05;
        r.Bndry[0] = 0.05, r.Bndry[1] = 0.1, r.Bndry[2] = 0.05, r.Bndry[3] = 0.08;
        r.BndryShape = 0.5;
        r.FaceCenter[1] = 0.6;
        return r;
    }();
    // An arm with helix values, used in the mixed cross beside straight, square and skinned ones.
    static UserMicroTileBndryPrmStruct helix = [] {
        UserMicroTileBndryPrmStruct r = Face(0.08);
        r.HelixPrms[0] = 2, r.HelixPrms[1] = 0.05, r.HelixPrms[2] = 0.05;
        return r;
    }();
    static UserMicroAuxeticPrmStruct ax{1, 0, 0.15, 0.2, {}};
    static const double widths[4] = {0.4, 0.4, 0.4, 0.4};
    static const double corners[10] = {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0, 0};
    static const double skin[2] = {-0.05, 0.05}, flex[2] = {0.2, 0.8}, helixArms[3] = {2, 0.2, 0.2};
    // Differs from helixArms in the first value alone, 0 against 2, so the collapse tile is built
    // both without and with loops from the same remaining numbers.
    static const double noLoops[3] = {0, 0.2, 0.2};
    return {
        {"cross", [](const char **e) { return UserMicro3DCrossTile(&c, &c, &c, &c, &c, &c, 0, e); }},
        {"cross mixed", [](const char **e) {
             return UserMicro3DCrossTile(&skinned, &sq, &helix, &c, &sq, &skinned, 0, e);
         }},
        {"bifurcate", [](const char **e) {
             return UserMicroBifurcate1to2Tile(&c, &c, &sq, 0.25, 0.05, 1, e);
         }},
        {"z spring 3", [](const char **) { return UserMicroZSpringTile(3, 0.2, 0.4, 1.2, widths, 0.15); }},
        {"z spring 2", [](const char **) { return UserMicroZSpringTile(2, 0.2, 0.4, 0.8, widths, 0); }},
        {"diagonal", [](const char **e) { return UserMicroDiagTile1(0.15, corners, 1, 0.1, skin, e); }},
        {"auxetic", [](const char **e) {
             return UserMicroAuxeticTile(&ax, &ax, &ax, &ax, &ax, &ax, 1, 0.15, 1, 0, e);
         }},
        {"bistable 2d", [](const char **e) {
             return UserMicroBiStableTile2D(0.1, 0.05, 0.025, 0.2, 10, 0.2, 0.2, 0.2, 0.15, e);
         }},
        {"bistable 3d", [](const char **e) {
             return UserMicroBiStableTile3D(0.1, 0.025, 0.2, -10, 0.2, 0.2, 0.2, 0.15, e);
         }},
        {"twist shear", [](const char **e) {
             return UserMicroMakeTwistShearTile(0.1, 0.12, 0.22, 0.42, 0.5, 0.2, e);
         }},
        {"bending xy", [](const char **e) { return UserMicroBendingTile(flex, 0.2, 1, 0, e); }},
        {"collapse", [](const char **e) {
             return UserMicroBiStableCollapse2D(0.2, 0.25, 0.45, 0.25, noLoops, e);
         }},
        {"collapse loops", [](const char **e) {
             return UserMicroBiStableCollapse2D(0.2, 0.25, 0.45, 0.25, helixArms, e);
         }},
        {"collapse xy", [](const char **e) { return UserMicroBiStableCollapse2DXY(0.2, 0.25, 0.25, e); }},
        {"collapse xy whole", [](const char **e) { return UserMicroBiStableCollapse2DXY(0.1, 0.3, 0, e); }},
        {"rag linear", [](const char **) { return UserMicro4SidedTextureRagTile(0.6, 3, 2); }},
        {"rag rounded", [](const char **) { return UserMicro4SidedTextureRagTile(0.8, 4, 3); }},
    };
}

// The boundary points of a tile's trivariates on the plane where coordinate
// Axis is At, sampled on a fixed parameter grid of every boundary face.
std::vector<Pt> PointsOnPlane(const VPObjectStruct *Tile, int Axis, double At0)
{
    // Unlike PointsOnPlaneX, this one takes a boundary face whole or not at all, so patches that
    // merely touch the plane along an edge add nothing. The parameter grid is the same for each
    // face, which lets equal faces of two sides give equal samples.
    std::vector<const TrivTVStruct *> tvs;
    int srfs = 0;
    CollectTVs(Tile, tvs, srfs);
    std::vector<Pt> pts;
    for (const TrivTVStruct *tv : tvs) {
        double d[6];
        TrivTVDomain(tv, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5]);
        for (int face = 0; face < 6; face++) {
            // Only faces lying in the plane: their centre and corners on it.
            const int fixed = face / 2;
            const int other[2] = {(fixed + 1) % 3, (fixed + 2) % 3};
            bool inPlane = true;
            // Samples are held back until the whole 7 x 7 grid has been seen, because a later
            // point can still show that the face leaves the plane.
            std::vector<Pt> facePts;
            for (int i = 0; i <= 6; i++)
                for (int j = 0; j <= 6; j++) {
                    double uvw[3];
                    uvw[fixed] = d[2 * fixed + face % 2];
                    uvw[other[0]] = At(d[2 * other[0]], d[2 * other[0] + 1], i / 6.0);
                    uvw[other[1]] = At(d[2 * other[1]], d[2 * other[1] + 1], j / 6.0);
                    const Pt p = Eval(tv, uvw[0], uvw[1], uvw[2]);
                    // One point off the plane rules out the face. The tolerance accepts rounding
                    // only, so a face that is slightly tilted is dropped.
                    inPlane = inPlane && std::fabs(p[Axis] - At0) < 1e-12;
                    facePts.push_back(p);
                }
            if (inPlane)
                pts.insert(pts.end(), facePts.begin(), facePts.end());
        }
    }
    return pts;
}

// Every point of A has one of B within 1e-9 in the plane's two coordinates.
void ExpectCovered(const std::vector<Pt> &A, const std::vector<Pt> &B, int Axis, const std::string &What)
{
    // Covers one direction only, so callers swap A and B for a full match. An empty A passes
    // without a check, while an empty B leaves best at 1e9 and fails for each point of A.
    for (const Pt &p : A) {
        double best = 1e9;
        for (const Pt &q : B) {
            double d2 = 0;
            // The coordinate along Axis is left out because the two sets lie on opposite faces,
            // one at 0 and the other at 1.
            for (int c = 0; c < 3; c++)
                if (c != Axis)
                    d2 += (p[c] - q[c]) * (p[c] - q[c]);
            best = std::min(best, std::sqrt(d2));
        }
        EXPECT_LT(best, 1e-9) << What << " axis " << Axis << " at " << p[0] << " " << p[1] << " "
                              << p[2];
    }
}

TEST(UserMicroTiles, EveryTileIsInTheUnitCubeAndRegular)
{
    for (const Builder &b : DefaultTiles()) {
        // Cleared for each tile, so that a text found afterwards was set by this builder: a tile
        // that comes with a warning fails here too.
        const char *err = nullptr;
        VPObjectStruct *tile = b.Make(&err);
        // The message may still be null when a builder fails without a text, and streaming a null
        // char pointer is not allowed.
        ASSERT_NE(tile, nullptr) << b.Name << ": " << (err ? err : "");
        EXPECT_EQ(err, nullptr) << b.Name;
        std::vector<const TrivTVStruct *> tvs;
        int srfs = 0;
        CollectTVs(tile, tvs, srfs);
        EXPECT_FALSE(tvs.empty()) << b.Name;
        // Anything that is not a trivariate would be skipped by the geometric check below, so
        // there must be none.
        EXPECT_EQ(srfs, 0) << b.Name;
        for (const TrivTVStruct *tv : tvs)
            ExpectRegularInCube(tv, b.Name);
        // Freed after the last use of tvs, whose pointers lead into the tile.
        VPFreeObject(tile);
    }
}

TEST(UserMicroTiles, OppositeFacesOfRepeatingTilesCoincide)
{
    // Tiles built with equal records on opposite faces repeat in every
    // direction: what one tile has on a face its neighbour has on the
    // opposite one, so a block of them has no gaps. The bifurcation and the
    // diagonal tile with skins on one side only are left out: they are
    // built not to repeat along Z. The planar bistable tile repeats in X and
    // Y only (its rods do not reach the Z faces alike).
    for (const Builder &b : DefaultTiles()) {
        // Held as a string so that the comparisons below compare the text and not the pointers.
        const std::string name = b.Name;
        if (name == "bifurcate" || name == "diagonal" || name == "cross mixed")
            continue;
        // Passing null for the message also exercises the builders' handling of a caller that
        // wants no text.
        VPObjectStruct *tile = b.Make(nullptr);
        ASSERT_NE(tile, nullptr) << name;
        const int axes = name == "bistable 2d" ? 2 : 3;
        for (int axis = 0; axis < axes; axis++) {
            // Both sets are taken from one tile: its face at 1 is what a copy shifted by one unit
            // would meet with its own face at 0.
            const std::vector<Pt> lo = PointsOnPlane(tile, axis, 0), hi = PointsOnPlane(tile, axis, 1);
            // Checked both ways, since a face with an extra patch on one side would still cover
            // the smaller one.
            ExpectCovered(lo, hi, axis, name);
            ExpectCovered(hi, lo, axis, name);
        }
        VPFreeObject(tile);
    }
}

TEST(UserMicroTiles, RagStrandsWeaveOverAndUnder)
{
    // Three strands each way; linear legs reach the crossing heights exactly:
    // the X strand through y = 1/6 is above the middle at x = 1/6 (crossing
    // 0, strand 0) and below it at x = 1/2.
    VPObjectStruct *tile = UserMicro4SidedTextureRagTile(0.6, 3, 2);
    ASSERT_NE(tile, nullptr);
    std::vector<const TrivTVStruct *> tvs;
    int srfs = 0;
    CollectTVs(tile, tvs, srfs);
    // Three strands each way give six trivariates. The count is asserted before tvs[0] and tvs[1]
    // are used as the first X strand and the first Y strand.
    ASSERT_EQ(tvs.size(), 6u);
    const TrivTVStruct *x0 = tvs[0], *y0 = tvs[1];
    double d[6];
    TrivTVDomain(x0, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5]);
    // The middle of the strand's cross-section, so the samples follow its centre line; w runs
    // along the strand.
    const double u = At(d[0], d[1], 0.5), v = At(d[2], d[3], 0.5);
    // With a pitch of 1/3 the crossings lie at 1/6, 1/2 and 5/6. The fraction along w equals the x
    // coordinate here, so 1/6 and 1/2 hit the first two crossings.
    const Pt over = Eval(x0, u, v, At(d[4], d[5], 1.0 / 6)), under = Eval(x0, u, v, At(d[4], d[5], 0.5));
    EXPECT_NEAR(over[0], 1.0 / 6, 1e-12);
    EXPECT_NEAR(over[1], 1.0 / 6, 1e-12);
    EXPECT_NEAR(over[2], 0.75, 1e-12);
    EXPECT_NEAR(under[2], 0.25, 1e-12);
    // The Y strand through x = 1/6 passes under it there.
    TrivTVDomain(y0, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5]);
    // Same crossing seen from the other strand: it has the same x and y as over but z = 0.25
    // against 0.75, so the centre lines are 0.5 apart.
    const Pt cross = Eval(y0, At(d[0], d[1], 0.5), At(d[2], d[3], 0.5), At(d[4], d[5], 1.0 / 6));
    EXPECT_NEAR(cross[0], 1.0 / 6, 1e-12);
    EXPECT_NEAR(cross[1], 1.0 / 6, 1e-12);
    EXPECT_NEAR(cross[2], 0.25, 1e-12);
    VPFreeObject(tile);
    // Refused: a width that fills the pitch, no strands, an order of 4.
    EXPECT_EQ(UserMicro4SidedTextureRagTile(1.0, 3, 2), nullptr);
    EXPECT_EQ(UserMicro4SidedTextureRagTile(0.5, 0, 2), nullptr);
    EXPECT_EQ(UserMicro4SidedTextureRagTile(0.5, 3, 4), nullptr);
}

TEST(UserMicroTiles, CrossMeetsItsFaceInACircleOfTheOuterRadius)
{
    const UserMicroTileBndryPrmStruct f = Face(0.1);
    VPObjectStruct *tile = UserMicro3DCrossTile(&f, &f, &f, &f, &f, &f, 0, nullptr);
    ASSERT_NE(tile, nullptr);
    const std::vector<Pt> pts = PointsOnPlaneX(tile, 0);
    ASSERT_FALSE(pts.empty());
    int onCircle = 0;
    // Starts inverted and outside the range of atan2, which is -pi to pi, so the first rim point
    // sets both ends.
    double angleSpan[2] = {10, -10};
    for (const Pt &p : pts) {
        const double r = std::hypot(p[1] - 0.5, p[2] - 0.5);
        // No point of the section may lie outside the circle; the rim test that follows then picks
        // the points that reach it.
        EXPECT_LE(r, 0.1 + 1e-9);
        if (r > 0.1 - 1e-9) {
            onCircle++;
            const double a = std::atan2(p[2] - 0.5, p[1] - 0.5);
            angleSpan[0] = std::min(angleSpan[0], a), angleSpan[1] = std::max(angleSpan[1], a);
        }
    }
    // Guards against a section that touches the circle at a few places only, such as the corners
    // of an inscribed polygon.
    EXPECT_GT(onCircle, 16);
    // The angles break at pi, so a full circle comes close to both ends, while the half facing
    // positive y would span only -1.57 to 1.57.
    EXPECT_LT(angleSpan[0], -2.9); // the circle is reached all around
    EXPECT_GT(angleSpan[1], 2.9);
    VPFreeObject(tile);
}

TEST(UserMicroTiles, NeighboursWithEqualFacingRecordsShareTheFace)
{
    // The facing records are equal (an elliptic tube off the face's middle);
    // the rest of the tiles differ. With the negative space the right tile
    // is a list of two whose first item is the tile: its hub grows, its face
    // must not.
    UserMicroTileBndryPrmStruct shared = Face(0.12);
    // The scale, the bore and the shifted centre make the section lopsided, so a face that was
    // mirrored or turned in one of the tiles would not match.
    shared.YScale = 0.7, shared.InnerRadius = 0.04, shared.FaceCenter[2] = 0.4;
    const UserMicroTileBndryPrmStruct a = Face(0.1), b = Face(0.2, false);
    // The shared record is the second argument here, the face x = 1, and the first argument of the
    // right tile, the face x = 0.
    VPObjectStruct *left = UserMicro3DCrossTile(&a, &shared, &a, &a, &a, &a, 0, nullptr);
    ASSERT_NE(left, nullptr);
    const std::vector<Pt> l = PointsOnPlaneX(left, 1);
    ASSERT_FALSE(l.empty());
    for (int negative : {0, 1}) {
        VPObjectStruct *right = UserMicro3DCrossTile(&shared, &b, &b, &a, &b, &b, negative, nullptr);
        ASSERT_NE(right, nullptr) << negative;
        // With the negative space the result is a list, and item 0 is the solid tile; taking the
        // whole list would mix in the patches of the space around it.
        const std::vector<Pt> r =
            PointsOnPlaneX(negative ? VPListObjectGet(right, 0) : right, 0);
        // Equal counts show that both faces are made of the same number of samples, which backs
        // the one-way search below.
        ASSERT_EQ(l.size(), r.size()) << negative;
        for (const Pt &p : l) {
            double best = 1e9;
            for (const Pt &q : r)
                best = std::min(best, std::hypot(p[1] - q[1], p[2] - q[2]));
            EXPECT_LT(best, 1e-9) << negative;
        }
        VPFreeObject(right);
    }
    VPFreeObject(left);
}

// The trivariates of item K of a two-item list.
std::vector<const TrivTVStruct *> PartTVs(const VPObjectStruct *Both, int K)
{
    // The pointers belong to Both, so the result is used before that list is freed.
    std::vector<const TrivTVStruct *> tvs;
    int srfs = 0;
    CollectTVs(VPListObjectGet(Both, K), tvs, srfs);
    EXPECT_EQ(srfs, 0);
    return tvs;
}

TEST(UserMicroTiles, CrossWithItsNegativeSpaceFillsTheUnitCube)
{
    const UserMicroTileBndryPrmStruct c = Face(0.1), sq = Face(0.12, false), none = Face(0);
    // Each record departs from the plain circle in its own way: a bore, a flattened square with a
    // bore, an ellipse, a centre off the middle and a helix. Together they exercise the space
    // around and inside the arms.
    UserMicroTileBndryPrmStruct tube = Face(0.15), sqTube = Face(0.14, false), ellipse = Face(0.1),
                                shifted = Face(0.08), helix = Face(0.08);
    tube.InnerRadius = 0.05;
    sqTube.InnerRadius = 0.06, sqTube.YScale = 0.8;
    ellipse.YScale = 0.5;
    shifted.FaceCenter[1] = 0.55, shifted.FaceCenter[2] = 0.47;
    helix.HelixPrms[0] = 2, helix.HelixPrms[1] = 0.03, helix.HelixPrms[2] = 0.05;
    // The faces are pointers to the records above, so one record can serve several faces of a
    // case.
    struct Case {
        const char *Name;
        const UserMicroTileBndryPrmStruct *F[6];
    };
    const Case cases[] = {
        {"equal circles", {&c, &c, &c, &c, &c, &c}},
        {"squares, tubes and no arm", {&sq, &tube, &sqTube, &none, &c, &sq}},
        {"ellipse, shifted centre and helix", {&ellipse, &shifted, &helix, &c, &tube, &none}},
    };
    for (const Case &t : cases) {
        const char *err = nullptr;
        VPObjectStruct *both = UserMicro3DCrossTile(t.F[0], t.F[1], t.F[2], t.F[3], t.F[4], t.F[5], 1, &err);
        ASSERT_NE(both, nullptr) << t.Name << ": " << (err ? err : "");
        ASSERT_EQ(both->ObjType, VP_OBJ_LIST_OBJ);
        // Exactly two items are expected: the tile first, the space around it second.
        ASSERT_NE(VPListObjectGet(both, 1), nullptr) << t.Name;
        EXPECT_EQ(VPListObjectGet(both, 2), nullptr) << t.Name;
        double volume[2] = {0, 0};
        for (int k = 0; k < 2; k++) {
            const std::vector<const TrivTVStruct *> tvs = PartTVs(both, k);
            EXPECT_FALSE(tvs.empty()) << t.Name;
            for (const TrivTVStruct *tv : tvs) {
                // Regularity is checked before the volumes are summed, since a folded patch could
                // give a misleading volume that still adds up.
                ExpectRegularInCube(tv, std::string(t.Name) + (k ? " negative" : " positive"));
                volume[k] += TrivTVVolume(tv, FALSE);
            }
        }
        // Lower bounds on both parts, so that the sum below cannot be met by one part filling the
        // cube alone.
        EXPECT_GT(volume[0], 0.01) << t.Name;
        EXPECT_GT(volume[1], 0.5) << t.Name;
        // All patches lie inside the unit cube, so a gap lowers the sum below 1 and an overlap
        // raises it above.
        EXPECT_NEAR(volume[0] + volume[1], 1.0, 1e-6) << t.Name;
        VPFreeObject(both);
    }
}

TEST(UserMicroTiles, BifurcationAsSurfacesGivesOnlySurfaces)
{
    const UserMicroTileBndryPrmStruct f = Face(0.1);
    // The argument before the message selects the output: 0 here gives surfaces, where the table
    // of default tiles passes 1 and gets trivariates.
    VPObjectStruct *tile = UserMicroBifurcate1to2Tile(&f, &f, &f, 0.3, 0.1, 0, nullptr);
    ASSERT_NE(tile, nullptr);
    std::vector<const TrivTVStruct *> tvs;
    int srfs = 0;
    CollectTVs(tile, tvs, srfs);
    EXPECT_TRUE(tvs.empty());
    EXPECT_GT(srfs, 0);
    VPFreeObject(tile);
}

TEST(UserMicroTiles, RefusedValuesGiveNoTileAndAText)
{
    // A radius of 0.6 about the face's middle would span -0.1 to 1.1, wider than the cube; a
    // radius of 0 is the absent arm.
    const UserMicroTileBndryPrmStruct f = Face(0.1), big = Face(0.6), none = Face(0);
    UserMicroTileBndryPrmStruct tube = Face(0.1);
    // The bore of 0.2 exceeds the outer radius of 0.1.
    tube.InnerRadius = 0.2;
    UserMicroTileBndryPrmStruct halfSkin = Face(0.1);
    // Just one of the four skin values is set, and a skin must be given in full.
    halfSkin.Bndry[0] = 0.1;
    UserMicroTileBndryPrmStruct off = Face(0.1);
    // With the radius 0.1 the arm would reach 1.05, past the edge of the face.
    off.FaceCenter[1] = 0.95;
    const double flex[2] = {0.2, 0.8}, loops[3] = {0, 0.2, 0.2};
    // These lambdas may capture the local records by reference because they run before the test
    // returns. In the cross cases a single record is bad and the others are valid, apart from the
    // one where no face has an arm.
    const Builder cases[] = {
        {"negative space with a skin", [&](const char **e) {
             UserMicroTileBndryPrmStruct skin = Face(0.1);
             skin.Bndry[0] = skin.Bndry[1] = skin.Bndry[2] = skin.Bndry[3] = 0.05;
             return UserMicro3DCrossTile(&skin, &f, &f, &f, &f, &f, 1, e);
         }},
        {"negative space, arm off its column", [&](const char **e) {
             UserMicroTileBndryPrmStruct shifted = Face(0.1);
             shifted.FaceCenter[1] = 0.7;
             return UserMicro3DCrossTile(&shifted, &f, &f, &f, &f, &f, 1, e);
         }},
        {"no arm", [&](const char **e) {
             return UserMicro3DCrossTile(&none, &none, &none, &none, &none, &none, 0, e);
         }},
        {"too wide", [&](const char **e) { return UserMicro3DCrossTile(&big, &f, &f, &f, &f, &f, 0, e); }},
        {"inner above outer", [&](const char **e) {
             return UserMicro3DCrossTile(&tube, &f, &f, &f, &f, &f, 0, e);
         }},
        {"partial skin", [&](const char **e) {
             return UserMicro3DCrossTile(&halfSkin, &f, &f, &f, &f, &f, 0, e);
         }},
        {"off the face", [&](const char **e) { return UserMicro3DCrossTile(&off, &f, &f, &f, &f, &f, 0, e); }},
        {"bifurcation gap", [&](const char **e) {
             return UserMicroBifurcate1to2Tile(&f, &f, &f, 0.95, 0.05, 1, e);
         }},
        {"bistable rods thicker than frame", [&](const char **e) {
             return UserMicroBiStableTile2D(0.1, 0, 0.2, 0, 10, 0.2, 0.2, 0.2, 0.15, e);
         }},
        {"twist shift", [&](const char **e) {
             return UserMicroMakeTwistShearTile(0.1, 0.12, 0.22, 0.95, 0.5, 0.2, e);
         }},
        {"bending rigid", [&](const char **e) { return UserMicroBendingTile(flex, 0.5, 0, 1, e); }},
        {"collapse frame", [&](const char **e) {
             return UserMicroBiStableCollapse2D(0.6, 0.25, 0.45, 0.25, loops, e);
         }},
        {"collapse xy frame", [&](const char **e) { return UserMicroBiStableCollapse2DXY(0.5, 0.25, 0.2, e); }},
        {"collapse xy joints", [&](const char **e) { return UserMicroBiStableCollapse2DXY(0.2, 1, 0.2, e); }},
    };
    for (const Builder &c : cases) {
        const char *err = nullptr;
        VPObjectStruct *tile = c.Make(&err);
        // A refusal has two parts, no tile and a text, and both are checked so that a silent
        // failure is caught as well.
        EXPECT_EQ(tile, nullptr) << c.Name;
        EXPECT_NE(err, nullptr) << c.Name;
        VPFreeObject(tile);
    }
    const double widths[4] = {0.4, 0.4, 0.4, 0.4};
    // The spring builder takes no message, so null is the whole answer. The first argument 4 is
    // refused, while 2 and 3 build in the default table.
    EXPECT_EQ(UserMicroZSpringTile(4, 0.2, 0.4, 1.2, widths, 0.15), nullptr);
    EXPECT_EQ(UserMicroZSpringTile(3, 0.2, 0.9, 1.2, widths, 0.15), nullptr); // leaves the cube
}

TEST(UserMicroTiles, DiagonalWithMixedSignsWarnsAndStillBuilds)
{
    // A single negative entry among positive ones is enough to bring the warning.
    const double corners[10] = {0.1, -0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0, 0};
    const double skin[2] = {0, 0};
    const char *err = nullptr;
    VPObjectStruct *tile = UserMicroDiagTile1(0.15, corners, 1, 0, skin, &err);
    EXPECT_NE(tile, nullptr);
    // A text does not mean failure here: the tile is built and the text is set as well. Callers
    // have to test the returned object, not the message, to learn whether there is a tile.
    EXPECT_NE(err, nullptr);
    VPFreeObject(tile);
}

} // namespace
