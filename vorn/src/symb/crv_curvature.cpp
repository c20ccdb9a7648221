// Curvature of curves: pointwise (with an optional prepared set of
// derivative curves kept on the curve), as exact rational fields (squared
// curvature, the planar curvature's sign, the evolute's offset), and the
// parameters of curvature extrema and inflections.
#include "symb.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "symb/crv_diff.h"
#include "symb/scalar_fields.h"
#include "symb/scalar_zeros.h"
#include "common/exception_guard.h"

using namespace vorn::symb;

namespace
{

// The prepared derivatives, when they belong to this very record (a copy of
// the record carries the attribute but not the ownership).
const CrvDiff *Prepared(const CagdCrvStruct *Crv)
{
    const auto *diff =
        static_cast<const CrvDiff *>(AttrIDGetRefPtrAttrib(Crv->Attr, VORN_ATTR_ID_CURVATURE_PREP));
    return diff != nullptr && diff->Curve() == Crv ? diff : nullptr;
}

// The parts of the curvature in homogeneous form. With C = X / w:
// C' = A / w^2 and C' x C'' = B / w^3, where A = X' w - X w' and
// B = w X' x X'' + w' X'' x X + w'' X x X' (for polynomial curves A = X',
// B = X' x X''), so that the curvature is |B| w^3 / |A|^3 with polynomial
// parts of moderate order.
struct CrvParts {
    CrvPtr A, B, W, ASqr, BSqr;
    bool Make(const CagdCrvStruct *Crv)
    {
        CrvPtr x, w;
        if (!SplitCrv(Crv, x, w))
            return false;
        // Three coordinates, missing ones zero.
        CrvPtr x3(CagdCoerceCrvTo(x.get(), CAGD_PT_E3_TYPE, FALSE));
        CrvPtr x1(x3 ? CagdCrvDerive(x3.get()) : nullptr),
            x2(x1 ? CagdCrvDerive(x1.get()) : nullptr);
        CrvPtr w1(CagdCrvDerive(w.get())), w2(w1 ? CagdCrvDerive(w1.get()) : nullptr);
        if (!x2 || !w2)
            return false;
        if (!IsRational(Crv->PType)) {
            A = std::move(x1);
            B.reset(SymbCrvCrossProd(A.get(), x2.get()));
        } else {
            CrvPtr a1(SymbCrvMult(w.get(), x1.get())), a2(SymbCrvMult(w1.get(), x3.get()));
            A.reset(a1 && a2 ? SymbCrvSub(a1.get(), a2.get()) : nullptr);
            CrvPtr c12(SymbCrvCrossProd(x1.get(), x2.get())),
                c20(SymbCrvCrossProd(x2.get(), x3.get())),
                c01(SymbCrvCrossProd(x3.get(), x1.get()));
            CrvPtr t0(c12 ? SymbCrvMult(w.get(), c12.get()) : nullptr);
            CrvPtr t1(c20 ? SymbCrvMult(w1.get(), c20.get()) : nullptr);
            CrvPtr t2(c01 ? SymbCrvMult(w2.get(), c01.get()) : nullptr);
            CrvPtr s01(t0 && t1 ? SymbCrvAdd(t0.get(), t1.get()) : nullptr);
            B.reset(s01 && t2 ? SymbCrvAdd(s01.get(), t2.get()) : nullptr);
        }
        W = std::move(w);
        if (!A || !B)
            return false;
        ASqr.reset(SymbCrvDotProd(A.get(), A.get()));
        BSqr.reset(SymbCrvDotProd(B.get(), B.get()));
        return ASqr && BSqr;
    }
};

CrvPtr Pow(const CagdCrvStruct *C, int n)
{
    CrvPtr out(CagdCrvCopy(C));
    for (int i = 1; i < n && out; ++i)
        out.reset(SymbCrvMult(out.get(), C));
    return out;
}

// Zeros of a scalar curve's numerator (its weights do not change the sign).
CagdPtStruct *NumeratorZeros(const CagdCrvStruct *Scalar, double Eps, bool SkipEnds)
{
    Spline s;
    if (!CrvToSpline(Scalar, s))
        return nullptr;
    double t0, t1;
    CagdCrvDomain(Scalar, &t0, &t1);
    return ZerosAsPts(ScalarZeros(s, IsRational(Scalar->PType) ? 1 : 0, Eps), t0, t1, SkipEnds);
}

} // namespace

