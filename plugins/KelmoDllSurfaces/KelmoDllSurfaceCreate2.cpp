// The group "Surface Constructors": its rows and registration.
#include "KelmoDllSurfaces.h"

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

constexpr VrnMdlrExprType S = VRN_MDLR_STRING_EXPR, R = VRN_MDLR_NUMERIC_EXPR,
                          P = VRN_MDLR_PT_VEC_EXPR, C = VRN_MDLR_CURVE_EXPR,
                          F = VRN_MDLR_SURFACE_EXPR, I = VRN_MDLR_INTEGER_EXPR,
                          B = VRN_MDLR_BOOLEAN_EXPR, E = VRN_MDLR_END_COND_EXPR,
                          Z = VRN_MDLR_PARAMETERIZE_EXPR, U = VRN_MDLR_BUTTON_EXPR;
constexpr VrnMdlrExprType kCurveTable = 0x80040;

#define DROP_TAIL "\n\n" KELMO_SRF_DROP_HELP
#define KERNEL_HELP(What)                                                                      \
    "Check for Kernel based " What ".\nUncheck for regular " What ".",                         \
        "Check for Kernel based " What ", with knot insertion.\nUncheck for Kernel based " What \
        ", with degree raising.",                                                              \
        "Place a limit on the # of knots to\nadd/maximal degree in degree raising.",           \
        "a number in [0, 1] to set how far to move internal control points toward\nthe "       \
        "kernel. 1 will move them to the kernel.",                                             \
        "Subdivision epsilon.",                                                                \
        "Check to allow singularity at the kernel point.\nUncheck - all the surface must be "  \
        "regular."
#define KERNEL_LABELS "Kernel\nBased", "Mode", "Limit", "Dist\nRatio", "SubEps", "Singular"
#define JACOBIAN_HELP                                                                          \
    "If input is not convex, resulting surface might self intersect.\nSet to a positive "     \
    "value to apply that many numeric Jacobian\nimprovement iterations over the caps\nto "    \
    "try and reduce/eliminate the self intersections.\nSet to zero to disable"

