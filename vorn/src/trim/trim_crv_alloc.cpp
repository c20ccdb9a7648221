// Trimming segments and trimming loops: allocation, copy and free.
#include "trim.h"

#include "common/ctl_mesh.h"
#include "common/record_chain.h"
#include "common/exception_guard.h"

extern "C" {

// Takes ownership of both curves.
TrimCrvSegStruct *TrimCrvSegNew(CagdCrvStruct *UVCrv, CagdCrvStruct *EucCrv)
{
    // Zeroed memory leaves the link and attributes null, so a new segment stands alone. If null is
    // returned, nothing was taken over and the caller still owns both curves.
    auto *seg = static_cast<TrimCrvSegStruct *>(vorn::AllocZeroed(sizeof(TrimCrvSegStruct)));
    if (seg == nullptr)
        return nullptr;
    seg->UVCrv = UVCrv;
    seg->EucCrv = EucCrv;
    return seg;
}

// Copies a single segment in depth. The copy's Pnext stays null; TrimCrvSegCopyList is the routine
// for whole chains.
TrimCrvSegStruct *TrimCrvSegCopy(const TrimCrvSegStruct *Seg)
try {
    if (Seg == nullptr)
        return nullptr;
    auto *copy = static_cast<TrimCrvSegStruct *>(vorn::AllocZeroed(sizeof(TrimCrvSegStruct)));
    if (copy == nullptr)
        return nullptr;
    copy->Attr = AttrCopyAttributes(Seg->Attr);
    copy->UVCrv = CagdCrvCopy(Seg->UVCrv);
    copy->EucCrv = CagdCrvCopy(Seg->EucCrv);
    // A segment may lack either curve, so a null copy counts as a failure only where the source
    // had a curve.
    if ((Seg->UVCrv != nullptr && copy->UVCrv == nullptr) ||
        (Seg->EucCrv != nullptr && copy->EucCrv == nullptr)) {
        // The copy began zeroed, so whatever was not filled in is null when the half-built segment
        // is released.
        TrimCrvSegFree(copy);
        return nullptr;
    }
    return copy;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrimCrvSegStruct *TrimCrvSegCopyList(const TrimCrvSegStruct *SegList)
{
    return vorn::CopyChain(SegList, TrimCrvSegCopy, TrimCrvSegFree);
}

// Frees this segment with its two curves and attributes but does not follow Pnext. Read the link
// beforehand or use TrimCrvSegFreeList, or the rest of the chain is lost.
void TrimCrvSegFree(TrimCrvSegStruct *Seg)
try {
    if (Seg == nullptr)
        return;
    CagdCrvFree(Seg->UVCrv);
    CagdCrvFree(Seg->EucCrv);
    AttrFreeAttributes(&Seg->Attr);
    VornFree(Seg);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void TrimCrvSegFreeList(TrimCrvSegStruct *SegList)
{
    vorn::FreeChain(SegList, TrimCrvSegFree);
}

// Takes ownership of the segment list.
TrimCrvStruct *TrimCrvNew(TrimCrvSegStruct *SegList)
{
    // On failure the segment list is not taken over and remains the caller's to free.
    auto *loop = static_cast<TrimCrvStruct *>(vorn::AllocZeroed(sizeof(TrimCrvStruct)));
    if (loop == nullptr)
        return nullptr;
    loop->TrimCrvSegList = SegList;
    return loop;
}

TrimCrvStruct *TrimCrvCopy(const TrimCrvStruct *TrimCrv)
try {
    if (TrimCrv == nullptr)
        return nullptr;
    auto *copy = static_cast<TrimCrvStruct *>(vorn::AllocZeroed(sizeof(TrimCrvStruct)));
    if (copy == nullptr)
        return nullptr;
    copy->Attr = AttrCopyAttributes(TrimCrv->Attr);
    copy->TrimCrvSegList = TrimCrvSegCopyList(TrimCrv->TrimCrvSegList);
    // A loop without segments is copied as such; only a list that existed and came back null is an
    // error.
    if (TrimCrv->TrimCrvSegList != nullptr && copy->TrimCrvSegList == nullptr) {
        TrimCrvFree(copy);
        return nullptr;
    }
    return copy;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrimCrvStruct *TrimCrvCopyList(const TrimCrvStruct *TrimCrvList)
{
    return vorn::CopyChain(TrimCrvList, TrimCrvCopy, TrimCrvFree);
}

// Releases the loop together with its whole segment list, but not the loops linked after it.
void TrimCrvFree(TrimCrvStruct *TrimCrv)
try {
    if (TrimCrv == nullptr)
        return;
    TrimCrvSegFreeList(TrimCrv->TrimCrvSegList);
    AttrFreeAttributes(&TrimCrv->Attr);
    VornFree(TrimCrv);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void TrimCrvFreeList(TrimCrvStruct *TrimCrvList)
{
    vorn::FreeChain(TrimCrvList, TrimCrvFree);
}

} // extern "C"
