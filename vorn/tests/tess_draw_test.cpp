// The VGDraw* functions through the draw callback: what each switch draws,
// the caches on the object, dispatch by kind, conversions by a state record,
// and bad input.
#include <gtest/gtest.h>

#include <cmath>

#include "freeform_test_support.h"
#include "geom.h"
#include "tess_test_support.h"

using namespace tess_test;

namespace {

// The isolines of a "SrfPolylines" list, else the object itself.
const VPObjectStruct *Lines(const VPObjectStruct *Obj)
{
    // Item 0 of the list holds the isolines. Any orientation marks come after it, so counts made
    // through this helper leave them out.
    return VP_IS_OLST_OBJ(Obj) ? VPListObjectGet(Obj, 0) : Obj;
}

int CountAll(const std::vector<VPObjectStruct *> &Objs)
{
    // Adds up over all objects, so the total is the same whether the lines arrive in one object or
    // spread over several.
    int n = 0;
    for (const VPObjectStruct *o : Objs)
        n += CountPolys(Lines(o)->U.Pl);
    return n;
}

double FacesArea(const VPObjectStruct *Obj)
{
    // Used next to a triangle count: the right number of triangles with a gap or an overlap would
    // still give a wrong sum.
    double a = 0.0;
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext)
        a += PolygonArea(pl);
    return a;
}

VGGraphicsStateStruct FacesState(double FineNess)
{
    // Starts with everything quiet and turns on faces alone, sampled by count and with two
    // triangles per cell. On the unit square a fineness of 4 gives 4 x 4 cells and so 32
    // triangles. Caching is on, and tests that need a fresh tessellation switch it off.
    VGGraphicsStateStruct s = QuietState();
    s.DrawSurfacePoly = 1;
    s.PolygonOptimal = 0;
    s.PolygonFineness = FineNess;
    s.Draw4PerFlat = 0;
    s.CacheGeom = 1;
    return s;
}

} // namespace

TEST(TessDraw, SurfaceFacesAreCachedUntilDropped)
{
    // Handed keeps the pointers given to the callback and is compared for identity, while Received
    // is read for content.
    DrawRecorder rec;
    VPObjectStruct *obj = VPGenSrfObject("sq", MakeUnitSquare(), nullptr);
    VGGraphicsStateStruct s = FacesState(4);
    VGGraphicsStateSet(&s);
    ASSERT_TRUE(VGDrawSurface(obj));
    ASSERT_EQ(rec.Handed.size(), 1u);
    // Attribute 110 holds the surface's polygons. The pointer comparison below proves that the
    // cached object itself is drawn, not a second tessellation.
    const VPObjectStruct *cached = AttrIDGetObjectObjAttrib(obj, 110);
    EXPECT_EQ(rec.Handed[0], cached);
    EXPECT_TRUE(VP_IS_POLYGON_OBJ(rec.Received[0]));
    EXPECT_EQ(CountPolys(rec.Received[0]->U.Pl), 32);
    // A changed fineness does not matter while the cache stands.
    s.PolygonFineness = 2;
    VGGraphicsStateSet(&s);
    ASSERT_TRUE(VGDrawSurface(obj));
    EXPECT_EQ(rec.Handed[1], cached);
    // The first flag drops the polygons. Only then does the lower fineness take effect, and the
    // next draw gives 2 x 2 x 2 = 8 triangles.
    VGActiveFreePolyIsoAttribute(obj, TRUE, FALSE, FALSE, FALSE);
    EXPECT_EQ(AttrIDGetObjectObjAttrib(obj, 110), nullptr);
    ASSERT_TRUE(VGDrawSurface(obj));
    EXPECT_EQ(CountPolys(rec.Received[2]->U.Pl), 8);
    // Without caching nothing stays on the object.
    VGActiveFreePolyIsoAttribute(obj, TRUE, TRUE, TRUE, TRUE);
    // The third draw had filled the cache again, which is why it is emptied first: with the old
    // entry still there, the null check below would fail whatever this switch does.
    s.CacheGeom = 0;
    VGGraphicsStateSet(&s);
    ASSERT_TRUE(VGDrawSurface(obj));
    EXPECT_EQ(AttrIDGetObjectObjAttrib(obj, 110), nullptr);
    // Four draws reached the callback, the one served from the cache included.
    EXPECT_EQ(rec.Received.size(), 4u);
    VPFreeObject(obj);
}

