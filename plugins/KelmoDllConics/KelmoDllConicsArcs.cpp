// The group "Arc Constructors": arcs from start, end and centre, from two
// points and a signed radius, through three points, tangent to two curves,
// between two angles, and bi-arc approximations of a curve. The "Clockwise"
// box of each asks for an arc turning clockwise seen from +Z.
#include <cmath>
#include <initializer_list>

#include "KelmoDllConics.h"
#include "VrnMdlrChainList.h"
#include "VrnMdlrKitRows.h"
#include "attr.h"
#include "geom_circles.h"
#include "mvar_circles.h"
#include "symb_arcs.h"

#include "KelmoDllConicsArc2AnglesIcon.xpm"
#include "KelmoDllConicsArc2TanIcon.xpm"
#include "KelmoDllConicsArc3PtsIcon.xpm"
#include "KelmoDllConicsArcBiArcsIcon.xpm"
#include "KelmoDllConicsArcStartEndCntrIcon.xpm"
#include "KelmoDllConicsArcStartEndRadIcon.xpm"
#include "KelmoDllConicsGroupArcsIcon.xpm"

namespace
{

// Id of the attribute in which VrnMdlrArc2TanCrvsRadius stores the direction of each arc it makes.
constexpr int kArcSenseAttr = 565;

#define ARC_TAN_HELP "Creates the arcs of a radius tangent to two planar curves." CONICS_CRV_HELP

constexpr VrnMdlrRowStyle kArcHidingCurveRows{
    VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE, kCrv};
constexpr VrnMdlrRowStyle kArcPlainCurveRows{VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE, kCrv};
constexpr VrnMdlrRowStyle kArcSizedCurveRows{
    VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE | VRN_MDLR_FLAG_POINT_SIZE, kCrv};

// clang-format off
const VrnMdlrKitRow ArcFunctions[] = {
    VrnMdlrRow(kArcSizedCurveRows, "VRN_MDLR_CRV_START_END_CNTR_ARC", "Arc 2 Pts and center",
               "Arc through 2 points and center",
               kConicsArcStartEndCntrIcon, VrnMdlrArcStartEndCntr, "Arc2PtsCntr",
               VrnMdlrParamsOf<VrnMdlrArcStartEndCntrPtsLclClass>,
               "Creates a circular arc from its start and end points and its center."
               CONICS_DRAG_HELP),
    VrnMdlrRow(kArcSizedCurveRows, "VRN_MDLR_CRV_START_END_RAD_ARC", "Arc 2 Pts and radius",
               "Arc through 2 points and radius",
               kConicsArcStartEndRadIcon, VrnMdlrArcStartEndRadius, "Arc2PtsRd",
               VrnMdlrParamsOf<VrnMdlrArcStartEndRadiusLclClass>,
               "Creates a circular arc from its start and end points and a radius whose sign "
               "chooses the side of the center." CONICS_DRAG_HELP),
    VrnMdlrRow(kArcSizedCurveRows, "VRN_MDLR_CRV_3PTS_ARC", "Arc 3 Pts",
               "Arc through 3 points",
               kConicsArc3PtsIcon, VrnMdlrArc3Pts, "Arc3Pts",
               VrnMdlrParamsOf<VrnMdlrArcStartEndMidLclClass>,
               "Creates the circular arc from a start point through a point on the arc to an end "
               "point." CONICS_DRAG_HELP),
    VrnMdlrRow(kArcPlainCurveRows, "VRN_MDLR_CRV_2TAN_CRVS_RAD_ARC",
               "Arc tangent to 2 curves and radius",
               "Arc tangent to 2 curves and radius",
               kConicsArc2TanIcon, VrnMdlrArc2TanCrvsRadius, "Arc2TanRd",
               VrnMdlrParamsOf<VrnMdlrArc2TangentRadiusLclClass>,
               ARC_TAN_HELP),
    VrnMdlrRow(kArcPlainCurveRows, "VRN_MDLR_CRV_2ANG_RAD_ARC", "Arc between two angles",
               "Arc between two angles and a radius at center",
               kConicsArc2AnglesIcon, VrnMdlrArc2AnglesRadius, "Arc2AngsRd",
               VrnMdlrParamsOf<VrnMdlrArc2AnglesRadiusLclClass>,
               "Creates a circular arc about a center, counter-clockwise from a start angle to "
               "an end angle (degrees)." CONICS_DRAG_HELP),
    VrnMdlrRow(kArcHidingCurveRows, "VRN_MDLR_CRV_PIECEWISE_BIARCS", "Arc BiArcs",
               "Curve to piecewise bi-arcs ",
               kConicsArcBiArcsIcon, VrnMdlrArcBiArcs, "ArcBiArcs",
               VrnMdlrParamsOf<VrnMdlrArcBiArcsLclClass>,
               "Approximates a curve by pairs of tangent arcs within a tolerance; the maximal "
               "angle of an arc does not change the quality of the approximation."),
};
// clang-format on

constexpr const char *kFailedArc = "Failed to create requested arc.";

// The arc constructors take point records, not plain arrays; the braces zero the remaining fields
// before the coordinates go in.
CagdPtStruct PtRecord(const double P[3])
{
    CagdPtStruct rec{};
    rec.Pt[0] = P[0], rec.Pt[1] = P[1], rec.Pt[2] = P[2];
    return rec;
}

// Arc about Centre from Start to End, or null. The three points leave two arcs possible and
// Clockwise picks one: from (1, 0) to (0, 1) about the origin it is a quarter turn
// counter-clockwise but three quarters of a turn clockwise.
CagdCrvStruct *ArcOf(const double Start[3], const double Centre[3], const double End[3],
                     bool Clockwise)
{
    const CagdPtStruct s = PtRecord(Start), c = PtRecord(Centre), e = PtRecord(End);
    return Clockwise ? CagdCrvCreateArcCW(&s, &c, &e) : CagdCrvCreateArcCCW(&s, &c, &e);
}

// Takes over Arc by wrapping it in the object to insert. A null Arc becomes a status message, so
// callers can pass on a constructor's result unchecked.
void InsertArc(VrnMdlrFuncInfoStruct *FI, CagdCrvStruct *Arc, const char *Name)
{
    if (Arc == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", kFailedArc);
        return;
    }
    VrnMdlrConicsInsert(FI, VPGenCRVObject(Arc), Name, true);
}

// The arcs re-show their points on every run: last run's go first.
void ShowPoints(VrnMdlrFuncInfoStruct *FI, std::initializer_list<const double *> Points)
{
    KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
    for (const double *p : Points)
        VrnMdlrConicsShowTempPt(FI, p);
}

// The centre is the panel's one draggable point, so the event's position is not looked at and the
// answer is parameter 4 for each pick.
int PickCentre(VrnMdlrMouseEventStruct *)
{
    return 4;
}

// Reads the parameters once more after the first run set the domains.
bool Reread(VrnMdlrFuncInfoStruct *FI)
{
    // Null means that the run has to stop, so callers return on false.
    return KelmoMdlrDllGetInputParameters(FI) != nullptr;
}

} // namespace

