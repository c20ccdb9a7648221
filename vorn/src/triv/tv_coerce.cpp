// A list of trivariates copied with another point type.
#include "coerce_lists.h"

#include "common/ctl_mesh_retype.h"
#include "common/record_checks.h"
#include "common/exception_guard.h"

// Copies the whole list and changes the point type of each copy's mesh in place, leaving the input
// as it was. If one mesh cannot be converted, the entire new list is freed and null is returned; a
// null input list is reported as an error.
extern "C" TrivTVStruct *TrivCoerceTVsTo(const TrivTVStruct *TVs, CagdPointType PType)
try {
    if (TVs == nullptr) {
        VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    if (!vorn::CheckPointType(VornTrivFatalError, PType))
        return nullptr;
    TrivTVStruct *copies = TrivTVCopyList(TVs);
    for (TrivTVStruct *tv = copies; tv != nullptr; tv = tv->Pnext) {
        const size_t count = static_cast<size_t>(tv->UVPlane) * static_cast<size_t>(tv->WLength);
        if (!vorn::RetypeCtlMesh(tv->Points, &tv->PType, PType, count)) {
            TrivTVFreeList(copies);
            return nullptr;
        }
    }
    return copies;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