TEST(TessDraw, IsolinesArriveAsSrfPolylinesListCachedAndDroppedThroughLists)
{
    DrawRecorder rec;
    const double origin[3] = {0, 0, 0};
    VPObjectStruct *srf = VPGenSrfObject("ball", MakeSphere(1.0, origin), nullptr);
    // The surface is freed through this list at the end, so it has no free call of its own.
    VPObjectStruct *list = VPGenListObject("all", srf, nullptr);
    VGGraphicsStateStruct s = QuietState();
    s.DrawSurfaceWire = 1;
    s.DrawOrientation = 0;
    // Three isolines in one direction and two in the other make the five polylines counted below.
    s.NumberOfIsolines[0] = 3;
    s.NumberOfIsolines[1] = 2;
    s.PolylineOptimal = 1;
    s.PolylineFineness = 1e-3;
    s.CacheGeom = 1;
    VGGraphicsStateSet(&s);
    ASSERT_TRUE(VGDrawObject(list));
    ASSERT_EQ(rec.Received.size(), 1u);
    const VPObjectStruct *got = rec.Received[0];
    ASSERT_TRUE(VP_IS_OLST_OBJ(got));
    EXPECT_STREQ(got->ObjName, "SrfPolylines");
    ASSERT_EQ(VPListObjectLength(got), 1);
    EXPECT_TRUE(VP_IS_POLYLINE_OBJ(VPListObjectGet(got, 0)));
    EXPECT_EQ(CountPolys(VPListObjectGet(got, 0)->U.Pl), 5);
    // The cache sits in attribute 63 of the surface, even though it was the enclosing list that
    // was drawn.
    EXPECT_EQ(rec.Handed[0], AttrIDGetObjectObjAttrib(srf, 63));
    // The second flag selects the isolines, and the list form of the call must reach the surface
    // inside.
    VGActiveListFreePolyIsoAttribute(list, FALSE, TRUE, FALSE, FALSE);
    EXPECT_EQ(AttrIDGetObjectObjAttrib(srf, 63), nullptr);

    // Orientation marks follow the isolines: u red, v green, normal blue, all
    // leaving the same surface point; on the sphere the normal points out.
    s.DrawOrientation = 1;
    VGGraphicsStateSet(&s);
    rec.Clear();
    ASSERT_TRUE(VGDrawSurface(srf));
    ASSERT_EQ(rec.Received.size(), 1u);
    got = rec.Received[0];
    // One item of isolines followed by three marks. The loop below reads mark m at index m + 1.
    ASSERT_EQ(VPListObjectLength(got), 4);
    const int colours[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    double dirs[3][3];
    for (int m = 0; m < 3; ++m) {
        SCOPED_TRACE(m);
        const VPObjectStruct *mark = VPListObjectGet(got, m + 1);
        ASSERT_TRUE(VP_IS_POLYLINE_OBJ(mark));
        const auto v = Vertices(mark->U.Pl);
        ASSERT_EQ(v.size(), 2u);
        for (const VPVertexStruct *vx : v) {
            int r = -1, g = -1, b = -1;
            ASSERT_TRUE(AttrIDGetRGBColor(vx->Attr, &r, &g, &b));
            EXPECT_EQ(r, colours[m][0]);
            EXPECT_EQ(g, colours[m][1]);
            EXPECT_EQ(b, colours[m][2]);
        }
        EXPECT_NEAR(std::hypot(std::hypot(v[0]->Coord[0], v[0]->Coord[1]), v[0]->Coord[2]), 1.0,
                    1e-12);
        // The start points are compared exactly because the marks share one base point. The
        // difference of the two ends gives the direction, whose length is left unchecked.
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(v[0]->Coord[c], VPListObjectGet(got, 1)->U.Pl->PVertex->Coord[c]);
            dirs[m][c] = v[1]->Coord[c] - v[0]->Coord[c];
        }
    }
    // On this sphere the u and v directions meet at right angles. The slack of 1e-6 allows for
    // rounding and for how the tangents are found.
    EXPECT_NEAR(GMVecDotProd(dirs[0], dirs[1]), 0.0, 1e-6);
    double cross[3];
    // The cross product of u and v must lie on the normal's side. A normal reversed on its own, or
    // u and v swapped, would turn the sign negative.
    GMVecCrossProd(cross, dirs[0], dirs[1]);
    EXPECT_GT(GMVecDotProd(cross, dirs[2]), 0.0);
    // The sphere is centred on the origin, so the base point's position is also the outward
    // direction there.
    EXPECT_GT(GMVecDotProd(dirs[2], VPListObjectGet(got, 1)->U.Pl->PVertex->Coord), 0.0);
    VPFreeObject(list);
}

