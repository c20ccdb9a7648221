// Simulated milling against the closed forms of the tools' envelopes, patch
// accessibility of planes seen from directions and behind a cover, and
// support pillars under overhangs with the frustum's exact volume.
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "user_am_fiber.h"
#include "user_line_access.h"
#include "user_machining.h"
#include "user_micro_support.h"
#include "user_patch_access.h"
#include "vp.h"

namespace machining_support_test
{

using Pt = std::array<double, 3>;

CagdCrvStruct *Line(const Pt &A, const Pt &B)
{
    return CagdMergePtPt2(A.data(), B.data());
}

std::vector<std::vector<Pt>> Rings(const VPPolygonStruct *Pls)
{
    std::vector<std::vector<Pt>> out;
    for (const VPPolygonStruct *p = Pls; p != nullptr; p = p->Pnext) {
        std::vector<Pt> ring;
        const VPVertexStruct *v = p->PVertex;
        do {
            ring.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
            v = v->Pnext;
        } while (v != nullptr && v != p->PVertex);
        out.push_back(ring);
    }
    return out;
}

// Volume enclosed by closed polygons with outward vertex order (divergence).
double Volume(const std::vector<std::vector<Pt>> &Rs)
{
    double v = 0;
    for (const auto &r : Rs)
        for (std::size_t k = 1; k + 1 < r.size(); ++k) {
            const Pt &a = r[0], &b = r[k], &c = r[k + 1];
            v += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                  a[2] * (b[0] * c[1] - b[1] * c[0])) /
                 6;
        }
    return v;
}

struct Sim {
    VPPolygonStruct *Pls = nullptr;
    ~Sim() { VPFreePolygonList(Pls); }
};

VPPolygonStruct *Mill(const CagdCrvStruct *Path, const VPObjectStruct *Tool, double Radius,
                     int Closed = 0, const CagdSrfStruct *Top = nullptr, Pt Axis = {0, 0, 1},
                     int N = 40)
{
    const double lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
    return UserSwpSecMachiningSimulation(Path, Axis.data(), Tool, Closed, lo, hi, N, N, Top,
                                         Radius, 1e-4);
}

// Every top vertex at the height Expected(x, y) gives.
template <typename F> void ExpectHeights(const VPPolygonStruct *Pls, F Expected, double Tol)
{
    int checked = 0;
    for (const auto &r : Rings(Pls))
        for (const Pt &p : r) {
            ASSERT_NEAR(p[2], Expected(p[0], p[1]), Tol) << p[0] << " " << p[1];
            ++checked;
        }
    EXPECT_EQ(checked, 40 * 40 * 2 * 3);
}

