// The plug-in's table row, its group's registration and its one export.
#include "KelmoDllMRCrvs.h"

#include "KelmoDllMRCrvsEditIcon.xpm"

namespace
{

VrnMdlrFuncTableStruct MRFunctions[] = {
    {0, "MRCrvEdit", kMRCrvEditIcon, "VRN_MDLR_MR_CRV_EDIT", "MR Curve Edit",
     "Multi-resolution curve editing",
     "Edit a curve using multi-resolution control and constraints. Ctrl-left mouse click and "
     "drag modifies a control point (control-point mode) or a curve point (multi-resolution "
     "mode). D deletes the selected control point, A and B add a control point after or before "
     "it. (Ctrl-)up and down arrows change the support region of multi-resolution editing. The "
     "objects can also be selected by an Alt-right-mouse drag-and-drop from the graphics "
     "windows.",
     VrnMdlrMRCrvEdit, nullptr, 0x140022, 0, VRN_MDLR_CURVE_EXPR, 7, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_CURVE_EXPR, VRN_MDLR_BOOLEAN_EXPR, VRN_MDLR_BOOLEAN_EXPR,
      VRN_MDLR_INTEGER_EXPR, VRN_MDLR_END_COND_EXPR, VRN_MDLR_INTEGER_EXPR},
     {"Name", "Curve\nto Edit", "Ctl. Pt. Edit", "Rational", "Order", "End Cond.", "Support (%)"},
     {"Function Name", "The input curve to edit",
      "Checked: edit control points; unchecked: multi-resolution editing",
      "Whether the curve is rational", "Order of the curve under editing",
      "End conditions of the curve under editing",
      "Percent of multi-resolution edit support: the portion of the curve that MR editing moves"}},
};

constexpr int kMRCount = sizeof(MRFunctions) / sizeof(MRFunctions[0]);

} // namespace

VrnMdlrFuncTableStruct *VrnMdlrMRCrvTable(int *Count)
{
    *Count = kMRCount;
    return MRFunctions;
}

bool VrnMdlrMRCrvRegister()
{
    return KelmoMdlrDllRegister(MRFunctions, kMRCount, "Multiresolution Curve Editing",
                                kMRCrvEditIcon, VRN_MDLR_INTERFACE_VERSION);
}

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    VrnMdlrMRCrvRegister();
    return true;
}
