// The group "Trivariate Editing": its rows and registration.
#include "KelmoDllTrivars.h"

#include <iterator>

#include "KelmoDllTVDeriveIcon.xpm"
#include "KelmoDllTVDivideIcon.xpm"
#include "KelmoDllTVEditPtIcon.xpm"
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
                          D = VRN_MDLR_TRIV_DIR_EXPR;
// Every row of the table uses this one value, so a change here reaches all ten functions at once.
// A function that needs other flags should get its own value in its row.
constexpr VrnMdlrFuncFlags kFlags = 0x22;

// Rows are filled by position, so the order of the entries matters. The number after T is the
// parameter count and must equal the length of the three lists that follow: TVDivide has 4 with
// {S, T, R, D}, four labels and four tips, and TVEditPt has 6. The compiler does not compare them,
// as a list that is too short just leaves the rest zero. Types, labels and tips match by index, so
// a new parameter goes into all three at the same place. KELMO_TV_DROP_HELP is joined to the help
// text as an adjacent literal, with no space put between.
VrnMdlrFuncTableStruct EditFunctions[] = {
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

// This is the only name the file offers to the rest of the plug-in. The table and the short
// constants sit in an unnamed namespace, so names such as S or T cannot clash with those in other
// sources at link time. The rows become known to the host only once this has been called.
void KelmoDllTVEditRegister()
{
    // The count is taken from the array itself, so a row added to or removed from the table needs
    // no change here; the cast is there because std::size gives an unsigned size. The table is
    // passed by pointer and has static storage, so it stays valid after this function returns. The
    // group has no icon of its own and shows the one of TVDivide. The version is the one this
    // plug-in was built with, passed along with the table.
    KelmoMdlrDllRegister(EditFunctions, static_cast<int>(std::size(EditFunctions)),
                         "Edit Trivar's Operations", kKelmoTVDivideIcon,
                         VRN_MDLR_INTERFACE_VERSION);
}
