// Polygon Booleans: volumes against inclusion-exclusion and closed forms,
// closed results (every edge paired once each way), sheets, failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "bool.h"
#include "geom.h"
#include "poly_test_support.h"
#include "prim.h"

namespace {

using poly_test::CountEdges;
using poly_test::EnclosedVolume;

// Lets a unique_ptr own a library object. A unique_ptr does not call its deleter on null, so an
// operation that returns null can be wrapped directly.
struct ObjDeleter {
    void operator()(VPObjectStruct *Obj) const { VPFreeObject(Obj); }
};
using ObjPtr = std::unique_ptr<VPObjectStruct, ObjDeleter>;

// Holds the last code reported by the library. A successful call does not clear it, so a test that
// checks several failures resets it in between.
int LastBoolError = 0;
void RecordBoolError(int Code) { LastBoolError = Code; }

// Fixture that swaps the library's fatal error handler for one that only records the code, so
// failing operations return to the test and can be examined.
class PolyBoolean : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Previous = BoolSetFatalErrorFunc(RecordBoolError);
        LastBoolError = 0;
    }
    // The handler is a setting of the whole library, so the earlier one is put back for whatever
    // test runs next.
    void TearDown() override { BoolSetFatalErrorFunc(Previous); }

    static ObjPtr Box(double X, double Y, double Z, double W = 1, double H = 1, double D = 1)
    {
        const double corner[3] = {X, Y, Z};
        return ObjPtr(PrimGenBOXObject(corner, W, H, D));
    }

    // Checks that the edges pair up and that the library can link every face to its neighbours. A
    // null object ends only this helper, not the calling test, because ASSERT macros return from
    // the function they stand in.
    static void ExpectClosed(const VPObjectStruct *Obj)
    {
        ASSERT_NE(Obj, nullptr);
        const poly_test::EdgeCount edges = CountEdges(Obj);
        EXPECT_EQ(edges.Unpaired, 0);
        EXPECT_EQ(edges.Repeated, 0);
        EXPECT_GT(edges.Edges, 0);
        // The cast is needed because building adjacencies writes the neighbour pointers into the
        // object's own vertices.
        EXPECT_TRUE(BoolGenAdjacencies(const_cast<VPObjectStruct *>(Obj)));
    }

    BoolFatalErrorFuncType Previous = nullptr;
};

TEST_F(PolyBoolean, BoxAndItsHalfShiftedCopy)
{
    // The unit boxes overlap for x from 0.5 to 1, a volume of 0.5. The union is therefore 1 + 1 -
    // 0.5 = 1.5 and the difference 1 - 0.5 = 0.5.
    ObjPtr a = Box(0, 0, 0), b = Box(0.5, 0, 0);
    const struct {
        const char *Name;
        VPObjectStruct *(*Op)(const VPObjectStruct *, const VPObjectStruct *);
        double Volume;
    } cases[] = {{"union", BooleanOR, 1.5}, {"intersection", BooleanAND, 0.5},
                 {"difference", BooleanSUB, 0.5}};
    for (const auto &c : cases) {
        ObjPtr r(c.Op(a.get(), b.get()));
        ASSERT_NE(r, nullptr) << c.Name;
        EXPECT_NEAR(EnclosedVolume(r.get()), c.Volume, 1e-9) << c.Name;
        ExpectClosed(r.get());
    }
    // The difference taken the other way leaves x from 1 to 1.5, again 0.5.
    ObjPtr other(BooleanSUB(b.get(), a.get()));
    EXPECT_NEAR(EnclosedVolume(other.get()), 0.5, 1e-9);
    EXPECT_EQ(LastBoolError, 0);
}

TEST_F(PolyBoolean, InclusionExclusionHoldsForTurnedBoxes)
{
    // The fixed seed repeats the same trials on a given platform. The standard leaves the
    // distribution's algorithm open, so other standard libraries may draw other positions, and the
    // checks must hold for any of them.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> angle(-3.0, 3.0), shift(-0.6, 0.6);
    for (int trial = 0; trial < 6; ++trial) {
        ObjPtr a = Box(0, 0, 0, 1, 1.5, 0.8);
        VornHmgnMatType rx, ry, t, m;
        MatGenMatRotX1(angle(random), rx);
        MatGenMatRotY1(angle(random), ry);
        MatGenMatTrans(shift(random) + 0.3, shift(random) + 0.4, shift(random) + 0.2, t);
        MatMultTwo4by4(m, rx, ry);
        // Here m is both an operand and the destination of the product.
        MatMultTwo4by4(m, m, t);
        ObjPtr b(GMTransformObject(Box(0, 0, 0, 0.9, 0.7, 1.1).get(), m));
        ObjPtr u(BooleanOR(a.get(), b.get())), i(BooleanAND(a.get(), b.get())),
            d(BooleanSUB(a.get(), b.get()));
        ASSERT_TRUE(u && i && d) << "trial " << trial;
        const double va = EnclosedVolume(a.get()), vb = EnclosedVolume(b.get());
        // The overlap has no simple formula for turned boxes, so the results are checked against
        // each other. Rotation and shift keep volumes, so the right side is 1.2 + 0.693 = 1.893 in
        // every trial.
        EXPECT_NEAR(EnclosedVolume(u.get()) + EnclosedVolume(i.get()), va + vb, 1e-9);
        EXPECT_NEAR(EnclosedVolume(d.get()), va - EnclosedVolume(i.get()), 1e-9);
        ExpectClosed(u.get());
        ExpectClosed(i.get());
        ExpectClosed(d.get());
    }
}

