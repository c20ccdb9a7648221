// What the views ask of the tree windows through the frame: item colours of
// highlighted and selected objects, clearing the tree's selection, and the
// object popup menu of the selection.
#include "VrnDspDependencyWindow.h"
#include "VrnDspFrame.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspObjectCommands.h"
#include "VrnDspSelectionList.h"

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
