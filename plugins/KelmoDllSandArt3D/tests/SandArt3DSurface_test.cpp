// The receiving triangles, their box tree and the surface sand model on
// small meshes whose answers follow from their geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "KelmoDllSandArt3D.h"
#include "KelmoDllSandArt3DSurface.h"
#include "SandArt3DTestSupport.h"
#include "SandArtTestSupport.h"
#include "attr.h"
#include "vp.h"

namespace
{

// Deleter that lets unique_ptr hand a mesh to VPFreeObject instead of delete. An ASSERT that
// leaves a test early therefore still releases the object.
struct ObjFree {
    void operator()(VPObjectStruct *O) const { VPFreeObject(O); }
};
using ObjPtr = std::unique_ptr<VPObjectStruct, ObjFree>;

// Passed both as the surface's starting colour and as the colour given to SetObject, so the
// smoothing test can count on 255 in every channel wherever no drop has painted.
const VrnDspRGBColorStruct kWhite(255, 255, 255, 0, 1);

// Highest z over the corners of one triangle. The walk ends either at a null link or back at the
// first vertex, so it takes open and closed vertex lists alike, but it reads the first vertex
// before testing anything and so needs a polygon with at least one.
double MaxZ(const VPPolygonStruct *Pl)
{
    double z = -1e30;
    const VPVertexStruct *v = Pl->PVertex;
    do {
        z = std::max(z, v->Coord[2]);
        v = v->Pnext;
    } while (v != nullptr && v != Pl->PVertex);
    return z;
}

// ---- Receiving triangles.

TEST(SandArt3DTopPolys, TheLowerOfTwoStackedTrianglesIsHiddenWhicheverComesFirst)
{
    // Both triangles share one outline in x and y and differ only in height, 0 against 1, so
    // height alone must decide. The two build orders show that the place in the list has no say.
    const double a0[3] = {0, 0, 0}, b0[3] = {1, 0, 0}, c0[3] = {0, 1, 0};
    const double a1[3] = {0, 0, 1}, b1[3] = {1, 0, 1}, c1[3] = {0, 1, 1};
    for (bool lowerFirst : {true, false}) {
        VPPolygonStruct *list = nullptr;
        // The list built so far is passed as the tail, so the triangle made last comes first. That
        // is why the upper one is made first here.
        if (lowerFirst) {
            list = SandTriangle(a1, b1, c1, true, list);
            list = SandTriangle(a0, b0, c0, true, list);
        } else {
            list = SandTriangle(a0, b0, c0, true, list);
            list = SandTriangle(a1, b1, c1, true, list);
        }
        ObjPtr mesh(VPGenPOLYObject(list));
        std::vector<VPPolygonStruct *> hidden, top;
        SandArt3DSelectTopPolygons(mesh->U.Pl, hidden, top);
        ASSERT_EQ(top.size(), 1u) << lowerFirst;
        ASSERT_EQ(hidden.size(), 1u);
        // The counts alone would also pass with the two swapped. The heights prove that the z 1
        // triangle receives and the z 0 one is hidden.
        EXPECT_EQ(MaxZ(top[0]), 1.0);
        EXPECT_EQ(MaxZ(hidden[0]), 0.0);
    }
}

TEST(SandArt3DTopPolys, OverlapInXYDecidesWhatStays)
{
    // Two halves of a square touch along the diagonal only.
    const double p00[3] = {0, 0, 0}, p10[3] = {1, 0, 0}, p11[3] = {1, 1, 0}, p01[3] = {0, 1, 0};
    // A tilted triangle rising from z 0 to 2 over a flat one at z 1.
    const double t0[3] = {0, 0, 0}, t1[3] = {1, 0, 2}, t2[3] = {0, 1, 2};
    // The tilted plane is z = 2x + 2y. Under (0.1, 0.1) it stands at 0.4, below the flat triangle,
    // and under (0.5, 0.1) at 1.2, above it. Neither covers the other from above, so both must
    // stay although they overlap.
    const double f0[3] = {0.1, 0.1, 1}, f1[3] = {0.5, 0.1, 1}, f2[3] = {0.1, 0.5, 1};
    // Two equilateral triangles of a star: no corner inside the other, six
    // crossing edges.
    const double s = std::sqrt(3.0) / 2;
    // All corners lie at distance 1 from the origin in x and y, and the second triangle is the
    // first turned by half a turn and lifted to z 1. A test of corners inside the other triangle
    // would miss this overlap; only crossing edges reveal it, and then the lower one is hidden.
    const double u0[3] = {0, 1, 0}, u1[3] = {-s, -0.5, 0}, u2[3] = {s, -0.5, 0};
    const double d0[3] = {0, -1, 1}, d1[3] = {s, 0.5, 1}, d2[3] = {-s, 0.5, 1};
    // Overlap is the answer expected from the pair test and Top the number of triangles left
    // receiving. They are separate because an overlapping pair can keep both, as the interleaved
    // case does.
    struct Case {
        const char *Name;
        const double *A[3];
        const double *B[3];
        bool Overlap;
        size_t Top;
    } cases[] = {
        {"touching halves", {p00, p10, p11}, {p00, p11, p01}, false, 2},
        {"interleaved heights", {t0, t1, t2}, {f0, f1, f2}, true, 2},
        {"star", {u0, u1, u2}, {d0, d1, d2}, true, 1},
    };
    for (const Case &c : cases) {
        // B is built first so that A heads the list; the pair test below then gets A as the first
        // polygon and B as its Pnext.
        VPPolygonStruct *list = SandTriangle(c.B[0], c.B[1], c.B[2], true, nullptr);
        list = SandTriangle(c.A[0], c.A[1], c.A[2], true, list);
        ObjPtr mesh(VPGenPOLYObject(list));
        EXPECT_EQ(SandArt3DTrianglesOverlap(mesh->U.Pl, mesh->U.Pl->Pnext), c.Overlap) << c.Name;
        std::vector<VPPolygonStruct *> hidden, top;
        SandArt3DSelectTopPolygons(mesh->U.Pl, hidden, top);
        EXPECT_EQ(top.size(), c.Top) << c.Name;
        // Each triangle must end up in one of the two lists: none may be lost and none put in
        // both.
        EXPECT_EQ(top.size() + hidden.size(), 2u) << c.Name;
    }
}

TEST(SandArt3DTopPolys, TrianglesFacingDownOrSidewaysNeverReceive)
{
    const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0};
    const double w0[3] = {0, 0, 0}, w1[3] = {1, 0, 0}, w2[3] = {0, 0, 1};
    VPPolygonStruct *list = SandTriangle(a, b, c, false, nullptr);
    // A point off the wall's plane y = 0, given to settle which side the normal takes. Either way
    // the normal has no z part, so the wall is the borderline case between facing up and facing
    // down.
    const double in[3] = {0.3, 1, 0.3};
    list = PrimGenPolygon3Vrtx(w0, w1, w2, in, nullptr, list); // a wall: normal along y
    ObjPtr mesh(VPGenPOLYObject(list));
    std::vector<VPPolygonStruct *> hidden, top;
    SandArt3DSelectTopPolygons(mesh->U.Pl, hidden, top);
    EXPECT_TRUE(top.empty());
    // Triangles that cannot receive are still reported, in the hidden list, rather than dropped.
    EXPECT_EQ(hidden.size(), 2u);
}

