// The edit operations of the group "Edit Curves' Operations": Divide,
// Raise, Reparam, Region, Refine, From Srf, From Mesh, Offset, Merge and
// Round/Chamfer.
#include <cmath>

#include "KelmoDllCurves.h"
#include "VrnMdlrFrameData.h"
#include "mvar.h"
#include "symb.h"

namespace
{

// Runs the curve editing commands: each one reads its panel data through a frame helper, builds
// new geometry, and inserts it or reports a failure. A null frame result ends the command at once.
// Input curves and surfaces are borrowed from the parameters and handled as const, so working
// copies are made here and freed here unless they become the result. Reparam and Region share
// NewDomain. Merge first turns its two inputs into MergeEntity values, so that curves and points
// can be joined in one place. The constants below are the modes that Merge and Round/Chamfer pass
// to MvarRoundChamferCrvAtC1Discont.
constexpr int kRounded = 2, kChamfered = 3;

// The input as a B-spline (a new curve), or null: power-basis curves are
// refused with a message.
CagdCrvStruct *AsBspline(VrnMdlrFuncInfoStruct *FI, const CagdCrvStruct *Crv)
{
    if (!VrnMdlrCrvIsEditable(FI, Crv))
        return nullptr;
    // Both branches return a curve that the caller owns, so it may be changed in place or freed
    // without touching the input.
    return CAGD_IS_BEZIER_CRV(Crv) ? CagdCnvrtBzr2BspCrv(Crv) : CagdCrvCopy(Crv);
}

} // namespace

void VrnMdlrCrvDivide(VrnMdlrFuncInfoStruct *FI)
{
    const CagdCrvStruct *crv = nullptr;
    auto *data = VrnMdlrCrvCurveFrame<VrnMdlrCrvDivideLclClass>(FI, crv);
    if (data == nullptr)
        return;
    // A Bezier curve skips this check because it has no knot vector to take a domain from.
    if (CAGD_IS_BSPLINE_CRV(crv) &&
        !KelmoMdlrDllVerifyCurveDomain(FI, "CDivide", crv, data->Param, true))
        return;
    CagdCrvStruct *halves = CagdCrvSubdivAtParam(crv, data->Param);
    if (halves == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to divide curve.");
        return;
    }
    CagdCrvStruct *second = halves->Pnext;
    // The two halves come back as one chain. Cutting the link lets each half go into an object of
    // its own; otherwise the first object would still lead to the second curve.
    halves->Pnext = nullptr;
    // While the panel is being edited the halves are shown as two separate objects in different
    // colours. The final call falls through and stores them as one list object.
    if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE) {
        FI->TempColorMode = 2;
        VrnMdlrInsertResult(FI, VPGenCRVObject(halves), "Crv1");
        if (second != nullptr) {
            FI->TempColorMode = 3;
            // Without ClearTemporaries = false this second insert would remove the first half,
            // which has just been shown.
            VrnMdlrInsertResult(FI, VPGenCRVObject(second), "Crv2", {.ClearTemporaries = false});
        }
        // The colour mode lives in the shared FI structure, so it is put back before returning.
        FI->TempColorMode = 0;
        return;
    }
    VPObjectStruct *list = VPGenLISTObject(VPGenCRVObject(halves));
    if (second != nullptr)
        VPListObjectAppend(list, VPGenCRVObject(second));
    VrnMdlrCrvInsertObj(FI, list, data->GetName());
}

void VrnMdlrCrvRaise(VrnMdlrFuncInfoStruct *FI)
{
    const CagdCrvStruct *crv = nullptr;
    auto *data =
        VrnMdlrCrvOneCurveFrame<VrnMdlrCrvRaiseLclClass>(FI, crv, [](VrnMdlrFuncInfoStruct *Fi) {
            KelmoMdlrDllSetIntInputDomain(Fi, 1, kCrvIntInfinity, 2, 0);
        });
    if (data == nullptr)
        return;
    int order = data->NewOrder;
    // A request that does not raise the order is replaced by the smallest raise that does. A curve
    // of order 4 with a requested order of 3 or 4 gets the message and becomes order 5.
    if (crv->Order >= order) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Requested order is lower/equal to curve's order.");
        order = crv->Order + 1;
    }
    VrnMdlrCrvInsertOrReport(FI, CagdCrvBlossomDegreeRaiseN(crv, order), data->GetName(),
                             "Failed to degree raise curve.");
}