TEST_F(PolyBoolean, SphereLessBoxIsClosedAndNearTheBallPart)
{
    // The resolution is a global setting read by the primitive constructors. It is raised for the
    // sphere and set to 20 straight after, so the finer value does not carry over into later
    // objects.
    PrimSetResolution(32);
    const double centre[3] = {0, 0, 0};
    ObjPtr s(PrimGenSPHEREObject(centre, 1.0));
    PrimSetResolution(20);
    // The box spans x from 0.2 to 4.2 and reaches 2 in y and z, beyond the unit sphere. Only its
    // face at x = 0.2 cuts, so it acts as a half-space.
    ObjPtr b = Box(0.2, -2, -2, 4, 4, 4);
    ObjPtr r(BooleanSUB(s.get(), b.get()));
    ExpectClosed(r.get());
    // The ball cut by the plane x = 0.2 keeps pi (2 + 3 h - h^3) / 3 with h = 0.2.
    const double h = 0.2, exact = M_PI * (2 + 3 * h - h * h * h) / 3;
    EXPECT_NEAR(EnclosedVolume(r.get()) / exact, 1.0, 0.02);
    EXPECT_LT(EnclosedVolume(r.get()), exact); // inscribed faces
}

TEST_F(PolyBoolean, FaceToFaceBoxesJoinAndDisjointOnesIntersectToNothing)
{
    // The first two boxes share the whole face x = 1 and overlap nowhere, which makes their faces
    // coplanar. The third is clear of both.
    ObjPtr a = Box(0, 0, 0), b = Box(1, 0, 0), far = Box(5, 5, 5);
    ObjPtr u(BooleanOR(a.get(), b.get()));
    EXPECT_NEAR(EnclosedVolume(u.get()), 2.0, 1e-12);
    ExpectClosed(u.get());
    ObjPtr none(BooleanAND(a.get(), far.get()));
    // An empty result is a real object with no polygons. Null is kept for failures, so the two
    // must be told apart.
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->U.Pl, nullptr);
    ObjPtr same(BooleanSUB(a.get(), far.get()));
    EXPECT_NEAR(EnclosedVolume(same.get()), 1.0, 1e-12);
}

TEST_F(PolyBoolean, AnOpenSheetKeepsTheSideItsNormalsPointTo)
{
    ObjPtr a = Box(0, 0, 0);
    // A square at z = 0.4, counter-clockwise seen from +z, larger than the box.
    const double c[4][3] = {{-1, -1, 0.4}, {2, -1, 0.4}, {2, 2, 0.4}, {-1, 2, 0.4}};
    // The square reaches 1 past the box on every side, so its open rim stays outside and the box
    // is cut right through.
    ObjPtr sheet(VPGenPOLYObject(PrimGenPolygon4Vrtx(c[0], c[1], c[2], c[3], nullptr, nullptr,
                                                     nullptr)));
    ObjPtr top(BooleanAND(a.get(), sheet.get()));
    // The sheet's normals point up, so the part above z = 0.4 remains, with volume 0.6.
    EXPECT_NEAR(EnclosedVolume(top.get()), 0.6, 1e-12);
    ExpectClosed(top.get());
    ObjPtr flipped(VPReverseObject(sheet.get()));
    // A difference with a sheet also keeps the side its normals point to. The reversed square
    // points down, which leaves the lower 0.4.
    ObjPtr bottom(BooleanSUB(a.get(), flipped.get()));
    EXPECT_NEAR(EnclosedVolume(bottom.get()), 0.4, 1e-12);
    ExpectClosed(bottom.get());
    ObjPtr cut(BooleanCUT(a.get(), sheet.get()));
    EXPECT_GT(CountEdges(cut.get()).Unpaired, 0) << "a cut adds no cap";
}

