// Allocation, copy and free of freeform curves.
#include "cagd.h"

#include "common/ctl_mesh.h"
#include "common/knot_vectors.h"
#include "common/record_chain.h"
#include "common/record_checks.h"
#include "common/exception_guard.h"

namespace
{

// Bezier and power curves have Order = Length and no knots; a B-spline gets the
// default knot vector (see knot_vectors.h).
CagdCrvStruct *NewCurve(CagdGeomType GType, CagdPointType PType, int Length, int Order,
                        bool Periodic)
{
    const bool bspline = GType == CAGD_CBSPLINE_TYPE;
    if (!bspline && GType != CAGD_CBEZIER_TYPE && GType != CAGD_CPOWER_TYPE) {
        VornCagdFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    // Only a B-spline can be periodic; asking for a periodic Bezier or power curve is an error
    // rather than a flag silently dropped.
    if (Periodic && !bspline) {
        VornCagdFatalError(CAGD_ERR_BSP_CRV_EXPECT);
        return nullptr;
    }
    // All arguments are checked before the first allocation, so these returns have nothing to
    // clean up.
    if (!vorn::CheckPointType(VornCagdFatalError, PType) ||
        !vorn::CheckDirection(VornCagdFatalError, Length, Order, Periodic))
        return nullptr;

    // Zeroed memory leaves every pointer null until it is set, which lets CagdCrvFree take a
    // half-built curve further down.
    auto *crv = static_cast<CagdCrvStruct *>(vorn::AllocZeroed(sizeof(CagdCrvStruct)));
    if (crv == nullptr)
        return nullptr;
    crv->GType = GType;
    crv->PType = PType;
    crv->Length = Length;
    crv->Order = Order;
    crv->Periodic = Periodic;
    // The order of the tests matters: the knot vector is made only after the mesh succeeded, and
    // only for a B-spline. Bezier and power curves keep a null KnotVector.
    if (!vorn::AllocCtlMesh(crv->Points, PType, Length) ||
        (bspline &&
         (crv->KnotVector = vorn::NewDefaultKnotVector(Length, Order, Periodic)) == nullptr)) {
        CagdCrvFree(crv);
        return nullptr;
    }
    return crv;
}

} // namespace

extern "C" {

// A B-spline made here without an order is the Bezier-equivalent one (Order =
// Length); callers wanting another order use BspCrvNew.
CagdCrvStruct *CagdCrvNew(CagdGeomType GType, CagdPointType PType, int Length)
try {
    return NewCurve(GType, PType, Length, Length, false);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Order equals Length here as well. Any nonzero Periodic counts as true, and NewCurve then refuses
// it for anything but a B-spline.
CagdCrvStruct *CagdPeriodicCrvNew(CagdGeomType GType, CagdPointType PType, int Length,
                                  VornBType Periodic)
try {
    return NewCurve(GType, PType, Length, Length, Periodic != FALSE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *BzrCrvNew(int Length, CagdPointType PType)
try {
    return NewCurve(CAGD_CBEZIER_TYPE, PType, Length, Length, false);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// The knots are the default ones; a caller with its own must overwrite KnotVector with the same
// number of values, as FitCurve does.
CagdCrvStruct *BspCrvNew(int Length, int Order, CagdPointType PType)
try {
    return NewCurve(CAGD_CBSPLINE_TYPE, PType, Length, Order, false);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *BspPeriodicCrvNew(int Length, int Order, VornBType Periodic, CagdPointType PType)
try {
    return NewCurve(CAGD_CBSPLINE_TYPE, PType, Length, Order, Periodic != FALSE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *PwrCrvNew(int Length, CagdPointType PType)
try {
    return NewCurve(CAGD_CPOWER_TYPE, PType, Length, Length, false);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// A deep copy of one record: mesh, knots and attributes are duplicated. Null input gives null
// without an error report, unlike the coercions.
CagdCrvStruct *CagdCrvCopy(const CagdCrvStruct *Crv)
try {
    if (Crv == nullptr)
        return nullptr;
    auto *copy = static_cast<CagdCrvStruct *>(vorn::AllocZeroed(sizeof(CagdCrvStruct)));
    if (copy == nullptr)
        return nullptr;
    // Pnext is deliberately not among the copied fields: it stays null from the zeroed allocation,
    // so the copy is not tied to the source's list.
    copy->GType = Crv->GType;
    copy->PType = Crv->PType;
    copy->Length = Crv->Length;
    copy->Order = Crv->Order;
    copy->Periodic = Crv->Periodic;
    copy->Attr = AttrCopyAttributes(Crv->Attr);
    const bool meshCopied = vorn::CopyCtlMesh(copy->Points, Crv->Points, Crv->PType, Crv->Length);
    copy->KnotVector = vorn::CopyDoubles(Crv->KnotVector, CAGD_CRV_KV_LEN(Crv));
    // A null knot copy is a failure only if the source had knots, since Bezier and power curves
    // have none. Both copies are attempted before this test, and CagdCrvFree releases whichever
    // one succeeded.
    if (!meshCopied || (Crv->KnotVector != nullptr && copy->KnotVector == nullptr)) {
        CagdCrvFree(copy);
        return nullptr;
    }
    return copy;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Copies a whole list by running CagdCrvCopy on its records, whereas CagdCrvCopy alone drops the
// link.
CagdCrvStruct *CagdCrvCopyList(const CagdCrvStruct *CrvList)
{
    return vorn::CopyChain(CrvList, CagdCrvCopy, CagdCrvFree);
}

// Frees one record and does not follow Pnext, so a list must go through CagdCrvFreeList or its
// remaining records are lost. Null is accepted.
void CagdCrvFree(CagdCrvStruct *Crv)
try {
    if (Crv == nullptr)
        return;
    // The members go first because they are reached through the record, which is freed last.
    vorn::FreeCtlMesh(Crv->Points);
    VornFree(Crv->KnotVector);
    AttrFreeAttributes(&Crv->Attr);
    VornFree(Crv);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void CagdCrvFreeList(CagdCrvStruct *CrvList)
{
    vorn::FreeChain(CrvList, CagdCrvFree);
}

} // extern "C"
