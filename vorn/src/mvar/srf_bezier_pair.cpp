// The turning-point probe of two polynomial surfaces kept apart (see
// srf_bezier_pair.h). Boxes live in one arena used as a stack: no
// allocation per box.
#include "mvar/srf_bezier_pair.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <Eigen/Dense>

#include "common/bsp_basis.h"
#include "mvar/mv_grid.h"
#include "mvar/zeros.h"
#include "mvar/zeros_interval.h"
#include "mvar/zeros_patch.h"

namespace vorn::mvar::zeros {

namespace {

// A column of the Jacobian: one interval per coordinate difference.
using Column = Interval[3];

// Interval enclosure of the triple product X . (Y x Z).
Interval Triple(const Column &X, const Column &Y, const Column &Z)
{
    return X[0] * (Y[1] * Z[2] - Y[2] * Z[1]) + X[1] * (Y[2] * Z[0] - Y[0] * Z[2]) +
           X[2] * (Y[0] * Z[1] - Y[1] * Z[0]);
}

// det [J; Dir] with J's columns C (3 x 4), expanded along the last row: each
// cofactor is the triple product of the three other columns.
bool DetKeepsSign(const Column *C, const double *Dir)
{
    Interval det;
    for (int k = 0; k < 4; ++k) {
        const int i = k == 0 ? 1 : 0, j = k <= 1 ? 2 : 1, l = k <= 2 ? 3 : 2;
        const Interval minor = Triple(C[i], C[j], C[l]);
        det = det + ((k % 2 == 0 ? -1.0 : 1.0) * Dir[k]) * minor;
    }
    return det.Lo > 0.0 || det.Hi < 0.0;
}

// A box of the system's parameters (global).
struct ParamBox {
    double Lo[4], Hi[4];
};

// Bernstein weights at 1/2: of the values (order K) and of the derivative
// (the differences of neighbours, order K - 1, times K - 1).
struct HalfWeights {
    int K = 0;
    double Value[CAGD_MAX_ORDER], Slope[CAGD_MAX_ORDER];

