// Polylines derived from polygon objects: contours, silhouettes, isophotes,
// boundaries, discontinuities and knot lines against their closed forms.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "geom.h"
#include "tess_test_support.h"

using namespace tess_test;

namespace {

// Serves both as the tessellation tolerance and as the slack in many checks, so those bounds
// follow when it is changed. The length check for the knot lines has a fixed slack of its own.
constexpr double kTol = 1e-3;

// A unit sphere about the origin as a polygon object (tolerance kTol).
VPObjectStruct *SpherePolygons()
{
    const double origin[3] = {0, 0, 0};
    CagdSrfStruct *sphere = MakeSphere(1.0, origin);
    // The pole setting is global. The call returns the old value, which is put back right after
    // the tessellation so that other tests see no change.
    const int oldClip = Cagd2PolyClipPolysAtPoles(1);
    // The first TRUE asks for vertex normals, which the silhouette and isophote checks depend on.
    VPPolygonStruct *pls = CagdSrfAdap2Polygons(sphere, kTol, TRUE, FALSE, TRUE);
    Cagd2PolyClipPolysAtPoles(oldClip);
    CagdSrfFree(sphere);
    return VPGenPolyObject("", pls, nullptr);
}

// The polylines one derived drawer hands over (one object expected).
std::vector<std::vector<std::array<double, 3>>> DerivedLines(VornBType (*Drawer)(VPObjectStruct *),
                                                              VPObjectStruct *Obj,
                                                     const VGGraphicsStateStruct &State)
{
    // The recorder lives only as long as this call, so the coordinates are copied into plain
    // arrays before it goes.
    DrawRecorder rec;
    VGGraphicsStateSet(&State);
    EXPECT_TRUE(Drawer(Obj));
    std::vector<std::vector<std::array<double, 3>>> lines;
    // No object at all is allowed and gives an empty result, which is how the tests see that a
    // shape has no such lines.
    EXPECT_LE(rec.Received.size(), 1u);
    for (const VPObjectStruct *o : rec.Received) {
        EXPECT_TRUE(VP_IS_POLYLINE_OBJ(o));
        for (const VPPolygonStruct *pl = o->U.Pl; pl != nullptr; pl = pl->Pnext) {
            lines.emplace_back();
            for (const VPVertexStruct *v : Vertices(pl))
                lines.back().push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
        }
    }
    return lines;
}

bool Closed(const std::vector<std::array<double, 3>> &L)
{
    // The smallest closed line is a triangle, which has four points with the first repeated. The
    // size test comes first, so front and back are never read on an empty line.
    return L.size() > 3 && Dist(L.front().data(), L.back().data()) < 1e-9;
}

double Length(const std::vector<std::array<double, 3>> &L)
{
    double len = 0.0;
    // Written as k + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // line.
    for (size_t k = 0; k + 1 < L.size(); ++k)
        len += Dist(L[k].data(), L[k + 1].data());
    return len;
}

} // namespace

TEST(TessPolyLines, SphereContoursAreCirclesAtEvenlySpreadHeights)
{
    VPObjectStruct *sphere = SpherePolygons();
    VGGraphicsStateStruct s = QuietState();
    s.ContoursDir[0] = s.ContoursDir[1] = 0.0;
    s.ContoursDir[2] = 2.0; // not unit: only its direction counts
    s.ContoursNum = 4;
    const auto lines = DerivedLines(VGDrawPolyContours, sphere, s);
    ASSERT_EQ(lines.size(), 4u);
    std::vector<double> heights;
    for (const auto &l : lines) {
        EXPECT_TRUE(Closed(l));
        // The first point sets the height and all others must share it. Which contour this is gets
        // settled only after sorting.
        const double h = l.front()[2];
        heights.push_back(h);
        for (const auto &p : l) {
            EXPECT_NEAR(p[2], h, 1e-12);
            // On the polygons: inside the sphere by at most the tolerance.
            const double r = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            EXPECT_LE(r, 1.0 + 1e-12);
            EXPECT_GE(r, 1.0 - kTol);
        }
    }
    std::sort(heights.begin(), heights.end());
    // Four contours split the height from -1 to 1 into bands of 0.5, and each one lies in the
    // middle of its band: -1 + 0.25 = -0.75, then steps of 0.5.
    const double expected[4] = {-0.75, -0.25, 0.25, 0.75};
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(heights[static_cast<size_t>(k)], expected[k], 1e-12);
    VPFreeObject(sphere);
}

