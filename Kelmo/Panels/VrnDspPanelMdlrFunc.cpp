/*
 * Runs a modeling function from its controls. Control events arrive at the On... handlers, which
 * filter them and pass them to Update for an intermediate run or to OnCommand for a button; both
 * reach the function through RunFunction. FuncInfo carries the event, the changed control and the
 * results between panel and function. Nothing runs through Update until BuildButtonsRow sets
 * Ready, and Closing blocks further commands once Ok or Cancel has gone through. A nested panel
 * also hands its result to the parent panel and makes that one run again.
 */
#include "VrnDspPanelMdlrFunc.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/scrolwin.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "VrnDB.h"
#include "VrnDspDbNames.h"
#include "VrnDspDbObject.h"
#include "VrnDspFileFilter.h"
#include "VrnDspLog.h"
#include "VrnDspObjPicker.h"
#include "VrnDspSpin.h"
#include "VrnDspToolTips.h"
#include "VrnDspWxDlgChoosers.h"
#include "VrnDspWxDlgFile.h"
#include "VrnDspWxDlgMessages.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrLclData.h"
#include "VrnMdlrResults.h"

namespace
{

const wxColour kOptionTextColour(160, 0, 0);

// Options take two places in a row; a full row goes into the parent.
class OptionRows
{
  public:
    explicit OptionRows(wxSizer *Parent) : Parent(Parent) {}
    void Add(wxWindow *Item) { Add(static_cast<wxObject *>(Item), nullptr); }
    // Either Sizer or Window is used, with Sizer first; Window must really be a wxWindow, as the
    // cast is not checked. Three options give one full row, and the third waits in a new row until
    // Finish is called.
    void Add(wxObject *Window, wxSizer *Sizer)
    {
        if (Row == nullptr)
            Row = new wxBoxSizer(wxHORIZONTAL);
        if (Sizer != nullptr)
            Row->Add(Sizer, 0, wxALL, 5);
        else
            Row->Add(static_cast<wxWindow *>(Window), 0, wxALL, 5);
        if (Row->GetItemCount() == 2)
            Finish();
    }
    void Finish()
    {
        // Without an open row nothing is added, so calling this after an even number of options
        // leaves no empty row.
        if (Row != nullptr)
            Parent->Add(Row, 0, wxALL, 2);
        // The parent sizer owns the row from here on; the next option must start a new one.
        Row = nullptr;
    }

  private:
    wxSizer *Parent;
    wxBoxSizer *Row = nullptr;
};

// The scrolled area of the parameters. Its scrolled size follows its content
// on every layout, not only when it is resized: a picker's new label or a
// nested panel's row changes the content alone.
class ScrollBody : public wxScrolledWindow
{
  public:
    explicit ScrollBody(wxWindow *Parent)
        : wxScrolledWindow(Parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL, "parameters")
    {
    }

    bool Layout() override
    {
        // Setting the scrolled size lays the area out again.
        if (!Fitting) {
            // The layout that FitInside brings about finds the flag set and goes straight to the
            // base class, which stops the recursion at one level.
            Fitting = true;
            FitInside();
            Fitting = false;
        }
        return wxScrolledWindow::Layout();
    }

  private:
    bool Fitting = false;
};

} // namespace

