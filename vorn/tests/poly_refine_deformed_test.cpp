// Refinement ahead of a deformation: the displaced triangles come within the
// tolerance of the displaced surface (checked by the closed form of a
// quadratic's midpoint error), and the refinement ends even for a step.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "geom_deform.h"
#include "poly_test_support.h"

namespace refine_test
{

struct Field {
    std::function<void(const double *P, double *D)> Displace;
    double Buffer[3];
};

double NoWeight(VPVertexStruct *, void *) { return 1.0; }

const double *DisplaceBy(VPVertexStruct *V, void *Data)
{
    Field *field = static_cast<Field *>(Data);
    field->Displace(V->Coord, field->Buffer);
    return field->Buffer;
}

VPPolygonStruct *Triangle()
{
    VPVertexStruct *c = VPAllocVertex2(nullptr), *b = VPAllocVertex2(c), *a = VPAllocVertex2(b);
    c->Pnext = a; // a ring
    b->Coord[0] = 1;
    c->Coord[1] = 1;
    return VPAllocPolygon(0, a, nullptr);
}

// Refines every triangle of the list as the mesh editor does; the number of
// calls made, or -1 when Limit calls did not finish.
int RefineAll(VPPolygonStruct *List, Field &F, double Tol, double MaxLen, int Limit = 1000000)
{
    int calls = 0;
    for (VPPolygonStruct *pl = List; pl != nullptr; pl = pl->Pnext)
        while (GMRefineDeformedTriangle(pl, NoWeight, DisplaceBy, &F, Tol, MaxLen))
            if (++calls > Limit)
                return -1;
    return calls;
}

double Length(const VPVertexStruct *P, const VPVertexStruct *Q)
{
    const double d[3] = {P->Coord[0] - Q->Coord[0], P->Coord[1] - Q->Coord[1],
                         P->Coord[2] - Q->Coord[2]};
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

TEST(RefineDeformedTriangle, AQuadraticBumpIsResolvedToTheTolerance)
{
    // z += A (x^2 + y^2): a midpoint strays from its edge's chord by A L^2 / 4.
    const double A = 2.0;
    Field bump{[A](const double *P, double *D) {
                   D[0] = D[1] = 0;
                   D[2] = A * (P[0] * P[0] + P[1] * P[1]);
               },
               {}};
    int previousCount = 0;
    for (double tol : {0.1, 0.01, 0.001}) {
        SCOPED_TRACE(tol);
        VPPolygonStruct *list = Triangle();
        ASSERT_GT(RefineAll(list, bump, tol, 0.0), 0);
        double area = 0.0;
        for (const VPPolygonStruct *pl = list; pl != nullptr; pl = pl->Pnext) {
            const auto v = poly_test::Vertices(pl);
            ASSERT_EQ(v.size(), 3u);
            for (int e = 0; e < 3; e++)
                EXPECT_LE(A * std::pow(Length(v[e], v[(e + 1) % 3]), 2) / 4, tol);
            area += poly_test::Area(pl);
        }
        EXPECT_NEAR(area, 0.5, 1e-12) << "the pieces tile the triangle";
        const int count = VPPolyListLen(list);
        EXPECT_GT(count, previousCount) << "a smaller tolerance gives more triangles";
        previousCount = count;
        VPFreePolygonList(list);
    }
}

TEST(RefineDeformedTriangle, FlatMotionsSplitNothingAndAStepStillEnds)
{
    Field shift{[](const double *, double *D) { D[0] = 0.3, D[1] = -1, D[2] = 2; }, {}};
    VPPolygonStruct *pl = Triangle();
    EXPECT_EQ(GMRefineDeformedTriangle(pl, NoWeight, DisplaceBy, &shift, 1e-5, 0.0), 0);
    EXPECT_EQ(VPPolyListLen(pl), 1);
    // A long edge is still split when it exceeds the bound.
    EXPECT_EQ(GMRefineDeformedTriangle(pl, NoWeight, DisplaceBy, &shift, 1e-5, 1.0), 1);
    VPFreePolygonList(pl);

    // A jump no resolution can follow: the refinement stops at its floor.
    Field step{[](const double *P, double *D) { D[0] = D[1] = 0, D[2] = P[0] > 0.3 ? 1 : 0; }, {}};
    pl = Triangle();
    EXPECT_GE(RefineAll(pl, step, 1e-3, 0.0), 1);
    VPFreePolygonList(pl);

    // Nothing moves: nothing to do, even with edges over the bound.
    Field still{nullptr, {}};
    pl = Triangle();
    EXPECT_EQ(GMRefineDeformedTriangle(
                  pl, NoWeight, [](VPVertexStruct *, void *) -> const double * { return nullptr; },
                  &still, 0.01, 0.1),
              0);
    VPFreePolygonList(pl);
}

} // namespace refine_test