extern "C" {

VornBType SymbEvalCrvCurvPrep(CagdCrvStruct *Crv, VornBType Init)
try {
    if (Crv == nullptr) {
        Report(CAGD_ERR_UNDEF_CRV);
        return FALSE;
    }
    delete Prepared(Crv);
    AttrIDFreeOneAttribute(&Crv->Attr, VORN_ATTR_ID_CURVATURE_PREP);
    if (!Init)
        return TRUE;
    auto *diff = new (std::nothrow) CrvDiff();
    if (diff == nullptr || !diff->Init(Crv)) {
        delete diff;
        return FALSE;
    }
    AttrIDSetRefPtrAttrib(&Crv->Attr, VORN_ATTR_ID_CURVATURE_PREP, diff);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType SymbEvalCrvCurvature(const CagdCrvStruct *Crv, double t, double *Curvature,
                               double Tangent[3], double Normal[3])
try {
    if (Crv == nullptr) {
        Report(CAGD_ERR_UNDEF_CRV);
        return FALSE;
    }
    CrvDiff local;
    const CrvDiff *diff = Prepared(Crv);
    if (diff == nullptr) {
        if (!local.Init(Crv))
            return FALSE;
        diff = &local;
    }
    double p[3], d1[3], d2[3];
    if (!diff->Eval(t, p, d1, d2))
        return FALSE;
    const double speed = std::sqrt(d1[0] * d1[0] + d1[1] * d1[1] + d1[2] * d1[2]);
    if (!(speed > 0.0)) {
        Report(CAGD_ERR_CANNOT_COMPUTE_NRML);
        return FALSE;
    }
    double k = 0.0;
    diff->Curvature(t, false, k);
    if (Curvature != nullptr)
        *Curvature = k;
    double tan[3];
    for (int c = 0; c < 3; ++c)
        tan[c] = d1[c] / speed;
    if (Tangent != nullptr)
        std::copy(tan, tan + 3, Tangent);
    if (Normal != nullptr) {
        // The part of C'' across the tangent, normalised (zero where straight).
        const double along = d2[0] * tan[0] + d2[1] * tan[1] + d2[2] * tan[2];
        double n[3], len = 0.0;
        for (int c = 0; c < 3; ++c) {
            n[c] = d2[c] - along * tan[c];
            len += n[c] * n[c];
        }
        len = std::sqrt(len);
        for (int c = 0; c < 3; ++c)
            Normal[c] = len > 0.0 ? n[c] / len : 0.0;
    }
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbCrv3DCurvatureSqr(const CagdCrvStruct *Crv)
try {
    // |B|^2 w^6 / |A|^6.
    CrvParts parts;
    if (!parts.Make(Crv))
        return nullptr;
    CrvPtr w6 = Pow(parts.W.get(), 6), a6 = Pow(parts.ASqr.get(), 3);
    CrvPtr numer(w6 ? SymbCrvMult(parts.BSqr.get(), w6.get()) : nullptr);
    return numer && a6 ? CrvQuotient(numer.get(), a6.get()) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbCrv2DCurvatureSign(const CagdCrvStruct *Crv)
try {
    // det of the homogeneous point and its first two derivatives (w = 1 for
    // polynomial curves): its sign is the planar curvature's for positive weights.
    Spline s;
    if (!CrvToSpline(Crv, s))
        return nullptr;
    CrvPtr p(
        CagdCoerceCrvTo(Crv, IsRational(Crv->PType) ? CAGD_PT_P2_TYPE : CAGD_PT_E2_TYPE, FALSE));
    CrvPtr d1(p ? CagdCrvDeriveScalar(p.get()) : nullptr),
        d2(d1 ? CagdCrvDeriveScalar(d1.get()) : nullptr);
    if (!d2)
        return nullptr;
    CrvPtr cross(SymbCrvCrossProd(d1.get(), d2.get())); // (y' z'' - ..., ..., x' y'' - y' x'')
    const double zAxis[3] = {0, 0, 1};
    if (!IsRational(Crv->PType))
        return cross ? SymbCrvVecDotProd(cross.get(), zAxis) : nullptr;
    // Rational: treat (x, y, w) as a 3-vector and take the triple product.
    const auto homog = [](const CagdCrvStruct *C) {
        CagdCrvStruct *h = CagdCoerceCrvTo(C, CAGD_PT_E3_TYPE, FALSE);
        if (h != nullptr)
            for (int i = 0; i < C->Length; ++i) {
                h->Points[1][i] = C->Points[1][i];
                h->Points[2][i] = C->Points[2][i];
                h->Points[3][i] = C->Points[0][i];
            }
        return h;
    };
    CrvPtr h0(homog(p.get())), h1(homog(d1.get())), h2(homog(d2.get()));
    CrvPtr c12(h1 && h2 ? SymbCrvCrossProd(h1.get(), h2.get()) : nullptr);
    return c12 && h0 ? SymbCrvDotProd(h0.get(), c12.get()) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdPtStruct *SymbCrv2DInflectionPts(const CagdCrvStruct *Crv, double Epsilon)
try {
    CrvPtr sign(SymbCrv2DCurvatureSign(Crv));
    return sign ? NumeratorZeros(sign.get(), Epsilon, true) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdPtStruct *SymbCrvExtremCrvtrPts(const CagdCrvStruct *Crv, double Epsilon, VornBType SkipEndPts)
try {
    // The squared curvature |B|^2 w^6 / |A|^6 is extreme (where it is not
    // zero) at the zeros of its logarithmic derivative times |A|^2 |B|^2 w:
    // (|B|^2)' w |A|^2 + 6 w' |B|^2 |A|^2 - 3 (|A|^2)' w |B|^2.
    CrvParts parts;
    if (!parts.Make(Crv))
        return nullptr;
    CrvPtr db(CagdCrvDerive(parts.BSqr.get())), da(CagdCrvDerive(parts.ASqr.get())),
        dw(CagdCrvDerive(parts.W.get()));
    if (!db || !da || !dw)
        return nullptr;
    CrvPtr wa(SymbCrvMult(parts.W.get(), parts.ASqr.get())),
        wb(SymbCrvMult(parts.W.get(), parts.BSqr.get()));
    CrvPtr ab(SymbCrvMult(parts.ASqr.get(), parts.BSqr.get()));
    CrvPtr t1(db && wa ? SymbCrvMult(db.get(), wa.get()) : nullptr);
    CrvPtr t2(dw && ab ? SymbCrvMult(dw.get(), ab.get()) : nullptr);
    CrvPtr t3(da && wb ? SymbCrvMult(da.get(), wb.get()) : nullptr);
    CrvPtr t2s(t2 ? SymbCrvScalarScale(t2.get(), 6.0) : nullptr),
        t3s(t3 ? SymbCrvScalarScale(t3.get(), 3.0) : nullptr);
    CrvPtr sum(t1 && t2s ? SymbCrvAdd(t1.get(), t2s.get()) : nullptr);
    CrvPtr numer(sum && t3s ? SymbCrvSub(sum.get(), t3s.get()) : nullptr);
    return numer ? NumeratorZeros(numer.get(), Epsilon, SkipEndPts != FALSE) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbCrv3DRadiusNormal(const CagdCrvStruct *Crv)
try {
    // (|C'|^2 / |C' x C''|^2) (C' x C'') x C' = |A|^2 (B x A) / (w^3 |B|^2).
    CrvParts parts;
    if (!parts.Make(Crv))
        return nullptr;
    CrvPtr dir(SymbCrvCrossProd(parts.B.get(), parts.A.get()));
    CrvPtr numer(dir ? SymbCrvMult(parts.ASqr.get(), dir.get()) : nullptr);
    CrvPtr w3 = Pow(parts.W.get(), 3);
    CrvPtr denom(w3 ? SymbCrvMult(w3.get(), parts.BSqr.get()) : nullptr);
    return numer && denom ? CrvQuotient(numer.get(), denom.get()) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
