// The group "Applications": its rows written as parameter rows, and the
// plug-in's export.
#include "KelmoDllApplications.h"
#include "VrnMdlrHelpTexts.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllApplicationsAntipodalIcon.xpm"
#include "KelmoDllApplicationsBeltIcon.xpm"
#include "KelmoDllApplicationsCnvxHullIcon.xpm"
#include "KelmoDllApplicationsCyclicPathIcon.xpm"
#include "KelmoDllApplicationsDitherIcon.xpm"
#include "KelmoDllApplicationsDualityIcon.xpm"
#include "KelmoDllApplicationsIcon.xpm"
#include "KelmoDllApplicationsIsoCoverageIcon.xpm"
#include "KelmoDllApplicationsPack3Icon.xpm"
#include "KelmoDllApplicationsPack6Icon.xpm"
#include "KelmoDllApplicationsPixelsIcon.xpm"
#include "KelmoDllApplicationsPrisaIcon.xpm"
#include "KelmoDllApplicationsRayTrapsIcon.xpm"
#include "KelmoDllApplicationsRuledIcon.xpm"
#include "KelmoDllApplicationsStatueIcon.xpm"
#include "KelmoDllApplicationsStewartIcon.xpm"

namespace
{

// Holds the constant tables that tie each function's panel to its handler. A parameter table gives
// the type, label, help and default of each input; a row of kApplications joins such a table with
// an icon, a handler, a result name and a style; the macro at the end exports the rows. The link
// to the handlers is by position: entry 0 is the name and entry 1 the first field a constructor
// binds. Table order, binding order and the parameter numbers used in handlers must therefore
// change together.
#define APPS_DRAG_DROP "\n\n" VRN_MDLR_HELP_DRAG_DROP

// Like the macro above, this is joined to the help text before it by literal concatenation, so it
// has to remain a plain string literal. The leading line breaks set it off as a paragraph of its
// own.
#define APPS_CURVES_LIST_EDITING "\n\n" VRN_MDLR_HELP_CURVE_LIST

// The flags shared by the styles that both hide the parameters and update. A style that needs only
// one of the two names that flag itself.
constexpr VrnMdlrFuncFlags kHideUpdate = VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON;

// Polygonal objects are accepted as well as surfaces and trimmed surfaces, which the name does not
// tell. The ruled approximation and the layout both use it for their first input.
constexpr VrnMdlrExprType kSrfOrTrimmed = VRN_MDLR_POLY_EXPR | VRN_MDLR_SURFACE_EXPR | VRN_MDLR_TRIMSRF_EXPR;

constexpr VrnMdlrParam kIsoCoverageParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Function Name", "IsoSrfCvr"},
    {VRN_MDLR_SURFACE_EXPR, "Surface", "Surface to use"},
    {VRN_MDLR_SRF_DIR_EXPR, "Direction", "Selects the direction of the iso-parametric curves"},
    {VRN_MDLR_NUMERIC_EXPR, "Tol.", "maximal distance between adjacent iso-parametric curves", 0.1},
    {VRN_MDLR_INTEGER_EXPR, "Min\nLevel\nSubdiv.",
     "Minimum level of surface subdivision that will be forced.\nA level of zero means no subdivision is possible", 2},
    {VRN_MDLR_BOOLEAN_EXPR, "Full\nIsos|C3", "Full Iso-parametric curves only", false},
    {VRN_MDLR_BOOLEAN_EXPR, "Single\nPath", "Attempt to connect all iso-curves to a single Path", false},
    {VRN_MDLR_BOOLEAN_EXPR, "Skew\nIso-\ndistance",
     "Check to take into account the non-orthogonality (conformality) of the surface parametrization", false},
};

