// The group "Trivariate Editing": its rows and registration.
#include "KelmoDllTrivars.h"

#include <iterator>

#include "KelmoDllTVDeriveIcon.xpm"
#include "KelmoDllTVDivideIcon.xpm"
#include "KelmoDllTVEditPtIcon.xpm"
#include "KelmoDllTVEditTrivarIcon.xpm"
#include "KelmoDllTVRaiseIcon.xpm"
#include "KelmoDllTVRefineIcon.xpm"
#include "KelmoDllTVRegionIcon.xpm"
#include "KelmoDllTVReparamIcon.xpm"
#include "KelmoDllTVSrfFromMeshIcon.xpm"
#include "KelmoDllTVSrfFromTVIcon.xpm"
#include "KelmoDllTVZeroJacobIcon.xpm"

namespace
{

constexpr VrnMdlrExprType S = VRN_MDLR_STRING_EXPR, T = VRN_MDLR_TRIVAR_EXPR,
                          R = VRN_MDLR_NUMERIC_EXPR, P = VRN_MDLR_PT_VEC_EXPR,
                          I = VRN_MDLR_INTEGER_EXPR, B = VRN_MDLR_BOOLEAN_EXPR,
                          D = VRN_MDLR_TRIV_DIR_EXPR, E = VRN_MDLR_END_COND_EXPR,
                          N = VRN_MDLR_NUMERIC_TABLE_EXPR, L = VRN_MDLR_CTLPT_TABLE_EXPR;
constexpr VrnMdlrFuncFlags kFlags = 0x22;

#define KELMO_TV_NUM_LIST_HELP                                                                 \
    "Numeric List Editing:\n\n1. a)ppend, i)nsert, c)opy, d)elete item, D)elete all,\n2. "       \
    "Alt-up/down arrows to move rows up/down,\n3. Mouse {Shift/ctrl/Alt}-Right-Click-and-Drag "  \
    "on\n   items to modify numeric values,\n4. Mouse Ctrl-Left-click to (de)select a row,\n"   \
    "   in multiple-rows selection mode\t\n"
#define KELMO_TV_CTLPT_LIST_HELP                                                               \
    "Control Point List Editing:\n\n1. a)ppend, i)nsert, c)opy, d)elete item, D)elete all,\n"   \
    "2. Alt-up/down arrows to move rows up/down,\n3. Mouse Alt-Left-Click on a row to edit "     \
    "item(s),\n4. Mouse Left-Click on Title to modify point type,\n5. Mouse "                   \
    "{Shift/ctrl/Alt}-Right-Click-and-Drag\n   on items to modify numeric values,\n6. Mouse "    \
    "Ctrl-Left-click to (de)select a row,\n   in multiple-rows selection mode,\n7. Mouse "       \
    "Ctrl-Shift-Left-Click-and-Drag to move\n   points in graphics window,\n8. Or Mouse "       \
    "Ctrl-Left-Click to pick items\n    in the graphic window (enable Grid!)\t\n"

VrnMdlrFuncTableStruct EditFunctions[] = {
    {0, "EditTV", kKelmoTVEditTrivarIcon, "VRN_MDLR_TRIVAR_EDIT_TV", "Edit a Trivar",
     "Edit all trivar's parameters",
     "Creates a new trivar, by modifying any of the parameters of the input trivar.\n"
     KELMO_TV_NUM_LIST_HELP "\n\n" KELMO_TV_CTLPT_LIST_HELP
     "\n\nIf any of the 'Show Basis' is active, the B-spline basis functions\nand knot sequence "
     "of the trivar are displayed as well and can be\npossibly manipulated (if 'General' end "
     "conditions are selected)",
     TVEditTrivarFunc, nullptr, 0x100026, 0, T, 18, 2,
     {S, T, I, I, I, I, I, I, E, B, N, E, B, N, E, B, N, L},
     {"Name", "Trivar\nto Edit", "U Order", "V Order", "W Order", "U Length", "V Length",
      "W Length", "Trivar U End\nConditions", "U Knot Vector\n(Show Basis)", "",
      "Trivar V End\nConditions", "V Knot Vector\n(Show Basis)", "", "Trivar W End\nConditions",
      "W Knot Vector\n(Show Basis)", "", "Control Points"},
     {"Function Name", "Input trivariate to edit", "The U order of the trivar under editing",
      "The V order of the trivar under editing", "The W order of the trivar under editing",
      "The U length of the mesh of the trivar under editing",
      "The V length of the mesh of the trivar under editing",
      "The W length of the mesh of the trivar under editing",
      "U End conditions of the trivar under editing",
      "Check to show a graphic display of the U knot sequence\nand basis functions, and possibly "
      "editing of the U knots (click-and-drag the knots) if 'General'\nU end conditions are "
      "selected",
      "U Knot sequence of the trivar under editing.\nSelect 'General' Trivar U End Conditions to "
      "Enable.\n\n" KELMO_TV_NUM_LIST_HELP,
      "V End conditions of the trivar under editing",
      "Check to show a graphic display of the V knot sequence\nand basis functions, and possibly "
      "editing of the V knots (click-and-drag the knots) if 'General'\nV end conditions are "
      "selected",
      "V Knot sequence of the trivar under editing.\nSelect 'General' Trivar V End Conditions to "
      "Enable.\n\n" KELMO_TV_NUM_LIST_HELP,
      "W End conditions of the trivar under editing",
      "Check to show a graphic display of the W knot sequence\nand basis functions, and possibly "
      "editing of the W knots (click-and-drag the knots) if 'General'\nW end conditions are "
      "selected",
      "W Knot sequence of the trivar under editing.\nSelect 'General' Trivar W End Conditions to "
      "Enable.\n\n" KELMO_TV_NUM_LIST_HELP,
      "The control points of the trivar under editing.\n\n" KELMO_TV_CTLPT_LIST_HELP}},
    {0, "TVDivide", kKelmoTVDivideIcon, "VRN_MDLR_TRIVAR_DIVIDE", "Divide trivariate",
     "Divides trivariate.", "Divide the trivariate at a given parameter location." KELMO_TV_DROP_HELP,
     TVDivideFunc, nullptr, kFlags, 0, T, 4, 2,
     {S, T, R, D},
     {"Name", "Trivariate", "Parameter\nvalue", "Trivar\ndirection"},
     {"Function Name", "Trivariate to divide", "Parameter value where to divide the trivariate",
      "Trivar direction to divide"}},
    {0, "TVReparam", kKelmoTVReparamIcon, "VRN_MDLR_TRIVAR_REPARAM", "Trivariate reparam.",
     "Reparameterize a trivariate",
     "Reparam. a trivariate, changing its domain while the trace of the trivariate (it shape) is "
     "unaffected.." KELMO_TV_DROP_HELP,
     TVReparamFunc, nullptr, kFlags, 0, T, 5, 2,
     {S, T, R, R, D},
     {"Name", "Trivariate", "Param.\nMin value", "Param.\nMax value", "Trivar\ndirection"},
     {"Function Name", "Trivariate to modify its domain", "New start parameter value of domain",
      "New end parameter value of domain", "Trivar direction to reparamterize"}},
    {0, "TVRegion", kKelmoTVRegionIcon, "VRN_MDLR_TRIVAR_REGION", "Region from trivariate",
     "Region from trivariate",
     "Extracts a sub region, prescribed by two domain boundaries,\nfrom the given trivariate."
     KELMO_TV_DROP_HELP,
     TVRegionFunc, nullptr, kFlags, 0, T, 5, 2,
     {S, T, R, R, D},
     {"Name", "Trivariate", "Parameter\nMin value", "Parameter\nMax value", "Trivar\ndirection"},
     {"Function Name", "Trivariate to extract a sub-regions from",
      "Start parameter value of sub-region domain", "End parameter value of sub-region domain",
      "Trivar direction to extract region from"}},
    {0, "TVRefine", kKelmoTVRefineIcon, "VRN_MDLR_TRIVAR_REFINE", "Trivariate refine",
     "Trivariate refine", "Refines the trivariate at given parameter location(s)." KELMO_TV_DROP_HELP,
     TVRefineFunc, nullptr, kFlags, 0, T, 5, 2,
     {S, T, R, D, B},
     {"Name", "Trivariate", "Parameter\nvalue", "Trivar\ndirection", "Refine all"},
     {"Function Name", "Trivariate to refine", "Parameter value where to refine the trivariate",
      "Trivar direction to refine", "Refine all"}},
    {0, "TVRaise", kKelmoTVRaiseIcon, "VRN_MDLR_TRIVAR_RAISE", "Raise trivariate degree",
     "Raise trivariate degree",
     "Raises the order of given trivariate to a new specified order." KELMO_TV_DROP_HELP,
     TVRaiseFunc, nullptr, kFlags, 0, T, 4, 2,
     {S, T, I, D},
     {"Name", "Trivariate", "New order", "Direction\nto raise"},
     {"Function Name", "Trivariate to raise", "New order to raise the trivariate to",
      "Direction (U, V, or W) to raise the Trivar"}},
    {0, "TVDerive", kKelmoTVDeriveIcon, "VRN_MDLR_TRIVAR_DERIVE", "Trivariate Derivation",
     "Trivariate Derivation",
     "Derive the given trivariate along the specified direction." KELMO_TV_DROP_HELP,
     TVDeriveFunc, nullptr, kFlags, 0, T, 3, 2,
     {S, T, D},
     {"Name", "Trivariate", "Trivar\ndirection"},
     {"Function Name", "Trivariate to derive", "Trivar direction (U, V, or W) to derive"}},
    {0, "SrfFromTV", kKelmoTVSrfFromTVIcon, "VRN_MDLR_SRF_FROM_TRIVAR", "Surface from trivariate",
     "Extract Iso-surface from trivariate",
     "Extract an iso-Surface from trivariate at specified\nparameter value and direction."
     KELMO_TV_DROP_HELP,
     TVSrfFromTVFunc, nullptr, kFlags, 0, T, 4, 2,
     {S, T, R, D},
     {"Name", "Trivariate", "Parameter\nvalue", "Trivar\ndirection"},
     {"Function Name", "Trivariate", "Parameter value to extract surface at",
      "Trivar direction (U, V, or W) to extract iso-surface from"}},
    {0, "SrfFromTVMesh", kKelmoTVSrfFromMeshIcon, "VRN_MDLR_SRF_FROM_TVMESH",
     "Surface from trivariate mesh", "Extract Iso-surface from trivariate's mesh",
     "Extract an iso-surface from trivariate's mesh at\na specified mesh index and direction."
     KELMO_TV_DROP_HELP,
     TVSrfFromMeshFunc, nullptr, kFlags, 0, T, 4, 2,
     {S, T, I, D},
     {"Name", "Trivariate", "Mesh Index", "Trivar\ndirection"},
     {"Function Name", "Trivariate", "Index in Mesh to extract the surface from",
      "Trivar direction (U, V, or W) to extract a surface from Trivar mesh"}},
    {0, "TVEditPt", kKelmoTVEditPtIcon, "VRN_MDLR_TRIVAR_EDIT_PT", "Trivar edit ctl point",
     "Edit trivariate's single control point",
     "Create a new trivariate, identical to the input trivariate,\nbut with one control point "
     "altered." KELMO_TV_DROP_HELP,
     TVEditPtFunc, nullptr, kFlags, 0, T, 6, 2,
     {S, T, I, I, I, P},
     {"Name", "Trivariate", "Mesh U\nindex", "Mesh V\nindex", "Mesh W\nindex", "New Ctl Point"},
     {"Function Name", "Trivariate to edit its point", "Mesh U index", "Mesh V index",
      "Mesh W index", "New Control Point to substitute in"}},
    {0, "TVZeroJacob", kKelmoTVZeroJacobIcon, "VRN_MDLR_TRIVAR_ZERO_JACOB", "Trivar Zero Jacobian",
     "Approximates zeros of trivariate's Jacobian",
     "Computes an approximation to the zero of the Jacobian\nof the input trivariate.\n  For a "
     "trivariate of a surface swept along a curve,\nit amounts to the envelope." KELMO_TV_DROP_HELP,
     TVZeroJacobianFunc, nullptr, kFlags, 0, T, 5, 2,
     {S, T, B, I, I},
     {"Name", "Trivariate", "Euclidean", "Sampling\nrate", "Refine\nlevel"},
     {"Function Name", "Trivariate to compute the zero of itsJacobian",
      "Check for result in Euclidean space\nUncheck for a result in Trivar parametric space",
      "Sampling rate with one to consider all samples\ntwo to consider every 2nd input, etc.",
      "Refinement level with zero to disable,\none to double the input once, two twice, etc."}},
};

} // namespace

void KelmoDllTVEditRegister()
{
    KelmoMdlrDllRegister(EditFunctions, static_cast<int>(std::size(EditFunctions)),
                         "Edit Trivar's Operations", kKelmoTVDivideIcon,
                         VRN_MDLR_INTERFACE_VERSION);
}
