/*
 * Applies typed rotations, translations and scales to the objects in the database's transform set
 * or, in animation mode, sets up key-frame editing for one object. The constructor saves the
 * starting matrix and animation attributes, then builds one of the two sets of controls. OnApply
 * sends the fields of the chosen kind to VrnDspApplyTransformToSelection, while the two reset
 * handlers put matrices back; all three finish through UpdateFromObjects, which calls the owner's
 * Notify. Closing can destroy the panel midway, so CloseTransformPanel works from local copies by
 * then.
 */
#include "VrnDspPanelPreciseTransform.h"

#include <cstring>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "VrnDB.h"
#include "VrnDspKeyFrameAnim.h"
#include "VrnDspLog.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnDspPickIndex.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspSpin.h"
#include "VrnDspToolTips.h"
#include "VrnDspTransformSelection.h"
#include "attr.h"
#include "vp.h"

namespace
{

// Serves as both limits of the amount fields, which leaves them practically unbounded.
constexpr double kHuge = 1e30;
// The boxes of the three kinds, in the order of their fields.
constexpr int kRotateBox = 0;
constexpr int kTranslateBox = 1;
constexpr int kScaleBox = 2;

const char *const kTransformHelp =
    "Transformation of objects using graphics transform controller:\n"
    "+ Left-mouse-click-and-drag on frame's bars to rotate, on frame's boxes to translate, and on "
    "frame's spheres, to scale.\n"
    "+ Control-Left-mouse-click-and-drag on frame's boxes will non-uniformly scale.\n"
    "+ Control-Left-mouse-click on frame's bars/spheres will pop up a setup for "
    "origin-of-rotation.\n"
    "+ Alt-Left-mouse-click-and-drag on frame's will render the frame transparent, during "
    "transform.\n\n"
    "  The transform controller can be activated as a full 3D transform controller (\"3D "
    "Transform object\" or left-double-click on an icon of an object, in the hierarchy) or only "
    "2D transform controller (\"2D Transform object\" or shift-left-double-click on an icon of an "
    "object, in the hierarchy) in which case the transform controller operates in the image "
    "plane.\n\n"
    "Transformation of objects using precise panel settings:\n"
    "1. Select one of 'Rotate', 'Translate', Scale'.\n"
    "2. Set the desired transformation amount.\n"
    "3. Control-down while updating value on right mouse motion will uniformly scale.\n"
    "4. Apply the transformation by pressing 'Apply'.\n"
    "5. 'Reset' will reset the transformation of this object to an initial state.";

const char *const kKeyListHelp =
    "\nIn animation key-frame list:\n"
    "+ Left-mouse-click to select a key-frame.\n"
    "+ Press 'c' to copy & duplicate selected key-frame.\n"
    "+ Press 'd' to delete selected key-frame.\n"
    "+ Shift-left-mouse-click to (de)activate a 3D transformation controller widget on a "
    "key-frame.\n";

// The copy between scale fields runs once, not again from the fields it writes.
bool CopyingScale = false;

VrnDBClass *Database()
{
    return VrnDspGetDB();
}

// The list is returned by value, so a loop over it is not disturbed when deselecting objects
// changes the set itself. Without a database the result is empty.
VrnDspDbObjectList TransformSet()
{
    VrnDBClass *db = Database();
    return db != nullptr ? db->TransformSetRoot->Children : VrnDspDbObjectList{};
}

} // namespace

