// The fundamental forms of surfaces and the curvature fields built on them,
// as exact (rational) scalar and vector surfaces.
//
// Everything is formed from the homogeneous parts, so that rational surfaces
// do not pay for the orders of their rational derivatives. With S = X / w:
//   Su = A / w^2, Sv = B / w^2 with A = Xu w - X wu, B = Xv w - X wv;
//   Su x Sv = Nh / w^3 with Nh = w Xu x Xv + wu Xv x X + wv X x Xu;
//   Suu . Nh = Lh / w with Lh = Xuu . Nh - wuu D, D = X . (Xu x Xv)
//   (and Mh, Nn alike with Xuv, wuv and Xvv, wvv);
//   Eh = A.A, Fh = A.B, Gh = B.B (E = Eh / w^4 ...).
// Then, with Mean = Eh Nn - 2 Fh Mh + Gh Lh and Gauss = Lh Nn - Mh^2:
//   K = w^4 Gauss / |Nh|^4, H = -w Mean / (2 |Nh|^3) (bending away from the
//   normal positive, as the pointwise functions count it).
// For polynomial surfaces w = 1 and Nh = Su x Sv.
#include "symb.h"

#include "symb/scalar_fields.h"
#include "common/exception_guard.h"

using namespace vorn::symb;

namespace
{

SrfPtr Mul(const CagdSrfStruct *A, const CagdSrfStruct *B)
{
    return SrfPtr(A != nullptr && B != nullptr ? SymbSrfMult(A, B) : nullptr);
}

SrfPtr DotP(const CagdSrfStruct *A, const CagdSrfStruct *B)
{
    return SrfPtr(A != nullptr && B != nullptr ? SymbSrfDotProd(A, B) : nullptr);
}

SrfPtr CrossP(const CagdSrfStruct *A, const CagdSrfStruct *B)
{
    return SrfPtr(A != nullptr && B != nullptr ? SymbSrfCrossProd(A, B) : nullptr);
}

SrfPtr Derive(const CagdSrfStruct *S, CagdSrfDirType Dir)
{
    return SrfPtr(S != nullptr ? CagdSrfDerive(S, Dir) : nullptr);
}

SrfPtr Pow(const CagdSrfStruct *S, int n)
{
    SrfPtr out(S != nullptr ? CagdSrfCopy(S) : nullptr);
    for (int i = 1; i < n && out; ++i)
        out = Mul(out.get(), S);
    return out;
}

struct Parts {
    SrfPtr X, W, Nh, Eh, Fh, Gh, Lh, Mh, Nn, NhSqr;
    bool Make(const CagdSrfStruct *Srf)
    {
        Spline check;
        if (!SrfToSpline(Srf, check))
            return false;
        SrfPtr x;
        if (!SplitSrf(Srf, x, W))
            return false;
        X.reset(CagdCoerceSrfTo(x.get(), CAGD_PT_E3_TYPE, FALSE));
        SrfPtr xu = Derive(X.get(), CAGD_CONST_U_DIR), xv = Derive(X.get(), CAGD_CONST_V_DIR);
        SrfPtr xuu = Derive(xu.get(), CAGD_CONST_U_DIR), xuv = Derive(xu.get(), CAGD_CONST_V_DIR),
               xvv = Derive(xv.get(), CAGD_CONST_V_DIR);
        SrfPtr cuv = CrossP(xu.get(), xv.get());
        if (!xuu || !xuv || !xvv || !cuv)
            return false;
        const bool rational = IsRational(Srf->PType);
        SrfPtr a, b, d;
        if (!rational) {
            a = std::move(xu);
            b = std::move(xv);
            Nh = std::move(cuv);
        } else {
            SrfPtr wu = Derive(W.get(), CAGD_CONST_U_DIR), wv = Derive(W.get(), CAGD_CONST_V_DIR);
            SrfPtr wuu = Derive(wu.get(), CAGD_CONST_U_DIR),
                   wuv = Derive(wu.get(), CAGD_CONST_V_DIR),
                   wvv = Derive(wv.get(), CAGD_CONST_V_DIR);
            a.reset(Lin(1.0, Mul(W.get(), xu.get()).get(), -1.0, Mul(wu.get(), X.get()).get()));
            b.reset(Lin(1.0, Mul(W.get(), xv.get()).get(), -1.0, Mul(wv.get(), X.get()).get()));
            SrfPtr t0 = Mul(W.get(), cuv.get()),
                   t1 = Mul(wu.get(), CrossP(xv.get(), X.get()).get()),
                   t2 = Mul(wv.get(), CrossP(X.get(), xu.get()).get());
            SrfPtr t01(Lin(1.0, t0.get(), 1.0, t1.get()));
            Nh.reset(Lin(1.0, t01.get(), 1.0, t2.get()));
            d = DotP(X.get(), cuv.get());
            // Second derivative terms less the weight's.
            Lh.reset(
                Lin(1.0, DotP(xuu.get(), Nh.get()).get(), -1.0, Mul(wuu.get(), d.get()).get()));
            Mh.reset(
                Lin(1.0, DotP(xuv.get(), Nh.get()).get(), -1.0, Mul(wuv.get(), d.get()).get()));
            Nn.reset(
                Lin(1.0, DotP(xvv.get(), Nh.get()).get(), -1.0, Mul(wvv.get(), d.get()).get()));
        }
        if (!a || !b || !Nh)
            return false;
        if (!rational) {
            Lh = DotP(xuu.get(), Nh.get());
            Mh = DotP(xuv.get(), Nh.get());
            Nn = DotP(xvv.get(), Nh.get());
        }
        Eh = DotP(a.get(), a.get());
        Fh = DotP(a.get(), b.get());
        Gh = DotP(b.get(), b.get());
        NhSqr = DotP(Nh.get(), Nh.get());
        return Eh && Fh && Gh && Lh && Mh && Nn && NhSqr;
    }
    // Eh Nn - 2 Fh Mh + Gh Lh.
    SrfPtr Mean() const
    {
        SrfPtr a(Lin(1.0, Mul(Eh.get(), Nn.get()).get(), -2.0, Mul(Fh.get(), Mh.get()).get()));
        return SrfPtr(Lin(1.0, a.get(), 1.0, Mul(Gh.get(), Lh.get()).get()));
    }
    // Lh Nn - Mh^2.
    SrfPtr Gauss() const
    {
        return SrfPtr(Lin(1.0, Mul(Lh.get(), Nn.get()).get(), -1.0, Mul(Mh.get(), Mh.get()).get()));
    }
};

} // namespace

