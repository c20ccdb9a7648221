// "Edit a Trivar": a trivariate's whole definition in one panel (orders,
// lengths, end conditions and knot tables of three directions, control
// mesh), rebuilt on every call, with control points and knots dragged in the
// view under Ctrl+Shift and the knots and basis functions of one direction
// shown above it.
#include "KelmoDllTrivars.h"

#include <cassert>
#include <memory>

#include "SplineEdit.h"
#include "geom.h"
#include "vp.h"

namespace
{

// Panel parameter numbers index ParamPtr. Direction d takes three in a row from 8 + 3d, namely end
// condition, show box and knot table, so V (d = 1) has 11, 12 and 13. Orders sit at 2 to 4 and
// lengths at 5 to 7.
constexpr int kTVParam = 1, kCtlPtsParam = 17;
constexpr int kShowParam[3] = {9, 12, 15}, kKnotsParam[3] = {10, 13, 16},
              kEndParam[3] = {8, 11, 14};
constexpr int kMaxTVPoints = 1000000;
constexpr int kMouseEventMask = 4291, kMouseEventFlags = 6;
constexpr int kModCtrl = 2, kModShift = 4;
// Compared with Event->Type in the mouse callback's switch; an event of another type returns false
// there.
constexpr int kLeftDown = 1, kLeftUp = 2, kMotion = 64;
constexpr int kTrivarGeomBit = 0x1000;

// ParamPtr holds the addresses of this object's own members, so the object must stay where it was
// created. The tables are likewise refilled in place: replacing one of the Knots or CtlPts objects
// would leave ParamPtr, and possibly ShownKnots, pointing at a freed table.
struct EditTVData : TVOnlyData {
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
    bool Dragging = false;
    // IsBspline follows the input trivariate and has no panel parameter. The picked indices are
    // rows of CtlPts and of the shown knot table, with -1 for none; releasing the button clears
    // both.
    int IsBspline = 0, PickedCtlPt = -1, PickedKnot = -1;
    // The pick filters as they were on the first call, put back on Cancel, on OK, after a drag and
    // whenever the mouse comes without Ctrl+Shift.
    SplineEdit::PickFilters Saved;
    double PickDistance = 0.02;
    SplineEdit::KnotAxis Axis;
    // Written by ShowBasis together with Axis and ShownKnots, and read by the mouse callback to
    // turn a cursor position into a knot of the direction on display.
    int ShownEndCond = 0, ShownOrder = -1;
    KelmoMdlrDllListValsClass *ShownKnots = nullptr; // one of Knots, not owned
};

// Lets the early returns of TVEditTrivarFunc free a half-built trivariate.
struct TVDeleter {
    void operator()(TrivTVStruct *TV) const { TrivTVFree(TV); }
};
using TVPtr = std::unique_ptr<TrivTVStruct, TVDeleter>;

// Asserts in debug builds when the local data is missing or of another type; with asserts off it
// returns null, so the caller still has to test.
EditTVData *DataOf(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = FI != nullptr ? dynamic_cast<EditTVData *>(FI->LclData()) : nullptr;
    assert(data != nullptr && "LclData != NULL");
    return data;
}

// Points into TV, which keeps ownership. D is 0, 1 or 2 for U, V, W, and a value other than 0 or 1
// gives W.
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
        // A Bezier direction has no knots of its own: its table is emptied and the end condition
        // set to open, which ShowBasis passes on when it draws the marks.
        if (!Data->IsBspline) {
            Data->Knots[d]->Reset(0, VRN_MDLR_NO_EXPR);
            Data->EndCond[d] = SplineEdit::kEndOpen;
            continue;
        }
        const bool periodic = Periodic(tv, d);
        Data->EndCond[d] =
            SplineEdit::EndCondOf(lengths[d], orders[d], periodic, KnotVector(tv, d));
        // A periodic direction stores order - 1 knots more than length + order. With length 4 and
        // order 4 that is 4 + 4 + 3 = 11 knots, against 8 otherwise.
        SplineEdit::KnotsToTable(KnotVector(tv, d),
                                 lengths[d] + orders[d] + (periodic ? orders[d] - 1 : 0),
                                 Data->Knots[d].get());
    }
    SplineEdit::PointsToTable(tv->Points, lengths[0] * lengths[1] * lengths[2], tv->PType,
                              Data->CtlPts.get());
    return true;
}