TEST_F(PolyBoolean, FailuresAreReportedAndGiveNothing)
{
    ObjPtr a = Box(0, 0, 0);
    // Merging only puts the polygons of both boxes into one object without intersecting them, so
    // the operand passes through itself.
    ObjPtr twice(BooleanMERGE(a.get(), Box(0.5, 0.5, 0.5).get()));
    EXPECT_EQ(BooleanOR(twice.get(), a.get()), nullptr);
    EXPECT_EQ(LastBoolError, BOOL_ERR_SELF_INTERSECT);

    const double c[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    ObjPtr s1(VPGenPOLYObject(PrimGenPolygon4Vrtx(c[0], c[1], c[2], c[3], nullptr, nullptr, nullptr)));
    // The code is cleared before each new failure, otherwise a call that reported nothing could
    // pass on the code of the one before.
    LastBoolError = 0;
    // Neither operand encloses a volume, so there is no inside to intersect.
    EXPECT_EQ(BooleanAND(s1.get(), s1.get()), nullptr);
    EXPECT_EQ(LastBoolError, BOOL_ERR_OPEN_OPERANDS);

    LastBoolError = 0;
    ObjPtr line(VPCopyObject(nullptr, s1.get(), TRUE));
    // Only the object's kind changes, and the geometry stays that of a valid square. The refusal
    // therefore comes from the type alone.
    VP_SET_POLYLINE_OBJ(line.get());
    EXPECT_EQ(BooleanSUB(a.get(), line.get()), nullptr);
    EXPECT_EQ(LastBoolError, BOOL_ERR_NO_POLY_OBJ);

    // Three faces on one edge: not a manifold.
    LastBoolError = 0;
    // The square coincides with the box's bottom face, so each of its edges borders two faces of
    // the box and the added one.
    ObjPtr fin(BooleanMERGE(a.get(), s1.get()));
    EXPECT_EQ(BooleanOR(fin.get(), Box(0.2, 0.2, 0.2).get()), nullptr);
    EXPECT_EQ(LastBoolError, BOOL_ERR_NOT_MANIFOLD);
}

TEST_F(PolyBoolean, IntersectionCurvesLieOnBothSurfaces)
{
    ObjPtr a = Box(0, 0, 0), b = Box(0.5, 0.25, 0.5);
    ObjPtr curves(BoolInterPolyPoly(a.get(), b.get()));
    ASSERT_NE(curves, nullptr);
    EXPECT_TRUE(VP_IS_POLYLINE_OBJ(curves.get()));
    int points = 0;
    // Tests a point against the unit box whose lowest corner is lo: it must be within the box in
    // all three coordinates and on the plane of at least one face. For example (1, 0.25, 0.7) is
    // on x = 1 of the first box and on y = 0.25 of the second.
    auto onBoxSurface = [](const double *p, const double *lo) {
        bool inside = true, onFace = false;
        for (int k = 0; k < 3; ++k) {
            inside = inside && p[k] >= lo[k] - 1e-12 && p[k] <= lo[k] + 1 + 1e-12;
            onFace = onFace || std::fabs(p[k] - lo[k]) < 1e-12 || std::fabs(p[k] - lo[k] - 1) < 1e-12;
        }
        return inside && onFace;
    };
    const double loA[3] = {0, 0, 0}, loB[3] = {0.5, 0.25, 0.5};
    for (const VPPolygonStruct *pl = curves->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v : poly_test::Vertices(pl)) {
            EXPECT_TRUE(onBoxSurface(v->Coord, loA) && onBoxSurface(v->Coord, loB));
            ++points;
        }
    // Two boxes overlapping at a corner meet along a closed hexagon, so at least its six corners
    // must appear.
    EXPECT_GE(points, 6);
    // The switch is global and makes the operations return the intersection curves instead of a
    // solid. It is turned off before the assertions, since a failing ASSERT_NE would leave the
    // test with it still on.
    BoolSetOutputInterCurve(1);
    ObjPtr viaOr(BooleanOR(a.get(), b.get()));
    BoolSetOutputInterCurve(0);
    ASSERT_NE(viaOr, nullptr);
    EXPECT_TRUE(VP_IS_POLYLINE_OBJ(viaOr.get()));
}

TEST_F(PolyBoolean, AdjacenciesPointAcrossEachEdge)
{
    ObjPtr a = Box(0, 0, 0);
    ASSERT_TRUE(BoolGenAdjacencies(a.get()));
    for (const VPPolygonStruct *pl = a->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v : poly_test::Vertices(pl)) {
            ASSERT_NE(v->PAdj, nullptr);
            // The neighbour across an edge must be another polygon, never the one the vertex
            // belongs to.
            EXPECT_NE(v->PAdj, pl);
        }
    const double c[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    ObjPtr sheet(VPGenPOLYObject(PrimGenPolygon4Vrtx(c[0], c[1], c[2], c[3], nullptr, nullptr, nullptr)));
    // The border edges of a single square have no polygon on the other side, so the adjacency
    // cannot be completed.
    EXPECT_FALSE(BoolGenAdjacencies(sheet.get()));
}

} // namespace

namespace {

// A vertical wall x = X over Y0..Y1 (z -1..2), facing +x unless Reversed.
ObjPtr WallAtX(double X, double Y0, double Y1, bool Reversed)
{
    double c[4][3] = {{X, Y0, -1}, {X, Y1, -1}, {X, Y1, 2}, {X, Y0, 2}};
    // Exchanging the second and fourth corners reverses the winding, and with it the normal, while
    // the rectangle stays the same.
    if (Reversed)
        std::swap(c[1], c[3]);
    return ObjPtr(VPGenPOLYObject(
        PrimGenPolygon4Vrtx(c[0], c[1], c[2], c[3], nullptr, nullptr, nullptr)));
}

// The open square 0..10 x 0..10 of z = 0.5, facing +z, as 2 x 2 squares.
ObjPtr OpenSheet()
{
    VPPolygonStruct *polys = nullptr;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            const double x = 2.0 * i, y = 2.0 * j;
            const double c[4][3] = {{x, y, 0.5}, {x + 2, y, 0.5}, {x + 2, y + 2, 0.5}, {x, y + 2, 0.5}};
            // The last argument is the list built so far, so each new square is linked in front of
            // it. The result is 25 squares of side 2.
            polys = PrimGenPolygon4Vrtx(c[0], c[1], c[2], c[3], nullptr, nullptr, polys);
        }
    return ObjPtr(VPGenPOLYObject(polys));
}

// Returns the smallest x over all vertices, or 1e30 when the object has no polygons.
double MinX(const VPObjectStruct *Obj)
{
    double lo = 1e30;
    for (const VPPolygonStruct *pl : poly_test::Polygons(Obj))
        for (const VPVertexStruct *v : poly_test::Vertices(pl))
            lo = std::min(lo, v->Coord[0]);
    return lo;
}

} // namespace

