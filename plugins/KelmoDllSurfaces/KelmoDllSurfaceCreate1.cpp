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

constexpr VrnMdlrExprType S = VRN_MDLR_STRING_EXPR, R = VRN_MDLR_NUMERIC_EXPR,
                          P = VRN_MDLR_PT_VEC_EXPR, I = VRN_MDLR_INTEGER_EXPR,
                          B = VRN_MDLR_BOOLEAN_EXPR, C = VRN_MDLR_CURVE_EXPR,
                          E = VRN_MDLR_END_COND_EXPR, L = VRN_MDLR_CTLPT_TABLE_EXPR;
constexpr VrnMdlrExprType kSurface = VRN_MDLR_SURFACE_EXPR;

constexpr VrnMdlrParam kSrfPlaneParams[] = {
    {S, "Name", "Function Name"},
    {R, "Minimal\nX value", "Minimal X value of the planar surface", -1.0},
    {R, "Minimal\nY value", "Minimal Y value of the planar surface", -1.0},
    {R, "Maximal\nX value", "Maximal X value of the planar surface", 1.0},
    {R, "Maximal\nY value", "Maximal Y value of the planar surface", 1.0},
    {R, "Z Level", "Z level of the plane", 0.0},
    {I, "Orders", "Orders, in U and V, of the surface, typically linear (2)", 2},
    {I, "Lengths",
     "Lengths of control mesh, in U and V, typically linear (2).\nMust be larger or equal to "
     "the Orders", 2},
};

constexpr VrnMdlrParam kSrfSphereParams[] = {
    {S, "Name", "Function Name"},
    {P, "Sphere\nCenter", "Center location of sphere"},
    {R, "Sphere radius", "Radius of sphere", 0.5},
    {B, "Rational Sphere",
     "Check to construct a precise rational sphere\nUncheck for a polynomial approximation of "
     "a sphere", true},
};

constexpr VrnMdlrParam kSrfCylinParams[] = {
    {S, "Name", "Function Name"},
    {P, "Cylinder\nbase center", "Cylinder's base center location"},
    {R, "Cylinder\nradius", "cylinder's radius", 0.5},
    {R, "Cylinder\nheight", "Cylinder's height in Z", 1.0},
    {B, "Rational\ncylinder",
     "Check to construct a precise rational cylinder\nUncheck for a polynomial approximation "
     "of a cylinder", true},
    {B, "Top cap", "Check to add a top cap", true},
    {B, "Bottom cap", "Check to add a bottom cap", true},
};

constexpr VrnMdlrParam kSrfConeParams[] = {
    {S, "Name", "Function Name"},
    {P, "Cone base\ncenter", "Cone Center"},
    {R, "Cone\nradius", "Cone base  radius", 0.5},
    {R, "Cone\nheight", "cone Height in Z", 1.0},
    {B, "Rational\ncone",
     "Check to construct a precise rational cone\nUncheck for a polynomial approximation of a "
     "cone", true},
    {B, "Cone\nbase", "Check to add a base", true},
};

constexpr VrnMdlrParam kSrfTconeParams[] = {
    {S, "Name", "Function Name"},
    {P, "TCone base\ncenter", "TCone Center"},
    {R, "TCone\nradius1", "TCone radius of bottom base", 0.5},
    {R, "TCone\nradius2", "TCone radius of top base", 0.3},
    {R, "TCone\nheight", "TCone height in Z", 1.0},
    {B, "Rational\nTCone",
     "Check to construct a precise rational tcone\nUncheck for a polynomial approximation of a "
     "tcone", true},
    {B, "TCone\nbottom cap", "Check to add a bottom cap", true},
    {B, "TCone\ntop cap", "Check to add a top cap", true},
};

constexpr VrnMdlrParam kSrfTorusParams[] = {
    {S, "Name", "Function Name"},
    {P, "Torus\nCenter", "Torus Center location"},
    {R, "Torus\nmajor\nradius", "Torus major radius", 0.8},
    {R, "Torus\nminor\nradius", "torus minor radius", 0.2},
    {B, "Rational\ntorus",
     "Check to construct a precise rational torus\nUncheck for a polynomial approximation of a "
     "torus", true},
};