// Does the work of both Reparam and Region, which read the same Start and End inputs. Reparam
// keeps the whole shape and renames its domain; Region keeps the domain's values and cuts out a
// piece of the shape.
static void NewDomain(VrnMdlrFuncInfoStruct *FI, bool Region)
{
    const CagdCrvStruct *crv = nullptr;
    auto *data = VrnMdlrCrvCurveFrame<VrnMdlrCrvNewParamLclClass>(FI, crv);
    if (data == nullptr)
        return;
    double start = data->Start, end = data->End;
    // The ends may be typed in either order: 5 and 2 are handled as the interval [2, 5]. The code
    // below relies on start being the smaller.
    if (start > end)
        std::swap(start, end);
    // An interval of no size would squeeze the knots into one value, or leave a region without
    // length, so it is refused before a curve is built.
    if (std::fabs(start - end) < 1e-14) {
        KelmoMdlrDllStatusPrintf(FI, 0, Region ? "Zero size region selected."
                                               : "Zero size domain selected.");
        return;
    }
    if (!Region) {
        // The knots are rewritten in place, which needs a private copy with a knot vector. A
        // Bezier curve gets one from the conversion in AsBspline.
        CagdCrvStruct *bsp = AsBspline(FI, crv);
        if (bsp == nullptr)
            return;
        BspKnotAffineTrans2(bsp->KnotVector, CAGD_CRV_KV_LEN(bsp), start, end);
        VrnMdlrCrvInsertObj(FI, VPGenCRVObject(bsp), data->GetName());
        return;
    }
    if (CAGD_IS_BSPLINE_CRV(crv) &&
        (!KelmoMdlrDllVerifyCurveDomain(FI, "CRegion", crv, start, false) ||
         !KelmoMdlrDllVerifyCurveDomain(FI, "CRegion", crv, end, false)))
        return;
    VrnMdlrCrvInsertOrReport(FI, CagdCrvRegionFromCrv(crv, start, end), data->GetName(),
                             "Failed to extract a region from the curve.");
}

void VrnMdlrCrvReparam(VrnMdlrFuncInfoStruct *FI)
{
    NewDomain(FI, false);
}

void VrnMdlrCrvRegion(VrnMdlrFuncInfoStruct *FI)
{
    NewDomain(FI, true);
}

void VrnMdlrCrvRefine(VrnMdlrFuncInfoStruct *FI)
{
    const CagdCrvStruct *crv = nullptr;
    auto *data =
        VrnMdlrCrvOneCurveFrame<VrnMdlrCrvRefineLclClass>(FI, crv, [](VrnMdlrFuncInfoStruct *Fi) {
            KelmoMdlrDllSetIntInputDomain(Fi, 1, kCrvIntInfinity, 4, 0);
        });
    if (data == nullptr)
        return;
    // The single knot and the number of passes exclude each other, so RefineAll enables one input
    // and disables the other. This is repeated on each run to follow the check box.
    KelmoMdlrDllEnableInputParameter(FI, !data->RefineAll, 2, 0);
    KelmoMdlrDllEnableInputParameter(FI, data->RefineAll != 0, 4, 0);
    CagdCrvStruct *result = nullptr;
    if (data->RefineAll) {
        result = AsBspline(FI, crv);
        if (result == nullptr)
            return;
        // Each pass works on the result of the one before, so the new knots are computed again
        // from the denser vector. Zero passes give back a plain copy. A failed pass leaves result
        // null, which ends the loop and leads to the failure message.
        for (int i = 0; i < data->NumRefineAll && result != nullptr; i++) {
            int count = CAGD_CRV_KV_LEN(result);
            double *knots = BspKnotDoubleKnots(result->KnotVector, &count, result->Order);
            CagdCrvStruct *refined =
                knots != nullptr ? CagdCrvRefineAtParams(result, false, knots, count) : nullptr;
            VornFree(knots);
            // The previous curve can go once the refined one exists, since it belongs to this loop
            // and not to the scene.
            CagdCrvFree(result);
            result = refined;
        }
    } else {
        if (!VrnMdlrCrvIsEditable(FI, crv) ||
            !KelmoMdlrDllVerifyCurveDomain(FI, "CRefine", crv, data->Knot, true))
            return;
        result = CagdCrvRefineAtParams(crv, false, &data->Knot, 1);
    }
    VrnMdlrCrvInsertOrReport(FI, result, data->GetName(), "Failed to refine the curve.");
}

void VrnMdlrCrvFromSrf(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrCrvFromSrfLclClass>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    const CagdSrfStruct *srf = VrnMdlrSrfOfParam(data->Srf);
    if (srf == nullptr)
        return;
    const bool u = data->Dir == CAGD_CONST_U_DIR;
    // Only the direction held constant has a value to test; the other one is passed as
    // VORN_INFINITY.
    if (!KelmoMdlrDllVerifySurfaceDomain(FI, "CSurface", srf, u ? data->At : VORN_INFINITY,
                                         u ? VORN_INFINITY : data->At, false))
        return;
    VrnMdlrCrvInsertOrReport(FI,
                             CagdCrvFromSrf(srf, data->At, static_cast<CagdSrfDirType>(data->Dir)),
                             data->GetName(), "Failed to extract curve from surface.");
}

