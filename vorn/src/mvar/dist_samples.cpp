// Hausdorff distances between point samples of two freeforms: curves at
// uniformly spaced parameters, surfaces on a uniform grid of parameters.
// The two-sided distance of the sample sets, by comparing every pair.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "mvar/inter_common.h"
#include "symb.h"
#include "common/exception_guard.h"

using namespace vorn::mvar::inter;

namespace {

using Samples = std::vector<std::array<double, 3>>;

// Turns each freeform into a list of points and takes the larger of the two directed distances
// between the lists. The samplers check their input, report errors and append to the list; the
// entry points compare the lists only after both samplers succeed and return -1.0 otherwise, a
// value no distance can have. At least two samples are required because the spacing divides by N -
// 1. The result describes the samples, so its closeness to the true distance depends on their
// density.
bool SampleCrv(const CagdCrvStruct *Crv, int N, Samples &Out)
{
    double t0, t1;
    if (Crv == nullptr || N < 2 || !CrvDomain(Crv, t0, t1)) {
        VornSymbFatalError(Crv == nullptr ? CAGD_ERR_UNDEF_CRV : CAGD_ERR_OUT_OF_RANGE);
        return false;
    }
    for (int i = 0; i < N; ++i) {
        std::array<double, 3> p;
        if (!CrvPoint(Crv, t0 + (t1 - t0) * i / (N - 1), p.data()))
            return false;
        Out.push_back(p);
    }
    return true;
}

// N counts samples per direction, so the list receives N * N points: 10 gives 100.
bool SampleSrf(const CagdSrfStruct *Srf, int N, Samples &Out)
{
    double d[4];
    if (Srf == nullptr || N < 2 || !SrfDomain(Srf, d)) {
        VornSymbFatalError(Srf == nullptr ? CAGD_ERR_UNDEF_SRF : CAGD_ERR_OUT_OF_RANGE);
        return false;
    }
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) {
            std::array<double, 3> p;
            // Multiplying by the index before dividing keeps the arithmetic in double. On [0, 2]
            // with N = 5 the parameters are 0, 0.5, 1, 1.5 and 2, both ends included.
            if (!SrfPoint(Srf, d[0] + (d[1] - d[0]) * i / (N - 1), d[2] + (d[3] - d[2]) * j / (N - 1), p.data()))
                return false;
            Out.push_back(p);
        }
    return true;
}

// Takes the largest, over A, of the distance to the closest point of B. Squares are compared and
// one root is taken at the end.
double OneSided(const Samples &A, const Samples &B)
{
    double worst = 0.0;
    for (const auto &a : A) {
        double best = HUGE_VAL;
        for (const auto &b : B) {
            const double d = (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                             (a[2] - b[2]) * (a[2] - b[2]);
            best = std::min(best, d);
            // If worst is 4 and this point already has a neighbour at squared distance 3, its
            // minimum is at most 3 and cannot matter.
            if (best <= worst)
                break; // cannot raise the maximum any more
        }
        worst = std::max(worst, best);
    }
    return std::sqrt(worst);
}

// Both directions are needed: for A = {0} and B = {0, 5} on a line, A to B gives 0 but B to A
// gives 5.
double TwoSided(const Samples &A, const Samples &B)
{
    return std::max(OneSided(A, B), OneSided(B, A));
}

} // namespace

extern "C" {

double SymbHausDistBySamplesCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, int Samples1,
                                   int Samples2)
try {
    Samples a, b;
    return SampleCrv(Crv1, Samples1, a) && SampleCrv(Crv2, Samples2, b) ? TwoSided(a, b) : -1.0;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

double SymbHausDistBySamplesCrvSrf(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, int CrvSamples,
                                   int SrfSamples)
try {
    Samples a, b;
    return SampleCrv(Crv, CrvSamples, a) && SampleSrf(Srf, SrfSamples, b) ? TwoSided(a, b) : -1.0;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

double SymbHausDistBySamplesSrfSrf(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, int Samples1,
                                   int Samples2)
try {
    Samples a, b;
    return SampleSrf(Srf1, Samples1, a) && SampleSrf(Srf2, Samples2, b) ? TwoSided(a, b) : -1.0;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
