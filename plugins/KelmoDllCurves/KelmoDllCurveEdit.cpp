// The group "Edit Curves' Operations" (its table and registration) and its
// two editing functions: Edit Ctl Pt and Edit Curve.
#include <cmath>

#include "KelmoDllCurves.h"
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

#define CRV_DND " The objects can also be selected by an Alt-right-mouse drag-and-drop from the " \
                "graphics windows."
#define CRV_EDIT_KEYS                                                                              \
    "Numbers and points are edited in the tables: 'a' appends, 'i' inserts, 'c' copies, 'd' "      \
    "deletes an item and 'D' deletes all; Alt-up/down arrows move rows; Alt-left-click on a row "  \
    "edits it; Shift/Ctrl/Alt-right-click-and-drag on items changes numbers; "                     \
    "Ctrl-Shift-left-click-and-drag moves points in the graphics window."

constexpr VrnMdlrExprType kStr = VRN_MDLR_STRING_EXPR, kCrv = VRN_MDLR_CURVE_EXPR,
                          kSrf = VRN_MDLR_SURFACE_EXPR, kNum = VRN_MDLR_NUMERIC_EXPR,
                          kInt = VRN_MDLR_INTEGER_EXPR, kBool = VRN_MDLR_BOOLEAN_EXPR,
                          kSel = VRN_MDLR_SELECT_EXPR, kDir = VRN_MDLR_SRF_DIR_EXPR;

