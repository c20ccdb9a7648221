// Surface offsets S + d n (n the unit normal Su x Sv / |Su x Sv|, d
// constant or a scalar surface), fitted over the surface's knots with the
// spans halved until the fit is within the tolerance at points between the
// fitted ones; and shells closed between two parallel surfaces.
#include "symb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/spline_fit.h"
#include "symb/symb_records.h"

using namespace vorn::symb;

namespace
{

// Distinct knot values of one direction over the domain.
std::vector<double> Breaks(const double *KV, int Len, int Order, double Min, double Max)
{
    std::vector<double> b = {Min};
    if (KV != nullptr)
        for (int i = Order; i < Len; ++i)
            if (KV[i] > b.back() && KV[i] < Max)
                b.push_back(KV[i]);
    b.push_back(Max);
    return b;
}

std::vector<double> Halve(const std::vector<double> &B)
{
    std::vector<double> out;
    for (size_t i = 0; i + 1 < B.size(); ++i) {
        out.push_back(B[i]);
        out.push_back(0.5 * (B[i] + B[i + 1]));
    }
    out.push_back(B.back());
    return out;
}

std::vector<double> OpenKnots(const std::vector<double> &B, int Order)
{
    std::vector<double> kv(static_cast<size_t>(Order - 1), B.front());
    kv.insert(kv.end(), B.begin(), B.end());
    kv.insert(kv.end(), static_cast<size_t>(Order - 1), B.back());
    return kv;
}

// Sample parameters: 2 Order + 1 per span; the even ones are fitted, the odd
// ones check.
std::vector<double> SampleParams(const std::vector<double> &B, int Order)
{
    std::vector<double> t;
    for (size_t i = 0; i + 1 < B.size(); ++i)
        for (int k = 0; k < 2 * Order; ++k)
            t.push_back(B[i] + (B[i + 1] - B[i]) * k / (2 * Order));
    t.push_back(B.back());
    return t;
}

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
        const double du =
            C.DistDom[0] + (C.DistDom[1] - C.DistDom[0]) * (u - C.Dom[0]) / (C.Dom[1] - C.Dom[0]);
        const double dv =
            C.DistDom[2] + (C.DistDom[3] - C.DistDom[2]) * (v - C.Dom[2]) / (C.Dom[3] - C.Dom[2]);
        double buf[CAGD_MAX_PT_SIZE];
        if (!CagdSrfEvalToData(C.DistSrf, du, dv, buf))
            return false;
        d = IsRational(C.DistSrf->PType) ? buf[1] / buf[0] : buf[0];
    }
    for (int k = 0; k < 3; ++k)
        Out[k] = p[k] + d * n[k];
    return true;
}

