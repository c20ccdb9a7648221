// The group "Edit Surfaces' Operations": its rows and registration.
#include "KelmoDllSurfaces.h"

#include <iterator>

#include "KelmoDllSurfaceDivideIcon.xpm"
#include "KelmoDllSurfaceEditGroupIcon.xpm"
#include "KelmoDllSurfaceEditPtIcon.xpm"
#include "KelmoDllSurfaceEditSrfIcon.xpm"
#include "KelmoDllSurfaceOffsetIcon.xpm"
#include "KelmoDllSurfaceRaiseIcon.xpm"
#include "KelmoDllSurfaceRefineIcon.xpm"
#include "KelmoDllSurfaceRegionIcon.xpm"
#include "KelmoDllSurfaceReparamIcon.xpm"
#include "KelmoDllSurfaceReverseIcon.xpm"
#include "KelmoDllSurfaceShellIcon.xpm"

namespace
{

constexpr VrnMdlrExprType S = VRN_MDLR_STRING_EXPR, F = VRN_MDLR_SURFACE_EXPR,
                          R = VRN_MDLR_NUMERIC_EXPR, P = VRN_MDLR_PT_VEC_EXPR,
                          I = VRN_MDLR_INTEGER_EXPR, B = VRN_MDLR_BOOLEAN_EXPR,
                          D = VRN_MDLR_SRF_DIR_EXPR, O = VRN_MDLR_SELECT_EXPR,
                          E = VRN_MDLR_END_COND_EXPR, N = VRN_MDLR_NUMERIC_TABLE_EXPR,
                          L = VRN_MDLR_CTLPT_TABLE_EXPR;

VrnMdlrFuncTableStruct EditFunctions[] = {
    {0, "SEditCtlPt", kKelmoSurfaceEditPtIcon, "VRN_MDLR_SRF_EDIT_PT", "Edit Ctl Pt",
     "Edit surface's single control points",
     "Edits one control point of a surface, given its U and V indices and new coordinates.\n\n"
     KELMO_SRF_DROP_HELP,
     SrfEditPtFunc, nullptr, 0x22, 0, F, 5, 2,
     {S, F, I, I, P},
     {"Name", "Surface", "CtlPt U\nIndex", "CtlPt V\nIndex", "New Coords."},
     {"Function Name", "The surface to edit", "U index of the control point to edit",
      "V index of the control point to edit", "New coordinates of the control point"}},
    {0, "EditSrf", kKelmoSurfaceEditSrfIcon, "VRN_MDLR_SRF_EDIT_SRF", "Edit Surface",
     "Edit all surface's parameters",
     "Edits a surface through all of its defining data.\n\nKnot and control point list "
     "editing:\n\n1. a)ppend, i)nsert, c)opy, d)elete item, D)elete all,\n2. Alt-up/down "
     "arrows to move rows up/down,\n3. Mouse {Shift/ctrl/Alt}-Right-Click-and-Drag\n   on "
     "items to modify numeric values,\n4. Mouse Ctrl-Left-click to (de)select a row,\n   in "
     "multiple-rows selection mode,\n5. Mouse Alt-Left-Click on a row to edit item(s),\n6. "
     "Mouse Left-Click on Title to modify point type,\n7. Mouse "
     "Ctrl-Shift-Left-Click-and-Drag to move\n   points in graphics window,\n8. Or Mouse "
     "Ctrl-Left-Click to pick items\n    in the graphic window (enable Grid!)\n\nIf any of "
     "the 'Show Basis' is active, the B-spline basis functions\nand knot sequence of the "
     "surface are displayed as well and can be\npossibly manipulated (if 'General' end "
     "conditions are selected)",
     SrfEditSrfFunc, nullptr, 0x100026, 0, F, 13, 2,
     {S, F, I, I, I, I, E, B, N, E, B, N, L},
     {"Name", "Surface\nto Edit", "U Order", "V Order", "U Length", "V Length",
      "Surface U End\nConditions", "U Knot Vector\n(Show Basis)", "",
      "Surface V End\nConditions", "V Knot Vector\n(Show Basis)", "", "Control Points"},
     {"Function Name", "The surface to edit", "The U order of the surface",
      "The V order of the surface", "Length of the control mesh in the U direction",
      "Length of the control mesh in the V direction",
      "Select end conditions: general, open (clamped), float, or periodic",
      "Check to show the U knot sequence and basis functions",
      "The U knot sequence.\nSelect 'General' Surface U End Conditions to Enable.",
      "Select end conditions: general, open (clamped), float, or periodic",
      "Check to show the V knot sequence and basis functions",
      "The V knot sequence.\nSelect 'General' Surface V End Conditions to Enable.",
      "The control mesh, U fastest.\n\n" KELMO_SRF_LIST_EDIT_HELP}},
    {0, "SDivide", kKelmoSurfaceDivideIcon, "VRN_MDLR_SRF_DIVIDE", "Surface Divide",
     "Divides surface into two",
     "Divides a surface into two at a parameter value of the chosen direction.\n\n"
     KELMO_SRF_DROP_HELP,
     SrfDivideFunc, nullptr, 0x22, 0, F, 4, 2,
     {S, F, R, D},
     {"Name", "Surface", "Divide Param.", "Srf Dir"},
     {"Function Name", "The surface to divide", "Parameter value to divide at",
      "Direction to divide in"}},
    {0, "SRaise", kKelmoSurfaceRaiseIcon, "VRN_MDLR_SRF_RAISE", "Srf O Raise",
     "Raises the order of the surface",
     "Raises the orders of a surface to new U and V orders.\n\n" KELMO_SRF_DROP_HELP,
     SrfRaiseFunc, nullptr, 0x22, 0, F, 4, 2,
     {S, F, I, I},
     {"Name", "Surface", "New U\nOrder", "New V\nOrder"},
     {"Function Name", "The surface to raise", "New U order", "New V order"}},
    {0, "SReparam", kKelmoSurfaceReparamIcon, "VRN_MDLR_SRF_REPARAM", "Surface Reparam.",
     "Reparameterize a surface",
     "Maps the domain of a surface in one direction onto [Start, End].\n\n" KELMO_SRF_DROP_HELP,
     SrfReparamFunc, nullptr, 0x22, 0, F, 5, 2,
     {S, F, R, R, D},
     {"Name", "Surface", "Start\nParam.", "End\nParam.", "Srf Dir"},
     {"Function Name", "The surface to reparametrise", "New start of the domain",
      "New end of the domain", "Direction to reparametrise"}},
    {0, "SRegion", kKelmoSurfaceRegionIcon, "VRN_MDLR_SRF_REGION", "Surface Region",
     "Extractions a sub-region from surface",
     "Extracts the part of a surface between two parameters of one direction.\n\n"
     KELMO_SRF_DROP_HELP,
     SrfRegionFunc, nullptr, 0x22, 0, F, 5, 2,
     {S, F, R, R, D},
     {"Name", "Surface", "Start\nParam.", "End\nParam.", "Srf Dir"},
     {"Function Name", "The surface to extract from", "Start of the region", "End of the region",
      "Direction of the region"}},
    {0, "SRefine", kKelmoSurfaceRefineIcon, "VRN_MDLR_SRF_REFINE", "Surface refine",
     "Refines the given surface",
     "Inserts a knot into a surface, or halves every span of one direction.\n\n"
     KELMO_SRF_DROP_HELP,
     SrfRefineFunc, nullptr, 0x22, 0, F, 5, 2,
     {S, F, R, B, D},
     {"Name", "Surface", "Knot Value", "Refine All", "Srf Dir"},
     {"Function Name", "The surface to refine", "The knot to insert",
      "Check to halve every span of the direction (the knot value is then ignored)",
      "Direction to refine"}},
    {0, "SReverse", kKelmoSurfaceReverseIcon, "VRN_MDLR_SRF_REVERSE", "Srf Reverse",
     "Surface Parameterization Reverse",
     "Reverses a surface's parametrisation: exchanges U and V or reverses one of them.\n\n"
     KELMO_SRF_DROP_HELP,
     SrfReverseFunc, nullptr, 0x22, 0, F, 3, 2,
     {S, F, O},
     {"Name", "Surface", "Reverse Option"},
     {"Function Name", "The surface to reverse", "How to reverse"}},
    {0, "SOffset", kKelmoSurfaceOffsetIcon, "VRN_MDLR_SRF_OFFSET", "Srf Offset",
     "Offset surface approximation",
     "Approximates the offset of a surface by a distance within a tolerance.\n\n"
     KELMO_SRF_DROP_HELP,
     SrfOffsetFunc, nullptr, 0x22, 0, F, 4, 2,
     {S, F, R, R},
     {"Name", "Surface", "Offset Distance", "Tol."},
     {"Function Name", "The surface to offset", "Offset distance along the normal",
      "Tolerance of the approximation"}},
    {0, "SShell", kKelmoSurfaceShellIcon, "VRN_MDLR_SRF_SHELL", "Srf Shell",
     "Shell from Surface construction",
     "Builds a closed shell between two offsets of a surface.\n\n" KELMO_SRF_DROP_HELP,
     SrfShellFunc, nullptr, 0x22, 0, F, 6, 2,
     {S, F, R, R, R, B},
     {"Name", "Surface", "Shell\nOffset\nDistance\n1", "Shell\nOffset\nDistance\n2",
      "Tolerance", "Separated\nSurfaces"},
     {"Function Name", "The surface to shell", "First (lower) offset distance",
      "Second (higher) offset distance", "Tolerance of the offsets",
      "Check to get the shell's surfaces as a list"}},
};

} // namespace

void KelmoDllSurfaceEditRegister()
{
    KelmoMdlrDllRegister(EditFunctions, static_cast<int>(std::size(EditFunctions)),
                         "Edit Surfaces' Operations", kKelmoSurfaceEditGroupIcon,
                         VRN_MDLR_INTERFACE_VERSION);
}