TEST(MachiningSimulation, ToolsCutTheirEnvelopesAlongLines)
{
    // A ball of radius 0.25, tip at 0.8 (centre 1.05), along y = 0.5.
    CagdCrvStruct *level = Line({-0.5, 0.5, 0.8}, {1.5, 0.5, 0.8});
    VPObjectStruct *ball = VPGenSTRObject("Ball");
    Sim a{Mill(level, ball, 0.25)};
    ASSERT_NE(a.Pls, nullptr);
    EXPECT_EQ(VPPolyListLen(a.Pls), 2 * 40 * 40);
    ExpectHeights(a.Pls, [](double, double Y) {
        const double d = std::fabs(Y - 0.5);
        return d >= 0.25 ? 1.0 : std::min(1.0, 1.05 - std::sqrt(0.0625 - d * d));
    }, 1e-9);
    for (const auto &r : Rings(a.Pls)) {
        const double nz = (r[1][0] - r[0][0]) * (r[2][1] - r[0][1]) -
                          (r[1][1] - r[0][1]) * (r[2][0] - r[0][0]);
        ASSERT_GT(nz, 0); // the top faces up
    }

    // A flat tool of radius 0.2 descending from 0.9 to 0.5 over x in [0, 1]:
    // over a node the lowest tip is the last one within reach.
    CagdCrvStruct *ramp = Line({0, 0.5, 0.9}, {1, 0.5, 0.5});
    VPObjectStruct *flat = VPGenSTRObject("flat");
    Sim b{Mill(ramp, flat, 0.2)};
    ASSERT_NE(b.Pls, nullptr);
    ExpectHeights(b.Pls, [](double X, double Y) {
        const double dy = std::fabs(Y - 0.5);
        if (dy > 0.2)
            return 1.0;
        const double s = std::sqrt(0.04 - dy * dy);
        const double t = std::min(1.0, X + s);
        if (t < std::max(0.0, X - s))
            return 1.0;
        return 0.9 - 0.4 * t;
    }, 1e-9);

    // A bull-nose tool (0.29, corners 0.09), tip at 0.5 along y = 0.5 (no
    // node lies on its rim, where touching is a matter of rounding).
    VPObjectStruct *bull = VPGenLISTObject(nullptr);
    VPListObjectAppend(bull, VPGenNUMValObject(0.29));
    VPListObjectAppend(bull, VPGenNUMValObject(0.09));
    CagdCrvStruct *low = Line({-0.5, 0.5, 0.5}, {1.5, 0.5, 0.5});
    Sim c{Mill(low, bull, 99)};
    ASSERT_NE(c.Pls, nullptr);
    ExpectHeights(c.Pls, [](double, double Y) {
        const double d = std::fabs(Y - 0.5);
        if (d > 0.29)
            return 1.0;
        if (d <= 0.2)
            return 0.5;
        return 0.5 + 0.09 - std::sqrt(0.0081 - (d - 0.2) * (d - 0.2));
    }, 1e-9);

    // Cutting below the stock's bottom leaves the bottom.
    CagdCrvStruct *deep = Line({-0.5, 0.5, -0.5}, {1.5, 0.5, -0.5});
    Sim d{Mill(deep, flat, 0.2)};
    ExpectHeights(d.Pls, [](double, double Y) { return std::fabs(Y - 0.5) <= 0.2 ? 0.0 : 1.0; },
                  1e-12);

    for (CagdCrvStruct *crv : {level, ramp, low, deep})
        CagdCrvFree(crv);
    for (VPObjectStruct *o : {ball, flat, bull})
        VPFreeObject(o);
}

