// What a bound action does in a view: navigation (pan, rotations, zoom),
// polygon and object selection, dragging an object out, the popup menus,
// highlighting under the mouse, and the transform controller's presses and
// drag steps.
#include "OglWindow.h"

#include <cmath>

#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/menu.h>

#include "VrnDB.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspBindings.h"
#include "VrnDspFormat.h"
#include "VrnDspLog.h"
#include "VrnDspSelectionList.h"
#include "VrnDspTestMode.h"
#include "VrnDspTransformControl.h"
#include "VrnDspTransformSelection.h"
#include "VrnDspViewFrame.h"

namespace gr
{

namespace
{

// Pixels to radians of the rotations, at sensitivity 1.
constexpr double kRotationPerPixel = 0.003;
// Pan: world units per pixel per unit of eye distance, at a height of 300.
constexpr double kPanPerPixel = 0.00245 * 300.0;

// The selection and the highlight are kept in the database that the views share, so a change made
// through one view has to redraw them all. Without a frame this does nothing.
void RefreshAllViews()
{
    if (VrnDspViewFrame *frame = VrnDspGetViewFrame())
        frame->RefreshAll();
}

} // namespace

// Runs the action a key, mouse button or gesture is bound to. Navigation ids go to
// NavigationAction, the cases below are handled in this view, and an id matching neither is passed
// on to the frame. Unbound and empty actions leave before the status text is touched.
void OglWindow::ExecuteViewAction(int ActionId)
{
    if (ActionId == kVrnDspUnboundAction || ActionId == kVrnDspActionNothing)
        return;
    VrnDspViewFrame *frame = VrnDspGetViewFrame();
    if (std::optional<std::string> description = VrnDspConfigGetActionDescription(ActionId))
        VrnDspShowStatus(*description, 0);
    VrnDBClass *db = VrnDspGetDB();
    // This range test relies on the navigation ids being contiguous. An id added between the two
    // ends would land in the default branch of NavigationAction and zoom.
    if (ActionId >= kVrnDspActionSceneTranslation && ActionId <= kVrnDspActionSceneScaling) {
        NavigationAction(ActionId);
        return;
    }
    switch (ActionId) {
    case kVrnDspActionTraverseWindowFocus: {
        if (frame == nullptr || frame->Views().empty())
            return;
        // A negative count is treated as zero. Zero is accepted for setup 0, which then counts as
        // one view, and is logged as an error for any other setup.
        int n = std::max(VrnDspWindowCountOf(frame->WindowSetup()), 0);
        if (n == 0) {
            if (frame->WindowSetup() != 0) {
                KelmoLogPrintMsg("Invalid OpenGl windows Setup.\n", kKelmoLogError);
                return;
            }
            n = 1;
        }
        // The setup may ask for more views than exist, so the count is cut down to keep the
        // indices below within the list.
        n = std::min<int>(n, static_cast<int>(frame->Views().size()));
        int next = 0;
        for (int i = 0; i < n; i++)
            if (frame->Views()[i]->IsActive()) {
                // Wraps round after the last view: with four views and number 3 active, (3 + 1) %
                // 4 gives 0. If none is active, next stays 0 and the first view gets the focus.
                next = (i + 1) % n;
                break;
            }
        frame->SetActiveOglWindow(frame->Views()[next]->GetId());
        return;
    }
    case kVrnDspActionObjectOptionPanel: {
        wxMenu menu;
        menu.Append(0, "Window Options");
        // The menu's one item has id 0, so a result of 0 means it was chosen.
        if (frame != nullptr && frame->PopupChoiceMenu(&menu, this) == 0)
            frame->OpenOglWindowPanel(&WindowProps);
        return;
    }
    case kVrnDspActionSinglePolygonSelection:
    case kVrnDspActionGroupPolygonSelection: {
        VrnDspPickRecordStruct pick = Pick(CurX, CurY, 15, false, true,
                                           ActionId == kVrnDspActionGroupPolygonSelection, 0, nullptr);
        RefreshAllViews();
        if (pick.SceneObject != nullptr && pick.Polygon != nullptr)
            VrnDspShowStatus(VrnDspFormatText("Selected Polygon on Object \"%s\".",
                                              pick.SceneObject->GetName().c_str()),
                             0);
        else
            VrnDspShowStatus("No polygon was selected.", 0);
        // Freed after the message is built, because the message reads the picked object's name
        // through the record.
        pick.Free();
        return;
    }
    case kVrnDspActionObjectDrag: {
        VrnDspPickRecordStruct pick = Pick(CurX, CurY, 15, false, false, false, 0, nullptr);
        // The object pointer is copied out first, so the record can be freed here once for both
        // the empty and the successful pick.
        VrnDspDbObjectClass *object = pick.SceneObject;
        pick.Free();
        if (object == nullptr)
            return;
        // OnMouse may have captured the mouse for the drag in progress, and the drag-and-drop loop
        // needs the mouse for itself.
        if (HasCapture())
            ReleaseMouse();
        const std::string name = object->GetName();
        VrnDspShowStatus("Dragging " + name + "...", 1);
        HighlightObject(false, nullptr, 0);
        // Keeps hovering from highlighting until OnMouse sees a move without a held button, or the
        // pointer enters a view again with automatic highlighting on.
        HighlightAllowed = false;
        wxDragResult result = wxDragNone;
        // DoDragDrop blocks until the user drops, so test mode logs the object's name and starts
        // no drag.
        if (VrnDspTestMode::IsOn()) {
            VrnDspTestMode::LogPrompt("Drag", name);
        } else {
            wxTextDataObject data(wxString::FromUTF8(name));
            wxDropSource source(data, this);
            result = source.DoDragDrop(wxDrag_AllowMove);
        }
        if (result == wxDragNone)
            VrnDspShowStatus("The type of dragged object doesn't match.", 0);
        VrnDspShowStatus("Ready", 1);
        return;
    }
    case kVrnDspActionObjectPopupMenu: {
        if (db == nullptr)
            return;
        // Selected polygons are served by the menu as they stand. Otherwise the object under the
        // mouse joins the selection first, unless it is already selected or is a grid.
        if (db->PolygonSelection->Count() == 0) {
            VrnDspPickRecordStruct pick = Pick(CurX, CurY, 15, false, false, false, 0, nullptr);
            VrnDspDbObjectClass *object = pick.SceneObject;
            pick.Free();
            if (object != nullptr && !object->Selected && object->Kind != kVrnDspDbKindGrid) {
                // The first pick just finds the object. This one repeats it with the arguments
                // that group object selection uses, so the object becomes part of the selection.
                VrnDspPickRecordStruct select = Pick(CurX, CurY, 15, true, false, true, 0, nullptr);
                select.Free();
                HighlightObject(false, nullptr, 0);
                HighlightAllowed = false;
                RefreshAllViews();
            }
            // With neither polygons nor objects selected the menu would have nothing to act on, so
            // it is not shown.
            if (db->ObjectSelection->Count() == 0)
                return;
        }
        if (frame != nullptr)
            frame->ShowObjectPopupMenu(this);
        return;
    }
    case kVrnDspActionGroupObjectSelection: {
        VrnDspPickRecordStruct pick = Pick(CurX, CurY, 15, true, false, true, 0, nullptr);
        pick.Free();
        RefreshAllViews();
        return;
    }
    case kVrnDspActionObjectSelectionUnsupported:
        KelmoLogPrintMsg("Object selection not supported.\n", kKelmoLogError);
        return;
    default:
        if (frame != nullptr)
            frame->ExecuteAction(ActionId, 0, nullptr);
        return;
    }
}

// Moves the camera by the distance between the last two mouse places, which OnMouse keeps in
// PrevX, PrevY, CurX and CurY. When those are equal nothing is changed or redrawn, so a navigation
// action started from a key while the mouse rests has no effect.
void OglWindow::NavigationAction(int ActionId)
{
    const int dx = CurX - PrevX, dy = CurY - PrevY;
    if (dx == 0 && dy == 0)
        return;
    VrnDspViewFrame *frame = VrnDspGetViewFrame();
    const double s = EffectiveSensitivity();
    // Radians per pixel: at sensitivity 1 a drag of 10 pixels turns the view by 0.03.
    const float c = static_cast<float>(kRotationPerPixel * s);
    const float fx = static_cast<float>(dx), fy = static_cast<float>(dy);
    int cursor = kVrnDspCursorViewRotate;
    switch (ActionId) {
    case kVrnDspActionSceneTranslation: {
        // Dividing by the height makes a pan cover the same share of the view at any size: at
        // sensitivity 1 the factor is 0.735 / 300 = 0.00245 for a height of 300 and half that for
        // 600. The lower bound of 1 prevents a division by zero.
        const float k = static_cast<float>(s * kPanPerPixel / std::max(Height, 1));
        CameraPan(CameraState, -fx * k, fy * k, 0.0f);
        cursor = kVrnDspCursorViewTranslate;
        break;
    }
    case kVrnDspActionSceneRotationXY:
    case kVrnDspActionSceneRotationXZ:
    case kVrnDspActionSceneRotationYZ: {
        // The angle is the length of the drag and the direction is carried by the signs of the
        // axis. At sensitivity 1 a drag of 3 across and 4 down gives components 0.009 and 0.012
        // and an angle of 0.015. The three actions differ in which screen axes receive the two
        // components.
        const float r = std::hypot(fy * c, fx * c);
        if (ActionId == kVrnDspActionSceneRotationXY)
            CameraRotateScreen(CameraState, fy * c, fx * c, 0.0f, -r);
        else if (ActionId == kVrnDspActionSceneRotationXZ)
            CameraRotateScreen(CameraState, fy * c, 0.0f, fx * c, -r);
        else
            CameraRotateScreen(CameraState, 0.0f, fx * c, fy * c, -r);
        break;
    }
    case kVrnDspActionSceneRotationX:
        // The single-axis rotations use the horizontal motion alone. The sign again sits in the
        // axis, so the angle is taken from the absolute value.
        CameraRotateScreen(CameraState, fx * c, 0.0f, 0.0f, -std::fabs(fx * c));
        break;
    case kVrnDspActionSceneRotationY:
        CameraRotateScreen(CameraState, 0.0f, fx * c, 0.0f, -std::fabs(fx * c));
        break;
    case kVrnDspActionSceneRotationZ:
        CameraRotateScreen(CameraState, 0.0f, 0.0f, fx * c, -std::fabs(fx * c));
        break;
    case kVrnDspActionSceneRotAroundObj:
    case kVrnDspActionSceneHorRotAroundObj:
        RotateAboutPick(ActionId, c);
        break;
    // Scene scaling arrives here, as would any id in the range without a case of its own.
    default:
        Zoom();
        cursor = kVrnDspCursorViewScale;
        break;
    }
    if (frame != nullptr) {
        frame->SetWindowCursor(cursor, this);
        frame->StoreViewInCamera(nullptr);
        frame->RefreshAll();
    }
    // Called even without a frame, since the camera of this view has changed either way.
    OnViewChanged();
}

// Turns the view about the picked point by panning that point to the camera target, rotating, and
// panning back. With no picked object in LastPickRecord, which OnMouse clears when a button is
// released, both pans are left out and the turn is about the target itself.
void OglWindow::RotateAboutPick(int ActionId, float C)
{
    const float dx = static_cast<float>(CurX - PrevX), dy = static_cast<float>(CurY - PrevY);
    float p[3] = {0.0f, 0.0f, 0.0f};
    const bool aboutPick = LastPickRecord.SceneObject != nullptr;
    if (aboutPick) {
        float view[16];
        GetViewMatrix(view);
        float d[3];
        for (int i = 0; i < 3; i++)
            d[i] = static_cast<float>(LastPickRecord.Point[i]) - CameraState.Target[i];
        // Turns the offset from world axes into view axes with the upper 3x3 part of the row-major
        // view matrix. The translation column is left out because d is a difference of two points.
        for (int r = 0; r < 3; r++)
            p[r] = view[r * 4] * d[0] + view[r * 4 + 1] * d[1] + view[r * 4 + 2] * d[2];
        CameraPanView(CameraState, p);
    }
    if (ActionId == kVrnDspActionSceneRotAroundObj) {
        CameraYawPitch(CameraState, dx * C, dy * C);
    } else {
        // The horizontal motion turns about the world's Z axis and the vertical motion pitches, so
        // Z does not tip sideways as it could with a free rotation.
        static constexpr float kVertical[3] = {0.0f, 0.0f, 1.0f};
        CameraRotate(CameraState, kVertical, -dx * C);
        CameraYawPitch(CameraState, 0.0f, dy * C);
    }
    if (aboutPick) {
        // The offset was measured in view axes, so undoing it after the rotation puts the picked
        // point back where it was in the view, although the world has turned.
        const float back[3] = {-p[0], -p[1], -p[2]};
        CameraPanView(CameraState, back);
    }
}

// Scales the view by the larger of the two motions, the vertical one winning a tie. Right and up
// count as positive, since PrevY - CurY reverses the downward screen axis.
void OglWindow::Zoom()
{
    const double w = EffectiveWheelSensitivity();
    const int horizontal = CurX - PrevX, vertical = PrevY - CurY;
    const int m = std::abs(horizontal) > std::abs(vertical) ? horizontal : vertical;
    // The power makes equal and opposite drags cancel: at wheel sensitivity 1, 200 pixels up gives
    // 2^-1 = 0.5 and 200 pixels down gives 2.
    const float factor = static_cast<float>(std::pow(2.0, -m * w * 0.1 * 0.05));
    CameraZoom(CameraState, LastPickRecord.SceneObject != nullptr ? LastPickRecord.Point : nullptr,
               factor, WindowProps.Persp.GetValue());
}

// With On false, removes the highlight from the database, the hierarchy, the script and the
// tooltip. With On true, highlights Object if one is given and otherwise whatever a pick finds
// under the mouse. Views redraw just when the highlight really changes, because this is called for
// each drag event and hover pick.
void OglWindow::HighlightObject(bool On, VrnDspDbObjectClass *Object, int Kind)
{
    VrnDspViewFrame *frame = VrnDspGetViewFrame();
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr)
        return;
    if (!On) {
        // Noted before the database forgets the object, because the redraw at the end depends on
        // it.
        const bool shown = db->HighlightedObject != nullptr;
        if (shown && frame != nullptr) {
            frame->SetHierarchyItemColour(db->HighlightedObject, 255, 255, 255);
            frame->ColourObjectNameInScript(db->HighlightedObject, 0);
        }
        db->HighlightObject(nullptr, 0);
        if (frame != nullptr)
            frame->ReportPickPosition(nullptr);
        UnsetToolTip();
        // The views drop the highlight colour at once, not at their next draw.
        if (shown)
            RefreshAllViews();
        return;
    }
    // An object named by the caller is let through even while hover highlighting is barred.
    if (!HighlightAllowed && Object == nullptr) {
        UnsetToolTip();
        return;
    }
    const VrnDspConfigPanelPropsStruct &config = db->ConfigPanelSettings;
    // With automatic highlighting off, picking still goes on as long as the transform set holds
    // something.
    if (!config.AutoHighlight && db->TransformSetRoot->Children.empty())
        return;
    VrnDspPickRecordStruct pick = Pick(CurX, CurY, 15, false, false, false, 0, nullptr);
    VrnDspDbObjectClass *target = Object != nullptr ? Object : pick.SceneObject;
    if (target == nullptr) {
        pick.Free();
        UnsetToolTip();
        return;
    }
    VrnDspDbObjectClass *previous = db->HighlightedObject;
    // When the highlighted object names its whole subtree, moving onto a part whose root it is
    // counts as no change, so the highlight stays on the root and does not flicker.
    const bool partOfPrevious = previous != nullptr && target->Root == previous && previous->NamesSubtree;
    const bool changed = target != previous && !partOfPrevious;
    if (changed) {
        if (previous != nullptr && frame != nullptr) {
            frame->SetHierarchyItemColour(previous, 255, 255, 255);
            frame->ColourObjectNameInScript(previous, 0);
        }
        db->HighlightObject(target, Kind);
        // Kinds 2 and 3 take colours 1 and 2; other kinds take colour 0.
        const int k = (Kind == 2 || Kind == 3) ? Kind - 1 : 0;
        const VrnDspRGBColorStruct &colour = config.HighlightColor[k];
        if (frame != nullptr) {
            frame->SetHierarchyItemColour(target, colour.Red, colour.Green, colour.Blue);
            frame->ColourObjectNameInScript(target, Kind);
        }
    }
    // Reported even when the target stays the same, because the position under the mouse can
    // differ within one object. It has to come before the record is freed.
    if (frame != nullptr) {
        if (Object != nullptr)
            frame->ReportHoverObject(Object);
        else
            frame->ReportPickPosition(&pick);
    }
    pick.Free();
    if (changed) {
        SetToolTip(wxString::FromUTF8(target->GetName()));
        RefreshAllViews();
    }
}

