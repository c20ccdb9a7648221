// A knot vector moved so that its curve's domain is a given interval (the
// end knots outside the domain, of floating knots, move along).
#include <algorithm>

#include "cagd_knot_kind.h"

extern "C" {

void BspKnotAffineTransOrder2(double *KV, int Order, int Len, double TMin, double TMax)
{
    if (KV == nullptr || Order < 1 || Len < 2 * Order)
        return;
    const double a = KV[Order - 1], b = KV[Len - Order];
    if (!(b > a)) {
        std::fill(KV, KV + Len, TMin);
        return;
    }
    const double scale = (TMax - TMin) / (b - a);
    for (int i = 0; i < Len; i++)
        KV[i] = TMin + (KV[i] - a) * scale;
}

} // extern "C"