TEST(TessDraw, SwitchesSelectMeshKnotLinesBoundaryAndFlip)
{
    DrawRecorder rec;
    VPObjectStruct *cyl = VPGenSrfObject("", MakeCylinder(1.0, 2.0), nullptr);
    struct Case {
        const char *Name;
        // A pointer to member lets one loop turn on a different switch for each case.
        int VGGraphicsStateStruct::*Switch;
        int Polylines;
    } cases[] = {
        {"control mesh: 2 rows, 9 columns", &VGGraphicsStateStruct::DrawSurfaceMesh, 11},
        {"knot lines at u = .25 .5 .75", &VGGraphicsStateStruct::DrawKnotLines, 3},
        {"boundary: two circles, the seam twice", &VGGraphicsStateStruct::DrawBoundary, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        rec.Clear();
        // A new quiet state for each case, so the switch of the case before is off again and the
        // count belongs to one switch alone.
        VGGraphicsStateStruct s = QuietState();
        s.*c.Switch = 1;
        VGGraphicsStateSet(&s);
        ASSERT_TRUE(VGDrawSurface(cyl));
        ASSERT_EQ(rec.Received.size(), 1u);
        EXPECT_TRUE(VP_IS_POLYLINE_OBJ(rec.Received[0]));
        EXPECT_EQ(CountAll(rec.Received), c.Polylines);
    }
    // Flipped normals point into the cylinder.
    rec.Clear();
    VGGraphicsStateStruct s = FacesState(8);
    s.FlipNormalsOrientation = 1;
    s.CacheGeom = 0;
    VGGraphicsStateSet(&s);
    ASSERT_TRUE(VGDrawSurface(cyl));
    ASSERT_EQ(rec.Received.size(), 1u);
    for (const VPPolygonStruct *pl = rec.Received[0]->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v : Vertices(pl)) {
            // The cylinder has radius 1, so for a unit normal this product is 1 when it points
            // straight out and -1 when it points straight in.
            EXPECT_LT(v->Normal[0] * v->Coord[0] + v->Normal[1] * v->Coord[1], -0.99);
            // A flat facet is turned a little against the normals at its corners, so only the sign
            // is tested. Plane and vertex normals have to flip together.
            EXPECT_LT(pl->Plane[0] * v->Coord[0] + pl->Plane[1] * v->Coord[1], 0.0);
        }
    VPFreeObject(cyl);
}

TEST(TessDraw, CurveDrawsItsPolylineAndControlPolygon)
{
    DrawRecorder rec;
    const double origin[3] = {0, 0, 0};
    VPObjectStruct *crv = VPGenCrvObject("c", BspCrvCreateCircle(origin, 2.0), nullptr);
    VGGraphicsStateStruct s = QuietState();
    s.DrawSurfaceWire = 1;
    s.DrawSurfaceMesh = 1;
    s.PolylineOptimal = 1;
    s.PolylineFineness = 1e-3;
    VGGraphicsStateSet(&s);
    ASSERT_TRUE(VGDrawCurve(crv));
    // Two switches give two objects in a fixed order, the curve's polyline first and its control
    // polygon second. The checks below rely on that order.
    ASSERT_EQ(rec.Received.size(), 2u);
    for (const VPVertexStruct *v : Vertices(rec.Received[0]->U.Pl))
        EXPECT_NEAR(std::hypot(v->Coord[0], v->Coord[1]), 2.0, 1e-9);
    // The control polygon of the circle has nine points, the last one closing it.
    EXPECT_EQ(Vertices(rec.Received[1]->U.Pl).size(), 9u);
    EXPECT_EQ(rec.Handed[0], AttrIDGetObjectObjAttrib(crv, 63));
    VPFreeObject(crv);
}

TEST(TessDraw, OtherKindsDrawTheirSurfaces)
{
    DrawRecorder rec;
    // At fineness 2 a square patch has 2 x 2 cells and 8 triangles, six cube faces have 48, and
    // the Bezier triangle splits into 4. Caching is off because each object is drawn once and
    // freed.
    VGGraphicsStateStruct s = FacesState(2);
    s.CacheGeom = 0;
    VGGraphicsStateSet(&s);
    struct Case {
        const char *Name;
        // Null for the kinds that need several statements to build. They are filled in before the
        // loop, which asserts that none was left out.
        VPObjectStruct *Obj;
        double Area;
        int Triangles;
    } cases[] = {
        {"model of a square", VPGenModelObject("", MdlModelNewFromSrf(MakeUnitSquare()), nullptr),
         1.0, 8},
        {"trimmed square, domain loop", VPGenTrimSrfObject("", TrimSrfNew(MakeUnitSquare(), nullptr, TRUE), nullptr),
         1.0, 8},
        {"unit cube trivariate", nullptr, 6.0, 48},
        {"flat Bezier triangle", nullptr, 0.5, 4},
        {"V-model of the unit cube", nullptr, 6.0, 48},
    };
    const auto unitCube = [] {
        // The bits of k are the coordinates, x lowest: k = 5 is binary 101 and gives the corner
        // (1, 0, 1). Every call builds a new trivariate, so the two objects made from it share
        // nothing.
        TrivTVStruct *tv = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
        for (int k = 0; k < 8; ++k)
            for (int c = 0; c < 3; ++c)
                tv->Points[c + 1][k] = (k >> c) & 1;
        return tv;
    };
    cases[2].Obj = VPGenTrivarObject("", unitCube(), nullptr);
    cases[4].Obj = VPGenVModelObject("", VMdlVModelFromTV(unitCube()), nullptr);
    TrngTriangSrfStruct *tri = TrngTriSrfNew(TRNG_TRISRF_BEZIER_TYPE, CAGD_PT_E3_TYPE, 2);
    const double corners[3][2] = {{0, 0}, {1, 0}, {0, 1}}; // row 0: two points, row 1: one
    for (int k = 0; k < 3; ++k) {
        tri->Points[1][k] = corners[k][0];
        tri->Points[2][k] = corners[k][1];
        tri->Points[3][k] = 0.0;
    }
    cases[3].Obj = VPGenTriSrfObject("", tri, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        rec.Clear();
        ASSERT_NE(c.Obj, nullptr);
        // The general entry point is used on purpose, so that choosing the right drawer by object
        // kind is tested as well.
        ASSERT_TRUE(VGDrawObject(c.Obj));
        ASSERT_EQ(rec.Received.size(), 1u);
        EXPECT_EQ(CountPolys(rec.Received[0]->U.Pl), c.Triangles);
        EXPECT_NEAR(FacesArea(rec.Received[0]), c.Area, 1e-12);
        VPFreeObject(c.Obj);
    }
}

TEST(TessDraw, TrivariateFacesPointOut)
{
    DrawRecorder rec;
    // The unit cube again, whose centre (.5, .5, .5) serves as the inside point for the sign test
    // below.
    TrivTVStruct *tv = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 8; ++k)
        for (int c = 0; c < 3; ++c)
            tv->Points[c + 1][k] = (k >> c) & 1;
    VPObjectStruct *obj = VPGenTrivarObject("", tv, nullptr);
    VGGraphicsStateStruct s = FacesState(1);
    VGGraphicsStateSet(&s);
    ASSERT_TRUE(VGDrawTrivar(obj));
    ASSERT_EQ(rec.Received.size(), 1u);
    for (const VPPolygonStruct *pl = rec.Received[0]->U.Pl; pl != nullptr; pl = pl->Pnext) {
        const auto v = Vertices(pl);
        double out = 0.0;
        // Projects the way from the cube's centre to the triangle's centroid onto the plane
        // normal. On the face x = 1 the unit normal (1, 0, 0) gives 1 * (1 - .5) = .5, and a
        // reversed one gives -.5.
        for (int c = 0; c < 3; ++c)
            out += pl->Plane[c] * ((v[0]->Coord[c] + v[1]->Coord[c] + v[2]->Coord[c]) / 3 - 0.5);
        EXPECT_GT(out, 0.0);
    }
    // Isolines: the boundary surfaces' and, unless attribute 142 says
    // surfaces only, those of interior iso-surfaces too.
    VGGraphicsStateStruct w = QuietState();
    w.DrawSurfaceWire = 1;
    w.NumberOfIsolines[0] = w.NumberOfIsolines[1] = w.NumberOfIsolines[2] = 2;
    // The same object is drawn twice with a different attribute. Isolines cached by the first draw
    // could be handed out again and hide the change.
    w.CacheGeom = 0;
    VGGraphicsStateSet(&w);
    rec.Clear();
    ASSERT_TRUE(VGDrawTrivar(obj));
    const int withInterior = CountAll(rec.Received);
    AttrIDSetObjectIntAttrib(obj, 142, 1);
    rec.Clear();
    ASSERT_TRUE(VGDrawTrivar(obj));
    // Each boundary surface carries 2 + 2 = 4 isolines, so six of them give 24.
    EXPECT_EQ(CountAll(rec.Received), 6 * 4);
    // Two interior surfaces in each of three directions, with four lines each, add 24 to the 24 of
    // the boundary, 48 in all.
    EXPECT_EQ(withInterior, 6 * 4 + 3 * 2 * 4);
    VPFreeObject(obj);
}

