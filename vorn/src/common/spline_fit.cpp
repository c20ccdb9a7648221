// Least-squares B-spline fitting with Eigen (column-pivoting QR, so that a
// rank-deficient system is detected rather than solved badly).
#include "common/spline_fit.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Dense>
#include <Eigen/Sparse>

#include "common/bsp_basis.h"
#include "common/knot_vectors.h"
#include "misc.h"

namespace vorn::fit
{

namespace
{

// Basis row of parameter t (clamped into the domain within its tolerance);
// false outside. First receives the index of the first non-zero function.
bool BasisRow(const double *KV, int Len, int Order, double t, double *Basis, int &First)
{
    // The domain runs from knot Order - 1 to knot Len, where a full set of Order functions is
    // defined. With Order 4 and Len 6 that is KV[3] to KV[6] of the ten knots.
    const double t0 = KV[Order - 1], t1 = KV[Len];
    const double tol = ParamTol(t0, t1);
    // Written as a negated conjunction so that a NaN parameter fails too and is rejected instead
    // of reaching the span search.
    if (!(t >= t0 - tol && t <= t1 + tol))
        return false;
    // A parameter that lies outside by no more than the tolerance is moved onto the domain's end,
    // so the span search and the basis evaluation see a value within the domain.
    t = std::clamp(t, t0, t1);
    const int span = bsp::FindSpan(KV, Len, Order, t);
    bsp::BasisFuncs(KV, Order, span, t, Basis);
    // The Order functions that are non-zero on a span end with the one numbered like the span.
    // With Order 4 and span 5 they are 2 to 5, so First is 2 and Basis[j] belongs to point First +
    // j.
    First = span - Order + 1;
    return true;
}

} // namespace

namespace
{

// Solves min |A x - B| (column by column of B) subject to C x = D when C has
// rows, by the null-space method; plain column-pivoting QR otherwise.
bool SolveConstrained(const Eigen::MatrixXd &A, const Eigen::MatrixXd &B, const Eigen::MatrixXd &C,
                      const Eigen::MatrixXd &D, Eigen::MatrixXd &X)
{
    const Eigen::Index n = A.cols();
    if (C.rows() == 0) {
        const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(A);
        // Fewer independent columns than unknowns means that the samples leave some control point
        // undetermined; the fit fails rather than picking one of many solutions.
        if (qr.rank() < n)
            return false;
        X = qr.solve(B);
        return X.allFinite();
    }
    const Eigen::FullPivLU<Eigen::MatrixXd> lu(C);
    // One particular solution of the constraints alone. The residual test below is needed because
    // a least-squares solve gives an answer even when the constraints contradict each other; its
    // bound is absolute for a small D and relative for a large one.
    const Eigen::MatrixXd xp = C.colPivHouseholderQr().solve(D);
    if ((C * xp - D).norm() > 1e-9 * (1.0 + D.norm()))
        return false; // contradicting exact samples
    // The constraints already determine all unknowns, so A has no say. This case must leave before
    // kernel(), which Eigen answers with a single zero column for a trivial null space; the rank
    // test below would then report a failure.
    if (lu.rank() == n) {
        X = xp;
        return X.allFinite();
    }
    // The columns of z span the directions that C does not see, so xp + z * y meets the
    // constraints for any y. That leaves an unconstrained least-squares problem in y: A * z
    // against what xp leaves over of B.
    const Eigen::MatrixXd z = lu.kernel();
    const Eigen::MatrixXd az = A * z;
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(az);
    // Rank is counted against the free directions, not against n: the samples fitted in the
    // least-squares sense need to settle just what the constraints leave open.
    if (qr.rank() < z.cols())
        return false;
    X = xp + z * qr.solve(B - A * xp);
    return X.allFinite();
}

// The fit's matrix as triplets: B-spline rows have few non-zeros, and large
// systems are solved sparsely.
struct SparseRows {
    Eigen::Index Rows = 0, Cols = 0;
    // Entries may name the same row and column more than once. Both consumers, setFromTriplets and
    // Dense, add such duplicates up, which gives += its usual meaning.
    std::vector<Eigen::Triplet<double>> Entries;
    SparseRows(Eigen::Index R, Eigen::Index C) : Rows(R), Cols(C) {}
    // Stands in for a matrix element, so that A(Row, f) += Coef compiles alike for this type and
    // for a dense Eigen matrix. It refers to the SparseRows it came from and is meant to be used
    // up within the expression.
    struct Ref {
        SparseRows &M;
        Eigen::Index R, C;
        void operator+=(double V) { M.Entries.emplace_back(R, C, V); }
    };
    Ref operator()(Eigen::Index R, Eigen::Index C) { return {*this, R, C}; }
    Eigen::MatrixXd Dense() const
    {
        Eigen::MatrixXd d = Eigen::MatrixXd::Zero(Rows, Cols);
        for (const auto &e : Entries)
            d(e.row(), e.col()) += e.value();
        return d;
    }
};

// Large unconstrained systems by the normal equations with a sparse LDL^T
// (banded for B-spline rows); small or constrained ones densely, by QR.
bool SolveFit(const SparseRows &A, const Eigen::MatrixXd &B, const Eigen::MatrixXd &C,
              const Eigen::MatrixXd &D, Eigen::MatrixXd &X)
{
    // Forming A^T A squares the condition number, the price of keeping the work sparse. This path
    // is therefore an attempt: whenever it looks doubtful, control falls through to the dense QR,
    // which decides about the rank. Constrained systems go there whatever their size.
    if (C.rows() == 0 && A.Cols > 120) {
        Eigen::SparseMatrix<double> a(A.Rows, A.Cols);
        a.setFromTriplets(A.Entries.begin(), A.Entries.end());
        const Eigen::SparseMatrix<double> ata = a.transpose() * a;
        const Eigen::MatrixXd atb = a.transpose() * B;
        const Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> ldlt(ata);
        if (ldlt.info() == Eigen::Success) {
            const Eigen::VectorXd d = ldlt.vectorD();
            const double big = d.cwiseAbs().maxCoeff();
            // The smallest pivot must be positive and not negligible beside the largest. A zero or
            // negative pivot, or one lost in rounding, marks a matrix that is singular or nearly
            // so, whose solution could be finite and still meaningless.
            if (d.minCoeff() > 1e-13 * big) {
                X = ldlt.solve(atb);
                if (X.allFinite())
                    return true;
            }
        }
    }
    // A dense copy past this many entries (512 MB) would not fit beside the
    // rest of a session; such a system is refused before it is built.
    constexpr double kMaxDenseEntries = double(1 << 26);
    // The product is formed in double because it could overflow an integer type. A system of 8192
    // x 8192 is exactly 2^26 entries and still passes; one more row is refused.
    if (static_cast<double>(A.Rows) * static_cast<double>(A.Cols) > kMaxDenseEntries) {
        VornWarningMsgPrintf("Least-squares fit: a dense system of %ld x %ld is too large for "
                             "memory; fit refused.\n",
                             static_cast<long>(A.Rows), static_cast<long>(A.Cols));
        return false;
    }
    return SolveConstrained(A.Dense(), B, C, D, X);
}

// Adds Coef times the mesh point Col (fixed or free) to row Row of the system.
template <class Matrix> struct RowWriterOf {
    // Taken by reference, like the other members: the writer owns nothing, and the system, the
    // index table and the fixed values must outlive it.
    Matrix &A;
    Eigen::MatrixXd &B;
    const std::vector<int> &FreeIndex; // -1 for fixed points
    const std::vector<double> *Fixed;  // values of fixed points, per coordinate
    int Size;
    void Add(int Row, int Col, double Coef)
    {
        // A free point contributes to its matrix column. A fixed one is a known number and moves
        // to the right-hand side with its sign changed: Coef 0.25 on a fixed value of 8 subtracts
        // 2 from B. The fixed values must therefore be in place before the first row is added.
        const int f = FreeIndex[static_cast<size_t>(Col)];
        if (f >= 0)
            A(Row, f) += Coef;
        else
            for (int c = 0; c < Size; ++c)
                B(Row, c) -= Coef * Fixed[c][static_cast<size_t>(Col)];
    }
};
using RowWriter = RowWriterOf<SparseRows>;
using DenseRowWriter = RowWriterOf<Eigen::MatrixXd>;

} // namespace

bool FitSizeAllowed(const char *Who, long long SampleCount, long long PointCount)
{
    if (SampleCount <= kMaxFitSamples && PointCount <= kMaxFitPoints)
        return true;
    VornWarningMsgPrintf("%s: a fit of %lld samples to %lld control points is too large (at most "
                         "%lld samples and %lld points); fit refused.\n",
                         Who, SampleCount, PointCount, kMaxFitSamples, kMaxFitPoints);
    return false;
}

// Sets up one row per sample plus the smoothing rows, solves for the free control points and
// writes them into Out beside the fixed ends. Out holds one vector per coordinate and is already
// overwritten when a later step fails, so its contents count only after true.
bool FitCtlPoints(const double *KV, int Len, int Order, const Samples &S, const Options &Opt,
                  std::vector<double> *Out)
{
    const int n = S.Count();
    // Periodic wins over ClampEnds, since a closed curve has no end points to hold.
    const bool clamp = Opt.ClampEnds && !Opt.Periodic;
    if (Len < 1 || Order < 1 || n == 0 || (clamp && Len < 2) || (Opt.Periodic && Len < Order))
        return false;
    // The knots the basis runs over: a periodic spline repeats Order - 1 points.
    const int evalLen = Opt.Periodic ? Len + Order - 1 : Len;
    if (evalLen < Order)
        return false;
    for (int c = 0; c < S.Size; ++c)
        Out[c].assign(static_cast<size_t>(Len), 0.0);
    std::vector<int> freeIndex(static_cast<size_t>(Len));
    int numFree = 0;
    // Maps each control point to its unknown, or to -1 when it is fixed. Clamped with Len 5 this
    // gives -1, 0, 1, 2, -1 and three unknowns.
    for (int i = 0; i < Len; ++i)
        freeIndex[static_cast<size_t>(i)] = clamp && (i == 0 || i == Len - 1) ? -1 : numFree++;
    // The end points take the first and the last sample in the order given, whatever their
    // parameters are. This must precede the row loops, which read these values through Fixed.
    if (clamp)
        for (int c = 0; c < S.Size; ++c) {
            Out[c][0] = S.Coords[c].front();
            Out[c][static_cast<size_t>(Len - 1)] = S.Coords[c].back();
        }
    if (numFree == 0)
        return true;

    const bool smooth = Opt.Smoothing > 0.0 && Len >= 3;
    // An open polygon has Len - 2 triples of neighbouring points, a closed one Len, because its
    // triples wrap round.
    const int smoothRows = smooth ? (Opt.Periodic ? Len : Len - 2) : 0;
    int numExact = 0;
    // Exact may be shorter than the sample list; samples beyond its end count as ordinary ones.
    for (int i = 0; i < n; ++i)
        numExact += static_cast<size_t>(i) < Opt.Exact.size() && Opt.Exact[static_cast<size_t>(i)];
    // Ordinary samples come first and smoothing rows after them, while exact samples become
    // constraints in c and d. With 10 samples, 3 of them exact, and 4 smoothing rows, a has 11
    // rows and c has 3.
    SparseRows a(n - numExact + smoothRows, numFree);
    Eigen::MatrixXd b = Eigen::MatrixXd::Zero(a.Rows, S.Size);
    Eigen::MatrixXd c = Eigen::MatrixXd::Zero(numExact, numFree);
    Eigen::MatrixXd d = Eigen::MatrixXd::Zero(numExact, S.Size);
    RowWriter fitRows{a, b, freeIndex, Out, S.Size};
    DenseRowWriter exactRows{c, d, freeIndex, Out, S.Size};
    double basis[CAGD_MAX_ORDER];
    for (int i = 0, fitRow = 0, exactRow = 0; i < n; ++i) {
        int first = 0;
        if (!BasisRow(KV, evalLen, Order, S.Params[static_cast<size_t>(i)], basis, first))
            return false;
        const bool exact =
            static_cast<size_t>(i) < Opt.Exact.size() && Opt.Exact[static_cast<size_t>(i)];
        const int row = exact ? exactRow++ : fitRow++;
        // Added rather than assigned, because the same row also collects the negative shares of
        // fixed points. Both right-hand sides start at zero for that reason.
        for (int cc = 0; cc < S.Size; ++cc)
            (exact ? d : b)(row, cc) += S.Coords[cc][static_cast<size_t>(i)];
        for (int j = 0; j < Order; ++j) {
            if (exact)
                exactRows.Add(row, (first + j) % Len, basis[j]);
            else
                fitRows.Add(row, (first + j) % Len, basis[j]);
        }
    }
    // The solver squares residuals, so the weight enters as its root: Smoothing 4 gives the
    // coefficients 2, -4, 2 and a penalty of 4 times the squared second difference. A negative
    // Smoothing makes this NaN, but then there are no smoothing rows to use it.
    const double sw = std::sqrt(Opt.Smoothing);
    for (int r = 0; r < smoothRows; ++r) {
        const int row = n - numExact + r;
        const double coef[3] = {sw, -2.0 * sw, sw};
        for (int j = 0; j < 3; ++j)
            fitRows.Add(row, (r + j) % Len, coef[j]);
    }
    Eigen::MatrixXd x;
    if (!SolveFit(a, b, c, d, x))
        return false;
    for (int i = 0; i < Len; ++i) {
        const int f = freeIndex[static_cast<size_t>(i)];
        if (f >= 0)
            for (int cc = 0; cc < S.Size; ++cc)
                Out[cc][static_cast<size_t>(i)] = x(f, cc);
    }
    return true;
}

// Fits several value columns over the same parameters at once. The matrix depends on the
// parameters alone, so one factorization serves them all, with one right-hand side per column.
bool FitColumns(const double *KV, int Len, int Order, const std::vector<double> &Params,
                const std::vector<std::vector<double>> &Columns, bool ClampEnds,
                std::vector<std::vector<double>> &Out)
{
    const int n = static_cast<int>(Params.size()), cols = static_cast<int>(Columns.size());
    if (Len < Order || n == 0 || (ClampEnds && Len < 2))
        return false;
    // Free points form one contiguous range, so an offset replaces an index table. Clamped with
    // Len 6 they are 1 to 4; with Len 2 the range is empty and the two end values are the whole
    // result.
    const int firstFree = ClampEnds ? 1 : 0, lastFree = ClampEnds ? Len - 2 : Len - 1;
    const int numFree = lastFree - firstFree + 1;
    Out.assign(static_cast<size_t>(cols), std::vector<double>(static_cast<size_t>(Len), 0.0));
    if (ClampEnds)
        for (int k = 0; k < cols; ++k) {
            Out[static_cast<size_t>(k)].front() = Columns[static_cast<size_t>(k)].front();
            Out[static_cast<size_t>(k)].back() = Columns[static_cast<size_t>(k)].back();
        }
    if (numFree <= 0)
        return true;
    SparseRows a(n, numFree);
    Eigen::MatrixXd b(n, cols);
    double basis[CAGD_MAX_ORDER];
    for (int i = 0; i < n; ++i) {
        int first = 0;
        if (!BasisRow(KV, Len, Order, Params[static_cast<size_t>(i)], basis, first))
            return false;
        // b is allocated without being cleared, so this assignment must come before the
        // subtraction of the fixed end points below.
        for (int k = 0; k < cols; ++k)
            b(i, k) = Columns[static_cast<size_t>(k)][static_cast<size_t>(i)];
        for (int j = 0; j < Order; ++j) {
            const int col = first + j;
            if (col >= firstFree && col <= lastFree)
                a(i, col - firstFree) += basis[j];
            else
                for (int k = 0; k < cols; ++k)
                    b(i, k) -= basis[j] * Out[static_cast<size_t>(k)][static_cast<size_t>(col)];
        }
    }
    Eigen::MatrixXd x;
    if (!SolveFit(a, b, Eigen::MatrixXd(0, numFree), Eigen::MatrixXd(0, cols), x))
        return false;
    for (int k = 0; k < cols; ++k)
        for (int j = 0; j < numFree; ++j)
            Out[static_cast<size_t>(k)][static_cast<size_t>(firstFree + j)] = x(j, k);
    return true;
}

// Fits a tensor-product spline in one to three directions to scattered samples. Without Fixed, Out
// is sized and cleared here; with it, Out must arrive at full size holding the fixed values, and
// just the free entries are replaced.
bool FitScattered(int Dims, const std::vector<double> *KV, const int *Len, const int *Order,
                  const std::vector<double> *Params, const Samples &Pts, double Smoothing,
                  const std::vector<bool> *Fixed, std::vector<double> *Out)
{
    int total = 1, stride[3] = {1, 1, 1};
    for (int d = 0; d < Dims; ++d) {
        // The first direction varies fastest in the flat index. Lengths 4, 3, 2 give strides 1, 4,
        // 12 and a total of 24 points.
        stride[d] = total;
        total *= Len[d];
    }
    std::vector<int> freeIndex(static_cast<size_t>(total));
    int numFree = 0;
    for (int i = 0; i < total; ++i)
        freeIndex[static_cast<size_t>(i)] =
            Fixed != nullptr && (*Fixed)[static_cast<size_t>(i)] ? -1 : numFree++;
    for (int c = 0; c < Pts.Size; ++c)
        if (Fixed == nullptr)
            Out[c].assign(static_cast<size_t>(total), 0.0);
    if (numFree == 0)
        return true;
    const int n = static_cast<int>(Params[0].size());
    int smoothRows = 0;
    if (Smoothing > 0.0)
        for (int d = 0; d < Dims; ++d)
            if (Len[d] >= 3)
                smoothRows += total / Len[d] * (Len[d] - 2);
    SparseRows a(n + smoothRows, numFree);
    Eigen::MatrixXd b = Eigen::MatrixXd::Zero(a.Rows, Pts.Size);
    RowWriter rows{a, b, freeIndex, Out, Pts.Size};
    double basis[3][CAGD_MAX_ORDER];
    int first[3] = {0, 0, 0};
    for (int i = 0; i < n; ++i) {
        for (int d = 0; d < Dims; ++d)
            if (!BasisRow(KV[d].data(), Len[d], Order[d], Params[d][static_cast<size_t>(i)],
                          basis[d], first[d]))
                return false;
        for (int c = 0; c < Pts.Size; ++c)
            b(i, c) += Pts.Coords[c][static_cast<size_t>(i)];
        // Directions that are not in use count as order 1, so that one triple loop covers one, two
        // and three dimensions.
        const int o0 = Order[0], o1 = Dims > 1 ? Order[1] : 1, o2 = Dims > 2 ? Order[2] : 1;
        for (int k = 0; k < o2; ++k)
            for (int j = 0; j < o1; ++j)
                for (int l = 0; l < o0; ++l) {
                    double coef = basis[0][l];
                    int col = first[0] + l;
                    if (Dims > 1) {
                        coef *= basis[1][j];
                        col += (first[1] + j) * stride[1];
                    }
                    if (Dims > 2) {
                        coef *= basis[2][k];
                        col += (first[2] + k) * stride[2];
                    }
                    if (coef != 0.0)
                        rows.Add(i, col, coef);
                }
    }
    // Second differences along every direction, scaled so that the penalty
    // does not depend on the number of samples.
    const double sw = std::sqrt(Smoothing * std::max(n, 1));
    int row = n;
    for (int d = 0; d < Dims && Smoothing > 0.0; ++d) {
        if (Len[d] < 3)
            continue;
        for (int base = 0; base < total; ++base) {
            // The position of base along direction d; a second difference starts there if two more
            // points follow. On a 4 x 3 mesh, base 1 starts one over points 1, 2, 3 along the
            // first direction and one over 1, 5, 9 along the second, while base 6 starts none.
            const int idx = base / stride[d] % Len[d];
            if (idx + 2 >= Len[d])
                continue;
            rows.Add(row, base, sw);
            rows.Add(row, base + stride[d], -2.0 * sw);
            rows.Add(row, base + 2 * stride[d], sw);
            ++row;
        }
    }
    Eigen::MatrixXd x;
    if (!SolveFit(a, b, Eigen::MatrixXd(0, numFree), Eigen::MatrixXd(0, Pts.Size), x))
        return false;
    for (int i = 0; i < total; ++i) {
        const int f = freeIndex[static_cast<size_t>(i)];
        if (f >= 0)
            for (int c = 0; c < Pts.Size; ++c)
                Out[c][static_cast<size_t>(i)] = x(f, c);
    }
    return true;
}

// The largest Euclidean distance between a sample and the spline at its parameter. A parameter
// outside the domain gives infinity, so a comparison with a tolerance fails; no samples give 0.
// Point indices do not wrap here, so a periodic spline needs its repeated points written out in
// Pts.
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

// Turns points into rising parameters from 0 to 1: each chord gets a step by Method, and the steps
// are summed and divided by their total. Chords of length 1 and 4 give 0, 0.2, 1 by chord length
// and 0, 1/3, 1 by the centripetal rule. Fewer than two points yield zeros.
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
                // A zero-length chord has no direction and counts as no turn. The clamp keeps acos
                // from giving NaN when rounding pushes the cosine just past 1.
                const double ang = den > 0.0 ? std::acos(std::clamp(dot / den, -1.0, 1.0)) : 0.0;
                return std::min(ang, M_PI / 2);
            };
            double s = dist[i];
            // Each chord grows by the turn at both of its ends, and the test on the sum avoids 0 /
            // 0 at coincident points. Two unit chords meeting at a right angle each become 1 + 1.5
            // * (pi / 2) * 1 / 2, about 2.18.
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
    // All points coincide, or a coordinate is NaN: fall back to uniform steps instead of dividing
    // by zero.
    if (!(total > 0.0)) {
        std::fill(step.begin(), step.end(), 1.0);
        total = static_cast<double>(step.size());
    }
    for (int i = 1; i < Num; ++i)
        t[static_cast<size_t>(i)] =
            t[static_cast<size_t>(i - 1)] + step[static_cast<size_t>(i - 1)] / total;
    // The running sum can miss 1 by rounding; the last parameter is set exactly so that it meets
    // the end of a domain that ends at 1.
    t.back() = 1.0;
    return t;
}

