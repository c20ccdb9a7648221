// Whether a surface closes in one parametric direction.
#include <algorithm>
#include <cmath>

#include "cagd_srf_closed.h"

namespace
{

void EvalE3(const CagdSrfStruct *Srf, double U, double V, double P[3])
{
    double buf[CAGD_MAX_PT_SIZE];
    CagdSrfEvalToData(Srf, U, V, buf);
    const bool rational = CAGD_IS_RATIONAL_PT(Srf->PType);
    const int n = CAGD_NUM_OF_PT_COORD(Srf->PType);
    const double w = rational ? buf[0] : 1.0;
    for (int c = 0; c < 3; c++)
        P[c] = c < n ? buf[c + (rational ? 1 : 0)] / w : 0.0;
}

} // namespace

extern "C" {

VornBType CagdIsClosedSrf(const CagdSrfStruct *Srf, CagdSrfDirType Dir)
{
    if (Srf == nullptr)
        return FALSE;
    const bool inU = Dir == CAGD_CONST_U_DIR;
    if (inU ? Srf->UPeriodic : Srf->VPeriodic)
        return TRUE;
    double u0, u1, v0, v1;
    if (!CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
        return FALSE;
    CagdBBoxStruct box;
    CagdSrfBBox(Srf, &box);
    double size = 0;
    for (int c = 0; c < 3; c++)
        size = std::max(size, box.Max[c] - box.Min[c]);
    const double tol = 1e-6 * std::max(size, 1.0);
    for (int i = 0; i <= 32; i++) {
        const double s = i / 32.0;
        double a[3], b[3];
        if (inU) {
            EvalE3(Srf, u0, v0 + (v1 - v0) * s, a);
            EvalE3(Srf, u1, v0 + (v1 - v0) * s, b);
        } else {
            EvalE3(Srf, u0 + (u1 - u0) * s, v0, a);
            EvalE3(Srf, u0 + (u1 - u0) * s, v1, b);
        }
        if (std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]) > tol)
            return FALSE;
    }
    return TRUE;
}

} // extern "C"
