// Picking among the top-level objects of a large geometry folder through a
// bounding-box tree: only the objects whose box the pointer's ray passes near
// are tested, so a pick in a scene of 100 000 objects costs what a few do.
//
// The tree holds single objects drawn in the world's frame (their world
// matrix the unit matrix) with a valid box; folders, transformed objects and
// strings (picked by the geometry of their letters) are tested one by one as
// before. The objects a pick tests are tested in the folder's order, so the
// same object wins as without the tree.
//
// The tree is rebuilt on the first pick after a change to the tree of
// objects, a kernel object, a matrix or a box, which the code making the
// change reports through VrnDspNoteSceneChange.
#ifndef VRN_DSP_PICK_INDEX_H
#define VRN_DSP_PICK_INDEX_H

#include <cstddef>
#include <cstdint>

class VrnDspDbObjectClass;
struct VPObjectStruct;
struct VrnDspPickRecordStruct;

// A change that may move an object, change its box or the objects a folder
// holds: the next pick rebuilds its tree.
void VrnDspNoteSceneChange();
uint64_t VrnDspSceneGeneration();

// The kernel object's stored box measured afresh (what VGUpdateObjectBBox
// does), reporting a change when it differs from the one stored; false when
// the object has no box.
bool VrnDspRefreshKernelBox(VPObjectStruct *Kernel);

// Folders of fewer top-level objects are tested one by one.
inline constexpr size_t kVrnDspPickIndexMinObjects = 512;

// Tests the top-level objects of Folder (and the subtrees of those that are
// folders) against Record.
void VrnDspPickInGeometryFolder(VrnDspDbObjectClass *Folder, VrnDspPickRecordStruct *Record);

// How many objects the last pick through the tree tested one by one (for
// tests and benchmarks); 0 after a pick without the tree.
size_t VrnDspPickIndexLastTested();

#endif
