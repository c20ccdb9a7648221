// Freeforms split into one scalar freeform per stored coordinate, and merged
// back: the scalars keep the freeform's kind, orders, lengths and knots and
// hold its stored coordinates as they are (homogeneous when rational), so
// that a split followed by a merge gives the control points back exactly.
#include <algorithm>
#include <cstring>

#include "symb.h"
#include "common/exception_guard.h"

namespace {

void Report(int ErrCode)
{
    VornSymbFatalError(ErrCode);
}

// A scalar curve of Crv's shape holding Values.
CagdCrvStruct *ScalarCrv(const CagdCrvStruct *Crv, const double *Values)
{
    CagdCrvStruct *s = nullptr;
    // The periodic constructor serves open B-splines as well, since it takes the periodic flag
    // from Crv.
    if (CAGD_IS_BSPLINE_CRV(Crv)) {
        s = BspPeriodicCrvNew(Crv->Length, Crv->Order, Crv->Periodic, CAGD_PT_E1_TYPE);
        // Length, order and periodicity are those of Crv, so Crv's knot count is also the size of
        // the new knot vector.
        if (s != nullptr)
            std::memcpy(s->KnotVector, Crv->KnotVector, sizeof(double) * CAGD_CRV_KV_LEN(Crv));
    }
    else {
        s = CagdCrvNew(Crv->GType, CAGD_PT_E1_TYPE, Crv->Length);
    }
    // An E1 record keeps its values in Points[1], whichever coordinate they came from. The weights
    // of a rational curve therefore also land in slot 1 of their scalar, as plain values.
    if (s != nullptr)
        std::memcpy(s->Points[1], Values, sizeof(double) * Crv->Length);
    return s;
}

// The surface counterpart of ScalarCrv. Values must hold ULength * VLength numbers in the
// surface's own control point order, because they are copied as one block.
CagdSrfStruct *ScalarSrf(const CagdSrfStruct *Srf, const double *Values)
{
    CagdSrfStruct *s = nullptr;
    if (CAGD_IS_BSPLINE_SRF(Srf)) {
        s = BspPeriodicSrfNew(Srf->ULength, Srf->VLength, Srf->UOrder, Srf->VOrder,
                              Srf->UPeriodic, Srf->VPeriodic, CAGD_PT_E1_TYPE);
        if (s != nullptr) {
            std::memcpy(s->UKnotVector, Srf->UKnotVector, sizeof(double) * CAGD_SRF_UKV_LEN(Srf));
            std::memcpy(s->VKnotVector, Srf->VKnotVector, sizeof(double) * CAGD_SRF_VKV_LEN(Srf));
        }
    }
    else {
        s = CagdSrfNew(Srf->GType, CAGD_PT_E1_TYPE, Srf->ULength, Srf->VLength);
    }
    if (s != nullptr)
        std::memcpy(s->Points[1], Values, sizeof(double) * Srf->ULength * Srf->VLength);
    return s;
}

// Knots are compared exactly, without a tolerance. A merge keeps only the knots of X, so a scalar
// with slightly different knots would otherwise change its shape silently.
bool SameKnots(const double *A, const double *B, int Len)
{
    for (int i = 0; i < Len; ++i)
        if (A[i] != B[i])
            return false;
    return true;
}

// The order of the tests matters: knots are compared last, when type, length, order and
// periodicity are known to agree. Only then is the knot count taken from A also valid for B, and
// only then is B known to have a knot vector.
bool SameShape(const CagdCrvStruct *A, const CagdCrvStruct *B)
{
    return A->GType == B->GType && A->Length == B->Length && A->Order == B->Order &&
           A->Periodic == B->Periodic &&
           (!CAGD_IS_BSPLINE_CRV(A) || SameKnots(A->KnotVector, B->KnotVector, CAGD_CRV_KV_LEN(A)));
}

// As for curves, both knot vectors are read only after the sizes that determine their lengths have
// matched.
bool SameShape(const CagdSrfStruct *A, const CagdSrfStruct *B)
{
    return A->GType == B->GType && A->ULength == B->ULength && A->VLength == B->VLength &&
           A->UOrder == B->UOrder && A->VOrder == B->VOrder && A->UPeriodic == B->UPeriodic &&
           A->VPeriodic == B->VPeriodic &&
           (!CAGD_IS_BSPLINE_SRF(A) ||
            (SameKnots(A->UKnotVector, B->UKnotVector, CAGD_SRF_UKV_LEN(A)) &&
             SameKnots(A->VKnotVector, B->VKnotVector, CAGD_SRF_VKV_LEN(A))));
}

// The scalars of a merge: X given, Y only with X, Z only with Y, every one E1
// and of the first's shape. Sets the merged point type.
template <class Rec>
bool CheckScalars(const Rec *W, const Rec *X, const Rec *Y, const Rec *Z, CagdPointType &PType)
{
    // W may be null, which makes the merge non-rational. X is required because it also supplies
    // the shape, and a Z without Y would leave a gap in the coordinates.
    if (X == nullptr || (Z != nullptr && Y == nullptr)) {
        Report(CAGD_ERR_UNDEF_GEOM);
        return false;
    }
    // The index in this array is the coordinate slot in the merged record: 0 for the weight, 1 to
    // 3 for the coordinates.
    const Rec *all[4] = {W, X, Y, Z};
    int coords = 0;
    for (int i = 0; i < 4; ++i) {
        if (all[i] == nullptr)
            continue;
        if (all[i]->PType != CAGD_PT_E1_TYPE) {
            Report(CAGD_ERR_SCALAR_EXPECTED);
            return false;
        }
        if (!SameShape(X, all[i])) {
            Report(CAGD_ERR_PT_OR_LEN_MISMATCH);
            return false;
        }
        // The weight is not counted as a coordinate: W, X and Y give a rational type with two
        // coordinates, while X alone gives E1.
        coords += i > 0 ? 1 : 0;
    }
    PType = CAGD_MAKE_PT_TYPE(W != nullptr, coords);
    return true;
}

} // namespace