// Takes over FI, which the destructor frees. The parameter controls are added afterwards by
// VrnDspBuildFuncPanel, so no run is made here.
VrnDspPanelMdlrFuncClass::VrnDspPanelMdlrFuncClass(wxWindow *Parent, VrnMdlrFuncInfoStruct *FI,
                                                   const VrnMdlrFuncTableStruct *Row, int FuncId,
                                                   const VrnMdlrPanelNestStruct *Nest)
    : VrnDspPanelClass(Parent, kVrnDspPanelMdlrWindowId, wxDefaultPosition, wxSize(230, 600),
                       wxBORDER_SIMPLE | wxTAB_TRAVERSAL),
      FuncTbl(Row), FuncId(FuncId), FuncInfo(FI)
{
    Body = new ScrollBody(this);
    FuncInfo->Panel = static_cast<VrnMdlrPanelInterface *>(this);
    VrnMdlrMakeLocalData(FuncInfo);
    ClearTempsOnUpdate = (Row->Flags & VRN_MDLR_FLAG_KEEP_TEMPS) == 0;
    // NewParamRecord and ParamRecord hand out references and pointers into this vector. Reserving
    // the maximum keeps them valid while further records are added.
    ParamRecords.reserve(VRN_DSP_PANEL_MAX_PARAM_RECORDS);
    JoinParent(Nest);
    VrnMdlrAddOpenPanel(this);

    // Command events climb from the controls through the scrolled area to the panel, so one
    // binding here serves the controls of every parameter.
    Bind(wxEVT_TEXT, &VrnDspPanelMdlrFuncClass::OnValueChanged, this);
    Bind(wxEVT_SLIDER, &VrnDspPanelMdlrFuncClass::OnValueChanged, this);
    Bind(wxEVT_SPINCTRL, &VrnDspPanelMdlrFuncClass::OnValueChanged, this);
    Bind(wxEVT_BUTTON, &VrnDspPanelMdlrFuncClass::OnButton, this);
    Bind(wxEVT_CHECKBOX, &VrnDspPanelMdlrFuncClass::OnOptionCheck, this);
    Bind(wxEVT_CHOICE, &VrnDspPanelMdlrFuncClass::OnChoiceChanged, this);
    Bind(wxEVT_KEY_DOWN, &VrnDspPanelMdlrFuncClass::OnKeyDown, this);
    // Key events do not climb to the parent as command events do, so the scrolled area needs its
    // own binding.
    Body->Bind(wxEVT_KEY_DOWN, &VrnDspPanelMdlrFuncClass::OnKeyDown, this);
    // Tables share the width the scrolled area shows.
    Body->Bind(wxEVT_SIZE, &VrnDspPanelMdlrFuncClass::OnSize, this);
    Bind(wxEVT_MENU, &VrnDspPanelMdlrFuncClass::OnPickerMenu, this);
}

VrnDspPanelMdlrFuncClass::~VrnDspPanelMdlrFuncClass()
{
    // A panel destroyed without a finished Ok or Cancel is treated as cancelled. Closing is set
    // first so that a post-action asked for during this last run is ignored by OnCommand.
    if (!Closing) {
        Closing = true;
        if (VrnDspDbObjectClass *edited = EditedObject())
            edited->BeingEdited = false;
        VrnMdlrClearThisModelingFuncTempDisplayObjs(FuncInfo, true);
        RunFunction(VRN_MDLR_EVENT_CANCEL, true);
    }
    // The links to other panels and the entry in the list of open panels go before FuncInfo is
    // freed, so nobody finds a panel with no data behind it.
    LeaveRelatives();
    VrnMdlrRemoveOpenPanel(this);
    FuncInfo->Panel = nullptr;
    VrnMdlrFreeFuncInfo(FuncInfo);
    delete FuncInfo;
}

// Gives null for an index out of range, so the -1 of FindParamOfControl can be passed straight in.
const VrnMdlrPanelParamStruct *VrnDspPanelMdlrFuncClass::ParamRecord(int Index) const
{
    if (Index < 0 || Index >= static_cast<int>(ParamRecords.size()))
        return nullptr;
    return &ParamRecords[static_cast<std::size_t>(Index)];
}

VrnMdlrPanelParamStruct &VrnDspPanelMdlrFuncClass::NewParamRecord(VrnMdlrExprType Word)
{
    VrnMdlrPanelParamStruct &record = ParamRecords.emplace_back();
    record.Kind = Word & VRN_MDLR_KIND_MASK;
    record.HighFlags = Word & 0xff00000000ULL;
    record.Class = VrnMdlrClassifyParam(Word);
    // Slots start as null, and slot 1 can therefore be compared with a button even if the
    // parameter has none.
    record.Controls.assign(3, nullptr);
    return record;
}

