// Allocation, copy and free of the small point records: parameter points,
// control points and uv pairs.
#include "cagd.h"

#include "common/ctl_mesh.h"
#include "common/record_chain.h"
#include "common/record_checks.h"
#include "common/exception_guard.h"

namespace
{

// The point records are flat apart from their links and attributes.
template <typename Record> Record *CopyFlatRecord(const Record *Src)
{
    if (Src == nullptr)
        return nullptr;
    auto *copy = static_cast<Record *>(VornMalloc(sizeof(Record)));
    if (copy == nullptr)
        return nullptr;
    *copy = *Src;
    // The plain assignment also copied the source's link and attribute pointer. The link is
    // cleared so the copy stands alone, and the attributes are duplicated so that each record can
    // free its own.
    copy->Pnext = nullptr;
    copy->Attr = AttrCopyAttributes(Src->Attr);
    return copy;
}

// The link is not followed: whoever frees a record out of the middle of a list must first save its
// Pnext, or the rest is lost.
template <typename Record> void FreeFlatRecord(Record *Rec)
{
    if (Rec == nullptr)
        return;
    AttrFreeAttributes(&Rec->Attr);
    VornFree(Rec);
}

} // namespace

extern "C" {

CagdPtStruct *CagdPtNew(void)
{
    // Zeroed memory makes the record start at the origin, unlinked and without attributes.
    return static_cast<CagdPtStruct *>(vorn::AllocZeroed(sizeof(CagdPtStruct)));
}

CagdUVStruct *CagdUVNew(void)
{
    return static_cast<CagdUVStruct *>(vorn::AllocZeroed(sizeof(CagdUVStruct)));
}

// The coordinates start at zero and a rational point's weight at one.
CagdCtlPtStruct *CagdCtlPtNew(CagdPointType PtType)
try {
    if (!vorn::CheckPointType(VornCagdFatalError, PtType))
        return nullptr;
    auto *pt = static_cast<CagdCtlPtStruct *>(vorn::AllocZeroed(sizeof(CagdCtlPtStruct)));
    if (pt == nullptr)
        return nullptr;
    pt->PtType = PtType;
    // Coords[0] holds the weight; left at zero, it would make the projection to Euclidean
    // coordinates a division by zero.
    if (CAGD_IS_RATIONAL_PT(PtType))
        pt->Coords[0] = 1.0;
    return pt;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdPtStruct *CagdPtCopy(const CagdPtStruct *Pt)
try {
    return CopyFlatRecord(Pt);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdPtStruct *CagdPtCopyList(const CagdPtStruct *PtList)
{
    // CagdPtCopy returns an unlinked record, so joining the copies is left to CopyChain, which
    // also gets the matching free function.
    return vorn::CopyChain(PtList, CagdPtCopy, CagdPtFree);
}

void CagdPtFree(CagdPtStruct *Pt)
try {
    FreeFlatRecord(Pt);
} catch (...) {
    // With no result to return, a caught exception is only reported, and the caller cannot tell
    // that the free was cut short.
    vorn::ReportEscapingException(__func__);
}

void CagdPtFreeList(CagdPtStruct *PtList)
{
    vorn::FreeChain(PtList, CagdPtFree);
}

CagdCtlPtStruct *CagdCtlPtCopy(const CagdCtlPtStruct *CtlPt)
try {
    return CopyFlatRecord(CtlPt);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCtlPtStruct *CagdCtlPtCopyList(const CagdCtlPtStruct *CtlPtList)
{
    return vorn::CopyChain(CtlPtList, CagdCtlPtCopy, CagdCtlPtFree);
}

void CagdCtlPtFree(CagdCtlPtStruct *CtlPt)
try {
    FreeFlatRecord(CtlPt);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void CagdCtlPtFreeList(CagdCtlPtStruct *CtlPtList)
{
    vorn::FreeChain(CtlPtList, CagdCtlPtFree);
}

void CagdUVFree(CagdUVStruct *UV)
try {
    FreeFlatRecord(UV);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void CagdUVFreeList(CagdUVStruct *UVList)
{
    vorn::FreeChain(UVList, CagdUVFree);
}

} // extern "C"
