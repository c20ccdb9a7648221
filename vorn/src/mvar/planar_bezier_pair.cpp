// Two planar Bezier curves crossing, A(t) = B(s), solved box by box with
// the control points of both curves over the box held in fixed arrays. The
// exclusion is the solver's (the differences a[k] - b[l] of one sign, with
// the same zero tolerance), so the pair is only settled here when the
// general solver would find the same crossings.
#include "mvar/planar_bezier_pair.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "mvar/zeros_settings.h"
#include "mvar/zeros_tangent.h"

namespace vorn::mvar::inter {

namespace {

constexpr int kMaxOrder = 8;
constexpr int kMaxBoxes = 4096;
constexpr int kStackSize = 96;
constexpr int kMaxCrossings = 64;
constexpr double kCut = 0.4897; // off the middle, as the general solver cuts
constexpr double kZeroTol = 1e-13;
// Boxes of at most this size that no test settles are tried for a single
// tangential zero (again at each quarter of the size), until this many
// attempts have failed.
constexpr double kTangentBelow = 0.125;
constexpr int kTangentFailures = 4;

// A curve's two coordinates' control points over a parameter interval.
struct Piece {
    double P[2][kMaxOrder];
    double T0, T1;
};

struct Box {
    Piece A, B;
    int Depth;
    double TangentTried; // size of the box (or an ancestor) last tried for a tangency
};

// The control points of the part over local [U0, U1] (de Casteljau twice).
void SubRange(const double *In, int Order, double U0, double U1, double *Out)
{
    double w[kMaxOrder];
    std::copy(In, In + Order, w);
    if (U1 < 1.0) // keep the left part of the cut at U1
        for (int r = 1; r < Order; ++r)
            for (int i = Order - 1; i >= r; --i)
                w[i] = w[i - 1] + U1 * (w[i] - w[i - 1]);
    const double u = U1 > 0.0 ? U0 / U1 : 0.0;
    if (u > 0.0) // keep the right part of the cut at u
        for (int r = 1; r < Order; ++r)
            for (int i = 0; i < Order - r; ++i)
                w[i] = w[i] + u * (w[i + 1] - w[i]);
    std::copy(w, w + Order, Out);
}

// Value of a Bezier polynomial at U and its derivative (in U).
void EvalWithDerivative(const double *P, int Order, double U, double &Value, double &Deriv)
{
    double w[kMaxOrder];
    std::copy(P, P + Order, w);
    for (int r = 1; r < Order - 1; ++r)
        for (int i = 0; i < Order - r; ++i)
            w[i] = w[i] + U * (w[i + 1] - w[i]);
    if (Order == 1) {
        Value = w[0];
        Deriv = 0.0;
        return;
    }
    Deriv = (Order - 1) * (w[1] - w[0]);
    Value = w[0] + U * (w[1] - w[0]);
}

void Range(const double *P, int N, double &Lo, double &Hi)
{
    Lo = Hi = P[0];
    for (int i = 1; i < N; ++i) {
        Lo = std::min(Lo, P[i]);
        Hi = std::max(Hi, P[i]);
    }
}

// Bounds of the derivative (in the curve's own parameter) over the piece.
void DerivRange(const Piece &C, int Order, int Coord, double &Lo, double &Hi)
{
    const double scale = (Order - 1) / (C.T1 - C.T0);
    Lo = HUGE_VAL;
    Hi = -HUGE_VAL;
    for (int i = 0; i + 1 < Order; ++i) {
        const double d = scale * (C.P[Coord][i + 1] - C.P[Coord][i]);
        Lo = std::min(Lo, d);
        Hi = std::max(Hi, d);
    }
    if (Order == 1)
        Lo = Hi = 0.0;
}

class Solver {
public:
    Solver(const CagdCrvStruct *A, const CagdCrvStruct *B, double SubdivTol, double NumericTol,
           bool Normalize)
        : OrdA(A->Order), OrdB(B->Order), SubdivTol(SubdivTol), NumericTol(NumericTol)
    {
        for (int c = 0; c < 2; ++c) {
            Load(A, c, CrvA[c]);
            Load(B, c, CrvB[c]);
            double loA, hiA, loB, hiB;
            Range(CrvA[c], OrdA, loA, hiA);
            Range(CrvB[c], OrdB, loB, hiB);
            // The largest |a[k] - b[l]|: the scale of the solver's equation.
            Scale[c] = std::max(std::fabs(hiA - loB), std::fabs(hiB - loA));
            ZeroTol[c] = std::max(kZeroTol, std::max(NumericTol, 0.0)) * Scale[c];
            ResidualScale[c] = Normalize && Scale[c] > 0.0 ? 1.0 / Scale[c] : 1.0;
        }
    }

