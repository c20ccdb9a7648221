// The group "Edit Surfaces' Operations": its rows and registration.
#include "KelmoDllSurfaces.h"
#include "VrnMdlrKitRows.h"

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

constexpr VrnMdlrParam kSrfEditPtParams[] = {
    {S, "Name", "Function Name"},
    {F, "Surface", "The surface to edit"},
    {I, "CtlPt U\nIndex", "U index of the control point to edit"},
    {I, "CtlPt V\nIndex", "V index of the control point to edit"},
    {P, "New Coords.", "New coordinates of the control point"},
};

constexpr VrnMdlrParam kSrfEditSrfParams[] = {
    {S, "Name", "Function Name"},
    {F, "Surface\nto Edit", "The surface to edit"},
    {I, "U Order", "The U order of the surface", 4},
    {I, "V Order", "The V order of the surface", 4},
    {I, "U Length", "Length of the control mesh in the U direction", 4},
    {I, "V Length", "Length of the control mesh in the V direction", 4},
    {E, "Surface U End\nConditions",
     "Select end conditions: general, open (clamped), float, or periodic", 0},
    {B, "U Knot Vector\n(Show Basis)", "Check to show the U knot sequence and basis functions"},
    {N, "", "The U knot sequence.\nSelect 'General' Surface U End Conditions to Enable."},
    {E, "Surface V End\nConditions",
     "Select end conditions: general, open (clamped), float, or periodic", 0},
    {B, "V Knot Vector\n(Show Basis)", "Check to show the V knot sequence and basis functions"},
    {N, "", "The V knot sequence.\nSelect 'General' Surface V End Conditions to Enable."},
    {L, "Control Points", "The control mesh, U fastest.\n\n" KELMO_SRF_LIST_EDIT_HELP},
};

constexpr VrnMdlrParam kSrfDivideParams[] = {
    {S, "Name", "Function Name"},
    {F, "Surface", "The surface to divide"},
    {R, "Divide Param.", "Parameter value to divide at"},
    {D, "Srf Dir", "Direction to divide in"},
};

constexpr VrnMdlrParam kSrfRaiseParams[] = {
    {S, "Name", "Function Name"},
    {F, "Surface", "The surface to raise"},
    {I, "New U\nOrder", "New U order"},
    {I, "New V\nOrder", "New V order"},
};

constexpr VrnMdlrParam kSrfReparamParams[] = {
    {S, "Name", "Function Name"},
    {F, "Surface", "The surface to reparametrise"},
    {R, "Start\nParam.", "New start of the domain"},
    {R, "End\nParam.", "New end of the domain"},
    {D, "Srf Dir", "Direction to reparametrise"},
};

constexpr VrnMdlrParam kSrfRegionParams[] = {
    {S, "Name", "Function Name"},
    {F, "Surface", "The surface to extract from"},
    {R, "Start\nParam.", "Start of the region"},
    {R, "End\nParam.", "End of the region"},
    {D, "Srf Dir", "Direction of the region"},
};

constexpr VrnMdlrParam kSrfRefineParams[] = {
    {S, "Name", "Function Name"},
    {F, "Surface", "The surface to refine"},
    {R, "Knot Value", "The knot to insert"},
    {B, "Refine All",
     "Check to halve every span of the direction (the knot value is then ignored)"},
    {D, "Srf Dir", "Direction to refine"},
};

constexpr VrnMdlrParam kSrfReverseParams[] = {
    {S, "Name", "Function Name"},
    {F, "Surface", "The surface to reverse"},
    {O, "Reverse Option", "How to reverse"},
};

constexpr VrnMdlrParam kSrfOffsetParams[] = {
    {S, "Name", "Function Name"},
    {F, "Surface", "The surface to offset"},
    {R, "Offset Distance", "Offset distance along the normal"},
    {R, "Tol.", "Tolerance of the approximation"},
};

constexpr VrnMdlrParam kSrfShellParams[] = {
    {S, "Name", "Function Name"},
    {F, "Surface", "The surface to shell"},
    {R, "Shell\nOffset\nDistance\n1", "First (lower) offset distance"},
    {R, "Shell\nOffset\nDistance\n2", "Second (higher) offset distance"},
    {R, "Tolerance", "Tolerance of the offsets"},
    {B, "Separated\nSurfaces", "Check to get the shell's surfaces as a list"},
};

