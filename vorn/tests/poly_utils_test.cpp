// Polygon utilities against closed forms: rotation and frame matrices, lines
// and planes, convex splitting, blended vertex normals and UV interpolation.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "poly_test_support.h"
#include "prim.h"
#include "vp_test_support.h"

namespace
{

using namespace poly_test;

// The tests give the kernel small shapes and directions whose answers can be worked out by hand.
// The matrix tests come first, and the later ones lean on them: Tilted uses GMGenMatrixRotVec to
// turn flat shapes out of the XY plane for the splitting and UV tests. MakePolygon builds the
// rings and gives each vertex a UV, which those tests then follow through cuts and interpolation.
// Polygons and objects are freed by hand at the end of each test.
const double kPi = std::acos(-1.0);
// One id ties MakePolygon, which writes the UVs, to the tests that read or remove them.
constexpr VornAttrIDType kVertexUV = 660;

// P counts as a direction unless IsPoint is set. The checks of the placed frame set it because the
// translation has to show there: the origin must land on (10, 20, 30).
Vec3 TimesMat(const Vec3 &P, VornHmgnMatType Mat, bool IsPoint = false)
{
    double out[3];
    if (IsPoint)
        MatMultPtby4by4(out, P.data(), Mat);
    else
        MatMultVecby4by4(out, P.data(), Mat);
    return {out[0], out[1], out[2]};
}

// Tol bounds the difference in each coordinate, not the distance between the two points.
void ExpectVec(const Vec3 &Actual, const Vec3 &Expected, double Tol)
{
    for (int k = 0; k < 3; k++)
        EXPECT_NEAR(Actual[k], Expected[k], Tol) << "coordinate " << k;
}

// A determinant of +1 rules out mirror images, and orthonormal rows rule out scale and shear. The
// dot products read just the upper-left 3x3 block.
void ExpectRotation(VornHmgnMatType Mat)
{
    EXPECT_NEAR(MatDetMatrix(Mat), 1.0, 1e-12);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) {
            double dot = 0;
            for (int k = 0; k < 3; k++)
                dot += Mat[r][k] * Mat[c][k];
            EXPECT_NEAR(dot, r == c ? 1.0 : 0.0, 1e-12);
        }
}

TEST(PolyUtilMatrices, RotationAboutAVectorInDegrees)
{
    // A third of a turn about (1, 1, 1) cycles the axes x -> y -> z -> x.
    const double diagonal[3] = {2, 2, 2};
    VornHmgnMatType m;
    // The axis (2, 2, 2) is not a unit vector, so this also checks that its length has no effect
    // on the rotation.
    GMGenMatrixRotVec(diagonal, 120.0, m);
    ExpectVec(TimesMat({1, 0, 0}, m), {0, 1, 0}, 1e-15);
    ExpectVec(TimesMat({0, 1, 0}, m), {0, 0, 1}, 1e-15);
    ExpectVec(TimesMat({0, 0, 1}, m), {1, 0, 0}, 1e-15);
    EXPECT_EQ(m[3][3], 1.0);

    // About the coordinate axes it agrees with the radian generators.
    void (*const axisRot[3])(double, VornHmgnMatType) = {MatGenMatRotX1, MatGenMatRotY1,
                                                         MatGenMatRotZ1};
    for (int a = 0; a < 3; a++)
        for (double degrees : {-75.0, 30.0, 200.0}) {
            double axis[3] = {0, 0, 0};
            // Length 3 again, to show that only the direction of the axis counts.
            axis[a] = 3;
            VornHmgnMatType mine, reference;
            GMGenMatrixRotVec(axis, degrees, mine);
            axisRot[a](degrees * kPi / 180, reference);
            for (int r = 0; r < 4; r++)
                for (int c = 0; c < 4; c++)
                    EXPECT_NEAR(mine[r][c], reference[r][c], 1e-15) << a << " " << degrees;
        }
}