    bool Run(std::vector<zeros::Point> &Out)
    {
        int top = 0, boxes = 0;
        Box &root = Stack[top++];
        for (int c = 0; c < 2; ++c) {
            std::copy(CrvA[c], CrvA[c] + OrdA, root.A.P[c]);
            std::copy(CrvB[c], CrvB[c] + OrdB, root.B.P[c]);
        }
        root.A.T0 = root.B.T0 = 0.0;
        root.A.T1 = root.B.T1 = 1.0;
        root.Depth = 0;
        root.TangentTried = HUGE_VAL;
        while (top > 0) {
            if (++boxes > kMaxBoxes)
                return false;
            Box box = Stack[--top];
            if (Excluded(box))
                continue;
            if (std::max(box.A.T1 - box.A.T0, box.B.T1 - box.B.T0) < SubdivTol)
                return false; // a tangency or a near miss: the general solver's clusters
            switch (Krawczyk(box)) {
            case Verdict::Empty:
                continue;
            case Verdict::Single:
                if (!Newton(box) || Found > kMaxCrossings)
                    return false;
                continue;
            case Verdict::Clipped:
                if (top >= kStackSize)
                    return false;
                Stack[top++] = box;
                continue;
            case Verdict::Unknown:
                break;
            }
            if (Tangent(box)) {
                if (Found > kMaxCrossings)
                    return false;
                continue;
            }
            if (top + 2 > kStackSize)
                return false;
            Split(box, Stack[top], Stack[top + 1]);
            top += 2;
        }
        for (int i = 0; i < Found; ++i)
            Out.push_back({Crossings[i][0], Crossings[i][1]});
        return true;
    }

private:
    enum class Verdict { Empty, Single, Clipped, Unknown };

    static void Load(const CagdCrvStruct *C, int Coord, double *Out)
    {
        const bool has = Coord + 1 <= CAGD_NUM_OF_PT_COORD(C->PType);
        for (int i = 0; i < C->Order; ++i)
            Out[i] = has ? C->Points[Coord + 1][i] : 0.0;
    }

    bool Excluded(const Box &X) const
    {
        for (int c = 0; c < 2; ++c) {
            double loA, hiA, loB, hiB;
            Range(X.A.P[c], OrdA, loA, hiA);
            Range(X.B.P[c], OrdB, loB, hiB);
            if (loA - hiB > ZeroTol[c] || loB - hiA > ZeroTol[c])
                return true;
        }
        return false;
    }

    // The Krawczyk operator K = c - Y f(c) + (I - Y J(X)) (X - c) over the
    // box X = [t0, t1] x [s0, s1]; every crossing in X lies in K.
    Verdict Krawczyk(Box &X) const
    {
        const double h[2] = {0.5 * (X.A.T1 - X.A.T0), 0.5 * (X.B.T1 - X.B.T0)};
        const double mid[2] = {X.A.T0 + h[0], X.B.T0 + h[1]};
        double f[2], jc[2][2], jlo[2][2], jhi[2][2];
        for (int c = 0; c < 2; ++c) {
            double va, da, vb, db;
            EvalWithDerivative(X.A.P[c], OrdA, 0.5, va, da);
            EvalWithDerivative(X.B.P[c], OrdB, 0.5, vb, db);
            f[c] = va - vb;
            jc[c][0] = da / (2.0 * h[0]);
            jc[c][1] = -db / (2.0 * h[1]);
            DerivRange(X.A, OrdA, c, jlo[c][0], jhi[c][0]);
            double lo, hi;
            DerivRange(X.B, OrdB, c, lo, hi);
            jlo[c][1] = -hi;
            jhi[c][1] = -lo;
        }
        const double det = jc[0][0] * jc[1][1] - jc[0][1] * jc[1][0];
        const double norm = std::max(std::fabs(jc[0][0]) + std::fabs(jc[0][1]),
                                     std::fabs(jc[1][0]) + std::fabs(jc[1][1]));
        if (!(std::fabs(det) > 1e-12 * norm * norm))
            return Verdict::Unknown;
        const double y[2][2] = {{jc[1][1] / det, -jc[0][1] / det}, {-jc[1][0] / det, jc[0][0] / det}};
        double k[2], r[2];
        for (int i = 0; i < 2; ++i) {
            k[i] = mid[i] - (y[i][0] * f[0] + y[i][1] * f[1]);
            r[i] = 0.0;
            for (int j = 0; j < 2; ++j) {
                // (Y J(X))_ij as an interval, then |I - Y J(X)|_ij.
                double lo = 0.0, hi = 0.0;
                for (int m = 0; m < 2; ++m) {
                    const double a = y[i][m] * jlo[m][j], b = y[i][m] * jhi[m][j];
                    lo += std::min(a, b);
                    hi += std::max(a, b);
                }
                const double d = i == j ? 1.0 : 0.0;
                r[i] += std::max(std::fabs(d - lo), std::fabs(d - hi)) * h[j];
            }
        }
        const double lo[2] = {X.A.T0, X.B.T0}, hi[2] = {X.A.T1, X.B.T1};
        double klo[2], khi[2];
        bool inside = true;
        for (int i = 0; i < 2; ++i) {
            klo[i] = k[i] - r[i];
            khi[i] = k[i] + r[i];
            if (!(klo[i] <= hi[i] && khi[i] >= lo[i]))
                return Verdict::Empty;
            // Inside (within rounding) and contracting: one crossing.
            const double slack = 1e-12 * (hi[i] - lo[i]);
            inside = inside && klo[i] >= lo[i] - slack && khi[i] <= hi[i] + slack && r[i] < h[i];
        }
        if (inside) {
            Start[0] = std::clamp(k[0], lo[0], hi[0]);
            Start[1] = std::clamp(k[1], lo[1], hi[1]);
            return Verdict::Single;
        }
        // Clip to K when it saves a good part of the box.
        const double nlo[2] = {std::max(lo[0], klo[0]), std::max(lo[1], klo[1])};
        const double nhi[2] = {std::min(hi[0], khi[0]), std::min(hi[1], khi[1])};
        if ((nhi[0] - nlo[0]) * (nhi[1] - nlo[1]) > 0.64 * (hi[0] - lo[0]) * (hi[1] - lo[1]))
            return Verdict::Unknown;
        Restrict(X.A, OrdA, nlo[0], nhi[0]);
        Restrict(X.B, OrdB, nlo[1], nhi[1]);
        return Verdict::Clipped;
    }