// Edited is the first object of the transform set, with AnimatedObject as the fallback when the
// set is empty. It may be null, so later uses test it.
VrnDspPanelPreciseTransformClass::VrnDspPanelPreciseTransformClass(
    wxWindow *Parent, bool AnimationMode, VrnDspDbObjectClass *AnimatedObject,
    VrnDspTransformNotifyFunc NotifyFunc, void *UserData, VrnDspTransformPanelHost &PanelHost)
    : VrnDspPanelClass(Parent, kVrnDspTransformPanelId, wxDefaultPosition, wxDefaultSize,
                       wxVSCROLL),
      Host(PanelHost), Animating(AnimationMode), Notify(NotifyFunc), NotifyData(UserData)
{
    VrnDBClass *db = Database();
    // Has to be read before ClearTransformSet below, or Edited could not be taken from the set.
    const VrnDspDbObjectList set = TransformSet();
    Edited = set.empty() ? AnimatedObject : set.front();
    if (Animating && db != nullptr)
        db->ClearTransformSet();
    if (Animating && AnimatedObject != nullptr)
        KeyFrames = VrnDspAnimReadKeyFrames(AnimatedObject);
    if (Animating && Edited != nullptr && Edited->KernelObj != nullptr) {
        // Both attributes are copied, because editing may change the originals; the panel owns the
        // copies and frees them in its destructor.
        if (const VPObjectStruct *keys = AttrIDGetObjectObjAttrib(Edited->KernelObj, kVrnDspAttrAnimKeys))
            SavedKeys = VPCopyObject(nullptr, keys, TRUE);
        if (const VPObjectStruct *curves =
                AttrIDGetObjectObjAttrib(Edited->KernelObj, kVrnDspAttrAnimCurves))
            SavedCurves = VPCopyObject(nullptr, curves, TRUE);
    }
    // Starting from the identity gives SavedMatrix a defined value even when there is no edited
    // object to copy from.
    MatGenUnitMat(SavedMatrix);
    if (Edited != nullptr)
        std::memcpy(SavedMatrix, Edited->Matrix, sizeof(VornHmgnMatType));

    auto *column = new wxBoxSizer(wxVERTICAL);
    auto *title = new wxStaticText(this, wxID_ANY,
                                   Animating ? "Object Animation Panel" : "Object Transformation Panel");
    title->SetBackgroundColour(wxColour(230, 230, 230));
    title->SetForegroundColour(wxColour(120, 70, 0));
    title->SetToolTip(Animating ? wxString("A panel for editing of key-frames' animations.  In the "
                                           "3D graphics window:\n+ mouse-click-and-drag on 3D "
                                           "transformation controller widget in the display "
                                           "window\n\tto move, rotate or scale the key-frame.\n") +
                                      kKeyListHelp
                                : wxString(kTransformHelp));
    column->Add(title, 0, wxEXPAND | wxALL, 2);
    if (Animating)
        BuildAnimationControls(column);
    else
        BuildTransformControls(column);
    SetSizer(column);
    SetScrollRate(1, 1);
    Bind(wxEVT_SIZE, &VrnDspPanelPreciseTransformClass::OnSize, this);

    if (Animating) {
        // An object without stored key-frames gets an empty animation here. This waits until the
        // controls are built, since the settings below are read from Piecewise and QuaternionRot.
        if (KeyFrames == nullptr && Edited != nullptr)
            KeyFrames = std::make_unique<VrnDspKeyFrameAnimClass>("Transform", Edited);
        if (KeyFrames != nullptr) {
            KeyFrames->Linear = Piecewise->GetValue();
            KeyFrames->Quaternion = QuaternionRot->GetValue();
            // The callback holds this panel's pointer, so the destructor must clear it before the
            // animation is destroyed.
            KeyFrames->ListChanged = [this] { ReloadList(); };
        }
        ReloadList();
        if (KeyFrames != nullptr && KeyFrames->Count() > 0) {
            // Opens with the first key-frame selected, as if the user had clicked its first cell,
            // and shows its time.
            List->Model().ClickKeyFrame(0, 0);
            ShowKeyTime(0);
        }
    }
    // This calls Notify from inside the constructor, when the owner does not yet have the pointer
    // to the new panel.
    UpdateFromObjects(nullptr);
    VrnDspSetToolTipsOfChildren(this);
    // Until this point OnScaleValue ignores changes, because it reads all three scale fields and
    // some may not have been created.
    Constructing = false;
}

VrnDspPanelPreciseTransformClass::~VrnDspPanelPreciseTransformClass()
{
    // The animation goes first: its ghosts that the display list holds are
    // deleted with the list.
    if (KeyFrames != nullptr)
        KeyFrames->ListChanged = nullptr;
    // ListChanged is already cleared, so nothing that happens while the animation is torn down can
    // call ReloadList on a panel being destroyed.
    KeyFrames.reset();
    VrnDspClearTempDisplayObjects();
    VPFreeObject(SavedKeys);
    VPFreeObject(SavedCurves);
}

// Maps a control id to its field. The nine amount ids run in steps of three per box, so
// kVrnDspTransformRotX + 5 is index 5, the Z of Translate. Ids outside the range give null, and
// callers must also expect null for a box that was not built.
VrnDspWxRealSpinCtrlClass *VrnDspPanelPreciseTransformClass::Field(int Id) const
{
    if (Id == kVrnDspTransformFrameTime)
        return FrameTime;
    const int index = Id - kVrnDspTransformRotX;
    return index >= 0 && index < 9 ? Fields[index] : nullptr;
}