// Handles a mouse event meant for the transform controller. A hit on the controller selects its
// handle and keeps the transform going; a hit elsewhere, or on nothing, drops the mode to none.
void OglWindow::TransformControllerPress(int ButtonCode, VrnDspDbObjectClass *Picked, int Modifiers)
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr)
        return;
    VrnDspTransCtrlStateStruct &state = db->TransformControl;
    const VrnDspDbObjectList &set = db->TransformSetRoot->Children;
    // The controller is fitted to the current transform set before the handle is chosen.
    state.RefitToTransformSet();
    if (Picked != nullptr && Picked->Kind == kVrnDspDbKindTransCtrl) {
        state.SelectHandleOfController(Picked->KernelObj, Modifiers);
        return;
    }
    // If the transform set is a single camera and the left button is released over empty space,
    // all views take that camera's view. The code then goes on to reset the mode below.
    if (db->ConfigPanelSettings.KeptByte90 && Picked == nullptr && set.size() == 1 &&
        set.front()->Kind == kVrnDspDbKindCamera && ButtonCode == kVrnDspLeftUp) {
        auto *camera = dynamic_cast<VrnDspDbObjectCameraClass *>(set.front());
        if (VrnDspViewFrame *frame = VrnDspGetViewFrame(); frame != nullptr && camera != nullptr) {
            frame->SetAllWindowsView(camera);
            frame->RefreshAll();
        }
    }
    state.SetMode(kVrnDspTransformNone, Modifiers, false, false, false);
}

