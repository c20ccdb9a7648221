// The surface under the pointer by its geometry: handlers that work in a
// surface's parameters need the (u, v) under the pointer also where the
// surface is drawn by its isolines only, which picking hits along the lines.
#include <cmath>
#include <cstring>

#include "VrnDB.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspOglObjectProps.h"
#include "VrnDspPickDistance.h"
#include "VrnDspPickRecord.h"
#include "VrnDspPickSurface.h"
#include "geom.h"
#include "mvar.h"
#include "vp.h"

// A named namespace: the folder is compiled in unity batches.
namespace pick_surface {

// The groups of the kind mask that can hold surfaces, in picking's order.
constexpr uint32_t kSurfacePickPreviews = 0x8000;
constexpr uint32_t kSurfacePickTemporary = 0x0800;
constexpr uint32_t kSurfacePickGeometry = 0x0002;

// The nearest surface so far. While Object is null nothing has been found and Hit must not be
// read.
struct SurfaceChoice {
    VrnDspDbObjectClass *Object = nullptr;
    VrnDspPickHitStruct Hit;
};

// What PickTest lets through, for a surface.
bool MayBeHit(const VrnDspDbObjectClass *Object, const VrnDspPickRecordStruct &Record)
{
    // The kind test keeps out helper objects such as controllers even when their kernel object is
    // a surface. The remaining conditions mirror those of PickTest, so a change to its filters
    // belongs here as well.
    const VPObjectStruct *kernel = Object->KernelObj;
    return kernel != nullptr && (VP_IS_SRF_OBJ(kernel) || VP_IS_TRIMSRF_OBJ(kernel)) &&
           Object->Kind == kVrnDspDbKindGeometry && Object->OglProps->Visible.GetValue() &&
           Object->Selectable && !Object->OglProps->IgnrSlct.GetValue() &&
           (VrnDspObjTypeToBit(kernel->ObjType) & Record.TypeMask) != 0;
}

// Replaces Best when Object is an eligible surface that the ray meets nearer the viewer. The ray
// is built from the object's world matrix, so each object needs its own.
void Offer(VrnDspDbObjectClass *Object, const VrnDspPickRecordStruct &Record, SurfaceChoice *Best)
{
    if (!MayBeHit(Object, Record))
        return;
    VornHmgnMatType world, q, view;
    std::memcpy(view, Record.Matrix, sizeof(view));
    Object->GetWorldMatrix(world);
    VrnDspPickRayStruct ray;
    double scale = 0.0;
    if (!VrnDspPickBuildRay(world, view, Record.Perspective != 0, Record.X, Record.Y, &ray, q,
                            &scale))
        return;
    VrnDspPickHitStruct hit;
    // No tolerance is passed, unlike in PickTest: the ray has to meet the surface itself, not
    // merely pass near its lines.
    VrnDspPickSurfaceByRay(Object->KernelObj, ray, &hit);
    // Larger RayParam is nearer: after a hit at 2.0, one at 3.5 takes over and another at 3.5 does
    // not. The null check comes first because Best holds no usable hit until then.
    if (hit.RayParam < VORN_INFINITY &&
        (Best->Object == nullptr || hit.RayParam > Best->Hit.RayParam)) {
        Best->Object = Object;
        Best->Hit = hit;
    }
}

void OfferSubtree(VrnDspDbObjectClass *Top, const VrnDspPickRecordStruct &Record,
                  SurfaceChoice *Best)
{
    VrnDspDbObjectList subtree;
    VrnDspDbCollectSubtree(Top, subtree);
    for (VrnDspDbObjectClass *object : subtree)
        Offer(object, Record, Best);
}

void OfferGroup(const VrnDspDbOwnedObjects &Group, const VrnDspPickRecordStruct &Record,
                SurfaceChoice *Best)
{
    for (const auto &object : Group) {
        // An empty entry ends the group, as it does in picking.
        if (object == nullptr)
            break;
        OfferSubtree(object.get(), Record, Best);
    }
}

} // namespace pick_surface

