// The group "Curve Constructors": Hermite, Bezier, B-spline, interpolation,
// spiral, sine and helix curves.
#include "KelmoDllCurves.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrKitRows.h"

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

// Order 4 means cubic pieces. It is passed to all three approximating builders, spiral, sine and
// helix, and users have no parameter for it.
constexpr int kApproxOrder = 4;

// Kept as a macro holding string literals so the compiler can join it to the text before it in the
// Bezier, B-spline and interpolation rows below. A constexpr pointer could not be joined that way.
#define CRV_PT_TABLE_KEYS                                                                          \
    "Points are edited in the table: 'a' appends, 'i' inserts, 'c' copies, 'd' deletes an item "   \
    "and 'D' deletes all; Alt-up/down arrows move rows; Alt-left-click on a row edits it; "        \
    "left-click on the title changes the point type; Shift/Ctrl/Alt-right-click-and-drag on "      \
    "items changes numbers; Ctrl-left-click (de)selects rows in multiple selection mode; "         \
    "Ctrl-Shift-left-click-and-drag moves points in the graphics window; Ctrl-left-click picks "   \
    "items in the graphics window (with the grid enabled)."

// The values reach VrnMdlrCrvHermite as StartPos, EndPos, StartTan and EndTan. No row gives a
// default value.
constexpr VrnMdlrParam kCrvHermiteParams[] = {
    VrnMdlrNameParam,
    {VRN_MDLR_PT_VEC_EXPR, "Start Pos", "Start position of the curve"},
    {VRN_MDLR_PT_VEC_EXPR, "End Pos", "End position of the curve"},
    {VRN_MDLR_PT_VEC_EXPR, "Start Tan", "Start tangent of the curve"},
    {VRN_MDLR_PT_VEC_EXPR, "End Tan", "End tangent of the curve"},
};

constexpr VrnMdlrParam kCrvBezierParams[] = {
    VrnMdlrNameParam,
    {VRN_MDLR_CTLPT_TABLE_EXPR, "Control Points|M13", CRV_PT_TABLE_KEYS},
};

// Row positions matter: counting the name as 0, the order is parameter 2, and VrnMdlrCrvBspline
// sets its input domain by that number. Moving a row means changing that call. With the default
// order of 4, the table must hold at least four points before a curve is made.
constexpr VrnMdlrParam kCrvBsplineParams[] = {
    VrnMdlrNameParam,
    {VRN_MDLR_CTLPT_TABLE_EXPR, "Control Points|M10", CRV_PT_TABLE_KEYS},
    {VRN_MDLR_INTEGER_EXPR, "Curve Order", "The order of the curve", 4},
    {VRN_MDLR_END_COND_EXPR, "End\nConditions", "Open (clamped), float or periodic end conditions",
     CAGD_END_COND_OPEN},
};

// Order is parameter 1 and percent is parameter 2, the numbers VrnMdlrCrvInterpol uses when it
// sets their domains. At the default 100 percent, the curve gets as many control points as the
// table has points.
constexpr VrnMdlrParam kCrvInterpolParams[] = {
    VrnMdlrNameParam,
    {VRN_MDLR_INTEGER_EXPR, "Order", "The order of the interpolating function", 3},
    {VRN_MDLR_INTEGER_EXPR, "Percent", "The least-squares percent factor: 100% means interpolation",
     100},
    {VRN_MDLR_BOOLEAN_EXPR, "Periodic", "Asks for a periodic curve", false},
    {VRN_MDLR_PARAMETERIZE_EXPR, "Parametrization",
     "The type of parametrization of the interpolation", CAGD_UNIFORM_PARAM},
    {VRN_MDLR_CTLPT_TABLE_EXPR, "Points|M8", CRV_PT_TABLE_KEYS},
    {VRN_MDLR_BOOLEAN_EXPR, "Interpolate\nEnd Points", "Forces the end points to be interpolated",
     false},
};

// ApproxCurve relies on this layout: the real-valued lengths first, then the sampling, then the
// control points per loop directly after it. The defaults pass its sampling test, since 3 loops of
// 10 control points, doubled, make 60, which is within 100 samples.
constexpr VrnMdlrParam kCrvSpiralParams[] = {
    VrnMdlrNameParam,
    {VRN_MDLR_NUMERIC_EXPR, "Number\nof Loops", "Number of loops of the exact spiral", 3.0},
    {VRN_MDLR_NUMERIC_EXPR, "Spiral Pitch", "Pitch of the exact spiral", 0.5},
    {VRN_MDLR_INTEGER_EXPR, "Sampling", "Number of samples of the exact spiral used for the fit",
     100},
    {VRN_MDLR_INTEGER_EXPR, "CtlPts\nper\nLoop",
     "Number of control points per loop of the approximation", 10},
};

