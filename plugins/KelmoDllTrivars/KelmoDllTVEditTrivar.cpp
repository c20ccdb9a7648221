// "Edit a Trivar": a trivariate's whole definition in one panel (orders,
// lengths, end conditions and knot tables of three directions, control
// mesh), rebuilt on every call, with control points and knots dragged in the
// view under Ctrl+Shift and the knots and basis functions of one direction
// shown above it.
#include "KelmoDllTrivars.h"

#include <memory>

#include "SplineEdit.h"
#include "VrnMdlrHostWords.h"
#include "geom.h"
#include "vp.h"

namespace
{

// Rebuilds a trivariate from the panel's tables each time the host calls. TVEditTrivarFunc gets
// its EditTVData from SplineEdit, refills the tables from the input when that was changed or the
// mesh is still empty, checks that the sizes agree, then builds, fills and inserts a new
// trivariate. The tables, not the input, are the source of the result, so edits last between calls
// until another trivariate is chosen. ShowBasis runs last, on intermediate events, because it
// needs the finished trivariate.
constexpr int kTVParam = 1, kCtlPtsParam = 17;
// Positions in kTrivarEditTvParams, indexed by direction (0 is U, 1 is V, 2 is W). Each direction
// takes three consecutive entries, so V has its end conditions at 11, its box at 12 and its knots
// at 13.
constexpr int kShowParam[3] = {9, 12, 15}, kKnotsParam[3] = {10, 13, 16},
              kEndParam[3] = {8, 11, 14};
constexpr int kMaxTVPoints = 1000000;
constexpr int kTrivarGeomBit = 0x1000;

struct EditTVData : TVOnlyData {
    // Gives each panel entry a place in this object. The slots hold raw pointers to tables owned
    // by the unique_ptr members, so the tables are to be refilled, not replaced, while the panel
    // is in use.
    explicit EditTVData(const VrnMdlrFuncInfoStruct *FI)
        : TVOnlyData(FI), CtlPts(std::make_unique<KelmoMdlrDllListValsClass>(
                              VRN_MDLR_CTLPT_TABLE_EXPR, 0))
    {
        for (int d = 0; d < 3; d++) {
            Knots[d] = std::make_unique<KelmoMdlrDllListValsClass>(VRN_MDLR_NUMERIC_TABLE_EXPR, 0);
            ParamPtr[2 + d] = &Order[d];
            ParamPtr[5 + d] = &Length[d];
            ParamPtr[kEndParam[d]] = &EndCond[d];
            ParamPtr[kShowParam[d]] = &ShowBasis[d];
            ParamPtr[kKnotsParam[d]] = Knots[d].get();
        }
        ParamPtr[kCtlPtsParam] = CtlPts.get();
    }
    int Order[3] = {4, 4, 4}, Length[3] = {4, 4, 4};
    int EndCond[3] = {0, 0, 0}, ShowBasis[3] = {0, 0, 0};
    std::unique_ptr<KelmoMdlrDllListValsClass> Knots[3], CtlPts;
    // Kept between calls, since the result is built from the tables and they do not record the
    // kind themselves.
    int IsBspline = 0;
    SplineEdit::DragState Drag;
};

// Lets the early returns of TVEditTrivarFunc drop a half-built trivariate without freeing it by
// hand.
struct TVDeleter {
    void operator()(TrivTVStruct *TV) const { TrivTVFree(TV); }
};
using TVPtr = std::unique_ptr<TrivTVStruct, TVDeleter>;

// D is a plain index from 0 to 2, not one of the kernel's direction constants.
double *KnotVector(const TrivTVStruct *TV, int D)
{
    return D == 0 ? TV->UKnotVector : D == 1 ? TV->VKnotVector : TV->WKnotVector;
}

bool Periodic(const TrivTVStruct *TV, int D)
{
    return (D == 0 ? TV->UPeriodic : D == 1 ? TV->VPeriodic : TV->WPeriodic) != 0;
}

// The tables from the input trivariate. False when there is none; a kind
// other than Bezier or B-spline is refused before anything is copied (the
// previous input's kind would otherwise build a wrong result).
bool LoadFromTV(VrnMdlrFuncInfoStruct *FI, EditTVData *Data)
{
    const TrivTVStruct *tv = Data->Trivar();
    if (tv == nullptr)
        return false;
    if (tv->GType != TRIV_TVBEZIER_TYPE && tv->GType != TRIV_TVBSPLINE_TYPE) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Only Bezier or B-spline surfaces.");
        return false;
    }
    const int orders[3] = {tv->UOrder, tv->VOrder, tv->WOrder};
    const int lengths[3] = {tv->ULength, tv->VLength, tv->WLength};
    Data->IsBspline = tv->GType == TRIV_TVBSPLINE_TYPE;
    for (int d = 0; d < 3; d++) {
        Data->Order[d] = orders[d];
        Data->Length[d] = lengths[d];
        // A null knot vector marks a Bezier direction, which has no knots to copy into the table.
        Data->EndCond[d] = SplineEdit::LoadDirection(lengths[d], orders[d], Periodic(tv, d),
                                                     Data->IsBspline ? KnotVector(tv, d) : nullptr,
                                                     Data->Knots[d].get());
    }
    SplineEdit::PointsToTable(tv->Points, lengths[0] * lengths[1] * lengths[2], tv->PType,
                              Data->CtlPts.get());
    return true;
}

