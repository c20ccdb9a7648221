// The animation mode of the precise-transformation panel: the key-frame
// list, its edits, the ghosts and closing with a new animation.
#include <cstdlib>
#include <cstring>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "VrnDB.h"
#include "VrnDspKeyFrameAnim.h"
#include "VrnDspListGridModel.h"
#include "VrnDspLog.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnDspPanelPreciseTransform.h"
#include "VrnDspPickIndex.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspSelectionList.h"
#include "VrnDspSpin.h"
#include "VrnDspWxDlg.h"
#include "VrnDspWxDlgMessages.h"
#include "attr.h"

namespace
{

// Limit of the frame-time field on both sides; negative times can be typed too.
constexpr double kHuge = 1e30;

// KeyFrameFromRow goes the other way and expects rotation in columns 0 to 2, translation in 3 to
// 5, the single scale in 6 and the time in the row title.
VrnDspKeyFrameRow RowOf(const VrnDspAnimKeyFrameStruct &Key)
{
    VrnDspKeyFrameRow row;
    row.Rotation[0] = Key.RotX;
    row.Rotation[1] = Key.RotY;
    row.Rotation[2] = Key.RotZ;
    row.Translation[0] = Key.MoveX;
    row.Translation[1] = Key.MoveY;
    row.Translation[2] = Key.MoveZ;
    row.Scale = Key.Scale;
    row.Time = Key.Time;
    return row;
}

// A cell that is not a number counts as 0.
double CellNumber(const std::string &Text)
{
    char *end = nullptr;
    const double value = std::strtod(Text.c_str(), &end);
    // strtod leaves end at the start when it finds no number. A leading number is enough: "1.5x"
    // gives 1.5, "x" gives 0.
    return end == Text.c_str() ? 0.0 : value;
}

// Accepts a null ghost, so HighlightKey can pass on the result of Ghost unchecked.
void SetGhostColour(VrnDspDbObjectClass *Ghost, int Red, int Green, int Blue)
{
    if (Ghost == nullptr || Ghost->KernelObj == nullptr)
        return;
    // The kernel object takes the colour first, because the sync that follows reads the properties
    // from there.
    AttrIDSetObjectRGBColor(Ghost->KernelObj, Red, Green, Blue);
    Ghost->SyncPropsFromKernel(false, true);
    Ghost->GetSetLstNeedsUpd(1);
}

} // namespace

// An animation to be edited must already be in KeyFrames, since the check boxes take their first
// state from it. Without one they start with piecewise off and quaternion on, the same defaults
// ApplyAnimOptions uses for a missing box.
void VrnDspPanelPreciseTransformClass::BuildAnimationControls(wxSizer *Column)
{
    auto *options = new wxBoxSizer(wxHORIZONTAL);
    Piecewise = new wxCheckBox(this, kVrnDspTransformPiecewise, "Piecewise Lin.");
    QuaternionRot = new wxCheckBox(this, kVrnDspTransformQuaternion, "Quaternion Rot.");
    Piecewise->SetValue(KeyFrames != nullptr && KeyFrames->Linear);
    QuaternionRot->SetValue(KeyFrames == nullptr || KeyFrames->Quaternion);
    for (wxCheckBox *box : {Piecewise, QuaternionRot}) {
        box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &Event) { OnAnimOption(Event.GetId()); });
        options->Add(box, 1, wxALL, 2);
    }
    Column->Add(options, 0, wxEXPAND);

    List = new VrnDspPanelMdlrListClass(this, this, VRN_DSP_LIST_KEY_FRAMES, wxSize(-1, 200),
                                        nullptr, VRN_DSP_PT_TYPE_E3, false, "%.4lf");
    List->SetToolTip(wxString("List of all key frames of the currently created or edited "
                              "animation.\nThe following commands are available:\n") +
                     "\nIn animation key-frame list:\n+ Left-mouse-click to select a key-frame.\n"
                     "+ Press 'c' to copy & duplicate selected key-frame.\n+ Press 'd' to delete "
                     "selected key-frame.\n+ Shift-left-mouse-click to (de)activate a 3D "
                     "transformation controller widget on a key-frame.\n");
    Column->Add(List, 1, wxEXPAND | wxALL, 2);

    auto *timeRow = new wxBoxSizer(wxHORIZONTAL);
    auto *label = new wxStaticText(this, wxID_ANY, "Active Frame Time:");
    FrameTime = new VrnDspWxRealSpinCtrlClass(0.0, 0.0, -kHuge, kHuge, 0.2, 1.0, this,
                                              kVrnDspTransformFrameTime, 0,
                                              wxSize(10 * GetLayoutCharWidth(), -1), 0, true);
    // Blank rather than 0, which would read as the time of a real key frame.
    FrameTime->ChangeValue(wxEmptyString);
    FrameTime->ChangeCallback = [this](double Time, VrnDspWxRealSpinCtrlClass *) {
        OnFrameTime(Time);
    };
    label->SetToolTip("Displays and sets time for new currently selected animation position.");
    timeRow->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    timeRow->Add(FrameTime, 1, wxALL, 2);
    Column->Add(timeRow, 0, wxEXPAND);

    auto *ok = new wxButton(this, kVrnDspTransformOk, "Ok");
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { CloseTransformPanel(); });
    Column->Add(ok, 0, wxEXPAND | wxALL, 2);
}

