// The group "Deformations" and the plug-in's one export.
#include "KelmoDllDeform2D.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"
#include "KelmoDllDeform3D.h"

#include "KelmoDllDeform2DIcon.xpm"
#include "KelmoDllDeform3DIcon.xpm"
#include "KelmoDllDeformationsGroupIcon.xpm"

namespace
{

// Describes the two deformation functions to the host and exports them as one group. Each function
// has a parameter table, whose entries give a kind, a label, a help text and in some cases a
// default, and a row in DeformFunctions that ties this table to the function's icon, callback,
// names, long help and a shared row style. The export at the end takes the rows together with the
// group's name and icon. Nothing is computed here; the tables are constants, and the work is done
// by the callbacks that the rows name.
constexpr VrnMdlrParam kDeformGeom2dParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Resulting object's name"},
    {VRN_MDLR_ANY_SHAPE_EXPR, "Object", "Object to 2D deform"},
    {VRN_MDLR_SELECT_EXPR, "Deformation\nType",
     "The type of deformation:\n0. No operation.\n1. Initial Domain setting, where only the "
     "four corners can be set around the deforming surface and in order (via four ctrl-mouse "
     "clicks).\n2. Surface XY Deform: drag handles freely in the plane.\n3. Surface X Deform: "
     "drag handles along the view's horizontal.\n4. Surface Y Deform: drag handles along the "
     "view's vertical."},
    {VRN_MDLR_INTEGER_EXPR, "Surface's\nU Order",
     "The U order of the created surface that sets how many handles will have in U.\nTaken "
     "into consideration only when a new deformation surface is created",
     4},
    {VRN_MDLR_INTEGER_EXPR, "Surface's\nV Order",
     "The V order of the created surface that sets how many handles will have in V.\nTaken "
     "into consideration only when a new deformation surface is created",
     4},
    {VRN_MDLR_VECTOR_EXPR, "Deformation\nParameters",
     "Parameters of the deformation as follows:\n1. If positive, sets the maximal edge length "
     "a polygonal input model\n   will have by refining the input polygonal mesh on the "
     "fly.\n2. If not zero, the normals of a deformed polygonal model are blended by this "
     "value.\n3. The depth of the deformation plane, which has only visual effect,\n   to "
     "prevent from obscuring the deformed object"},
    {VRN_MDLR_BOOLEAN_EXPR, "Show Srf\nof Deform.",
     "Check to also show the deformation surface, uncheck to hide it", false},
    {VRN_MDLR_BOOLEAN_EXPR, "Deform only\ninterior",
     "Click to deform only locations found inside the original bilinear rectangular.\nUnclick "
     "to deform all locations throughout.",
     false},
    {VRN_MDLR_BUTTON_EXPR, "Restore Projection View",
     "Press to restore the original 2D view from which the deformation is taking place"},
    {VRN_MDLR_VECTOR_EXPR, "Eye\nLocation",
     "The eye location of the deformation with respect to the origin.  The 2D "
     "deformation\ntakes place in a plane orthogonal to this direction.  Read only."},
    {VRN_MDLR_CTLPT_TABLE_EXPR, "Deformation\nCtlPts|M4",
     "The control points of the deformation function.  Read only."},
};

// No entry here carries a default, unlike the 2D table with its orders of 4 and its unchecked
// boxes. Zero switches off both the edge limit and the smoothing, according to the help texts.
// DeformRefinePolys follows the same rule for lengths: with 0 it still cuts polygons into
// triangles but does not limit their edges. The two reset buttons differ in what happens to the
// object: the first also reverts it, the second keeps its deformed shape and reverts only the
// handles.
constexpr VrnMdlrParam kDeformGeom3dParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Resulting object's name"},
    {VRN_MDLR_ANY_SHAPE_EXPR, "Object", "Object to 3D deform"},
    {VRN_MDLR_NUMERIC_EXPR, "Scale\nhandles", "Scale handles"},
    {VRN_MDLR_NUMERIC_EXPR, "Maximum\nEdge\nLen",
     "If a positive value, sets the maximal length allowed for an edge in the mesh.\nSet to "
     "zero to disable."},
    {VRN_MDLR_NUMERIC_EXPR, "Smooth\nNormals",
     "Set to positive angle to reevaluate smooth normals following the deformation\nfor "
     "vertices with dihedral angles of less than than angle in degrees\nSet to zero to leave "
     "the input normals as they were"},
    {VRN_MDLR_BUTTON_EXPR, "Reset handles and object positions",
     "Revert handles and input object to initial state"},
    {VRN_MDLR_BUTTON_EXPR, "Reset handles position",
     "Revert handles to initial state while\nkeeping the currently deformed object"},
};

