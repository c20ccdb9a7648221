// The view windows' handlers of the impossible-model functions: Ctrl drags
// per mode (local line or point, linear skew, conic, rectangle selection,
// view scale) and the keys that shape and apply the local deformations.
#include <algorithm>

#include "KelmoDllImpossible.h"
#include "KelmoDllImpossibleDeform.h"
#include "VrnMdlrHostWords.h"
#include "cagd.h"
#include "geom.h"

namespace
{

constexpr int kCursorArrow = 0;
constexpr int kCursorCross = 5;
// Normalised key codes.
constexpr int kKeySpace = 32;
constexpr int kKeyLeft = 165;
constexpr int kKeyRight = 166;
constexpr int kKeyUp = 167;
constexpr int kKeyDown = 168;
// The zone's radius divides the weights: the arrows never take it lower.
constexpr double kMinDeformZone = 1e-5;

// The call record and its local data, passed together to the helpers below.
struct Call {
    VrnMdlrFuncInfoStruct *FI;
    VrnMdlrImpossibleLclClass *Data;
};

// Data is null when there is no record, no local data or data of another class; both handlers then
// return 0 at once.
Call CallOf(void *UserData)
{
    auto *fi = static_cast<VrnMdlrFuncInfoStruct *>(UserData);
    if (fi == nullptr || fi->_LclData == nullptr)
        return {fi, nullptr};
    return {fi, dynamic_cast<VrnMdlrImpossibleLclClass *>(fi->_LclData)};
}

// The key handler asks this of ActiveOp, the last operation, rather than of the chosen mode.
bool IsLocalMode(int Mode)
{
    return Mode == kImpModeLine || Mode == kImpModeEucPoint || Mode == kImpModeGeodesicPoint;
}

// The model direction of screen axis Axis (0 across, 1 up, 2 into the
// view); false when the view matrix cannot be inverted.
bool ScreenAxis(VrnMdlrMouseEventStruct *E, int Axis, double Out[3])
{
    // The inverse is kept in the event, so asking for several axes inverts the matrix once. The
    // view scale drag also reads InvViewMat after calling this.
    if (!E->InvViewMatValid)
        E->InvViewMatValid = MatInverseMatrix(E->ViewMat, E->InvViewMat) ? 1 : 0;
    // Out is untouched on failure, so a caller that passes a stored direction and ignores the
    // result keeps the previous one.
    if (!E->InvViewMatValid)
        return false;
    double axis[3] = {0, 0, 0};
    axis[Axis] = 1;
    MatMultVecby4by4(Out, axis, E->InvViewMat);
    ImpNormalize(Out);
    return true;
}

void Copy3(double To[3], const double From[3])
{
    std::copy(From, From + 3, To);
}

// Opens a drag: the state before it goes on the undo list, then the planes are refreshed. Marks
// are not cleared, so a rectangle selection still limits the edits that follow.
void Begin(const Call &C)
{
    C.FI->PushUndoObj(C.Data->LclPolyObject);
    VrnMdlrImpossibleUpdateModel(C.FI, false);
}

void Capture(const Call &C, VrnMdlrMouseEventStruct *E, bool On)
{
    KelmoMdlrDllCaptureCursorFocus(C.FI, E, On);
}

// The requested event leads to Process, which inserts a new copy of the model and the current
// mark.
void Update(const Call &C)
{
    KelmoMdlrDllRequestIntermediateUpdate(C.FI, true);
}

void Cursor(const Call &C, int Shape)
{
    KelmoMdlrDllSetCursorShape(C.FI, Shape);
}

// Slot owns its object, so the old one is freed first; Obj must therefore not be the object
// already in Slot.
void Replace(VPObjectStruct *&Slot, VPObjectStruct *Obj)
{
    VPFreeObject(Slot);
    Slot = Obj;
}

// Only records the point or line of operation and the view direction. The model itself is deformed
// later by the key handler, which reads Pt1, Pt2, ViewDir and ActiveOp.
int LocalMouse(const Call &C, VrnMdlrMouseEventStruct *E)
{
    VrnMdlrImpossibleLclClass *d = C.Data;
    // Letting go of Ctrl in the middle of a drag ends it here, since the release of the button may
    // then arrive without the modifier.
    if ((E->Modifiers & VRN_MDLR_MOD_CTRL) == 0) {
        if (d->Dragging) {
            VrnMdlrImpossibleUpdateModel(C.FI, false);
            d->Dragging = 0;
            Cursor(C, kCursorArrow);
            Capture(C, E, false);
        }
        return 1;
    }
    switch (E->Type) {
    case VRN_MDLR_MOUSE_LEFT_DOWN:
        Begin(C);
        ScreenAxis(E, 2, d->ViewDir);
        Copy3(d->Pt1, E->Coord);
        Copy3(d->Pt2, E->Coord); // a line without motion has no length
        d->Dragging = 1;
        // From here on the keys act with this mode, even if another one is chosen from the list
        // before the next press.
        d->ActiveOp = d->EditMode;
        Cursor(C, kCursorArrow);
        Capture(C, E, true);
        return 1;
    case VRN_MDLR_MOUSE_OTHER:
        // The point modes ignore motion, as they take their point at the release.
        if (!d->Dragging || d->EditMode != kImpModeLine)
            return 0;
        Copy3(d->Pt2, E->Coord);
        Replace(d->TempMarkObj, VPGenCRVObject(CagdMergePtPt2(d->Pt1, d->Pt2)));
        Update(C);
        return 1;
    case VRN_MDLR_MOUSE_LEFT_UP:
        d->Dragging = 0;
        d->ActiveOp = d->EditMode;
        // A line keeps the end its last motion event gave it; a point is set at the release and
        // gets its mark here.
        if (d->EditMode != kImpModeLine) {
            Copy3(d->Pt1, E->Coord);
            Copy3(d->Pt2, E->Coord);
            Replace(d->TempMarkObj, VPGenPTObject(&E->Coord[0], &E->Coord[1], &E->Coord[2]));
            Update(C);
        }
        Cursor(C, kCursorCross);
        Capture(C, E, false);
        // Must follow the copies above, because the distances start from the midpoint of Pt1 and
        // Pt2.
        if (d->ActiveOp == kImpModeGeodesicPoint)
            VrnMdlrImpossibleGeodesicDist(C.FI, d, true);
        return 1;
    default:
        return 0;
    }
}

// Skews the model while dragging: each motion adds a small skew to the model as the last one left
// it.
int LinearMouse(const Call &C, VrnMdlrMouseEventStruct *E)
{
    VrnMdlrImpossibleLclClass *d = C.Data;
    const bool ctrl = (E->Modifiers & VRN_MDLR_MOD_CTRL) != 0;
    if (ctrl && E->Type == VRN_MDLR_MOUSE_LEFT_DOWN) {
        Begin(C);
        d->Dragging = 1;
        Cursor(C, kCursorArrow);
        Capture(C, E, true);
        d->LinearPrevX = E->WinX;
        double depth[3], up[3];
        // Both axes are first worked out in temporaries, so the stored pair is replaced together
        // or not at all.
        if (ScreenAxis(E, 2, depth) && ScreenAxis(E, 1, up)) {
            Copy3(d->DepthDir, depth);
            Copy3(d->UpDir, up);
        }
        return 1;
    }
    if (ctrl && E->Type == VRN_MDLR_MOUSE_OTHER) {
        if (d->Dragging) {
            // Only the motion since the last event counts. Were LinearPrevX not moved along,
            // earlier motion would be applied again: positions 0, 0.1 and 0.3 give steps of 0.1
            // and 0.2.
            const double dx = E->WinX - d->LinearPrevX;
            d->LinearPrevX = E->WinX;
            ImpLinearSkew(d->LclPolyObject, d->UpDir, d->DepthDir, dx);
            Update(C);
        }
        return 1;
    }
    // Ends on the release, or on the first event without Ctrl while a drag is under way. The
    // planes were not refreshed during the motion, so that is done now.
    if ((ctrl && E->Type == VRN_MDLR_MOUSE_LEFT_UP) || (!ctrl && d->Dragging)) {
        VrnMdlrImpossibleUpdateModel(C.FI, false);
        d->Dragging = 0;
        Cursor(C, kCursorArrow);
        Capture(C, E, false);
    }
    return 1;
}

// The pressed point fixes the axis of the cone, along the view direction, for the whole drag;
// horizontal motion then sets the depth per unit of distance from that axis.
int ConicMouse(const Call &C, VrnMdlrMouseEventStruct *E)
{
    VrnMdlrImpossibleLclClass *d = C.Data;
    const bool ctrl = (E->Modifiers & VRN_MDLR_MOD_CTRL) != 0;
    if (ctrl && E->Type == VRN_MDLR_MOUSE_LEFT_DOWN) {
        Begin(C);
        d->Dragging = 1;
        // This is no local mode, so during the drag the keys deform nothing and Process shows no
        // mark.
        d->ActiveOp = kImpModeConic;
        Cursor(C, kCursorCross);
        Capture(C, E, true);
        d->ConicPrevX = E->WinX;
        Copy3(d->ConicCenter, E->Coord);
        ScreenAxis(E, 2, d->ViewDir);
        return 1;
    }
    if (ctrl && E->Type == VRN_MDLR_MOUSE_OTHER) {
        if (d->Dragging) {
            // Moving back gives a negative amount, which takes the earlier steps back.
            const double amount = E->WinX - d->ConicPrevX;
            d->ConicPrevX = E->WinX;
            ImpConicDeform(d->LclPolyObject, d->ViewDir, d->ConicCenter, amount);
            Update(C);
        }
        return 1;
    }
    if (E->Type == VRN_MDLR_MOUSE_LEFT_UP || (!ctrl && d->Dragging)) {
        VrnMdlrImpossibleUpdateModel(C.FI, false);
        d->Dragging = 0;
        d->ActiveOp = -1;
        Cursor(C, kCursorArrow);
        Capture(C, E, false);
    }
    return 1;
}

int ViewScaleMouse(const Call &C, VrnMdlrMouseEventStruct *E)
{
    VrnMdlrImpossibleLclClass *d = C.Data;
    const bool ctrl = (E->Modifiers & VRN_MDLR_MOD_CTRL) != 0;
    if (ctrl && E->Type == VRN_MDLR_MOUSE_LEFT_DOWN) {
        Begin(C);
        d->Dragging = 1;
        double depth[3];
        // Called for the inverse it leaves in the event; the direction itself is not used. Both
        // matrices are stored so that the whole drag scales along the view it began with.
        if (ScreenAxis(E, 2, depth)) {
            std::copy(&E->ViewMat[0][0], &E->ViewMat[0][0] + 16, &d->ViewMat[0][0]);
            std::copy(&E->InvViewMat[0][0], &E->InvViewMat[0][0] + 16, &d->ViewInvMat[0][0]);
        } else {
            // Without an inverse the unit matrices make the drag scale along the model's own z
            // axis.
            MatGenUnitMat(d->ViewMat);
            MatGenUnitMat(d->ViewInvMat);
        }
        d->ScalePrevX = E->WinX;
        return 1;
    }
    if (ctrl && E->Type == VRN_MDLR_MOUSE_OTHER) {
        if (!d->Dragging)
            return 0;
        // The factor is 1 when the pointer has not moved across. Going from 0.3 to 0.2 gives 1.1
        // and stretches the depth, going back gives 0.9. The steps multiply, so the round trip
        // leaves 0.99 and not 1.
        const double s = 1 + d->ScalePrevX - E->WinX;
        d->ScalePrevX = E->WinX;
        ImpViewScale(d->LclPolyObject, d->ViewMat, d->ViewInvMat, s);
        Update(C);
        return 1;
    }
    if ((ctrl && E->Type == VRN_MDLR_MOUSE_LEFT_UP) || (!ctrl && d->Dragging)) {
        // The planes follow the scaled vertices, as after the other drags.
        VrnMdlrImpossibleUpdateModel(C.FI, false);
        d->Dragging = 0;
        d->ActiveOp = -1;
        Cursor(C, ctrl ? kCursorCross : kCursorArrow);
        Capture(C, E, false);
    }
    return 1;
}

int RectMouse(const Call &C, VrnMdlrMouseEventStruct *E)
{
    VrnMdlrImpossibleLclClass *d = C.Data;
    const bool ctrl = (E->Modifiers & VRN_MDLR_MOD_CTRL) != 0;
    double across[3], up[3];
    if (ctrl && E->Type == VRN_MDLR_MOUSE_LEFT_DOWN) {
        // Does the work of Begin, but clears the marks: each rectangle starts a new selection
        // instead of narrowing the last one.
        C.FI->PushUndoObj(d->LclPolyObject);
        VrnMdlrImpossibleUpdateModel(C.FI, true);
        ScreenAxis(E, 2, d->ViewDir);
        // The longest side of the scene's box is taken as the distance by which the outline is
        // drawn towards the viewer. A box of 4 by 2 by 1 with ViewDir (0,0,1) gives the offset
        // (0,0,-4); without a box the offset is zero.
        double extent = 0;
        if (const GMBBBboxStruct *box = KelmoMdlrDllGetSceneBBox(C.FI, 1))
            for (int k = 0; k < 3; k++)
                extent = std::max(extent, box->Max[k] - box->Min[k]);
        for (int k = 0; k < 3; k++)
            d->RectOffset[k] = -extent * d->ViewDir[k];
        Copy3(d->Pt1, E->Coord);
        Copy3(d->Pt2, E->Coord);
        d->Dragging = 1;
        d->ActiveOp = kImpModeRect;
        Cursor(C, kCursorArrow);
        Capture(C, E, true);
        // Takes temporary objects out of picking, so that the outline drawn during the drag is not
        // itself picked.
        d->PickFilters.NarrowKind(C.FI, d->PickFilters.Kind() & ~VRN_MDLR_KIND_TEMPORARY);
        return 1;
    }
    if (ctrl && E->Type == VRN_MDLR_MOUSE_OTHER) {
        if (!d->Dragging)
            return 0;
        Copy3(d->Pt2, E->Coord);
        if (ScreenAxis(E, 0, across) && ScreenAxis(E, 1, up)) {
            double a[3], b[3];
            // The offset serves the drawn outline alone; Pt1 and Pt2 stay where they were picked,
            // and the selection uses those.
            for (int k = 0; k < 3; k++) {
                a[k] = d->Pt1[k] + d->RectOffset[k];
                b[k] = d->Pt2[k] + d->RectOffset[k];
            }
            Replace(d->TempRectObj, ImpRectPolyline(a, b, across, up));
        }
        Update(C);
        return 1;
    }
    if ((ctrl && E->Type == VRN_MDLR_MOUSE_LEFT_UP) || (!ctrl && d->Dragging)) {
        d->Dragging = 0;
        // With no active operation, Process stops showing the rectangle at the update requested
        // below.
        d->ActiveOp = -1;
        Cursor(C, ctrl ? kCursorCross : kCursorArrow);
        Capture(C, E, false);
        // When the drag ends because Ctrl was let go, the corner of the last motion event is kept.
        if (ctrl)
            Copy3(d->Pt2, E->Coord); // the release point closes the rectangle
        // The axes are taken from the view at the release, and nothing is selected when they
        // cannot be found.
        if (ScreenAxis(E, 0, across) && ScreenAxis(E, 1, up))
            ImpRectSelect(d->LclPolyObject, d->Pt1, d->Pt2, across, up, d->FreeColor,
                          d->FullColor);
        Update(C);
    }
    return 1;
}

} // namespace

