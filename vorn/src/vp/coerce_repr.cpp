// Dispatch of representation changes by object kind, the refusal message, and
// the periodic-compatibility tests shared by curves, surfaces and trivariates.
#include <algorithm>
#include <cmath>

#include "coerce_repr.h"
#include "common/record_chain.h"
#include "trim.h"
#include "triv.h"
#include "trng.h"

namespace vorn::vp {

const char *const kNotPeriodicCompatible =
    "not exactly periodic: the end points or the knot spacing do not repeat";

namespace {

// Names as the script's constants spell them.
const char *CodeName(int Code)
{
    switch (Code) {
    case CAGD_UNTRIMMED_TYPE:
        return "UNTRIMMED_TYPE";
    case CAGD_KV_PERIODIC_TYPE:
        return "KV_PERIODIC";
    case CAGD_KV_FLOAT_TYPE:
        return "KV_FLOAT";
    case CAGD_KV_OPEN_TYPE:
        return "KV_OPEN";
    case CAGD_POWER_TYPE:
        return "POWER_TYPE";
    case CAGD_BEZIER_TYPE:
        return "BEZIER_TYPE";
    case CAGD_BSPLINE_TYPE:
        return "BSPLINE_TYPE";
    default:
        return "GREGORY_TYPE";
    }
}

VPObjectStruct *Refuse(const char *Func, const VPObjectStruct *Obj, int Code,
                       const char *Why = nullptr)
{
    if (Why != nullptr)
        VornFatalErrorPrintf("%s: cannot coerce a %s to %s (%s)\n", Func,
                             VPGetObjectTypeAsString(Obj), CodeName(Code), Why);
    else
        VornFatalErrorPrintf("%s: cannot coerce a %s to %s\n", Func,
                             VPGetObjectTypeAsString(Obj), CodeName(Code));
    return nullptr;
}

// Every record of Chain through ToRepr, the resulting chains joined in order.
template <typename T>
T *ChainToRepr(const T *Chain, int Code, T *(*ToRepr)(const T *, int, const char *&),
               void (*FreeList)(T *), const char *&Why)
{
    T *head = nullptr, **tail = &head;
    for (const T *r = Chain; r != nullptr; r = r->Pnext) {
        T *converted = ToRepr(r, Code, Why);
        if (converted == nullptr) {
            FreeList(head);
            return nullptr;
        }
        *tail = converted;
        while (*tail != nullptr)
            tail = &(*tail)->Pnext;
    }
    return head;
}

// Payload of the result set by Fill(result, Why); false leaves nothing behind.
template <typename Fill>
VPObjectStruct *Build(const char *Func, const VPObjectStruct *Obj, int Code,
                      VPObjStructType Kind, Fill &&FillPayload)
{
    const char *why = nullptr;
    VPObjectStruct *result = NewLike(Obj, Kind);
    if (result == nullptr)
        return nullptr;
    if (!FillPayload(result, why)) {
        VPFreeObject(result);
        return why != nullptr ? Refuse(Func, Obj, Code, why) : nullptr;
    }
    return result;
}

bool IsSplineCode(int Code)
{
    return Code >= CAGD_KV_PERIODIC_TYPE && Code <= CAGD_BSPLINE_TYPE;
}

// The surfaces under the trimming loops, copied.
CagdSrfStruct *UntrimmedSurfaces(const TrimSrfStruct *Chain)
{
    CagdSrfStruct *head = nullptr, **tail = &head;
    for (const TrimSrfStruct *t = Chain; t != nullptr; t = t->Pnext) {
        *tail = CagdSrfCopy(t->Srf);
        if (*tail == nullptr) {
            CagdSrfFreeList(head);
            return nullptr;
        }
        tail = &(*tail)->Pnext;
    }
    return head;
}

// Gregory triangles become their Bezier stand-ins (exact on the boundary and at
// the centroid, see trng.h); Bezier triangles stay.
TrngTriangSrfStruct *TriSrfToBezier(const TrngTriangSrfStruct *T)
{
    return T->GType == TRNG_TRISRF_GREGORY_TYPE ? TrngCnvrtGregory2BzrTriSrf(T)
                                                  : TrngTriSrfCopy(T);
}

bool AllOfKind(const TrngTriangSrfStruct *Chain, TrngGeomType A, TrngGeomType B)
{
    for (const TrngTriangSrfStruct *t = Chain; t != nullptr; t = t->Pnext)
        if (t->GType != A && t->GType != B)
            return false;
    return true;
}

VPObjectStruct *CoerceTriSrf(const char *Func, const VPObjectStruct *Obj, int Code)
{
    const TrngTriangSrfStruct *chain = Obj->U.TriSrfs;
    if (Code == CAGD_BEZIER_TYPE &&
        AllOfKind(chain, TRNG_TRISRF_BEZIER_TYPE, TRNG_TRISRF_GREGORY_TYPE))
        return Build(Func, Obj, Code, VP_OBJ_TRISRF, [&](VPObjectStruct *R, const char *&) {
            R->U.TriSrfs = CopyChain(chain, TriSrfToBezier, TrngTriSrfFree);
            return chain == nullptr || R->U.TriSrfs != nullptr;
        });
    if (Code == CAGD_GREGORY_TYPE &&
        AllOfKind(chain, TRNG_TRISRF_GREGORY_TYPE, TRNG_TRISRF_GREGORY_TYPE))
        return VPCopyObject(nullptr, Obj, TRUE);
    return Refuse(Func, Obj, Code);
}

} // namespace

bool KnotsArePeriodic(const double *KV, int Length, int Order)
{
    const int period = Length - Order + 1;
    if (Order < 2 || period < 2)
        return false;
    const double span = KV[period + Order - 1] - KV[Order - 1];
    const double tol = 1e-10 * std::max(1.0, std::fabs(span));
    for (int j = 0; j + period < Length + Order; ++j)
        if (std::fabs(KV[j + period] - KV[j] - span) > tol)
            return false;
    return span > 0.0;
}

bool PointsRepeat(const double *const *Coords, int Size, int Length, int Order, int Stride)
{
    const int period = Length - Order + 1;
    double scale = 1.0;
    for (int c = 0; c < Size; ++c)
        for (int i = 0; i < Length; ++i)
            scale = std::max(scale, std::fabs(Coords[c][i * Stride]));
    for (int c = 0; c < Size; ++c)
        for (int i = 0; i < Order - 1; ++i)
            if (std::fabs(Coords[c][(i + period) * Stride] - Coords[c][i * Stride]) >
                1e-10 * scale)
                return false;
    return true;
}

VPObjectStruct *CoerceRepresentation(const char *Func, const VPObjectStruct *Obj, int Code)
{
    switch (Obj->ObjType) {
    case VP_OBJ_CURVE:
        if (IsSplineCode(Code))
            return Build(Func, Obj, Code, VP_OBJ_CURVE, [&](VPObjectStruct *R, const char *&Why) {
                R->U.Crvs = ChainToRepr(Obj->U.Crvs, Code, CrvToRepr, CagdCrvFreeList, Why);
                return R->U.Crvs != nullptr || Obj->U.Crvs == nullptr;
            });
        break;
    case VP_OBJ_SURFACE:
        if (IsSplineCode(Code))
            return Build(Func, Obj, Code, VP_OBJ_SURFACE,
                         [&](VPObjectStruct *R, const char *&Why) {
                             R->U.Srfs = ChainToRepr(Obj->U.Srfs, Code, SrfToRepr,
                                                     CagdSrfFreeList, Why);
                             return R->U.Srfs != nullptr || Obj->U.Srfs == nullptr;
                         });
        if (Code == CAGD_UNTRIMMED_TYPE) // a surface has no trimming to drop
            return VPCopyObject(nullptr, Obj, TRUE);
        break;
    case VP_OBJ_TRIVAR:
        if (IsSplineCode(Code))
            return Build(Func, Obj, Code, VP_OBJ_TRIVAR,
                         [&](VPObjectStruct *R, const char *&Why) {
                             R->U.Trivars = ChainToRepr(Obj->U.Trivars, Code, TVToRepr,
                                                        TrivTVFreeList, Why);
                             return R->U.Trivars != nullptr || Obj->U.Trivars == nullptr;
                         });
        break;
    case VP_OBJ_TRIMSRF:
        if (Code == CAGD_UNTRIMMED_TYPE)
            return Build(Func, Obj, Code, VP_OBJ_SURFACE, [&](VPObjectStruct *R, const char *&) {
                R->U.Srfs = UntrimmedSurfaces(Obj->U.TrimSrfs);
                return R->U.Srfs != nullptr || Obj->U.TrimSrfs == nullptr;
            });
        break;
    case VP_OBJ_TRISRF:
        return CoerceTriSrf(Func, Obj, Code);
    default:
        break;
    }
    return Refuse(Func, Obj, Code);
}

} // namespace vorn::vp
