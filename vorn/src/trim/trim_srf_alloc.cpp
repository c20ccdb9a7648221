// Trimmed surfaces: allocation, copy and free.
#include "trim.h"

#include "common/ctl_mesh.h"
#include "common/record_chain.h"
#include "common/srf_boundary.h"
#include "common/exception_guard.h"

namespace
{

// The domain's boundary as one loop of four linear segments.
TrimCrvStruct *NewBoundaryLoop(const CagdSrfStruct *Srf)
{
    CagdCrvStruct *edges[4];
    if (!vorn::NewDomainBoundary(Srf, edges))
        return nullptr;
    TrimCrvSegStruct *segs = nullptr;
    for (int e = 3; e >= 0; --e) {
        TrimCrvSegStruct *seg = TrimCrvSegNew(edges[e], nullptr);
        if (seg == nullptr) {
            for (int k = 0; k < e; ++k)
                CagdCrvFree(edges[k]);
            CagdCrvFree(edges[e]);
            TrimCrvSegFreeList(segs);
            return nullptr;
        }
        seg->Pnext = segs;
        segs = seg;
    }
    TrimCrvStruct *loop = TrimCrvNew(segs);
    if (loop == nullptr)
        TrimCrvSegFreeList(segs);
    return loop;
}

} // namespace

extern "C" {

// On failure nothing is taken over: the caller still owns Srf and TrimCrvList.
// There is no field for HasTopLvlTrim, so the loops are kept as given.
TrimSrfStruct *TrimSrfNew(CagdSrfStruct *Srf, TrimCrvStruct *TrimCrvList,
                          VornBType /*HasTopLvlTrim*/)
try {
    if (Srf == nullptr) {
        VornTrimFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    TrimCrvStruct *loops = TrimCrvList != nullptr ? TrimCrvList : NewBoundaryLoop(Srf);
    if (loops == nullptr)
        return nullptr;
    auto *trimSrf = static_cast<TrimSrfStruct *>(vorn::AllocZeroed(sizeof(TrimSrfStruct)));
    if (trimSrf == nullptr) {
        if (TrimCrvList == nullptr)
            TrimCrvFreeList(loops);
        return nullptr;
    }
    trimSrf->Srf = Srf;
    trimSrf->TrimCrvList = loops;
    return trimSrf;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Each uv curve of the list becomes a loop of its own; a null list trims by the
// domain's boundary. The curves are taken over on success only.
TrimSrfStruct *TrimSrfNew2(CagdSrfStruct *Srf, CagdCrvStruct *UVCrvList, VornBType HasTopLvlTrim)
try {
    if (Srf == nullptr) {
        VornTrimFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    if (UVCrvList == nullptr)
        return TrimSrfNew(Srf, nullptr, HasTopLvlTrim);

    // The loop records are built first so that a failure can leave the curve
    // list untouched.
    const int count = CagdListLength(UVCrvList);
    TrimCrvStruct *loops = nullptr;
    for (int i = 0; i < count; ++i) {
        TrimCrvSegStruct *seg = TrimCrvSegNew(nullptr, nullptr);
        TrimCrvStruct *loop = seg != nullptr ? TrimCrvNew(seg) : nullptr;
        if (loop == nullptr) {
            TrimCrvSegFree(seg);
            TrimCrvFreeList(loops);
            return nullptr;
        }
        loop->Pnext = loops;
        loops = loop;
    }
    TrimSrfStruct *trimSrf = TrimSrfNew(Srf, loops, HasTopLvlTrim);
    if (trimSrf == nullptr) {
        TrimCrvFreeList(loops);
        return nullptr;
    }
    TrimCrvStruct *loop = loops;
    for (CagdCrvStruct *crv = UVCrvList; crv != nullptr; loop = loop->Pnext) {
        CagdCrvStruct *next = crv->Pnext;
        crv->Pnext = nullptr;
        loop->TrimCrvSegList->UVCrv = crv;
        crv = next;
    }
    return trimSrf;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrimSrfStruct *TrimSrfCopy(const TrimSrfStruct *TrimSrf)
try {
    if (TrimSrf == nullptr)
        return nullptr;
    auto *copy = static_cast<TrimSrfStruct *>(vorn::AllocZeroed(sizeof(TrimSrfStruct)));
    if (copy == nullptr)
        return nullptr;
    copy->Attr = AttrCopyAttributes(TrimSrf->Attr);
    copy->Tags = TrimSrf->Tags;
    copy->Srf = CagdSrfCopy(TrimSrf->Srf);
    copy->TrimCrvList = TrimCrvCopyList(TrimSrf->TrimCrvList);
    if ((TrimSrf->Srf != nullptr && copy->Srf == nullptr) ||
        (TrimSrf->TrimCrvList != nullptr && copy->TrimCrvList == nullptr)) {
        TrimSrfFree(copy);
        return nullptr;
    }
    return copy;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrimSrfStruct *TrimSrfCopyList(const TrimSrfStruct *TrimSrfList)
{
    return vorn::CopyChain(TrimSrfList, TrimSrfCopy, TrimSrfFree);
}

void TrimSrfFree(TrimSrfStruct *TrimSrf)
try {
    if (TrimSrf == nullptr)
        return;
    CagdSrfFree(TrimSrf->Srf);
    TrimCrvFreeList(TrimSrf->TrimCrvList);
    AttrFreeAttributes(&TrimSrf->Attr);
    VornFree(TrimSrf);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void TrimSrfFreeList(TrimSrfStruct *TrimSrfList)
{
    vorn::FreeChain(TrimSrfList, TrimSrfFree);
}

} // extern "C"
