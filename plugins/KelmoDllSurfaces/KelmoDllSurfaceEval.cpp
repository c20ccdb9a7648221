// The group "Surface Evaluation": its rows and registration.
#include "KelmoDllSurfaces.h"
#include "VrnMdlrKitRows.h"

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

// Short names for the parameter kinds, to keep the tables below narrow. V is the vector kind and
// has nothing to do with the V parameter of a surface, which is a number and so has kind R. The
// unnamed namespace keeps these letters local to the file.
constexpr VrnMdlrExprType S = VRN_MDLR_STRING_EXPR, F = VRN_MDLR_SURFACE_EXPR,
                          R = VRN_MDLR_NUMERIC_EXPR, V = VRN_MDLR_VECTOR_EXPR,
                          I = VRN_MDLR_INTEGER_EXPR, B = VRN_MDLR_BOOLEAN_EXPR,
                          D = VRN_MDLR_SRF_DIR_EXPR, C = VRN_MDLR_COLOR_MAP_EXPR;
// Objects of many kinds (polygons, curves, surfaces, trimmed surfaces,
// trivariates and the other freeforms, lists); the visualisation's geometry
// (polygons, surfaces, lists) and property (surfaces, lists).
constexpr VrnMdlrExprType G = VRN_MDLR_ANY_SHAPE_EXPR | VRN_MDLR_LIST_EXPR,
                          VisGeom = VRN_MDLR_POLY_EXPR | VRN_MDLR_SURFACE_EXPR | VRN_MDLR_LIST_EXPR,
                          VisProp = VRN_MDLR_SURFACE_EXPR | VRN_MDLR_LIST_EXPR;

// Joined to the tooltip by string literal concatenation, so KELMO_SRF_DROP_HELP has to be a
// literal too. The two line breaks leave a blank line before it. The two tessellation rows and the
// visualisation row go without this note.
#define KELMO_SRF_EVAL_NOTE "\n\n" KELMO_SRF_DROP_HELP

// Shared by the position, tangent, normal and curvature tables, so a change of wording here shows
// in all four. It has to stay right after the name, at position 1.
constexpr VrnMdlrParam kSurfaceParam = {F, "Surface", "Surface to evaluate"};
// Position 2 in the four tables that use it, which is where VrnMdlrSrfEvalLclClass binds U. The
// default 0.0 need not lie in the surface's domain, for example [1, 2]; InDomain sets the
// control's range and checks the value before anything is evaluated.
constexpr VrnMdlrParam kUParam = {R, "U Param.", "Surface's U parameter location to evaluate at",
                                  0.0};
// Position 3, bound to V right after U. InDomain names 2 and 3 as plain numbers when it sets the
// ranges, so swapping or moving these two entries means changing that code as well.
constexpr VrnMdlrParam kVParam = {R, "V Param.", "Surface's V parameter location to evaluate at",
                                  0.0};

// The position of an entry is its parameter number: the name is 0 and the surface is 1. The data
// types that read the parameters bind by these numbers, not by label, so an entry inserted in the
// middle of a table shifts the meaning of those after it.
constexpr VrnMdlrParam kSrfDomainParams[] = {
    VrnMdlrNameParam,
    {F, "Surface", "Surface to evaluate its domain"},
};

// The common start of the point evaluations. The tangent, normal and curvature tables repeat these
// four entries and add their own from position 4, which lets their data types derive from
// VrnMdlrSrfEvalLclClass.
constexpr VrnMdlrParam kSrfEvalParams[] = {
    VrnMdlrNameParam,
    kSurfaceParam,
    kUParam,
    kVParam,
};

// Direction and unit length are 4 and 5, in the order VrnMdlrSrfEvalTangentLclClass binds them.
// The default direction holds U constant, so the tangent given first is the one that runs along V.
constexpr VrnMdlrParam kSrfEvalTanParams[] = {
    VrnMdlrNameParam,
    kSurfaceParam,
    kUParam,
    kVParam,
    {D, "Tangent\nDirection", "Select between U or V direction (row or column)", CAGD_CONST_U_DIR},
    {B, "Unit Length", "Check to normalize the evaluated vector", true},
};

// Without a direction entry the unit length box moves up to position 4, where the tangent table
// has its direction. The two tables therefore need different data types.
constexpr VrnMdlrParam kSrfEvalNrmlParams[] = {
    VrnMdlrNameParam,
    kSurfaceParam,
    kUParam,
    kVParam,
    {B, "Unit Length", "Check to normalize the evaluated vector", true},
};

// The box at position 4 is bound to DirInUV, which is handed to the curvature evaluation and
// decides whether the directions come back as (du, dv) pairs or as vectors in space.
constexpr VrnMdlrParam kSrfEvalCrvtrParams[] = {
    VrnMdlrNameParam,
    kSurfaceParam,
    kUParam,
    kVParam,
    {B, "Directions\nin UV space",
     "Check to return the principal directions in UV space\nUncheck for principal direction "
     "in Euclidean space",
     true},
};

