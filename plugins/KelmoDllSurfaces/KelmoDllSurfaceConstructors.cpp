// Bilinear, ruled, revolved, Boolean-sum (of four or of one curve),
// algebraic, swept and trimmed surfaces from the scene's curves and surfaces.
#include "KelmoDllSurfaceConstructors.h"
#include "VrnMdlrFirstTicked.h"

#include "mvar.h"
#include "symb_srf_extra.h"
#include "trim.h"
#include "vp.h"

namespace
{

// Builds kernel surfaces from the parameters the user sets and puts them into the scene. Each
// handler fetches its own data block, leaves quietly if that or a required curve is missing, calls
// a kernel constructor and passes the result on for insertion under the data's name. Handlers with
// first-run work (domains or an event callback) ask for the NotCancel frame, the others for
// Acting. CurveOf casts whatever object is held to a curve without checking its type, so the
// parameter rows have to admit curves only.
CagdCrvStruct *CurveOf(const VrnMdlrObjParamStruct &Holder)
{
    return static_cast<CagdCrvStruct *>(Holder.GetObj());
}

// Parameters K + 1 .. K + 5 only count while "Kernel Based" is on.
void EnableKernelParams(VrnMdlrFuncInfoStruct *FI, const KelmoKernelBasedData &Data, int K)
{
    // Row K is the head of the kernel block and stays enabled, so the mode can be switched back
    // on. For a ruled surface K is 5 and rows 6 to 10 are toggled.
    for (int i = K + 1; i <= K + 5; i++)
        KelmoMdlrDllEnableInputParameter(FI, Data.KernelBased != 0, i, -1);
}

void KernelDomains(VrnMdlrFuncInfoStruct *FI, int K)
{
    // Row K + 2 takes an integer of at least 1, and row K + 4 starts at 1e-5 so that it can't be
    // zero. With K = 6 the three domains land on rows 8, 9 and 10.
    KelmoMdlrDllSetIntInputDomain(FI, 1, 0x7fffffff, K + 2, 0);
    KelmoMdlrDllSetRealInputDomain(FI, 0, 1, K + 3, 0);
    KelmoMdlrDllSetRealInputDomain(FI, 1e-5, 1, K + 4, 0);
}

// The kernel-based surface of two (Kind 3 ruled, 2 Boolean sum) or four
// (Kind 1) curves.
CagdSrfStruct *KernelBasedSrf(const KelmoKernelBasedData &Data,
                              std::initializer_list<const CagdCrvStruct *> Crvs, int Kind)
{
    MvarPlnrKrnlSrfInptStruct *input = MvarPlnrKrnlSrfInptStructAlloc();
    if (input == nullptr)
        return nullptr;
    int slot = 0;
    // Copies go in, so the scene's own curves are not handed over to the input block. Slots follow
    // the caller's order: left, right, top, bottom for four curves.
    for (const CagdCrvStruct *crv : Crvs)
        input->Crvs[slot++] = CagdCrvCopy(crv);
    input->DistRatio = Data.DistRatio;
    input->Limit = Data.Limit;
    // Mode packs two choices: its parity picks the method, and 10 or more sets the last flag of
    // the call below. Mode 11 gives method 1 with the flag on, mode 1 the same method with it off.
    input->Method = Data.Mode % 2;
    input->SubEps = Data.SubEps;
    input->Singular = Data.Singular;
    CagdSrfStruct *srf = MvarCreatePlnrKrnlSrf(input, Kind, Data.Mode >= 10);
    MvarPlnrKrnlSrfInptStructFree(input);
    return srf;
}

void ImproveJacobian(CagdSrfStruct *Srf, int Iterations)
{
    // A failed construction arrives here as null and passes through, so callers need no check of
    // their own; zero iterations leave the surface as built.
    if (Srf != nullptr && Iterations > 0)
        SymbSrfJacobianImprove(Srf, 0.0, Iterations);
}

} // namespace

void SrfCreateBilinearFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<SrfBilinearData>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    InsertSrfResult(FI,
                    CagdBilinearSrf(&data->Corner[0], &data->Corner[1], &data->Corner[2],
                                    &data->Corner[3], CAGD_PT_E3_TYPE),
                    data->GetName());
}

void SrfCreateRuledFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<SrfRuledData>(FI, VrnMdlrFrame::NotCancel);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0)
        KernelDomains(FI, 5);
    // Done before the input checks, so the rows follow the checkbox even while the other input is
    // incomplete.
    EnableKernelParams(FI, *data, 5);
    // Order 2 with length 2 is the smallest accepted pair; order 3 with length 2 is refused,
    // because a B-spline needs at least as many control points as its order.
    if (data->RulingOrder < 2 || data->RulingLength < data->RulingOrder) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Incorrect input - order less than 2 or greater than length.");
        return;
    }
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr)
        return;
    const CagdCrvStruct *c1 = CurveOf(data->Crv1), *c2 = CurveOf(data->Crv2);
    if (c1 == nullptr || c2 == nullptr)
        return;
    CagdSrfStruct *srf = data->KernelBased
                             ? KernelBasedSrf(*data, {c1, c2}, 3)
                             : CagdRuledSrf(c1, c2, data->RulingOrder, data->RulingLength);
    InsertSrfResult(FI, srf, data->GetName(), "Failed to construct a ruled surface.");
}

void SrfCreateSRevFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<SrfRevData>(FI, VrnMdlrFrame::NotCancel);
    if (data == nullptr)
        return;
    // Hooked up on the first run, ahead of the curve check, so the callback is in place even
    // before a profile has been picked.
    if (FI->RunCount == 0)
        KelmoMdlrDllPushGenericEventFunc(FI, SrfCreateSRevGenericEventCB, false, FI, 0, 1.0);
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr || CurveOf(data->Profile) == nullptr)
        return;
    data->OrderAngles();
    // The kernel's flag asks for a polynomial approximation, the opposite of the Rational
    // checkbox, hence the swap.
    InsertSrfResult(FI,
                    CagdSurfaceRev2(CurveOf(data->Profile), data->Rational ? FALSE : TRUE,
                                    data->StartAngle, data->EndAngle),
                    data->GetName(), "Failed to construct a surface of revolution.");
}

void SrfCreateBoolSumFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<SrfBoolSumData>(FI, VrnMdlrFrame::NotCancel);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0) {
        KelmoMdlrDllSetIntInputDomain(FI, 0, 10000, 5, 0);
        KernelDomains(FI, 6);
    }
    EnableKernelParams(FI, *data, 6);
    const CagdCrvStruct *left = CurveOf(data->Left), *right = CurveOf(data->Right);
    const CagdCrvStruct *top = CurveOf(data->Top), *bottom = CurveOf(data->Bottom);
    if (left == nullptr || right == nullptr)
        return;
    // Top and bottom count only as a pair. With just one of them set, the surface is built from
    // left and right alone.
    const bool four = top != nullptr && bottom != nullptr;
    CagdSrfStruct *srf = nullptr;
    if (data->KernelBased)
        srf = four ? KernelBasedSrf(*data, {left, right, top, bottom}, 1)
                   : KernelBasedSrf(*data, {left, right}, 2);
    else
        srf = four ? CagdBoolSumSrf2(left, right, top, bottom) : CagdOneSidedBoolSumSrf(left, right);
    ImproveJacobian(srf, data->JacobianIters);
    InsertSrfResult(FI, srf, data->GetName(), "Failed to construct a Boolean sum surface.");
}

void SrfCreateBoolOneFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<SrfBoolOneData>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr || CurveOf(data->Crv) == nullptr)
        return;
    CagdSrfStruct *srf = CagdSrfFromNBndryCrvs(CurveOf(data->Crv), FALSE);
    ImproveJacobian(srf, data->JacobianIters);
    InsertSrfResult(FI, srf, data->GetName(),
                    "Failed to construct a Boolean sum surface from one curve.");
}

void SrfCreateAlgCrvCrvFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<SrfAlgData>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    const CagdCrvStruct *c1 = CurveOf(data->Crv1), *c2 = CurveOf(data->Crv2);
    if (c1 == nullptr || c2 == nullptr)
        return;
    // The result is the place in this list, so its order must match the cases below: 0 sum, 1
    // product, 2 swung. A negative value means nothing is ticked.
    const int kind = VrnMdlrFirstTicked(FI, {data->Sum, data->Product, data->Swung});
    if (kind < 0)
        return;
    CagdSrfStruct *srf = kind == 0   ? SymbAlgebraicSumSrf(c1, c2)
                         : kind == 1 ? SymbAlgebraicProdSrf(c1, c2)
                                     : SymbSwungAlgSumSrf(c1, c2);
    InsertSrfResult(FI, srf, data->GetName(), "Failed to construct a surface.");
}

void SrfCreateSweepFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<SrfSweepData>(FI, VrnMdlrFrame::NotCancel);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0)
        KelmoMdlrDllPushGenericEventFunc(FI, SrfCreateSweepGenericEventCB, false, FI, 0, 1.0);
    const CagdCrvStruct *section = CurveOf(data->Section), *axis = CurveOf(data->Trajectory);
    const CagdCrvStruct *scale = CurveOf(data->ScaleCrv);
    if (section == nullptr || axis == nullptr)
        return;
    CagdCrvStruct *refined = CagdSweepAxisRefine(axis, scale, data->Refinement);
    // A zero binormal asks for no frame: the kernel's own Frenet frame.
    const bool frame =
        data->Binormal[0] != 0 || data->Binormal[1] != 0 || data->Binormal[2] != 0;
    CagdSrfStruct *srf =
        refined == nullptr ? nullptr
                           : CagdSweepSrf(section, refined, scale, data->SectionScale,
                                          frame ? data->Binormal : nullptr, 0, nullptr);
    CagdCrvFree(refined);
    InsertSrfResult(FI, srf, data->GetName(), "Failed to construct a sweep surface.");
}

void SrfCreateTrimFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<SrfTrimData>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    const auto *srf = static_cast<const CagdSrfStruct *>(data->Srf.GetObj());
    if (srf == nullptr || CurveOf(data->Crvs) == nullptr)
        return;
    VPPolygonStruct *polylines = nullptr;
    // One picked object may hold a chain of curves linked through Pnext; each adds its polylines
    // to a single contour list.
    for (const CagdCrvStruct *crv = CurveOf(data->Crvs); crv != nullptr; crv = crv->Pnext)
        polylines = VPAppendPolyLists(VPCurve2Polylines(crv, data->Tolerance, TRUE), polylines);
    TrimSrfStruct *trimmed = polylines != nullptr ? TrimSrfsFromContours(srf, polylines) : nullptr;
    VPFreePolygonList(polylines);
    if (trimmed == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to construct a trimmed surface.");
        return;
    }
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    int count = 0;
    while (trimmed != nullptr) {
        // The successor is saved before the link is cut, so that each object holds a single
        // surface and not the rest of the chain. Three pieces take places 0, 1 and 2, and the
        // closing null goes to place 3.
        TrimSrfStruct *next = trimmed->Pnext;
        trimmed->Pnext = nullptr;
        VPListObjectInsert(list, count++, VPGenTRIMSRFObject(trimmed));
        trimmed = next;
    }
    VPListObjectInsert(list, count, nullptr);
    InsertNamedResult(FI, list, data->GetName());
}
