/*
 * Passes expand, bold, colour and find-by-name requests on to the tree control they concern. Each
 * function looks the tree up afresh through the frame's tree panes and then hands the work to the
 * shared item functions. A null frame, missing panes or a null tree turns the request into a
 * no-op.
 */
#include "VrnDspFrameTreeStyling.h"

#include "VrnDspDependencyWindow.h"
#include "VrnDspFrame.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspTreeItemStyles.h"
#include "VrnDspTreePanes.h"

namespace
{

// Null without a frame or its panes, so callers test the result before use.
wxTreeCtrl *HierarchyOf(VrnDspFrameClass *Frame)
{
    return Frame != nullptr && Frame->TreePanes() != nullptr ? Frame->TreePanes()->Hierarchy()
                                                             : nullptr;
}

wxTreeCtrl *TreeOf(VrnDspFrameClass *Frame, int WindowId)
{
    if (WindowId == kVrnDspHierarchyWindowId)
        return HierarchyOf(Frame);
    return Frame != nullptr && Frame->TreePanes() != nullptr ? Frame->TreePanes()->Dependencies()
                                                             : nullptr;
}

} // namespace

void VrnDspExpandTreeItem(VrnDspFrameClass *Frame, int WindowId, const wxTreeItemId &Item,
                          bool Expand)
{
    if (wxTreeCtrl *tree = TreeOf(Frame, WindowId))
        VrnDspExpandTreeSubtree(*tree, Item, Expand);
}

void VrnDspSetTreeItemBold(VrnDspFrameClass *Frame, int WindowId, const wxTreeItemId &Item,
                           bool Bold)
{
    (void)WindowId;
    if (wxTreeCtrl *tree = HierarchyOf(Frame))
        VrnDspSetTreeSubtreeBold(*tree, Item, Bold);
}

void VrnDspSetTreeItemColour(VrnDspFrameClass *Frame, int WindowId, const wxTreeItemId &Item,
                             const wxColour &Colour, bool Recursive)
{
    if (wxTreeCtrl *tree = TreeOf(Frame, WindowId))
        VrnDspSetTreeItemColour(*tree, Item, Colour, Recursive);
}

bool VrnDspExpandHierarchyToName(VrnDspFrameClass *Frame, const std::string &Name)
{
    wxTreeCtrl *tree = HierarchyOf(Frame);
    // The null test comes first because GetRootItem needs a tree; no tree gives the same false as
    // a name not found.
    return tree != nullptr && VrnDspExpandTreePathToName(*tree, tree->GetRootItem(), Name);
}