// Whole meshes: a convex one keeps every triangle facing up; of two
// stacked grids only the upper one receives.
TEST(SandArt3DTopPolys, ConvexMeshesKeepTheirUpperSideAndStackedGridsTheTop)
{
    const double centre[3] = {0, 0, 0};
    ObjPtr sphere(PrimGenSPHEREObject(centre, 1));
    ASSERT_NE(sphere, nullptr);
    // Remeshing comes before the count below, since the expected numbers are those of the
    // triangles the selection will see.
    SandArt3DRemesh(sphere.get(), 0.2);
    // On a convex body no triangle facing up lies above another, so the expected result is simply
    // the number with a positive z in the plane normal.
    size_t facingUp = 0, all = 0;
    for (const VPPolygonStruct *pl = sphere->U.Pl; pl != nullptr; pl = pl->Pnext, all++)
        facingUp += pl->Plane[2] > 0 ? 1 : 0;
    // Guards the comparison itself: with a coarse or empty mesh the counts could agree without
    // showing much.
    ASSERT_GT(facingUp, 100u);
    // Each grid has 8 x 8 cells of two triangles, 128 in all, so the pair has 256 and half of them
    // must receive. The grid at z 0 is linked in front of the one at z 1.
    ObjPtr stacked(VPGenPOLYObject(SandFlatGrid(0, 1, 8, 0, 1, 8, 0, SandFlatGrid(0, 1, 8, 0, 1, 8, 1))));
    struct Case {
        const char *Name;
        VPObjectStruct *Mesh;
        size_t Top, All;
    } cases[] = {{"sphere", sphere.get(), facingUp, all}, {"stacked", stacked.get(), 128, 256}};
    for (const Case &c : cases) {
        std::vector<VPPolygonStruct *> hidden, top;
        SandArt3DSelectTopPolygons(c.Mesh->U.Pl, hidden, top);
        EXPECT_EQ(top.size(), c.Top) << c.Name;
        EXPECT_EQ(top.size() + hidden.size(), c.All) << c.Name;
        for (const VPPolygonStruct *pl : top)
            EXPECT_GT(pl->Plane[2], 0) << c.Name;
    }
    // The count of 128 could also come from a mixture of both grids, so the stacked mesh is
    // selected once more and each receiver checked to be at z 1.
    std::vector<VPPolygonStruct *> hidden, top;
    SandArt3DSelectTopPolygons(stacked->U.Pl, hidden, top);
    for (const VPPolygonStruct *pl : top)
        EXPECT_EQ(MaxZ(pl), 1.0);
}

