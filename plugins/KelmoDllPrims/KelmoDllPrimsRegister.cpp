// The group "Polygonal Primitives" and the plug-in's one export: the rows in
// registration order, so their function ids follow one another.
#include "KelmoDllPrims.h"
#include "VrnMdlrKitRows.h"

#include "KelmoDllPrimsBoxIcon.xpm"
#include "KelmoDllPrimsConeIcon.xpm"
#include "KelmoDllPrimsCylinderIcon.xpm"
#include "KelmoDllPrimsGBoxIcon.xpm"
#include "KelmoDllPrimsGroupIcon.xpm"
#include "KelmoDllPrimsPointIcon.xpm"
#include "KelmoDllPrimsPolyIcon.xpm"
#include "KelmoDllPrimsSphereIcon.xpm"
#include "KelmoDllPrimsTConeIcon.xpm"
#include "KelmoDllPrimsTorusIcon.xpm"
#include "KelmoDllPrimsTypeFinenessIcon.xpm"

namespace
{

// Used by the fineness row that the round primitives share. kPrimTypeFinenessParams spells out a
// longer text that opens with the same words, so a change of wording here has to be made there as
// well.
#define kFinenessHelp                                                                              \
    "Fineness to used in all polygonal primitive constructors.\nApproximately, number of "         \
    "polygons along circumference of primitive, in one direction."
// The check takes effect after a shape is built: KelmoPrimsInsert converts the finished object, or
// prints a status line and leaves it as it is when it is not polygonal.
#define kTrianglesHelp                                                                             \
    "Check to make sure primitive will consist of only triangles\nUncheck to allow any convex "    \
    "n-gon"
// A macro because only string literals join at compile time: the text is appended to the
// description of the points in kPrimPolyParams and to the polygon row's help in PrimsFunctions.
// The Ctrl-Shift-Left line has to agree with KelmoPrimsPolyMouse, which needs both keys held and
// starts a drag only when the press lands on a polygonal object.
#define kPointListRules                                                                            \
    "Point List Editing:\n"                                                                        \
    "a)ppend, i)nsert, c)opy, d)elete item, D)elete all.\n"                                        \
    "Alt-Up/Down arrows to move rows up/down.\n"                                                   \
    "Shift/Ctrl/Alt with right button drag on an item to change its numeric value.\n"              \
    "Ctrl-Left-Click to select/deselect rows in multiple-row selection mode.\n"                    \
    "Ctrl-Shift-Left drag to move points in the graphics window.\n"                                \
    "Ctrl-Left-Click to pick items in the graphics window (enable Grid!)."

// Closes the table of each shape below except the point. Its place differs between them (3 for the
// polygon, 5 for the boxes, 8 for the truncated cone), and the panel's data class has to bind
// TrianglesOnly to that same place.
constexpr VrnMdlrParam kTrianglesOnlyParam = {VRN_MDLR_BOOLEAN_EXPR, "Triangles\nOnly",
                                              kTrianglesHelp, false};
// Stands at place 0 of the tables that use it, so the data classes bind their own parameters from
// 1 on. The point, polygon and box tables open with a name row too, but word it themselves.
constexpr VrnMdlrParam kResultNameParam = {VRN_MDLR_STRING_EXPR, "Name", "Primitive Name"};
// Has no default value here, because KelmoPrimsRoundData starts Fineness from
// KelmoPrimsFineness(). That setting changes at run time: spatial input of a sphere sets it to 32
// for panels opened later.
constexpr VrnMdlrParam kFinenessParam = {VRN_MDLR_INTEGER_EXPR, "Fineness", kFinenessHelp};

// Gathers in one panel the settings that the first three rows of PrimsFunctions offer singly in
// the menu. It has no name row, so its parameters count from 0: type 0, fineness 1, rational 2.
constexpr VrnMdlrParam kPrimTypeFinenessParams[] = {
    {VRN_MDLR_SELECT_EXPR, "Primitive\nType",
     "Type of primitives to create: polygonal, surface, model, trivariate, singular trivariate, "
     "VModel, and singular VModel primitives"},
    {VRN_MDLR_INTEGER_EXPR, "Fineness",
     "Fineness to used in all polygonal primitive constructors.\nApproximately, number of polygons "
     "along circumference of primitive, in one direction.\nOnly valid for polygonal primitives"},
    {VRN_MDLR_BOOLEAN_EXPR, "Rational\nPrimitive",
     "Check to create precise rational circular primitives\nUncheck to create approximated "
     "polynomial circular primitives.\nOnly valid for freeform primitives"},
};

// The table of points must stay at place 1: PointData binds it there, and KelmoPrimsPoint compares
// IntermediateWidgetMajor with 1 to notice a point picked into a later row.
constexpr VrnMdlrParam kPrimPointParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Pt's Name"},
    {VRN_MDLR_CTLPT_TABLE_EXPR, "Control Points|M1", "Coordinates of the created ctrl point"},
};

