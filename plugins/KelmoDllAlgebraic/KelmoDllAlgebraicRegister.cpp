// The plug-in's one export: the group "Parametric Forms".
#include "KelmoDllAlgebraic.h"

#include <iterator>

#include "KelmoDllAlgebraicParamFormIcon.xpm"
#include "KelmoDllAlgebraicSetAxesIcon.xpm"

namespace
{

constexpr VrnMdlrExprType S = VRN_MDLR_STRING_EXPR, I = VRN_MDLR_INTEGER_EXPR,
                          B = VRN_MDLR_BOOLEAN_EXPR;
// Curves, surfaces, trivariates and multivariates (among other geometry).
constexpr VrnMdlrExprType kSetAxesObject = 0x3d8c1;
constexpr VrnMdlrFuncFlags kFlags = 0x20;

VrnMdlrFuncTableStruct AlgebraicFunctions[] = {
    {0, "PolyForm", kKelmoAlgebraicParamFormIcon, "VRN_MDLR_PARAM_POLY_FORMS", "Param form",
     "Parametric poly forms",
     "Constructs a parametric polynomial/rational form from infix explicit equations' "
     "descriptions.\nThe expressions can consists of +, -, *, /, and ^ (power).\nDivision is "
     "allowed by constants only and parenthesis are not allowed.\nVariables are 'a' to 't' or "
     "'u' to 'z' ('u' to 'z' are the same as 'a' to 'f'):\nthe result is a curve, surface, "
     "trivariate or multivariate by the highest\nvariable found, each variable over [-1, 1].",
     VrnMdlrParamPolyFormsFunc, nullptr, kFlags, 0, VRN_MDLR_POLY_EXPR, 13, 0,
     {S, I, B, S, S, S, S, S, S, S, S, S, S},
     {"Name", "Poly form\ndimension", "Weights", "W", "X", "Y", "Z", "Dim.\n4", "Dim.\n5",
      "Dim.\n6", "Dim.\n7", "Dim.\n8", "Dim.\n9"},
     {"Function Name", "Number of coordinates of the result", "Make the result rational",
      "Weights' expression", "X coordinate's expression", "Y coordinate's expression",
      "Z coordinate's expression", "Fourth coordinate's expression",
      "Fifth coordinate's expression", "Sixth coordinate's expression",
      "Seventh coordinate's expression", "Eighth coordinate's expression",
      "Ninth coordinate's expression"}},
    {0, "SetFields", kKelmoAlgebraicSetAxesIcon, "VRN_MDLR_SET_AXES_FIELDS", "Set Axes",
     "Set Axes/Fields",
     "Set/add additional/auxiliary Axes/Fields in a given geometry.\nThe given geometry "
     "(curve/surface/trivariate/multivariate) will be extended in\nrange-dimension if Axis is "
     "above its range.\n",
     VrnMdlrSetAxesFieldsFunc, nullptr, kFlags, 0, VRN_MDLR_POLY_EXPR, 5, 0,
     {S, kSetAxesObject, I, S, S},
     {"Name", "Object", "Axis", "Field\nName", "Field\nValue"},
     {"Function Name", "Curve, surface, trivariate or multivariate to set a field in",
      "Axis to set/add some field value.  Because dimensions 1-3 are reserved for\nX, Y, and Z, "
      "axis must be 4 or above",
      "Name of the field",
      "Field value: an expression of U, V, W (the parameters) and X, Y, Z (the point)\nwith "
      "+, -, *, /, ^, parentheses and ABS, ARCCOS, ARCSIN, ARCTAN, COS, EXP, LN, LOG,\nSIN, "
      "SQR, SQRT, TAN. Evaluations are conducted at control points only, so it is only an "
      "approximation."}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoMdlrDllRegister(AlgebraicFunctions, static_cast<int>(std::size(AlgebraicFunctions)),
                         "Parametric Forms", kKelmoAlgebraicParamFormIcon,
                         VRN_MDLR_INTERFACE_VERSION);
    return true;
}
