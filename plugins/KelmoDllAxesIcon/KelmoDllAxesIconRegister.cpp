// The group "AxesIcon" and the plug-in's one export.
#include "KelmoDllAxesIcon.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllAxesIconIcon.xpm"

namespace
{

// Settings rows stay out of the host's runs of every open function: the
// icon is placed for the view in force only when asked. The rerun-on-refresh
// flag stays off: the host reruns such functions from its repaint, and the
// run asks for a repaint again.
constexpr VrnMdlrFuncFlags kAxesIconFlags = VRN_MDLR_FLAG_SETTINGS | VRN_MDLR_FLAG_SETTINGS2 |
                                            VRN_MDLR_FLAG_NO_OK | VRN_MDLR_FLAG_NO_APPLY |
                                            VRN_MDLR_FLAG_UPDATE_ON;

constexpr VrnMdlrParam kAxesIconParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Resulting object's name"},
    {VRN_MDLR_SELECT_EXPR, "Axes Type", "How the axes should be drawn on screen",
     VrnMdlrChoices{"Axes with arrows;Axes with no arrows;Wireframe axes:Axes with arrows", 0}},
    {VRN_MDLR_SELECT_EXPR, "Location", "Position of the axes on screen",
     VrnMdlrChoices{"Top Left;Top Right;Bottom Left;Bottom Right:Top Left", 0}},
    {VRN_MDLR_NUMERIC_EXPR, "Size", "Fraction of the screen the axes take up", 0.1},
};

// clang-format off
const VrnMdlrKitRow kAxesIconRow[] = {
    VrnMdlrRow({kAxesIconFlags}, "VRN_MDLR_AXES_ICON", "Move axes",
               "Move axes to the specified corner",
               kAxesIconIcon, VRN_MDLR_AXES_ICON, "Axes", kAxesIconParams,
               "Move the axes to the top left, top right, bottom left or bottom right corner as "
               "specified by the selection box."),
};
// clang-format on

} // namespace

VRN_MDLR_ONE_GROUP_EXPORT(kAxesIconRow, "AxesIcon", kAxesIconIcon)