// Several plain numbers are packed into points and vectors to keep the panel short. The tolerance
// point carries the subdivision tolerance in x, the numeric one in y and the single solution
// toggle in z. The six rod lengths are split over two vectors, rods 1 to 3 and 4 to 6. A solution
// number of -1 stands for automatic choice, so it must stay outside the range of real solution
// numbers.
constexpr VrnMdlrParam kStewartParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Function Name", "StewartPlatform"},
    {VRN_MDLR_POINT_EXPR, "Computation\nTolerances",
     "Tolerances of computation.  A triplets of:\n1. Subdivision tolerance.\n2. Numeric tolerance.\n3. Single "
     "solution toggle."},
    {VRN_MDLR_POINT_EXPR, "Bottom Base\n1st point", "The first point defining the bottom base of platform"},
    {VRN_MDLR_POINT_EXPR, "Bottom Base\n2nd point", "The second point defining the bottom base of platform"},
    {VRN_MDLR_POINT_EXPR, "Bottom Base\n3rd point", "The third point defining the bottom base of platform"},
    {VRN_MDLR_VECTOR_EXPR, "Top Base\nEdge Lens", "The three lengths of the edges of the top base of platform"},
    {VRN_MDLR_VECTOR_EXPR, "Vertical\nRod1/2/3",
     "Vertical rod one/two/three connecting bottom and top bases (out of six)"},
    {VRN_MDLR_VECTOR_EXPR, "Vertical\nRod4/5/6",
     "Vertical rod four/five/six connecting bottom and top bases (out of six)"},
    {VRN_MDLR_INTEGER_EXPR, "Solution\nNumber",
     "Iterator over the different solutions, for this specific arrangement.\nSet to -1 to automatically select "
     "most plasuible solution",
     -1},
};

// The direction comes last here, after the tolerance, whereas the isocurve coverage table has it
// straight after the surface. Parameter numbers can therefore not be carried over from one table
// to the other.
constexpr VrnMdlrParam kRuledParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Function Name", "PWRuledApx"},
    {kSrfOrTrimmed, "Surface", "Surface to use"},
    {VRN_MDLR_NUMERIC_EXPR, "Tolerance", "Tolerance of approximation", 0.1},
    {VRN_MDLR_SRF_DIR_EXPR, "Direction", "Iso-parametric direction to use in the approximation"},
};

// Much like the ruled surface table, but the sampling density sits between surface and tolerance
// and moves the later entries by one: the tolerance is parameter 3 here and 2 there. The spacing
// is a vector, so the laid out pieces can be set apart by a different amount along each axis.
constexpr VrnMdlrParam kPrisaParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Function Name", "Prisa"},
    {kSrfOrTrimmed, "Surface", "Surface to use"},
    {VRN_MDLR_INTEGER_EXPR, "Sampling", "Curve Sampling density", 100},
    {VRN_MDLR_NUMERIC_EXPR, "Tolerance", "Tolerance of approximation", 0.1},
    {VRN_MDLR_SRF_DIR_EXPR, "Direction", "Iso-parametric direction to use in the approximation"},
    {VRN_MDLR_VECTOR_EXPR, "Spacing", "Spacing between laid flat pieces"},
};