    void Make(int Order)
    {
        K = Order;
        const auto row = [](int n, double *Out) { // C(n - 1, i) / 2^(n - 1)
            Out[0] = 1.0;
            for (int m = 1; m < n; ++m) {
                Out[m] = 0.0;
                for (int i = m; i > 0; --i)
                    Out[i] = 0.5 * (Out[i] + Out[i - 1]);
                Out[0] *= 0.5;
            }
        };
        row(K, Value);
        if (K > 1) {
            row(K - 1, Slope);
            for (int i = 0; i < K - 1; ++i)
                Slope[i] *= K - 1;
        }
    }
};

// What the tests need of one bivariate patch: its bounds, the bounds of its
// two partials (local parameters), and its value and gradient at the
// centre, in one pass over its coefficients.
struct PatchFacts {
    double Lo, Hi, DLo[2], DHi[2], Value, Grad[2];
};

// K0, K1: the orders when known at compile time (0: U's and V's).
template <int K0 = 0, int K1 = 0>
void Facts(const double *C, const HalfWeights &U, const HalfWeights &V, PatchFacts &F)
{
    const int k0 = K0 > 0 ? K0 : U.K, k1 = K1 > 0 ? K1 : V.K;
    double lo = C[0], hi = C[0], duLo = HUGE_VAL, duHi = -HUGE_VAL, dvLo = HUGE_VAL, dvHi = -HUGE_VAL;
    double value = 0.0, slopeU = 0.0, rows[CAGD_MAX_ORDER];
    for (int j = 0; j < k1; ++j) {
        const double *row = C + j * k0;
        double rowValue = 0.0, rowSlope = 0.0;
        for (int i = 0; i < k0; ++i) {
            lo = std::min(lo, row[i]);
            hi = std::max(hi, row[i]);
            rowValue += U.Value[i] * row[i];
        }
        for (int i = 0; i + 1 < k0; ++i) {
            const double d = row[i + 1] - row[i];
            duLo = std::min(duLo, d);
            duHi = std::max(duHi, d);
            rowSlope += U.Slope[i] * d;
        }
        if (j + 1 < k1)
            for (int i = 0; i < k0; ++i) {
                const double d = row[i + k0] - row[i];
                dvLo = std::min(dvLo, d);
                dvHi = std::max(dvHi, d);
            }
        rows[j] = rowValue;
        value += V.Value[j] * rowValue;
        slopeU += V.Value[j] * rowSlope;
    }
    double slopeV = 0.0;
    for (int j = 0; j + 1 < k1; ++j)
        slopeV += V.Slope[j] * (rows[j + 1] - rows[j]);
    F.Lo = lo;
    F.Hi = hi;
    F.DLo[0] = k0 > 1 ? duLo * (k0 - 1) : 0.0;
    F.DHi[0] = k0 > 1 ? duHi * (k0 - 1) : 0.0;
    F.DLo[1] = k1 > 1 ? dvLo * (k1 - 1) : 0.0;
    F.DHi[1] = k1 > 1 ? dvHi * (k1 - 1) : 0.0;
    F.Value = value;
    F.Grad[0] = slopeU;
    F.Grad[1] = slopeV;
}

// One surface's three coordinate patches over its part of a box.
struct Layout {
    int OrdersA[2], OrdersB[2];
    int SizeA = 0, SizeB = 0; // coefficients of one coordinate patch
    int BoxSize = 0;          // doubles per box: A's three patches, then B's
    HalfWeights A[2], B[2];
};

// The facts of one surface's three patches (Side 0: S1's, 1: S2's) of a
// box whose patches are Coef.
void SideFacts(const Layout &L, int Side, const double *Coef, PatchFacts *Out)
{
    const HalfWeights *w = Side == 0 ? L.A : L.B;
    const int size = Side == 0 ? L.SizeA : L.SizeB;
    const double *first = Side == 0 ? Coef : Coef + 3 * L.SizeA;
    // Bicubic patches, the common case, with the loops unrolled.
    const bool cubic = w[0].K == 4 && w[1].K == 4;
    for (int r = 0; r < 3; ++r) {
        if (cubic)
            Facts<4, 4>(first + r * size, w[0], w[1], Out[r]);
        else
            Facts(first + r * size, w[0], w[1], Out[r]);
    }
}

// de Casteljau of a bicubic patch at T along Dir (the common case, without
// the general layout): Left gets [0, T], In keeps [T, 1].
void SplitBicubic(double *In, int Dir, double T, double *Left)
{
    const int step = Dir == 0 ? 1 : 4, across = Dir == 0 ? 4 : 1;
    const double s = 1.0 - T;
    for (int line = 0; line < 4; ++line) {
        double *p = In + line * across, *l = Left + line * across;
        const double a = p[0], b = p[step], c = p[2 * step], d = p[3 * step];
        const double ab = s * a + T * b, bc = s * b + T * c, cd = s * c + T * d;
        const double abc = s * ab + T * bc, bcd = s * bc + T * cd, m = s * abc + T * bcd;
        l[0] = a;
        l[step] = ab;
        l[2 * step] = abc;
        l[3 * step] = m;
        p[0] = m;
        p[step] = bcd;
        p[2 * step] = cd;
    }
}

// A box's facts: S1's three patches, then S2's.
struct BoxFacts {
    PatchFacts Side[2][3];
};

// The tests on a box of the cell (its facts; Lo, Hi: its global bounds):
// true when it holds no turning point.
class BoxTests {
public:
    BoxTests(const SrfBezierPair &P, const double *ZeroTol) : P(P), Tol(ZeroTol) {}

    bool Clear(const BoxFacts &F, const double *Lo, const double *Hi, const double *Dir) const
    {
        return NoCurve(F.Side[0], F.Side[1]) || NoTurningPoint(F.Side[0], F.Side[1], Lo, Hi, Dir);
    }

