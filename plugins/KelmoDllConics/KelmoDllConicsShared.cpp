// What the three conic groups share: the Ctrl+Shift dragging of defining
// points, the spatial two-hand input of the diameter circle, the pick and
// plane rules, temporary points and the making and inserting of results.
#include <cmath>
#include <cstring>

#include "KelmoDllConics.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrSpatialMMouseEvent.h"

namespace
{

// The sender's cursor entries: 72 bytes each from payload byte 1160, their
// plane point three doubles at byte 24.
constexpr size_t kCursorEntries = 1160, kCursorEntrySize = 72, kCursorPoint = 24;
// The GUI test finds the temporary points by their red pixels, so a change of this colour has to
// go with a change there.
constexpr int kTempLineWidth = 3, kTempColour = 3;

double SquaredDist(const double *A, const double *B)
{
    return (A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
           (A[2] - B[2]) * (A[2] - B[2]);
}

bool SameZ(const double *A, const double *B)
{
    return std::fabs(A[2] - B[2]) < kConicsZEps;
}

} // namespace

// Gives a 1-based parameter index, as slot 0 of a function's parameters is its name. For Pos (1,
// 0, 0) with points (0, 0, 0) and (2, 0, 0) both squared distances are 1, the strict test fails
// and 2 comes back.
int VrnMdlrConicsPickOf(const double Pos[3], const double *const *Points, int N)
{
    // A point wins only when strictly nearer than every later one, so ties
    // go to the later parameter.
    for (int i = 0; i < N - 1; i++) {
        const double d = SquaredDist(Pos, Points[i]);
        bool nearest = true;
        // Comparing with the later points is enough: an earlier one was passed over because some
        // later point is at least as near.
        for (int j = i + 1; j < N && nearest; j++)
            nearest = d < SquaredDist(Pos, Points[j]);
        if (nearest)
            return i + 1;
    }
    return N;
}

// Works on N packed rows of three doubles and gives a 0-based row, or -1 when N is 0. Unlike
// VrnMdlrConicsPickOf it keeps the earlier row on a tie.
int VrnMdlrConicsPickRow(const double Pos[3], const double *Points, int N)
{
    int best = -1;
    double bestDist = 0;
    for (int i = 0; i < N; i++) {
        const double d = SquaredDist(Pos, Points + 3 * i);
        if (best < 0 || d < bestDist)
            best = i, bestDist = d;
    }
    return best;
}

// Only z changes. The point that ChangedParam names leads and the other follows; any value but 1
// lets P2 lead.
void VrnMdlrConicsPlane2(double *P1, double *P2, int ChangedParam)
{
    if (SameZ(P1, P2))
        return;
    if (ChangedParam == 1)
        P2[2] = P1[2];
    else
        P1[2] = P2[2];
}

// When two heights agree, the third point is taken as the one that moved and the others follow it:
// heights 0, 0, 5 all become 5. When all differ, AllDiffer 0, 1 or other picks P1, P2 or P3, so 0,
// 1, 2 with AllDiffer 1 becomes 1.
void VrnMdlrConicsPlane3(double *P1, double *P2, double *P3, int AllDiffer)
{
    const bool s12 = SameZ(P1, P2), s13 = SameZ(P1, P3), s23 = SameZ(P2, P3);
    if (s12 && s13 && s23)
        return;
    double z;
    if (s12)
        z = P3[2];
    else if (s13)
        z = P2[2];
    else if (s23)
        z = P1[2];
    else
        z = (AllDiffer == 0 ? P1 : AllDiffer == 1 ? P2 : P3)[2];
    P1[2] = P2[2] = P3[2] = z;
}

int VrnMdlrConicsSetPoint(VrnMdlrFuncInfoStruct *FI, const double *Point, int Index)
{
    auto *dst = static_cast<double *>(FI->LclData()->ParamPtr[Index]);
    dst[0] = Point[0], dst[1] = Point[1], dst[2] = Point[2];
    return 1;
}

// May run again for the same Data: the first mouse record and the first saved masks are kept, so
// Pick and SetPoint count only on the first call, while the callback is pushed each time.
void VrnMdlrConicsInstallDrag(VrnMdlrFuncInfoStruct *FI, VrnMdlrConicsMouseCallBackLclClass *Data,
                              VrnMdlrConicsPickFuncType Pick, VrnMdlrConicsSetPointFuncType SetPoint)
{
    if (Data->MouseData == nullptr)
        Data->MouseData = new VrnMdlrConicsMouseDataStruct{FI, Pick, SetPoint};
    // The defining points are shown as temporary objects: a drag starts on
    // one, so they must be pickable while the panel is open.
    if (!Data->PickFilters.IsSaved())
        Data->PickFilters.SaveAddingTemporaries(FI);
    KelmoMdlrDllPushMouseEventFunc(FI, VrnMdlrConicsMouseCB, VRN_MDLR_MOUSE_EVENT_MASK,
                                   (VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT), Data->MouseData);
}

// Does nothing when there is no local data, when it is of another class, or when no masks were
// saved, so callers need no test of their own.
void VrnMdlrConicsRestorePickMask(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = FI->_LclData != nullptr
                     ? dynamic_cast<VrnMdlrConicsMouseCallBackLclClass *>(FI->_LclData)
                     : nullptr;
    if (data != nullptr && data->PickFilters.IsSaved())
        data->PickFilters.Restore(FI);
}

namespace
{

// While a point is dragged nothing of the function may be picked (the
// event's position would stick to the point or the curve under the mouse
// instead of following it on the plane); after it, the points may again.
void PickWhileDragging(VrnMdlrFuncInfoStruct *FI, VrnMdlrConicsMouseCallBackLclClass *Data,
                       bool Dragging)
{
    VrnMdlrPickFilters &filters = Data->PickFilters;
    if (!filters.IsSaved())
        return;
    if (Dragging) {
        // The saved mask may itself let temporaries through (the program's
        // default does): the dragged point under the pointer must not be hit.
        filters.Narrow(FI, filters.Kind() & ~VRN_MDLR_KIND_TEMPORARY,
                       filters.Geom() & ~kConicsCurveGeomBit);
    } else {
        filters.Narrow(FI, filters.Kind() | VRN_MDLR_KIND_TEMPORARY, filters.Geom());
    }
}

} // namespace

// Returns 1 for an event it used and 0 for one left to the view. A press sets PickedParam and
// Dragging, motion writes the point through SetPoint, and the release writes the last position and
// clears both.
int VrnMdlrConicsMouseCB(VrnMdlrMouseEventStruct *Event)
{
    auto *mouse = static_cast<VrnMdlrConicsMouseDataStruct *>(Event->Data);
    if (mouse == nullptr || mouse->FI == nullptr)
        return 0;
    auto *data = dynamic_cast<VrnMdlrConicsMouseCallBackLclClass *>(mouse->FI->_LclData);
    assert(data != nullptr);
    if (data == nullptr)
        return 0;
    const int both = VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT;
    if ((Event->Modifiers & both) != both)
        return 0;
    switch (Event->Type) {
    case VRN_MDLR_MOUSE_LEFT_DOWN: {
        if (Event->PObj == nullptr)
            return 0;
        // The index found here is what SetPoint gets for the rest of the drag; a negative one
        // leaves the click to the view.
        const int index = mouse->Pick(Event);
        if (index < 0)
            return 0;
        data->PickedParam = index;
        data->Dragging = 1;
        KelmoMdlrDllCaptureCursorFocus(mouse->FI, Event, true);
        PickWhileDragging(mouse->FI, data, true);
        return 1;
    }
    case VRN_MDLR_MOUSE_LEFT_UP:
        if (!data->Dragging)
            return 0;
        // The point ends where the button is let go: the view may have
        // merged the last motion into the release.
        if (data->PickedParam >= 0 && SquaredDist(data->DragPos, Event->Coord) > 0.0) {
            // A motion to y = -0.5 and a release at y = -1 differ, so the point goes to -1; a
            // release exactly at the last motion's place asks for no second update.
            for (int j = 0; j < 3; j++)
                data->DragPos[j] = Event->Coord[j];
            mouse->SetPoint(mouse->FI, data->DragPos, data->PickedParam);
            KelmoMdlrDllRequestIntermediateUpdate(mouse->FI, true);
        }
        data->Dragging = 0;
        data->PickedParam = -1;
        KelmoMdlrDllCaptureCursorFocus(mouse->FI, Event, false);
        PickWhileDragging(mouse->FI, data, false);
        return 1;
    case VRN_MDLR_MOUSE_OTHER:
        if (!data->Dragging || data->PickedParam < 0)
            return 0;
        for (int j = 0; j < 3; j++)
            data->DragPos[j] = Event->Coord[j];
        mouse->SetPoint(mouse->FI, data->DragPos, data->PickedParam);
        KelmoMdlrDllRequestIntermediateUpdate(mouse->FI, true);
        return 1;
    default: return 0;
    }
}

// Returns 0 on every path, also after acting on the event. Placing the points needs both hands
// pointing; the apply, cancel and OK gestures are read from the first hand alone.
int VrnMdlrConicsSpatialCB(VrnMdlrGenericEventStruct *Event)
{
    if (Event == nullptr || Event->Type != VRN_MDLR_GENERIC_SPATIAL)
        return 0;
    const auto *payload = reinterpret_cast<const VrnMdlrSpatialMMouseEventStruct *>(Event->Data);
    VrnMdlrFuncInfoStruct *fi = payload->FuncInfo != nullptr ? payload->FuncInfo : Event->FuncInfo;
    if (fi == nullptr || fi->_LclData == nullptr)
        return 0;
    auto *data = dynamic_cast<VrnMdlrCrv2PtsDiamCircleLclClass *>(fi->_LclData);
    if (data == nullptr)
        return 0;
    if (payload->EventCode[0] == VRN_MDLR_HAND_POINTING &&
        payload->EventCode[1] == VRN_MDLR_HAND_POINTING) {
        const uint8_t *options = VrnMdlrSpatialUIStateOf(*payload);
        double *points[2] = {data->P[0], data->P[1]};
        for (int k = 0; k < 2; k++) {
            // Hand k reads its point at byte 1160 + 72k + 24, so at 1184 and 1256. Without
            // options, or with this byte zero, the hand's world position is used instead.
            if (options != nullptr && options[2] != 0)
                std::memcpy(points[k],
                            Event->Data + kCursorEntries + kCursorEntrySize * k + kCursorPoint,
                            3 * sizeof(double));
            else
                VrnMdlrSpatialWorld(*payload, k, points[k]);
        }
        KelmoMdlrDllRequestIntermediateUpdate(fi, true);
    }
    const int code = payload->EventCode[0];
    if (code == VRN_MDLR_HAND_APPLY || code == VRN_MDLR_HAND_CANCEL || code == VRN_MDLR_HAND_OK) {
        KelmoMdlrDllTriggerModelingFunc(fi, code == VRN_MDLR_HAND_APPLY    ? VRN_MDLR_EVENT_APPLY
                                            : code == VRN_MDLR_HAND_CANCEL ? VRN_MDLR_EVENT_CANCEL
                                                                           : VRN_MDLR_EVENT_OK);
        KelmoMdlrDllRequestIntermediateUpdate(fi, true);
    }
    return 0;
}

bool VrnMdlrConicsSamePt(const double *A, const double *B)
{
    return std::fabs(A[0] - B[0]) < kConicsPtEps && std::fabs(A[1] - B[1]) < kConicsPtEps &&
           std::fabs(A[2] - B[2]) < kConicsPtEps;
}

// Tests each pair once: three pairs for three points, six for four. An empty or one-point list
// gives false.
bool VrnMdlrConicsAnySamePts(std::initializer_list<const double *> Points)
{
    for (auto a = Points.begin(); a != Points.end(); ++a)
        for (auto b = a + 1; b != Points.end(); ++b)
            if (VrnMdlrConicsSamePt(*a, *b))
                return true;
    return false;
}

// A null Obj clears the function's result instead of inserting one. OneArc keeps the temporaries
// in both cases.
void VrnMdlrConicsInsert(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name,
                         bool OneArc)
{
    if (Obj != nullptr)
        VrnMdlrInsertResult(FI, Obj, Name, {.ClearTemporaries = !OneArc});
    else
        VrnMdlrClearResult(FI, {.ClearTemporaries = !OneArc});
}

void VrnMdlrConicsShowTempPt(VrnMdlrFuncInfoStruct *FI, const double Pt[3])
{
    KelmoMdlrDllAddTempDisplayObject(FI, VPGenPTObject(&Pt[0], &Pt[1], &Pt[2]), false,
                                     kTempLineWidth, kTempColour, true);
}

void VrnMdlrConicsShowTempPts(VrnMdlrFuncInfoStruct *FI,
                              std::initializer_list<const double *> Points)
{
    if (FI->Event == VRN_MDLR_EVENT_OK)
        return;
    for (const double *p : Points)
        VrnMdlrConicsShowTempPt(FI, p);
}

// Returns 0 only when the library gives no curve. With a List the circle is appended to it and
// nothing is inserted; without one it becomes the function's result.
int VrnMdlrConicsMakeCircle(VrnMdlrFuncInfoStruct *FI, const double Center[3], double Radius,
                            int Rational, const char *Name, VPObjectStruct *List)
{
    CagdCrvStruct *crv =
        Rational ? BspCrvCreateCircle(Center, Radius) : BspCrvCreatePCircle(Center, Radius);
    if (crv == nullptr)
        return 0;
    VPObjectStruct *obj = VPGenCRVObject(crv);
    if (List == nullptr) {
        VrnMdlrInsertResult(FI, obj, Name);
        return 1;
    }
    if (Name != nullptr)
        VPSetObjectName(obj, Name[0] != '\0' ? Name : nullptr);
    VPListObjectAppend(List, obj);
    return 1;
}

// Works in XY: from the chord's midpoint the centre lies h = sqrt(r^2 - d^2/4) along the chord's
// normal, Side 1 taking the negative way. For (1, 0), (0, 1) and radius 1, h is 0.7071 and the
// centre is (1, 1) for Side 1, else (0, 0).
bool VrnMdlrConicsCenterFrom2Pts(double Center[3], const double P1[3], const double P2[3],
                                 double Radius, int Side)
{
    const double d = std::hypot(P1[0] - P2[0], P1[1] - P2[1]);
    const double h2 = Radius * Radius - 0.25 * d * d;
    // Coincident points would divide by zero below, and a radius under half the chord makes h2
    // negative. Exactly half gives h = 0 and the midpoint. Center is left unset on failure.
    if (!(d > 0) || h2 < 0)
        return false;
    const double h = std::sqrt(h2);
    const double nx = (P1[1] - P2[1]) / d, ny = (P2[0] - P1[0]) / d;
    const double sign = Side == 1 ? -1.0 : 1.0;
    Center[0] = 0.5 * (P1[0] + P2[0]) + sign * h * nx;
    Center[1] = 0.5 * (P1[1] + P2[1]) + sign * h * ny;
    Center[2] = P1[2];
    return true;
}

const CagdCrvStruct *VrnMdlrConicsCrvOfParam(const VrnMdlrObjParamStruct &Param)
{
    // The host hands a curve parameter over as the curve record itself.
    return static_cast<const CagdCrvStruct *>(Param.GetObj());
}