void VrnDspPanelMdlrFuncClass::BuildOptionsRow(wxSizer *Parent,
                                               const VrnDspPanelOptionStates &States)
{
    OptionRows rows(Parent);
    const int height = GetLineHeight() + 2;
    // Returns null for an option that is not offered, and the member for that box then stays null.
    auto box = [&](int State, int Id, const char *Text, int Columns, const char *Tip) {
        if (State <= 0)
            return static_cast<wxCheckBox *>(nullptr);
        auto *check = new wxCheckBox(Body, Id, Text, wxDefaultPosition,
                                     wxSize(Columns * GetLayoutCharWidth(), height));
        check->SetForegroundColour(kOptionTextColour);
        check->SetValue(State == 2);
        check->SetToolTip(Tip);
        VrnDspAtLeastBestSize(check);
        rows.Add(check);
        return check;
    };
    UpdateBox = box(States.Update, kVrnDspPanelMdlrUpdateId, "Update", 9,
                    "Enables continuous display update of\nintermediate constructed geometry");
    // Without a box the setting made earlier through SetUpdatesEnabled must survive. The other
    // options simply count as off when they have no box.
    if (UpdateBox != nullptr)
        UpdateOn = States.Update == 2;
    HideParamsBox = box(States.HideParams, kVrnDspPanelMdlrHideParamsId, "Hide Params", 12,
                        "Hides all parameters that are geometric,\nupon a successful completion "
                        "of this function");
    HideParamsOn = States.HideParams == 2;
    WXYZBox = box(States.WXYZ, kVrnDspPanelMdlrWXYZId, "W/XYZ", 12,
                  "Check to edit W independently or\nuncheck to also affect XYZ so point "
                  "stays put");
    WXYZOn = States.WXYZ == 2;
    NegateBox = box(States.Negate, kVrnDspPanelMdlrNegateId, "Negate", 12,
                    "Negate (flip orientation) to returned object");
    NegateOn = States.Negate == 2;
    if (VrnDspDbObjectClass *edited = EditedObject()) {
        // Offered just when an existing object is being edited. The fixed state 1 creates the box;
        // the tick is then set from the object's present visibility.
        ShowBox = box(1, kVrnDspPanelMdlrShowId, "Show", 9,
                      "Check to show the object\nUncheck to hide it");
        ShowBox->SetValue(edited->SetVisible(kVrnDspQueryFlag, false) != 0);
    }
    if (States.PtSizeShown) {
        auto *pair = new wxBoxSizer(wxHORIZONTAL);
        auto *label = new wxStaticText(Body, wxID_ANY, "PtSize:");
        label->SetForegroundColour(kOptionTextColour);
        label->SetToolTip("Controls the relative size of drawn (control) points");
        PointSizeValue = States.PointSize;
        // The lower limit keeps the size above zero. The two amounts after the limits are one and
        // five percent of the starting size, for example 0.0005 and 0.0025 for 0.05, so they suit
        // small and large sizes alike.
        PtSizeField = new VrnDspWxRealSpinCtrlClass(
            States.PointSize, 0.0, 1e-5, 1e30, 0.01 * States.PointSize, 0.05 * States.PointSize,
            Body, kVrnDspPanelMdlrPtSizeId, 0, wxSize(40, 20), 0, false);
        PtSizeField->SetToolTip("Controls the size of drawn (control) points");
        pair->Add(label, 0, wxALIGN_CENTER_VERTICAL);
        pair->Add(PtSizeField, 0, wxALIGN_CENTER_VERTICAL);
        rows.Add(nullptr, pair);
    }
    auto button = [&](bool Shown, int Id, const char *Text, const char *Tip) {
        if (!Shown)
            return;
        auto *b = new wxButton(Body, Id, Text);
        b->SetForegroundColour(kOptionTextColour);
        b->SetToolTip(Tip);
        rows.Add(b);
    };
    button(States.UndoShown, kVrnDspPanelMdlrUndoId, "Undo", "Press to undo last operation");
    button(States.ResetParamsShown, kVrnDspPanelMdlrResetParamsId, "Reset Params",
           "Press to reset all parameters to default values");
    // Places a last row that holds one option; without it that option would belong to no layout.
    rows.Finish();
}

void VrnDspPanelMdlrFuncClass::BuildButtonsRow(wxSizer *Parent,
                                               const VrnDspPanelButtonChoice &Buttons)
{
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    // The fixed 1 stands for Cancel. With Ok and Apply also wanted, 200 / 3 gives 66 for a button;
    // with neither, the one button gets 200.
    const int width = 200 / (1 + (Buttons.HideOk ? 0 : 1) + (Buttons.HideApply ? 0 : 1));
    // When an existing object is edited, neither Apply nor Cancel is made, and the panel is left
    // with Ok at most.
    const bool edits = FuncInfo->ResultName != nullptr;
    auto add = [&](int Id, const char *Label) {
        row->Add(new wxButton(this, Id, Label, wxDefaultPosition, wxSize(width, -1)));
    };
    if (!Buttons.HideOk)
        add(kVrnDspPanelMdlrOkId, Buttons.CommitLabel ? "Commit" : "Ok");
    if (!Buttons.HideApply && !edits)
        add(kVrnDspPanelMdlrApplyId, "Apply");
    if (!Buttons.HideCancel && !edits)
        add(kVrnDspPanelMdlrCancelId, "Cancel");
    Parent->Add(row, 0, wxALL, 5);
    VrnDspSetToolTipsOfChildren(this);
    // Events raised while the controls were being built have been dropped by Update because Ready
    // was false. From here on they count, and the run below shows the starting values if updates
    // are on.
    Ready = true;
    Update(nullptr, true, VRN_MDLR_EVENT_INTERMEDIATE, 0);
}