const VrnMdlrKitRow EditFunctions[] = {
    VrnMdlrRow({.StrId = "VRN_MDLR_SRF_EDIT_PT",
                .MenuLabel = "Edit Ctl Pt",
                .ToolTip = "Edit surface's single control points",
                .Help = "Edits one control point of a surface, given its U and V indices and new "
                        "coordinates.\n\n" KELMO_SRF_DROP_HELP,
                .Icon = kKelmoSurfaceEditPtIcon,
                .Func = SrfEditPtFunc,
                .Flags = VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                .Result = F,
                .DefaultName = "SEditCtlPt"},
               kSrfEditPtParams),
    VrnMdlrRow(
        {.StrId = "VRN_MDLR_SRF_EDIT_SRF",
         .MenuLabel = "Edit Surface",
         .ToolTip = "Edit all surface's parameters",
         .Help =
             "Edits a surface through all of its defining data.\n\nKnot and control point list "
             "editing:\n\n1. a)ppend, i)nsert, c)opy, d)elete item, D)elete all,\n2. Alt-up/down "
             "arrows to move rows up/down,\n3. Mouse {Shift/ctrl/Alt}-Right-Click-and-Drag\n   on "
             "items to modify numeric values,\n4. Mouse Ctrl-Left-click to (de)select a row,\n   "
             "in "
             "multiple-rows selection mode,\n5. Mouse Alt-Left-Click on a row to edit item(s),\n6. "
             "Mouse Left-Click on Title to modify point type,\n7. Mouse "
             "Ctrl-Shift-Left-Click-and-Drag to move\n   points in graphics window,\n8. Or Mouse "
             "Ctrl-Left-Click to pick items\n    in the graphic window (enable Grid!)\n\nIf any of "
             "the 'Show Basis' is active, the B-spline basis functions\nand knot sequence of the "
             "surface are displayed as well and can be\npossibly manipulated (if 'General' end "
             "conditions are selected)",
         .Icon = kKelmoSurfaceEditSrfIcon,
         .Func = SrfEditSrfFunc,
         .Flags = VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_WXYZ | VRN_MDLR_FLAG_UPDATE_ON |
                  VRN_MDLR_FLAG_POINT_SIZE,
         .Result = F,
         .DefaultName = "EditSrf"},
        kSrfEditSrfParams),
    VrnMdlrRow({.StrId = "VRN_MDLR_SRF_DIVIDE",
                .MenuLabel = "Surface Divide",
                .ToolTip = "Divides surface into two",
                .Help = "Divides a surface into two at a parameter value of the chosen "
                        "direction.\n\n" KELMO_SRF_DROP_HELP,
                .Icon = kKelmoSurfaceDivideIcon,
                .Func = SrfDivideFunc,
                .Flags = VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                .Result = F,
                .DefaultName = "SDivide"},
               kSrfDivideParams),
    VrnMdlrRow(
        {.StrId = "VRN_MDLR_SRF_RAISE",
         .MenuLabel = "Srf O Raise",
         .ToolTip = "Raises the order of the surface",
         .Help = "Raises the orders of a surface to new U and V orders.\n\n" KELMO_SRF_DROP_HELP,
         .Icon = kKelmoSurfaceRaiseIcon,
         .Func = SrfRaiseFunc,
         .Flags = VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
         .Result = F,
         .DefaultName = "SRaise"},
        kSrfRaiseParams),
    VrnMdlrRow({.StrId = "VRN_MDLR_SRF_REPARAM",
                .MenuLabel = "Surface Reparam.",
                .ToolTip = "Reparameterize a surface",
                .Help = "Maps the domain of a surface in one direction onto [Start, "
                        "End].\n\n" KELMO_SRF_DROP_HELP,
                .Icon = kKelmoSurfaceReparamIcon,
                .Func = SrfReparamFunc,
                .Flags = VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                .Result = F,
                .DefaultName = "SReparam"},
               kSrfReparamParams),
    VrnMdlrRow({.StrId = "VRN_MDLR_SRF_REGION",
                .MenuLabel = "Surface Region",
                .ToolTip = "Extractions a sub-region from surface",
                .Help = "Extracts the part of a surface between two parameters of one "
                        "direction.\n\n" KELMO_SRF_DROP_HELP,
                .Icon = kKelmoSurfaceRegionIcon,
                .Func = SrfRegionFunc,
                .Flags = VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                .Result = F,
                .DefaultName = "SRegion"},
               kSrfRegionParams),
    VrnMdlrRow({.StrId = "VRN_MDLR_SRF_REFINE",
                .MenuLabel = "Surface refine",
                .ToolTip = "Refines the given surface",
                .Help = "Inserts a knot into a surface, or halves every span of one "
                        "direction.\n\n" KELMO_SRF_DROP_HELP,
                .Icon = kKelmoSurfaceRefineIcon,
                .Func = SrfRefineFunc,
                .Flags = VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                .Result = F,
                .DefaultName = "SRefine"},
               kSrfRefineParams),
    VrnMdlrRow({.StrId = "VRN_MDLR_SRF_REVERSE",
                .MenuLabel = "Srf Reverse",
                .ToolTip = "Surface Parameterization Reverse",
                .Help = "Reverses a surface's parametrisation: exchanges U and V or reverses one "
                        "of them.\n\n" KELMO_SRF_DROP_HELP,
                .Icon = kKelmoSurfaceReverseIcon,
                .Func = SrfReverseFunc,
                .Flags = VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                .Result = F,
                .DefaultName = "SReverse"},
               kSrfReverseParams),
    VrnMdlrRow({.StrId = "VRN_MDLR_SRF_OFFSET",
                .MenuLabel = "Srf Offset",
                .ToolTip = "Offset surface approximation",
                .Help = "Approximates the offset of a surface by a distance within a "
                        "tolerance.\n\n" KELMO_SRF_DROP_HELP,
                .Icon = kKelmoSurfaceOffsetIcon,
                .Func = SrfOffsetFunc,
                .Flags = VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                .Result = F,
                .DefaultName = "SOffset"},
               kSrfOffsetParams),
    VrnMdlrRow(
        {.StrId = "VRN_MDLR_SRF_SHELL",
         .MenuLabel = "Srf Shell",
         .ToolTip = "Shell from Surface construction",
         .Help = "Builds a closed shell between two offsets of a surface.\n\n" KELMO_SRF_DROP_HELP,
         .Icon = kKelmoSurfaceShellIcon,
         .Func = SrfShellFunc,
         .Flags = VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
         .Result = F,
         .DefaultName = "SShell"},
        kSrfShellParams),
};

} // namespace

void KelmoDllSurfaceEditRegister()
{
    VrnMdlrRegisterGroup(EditFunctions, "Edit Surfaces' Operations", kKelmoSurfaceEditGroupIcon);
}
