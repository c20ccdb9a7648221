// The Ant Nest colour table: 19 named colours every component copies from
// when it is built (later changes recolour only new components).
#ifndef VRN_DSP_AN_COLOURS_H
#define VRN_DSP_AN_COLOURS_H

#include "VrnDspAntNestColours.h"

using VrnDspANColour = VrnDspAntNestColour;

enum VrnDspANColourSlot : int {
    AN_COMP_TITLE_COLOR = 0,
    AN_COMP_RECT_COLOR,
    AN_COMP_TEXT_COLOR,
    AN_COMP_HIGHLIGHT1_COLOR,
    AN_COMP_HIGHLIGHT2_COLOR,
    AN_COMP_HIGHLIGHT3_COLOR,
    AN_COMP_HIGHLIGHT4_COLOR,
    AN_COMP_THUMB_VALUE_COLOR,
    AN_COMP_VEC_SLIDER_COLOR,
    AN_COMP_INT_COLOR,
    AN_COMP_REAL_COLOR,
    AN_COMP_CB_COLOR,
    AN_COMP_FILE_COLOR,
    AN_COMP_FONT_COLOR,
    AN_COMP_STRING_COLOR,
    AN_COMP_UNISTRING_COLOR,
    AN_COMP_SELECTION_COLOR,
    AN_COMP_OBJ_SELECTION_COLOR,
    AN_COMP_VEC_COLOR,
};

// The program-wide table, holding the editor's defaults until the
// configuration overwrites slots.
VrnDspAntNestColourTable &VrnDspANColorTable();
const VrnDspANColour &VrnDspANColourOf(int Slot);
// Puts the built-in defaults back (tests).
void VrnDspANResetColours();
// The row named Name (any case) becomes (r, g, b) / 255; false when no row
// has that name.
bool VrnDspANSetColourByName(const char *Name, int Red, int Green, int Blue);

#endif
