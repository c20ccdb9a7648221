// A volumetric model as plain trivariates: its elements' volumes, cut into
// equal parameter pieces on request.
#include <vector>

#include "misc.h"
#include "triv.h"
#include "vmdl_untrim.h"
#include "common/exception_guard.h"

extern "C" {

TrivTVStruct *VMdlUntrimVModel(const void *Reserved1, const VMdlVModelStruct *VModel,
                               const void *Reserved2, const void *Reserved3, int ParamsGiven,
                               int Splits, double MinSize)
try {
    (void)Reserved1, (void)Reserved2, (void)Reserved3, (void)MinSize;
    // Beyond this a model of a few elements becomes hundreds of thousands.
    constexpr int kMaxSplits = 64;
    if (VModel == nullptr || VModel->VolElements == nullptr) {
        VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    const int n = ParamsGiven && Splits > 1 ? Splits : 1;
    if (n > kMaxSplits) {
        VornMdlFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    for (const VMdlVolumeElementStruct *ve = VModel->VolElements; ve != nullptr; ve = ve->Pnext)
        if (ve->BndrySrfs != nullptr || ve->TV == nullptr) {
            VornNotAvailable("VMdlUntrimVModel");
            return nullptr;
        }
    TrivTVStruct *head = nullptr, **tail = &head;
    auto append = [&](TrivTVStruct *TV) {
        *tail = TV;
        while (*tail != nullptr)
            tail = &(*tail)->Pnext;
    };
    const CagdSrfDirType dirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};
    for (const VMdlVolumeElementStruct *ve = VModel->VolElements; ve != nullptr; ve = ve->Pnext) {
        double d[6];
        if (!TrivTVDomain(ve->TV, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5])) {
            TrivTVFreeList(head);
            return nullptr;
        }
        for (int k = 0; k < n; ++k)
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    const int at[3] = {i, j, k};
                    TrivTVStruct *piece = TrivTVCopy(ve->TV);
                    for (int a = 0; a < 3 && piece != nullptr && n > 1; ++a) {
                        const double lo = d[2 * a], hi = d[2 * a + 1];
                        TrivTVStruct *r = TrivTVRegionFromTV(piece, lo + (hi - lo) * at[a] / n,
                                                             lo + (hi - lo) * (at[a] + 1) / n,
                                                             dirs[a]);
                        TrivTVFree(piece);
                        piece = r;
                    }
                    if (piece == nullptr) {
                        TrivTVFreeList(head);
                        return nullptr;
                    }
                    piece->Pnext = nullptr;
                    append(piece);
                }
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