// One length fewer than the spiral, so the sampling sits at parameter 2 rather than 3. The
// defaults need 2 * 10 * 2 = 40 samples and offer 100.
constexpr VrnMdlrParam kCrvSineParams[] = {
    VrnMdlrNameParam,
    {VRN_MDLR_NUMERIC_EXPR, "Number\nof\nCycles", "Number of cycles of the exact sine wave", 2.0},
    {VRN_MDLR_INTEGER_EXPR, "Sampling", "Number of samples of the exact sine wave used for the fit",
     100},
    {VRN_MDLR_INTEGER_EXPR, "CtlPts\nper Cycle",
     "Number of control points per cycle of the approximation", 10},
};

// With three lengths the sampling moves to parameter 4 and the control points to 5. The two
// integers must stay adjacent, as ApproxCurve bounds them as a pair.
constexpr VrnMdlrParam kCrvHelixParams[] = {
    VrnMdlrNameParam,
    {VRN_MDLR_NUMERIC_EXPR, "Number\nof Loops", "Number of loops of the exact helix", 3.0},
    {VRN_MDLR_NUMERIC_EXPR, "Radius", "Radius of the exact helix", 0.5},
    {VRN_MDLR_NUMERIC_EXPR, "Pitch", "Pitch of the exact helix", 0.05},
    {VRN_MDLR_INTEGER_EXPR, "Sampling", "Number of samples of the exact helix used for the fit",
     100},
    {VRN_MDLR_INTEGER_EXPR, "CtlPts\nper Loop",
     "Number of control points per loop of the approximation", 10},
};

// Only the Hermite row uses this style; it differs from kMadeCurveRows by the flag that hides
// parameters.
constexpr VrnMdlrRowStyle kHidingCurveRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON |
                                               VRN_MDLR_FLAG_NEGATE,
                                           VRN_MDLR_CURVE_EXPR};
constexpr VrnMdlrRowStyle kMadeCurveRows{VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE,
                                          VRN_MDLR_CURVE_EXPR};
constexpr VrnMdlrRowStyle kSizedCurveRows{
    VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE | VRN_MDLR_FLAG_POINT_SIZE, VRN_MDLR_CURVE_EXPR};
// For the Bezier and B-spline rows. The WXYZ flag is the sole difference from kSizedCurveRows,
// which the interpolation row uses.
constexpr VrnMdlrRowStyle kSizedWeightedCurveRows{
    VRN_MDLR_FLAG_WXYZ | VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE | VRN_MDLR_FLAG_POINT_SIZE,
    VRN_MDLR_CURVE_EXPR};

// clang-format off
const VrnMdlrKitRow CreateFunctions[] = {
    VrnMdlrRow(kHidingCurveRows, "VRN_MDLR_CRV_HERMITE", "Hermite",
               "Cubic Hermite curve",
               kCrvHermiteIcon, VrnMdlrCrvHermite, "CHermite", kCrvHermiteParams,
               "Creates a cubic Hermite curve through two position and two tangents"),
    VrnMdlrRow(kSizedWeightedCurveRows, "VRN_MDLR_CRV_BEZIER", "Bezier",
               "A Bezier curve",
               kCrvBezierIcon, VrnMdlrCrvBezier, "CBezier", kCrvBezierParams,
               "Creates a Bezier curve from a list of control points. " CRV_PT_TABLE_KEYS),
    VrnMdlrRow(kSizedWeightedCurveRows, "VRN_MDLR_CRV_BSPLINE", "B-spline",
               "A B-spline curve",
               kCrvBsplineIcon, VrnMdlrCrvBspline, "CBSpline", kCrvBsplineParams,
               "Creates a B-spline curve from a list of control points. " CRV_PT_TABLE_KEYS),
    VrnMdlrRow(kSizedCurveRows, "VRN_MDLR_CRV_INTERPOL", "Crv Interp.",
               "Curve Interpolation",
               kCrvInterpolIcon, VrnMdlrCrvInterpol, "CInterp", kCrvInterpolParams,
               "Creates a curve by interpolating or approximating a list of points. "
               CRV_PT_TABLE_KEYS),
    VrnMdlrRow(kMadeCurveRows, "VRN_MDLR_CRV_SPIRAL", "Crv SPiral",
               "A spiral curve",
               kCrvSpiralIcon, VrnMdlrCrvSpiral, "CSpiral", kCrvSpiralParams,
               "Creates a spiral polynomial approximation curve"),
    VrnMdlrRow(kMadeCurveRows, "VRN_MDLR_CRV_SINE", "Crv Sine",
               "A Sine curve",
               kCrvSineIcon, VrnMdlrCrvSine, "CSine", kCrvSineParams,
               "Creates a sine polynomial approximation curve"),
    VrnMdlrRow(kMadeCurveRows, "VRN_MDLR_CRV_HELIX", "Crv Helix",
               "Helix curve",
               kCrvHelixIcon, VrnMdlrCrvHelix, "CHelix", kCrvHelixParams,
               "Creates a Helix polynomial approximation curve"),
};
// clang-format on

