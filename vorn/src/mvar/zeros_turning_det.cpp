// det [J; A] of the curve solver's turning points, built cell by cell in
// scaled Bernstein form (coefficient I times prod_d C(k_d - 1, I_d)): there a
// product of patches is a plain convolution of their coefficients and
// raising an order by r is a convolution with the binomial row C(r, .), so
// every term of the expansion goes straight into the orders of its minor and
// every minor straight into the final orders, with one scaling of each
// partial and one unscaling of the result.
#include "mvar/zeros_turning_det.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "common/bzr_coeffs.h"

namespace vorn::mvar::zeros {

namespace {

int PointsOf(int n, const int *Orders)
{
    int p = 1;
    for (int d = 0; d < n; ++d)
        p *= Orders[d];
    return p;
}

// Index of every coefficient of a patch of orders From inside a patch of
// orders Into (at least From along every direction), direction 0 fastest.
void Offsets(int n, const int *From, const int *Into, std::vector<int> &Off)
{
    int stride[kMaxDim], idx[kMaxDim] = {0};
    stride[0] = 1;
    for (int d = 1; d < n; ++d)
        stride[d] = stride[d - 1] * Into[d - 1];
    Off.resize(PointsOf(n, From));
    for (int &o : Off) {
        o = 0;
        for (int d = 0; d < n; ++d)
            o += idx[d] * stride[d];
        for (int d = 0; d < n; ++d) {
            if (++idx[d] < From[d])
                break;
            idx[d] = 0;
        }
    }
}

// A patch in scaled Bernstein form over one cell.
struct Scaled {
    int Orders[kMaxDim] = {0};
    std::vector<double> C;
    bool Zero = true; // no coefficient counts (a vanishing partial or minor)
};

// Multiplies (Divide false) or divides every coefficient by prod_d C(k_d - 1, I_d).
void ApplyBinomials(int n, const int *Orders, double *C, bool Divide)
{
    // The weights as a tensor product, the last direction slowest.
    thread_local std::vector<double> weights, next;
    weights.assign(1, 1.0);
    for (int d = n - 1; d >= 0; --d) {
        const int k = Orders[d];
        if (k == 1)
            continue;
        next.resize(weights.size() * k);
        for (size_t j = 0; j < weights.size(); ++j)
            for (int i = 0; i < k; ++i)
                next[i + k * j] = weights[j] * bzr::Binomial(k - 1, i);
        weights.swap(next);
    }
    if (Divide)
        for (size_t i = 0; i < weights.size(); ++i)
            C[i] /= weights[i];
    else
        for (size_t i = 0; i < weights.size(); ++i)
            C[i] *= weights[i];
}

class Expansion {
public:
    Expansion(int N, const std::vector<std::vector<Scaled>> &P) : n(N), Parts(P) {}

    // The minor of rows Row.. and the columns in Mask, by expansion along
    // row Row, in the orders the products of its terms reach (a vanishing
    // entry's term left out, as it adds nothing).
    const Scaled &Det(int Row, unsigned Mask)
    {
        const unsigned long key = (static_cast<unsigned long>(Row) << 32) | Mask;
        auto it = Memo.find(key);
        if (it != Memo.end())
            return it->second;
        const bool last = Row + 1 == static_cast<int>(Parts.size());
        Scaled out;
        bool any = false;
        for (int j = 0; j < n; ++j) {
            if (!(Mask & (1u << j)) || Parts[Row][j].Zero)
                continue;
            const Scaled &e = Parts[Row][j];
            int orders[kMaxDim];
            if (last)
                std::copy(e.Orders, e.Orders + n, orders);
            else {
                const Scaled &sub = Det(Row + 1, Mask & ~(1u << j));
                for (int d = 0; d < n; ++d)
                    orders[d] = e.Orders[d] + sub.Orders[d] - 1;
            }
            for (int d = 0; d < n; ++d)
                out.Orders[d] = any ? std::max(out.Orders[d], orders[d]) : orders[d];
            any = true;
        }
        if (!any) { // every entry of the row vanishes: a zero of the first one's orders
            for (int j = 0; j < n; ++j)
                if (Mask & (1u << j)) {
                    std::copy(Parts[Row][j].Orders, Parts[Row][j].Orders + n, out.Orders);
                    break;
                }
            out.C.assign(PointsOf(n, out.Orders), 0.0);
            return Memo.emplace(key, std::move(out)).first->second;
        }
        out.C.assign(PointsOf(n, out.Orders), 0.0);
        int pos = 0;
        for (int j = 0; j < n; ++j) {
            if (!(Mask & (1u << j)))
                continue;
            const double sign = pos++ % 2 == 0 ? 1.0 : -1.0;
            if (Parts[Row][j].Zero)
                continue;
            if (last)
                MulAdd(Parts[Row][j], One(), sign, out);
            else {
                const Scaled &sub = Det(Row + 1, Mask & ~(1u << j));
                if (!sub.Zero)
                    MulAdd(Parts[Row][j], sub, sign, out);
            }
        }
        return Memo.emplace(key, std::move(out)).first->second;
    }

