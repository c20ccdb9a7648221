// The group "Circle Constructors": circles from a centre and radius, through
// three points, fitted to points, from a diameter, through two points with
// a radius, and tangent to two or three curves.
#include <cmath>
#include <initializer_list>

#include "KelmoDllConics.h"
#include "VrnMdlrKitRows.h"
#include "geom_circles.h"
#include "mvar_circles.h"

#include "KelmoDllConicsCircle2PtsRadIcon.xpm"
#include "KelmoDllConicsCircle2TanIcon.xpm"
#include "KelmoDllConicsCircle3PtsIcon.xpm"
#include "KelmoDllConicsCircle3TanIcon.xpm"
#include "KelmoDllConicsCircleCntrRadIcon.xpm"
#include "KelmoDllConicsCircleDiamIcon.xpm"
#include "KelmoDllConicsCircleLstSqrIcon.xpm"
#include "KelmoDllConicsGroupCirclesIcon.xpm"

namespace
{

// Offers the circle constructors as menu rows and holds the callback behind each one. A callback
// fetches its panel's local data, stops if there is none, checks the input, finds a centre and
// radius, and hands them to VrnMdlrConicsMakeCircle. The tangent callbacks can get several circles
// from the solver, so they collect them in one list object and insert that once. Work needed once
// per panel, such as drag handlers and input domains, is done while RunCount is 0. Input that
// fails a check ends the run before a circle is made.
constexpr VrnMdlrRowStyle kCircleHidingCurveRows{
    VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE, kCrv};
// For the tangent rows, whose parameters hold curves and no points, so the point size flag is left
// out.
constexpr VrnMdlrRowStyle kCirclePlainCurveRows{VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE, kCrv};
// Adds the point size flag for the rows driven by points, which are also drawn as temporary
// points.
constexpr VrnMdlrRowStyle kCircleSizedCurveRows{
    VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE | VRN_MDLR_FLAG_POINT_SIZE, kCrv};

// clang-format off
const VrnMdlrKitRow CircleFunctions[] = {
    VrnMdlrRow(kCircleHidingCurveRows, "VRN_MDLR_CRV_CNTR_RAD_CIRCLE", "Circle center radius",
               "Circle from center and radius",
               kConicsCircleCntrRadIcon, VrnMdlrCircleCntrRad, "CircCrRd",
               VrnMdlrParamsOf<VrnMdlrCrvCntrRadCircleLclClass>,
               "Creates a circle in an XY-parallel plane from its center and radius, precise "
               "(rational) or a polynomial approximation." CONICS_DRAG_HELP),
    VrnMdlrRow(kCircleSizedCurveRows, "VRN_MDLR_CRV_3PTS_CIRCLE", "Circle 3Pts",
               "Circle through 3 points",
               kConicsCircle3PtsIcon, VrnMdlrCircle3Pts, "Circ3Pt",
               VrnMdlrParamsOf<VrnMdlrCrv3PtsCircleLclClass>,
               "Creates the circle through three points in an XY-parallel plane." CONICS_DRAG_HELP),
    VrnMdlrRow(kCircleSizedCurveRows, "VRN_MDLR_CRV_LEAST_SQR_CIRCLE", "Least squares circle",
               "Least squares fit a circle",
               kConicsCircleLstSqrIcon, VrnMdlrCircleLstSqr, "CircLstSqr",
               VrnMdlrParamsOf<VrnMdlrCrvLstSqrCircleLclClass>,
               "Fits a circle to a set of points by least squares." CONICS_TABLE_HELP),
    VrnMdlrRow(kCircleSizedCurveRows, "VRN_MDLR_CRV_2PTS_DIAM_CIRCLE", "Circle diameter",
               "Circle from a diameter",
               kConicsCircleDiamIcon, VrnMdlrCircle2PtsDiam, "CircDiam",
               VrnMdlrParamsOf<VrnMdlrCrv2PtsDiamCircleLclClass>,
               "Creates the circle whose diameter runs between two points." CONICS_DRAG_HELP),
    VrnMdlrRow(kCircleSizedCurveRows, "VRN_MDLR_CRV_2PTS_RAD_CIRCLE", "Circle 2Pts Radius",
               "Circle 2Pts radius curve",
               kConicsCircle2PtsRadIcon, VrnMdlrCircle2PtsRadius, "Circ2PtRd",
               VrnMdlrParamsOf<VrnMdlrCrv2PtsRadiusCircleLclClass>,
               "Creates a circle of a radius through two points; the sign of the radius chooses "
               "the side of the center." CONICS_DRAG_HELP),
    VrnMdlrRow(kCirclePlainCurveRows, "VRN_MDLR_CRV_2TAN_CRVS_RAD_CIRCLE", "Circle Tan2Crvs & radius",
               "Circle tangent to 2 curves & radius",
               kConicsCircle2TanIcon, VrnMdlrCircle2TanCrvs, "CircT2CRd",
               VrnMdlrParamsOf<VrnMdlrCrv2TanCrvsCircleLclClass>,
               "Creates all circles of a radius tangent to two planar curves." CONICS_CRV_HELP),
    VrnMdlrRow(kCirclePlainCurveRows, "VRN_MDLR_CRV_3TAN_CRVS_CIRCLE", "Circle Tan3Crvs",
               "Circle tangent to three curves",
               kConicsCircle3TanIcon, VrnMdlrCircle3TanCrvs, "CircT3C",
               VrnMdlrParamsOf<VrnMdlrCrv3TanCrvsCircleLclClass>,
               "Creates the circles tangent to three planar curves." CONICS_CRV_HELP),
};
// clang-format on

constexpr const char *kFailedCircle = "Failed to create requested circle.";
// Shared by both tangent callbacks, which test their curves with AnyRational before calling the
// solver.
constexpr const char *kRationalRefused =
    "Only polynomial curves are supported.  Aborted due to a detected Rational curve.";

// Answers parameter 1 whatever the event holds: parameter 0 is the name and the centre is the
// panel's one point, so there is nothing to choose between. Moving the centre to another place in
// the parameter list means changing this number.
int PickCentre(VrnMdlrMouseEventStruct *)
{
    return 1;
}

// Gives the row of the table that a drag moves, or -1 for none. The table is a single parameter
// holding many points, so the number is a row counted from 0 and not a parameter index as in
// PickCentre; SetTableRow reads it the same way.
int PickTableRow(VrnMdlrMouseEventStruct *Event)
{
    auto *data = VrnMdlrConicsEventLocal<VrnMdlrCrvLstSqrCircleLclClass>(Event);
    // An empty table has no row to pick, so the search below runs with at least one point.
    if (data == nullptr || data->Points->GetLength() == 0)
        return -1;
    return VrnMdlrConicsPickRow(Event->Coord, data->Points->GetPtVecs(), data->Points->GetLength());
}

// The setter that goes with PickTableRow: it puts the dragged position into the picked row. The
// two are installed as a pair because the index they share is a row number.
int SetTableRow(VrnMdlrFuncInfoStruct *FI, const double *Point, int Row)
{
    auto *data = dynamic_cast<VrnMdlrCrvLstSqrCircleLclClass *>(FI->LclData());
    // The index is checked against the table's present length, as rows can be deleted in the
    // panel. With 3 rows, 0 to 2 are written, while -1 and 3 change nothing; the result is 1 in
    // each case.
    if (data != nullptr && Row >= 0 && Row < data->Points->GetLength())
        data->Points->SetPtVec(Row, Point);
    return 1;
}

// True as soon as one curve has a rational point type. Null entries are skipped, so they count as
// not rational.
bool AnyRational(std::initializer_list<const CagdCrvStruct *> Curves)
{
    for (const CagdCrvStruct *crv : Curves)
        if (crv != nullptr && CAGD_IS_RATIONAL_PT(crv->PType))
            return true;
    return false;
}

} // namespace

