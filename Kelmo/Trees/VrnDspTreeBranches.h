// Expanding and collapsing whole branches of a tree window with a hidden root.
#ifndef VRN_DSP_TREE_BRANCHES_H
#define VRN_DSP_TREE_BRANCHES_H

#include <wx/treectrl.h>

// Item's branch, or every top-level branch when Item is the hidden root.
void VrnDspExpandTreeBranch(wxTreeCtrl &Tree, wxTreeItemId Item, bool Expand);

#endif
