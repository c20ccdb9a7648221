// Extrusions of a whole chain of curves along one vector.
#include "cagd_extrude_list.h"
#include "common/exception_guard.h"

CagdSrfStruct *CagdExtrudeSrfList(const CagdCrvStruct *Crvs, const CagdVecStruct *Vec)
try {
    if (Crvs == nullptr || Vec == nullptr)
        return nullptr;
    CagdSrfStruct *head = nullptr, *tail = nullptr;
    for (const CagdCrvStruct *crv = Crvs; crv != nullptr; crv = crv->Pnext) {
        CagdSrfStruct *srf = CagdExtrudeSrf(crv, Vec);
        if (srf == nullptr) {
            // A partial list would silently drop part of the shape.
            CagdSrfFreeList(head);
            return nullptr;
        }
        srf->Pnext = nullptr;
        if (tail == nullptr)
            head = srf;
        else
            tail->Pnext = srf;
        tail = srf;
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
