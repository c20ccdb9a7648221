// "Edit Surface": a surface's whole definition in one panel (orders,
// lengths, end conditions, knot tables, control mesh), rebuilt on every
// call, with control points and knots dragged in the view under Ctrl+Shift
// and the knots and basis functions of one direction shown above it.
#include "KelmoDllSurfaces.h"

#include <memory>

#include "SplineEdit.h"
#include "VrnMdlrHostWords.h"
#include "geom.h"
#include "vp.h"

namespace
{

// Positions in the panel's parameter list. The gaps are filled by the binding calls in
// EditSrfData: 2 to 6 hold UOrder, VOrder, ULength, VLength and UEndCond, and 9 holds VEndCond.
// Moving a parameter means changing both places.
constexpr int kSrfParam = 1, kUShowParam = 7, kUKnotsParam = 8, kVShowParam = 10, kVKnotsParam = 11,
              kCtlPtsParam = 12;
constexpr int kSurfaceGeomBit = 0x80;

// The editor's state between calls. ParamPtr holds raw addresses of these members, so an instance
// must stay where it was built: the slots of a copy would still point into the first one.
// IsBspline and Drag are bound to no parameter; the code alone keeps them up to date.
struct EditSrfData : VrnMdlrKitData {
    explicit EditSrfData(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrKitData(FI),
          UKnots(std::make_unique<KelmoMdlrDllListValsClass>(VRN_MDLR_NUMERIC_TABLE_EXPR, 0)),
          VKnots(std::make_unique<KelmoMdlrDllListValsClass>(VRN_MDLR_NUMERIC_TABLE_EXPR, 0)),
          CtlPts(std::make_unique<KelmoMdlrDllListValsClass>(VRN_MDLR_CTLPT_TABLE_EXPR, 0))
    {
        ParamPtr[kSrfParam] = &Srf;
        BindInOrder(2, &UOrder, &VOrder, &ULength, &VLength, &UEndCond);
        ParamPtr[kUShowParam] = &UShowBasis;
        ParamPtr[kUKnotsParam] = UKnots.get();
        Bind(9, &VEndCond);
        ParamPtr[kVShowParam] = &VShowBasis;
        ParamPtr[kVKnotsParam] = VKnots.get();
        ParamPtr[kCtlPtsParam] = CtlPts.get();
    }
    VrnMdlrObjParamStruct Srf;
    int UOrder;
    int VOrder;
    int ULength;
    int VLength;
    int UEndCond;
    int UShowBasis = 0;
    int VEndCond;
    int VShowBasis = 0;
    // ParamPtr only borrows these tables. Refill them in place, as LoadFromSrf does; replacing one
    // would leave its slot pointing at freed memory.
    std::unique_ptr<KelmoMdlrDllListValsClass> UKnots, VKnots, CtlPts;
    // Chooses the B-spline or the Bezier rebuild. Lengths equal to the orders fit both kinds, so
    // the panel's values cannot tell them apart and the kind is remembered from the input surface.
    int IsBspline = 0;
    SplineEdit::DragState Drag;
};

// Lets SrfPtr free the kernel surface on the early returns of the rebuild.
struct SrfDeleter {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFree(Srf); }
};
using SrfPtr = std::unique_ptr<CagdSrfStruct, SrfDeleter>;

// Both checks come before the first write, so a missing or unsupported surface leaves the panel's
// values as they were. A missing one fails silently, another kind is reported.
bool LoadFromSrf(VrnMdlrFuncInfoStruct *FI, EditSrfData *Data)
{
    const auto *srf = static_cast<const CagdSrfStruct *>(Data->Srf.GetObj());
    if (srf == nullptr)
        return false;
    if (!CAGD_IS_BEZIER_SRF(srf) && !CAGD_IS_BSPLINE_SRF(srf)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Only Bezier or B-spline surfaces.");
        return false;
    }
    Data->UOrder = srf->UOrder;
    Data->VOrder = srf->VOrder;
    Data->ULength = srf->ULength;
    Data->VLength = srf->VLength;
    const bool bspline = CAGD_IS_BSPLINE_SRF(srf);
    // LoadDirection fills the knot table and returns the end condition that goes with it. A Bezier
    // surface has no knot vector to read, hence the null.
    Data->UEndCond =
        SplineEdit::LoadDirection(srf->ULength, srf->UOrder, srf->UPeriodic != 0,
                                  bspline ? srf->UKnotVector : nullptr, Data->UKnots.get());
    Data->VEndCond =
        SplineEdit::LoadDirection(srf->VLength, srf->VOrder, srf->VPeriodic != 0,
                                  bspline ? srf->VKnotVector : nullptr, Data->VKnots.get());
    Data->IsBspline = bspline ? 1 : 0;
    SplineEdit::PointsToTable(srf->Points, srf->ULength * srf->VLength, srf->PType,
                              Data->CtlPts.get());
    return true;
}

// Works on the rebuilt surface, so the display matches the mesh and knots just accepted. U is
// taken if both boxes are set, but the caller has cleared one by then.
void ShowBasis(VrnMdlrFuncInfoStruct *FI, EditSrfData *Data, const CagdSrfStruct *Srf)
{
    const bool u = Data->UShowBasis != 0;
    if (!u && Data->VShowBasis == 0)
        return;
    const bool bspline = CAGD_IS_BSPLINE_SRF(Srf);
    SplineEdit::ShowDirection(
        FI, Data->Drag, Srf->Points, Srf->ULength * Srf->VLength, Srf->PType,
        u ? Srf->UOrder : Srf->VOrder, u ? Srf->ULength : Srf->VLength,
        u ? Data->UEndCond : Data->VEndCond, (u ? Srf->UPeriodic : Srf->VPeriodic) != 0,
        !bspline ? nullptr : u ? Srf->UKnotVector : Srf->VKnotVector,
        u ? Data->UKnots.get() : Data->VKnots.get());
}

} // namespace

