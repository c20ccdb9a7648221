// A surface through (interpolating) or near (approximating) a list of scene
// curves, with the selection parameter that shows an iso-curve and "Refine
// at Selection", which adds a new scene curve there to the list.
#include "KelmoDllSurfaceConstructors.h"

#include <cmath>

#include "vp.h"

namespace
{

// The v value of each curve's row: the nodes of the v knots (a control row
// sits at its knots' average), or, interpolating with open ends, the values
// the rows were placed at.
std::vector<double> CurveValues(const CagdSrfStruct *Srf, int Count)
{
    std::vector<double> values(static_cast<size_t>(Count), 0.0);
    const int order = Srf->VOrder;
    for (int j = 0; j < Count && j < Srf->VLength; j++) {
        if (!CAGD_IS_BSPLINE_SRF(Srf)) {
            values[static_cast<size_t>(j)] = Count > 1 ? static_cast<double>(j) / (Count - 1) : 0;
            continue;
        }
        double sum = 0;
        for (int k = 1; k < order; k++)
            sum += Srf->VKnotVector[j + k];
        values[static_cast<size_t>(j)] = sum / (order - 1);
    }
    return values;
}

// The row values an interpolation with open ends uses: uniform or by the
// distances of the curves' samples (chord length; centripetal takes their
// square roots). Computed here so that each curve's value is known.
std::vector<double> InterpolationValues(const CagdCrvStruct *Crvs, int Count, int Param)
{
    std::vector<double> t(static_cast<size_t>(Count), 0.0);
    if (Count < 2)
        return t;
    double acc = 0;
    const CagdCrvStruct *prev = Crvs;
    int j = 1;
    for (const CagdCrvStruct *c = Crvs->Pnext; c != nullptr && j < Count; c = c->Pnext, j++) {
        double step = 1.0;
        if (Param != CAGD_UNIFORM_PARAM) {
            double sum = 0;
            for (int s = 0; s <= 8; s++) {
                double a0, a1, b0, b1, pa[CAGD_MAX_PT_SIZE] = {}, pb[CAGD_MAX_PT_SIZE] = {};
                CagdCrvDomain(prev, &a0, &a1);
                CagdCrvDomain(c, &b0, &b1);
                CagdCrvEvalToData(prev, a0 + (a1 - a0) * s / 8, pa);
                CagdCrvEvalToData(c, b0 + (b1 - b0) * s / 8, pb);
                double d = 0;
                for (int k = 0; k < 3; k++) {
                    const auto coord = [](const CagdCrvStruct *C, const double *P, int K) {
                        const int n = CAGD_NUM_OF_PT_COORD(C->PType);
                        if (K >= n)
                            return 0.0;
                        return CAGD_IS_RATIONAL_PT(C->PType) ? P[K + 1] / P[0] : P[K];
                    };
                    const double e = coord(prev, pa, k) - coord(c, pb, k);
                    d += e * e;
                }
                sum += std::sqrt(d);
            }
            step = Param == CAGD_CENTRIPETAL_PARAM ? std::sqrt(sum / 9) : sum / 9;
        }
        acc += step;
        t[static_cast<size_t>(j)] = acc;
        prev = c;
    }
    for (double &v : t)
        v = acc > 0 ? v / acc : 0;
    return t;
}

} // namespace

void SrfCreateFromCrvsFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<SrfFromCrvsData>(FI, VrnMdlrFrame::Fetch);
    if (data == nullptr || KelmoMdlrDllGetInputParameters(FI) == nullptr ||
        !VrnMdlrLoftBegin(FI, data))
        return;
    if (FI->RunCount == 0)
        KelmoMdlrDllPushGenericEventFunc(FI, SrfCreateFromCrvsGenericEventCB, false, FI, 0, 1.0);
    const int n = data->Sections->GetLength();
    if (n == 0 || n < data->Order) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Incorrect number of curves, at least order (%d) curves expected.",
                                 data->Order);
        return;
    }
    if (data->Order < 2) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Order should be at least 2.");
        return;
    }
    CagdCrvStruct *crvs = KelmoMdlrDllFetchCurveList(FI, "SFrmCrvs", data->Sections);
    if (crvs == nullptr)
        return;
    const auto ec = static_cast<CagdEndConditionType>(data->EndCond);
    CagdSrfStruct *srf = nullptr;
    std::vector<double> values;
    if (data->Interpolate) {
        const auto param = static_cast<CagdParametrizationType>(data->Parametrization);
        values = InterpolationValues(crvs, n, data->Parametrization);
        srf = CagdSrfInterpolateCrvs(crvs, data->Order, ec, param,
                                     ec == CAGD_END_COND_OPEN ? values.data() : nullptr);
        if (srf != nullptr && ec != CAGD_END_COND_OPEN)
            values = CurveValues(srf, n);
    } else {
        srf = CagdSrfFromCrvs(crvs, data->Order, ec, nullptr);
        if (srf != nullptr)
            values = CurveValues(srf, n);
    }
    CagdCrvFreeList(crvs);
    if (srf == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to construct a surface from curves.");
        if (FI->Event == VRN_MDLR_EVENT_OK)
            data->ResetSections();
        return;
    }
    VPObjectStruct *isoCurve = VrnMdlrLoftSelection(
        FI, data, values, "SFCSlct", [&](const char *Name) -> VPObjectStruct * {
            CagdCrvStruct *iso = CagdCrvFromSrf(srf, data->Selection, CAGD_CONST_V_DIR);
            return iso != nullptr ? VPGenCrvObject(Name, iso, nullptr) : nullptr;
        });
    InsertSrfResult(FI, srf, data->GetName());
    if (isoCurve != nullptr)
        KelmoMdlrDllAddTempDisplayObject(FI, isoCurve, false, 2, 1, true);
    if (FI->Event == VRN_MDLR_EVENT_OK)
        data->ResetSections();
}
