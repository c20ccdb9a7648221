// The group "Trivariate Editing": its rows and registration.
#include "KelmoDllTrivars.h"
#include "VrnMdlrHelpTexts.h"
#include "VrnMdlrKitRows.h"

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

// Describes to the host the panels of the trivariate editing operations. A parameter table lists
// the inputs of one panel in order, and a row of EditFunctions ties that table to its function,
// icon, names and help text. The functions bind their members by position: the name is index 0,
// the trivariate index 1, and the operation's own values start at index 2, so a table and its
// function's binding have to change together. KelmoDllTVEditRegister then hands the finished rows
// to the host in one call.
constexpr VrnMdlrExprType S = VRN_MDLR_STRING_EXPR, T = VRN_MDLR_TRIVAR_EXPR,
                          R = VRN_MDLR_NUMERIC_EXPR, P = VRN_MDLR_PT_VEC_EXPR,
                          I = VRN_MDLR_INTEGER_EXPR, B = VRN_MDLR_BOOLEAN_EXPR,
                          D = VRN_MDLR_TRIV_DIR_EXPR, E = VRN_MDLR_END_COND_EXPR,
                          N = VRN_MDLR_NUMERIC_TABLE_EXPR, L = VRN_MDLR_CTLPT_TABLE_EXPR;
// Reaches only the rows styled by kPlainTrivarRows. The style of the full editor spells out its
// flags again, so a flag added here does not carry over to it.
constexpr VrnMdlrFuncFlags kFlags = VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON;

// A macro rather than a constant, because the text is joined to neighbouring string literals at
// compile time, which works only between literals. It ends the tooltips of the three knot tables
// and is repeated in the help of the "EditTV" row, so a change of wording shows in four places.
#define KELMO_TV_NUM_LIST_HELP                                                                     \
    "Numeric List Editing:\n\n1. a)ppend, i)nsert, c)opy, d)elete item, D)elete all,\n2. "         \
    "Alt-up/down arrows to move rows up/down,\n3. Mouse {Shift/ctrl/Alt}-Right-Click-and-Drag "    \
    "on\n   items to modify numeric values,\n4. Mouse Ctrl-Left-click to (de)select a row,\n"      \
    "   in multiple-rows selection mode\t\n"
// Has to expand to a string literal as well, since it is glued to the text before it in the
// control point tooltip and in the long help of the editor.
#define KELMO_TV_CTLPT_LIST_HELP VRN_MDLR_HELP_CTLPT_LIST

// The order is a contract with EditTVData, which binds by fixed index: orders at 2 to 4, lengths
// at 5 to 7, then three entries per direction (end conditions, show box, knot table) at 8 to 10
// for U, 11 to 13 for V and 14 to 16 for W, and the control points at 17. An entry inserted in the
// middle shifts the later ones and needs new values for kEndParam, kShowParam, kKnotsParam and
// kCtlPtsParam.
constexpr VrnMdlrParam kTrivarEditTvParams[] = {
    VrnMdlrNameParam,
    {T, "Trivar\nto Edit", "Input trivariate to edit"},
    {I, "U Order", "The U order of the trivar under editing"},
    {I, "V Order", "The V order of the trivar under editing"},
    {I, "W Order", "The W order of the trivar under editing"},
    {I, "U Length", "The U length of the mesh of the trivar under editing"},
    {I, "V Length", "The V length of the mesh of the trivar under editing"},
    {I, "W Length", "The W length of the mesh of the trivar under editing"},
    {E, "Trivar U End\nConditions", "U End conditions of the trivar under editing"},
    {B, "U Knot Vector\n(Show Basis)",
     "Check to show a graphic display of the U knot sequence\nand basis functions, and possibly "
     "editing of the U knots (click-and-drag the knots) if 'General'\nU end conditions are "
     "selected"},
    {N, "",
     "U Knot sequence of the trivar under editing.\nSelect 'General' Trivar U End Conditions to "
     "Enable.\n\n" KELMO_TV_NUM_LIST_HELP},
    {E, "Trivar V End\nConditions", "V End conditions of the trivar under editing"},
    {B, "V Knot Vector\n(Show Basis)",
     "Check to show a graphic display of the V knot sequence\nand basis functions, and possibly "
     "editing of the V knots (click-and-drag the knots) if 'General'\nV end conditions are "
     "selected"},
    {N, "",
     "V Knot sequence of the trivar under editing.\nSelect 'General' Trivar V End Conditions to "
     "Enable.\n\n" KELMO_TV_NUM_LIST_HELP},
    {E, "Trivar W End\nConditions", "W End conditions of the trivar under editing"},
    {B, "W Knot Vector\n(Show Basis)",
     "Check to show a graphic display of the W knot sequence\nand basis functions, and possibly "
     "editing of the W knots (click-and-drag the knots) if 'General'\nW end conditions are "
     "selected"},
    {N, "",
     "W Knot sequence of the trivar under editing.\nSelect 'General' Trivar W End Conditions to "
     "Enable.\n\n" KELMO_TV_NUM_LIST_HELP},
    {L, "Control Points",
     "The control points of the trivar under editing.\n\n" KELMO_TV_CTLPT_LIST_HELP},
};

