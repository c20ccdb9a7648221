/*
 * Holds the current graph and the two child windows that show and control it. The graph window
 * asks this panel for the graph and the host whenever it needs them, so replacing the graph here
 * switches what it works on. The graph has to be in place before the children are created, because
 * the graph window fits its time range in its constructor.
 */
#include "VrnDspAnimMngrMainPanel.h"

#include <wx/aui/aui.h>

#include "VrnDspAnimMngrHost.h"
#include "VrnDspAnimMngrOglWindow.h"
#include "VrnDspAnimMngrPanel.h"
#include "VrnDspWxDlgSetAMDomain.h"

VrnDspAnimMngrMainPanelClass::VrnDspAnimMngrMainPanelClass(
    wxWindow *Parent, VrnDspAnimMngrHost &Owner, std::unique_ptr<VrnDspAnimGraphClass> First)
    : wxPanel(Parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
              "panel"),
      Host(Owner), Graph(std::move(First))
{
    if (Graph != nullptr)
        Object = Graph->Object();
    DockManager = std::make_unique<wxAuiManager>(this, wxAUI_MGR_DEFAULT);
    ButtonPanel = new VrnDspAnimMngrPanelClass(this);
    wxAuiPaneInfo buttons;
    buttons.Name("Opengl").Left().CloseButton(false).Floatable(false).Resizable(false)
        .Gripper(false).PaneBorder(false).Movable(false).CaptionVisible(false)
        .BestSize(ButtonPanel->GetBestSize());
    DockManager->AddPane(ButtonPanel, buttons);
    GraphWindow = new VrnDspAnimMngrOglWindowClass(this);
    wxAuiPaneInfo graph;
    graph.Name("OpenglWin").Center().CloseButton(false).Floatable(false).Resizable(true)
        .Gripper(false).PaneBorder(false).Movable(false).CaptionVisible(false);
    DockManager->AddPane(GraphWindow, graph);
    DockManager->Update();
    Refresh();
}

VrnDspAnimMngrMainPanelClass::~VrnDspAnimMngrMainPanelClass()
{
    // The docking manager hooks into this window's event handling and must let go before the
    // window is destroyed.
    DockManager->UnInit();
}

void VrnDspAnimMngrMainPanelClass::SetGraph(std::unique_ptr<VrnDspAnimGraphClass> Next)
{
    // The graph being replaced may be the one asking for the new view (it
    // reopens the manager as its last step): it is deleted once that call
    // has returned.
    std::shared_ptr<VrnDspAnimGraphClass> previous(Graph.release());
    // The queued empty call holds the last reference, so the old graph dies when the event loop
    // discards it. The pointer is shared because the queued function has to be copyable.
    CallAfter([previous] {});
    Graph = std::move(Next);
    // A graph without an object leaves the previous one remembered.
    if (Graph != nullptr && Graph->Object() != nullptr)
        Object = Graph->Object();
    // Selection and hover are item indices of the old graph and mean nothing in the new one, so
    // they go before anything is drawn.
    GraphWindow->Selection.clear();
    GraphWindow->Hovered = -1;
    GraphWindow->FitTimeRange();
    GraphWindow->Render(false);
    ButtonPanel->UpdateControls();
}

void VrnDspAnimMngrMainPanelClass::SetDomain()
{
    VrnDspWxDlgSetAMDomainClass dialog(GraphWindow->TMin, GraphWindow->TMax);
    dialog.ShowModal();
}

void VrnDspAnimMngrMainPanelClass::Close()
{
    Host.CloseManager();
}

bool VrnDspAnimMngrMainPanelClass::Show(bool Showing)
{
    // The host is told while the panel is still visible, and on every Show(false), even if the
    // panel is hidden already.
    if (!Showing)
        Host.ManagerHidden();
    return wxPanel::Show(Showing);
}
