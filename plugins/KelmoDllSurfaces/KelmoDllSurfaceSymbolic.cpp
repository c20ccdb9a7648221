// The group "Symbolic Surfaces' Operations": its rows and registration.
#include "KelmoDllSurfaces.h"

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

constexpr VrnMdlrExprType S = VRN_MDLR_STRING_EXPR, F = VRN_MDLR_SURFACE_EXPR,
                          B = VRN_MDLR_BOOLEAN_EXPR, D = VRN_MDLR_SRF_DIR_EXPR;

#define KELMO_SRF_SYMB_NOTE "\n\n" KELMO_SRF_DROP_HELP

// A row of a two-surface operation: Verb names the parameters ("add"),
// Use the help's computation ("summation").
#define KELMO_SRF_BINARY_ROW(Name, Icon, StrId, Label, Tip, Help, Func, Verb, Use)              \
    {0, Name, Icon, StrId, Label, Tip, Help KELMO_SRF_SYMB_NOTE, Func, nullptr, 0x22, 0, F, 3, 2, \
     {S, F, F},                                                                                 \
     {"Name", "First surface\nto " Verb, "Second surface\nto " Verb},                           \
     {"Function Name", "First surface to use in the " Use " computation",                      \
      "Second surface to use in the " Use " computation"}}

VrnMdlrFuncTableStruct SymbFunctions[] = {
    {0, "SDerive", kKelmoSurfaceSymbDeriveIcon, "VRN_MDLR_SRF_DERIVE", "Srf Derive",
     "Surface derivative/tangent field",
     "Computes the derivative (tangent) field of the given surface of\nany dimension, axis-wise."
     KELMO_SRF_SYMB_NOTE,
     VrnMdlrSrfSymbDerive, nullptr, 0x22, 0, F, 3, 2,
     {S, F, D},
     {"Name", "Surface to\nDerive", "Differentiation\ndirection"},
     {"Function Name", "Surface to compute the derivative\\tangent field for, axis-wise",
      "Direction of differentiation, U or V"}},
    {0, "SIntegrt", kKelmoSurfaceSymbIntegIcon, "VRN_MDLR_SRF_INTEGRATE", "Srf Integ.",
     "Surface integrated field",
     "Creates a new surface that represent the integral of the input surface,\naxis-wise. Input "
     "must be (piecewise-) polynomial." KELMO_SRF_SYMB_NOTE,
     VrnMdlrSrfSymbIntegrate, nullptr, 0x22, 0, F, 3, 2,
     {S, F, D},
     {"Name", "Surface to\nIntegrate", "Integration\ndirection"},
     {"Function Name", "Surface to compute the integral function for, axis-wise",
      "Integration direction, U or V"}},
    {0, "SNrmlSrf", kKelmoSurfaceSymbNrmlIcon, "VRN_MDLR_SRF_NRML_SRF", "Srf Nrml Fld",
     "Normal field of a given surface",
     "Computes the normal field of the given surface, as a vector field." KELMO_SRF_SYMB_NOTE,
     VrnMdlrSrfSymbNormalSrf, nullptr, 0x22, 0, F, 2, 2,
     {S, F},
     {"Name", "Surface"},
     {"Function Name", "Surface to computes its normal field, N, for"}},
    {0, "SGauss", kKelmoSurfaceSymbGaussIcon, "VRN_MDLR_SRF_GAUSS", "Srf Guass Fld",
     "Gaussian curvature field",
     "Computes the Gaussian curvature field, K, of the given\nsurface, as a scalar field."
     KELMO_SRF_SYMB_NOTE,
     VrnMdlrSrfSymbGauss, nullptr, 0x22, 0, F, 2, 2,
     {S, F},
     {"Name", "Surface"},
     {"Function Name", "Surface to computes its Gaussian curvature field, K, for"}},
    {0, "SParabLns", kKelmoSurfaceSymbParabIcon, "VRN_MDLR_SRF_PARAB_LINES", "Srf Parabolics",
     "Surfaces Parabolic Lines",
     "Parabolic lines computation for free form surfaces,\nand possible split the input surface "
     "along these curves." KELMO_SRF_SYMB_NOTE,
     VrnMdlrSrfSymbParabolicLines, nullptr, 0x22, 0, VRN_MDLR_LIST_EXPR, 4, 2,
     {S, F, B, B},
     {"Name", "Surface", "Decompose\nSurface", "Euclidean"},
     {"Function Name",
      "Surface to computes its parabolic lines.  The tolerances govering the computations are "
      "set in the\n\"configuration panel\", under \"Tolerances Control\"",
      "Check to have the surface divided at the parabolic lines into several trimmed "
      "patches\nin which case several hyperbolic and elliptic trimmed surfaces regions will be "
      "returned.\nUncheck to return the parabolic lines in either parametric or Euclidean space",
      "Check to have the parabolic lines computed in Euclidean space\nUncheck to have the "
      "parabolic lines computed in the parametric space"}},
    KELMO_SRF_BINARY_ROW("SSymbAdd", kKelmoSurfaceSymbAddIcon, "VRN_MDLR_SRF_ADD", "Srf add",
                         "Surface addition of two surfaces",
                         "Computes the addition of the two surfaces of any\ndimension, axis-wise.",
                         VrnMdlrSrfSymbAdd, "add", "summation"),
    KELMO_SRF_BINARY_ROW("SSymbSub", kKelmoSurfaceSymbSubIcon, "VRN_MDLR_SRF_SUB", "Srf Sub",
                         "Surface subtraction of two surfaces",
                         "Computes the difference between the two surfaces of any\ndimension, "
                         "axis-wise.",
                         VrnMdlrSrfSymbSub, "subtract", "difference"),
    KELMO_SRF_BINARY_ROW("SSymbMult", kKelmoSurfaceSymbMultIcon, "VRN_MDLR_SRF_MULT", "Srf Mult",
                         "Surface product of two surfaces",
                         "Multiplies the two input surfaces of any dimension,\nby multiplying "
                         "individual axes if of similar dimension\n  If one of the surfaces is "
                         "scalar, multiply that scalar\nfield with all the dimensions of the "
                         "other surface.",
                         VrnMdlrSrfSymbMult, "multiply", "product"),
    KELMO_SRF_BINARY_ROW("SSymbDProd", kKelmoSurfaceSymbDotIcon, "VRN_MDLR_SRF_DOT_PROD",
                         "Srf Dot Prod.", "Surfaces dot/inner product of two surfaces",
                         "Computes the dot/inner product of the two given surfaces\nof any "
                         "dimension.",
                         VrnMdlrSrfSymbDotProd, "dot prod.", "dot/inner product"),
    KELMO_SRF_BINARY_ROW("SSymbCProd", kKelmoSurfaceSymbCrossIcon, "VRN_MDLR_SRF_CROSS_PROD",
                         "Srf Cross Prod.", "Surfaces cross product of two surfaces",
                         "Computes the product of the given two vector surfaces, as a\ncross "
                         "product in R^3.",
                         VrnMdlrSrfSymbCrossProd, "cross prod.", "cross product"),
};

} // namespace

void VrnMdlrSrfSymbolicRegister()
{
    KelmoMdlrDllRegister(SymbFunctions, static_cast<int>(std::size(SymbFunctions)),
                         "Symbolic Surfaces' Operations", kKelmoSurfaceSymbGroupIcon,
                         VRN_MDLR_INTERFACE_VERSION);
}