const VrnMdlrKitGroup kConicsArcsGroup =
    VrnMdlrGroup(ArcFunctions, "Arc Constructors", kConicsGroupArcsIcon);

void VrnMdlrArcStartEndCntr(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrConicsBeginDraggedArray<VrnMdlrArcStartEndCntrPtsLclClass>(FI);
    if (data == nullptr)
        return;
    double *start = data->P[0], *end = data->P[1], *centre = data->P[2];
    // Writes one common z into the local data, so it has to run before the points are shown and
    // the arc is made. When all three z values differ, index 1, the end point, decides.
    VrnMdlrConicsPlane3(start, end, centre, 1);
    ShowPoints(FI, {centre, start, end});
    // Distances in XY are enough now that z is equal. With the centre at the origin, start (1, 0)
    // and end (0, 1) give 1 and 1 and pass; an end at (0, 2) gives 1 and 2 and is refused.
    const double r1 = std::hypot(centre[0] - start[0], centre[1] - start[1]);
    const double r2 = std::hypot(centre[0] - end[0], centre[1] - end[1]);
    if (std::fabs(r1 - r2) > kConicsPtEps) {
        KelmoMdlrDllStatusPrintf(FI, 0, "A request to create not circular arc ignored.");
        return;
    }
    InsertArc(FI, ArcOf(start, centre, end, data->Clockwise != 0), data->GetName());
}

