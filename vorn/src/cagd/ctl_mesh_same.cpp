// Comparisons of control-point arrays: equal meshes and weights that vanish
// or change sign (poles of a rational freeform).
#include <cmath>

#include "cagd_conics.h"

extern "C" {

VornBType CagdCtlMeshsSame(double *const *Mesh1, double *const *Mesh2, int Len, double Eps)
{
    if (Mesh1 == nullptr || Mesh2 == nullptr || Len <= 0)
        return FALSE;
    // Coordinate 0 is the weight slot, null for polynomial points.
    for (int j = 0; j < CAGD_MAX_PT_SIZE; ++j) {
        if ((Mesh1[j] == nullptr) != (Mesh2[j] == nullptr))
            return FALSE;
        if (Mesh1[j] == nullptr)
            continue;
        for (int i = 0; i < Len; ++i)
            if (std::fabs(Mesh1[j][i] - Mesh2[j][i]) > Eps)
                return FALSE;
    }
    return TRUE;
}

VornBType CagdPointsHasPoles(double *const *Points, int Len, double Eps)
{
    if (Points == nullptr || Points[0] == nullptr || Len <= 0)
        return FALSE;
    bool positive = false, negative = false;
    for (int i = 0; i < Len; ++i) {
        const double w = Points[0][i];
        if (std::fabs(w) <= Eps)
            return TRUE;
        (w > 0 ? positive : negative) = true;
    }
    return positive && negative ? TRUE : FALSE;
}

} // extern "C"
