// A list of multivariates copied with another point type.
#include "coerce_lists.h"

#include "common/ctl_mesh_retype.h"
#include "common/record_checks.h"
#include "common/exception_guard.h"

// Copies the whole list first and then changes the point type of each copy in place, so the
// caller's list stays as it was.
extern "C" MvarMVStruct *MvarCoerceMVsTo(const MvarMVStruct *MVs, CagdPointType PType)
try {
    if (MVs == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    if (!vorn::CheckPointType(VornMvarFatalError, PType))
        return nullptr;
    MvarMVStruct *copies = MvarMVCopyList(MVs);
    for (MvarMVStruct *mv = copies; mv != nullptr; mv = mv->Pnext) {
        const auto count = static_cast<size_t>(MVAR_CTL_MESH_LENGTH(mv));
        if (!vorn::RetypeCtlMesh(mv->Points, &mv->PType, PType, count)) {
            // The whole copied list goes, including records already changed, so the caller gets a
            // complete list or null.
            MvarMVFreeList(copies);
            return nullptr;
        }
    }
    return copies;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
