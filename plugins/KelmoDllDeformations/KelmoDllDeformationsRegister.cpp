// The group "Deformations" and the plug-in's one export.
#include "KelmoDllDeform2D.h"
#include "KelmoDllDeform3D.h"

#include "KelmoDllDeform2DIcon.xpm"
#include "KelmoDllDeform3DIcon.xpm"
#include "KelmoDllDeformationsGroupIcon.xpm"

namespace
{

VrnMdlrFuncTableStruct DeformFunctions[] = {
    {0, "Deform2D", kDeform2DIcon, "VRN_MDLR_DEFORM_GEOM_2D", "2D Geometry Deformation",
     "Planar 2D Geometry Deformations",
     "Planar Geometry deformation that treats the selected to-be-deformed object as projected "
     "from the\ncurrent screen view (the depth information from this screen view is "
     "unaffected):\n\n1. Select the object you wish to deform.\n2. Ctrl-Left-Mouse click four "
     "points around the selected object to define a\n   quadrilateral that prescribes the "
     "initial bilinear deformation function.\n3.  If all well, you will see a network of "
     "(UOrder x VOrder) controlling handles\n   that can now be selected and moved, via a "
     "Ctrl-Left-Mouse click-and-drag.\n   The selected object will simply deform along.",
     VrnMdlrDeform2D, nullptr, 0x1c0020, 0, 0x3dccd, 11, 3,
     {VRN_MDLR_STRING_EXPR, 0x3dccd, VRN_MDLR_SELECT_EXPR, VRN_MDLR_INTEGER_EXPR,
      VRN_MDLR_INTEGER_EXPR, VRN_MDLR_VECTOR_EXPR, VRN_MDLR_BOOLEAN_EXPR, VRN_MDLR_BOOLEAN_EXPR,
      VRN_MDLR_BUTTON_EXPR, VRN_MDLR_VECTOR_EXPR, VRN_MDLR_CTLPT_TABLE_EXPR},
     {"Name", "Object", "Deformation\nType", "Surface's\nU Order", "Surface's\nV Order",
      "Deformation\nParameters", "Show Srf\nof Deform.", "Deform only\ninterior",
      "Restore Projection View", "Eye\nLocation", "Deformation\nCtlPts|M4"},
     {"Resulting object's name", "Object to 2D deform",
      "The type of deformation:\n0. No operation.\n1. Initial Domain setting, where only the "
      "four corners can be set around the deforming surface and in order (via four ctrl-mouse "
      "clicks).\n2. Surface XY Deform: drag handles freely in the plane.\n3. Surface X Deform: "
      "drag handles along the view's horizontal.\n4. Surface Y Deform: drag handles along the "
      "view's vertical.",
      "The U order of the created surface that sets how many handles will have in U.\nTaken "
      "into consideration only when a new deformation surface is created",
      "The V order of the created surface that sets how many handles will have in V.\nTaken "
      "into consideration only when a new deformation surface is created",
      "Parameters of the deformation as follows:\n1. If positive, sets the maximal edge length "
      "a polygonal input model\n   will have by refining the input polygonal mesh on the "
      "fly.\n2. If not zero, the normals of a deformed polygonal model are blended by this "
      "value.\n3. The depth of the deformation plane, which has only visual effect,\n   to "
      "prevent from obscuring the deformed object",
      "Check to also show the deformation surface, uncheck to hide it",
      "Click to deform only locations found inside the original bilinear rectangular.\nUnclick "
      "to deform all locations throughout.",
      "Press to restore the original 2D view from which the deformation is taking place",
      "The eye location of the deformation with respect to the origin.  The 2D "
      "deformation\ntakes place in a plane orthogonal to this direction.  Read only.",
      "The control points of the deformation function.  Read only."}},
    {0, "Deform3D", kDeform3DIcon, "VRN_MDLR_DEFORM_GEOM_3D", "3D Geometry Deformation",
     "Bend and Twist 3D Deformations",
     "Bend and Twist 3D Geometry deformations:\nTwist object:\t\t\tCtrl + Mouse drag green "
     "cylinders\nBend object:\t\t\tCtrl + Mouse drag red perpendicular cones\nChange bend "
     "amount:\tCtrl + Mouse drag coaxial blue cones\nRotate controller:\t\tCtrl + Mouse drag "
     "cyan spheres\nTranslate controller:\t\tCtrl + Mouse drag blue midsection\n\nChange "
     "deform width:\t   Shift + Mouse drag cyan spheres\nSymmetric deformations:\tShift + Mouse "
     "drag cylinders or cones\n\nHorizontal mouse motion is more sensitive than vertical "
     "motion.\n\nObject selection can also be done\nvia a drag-and-drop of objects from the "
     "graphics\nwindows: Alt-right-mouse drag-and-drop operation\n",
     VrnMdlrDeform3D, nullptr, 0xc0020, 0, 0x3dccd, 7, 3,
     {VRN_MDLR_STRING_EXPR, 0x3dccd, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_NUMERIC_EXPR,
      VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_BUTTON_EXPR, VRN_MDLR_BUTTON_EXPR},
     {"Name", "Object", "Scale\nhandles", "Maximum\nEdge\nLen", "Smooth\nNormals",
      "Reset handles and object positions", "Reset handles position"},
     {"Resulting object's name", "Object to 3D deform", "Scale handles",
      "If a positive value, sets the maximal length allowed for an edge in the mesh.\nSet to "
      "zero to disable.",
      "Set to positive angle to reevaluate smooth normals following the deformation\nfor "
      "vertices with dihedral angles of less than than angle in degrees\nSet to zero to leave "
      "the input normals as they were",
      "Revert handles and input object to initial state",
      "Revert handles to initial state while\nkeeping the currently deformed object"}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoMdlrDllRegister(DeformFunctions, static_cast<int>(std::size(DeformFunctions)),
                         "Deformations", kDeformationsGroupIcon, VRN_MDLR_INTERFACE_VERSION);
    return true;
}
