// The plug-in's table row, its group's registration and its one export.
#include "KelmoDllMRCrvs.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllMRCrvsEditIcon.xpm"

namespace
{

// Describes one modelling function, multi-resolution curve editing, as constant tables and hands
// them to the host program. The parameter list and the row style feed the single row of
// MRFunctions, and the export at the end publishes that row as a group. Parameter order is a
// contract: the tests address these entries by index, with the name at 0, the curve at 1 and the
// support at 6, so inserting an entry shifts every later index.
constexpr VrnMdlrParam kMrCrvEditParams[] = {
    VrnMdlrNameParam,
    {VRN_MDLR_CURVE_EXPR, "Curve\nto Edit", "The input curve to edit"},
    {VRN_MDLR_BOOLEAN_EXPR, "Ctl. Pt. Edit",
     "Checked: edit control points; unchecked: multi-resolution editing"},
    {VRN_MDLR_BOOLEAN_EXPR, "Rational", "Whether the curve is rational"},
    {VRN_MDLR_INTEGER_EXPR, "Order", "Order of the curve under editing"},
    {VRN_MDLR_END_COND_EXPR, "End Cond.", "End conditions of the curve under editing"},
    {VRN_MDLR_INTEGER_EXPR, "Support (%)",
     "Percent of multi-resolution edit support: the portion of the curve that MR editing moves"},
};

// The row test compares the finished row's flags with 0x140022, so a flag added or dropped here
// must be changed there too.
constexpr VrnMdlrRowStyle kCurveRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON |
                                         VRN_MDLR_FLAG_UNDO | VRN_MDLR_FLAG_POINT_SIZE,
                                     VRN_MDLR_CURVE_EXPR};

// clang-format off
const VrnMdlrKitRow MRFunctions[] = {
    VrnMdlrRow(kCurveRows, "VRN_MDLR_MR_CRV_EDIT", "MR Curve Edit",
               "Multi-resolution curve editing",
               kMRCrvEditIcon, VrnMdlrMRCrvEdit, "MRCrvEdit", kMrCrvEditParams,
               "Edit a curve using multi-resolution control and constraints. Ctrl-left mouse "
               "click and drag modifies a control point (control-point mode) or a curve point "
               "(multi-resolution mode). D deletes the selected control point, A and B add a "
               "control point after or before it. (Ctrl-)up and down arrows change the support "
               "region of multi-resolution editing. The objects can also be selected by an "
               "Alt-right-mouse drag-and-drop from the graphics windows."),
};
// clang-format on

} // namespace

// Stands outside the unnamed namespace, whose contents have internal linkage, so the table reaches
// the host only through this line.
VRN_MDLR_ONE_GROUP_EXPORT(MRFunctions, "Multiresolution Curve Editing", kMRCrvEditIcon)
