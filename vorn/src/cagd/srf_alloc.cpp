// Allocation, copy and free of freeform surfaces.
#include "cagd.h"

#include "common/ctl_mesh.h"
#include "common/knot_vectors.h"
#include "common/record_chain.h"
#include "common/record_checks.h"
#include "common/exception_guard.h"

namespace
{

// Creates, copies and frees surface records together with the control mesh and, for B-splines, the
// two knot vectors they own. The public constructors pass through NewSurface and differ in the
// type, orders and periodic flags they hand it; those without order arguments use the lengths as
// orders. CagdSrfCopy builds its deep copy by itself instead. Both start from a zeroed record, so
// on a failed allocation CagdSrfFree can be given a half-built surface whose missing members are
// still null. The caller then gets null, not a partly filled surface.
CagdSrfStruct *NewSurface(CagdGeomType GType, CagdPointType PType, int ULength, int VLength,
                          int UOrder, int VOrder, bool UPeriodic, bool VPeriodic)
{
    const bool bspline = GType == CAGD_SBSPLINE_TYPE;
    if (!bspline && GType != CAGD_SBEZIER_TYPE && GType != CAGD_SPOWER_TYPE) {
        VornCagdFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    // A periodic direction needs a knot vector, and only a B-spline gets one below.
    if ((UPeriodic || VPeriodic) && !bspline) {
        VornCagdFatalError(CAGD_ERR_BSP_SRF_EXPECT);
        return nullptr;
    }
    int meshSize = 0;
    // The checks stop at the first failure and come before any allocation, so there is nothing to
    // free on this path. MeshSize runs last and supplies the point count for the mesh.
    if (!vorn::CheckPointType(VornCagdFatalError, PType) ||
        !vorn::CheckDirection(VornCagdFatalError, ULength, UOrder, UPeriodic) ||
        !vorn::CheckDirection(VornCagdFatalError, VLength, VOrder, VPeriodic) ||
        !vorn::MeshSize(VornCagdFatalError, {ULength, VLength}, meshSize))
        return nullptr;

    auto *srf = static_cast<CagdSrfStruct *>(vorn::AllocZeroed(sizeof(CagdSrfStruct)));
    if (srf == nullptr)
        return nullptr;
    srf->GType = GType;
    srf->PType = PType;
    srf->ULength = ULength;
    srf->VLength = VLength;
    srf->UOrder = UOrder;
    srf->VOrder = VOrder;
    srf->UPeriodic = UPeriodic;
    srf->VPeriodic = VPeriodic;
    bool ok = vorn::AllocCtlMesh(srf->Points, PType, meshSize);
    if (ok && bspline) {
        srf->UKnotVector = vorn::NewDefaultKnotVector(ULength, UOrder, UPeriodic);
        srf->VKnotVector = vorn::NewDefaultKnotVector(VLength, VOrder, VPeriodic);
        ok = srf->UKnotVector != nullptr && srf->VKnotVector != nullptr;
    }
    // Mesh and knot failures meet here, so one call releases whatever was obtained, including one
    // knot vector when only the other failed.
    if (!ok) {
        CagdSrfFree(srf);
        return nullptr;
    }
    return srf;
}

} // namespace

extern "C" {

// As for curves, a B-spline made without orders is Bezier-equivalent.
CagdSrfStruct *CagdSrfNew(CagdGeomType GType, CagdPointType PType, int ULength, int VLength)
try {
    return NewSurface(GType, PType, ULength, VLength, ULength, VLength, false, false);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *BzrSrfNew(int ULength, int VLength, CagdPointType PType)
try {
    return NewSurface(CAGD_SBEZIER_TYPE, PType, ULength, VLength, ULength, VLength, false, false);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *BspSrfNew(int ULength, int VLength, int UOrder, int VOrder, CagdPointType PType)
try {
    return NewSurface(CAGD_SBSPLINE_TYPE, PType, ULength, VLength, UOrder, VOrder, false, false);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *BspPeriodicSrfNew(int ULength, int VLength, int UOrder, int VOrder,
                                 VornBType UPeriodic, VornBType VPeriodic, CagdPointType PType)
try {
    // Comparing with FALSE turns any nonzero flag into true before it is stored.
    return NewSurface(CAGD_SBSPLINE_TYPE, PType, ULength, VLength, UOrder, VOrder,
                      UPeriodic != FALSE, VPeriodic != FALSE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *PwrSrfNew(int ULength, int VLength, CagdPointType PType)
try {
    return NewSurface(CAGD_SPOWER_TYPE, PType, ULength, VLength, ULength, VLength, false, false);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdSrfCopy(const CagdSrfStruct *Srf)
try {
    if (Srf == nullptr)
        return nullptr;
    // Pnext is not among the members copied below, so the zeroed record leaves the copy outside
    // the source's list.
    auto *copy = static_cast<CagdSrfStruct *>(vorn::AllocZeroed(sizeof(CagdSrfStruct)));
    if (copy == nullptr)
        return nullptr;
    copy->GType = Srf->GType;
    copy->PType = Srf->PType;
    copy->ULength = Srf->ULength;
    copy->VLength = Srf->VLength;
    copy->UOrder = Srf->UOrder;
    copy->VOrder = Srf->VOrder;
    copy->UPeriodic = Srf->UPeriodic;
    copy->VPeriodic = Srf->VPeriodic;
    copy->Attr = AttrCopyAttributes(Srf->Attr);
    // The cast comes before the product, so the multiplication is done in size_t and not in int.
    const size_t meshSize = static_cast<size_t>(Srf->ULength) * Srf->VLength;
    bool ok = vorn::CopyCtlMesh(copy->Points, Srf->Points, Srf->PType, meshSize);
    copy->UKnotVector = vorn::CopyDoubles(Srf->UKnotVector, CAGD_SRF_UKV_LEN(Srf));
    copy->VKnotVector = vorn::CopyDoubles(Srf->VKnotVector, CAGD_SRF_VKV_LEN(Srf));
    // Surfaces other than B-splines are created without knot vectors, so a null copy counts as a
    // failure only when the source had one.
    ok = ok && (Srf->UKnotVector == nullptr || copy->UKnotVector != nullptr) &&
         (Srf->VKnotVector == nullptr || copy->VKnotVector != nullptr);
    if (!ok) {
        CagdSrfFree(copy);
        return nullptr;
    }
    return copy;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdSrfCopyList(const CagdSrfStruct *SrfList)
{
    return vorn::CopyChain(SrfList, CagdSrfCopy, CagdSrfFree);
}

void CagdSrfFree(CagdSrfStruct *Srf)
try {
    if (Srf == nullptr)
        return;
    // The members go before the record that holds their pointers. Pnext is not followed, so the
    // rest of a list stays allocated, and a caller walking one must read the link first.
    vorn::FreeCtlMesh(Srf->Points);
    VornFree(Srf->UKnotVector);
    VornFree(Srf->VKnotVector);
    AttrFreeAttributes(&Srf->Attr);
    VornFree(Srf);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void CagdSrfFreeList(CagdSrfStruct *SrfList)
{
    vorn::FreeChain(SrfList, CagdSrfFree);
}

} // extern "C"