// A selection is stored as an index from 0 into the list separated by semicolons, so the blob
// shape default of 2 means "Cross 2D" and "Other" is 4. Putting a new choice anywhere but at the
// end changes what the later indices mean. The "Other Blob" input matters only with that last
// shape, and its type admits geometry, control points and points or vectors.
constexpr VrnMdlrParam kStatueParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Function Name", "Obj3dImg"},
    {VRN_MDLR_FILENAME_EXPR, "1st Images", "1st Image to use.  Must be square"},
    {VRN_MDLR_FILENAME_EXPR, "2nd Image", "2nd Image to use.  Must be square"},
    {VRN_MDLR_FILENAME_EXPR, "3rd Image",
     "3rd Image to use.  Must be square.\nOptional and used only for a 3D cross type blob"},
    {VRN_MDLR_SELECT_EXPR, "Coloring\nMethod", "Coloring method of the primitive blobs",
     VrnMdlrChoices{"No Colors;Gray Levels;Colors", 0}},
    {VRN_MDLR_SELECT_EXPR, "Blobs Shape",
     "Shape of primitive, blob, shape to use.\n'Other' enables the selection of any existing object.\nIf blob is "
     "colored, a cross shape is enforced.",
     VrnMdlrChoices{"Cube;Sphere;Cross 2D;Cross 3D;Other", 2}},
    {VRN_MDLR_GEOMETRY_EXPR | VRN_MDLR_CTLPT_EXPR | VRN_MDLR_PT_VEC_EXPR, "Other Blob",
     "If \"Blobs Shape\" refers to 'Others', the blob\nwill be a regular existing object to be selected "
     "here.\nBlob must be between [-0.5, -0.5, -0.5] to [0.5, 0.5, 0.5].\nGray/color modes requires at least 2/3 "
     "items/polygons."},
    {VRN_MDLR_SELECT_EXPR, "Blobs Spread", "Spreading methods of blobs in space",
     VrnMdlrChoices{"Random;Diag. Plane;Anti Diag. Plane;Discon. 2 Planes;Discon. 4 Planes", 0}},
    {VRN_MDLR_BOOLEAN_EXPR, "Texture\nMapping",
     "Check to create UV texture coordinates for the vertices,\nUnchreck to sample and update the vertices with "
     "actual color",
     false},
    {VRN_MDLR_INTEGER_EXPR, "Resolution", "Number of spherical blobs\nto use in each axis (X or Y)", 10},
    {VRN_MDLR_BOOLEAN_EXPR, "Negate",
     "Check for dark blobs over white background\nUncheck for white blobs over dark background", false},
    {VRN_MDLR_NUMERIC_EXPR, "Intensity", "Control over the scaling of the blobs", 1.0},
    {VRN_MDLR_NUMERIC_EXPR, "MinIntensity",
     "Minimum allowed intensity factor\nA factor of zero will completely collapse the blob", 0.01},
};

// The matching width applies to two images and the pixel spread to three, so which of them has an
// effect depends on whether the third image is given. The spread's choices are one string written
// as two literals, cut inside a choice: "Anti Diag. Plane " and "3;" join to the sixth, index 5.
// The space before the cut belongs to that name.
constexpr VrnMdlrParam kPixelsParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Function Name", "Pxl3dImg"},
    {VRN_MDLR_FILENAME_EXPR, "1st Images", "1st Image to use.  Must be square and same size as all images"},
    {VRN_MDLR_FILENAME_EXPR, "2nd Image", "2nd Image to use.  Must be square and same size as all images"},
    {VRN_MDLR_FILENAME_EXPR, "3rd Image",
     "3rd Image to use.  Must be square and same\nsize as all images. Optional"},
    {VRN_MDLR_INTEGER_EXPR, "Dithering\nSize", "Image dithering matrix size to use.  Either 2, 3, or 4", 2},
    {VRN_MDLR_INTEGER_EXPR, "Matching\nWidth",
     "Width of (diagonal) spreading planes along which to place pixels.\nValid only for two images input", 100},
    {VRN_MDLR_BOOLEAN_EXPR, "Negate",
     "Check for dark blobs over white background\nUncheck for white blobs over dark background", false},
    {VRN_MDLR_INTEGER_EXPR, "Contrast", "Level of desired contrast.\nMust be positive.", 1},
    {VRN_MDLR_SELECT_EXPR, "Pixels\nSpread",
     "Different diagonal planes to spread the pixels along.\nValid only for three images input",
     VrnMdlrChoices{"Random;Diag. Plane 1;Diag. Plane 2;Anti Diag. Plane 1;Anti Diag. Plane 2;Anti Diag. Plane "
                    "3;Discon. 2 Planes;Discon. 4 Planes",
                    0}},
};

// The image count is parameter 4 and governs parameter 3: VrnMdlrDitherByCrvs enables the third
// file only for a count of 3 and treats any other value as 2. A third file name left in the panel
// is then ignored. The noise is a number among toggles, so it needs a numeric field in the same
// place of the binding order.
constexpr VrnMdlrParam kDitherParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Function Name", "DitherByCrvs"},
    {VRN_MDLR_FILENAME_EXPR, "1st Images", "1st Image to use.  Must be square and same size as all images"},
    {VRN_MDLR_FILENAME_EXPR, "2nd Image", "2nd Image to use.  Must be square and same size as all images"},
    {VRN_MDLR_FILENAME_EXPR, "3rd Image",
     "3rd Image to use.  Must be square and same\nsize as all images. Optional"},
    {VRN_MDLR_INTEGER_EXPR, "Number Of\nInput Imgs", "Two or three input images to be dithered.", 2},
    {VRN_MDLR_BOOLEAN_EXPR, "Merge\nCurves", "---", false},
    {VRN_MDLR_NUMERIC_EXPR, "Add\nNoise", "---", 0.0},
    {VRN_MDLR_BOOLEAN_EXPR, "Diffuse\nDithering", "---", false},
    {VRN_MDLR_BOOLEAN_EXPR, "Rounded\nDisk", "---", false},
};

