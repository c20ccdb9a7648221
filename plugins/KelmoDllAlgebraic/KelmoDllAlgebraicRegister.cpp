// The plug-in's one export: the group "Parametric Forms".
#include "KelmoDllAlgebraic.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include <iterator>

#include "KelmoDllAlgebraicParamFormIcon.xpm"
#include "KelmoDllAlgebraicSetAxesIcon.xpm"

namespace
{

// Describes the two functions of the plug-in as constant tables and hands them to the host through
// one export macro. Each row joins a callback with its icon, its help text and a table of its
// input parameters. The position of an entry in a parameter table is the index by which the
// callback's data class binds its field and by which the callback addresses the control, so tables
// and classes must change together.
constexpr VrnMdlrExprType S = VRN_MDLR_STRING_EXPR, I = VRN_MDLR_INTEGER_EXPR,
                          B = VRN_MDLR_BOOLEAN_EXPR;
// Curves, surfaces, trivariates and multivariates (among other geometry).
constexpr VrnMdlrExprType kSetAxesObject =
    VRN_MDLR_POLY_EXPR | VRN_MDLR_CURVE_EXPR | VRN_MDLR_SURFACE_EXPR | VRN_MDLR_TRIMSRF_EXPR |
    VRN_MDLR_TRIVAR_EXPR | VRN_MDLR_TRISRF_EXPR | VRN_MDLR_MODEL_EXPR | VRN_MDLR_MULTIVAR_EXPR |
    VRN_MDLR_VMODEL_EXPR;
// Reaches both rows through kPolyRows, so a change here affects both functions.
constexpr VrnMdlrFuncFlags kFlags = VRN_MDLR_FLAG_UPDATE_ON;

// The name is entry 0, the dimension 1, the weights switch 2, and the ten texts follow from 3 to
// 12. The constructor stores text i at 3 + i, and the callback enables coordinate i at i + 3, so
// Y, coordinate 2, is entry 5.
constexpr VrnMdlrParam kParamPolyFormsParams[] = {
    VrnMdlrNameParam,
    {I, "Poly form\ndimension", "Number of coordinates of the result"},
    {B, "Weights", "Make the result rational"},
    {S, "W", "Weights' expression"},
    {S, "X", "X coordinate's expression"},
    {S, "Y", "Y coordinate's expression"},
    {S, "Z", "Z coordinate's expression"},
    {S, "Dim.\n4", "Fourth coordinate's expression"},
    {S, "Dim.\n5", "Fifth coordinate's expression"},
    {S, "Dim.\n6", "Sixth coordinate's expression"},
    {S, "Dim.\n7", "Seventh coordinate's expression"},
    {S, "Dim.\n8", "Eighth coordinate's expression"},
    {S, "Dim.\n9", "Ninth coordinate's expression"},
};

// Entries 1 to 4 follow the order of the constructor's PointParams call: object, axis, field name,
// field value. The callback sets the integer domain of entry 2, the axis.
constexpr VrnMdlrParam kSetAxesFieldsParams[] = {
    VrnMdlrNameParam,
    {kSetAxesObject, "Object", "Curve, surface, trivariate or multivariate to set a field in"},
    {I, "Axis",
     "Axis to set/add some field value.  Because dimensions 1-3 are reserved for\nX, Y, and Z, "
     "axis must be 4 or above"},
    {S, "Field\nName", "Name of the field"},
    {S, "Field\nValue",
     "Field value: an expression of U, V, W (the parameters) and X, Y, Z (the point)\nwith "
     "+, -, *, /, ^, parentheses and ABS, ARCCOS, ARCSIN, ARCTAN, COS, EXP, LN, LOG,\nSIN, "
     "SQR, SQRT, TAN. Evaluations are conducted at control points only, so it is only an "
     "approximation."},
};

constexpr VrnMdlrRowStyle kPolyRows{kFlags, VRN_MDLR_POLY_EXPR};

// clang-format off
const VrnMdlrKitRow AlgebraicFunctions[] = {
    VrnMdlrRow(kPolyRows, "VRN_MDLR_PARAM_POLY_FORMS", "Param form",
               "Parametric poly forms",
               kKelmoAlgebraicParamFormIcon, VrnMdlrParamPolyFormsFunc, "PolyForm",
               kParamPolyFormsParams,
               "Constructs a parametric polynomial/rational form from infix explicit equations' "
               "descriptions.\nThe expressions can consists of +, -, *, /, and ^ (power).\n"
               "Division is allowed by constants only and parenthesis are not allowed.\n"
               "Variables are 'a' to 't' or 'u' to 'z' ('u' to 'z' are the same as 'a' to 'f'):\n"
               "the result is a curve, surface, trivariate or multivariate by the highest\n"
               "variable found, each variable over [-1, 1]."),
    VrnMdlrRow(kPolyRows, "VRN_MDLR_SET_AXES_FIELDS", "Set Axes",
               "Set Axes/Fields",
               kKelmoAlgebraicSetAxesIcon, VrnMdlrSetAxesFieldsFunc, "SetFields",
               kSetAxesFieldsParams,
               "Set/add additional/auxiliary Axes/Fields in a given geometry.\nThe given "
               "geometry (curve/surface/trivariate/multivariate) will be extended in\n"
               "range-dimension if Axis is above its range.\n"),
};
// clang-format on

} // namespace

// Stays outside the unnamed namespace, since names declared in there have internal linkage and
// could not be exported.
VRN_MDLR_ONE_GROUP_EXPORT(AlgebraicFunctions, "Parametric Forms", kKelmoAlgebraicParamFormIcon)
