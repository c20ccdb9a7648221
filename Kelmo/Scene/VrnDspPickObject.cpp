// Picking: the database walks the groups of objects that the kind mask lets
// through, and each object tests itself against the pick record's ray.
#include <cstring>

#include "VrnDB.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspGrid.h"
#include "VrnDspOglObjectProps.h"
#include "VrnDspPickDistance.h"
#include "VrnDspPickIndex.h"
#include "VrnDspPickRecord.h"
#include "attr.h"
#include "geom.h"
#include "vp.h"

namespace {

// Groups of the kind mask, in the order they are tested.
constexpr uint32_t kPickPreviews = 0x8000;
constexpr uint32_t kPickTemporary = 0x0800;
constexpr uint32_t kPickGeometry = 0x0002;
constexpr uint32_t kPickLights = 0x0010;
constexpr uint32_t kPickCameras = 0x0008;
constexpr uint32_t kPickAxes = 0x0020;
constexpr uint32_t kPickController = 0x0400;
constexpr uint32_t kPickGrid = 0x0080;

// Each object found in the subtree of Top tests itself against Record. PickTest only takes over a
// nearer hit, so the order of the list decides nothing but ties, where the first one tested stays.
void TestSubtree(VrnDspDbObjectClass *Top, VrnDspPickRecordStruct *Record)
{
    VrnDspDbObjectList subtree;
    VrnDspDbCollectSubtree(Top, subtree);
    for (VrnDspDbObjectClass *object : subtree)
        object->PickTest(Record);
}

// Tests every object of the lists' subtrees; true when the hit got nearer.
bool TestOwnedGroup(const VrnDspDbOwnedObjects &Group, VrnDspPickRecordStruct *Record)
{
    // PickTest changes Depth only when it accepts a nearer hit, and then always raises it, so a
    // plain comparison of before and after tells whether this group was hit.
    const double before = Record->Depth;
    for (const auto &object : Group) {
        // An empty entry ends the group; objects behind it are not tested.
        if (object == nullptr)
            break;
        TestSubtree(object.get(), Record);
    }
    return Record->Depth != before;
}

bool IsShown(VrnDspDbObjectClass *Object)
{
    return Object->OglProps->Visible.GetValue();
}

// The ray of Record through World, from Rays when it holds World's.
bool CastRay(VornHmgnMatType World, const VrnDspPickRecordStruct *Record, VrnDspPickRayCache *Rays,
             VrnDspPickRayStruct &Ray, double &Scale)
{
    // The cache is keyed by the world matrix alone, byte for byte. Record's point, view matrix and
    // perspective flag are not compared, so one cache may serve only tests that share these.
    if (Rays != nullptr && Rays->Known &&
        std::memcmp(Rays->World, World, sizeof(VornHmgnMatType)) == 0) {
        Ray = Rays->Ray;
        Scale = Rays->Scale;
        return Rays->Built;
    }
    VornHmgnMatType q, view;
    std::memcpy(view, Record->Matrix, sizeof(VornHmgnMatType));
    const bool built = VrnDspPickBuildRay(World, view, Record->Perspective != 0, Record->X,
                                          Record->Y, &Ray, q, &Scale);
    // A failed build is stored too, so later objects with the same matrix return false at once
    // instead of trying again.
    if (Rays != nullptr) {
        Rays->Known = true;
        Rays->Built = built;
        std::memcpy(Rays->World, World, sizeof(VornHmgnMatType));
        Rays->Ray = Ray;
        Rays->Scale = Scale;
    }
    return built;
}

// Only the first letter of the name counts, and its case matters: "Rx" passes, "rx" does not.
bool IsController(const VPObjectStruct *Kernel)
{
    const char *name = VPGetObjectName(Kernel);
    return name[0] == 'R' || name[0] == 'S' || name[0] == 'T';
}

} // namespace