// ---- The box tree.

SandArt3DPoly InfoOf(VPPolygonStruct *Pl)
{
    SandArt3DPoly p;
    p.Pl = Pl;
    // The box starts inside out, so the first corner sets both ends. Only x and y are kept,
    // because the tree is queried with flat rectangles.
    p.Min[0] = p.Min[1] = 1e30;
    p.Max[0] = p.Max[1] = -1e30;
    const VPVertexStruct *v = Pl->PVertex;
    do {
        for (int k = 0; k < 2; k++) {
            p.Min[k] = std::min(p.Min[k], v->Coord[k]);
            p.Max[k] = std::max(p.Max[k], v->Coord[k]);
        }
        v = v->Pnext;
    } while (v != nullptr && v != Pl->PVertex);
    return p;
}

// Collects the triangles the query reports for a rectangle given as least x, least y, greatest x,
// greatest y. A set makes the result independent of the order in which the tree is walked, so it
// can be compared directly with an expected set.
std::set<VPPolygonStruct *> Visited(const VrnMdlrSandArtBBoxNodeStruct *Root, const double Rect[4])
{
    std::set<VPPolygonStruct *> out;
    SandArt3DQueryBBoxTree(Root, Rect, [&](const SandArt3DPoly &P) { out.insert(P.Pl); });
    return out;
}

TEST(SandArt3DBoxTree, OneTriangleIsOneLeafAndNoneMarksNothing)
{
    const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0};
    ObjPtr mesh(VPGenPOLYObject(SandTriangle(a, b, c, true, nullptr)));
    const std::vector<SandArt3DPoly> one{InfoOf(mesh->U.Pl)};
    auto root = SandArt3DBuildBBoxTree(one);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->FirstChild, nullptr);
    EXPECT_EQ(root->Polys.size(), 1u);
    // A rectangle meeting the box only at its edge x = 1: the corner (1, 0)
    // lies on it, not strictly inside.
    const double touching[4] = {1, -1, 2, 2};
    EXPECT_TRUE(Visited(root.get(), touching).empty());
    // Moving the left side from 1 to 0.5 puts the corner (1, 0) strictly inside, while (0, 0) and
    // (0, 1) stay outside. One corner is enough for the triangle to be reported.
    const double overCorner[4] = {0.5, -1, 2, 2};
    EXPECT_EQ(Visited(root.get(), overCorner).size(), 1u);

    // No triangles still give a root node, with neither child nor polygon, so a query over
    // everything runs and reports nothing.
    const std::vector<SandArt3DPoly> none;
    auto empty = SandArt3DBuildBBoxTree(none);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->FirstChild, nullptr);
    EXPECT_TRUE(empty->Polys.empty());
    const double all[4] = {-1e9, -1e9, 1e9, 1e9};
    EXPECT_TRUE(Visited(empty.get(), all).empty());
}

