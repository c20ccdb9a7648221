// Point types on objects: the common type of a list of points, converting such
// a list in place, and coercing one object to another point type or kind (the
// representation codes go on to coerce_repr.cpp).
// Points and vectors count as Euclidean 3D control points.
#include "obj_internal.h"

#include "chain_build.h"
#include "coerce_repr.h"
#include "common/point_convert.h"
#include "obj_kinds.h"
#include "coerce_kind.h"
#include "record_coerce.h"
#include "common/exception_guard.h"

namespace vorn::vp {

// Gives a conversion result Src's name and its own copy of Src's attributes. Payload and Tags are
// left to the caller, and null means the allocation failed, so test it before filling the payload.
VPObjectStruct *NewLike(const VPObjectStruct *Src, VPObjStructType Kind)
{
    VPObjectStruct *obj = VPAllocObject(Src->ObjName, Kind, nullptr);
    if (obj != nullptr)
        obj->Attr = AttrCopyAttributes(Src->Attr);
    return obj;
}

namespace {

// The control-point type a point-like object stands for; CAGD_PT_NONE for other kinds.
CagdPointType PointTypeOf(const VPObjectStruct *Obj)
{
    switch (Obj->ObjType) {
    case VP_OBJ_POINT:
    case VP_OBJ_VECTOR:
        return CAGD_PT_E3_TYPE;
    case VP_OBJ_CTLPT:
        // A control point whose stored type is not valid counts as not point-like, so the
        // coercions below refuse it instead of converting slots of unknown meaning.
        return CAGD_IS_VALID_PT_TYPE(Obj->U.CtlPt.PtType) ? Obj->U.CtlPt.PtType : CAGD_PT_NONE;
    default:
        return CAGD_PT_NONE;
    }
}

// A point-like object in the slot layout (slot 0 the weight).
void SlotsOf(const VPObjectStruct *Obj, double Slots[CAGD_MAX_PT_SIZE])
{
    if (Obj->ObjType == VP_OBJ_CTLPT) {
        for (int i = 0; i < CAGD_MAX_PT_SIZE; ++i)
            Slots[i] = Obj->U.CtlPt.Coords[i];
        return;
    }
    // Points and vectors carry no weight, so they get weight 1: the point (2, 3, 4) becomes slots
    // 1, 2, 3, 4.
    Slots[0] = 1.0;
    for (int i = 0; i < 3; ++i)
        Slots[i + 1] = Obj->U.Pt[i];
}

// Obj must be point-like, because SlotsOf reads any kind other than a control point as three
// reals. Callers pass uninitialised arrays, so Result is zeroed first and a slot the conversion
// does not write reads 0.
void ConvertedSlots(const VPObjectStruct *Obj, CagdPointType PType,
                    double Result[CAGD_MAX_PT_SIZE])
{
    double source[CAGD_MAX_PT_SIZE];
    SlotsOf(Obj, source);
    for (int i = 0; i < CAGD_MAX_PT_SIZE; ++i)
        Result[i] = 0.0;
    ConvertPoint(Result, PType, source, PointTypeOf(Obj));
}

VPObjectStruct *PointToCtlPt(const VPObjectStruct *Obj, CagdPointType PType)
{
    VPObjectStruct *result = NewLike(Obj, VP_OBJ_CTLPT);
    if (result == nullptr)
        return nullptr;
    result->U.CtlPt.PtType = PType;
    ConvertedSlots(Obj, PType, result->U.CtlPt.Coords);
    // A control point has a second attribute list in its record, besides the object's list that
    // NewLike copied. Points and vectors hold coordinates in U instead, so the field must not be
    // read for them.
    if (Obj->ObjType == VP_OBJ_CTLPT)
        result->U.CtlPt.Attr = AttrCopyAttributes(Obj->U.CtlPt.Attr);
    return result;
}

// Euclidean position (divided by the weight) as a point or a vector.
VPObjectStruct *PointToE3Kind(const VPObjectStruct *Obj, VPObjStructType Kind)
{
    VPObjectStruct *result = NewLike(Obj, Kind);
    if (result == nullptr)
        return nullptr;
    double slots[CAGD_MAX_PT_SIZE];
    ConvertedSlots(Obj, CAGD_PT_E3_TYPE, slots);
    // Slot 0 is skipped because the Euclidean form has no use for a weight. A P3 source with slots
    // 2, 4, 6, 8 ends as 2, 3, 4.
    for (int i = 0; i < 3; ++i)
        result->U.Pt[i] = slots[i + 1];
    return result;
}

// Each polyline (or polygon, closed through its first vertex again) becomes a
// linear B-spline curve through its vertices; the curves form one chain.
CagdCrvStruct *PolysToCurves(const VPObjectStruct *Obj)
{
    bool closed = VP_IS_POLYGON_OBJ(Obj);
    ChainBuilder<CagdCrvStruct> chain;
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        int count = VPVrtxListLen(pl->PVertex);
        // The extra control point closes a polygon: 4 vertices give 5 points, the last equal to
        // the first. A polygon of 2 vertices stays open, as closing it would only retrace its
        // single segment.
        int length = count + (closed && count > 2 ? 1 : 0);
        // A linear curve needs two control points, so shorter entries are skipped. If nothing else
        // is in the list, the function returns null, which the caller takes as a failed coercion.
        if (count < 2)
            continue;
        CagdCrvStruct *crv = BspCrvNew(length, 2, CAGD_PT_E3_TYPE);
        if (crv == nullptr) {
            CagdCrvFreeList(chain.Head);
            return nullptr;
        }
        const VPVertexStruct *v = pl->PVertex;
        // At the end of the vertex list v wraps to the first vertex, which supplies the closing
        // point: with 4 vertices, step i = 4 reads vertex 0 again.
        for (int i = 0; i < length; ++i, v = v->Pnext != nullptr ? v->Pnext : pl->PVertex)
            for (int k = 0; k < 3; ++k)
                crv->Points[k + 1][i] = v->Coord[k];
        chain.Append(crv);
    }
    return chain.Head;
}

// NotFreeform means the object's kind has no converter here and is reported by the caller; Failed
// means a converter yielded no chain, and the caller then returns null without a message of its
// own.
enum class FreeformCoercion { NotFreeform, Failed, Done };

// Sets Result's payload to Obj's K records in PType.
template <typename K>
FreeformCoercion Coerced(const VPObjectStruct *Obj, VPObjectStruct *Result, CagdPointType PType,
                         typename K::Record *(*CoerceOne)(const typename K::Record *,
                                                          CagdPointType))
{
    const typename K::Record *source = K::Of(Obj);
    K::Of(Result) = ConvertChain(
        source, [&](const typename K::Record *R) { return CoerceOne(R, PType); }, K::FreeList);
    // An empty source chain properly converts to an empty one, so a null result counts as a
    // failure only when there was something to convert.
    return source == nullptr || K::Of(Result) != nullptr ? FreeformCoercion::Done
                                                         : FreeformCoercion::Failed;
}

// Fixes the third argument of the library call, so that the function fits the two-parameter
// CoerceOne pointer that Coerced expects.
CagdCrvStruct *CoerceCrv(const CagdCrvStruct *Crv, CagdPointType PType)
{
    return CagdCoerceCrvTo(Crv, PType, FALSE);
}

CagdSrfStruct *CoerceSrf(const CagdSrfStruct *Srf, CagdPointType PType)
{
    return CagdCoerceSrfTo(Srf, PType, FALSE);
}

// Result must already have Obj's kind, since each case writes the payload through the same K it
// reads with. A kind without a case here ends as NotFreeform.
FreeformCoercion CoerceFreeforms(const VPObjectStruct *Obj, CagdPointType PType,
                                 VPObjectStruct *Result)
{
    switch (Obj->ObjType) {
    case VP_OBJ_CURVE:
        return Coerced<CurveKind>(Obj, Result, PType, CoerceCrv);
    case VP_OBJ_SURFACE:
        return Coerced<SurfaceKind>(Obj, Result, PType, CoerceSrf);
    case VP_OBJ_TRIMSRF:
        return Coerced<TrimSrfKind>(Obj, Result, PType, CoerceTrimSrfTo);
    case VP_OBJ_TRIVAR:
        return Coerced<TrivarKind>(Obj, Result, PType, CoerceTVTo);
    case VP_OBJ_TRISRF:
        return Coerced<TriSrfKind>(Obj, Result, PType, CoerceTriSrfTo);
    case VP_OBJ_MULTIVAR:
        return Coerced<MultiVarKind>(Obj, Result, PType, CoerceMVTo);
    case VP_OBJ_MODEL:
        return Coerced<ModelKind>(Obj, Result, PType, CoerceModelTo);
    case VP_OBJ_VMODEL:
        return Coerced<VModelKind>(Obj, Result, PType, CoerceVModelTo);
    default:
        return FreeformCoercion::NotFreeform;
    }
}

// Returns a null object so that callers can report the error and leave in a single return
// statement.
VPObjectStruct *CannotCoerce(const char *Func, const VPObjectStruct *Obj, int Code)
{
    VornFatalErrorPrintf("%s: cannot coerce a %s object to %d\n", Func,
                         VPGetObjectTypeAsString(Obj), Code);
    return nullptr;
}

// Point-like objects come back as control points even when PType is E3, so a plain point changes
// kind here. Freeform objects keep their kind and have their records converted.
VPObjectStruct *CoerceToPointType(const char *Func, const VPObjectStruct *Obj,
                                  CagdPointType PType)
{
    if (PointTypeOf(Obj) != CAGD_PT_NONE)
        return PointToCtlPt(Obj, PType);
    VPObjectStruct *result = NewLike(Obj, Obj->ObjType);
    if (result == nullptr)
        return nullptr;
    // NewLike does not carry Tags over; they still apply here because the kind stays the same.
    result->Tags = Obj->Tags;
    FreeformCoercion outcome = CoerceFreeforms(Obj, PType, result);
    if (outcome != FreeformCoercion::Done) {
        VPFreeObject(result);
        return outcome == FreeformCoercion::Failed ? nullptr : CannotCoerce(Func, Obj, PType);
    }
    return result;
}

// Cases that do not apply break out of the switch and go on to the freeform conversions, then to a
// plain copy when the kind is already right, and only then to the error.
VPObjectStruct *CoerceToKind(const char *Func, const VPObjectStruct *Obj, int Kind)
{
    bool pointLike = PointTypeOf(Obj) != CAGD_PT_NONE;
    switch (Kind) {
    case VP_OBJ_POINT:
    case VP_OBJ_VECTOR:
        if (pointLike)
            return PointToE3Kind(Obj, static_cast<VPObjStructType>(Kind));
        break;
    case VP_OBJ_CTLPT:
        // The control point keeps the source's own point type: a point or vector gives E3, and a
        // P2 control point stays P2.
        if (pointLike)
            return PointToCtlPt(Obj, PointTypeOf(Obj));
        break;
    case VP_OBJ_CURVE:
        if (Obj->ObjType == VP_OBJ_POLY) {
            CagdCrvStruct *crvs = PolysToCurves(Obj);
            if (crvs == nullptr)
                return CannotCoerce(Func, Obj, Kind); // no polyline of two or more vertices
            // The curves belong to this function until the result takes them, so they have to be
            // freed when no result can be allocated.
            VPObjectStruct *result = NewLike(Obj, VP_OBJ_CURVE);
            if (result == nullptr)
                CagdCrvFreeList(crvs);
            else
                result->U.Crvs = crvs;
            return result;
        }
        break;
    default:
        break;
    }
    if (IsFreeformKindConversion(Obj, Kind)) {
        VPObjectStruct *result = CoerceFreeformKind(Obj, Kind);
        return result != nullptr ? result : CannotCoerce(Func, Obj, Kind);
    }
    // Nothing to convert, yet the caller still gets a separate object with the whole chain copied,
    // never Obj itself.
    if (Kind == Obj->ObjType)
        return VPCopyObject(nullptr, Obj, TRUE);
    return CannotCoerce(Func, Obj, Kind);
}

VPObjectStruct *CoerceObject(const char *Func, const VPObjectStruct *Obj, int Code)
{
    if (Obj == nullptr) {
        VPFatalError(VP_ERR_UNDEF_OBJECT);
        return nullptr;
    }
    // One integer carries point types, representation codes and object kinds. The tests run in
    // this order, so a value that fell in two ranges would be taken by the earlier one.
    if (CAGD_IS_VALID_PT_TYPE(Code))
        return CoerceToPointType(Func, Obj, static_cast<CagdPointType>(Code));
    if (Code >= CAGD_UNTRIMMED_TYPE && Code <= CAGD_GREGORY_TYPE)
        return CoerceRepresentation(Func, Obj, Code);
    return CoerceToKind(Func, Obj, Code);
}

} // namespace

} // namespace vorn::vp