// CircleFunctions has internal linkage, so the table is reached from outside through this group
// object.
const VrnMdlrKitGroup kConicsCirclesGroup =
    VrnMdlrGroup(CircleFunctions, "Circle Constructors", kConicsGroupCirclesIcon);

// Takes centre and radius straight from the panel. The same radius test guards both typed values
// and values from a direct call, since the input domain set below still admits 0.
void VrnMdlrCircleCntrRad(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrConicsBegin<VrnMdlrCrvCntrRadCircleLclClass>(FI);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0) {
        // No setter is passed, unlike for the point table, because the picked number is an
        // ordinary parameter index here.
        VrnMdlrConicsInstallDrag(FI, data, PickCentre);
        // Parameter 2 is the radius, after the name (0) and the centre (1); the index must follow
        // the order of the class's Fields.
        KelmoMdlrDllSetRealInputDomain(FI, 0.0, VORN_INFINITY, 2, 0);
    }
    if (std::fabs(data->Radius) < kConicsMinRadius) {
        KelmoMdlrDllStatusPrintf(FI, 0, "A request to create a zero radius circle ignored.");
        return;
    }
    if (!VrnMdlrConicsMakeCircle(FI, data->Center, data->Radius, data->Rational, data->GetName(),
                                 nullptr))
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", kFailedCircle);
    VrnMdlrConicsShowTempPts(FI, {data->Center});
}