// The numeric tracing box at position 3 splits the rest: the step size and the two tolerances at 5
// to 7 are described for numeric tracing, while 4 is a general accuracy setting. None of the
// optional-looking entries names a default here.
constexpr VrnMdlrParam kSrfEvalSilhParams[] = {
    VrnMdlrNameParam,
    {F, "Surface", "Surface to evaluate its silhouettes"},
    {V, "View Dir", "Direction of viewing the silhouette on geometry"},
    {B, "Numeric\nTracing",
     "Check for numeric silhouette tracing\nUncheck for polygonal based silhouette tracing"},
    {R, "Numeric\nTolerance",
     "Accuracy handle on the silhouette evaluation\nThe larger Tolerance is the merrier"},
    {R, "Silhouette\nStep size", "Step size of numeric tracing"},
    {R, "Silhouette\nSubdiv. Tol.", "Subdivision tolerance of numeric tracing"},
    {R, "Silhouette\nNumeric. Tol.", "Numeric tolerance of numeric tracing"},
};

// Same shape as the domain table, a name and one surface, so both evaluations read their
// parameters through the plain SrfOnlyData. Only the help text differs.
constexpr VrnMdlrParam kSrfEvalBndryParams[] = {
    VrnMdlrNameParam,
    {F, "Surface", "Surface to evaluate its boundary"},
};

// The number at position 4 changes its meaning with the adaptive box at 2: 0.01 is a tolerance
// when the box is checked and a sampling rate when it is not. A value that suits one mode is
// seldom fit for the other. The edge length limit at 5 applies when it is positive.
constexpr VrnMdlrParam kSrfEvalPlgnTessParams[] = {
    VrnMdlrNameParam,
    {G, "Object", "Objects(s) to approximate using polygons"},
    {B, "Adaptive",
     "Check for adaptive tessellation to a give tolerance\nUncheck for uniform sampling.\nOnly "
     "relevant for freeform spline input."},
    {B, "Triangles\nOnly",
     "Check to create only triangles in the output\nUnckech for general polygons"},
    {R, "Tolerance\nor\nSampling rate",
     "If adaptive is checked, sets the used tolerance.\nIf adaptive unchecked, sets the uniform "
     "sampling rate.\nOnly relevant for freeform spline input."},
    {R, "Max\nEdge\nLen.",
     "If positive, places an additional limit on the maximal\nedge length of the resulting "
     "polygons, in the output"},
};

// The isocurve counts at 3, 4 and 5 stand for the U, V and W directions. Kind G admits objects
// with fewer directions, so a curve has no use for the last two and a surface none for W. The
// number at 6 is a tolerance or a sampling rate, depending on the box at 2.
constexpr VrnMdlrParam kSrfEvalPllnTessParams[] = {
    VrnMdlrNameParam,
    {G, "Surface", "Objects(s) to represent as polyline/isoparametric curves"},
    {B, "Adaptive|C1",
     "Check for adaptive sampling to a give tolerance\nUncheck for uniform sampling.\nOnly "
     "relevant for freeform spline input."},
    {I, "Num\nof U\nIsocrvs",
     "Sets the number of iso-parameter curves to use in 1st direction.\nOnly relevant for "
     "freeform spline input."},
    {I, "Num\nof V\nIsocrvs",
     "Sets the number of iso-parameter curves to use in 2nd direction, if any.\nOnly relevant "
     "for freeform spline input."},
    {I, "Num\nof W\nIsocrvs",
     "Sets the number of iso-parameter curves to use in 3rd direction, if any.\nOnly relevant "
     "for freeform spline input."},
    {R, "Tolerance\nor\nSampling rate",
     "If adaptive is checked, sets the used tolerance in each isocurve approximation.\nIf "
     "adaptive unchecked, sets the uniform sampling rate along isocurves.\nOnly relevant for "
     "freeform spline input."},
};

