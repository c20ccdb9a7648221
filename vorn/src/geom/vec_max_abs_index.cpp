// The dominant and the smallest component of a 3-vector.
#include "geom.h"

#include <cmath>

extern "C" {

int GMVecMaxAbsValueIndex(const double V[3])
{
    int best = 0;
    // Strictly greater, so that ties keep the lower index.
    for (int i = 1; i < 3; i++)
        if (std::fabs(V[i]) > std::fabs(V[best]))
            best = i;
    return best;
}

int GMVecMinAbsValueIndex(const double V[3])
{
    int best = 0;
    for (int i = 1; i < 3; i++)
        if (std::fabs(V[i]) < std::fabs(V[best]))
            best = i;
    return best;
}

} // extern "C"
