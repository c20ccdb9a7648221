// The two short lists the frame offers in its combo controls: the recently
// loaded files (control and command 123) and the saved window setups
// (control and command 132). The lists themselves belong to the
// configuration object (VrnDspConfig.h); these are the operations the file
// commands and the frame need on them. Without a configuration object they
// do nothing.
#ifndef VRN_DSP_RECENT_LISTS_H
#define VRN_DSP_RECENT_LISTS_H

#include <functional>
#include <string>
#include <vector>

// ---- recent files, for the file commands
// A file loaded by its name goes first in the list (at most five, newest
// first); a file already listed moves to the front.
void VrnDspNoteRecentFile(const std::string &Path);
// The listed files, newest first (UTF-8).
std::vector<std::string> VrnDspRecentFileNames();
// Removes the file from the list; false when it was not listed.
bool VrnDspForgetRecentFile(const std::string &Path);

// Loads a recent file with Load. When that fails the user is asked whether
// to remove it from the list ("A recently loaded file was not found:", the
// name, "Do you want to remove it from the list?", OK/Cancel); OK removes
// it. A successful load leaves the list's order as it was. True when loaded.
bool VrnDspOpenRecentFile(const std::string &Path,
                          const std::function<bool(const std::string &)> &Load);

// ---- the list popups' edit operations
inline constexpr int kVrnDspComboEditDelete = 0;
inline constexpr int kVrnDspComboEditRename = 1;
inline constexpr int kVrnDspComboEditDuplicate = 2;

// Operation on the entry Text of combo ControlId (123 or 132): recent files
// can only be deleted (rename and duplicate are refused with a status
// message); window setups are deleted (never the last one), renamed or
// duplicated through the configuration object, which asks for the names.
void VrnDspEditComboEntry(int ControlId, int Operation, const std::wstring &Text);

#endif
