/*
 * Keeps the hierarchy tree and, on request, the dependency tree as pages of one notebook, and
 * routes scene hooks and object commands to them. The constructor builds the hierarchy page and
 * registers the hook members and the nested host by address; the destructor withdraws them before
 * those members die. Commands enter through the host, which serves popups and expansion from the
 * trees and passes panels, saving and actions to the view frame, or to its base class when there
 * is no frame. The dependency pointer doubles as the page's open or closed state.
 */
#include "VrnDspTreePanes.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <wx/aui/auibook.h>
#include <wx/menu.h>

#include "OglWindow.h"
#include "VrnDB.h"
#include "VrnDspDbEditingHooks.h"
#include "VrnDspDependencyWindow.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspLog.h"
#include "VrnDspObjectCommandHost.h"
#include "VrnDspObjectMenuWx.h"
#include "VrnDspPanelDependency.h"
#include "VrnDspSceneFileHooks.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspTestMode.h"
#include "VrnDspViewFrame.h"

namespace
{
// The highlight of the object under the mouse (highlight colour 1).
constexpr int kMouseHighlight = 1;
} // namespace

class VrnDspTreePanesClass::CommandHost : public VrnDspObjectCommandHost
{
  public:
    explicit CommandHost(VrnDspTreePanesClass &Owner) : Panes(Owner) {}

    int PopupMenu(const VrnDspMenuEntries &Menu) override
    {
        wxWindow *over = Panes.HierarchyWindow;
        // Both refusals come before the test-mode branch, so an empty menu leaves a queued answer
        // for the next prompt.
        if (Menu.empty() || over == nullptr)
            return -1;
        // A popup blocks until the user chooses: in test mode the queued
        // answer (a command id) is taken instead, none choosing nothing.
        if (VrnDspTestMode::IsOn()) {
            VrnDspTestMode::LogPrompt("Popup menu", std::to_string(VrnDspMenuIds(Menu, false).size()) +
                                                        " entries");
            // The answer is read as a number: "12" gives command 12, and no answer gives -1, the
            // same as a dismissed menu.
            const std::optional<std::string> answer = VrnDspTestMode::TakeAnswer();
            return answer ? std::atoi(answer->c_str()) : -1;
        }
        std::unique_ptr<wxMenu> menu = VrnDspMakeToolkitMenu(Menu);
        // wxID_NONE is the toolkit's result for a dismissed menu and differs from -1, so it is
        // translated to this host's value for no choice.
        const int chosen = over->GetPopupMenuSelectionFromUser(*menu);
        return chosen == wxID_NONE ? -1 : chosen;
    }
    void ExpandTreeItems(VrnDspDbObjectClass *Object, bool Expand, bool Dependency) override
    {
        // The flag alone picks the tree: a request for a closed dependency page is dropped, not
        // redirected to the hierarchy.
        if (Dependency) {
            if (Panes.DependencyWindow != nullptr)
                Panes.DependencyWindow->ExpandObjectItems(Object, Expand);
        } else if (Panes.HierarchyWindow != nullptr) {
            Panes.HierarchyWindow->ExpandObjectItems(Object, Expand);
        }
    }
    void HighlightInActiveWindow(VrnDspDbObjectClass *Object, bool On) override
    {
        VrnDspViewFrame *frame = VrnDspGetViewFrame();
        if (gr::OglWindow *view = frame != nullptr ? frame->FindOglWindow(true) : nullptr)
            view->HighlightObject(On, Object, kMouseHighlight);
    }
    bool CloseDependencyPanel() override { return Panes.CloseDependencies(); }
    // The frame puts the object under transformation with its panel.
    void SetTransformObject(bool On, bool Exclusive, VrnDspDbObjectClass *Object,
                            bool ThreeD) override
    {
        VrnDspViewFrame *frame = VrnDspGetViewFrame();
        VrnDBClass *db = VrnDspGetDB();
        if (frame == nullptr || db == nullptr) {
            VrnDspObjectCommandHost::SetTransformObject(On, Exclusive, Object, ThreeD);
            return;
        }
        // The set is emptied before the frame puts the new object in; the other order would wipe
        // out the object just chosen.
        if (On && Exclusive)
            db->ClearTransformSet();
        // Switching on with a null object counts as switching off.
        frame->SetTransformObject(On && Object != nullptr, ThreeD, Object);
    }
    // Panels, saving and the action path (modelling functions too) are the
    // frame's; without one the frame-less defaults answer.
    bool OpenObjectPanel(int Kind, VrnDspDbObjectClass *Object, const std::string &Name) override
    {
        if (VrnDspViewFrame *frame = VrnDspGetViewFrame())
            return frame->OpenObjectPanel(kVrnDspObjectOptionsPanel, Object);
        return VrnDspObjectCommandHost::OpenObjectPanel(Kind, Object, Name);
    }
    bool OpenRenderOptionsPanel(VrnDspDbObjectClass *Object, const std::string &Name) override
    {
        if (VrnDspViewFrame *frame = VrnDspGetViewFrame())
            return frame->OpenObjectPanel(kVrnDspRenderOptionsPanel, Object);
        return VrnDspObjectCommandHost::OpenRenderOptionsPanel(Object, Name);
    }
    void SaveObjectAs(VrnDspDbObjectClass *Object) override
    {
        if (VrnDspViewFrame *frame = VrnDspGetViewFrame())
            frame->SaveObjectAs(Object);
        else
            VrnDspObjectCommandHost::SaveObjectAs(Object);
    }
    void ExecuteAction(int Id) override
    {
        if (VrnDspViewFrame *frame = VrnDspGetViewFrame())
            frame->ExecuteAction(Id, 0, nullptr);
        else
            VrnDspObjectCommandHost::ExecuteAction(Id);
    }
    void RebuildDependencyWindow() override
    {
        if (Panes.DependencyWindow != nullptr)
            Panes.DependencyWindow->Rebuild(true);
    }