// Entry 1 is a table whose rows name curves, and the handler does nothing until it has two. The
// defaults lie above the lower limits the handler sets on its first run, 1e-5 for the subdivision
// tolerance and 1e-14 for the numeric one. With "Plot Paths" off the result holds parameter points
// in place of polylines.
constexpr VrnMdlrParam kRayTrapsParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Function Name", "RayTraps"},
    {VRN_MDLR_TABLE_EXPR | VRN_MDLR_CURVE_EXPR, "Curves list|M5",
     "List of curves to compute the ray traps for." APPS_CURVES_LIST_EDITING},
    {VRN_MDLR_NUMERIC_EXPR, "Subdiv.\ntolerance", "Subdivision tolerance (affects number of samples)", 0.01},
    {VRN_MDLR_NUMERIC_EXPR, "Numeric\ntolerance", "Numeric tolerance (affects accuracy of samples)", 1e-6},
    {VRN_MDLR_BOOLEAN_EXPR, "Proper\nOrientation", "Consider only properly oriented normal fields", false},
    {VRN_MDLR_BOOLEAN_EXPR, "Plot\nPaths", "Plot the paths of the computed ray traps", true},
};

// A cycle length of 3 makes a web of six edges, two for each step of the cycle. The solution
// number starts at 1 and so shows a single path; 0 shows them all. The handler keeps that last
// entry disabled until paths are found, then limits it to their number.
constexpr VrnMdlrParam kCyclicPathParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Function Name", "CyclicPath"},
    {VRN_MDLR_CURVE_EXPR, "Curve", "A curve to compute the cyclic path for"},
    {VRN_MDLR_INTEGER_EXPR, "Cycle\nLength", "Length (number of double-edges) of path", 3},
    {VRN_MDLR_NUMERIC_EXPR, "Subdiv.\ntolerance", "Subdivision tolerance (Affects very near root separation)",
     0.001},
    {VRN_MDLR_NUMERIC_EXPR, "Numeric\ntolerance", "Numeric tolerance (affects accuracy of result)", 1e-8},
    {VRN_MDLR_INTEGER_EXPR, "Solution\nNumber",
     "Identifies the specific root to display if more than one,\nor show the all if zero", 1},
};

// With the toggle on, as it is by default, solutions the solver does not mark as interior are left
// out, and the result may turn out empty. The toggle is entry 4, which puts the tolerances at 5
// and 6.
constexpr VrnMdlrParam kPack3Params[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Function Name", "Pk3CircTri"},
    {VRN_MDLR_POINT_EXPR, "Triangle's\n1st point", "The first point defining the bounding triangle"},
    {VRN_MDLR_POINT_EXPR, "Triangle's\n2nd point", "The second point defining the bounding triangle"},
    {VRN_MDLR_POINT_EXPR, "Triangle's\n3rd point", "The third point defining the bounding triangle"},
    {VRN_MDLR_BOOLEAN_EXPR, "Only Interior\nSolutions",
     "Check to recieve only solutions inside the triangle\nUncheck to recieve all solutions", true},
    {VRN_MDLR_NUMERIC_EXPR, "Subdiv.\ntolerance", "Subdivision tolerance", 0.01},
    {VRN_MDLR_NUMERIC_EXPR, "Numeric\ntolerance", "Numeric tolerance", 1e-6},
};

