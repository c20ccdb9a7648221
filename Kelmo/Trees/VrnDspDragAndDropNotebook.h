// The notebook of the frame's script windows, output windows, panels and
// view pages. It remembers its current page (set on every change of
// selection and on a close request) so that a deleted page's neighbour does
// not steal the selection; selecting a page named after a scene makes that
// scene active; a right-button press on a tab accepts and closes the current
// panel, a middle-button press cancels and closes it; a tab's close button
// never closes a page by itself (a script window asks its own questions).
// What only the frame knows comes through VrnDspNotebookHost.
#ifndef VRN_DSP_DRAG_AND_DROP_NOTEBOOK_H
#define VRN_DSP_DRAG_AND_DROP_NOTEBOOK_H

#include <string>

#include <wx/aui/auibook.h>

class VrnDspDbObjectSceneClass;

class VrnDspNotebookHost
{
  public:
    virtual ~VrnDspNotebookHost() = default;
    // An output window's page: selecting it clears its unsaved mark.
    virtual bool IsOutputPage(wxWindow * /*Page*/) { return false; }
    virtual void MarkOutputSaved(wxWindow * /*Page*/) {}
    // A script window's page: its close button asks the window to close.
    virtual bool IsScriptPage(wxWindow * /*Page*/) { return false; }
    virtual void CloseScriptPage(wxWindow * /*Page*/) {}
    // Makes the scene active (by default the database's switch alone; the
    // frame adds its own part).
    virtual void ActivateScene(VrnDspDbObjectSceneClass *Scene);
    // A tab dragged out of its notebook goes to a new docked notebook.
    virtual void DetachPage(wxAuiNotebook * /*Notebook*/, wxWindow * /*Page*/) {}
};

class VrnDspDragAndDropNotebookClass : public wxAuiNotebook
{
  public:
    // Host (null for the database-only default) must outlive the notebook.
    VrnDspDragAndDropNotebookClass(wxWindow *Parent, const wxSize &Size, long Style,
                                   VrnDspNotebookHost *Host = nullptr);
    // Deletes the page; then the remembered page, when pages are left and it
    // is still one of them, is selected again and forgotten.
    bool DeletePage(size_t Page) override;
    wxWindow *RememberedPage() const { return Remembered; }
    // A host that comes after the notebook (null: the database-only default).
    void SetHost(VrnDspNotebookHost *NewHost) { Host = NewHost; }

    // The scene a page's window name stands for: the name without the part
    // after its last '.', a scene of that name ignoring case; else null.
    static VrnDspDbObjectSceneClass *SceneOfPageName(const std::string &Name);

  private:
    void OnPageChanging(wxAuiNotebookEvent &Event);
    void OnPageChanged(wxAuiNotebookEvent &Event);
    void OnEndDrag(wxAuiNotebookEvent &Event);
    void OnTabRightDown(wxAuiNotebookEvent &Event);
    void OnTabMiddleDown(wxAuiNotebookEvent &Event);
    void OnPageClose(wxAuiNotebookEvent &Event);
    // A tab press on the remembered panel accepts (or cancels) and closes it;
    // with no remembered page the press passes on.
    void CloseRememberedPanel(wxAuiNotebookEvent &Event, bool Accept);
    VrnDspNotebookHost &HostOrDefault();
    // The page an event names, null when it names none.
    wxWindow *PageOf(const wxAuiNotebookEvent &Event) const;

    wxWindow *Remembered = nullptr;
    VrnDspNotebookHost *Host;
};

#endif