VrnMdlrFuncTableStruct EditFunctions[] = {
    {0, "CEditCtlPt", kCrvEditPtIcon, "VRN_MDLR_CRV_EDIT_PT", "Edit Ctl Pt",
     "Edit curve's single control points",
     "Creates a new curve identical to the input curve but with one control point altered." CRV_DND,
     VrnMdlrCrvEditPt, nullptr, 0x22, 0, kCrv, 4, 2, {kStr, kCrv, kInt, VRN_MDLR_PT_VEC_EXPR},
     {"Name", "Curve", "CtlPt Index", "New Coords."},
     {"Function Name", "Curve to edit its control point", "Index of the control point",
      "New coordinates"}},
    {0, "EditCrv", kCrvEditCrvIcon, "VRN_MDLR_CRV_EDIT_CRV", "Edit Curve",
     "Edit all curve's parameters",
     "Creates a new curve by modifying any of the parameters of the input curve. " CRV_EDIT_KEYS
     " With \"Show Basis\" active the basis functions and knot sequence are displayed and can be "
     "manipulated when 'General' end conditions are selected.",
     VrnMdlrCrvEditCrv, nullptr, 0x101026, 0, kCrv, 7, 2,
     {kStr, kCrv, kInt, VRN_MDLR_END_COND_EXPR, kBool, VRN_MDLR_NUMERIC_TABLE_EXPR,
      VRN_MDLR_CTLPT_TABLE_EXPR},
     {"Name", "Curve\nto Edit", "Curve Order", "Curve End\nConditions", "Knot Vector\n(Show Basis)",
      "", "Control Points"},
     {"Function Name", "Input curve", "Order of the curve",
      "End conditions; the knots may be edited only with 'General'",
      "Show the knot sequence and basis functions (knots draggable with 'General')",
      "Knot sequence; numeric editing only with 'General'", "Control points"}},
    {0, "CDivide", kCrvDivideIcon, "VRN_MDLR_CRV_DIVIDE", "Curve Divide", "Divides curve into two",
     "Divides the curve into two new curves at the given parameter." CRV_DND, VrnMdlrCrvDivide,
     nullptr, 0x1022, 0, kCrv, 3, 2, {kStr, kCrv, kNum}, {"Name", "Curve", "Divide Param."},
     {"Function Name", "Curve to divide", "Parameter where to divide"}},
    {0, "CRaise", kCrvRaiseIcon, "VRN_MDLR_CRV_RAISE", "Crv O Raise",
     "Raises the order of the curve", "Raises the order of the curve to a new order." CRV_DND,
     VrnMdlrCrvRaise, nullptr, 0x1022, 0, kCrv, 3, 2, {kStr, kCrv, kInt},
     {"Name", "Curve", "New Order"}, {"Function Name", "Curve to raise", "New order"}},
    {0, "CReparam", kCrvReparamIcon, "VRN_MDLR_CRV_REPARAM", "Curve Reparam.",
     "Reparameterize a curve",
     "Changes the domain of the curve while the curve's trace is unaffected." CRV_DND,
     VrnMdlrCrvReparam, nullptr, 0x1022, 0, kCrv, 4, 2, {kStr, kCrv, kNum, kNum},
     {"Name", "Curve", "Start\nParam.", "End\nParam."},
     {"Function Name", "Curve to modify its domain", "New start of the domain",
      "New end of the domain"}},
    {0, "CRegion", kCrvRegionIcon, "VRN_MDLR_CRV_REGION", "Curve Region",
     "Extractions a sub-region from curve",
     "Extracts the sub-region of the curve between two parameters." CRV_DND, VrnMdlrCrvRegion,
     nullptr, 0x1022, 0, kCrv, 4, 2, {kStr, kCrv, kNum, kNum},
     {"Name", "Curve", "Start\nParam.", "End\nParam."},
     {"Function Name", "Curve to extract a sub-region from", "Start of the sub-region",
      "End of the sub-region"}},
    {0, "CRefine", kCrvRefineIcon, "VRN_MDLR_CRV_REFINE", "Curve refine",
     "Refines the given curve", "Inserts one knot into the curve, or doubles its knots." CRV_DND,
     VrnMdlrCrvRefine, nullptr, 0x1022, 0, kCrv, 5, 2, {kStr, kCrv, kNum, kBool, kInt},
     {"Name", "Curve", "Knot\nValue", "Refine\nAll", "# Refine\nAll\nOperations"},
     {"Function Name", "Curve to refine", "Knot to insert",
      "Double the number of knots (knot value ignored)",
      "How many times \"Refine All\" is applied"}},
    {0, "CSurface", kCrvFromSrfIcon, "VRN_MDLR_CRV_FROM_SRF", "Crv From Srf",
     "Extracts an iso-curve from a surface",
     "Extracts an iso-parametric curve of the surface at a parameter and direction." CRV_DND,
     VrnMdlrCrvFromSrf, nullptr, 0x1022, 0, kCrv, 4, 2, {kStr, kSrf, kNum, kDir},
     {"Name", "Surface", "Param. Value", "Surface Dir."},
     {"Function Name", "Surface", "Parameter of the iso-curve", "Direction of the iso-curve"}},
    {0, "CMesh", kCrvFromMeshIcon, "VRN_MDLR_CRV_FROM_MESH", "Crv From Mesh",
     "Extract a curve from a surface mesh",
     "Extracts a row or column of the surface's control mesh as a curve." CRV_DND,
     VrnMdlrCrvFromMesh, nullptr, 0x1022, 0, kCrv, 4, 2, {kStr, kSrf, kInt, kDir},
     {"Name", "Surface", "Mesh Index", "Mesh Dir."},
     {"Function Name", "Surface", "Row or column index", "Mesh direction"}},
    {0, "COffset", kCrvOffsetIcon, "VRN_MDLR_CRV_OFFSET", "Crv Offset",
     "Offset curve approximation",
     "Computes an offset approximation of the curve for an amount and tolerance." CRV_DND,
     VrnMdlrCrvOffset, nullptr, 0x1022, 0, kCrv, 6, 2, {kStr, kCrv, kNum, kNum, kBool, kBool},
     {"Name", "Curve", "Offset\nDistance", "Tolerance", "XY Offset", "Bezier Approx."},
     {"Function Name", "Curve to offset", "Offset amount (may be negative)",
      "Approximation tolerance", "Offset in the XY plane as a 2D offset; off: full 3D offset",
      "Use Bezier approximation"}},
    {0, "CMerge", kCrvMergeIcon, "VRN_MDLR_CRV_MERGE", "Crv Merge", "Merge curves and points",
     "Merges two curves/points into a new curve." CRV_DND, VrnMdlrCrvMerge, nullptr, 0x1022, 0,
     kCrv, 11, 2,
     {kStr, kSel, 0x44c, kBool, VRN_MDLR_POINT_EXPR, kSel, 0x44c, kBool, VRN_MDLR_POINT_EXPR, kSel,
      kNum},
     {"Name", "1st Entity\nInput Type", "1st Point/\nCurve object", "Reverse\n1st Curve",
      "1st Point\n(local)", "2nd Entity\nInput Type", "2nd Point/\nCurve Object",
      "Reverse\n2nd Curve", "2nd Point\n(local)", "Joints\nOptions",
      "Joint Rounding/nChamfer Radius"},
     {"Function Name", "Kind of the first entity", "The first entity when it is an object",
      "Reverse the first curve first", "The first entity when it is a local point",
      "Kind of the second entity", "The second entity when it is an object",
      "Reverse the second curve first", "The second entity when it is a local point",
      "How the two are joined: sharp (C^1 discontinuous) corner, rounded (C^1 continuous) "
      "corner, chamfered corner, or a C^-1 discontinuity",
      "Radius of rounding or chamfering"}},
    {0, "CRndChmfr", kCrvRoundChamferIcon, "VRN_MDLR_CRV_ROUND_CHAMFER", "Crv Round/Chamfer",
     "Round/chamfer corners in a given curve",
     "Rounds or chamfers the C^1 discontinuities of a curve." CRV_DND, VrnMdlrCrvRoundChamfer,
     nullptr, 0x1022, 0, kCrv, 4, 2, {kStr, kCrv, kSel, kNum},
     {"Name", "Curve to\nRound/Chamfer", "Joints\nOptions", "Radius of\nRounding/Chamfer"},
     {"Function Name", "Curve whose C^1 discontinuities are treated",
      "Rounded (C^1 continuous) or chamfered corners", "Radius"}},
};

