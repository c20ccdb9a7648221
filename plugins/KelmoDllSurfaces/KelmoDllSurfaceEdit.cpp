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

// Describes ten surface editing functions to the modeller as data and registers them as one group.
// Each function has a parameter array, and its row in EditFunctions ties that array to a row
// style, names, texts, an icon and the handler that runs. The arrays start with the name at
// position 0 and the surface at position 1, so a function's own parameters begin at position 2.
// Handlers bind and limit parameters by these positions, so an array and its handler must change
// together. The one-letter constants only shorten the parameter types in the arrays and styles.
constexpr VrnMdlrExprType S = VRN_MDLR_STRING_EXPR, F = VRN_MDLR_SURFACE_EXPR,
                          R = VRN_MDLR_NUMERIC_EXPR, P = VRN_MDLR_PT_VEC_EXPR,
                          I = VRN_MDLR_INTEGER_EXPR, B = VRN_MDLR_BOOLEAN_EXPR,
                          D = VRN_MDLR_SRF_DIR_EXPR, O = VRN_MDLR_SELECT_EXPR,
                          E = VRN_MDLR_END_COND_EXPR, N = VRN_MDLR_NUMERIC_TABLE_EXPR,
                          L = VRN_MDLR_CTLPT_TABLE_EXPR;

// SrfEditPtFunc binds its fields from position 2 on and sets the index limits on positions 2 and
// 3, so moving an index row would put a limit on the wrong parameter. Indices count from 0: a mesh
// with 4 points in U takes 0 to 3.
constexpr VrnMdlrParam kSrfEditPtParams[] = {
    VrnMdlrNameParam,
    {F, "Surface", "The surface to edit"},
    {I, "CtlPt U\nIndex", "U index of the control point to edit"},
    {I, "CtlPt V\nIndex", "V index of the control point to edit"},
    {P, "New Coords.", "New coordinates of the control point"},
};