// On a mesh of 800 triangles the tree finds exactly the triangles with a
// corner strictly inside a rectangle, as a search of all of them does.
TEST(SandArt3DBoxTree, QueriesFindWhatASearchOfAllTrianglesFinds)
{
    ObjPtr mesh(VPGenPOLYObject(SandFlatGrid(-1, 3, 20, -2, 2, 20, 0)));
    std::vector<SandArt3DPoly> infos;
    for (VPPolygonStruct *pl = mesh->U.Pl; pl != nullptr; pl = pl->Pnext)
        infos.push_back(InfoOf(pl));
    auto root = SandArt3DBuildBBoxTree(infos);
    // A tree left as one big leaf could pass the comparisons below too, so the test first insists
    // that it was split.
    ASSERT_NE(root->FirstChild, nullptr);
    // A fixed seed keeps the rectangles the same from run to run, so the index printed on a
    // failure leads back to the same one.
    std::mt19937 random(7);
    // The mesh covers x from -1 to 3 and y from -2 to 2 with corners 0.2 apart. Rectangles may
    // begin up to 0.5 outside it, and the smallest can fall between corners, so partial and empty
    // answers are tried as well.
    std::uniform_real_distribution<double> x(-1.5, 3.5), y(-2.5, 2.5), size(0.01, 1.0);
    for (int k = 0; k < 200; k++) {
        const double x0 = x(random), y0 = y(random);
        const double rect[4] = {x0, y0, x0 + size(random), y0 + size(random)};
        std::set<VPPolygonStruct *> expected;
        for (const SandArt3DPoly &p : infos) {
            const VPVertexStruct *v = p.Pl->PVertex;
            do {
                // The comparisons are strict on all four sides, the same rule as in the
                // one-triangle test: a corner lying on the rectangle's edge does not count.
                if (v->Coord[0] > rect[0] && v->Coord[0] < rect[2] && v->Coord[1] > rect[1] && v->Coord[1] < rect[3])
                    expected.insert(p.Pl);
                v = v->Pnext;
            } while (v != nullptr && v != p.Pl->PVertex);
        }
        EXPECT_EQ(Visited(root.get(), rect), expected) << k;
    }
}

// ---- The surface model.