// Places 1 to 3 are bound by number in KelmoPrimsPolyData. With Polyline checked, the default, two
// points are enough; unchecked, KelmoPrimsPoly asks for three. The triangles box matters for a
// polygon only, since a polyline is inserted with the conversion off.
constexpr VrnMdlrParam kPrimPolyParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Primitive's Name"},
    {VRN_MDLR_BOOLEAN_EXPR, "Polyline", "Check for a polyline\nUncheck for a polygon", true},
    {VRN_MDLR_PT_VEC_TABLE_EXPR, "Points",
     "A list of point to define the polygon/polyline.\n" kPointListRules},
    kTrianglesOnlyParam,
};

// The three dimensions must keep places 2 to 4: KelmoPrimsBoxData binds them in that order and
// KelmoPrimsBoxSpatial reads them from the panel by the same numbers. Spatial input can make them
// negative: slot 0 at x = 1 and slot 1 at x = 3 give a width of -2 from a corner at x = 3, unless
// the cube constraint is on.
constexpr VrnMdlrParam kPrimBoxParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Primitive's Name"},
    {VRN_MDLR_PT_VEC_EXPR, "Corner", "Box corner's position"},
    {VRN_MDLR_NUMERIC_EXPR, "1st\ndim.", "Width of box", 1.0},
    {VRN_MDLR_NUMERIC_EXPR, "2nd\ndim.", "height of box", 1.0},
    {VRN_MDLR_NUMERIC_EXPR, "3rd\ndim.", "depth of box", 1.0},
    kTrianglesOnlyParam,
};

// Keeps the places of the box table, with a vector where the box has a length. Neither has a
// fineness row, as nothing on them is round.
constexpr VrnMdlrParam kPrimGboxParams[] = {
    kResultNameParam,
    {VRN_MDLR_PT_VEC_EXPR, "Corner", "General box corner's position"},
    {VRN_MDLR_PT_VEC_EXPR, "1st dir.", "1st direction vector"},
    {VRN_MDLR_PT_VEC_EXPR, "2nd dir.", "2nd direction vector"},
    {VRN_MDLR_PT_VEC_EXPR, "3rd dir.", "3rd direction vector"},
    kTrianglesOnlyParam,
};

// KelmoPrimsSphereData counts on this order: Center 1, Radius 2, and the 3 it passes to
// KelmoPrimsRoundData for the fineness, which puts the triangles box at 4. A row added before the
// fineness has to change those numbers too.
constexpr VrnMdlrParam kPrimSphereParams[] = {
    kResultNameParam,
    {VRN_MDLR_PT_VEC_EXPR, "Center", "Sphere center position"},
    {VRN_MDLR_NUMERIC_EXPR, "Radius", "Sphere Radius", 1.0},
    kFinenessParam,
    kTrianglesOnlyParam,
};

// The two base rows push the fineness to place 6 and the triangles box to 7. Those two must stay
// neighbors, because KelmoPrimsRoundData binds the triangles box to the place right after the
// fineness.
constexpr VrnMdlrParam kPrimCylinderParams[] = {
    kResultNameParam,
    {VRN_MDLR_PT_VEC_EXPR, "Base", "Cylinder base center position"},
    {VRN_MDLR_PT_VEC_EXPR, "Height", "Cylinder height axis vector"},
    {VRN_MDLR_NUMERIC_EXPR, "Radius", "Cylinder radius", 0.5},
    {VRN_MDLR_BOOLEAN_EXPR, "Bottom base", "Add bottom base to cylinder", true},
    {VRN_MDLR_BOOLEAN_EXPR, "Top\nbase", "Add top base to cylinder", true},
    kFinenessParam,
    kTrianglesOnlyParam,
};

// One base row fewer than the cylinder, as a cone has no top to close, so the fineness moves up to
// place 5 and the triangles box to 6.
constexpr VrnMdlrParam kPrimConeParams[] = {
    kResultNameParam,
    {VRN_MDLR_PT_VEC_EXPR, "Base", "Cone base center position"},
    {VRN_MDLR_PT_VEC_EXPR, "Height", "Cone height axis vector"},
    {VRN_MDLR_NUMERIC_EXPR, "Base\nradius", "Cone base radius", 0.5},
    {VRN_MDLR_BOOLEAN_EXPR, "Bottom\nbase", "Add bottom base to cone", true},
    kFinenessParam,
    kTrianglesOnlyParam,
};