// One direction's knots into KV: uniform ones (the table then shows them)
// or the user's table under general end conditions. False (reported) when
// the table's length does not fit.
bool DirectionKnots(VrnMdlrFuncInfoStruct *FI, int D, EditTVData *Data, double *KV)
{
    const int length = Data->Length[D], order = Data->Order[D], endCond = Data->EndCond[D];
    const int count = SplineEdit::KnotCount(length, order, endCond);
    KelmoMdlrDllListValsClass *table = Data->Knots[D].get();
    // When FillUniformKnots fills KV, the table is overwritten with the same knots, so whatever
    // the user had typed there is replaced. Otherwise the table is the source, and its length must
    // equal count before it is copied into KV.
    if (SplineEdit::FillUniformKnots(endCond, length, order, KV))
        SplineEdit::KnotsToTable(KV, count, table);
    if (table->Len() != count) {
        KelmoMdlrDllStatusPrintf(
            FI, 0, "%c Knot sequence length (%d) differs from control mesh Length (%d) + order (%d).",
            "UVW"[D], table->Len(), count - order, order);
        return false;
    }
    // The last argument is false while a drag lasts, so the table is not sorted and PickedKnot
    // keeps naming the same row even when the knot passes a neighbour. The update requested on
    // release runs with Dragging already false and sorts it.
    SplineEdit::TableToKnots(table, KV, !Data->Dragging);
    return true;
}

// Draws the knots and basis functions of the first ticked direction and records what the mouse
// callback needs to drag them. TVEditTrivarFunc has already cut the ticks down to one. Nothing is
// drawn without a tick or a view matrix.
void ShowBasis(VrnMdlrFuncInfoStruct *FI, EditTVData *Data, const TrivTVStruct *TV)
{
    int d = 0;
    while (d < 3 && Data->ShowBasis[d] == 0)
        d++;
    if (d == 3)
        return;
    VornHmgnMatType view, rotation;
    if (!KelmoMdlrDllGetViewMat(FI, &view[0][0]))
        return;
    // Only the rotation of the view is used, so the box around the control points is measured
    // along the view's directions, whatever its pan and zoom.
    MatRotateFactorMatrix(view, rotation);
    const int n = TV->ULength * TV->VLength * TV->WLength;
    const SplineEdit::Box box = SplineEdit::ViewBox(rotation, TV->Points, n, TV->PType);
    const int order = Data->Order[d], length = Data->Length[d];
    Data->ShownEndCond = Data->EndCond[d];
    Data->ShownOrder = order;
    if (TV->GType == TRIV_TVBSPLINE_TYPE) {
        Data->ShownKnots = Data->Knots[d].get();
        // The count of basis functions, larger than the mesh length when periodic: length 4 and
        // order 4 give 7, and 7 + 4 = 11 matches the size of the periodic knot vector.
        const int count = Periodic(TV, d) ? length + order - 1 : length;
        SplineEdit::ShowKnots(FI, order, count, Data->EndCond[d], KnotVector(TV, d), box,
                              Data->Axis);
    } else {
        // A Bezier direction has no knot table: its marks show the open
        // knots and cannot be dragged.
        Data->ShownKnots = nullptr;
        // Passing nullptr makes the library allocate the vector, which is therefore freed here
        // after drawing.
        double *knots = BspKnotUniformOpen(length, order, nullptr);
        SplineEdit::ShowKnots(FI, order, length, Data->EndCond[d], knots, box, Data->Axis);
        VornFree(knots);
    }
}

} // namespace

