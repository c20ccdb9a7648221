// Bounding boxes of kernel objects: the dispatch over object kinds, lists and
// record chains, merging, and the box settings.
#include <algorithm>
#include <atomic>
#include <cstddef>

#include "geom/bbox_internal.h"
#include "common/exception_guard.h"

namespace
{

// Computes axis-aligned boxes of kernel objects by starting from an inverted, empty box and
// widening it with each piece of geometry found. The entry points check their arguments, empty the
// caller's box and hand over to AddObjectToBox, which picks the walk for the object's kind and
// calls itself for list members. The geometry helpers only ever widen, so the order of pieces does
// not matter, but MakeEmptyBox has to come first. Two atomic flags hold process-wide settings,
// read through PreciseBoxes and IgnoreNonPosWeights.
std::atomic<int> PreciseFlag{FALSE};
std::atomic<int> IgnoreNonPosWeightFlag{FALSE};

using vorn::geom::MergeIntoBox;

// An object without the attribute counts as visible, and so does one whose attribute is 0.
bool IsInvisible(const VPObjectStruct *Obj)
{
    const int value = AttrIDGetObjectIntAttrib(Obj, VORN_ATTR_ID_INVISIBLE);
    return value != VORN_ATTR_MISSING_INT && value != 0;
}

// The vertex list may be circular or end in null; coming back to First ends the walk, without
// which a circular list would loop forever. A null First adds nothing.
void AddVerticesToBox(GMBBBboxStruct &Box, const VPVertexStruct *First)
{
    const VPVertexStruct *v = First;
    while (v != nullptr) {
        vorn::geom::AddPointToBox(Box, v->Coord, 3);
        v = v->Pnext == First ? nullptr : v->Pnext;
    }
}

// The trimming curves are not looked at, so the box can be larger than the part that remains.
void AddTrimSrfsToBox(GMBBBboxStruct &Box, const TrimSrfStruct *TrimSrfs)
{
    // The trimmed part lies on the surface, so the surface's box holds it.
    for (const TrimSrfStruct *t = TrimSrfs; t != nullptr; t = t->Pnext)
        if (t->Srf != nullptr)
            vorn::geom::AddSurfaceToBox(Box, t->Srf);
}

void AddTrivarsToBox(GMBBBboxStruct &Box, const TrivTVStruct *TVs)
{
    for (const TrivTVStruct *tv = TVs; tv != nullptr; tv = tv->Pnext)
        vorn::geom::AddTrivarToBox(Box, tv);
}

// Widens Box without resetting it, which lets list members and chained records gather in one box.
void AddObjectToBox(GMBBBboxStruct &Box, const VPObjectStruct *Obj, bool IgnoreInvisible)
{
    using namespace vorn::geom;
    // Tested before the members are visited, so an invisible list hides everything in it, visible
    // members included.
    if (IgnoreInvisible && IsInvisible(Obj))
        return;
    switch (Obj->ObjType) {
    case VP_OBJ_POLY:
        for (const VPPolygonStruct *p = Obj->U.Pl; p != nullptr; p = p->Pnext)
            AddVerticesToBox(Box, p->PVertex);
        break;
    case VP_OBJ_POINT:
    case VP_OBJ_VECTOR:
        AddPointToBox(Box, Obj->U.Pt, 3);
        break;
    case VP_OBJ_CTLPT: {
        const CagdCtlPtStruct &ctlPt = Obj->U.CtlPt;
        // The point type decides which coordinates are read, so a control point with an invalid
        // one adds nothing.
        if (!CAGD_IS_VALID_PT_TYPE(ctlPt.PtType))
            break;
        double *points[CAGD_MAX_PT_SIZE];
        // Gives each coordinate its own one-element array, the layout TensorMesh expects. The cast
        // is there because TensorMesh takes pointers to non-const doubles.
        for (int k = 0; k < CAGD_MAX_PT_SIZE; k++)
            points[k] = const_cast<double *>(&ctlPt.Coords[k]);
        const int one = 1;
        // A mesh of one point and order 1, so that weights are handled as for any other mesh: a
        // rational point with weight 2 and stored x of 6 counts as x = 3.
        const TensorMesh mesh = {points, ctlPt.PtType, 1, &one, &one, nullptr, nullptr, false};
        AddTensorMeshToBox(Box, mesh);
        break;
    }
    case VP_OBJ_CURVE:
        for (const CagdCrvStruct *c = Obj->U.Crvs; c != nullptr; c = c->Pnext)
            AddCurveToBox(Box, c);
        break;
    case VP_OBJ_SURFACE:
        for (const CagdSrfStruct *s = Obj->U.Srfs; s != nullptr; s = s->Pnext)
            AddSurfaceToBox(Box, s);
        break;
    case VP_OBJ_TRIMSRF:
        AddTrimSrfsToBox(Box, Obj->U.TrimSrfs);
        break;
    case VP_OBJ_TRIVAR:
        AddTrivarsToBox(Box, Obj->U.Trivars);
        break;
    case VP_OBJ_TRISRF:
        for (const TrngTriangSrfStruct *t = Obj->U.TriSrfs; t != nullptr; t = t->Pnext)
            AddTriSrfToBox(Box, t);
        break;
    case VP_OBJ_MULTIVAR:
        for (const MvarMVStruct *mv = Obj->U.MultiVars; mv != nullptr; mv = mv->Pnext)
            AddMultiVarToBox(Box, mv);
        break;
    case VP_OBJ_MODEL:
        for (const MdlModelStruct *m = Obj->U.Mdls; m != nullptr; m = m->Pnext)
            for (const MdlTrimSrfStruct *s = m->TrimSrfList; s != nullptr; s = s->Pnext)
                if (s->Srf != nullptr)
                    AddSurfaceToBox(Box, s->Srf);
        break;
    case VP_OBJ_VMODEL:
        for (const VMdlVModelStruct *vm = Obj->U.VMdls; vm != nullptr; vm = vm->Pnext)
            for (const VMdlVolumeElementStruct *e = vm->VolElements; e != nullptr; e = e->Pnext) {
                // An element may carry trivariates, boundary surfaces or both; a null list adds
                // nothing.
                AddTrivarsToBox(Box, e->TV);
                AddTrimSrfsToBox(Box, e->BndrySrfs);
            }
        break;
    case VP_OBJ_VXL_VMODEL:
        for (const VMdlVoxelVModelStruct *v = Obj->U.VxlVMdls; v != nullptr; v = v->Pnext) {
            // Two opposite corners are enough, since each coordinate is widened separately.
            AddPointToBox(Box, v->Min, 3);
            AddPointToBox(Box, v->Max, 3);
        }
        break;
    case VP_OBJ_LIST_OBJ:
        // The list's length is not asked for; the first null member ends the loop.
        for (int i = 0;; i++) {
            const VPObjectStruct *member = VPListObjectGet(Obj, i);
            if (member == nullptr)
                break;
            AddObjectToBox(Box, member, IgnoreInvisible);
        }
        break;
    default:
        // Instances (placed by name elsewhere), numbers, strings, matrices and
        // planes have no extent.
        break;
    }
}

// When both pointers are null the message names the box. The callers return null after a false
// result.
bool CheckArgs(const char *FuncName, const void *Obj, const GMBBBboxStruct *Bbox)
{
    if (Obj != nullptr && Bbox != nullptr)
        return true;
    VornFatalErrorPrintf("%s: null %s\n", FuncName, Bbox == nullptr ? "box" : "object");
    return false;
}

} // namespace