// Geometry and property are matched by their domains, so a list of surfaces needs a corresponding
// list of properties. The coordinate at 3 counts from 1, so 3 picks z. Minimum and maximum share
// the one vector at 4: (0, 5) fixes the range, whereas (0, 0) has it recomputed, since the minimum
// is not below the maximum. The mapping function sees the value after it is normalized to that
// range: with (0, 5), a property of 2.5 arrives as 0.5.
constexpr VrnMdlrParam kSrfVisualizeParams[] = {
    VrnMdlrNameParam,
    {VisGeom, "Geometry",
     "A (list of) surface(s)/polygons with uv parameterization to view a property\nas RG."},
    {VisProp, "Property",
     "A corresponding (list of) surface(s) with the same domain as the Geometry, to use as "
     "property value."},
    {I, "Property\nCoord",
     "The coordinate in the Property surface of the axis to use.  1 for x, 2 for y, etc."},
    {V, "Min Max\nProperty values|D2",
     "Minimum and maximum property values found during the evaluation.\nIf Min >= Max, the "
     "actual minimum and maximum values are recomputed and updated."},
    {C, "Color Mapping", "Color map selection that will map the min/max property values to RGB."},
    {S, "Mapping\nFunction",
     "Optional mapping function, f(x), to map the scalar value like\"log(x)\".\nInput to this "
     "function is first normalized to [0,...,1] and the output is clipped to [0,...,1]"},
    {R, "Poly Maximum\nEdge Length",
     "Maximal edge length in Polygonal Approximation\n(controlling fineness of property "
     "display)."},
    {B, "Draw\nColor Bar",
     "Optionally draw a color bar at some location on the screen as a legend"},
    {V, "Color Bar\nPosition", "The XY location and scale (third coef.) of the color bar legend"},
};

// The last box changes the kind of result, not just its accuracy: points in space when checked,
// otherwise (u, v, r, t) with u, v on the first surface and r, t on the second. The order of the
// two surfaces therefore matters.
constexpr VrnMdlrParam kSrfEvalInterParams[] = {
    VrnMdlrNameParam,
    {F, "1st Surface", "First Surface to intersect"},
    {F, "2nd Surface", "Second Surface to intersect"},
    {R, "Step size", "Accuracy of parametric domain step size"},
    {R, "Subdiv.\nTol.", "Tolerance of subdivision"},
    {R, "Numeric\nTolerance", "Accuracy of computation"},
    {B, "Euclidean\nspace result",
     "check to have the result returned in Euclidean space\nUncheck to get the parameter "
     "locations of the intersection(s) in the two given surfaces (in (u, v, r, t) space)"},
};

// The factor at position 3 weighs the second surface: 0 gives the first, 1 the second, and the
// default 0.5 lies halfway. Swapping the two surfaces has the same effect as replacing a factor f
// by 1 - f.
constexpr VrnMdlrParam kSrfEvalBlendParams[] = {
    VrnMdlrNameParam,
    {F, "1st Surface", "1st Surface to blend"},
    {F, "2nd Surface", "2nd Surface to blend"},
    {R, "Blending\nFactor",
     "Blending factor. [0, 1] for a convex blend,\nwith 0 for 1st surface, 1 for second curve",
     0.5},
};

// Used by the curvature and intersection rows. A style bundles the flags and result kind that
// several rows share, so an edit here reaches each row that names it.
constexpr VrnMdlrRowStyle kEvalListRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                                    VRN_MDLR_LIST_EXPR};
// Differs from the plain number style by the negate flag alone, and the polygonal tessellation row
// is its one user.
constexpr VrnMdlrRowStyle kEvalNegatableNumberRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON |
                                                   VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE,
                                               VRN_MDLR_NUMERIC_EXPR};
// The style of six rows: domain, position, silhouette, boundary, polyline tessellation and
// visualisation. Look at all of them before changing a flag here.
constexpr VrnMdlrRowStyle kEvalPlainNumberRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                                           VRN_MDLR_NUMERIC_EXPR};
// For the tangent and normal rows, whose functions both insert a vector object.
constexpr VrnMdlrRowStyle kEvalPointRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                                     VRN_MDLR_PT_VEC_EXPR};
// The blend row's style. Its result is a surface, and it carries the negate flag like the polygon
// row.
constexpr VrnMdlrRowStyle kEvalSurfaceRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON |
                                           VRN_MDLR_FLAG_NEGATE,
                                       VRN_MDLR_SURFACE_EXPR};