bool VrnDspPanelMdlrFuncClass::Layout()
{
    // The base class goes first, as it gives the scrolled area its size; the area can then lay out
    // its content within it.
    const bool done = VrnDspPanelClass::Layout();
    if (Body != nullptr)
        Body->Layout();
    return done;
}

bool VrnDspPanelMdlrFuncClass::OptionOn(VrnMdlrPanelOption Option) const
{
    switch (Option) {
    case VrnMdlrPanelOption::Update:
        return UpdateOn;
    case VrnMdlrPanelOption::HideParams:
        return HideParamsOn;
    case VrnMdlrPanelOption::Negate:
        return NegateOn;
    case VrnMdlrPanelOption::WXYZ:
        break;
    }
    // The WXYZ case leaves the switch to end here, so that an unlisted value also gets a defined
    // answer.
    return WXYZOn;
}

// Returns the old setting so that a caller can put it back, as ResetParams does. The Update box
// itself is not touched.
bool VrnDspPanelMdlrFuncClass::SetUpdatesEnabled(bool On)
{
    const bool previous = UpdateOn;
    UpdateOn = On;
    return previous;
}

// Lets a control describe its change in more detail before a run. Update resets the three values
// after a successful run, so they must be set again for the next change.
void VrnDspPanelMdlrFuncClass::SetChangedWidget(int Minor, int Value, int Data)
{
    FuncInfo->IntermediateWidgetMinor = Minor;
    FuncInfo->ChangedValue = Value;
    FuncInfo->ChangedData = Data;
}

// Makes an intermediate run after a change. Changed is the control behind it, or null when no
// single one is meant. Nothing happens, and nothing is reported, while the panel is being built or
// closed, while updates are off, or when the table row has no function.
void VrnDspPanelMdlrFuncClass::Update(wxWindow *Changed, bool ClearTemporaries, int Event,
                                      int Value)
{
    if (!Ready || !UpdateOn || Closing || FuncTbl->ModelingFunc == nullptr)
        return;
    // Views are refreshed once, by the parent's own run.
    const bool nestedRefresh = ParentPanel != nullptr && ParentParamIndex >= 0 &&
                               ParentPanel->UpdateOn;
    // Both must agree: the caller asks for the clearing, and a function with the keep-temporaries
    // flag refuses it.
    if (ClearTemporaries && ClearTempsOnUpdate)
        VrnMdlrClearThisModelingFuncTempDisplayObjs(FuncInfo, true);
    if (Changed != nullptr) {
        int minor = -1;
        FuncInfo->IntermediateWidgetMajor = FindParamOfControl(Changed, &minor);
        const VrnMdlrPanelParamStruct *record = ParamRecord(FuncInfo->IntermediateWidgetMajor);
        // Minor is taken over just for kinds with several controls. For the others a value left by
        // SetChangedWidget stays and reaches the function.
        if (record != nullptr && (record->Class == VrnMdlrParamKind::PointVector ||
                                  record->Class == VrnMdlrParamKind::MultiSelect ||
                                  record->Class == VrnMdlrParamKind::AnimPlayer))
            FuncInfo->IntermediateWidgetMinor = minor;
    } else {
        FuncInfo->IntermediateWidgetMajor = -1;
        FuncInfo->IntermediateWidgetMinor = -1;
    }
    // A false result can also mean that a post-action has closed the panel, so no member may be
    // used after it.
    if (!RunFunction(Event, !nestedRefresh))
        return;
    FuncInfo->IntermediateWidgetMajor = -1;
    FuncInfo->IntermediateWidgetMinor = -1;
    FuncInfo->ChangedValue = 0;
    FuncInfo->ChangedData = Value;
    // The run above left out the refresh; handing the result over makes the parent panel take care
    // of it.
    if (nestedRefresh && FuncInfo->InsertedName != nullptr)
        GiveResultToParent();
}