TEST(TessDraw, StringDrawsStrokesInItsBoxAndCachesThem)
{
    DrawRecorder rec;
    VGGraphicsStateStruct s = QuietState();
    s.CacheGeom = 1;
    VGGraphicsStateSet(&s);
    VPObjectStruct *str = VPGenStrObject("", "Hi 7", nullptr);
    ASSERT_TRUE(VGDrawString(str));
    ASSERT_EQ(rec.Received.size(), 1u);
    // Attribute 43 is the cache for strokes, and the object drawn must be the very one stored
    // there.
    EXPECT_EQ(rec.Handed[0], AttrIDGetObjectObjAttrib(str, 43));
    // H: 3 strokes, i: 2, blank: none, 7: 1.
    EXPECT_EQ(CountPolys(rec.Received[0]->U.Pl), 6);
    for (const VPPolygonStruct *pl = rec.Received[0]->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v : Vertices(pl)) {
            EXPECT_GE(v->Coord[0], 0.0);
            EXPECT_LE(v->Coord[0], 3.8 + 1e-12);
            EXPECT_GE(v->Coord[1], -1.0 / 3.0 - 1e-12);
            EXPECT_LE(v->Coord[1], 1.0 + 1e-12);
        }
    // The fourth flag is the one for strings. The other three stay off, which shows that it is
    // enough by itself.
    VGActiveFreePolyIsoAttribute(str, FALSE, FALSE, FALSE, TRUE);
    EXPECT_EQ(AttrIDGetObjectObjAttrib(str, 43), nullptr);
    // A character the font lacks is a box.
    VPObjectStruct *odd = VPGenStrObject("", "\x01", nullptr);
    rec.Clear();
    ASSERT_TRUE(VGDrawString(odd));
    ASSERT_EQ(rec.Received.size(), 1u);
    // Four corners and the first one again, which closes the box.
    EXPECT_EQ(Vertices(rec.Received[0]->U.Pl).size(), 5u);
    VPFreeObject(odd);
    VPFreeObject(str);
}