// Positions 2 to 5 size the surface, 6 to 8 describe U, 9 to 11 describe V and 12 holds the
// control mesh. U and V use the same order: end conditions, show-basis check, knots. The knot
// tables have an empty caption because the check before them carries the heading. With U running
// fastest, point (u, v) is item u + v * U Length counted from 0: for a U Length of 4, point (1, 2)
// is item 9.
constexpr VrnMdlrParam kSrfEditSrfParams[] = {
    VrnMdlrNameParam,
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

// The divide parameter is a value in the surface's own domain, not a fraction of it: in a
// direction that runs from 2 to 6, the middle is 4. SrfDivideFunc hands it to the kernel as
// entered.
constexpr VrnMdlrParam kSrfDivideParams[] = {
    VrnMdlrNameParam,
    {F, "Surface", "The surface to divide"},
    {R, "Divide Param.", "Parameter value to divide at"},
    {D, "Srf Dir", "Direction to divide in"},
};

// These are the orders wanted, not steps to add. An order is the degree plus one, so raising a
// bicubic surface (4 by 4) in U only means entering 5 and 4. An order equal to the present one is
// accepted.
constexpr VrnMdlrParam kSrfRaiseParams[] = {
    VrnMdlrNameParam,
    {F, "Surface", "The surface to raise"},
    {I, "New U\nOrder", "New U order"},
    {I, "New V\nOrder", "New V order"},
};

// SrfReparamFunc sorts the two ends itself, so entering 5 and 2 gives the domain [2, 5] and does
// not reverse the surface. Equal ends are refused.
constexpr VrnMdlrParam kSrfReparamParams[] = {
    VrnMdlrNameParam,
    {F, "Surface", "The surface to reparametrise"},
    {R, "Start\nParam.", "New start of the domain"},
    {R, "End\nParam.", "New end of the domain"},
    {D, "Srf Dir", "Direction to reparametrise"},
};

// The rows match kSrfReparamParams in type and order, but here Start and End are parameters of the
// existing domain, where there they define the new one. Both handlers pass them through
// OrderRange.
constexpr VrnMdlrParam kSrfRegionParams[] = {
    VrnMdlrNameParam,
    {F, "Surface", "The surface to extract from"},
    {R, "Start\nParam.", "Start of the region"},
    {R, "End\nParam.", "End of the region"},
    {D, "Srf Dir", "Direction of the region"},
};

// Refine All takes precedence: when it is checked, SrfRefineFunc does not look at the knot value.
// The direction counts in both cases.
constexpr VrnMdlrParam kSrfRefineParams[] = {
    VrnMdlrNameParam,
    {F, "Surface", "The surface to refine"},
    {R, "Knot Value", "The knot to insert"},
    {B, "Refine All",
     "Check to halve every span of the direction (the knot value is then ignored)"},
    {D, "Srf Dir", "Direction to refine"},
};

// The choices of the selection are not listed here. They come from the Option field of OpData,
// which is bound to position 2, and SrfReverseFunc switches on their order.
constexpr VrnMdlrParam kSrfReverseParams[] = {
    VrnMdlrNameParam,
    {F, "Surface", "The surface to reverse"},
    {O, "Reverse Option", "How to reverse"},
};

// SrfOffsetFunc limits position 3, the tolerance, to values from 1e-5 up. The distance gets no
// such limit, and its sign picks the side of the surface.
constexpr VrnMdlrParam kSrfOffsetParams[] = {
    VrnMdlrNameParam,
    {F, "Surface", "The surface to offset"},
    {R, "Offset Distance", "Offset distance along the normal"},
    {R, "Tol.", "Tolerance of the approximation"},
};

// Both distances are signed and measured from the given surface, so -0.01 and 0.01 give a shell
// about 0.02 thick with the surface in its middle. SrfShellFunc needs the first to be less than
// the second. It sets the tolerance limit on position 4, so a row inserted before the tolerance
// would shift that limit.
constexpr VrnMdlrParam kSrfShellParams[] = {
    VrnMdlrNameParam,
    {F, "Surface", "The surface to shell"},
    {R, "Shell\nOffset\nDistance\n1", "First (lower) offset distance"},
    {R, "Shell\nOffset\nDistance\n2", "Second (higher) offset distance"},
    {R, "Tolerance", "Tolerance of the offsets"},
    {B, "Separated\nSurfaces", "Check to get the shell's surfaces as a list"},
};

// Nine of the ten rows share this style, so a flag changed here changes all nine.
constexpr VrnMdlrRowStyle kEditPlainSurfaceRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                                            F};
// Only the Edit Surface row uses this style. It repeats the two plain flags and adds two more, so
// a change meant for the whole group has to be made in both styles.
constexpr VrnMdlrRowStyle kEditSizedWeightedSurfaceRows{
    VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_WXYZ | VRN_MDLR_FLAG_UPDATE_ON |
        VRN_MDLR_FLAG_POINT_SIZE,
    F};

