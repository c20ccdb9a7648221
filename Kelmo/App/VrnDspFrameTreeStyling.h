// The frame's operations on the items of its two tree windows: the
// hierarchy window (window id 6000) and the dependency page's tree (any
// other id; nothing happens while that page is closed). Bold always acts on
// the hierarchy, whatever the id.
#ifndef VRN_DSP_FRAME_TREE_STYLING_H
#define VRN_DSP_FRAME_TREE_STYLING_H

#include <string>

#include <wx/colour.h>
#include <wx/treebase.h>

class VrnDspFrameClass;

// The item's whole subtree expanded or collapsed, top down.
void VrnDspExpandTreeItem(VrnDspFrameClass *Frame, int WindowId, const wxTreeItemId &Item,
                          bool Expand);
// The hierarchy item's subtree bold or not (collapsed first when not).
void VrnDspSetTreeItemBold(VrnDspFrameClass *Frame, int WindowId, const wxTreeItemId &Item,
                           bool Bold);
void VrnDspSetTreeItemColour(VrnDspFrameClass *Frame, int WindowId, const wxTreeItemId &Item,
                             const wxColour &Colour, bool Recursive);
// Expands the hierarchy down to the first item named Name (any case),
// depth first from its root; false when there is none.
bool VrnDspExpandHierarchyToName(VrnDspFrameClass *Frame, const std::string &Name);

#endif
