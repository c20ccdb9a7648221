// Icons of actions: `IconBinding` pairs (command name, file in the tool-bar
// folder), the icons plug-ins register with their functions (XPM), and the
// program's built-in default icon.
#ifndef VRN_DSP_ICON_CONFIG_H
#define VRN_DSP_ICON_CONFIG_H

#include <memory>
#include <optional>
#include <string>

#include <wx/bitmap.h>
#include <wx/image.h>

// The tool-bar folder: `AppToolBarsDir` as the kernel's search path finds it,
// else as written.
std::string VrnDspToolBarsFolder();
// "folder/file" of the last `IconBinding` pair for the command (names
// compared exactly), or no value when there is none.
std::optional<std::string> VrnDspIconFileOfCommand(const char *CommandName);
// The icon image bound to a built-in command, or null: silently when no pair
// names it, with a level-0 message when the file cannot be read.
std::unique_ptr<wxImage> VrnDspReadIconByName(const char *CommandName);
// The icon of an action at Size by Size pixels: a built-in command's bound
// image, a plug-in function's own icon, else the built-in default icon.
wxImage VrnDspConfigGetActionImage(int Id, int Size);
// The same as a new bitmap (needs the toolkit's GUI).
wxBitmap VrnDspConfigGetActionIcon(int Id, int Size);
wxImage VrnDspDefaultActionImage();

#endif