TEST_F(PolyBoolean, AWallThroughAnOperandKeepsTheSideItsNormalsPointToAndOneEndingInsideCutsNothing)
{
    ObjPtr cube = Box(0, 0, 0), sheet = OpenSheet();
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "wall facing -x" : "wall facing +x");
        // The temporary wall lives until the end of the full expression, so its pointer stays
        // valid through the call.
        ObjPtr solidHalf(BooleanSUB(cube.get(), WallAtX(0.5, -1, 2, reversed).get()));
        ASSERT_NE(solidHalf, nullptr);
        EXPECT_NEAR(EnclosedVolume(solidHalf.get()), 0.5, 1e-6);
        ExpectClosed(solidHalf.get());
        // Both halves have the same volume, so this decides which one was kept: a wall facing +x
        // leaves x from 0.5 up, one facing -x leaves the part starting at 0.
        EXPECT_NEAR(MinX(solidHalf.get()), reversed ? 0.0 : 0.5, 1e-9);

        // Both operands are open here, which an intersection refuses but a difference accepts. The
        // wall at x = 5 runs through the middle of the squares from 4 to 6, so polygons have to be
        // split.
        ObjPtr sheetHalf(BooleanSUB(sheet.get(), WallAtX(5, -1, 11, reversed).get()));
        ASSERT_NE(sheetHalf, nullptr) << "a sheet less a wall is not refused";
        EXPECT_NEAR(GMPolyObjectArea(sheetHalf.get(), FALSE), 50.0, 1e-6);
        EXPECT_NEAR(MinX(sheetHalf.get()), reversed ? 0.0 : 5.0, 1e-9);
    }
    // Walls that stop inside, or miss: nothing is cut off, the result is empty.
    const struct {
        const char *Name;
        const VPObjectStruct *Operand;
        ObjPtr Wall;
    } misses[] = {{"solid, wall ends inside", cube.get(), WallAtX(0.5, -1, 0.5, false)},
                  {"sheet, wall ends inside", sheet.get(), WallAtX(5, -1, 6, false)},
                  {"solid, wall beside it", cube.get(), WallAtX(3, -1, 2, false)}};
    for (const auto &miss : misses) {
        SCOPED_TRACE(miss.Name);
        ObjPtr none(BooleanSUB(miss.Operand, miss.Wall.get()));
        // A wall that separates nothing counts as a valid empty result, not as an error, and the
        // last check confirms that no code was recorded.
        ASSERT_NE(none, nullptr);
        EXPECT_EQ(none->U.Pl, nullptr);
    }
    EXPECT_EQ(LastBoolError, 0);
}