TEST(PolyUtilMatrices, ZToDirectionFrames)
{
    // +Z needs no turn, while for -Z a half turn about any axis across Z would do, so the two
    // directions alone do not settle the matrix. (1e-9, 0, -1) is so close to -Z that its cross
    // product with Z almost vanishes.
    const Vec3 dirs[] = {{0, 0, 5}, {0, 0, -2}, {3, 0, 0}, {1, -2, 2}, {1e-9, 0, -1}};
    for (const Vec3 &d : dirs) {
        VornHmgnMatType m;
        GMGenMatrixZ2Dir(m, d.data());
        ExpectRotation(m);
        const double len = Norm(d);
        ExpectVec(TimesMat({0, 0, 1}, m), {d[0] / len, d[1] / len, d[2] / len}, 1e-15);
    }

    // X goes to the part of Dir2 across Dir; scale and translation follow.
    const double dir[3] = {0, 2, 0}, dir2[3] = {1, 5, 1}, trans[3] = {10, 20, 30};
    VornHmgnMatType frame;
    GMGenMatrixZ2Dir2(frame, dir, dir2);
    ExpectRotation(frame);
    // dir2 = (1, 5, 1) loses its part along Y, leaving (1, 0, 1), whose unit vector is (r, 0, r).
    const double r = 1 / std::sqrt(2.0);
    ExpectVec(TimesMat({1, 0, 0}, frame), {r, 0, r}, 1e-15);
    ExpectVec(TimesMat({0, 0, 1}, frame), {0, 1, 0}, 1e-15);
    ExpectVec(TimesMat({0, 1, 0}, frame), {r, 0, -r}, 1e-15); // Z x X

    VornHmgnMatType placed;
    // The scale acts before the translation: Z goes to (0, 1, 0), grows to (0, 3, 0) and then
    // moves to (10, 23, 30).
    GMGenTransMatrixZ2Dir2(placed, trans, dir, dir2, 3.0);
    ExpectVec(TimesMat({0, 0, 0}, placed, true), {10, 20, 30}, 1e-14);
    ExpectVec(TimesMat({0, 0, 1}, placed, true), {10, 23, 30}, 1e-14);
    ExpectVec(TimesMat({1, 0, 0}, placed, true), {10 + 3 * r, 20, 30 + 3 * r}, 1e-14);

    // Dir2 along Dir leaves only Z's image fixed: the shortest turn is used.
    VornHmgnMatType parallel, shortest;
    // Taking dir's own direction out of dir leaves a zero vector, so nothing fixes the image of X.
    // The two matrices are compared for exact equality, without a tolerance.
    GMGenMatrixZ2Dir2(parallel, dir, dir);
    GMGenMatrixZ2Dir(shortest, dir);
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(parallel[i][k], shortest[i][k]);
}

TEST(PolyUtilMatrices, ZeroDirectionsReportAndGiveTheUnitMatrix)
{
    vp_test::ReportRecorder reports;
    std::vector<int> geomCodes;
    static std::vector<int> *codes = &geomCodes;
    const VornLibFatalErrorFuncType old =
        VornGeomSetFatalErrorFunc([](int Code) { codes->push_back(Code); });
    const double zero[3] = {0, 0, 0};
    VornHmgnMatType a, b;
    GMGenMatrixRotVec(zero, 45, a);
    GMGenMatrixZ2Dir(b, zero);
    // The old handler goes back before the checks, so the recording lambda is no longer installed
    // once geomCodes goes out of scope.
    VornGeomSetFatalErrorFunc(old);
    EXPECT_TRUE(MatIsUnitMatrix(a, 0));
    EXPECT_TRUE(MatIsUnitMatrix(b, 0));
    // One code for each of the two calls. Both calls also return after reporting, which is why
    // their matrices can be inspected above.
    EXPECT_EQ(geomCodes, (std::vector<int>{GEOM_ERR_ZERO_LENGTH_VEC, GEOM_ERR_ZERO_LENGTH_VEC}));
}

