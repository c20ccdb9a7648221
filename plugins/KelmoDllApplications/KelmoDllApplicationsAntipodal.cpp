// "Antipodal Points": pairs of points of two curves or surfaces joined by a
// line normal to both, as points and segments in space or as parameter
// points, with the joining segments previewed.
#include <algorithm>

#include "KelmoDllApplications.h"
#include "KelmoDllApplicationsCommon.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrInsertResult.h"
#include "mvar.h"
#include "mvar_contacts.h"

VrnMdlrAntipodalPtsLclClass::VrnMdlrAntipodalPtsLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI)
{
    BindInOrder(1, &First, &Second, &Tangential, &Euclidean, &DrawBinormals);
}

namespace
{

// The point of Obj (a curve or a surface) at the parameters from Params;
// how many parameters it took.
int PointOf(const VPObjectStruct *Obj, const double *Params, double P[3])
{
    if (VP_IS_CRV_OBJ(Obj)) {
        AppsCrvPoint(Obj->U.Crvs, Params[0], P);
        return 1;
    }
    AppsSrfPoint(Obj->U.Srfs, Params[0], Params[1], P);
    return 2;
}

// A pair closer than 0.001 is a point, else the segment joining it.
VPObjectStruct *PairObject(const VPObjectStruct *A, const VPObjectStruct *B, const MvarPtStruct *Sol)
{
    double p1[3], p2[3];
    const int k = PointOf(A, Sol->Pt, p1);
    PointOf(B, Sol->Pt + k, p2);
    const double d2 = (p1[0] - p2[0]) * (p1[0] - p2[0]) + (p1[1] - p2[1]) * (p1[1] - p2[1]) +
                      (p1[2] - p2[2]) * (p1[2] - p2[2]);
    if (d2 < 1e-6)
        return VPGenPTObject(&p1[0], &p1[1], &p1[2]);
    return AppsSegment(p1, p2);
}

} // namespace

void VrnMdlrAntipodalPts(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrAntipodalPtsLclClass>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    const auto *a = static_cast<const VPObjectStruct *>(data->First.Obj);
    const auto *b = static_cast<const VPObjectStruct *>(data->Second.Obj);
    if (a == nullptr || b == nullptr)
        return;
    auto freeform = [](const VPObjectStruct *O) { return VP_IS_CRV_OBJ(O) || VP_IS_SRF_OBJ(O); };
    if (!freeform(a) || !freeform(b)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Expecting two curves or surfaces only.");
        return;
    }
    MvarPtStruct *sols = nullptr;
    if (data->Tangential) {
        if (!VP_IS_CRV_OBJ(a) || !VP_IS_CRV_OBJ(b)) {
            KelmoMdlrDllStatusPrintf(FI, 0, "Only two curves are supported as input for tangential contact.");
            return;
        }
        sols = MvarCntctTangentialCrvCrvC1(a->U.Crvs, b->U.Crvs, 1e-10);
    }
    else if (VP_IS_CRV_OBJ(a) && VP_IS_CRV_OBJ(b))
        sols = MvarHFDistAntipodalCrvCrvC1(a->U.Crvs, b->U.Crvs, 1e-10);
    else if (VP_IS_SRF_OBJ(a) && VP_IS_SRF_OBJ(b))
        sols = MvarHFDistAntipodalSrfSrfC1(a->U.Srfs, b->U.Srfs);
    else if (VP_IS_CRV_OBJ(a)) {
        // The kernel answers (u, v, t); the curve comes first here.
        sols = MvarHFDistAntipodalCrvSrfC1(b->U.Srfs, a->U.Crvs);
        for (MvarPtStruct *s = sols; s != nullptr; s = s->Pnext)
            std::rotate(s->Pt, s->Pt + 2, s->Pt + 3);
    }
    else
        sols = MvarHFDistAntipodalCrvSrfC1(a->U.Srfs, b->U.Crvs);

    if (data->DrawBinormals && FI->Event == VRN_MDLR_EVENT_INTERMEDIATE && FI->Status == 0)
        for (const MvarPtStruct *s = sols; s != nullptr; s = s->Pnext)
            KelmoMdlrDllAddTempDisplayObject(FI, PairObject(a, b, s), false, 3, 3, true);

    VPObjectStruct *result = VPGenListObject(data->GetName(), nullptr, nullptr);
    for (const MvarPtStruct *s = sols; s != nullptr; s = s->Pnext) {
        if (data->Euclidean)
            VPListObjectAppend(result, PairObject(a, b, s));
        else {
            const int dim = std::min(s->Dim, CAGD_MAX_PT_COORD);
            VPListObjectAppend(result,
                               VPGenCTLPTObject(static_cast<CagdPointType>(CAGD_PT_E1_TYPE + 2 * (dim - 1)), s->Pt));
        }
    }
    VrnMdlrResultOptions options;
    options.ClearTemporaries = false;
    VrnMdlrInsertResult(FI, result, data->GetName(), options);
    MvarPtFreeList(sols);
}
