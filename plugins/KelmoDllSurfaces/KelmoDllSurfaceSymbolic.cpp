// The group "Symbolic Surfaces' Operations": its rows and registration.
#include "KelmoDllSurfaces.h"
#include "VrnMdlrKitRows.h"

#include <iterator>

#include "KelmoDllSurfaceSymbAddIcon.xpm"
#include "KelmoDllSurfaceSymbCrossIcon.xpm"
#include "KelmoDllSurfaceSymbDeriveIcon.xpm"
#include "KelmoDllSurfaceSymbDotIcon.xpm"
#include "KelmoDllSurfaceSymbGaussIcon.xpm"
#include "KelmoDllSurfaceSymbGroupIcon.xpm"
#include "KelmoDllSurfaceSymbIntegIcon.xpm"
#include "KelmoDllSurfaceSymbMultIcon.xpm"
#include "KelmoDllSurfaceSymbNrmlIcon.xpm"
#include "KelmoDllSurfaceSymbParabIcon.xpm"
#include "KelmoDllSurfaceSymbSubIcon.xpm"

namespace
{

// Short type names that keep the rows below readable. F serves twice: as the type of a surface
// parameter and, in kSymbolicSurfaceRows, as the type of the result.
constexpr VrnMdlrExprType S = VRN_MDLR_STRING_EXPR, F = VRN_MDLR_SURFACE_EXPR,
                          B = VRN_MDLR_BOOLEAN_EXPR, D = VRN_MDLR_SRF_DIR_EXPR;

// A macro and not a constant, because it is pasted after the help literals and only adjacent
// string literals are joined by the compiler. The leading line breaks set the note off from the
// help text above it.
#define KELMO_SRF_SYMB_NOTE "\n\n" KELMO_SRF_DROP_HELP

// Row positions are slot numbers: name 0, surface 1, direction 2. VrnMdlrSrfSymbSrfDirLclClass
// binds its direction to slot 2, so a row inserted before it would shift the binding.
constexpr VrnMdlrParam kSrfDeriveParams[] = {
    VrnMdlrNameParam,
    {F, "Surface to\nDerive", "Surface to compute the derivative\\tangent field for, axis-wise"},
    {D, "Differentiation\ndirection", "Direction of differentiation, U or V"},
};

// Same layout as the derivative's rows, since both operations share one local data class; only the
// texts differ. A change of order here must be made there and in that class too.
constexpr VrnMdlrParam kSrfIntegrateParams[] = {
    VrnMdlrNameParam,
    {F, "Surface to\nIntegrate", "Surface to compute the integral function for, axis-wise"},
    {D, "Integration\ndirection", "Integration direction, U or V"},
};

// The surface in slot 1 is the only input, so the plain unary data class serves without binding
// more slots.
constexpr VrnMdlrParam kSrfNrmlSrfParams[] = {
    VrnMdlrNameParam,
    {F, "Surface", "Surface to computes its normal field, N, for"},
};

// Laid out like the normal field's rows and read through the same unary class; kept apart for its
// own help text.
constexpr VrnMdlrParam kSrfGaussParams[] = {
    VrnMdlrNameParam,
    {F, "Surface", "Surface to computes its Gaussian curvature field, K, for"},
};

// Decompose is slot 2 and Euclidean slot 3, the order in which the data class binds them.
// VrnMdlrSrfSymbParabolicLines also enables or disables the Euclidean row by its number, 3, so
// moving that row means changing both places.
constexpr VrnMdlrParam kSrfParabLinesParams[] = {
    VrnMdlrNameParam,
    {F, "Surface",
     "Surface to computes its parabolic lines.  The tolerances govering the computations are "
     "set in the\n\"configuration panel\", under \"Tolerances Control\""},
    {B, "Decompose\nSurface",
     "Check to have the surface divided at the parabolic lines into several trimmed "
     "patches\nin which case several hyperbolic and elliptic trimmed surfaces regions will be "
     "returned.\nUncheck to return the parabolic lines in either parametric or Euclidean space"},
    {B, "Euclidean",
     "Check to have the parabolic lines computed in Euclidean space\nUncheck to have the "
     "parabolic lines computed in the parametric space"},
};

// VrnMdlrNameAndTwo yields the name followed by two rows of the given type, which puts the
// operands in slots 1 and 2, where VrnMdlrSrfSymbSrfBinaryLclClass binds Srf1 and Srf2. The four
// tables after this one keep to the same layout.
constexpr auto kSrfAddParams = VrnMdlrNameAndTwo(
    F, "First surface\nto add", "First surface to use in the summation computation",
    "Second surface\nto add", "Second surface to use in the summation computation");

// The order of the operands counts here: the two slots reach SymbSrfSub in row order, and swapping
// them flips the sign of the result.
constexpr auto kSrfSubParams = VrnMdlrNameAndTwo(
    F, "First surface\nto subtract", "First surface to use in the difference computation",
    "Second surface\nto subtract", "Second surface to use in the difference computation");

// Either operand may be the scalar one, as the function's help text says, so both rows accept a
// surface of any dimension and neither is marked as special.
constexpr auto kSrfMultParams = VrnMdlrNameAndTwo(
    F, "First surface\nto multiply", "First surface to use in the product computation",
    "Second surface\nto multiply", "Second surface to use in the product computation");

// The order of the operands does not change a dot product; the rows are told apart only so that
// each input has its own label.
constexpr auto kSrfDotProdParams = VrnMdlrNameAndTwo(
    F, "First surface\nto dot prod.", "First surface to use in the dot/inner product computation",
    "Second surface\nto dot prod.", "Second surface to use in the dot/inner product computation");

// As with the difference, swapping the operands negates the result, so the row order must stay in
// step with the First and Second of the binary class.
constexpr auto kSrfCrossProdParams = VrnMdlrNameAndTwo(
    F, "First surface\nto cross prod.", "First surface to use in the cross product computation",
    "Second surface\nto cross prod.", "Second surface to use in the cross product computation");

// For the parabolic lines alone: that function inserts a list object, of polylines or of trimmed
// patches, so its result type must be a list. The flags are the same as for the surface rows.
constexpr VrnMdlrRowStyle kSymbolicListRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                                    VRN_MDLR_LIST_EXPR};
// For the operations that insert a single surface. A new operation must pick the style that
// matches what its function really inserts, because the result type is declared here and not taken
// from the object.
constexpr VrnMdlrRowStyle kSymbolicSurfaceRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON, F};