    // Out += Scale * A * B, Out's orders at least A's + B's - 1: A is raised
    // to the difference first (the smaller factor, a partial or a constant).
    void MulAdd(const Scaled &A, const Scaled &B, double Scale, Scaled &Out)
    {
        int raise[kMaxDim], to[kMaxDim];
        bool raised = false;
        for (int d = 0; d < n; ++d) {
            to[d] = Out.Orders[d] - B.Orders[d] + 1;
            raise[d] = to[d] - A.Orders[d] + 1; // orders of the binomial rows
            raised = raised || raise[d] > 1;
        }
        const double *a = A.C.data();
        if (raised) {
            Binomials(raise, BinRow);
            Raised.assign(PointsOf(n, to), 0.0);
            Convolve(A.C.data(), A.Orders, BinRow.data(), raise, 1.0, to, Raised.data());
            a = Raised.data();
        }
        Convolve(a, to, B.C.data(), B.Orders, Scale, Out.Orders, Out.C.data());
        Out.Zero = false;
    }

    // The constant 1 of orders 1.
    const Scaled &One()
    {
        if (Unit.C.empty()) {
            std::fill(Unit.Orders, Unit.Orders + n, 1);
            Unit.C.assign(1, 1.0);
            Unit.Zero = false;
        }
        return Unit;
    }

private:
    // Out (orders OA + OB - 1) += Scale * (A conv B).
    void Convolve(const double *A, const int *OA, const double *B, const int *OB, double Scale,
                  const int *OOut, double *Out)
    {
        Offsets(n, OA, OOut, OffA);
        // B line by line along direction 0, which is as contiguous in Out as in B.
        int lines[kMaxDim];
        std::copy(OB, OB + n, lines);
        lines[0] = 1;
        Offsets(n, lines, OOut, OffB);
        const int len = OB[0];
        for (size_t i = 0; i < OffA.size(); ++i) {
            const double s = Scale * A[i];
            if (s == 0.0)
                continue;
            double *o = Out + OffA[i];
            const double *b = B;
            for (int off : OffB) {
                double *t = o + off;
                for (int q = 0; q < len; ++q)
                    t[q] += s * b[q];
                b += len;
            }
        }
    }

    // The tensor product of the binomial rows C(Orders[d] - 1, .): the
    // scaled form of raising by Orders - 1.
    void Binomials(const int *Orders, std::vector<double> &Out)
    {
        Out.assign(PointsOf(n, Orders), 1.0);
        ApplyBinomials(n, Orders, Out.data(), false);
    }

