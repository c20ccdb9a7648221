// The arithmetic of aggregation, apart from the host.
#include "KelmoDllAggregateMath.h"

#include <cmath>

// Pure arithmetic behind the aggregation commands, with no shared state and no host calls.
// Placement functions return the offsets or curve parameters that handlers turn into transformed
// copies. The others settle the approximation order, pack boundary choices into bits and build a
// tile's normalising matrix.
std::vector<KelmoAgrgtVec> KelmoAgrgtGridOffsets(const int Times[3], const double Steps[3])
{
    std::vector<KelmoAgrgtVec> offsets;
    for (int k = 0; k < Times[2]; k++)
        for (int j = 0; j < Times[1]; j++)
            for (int i = 0; i < Times[0]; i++)
                offsets.push_back({i * Steps[0], j * Steps[1], k * Steps[2]});
    return offsets;
}

std::vector<double> KelmoAgrgtCurveParams(double T0, double T1, double Times, bool Closed)
{
    std::vector<double> params;
    const double n = Closed ? Times : Times - 1;
    // The negated test also turns away NaN, and an infinite Times would keep the loop below from
    // ending.
    if (!(n > 0) || !std::isfinite(Times))
        return params;
    for (int count = 0; count < Times; count++) {
        const double t = count / n * (T1 - T0) + T0;
        // An open curve over [0, 1] with Times 2.5 has n = 1.5, so the third copy would land at
        // 1.33 and is held at 1.
        params.push_back(t > T1 ? T1 : t);
    }
    return params;
}

int KelmoAgrgtNextOrder(int Last, int New)
{
    if (New == Last)
        return New;
    if (Last == 0 && (New == 1 || New == 2))
        return 3;
    if ((Last == 3 || Last == 4) && New < 3)
        return 0;
    return New;
}

int KelmoAgrgtMaskBits(const uint8_t Shell[6], const uint8_t Cap[6], bool &Contradiction)
{
    Contradiction = false;
    for (int i = 0; i < 6; i++)
        if ((Shell[i] & Cap[i]) != 0)
            Contradiction = true;
    if (Contradiction)
        return 0;
    // The bytes run U Min, V Min, W Min, U Max, V Max, W Max; the mask pairs
    // each direction's Min and Max.
    int mask = 0;
    // Shelling U Max (byte 3) sets bit 1, and capping V Min (byte 1) sets bit 8.
    for (int dir = 0; dir < 3; dir++) {
        const int minBit = 2 * dir, maxBit = 2 * dir + 1;
        if (Shell[dir] != 0)
            mask |= 1 << minBit;
        if (Shell[dir + 3] != 0)
            mask |= 1 << maxBit;
        if (Cap[dir] != 0)
            mask |= 1 << (minBit + 6);
        if (Cap[dir + 3] != 0)
            mask |= 1 << (maxBit + 6);
    }
    return mask;
}

bool KelmoAgrgtTileMatrix(const double Min[3], const double Max[3], double Base, double Scale,
                          double Mat[4][4])
{
    const double dx = Max[0] - Min[0], dy = Max[1] - Min[1], dz = Max[2] - Min[2];
    // An inverted or NaN extent fails here too, before Mat is written.
    if (!(dx > 0) || !(dy > 0))
        return false;
    const double s[3] = {1 / dx, 1 / dy, dz > 0 ? Scale / dz : 0};
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            Mat[r][c] = r == c ? 1 : 0;
    for (int i = 0; i < 3; i++) {
        Mat[i][i] = s[i];
        Mat[3][i] = -Min[i] * s[i];
    }
    // For z from 1 to 3, Base -0.1 and Scale 0.2, the factor is 0.1 and the offset -0.2, which
    // sends 1 to -0.1 and 3 to 0.1.
    Mat[3][2] += Base;
    return true;
}
