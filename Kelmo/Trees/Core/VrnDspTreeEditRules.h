// What the hierarchy window decides when the user edits the tree: renaming in
// place (the unique id is kept while only the base name is edited), dragging
// and dropping objects between folders, and exchanging two siblings. The
// tree window applies these decisions to its items.
#ifndef VRN_DSP_TREE_EDIT_RULES_H
#define VRN_DSP_TREE_EDIT_RULES_H

#include <cstdint>
#include <string>

#include "VrnDspDbObject.h"

class VrnDBClass;

// ---- renaming in place
struct VrnDspLabelEdit {
    std::string Shown;      // what the edit field starts with
    int64_t PendingId = -1; // the id kept for the new name, -1 for a fresh one
};
// A label with a unique id is edited without it: "Box_@000012" gives "Box"
// and keeps 12.
VrnDspLabelEdit VrnDspStartLabelEdit(const std::string &Label);
// The name Object takes for a confirmed Label: a scene takes it as it is (at
// most 255 characters), anything else with the kept id (a new one when -1).
std::string VrnDspEditedName(const VrnDspDbObjectClass *Object, const std::string &Label,
                             int64_t PendingId);

// ---- dragging and dropping
// False when an item may not be dragged: a top-level item or a scene's
// folder (TopTwoLevels), a fixed item, an unselectable object or one with an
// unselectable child.
bool VrnDspMayDrag(const VrnDspDbObjectClass *Object, bool Fixed, bool TopTwoLevels);

struct VrnDspDropDecision {
    VrnDspDbObjectClass *Target = nullptr; // paste here; null when refused
    const char *Refusal = nullptr;         // the level-1 message of a refusal
};
// Where a drop on DropObject pastes the copy buffer: into DropObject when it
// can hold children, else into ParentObject (the object of the drop item's
// parent item). A move into one of the dragged objects or below one is refused:
// the paste would land in an object the move then deletes.
VrnDspDropDecision VrnDspDecideDrop(const VrnDBClass &Db, VrnDspDbObjectClass *DropObject,
                                    VrnDspDbObjectClass *ParentObject,
                                    const VrnDspDbObjectList &Dragged, bool Move);

// ---- exchanging siblings
// Exchanges A and B (same parent, same kind) in the data model: in their
// parent's children and kernel list, in a container's children, or in the
// scene list. Returns B's old position, where A's item goes, or -1 when a
// position is missing (nothing changed).
int VrnDspSwapSiblingObjects(VrnDBClass &Db, VrnDspDbObjectClass *A, VrnDspDbObjectClass *B);

#endif