// Runs the function once for Event and returns whether it succeeded and the caller may go on.
// False also covers a run stopped by the guard and a post-action that ended in Ok or Cancel.
bool VrnDspPanelMdlrFuncClass::RunFunction(int Event, bool Refresh)
{
    FuncInfo->Event = Event;
    VrnMdlrApplyFuncFlags(FuncInfo, this, FuncTbl->Flags);
    bool ok = false;
    // If the guard reports failure, the run is not counted and a requested post-action is not
    // looked at.
    if (!VrnMdlrCallGuarded(FuncTbl, [&] {
            ok = VrnMdlrInvokeFunc(FuncId, FuncInfo, Refresh, Event != VRN_MDLR_EVENT_QUIET, 0);
        }))
        return false;
    if (FuncTbl->NumParams > 0 &&
        (Event == VRN_MDLR_EVENT_OK || Event == VRN_MDLR_EVENT_APPLY))
        VrnMdlrCheckParamsFetched(FuncInfo, FuncTbl, FuncTbl->NumParams);
    FuncInfo->RunCount++;
    const int post = FuncInfo->PostAction;
    if (post != 0) {
        // The function can ask for a button to be pressed after its run. The request is cleared
        // before it is carried out, because the command runs the function again and would
        // otherwise meet the same request without end.
        FuncInfo->PostAction = 0;
        if (post == VRN_MDLR_EVENT_OK) {
            OnCommand(kVrnDspPanelMdlrOkId, nullptr);
            // Ok may have closed the panel, so the caller is told to stop. The Apply case below
            // leaves the panel open and returns true.
            return false;
        }
        if (post == VRN_MDLR_EVENT_APPLY) {
            OnCommand(kVrnDspPanelMdlrApplyId, nullptr);
            return true;
        }
        if (post == VRN_MDLR_EVENT_CANCEL) {
            OnCommand(kVrnDspPanelMdlrCancelId, nullptr);
            return false;
        }
    }
    return ok;
}

// Common entry for real buttons, post-actions and PressEventButton. Source is the pressed button
// and is null when code asks, which is why the chooser commands test it first.
void VrnDspPanelMdlrFuncClass::OnCommand(int Id, wxWindow *Source)
{
    // A panel that ran its final Ok or Cancel takes no more commands (a
    // post-action asked for during the last run included).
    if (Closing)
        return;
    switch (Id) {
    case kVrnDspPanelMdlrOkId:
        RunFinalEvent(VRN_MDLR_EVENT_OK);
        return;
    case kVrnDspPanelMdlrCancelId:
        RunFinalEvent(VRN_MDLR_EVENT_CANCEL);
        return;
    case kVrnDspPanelMdlrApplyId:
        // After a failed run the name and the parent's choice stay as they were, so the user can
        // correct the values and press Apply again.
        if (!RunFunction(VRN_MDLR_EVENT_APPLY, true))
            return;
        if (ParentPanel != nullptr) {
            // The result is chosen in the parent first, so that the parent's run, told that its
            // picker changed, already works with it.
            ChooseResultInParent();
            ParentPanel->Update(ParentPicker, false, VRN_MDLR_EVENT_INTERMEDIATE, 0);
        }
        // The next Apply makes a new object.
        if (FuncInfo->ResultName == nullptr && NameCtrl != nullptr)
            NameCtrl->ChangeValue(wxString::FromUTF8(VrnDspDbMakeUniqueName(
                NameCtrl->GetValue().utf8_str().data(), -1, false)));
        if (HideParamsOn)
            HideParamObjects();
        return;
    case kVrnDspPanelMdlrUndoId:
        RunFunction(VRN_MDLR_EVENT_UNDO, true);
        return;
    case kVrnDspPanelMdlrResetParamsId:
        ResetParams();
        return;
    case kVrnDspPanelMdlrFileButtonId:
    case kVrnDspPanelMdlrDirectoryButtonId:
        if (Source != nullptr)
            ChoosePath(Source);
        return;
    case kVrnDspPanelMdlrFontButtonId:
        if (Source != nullptr)
            ChooseFont(Source);
        return;
    case kVrnDspPanelMdlrSymbolButtonId:
        if (Source != nullptr)
            ChooseSymbol(Source);
        return;
    default:
        break;
    }
    // Buttons that belong to a parameter have no action of their own: they start an intermediate
    // run that names them as the changed control. Other ids are ignored.
    if (Source != nullptr &&
        (Id == kVrnDspPanelMdlrParamButtonId || (Id >= 20514 && Id <= 20521)))
        Update(Source, false, VRN_MDLR_EVENT_INTERMEDIATE, 0);
}

// Ok, Apply and Cancel take the same path as a real press, so that closing, naming and hiding
// follow. Other events just run the function.
void VrnDspPanelMdlrFuncClass::PressEventButton(int Event)
{
    switch (Event) {
    case VRN_MDLR_EVENT_OK:
        OnCommand(kVrnDspPanelMdlrOkId, nullptr);
        return;
    case VRN_MDLR_EVENT_APPLY:
        OnCommand(kVrnDspPanelMdlrApplyId, nullptr);
        return;
    case VRN_MDLR_EVENT_CANCEL:
        OnCommand(kVrnDspPanelMdlrCancelId, nullptr);
        return;
    default:
        RunFunction(Event, true);
    }
}

