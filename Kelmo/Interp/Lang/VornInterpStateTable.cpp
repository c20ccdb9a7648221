// The table of the 51 state variables and their workers. Kernel-backed
// variables have no copy here: the kernel setter returns the previous value,
// and a read calls the setter with the query value and then again with what
// came back.
#include <array>

#include "VornInptEval.h"
#include "VornInterpErrors.h"
#include "VornInterpState.h"
#include "VornInterpStateInternal.h"
#include "VornPrintValue.h"
#include "bool.h"
#include "cagd.h"
#include "geom.h"
#include "mdl.h"
#include "mvar.h"
#include "prim.h"
#include "symb.h"
#include "trim.h"
#include "vg.h"
#include "vmdl.h"

namespace
{

// Binds each state variable name to a worker that either sets the variable and hands back a result
// object or, given null, reads it. Kept variables are changed in the struct behind
// VornKeptStateVars, and kernel variables go through their setter, whose return value supplies the
// previous setting. Small templates and macros cover the regular cases, and variables with special
// rules have a worker of their own. The workers trust the value's type, which VornSetVornStateAux
// checks before the call.
constexpr double kRealQuery = -VORN_INFINITY;
constexpr double kDomainQuery = -2147483647.0;

VPObjectStruct *Number(double Value) { return VPGenNUMValObject(Value); }

double NumberOf(const VPObjectStruct *Value) { return Value->U.R; }

// ---- Kept variables.
VPObjectStruct *KeptInt(int &Var, const VPObjectStruct *Value)
{
    VPObjectStruct *previous = Number(Var);
    if (Value != nullptr)
        Var = VornRoundToInt(NumberOf(Value));
    return previous;
}

// Tests against zero without rounding, so 0.3 switches the flag on where KeptInt would store 0.
VPObjectStruct *KeptFlag(int &Var, const VPObjectStruct *Value)
{
    VPObjectStruct *previous = Number(Var);
    if (Value != nullptr)
        Var = NumberOf(Value) != 0.0 ? 1 : 0;
    return previous;
}

VPObjectStruct *KeptReal(double &Var, const VPObjectStruct *Value)
{
    VPObjectStruct *previous = Number(Var);
    if (Value != nullptr)
        Var = NumberOf(Value);
    return previous;
}

// ---- Kernel variables.
template <typename Setter> VPObjectStruct *KernelInt(Setter Set, const VPObjectStruct *Value)
{
    // The setter returns the setting it replaces, so one call both sets the new value and delivers
    // the previous one.
    if (Value != nullptr)
        return Number(Set(VornRoundToInt(NumberOf(Value))));
    int current = Set(VORN_QUERY_INT_VALUE);
    // Puts back the setting that the query call displaced; without this line a mere read would
    // change the kernel.
    Set(current);
    return Number(current);
}

template <typename Setter> VPObjectStruct *KernelFlag(Setter Set, const VPObjectStruct *Value)
{
    if (Value != nullptr)
        return Number(Set(NumberOf(Value) != 0.0 ? 1 : 0));
    // A read needs no 0 or 1 conversion, so it shares the query and restore steps of KernelInt.
    return KernelInt(Set, nullptr);
}

// Query must be a value the given setter is asked with, not a real setting. The default suits most
// callers, and SSINrmlDmn passes its own.
template <typename Setter>
VPObjectStruct *KernelReal(Setter Set, const VPObjectStruct *Value, double Query = kRealQuery)
{
    if (Value != nullptr)
        return Number(Set(NumberOf(Value)));
    double current = Set(Query);
    Set(current);
    return Number(current);
}

// These lambdas capture nothing, which lets them convert to the plain function pointer that Access
// is. The field or kernel function is therefore named inside the body and cannot be passed in as a
// captured variable.
#define KEPT_INT(Field) [](const VPObjectStruct *V) { return KeptInt(VornKeptStateVars().Field, V); }
#define KEPT_FLAG(Field) [](const VPObjectStruct *V) { return KeptFlag(VornKeptStateVars().Field, V); }
#define KERNEL_INT(Func) [](const VPObjectStruct *V) { return KernelInt(Func, V); }
#define KERNEL_REAL(Func) [](const VPObjectStruct *V) { return KernelReal(Func, V); }

VPObjectStruct *BoolFreeform(const VPObjectStruct *Value)
{
    double *tol = VornKeptStateVars().BoolFreeform;
    // Built before the loop below overwrites the three tolerances.
    VPObjectStruct *previous = VPGenVECObject(&tol[0], &tol[1], &tol[2]);
    if (Value != nullptr) {
        for (int i = 0; i < 3; ++i)
            tol[i] = Value->U.Vec[i];
        // The kernel receives all three tolerances together on each set. A read is answered from
        // the kept copy and does not call the kernel.
        MdlBooleanSetTolerances(tol[0], tol[1], tol[2]);
    }
    return previous;
}

// Queries first in every case and then makes a second call that fixes the final setting. A value
// of 1 leaves 1 in the kernel, while null or a negative value such as -1 leaves the setting found
// at entry; the result is that earlier setting in both cases.
VPObjectStruct *BoolFFNormalize(const VPObjectStruct *Value)
{
    double previous = MvarSrfSrfInterNormalizeDomain(kDomainQuery);
    // The query leaves the query value in the kernel; a value that is not set
    // puts the previous one back.
    double next = Value != nullptr && NumberOf(Value) >= 0 ? NumberOf(Value) : previous;
    MvarSrfSrfInterNormalizeDomain(next);
    return Number(previous);
}

// Works on the same kernel setting as BoolFFNormalize, so setting one variable changes what the
// other reads. Here the value is rounded, and a negative one is passed on instead of being treated
// as a read.
VPObjectStruct *SSINrmlDmn(const VPObjectStruct *Value)
{
    if (Value != nullptr)
        return Number(MvarSrfSrfInterNormalizeDomain(VornRoundToInt(NumberOf(Value))));
    return KernelReal(MvarSrfSrfInterNormalizeDomain, nullptr, kDomainQuery);
}

VPObjectStruct *CmpObjEps(const VPObjectStruct *Value)
{
    // One call serves both uses: the query value takes the place of a missing value, and no second
    // call follows.
    double previous = InptEvalSetCmpEps(Value != nullptr ? NumberOf(Value) : kRealQuery);
    return Number(previous);
}

VPObjectStruct *DebugFunc(const VPObjectStruct *Value)
{
    int &debug = VornKeptStateVars().DebugFunc;
    VPObjectStruct *previous = Number(debug);
    if (Value != nullptr) {
        int next = VornRoundToInt(NumberOf(Value));
        // The kernel's query value is never stored as a debug setting; such a request leaves the
        // variable as it was and still returns the current value.
        if (next != VORN_QUERY_INT_VALUE)
            debug = next;
    }
    return previous;
}

VPObjectStruct *DumpLevel(const VPObjectStruct *Value)
{
    VPObjectStruct *previous = Number(VornGetDumpLevel());
    if (Value != nullptr)
        VornSetDumpLevel(VornRoundToInt(NumberOf(Value)));
    return previous;
}

VPObjectStruct *FloatFrmt(const VPObjectStruct *Value)
{
    VPObjectStruct *previous = VPGenSTRObject(VornGetFloatFormat().c_str());
    // A rejected format is reported but does not make the call fail: the caller still receives the
    // format that was in force before.
    if (Value != nullptr && !VornSetFloatFormat(Value->U.Str))
        VornInterpPrintf("Error: illegal float format \"%s\" ignored\n", Value->U.Str);
    return previous;
}

VPObjectStruct *GMEpsilon(const VPObjectStruct *Value)
{
    if (Value == nullptr)
        return KernelReal(GMBasicSetEps, nullptr);
    return Number(GMBasicSetEps(VornRoundToInt(NumberOf(Value))));
}

// One number drives three kernel settings. 0 turns the curve output off and leaves the curve type
// alone, 1 turns it on with type 0, 2 turns it on with type 1, and a negative number turns it on
// without touching the type. The previous value comes from BoolSetOutputInterCurve, which receives
// the number unreduced.
VPObjectStruct *InterCrv(const VPObjectStruct *Value)
{
    if (Value == nullptr)
        return KernelInt(BoolSetOutputInterCurve, nullptr);
    int v = VornRoundToInt(NumberOf(Value));
    MdlBoolSetOutputInterCrv(v != 0 ? 1 : 0);
    if (v > 0)
        MdlBoolSetOutputInterCrvType(v - 1);
    return Number(BoolSetOutputInterCurve(v));
}

VPObjectStruct *LoadFont(const VPObjectStruct *Value)
{
    if (Value == nullptr) {
        VornInterpPutStr("Get LoadFont is not supported");
        return nullptr;
    }
    // The result is what the font loader returns, not the name of an earlier font.
    return Number(GMLoadTextFont(Value->U.Str));
}

VPObjectStruct *RandomInit(const VPObjectStruct *Value)
{
    if (Value == nullptr) {
        VornInterpPutStr("Get RandomInit not supported");
        return nullptr;
    }
    int seed = VornRoundToInt(NumberOf(Value));
    VornRandomInit(seed);
    // Returns the seed just set, after rounding, and not an earlier one.
    return Number(seed);
}

VPObjectStruct *TrimCrvs(const VPObjectStruct *Value)
{
    if (Value == nullptr) {
        VornInterpPutStr("Get TrimCrvs not supported");
        return nullptr;
    }
    // The sign picks the second argument of the approximation call and zero alone picks the
    // composed mode: 20 gives (20, 1) with the mode off, -20 gives (20, 0) with it off, and 0
    // gives (0, 1) with it on.
    double v = NumberOf(Value);
    TrimSetEuclidComposedFromUV(v == 0 ? 1 : 0);
    if (v < 0)
        TrimSetTrimCrvLinearApprox(static_cast<int>(-v), 0);
    else
        TrimSetTrimCrvLinearApprox(VornRoundToInt(v), 1);
    return nullptr;
}

using N = VornStateType;

// The size is fixed at 51, so a new row needs a new count: too many rows do not compile, and too
// few leave entries with a null name that the lookup would still compare. Row order is also the
// order of the snapshot list and of the printed states. A false third field keeps a variable out
// of both, as needed for LoadFont, RandomInit and TrimCrvs, which cannot be read.
const std::array<VornStateVar, 51> kStateVars = {{
    {"BBoxPrecise", N::Numeric, true, KERNEL_INT(GMBBSetBBoxPrecise)},
    {"BoolPerturb", N::Numeric, true, KERNEL_REAL(BoolSetPerturbAmount)},
    {"BoolClip2Trim", N::Numeric, true,
     [](const VPObjectStruct *V) { return KernelFlag(MdlBooleanSetClip2Trim, V); }},
    {"BoolCrvMerge", N::Numeric, true, KEPT_FLAG(BoolCrvMerge)},
    {"BoolCrvTol", N::Numeric, true,
     [](const VPObjectStruct *V) { return KeptReal(VornKeptStateVars().BoolCrvTol, V); }},
    {"BoolFreeform", N::Vector, true, BoolFreeform},
    {"BoolFFNormalize", N::Numeric, false, BoolFFNormalize},
    {"BspProdMethod", N::Numeric, true, KERNEL_INT(BspMultComputationMethod)},
    {"CmpObjEps", N::Numeric, true, CmpObjEps},
    {"CnvxPl2Vrtcs", N::Numeric, true, KERNEL_INT(GMConvexRaysToVertices)},
    {"Coplanar", N::Numeric, true, KERNEL_INT(BoolSetHandleCoplanarPoly)},
    {"CursorKeep", N::Numeric, true, KEPT_INT(CursorKeep)},
    {"DebugFunc", N::Numeric, true, DebugFunc},
    {"Dependency", N::Numeric, true, KEPT_INT(Dependency)},
    {"DoGraphics", N::Numeric, true, KEPT_FLAG(DoGraphics)},
    {"DumpLevel", N::Numeric, true, DumpLevel},
    {"EchoSource", N::Numeric, true, KEPT_INT(EchoSource)},
    {"FlatLoad", N::Numeric, true, KEPT_INT(FlatLoad)},
    {"FloatFrmt", N::String, true, FloatFrmt},
    {"FastPolys", N::Numeric, true, KERNEL_INT(CagdSrf2PolygonFast)},
    {"GMEpsilon", N::Numeric, true, GMEpsilon},
    {"HierarchyVisible", N::Numeric, true, KEPT_INT(HierarchyVisible)},
    {"InterCrv", N::Numeric, true, InterCrv},
    {"InterUV", N::Numeric, true, KERNEL_INT(BoolSetParamSurfaceUVVals)},
    {"LoadFont", N::String, false, LoadFont},
    {"MdlInterDscnt", N::Numeric, true, KERNEL_INT(MdlBoolSetHandleInterDiscont)},
    {"MVBivarPllns", N::Numeric, true, KERNEL_INT(MvarMVsZeros2DPolylines)},
    {"MVBivarCrnrs", N::Numeric, true, KERNEL_INT(MvarMVsZeros2DCornersOnly)},
    {"MVZerosCrtPts", N::Numeric, true, KERNEL_INT(MvarMVsZerosCrtPts)},
    {"MvDecompose", N::Numeric, true, KERNEL_INT(MvarMVDSetDecompositionMode)},
    {"MvDmnExt", N::Numeric, true, KERNEL_REAL(MvarMVsZerosDmnExt)},
    {"MVSbdvTolAction", N::Numeric, true, KERNEL_INT(MvarZerosSubdivTolAction)},
    {"MvDmnReduce", N::Numeric, true, KERNEL_INT(MvarMVsZerosDomainReduction)},
    {"MvGradPrecond", N::Numeric, true, KERNEL_INT(MvarMVsZerosGradPreconditioning)},
    {"MvHPlnTst", N::Numeric, true, KERNEL_INT(MvarMVsZerosParallelHyperPlaneTest)},
    {"MvKantTst", N::Numeric, true, KERNEL_INT(MvarMVsZerosKantorovichTest)},
    {"MvNConeTst", N::Numeric, true, KERNEL_INT(MvarMVsZerosNormalConeTest)},
    {"MvNormalize", N::Numeric, true, KERNEL_INT(MvarMVsZerosNormalizeConstraints)},
    {"MvSnglrPts", N::Numeric, true, KERNEL_INT(MvarMVsZeros1DMergeSingularPts)},
    {"ParallelRun", N::Numeric, true, KERNEL_INT(VornSetVornParallelExec)},
    {"PolySort", N::Numeric, true, KERNEL_INT(BoolSetPolySortAxis)},
    {"PrimType", N::Numeric, true, KERNEL_INT(PrimSetGeneratePrimType)},
    {"PrimRatSrfs", N::Numeric, true, KERNEL_INT(PrimSetSurfacePrimitiveRational)},
    {"PropagateNames", N::Numeric, true, KEPT_INT(PropagateNames)},
    {"RandomInit", N::Numeric, false, RandomInit},
    {"SrfNrmlConeOpt", N::Numeric, false, KERNEL_INT(SymbNormalConeForSrfDoOptimal)},
    {"SSINrmlDmn", N::Numeric, true, SSINrmlDmn},
    {"TCrvsManage", N::Numeric, true, KERNEL_INT(TrimSrfSetStateTrimCrvsManagement)},
    {"TrimCrvs", N::Numeric, false, TrimCrvs},
    {"UVBoolean", N::Numeric, true, KERNEL_INT(BoolSetParamSurfaceUVVals)},
    {"VMdlSubdPrdc", N::Numeric, true, KERNEL_INT(VMdlSetSplitPeriodicTV)},
}};

} // namespace

// Count is written unconditionally and must not be null. The returned table is static and
// constant, so callers may keep pointers to its entries and must not free them.
const VornStateVar *VornStateVars(int *Count)
{
    *Count = static_cast<int>(kStateVars.size());
    return kStateVars.data();
}