extern "C" {

VornBType SymbCrvSplitScalar(const CagdCrvStruct *Crv, CagdCrvStruct **W, CagdCrvStruct **X,
                             CagdCrvStruct **Y, CagdCrvStruct **Z)
try {
    // The four output pointers must not be null, as each is written before anything else is
    // checked. Clearing them first means that a coordinate the curve lacks, or an early failure,
    // leaves null behind.
    CagdCrvStruct **out[4] = {W, X, Y, Z};
    for (CagdCrvStruct **o : out)
        *o = nullptr;
    if (Crv == nullptr || !CAGD_IS_VALID_PT_TYPE(Crv->PType)) {
        Report(CAGD_ERR_UNDEF_CRV);
        return FALSE;
    }
    const int numCoords = CAGD_NUM_OF_PT_COORD(Crv->PType);
    // Slot 0 exists only for rational types, so a P2 curve fills W, X and Y and leaves Z null,
    // while an E3 curve fills X, Y and Z. Coordinates past the third have no output and are
    // skipped.
    for (int c = CAGD_IS_RATIONAL_PT(Crv->PType) ? 0 : 1; c <= std::min(numCoords, 3); ++c) {
        *out[c] = ScalarCrv(Crv, Crv->Points[c]);
        if (*out[c] == nullptr) {
            // The scalars made so far are released and all outputs cleared, so the caller gets
            // either the full set or nothing to free.
            for (CagdCrvStruct **o : out)
                CagdCrvFree(*o), *o = nullptr;
            return FALSE;
        }
    }
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbCrvMergeScalar(const CagdCrvStruct *W, const CagdCrvStruct *X,
                                  const CagdCrvStruct *Y, const CagdCrvStruct *Z)
try {
    CagdPointType ptype;
    // ptype is set only when the check succeeds, so it must not be read before this test.
    if (!CheckScalars(W, X, Y, Z, ptype))
        return nullptr;
    // The shape comes from X, the one scalar sure to be present; the check has shown that the
    // others match it.
    CagdCrvStruct *crv = CAGD_IS_BSPLINE_CRV(X)
                             ? BspPeriodicCrvNew(X->Length, X->Order, X->Periodic, ptype)
                             : CagdCrvNew(X->GType, ptype, X->Length);
    if (crv == nullptr)
        return nullptr;
    if (CAGD_IS_BSPLINE_CRV(X))
        std::memcpy(crv->KnotVector, X->KnotVector, sizeof(double) * CAGD_CRV_KV_LEN(X));
    const CagdCrvStruct *all[4] = {W, X, Y, Z};
    // Reverses the split: each scalar's slot 1 goes back to its own slot. Nothing is multiplied by
    // W, so with W given the other scalars must already be homogeneous.
    for (int c = 0; c < 4; ++c)
        if (all[c] != nullptr)
            std::memcpy(crv->Points[c], all[c]->Points[1], sizeof(double) * X->Length);
    return crv;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType SymbSrfSplitScalar(const CagdSrfStruct *Srf, CagdSrfStruct **W, CagdSrfStruct **X,
                             CagdSrfStruct **Y, CagdSrfStruct **Z)
try {
    CagdSrfStruct **out[4] = {W, X, Y, Z};
    for (CagdSrfStruct **o : out)
        *o = nullptr;
    if (Srf == nullptr || !CAGD_IS_VALID_PT_TYPE(Srf->PType)) {
        Report(CAGD_ERR_UNDEF_SRF);
        return FALSE;
    }
    const int numCoords = CAGD_NUM_OF_PT_COORD(Srf->PType);
    // Slots are chosen as in the curve split: from 0 when rational, else from 1, and up to 3 at
    // most.
    for (int c = CAGD_IS_RATIONAL_PT(Srf->PType) ? 0 : 1; c <= std::min(numCoords, 3); ++c) {
        *out[c] = ScalarSrf(Srf, Srf->Points[c]);
        if (*out[c] == nullptr) {
            // Same all-or-nothing rule as for curves: no partial set of scalars reaches the
            // caller.
            for (CagdSrfStruct **o : out)
                CagdSrfFree(*o), *o = nullptr;
            return FALSE;
        }
    }
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbSrfMergeScalar(const CagdSrfStruct *W, const CagdSrfStruct *X,
                                  const CagdSrfStruct *Y, const CagdSrfStruct *Z)
try {
    CagdPointType ptype;
    // Once this passes, X can supply the sizes, knots and type for all the scalars given.
    if (!CheckScalars(W, X, Y, Z, ptype))
        return nullptr;
    CagdSrfStruct *srf =
        CAGD_IS_BSPLINE_SRF(X)
            ? BspPeriodicSrfNew(X->ULength, X->VLength, X->UOrder, X->VOrder, X->UPeriodic,
                                X->VPeriodic, ptype)
            : CagdSrfNew(X->GType, ptype, X->ULength, X->VLength);
    if (srf == nullptr)
        return nullptr;
    if (CAGD_IS_BSPLINE_SRF(X)) {
        std::memcpy(srf->UKnotVector, X->UKnotVector, sizeof(double) * CAGD_SRF_UKV_LEN(X));
        std::memcpy(srf->VKnotVector, X->VKnotVector, sizeof(double) * CAGD_SRF_VKV_LEN(X));
    }
    const CagdSrfStruct *all[4] = {W, X, Y, Z};
    // Widened before multiplying, so the product is formed in size_t and not in int.
    const size_t n = static_cast<size_t>(X->ULength) * X->VLength;
    for (int c = 0; c < 4; ++c)
        if (all[c] != nullptr)
            std::memcpy(srf->Points[c], all[c]->Points[1], sizeof(double) * n);
    return srf;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