// clang-format off
const VrnMdlrKitRow EvalFunctions[] = {
    VrnMdlrRow(kEvalPlainNumberRows, "VRN_MDLR_SRF_DOMAIN", "Srf Domain",
               "Evaluate the surface's domain",
               kKelmoSurfaceEvalDomainIcon, VrnMdlrSrfEvalDomain, "SDomain", kSrfDomainParams,
               "Evaluate a surface's parameter domain as a list (UMin, UMax, VMin, VMax)."
               KELMO_SRF_EVAL_NOTE),
    VrnMdlrRow(kEvalPlainNumberRows, "VRN_MDLR_SRF_EVAL", "Srf Eval",
               "Evaluate the surface's position",
               kKelmoSurfaceEvalPosIcon, VrnMdlrSrfEval, "SEval", kSrfEvalParams,
               "Evaluate a surface's position at a given parameter location." KELMO_SRF_EVAL_NOTE),
    VrnMdlrRow(kEvalPointRows, "VRN_MDLR_SRF_EVAL_TAN", "Srf Tan Eval",
               "Evaluate the surface' tangent",
               kKelmoSurfaceEvalTanIcon, VrnMdlrSrfEvalTangent, "STangent", kSrfEvalTanParams,
               "Evaluate surface's tangent at a given parameter location." KELMO_SRF_EVAL_NOTE),
    VrnMdlrRow(kEvalPointRows, "VRN_MDLR_SRF_EVAL_NRML", "Srf Nrml Eval",
               "Evaluate the surface's normal",
               kKelmoSurfaceEvalNrmlIcon, VrnMdlrSrfEvalNormal, "SNormal", kSrfEvalNrmlParams,
               "Evaluate a surface's normal at a given parameter location." KELMO_SRF_EVAL_NOTE),
    VrnMdlrRow(kEvalListRows, "VRN_MDLR_SRF_EVAL_CRVTR", "Srf Crvtr Eval",
               "Evaluate the surface's curvature",
               kKelmoSurfaceEvalCrvtrIcon, VrnMdlrSrfEvalCurvature, "SCrvtr", kSrfEvalCrvtrParams,
               "Evaluate a surface's curvature information at a given parameter location."
               KELMO_SRF_EVAL_NOTE),
    VrnMdlrRow(kEvalPlainNumberRows, "VRN_MDLR_SRF_EVAL_SILH", "Srf SIlhouette Eval",
               "Evaluate the surface's silhouettes",
               kKelmoSurfaceEvalSilhIcon, VrnMdlrSrfEvalSilhouette, "SSilh", kSrfEvalSilhParams,
               "Evaluate the geometry's silhouettes from a given view direction,\nas a piecewise "
               "linear approximation." KELMO_SRF_EVAL_NOTE),
    VrnMdlrRow(kEvalPlainNumberRows, "VRN_MDLR_SRF_EVAL_BNDRY", "Srf Boundary Eval",
               "Evaluate the surface's boundary",
               kKelmoSurfaceEvalBndryIcon, VrnMdlrSrfEvalBoundary, "SBndry", kSrfEvalBndryParams,
               "Evaluate the surface's four boundary curves." KELMO_SRF_EVAL_NOTE),
    VrnMdlrRow(kEvalNegatableNumberRows, "VRN_MDLR_SRF_EVAL_PLGN_TESS", "Srf Plgn. Tess. Eval",
               "Surfaces' polygonal tessellation  Evaluation",
               kKelmoSurfaceEvalPlgnIcon, VrnMdlrSrfEvalPlgnTess, "SPlgn", kSrfEvalPlgnTessParams,
               "Evaluate a polygonal representation to input geometry that can be arbitrary set "
               "of surfaces and polygonal input geometry"),
    VrnMdlrRow(kEvalPlainNumberRows, "VRN_MDLR_SRF_EVAL_PLLN_TESS", "Srf Plln Tess Eval",
               "Surfaces' polyline tessellation Evaluation",
               kKelmoSurfaceEvalPllnIcon, VrnMdlrSrfEvalPllnTess, "SPlln", kSrfEvalPllnTessParams,
               "Evaluate a polyline representation to input geometry that can be arbitrary set "
               "of surfaces"),
    VrnMdlrRow(kEvalPlainNumberRows, "VRN_MDLR_SRF_VISUALIZE", "Srf property colored visualization",
               "Srf visualization",
               kKelmoSurfaceEvalVisIcon, VrnMdlrSrfEvalVisualize, "SrfVis", kSrfVisualizeParams,
               "Visualize a scalar property surface over the given tessellated surface geometry "
               "as colored coded data"),
    VrnMdlrRow(kEvalListRows, "VRN_MDLR_SRF_EVAL_INTER", "Srf Srf Inter Evaluation",
               "Evaluate two surfaces' intersection(s)",
               kKelmoSurfaceEvalInterIcon, VrnMdlrSrfEvalIntersection, "SSInter",
               kSrfEvalInterParams,
               "Evaluate the intersection location(s) of two given surfaces." KELMO_SRF_EVAL_NOTE),
    VrnMdlrRow(kEvalSurfaceRows, "VRN_MDLR_SRF_EVAL_BLEND", "Srf Srf Blend Evaluation",
               "Evaluate a blend of two surfaces",
               kKelmoSurfaceEvalBlendIcon, VrnMdlrSrfEvalBlend, "SSBlend", kSrfEvalBlendParams,
               "Evaluate a blend (metamorphosis) of two given surfaces." KELMO_SRF_EVAL_NOTE),
};
// clang-format on

} // namespace

// EvalFunctions and the tables it refers to have static storage, so pointers to them stay valid
// after this call returns.
void VrnMdlrSrfEvaluationRegister()
{
    VrnMdlrRegisterGroup(EvalFunctions, "Surface Evaluation", kKelmoSurfaceEvalGroupIcon);
}