constexpr int kEditCount = sizeof(EditFunctions) / sizeof(EditFunctions[0]);
constexpr int kMaxCtlPts = 1000;
constexpr VrnMdlrExprType kKeepTableType = VRN_MDLR_NO_EXPR;

// Fills the tables and settings of Edit Curve from its input curve.
bool LoadCurve(VrnMdlrFuncInfoStruct *FI, VrnMdlrCrvEditCrvLclClass *Data)
{
    const CagdCrvStruct *crv = VrnMdlrCrvOfParam(Data->Crv);
    if (crv == nullptr)
        return false;
    if (!VrnMdlrCrvIsEditable(FI, crv))
        return false;
    Data->Order = crv->Order;
    KelmoMdlrDllListValsClass *knots = Data->Knots.Get();
    if (CAGD_IS_BEZIER_CRV(crv)) {
        knots->Reset(0, kKeepTableType);
        Data->IsBspline = 0;
        Data->EndConditions = CAGD_END_COND_OPEN;
    } else {
        Data->IsBspline = 1;
        const int kvLen = CAGD_CRV_KV_LEN(crv);
        Data->EndConditions = crv->Periodic ? CAGD_END_COND_PERIODIC
                                            : BspIsKnotUniform(crv->Length, crv->Order,
                                                               crv->KnotVector);
        knots->Reset(kvLen, kKeepTableType);
        for (int i = 0; i < kvLen; i++)
            knots->SetNumber(i, crv->KnotVector[i]);
    }
    KelmoMdlrDllListValsClass *points = Data->CtlPts.Get();
    points->Reset(crv->Length, kKeepTableType);
    for (int i = 0; i < crv->Length; i++) {
        CagdCtlPtStruct point{};
        CagdEditSingleCrvPt(const_cast<CagdCrvStruct *>(crv), &point, i, false);
        point.PtType = crv->PType;
        points->SetCtlPt(i, &point);
    }
    return true;
}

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
    if (n <= 0 || n > kMaxCtlPts) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Incorrect number of control points (%d).", n);
        return nullptr;
    }
    const CagdPointType ptype = points->GetCtlPt(0)->PtType;
    CagdCrvStruct *crv = nullptr;
    if (Data->IsBspline) {
        if (n < Data->Order) {
            KelmoMdlrDllStatusPrintf(FI, 0, "Control polygon Length (%d) smaller than order (%d).",
                                     n, Data->Order);
            return nullptr;
        }
        const bool periodic = Data->EndConditions == CAGD_END_COND_PERIODIC;
        crv = BspPeriodicCrvNew(n, Data->Order, periodic, ptype);
        if (crv == nullptr)
            return nullptr;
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
        default: break;
        }
        KelmoMdlrDllEnableInputParameter(FI, Data->EndConditions == CAGD_END_COND_GENERAL, 5, 0);
        const int polygon = n + (periodic ? Data->Order - 1 : 0);
        if (knots->GetLength() != polygon + Data->Order) {
            KelmoMdlrDllStatusPrintf(
                FI, 0, "Knot sequence length (%d) differs from Control polygon Length (%d) + Order (%d).",
                knots->GetLength(), polygon, Data->Order);
            CagdCrvFree(crv);
            return nullptr;
        }
        if (!Data->Dragging)
            knots->Sort(sizeof(double), VrnMdlrCrvCompareReals);
        for (int i = 0; i < knots->GetLength(); i++)
            crv->KnotVector[i] = knots->GetNumber(i);
    } else {
        if (n != Data->Order && n > 1)
            Data->Order = n;
        crv = BzrCrvNew(n, ptype);
        if (crv == nullptr)
            return nullptr;
    }
    VrnMdlrCrvCopyCtlPts(crv, points);
    return crv;
}

} // namespace

