// The frame's tree windows: the Explorer's pages, the command that opens the
// dependency page, and what the views ask of the trees through the frame
// (item colours of highlighted and selected objects, clearing the tree's
// selection, the object popup menu of the selection).
#include "VrnDspCommandTable.h"
#include "VrnDspDependencyWindow.h"
#include "VrnDspFrame.h"
#include "VrnDspFrameViewHosts.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspObjectCommands.h"
#include "VrnDspSceneFileHooks.h"
#include "VrnDspSelectionList.h"
#include "VrnDspTreePanes.h"

namespace
{
constexpr int kOpenDependencyGraph = 176;
} // namespace

void VrnDspFrameClass::InstallTreePanes()
{
    Trees = std::make_unique<VrnDspTreePanesClass>(PaneSet.ExplorerNotebook);
    if (ViewHosts != nullptr)
        ViewHosts->InstallSceneFileHooks();
    VrnDspSetCommandHandler(kOpenDependencyGraph, [this] {
        if (Trees != nullptr)
            Trees->ToggleDependencies();
    });
}

void VrnDspFrameClass::SetHierarchyItemColour(VrnDspDbObjectClass *Object, int Red, int Green,
                                              int Blue)
{
    const wxColour colour(static_cast<unsigned char>(Red), static_cast<unsigned char>(Green),
                          static_cast<unsigned char>(Blue));
    if (VrnDspHierarchyWindowClass *hierarchy = VrnDspGetHierarchyWindow())
        hierarchy->SetObjectItemBackground(Object, colour);
    // Highlights show in both trees while the dependency page is open.
    if (VrnDspDependencyWindowClass *dependencies = VrnDspGetDependencyWindow())
        dependencies->SetObjectItemBackground(Object, colour);
}

void VrnDspFrameClass::ClearTreeSelection()
{
    if (VrnDspHierarchyWindowClass *hierarchy = VrnDspGetHierarchyWindow())
        hierarchy->UnselectAll();
}

void VrnDspFrameClass::ShowObjectPopupMenu(wxWindow *)
{
    const VrnDspDbObjectList selected = Db.GetSelectedObjects();
    if (!selected.empty())
        VrnDspShowObjectPopupMenu(kVrnDspPopupFromView, nullptr, selected);
}