bool VrnDspPanelPreciseTransformClass::IsLight() const
{
    return Edited != nullptr && Edited->Kind == kVrnDspDbKindLight;
}

// Builds the three boxes with Rotate chosen and just its fields enabled. A light gets the
// Translate box alone, without a radio button and enabled from the start, as there is nothing to
// choose between.
void VrnDspPanelPreciseTransformClass::BuildTransformControls(wxSizer *Column)
{
    const bool light = IsLight();
    const char *const boxes[3] = {"Rotate", "Translate", "Scale"};
    // Neutral amounts: turning by 0, moving by 0 and scaling by 1 leave an object as it is.
    const double values[3] = {0.0, 0.0, 1.0};
    const double steps[3][2] = {{0.2, 1.0}, {0.02, 0.1}, {0.02, 0.1}};
    for (int box = 0; box < 3; box++) {
        // A light only moves.
        if (light && box != 1)
            continue;
        auto *group = new wxStaticBoxSizer(wxVERTICAL, this, boxes[box]);
        wxWindow *owner = group->GetStaticBox();
        if (!(light && box == 1)) {
            // The buttons sit in separate static boxes and carry wxRB_SINGLE, so wxWidgets does
            // not clear one when another is picked; SelectTransformType does that by hand.
            Radios[box] = new wxRadioButton(owner, kVrnDspTransformRotateRadio + box, wxEmptyString,
                                            wxDefaultPosition, wxDefaultSize, wxRB_SINGLE);
            Radios[box]->SetValue(box == 0);
            Radios[box]->Bind(wxEVT_RADIOBUTTON, [this, box](wxCommandEvent &) {
                SelectTransformType(kVrnDspTransformRotateRadio + box);
            });
            group->Add(Radios[box], 0, wxALL, 1);
        }
        auto *row = new wxBoxSizer(wxHORIZONTAL);
        const char *const axes[3] = {"X:", "Y:", "Z:"};
        for (int axis = 0; axis < 3; axis++) {
            // The same offset gives both the id and the slot in Fields: Scale Y is 3 * 2 + 1 = 7.
            // Field and OnApply depend on this layout.
            const int id = kVrnDspTransformRotX + 3 * box + axis;
            row->Add(new wxStaticText(owner, wxID_ANY, axes[axis]), 0,
                     wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
            auto *field = new VrnDspWxRealSpinCtrlClass(values[box], 0.0, -kHuge, kHuge,
                                                        steps[box][0], steps[box][1], owner, id, 0,
                                                        wxSize(8 * GetLayoutCharWidth(), -1), 0,
                                                        false);
            Fields[3 * box + axis] = field;
            field->Enable(box == 0 || (light && box == 1));
            // Rotate and Translate amounts need no callback, since they are read when Apply is
            // pressed; a scale value may have to be copied to the other axes at once.
            if (box == 2)
                field->ChangeCallback = [this, id](double, VrnDspWxRealSpinCtrlClass *) {
                    OnScaleValue(id);
                };
            row->Add(field, 1, wxALL, 1);
        }
        group->Add(row, 0, wxEXPAND);
        if (box == 2) {
            Uniform = new wxCheckBox(owner, kVrnDspTransformUniform, "Uniform Scale");
            Uniform->Enable(false);
            group->Add(Uniform, 0, wxALL, 1);
        }
        Column->Add(group, 0, wxEXPAND | wxALL, 2);
    }
    auto *apply = new wxButton(this, kVrnDspTransformApply, "Apply");
    apply->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { OnApply(); });
    Column->Add(apply, 0, wxEXPAND | wxALL, 2);
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    auto *reset = new wxButton(this, kVrnDspTransformResetMatrix, "Rst Mat");
    reset->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { OnResetMatrix(); });
    auto *restore = new wxButton(this, kVrnDspTransformRestoreMatrix, "Rst Crnt Mat");
    restore->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { OnRestoreCurrentMatrix(); });
    auto *ok = new wxButton(this, kVrnDspTransformOk, "Ok");
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { CloseTransformPanel(); });
    buttons->Add(reset, 1, wxALL, 1);
    buttons->Add(restore, 1, wxALL, 1);
    buttons->Add(ok, 1, wxALL, 1);
    Column->Add(buttons, 0, wxEXPAND | wxALL, 1);
}

