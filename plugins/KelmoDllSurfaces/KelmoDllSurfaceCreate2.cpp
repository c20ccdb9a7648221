// The group "Surface Constructors": its rows and registration.
#include "KelmoDllSurfaces.h"
#include "KernelBased.h"
#include "VrnMdlrHelpTexts.h"
#include "VrnMdlrKitRows.h"

#include "KelmoDllSurfaceAlgCrvCrvIcon.xpm"
#include "KelmoDllSurfaceBilinearIcon.xpm"
#include "KelmoDllSurfaceBoolOneIcon.xpm"
#include "KelmoDllSurfaceBoolSumIcon.xpm"
#include "KelmoDllSurfaceConstructorsIcon.xpm"
#include "KelmoDllSurfaceExtrudeIcon.xpm"
#include "KelmoDllSurfaceFromCrvsIcon.xpm"
#include "KelmoDllSurfaceRuledIcon.xpm"
#include "KelmoDllSurfaceSRevIcon.xpm"
#include "KelmoDllSurfaceSweepIcon.xpm"
#include "KelmoDllSurfaceTrimIcon.xpm"

namespace
{

// Describes the functions that build surfaces from curves, points and other surfaces, and
// registers them as one group. Each parameter table gives the input rows of one function; the
// matching data struct in KelmoDllSurfaceConstructors.h binds its fields to the same row numbers,
// counting from 1 after the name row. ConstructorFunctions joins table, style, icon, handler and
// help text, and registration passes that array on. Moving, adding or removing a row therefore
// means changing the struct and any row numbers used in the handler too.
constexpr VrnMdlrExprType S = VRN_MDLR_STRING_EXPR, R = VRN_MDLR_NUMERIC_EXPR,
                          P = VRN_MDLR_PT_VEC_EXPR, C = VRN_MDLR_CURVE_EXPR,
                          F = VRN_MDLR_SURFACE_EXPR, I = VRN_MDLR_INTEGER_EXPR,
                          B = VRN_MDLR_BOOLEAN_EXPR, E = VRN_MDLR_END_COND_EXPR,
                          Z = VRN_MDLR_PARAMETERIZE_EXPR, U = VRN_MDLR_BUTTON_EXPR;
// A list of curves rather than a single one. SrfFromCrvsData passes its own constant of this name
// to its loft base, so a change here has to be carried over there.
constexpr VrnMdlrExprType kCurveTable = VRN_MDLR_CURVE_EXPR | VRN_MDLR_TABLE_EXPR;

// Relies on the joining of neighbouring string literals, so it is written straight after a help
// text with no comma between.
#define DROP_TAIL "\n\n" KELMO_SRF_DROP_HELP
// Shared by the two Boolean sum tables. Their handlers run the improvement only for counts above
// zero, so a negative count would act like zero.
#define JACOBIAN_HELP                                                                              \
    "If input is not convex, resulting surface might self intersect.\nSet to a positive "          \
    "value to apply that many numeric Jacobian\nimprovement iterations over the caps\nto "         \
    "try and reduce/eliminate the self intersections.\nSet to zero to disable"

// No defaults appear here because SrfBilinearData fills the corners itself, with heights 1, 0, 0,
// 1 over the square from -1 to 1. The default surface is thus a saddle with height (1 + 0 + 0 + 1)
// / 4 = 0.5 at its middle.
constexpr VrnMdlrParam kSrfBilinearParams[] = {
    VrnMdlrNameParam,
    {P, "Point[0][0]", "Lower left corner point of bilinear surface"},
    {P, "Point[0][1]", "Lower right corner point of bilinear surface"},
    {P, "Point[1][0]", "Top left corner point of bilinear surface"},
    {P, "Point[1][1]", "Top right corner point of bilinear surface"},
};

// Rows 1 to 6 are curve, direction, scale, taper, solid and iterations, the order in which
// SrfExtrudeData binds them. The direction's starting value, (0, 0, 1), is set in that struct, not
// here.
constexpr VrnMdlrParam kSrfExtrudeParams[] = {
    VrnMdlrNameParam,
    {C, "Curve", "Curve to extrude"},
    {P, "Extrude\ndirection", "Direction vector of extrusion"},
    {R, "Extrude\ndir. scale",
     "A scaling factor over the extrusion direction.\nA factor of 1.0 has a neutral "
     "affect.\nAllows a varying extrusion along a prescribed direction.\nA negative value is "
     "the same as a positive value\nbut the extruded surface will be negated.",
     1.0},
    {R, "Extrusion\nTaper",
     "Allows the extrusion to gradually change in size.\nA factor of 1.0 has no effect and a "
     "factor\nof 0.0 will completely diminish the cross section",
     1.0},
    {B, "Solid\nExtrusion",
     "For a closed curve, possibly plotted over a surface, allows a solid extrusion "
     "mode.\nIn solid extrusion mode the resulting extrusion is a closed solid object\nand "
     "caps are also created for the extrusion",
     false},
    {I, "Jacobian\nImprovements",
     "If solid extrusion and caps are not convex, they might\nself intersect (as they are "
     "constructed using boolean sum).\nSet to a positive value to apply that many numeric "
     "Jacobian\nimprovement iterations over the caps to try and reduce/eliminate\nthe self "
     "intersections.  Zero to disable",
     0},
};

// The kernel block begins at row 5, after two numbers and two curves. That 5 is repeated in
// SrfRuledData and in the handler's calls to KernelDomains and EnableKernelParams, so a row put in
// before the block shifts all three.
constexpr VrnMdlrParam kSrfRuledParams[] = {
    VrnMdlrNameParam,
    {I, "Ruling\nOrder",
     "Order of the constructed surface in the ruling direction.\nTypically linear", 2},
    {I, "Ruling\nlength",
     "Length of mesh of the constructed surface in the ruling direction.\nTypically two", 2},
    {C, "1st Curve", "1st curve to ruled surface through"},
    {C, "2nd curve", "2nd curve to ruled surface through"},
    KELMO_KERNEL_BASED_PARAMS("ruling", "ruling", true),
};

// The defaults 0 and 360 make a full turn; start 0 with end 90 gives a quarter turn. The handler
// runs OrderAngles on the data before it uses the pair.
constexpr VrnMdlrParam kSrfSrevParams[] = {
    VrnMdlrNameParam,
    {C, "Curve", "Curve to rotate around the Z axis, creating a surface of revolution"},
    {B, "Rational",
     "Check for a precise rational surface of revolution\nUncheck for a polynomial "
     "approximation",
     true},
    {R, "Start\nAngle", "Sets the starting angle to use, in degrees. Zero be default", 0.0},
    {R, "End\nAngle", "Sets the terminating angle, in degrees. 360 degrees by default", 360.0},
};

// Only left and right are required by the handler; top and bottom join in when both are given. The
// iteration count is row 5, so the kernel block starts at row 6, one later than for ruled
// surfaces, and the handler's row numbers depend on that.
constexpr VrnMdlrParam kSrfBoolSumParams[] = {
    VrnMdlrNameParam,
    {C, "Left\ncurve",
     "Left boundary curve.  Must connect to Top/Bottom curves.\nOrientation must be parallel "
     "to Right curve, Top to Bottom"},
    {C, "Right\ncurve",
     "Right boundary curve.  Must connect to Top/Bottom curves.\nOrientation must be parallel "
     "to left curve, Top to Bottom"},
    {C, "Top\ncurve",
     "Top boundary curve.  Must connect to Left/Right curves.\nOrientation must be parallel "
     "to Bottom curve, Left to Right"},
    {C, "Bottom\ncurve",
     "Bottom boundary curve.  Must connect to Left/Right curves.\nOrientation must be "
     "parallel to Top curve, Left to Right"},
    {I, "Jacobian\nImprovements", JACOBIAN_HELP, 0},
    KELMO_KERNEL_BASED_PARAMS("boolean sum", "boolean sum", true),
};

// One closed curve supplies the entire boundary, so there are no side curves to match up, and
// there is no kernel block. Iterations are row 2 here, not row 5.
constexpr VrnMdlrParam kSrfBoolOneParams[] = {
    VrnMdlrNameParam,
    {C, "Closed curve", "boundary curve.  Must be closed"},
    {I, "Jacobian\nImprovements", JACOBIAN_HELP, 0},
};

// Rows 1 to 5 define the fit; rows 6 and 7 serve editing, where the value in row 6 is the place at
// which the button in row 7 adds another curve. Order 3 makes the fitted direction quadratic, and
// with the first box off the curves are approximated.
constexpr VrnMdlrParam kSrfFromCrvsParams[] = {
    VrnMdlrNameParam,
    {B, "Interpolate\nCurves", "Check to interpolate the curves\nUncheck to approximate the curves",
     false},
    {kCurveTable, "Curves|M", "List of curves to fit.\n\n" KELMO_SRF_LIST_EDIT_HELP},
    {I, "Other Dir's\nOrder", "The order of the other, fitting, direction of the surface", 3},
    {E, "Other Dir's\nEnd Condition",
     "The end conditions of the other, fitting, direction of the surface", 1},
    {Z, "Interpolation\nparametrization", "Type of curve interpolation parameterization to use",
     1503},
    {R, "Selection\nOther Param.",
     "Displays the other surface parameter value of the selected curve.\nCan also be set by "
     "user. 'Refine at Selection' will add another curve at this location",
     0.0},
    {U, "Refine at Selection",
     "Press to refine the edit and insert another curve to control at the selection "
     "parameter value."},
};

// The three checkboxes stand for one choice, since a single surface is made per run. Their order
// matches the list the handler gives to VrnMdlrFirstTicked, and with the defaults the choice is 0,
// the sum.
constexpr VrnMdlrParam kSrfAlgCrvcrvParams[] = {
    VrnMdlrNameParam,
    {C, "1st Curve", "The 1st curve"},
    {C, "2nd curve", "The 2nd curve"},
    {B, "Curves Sum.\nSurface", "Check for an algebraic sum surface, of the two curves", true},
    {B, "Curves Prod.\nSurface", "Check for an algebraic product surface, of the two curves",
     false},
    {B, "Swung.\nSurface", "Check for a swung algebraic surface, of the two curves", false},
};

// Section and trajectory are required; if either is missing the handler makes nothing. An all-zero
// binormal is passed on as null, while one nonzero part, as in (0, 0, 1), is enough to make the
// vector count. The section scale in row 4 is a constant factor, separate from the scale curve of
// row 3.
constexpr VrnMdlrParam kSrfSweepParams[] = {
    VrnMdlrNameParam,
    {C, "Section\nCurve", "Section curve to sweep the shape with"},
    {C, "Trajectory\ncurve", "Trajectory curve to sweep the section curve along"},
    {C, "Scale\ncurve",
     "Optional scale curve to scale the section curve while swept along the trajectory"},
    {R, "Section\nScale", "Scale factor to apply to the section curve", 1.0},
    {I, "Trajectory\nRefinement",
     "Refinement control on the approximation of the sweep.\nThe higher the curvature of the "
     "trajectory, the higher this number should be",
     1},
    {P, "Binormal",
     "Optional specification of a binormal to use for Frenet frame placement.\nLeave as { 0, "
     "0, 0 } to ignore"},
};

// The curves lie in the surface's parameter domain, so the tolerance is in parameter units as
// well, not in model units. On a domain of 0 to 1, the default 0.01 is one hundredth of its width.
constexpr VrnMdlrParam kSrfTrimParams[] = {
    VrnMdlrNameParam,
    {F, "Surface", "Surface to trim"},
    {C, "Trimming\nCurve(s)",
     "Curves that are in the parameter domain of the surface.\nOnly the XY coordinates of "
     "the curve(s) are considered"},
    {R, "Trimmed Crvs\nTolerance",
     "Tolerance to use in converting the given\ntrimming curve(s) into a piecewise linear "
     "representation",
     0.01},
};

constexpr VrnMdlrRowStyle kConstructNegatableSurfaceRows{
    VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE, F};
// Same as the style above without VRN_MDLR_FLAG_NEGATE. Only the trim row uses it, whose handler
// inserts a list of trimmed surfaces instead of one surface.
constexpr VrnMdlrRowStyle kConstructPlainSurfaceRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                                            F};

