// Reversed copies of objects (the unary minus of the script language) and the
// reversal of vertex lists.
#include <cstring>

#include "common/poly_walk.h"
#include "geom.h"
#include "vp/reverse_internal.h"
#include "common/exception_guard.h"

namespace {

using namespace vorn::vp;

// Deeper nesting can only be a list that holds itself.
constexpr int kMaxListDepth = 10000;

// Relinks the vertices in the opposite order, keeping a ring a ring and a chain
// a chain; returns the new first vertex (the old last).
VPVertexStruct *RelinkReversed(VPVertexStruct *First)
{
    if (First == nullptr)
        return nullptr;
    const bool ring = VPGetLastVrtx(First)->Pnext == First;
    VPVertexStruct *previous = nullptr, *v = First;
    do {
        VPVertexStruct *next = v->Pnext;
        v->Pnext = previous;
        previous = v;
        v = next;
    } while (v != nullptr && v != First);
    if (ring)
        First->Pnext = previous;
    return previous;
}

// What a vertex records about the edge to its successor (internal tag,
// adjacent polygon) belongs, after a reversal, to its new predecessor: the new
// vertex k takes what new vertex k + 1 had (the last takes the first's).
void ShiftEdgeData(VPVertexStruct *First)
{
    const int firstTags = First->Tags & VP_VRTX_INTERNAL_TAG;
    VPPolygonStruct *firstAdj = First->PAdj;
    VPVertexStruct *v = First;
    for (VPVertexStruct *next = v->Pnext; next != nullptr && next != First;
         v = next, next = next->Pnext) {
        v->Tags = (v->Tags & ~VP_VRTX_INTERNAL_TAG) | (next->Tags & VP_VRTX_INTERNAL_TAG);
        v->PAdj = next->PAdj;
    }
    v->Tags = (v->Tags & ~VP_VRTX_INTERNAL_TAG) | firstTags;
    v->PAdj = firstAdj;
}

void ReversePolygon(VPPolygonStruct *Pl, bool FlipNormals)
{
    Pl->PVertex = RelinkReversed(Pl->PVertex);
    if (Pl->PVertex != nullptr)
        ShiftEdgeData(Pl->PVertex);
    if (Pl->Tags & VP_POLY_PLANE_TAG)
        for (double &coef : Pl->Plane)
            coef = -coef;
    if (!FlipNormals)
        return;
    vorn::ForEachVertex(Pl->PVertex, [](VPVertexStruct *V) {
        for (double &c : V->Normal)
            c = -c;
    });
}

// Replaces the record chain an object holds by Reversed (null: failure).
template <typename Record, typename FreeChain>
bool Exchange(Record *&Slot, Record *Reversed, FreeChain freeChain)
{
    if (Reversed == nullptr)
        return false;
    freeChain(Slot);
    Slot = Reversed;
    return true;
}

char *ReversedString(const char *Str)
{
    const size_t length = std::strlen(Str);
    char *out = static_cast<char *>(VornMalloc(length + 1));
    if (out == nullptr)
        return nullptr;
    for (size_t i = 0; i < length; ++i)
        out[i] = Str[length - 1 - i];
    out[length] = '\0';
    return out;
}

bool ReverseInPlace(VPObjectStruct *Obj, int Depth);

bool ReverseMembers(VPObjectStruct *ListObj, int Depth)
{
    if (Depth >= kMaxListDepth) {
        VornFatalError("VPReverseObject: list nested too deep\n");
        return false;
    }
    for (int i = 0; VPObjectStruct *member = VPListObjectGet(ListObj, i); ++i)
        if (!ReverseInPlace(member, Depth + 1))
            return false;
    return true;
}

// Reverses Obj, a private copy, kind by kind; false (reported) when it cannot be.
bool ReverseInPlace(VPObjectStruct *Obj, int Depth)
{
    switch (Obj->ObjType) {
    case VP_OBJ_POLY:
        for (VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext)
            ReversePolygon(pl, VP_IS_POLYGON_OBJ(Obj));
        return true;
    case VP_OBJ_NUMERIC:
        Obj->U.R = -Obj->U.R;
        return true;
    case VP_OBJ_POINT:
    case VP_OBJ_VECTOR:
        for (double &c : Obj->U.Pt)
            c = -c;
        return true;
    case VP_OBJ_PLANE:
        for (double &c : Obj->U.Plane)
            c = -c;
        return true;
    case VP_OBJ_CTLPT: {
        CagdCtlPtStruct &pt = Obj->U.CtlPt;
        const int numCoords = CAGD_NUM_OF_PT_COORD(pt.PtType);
        for (int i = 1; i <= numCoords; ++i)
            pt.Coords[i] = -pt.Coords[i]; // the weight stays: w (-x) is -(w x)
        return true;
    }
    case VP_OBJ_MATRIX:
        return MatInverseMatrix(*Obj->U.Mat, *Obj->U.Mat) != FALSE;
    case VP_OBJ_STRING: {
        char *reversed = ReversedString(Obj->U.Str != nullptr ? Obj->U.Str : "");
        if (reversed == nullptr)
            return false;
        VornFree(Obj->U.Str);
        Obj->U.Str = reversed;
        return true;
    }
    case VP_OBJ_CURVE:
        return Exchange(Obj->U.Crvs, ReverseCurveChain(Obj->U.Crvs), CagdCrvFreeList);
    case VP_OBJ_SURFACE:
        return Exchange(Obj->U.Srfs, ReverseSurfaceChain(Obj->U.Srfs), CagdSrfFreeList);
    case VP_OBJ_TRIMSRF:
        return Exchange(Obj->U.TrimSrfs, ReverseTrimSrfChain(Obj->U.TrimSrfs), TrimSrfFreeList);
    case VP_OBJ_MODEL:
        return Exchange(Obj->U.Mdls, ReverseModelChain(Obj->U.Mdls), MdlModelFreeList);
    case VP_OBJ_LIST_OBJ:
        return ReverseMembers(Obj, Depth);
    default:
        VornFatalErrorPrintf("VPReverseObject: a %s object cannot be reversed\n",
                             VPGetObjectTypeAsString(Obj));
        return false;
    }
}

} // namespace

extern "C" {

VPObjectStruct *VPReverseObject(const VPObjectStruct *Obj)
try {
    if (Obj == nullptr) {
        VPFatalError(VP_ERR_UNDEF_OBJECT);
        return nullptr;
    }
    VPObjectStruct *copy = VPCopyObject(nullptr, Obj, TRUE);
    if (copy == nullptr)
        return nullptr;
    copy->Pnext = nullptr;
    if (!ReverseInPlace(copy, 0)) {
        VPFreeObject(copy);
        return nullptr;
    }
    copy->BBoxValid = FALSE;
    return copy;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void VPReverseVrtxList(VPPolygonStruct *Pl)
{
    if (Pl != nullptr)
        ReversePolygon(Pl, false);
}

VPVertexStruct *VPReverseVrtxList2(VPVertexStruct *V)
{
    return RelinkReversed(V);
}

} // extern "C"
