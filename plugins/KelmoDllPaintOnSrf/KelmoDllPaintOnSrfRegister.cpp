// The group "PaintOnSrf", its one row, and the plug-in's export.
#include "KelmoDllPaintOnSrf.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllPaintOnSrfIcon.xpm"

namespace
{

// Ties the painter's dialog to its handler through constant tables. The parameter table goes into
// the single row together with SrfTexturePaint, and the export macro publishes that row as a
// group. The order of the parameters is part of the contract: the tests press "Load Texture" as
// widget 2 and "Reset Texture" as widget 4, counting from 0 at "Name", and write the values of the
// other parameters in the same sequence. A parameter inserted in the middle shifts those indices.
constexpr VrnMdlrParam kPaintOnSrfParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Painted geometry name."},
    {VRN_MDLR_ANY_SHAPE_EXPR | VRN_MDLR_LIST_EXPR, "Geometry\nto paint",
     "Input geometry to paint on."},
    {VRN_MDLR_BUTTON_EXPR, "Load Texture", "Loads a texture from an image file."},
    {VRN_MDLR_FILENAME_EXPR, "Texture\nName",
     "Saves the selected geometry and its textures into an .vtd file."},
    {VRN_MDLR_BUTTON_EXPR, "Reset Texture", "Resets the current texture to a blank texture."},
    {VRN_MDLR_INTEGER_EXPR, "Texture\nWidth", "Width of the texture.", 1024},
    {VRN_MDLR_INTEGER_EXPR, "Texture\nHeight", "Height of the texture.", 1024},
    {VRN_MDLR_BUTTON_EXPR, "Background Color", "Background color of texture."},
    {VRN_MDLR_BUTTON_EXPR, "Mask Color", "Color of the painting mask."},
    {VRN_MDLR_NUMERIC_EXPR, "Alpha", "Transparency factor of the painting brush.", 255.0},
    {VRN_MDLR_HIERARCHY_SELECT_EXPR, "Mask", "Mask used as the painting brush."},
    {VRN_MDLR_NUMERIC_EXPR, "X Mask\nScale", "X Scale factor of the painting mask/brush.", 1.0},
    {VRN_MDLR_NUMERIC_EXPR, "Y Mask\nScale", "Y Scale factor of the painting mask/brush.", 1.0},
};

// The flags are bits joined into the first field, so a further flag needs another | and not
// another initialiser.
constexpr VrnMdlrRowStyle kNumberRows{VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_REFRESH_RERUN |
                                          VRN_MDLR_FLAG_NO_APPLY,
                                      VRN_MDLR_NUMERIC_EXPR};

// clang-format off
const VrnMdlrKitRow PaintRow[] = {
    VrnMdlrRow(kNumberRows, "VRN_MDLR_PAINT_ON_SRF", "Paint on srf",
               "Texture Paint on surfaces",
               kKelmoPaintOnSrfIcon, SrfTexturePaint, "PntOnSrf", kPaintOnSrfParams,
               "A texture painter over surfaces using free-hand mouse interactions"),
};
// clang-format on

} // namespace

// The group shows the same icon as its row.
VRN_MDLR_ONE_GROUP_EXPORT(PaintRow, "PaintOnSrf", kKelmoPaintOnSrfIcon)
