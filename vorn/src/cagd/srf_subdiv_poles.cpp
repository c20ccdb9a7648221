// A rational surface cut into pieces free of poles: a piece whose weights
// all keep one sign has none (the weight lies in their convex hull); one
// whose weights change sign, or touch zero, is halved across its longer
// side until it is smaller than the tolerance, and then left out.
#include <algorithm>
#include <cmath>
#include <memory>

#include "cagd_srf_extra.h"
#include "common/exception_guard.h"

// Named, not anonymous: the kernel compiles in batches of files.
namespace vorn_srf_subdiv_poles
{

struct Cutter {
    const CagdSrfStruct *Srf;
    double U0, U1, V0, V1, Tol;
    CagdSrfStruct *Head = nullptr, **Tail = &Head;
    int Budget = 1 << 20;

    // -1, 0 or 1: the weights' one sign, 0 when they do not keep one.
    static int WeightSign(const CagdSrfStruct *S)
    {
        const int n = S->ULength * S->VLength;
        const bool pos = std::all_of(S->Points[0], S->Points[0] + n, [](double w) { return w > 0; });
        const bool neg = std::all_of(S->Points[0], S->Points[0] + n, [](double w) { return w < 0; });
        return pos ? 1 : neg ? -1 : 0;
    }

    bool Cut(double u0, double u1, double v0, double v1)
    {
        if (--Budget < 0)
            return false;
        CagdSrfStruct *piece = CagdSrfRegionFromSrf2(Srf, u0, u1, v0, v1);
        if (piece == nullptr)
            return false;
        const int sign = WeightSign(piece);
        if (sign != 0) {
            if (sign < 0) {
                // The same points with every weight positive.
                const int n = piece->ULength * piece->VLength;
                for (int k = 0; k <= CAGD_NUM_OF_PT_COORD(piece->PType); k++)
                    for (int i = 0; i < n; i++)
                        piece->Points[k][i] = -piece->Points[k][i];
            }
            *Tail = piece;
            Tail = &piece->Pnext;
            return true;
        }
        CagdSrfFree(piece);
        const double su = (u1 - u0) / (U1 - U0), sv = (v1 - v0) / (V1 - V0);
        if (std::max(su, sv) <= Tol)
            return true; // the band around a pole
        if (su >= sv) {
            const double um = 0.5 * (u0 + u1);
            return Cut(u0, um, v0, v1) && Cut(um, u1, v0, v1);
        }
        const double vm = 0.5 * (v0 + v1);
        return Cut(u0, u1, v0, vm) && Cut(u0, u1, vm, v1);
    }
};

} // namespace vorn_srf_subdiv_poles

extern "C" {

CagdSrfStruct *CagdSrfSubdivAtPoles(const CagdSrfStruct *Srf, double Tol)
try {
    if (Srf == nullptr)
        return nullptr;
    if (!CAGD_IS_RATIONAL_PT(Srf->PType))
        return CagdSrfCopy(Srf);
    vorn_srf_subdiv_poles::Cutter c{Srf, 0, 1, 0, 1, Tol > 0 ? std::min(Tol, 0.5) : 1e-3};
    if (!CagdSrfDomain(Srf, &c.U0, &c.U1, &c.V0, &c.V1))
        return nullptr;
    if (!c.Cut(c.U0, c.U1, c.V0, c.V1)) {
        CagdSrfFreeList(c.Head);
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    return c.Head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