// Loads the list afresh from KeyFrames, which holds the actual data; without an animation the list
// is loaded with no rows.
void VrnDspPanelPreciseTransformClass::ReloadList()
{
    if (List == nullptr)
        return;
    std::vector<VrnDspKeyFrameRow> rows;
    if (KeyFrames != nullptr)
        for (const VrnDspAnimKeyFrameStruct &key : KeyFrames->KeyFrames())
            rows.push_back(RowOf(key));
    List->LoadKeyFrames(rows);
}

// Blanks the field when Row is out of range, for instance -1. WritingKeyTime is raised around the
// write so that OnFrameTime does not take the value for a typed one.
void VrnDspPanelPreciseTransformClass::ShowKeyTime(int Row)
{
    if (FrameTime == nullptr)
        return;
    WritingKeyTime = true;
    if (KeyFrames != nullptr && Row >= 0 && Row < KeyFrames->Count())
        FrameTime->SetValue(KeyFrames->KeyFrames()[static_cast<size_t>(Row)].Time);
    else
        FrameTime->ChangeValue(wxEmptyString);
    WritingKeyTime = false;
}

// Moves the active key frame in time by replacing it with a copy that differs only there. Calls
// are ignored during construction, while the panel itself writes the field and while the list is
// still handling a key-frame click.
void VrnDspPanelPreciseTransformClass::OnFrameTime(double Time)
{
    if (Constructing || WritingKeyTime || KeyFrames == nullptr || List == nullptr ||
        List->Model().KeyFrameClickBusy())
        return;
    const int row = List->Model().ActiveKeyFrame();
    if (row < 0 || row >= KeyFrames->Count())
        return;
    VrnDspAnimKeyFrameStruct key = KeyFrames->KeyFrames()[static_cast<size_t>(row)];
    if (key.Time == Time)
        return;
    const double oldTime = key.Time;
    key.Time = Time;
    // A refused time leaves the old key frame in place, so the field is set back to match it,
    // under the same guard as in ShowKeyTime.
    if (!KeyFrames->ReplaceKeyFrame(row, key)) {
        WritingKeyTime = true;
        FrameTime->SetValue(oldTime);
        WritingKeyTime = false;
    } else {
        // The new time can change the key frame's row, so it is looked up by time and clicked to
        // stay active. With keys in time order at 0, 1 and 2, moving the first to 1.5 makes it row
        // 1. Exact comparison works because Time is the very value just stored.
        for (int i = 0; i < KeyFrames->Count(); i++)
            if (KeyFrames->KeyFrames()[static_cast<size_t>(i)].Time == Time) {
                List->Model().ClickKeyFrame(i, 0);
                break;
            }
        List->ShowCells();
    }
    ApplyAnimOptions();
}

