// Any geometry hierarchy to polygons, polylines or a point list, and the
// polygon cache. The kernel's hierarchy walk hands every leaf to a
// per-object step, which converts a copy and gathers the result into one
// poly object, in the order of the walk.
#include "VornBindPolygons.h"

#include "VornBindConventions.h"
#include "VornFFToPolysParams.h"
#include "VornInterpErrors.h"
#include "VornKernelCallback.h"
#include "geom.h"
#include "vg.h"

namespace {

// String attributes forcing four triangles per flat cell off / on, and real
// attributes a surface hands to its tessellation.
constexpr VornAttrIDType kAttrFlat4PlyOff = 638;
constexpr VornAttrIDType kAttrFlat4PlyOn = 322;
constexpr VornAttrIDType kAttrSrfRealA = 640;
constexpr VornAttrIDType kAttrSrfRealB = 662;
constexpr double kMissingReal = 1.0e29;
constexpr double kUnitMatrixEps = 1e-14;

struct Conversion {
    const VPFFCState *Settings;
    VornObjPtr Gathered;
};

bool IsFreeformKind(VPObjStructType Type)
{
    return Type == VP_OBJ_CURVE || Type == VP_OBJ_SURFACE ||
           (Type >= VP_OBJ_TRIMSRF && Type <= VP_OBJ_VMODEL);
}

// Adds a result's polygons or polylines to the gathered object: the first
// result becomes it (without its attributes), the later ones go in front.
void Gather(Conversion &C, VPObjectStruct *Result)
{
    if (!C.Gathered) {
        AttrFreeAttributes(&Result->Attr);
        VPSetObjectName(Result, nullptr);
        C.Gathered.reset(Result);
        return;
    }
    VPPolygonStruct *last = Result->U.Pl;
    while (last->Pnext != nullptr)
        last = last->Pnext;
    last->Pnext = C.Gathered->U.Pl;
    C.Gathered->U.Pl = Result->U.Pl;
    Result->U.Pl = nullptr;
    VPFreeObject(Result);
}

// Each object of a conversion's chain: kept when Wanted says so (transformed
// by Mat unless it is the unit matrix), else freed.
template <class Wanted, class Transform>
void GatherChain(Conversion &C, VPObjectStruct *Chain, VornHmgnMatType Mat, Wanted IsWanted,
                 Transform Apply)
{
    const bool unit = MatIsUnitMatrix(Mat, kUnitMatrixEps);
    while (Chain != nullptr) {
        VPObjectStruct *next = Chain->Pnext;
        Chain->Pnext = nullptr;
        if (Chain->ObjType == VP_OBJ_POLY && Chain->U.Pl != nullptr && IsWanted(Chain)) {
            if (!unit)
                Chain = Apply(Chain, Mat);
            if (Chain != nullptr)
                Gather(C, Chain);
        } else {
            VPFreeObject(Chain);
        }
        Chain = next;
    }
}

bool IsPolygonObject(const VPObjectStruct *Obj)
{
    return VP_IS_POLYGON_OBJ(Obj);
}

VPObjectStruct *TransformInPlace(VPObjectStruct *Obj, VornHmgnMatType Mat)
{
    GMTransformObjectInPlace(Obj, Mat);
    return Obj;
}

VPObjectStruct *TransformCopy(VPObjectStruct *Obj, VornHmgnMatType Mat)
{
    VPObjectStruct *moved = GMTransformObject(Obj, Mat);
    VPFreeObject(Obj);
    return moved;
}

// A polygon copy as a polyline: a ring is opened and closed by repeating its
// first vertex.
void PolygonsToPolylines(VPObjectStruct *Obj)
{
    for (VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        VPVertexStruct *first = pl->PVertex, *v = first;
        if (first == nullptr)
            continue;
        while (v->Pnext != nullptr && v->Pnext != first)
            v = v->Pnext;
        v->Pnext = VPCopyVertex(first);
        if (v->Pnext != nullptr)
            v->Pnext->Pnext = nullptr;
    }
    VP_SET_POLYLINE_OBJ(Obj);
}

// Converts a copy of a freeform leaf to polygons with the settings its
// attributes and the script's tessellation variables ask for.
VPObjectStruct *FreeformToPolygons(const VPObjectStruct *Obj, const VPFFCState &Base)
{
    VornObjPtr copy(VPCopyObject(nullptr, Obj, FALSE));
    if (!copy)
        return nullptr;
    VPFFCState settings = Base;
    if (AttrIDGetObjectStrAttrib(copy.get(), kAttrFlat4PlyOff) != nullptr)
        settings.FourPerFlat = 0;
    if (AttrIDGetObjectStrAttrib(copy.get(), kAttrFlat4PlyOn) != nullptr)
        settings.FourPerFlat = 1;
    if (Obj->ObjType == VP_OBJ_SURFACE || Obj->ObjType == VP_OBJ_TRIMSRF) {
        VornAttribStruct **geometryAttrs = Obj->ObjType == VP_OBJ_SURFACE
                                               ? &copy->U.Srfs->Attr
                                               : &copy->U.TrimSrfs->Attr;
        for (VornAttrIDType id : {kAttrSrfRealA, kAttrSrfRealB}) {
            const double value = AttrIDGetObjectRealAttrib(copy.get(), id);
            if (value <= kMissingReal)
                AttrIDSetRealAttrib(geometryAttrs, id, value);
        }
    }
    // The variables are read before any setting changes, so that a report
    // that ends the statement leaves the settings as they were.
    const int onlyTri = GetPolyApproxTri();
    const int merge = VornBindRound(VornBindNumericVariable("POLY_MERGE_COPLANAR", 0.0));
    const int previousObjectsTri = VPSurface2PolygonsGenTriOnly(onlyTri);
    const int previousSurfacesTri = CagdSrfSetMakeOnlyTri(onlyTri);
    const int previousMerge = CagdSrf2PolygonMergeCoplanar(merge);
    VPObjectStruct *result = VPConvertFreeForm(copy.get(), &settings);
    VPSurface2PolygonsGenTriOnly(previousObjectsTri);
    CagdSrfSetMakeOnlyTri(previousSurfacesTri);
    CagdSrf2PolygonMergeCoplanar(previousMerge);
    return result;
}

VPObjectStruct *Polylines(VPObjectStruct *Obj, int Method, bool PointList, bool Merge)
{
    VPFFCState settings;
    GetFFToPolysParams(&settings, 1.0, 0);
    settings.CrvApproxMethod = Method == 1 || Method == 2 ? Method : 0;
    Conversion c{&settings, nullptr};
    VPTraverseObjHierarchy(Obj, nullptr, Geometry2PolylinesAux, &c);
    VornInterpRaiseHeldAbort();
    VornObjPtr result = std::move(c.Gathered);
    if (!result || !PointList)
        return result.release();
    VP_SET_POINTLIST_OBJ(result.get());
    if (Merge) {
        // All vertices into the first polyline: each successor's in front.
        VPPolygonStruct *first = result->U.Pl;
        while (first->Pnext != nullptr) {
            VPPolygonStruct *next = first->Pnext;
            VPVertexStruct *last = VPGetLastVrtx(next->PVertex);
            if (last != nullptr) {
                last->Pnext = first->PVertex;
                first->PVertex = next->PVertex;
            }
            next->PVertex = nullptr;
            first->Pnext = next->Pnext;
            next->Pnext = nullptr;
            VPFreePolygon(next);
        }
    }
    return result.release();
}

} // namespace