namespace vorn::geom
{

// Minimum above maximum in every coordinate, so the first point added sets both bounds. A box to
// which nothing is added keeps these values and Dim 0.
void MakeEmptyBox(GMBBBboxStruct &Box)
{
    std::fill(std::begin(Box.Min), std::end(Box.Min), VORN_INFINITY);
    std::fill(std::begin(Box.Max), std::end(Box.Max), -VORN_INFINITY);
    Box.Dim = 0;
}

// Coordinate by coordinate, so that an empty box (infinite bounds) changes
// nothing and a box filled by a caller counts whatever its Dim says.
void MergeIntoBox(GMBBBboxStruct &Box, const GMBBBboxStruct &Box2)
{
    for (int k = 0; k < GM_BBOX_MAX_DIM; k++) {
        Box.Min[k] = std::min(Box.Min[k], Box2.Min[k]);
        Box.Max[k] = std::max(Box.Max[k], Box2.Max[k]);
    }
    Box.Dim = std::max(Box.Dim, Box2.Dim);
}

// Missing coordinates count as 0 and still widen the box: the point (3, 5) put into an empty box
// gives z the range [0, 0] and Dim 2; adding (1, 2, 4) makes it [0, 4] and Dim 3.
void AddPointToBox(GMBBBboxStruct &Box, const double *Coords, int NumCoords)
{
    for (int k = 0; k < GM_BBOX_MAX_DIM; k++) {
        const double c = k < NumCoords ? Coords[k] : 0.0;
        Box.Min[k] = std::min(Box.Min[k], c);
        Box.Max[k] = std::max(Box.Max[k], c);
    }
    Box.Dim = std::max(Box.Dim, NumCoords);
}

// Lo moves only the minimum and Hi only the maximum, so Lo[k] must not exceed Hi[k].
void AddRangeToBox(GMBBBboxStruct &Box, const double *Lo, const double *Hi, int NumCoords)
{
    for (int k = 0; k < GM_BBOX_MAX_DIM; k++) {
        Box.Min[k] = std::min(Box.Min[k], k < NumCoords ? Lo[k] : 0.0);
        Box.Max[k] = std::max(Box.Max[k], k < NumCoords ? Hi[k] : 0.0);
    }
    Box.Dim = std::max(Box.Dim, NumCoords);
}

bool PreciseBoxes()
{
    return PreciseFlag.load() != FALSE;
}

bool IgnoreNonPosWeights()
{
    return IgnoreNonPosWeightFlag.load() != FALSE;
}

} // namespace vorn::geom