    static void Restrict(Piece &C, int Order, double T0, double T1)
    {
        const double w = C.T1 - C.T0;
        const double u0 = std::clamp((T0 - C.T0) / w, 0.0, 1.0), u1 = std::clamp((T1 - C.T0) / w, 0.0, 1.0);
        if (u0 <= 0.0 && u1 >= 1.0)
            return;
        for (int c = 0; c < 2; ++c)
            SubRange(C.P[c], Order, u0, u1, C.P[c]);
        C.T0 = T0;
        C.T1 = T1;
    }

    // Newton's method on the whole curves from the Krawczyk point; the
    // crossing is the box's only one, so it must stay in the box.
    bool Newton(const Box &X)
    {
        double t = Start[0], s = Start[1];
        double f[2] = {0.0, 0.0}, last = HUGE_VAL;
        for (int it = 0; it < 40; ++it) {
            double j[2][2];
            for (int c = 0; c < 2; ++c) {
                double va, da, vb, db;
                EvalWithDerivative(CrvA[c], OrdA, t, va, da);
                EvalWithDerivative(CrvB[c], OrdB, s, vb, db);
                f[c] = va - vb;
                j[c][0] = da;
                j[c][1] = -db;
            }
            const double det = j[0][0] * j[1][1] - j[0][1] * j[1][0];
            if (det == 0.0 || !std::isfinite(det))
                break;
            const double dt = -(j[1][1] * f[0] - j[0][1] * f[1]) / det;
            const double ds = -(-j[1][0] * f[0] + j[0][0] * f[1]) / det;
            t += dt;
            s += ds;
            // Done when the step reaches rounding or stops shrinking there.
            const double step = std::max(std::fabs(dt), std::fabs(ds));
            if (step <= 4e-16 || (step < 1e-10 && step >= last))
                break;
            last = step;
        }
        for (int c = 0; c < 2; ++c) {
            double va, da, vb, db;
            EvalWithDerivative(CrvA[c], OrdA, t, va, da);
            EvalWithDerivative(CrvB[c], OrdB, s, vb, db);
            f[c] = va - vb;
        }
        const double res = std::hypot(f[0] * ResidualScale[0], f[1] * ResidualScale[1]);
        if (!std::isfinite(res) || (NumericTol > 0.0 && !(res <= NumericTol)))
            return false;
        const double slackT = 1e-9 + 1e-6 * (X.A.T1 - X.A.T0), slackS = 1e-9 + 1e-6 * (X.B.T1 - X.B.T0);
        if (t < X.A.T0 - slackT || t > X.A.T1 + slackT || s < X.B.T0 - slackS || s > X.B.T1 + slackS)
            return false;
        if (Found >= kMaxCrossings)
            return false;
        Crossings[Found][0] = std::clamp(t, 0.0, 1.0);
        Crossings[Found][1] = std::clamp(s, 0.0, 1.0);
        ++Found;
        return true;
    }