void Geometry2PolygonsAux(VPObjectStruct *Obj, VornHmgnMatType Mat, void *Data)
{
    VornInterpKernelCallback([&] {
        Conversion &c = *static_cast<Conversion *>(Data);
        VPObjectStruct *result = nullptr;
        if (Obj->ObjType == VP_OBJ_POLY) {
            if (!VP_IS_POLYGON_OBJ(Obj))
                return;
            result = VPCopyObject(nullptr, Obj, FALSE);
        } else if (IsFreeformKind(Obj->ObjType)) {
            result = FreeformToPolygons(Obj, *c.Settings);
        } else {
            VornInterpPutStr("Unconvertible to polygons object ignored");
            return;
        }
        GatherChain(c, result, Mat, IsPolygonObject, TransformInPlace);
    });
}

void Geometry2PolylinesAux(VPObjectStruct *Obj, VornHmgnMatType Mat, void *Data)
{
    VornInterpKernelCallback([&] {
        Conversion &c = *static_cast<Conversion *>(Data);
        VPObjectStruct *result = nullptr;
        if (Obj->ObjType == VP_OBJ_POLY) {
            result = VPCopyObject(nullptr, Obj, FALSE);
            if (result != nullptr && VP_IS_POLYGON_OBJ(result))
                PolygonsToPolylines(result);
        } else if (IsFreeformKind(Obj->ObjType)) {
            VornObjPtr copy(VPCopyObject(nullptr, Obj, FALSE));
            if (copy)
                result = VPConvertFreeForm(copy.get(), c.Settings);
        } else {
            VornInterpPutStr("Unconvertible to polylines object ignored");
            return;
        }
        GatherChain(
            c, result, Mat, [](const VPObjectStruct *R) { return !VP_IS_POLYGON_OBJ(R); },
            TransformCopy);
    });
}

VPObjectStruct *GetObjectPolygonsCached(VPObjectStruct *Obj)
{
    VPFFCState settings;
    GetFFToPolysParams(&settings, 1.0, 1);
    if (VPObjectStruct *cached = AttrIDGetObjectObjAttrib(Obj, kVornAttrPolygonCache))
        return cached;
    Conversion c{&settings, nullptr};
    VPTraverseObjHierarchy(Obj, nullptr, Geometry2PolygonsAux, &c);
    VornInterpRaiseHeldAbort();
    if (!c.Gathered)
        return nullptr;
    VPObjectStruct *polygons = c.Gathered.release();
    AttrIDSetObjectObjAttrib(Obj, kVornAttrPolygonCache, polygons, FALSE);
    return polygons;
}

VPObjectStruct *Geometry2Polygons(VPObjectStruct *Obj, const double * /*Unused*/)
{
    const VPObjectStruct *polygons = GetObjectPolygonsCached(Obj);
    return polygons != nullptr ? VPCopyObject(nullptr, polygons, FALSE) : nullptr;
}

VPObjectStruct *Geometry2Polylines(VPObjectStruct *Obj, const double *Method)
{
    return Polylines(Obj, VornBindRound(*Method), false, false);
}

VPObjectStruct *Geometry2PointList(VPObjectStruct *Obj, const double * /*Unused*/,
                                   const double *Merge)
{
    // Merging gathers the vertices the default sampling gives: the merge flag
    // chooses no other curve approximation (which would drop vertices).
    return Polylines(Obj, 0, true, VornBindRound(*Merge) != 0);
}