// Nothing is handled until a model exists, so the mode handlers can use LclPolyObject without
// testing it. They are chosen by EditMode, which in the all-modes function follows the list.
int VrnMdlrImpossibleMouseCB(VrnMdlrMouseEventStruct *Event)
{
    const Call c = CallOf(Event->Data);
    if (c.Data == nullptr || c.Data->LclPolyObject == nullptr)
        return 0;
    switch (c.Data->EditMode) {
    case kImpModeLine:
    case kImpModeEucPoint:
    case kImpModeGeodesicPoint:
        return LocalMouse(c, Event);
    case kImpModeLinear:
        return LinearMouse(c, Event);
    case kImpModeConic:
        return ConicMouse(c, Event);
    case kImpModeRect:
        return RectMouse(c, Event);
    case kImpModeViewScale:
        return ViewScaleMouse(c, Event);
    default:
        KelmoMdlrDllStatusPrintf(c.FI, 0, "An invalid selected editing mode ignored.");
        return 0;
    }
}

int VrnMdlrImpossibleKeyCB(VrnMdlrKeyEventStruct *Event)
{
    const Call c = CallOf(Event->Data);
    if (c.Data == nullptr)
        return 0;
    VrnMdlrImpossibleLclClass *d = c.Data;
    // The step is 0.1 alone, 10 with Ctrl, 1 with Shift and 0.01 with Alt. When several are held,
    // Ctrl wins over Shift and Shift over Alt.
    double step = 0.1;
    if (Event->Modifiers & VRN_MDLR_MOD_CTRL)
        step *= 100;
    else if (Event->Modifiers & VRN_MDLR_MOD_SHIFT)
        step *= 10;
    else if (Event->Modifiers & VRN_MDLR_MOD_ALT)
        step *= 0.1;
    // Space applies the impact as it stands. The arrow keys set the amount to 0, so that they
    // change a setting and repaint the colours without moving the model.
    double amount = d->DeformImpact;
    switch (Event->KeyCode) {
    case kKeySpace:
        break;
    case kKeyLeft:
    case kKeyRight:
        d->DeformImpact += Event->KeyCode == kKeyRight ? step : -step;
        amount = 0;
        break;
    case kKeyUp:
    case kKeyDown:
        // A step larger than the zone ends at the lower bound: 0.1 less 1 becomes 0.00001, not
        // -0.9.
        d->DeformZone = std::max(d->DeformZone + (Event->KeyCode == kKeyUp ? step : -step),
                                 kMinDeformZone);
        // The stored distances were limited to the old zone, so they are computed again before the
        // deformation below reads them.
        if (d->ActiveOp == kImpModeGeodesicPoint)
            VrnMdlrImpossibleGeodesicDist(c.FI, d, false);
        amount = 0;
        break;
    default:
        return 0;
    }
    // ActiveOp is -1 until a first operation and after a conic, rectangle or view scale drag; the
    // keys then only change the settings.
    if (IsLocalMode(d->ActiveOp)) {
        const ImpLocalShape shape{d->ActiveOp, d->DeformZone, d->Smoothing(), d->Distance3D(),
                                  {d->FreeColor[0], d->FreeColor[1], d->FreeColor[2]},
                                  {d->FullColor[0], d->FullColor[1], d->FullColor[2]}};
        // Pt1 and Pt2 are moved by the call as well, so pressing Space again continues from the
        // raised surface.
        ImpLocalDeform(d->LclPolyObject, shape, d->ViewDir, d->Pt1, d->Pt2, amount);
    }
    Update(c);
    return 1;
}
