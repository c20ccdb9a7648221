// The shading key: one key switches shaded drawing on or off.
#ifndef VRN_DSP_SHADING_TOGGLE_H
#define VRN_DSP_SHADING_TOGGLE_H

#include <optional>

class VrnDBClass;

// Makes the selected objects (the highlighted one, else the selection, else
// every geometry object of the active scene; folders stand for what they
// hold) drawn solid, or, when all of them already are, drawn as wires again.
// Returns the new state, or no value when there is nothing to switch.
std::optional<bool> VrnDspToggleShading(VrnDBClass &Db);

#endif
