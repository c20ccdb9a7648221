// The toolkit colour's form of the animatable colour's setter, kept out of
// the base core so that it needs no toolkit.
#include <wx/colour.h>

#include "VrnDspAnimatable.h"

void VrnDspAnimatableRGBAClass::SetColour(const wxColour &Colour)
{
    SetColour(Colour.Red(), Colour.Green(), Colour.Blue(), Colour.Alpha());
}