// The second radius at place 4 shifts what follows by one against the cylinder: bases at 5 and 6,
// fineness at 7, triangles box at 8.
constexpr VrnMdlrParam kPrimCon2Params[] = {
    kResultNameParam,
    {VRN_MDLR_PT_VEC_EXPR, "Base", "TCone base center position"},
    {VRN_MDLR_PT_VEC_EXPR, "Height", "TCone Height axis vector"},
    {VRN_MDLR_NUMERIC_EXPR, "Bottom\nradius", "TCone Bottom base radius", 0.5},
    {VRN_MDLR_NUMERIC_EXPR, "Top\nradius", "TCone Top base radius", 0.25},
    {VRN_MDLR_BOOLEAN_EXPR, "Bottom base", "Add tcone bottom base", true},
    {VRN_MDLR_BOOLEAN_EXPR, "Top base", "Add tcone top base", true},
    kFinenessParam,
    kTrianglesOnlyParam,
};

constexpr VrnMdlrParam kPrimTorusParams[] = {
    kResultNameParam,
    {VRN_MDLR_PT_VEC_EXPR, "Center", "Torus Center position"},
    {VRN_MDLR_PT_VEC_EXPR, "Normal", "Torus normal/symmetry axis vector"},
    {VRN_MDLR_NUMERIC_EXPR, "Major\nradius", "Torus major radius", 1.0},
    {VRN_MDLR_NUMERIC_EXPR, "Minor\nradius", "Torus minor radius", 0.25},
    kFinenessParam,
    kTrianglesOnlyParam,
};

// Shared by the solids, from the box to the torus, so a flag changed here changes all seven rows.
constexpr VrnMdlrRowStyle kHidingPolyRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON |
                                              VRN_MDLR_FLAG_NEGATE,
                                          VRN_MDLR_POLY_EXPR};
// For the type and fineness row alone, the one style here that carries the settings flags. The
// menu rows give their kind directly instead.
constexpr VrnMdlrRowStyle kIntegerRows{VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_SETTINGS |
                                           VRN_MDLR_FLAG_SETTINGS2,
                                       VRN_MDLR_INTEGER_EXPR};
constexpr VrnMdlrRowStyle kPointRows{VRN_MDLR_FLAG_UPDATE_ON, VRN_MDLR_POINT_EXPR};
// For the polygon row alone: it differs from kHidingPolyRows in having the point size flag in
// place of the one that hides parameters.
constexpr VrnMdlrRowStyle kSizedPolyRows{
    VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE | VRN_MDLR_FLAG_POINT_SIZE, VRN_MDLR_POLY_EXPR};