// clang-format off
const VrnMdlrKitRow EditFunctions[] = {
    VrnMdlrRow(kEditPlainSurfaceRows, "VRN_MDLR_SRF_EDIT_PT", "Edit Ctl Pt",
               "Edit surface's single control points",
               kKelmoSurfaceEditPtIcon, SrfEditPtFunc, "SEditCtlPt", kSrfEditPtParams,
               "Edits one control point of a surface, given its U and V indices and new "
               "coordinates.\n\n" KELMO_SRF_DROP_HELP),
    VrnMdlrRow(kEditSizedWeightedSurfaceRows, "VRN_MDLR_SRF_EDIT_SRF", "Edit Surface",
               "Edit all surface's parameters",
               kKelmoSurfaceEditSrfIcon, SrfEditSrfFunc, "EditSrf", kSrfEditSrfParams,
               "Edits a surface through all of its defining data.\n\nKnot and control point list "
               "editing:\n\n1. a)ppend, i)nsert, c)opy, d)elete item, D)elete all,\n2. "
               "Alt-up/down arrows to move rows up/down,\n3. Mouse "
               "{Shift/ctrl/Alt}-Right-Click-and-Drag\n   on items to modify numeric values,\n4. "
               "Mouse Ctrl-Left-click to (de)select a row,\n   in multiple-rows selection mode,\n"
               "5. Mouse Alt-Left-Click on a row to edit item(s),\n6. Mouse Left-Click on Title "
               "to modify point type,\n7. Mouse Ctrl-Shift-Left-Click-and-Drag to move\n   "
               "points in graphics window,\n8. Or Mouse Ctrl-Left-Click to pick items\n    in "
               "the graphic window (enable Grid!)\n\nIf any of the 'Show Basis' is active, the "
               "B-spline basis functions\nand knot sequence of the surface are displayed as well "
               "and can be\npossibly manipulated (if 'General' end conditions are selected)"),
    VrnMdlrRow(kEditPlainSurfaceRows, "VRN_MDLR_SRF_DIVIDE", "Surface Divide",
               "Divides surface into two",
               kKelmoSurfaceDivideIcon, SrfDivideFunc, "SDivide", kSrfDivideParams,
               "Divides a surface into two at a parameter value of the chosen direction.\n\n"
               KELMO_SRF_DROP_HELP),
    VrnMdlrRow(kEditPlainSurfaceRows, "VRN_MDLR_SRF_RAISE", "Srf O Raise",
               "Raises the order of the surface",
               kKelmoSurfaceRaiseIcon, SrfRaiseFunc, "SRaise", kSrfRaiseParams,
               "Raises the orders of a surface to new U and V orders.\n\n" KELMO_SRF_DROP_HELP),
    VrnMdlrRow(kEditPlainSurfaceRows, "VRN_MDLR_SRF_REPARAM", "Surface Reparam.",
               "Reparameterize a surface",
               kKelmoSurfaceReparamIcon, SrfReparamFunc, "SReparam", kSrfReparamParams,
               "Maps the domain of a surface in one direction onto [Start, End].\n\n"
               KELMO_SRF_DROP_HELP),
    VrnMdlrRow(kEditPlainSurfaceRows, "VRN_MDLR_SRF_REGION", "Surface Region",
               "Extractions a sub-region from surface",
               kKelmoSurfaceRegionIcon, SrfRegionFunc, "SRegion", kSrfRegionParams,
               "Extracts the part of a surface between two parameters of one direction.\n\n"
               KELMO_SRF_DROP_HELP),
    VrnMdlrRow(kEditPlainSurfaceRows, "VRN_MDLR_SRF_REFINE", "Surface refine",
               "Refines the given surface",
               kKelmoSurfaceRefineIcon, SrfRefineFunc, "SRefine", kSrfRefineParams,
               "Inserts a knot into a surface, or halves every span of one direction.\n\n"
               KELMO_SRF_DROP_HELP),
    VrnMdlrRow(kEditPlainSurfaceRows, "VRN_MDLR_SRF_REVERSE", "Srf Reverse",
               "Surface Parameterization Reverse",
               kKelmoSurfaceReverseIcon, SrfReverseFunc, "SReverse", kSrfReverseParams,
               "Reverses a surface's parametrisation: exchanges U and V or reverses one of "
               "them.\n\n" KELMO_SRF_DROP_HELP),
    VrnMdlrRow(kEditPlainSurfaceRows, "VRN_MDLR_SRF_OFFSET", "Srf Offset",
               "Offset surface approximation",
               kKelmoSurfaceOffsetIcon, SrfOffsetFunc, "SOffset", kSrfOffsetParams,
               "Approximates the offset of a surface by a distance within a tolerance.\n\n"
               KELMO_SRF_DROP_HELP),
    VrnMdlrRow(kEditPlainSurfaceRows, "VRN_MDLR_SRF_SHELL", "Srf Shell",
               "Shell from Surface construction",
               kKelmoSurfaceShellIcon, SrfShellFunc, "SShell", kSrfShellParams,
               "Builds a closed shell between two offsets of a surface.\n\n" KELMO_SRF_DROP_HELP),
};
// clang-format on

} // namespace

// The tables above are local to this file, so this function is how the rows reach the modeller.
// They have static storage and stay valid after it returns.
void KelmoDllSurfaceEditRegister()
{
    // The array is passed without a count or an end marker, so a row added to EditFunctions is
    // registered with no change here.
    VrnMdlrRegisterGroup(EditFunctions, "Edit Surfaces' Operations", kKelmoSurfaceEditGroupIcon);
}