// clang-format off
const VrnMdlrKitRow ConstructorFunctions[] = {
    VrnMdlrRow(kConstructNegatableSurfaceRows, "VRN_MDLR_SRF_BILINEAR", "Bilinear srf",
               "Constructs a bilinear surface",
               kKelmoSurfaceBilinearIcon, SrfCreateBilinearFunc, "Bilinear", kSrfBilinearParams,
               "Constructs a bilinear surface, between four surface corner points in R^3"),
    VrnMdlrRow(kConstructNegatableSurfaceRows, "VRN_MDLR_SRF_EXTRUDE", "Extrude Srf",
               "Constructs an extrusion surface",
               kKelmoSurfaceExtrudeIcon, SrfCreateExtrudeFunc, "SExtrude", kSrfExtrudeParams,
               "Constructs an extruded surface by sweeping a given curve\nalong a prescribed "
               "(vector) direction." DROP_TAIL),
    VrnMdlrRow(kConstructNegatableSurfaceRows, "VRN_MDLR_SRF_RULED", "Ruled\nSrf",
               "Constructs a ruled surface",
               kKelmoSurfaceRuledIcon, SrfCreateRuledFunc, "SRuled", kSrfRuledParams,
               "Creates a ruled surface between two given space curves." DROP_TAIL),
    VrnMdlrRow(kConstructNegatableSurfaceRows, "VRN_MDLR_SRF_SREV", "Srf of Rev",
               "Constructs a surface of revolution",
               kKelmoSurfaceSRevIcon, SrfCreateSRevFunc, "SRev", kSrfSrevParams,
               "Creates a surface of revolution by rotating the given space\ncurve along the Z "
               "axis." DROP_TAIL),
    VrnMdlrRow(kConstructNegatableSurfaceRows, "VRN_MDLR_SRF_BOOL_SUM", "Bool Sum",
               "Boolean sum surface",
               kKelmoSurfaceBoolSumIcon, SrfCreateBoolSumFunc, "SBoolSum", kSrfBoolSumParams,
               "Creates a surface using four boundary curves, as a Boolean sum.\nResult might be "
               "unpredictable if input is not relatively convex." DROP_TAIL),
    VrnMdlrRow(kConstructNegatableSurfaceRows, "VRN_MDLR_SRF_BOOL_ONE", "Bool One",
               "Boolean sum surface (One Curve)",
               kKelmoSurfaceBoolOneIcon, SrfCreateBoolOneFunc, "SBoolOne", kSrfBoolOneParams,
               "Creates a surface using one boundary curve, that us plit into four, as a Boolean "
               "sum.\nResult might be unpredictable if input is not relatively convex." DROP_TAIL),
    VrnMdlrRow(kConstructNegatableSurfaceRows, "VRN_MDLR_SRF_FROM_CRVS", "Srf from Crvs",
               "A surface fit through curves",
               kKelmoSurfaceFromCrvsIcon, SrfCreateFromCrvsFunc, "SFrmCrvs", kSrfFromCrvsParams,
               "Creates a surface approximating or interpolating a list of curves.\n\n"
               VRN_MDLR_HELP_CURVE_LIST),
    VrnMdlrRow(kConstructNegatableSurfaceRows, "VRN_MDLR_SRF_ALG_CRVCRV", "Sum/Prod/swung\nAlg. surface",
               "An algebraic sum/product/swung of two curves, forming a surface",
               kKelmoSurfaceAlgCrvCrvIcon, SrfCreateAlgCrvCrvFunc, "SAlgCC", kSrfAlgCrvcrvParams,
               "Creates a surface as the sum/product of two curves." DROP_TAIL),
    VrnMdlrRow(kConstructNegatableSurfaceRows, "VRN_MDLR_SRF_SWEEP", "Sweep Srf",
               "Constructs a sweep surface",
               kKelmoSurfaceSweepIcon, SrfCreateSweepFunc, "SSWEEP", kSrfSweepParams,
               "Creates a surface by sweeping a curve along a trajectory of\nanother curve, "
               "possibly while scaling the first curve." DROP_TAIL),
    VrnMdlrRow(kConstructPlainSurfaceRows, "VRN_MDLR_SRF_TRIM", "Trim a Srf",
               "Constructs a trimmed surface",
               kKelmoSurfaceTrimIcon, SrfCreateTrimFunc, "STRIM", kSrfTrimParams,
               "Creates a trimmed surface by trimming a given surface with a (set of)\n2D "
               "curve(s) that are in the surface's parameter domain." DROP_TAIL),
};
// clang-format on

} // namespace

void KelmoDllSurfaceCreate2Register()
{
    // The array type carries its own length, so rows can be added to ConstructorFunctions without
    // touching this call. The title is text for the user, apart from the VRN_MDLR_ names inside
    // the rows.
    VrnMdlrRegisterGroup(ConstructorFunctions, "Surface Constructors",
                         kKelmoSurfaceConstructorsIcon);
}