    // True when J has full rank everywhere in the box, so the curves cannot
    // cross or touch there: J at the centre is farther from the rank
    // deficient matrices (its smallest singular value) than J anywhere in
    // the box is from it (the Frobenius norm of the bounds' distances).
    bool JacobianRegular(const BoxFacts &F, const double *Lo, const double *Hi) const
    {
        Eigen::Matrix<double, 3, 4> jc;
        double spread = 0.0;
        for (int r = 0; r < 3; ++r)
            for (int d = 0; d < 4; ++d) {
                const double scale = P.Divisor[r] * (Hi[d] - Lo[d]);
                const PatchFacts &f = F.Side[d < 2 ? 0 : 1][r];
                const int e = d % 2;
                const double c = f.Grad[e] / scale;
                const double far = std::max(std::fabs(f.DHi[e] / scale - c), std::fabs(c - f.DLo[e] / scale));
                jc(r, d) = c;
                spread += far * far;
            }
        const Eigen::Matrix3d gram = jc * jc.transpose();
        const double smallest = Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d>(gram, Eigen::EigenvaluesOnly).eigenvalues()(0);
        // A relative hair for the rounding of both sides.
        return smallest > spread * (1.0 + 1e-9) + 1e-12 * gram.trace();
    }

private:
    const SrfBezierPair &P;
    const double *Tol;

    // An equation keeps one sign beyond its zero tolerance: no curve passes.
    bool NoCurve(const PatchFacts *FA, const PatchFacts *FB) const
    {
        for (int r = 0; r < 3; ++r) {
            const double lo = (FA[r].Lo - FB[r].Hi) / P.Divisor[r], hi = (FA[r].Hi - FB[r].Lo) / P.Divisor[r];
            if (lo > Tol[r] || hi < -Tol[r])
                return true;
        }
        return false;
    }

