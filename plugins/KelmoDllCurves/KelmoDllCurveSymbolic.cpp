// The group "Symbolic Curves' Operations": exact derivative, integral,
// sum, difference, products and compositions of curves, and the curvature
// field.
#include "KelmoDllCurves.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrKitRows.h"
#include "symb.h"
#include "vg.h"

#include "KelmoDllCurvesAddIcon.xpm"
#include "KelmoDllCurvesCrossProdIcon.xpm"
#include "KelmoDllCurvesCrvComposeIcon.xpm"
#include "KelmoDllCurvesCurvatureFieldIcon.xpm"
#include "KelmoDllCurvesDeriveIcon.xpm"
#include "KelmoDllCurvesDotProdIcon.xpm"
#include "KelmoDllCurvesGroupSymbIcon.xpm"
#include "KelmoDllCurvesIntegrateIcon.xpm"
#include "KelmoDllCurvesMultIcon.xpm"
#include "KelmoDllCurvesSrfComposeIcon.xpm"
#include "KelmoDllCurvesSubIcon.xpm"

namespace
{

// The rows of SymbFunctions pair the parameter tables defined here with handlers. A handler opens
// a frame that reads the panel into a local data object, passes the curves found there to a kernel
// routine, then inserts the resulting curve or puts a failure text on the status line. An entry's
// position in a table is the index its local data class binds, so a table and its class have to
// change together.
constexpr VrnMdlrExprType kStr = VRN_MDLR_STRING_EXPR, kCrv = VRN_MDLR_CURVE_EXPR;

// The name is entry 0 and the curve entry 1, the slot VrnMdlrCrvOneCurveLclClass binds to Crv.
// Axis-wise means that (t^2, 3t) gives (2t, 3).
constexpr VrnMdlrParam kCrvDeriveParams[] = {
    VrnMdlrNameParam,
    {kCrv, "Curve to\nDerive", "Curve whose derivative field is computed, axis-wise"},
};

constexpr VrnMdlrParam kCrvIntegrateParams[] = {
    VrnMdlrNameParam,
    {kCrv, "Curve to\nIntegrate", "Curve whose integral is computed, axis-wise"},
};

constexpr auto kCrvAddParams = VrnMdlrNameAndTwo(kCrv, "First curve\nto add", "The first summand",
                                                 "Second curve\nto add", "The second summand");

// Order matters here: the first curve is the one subtracted from, so (3, 2) and (1, 5) give (2,
// -3).
constexpr auto kCrvSubParams = VrnMdlrNameAndTwo(kCrv, "First curve\nto subtract", "The minuend",
                                                 "Second curve\nto subtract", "The subtrahend");

// Curves of like dimension multiply axis by axis, (2, 3) and (4, 5) giving (8, 15), while a scalar
// 2 with (4, 5) gives (8, 10).
constexpr auto kCrvMultParams =
    VrnMdlrNameAndTwo(kCrv, "First curve\nto multiply", "The first factor",
                      "Second curve\nto multiply", "The second factor");

// The result is a scalar curve: where the operands are (1, 2, 3) and (4, 5, 6) its value is 4 + 10
// + 18 = 32.
constexpr auto kCrvDotProdParams =
    VrnMdlrNameAndTwo(kCrv, "First curve\nto dot prod.", "The first operand",
                      "Second curve\nto dot prod.", "The second operand");

constexpr auto kCrvCrossProdParams =
    VrnMdlrNameAndTwo(kCrv, "First curve\nto cross prod.", "The first operand",
                      "Second curve\nto cross prod.", "The second operand");

// The outer curve comes first, as SymbComposeCrvCrv expects it. With C1(u) = (u, u^2) and C2(t) =
// t^2 the result is (t^2, t^4), so the values of C2 have to stay inside the domain of C1.
constexpr auto kCrvCrvComposeParams =
    VrnMdlrNameAndTwo(kCrv, "First curve\nto compose", "The outer curve C1",
                      "Second curve\nto compose", "The inner curve C2");

// Curve, surface and flag are entries 1, 2 and 3, matching the bindings of
// VrnMdlrCrvSymbSrfComposeLclClass. The kernel calls take the surface before the curve, the
// reverse of this order.
constexpr VrnMdlrParam kCrvSrfComposeParams[] = {
    VrnMdlrNameParam,
    {kCrv, "First curve\nto compose", "The curve in the surface's parameter space"},
    {VRN_MDLR_SURFACE_EXPR, "Second surface\nto compose", "The surface"},
    {VRN_MDLR_BOOLEAN_EXPR, "Periodic\nComposition",
     "Treat the curve's range as periodic in the surface's (u, v) domain", false},
};

constexpr VrnMdlrParam kCrvCurvatureParams[] = {
    VrnMdlrNameParam,
    {kCrv, "Curve", "Curve whose curvature/normal field kN is computed"},
};

using UnaryOp = CagdCrvStruct *(*)(const CagdCrvStruct *);
using BinaryOp = CagdCrvStruct *(*)(const CagdCrvStruct *, const CagdCrvStruct *);

// The handler of a function that gives Op of one curve, or says Failure.
template <UnaryOp Op, const char *Failure> void Unary(VrnMdlrFuncInfoStruct *FI)
{
    const CagdCrvStruct *crv = nullptr;
    auto *data = VrnMdlrCrvCurveFrame<VrnMdlrCrvSymbCrvUnaryLclClass>(FI, crv);
    // Null covers both an event that needs no action and a missing curve, so the handler leaves
    // without a message of its own.
    if (data == nullptr)
        return;
    // Op may return null; VrnMdlrCrvInsertOrReport then shows Failure instead of inserting, which
    // is why the result is not tested here.
    VrnMdlrCrvInsertOrReport(FI, Op(crv), data->GetName(), Failure);
}

// ... of two curves.
template <BinaryOp Op, const char *Failure> void Binary(VrnMdlrFuncInfoStruct *FI)
{
    const CagdCrvStruct *crv1 = nullptr, *crv2 = nullptr;
    auto *data = VrnMdlrCrvTwoCurvesFrame<VrnMdlrCrvSymbCrvBinaryLclClass>(FI, crv1, crv2);
    if (data == nullptr)
        return;
    // The operands must keep their panel order, since difference, cross product and composition do
    // not commute: (1, 0, 0) x (0, 1, 0) is (0, 0, 1), and swapped it is (0, 0, -1).
    VrnMdlrCrvInsertOrReport(FI, Op(crv1, crv2), data->GetName(), Failure);
}

// Wraps the kernel call so that it fits UnaryOp and can be handed to Unary like the plain kernel
// routines.
CagdCrvStruct *CurvatureNormalWithMethodZero(const CagdCrvStruct *Crv)
{
    // The multiplication method is a setting global to the kernel, and the call returns the value
    // it replaces. That value has to be kept, or later products elsewhere would run with method 0.
    const int previous = BspMultComputationMethod(0);
    CagdCrvStruct *field = SymbCrv3DCurvatureNormal(Crv);
    // Restored whether or not a field was made. An early return added above this line would leave
    // the changed method in force.
    BspMultComputationMethod(previous);
    return field;
}

// These texts are named arrays because a string literal cannot be a template argument, while the
// address of an array with static storage can.
constexpr char kDeriveFailed[] = "Failed to evaluate curve derivative field.";
constexpr char kIntegrateFailed[] = "Failed to evaluate curve integral field.";
constexpr char kCurvatureFailed[] = "Failed to evaluate curvature field.";
constexpr char kAddFailed[] = "Failed to evaluate curve addition.";
constexpr char kSubFailed[] = "Failed to evaluate curve subtraction.";
constexpr char kMultFailed[] = "Failed to evaluate product.";
constexpr char kDotProdFailed[] = "Failed to evaluate dot product.";
constexpr char kCrossProdFailed[] = "Failed to evaluate cross product.";
// Serves both the curve-curve row, as a template argument, and VrnMdlrCrvSrfCompose, which prints
// it directly.
constexpr char kComposeFailed[] = "Failed to evaluate composition.";

// Every function of the group gives a curve, hides its parameters on OK and
// updates as they change.
constexpr VrnMdlrRowStyle kSymbolicRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                                        kCrv};