TEST(TessPolyLines, SphereSilhouetteIsTheGreatCircleFacingTheView)
{
    VPObjectStruct *sphere = SpherePolygons();
    VGGraphicsStateStruct s = QuietState();
    // With the unit matrix the view direction is the object's own z axis, so the silhouette must
    // be the equator.
    MatGenUnitMat(s.ViewMat);
    auto lines = DerivedLines(VGDrawPolySilhouette, sphere, s);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(Closed(lines[0]));
    for (const auto &p : lines[0]) {
        // Vertex normals are radial, so n.z vanishes exactly where z does.
        EXPECT_NEAR(p[2], 0.0, 1e-9);
        EXPECT_NEAR(std::hypot(p[0], p[1]), 1.0, kTol);
    }
    // Turned view: the silhouette is orthogonal to the object direction the
    // view matrix takes to Z.
    MatGenMatRotX1(0.3, s.ViewMat);
    VornHmgnMatType inv;
    ASSERT_TRUE(MatInverseMatrix(s.ViewMat, inv));
    const double z[3] = {0, 0, 1};
    double d[3];
    // The inverse takes the view's z axis back into object space. For a turn of 0.3 radians about
    // x, d has a z part of cos 0.3 = 0.955 and a y part of size sin 0.3 = 0.296.
    MatMultVecby4by4(d, z, inv);
    lines = DerivedLines(VGDrawPolySilhouette, sphere, s);
    ASSERT_EQ(lines.size(), 1u);
    // The bound is wider than for the straight view: the tilted circle runs across triangles,
    // where its points are interpolated and not exactly on the sphere.
    for (const auto &p : lines[0])
        EXPECT_NEAR(p[0] * d[0] + p[1] * d[1] + p[2] * d[2], 0.0, kTol);
    VPFreeObject(sphere);
}

TEST(TessPolyLines, SphereIsophotesSitAtTheirAngles)
{
    VPObjectStruct *sphere = SpherePolygons();
    VGGraphicsStateStruct s = QuietState();
    MatGenUnitMat(s.ViewMat);
    s.IsophotesDir[0] = s.IsophotesDir[1] = 0.0;
    s.IsophotesDir[2] = 1.0;
    s.IsophotesNum = 2; // 45 and 135 degrees
    const auto lines = DerivedLines(VGDrawPolyIsophotes, sphere, s);
    ASSERT_EQ(lines.size(), 2u);
    for (const auto &l : lines) {
        EXPECT_TRUE(Closed(l));
        // On a unit sphere the normal equals the position, so the height is the cosine of the
        // angle: cos 45 = 0.7071, the square root of one half, and the same with a minus sign at
        // 135. The absolute value makes the order of the lines irrelevant.
        for (const auto &p : l)
            EXPECT_NEAR(std::fabs(p[2]), std::sqrt(0.5), 1e-9);
    }
    VPFreeObject(sphere);
}

TEST(TessPolyLines, OpenCylinderBoundaryIsTwoCircles)
{
    CagdSrfStruct *cyl = MakeCylinder(1.0, 2.0);
    VPObjectStruct *obj = VPGenPolyObject("", CagdSrf2Polygons(cyl, 16, TRUE, FALSE, TRUE), nullptr);
    const auto lines = DerivedLines(VGDrawPolyBoundary, obj, QuietState());
    // The surface meets itself along a seam. The edges there have to be paired across it,
    // otherwise the seam would show up as extra boundary.
    ASSERT_EQ(lines.size(), 2u);
    double zs[2];
    for (int k = 0; k < 2; ++k) {
        const auto &l = lines[static_cast<size_t>(k)];
        EXPECT_TRUE(Closed(l));
        zs[k] = l.front()[2];
        for (const auto &p : l) {
            EXPECT_NEAR(p[2], zs[k], 1e-12);
            // Boundary points are vertices of the mesh and lie on the circle itself, so no
            // tessellation slack is needed.
            EXPECT_NEAR(std::hypot(p[0], p[1]), 1.0, 1e-12);
        }
    }
    // Only the distance between the circles is tested, which leaves open where the cylinder stands
    // and which circle comes first.
    EXPECT_NEAR(std::fabs(zs[0] - zs[1]), 2.0, 1e-12);
    VPFreeObject(obj);
    CagdSrfFree(cyl);
    // A closed surface has none.
    VPObjectStruct *sphere = SpherePolygons();
    EXPECT_TRUE(DerivedLines(VGDrawPolyBoundary, sphere, QuietState()).empty());
    VPFreeObject(sphere);
}