TEST(PolyUtilLines, DistancesIntersectionsAndPlanes)
{
    // In the first row the offset from the x axis is (0, 3, 4), of length 5, wherever LinePt lies
    // on that axis. In the third, (1, 0, 0) loses its part (0.5, 0.5, 0) along the diagonal and
    // keeps (0.5, -0.5, 0), of length sqrt(0.5).
    const struct {
        Vec3 Point, LinePt, LineDir;
        double Distance;
    } rows[] = {
        {{0, 3, 4}, {7, 0, 0}, {2, 0, 0}, 5}, // about the x axis
        {{1, 1, 0}, {0, 0, 0}, {1, 1, 0}, 0}, // on the line
        {{1, 0, 0}, {0, 0, 0}, {1, 1, 0}, std::sqrt(0.5)},
        {{3, 4, 12}, {0, 0, 0}, {0, 0, 0}, 13}, // no direction: to the point
    };
    for (const auto &r : rows)
        EXPECT_NEAR(GMDistPointLine(r.Point.data(), r.LinePt.data(), r.LineDir.data()), r.Distance,
                    1e-15);

    // The line (1, 2, 3) + t (1, 1, 2) meets x + y + z = 10 at t = 1.
    const double linePt[3] = {1, 2, 3}, lineDir[3] = {1, 1, 2}, plane[4] = {1, 1, 1, -10};
    double hit[3], t = 0;
    // The start point sums to 1 + 2 + 3 = 6 and each unit of t adds 1 + 1 + 2 = 4, so the sum
    // reaches 10 at t = 1.
    ASSERT_TRUE(GMPointFromLinePlane(linePt, lineDir, plane, hit, &t));
    EXPECT_NEAR(t, 1.0, 1e-15);
    ExpectVec({hit[0], hit[1], hit[2]}, {2, 3, 5}, 1e-14);
    // This direction has a zero dot product with the plane's normal (1, 1, 1), so the line stays
    // at the sum 6 and never reaches 10. The call also passes null for the parameter, which the
    // caller may not want.
    const double along[3] = {1, -1, 0};
    EXPECT_FALSE(GMPointFromLinePlane(linePt, along, plane, hit, nullptr));

    // onLine is 2 * p1 - p2, a point on the line through p1 and p2, so together with them it fixes
    // no plane.
    const double p1[3] = {1, 0, 0}, p2[3] = {0, 1, 0}, p3[3] = {0, 0, 1}, onLine[3] = {2, -1, 0};
    double pl[4] = {9, 9, 9, 9};
    ASSERT_TRUE(GMPlaneFrom3Points(pl, p1, p2, p3));
    const double s = 1 / std::sqrt(3.0);
    ExpectVec({pl[0], pl[1], pl[2]}, {s, s, s}, 1e-15);
    // A point on the plane satisfies A x + B y + C z + D = 0; putting in p1 = (1, 0, 0) gives s +
    // D = 0.
    EXPECT_NEAR(pl[3], -s, 1e-15);
    EXPECT_FALSE(GMPlaneFrom3Points(pl, p1, p2, onLine));
    EXPECT_NEAR(pl[0], s, 1e-15); // untouched
}

// A polygon (a ring) through the given corners, each vertex carrying UV =
// its (x, y) so that attributes can be followed.
VPPolygonStruct *MakePolygon(const std::vector<Vec3> &Corners)
{
    VPVertexStruct *first = nullptr, *last = nullptr;
    for (const Vec3 &c : Corners) {
        VPVertexStruct *v = VPAllocVertex2(nullptr);
        for (int k = 0; k < 3; k++)
            v->Coord[k] = c[k];
        AttrIDSetUVAttrib(&v->Attr, kVertexUV, c[0], c[1]);
        (last == nullptr ? first : last->Pnext) = v;
        last = v;
    }
    // Closes the chain into a ring. Corners must hold at least one point, or there would be no
    // last vertex to link from.
    last->Pnext = first;
    return VPAllocPolygon(0, first, nullptr);
}

TEST(PolyUtilLines, PolygonPlaneFollowsTheVertexOrder)
{
    VPPolygonStruct *ccw = MakePolygon({{0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2}});
    VPPolygonStruct *cw = MakePolygon({{0, 0, 2}, {0, 1, 2}, {1, 1, 2}, {1, 0, 2}});
    VPPolygonStruct *flat = MakePolygon({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}});
    ASSERT_TRUE(GMUpdatePolygonPlane(ccw));
    ASSERT_TRUE(GMUpdatePolygonPlane(cw));
    // Three points on one line span no plane, so the update fails and, as checked below, leaves
    // the plane tag unset.
    EXPECT_FALSE(GMUpdatePolygonPlane(flat));
    // The plane z = 2 facing up reads z - 2 = 0. Reversing the corners negates all four numbers,
    // the offset included.
    const double up[4] = {0, 0, 1, -2};
    for (int k = 0; k < 4; k++) {
        EXPECT_NEAR(ccw->Plane[k], up[k], 1e-15);
        EXPECT_NEAR(cw->Plane[k], -up[k], 1e-15);
    }
    EXPECT_TRUE(ccw->Tags & VP_POLY_PLANE_TAG);
    EXPECT_FALSE(flat->Tags & VP_POLY_PLANE_TAG);
    VPFreePolygon(ccw);
    VPFreePolygon(cw);
    VPFreePolygon(flat);
}

