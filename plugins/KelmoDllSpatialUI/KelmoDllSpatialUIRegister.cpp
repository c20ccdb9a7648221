// The group "SpatialUI1", its one row, and the plug-in's export.
#include "KelmoDllSpatialUI.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllSpatialUIIcon.xpm"

namespace
{

// Adjacent literals join into one string, so a break inside an IMG tag needs the space before its
// closing quote, as after HEIGHT=50, or two attributes run together. Each gesture is its name,
// then HTML for its picture between a pair of \' marks, then plain text after a newline. Keep the
// marks paired when adding a gesture, and keep the picture paths relative, like the others.
constexpr const char *kSpatialUIHelp =
    "Operate Kelmo by hand gestures instead of the mouse.\n"
    "General gestures detection:\n"
    "PRESELECT\\'<BR><BR> <LEFT><IMG SRC=\"SpatialUI/Help/PRESELECT.png\" WIDTH=50 HEIGHT=50 "
    "ALIGN=middle ></LEFT>\\'\n"
    "A fully open hand (five extended fingers) facing downwards. Used before selecting icons and "
    "objects.\n"
    "SELECT\\'<BR><BR> <LEFT><IMG SRC=\"SpatialUI/Help/SELECT.png\" WIDTH=100 HEIGHT=50 "
    "ALIGN=middle ></LEFT>\\'\n"
    "An open hand closing. Selects and deselects icons and objects.\n"
    "OK\\'<BR><BR> <LEFT><IMG SRC=\"SpatialUI/Help/OK.png\" WIDTH=50 HEIGHT=50 ALIGN=middle "
    "></LEFT>\\'\n"
    "A key tap of the primary hand's finger tips. Confirms a function and exits it.\n"
    "APPLY\\'<BR><BR> <LEFT><IMG SRC=\"SpatialUI/Help/APPLY.png\" WIDTH=100 HEIGHT=50 "
    "ALIGN=middle ></LEFT>\\'\n"
    "An open primary hand swiping inwards: right to left for right-handed users, left to right for "
    "left-handed ones. Confirms without exit.\n"
    "CANCEL\\'<BR><BR> <LEFT><IMG SRC=\"SpatialUI/Help/CANCEL.png\" WIDTH=100 HEIGHT=50 "
    "ALIGN=middle ></LEFT>\\'\n"
    "Swiping outwards. Cancels and exits.\n"
    "POINT\\'<BR><BR> <LEFT><IMG SRC=\"SpatialUI/Help/POINT.png\" WIDTH=50 HEIGHT=50 "
    "ALIGN=middle ></LEFT>\\'\n"
    "Only the index finger extended. With no active function it moves the view, or the selected "
    "objects when some are selected: one hand translates, two hands translate, turn and scale.\n"
    "DEFAULT\\'<BR><BR> <LEFT><IMG SRC=\"SpatialUI/Help/DEFAULT.png\" WIDTH=50 HEIGHT=50 "
    "ALIGN=middle ></LEFT>\\'\n"
    "None of the above; no effect.\n"
    "\n"
    "Gestures within functions:\n"
    "The menu starts other functions (SPHERE, BOX, PLANE, SKETCHED CURVE, CIRCLE, INTERPOLATED CURVE "
    "& POLYLINE, REVOLUTION SURFACE, SWEPT SURFACE, EXTRUDED SURFACE, SURFACE THROUGH CURVES, BEND & "
    "TWIST, MESH DEFORMATION, UNION, INTERSECTION, SUBSTRACTION, DELETE, DUPLICATE, MIRROR); inside "
    "them POINT places and SELECT picks as each function tells, honouring the AXIS, GRID and 2D "
    "constraints toggled from the constraint icons. Selecting a curve switches the default menu to the "
    "surface-creation menu, selecting a solid switches it to the deformation menu.";

// Each row gives a kind, a label, a tooltip and a starting value. Both check boxes start off and
// the cursor factor starts at 1.0, while the button has no value to start from. The newlines
// inside the labels break them over several short lines.
constexpr VrnMdlrParam kSpatialUIParams[] = {
    {VRN_MDLR_BOOLEAN_EXPR, "Training\nMode",
     "A mode for the user to try the gestures detection. All icons, objects and tranformations are "
     "deactivated in this mode.",
     false},
    {VRN_MDLR_BOOLEAN_EXPR, "Show\nGestures'\nSubtitles",
     "Check for show the subtitles of the detected gestures below the cursors. Uncheck for regular mode.",
     false},
    {VRN_MDLR_NUMERIC_EXPR, "Cursors'\nScale\nFactor", "Scale factor to control the size of the cursors.",
     1.0},
    {VRN_MDLR_BUTTON_EXPR, "Reset", "Reset SpatialUI to the initial state."},
};

// The flags are joined into one mask that the row below takes as its style. The mask carries the
// NO_RESET flag, while kSpatialUIParams lists a Reset button of its own.
constexpr VrnMdlrRowStyle kNumberRows{VRN_MDLR_FLAG_NO_RESET | VRN_MDLR_FLAG_SETTINGS2 |
                                          VRN_MDLR_FLAG_NO_APPLY | VRN_MDLR_FLAG_NO_OK |
                                          VRN_MDLR_FLAG_UPDATE_ON,
                                      VRN_MDLR_NUMERIC_EXPR};

// clang-format off
const VrnMdlrKitRow kSpatialUIFunctions[] = {
    VrnMdlrRow(kNumberRows, "VRN_MDLR_SPATIAL_UI", "Spatial UI",
               "Operate Kelmo with spatial UI",
               kSpatialUIIcon, SpatialUIFunc, nullptr, kSpatialUIParams,
               kSpatialUIHelp),
};
// clang-format on

} // namespace

// Stands outside the unnamed namespace, since names declared in there have internal linkage and
// could not be exported. The table and icon it refers to can stay internal because they are
// defined above in the same translation unit.
VRN_MDLR_ONE_GROUP_EXPORT(kSpatialUIFunctions, "SpatialUI1", kSpatialUIIcon)
