// The group "PaintOnSrf", its one row, and the plug-in's export.
#include "KelmoDllPaintOnSrf.h"

#include "KelmoDllPaintOnSrfIcon.xpm"

namespace
{

VrnMdlrFuncTableStruct PaintRow[] = {
    {0, "PntOnSrf", kKelmoPaintOnSrfIcon, "VRN_MDLR_PAINT_ON_SRF", "Paint on srf",
     "Texture Paint on surfaces", "A texture painter over surfaces using free-hand mouse interactions",
     SrfTexturePaint, nullptr, 0x2a0, 0, 0x2, 13, 2,
     {VRN_MDLR_STRING_EXPR, 0x3decd, VRN_MDLR_BUTTON_EXPR, VRN_MDLR_FILENAME_EXPR, VRN_MDLR_BUTTON_EXPR,
      VRN_MDLR_INTEGER_EXPR, VRN_MDLR_INTEGER_EXPR, VRN_MDLR_BUTTON_EXPR, VRN_MDLR_BUTTON_EXPR,
      VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_HIERARCHY_SELECT_EXPR, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_NUMERIC_EXPR},
     {"Name", "Geometry\nto paint", "Load Texture", "Texture\nName", "Reset Texture", "Texture\nWidth",
      "Texture\nHeight", "Background Color", "Mask Color", "Alpha", "Mask", "X Mask\nScale",
      "Y Mask\nScale"},
     {"Painted geometry name.", "Input geometry to paint on.", "Loads a texture from an image file.",
      "Saves the selected geometry and its textures into an .vtd file.",
      "Resets the current texture to a blank texture.", "Width of the texture.",
      "Height of the texture.", "Background color of texture.", "Color of the painting mask.",
      "Transparency factor of the painting brush.", "Mask used as the painting brush.",
      "X Scale factor of the painting mask/brush.", "Y Scale factor of the painting mask/brush."}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoMdlrDllRegister(PaintRow, 1, "PaintOnSrf", kKelmoPaintOnSrfIcon, VRN_MDLR_INTERFACE_VERSION);
    return true;
}
