// The base of the per-format parameter dialogs. Each control is bound to one
// member of the format's current block and writes it as soon as it changes;
// "Reset" copies the default block over the current one and shows it; "Ok"
// and "Cancel" only end the dialog (Cancel keeps what was changed). While the
// dialog fills its controls from the block (UpdateControls, Ready clear) the
// controls' change events write nothing back.
//
// Typed texts (real-number formats, font names) are checked as typed: a text
// that is refused shows red and the block keeps its previous one; when the
// dialog ends while a refused text shows, the log says which text was kept.
#ifndef VRN_DSP_WX_DLG_FILE_PARAMS_H
#define VRN_DSP_WX_DLG_FILE_PARAMS_H

#include <functional>
#include <string>
#include <vector>

#include "VrnDspWxDlg.h"

class wxBoxSizer;
class wxCheckBox;
class wxComboBox;
class wxSpinCtrl;
class wxTextCtrl;
class VrnDspWxRealSpinCtrlClass;

// The title line's width.
inline constexpr int kVrnDspParamsTitleWidth = 200;

class VrnDspWxDlgFileParamsClass : public VrnDspWxDlgClass
{
  public:
    // Writes the current block into the controls (without writing back).
    void UpdateControls();
    bool TransferDataToWindow() override;
    void EndModal(int Code) override;

    // Whether the controls are filled and their changes reach the block.
    bool IsReady() const { return Ready; }

  protected:
    // Hangs on Parent, the main frame when null (the file dialog passes itself,
    // so the parameters show above it); ResetBlock copies the default block
    // over the current one.
    VrnDspWxDlgFileParamsClass(wxWindow *Parent, const char *Title,
                               std::function<void()> ResetBlock);

    // The kinds of typed text a field takes.
    enum class TextKind { RealFormat, FontName };

    // The title line at the top of the dialog (light grey, brown text).
    void AddTitleLine(const char *Text, const char *ToolTip);
    // A check box bound to Field; After runs after every click.
    wxCheckBox *NewCheck(wxWindow *Parent, int Id, const char *Label, const char *ToolTip,
                         bool *Field, std::function<void()> After = {});
    // A real field 9 CharWidth wide bound to Field, within [Minimum, Maximum].
    VrnDspWxRealSpinCtrlClass *NewReal(wxWindow *Parent, int Id, double *Field, double Minimum,
                                       double Maximum, double SmallStep, double LargeStep,
                                       const char *ToolTip);
    // An integer field (1 to 100) bound to Field; GTK gives it the width its
    // arrow buttons need.
    wxSpinCtrl *NewSamples(wxWindow *Parent, int Id, int *Field, const char *ToolTip);
    // A one-line text field Width CharWidth wide bound to Field.
    wxTextCtrl *NewText(wxWindow *Parent, int Id, std::string *Field, TextKind Kind, int Width,
                        int ExtraHeight, const char *ToolTip);
    // A read-only choice bound to Field, its entries in the order of the values.
    wxComboBox *NewChoice(wxWindow *Parent, int Id, int *Field, const std::vector<const char *> &Texts,
                          const char *ToolTip);
    // A label carrying the tool tip of the control beside it.
    wxWindow *NewLabel(wxWindow *Parent, const char *Text, const char *ToolTip);
    // "Ok", "Reset" (30 to its left) and "Cancel" (30 to its left), centred.
    void AddButtonRow(const char *OkToolTip, const char *CancelToolTip);
    // Installs the sizer, fits, sets Ready and shows the block.
    void Finish();

    // Controls a subclass fills itself (colour swatches) and the enabling
    // rules it applies: called by UpdateControls while Ready is clear.
    virtual void UpdateMoreControls() {}

    wxBoxSizer *Top = nullptr;

  private:
    struct TextField {
        wxTextCtrl *Control;
        std::string *Field;
        TextKind Kind;
    };
    struct ChoiceField {
        wxComboBox *Control;
        int *Field;
        std::vector<const char *> Texts;
    };

    void OnReset(wxCommandEvent &Event);
    void OnTextChanged(const TextField &Text);

    std::function<void()> ResetBlock;
    std::vector<std::pair<wxCheckBox *, bool *>> Checks;
    std::vector<std::pair<VrnDspWxRealSpinCtrlClass *, double *>> Reals;
    std::vector<std::pair<wxSpinCtrl *, int *>> Samples;
    std::vector<TextField> Texts;
    std::vector<ChoiceField> Choices;
    bool Ready = false;
};

#endif
