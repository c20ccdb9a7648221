/*
 * Forwards requests about tree items to the hierarchy window, and rebuild requests to the
 * dependency window. Each method looks its window up anew, so a call made while there is none does
 * nothing or returns null or false. Item ids from the caller pass through Live first, which turns
 * a stale id or a missing window into a not-ok item. Methods that act on that item stop there,
 * while those that add a child pass it on as the parent.
 */
#include "VrnDspTreeHooks.h"

#include "VrnDspDependencyWindow.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspTreeItemInfo.h"

namespace
{

// The window's live item of an id, or a not-ok item.
wxTreeItemId Live(VrnDspHierarchyWindowClass *Window, VrnDspTreeItemId Item)
{
    // The null test must come first, as IsLiveItem is called through the pointer. A missing window
    // also yields a not-ok item, so callers that test IsOk need no window check of their own.
    return Window != nullptr && Window->IsLiveItem(Item) ? wxTreeItemId(Item) : wxTreeItemId();
}

} // namespace

VrnDspTreeItemId VrnDspTreeSceneHooks::AddObject(VrnDspDbObjectClass *Object,
                                                 VrnDspTreeItemId Parent, int FunctionId, int Index)
{
    VrnDspHierarchyWindowClass *window = VrnDspGetHierarchyWindow();
    if (window == nullptr)
        return nullptr;
    // GetID unwraps the new item into its plain handle, which is null when the window hands back a
    // not-ok item.
    return window->AddObject(Object, Live(window, Parent), FunctionId, Index).GetID();
}

VrnDspTreeItemId VrnDspTreeSceneHooks::InsertItem(VrnDspDbObjectClass *Object,
                                                  VrnDspTreeItemId Parent)
{
    VrnDspHierarchyWindowClass *window = VrnDspGetHierarchyWindow();
    if (window == nullptr || Object == nullptr)
        return nullptr;
    // Name, kind and function id are all taken from Object, hence the null test above.
    return window
        ->InsertObjectItem(Live(window, Parent), Object->GetName(), false, Object, Object->Kind,
                           false, VrnDspCodingFunctionId(Object), -1)
        .GetID();
}

void VrnDspTreeSceneHooks::SelectItem(VrnDspTreeItemId Item)
{
    VrnDspHierarchyWindowClass *window = VrnDspGetHierarchyWindow();
    const wxTreeItemId item = Live(window, Item);
    if (!item.IsOk())
        return;
    // The old selection is cleared first, so in a tree that allows several selected items this one
    // does not just join the others.
    window->UnselectAll();
    window->SelectItem(item);
    window->SetPendingSelection(item);
}

void VrnDspTreeSceneHooks::SortChildren(VrnDspTreeItemId Item)
{
    VrnDspHierarchyWindowClass *window = VrnDspGetHierarchyWindow();
    const wxTreeItemId item = Live(window, Item);
    if (item.IsOk())
        window->SortChildren(item);
}

void VrnDspTreeSceneHooks::SetActiveScene(VrnDspDbObjectClass *Scene)
{
    if (VrnDspHierarchyWindowClass *window = VrnDspGetHierarchyWindow())
        window->SetActiveScene(Scene);
}

void VrnDspTreeSceneHooks::UpdateVisibility(VrnDspDbObjectClass *Object)
{
    if (VrnDspHierarchyWindowClass *window = VrnDspGetHierarchyWindow())
        window->UpdateVisibility(Object);
}

void VrnDspTreeSceneHooks::RebuildDependencyWindow()
{
    if (VrnDspDependencyWindowClass *window = VrnDspGetDependencyWindow())
        window->Rebuild(true);
}

void VrnDspTreeEditingHooks::DeleteItem(VrnDspTreeItemId Item)
{
    VrnDspHierarchyWindowClass *window = VrnDspGetHierarchyWindow();
    const wxTreeItemId item = Live(window, Item);
    if (item.IsOk())
        window->RemoveItem(item);
}

void VrnDspTreeEditingHooks::RelabelItem(VrnDspDbObjectClass *Object)
{
    if (VrnDspHierarchyWindowClass *window = VrnDspGetHierarchyWindow())
        if (Object != nullptr)
            window->SetItemName(Object, Object->GetName());
}

bool VrnDspTreeSceneFileHooks::IsItemExpanded(VrnDspTreeItemId Item)
{
    VrnDspHierarchyWindowClass *window = VrnDspGetHierarchyWindow();
    const wxTreeItemId item = Live(window, Item);
    // The order matters: an ok item implies a window, so the pointer is used only after that test.
    // A dead item counts as collapsed.
    return item.IsOk() && window->IsExpanded(item);
}

void VrnDspTreeSceneFileHooks::SetItemExpanded(VrnDspTreeItemId Item, bool Expanded)
{
    VrnDspHierarchyWindowClass *window = VrnDspGetHierarchyWindow();
    const wxTreeItemId item = Live(window, Item);
    if (!item.IsOk())
        return;
    if (Expanded)
        window->Expand(item);
    else
        window->Collapse(item);
}

void VrnDspTreeSceneFileHooks::SetItemHiddenColour(VrnDspTreeItemId Item, bool Hidden)
{
    VrnDspHierarchyWindowClass *window = VrnDspGetHierarchyWindow();
    const wxTreeItemId item = Live(window, Item);
    // Showing an item again writes black over the grey; a colour it had before being hidden is not
    // restored.
    if (item.IsOk())
        window->SetItemTextColour(item, Hidden ? wxColour(kVrnDspHiddenGrey, kVrnDspHiddenGrey,
                                                          kVrnDspHiddenGrey)
                                               : *wxBLACK);
}

void VrnDspTreeSceneFileHooks::AddSceneItem(VrnDspDbObjectClass *Scene, int Index)
{
    // The default wxTreeItemId is not ok, so the scene is added without a parent item.
    if (VrnDspHierarchyWindowClass *window = VrnDspGetHierarchyWindow())
        window->AddObject(Scene, wxTreeItemId(), -1, Index);
}
