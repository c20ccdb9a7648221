// The modeless find and find/replace dialogs of the text editors (the rich
// text control and the script editor's styled text control). Each is
// bound to the editor that made it and searches that editor's text forward
// from its previous match, selecting each match; the find/replace dialog also
// replaces the editor's selection. A dialog closes with its editor, and never
// acts on an editor that is gone.
#ifndef VRN_DSP_WX_DLG_FIND_H
#define VRN_DSP_WX_DLG_FIND_H

#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "VrnDspTextSearch.h"
#include "VrnDspWxDlg.h"

class wxTextCtrl;

// What both dialogs share: the editor, the "Find: " field and the search.
class VrnDspWxDlgFindBaseClass : public VrnDspWxDlgClass
{
  public:
    ~VrnDspWxDlgFindBaseClass() override;

    wxTextCtrl *FindCtrl = nullptr;
    const VrnDspTextSearch &GetSearch() const { return Search; }

  protected:
    // Editor is a window with the toolkit's text interface (wxTextCtrlIface).
    VrnDspWxDlgFindBaseClass(wxWindow *Editor, const char *TitleStart, const char *Name);
    // The "Find: " field, empty, reporting Enter.
    wxTextCtrl *NewFindField();
    // Find Next: selects the next match (and with ScrollToMatch shows it).
    void FindNext(bool ScrollToMatch);
    // The editor's text, null once the editor is gone.
    wxTextCtrlIface *GetEditor() const { return dynamic_cast<wxTextCtrlIface *>(Editor.get()); }

  private:
    void OnEditorDestroyed(wxWindowDestroyEvent &Event);

    wxWeakRef<wxWindow> Editor;
    VrnDspTextSearch Search;
};

class VrnDspWxDlgSearchClass : public VrnDspWxDlgFindBaseClass
{
  public:
    explicit VrnDspWxDlgSearchClass(wxWindow *Editor);
};

class VrnDspWxDlgReplaceClass : public VrnDspWxDlgFindBaseClass
{
  public:
    explicit VrnDspWxDlgReplaceClass(wxWindow *Editor);

    wxTextCtrl *ReplaceCtrl = nullptr;

  private:
    void OnReplace(wxCommandEvent &Event);
};

#endif
