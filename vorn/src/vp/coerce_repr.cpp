// Dispatch of representation changes by object kind, the refusal message, and
// the periodic-compatibility tests shared by curves, surfaces and trivariates.
#include <algorithm>
#include <cmath>

#include "chain_build.h"
#include "coerce_repr.h"
#include "obj_kinds.h"
#include "trim.h"
#include "triv.h"
#include "trng.h"

namespace vorn::vp {

// A const pointer at namespace scope is local to its source file unless declared extern before, so
// this definition depends on the declaration in coerce_repr.h. The text is worded to fit the
// brackets of the message in Refuse.
const char *const kNotPeriodicCompatible =
    "not exactly periodic: the end points or the knot spacing do not repeat";

namespace {

// Names as the script's constants spell them.
const char *CodeName(int Code)
{
    // Any code not listed falls to the default and is reported as GREGORY_TYPE, so a new code
    // needs its own case.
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

// Always returns null, so callers can report and leave in one statement.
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

// Payload of the result set by Fill(result, Why); false leaves nothing behind.
template <typename Fill>
VPObjectStruct *Build(const char *Func, const VPObjectStruct *Obj, int Code,
                      VPObjStructType Kind, Fill &&FillPayload)
{
    // why tells two failures apart. If the fill sets it, the change was refused and nothing is
    // reported yet, so Refuse prints it; if it stays null, the failing routine has already
    // reported and a second message would be noise.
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

// A range test, which depends on the spline codes being numbered without foreign codes between
// KV_PERIODIC and BSPLINE.
bool IsSplineCode(int Code)
{
    return Code >= CAGD_KV_PERIODIC_TYPE && Code <= CAGD_BSPLINE_TYPE;
}

// A K object with every record of Obj's chain through ToRepr.
template <typename K>
VPObjectStruct *SplineToRepr(const char *Func, const VPObjectStruct *Obj, int Code,
                             typename K::Record *(*ToRepr)(const typename K::Record *, int,
                                                           const char *&))
{
    // K ties an object kind to its record type, its union member and its list free function, so
    // one body serves curves, surfaces and trivariates. Why is captured by reference and carries
    // the reason from ToRepr back to Build.
    return Build(Func, Obj, Code, K::Kind, [&](VPObjectStruct *R, const char *&Why) {
        K::Of(R) = ConvertChain(
            K::Of(Obj), [&](const typename K::Record *Rec) { return ToRepr(Rec, Code, Why); },
            K::FreeList);
        // ConvertChain gives null both on failure and for an empty chain; the second test keeps an
        // object without records a success.
        return K::Of(R) != nullptr || K::Of(Obj) == nullptr;
    });
}

// Gregory triangles become their Bezier stand-ins (exact on the boundary and at
// the centroid, see trng.h); Bezier triangles stay.
TrngTriangSrfStruct *TriSrfToBezier(const TrngTriangSrfStruct *T)
{
    // Both branches make new records, so the result never shares a triangle with Obj.
    return T->GType == TRNG_TRISRF_GREGORY_TYPE ? TrngCnvrtGregory2BzrTriSrf(T)
                                                  : TrngTriSrfCopy(T);
}

// True for an empty chain. Pass the same type twice to ask for a single type.
bool AllOfKind(const TrngTriangSrfStruct *Chain, TrngGeomType A, TrngGeomType B)
{
    for (const TrngTriangSrfStruct *t = Chain; t != nullptr; t = t->Pnext)
        if (t->GType != A && t->GType != B)
            return false;
    return true;
}

// The chain is checked as a whole before any work, so one triangle of another type refuses the
// entire object. Gregory is reachable only from Gregory, as a plain copy; Bezier triangles are not
// converted to it.
VPObjectStruct *CoerceTriSrf(const char *Func, const VPObjectStruct *Obj, int Code)
{
    const TrngTriangSrfStruct *chain = Obj->U.TriSrfs;
    if (Code == CAGD_BEZIER_TYPE &&
        AllOfKind(chain, TRNG_TRISRF_BEZIER_TYPE, TRNG_TRISRF_GREGORY_TYPE))
        return Build(Func, Obj, Code, VP_OBJ_TRISRF, [&](VPObjectStruct *R, const char *&) {
            R->U.TriSrfs = ConvertChain(chain, TriSrfToBezier, TrngTriSrfFreeList);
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
    // With Length 7 and Order 4 the period is 4, and the domain runs from KV[3] to KV[7]. Knots 0,
    // 1, ..., 10 give a span of 4, and each knot lies 4 below the one four places on, so they
    // pass. Open knots 0 0 0 0 1 2 3 4 4 4 4 have the same span but fail at once, as KV[4] - KV[0]
    // is 1.
    const int period = Length - Order + 1;
    if (Order < 2 || period < 2)
        return false;
    const double span = KV[period + Order - 1] - KV[Order - 1];
    // Relative for spans above 1, absolute below.
    const double tol = 1e-10 * std::max(1.0, std::fabs(span));
    for (int j = 0; j + period < Length + Order; ++j)
        if (std::fabs(KV[j + period] - KV[j] - span) > tol)
            return false;
    // A zero span would pass the loop when all knots coincide, so it is turned down here.
    return span > 0.0;
}

// For Length 7 and Order 4, points 4, 5 and 6 are compared with 0, 1 and 2. Stride lets the same
// test walk one line of a mesh. A Length below Order - 1 would make the indices negative, which
// KnotsArePeriodic excludes when it is asked first.
bool PointsRepeat(const double *const *Coords, int Size, int Length, int Order, int Stride)
{
    const int period = Length - Order + 1;
    // The tolerance follows the largest coordinate of this line of points, and never drops below
    // 1e-10.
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

// A case that does not know the code breaks out of the switch, so every unsupported pair meets the
// one Refuse at the end. Success gives a new object, even where nothing has to change.
VPObjectStruct *CoerceRepresentation(const char *Func, const VPObjectStruct *Obj, int Code)
{
    switch (Obj->ObjType) {
    case VP_OBJ_CURVE:
        if (IsSplineCode(Code))
            return SplineToRepr<CurveKind>(Func, Obj, Code, CrvToRepr);
        break;
    case VP_OBJ_SURFACE:
        if (IsSplineCode(Code))
            return SplineToRepr<SurfaceKind>(Func, Obj, Code, SrfToRepr);
        if (Code == CAGD_UNTRIMMED_TYPE) // a surface has no trimming to drop
            return VPCopyObject(nullptr, Obj, TRUE);
        break;
    case VP_OBJ_TRIVAR:
        if (IsSplineCode(Code))
            return SplineToRepr<TrivarKind>(Func, Obj, Code, TVToRepr);
        break;
    case VP_OBJ_TRIMSRF:
        // The surfaces under the trimming loops, copied.
        if (Code == CAGD_UNTRIMMED_TYPE)
            return Build(Func, Obj, Code, VP_OBJ_SURFACE, [&](VPObjectStruct *R, const char *&) {
                // The trimming curves are left behind, so the result covers each surface's full
                // domain.
                R->U.Srfs = ConvertChain(
                    Obj->U.TrimSrfs, [](const TrimSrfStruct *T) { return CagdSrfCopy(T->Srf); },
                    CagdSrfFreeList);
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
