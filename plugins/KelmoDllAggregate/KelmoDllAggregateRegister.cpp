// The group "Aggregate Object" and the plug-in's one export.
#include "KelmoDllAggregate.h"

#include "KelmoDllAggregateCrvIcon.xpm"
#include "KelmoDllAggregateGridIcon.xpm"
#include "KelmoDllAggregateGroupIcon.xpm"
#include "KelmoDllAggregateSrfIcon.xpm"
#include "KelmoDllAggregateVolIcon.xpm"

namespace
{

#define kDragDropHelp                                                                             \
    "\n\nObject selection can also be done\nvia a drag-and-drop of objects from the graphics\n"   \
    "windows: Alt-right-mouse drag-and-drop operation\n"

constexpr VrnMdlrFuncFlags kFlags = 0x1022;
constexpr VrnMdlrExprType kResult = 0x3dccd;
constexpr VrnMdlrExprType kAnyObject = 0x3decd;
constexpr VrnMdlrExprType kMeshOrSurface = 0x881;
constexpr VrnMdlrExprType kVolume = 0x21200;
constexpr VrnMdlrExprType kReal = VRN_MDLR_NUMERIC_EXPR;
constexpr VrnMdlrExprType kInt = VRN_MDLR_INTEGER_EXPR;
constexpr VrnMdlrExprType kCheck = VRN_MDLR_BOOLEAN_EXPR;

VrnMdlrFuncTableStruct AggregateFunctions[] = {
    {0, "AgrgtOnGrid", kAggregateGridIcon, "VRN_MDLR_AGGREGATE_OBJ_GRID", "Obj aggregate on a Grid",
     "Aggregate object on a grid",
     "Aggregate a selected object along a 1D (line), 2D or 3D grid" kDragDropHelp,
     VrnMdlrAgrgtObjGrid, nullptr, kFlags, 0, kResult, 8, 2,
     {VRN_MDLR_STRING_EXPR, kAnyObject, kReal, kReal, kReal, kInt, kInt, kInt},
     {"Name", "Object", "Steps\nin x", "Steps\nin y", "Steps\nin z|C1", "Times\nin x",
      "Times\nin y", "Times\nin z|C1"},
     {"Function Name", "Object to aggregate", "Steps in x", "Steps in y", "", "Times in x", "",
      ""}},
    {0, "AgrgtOnCrv", kAggregateCrvIcon, "VRN_MDLR_AGGREGATE_OBJ_CRV", "Obj aggregate on a Crv",
     "Aggregate object along a curve",
     "Aggregate a selected object along a curve n times." kDragDropHelp, VrnMdlrAgrgtObjCrv,
     nullptr, kFlags, 0, kResult, 5, 2,
     {VRN_MDLR_STRING_EXPR, kAnyObject, VRN_MDLR_CURVE_EXPR, kReal, kCheck},
     {"Name", "Object", "Curve", "Times", "Orient"},
     {"Function Name", "Object to aggregate", "Curve to aggregate object along",
      "Times to aggregate object along curve",
      "Check to place the object following curve's Orientation"}},
    {0, "AgrgtOnSrf", kAggregateSrfIcon, "VRN_MDLR_AGGREGATE_OBJ_SRF", "Obj aggregate on a Srf",
     "Aggregate object on a surface",
     "Aggregate a selected object as tiles (U * V) times on a\nfreeform surface with UV "
     "(texture) parametrization." kDragDropHelp,
     VrnMdlrAgrgtObjSrf, nullptr, kFlags, 0, kResult, 10, 2,
     {VRN_MDLR_STRING_EXPR, kMeshOrSurface, kAnyObject, kReal, kInt, kInt, kReal, kReal, kCheck,
      kCheck},
     {"Name", "Base\nSurface", "Tile", "Srf Tile\nTolerance|C1", "Times\nin U", "Times\nin V",
      "Z Base\nLevel", "Z Scale", "Tile UV", "Random"},
     {"Function Name",
      "Surface to tile aggregated geometry over (with UV texture parametrization)",
      "Tile to aggregate (U * V) times over the surface.\nCan be a curve, a polygonal mesh, or "
      "a (trimmed) surface",
      "If tile is a (trimmed) surface, the tile can be first uniformly tessellated into\n"
      "polygons according to this specified uniform sampling tolerance, if positive.\nIf zero, "
      "attempt will be made to perform precise surface-surface\ncomposition between the "
      "aggregating surface (that must be a Bezier surface then) and the tile surface.",
      "Number of times to tile over the surface in the U direction",
      "Number of times to tile over the surface in the V direction",
      "Minimum base level in the surface normal direction (Z), of the tile",
      "Elevation of the tile in the surface normal direction (Z), above the base level",
      "Check to use Tiles UV coordinates\nUncheck to use base surface UV coordinates",
      "For (trimmed) surfaces only: Check to create a\nrandom placement, uncheck for a placement "
      "in a grid"}},
    {0, "AgrgtOnVol", kAggregateVolIcon, "VRN_MDLR_AGGREGATE_OBJ_VOL", "Obj aggregate in a Volume",
     "Aggregate object in a Volume trivariate",
     "Aggregate a selected object as tiles (U * V * W) times in a\nfreeform trivariate with UVW "
     "(texture) parametrization." kDragDropHelp,
     VrnMdlrAgrgtObjVol, nullptr, kFlags, 0, kResult, 14, 2,
     {VRN_MDLR_STRING_EXPR, kVolume, kAnyObject, VRN_MDLR_SELECT_EXPR, kInt, kInt, kInt, kCheck,
      kCheck, VRN_MDLR_MULTI_SELECT_EXPR, VRN_MDLR_MULTI_SELECT_EXPR, kReal, kInt, kReal},
     {"Name", "Base\nVolume", "Tile", "Tiling\nType", "Times\nin U", "V", "W|C1",
      "Global\nPlacement", "Precise\nAggregate", "Boundary Shelling", "Boundary Capping",
      "Shelling\nwall\nthickness", "Approx\nLow\nOrder", "Tile Max\nEdge len."},
     {"Function Name",
      "Trivariate Volume to tile aggregated geometry over (with UVW texture parametrization)",
      "Tile to aggregate (U * V * W) times over the volume.\nShould be [0, 1]^3\nTile Can be a "
      "curve, a polygonal mesh, a (trimmed) surface,\na (trimmed) trivariate, or any "
      "combination thereof",
      "Type of aggregation: regular, implicit, or randomized",
      "Number of times to tile over the volume in the U direction",
      "Number of times to tile over the volume in the V direction",
      "Number of times to tile over the volume in the W direction",
      "Check for a global tile placement for the entire trivariate domain\nUncheck for for "
      "local tiling in each Bezier domain in the trivariate.",
      "Check to compute precise freefrom (curves/(trimmed) surfaces/trivariates/(v)models) "
      "aggregation via composition\nUncheck to approximate the aggregation by (control) points' "
      "positioning",
      "Check the appropriate boundaries to build a complete shell wall for.\nMutually exculise "
      "with the capping option.",
      "Check the appropriate boundaries to build capping on all openings.\nMutually exculise "
      "with the shelling option.",
      "Set to positive value less than 1.0 to set shell wall thickness",
      "0 to disable, 3 or 4 to lower order approximate the resulting\nmicro structures to "
      "quadratic/cubics",
      "If positive, ensure all edges of all polygons in the tile are\nof less length than this "
      "value (before deformation)."}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoMdlrDllRegister(AggregateFunctions, 4, "Aggregate Object", kAggregateGroupIcon, 1082);
    return true;
}