// A shape together with its area worked out by hand, which the summed areas of the pieces must
// reproduce.
struct ConvexCase {
    std::string Name;
    std::vector<Vec3> Corners; // counter-clockwise about +Z in the XY plane
    double Area;
};

// The order matters to callers: the copy test below takes entry 0 and relies on it being the L
// shape.
std::vector<ConvexCase> ConvexCases()
{
    std::vector<Vec3> star;
    for (int i = 0; i < 10; i++) {
        // Ten corners stand 36 degrees apart. Two neighbours and the centre span a triangle of
        // area 0.5 * 2.0 * 0.8 * sin(pi / 5), and ten such triangles make up the star's area given
        // below.
        const double r = i % 2 == 0 ? 2.0 : 0.8, a = kPi * i / 5;
        star.push_back({r * std::cos(a), r * std::sin(a), 0});
    }
    // The L is a 2 x 1 bar plus a unit square, area 3; the comb is a 5 x 1 bar plus three unit
    // teeth, area 8.
    return {
        {"L shape", {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}, 3},
        {"comb",
         {{0, 0, 0},
          {5, 0, 0},
          {5, 2, 0},
          {4, 2, 0},
          {4, 1, 0},
          {3, 1, 0},
          {3, 2, 0},
          {2, 2, 0},
          {2, 1, 0},
          {1, 1, 0},
          {1, 2, 0},
          {0, 2, 0}},
         8},
        {"star", star, 10 * 0.5 * 2.0 * 0.8 * std::sin(kPi / 5)},
        // A collinear vertex on a side of an L.
        {"L with a point on a side",
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}},
         3},
    };
}

// Turns the XY shape into a tilted plane, keeping it counter-clockwise about
// the turned +Z.
std::vector<Vec3> Tilted(const std::vector<Vec3> &Corners)
{
    const double axis[3] = {1, 2, 0.5};
    VornHmgnMatType m;
    // A rotation keeps lengths, so the hand-computed areas still hold after tilting. Axis and
    // angle are fixed, so separate calls map into the same plane; the UV test counts on this when
    // it tilts its corners and its points apart.
    GMGenMatrixRotVec(axis, 63, m);
    std::vector<Vec3> out;
    for (const Vec3 &c : Corners)
        out.push_back(TimesMat(c, m, true));
    return out;
}

TEST(PolyUtilConvex, NonConvexPolygonsSplitIntoConvexPiecesCoveringThem)
{
    for (const ConvexCase &c : ConvexCases())
        for (bool tilted : {false, true}) {
            SCOPED_TRACE(c.Name + (tilted ? " tilted" : ""));
            const std::vector<Vec3> corners = tilted ? Tilted(c.Corners) : c.Corners;
            VPPolygonStruct *pl = MakePolygon(corners);
            // An attribute on the polygon itself; each piece cut from it has to carry the same
            // value.
            AttrSetIntAttrib(&pl->Attr, "PieceTag", 7);
            GMUpdatePolygonPlane(pl);
            VPObjectStruct *obj = VPGenPOLYObject(pl);
            // TRUE asks for the split in place, so the same object must come back, now holding the
            // pieces.
            ASSERT_EQ(GMConvexPolyObject(obj, TRUE), obj);

            double area = 0;
            // The set compares coordinates exactly. A cut that computed a point anew, even one off
            // by a rounding error, would push its size above the number of corners.
            std::set<Vec3> used;
            for (const VPPolygonStruct *piece : Polygons(obj)) {
                // The tolerance leaves room for a straight angle, which the collinear vertex of
                // the last shape can bring into a piece.
                EXPECT_TRUE(IsConvex(piece, 1e-12));
                EXPECT_TRUE(piece->Tags & VP_POLY_CONVEX_TAG);
                EXPECT_EQ(AttrGetIntAttrib(piece->Attr, "PieceTag"), 7);
                const Vec3 n = AreaVector(piece);
                EXPECT_GT(Dot(n.data(), piece->Plane), 0.0); // same orientation
                area += Area(piece);
                const std::vector<VPVertexStruct *> v = Vertices(piece);
                EXPECT_EQ(VPGetLastVrtx(v[0])->Pnext, v[0]); // rings stay rings
                for (size_t i = 0; i < v.size(); i++) {
                    used.insert({v[i]->Coord[0], v[i]->Coord[1], v[i]->Coord[2]});
                    // A corner where a cut ends turns up in more than one piece, each with its own
                    // ring of vertices, so the UV must be present on each of them.
                    const float *uv = AttrIDGetUVAttrib(v[i]->Attr, kVertexUV);
                    ASSERT_NE(uv, nullptr);
                    // An edge between neighbours of the source is a side, any
                    // other one a cut, tagged internal.
                    const Vec3 a = {v[i]->Coord[0], v[i]->Coord[1], v[i]->Coord[2]};
                    const double *b = v[(i + 1) % v.size()]->Coord;
                    bool side = false;
                    // The ends are compared in source order, p then q. Pieces keep the orientation
                    // of the source, so a side runs the same way in both, while a cut joins
                    // corners that are not neighbours and matches no pair.
                    for (size_t j = 0; j < corners.size(); j++) {
                        const Vec3 &p = corners[j], &q = corners[(j + 1) % corners.size()];
                        if (Norm(Sub(a.data(), p.data())) < 1e-12 && Norm(Sub(b, q.data())) < 1e-12)
                            side = true;
                    }
                    // The tag sits on the vertex where an edge starts, so v[i] speaks for the edge
                    // to the next vertex, the last one for the edge back to v[0].
                    EXPECT_EQ((v[i]->Tags & VP_VRTX_INTERNAL_TAG) != 0, !side);
                }
            }
            EXPECT_NEAR(area, c.Area, 1e-12 * c.Area);
            EXPECT_EQ(used.size(), corners.size()); // no new points, none lost
            // None of the shapes is convex, so a single piece would mean that no split took place.
            EXPECT_GT(Polygons(obj).size(), 1u);
            VPFreeObject(obj);
        }
}

