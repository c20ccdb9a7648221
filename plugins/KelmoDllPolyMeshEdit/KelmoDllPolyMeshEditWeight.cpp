// The decay of a deformation's weight across its zone.
#include <cmath>

#include "KelmoDllPolyMeshEdit.h"

namespace
{
constexpr double kPi = 3.14159265358979323846;
}

double PolyMeshEditWeightOf(double Distance, double Radius, int Decay)
{
    if (!(Distance < Radius))
        return 0.0;
    double w = 1.0 - Distance / Radius;
    if (Decay > 0) {
        const double s = std::sin((w - 0.5) * kPi);
        const double sign = s > 0 ? 1.0 : s < 0 ? -1.0 : 0.0;
        // The sign is kept apart because pow gives NaN for a negative base with a fractional
        // exponent; with Decay 1, w = 0.75 becomes about 0.854.
        w = 0.5 + 0.5 * sign * std::pow(std::fabs(s), 1.0 / Decay);
    }
    return w;
}