    // det [J; Dir] keeps one sign over the box, or no curve passes after
    // all. Tried as it is and with the rows of J combined by
    // (Jc Jc^T)^-1, Jc the Jacobian at the box's centre: near a regular
    // stretch of curve the combined rows are nearly constant and their
    // bounds far tighter. The combined equations also get the mean value
    // form around the centre, which unlike the coefficients' bounds sees
    // that S1 and S2 move together: near a crossing, where det [J; Dir]
    // vanishes off the curves too, it clears the boxes the curves miss.
    bool NoTurningPoint(const PatchFacts *FA, const PatchFacts *FB, const double *Lo,
                        const double *Hi, const double *Dir) const
    {
        Column cols[4];
        Eigen::Matrix<double, 3, 4> jc;
        Eigen::Vector3d fc;
        for (int r = 0; r < 3; ++r) {
            for (int d = 0; d < 4; ++d) {
                const double scale = P.Divisor[r] * (Hi[d] - Lo[d]);
                if (d < 2) {
                    cols[d][r] = {FA[r].DLo[d] / scale, FA[r].DHi[d] / scale};
                    jc(r, d) = FA[r].Grad[d] / scale;
                }
                else {
                    cols[d][r] = {-FB[r].DHi[d - 2] / scale, -FB[r].DLo[d - 2] / scale};
                    jc(r, d) = -FB[r].Grad[d - 2] / scale;
                }
            }
            fc(r) = (FA[r].Value - FB[r].Value) / P.Divisor[r];
        }
        if (DetKeepsSign(cols, Dir))
            return true;
        const Eigen::Matrix3d gram = jc * jc.transpose();
        const double det = gram.determinant();
        if (!(std::fabs(det) > 1e-300) || !std::isfinite(det))
            return false;
        const Eigen::Matrix3d pre = gram.inverse();
        if (!pre.allFinite())
            return false;
        Column combined[4];
        for (int d = 0; d < 4; ++d)
            for (int r = 0; r < 3; ++r) {
                double mid = 0.0, rad = 0.0;
                for (int k = 0; k < 3; ++k) {
                    mid += pre(r, k) * 0.5 * (cols[d][k].Lo + cols[d][k].Hi);
                    rad += std::fabs(pre(r, k)) * 0.5 * (cols[d][k].Hi - cols[d][k].Lo);
                }
                // Rounding of the product: widen by a relative hair.
                rad += 1e-12 * (std::fabs(mid) + rad);
                combined[d][r] = {mid - rad, mid + rad};
            }
        const Eigen::Vector3d gc = pre * fc;
        for (int r = 0; r < 3; ++r) {
            Interval g{gc(r), gc(r)};
            for (int d = 0; d < 4; ++d) {
                const double half = 0.5 * (Hi[d] - Lo[d]);
                g = g + combined[d][r] * Interval{-half, half};
            }
            // Rounding, and values within the tolerance that count as zero.
            double slack = 1e-12 * (std::fabs(g.Lo) + std::fabs(g.Hi));
            for (int k = 0; k < 3; ++k)
                slack += std::fabs(pre(r, k)) * Tol[k];
            if (g.Lo > slack || g.Hi < -slack)
                return true;
        }
        return DetKeepsSign(combined, Dir);
    }
};

// One surface's coordinate patches at (X[0], X[1]): values and gradients
// (global parameters), missing coordinates zero. The Bernstein rows are
// made once for the three coordinates (outside the domain the nearest point
// of it is taken, as the system's evaluation does).
void SurfaceValues(const Grid &G, const double *X, double *Value, double (*Grad)[2])
{
    double local[2], h[2];
    int cell = 0;
    for (int d = 0; d < 2; ++d) {
        const int c = LocateCell(G.Breaks[d], X[d], local[d]);
        h[d] = G.Breaks[d][c + 1] - G.Breaks[d][c];
        local[d] = std::clamp(local[d], 0.0, 1.0);
        cell += d == 0 ? c : c * G.Cells(0);
    }
    const int k0 = G.Orders[0], k1 = G.Orders[1];
    // Values of order k and, for the partials, of order k - 1.
    double u[CAGD_MAX_ORDER], v[CAGD_MAX_ORDER], du[CAGD_MAX_ORDER], dv[CAGD_MAX_ORDER];
    bsp::BernsteinBasis(k0, local[0], u);
    bsp::BernsteinBasis(k1, local[1], v);
    if (k0 > 1)
        bsp::BernsteinBasis(k0 - 1, local[0], du);
    if (k1 > 1)
        bsp::BernsteinBasis(k1 - 1, local[1], dv);
    for (int r = 0; r < 3; ++r) {
        if (r >= CAGD_NUM_OF_PT_COORD(G.PType)) {
            Value[r] = Grad[r][0] = Grad[r][1] = 0.0;
            continue;
        }
        const double *c = G.Coef(cell, r + 1 - FirstCoord(G.PType));
        double rows[CAGD_MAX_ORDER], value = 0.0, alongU = 0.0, alongV = 0.0;
        for (int j = 0; j < k1; ++j, c += k0) {
            double row = 0.0, slope = 0.0;
            for (int i = 0; i < k0; ++i)
                row += u[i] * c[i];
            for (int i = 0; i + 1 < k0; ++i)
                slope += du[i] * (c[i + 1] - c[i]);
            rows[j] = row;
            value += v[j] * row;
            alongU += v[j] * slope;
        }
        for (int j = 0; j + 1 < k1; ++j)
            alongV += dv[j] * (rows[j + 1] - rows[j]);
        Value[r] = value;
        Grad[r][0] = alongU * (k0 - 1) / h[0];
        Grad[r][1] = alongV * (k1 - 1) / h[1];
    }
}

} // namespace

void PairEval(const SrfBezierPair &P, const double *X, double *F, double *J)
{
    double a[3], b[3], gradA[3][2], gradB[3][2];
    SurfaceValues(P.A, X, a, gradA);
    SurfaceValues(P.B, X + 2, b, gradB);
    for (int r = 0; r < 3; ++r) {
        F[r] = (a[r] - b[r]) / P.Divisor[r];
        if (J == nullptr)
            continue;
        double *row = J + 4 * r;
        row[0] = gradA[r][0] / P.Divisor[r];
        row[1] = gradA[r][1] / P.Divisor[r];
        row[2] = -gradB[r][0] / P.Divisor[r];
        row[3] = -gradB[r][1] / P.Divisor[r];
    }
}

bool PairDescribes(const SrfBezierPair &P, const System &S)
{
    if (S.Dim != 4 || S.Eqs.size() != 3 || P.A.Dim != 2 || P.B.Dim != 2 ||
        CAGD_IS_RATIONAL_PT(P.A.PType) || CAGD_IS_RATIONAL_PT(P.B.PType))
        return false;
    for (size_t r = 0; r < 3; ++r)
        if (S.Kinds[r] != Kind::Equal)
            return false;
    for (int d = 0; d < 4; ++d) {
        const Grid &side = d < 2 ? P.A : P.B;
        const std::vector<double> &mine = S.Eqs[0].Breaks[d], &theirs = side.Breaks[d % 2];
        if (mine.size() != theirs.size() || mine.front() != theirs.front() || mine.back() != theirs.back())
            return false;
        // An equation keeps the side's order, or order 1 along a direction
        // its coordinate does not depend on.
        for (size_t r = 0; r < 3; ++r) {
            const int order = S.Eqs[r].Orders[d];
            if (order != side.Orders[d % 2] && order != 1)
                return false;
        }
    }
    return true;
}

namespace {

// Depth-first search of one cell's boxes. Boxes live in an arena used as a
// stack (bounds and patches side by side): no allocation per box.
class CellSearch {
public:
    CellSearch(const SrfBezierPair &P, const System &S, int Cell, const double *ZeroTol)
        : Tests(P, ZeroTol)
    {
        for (int d = 0; d < 2; ++d) {
            L.OrdersA[d] = P.A.Orders[d];
            L.OrdersB[d] = P.B.Orders[d];
            L.A[d].Make(L.OrdersA[d]);
            L.B[d].Make(L.OrdersB[d]);
        }
        L.SizeA = P.A.PatchPoints();
        L.SizeB = P.B.PatchPoints();
        L.BoxSize = 3 * (L.SizeA + L.SizeB);
        const Grid &g0 = S.Eqs[0];
        int rest = Cell;
        for (int d = 0; d < 4; ++d) {
            const int index = rest % g0.Cells(d);
            rest /= g0.Cells(d);
            Whole.Lo[d] = g0.Breaks[d][index];
            Whole.Hi[d] = g0.Breaks[d][index + 1];
        }
        Boxes.push_back(Whole);
        Arena.resize(static_cast<size_t>(L.BoxSize) * 8);
        // A coordinate a surface does not have is zero.
        const auto fill = [](const Grid &G, int GCell, int Size, double *Out) {
            for (int r = 0; r < 3; ++r, Out += Size) {
                const int stored = r + 1 - FirstCoord(G.PType);
                if (r < CAGD_NUM_OF_PT_COORD(G.PType))
                    std::copy(G.Coef(GCell, stored), G.Coef(GCell, stored) + Size, Out);
                else
                    std::fill(Out, Out + Size, 0.0);
            }
        };
        fill(P.A, Cell % P.A.NumCells(), L.SizeA, Arena.data());
        fill(P.B, Cell / P.A.NumCells(), L.SizeB, Arena.data() + 3 * L.SizeA);
        Known.resize(8);
        SideFacts(L, 0, Arena.data(), Known[0].Side[0]);
        SideFacts(L, 1, Arena.data(), Known[0].Side[1]);
    }

