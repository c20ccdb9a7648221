// The panel of a modelling function that takes parameters: one group of
// controls per parameter and an options row in an area that scrolls, and
// below it a buttons row that stays in view however long or wide the
// parameters are. It owns the
// function's call record while it is open, re-runs the function with the
// intermediate event when a control's value changes, and ends with Ok
// (Commit), Apply or Cancel. A plug-in's exception inside any run is caught
// and reported; the panel stays open and usable. GUI thread only.
#ifndef VRN_DSP_PANEL_MDLR_FUNC_H
#define VRN_DSP_PANEL_MDLR_FUNC_H

#include <functional>
#include <string>
#include <vector>

#include <wx/event.h>

#include "VrnDspPanel.h"
#include "VrnDspPanelMdlrUpdater.h"
#include "VrnMdlrPanel.h"
#include "VrnMdlrParamKinds.h"
#include "VrnMdlrRecords.h"

class wxBoxSizer;
class wxChoice;
class wxCheckBox;
class wxSizer;
class wxStaticText;
class wxTextCtrl;
class wxColour;
class VrnDspWxRealSpinCtrlClass;
class VrnDspWxHierarchyToolBarClass;
class VrnDspDbObjectClass;
struct VrnMdlrPanelNestStruct;

// Control ids of the panel.
enum : int {
    kVrnDspPanelMdlrWindowId = 20500,
    kVrnDspPanelMdlrUpdateId = 20501,
    kVrnDspPanelMdlrHideParamsId = 20502,
    kVrnDspPanelMdlrWXYZId = 20503,
    kVrnDspPanelMdlrNegateId = 20504,
    kVrnDspPanelMdlrPtSizeId = 20505,
    kVrnDspPanelMdlrShowId = 20506,
    kVrnDspPanelMdlrUndoId = 20507,
    kVrnDspPanelMdlrResetParamsId = 20508,
    kVrnDspPanelMdlrParamButtonId = 20509, // to 20513, then again from 20509
    kVrnDspPanelMdlrFileButtonId = 20522,
    kVrnDspPanelMdlrDirectoryButtonId = 20523,
    kVrnDspPanelMdlrFontButtonId = 20524,
    kVrnDspPanelMdlrSymbolButtonId = 20525,
    kVrnDspPanelMdlrSelectAllId = 20527,
    kVrnDspPanelMdlrFirstParamId = 20530,
    kVrnDspPanelMdlrOkId = 5100,
    kVrnDspPanelMdlrCancelId = 5101,
    kVrnDspPanelMdlrApplyId = 5102,
};

inline constexpr int VRN_DSP_PANEL_MAX_PARAM_RECORDS = 100;

// One built parameter: its kind (the type word with bits 20-23 and 32 up
// cleared), bits 32-39 of the word in place, its label and its controls
// (their meaning by kind; slots without a control are null).
struct VrnMdlrPanelParamStruct {
    VrnMdlrExprType Kind = 0;
    VrnMdlrExprType HighFlags = 0;
    VrnMdlrParamKind Class = VrnMdlrParamKind::Unknown;
    wxStaticText *Label = nullptr;
    std::vector<wxWindow *> Controls;
};

// What the options row shows: 0 not shown, 1 shown unchecked, 2 checked.
struct VrnDspPanelOptionStates {
    int Update = 0;
    bool PtSizeShown = false;
    double PointSize = 0.05;
    int Negate = 0;
    int HideParams = 0;
    int WXYZ = 0;
    bool UndoShown = false;
    bool ResetParamsShown = false;
};

// Which buttons the buttons row shows.
struct VrnDspPanelButtonChoice {
    bool CommitLabel = false;
    bool HideOk = false;
    bool HideApply = false;
    bool HideCancel = false;
};

