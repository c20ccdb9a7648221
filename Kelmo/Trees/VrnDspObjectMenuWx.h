// An object popup menu (VrnDspObjectMenu.h) as a toolkit menu.
#ifndef VRN_DSP_OBJECT_MENU_WX_H
#define VRN_DSP_OBJECT_MENU_WX_H

#include <memory>

#include <wx/menu.h>

#include "VrnDspObjectMenu.h"

// Entries keep their command ids; disabled entries are greyed out.
std::unique_ptr<wxMenu> VrnDspMakeToolkitMenu(const VrnDspMenuEntries &Entries);

#endif
