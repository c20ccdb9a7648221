// The cone of a surface's normals from the control vectors of its normal field.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "cagd.h"
#include "common/exception_guard.h"
#include "geom_hulls.h"
#include "symb_normal_cone.h"

extern "C" {

// Each normal is a non-negative combination of the field's control vectors, so a convex cone
// around those vectors holds every normal direction. Cone is written only on success; each FALSE
// return leaves it untouched.
VornBType SymbNormalConeForSrfToData(const CagdSrfStruct *Srf, SymbNormalConeStruct *Cone)
try {
    if (Srf == nullptr || Cone == nullptr)
        return FALSE;
    CagdSrfStruct *normals = SymbSrfNormalSrf(Srf);
    if (normals == nullptr)
        return FALSE;
    const int count = normals->ULength * normals->VLength;
    using Vec = std::array<double, 3>;
    auto length = [](const Vec &V) { return std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]); };
    std::vector<Vec> vecs;
    vecs.reserve(static_cast<std::size_t>(count));
    double largest = 0.0;
    for (int i = 0; i < count; i++) {
        // A rational field's numerators: dividing by a positive weight keeps
        // the direction.
        const Vec v{normals->Points[1][i], normals->Points[2][i], normals->Points[3][i]};
        largest = std::max(largest, length(v));
        vecs.push_back(v);
    }
    // The vectors were copied into vecs, so the field can go before the early returns below.
    CagdSrfFree(normals);
    std::vector<Vec> kept;
    // The cutoff is relative, so the surface's scale does not matter: with a largest length of 5,
    // lengths up to 5e-12 are dropped as having no reliable direction. If all are zero, 0 > 0
    // fails and kept stays empty.
    for (const Vec &v : vecs)
        if (length(v) > 1e-12 * largest)
            kept.push_back(v);
    if (kept.empty())
        return FALSE;
    static_assert(sizeof(Vec) == sizeof(VornVecType), "a direction is three doubles");
    const auto *directions = reinterpret_cast<const VornVecType *>(kept.data());
    // The mode is read by setting 0 and then putting the returned value back.
    const int optimal = SymbNormalConeForSrfDoOptimal(0);
    SymbNormalConeForSrfDoOptimal(optimal);
    VornVecType axis;
    double angle = 0.0;
    const VornBType found =
        optimal ? GMMinSpanCone(directions, static_cast<int>(kept.size()), axis, &angle)
                : GMMinSpanConeAvg(directions, static_cast<int>(kept.size()), axis, &angle);
    // From a half-angle of 90 degrees the cone no longer bounds combinations of its vectors; the
    // negated test also rejects NaN.
    if (!found || !(angle < 0.5 * std::acos(-1.0)))
        return FALSE;
    for (int k = 0; k < 3; k++)
        Cone->ConeAxis[k] = axis[k];
    Cone->ConeAngle = angle;
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return FALSE;
}

} // extern "C"
