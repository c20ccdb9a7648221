// Lowers the sign changes of a surface's Jacobian by relaxing interior
// control points toward their mesh neighbours, one point at a time, keeping
// a move only when fewer samples disagree with the majority orientation.
#include <algorithm>
#include <vector>

#include "symb_srf_extra.h"
#include "common/exception_guard.h"

namespace
{

constexpr int kJacobianSamples = 16;

// Samples whose normal points against the mean normal, or along it when
// those are the fewer: the minority either way.
int JacobianDisagreements(const CagdSrfStruct *Srf)
{
    double u0, u1, v0, v1;
    if (!CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
        return 0;
    std::vector<double> normals;
    normals.reserve(3 * kJacobianSamples * kJacobianSamples);
    double mean[3] = {0, 0, 0};
    for (int j = 0; j < kJacobianSamples; ++j)
        for (int i = 0; i < kJacobianSamples; ++i) {
            // Cell centres: a collapsed edge or corner is never sampled.
            const double u = u0 + (u1 - u0) * (i + 0.5) / kJacobianSamples;
            const double v = v0 + (v1 - v0) * (j + 0.5) / kJacobianSamples;
            double n[3] = {0, 0, 0};
            CagdSrfNormalToData(Srf, u, v, TRUE, n);
            for (int c = 0; c < 3; ++c) {
                normals.push_back(n[c]);
                mean[c] += n[c];
            }
        }
    int against = 0, along = 0;
    for (size_t k = 0; k < normals.size(); k += 3) {
        const double d = normals[k] * mean[0] + normals[k + 1] * mean[1] + normals[k + 2] * mean[2];
        if (d < 0)
            ++against;
        else
            ++along;
    }
    return std::min(against, along);
}

} // namespace

extern "C" int SymbSrfJacobianImprove(CagdSrfStruct *Srf, double StepSize, int NumIters)
try {
    if (Srf == nullptr) {
        VornSymbFatalError(CAGD_ERR_UNDEF_SRF);
        return -1;
    }
    const double step = StepSize > 0 && StepSize <= 1 ? StepSize : 0.5;
    const int ul = Srf->ULength, vl = Srf->VLength;
    const int first = CAGD_IS_RATIONAL_PT(Srf->PType) ? 0 : 1;
    const int last = CAGD_NUM_OF_PT_COORD(Srf->PType);
    int bad = JacobianDisagreements(Srf);
    for (int round = 0; round < NumIters && bad > 0; ++round) {
        bool moved = false;
        for (int j = 1; j < vl - 1; ++j)
            for (int i = 1; i < ul - 1; ++i) {
                const int k = j * ul + i;
                double saved[CAGD_MAX_PT_SIZE] = {};
                for (int c = first; c <= last; ++c) {
                    double *p = Srf->Points[c];
                    saved[c] = p[k];
                    const double target = (p[k - 1] + p[k + 1] + p[k - ul] + p[k + ul]) / 4;
                    p[k] += step * (target - p[k]);
                }
                const int now = JacobianDisagreements(Srf);
                if (now < bad) {
                    bad = now;
                    moved = true;
                } else {
                    for (int c = first; c <= last; ++c)
                        Srf->Points[c][k] = saved[c];
                }
            }
        if (!moved)
            break;
    }
    return bad;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return -1;
}