// Finds the one circle through three distinct points that are not on a line. The starting points
// (1,0), (0,1) and (-1,0) give centre (0,0) and radius 1.
void VrnMdlrCircle3Pts(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrConicsBeginDraggedArray<VrnMdlrCrv3PtsCircleLclClass>(FI);
    if (data == nullptr)
        return;
    // Runs before the comparison and the circle computation, so both work on the points as the
    // plane rule leaves them.
    VrnMdlrConicsPlane3(data->P[0], data->P[1], data->P[2], 2);
    // Two equal points leave infinitely many circles through the rest, so this case gets its own
    // message ahead of the general failure.
    if (VrnMdlrConicsAnySamePts({data->P[0], data->P[1], data->P[2]})) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Two (or more) points are identical.  Ignored.");
        return;
    }
    double centre[3], radius;
    // Collinear points have no circle: say so rather than make one.
    if (!GMCircleFrom3Points(centre, &radius, data->P[0], data->P[1], data->P[2]) ||
        !VrnMdlrConicsMakeCircle(FI, centre, radius, data->Rational, data->GetName(), nullptr)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", kFailedCircle);
        return;
    }
    // Reached only on success, so the computed centre is valid when it is drawn beside the three
    // points.
    VrnMdlrConicsShowTempPts(FI, {data->P[0], data->P[1], data->P[2], centre});
}

// Draws the table's points first and fits afterwards, so the points stay visible even when the fit
// fails.
void VrnMdlrCircleLstSqr(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrConicsBegin<VrnMdlrCrvLstSqrCircleLclClass>(FI);
    if (data == nullptr)
        return;
    // Both functions are needed: the picked number is a table row, and SetTableRow is what knows
    // how to store into a row.
    if (FI->RunCount == 0)
        VrnMdlrConicsInstallDrag(FI, data, PickTableRow, SetTableRow);
    const int n = data->Points->GetLength();
    for (int i = 0; i < n; i++)
        VrnMdlrConicsShowTempPt(FI, data->Points->GetPtVec(i));
    double centre[3], radius;
    // The test for n == 0 comes first and keeps an empty table away from the fit. Centre and
    // radius are set by the fit and are not read if it fails.
    if (n == 0 || !GMCircleFromLstSqrPts(centre, &radius, data->Points->GetPtVecs(), n)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "failed to create requested circle.");
        return;
    }
    if (VrnMdlrConicsMakeCircle(FI, centre, radius, data->Rational, data->GetName(), nullptr))
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", "");
    else
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", kFailedCircle);
}