using namespace vorn::vp;

extern "C" {

// Starts from PType (none when it is not a valid point type) and merges in the
// type of every element; an empty list gives PType.
CagdPointType VPCoerceCommonSpace(const VPObjectStruct *PtObjList, CagdPointType PType)
try {
    if (!RequireList(PtObjList))
        return CAGD_PT_NONE;
    CagdPointType common = CAGD_IS_VALID_PT_TYPE(PType) ? PType : CAGD_PT_NONE;
    int length = ListLength(PtObjList);
    for (int i = 0; i < length; ++i) {
        CagdPointType type = PointTypeOf(PtObjList->U.Lst.PObjList[i]);
        if (type == CAGD_PT_NONE) {
            VornFatalError("VPCoerceCommonSpace: Non point object found in list\n");
            return CAGD_PT_NONE;
        }
        // CAGD_PT_NONE stands for "nothing seen yet" and is not a type to merge with, so the first
        // element's type is then taken as it is.
        common = common == CAGD_PT_NONE ? type : CagdMergePointType(common, type);
    }
    return common;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// The target is the common type of PType and the list's elements, so nothing
// is lost: VPCoercePtsListTo(list, E1) brings a list to its own common type.
// The list is unchanged when an element is not point-like.
CagdPointType VPCoercePtsListTo(VPObjectStruct *PtObjList, CagdPointType PType)
try {
    // This pass checks every element before any is changed, which is why a bad element leaves the
    // list intact and the loop below can assume point-like elements. An empty list with an invalid
    // PType also stops here.
    CagdPointType target = VPCoerceCommonSpace(PtObjList, PType);
    if (target == CAGD_PT_NONE)
        return CAGD_PT_NONE;
    int length = ListLength(PtObjList);
    for (int i = 0; i < length; ++i) {
        VPObjectStruct *element = PtObjList->U.Lst.PObjList[i];
        double slots[CAGD_MAX_PT_SIZE];
        // The slots are taken before the element changes kind, because afterwards its old
        // coordinates could no longer be read as a point or vector.
        ConvertedSlots(element, target, slots);
        if (element->ObjType != VP_OBJ_CTLPT)
            VPReallocNewTypeObject(element, VP_OBJ_CTLPT);
        // Elements are altered in place, so anyone else holding a pointer to one sees the new type
        // too.
        element->U.CtlPt.PtType = target;
        for (int k = 0; k < CAGD_MAX_PT_SIZE; ++k)
            element->U.CtlPt.Coords[k] = slots[k];
    }
    return target;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Accepts the same codes as VPCoerceObjectTo, kinds and representations included; only the
// function name in error messages differs. Obj is left unchanged and the result is a new object.
VPObjectStruct *VPCoerceObjectPtTypeTo(const VPObjectStruct *Obj, int NewType)
try {
    return CoerceObject("VPCoerceObjectPtTypeTo", Obj, NewType);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *VPCoerceObjectTo(const VPObjectStruct *Obj, int NewType)
try {
    return CoerceObject("VPCoerceObjectTo", Obj, NewType);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
