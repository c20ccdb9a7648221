// Linkage motions against closed forms: the four-bar's coupler point is the
// intersection of two circles at every crank angle, the slider-crank's
// slider sits at cos t + sqrt(l^2 - sin^2 t).
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "attr.h"
#include "user_kinematics.h"

namespace
{

// A mechanism built in order: points, bars and constraints linked as the
// solver reads them.
struct Mechanism {
    std::vector<UserKnmtcsPtStruct> Pts;
    std::vector<UserKnmtcsBarStruct> Bars;
    std::vector<UserKnmtcsConstraintStruct> Cons;
    UserKnmtcsStruct Sys{};

    explicit Mechanism(int NumPts) : Pts(static_cast<size_t>(NumPts))
    {
        Bars.reserve(16);
        Cons.reserve(16);
        Sys = {-10, 10, -10, 10, 0, 0, NumPts, 0, 0, nullptr, nullptr, nullptr};
    }
    void Point(int i, int Type, double x, double y)
    {
        UserKnmtcsPtStruct &p = Pts[static_cast<size_t>(i)];
        p = UserKnmtcsPtStruct{};
        p.Type = Type;
        p.Idx = i;
        p.Pt[0] = x;
        p.Pt[1] = y;
    }
    void Distance(int i, int j, double v)
    {
        UserKnmtcsConstraintStruct c{};
        c.Type = USER_KNMTCS_CON_PT_PT_DIST;
        c.V = v;
        c.Elem1 = &Pts[static_cast<size_t>(i)];
        c.Elem2 = &Pts[static_cast<size_t>(j)];
        Cons.push_back(c);
    }
    const UserKnmtcsStruct *Link()
    {
        for (size_t i = 0; i < Pts.size(); ++i)
            Pts[i].Pnext = i + 1 < Pts.size() ? &Pts[i + 1] : nullptr;
        for (size_t i = 0; i < Cons.size(); ++i)
            Cons[i].Pnext = i + 1 < Cons.size() ? &Cons[i + 1] : nullptr;
        Sys.Pts = &Pts[0];
        Sys.Constraints = Cons.empty() ? nullptr : &Cons[0];
        Sys.NumOfConstraints = static_cast<int>(Cons.size());
        return &Sys;
    }
    double Dist(int i, int j) const
    {
        const double *a = Pts[static_cast<size_t>(i)].Pt, *b = Pts[static_cast<size_t>(j)].Pt;
        return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
    }
};

// Crank-rocker (Grashof: 1 + 4 < 3.5 + 3): ground A (0,0) to D (4,0),
// crank AB 1, coupler BC 3.5, rocker CD 3. C starts roughly above BD.
Mechanism CrankRocker()
{
    Mechanism m(4);
    m.Point(0, USER_KNMTCS_PT_FIXED, 0, 0);
    m.Point(1, USER_KNMTCS_PT_XY_PLANE, 1, 0);
    m.Point(2, USER_KNMTCS_PT_XY_PLANE, 3, 2.8);
    m.Point(3, USER_KNMTCS_PT_FIXED, 4, 0);
    m.Distance(0, 1, 1.0);
    m.Distance(1, 2, 3.5);
    m.Distance(2, 3, 3.0);
    return m;
}

// The two intersections of the circles (B, r1) and (D, r2) in the plane.
void Circles(const double *B, double r1, const double *D, double r2, double Out[2][2])
{
    const double dx = D[0] - B[0], dy = D[1] - B[1], d = std::hypot(dx, dy);
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d), h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
    const double mx = B[0] + a * dx / d, my = B[1] + a * dy / d;
    Out[0][0] = mx - h * dy / d;
    Out[0][1] = my + h * dx / d;
    Out[1][0] = mx + h * dy / d;
    Out[1][1] = my - h * dx / d;
}