void VrnDspPanelPreciseTransformClass::OnAnimOption(int Id)
{
    if (Constructing || KeyFrames == nullptr)
        return;
    if (Id == kVrnDspTransformPiecewise)
        KeyFrames->Linear = Piecewise->GetValue();
    else if (Id == kVrnDspTransformQuaternion)
        KeyFrames->Quaternion = QuaternionRot->GetValue();
    // The curves depend on both options, so they are rebuilt before ApplyAnimOptions writes to the
    // object.
    KeyFrames->UpdateCurves();
    ApplyAnimOptions();
}

// Below two key frames nothing is written, and whatever the edited object has stored stays as it
// is. The check boxes are the source of both options; a missing box counts as piecewise off or
// quaternion on.
void VrnDspPanelPreciseTransformClass::ApplyAnimOptions()
{
    if (KeyFrames == nullptr || KeyFrames->Count() < 2)
        return;
    KeyFrames->Linear = Piecewise != nullptr && Piecewise->GetValue();
    KeyFrames->Quaternion = QuaternionRot == nullptr || QuaternionRot->GetValue();
    VrnDspAnimWriteKeyFrames(Edited, KeyFrames.get());
}

VrnDspDbObjectClass *VrnDspPanelPreciseTransformClass::KeyFrameObject(int Row) const
{
    return KeyFrames != nullptr ? KeyFrames->Ghost(Row) : nullptr;
}

// Only notes the change; the work is done in Update, so the list has to call this first.
void VrnDspPanelPreciseTransformClass::SetChangedWidget(int Row, int Kind, int Modifiers)
{
    ChangedRow = Row;
    ChangeKind = Kind;
    ChangeModifiers = Modifiers;
}

void VrnDspPanelPreciseTransformClass::Update(wxWindow *, bool, int, int)
{
    const int kind = ChangeKind;
    // Each noted change is used once: another Update without a new SetChangedWidget finds kind 0.
    ChangeKind = 0;
    if (KeyFrames == nullptr)
        return;
    VrnDspDbObjectClass *ghost = KeyFrames->Ghost(ChangedRow);
    switch (kind) {
    case VRN_DSP_LIST_CELL_EDITED:
    case VRN_DSP_LIST_DRAGGED:
        KeyFrameFromRow();
        break;
    case VRN_DSP_LIST_DUPLICATED:
        // ChangedRow is the place of the new key frame and the row before it is the source. With
        // three key frames, ChangedRow 3 extends the animation past its end, while ChangedRow 1
        // gets a key frame between rows 0 and 1.
        AddKeyFrame(KeyFrames->Ghost(ChangedRow - 1), ChangedRow);
        break;
    case VRN_DSP_LIST_ROW_DELETED: {
        if (SelectedKey == ChangedRow)
            SelectedKey = -1;
        // The removed ghost is handed over to this pointer and destroyed at the end of the case,
        // after the time field has moved on to the key frame that is active now.
        std::unique_ptr<VrnDspDbObjectClass> removed(KeyFrames->RemoveKeyFrame(ChangedRow, true));
        ShowKeyTime(List->Model().ActiveKeyFrame());
        break;
    }
    case VRN_DSP_LIST_ROW_SELECTED:
        ShowKeyTime(ChangedRow);
        HighlightKey(ChangedRow);
        break;
    case VRN_DSP_LIST_ALT_CLICKED:
        // Here the data flows from the view to the key frame: the ghost's present placement is
        // read back.
        if (ghost != nullptr)
            KeyFrames->UpdateKeyFrameFromGhost(ChangedRow);
        break;
    default:
        return;
    }
    ApplyAnimOptions();
    VrnDspGetFrameHooks().RefreshAllViews();
}