VrnMdlrFuncTableStruct *VrnMdlrCrvEditTable(int *Count)
{
    *Count = kEditCount;
    return EditFunctions;
}

bool VrnMdlrCrvEditRegister()
{
    return KelmoMdlrDllRegister(EditFunctions, kEditCount, "Edit Curves' Operations",
                                kCrvGroupEditIcon, VRN_MDLR_INTERFACE_VERSION);
}

void VrnMdlrCrvEditPt(VrnMdlrFuncInfoStruct *FI)
{
    if (VrnMdlrCrvMakeLocal<VrnMdlrCrvEditPtLclClass>(FI))
        return;
    auto *data = VrnMdlrCrvLocal<VrnMdlrCrvEditPtLclClass>(FI);
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr || FI->Event == VRN_MDLR_EVENT_CANCEL)
        return;
    const CagdCrvStruct *crv = VrnMdlrCrvOfParam(data->Crv);
    if (crv == nullptr || !VrnMdlrCrvIsEditable(FI, crv))
        return;
    const double *xyz = &data->CtlPt.Coords[1];
    const CagdPointType given = xyz[2] != 0   ? CAGD_PT_E3_TYPE
                                : xyz[1] != 0 ? CAGD_PT_E2_TYPE
                                              : CAGD_PT_E1_TYPE;
    KelmoMdlrDllSetIntInputDomain(FI, 0, crv->Length - 1, 2, 0);
    if (data->Index < 0 || data->Index >= crv->Length) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Index of control point out of range.");
        return;
    }
    CagdCtlPtStruct point{};
    point.PtType = crv->PType;
    CagdCoercePointsTo(point.Coords, crv->PType, data->CtlPt.Coords, given);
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
    if (VrnMdlrCrvMakeLocal<VrnMdlrCrvEditCrvLclClass>(FI))
        return;
    auto *data = VrnMdlrCrvLocal<VrnMdlrCrvEditCrvLclClass>(FI);
    KelmoMdlrDllGetInputParameters(FI);
    if (FI->Event == VRN_MDLR_EVENT_CANCEL) {
        VrnMdlrCrvRestorePickMasks(FI, data->SavedGeomMask, data->SavedKindMask);
        return;
    }
    if (FI->RunCount == 0) {
        const CagdCrvStruct *crv = VrnMdlrCrvOfParam(data->Crv);
        if (FI->IsGeomEditing() && crv == nullptr) {
            KelmoMdlrDllStatusPrintf(FI, 0, "Failed to find input curve");
            return;
        }
        if (crv != nullptr)
            data->IsBspline = !CAGD_IS_BEZIER_CRV(crv);
        KelmoMdlrDllPushMouseEventFunc(FI, VrnMdlrCrvEditMouseCB, kCrvMouseEventMask,
                                       kCrvMouseEventFlags, FI);
        VrnMdlrCrvSavePickMasks(FI, &data->SavedGeomMask, &data->SavedKindMask);
        KelmoMdlrDllPickKelmoObjTypeMask(FI, data->SavedKindMask | kCrvPolyKindMask);
        KelmoMdlrDllSetIntInputDomain(FI, 1, kCrvIntInfinity, 2, 0);
    }
    // A direct call (no panel) with empty tables takes everything from the curve.
    const bool direct = FI->Panel == nullptr && data->CtlPts->GetLength() == 0;
    if ((FI->IntermediateWidgetMajor == 1 || direct) && !LoadCurve(FI, data))
        return;
    KelmoMdlrDllEnableInputParameter(FI, data->IsBspline != 0, 2, 0);
    KelmoMdlrDllEnableInputParameter(FI, data->IsBspline != 0, 3, 0);
    KelmoMdlrDllEnableInputParameter(FI, data->IsBspline != 0, 5, 0);
    CagdCrvStruct *crv = BuildCurve(FI, data);
    if (crv == nullptr)
        return;
    VrnMdlrCrvInsertObj(FI, VPGenCRVObject(CagdCrvCopy(crv)), data->GetName());
    if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE && data->ShowBasis)
        VrnMdlrCrvEditShowBasis(FI, data, crv);
    if (FI->Event == VRN_MDLR_EVENT_OK)
        VrnMdlrCrvRestorePickMasks(FI, data->SavedGeomMask, data->SavedKindMask);
    CagdCrvFree(crv);
}