// Too few samples for the control points of an approximation: reported.
bool SamplingTooLow(VrnMdlrFuncInfoStruct *FI, double Loops, int CtlPts, int Sampling)
{
    // Loops may be fractional, so the product is taken in double. With 10 control points a loop
    // and 100 samples, 5 loops need exactly 100 and pass, while 6 need 120 and are refused.
    if (CtlPts * Loops * 2.0 <= Sampling)
        return false;
    KelmoMdlrDllStatusPrintf(FI, 0,
                             "Sampling should be twice (or more) as large compared to the # of "
                             "ctl pts.");
    return true;
}

// The run the spiral, sine and helix share: on the first call the lengths
// (parameters 1 to SamplingParam - 1) kept positive and the sampling and
// control point counts at least 2; a refusal when the sampling is too low;
// then the curve Make builds, or Failure.
template <typename Data, typename Make>
void ApproxCurve(VrnMdlrFuncInfoStruct *FI, const char *Failure, Make Build)
{
    // Everything below reads data, so this test has to stay ahead of the domain setup as well as
    // the build.
    auto *data = VrnMdlrFrameData<Data>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    // The domains are set on the first call only. For a spiral laid out as name, loops, pitch,
    // sampling, control points, SamplingParam would be 3: parameters 1 and 2 get the real domain
    // from 1e-5 up, and 3 and 4 the integer domain from 2 up.
    if (FI->RunCount == 0) {
        for (int param = 1; param < data->SamplingParam; param++)
            KelmoMdlrDllSetRealInputDomain(FI, 1e-5, VORN_INFINITY, param, 0);
        for (int param = data->SamplingParam; param <= data->SamplingParam + 1; param++)
            KelmoMdlrDllSetIntInputDomain(FI, 2, kCrvIntInfinity, param, 0);
    }
    // Tested on each run, because an edit to the loops, the control points or the sampling can
    // break the ratio. A refusal leaves before Build, so no new curve is inserted.
    if (SamplingTooLow(FI, data->NumLoops, data->CtlPtsPerLoop, data->Sampling))
        return;
    CagdCrvStruct *crv = Build(*data);
    // A null curve is reported with the caller's own text. It goes through "%s", so a percent sign
    // in that text would not be read as a format.
    if (crv == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", Failure);
        return;
    }
    VrnMdlrCrvInsertNewCurve(FI, crv, data->GetName());
}

// The Bezier and B-spline steps around the curve: Cancel, the first call's
// handler and masks, the OK restore.
template <typename LocalData>
bool ControlPointPrologue(VrnMdlrFuncInfoStruct *FI, LocalData *Data,
                          VrnMdlrMouseEventFuncType Handler)
{
    // Cancel is handled before the first-call setup, so a cancelled call neither pushes a handler
    // nor saves the filters. False tells the caller to stop without building a curve.
    if (Data->PickFilters.RestoreOnCancel(FI))
        return false;
    if (FI->RunCount == 0) {
        // Done once, on the first call; repeating it on later runs would push the same handler
        // again. The handler is registered for the Ctrl and Shift modifiers and is given FI as its
        // data.
        KelmoMdlrDllPushMouseEventFunc(FI, Handler, VRN_MDLR_MOUSE_EVENT_MASK,
                                       (VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT), FI);
        Data->PickFilters.SaveAddingTemporaries(FI);
    }
    return true;
}