class SandArt3DSurface : public ::testing::Test
{
  protected:
    // Corners every 0.2 over x in [-1, 1], y in [-0.5, 0.5]: each lands on a
    // grid vertex (5 cells apart), so a drop's centre moves one corner only.
    void SetUp() override
    {
        // 10 x 5 cells of two triangles, 100 in all, flat at z 0, so any height read later comes
        // from a drop.
        Mesh.reset(VPGenPOLYObject(SandFlatGrid(-1, 1, 10, -0.5, 0.5, 5, 0)));
        // The 50 x 50 cells given here last only until SetObject fits the grid to the mesh;
        // afterwards the tests read 50 x 25.
        Surface = std::make_unique<VrnMdlrSandArt3DSurfaceClass>(2, 50, 50, kWhite);
        std::string why;
        ASSERT_TRUE(Surface->SetObject(Mesh.get(), kWhite, true, &why)) << why;
        // 5 x 5 pixels; the middle one (255, 0, 0) or green, the rest green 128.
        Green.reset(Mask("green.ppm", {0, 255}));
        Red.reset(Mask("red.ppm", {255, 0}));
    }
    VrnMdlrSandArt3DMaskClass *Mask(const std::string &Name, SandRG Middle)
    {
        // The mask reaches two cells either side of its centre and mesh corners are five cells
        // apart, so when it is centred on a corner only the middle pixel meets one. The caller
        // takes ownership of the returned mask.
        const std::string path = SandWriteColourPpm(Dir.Path(Name), 5, 5, [&](int c, int r) {
            return c == 2 && r == 2 ? Middle : SandRG{0, 128};
        });
        return new VrnMdlrSandArt3DMaskClass(path.c_str());
    }
    // Every corner's z by its (x, y), rounded to the 0.2 lattice.
    double Z(double X, double Y) const
    {
        // Triangles hold their own copies of a shared corner, and this returns the first copy met.
        // CopiesAgree tells whether the others match it.
        for (const VPPolygonStruct *pl = Mesh->U.Pl; pl != nullptr; pl = pl->Pnext) {
            const VPVertexStruct *v = pl->PVertex;
            do {
                // Callers compute positions such as -1 + 0.2 * i, which rounding can move off the
                // stored coordinate, so an exact comparison could miss a corner.
                if (std::fabs(v->Coord[0] - X) < 1e-9 && std::fabs(v->Coord[1] - Y) < 1e-9)
                    return v->Coord[2];
                v = v->Pnext;
            } while (v != nullptr && v != pl->PVertex);
        }
        // ASSERT macros need a function returning void, so a missing corner is recorded as a
        // failure and 0 returned to let the test go on.
        ADD_FAILURE() << "no corner at " << X << ", " << Y;
        return 0;
    }
    // One whole drop in the order the model needs: find the grid vertex nearest the point, write
    // the mask into the grid around it, then carry the grid's change to the mesh. Mirror -1 means
    // no mirror image; Op 0 adds the mask's weights and 1 takes them off.
    void Drop(VrnMdlrSandArt3DMaskClass &M, double X, double Y, int Mirror = -1, int Op = 0)
    {
        int col = 0, row = 0;
        Surface->PointToVertex(X, Y, &col, &row);
        Surface->DropMask(M, col, row, Op, 1.0f, VrnDspRGBColorStruct(10, 20, 30, 0, 1), nullptr, nullptr);
        Surface->ApplyDrop(nullptr, Mesh.get(), M, col, row, Mirror);
    }
    // Whether every copy of the corner at (X, Y) agrees in z and colour.
    bool CopiesAgree(double X, double Y) const
    {
        // Each copy becomes a string of its z and colour, with "-" for no colour, so agreement
        // means exactly one distinct string. A position without any corner gives an empty set and
        // hence false. Heights are compared to the six decimals that to_string prints.
        std::set<std::string> seen;
        for (const VPPolygonStruct *pl = Mesh->U.Pl; pl != nullptr; pl = pl->Pnext) {
            const VPVertexStruct *v = pl->PVertex;
            do {
                if (std::fabs(v->Coord[0] - X) < 1e-9 && std::fabs(v->Coord[1] - Y) < 1e-9) {
                    const char *colour = AttrIDGetStrAttrib(v->Attr, kSandAttrColour);
                    seen.insert(std::to_string(v->Coord[2]) + (colour != nullptr ? colour : "-"));
                }
                v = v->Pnext;
            } while (v != nullptr && v != pl->PVertex);
        }
        return seen.size() == 1;
    }

    // Members are destroyed in reverse order, so the surface, which was set up over the mesh's
    // triangles, goes before the mesh.
    SandScratch Dir;
    ObjPtr Mesh;
    std::unique_ptr<VrnMdlrSandArt3DSurfaceClass> Surface;
    std::unique_ptr<VrnMdlrSandArt3DMaskClass> Green, Red;
};

TEST_F(SandArt3DSurface, TheGridSpansTheReceivingTrianglesAt25CellsAUnit)
{
    EXPECT_EQ(Surface->GetXRes(), 50);
    EXPECT_EQ(Surface->GetYRes(), 25);
    EXPECT_FLOAT_EQ(Surface->GetXSize(), 2.0f);
    EXPECT_FLOAT_EQ(Surface->GetYSize(), 1.0f);
    EXPECT_EQ(Surface->GetTopPolys().size(), 100u);
    EXPECT_TRUE(Surface->GetHiddenPolys().empty());
    // Grid vertex (0, 0) is the corner of least x and largest y.
    double x = 0, y = 0;
    // Rows count downwards from the largest y, opposite to the y axis, which matters whenever a
    // row is turned into a position.
    Surface->VertexToPoint(0, 0, &x, &y);
    EXPECT_DOUBLE_EQ(x, -1);
    EXPECT_DOUBLE_EQ(y, 0.5);
    int col = 0, row = 0;
    // At 25 cells a unit the column is (0.4 + 1) * 25 = 35 and the row (0.5 + 0.1) * 25 = 15.
    Surface->PointToVertex(0.4, -0.1, &col, &row);
    EXPECT_EQ(col, 35);
    EXPECT_EQ(row, 15);
}

