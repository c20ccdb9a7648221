// The group "Aggregate Object" and the plug-in's one export.
#include "KelmoDllAggregate.h"
#include "VrnMdlrHelpTexts.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllAggregateCrvIcon.xpm"
#include "KelmoDllAggregateGridIcon.xpm"
#include "KelmoDllAggregateGroupIcon.xpm"
#include "KelmoDllAggregateSrfIcon.xpm"
#include "KelmoDllAggregateVolIcon.xpm"

namespace
{

// Describes the four aggregation commands to the host as constant tables and exports them as one
// group. A row joins a command's name, texts and icon to its handler and its parameter array. The
// order in that array is a contract: the handler's local data class ties its fields to entries by
// index, with the name at 0, so moving or inserting an entry means changing that class and any
// index the handler uses. The help suffix is a macro because it is joined to neighbouring string
// literals.
#define kDragDropHelp "\n\n" VRN_MDLR_HELP_DRAG_DROP

// All four rows take these flags through kShapeRows, so a change here reaches every command of the
// group.
constexpr VrnMdlrFuncFlags kFlags =
    VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE;
constexpr VrnMdlrExprType kResult = VRN_MDLR_ANY_SHAPE_EXPR;
// Lists are added to the plain shapes so that a group of objects can be aggregated as one. The
// handlers accordingly take the selection as a general object, not as one kind of geometry.
constexpr VrnMdlrExprType kAnyObject = VRN_MDLR_ANY_SHAPE_EXPR | VRN_MDLR_LIST_EXPR;
constexpr VrnMdlrExprType kMeshOrSurface =
    VRN_MDLR_POLY_EXPR | VRN_MDLR_SURFACE_EXPR | VRN_MDLR_TRIMSRF_EXPR;
// A list is accepted next to a single trivariate or V-model, so a handler reading this parameter
// cannot assume it holds one volume.
constexpr VrnMdlrExprType kVolume =
    VRN_MDLR_LIST_EXPR | VRN_MDLR_TRIVAR_EXPR | VRN_MDLR_VMODEL_EXPR;
constexpr VrnMdlrExprType kReal = VRN_MDLR_NUMERIC_EXPR;
constexpr VrnMdlrExprType kInt = VRN_MDLR_INTEGER_EXPR;
constexpr VrnMdlrExprType kCheck = VRN_MDLR_BOOLEAN_EXPR;

// Steps are entries 2 to 4 and Times entries 5 to 7, the range the grid handler gives
// VrnMdlrAgrgtFirstPanel. No entry carries a default, since the data class initialises these
// fields itself, all to 1.
constexpr VrnMdlrParam kAggregateObjGridParams[] = {
    VrnMdlrNameParam,
    {kAnyObject, "Object", "Object to aggregate"},
    {kReal, "Steps\nin x", "Steps in x"},
    {kReal, "Steps\nin y", "Steps in y"},
    {kReal, "Steps\nin z|C1", ""},
    {kInt, "Times\nin x", "Times in x"},
    {kInt, "Times\nin y", ""},
    {kInt, "Times\nin z|C1", ""},
};

// Times is a real number, so 2.5 is accepted and gives three copies. The default 3 puts copies at
// the start, the parameter middle and the end of an open curve. Entry 3 is also the index whose
// range the handler limits, so Times has to stay there.
constexpr VrnMdlrParam kAggregateObjCrvParams[] = {
    VrnMdlrNameParam,
    {kAnyObject, "Object", "Object to aggregate"},
    {VRN_MDLR_CURVE_EXPR, "Curve", "Curve to aggregate object along"},
    {kReal, "Times", "Times to aggregate object along curve", 3.0},
    {kCheck, "Orient", "Check to place the object following curve's Orientation", false},
};

// The entries with a default here are the ones the data class binds without an initialiser of its
// own, while both Times counts start at 2 in the class. Taken as the Base and Scale of
// KelmoAgrgtTileMatrix, the defaults -0.1 and 0.2 stretch a tile from -0.1 to 0.1, half below the
// surface and half above it.
constexpr VrnMdlrParam kAggregateObjSrfParams[] = {
    VrnMdlrNameParam,
    {kMeshOrSurface, "Base\nSurface",
     "Surface to tile aggregated geometry over (with UV texture parametrization)"},
    {kAnyObject, "Tile",
     "Tile to aggregate (U * V) times over the surface.\nCan be a curve, a polygonal mesh, or "
     "a (trimmed) surface"},
    {kReal, "Srf Tile\nTolerance|C1",
     "If tile is a (trimmed) surface, the tile can be first uniformly tessellated into\n"
     "polygons according to this specified uniform sampling tolerance, if positive.\nIf zero, "
     "attempt will be made to perform precise surface-surface\ncomposition between the "
     "aggregating surface (that must be a Bezier surface then) and the tile surface.",
     20.0},
    {kInt, "Times\nin U", "Number of times to tile over the surface in the U direction"},
    {kInt, "Times\nin V", "Number of times to tile over the surface in the V direction"},
    {kReal, "Z Base\nLevel", "Minimum base level in the surface normal direction (Z), of the tile",
     -0.1},
    {kReal, "Z Scale",
     "Elevation of the tile in the surface normal direction (Z), above the base level", 0.2},
    {kCheck, "Tile UV",
     "Check to use Tiles UV coordinates\nUncheck to use base surface UV coordinates", false},
    {kCheck, "Random",
     "For (trimmed) surfaces only: Check to create a\nrandom placement, uncheck for a placement "
     "in a grid",
     false},
};

// The choices of the tiling type and of the two boundary selectors are strings in the data class,
// not here. Shelling and capping list the boundaries in the byte order KelmoAgrgtMaskBits expects,
// and asking for both on one boundary yields mask 0. Approx Low Order accepts any integer as far
// as this table goes; KelmoAgrgtNextOrder is what steps over 1 and 2. The class's LastApproxOrder
// has no entry because it is not a panel parameter.
constexpr VrnMdlrParam kAggregateObjVolParams[] = {
    VrnMdlrNameParam,
    {kVolume, "Base\nVolume",
     "Trivariate Volume to tile aggregated geometry over (with UVW texture parametrization)"},
    {kAnyObject, "Tile",
     "Tile to aggregate (U * V * W) times over the volume.\nShould be [0, 1]^3\nTile Can be a "
     "curve, a polygonal mesh, a (trimmed) surface,\na (trimmed) trivariate, or any "
     "combination thereof"},
    {VRN_MDLR_SELECT_EXPR, "Tiling\nType", "Type of aggregation: regular, implicit, or randomized"},
    {kInt, "Times\nin U", "Number of times to tile over the volume in the U direction"},
    {kInt, "V", "Number of times to tile over the volume in the V direction"},
    {kInt, "W|C1", "Number of times to tile over the volume in the W direction"},
    {kCheck, "Global\nPlacement",
     "Check for a global tile placement for the entire trivariate domain\nUncheck for for "
     "local tiling in each Bezier domain in the trivariate.",
     false},
    {kCheck, "Precise\nAggregate",
     "Check to compute precise freefrom (curves/(trimmed) surfaces/trivariates/(v)models) "
     "aggregation via composition\nUncheck to approximate the aggregation by (control) points' "
     "positioning",
     true},
    {VRN_MDLR_MULTI_SELECT_EXPR, "Boundary Shelling",
     "Check the appropriate boundaries to build a complete shell wall for.\nMutually exculise "
     "with the capping option."},
    {VRN_MDLR_MULTI_SELECT_EXPR, "Boundary Capping",
     "Check the appropriate boundaries to build capping on all openings.\nMutually exculise "
     "with the shelling option."},
    {kReal, "Shelling\nwall\nthickness",
     "Set to positive value less than 1.0 to set shell wall thickness", 0.01},
    {kInt, "Approx\nLow\nOrder",
     "0 to disable, 3 or 4 to lower order approximate the resulting\nmicro structures to "
     "quadratic/cubics",
     0},
    {kReal, "Tile Max\nEdge len.",
     "If positive, ensure all edges of all polygons in the tile are\nof less length than this "
     "value (before deformation).",
     0.0},
};

// Flags and result type common to the rows below, kept in one place so that the four commands
// cannot drift apart.
constexpr VrnMdlrRowStyle kShapeRows{kFlags, kResult};

// clang-format off
const VrnMdlrKitRow AggregateFunctions[] = {
    VrnMdlrRow(kShapeRows, "VRN_MDLR_AGGREGATE_OBJ_GRID", "Obj aggregate on a Grid",
               "Aggregate object on a grid",
               kAggregateGridIcon, VrnMdlrAgrgtObjGrid, "AgrgtOnGrid", kAggregateObjGridParams,
               "Aggregate a selected object along a 1D (line), 2D or 3D grid" kDragDropHelp),
    VrnMdlrRow(kShapeRows, "VRN_MDLR_AGGREGATE_OBJ_CRV", "Obj aggregate on a Crv",
               "Aggregate object along a curve",
               kAggregateCrvIcon, VrnMdlrAgrgtObjCrv, "AgrgtOnCrv", kAggregateObjCrvParams,
               "Aggregate a selected object along a curve n times." kDragDropHelp),
    VrnMdlrRow(kShapeRows, "VRN_MDLR_AGGREGATE_OBJ_SRF", "Obj aggregate on a Srf",
               "Aggregate object on a surface",
               kAggregateSrfIcon, VrnMdlrAgrgtObjSrf, "AgrgtOnSrf", kAggregateObjSrfParams,
               "Aggregate a selected object as tiles (U * V) times on a\nfreeform surface with "
               "UV (texture) parametrization." kDragDropHelp),
    VrnMdlrRow(kShapeRows, "VRN_MDLR_AGGREGATE_OBJ_VOL", "Obj aggregate in a Volume",
               "Aggregate object in a Volume trivariate",
               kAggregateVolIcon, VrnMdlrAgrgtObjVol, "AgrgtOnVol", kAggregateObjVolParams,
               "Aggregate a selected object as tiles (U * V * W) times in a\nfreeform trivariate "
               "with UVW (texture) parametrization." kDragDropHelp),
};
// clang-format on

} // namespace

// Stands outside the unnamed namespace, while the table it publishes stays local to this source. A
// new command needs only a further row in that table, as the export takes the array whole.
VRN_MDLR_ONE_GROUP_EXPORT(AggregateFunctions, "Aggregate Object", kAggregateGroupIcon)