// There is no interior toggle, so the tolerances move up to 4 and 5. The subdivision default of
// 0.5 is far coarser than the 0.01 for three circles. The numeric default is negative and reaches
// the solver as it stands, because the handler sets a domain for parameter 4 alone.
constexpr VrnMdlrParam kPack6Params[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Function Name", "Pk6CircTri"},
    {VRN_MDLR_POINT_EXPR, "Triangle's\n1st point", "The first point defining the bounding triangle"},
    {VRN_MDLR_POINT_EXPR, "Triangle's\n2nd point", "The second point defining the bounding triangle"},
    {VRN_MDLR_POINT_EXPR, "Triangle's\n3rd point", "The third point defining the bounding triangle"},
    {VRN_MDLR_NUMERIC_EXPR, "Subdiv.\ntolerance", "Subdivision tolerance", 0.5},
    {VRN_MDLR_NUMERIC_EXPR, "Numeric\ntolerance", "Numeric tolerance", -1e-8},
};

// The fineness default of 50 suits the hull, which is also the default mode. Unchecking the toggle
// makes the handler cut it to 0.01, so a change to either default has to respect the limits of 10
// and 0.01 tested there.
constexpr VrnMdlrParam kHullParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Function Name", "CrvCH"},
    {VRN_MDLR_BOOLEAN_EXPR, "Convex Hull\nor Bi-tangents", "Check for a convex hull\nUncheck to derive all bi-tangents",
     true},
    {VRN_MDLR_CURVE_EXPR, "Curve", "Curve to compute its CH or bi-tangents set"},
    {VRN_MDLR_NUMERIC_EXPR, "Fineness",
     "Fineness of computation:\n1. Should be above 10 for the convex hull\n2. Should be below 0.01 for the "
     "bi-tangents (actual parametric tolerance)",
     50.0},
};

// A circle is one (X, Y, R) row, the same layout BeltCurveNearestCircle compares with a picked
// point. The sign of R carries the orientation, so the radius must not be read as a plain length:
// (0, 0, -2) is a circle of radius 2 that runs counterclockwise. Zero in the last entry turns the
// bounding arcs off.
constexpr VrnMdlrParam kBeltParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Function Name", "BeltCrv"},
    {VRN_MDLR_PT_VEC_TABLE_EXPR, "Circles\nCntrs/Radii",
     "Circles centers/radii as (X, Y, R) where positive/negative R denotes CW/CCW orientation.\nAt least two "
     "circles are needed to create a belt.\n\n" VRN_MDLR_HELP_POINT_LIST},
    {VRN_MDLR_NUMERIC_EXPR, "Belt\nThickness", "Thickness of the belt", 0.1},
    {VRN_MDLR_NUMERIC_EXPR, "Bounding\narcs",
     "Optional bounding arcs around linear segments,\nof specified thickness, or zero to disable", 0.0},
};

// Both shapes accept a curve or a surface, and the types here do not force the two to be of one
// kind. By default the result is antipodal points in Euclidean space with the lines between them;
// "Tangential Contacts" switches to another computation altogether.
constexpr VrnMdlrParam kAntipodalParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Function Name", "AntipodalPts"},
    {VRN_MDLR_CURVE_EXPR | VRN_MDLR_SURFACE_EXPR, "First\nCrv/Srf",
     "First curve or surface to consider contact points/antipodal lines from"},
    {VRN_MDLR_CURVE_EXPR | VRN_MDLR_SURFACE_EXPR, "Second\nCrv/Srf",
     "Second curve or surface to consider contact points/antipodal lines to"},
    {VRN_MDLR_BOOLEAN_EXPR, "Tangential\nContacts",
     "Check to compute tangential contact points\nUncheck for antipodal points", false},
    {VRN_MDLR_BOOLEAN_EXPR, "Euclidean",
     "Check to return the antipodal points in Euclidean space\nUncheck to return them in parametric space", true},
    {VRN_MDLR_BOOLEAN_EXPR, "Draw\nBinormals", "Check to also draw the binormal lines between the antipodal locations",
     true},
};

// One input takes either kind of shape, and the handler picks the curve or the surface dual by the
// type of the object it receives. Widening the type here would only lead to its "Expecting a curve
// or a surface only." message.
constexpr VrnMdlrParam kDualityParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Function Name", "FFDuality"},
    {VRN_MDLR_CURVE_EXPR | VRN_MDLR_SURFACE_EXPR, "Crv/Srf", "Curve or surface to compute its dual shape"},
};