VrnMdlrFuncTableStruct ConstructorFunctions[] = {
    {0, "Bilinear", kKelmoSurfaceBilinearIcon, "VRN_MDLR_SRF_BILINEAR", "Bilinear srf",
     "Constructs a bilinear surface",
     "Constructs a bilinear surface, between four surface corner points in R^3",
     SrfCreateBilinearFunc, nullptr, 0x1022, 0, F, 5, 2,
     {S, P, P, P, P},
     {"Name", "Point[0][0]", "Point[0][1]", "Point[1][0]", "Point[1][1]"},
     {"Function Name", "Lower left corner point of bilinear surface",
      "Lower right corner point of bilinear surface", "Top left corner point of bilinear surface",
      "Top right corner point of bilinear surface"}},
    {0, "SExtrude", kKelmoSurfaceExtrudeIcon, "VRN_MDLR_SRF_EXTRUDE", "Extrude Srf",
     "Constructs an extrusion surface",
     "Constructs an extruded surface by sweeping a given curve\nalong a prescribed (vector) "
     "direction." DROP_TAIL,
     SrfCreateExtrudeFunc, nullptr, 0x1022, 0, F, 7, 2,
     {S, C, P, R, R, B, I},
     {"Name", "Curve", "Extrude\ndirection", "Extrude\ndir. scale", "Extrusion\nTaper",
      "Solid\nExtrusion", "Jacobian\nImprovements"},
     {"Function Name", "Curve to extrude", "Direction vector of extrusion",
      "A scaling factor over the extrusion direction.\nA factor of 1.0 has a neutral "
      "affect.\nAllows a varying extrusion along a prescribed direction.\nA negative value is "
      "the same as a positive value\nbut the extruded surface will be negated.",
      "Allows the extrusion to gradually change in size.\nA factor of 1.0 has no effect and a "
      "factor\nof 0.0 will completely diminish the cross section",
      "For a closed curve, possibly plotted over a surface, allows a solid extrusion "
      "mode.\nIn solid extrusion mode the resulting extrusion is a closed solid object\nand "
      "caps are also created for the extrusion",
      "If solid extrusion and caps are not convex, they might\nself intersect (as they are "
      "constructed using boolean sum).\nSet to a positive value to apply that many numeric "
      "Jacobian\nimprovement iterations over the caps to try and reduce/eliminate\nthe self "
      "intersections.  Zero to disable"}},
    {0, "SRuled", kKelmoSurfaceRuledIcon, "VRN_MDLR_SRF_RULED", "Ruled\nSrf",
     "Constructs a ruled surface",
     "Creates a ruled surface between two given space curves." DROP_TAIL,
     SrfCreateRuledFunc, nullptr, 0x1022, 0, F, 11, 2,
     {S, I, I, C, C, B, B, I, R, R, B},
     {"Name", "Ruling\nOrder", "Ruling\nlength", "1st Curve", "2nd curve", KERNEL_LABELS},
     {"Function Name",
      "Order of the constructed surface in the ruling direction.\nTypically linear",
      "Length of mesh of the constructed surface in the ruling direction.\nTypically two",
      "1st curve to ruled surface through", "2nd curve to ruled surface through",
      KERNEL_HELP("ruling")}},
    {0, "SRev", kKelmoSurfaceSRevIcon, "VRN_MDLR_SRF_SREV", "Srf of Rev",
     "Constructs a surface of revolution",
     "Creates a surface of revolution by rotating the given space\ncurve along the Z "
     "axis." DROP_TAIL,
     SrfCreateSRevFunc, nullptr, 0x1022, 0, F, 5, 2,
     {S, C, B, R, R},
     {"Name", "Curve", "Rational", "Start\nAngle", "End\nAngle"},
     {"Function Name", "Curve to rotate around the Z axis, creating a surface of revolution",
      "Check for a precise rational surface of revolution\nUncheck for a polynomial "
      "approximation",
      "Sets the starting angle to use, in degrees. Zero be default",
      "Sets the terminating angle, in degrees. 360 degrees by default"}},
    {0, "SBoolSum", kKelmoSurfaceBoolSumIcon, "VRN_MDLR_SRF_BOOL_SUM", "Bool Sum",
     "Boolean sum surface",
     "Creates a surface using four boundary curves, as a Boolean sum.\nResult might be "
     "unpredictable if input is not relatively convex." DROP_TAIL,
     SrfCreateBoolSumFunc, nullptr, 0x1022, 0, F, 12, 2,
     {S, C, C, C, C, I, B, B, I, R, R, B},
     {"Name", "Left\ncurve", "Right\ncurve", "Top\ncurve", "Bottom\ncurve",
      "Jacobian\nImprovements", KERNEL_LABELS},
     {"Function Name",
      "Left boundary curve.  Must connect to Top/Bottom curves.\nOrientation must be parallel "
      "to Right curve, Top to Bottom",
      "Right boundary curve.  Must connect to Top/Bottom curves.\nOrientation must be parallel "
      "to left curve, Top to Bottom",
      "Top boundary curve.  Must connect to Left/Right curves.\nOrientation must be parallel "
      "to Bottom curve, Left to Right",
      "Bottom boundary curve.  Must connect to Left/Right curves.\nOrientation must be "
      "parallel to Top curve, Left to Right",
      JACOBIAN_HELP, KERNEL_HELP("boolean sum")}},
    {0, "SBoolOne", kKelmoSurfaceBoolOneIcon, "VRN_MDLR_SRF_BOOL_ONE", "Bool One",
     "Boolean sum surface (One Curve)",
     "Creates a surface using one boundary curve, that us plit into four, as a Boolean "
     "sum.\nResult might be unpredictable if input is not relatively convex." DROP_TAIL,
     SrfCreateBoolOneFunc, nullptr, 0x1022, 0, F, 3, 2,
     {S, C, I},
     {"Name", "Closed curve", "Jacobian\nImprovements"},
     {"Function Name", "boundary curve.  Must be closed", JACOBIAN_HELP}},
    {0, "SFrmCrvs", kKelmoSurfaceFromCrvsIcon, "VRN_MDLR_SRF_FROM_CRVS", "Srf from Crvs",
     "A surface fit through curves",
     "Creates a surface approximating or interpolating a list of curves.\n\nCurves List "
     "Editing:\n\n1. a)ppend, i)nsert, c)opy, d)elete item, D)elete all,\n2. Alt-up/down "
     "arrows to move curve up/down,\n3. Mouse Shift-Left-Click on a row to transform\n   "
     "crv(s); Then Mouse Left-Click and drag on\n   controller in graphics window,\n4. Mouse "
     "Right-Click on a title/row to insert a new\n   curve after current,\n5. Mouse "
     "Shift-Right-Click on a title/row to insert\n   a new curve before,\n6. Mouse "
     "Ctrl-Right-Click on a title/row replace\n   current curve with a new one,\n7. Mouse "
     "Ctrl-Left-click to (de)select a row,\n   in multiple-rows selection mode,\n8. Or Mouse "
     "Ctrl-Left-Click to pick items\n    in the graphic window (enable Grid!)\t\n",
     SrfCreateFromCrvsFunc, nullptr, 0x1022, 0, F, 8, 2,
     {S, B, kCurveTable, I, E, Z, R, U},
     {"Name", "Interpolate\nCurves", "Curves|M", "Other Dir's\nOrder",
      "Other Dir's\nEnd Condition", "Interpolation\nparametrization", "Selection\nOther Param.",
      "Refine at Selection"},
     {"Function Name", "Check to interpolate the curves\nUncheck to approximate the curves",
      "List of curves to fit.\n\n" KELMO_SRF_LIST_EDIT_HELP,
      "The order of the other, fitting, direction of the surface",
      "The end conditions of the other, fitting, direction of the surface",
      "Type of curve interpolation parameterization to use",
      "Displays the other surface parameter value of the selected curve.\nCan also be set by "
      "user. 'Refine at Selection' will add another curve at this location",
      "Press to refine the edit and insert another curve to control at the selection "
      "parameter value."}},
    {0, "SAlgCC", kKelmoSurfaceAlgCrvCrvIcon, "VRN_MDLR_SRF_ALG_CRVCRV",
     "Sum/Prod/swung\nAlg. surface",
     "An algebraic sum/product/swung of two curves, forming a surface",
     "Creates a surface as the sum/product of two curves." DROP_TAIL,
     SrfCreateAlgCrvCrvFunc, nullptr, 0x1022, 0, F, 6, 2,
     {S, C, C, B, B, B},
     {"Name", "1st Curve", "2nd curve", "Curves Sum.\nSurface", "Curves Prod.\nSurface",
      "Swung.\nSurface"},
     {"Function Name", "The 1st curve", "The 2nd curve",
      "Check for an algebraic sum surface, of the two curves",
      "Check for an algebraic product surface, of the two curves",
      "Check for a swung algebraic surface, of the two curves"}},
    {0, "SSWEEP", kKelmoSurfaceSweepIcon, "VRN_MDLR_SRF_SWEEP", "Sweep Srf",
     "Constructs a sweep surface",
     "Creates a surface by sweeping a curve along a trajectory of\nanother curve, possibly "
     "while scaling the first curve." DROP_TAIL,
     SrfCreateSweepFunc, nullptr, 0x1022, 0, F, 7, 2,
     {S, C, C, C, R, I, P},
     {"Name", "Section\nCurve", "Trajectory\ncurve", "Scale\ncurve", "Section\nScale",
      "Trajectory\nRefinement", "Binormal"},
     {"Function Name", "Section curve to sweep the shape with",
      "Trajectory curve to sweep the section curve along",
      "Optional scale curve to scale the section curve while swept along the trajectory",
      "Scale factor to apply to the section curve",
      "Refinement control on the approximation of the sweep.\nThe higher the curvature of the "
      "trajectory, the higher this number should be",
      "Optional specification of a binormal to use for Frenet frame placement.\nLeave as { 0, "
      "0, 0 } to ignore"}},
    {0, "STRIM", kKelmoSurfaceTrimIcon, "VRN_MDLR_SRF_TRIM", "Trim a Srf",
     "Constructs a trimmed surface",
     "Creates a trimmed surface by trimming a given surface with a (set of)\n2D curve(s) that "
     "are in the surface's parameter domain." DROP_TAIL,
     SrfCreateTrimFunc, nullptr, 0x22, 0, F, 4, 2,
     {S, F, C, R},
     {"Name", "Surface", "Trimming\nCurve(s)", "Trimmed Crvs\nTolerance"},
     {"Function Name", "Surface to trim",
      "Curves that are in the parameter domain of the surface.\nOnly the XY coordinates of "
      "the curve(s) are considered",
      "Tolerance to use in converting the given\ntrimming curve(s) into a piecewise linear "
      "representation"}},
};

} // namespace

void KelmoDllSurfaceCreate2Register()
{
    KelmoMdlrDllRegister(ConstructorFunctions, 10, "Surface Constructors",
                         kKelmoSurfaceConstructorsIcon, VRN_MDLR_INTERFACE_VERSION);
}