TEST(MachiningSimulation, StockTopClosedSolidAndTiltedAxis)
{
    CagdCrvStruct *far = Line({5, 5, 0.5}, {6, 5, 0.5});
    VPObjectStruct *ball = VPGenSTRObject("ball");
    // A tilted plane z = 0.5 + 0.2 x as the stock's top, wider than the box.
    CagdSrfStruct *top = CagdPrimPlaneSrf(-1, -1, 2, 2, 0);
    for (int k = 0; k < 4; ++k)
        top->Points[3][k] = 0.5 + 0.2 * top->Points[1][k];
    Sim a{Mill(far, ball, 0.1, 0, top)};
    ASSERT_NE(a.Pls, nullptr);
    ExpectHeights(a.Pls, [](double X, double) { return 0.5 + 0.2 * X; }, 1e-9);

    // Closed: walls and bottom close the box, whose volume is then the
    // integral of the heights (exact for the linear top).
    Sim b{Mill(far, ball, 0.1, 1, top)};
    EXPECT_NEAR(Volume(Rings(b.Pls)), 0.6, 1e-9);
    // Every edge of the closed mesh is met once each way.
    CagdCrvStruct *level = Line({-0.5, 0.5, 0.8}, {1.5, 0.5, 0.8});
    Sim c{Mill(level, ball, 0.25, 1, nullptr, {0, 0, 1}, 8)};
    std::map<std::array<long long, 6>, int> edges;
    const auto key = [](const Pt &P, const Pt &Q) {
        std::array<long long, 6> k{};
        for (int i = 0; i < 3; ++i)
            k[i] = std::llround(P[i] * 1e9), k[3 + i] = std::llround(Q[i] * 1e9);
        return k;
    };
    for (const auto &r : Rings(c.Pls))
        for (std::size_t i = 0; i < r.size(); ++i)
            ++edges[key(r[i], r[(i + 1) % r.size()])];
    for (const auto &[k, n] : edges) {
        EXPECT_EQ(n, 1);
        EXPECT_EQ(edges.count({k[3], k[4], k[5], k[0], k[1], k[2]}), 1u);
    }

    // The same cut about a tilted axis is the first one turned with it.
    const double an = 0.5236, ca = std::cos(an), sa = std::sin(an);
    const auto turn = [&](const Pt &P) {
        return Pt{ca * P[0] + sa * P[2], P[1], -sa * P[0] + ca * P[2]};
    };
    Sim straight{Mill(level, ball, 0.25, 0, nullptr, {0, 0, 1}, 10)};
    CagdCrvStruct *tLevel = Line(turn({-0.5, 0.5, 0.8}), turn({1.5, 0.5, 0.8}));
    Sim tilted{Mill(tLevel, ball, 0.25, 0, nullptr, turn({0, 0, 1}), 10)};
    const auto rs = Rings(straight.Pls), rt = Rings(tilted.Pls);
    ASSERT_EQ(rs.size(), rt.size());
    for (std::size_t i = 0; i < rs.size(); ++i)
        for (std::size_t k = 0; k < 3; ++k)
            for (int c3 = 0; c3 < 3; ++c3)
                ASSERT_NEAR(turn(rs[i][k])[c3], rt[i][k][c3], 1e-9);

    // Refused: an unknown tool, a zero axis, an empty grid, one too large.
    VPObjectStruct *cone = VPGenSTRObject("cone");
    EXPECT_EQ(Mill(level, cone, 0.1), nullptr);
    EXPECT_EQ(Mill(level, ball, 0.1, 0, nullptr, {0, 0, 0}), nullptr);
    EXPECT_EQ(Mill(level, ball, 0.1, 0, nullptr, {0, 0, 1}, 0), nullptr);
    EXPECT_EQ(Mill(level, ball, 0.1, 0, nullptr, {0, 0, 1}, 1025), nullptr); // 2^20 + cells

    CagdSrfFree(top);
    for (CagdCrvStruct *crv : {far, level, tLevel})
        CagdCrvFree(crv);
    VPFreeObject(ball);
    VPFreeObject(cone);
}

struct Access {
    UserPatchAccessStruct *PA = nullptr;
    ~Access() { UserPatchAccessFree(PA); }
    std::vector<int> Visible(Pt D, double Angle)
    {
        EXPECT_TRUE(UserPatchAccessSetDir(PA, D[0], D[1], D[2], Angle, 1e-6));
        std::vector<int> v;
        for (int i = 0; i < UserPatchAccessGetNumOfPatches(PA); ++i)
            v.push_back(UserPatchAccessGetPatchVisible(PA, i));
        return v;
    }
};