// Returns true when the table holds enough points, otherwise reports the shortfall and returns
// false. Callers rely on it before reading the first point or building, so it must come before
// both.
bool EnoughPoints(VrnMdlrFuncInfoStruct *FI, int Count, int Needed, bool WithNeeded)
{
    if (Count >= Needed)
        return true;
    // Only an intermediate run clears the earlier result. With WithNeeded set, an empty table
    // leaves that result alone: for order 3, a count of 2 clears it and a count of 0 does not.
    // Without the flag both counts clear it.
    if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE && (WithNeeded ? Count > 0 : true))
        VrnMdlrClearResult(FI);
    KelmoMdlrDllStatusPrintf(
        FI, 0, "Insufficient number of control points (%d), expects at least %d.", Count, Needed);
    return false;
}

} // namespace

// Ties the rows above, each naming its constructor function, to the group's title and icon. Unlike
// the tables it sits outside the unnamed namespace.
const VrnMdlrKitGroup kCrvCreateGroup =
    VrnMdlrGroup(CreateFunctions, "Curve Constructors", kCrvGroupCreateIcon);

// Builds straight from the four vectors, with no first-call setup. The lengths of the tangents
// shape the curve as well as their directions, so scaling one changes the result.
void VrnMdlrCrvHermite(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrCrvCreateHermiteLclClass>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    CagdCrvStruct *crv =
        CagdCubicHermiteCrv(data->StartPos, data->EndPos, data->StartTan, data->EndTan);
    if (crv == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to create requested curve.");
        return;
    }
    VrnMdlrCrvInsertNewCurve(FI, crv, data->GetName());
}

// Rebuilds the whole curve from the table on each run that passes the prologue and the point
// count.
void VrnMdlrCrvBezier(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrCrvCreateBezierLclClass>(FI, VrnMdlrFrame::Readable);
    if (data == nullptr || !ControlPointPrologue(FI, data, VrnMdlrCrvBezierMouseCB))
        return;
    KelmoMdlrDllListValsClass *table = data->CtlPts.Get();
    const int n = table->GetLength();
    // The minimum is fixed at two, a straight segment, because a Bezier curve has no separate
    // order: its order is its number of control points. Five points therefore give a curve of
    // degree 4.
    if (!EnoughPoints(FI, n, 2, false))
        return;
    // The first point's type decides the type of the whole curve. Reading item 0 is valid because
    // EnoughPoints has ruled out an empty table.
    CagdCrvStruct *crv = BzrCrvNew(n, table->GetCtlPt(0)->PtType);
    if (crv == nullptr)
        return;
    VrnMdlrCrvCopyCtlPts(crv, table);
    VrnMdlrCrvInsertNewCurve(FI, crv, data->GetName());
    // The filters changed by the prologue go back on OK, after the curve is inserted. Cancel is
    // dealt with in the prologue, and other events leave them in place so that picking can go on.
    if (FI->Event == VRN_MDLR_EVENT_OK)
        data->PickFilters.Restore(FI);
}

// Follows the same path as the Bezier curve, with a chosen order and a knot vector that depends on
// the end conditions.
void VrnMdlrCrvBspline(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrCrvCreateBsplineLclClass>(FI, VrnMdlrFrame::Readable);
    if (data == nullptr)
        return;
    const bool firstCall = FI->RunCount == 0;
    if (!ControlPointPrologue(FI, data, VrnMdlrCrvBsplineMouseCB))
        return;
    // Runs only once the prologue has let the call through, so a cancelled first call pushes no
    // spatial handler either. The second call keeps the order, parameter 2, at 2 or more.
    if (firstCall) {
        KelmoMdlrDllPushGenericEventFunc(FI, VrnMdlrCrvBsplineSpatialCB, false, FI, 0, 1.0);
        KelmoMdlrDllSetIntInputDomain(FI, 2, kCrvIntInfinity, 2, 0);
    }
    KelmoMdlrDllListValsClass *table = data->CtlPts.Get();
    const int n = table->GetLength();
    // A B-spline needs at least as many control points as its order: three points with order 4 are
    // refused, four are accepted.
    if (!EnoughPoints(FI, n, data->Order, false))
        return;
    const bool periodic = data->EndConditions == CAGD_END_COND_PERIODIC;
    // The periodic flag given here must agree with the knot function chosen below, since it
    // determines how the curve's knot vector is allocated.
    CagdCrvStruct *crv = BspPeriodicCrvNew(n, data->Order, periodic, table->GetCtlPt(0)->PtType);
    if (crv == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to create requested curve.");
        return;
    }
    VrnMdlrCrvCopyCtlPts(crv, table);
    // Open knots repeat at both ends, so the curve starts and ends at the outer control points.
    // With 5 points and order 4 there are 9 knots, four at each end and one inside. A condition
    // that is neither periodic nor open gets float knots.
    if (periodic)
        BspKnotUniformPeriodic(n, data->Order, crv->KnotVector);
    else if (data->EndConditions == CAGD_END_COND_OPEN)
        BspKnotUniformOpen(n, data->Order, crv->KnotVector);
    else
        BspKnotUniformFloat(n, data->Order, crv->KnotVector);
    VrnMdlrCrvInsertNewCurve(FI, crv, data->GetName());
    if (FI->Event == VRN_MDLR_EVENT_OK)
        data->PickFilters.Restore(FI);
}

