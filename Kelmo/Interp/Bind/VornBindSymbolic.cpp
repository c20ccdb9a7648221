// Symbolic products, sums and differences of freeform pairs, inner products
// of B-spline basis functions, zeros and extremes of a curve's coordinate,
// and the overlap test of two curves.
#include "VornBindSymbolic.h"

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "symb.h"
#include "vg.h"

namespace {

// Combines pairs of curves, surfaces or multivariates symbolically and answers some questions
// about curves. Products, cross products, sums and differences share TwoFreeforms, which requires
// both operands to be of one kind and lets the overloads of Apply and Wrap choose the kernel call
// and the result object. Sums and differences run inside a scope that switches a kernel setting
// and restores it. The basis inner product takes two interpreter calls: one with a curve prepares,
// a later one with another object computes, and the state between them lives in a function static.
enum class PairOp { Product, Cross, Sum, Diff };

CagdCrvStruct *Apply(PairOp Op, const CagdCrvStruct *A, const CagdCrvStruct *B)
{
    switch (Op) {
    case PairOp::Product: return SymbCrvMult(A, B);
    case PairOp::Cross: return SymbCrvCrossProd(A, B);
    case PairOp::Sum: return SymbCrvAdd(A, B);
    case PairOp::Diff: return SymbCrvSub(A, B);
    }
    // Reached only for a value outside the enumerators; it keeps the return value defined in that
    // case.
    return nullptr;
}

CagdSrfStruct *Apply(PairOp Op, const CagdSrfStruct *A, const CagdSrfStruct *B)
{
    switch (Op) {
    case PairOp::Product: return SymbSrfMult(A, B);
    case PairOp::Cross: return SymbSrfCrossProd(A, B);
    case PairOp::Sum: return SymbSrfAdd(A, B);
    case PairOp::Diff: return SymbSrfSub(A, B);
    }
    return nullptr;
}

MvarMVStruct *Apply(PairOp Op, const MvarMVStruct *A, const MvarMVStruct *B)
{
    switch (Op) {
    case PairOp::Product: return MvarMVMult(A, B);
    case PairOp::Cross: return MvarMVCrossProd(A, B);
    case PairOp::Sum: return MvarMVAdd(A, B);
    case PairOp::Diff: return MvarMVSub(A, B);
    }
    return nullptr;
}

// The overloads let a kernel result be returned in one expression, with null passed through as
// null.
VPObjectStruct *Wrap(CagdCrvStruct *Crv) { return Crv != nullptr ? VPGenCRVObject(Crv) : nullptr; }
VPObjectStruct *Wrap(CagdSrfStruct *Srf) { return Srf != nullptr ? VPGenSRFObject(Srf) : nullptr; }
VPObjectStruct *Wrap(MvarMVStruct *MV) { return MV != nullptr ? VPGenMULTIVARObject(MV) : nullptr; }

// The operands must match in kind: a curve with a surface falls through all three tests and is
// reported.
VPObjectStruct *TwoFreeforms(PairOp Op, const VPObjectStruct *A, const VPObjectStruct *B)
{
    if (A->ObjType == VP_OBJ_CURVE && B->ObjType == VP_OBJ_CURVE)
        return Wrap(Apply(Op, A->U.Crvs, B->U.Crvs));
    if (A->ObjType == VP_OBJ_SURFACE && B->ObjType == VP_OBJ_SURFACE)
        return Wrap(Apply(Op, A->U.Srfs, B->U.Srfs));
    if (A->ObjType == VP_OBJ_MULTIVAR && B->ObjType == VP_OBJ_MULTIVAR)
        return Wrap(Apply(Op, A->U.MultiVars, B->U.MultiVars));
    VornNonFatalError("Pair of curves or pair of surfaces expected.");
    return nullptr;
}

// Sums and differences run with the kernel's multiplication method 2; the
// caller's method comes back on every path, the error return included.
class MultMethodScope {
  public:
    // Setting a method returns the one in force before, so a single call both switches and saves
    // the value for the destructor.
    explicit MultMethodScope(int Method) : Previous_(BspMultComputationMethod(Method)) {}
    ~MultMethodScope() { BspMultComputationMethod(Previous_); }
    // A copied scope would restore the method a second time, possibly after other code had changed
    // it.
    MultMethodScope(const MultMethodScope &) = delete;
    MultMethodScope &operator=(const MultMethodScope &) = delete;

  private:
    int Previous_;
};

// The two basis curves kept between a preparing and a computing call.
struct InnerProdPrep {
    CagdCrvStruct *Basis1 = nullptr;
    CagdCrvStruct *Basis2 = nullptr;
    // A computation needs both curves, so a half-filled pair counts as no preparation.
    bool Ready() const { return Basis1 != nullptr && Basis2 != nullptr; }
    void Clear()
    {
        CagdCrvFree(Basis1);
        CagdCrvFree(Basis2);
        // Resetting the pointers keeps a repeated Clear from freeing the same curves twice.
        Basis1 = Basis2 = nullptr;
    }
};

// One pair serves the whole process and is created on first use. A new preparation therefore
// replaces the earlier one, whoever made it.
InnerProdPrep &Prep()
{
    static InnerProdPrep prep;
    return prep;
}

// Takes ownership of the point chain and releases it on return. Only the first coordinate of each
// point, the curve parameter, goes into the list; a null chain contributes no numbers.
VPObjectStruct *ParamsList(CagdPtStruct *Pts)
{
    VornOwned<CagdPtStruct> owned(Pts);
    std::vector<VPObjectStruct *> numbers;
    for (const CagdPtStruct *pt = Pts; pt != nullptr; pt = pt->Pnext)
        numbers.push_back(VPGenNUMValObject(pt->Pt[0]));
    return VornBindList(numbers);
}

} // namespace

