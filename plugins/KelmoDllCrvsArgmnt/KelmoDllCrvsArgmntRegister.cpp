// The groups "Curves Arrangement", "Tile From Network of Curves" and
// "Planar Curve Tiling" and the plug-in's one export.
#include "KelmoDllCrvsArgmnt.h"
#include "VrnMdlrHelpTexts.h"
#include "VrnMdlrKitRows.h"

#include "KelmoDllCrvsArgmntLoopsIcon.xpm"
#include "KelmoDllCrvsArgmntNet2TileIcon.xpm"
#include "KelmoDllCurveTilerIcon.xpm"
#include "KelmoDllSemiRegTilerIcon.xpm"

namespace
{

// A macro and not a constant, because the help texts below paste it to their own literals by
// adjacency, which works only between string literals.
#define kListEditingRules VRN_MDLR_HELP_OBJECT_LIST

// Each table type joins the table flag with the type of object its rows name, so one value says
// both that the widget is a list and what it accepts.
constexpr VrnMdlrExprType kCrvTable = VRN_MDLR_TABLE_EXPR | VRN_MDLR_CURVE_EXPR;
constexpr VrnMdlrExprType kSrfTable = VRN_MDLR_TABLE_EXPR | VRN_MDLR_SURFACE_EXPR;
constexpr VrnMdlrExprType kCheckBox = VRN_MDLR_BOOLEAN_EXPR;
constexpr VrnMdlrExprType kButton = VRN_MDLR_BUTTON_EXPR;

// Row 0 of three of the four parameter tables below; the network tile's table takes the kit's
// VrnMdlrNameParam instead.
constexpr VrnMdlrParam kResultNameParam = {VRN_MDLR_STRING_EXPR, "Name", "Resulting object's name"};

constexpr VrnMdlrParam kCurvesArrangmentParams[] = {
    kResultNameParam,
    {kCrvTable, "Input Curves:", "The input planar curves (in the XY plane).\n" kListEditingRules},
    {kCheckBox, "Show Input\nCurves", "Show the input curves in the view."},
    {VRN_MDLR_NUMERIC_EXPR, "Loops\nOffsets",
     "Increasing offset along Z of the extracted loops (zero for none)."},
    {VRN_MDLR_SELECT_EXPR, "Corner\nType",
     "Corners of the loops: Regular (sharp, unchanged), Rounded or Chamfer."},
    {VRN_MDLR_NUMERIC_EXPR, "Corner\nRadius", "The radius of the rounded or chamfered corners."},
    {kButton, "Extract Loops", "Extracts the closed loops from all the input curves."},
    {kCrvTable, "Extracted Loop", "The list of extracted loops."},
    {kCheckBox, "Select only\nloops", "Build surfaces only from the selected loop."},
    {kButton, "Build Surfaces", "Builds surfaces inside the extracted loops."},
    {kSrfTable, "Built Surfaces:", "The built surfaces."},
    {kCheckBox, "Export\nLoops", "Export the closed loop curves to the Kelmo Database"},
    {kCheckBox, "Export\nSurfaces", "Export the surfaces to the Kelmo Database"},
};

// Style of both rows in the tiling group, so a change here reaches the curve tiler and the
// semi-regular tiler alike.
constexpr VrnMdlrRowStyle kCurveRows{VRN_MDLR_FLAG_UPDATE_ON, VRN_MDLR_CURVE_EXPR};
// KelmoCrvsArrangement works through its panel's buttons and lists: it is run on such intermediate
// events and tells them apart by IntermediateWidgetMajor. It hands over a result on OK alone,
// which goes with the flag that leaves out Apply.
constexpr VrnMdlrRowStyle kNumberRows{VRN_MDLR_FLAG_INTERMEDIATE | VRN_MDLR_FLAG_NO_APPLY,
                                      VRN_MDLR_NUMERIC_EXPR};
// The network tile's output type is picked in the panel, so its row has to allow several kinds of
// result: curve, surface and trivariate all come from the one function.
constexpr VrnMdlrRowStyle kShapeRows{
    VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE,
    VRN_MDLR_CURVE_EXPR | VRN_MDLR_SURFACE_EXPR | VRN_MDLR_TRIMSRF_EXPR | VRN_MDLR_TRIVAR_EXPR |
        VRN_MDLR_TRISRF_EXPR | VRN_MDLR_MULTIVAR_EXPR};

// clang-format off
const VrnMdlrKitRow ArrangementFunctions[] = {
    VrnMdlrRow(kNumberRows, "VRN_MDLR_CURVES_ARRANGMENT", "Curves Arrangement",
               "Loop Curves Arrangement",
               kCrvsArgmntLoopsIcon, KelmoCrvsArrangement, "CrvsArgmnt", kCurvesArrangmentParams,
               "Builds closed loops from a planar (XY plane) curves arrangement.\nOptionally "
               "rounds or chamfers the loops' corners,\nand parameterizes the closed regions by "
               "surfaces."),
};
// clang-format on

constexpr VrnMdlrParam kCurvesNet2TileParams[] = {
    VrnMdlrNameParam,
    {kCrvTable, "Curves", "The curves to convert.\n" kListEditingRules},
    {VRN_MDLR_NUMERIC_EXPR, "Offset",
     "Constant offset amount to be used for curves which do not have offset information field "
     "stored as attributes."},
    {VRN_MDLR_NUMERIC_EXPR, "TV Extrude\nAmount", "Trivariate Extrusion Amount"},
    {VRN_MDLR_NUMERIC_EXPR, "Tolerance", "Tolerance"},
    {VRN_MDLR_SELECT_EXPR, "Output Type",
     "Output Type: Univariate, bivariate or extruded trivariates."},
};

// clang-format off
const VrnMdlrKitRow Net2TileFunctions[] = {
    VrnMdlrRow(kShapeRows, "VRN_MDLR_CURVES_NET_2_TILE", "Crv Net to Tile",
               "Curves' Network to Tile",
               kCrvsArgmntNet2TileIcon, KelmoCrvsNet2Tile, "CrvsNet2Tile", kCurvesNet2TileParams,
               "Converts a network of intersecting curves into a tile: a univariate (curve),\n"
               "bivariate (surface) or extruded trivariate object, built from the curves and an "
               "offset.\nThe curves must cross so that their offsets cross with the same "
               "topology.\n" kListEditingRules),
};
// clang-format on

constexpr VrnMdlrExprType kPtVec = VRN_MDLR_PT_VEC_EXPR;

// Positions must match the Param enum in KelmoDllCurveTiler.cpp, from "Tiles" at 1 to "Tile
// Inclusion" at 10. The options of the choice rows are not given here; the data class supplies
// them as semicolon-separated text, and its order decides what a selected index means.
constexpr VrnMdlrParam kCurveTilerParams[] = {
    kResultNameParam,
    {VRN_MDLR_HIERARCHY_SELECT_EXPR, "Tiles", "The tile's shape (one entry per tile file)."},
    {VRN_MDLR_SELECT_EXPR, "Edit Type", "Which function edits a tile curve."},
    {kCrvTable, "Edit Curves|M", "The tile's curves: Alt-Left-Click on a row edits that curve."},
    {VRN_MDLR_FILENAME_EXPR, "Tile Name",
     "Saves the (edited) tile to this file; empty for no saving."},
    {VRN_MDLR_SELECT_EXPR, "Tiles\nOptions",
     "Keep the closed boundary as a chain of curves, or merge it into one curve."},
    {VRN_MDLR_NUMERIC_EXPR, "Skew", "Skew of the tiling (for tiles that allow it)."},
    {VRN_MDLR_INTEGER_EXPR, "Number of\nDuplications",
     "Copies in plus and minus X and Y (used while both box corners are zero)."},
    {kPtVec, "BBox Min\nDomain", "Lower corner of the domain."},
    {kPtVec, "BBox Max\nDomain", "Upper corner of the domain."},
    {VRN_MDLR_SELECT_EXPR, "Tile\nInclusion", "Which tiles at the domain's border are kept."},
};

// Duplications, box corners and inclusion have the same meaning as in the curve tiler's table but
// other positions: the duplication count is 3 here and 7 there, the inclusion 12 here and 10
// there. Index constants of one tiler therefore cannot serve the other.
constexpr VrnMdlrParam kSemiRegTilerParams[] = {
    kResultNameParam,
    {VRN_MDLR_SELECT_EXPR, "Sem Reg\nType", "The semi-regular tiling, primal or dual."},
    {VRN_MDLR_SELECT_EXPR, "Geom Type", "The kind of geometry of the tiles."},
    {VRN_MDLR_INTEGER_EXPR, "Number of\nDuplications",
     "Copies in plus and minus X and Y (used while both box corners are zero)."},
    {VRN_MDLR_NUMERIC_EXPR, "Tile\nSize", "The edge length of the polygons."},
    {VRN_MDLR_NUMERIC_EXPR, "Indent",
     "Fraction (0 to 1) of a primal edge used by the dual reconstruction."},
    {VRN_MDLR_NUMERIC_EXPR, "CrvAmt", "Sharpness (0 to 1) of the dual reconstructed curves."},
    {kPtVec, "BBox Min\nDomain", "Lower corner of the domain."},
    {kPtVec, "BBox Max\nDomain", "Upper corner of the domain (its Z is set by the geometry type)."},
    {kCheckBox, "Rectangular\nTiling", "Build a rectangular repeatable macro-tile first."},
    {kCheckBox, "Normalize\nRectangle", "Scale the macro-tile to the unit square (or cube)."},
    {kCheckBox, "Merge\nNeighbors", "Give neighbouring tile parts one id and one colour."},
    {VRN_MDLR_SELECT_EXPR, "Tile\nInclusion", "Which tiles at the domain's border are kept."},
};

// clang-format off
const VrnMdlrKitRow TilingFunctions[] = {
    VrnMdlrRow(kCurveRows, "VRN_MDLR_CURVE_TILER", "Planar Curve Tiling",
               "Planar Curve Tiling",
               kCurveTilerIcon, KelmoCurveTiler, "PlnrCTiles", kCurveTilerParams,
               "Builds a basic periodic tile bounded by curves and tiles the plane with it; the "
               "tile's\nshape can be edited curve by curve (Alt-click a curve's row), the "
               "neighbouring curves\nfollowing. The tiles are translational units of "
               "(semi-)regular tilings."),
    VrnMdlrRow(kCurveRows, "VRN_MDLR_SEMI_REG_TILER", "Semi-Regular tiles",
               "Semi-Regular tiles",
               kSemiRegTilerIcon, KelmoSemiRegTiler, "SemiRegTile", kSemiRegTilerParams,
               "Semi-Regular tessellations in 2D domain (including planar surfaces and extruded "
               "trivars)."),
};
// clang-format on

} // namespace

// The exported entry hands the host one table per group. The tables are at namespace scope, so
// pointers to their rows and texts stay valid after the return for as long as the plug-in is
// loaded.
KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    VrnMdlrRegisterGroup(ArrangementFunctions, "Curves Arrangement", kCrvsArgmntLoopsIcon);
    VrnMdlrRegisterGroup(Net2TileFunctions, "Tile From Network of Curves", kCrvsArgmntNet2TileIcon);
    // This group holds two functions and shows the icon of its first row.
    VrnMdlrRegisterGroup(TilingFunctions, "Planar Curve Tiling", kCurveTilerIcon);
    return true;
}
