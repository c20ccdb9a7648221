// The group "Surface Primitive Constructors": its rows and registration.
#include "KelmoDllSurfaces.h"
#include "VrnMdlrKitRows.h"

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

// Describes the primitive surface functions to the host as constant tables and registers them as
// one group. Each parameter table lists a function's input rows in order: type, label, tooltip
// and, where given, a default. PrimitiveFunctions ties such a table to a row style, an icon, a
// handler and a help text, and the register function hands the whole array over. No geometry is
// computed here; the handlers named in the rows do that work. Row position matters, since
// parameters are known by number, with the name row first.
constexpr VrnMdlrExprType S = VRN_MDLR_STRING_EXPR, R = VRN_MDLR_NUMERIC_EXPR,
                          P = VRN_MDLR_PT_VEC_EXPR, I = VRN_MDLR_INTEGER_EXPR,
                          B = VRN_MDLR_BOOLEAN_EXPR, C = VRN_MDLR_CURVE_EXPR,
                          E = VRN_MDLR_END_COND_EXPR, L = VRN_MDLR_CTLPT_TABLE_EXPR;
// What the row styles below give as their expression type; S is already taken by strings.
constexpr VrnMdlrExprType kSurface = VRN_MDLR_SURFACE_EXPR;

// One order and one length serve both U and V. The defaults give a 2 by 2 mesh over the square
// from -1 to 1 at Z = 0, and raising the order to 3 needs a length of 3 or more.
constexpr VrnMdlrParam kSrfPlaneParams[] = {
    VrnMdlrNameParam,
    {R, "Minimal\nX value", "Minimal X value of the planar surface", -1.0},
    {R, "Minimal\nY value", "Minimal Y value of the planar surface", -1.0},
    {R, "Maximal\nX value", "Maximal X value of the planar surface", 1.0},
    {R, "Maximal\nY value", "Maximal Y value of the planar surface", 1.0},
    {R, "Z Level", "Z level of the plane", 0.0},
    {I, "Orders", "Orders, in U and V, of the surface, typically linear (2)", 2},
    {I, "Lengths",
     "Lengths of control mesh, in U and V, typically linear (2).\nMust be larger or equal to "
     "the Orders",
     2},
};

// The centre row names no default of its own, unlike the radius and the checkbox. The sphere is
// exact only in rational form, because polynomials can't trace a circle.
constexpr VrnMdlrParam kSrfSphereParams[] = {
    VrnMdlrNameParam,
    {P, "Sphere\nCenter", "Center location of sphere"},
    {R, "Sphere radius", "Radius of sphere", 0.5},
    {B, "Rational Sphere",
     "Check to construct a precise rational sphere\nUncheck for a polynomial approximation of "
     "a sphere",
     true},
};

// The caps are separate switches, both on by default, so the cylinder can be a bare tube or closed
// at either end. The top cap comes before the bottom cap here, the reverse of the truncated cone's
// table.
constexpr VrnMdlrParam kSrfCylinParams[] = {
    VrnMdlrNameParam,
    {P, "Cylinder\nbase center", "Cylinder's base center location"},
    {R, "Cylinder\nradius", "cylinder's radius", 0.5},
    {R, "Cylinder\nheight", "Cylinder's height in Z", 1.0},
    {B, "Rational\ncylinder",
     "Check to construct a precise rational cylinder\nUncheck for a polynomial approximation "
     "of a cylinder",
     true},
    {B, "Top cap", "Check to add a top cap", true},
    {B, "Bottom cap", "Check to add a bottom cap", true},
};

// A single cap row is enough, as the cone narrows to a point at the other end.
constexpr VrnMdlrParam kSrfConeParams[] = {
    VrnMdlrNameParam,
    {P, "Cone base\ncenter", "Cone Center"},
    {R, "Cone\nradius", "Cone base  radius", 0.5},
    {R, "Cone\nheight", "cone Height in Z", 1.0},
    {B, "Rational\ncone",
     "Check to construct a precise rational cone\nUncheck for a polynomial approximation of a "
     "cone",
     true},
    {B, "Cone\nbase", "Check to add a base", true},
};

// Bottom comes before top for the radii and for the caps alike: rows 2 and 3 are the radii, 6 and
// 7 the caps. Cap handling taken over from the cylinder by position would swap the two.
constexpr VrnMdlrParam kSrfTconeParams[] = {
    VrnMdlrNameParam,
    {P, "TCone base\ncenter", "TCone Center"},
    {R, "TCone\nradius1", "TCone radius of bottom base", 0.5},
    {R, "TCone\nradius2", "TCone radius of top base", 0.3},
    {R, "TCone\nheight", "TCone height in Z", 1.0},
    {B, "Rational\nTCone",
     "Check to construct a precise rational tcone\nUncheck for a polynomial approximation of a "
     "tcone",
     true},
    {B, "TCone\nbottom cap", "Check to add a bottom cap", true},
    {B, "TCone\ntop cap", "Check to add a top cap", true},
};

