// Polygonal primitives: closed, outward, counter-clockwise solids whose sizes,
// counts and surfaces match their closed forms; single polygons from corners;
// the transform controller glyphs.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "poly_test_support.h"
#include "prim.h"
#include "vp_test_support.h"

namespace
{

using namespace poly_test;

const double kPi = std::acos(-1.0);

// Sets the resolution for a test and puts the previous one back.
class ResolutionScope
{
  public:
    // PrimSetResolution hands back the value it replaces, and that is what the destructor sets
    // again. The restore also runs when an ASSERT macro returns early from the test body, so a
    // failing test does not leak its resolution into the next one.
    explicit ResolutionScope(int Resolution) : Old(PrimSetResolution(Resolution)) {}
    ~ResolutionScope() { PrimSetResolution(Old); }

  private:
    int Old;
};

// Holds the sole reference to a generated object and frees it at scope exit, including an early
// return from an ASSERT. Do not copy an Owned: the implicit copy would share the pointer and free
// it twice.
struct Owned {
    explicit Owned(VPObjectStruct *Obj) : Obj(Obj) {}
    ~Owned() { VPFreeObject(Obj); }
    VPObjectStruct *Obj;
};

struct SolidCase {
    std::string Name;
    // Deferred so that the generator runs inside the test, under the resolution set there, and not
    // while the table is being built.
    std::function<VPObjectStruct *()> Make;
    Vec3 Inside;   // a point the outward normals point away from
    int Polygons;  // at resolution 20
    double Volume; // closed form of the polyhedron, or 0 to skip
};

// The polygonal circle of n sides and radius r has area n r^2 sin(2 pi / n) / 2.
double PolygonArea(int N, double R)
{
    // The polygon is n triangles with two sides r and apex angle 2 pi / n. For n = 4, r = 1 this
    // gives 0.5 * 4 * 1 * sin(pi / 2) = 2, the square with diagonal 2.
    return 0.5 * N * R * R * std::sin(2.0 * kPi / N);
}

std::vector<SolidCase> SolidCases()
{
    // These arrays are static because the lambdas in the table name them without capturing and run
    // after this function has returned.
    static const double origin[3] = {0, 0, 0}, center[3] = {1, -2, 3};
    static const double zAxis[3] = {0, 0, 2}, slanted[3] = {1, 2, 2};
    // The determinant of the three edges is 2 * (1 * 3 - 0 * 1) = 6, the expected volume. Swapping
    // A and B makes it -6, so the left-handed case shows that the faces still turn outward. Half
    // the sum of the edges, (1.5, 1, 1.5), is the inside point.
    static const double gboxA[3] = {2, 0, 0}, gboxB[3] = {1, 1, 0}, gboxC[3] = {0, 1, 3};
    // For the box, "center" is a corner: adding half of 2, 3, 4 to (1, -2, 3) gives the inside
    // point (2, -0.5, 5). A cylinder has 20 sides and 2 caps, 22 polygons; a cone loses one cap,
    // 21. The axis vector carries the height: 2 for zAxis, sqrt(1 + 4 + 4) = 3 for slanted. A zero
    // radius in cone2 leaves no cap at that end even though both are asked for.
    return {
        {"box", [] { return PrimGenBOXObject(center, 2, 3, 4); }, {2, -0.5, 5}, 6, 24},
        {"gbox",
         [] { return PrimGenGBOXObject(origin, gboxA, gboxB, gboxC); },
         {1.5, 1, 1.5},
         6,
         6},
        {"gbox left-handed",
         [] { return PrimGenGBOXObject(origin, gboxB, gboxA, gboxC); },
         {1.5, 1, 1.5},
         6,
         6},
        {"sphere", [] { return PrimGenSPHEREObject(center, 1.5); }, {1, -2, 3}, 200, 0},
        {"cylinder",
         [] { return PrimGenCYLINObject(origin, zAxis, 1, 3); },
         {0, 0, 1},
         22,
         PolygonArea(20, 1) * 2},
        {"slanted cylinder",
         [] { return PrimGenCYLINObject(center, slanted, 0.5, 3); },
         {1.5, -1, 4},
         22,
         PolygonArea(20, 0.5) * 3},
        {"cone",
         [] { return PrimGenCONEObject(origin, zAxis, 1, 1); },
         {0, 0, 0.5},
         21,
         PolygonArea(20, 1) * 2 / 3},
        // Frustum: h/3 (A1 + A2 + sqrt(A1 A2)) holds for similar polygons too.
        {"cone2",
         [] { return PrimGenCONE2Object(origin, zAxis, 1, 0.5, 3); },
         {0, 0, 1},
         22,
         2.0 / 3 *
             (PolygonArea(20, 1) + PolygonArea(20, 0.5) +
              std::sqrt(PolygonArea(20, 1) * PolygonArea(20, 0.5)))},
        {"cone2 to a point",
         [] { return PrimGenCONE2Object(origin, zAxis, 0, 1, 3); },
         {0, 0, 1.5},
         21,
         PolygonArea(20, 1) * 2 / 3},
    };
}

TEST(PrimSolids, ClosedOutwardCounterClockwiseWithPlanes)
{
    // Must match the table, whose polygon counts and PolygonArea calls are written for 20 sides.
    ResolutionScope resolution(20);
    for (const SolidCase &c : SolidCases()) {
        SCOPED_TRACE(c.Name);
        Owned solid(c.Make());
        ASSERT_NE(solid.Obj, nullptr);
        ASSERT_TRUE(VP_IS_POLY_OBJ(solid.Obj) && VP_IS_POLYGON_OBJ(solid.Obj));
        EXPECT_EQ(static_cast<int>(Polygons(solid.Obj).size()), c.Polygons);

        const EdgeCount edges = CountEdges(solid.Obj);
        EXPECT_EQ(edges.Unpaired, 0);
        EXPECT_EQ(edges.Repeated, 0);
        for (const VPPolygonStruct *p : Polygons(solid.Obj)) {
            // Asserted, not just expected, because the checks below read Plane.
            ASSERT_TRUE(p->Tags & VP_POLY_PLANE_TAG);
            EXPECT_TRUE(p->Tags & VP_POLY_CONVEX_TAG);
            EXPECT_TRUE(IsConvex(p, 1e-12));
            const Vec3 centroid = Centroid(p);
            // These solids are convex, so the vector from an interior point to a face's centroid
            // has a positive component along the outward normal. For the box's +X face that is 3 -
            // 2 = 1.
            const Vec3 out = Sub(centroid.data(), c.Inside.data());
            EXPECT_GT(Dot(p->Plane, out.data()), 0.0) << "plane normal points inwards";
            // The vertex order runs counter-clockwise about the plane normal.
            const Vec3 area = AreaVector(p);
            // With a unit normal, the dot product equals the length of the area vector when both
            // point the same way; a reversed vertex order would give the negative length.
            EXPECT_NEAR(Dot(area.data(), p->Plane), Norm(area), 1e-9 * (1 + Norm(area)));
            // Plane[3] is the offset D in n . p + D = 0. The box face at x = 3 with normal +X
            // needs D = -3.
            EXPECT_NEAR(Dot(p->Plane, centroid.data()) + p->Plane[3], 0.0, 1e-12);
        }
        const double volume = EnclosedVolume(solid.Obj);
        EXPECT_GT(volume, 0.0);
        // The sphere has 0 here, so it is held only to a positive volume.
        if (c.Volume > 0) {
            EXPECT_NEAR(volume, c.Volume, 1e-12 * c.Volume);
        }
    }
}

TEST(PrimBox, VolumeByDivergenceIsProductOfWidths)
{
    const double corner[3] = {-1, 2, 0.5};
    // Negative widths extend the box to the other side of the corner. For {-2, 3, 0.25} the
    // product is -1.5 but the volume must be +1.5, so the faces have to be turned outward again.
    const double widths[][3] = {{1, 1, 1}, {2, 3, 4}, {-2, 3, 0.25}, {-1, -1, -1}, {1e-3, 5, 7}};
    for (const auto &w : widths) {
        Owned box(PrimGenBOXObject(corner, w[0], w[1], w[2]));
        ASSERT_NE(box.Obj, nullptr);
        const double expected = std::fabs(w[0] * w[1] * w[2]);
        // The tolerance scales with the volume, so the thin box of 0.035 is held to the same
        // relative precision as the box of 24.
        EXPECT_NEAR(EnclosedVolume(box.Obj), expected, 1e-12 * expected);
        EXPECT_EQ(CountEdges(box.Obj).Unpaired, 0);
    }
}

TEST(PrimSphere, VerticesOnSphereWithRadialNormals)
{
    ResolutionScope resolution(16);
    const double center[3] = {0.5, -1.25, 3}, radius = 2.5;
    Owned sphere(PrimGenSPHEREObject(center, radius));
    ASSERT_NE(sphere.Obj, nullptr);
    for (const VPPolygonStruct *p : Polygons(sphere.Obj))
        for (const VPVertexStruct *v : Vertices(p)) {
            const Vec3 d = Sub(v->Coord, center);
            EXPECT_NEAR(Norm(d), radius, 1e-12 * radius);
            ASSERT_TRUE(v->Tags & VP_VRTX_NORMAL_TAG);
            // On a sphere the unit outward normal is the offset from the centre divided by the
            // radius, so this checks both length and direction.
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(v->Normal[k], d[k] / radius, 1e-12);
        }
    // An inscribed polyhedron: a little less than the ball.
    const double ball = 4.0 / 3 * kPi * radius * radius * radius;
    EXPECT_LT(EnclosedVolume(sphere.Obj), ball);
    // The ball is about 65.4, so the 16-sided polyhedron must enclose more than about 58.9.
    EXPECT_GT(EnclosedVolume(sphere.Obj), 0.9 * ball);
}

TEST(PrimTorus, VerticesSatisfyTorusEquationAboutAnyNormal)
{
    ResolutionScope resolution(12);
    // The normal has length sqrt(6), so the generator must normalise it itself; the test does the
    // same below before using it.
    const double center[3] = {1, 2, 3}, normal[3] = {1, -1, 2}, rMajor = 2, rMinor = 0.5;
    Owned torus(PrimGenTORUSObject(center, normal, rMajor, rMinor));
    ASSERT_NE(torus.Obj, nullptr);
    // 12 steps around the ring times 12 around the tube.
    EXPECT_EQ(Polygons(torus.Obj).size(), 144u);
    const EdgeCount edges = CountEdges(torus.Obj);
    EXPECT_EQ(edges.Unpaired, 0);
    EXPECT_EQ(edges.Repeated, 0);
    const double length = std::sqrt(Dot(normal, normal));
    const Vec3 n = {normal[0] / length, normal[1] / length, normal[2] / length};
    // Drops the component along the axis and scales the rest to length rMajor. It divides by rho,
    // so a point on the axis would break it; with radii 2 and 0.5 the vertices keep rho at 1.5 or
    // more.
    auto tubeCenter = [&](const double *P) { // nearest point of the ring circle
        const Vec3 d = Sub(P, center);
        const double h = Dot(d.data(), n.data());
        Vec3 radial = {d[0] - h * n[0], d[1] - h * n[1], d[2] - h * n[2]};
        const double rho = Norm(radial);
        return Vec3{center[0] + rMajor * radial[0] / rho, center[1] + rMajor * radial[1] / rho,
                    center[2] + rMajor * radial[2] / rho};
    };
    for (const VPPolygonStruct *p : Polygons(torus.Obj)) {
        for (const VPVertexStruct *v : Vertices(p)) {
            const Vec3 d = Sub(v->Coord, center);
            const double h = Dot(d.data(), n.data());
            // Pythagoras gives the distance from the axis. The max keeps a tiny negative rounding
            // result from turning into NaN.
            const double rho = std::sqrt(std::max(0.0, Dot(d.data(), d.data()) - h * h));
            // In the half plane through the axis the tube is a circle of radius rMinor about
            // (rMajor, 0). The outermost point has rho = 2.5, h = 0 and the top one rho = 2, h =
            // 0.5; both give 0.25.
            EXPECT_NEAR((rho - rMajor) * (rho - rMajor) + h * h, rMinor * rMinor, 1e-12);
            const Vec3 tube = tubeCenter(v->Coord);
            const Vec3 radial = Sub(v->Coord, tube.data());
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(v->Normal[k], radial[k] / rMinor, 1e-9);
        }
        // Outward: away from the tube's centre circle.
        const Vec3 c = Centroid(p);
        // A torus is not convex, so one fixed inside point cannot serve for all its faces; each
        // face is measured from the ring point nearest to it.
        const Vec3 away = Sub(c.data(), tubeCenter(c.data()).data());
        EXPECT_GT(Dot(p->Plane, away.data()), 0.0);
    }
    // Pappus for the polyhedron is not exact; the true torus bounds it above.
    EXPECT_LT(EnclosedVolume(torus.Obj), 2 * kPi * kPi * rMajor * rMinor * rMinor);
    // The true volume is about 9.87, so the polyhedron must lie between about 7.9 and that.
    EXPECT_GT(EnclosedVolume(torus.Obj), 0.8 * 2 * kPi * kPi * rMajor * rMinor * rMinor);
}

TEST(PrimSolids, PolygonCountsFollowResolution)
{
    // Worked for resolution 7: integer division gives 3 bands, so the sphere has 2 * 7 + 7 * 1 =
    // 21 polygons, the cylinder 7 + 2, the cone 7 + 1 and the torus 7 * 7. Resolution 2 is raised
    // to 3 and yields the same counts as 3.
    const double origin[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
    struct Row {
        int Resolution, Sphere, Cylinder, Cone, Torus;
    };
    // Around: max(res, 3); sphere bands max(n / 2, 2): 2n + n (bands - 2).
    const Row rows[] = {{2, 6, 5, 4, 9},   {3, 6, 5, 4, 9},        {4, 8, 6, 5, 16},
                        {7, 21, 9, 8, 49}, {20, 200, 22, 21, 400}, {100, 5000, 102, 101, 10000}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.Resolution);
        // Scoped to the loop body, so each row starts from the original resolution again.
        ResolutionScope resolution(r.Resolution);
        Owned sphere(PrimGenSPHEREObject(origin, 1));
        Owned cylinder(PrimGenCYLINObject(origin, axis, 1, 3));
        Owned cone(PrimGenCONEObject(origin, axis, 1, 1));
        Owned torus(PrimGenTORUSObject(origin, axis, 2, 1));
        Owned box(PrimGenBOXObject(origin, 1, 1, 1));
        EXPECT_EQ(VPPolyListLen(sphere.Obj->U.Pl), r.Sphere);
        EXPECT_EQ(VPPolyListLen(cylinder.Obj->U.Pl), r.Cylinder);
        EXPECT_EQ(VPPolyListLen(cone.Obj->U.Pl), r.Cone);
        EXPECT_EQ(VPPolyListLen(torus.Obj->U.Pl), r.Torus);
        // A box has no round parts, so its count stays 6 at each resolution.
        EXPECT_EQ(VPPolyListLen(box.Obj->U.Pl), 6);
        EXPECT_EQ(CountEdges(sphere.Obj).Unpaired, 0);
    }
}

TEST(PrimSolids, OpenEndsLeaveTheirRimUnpaired)
{
    ResolutionScope resolution(10);
    const double origin[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
    // Each open end leaves its 10 rim edges without a partner: no caps gives 20, one cap 10, and
    // the value 3, which asks for both, 0.
    const struct {
        int Caps, Unpaired;
    } rows[] = {{0, 20}, {PRIM_CAP_BOTTOM, 10}, {PRIM_CAP_TOP, 10}, {3, 0}};
    for (const auto &r : rows) {
        Owned cylinder(PrimGenCYLINObject(origin, axis, 1, r.Caps));
        ASSERT_NE(cylinder.Obj, nullptr);
        EXPECT_EQ(CountEdges(cylinder.Obj).Unpaired, r.Unpaired) << "caps " << r.Caps;
        EXPECT_EQ(CountEdges(cylinder.Obj).Repeated, 0);
    }
    // A cone's top cap bit names its apex: nothing to close.
    Owned cone(PrimGenCONEObject(origin, axis, 1, PRIM_CAP_TOP));
    EXPECT_EQ(CountEdges(cone.Obj).Unpaired, 10);
}

TEST(PrimSolids, VertexListsFollowTheCircularSetting)
{
    const double origin[3] = {0, 0, 0};
    for (VornBType circular : {TRUE, FALSE}) {
        const VornBType old = VPSetPolyListCirc(circular);
        Owned box(PrimGenBOXObject(origin, 1, 1, 1));
        // Put back as soon as the box exists: the lists keep the form they were built with, and
        // the rest of the test runs under the old setting.
        VPSetPolyListCirc(old);
        const VPVertexStruct *first = box.Obj->U.Pl->PVertex;
        // The last vertex links back to the first in a circular list and ends with null in an open
        // one. VPVrtxListLen must count 4 for both forms.
        EXPECT_EQ(VPGetLastVrtx(const_cast<VPVertexStruct *>(first))->Pnext,
                  circular ? first : nullptr);
        EXPECT_EQ(VPVrtxListLen(first), 4);
    }
}

TEST(PrimSolids, InvalidSizesAndFreeformTypeReportAndGiveNothing)
{
    vp_test::ReportRecorder reports;
    const double origin[3] = {0, 0, 0}, axis[3] = {0, 0, 1}, zero[3] = {0, 0, 0};
    // ab is a + b, so the three edges lie in one plane and span no volume.
    const double a[3] = {1, 0, 0}, b[3] = {0, 1, 0}, ab[3] = {1, 1, 0};
    // Each call has one bad argument set. For cone2 it takes two zero radii, since a single zero
    // is a valid cone to a point.
    const std::vector<std::pair<const char *, std::function<VPObjectStruct *()>>> calls = {
        {"PrimGenBOXObject", [&] { return PrimGenBOXObject(origin, 1, 0, 1); }},
        {"PrimGenGBOXObject", [&] { return PrimGenGBOXObject(origin, a, b, ab); }},
        {"PrimGenSPHEREObject", [&] { return PrimGenSPHEREObject(origin, 0); }},
        {"PrimGenCYLINObject", [&] { return PrimGenCYLINObject(origin, zero, 1, 3); }},
        {"PrimGenCONEObject", [&] { return PrimGenCONEObject(origin, axis, -1, 1); }},
        {"PrimGenCONE2Object", [&] { return PrimGenCONE2Object(origin, axis, 0, 0, 3); }},
        {"PrimGenTORUSObject", [&] { return PrimGenTORUSObject(origin, axis, 1, 0); }},
    };
    for (const auto &[name, call] : calls) {
        // Emptied before each call so that the count of one belongs to this call alone.
        reports.Clear();
        EXPECT_EQ(call(), nullptr) << name;
        ASSERT_EQ(reports.Fatals.size(), 1u) << name;
        // rfind with position 0 can match only at the start, so the report must begin with the
        // name of the generator that was called.
        EXPECT_EQ(reports.Fatals[0].rfind(name, 0), 0u) << reports.Fatals[0];
    }

    // The volumetric forms are not built yet: no stand-in geometry.
    const int oldType = PrimSetGeneratePrimType(PRIM_TYPE_TRIVARIATE);
    reports.Clear();
    EXPECT_EQ(PrimGenSPHEREObject(origin, 1), nullptr);
    EXPECT_EQ(PrimGenBOXObject(origin, 1, 1, 1), nullptr);
    EXPECT_EQ(reports.Fatals, (std::vector<std::string>{"PrimGenSPHEREObject: not available\n",
                                                        "PrimGenBOXObject: not available\n"}));
    PrimSetGeneratePrimType(oldType);
}

TEST(PrimPolygon4, OrientsAwayFromTheInnerPointAndPrepends)
{
    const double v1[3] = {0, 0, 0}, v2[3] = {1, 0, 0}, v3[3] = {1, 1, 0}, v4[3] = {0, 1, 0};
    // The corners run counter-clockwise seen from +Z. An inner point below agrees with that
    // normal, one above forces a flip to -Z, and one in the plane picks no side, so the given
    // order stands, as it does for null.
    const double above[3] = {0.5, 0.5, 1}, below[3] = {0.5, 0.5, -1}, inPlane[3] = {0, 1, 0};
    struct Row {
        const double *Vin;
        bool Reversed;
        double NormalZ;
    } rows[] = {{nullptr, false, 1}, {below, false, 1}, {above, true, -1}, {inPlane, false, 1}};
    for (const Row &r : rows) {
        VPPolygonStruct *tail = VPAllocPolygon(0, nullptr, nullptr);
        // Starts as neither TRUE nor FALSE. If the call left it untouched it would read as
        // reversed and fail the rows that expect false.
        VornBType reversed = -1;
        VPPolygonStruct *quad = PrimGenPolygon4Vrtx(v1, v2, v3, v4, r.Vin, &reversed, tail);
        ASSERT_NE(quad, nullptr);
        EXPECT_EQ(quad->Pnext, tail);
        EXPECT_EQ(reversed != FALSE, r.Reversed);
        EXPECT_NEAR(quad->Plane[2], r.NormalZ, 1e-15);
        EXPECT_TRUE(quad->Tags & VP_POLY_PLANE_TAG);
        const std::vector<VPVertexStruct *> v = Vertices(quad);
        ASSERT_EQ(v.size(), 4u);
        EXPECT_EQ(v[0]->Coord[0] + v[0]->Coord[1], r.Reversed ? 1.0 : 0.0); // v4 or v1 first
        EXPECT_GT(Dot(AreaVector(quad).data(), quad->Plane), 0.0);
        // The quad now heads the list, so the tail behind it goes along in this call.
        VPFreePolygonList(quad);
    }

    vp_test::ReportRecorder reports;
    // All four points lie on the X axis and define no plane, so the result is null with one
    // report. The null flag and null list are accepted arguments.
    const double onLine[3] = {2, 0, 0}, further[3] = {3, 0, 0};
    EXPECT_EQ(PrimGenPolygon4Vrtx(v1, v2, onLine, further, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(reports.Fatals.size(), 1u);

    // v1, v2, v4 run counter-clockwise with normal +Z, but the inner point lies above, so the
    // triangle must come out flipped.
    VPPolygonStruct *tri = PrimGenPolygon3Vrtx(v1, v2, v4, above, nullptr, nullptr);
    ASSERT_NE(tri, nullptr);
    EXPECT_NEAR(tri->Plane[2], -1.0, 1e-15);
    VPFreePolygonList(tri);
}

// Every named part's box, for the controller tests.
struct PartBox {
    std::string Name;
    double Min[3], Max[3];
};

// Boxes come out in list order, so an index here matches the member's index in the controller. The
// limits start inverted at infinity so the first vertex replaces them; a part without vertices
// would keep them.
std::vector<PartBox> PartBoxes(const VPObjectStruct *Controller)
{
    std::vector<PartBox> out;
    for (int i = 0; VPListObjectGet(Controller, i) != nullptr; i++) {
        const VPObjectStruct *part = VPListObjectGet(Controller, i);
        PartBox box{VPGetObjectName(part),
                    {INFINITY, INFINITY, INFINITY},
                    {-INFINITY, -INFINITY, -INFINITY}};
        for (const VPPolygonStruct *p : Polygons(part))
            for (const VPVertexStruct *v : Vertices(p))
                for (int k = 0; k < 3; k++) {
                    box.Min[k] = std::min(box.Min[k], v->Coord[k]);
                    box.Max[k] = std::max(box.Max[k], v->Coord[k]);
                }
        out.push_back(box);
    }
    return out;
}

// The corners are stored as given, not sorted, which lets a test build an inverted, empty box on
// purpose.
GMBBBboxStruct MakeBox(double X0, double Y0, double Z0, double X1, double Y1, double Z1)
{
    GMBBBboxStruct box = {};
    const double lo[3] = {X0, Y0, Z0}, hi[3] = {X1, Y1, Z1};
    for (int k = 0; k < 3; k++) {
        box.Min[k] = lo[k];
        box.Max[k] = hi[k];
    }
    box.Dim = 3;
    return box;
}

// Two boxes are apart as soon as one axis separates them. The 1e-12 slack lets touching count as
// apart: a part starting at x = 1 does not overlap a box ending there.
bool Overlaps(const PartBox &Part, const GMBBBboxStruct &Box)
{
    for (int k = 0; k < 3; k++)
        if (Part.Max[k] <= Box.Min[k] + 1e-12 || Part.Min[k] >= Box.Max[k] - 1e-12)
            return false;
    return true;
}

// A point on a face, or within 1e-12 of it, does not count as inside, so handles may touch the
// box.
bool StrictlyInside(const double *P, const GMBBBboxStruct &Box)
{
    for (int k = 0; k < 3; k++)
        if (P[k] <= Box.Min[k] + 1e-12 || P[k] >= Box.Max[k] - 1e-12)
            return false;
    return true;
}

TEST(PrimControllers, SpatialHandlesNamedClosedAndOutsideTheBox)
{
    const GMBBBboxStruct box = MakeBox(-1, 0, 2, 1, 4, 3);
    const std::vector<std::string> all = {
        "TransScale_X",  "TransScale_Y", "TransScale_Z", "TransScale_YZ", "TransScale_XZ",
        "TransScale_XY", "Scale_X",      "Scale_Y",      "Scale_Z",       "Scale_XYZ",
        "ROT_X",         "ROT_Y",        "ROT_Z"};
    for (bool sphere : {false, true}) {
        SCOPED_TRACE(sphere ? "sphere" : "box");
        Owned ctrl(sphere ? PrimGenTransformControllerSphere(&box, 1, 1, 1, 1.0, 1.0)
                          : PrimGenTransformControllerBox(&box, 1, 1, 1, 1.0, 1.0));
        ASSERT_NE(ctrl.Obj, nullptr);
        ASSERT_TRUE(VP_IS_OLST_OBJ(ctrl.Obj));
        // Compares order as well as names; the arrow check below relies on TransScale_X coming
        // first.
        EXPECT_EQ(MemberNames(ctrl.Obj), all);
        // Rings surround the box, so only their vertices can be checked.
        for (const PartBox &part : PartBoxes(ctrl.Obj))
            if (part.Name.rfind("ROT_", 0) != 0) {
                EXPECT_FALSE(Overlaps(part, box)) << part.Name;
            }
        // Unlike the box check above, this loop includes the rings. Each handle must also be a
        // closed solid with positive volume and carry its own colour.
        for (int i = 0; VPListObjectGet(ctrl.Obj, i) != nullptr; i++) {
            const VPObjectStruct *part = VPListObjectGet(ctrl.Obj, i);
            for (const VPPolygonStruct *p : Polygons(part))
                for (const VPVertexStruct *v : Vertices(p))
                    EXPECT_FALSE(StrictlyInside(v->Coord, box)) << VPGetObjectName(part);
            EXPECT_EQ(CountEdges(part).Unpaired, 0) << VPGetObjectName(part);
            EXPECT_GT(EnclosedVolume(part), 0.0) << VPGetObjectName(part);
            int r, g, b;
            EXPECT_TRUE(AttrIDGetObjectRGBColor(part, &r, &g, &b));
        }
        // The arrow of X leaves the +X face along X.
        const PartBox arrow = PartBoxes(ctrl.Obj)[0];
        // The box ends at x = 1 and its +X face is centred at y = (0 + 4) / 2 = 2, z = (2 + 3) / 2
        // = 2.5.
        EXPECT_GE(arrow.Min[0], box.Max[0] - 1e-12);
        EXPECT_NEAR(0.5 * (arrow.Min[1] + arrow.Max[1]), 2.0, 1e-12);
        EXPECT_NEAR(0.5 * (arrow.Min[2] + arrow.Max[2]), 2.5, 1e-12);
    }

    // With the first two flags off and the third on, just the three rings remain.
    Owned rotOnly(PrimGenTransformControllerBox(&box, 0, 0, 1, 2.0, 0.5));
    EXPECT_EQ(MemberNames(rotOnly.Obj), (std::vector<std::string>{"ROT_X", "ROT_Y", "ROT_Z"}));
}

TEST(PrimControllers, PlanarHandlesLieFlatInTheMidPlane)
{
    // Z runs from -1 to 1, so the mid-plane is z = 0, and the vertices are compared with it
    // exactly.
    const GMBBBboxStruct box = MakeBox(0, 0, -1, 4, 2, 1);
    Owned ctrl(PrimGenTransformController2D(&box, 1, 1, 1));
    ASSERT_NE(ctrl.Obj, nullptr);
    EXPECT_EQ(MemberNames(ctrl.Obj),
              (std::vector<std::string>{"TransScale_X", "TransScale_Y", "Scale_XYZ", "ROT_Z"}));
    for (int i = 0; VPListObjectGet(ctrl.Obj, i) != nullptr; i++)
        for (const VPPolygonStruct *p : Polygons(VPListObjectGet(ctrl.Obj, i))) {
            // Flat handles have no inside, so instead of closedness the test asks that they all
            // face +Z.
            EXPECT_NEAR(p->Plane[2], 1.0, 1e-12);
            for (const VPVertexStruct *v : Vertices(p))
                EXPECT_EQ(v->Coord[2], 0.0);
        }
    for (const PartBox &part : PartBoxes(ctrl.Obj)) {
        SCOPED_TRACE(part.Name);
        // One separating side in X or Y is enough to be clear of the 4 by 2 rectangle. The ring is
        // exempt because it runs around the box.
        EXPECT_TRUE(part.Max[0] <= 0 || part.Min[0] >= 4 - 1e-12 || part.Max[1] <= 0 ||
                    part.Min[1] >= 2 - 1e-12 || part.Name == "ROT_Z");
    }

    vp_test::ReportRecorder reports;
    // Min exceeds Max on each axis, which makes the box empty. This call and the one with a null
    // box must each return null and add one report, giving the two counted below.
    GMBBBboxStruct empty = MakeBox(1, 1, 1, 0, 0, 0);
    EXPECT_EQ(PrimGenTransformController2D(&empty, 1, 1, 1), nullptr);
    EXPECT_EQ(PrimGenTransformControllerBox(nullptr, 1, 1, 1, 1, 1), nullptr);
    EXPECT_EQ(reports.Fatals.size(), 2u);
}

} // namespace
