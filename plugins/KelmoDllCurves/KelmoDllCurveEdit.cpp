// The group "Edit Curves' Operations" (its table and registration) and its
// two editing functions: Edit Ctl Pt and Edit Curve.
#include <cmath>

#include "KelmoDllCurves.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrKitRows.h"
#include "cagd_knot_kind.h"

#include "KelmoDllCurvesDivideIcon.xpm"
#include "KelmoDllCurvesEditCrvIcon.xpm"
#include "KelmoDllCurvesEditPtIcon.xpm"
#include "KelmoDllCurvesFromMeshIcon.xpm"
#include "KelmoDllCurvesFromSrfIcon.xpm"
#include "KelmoDllCurvesGroupEditIcon.xpm"
#include "KelmoDllCurvesMergeIcon.xpm"
#include "KelmoDllCurvesOffsetIcon.xpm"
#include "KelmoDllCurvesRaiseIcon.xpm"
#include "KelmoDllCurvesRefineIcon.xpm"
#include "KelmoDllCurvesRegionIcon.xpm"
#include "KelmoDllCurvesReparamIcon.xpm"
#include "KelmoDllCurvesRoundChamferIcon.xpm"

namespace
{

// A macro rather than a constant, because the help text is spliced between neighbouring string
// literals and only literals are joined at compile time. It ends without a space, so the literal
// after it has to begin with one.
#define CRV_EDIT_KEYS                                                                              \
    "Numbers and points are edited in the tables: 'a' appends, 'i' inserts, 'c' copies, 'd' "      \
    "deletes an item and 'D' deletes all; Alt-up/down arrows move rows; Alt-left-click on a row "  \
    "edits it; Shift/Ctrl/Alt-right-click-and-drag on items changes numbers; "                     \
    "Ctrl-Shift-left-click-and-drag moves points in the graphics window."

// Short names that keep each parameter row on one or two lines; rows whose type is used rarely
// spell out the full enumerator.
constexpr VrnMdlrExprType kStr = VRN_MDLR_STRING_EXPR, kCrv = VRN_MDLR_CURVE_EXPR,
                          kSrf = VRN_MDLR_SURFACE_EXPR, kNum = VRN_MDLR_NUMERIC_EXPR,
                          kInt = VRN_MDLR_INTEGER_EXPR, kBool = VRN_MDLR_BOOLEAN_EXPR,
                          kSel = VRN_MDLR_SELECT_EXPR, kDir = VRN_MDLR_SRF_DIR_EXPR;

// Rows are addressed elsewhere by position, with the name as 0: VrnMdlrCrvEditPt sets the integer
// domain of row 2, the control point index. Inserting or moving a row means changing that number
// too.
constexpr VrnMdlrParam kCrvEditPtParams[] = {
    VrnMdlrNameParam,
    {kCrv, "Curve", "Curve to edit its control point"},
    {kInt, "CtlPt Index", "Index of the control point", 0},
    {VRN_MDLR_PT_VEC_EXPR, "New Coords.", "New coordinates"},
};

// Positions matter here as well: 1 is the curve, 2 the order, 3 the end conditions and 5 the knot
// table. VrnMdlrCrvEditCrv and BuildCurve use these numbers to limit and enable controls and to
// notice a newly chosen curve, so a reordered table needs the same change there.
constexpr VrnMdlrParam kCrvEditCrvParams[] = {
    VrnMdlrNameParam,
    {kCrv, "Curve\nto Edit", "Input curve"},
    {kInt, "Curve Order", "Order of the curve", 4},
    {VRN_MDLR_END_COND_EXPR, "Curve End\nConditions",
     "End conditions; the knots may be edited only with 'General'", CAGD_END_COND_GENERAL},
    {kBool, "Knot Vector\n(Show Basis)",
     "Show the knot sequence and basis functions (knots draggable with 'General')", false},
    {VRN_MDLR_NUMERIC_TABLE_EXPR, "", "Knot sequence; numeric editing only with 'General'"},
    {VRN_MDLR_CTLPT_TABLE_EXPR, "Control Points", "Control points"},
};

constexpr VrnMdlrParam kCrvDivideParams[] = {
    VrnMdlrNameParam,
    {kCrv, "Curve", "Curve to divide"},
    {kNum, "Divide Param.", "Parameter where to divide", 0.0},
};

constexpr VrnMdlrParam kCrvRaiseParams[] = {
    VrnMdlrNameParam,
    {kCrv, "Curve", "Curve to raise"},
    {kInt, "New Order", "New order", 4},
};

constexpr VrnMdlrParam kCrvReparamParams[] = {
    VrnMdlrNameParam,
    {kCrv, "Curve", "Curve to modify its domain"},
    {kNum, "Start\nParam.", "New start of the domain", 0.0},
    {kNum, "End\nParam.", "New end of the domain", 1.0},
};

constexpr VrnMdlrParam kCrvRegionParams[] = {
    VrnMdlrNameParam,
    {kCrv, "Curve", "Curve to extract a sub-region from"},
    {kNum, "Start\nParam.", "Start of the sub-region", 0.0},
    {kNum, "End\nParam.", "End of the sub-region", 1.0},
};

constexpr VrnMdlrParam kCrvRefineParams[] = {
    VrnMdlrNameParam,
    {kCrv, "Curve", "Curve to refine"},
    {kNum, "Knot\nValue", "Knot to insert", 0.0},
    {kBool, "Refine\nAll", "Double the number of knots (knot value ignored)", false},
    {kInt, "# Refine\nAll\nOperations", "How many times \"Refine All\" is applied", 1},
};

constexpr VrnMdlrParam kCrvFromSrfParams[] = {
    VrnMdlrNameParam,
    {kSrf, "Surface", "Surface"},
    {kNum, "Param. Value", "Parameter of the iso-curve", 0.0},
    {kDir, "Surface Dir.", "Direction of the iso-curve", CAGD_CONST_U_DIR},
};

constexpr VrnMdlrParam kCrvFromMeshParams[] = {
    VrnMdlrNameParam,
    {kSrf, "Surface", "Surface"},
    {kInt, "Mesh Index", "Row or column index", 0},
    {kDir, "Mesh Dir.", "Mesh direction", CAGD_CONST_U_DIR},
};

constexpr VrnMdlrParam kCrvOffsetParams[] = {
    VrnMdlrNameParam,
    {kCrv, "Curve", "Curve to offset"},
    {kNum, "Offset\nDistance", "Offset amount (may be negative)", 0.1},
    {kNum, "Tolerance", "Approximation tolerance", 0.1},
    {kBool, "XY Offset", "Offset in the XY plane as a 2D offset; off: full 3D offset", true},
    {kBool, "Bezier Approx.", "Use Bezier approximation", true},
};

// Both entities have the same four rows: a kind selector, an object, a reverse switch and a local
// point. The object rows combine several expression types with a bitwise or, so that one control
// can take a point, vector, curve or control point.
constexpr VrnMdlrParam kCrvMergeParams[] = {
    VrnMdlrNameParam,
    {kSel, "1st Entity\nInput Type", "Kind of the first entity"},
    {VRN_MDLR_POINT_EXPR | VRN_MDLR_VECTOR_EXPR | VRN_MDLR_CURVE_EXPR | VRN_MDLR_CTLPT_EXPR,
     "1st Point/\nCurve object", "The first entity when it is an object"},
    {kBool, "Reverse\n1st Curve", "Reverse the first curve first", false},
    {VRN_MDLR_POINT_EXPR, "1st Point\n(local)", "The first entity when it is a local point"},
    {kSel, "2nd Entity\nInput Type", "Kind of the second entity"},
    {VRN_MDLR_POINT_EXPR | VRN_MDLR_VECTOR_EXPR | VRN_MDLR_CURVE_EXPR | VRN_MDLR_CTLPT_EXPR,
     "2nd Point/\nCurve Object", "The second entity when it is an object"},
    {kBool, "Reverse\n2nd Curve", "Reverse the second curve first", false},
    {VRN_MDLR_POINT_EXPR, "2nd Point\n(local)", "The second entity when it is a local point"},
    {kSel, "Joints\nOptions",
     "How the two are joined: sharp (C^1 discontinuous) corner, rounded (C^1 continuous) "
     "corner, chamfered corner, or a C^-1 discontinuity"},
    {kNum, "Joint Rounding/nChamfer Radius", "Radius of rounding or chamfering", 0.1},
};

constexpr VrnMdlrParam kCrvRoundChamferParams[] = {
    VrnMdlrNameParam,
    {kCrv, "Curve to\nRound/Chamfer", "Curve whose C^1 discontinuities are treated"},
    {kSel, "Joints\nOptions", "Rounded (C^1 continuous) or chamfered corners"},
    {kNum, "Radius of\nRounding/Chamfer", "Radius", 0.1},
};

// The common style of this group, used by the rows whose functions derive a new curve without
// editing tables of points or knots.
constexpr VrnMdlrRowStyle kNegatableCurveRows{
    VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE, kCrv};
// Adds the WXYZ and point size flags to the common style; only Edit Curve uses it, the function
// whose panel holds the whole control polygon.
constexpr VrnMdlrRowStyle kNegatableSizedWeightedCurveRows{
    VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_WXYZ | VRN_MDLR_FLAG_UPDATE_ON |
        VRN_MDLR_FLAG_NEGATE | VRN_MDLR_FLAG_POINT_SIZE,
    kCrv};
// Used for Edit Ctl Pt alone; differs from the common style by lacking the negate flag.
constexpr VrnMdlrRowStyle kEditCurveRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                                          kCrv};

