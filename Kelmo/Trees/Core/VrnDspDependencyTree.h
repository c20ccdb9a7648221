// What the dependency window shows, as data: the final results of the active
// scene (objects made by a modelling function that no other object uses),
// each with the objects it was made from beneath it, down to objects that
// were not made by a function.
#ifndef VRN_DSP_DEPENDENCY_TREE_H
#define VRN_DSP_DEPENDENCY_TREE_H

#include <vector>

#include "VrnDspDbObject.h"

class VrnDBClass;

struct VrnDspDependencyNode {
    VrnDspDbObjectClass *Object = nullptr;
    std::vector<VrnDspDependencyNode> Parameters; // the linked parameters, in coding order
};

// The entries of the dependency window, in the active scene's pre-order.
// An object made from a folder that no function made is not an entry: the
// folder's leaves that are final results stand at the top level instead. An
// object met again on its own path (a dependency loop) is not descended into.
std::vector<VrnDspDependencyNode> VrnDspBuildDependencyTree(VrnDBClass *Db);

// True when the object's kernel object has a parameter coding and no object
// depends on it.
bool VrnDspIsFinalResult(const VrnDspDbObjectClass *Object);

#endif
