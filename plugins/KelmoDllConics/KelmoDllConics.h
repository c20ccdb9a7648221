// The conics plug-in: its three groups' registrations, the seventeen
// modelling functions and the point dragging, plane rules and result
// handling they share.
#ifndef KELMO_DLL_CONICS_H
#define KELMO_DLL_CONICS_H

#include <cstddef>
#include <initializer_list>

#include "KelmoDllConicsLocalData.h"
#include "VrnMdlrKit.h"
#include "cagd_conics.h"

// The dragging handler's event mask and modifier filter (Ctrl with Shift).
inline constexpr int kConicsCurveGeomBit = 0x40;
// Coordinates within this are one point; z values within kConicsZEps one plane.
inline constexpr double kConicsPtEps = 1e-14;
inline constexpr double kConicsZEps = 1e-5;
inline constexpr double kConicsMinRadius = 1e-14;

// ---- The three groups, registered in this order.
extern const VrnMdlrKitGroup kConicsCirclesGroup, kConicsArcsGroup, kConicsEllipsesGroup;

// ---- The functions.
void VrnMdlrArcStartEndCntr(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrArcStartEndRadius(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrArc3Pts(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrArc2TanCrvsRadius(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrArc2AnglesRadius(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrArcBiArcs(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCircleCntrRad(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCircle3Pts(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCircleLstSqr(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCircle2PtsDiam(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCircle2PtsRadius(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCircle2TanCrvs(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCircle3TanCrvs(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrEllipse2Diams(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrEllipse3Pts(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrEllipse4Pts(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrConic6Coefs(VrnMdlrFuncInfoStruct *FI);

// ---- Dragging.
// The handler every point-driven function pushes: 1 when it used the event.
int VrnMdlrConicsMouseCB(VrnMdlrMouseEventStruct *Event);
// The two-point diameter circle's spatial (two-hand) handler; returns 0.
int VrnMdlrConicsSpatialCB(VrnMdlrGenericEventStruct *Event);
// Copies Point into the point parameter Index of FI's local data; 1.
int VrnMdlrConicsSetPoint(VrnMdlrFuncInfoStruct *FI, const double *Point, int Index);
// First run of a panel: pushes the dragging handler with Pick and SetPoint.
void VrnMdlrConicsInstallDrag(VrnMdlrFuncInfoStruct *FI, VrnMdlrConicsMouseCallBackLclClass *Data,
                              VrnMdlrConicsPickFuncType Pick,
                              VrnMdlrConicsSetPointFuncType SetPoint = VrnMdlrConicsSetPoint);
// OK or Cancel: the pick mask as it was before the panel's dragging.
void VrnMdlrConicsRestorePickMask(VrnMdlrFuncInfoStruct *FI);
// The local data behind a pick function's event, or null.
template <typename LocalData>
LocalData *VrnMdlrConicsEventLocal(const VrnMdlrMouseEventStruct *Event)
{
    const auto *mouse = static_cast<const VrnMdlrConicsMouseDataStruct *>(Event->Data);
    if (mouse == nullptr || mouse->FI == nullptr)
        return nullptr;
    return dynamic_cast<LocalData *>(mouse->FI->_LclData);
}

// ---- Pick and plane rules (pure, for the tables of tests).
// Parameter index (1 .. N) of the point nearest Pos: fixed points tie to the
// later one.
int VrnMdlrConicsPickOf(const double Pos[3], const double *const *Points, int N);
// Row of the table point nearest Pos, the first of equal ones; -1 when empty.
int VrnMdlrConicsPickRow(const double Pos[3], const double *Points, int N);
// Two points: the one not changed (ChangedParam names parameter 1 or not)
// takes the other's z.
void VrnMdlrConicsPlane2(double *P1, double *P2, int ChangedParam);
// Three points: the odd one out gives its z to all; with three different z
// values, point AllDiffer (0, 1 or 2) does.
void VrnMdlrConicsPlane3(double *P1, double *P2, double *P3, int AllDiffer);

// ---- Dragging the points of a panel.
// The pick function of a panel whose dragged points are its local data's
// point array P, in parameter order: VrnMdlrConicsPickOf over them, -1
// without local data.
template <class LocalData> int VrnMdlrConicsPickPointArray(VrnMdlrMouseEventStruct *Event)
{
    auto *data = VrnMdlrConicsEventLocal<LocalData>(Event);
    if (data == nullptr)
        return -1;
    const double *pts[LocalData::NumPoints];
    for (std::size_t i = 0; i < LocalData::NumPoints; i++)
        pts[i] = data->P[i];
    return VrnMdlrConicsPickOf(Event->Coord, pts, static_cast<int>(LocalData::NumPoints));
}
// VrnMdlrConicsBegin for a panel whose points (its local data's point array)
// are dragged in the view: the first run installs the dragging.
template <class LocalData> LocalData *VrnMdlrConicsBeginDraggedArray(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrConicsBegin<LocalData>(FI);
    if (data != nullptr && FI->RunCount == 0)
        VrnMdlrConicsInstallDrag(FI, data, VrnMdlrConicsPickPointArray<LocalData>);
    return data;
}

// ---- Results.
// Equal in every coordinate within kConicsPtEps.
bool VrnMdlrConicsSamePt(const double *A, const double *B);
// Names Obj by Name (none when empty) and inserts it; an arc keeps the
// temporary points shown.
void VrnMdlrConicsInsert(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name,
                         bool OneArc);
void VrnMdlrConicsShowTempPt(VrnMdlrFuncInfoStruct *FI, const double Pt[3]);
// The defining points shown while the panel stays open (not on OK).
void VrnMdlrConicsShowTempPts(VrnMdlrFuncInfoStruct *FI,
                              std::initializer_list<const double *> Points);
// Whether any two of Points are VrnMdlrConicsSamePt.
bool VrnMdlrConicsAnySamePts(std::initializer_list<const double *> Points);
// A precise (rational) or polynomial circle, appended to List or inserted
// as the result; 0 when the kernel made none.
int VrnMdlrConicsMakeCircle(VrnMdlrFuncInfoStruct *FI, const double Center[3], double Radius,
                            int Rational, const char *Name, VPObjectStruct *List);
// Centre of a circle of Radius through P1 and P2: side 1 to the right of
// P1 -> P2, side 2 to the left; false when they are farther apart than
// 2 |Radius| or coincide.
bool VrnMdlrConicsCenterFrom2Pts(double Center[3], const double P1[3], const double P2[3],
                                 double Radius, int Side);
// The curve of an object parameter, or null.
const CagdCrvStruct *VrnMdlrConicsCrvOfParam(const VrnMdlrObjParamStruct &Param);

// Event 1 makes the local data (then the handler returns); other events
// fetch it and read the parameters: null when the run stops there.
template <typename LocalData> LocalData *VrnMdlrConicsBegin(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->Event == VRN_MDLR_EVENT_OK || FI->Event == VRN_MDLR_EVENT_CANCEL)
        VrnMdlrConicsRestorePickMask(FI);
    return VrnMdlrFrameData<LocalData>(FI, VrnMdlrFrame::Acting);
}

#endif
