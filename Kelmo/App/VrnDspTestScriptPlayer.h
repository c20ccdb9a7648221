// The GUI test-script player on the real frame: a ".tst" script opens
// functions, sets the values of their panel controls, fires the updates,
// presses the panel buttons, feeds picks and idle events, line by line on
// the GUI thread, and stops at the first error. The lines themselves are
// read by VrnDspTestScriptLines (no toolkit).
#ifndef VRN_DSP_TEST_SCRIPT_PLAYER_H
#define VRN_DSP_TEST_SCRIPT_PLAYER_H

class VrnDspFrameClass;

// Plays File, or without one "<KelmoTestingPath>/KelmoTesting.tst". True
// when the script ran to its end with every line read; a script that cannot
// be opened is logged as an error and gives false, like a script that
// stopped at an error or had a line it could not read.
bool VrnDspTestScriptPlay(VrnDspFrameClass &Frame, const char *File);

// The command that plays the default script ("Test the Kelmo functionality.").
inline constexpr int kVrnDspPlayTestScriptCommand = 185;

// Start-up, the test flag, dropped files and the command play scripts on
// Frame; the removal undoes it before the frame goes.
void VrnDspInstallTestScriptPlayer(VrnDspFrameClass &Frame);
void VrnDspRemoveTestScriptPlayer();

#endif
