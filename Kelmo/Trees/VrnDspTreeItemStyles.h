// Small recursive operations on the items of a tree window: whole subtrees
// expanded or collapsed, made bold, and their fonts and text colour changed.
// An item without a font of its own starts from the tree window's font.
#ifndef VRN_DSP_TREE_ITEM_STYLES_H
#define VRN_DSP_TREE_ITEM_STYLES_H

#include <string>

#include <wx/colour.h>
#include <wx/treectrl.h>

// The item, then each child's subtree in order, expanded or collapsed.
void VrnDspExpandTreeSubtree(wxTreeCtrl &Tree, const wxTreeItemId &Item, bool Expand);
// The whole subtree bold or not; taking bold off collapses it first.
void VrnDspSetTreeSubtreeBold(wxTreeCtrl &Tree, const wxTreeItemId &Item, bool Bold);
void VrnDspSetTreeItemFontStyle(wxTreeCtrl &Tree, const wxTreeItemId &Item, bool Italic,
                                bool Recursive);
// Size -1 is the tree window's font size.
void VrnDspSetTreeItemFontSize(wxTreeCtrl &Tree, const wxTreeItemId &Item, int Size,
                               bool Recursive);
// Weight 700 when bold, else 400.
void VrnDspSetTreeItemFontWeight(wxTreeCtrl &Tree, const wxTreeItemId &Item, bool Bold,
                                 bool Recursive);
void VrnDspSetTreeItemColour(wxTreeCtrl &Tree, const wxTreeItemId &Item, const wxColour &Colour,
                             bool Recursive);
// The item's background as the views mark its object. White is what they
// send for an unmarked object: an item never marked keeps the tree's own
// background and no colour record of its own (a drawn scene of 100 000
// objects would make one per item).
void VrnDspSetTreeItemMark(wxTreeCtrl &Tree, const wxTreeItemId &Item, const wxColour &Colour);
// Depth first below Item: the first item whose label equals Name ignoring
// case. Every ancestor of it below Item ends expanded (the item itself is
// left as it is); without a match nothing changes and the result is false.
bool VrnDspExpandTreePathToName(wxTreeCtrl &Tree, const wxTreeItemId &Item,
                                const std::string &Name);

#endif
