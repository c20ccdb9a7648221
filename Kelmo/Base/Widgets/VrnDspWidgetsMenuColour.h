// Text colour of a menu item (hidden objects are offered in grey). The
// toolkit sets it only on Windows; on GTK the item's label gets the colour as
// markup, through the GTK library that the toolkit has already loaded.
#ifndef VRN_DSP_WIDGETS_MENU_COLOUR_H
#define VRN_DSP_WIDGETS_MENU_COLOUR_H

#include <wx/colour.h>

class wxMenuItem;

// Call after the item has been appended to its menu. False when the colour
// could not be applied.
bool VrnDspSetMenuItemTextColour(wxMenuItem *Item, const wxColour &Colour);

// The colour the item's label is drawn in when one was set; an unset
// (invalid) colour otherwise.
wxColour VrnDspGetMenuItemTextColour(const wxMenuItem *Item);

#endif
