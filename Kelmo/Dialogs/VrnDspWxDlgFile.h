// The program's file chooser: the toolkit's file dialog that also records the
// chosen file's format and parameter block (SetFileType), offers a "File
// Options" button inside the native dialog that opens the parameter dialog of
// the selected format, and gives paths with forward slashes. In test mode a
// typed answer is the chosen path (several paths separated by line breaks).
#ifndef VRN_DSP_WX_DLG_FILE_H
#define VRN_DSP_WX_DLG_FILE_H

#include <vector>

#include <wx/filedlg.h>
#include <wx/panel.h>

#include "VrnDspFileTypeParams.h"

class VrnDspWxDlgFileParamsClass;

static_assert(kVrnDspFileDialogOpen == wxFD_OPEN && kVrnDspFileDialogSave == wxFD_SAVE);

class VrnDspWxDlgFileClass : public wxFileDialog
{
  public:
    VrnDspWxDlgFileClass(wxWindow *Parent, const char *Message, const char *Wildcard, int Style,
                         const char *DefaultDir, const char *DefaultFile);

    int ShowModal() override;
    // The chosen path with forward slashes (single selection).
    wxString GetPath() const override;
    // The chosen paths as the toolkit gives them (multiple selection).
    void GetPaths(wxArrayString &Paths) const override;

    // Points FileTypeParams at the block that the name's extension and the
    // dialog's direction select, (null, 0) when none; returns the member.
    VrnDspFileTypeParamsStruct *SetFileType(wxString FileName);

    // What the shown dialog has selected at the moment (its filter and file
    // name), as "File Options" reads it; the native dialog keeps it current.
    void SetCurrentSelection(int FilterIndex, const wxString &FileName);

    VrnDspFileTypeParamsStruct FileTypeParams;

  private:
    std::vector<wxString> TestChoice;
};

// The extra control inside the native dialog: one "File Options" button.
class VrnDspWxDlgCustomFileDialogClass : public wxPanel
{
  public:
    static constexpr int kFileOptionsId = 0;

    explicit VrnDspWxDlgCustomFileDialogClass(wxWindow *Parent);

    // Opens the parameter dialog of the format selected in the file dialog
    // (its parent), or says why there is none.
    void OnFileOptions(wxCommandEvent &Event);
};

// The creator the file dialog installs: a new panel on Parent.
wxWindow *VrnDspCreateFileOptionsPanel(wxWindow *Parent);

// A new parameter dialog of a format and direction on Parent (the main frame
// when null); null when the format has none in that direction.
VrnDspWxDlgFileParamsClass *VrnDspNewFileParamsDialog(int Code, bool Save,
                                                      wxWindow *Parent = nullptr);

#endif
