// The animation manager's pane content: the current graph (owned), the
// button panel on the left and the graph window in the centre, laid out by a
// docking manager of its own.
#ifndef VRN_DSP_ANIM_MNGR_MAIN_PANEL_H
#define VRN_DSP_ANIM_MNGR_MAIN_PANEL_H

#include <memory>

#include <wx/panel.h>

#include "VrnDspAnimGraph.h"

class VrnDspAnimMngrHost;
class VrnDspAnimMngrOglWindowClass;
class VrnDspAnimMngrPanelClass;
class wxAuiManager;

class VrnDspAnimMngrMainPanelClass : public wxPanel
{
  public:
    VrnDspAnimMngrMainPanelClass(wxWindow *Parent, VrnDspAnimMngrHost &Host,
                                 std::unique_ptr<VrnDspAnimGraphClass> Graph);
    ~VrnDspAnimMngrMainPanelClass() override;

    // A new graph replaces the current one (deleted): the selection is
    // cleared, the range fitted, the window drawn and the buttons updated.
    void SetGraph(std::unique_ptr<VrnDspAnimGraphClass> Graph);
    VrnDspAnimGraphClass *GetGraph() const { return Graph.get(); }
    VrnDspAnimMngrHost &GetHost() const { return Host; }
    // The time-domain dialog on the graph window's visible range.
    void SetDomain();
    // Closes the manager's pane.
    void Close();
    bool Show(bool Showing = true) override;

    VrnDspAnimMngrPanelClass *ButtonPanel = nullptr;
    VrnDspAnimMngrOglWindowClass *GraphWindow = nullptr;
    VrnDspDbObjectClass *Object = nullptr; // of the last single-object view

  private:
    VrnDspAnimMngrHost &Host;
    std::unique_ptr<VrnDspAnimGraphClass> Graph;
    std::unique_ptr<wxAuiManager> DockManager;
};

#endif