// The centre is the midpoint of the two points and the radius half their distance. For (1,0,0) and
// (0,1,0) that gives centre (0.5,0.5,0) and radius 0.5 * sqrt(2), about 0.707.
void VrnMdlrCircle2PtsDiam(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrConicsBeginDraggedArray<VrnMdlrCrv2PtsDiamCircleLclClass>(FI);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0)
        KelmoMdlrDllPushGenericEventFunc(FI, VrnMdlrConicsSpatialCB, false, FI, 0, 1.0);
    // Applied before the points are compared, since points that differ only across the plane could
    // become equal through it.
    VrnMdlrConicsPlane2(data->P[0], data->P[1], FI->IntermediateWidgetMajor);
    if (VrnMdlrConicsSamePt(data->P[0], data->P[1])) {
        KelmoMdlrDllStatusPrintf(FI, 0, "A request to create a zero radius circle ignored.");
        return;
    }
    double centre[3];
    for (int j = 0; j < 3; j++)
        centre[j] = 0.5 * (data->P[0][j] + data->P[1][j]);
    // The z term is kept, so the radius matches half the length of the segment in space.
    const double radius =
        0.5 * std::sqrt((data->P[0][0] - data->P[1][0]) * (data->P[0][0] - data->P[1][0]) +
                        (data->P[0][1] - data->P[1][1]) * (data->P[0][1] - data->P[1][1]) +
                        (data->P[0][2] - data->P[1][2]) * (data->P[0][2] - data->P[1][2]));
    if (!VrnMdlrConicsMakeCircle(FI, centre, radius, data->Rational, data->GetName(), nullptr))
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", kFailedCircle);
    // The points and the diameter line are aids for an open panel; on OK the circle alone is
    // wanted.
    if (FI->Event == VRN_MDLR_EVENT_OK)
        return;
    for (const double *p : std::initializer_list<const double *>{data->P[0], data->P[1], centre})
        VrnMdlrConicsShowTempPt(FI, p);
    // Built from the tail: second is allocated first so that first can link to it, giving the
    // two-vertex polyline P[0] to P[1].
    VPVertexStruct *second = VPAllocVertex2(nullptr);
    VPVertexStruct *first = VPAllocVertex2(second);
    for (int j = 0; j < 3; j++)
        first->Coord[j] = data->P[0][j], second->Coord[j] = data->P[1][j];
    KelmoMdlrDllAddTempDisplayObject(FI, VPGenPOLYLINEObject(VPAllocPolygon(0, first, nullptr)),
                                     false, 3, 3, true);
}

// Two circles of a given radius pass through two points, one on each side of the line between
// them, and the sign of the radius picks one. For (1,0) and (0,1) with size 1 the candidate
// centres are (0,0) and (1,1). The size itself is used as an absolute value throughout.
void VrnMdlrCircle2PtsRadius(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrConicsBeginDraggedArray<VrnMdlrCrv2PtsRadiusCircleLclClass>(FI);
    if (data == nullptr)
        return;
    VrnMdlrConicsPlane2(data->P[0], data->P[1], FI->IntermediateWidgetMajor);
    // Tests the size and not the sign, so that negative radii stay usable as the choice of the
    // other side.
    if (std::fabs(data->Radius) < kConicsMinRadius) {
        KelmoMdlrDllStatusPrintf(FI, 0, "A request to creat a zero radius circle ignored.");
        return;
    }
    double centre[3];
    // Points farther apart than the diameter have no such circle.
    if (!VrnMdlrConicsCenterFrom2Pts(centre, data->P[0], data->P[1], std::fabs(data->Radius),
                                     data->Radius > 0 ? 1 : 2)) {
        KelmoMdlrDllStatusPrintf(FI, 0,
                                 "A request to create circle with too small radius %lf ignored.",
                                 std::fabs(data->Radius));
        return;
    }
    // The sign has done its work in choosing the centre, so the circle gets the plain size.
    if (!VrnMdlrConicsMakeCircle(FI, centre, std::fabs(data->Radius), data->Rational,
                                 data->GetName(), nullptr)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", kFailedCircle);
        return;
    }
    VrnMdlrConicsShowTempPts(FI, {data->P[0], data->P[1], centre});
}

