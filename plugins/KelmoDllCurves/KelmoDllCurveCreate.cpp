// The group "Curve Constructors": Hermite, Bezier, B-spline, interpolation,
// spiral, sine and helix curves.
#include "KelmoDllCurves.h"

#include "KelmoDllCurvesBezierIcon.xpm"
#include "KelmoDllCurvesBsplineIcon.xpm"
#include "KelmoDllCurvesGroupCreateIcon.xpm"
#include "KelmoDllCurvesHelixIcon.xpm"
#include "KelmoDllCurvesHermiteIcon.xpm"
#include "KelmoDllCurvesInterpolIcon.xpm"
#include "KelmoDllCurvesSineIcon.xpm"
#include "KelmoDllCurvesSpiralIcon.xpm"

namespace
{

constexpr int kApproxOrder = 4;

#define CRV_PT_TABLE_KEYS                                                                          \
    "Points are edited in the table: 'a' appends, 'i' inserts, 'c' copies, 'd' deletes an item "   \
    "and 'D' deletes all; Alt-up/down arrows move rows; Alt-left-click on a row edits it; "        \
    "left-click on the title changes the point type; Shift/Ctrl/Alt-right-click-and-drag on "      \
    "items changes numbers; Ctrl-left-click (de)selects rows in multiple selection mode; "         \
    "Ctrl-Shift-left-click-and-drag moves points in the graphics window; Ctrl-left-click picks "   \
    "items in the graphics window (with the grid enabled)."

VrnMdlrFuncTableStruct CreateFunctions[] = {
    {0, "CHermite", kCrvHermiteIcon, "VRN_MDLR_CRV_HERMITE", "Hermite", "Cubic Hermite curve",
     "Creates a cubic Hermite curve through two position and two tangents", VrnMdlrCrvHermite,
     nullptr, 0x1022, 0, VRN_MDLR_CURVE_EXPR, 5, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_PT_VEC_EXPR, VRN_MDLR_PT_VEC_EXPR, VRN_MDLR_PT_VEC_EXPR,
      VRN_MDLR_PT_VEC_EXPR},
     {"Name", "Start Pos", "End Pos", "Start Tan", "End Tan"},
     {"Function Name", "Start position of the curve", "End position of the curve",
      "Start tangent of the curve", "End tangent of the curve"}},
    {0, "CBezier", kCrvBezierIcon, "VRN_MDLR_CRV_BEZIER", "Bezier", "A Bezier curve",
     "Creates a Bezier curve from a list of control points. " CRV_PT_TABLE_KEYS, VrnMdlrCrvBezier,
     nullptr, 0x101024, 0, VRN_MDLR_CURVE_EXPR, 2, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_CTLPT_TABLE_EXPR},
     {"Name", "Control Points|M13"},
     {"Function Name", CRV_PT_TABLE_KEYS}},
    {0, "CBSpline", kCrvBsplineIcon, "VRN_MDLR_CRV_BSPLINE", "B-spline", "A B-spline curve",
     "Creates a B-spline curve from a list of control points. " CRV_PT_TABLE_KEYS,
     VrnMdlrCrvBspline, nullptr, 0x101024, 0, VRN_MDLR_CURVE_EXPR, 4, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_CTLPT_TABLE_EXPR, VRN_MDLR_INTEGER_EXPR,
      VRN_MDLR_END_COND_EXPR},
     {"Name", "Control Points|M10", "Curve Order", "End\nConditions"},
     {"Function Name", CRV_PT_TABLE_KEYS, "The order of the curve",
      "Open (clamped), float or periodic end conditions"}},
    {0, "CInterp", kCrvInterpolIcon, "VRN_MDLR_CRV_INTERPOL", "Crv Interp.",
     "Curve Interpolation",
     "Creates a curve by interpolating or approximating a list of points. " CRV_PT_TABLE_KEYS,
     VrnMdlrCrvInterpol, nullptr, 0x101020, 0, VRN_MDLR_CURVE_EXPR, 7, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_INTEGER_EXPR, VRN_MDLR_INTEGER_EXPR, VRN_MDLR_BOOLEAN_EXPR,
      VRN_MDLR_PARAMETERIZE_EXPR, VRN_MDLR_CTLPT_TABLE_EXPR, VRN_MDLR_BOOLEAN_EXPR},
     {"Name", "Order", "Percent", "Periodic", "Parametrization", "Points|M8",
      "Interpolate\nEnd Points"},
     {"Function Name", "The order of the interpolating function",
      "The least-squares percent factor: 100% means interpolation",
      "Asks for a periodic curve", "The type of parametrization of the interpolation",
      CRV_PT_TABLE_KEYS, "Forces the end points to be interpolated"}},
    {0, "CSpiral", kCrvSpiralIcon, "VRN_MDLR_CRV_SPIRAL", "Crv SPiral", "A spiral curve",
     "Creates a spiral polynomial approximation curve", VrnMdlrCrvSpiral, nullptr, 0x1020, 0,
     VRN_MDLR_CURVE_EXPR, 5, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_INTEGER_EXPR,
      VRN_MDLR_INTEGER_EXPR},
     {"Name", "Number\nof Loops", "Spiral Pitch", "Sampling", "CtlPts\nper\nLoop"},
     {"Function Name", "Number of loops of the exact spiral", "Pitch of the exact spiral",
      "Number of samples of the exact spiral used for the fit",
      "Number of control points per loop of the approximation"}},
    {0, "CSine", kCrvSineIcon, "VRN_MDLR_CRV_SINE", "Crv Sine", "A Sine curve",
     "Creates a sine polynomial approximation curve", VrnMdlrCrvSine, nullptr, 0x1020, 0,
     VRN_MDLR_CURVE_EXPR, 4, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_INTEGER_EXPR, VRN_MDLR_INTEGER_EXPR},
     {"Name", "Number\nof\nCycles", "Sampling", "CtlPts\nper Cycle"},
     {"Function Name", "Number of cycles of the exact sine wave",
      "Number of samples of the exact sine wave used for the fit",
      "Number of control points per cycle of the approximation"}},
    {0, "CHelix", kCrvHelixIcon, "VRN_MDLR_CRV_HELIX", "Crv Helix", "Helix curve",
     "Creates a Helix polynomial approximation curve", VrnMdlrCrvHelix, nullptr, 0x1020, 0,
     VRN_MDLR_CURVE_EXPR, 6, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_NUMERIC_EXPR,
      VRN_MDLR_INTEGER_EXPR, VRN_MDLR_INTEGER_EXPR},
     {"Name", "Number\nof Loops", "Radius", "Pitch", "Sampling", "CtlPts\nper Loop"},
     {"Function Name", "Number of loops of the exact helix", "Radius of the exact helix",
      "Pitch of the exact helix", "Number of samples of the exact helix used for the fit",
      "Number of control points per loop of the approximation"}},
};

