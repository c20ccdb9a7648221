// The curve plug-in: its four groups' registrations, every modelling
// function and the routines the groups share.
#ifndef KELMO_DLL_CURVES_H
#define KELMO_DLL_CURVES_H

#include "KelmoDllCurvesLocalData.h"
#include "cagd.h"

inline constexpr int kCrvIntInfinity = 0x7fffffff;
// The curve bit of the pick filter's geometry kinds, narrowed to while dragging.
inline constexpr int kCrvCurveGeomBit = 0x40;

// ---- The four groups, registered in this order.
extern const VrnMdlrKitGroup kCrvCreateGroup, kCrvEditGroup, kCrvEvalGroup, kCrvSymbGroup;

// ---- Constructors.
void VrnMdlrCrvHermite(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCrvBezier(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCrvBspline(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCrvInterpol(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCrvSpiral(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCrvSine(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCrvHelix(VrnMdlrFuncInfoStruct *FI);
int VrnMdlrCrvBezierMouseCB(VrnMdlrMouseEventStruct *Event);
int VrnMdlrCrvBsplineMouseCB(VrnMdlrMouseEventStruct *Event);
int VrnMdlrCrvBsplineSpatialCB(VrnMdlrGenericEventStruct *Event);
int VrnMdlrCrvInterpSpatialCB(VrnMdlrGenericEventStruct *Event);

// ---- Editing and edit operations.
void VrnMdlrCrvEditPt(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCrvEditCrv(VrnMdlrFuncInfoStruct *FI);
int VrnMdlrCrvEditMouseCB(VrnMdlrMouseEventStruct *Event);
// Shows the knot line, the knot marks ("KnotSeq") and the basis functions
// ("BasisFunc%d") of Crv beside its bounding box as temporary objects.
void VrnMdlrCrvEditShowBasis(VrnMdlrFuncInfoStruct *FI, VrnMdlrCrvEditCrvLclClass *Data,
                             const CagdCrvStruct *Crv);
// Knot Index of a numeric table moved to the value at fraction T of the
// domain [knot[Order - 1], knot[Length - Order]], snapped to the first other
// knot closer than SelectionDist, the table sorted again. False, with
// nothing changed, for an index that is not an interior knot or a domain
// without a positive size.
bool VrnMdlrCrvEditDragKnot(KelmoMdlrDllListValsClass *Knots, int Order, int Index, double T,
                            double SelectionDist);
// The interior knot whose mark on the knot line (Start -> End) is nearest
// to Coord in XY, -1 when there is none or the domain has no size.
int VrnMdlrCrvEditPickKnot(KelmoMdlrDllListValsClass *Knots, int Order, const double Start[3],
                           const double End[3], const double Coord[3]);
void VrnMdlrCrvDivide(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCrvRaise(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCrvReparam(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCrvRegion(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCrvRefine(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCrvFromSrf(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCrvFromMesh(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCrvOffset(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCrvMerge(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCrvRoundChamfer(VrnMdlrFuncInfoStruct *FI);

// ---- Evaluation.
void VrnMdlrCrvEvalDomain(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCrvEvalPos(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCrvEvalTan(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCrvEvalNrml(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCrvEvalBiNrml(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCrvEvalCrvtr(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCrvEvalInter(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCrvEvalBlend(VrnMdlrFuncInfoStruct *FI);

// ---- Symbolic operations.
void VrnMdlrCrvSrfCompose(VrnMdlrFuncInfoStruct *FI);

// The help's last sentence of the functions taking objects.
#define CRV_DND                                                                                    \
    " The objects can also be selected by an Alt-right-mouse drag-and-drop from the "              \
    "graphics windows."

// ---- Shared routines.
// Wraps Obj, names it Name (none when null or empty) and inserts it as the
// call's result with the plug-in's fixed arguments (Obj is the host's).
void VrnMdlrCrvInsertObj(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name);
// A curve (or a chain of curves) inserted as one curve object; the
// constructor form also turns the control polygon on during previews.
void VrnMdlrCrvInsertNewCurve(VrnMdlrFuncInfoStruct *FI, CagdCrvStruct *Crv, const char *Name);
void VrnMdlrCrvInsertSymbResult(VrnMdlrFuncInfoStruct *FI, CagdCrvStruct *Crv, const char *Name);
// Crv inserted as a curve object, or, when the kernel made none, Failure on
// the status line.
void VrnMdlrCrvInsertOrReport(VrnMdlrFuncInfoStruct *FI, CagdCrvStruct *Crv, const char *Name,
                              const char *Failure);
// The curve / surface of an object parameter, or null.
const CagdCrvStruct *VrnMdlrCrvOfParam(const VrnMdlrObjParamStruct &Param);
// The opening of a function on one curve: the local data with the panel
// read (not on Cancel) and Crv, the curve of parameter 1; FirstRun (given FI)
// sets the input domains on the first run, before the panel is read again.
// Null when there is nothing more to do.
template <class Data, class Domains>
Data *VrnMdlrCrvOneCurveFrame(VrnMdlrFuncInfoStruct *FI, const CagdCrvStruct *&Crv,
                              Domains FirstRun)
{
    auto *data = VrnMdlrFrameData<Data>(FI, VrnMdlrFrame::NotCancel);
    if (data == nullptr)
        return nullptr;
    if (FI->RunCount == 0)
        FirstRun(FI);
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr)
        return nullptr;
    Crv = VrnMdlrCrvOfParam(data->Crv);
    return Crv != nullptr ? data : nullptr;
}
// The opening of a function on one curve (parameter 1, the member Crv): the
// local data read for an acting event and its curve; null when there is
// nothing more to do or the curve is missing.
template <class Data> Data *VrnMdlrCrvCurveFrame(VrnMdlrFuncInfoStruct *FI, const CagdCrvStruct *&Crv)
{
    auto *data = VrnMdlrFrameData<Data>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return nullptr;
    Crv = VrnMdlrCrvOfParam(data->Crv);
    return Crv != nullptr ? data : nullptr;
}
// The opening of a function on two curves (parameters 1 and 2, the
// members Crv1 and Crv2): the local data read for an acting event and both
// curves; null when there is nothing more to do or a curve is missing.
template <class Data>
Data *VrnMdlrCrvTwoCurvesFrame(VrnMdlrFuncInfoStruct *FI, const CagdCrvStruct *&Crv1,
                               const CagdCrvStruct *&Crv2)
{
    auto *data = VrnMdlrFrameData<Data>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return nullptr;
    Crv1 = VrnMdlrCrvOfParam(data->Crv1);
    Crv2 = VrnMdlrCrvOfParam(data->Crv2);
    return Crv1 != nullptr && Crv2 != nullptr ? data : nullptr;
}
const CagdSrfStruct *VrnMdlrSrfOfParam(const VrnMdlrObjParamStruct &Param);
// A power-basis curve cannot be edited: reports and says no.
bool VrnMdlrCrvIsEditable(VrnMdlrFuncInfoStruct *FI, const CagdCrvStruct *Crv);
// Index of the table point nearest to Coord (all read as the first point's
// type), -1 for an empty table.
int VrnMdlrCrvNearestCtlPt(const double Coord[3], KelmoMdlrDllListValsClass *Table);
// A curve's control points from a table's points, every one read as the
// first point's type.
void VrnMdlrCrvCopyCtlPts(CagdCrvStruct *Crv, KelmoMdlrDllListValsClass *Table);
// Comparator of two doubles for sorting knot tables.
int VrnMdlrCrvCompareReals(const void *A, const void *B);
// Ctrl+Shift dragging of a table's control points, shared by the Bezier,
// B-spline and curve-editing handlers: true when the event was consumed.
struct VrnMdlrCrvDragState {
    int *Dragging;
    int *PickedIndex;
    VrnMdlrPickFilters *PickFilters;
};
int VrnMdlrCrvDragCtlPts(VrnMdlrFuncInfoStruct *FI, VrnMdlrMouseEventStruct *Event,
                         KelmoMdlrDllListValsClass *Table, const VrnMdlrCrvDragState &State);

#endif