// Solves for circles of a fixed radius that touch both curves. There may be none, one or several,
// and they become a single list object under the panel's name.
void VrnMdlrCircle2TanCrvs(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrConicsBegin<VrnMdlrCrv2TanCrvsCircleLclClass>(FI);
    if (data == nullptr)
        return;
    const CagdCrvStruct *crv1 = VrnMdlrConicsCrvOfParam(data->Crv[0]),
                        *crv2 = VrnMdlrConicsCrvOfParam(data->Crv[1]);
    // A panel whose curves are not both chosen yet is a normal state, so the run ends without a
    // message.
    if (crv1 == nullptr || crv2 == nullptr)
        return;
    if (AnyRational({crv1, crv2})) {
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", kRationalRefused);
        return;
    }
    // Written as a negated comparison so that a NaN tolerance is refused too, which SubdivTol <= 0
    // would let through.
    if (!(data->SubdivTol > 0)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Tolerance must be positive.  Ignored");
        return;
    }
    const double radius = std::fabs(data->Radius);
    if (radius < kConicsMinRadius) {
        KelmoMdlrDllStatusPrintf(FI, 0, "A request to create a zero radius circle ignored.");
        return;
    }
    // The result is a linked list owned by this function. Leaving on null here, before the list
    // object is made, means there is nothing to release.
    MvarPtStruct *solutions = MvarCircTanTo2Crvs(crv1, crv2, radius, data->SubdivTol);
    if (solutions == nullptr)
        return;
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (MvarPtStruct *s = solutions; s != nullptr; s = s->Pnext) {
        // Entries 2 and 3 of a solution are read as the centre's x and y. The circles are placed
        // at z = 0.
        const double centre[3] = {s->Pt[2], s->Pt[3], 0.0};
        // The circle goes into the list without a name; the name is given once, to the whole list,
        // at insertion.
        VrnMdlrConicsMakeCircle(FI, centre, radius, data->Rational, nullptr, list);
    }
    // The loop copied the numbers it needed, so the solutions can go before the list is inserted.
    MvarPtFreeList(solutions);
    VrnMdlrConicsInsert(FI, list, data->GetName(), false);
}

// As with two curves, but here the radius is an unknown, so each solution carries its own and the
// circles in the list can differ in size.
void VrnMdlrCircle3TanCrvs(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrConicsBegin<VrnMdlrCrv3TanCrvsCircleLclClass>(FI);
    if (data == nullptr)
        return;
    const CagdCrvStruct *crvs[3] = {VrnMdlrConicsCrvOfParam(data->Crv[0]),
                                    VrnMdlrConicsCrvOfParam(data->Crv[1]),
                                    VrnMdlrConicsCrvOfParam(data->Crv[2])};
    if (crvs[0] == nullptr || crvs[1] == nullptr || crvs[2] == nullptr)
        return;
    if (AnyRational({crvs[0], crvs[1], crvs[2]})) {
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", kRationalRefused);
        return;
    }
    // This panel has no tolerance parameter, so the solver gets a fixed 1e-3.
    MvarPtStruct *solutions = MvarCircTanTo3Crvs(crvs[0], crvs[1], crvs[2], 1e-3);
    if (solutions == nullptr)
        return;
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (MvarPtStruct *s = solutions; s != nullptr; s = s->Pnext) {
        // With three curves the centre is read from entries 3 and 4, one place later than with
        // two, and the radius from entry 5.
        const double centre[3] = {s->Pt[3], s->Pt[4], 0.0};
        VrnMdlrConicsMakeCircle(FI, centre, s->Pt[5], data->Rational, nullptr, list);
    }
    MvarPtFreeList(solutions);
    VrnMdlrConicsInsert(FI, list, data->GetName(), false);
}