void VrnDBClass::PickObject(VrnDspPickRecordStruct *Record)
{
    // The groups are chosen by the database's setting, not by Record's KindMask. PickTest reads
    // KindMask only to decide whether a grid may skip the type filter.
    const uint32_t mask = ConfigPanelSettings.SelectableObjectKinds;
    // A hit among the previews or temporary objects ends the pick, even if a scene object lies
    // nearer the viewer, and its point is not snapped to the grid.
    if ((mask & kPickPreviews) && TestOwnedGroup(ListParamPreviews, Record))
        return;
    if ((mask & kPickTemporary) && TestOwnedGroup(TempDisplayObjects, Record))
        return;

    VrnDspDbObjectSceneClass *scene = ActiveScene;
    if (scene != nullptr && (mask & kPickGeometry))
        VrnDspPickInGeometryFolder(scene->GeomRoot.get(), Record);
    // The check of the light itself hides its whole subtree when it is off; the members below it
    // are checked again one by one in PickTest. Cameras follow the same rule.
    if (scene != nullptr && (mask & kPickLights))
        for (VrnDspDbObjectClass *light : scene->Lights->Children)
            if (light != nullptr && IsShown(light))
                TestSubtree(light, Record);
    if (scene != nullptr && (mask & kPickCameras))
        for (VrnDspDbObjectClass *camera : scene->Cameras->Children)
            if (camera != nullptr && IsShown(camera))
                TestSubtree(camera, Record);
    if ((mask & kPickAxes) && Axes != nullptr && IsShown(Axes))
        TestSubtree(Axes, Record);
    // The controller can be hit only while there are objects in the transformation set.
    if ((mask & kPickController) && TransformController != nullptr &&
        !TransformSetRoot->Children.empty())
        TestSubtree(TransformController.get(), Record);
    // The grid comes last and only when no object was hit, so it never hides an object behind it.
    // Its geometry is brought up to date first because PickTest works on the kernel object as it
    // stands.
    if ((mask & kPickGrid) && Record->SceneObject == nullptr && Grid != nullptr) {
        UpdateGridGeometry();
        Grid->PickTest(Record);
    }
    if (Record->Hit)
        VrnDspGridSnapPoint(GridShadowSettings, Record->Point);
}

// The cheap filters run first, then the ray is built in the object's frame, and Record is written
// only after the hit has passed every test. A rejected object leaves it untouched.
void VrnDspDbObjectClass::PickTest(VrnDspPickRecordStruct *Record, VrnDspPickRayCache *Rays)
{
    VPObjectStruct *kernel = KernelObj;
    if (kernel == nullptr || !OglProps->Visible.GetValue() || !Selectable ||
        OglProps->IgnrSlct.GetValue())
        return;
    // A grid skips the type filter when the record asks for grids; otherwise it must pass TypeMask
    // like other objects.
    const bool gridAsGrid = Kind == kVrnDspDbKindGrid && (Record->KindMask & kPickGrid) != 0;
    if (!gridAsGrid) {
        if (Kind == kVrnDspDbKindTransCtrl && !IsController(kernel))
            return;
        if ((VrnDspObjTypeToBit(kernel->ObjType) & Record->TypeMask) == 0)
            return;
    }

    VornHmgnMatType world;
    GetWorldMatrix(world);
    VrnDspPickRayStruct ray;
    double scale = 0.0;
    if (!CastRay(world, Record, Rays, ray, scale))
        return;
    // The type filter above has judged the string itself; from here on its letter geometry stands
    // in for it, and a string without that geometry cannot be hit.
    if (kernel->ObjType == VP_OBJ_STRING) {
        kernel = AttrIDGetObjectObjAttrib(kernel, VORN_ATTR_ID_STRING_GEOMETRY);
        if (kernel == nullptr)
            return;
    }

    // Tolerance is compared after multiplying by scale, so it is divided by scale for the object's
    // frame: 0.02 at scale 0.5 gives about 0.04. The small term keeps a zero scale from dividing
    // by zero.
    VrnDspPickHitStruct hit;
    const double distance =
        VrnDspDbPickDistance(this, kernel, ray, Record->Tolerance / (scale + 1e-5), &hit);
    // The comparisons are negated so that a NaN also rejects the hit. Larger RayParam is nearer
    // and equality fails, so of two equally near objects the first stays. With tolerance 0.02 and
    // scale 0.5, a distance of 0.03 passes as 0.015.
    if (!(hit.RayParam < VORN_INFINITY) || !(hit.RayParam > Record->Depth) ||
        !(distance * scale < Record->Tolerance))
        return;

    // The old reference must go before HoldObject below, which overwrites Object without releasing
    // it.
    Record->Free();
    Record->SceneObject = this;
    Record->PolylineHit = hit.PolylineHit ? 1 : 0;
    Record->Polygon = hit.Polygon;
    Record->HoldObject(hit.Object != nullptr ? hit.Object : kernel);
    // A missing attribute and a hit without a polygon both end as -1 in PolygonId.
    const int id = hit.Polygon != nullptr
                       ? AttrIDGetIntAttrib(hit.Polygon->Attr, kVrnDspAttrPolygonId)
                       : VORN_ATTR_MISSING_INT;
    Record->PolygonId = id == VORN_ATTR_MISSING_INT ? -1 : id;
    Record->Depth = hit.RayParam;
    for (int i = 0; i < 3; i++)
        Record->Uvw[i] = hit.Params[i];
    Record->Hit = 1;
    MatMultPtby4by4(Record->Point, hit.Point, Matrix);
}