// Style of the 3D row: a set of flags joined bit by bit, followed by the kind of expression, here
// any shape. Both functions take and show shapes of different kinds, polygons as well as surfaces,
// so neither style names a narrower kind.
constexpr VrnMdlrRowStyle kPlainShapeRows{
    VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_UNDO | VRN_MDLR_FLAG_NO_RESET, VRN_MDLR_ANY_SHAPE_EXPR};
// Style of the 2D row. It repeats the three flags of kPlainShapeRows and adds the point size flag,
// so a flag meant for both functions has to be changed in both styles.
constexpr VrnMdlrRowStyle kSizedShapeRows{VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_UNDO |
                                              VRN_MDLR_FLAG_NO_RESET | VRN_MDLR_FLAG_POINT_SIZE,
                                          VRN_MDLR_ANY_SHAPE_EXPR};

// clang-format off
const VrnMdlrKitRow DeformFunctions[] = {
    VrnMdlrRow(kSizedShapeRows, "VRN_MDLR_DEFORM_GEOM_2D", "2D Geometry Deformation",
               "Planar 2D Geometry Deformations",
               kDeform2DIcon, VrnMdlrDeform2D, "Deform2D", kDeformGeom2dParams,
               "Planar Geometry deformation that treats the selected to-be-deformed object as "
               "projected from the\ncurrent screen view (the depth information from this screen "
               "view is unaffected):\n\n1. Select the object you wish to deform.\n2. "
               "Ctrl-Left-Mouse click four points around the selected object to define a\n   "
               "quadrilateral that prescribes the initial bilinear deformation function.\n3.  If "
               "all well, you will see a network of (UOrder x VOrder) controlling handles\n   "
               "that can now be selected and moved, via a Ctrl-Left-Mouse click-and-drag.\n   "
               "The selected object will simply deform along."),
    VrnMdlrRow(kPlainShapeRows, "VRN_MDLR_DEFORM_GEOM_3D", "3D Geometry Deformation",
               "Bend and Twist 3D Deformations",
               kDeform3DIcon, VrnMdlrDeform3D, "Deform3D", kDeformGeom3dParams,
               "Bend and Twist 3D Geometry deformations:\nTwist object:\t\t\tCtrl + Mouse drag "
               "green cylinders\nBend object:\t\t\tCtrl + Mouse drag red perpendicular cones\n"
               "Change bend amount:\tCtrl + Mouse drag coaxial blue cones\nRotate "
               "controller:\t\tCtrl + Mouse drag cyan spheres\nTranslate controller:\t\tCtrl + "
               "Mouse drag blue midsection\n\nChange deform width:\t   Shift + Mouse drag cyan "
               "spheres\nSymmetric deformations:\tShift + Mouse drag cylinders or cones\n\n"
               "Horizontal mouse motion is more sensitive than vertical motion.\n\nObject "
               "selection can also be done\nvia a drag-and-drop of objects from the graphics\n"
               "windows: Alt-right-mouse drag-and-drop operation\n"),
};
// clang-format on

} // namespace

// Stands outside the unnamed namespace because names inside it have internal linkage and cannot be
// reached from other units. The rows themselves stay private and leave this unit only through the
// export. A further deformation for the group needs its own parameter table, icon and callback,
// and a row in DeformFunctions; this line can stay as it is.
VRN_MDLR_ONE_GROUP_EXPORT(DeformFunctions, "Deformations", kDeformationsGroupIcon)
