// Surface offsets S + d n (n the unit normal Su x Sv / |Su x Sv|, d
// constant or a scalar surface), fitted over the surface's knots with the
// spans halved until the fit is within the tolerance at points between the
// fitted ones; and shells closed between two parallel surfaces.
#include "symb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "symb/field_fit.h"
#include "common/exception_guard.h"

using namespace vorn::symb;

namespace
{

struct OffsetCtx {
    const CagdSrfStruct *Srf;
    double Dist;
    const CagdSrfStruct *DistSrf;
    double Dom[4], DistDom[4];
};

bool OffsetAt(const OffsetCtx &C, double u, double v, double Out[3])
{
    double p[3], n[3];
    if (!CagdSrfEvalToE3(C.Srf, u, v, p) || !CagdSrfNormalToData(C.Srf, u, v, TRUE, n))
        return false;
    double d = C.Dist;
    if (C.DistSrf != nullptr) {
        const double du = C.DistDom[0] + (C.DistDom[1] - C.DistDom[0]) * (u - C.Dom[0]) / (C.Dom[1] - C.Dom[0]);
        const double dv = C.DistDom[2] + (C.DistDom[3] - C.DistDom[2]) * (v - C.Dom[2]) / (C.Dom[3] - C.Dom[2]);
        double buf[CAGD_MAX_PT_SIZE];
        if (!CagdSrfEvalToData(C.DistSrf, du, dv, buf))
            return false;
        d = IsRational(C.DistSrf->PType) ? buf[1] / buf[0] : buf[0];
    }
    for (int k = 0; k < 3; ++k)
        Out[k] = p[k] + d * n[k];
    return true;
}

// The offset fitted (bicubic at least) over the surface's breaks.
CagdSrfStruct *FittedOffset(const OffsetCtx &C, double Tolerance)
{
    const CagdSrfStruct *s = C.Srf;
    const bool bsp = CAGD_IS_BSPLINE_SRF(s);
    const int uo = std::max(bsp ? s->UOrder : s->ULength, 4), vo = std::max(bsp ? s->VOrder : s->VLength, 4);
    double err = 0.0;
    CagdSrfStruct *out = FitSrfField(SrfBreaks(s, true), SrfBreaks(s, false), uo, vo, 3,
                                     [&](double u, double v, double *P) { return OffsetAt(C, u, v, P); },
                                     Tolerance, &err);
    if (out != nullptr)
        AttrIDSetRealAttrib(&out->Attr, VORN_ATTR_ID_FIT_ERROR, err);
    return out;
}

bool MakeCtx(const CagdSrfStruct *Srf, double Dist, const CagdSrfStruct *DistSrf, OffsetCtx &C)
{
    Spline check;
    if (!SrfToSpline(Srf, check) || (DistSrf != nullptr && !SrfToSpline(DistSrf, check)))
        return false;
    if (DistSrf != nullptr && NumCoords(DistSrf->PType) != 1) {
        Report(CAGD_ERR_SCALAR_EXPECTED);
        return false;
    }
    C = {Srf, Dist, DistSrf, {}, {}};
    CagdSrfDomain(Srf, C.Dom, C.Dom + 1, C.Dom + 2, C.Dom + 3);
    if (DistSrf != nullptr)
        CagdSrfDomain(DistSrf, C.DistDom, C.DistDom + 1, C.DistDom + 2, C.DistDom + 3);
    return true;
}

} // namespace

extern "C" {

CagdSrfStruct *SymbSrfSubdivOffset(const CagdSrfStruct *Srf, double OffsetDist, double Tolerance)
try {
    OffsetCtx c;
    if (!MakeCtx(Srf, OffsetDist, nullptr, c))
        return nullptr;
    if (!(Tolerance > 0.0)) {
        Report(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    return FittedOffset(c, Tolerance);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbSrfVarOffset(const CagdSrfStruct *Srf, const CagdSrfStruct *VarDist)
try {
    if (VarDist == nullptr) {
        Report(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    OffsetCtx c;
    if (!MakeCtx(Srf, 0.0, VarDist, c))
        return nullptr;
    CagdBBoxStruct box;
    CagdSrfBBox(Srf, &box);
    const double size = std::hypot(std::hypot(box.Max[0] - box.Min[0], box.Max[1] - box.Min[1]),
                                   box.Max[2] - box.Min[2]);
    return FittedOffset(c, 1e-6 * std::max(size, 1e-12));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbSrfCloseParallelSrfs2Shell(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2)
try {
    // Srf1, Srf2 reversed (their normals then face opposite ways, as the two
    // sides of a shell), and the four ruled walls from each boundary of Srf1
    // to the matching boundary of Srf2.
    Spline check;
    if (!SrfToSpline(Srf1, check) || !SrfToSpline(Srf2, check))
        return nullptr;
    CagdCrvStruct *b1[4], *b2[4];
    if (!CagdBndryCrvsFromSrf(Srf1, b1))
        return nullptr;
    if (!CagdBndryCrvsFromSrf(Srf2, b2)) {
        for (CagdCrvStruct *c : b1)
            CagdCrvFree(c);
        return nullptr;
    }
    CrvPtr hold[8];
    for (int k = 0; k < 4; ++k) {
        hold[k].reset(b1[k]);
        hold[k + 4].reset(b2[k]);
    }
    SrfPtr first(CagdSrfCopy(Srf1)), second(CagdSrfReverse(Srf2));
    if (!first || !second)
        return nullptr;
    CagdSrfStruct *tail = second.get();
    first->Pnext = second.release();
    for (int k = 0; k < 4; ++k) {
        CagdSrfStruct *wall = CagdRuledSrf(b1[k], b2[k], 2, 2);
        if (wall == nullptr)
            return nullptr;
        tail->Pnext = wall;
        tail = wall;
    }
    return first.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