class VrnDspPanelMdlrFuncClass : public VrnDspPanelClass,
                                 public VrnDspPanelMdlrUpdaterClass,
                                 public VrnMdlrPanelInterface
{
  public:
    // Takes over FI (made with VrnMdlrInitFuncInfo on the heap); calls the
    // function once with event 1 when the record has no local data yet. With
    // Nest the panel is the child of another panel's picker.
    VrnDspPanelMdlrFuncClass(wxWindow *Parent, VrnMdlrFuncInfoStruct *FI,
                             const VrnMdlrFuncTableStruct *Row, int FuncId,
                             const VrnMdlrPanelNestStruct *Nest = nullptr);
    ~VrnDspPanelMdlrFuncClass() override;
    VrnDspPanelMdlrFuncClass(const VrnDspPanelMdlrFuncClass &) = delete;
    VrnDspPanelMdlrFuncClass &operator=(const VrnDspPanelMdlrFuncClass &) = delete;

    // The scrolled area that holds the title, the parameters' controls and
    // the options row: their parent window (the buttons row's is the panel).
    wxWindow *ControlParent() const { return Body; }

    // Building, in this order (VrnDspBuildFuncPanel does all of it): Parent
    // is the scrolled area's sizer for the first two and the panel's own
    // for the buttons row.
    void AddParamControls(VrnMdlrExprType Word, const std::string &Label,
                          const std::string &Options, const char *Help, wxSizer *Parent,
                          void *Value, wxBoxSizer *Row, bool IsName);
    void BuildOptionsRow(wxSizer *Parent, const VrnDspPanelOptionStates &States);
    // Ends the building: Ready is set and the first run (event 2) follows.
    void BuildButtonsRow(wxSizer *Parent, const VrnDspPanelButtonChoice &Buttons);

    // The commands of the buttons (5100 Ok, 5101 Cancel, 5102 Apply, 20507
    // Undo, 20508 Reset Params, 20509 parameter buttons).
    void OnCommand(int Id, wxWindow *Source);
    // Runs the function with Event; false when it failed or threw.
    bool RunFunction(int Event, bool Refresh);
    // The parameter a control belongs to and, for parameters of several
    // controls, its place among them; -1 when it belongs to none.
    int FindParamOfControl(const wxWindow *Control, int *Minor) const;
    // A key pressed on the panel (VrnDspPanelMdlrKeys.cpp); true when used.
    bool HandleKey(int ToolkitKeyCode, bool Shift, bool Alt, bool Control);
    // Rebuilds the local data with the plug-in's defaults and reloads every
    // control, then runs the function with event 5.
    void ResetParams();
    // Acts as if the control of parameter Index (its field SubIndex for
    // points, check groups and the animation player; the row of a table)
    // had been used; Index -1 re-runs the function with no control named.
    // Test scripts drive panels through it (VrnDspPanelMdlrPress.cpp).
    void PressButtonParam(int Index, int SubIndex);
    // The "Negate" option's state as if its box had been set (no run).
    void SetNegateState(bool On);

    // Requests of the running function on its controls. Indices that name
    // no built parameter, and sub-indices that name no made control, are
    // refused without effect (false). Tables are served with the list grid.
    // The range of a number field, or of field SubIndex of a point; the
    // value is brought into it and the tool tip gets the range line.
    bool SetParamRange(double Minimum, double Maximum, int Index, int SubIndex) override;
    // The range of an integer spin (the integer kind only).
    bool SetIntParamRange(int Minimum, int Maximum, int Index) override;
    // Enables or disables a parameter's control, or one of several
    // (SubIndex 0 or more); texts become read-only instead.
    void EnableParamControl(int Index, int SubIndex, bool Enable) override;
    // Paints parameter button Index with Colour, its label written on the
    // swatch; false for a parameter that is not a button.
    bool SetParamButtonColor(int Index, const wxColour &Colour);
    bool PaintParamButton(int Index, unsigned char Red, unsigned char Green,
                          unsigned char Blue) override;
    bool ChangeButtonText(int Index, const char *Text) override;
    bool SetListTitles(int Index, int Which, const std::string &Titles) override;
    bool SetListTitle(int Index, int Which, int Position, const std::string &Text) override;
    bool SetListRowColour(int Index, int Row, unsigned char Red, unsigned char Green,
                          unsigned char Blue) override;
    bool SetListNumberFormat(int Index, const char *Format) override;
    // The preview mesh size of table Index; -2 in either turns its preview off.
    void SetListPreviewSize(int Index, int Rows, int Columns) override;
    // What the function's result and the plug-in's kept pointer give the
    // panel (VrnDspPanelMdlrResult.cpp).
    VrnMdlrCellRead ReadListCell(int Index, int Row, int Column, std::string &Text) override;
    void *SwapExtraData(void *Data) override;
    void RefreshParamFromResult(int Index, const char *Text, int Selection) override;
    VrnMdlrPanelCommonStateStruct *CommonState() override;

    // Where the panel goes when Ok or Cancel closes it: the opener's page
    // closer (true when the page was found). Without one the panel is
    // hidden and destroyed once the toolkit is idle.
    void SetPageCloser(std::function<bool(VrnDspPanelMdlrFuncClass *)> Closer)
    {
        PageCloser = std::move(Closer);
    }

    const VrnMdlrPanelParamStruct *ParamRecord(int Index) const;
    int ParamRecordCount() const { return static_cast<int>(ParamRecords.size()); }
    wxTextCtrl *GetNameCtrl() const { return NameCtrl; }
    bool IsReady() const { return Ready; }
    bool IsClosing() const { return Closing; }
    const VrnMdlrFuncTableStruct *FuncTable() const { return FuncTbl; }
    // The panel this one is nested in (null when none or when it closed),
    // and the child panel that parameter Index opened (null when none).
    VrnDspPanelMdlrFuncClass *GetParentPanel() const { return ParentPanel; }
    int GetParentParamIndex() const { return ParentParamIndex; }
    VrnDspPanelMdlrFuncClass *ChildPanel(int Index) const;

    // VrnMdlrPanelInterface
    VrnMdlrFuncInfoStruct *Record() override { return FuncInfo; }
    VrnMdlrExprType GetParamControl(int Index, void *Value) override;
    void SetParamControl(int Index, const void *Value) override;
    bool OptionOn(VrnMdlrPanelOption Option) const override;
    double PointSize() const override { return PointSizeValue; }
    bool SetUpdatesEnabled(bool On) override;
    void Update(bool ClearTemporaries, int Event, int Value) override
    {
        Update(nullptr, ClearTemporaries, Event, Value);
    }
    int GetPreviewGeometry(VPObjectStruct *Objects[2]) override;
    void RunFunc(int Event) override { RunFunction(Event, true); }
    void PressEventButton(int Event) override;
    void ResultInserted(const char *Name) override { LastInsertedName = Name; }

    // VrnDspPanelMdlrUpdaterClass
    void SetChangedWidget(int Minor, int Value, int Data) override;
    void Update(wxWindow *Changed, bool ClearTemporaries, int Event, int Value) override;
    bool IsWXYZOptionOn() override { return WXYZOn; }
    const VrnMdlrFuncTableStruct *UpdaterFuncTable() const override { return FuncTbl; }

    // Lays out the panel and then the scrolled area, whose content may have
    // changed without its size changing.
    bool Layout() override;

    // VrnDspPanelClass
    void AcceptAndClose(wxEvent &Event) override;
    void CancelAndClose(wxEvent &Event) override;

  private:
    // The per-kind control factories (VrnDspPanelMdlrParams.cpp) use the
    // control ids, pickers and player buttons below.
    friend struct VrnDspParamControls;

    VrnMdlrPanelParamStruct &NewParamRecord(VrnMdlrExprType Word);
    // Object and hierarchy pickers and the colour-map button
    // (VrnDspPanelMdlrPickers.cpp); false for other kinds.
    bool AddPickerControls(VrnMdlrPanelParamStruct &Record, const std::string &Label,
                           const wxString &Tip, void *Value, int Width, wxBoxSizer *Row);
    void AddPlayerButtons(VrnMdlrPanelParamStruct &Record, wxWindow *Box, wxSizer *Sizer);
    bool SetPickerValue(VrnMdlrPanelParamStruct &Record, const void *Value);
    bool GetPickerValue(VrnMdlrPanelParamStruct &Record, void *Value);
    int NewControlId() { return static_cast<int>(++NextCtrlId); }
    // Ok or Cancel: the run, then the panel's page closed.
    void RunFinalEvent(int Event);
    // The scene object this panel edits (the record's result name, looked up
    // in the scenes in order), or null.
    VrnDspDbObjectClass *EditedObject() const;
    // Whether the object-transformation panel shares this panel's notebook.
    bool TransformPanelOpen() const;
    // The "File" or "Directory" button Source: its dialog, and the chosen
    // path into the parameter's text.
    void ChoosePath(wxWindow *Source);
    // The "Font" and "Symbol" buttons' dialogs (VrnDspPanelMdlrChoosers.cpp):
    // the chosen face name replaces the text, the symbol goes in at the caret.
    void ChooseFont(wxWindow *Source);
    void ChooseSymbol(wxWindow *Source);
    // "Hide Params": the objects that object parameters and object lists
    // name are hidden (VrnDspPanelMdlrPickers.cpp).
    void HideParamObjects();
    void ClosePanelPage();
    // Nesting (VrnDspPanelMdlrNest.cpp): entering and leaving the parent's
    // child slots; a picker's constructor entry opening a child panel; a
    // result's name handed to the parent's picker.
    void JoinParent(const VrnMdlrPanelNestStruct *Nest);
    void LeaveRelatives();
    void OnPickerMenu(wxCommandEvent &Event);
    bool OpenConstructor(VrnDspWxHierarchyToolBarClass *Picker);
    // Puts the name of the object the last run inserted into the parent's
    // picker (appended and chosen when missing) and re-runs the parent.
    void GiveResultToParent();
    // After Ok or Apply made the object: the parent's picker offers and
    // chooses the made object's name.
    void ChooseResultInParent();

    // Whether the control of parameter Index shows what the local data holds.
    bool ShowsLocalValue(int Index) const;

    void OnValueChanged(wxCommandEvent &Event);
    void OnKeyDown(wxKeyEvent &Event);
    // Numeric tables with automatic column widths share the panel's width.
    void OnSize(wxSizeEvent &Event);
    void OnButton(wxCommandEvent &Event);
    void OnOptionCheck(wxCommandEvent &Event);
    void OnChoiceChanged(wxCommandEvent &Event);

    std::vector<VrnMdlrPanelParamStruct> ParamRecords;
    wxWindow *Body = nullptr;
    wxCheckBox *UpdateBox = nullptr;
    wxCheckBox *HideParamsBox = nullptr;
    wxCheckBox *WXYZBox = nullptr;
    wxCheckBox *NegateBox = nullptr;
    wxCheckBox *ShowBox = nullptr;
    VrnDspWxRealSpinCtrlClass *PtSizeField = nullptr;
    bool Ready = false;
    bool ClearTempsOnUpdate = true;
    bool Closing = false;
    const VrnMdlrFuncTableStruct *FuncTbl;
    int FuncId;
    wxTextCtrl *NameCtrl = nullptr;
    VrnMdlrFuncInfoStruct *FuncInfo;
    int ButtonCounter = 0;
    unsigned NextCtrlId = kVrnDspPanelMdlrFirstParamId - 1;
    bool WXYZOn = false;
    bool UpdateOn = false;
    bool HideParamsOn = false;
    bool NegateOn = false;
    double PointSizeValue = 0.05;
    void *ExtraData = nullptr;
    VrnMdlrPanelCommonStateStruct CommonStateValue{};
    std::function<bool(VrnDspPanelMdlrFuncClass *)> PageCloser;
    VrnDspPanelMdlrFuncClass *ParentPanel = nullptr;
    int ParentParamIndex = 0;
    VrnDspWxHierarchyToolBarClass *ParentPicker = nullptr;
    std::string LastInsertedName;
    VrnDspPanelMdlrFuncClass *ChildPanels[VRN_DSP_PANEL_MAX_PARAM_RECORDS] = {};
};

// Replaces the items of a choice with the ';'-separated Items and selects
// item Index (the first when there is no such item).
void VrnDspFillChoiceItems(wxChoice *Choice, const char *Items, int Index);

// The toolkit cannot draw some controls (spin buttons, check boxes) smaller
// than their best size: the asked size is kept where it is larger.
void VrnDspAtLeastBestSize(wxWindow *Control);

// Builds the whole panel of the function FuncId for FI (taken over): title,
// parameter controls, options row, buttons row, scroll area. NoButtons hides
// Ok, Apply and Cancel. Nest (may be null) makes it a child panel. Null when
// the function is not registered.
VrnDspPanelMdlrFuncClass *VrnDspBuildFuncPanel(wxWindow *Parent, int FuncId,
                                               VrnMdlrFuncInfoStruct *FI, bool NoButtons,
                                               const VrnMdlrPanelNestStruct *Nest = nullptr);

#endif