// Makes one kind current, checks its radio button alone and enables its fields alone. An id
// outside the three, or one whose button was not built, changes nothing; for a light that means
// its fields stay enabled.
void VrnDspPanelPreciseTransformClass::SelectTransformType(int Id)
{
    const int chosen = Id - kVrnDspTransformRotateRadio;
    if (chosen < 0 || chosen > 2 || Radios[chosen] == nullptr)
        return;
    ChosenType = chosen;
    for (int box = 0; box < 3; box++) {
        if (Radios[box] != nullptr)
            Radios[box]->SetValue(box == chosen);
        for (int axis = 0; axis < 3; axis++)
            if (Fields[3 * box + axis] != nullptr)
                Fields[3 * box + axis]->Enable(box == chosen);
    }
    // Uniform scaling makes sense for the Scale box alone, so the checkbox follows that choice.
    if (Uniform != nullptr)
        Uniform->Enable(chosen == 2);
}

// Copies a changed scale value to the other two axes while Uniform is checked or Control is held.
// The value itself is copied, not the ratio: with 1, 1, 3 in the fields, setting X to 2 gives 2,
// 2, 2.
void VrnDspPanelPreciseTransformClass::OnScaleValue(int Id)
{
    VrnDspWxRealSpinCtrlClass *changed = Field(Id);
    if (Constructing || CopyingScale || changed == nullptr)
        return;
    if (!(Uniform != nullptr && Uniform->GetValue()) && !changed->IsControlDown())
        return;
    // Writing the other fields may trigger their own callbacks, which land in this method again
    // and must stop at the test above.
    CopyingScale = true;
    for (int axis = 0; axis < 3; axis++) {
        VrnDspWxRealSpinCtrlClass *other = Fields[6 + axis];
        if (other != changed)
            other->SetValue(changed->GetRealValue());
    }
    CopyingScale = false;
}

// Sends the amounts of the chosen kind for the whole transform set. The fields are not reset
// afterwards, so a second press sends the same amounts again.
void VrnDspPanelPreciseTransformClass::OnApply()
{
    if (Animating)
        return;
    // Slots 0 to 2 hold Rotate, 3 to 5 Translate and 6 to 8 Scale.
    auto value = [this](int Index) { return Fields[Index]->GetRealValue(); };
    const VrnDspDbObjectList set = TransformSet();
    // The light test comes first because a light has no radio buttons to set ChosenType, and its
    // Rotate and Scale fields do not exist, so the other branches would read through null
    // pointers.
    if (IsLight() || ChosenType == kTranslateBox) {
        double move[3] = {value(3), value(4), value(5)};
        VrnDspApplyTransformToSelection(set, 0, kVrnDspTransformTranslate, false, move, 0.0);
    } else if (ChosenType == kRotateBox) {
        // One axis at a time, each about the centre the previous turn left.
        for (int axis = 0; axis < 3; axis++) {
            double direction[3] = {0.0, 0.0, 0.0};
            // The axis is a unit vector and the field supplies the angle: 30, 0, 90 sends X with
            // 30, Y with 0, then Z with 90. The order matters, since rotations about different
            // axes do not commute.
            direction[axis] = 1.0;
            VrnDspApplyTransformToSelection(set, 0, kVrnDspTransformRotate, false, direction,
                                            value(axis));
        }
    } else if (ChosenType == kScaleBox) {
        double factors[3] = {value(6), value(7), value(8)};
        VrnDspApplyTransformToSelection(set, 0, kVrnDspTransformScale, false, factors, 0.0);
    }
    UpdateFromObjects(nullptr);
}

void VrnDspPanelPreciseTransformClass::OnResetMatrix()
{
    VrnDBClass *db = Database();
    if (db == nullptr)
        return;
    const VrnDspDbObjectList set = TransformSet();
    for (VrnDspDbObjectClass *object : set)
        db->ResetObjectMatrix(object, false);
    // There may be no transform controller on screen, and with an empty set there is nothing to
    // fit it to.
    if (!set.empty() && db->TransformControl.Controller() != nullptr)
        db->TransformControl.RefitToTransformSet();
    UpdateFromObjects(nullptr);
    VrnDspGetFrameHooks().RefreshAllViews();
}