TEST_F(SandArt3DSurface, TwoDropsRaiseTheCornerTwiceAndNothingElse)
{
    // The green middle of 255 weighs about 0.01. The division is done in float, as the expected
    // height must carry float rounding; 0.01 written as a double would differ in the last digits
    // that EXPECT_DOUBLE_EQ compares.
    const double w = 255 / 25500.0f;
    Drop(*Green, 0, 0.1);
    EXPECT_DOUBLE_EQ(Z(0, 0.1), static_cast<double>(static_cast<float>(w)));
    Drop(*Green, 0, 0.1);
    EXPECT_DOUBLE_EQ(Z(0, 0.1), 2 * static_cast<double>(static_cast<float>(w)));
    // Walks all 11 x 6 corners and leaves out only the raised one; the rest must be exactly 0, not
    // merely close.
    for (int i = 0; i <= 10; i++)
        for (int j = 0; j <= 5; j++) {
            const double x = -1 + 0.2 * i, y = -0.5 + 0.2 * j;
            if (std::fabs(x) > 1e-9 || std::fabs(y - 0.1) > 1e-9) {
                EXPECT_EQ(Z(x, y), 0.0) << x << "," << y;
            }
        }
    EXPECT_TRUE(CopiesAgree(0, 0.1));
    // The raised corner's normal: the mean of its six triangles' unit
    // normals, taken here from their corners; each plane passes its corners.
    double mean[3] = {0, 0, 0};
    int around = 0;
    for (const VPPolygonStruct *pl = Mesh->U.Pl; pl != nullptr; pl = pl->Pnext) {
        const VPVertexStruct *a = pl->PVertex, *b = a->Pnext, *c = b->Pnext;
        // Moving a corner tilts the triangles around it, so their stored planes must have been
        // recomputed: putting each corner into its plane equation has to give 0.
        for (const VPVertexStruct *v : {a, b, c})
            EXPECT_NEAR(pl->Plane[0] * v->Coord[0] + pl->Plane[1] * v->Coord[1] + pl->Plane[2] * v->Coord[2] +
                            pl->Plane[3],
                        0, 1e-12);
        bool has = false;
        for (const VPVertexStruct *v : {a, b, c})
            has = has || (std::fabs(v->Coord[0]) < 1e-9 && std::fabs(v->Coord[1] - 0.1) < 1e-9);
        if (!has)
            continue;
        // Two edges from the first corner; their cross product is the triangle's normal, worked
        // out from the coordinates alone so that it does not lean on the stored planes under test.
        const double u[3] = {b->Coord[0] - a->Coord[0], b->Coord[1] - a->Coord[1], b->Coord[2] - a->Coord[2]};
        const double w2[3] = {c->Coord[0] - a->Coord[0], c->Coord[1] - a->Coord[1], c->Coord[2] - a->Coord[2]};
        double n[3] = {u[1] * w2[2] - u[2] * w2[1], u[2] * w2[0] - u[0] * w2[2], u[0] * w2[1] - u[1] * w2[0]};
        // Each normal is brought to length 1 before it is added, so large and small triangles
        // weigh the same in the mean.
        const double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (int k = 0; k < 3; k++)
            mean[k] += n[k] / l;
        around++;
    }
    // Every cell is cut by one diagonal, so an inner corner touches six triangles. Another count
    // would mean that the search missed some and the mean is not the one wanted.
    ASSERT_EQ(around, 6);
    // The sum is never divided by six: scaling it to length 1 gives the same direction as the
    // mean.
    const double ml = std::sqrt(mean[0] * mean[0] + mean[1] * mean[1] + mean[2] * mean[2]);
    // The step turns a return to the first vertex into null, so the loop ends on closed and open
    // vertex lists alike.
    for (const VPPolygonStruct *pl = Mesh->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext == pl->PVertex ? nullptr : v->Pnext)
            if (std::fabs(v->Coord[0]) < 1e-9 && std::fabs(v->Coord[1] - 0.1) < 1e-9) {
                for (int k = 0; k < 3; k++) {
                    EXPECT_NEAR(v->Normal[k], mean[k] / ml, 1e-12);
                }
            }
    // A remove drop of the red middle (weight -0.01) takes sand off: -(-w) up.
    Drop(*Red, 0.4, 0.1, -1, 1);
    EXPECT_DOUBLE_EQ(Z(0.4, 0.1), static_cast<double>(static_cast<float>(w)));
}

