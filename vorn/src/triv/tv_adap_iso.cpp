// Adaptive iso-surfaces of trivariates: the parameter gap between adjacent
// iso-surfaces is halved until their points of equal parameters are within
// the tolerance; iso-curves then cover each surface the same way.
#include <algorithm>
#include <cmath>
#include <vector>

#include "symb_adap_iso.h"
#include "triv_adap_iso.h"
#include "common/exception_guard.h"

namespace
{

// Sixteen halvings allow at most 65536 intervals, which ends the recursion even if the tolerance
// is never met.
constexpr int kMaxLevel = 16;
constexpr int kDefaultSamples = 8;

int Index(CagdSrfDirType Dir)
{
    switch (Dir) {
    case CAGD_CONST_U_DIR:
        return 0;
    case CAGD_CONST_V_DIR:
        return 1;
    case CAGD_CONST_W_DIR:
        return 2;
    default:
        return -1;
    }
}

// Measures how far apart two iso-surfaces are. Fixed is the index of the direction they cross; the
// other two directions are sampled on a Samples by Samples grid over the domain. Samples must be
// at least 2, since Point divides by Samples - 1.
struct Sampler {
    const TrivTVStruct *TV;
    int Fixed;
    int Samples;
    double Min[3], Max[3];

    // The Euclidean point at parameter t across the fixed direction and the
    // grid point (i, j) along the other two.
    void Point(double t, int i, int j, double *E3) const
    {
        double p[3];
        int k = 0;
        for (int d = 0; d < 3; ++d) {
            if (d == Fixed) {
                p[d] = t;
            } else {
                // The first free direction takes i and the second j: with Fixed 1, i runs along u
                // and j along w. With 8 samples n goes from 0 to 7, so both ends of the domain are
                // reached.
                const int n = k++ == 0 ? i : j;
                p[d] = Min[d] + (Max[d] - Min[d]) * n / (Samples - 1);
            }
        }
        double buf[CAGD_MAX_PT_SIZE] = {};
        TrivTVEvalToData(TV, p[0], p[1], p[2], buf);
        // A rational point comes weight first; a polynomial one has no slot.
        const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
        const int coords = CAGD_NUM_OF_PT_COORD(TV->PType);
        const double *xyz = rational ? buf + 1 : buf;
        // Coordinates that the point type lacks read as 0, so a planar trivariate still gives
        // three values.
        for (int c = 0; c < 3; ++c)
            E3[c] = c < coords ? xyz[c] / (rational ? buf[0] : 1.0) : 0.0;
    }

    // The largest gap between points at the same grid position; what happens between the samples
    // is not seen. Each call evaluates the trivariate 2 * Samples * Samples times, 128 for 8
    // samples.
    double Distance(double T0, double T1) const
    {
        double worst = 0.0;
        for (int i = 0; i < Samples; ++i)
            for (int j = 0; j < Samples; ++j) {
                double a[3], b[3];
                Point(T0, i, j, a);
                Point(T1, i, j, b);
                worst = std::max(worst, std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]));
            }
        return worst;
    }

    // Adds only the upper end of each accepted interval, so the caller must put the first T0 in
    // itself; taking the lower half first keeps the order ascending. For 0..1 with MinLevel 1 and
    // a loose tolerance, the halves add 0.5 and 1, giving 0, 0.5, 1. Below MinLevel the distance
    // is not computed.
    void Split(double T0, double T1, int Level, int MinLevel, double Tol,
               std::vector<double> &Params) const
    {
        if (Level < kMaxLevel && (Level < MinLevel || Distance(T0, T1) > Tol)) {
            const double m = (T0 + T1) / 2;
            Split(T0, m, Level + 1, MinLevel, Tol, Params);
            Split(m, T1, Level + 1, MinLevel, Tol, Params);
        } else {
            Params.push_back(T1);
        }
    }
};

