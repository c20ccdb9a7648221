/*
 * Expands or collapses an item together with its descendants, handling a root by looping over its
 * children instead; an item that is not ok is ignored.
 */
#include "VrnDspTreeBranches.h"

void VrnDspExpandTreeBranch(wxTreeCtrl &Tree, wxTreeItemId Item, bool Expand)
{
    if (!Item.IsOk())
        return;
    if (Item != Tree.GetRootItem()) {
        Expand ? Tree.ExpandAllChildren(Item) : Tree.CollapseAllChildren(Item);
        return;
    }
    // The hidden root cannot be expanded or collapsed itself.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = Tree.GetFirstChild(Item, cookie); child.IsOk();
         child = Tree.GetNextChild(Item, cookie))
        Expand ? Tree.ExpandAllChildren(child) : Tree.CollapseAllChildren(child);
}