TEST(PolyUtilConvex, CopiesOnRequestAndLeavesConvexAndPolylinesAlone)
{
    const ConvexCase l = ConvexCases()[0];
    VPObjectStruct *lShape = VPGenPOLYObject(MakePolygon(l.Corners));
    // FALSE asks for a new object: the source keeps its one polygon while the copy holds the
    // pieces.
    VPObjectStruct *copy = GMConvexPolyObject(lShape, FALSE);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, lShape);
    EXPECT_EQ(VPPolyListLen(lShape->U.Pl), 1);
    EXPECT_GT(VPPolyListLen(copy->U.Pl), 1);

    VPPolygonStruct *square = MakePolygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    VPObjectStruct *list = VPGenLISTObject(VPGenPOLYObject(square));
    // The polyline runs through the corners of the L, so it would be split if it were treated as a
    // polygon. Its count must stay at 1.
    VPObjectStruct *polyline = VPGenPOLYLINEObject(MakePolygon(l.Corners));
    VPListObjectAppend(list, polyline);
    ASSERT_EQ(GMConvexPolyObject(list, TRUE), list);
    EXPECT_EQ(VPListObjectGet(list, 0)->U.Pl, square); // the same polygon, now tagged
    EXPECT_TRUE(square->Tags & VP_POLY_CONVEX_TAG);
    EXPECT_EQ(VPPolyListLen(polyline->U.Pl), 1);

    // The recorder is created only here, so the single entry in Fatals belongs to the call with a
    // null object.
    vp_test::ReportRecorder reports;
    EXPECT_EQ(GMConvexPolyObject(nullptr, TRUE), nullptr);
    EXPECT_EQ(reports.Fatals.size(), 1u);
    VPFreeObject(lShape);
    VPFreeObject(copy);
    VPFreeObject(list);
}