void ShowBasis(VrnMdlrFuncInfoStruct *FI, EditTVData *Data, const TrivTVStruct *TV)
{
    // Finds the first ticked direction. TVEditTrivarFunc has by then cleared all but one, so no
    // other choice is lost.
    int d = 0;
    while (d < 3 && Data->ShowBasis[d] == 0)
        d++;
    if (d == 3)
        return;
    const bool bspline = TV->GType == TRIV_TVBSPLINE_TYPE;
    SplineEdit::ShowDirection(FI, Data->Drag, TV->Points, TV->ULength * TV->VLength * TV->WLength,
                              TV->PType, Data->Order[d], Data->Length[d], Data->EndCond[d],
                              Periodic(TV, d), bspline ? KnotVector(TV, d) : nullptr,
                              Data->Knots[d].get());
}

} // namespace

void TVEditTrivarFunc(VrnMdlrFuncInfoStruct *FI)
{
    EditTVData *data = SplineEdit::EditorFrame<EditTVData>(FI);
    if (data == nullptr)
        return;
    // Reloads only when the trivariate entry itself was changed. Reloading after any other entry
    // would overwrite the user's edits.
    bool load = FI->IntermediateWidgetMajor == kTVParam;
    if (FI->RunCount == 0) {
        if (FI->HasResultName() || data->Trivar() != nullptr) {
            if (data->Trivar() == nullptr) {
                KelmoMdlrDllStatusPrintf(FI, 0, "Failed to find input trivar");
                return;
            }
            // Needed when the control point table is already filled: LoadFromTV may then be
            // skipped, and the kind would otherwise stay at its default.
            data->IsBspline = data->Trivar()->GType != TRIV_TVBEZIER_TYPE;
            // A first call with an empty mesh takes everything from the input.
            load = load || data->CtlPts->Len() == 0;
        }
        SplineEdit::OpenEditor<EditTVData, kTrivarGeomBit>(FI, *data, 7);
        KelmoMdlrDllSetListSemanticSize(FI, kCtlPtsParam, -1, -1);
    }
    if (load && !LoadFromTV(FI, data))
        return;
    for (int d = 0; d < 3; d++) {
        // A Bezier trivariate has neither end conditions nor knots, so those entries are disabled
        // for it.
        KelmoMdlrDllEnableInputParameter(FI, data->IsBspline != 0, kEndParam[d], -1);
        KelmoMdlrDllEnableInputParameter(FI, data->IsBspline != 0, kKnotsParam[d], -1);
    }
    if (data->ShowBasis[0] + data->ShowBasis[1] + data->ShowBasis[2] > 1) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Cannot display and edit more than one set of basis "
                                        "functions/knot sequence simultaneously.");
        // The box just ticked wins; otherwise U.
        const int keep = FI->IntermediateWidgetMajor == kShowParam[2]   ? 2
                         : FI->IntermediateWidgetMajor == kShowParam[1] ? 1
                                                                        : 0;
        for (int d = 0; d < 3; d++)
            if (d != keep)
                data->ShowBasis[d] = 0;
    }
    const int n = data->CtlPts->Len();
    if (n < 1 || n > kMaxTVPoints) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Incorrect number of control points (%d).", n);
        return;
    }
    // A Bezier mesh is of its orders' sizes: other lengths would not fit it.
    bool bezierMismatch = false;
    for (int d = 0; d < 3; d++)
        bezierMismatch = bezierMismatch || (!data->IsBspline && data->Length[d] != data->Order[d]);
    // Widened before multiplying: three lengths of 2000 make 8,000,000,000, which does not fit an
    // int.
    if (static_cast<long long>(data->Length[0]) * data->Length[1] * data->Length[2] != n ||
        bezierMismatch) {
        KelmoMdlrDllStatusPrintf(FI, 0,
                                 "Control mesh length (%d) not equal to set sizes (%d x %d x %d).",
                                 n, data->Length[0], data->Length[1], data->Length[2]);
        return;
    }
    // Relies on the count check above for a first point to exist. Its type is used for the whole
    // mesh.
    const CagdPointType ptype = data->CtlPts->GetCtlPt(0)->PtType;
    TVPtr tv;
    if (data->IsBspline) {
        tv.reset(TrivBspTVNew(data->Length[0], data->Length[1], data->Length[2], data->Order[0],
                              data->Order[1], data->Order[2], ptype));
        if (!tv)
            return;
        // Addresses of the members, so that one loop can set the flag and replace the array in
        // each direction.
        VornBType *periodic[3] = {&tv->UPeriodic, &tv->VPeriodic, &tv->WPeriodic};
        double **kvs[3] = {&tv->UKnotVector, &tv->VKnotVector, &tv->WKnotVector};
        for (int d = 0; d < 3; d++) {
            if (data->EndCond[d] == SplineEdit::kEndPeriodic) {
                // A periodic direction keeps Order - 1 knots more.
                *periodic[d] = TRUE;
                // The array from TrivBspTVNew is too short here: a length and order of 4 take 8
                // knots, but 4 + 2 * 4 - 1 = 11 when periodic. The new one is left unset until
                // DirectionKnots fills it.
                VornFree(*kvs[d]);
                *kvs[d] = static_cast<double *>(VornMalloc(
                    sizeof(double) * static_cast<size_t>(data->Length[d] + 2 * data->Order[d] - 1)));
            }
            if (!SplineEdit::DirectionKnots(FI, "UVW"[d], data -> Length[d], data -> Order[d],
                                            data -> EndCond[d], data -> Knots[d].get(), *kvs[d],
                                            !data->Drag.Dragging))
                return;
        }
    } else {
        tv.reset(TrivBzrTVNew(data->Order[0], data->Order[1], data->Order[2], ptype));
        if (!tv)
            return;
    }
    SplineEdit::TableToPoints(data->CtlPts.get(), ptype, tv->Points, n);
    // Inserts a copy, because tv is still read by ShowBasis below and is freed on return.
    TVInsertNamed(FI, VPGenTRIVARObject(TrivTVCopy(tv.get())), data->GetName());
    if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE)
        ShowBasis(FI, data, tv.get());
    if (FI->Event == VRN_MDLR_EVENT_OK)
        SplineEdit::RestorePickFilters(FI, data->Drag.Saved);
}
