// Freeform objects as polygons for the plug-ins that measure or process them.
#include "KelmoDllFreeformPolygons.h"

#include "attr.h"
#include "vg.h"

namespace
{

// The display's face cache, its second form and the Booleans' cache, in the
// order they are preferred.
constexpr VornAttrIDType kPolygonCaches[] = {VORN_ATTR_ID_POLYGON_CACHE, 111, 109};
constexpr VornAttrIDType kOwnCache = 109;

bool HoldsPolygons(const VPObjectStruct *Obj)
{
    return Obj != nullptr && Obj->ObjType == VP_OBJ_POLY && VP_IS_POLYGON_OBJ(Obj) &&
           Obj->U.Pl != nullptr;
}

// One polygon object from the chain a conversion gives (a model converts to
// one object per surface); polylines in the chain are dropped.
VPObjectStruct *JoinPolygons(VPObjectStruct *Chain)
{
    VPPolygonStruct *all = nullptr, **tail = &all;
    for (VPObjectStruct *o = Chain; o != nullptr; o = o->Pnext) {
        if (!HoldsPolygons(o))
            continue;
        *tail = o->U.Pl;
        o->U.Pl = nullptr;
        while (*tail != nullptr)
            tail = &(*tail)->Pnext;
    }
    while (Chain != nullptr) {
        VPObjectStruct *next = Chain->Pnext;
        Chain->Pnext = nullptr;
        VPFreeObject(Chain);
        Chain = next;
    }
    return all == nullptr ? nullptr : VPGenPOLYObject(all);
}

} // namespace

bool KelmoDllIsTessellatedKind(int ObjType)
{
    switch (ObjType) {
    case VP_OBJ_SURFACE:
    case VP_OBJ_TRIMSRF:
    case VP_OBJ_TRIVAR:
    case VP_OBJ_TRISRF:
    case VP_OBJ_MODEL:
    case VP_OBJ_VMODEL: return true;
    default: return false;
    }
}

VPObjectStruct *KelmoDllFreeformPolygons(VPObjectStruct *Obj)
{
    if (Obj == nullptr || !KelmoDllIsTessellatedKind(Obj->ObjType))
        return nullptr;
    for (VornAttrIDType id : kPolygonCaches)
        if (VPObjectStruct *cached = AttrIDGetObjectObjAttrib(Obj, id); HoldsPolygons(cached))
            return cached;

    VGGraphicsStateStruct display;
    VGGraphicsStateGet(&display);
    VPFFCState state = *VPFFCStateDefault();
    state.DumpObjsAsPolylines = 0;
    state.DrawFFGeom = 1;
    state.DrawFFMesh = 0;
    state.FineNess = display.PolygonFineness;
    state.OptimalPolygons = display.PolygonOptimal != 0;
    VPObjectStruct *polygons = JoinPolygons(VPConvertFreeForm(Obj, &state));
    if (polygons == nullptr)
        return nullptr;
    AttrIDSetObjectObjAttrib(Obj, kOwnCache, polygons, FALSE);
    return polygons;
}