TEST(TessPolyLines, CubeDiscontinuitiesAreItsTwelveEdges)
{
    // Six unit quads with outward vertex order.
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    // The corner numbers hold the coordinates in their bits, x lowest: corner 6 is binary 110 and
    // so (0, 1, 1).
    VPPolygonStruct *pls = nullptr;
    for (const auto &f : faces) {
        VPVertexStruct *head = nullptr;
        // Each new vertex is put in front of the list, so going from 3 down to 0 leaves the
        // vertices in the order of the table. Counting up would reverse every face and turn it
        // inward.
        for (int k = 3; k >= 0; --k) {
            head = VPAllocVertex2(head);
            for (int c = 0; c < 3; ++c)
                head->Coord[c] = (f[k] >> c) & 1;
        }
        // Each quad owns its four vertices, so neighbouring faces can be matched only by position.
        pls = VPAllocPolygon(0, head, pls);
    }
    VPObjectStruct *cube = VPGenPolyObject("", pls, nullptr);
    const auto lines = DerivedLines(VGDrawPolyDiscontinuities, cube, QuietState());
    // Only the total length is tested, because edges may be joined into longer lines: twelve
    // single edges and fewer, longer chains both add up to 12.
    double total = 0.0;
    for (const auto &l : lines)
        total += Length(l);
    EXPECT_NEAR(total, 12.0, 1e-12);
    VPFreeObject(cube);
    // A smooth sphere has none.
    VPObjectStruct *sphere = SpherePolygons();
    EXPECT_TRUE(DerivedLines(VGDrawPolyDiscontinuities, sphere, QuietState()).empty());
    VPFreeObject(sphere);
}

TEST(TessPolyLines, KnotLinesFollowTheRecordedKnots)
{
    // The sphere drawn as faces: its polygon object records the knots u = .25,
    // .5, .75 (meridians in the planes x = 0 and y = 0) and v = .5 (equator).
    const double origin[3] = {0, 0, 0};
    VPObjectStruct *srf = VPGenSrfObject("", MakeSphere(1.0, origin), nullptr);
    VPObjectStruct *faces = nullptr;
    {
        // The inner block ends this recorder before DerivedLines sets up its own.
        DrawRecorder rec;
        VGGraphicsStateStruct s = QuietState();
        s.DrawSurfacePoly = 1;
        s.PolygonOptimal = 1;
        s.PolygonFineness = kTol;
        VGGraphicsStateSet(&s);
        ASSERT_TRUE(VGDrawSurface(srf));
        ASSERT_EQ(rec.Received.size(), 1u);
        // The object received belongs to the recorder, so a deep copy is taken to outlive the
        // block.
        faces = VPCopyObject(nullptr, rec.Received[0], TRUE);
    }
    const auto lines = DerivedLines(VGDrawPolyKnotLines, faces, QuietState());
    ASSERT_FALSE(lines.empty());
    // The sum shows that all the lines are there, while the test on each point shows only that
    // nothing lies elsewhere. Each meridian from pole to pole has length pi and the equator 2 pi,
    // about 15.708 together, and the chords fall slightly short of that.
    double total = 0.0;
    for (const auto &l : lines) {
        total += Length(l);
        for (const auto &p : l) {
            const bool onEquator = std::fabs(p[2]) < 1e-9;
            const bool onMeridian = std::fabs(p[0]) < 1e-9 || std::fabs(p[1]) < 1e-9;
            EXPECT_TRUE(onEquator || onMeridian);
        }
    }
    // Three half meridians and the equator.
    EXPECT_NEAR(total, 3.0 * M_PI + 2.0 * M_PI, 0.01);
    // Without the record there is nothing to go by.
    VPObjectStruct *bare = SpherePolygons();
    EXPECT_TRUE(DerivedLines(VGDrawPolyKnotLines, bare, QuietState()).empty());
    VPFreeObject(bare);
    VPFreeObject(faces);
    VPFreeObject(srf);
}

TEST(TessPolyLines, NonPolygonInputIsReported)
{
    std::vector<std::string> texts;
    // The lambda has to fit a plain function pointer and so cannot capture. It reaches the local
    // list through this static pointer, which is set anew on each run.
    static std::vector<std::string> *sink = nullptr;
    sink = &texts;
    const VornPrintFuncType old = VornSetFatalErrorFunc([](const char *M) { sink->push_back(M); });
    EXPECT_FALSE(VGDrawPolyBoundary(nullptr));
    VPObjectStruct *num = VPGenNUMValObject(1.0);
    EXPECT_FALSE(VGDrawPolySilhouette(num));
    // A polyline object keeps its geometry in the same structure as a polygon object but is the
    // wrong kind here, so the drawer has to check the kind itself.
    VPObjectStruct *line = VPGenPolylineObject("", nullptr, nullptr);
    EXPECT_FALSE(VGDrawPolyContours(line));
    // Put back while texts still exists, since the handler writes through a pointer to it.
    VornSetFatalErrorFunc(old);
    EXPECT_EQ(texts.size(), 3u);
    VPFreeObject(line);
    VPFreeObject(num);
}