extern "C" {

// Looks at this one object and not at its Pnext, unlike GMBBComputeBboxObjectList. The handler
// keeps exceptions from crossing the C interface and returns null; the box may then be partly
// filled.
GMBBBboxStruct *GMBBComputeBboxObject(const VPObjectStruct *Obj, GMBBBboxStruct *Bbox,
                                      VornBType IgnoreInvisible)
try {
    if (!CheckArgs("GMBBComputeBboxObject", Obj, Bbox))
        return nullptr;
    vorn::geom::MakeEmptyBox(*Bbox);
    AddObjectToBox(*Bbox, Obj, IgnoreInvisible != FALSE);
    return Bbox;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

GMBBBboxStruct *GMBBComputeBboxObjectList(const VPObjectStruct *ObjList, GMBBBboxStruct *Bbox,
                                          VornBType IgnoreInvisible)
try {
    if (!CheckArgs("GMBBComputeBboxObjectList", ObjList, Bbox))
        return nullptr;
    vorn::geom::MakeEmptyBox(*Bbox);
    // Each object on the chain is tested for visibility by itself; one box holds them all.
    for (const VPObjectStruct *obj = ObjList; obj != nullptr; obj = obj->Pnext)
        AddObjectToBox(*Bbox, obj, IgnoreInvisible != FALSE);
    return Bbox;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

GMBBBboxStruct *GMBBComputeOnePolyBbox(const VPPolygonStruct *Pl, GMBBBboxStruct *Bbox)
try {
    if (!CheckArgs("GMBBComputeOnePolyBbox", Pl, Bbox))
        return nullptr;
    vorn::geom::MakeEmptyBox(*Bbox);
    // Takes this polygon alone, not those chained after it.
    AddVerticesToBox(*Bbox, Pl->PVertex);
    return Bbox;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

GMBBBboxStruct *GMBBMergeBbox(GMBBBboxStruct *Res, const GMBBBboxStruct *Bbox1,
                              const GMBBBboxStruct *Bbox2)
{
    if (Res == nullptr || Bbox1 == nullptr || Bbox2 == nullptr) {
        VornFatalError("GMBBMergeBbox: null box\n");
        return nullptr;
    }
    // Merged in a local copy so that Res may be either input; writing Bbox1 straight into Res
    // would destroy Bbox2 when the two are the same box.
    GMBBBboxStruct merged = *Bbox1;
    MergeIntoBox(merged, *Bbox2);
    *Res = merged;
    return Res;
}

// Returns the previous setting, swapped in one atomic step, so a caller can put it back
// afterwards. The setting holds for all threads.
VornBType GMBBSetBBoxPrecise(VornBType Precise)
{
    return PreciseFlag.exchange(Precise);
}

VornBType CagdIgnoreNonPosWeightBBox(VornBType IgnoreNonPosWeight)
{
    return IgnoreNonPosWeightFlag.exchange(IgnoreNonPosWeight);
}

} // extern "C"

// The struct's layout is part of the interface: a change to its arrays or their order stops the
// build here instead of shifting the bounds under callers.
static_assert(offsetof(GMBBBboxStruct, Max) == 152, "callers read the maximum at byte 152");
static_assert(offsetof(GMBBBboxStruct, Dim) == 304);
