// The group "Poly Mesh Edit": its one row and the plug-in's export.
#include "KelmoDllPolyMeshEdit.h"

#include "KelmoDllPolyMeshEditIcon.xpm"

namespace
{

constexpr VrnMdlrExprType kStr = VRN_MDLR_STRING_EXPR, kNum = VRN_MDLR_NUMERIC_EXPR,
                          kInt = VRN_MDLR_INTEGER_EXPR, kBool = VRN_MDLR_BOOLEAN_EXPR;

VrnMdlrFuncTableStruct PolyMeshEditFunctions[] = {
    {0, "PolyMeshEdit", kPolyMeshEditIcon, "VRN_MDLR_POLY_MESH_EDIT", "Poly Mesh Edit",
     "Polygonal Mesh editing",
     "Edits a polygonal mesh in two modes. Deformation mode allows direct mouse click-and-drag "
     "operations (Ctrl held), with control over the affected domain of influence either by the "
     "up and down arrow keys in the graphics windows or numerically in the panel. Clipping mode "
     "allows marking separation curves in the graphics windows (Ctrl held) that split the edited "
     "object into two, clipping one of the regions; drawing the curve in the reverse direction "
     "clips the other side. Object selection can also be done by dragging objects from the "
     "graphics windows with the Alt key and the right mouse button.",
     VrnMdlrPolyMeshEdit, nullptr, 0x40022, 0, 0x3DCCD, 12, 2,
     {kStr, VRN_MDLR_POLY_EXPR, VRN_MDLR_SELECT_EXPR, kNum, kInt, kBool, kInt, kNum, kNum, kBool,
      VRN_MDLR_PT_VEC_EXPR, kNum},
     {"Name", "Poly Mesh", "Edit Mode", "Deform\nZone", "Decay\nFactor",
      "Screen Def.\nDirection", "Smooth\nnormals", "Refin.\nTol.", "Maximum\nEdge\nLength",
      "Symmetry\nMode", "Symmetry\nPlane's Normal", "Symmetry\nPlane's Offset"},
     {"Function Name", "Name of polygonal mesh to select for editing",
      "Editing mode: click-and-drag, clipping, etc.",
      "Zone, in Euclidean distance, that is affected by the deformation operation",
      "The way the deformation decays in the zone:\n0 for a conical decay.\n >=1 goes through a "
      "rounded deformation towards a cubical affection",
      "Check to edit in a direction that is screen plane\nUncheck to edit in the local surface "
      "normal direction",
      "if positive, sets the dihedral angle to still allow\nsmooth edge interpolation (Gouraud "
      "shading of vertex normal).\nSet to zero to disable",
      "Controls the automatic local refinement of the mesh due to\ndeformations. Bounds the "
      "Euclidean space maximal deviation error",
      "If a positive value, sets the maximal length allowed for an edge in the mesh.\nSet to zero "
      "to disable.",
      "Check for symmetry mode work - every mouse-pulled vector generates the symmetric vector "
      "with respect to the symmetry plane. Uncheck for regular mode.",
      "The normal vector which defines the symmetry plane.",
      "The scalar which defines the offset of the symmetry plane from the origin."}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoMdlrDllRegister(PolyMeshEditFunctions, 1, "Poly Mesh Edit", kPolyMeshEditIcon,
                         VRN_MDLR_INTERFACE_VERSION);
    return true;
}
