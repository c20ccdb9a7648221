// The group "Surface Evaluation": its rows and registration.
#include "KelmoDllSurfaces.h"

#include <iterator>

#include "KelmoDllSurfaceEvalBlendIcon.xpm"
#include "KelmoDllSurfaceEvalBndryIcon.xpm"
#include "KelmoDllSurfaceEvalCrvtrIcon.xpm"
#include "KelmoDllSurfaceEvalDomainIcon.xpm"
#include "KelmoDllSurfaceEvalGroupIcon.xpm"
#include "KelmoDllSurfaceEvalInterIcon.xpm"
#include "KelmoDllSurfaceEvalNrmlIcon.xpm"
#include "KelmoDllSurfaceEvalPlgnIcon.xpm"
#include "KelmoDllSurfaceEvalPllnIcon.xpm"
#include "KelmoDllSurfaceEvalPosIcon.xpm"
#include "KelmoDllSurfaceEvalSilhIcon.xpm"
#include "KelmoDllSurfaceEvalTanIcon.xpm"
#include "KelmoDllSurfaceEvalVisIcon.xpm"

namespace
{

constexpr VrnMdlrExprType S = VRN_MDLR_STRING_EXPR, F = VRN_MDLR_SURFACE_EXPR,
                          R = VRN_MDLR_NUMERIC_EXPR, V = VRN_MDLR_VECTOR_EXPR,
                          I = VRN_MDLR_INTEGER_EXPR, B = VRN_MDLR_BOOLEAN_EXPR,
                          D = VRN_MDLR_SRF_DIR_EXPR, C = VRN_MDLR_COLOR_MAP_EXPR;
// Objects of many kinds (polygons, curves, surfaces, trimmed surfaces,
// trivariates and the other freeforms, lists); the visualisation's geometry
// (polygons, surfaces, lists) and property (surfaces, lists).
constexpr VrnMdlrExprType G = 0x3decd, VisGeom = 0x281, VisProp = 0x280;

#define KELMO_SRF_EVAL_NOTE "\n\n" KELMO_SRF_DROP_HELP

VrnMdlrFuncTableStruct EvalFunctions[] = {
    {0, "SDomain", kKelmoSurfaceEvalDomainIcon, "VRN_MDLR_SRF_DOMAIN", "Srf Domain",
     "Evaluate the surface's domain",
     "Evaluate a surface's parameter domain as a list (UMin, UMax, VMin, VMax)." KELMO_SRF_EVAL_NOTE,
     VrnMdlrSrfEvalDomain, nullptr, 0x22, 0, 0x2, 2, 2,
     {S, F},
     {"Name", "Surface"},
     {"Function Name", "Surface to evaluate its domain"}},
    {0, "SEval", kKelmoSurfaceEvalPosIcon, "VRN_MDLR_SRF_EVAL", "Srf Eval",
     "Evaluate the surface's position",
     "Evaluate a surface's position at a given parameter location." KELMO_SRF_EVAL_NOTE,
     VrnMdlrSrfEval, nullptr, 0x22, 0, 0x2, 4, 2,
     {S, F, R, R},
     {"Name", "Surface", "U Param.", "V Param."},
     {"Function Name", "Surface to evaluate", "Surface's U parameter location to evaluate at",
      "Surface's V parameter location to evaluate at"}},
    {0, "STangent", kKelmoSurfaceEvalTanIcon, "VRN_MDLR_SRF_EVAL_TAN", "Srf Tan Eval",
     "Evaluate the surface' tangent",
     "Evaluate surface's tangent at a given parameter location." KELMO_SRF_EVAL_NOTE,
     VrnMdlrSrfEvalTangent, nullptr, 0x22, 0, 0xc, 6, 2,
     {S, F, R, R, D, B},
     {"Name", "Surface", "U Param.", "V Param.", "Tangent\nDirection", "Unit Length"},
     {"Function Name", "Surface to evaluate", "Surface's U parameter location to evaluate at",
      "Surface's V parameter location to evaluate at",
      "Select between U or V direction (row or column)", "Check to normalize the evaluated vector"}},
    {0, "SNormal", kKelmoSurfaceEvalNrmlIcon, "VRN_MDLR_SRF_EVAL_NRML", "Srf Nrml Eval",
     "Evaluate the surface's normal",
     "Evaluate a surface's normal at a given parameter location." KELMO_SRF_EVAL_NOTE,
     VrnMdlrSrfEvalNormal, nullptr, 0x22, 0, 0xc, 5, 2,
     {S, F, R, R, B},
     {"Name", "Surface", "U Param.", "V Param.", "Unit Length"},
     {"Function Name", "Surface to evaluate", "Surface's U parameter location to evaluate at",
      "Surface's V parameter location to evaluate at", "Check to normalize the evaluated vector"}},
    {0, "SCrvtr", kKelmoSurfaceEvalCrvtrIcon, "VRN_MDLR_SRF_EVAL_CRVTR", "Srf Crvtr Eval",
     "Evaluate the surface's curvature",
     "Evaluate a surface's curvature information at a given parameter location."
     KELMO_SRF_EVAL_NOTE,
     VrnMdlrSrfEvalCurvature, nullptr, 0x22, 0, 0x200, 5, 2,
     {S, F, R, R, B},
     {"Name", "Surface", "U Param.", "V Param.", "Directions\nin UV space"},
     {"Function Name", "Surface to evaluate", "Surface's U parameter location to evaluate at",
      "Surface's V parameter location to evaluate at",
      "Check to return the principal directions in UV space\nUncheck for principal direction "
      "in Euclidean space"}},
    {0, "SSilh", kKelmoSurfaceEvalSilhIcon, "VRN_MDLR_SRF_EVAL_SILH", "Srf SIlhouette Eval",
     "Evaluate the surface's silhouettes",
     "Evaluate the geometry's silhouettes from a given view direction,\nas a piecewise linear "
     "approximation." KELMO_SRF_EVAL_NOTE,
     VrnMdlrSrfEvalSilhouette, nullptr, 0x22, 0, 0x2, 8, 2,
     {S, F, V, B, R, R, R, R},
     {"Name", "Surface", "View Dir", "Numeric\nTracing", "Numeric\nTolerance",
      "Silhouette\nStep size", "Silhouette\nSubdiv. Tol.", "Silhouette\nNumeric. Tol."},
     {"Function Name", "Surface to evaluate its silhouettes",
      "Direction of viewing the silhouette on geometry",
      "Check for numeric silhouette tracing\nUncheck for polygonal based silhouette tracing",
      "Accuracy handle on the silhouette evaluation\nThe larger Tolerance is the merrier",
      "Step size of numeric tracing", "Subdivision tolerance of numeric tracing",
      "Numeric tolerance of numeric tracing"}},
    {0, "SBndry", kKelmoSurfaceEvalBndryIcon, "VRN_MDLR_SRF_EVAL_BNDRY", "Srf Boundary Eval",
     "Evaluate the surface's boundary",
     "Evaluate the surface's four boundary curves." KELMO_SRF_EVAL_NOTE,
     VrnMdlrSrfEvalBoundary, nullptr, 0x22, 0, 0x2, 2, 2,
     {S, F},
     {"Name", "Surface"},
     {"Function Name", "Surface to evaluate its boundary"}},
    {0, "SPlgn", kKelmoSurfaceEvalPlgnIcon, "VRN_MDLR_SRF_EVAL_PLGN_TESS", "Srf Plgn. Tess. Eval",
     "Surfaces' polygonal tessellation  Evaluation",
     "Evaluate a polygonal representation to input geometry that can be arbitrary set of "
     "surfaces and polygonal input geometry",
     VrnMdlrSrfEvalPlgnTess, nullptr, 0x1022, 0, 0x2, 6, 2,
     {S, G, B, B, R, R},
     {"Name", "Object", "Adaptive", "Triangles\nOnly", "Tolerance\nor\nSampling rate",
      "Max\nEdge\nLen."},
     {"Function Name", "Objects(s) to approximate using polygons",
      "Check for adaptive tessellation to a give tolerance\nUncheck for uniform sampling.\nOnly "
      "relevant for freeform spline input.",
      "Check to create only triangles in the output\nUnckech for general polygons",
      "If adaptive is checked, sets the used tolerance.\nIf adaptive unchecked, sets the uniform "
      "sampling rate.\nOnly relevant for freeform spline input.",
      "If positive, places an additional limit on the maximal\nedge length of the resulting "
      "polygons, in the output"}},
    {0, "SPlln", kKelmoSurfaceEvalPllnIcon, "VRN_MDLR_SRF_EVAL_PLLN_TESS", "Srf Plln Tess Eval",
     "Surfaces' polyline tessellation Evaluation",
     "Evaluate a polyline representation to input geometry that can be arbitrary set of "
     "surfaces",
     VrnMdlrSrfEvalPllnTess, nullptr, 0x22, 0, 0x2, 7, 2,
     {S, G, B, I, I, I, R},
     {"Name", "Surface", "Adaptive|C1", "Num\nof U\nIsocrvs", "Num\nof V\nIsocrvs",
      "Num\nof W\nIsocrvs", "Tolerance\nor\nSampling rate"},
     {"Function Name", "Objects(s) to represent as polyline/isoparametric curves",
      "Check for adaptive sampling to a give tolerance\nUncheck for uniform sampling.\nOnly "
      "relevant for freeform spline input.",
      "Sets the number of iso-parameter curves to use in 1st direction.\nOnly relevant for "
      "freeform spline input.",
      "Sets the number of iso-parameter curves to use in 2nd direction, if any.\nOnly relevant "
      "for freeform spline input.",
      "Sets the number of iso-parameter curves to use in 3rd direction, if any.\nOnly relevant "
      "for freeform spline input.",
      "If adaptive is checked, sets the used tolerance in each isocurve approximation.\nIf "
      "adaptive unchecked, sets the uniform sampling rate along isocurves.\nOnly relevant for "
      "freeform spline input."}},
    {0, "SrfVis", kKelmoSurfaceEvalVisIcon, "VRN_MDLR_SRF_VISUALIZE",
     "Srf property colored visualization", "Srf visualization",
     "Visualize a scalar property surface over the given tessellated surface geometry as "
     "colored coded data",
     VrnMdlrSrfEvalVisualize, nullptr, 0x22, 0, 0x2, 10, 2,
     {S, VisGeom, VisProp, I, V, C, S, R, B, V},
     {"Name", "Geometry", "Property", "Property\nCoord", "Min Max\nProperty values|D2",
      "Color Mapping", "Mapping\nFunction", "Poly Maximum\nEdge Length", "Draw\nColor Bar",
      "Color Bar\nPosition"},
     {"Function Name",
      "A (list of) surface(s)/polygons with uv parameterization to view a property\nas RG.",
      "A corresponding (list of) surface(s) with the same domain as the Geometry, to use as "
      "property value.",
      "The coordinate in the Property surface of the axis to use.  1 for x, 2 for y, etc.",
      "Minimum and maximum property values found during the evaluation.\nIf Min >= Max, the "
      "actual minimum and maximum values are recomputed and updated.",
      "Color map selection that will map the min/max property values to RGB.",
      "Optional mapping function, f(x), to map the scalar value like\"log(x)\".\nInput to this "
      "function is first normalized to [0,...,1] and the output is clipped to [0,...,1]",
      "Maximal edge length in Polygonal Approximation\n(controlling fineness of property "
      "display).",
      "Optionally draw a color bar at some location on the screen as a legend",
      "The XY location and scale (third coef.) of the color bar legend"}},
    {0, "SSInter", kKelmoSurfaceEvalInterIcon, "VRN_MDLR_SRF_EVAL_INTER",
     "Srf Srf Inter Evaluation", "Evaluate two surfaces' intersection(s)",
     "Evaluate the intersection location(s) of two given surfaces." KELMO_SRF_EVAL_NOTE,
     VrnMdlrSrfEvalIntersection, nullptr, 0x22, 0, 0x200, 7, 2,
     {S, F, F, R, R, R, B},
     {"Name", "1st Surface", "2nd Surface", "Step size", "Subdiv.\nTol.", "Numeric\nTolerance",
      "Euclidean\nspace result"},
     {"Function Name", "First Surface to intersect", "Second Surface to intersect",
      "Accuracy of parametric domain step size", "Tolerance of subdivision",
      "Accuracy of computation",
      "check to have the result returned in Euclidean space\nUncheck to get the parameter "
      "locations of the intersection(s) in the two given surfaces (in (u, v, r, t) space)"}},
    {0, "SSBlend", kKelmoSurfaceEvalBlendIcon, "VRN_MDLR_SRF_EVAL_BLEND",
     "Srf Srf Blend Evaluation", "Evaluate a blend of two surfaces",
     "Evaluate a blend (metamorphosis) of two given surfaces." KELMO_SRF_EVAL_NOTE,
     VrnMdlrSrfEvalBlend, nullptr, 0x1022, 0, 0x80, 4, 2,
     {S, F, F, R},
     {"Name", "1st Surface", "2nd Surface", "Blending\nFactor"},
     {"Function Name", "1st Surface to blend", "2nd Surface to blend",
      "Blending factor. [0, 1] for a convex blend,\nwith 0 for 1st surface, 1 for second curve"}},
};

} // namespace

void VrnMdlrSrfEvaluationRegister()
{
    KelmoMdlrDllRegister(EvalFunctions, static_cast<int>(std::size(EvalFunctions)),
                         "Surface Evaluation", kKelmoSurfaceEvalGroupIcon,
                         VRN_MDLR_INTERFACE_VERSION);
}