TEST(PatchAccess, PlanesSeenAlongTheirNormalAndHiddenBehindACover)
{
    CagdSrfStruct *floor = CagdPrimPlaneSrf(0, 0, 1, 1, 0);
    const UserPatchAccessSrfParamStruct prm = {0.4, 10, 3};
    Access one;
    one.PA = UserPatchAccessPrep(&floor, &prm, 1);
    ASSERT_NE(one.PA, nullptr);
    // Quarters of the unit square are the largest within a diagonal of 0.4.
    ASSERT_EQ(UserPatchAccessGetNumOfPatches(one.PA), 16);
    double area = 0;
    for (int i = 0; i < 16; ++i) {
        double b[4];
        int s = -1;
        ASSERT_TRUE(UserPatchAccessGetPatchData(one.PA, i, b, &s));
        EXPECT_EQ(s, 0);
        EXPECT_NEAR(b[1] - b[0], 0.25, 1e-15);
        area += (b[1] - b[0]) * (b[3] - b[2]);
    }
    EXPECT_NEAR(area, 1, 1e-15);
    EXPECT_EQ(one.Visible({0, 0, 1}, 10), std::vector<int>(16, 1));
    EXPECT_EQ(one.Visible({0, 0, -1}, 10), std::vector<int>(16, 0));
    EXPECT_EQ(one.Visible({1, 0, 1}, 44), std::vector<int>(16, 0));
    EXPECT_EQ(one.Visible({1, 0, 1}, 46), std::vector<int>(16, 1));
    EXPECT_FALSE(UserPatchAccessSetDir(one.PA, 0, 0, 0, 10, 1e-6));

    // A cover over x < 0.5 hides the floor's patches under it from above.
    CagdSrfStruct *cover = CagdPrimPlaneSrf(0, 0, 0.5, 1, 1);
    CagdSrfStruct *both[2] = {floor, cover};
    const UserPatchAccessSrfParamStruct prms[2] = {prm, prm};
    Access two;
    two.PA = UserPatchAccessPrep(both, prms, 2);
    ASSERT_NE(two.PA, nullptr);
    const std::vector<int> v = two.Visible({0, 0, 1}, 10);
    ASSERT_GT(v.size(), 16u);
    for (std::size_t i = 0; i < v.size(); ++i) {
        double b[4];
        int s = -1;
        ASSERT_TRUE(UserPatchAccessGetPatchData(two.PA, static_cast<int>(i), b, &s));
        const bool hidden = s == 0 && b[1] <= 0.5;
        EXPECT_EQ(v[i], hidden ? 0 : 1) << s << " " << b[0] << " " << b[1];
    }
    const UserPatchAccessSrfParamStruct bad = {0, 10, 3};
    EXPECT_EQ(UserPatchAccessPrep(&floor, &bad, 1), nullptr);
    CagdSrfFree(floor);
    CagdSrfFree(cover);
}

// A square of side 1 at (X0, Y0, Z), facing down or up.
VPPolygonStruct *Square(double X0, double Y0, double Z, bool Down, VPPolygonStruct *Next)
{
    std::vector<Pt> c = {{X0, Y0, Z}, {X0 + 1, Y0, Z}, {X0 + 1, Y0 + 1, Z}, {X0, Y0 + 1, Z}};
    if (Down)
        std::swap(c[1], c[3]);
    VPVertexStruct *head = nullptr, *tail = nullptr;
    for (const Pt &p : c) {
        VPVertexStruct *v = VPAllocVertex2(nullptr);
        v->Coord[0] = p[0], v->Coord[1] = p[1], v->Coord[2] = p[2];
        (tail != nullptr ? tail->Pnext : head) = v;
        tail = v;
    }
    tail->Pnext = head;
    return VPAllocPolygon(0, head, Next);
}

// A vertical wall x = 4.
VPPolygonStruct *Wall(VPPolygonStruct *Next)
{
    VPVertexStruct *head = nullptr, *tail = nullptr;
    for (const Pt &p : std::vector<Pt>{{4, 0, 0}, {4, 1, 0}, {4, 1, 1}, {4, 0, 1}}) {
        VPVertexStruct *v = VPAllocVertex2(nullptr);
        v->Coord[0] = p[0], v->Coord[1] = p[1], v->Coord[2] = p[2];
        (tail != nullptr ? tail->Pnext : head) = v;
        tail = v;
    }
    tail->Pnext = head;
    return VPAllocPolygon(0, head, Next);
}