// clang-format off
const VrnMdlrKitRow EditFunctions[] = {
    VrnMdlrRow(kEditCurveRows, "VRN_MDLR_CRV_EDIT_PT", "Edit Ctl Pt",
               "Edit curve's single control points",
               kCrvEditPtIcon, VrnMdlrCrvEditPt, "CEditCtlPt", kCrvEditPtParams,
               "Creates a new curve identical to the input curve but with one control point "
               "altered." CRV_DND),
    VrnMdlrRow(kNegatableSizedWeightedCurveRows, "VRN_MDLR_CRV_EDIT_CRV", "Edit Curve",
               "Edit all curve's parameters",
               kCrvEditCrvIcon, VrnMdlrCrvEditCrv, "EditCrv", kCrvEditCrvParams,
               "Creates a new curve by modifying any of the parameters of the input curve. "
               CRV_EDIT_KEYS " With \"Show Basis\" active the basis functions and knot sequence "
               "are displayed and can be manipulated when 'General' end conditions are selected."),
    VrnMdlrRow(kNegatableCurveRows, "VRN_MDLR_CRV_DIVIDE", "Curve Divide",
               "Divides curve into two",
               kCrvDivideIcon, VrnMdlrCrvDivide, "CDivide", kCrvDivideParams,
               "Divides the curve into two new curves at the given parameter." CRV_DND),
    VrnMdlrRow(kNegatableCurveRows, "VRN_MDLR_CRV_RAISE", "Crv O Raise",
               "Raises the order of the curve",
               kCrvRaiseIcon, VrnMdlrCrvRaise, "CRaise", kCrvRaiseParams,
               "Raises the order of the curve to a new order." CRV_DND),
    VrnMdlrRow(kNegatableCurveRows, "VRN_MDLR_CRV_REPARAM", "Curve Reparam.",
               "Reparameterize a curve",
               kCrvReparamIcon, VrnMdlrCrvReparam, "CReparam", kCrvReparamParams,
               "Changes the domain of the curve while the curve's trace is unaffected." CRV_DND),
    VrnMdlrRow(kNegatableCurveRows, "VRN_MDLR_CRV_REGION", "Curve Region",
               "Extractions a sub-region from curve",
               kCrvRegionIcon, VrnMdlrCrvRegion, "CRegion", kCrvRegionParams,
               "Extracts the sub-region of the curve between two parameters." CRV_DND),
    VrnMdlrRow(kNegatableCurveRows, "VRN_MDLR_CRV_REFINE", "Curve refine",
               "Refines the given curve",
               kCrvRefineIcon, VrnMdlrCrvRefine, "CRefine", kCrvRefineParams,
               "Inserts one knot into the curve, or doubles its knots." CRV_DND),
    VrnMdlrRow(kNegatableCurveRows, "VRN_MDLR_CRV_FROM_SRF", "Crv From Srf",
               "Extracts an iso-curve from a surface",
               kCrvFromSrfIcon, VrnMdlrCrvFromSrf, "CSurface", kCrvFromSrfParams,
               "Extracts an iso-parametric curve of the surface at a parameter and direction."
               CRV_DND),
    VrnMdlrRow(kNegatableCurveRows, "VRN_MDLR_CRV_FROM_MESH", "Crv From Mesh",
               "Extract a curve from a surface mesh",
               kCrvFromMeshIcon, VrnMdlrCrvFromMesh, "CMesh", kCrvFromMeshParams,
               "Extracts a row or column of the surface's control mesh as a curve." CRV_DND),
    VrnMdlrRow(kNegatableCurveRows, "VRN_MDLR_CRV_OFFSET", "Crv Offset",
               "Offset curve approximation",
               kCrvOffsetIcon, VrnMdlrCrvOffset, "COffset", kCrvOffsetParams,
               "Computes an offset approximation of the curve for an amount and tolerance."
               CRV_DND),
    VrnMdlrRow(kNegatableCurveRows, "VRN_MDLR_CRV_MERGE", "Crv Merge",
               "Merge curves and points",
               kCrvMergeIcon, VrnMdlrCrvMerge, "CMerge", kCrvMergeParams,
               "Merges two curves/points into a new curve." CRV_DND),
    VrnMdlrRow(kNegatableCurveRows, "VRN_MDLR_CRV_ROUND_CHAMFER", "Crv Round/Chamfer",
               "Round/chamfer corners in a given curve",
               kCrvRoundChamferIcon, VrnMdlrCrvRoundChamfer, "CRndChmfr", kCrvRoundChamferParams,
               "Rounds or chamfers the C^1 discontinuities of a curve." CRV_DND),
};
// clang-format on