// The defaults reach 0.8 + 0.2 = 1.0 from the axis and leave a hole of radius 0.8 - 0.2 = 0.6. A
// minor radius above the major one would make the torus cross itself.
constexpr VrnMdlrParam kSrfTorusParams[] = {
    VrnMdlrNameParam,
    {P, "Torus\nCenter", "Torus Center location"},
    {R, "Torus\nmajor\nradius", "Torus major radius", 0.8},
    {R, "Torus\nminor\nradius", "torus minor radius", 0.2},
    {B, "Rational\ntorus",
     "Check to construct a precise rational torus\nUncheck for a polynomial approximation of a "
     "torus",
     true},
};

// A cubic between the two boundary curves is fixed by two end positions and two end tangents,
// hence four curves. Positions fill rows 1 and 2, tangents rows 3 and 4.
constexpr VrnMdlrParam kSrfHermiteParams[] = {
    VrnMdlrNameParam,
    {C, "Start Position\nvector field",
     "A vector field (curve) representing the starting position of the Hermite surface"},
    {C, "End Position\nvector field",
     "A vector field (curve) representing the starting position of the Hermite surface"},
    {C, "Start Tangent\nvector field",
     "A vector field (curve) representing the starting tangents of the Hermite surface"},
    {C, "End Tangent\nvector field",
     "A vector field (curve) representing the ending tangents of Hermite surface"},
};

// There is no order row because a Bezier surface's order equals its mesh length in each direction.
// Lengths 3 and 4 call for 12 control points and give orders 3 and 4.
constexpr VrnMdlrParam kSrfBezierParams[] = {
    VrnMdlrNameParam,
    {I, "U length", "Length of Bezier control mesh in the U direction"},
    {I, "V length", "Length of Bezier control mesh in the V direction"},
    {L, "Control Points",
     "List of (U length * V length) control points.\n\n" KELMO_SRF_LIST_EDIT_HELP},
};

// Orders and lengths are separate here, except that a clamped B-spline can't have a length below
// its order. Lengths 4 and 5 call for 20 control points, whatever the orders.
constexpr VrnMdlrParam kSrfBsplineParams[] = {
    VrnMdlrNameParam,
    {I, "U order", "The U order of the surface"},
    {I, "V order", "The V order of the surface"},
    {I, "U length", "Length of B-spline control mesh in the U direction"},
    {I, "V length", "Length of B-spline control mesh in the V direction"},
    {E, "End\nConditions",
     "Select end conditions: open (clamped), float, or periodic end conditions"},
    {L, "Control Points",
     "List of (U length * V length) control points.\n\n" KELMO_SRF_LIST_EDIT_HELP},
};

// The lengths size the resulting control mesh, not the list: unlike in the two tables above, the
// number of points isn't given as U length times V length.
constexpr VrnMdlrParam kSrfInterpolParams[] = {
    VrnMdlrNameParam,
    {I, "U order", "The U order of the surface"},
    {I, "V order", "The V order of the surface"},
    {I, "U length", "Length of control mesh in the U direction"},
    {I, "V length", "Length of control mesh in the V direction"},
    {L, "Control\nPoints",
     "List of points to interpolate/approximate.\n\n" KELMO_SRF_LIST_EDIT_HELP},
};

// Used by the rows from plane to Hermite, which have no control point list to edit. The two styles
// below leave out the hide flag and add the point size flag.
constexpr VrnMdlrRowStyle kMakeHidingSurfaceRows{
    VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE, kSurface};
constexpr VrnMdlrRowStyle kMakeSizedSurfaceRows{
    VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE | VRN_MDLR_FLAG_POINT_SIZE, kSurface};
// Differs from the style above only in VRN_MDLR_FLAG_WXYZ. Bezier and B-spline use it;
// interpolation does not, and its points are typically (u, v, x, y, z).
constexpr VrnMdlrRowStyle kMakeSizedWeightedSurfaceRows{
    VRN_MDLR_FLAG_WXYZ | VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE | VRN_MDLR_FLAG_POINT_SIZE,
    kSurface};