// A style pairs the flags of a row with the type of its result. This one serves the image statue
// and the belt, whose results are lists.
constexpr VrnMdlrRowStyle kHidingLiveListRows{kHideUpdate, VRN_MDLR_LIST_EXPR};
// The commonest style of the group. The cyclic paths row uses the same flags but writes its style
// out in place, since its result type is a table.
constexpr VrnMdlrRowStyle kLiveCurveRows{kHideUpdate, VRN_MDLR_CURVE_EXPR};
// Without the hiding flag, unlike the list style above. The Stewart platform, antipodal points,
// duality and dithering rows use it.
constexpr VrnMdlrRowStyle kLiveListRows{VRN_MDLR_FLAG_UPDATE_ON, VRN_MDLR_LIST_EXPR};
// The six-circle packing alone uses this style. It lacks the update flag, which matters because
// that solve may take minutes, as the row's help warns; adding the flag would invite such a solve
// on updates.
constexpr VrnMdlrRowStyle kNoUpdateCurveRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON, VRN_MDLR_CURVE_EXPR};
// Adds the point size flag for the pixel statue, whose result is made of pixels and not of solid
// blobs.
constexpr VrnMdlrRowStyle kSizedListRows{kHideUpdate | VRN_MDLR_FLAG_POINT_SIZE,
                                         VRN_MDLR_LIST_EXPR};

