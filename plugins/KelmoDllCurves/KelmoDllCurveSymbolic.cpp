// The group "Symbolic Curves' Operations": exact derivative, integral,
// sum, difference, products and compositions of curves, and the curvature
// field.
#include "KelmoDllCurves.h"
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

#define CRV_DND " The objects can also be selected by an Alt-right-mouse drag-and-drop from the " \
                "graphics windows."
constexpr VrnMdlrExprType kStr = VRN_MDLR_STRING_EXPR, kCrv = VRN_MDLR_CURVE_EXPR;

#define CRV_UNARY_ROW(Name, Icon, StrId, Label, Tip, Help, Func, ParamLabel, ParamHelp)           \
    {0, Name, Icon, StrId, Label, Tip, Help CRV_DND, Func, nullptr, 0x22, 0, kCrv, 2, 2,          \
     {kStr, kCrv}, {"Name", ParamLabel}, {"Function Name", ParamHelp}}
#define CRV_BINARY_ROW(Name, Icon, StrId, Label, Tip, Help, Func, What, Help1, Help2)            \
    {0, Name, Icon, StrId, Label, Tip, Help CRV_DND, Func, nullptr, 0x22, 0, kCrv, 3, 2,          \
     {kStr, kCrv, kCrv}, {"Name", "First curve\nto " What, "Second curve\nto " What},             \
     {"Function Name", Help1, Help2}}

VrnMdlrFuncTableStruct SymbFunctions[] = {
    CRV_UNARY_ROW("CDerive", kCrvDeriveIcon, "VRN_MDLR_CRV_DERIVE", "Crv Derive",
                  "Curve derivative/tangent field",
                  "Computes the derivative (tangent) field of a curve of any dimension, axis-wise.",
                  VrnMdlrCrvDerive, "Curve to\nDerive",
                  "Curve whose derivative field is computed, axis-wise"),
    CRV_UNARY_ROW("CIntegrt", kCrvIntegrateIcon, "VRN_MDLR_CRV_INTEGRATE", "Crv Integ.",
                  "Curve integrated field",
                  "Computes a new curve that is the integral of the input, axis-wise (the input "
                  "must be (piecewise) polynomial).",
                  VrnMdlrCrvIntegrate, "Curve to\nIntegrate",
                  "Curve whose integral is computed, axis-wise"),
    CRV_BINARY_ROW("CSymbAdd", kCrvAddIcon, "VRN_MDLR_CRV_ADD", "Crv add",
                   "Curve addition of two curves",
                   "Computes the sum of two curves of any dimension, axis-wise.", VrnMdlrCrvAdd,
                   "add", "The first summand", "The second summand"),
    CRV_BINARY_ROW("CSymbSub", kCrvSubIcon, "VRN_MDLR_CRV_SUB", "Crv Sub",
                   "Curve subtraction of two curves",
                   "Computes the difference of two curves of any dimension, axis-wise.",
                   VrnMdlrCrvSub, "subtract", "The minuend", "The subtrahend"),
    CRV_BINARY_ROW("CSymbMult", kCrvMultIcon, "VRN_MDLR_CRV_MULT", "Crv Mult",
                   "Curve product of two curves",
                   "Computes the product of two curves, axis by axis when of like dimension, and a "
                   "scalar curve times every axis of the other curve when one of them is scalar.",
                   VrnMdlrCrvMult, "multiply", "The first factor", "The second factor"),
    CRV_BINARY_ROW("CSymbDProd", kCrvDotProdIcon, "VRN_MDLR_CRV_DOT_PROD", "Crv Dot Prod.",
                   "Curves dot/inner product of two curves",
                   "Computes the dot (inner) product of two curves of any dimension.",
                   VrnMdlrCrvDotProd, "dot prod.", "The first operand", "The second operand"),
    CRV_BINARY_ROW("CSymbCProd", kCrvCrossProdIcon, "VRN_MDLR_CRV_CROSS_PROD", "Crv Cross Prod.",
                   "Curves cross product of two curves",
                   "Computes the cross product of two vector curves in R^3.", VrnMdlrCrvCrossProd,
                   "cross prod.", "The first operand", "The second operand"),
    CRV_BINARY_ROW("CCompose", kCrvCrvComposeIcon, "VRN_MDLR_CRV_CRV_COMPOSE", "Crv Compose",
                   "Composition of two curves",
                   "Computes the composition C1(C2(t)), the first curve's domain being the second "
                   "curve's range.",
                   VrnMdlrCrvCrvCompose, "compose", "The outer curve C1", "The inner curve C2"),
    {0, "SCompose", kCrvSrfComposeIcon, "VRN_MDLR_CRV_SRF_COMPOSE", "Crv Compose",
     "Curve over surface composition",
     "Computes the composition S(C(t)) of a curve embedded in a surface, the curve's range being "
     "the surface's domain." CRV_DND,
     VrnMdlrCrvSrfCompose, nullptr, 0x22, 0, kCrv, 4, 2,
     {kStr, kCrv, VRN_MDLR_SURFACE_EXPR, VRN_MDLR_BOOLEAN_EXPR},
     {"Name", "First curve\nto compose", "Second surface\nto compose", "Periodic\nComposition"},
     {"Function Name", "The curve in the surface's parameter space", "The surface",
      "Treat the curve's range as periodic in the surface's (u, v) domain"}},
    CRV_UNARY_ROW("CCrvtrField", kCrvCurvatureFieldIcon, "VRN_MDLR_CRV_CURVATURE",
                  "Crv Crvtr Fld", "Curvature field of a given curve",
                  "Computes the curvature/normal field kN of a curve as a vector field.",
                  VrnMdlrCrvCurvatureField, "Curve",
                  "Curve whose curvature/normal field kN is computed"),
};

