// Triangular surfaces: mesh sizes, allocation, copy and free.
#include "trng.h"

#include <climits>

#include "common/ctl_mesh.h"
#include "common/knot_vectors.h"
#include "common/record_chain.h"
#include "common/record_checks.h"
#include "common/exception_guard.h"

namespace
{

// A cubic Gregory patch carries three interior points beside its triangle.
constexpr int kGregoryLength = 4;
constexpr int kGregoryExtraPoints = 3;

// Counts the points of a triangle with Length points on a side, so length 4 gives 4 * 5 / 2 = 10,
// or 13 for a Gregory patch. A length below 1 gives 0.
long long TriangleMeshSize(TrngGeomType GType, int Length)
{
    if (Length < 1)
        return 0;
    // The product is taken in long long because it outgrows a 32-bit int early: length 65536
    // already needs 2147516416 points.
    const long long size = static_cast<long long>(Length) * (Length + 1) / 2;
    return size + (GType == TRNG_TRISRF_GREGORY_TYPE ? kGregoryExtraPoints : 0);
}

// Validates kind, point type, length and order, then allocates a zeroed record with its control
// mesh, plus a default knot vector for B-splines alone. A refused argument or a failed allocation
// gives null.
TrngTriangSrfStruct *NewTriSrf(TrngGeomType GType, CagdPointType PType, int Length, int Order)
{
    const bool bspline = GType == TRNG_TRISRF_BSPLINE_TYPE;
    if (!bspline && GType != TRNG_TRISRF_BEZIER_TYPE && GType != TRNG_TRISRF_GREGORY_TYPE) {
        VornTrngFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    if (!vorn::CheckPointType(VornTrngFatalError, PType) ||
        !vorn::CheckDirection(VornTrngFatalError, Length, Order, false))
        return nullptr;
    if (GType == TRNG_TRISRF_GREGORY_TYPE && Length != kGregoryLength) {
        VornTrngFatalError(CAGD_ERR_CUBIC_EXPECTED);
        return nullptr;
    }
    const long long meshSize = TriangleMeshSize(GType, Length);
    if (meshSize > INT_MAX) {
        VornTrngFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }

    // Zeroed memory leaves the pointers not yet set null, so TrngTriSrfFree can clear a half-built
    // record below.
    auto *triSrf =
        static_cast<TrngTriangSrfStruct *>(vorn::AllocZeroed(sizeof(TrngTriangSrfStruct)));
    if (triSrf == nullptr)
        return nullptr;
    triSrf->GType = GType;
    triSrf->PType = PType;
    triSrf->Length = Length;
    triSrf->Order = Order;
    if (!vorn::AllocCtlMesh(triSrf->Points, PType, meshSize) ||
        (bspline &&
         (triSrf->KnotVector = vorn::NewDefaultKnotVector(Length, Order, false)) == nullptr)) {
        TrngTriSrfFree(triSrf);
        return nullptr;
    }
    return triSrf;
}

} // namespace

extern "C" {

// A count beyond int is returned as 0, the same answer as for a length below 1.
int TrngTriSrfMeshSize2(TrngGeomType GType, int Length)
{
    const long long size = TriangleMeshSize(GType, Length);
    return size > INT_MAX ? 0 : static_cast<int>(size);
}

int TrngTriSrfMeshSize(const TrngTriangSrfStruct *TriSrf)
{
    return TriSrf == nullptr ? 0 : TrngTriSrfMeshSize2(TriSrf->GType, TriSrf->Length);
}

// Bezier and Gregory patches have Order = Length; a B-spline made here is the
// Bezier-equivalent one (TrngBspTriSrfNew takes an order).
TrngTriangSrfStruct *TrngTriSrfNew(TrngGeomType GType, CagdPointType PType, int Length)
try {
    return NewTriSrf(GType, PType, Length, Length);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrngTriangSrfStruct *TrngBspTriSrfNew(int Length, int Order, CagdPointType PType)
try {
    return NewTriSrf(TRNG_TRISRF_BSPLINE_TYPE, PType, Length, Order);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Makes a copy with its own attributes, mesh and knots. The record is rebuilt field by field in
// zeroed memory, so a field not set here stays zero and must be added by hand if it is to be
// carried over.
TrngTriangSrfStruct *TrngTriSrfCopy(const TrngTriangSrfStruct *TriSrf)
try {
    if (TriSrf == nullptr)
        return nullptr;
    auto *copy = static_cast<TrngTriangSrfStruct *>(vorn::AllocZeroed(sizeof(TrngTriangSrfStruct)));
    if (copy == nullptr)
        return nullptr;
    copy->GType = TriSrf->GType;
    copy->PType = TriSrf->PType;
    copy->Length = TriSrf->Length;
    copy->Order = TriSrf->Order;
    copy->Attr = AttrCopyAttributes(TriSrf->Attr);
    const bool meshCopied =
        vorn::CopyCtlMesh(copy->Points, TriSrf->Points, TriSrf->PType, TrngTriSrfMeshSize(TriSrf));
    copy->KnotVector = vorn::CopyDoubles(TriSrf->KnotVector, TriSrf->Length + TriSrf->Order);
    // A source without knots, as Bezier and Gregory patches made here are, is no failure; a null
    // copy counts as one when the source had knots.
    if (!meshCopied || (TriSrf->KnotVector != nullptr && copy->KnotVector == nullptr)) {
        TrngTriSrfFree(copy);
        return nullptr;
    }
    return copy;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrngTriangSrfStruct *TrngTriSrfCopyList(const TrngTriangSrfStruct *TriSrfList)
{
    return vorn::CopyChain(TriSrfList, TrngTriSrfCopy, TrngTriSrfFree);
}

// Frees one record and what it owns, leaving a whole chain to TrngTriSrfFreeList. The members go
// before the record that points to them, and null is accepted.
void TrngTriSrfFree(TrngTriangSrfStruct *TriSrf)
try {
    if (TriSrf == nullptr)
        return;
    vorn::FreeCtlMesh(TriSrf->Points);
    VornFree(TriSrf->KnotVector);
    AttrFreeAttributes(&TriSrf->Attr);
    VornFree(TriSrf);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void TrngTriSrfFreeList(TrngTriangSrfStruct *TriSrfList)
{
    vorn::FreeChain(TriSrfList, TrngTriSrfFree);
}

} // extern "C"