void VrnMdlrCrvFromMesh(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrCrvFromMeshLclClass>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    const CagdSrfStruct *srf = VrnMdlrSrfOfParam(data->Srf);
    if (srf == nullptr)
        return;
    // The index selects a row or column along the constant direction, so its limit is the mesh
    // length in that direction.
    const int size = data->Dir == CAGD_CONST_V_DIR ? srf->VLength : srf->ULength;
    if (data->At < 0 || data->At >= size) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Index (%d) outside mesh size [0, %d].", data->At, size);
        return;
    }
    VrnMdlrCrvInsertOrReport(FI,
                             CagdCrvFromMesh(srf, data->At, static_cast<CagdSrfDirType>(data->Dir)),
                             data->GetName(), "Failed to extract curve from mesh.");
}

void VrnMdlrCrvOffset(VrnMdlrFuncInfoStruct *FI)
{
    const CagdCrvStruct *crv = nullptr;
    auto *data =
        VrnMdlrCrvOneCurveFrame<VrnMdlrCrvOffsetLclClass>(FI, crv, [](VrnMdlrFuncInfoStruct *Fi) {
            KelmoMdlrDllSetRealInputDomain(Fi, 1e-5, VORN_INFINITY, 3, 0);
        });
    if (data == nullptr)
        return;
    const bool rational = CAGD_IS_RATIONAL_PT(crv->PType);
    // The offset works on a copy with two or three coordinates, chosen by XYOffset, and with the
    // same rationality as the input. A rational 3D curve with XYOffset on therefore becomes a
    // rational 2D curve, and its Z is dropped.
    CagdCrvStruct *coerced =
        CagdCoerceCrvTo(crv, CAGD_MAKE_PT_TYPE(rational, data->XYOffset ? 2 : 3), false);
    CagdCrvStruct *offset =
        coerced != nullptr ? SymbCrvAdapOffset(coerced, data->Distance, data->Tolerance, nullptr,
                                               data->BezierApprox != 0)
                           : nullptr;
    CagdCrvFree(coerced);
    VrnMdlrCrvInsertOrReport(FI, offset, data->GetName(), "Failed to compute offset curve.");
}

namespace
{

// One entity of Merge: a curve (Crv set) or a local point.
struct MergeEntity {
    const CagdCrvStruct *Crv = nullptr;
    double Pt[3] = {0, 0, 0};
};

// False ends the call silently (no object selected).
bool ReadEntity(VrnMdlrFuncInfoStruct *FI, const VrnMdlrOptionsParamStruct &Kind,
                const VrnMdlrObjParamStruct &Obj, const double *Local, MergeEntity &Entity)
{
    // The local point is stored first as the default, so the later branches need to change the
    // entity only when an object replaces it.
    for (int j = 0; j < 3; j++)
        Entity.Pt[j] = Local[j];
    const int kind = Kind.GetSelected();
    if (kind == 0)
        return true;
    if (kind != 1) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Expected a curve or a point, defaulting to a local point.");
        return true;
    }
    const auto *obj = static_cast<const VPObjectStruct *>(Obj.GetObj());
    if (obj == nullptr)
        return false;
    if (VP_IS_POINT_OBJ(obj) || VP_IS_VEC_OBJ(obj)) {
        for (int j = 0; j < 3; j++)
            Entity.Pt[j] = obj->U.Pt[j];
    } else if (VP_IS_CTLPT_OBJ(obj)) {
        double e3[4] = {};
        // The coerced coordinates start at slot 1, with slot 0 left for the weight, hence the j +
        // 1 in the loop below.
        CagdCoercePointsTo(e3, CAGD_PT_E3_TYPE, obj->U.CtlPt.Coords, obj->U.CtlPt.PtType);
        for (int j = 0; j < 3; j++)
            Entity.Pt[j] = e3[j + 1];
    } else if (VP_IS_CRV_OBJ(obj)) {
        Entity.Crv = obj->U.Crvs;
    } else {
        return false;
    }
    return true;
}

CagdPtStruct AsKernelPoint(const double *Pt)
{
    CagdPtStruct point{};
    for (int j = 0; j < 3; j++)
        point.Pt[j] = Pt[j];
    return point;
}

} // namespace

