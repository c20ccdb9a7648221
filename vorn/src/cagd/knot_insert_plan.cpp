// The knot-insertion plan (see knot_insert_plan.h). The operations and their
// order are those of the single-line insertion (bsp::InsertKnots), so a line
// comes out exactly as it would on its own.
#include "cagd/knot_insert_plan.h"

#include <algorithm>

#include "common/bsp_basis.h"

namespace vorn::cagd {

// Walks the old and new knots from the right, writing NewKV directly but recording each point step
// in Ops. ApplyAcross must replay them in this order, since later steps read what earlier ones
// left in Out.
KnotInsertPlan::KnotInsertPlan(const double *KV, int Len, int Order, const double *NewKnots,
                               int NumNew, double *NewKV)
{
    const int n = Len - 1, p = Order - 1, m = n + p + 1;
    OutLen = Len + (NumNew > 0 ? NumNew : 0);
    // With nothing to insert the plan is a plain copy, and NewKnots is not read.
    if (NumNew <= 0) {
        for (int i = 0; i < Len; ++i)
            Ops.push_back({OpKind::FromInput, i, i, 0.0});
        for (int i = 0; i <= m; ++i)
            NewKV[i] = KV[i];
        return;
    }
    Ops.reserve(static_cast<size_t>(Len + NumNew) + static_cast<size_t>(NumNew) * Order);
    const int r = NumNew - 1;
    const int a = bsp::FindSpan(KV, Len, Order, NewKnots[0]);
    const int b = bsp::FindSpan(KV, Len, Order, NewKnots[r]) + 1;

    // Points that no insertion touches are copied as they are; the rest is
    // built from the right end, one inserted knot at a time.
    for (int j = 0; j <= a - p; ++j)
        Ops.push_back({OpKind::FromInput, j, j, 0.0});
    for (int j = b - 1; j <= n; ++j)
        Ops.push_back({OpKind::FromInput, j + r + 1, j, 0.0});
    for (int j = 0; j <= a; ++j)
        NewKV[j] = KV[j];
    for (int j = b + p; j <= m; ++j)
        NewKV[j + r + 1] = KV[j];

    // i runs down the old knots and k down the refined ones.
    int i = b + p - 1, k = b + p + r;
    for (int j = r; j >= 0; --j) {
        const double x = NewKnots[j];
        // Old knots at or above x move right first, each with its point; stopping at a keeps the
        // part already copied.
        while (x <= KV[i] && i > a) {
            Ops.push_back({OpKind::FromInput, k - p - 1, i - p - 1, 0.0});
            NewKV[k] = KV[i];
            --k;
            --i;
        }
        Ops.push_back({OpKind::Shift, k - p - 1, 0, 0.0});
        // Going upward, each blend reads the next point before it is changed. Order 2, knots 0 0 1
        // 1, x = 0.25: alpha = (1 - 0.25) / (1 - 0) = 0.75, so the new point is 0.75 P0 + 0.25 P1.
        for (int l = 1; l <= p; ++l) {
            const int ind = k - p + l;
            double alpha = NewKV[k + l] - x;
            // A zero alpha is a pure shift, and taking it here avoids 0 / 0 when the knots
            // coincide.
            if (alpha == 0.0) {
                Ops.push_back({OpKind::Shift, ind - 1, 0, 0.0});
            }
            else {
                alpha /= NewKV[k + l] - KV[i - p + l];
                Ops.push_back({OpKind::Blend, ind - 1, 0, alpha});
            }
        }
        NewKV[k] = x;
        --k;
    }
}

void KnotInsertPlan::ApplyAcross(const double *const *In, std::ptrdiff_t InStep,
                                 double *const *Out, std::ptrdiff_t OutStep, int Lines,
                                 int NumCoords) const
{
    for (int c = 0; c < NumCoords; ++c)
        for (const Op &o : Ops) {
            // Dst counts points, so the step turns it into the start of a row holding that point
            // of every line.
            double *dst = Out[c] + o.Dst * OutStep;
            const double *next = dst + OutStep;
            switch (o.Kind) {
            case OpKind::FromInput: {
                const double *src = In[c] + o.Src * InStep;
                std::copy(src, src + Lines, dst);
                break;
            }
            case OpKind::Shift:
                std::copy(next, next + Lines, dst);
                break;
            case OpKind::Blend: {
                const double alpha = o.Alpha, beta = 1.0 - o.Alpha;
                for (int l = 0; l < Lines; ++l)
                    dst[l] = alpha * dst[l] + beta * next[l];
                break;
            }
            }
        }
}

} // namespace vorn::cagd
