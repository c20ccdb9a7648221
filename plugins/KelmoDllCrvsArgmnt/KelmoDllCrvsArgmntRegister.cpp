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

#define kListEditingRules VRN_MDLR_HELP_OBJECT_LIST

constexpr VrnMdlrExprType kCrvTable = VRN_MDLR_TABLE_EXPR | VRN_MDLR_CURVE_EXPR;
constexpr VrnMdlrExprType kSrfTable = VRN_MDLR_TABLE_EXPR | VRN_MDLR_SURFACE_EXPR;
constexpr VrnMdlrExprType kCheckBox = VRN_MDLR_BOOLEAN_EXPR;
constexpr VrnMdlrExprType kButton = VRN_MDLR_BUTTON_EXPR;

constexpr VrnMdlrParam kCurvesArrangmentParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Resulting object's name"},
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

const VrnMdlrKitRow ArrangementFunctions[] = {
    VrnMdlrRow({.StrId = "VRN_MDLR_CURVES_ARRANGMENT",
                .MenuLabel = "Curves Arrangement",
                .ToolTip = "Loop Curves Arrangement",
                .Help = "Builds closed loops from a planar (XY plane) curves arrangement.\n"
                        "Optionally rounds or chamfers the loops' corners,\n"
                        "and parameterizes the closed regions by surfaces.",
                .Icon = kCrvsArgmntLoopsIcon,
                .Func = KelmoCrvsArrangement,
                .Flags = VRN_MDLR_FLAG_INTERMEDIATE | VRN_MDLR_FLAG_NO_APPLY,
                .Result = VRN_MDLR_NUMERIC_EXPR,
                .DefaultName = "CrvsArgmnt"},
               kCurvesArrangmentParams),
};

constexpr VrnMdlrParam kCurvesNet2TileParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Function Name"},
    {kCrvTable, "Curves", "The curves to convert.\n" kListEditingRules},
    {VRN_MDLR_NUMERIC_EXPR, "Offset",
     "Constant offset amount to be used for curves which do not have offset information field "
     "stored as attributes."},
    {VRN_MDLR_NUMERIC_EXPR, "TV Extrude\nAmount", "Trivariate Extrusion Amount"},
    {VRN_MDLR_NUMERIC_EXPR, "Tolerance", "Tolerance"},
    {VRN_MDLR_SELECT_EXPR, "Output Type",
     "Output Type: Univariate, bivariate or extruded trivariates."},
};

const VrnMdlrKitRow Net2TileFunctions[] = {
    VrnMdlrRow(
        {.StrId = "VRN_MDLR_CURVES_NET_2_TILE",
         .MenuLabel = "Crv Net to Tile",
         .ToolTip = "Curves' Network to Tile",
         .Help = "Converts a network of intersecting curves into a tile: a univariate (curve),\n"
                 "bivariate (surface) or extruded trivariate object, built from the curves and an "
                 "offset.\n"
                 "The curves must cross so that their offsets cross with the same "
                 "topology.\n" kListEditingRules,
         .Icon = kCrvsArgmntNet2TileIcon,
         .Func = KelmoCrvsNet2Tile,
         .Flags = VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE,
         .Result = VRN_MDLR_CURVE_EXPR | VRN_MDLR_SURFACE_EXPR | VRN_MDLR_TRIMSRF_EXPR |
                   VRN_MDLR_TRIVAR_EXPR | VRN_MDLR_TRISRF_EXPR | VRN_MDLR_MULTIVAR_EXPR,
         .DefaultName = "CrvsNet2Tile"},
        kCurvesNet2TileParams),
};

constexpr VrnMdlrExprType kPtVec = VRN_MDLR_PT_VEC_EXPR;

constexpr VrnMdlrParam kCurveTilerParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Resulting object's name"},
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

constexpr VrnMdlrParam kSemiRegTilerParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Resulting object's name"},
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

const VrnMdlrKitRow TilingFunctions[] = {
    VrnMdlrRow({.StrId = "VRN_MDLR_CURVE_TILER",
                .MenuLabel = "Planar Curve Tiling",
                .ToolTip = "Planar Curve Tiling",
                .Help = "Builds a basic periodic tile bounded by curves and tiles the plane with "
                        "it; the tile's\n"
                        "shape can be edited curve by curve (Alt-click a curve's row), the "
                        "neighbouring curves\n"
                        "following. The tiles are translational units of (semi-)regular tilings.",
                .Icon = kCurveTilerIcon,
                .Func = KelmoCurveTiler,
                .Flags = VRN_MDLR_FLAG_UPDATE_ON,
                .Result = VRN_MDLR_CURVE_EXPR,
                .DefaultName = "PlnrCTiles"},
               kCurveTilerParams),
    VrnMdlrRow({.StrId = "VRN_MDLR_SEMI_REG_TILER",
                .MenuLabel = "Semi-Regular tiles",
                .ToolTip = "Semi-Regular tiles",
                .Help = "Semi-Regular tessellations in 2D domain (including planar surfaces and "
                        "extruded trivars).",
                .Icon = kSemiRegTilerIcon,
                .Func = KelmoSemiRegTiler,
                .Flags = VRN_MDLR_FLAG_UPDATE_ON,
                .Result = VRN_MDLR_CURVE_EXPR,
                .DefaultName = "SemiRegTile"},
               kSemiRegTilerParams),
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    VrnMdlrRegisterGroup(ArrangementFunctions, "Curves Arrangement", kCrvsArgmntLoopsIcon);
    VrnMdlrRegisterGroup(Net2TileFunctions, "Tile From Network of Curves", kCrvsArgmntNet2TileIcon);
    VrnMdlrRegisterGroup(TilingFunctions, "Planar Curve Tiling", kCurveTilerIcon);
    return true;
}
