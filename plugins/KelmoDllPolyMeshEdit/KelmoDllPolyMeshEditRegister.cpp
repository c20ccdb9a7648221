// The group "Poly Mesh Edit": its one row and the plug-in's export.
#include "KelmoDllPolyMeshEdit.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllPolyMeshEditIcon.xpm"

namespace
{

// The type in each entry has to agree with the field that PointParams binds at the same position,
// such as kNum for DeformZone.
constexpr VrnMdlrExprType kStr = VRN_MDLR_STRING_EXPR, kNum = VRN_MDLR_NUMERIC_EXPR,
                          kInt = VRN_MDLR_INTEGER_EXPR, kBool = VRN_MDLR_BOOLEAN_EXPR;

// The order is a contract. The constructor of the local data binds its fields from position 1 (the
// mesh) onwards in this same sequence, and the handler addresses parameters by number: 3 is the
// zone, 9 the symmetry mode, 10 and 11 the plane's normal and offset. An entry put in the middle
// shifts all those after it, so PointParams, the input domains and the enable calls must change
// along with it.
constexpr VrnMdlrParam kPolyMeshEditParams[] = {
    VrnMdlrNameParam,
    {VRN_MDLR_POLY_EXPR, "Poly Mesh", "Name of polygonal mesh to select for editing"},
    {VRN_MDLR_SELECT_EXPR, "Edit Mode", "Editing mode: click-and-drag, clipping, etc."},
    {kNum, "Deform\nZone",
     "Zone, in Euclidean distance, that is affected by the deformation operation"},
    {kInt, "Decay\nFactor",
     "The way the deformation decays in the zone:\n0 for a conical decay.\n >=1 goes through a "
     "rounded deformation towards a cubical affection"},
    {kBool, "Screen Def.\nDirection",
     "Check to edit in a direction that is screen plane\nUncheck to edit in the local surface "
     "normal direction"},
    {kInt, "Smooth\nnormals",
     "if positive, sets the dihedral angle to still allow\nsmooth edge interpolation (Gouraud "
     "shading of vertex normal).\nSet to zero to disable"},
    {kNum, "Refin.\nTol.",
     "Controls the automatic local refinement of the mesh due to\ndeformations. Bounds the "
     "Euclidean space maximal deviation error"},
    {kNum, "Maximum\nEdge\nLength",
     "If a positive value, sets the maximal length allowed for an edge in the mesh.\nSet to zero "
     "to disable."},
    {kBool, "Symmetry\nMode",
     "Check for symmetry mode work - every mouse-pulled vector generates the symmetric vector "
     "with respect to the symmetry plane. Uncheck for regular mode."},
    {VRN_MDLR_PT_VEC_EXPR, "Symmetry\nPlane's Normal",
     "The normal vector which defines the symmetry plane."},
    {kNum, "Symmetry\nPlane's Offset",
     "The scalar which defines the offset of the symmetry plane from the origin."},
};

// The undo flag has its counterpart in the handler, which answers the undo event from the list
// filled by PushUndo at each press, smoothing and new working copy.
constexpr VrnMdlrRowStyle kShapeRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON |
                                         VRN_MDLR_FLAG_UNDO,
                                     VRN_MDLR_ANY_SHAPE_EXPR};

// clang-format off
const VrnMdlrKitRow PolyMeshEditFunctions[] = {
    VrnMdlrRow(kShapeRows, "VRN_MDLR_POLY_MESH_EDIT", "Poly Mesh Edit",
               "Polygonal Mesh editing",
               kPolyMeshEditIcon, VrnMdlrPolyMeshEdit, "PolyMeshEdit", kPolyMeshEditParams,
               "Edits a polygonal mesh in two modes. Deformation mode allows direct mouse "
               "click-and-drag operations (Ctrl held), with control over the affected domain of "
               "influence either by the up and down arrow keys in the graphics windows or "
               "numerically in the panel. Clipping mode allows marking separation curves in the "
               "graphics windows (Ctrl held) that split the edited object into two, clipping one "
               "of the regions; drawing the curve in the reverse direction clips the other side. "
               "Object selection can also be done by dragging objects from the graphics windows "
               "with the Alt key and the right mouse button."),
};
// clang-format on

} // namespace

// Stands outside the unnamed namespace, since what it defines has to be visible to the host, while
// the table can stay local to this unit. Another function for the group would be a further row in
// PolyMeshEditFunctions with its own handler and parameter list.
VRN_MDLR_ONE_GROUP_EXPORT(PolyMeshEditFunctions, "Poly Mesh Edit", kPolyMeshEditIcon)
