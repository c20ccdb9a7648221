// Offsets of planar polygons and polylines in their plane.
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "freeform_test_support.h"
#include "geom.h"
#include "prim.h"

using namespace vorn_test;

namespace
{

using Pt = std::array<double, 3>;

VPPolygonStruct *Poly(const std::vector<Pt> &Pts)
{
    VPVertexStruct *head = nullptr;
    for (auto it = Pts.rbegin(); it != Pts.rend(); ++it) {
        head = VPAllocVertex2(head);
        for (int c = 0; c < 3; ++c)
            head->Coord[c] = (*it)[static_cast<size_t>(c)];
    }
    return VPAllocPolygon(0, head, nullptr);
}

std::vector<Pt> PointsOf(const VPPolygonStruct *P)
{
    std::vector<Pt> out;
    for (const VPVertexStruct *v = P->PVertex; v != nullptr; v = v->Pnext == P->PVertex ? nullptr : v->Pnext)
        out.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
    return out;
}

TEST(GMPolyOffset, EdgesMoveByTheDistanceAndCornersMeet)
{
    struct Case {
        const char *Name;
        std::vector<Pt> In;
        VornBType Closed;
        double Ofst;
        std::vector<Pt> Want;
    };
    const std::vector<Case> cases = {
        // A counter-clockwise square grows outward.
        {"square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, TRUE, 0.5,
         {{-0.5, -0.5, 0}, {1.5, -0.5, 0}, {1.5, 1.5, 0}, {-0.5, 1.5, 0}}},
        // ... and shrinks for a negative distance; a closing repeat is dropped.
        {"square in", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}, TRUE, -0.25,
         {{0.25, 0.25, 0}, {0.75, 0.25, 0}, {0.75, 0.75, 0}, {0.25, 0.75, 0}}},
        // An L-shaped polyline at z = 2 moves to its right (seen from +Z);
        // the ends move square to their edges, the collinear middle vertex
        // along.
        {"polyline", {{0, 0, 2}, {1, 0, 2}, {2, 0, 2}, {2, 1, 2}}, FALSE, 0.1,
         {{0, -0.1, 2}, {1, -0.1, 2}, {2.1, -0.1, 2}, {2.1, 1, 2}}},
        // A polygon in the XZ plane, offset in that plane.
        {"vertical", {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, TRUE, 1.0,
         {{-1, 0, -1}, {-1, 0, 2}, {2, 0, 2}, {2, 0, -1}}},
    };
    for (const Case &c : cases) {
        VPPolygonStruct *in = Poly(c.In);
        VPPolygonStruct *out = GMPolyOffset(in, c.Closed, c.Ofst, nullptr);
        ASSERT_NE(out, nullptr) << c.Name;
        const std::vector<Pt> got = PointsOf(out);
        ASSERT_EQ(got.size(), c.Want.size()) << c.Name;
        for (size_t i = 0; i < got.size(); ++i)
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(got[i][static_cast<size_t>(k)], c.Want[i][static_cast<size_t>(k)], 1e-12)
                    << c.Name << " vertex " << i;
        VPFreePolygonList(out);
        VPFreePolygonList(in);
    }
}

TEST(GMPolyOffset, TooFewVerticesAndEmptyMeshesAreReported)
{
    VPPolygonStruct *one = Poly({{0, 0, 0}});
    VPPolygonStruct *two = Poly({{0, 0, 0}, {1, 0, 0}});
    LibErrorRecorder errors;
    EXPECT_EQ(GMPolyOffset(one, FALSE, 1.0, nullptr), nullptr);
    EXPECT_EQ(GMPolyOffset(two, TRUE, 1.0, nullptr), nullptr); // a polygon needs three
    EXPECT_EQ(GMPolyOffset3D(nullptr, 1.0, 0, 0.0, nullptr), nullptr);
    EXPECT_EQ(GMPolyOffset3D(two, 1.0, 0, 0.0, nullptr), nullptr); // no face with an area
    EXPECT_EQ(errors.Errors.size(), 4u);
    VPFreePolygonList(one);
    VPFreePolygonList(two);
}

// Every vertex of a moved cube face, against the plane of the original face
// pushed out by the distance along its outward normal.
double WorstFaceDistanceError(const VPPolygonStruct *In, const VPPolygonStruct *Out, double Ofst)
{
    double worst = 0.0;
    for (; In != nullptr && Out != nullptr; In = In->Pnext, Out = Out->Pnext) {
        const std::vector<Pt> a = PointsOf(In), b = PointsOf(Out);
        // The outward normal of an axis-aligned face of the unit box centred
        // at (0.5, 0.5, 0.5): the axis along which its corners agree.
        for (int k = 0; k < 3; ++k) {
            bool flat = true;
            for (const Pt &p : a)
                flat = flat && std::fabs(p[static_cast<size_t>(k)] - a[0][static_cast<size_t>(k)]) < 1e-12;
            if (!flat)
                continue;
            const double side = a[0][static_cast<size_t>(k)] > 0.5 ? 1.0 : -1.0;
            for (const Pt &q : b)
                worst = std::max(worst, std::fabs((q[static_cast<size_t>(k)] - a[0][static_cast<size_t>(k)]) * side - Ofst));
        }
    }
    return worst;
}

TEST(GMPolyOffset3D, CubeFacesMoveByTheDistanceAndCornersFollowTheMode)
{
    const VornVecType origin = {0, 0, 0};
    VPObjectStruct *box = PrimGenBOXObject(origin, 1, 1, 1);
    ASSERT_NE(box, nullptr);
    struct Case {
        const char *Name;
        double Ofst;
        int Smooth;
        double Miter;
        double CornerMove; // how far the corner at the origin moves
        bool FacesExact;   // every face plane moved by exactly Ofst
    };
    const double root3 = std::sqrt(3.0);
    const std::vector<Case> cases = {
        {"sharp out", 0.25, 0, 0.0, 0.25 * root3, true},
        {"sharp in", -0.2, 0, 0.0, 0.2 * root3, true},
        {"smooth", 0.25, 1, 0.0, 0.25, false},
        {"mitred", 0.25, 0, 1.2, 0.25 * 1.2, false},
    };
    for (const Case &c : cases) {
        VPPolygonStruct *out = GMPolyOffset3D(box->U.Pl, c.Ofst, c.Smooth, c.Miter, nullptr);
        ASSERT_NE(out, nullptr) << c.Name;
        if (c.FacesExact) {
            EXPECT_LT(WorstFaceDistanceError(box->U.Pl, out, c.Ofst), 1e-12) << c.Name;
        }
        // The corner at the origin moves along the diagonal, away from the
        // cube for a positive distance.
        bool found = false;
        const VPPolygonStruct *in = box->U.Pl;
        for (const VPPolygonStruct *o = out; o != nullptr; o = o->Pnext, in = in->Pnext) {
            const std::vector<Pt> a = PointsOf(in), b = PointsOf(o);
            for (size_t i = 0; i < a.size(); ++i) {
                if (a[i] != Pt{0, 0, 0})
                    continue;
                found = true;
                const double want = -std::copysign(c.CornerMove / root3, c.Ofst);
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(b[i][static_cast<size_t>(k)], want, 1e-12) << c.Name;
            }
        }
        EXPECT_TRUE(found) << c.Name;
        VPFreePolygonList(out);
    }
    VPFreeObject(box);
}

} // namespace