constexpr int kCreateCount = sizeof(CreateFunctions) / sizeof(CreateFunctions[0]);

// Too few samples for the control points of an approximation: reported.
bool SamplingTooLow(VrnMdlrFuncInfoStruct *FI, double Loops, int CtlPts, int Sampling)
{
    if (CtlPts * Loops * 2.0 <= Sampling)
        return false;
    KelmoMdlrDllStatusPrintf(FI, 0,
                             "Sampling should be twice (or more) as large compared to the # of "
                             "ctl pts.");
    return true;
}

void SetApproxDomains(VrnMdlrFuncInfoStruct *FI, const int *RealParams, int NumReals,
                      const int *IntParams, int NumInts)
{
    for (int i = 0; i < NumReals; i++)
        KelmoMdlrDllSetRealInputDomain(FI, 1e-5, VORN_INFINITY, RealParams[i], 0);
    for (int i = 0; i < NumInts; i++)
        KelmoMdlrDllSetIntInputDomain(FI, 2, kCrvIntInfinity, IntParams[i], 0);
}

// The Bezier and B-spline steps around the curve: Cancel, the first call's
// handler and masks, the OK restore.
template <typename LocalData>
bool ControlPointPrologue(VrnMdlrFuncInfoStruct *FI, LocalData *Data,
                          VrnMdlrMouseEventFuncType Handler)
{
    if (FI->Event == VRN_MDLR_EVENT_CANCEL) {
        VrnMdlrCrvRestorePickMasks(FI, Data->SavedGeomMask, Data->SavedKindMask);
        return false;
    }
    if (FI->RunCount == 0) {
        KelmoMdlrDllPushMouseEventFunc(FI, Handler, kCrvMouseEventMask, kCrvMouseEventFlags, FI);
        VrnMdlrCrvSavePickMasks(FI, &Data->SavedGeomMask, &Data->SavedKindMask);
        KelmoMdlrDllPickKelmoObjTypeMask(FI, Data->SavedKindMask | kCrvPolyKindMask);
    }
    return true;
}

bool EnoughPoints(VrnMdlrFuncInfoStruct *FI, int Count, int Needed, bool WithNeeded)
{
    if (Count >= Needed)
        return true;
    if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE && (WithNeeded ? Count > 0 : true))
        KelmoMdlrDllInsertModelingFuncObj(FI, nullptr, false, false, 2, true, true);
    KelmoMdlrDllStatusPrintf(FI, 0, "Insufficient number of control points (%d), expects at least %d.",
                             Count, Needed);
    return false;
}

} // namespace

