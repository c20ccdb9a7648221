// The group "Trivariate Evaluation": a trivariate's point, gradient, Hessian,
// iso-surface curvature at a parameter location, and its domain.
#include "KelmoDllTrivars.h"
#include "VrnMdlrKitRows.h"

#include <cstdio>
#include <iterator>

#include "attr.h"
#include "vp.h"

#include "KelmoDllTVEvalCurvatureIcon.xpm"
#include "KelmoDllTVEvalDomainIcon.xpm"
#include "KelmoDllTVEvalGradientIcon.xpm"
#include "KelmoDllTVEvalHessianIcon.xpm"
#include "KelmoDllTVEvalIcon.xpm"

namespace
{

// Lets the user query one trivariate at a parameter location, or ask for its domain. Handlers
// fetch the frame's data through EvalFrame and return quietly when no trivariate is chosen. The
// gradient, Hessian and curvature handlers pass a lambda to ContextEval, which opens the kernel
// context, runs the lambda, closes the context, then inserts the result or reports the failure.
// Position and domain call the kernel directly, since they need no context. Results with several
// values become lists whose elements carry text labels. The row table at the end of the namespace
// ties the handlers to their parameter tables.
struct EvalData : TVOnlyData {
    // Slot 2 is the location row of the parameter tables; the base class has already bound slot 1
    // to the trivariate.
    explicit EvalData(const VrnMdlrFuncInfoStruct *FI) : TVOnlyData(FI) { ParamPtr[2] = UVW; }
    double UVW[3] = {0, 0, 0};
};

// Null covers both a missing frame and an empty trivariate parameter, so callers need a single
// test. Data must offer Trivar(), as TVOnlyData and what derives from it do.
template <class Data> Data *EvalFrame(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<Data>(FI, VrnMdlrFrame::Acting);
    return data != nullptr && data->Trivar() != nullptr ? data : nullptr;
}

// Returns Obj itself so that the call can be nested inside a list insertion.
VPObjectStruct *Labelled(VPObjectStruct *Obj, const char *Label)
{
    AttrIDSetObjectStrAttrib(Obj, kKelmoTVLabelAttr, Label);
    return Obj;
}

// Rows 2 to 4: the kernel's evaluation context around Evaluate, which builds
// the result (null: the evaluator failed).
template <class Evaluate> void ContextEval(VrnMdlrFuncInfoStruct *FI, Evaluate Eval)
{
    auto *data = EvalFrame<EvalData>(FI);
    if (data == nullptr)
        return;
    TrivTVCurvatureStruct *context = TrivEvalTVCurvaturePrelude(data->Trivar());
    if (context == nullptr)
        return;
    VPObjectStruct *result = Eval(context, data->UVW);
    // The postlude runs before the result is tested, so the context is closed on failure as well.
    // An Eval must therefore return an object that does not depend on the context.
    TrivEvalTVCurvaturePostlude(context);
    if (result == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to evaluate Trivar.");
        return;
    }
    TVInsertNamed(FI, result, data->GetName());
}

constexpr VrnMdlrExprType S = VRN_MDLR_STRING_EXPR, T = VRN_MDLR_TRIVAR_EXPR,
                          P = VRN_MDLR_PT_VEC_EXPR;
constexpr VrnMdlrFuncFlags kFlags = VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON;

constexpr VrnMdlrParam kTrivariateParam = {T, "Trivariate", "Trivariate to evaluate"};

// Row order is the ParamPtr index: 0 is the name, 1 the trivariate, 2 the location. Moving a row
// means changing the bindings in EvalData and TVOnlyData too.
constexpr VrnMdlrParam kTrivarEvalParams[] = {
    VrnMdlrNameParam,
    kTrivariateParam,
    {P, "Parameter\nvalues", "Trivariate parameter location to evaluate at"},
};

constexpr VrnMdlrParam kTrivarEvalGradientParams[] = {
    VrnMdlrNameParam,
    kTrivariateParam,
    {P, "Parameter\nvalues", "Trivariate parameter location to evaluate gradient at"},
};

constexpr VrnMdlrParam kTrivarEvalHessianParams[] = {
    VrnMdlrNameParam,
    kTrivariateParam,
    {P, "Parameter\nvalues", "Trivariate parameter location to evaluate the Hessian at"},
};

constexpr VrnMdlrParam kTrivarEvalCrvtrParams[] = {
    VrnMdlrNameParam,
    kTrivariateParam,
    {P, "Parameter\nvalues",
     "Trivariate parameter location to evaluate curvature of Trivar's iso-surface"},
};

// There is no location row here, which is why TVEvalDomainFunc works on TVOnlyData rather than
// EvalData.
constexpr VrnMdlrParam kTrivarEvalDomainParams[] = {
    VrnMdlrNameParam,
    kTrivariateParam,
};

constexpr VrnMdlrRowStyle kTrivarEvalRows{kFlags, T};

// clang-format off
const VrnMdlrKitRow EvalFunctions[] = {
    VrnMdlrRow(kTrivarEvalRows, "VRN_MDLR_TRIVAR_EVAL", "Evaluate Trivar",
               "Evaluate Trivar",
               kKelmoTVEvalIcon, TVEvalFunc, "TVEval", kTrivarEvalParams,
               "Evaluate Trivar." KELMO_TV_DROP_HELP),
    VrnMdlrRow(kTrivarEvalRows, "VRN_MDLR_TRIVAR_EVAL_GRADIENT", "Evaluate Gradient of a Trivariate",
               "Evaluate Gradient of a Trivariate",
               kKelmoTVEvalGradientIcon, TVEvalGradientFunc, "TVGradient",
               kTrivarEvalGradientParams,
               "Evaluate a trivariate gradient at a given parameter location." KELMO_TV_DROP_HELP),
    VrnMdlrRow(kTrivarEvalRows, "VRN_MDLR_TRIVAR_EVAL_HESSIAN", "Evaluate Hessian of a Trivariate",
               "Evaluate Hessian of a Trivariate",
               kKelmoTVEvalHessianIcon, TVEvalHessianFunc, "TVHessian", kTrivarEvalHessianParams,
               "Evaluate a trivariate Hessian at a given parameter location." KELMO_TV_DROP_HELP),
    VrnMdlrRow(kTrivarEvalRows, "VRN_MDLR_TRIVAR_EVAL_CRVTR", "Evaluate Curvature of Trivariate",
               "Evaluate Curvature of Trivariate",
               kKelmoTVEvalCurvatureIcon, TVEvalCurvatureFunc, "TVCurvature",
               kTrivarEvalCrvtrParams,
               "Evaluate the curvature of the iso-surface of a trivariate\nat a given parameter "
               "location." KELMO_TV_DROP_HELP),
    VrnMdlrRow(kTrivarEvalRows, "VRN_MDLR_TRIVAR_EVAL_DOMAIN", "Evaluate Domain of Trivariate",
               "Evaluate Domain of Trivariate",
               kKelmoTVEvalDomainIcon, TVEvalDomainFunc, "TVDomain", kTrivarEvalDomainParams,
               "Evaluate a trivariate domain at a given parameter location." KELMO_TV_DROP_HELP),
};
// clang-format on

} // namespace