constexpr VrnMdlrParam kSrfHermiteParams[] = {
    {S, "Name", "Function Name"},
    {C, "Start Position\nvector field",
     "A vector field (curve) representing the starting position of the Hermite surface"},
    {C, "End Position\nvector field",
     "A vector field (curve) representing the starting position of the Hermite surface"},
    {C, "Start Tangent\nvector field",
     "A vector field (curve) representing the starting tangents of the Hermite surface"},
    {C, "End Tangent\nvector field",
     "A vector field (curve) representing the ending tangents of Hermite surface"},
};

constexpr VrnMdlrParam kSrfBezierParams[] = {
    {S, "Name", "Function Name"},
    {I, "U length", "Length of Bezier control mesh in the U direction"},
    {I, "V length", "Length of Bezier control mesh in the V direction"},
    {L, "Control Points",
     "List of (U length * V length) control points.\n\n" KELMO_SRF_LIST_EDIT_HELP},
};

constexpr VrnMdlrParam kSrfBsplineParams[] = {
    {S, "Name", "Function Name"},
    {I, "U order", "The U order of the surface"},
    {I, "V order", "The V order of the surface"},
    {I, "U length", "Length of B-spline control mesh in the U direction"},
    {I, "V length", "Length of B-spline control mesh in the V direction"},
    {E, "End\nConditions",
     "Select end conditions: open (clamped), float, or periodic end conditions"},
    {L, "Control Points",
     "List of (U length * V length) control points.\n\n" KELMO_SRF_LIST_EDIT_HELP},
};

constexpr VrnMdlrParam kSrfInterpolParams[] = {
    {S, "Name", "Function Name"},
    {I, "U order", "The U order of the surface"},
    {I, "V order", "The V order of the surface"},
    {I, "U length", "Length of control mesh in the U direction"},
    {I, "V length", "Length of control mesh in the V direction"},
    {L, "Control\nPoints",
     "List of points to interpolate/approximate.\n\n" KELMO_SRF_LIST_EDIT_HELP},
};