TEST(PolyUtilNormals, BlendsFacesMeetingWithinTheAngle)
{
    const double origin[3] = {0, 0, 0};
    VPObjectStruct *cube = PrimGenBOXObject(origin, 1, 1, 1);
    ASSERT_NE(cube, nullptr);
    // At 180 degrees every corner blends its three faces: the diagonal.
    GMBlendNormalsToVertices(cube->U.Pl, 180.0);
    for (const VPPolygonStruct *p : Polygons(cube))
        for (const VPVertexStruct *v : Vertices(p)) {
            ASSERT_TRUE(v->Tags & VP_VRTX_NORMAL_TAG);
            // Three outward unit normals along the axes add up to a vector of length sqrt(3), and
            // (Coord - 0.5) * 2 supplies its signs: corner (1, 0, 1) expects (1, -1, 1) / sqrt(3).
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(v->Normal[k], (v->Coord[k] - 0.5) * 2 / std::sqrt(3.0), 1e-15);
        }
    // Faces at 90 degrees do not blend below that angle: each keeps its own.
    GMBlendNormalsToVertices(cube->U.Pl, 60.0);
    // The same cube is blended a second time, so this pass also checks that the diagonals left by
    // the first one are overwritten.
    for (const VPPolygonStruct *p : Polygons(cube))
        for (const VPVertexStruct *v : Vertices(p))
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(v->Normal[k], p->Plane[k], 1e-15);
    VPFreeObject(cube);

    // Two triangles folded by 60 degrees along x = 0: blended across at 90.
    const double c = std::cos(kPi / 3), s = std::sin(kPi / 3);
    VPPolygonStruct *left = MakePolygon({{0, 0, 0}, {0, 1, 0}, {-1, 0, 0}});
    VPPolygonStruct *right = MakePolygon({{0, 0, 0}, {c, 0, s}, {0, 1, 0}});
    left->Pnext = right; // no planes set: normals come from the vertices
    GMBlendNormalsToVertices(left, 90.0);
    // Cross products of the edges at the origin: (0, 1, 0) x (-1, 0, 0) = (0, 0, 1) and (c, 0, s)
    // x (0, 1, 0) = (-s, 0, c). Their dot product is c = 0.5, an angle of 60 degrees, which is
    // within the 90 allowed.
    const Vec3 nl = {0, 0, 1}, nr = {-s, 0, c};
    const Vec3 sum = {nl[0] + nr[0], 0, nl[2] + nr[2]};
    const Vec3 mean = {sum[0] / Norm(sum), 0, sum[2] / Norm(sum)};
    const std::vector<VPVertexStruct *> lv = Vertices(left), rv = Vertices(right);
    // lv[0] at the origin and rv[2] at (0, 1, 0) lie on the fold and get the mean. lv[2] and rv[1]
    // each belong to one triangle and keep its normal.
    ExpectVec({lv[0]->Normal[0], lv[0]->Normal[1], lv[0]->Normal[2]}, mean, 1e-15);
    ExpectVec({rv[2]->Normal[0], rv[2]->Normal[1], rv[2]->Normal[2]}, mean, 1e-15);
    ExpectVec({lv[2]->Normal[0], lv[2]->Normal[1], lv[2]->Normal[2]}, nl, 1e-15);
    ExpectVec({rv[1]->Normal[0], rv[1]->Normal[1], rv[1]->Normal[2]}, nr, 1e-15);
    // left links to right, so freeing the list releases both triangles.
    VPFreePolygonList(left);
}

TEST(PolyUtilUV, InterpolatesTheVertexUVsAtAPoint)
{
    // UV = (x, y) at the corners of a non-convex, tilted quadrilateral: the
    // interpolation of an affine function is exact inside every fan triangle.
    const std::vector<Vec3> corners = Tilted({{0, 0, 0}, {4, 0, 0}, {1, 1, 0}, {0, 3, 0}});
    VPPolygonStruct *pl = MakePolygon(corners);
    // The fan from the first corner has two triangles, split by the line to (1, 1, 0). The first
    // and third points fall in the one with (4, 0, 0), the second in the one with (0, 3, 0), so
    // both are exercised.
    for (const Vec3 &flat : std::vector<Vec3>{{0.5, 0.25, 0}, {0.2, 2, 0}, {2, 0.3, 0}}) {
        const Vec3 p = Tilted({flat})[0];
        VPVertexStruct *v = VPAllocVertex2(nullptr);
        for (int k = 0; k < 3; k++)
            v->Coord[k] = p[k];
        ASSERT_TRUE(GMInterpVrtxUVFromPl(v, pl));
        const float *uv = AttrIDGetUVAttrib(v->Attr, kVertexUV);
        ASSERT_NE(uv, nullptr);
        // The corners' UVs are their tilted (x, y); so is the point's.
        EXPECT_NEAR(uv[0], p[0], 1e-6);
        // UVs are stored as float, hence a much looser tolerance than for the double coordinates
        // elsewhere.
        EXPECT_NEAR(uv[1], p[1], 1e-6);
        VPFreeVertex(v);
    }
    VPVertexStruct *v = VPAllocVertex2(nullptr);
    AttrIDFreeOneAttribute(&pl->PVertex->Attr, kVertexUV); // in every fan triangle
    // The fan's common corner has lost its UV, so no triangle has three values left to blend,
    // wherever the point lies.
    EXPECT_FALSE(GMInterpVrtxUVFromPl(v, pl));
    VPFreeVertex(v);
    VPFreePolygon(pl);
}

} // namespace
