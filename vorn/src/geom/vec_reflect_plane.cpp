// A vector mirrored in a plane through the origin.
#include "geom_deform.h"

extern "C" {

// Computes V - 2 (V . n) n with n the unit normal: V = (1, 2, 3) and Normal = (0, 0, 2) give d = 3
// and Res = (1, 2, -3).
void GMVecReflectPlane(VornVecType Res, const VornVecType V, const VornVecType Normal)
{
    const double len = GMVecLength(Normal);
    // Copied first, so that Res may be the same array as V.
    const double v[3] = {V[0], V[1], V[2]};
    if (!(len >= 1e-30)) {
        for (int k = 0; k < 3; k++)
            Res[k] = v[k];
        VornGeomFatalError(GEOM_ERR_ZERO_LENGTH_VEC);
        return;
    }
    const double n[3] = {Normal[0] / len, Normal[1] / len, Normal[2] / len};
    const double d = v[0] * n[0] + v[1] * n[1] + v[2] * n[2];
    for (int k = 0; k < 3; k++)
        Res[k] = v[k] - 2 * d * n[k];
}

} // extern "C"