// Turns the last mouse motion into one rotation, scaling or translation and applies it to the
// transform set. If the motion yields no transform, it returns with TransformDragApplied still
// false, and OnMouse then sets the normal cursor.
void OglWindow::ApplyTransformDrag(int ButtonCode)
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr)
        return;
    VrnDspTransCtrlStateStruct &state = db->TransformControl;
    double view[16];
    GetViewMatrixD(view);
    VornHmgnMatType viewMatrix;
    // Copies all 16 values in one run, which relies on the matrix type storing its rows one after
    // another.
    std::copy(view, view + 16, &viewMatrix[0][0]);
    int axes = 0;
    double vector[3] = {0.0, 0.0, 0.0}, angle = 0.0;
    if (!state.DragToTransform(CurX - PrevX, PrevY - CurY, HalfSize(), EffectiveSensitivity(),
                               viewMatrix, ZoomScale(), &axes, vector, &angle))
        return;
    const int mode = state.Mode;
    // A copy, not a reference, so the transform and the loop over dependents see the same objects
    // even if the set changes in between.
    const VrnDspDbObjectList objects = db->TransformSetRoot->Children;
    VrnDspApplyTransformToSelection(objects, ButtonCode, mode, axes == 1, vector, angle);
    // Indexed by the mode: 0 is no transform, 1 rotation, 2 scaling and 3 translation. A new mode
    // needs an entry here.
    static constexpr int kCursorOfMode[4] = {kVrnDspCursorArrow, kVrnDspCursorCtrlRotate,
                                             kVrnDspCursorCtrlScale, kVrnDspCursorCtrlTranslate};
    if (VrnDspViewFrame *frame = VrnDspGetViewFrame())
        frame->SetWindowCursor(kCursorOfMode[mode], this);
    // Tells OnMouse to leave the cursor just set alone.
    TransformDragApplied = true;
    const VrnDspConfigPanelPropsStruct &config = db->ConfigPanelSettings;
    // Dependents follow during the drag if both settings are on. With immediate updating off they
    // wait for EndTransformDrag.
    if (config.UpdateDependents && config.ImmediateDependencyUpdate)
        for (VrnDspDbObjectClass *object : objects)
            object->UpdateDependents(0);
}

void OglWindow::EndTransformDrag()
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr)
        return;
    VrnDspTransCtrlStateStruct &state = db->TransformControl;
    // The drag is over: plain motion must not go on transforming.
    state.Mode = kVrnDspTransformNone;
    // The axis choice belongs to the finished drag, so it must not carry over to the next one.
    state.AxisX = state.AxisY = state.AxisZ = false;
    // Brings dependents up to date once at the end, whether or not they also followed during the
    // drag.
    if (db->ConfigPanelSettings.UpdateDependents)
        for (VrnDspDbObjectClass *object : db->TransformSetRoot->Children)
            object->UpdateDependents(0);
}

} // namespace gr
