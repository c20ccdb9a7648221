// What the planar and the 3D sand art tell in their help and ask in their
// rows alike, written once.
#ifndef SAND_ART_HELP_H
#define SAND_ART_HELP_H

#include "VrnMdlrKitRows.h"

// Building with the mouse.
#define SAND_ART_HELP_MOUSE                                                                        \
    "The building with mouse: \n"                                                                 \
    "1. Mouse Ctrl-Left-Click-and-Move to dripping virtual sand drops above the region.\n"        \
    "2. Mouse Ctrl-Shift-Left-Click-and-Move to undo last operation.\n"                           \
    "3. Mouse Ctrl-Alt-Left-Click-and-Move to redo operation.\n"

// The hand gestures, their pictures in the Help folder of Folder.
#define SAND_ART_HELP_GESTURES(Folder)                                                             \
    "General gestures are detected:\n"                                                             \
    "\n"                                                                                           \
    "GRAB or FIST\\'<BR><BR> <LEFT><IMG SRC=\"" Folder "\\Help\\SELECT.png\" WIDTH=100 HEIGHT=50 ALIGN=middle "\
    "></LEFT>\\'\n"                                                                                \
    "Requires a transition from a fully open hand to a closed hand facing downwards or Closed hand. nGRAB / "\
    "FIST action is used to start dripping virtual sand drops. dripping will continue as long as GRAB / FIST "\
    "action is detected.\n"                                                                        \
    "\n"                                                                                           \
    " OPEN_HAND\\'<BR><BR> <LEFT><IMG SRC=\"" Folder "\\Help\\PRESELECT.png\" WIDTH=50 HEIGHT=50 ALIGN=middle "\
    "></LEFT>\\'\n"                                                                                \
    "Requires a fully open hand (5 extended fingers) facing downwards. OPEN_HAND action is used to stop "\
    "virtual sand dripping.\n"                                                                     \
    "\n"                                                                                           \
    "THUMB_DOWN\\'<BR><BR> <LEFT><IMG SRC=\"" Folder "\\Help\\THUMB_DOWN.png\" WIDTH=200 HEIGHT=100 ALIGN=middle "\
    "></LEFT>\\'\n"                                                                                \
    "Requires a fully open hand and the palm should face outwards (thumb points downwards). THUMB_DOWN action "\
    "is used for undo last operation.\n"                                                           \
    "\n"                                                                                           \
    "THUMB_UP\\'<BR><BR> <LEFT><IMG SRC=\"" Folder "\\Help\\THUMB_UP.png\" WIDTH=200 HEIGHT=100 ALIGN=middle "\
    "></LEFT>\\'\n"                                                                                \
    "Requires a fully open hand and the  palm should face inwards (thumb points upwards). THUMB_UP action is "\
    "used for redo (reverse last undo) operation."

// The rows both panels have, as each writes them.
inline constexpr VrnMdlrParam kSandArtMaskRow = {
    VRN_MDLR_HIERARCHY_SELECT_EXPR, "Mask\nName",
    "Mask name to apply to the Sand Art object.\nCan be of different shapes.  I.e. (Bump, Heart, Square, "
    "etc.)"};
// Add comes first and is the initial choice. The undo code swaps operations 0 and 1 and turns
// other values into -1, so an entry added to this list would also need an inverse there.
inline constexpr VrnMdlrParam kSandArtOperationRow = {
    VRN_MDLR_SELECT_EXPR, "Operation\nType", "Operation type to apply to the Sand Art by the Mask.",
    VrnMdlrChoices{"Add;Subtract", 0}};
// Starts at 10, which is one drop every 100 ms on average. The text calls it a maximum, so fewer
// drops may be made.
inline constexpr VrnMdlrParam kSandArtDropsRow = {
    VRN_MDLR_INTEGER_EXPR, "Max. Drops\nPer Second", "Sets the (maximal) number of sand drops per second.",
    10};
// The text counts from 1 but the code indexes SandArtParams from 0: item 2, the hand's Z level, is
// read as SandArtParams[1], and item 3, the mask height scale, as SandArtParams[2]. Reordering the
// items here means changing those indices too.
inline constexpr const char *kSandArtParamsHelp =
    "Parameters of the Sand Art as follows:\n1. A scale factor of input coordinates in order to synchronize "
    "the\n   the input device's domain with the created Sand Art model.\n2. Sets the Z level of the hand "
    "(constant height) above the XY plane.\n3. Scales the height of the applied masks.\n";
// A texture also affects undo and redo: while the model has one, their refresh does not ask for a
// colour update, even for drops recorded with a colour.
inline constexpr VrnMdlrParam kSandArtTextureRow = {
    VRN_MDLR_FILENAME_EXPR, "Add Texture\nTo canvas",
    "Load an underlying image as texture on the base (one can draw Sand-Art following that 2D image as an "
    "aid)"};
// SandArtUndo takes back one record per call, and with an empty list it only prints a status
// message.
inline constexpr VrnMdlrParam kSandArtUndoRow = {VRN_MDLR_BUTTON_EXPR, "Undo",
                                                 "Press to undo last operation"};
// The undo code enables the kSandRedo input after an undo and disables it when no record is left
// to redo or the list is cleared. SandArtRedo still returns quietly if called with nothing to
// redo.
inline constexpr VrnMdlrParam kSandArtRedoRow = {VRN_MDLR_BUTTON_EXPR, "Redo",
                                                 "Press to reverse last undo operation"};
// Off at first. The setting concerns subtitles alone: SandArtShowHandLists shows the cursors
// either way. It removes the old subtitle list whenever it replaces the cursors, so after
// unchecking, the subtitles go with the next event whose cursor list can be built. Even when
// checked, a hand for which the event brings no subtitle shows none.
inline constexpr VrnMdlrParam kSandArtSubtitlesRow = {
    VRN_MDLR_BOOLEAN_EXPR, "Show\nGestures'\nSubtitles",
    "Check for show the subtitles of the detected gestures below the hands' cursors.\nUncheck to hide the "
    "subtitles.",
    false};

#endif