// The parameters of the adaptive iso-surfaces across Dir, in order; empty
// (reported) for bad input.
std::vector<double> IsoParams(const TrivTVStruct *TV, CagdSrfDirType Dir, double Tol,
                              int MinLevel, int Samples)
{
    std::vector<double> params;
    const int fixed = Index(Dir);
    // The tolerance test is negated so that NaN is refused too.
    if (TV == nullptr || fixed < 0 || !(Tol > 0)) {
        VornTrivFatalError(TV == nullptr ? CAGD_ERR_UNDEF_GEOM : CAGD_ERR_WRONG_DOMAIN);
        return params;
    }
    // Fewer than 2 samples selects the default, and the cap of 256 limits the cost to 65536 point
    // pairs per interval.
    Sampler s{TV, fixed, Samples < 2 ? kDefaultSamples : std::min(Samples, 256), {}, {}};
    if (!TrivTVDomain(TV, &s.Min[0], &s.Max[0], &s.Min[1], &s.Max[1], &s.Min[2], &s.Max[2]))
        return params;
    params.push_back(s.Min[fixed]);
    s.Split(s.Min[fixed], s.Max[fixed], 0, std::clamp(MinLevel, 0, kMaxLevel), Tol, params);
    return params;
}

} // namespace

extern "C" {

// Links one surface per parameter in rising order. If one cannot be made, the list so far is freed
// and null returned, so a caller does not get a partial set.
TrimSrfStruct *TrivAdapIsoExtractSrfs(const TrivTVStruct *TV, CagdSrfDirType Dir,
                                      double Tolerance, int MinLevel, int Samples)
try {
    const std::vector<double> params = IsoParams(TV, Dir, Tolerance, MinLevel, Samples);
    TrimSrfStruct *head = nullptr, *tail = nullptr;
    for (double t : params) {
        CagdSrfStruct *srf = TrivSrfFromTV(TV, t, Dir, FALSE);
        TrimSrfStruct *trim = srf != nullptr ? TrimSrfNew(srf, nullptr, TRUE) : nullptr;
        if (trim == nullptr) {
            TrimSrfFreeList(head);
            return nullptr;
        }
        if (tail == nullptr)
            head = trim;
        else
            tail->Pnext = trim;
        tail = trim;
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *TrivAdapIsoExtractCrvs(const TrivTVStruct *TV, CagdSrfDirType Dir,
                                      double Tolerance, int MinLevel, CagdSrfDirType CrvDir,
                                      double CrvTolerance)
try {
    // U or V asks for curves of that direction on each extracted surface, W for both directions.
    if (CrvDir != CAGD_CONST_U_DIR && CrvDir != CAGD_CONST_V_DIR && CrvDir != CAGD_CONST_W_DIR) {
        VornTrivFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    const std::vector<double> params = IsoParams(TV, Dir, Tolerance, MinLevel, kDefaultSamples);
    if (params.empty())
        return nullptr;
    SymbAdapIsoExtractStruct *ctx = SymbAdapIsoExtractInit();
    if (ctx == nullptr)
        return nullptr;
    // A curve tolerance that is not positive falls back to the surface tolerance.
    const double crvTol = CrvTolerance > 0 ? CrvTolerance : Tolerance;
    CagdCrvStruct *head = nullptr, *tail = nullptr;
    bool ok = true;
    for (size_t i = 0; ok && i < params.size(); ++i) {
        CagdSrfStruct *srf = TrivSrfFromTV(TV, params[i], Dir, FALSE);
        // Failures only clear ok, so that the surface and the context are still released below
        // before null is returned.
        ok = srf != nullptr;
        for (CagdSrfDirType d : {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR}) {
            if (!ok || (CrvDir != CAGD_CONST_W_DIR && CrvDir != d))
                continue;
            CagdCrvStruct *crvs = SymbAdapIsoExtract(ctx, srf, nullptr, nullptr, d, crvTol, TRUE, FALSE);
            ok = crvs != nullptr;
            if (!ok)
                break;
            if (tail == nullptr)
                head = crvs;
            else
                tail->Pnext = crvs;
            // One call may return several curves, so go to the end of the new chain before the
            // next one is joined.
            for (tail = crvs; tail->Pnext != nullptr; tail = tail->Pnext)
                ;
        }
        CagdSrfFree(srf);
    }
    SymbAdapIsoExtractFree(ctx);
    if (!ok) {
        CagdCrvFreeList(head);
        return nullptr;
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
