// Knot removal line by line (one-sided solutions from both ends of the
// affected points, compared in the middle).
#include "common/tensor_knot_removal.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorn::tensor
{

namespace
{

// The knot span data of one removal: the last copy of t sits at KV[R] and
// t has multiplicity S there.
struct Removal {
    int R, S;
};

bool FindRemoval(const Direction &Dir, double t, Removal &Out)
{
    if (Dir.Periodic)
        return false;
    const std::vector<double> &kv = Dir.KV;
    const int r = static_cast<int>(std::upper_bound(kv.begin(), kv.end(), t) - kv.begin()) - 1;
    if (r < Dir.Order || r > Dir.Length - 1 || kv[static_cast<size_t>(r)] != t)
        return false;
    int s = 0;
    while (r - s >= 0 && kv[static_cast<size_t>(r - s)] == t)
        ++s;
    Out = {r, s};
    return true;
}

// Removes the knot copy from one line of Len points (stride InStride) into
// Len - 1 points of Out. Returns the distance between the two one-sided
// solutions.
double RemoveFromLine(const double *KV, int Len, int Order, const Removal &Rm,
                      const double *const *In, int InStride, double *const *Out, int OutStride,
                      int Size)
{
    const int p = Order - 1, r = Rm.R, s = Rm.S;
    const double t = KV[r];
    const int first = r - p, last = r - s, off = first - 1;
    // temp holds the anchors at both ends and the one-sided solutions between.
    double temp[CAGD_MAX_PT_SIZE][CAGD_MAX_ORDER + 2];
    const auto P = [&](int c, int i) { return In[c][i * InStride]; };
    int i = first, j = last, ii = 1, jj = last - off;
    for (int c = 0; c < Size; ++c) {
        temp[c][0] = P(c, off);
        temp[c][jj + 1] = P(c, last + 1);
    }
    while (j - i > 0) {
        const double alfi = (t - KV[i]) / (KV[i + Order] - KV[i]);
        const double alfj = (t - KV[j]) / (KV[j + Order] - KV[j]);
        for (int c = 0; c < Size; ++c) {
            temp[c][ii] = (P(c, i) - (1.0 - alfi) * temp[c][ii - 1]) / alfi;
            temp[c][jj] = (P(c, j) - alfj * temp[c][jj + 1]) / (1.0 - alfj);
        }
        ++i, ++ii, --j, --jj;
    }
    double err2 = 0.0;
    if (j - i < 0) {
        for (int c = 0; c < Size; ++c) {
            const double d = temp[c][ii - 1] - temp[c][jj + 1];
            err2 += d * d;
        }
    } else {
        const double alfi = (t - KV[i]) / (KV[i + Order] - KV[i]);
        for (int c = 0; c < Size; ++c) {
            const double d = P(c, i) - (alfi * temp[c][ii + 1] + (1.0 - alfi) * temp[c][ii - 1]);
            err2 += d * d;
        }
    }

    // The affected points take the one-sided solutions; the one at Drop goes.
    const int drop = (2 * r - s - p) / 2;
    double line[CAGD_MAX_PT_SIZE];
    for (int k = 0, o = 0; k < Len; ++k) {
        if (k == drop)
            continue;
        for (int c = 0; c < Size; ++c)
            line[c] = P(c, k);
        if (k >= first && k <= last) {
            const int lo = k - first, hi = last - k;
            if (lo < hi)
                for (int c = 0; c < Size; ++c)
                    line[c] = temp[c][k - off];
            else if (hi < lo)
                for (int c = 0; c < Size; ++c)
                    line[c] = temp[c][k - off];
        }
        for (int c = 0; c < Size; ++c)
            Out[c][o * OutStride] = line[c];
        ++o;
    }
    return std::sqrt(err2);
}

} // namespace

bool RemoveKnotOnce(Spline &S, int d, double t, double Tol, double *Err)
{
    Removal rm{};
    if (!FindRemoval(S.Dir[d], t, rm)) {
        if (Err != nullptr)
            *Err = INFINITY;
        return false;
    }
    Spline out = Spline::ShapeOf(S);
    Direction &dir = out.Dir[d];
    dir.Length -= 1;
    dir.KV.erase(dir.KV.begin() + rm.R);
    out.Allocate();
    double worst = 0.0;
    const Direction &src = S.Dir[d];
    ForEachLine(S, out, d,
                [&](const double *const *In, int InStride, double *const *Out, int OutStride) {
                    worst = std::max(worst, RemoveFromLine(src.KV.data(), src.Length, src.Order, rm,
                                                           In, InStride, Out, OutStride, S.Size()));
                });
    if (Err != nullptr)
        *Err = worst;
    if (!(worst <= Tol))
        return false;
    S = std::move(out);
    return true;
}

int ReduceKnot(Spline &S, int d, double t, int Target, double Tol)
{
    int mult = KnotMult(S.Dir[d], t);
    while (mult > std::max(Target, 0) && RemoveKnotOnce(S, d, t, Tol))
        --mult;
    return mult;
}

double CoordScale(const Spline &S)
{
    double scale = 1e-300;
    for (int c = 0; c < S.Size(); ++c)
        for (double x : S.Coords[c])
            scale = std::max(scale, std::fabs(x));
    return scale;
}

} // namespace vorn::tensor