// Goes back to the matrix saved from Edited when the panel was opened, unlike OnResetMatrix, which
// leaves the new matrix to the database.
void VrnDspPanelPreciseTransformClass::OnRestoreCurrentMatrix()
{
    VrnDBClass *db = Database();
    if (db == nullptr)
        return;
    const VrnDspDbObjectList set = TransformSet();
    for (VrnDspDbObjectClass *object : set) {
        std::memcpy(object->Matrix, SavedMatrix, sizeof(VornHmgnMatType));
        // A plain memory copy tells nobody about the new matrix, so the scene change has to be
        // noted by hand.
        VrnDspNoteSceneChange();
        object->GetSetLstNeedsUpd(1);
    }
    db->TransformControl.RefitToTransformSet();
    VrnDspDbObjTransCtrlrClass *controller = db->TransformControl.Controller();
    if (controller == nullptr) {
        KelmoLogPrintMsg("Failed to fetch transform control object to update.\n", kKelmoLogError);
        return;
    }
    // Written after the refit, so that the saved matrix is what the controller ends up with.
    std::memcpy(controller->Matrix, SavedMatrix, sizeof(VornHmgnMatType));
    VrnDspNoteSceneChange();
    UpdateFromObjects(nullptr);
    VrnDspGetFrameHooks().RefreshAllViews();
}

// Null stands for the whole transform set. In animation mode, objects that are ghosts of
// key-frames have their new placement written back to the key-frame; the edited object itself is
// passed over.
void VrnDspPanelPreciseTransformClass::UpdateFromObjects(const VrnDspDbObjectList *Objects)
{
    const VrnDspDbObjectList objects = Objects != nullptr ? *Objects : TransformSet();
    if (Animating && KeyFrames != nullptr)
        for (VrnDspDbObjectClass *object : objects)
            if (object != Edited && KeyFrames->GhostIndex(object) >= 0)
                KeyFrames->UpdateKeyFrameFromGhostObject(object);
    // False tells the owner that the panel is still open; CloseTransformPanel passes true.
    if (Notify != nullptr)
        Notify(NotifyData, false);
}

// Lets an owner that is going away stop further calls. Just a matching non-null pointer counts, so
// one owner cannot silence another's callback.
void VrnDspPanelPreciseTransformClass::ForgetNotification(const void *Data)
{
    if (Data != nullptr && Data == NotifyData)
        Notify = nullptr;
}

void VrnDspPanelPreciseTransformClass::CloseTransformPanel()
{
    HighlightKey(-1);
    if (Animating) {
        CloseAnimation();
        return;
    }
    // The panel goes with the first object: nothing of it is used after that.
    const VrnDspTransformNotifyFunc notify = Notify;
    void *const data = NotifyData;
    VrnDspTransformPanelHost &host = Host;
    VrnDBClass *db = Database();
    // Makes sure the host is asked to close the page once: with the first object, or after the
    // loop when the set was empty.
    bool open = true;
    for (VrnDspDbObjectClass *object : TransformSet()) {
        // The loop walks its own copy of the set, which matters because this call is meant to take
        // the object out of the selection.
        object->SelectForTransform(false, 0);
        if (open) {
            open = false;
            host.CloseTransformPage(this);
        }
        VrnDspGetFrameHooks().RefreshAllViews();
    }
    if (open)
        host.CloseTransformPage(this);
    if (db != nullptr)
        db->ClearTransformSet();
    // Uses the copies made above, as the members may be gone with the panel.
    if (notify != nullptr)
        notify(data, true);
}

// Shares the client width among the list's columns, holding back 45 pixels and allowing no column
// under 55. With five columns, 645 pixels give (645 - 45) / 5 = 120 each, while 245 would give 40
// and is raised to 55.
void VrnDspPanelPreciseTransformClass::OnSize(wxSizeEvent &Event)
{
    if (Animating && List != nullptr) {
        const int columns = List->GetNumberCols();
        // Also prevents a division by zero while the list has no columns.
        if (columns > 0) {
            const int width = std::max(55, (GetClientSize().GetWidth() - 45) / columns);
            for (int col = 0; col < columns; col++)
                List->SetColSize(col, width);
        }
    }
    // Passes the event on so that the window's normal size handling still runs.
    Event.Skip();
}