// clang-format off
const VrnMdlrKitRow kApplications[] = {
    VrnMdlrRow(kLiveCurveRows, "VRN_MDLR_ISOCRV_SRF_COVERAGE", "Adaptive Isocurve surface coverage",
               "Adaptive Iso-parameter curves' surface coverage",
               kAppsIsoCoverageIcon, VrnMdlrIsoCrvSrfCoverage, "IsoSrfCvr", kIsoCoverageParams,
               "Adaptive Iso-parametric curves' coverage of freeform surfaces." APPS_DRAG_DROP),
    VrnMdlrRow(kLiveCurveRows, "VRN_MDLR_RAY_TRAPS", "Ray Traps",
               "Ray Traps for freeform curves",
               kAppsRayTrapsIcon, VrnMdlrRayTraps, "RayTraps", kRayTrapsParams,
               "Computes infinite-loop ray paths between the given freeform curves."
               APPS_CURVES_LIST_EDITING),
    VrnMdlrRow({kHideUpdate, VRN_MDLR_TABLE_EXPR}, "VRN_MDLR_CTRL_CYCLIC_PATH", "Cyclic Paths",
               "Control Cyclic paths",
               kAppsCyclicPathIcon, VrnMdlrCtrlCyclicPath, "CyclicPath", kCyclicPathParams,
               "Computes cyclic paths of general length between a freeform to itself"),
    VrnMdlrRow(kLiveCurveRows, "VRN_MDLR_PACK_3CIRC_IN_TRI", "Pack 3Circ TRI",
               "Pack 3 circles in a triangle",
               kAppsPack3Icon, VrnMdlrPack3CircInTri, "Pk3CircTri", kPack3Params,
               "Computes tight packing of 3 circles inside a given triangle\n(Aka. Malfatti "
               "problem)."),
    VrnMdlrRow(kNoUpdateCurveRows, "VRN_MDLR_PACK_6CIRC_IN_TRI", "Pack 6Circ TRI",
               "Pack 6 circles in a triangle",
               kAppsPack6Icon, VrnMdlrPack6CircInTri, "Pk6CircTri", kPack6Params,
               "Computes tight packing of 6 circles inside a given triangle\n(Aka. Malfatti "
               "problem).\nThis can be slow and might take a few minutes."),
    VrnMdlrRow(kLiveListRows, "VRN_MDLR_STEWART_PLATFORM", "Stewart Platform",
               "Solve Stewart Platform Constraints",
               kAppsStewartIcon, VrnMdlrStewartPlatform, "StewartPlatform", kStewartParams,
               "Computes the solution for a Stewart Platform arrangement\nformulated by reducing "
               "the problem to 3 constraints and 3 unknowns."),
    VrnMdlrRow(kLiveCurveRows, "VRN_MDLR_CRV_CNVX_HULL", "Crv Cnvx Hull",
               "A Convex Hull of a curve",
               kAppsCnvxHullIcon, VrnMdlrCrvCnvxHull, "CrvCH", kHullParams,
               "Computes the convex hull of a given freeform self-intersection-free curve."
               APPS_DRAG_DROP),
    VrnMdlrRow(kLiveCurveRows, "VRN_MDLR_PIECEWISE_RULEDSRF", "Piecewise ruled surface",
               "Piecewise ruled surface approximation",
               kAppsRuledIcon, VrnMdlrPiecewiseRuledSrf, "PWRuledApx", kRuledParams,
               "Approximate the given surface using a set of piecewise ruled surfaces."
               APPS_DRAG_DROP),
    VrnMdlrRow(kLiveCurveRows, "VRN_MDLR_LAYOUT_PRISA", "Layout (Prisa)",
               "Surface Layout (Prisa)",
               kAppsPrisaIcon, VrnMdlrLayoutPrisa, "Prisa", kPrisaParams,
               "A piecewise planar developable surface approximation of a\ngiven space surface "
               "(aka Prisa)." APPS_DRAG_DROP),
    VrnMdlrRow(kHidingLiveListRows, "VRN_MDLR_3DSTATUE_IMAGES", "3D Statue",
               "3D Statue From Images",
               kAppsStatueIcon, VrnMdlr3DStatueImages, "Obj3dImg", kStatueParams,
               "Constructs a 3D status of spatial objects mimicking two/three\ninput images from "
               "two/three orthogonal views."),
    VrnMdlrRow(kSizedListRows, "VRN_MDLR_3DPIXELS_IMAGES", "3D Pixel Statue",
               "3D Pixels Statue From Images",
               kAppsPixelsIcon, VrnMdlr3DPixelsImages, "Pxl3dImg", kPixelsParams,
               "Constructs a 3D status of pixels mimicking two or three input\nimages from two "
               "or three orthogonal views."),
    VrnMdlrRow(kHidingLiveListRows, "VRN_MDLR_BELT_CURVE", "Belt curve construction",
               "Constructs a belt curve",
               kAppsBeltIcon, VrnMdlrBeltCurve, "BeltCrv", kBeltParams,
               "Constructs a belt curve around a set of CW or CCW circle.\nPoint editing:\n"
               VRN_MDLR_HELP_POINT_LIST),
    VrnMdlrRow(kLiveListRows, "VRN_MDLR_ANTIPODAL_PTS", "Antipodal Points",
               "Compute Antipodal Points",
               kAppsAntipodalIcon, VrnMdlrAntipodalPts, "AntipodalPts", kAntipodalParams,
               "Computes the antipodal/tangential contact points of given two curves.\nAntipodal "
               "points are intersection points of a line normal to both shapes.\nContact points "
               "are intersection points that are also sharing a normal." APPS_DRAG_DROP),
    VrnMdlrRow(kLiveListRows, "VRN_MDLR_FF_DUALITY", "Freeform Duality",
               "Freeform Curves/Surfaces Duality",
               kAppsDualityIcon, VrnMdlrFFDuality, "FFDuality", kDualityParams,
               "Computes the dual curve/surface to a given curve/surface.\nDuality is computed "
               "by mapping the primal tangent space as the dual Euclidean space." APPS_DRAG_DROP),
    VrnMdlrRow(kLiveListRows, "VRN_MDLR_DITHER_BY_CRVS", "Dither By Curves",
               "Dither Images By Curves",
               kAppsDitherIcon, VrnMdlrDitherByCrvs, "DitherByCrvs", kDitherParams,
               "Dither Images By Curves."),
};
// clang-format on

} // namespace

// Stands outside the unnamed namespace, where kApplications can still be named because both are in
// one source file. The array itself is passed, so a new row needs no change here; a handler left
// out of the array is not offered in the group.
VRN_MDLR_ONE_GROUP_EXPORT(kApplications, "Applications", kAppsGroupIcon)