constexpr int kSymbCount = sizeof(SymbFunctions) / sizeof(SymbFunctions[0]);

using UnaryOp = CagdCrvStruct *(*)(const CagdCrvStruct *);
using BinaryOp = CagdCrvStruct *(*)(const CagdCrvStruct *, const CagdCrvStruct *);

void InsertOrReport(VrnMdlrFuncInfoStruct *FI, CagdCrvStruct *Crv, const char *Name,
                    const char *Failure)
{
    if (Crv == nullptr)
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", Failure);
    else
        VrnMdlrCrvInsertSymbResult(FI, Crv, Name);
}

void Unary(VrnMdlrFuncInfoStruct *FI, UnaryOp Op, const char *Failure)
{
    if (VrnMdlrCrvMakeLocal<VrnMdlrCrvSymbCrvUnaryLclClass>(FI))
        return;
    auto *data = VrnMdlrCrvLocal<VrnMdlrCrvSymbCrvUnaryLclClass>(FI);
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr || FI->Event == VRN_MDLR_EVENT_CANCEL)
        return;
    const CagdCrvStruct *crv = VrnMdlrCrvOfParam(data->Crv);
    if (crv == nullptr)
        return;
    InsertOrReport(FI, Op(crv), data->GetName(), Failure);
}

void Binary(VrnMdlrFuncInfoStruct *FI, BinaryOp Op, const char *Failure)
{
    if (VrnMdlrCrvMakeLocal<VrnMdlrCrvSymbCrvBinaryLclClass>(FI))
        return;
    auto *data = VrnMdlrCrvLocal<VrnMdlrCrvSymbCrvBinaryLclClass>(FI);
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr || FI->Event == VRN_MDLR_EVENT_CANCEL)
        return;
    const CagdCrvStruct *crv1 = VrnMdlrCrvOfParam(data->Crv1);
    const CagdCrvStruct *crv2 = VrnMdlrCrvOfParam(data->Crv2);
    if (crv1 == nullptr || crv2 == nullptr)
        return;
    InsertOrReport(FI, Op(crv1, crv2), data->GetName(), Failure);
}

CagdCrvStruct *CurvatureNormalWithMethodZero(const CagdCrvStruct *Crv)
{
    const int previous = BspMultComputationMethod(0);
    CagdCrvStruct *field = SymbCrv3DCurvatureNormal(Crv);
    BspMultComputationMethod(previous);
    return field;
}

} // namespace