// TVDivideFunc binds the value at index 2 and the direction at 3. The value has to lie strictly
// inside the domain of that direction: with a domain of 0 to 1, 0.5 divides, while 0 and 1 are
// turned down.
constexpr VrnMdlrParam kTrivarDivideParams[] = {
    VrnMdlrNameParam,
    {T, "Trivariate", "Trivariate to divide"},
    {R, "Parameter\nvalue", "Parameter value where to divide the trivariate"},
    {D, "Trivar\ndirection", "Trivar direction to divide"},
};

// Bound as start, end and direction at indices 2 to 4. The two values may come in either order,
// since TVReparamFunc swaps a reversed pair, but they have to differ by at least 1e-14.
constexpr VrnMdlrParam kTrivarReparamParams[] = {
    VrnMdlrNameParam,
    {T, "Trivariate", "Trivariate to modify its domain"},
    {R, "Param.\nMin value", "New start parameter value of domain"},
    {R, "Param.\nMax value", "New end parameter value of domain"},
    {D, "Trivar\ndirection", "Trivar direction to reparamterize"},
};

// Same layout as the reparametrisation panel, with other rules: TVRegionFunc does not swap the
// limits, so the maximum must exceed the minimum, and for a trivariate that is not Bezier both are
// first clamped to the domain.
constexpr VrnMdlrParam kTrivarRegionParams[] = {
    VrnMdlrNameParam,
    {T, "Trivariate", "Trivariate to extract a sub-regions from"},
    {R, "Parameter\nMin value", "Start parameter value of sub-region domain"},
    {R, "Parameter\nMax value", "End parameter value of sub-region domain"},
    {D, "Trivar\ndirection", "Trivar direction to extract region from"},
};

// The value at index 2 counts only while the box at index 4 is clear. With the box ticked,
// TVRefineFunc derives the new knots from the existing ones and uses just the direction.
constexpr VrnMdlrParam kTrivarRefineParams[] = {
    VrnMdlrNameParam,
    {T, "Trivariate", "Trivariate to refine"},
    {R, "Parameter\nvalue", "Parameter value where to refine the trivariate"},
    {D, "Trivar\ndirection", "Trivar direction to refine"},
    {B, "Refine all", "Refine all"},
};

// The entry is an order, which is the degree plus one, and it must exceed the present order in the
// chosen direction: a cubic direction has order 4, so 4 is refused and 5 is the least that works.
constexpr VrnMdlrParam kTrivarRaiseParams[] = {
    VrnMdlrNameParam,
    {T, "Trivariate", "Trivariate to raise"},
    {I, "New order", "New order to raise the trivariate to"},
    {D, "Direction\nto raise", "Direction (U, V, or W) to raise the Trivar"},
};

// The direction is the sole input after the trivariate, so it sits at index 2 here, where most of
// the other panels have a value first.
constexpr VrnMdlrParam kTrivarDeriveParams[] = {
    VrnMdlrNameParam,
    {T, "Trivariate", "Trivariate to derive"},
    {D, "Trivar\ndirection", "Trivar direction (U, V, or W) to derive"},
};