// The panel's tables are the source of the result: each call that gets past the checks builds a
// new trivariate from them and inserts it under the result's name. The input trivariate only
// refills the tables, when it is the control just changed or when the first call finds the mesh
// empty.
void TVEditTrivarFunc(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA) {
        FI->LclData(new EditTVData(FI));
        return;
    }
    EditTVData *data = DataOf(FI);
    if (data == nullptr)
        return;
    // Has to come before the code below, which reads orders, lengths, ticks and tables as the user
    // last left them.
    KelmoMdlrDllGetInputParameters(FI);
    if (FI->Event == VRN_MDLR_EVENT_CANCEL) {
        SplineEdit::RestorePickFilters(FI, data->Saved);
        return;
    }
    bool load = FI->IntermediateWidgetMajor == kTVParam;
    if (FI->RunCount == 0) {
        if (FI->HasResultName() || data->Trivar() != nullptr) {
            if (data->Trivar() == nullptr) {
                KelmoMdlrDllStatusPrintf(FI, 0, "Failed to find input trivar");
                return;
            }
            // Set even when the tables are kept, because nothing in them tells Bezier from
            // B-spline and the build below depends on it.
            data->IsBspline = data->Trivar()->GType != TRIV_TVBEZIER_TYPE;
            // A first call with an empty mesh takes everything from the input.
            load = load || data->CtlPts->Len() == 0;
        }
        // FI is handed over as the event data, which the callback casts back to reach the same
        // EditTVData. Done on the first run only, so that the callback is pushed once.
        KelmoMdlrDllPushMouseEventFunc(FI, TVEditTrivarMouseCB, kMouseEventMask,
                                       kMouseEventFlags, FI);
        data->Saved = SplineEdit::SavePickFilters(FI);
        // Parameters 2 to 7 are the three orders and three lengths, each at least 1.
        for (int i = 2; i <= 7; i++)
            KelmoMdlrDllSetIntInputDomain(FI, 1, 0x7fffffff, i, 0);
        KelmoMdlrDllSetListSemanticSize(FI, kCtlPtsParam, -1, -1);
    }
    if (load && !LoadFromTV(FI, data))
        return;
    for (int d = 0; d < 3; d++) {
        KelmoMdlrDllEnableInputParameter(FI, data->IsBspline != 0, kEndParam[d], -1);
        KelmoMdlrDllEnableInputParameter(FI, data->IsBspline != 0, kKnotsParam[d], -1);
    }
    // The ticks are 0 or 1, so a sum above 1 means several. If U is shown and W gets ticked, the
    // sum is 2, the changed control is 15, keep becomes 2 and U is cleared.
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
    // Checked before GetCtlPt(0) below, which needs at least one row.
    if (n < 1 || n > kMaxTVPoints) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Incorrect number of control points (%d).", n);
        return;
    }
    // A Bezier mesh is of its orders' sizes: other lengths would not fit it.
    bool bezierMismatch = false;
    for (int d = 0; d < 3; d++)
        bezierMismatch = bezierMismatch || (!data->IsBspline && data->Length[d] != data->Order[d]);
    if (static_cast<long long>(data->Length[0]) * data->Length[1] * data->Length[2] != n ||
        bezierMismatch) {
        KelmoMdlrDllStatusPrintf(FI, 0,
                                 "Control mesh length (%d) not equal to set sizes (%d x %d x %d).",
                                 n, data->Length[0], data->Length[1], data->Length[2]);
        return;
    }
    // The first control point's type is taken for the whole mesh.
    const CagdPointType ptype = data->CtlPts->GetCtlPt(0)->PtType;
    TVPtr tv;
    if (data->IsBspline) {
        tv.reset(TrivBspTVNew(data->Length[0], data->Length[1], data->Length[2], data->Order[0],
                              data->Order[1], data->Order[2], ptype));
        if (!tv)
            return;
        VornBType *periodic[3] = {&tv->UPeriodic, &tv->VPeriodic, &tv->WPeriodic};
        // Addresses of the pointers, since the loop may swap a vector for a larger one that the
        // trivariate then owns.
        double **kvs[3] = {&tv->UKnotVector, &tv->VKnotVector, &tv->WKnotVector};
        for (int d = 0; d < 3; d++) {
            if (data->EndCond[d] == SplineEdit::kEndPeriodic) {
                // A periodic direction keeps Order - 1 knots more.
                *periodic[d] = TRUE;
                // The vector from TrivBspTVNew has room for length + order knots, too few for a
                // periodic direction: with 4 and 4 it holds 8 where 4 + 2 * 4 - 1 = 11 are
                // written.
                VornFree(*kvs[d]);
                *kvs[d] = static_cast<double *>(VornMalloc(
                    sizeof(double) * static_cast<size_t>(data->Length[d] + 2 * data->Order[d] - 1)));
            }
            if (!DirectionKnots(FI, d, data, *kvs[d]))
                return;
        }
    } else {
        tv.reset(TrivBzrTVNew(data->Order[0], data->Order[1], data->Order[2], ptype));
        if (!tv)
            return;
    }
    SplineEdit::TableToPoints(data->CtlPts.get(), ptype, tv->Points, n);
    // The inserted object gets a copy, because ShowBasis still reads tv and TVPtr frees it on
    // return.
    TVInsertNamed(FI, VPGenTRIVARObject(TrivTVCopy(tv.get())), data->GetName());
    if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE)
        ShowBasis(FI, data, tv.get());
    if (FI->Event == VRN_MDLR_EVENT_OK)
        SplineEdit::RestorePickFilters(FI, data->Saved);
}