VrnMdlrFuncTableStruct *VrnMdlrCrvCreateTable(int *Count)
{
    *Count = kCreateCount;
    return CreateFunctions;
}

bool VrnMdlrCrvCreateRegister()
{
    return KelmoMdlrDllRegister(CreateFunctions, kCreateCount, "Curve Constructors",
                                kCrvGroupCreateIcon, VRN_MDLR_INTERFACE_VERSION);
}

void VrnMdlrCrvHermite(VrnMdlrFuncInfoStruct *FI)
{
    if (VrnMdlrCrvMakeLocal<VrnMdlrCrvCreateHermiteLclClass>(FI))
        return;
    auto *data = VrnMdlrCrvLocal<VrnMdlrCrvCreateHermiteLclClass>(FI);
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr || FI->Event == VRN_MDLR_EVENT_CANCEL)
        return;
    CagdCrvStruct *crv =
        CagdCubicHermiteCrv(data->StartPos, data->EndPos, data->StartTan, data->EndTan);
    if (crv == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to create requested curve.");
        return;
    }
    VrnMdlrCrvInsertNewCurve(FI, crv, data->GetName());
}

void VrnMdlrCrvBezier(VrnMdlrFuncInfoStruct *FI)
{
    if (VrnMdlrCrvMakeLocal<VrnMdlrCrvCreateBezierLclClass>(FI))
        return;
    auto *data = VrnMdlrCrvLocal<VrnMdlrCrvCreateBezierLclClass>(FI);
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr ||
        !ControlPointPrologue(FI, data, VrnMdlrCrvBezierMouseCB))
        return;
    KelmoMdlrDllListValsClass *table = data->CtlPts.Get();
    const int n = table->GetLength();
    if (!EnoughPoints(FI, n, 2, false))
        return;
    CagdCrvStruct *crv = BzrCrvNew(n, table->GetCtlPt(0)->PtType);
    if (crv == nullptr)
        return;
    VrnMdlrCrvCopyCtlPts(crv, table);
    VrnMdlrCrvInsertNewCurve(FI, crv, data->GetName());
    if (FI->Event == VRN_MDLR_EVENT_OK)
        VrnMdlrCrvRestorePickMasks(FI, data->SavedGeomMask, data->SavedKindMask);
}

void VrnMdlrCrvBspline(VrnMdlrFuncInfoStruct *FI)
{
    if (VrnMdlrCrvMakeLocal<VrnMdlrCrvCreateBsplineLclClass>(FI))
        return;
    auto *data = VrnMdlrCrvLocal<VrnMdlrCrvCreateBsplineLclClass>(FI);
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr)
        return;
    const bool firstCall = FI->RunCount == 0;
    if (!ControlPointPrologue(FI, data, VrnMdlrCrvBsplineMouseCB))
        return;
    if (firstCall) {
        KelmoMdlrDllPushGenericEventFunc(FI, VrnMdlrCrvBsplineSpatialCB, false, FI, 0, 1.0);
        KelmoMdlrDllSetIntInputDomain(FI, 2, kCrvIntInfinity, 2, 0);
    }
    KelmoMdlrDllListValsClass *table = data->CtlPts.Get();
    const int n = table->GetLength();
    if (!EnoughPoints(FI, n, data->Order, false))
        return;
    const bool periodic = data->EndConditions == CAGD_END_COND_PERIODIC;
    CagdCrvStruct *crv =
        BspPeriodicCrvNew(n, data->Order, periodic, table->GetCtlPt(0)->PtType);
    if (crv == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to create requested curve.");
        return;
    }
    VrnMdlrCrvCopyCtlPts(crv, table);
    if (periodic)
        BspKnotUniformPeriodic(n, data->Order, crv->KnotVector);
    else if (data->EndConditions == CAGD_END_COND_OPEN)
        BspKnotUniformOpen(n, data->Order, crv->KnotVector);
    else
        BspKnotUniformFloat(n, data->Order, crv->KnotVector);
    VrnMdlrCrvInsertNewCurve(FI, crv, data->GetName());
    if (FI->Event == VRN_MDLR_EVENT_OK)
        VrnMdlrCrvRestorePickMasks(FI, data->SavedGeomMask, data->SavedKindMask);
}