    int n;
    const std::vector<std::vector<Scaled>> &Parts;
    std::map<unsigned long, Scaled> Memo;
    Scaled Unit;
    std::vector<double> BinRow, Raised;
    std::vector<int> OffA, OffB;
};

} // namespace

Grid TurningDeterminant(const System &S, const double *A)
{
    const int n = S.Dim;
    std::vector<std::vector<Grid>> partials;
    for (size_t i = 0; i < S.Eqs.size(); ++i) {
        if (S.Kinds[i] != Kind::Equal)
            continue;
        partials.emplace_back();
        std::vector<Grid> &row = partials.back();
        double largest = 0.0;
        for (int d = 0; d < n; ++d) {
            // The partials of S1(u1, v1) - S2(u2, v2) are constant (to rounding)
            // in the other surface's parameters: dropped, the determinant's
            // products stay small.
            row.push_back(DropConstantDirs(DeriveScalar(S.Eqs[i], d), 1e-13));
            for (double v : row.back().Data)
                largest = std::max(largest, std::fabs(v));
        }
        // A partial that is rounding noise against the others (a coordinate
        // that does not depend on that parameter) is zero.
        for (Grid &g : row)
            if (std::all_of(g.Data.begin(), g.Data.end(),
                            [&](double v) { return std::fabs(v) <= 1e-13 * largest; }))
                std::fill(g.Data.begin(), g.Data.end(), 0.0);
    }
    const int rows = static_cast<int>(partials.size());
    Grid out;
    if (rows == 0)
        return out;
    out.CopyLayout(partials[0][0]);
    out.PType = CAGD_PT_E1_TYPE;
    for (const std::vector<Grid> &row : partials)
        for (const Grid &g : row) {
            out.Bezier = out.Bezier && g.Bezier;
            for (int d = 0; d < n; ++d)
                for (size_t b = 0; b < out.Discont[d].size(); ++b)
                    out.Discont[d][b] = out.Discont[d][b] || g.Discont[d][b];
        }
    std::vector<std::vector<Scaled>> parts(rows, std::vector<Scaled>(n));
    for (int r = 0; r < rows; ++r)
        for (int d = 0; d < n; ++d) {
            const Grid &g = partials[r][d];
            std::copy(g.Orders, g.Orders + n, parts[r][d].Orders);
            parts[r][d].Zero =
                std::all_of(g.Data.begin(), g.Data.end(), [](double v) { return v == 0.0; });
        }
    const unsigned all = (1u << n) - 1;
    const int cells = out.NumCells();
    for (int cell = 0; cell < cells; ++cell) {
        for (int r = 0; r < rows; ++r)
            for (int d = 0; d < n; ++d) {
                const Grid &g = partials[r][d];
                Scaled &p = parts[r][d];
                p.C.assign(g.Coef(cell, 0), g.Coef(cell, 0) + g.PatchPoints());
                ApplyBinomials(n, p.Orders, p.C.data(), false);
            }
        Expansion expansion(n, parts);
        // Expansion along the last row (A): sum_j (-1)^(n-1+j) A_j det(J without column j),
        // every minor raised to the largest orders among them.
        Scaled sum;
        for (int j = 0; j < n; ++j) {
            const Scaled &det = expansion.Det(0, all & ~(1u << j));
            for (int d = 0; d < n; ++d)
                sum.Orders[d] = j == 0 ? det.Orders[d] : std::max(sum.Orders[d], det.Orders[d]);
        }
        sum.C.assign(PointsOf(n, sum.Orders), 0.0);
        for (int j = 0; j < n; ++j) {
            const Scaled &det = expansion.Det(0, all & ~(1u << j));
            const double sign = (n - 1 + j) % 2 == 0 ? 1.0 : -1.0;
            if (A[j] != 0.0 && !det.Zero)
                expansion.MulAdd(expansion.One(), det, sign * A[j], sum);
        }
        ApplyBinomials(n, sum.Orders, sum.C.data(), true);
        if (cell == 0) {
            std::copy(sum.Orders, sum.Orders + n, out.Orders);
            out.Data.assign(static_cast<size_t>(cells) * sum.C.size(), 0.0);
        }
        std::copy(sum.C.begin(), sum.C.end(), out.Coef(cell, 0));
    }
    return out;
}

} // namespace vorn::mvar::zeros
