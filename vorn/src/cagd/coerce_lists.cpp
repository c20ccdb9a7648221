// Linked lists of curves and surfaces copied with another point type, one
// record at a time through the single-record coercions.
#include "coerce_lists.h"
#include "common/exception_guard.h"

namespace vorn_coerce_lists
{

// Each record of List coerced by One and linked in order; on any failure the
// records made so far are freed (the failure was reported by One).
template <class Rec, class OneFn, class FreeFn>
Rec *CoerceEach(const Rec *List, OneFn One, FreeFn FreeList, int UndefErr)
{
    if (List == nullptr) {
        VornCagdFatalError(UndefErr);
        return nullptr;
    }
    Rec *head = nullptr, *tail = nullptr;
    for (const Rec *r = List; r != nullptr; r = r->Pnext) {
        Rec *copy = One(r);
        if (copy == nullptr) {
            FreeList(head);
            return nullptr;
        }
        copy->Pnext = nullptr;
        (tail == nullptr ? head : tail->Pnext) = copy;
        tail = copy;
    }
    return head;
}

} // namespace vorn_coerce_lists

extern "C" {

CagdCrvStruct *CagdCoerceCrvsTo(const CagdCrvStruct *Crvs, CagdPointType PType)
try {
    return vorn_coerce_lists::CoerceEach(
        Crvs, [PType](const CagdCrvStruct *C) { return CagdCoerceCrvTo(C, PType, FALSE); },
        CagdCrvFreeList, CAGD_ERR_UNDEF_CRV);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdCoerceSrfsTo(const CagdSrfStruct *Srfs, CagdPointType PType)
try {
    return vorn_coerce_lists::CoerceEach(
        Srfs, [PType](const CagdSrfStruct *S) { return CagdCoerceSrfTo(S, PType, FALSE); },
        CagdSrfFreeList, CAGD_ERR_UNDEF_SRF);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