// clang-format off
const VrnMdlrKitRow PrimsFunctions[] = {
    VrnMdlrRow({VRN_MDLR_MENU_SELECTION}, "VRN_MDLR_PRIM_MENU_TYPE", "PrimitiveType",
               "Primitive Type Setting",
               nullptr, KelmoPrimsMenuType, nullptr, VrnMdlrNoParams,
               "Sets the type that primitives are constructed as.\nType can be:\n1) a polygonal "
               "primitive,\n2) a freeform surface primitive,\n3) a model primitive,\n4) a "
               "trivariate (volumetric) primitive,\n5) a singular (on the boundary) trivariate "
               "primitive,\n6) a VModel (volumetric) primitive,\n7) a singular (on the boundary) "
               "VModel primitive"),
    VrnMdlrRow({VRN_MDLR_MENU_CHECKBOX}, "VRN_MDLR_PRIM_MENU_SRF_RATIONAL", "RatPrimSrf",
               "Rational Primitive Surface",
               nullptr, KelmoPrimsMenuRational, nullptr, VrnMdlrNoParams,
               "Sets the way surface/model primitives are constructed.\nAs exact rational form "
               "or approximated polynomial (integral) form."),
    VrnMdlrRow({VRN_MDLR_MENU_INTEGER}, "VRN_MDLR_PRIM_MENU_FINENESS", "PrimitiveFineness",
               "Primitive Polygon Fineness",
               nullptr, KelmoPrimsMenuFineness, nullptr, VrnMdlrNoParams,
               "Sets the default fineness that primitives of type polygons are constructed "
               "with.\nFineness is approximately the number of polygons along circumference of "
               "primitive"),
    VrnMdlrRow(kIntegerRows, "VRN_MDLR_PRIM_TYPE_FINENESS", "TypeFineness",
               "Primitives Type/Fineness",
               kPrimsTypeFinenessIcon, KelmoPrimsTypeFineness, nullptr, kPrimTypeFinenessParams,
               "Sets the type and fineness that primitives are constructed with.\nType can be "
               "polygonal primitive, surface primitive, or model primitive.\nFineness is "
               "approximately the number of polygons along circumference of primitive"),
    VrnMdlrRow(kPointRows, "VRN_MDLR_PRIM_POINT", "point",
               "Ctl Point primitive",
               kPrimsPointIcon, KelmoPrimsPoint, "POINT", kPrimPointParams,
               "Constructs a (control) point.  Either click in the graphics window\nfor a point "
               "or set the coordinates manually here at the panel"),
    VrnMdlrRow(kSizedPolyRows, "VRN_MDLR_PRIM_POLY", "Polygon/line",
               "Polygon/line primitive",
               kPrimsPolyIcon, KelmoPrimsPoly, "POLY", kPrimPolyParams,
               "Constructs a polygon/polyline out of a list of prescribed points. Point "
               "editing:\n" kPointListRules),
    VrnMdlrRow(kHidingPolyRows, "VRN_MDLR_PRIM_BOX", "Box",
               "Box primitive",
               kPrimsBoxIcon, KelmoPrimsBox, "BOX", kPrimBoxParams,
               "Constructs an axis aligned box primitive out of a prescribed corner and three "
               "dimensions.\nPrimitive can be polygonal, surfaces, or a model - see "
               "VRN_MDLR_PRIM_TYPE_FINENESS"),
    VrnMdlrRow(kHidingPolyRows, "VRN_MDLR_PRIM_GBOX", "GBox",
               "GBox primitive",
               kPrimsGBoxIcon, KelmoPrimsGBox, "GBOX", kPrimGboxParams,
               "Constructs a generalized box primitive out of a prescribed corner and three "
               "general vectors.\nPrimitive can be polygonal, surfaces, or a model - see "
               "VRN_MDLR_PRIM_TYPE_FINENESS"),
    VrnMdlrRow(kHidingPolyRows, "VRN_MDLR_PRIM_SPHERE", "Sphere",
               "Sphere primitive",
               kPrimsSphereIcon, KelmoPrimsSphere, "SPHERE", kPrimSphereParams,
               "Constructs a sphere primitive out of a prescribed center and radius.\nPrimitive "
               "can be polygonal, surfaces, or a model - see VRN_MDLR_PRIM_TYPE_FINENESS"),
    VrnMdlrRow(kHidingPolyRows, "VRN_MDLR_PRIM_CYLINDER", "Cylinder",
               "Cylinder primitive",
               kPrimsCylinderIcon, KelmoPrimsCylinder, "CYLIN", kPrimCylinderParams,
               "Constructs a cylinder primitive out of a prescribed base point, height vector, "
               "base radius, and optional caps.\nPrimitive can be polygonal, surfaces, or a "
               "model - see VRN_MDLR_PRIM_TYPE_FINENESS"),
    VrnMdlrRow(kHidingPolyRows, "VRN_MDLR_PRIM_CONE", "Cone",
               "Cone primitive",
               kPrimsConeIcon, KelmoPrimsCone, "CONE", kPrimConeParams,
               "Constructs a cone polygonal out of a prescribed base point, height vector, base "
               "radius, and an optional cap.\nPrimitive can be polygonal, surfaces, or a model - "
               "see VRN_MDLR_PRIM_TYPE_FINENESS"),
    VrnMdlrRow(kHidingPolyRows, "VRN_MDLR_PRIM_CON2", "Tcone",
               "Truncated cone primitive",
               kPrimsTConeIcon, KelmoPrimsTCone, "TCONE", kPrimCon2Params,
               "Constructs a truncated cone primitive out of a prescribed base point, height "
               "vector, bottom base radius, top base radius, and optional caps.\nPrimitive can "
               "be polygonal, surfaces, or a model - see VRN_MDLR_PRIM_TYPE_FINENESS"),
    VrnMdlrRow(kHidingPolyRows, "VRN_MDLR_PRIM_TORUS", "Torus",
               "Torus primitive",
               kPrimsTorusIcon, KelmoPrimsTorus, "TORUS", kPrimTorusParams,
               "Constructs a torus primitive out of a prescribed center point, normal vector, "
               "major radius, and a minor radius.\nPrimitive can be polygonal, surfaces, or a "
               "model - see VRN_MDLR_PRIM_TYPE_FINENESS"),
};
// clang-format on

} // namespace

// Hands over the whole table in one call, so a new primitive needs only its parameter table and a
// row in PrimsFunctions. A row put in the middle shifts the ids of those after it.
KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    // The registration's own answer, so that a refused group is not counted as loaded.
    return VrnMdlrRegisterGroup(PrimsFunctions, "Polygonal Primitives", kPrimsGroupIcon);
}
