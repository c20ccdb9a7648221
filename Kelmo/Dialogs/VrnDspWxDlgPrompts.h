// The five value prompts: a name, a real number, a point of up to three
// coordinates, an edited string and a choice from a list that may also be
// typed. Each is built in its constructor, shown with ShowModal (5100 on
// acceptance) and read through its members afterwards.
#ifndef VRN_DSP_WX_DLG_PROMPTS_H
#define VRN_DSP_WX_DLG_PROMPTS_H

#include <string>

#include <wx/arrstr.h>

#include "VrnDspWxDlg.h"

class wxComboBox;
class wxTextCtrl;
class VrnDspWxRealSpinCtrlClass;

// What the name and string prompts log when "Ok" finds the field empty.
inline constexpr const char *kVrnDspNoDataEntered = "No data was entered.\n";

class VrnDspWxDlgGetNameClass : public VrnDspWxDlgClass
{
  public:
    // Hangs on the main frame. Label null: "Name: ".
    VrnDspWxDlgGetNameClass(const char *Title, const char *Label);

    wxTextCtrl *TextCtrl = nullptr;
    // The accepted text (UTF-8); empty until "Ok" accepts a non-empty one.
    std::string Name;

  protected:
    bool TypeTestAnswer(const wxString &Text) override;

  private:
    void OnOK(wxCommandEvent &Event);
};

class VrnDspWxDlgGetRealClass : public VrnDspWxDlgClass
{
  public:
    // Label null: "Real Value: "; Initial null: 0.
    VrnDspWxDlgGetRealClass(wxWindow *Parent, const char *Title, const char *Label,
                            const double *Initial);

    double Value = 0.0;
    VrnDspWxRealSpinCtrlClass *SpinCtrl = nullptr;

  protected:
    bool TypeTestAnswer(const wxString &Text) override;

  private:
    void OnOK(wxCommandEvent &Event);
};

class VrnDspWxDlgGetPointClass : public VrnDspWxDlgClass
{
  public:
    // Label null: "Point: ". Centre and Initial may be null; all three values
    // of each given point are copied. Without Initial the point starts at the
    // centre (the origin without one). "Object Center" and "Origin" exist only
    // with a centre. NumCoords is kept within 1 to 3.
    VrnDspWxDlgGetPointClass(wxWindow *Parent, const char *Title, const char *Label,
                             const double *Centre, const double *Initial, int NumCoords);

    int NumCoords;
    double Point[3] = {0.0, 0.0, 0.0};
    double CenterPoint[3] = {0.0, 0.0, 0.0};
    VrnDspWxRealSpinCtrlClass *CoordCtrls[3] = {nullptr, nullptr, nullptr};

  protected:
    // Up to NumCoords numbers separated by spaces or commas.
    bool TypeTestAnswer(const wxString &Text) override;

  private:
    void OnOK(wxCommandEvent &Event);
    void OnObjectCenter(wxCommandEvent &Event);
    void OnOrigin(wxCommandEvent &Event);
    void ShowCoords(const double *Values);
};

class VrnDspWxDlgEditStrClass : public VrnDspWxDlgClass
{
  public:
    // Label empty: "Edit: ". The result is the text of TextCtrl after 5100.
    VrnDspWxDlgEditStrClass(wxWindow *Parent, const wxString &Title, const wxString &Label,
                            const wxString &Initial);

    wxTextCtrl *TextCtrl = nullptr;

  protected:
    bool TypeTestAnswer(const wxString &Text) override;

  private:
    void OnOK(wxCommandEvent &Event);
};

// The layout of a choice prompt around its choice control: the label (empty:
// "Select one of the following: ") and the control in a row, then "Ok" and
// "Cancel" (bound to OnOK and the shared cancel) at the right; fitted.
void VrnDspLayoutChoicePrompt(VrnDspWxDlgClass *Dialog, const wxString &Label, wxWindow *Control,
                              void (VrnDspWxDlgClass::*OnOK)(wxCommandEvent &));

class VrnDspWxDlgComboClass : public VrnDspWxDlgClass
{
  public:
    // Label empty: "Select one of the following: ". Style 0 editable,
    // wxCB_READONLY (16) read-only.
    VrnDspWxDlgComboClass(wxWindow *Parent, const wxString &Title, const wxArrayString &Choices,
                          const wxString &Initial, const wxString &Label, long Style);

    wxComboBox *ComboBox = nullptr;
    // -1 until "Ok", then the combo box's selected index (-1 when none).
    int Selection = -1;

  protected:
    bool TypeTestAnswer(const wxString &Text) override;

  private:
    void OnOK(wxCommandEvent &Event);
};

#endif