  private:
    // A reference to the panes rather than copies of their tree pointers, so each call sees
    // whether the dependency page is open at that moment.
    VrnDspTreePanesClass &Panes;
};

VrnDspTreePanesClass::VrnDspTreePanesClass(wxAuiNotebook *ExplorerNotebook)
    : Explorer(ExplorerNotebook), Commands(std::make_unique<CommandHost>(*this))
{
    // The notebook is the parent and so owns the window, which is why the destructor does not
    // delete it.
    HierarchyWindow = new VrnDspHierarchyWindowClass(Explorer);
    Explorer->AddPage(HierarchyWindow, kVrnDspHierarchyPageName, true);
    VrnDspSetTreeHooks(&SceneHooks);
    VrnDspSetEditingHooks(&EditingHooks);
    VrnDspSetSceneFileHooks(&FileHooks);
    VrnDspSetObjectCommandHost(Commands.get());
    // Scenes made before the window existed get their items now.
    HierarchyWindow->AddDatabaseScenes();
}

VrnDspTreePanesClass::~VrnDspTreePanesClass()
{
    // Members are destroyed after this body, so clearing the pointers here keeps the registrations
    // from outliving the objects they point to.
    VrnDspSetObjectCommandHost(nullptr);
    VrnDspSetSceneFileHooks(nullptr);
    VrnDspSetEditingHooks(nullptr);
    VrnDspSetTreeHooks(nullptr);
}

VrnDspDependencyWindowClass *VrnDspTreePanesClass::ShowDependencies()
{
    if (DependencyWindow == nullptr) {
        auto *panel = new VrnDspPanelDependencyClass(Explorer, [this] {
            if (!CloseDependencies())
                KelmoLogPrintMsg("Cannot close panel.\n", kKelmoLogError);
        });
        DependencyWindow = panel->Tree();
        Explorer->AddPage(panel, kVrnDspDependencyPageName, true);
    } else {
        // The notebook's page is the panel, not the tree inside it, hence the lookup through the
        // tree's parent.
        Explorer->SetSelection(
            static_cast<size_t>(Explorer->GetPageIndex(DependencyWindow->GetParent())));
    }
    return DependencyWindow;
}

bool VrnDspTreePanesClass::CloseDependencies()
{
    if (DependencyWindow == nullptr)
        return false;
    const int page = Explorer->GetPageIndex(DependencyWindow->GetParent());
    // A page that cannot be found keeps the pointer: the next toggle tries again.
    if (page == wxNOT_FOUND)
        return false;
    // Cleared before the page goes, because deleting the page destroys the tree with its panel and
    // nothing may reach it through this pointer afterwards.
    DependencyWindow = nullptr;
    return Explorer->DeletePage(static_cast<size_t>(page));
}

VrnDspDependencyWindowClass *VrnDspTreePanesClass::ToggleDependencies()
{
    if (DependencyWindow != nullptr) {
        if (!CloseDependencies())
            KelmoLogPrintMsg("Cannot close panel.\n", kKelmoLogError);
        // Null comes back whether or not the closing succeeded; Dependencies() tells the two apart
        // when the page was not found.
        return nullptr;
    }
    VrnDspDependencyWindowClass *tree = ShowDependencies();
    tree->Refresh();
    return tree;
}