UserMicroAMSupportParamStruct Settings(int Stand)
{
    UserMicroAMSupportParamStruct p = {};
    p.OverhangAngle = 45;
    p.BuildDir[2] = 1;
    p.PlatePoint[0] = p.PlatePoint[1] = 0.125;
    p.Spacing[0] = p.Spacing[1] = 0.25;
    p.BaseWidth = 0.1, p.TipWidth = 0.05;
    p.Gap = 0.02;
    p.Sides = 6;
    p.StandOnPart = Stand;
    return p;
}

TEST(AMSupport, PillarsUnderOverhangsOnly)
{
    // Down at z = 1 over [0, 1]^2, up at z = 2 over [2, 3] x [0, 1], a wall.
    VPObjectStruct *part =
        VPGenPOLYObject(Square(0, 0, 1, true, Square(2, 0, 2, false, Wall(nullptr))));
    const UserMicroAMSupportParamStruct p = Settings(1);
    VPObjectStruct *sup = UserMicroGenAMSupport(part, &p);
    ASSERT_NE(sup, nullptr);
    ASSERT_EQ(VPListObjectLength(sup), 16);
    // A hexagonal frustum: circumradii 0.05 and 0.025, height 0.98.
    const double a1 = 1.5 * std::sqrt(3.0) * 0.05 * 0.05, a2 = 1.5 * std::sqrt(3.0) * 0.025 * 0.025;
    const double vol = 0.98 / 3 * (a1 + a2 + std::sqrt(a1 * a2));
    for (int i = 0; i < 16; ++i) {
        const auto rs = Rings(VPListObjectGet(sup, i)->U.Pl);
        ASSERT_EQ(rs.size(), 8u);
        double lo = 1e9, hi = -1e9, cx = 0, cy = 0;
        int n = 0;
        for (const auto &r : rs)
            for (const Pt &q : r)
                lo = std::min(lo, q[2]), hi = std::max(hi, q[2]), cx += q[0], cy += q[1], ++n;
        EXPECT_NEAR(lo, 0, 1e-12);
        EXPECT_NEAR(hi, 0.98, 1e-12);
        cx /= n, cy /= n;
        EXPECT_NEAR(std::fmod(cx - 0.125, 0.25), 0, 1e-12);
        EXPECT_LT(cx, 1);
        EXPECT_NEAR(std::fmod(cy - 0.125, 0.25), 0, 1e-12);
        EXPECT_NEAR(Volume(rs), vol, 1e-12);
    }
    VPFreeObject(sup);
    VPFreeObject(part);

    // An overhang at z = 2 above the part's top at z = 1: the pillars stand
    // on the part, or are left out.
    VPObjectStruct *stack = VPGenPOLYObject(Square(0, 0, 2, true, Square(0, 0, 1, false, nullptr)));
    const UserMicroAMSupportParamStruct stand = Settings(1), skip = Settings(0);
    VPObjectStruct *on = UserMicroGenAMSupport(stack, &stand);
    ASSERT_EQ(VPListObjectLength(on), 16);
    for (const auto &r : Rings(VPListObjectGet(on, 0)->U.Pl))
        for (const Pt &q : r)
            EXPECT_TRUE(std::fabs(q[2] - 1) < 1e-12 || std::fabs(q[2] - 1.98) < 1e-12);
    VPObjectStruct *none = UserMicroGenAMSupport(stack, &skip);
    EXPECT_EQ(VPListObjectLength(none), 0);
    UserMicroAMSupportParamStruct bad = Settings(1);
    bad.Sides = 2;
    EXPECT_EQ(UserMicroGenAMSupport(stack, &bad), nullptr);
    for (VPObjectStruct *o : {on, none, stack})
        VPFreeObject(o);
}

// A line of the unit square's parameter space at v = 0.5, u from 0.1 to 0.9.
CagdCrvStruct *UVPath()
{
    CagdCrvStruct *c = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    c->Points[1][0] = 0.1, c->Points[2][0] = 0.5;
    c->Points[1][1] = 0.9, c->Points[2][1] = 0.5;
    return c;
}