// Turns the edited cells of ChangedRow into a complete key frame and replaces the old one. Missing
// cells and text that is not a number become 0.
void VrnDspPanelPreciseTransformClass::KeyFrameFromRow()
{
    const VrnDspListGridModel &cells = List->Model();
    const int row = ChangedRow;
    if (row < 0 || row >= cells.RowCount())
        return;
    VrnDspAnimKeyFrameStruct key;
    const std::vector<std::string> &titles = cells.RowTitles();
    key.Time = row < static_cast<int>(titles.size()) ? CellNumber(titles[static_cast<size_t>(row)])
                                                     : 0.0;
    // The order of these pointers is the column order of the list.
    double *fields[7] = {&key.RotX, &key.RotY, &key.RotZ, &key.MoveX,
                         &key.MoveY, &key.MoveZ, &key.Scale};
    for (int col = 0; col < 7; col++)
        *fields[col] = col < cells.ColCount() ? CellNumber(cells.Cell(row, col)) : 0.0;
    KeyFrames->ReplaceKeyFrame(row, key);
}

// Gives the previously selected ghost the edited object's own colour again and paints the new one
// in the highlight colour. SelectedKey remembers the row for the next call.
void VrnDspPanelPreciseTransformClass::HighlightKey(int Row)
{
    if (KeyFrames == nullptr)
        return;
    VrnDspDbObjectClass *previous = KeyFrames->Ghost(SelectedKey);
    VrnDspDbObjectClass *next = KeyFrames->Ghost(Row);
    SelectedKey = Row;
    // Clicking the selected row again needs no repainting; this also covers two null ghosts.
    if (previous == next)
        return;
    // White remains when there is no kernel object to take the colour from.
    int red = 255, green = 255, blue = 255;
    if (Edited != nullptr && Edited->KernelObj != nullptr)
        AttrIDGetObjectRGBColor(Edited->KernelObj, &red, &green, &blue);
    SetGhostColour(previous, red, green, blue);
    if (VrnDBClass *db = VrnDspGetDB()) {
        const VrnDspRGBColorStruct &high = db->ConfigPanelSettings.HighlightColor[0];
        SetGhostColour(next, high.Red, high.Green, high.Blue);
    }
}

// Chooses the new key frame by Index. With two key frames, Index 2 or more extrapolates, Index 1
// takes the middle and Index 0 keeps the default values of the structure. Object is used only in
// the first case.
void VrnDspPanelPreciseTransformClass::AddKeyFrame(VrnDspDbObjectClass *Object, int Index)
{
    if (KeyFrames == nullptr)
        return;
    const int count = KeyFrames->Count();
    VrnDspAnimKeyFrameStruct key;
    if (Index >= count) {
        VrnDspAnimKeyFrameFromObject(Object, key);
        if (count > 0)
            KeyFrames->ExtrapolateKeyFrame(key);
        else
            key.Time = 0.0;
    } else if (Index > 0) {
        KeyFrames->MidKeyFrame(Index, key);
    }
    KeyFrames->AddKeyFrame(key, nullptr, false);
    ApplyAnimOptions();
    ReloadList();
    // Adding gives no row back, so the new key frame is found by its time; its ghost starts
    // outside interactive transformation.
    for (int i = 0; i < KeyFrames->Count(); i++)
        if (KeyFrames->KeyFrames()[static_cast<size_t>(i)].Time == key.Time)
            KeyFrames->Ghost(i)->TransformMode = 0;
}