TEST(UserKinematics, CrankRockerFollowsTheCircleIntersectionAllRound)
{
    Mechanism m = CrankRocker();
    const UserKnmtcsStruct *sys = m.Link();
    UserKnmtcsSolutionStruct *sol = nullptr;
    int dim = -7;
    const double step = 0.01;
    const int sets = UserKnmtcsSolveMotion(&sol, sys, 1e-10, 0.01, step, &dim, 0);
    ASSERT_EQ(sets, 1);
    ASSERT_NE(sol, nullptr);
    EXPECT_EQ(dim, 1);
    const int n = UserKnmtcsNumOfSolPts(sol, 0);
    ASSERT_GT(n, 100);
    std::vector<double> angles;
    for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(UserKnmtcsEvalAtParams(sol, 0, i));
        EXPECT_NEAR(m.Dist(0, 1), 1.0, 1e-6);
        EXPECT_NEAR(m.Dist(1, 2), 3.5, 1e-6);
        EXPECT_NEAR(m.Dist(2, 3), 3.0, 1e-6);
        EXPECT_EQ(m.Pts[0].Pt[0], 0.0);
        EXPECT_EQ(m.Pts[3].Pt[0], 4.0);
        EXPECT_EQ(m.Pts[3].Pt[1], 0.0);
        EXPECT_EQ(m.Pts[1].Pt[2], 0.0);
        // The start was the branch left of B->D (C above the ground line
        // when B is at angle 0); the set never jumps to the other branch.
        double c[2][2];
        Circles(m.Pts[1].Pt, 3.5, m.Pts[3].Pt, 3.0, c);
        EXPECT_NEAR(m.Pts[2].Pt[0], c[0][0], 1e-6);
        EXPECT_NEAR(m.Pts[2].Pt[1], c[0][1], 1e-6);
        angles.push_back(std::atan2(m.Pts[1].Pt[1], m.Pts[1].Pt[0]));
    }
    std::sort(angles.begin(), angles.end());
    double gap = angles.front() + 2 * M_PI - angles.back();
    for (size_t i = 1; i < angles.size(); ++i)
        gap = std::max(gap, angles[i] - angles[i - 1]);
    EXPECT_LE(gap, step);
    EXPECT_FALSE(UserKnmtcsEvalAtParams(sol, 0, n));
    EXPECT_FALSE(UserKnmtcsEvalAtParams(sol, 1, 0));
    EXPECT_EQ(UserKnmtcsNumOfSolPts(sol, -1), 0);

    // The traces: B's lies on the crank circle, one closed curve per moving
    // point, all of set 0.
    CagdCrvStruct *traces = UserKnmtcsEvalCrvTraces(sol);
    ASSERT_NE(traces, nullptr);
    EXPECT_EQ(CagdListLength(traces), 2);
    for (const CagdCrvStruct *crv = traces; crv != nullptr; crv = crv->Pnext)
        EXPECT_EQ(AttrIDGetIntAttrib(crv->Attr, USER_KNMTCS_ATTR_SET), 0);
    for (int i = 0; i < traces->Length; ++i)
        EXPECT_NEAR(std::hypot(traces->Points[1][i], traces->Points[2][i]), 1.0, 1e-6);
    EXPECT_EQ(traces->Points[1][0], traces->Points[1][traces->Length - 1]);
    CagdCrvFreeList(traces);
    UserKnmtcsSolveDone(sol);
}

TEST(UserKinematics, SearchingTheBoxFindsBothAssemblyModes)
{
    Mechanism m = CrankRocker();
    UserKnmtcsSolutionStruct *sol = nullptr;
    int dim = 0;
    ASSERT_EQ(UserKnmtcsSolveMotion(&sol, m.Link(), 1e-10, 0.01, 0.02, &dim, 1), 2);
    // Set 0 is the start's branch, set 1 its mirror across the moving B->D.
    for (int s = 0; s < 2; ++s) {
        ASSERT_TRUE(UserKnmtcsEvalAtParams(sol, s, UserKnmtcsNumOfSolPts(sol, s) / 3));
        double c[2][2];
        Circles(m.Pts[1].Pt, 3.5, m.Pts[3].Pt, 3.0, c);
        EXPECT_NEAR(m.Pts[2].Pt[0], c[s][0], 1e-6) << "set " << s;
        EXPECT_NEAR(m.Pts[2].Pt[1], c[s][1], 1e-6) << "set " << s;
    }
    UserKnmtcsSolveDone(sol);
}