TEST(TessDraw, ConvertFreeFormFollowsTheStateRecord)
{
    // A copy of the default record, so the changes below do not reach the shared one.
    VPFFCState st = *VPFFCStateDefault();
    st.DumpObjsAsPolylines = 0;
    st.DrawFFGeom = 1;
    st.DrawFFMesh = 0;
    st.FineNess = 4;
    st.OptimalPolygons = 0;
    st.FourPerFlat = 0;
    st.ComputeNrml = 1;
    st.ComputeUV = 1;
    VPObjectStruct *sq = VPGenSrfObject("sq", MakeUnitSquare(), nullptr);
    VPObjectStruct *res = VPConvertFreeForm(sq, &st);
    ASSERT_NE(res, nullptr);
    EXPECT_TRUE(VP_IS_POLYGON_OBJ(res));
    // Fineness 4 gives 4 x 4 cells of two triangles each.
    EXPECT_EQ(CountPolys(res->U.Pl), 32);
    // The mesh was not asked for, so no second object may follow.
    EXPECT_EQ(res->Pnext, nullptr);
    VPFreeObject(res);
    // Polylines, and the control mesh as a second object.
    st.DumpObjsAsPolylines = 1;
    // Three lines in each direction make the six polylines counted below.
    st.NumOfIsolines[0] = st.NumOfIsolines[1] = 3;
    st.CrvApproxMethod = 0;
    st.CrvApproxTolSamples = 10;
    st.DrawFFMesh = 1;
    res = VPConvertFreeForm(sq, &st);
    ASSERT_NE(res, nullptr);
    EXPECT_TRUE(VP_IS_POLYLINE_OBJ(res));
    EXPECT_EQ(CountPolys(res->U.Pl), 6);
    ASSERT_NE(res->Pnext, nullptr);
    // The square has 2 x 2 control points, which makes two rows and two columns.
    EXPECT_EQ(CountPolys(res->Pnext->U.Pl), 4);
    // The result is now a chain of two objects, so the list form of the free is needed. The plain
    // one served for the single result above.
    VPFreeObjectList(res);
    // Curves always give polylines.
    st.DumpObjsAsPolylines = 0;
    // The record is back to polygons without a mesh, so a polyline result can only come from the
    // object being a curve.
    st.DrawFFMesh = 0;
    const double origin[3] = {0, 0, 0};
    VPObjectStruct *crv = VPGenCrvObject("", BspCrvCreateCircle(origin, 1.0), nullptr);
    res = VPConvertFreeForm(crv, &st);
    ASSERT_NE(res, nullptr);
    EXPECT_TRUE(VP_IS_POLYLINE_OBJ(res));
    VPFreeObject(res);
    VPFreeObject(crv);
    VPFreeObject(sq);
}