// Takes a real parameter value, for which TVSrfFromTVFunc sets the domain of the chosen direction
// as the input range. The surface lies on the trivariate itself, unlike the one taken from the
// mesh by the next table.
constexpr VrnMdlrParam kSrfFromTrivarParams[] = {
    VrnMdlrNameParam,
    {T, "Trivariate", "Trivariate"},
    {R, "Parameter\nvalue", "Parameter value to extract surface at"},
    {D, "Trivar\ndirection", "Trivar direction (U, V, or W) to extract iso-surface from"},
};

// Takes a whole number that picks a layer of control points, not a place in the domain. Layers
// count from 0, so a direction with 5 control points offers 0 to 4.
constexpr VrnMdlrParam kSrfFromTvmeshParams[] = {
    VrnMdlrNameParam,
    {T, "Trivariate", "Trivariate"},
    {I, "Mesh Index", "Index in Mesh to extract the surface from"},
    {D, "Trivar\ndirection", "Trivar direction (U, V, or W) to extract a surface from Trivar mesh"},
};

// Three zero-based mesh indices at 2 to 4, then the point at index 5. The point is one entry but
// fills three doubles, so TVEditPtFunc binds it to an array.
constexpr VrnMdlrParam kTrivarEditPtParams[] = {
    VrnMdlrNameParam,
    {T, "Trivariate", "Trivariate to edit its point"},
    {I, "Mesh U\nindex", "Mesh U index"},
    {I, "Mesh V\nindex", "Mesh V index"},
    {I, "Mesh W\nindex", "Mesh W index"},
    {P, "New Ctl Point", "New Control Point to substitute in"},
};

// TVZeroJacobianFunc limits the sampling rate at index 3 to 1 and above and the refinement level
// at index 4 to 0 and above. Those limits are set by index, so moving an entry here means changing
// them there too.
constexpr VrnMdlrParam kTrivarZeroJacobParams[] = {
    VrnMdlrNameParam,
    {T, "Trivariate", "Trivariate to compute the zero of itsJacobian"},
    {B, "Euclidean",
     "Check for result in Euclidean space\nUncheck for a result in Trivar parametric space"},
    {I, "Sampling\nrate",
     "Sampling rate with one to consider all samples\ntwo to consider every 2nd input, etc."},
    {I, "Refine\nlevel",
     "Refinement level with zero to disable,\none to double the input once, two twice, etc."},
};

// Also styles the two surface rows, although their functions insert surfaces: the expression type
// given here does not follow the kind of the result.
constexpr VrnMdlrRowStyle kPlainTrivarRows{kFlags, T};
// Used by the full editor alone, which adds the WXYZ and point size flags to the two that the
// plain rows have.
constexpr VrnMdlrRowStyle kSizedWeightedTrivarRows{
    VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_WXYZ | VRN_MDLR_FLAG_UPDATE_ON |
        VRN_MDLR_FLAG_POINT_SIZE,
    T};