const VrnMdlrKitRow PrimitiveFunctions[] = {
    VrnMdlrRow(
        {.StrId = "VRN_MDLR_SRF_PLANE",
         .MenuLabel = "Plane Srf",
         .ToolTip = "Plane surface constructor",
         .Help = "Constructs a planar surface, in a constant Z plane, given four min/max\nXY "
                 "dimensions "
                 "and Z elevation",
         .Icon = kKelmoSurfacePlaneIcon,
         .Func = SrfPlaneFunc,
         .Flags = VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE,
         .Result = kSurface,
         .DefaultName = "SPlane"},
        kSrfPlaneParams),
    VrnMdlrRow(
        {.StrId = "VRN_MDLR_SRF_SPHERE",
         .MenuLabel = "Sphere srf",
         .ToolTip = "Sphere surface constructor",
         .Help = "Constructs a sphere surface, given its center location and radius",
         .Icon = kKelmoSurfaceSphereIcon,
         .Func = SrfSphereFunc,
         .Flags = VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE,
         .Result = kSurface,
         .DefaultName = "SSPhere"},
        kSrfSphereParams),
    VrnMdlrRow(
        {.StrId = "VRN_MDLR_SRF_CYLIN",
         .MenuLabel = "Cylin Srf",
         .ToolTip = "Constructs a cylinder surface",
         .Help = "Creates a cylinder surface along Z, given its base location,\nheight vector, "
                 "radius, and "
                 "option caps",
         .Icon = kKelmoSurfaceCylinIcon,
         .Func = SrfCylinFunc,
         .Flags = VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE,
         .Result = kSurface,
         .DefaultName = "SCylin"},
        kSrfCylinParams),
    VrnMdlrRow(
        {.StrId = "VRN_MDLR_SRF_CONE",
         .MenuLabel = "Cone Srf",
         .ToolTip = "Constructs a cone surface",
         .Help = "Constructs a cone surface along Z, given its base location,\nheight vector, "
                 "radius, and "
                 "option cap",
         .Icon = kKelmoSurfaceConeIcon,
         .Func = SrfConeFunc,
         .Flags = VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE,
         .Result = kSurface,
         .DefaultName = "SCone"},
        kSrfConeParams),
    VrnMdlrRow(
        {.StrId = "VRN_MDLR_SRF_TCONE",
         .MenuLabel = "TCone Srf",
         .ToolTip = "Constructs a truncated cone surface",
         .Help = "Constructs a truncated cone surface along Z, given its base location,\nheight "
                 "vector, two "
                 "radii, and option caps",
         .Icon = kKelmoSurfaceTConeIcon,
         .Func = SrfTConeFunc,
         .Flags = VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE,
         .Result = kSurface,
         .DefaultName = "STCone"},
        kSrfTconeParams),
    VrnMdlrRow(
        {.StrId = "VRN_MDLR_SRF_TORUS",
         .MenuLabel = "Torus Srf",
         .ToolTip = "Constructs a torus surface",
         .Help =
             "Creates a horizontal torus surface, given its center local,\nmajor and minor radii",
         .Icon = kKelmoSurfaceTorusIcon,
         .Func = SrfTorusFunc,
         .Flags = VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE,
         .Result = kSurface,
         .DefaultName = "STorus"},
        kSrfTorusParams),
    VrnMdlrRow(
        {.StrId = "VRN_MDLR_SRF_HERMITE",
         .MenuLabel = "Hermite Srf",
         .ToolTip = "Cubic Hermite surface",
         .Help = "Creates a cubic Hermite surface through two position univariate (curve)\nvectors "
                 "fields "
                 "and two tangents univariate (curve) vectors fields.\n\n" KELMO_SRF_DROP_HELP,
         .Icon = kKelmoSurfaceHermiteIcon,
         .Func = SrfHermiteFunc,
         .Flags = VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE,
         .Result = kSurface,
         .DefaultName = "SHermite"},
        kSrfHermiteParams),
    VrnMdlrRow({.StrId = "VRN_MDLR_SRF_BEZIER",
                .MenuLabel = "Bezier Srf",
                .ToolTip = "A Bezier surface",
                .Help = "Creates a Bezier surface from a list of control points. Control point "
                        "editing:\n" KELMO_SRF_LIST_EDIT_HELP,
                .Icon = kKelmoSurfaceBezierIcon,
                .Func = SrfBezierFunc,
                .Flags = VRN_MDLR_FLAG_WXYZ | VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE |
                         VRN_MDLR_FLAG_POINT_SIZE,
                .Result = kSurface,
                .DefaultName = "SBezier"},
               kSrfBezierParams),
    VrnMdlrRow({.StrId = "VRN_MDLR_SRF_BSPLINE",
                .MenuLabel = "B-spline Srf",
                .ToolTip = "A B-spline surface",
                .Help = "Creates a Bspline surface from a list of control points. Control point "
                        "editing:\n" KELMO_SRF_LIST_EDIT_HELP,
                .Icon = kKelmoSurfaceBsplineIcon,
                .Func = SrfBsplineFunc,
                .Flags = VRN_MDLR_FLAG_WXYZ | VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE |
                         VRN_MDLR_FLAG_POINT_SIZE,
                .Result = kSurface,
                .DefaultName = "SBSpline"},
               kSrfBsplineParams),
    VrnMdlrRow({.StrId = "VRN_MDLR_SRF_INTERPOL",
                .MenuLabel = "Srf Interp.",
                .ToolTip = "Surface Interpolation",
                .Help =
                    "Creates a surface by interpolating/approximating a list of points.\nControl "
                    "points are "
                    "typically of dimension R^5 for (U, V, x, y, z) values where (u, v) specifies "
                    "the domain "
                    "and (x, y, z) the range.\nControl point editing:\n" KELMO_SRF_LIST_EDIT_HELP,
                .Icon = kKelmoSurfaceInterpIcon,
                .Func = SrfInterpFunc,
                .Flags = VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE | VRN_MDLR_FLAG_POINT_SIZE,
                .Result = kSurface,
                .DefaultName = "SInterp"},
               kSrfInterpolParams),
};

} // namespace

void KelmoDllSurfaceCreate1Register()
{
    VrnMdlrRegisterGroup(PrimitiveFunctions, "Surface Primitive Constructors",
                         kKelmoSurfacePrimitivesIcon);
}