void VrnMdlrArcStartEndRadius(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrConicsBeginDraggedArray<VrnMdlrArcStartEndRadiusLclClass>(FI);
    if (data == nullptr)
        return;
    double *start = data->P[0], *end = data->P[1];
    if (FI->RunCount == 0) {
        // The sign of the radius chooses the side of the centre: negative
        // values must stay enterable.
        KelmoMdlrDllSetRealInputDomain(FI, -VORN_INFINITY, VORN_INFINITY, 3, 0);
    }
    // The point just edited keeps its z and the other takes it over, so a new height moves both
    // ends.
    VrnMdlrConicsPlane2(start, end, FI->IntermediateWidgetMajor);
    ShowPoints(FI, {start, end});
    // Size and sign are used apart: the size is the arc's radius, the sign only picks the centre's
    // side further down.
    const double radius = std::fabs(data->Radius);
    if (radius < kConicsMinRadius) {
        KelmoMdlrDllStatusPrintf(FI, 0, "A request to create a zero radius arc ignored.");
        return;
    }
    // Tested ahead of the centre computation, which also fails for equal points and would then
    // blame the radius.
    if (VrnMdlrConicsSamePt(start, end)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Start and end points identical, request ignored.");
        return;
    }
    double centre[3];
    // A positive radius puts the centre left of start -> end, a negative one right. From (0, 0) to
    // (6, 0), radius 5 gives the centre (3, 4) and -5 gives (3, -4); radius 2 fails because the
    // points are more than 4 apart.
    if (!VrnMdlrConicsCenterFrom2Pts(centre, start, end, radius, data->Radius > 0 ? 2 : 1)) {
        KelmoMdlrDllStatusPrintf(
            FI, 0, "A request to create arc with too small radius %lf ignored.", radius);
        return;
    }
    // Added singly, because a second ShowPoints would clear the two end points already on view.
    VrnMdlrConicsShowTempPt(FI, centre);
    InsertArc(FI, ArcOf(start, centre, end, data->Clockwise != 0), data->GetName());
}

void VrnMdlrArc3Pts(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrConicsBeginDraggedArray<VrnMdlrArcStartEndMidLclClass>(FI);
    if (data == nullptr)
        return;
    double *start = data->P[0], *end = data->P[1], *mid = data->P[2];
    // The point on the arc is the third parameter, not the second, so index 1 is again the end
    // point.
    VrnMdlrConicsPlane3(start, end, mid, 1);
    ShowPoints(FI, {start, end, mid});
    // Two equal points do not fix a circle. Distinct points on one line pass this test and are
    // left to the circle computation below.
    if (VrnMdlrConicsAnySamePts({start, end, mid})) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Start/Middle/end points identical, request ignored.");
        return;
    }
    double centre[3], radius;
    if (!GMCircleFrom3Points(centre, &radius, start, end, mid)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", kFailedArc);
        return;
    }
    // The arc turns the way Start -> Mid -> End turns.
    const double ux = mid[0] - start[0], uy = mid[1] - start[1];
    // The Z part of (mid - start) x (end - mid) is negative for a right turn, hence a clockwise
    // arc. Start (0, 0), mid (1, 1), end (2, 0) give 1 * -1 - 1 * 1 = -2: clockwise over the top.
    const double vx = end[0] - mid[0], vy = end[1] - mid[1];
    InsertArc(FI, ArcOf(start, centre, end, ux * vy - uy * vx < 0), data->GetName());
}