    // Searches the boxes on the stack. A box no test clears is handed to
    // Small once its largest side (relative to the cell) is at most
    // SmallSide: true means it is dealt with. Anything else at MinSide or
    // beyond Budget boxes in all fails the search. A box is cut where Cut
    // says (a direction and a global parameter inside), else in the middle
    // of its widest side.
    template <class SmallFn, class CutFn>
    bool Run(const double *Dir, double SmallSide, double MinSide, SmallFn &&Small, CutFn &&Cut,
             int &Budget)
    {
        while (!Boxes.empty()) {
            const size_t top = Boxes.size() - 1;
            const ParamBox box = Boxes.back();
            if (--Budget < 0)
                return false;
            if (Tests.Clear(Known[top], box.Lo, box.Hi, Dir)) {
                Boxes.pop_back();
                continue;
            }
            int dir = 0;
            double widest = 0.0;
            for (int d = 0; d < 4; ++d) {
                const double w = (box.Hi[d] - box.Lo[d]) / (Whole.Hi[d] - Whole.Lo[d]);
                if (w > widest) {
                    widest = w;
                    dir = d;
                }
            }
            if (widest <= SmallSide && Small(box, Coef(top))) {
                Boxes.pop_back();
                continue;
            }
            if (widest <= MinSide)
                return false;
            double at = 0.5 * (box.Lo[dir] + box.Hi[dir]);
            Cut(box, dir, at);
            Split(top, dir, (at - box.Lo[dir]) / (box.Hi[dir] - box.Lo[dir]));
        }
        return true;
    }