VPObjectStruct *TwoFreeformsProduct(VPObjectStruct *FF1, VPObjectStruct *FF2)
{
    return TwoFreeforms(PairOp::Product, FF1, FF2);
}

VPObjectStruct *TwoFreeformsCrossProduct(VPObjectStruct *FF1, VPObjectStruct *FF2)
{
    return TwoFreeforms(PairOp::Cross, FF1, FF2);
}

VPObjectStruct *TwoFreeformsSum(VPObjectStruct *FF1, VPObjectStruct *FF2)
{
    // The scope needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, before the sum is computed.
    MultMethodScope method(2);
    return TwoFreeforms(PairOp::Sum, FF1, FF2);
}

VPObjectStruct *TwoFreeformsDiff(VPObjectStruct *FF1, VPObjectStruct *FF2)
{
    MultMethodScope method(2);
    return TwoFreeforms(PairOp::Diff, FF1, FF2);
}

VPObjectStruct *TwoFreeformsDotProduct(VPObjectStruct *FF1, VPObjectStruct *FF2)
{
    // Puts a lone vector second, so the code below handles one order only. Just the local pointers
    // are exchanged. Two vectors are equal in kind but match no branch, and end at the message.
    if (FF1->ObjType == VP_OBJ_VECTOR)
        std::swap(FF1, FF2);
    const VPObjStructType kind = FF1->ObjType;
    if (FF2->ObjType == kind) {
        if (kind == VP_OBJ_CURVE)
            return Wrap(SymbCrvDotProd(FF1->U.Crvs, FF2->U.Crvs));
        if (kind == VP_OBJ_SURFACE)
            return Wrap(SymbSrfDotProd(FF1->U.Srfs, FF2->U.Srfs));
        if (kind == VP_OBJ_MULTIVAR)
            return Wrap(MvarMVDotProd(FF1->U.MultiVars, FF2->U.MultiVars));
    } else if (FF2->ObjType == VP_OBJ_VECTOR) {
        const double *vec = FF2->U.Vec;
        if (kind == VP_OBJ_CURVE)
            return Wrap(SymbCrvVecDotProd(FF1->U.Crvs, vec));
        if (kind == VP_OBJ_SURFACE)
            return Wrap(SymbSrfVecDotProd(FF1->U.Srfs, vec));
        if (kind == VP_OBJ_MULTIVAR)
            return Wrap(MvarMVVecDotProd(FF1->U.MultiVars, vec));
    }
    VornNonFatalError("Pair of curves/surfaces/multivars (or one vector) expected.");
    return nullptr;
}

VPObjectStruct *TwoBasisInnerProduct(VPObjectStruct *Obj, const double *I, const double *J)
{
    InnerProdPrep &prep = Prep();
    const int i = VornBindRound(*I), j = VornBindRound(*J);
    if (Obj->ObjType == VP_OBJ_CURVE) {
        // The old pair is dropped before the curve is examined, so a failed preparation never
        // leaves an earlier one usable.
        prep.Clear();
        const CagdCrvStruct *crv = Obj->U.Crvs;
        if (crv->KnotVector == nullptr) {
            VornNonFatalError("SYMBIPROD: a B-spline curve is expected to prepare with.");
            return nullptr;
        }
        // The knot count is order plus length: order 4 with 7 control points has 11 knots. On
        // failure the pair is cleared, and the next computing call then reports that nothing is
        // prepared.
        if (!SymbBspBasisInnerProdPrep(crv->KnotVector, crv->Order + crv->Length, i, j,
                                       &prep.Basis1, &prep.Basis2))
            prep.Clear();
        return VPGenNUMValObject(0.0);
    }
    // Without a preparation the kernel has nothing to integrate.
    if (!prep.Ready()) {
        VornNonFatalError("SYMBIPROD: no preparation; call it with a curve first.");
        return nullptr;
    }
    // The indices come from this call, not from the preparing one. The pair is used up here, so
    // each value needs its own preparation.
    const double value = SymbBspBasisInnerProd(i, j, prep.Basis1, prep.Basis2);
    prep.Clear();
    return VPGenNUMValObject(value);
}

VPObjectStruct *CrvZeros(VPObjectStruct *CrvObj, const double *Epsilon, const double *Axis)
{
    // The axis is truncated, not rounded like the basis indices above: 1.9 selects 1.
    return ParamsList(SymbCrvZeroSet(CrvObj->U.Crvs, VornBindTrunc(*Axis), *Epsilon, FALSE));
}

VPObjectStruct *CrvExtremes(VPObjectStruct *CrvObj, const double *Epsilon, const double *Axis)
{
    return ParamsList(SymbCrvExtremSet(CrvObj->U.Crvs, VornBindTrunc(*Axis), *Epsilon, FALSE));
}

VPObjectStruct *CurvesCompare(VPObjectStruct *Crv1, VPObjectStruct *Crv2, const double *Tolerance)
{
    // Zeroed so that parameters the comparison does not set are reported as 0.
    double prm[4] = {0.0, 0.0, 0.0, 0.0};
    const int code = SymbCrvsCompare(Crv1->U.Crvs, Crv2->U.Crvs, *Tolerance, &prm[0], &prm[1],
                                     &prm[2], &prm[3]);
    // Codes 1 and 2 are passed on and every other code becomes 3, so a code of 0 gives a list
    // starting with 3. The four parameters follow in every case.
    const double values[5] = {code == 1 || code == 2 ? static_cast<double>(code) : 3.0, prm[0],
                              prm[1], prm[2], prm[3]};
    return VornBindNumberList(values, 5);
}
