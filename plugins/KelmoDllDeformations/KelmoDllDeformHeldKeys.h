// The modifier keys held when a drag starts, which both deformations keep
// for the drag's moves.
#ifndef KELMO_DLL_DEFORM_HELD_KEYS_H
#define KELMO_DLL_DEFORM_HELD_KEYS_H

#include <cstdint>

#include "VrnMdlrHostWords.h"

struct DeformHeldKeys {
    int ShiftDown = 0, CtrlDown = 0, AltDown = 0;

    // The keys of a mouse event's modifiers.
    void TakeKeys(int32_t Modifiers)
    {
        ShiftDown = (Modifiers & VRN_MDLR_MOD_SHIFT) != 0;
        CtrlDown = (Modifiers & VRN_MDLR_MOD_CTRL) != 0;
        AltDown = (Modifiers & VRN_MDLR_MOD_ALT) != 0;
    }
};

#endif