// The object is looked up by name on each call instead of being kept, because a run can put
// another one in its place. Null means that a new object is being made, that the name is empty, or
// that the database has no such object.
VrnDspDbObjectClass *VrnDspPanelMdlrFuncClass::EditedObject() const
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr || FuncInfo == nullptr || FuncInfo->ResultName == nullptr ||
        FuncInfo->ResultName[0] == '\0')
        return nullptr;
    return db->FindObjectByName(FuncInfo->ResultName, false, false, false);
}

// The other panel is recognised by its tab text among the pages beside this one, so that text must
// stay "Trfm" for the check to work. Outside a notebook the answer is false.
bool VrnDspPanelMdlrFuncClass::TransformPanelOpen() const
{
    const auto *notebook = dynamic_cast<const wxAuiNotebook *>(GetParent());
    if (notebook == nullptr)
        return false;
    for (std::size_t page = 0; page < notebook->GetPageCount(); page++)
        if (notebook->GetPageText(page) == "Trfm")
            return true;
    return false;
}

void VrnDspPanelMdlrFuncClass::RunFinalEvent(int Event)
{
    // Ok and Cancel end the edit whatever the run does; a panel that stays
    // open edits the object (or the one the run put in its place) again.
    if (VrnDspDbObjectClass *edited = EditedObject())
        edited->BeingEdited = false;
    // The object is looked up again here, after the run, and the views are refreshed because the
    // run may have changed them.
    auto stayOpen = [this] {
        if (VrnDspDbObjectClass *edited = EditedObject())
            edited->BeingEdited = true;
        VrnMdlrGetCallHost().RefreshAll();
    };
    if (!RunFunction(Event, true)) {
        stayOpen();
        return;
    }
    // The object-transformation panel goes first; the run is made, and Ok
    // can be pressed again once that panel is closed.
    if (Event == VRN_MDLR_EVENT_OK && TransformPanelOpen()) {
        VrnDspWxDlgInfoClass("Please close Object Transformation panel first.", this).ShowModal();
        stayOpen();
        return;
    }
    // Set before the steps below so that updates they cause in this panel are dropped, and so that
    // the destructor does not make a further Cancel run.
    Closing = true;
    if (Event == VRN_MDLR_EVENT_OK)
        ChooseResultInParent();
    if (Event == VRN_MDLR_EVENT_OK && HideParamsOn)
        HideParamObjects();
    VrnMdlrClearThisModelingFuncTempDisplayObjs(FuncInfo, true);
    // The panel may be destroyed by this call; what follows must not use its members.
    ClosePanelPage();
    VrnMdlrGetCallHost().RefreshAll();
}

namespace
{

// The path chosen in the dialog of a "File" or "Directory" button; none when
// the dialog was cancelled.
std::optional<wxString> AskPath(wxWindow *Parent, wxWindow *Button)
{
    // The button's id tells a directory from a file. For a file, the button's name carries the
    // filter text that sets the title, the wildcard and whether the dialog saves or opens.
    if (Button->GetId() == kVrnDspPanelMdlrDirectoryButtonId) {
        VrnDspWxDlgDirClass dialog(Parent, "Please choose a directory", "");
        if (dialog.ShowModal() != wxID_OK)
            return std::nullopt;
        return dialog.GetPath();
    }
    const VrnDspFileDialogRequest request =
        VrnDspParseFileFilter(Button->GetName().utf8_str().data());
    // Saving takes no further flags. Opening also moves the program's working directory to the
    // chosen place and demands an existing file if the filter says so.
    const int style = request.Save ? wxFD_SAVE
                                   : wxFD_OPEN | wxFD_CHANGE_DIR |
                                         (request.MustExist ? wxFD_FILE_MUST_EXIST : 0);
    VrnDspWxDlgFileClass dialog(Parent, request.Title.c_str(), request.Wildcard.c_str(), style,
                                "", "");
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetPath();
}

} // namespace

void VrnDspPanelMdlrFuncClass::ChoosePath(wxWindow *Source)
{
    for (const VrnMdlrPanelParamStruct &record : ParamRecords) {
        // The kind is tested before slot 1 is compared, so a button of another kind of parameter
        // is passed over.
        if ((record.Class != VrnMdlrParamKind::File &&
             record.Class != VrnMdlrParamKind::Directory) ||
            record.Controls[1] != Source)
            continue;
        const std::optional<wxString> path = AskPath(this, Source);
        if (!path)
            return;
        auto *text = static_cast<wxTextCtrl *>(record.Controls[0]);
        text->SetToolTip(*path);
        // The text event runs the function.
        text->SetValue(*path);
        return;
    }
}

