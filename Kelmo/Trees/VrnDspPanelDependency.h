// The dependency panel: the dependency tree of the active scene above a
// "Close" button, as a page of the Explorer notebook. It edits nothing.
#ifndef VRN_DSP_PANEL_DEPENDENCY_H
#define VRN_DSP_PANEL_DEPENDENCY_H

#include <functional>

#include "VrnDspPanel.h"

class VrnDspDependencyWindowClass;

class VrnDspPanelDependencyClass : public VrnDspPanelClass
{
  public:
    static constexpr int kPanelId = 7000;
    static constexpr int kCloseId = 7001;

    // Close removes the panel's page (it destroys the panel): what the
    // "Close" button and the tab's accept request do, after their event.
    VrnDspPanelDependencyClass(wxWindow *Notebook, std::function<void()> Close);

    VrnDspDependencyWindowClass *Tree() const { return DependencyTree; }
    void AcceptAndClose(wxEvent &Event) override;

  private:
    void OnClose(wxCommandEvent &Event);

    VrnDspDependencyWindowClass *DependencyTree;
    std::function<void()> Close;
};

#endif