TEST_F(SandArt3DSurface, AMirroredDropRaisesTheImageByTheSameHeights)
{
    // The coefficients describe the plane x = 0, so the drop at (0.4, 0.1) has its image at (-0.4,
    // 0.1).
    Surface->SetMirrorPlane(1, 0, 0, 0);
    Drop(*Green, 0.4, 0.1, 0);
    // A mesh left flat would also be symmetric, so the drop's own side must first be seen to rise,
    // by just under the 0.01 of one drop.
    EXPECT_GT(Z(0.4, 0.1), 0.009);
    for (int i = 0; i <= 10; i++)
        for (int j = 0; j <= 5; j++) {
            const double x = -1 + 0.2 * i, y = -0.5 + 0.2 * j;
            EXPECT_NEAR(Z(x, y), Z(-x, y), 1e-12) << x << "," << y;
        }
    EXPECT_TRUE(CopiesAgree(-0.4, 0.1));
    // Without the mirror flag only the drop's side moves.
    Drop(*Green, -0.8, -0.3);
    EXPECT_GT(Z(-0.8, -0.3), 0.009);
    EXPECT_EQ(Z(0.8, -0.3), 0.0);
}

TEST_F(SandArt3DSurface, DropColoursComeFromTheMaskOrTheDropAndAreSmoothed)
{
    struct Case {
        bool UseDropColor;
        VrnDspRGBColorStruct Middle;
    } cases[] = {{false, VrnDspRGBColorStruct(255, 0, 0, 0, 1)}, {true, VrnDspRGBColorStruct(10, 20, 30, 0, 1)}};
    for (const Case &c : cases) {
        // Builds a fresh mesh and surface for each case, as height and colour left by the first
        // would otherwise enter the second.
        SetUp();
        // Has to precede DropMask, which already writes the chosen colour into the grid cell, as
        // the check before ApplyDrop shows.
        Surface->SetUseDropColor(c.UseDropColor);
        int col = 0, row = 0;
        Surface->PointToVertex(0, 0.1, &col, &row);
        Surface->DropMask(*Red, col, row, 0, 1.0f, VrnDspRGBColorStruct(10, 20, 30, 0, 1), nullptr, nullptr);
        EXPECT_TRUE(Surface->Cell(col, row).Color.SameRGB(c.Middle)) << c.UseDropColor;
        EXPECT_EQ(Surface->Cell(col, row).Color.IsSet, 1);
        Surface->ApplyDrop(nullptr, Mesh.get(), *Red, col, row, -1);
        // The corner's six triangles each give its own colour once and two
        // neighbours' colour: the grid's default white where they lie.
        const int r = (6 * c.Middle.Red + 12 * 255) / 18, g = (6 * c.Middle.Green + 12 * 255) / 18,
                  b = (6 * c.Middle.Blue + 12 * 255) / 18;
        // Integer division cuts off the fraction. The mask's red gives 255 and 12 * 255 / 18 = 170
        // twice, so "255,170,170"; the drop's 10, 20, 30 gives 3120, 3180 and 3240 over 18, so
        // "173,176,180".
        const std::string expected = std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
        int found = 0;
        for (const VPPolygonStruct *pl = Mesh->U.Pl; pl != nullptr; pl = pl->Pnext) {
            const VPVertexStruct *v = pl->PVertex;
            do {
                if (std::fabs(v->Coord[0]) < 1e-9 && std::fabs(v->Coord[1] - 0.1) < 1e-9) {
                    const char *colour = AttrIDGetStrAttrib(v->Attr, kSandAttrColour);
                    ASSERT_NE(colour, nullptr);
                    EXPECT_EQ(std::string(colour), expected) << c.UseDropColor;
                    found++;
                }
                v = v->Pnext;
            } while (v != nullptr && v != pl->PVertex);
        }
        // Without this count the loop would pass even if it met no copy of the corner.
        EXPECT_EQ(found, 6);
        // The red middle has a negative weight, so adding it with Op 0 digs the corner down by
        // about 0.01.
        EXPECT_DOUBLE_EQ(Z(0, 0.1), -static_cast<double>(255 / 25500.0f));
        // Its neighbour (0.2, 0.1): of the 18 corners of its six triangles
        // six belong to corners the drop did not reach, which have no colour
        // and are left out; the middle corner is two of the other twelve.
        std::set<std::string> neighbour;
        for (const VPPolygonStruct *pl = Mesh->U.Pl; pl != nullptr; pl = pl->Pnext) {
            const VPVertexStruct *v = pl->PVertex;
            do {
                if (std::fabs(v->Coord[0] - 0.2) < 1e-9 && std::fabs(v->Coord[1] - 0.1) < 1e-9)
                    if (const char *colour = AttrIDGetStrAttrib(v->Attr, kSandAttrColour))
                        neighbour.insert(colour);
                v = v->Pnext;
            } while (v != nullptr && v != pl->PVertex);
        }
        // Twelve coloured corners remain, ten white and two of the middle colour. For the mask's
        // red that is 255, then 2550 / 12 = 212 twice; for the drop's colour 2570, 2590 and 2610
        // over 12 give 214, 215 and 217.
        const int nr = (10 * 255 + 2 * c.Middle.Red) / 12, ng = (10 * 255 + 2 * c.Middle.Green) / 12,
                  nb = (10 * 255 + 2 * c.Middle.Blue) / 12;
        // Comparing with a set of one string also demands that all coloured copies of this corner
        // agree.
        EXPECT_EQ(neighbour, std::set<std::string>{std::to_string(nr) + "," + std::to_string(ng) + "," +
                                                    std::to_string(nb)})
            << c.UseDropColor;
    }
}