void VrnDspPanelMdlrFuncClass::ClosePanelPage()
{
    // Read before closing, since this panel may be gone by the time the parent is updated.
    VrnDspPanelMdlrFuncClass *parent = ParentPanel;
    if (PageCloser) {
        if (!PageCloser(this))
            KelmoLogPrintMsg("Cannot close panel.\n", static_cast<KelmoLogLevel>(2));
    } else {
        Hide();
        // Destruction is put off because this code can be running inside an event of one of the
        // panel's own buttons.
        wxTheApp->ScheduleForDestruction(this);
    }
    // The parent runs again without a changed control and clears its temporary objects first, if
    // its function allows that.
    if (parent != nullptr)
        parent->Update(nullptr, true, VRN_MDLR_EVENT_INTERMEDIATE, 0);
}

void VrnDspPanelMdlrFuncClass::AcceptAndClose(wxEvent &Event)
{
    (void)Event;
    OnCommand(kVrnDspPanelMdlrOkId, nullptr);
}

void VrnDspPanelMdlrFuncClass::CancelAndClose(wxEvent &Event)
{
    (void)Event;
    // A refusal leaves the panel open and the function is not run. Ok, in contrast, asks nothing.
    if (ConfirmCancel())
        OnCommand(kVrnDspPanelMdlrCancelId, nullptr);
}

// Finds the parameter a control belongs to, or -1. For kinds with several controls each slot is
// searched and Minor gets the slot: slot 2 of a PointVector at index 4 returns 4 with Minor 2. For
// other kinds just slot 0 counts, so the button of a File parameter gives -1 and Minor is left
// alone.
int VrnDspPanelMdlrFuncClass::FindParamOfControl(const wxWindow *Control, int *Minor) const
{
    for (std::size_t i = 0; i < ParamRecords.size(); i++) {
        const VrnMdlrPanelParamStruct &record = ParamRecords[i];
        const bool several = record.Class == VrnMdlrParamKind::PointVector ||
                             record.Class == VrnMdlrParamKind::MultiSelect ||
                             record.Class == VrnMdlrParamKind::AnimPlayer;
        const std::size_t slots = several ? record.Controls.size() : 1;
        for (std::size_t slot = 0; slot < slots && slot < record.Controls.size(); slot++) {
            if (record.Controls[slot] == nullptr || record.Controls[slot] != Control)
                continue;
            if (several && Minor != nullptr)
                *Minor = static_cast<int>(slot);
            return static_cast<int>(i);
        }
    }
    return -1;
}

void VrnDspPanelMdlrFuncClass::OnValueChanged(wxCommandEvent &Event)
{
    // Stored before the run below, so that the function gets the new size.
    if (Event.GetId() == kVrnDspPanelMdlrPtSizeId && PtSizeField != nullptr)
        PointSizeValue = PtSizeField->GetRealValue();
    auto *source = dynamic_cast<wxWindow *>(Event.GetEventObject());
    const int index = source != nullptr ? FindParamOfControl(source, nullptr) : -1;
    // An event that brought no difference from the stored value causes no run. A control that
    // belongs to no parameter, such as the point size field, goes on to Update.
    if (index >= 0 && ShowsLocalValue(index))
        return;
    Update(source, false, VRN_MDLR_EVENT_INTERMEDIATE, 0);
}

void VrnDspPanelMdlrFuncClass::OnButton(wxCommandEvent &Event)
{
    int id = Event.GetId();
    // Five neighbouring ids are treated as one parameter button; the source window still tells
    // them apart.
    if (id >= kVrnDspPanelMdlrParamButtonId && id <= kVrnDspPanelMdlrParamButtonId + 4)
        id = kVrnDspPanelMdlrParamButtonId;
    OnCommand(id, dynamic_cast<wxWindow *>(Event.GetEventObject()));
}

