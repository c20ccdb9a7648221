// Least-squares B-spline fitting with Eigen (column-pivoting QR, so that a
// rank-deficient system is detected rather than solved badly).
#include "common/spline_fit.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Dense>

#include "common/bsp_basis.h"
#include "common/knot_vectors.h"

namespace vorn::fit
{

namespace
{

// Basis row of parameter t (clamped into the domain within its tolerance);
// false outside. First receives the index of the first non-zero function.
bool BasisRow(const double *KV, int Len, int Order, double t, double *Basis, int &First)
{
    const double t0 = KV[Order - 1], t1 = KV[Len];
    const double tol = ParamTol(t0, t1);
    if (!(t >= t0 - tol && t <= t1 + tol))
        return false;
    t = std::clamp(t, t0, t1);
    const int span = bsp::FindSpan(KV, Len, Order, t);
    bsp::BasisFuncs(KV, Order, span, t, Basis);
    First = span - Order + 1;
    return true;
}

} // namespace

bool FitCtlPoints(const double *KV, int Len, int Order, const Samples &S, const Options &Opt,
                  std::vector<double> *Out)
{
    const int n = S.Count();
    if (Len < Order || n == 0 || (Opt.ClampEnds && Len < 2))
        return false;
    const int firstFree = Opt.ClampEnds ? 1 : 0;
    const int lastFree = Opt.ClampEnds ? Len - 2 : Len - 1;
    const int numFree = lastFree - firstFree + 1;
    const int smoothRows = Opt.Smoothing > 0.0 ? std::max(0, Len - 2) : 0;

    for (int c = 0; c < S.Size; ++c)
        Out[c].assign(static_cast<size_t>(Len), 0.0);
    if (Opt.ClampEnds)
        for (int c = 0; c < S.Size; ++c) {
            Out[c][0] = S.Coords[c].front();
            Out[c][static_cast<size_t>(Len - 1)] = S.Coords[c].back();
        }
    if (numFree <= 0)
        return true;

    Eigen::MatrixXd a = Eigen::MatrixXd::Zero(n + smoothRows, numFree);
    Eigen::MatrixXd b = Eigen::MatrixXd::Zero(n + smoothRows, S.Size);
    double basis[CAGD_MAX_ORDER];
    for (int i = 0; i < n; ++i) {
        int first = 0;
        if (!BasisRow(KV, Len, Order, S.Params[static_cast<size_t>(i)], basis, first))
            return false;
        for (int c = 0; c < S.Size; ++c)
            b(i, c) = S.Coords[c][static_cast<size_t>(i)];
        for (int j = 0; j < Order; ++j) {
            const int col = first + j;
            if (col >= firstFree && col <= lastFree)
                a(i, col - firstFree) += basis[j];
            else
                for (int c = 0; c < S.Size; ++c)
                    b(i, c) -= basis[j] * Out[c][static_cast<size_t>(col)];
        }
    }
    const double w = std::sqrt(Opt.Smoothing);
    for (int r = 0; r < smoothRows; ++r) {
        const int row = n + r;
        const double coef[3] = {w, -2.0 * w, w};
        for (int j = 0; j < 3; ++j) {
            const int col = r + j;
            if (col >= firstFree && col <= lastFree)
                a(row, col - firstFree) += coef[j];
            else
                for (int c = 0; c < S.Size; ++c)
                    b(row, c) -= coef[j] * Out[c][static_cast<size_t>(col)];
        }
    }
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(a);
    if (qr.rank() < numFree)
        return false;
    const Eigen::MatrixXd x = qr.solve(b);
    for (int c = 0; c < S.Size; ++c)
        for (int j = 0; j < numFree; ++j)
            Out[c][static_cast<size_t>(firstFree + j)] = x(j, c);
    return x.allFinite();
}

double MaxSampleError(const double *KV, int Len, int Order, const std::vector<double> *Pts,
                      const Samples &S)
{
    double worst = 0.0, basis[CAGD_MAX_ORDER];
    for (int i = 0; i < S.Count(); ++i) {
        int first = 0;
        if (!BasisRow(KV, Len, Order, S.Params[static_cast<size_t>(i)], basis, first))
            return INFINITY;
        double d2 = 0.0;
        for (int c = 0; c < S.Size; ++c) {
            double v = 0.0;
            for (int j = 0; j < Order; ++j)
                v += basis[j] * Pts[c][static_cast<size_t>(first + j)];
            const double d = v - S.Coords[c][static_cast<size_t>(i)];
            d2 += d * d;
        }
        worst = std::max(worst, std::sqrt(d2));
    }
    return worst;
}

std::vector<double> ParamsOfPoints(const double *const *Pts, int Num, int Dim, int Method)
{
    std::vector<double> t(static_cast<size_t>(Num), 0.0);
    if (Num < 2)
        return t;
    std::vector<double> dist(static_cast<size_t>(Num - 1));
    for (int i = 0; i + 1 < Num; ++i) {
        double d2 = 0.0;
        for (int c = 0; c < Dim; ++c) {
            const double d = Pts[c][i + 1] - Pts[c][i];
            d2 += d * d;
        }
        dist[static_cast<size_t>(i)] = std::sqrt(d2);
    }
    std::vector<double> step(dist.size());
    for (size_t i = 0; i < dist.size(); ++i) {
        switch (Method) {
        case CAGD_CENTRIPETAL_PARAM:
            step[i] = std::sqrt(dist[i]);
            break;
        case CAGD_CHORD_LEN_PARAM:
            step[i] = dist[i];
            break;
        case CAGD_NIELSON_FOLEY_PARAM: {
            // Chord lengths lengthened where the polygon turns sharply.
            const auto turn = [&](size_t v) { // exterior angle at vertex v, at most pi / 2
                if (v == 0 || v + 1 >= static_cast<size_t>(Num))
                    return 0.0;
                double dot = 0.0;
                for (int c = 0; c < Dim; ++c)
                    dot += (Pts[c][v] - Pts[c][v - 1]) * (Pts[c][v + 1] - Pts[c][v]);
                const double den = dist[v - 1] * dist[v];
                const double ang = den > 0.0 ? std::acos(std::clamp(dot / den, -1.0, 1.0)) : 0.0;
                return std::min(ang, M_PI / 2);
            };
            double s = dist[i];
            if (i > 0 && dist[i - 1] + dist[i] > 0.0)
                s += 1.5 * turn(i) * dist[i - 1] * dist[i] / (dist[i - 1] + dist[i]);
            if (i + 1 < dist.size() && dist[i] + dist[i + 1] > 0.0)
                s += 1.5 * turn(i + 1) * dist[i] * dist[i + 1] / (dist[i] + dist[i + 1]);
            step[i] = s;
            break;
        }
        default:
            step[i] = 1.0;
            break;
        }
    }
    double total = 0.0;
    for (double s : step)
        total += s;
    if (!(total > 0.0)) {
        std::fill(step.begin(), step.end(), 1.0);
        total = static_cast<double>(step.size());
    }
    for (int i = 1; i < Num; ++i)
        t[static_cast<size_t>(i)] = t[static_cast<size_t>(i - 1)] + step[static_cast<size_t>(i - 1)] / total;
    t.back() = 1.0;
    return t;
}

std::vector<double> KnotsByAveraging(const std::vector<double> &Params, int Len, int Order)
{
    std::vector<double> kv(static_cast<size_t>(Len + Order), 0.0);
    std::fill(kv.end() - Order, kv.end(), 1.0);
    const int m = static_cast<int>(Params.size());
    const int interior = Len - Order;
    if (interior <= 0 || m < 2)
        return kv;
    if (m == Len && Order == 1) {
        for (int j = 1; j <= interior; ++j)
            kv[static_cast<size_t>(j)] =
                0.5 * (Params[static_cast<size_t>(j - 1)] + Params[static_cast<size_t>(j)]);
    } else if (m == Len) {
        // Interpolation: every interior knot the mean of Order - 1 parameters.
        for (int j = 1; j <= interior; ++j) {
            double sum = 0.0;
            for (int i = j; i < j + Order - 1; ++i)
                sum += Params[static_cast<size_t>(i)];
            kv[static_cast<size_t>(j + Order - 1)] = sum / (Order - 1);
        }
    } else {
        const double d = static_cast<double>(m) / (interior + 1);
        for (int j = 1; j <= interior; ++j) {
            const int i = static_cast<int>(j * d);
            const double alpha = j * d - i;
            kv[static_cast<size_t>(j + Order - 1)] =
                (1.0 - alpha) * Params[static_cast<size_t>(std::max(i - 1, 0))] +
                alpha * Params[static_cast<size_t>(std::min(i, m - 1))];
        }
    }
    return kv;
}

} // namespace vorn::fit