    const ParamBox &Cell() const { return Whole; }

    // The Jacobian test of BoxTests on a box given by its patches.
    bool JacobianRegular(const ParamBox &Box, const double *Coef) const
    {
        BoxFacts f;
        SideFacts(L, 0, Coef, f.Side[0]);
        SideFacts(L, 1, Coef, f.Side[1]);
        return Tests.JacobianRegular(f, Box.Lo, Box.Hi);
    }

    // Puts a box back on the stack.
    void Push(const ParamBox &Box, const double *Coef)
    {
        Reserve(Boxes.size() + 1);
        double *into = Arena.data() + Boxes.size() * L.BoxSize;
        std::copy(Coef, Coef + L.BoxSize, into);
        SideFacts(L, 0, into, Known[Boxes.size()].Side[0]);
        SideFacts(L, 1, into, Known[Boxes.size()].Side[1]);
        Boxes.push_back(Box);
    }

    int BoxSize() const { return L.BoxSize; }

private:
    Layout L;
    BoxTests Tests;
    ParamBox Whole;
    std::vector<ParamBox> Boxes;
    std::vector<double> Arena;
    std::vector<BoxFacts> Known; // per slot of the arena

    double *Coef(size_t Slot) { return Arena.data() + Slot * L.BoxSize; }
    void Reserve(size_t Slots)
    {
        if (Arena.size() < Slots * L.BoxSize)
            Arena.resize(Slots * 2 * L.BoxSize);
        if (Known.size() < Slots)
            Known.resize(Slots * 2);
    }