void VrnMdlrCrvInterpol(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrCrvCreateInterpolLclClass>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    // Order, parameter 1, is held at 2 or more and percent, parameter 2, between 1 and 100. The
    // upper limit keeps the control point count below from exceeding the number of points.
    if (FI->RunCount == 0) {
        KelmoMdlrDllSetIntInputDomain(FI, 2, kCrvIntInfinity, 1, 0);
        KelmoMdlrDllSetIntInputDomain(FI, 1, 100, 2, 0);
        KelmoMdlrDllPushGenericEventFunc(FI, VrnMdlrCrvInterpSpatialCB, false, FI, 0, 1.0);
    }
    KelmoMdlrDllListValsClass *table = data->Points.Get();
    const int n = table->GetLength();
    // Integer division rounds down: 10 points at 75 percent give 7 control points. The count is
    // then raised to the order where needed, so 4 points at 50 percent with order 3 give 3 rather
    // than 2.
    int numCtlPts = n * data->Percent / 100;
    if (numCtlPts < data->Order)
        numCtlPts = data->Order;
    // Passing this means n is at least the order, so the raised count still does not exceed n. The
    // true argument keeps an earlier result while the table is empty.
    if (!EnoughPoints(FI, n, data->Order, true))
        return;
    // The table's items chained for the kernel, unchained again afterwards.
    CagdCtlPtStruct *points = table->GetCtlPts();
    // The points lie in one array, and each is linked to the next with a null link at the last.
    // For three points the links run 0 to 1 to 2 and stop.
    for (int i = 0; i < n; i++)
        points[i].Pnext = i + 1 < n ? &points[i + 1] : nullptr;
    CagdCrvStruct *crv = BspCrvInterpPts2(
        points, data->Order, numCtlPts, static_cast<CagdParametrizationType>(data->Parametrization),
        data->Periodic != 0, data->InterpEndPts != 0);
    // The links are cleared before the curve is tested, so the failure path leaves the table
    // unchained too.
    for (int i = 0; i < n; i++)
        points[i].Pnext = nullptr;
    if (crv == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to construct a curve from input data set.");
        return;
    }
    VrnMdlrCrvInsertNewCurve(FI, crv, data->GetName());
}

// Supplies the spiral's builder to ApproxCurve, which does the domains, the sampling test, the
// failure report and the insertion.
void VrnMdlrCrvSpiral(VrnMdlrFuncInfoStruct *FI)
{
    ApproxCurve<VrnMdlrCrvCreateSpiralLclClass>(
        FI, "Failed to create spiral.", [](const VrnMdlrCrvCreateSpiralLclClass &D) {
            return BspCrvCreateApproxSpiral(D.NumLoops, D.Pitch, D.CtlPtsPerLoop, kApproxOrder);
        });
}

void VrnMdlrCrvSine(VrnMdlrFuncInfoStruct *FI)
{
    // The sine shares the spiral's failure text (scripts match it).
    ApproxCurve<VrnMdlrCrvCreateSineLclClass>(
        FI, "Failed to create spiral.", [](const VrnMdlrCrvCreateSineLclClass &D) {
            // NumLoops holds the number of cycles here; the shared sampling test reads it under
            // that name. There is no pitch to pass.
            return BspCrvCreateApproxSine(D.NumLoops, D.CtlPtsPerLoop, kApproxOrder);
        });
}

void VrnMdlrCrvHelix(VrnMdlrFuncInfoStruct *FI)
{
    // The failure text is kept verbatim: scripts match it.
    ApproxCurve<VrnMdlrCrvCreateHelixLclClass>(
        FI, "CHelix to create spiral.", [](const VrnMdlrCrvCreateHelixLclClass &D) {
            // The builder takes pitch before radius, while the parameter rows list radius first.
            // Both are numeric values, so swapping them would compile and change the shape
            // silently.
            return BspCrvCreateApproxHelix(D.NumLoops, D.Pitch, D.Radius, D.CtlPtsPerLoop,
                                           kApproxOrder);
        });
}