TEST_F(SandArt3DSurface, ATriangleFacingDownUnderTheDropNeverMoves)
{
    // Below the grid's middle corner, apart from the mesh.
    const double a[3] = {-0.05, 0.05, -1}, b[3] = {0.05, 0.05, -1}, c[3] = {0, 0.15, -1};
    VPPolygonStruct *down = SandTriangle(a, b, c, false, nullptr);
    // The new triangle goes at the end of the list, which leaves the existing order alone. From
    // then on it belongs to the mesh and is released with it.
    VPPolygonStruct *last = Mesh->U.Pl;
    while (last->Pnext != nullptr)
        last = last->Pnext;
    last->Pnext = down;
    std::string why;
    // The surface sorted the triangles during SetUp, before this one was linked in, so it must be
    // given the mesh again to learn of it.
    ASSERT_TRUE(Surface->SetObject(Mesh.get(), kWhite, false, &why)) << why;
    EXPECT_EQ(Surface->GetHiddenPolys().size(), 1u);
    Drop(*Green, 0, 0.1);
    EXPECT_GT(Z(0, 0.1), 0.009);
    for (const VPVertexStruct *v = down->PVertex; v != nullptr; v = v->Pnext == down->PVertex ? nullptr : v->Pnext)
        EXPECT_EQ(v->Coord[2], -1.0);
    // The stored plane must still face down, so the drop has neither moved the triangle nor turned
    // it over.
    EXPECT_LT(down->Plane[2], 0);
}

TEST_F(SandArt3DSurface, MeshesWithoutReceivingTrianglesOrTooWideAreRefused)
{
    const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0};
    ObjPtr down(VPGenPOLYObject(SandTriangle(a, b, c, false, nullptr)));
    std::string why;
    EXPECT_FALSE(Surface->SetObject(down.get(), kWhite, false, &why));
    EXPECT_NE(why.find("no polygon facing up"), std::string::npos) << why;
    // SetUp had given this surface a working grid. A refused object takes that away, so later
    // drops cannot act through a grid that belongs to another mesh.
    EXPECT_FALSE(Surface->HasGrid());
    // A drop then leaves the mesh alone.
    Surface->ApplyDrop(nullptr, down.get(), *Green, 1, 1, -1);
    EXPECT_EQ(MaxZ(down->U.Pl), 0.0);

    // 200 units wide: 5000 cells, above the 4000 allowed.
    const double w0[3] = {0, 0, 0}, w1[3] = {200, 0, 0}, w2[3] = {0, 1, 0};
    ObjPtr wide(VPGenPOLYObject(SandTriangle(w0, w1, w2, true, nullptr)));
    EXPECT_FALSE(Surface->SetObject(wide.get(), kWhite, false, &why));
    // At 25 cells a unit the box of 200 by 1 needs 200 * 25 = 5000 columns and 25 rows, and the
    // message must state that size.
    EXPECT_NE(why.find("5000 x 25 cells"), std::string::npos) << why;
    EXPECT_FALSE(Surface->HasGrid());
}

} // namespace