constexpr int kMaxCtlPts = 1000;
// Passed to each table Reset below, which thereby changes the length of a table without naming an
// element type for it.
constexpr VrnMdlrExprType kKeepTableType = VRN_MDLR_NO_EXPR;

// Fills the tables and settings of Edit Curve from its input curve.
bool LoadCurve(VrnMdlrFuncInfoStruct *FI, VrnMdlrCrvEditCrvLclClass *Data)
{
    // Loading overwrites the order, end conditions and both tables, so the caller must run it only
    // when the input curve should replace the edits made so far. Both early returns come before
    // the first write and leave the data as it was.
    const CagdCrvStruct *crv = VrnMdlrCrvOfParam(Data->Crv);
    if (crv == nullptr)
        return false;
    if (!VrnMdlrCrvIsEditable(FI, crv))
        return false;
    Data->Order = crv->Order;
    KelmoMdlrDllListValsClass *knots = Data->Knots.Get();
    // A Bezier curve has no knot vector, so the knot table is emptied. The open end condition is
    // just a definite value for the panel: BuildCurve doesn't look at end conditions while
    // IsBspline is 0.
    if (CAGD_IS_BEZIER_CRV(crv)) {
        knots->Reset(0, kKeepTableType);
        Data->IsBspline = 0;
        Data->EndConditions = CAGD_END_COND_OPEN;
    } else {
        Data->IsBspline = 1;
        // The macro counts the wrapped points of a periodic curve too. With 7 points and order 4
        // it gives 11 knots, or 14 when periodic, the same lengths that BuildCurve demands.
        const int kvLen = CAGD_CRV_KV_LEN(crv);
        // The periodic flag is tested first, since it belongs to the curve and not to its knot
        // values. Otherwise the knots are classified, and the result matters later: BuildCurve
        // regenerates the knots for open, float and periodic ends, and keeps the loaded ones for
        // general ends.
        Data->EndConditions = crv->Periodic
                                  ? CAGD_END_COND_PERIODIC
                                  : BspIsKnotUniform(crv->Length, crv->Order, crv->KnotVector);
        knots->Reset(kvLen, kKeepTableType);
        for (int i = 0; i < kvLen; i++)
            knots->SetNumber(i, crv->KnotVector[i]);
    }
    KelmoMdlrDllListValsClass *points = Data->CtlPts.Get();
    points->Reset(crv->Length, kKeepTableType);
    for (int i = 0; i < crv->Length; i++) {
        CagdCtlPtStruct point{};
        // With false as last argument the call reads point i out of the curve, so the const_cast
        // serves only the signature, which is shared with writing.
        CagdEditSingleCrvPt(const_cast<CagdCrvStruct *>(crv), &point, i, false);
        // The type has to accompany the coordinates, because BuildCurve takes the point type of
        // the whole new curve from the first table entry.
        point.PtType = crv->PType;
        points->SetCtlPt(i, &point);
    }
    return true;
}