// The way out that discards the edits. The edited object is put right first, then the ghosts go,
// and the page is closed last because that deletes the panel.
void VrnDspPanelPreciseTransformClass::RestoreAndClose()
{
    VrnDspTransformPanelHost &host = Host;
    if (Edited != nullptr) {
        std::memcpy(Edited->Matrix, SavedMatrix, sizeof(VornHmgnMatType));
        VrnDspNoteSceneChange();
        Edited->GetSetLstNeedsUpd(1);
        Edited->SetVisible(1, false);
        // Key frames stored while editing are dropped with the animation:
        // the object keeps the ones it came with.
        if (Animating && Edited->KernelObj != nullptr) {
            // Both attributes are removed before the saved ones return, so none is stored twice,
            // and an object that came without key frames ends without them.
            AttrIDFreeOneAttribute(&Edited->KernelObj->Attr, kVrnDspAttrAnimKeys);
            AttrIDFreeOneAttribute(&Edited->KernelObj->Attr, kVrnDspAttrAnimCurves);
            if (SavedKeys != nullptr)
                AttrIDSetObjectObjAttrib(Edited->KernelObj, kVrnDspAttrAnimKeys, SavedKeys, FALSE);
            if (SavedCurves != nullptr)
                AttrIDSetObjectObjAttrib(Edited->KernelObj, kVrnDspAttrAnimCurves, SavedCurves,
                                         FALSE);
            // The saved attributes now hang on the object, so the panel gives up its pointers to
            // them.
            SavedKeys = SavedCurves = nullptr;
        }
    }
    // The ghosts leave the views with the panel.
    KeyFrames.reset();
    VrnDspClearTempDisplayObjects();
    // The panel may be gone after this call, so no member may be used below it.
    host.CloseTransformPage(this);
    VrnDspGetFrameHooks().RefreshAllViews();
}

// Ends interactive transformation first, then either asks what to do about too few key frames or
// stores the animation and closes the panel.
void VrnDspPanelPreciseTransformClass::CloseAnimation()
{
    VrnDBClass *db = VrnDspGetDB();
    if (KeyFrames != nullptr)
        for (int i = 0; i < KeyFrames->Count(); i++) {
            VrnDspDbObjectClass *ghost = KeyFrames->Ghost(i);
            if (ghost != nullptr && ghost->TransformMode != 0) {
                ghost->SelectForTransform(false, 0);
                VrnDspGetFrameHooks().RefreshAllViews();
            }
        }
    // The loop runs over a copy of the list, because removing an object changes the set being
    // walked.
    if (db != nullptr)
        for (VrnDspDbObjectClass *object : VrnDspDbObjectList(db->TransformSetRoot->Children))
            db->RemoveFromTransformSet(object);
    if (KeyFrames == nullptr || KeyFrames->Count() < 2) {
        int answer;
        {
            // The dialog hangs on the panel: it must be gone before the panel goes.
            VrnDspWxDlgConfirmClass dialog(this,
                                           "Cannot create animation with less than two key-frames.",
                                           "Press OK to return and add more key-frames.",
                                           "Press Cancel to abort this animation creation.", false);
            answer = dialog.ShowModal();
        }
        // Any answer but Cancel leaves the panel open with its key frames, so more can be added.
        if (answer == kVrnDspDialogCancel)
            RestoreAndClose();
        return;
    }
    KeyFrames->Linear = Piecewise->GetValue();
    KeyFrames->Quaternion = QuaternionRot->GetValue();
    VrnDspDbObjectClass *edited = Edited;
    VrnDspTransformPanelHost &host = Host;
    host.OpenAnimManager(edited);
    if (edited != nullptr) {
        // The object returns to the matrix it had when the panel opened; the edited poses live on
        // in the key frames.
        std::memcpy(edited->Matrix, SavedMatrix, sizeof(VornHmgnMatType));
        VrnDspNoteSceneChange();
        edited->GetSetLstNeedsUpd(1);
    }
    if (db != nullptr && db->PolygonSelection)
        db->PolygonSelection->Clear();
    // The key frames stay on the object; the ghosts leave the views.
    VrnDspAnimWriteKeyFrames(edited, KeyFrames.get());
    KeyFrames.reset();
    VrnDspClearTempDisplayObjects();
    if (edited != nullptr)
        edited->SetVisible(1, false);
    host.CloseTransformPage(this);
    VrnDspGetFrameHooks().RefreshAllViews();
}
