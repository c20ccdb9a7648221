// A transformed copy of a chain of curves.
#include "geom_crv_list_transform.h"
#include "common/exception_guard.h"

// An empty chain is valid and gives nullptr without an error, even when Mat is null too; only a
// real chain without a matrix is reported.
CagdCrvStruct *CagdCrvListMatTransform(const CagdCrvStruct *Crvs, VornHmgnMatType Mat)
try {
    if (Crvs == nullptr)
        return nullptr;
    if (Mat == nullptr) {
        VornFatalError("CagdCrvListMatTransform: no matrix\n");
        return nullptr;
    }
    CagdCrvStruct *copy = CagdCrvCopyList(Crvs);
    // The transform works on each curve in place, so it runs over the copy and not over the
    // caller's chain.
    for (CagdCrvStruct *crv = copy; crv != nullptr; crv = crv->Pnext)
        CagdCrvMatTransform(crv, Mat);
    return copy;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