TEST(TessDraw, BadObjectsAreReportedAndDrawNothing)
{
    DrawRecorder rec;
    vorn_test::LibErrorRecorder libs; // texts of the general handler too
    // The handler is a plain function pointer, so the lambda cannot capture and the counter has to
    // be static. It is set to zero again below because a static keeps its value when the test is
    // repeated in one process.
    static int vpErrors = 0;
    vpErrors = 0;
    const VPFatalErrorFuncType oldVP = VPSetFatalErrorFunc([](int) { ++vpErrors; });
    VGGraphicsStateStruct s = FacesState(4);
    // Faces and wires are both on, so an empty recorder at the end is due to the bad objects and
    // not to switches being off.
    s.DrawSurfaceWire = 1;
    VGGraphicsStateSet(&s);
    EXPECT_FALSE(VGDrawSurface(nullptr));
    VPObjectStruct *num = VPGenNUMValObject(2.0);
    EXPECT_FALSE(VGDrawSurface(num));
    EXPECT_FALSE(VGDrawCurve(num));
    EXPECT_FALSE(VGDrawObject(nullptr));
    EXPECT_TRUE(VGDrawObject(num)); // nothing to draw, nothing wrong
    // The right kind of object but with no surface in it, unlike the number, which is the wrong
    // kind.
    VPObjectStruct *empty = VPGenSrfObject("", nullptr, nullptr);
    EXPECT_FALSE(VGDrawSurface(empty));
    EXPECT_EQ(VPConvertFreeForm(num, VPFFCStateDefault()), nullptr);
    EXPECT_EQ(VPConvertFreeForm(nullptr, VPFFCStateDefault()), nullptr);
    // The old handler goes back before the results are checked, so it is in place for whatever
    // runs next.
    VPSetFatalErrorFunc(oldVP);
    EXPECT_TRUE(rec.Received.empty());
    // Seven calls above fail, and the three counts 4 + 1 + 2 add up to seven, so a report that is
    // lost or made twice shows up here.
    EXPECT_EQ(libs.Texts.size(), 4u);
    EXPECT_EQ(libs.Errors.size(), 1u);
    EXPECT_EQ(vpErrors, 2);
    VGActiveListFreePolyIsoAttribute(nullptr, 1, 1, 1, 1); // harmless
    VPFreeObject(empty);
    VPFreeObject(num);
}
