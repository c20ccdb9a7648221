// The spline editor core: a freeform's defining tables (orders, lengths,
// end conditions, knot tables, control points) to geometry and back, one
// direction at a time so that surfaces and trivariates share it; the knot
// display beside the edited freeform (axis, marks, basis functions) and the
// picking and dragging of its control points and knots in the view.
#ifndef KELMO_SPLINE_EDIT_H
#define KELMO_SPLINE_EDIT_H

#include "KelmoDllExtensions.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrHostWords.h"

namespace SplineEdit
{

inline constexpr int kMaxPoints = 100000;
inline constexpr int kEndGeneral = 0, kEndOpen = 1, kEndFloat = 2, kEndPeriodic = 3;

// ---- Tables and geometry, per direction.
// Knots of a direction of Length points of Order: Length + Order, and
// Order - 1 more for a periodic one.
int KnotCount(int Length, int Order, int EndCond);
// The end condition a loaded direction shows: periodic, else what its knots
// match (general when none).
int EndCondOf(int Length, int Order, bool Periodic, const double *KV);
// KV (KnotCount values) uniform for an open, float or periodic end
// condition; false (KV untouched) for a general one.
bool FillUniformKnots(int EndCond, int Length, int Order, double *KV);
void KnotsToTable(const double *KV, int Count, KelmoMdlrDllListValsClass *Table);
// The table's values into KV (its length of them), ascending first unless
// Sorted is false (a knot being dragged keeps its place).
void TableToKnots(KelmoMdlrDllListValsClass *Table, double *KV, bool Sorted);
int CompareReals(const void *A, const void *B);
// A loaded direction into its table: the end condition it shows (returned)
// and its knots KV, or, for a Bezier direction (KV null), open ends and an
// empty table.
int LoadDirection(int Length, int Order, bool Periodic, const double *KV,
                  KelmoMdlrDllListValsClass *Table);
// One direction's knots into KV: uniform ones (the table then shows them)
// or the user's table under general end conditions. False (reported, with
// the direction's letter Dir) when the table's length does not fit.
bool DirectionKnots(VrnMdlrFuncInfoStruct *FI, char Dir, int Length, int Order, int EndCond,
                    KelmoMdlrDllListValsClass *Table, double *KV, bool Sorted);

// The N points of a freeform (Points[0] the weights when rational) into the
// table, each with the freeform's point type; and back, every item read with
// PType.
void PointsToTable(double *const *Points, int N, CagdPointType PType,
                   KelmoMdlrDllListValsClass *Table);
void TableToPoints(KelmoMdlrDllListValsClass *Table, CagdPointType PType, double *const *Points,
                   int N);

// ---- The knot display.
struct Box {
    double Min[3] = {0, 0, 0}, Max[3] = {0, 0, 0}; // starts at the origin
};
// The box of the points turned by the view's rotation (Rotation row vectors).
Box ViewBox(VornHmgnMatType Rotation, double *const *Points, int N, CagdPointType PType);

struct KnotAxis {
    double Start[3] = {0, 0, 0}, End[3] = {0, 0, 0};
};
// Shows the direction's knot axis ("KnotAxis"), knot marks ("KnotSeq", in
// the editable colour when EndCond is general) and basis functions
// ("BasisFunc2", ... in their colours) above Bound as temporary objects of
// the call, for Count points of Order and the knots KV. Axis gets the axis'
// world ends. False (reported) when the view cannot be inverted.
bool ShowKnots(VrnMdlrFuncInfoStruct *FI, int Order, int Count, int EndCond, const double *KV,
               const Box &Bound, KnotAxis &Axis);

// ---- Picking and dragging.
// The point of the control-point table nearest to Coord within
// PickDistance (the first of equal ones), -1 when none is that near.
int NearestTablePoint(KelmoMdlrDllListValsClass &Table, const double Coord[3],
                      double PickDistance);
// The interior knot of the table (Order) whose place on the axis is nearest
// to Coord; -1 when there is none or the domain is empty.
int NearestKnot(const KelmoMdlrDllListValsClass &Knots, int Order, const KnotAxis &Axis,
                const double Coord[3]);
// Moves knot Index to the value of Coord's projection on the axis, snapped to
// the first other knot within PickDistance, and sorts the table; Index
// follows the moved value. False (nothing changed) for a zero-length axis,
// an empty domain or an index outside the table.
bool DragKnot(KelmoMdlrDllListValsClass *Knots, int Order, int &Index, const KnotAxis &Axis,
              const double Coord[3], double PickDistance);

// The pick filters (geometry kinds, scene-object kinds) saved when the
// editor opens and restored when it lets the view pick as usual again.
struct PickFilters {
    int Geom = VRN_MDLR_PICK_DEFAULT_GEOM, Kind = VRN_MDLR_PICK_DEFAULT_KIND;
};
// Queries the filters, then lets the temporary display objects be picked.
PickFilters SavePickFilters(VrnMdlrFuncInfoStruct *FI);
void RestorePickFilters(VrnMdlrFuncInfoStruct *FI, const PickFilters &Saved);
// Only the displayed points and marks (polygonal temporary objects).
void PickDisplayedOnly(VrnMdlrFuncInfoStruct *FI);
// While dragging: as saved, but not the edited kind (EditedGeomBit), so the
// pointer finds the world behind the edited freeform.
void PickWhileDragging(VrnMdlrFuncInfoStruct *FI, const PickFilters &Saved, int EditedGeomBit);

// ---- The editor in the view: what a Ctrl+Shift drag of the edited
// freeform's control points and shown knots keeps between events.
struct DragState {
    bool Dragging = false;
    int PickedCtlPt = -1, PickedKnot = -1;
    PickFilters Saved;
    double PickDistance = 0.02;
    KnotAxis Axis;
    int ShownEndCond = 0, ShownOrder = -1;
    KelmoMdlrDllListValsClass *ShownKnots = nullptr; // the shown direction's table, not owned
};

// Shows the knots and basis functions of one direction (Order, Length) of
// the freeform whose N points are Points, above their box in the view: a
// B-spline direction's knots KV with its table Table (Periodic: Length +
// Order - 1 of them shown), a Bezier one's open knots when KV is null
// (nothing to drag then). Drag records what is shown.
void ShowDirection(VrnMdlrFuncInfoStruct *FI, DragState &Drag, double *const *Points, int N,
                   CagdPointType PType, int Order, int Length, int EndCond, bool Periodic,
                   const double *KV, KelmoMdlrDllListValsClass *Table);

// The editor's mouse handler: a Ctrl+Shift press on a displayed control
// point (any displayed object but the knot marks, near a point of the
// table) or on a shown knot mark (general end conditions only) starts a drag,
// motions move the point to the pointer (its weight kept) or the knot along
// the axis, the release ends it and asks for an update (the tables sorted
// again). Any other modifier lets the view pick as usual. True when the
// event was consumed.
bool HandleMouse(VrnMdlrFuncInfoStruct *FI, VrnMdlrMouseEventStruct *Event, DragState &Drag,
                 KelmoMdlrDllListValsClass *CtlPts, int EditedGeomBit);

// The mouse callback of an editor whose data (a class with a DragState Drag
// and a control-point table CtlPts) the call record holds, for a freeform
// of geometry bit EditedGeomBit: HandleMouse on it.
template <class Data, int EditedGeomBit> int MouseCallback(VrnMdlrMouseEventStruct *Event)
{
    auto *FI = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    auto *data = FI != nullptr ? dynamic_cast<Data *>(FI->LclData()) : nullptr;
    return data != nullptr && HandleMouse(FI, Event, data->Drag, data->CtlPts.get(), EditedGeomBit);
}

// An editor's first call, for data as MouseCallback's: the view's pick
// filters saved in its drag state, the mouse handler pushed for Ctrl+Shift
// drags, and the orders and lengths (parameters 2 to LastSizeParam) kept at
// 1 and up.
template <class Data, int EditedGeomBit>
void OpenEditor(VrnMdlrFuncInfoStruct *FI, Data &D, int LastSizeParam)
{
    D.Drag.Saved = SavePickFilters(FI);
    KelmoMdlrDllPushMouseEventFunc(FI, MouseCallback<Data, EditedGeomBit>,
                                   VRN_MDLR_MOUSE_EVENT_MASK,
                                   (VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT), FI);
    for (int i = 2; i <= LastSizeParam; i++)
        KelmoMdlrDllSetIntInputDomain(FI, 1, 0x7fffffff, i, 0);
}

// The handler frame of an editor's function: event 1 makes its data (a
// class with a DragState Drag); any other event reads the panel into it,
// and Cancel lets the view pick as before the editor opened. The data, or
// null when the call ends here.
template <class Data> Data *EditorFrame(VrnMdlrFuncInfoStruct *FI)
{
    Data *data = VrnMdlrFrameData<Data>(FI);
    if (data != nullptr && FI->Event == VRN_MDLR_EVENT_CANCEL) {
        RestorePickFilters(FI, data->Drag.Saved);
        return nullptr;
    }
    return data;
}

} // namespace SplineEdit

#endif
