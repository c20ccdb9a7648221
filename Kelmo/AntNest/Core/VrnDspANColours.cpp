/*
 * Holds the program-wide colour table that starts as a copy of the built-in defaults, can be
 * changed by slot or by name, and can be put back.
 */
#include "VrnDspANColours.h"

#include "misc.h"

namespace
{

// Rows stand in the order of VrnDspANColourSlot, so the two must change together.
constexpr VrnDspAntNestColourTable kDefaults = {{
    {0.73, 0.11, 0.05}, {0.77, 0.77, 0.77}, {0.0, 0.0, 0.0},    {1.0, 0.65, 0.0},
    {0.9, 0.9, 0.9},    {0.9, 0.0, 0.0},    {0.5, 0.5, 1.0},    {0.84, 0.84, 0.84},
    {0.6, 0.6, 0.6},    {0.79, 0.2, 0.27},  {0.0, 0.4, 0.0},    {0.0, 0.0, 0.4},
    {0.52, 0.2, 0.6},   {0.75, 0.24, 0.74}, {0.86, 0.14, 0.55}, {0.5, 0.0, 0.25},
    {0.0, 0.33, 0.33},  {0.5, 0.14, 0.41},  {0.25, 0.0, 0.0},
}};

VrnDspAntNestColourTable Table = kDefaults;

} // namespace

VrnDspAntNestColourTable &VrnDspANColorTable()
{
    return Table;
}

const VrnDspANColour &VrnDspANColourOf(int Slot)
{
    // A slot out of range gives the text colour, so the reference returned is valid for any
    // number.
    if (Slot < 0 || Slot >= kVrnDspAntNestColourCount)
        Slot = AN_COMP_TEXT_COLOR;
    return Table[static_cast<size_t>(Slot)];
}

void VrnDspANResetColours()
{
    Table = kDefaults;
}

bool VrnDspANSetColourByName(const char *Name, int Red, int Green, int Blue)
{
    if (Name == nullptr)
        return false;
    // The first matching name wins. Values are not clamped: 0 to 255 maps to 0.0 to 1.0, as 51
    // gives 0.2.
    for (int slot = 0; slot < kVrnDspAntNestColourCount; slot++)
        if (VornStrICmp(Name, VrnDspAntNestColourName(slot)) == 0) {
            Table[static_cast<size_t>(slot)] = {Red / 255.0, Green / 255.0, Blue / 255.0};
            return true;
        }
    return false;
}