// clang-format off
const VrnMdlrKitRow SymbFunctions[] = {
    VrnMdlrRow(kSymbolicSurfaceRows, "VRN_MDLR_SRF_DERIVE", "Srf Derive",
               "Surface derivative/tangent field",
               kKelmoSurfaceSymbDeriveIcon, VrnMdlrSrfSymbDerive, "SDerive", kSrfDeriveParams,
               "Computes the derivative (tangent) field of the given surface of\nany dimension, "
               "axis-wise." KELMO_SRF_SYMB_NOTE),
    VrnMdlrRow(kSymbolicSurfaceRows, "VRN_MDLR_SRF_INTEGRATE", "Srf Integ.",
               "Surface integrated field",
               kKelmoSurfaceSymbIntegIcon, VrnMdlrSrfSymbIntegrate, "SIntegrt", kSrfIntegrateParams,
               "Creates a new surface that represent the integral of the input surface,\n"
               "axis-wise. Input must be (piecewise-) polynomial." KELMO_SRF_SYMB_NOTE),
    VrnMdlrRow(kSymbolicSurfaceRows, "VRN_MDLR_SRF_NRML_SRF", "Srf Nrml Fld",
               "Normal field of a given surface",
               kKelmoSurfaceSymbNrmlIcon, VrnMdlrSrfSymbNormalSrf, "SNrmlSrf", kSrfNrmlSrfParams,
               "Computes the normal field of the given surface, as a vector field."
               KELMO_SRF_SYMB_NOTE),
    VrnMdlrRow(kSymbolicSurfaceRows, "VRN_MDLR_SRF_GAUSS", "Srf Guass Fld",
               "Gaussian curvature field",
               kKelmoSurfaceSymbGaussIcon, VrnMdlrSrfSymbGauss, "SGauss", kSrfGaussParams,
               "Computes the Gaussian curvature field, K, of the given\nsurface, as a scalar "
               "field." KELMO_SRF_SYMB_NOTE),
    VrnMdlrRow(kSymbolicListRows, "VRN_MDLR_SRF_PARAB_LINES", "Srf Parabolics",
               "Surfaces Parabolic Lines",
               kKelmoSurfaceSymbParabIcon, VrnMdlrSrfSymbParabolicLines, "SParabLns",
               kSrfParabLinesParams,
               "Parabolic lines computation for free form surfaces,\nand possible split the "
               "input surface along these curves." KELMO_SRF_SYMB_NOTE),
    VrnMdlrRow(kSymbolicSurfaceRows, "VRN_MDLR_SRF_ADD", "Srf add",
               "Surface addition of two surfaces",
               kKelmoSurfaceSymbAddIcon, VrnMdlrSrfSymbAdd, "SSymbAdd", kSrfAddParams,
               "Computes the addition of the two surfaces of any\ndimension, axis-wise."
               KELMO_SRF_SYMB_NOTE),
    VrnMdlrRow(kSymbolicSurfaceRows, "VRN_MDLR_SRF_SUB", "Srf Sub",
               "Surface subtraction of two surfaces",
               kKelmoSurfaceSymbSubIcon, VrnMdlrSrfSymbSub, "SSymbSub", kSrfSubParams,
               "Computes the difference between the two surfaces of any\ndimension, axis-wise."
               KELMO_SRF_SYMB_NOTE),
    VrnMdlrRow(kSymbolicSurfaceRows, "VRN_MDLR_SRF_MULT", "Srf Mult",
               "Surface product of two surfaces",
               kKelmoSurfaceSymbMultIcon, VrnMdlrSrfSymbMult, "SSymbMult", kSrfMultParams,
               "Multiplies the two input surfaces of any dimension,\nby multiplying individual "
               "axes if of similar dimension\n  If one of the surfaces is scalar, multiply that "
               "scalar\nfield with all the dimensions of the other surface." KELMO_SRF_SYMB_NOTE),
    VrnMdlrRow(kSymbolicSurfaceRows, "VRN_MDLR_SRF_DOT_PROD", "Srf Dot Prod.",
               "Surfaces dot/inner product of two surfaces",
               kKelmoSurfaceSymbDotIcon, VrnMdlrSrfSymbDotProd, "SSymbDProd", kSrfDotProdParams,
               "Computes the dot/inner product of the two given surfaces\nof any dimension."
               KELMO_SRF_SYMB_NOTE),
    VrnMdlrRow(kSymbolicSurfaceRows, "VRN_MDLR_SRF_CROSS_PROD", "Srf Cross Prod.",
               "Surfaces cross product of two surfaces",
               kKelmoSurfaceSymbCrossIcon, VrnMdlrSrfSymbCrossProd, "SSymbCProd",
               kSrfCrossProdParams,
               "Computes the product of the given two vector surfaces, as a\ncross product in "
               "R^3." KELMO_SRF_SYMB_NOTE),
};
// clang-format on

} // namespace

// The only symbol this group exports: the tables have internal linkage, so other sources can reach
// the operations' rows only by calling this.
void VrnMdlrSrfSymbolicRegister()
{
    // SymbFunctions and the parameter tables have static storage, so pointers into them remain
    // valid after this call returns. A row added to the array is registered with the rest, with no
    // count to update here.
    VrnMdlrRegisterGroup(SymbFunctions, "Symbolic Surfaces' Operations",
                         kKelmoSurfaceSymbGroupIcon);
}