// The slider held by a point kind of its own or by a straight curve along
// the x axis: either way x = cos t + sqrt(9 - sin^2 t).
TEST(UserKinematics, SliderCrankSliderPosition)
{
    CagdCrvStruct *line = BspCrvNew(2, 2, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(2, 2, line->KnotVector);
    const double ends[2] = {-8.0, 8.0};
    for (int i = 0; i < 2; ++i) {
        line->Points[1][i] = ends[i];
        line->Points[2][i] = line->Points[3][i] = 0.0;
    }
    for (int kind : {USER_KNMTCS_PT_X_DIRECTION, USER_KNMTCS_PT_ON_CRV}) {
        SCOPED_TRACE(kind);
        Mechanism m(3);
        m.Point(0, USER_KNMTCS_PT_FIXED, 0, 0);
        m.Point(1, USER_KNMTCS_PT_XY_PLANE, 1, 0);
        m.Point(2, kind, 4, 0);
        if (kind == USER_KNMTCS_PT_ON_CRV)
            m.Pts[2].Crv = line;
        m.Distance(0, 1, 1.0);
        m.Distance(1, 2, 3.0);
        UserKnmtcsSolutionStruct *sol = nullptr;
        int dim = 0;
        ASSERT_EQ(UserKnmtcsSolveMotion(&sol, m.Link(), 1e-10, 0.01, 0.01, &dim, 0), 1);
        const int n = UserKnmtcsNumOfSolPts(sol, 0);
        ASSERT_GT(n, 100);
        for (int i = 0; i < n; i += 7) {
            UserKnmtcsEvalAtParams(sol, 0, i);
            const double t = std::atan2(m.Pts[1].Pt[1], m.Pts[1].Pt[0]), s = std::sin(t);
            EXPECT_NEAR(m.Pts[2].Pt[0], std::cos(t) + std::sqrt(9 - s * s), 1e-6);
            EXPECT_NEAR(m.Pts[2].Pt[1], 0.0, 1e-12);
            if (kind == USER_KNMTCS_PT_ON_CRV) { // the curve's parameter runs 0..1 over -8..8
                EXPECT_NEAR(m.Pts[2].Params[0], (m.Pts[2].Pt[0] + 8) / 16, 1e-9);
            }
        }
        UserKnmtcsSolveDone(sol);
    }
    CagdCrvFree(line);
}

TEST(UserKinematics, WrongDimensionOrNoSolution)
{
    struct Case {
        const char *What;
        int Drop;          // constraint of the crank-rocker left out, -1 none
        double Extra;      // an added A-C distance, 0 none
        double Crank;      // the crank's length
        int Sets, Dim;     // Dim is checked with a wrong dimension only
    } cases[] = {
        {"a free rocker moves in two dimensions", 2, 0, 1.0, -1, 2},
        {"a rigid triangle does not move", -1, 3.0, 1.0, -1, 0},
        {"a crank too long to close the loop", -1, 0, 12.0, 0, 0},
    };
    for (const Case &c : cases) {
        Mechanism m = CrankRocker();
        m.Cons[0].V = c.Crank;
        if (c.Crank != 1.0)
            m.Pts[1].Pt[0] = c.Crank;
        if (c.Drop >= 0)
            m.Cons.erase(m.Cons.begin() + c.Drop);
        if (c.Extra > 0)
            m.Distance(0, 2, c.Extra);
        UserKnmtcsSolutionStruct *sol = nullptr;
        int dim = -7;
        EXPECT_EQ(UserKnmtcsSolveMotion(&sol, m.Link(), 1e-10, 0.01, 0.01, &dim, 1), c.Sets) << c.What;
        if (c.Sets < 0) {
            EXPECT_EQ(dim, c.Dim) << c.What;
        }
        EXPECT_EQ(sol, nullptr) << c.What;
    }
}

} // namespace