// Copies the knots just generated in Crv into the table. This makes the panel show them and also
// gives the table the right length, since BuildCurve afterwards checks the table and fills the
// curve from it, whatever the end conditions.
void ResetUniformKnots(KelmoMdlrDllListValsClass *Knots, const CagdCrvStruct *Crv)
{
    const int kvLen = CAGD_CRV_KV_LEN(Crv);
    Knots->Reset(kvLen, kKeepTableType);
    for (int i = 0; i < kvLen; i++)
        Knots->SetNumber(i, Crv->KnotVector[i]);
}

// The working curve of Edit Curve from its settings and tables, or null
// (reported).
CagdCrvStruct *BuildCurve(VrnMdlrFuncInfoStruct *FI, VrnMdlrCrvEditCrvLclClass *Data)
{
    KelmoMdlrDllListValsClass *points = Data->CtlPts.Get();
    KelmoMdlrDllListValsClass *knots = Data->Knots.Get();
    const int n = points->GetLength();
    // Must precede the read of entry 0 below, which needs at least one point. Exactly 1000 points
    // are still accepted.
    if (n <= 0 || n > kMaxCtlPts) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Incorrect number of control points (%d).", n);
        return nullptr;
    }
    // The first point decides the type for the whole curve.
    const CagdPointType ptype = points->GetCtlPt(0)->PtType;
    CagdCrvStruct *crv = nullptr;
    if (Data->IsBspline) {
        // A B-spline needs at least as many control points as its order: 3 points with order 4 are
        // refused, 4 are enough.
        if (n < Data->Order) {
            KelmoMdlrDllStatusPrintf(FI, 0, "Control polygon Length (%d) smaller than order (%d).",
                                     n, Data->Order);
            return nullptr;
        }
        const bool periodic = Data->EndConditions == CAGD_END_COND_PERIODIC;
        // The periodic curve is created with the n distinct points only; the wrapped ones show up
        // just in the length of its knot vector.
        crv = BspPeriodicCrvNew(n, Data->Order, periodic, ptype);
        if (crv == nullptr)
            return nullptr;
        // The three uniform kinds replace whatever the knot table held, so knots typed by the user
        // survive only with general ends. In that case the new curve's knot vector stays unfilled
        // until the copy loop below.
        switch (Data->EndConditions) {
        case CAGD_END_COND_OPEN:
            BspKnotUniformOpen(n, Data->Order, crv->KnotVector);
            ResetUniformKnots(knots, crv);
            break;
        case CAGD_END_COND_FLOAT:
            BspKnotUniformFloat(n, Data->Order, crv->KnotVector);
            ResetUniformKnots(knots, crv);
            break;
        case CAGD_END_COND_PERIODIC:
            BspKnotUniformPeriodic(n, Data->Order, crv->KnotVector);
            ResetUniformKnots(knots, crv);
            break;
        default:
            break;
        }
        KelmoMdlrDllEnableInputParameter(FI, Data->EndConditions == CAGD_END_COND_GENERAL, 5, 0);
        // A periodic curve reuses its first order - 1 points at the end. For 7 points and order 4
        // the polygon counts 10 and needs 14 knots; without wrapping it is 7 points and 11 knots.
        const int polygon = n + (periodic ? Data->Order - 1 : 0);
        // Mostly concerns general ends, where the tables are edited separately: adding an eighth
        // point at order 4 calls for a twelfth knot. The check also keeps the copy loop below
        // within the knot vector allocated for this length.
        if (knots->GetLength() != polygon + Data->Order) {
            KelmoMdlrDllStatusPrintf(
                FI, 0,
                "Knot sequence length (%d) differs from Control polygon Length (%d) + Order (%d).",
                knots->GetLength(), polygon, Data->Order);
            CagdCrvFree(crv);
            return nullptr;
        }
        // Knots must not decrease, and typed values may come in any order. During a drag the rows
        // stay where they are, as sorting could give the dragged entry another index.
        if (!Data->Dragging)
            knots->Sort(sizeof(double), VrnMdlrCrvCompareReals);
        for (int i = 0; i < knots->GetLength(); i++)
            crv->KnotVector[i] = knots->GetNumber(i);
    } else {
        // The order of a Bezier curve equals its number of points, so the stored order follows the
        // table: appending a fifth point to a cubic makes it 5. A single point leaves the stored
        // order alone.
        if (n != Data->Order && n > 1)
            Data->Order = n;
        crv = BzrCrvNew(n, ptype);
        if (crv == nullptr)
            return nullptr;
    }
    // Done last for both kinds, when the curve has its final size and type. The caller owns the
    // returned curve and has to free it.
    VrnMdlrCrvCopyCtlPts(crv, points);
    return crv;
}

} // namespace