    // The box on top keeps its part beyond T (relative; split in place); the
    // part below goes on top, so it is looked at first.
    void Split(size_t Top, int Dir, double T)
    {
        Reserve(Top + 2);
        double *coef = Coef(Top), *next = Coef(Top + 1);
        std::copy(coef, coef + L.BoxSize, next);
        const bool onA = Dir < 2;
        const HalfWeights *w = onA ? L.A : L.B;
        const bool cubic = w[0].K == 4 && w[1].K == 4;
        for (int r = 0; r < 3; ++r) {
            const size_t at = onA ? r * L.SizeA : 3 * L.SizeA + r * L.SizeB;
            if (cubic) {
                SplitBicubic(coef + at, onA ? Dir : Dir - 2, T, next + at);
                continue;
            }
            patch::Split(coef + at, 2, onA ? L.OrdersA : L.OrdersB, onA ? Dir : Dir - 2, T,
                         next + at, coef + at);
        }
        // Only the split surface's facts change.
        const int side = onA ? 0 : 1;
        Known[Top + 1].Side[1 - side][0] = Known[Top].Side[1 - side][0];
        Known[Top + 1].Side[1 - side][1] = Known[Top].Side[1 - side][1];
        Known[Top + 1].Side[1 - side][2] = Known[Top].Side[1 - side][2];
        SideFacts(L, side, coef, Known[Top].Side[side]);
        SideFacts(L, side, next, Known[Top + 1].Side[side]);
        ParamBox half = Boxes.back();
        half.Hi[Dir] = Boxes.back().Lo[Dir] = half.Lo[Dir] + T * (half.Hi[Dir] - half.Lo[Dir]);
        Boxes.push_back(half);
    }
};

} // namespace

std::vector<int> PairUnsettledCells(const SrfBezierPair &P, const System &S,
                                    const std::vector<int> &Cells, const double *Dir,
                                    const double *ZeroTol, const CellBoxHook &Settle,
                                    const CellBoxHook &Near, const std::vector<Point> &Crossings,
                                    double Reach, double SettleSide, double MinSide, int Budget)
{
    // First every box of every cell the tests cannot clear down to
    // SettleSide is set aside and handed to Settle, so that the crossings
    // are verified from the boxes that hold them whatever the order of the
    // search; what Settle does not take is searched further once every
    // crossing is known, a box near one going with it (Newton from every
    // small box would cost more than the search).
    struct Left {
        int Cell;
        std::unique_ptr<CellSearch> Search;
        int Budget;
    };
    std::vector<Left> left;
    std::vector<int> unsettled;
    std::vector<ParamBox> pending;
    std::vector<double> pendingCoef;
    for (int cell : Cells) {
        auto search = std::make_unique<CellSearch>(P, S, cell, ZeroTol);
        pending.clear();
        pendingCoef.clear();
        const auto setAside = [&](const ParamBox &Box, const double *Coef) {
            pending.push_back(Box);
            pendingCoef.insert(pendingCoef.end(), Coef, Coef + search->BoxSize());
            return true;
        };
        int budget = Budget;
        const auto middle = [](const ParamBox &, int &, double &) { return false; };
        if (!search->Run(Dir, SettleSide, SettleSide, setAside, middle, budget) ||
            (!pending.empty() && !Settle)) {
            unsettled.push_back(cell);
            continue;
        }
        bool rest = false;
        // Where the curves cannot cross, Newton would search in vain.
        for (size_t k = 0; k < pending.size(); ++k)
            if (search->JacobianRegular(pending[k], pendingCoef.data() + k * search->BoxSize()) ||
                !Settle(cell, pending[k].Lo, pending[k].Hi)) {
                search->Push(pending[k], pendingCoef.data() + k * search->BoxSize());
                rest = true;
            }
        if (rest)
            left.push_back({cell, std::move(search), budget});
    }
    for (Left &l : left) {
        const auto near = [&](const ParamBox &Box, const double *) {
            return Near && Near(l.Cell, Box.Lo, Box.Hi);
        };
        // A box reaching over the edge of a crossing's surroundings is cut
        // there: the part inside goes with the crossing, the part outside is
        // farther from it, where the tests hold on larger boxes.
        const ParamBox &cell = l.Search->Cell();
        const auto cut = [&](const ParamBox &Box, int &CutDir, double &At) {
            double widest = 0.0;
            for (const Point &x : Crossings) {
                double lo[4], hi[4];
                bool meets = true;
                for (int d = 0; d < 4 && meets; ++d) {
                    const double r = Reach * (cell.Hi[d] - cell.Lo[d]);
                    lo[d] = x[d] - r;
                    hi[d] = x[d] + r;
                    meets = Box.Lo[d] < hi[d] && Box.Hi[d] > lo[d];
                }
                for (int d = 0; d < 4 && meets; ++d) {
                    const double w = Box.Hi[d] - Box.Lo[d], rel = w / (cell.Hi[d] - cell.Lo[d]);
                    for (double plane : {lo[d], hi[d]}) {
                        const double t = (plane - Box.Lo[d]) / w;
                        if (t > 0.1 && t < 0.9 && rel > widest) {
                            widest = rel;
                            CutDir = d;
                            At = plane;
                        }
                    }
                }
            }
            return widest > 0.0;
        };
        if (!l.Search->Run(Dir, SettleSide, MinSide, near, cut, l.Budget))
            unsettled.push_back(l.Cell);
    }
    std::sort(unsettled.begin(), unsettled.end());
    return unsettled;
}

} // namespace vorn::mvar::zeros
