// Points equidistant from three planar primitives, against closed forms.
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "mvar_skel2d.h"

namespace
{

MvarSkel2DPrimStruct Point(double X, double Y)
{
    MvarSkel2DPrimStruct p = {};
    p.Type = MVAR_SK2D_PRIM_POINT;
    p.Pt[0] = X, p.Pt[1] = Y;
    return p;
}

MvarSkel2DPrimStruct Line(double X, double Y, double Dx, double Dy)
{
    MvarSkel2DPrimStruct p = Point(X, Y);
    p.Type = MVAR_SK2D_PRIM_LINE;
    p.Dir[0] = Dx, p.Dir[1] = Dy;
    return p;
}

struct Junction {
    double X, Y, Dist[3];
};

// The solutions, each with its distances to its three feet.
std::vector<Junction> Solve(const MvarSkel2DPrimStruct &A, const MvarSkel2DPrimStruct &B,
                            const MvarSkel2DPrimStruct &C)
{
    std::vector<Junction> out;
    MvarSkel2DInter3PrimsStruct *list = MvarSkel2DInter3Prims(&A, &B, &C);
    for (const MvarSkel2DInter3PrimsStruct *s = list; s != nullptr; s = s->Pnext) {
        Junction j = {s->PtSkel[0], s->PtSkel[1], {}};
        for (int i = 0; i < 3; i++)
            j.Dist[i] = std::hypot(s->PtPrim[i][0] - j.X, s->PtPrim[i][1] - j.Y);
        out.push_back(j);
    }
    MvarSkel2DInter3PrimsFreeList(list);
    return out;
}

// Each expected point found once (Tol), nothing else, and every solution
// at one distance from its three feet.
void ExpectJunctions(const std::vector<Junction> &Got,
                     const std::vector<std::array<double, 2>> &Want, double Tol)
{
    EXPECT_EQ(Got.size(), Want.size());
    for (const auto &w : Want) {
        int found = 0;
        for (const Junction &j : Got)
            found += std::hypot(j.X - w[0], j.Y - w[1]) < Tol;
        EXPECT_EQ(found, 1) << w[0] << ", " << w[1];
    }
    for (const Junction &j : Got) {
        EXPECT_NEAR(j.Dist[0], j.Dist[1], Tol) << j.X << ", " << j.Y;
        EXPECT_NEAR(j.Dist[0], j.Dist[2], Tol) << j.X << ", " << j.Y;
    }
}

TEST(Skel2DInter3Prims, JunctionsOfPointsLinesCurvesAndArcs)
{
    // The side lines of the 3-4-5 triangle (0, 0), (4, 0), (0, 3): the
    // incircle's centre (1, 1) and the three excircles' centres.
    ExpectJunctions(Solve(Line(0, 0, 1, 0), Line(4, 0, -4, 3), Line(0, 3, 0, -1)),
                    {{1, 1}, {6, 6}, {3, -3}, {-2, 2}}, 1e-6);
    // Three points: the circumcentre.
    ExpectJunctions(Solve(Point(0, 0), Point(2, 0), Point(0, 2)), {{1, 1}}, 1e-6);
    // The point (0, 1) and the line y = -1 are equidistant along y = x^2 / 4;
    // the curve x = 2 (a polynomial segment) meets it where x^2 + 4x - 4 = 0.
    CagdCrvStruct *seg = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    seg->Points[1][0] = seg->Points[1][1] = 2;
    seg->Points[2][0] = -10, seg->Points[2][1] = 10;
    MvarSkel2DPrimStruct crv = {};
    crv.Type = MVAR_SK2D_PRIM_CRV;
    crv.Crv = seg;
    const double x1 = -2 + 2 * std::sqrt(2.0), x2 = -2 - 2 * std::sqrt(2.0);
    ExpectJunctions(Solve(Point(0, 1), Line(0, -1, 1, 0), crv),
                    {{x1, x1 * x1 / 4}, {x2, x2 * x2 / 4}}, 1e-6);
    CagdCrvFree(seg);
    // The upper half of the unit circle between the lines x = -2 and x = 2:
    // on x = 0, two from the lines and from the arc's top (0, 1), the normal
    // there: (0, 3) and (0, -1). The arc's stand-in is a polynomial fit,
    // hence the looser check.
    MvarSkel2DPrimStruct arc = {};
    arc.Type = MVAR_SK2D_PRIM_ARC;
    arc.Radius = 1, arc.StartAngle = 0, arc.EndAngle = 180;
    ExpectJunctions(Solve(Line(-2, 0, 0, 1), arc, Line(2, 0, 0, 1)), {{0, 3}, {0, -1}}, 1e-3);
}

TEST(Skel2DInter3Prims, BadPrimitivesAndSettings)
{
    const MvarSkel2DPrimStruct p = Point(0, 0), q = Point(1, 0), zero = Line(0, 0, 0, 0);
    EXPECT_EQ(MvarSkel2DInter3Prims(&p, &q, nullptr), nullptr);
    EXPECT_EQ(MvarSkel2DInter3Prims(&p, &q, &zero), nullptr);
    MvarSkel2DPrimStruct arc = {};
    arc.Type = MVAR_SK2D_PRIM_ARC; // radius 0
    EXPECT_EQ(MvarSkel2DInter3Prims(&p, &q, &arc), nullptr);
    // Collinear points have no junction.
    const MvarSkel2DPrimStruct r = Point(2, 0);
    EXPECT_EQ(MvarSkel2DInter3Prims(&p, &q, &r), nullptr);

    // Each setter returns what it replaces; a value that is not positive is ignored.
    const double extent = MvarSkel2DSetOuterExtent(5);
    EXPECT_EQ(MvarSkel2DSetOuterExtent(-1), 5);
    EXPECT_EQ(MvarSkel2DSetOuterExtent(extent), 5);
    const double subdiv = MvarSkel2DSetMZeroTols(0.01, 1e-9);
    EXPECT_EQ(MvarSkel2DSetMZeroTols(subdiv, 1e-10), 0.01);
    const double eps = MvarSkel2DSetEpsilon(1e-6);
    EXPECT_EQ(MvarSkel2DSetEpsilon(eps), 1e-6);
    const double fine = MvarSkel2DSetFineNess(200);
    EXPECT_EQ(MvarSkel2DSetFineNess(fine), 200);
    // A smaller extent leaves out the far excentre (6, 6).
    MvarSkel2DSetOuterExtent(5);
    ExpectJunctions(Solve(Line(0, 0, 1, 0), Line(4, 0, -4, 3), Line(0, 3, 0, -1)),
                    {{1, 1}, {3, -3}, {-2, 2}}, 1e-6);
    MvarSkel2DSetOuterExtent(extent);
}

} // namespace
