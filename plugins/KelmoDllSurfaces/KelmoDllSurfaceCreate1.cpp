// The group "Surface Primitive Constructors": its rows and registration.
#include "KelmoDllSurfaces.h"

#include "KelmoDllSurfaceBezierIcon.xpm"
#include "KelmoDllSurfaceBsplineIcon.xpm"
#include "KelmoDllSurfaceConeIcon.xpm"
#include "KelmoDllSurfaceCylinIcon.xpm"
#include "KelmoDllSurfaceHermiteIcon.xpm"
#include "KelmoDllSurfaceInterpIcon.xpm"
#include "KelmoDllSurfacePlaneIcon.xpm"
#include "KelmoDllSurfacePrimitivesIcon.xpm"
#include "KelmoDllSurfaceSphereIcon.xpm"
#include "KelmoDllSurfaceTConeIcon.xpm"
#include "KelmoDllSurfaceTorusIcon.xpm"

namespace
{

constexpr VrnMdlrExprType S = VRN_MDLR_STRING_EXPR, R = VRN_MDLR_NUMERIC_EXPR,
                          P = VRN_MDLR_PT_VEC_EXPR, I = VRN_MDLR_INTEGER_EXPR,
                          B = VRN_MDLR_BOOLEAN_EXPR, C = VRN_MDLR_CURVE_EXPR,
                          E = VRN_MDLR_END_COND_EXPR, L = VRN_MDLR_CTLPT_TABLE_EXPR;
constexpr VrnMdlrExprType kSurface = VRN_MDLR_SURFACE_EXPR;

VrnMdlrFuncTableStruct PrimitiveFunctions[] = {
    {0, "SPlane", kKelmoSurfacePlaneIcon, "VRN_MDLR_SRF_PLANE", "Plane Srf",
     "Plane surface constructor",
     "Constructs a planar surface, in a constant Z plane, given four min/max\nXY dimensions "
     "and Z elevation",
     SrfPlaneFunc, nullptr, 0x1022, 0, kSurface, 8, 2,
     {S, R, R, R, R, R, I, I},
     {"Name", "Minimal\nX value", "Minimal\nY value", "Maximal\nX value", "Maximal\nY value",
      "Z Level", "Orders", "Lengths"},
     {"Function Name", "Minimal X value of the planar surface",
      "Minimal Y value of the planar surface", "Maximal X value of the planar surface",
      "Maximal Y value of the planar surface", "Z level of the plane",
      "Orders, in U and V, of the surface, typically linear (2)",
      "Lengths of control mesh, in U and V, typically linear (2).\nMust be larger or equal to "
      "the Orders"}},
    {0, "SSPhere", kKelmoSurfaceSphereIcon, "VRN_MDLR_SRF_SPHERE", "Sphere srf",
     "Sphere surface constructor",
     "Constructs a sphere surface, given its center location and radius", SrfSphereFunc,
     nullptr, 0x1022, 0, kSurface, 4, 2,
     {S, P, R, B},
     {"Name", "Sphere\nCenter", "Sphere radius", "Rational Sphere"},
     {"Function Name", "Center location of sphere", "Radius of sphere",
      "Check to construct a precise rational sphere\nUncheck for a polynomial approximation of "
      "a sphere"}},
    {0, "SCylin", kKelmoSurfaceCylinIcon, "VRN_MDLR_SRF_CYLIN", "Cylin Srf",
     "Constructs a cylinder surface",
     "Creates a cylinder surface along Z, given its base location,\nheight vector, radius, and "
     "option caps",
     SrfCylinFunc, nullptr, 0x1022, 0, kSurface, 7, 2,
     {S, P, R, R, B, B, B},
     {"Name", "Cylinder\nbase center", "Cylinder\nradius", "Cylinder\nheight",
      "Rational\ncylinder", "Top cap", "Bottom cap"},
     {"Function Name", "Cylinder's base center location", "cylinder's radius",
      "Cylinder's height in Z",
      "Check to construct a precise rational cylinder\nUncheck for a polynomial approximation "
      "of a cylinder",
      "Check to add a top cap", "Check to add a bottom cap"}},
    {0, "SCone", kKelmoSurfaceConeIcon, "VRN_MDLR_SRF_CONE", "Cone Srf",
     "Constructs a cone surface",
     "Constructs a cone surface along Z, given its base location,\nheight vector, radius, and "
     "option cap",
     SrfConeFunc, nullptr, 0x1022, 0, kSurface, 6, 2,
     {S, P, R, R, B, B},
     {"Name", "Cone base\ncenter", "Cone\nradius", "Cone\nheight", "Rational\ncone",
      "Cone\nbase"},
     {"Function Name", "Cone Center", "Cone base  radius", "cone Height in Z",
      "Check to construct a precise rational cone\nUncheck for a polynomial approximation of a "
      "cone",
      "Check to add a base"}},
    {0, "STCone", kKelmoSurfaceTConeIcon, "VRN_MDLR_SRF_TCONE", "TCone Srf",
     "Constructs a truncated cone surface",
     "Constructs a truncated cone surface along Z, given its base location,\nheight vector, two "
     "radii, and option caps",
     SrfTConeFunc, nullptr, 0x1022, 0, kSurface, 8, 2,
     {S, P, R, R, R, B, B, B},
     {"Name", "TCone base\ncenter", "TCone\nradius1", "TCone\nradius2", "TCone\nheight",
      "Rational\nTCone", "TCone\nbottom cap", "TCone\ntop cap"},
     {"Function Name", "TCone Center", "TCone radius of bottom base", "TCone radius of top base",
      "TCone height in Z",
      "Check to construct a precise rational tcone\nUncheck for a polynomial approximation of a "
      "tcone",
      "Check to add a bottom cap", "Check to add a top cap"}},
    {0, "STorus", kKelmoSurfaceTorusIcon, "VRN_MDLR_SRF_TORUS", "Torus Srf",
     "Constructs a torus surface",
     "Creates a horizontal torus surface, given its center local,\nmajor and minor radii",
     SrfTorusFunc, nullptr, 0x1022, 0, kSurface, 5, 2,
     {S, P, R, R, B},
     {"Name", "Torus\nCenter", "Torus\nmajor\nradius", "Torus\nminor\nradius",
      "Rational\ntorus"},
     {"Function Name", "Torus Center location", "Torus major radius", "torus minor radius",
      "Check to construct a precise rational torus\nUncheck for a polynomial approximation of a "
      "torus"}},
    {0, "SHermite", kKelmoSurfaceHermiteIcon, "VRN_MDLR_SRF_HERMITE", "Hermite Srf",
     "Cubic Hermite surface",
     "Creates a cubic Hermite surface through two position univariate (curve)\nvectors fields "
     "and two tangents univariate (curve) vectors fields.\n\n" KELMO_SRF_DROP_HELP,
     SrfHermiteFunc, nullptr, 0x1022, 0, kSurface, 5, 2,
     {S, C, C, C, C},
     {"Name", "Start Position\nvector field", "End Position\nvector field",
      "Start Tangent\nvector field", "End Tangent\nvector field"},
     {"Function Name",
      "A vector field (curve) representing the starting position of the Hermite surface",
      "A vector field (curve) representing the starting position of the Hermite surface",
      "A vector field (curve) representing the starting tangents of the Hermite surface",
      "A vector field (curve) representing the ending tangents of Hermite surface"}},
    {0, "SBezier", kKelmoSurfaceBezierIcon, "VRN_MDLR_SRF_BEZIER", "Bezier Srf",
     "A Bezier surface",
     "Creates a Bezier surface from a list of control points. Control point editing:\n"
     KELMO_SRF_LIST_EDIT_HELP,
     SrfBezierFunc, nullptr, 0x101024, 0, kSurface, 4, 2,
     {S, I, I, L},
     {"Name", "U length", "V length", "Control Points"},
     {"Function Name", "Length of Bezier control mesh in the U direction",
      "Length of Bezier control mesh in the V direction",
      "List of (U length * V length) control points.\n\n" KELMO_SRF_LIST_EDIT_HELP}},
    {0, "SBSpline", kKelmoSurfaceBsplineIcon, "VRN_MDLR_SRF_BSPLINE", "B-spline Srf",
     "A B-spline surface",
     "Creates a Bspline surface from a list of control points. Control point editing:\n"
     KELMO_SRF_LIST_EDIT_HELP,
     SrfBsplineFunc, nullptr, 0x101024, 0, kSurface, 7, 2,
     {S, I, I, I, I, E, L},
     {"Name", "U order", "V order", "U length", "V length", "End\nConditions",
      "Control Points"},
     {"Function Name", "The U order of the surface", "The V order of the surface",
      "Length of B-spline control mesh in the U direction",
      "Length of B-spline control mesh in the V direction",
      "Select end conditions: open (clamped), float, or periodic end conditions",
      "List of (U length * V length) control points.\n\n" KELMO_SRF_LIST_EDIT_HELP}},
    {0, "SInterp", kKelmoSurfaceInterpIcon, "VRN_MDLR_SRF_INTERPOL", "Srf Interp.",
     "Surface Interpolation",
     "Creates a surface by interpolating/approximating a list of points.\nControl points are "
     "typically of dimension R^5 for (U, V, x, y, z) values where (u, v) specifies the domain "
     "and (x, y, z) the range.\nControl point editing:\n" KELMO_SRF_LIST_EDIT_HELP,
     SrfInterpFunc, nullptr, 0x101020, 0, kSurface, 6, 2,
     {S, I, I, I, I, L},
     {"Name", "U order", "V order", "U length", "V length", "Control\nPoints"},
     {"Function Name", "The U order of the surface", "The V order of the surface",
      "Length of control mesh in the U direction", "Length of control mesh in the V direction",
      "List of points to interpolate/approximate.\n\n" KELMO_SRF_LIST_EDIT_HELP}},
};

} // namespace

void KelmoDllSurfaceCreate1Register()
{
    KelmoMdlrDllRegister(PrimitiveFunctions, 10, "Surface Primitive Constructors",
                         kKelmoSurfacePrimitivesIcon, VRN_MDLR_INTERFACE_VERSION);
}