// Evaluates the position, prints it in the status report and inserts it as a control point object
// of the trivariate's own point type.
void TVEvalFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = EvalFrame<EvalData>(FI);
    if (data == nullptr)
        return;
    const TrivTVStruct *tv = data->Trivar();
    double coords[CAGD_MAX_PT_SIZE] = {};
    // Outside the domain the kernel refuses: an unset point would be a lie.
    if (!TrivTVEvalToData(tv, data->UVW[0], data->UVW[1], data->UVW[2], coords)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to evaluate Trivar.");
        return;
    }
    // The report reads a control point's layout, weight first; the kernel's
    // buffer starts at x for a polynomial trivariate.
    double shown[CAGD_MAX_PT_SIZE + 1] = {};
    // A rational point already has its weight in slot 0 and is copied straight across. A
    // polynomial one moves up a slot: x, y, z in coords[0..2] land in shown[1..3], and shown[0]
    // stays 0. That shift is why shown has one element more than coords.
    const bool rational = CAGD_IS_RATIONAL_PT(tv->PType);
    for (int j = 0; j < CAGD_PT_SIZE(tv->PType); j++)
        shown[rational ? j : j + 1] = coords[j];
    KelmoMdlrDllReportCtlptRetValue(FI, "Evaluated position", tv->PType, shown);
    // The object is built from the kernel's own buffer, not from the shifted copy made for the
    // report.
    VPObjectStruct *point = VPGenCtlPtObject(data->GetName(), tv->PType, coords, nullptr);
    TVInsertNamed(FI, point, data->GetName());
}

