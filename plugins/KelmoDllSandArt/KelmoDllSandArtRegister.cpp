// The group "SandArt", its one row written as parameter rows, and the
// plug-in's export.
#include "KelmoDllSandArt.h"
#include "VrnMdlrKitRows.h"

#include "KelmoDllSandArtIcon.xpm"

namespace
{

constexpr const char *kSandArtHelp =
    "Simulated Sand Art - create different kinds of sand droplets structure, using Mouse/Key and 3D NUI input "
    "device if exists.\n"
    "The building with mouse: \n"
    "1. Mouse Ctrl-Left-Click-and-Move to dripping virtual sand drops above the region.\n"
    "2. Mouse Ctrl-Shift-Left-Click-and-Move to undo last operation.\n"
    "3. Mouse Ctrl-Alt-Left-Click-and-Move to redo operation.\n"
    "\n"
    "The building with Leap Motion/Mouse/Key is done by dripping the sand from a fist held above the region.\n"
    "When sand droplets are accumulated and the hand moves in the active region, a sand art model is created.\n"
    "General gestures are detected:\n"
    "\n"
    "GRAB or FIST\\'<BR><BR> <LEFT><IMG SRC=\"SandArt\\Help\\SELECT.png\" WIDTH=100 HEIGHT=50 ALIGN=middle "
    "></LEFT>\\'\n"
    "Requires a transition from a fully open hand to a closed hand facing downwards or Closed hand. nGRAB / "
    "FIST action is used to start dripping virtual sand drops. dripping will continue as long as GRAB / FIST "
    "action is detected.\n"
    "\n"
    " OPEN_HAND\\'<BR><BR> <LEFT><IMG SRC=\"SandArt\\Help\\PRESELECT.png\" WIDTH=50 HEIGHT=50 ALIGN=middle "
    "></LEFT>\\'\n"
    "Requires a fully open hand (5 extended fingers) facing downwards. OPEN_HAND action is used to stop "
    "virtual sand dripping.\n"
    "\n"
    "THUMB_DOWN\\'<BR><BR> <LEFT><IMG SRC=\"SandArt\\Help\\THUMB_DOWN.png\" WIDTH=200 HEIGHT=100 ALIGN=middle "
    "></LEFT>\\'\n"
    "Requires a fully open hand and the palm should face outwards (thumb points downwards). THUMB_DOWN action "
    "is used for undo last operation.\n"
    "\n"
    "THUMB_UP\\'<BR><BR> <LEFT><IMG SRC=\"SandArt\\Help\\THUMB_UP.png\" WIDTH=200 HEIGHT=100 ALIGN=middle "
    "></LEFT>\\'\n"
    "Requires a fully open hand and the  palm should face inwards (thumb points upwards). THUMB_UP action is "
    "used for redo (reverse last undo) operation.";

constexpr VrnMdlrParam kSandArtParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "SandArt Name", "SandArt"},
    {VRN_MDLR_INTEGER_EXPR, "Grid Size",
     "Sets the Sand Art physical size to be this Size as: [-Size / 2, -Size / 2]^2, in XY", 2},
    {VRN_MDLR_VECTOR_EXPR, "Grid\nXY Resolution|D2,R1",
     "Set the Sand Art X and Y resolution (a two dimensional matrix of [Y+1 x X+1] to create geometry "
     "from.)"},
    {VRN_MDLR_HIERARCHY_SELECT_EXPR, "Mask\nName",
     "Mask name to apply to the Sand Art object.\nCan be of different shapes.  I.e. (Bump, Heart, Square, "
     "etc.)"},
    {VRN_MDLR_SELECT_EXPR, "Operation\nType", "Operation type to apply to the Sand Art by the Mask.",
     VrnMdlrChoices{"Add;Subtract", 0}},
    {VRN_MDLR_INTEGER_EXPR, "Max. Drops\nPer Second", "Sets the (maximal) number of sand drops per second.", 10},
    {VRN_MDLR_VECTOR_EXPR, "Sand Art\nParameters",
     "Parameters of the Sand Art as follows:\n1. A scale factor of input coordinates in order to synchronize "
     "the\n   the input device's domain with the created Sand Art model.\n2. Sets the Z level of the hand "
     "(constant height) above the XY plane.\n3. Scales the height of the applied masks.\n"},
    {VRN_MDLR_FILENAME_EXPR, "Add Texture\nTo canvas",
     "Load an underlying image as texture on the base (one can draw Sand-Art following that 2D image as an "
     "aid)"},
    {VRN_MDLR_BUTTON_EXPR, "Set Mask Color", "Selects the color of the sand drops."},
    {VRN_MDLR_BUTTON_EXPR, "Undo", "Press to undo last operation"},
    {VRN_MDLR_BUTTON_EXPR, "Redo", "Press to reverse last undo operation"},
    {VRN_MDLR_BUTTON_EXPR, "Insert Top Model",
     "Extract the top region from the polygonal model and insert extracted model to the GUI."},
    {VRN_MDLR_BOOLEAN_EXPR, "Show\nGestures'\nSubtitles",
     "Check for show the subtitles of the detected gestures below the hands' cursors.\nUncheck to hide the "
     "subtitles.",
     false},
    {VRN_MDLR_NUMERIC_EXPR, "Cursors'\nScale\nFactor", "Scale factor to control the size of the cursors.", 1.0},
    {VRN_MDLR_NUMERIC_EXPR, "Delta\nof Walls", "Delta of walls from the lowest geometry value.", 0.2},
    {VRN_MDLR_BUTTON_EXPR, "Clear Input", "Reset the Sand Art model to an initial state."},
};

const VrnMdlrKitRow kSandArtFunctions[] = {
    VrnMdlrRow({.StrId = "VRN_MDLR_SAND_ART",
                .MenuLabel = "Sand Art",
                .ToolTip = "Modeling sand art with Leap Motion/Mouse/Key",
                .Help = kSandArtHelp,
                .Icon = kSandArtIcon,
                .Func = SandArtModelingFunc,
                .Flags = VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_KEEP_TEMPS,
                .Result = VRN_MDLR_POLY_EXPR,
                .DefaultName = "SandArt"},
               kSandArtParams),
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    VrnMdlrRegisterGroup(kSandArtFunctions, "SandArt", kSandArtIcon);
    return true;
}