TEST(LineAccess, CutDirectionsAndTheirBand)
{
    CagdSrfStruct *plate = CagdPrimPlaneSrf(0, 0, 1, 1, 0);
    const UserLineAccessParamStruct prm = {8, 0.02, 0.2, 0.6};
    VPObjectStruct *shown = nullptr;
    UserLineAccessResStruct *res = UserLineAccessSrfLineAccessibility(plate, &prm, &shown);
    ASSERT_NE(res, nullptr);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(VPPolyListLen(shown->U.Pl), 64); // every cell's normal line is free
    VPFreeObject(shown);
    CagdCrvStruct *path = UVPath();
    // Upright: the band is the rectangle x in [0.1, 0.9], y = 0.5, z in [0, 0.3].
    VPVertexStruct *dirs = UserLineCutPathToCutDirs(plate, res, path, 0, 5);
    ASSERT_NE(dirs, nullptr);
    CagdSrfStruct *band = UserLineCutRobotPathToRuledSrf(dirs, 0.3);
    ASSERT_NE(band, nullptr);
    const double corners[4][5] = {{0, 0, 0.1, 0.5, 0}, {1, 0, 0.9, 0.5, 0},
                                  {0, 1, 0.1, 0.5, 0.3}, {1, 1, 0.9, 0.5, 0.3}};
    for (const auto &c : corners) {
        double p[3];
        CagdSrfEvalToE3(band, c[0], c[1], p);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(p[k], c[2 + k], 1e-12);
    }
    CagdSrfFree(band);
    VPFreeVertexList(dirs);
    // Leaning 0.5 rad toward tangent x normal = x x z = -y.
    dirs = UserLineCutPathToCutDirs(plate, res, path, 0.5, 5);
    ASSERT_NE(dirs, nullptr);
    EXPECT_NEAR(dirs->Normal[0], 0, 1e-9);
    EXPECT_NEAR(dirs->Normal[1], -std::sin(0.5), 1e-9);
    EXPECT_NEAR(dirs->Normal[2], std::cos(0.5), 1e-9);
    VPFreeVertexList(dirs);
    EXPECT_EQ(UserLineCutPathToCutDirs(plate, res, path, 0.7, 5), nullptr); // beyond the limit
    UserLineAccessSrfLineAccessResFree(res);

    // A roof at z = 0.1 over x < 0.5: a line of reach 0.2 meets it, one of
    // 0.05 does not; the cells under it lose their normal lines.
    CagdSrfStruct *roof = CagdPrimPlaneSrf(0, 0, 0.5, 1, 0.1);
    plate->Pnext = roof;
    res = UserLineAccessSrfLineAccessibility(plate, &prm, &shown);
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(VPPolyListLen(shown->U.Pl), 64 + 32);
    VPFreeObject(shown);
    EXPECT_EQ(UserLineCutPathToCutDirs(plate, res, path, 0, 5), nullptr);
    UserLineAccessSrfLineAccessResFree(res);
    const UserLineAccessParamStruct shortReach = {8, 0.02, 0.05, 0.6};
    res = UserLineAccessSrfLineAccessibility(plate, &shortReach, nullptr);
    dirs = UserLineCutPathToCutDirs(plate, res, path, 0, 5);
    EXPECT_NE(dirs, nullptr);
    VPFreeVertexList(dirs);
    UserLineAccessSrfLineAccessResFree(res);
    CagdCrvFree(path);
    CagdSrfFreeList(plate);
}

} // namespace

