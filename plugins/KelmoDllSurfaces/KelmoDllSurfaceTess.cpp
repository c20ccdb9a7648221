// Polygonal conversion of freeform input: a deep copy of the input walked,
// each freeform converted on the plug-in's conversion state, the polygons
// gathered into one list.
#include "KelmoDllSurfaceTess.h"

#include <cstddef>

#include "geom.h"
#include "vg.h"
#include "vp_poly_traverse.h"

// The members set by name sit where the conversion state's layout puts them.
static_assert(offsetof(VPFFCState, DumpObjsAsPolylines) == 4);
static_assert(offsetof(VPFFCState, DrawFFGeom) == 8);
static_assert(offsetof(VPFFCState, NumOfIsolines) == 16);
static_assert(offsetof(VPFFCState, CrvApproxTolSamples) == 32);
static_assert(offsetof(VPFFCState, CrvApproxMethod) == 40);
static_assert(offsetof(VPFFCState, FineNess) == 56);
static_assert(offsetof(VPFFCState, ComputeUV) == 64);
static_assert(offsetof(VPFFCState, ComputeNrml) == 68);
static_assert(offsetof(VPFFCState, FourPerFlat) == 72);
static_assert(offsetof(VPFFCState, OptimalPolygons) == 76);
static_assert(offsetof(VPFFCState, LinearOnePolyFlag) == 84);

namespace
{

VPFFCState SrfTessState = {};
VPPolygonStruct *SrfTessPolys = nullptr;

bool IsFreeform(const VPObjectStruct *Obj)
{
    const int kind = Obj->ObjType;
    return kind == VP_OBJ_CURVE || kind == VP_OBJ_SURFACE || kind == 12 || kind == 13 ||
           (kind >= 14 && kind <= 18);
}

// The copied polygons of a ring or chain closed by a copy of the first vertex.
void CloseEach(VPPolygonStruct *Pls)
{
    for (VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext) {
        if (pl->PVertex == nullptr)
            continue;
        VPVertexStruct *last = VPGetLastVrtx(pl->PVertex);
        if (last->Pnext == pl->PVertex) // a ring: open it before appending
            last->Pnext = nullptr;
        last->Pnext = VPCopyVertex(pl->PVertex);
        last->Pnext->Pnext = nullptr;
    }
}

// Walks Objs (copied) and leaves their polygons in SrfTessPolys.
void Collect(VPObjectStruct *Objs)
{
    SrfTessPolys = nullptr;
    VPObjectStruct *copy = VPCopyObjectList(Objs, TRUE);
    const VornBType previous = VPTraverseObjHierarchyInitState(FALSE);
    VPTraverseObjListHierarchy(copy, SrfTessCollectPolys);
    VPTraverseObjHierarchyInitState(previous);
    VPFreeObjectList(copy);
}

// The settings both forms share, then the polygons of Objs, taken from
// SrfTessPolys (null for none).
VPPolygonStruct *Gather(VPObjectStruct *Objs, int Adaptive)
{
    SrfTessState.FourPerFlat = 0;
    SrfTessState.OptimalPolygons = Adaptive;
    SrfTessState.LinearOnePolyFlag = 1;
    Collect(Objs);
    VPPolygonStruct *polys = SrfTessPolys;
    SrfTessPolys = nullptr;
    return polys;
}

} // namespace

void SrfTessCollectPolys(VPObjectStruct *Obj, void *)
{
    VPObjectStruct *converted = Obj;
    if (IsFreeform(Obj)) {
        VGActiveFreePolyIsoAttribute(Obj, 1, 1, 1, 1);
        converted = VPConvertFreeForm(Obj, &SrfTessState);
    }
    for (VPObjectStruct *o = converted; o != nullptr; o = o->Pnext) {
        if (o->ObjType == VP_OBJ_POLY) {
            VPPolygonStruct *pls = VPCopyPolygonList(o->U.Pl);
            if (pls != nullptr) {
                if (VP_IS_POLYGON_OBJ(o) && SrfTessState.DumpObjsAsPolylines)
                    CloseEach(pls);
                VPGetLastPoly(pls)->Pnext = SrfTessPolys;
                SrfTessPolys = pls;
            }
        }
        if (o == Obj) // the input itself: its chain is the hierarchy's, not ours
            break;
    }
    if (converted != Obj)
        VPFreeObjectList(converted);
}

VPObjectStruct *SrfTessPolygons(VPObjectStruct *Objs, int Adaptive, int TrianglesOnly,
                                double Tolerance, double MaxEdgeLen)
{
    SrfTessPolys = nullptr;
    SrfTessState.DumpObjsAsPolylines = 0;
    SrfTessState.DrawFFGeom = 1;
    SrfTessState.FineNess = Tolerance;
    SrfTessState.ComputeUV = 1;
    SrfTessState.ComputeNrml = 1;
    VPPolygonStruct *polys = Gather(Objs, Adaptive);
    if (polys == nullptr)
        return nullptr;
    VPObjectStruct *obj = VPGenPOLYObject(polys);
    if (TrianglesOnly || MaxEdgeLen > 0) {
        VPObjectStruct *tris = GMConvertPolysToTriangles(obj);
        VPFreeObject(obj);
        obj = tris;
    }
    if (obj != nullptr && MaxEdgeLen > 0) {
        VPPolygonStruct *limited = GMLimitTrianglesEdgeLen(obj->U.Pl, MaxEdgeLen);
        VPFreePolygonList(obj->U.Pl);
        obj->U.Pl = limited;
    }
    return obj;
}

VPObjectStruct *SrfTessPolylines(VPObjectStruct *Objs, int Adaptive, const int *NumIsocrvs,
                                 double Tolerance)
{
    SrfTessPolys = nullptr;
    SrfTessState.DumpObjsAsPolylines = 1;
    SrfTessState.DrawFFGeom = 1;
    for (int i = 0; i < 3; i++)
        SrfTessState.NumOfIsolines[i] = NumIsocrvs[i];
    SrfTessState.CrvApproxTolSamples = Tolerance;
    SrfTessState.CrvApproxMethod = Adaptive ? 1 : 0;
    SrfTessState.FineNess = Tolerance;
    SrfTessState.ComputeUV = 1;
    VPPolygonStruct *polys = Gather(Objs, Adaptive);
    return polys != nullptr ? VPGenPOLYLINEObject(polys) : nullptr;
}

const VPFFCState &SrfTessCurrentState()
{
    return SrfTessState;
}