// clang-format off
const VrnMdlrKitRow SymbFunctions[] = {
    VrnMdlrRow(kSymbolicRows, "VRN_MDLR_CRV_DERIVE", "Crv Derive",
               "Curve derivative/tangent field",
               kCrvDeriveIcon, Unary<CagdCrvDerive, kDeriveFailed>, "CDerive", kCrvDeriveParams,
               "Computes the derivative (tangent) field of a curve of any dimension, axis-wise."
               CRV_DND),
    VrnMdlrRow(kSymbolicRows, "VRN_MDLR_CRV_INTEGRATE", "Crv Integ.",
               "Curve integrated field",
               kCrvIntegrateIcon, Unary<CagdCrvIntegrate, kIntegrateFailed>, "CIntegrt", kCrvIntegrateParams,
               "Computes a new curve that is the integral of the input, axis-wise (the input "
               "must be (piecewise) polynomial)." CRV_DND),
    VrnMdlrRow(kSymbolicRows, "VRN_MDLR_CRV_ADD", "Crv add",
               "Curve addition of two curves",
               kCrvAddIcon, Binary<SymbCrvAdd, kAddFailed>, "CSymbAdd", kCrvAddParams,
               "Computes the sum of two curves of any dimension, axis-wise." CRV_DND),
    VrnMdlrRow(kSymbolicRows, "VRN_MDLR_CRV_SUB", "Crv Sub",
               "Curve subtraction of two curves",
               kCrvSubIcon, Binary<SymbCrvSub, kSubFailed>, "CSymbSub", kCrvSubParams,
               "Computes the difference of two curves of any dimension, axis-wise." CRV_DND),
    VrnMdlrRow(kSymbolicRows, "VRN_MDLR_CRV_MULT", "Crv Mult",
               "Curve product of two curves",
               kCrvMultIcon, Binary<SymbCrvMult, kMultFailed>, "CSymbMult", kCrvMultParams,
               "Computes the product of two curves, axis by axis when of like dimension, and a "
               "scalar curve times every axis of the other curve when one of them is scalar."
               CRV_DND),
    VrnMdlrRow(kSymbolicRows, "VRN_MDLR_CRV_DOT_PROD", "Crv Dot Prod.",
               "Curves dot/inner product of two curves",
               kCrvDotProdIcon, Binary<SymbCrvDotProd, kDotProdFailed>, "CSymbDProd", kCrvDotProdParams,
               "Computes the dot (inner) product of two curves of any dimension." CRV_DND),
    VrnMdlrRow(kSymbolicRows, "VRN_MDLR_CRV_CROSS_PROD", "Crv Cross Prod.",
               "Curves cross product of two curves",
               kCrvCrossProdIcon, Binary<SymbCrvCrossProd, kCrossProdFailed>, "CSymbCProd", kCrvCrossProdParams,
               "Computes the cross product of two vector curves in R^3." CRV_DND),
    VrnMdlrRow(kSymbolicRows, "VRN_MDLR_CRV_CRV_COMPOSE", "Crv Compose",
               "Composition of two curves",
               kCrvCrvComposeIcon, Binary<SymbComposeCrvCrv, kComposeFailed>, "CCompose", kCrvCrvComposeParams,
               "Computes the composition C1(C2(t)), the first curve's domain being the second "
               "curve's range." CRV_DND),
    VrnMdlrRow(kSymbolicRows, "VRN_MDLR_CRV_SRF_COMPOSE", "Crv Compose",
               "Curve over surface composition",
               kCrvSrfComposeIcon, VrnMdlrCrvSrfCompose, "SCompose", kCrvSrfComposeParams,
               "Computes the composition S(C(t)) of a curve embedded in a surface, the curve's "
               "range being the surface's domain." CRV_DND),
    VrnMdlrRow(kSymbolicRows, "VRN_MDLR_CRV_CURVATURE", "Crv Crvtr Fld",
               "Curvature field of a given curve",
               kCrvCurvatureFieldIcon, Unary<CurvatureNormalWithMethodZero, kCurvatureFailed>, "CCrvtrField", kCrvCurvatureParams,
               "Computes the curvature/normal field kN of a curve as a vector field." CRV_DND),
};
// clang-format on

} // namespace