namespace am_fiber_test
{

using Pt = std::array<double, 3>;

TEST(AMFiber, CurvesGoAfterTheOnesUnderThem)
{
    // Matrix lines at z = 0 and 0.2 over y = 0, a fibre between them at 0.1,
    // and a matrix line at z = 0.05 far off (y = 5) that nothing covers.
    CagdCrvStruct *low = CagdMergePtPt2(Pt{0, 0, 0}.data(), Pt{1, 0, 0}.data());
    CagdCrvStruct *high = CagdMergePtPt2(Pt{0, 0, 0.2}.data(), Pt{1, 0, 0.2}.data());
    CagdCrvStruct *fibre = CagdMergePtPt2(Pt{0, 0, 0.1}.data(), Pt{1, 0, 0.1}.data());
    CagdCrvStruct *aside = CagdMergePtPt2(Pt{0, 5, 0.05}.data(), Pt{1, 5, 0.05}.data());
    // Listed high first: the order comes from the geometry and the weights.
    const UserAMFiberCrvStruct crvs[4] = {{high, 0}, {aside, 0}, {fibre, 1}, {low, 0}};
    CagdCrvStruct *path = UserAMFiber3AxisOrderCrvs(crvs, 4, 0.3, 0.5, 1e-3, 1e-9, 1e-9);
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->Order, 2);
    std::vector<Pt> p;
    for (int k = 0; k < path->Length; ++k)
        p.push_back({path->Points[1][k], path->Points[2][k], path->Points[3][k]});
    // low, the lowest; then aside (weight 0, free) although the fibre is
    // nearer, run back from its nearer end; the fibre, free once low is laid;
    // high last, from its end nearer the fibre's. Lifts 0.5 above the higher
    // end between them.
    const std::vector<Pt> expect = {{0, 0, 0},      {1, 0, 0},     {1, 0, 0.55},  {1, 5, 0.55},
                                    {1, 5, 0.05},   {0, 5, 0.05},  {0, 5, 0.6},   {0, 0, 0.6},
                                    {0, 0, 0.1},    {1, 0, 0.1},   {1, 0, 0.7},   {1, 0, 0.2},
                                    {0, 0, 0.2}};
    ASSERT_EQ(p.size(), expect.size());
    for (std::size_t k = 0; k < p.size(); ++k)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(p[k][c], expect[k][c], 1e-12) << k;
    CagdCrvFree(path);

    // Pieces of at most 0.3 along a line of length 1: four of 0.25; those
    // within 0.05 of a fibre over x in [0, 0.4] at z = 0.01 are dropped.
    CagdCrvStruct *shortFibre = CagdMergePtPt2(Pt{0, 0, 0.01}.data(), Pt{0.4, 0, 0.01}.data());
    CagdCrvStruct *pieces = UserAMFiber3AxisSubCrvs(shortFibre, low, 0.3, 0.05, 0);
    ASSERT_EQ(CagdListLength(pieces), 4);
    int k = 0;
    for (const CagdCrvStruct *c = pieces; c != nullptr; c = c->Pnext, ++k) {
        double a[3], b[3], t0, t1;
        CagdCrvDomain(c, &t0, &t1);
        CagdCrvEvalToE3(c, t0, a);
        CagdCrvEvalToE3(c, t1, b);
        EXPECT_NEAR(a[0], 0.25 * k, 1e-9);
        EXPECT_NEAR(b[0], 0.25 * (k + 1), 1e-9);
    }
    CagdCrvFreeList(pieces);
    pieces = UserAMFiber3AxisSubCrvs(shortFibre, low, 0.3, 0.05, 1);
    ASSERT_EQ(CagdListLength(pieces), 2); // [0.5, 0.75] and [0.75, 1]
    double a[3], t0, t1;
    CagdCrvDomain(pieces, &t0, &t1);
    CagdCrvEvalToE3(pieces, t0, a);
    EXPECT_NEAR(a[0], 0.5, 1e-9);
    CagdCrvFreeList(pieces);
    EXPECT_EQ(UserAMFiber3AxisOrderCrvs(crvs, 4, 0, 0.5, 1e-3, 0, 0), nullptr);
    for (CagdCrvStruct *c : {low, high, fibre, aside, shortFibre})
        CagdCrvFree(c);
}

} // namespace am_fiber_test