extern "C" {

VornBType SymbSrfFff(const CagdSrfStruct *Srf, CagdSrfStruct **DuSrf, CagdSrfStruct **DvSrf,
                     CagdSrfStruct **Fff11, CagdSrfStruct **Fff12, CagdSrfStruct **Fff22)
try {
    // E = Eh / w^4 and so on; the partials are the exact derivative surfaces.
    Parts p;
    if (!p.Make(Srf))
        return FALSE;
    SrfPtr su(CagdSrfDerive(Srf, CAGD_CONST_U_DIR)), sv(CagdSrfDerive(Srf, CAGD_CONST_V_DIR));
    SrfPtr w4 = Pow(p.W.get(), 4);
    SrfPtr out[3];
    const CagdSrfStruct *forms[3] = {p.Eh.get(), p.Fh.get(), p.Gh.get()};
    for (int k = 0; k < 3; ++k)
        out[k].reset(IsRational(Srf->PType) ? (w4 ? SrfQuotient(forms[k], w4.get()) : nullptr)
                                            : CagdSrfCopy(forms[k]));
    if (!su || !sv || !out[0] || !out[1] || !out[2])
        return FALSE;
    *DuSrf = su.release();
    *DvSrf = sv.release();
    *Fff11 = out[0].release();
    *Fff12 = out[1].release();
    *Fff22 = out[2].release();
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType SymbSrfSff(const CagdSrfStruct *DuSrf, const CagdSrfStruct *DvSrf, CagdSrfStruct **SffL,
                     CagdSrfStruct **SffM, CagdSrfStruct **SffN, CagdSrfStruct **Nrml)
try {
    if (DuSrf == nullptr || DvSrf == nullptr) {
        Report(CAGD_ERR_UNDEF_SRF);
        return FALSE;
    }
    SrfPtr suu = Derive(DuSrf, CAGD_CONST_U_DIR), suv = Derive(DuSrf, CAGD_CONST_V_DIR),
           svv = Derive(DvSrf, CAGD_CONST_V_DIR), n = CrossP(DuSrf, DvSrf);
    SrfPtr l = DotP(suu.get(), n.get()), m = DotP(suv.get(), n.get()),
           nn = DotP(svv.get(), n.get());
    if (!l || !m || !nn)
        return FALSE;
    *SffL = l.release();
    *SffM = m.release();
    *SffN = nn.release();
    *Nrml = n.release();
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType SymbSrfTff(const CagdSrfStruct *Srf, CagdSrfStruct **Tff11, CagdSrfStruct **Tff12,
                     CagdSrfStruct **Tff22)
try {
    // III = 2 H II - K I: (Mean Lh - Gauss Eh) / |Nh|^4 and alike.
    Parts p;
    if (!p.Make(Srf))
        return FALSE;
    SrfPtr mean = p.Mean(), gauss = p.Gauss(), nh4 = Mul(p.NhSqr.get(), p.NhSqr.get());
    SrfPtr out[3];
    const CagdSrfStruct *second[3] = {p.Lh.get(), p.Mh.get(), p.Nn.get()};
    const CagdSrfStruct *first[3] = {p.Eh.get(), p.Fh.get(), p.Gh.get()};
    for (int k = 0; k < 3; ++k) {
        SrfPtr numer(
            Lin(1.0, Mul(mean.get(), second[k]).get(), -1.0, Mul(gauss.get(), first[k]).get()));
        out[k].reset(numer && nh4 ? SrfQuotient(numer.get(), nh4.get()) : nullptr);
        if (!out[k])
            return FALSE;
    }
    *Tff11 = out[0].release();
    *Tff12 = out[1].release();
    *Tff22 = out[2].release();
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbSrfGaussCurvature(const CagdSrfStruct *Srf, VornBType NumerOnly)
try {
    Parts p;
    if (!p.Make(Srf))
        return nullptr;
    SrfPtr numer = Mul(Pow(p.W.get(), 4).get(), p.Gauss().get());
    if (!numer || NumerOnly)
        return numer.release();
    SrfPtr nh4 = Mul(p.NhSqr.get(), p.NhSqr.get());
    return nh4 ? SrfQuotient(numer.get(), nh4.get()) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbSrfMeanNumer(const CagdSrfStruct *Srf)
try {
    Parts p;
    if (!p.Make(Srf))
        return nullptr;
    SrfPtr numer = Mul(p.W.get(), p.Mean().get());
    return numer ? SymbSrfScalarScale(numer.get(), -1.0) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbSrfMeanCurvatureSqr(const CagdSrfStruct *Srf)
try {
    // w^2 Mean^2 / (4 |Nh|^6).
    Parts p;
    if (!p.Make(Srf))
        return nullptr;
    SrfPtr wm = Mul(p.W.get(), p.Mean().get());
    SrfPtr numer = Mul(wm.get(), wm.get());
    SrfPtr nh6 = Pow(p.NhSqr.get(), 3);
    SrfPtr denom(nh6 ? SymbSrfScalarScale(nh6.get(), 4.0) : nullptr);
    return numer && denom ? SrfQuotient(numer.get(), denom.get()) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbSrfMeanEvolute(const CagdSrfStruct *Srf)
try {
    // The vector to the mean centre of curvature, n / H taken with respect
    // to n = Nh / |Nh|: 2 |Nh|^2 Nh / (w Mean).
    Parts p;
    if (!p.Make(Srf))
        return nullptr;
    SrfPtr numer = Mul(p.NhSqr.get(), p.Nh.get());
    SrfPtr twice(numer ? SymbSrfScalarScale(numer.get(), 2.0) : nullptr);
    SrfPtr denom = Mul(p.W.get(), p.Mean().get());
    return twice && denom ? SrfQuotient(twice.get(), denom.get()) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbSrfIsoFocalSrf(const CagdSrfStruct *Srf, CagdSrfDirType Dir)
try {
    // The centres of curvature of the normal sections along the iso-curves
    // of Dir: S + Gh Nh / (w^3 Nn) (u = const, along v), with Eh and Lh along u;
    // as one quotient (w^2 Nn X + Gh Nh) / (w^3 Nn).
    if (Dir != CAGD_CONST_U_DIR && Dir != CAGD_CONST_V_DIR) {
        Report(CAGD_ERR_DIR_NOT_CONST_UV);
        return nullptr;
    }
    Parts p;
    if (!p.Make(Srf))
        return nullptr;
    const bool alongV = Dir == CAGD_CONST_U_DIR;
    const CagdSrfStruct *second = alongV ? p.Nn.get() : p.Lh.get(),
                        *first = alongV ? p.Gh.get() : p.Eh.get();
    SrfPtr w2 = Mul(p.W.get(), p.W.get());
    SrfPtr w2s = Mul(w2.get(), second);
    SrfPtr numer(Lin(1.0, Mul(w2s.get(), p.X.get()).get(), 1.0, Mul(first, p.Nh.get()).get()));
    SrfPtr denom = Mul(w2s.get(), p.W.get());
    return numer && denom ? SrfQuotient(numer.get(), denom.get()) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbSrfIsoDirNormalCurvatureBound(const CagdSrfStruct *Srf, CagdSrfDirType Dir)
try {
    // The squared normal curvature along the iso-curves of Dir:
    // w^6 Nn^2 / (Gh^2 |Nh|^2) along v, with Lh and Eh along u.
    if (Dir != CAGD_CONST_U_DIR && Dir != CAGD_CONST_V_DIR) {
        Report(CAGD_ERR_DIR_NOT_CONST_UV);
        return nullptr;
    }
    Parts p;
    if (!p.Make(Srf))
        return nullptr;
    const bool alongV = Dir == CAGD_CONST_U_DIR;
    const CagdSrfStruct *second = alongV ? p.Nn.get() : p.Lh.get(),
                        *first = alongV ? p.Gh.get() : p.Eh.get();
    SrfPtr numer = Mul(Pow(p.W.get(), 6).get(), Mul(second, second).get());
    SrfPtr denom = Mul(Mul(first, first).get(), p.NhSqr.get());
    return numer && denom ? SrfQuotient(numer.get(), denom.get()) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbSrfCurvatureUpperBound(const CagdSrfStruct *Srf)
try {
    // K1^2 + K2^2 = 4 H^2 - 2 K = (w^2 Mean^2 - 2 w^4 Gauss |Nh|^2) / |Nh|^6.
    Parts p;
    if (!p.Make(Srf))
        return nullptr;
    SrfPtr wm = Mul(p.W.get(), p.Mean().get());
    SrfPtr g = Mul(Mul(Pow(p.W.get(), 4).get(), p.Gauss().get()).get(), p.NhSqr.get());
    SrfPtr numer(Lin(1.0, Mul(wm.get(), wm.get()).get(), -2.0, g.get()));
    SrfPtr nh6 = Pow(p.NhSqr.get(), 3);
    return numer && nh6 ? SrfQuotient(numer.get(), nh6.get()) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
