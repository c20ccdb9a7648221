// The group "AxesIcon" and the plug-in's one export.
#include "KelmoDllAxesIcon.h"

#include "KelmoDllAxesIconIcon.xpm"

namespace
{

// The 0xC000 bits keep the function out of the host's runs of every open
// function: it places the icon for the view in force only when asked. The
// rerun-on-refresh bit (0x80) stays off: the host reruns such functions
// from its repaint, and the run asks for a repaint again.
constexpr VrnMdlrFuncFlags kAxesIconFlags = 0xC3A0 & ~VRN_MDLR_FLAG_REFRESH_RERUN;

VrnMdlrFuncTableStruct AxesIconRow[] = {
    {0, "Axes", kAxesIconIcon, "VRN_MDLR_AXES_ICON", "Move axes",
     "Move axes to the specified corner",
     "Move the axes to the top left, top right, bottom left or bottom right corner as "
     "specified by the selection box.",
     VRN_MDLR_AXES_ICON, nullptr, kAxesIconFlags, 0, VRN_MDLR_NO_EXPR, 4, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_SELECT_EXPR, VRN_MDLR_SELECT_EXPR, VRN_MDLR_NUMERIC_EXPR},
     {"Name", "Axes Type", "Location", "Size"},
     {"Resulting object's name", "How the axes should be drawn on screen",
      "Position of the axes on screen", "Fraction of the screen the axes take up"}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoMdlrDllRegister(AxesIconRow, 1, "AxesIcon", kAxesIconIcon, VRN_MDLR_INTERFACE_VERSION);
    return true;
}
