// The registry of modelling-function icons in the tree's image list. Each
// function has up to four variants of its icon: for a leaf or a container,
// made with parameters or without (then drawn pale). A variant is registered
// once, the first time an object needs it, and found again by (function id,
// variant); its images stand at consecutive slots, and slot k is image
// kVrnDspFirstFunctionImage + k of the list.
#ifndef VRN_DSP_FUNCTION_IMAGES_H
#define VRN_DSP_FUNCTION_IMAGES_H

#include <map>
#include <utility>
#include <vector>

enum class VrnDspFunctionImageVariant : int {
    LeafWithParams = 0,      // the icon
    ContainerWithParams = 1, // the icon over the closed and over the open folder
    LeafWithoutParams = 2,   // a pale icon
    ContainerWithoutParams = 3 // pale, over the closed and over the open folder
};

// The variant of an object made with or without parameters, leaf or container.
VrnDspFunctionImageVariant VrnDspFunctionVariantOf(bool HasParameters, bool Container);
// How many images a variant takes (containers: closed, then open).
int VrnDspFunctionVariantImageCount(VrnDspFunctionImageVariant Variant);

class VrnDspFunctionImages
{
  public:
    // The first slot of a registered variant, -1 when it is not registered.
    int FindSlot(int FunctionId, VrnDspFunctionImageVariant Variant) const;
    // Records the variant at the next free slots and returns its first slot
    // (the slot it has when it is registered already).
    int Register(int FunctionId, VrnDspFunctionImageVariant Variant);
    // The function whose image a slot holds, -1 for a free slot.
    int FunctionAt(int Slot) const;
    int SlotCount() const { return static_cast<int>(Functions.size()); }

  private:
    std::map<std::pair<int, int>, int> Slots;
    std::vector<int> Functions;
};

#endif
