// The group "Micro Struct Tiles" and the plug-in's one export.
#include "KelmoDllMicroTiles.h"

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

constexpr VrnMdlrExprType S = VRN_MDLR_STRING_EXPR, R = VRN_MDLR_NUMERIC_EXPR,
                          P = VRN_MDLR_POINT_EXPR, V = VRN_MDLR_VECTOR_EXPR,
                          T2 = VRN_MDLR_2D_TABLE_EXPR, TN = VRN_MDLR_NUMERIC_TABLE_EXPR,
                          B = kCheckBox, I = kInteger, C = kChoice;
constexpr uint32_t kFlags = 0x20;
constexpr VrnMdlrExprType kResult = 0x31000;

#define kName "Resulting object's name"
#define kYScaleHelp                                                                               \
    "Optional scale of cross section in higher dimension of face,\nfor elliptic/rectangular "     \
    "cross sections. Zero to ignore."
#define kCircularHelp "Check for circular cross section.\nUncheck for square."

VrnMdlrFuncTableStruct MicroTileFunctions[] = {
    {0, "CrossTile3D", kMicroTilesCross3DIcon, "VRN_MDLR_MICRO_3D_CROSS_TILE", "3D Cross Tile",
     "3D Cross Tile",
     "Constructs a 3D cross tile in the unit cube based on the given boundary parameters.\n"
     "Resulting tile will consist of trivariates.",
     VrnMdlrMicro3DCrossTile, nullptr, kFlags, 0, kResult, 12, 2,
     {S, C, R, R, R, B, T2, B, R, P, B, P},
     {"Name", "Face", "Outer\nRadius", "Inner\nRadius", "YScale", "Circular",
      "Boundary|E4,M1,W220,XF", "Uniform\nBoundary", "Boundary\nShape", "Face\nCenter",
      "Negative\nSpace", "Helix\nParams"},
     {kName,
      "Face of tile to be updated with boundary parameters (UMinPrms, UMaxPrms, VMinPrms, "
      "VMaxPrms, WMinPrms, WMaxPrms or All to update all 6 faces)",
      "Outer dimension of tube.", "Inner dimension of tube.  Zero to disable.", kYScaleHelp,
      kCircularHelp,
      " >0 for all four corners in lexicographic order,\n if on boundary deform.\nTV, to create "
      "skin of that thickness.",
      "Check to set all 4 boundary with the same width.\nUncheck for a varying thicknesses of "
      "boundaries.",
      "Between zero (flat & smooth) and one (bulky).", "[0, 1] ^ 3 to shift center location.",
      "Check to also build the negative space of the tile.\nInstead of a trivariate object, a "
      "list object of two\ntrivariates is returns, for both the positive and negative spaces.",
      "Helical edge as (NumLoops, MjrRad, MnrRad).\n(0, 0, 0) to disable."}},
    {0, "BifrctTile", kMicroTilesBifurcateIcon, "VRN_MDLR_BIFURCATE_1TO2_TILE",
     "Bifurcate 1 to 2 Tile", "Bifurcate 1 to 2 Tile",
     "Constructs a 1 to 2 bifurcation tile in the unit cube based on the.\nResulting tile will "
     "consist of trivariates.",
     VrnMdlrBifurcate1to2Tile, nullptr, kFlags, 0, kResult, 9, 2, {S, C, R, R, R, B, R, R, B},
     {"Name", "Face", "Outer\nRadius", "Inner\nRadius", "YScale", "Circular", "Separation\nGap",
      "Saddle\nSize", "Trivars"},
     {kName,
      "Face of tile to be updated with boundary parameters (WMinPrms:Main, base bottom, "
      "boundary parameters. WMax1Prms, WMax2Prms: Split, top, two boundary parameters. or All "
      "to update all 3 faces)",
      "Outer dimension of tube.", "Inner dimension of tube.  Zero to disable.", kYScaleHelp,
      kCircularHelp, "Between the two centers of the WMax1/2 boundaries.",
      "Approximately desired saddle gap. > 0.", "TRUE to generate trivariates, FALSE for surfaces."}},
    {0, "ZSpringTile", kMicroTilesZSpringIcon, "VRN_MDLR_MICRO_Z_SPRING_TILE", "Z Spring Tile",
     "Z Spring Tile",
     "Constructs a 3D spring in Z tile in the unit cube based on the given parameters.\n"
     "Resulting tile will consist of trivariates.",
     VrnMdlrMicroZSpringTile, nullptr, kFlags, 0, kResult, 6, 2, {S, I, P, T2, B, R},
     {"Name", "Spring\nOrder", "Spring\nParams", "Bottom Top\nCross Width|E4,M1,W220,XF",
      "Uniform\nCrnr Size", "Bottom Top\nCross Height"},
     {kName,
      "The order of the spring can be 2 or 3 for linear or round\nspring edges, respectively",
      "A triplet of (SpringWidth, SpringTrans, SpringScale).\nThe SpringWidth is the thickness "
      "of the vertical springs.\nSpringTrans and SpringScale control the extend and scale\nof "
      "the middle zone of the springs.",
      "If positive, width of the four cross bottom/top cross\narms in (UMin, UMax, VMin, "
      "VMax).\nZero or negative to disable.",
      "Check to set all 4 cross arms with the same width.\nUncheck for a varying thicknesses of "
      "edges.",
      "If positive, height of the bottom/top cross to add.\nZero or negative to disable."}},
    {0, "DiagTile", kMicroTilesDiagIcon, "VRN_MDLR_MICRO_DIAG_TILE", "Diagonal Tile",
     "Diagonal Tile", "Constructs a 3D tile with diagonal edges.", VrnMdlrMicroDiagTile, nullptr,
     kFlags, 0, kResult, 7, 2, {S, R, B, TN, R, R, P},
     {"Name", "Center\nSize", "Uniform\nCrnr Size", "Corner Size", "Crnr\nVert Scl",
      "Smooth\nFactor", "Skin|D2"},
     {kName, "The size of the center join of the tile",
      "Check to set all 8 corners with the same size.\nUncheck for a varying thicknesses of "
      "edges.",
      "The sizes of the edges at the eight corners.\nFrom XYZMin, to XMax, ..., XYZMax.",
      "Vertical Scale of corner Boxes, zero to completely eliminate the corner boxes.",
      "Smoothing behavior of tile.\nZero to make C^0 continuous.",
      "Pair of numeric values to control the skin in\nY/ZMin and/or Y/ZMax.  If negative a full "
      "skin is created, if positive just a frame,\nand zero to disable. The skin will be for "
      "ZMin/ZMax if all CrnrSizes are positive\nand will be for YMin/YMax if all CrnrSizes are "
      "negative."}},
    {0, "AuxeticTile", kMicroTilesAuxeticIcon, "VRN_MDLR_MICRO_AUXETIC_TILE", "Auxetic Tile",
     "Auxetic tile", "Constructs a 3D tile with Auxetic behavior.", VrnMdlrMicroAuxeticTile,
     nullptr, kFlags, 0, kResult, 9, 2, {S, C, B, R, R, B, R, B, R},
     {"Name", "Face", "Has\nOut Joint", "Inner\nJoint Diameter", "Possion\nRatio",
      "Circular\nBars", "Flex\nClip Ratio", "Flexible\nJoints", "XY Shift"},
     {kName,
      "Face of tile to be updated with auxetic boundary parameters (XMinParams, XMaxParams, "
      "YMinParams, YMaxParams, ZMinParams, ZMaxParams or All to update all 6 faces)",
      "Check to also have a joint to the neighbor.", "Positive - joint diameter.",
      "For this side boundaries. Ignored for Z.", "Check for circular bars, Uncheck for square.",
      "Portion of rigid bars that are clipped to be flexible.", "Check for flexible joints",
      "XY Shift"}},
    {0, "BiStableTile", kMicroTilesBiStableIcon, "VRN_MDLR_MICRO_BISTABLE_TILE", "BiStable Tile",
     "BiStable tile", "Constructs a 2D/3D tile with a bistable state.", VrnMdlrMicroBiStableTile,
     nullptr, kFlags, 0, kResult, 9, 2, {S, C, R, R, R, R, R, R, P},
     {"Name", "Type", "Frame Size", "Frame\nHor. Gap", "Weight\nRods Thickness",
      "Weight\nRods Spring", "Weight\nRods Angle", "Flex\nClip Ratio", "Center \nWeight Sizes"},
     {kName, "Type of tile to construct - 2D Tile or 3D Tile.", "The thickness of the outer frame.",
      "Optional gap to add for the left/right frame.",
      "The thickness of the rods of the middle weight.",
      "Zero for a straight joining rod, positive for a\nspringy joint (larger value, larger "
      "spring).",
      "The angle to place the rods that holds the weight, in degrees.",
      "To clip in W that is assumed [0, 1].  Can be between\nzero and 1/2, to clip at ClipRatio "
      "and 1.0-ClipRatio.",
      "The XYZ sizes to use for the central weight."}},
    {0, "TwistShearTile", kMicroTilesTwistShearIcon, "VRN_MDLR_SHEAR_TWIST_TILE",
     "Twist/Shear Tile", "Twist/Shear Tile",
     "Builds a simple diagonal tile, for twisting/shear effects.", VrnMdlrShearTwistTile, nullptr,
     kFlags, 0, kResult, 7, 2, {S, R, R, R, R, R, R},
     {"Name", "Base Height", "Rod Width", "Rod Space", "X Twist\nShift", "Mid Rod Scl",
      "Elastic\nFrac"},
     {kName, "Height (thickness) of bottom/top bases.", "Thickness of diagonal rods.",
      "Spacing between parallel diagonal rods.",
      "Shift in X that controls the diagonal amount in the rods.",
      "Shrinkage in diagonal rod's thickness. In Eps to 1 range.",
      "The faction of the elastic ends in the rods.\n.Between 0.0 and 0.5."}},
    {0, "BendingTile", kMicroTilesBendingIcon, "VRN_MDLR_MICRO_BENDING_TILE", "Bending Tile",
     "Bending Tile",
     "Generates a bending tile, as multiple trivariates, either along X only, or in both X and "
     "Y.",
     VrnMdlrMicroBendingTile, nullptr, kFlags, 0, kResult, 5, 2, {S, V, R, B, B},
     {"Name", "Flex Width\nHeight|D2", "Rigid\nLength", "Bend XY", "Merged"},
     {kName, "The width and height of the central bending material.",
      "The length of two left/right Rigid regions.",
      "TRUE, to build a tile that will bend in X and Y,\nFALSE, for a tile that only bends along "
      "X.",
      "TRUE to merge all tile into one part.\nFALSE to return the solid part and flexible parts "
      "in two lists."}},
    {0, "BiStableCollapse2D", kMicroTilesCollapse2DIcon, "VRN_MDLR_MICRO_BISTABLE_COLLAPSE_2D",
     "Bi Stable Collapse 2D Tile", "Bi Stable Collapse 2D Tile",
     "Constructs a 2D tile (with some thickness) with a bistable state.",
     VrnMdlrMicroBiStableCollapse2D, nullptr, kFlags, 0, kResult, 8, 2, {S, R, R, R, R, I, R, R},
     {"Name", "Frame\nThickness", "Joints\nSize", "Side Joint\nLevel", "Flex\nClip Ratio",
      "Number\nof Loops", "Minor\nRadius", "Major\nRadius"},
     {kName, "The thickness of the whole frame.",
      "Size of left/right/top/bottom joints on boundaries.",
      "Level of elevation of the left/right joints.",
      "To clip along the rods that are partially flexible.\nBetween (0, 0.5), to clip at "
      "ClipRatio and 1.0-ClipRatio.",
      "HelicalArms number of loops - Optional parameter to create helical arms.\nin the range of "
      "[0, 10] loops (0 to disable)",
      "HelicalArms minor radius (Optional parameter - enabled when numloops is greater than 0)",
      "HelicalArms major radius (Optional parameter - enabled when numloops is greater than 0)"}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoMdlrDllRegister(MicroTileFunctions, 9, "Micro Struct Tiles", kMicroTilesCross3DIcon,
                         VRN_MDLR_INTERFACE_VERSION);
    return true;
}
