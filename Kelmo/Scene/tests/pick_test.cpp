// Picking through a known pick matrix: View scales by 0.5, so the screen
// point (x, y) looks along the world line (2x, 2y, z). With an orthographic
// view the pick mirrors z: the ray starts at world z = 10 (screen depth -5)
// and runs to z = -10, so the hit with the larger ray parameter, the one of
// smaller z, is the one in front.
#include <cmath>

#include "VrnDspGrid.h"
#include "VrnDspOglObjectProps.h"
#include "VrnDspPickDistance.h"
#include "VrnDspPickRecord.h"
#include "VrnDspPickSurface.h"
#include "VrnDspPickTestScene.h"
#include "attr.h"
#include "cagd.h"
#include "geom.h"
#include "trim.h"

namespace {

constexpr int kAllKinds = 0xC7FF;
constexpr int kAllTypes = 0x3DFFF;

class PickTest : public SceneFixture
{
  protected:
    VrnDspPickRecordStruct Pick(double X, double Y, int Types = kAllTypes)
    {
        VornHmgnMatType view;
        MatGenMatUnifScale(0.5, view);
        VrnDspPickRecordStruct record;
        record.Construct(X, Y, view, false, kAllKinds, Types);
        Db.PickObject(&record);
        Records.push_back(record);
        return record;
    }
    ~PickTest() override
    {
        for (VrnDspPickRecordStruct &record : Records)
            record.Free();
    }
    std::vector<VrnDspPickRecordStruct> Records;
};

TEST_F(PickTest, RayPicksTheNearerTriangleWithHandComputedDepthAndPoint)
{
    VrnDspDbObjectClass *back = AddTriangle("Back", 2.0);
    // The front triangle lies at z = 0 in its own coordinates and is moved to
    // z = -1 by its matrix: the ray meets it at z = -1, t = (10 + 1) / 20.
    VrnDspDbObjectClass *front = AddTriangle("Front", 0.0);
    VornHmgnMatType move;
    MatGenMatTrans(0.0, 0.0, -1.0, move);
    front->SetMatrix(move, false);

    const VrnDspPickRecordStruct hit = Pick(0.1, 0.05);
    EXPECT_EQ(hit.SceneObject, front);
    EXPECT_EQ(hit.Hit, 1);
    EXPECT_NEAR(hit.Depth, 0.55, 1e-12);
    EXPECT_NEAR(hit.Point[0], 0.2, 1e-12);
    EXPECT_NEAR(hit.Point[1], 0.1, 1e-12);
    EXPECT_NEAR(hit.Point[2], -1.0, 1e-12);
    EXPECT_EQ(hit.Object, front->KernelObj);
    EXPECT_EQ(hit.PolygonId, -1);

    // Outside both triangles nothing is hit and the depth stays at minus infinity.
    const VrnDspPickRecordStruct miss = Pick(0.9, 0.9);
    EXPECT_EQ(miss.SceneObject, nullptr);
    EXPECT_EQ(miss.Depth, kVrnDspPickNoDepth);
    (void)back;
}

TEST_F(PickTest, HiddenUnselectableIgnoredAndFilteredObjectsAreNeverPicked)
{
    VrnDspDbObjectClass *back = AddTriangle("Back", 2.0);
    VrnDspDbObjectClass *front = AddTriangle("Front", -1.0);

    struct Case {
        const char *What;
        void (*Exclude)(VrnDspDbObjectClass *);
        void (*Restore)(VrnDspDbObjectClass *);
    };
    const Case cases[] = {
        {"hidden", [](VrnDspDbObjectClass *o) { o->OglProps.Edit().Visible.Value = 0; },
         [](VrnDspDbObjectClass *o) { o->OglProps.Edit().Visible.Value = 1; }},
        {"unselectable", [](VrnDspDbObjectClass *o) { o->SetSelectable(0, false); },
         [](VrnDspDbObjectClass *o) { o->SetSelectable(1, false); }},
        {"IgnrSlct", [](VrnDspDbObjectClass *o) { o->OglProps.Edit().IgnrSlct.Value = 1; },
         [](VrnDspDbObjectClass *o) { o->OglProps.Edit().IgnrSlct.Value = 0; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        c.Exclude(front);
        EXPECT_EQ(Pick(0.0, 0.0).SceneObject, back);
        c.Restore(front);
        EXPECT_EQ(Pick(0.0, 0.0).SceneObject, front);
    }
    // A type mask without the polygon bit filters both out.
    EXPECT_EQ(Pick(0.0, 0.0, kAllTypes & ~VrnDspObjTypeToBit(VP_OBJ_POLY)).SceneObject, nullptr);
}

TEST_F(PickTest, TemporaryObjectsEndThePickBeforeTheSceneAndTheGridComesLast)
{
    VrnDspDbObjectClass *front = AddTriangle("Front", -1.0);
    // The grid's XY plane lies in front of everything.
    Db.GridShadowSettings.ShowXYPlane = 1;
    Db.GridShadowSettings.ShowXZPlane = Db.GridShadowSettings.ShowYZPlane = 0;
    const double rect[6] = {-3.0, -3.0, -5.0, 3.0, 3.0, -5.0};
    std::copy(rect, rect + 6, Db.GridShadowSettings.XYPlaneRect);
    Db.Grid->OglProps.Edit().DrwSolid.Value = 1;

    EXPECT_EQ(Pick(0.0, 0.0).SceneObject, front);
    front->OglProps.Edit().Visible.Value = 0;
    const VrnDspPickRecordStruct onGrid = Pick(0.0, 0.0);
    EXPECT_EQ(onGrid.SceneObject, Db.Grid.get());
    EXPECT_NEAR(onGrid.Point[2], -5.0, 1e-12);
    front->OglProps.Edit().Visible.Value = 1;

    // A temporary display object behind the scene geometry still wins: the
    // pick ends after the temporary objects when one was hit. Temporary
    // objects are tested only with their bit, which the default leaves out.
    const double a[3] = {-1, -1, 4}, b[3] = {1, -1, 4}, c[3] = {0, 1, 4};
    auto temp = std::make_unique<VrnDspDbObjectClass>(
        VPGenPolyObject("Temp", PrimGenPolygon3Vrtx(a, b, c, nullptr, nullptr, nullptr), nullptr),
        kVrnDspDbKindGeometry, nullptr, false, false);
    temp->OglProps.Edit().DrwSolid.Value = 1;
    temp->UpdateBBox();
    VrnDspDbObjectClass *tempObject = temp.get();
    EXPECT_TRUE(tempObject->IsVisible());
    EXPECT_TRUE(tempObject->KernelObj->BBoxValid);
    EXPECT_EQ(tempObject->KernelObj->ObjType, VP_OBJ_POLY);
    Db.TempDisplayObjects.push_back(std::move(temp));
    EXPECT_EQ(Pick(0.0, 0.0).SceneObject, front);
    Db.ConfigPanelSettings.SelectableObjectKinds |= 0x0800u;
    EXPECT_EQ(Pick(0.0, 0.0).SceneObject, tempObject);

}

TEST_F(PickTest, PickedPointsSnapToTheGridStepWithHalvesAwayFromZero)
{
    AddTriangle("Front", -1.0);
    Db.GridShadowSettings.SnapToGrid = 1;
    Db.GridShadowSettings.TranslationSnapStep = 0.2;
    // World (0.29, -0.31, -1) snaps to (0.2, -0.4, -1).
    const VrnDspPickRecordStruct hit = Pick(0.145, -0.155);
    ASSERT_EQ(hit.Hit, 1);
    EXPECT_NEAR(hit.Point[0], 0.2, 1e-12);
    EXPECT_NEAR(hit.Point[1], -0.4, 1e-12);
    EXPECT_NEAR(hit.Point[2], -1.0, 1e-12);
    Db.GridShadowSettings.SnapToGrid = 0;
    EXPECT_NEAR(Pick(0.145, -0.155).Point[0], 0.29, 1e-12);
}

TEST_F(PickTest, CurvesArePickedOnTheirPolylineCacheWithTheirPositionAlongIt)
{
    // A curve whose cached polyline runs from (-1, 0, 0) to (1, 0, 0).
    const double ends[2][3] = {{-1.0, 0.0, 0.0}, {1.0, 0.0, 0.0}};
    VPVertexStruct *second = VPAllocVertex(0, nullptr, nullptr);
    VPVertexStruct *first = VPAllocVertex(0, nullptr, second);
    std::copy(ends[0], ends[0] + 3, first->Coord);
    std::copy(ends[1], ends[1] + 3, second->Coord);
    VPObjectStruct *cache = VPGenPolylineObject("cache", VPAllocPolygon(0, first, nullptr), nullptr);
    VPObjectStruct *curve = VPGenCrvObject("Curve", BzrCrvNew(2, CAGD_PT_E3_TYPE), nullptr);
    AttrIDSetObjectObjAttrib(curve, VORN_ATTR_ID_POLYLINE_CACHE, cache, FALSE);
    curve->BBox[0][0] = -1, curve->BBox[1][0] = 1;
    curve->BBox[0][1] = curve->BBox[0][2] = curve->BBox[1][1] = curve->BBox[1][2] = 0;
    curve->BBoxValid = TRUE;

    VrnDspOglObjectPropsClass props(VP_OBJ_CURVE, nullptr);
    VrnDspPickRayStruct ray = {{0.5, 0.0, 10.0}, {0.0, 0.0, -20.0}};
    VrnDspPickHitStruct hit;
    const double distance = VrnDspPickMeasure(curve, props, ray, 0.01, &hit);
    EXPECT_NEAR(distance, 0.0, 1e-12);
    EXPECT_EQ(hit.Object, cache);
    EXPECT_TRUE(hit.PolylineHit);
    // Three quarters of the way along the segment from vertex 0.
    EXPECT_NEAR(hit.Params[0], 0.75, 1e-12);
    EXPECT_EQ(hit.Params[1], VORN_INFINITY);
    EXPECT_NEAR(hit.RayParam, 0.5, 1e-12);
    VPFreeObject(curve);
}

// A square outline of half size Half at height Z, ahead of Next.
VPPolygonStruct *Square(double Half, double Z, VPPolygonStruct *Next)
{
    const double corners[4][2] = {{-Half, -Half}, {Half, -Half}, {Half, Half}, {-Half, Half}};
    VPVertexStruct *vertices = nullptr;
    for (int i = 3; i >= 0; i--) {
        vertices = VPAllocVertex(0, nullptr, vertices);
        vertices->Coord[0] = corners[i][0];
        vertices->Coord[1] = corners[i][1];
        vertices->Coord[2] = Z;
    }
    return VPAllocPolygon(0, vertices, Next);
}

// A wireframe is seen through: where lines of its front and of its back both
// pass within the threshold of the ray (the two sides of a sphere seen along
// its axis), the front one is picked whatever their order; otherwise the line
// nearest the ray. The ray runs from z = 10 to z = -10: the front is at -1.
TEST(PickSeeThroughTest, WireframesAndPointsPickTheFrontAmongLinesNearTheRay)
{
    struct Case {
        const char *What;
        double FrontHalf, BackHalf, RayX;
        bool FrontFirst, Points;
        double ExpectedZ;
    } cases[] = {
        {"edges on the same line of sight, back listed first", 1.0, 1.0, 1.0, false, false, -1.0},
        {"edges on the same line of sight, front listed first", 1.0, 1.0, 1.0, true, false, -1.0},
        {"the back nearer the ray, the front within the threshold", 0.995, 1.0, 1.0, false, false,
         -1.0},
        {"the front beyond the threshold", 0.95, 1.0, 1.0, true, false, 2.0},
        {"points on the same line of sight", 1.0, 1.0, 1.0, false, true, -1.0},
        {"points, the back nearer the ray", 0.995, 1.0, 1.0, false, true, -1.0},
        {"points, the front beyond the threshold", 0.95, 1.0, 1.0, true, true, 2.0},
    };
    for (const Case &c : cases) {
        VPPolygonStruct *outlines =
            c.FrontFirst ? Square(c.FrontHalf, -1.0, Square(c.BackHalf, 2.0, nullptr))
                         : Square(c.BackHalf, 2.0, Square(c.FrontHalf, -1.0, nullptr));
        VPObjectStruct *wire = VPGenPolyObject("Wire", outlines, nullptr);
        wire->BBox[0][0] = wire->BBox[0][1] = -1.0;
        wire->BBox[1][0] = wire->BBox[1][1] = 1.0;
        wire->BBox[0][2] = -1.0;
        wire->BBox[1][2] = 2.0;
        wire->BBoxValid = TRUE;
        VrnDspOglObjectPropsClass props(VP_OBJ_POLY, nullptr);
        props.DrwSolid.Value = 0;
        props.DrwPts.Value = c.Points ? 1 : 0;
        // Through the corner (x, x) for points, through the right edges for lines.
        const double y = c.Points ? c.RayX : 0.2;
        VrnDspPickRayStruct ray = {{c.RayX, y, 10.0}, {0.0, 0.0, -20.0}};
        VrnDspPickHitStruct hit;
        const double distance = VrnDspPickMeasure(wire, props, ray, 0.01, &hit);
        EXPECT_LT(distance, 0.1) << c.What;
        EXPECT_NEAR(hit.Point[2], c.ExpectedZ, 1e-12) << c.What;
        EXPECT_NEAR(hit.RayParam, (10.0 - c.ExpectedZ) / 20.0, 1e-12) << c.What;
        ASSERT_NE(hit.Polygon, nullptr) << c.What;
        EXPECT_EQ(hit.Polygon->PVertex->Coord[2], c.ExpectedZ) << c.What;
        VPFreeObject(wire);
    }
}

TEST(PickRecordTest, CopyAddsAReferenceAndMoveLeavesTheSourceWithout)
{
    const double origin[3] = {0, 0, 0};
    VPObjectStruct *kernel = VPGenPtObject("P", origin, nullptr);
    VrnDspPickRecordStruct a;
    a.Init();
    a.HoldObject(kernel);
    EXPECT_EQ(kernel->Count, 1);

    VrnDspPickRecordStruct b;
    b.Init();
    b.CopyFrom(a);
    EXPECT_EQ(kernel->Count, 2);
    VrnDspPickRecordStruct c;
    c.Init();
    c.MoveFrom(b);
    EXPECT_EQ(kernel->Count, 2);
    EXPECT_EQ(b.Object, nullptr);
    EXPECT_EQ(c.Object, kernel);
    c.Free();
    a.Free();
    EXPECT_EQ(kernel->Count, 0);
    VPFreeObject(kernel);
}

// The surface under the ray by its geometry, whatever it shows (here no
// display cache at all, so the ordinary pick hits nothing). In front, at
// world z = -1 by its matrix (moved by (0.5, 0, -1)), the plane [-1, 1]^2 with
// a hole of radius 0.15 around uv (0.75, 0.5); behind, at z = 2, the plane
// [-2, 2]^2. Both are parametrised linearly over [0, 1]^2.
class SurfaceUnderRayTest : public PickTest
{
  protected:
    SurfaceUnderRayTest()
    {
        TrimSrfStruct *holed = TrimSrfNew(CagdPrimPlaneSrf(-1, -1, 1, 1, 0), nullptr, TRUE);
        const double centre[3] = {0.75, 0.5, 0};
        CagdCrvStruct *circle = BspCrvCreateCircle(centre, 0.15);
        holed->TrimCrvList->Pnext =
            TrimCrvNew(TrimCrvSegNew(CagdCoerceCrvTo(circle, CAGD_PT_P2_TYPE, FALSE), nullptr));
        CagdCrvFree(circle);
        Front = Add(VPGenTRIMSRFObject(holed), "Front");
        VornHmgnMatType move;
        MatGenMatTrans(0.5, 0.0, -1.0, move);
        Front->SetMatrix(move, false);
        Back = Add(VPGenSRFObject(CagdPrimPlaneSrf(-2, -2, 2, 2, 2)), "Back");
    }
    VrnDspDbObjectClass *Add(VPObjectStruct *Kernel, const char *Name)
    {
        VPSetObjectName(Kernel, Name);
        auto *object = new VrnDspDbObjectClass(Kernel, kVrnDspDbKindGeometry, Scene->GeomRoot.get(),
                                               false, false);
        Scene->GeomRoot->AddChild(object, false);
        object->UpdateBBox();
        return object;
    }
    VrnDspPickRecordStruct Cast(double X, double Y, int Types, bool *Found)
    {
        VornHmgnMatType view;
        MatGenMatUnifScale(0.5, view);
        VrnDspPickRecordStruct record;
        record.Construct(X, Y, view, false, kAllKinds, Types);
        *Found = VrnDspPickSurfaceUnderRay(Db, &record);
        Records.push_back(record);
        return record;
    }
    VrnDspDbObjectClass *Front = nullptr, *Back = nullptr;
};

TEST_F(SurfaceUnderRayTest, TheNearestSurfaceMetGivesItsUVWithItsMatrixAndTrimming)
{
    EXPECT_EQ(Pick(0.1, 0.05).SceneObject, nullptr);
    struct Case {
        const char *What;
        double X, Y;
        VrnDspDbObjectClass *Surface;
        double U, V, Z, Depth;
    };
    // World (0.2, 0.1) is the front's own (-0.3, 0.1); through the hole, at
    // world (1, 0), the back plane is met.
    const Case cases[] = {
        {"front", 0.1, 0.05, Front, 0.35, 0.55, -1.0, 0.55},
        {"through the hole", 0.5, 0.0, Back, 0.75, 0.5, 2.0, 0.4},
        {"beside the front", -0.9, -0.9, Back, 0.05, 0.05, 2.0, 0.4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        bool found = false;
        const VrnDspPickRecordStruct hit = Cast(c.X, c.Y, kAllTypes, &found);
        ASSERT_TRUE(found);
        EXPECT_EQ(hit.SceneObject, c.Surface);
        EXPECT_EQ(hit.Object, c.Surface->KernelObj);
        EXPECT_NEAR(hit.Uvw[0], c.U, 1e-8);
        EXPECT_NEAR(hit.Uvw[1], c.V, 1e-8);
        EXPECT_EQ(hit.Uvw[2], VORN_INFINITY);
        EXPECT_NEAR(hit.Point[0], 2 * c.X, 1e-8);
        EXPECT_NEAR(hit.Point[1], 2 * c.Y, 1e-8);
        EXPECT_NEAR(hit.Point[2], c.Z, 1e-8);
        EXPECT_NEAR(hit.Depth, c.Depth, 1e-8);
    }
    // Beside both, or with surfaces filtered out, nothing is met.
    bool found = true;
    Cast(1.5, 1.5, kAllTypes, &found);
    EXPECT_FALSE(found);
    const int surfaces =
        VrnDspObjTypeToBit(VP_OBJ_SURFACE) | VrnDspObjTypeToBit(VP_OBJ_TRIMSRF);
    Cast(0.1, 0.05, kAllTypes & ~surfaces, &found);
    EXPECT_FALSE(found);
}

TEST_F(SurfaceUnderRayTest, AHitOnASurfacesLinesGetsTheParametersOfItsPoint)
{
    VornHmgnMatType view;
    MatGenMatUnifScale(0.5, view);
    VrnDspPickRecordStruct record;
    record.Construct(0.1, 0.05, view, false, kAllKinds, kAllTypes);
    record.SceneObject = Front;
    record.HoldObject(Front->KernelObj);
    record.Point[0] = 0.2, record.Point[1] = 0.1, record.Point[2] = -1.0;
    record.Hit = 1;
    Records.push_back(record);
    ASSERT_TRUE(VrnDspPickSurfaceParamsOfHit(&Records.back()));
    EXPECT_NEAR(Records.back().Uvw[0], 0.35, 1e-8);
    EXPECT_NEAR(Records.back().Uvw[1], 0.55, 1e-8);

    // Not a surface: left alone.
    VrnDspDbObjectClass *triangle = AddTriangle("Tri", 0.0);
    VrnDspPickRecordStruct other;
    other.Construct(0.1, 0.05, view, false, kAllKinds, kAllTypes);
    other.SceneObject = triangle;
    other.HoldObject(triangle->KernelObj);
    Records.push_back(other);
    EXPECT_FALSE(VrnDspPickSurfaceParamsOfHit(&Records.back()));
    EXPECT_EQ(Records.back().Uvw[0], 0.0);
}

} // namespace
