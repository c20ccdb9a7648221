// Tolerance-driven spline fits of functions over parameter domains.
#include "symb/field_fit.h"

#include <algorithm>
#include <cmath>

#include "common/spline_fit.h"

namespace vorn::symb
{

namespace
{

// Fits a caller's function with a polynomial B-spline curve or surface by repeated refitting. The
// breaks become open knots and a set of samples; alternate samples are fitted, and the result is
// measured against fitted and skipped ones alike. While the error is above the tolerance, the
// trial is freed, the breaks are halved and the fit starts again, until the tolerance, the round
// count or a size limit ends it. The two break extractors supply starting breaks from an existing
// freeform, so that the fit's knots fall on its knots. The caller owns the result.
std::vector<double> Halve(const std::vector<double> &B)
{
    std::vector<double> out;
    for (size_t i = 0; i + 1 < B.size(); ++i) {
        out.push_back(B[i]);
        out.push_back(0.5 * (B[i] + B[i + 1]));
    }
    // The loop adds a start and a midpoint per span, so the last break is still due: {0, 1, 3}
    // gives {0, 0.5, 1, 2, 3}. B must not be empty.
    out.push_back(B.back());
    return out;
}

// End breaks get multiplicity Order, interior ones stay simple. Breaks {0, 1, 2} at order 4 give
// {0,0,0,0,1,2,2,2,2}: nine knots, hence five control points.
std::vector<double> OpenKnots(const std::vector<double> &B, int Order)
{
    std::vector<double> kv(static_cast<size_t>(Order - 1), B.front());
    kv.insert(kv.end(), B.begin(), B.end());
    kv.insert(kv.end(), static_cast<size_t>(Order - 1), B.back());
    return kv;
}

// 2 Order + 1 samples per span: the even ones are fitted, the odd ones check.
std::vector<double> SampleParams(const std::vector<double> &B, int Order)
{
    std::vector<double> t;
    for (size_t i = 0; i + 1 < B.size(); ++i)
        for (int k = 0; k < 2 * Order; ++k)
            t.push_back(B[i] + (B[i + 1] - B[i]) * k / (2 * Order));
    // The closing break makes the count odd, so the domain ends and interior breaks have even
    // indices and are fitted. Order 4 on [0, 1] gives nine samples: five fitted, four checking.
    t.push_back(B.back());
    return t;
}

// Ten rounds allow nine halvings, so one span can grow to 512.
constexpr int kRounds = 10;
// Limits of the refinement: the spans of a curve and of a surface.
constexpr size_t kMaxSpans = 4096, kMaxSrfSpans = 65536;

} // namespace

CagdCrvStruct *FitCrvField(const std::vector<double> &Breaks, int Order, int Dim, const CrvField &F,
                           double Tol, double *Err)
{
    std::vector<double> b = Breaks;
    // Clamped before samples and knots are made, since both depend on it; the result's order can
    // differ from the one passed in.
    Order = std::clamp(Order, 2, CAGD_MAX_ORDER);
    for (int round = 0; round < kRounds; ++round) {
        const std::vector<double> t = SampleParams(b, Order), kv = OpenKnots(b, Order);
        // This equals spans + Order - 1. The Order * spans + 1 fitted samples exceed it by at
        // least one.
        const int len = static_cast<int>(kv.size()) - Order;
        std::vector<double> params;
        std::vector<std::vector<double>> cols(static_cast<size_t>(Dim)),
            check(static_cast<size_t>(Dim));
        std::vector<double> checkParams;
        double v[CAGD_MAX_PT_SIZE];
        for (size_t i = 0; i < t.size(); ++i) {
            // One failed sample ends the whole fit. This round has no curve yet, so there is
            // nothing to free.
            if (!F(t[i], v)) {
                Report(CAGD_ERR_CRV_FAIL_CMPT);
                return nullptr;
            }
            auto &dst = i % 2 == 0 ? cols : check;
            (i % 2 == 0 ? params : checkParams).push_back(t[i]);
            for (int c = 0; c < Dim; ++c)
                dst[static_cast<size_t>(c)].push_back(v[c]);
        }
        std::vector<std::vector<double>> pts;
        // Coordinates are separate columns sharing parameters and knots; pts returns len
        // coefficients for each.
        if (!fit::FitColumns(kv.data(), len, Order, params, cols, true, pts)) {
            Report(CAGD_ERR_CRV_FAIL_CMPT);
            return nullptr;
        }
        CagdCrvStruct *crv = BspCrvNew(len, Order, CAGD_MAKE_PT_TYPE(false, Dim));
        if (crv == nullptr) {
            Report(CAGD_ERR_ALLOC_ERR);
            return nullptr;
        }
        std::copy(kv.begin(), kv.end(), crv->KnotVector);
        for (int c = 0; c < Dim; ++c)
            std::copy(pts[static_cast<size_t>(c)].begin(), pts[static_cast<size_t>(c)].end(),
                      crv->Points[c + 1]);
        // The error is the largest Euclidean distance at a sample: deviations of 0.3 and 0.4 in
        // two coordinates count as 0.5.
        double err = 0.0, buf[CAGD_MAX_PT_SIZE];
        for (int pass = 0; pass < 2; ++pass) {
            const auto &ps = pass == 0 ? params : checkParams;
            const auto &vs = pass == 0 ? cols : check;
            for (size_t i = 0; i < ps.size(); ++i) {
                CagdCrvEvalToData(crv, ps[i], buf);
                double d2 = 0.0;
                for (int c = 0; c < Dim; ++c)
                    d2 += (buf[c] - vs[static_cast<size_t>(c)][i]) *
                          (buf[c] - vs[static_cast<size_t>(c)][i]);
                err = std::max(err, std::sqrt(d2));
            }
        }
        // The curve is also returned when the rounds or the size limit run out, with err still
        // above Tol, so a caller that depends on the tolerance must read *Err. The limit is tested
        // on the break count: 2049 breaks stop here, 2048 are halved to 4095.
        if (err <= Tol || round == kRounds - 1 || 2 * b.size() > kMaxSpans) {
            if (Err != nullptr)
                *Err = err;
            return crv;
        }
        CagdCrvFree(crv);
        b = Halve(b);
    }
    return nullptr;
}

CagdSrfStruct *FitSrfField(const std::vector<double> &UBreaks, const std::vector<double> &VBreaks,
                           int UOrder, int VOrder, int Dim, const SrfField &F, double Tol,
                           double *Err)
{
    std::vector<double> bu = UBreaks, bv = VBreaks;
    UOrder = std::clamp(UOrder, 2, CAGD_MAX_ORDER);
    VOrder = std::clamp(VOrder, 2, CAGD_MAX_ORDER);
    for (int round = 0; round < kRounds; ++round) {
        const std::vector<double> tu = SampleParams(bu, UOrder), tv = SampleParams(bv, VOrder);
        const std::vector<double> ku = OpenKnots(bu, UOrder), kv = OpenKnots(bv, VOrder);
        const int lu = static_cast<int>(ku.size()) - UOrder,
                  lv = static_cast<int>(kv.size()) - VOrder;
        // Sample (i, j) starts at (j * tu.size() + i) * Dim, with u running fastest; F writes
        // straight into that place.
        std::vector<double> grid(tu.size() * tv.size() * static_cast<size_t>(Dim));
        for (size_t j = 0; j < tv.size(); ++j)
            for (size_t i = 0; i < tu.size(); ++i)
                if (!F(tu[i], tv[j],
                       grid.data() + (j * tu.size() + i) * static_cast<size_t>(Dim))) {
                    Report(CAGD_ERR_SRF_FAIL_CMPT);
                    return nullptr;
                }
        const auto at = [&](size_t i, size_t j, int c) {
            return grid[(j * tu.size() + i) * static_cast<size_t>(Dim) + static_cast<size_t>(c)];
        };
        // The even samples fitted: rows along u, then the columns along v.
        std::vector<double> fu, fv;
        for (size_t i = 0; i < tu.size(); i += 2)
            fu.push_back(tu[i]);
        for (size_t j = 0; j < tv.size(); j += 2)
            fv.push_back(tv[j]);
        // The surface fit is two passes of curve fits. For one patch of orders 4 x 4 and Dim 3,
        // rows holds 15 vectors of 5 samples and rowPts 15 of 4 coefficients; regrouped, they make
        // 12 columns of 5 values, and mesh holds 12 of 4.
        std::vector<std::vector<double>> rows, rowPts, cols, mesh;
        for (size_t j = 0; j < tv.size(); j += 2)
            for (int c = 0; c < Dim; ++c) {
                std::vector<double> r;
                for (size_t i = 0; i < tu.size(); i += 2)
                    r.push_back(at(i, j, c));
                rows.push_back(std::move(r));
            }
        if (!fit::FitColumns(ku.data(), lu, UOrder, fu, rows, true, rowPts)) {
            Report(CAGD_ERR_SRF_FAIL_CMPT);
            return nullptr;
        }
        for (int i = 0; i < lu; ++i)
            for (int c = 0; c < Dim; ++c) {
                std::vector<double> col;
                // Row r, coordinate c was pushed as entry r * Dim + c, so this index must follow
                // the loop order that filled rows.
                for (size_t r = 0; r < fv.size(); ++r)
                    col.push_back(rowPts[r * static_cast<size_t>(Dim) + static_cast<size_t>(c)]
                                        [static_cast<size_t>(i)]);
                cols.push_back(std::move(col));
            }
        if (!fit::FitColumns(kv.data(), lv, VOrder, fv, cols, true, mesh)) {
            Report(CAGD_ERR_SRF_FAIL_CMPT);
            return nullptr;
        }
        CagdSrfStruct *srf = BspSrfNew(lu, lv, UOrder, VOrder, CAGD_MAKE_PT_TYPE(false, Dim));
        if (srf == nullptr) {
            Report(CAGD_ERR_ALLOC_ERR);
            return nullptr;
        }
        std::copy(ku.begin(), ku.end(), srf->UKnotVector);
        std::copy(kv.begin(), kv.end(), srf->VKnotVector);
        for (int i = 0; i < lu; ++i)
            for (int c = 0; c < Dim; ++c)
                for (int j = 0; j < lv; ++j)
                    srf->Points[c + 1][j * lu + i] =
                        mesh[static_cast<size_t>(i * Dim + c)][static_cast<size_t>(j)];
        double err = 0.0, buf[CAGD_MAX_PT_SIZE];
        // The full grid is measured, so samples with one odd index serve as checks too.
        for (size_t j = 0; j < tv.size(); ++j)
            for (size_t i = 0; i < tu.size(); ++i) {
                CagdSrfEvalToData(srf, tu[i], tv[j], buf);
                double d2 = 0.0;
                for (int c = 0; c < Dim; ++c)
                    d2 += (buf[c] - at(i, j, c)) * (buf[c] - at(i, j, c));
                err = std::max(err, std::sqrt(d2));
            }
        // Halving both directions roughly quadruples the patches. From one patch the breaks per
        // direction go 2, 3, 5, ... 129, and 4 * 129 * 129 = 66564 ends the work in the eighth
        // round.
        if (err <= Tol || round == kRounds - 1 || 4 * bu.size() * bv.size() > kMaxSrfSpans) {
            if (Err != nullptr)
                *Err = err;
            return srf;
        }
        CagdSrfFree(srf);
        bu = Halve(bu);
        bv = Halve(bv);
    }
    return nullptr;
}

// A knot is kept when it lies above the last one kept and below the domain's end, which drops
// repeats. Order 4, length 6 and knots {0,0,0,0,1,1,2,2,2,2} give {0, 1, 2}.
std::vector<double> CrvBreaks(const CagdCrvStruct *Crv)
{
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    std::vector<double> b = {t0};
    if (CAGD_IS_BSPLINE_CRV(Crv))
        for (int i = Crv->Order; i < Crv->Length + (Crv->Periodic ? Crv->Order - 1 : 0); ++i)
            if (Crv->KnotVector[i] > b.back() && Crv->KnotVector[i] < t1)
                b.push_back(Crv->KnotVector[i]);
    b.push_back(t1);
    return b;
}

std::vector<double> SrfBreaks(const CagdSrfStruct *Srf, bool UDir)
{
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    const double lo = UDir ? u0 : v0, hi = UDir ? u1 : v1;
    std::vector<double> b = {lo};
    if (CAGD_IS_BSPLINE_SRF(Srf)) {
        const double *kv = UDir ? Srf->UKnotVector : Srf->VKnotVector;
        const int order = UDir ? Srf->UOrder : Srf->VOrder;
        const int len = UDir ? Srf->ULength : Srf->VLength;
        const bool periodic = UDir ? Srf->UPeriodic != FALSE : Srf->VPeriodic != FALSE;
        // Index order - 1 holds the domain's start, so the scan begins one later; a periodic
        // direction has order - 1 more places to scan.
        for (int i = order; i < len + (periodic ? order - 1 : 0); ++i)
            if (kv[i] > b.back() && kv[i] < hi)
                b.push_back(kv[i]);
    }
    b.push_back(hi);
    return b;
}

} // namespace vorn::symb