void VrnDspPanelMdlrFuncClass::OnOptionCheck(wxCommandEvent &Event)
{
    auto *box = dynamic_cast<wxCheckBox *>(Event.GetEventObject());
    if (box == nullptr)
        return;
    switch (Event.GetId()) {
    case kVrnDspPanelMdlrUpdateId:
        UpdateOn = box->GetValue();
        // Switching updates on runs at once, to catch up with changes made while they were off.
        // Switching them off just stops later runs.
        if (UpdateOn)
            Update(box, false, VRN_MDLR_EVENT_INTERMEDIATE, 0);
        return;
    case kVrnDspPanelMdlrHideParamsId:
        // Stored without a run, because hiding takes place after an Apply or Ok.
        HideParamsOn = box->GetValue();
        return;
    case kVrnDspPanelMdlrWXYZId:
        WXYZOn = box->GetValue();
        return;
    case kVrnDspPanelMdlrNegateId:
        NegateOn = box->GetValue();
        Update(box, false, VRN_MDLR_EVENT_INTERMEDIATE, 0);
        return;
    case kVrnDspPanelMdlrShowId:
        // The object may no longer exist; the tick then has no effect.
        if (VrnDspDbObjectClass *edited = EditedObject()) {
            edited->SetVisible(box->GetValue() ? 1 : 0, true);
            Update(box, false, VRN_MDLR_EVENT_INTERMEDIATE, 0);
        }
        return;
    default:
        break;
    }
    int minor = -1;
    const int index = FindParamOfControl(box, &minor);
    const VrnMdlrPanelParamStruct *record = ParamRecord(index);
    // In a multi-select, slot 0 is the box for the whole list and the items follow up to the first
    // null slot. Ticking or clearing slot 0 is copied to the items. After a change to an item,
    // slot 0 is ticked just when the items are ticked without exception: two out of three leave it
    // clear.
    if (record != nullptr && record->Class == VrnMdlrParamKind::MultiSelect) {
        auto *selectAll = static_cast<wxCheckBox *>(record->Controls[0]);
        bool all = true;
        for (std::size_t i = 1; i < record->Controls.size() && record->Controls[i] != nullptr;
             i++) {
            auto *item = static_cast<wxCheckBox *>(record->Controls[i]);
            // Setting a box from code raises no check event, so this loop does not come back into
            // the handler.
            if (minor == 0)
                item->SetValue(selectAll->GetValue());
            all = all && item->GetValue();
        }
        if (minor != 0)
            selectAll->SetValue(all);
    }
    // One run covers the whole change, however many items were set along with it.
    Update(box, false, VRN_MDLR_EVENT_INTERMEDIATE, 0);
}

void VrnDspPanelMdlrFuncClass::OnChoiceChanged(wxCommandEvent &Event)
{
    auto *source = dynamic_cast<wxWindow *>(Event.GetEventObject());
    const int index = source != nullptr ? FindParamOfControl(source, nullptr) : -1;
    // Unlike OnValueChanged, this also ignores a choice that belongs to no parameter.
    if (index < 0 || ShowsLocalValue(index))
        return;
    Update(source, false, VRN_MDLR_EVENT_INTERMEDIATE, 0);
}

void VrnDspPanelMdlrFuncClass::ResetParams()
{
    // The values as they stand stay when the plug-in cannot make fresh
    // ones (reported by the guard): the panel goes on with them.
    VrnMdlrLclDataClass *current = FuncInfo->_LclData;
    // The old data is held aside and the member emptied, so that fresh data can be made without
    // losing the old values.
    FuncInfo->_LclData = nullptr;
    if (!VrnMdlrMakeLocalData(FuncInfo)) {
        // Removes whatever a failed attempt left behind; deleting null does nothing.
        delete FuncInfo->_LclData;
        FuncInfo->_LclData = current;
        return;
    }
    delete current;
    // Filling the controls can raise change events. With updates off they do not each start a run
    // on half-reset values.
    const bool kept = SetUpdatesEnabled(false);
    for (int i = 0; i < FuncTbl->NumParams; i++) {
        void *value = FuncInfo->_LclData != nullptr ? FuncInfo->_LclData->ParamPtr[i] : nullptr;
        const VrnMdlrParamKind kind = VrnMdlrClassifyParam(FuncTbl->ParamObjType[i]);
        // Parameters without a value have nothing to reset, and the name stays as the user sees
        // it, since the name proposed at the start was not taken from the local data.
        if (VrnMdlrKindHasNoValue(kind) || kind == VrnMdlrParamKind::ColorMap ||
            (i == 0 && VrnMdlrIsNameParam(FuncTbl, 0)))
            continue;
        SetParamControl(i, value);
        // These kinds are read back after being set, so that the local data matches what the
        // control shows, even if the control rounded or limited the value.
        const bool readBack = kind == VrnMdlrParamKind::Number ||
                              kind == VrnMdlrParamKind::PointVector ||
                              kind == VrnMdlrParamKind::AnimPlayer ||
                              kind == VrnMdlrParamKind::Table || VrnMdlrKindIsInteger(kind);
        if (readBack && value != nullptr)
            GetParamControl(i, value);
    }
    VrnMdlrClearThisModelingFuncTempDisplayObjs(FuncInfo, true);
    // Called directly because Update would return at once while updates are off. This single run,
    // with its own event, stands for the whole reset, and the previous setting is restored after
    // it.
    RunFunction(VRN_MDLR_EVENT_RESET_PARAMS, true);
    SetUpdatesEnabled(kept);
}
