// "Layout (Prisa)", "Piecewise ruled surface" and "Adaptive Isocurve surface
// coverage": a surface (or trimmed surface) as flat strips laid side by side,
// as ruled strips, or covered by iso-curves no farther apart than a
// tolerance.
#include "KelmoDllApplications.h"
#include "KelmoDllApplicationsCommon.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrInsertResult.h"
#include "symb_adap_iso.h"
#include "symb_strips.h"
#include "trim_strips.h"

VrnMdlrLayoutPrisaLclClass::VrnMdlrLayoutPrisaLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
{
    BindInOrder(1, &Surface, &Sampling, &Tolerance, &Direction, Spacing);
}

VrnMdlrPiecewiseRuledSrfLclClass::VrnMdlrPiecewiseRuledSrfLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI)
{
    BindInOrder(1, &Surface, &Tolerance, &Direction);
}

VrnMdlrIsoCrvSrfCoverageLclClass::VrnMdlrIsoCrvSrfCoverageLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI)
{
    BindInOrder(1, &Surface, &Direction, &Tolerance, &MinLevel, &FullIsos, &SinglePath,
                &SkewIsoDistance);
}

namespace
{

CagdSrfDirType Dir(int Direction)
{
    return Direction == CAGD_CONST_V_DIR ? CAGD_CONST_V_DIR : CAGD_CONST_U_DIR;
}

// These functions read the panel once more after the first call's domains:
// null when there is nothing to compute.
template <class Data> Data *Fetched(VrnMdlrFuncInfoStruct *FI, void (*Domains)(VrnMdlrFuncInfoStruct *))
{
    auto *data = VrnMdlrFrameData<Data>(FI, VrnMdlrFrame::NotCancel);
    if (data == nullptr)
        return nullptr;
    if (FI->RunCount == 0)
        Domains(FI);
    return KelmoMdlrDllGetInputParameters(FI) != nullptr ? data : nullptr;
}

// The pieces of a chain, one member each (cut from the chain), in a list
// named Name; null when there is none.
template <class Piece, class Make>
VPObjectStruct *PieceList(const char *Name, Piece *Chain, Make MakeObj)
{
    VPObjectStruct *list = VPGenListObject(Name, nullptr, nullptr);
    while (Chain != nullptr) {
        Piece *piece = Chain;
        Chain = Chain->Pnext;
        piece->Pnext = nullptr;
        VPListObjectAppend(list, MakeObj(piece));
    }
    if (VPListObjectGet(list, 0) == nullptr) {
        VPFreeObject(list);
        return nullptr;
    }
    return list;
}

// Prisa and ruled strips alike: a surface or a trimmed surface in, its
// strips as the members of the result.
template <class SrfStrips, class TrimStrips>
void StripsFunction(VrnMdlrFuncInfoStruct *FI, const VrnMdlrObjParamStruct &Surface, const char *Name,
                    SrfStrips OfSrf, TrimStrips OfTrim, const char *Failure)
{
    const auto *obj = static_cast<const VPObjectStruct *>(Surface.Obj);
    if (obj == nullptr)
        return;
    VPObjectStruct *result = nullptr;
    if (VP_IS_SRF_OBJ(obj))
        result = PieceList(Name, OfSrf(obj->U.Srfs), [](CagdSrfStruct *S) { return VPGenSRFObject(S); });
    else if (VP_IS_TRIMSRF_OBJ(obj))
        result = PieceList(Name, OfTrim(obj->U.TrimSrfs), [](TrimSrfStruct *T) { return VPGenTRIMSRFObject(T); });
    else {
        KelmoMdlrDllStatusPrintf(FI, 0, "Expected a surface or a trimmed surface.");
        return;
    }
    VrnMdlrInsertOrReport(FI, result, Name, Failure);
}

} // namespace

void VrnMdlrLayoutPrisa(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = Fetched<VrnMdlrLayoutPrisaLclClass>(FI, [](VrnMdlrFuncInfoStruct *F) {
        KelmoMdlrDllSetIntInputDomain(F, 2, kAppsIntInfinity, 2, 0);
        KelmoMdlrDllSetRealInputDomain(F, 1e-5, kAppsInfinity, 3, 0);
    });
    if (data == nullptr)
        return;
    const CagdSrfDirType dir = Dir(data->Direction);
    StripsFunction(
        FI, data->Surface, data->GetName(),
        [&](const CagdSrfStruct *S) {
            return SymbAllPrisaSrfs(S, data->Sampling, data->Tolerance, dir, data->Spacing);
        },
        [&](const TrimSrfStruct *T) {
            return TrimAllPrisaSrfs(T, data->Sampling, data->Tolerance, dir, data->Spacing);
        },
        "Failed to create layout (prisa) to given (trimmed) surface.");
}

void VrnMdlrPiecewiseRuledSrf(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = Fetched<VrnMdlrPiecewiseRuledSrfLclClass>(FI, [](VrnMdlrFuncInfoStruct *F) {
        KelmoMdlrDllSetRealInputDomain(F, 1e-5, kAppsInfinity, 2, 0);
    });
    if (data == nullptr)
        return;
    const CagdSrfDirType dir = Dir(data->Direction);
    StripsFunction(
        FI, data->Surface, data->GetName(),
        [&](const CagdSrfStruct *S) { return SymbPiecewiseRuledSrfApprox(S, 1, data->Tolerance, dir); },
        [&](const TrimSrfStruct *T) { return TrimPiecewiseRuledSrfApprox(T, 1, data->Tolerance, dir); },
        "Failed to create piecewise ruled surface approximation to given (trimmed) surface.");
}

void VrnMdlrIsoCrvSrfCoverage(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = Fetched<VrnMdlrIsoCrvSrfCoverageLclClass>(FI, [](VrnMdlrFuncInfoStruct *F) {
        KelmoMdlrDllSetRealInputDomain(F, 0.001, kAppsInfinity, 3, 0);
        KelmoMdlrDllSetIntInputDomain(F, 2, kAppsIntInfinity, 4, 0);
    });
    if (data == nullptr)
        return;
    const auto *srf = static_cast<const CagdSrfStruct *>(data->Surface.Obj);
    if (srf == nullptr)
        return;
    // The context lives for this one computation.
    SymbAdapIsoExtractStruct *ctx = SymbAdapIsoExtractInit();
    SymbAdapIsoSetExtractMinLevel(ctx, data->MinLevel);
    CagdCrvStruct *isos =
        SymbAdapIsoExtract(ctx, srf, nullptr, data->SkewIsoDistance ? SymbAdapIsoSkewDistSqr : nullptr,
                           Dir(data->Direction), data->Tolerance, data->FullIsos, data->SinglePath);
    SymbAdapIsoExtractFree(ctx);
    if (isos == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to compute coverage to given geometry.");
        return;
    }
    VrnMdlrInsertResult(FI, VPGenCrvObject(data->GetName(), isos, nullptr), data->GetName());
}
