// The group "Polygonal Primitives" and the plug-in's one export: the rows in
// registration order, so their function ids follow one another.
#include "KelmoDllPrims.h"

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

#define kFinenessHelp                                                                             \
    "Fineness to used in all polygonal primitive constructors.\nApproximately, number of "       \
    "polygons along circumference of primitive, in one direction."
#define kTrianglesHelp                                                                            \
    "Check to make sure primitive will consist of only triangles\nUncheck to allow any convex n-gon"
#define kPointListRules                                                                           \
    "Point List Editing:\n"                                                                       \
    "a)ppend, i)nsert, c)opy, d)elete item, D)elete all.\n"                                       \
    "Alt-Up/Down arrows to move rows up/down.\n"                                                  \
    "Shift/Ctrl/Alt with right button drag on an item to change its numeric value.\n"             \
    "Ctrl-Left-Click to select/deselect rows in multiple-row selection mode.\n"                   \
    "Ctrl-Shift-Left drag to move points in the graphics window.\n"                               \
    "Ctrl-Left-Click to pick items in the graphics window (enable Grid!)."

VrnMdlrFuncTableStruct PrimsFunctions[] = {
    {0, nullptr, nullptr, "VRN_MDLR_PRIM_MENU_TYPE", "PrimitiveType", "Primitive Type Setting",
     "Sets the type that primitives are constructed as.\nType can be:\n1) a polygonal primitive,\n2) a freeform surface primitive,\n3) a model primitive,\n4) a trivariate (volumetric) primitive,\n5) a singular (on the boundary) trivariate primitive,\n6) a VModel (volumetric) primitive,\n7) a singular (on the boundary) VModel primitive",
     KelmoPrimsMenuType, nullptr, 0x4, 0, 0x40000000000, 0, 3,
     {},
     {},
     {}},
    {0, nullptr, nullptr, "VRN_MDLR_PRIM_MENU_SRF_RATIONAL", "RatPrimSrf", "Rational Primitive Surface",
     "Sets the way surface/model primitives are constructed.\nAs exact rational form or approximated polynomial (integral) form.",
     KelmoPrimsMenuRational, nullptr, 0x2, 0, 0x40000000000, 0, 3,
     {},
     {},
     {}},
    {0, nullptr, nullptr, "VRN_MDLR_PRIM_MENU_FINENESS", "PrimitiveFineness", "Primitive Polygon Fineness",
     "Sets the default fineness that primitives of type polygons are constructed with.\nFineness is approximately the number of polygons along circumference of primitive",
     KelmoPrimsMenuFineness, nullptr, 0x6, 0, 0x40000000000, 0, 3,
     {},
     {},
     {}},
    {0, nullptr, kPrimsTypeFinenessIcon, "VRN_MDLR_PRIM_TYPE_FINENESS", "TypeFineness", "Primitives Type/Fineness",
     "Sets the type and fineness that primitives are constructed with.\nType can be polygonal primitive, surface primitive, or model primitive.\nFineness is approximately the number of polygons along circumference of primitive",
     KelmoPrimsTypeFineness, nullptr, 0xC020, 0, 0x6000000, 3, 2,
     {VRN_MDLR_SELECT_EXPR, VRN_MDLR_INTEGER_EXPR, VRN_MDLR_BOOLEAN_EXPR},
     {"Primitive\nType", "Fineness", "Rational\nPrimitive"},
     {"Type of primitives to create: polygonal, surface, model, trivariate, singular trivariate, VModel, and singular VModel primitives", "Fineness to used in all polygonal primitive constructors.\nApproximately, number of polygons along circumference of primitive, in one direction.\nOnly valid for polygonal primitives", "Check to create precise rational circular primitives\nUncheck to create approximated polynomial circular primitives.\nOnly valid for freeform primitives"}},
    {0, "POINT", kPrimsPointIcon, "VRN_MDLR_PRIM_POINT", "point", "Ctl Point primitive",
     "Constructs a (control) point.  Either click in the graphics window\nfor a point or set the coordinates manually here at the panel",
     KelmoPrimsPoint, nullptr, 0x20, 0, 0x4, 2, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_CTLPT_TABLE_EXPR},
     {"Name", "Control Points|M1"},
     {"Pt's Name", "Coordinates of the created ctrl point"}},
    {0, "POLY", kPrimsPolyIcon, "VRN_MDLR_PRIM_POLY", "Polygon/line", "Polygon/line primitive",
     "Constructs a polygon/polyline out of a list of prescribed points. Point editing:\n" kPointListRules,
     KelmoPrimsPoly, nullptr, 0x101020, 0, 0x1, 4, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_BOOLEAN_EXPR, VRN_MDLR_PT_VEC_TABLE_EXPR, VRN_MDLR_BOOLEAN_EXPR},
     {"Name", "Polyline", "Points", "Triangles\nOnly"},
     {"Primitive's Name", "Check for a polyline\nUncheck for a polygon", "A list of point to define the polygon/polyline.\n" kPointListRules, kTrianglesHelp}},
    {0, "BOX", kPrimsBoxIcon, "VRN_MDLR_PRIM_BOX", "Box", "Box primitive",
     "Constructs an axis aligned box primitive out of a prescribed corner and three dimensions.\nPrimitive can be polygonal, surfaces, or a model - see VRN_MDLR_PRIM_TYPE_FINENESS",
     KelmoPrimsBox, nullptr, 0x1022, 0, 0x1, 6, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_PT_VEC_EXPR, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_BOOLEAN_EXPR},
     {"Name", "Corner", "1st\ndim.", "2nd\ndim.", "3rd\ndim.", "Triangles\nOnly"},
     {"Primitive's Name", "Box corner's position", "Width of box", "height of box", "depth of box", kTrianglesHelp}},
    {0, "GBOX", kPrimsGBoxIcon, "VRN_MDLR_PRIM_GBOX", "GBox", "GBox primitive",
     "Constructs a generalized box primitive out of a prescribed corner and three general vectors.\nPrimitive can be polygonal, surfaces, or a model - see VRN_MDLR_PRIM_TYPE_FINENESS",
     KelmoPrimsGBox, nullptr, 0x1022, 0, 0x1, 6, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_PT_VEC_EXPR, VRN_MDLR_PT_VEC_EXPR, VRN_MDLR_PT_VEC_EXPR, VRN_MDLR_PT_VEC_EXPR, VRN_MDLR_BOOLEAN_EXPR},
     {"Name", "Corner", "1st dir.", "2nd dir.", "3rd dir.", "Triangles\nOnly"},
     {"Primitive Name", "General box corner's position", "1st direction vector", "2nd direction vector", "3rd direction vector", kTrianglesHelp}},
    {0, "SPHERE", kPrimsSphereIcon, "VRN_MDLR_PRIM_SPHERE", "Sphere", "Sphere primitive",
     "Constructs a sphere primitive out of a prescribed center and radius.\nPrimitive can be polygonal, surfaces, or a model - see VRN_MDLR_PRIM_TYPE_FINENESS",
     KelmoPrimsSphere, nullptr, 0x1022, 0, 0x1, 5, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_PT_VEC_EXPR, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_INTEGER_EXPR, VRN_MDLR_BOOLEAN_EXPR},
     {"Name", "Center", "Radius", "Fineness", "Triangles\nOnly"},
     {"Primitive Name", "Sphere center position", "Sphere Radius", kFinenessHelp, kTrianglesHelp}},
    {0, "CYLIN", kPrimsCylinderIcon, "VRN_MDLR_PRIM_CYLINDER", "Cylinder", "Cylinder primitive",
     "Constructs a cylinder primitive out of a prescribed base point, height vector, base radius, and optional caps.\nPrimitive can be polygonal, surfaces, or a model - see VRN_MDLR_PRIM_TYPE_FINENESS",
     KelmoPrimsCylinder, nullptr, 0x1022, 0, 0x1, 8, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_PT_VEC_EXPR, VRN_MDLR_PT_VEC_EXPR, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_BOOLEAN_EXPR, VRN_MDLR_BOOLEAN_EXPR, VRN_MDLR_INTEGER_EXPR, VRN_MDLR_BOOLEAN_EXPR},
     {"Name", "Base", "Height", "Radius", "Bottom base", "Top\nbase", "Fineness", "Triangles\nOnly"},
     {"Primitive Name", "Cylinder base center position", "Cylinder height axis vector", "Cylinder radius", "Add bottom base to cylinder", "Add top base to cylinder", kFinenessHelp, kTrianglesHelp}},
    {0, "CONE", kPrimsConeIcon, "VRN_MDLR_PRIM_CONE", "Cone", "Cone primitive",
     "Constructs a cone polygonal out of a prescribed base point, height vector, base radius, and an optional cap.\nPrimitive can be polygonal, surfaces, or a model - see VRN_MDLR_PRIM_TYPE_FINENESS",
     KelmoPrimsCone, nullptr, 0x1022, 0, 0x1, 7, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_PT_VEC_EXPR, VRN_MDLR_PT_VEC_EXPR, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_BOOLEAN_EXPR, VRN_MDLR_INTEGER_EXPR, VRN_MDLR_BOOLEAN_EXPR},
     {"Name", "Base", "Height", "Base\nradius", "Bottom\nbase", "Fineness", "Triangles\nOnly"},
     {"Primitive Name", "Cone base center position", "Cone height axis vector", "Cone base radius", "Add bottom base to cone", kFinenessHelp, kTrianglesHelp}},
    {0, "TCONE", kPrimsTConeIcon, "VRN_MDLR_PRIM_CON2", "Tcone", "Truncated cone primitive",
     "Constructs a truncated cone primitive out of a prescribed base point, height vector, bottom base radius, top base radius, and optional caps.\nPrimitive can be polygonal, surfaces, or a model - see VRN_MDLR_PRIM_TYPE_FINENESS",
     KelmoPrimsTCone, nullptr, 0x1022, 0, 0x1, 9, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_PT_VEC_EXPR, VRN_MDLR_PT_VEC_EXPR, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_BOOLEAN_EXPR, VRN_MDLR_BOOLEAN_EXPR, VRN_MDLR_INTEGER_EXPR, VRN_MDLR_BOOLEAN_EXPR},
     {"Name", "Base", "Height", "Bottom\nradius", "Top\nradius", "Bottom base", "Top base", "Fineness", "Triangles\nOnly"},
     {"Primitive Name", "TCone base center position", "TCone Height axis vector", "TCone Bottom base radius", "TCone Top base radius", "Add tcone bottom base", "Add tcone top base", kFinenessHelp, kTrianglesHelp}},
    {0, "TORUS", kPrimsTorusIcon, "VRN_MDLR_PRIM_TORUS", "Torus", "Torus primitive",
     "Constructs a torus primitive out of a prescribed center point, normal vector, major radius, and a minor radius.\nPrimitive can be polygonal, surfaces, or a model - see VRN_MDLR_PRIM_TYPE_FINENESS",
     KelmoPrimsTorus, nullptr, 0x1022, 0, 0x1, 7, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_PT_VEC_EXPR, VRN_MDLR_PT_VEC_EXPR, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_INTEGER_EXPR, VRN_MDLR_BOOLEAN_EXPR},
     {"Name", "Center", "Normal", "Major\nradius", "Minor\nradius", "Fineness", "Triangles\nOnly"},
     {"Primitive Name", "Torus Center position", "Torus normal/symmetry axis vector", "Torus major radius", "Torus minor radius", kFinenessHelp, kTrianglesHelp}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    // The registration's own answer, so that a refused group is not counted as loaded.
    return KelmoMdlrDllRegister(PrimsFunctions, sizeof(PrimsFunctions) / sizeof(PrimsFunctions[0]),
                                "Polygonal Primitives", kPrimsGroupIcon, VRN_MDLR_INTERFACE_VERSION);
}
