// The Ant Nest editor's 19 colour slots as `ANColorBinding` sets them: pairs
// (slot name, "RGB:r g b") with components 0 to 255.
#ifndef VRN_DSP_ANT_NEST_COLOURS_H
#define VRN_DSP_ANT_NEST_COLOURS_H

#include <array>

struct VrnDspAntNestColour {
    double Red = 0.0; // 0 to 1
    double Green = 0.0;
    double Blue = 0.0;
};

inline constexpr int kVrnDspAntNestColourCount = 19;
using VrnDspAntNestColourTable = std::array<VrnDspAntNestColour, kVrnDspAntNestColourCount>;

// "AN_COMP_TITLE_COLOR" ... "AN_COMP_VEC_COLOR" by slot, null outside 0-18.
const char *VrnDspAntNestColourName(int Slot);

// Sets the slots that `ANColorBinding` names; the others keep their values
// (the editor's own). Reported: an absent key, an unknown name, a value that
// is not three numbers, a name without value (which ends the list).
void VrnDspConfigReadAntNestColours(VrnDspAntNestColourTable &Slots);

#endif
