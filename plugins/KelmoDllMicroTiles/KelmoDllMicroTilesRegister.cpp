// The group "Micro Struct Tiles" and the plug-in's one export.
#include "KelmoDllMicroTiles.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllMicroTilesAuxeticIcon.xpm"
#include "KelmoDllMicroTilesBendingIcon.xpm"
#include "KelmoDllMicroTilesBiStableIcon.xpm"
#include "KelmoDllMicroTilesBifurcateIcon.xpm"
#include "KelmoDllMicroTilesCollapse2DIcon.xpm"
#include "KelmoDllMicroTilesCross3DIcon.xpm"
#include "KelmoDllMicroTilesDiagIcon.xpm"
#include "KelmoDllMicroTilesTwistShearIcon.xpm"
#include "KelmoDllMicroTilesZSpringIcon.xpm"

using namespace MicroTiles;

namespace
{

// Describes the plug-in's nine tile functions to the host and exports them as one group. Each
// function has a constexpr parameter array giving the type, label and help text of its panel's
// controls, and a row in MicroTileFunctions ties that array to an icon, a handler, a default
// result name and a description. Handlers and the shared helpers address controls by position, so
// the order within an array is a contract with the code that reads the panel. The one-letter
// aliases only keep the arrays compact, and no geometry is built here.
constexpr VrnMdlrExprType S = VRN_MDLR_STRING_EXPR, R = VRN_MDLR_NUMERIC_EXPR,
                          P = VRN_MDLR_POINT_EXPR, V = VRN_MDLR_VECTOR_EXPR,
                          T2 = VRN_MDLR_2D_TABLE_EXPR, TN = VRN_MDLR_NUMERIC_TABLE_EXPR,
                          B = kCheckBox, I = kInteger, C = kChoice;
constexpr uint32_t kFlags = 0x20;
// The expression types are combined as bits in one mask, so a result declared with it may be a
// trivariate, a multivariate or a V-model.
constexpr VrnMdlrExprType kResult =
    VRN_MDLR_TRIVAR_EXPR | VRN_MDLR_MULTIVAR_EXPR | VRN_MDLR_VMODEL_EXPR;

#define kName "Resulting object's name"
// Used by both the cross and the bifurcation panels, so a change of wording here shows in both.
#define kYScaleHelp                                                                                \
    "Optional scale of cross section in higher dimension of face,\nfor elliptic/rectangular "      \
    "cross sections. Zero to ignore."
#define kCircularHelp "Check for circular cross section.\nUncheck for square."

// Opens every parameter array below, which fixes the result's name at index 0 and puts the first
// real control at index 1. Inserting or moving an entry shifts the later indices, and ranges,
// enabling and value reads that use them must change with it.
constexpr VrnMdlrParam kResultNameParam = {S, "Name", kName};

// Face selects which record the panel shows: 0 to 5 are the six faces and 6 is All, which copies
// the panel into every record. The centre coordinate along the shown face's own axis is disabled,
// so VMin, face 2, gives 2 / 2 = 1 and greys y. Boundary sits at 6 and its Uniform flag at 7;
// Boundary Shape is enabled only once the shown face has a skin. With Negative Space on, the
// result is a list of two, the tile first, but combining it with a skin yields an error text.
constexpr VrnMdlrParam kMicro3dCrossTileParams[] = {
    kResultNameParam,
    {C, "Face",
     "Face of tile to be updated with boundary parameters (UMinPrms, UMaxPrms, VMinPrms, "
     "VMaxPrms, WMinPrms, WMaxPrms or All to update all 6 faces)"},
    {R, "Outer\nRadius", "Outer dimension of tube."},
    {R, "Inner\nRadius", "Inner dimension of tube.  Zero to disable."},
    {R, "YScale", kYScaleHelp},
    {B, "Circular", kCircularHelp},
    {T2, "Boundary|E4,M1,W220,XF",
     " >0 for all four corners in lexicographic order,\n if on boundary deform.\nTV, to create "
     "skin of that thickness."},
    {B, "Uniform\nBoundary",
     "Check to set all 4 boundary with the same width.\nUncheck for a varying thicknesses of "
     "boundaries."},
    {R, "Boundary\nShape", "Between zero (flat & smooth) and one (bulky)."},
    {P, "Face\nCenter", "[0, 1] ^ 3 to shift center location."},
    {B, "Negative\nSpace",
     "Check to also build the negative space of the tile.\nInstead of a trivariate object, a "
     "list object of two\ntrivariates is returns, for both the positive and negative spaces."},
    {P, "Helix\nParams", "Helical edge as (NumLoops, MjrRad, MnrRad).\n(0, 0, 0) to disable."},
};

// Indices 2 to 5 hold the same four controls as the cross tile, and here too each face keeps its
// own values for them: switching Face shows another record, and switching back restores the first.
constexpr VrnMdlrParam kBifurcate1to2TileParams[] = {
    kResultNameParam,
    {C, "Face",
     "Face of tile to be updated with boundary parameters (WMinPrms:Main, base bottom, "
     "boundary parameters. WMax1Prms, WMax2Prms: Split, top, two boundary parameters. or All "
     "to update all 3 faces)"},
    {R, "Outer\nRadius", "Outer dimension of tube."},
    {R, "Inner\nRadius", "Inner dimension of tube.  Zero to disable."},
    {R, "YScale", kYScaleHelp},
    {B, "Circular", kCircularHelp},
    {R, "Separation\nGap", "Between the two centers of the WMax1/2 boundaries."},
    {R, "Saddle\nSize", "Approximately desired saddle gap. > 0."},
    {B, "Trivars", "TRUE to generate trivariates, FALSE for surfaces."},
};

// SpringWidth, SpringTrans and SpringScale share one point parameter, so they are coordinates 0, 1
// and 2 of index 2 rather than three indices. A combination that does not fit, such as a
// SpringTrans of 0.95 with the other defaults, gives neither a tile nor a message.
constexpr VrnMdlrParam kMicroZSpringTileParams[] = {
    kResultNameParam,
    {I, "Spring\nOrder",
     "The order of the spring can be 2 or 3 for linear or round\nspring edges, respectively"},
    {P, "Spring\nParams",
     "A triplet of (SpringWidth, SpringTrans, SpringScale).\nThe SpringWidth is the thickness "
     "of the vertical springs.\nSpringTrans and SpringScale control the extend and scale\nof "
     "the middle zone of the springs."},
    {T2, "Bottom Top\nCross Width|E4,M1,W220,XF",
     "If positive, width of the four cross bottom/top cross\narms in (UMin, UMax, VMin, "
     "VMax).\nZero or negative to disable."},
    {B, "Uniform\nCrnr Size",
     "Check to set all 4 cross arms with the same width.\nUncheck for a varying thicknesses of "
     "edges."},
    {R, "Bottom Top\nCross Height",
     "If positive, height of the bottom/top cross to add.\nZero or negative to disable."},
};

// The Uniform flag comes before its table here, at 2 and 3, while the cross tile has the table
// first; UniformStep takes the two indices separately, so either order works. The sign of the
// corner sizes matters: mixing positive and negative values brings up a warning, yet the tile is
// still inserted.
constexpr VrnMdlrParam kMicroDiagTileParams[] = {
    kResultNameParam,
    {R, "Center\nSize", "The size of the center join of the tile"},
    {B, "Uniform\nCrnr Size",
     "Check to set all 8 corners with the same size.\nUncheck for a varying thicknesses of "
     "edges."},
    {TN, "Corner Size",
     "The sizes of the edges at the eight corners.\nFrom XYZMin, to XMax, ..., XYZMax."},
    {R, "Crnr\nVert Scl",
     "Vertical Scale of corner Boxes, zero to completely eliminate the corner boxes."},
    {R, "Smooth\nFactor", "Smoothing behavior of tile.\nZero to make C^0 continuous."},
    {P, "Skin|D2",
     "Pair of numeric values to control the skin in\nY/ZMin and/or Y/ZMax.  If negative a full "
     "skin is created, if positive just a frame,\nand zero to disable. The skin will be for "
     "ZMin/ZMax if all CrnrSizes are positive\nand will be for YMin/YMax if all CrnrSizes are "
     "negative."},
};

// Out Joint, Inner Joint Diameter and the ratio, indices 2 to 4, are stored per face, so what they
// show depends on the Face choice at index 1.
constexpr VrnMdlrParam kMicroAuxeticTileParams[] = {
    kResultNameParam,
    {C, "Face",
     "Face of tile to be updated with auxetic boundary parameters (XMinParams, XMaxParams, "
     "YMinParams, YMaxParams, ZMinParams, ZMaxParams or All to update all 6 faces)"},
    {B, "Has\nOut Joint", "Check to also have a joint to the neighbor."},
    {R, "Inner\nJoint Diameter", "Positive - joint diameter."},
    {R, "Possion\nRatio", "For this side boundaries. Ignored for Z."},
    {B, "Circular\nBars", "Check for circular bars, Uncheck for square."},
    {R, "Flex\nClip Ratio", "Portion of rigid bars that are clipped to be flexible."},
    {B, "Flexible\nJoints", "Check for flexible joints"},
    {R, "XY Shift", "XY Shift"},
};

// Controls depend on each other. Choosing the 3D type, value 1, disables the horizontal gap at
// index 3, and Frame Size caps Weight Rods Thickness just below itself: a frame of 0.1 gives an
// upper limit of 0.099995. A clip ratio of 0.2 cuts at 0.2 and 0.8, which is why it must stay
// under one half.
constexpr VrnMdlrParam kMicroBistableTileParams[] = {
    kResultNameParam,
    {C, "Type", "Type of tile to construct - 2D Tile or 3D Tile."},
    {R, "Frame Size", "The thickness of the outer frame."},
    {R, "Frame\nHor. Gap", "Optional gap to add for the left/right frame."},
    {R, "Weight\nRods Thickness", "The thickness of the rods of the middle weight."},
    {R, "Weight\nRods Spring",
     "Zero for a straight joining rod, positive for a\nspringy joint (larger value, larger "
     "spring)."},
    {R, "Weight\nRods Angle", "The angle to place the rods that holds the weight, in degrees."},
    {R, "Flex\nClip Ratio",
     "To clip in W that is assumed [0, 1].  Can be between\nzero and 1/2, to clip at ClipRatio "
     "and 1.0-ClipRatio."},
    {P, "Center \nWeight Sizes", "The XYZ sizes to use for the central weight."},
};

// Elastic Frac is limited to 0.00001 to 0.49999. The fraction applies to both ends of a rod, so
// even at the maximum they take 0.99998 of it and a stiff middle part remains.
constexpr VrnMdlrParam kShearTwistTileParams[] = {
    kResultNameParam,
    {R, "Base Height", "Height (thickness) of bottom/top bases."},
    {R, "Rod Width", "Thickness of diagonal rods."},
    {R, "Rod Space", "Spacing between parallel diagonal rods."},
    {R, "X Twist\nShift", "Shift in X that controls the diagonal amount in the rods."},
    {R, "Mid Rod Scl", "Shrinkage in diagonal rod's thickness. In Eps to 1 range."},
    {R, "Elastic\nFrac", "The faction of the elastic ends in the rods.\n.Between 0.0 and 0.5."},
};

// Width and height travel in one vector parameter and count as a single index, so Rigid Length is
// 2, Bend XY is 3 and Merged is 4.
constexpr VrnMdlrParam kMicroBendingTileParams[] = {
    kResultNameParam,
    {V, "Flex Width\nHeight|D2", "The width and height of the central bending material."},
    {R, "Rigid\nLength", "The length of two left/right Rigid regions."},
    {B, "Bend XY",
     "TRUE, to build a tile that will bend in X and Y,\nFALSE, for a tile that only bends along "
     "X."},
    {B, "Merged",
     "TRUE to merge all tile into one part.\nFALSE to return the solid part and flexible parts "
     "in two lists."},
};

// The two radii at indices 6 and 7 stay disabled while Number of Loops, index 5, is 0, and become
// editable from one loop up. The loop count is an integer control with the range 0 to 10, so its
// limits are set through the integer branch of SetRanges.
constexpr VrnMdlrParam kMicroBistableCollapse2dParams[] = {
    kResultNameParam,
    {R, "Frame\nThickness", "The thickness of the whole frame."},
    {R, "Joints\nSize", "Size of left/right/top/bottom joints on boundaries."},
    {R, "Side Joint\nLevel", "Level of elevation of the left/right joints."},
    {R, "Flex\nClip Ratio",
     "To clip along the rods that are partially flexible.\nBetween (0, 0.5), to clip at "
     "ClipRatio and 1.0-ClipRatio."},
    {I, "Number\nof Loops",
     "HelicalArms number of loops - Optional parameter to create helical arms.\nin the range of "
     "[0, 10] loops (0 to disable)"},
    {R, "Minor\nRadius",
     "HelicalArms minor radius (Optional parameter - enabled when numloops is greater than 0)"},
    {R, "Major\nRadius",
     "HelicalArms major radius (Optional parameter - enabled when numloops is greater than 0)"},
};

// Passed to every row of the table, so a change to the flags or the result mask affects all nine
// functions at once.
constexpr VrnMdlrRowStyle kTileRows{kFlags, kResult};

// clang-format off
const VrnMdlrKitRow MicroTileFunctions[] = {
    VrnMdlrRow(kTileRows, "VRN_MDLR_MICRO_3D_CROSS_TILE", "3D Cross Tile",
               "3D Cross Tile",
               kMicroTilesCross3DIcon, VrnMdlrMicro3DCrossTile, "CrossTile3D",
               kMicro3dCrossTileParams,
               "Constructs a 3D cross tile in the unit cube based on the given boundary "
               "parameters.\nResulting tile will consist of trivariates."),
    VrnMdlrRow(kTileRows, "VRN_MDLR_BIFURCATE_1TO2_TILE", "Bifurcate 1 to 2 Tile",
               "Bifurcate 1 to 2 Tile",
               kMicroTilesBifurcateIcon, VrnMdlrBifurcate1to2Tile, "BifrctTile",
               kBifurcate1to2TileParams,
               "Constructs a 1 to 2 bifurcation tile in the unit cube based on the.\nResulting "
               "tile will consist of trivariates."),
    VrnMdlrRow(kTileRows, "VRN_MDLR_MICRO_Z_SPRING_TILE", "Z Spring Tile",
               "Z Spring Tile",
               kMicroTilesZSpringIcon, VrnMdlrMicroZSpringTile, "ZSpringTile",
               kMicroZSpringTileParams,
               "Constructs a 3D spring in Z tile in the unit cube based on the given "
               "parameters.\nResulting tile will consist of trivariates."),
    VrnMdlrRow(kTileRows, "VRN_MDLR_MICRO_DIAG_TILE", "Diagonal Tile",
               "Diagonal Tile",
               kMicroTilesDiagIcon, VrnMdlrMicroDiagTile, "DiagTile", kMicroDiagTileParams,
               "Constructs a 3D tile with diagonal edges."),
    VrnMdlrRow(kTileRows, "VRN_MDLR_MICRO_AUXETIC_TILE", "Auxetic Tile",
               "Auxetic tile",
               kMicroTilesAuxeticIcon, VrnMdlrMicroAuxeticTile, "AuxeticTile",
               kMicroAuxeticTileParams,
               "Constructs a 3D tile with Auxetic behavior."),
    VrnMdlrRow(kTileRows, "VRN_MDLR_MICRO_BISTABLE_TILE", "BiStable Tile",
               "BiStable tile",
               kMicroTilesBiStableIcon, VrnMdlrMicroBiStableTile, "BiStableTile",
               kMicroBistableTileParams,
               "Constructs a 2D/3D tile with a bistable state."),
    VrnMdlrRow(kTileRows, "VRN_MDLR_SHEAR_TWIST_TILE", "Twist/Shear Tile",
               "Twist/Shear Tile",
               kMicroTilesTwistShearIcon, VrnMdlrShearTwistTile, "TwistShearTile",
               kShearTwistTileParams,
               "Builds a simple diagonal tile, for twisting/shear effects."),
    VrnMdlrRow(kTileRows, "VRN_MDLR_MICRO_BENDING_TILE", "Bending Tile",
               "Bending Tile",
               kMicroTilesBendingIcon, VrnMdlrMicroBendingTile, "BendingTile",
               kMicroBendingTileParams,
               "Generates a bending tile, as multiple trivariates, either along X only, or in "
               "both X and Y."),
    VrnMdlrRow(kTileRows, "VRN_MDLR_MICRO_BISTABLE_COLLAPSE_2D", "Bi Stable Collapse 2D Tile",
               "Bi Stable Collapse 2D Tile",
               kMicroTilesCollapse2DIcon, VrnMdlrMicroBiStableCollapse2D, "BiStableCollapse2D",
               kMicroBistableCollapse2dParams,
               "Constructs a 2D tile (with some thickness) with a bistable state."),
};
// clang-format on

} // namespace

// Stands outside the unnamed namespace because it defines the plug-in's export, while the table it
// names stays private to this source. The group borrows the cross tile's icon.
VRN_MDLR_ONE_GROUP_EXPORT(MicroTileFunctions, "Micro Struct Tiles", kMicroTilesCross3DIcon)