    // A box holding a single tangential zero (zeros_tangent.h) gives it.
    bool Tangent(Box &X)
    {
        const double size = std::max(X.A.T1 - X.A.T0, X.B.T1 - X.B.T0);
        if (size > kTangentBelow || size > 0.25 * X.TangentTried || TangentFailed >= kTangentFailures ||
            Found >= kMaxCrossings)
            return false;
        X.TangentTried = size;
        // The equations A_c(t) - B_c(s) over the box: coefficients a_i - b_j.
        double coef[2][kMaxOrder * kMaxOrder];
        const int orders[2] = {OrdA, OrdB};
        std::vector<zeros::EquationPatch> eqs;
        for (int c = 0; c < 2; ++c) {
            for (int j = 0; j < OrdB; ++j)
                for (int i = 0; i < OrdA; ++i)
                    coef[c][j * OrdA + i] = X.A.P[c][i] - X.B.P[c][j];
            eqs.push_back({coef[c], orders, ZeroTol[c]});
        }
        double y[2] = {0.5, 0.5};
        if (!zeros::NearlySingularAt(eqs, 2, y))
            return false;
        bool degenerate = false;
        if (!zeros::SettleTangentialZero(eqs, 2, y, degenerate)) {
            TangentFailed = degenerate ? kTangentFailures : TangentFailed + 1;
            return false;
        }
        Crossings[Found][0] = std::clamp(X.A.T0 + y[0] * (X.A.T1 - X.A.T0), 0.0, 1.0);
        Crossings[Found][1] = std::clamp(X.B.T0 + y[1] * (X.B.T1 - X.B.T0), 0.0, 1.0);
        ++Found;
        return true;
    }

    // The box cut across its wider parameter.
    void Split(const Box &X, Box &Left, Box &Right) const
    {
        const bool alongT = X.A.T1 - X.A.T0 >= X.B.T1 - X.B.T0;
        const Piece &whole = alongT ? X.A : X.B;
        const int order = alongT ? OrdA : OrdB;
        Piece lo = whole, hi = whole;
        const double cut = whole.T0 + kCut * (whole.T1 - whole.T0);
        for (int c = 0; c < 2; ++c) {
            SubRange(whole.P[c], order, 0.0, kCut, lo.P[c]);
            SubRange(whole.P[c], order, kCut, 1.0, hi.P[c]);
        }
        lo.T1 = hi.T0 = cut;
        Left = X;
        Right = X;
        (alongT ? Left.A : Left.B) = lo;
        (alongT ? Right.A : Right.B) = hi;
        Left.Depth = Right.Depth = X.Depth + 1;
    }

    const int OrdA, OrdB;
    const double SubdivTol, NumericTol;
    double CrvA[2][kMaxOrder], CrvB[2][kMaxOrder];
    double Scale[2], ZeroTol[2], ResidualScale[2];
    mutable double Start[2] = {0.0, 0.0};
    Box Stack[kStackSize];
    double Crossings[kMaxCrossings][2];
    int Found = 0;
    int TangentFailed = 0;
};

bool Suits(const CagdCrvStruct *C)
{
    return C != nullptr && CAGD_IS_BEZIER_CRV(C) && !CAGD_IS_RATIONAL_PT(C->PType) &&
           CAGD_NUM_OF_PT_COORD(C->PType) <= 2 && C->Order >= 2 && C->Order <= kMaxOrder &&
           C->Length == C->Order;
}

} // namespace

bool SolvePlanarBezierPair(const CagdCrvStruct *A, const CagdCrvStruct *B, double SubdivTol,
                           double NumericTol, std::vector<zeros::Point> &Out)
{
    if (!Suits(A) || !Suits(B))
        return false;
    const ZeroSettings settings = CurrentZeroSettings();
    // Settings that change what the general solver reports keep it in charge.
    if (!settings.SingleSolutionTest || settings.DomainExtension != 0.0 ||
        settings.MaxSolutions < kMaxCrossings || settings.MaxSubdivisions < kMaxBoxes)
        return false;
    // The box stack is a few tens of kilobytes: on the heap, once per pair.
    auto solver = std::make_unique<Solver>(A, B, SubdivTol, NumericTol, settings.NormalizeConstraints);
    return solver->Run(Out);
}

} // namespace vorn::mvar::inter