// clang-format off
const VrnMdlrKitRow EditFunctions[] = {
    VrnMdlrRow(kSizedWeightedTrivarRows, "VRN_MDLR_TRIVAR_EDIT_TV", "Edit a Trivar",
               "Edit all trivar's parameters",
               kKelmoTVEditTrivarIcon, TVEditTrivarFunc, "EditTV", kTrivarEditTvParams,
               "Creates a new trivar, by modifying any of the parameters of the input trivar.\n"
               KELMO_TV_NUM_LIST_HELP "\n\n" KELMO_TV_CTLPT_LIST_HELP "\n\nIf any of the 'Show "
               "Basis' is active, the B-spline basis functions\nand knot sequence of the trivar "
               "are displayed as well and can be\npossibly manipulated (if 'General' end "
               "conditions are selected)"),
    VrnMdlrRow(kPlainTrivarRows, "VRN_MDLR_TRIVAR_DIVIDE", "Divide trivariate",
               "Divides trivariate.",
               kKelmoTVDivideIcon, TVDivideFunc, "TVDivide", kTrivarDivideParams,
               "Divide the trivariate at a given parameter location." KELMO_TV_DROP_HELP),
    VrnMdlrRow(kPlainTrivarRows, "VRN_MDLR_TRIVAR_REPARAM", "Trivariate reparam.",
               "Reparameterize a trivariate",
               kKelmoTVReparamIcon, TVReparamFunc, "TVReparam", kTrivarReparamParams,
               "Reparam. a trivariate, changing its domain while the trace of the trivariate (it "
               "shape) is unaffected.." KELMO_TV_DROP_HELP),
    VrnMdlrRow(kPlainTrivarRows, "VRN_MDLR_TRIVAR_REGION", "Region from trivariate",
               "Region from trivariate",
               kKelmoTVRegionIcon, TVRegionFunc, "TVRegion", kTrivarRegionParams,
               "Extracts a sub region, prescribed by two domain boundaries,\nfrom the given "
               "trivariate." KELMO_TV_DROP_HELP),
    VrnMdlrRow(kPlainTrivarRows, "VRN_MDLR_TRIVAR_REFINE", "Trivariate refine",
               "Trivariate refine",
               kKelmoTVRefineIcon, TVRefineFunc, "TVRefine", kTrivarRefineParams,
               "Refines the trivariate at given parameter location(s)." KELMO_TV_DROP_HELP),
    VrnMdlrRow(kPlainTrivarRows, "VRN_MDLR_TRIVAR_RAISE", "Raise trivariate degree",
               "Raise trivariate degree",
               kKelmoTVRaiseIcon, TVRaiseFunc, "TVRaise", kTrivarRaiseParams,
               "Raises the order of given trivariate to a new specified order." KELMO_TV_DROP_HELP),
    VrnMdlrRow(kPlainTrivarRows, "VRN_MDLR_TRIVAR_DERIVE", "Trivariate Derivation",
               "Trivariate Derivation",
               kKelmoTVDeriveIcon, TVDeriveFunc, "TVDerive", kTrivarDeriveParams,
               "Derive the given trivariate along the specified direction." KELMO_TV_DROP_HELP),
    VrnMdlrRow(kPlainTrivarRows, "VRN_MDLR_SRF_FROM_TRIVAR", "Surface from trivariate",
               "Extract Iso-surface from trivariate",
               kKelmoTVSrfFromTVIcon, TVSrfFromTVFunc, "SrfFromTV", kSrfFromTrivarParams,
               "Extract an iso-Surface from trivariate at specified\nparameter value and "
               "direction." KELMO_TV_DROP_HELP),
    VrnMdlrRow(kPlainTrivarRows, "VRN_MDLR_SRF_FROM_TVMESH", "Surface from trivariate mesh",
               "Extract Iso-surface from trivariate's mesh",
               kKelmoTVSrfFromMeshIcon, TVSrfFromMeshFunc, "SrfFromTVMesh", kSrfFromTvmeshParams,
               "Extract an iso-surface from trivariate's mesh at\na specified mesh index and "
               "direction." KELMO_TV_DROP_HELP),
    VrnMdlrRow(kPlainTrivarRows, "VRN_MDLR_TRIVAR_EDIT_PT", "Trivar edit ctl point",
               "Edit trivariate's single control point",
               kKelmoTVEditPtIcon, TVEditPtFunc, "TVEditPt", kTrivarEditPtParams,
               "Create a new trivariate, identical to the input trivariate,\nbut with one "
               "control point altered." KELMO_TV_DROP_HELP),
    VrnMdlrRow(kPlainTrivarRows, "VRN_MDLR_TRIVAR_ZERO_JACOB", "Trivar Zero Jacobian",
               "Approximates zeros of trivariate's Jacobian",
               kKelmoTVZeroJacobIcon, TVZeroJacobianFunc, "TVZeroJacob", kTrivarZeroJacobParams,
               "Computes an approximation to the zero of the Jacobian\nof the input trivariate.\n"
               "  For a trivariate of a surface swept along a curve,\nit amounts to the envelope."
               KELMO_TV_DROP_HELP),
};
// clang-format on

} // namespace

// Has to run before the host can offer these operations; the rows are constant data and do nothing
// until they are passed on here.
void KelmoDllTVEditRegister()
{
    // The array is passed without a count, so a new row in EditFunctions needs no change here. The
    // group borrows the icon of the divide operation, so replacing that icon alters both.
    VrnMdlrRegisterGroup(EditFunctions, "Edit Trivar's Operations", kKelmoTVDivideIcon);
}
