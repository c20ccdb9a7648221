/*
 * Hands out runs of consecutive slots for icon variants. A (function id, variant) key maps to the
 * first slot of its run, while a vector with one entry per slot maps back to the function. The
 * next free slot is therefore the vector's length, and Register has to extend both together.
 */
#include "VrnDspFunctionImages.h"
#include <cstddef>

VrnDspFunctionImageVariant VrnDspFunctionVariantOf(bool HasParameters, bool Container)
{
    if (HasParameters)
        return Container ? VrnDspFunctionImageVariant::ContainerWithParams
                         : VrnDspFunctionImageVariant::LeafWithParams;
    return Container ? VrnDspFunctionImageVariant::ContainerWithoutParams
                     : VrnDspFunctionImageVariant::LeafWithoutParams;
}

int VrnDspFunctionVariantImageCount(VrnDspFunctionImageVariant Variant)
{
    return Variant == VrnDspFunctionImageVariant::ContainerWithParams ||
                   Variant == VrnDspFunctionImageVariant::ContainerWithoutParams
               ? 2
               : 1;
}

int VrnDspFunctionImages::FindSlot(int FunctionId, VrnDspFunctionImageVariant Variant) const
{
    auto found = Slots.find({FunctionId, static_cast<int>(Variant)});
    return found != Slots.end() ? found->second : -1;
}

int VrnDspFunctionImages::Register(int FunctionId, VrnDspFunctionImageVariant Variant)
{
    const int known = FindSlot(FunctionId, Variant);
    if (known >= 0)
        return known;
    // Taken before the vector grows: with three slots in use, a container variant gets slots 3 and
    // 4 and returns 3.
    const int first = SlotCount();
    Slots[{FunctionId, static_cast<int>(Variant)}] = first;
    Functions.insert(Functions.end(), static_cast<size_t>(VrnDspFunctionVariantImageCount(Variant)),
                     FunctionId);
    return first;
}

int VrnDspFunctionImages::FunctionAt(int Slot) const
{
    return Slot >= 0 && Slot < SlotCount() ? Functions[static_cast<size_t>(Slot)] : -1;
}
