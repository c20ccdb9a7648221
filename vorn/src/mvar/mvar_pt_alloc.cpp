// Multivariate points and polylines: allocation, copy and free.
#include "mvar.h"

#include "common/ctl_mesh.h"
#include "common/record_chain.h"
#include "common/exception_guard.h"

extern "C" {

// Creates, copies and frees multivariate points and the polylines that own lists of them. A point
// owns its coordinate array and attributes, and a polyline owns its points and attributes. The
// list functions hand the single-record copy and free functions to shared chain helpers, so a
// change of ownership belongs in the single-record functions. The copy functions undo partial work
// through the matching free function.
MvarPtStruct *MvarPtNew(int Dim)
{
    if (Dim < 1) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    auto *pt = static_cast<MvarPtStruct *>(vorn::AllocZeroed(sizeof(MvarPtStruct)));
    if (pt == nullptr)
        return nullptr;
    pt->Dim = Dim;
    pt->Pt = static_cast<double *>(vorn::AllocZeroed(sizeof(double) * Dim));
    if (pt->Pt == nullptr) {
        VornFree(pt);
        return nullptr;
    }
    return pt;
}

// Only this one point is copied; the link to the next is not, which leaves chaining to
// MvarPtCopyList. The handler stops exceptions from leaving through the C interface and returns
// null.
MvarPtStruct *MvarPtCopy(const MvarPtStruct *Pt)
try {
    if (Pt == nullptr)
        return nullptr;
    auto *copy = static_cast<MvarPtStruct *>(vorn::AllocZeroed(sizeof(MvarPtStruct)));
    if (copy == nullptr)
        return nullptr;
    copy->Dim = Pt->Dim;
    copy->Attr = AttrCopyAttributes(Pt->Attr);
    copy->Pt = vorn::CopyDoubles(Pt->Pt, Pt->Dim);
    // A source without coordinates is accepted, so a null copy is a failure only if there was
    // something to copy. MvarPtFree is used because the attributes may already be attached.
    if (Pt->Pt != nullptr && copy->Pt == nullptr) {
        MvarPtFree(copy);
        return nullptr;
    }
    return copy;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPtStruct *MvarPtCopyList(const MvarPtStruct *PtList)
{
    return vorn::CopyChain(PtList, MvarPtCopy, MvarPtFree);
}

void MvarPtFree(MvarPtStruct *Pt)
try {
    if (Pt == nullptr)
        return;
    // Coordinates and attributes must go before the record that holds their pointers.
    VornFree(Pt->Pt);
    AttrFreeAttributes(&Pt->Attr);
    VornFree(Pt);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void MvarPtFreeList(MvarPtStruct *PtList)
{
    vorn::FreeChain(PtList, MvarPtFree);
}

// Takes ownership of the point list. PAux is the caller's: it is neither copied
// deeply nor freed.
MvarPolylineStruct *MvarPolylineNew(MvarPtStruct *Pl)
{
    auto *poly = static_cast<MvarPolylineStruct *>(vorn::AllocZeroed(sizeof(MvarPolylineStruct)));
    // If the allocation fails the points are not freed, so they remain the caller's.
    if (poly != nullptr)
        poly->Pl = Pl;
    return poly;
}

MvarPolylineStruct *MvarPolylineCopy(const MvarPolylineStruct *Poly)
try {
    if (Poly == nullptr)
        return nullptr;
    auto *copy = static_cast<MvarPolylineStruct *>(vorn::AllocZeroed(sizeof(MvarPolylineStruct)));
    if (copy == nullptr)
        return nullptr;
    copy->Attr = AttrCopyAttributes(Poly->Attr);
    copy->PAux = Poly->PAux;
    copy->Pl = MvarPtCopyList(Poly->Pl);
    // An empty polyline copies to an empty one; null from a non-empty list means the copy failed.
    if (Poly->Pl != nullptr && copy->Pl == nullptr) {
        MvarPolylineFree(copy);
        return nullptr;
    }
    return copy;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPolylineStruct *MvarPolylineCopyList(const MvarPolylineStruct *PolyList)
try {
    return vorn::CopyChain(PolyList, MvarPolylineCopy, MvarPolylineFree);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void MvarPolylineFree(MvarPolylineStruct *Poly)
try {
    if (Poly == nullptr)
        return;
    MvarPtFreeList(Poly->Pl);
    AttrFreeAttributes(&Poly->Attr);
    VornFree(Poly);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void MvarPolylineFreeList(MvarPolylineStruct *PolyList)
try {
    vorn::FreeChain(PolyList, MvarPolylineFree);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
