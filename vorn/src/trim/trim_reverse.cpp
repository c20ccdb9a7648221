// A trimmed surface reversed along u, its trimming loops mirrored with it.
#include "cagd.h"
#include "trim.h"
#include "trim/trim_checks.h"
#include "common/exception_guard.h"

namespace {

// u -> Sum - u on a uv curve's control points (weighted u for a rational one).
void MirrorU(CagdCrvStruct *Crv, double Sum)
{
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    for (int i = 0; i < Crv->Length; i++) {
        const double w = rational ? Crv->Points[0][i] : 1.0;
        Crv->Points[1][i] = w * Sum - Crv->Points[1][i];
    }
}

// The loop's segments in reverse order, each reversed: the mirror turned the
// loop's sense around, this turns it back.
bool ReverseLoop(TrimCrvStruct *Loop, double Sum)
{
    TrimCrvSegStruct *reversed = nullptr;
    for (TrimCrvSegStruct *seg = Loop->TrimCrvSegList; seg != nullptr;) {
        TrimCrvSegStruct *next = seg->Pnext;
        if (seg->UVCrv != nullptr) {
            MirrorU(seg->UVCrv, Sum);
            CagdCrvStruct *uv = CagdCrvReverse(seg->UVCrv);
            if (uv == nullptr)
                return false;
            CagdCrvFree(seg->UVCrv);
            seg->UVCrv = uv;
        }
        if (seg->EucCrv != nullptr) {
            CagdCrvStruct *euc = CagdCrvReverse(seg->EucCrv);
            if (euc == nullptr)
                return false;
            CagdCrvFree(seg->EucCrv);
            seg->EucCrv = euc;
        }
        seg->Pnext = reversed;
        reversed = seg;
        seg = next;
    }
    Loop->TrimCrvSegList = reversed;
    return true;
}

} // namespace

extern "C" {

TrimSrfStruct *TrimSrfReverse(const TrimSrfStruct *TrimSrf)
try {
    if (!vorn::trim::CheckTrimSrf(TrimSrf))
        return nullptr;
    double uMin, uMax, vMin, vMax;
    if (!CagdSrfDomain(TrimSrf->Srf, &uMin, &uMax, &vMin, &vMax))
        return nullptr;
    CagdSrfStruct *srf = CagdSrfReverseDir(TrimSrf->Srf, CAGD_CONST_U_DIR);
    if (srf == nullptr)
        return nullptr;
    TrimCrvStruct *loops = TrimCrvCopyList(TrimSrf->TrimCrvList);
    bool ok = TrimSrf->TrimCrvList == nullptr || loops != nullptr;
    for (TrimCrvStruct *loop = loops; ok && loop != nullptr; loop = loop->Pnext)
        ok = ReverseLoop(loop, uMin + uMax);
    TrimSrfStruct *result = ok ? TrimSrfNew(srf, loops, TRUE) : nullptr;
    if (result == nullptr) {
        CagdSrfFree(srf);
        TrimCrvFreeList(loops);
        return nullptr;
    }
    result->Attr = AttrCopyAttributes(TrimSrf->Attr);
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