void VrnMdlrCrvMerge(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrCrvMergeLclClass>(FI, VrnMdlrFrame::NotCancel);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0)
        KelmoMdlrDllSetRealInputDomain(FI, 1e-5, VORN_INFINITY, 10, 0);
    // Each side takes either an object or a typed point, so the inputs of the choice that is not
    // in use are disabled. The radius is enabled for joints 1 and 2, the two that round or
    // chamfer.
    const bool object1 = data->Kind1.GetSelected() == 1, object2 = data->Kind2.GetSelected() == 1;
    KelmoMdlrDllEnableInputParameter(FI, object1, 2, 0);
    KelmoMdlrDllEnableInputParameter(FI, object1, 3, 0);
    KelmoMdlrDllEnableInputParameter(FI, !object1, 4, 0);
    KelmoMdlrDllEnableInputParameter(FI, object2, 6, 0);
    KelmoMdlrDllEnableInputParameter(FI, object2, 7, 0);
    KelmoMdlrDllEnableInputParameter(FI, !object2, 8, 0);
    const int joint = data->Joint.GetSelected();
    KelmoMdlrDllEnableInputParameter(FI, joint == 1 || joint == 2, 10, 0);
    MergeEntity first, second;
    if (!ReadEntity(FI, data->Kind1, data->Obj1, data->Pt1, first) ||
        !ReadEntity(FI, data->Kind2, data->Obj2, data->Pt2, second))
        return;
    // Reversing creates a new curve, kept apart from the borrowed one so that only the reversed
    // curves are freed after the merge.
    CagdCrvStruct *reversed1 =
        first.Crv != nullptr && data->Reverse1 ? CagdCrvReverse(first.Crv) : nullptr;
    CagdCrvStruct *reversed2 =
        second.Crv != nullptr && data->Reverse2 ? CagdCrvReverse(second.Crv) : nullptr;
    const CagdCrvStruct *crv1 = reversed1 != nullptr ? reversed1 : first.Crv;
    const CagdCrvStruct *crv2 = reversed2 != nullptr ? reversed2 : second.Crv;
    const CagdPtStruct pt1 = AsKernelPoint(first.Pt), pt2 = AsKernelPoint(second.Pt);
    CagdCrvStruct *result = nullptr;
    if (crv1 != nullptr && crv2 != nullptr) {
        result = CagdMergeCrvCrv(crv1, crv2, joint == 3, false);
    } else if (crv1 != nullptr) {
        result = CagdMergeCrvPt(crv1, &pt2);
    } else if (crv2 != nullptr) {
        result = CagdMergePtCrv(&pt1, crv2);
    } else {
        double d2 = 0;
        for (int j = 0; j < 3; j++)
            d2 += (pt1.Pt[j] - pt2.Pt[j]) * (pt1.Pt[j] - pt2.Pt[j]);
        // This compares a squared distance, so points closer than about 1e-7 count as the same. A
        // gap of 1e-8 gives 1e-16 and no curve, which ends in the failure message; a gap of 1e-6
        // gives 1e-12 and a line.
        if (d2 > 1e-14)
            result = CagdMergePtPt(&pt1, &pt2);
    }
    CagdCrvFree(reversed1);
    CagdCrvFree(reversed2);
    if (result != nullptr && (joint == 1 || joint == 2)) {
        // If rounding fails, the plain merged curve is kept as the result. It is freed only once
        // its replacement exists.
        if (CagdCrvStruct *rounded = MvarRoundChamferCrvAtC1Discont(
                result, joint == 1 ? kRounded : kChamfered, data->Radius)) {
            CagdCrvFree(result);
            result = rounded;
        }
    }
    VrnMdlrCrvInsertOrReport(FI, result, data->GetName(), "Failed to compute merged curve.");
}

void VrnMdlrCrvRoundChamfer(VrnMdlrFuncInfoStruct *FI)
{
    const CagdCrvStruct *crv = nullptr;
    auto *data = VrnMdlrCrvOneCurveFrame<VrnMdlrCrvRoundChamferLclClass>(
        FI, crv, [](VrnMdlrFuncInfoStruct *Fi) {
            KelmoMdlrDllSetRealInputDomain(Fi, 1e-5, VORN_INFINITY, 3, 0);
        });
    if (data == nullptr)
        return;
    // The selection counts differently here than in Merge: 0 means rounded, while in Merge 1 means
    // rounded and 2 chamfered.
    VrnMdlrCrvInsertOrReport(
        FI,
        MvarRoundChamferCrvAtC1Discont(crv, data->Joint.GetSelected() == 0 ? kRounded : kChamfered,
                                       data->Radius),
        data->GetName(), "Failed to compute rounded curve.");
}