// Asks the solver for circles of the given radius that touch both curves and turns each solution
// into an arc between its two touching points. The arcs are gathered in one list object, even when
// there is a single solution.
void VrnMdlrArc2TanCrvsRadius(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrConicsBegin<VrnMdlrArc2TangentRadiusLclClass>(FI);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0) {
        // The new limits bar zero and negative input for parameters 3 and 5. The values at hand
        // were read before the limits existed, hence the second reading.
        KelmoMdlrDllSetRealInputDomain(FI, kConicsMinRadius, VORN_INFINITY, 3, 0);
        KelmoMdlrDllSetRealInputDomain(FI, kConicsMinRadius, VORN_INFINITY, 5, 0);
        if (!Reread(FI))
            return;
    }
    const CagdCrvStruct *crv1 = VrnMdlrConicsCrvOfParam(data->Crv[0]),
                        *crv2 = VrnMdlrConicsCrvOfParam(data->Crv[1]);
    if (crv1 == nullptr || crv2 == nullptr)
        return;
    // Written as a negation so that a NaN is refused as well.
    if (!(data->SubdivTol > 0)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Tolerance must be positive.  Ignored");
        return;
    }
    if (CAGD_IS_RATIONAL_PT(crv1->PType) || CAGD_IS_RATIONAL_PT(crv2->PType)) {
        KelmoMdlrDllStatusPrintf(
            FI, 0,
            "Only polynomial curves are supported.  Aborted due to a detected Rational curve.");
        return;
    }
    // A solution holds four numbers, as the loop below reads them: the parameter on crv1, the
    // parameter on crv2, then the centre's x and y. The radius goes in by size alone, so its sign
    // has no effect here.
    MvarPtStruct *solutions =
        MvarCircTanTo2Crvs(crv1, crv2, std::fabs(data->Radius), data->SubdivTol);
    // Without a solution the run ends with no message and nothing inserted.
    if (solutions == nullptr)
        return;
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (MvarPtStruct *s = solutions; s != nullptr; s = s->Pnext) {
        double start[3] = {0, 0, 0}, end[3] = {0, 0, 0};
        CagdCrvEvalToE3(crv1, s->Pt[0], start);
        CagdCrvEvalToE3(crv2, s->Pt[1], end);
        // The solver gives the centre in XY only, so the touching points are flattened to z = 0 to
        // share its plane.
        start[2] = end[2] = 0.0;
        const double centre[3] = {s->Pt[2], s->Pt[3], 0.0};
        CagdCrvStruct *arc = ArcOf(start, centre, end, data->Clockwise != 0);
        if (arc == nullptr) {
            KelmoMdlrDllStatusPrintf(FI, 0, "%s", kFailedArc);
            // An arc that cannot be made is reported and skipped; the remaining solutions are
            // still tried.
            continue;
        }
        VPObjectStruct *obj = VPGenCRVObject(arc);
        AttrIDSetObjectStrAttrib(obj, static_cast<VornAttrIDType>(kArcSenseAttr),
                                 data->Clockwise ? "c" : "u");
        VPListObjectAppend(list, obj);
    }
    // Freed once, after the loop: the loop still needs each Pnext, and the arcs were built from
    // numbers copied out of the solutions.
    MvarPtFreeList(solutions);
    VrnMdlrConicsInsert(FI, list, data->GetName(), false);
}

// The arc follows from a centre, a radius and two angles, so there are no points to bring into one
// plane and no radii to compare.
void VrnMdlrArc2AnglesRadius(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrConicsBegin<VrnMdlrArc2AnglesRadiusLclClass>(FI);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0) {
        // Pushed in the first run only; a push on every run would add the handler again and again.
        VrnMdlrConicsInstallDrag(FI, data, PickCentre);
        KelmoMdlrDllSetRealInputDomain(FI, kConicsMinRadius, VORN_INFINITY, 3, 0);
    }
    ShowPoints(FI, {data->Center});
    InsertArc(FI, CagdCrvCreateArc(data->Center, data->Radius, data->StartAngle, data->EndAngle),
              data->GetName());
}

// The curve becomes a chain of arc records, the records a chain of curves, and the curves one list
// object. A missing input curve or an empty chain at either step ends the run with no message and
// nothing inserted.
void VrnMdlrArcBiArcs(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrConicsBegin<VrnMdlrArcBiArcsLclClass>(FI);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0) {
        // The floor of 1e-5 keeps parameters 2 and 3 above zero, and the inputs are then read
        // again under the new limits.
        KelmoMdlrDllSetRealInputDomain(FI, 1e-5, VORN_INFINITY, 2, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 1e-5, VORN_INFINITY, 3, 0);
        if (!Reread(FI))
            return;
    }
    const CagdCrvStruct *crv = VrnMdlrConicsCrvOfParam(data->Crv);
    if (crv == nullptr)
        return;
    SymbArcStruct *arcs = SymbCrvBiArcApprox(crv, data->Tolerance, data->MaxAngle);
    if (arcs == nullptr)
        return;
    CagdCrvStruct *curves = SymbArcs2Crvs(arcs);
    // Released before the null test, so that both ways out free the arc records.
    SymbArcFreeList(arcs);
    if (curves == nullptr)
        return;
    // Each curve of the chain gets an object of its own. The last argument is false because the
    // result is a list, not one arc with defining points to keep on view.
    VrnMdlrConicsInsert(FI, VrnMdlrChainList(curves, VPGenCRVObject), data->GetName(), false);
}