const VrnMdlrKitGroup kCrvEditGroup =
    VrnMdlrGroup(EditFunctions, "Edit Curves' Operations", kCrvGroupEditIcon);

void VrnMdlrCrvEditPt(VrnMdlrFuncInfoStruct *FI)
{
    const CagdCrvStruct *crv = nullptr;
    // The helper receives crv by reference and fills it in, so crv may be used only after data has
    // been found non-null; the order of the two tests matters.
    auto *data = VrnMdlrCrvCurveFrame<VrnMdlrCrvEditPtLclClass>(FI, crv);
    if (data == nullptr || !VrnMdlrCrvIsEditable(FI, crv))
        return;
    // Coords[0] is the weight slot, so x, y and z start at index 1.
    const double *xyz = &data->CtlPt.Coords[1];
    // Picks the smallest Euclidean type that holds the last nonzero coordinate: (1, 2, 0) counts
    // as E2, (1, 0, 5) as E3 and (0, 0, 0) as E1. The coercion below needs this source type.
    const CagdPointType given = xyz[2] != 0   ? CAGD_PT_E3_TYPE
                                : xyz[1] != 0 ? CAGD_PT_E2_TYPE
                                              : CAGD_PT_E1_TYPE;
    // Indices start at 0, so a curve of 5 points allows 0 to 4. The limit is set before the test,
    // so the control gets the right range even when the current index is refused, for instance one
    // kept from a longer curve.
    KelmoMdlrDllSetIntInputDomain(FI, 0, crv->Length - 1, 2, 0);
    if (data->Index < 0 || data->Index >= crv->Length) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Index of control point out of range.");
        return;
    }
    CagdCtlPtStruct point{};
    point.PtType = crv->PType;
    // Converts the entered point to the curve's own type, because a single point can't have
    // another type than the rest of the polygon.
    CagdCoercePointsTo(point.Coords, crv->PType, data->CtlPt.Coords, given);
    // The input curve belongs to another object and is const here, so the edit goes into a copy.
    // That copy is freed if the edit fails; otherwise the new object takes it over and it must not
    // be freed here.
    CagdCrvStruct *copy = CagdCrvCopy(crv);
    if (copy == nullptr)
        return;
    if (!CagdEditSingleCrvPt(copy, &point, data->Index, true)) {
        CagdCrvFree(copy);
        return;
    }
    VrnMdlrCrvInsertObj(FI, VPGenCRVObject(copy), data->GetName());
}

