// The group "SandArt3D", its one row written as parameter rows, and the
// plug-in's export.
#include "KelmoDllSandArt3D.h"
#include "VrnMdlrKitRows.h"

#include "KelmoDllSandArt3DIcon.xpm"

namespace
{

constexpr const char *kSandArt3DHelp =
    "Simulated Sand Art 3D - create different kinds of sand droplets structure, using Mouse/Key and 3D NUI "
    "input device if exists.\n"
    "Sand Art 3D uses a 3D triangular mesh as input and allows the application of droplets on it from any "
    "direction.\n"
    "Masks mixed colors of red and green are used.\n"
    "Mirroring ability allows user to add/remove droplets on the one side,\n"
    "on the reflected side droplets automatically modify the object shape.\n"
    "The building with Leap Motion/Mouse/Key is done by dripping the sand from a fist held above the region.\n"
    "The building with mouse: \n"
    "1. Mouse Ctrl-Left-Click-and-Move to dripping virtual sand drops above the region.\n"
    "2. Mouse Ctrl-Shift-Left-Click-and-Move to undo last operation.\n"
    "3. Mouse Ctrl-Alt-Left-Click-and-Move to redo operation.\n"
    "When sand droplets are accumulated and the hand moves in the active region, a sand art 3D model is "
    "created.\n"
    "General gestures are detected:\n"
    "\n"
    "GRAB or FIST\\'<BR><BR> <LEFT><IMG SRC=\"SandArt3D\\Help\\SELECT.png\" WIDTH=100 HEIGHT=50 ALIGN=middle "
    "></LEFT>\\'\n"
    "Requires a transition from a fully open hand to a closed hand facing downwards or Closed hand. nGRAB / "
    "FIST action is used to start dripping virtual sand drops. dripping will continue as long as GRAB / FIST "
    "action is detected.\n"
    "\n"
    " OPEN_HAND\\'<BR><BR> <LEFT><IMG SRC=\"SandArt3D\\Help\\PRESELECT.png\" WIDTH=50 HEIGHT=50 ALIGN=middle "
    "></LEFT>\\'\n"
    "Requires a fully open hand (5 extended fingers) facing downwards. OPEN_HAND action is used to stop "
    "virtual sand dripping.\n"
    "\n"
    "THUMB_DOWN\\'<BR><BR> <LEFT><IMG SRC=\"SandArt3D\\Help\\THUMB_DOWN.png\" WIDTH=200 HEIGHT=100 "
    "ALIGN=middle ></LEFT>\\'\n"
    "Requires a fully open hand and the palm should face outwards (thumb points downwards). THUMB_DOWN action "
    "is used for undo last operation.\n"
    "\n"
    "THUMB_UP\\'<BR><BR> <LEFT><IMG SRC=\"SandArt3D\\Help\\THUMB_UP.png\" WIDTH=200 HEIGHT=100 ALIGN=middle "
    "></LEFT>\\'\n"
    "Requires a fully open hand and the  palm should face inwards (thumb points upwards). THUMB_UP action is "
    "used for redo (reverse last undo) operation.";

constexpr VrnMdlrParam kSandArt3DParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "SandArt3D Name", "SandArt3D"},
    {VRN_MDLR_NUMERIC_EXPR, "Target edge\nlength", "Sets the target edge length to mesh/remesh the selected object",
     0.1},
    {VRN_MDLR_POLY_EXPR, "Initial\nobject", "Initial object on which droplets are accumulated"},
    {VRN_MDLR_BUTTON_EXPR, "Transform Object", "Transform the object"},
    {VRN_MDLR_BUTTON_EXPR, "Set Plane",
     "Press to add / clear a symmetry plane, in order to create a symmetry droplet structure."},
    {VRN_MDLR_BOOLEAN_EXPR, "Hide Plane", "Hide / Show symmetry plane.", false},
    {VRN_MDLR_HIERARCHY_SELECT_EXPR, "Mask\nName",
     "Mask name to apply to the Sand Art object.\nCan be of different shapes.  I.e. (Bump, Heart, Square, "
     "etc.)"},
    {VRN_MDLR_SELECT_EXPR, "Operation\nType", "Operation type to apply to the Sand Art by the Mask.",
     VrnMdlrChoices{"Add;Subtract", 0}},
    {VRN_MDLR_INTEGER_EXPR, "Max. Drops\nPer Second", "Sets the (maximal) number of sand drops per second.", 10},
    {VRN_MDLR_VECTOR_EXPR, "Sand Art 3D\nParameters",
     "Parameters of the Sand Art as follows:\n1. A scale factor of input coordinates in order to synchronize "
     "the\n   the input device's domain with the created Sand Art model.\n2. Sets the Z level of the hand "
     "(constant height) above the XY plane.\n3. Scales the height of the applied masks.\n"},
    {VRN_MDLR_NUMERIC_EXPR, "Snapping\nDistance", "Sets the snapping distance.", 0.0},
    {VRN_MDLR_FILENAME_EXPR, "Add Texture\nTo canvas",
     "Load an underlying image as texture on the base (one can draw Sand-Art following that 2D image as an "
     "aid)"},
    {VRN_MDLR_BUTTON_EXPR, "Set Mask/Hand Color", "Selects the color of the sand drops and hand."},
    {VRN_MDLR_BUTTON_EXPR, "Set Object Color", "Selects the color of the object."},
    {VRN_MDLR_BUTTON_EXPR, "Undo", "Press to undo last operation"},
    {VRN_MDLR_BUTTON_EXPR, "Redo", "Press to reverse last undo operation"},
    {VRN_MDLR_BOOLEAN_EXPR, "Use\nOriginal\nMask Color",
     "Check for using the original mask color.\nUncheck to use the selected mask color.", false},
    {VRN_MDLR_BOOLEAN_EXPR, "Show\nGestures'\nSubtitles",
     "Check for show the subtitles of the detected gestures below the hands' cursors.\nUncheck to hide the "
     "subtitles.",
     false},
    {VRN_MDLR_NUMERIC_EXPR, "Cursors' Scale\nFactor", "Scale factor to control the size of the cursors.", 1.0},
    {VRN_MDLR_BUTTON_EXPR, "Clear Input", "Reset the Sand Art 3D model to an initial state."},
};

const VrnMdlrKitRow kSandArt3DFunctions[] = {
    VrnMdlrRow({.StrId = "VRN_MDLR_SAND_ART_3D",
                .MenuLabel = "Sand Art 3D",
                .ToolTip = "Modeling sand art 3D with Leap Motion/Mouse/Key",
                .Help = kSandArt3DHelp,
                .Icon = kSandArt3DIcon,
                .Func = SandArt3DModelingFunc,
                .Flags = VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NO_APPLY | VRN_MDLR_FLAG_KEEP_TEMPS,
                .Result = VRN_MDLR_POLY_EXPR,
                .DefaultName = "SandArt3D"},
               kSandArt3DParams),
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    VrnMdlrRegisterGroup(kSandArt3DFunctions, "SandArt3D", kSandArt3DIcon);
    return true;
}