// A const object at namespace scope is local to its file by default. The extern declaration in
// KelmoDllCurves.h makes this one visible to the registration code, so that header must stay
// included.
const VrnMdlrKitGroup kCrvSymbGroup =
    VrnMdlrGroup(SymbFunctions, "Symbolic Curves' Operations", kCrvGroupSymbIcon);

// Composes the members of the curve chain one at a time with the same surface and gathers the
// results into one new chain. It has its own body because Unary and Binary take only curves and
// pass them to the kernel in a single call.
void VrnMdlrCrvSrfCompose(VrnMdlrFuncInfoStruct *FI)
{
    const CagdCrvStruct *chain = nullptr;
    auto *data = VrnMdlrCrvCurveFrame<VrnMdlrCrvSymbSrfComposeLclClass>(FI, chain);
    if (data == nullptr)
        return;
    const CagdSrfStruct *srf = VrnMdlrSrfOfParam(data->Srf);
    if (srf == nullptr)
        return;
    // One rational operand is accepted: a P2 curve with an E3 surface goes on, a P2 curve with a
    // P3 surface stops here before any curve is copied.
    if (CAGD_IS_RATIONAL_PT(chain->PType) && CAGD_IS_RATIONAL_PT(srf->PType)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Both curve and surface cannot be rational. Aborted.");
        return;
    }
    CagdCrvStruct *results = nullptr;
    for (const CagdCrvStruct *crv = chain; crv != nullptr; crv = crv->Pnext) {
        // Each member alone: the kernel reads a whole chain otherwise.
        CagdCrvStruct *single = CagdCrvCopy(crv);
        // A failed copy drops just this member; the loop goes on with the rest.
        if (single == nullptr)
            continue;
        // Cutting the link on the copy makes it a list of one and leaves the input chain, which
        // the loop is still walking, untouched.
        single->Pnext = nullptr;
        // Both calls evaluate S at the curve's points: S(u, v) = (u, v, uv) with C(t) = (t, 2t)
        // gives (t, 2t, 2t^2).
        CagdCrvStruct *composed = data->Periodic ? SymbComposePeriodicSrfCrv(srf, single, 1e-14)
                                                 : SymbComposeSrfCrv(srf, single, 0, 0.0);
        // The copy belongs to this loop and is freed before the result is tested, so a failed
        // composition does not leak it.
        CagdCrvFree(single);
        if (composed != nullptr) {
            composed->Pnext = results;
            results = composed;
        }
    }
    // Reached with null only when no member gave a result. If some succeeded, they are inserted
    // and the failed ones are left out without a message.
    if (results == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", kComposeFailed);
        return;
    }
    // Results were linked in at the front, so members A, B, C stand as C, B, A; reversing restores
    // the input order. The cast is needed because the list routine is untyped.
    VrnMdlrCrvInsertSymbResult(FI, static_cast<CagdCrvStruct *>(CagdListReverse(results)),
                               data->GetName());
}