void VrnMdlrCrvInterpol(VrnMdlrFuncInfoStruct *FI)
{
    if (VrnMdlrCrvMakeLocal<VrnMdlrCrvCreateInterpolLclClass>(FI))
        return;
    auto *data = VrnMdlrCrvLocal<VrnMdlrCrvCreateInterpolLclClass>(FI);
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr || FI->Event == VRN_MDLR_EVENT_CANCEL)
        return;
    if (FI->RunCount == 0) {
        KelmoMdlrDllSetIntInputDomain(FI, 2, kCrvIntInfinity, 1, 0);
        KelmoMdlrDllSetIntInputDomain(FI, 1, 100, 2, 0);
        KelmoMdlrDllPushGenericEventFunc(FI, VrnMdlrCrvInterpSpatialCB, false, FI, 0, 1.0);
    }
    KelmoMdlrDllListValsClass *table = data->Points.Get();
    const int n = table->GetLength();
    int numCtlPts = n * data->Percent / 100;
    if (numCtlPts < data->Order)
        numCtlPts = data->Order;
    if (!EnoughPoints(FI, n, data->Order, true))
        return;
    // The table's items chained for the kernel, unchained again afterwards.
    CagdCtlPtStruct *points = table->GetCtlPts();
    for (int i = 0; i < n; i++)
        points[i].Pnext = i + 1 < n ? &points[i + 1] : nullptr;
    CagdCrvStruct *crv = BspCrvInterpPts2(
        points, data->Order, numCtlPts, static_cast<CagdParametrizationType>(data->Parametrization),
        data->Periodic != 0, data->InterpEndPts != 0);
    for (int i = 0; i < n; i++)
        points[i].Pnext = nullptr;
    if (crv == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to construct a curve from input data set.");
        return;
    }
    VrnMdlrCrvInsertNewCurve(FI, crv, data->GetName());
}

void VrnMdlrCrvSpiral(VrnMdlrFuncInfoStruct *FI)
{
    if (VrnMdlrCrvMakeLocal<VrnMdlrCrvCreateSpiralLclClass>(FI))
        return;
    auto *data = VrnMdlrCrvLocal<VrnMdlrCrvCreateSpiralLclClass>(FI);
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr || FI->Event == VRN_MDLR_EVENT_CANCEL)
        return;
    if (FI->RunCount == 0) {
        const int reals[] = {1, 2}, ints[] = {3, 4};
        SetApproxDomains(FI, reals, 2, ints, 2);
    }
    if (SamplingTooLow(FI, data->NumLoops, data->CtlPtsPerLoop, data->Sampling))
        return;
    CagdCrvStruct *crv =
        BspCrvCreateApproxSpiral(data->NumLoops, data->Pitch, data->CtlPtsPerLoop, kApproxOrder);
    if (crv == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to create spiral.");
        return;
    }
    VrnMdlrCrvInsertNewCurve(FI, crv, data->GetName());
}

void VrnMdlrCrvSine(VrnMdlrFuncInfoStruct *FI)
{
    if (VrnMdlrCrvMakeLocal<VrnMdlrCrvCreateSineLclClass>(FI))
        return;
    auto *data = VrnMdlrCrvLocal<VrnMdlrCrvCreateSineLclClass>(FI);
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr || FI->Event == VRN_MDLR_EVENT_CANCEL)
        return;
    if (FI->RunCount == 0) {
        const int reals[] = {1}, ints[] = {2, 3};
        SetApproxDomains(FI, reals, 1, ints, 2);
    }
    if (SamplingTooLow(FI, data->NumCycles, data->CtlPtsPerCycle, data->Sampling))
        return;
    CagdCrvStruct *crv = BspCrvCreateApproxSine(data->NumCycles, data->CtlPtsPerCycle, kApproxOrder);
    if (crv == nullptr) {
        // The sine shares the spiral's text (scripts match it).
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to create spiral.");
        return;
    }
    VrnMdlrCrvInsertNewCurve(FI, crv, data->GetName());
}

void VrnMdlrCrvHelix(VrnMdlrFuncInfoStruct *FI)
{
    if (VrnMdlrCrvMakeLocal<VrnMdlrCrvCreateHelixLclClass>(FI))
        return;
    auto *data = VrnMdlrCrvLocal<VrnMdlrCrvCreateHelixLclClass>(FI);
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr || FI->Event == VRN_MDLR_EVENT_CANCEL)
        return;
    if (FI->RunCount == 0) {
        const int reals[] = {1, 2, 3}, ints[] = {4, 5};
        SetApproxDomains(FI, reals, 3, ints, 2);
    }
    if (SamplingTooLow(FI, data->NumLoops, data->CtlPtsPerLoop, data->Sampling))
        return;
    CagdCrvStruct *crv = BspCrvCreateApproxHelix(data->NumLoops, data->Pitch, data->Radius,
                                                 data->CtlPtsPerLoop, kApproxOrder);
    if (crv == nullptr) {
        // Kept verbatim: scripts match it.
        KelmoMdlrDllStatusPrintf(FI, 0, "CHelix to create spiral.");
        return;
    }
    VrnMdlrCrvInsertNewCurve(FI, crv, data->GetName());
}