void TVEvalGradientFunc(VrnMdlrFuncInfoStruct *FI)
{
    ContextEval(FI, [](const TrivTVCurvatureStruct *C, const double *UVW) -> VPObjectStruct * {
        double g[3];
        if (!TrivEvalGradient(C, UVW, g))
            return nullptr;
        return VPGenVecObject(nullptr, g, nullptr);
    });
}

// Returns the nine second derivatives as a flat list, row by row. Element (i, j) sits at index 3 *
// i + j with its zero-based indices as label: i = 1, j = 2 gives index 5 and label "12".
void TVEvalHessianFunc(VrnMdlrFuncInfoStruct *FI)
{
    ContextEval(FI, [](const TrivTVCurvatureStruct *C, const double *UVW) -> VPObjectStruct * {
        double h[3][3];
        if (!TrivEvalHessian(C, UVW, h))
            return nullptr;
        VPObjectStruct *list = VPGenLISTObject(nullptr);
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++) {
                char label[16];
                std::snprintf(label, sizeof label, "%d%d", i, j);
                VPListObjectInsert(list, 3 * i + j, Labelled(VPGenNUMObject(&h[i][j]), label));
            }
        // The null entry after the last element ends the list; its index must equal the number of
        // elements inserted.
        VPListObjectInsert(list, 9, nullptr);
        return list;
    });
}

// Returns four elements: the two curvature values first, then their two directions. The leading
// digit of a label pairs them, so "1k" belongs with "1dir" and "2k" with "2dir".
void TVEvalCurvatureFunc(VrnMdlrFuncInfoStruct *FI)
{
    ContextEval(FI, [](const TrivTVCurvatureStruct *C, const double *UVW) -> VPObjectStruct * {
        double k1, k2, d1[3], d2[3];
        if (!TrivEvalCurvature(C, UVW, &k1, &k2, d1, d2))
            return nullptr;
        VPObjectStruct *list = VPGenLISTObject(nullptr);
        VPListObjectInsert(list, 0, Labelled(VPGenNUMObject(&k1), "1k"));
        VPListObjectInsert(list, 1, Labelled(VPGenNUMObject(&k2), "2k"));
        VPListObjectInsert(list, 2, Labelled(VPGenVECObject(&d1[0], &d1[1], &d1[2]), "1dir"));
        VPListObjectInsert(list, 3, Labelled(VPGenVECObject(&d2[0], &d2[1], &d2[2]), "2dir"));
        VPListObjectInsert(list, 4, nullptr);
        return list;
    });
}

void TVEvalDomainFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = EvalFrame<TVOnlyData>(FI);
    if (data == nullptr)
        return;
    double b[6];
    // The bounds come as a minimum and maximum per direction, in the order u, v, w. The status
    // text and kLabels rely on that order: b[3] is the v maximum and is labelled "VMax".
    TrivTVDomain(data->Trivar(), &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    KelmoMdlrDllStatusPrintf(FI, 0, "Evaluated domain [%f  %f] x [%f  %f] x [%f  %f]", b[0], b[1],
                             b[2], b[3], b[4], b[5]);
    static const char *const kLabels[6] = {"UMin", "UMax", "VMin", "VMax", "WMin", "WMax"};
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (int i = 0; i < 6; i++)
        VPListObjectInsert(list, i, Labelled(VPGenNUMObject(&b[i]), kLabels[i]));
    VPListObjectInsert(list, 6, nullptr);
    TVInsertNamed(FI, list, data->GetName());
}

void KelmoDllTVEvalRegister()
{
    // A further evaluation needs a handler, a parameter table and a row in EvalFunctions; this
    // call then registers it with the rest.
    VrnMdlrRegisterGroup(EvalFunctions, "Trivar Evaluation", kKelmoTVEvalIcon);
}
