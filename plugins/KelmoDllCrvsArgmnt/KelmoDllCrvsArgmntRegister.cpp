// The groups "Curves Arrangement", "Tile From Network of Curves" and
// "Planar Curve Tiling" and the plug-in's one export.
#include "KelmoDllCrvsArgmnt.h"

#include "KelmoDllCrvsArgmntLoopsIcon.xpm"
#include "KelmoDllCrvsArgmntNet2TileIcon.xpm"
#include "KelmoDllCurveTilerIcon.xpm"
#include "KelmoDllSemiRegTilerIcon.xpm"

namespace
{

#define kListEditingRules                                                                         \
    "Object List Editing:\n"                                                                      \
    "1. a)ppend an item.\n"                                                                       \
    "2. i)nsert an item.\n"                                                                       \
    "3. c)opy an item.\n"                                                                         \
    "4. d)elete an item.\n"                                                                       \
    "5. D)elete all items.\n"                                                                     \
    "6. Alt-Up/Down arrows to move a row up/down.\n"                                             \
    "7. Alt-, Shift- or Ctrl-Right-Click on a row to change it.\n"                               \
    "8. Ctrl-Left-Click to select/deselect rows.\n"                                              \
    "9. Ctrl-Left-Click to pick items in the graphics window (enable Grid!)."

constexpr VrnMdlrExprType kCrvTable = VRN_MDLR_TABLE_EXPR | VRN_MDLR_CURVE_EXPR;
constexpr VrnMdlrExprType kSrfTable = VRN_MDLR_TABLE_EXPR | VRN_MDLR_SURFACE_EXPR;
constexpr VrnMdlrExprType kCheckBox = 0x7000000;
constexpr VrnMdlrExprType kButton = 0xf000000;

VrnMdlrFuncTableStruct ArrangementFunctions[] = {
    {0, "CrvsArgmnt", kCrvsArgmntLoopsIcon, "VRN_MDLR_CURVES_ARRANGMENT", "Curves Arrangement",
     "Loop Curves Arrangement",
     "Builds closed loops from a planar (XY plane) curves arrangement.\n"
     "Optionally rounds or chamfers the loops' corners,\n"
     "and parameterizes the closed regions by surfaces.",
     KelmoCrvsArrangement, nullptr, 0x240, 0, 0x2, 13, 2,
     {VRN_MDLR_STRING_EXPR, kCrvTable, kCheckBox, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_SELECT_EXPR,
      VRN_MDLR_NUMERIC_EXPR, kButton, kCrvTable, kCheckBox, kButton, kSrfTable, kCheckBox, kCheckBox},
     {"Name", "Input Curves:", "Show Input\nCurves", "Loops\nOffsets", "Corner\nType", "Corner\nRadius",
      "Extract Loops", "Extracted Loop", "Select only\nloops", "Build Surfaces", "Built Surfaces:",
      "Export\nLoops", "Export\nSurfaces"},
     {"Resulting object's name", "The input planar curves (in the XY plane).\n" kListEditingRules,
      "Show the input curves in the view.",
      "Increasing offset along Z of the extracted loops (zero for none).",
      "Corners of the loops: Regular (sharp, unchanged), Rounded or Chamfer.",
      "The radius of the rounded or chamfered corners.",
      "Extracts the closed loops from all the input curves.", "The list of extracted loops.",
      "Build surfaces only from the selected loop.",
      "Builds surfaces inside the extracted loops.", "The built surfaces.",
      "Export the closed loop curves to the Kelmo Database",
      "Export the surfaces to the Kelmo Database"}},
};

VrnMdlrFuncTableStruct Net2TileFunctions[] = {
    {0, "CrvsNet2Tile", kCrvsArgmntNet2TileIcon, "VRN_MDLR_CURVES_NET_2_TILE", "Crv Net to Tile",
     "Curves' Network to Tile",
     "Converts a network of intersecting curves into a tile: a univariate (curve),\n"
     "bivariate (surface) or extruded trivariate object, built from the curves and an offset.\n"
     "The curves must cross so that their offsets cross with the same topology.\n" kListEditingRules,
     KelmoCrvsNet2Tile, nullptr, 0x1022, 0, 0x158c0, 6, 2,
     {VRN_MDLR_STRING_EXPR, kCrvTable, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_NUMERIC_EXPR,
      VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_SELECT_EXPR},
     {"Name", "Curves", "Offset", "TV Extrude\nAmount", "Tolerance", "Output Type"},
     {"Function Name", "The curves to convert.\n" kListEditingRules,
      "Constant offset amount to be used for curves which do not have offset information field "
      "stored as attributes.",
      "Trivariate Extrusion Amount", "Tolerance",
      "Output Type: Univariate, bivariate or extruded trivariates."}},
};

constexpr VrnMdlrExprType kPtVec = VRN_MDLR_PT_VEC_EXPR;

VrnMdlrFuncTableStruct TilingFunctions[] = {
    {0, "PlnrCTiles", kCurveTilerIcon, "VRN_MDLR_CURVE_TILER", "Planar Curve Tiling",
     "Planar Curve Tiling",
     "Builds a basic periodic tile bounded by curves and tiles the plane with it; the tile's\n"
     "shape can be edited curve by curve (Alt-click a curve's row), the neighbouring curves\n"
     "following. The tiles are translational units of (semi-)regular tilings.",
     KelmoCurveTiler, nullptr, 0x20, 0, 0x40, 11, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_HIERARCHY_SELECT_EXPR, VRN_MDLR_SELECT_EXPR, kCrvTable,
      VRN_MDLR_FILENAME_EXPR,
      VRN_MDLR_SELECT_EXPR, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_INTEGER_EXPR, kPtVec, kPtVec,
      VRN_MDLR_SELECT_EXPR},
     {"Name", "Tiles", "Edit Type", "Edit Curves|M", "Tile Name", "Tiles\nOptions", "Skew",
      "Number of\nDuplications", "BBox Min\nDomain", "BBox Max\nDomain", "Tile\nInclusion"},
     {"Resulting object's name", "The tile's shape (one entry per tile file).",
      "Which function edits a tile curve.",
      "The tile's curves: Alt-Left-Click on a row edits that curve.",
      "Saves the (edited) tile to this file; empty for no saving.",
      "Keep the closed boundary as a chain of curves, or merge it into one curve.",
      "Skew of the tiling (for tiles that allow it).",
      "Copies in plus and minus X and Y (used while both box corners are zero).",
      "Lower corner of the domain.", "Upper corner of the domain.",
      "Which tiles at the domain's border are kept."}},
    {0, "SemiRegTile", kSemiRegTilerIcon, "VRN_MDLR_SEMI_REG_TILER", "Semi-Regular tiles",
     "Semi-Regular tiles",
     "Semi-Regular tessellations in 2D domain (including planar surfaces and extruded trivars).",
     KelmoSemiRegTiler, nullptr, 0x20, 0, 0x40, 13, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_SELECT_EXPR, VRN_MDLR_SELECT_EXPR, VRN_MDLR_INTEGER_EXPR,
      VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_NUMERIC_EXPR, kPtVec, kPtVec, kCheckBox,
      kCheckBox, kCheckBox, VRN_MDLR_SELECT_EXPR},
     {"Name", "Sem Reg\nType", "Geom Type", "Number of\nDuplications", "Tile\nSize", "Indent",
      "CrvAmt", "BBox Min\nDomain", "BBox Max\nDomain", "Rectangular\nTiling",
      "Normalize\nRectangle", "Merge\nNeighbors", "Tile\nInclusion"},
     {"Resulting object's name", "The semi-regular tiling, primal or dual.",
      "The kind of geometry of the tiles.",
      "Copies in plus and minus X and Y (used while both box corners are zero).",
      "The edge length of the polygons.",
      "Fraction (0 to 1) of a primal edge used by the dual reconstruction.",
      "Sharpness (0 to 1) of the dual reconstructed curves.", "Lower corner of the domain.",
      "Upper corner of the domain (its Z is set by the geometry type).",
      "Build a rectangular repeatable macro-tile first.",
      "Scale the macro-tile to the unit square (or cube).",
      "Give neighbouring tile parts one id and one colour.",
      "Which tiles at the domain's border are kept."}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoMdlrDllRegister(ArrangementFunctions, 1, "Curves Arrangement", kCrvsArgmntLoopsIcon,
                         VRN_MDLR_INTERFACE_VERSION);
    KelmoMdlrDllRegister(Net2TileFunctions, 1, "Tile From Network of Curves",
                         kCrvsArgmntNet2TileIcon, VRN_MDLR_INTERFACE_VERSION);
    KelmoMdlrDllRegister(TilingFunctions, 2, "Planar Curve Tiling", kCurveTilerIcon,
                         VRN_MDLR_INTERFACE_VERSION);
    return true;
}