VrnMdlrFuncTableStruct *VrnMdlrCrvSymbTable(int *Count)
{
    *Count = kSymbCount;
    return SymbFunctions;
}

bool VrnMdlrCrvSymbRegister()
{
    return KelmoMdlrDllRegister(SymbFunctions, kSymbCount, "Symbolic Curves' Operations",
                                kCrvGroupSymbIcon, VRN_MDLR_INTERFACE_VERSION);
}

void VrnMdlrCrvDerive(VrnMdlrFuncInfoStruct *FI)
{
    Unary(FI, CagdCrvDerive, "Failed to evaluate curve derivative field.");
}

void VrnMdlrCrvIntegrate(VrnMdlrFuncInfoStruct *FI)
{
    Unary(FI, CagdCrvIntegrate, "Failed to evaluate curve integral field.");
}

void VrnMdlrCrvAdd(VrnMdlrFuncInfoStruct *FI)
{
    Binary(FI, SymbCrvAdd, "Failed to evaluate curve addition.");
}

void VrnMdlrCrvSub(VrnMdlrFuncInfoStruct *FI)
{
    Binary(FI, SymbCrvSub, "Failed to evaluate curve subtraction.");
}

void VrnMdlrCrvMult(VrnMdlrFuncInfoStruct *FI)
{
    Binary(FI, SymbCrvMult, "Failed to evaluate product.");
}

void VrnMdlrCrvDotProd(VrnMdlrFuncInfoStruct *FI)
{
    Binary(FI, SymbCrvDotProd, "Failed to evaluate dot product.");
}

void VrnMdlrCrvCrossProd(VrnMdlrFuncInfoStruct *FI)
{
    Binary(FI, SymbCrvCrossProd, "Failed to evaluate cross product.");
}

void VrnMdlrCrvCrvCompose(VrnMdlrFuncInfoStruct *FI)
{
    Binary(FI, SymbComposeCrvCrv, "Failed to evaluate composition.");
}

void VrnMdlrCrvCurvatureField(VrnMdlrFuncInfoStruct *FI)
{
    Unary(FI, CurvatureNormalWithMethodZero, "Failed to evaluate curvature field.");
}

void VrnMdlrCrvSrfCompose(VrnMdlrFuncInfoStruct *FI)
{
    if (VrnMdlrCrvMakeLocal<VrnMdlrCrvSymbSrfComposeLclClass>(FI))
        return;
    auto *data = VrnMdlrCrvLocal<VrnMdlrCrvSymbSrfComposeLclClass>(FI);
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr || FI->Event == VRN_MDLR_EVENT_CANCEL)
        return;
    const CagdCrvStruct *chain = VrnMdlrCrvOfParam(data->Crv);
    const CagdSrfStruct *srf = VrnMdlrSrfOfParam(data->Srf);
    if (chain == nullptr || srf == nullptr)
        return;
    if (CAGD_IS_RATIONAL_PT(chain->PType) && CAGD_IS_RATIONAL_PT(srf->PType)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Both curve and surface cannot be rational. Aborted.");
        return;
    }
    CagdCrvStruct *results = nullptr;
    for (const CagdCrvStruct *crv = chain; crv != nullptr; crv = crv->Pnext) {
        // Each member alone: the kernel reads a whole chain otherwise.
        CagdCrvStruct *single = CagdCrvCopy(crv);
        if (single == nullptr)
            continue;
        single->Pnext = nullptr;
        CagdCrvStruct *composed = data->Periodic ? SymbComposePeriodicSrfCrv(srf, single, 1e-14)
                                                 : SymbComposeSrfCrv(srf, single, 0, 0.0);
        CagdCrvFree(single);
        if (composed != nullptr) {
            composed->Pnext = results;
            results = composed;
        }
    }
    if (results == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to evaluate composition.");
        return;
    }
    VrnMdlrCrvInsertSymbResult(FI, static_cast<CagdCrvStruct *>(CagdListReverse(results)),
                               data->GetName());
}