CagdSrfStruct *FittedOffset(const OffsetCtx &C, double Tolerance)
{
    const CagdSrfStruct *s = C.Srf;
    const bool bsp = CAGD_IS_BSPLINE_SRF(s);
    const int uo = std::clamp(std::max(bsp ? s->UOrder : s->ULength, 4), 2, CAGD_MAX_ORDER);
    const int vo = std::clamp(std::max(bsp ? s->VOrder : s->VLength, 4), 2, CAGD_MAX_ORDER);
    std::vector<double> bu =
        Breaks(bsp ? s->UKnotVector : nullptr, s->ULength, s->UOrder, C.Dom[0], C.Dom[1]);
    std::vector<double> bv =
        Breaks(bsp ? s->VKnotVector : nullptr, s->VLength, s->VOrder, C.Dom[2], C.Dom[3]);
    for (int round = 0; round < 8; ++round) {
        const std::vector<double> tu = SampleParams(bu, uo), tv = SampleParams(bv, vo);
        const std::vector<double> ku = OpenKnots(bu, uo), kv = OpenKnots(bv, vo);
        const int lu = static_cast<int>(ku.size()) - uo, lv = static_cast<int>(kv.size()) - vo;
        // The exact offset on the grid of samples.
        std::vector<std::array<double, 3>> grid(tu.size() * tv.size());
        for (size_t j = 0; j < tv.size(); ++j)
            for (size_t i = 0; i < tu.size(); ++i)
                if (!OffsetAt(C, tu[i], tv[j], grid[j * tu.size() + i].data())) {
                    Report(CAGD_ERR_CANNOT_COMPUTE_NRML);
                    return nullptr;
                }
        // Fit the even samples: rows along u, then the columns along v.
        std::vector<double> fu, fv;
        for (size_t i = 0; i < tu.size(); i += 2)
            fu.push_back(tu[i]);
        for (size_t j = 0; j < tv.size(); j += 2)
            fv.push_back(tv[j]);
        std::vector<std::vector<double>> rows;
        for (size_t j = 0; j < tv.size(); j += 2)
            for (int c = 0; c < 3; ++c) {
                std::vector<double> col;
                for (size_t i = 0; i < tu.size(); i += 2)
                    col.push_back(grid[j * tu.size() + i][static_cast<size_t>(c)]);
                rows.push_back(std::move(col));
            }
        std::vector<std::vector<double>> rowPts, mesh;
        if (!vorn::fit::FitColumns(ku.data(), lu, uo, fu, rows, true, rowPts)) {
            Report(CAGD_ERR_SRF_FAIL_CMPT);
            return nullptr;
        }
        std::vector<std::vector<double>> cols;
        for (int i = 0; i < lu; ++i)
            for (int c = 0; c < 3; ++c) {
                std::vector<double> col;
                for (size_t r = 0; r < fv.size(); ++r)
                    col.push_back(rowPts[r * 3 + static_cast<size_t>(c)][static_cast<size_t>(i)]);
                cols.push_back(std::move(col));
            }
        if (!vorn::fit::FitColumns(kv.data(), lv, vo, fv, cols, true, mesh)) {
            Report(CAGD_ERR_SRF_FAIL_CMPT);
            return nullptr;
        }
        CagdSrfStruct *out = BspSrfNew(lu, lv, uo, vo, CAGD_PT_E3_TYPE);
        if (out == nullptr) {
            Report(CAGD_ERR_ALLOC_ERR);
            return nullptr;
        }
        std::copy(ku.begin(), ku.end(), out->UKnotVector);
        std::copy(kv.begin(), kv.end(), out->VKnotVector);
        for (int i = 0; i < lu; ++i)
            for (int c = 0; c < 3; ++c)
                for (int j = 0; j < lv; ++j)
                    out->Points[c + 1][j * lu + i] =
                        mesh[static_cast<size_t>(i * 3 + c)][static_cast<size_t>(j)];
        // The error at every sample, the unfitted ones included.
        double err = 0.0;
        for (size_t j = 0; j < tv.size(); ++j)
            for (size_t i = 0; i < tu.size(); ++i) {
                double p[3];
                CagdSrfEvalToE3(out, tu[i], tv[j], p);
                const auto &q = grid[j * tu.size() + i];
                err = std::max(err, std::sqrt((p[0] - q[0]) * (p[0] - q[0]) +
                                              (p[1] - q[1]) * (p[1] - q[1]) +
                                              (p[2] - q[2]) * (p[2] - q[2])));
            }
        if (err <= Tolerance || round == 7) {
            AttrIDSetRealAttrib(&out->Attr, VORN_ATTR_ID_FIT_ERROR, err);
            return out;
        }
        CagdSrfFree(out);
        bu = Halve(bu);
        bv = Halve(bv);
    }
    return nullptr;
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
{
    OffsetCtx c;
    if (!MakeCtx(Srf, OffsetDist, nullptr, c))
        return nullptr;
    if (!(Tolerance > 0.0)) {
        Report(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    return FittedOffset(c, Tolerance);
}

CagdSrfStruct *SymbSrfVarOffset(const CagdSrfStruct *Srf, const CagdSrfStruct *VarDist)
{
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
}

CagdSrfStruct *SymbSrfCloseParallelSrfs2Shell(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2)
{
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
}

} // extern "C"
