// Trivariates of two or more surfaces (ruled, Boolean sums, also the
// kernel-based ones), of one surface, blended from two trivariates and of a
// curve and a surface.
#include "KelmoDllTrivars.h"
#include "KernelBased.h"
#include "VrnMdlrBlendData.h"
#include "VrnMdlrFirstTicked.h"

#include "mvar.h"
#include "triv_extra.h"
#include "vp.h"

namespace
{

// Largest 32-bit signed integer, used as the upper bound where an integer setting has just a lower
// limit.
constexpr int kMaxInt = 2147483647;

// The 3 is the index of the first kernel setting, after the name (0) and the two surfaces (1 and
// 2).
struct RuledData : KelmoKernelBasedData {
    explicit RuledData(const VrnMdlrFuncInfoStruct *FI) : KelmoKernelBasedData(FI, 3)
    {
        PointParams(1, &Srf1, &Srf2);
    }
    VrnMdlrObjParamStruct Srf1, Srf2;
};

struct BoolSumData : KelmoKernelBasedData {
    explicit BoolSumData(const VrnMdlrFuncInfoStruct *FI) : KelmoKernelBasedData(FI, 7)
    {
        // Srfs[0] to Srfs[5] are bound to parameters 1 to 6, which is why the kernel settings
        // begin at 7.
        for (int i = 0; i < 6; i++)
            ParamPtr[1 + i] = &Srfs[i];
    }
    VrnMdlrObjParamStruct Srfs[6];
};

struct BoolOneData : VrnMdlrLclDataClass {
    explicit BoolOneData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &Srf;
    }
    VrnMdlrObjParamStruct Srf;
};

struct AlgData : VrnMdlrKitData {
    explicit AlgData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        PointParams(1, &Crv, &Srf);
        // Consecutive binding: AlgSum gets index 3 and Swung index 4.
        BindInOrder(3, &AlgSum, &Swung);
    }
    VrnMdlrObjParamStruct Crv, Srf;
    int AlgSum;
    int Swung;
};

// Returns the pointer the holder has, without a copy, so callers must neither free nor change it.
// It is null while no surface is given, and the callers test for that.
const CagdSrfStruct *SrfOf(const VrnMdlrObjParamStruct &Holder)
{
    return static_cast<const CagdSrfStruct *>(Holder.GetObj());
}

// The frame shared by the two kernel-based rows: read, first-run ranges and
// the settings enabled with "Kernel Based". False: stop.
bool KernelBasedFrame(VrnMdlrFuncInfoStruct *FI, KelmoKernelBasedData *Data)
{
    // The result is dropped on purpose: the ranges and the enabled state below must be set even
    // when the inputs are still incomplete. The callers fetch again and check what they need.
    const bool read = KelmoMdlrDllGetInputParameters(FI) != nullptr;
    (void) read;
    if (FI->Event == VRN_MDLR_EVENT_CANCEL)
        return false;
    const int first = Data->FirstParam;
    // The ranges are set on the first run alone. For the ruled row first is 3, so they go to
    // parameters 5, 6 and 7; for the Boolean sum first is 7, giving 9, 10 and 11.
    if (FI->RunCount == 0) {
        KelmoMdlrDllSetIntInputDomain(FI, 1, kMaxInt, first + 2, 1);
        KelmoMdlrDllSetRealInputDomain(FI, 0, 1, first + 3, -1);
        KelmoMdlrDllSetRealInputDomain(FI, 0.00001, 1, first + 4, -1);
    }
    // Done on every run that is not cancelled, so that the five settings follow the check box as
    // it is toggled.
    for (int p = first + 1; p <= first + 5; p++)
        KelmoMdlrDllEnableInputParameter(FI, Data->KernelBased != 0, p, -1);
    return true;
}

// MvarCreateKrnlTV on copies of the given surfaces and the settings.
TrivTVStruct *KernelTV(const KelmoKernelBasedData *Data, const CagdSrfStruct *const Srfs[6])
{
    MvarKrnlTVInptStruct *input = MvarKrnlTVInptStructAlloc();
    if (input == nullptr)
        return nullptr;
    input->DistRatio = Data->DistRatio;
    input->Limit = Data->Limit;
    input->SubEps = Data->SubEps;
    input->Singular = Data->Singular;
    // Mode packs two choices: its parity is the method, and a value of 10 or more sets the last
    // argument of MvarCreateKrnlTV. Mode 11, for example, gives method 1 with that flag on; mode 1
    // gives method 1 with it off.
    input->Method = Data->Mode % 2;
    // Copies keep the caller's surfaces out of the input structure, which is freed below. An empty
    // slot stays null.
    for (int i = 0; i < 6; i++)
        input->Srfs[i] = Srfs[i] != nullptr ? CagdSrfCopy(Srfs[i]) : nullptr;
    TrivTVStruct *tv = MvarCreateKrnlTV(input, 4, Data->Mode >= 10);
    MvarKrnlTVInptStructFree(input);
    return tv;
}

} // namespace

void TVCreateRuledFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<RuledData>(FI, VrnMdlrFrame::Fetch);
    // The second fetch has to succeed here, unlike the one inside KernelBasedFrame, since the
    // surfaces are about to be used.
    if (data == nullptr || !KernelBasedFrame(FI, data) ||
        KelmoMdlrDllGetInputParameters(FI) == nullptr)
        return;
    const CagdSrfStruct *s1 = SrfOf(data->Srf1), *s2 = SrfOf(data->Srf2);
    if (s1 == nullptr || s2 == nullptr)
        return;
    TrivTVStruct *tv;
    if (data->KernelBased) {
        const CagdSrfStruct *srfs[6] = {s1, s2, nullptr, nullptr, nullptr, nullptr};
        tv = KernelTV(data, srfs);
    } else {
        tv = TrivRuledTV(s1, s2, 2, 2);
    }
    TVInsertResult(FI, tv, data->GetName(), "Failed to build Trivar.");
}

void TVCreateBoolSumFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<BoolSumData>(FI, VrnMdlrFrame::Fetch);
    if (data == nullptr || !KernelBasedFrame(FI, data))
        return;
    KelmoMdlrDllGetInputParameters(FI);
    const CagdSrfStruct *s[6];
    for (int i = 0; i < 6; i++)
        s[i] = SrfOf(data->Srfs[i]);
    // Two surfaces are the minimum; with fewer the run ends without a message.
    if (s[0] == nullptr || s[1] == nullptr)
        return;
    TrivTVStruct *tv;
    // The first gap decides. With surfaces 1, 2 and 4 given but not 3, s[2] is null, so the
    // two-surface sum is built and the fourth is left out. The caps count in the kernel and the
    // four-sided cases.
    if (data->KernelBased)
        tv = KernelTV(data, s);
    else if (s[2] == nullptr)
        tv = MvarTrivarOneSidedBoolSum2Srfs(s[0], s[1]);
    else if (s[3] == nullptr)
        tv = MvarTrivarOneSidedBoolSum3Srfs(s[0], s[1], s[2]);
    else
        tv = MvarTrivarBoolSum3(s[0], s[1], s[2], s[3], s[4], s[5]);
    TVInsertResult(FI, tv, data->GetName(), "Failed to build Trivar.");
}

void TVCreateBoolOneFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<BoolOneData>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr || SrfOf(data->Srf) == nullptr)
        return;
    TVInsertResult(FI, MvarTrivarBoolOne(SrfOf(data->Srf)), data->GetName(),
                   "Failed to build Trivar.");
}

void TVCreate2TVsMorphFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrBlendData>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    const auto *tv1 = static_cast<const TrivTVStruct *>(data->First.GetObj());
    const auto *tv2 = static_cast<const TrivTVStruct *>(data->Second.GetObj());
    if (tv1 == nullptr || tv2 == nullptr)
        return;
    // Copies: compatibility refines in place and the inputs stay as they are.
    TrivTVStruct *c1 = TrivTVCopy(tv1), *c2 = TrivTVCopy(tv2);
    // The copies are passed by address and may be replaced, so the later frees use c1 and c2 as
    // they stand after this call.
    if (c1 == nullptr || c2 == nullptr ||
        !TrivMakeTVsCompatible(&c1, &c2, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE)) {
        TrivTVFree(c1);
        TrivTVFree(c2);
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to make Trivars compatible.");
        return;
    }
    TrivTVStruct *tv = TrivTwoTVsMorphing(c1, c2, data->Factor);
    TrivTVFree(c1);
    TrivTVFree(c2);
    TVInsertResult(FI, tv, data->GetName(), "Failed to build Trivar.");
}

void TVCreateAlgCrvSrfFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<AlgData>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    const auto *crv = static_cast<const CagdCrvStruct *>(data->Crv.GetObj());
    const CagdSrfStruct *srf = SrfOf(data->Srf);
    if (crv == nullptr || srf == nullptr)
        return;
    // Index of the chosen box in the order listed: 0 is the algebraic sum, 1 the swung form. A
    // negative value means there is nothing to build.
    const int kind = VrnMdlrFirstTicked(FI, {data->AlgSum, data->Swung});
    if (kind < 0)
        return;
    TrivTVStruct *tv = kind == 0 ? TrivAlgebraicSumTV(crv, srf) : TrivSwungAlgSumTV(crv, srf);
    TVInsertResult(FI, tv, data->GetName(), "Failed to construct a surface.");
}