// Builds Len + Order knots with Order zeros in front and Order ones at the back, and places the
// interior ones by the parameters. Params must rise within 0 to 1 for the knots to rise as well.
std::vector<double> KnotsByAveraging(const std::vector<double> &Params, int Len, int Order)
{
    std::vector<double> kv(static_cast<size_t>(Len + Order), 0.0);
    std::fill(kv.end() - Order, kv.end(), 1.0);
    const int m = static_cast<int>(Params.size());
    const int interior = Len - Order;
    if (interior <= 0 || m < 2)
        return kv;
    // Order 1 would divide by Order - 1 = 0 below, so each knot goes midway between two
    // parameters, which leaves one sample in each constant piece when the parameters are distinct.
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
        // Other sample counts: d is the number of samples per knot span, and each knot is
        // interpolated between the two parameters around position j * d. With 10 samples and 2
        // interior knots d is 3.33, so the first knot is 2/3 of Params[2] plus 1/3 of Params[3].
        const double d = static_cast<double>(m) / (interior + 1);
        for (int j = 1; j <= interior; ++j) {
            const int i = static_cast<int>(j * d);
            const double alpha = j * d - i;
            // With fewer samples than spans d is below 1 and i can be 0; the lower bound then
            // keeps the index from becoming -1.
            kv[static_cast<size_t>(j + Order - 1)] =
                (1.0 - alpha) * Params[static_cast<size_t>(std::max(i - 1, 0))] +
                alpha * Params[static_cast<size_t>(std::min(i, m - 1))];
        }
    }
    return kv;
}

} // namespace vorn::fit