// clang-format off
const VrnMdlrKitRow PrimitiveFunctions[] = {
    VrnMdlrRow(kMakeHidingSurfaceRows, "VRN_MDLR_SRF_PLANE", "Plane Srf",
               "Plane surface constructor",
               kKelmoSurfacePlaneIcon, SrfPlaneFunc, "SPlane", kSrfPlaneParams,
               "Constructs a planar surface, in a constant Z plane, given four min/max\nXY "
               "dimensions and Z elevation"),
    VrnMdlrRow(kMakeHidingSurfaceRows, "VRN_MDLR_SRF_SPHERE", "Sphere srf",
               "Sphere surface constructor",
               kKelmoSurfaceSphereIcon, SrfSphereFunc, "SSPhere", kSrfSphereParams,
               "Constructs a sphere surface, given its center location and radius"),
    VrnMdlrRow(kMakeHidingSurfaceRows, "VRN_MDLR_SRF_CYLIN", "Cylin Srf",
               "Constructs a cylinder surface",
               kKelmoSurfaceCylinIcon, SrfCylinFunc, "SCylin", kSrfCylinParams,
               "Creates a cylinder surface along Z, given its base location,\nheight vector, "
               "radius, and option caps"),
    VrnMdlrRow(kMakeHidingSurfaceRows, "VRN_MDLR_SRF_CONE", "Cone Srf",
               "Constructs a cone surface",
               kKelmoSurfaceConeIcon, SrfConeFunc, "SCone", kSrfConeParams,
               "Constructs a cone surface along Z, given its base location,\nheight vector, "
               "radius, and option cap"),
    VrnMdlrRow(kMakeHidingSurfaceRows, "VRN_MDLR_SRF_TCONE", "TCone Srf",
               "Constructs a truncated cone surface",
               kKelmoSurfaceTConeIcon, SrfTConeFunc, "STCone", kSrfTconeParams,
               "Constructs a truncated cone surface along Z, given its base location,\nheight "
               "vector, two radii, and option caps"),
    VrnMdlrRow(kMakeHidingSurfaceRows, "VRN_MDLR_SRF_TORUS", "Torus Srf",
               "Constructs a torus surface",
               kKelmoSurfaceTorusIcon, SrfTorusFunc, "STorus", kSrfTorusParams,
               "Creates a horizontal torus surface, given its center local,\nmajor and minor "
               "radii"),
    VrnMdlrRow(kMakeHidingSurfaceRows, "VRN_MDLR_SRF_HERMITE", "Hermite Srf",
               "Cubic Hermite surface",
               kKelmoSurfaceHermiteIcon, SrfHermiteFunc, "SHermite", kSrfHermiteParams,
               "Creates a cubic Hermite surface through two position univariate (curve)\nvectors "
               "fields and two tangents univariate (curve) vectors fields.\n\n"
               KELMO_SRF_DROP_HELP),
    VrnMdlrRow(kMakeSizedWeightedSurfaceRows, "VRN_MDLR_SRF_BEZIER", "Bezier Srf",
               "A Bezier surface",
               kKelmoSurfaceBezierIcon, SrfBezierFunc, "SBezier", kSrfBezierParams,
               "Creates a Bezier surface from a list of control points. Control point editing:\n"
               KELMO_SRF_LIST_EDIT_HELP),
    VrnMdlrRow(kMakeSizedWeightedSurfaceRows, "VRN_MDLR_SRF_BSPLINE", "B-spline Srf",
               "A B-spline surface",
               kKelmoSurfaceBsplineIcon, SrfBsplineFunc, "SBSpline", kSrfBsplineParams,
               "Creates a Bspline surface from a list of control points. Control point editing:\n"
               KELMO_SRF_LIST_EDIT_HELP),
    VrnMdlrRow(kMakeSizedSurfaceRows, "VRN_MDLR_SRF_INTERPOL", "Srf Interp.",
               "Surface Interpolation",
               kKelmoSurfaceInterpIcon, SrfInterpFunc, "SInterp", kSrfInterpolParams,
               "Creates a surface by interpolating/approximating a list of points.\nControl "
               "points are typically of dimension R^5 for (U, V, x, y, z) values where (u, v) "
               "specifies the domain and (x, y, z) the range.\nControl point editing:\n"
               KELMO_SRF_LIST_EDIT_HELP),
};
// clang-format on

} // namespace

void KelmoDllSurfaceCreate1Register()
{
    // No count is passed and the table has no end marker, so a new row needs only its place in the
    // array. The array is static and outlives this call.
    VrnMdlrRegisterGroup(PrimitiveFunctions, "Surface Primitive Constructors",
                         kKelmoSurfacePrimitivesIcon);
}