// The search gathers its winner in a local choice and writes Record only once there is one, which
// keeps Record untouched on failure.
bool VrnDspPickSurfaceUnderRay(VrnDBClass &Db, VrnDspPickRecordStruct *Record)
{
    const uint32_t mask = Db.ConfigPanelSettings.SelectableObjectKinds;
    pick_surface::SurfaceChoice best;
    // A group hit ends the search, as in PickObject: previews and temporary
    // objects stand in front of the scene (the picking order).
    if (mask & pick_surface::kSurfacePickPreviews)
        pick_surface::OfferGroup(Db.ListParamPreviews, *Record, &best);
    // Later groups are searched only while nothing has been found, so a preview wins over a scene
    // surface that is nearer.
    if (best.Object == nullptr && (mask & pick_surface::kSurfacePickTemporary))
        pick_surface::OfferGroup(Db.TempDisplayObjects, *Record, &best);
    VrnDspDbObjectSceneClass *scene = Db.GetActiveScene();
    if (best.Object == nullptr && scene != nullptr && (mask & pick_surface::kSurfacePickGeometry))
        for (VrnDspDbObjectClass *top : scene->GeomRoot->Children) {
            if (top == nullptr)
                break;
            // A hidden top-level object takes its whole subtree out of the search.
            if (top->OglProps->Visible.GetValue())
                pick_surface::OfferSubtree(top, *Record, &best);
        }
    if (best.Object == nullptr)
        return false;

    // The reference of an earlier hit is released before HoldObject takes the new one. That
    // earlier hit is replaced whatever its depth, since only surfaces were compared with each
    // other.
    Record->Free();
    Record->SceneObject = best.Object;
    Record->PolylineHit = 0;
    // The hit comes from the surface's own geometry, so there is no polygon to name, and PolygonId
    // below takes its value for none.
    Record->Polygon = nullptr;
    Record->HoldObject(best.Object->KernelObj);
    Record->PolygonId = -1;
    Record->Depth = best.Hit.RayParam;
    for (int i = 0; i < 3; i++)
        Record->Uvw[i] = best.Hit.Params[i];
    Record->Hit = 1;
    MatMultPtby4by4(Record->Point, best.Hit.Point, best.Object->Matrix);
    return true;
}

// Brings the hit point into the surface's own coordinates, finds the nearest point on each surface
// of the kernel object's list, and keeps the parameters of the closest.
bool VrnDspPickSurfaceParamsOfHit(VrnDspPickRecordStruct *Record)
{
    const VPObjectStruct *kernel = Record->Object;
    if (Record->SceneObject == nullptr || kernel == nullptr ||
        (!VP_IS_SRF_OBJ(kernel) && !VP_IS_TRIMSRF_OBJ(kernel)))
        return false;
    VornHmgnMatType inverse;
    // A matrix without an inverse, such as one that flattens the object, gives no way back to the
    // surface's coordinates.
    if (!MatInverseMatrix(Record->SceneObject->Matrix, inverse))
        return false;
    double point[3];
    MatMultPtby4by4(point, Record->Point, inverse);
    double best = VORN_INFINITY, uv[2] = {0.0, 0.0};
    // Measures one surface and keeps its parameters if it is closer than those before. It works on
    // a copy of its own, freed whether or not a point was found.
    const auto offer = [&](const CagdSrfStruct *Srf) {
        CagdSrfStruct *single = CagdSrfCopy(Srf);
        double nearest[2], at[3];
        // The order of the conditions matters: nearest is filled by the distance search, and only
        // then can the surface be evaluated there.
        if (single != nullptr &&
            MvarDistSrfPoint(single, nullptr, point, 0, TRUE, 1e-3, 1e-10, nullptr, nearest, 0) !=
                nullptr &&
            CagdSrfEvalToE3(single, nearest[0], nearest[1], at)) {
            const double distance = std::sqrt((at[0] - point[0]) * (at[0] - point[0]) +
                                              (at[1] - point[1]) * (at[1] - point[1]) +
                                              (at[2] - point[2]) * (at[2] - point[2]));
            // Distances are measured in the surface's own coordinates. For 0.3, 0.1 and 0.1 the
            // second surface wins, as an equal distance does not replace it.
            if (distance < best) {
                best = distance;
                uv[0] = nearest[0];
                uv[1] = nearest[1];
            }
        }
        CagdSrfFree(single);
    };
    if (VP_IS_SRF_OBJ(kernel)) {
        for (const CagdSrfStruct *srf = kernel->U.Srfs; srf != nullptr; srf = srf->Pnext)
            offer(srf);
    } else {
        // Only the underlying surface of each trimmed one is searched; the trimming curves play no
        // part in finding the nearest point.
        for (const TrimSrfStruct *trimmed = kernel->U.TrimSrfs; trimmed != nullptr;
             trimmed = trimmed->Pnext)
            if (trimmed->Srf != nullptr)
                offer(trimmed->Srf);
    }
    // True only if no surface gave a point, since a found distance lowers best.
    if (!(best < VORN_INFINITY))
        return false;
    // Only Uvw changes; the point, depth and object of the original hit stay as they were.
    Record->Uvw[0] = uv[0];
    Record->Uvw[1] = uv[1];
    Record->Uvw[2] = VORN_INFINITY;
    return true;
}