void VrnMdlrCrvEditCrv(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrCrvEditCrvLclClass>(FI, VrnMdlrFrame::Read);
    if (data == nullptr || data->PickFilters.RestoreOnCancel(FI))
        return;
    // Setup for the first run only; repeating it would push the mouse handler again and save the
    // pick filters in their already altered state.
    if (FI->RunCount == 0) {
        const CagdCrvStruct *crv = VrnMdlrCrvOfParam(data->Crv);
        // A missing curve is an error only when existing geometry is being edited. For a new
        // object the user may simply not have chosen one yet, and setup goes on.
        if (FI->IsGeomEditing() && crv == nullptr) {
            KelmoMdlrDllStatusPrintf(FI, 0, "Failed to find input curve");
            return;
        }
        if (crv != nullptr)
            data->IsBspline = !CAGD_IS_BEZIER_CRV(crv);
        KelmoMdlrDllPushMouseEventFunc(FI, VrnMdlrCrvEditMouseCB, VRN_MDLR_MOUSE_EVENT_MASK,
                                       (VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT), FI);
        // The saved filters are put back on cancel, at the top of this function, and on OK, near
        // its end.
        data->PickFilters.SaveAddingTemporaries(FI);
        // The order, row 2, gets a lower bound of 1 and practically no upper one; BuildCurve
        // compares it with the number of points.
        KelmoMdlrDllSetIntInputDomain(FI, 1, kCrvIntInfinity, 2, 0);
    }
    // A direct call (no panel) with empty tables takes everything from the curve.
    const bool direct = FI->Panel == nullptr && data->CtlPts->GetLength() == 0;
    // Widget 1 is the input curve, so the tables are reloaded only when that control changed.
    // Reloading after any other change would discard the user's edits of points, knots or order.
    if ((FI->IntermediateWidgetMajor == 1 || direct) && !LoadCurve(FI, data))
        return;
    // Order, end conditions and knots mean something only for a B-spline; a Bezier curve gets its
    // order from its points. This must run before BuildCurve, which narrows row 5 further and
    // enables the knot table only for general ends.
    KelmoMdlrDllEnableInputParameter(FI, data->IsBspline != 0, 2, 0);
    KelmoMdlrDllEnableInputParameter(FI, data->IsBspline != 0, 3, 0);
    KelmoMdlrDllEnableInputParameter(FI, data->IsBspline != 0, 5, 0);
    CagdCrvStruct *crv = BuildCurve(FI, data);
    if (crv == nullptr)
        return;
    // The object gets its own copy, because the working curve is still needed for the basis
    // display and is freed at the end.
    VrnMdlrCrvInsertObj(FI, VPGenCRVObject(CagdCrvCopy(crv)), data->GetName());
    // The basis functions are drawn only during intermediate updates, as an aid while editing; the
    // final result doesn't include them.
    if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE && data->ShowBasis)
        VrnMdlrCrvEditShowBasis(FI, data, crv);
    if (FI->Event == VRN_MDLR_EVENT_OK)
        data->PickFilters.Restore(FI);
    CagdCrvFree(crv);
}