void SrfEditSrfFunc(VrnMdlrFuncInfoStruct *FI)
{
    EditSrfData *data = SplineEdit::EditorFrame<EditSrfData>(FI);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0) {
        if (FI->HasResultName()) {
            const auto *srf = static_cast<const CagdSrfStruct *>(data->Srf.GetObj());
            if (srf == nullptr) {
                KelmoMdlrDllStatusPrintf(FI, 0, "Failed to find input surface");
                return;
            }
            // The kind is no parameter, so it is read here even when the mesh is already in the
            // panel. Left at 0, a B-spline of order 3 and length 5 would be refused below as a
            // mismatched Bezier mesh.
            data->IsBspline = CAGD_IS_BEZIER_SRF(srf) ? 0 : 1;
        }
        SplineEdit::OpenEditor<EditSrfData, kSurfaceGeomBit>(FI, *data, 5);
    }
    // A direct first call (no panel) with an empty mesh takes everything
    // from the surface.
    const bool direct =
        FI->Panel == nullptr && FI->RunCount == 0 && data->CtlPts->GetLength() == 0;
    // Loading replaces orders, lengths, knots and mesh, so it must not run on other calls: it
    // would throw away the user's edits.
    if ((FI->IntermediateWidgetMajor == kSrfParam || direct) && !LoadFromSrf(FI, data))
        return;
    KelmoMdlrDllSetListSemanticSize(FI, kCtlPtsParam, data->ULength, data->VLength);
    if (data->UShowBasis && data->VShowBasis) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Cannot display and edit both the U and the V basis "
                                        "functions/knot sequence simultaneously.");
        // The box just ticked wins.
        if (FI->IntermediateWidgetMajor == kVShowParam)
            data->UShowBasis = 0;
        else
            data->VShowBasis = 0;
    }
    const int n = data->CtlPts->GetLength();
    // The lower bound also protects the read of point 0 further down.
    if (n < 1 || n > SplineEdit::kMaxPoints) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Incorrect number of control points (%d).", n);
        return;
    }
    // A Bezier mesh is UOrder x VOrder: lengths that differ would not fit it.
    const bool bezierMismatch =
        !data->IsBspline && (data->ULength != data->UOrder || data->VLength != data->VOrder);
    // The product is taken in 64 bits because typed lengths can overflow an int: 70000 x 70000 is
    // 4900000000. A 4 x 3 mesh needs exactly 12 points.
    if (static_cast<long long>(data->ULength) * data->VLength != n || bezierMismatch) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Control mesh length (%d) not equal to set sizes (%d x %d).",
                                 n, data->ULength, data->VLength);
        return;
    }
    const CagdPointType ptype = data->CtlPts->GetCtlPt(0)->PtType;
    SrfPtr srf;
    if (data->IsBspline) {
        srf.reset(BspPeriodicSrfNew(data->ULength, data->VLength, data->UOrder, data->VOrder,
                                    data->UEndCond == SplineEdit::kEndPeriodic,
                                    data->VEndCond == SplineEdit::kEndPeriodic, ptype));
        if (!srf)
            return;
        // A direction's knot table is edited under general end conditions only.
        KelmoMdlrDllEnableInputParameter(FI, data->UEndCond == SplineEdit::kEndGeneral,
                                         kUKnotsParam, -1);
        // Sorting could move a knot dragged past its neighbour to another place in the table in
        // the middle of the drag.
        const bool sort = !data->Drag.Dragging;
        if (!SplineEdit::DirectionKnots(FI, 'U', data->ULength, data->UOrder, data->UEndCond,
                                        data->UKnots.get(), srf->UKnotVector, sort))
            return;
        KelmoMdlrDllEnableInputParameter(FI, data->VEndCond == SplineEdit::kEndGeneral,
                                         kVKnotsParam, -1);
        if (!SplineEdit::DirectionKnots(FI, 'V', data->VLength, data->VOrder, data->VEndCond,
                                        data->VKnots.get(), srf->VKnotVector, sort))
            return;
    } else {
        srf.reset(BzrSrfNew(data->UOrder, data->VOrder, ptype));
        if (!srf)
            return;
    }
    SplineEdit::TableToPoints(data->CtlPts.get(), ptype, srf->Points, n);
    // The result gets its own copy, since ShowBasis still reads srf and SrfPtr frees it on return.
    InsertSrfResult(FI, CagdSrfCopy(srf.get()), data->GetName());
    if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE)
        ShowBasis(FI, data, srf.get());
    if (FI->Event == VRN_MDLR_EVENT_OK)
        SplineEdit::RestorePickFilters(FI, data->Drag.Saved);
}