// A drag runs from button down, which picks a control point or a knot, through motion, which
// writes the new value into its table and asks for an update, to button up. TVEditTrivarFunc then
// rebuilds the trivariate from the table. True is returned for events the drag used.
int TVEditTrivarMouseCB(VrnMdlrMouseEventStruct *Event)
{
    auto *FI = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    auto *data = FI != nullptr ? dynamic_cast<EditTVData *>(FI->LclData()) : nullptr;
    if (data == nullptr)
        return false;
    // Both bits must be set: Ctrl alone gives 2 where 6 is wanted, while further modifiers are
    // masked out and do no harm.
    if ((Event->Modifiers & (kModCtrl | kModShift)) != (kModCtrl | kModShift)) {
        SplineEdit::RestorePickFilters(FI, data->Saved);
        return false;
    }
    if (!data->Dragging)
        SplineEdit::PickDisplayedOnly(FI);
    // Shared by both kinds of pick; the caller stores the picked index first.
    const auto startDrag = [&] {
        KelmoMdlrDllCaptureCursorFocus(FI, Event, true);
        SplineEdit::PickWhileDragging(FI, data->Saved, kTrivarGeomBit);
        data->Dragging = true;
        return true;
    };
    switch (Event->Type) {
    case kLeftDown: {
        const VPObjectStruct *picked = Event->PObj;
        if (picked == nullptr || !VP_IS_POLY_OBJ(picked))
            return false;
        if (VP_IS_POINTLIST_OBJ(picked)) {
            const int i = SplineEdit::NearestPoint(picked, Event->Coord, data->PickDistance,
                                                   data->CtlPts->Len());
            if (i < 0)
                return false;
            data->PickedCtlPt = i;
            return startDrag();
        }
        // Knot marks: only a shown knot table under general end conditions.
        if (data->ShownEndCond != SplineEdit::kEndGeneral || data->ShownKnots == nullptr)
            return false;
        const int i = SplineEdit::NearestKnot(*data->ShownKnots, data->ShownOrder, data->Axis,
                                              Event->Coord);
        if (i < 0)
            return false;
        data->PickedKnot = i;
        return startDrag();
    }
    case kLeftUp:
        if (!data->Dragging)
            return false;
        KelmoMdlrDllCaptureCursorFocus(FI, Event, false);
        // Cleared before the update is requested, since DirectionKnots looks at it to decide about
        // sorting.
        data->Dragging = false;
        data->PickedCtlPt = data->PickedKnot = -1;
        SplineEdit::RestorePickFilters(FI, data->Saved);
        KelmoMdlrDllRequestIntermediateUpdate(FI, true); // the tables sorted again
        return true;
    case kMotion:
        if (!data->Dragging)
            return false;
        // The index is tested against the table again, as updates between two motions may have
        // changed its length.
        if (data->PickedCtlPt >= 0 && data->PickedCtlPt < data->CtlPts->Len()) {
            CagdCtlPtStruct point = *data->CtlPts->GetCtlPt(data->PickedCtlPt);
            // The struct copy shares its attribute list with the point in the table, so the copy
            // drops it before being written back.
            point.Attr = nullptr;
            SplineEdit::PickWhileDragging(FI, data->Saved, kTrivarGeomBit);
            // Rational points store the weight in Coords[0] and coordinates multiplied by it. With
            // weight 2, a cursor at (1, 3, 0) is stored as 2, 6, 0.
            const double weight = CAGD_IS_RATIONAL_PT(point.PtType) ? point.Coords[0] : 1.0;
            for (int c = 0; c < 3; c++)
                point.Coords[c + 1] = Event->Coord[c] * weight;
            data->CtlPts->SetCtlPt(data->PickedCtlPt, &point);
            KelmoMdlrDllRequestIntermediateUpdate(FI, true);
            return true;
        }
        if (data->PickedKnot >= 0 && data->ShownEndCond == SplineEdit::kEndGeneral &&
            data->ShownKnots != nullptr) {
            SplineEdit::PickWhileDragging(FI, data->Saved, kTrivarGeomBit);
            // A false result counts as handled but asks for no rebuild.
            if (!SplineEdit::DragKnot(data->ShownKnots, data->ShownOrder, data->PickedKnot,
                                      data->Axis, Event->Coord, data->PickDistance))
                return true;
            KelmoMdlrDllRequestIntermediateUpdate(FI, true);
            return true;
        }
        return false;
    default: return false;
    }
}
