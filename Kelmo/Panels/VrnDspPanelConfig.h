// The configuration panel: the program-wide settings record (highlight and
// selection colours and widths, selection filters, tolerances, hierarchy,
// dependency, transform controller, full-screen, camera and interpreter
// options), the kernel's number format and the font size of text windows. It
// edits the record the frame hands it in place; every edit reaches the views
// at once. Ok keeps the values, Cancel puts back the copy the frame took at
// opening (the number format, the font size and a script window's
// interpreter kind live outside the record and stay).
#ifndef VRN_DSP_PANEL_CONFIG_H
#define VRN_DSP_PANEL_CONFIG_H

#include <functional>
#include <string>
#include <vector>

#include "VrnDspPropertyPanel.h"
#include "VrnDspSettingsRecords.h"

class wxBoxSizer;
class wxCheckBox;
class wxComboBox;
class wxFlexGridSizer;
class wxSizer;
class wxSpinCtrl;
class wxTextCtrl;
class VrnDspWxBitmapButton;

class VrnDspPanelConfigClass : public VrnDspPropertyPanelClass
{
  public:
    static constexpr int kWindowId = 13000;
    // The fourteen geometry bits and the six kind bits of the filters.
    static constexpr uint32_t kAllGeometryKinds = 0x3dddd;
    static constexpr uint32_t kAllObjectKinds = 0x4ba;
    // The colour button ids, High1 to High3 then Slct1 to Slct3.
    static constexpr int kColourButtonIds[6] = {13027, 13028, 13029, 13033, 13034, 13035};

    VrnDspPanelConfigClass(wxWindow *Parent, VrnDspPropertyPanelHost &Host);
    // The record the controls edit from now on (null: none); the controls
    // show its values. Does nothing while a fill is under way.
    void SetConfig(VrnDspConfigPanelPropsStruct *Record);

    // The control of Id (13001 and up), null when the panel has none. A
    // control's label shares its id (and so its tool tip) and is not returned.
    wxWindow *Control(int Id) const;

    // Cancel by the button restores at once; closing the page another way
    // asks first, and a refusal keeps the panel and the record.
    void CancelAndClose(wxEvent &Event) override;

    // What a click on colour button Id does: the colour chooser seeded with
    // the button's colour; on Ok the colour is stored and shown. An id not of
    // the six is reported and changes nothing.
    void OnColorButton(int Id);

    // Sets the interpreter kind of the active scene's script window; Warn
    // asks for the warning when a window holding text changes kind. Set by
    // the frame; unset, the choice changes the record only.
    std::function<void(int Kind, bool Warn)> ScriptWindowKind;

  private:
    struct Box {
        wxCheckBox *Check;
        unsigned char VrnDspConfigPanelPropsStruct::*Byte; // or null for a mask bit
        uint32_t VrnDspConfigPanelPropsStruct::*Mask;
        uint32_t Bit;
    };
    using RealMember = double *(*)(VrnDspConfigPanelPropsStruct &);
    struct Real {
        VrnDspWxRealSpinCtrlClass *Field;
        RealMember Member;
    };
    // How a real field is made: its id, range, drag steps and width in
    // characters.
    struct RealSetup {
        int Id;
        double Minimum, Maximum, HorizontalStep, VerticalStep;
        int WidthChars;
    };

    // ---- layout (VrnDspPanelConfigLayout.cpp)
    // A coloured box in the page's column; the controls made next go in it.
    void BeginBox(const char *Title);
    wxFlexGridSizer *AddGrid(int Rows, int Columns, int RowGap, int ColumnGap);
    wxWindow *NewLabel(int Id, const char *Label);
    // A label that shares the control's id, then the control, in one row.
    void AddLabelled(int Id, const char *Label, wxWindow *Control);
    void AddColourGroup(int FirstButton, const int WidthIds[3], RealMember Widths[3]);
    void AddTolerances();
    void AddControllerGrid();
    void AddCameraGrid();
    void AddFilters();
    // A group of filter boxes, each owning one bit of Mask, with its
    // "Select All" box (returned) owning AllBits.
    struct FilterBox {
        int Id;
        const char *Label;
        uint32_t Bit;
    };
    wxCheckBox *AddFilterGroup(const char *Title, const FilterBox *Kinds, int Count, int Rows,
                               uint32_t VrnDspConfigPanelPropsStruct::*Mask, int AllId,
                               uint32_t AllBits);

    // ---- check boxes and real fields
    wxCheckBox *AddBox(int Id, const char *Label, unsigned char VrnDspConfigPanelPropsStruct::*Byte);
    wxCheckBox *NewBit(int Id, const char *Label, uint32_t VrnDspConfigPanelPropsStruct::*Mask,
                       uint32_t Bit);
    VrnDspWxRealSpinCtrlClass *NewReal(const RealSetup &Setup, RealMember Member);
    void OnBox(const Box &Which);
    void OnSelectAll(wxCheckBox *All, uint32_t VrnDspConfigPanelPropsStruct::*Mask,
                     uint32_t Bits);
    void SyncSelectAll();
    void SyncScriptOptions();
    void Commit();

    // ---- the other controls (VrnDspPanelConfigControls.cpp)
    VrnDspWxBitmapButton *NewColourButton(int Index);
    VrnDspWxRealSpinCtrlClass *NewCollapseField();
    wxComboBox *NewControllerShape();
    wxSpinCtrl *NewScreenIndex();
    wxTextCtrl *NewImageName();
    wxTextCtrl *NewNumberFormat();
    wxComboBox *NewInterpreterChoice();
    wxSpinCtrl *NewFontSize();
    // The record's colour of a colour button, null for another id.
    VrnDspRGBColorStruct *ButtonColour(int Id) const;
    void ShowColour(int Id);
    // The controls that are not check boxes or real fields, from Props.
    void FillOtherControls();
    void OnControllerShape();
    void OnInterpreterChoice();
    void OnImageName();
    void OnNumberFormat();
    void OnMouse(wxMouseEvent &Event);

    VrnDspConfigPanelPropsStruct *Props = nullptr;
    wxBoxSizer *Column = nullptr; // the page's column of boxes
    std::vector<Box> Boxes;
    std::vector<Real> Reals;
    wxCheckBox *GeometryAll = nullptr;
    wxCheckBox *KindsAll = nullptr;
    VrnDspWxBitmapButton *ColourButtons[6] = {};
    VrnDspWxRealSpinCtrlClass *CollapseField = nullptr;
    wxComboBox *ShapeChoice = nullptr;
    wxSpinCtrl *ScreenIndex = nullptr;
    wxTextCtrl *ImageName = nullptr;
    wxTextCtrl *NumberFormat = nullptr;
    wxComboBox *InterpreterChoice = nullptr;
    wxSpinCtrl *FontSize = nullptr;
    // The interpreter kind the last fill showed: changing a script window to
    // another kind than this one warns.
    int InterpTypeAtFill = 1;
};

#endif
