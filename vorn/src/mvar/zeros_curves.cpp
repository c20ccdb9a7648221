// The curve solver: n - 1 equations in n unknowns. Every branch of the
// solution set either reaches the boundary of the domain or is a closed loop;
// a loop has at least two points where its tangent is orthogonal to a fixed
// generic direction a. So the seeds are
//  - the solutions on every face of the domain (the system restricted to the
//    face: n - 1 equations in n - 1 unknowns), and
//  - the solutions of the system plus det [J; a] = 0 (n equations),
// both found by the point solver. From each seed not yet passed, the branch
// is traced by predictor (tangent step) and corrector (Newton on the
// equations and the plane through the predicted point orthogonal to the
// tangent), with steps shortened where the tangent turns or the corrector
// struggles, until the branch reaches the boundary or closes. A seed that
// cannot be traced (an isolated singular solution, such as a single touching
// point) stays a polyline of one point.
#include <algorithm>
#include <cmath>

#include <Eigen/Dense>

#include "mvar/zeros.h"
#include "mvar/zeros_turning.h"

namespace vorn::mvar::zeros {

namespace {

constexpr double kMaxTurn = 0.26; // radians between consecutive tangents (15 degrees)
constexpr double kMinStep = 1e-9; // relative to the domain
// A tangent whose component across a face is below this only touches the
// face (a tangential zero is only about 1e-8 precise, and so is its tangent).
constexpr double kTouching = 1e-6;

// Generic direction for the critical points (no axis or diagonal).
constexpr double kGeneric[8] = {1.0, 0.5773502691896258, 0.3819660112501051, 0.7071067811865476,
                                0.2679491924311227, 0.6180339887498949, 0.4142135623730950,
                                0.8660254037844386};

// The system restricted to x_Dir = t.
System Restrict(const System &S, int Dir, double t)
{
    System r;
    r.Dim = S.Dim - 1;
    r.SubdivTol = S.SubdivTol;
    r.NumericTol = S.NumericTol;
    r.Settings = S.Settings;
    for (size_t i = 0; i < S.Eqs.size(); ++i) {
        r.Eqs.push_back(IsoGrid(S.Eqs[i], Dir, t));
        r.Kinds.push_back(S.Kinds[i]);
    }
    return r;
}

// The zero tolerance of each equation as the point solver takes it, from the
// whole equation's largest coefficient (never below a face's).
std::vector<double> FaceTolerances(const System &S)
{
    std::vector<double> tol;
    for (const Grid &g : S.Eqs) {
        double m = 0.0;
        for (double v : g.Data)
            m = std::max(m, std::fabs(v));
        tol.push_back(std::max(1e-13, std::max(S.NumericTol, 0.0)) * m);
    }
    return tol;
}

// True when on every cell of the face x_Dir = lower (Side 0) or upper end
// (Side 1) some equality's coefficients keep one sign beyond Tol (see
// FaceTolerances): the point solver would find nothing there, so the face
// need not be restricted and searched.
bool FaceEmpty(const System &S, int Dir, int Side, const std::vector<double> &Tol)
{
    const std::vector<double> &tol = Tol;
    const Grid &g0 = S.Eqs[0];
    const int cells = g0.NumCells();
    for (int cell = 0; cell < cells; ++cell) {
        int rest = cell, along = 0;
        for (int d = 0; d <= Dir; ++d) {
            along = rest % g0.Cells(d);
            rest /= g0.Cells(d);
        }
        if (along != (Side == 0 ? 0 : g0.Cells(Dir) - 1))
            continue;
        bool excluded = false;
        for (size_t i = 0; i < S.Eqs.size() && !excluded; ++i) {
            if (S.Kinds[i] != Kind::Equal)
                continue;
            const Grid &g = S.Eqs[i];
            const int k = g.Orders[Dir], layer = Side == 0 ? 0 : k - 1;
            int stride = 1;
            for (int d = 0; d < Dir; ++d)
                stride *= g.Orders[d];
            const double *c = g.Coef(cell, 0);
            bool pos = true, neg = true;
            for (int above = 0, n = g.PatchPoints() / (stride * k); above < n && (pos || neg);
                 ++above)
                for (int below = 0; below < stride && (pos || neg); ++below) {
                    const double v = c[(above * k + layer) * stride + below];
                    pos = pos && v > tol[i];
                    neg = neg && v < -tol[i];
                }
            excluded = pos || neg;
        }
        if (!excluded)
            return false;
    }
    return true;
}

// The tracer's small matrices and vectors (at most kMaxDim rows and columns)
// live on the stack.
using SmallMat = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, 0, kMaxDim, kMaxDim>;
using SmallVec = Eigen::Matrix<double, Eigen::Dynamic, 1, 0, kMaxDim, 1>;

class Tracer {
public:
    Tracer(const System &S, double Step, int SliceDir = -1, int Slices = 0)
        : Sys(S), N(S.Dim), SliceDir(SliceDir), Slices(Slices)
    {
        for (int d = 0; d < N; ++d) {
            Lo[d] = S.Lo(d);
            Ext[d] = S.Hi(d) - S.Lo(d);
        }
        for (size_t i = 0; i < S.Kinds.size(); ++i)
            if (S.Kinds[i] == Kind::Equal)
                EqIdx.push_back(static_cast<int>(i));
        HMax = std::clamp(Step, 1e-6, 0.25);
        FTol = S.NumericTol > 0.0 ? S.NumericTol : 1e-10;
    }

    std::vector<Polyline> Run(bool &Complete);

private:
    struct Seed {
        Point Y;
        bool OnBoundary = false;
        int Face = -1; // d * 2 + side
        int Branch = -1; // index into Branches: a crossing of the curves
        bool Used = false;
    };

    const System &Sys;
    const int N;
    // Seeds on Slices hyperplanes across SliceDir in place of turning points.
    const int SliceDir, Slices;
    double Lo[kMaxDim], Ext[kMaxDim];
    std::vector<int> EqIdx;
    double HMax, FTol;
    std::vector<Seed> Seeds;
    std::vector<BranchPoint> Branches;
    double Dir[kMaxDim] = {0.0}; // the direction of the turning points
    // Scratch of EvalY (every equation's value and gradient).
    mutable std::vector<double> EvalValues, EvalGrads;
    int Steps = 0;
    bool BoundHit = false;

    Point ToX(const Point &Y) const
    {
        Point x(N);
        for (int d = 0; d < N; ++d)
            x[d] = Lo[d] + Y[d] * Ext[d];
        return x;
    }
    Point ToY(const Point &X) const
    {
        Point y(N);
        for (int d = 0; d < N; ++d)
            y[d] = (X[d] - Lo[d]) / Ext[d];
        return y;
    }
    void EvalY(const Point &Y, SmallVec &F, SmallMat &J) const;
    bool Tangent(const Point &Y, SmallVec &T) const;
    // The Jacobian at Y as the corrector leaves it comes back in J.
    bool Correct(Point &Y, const SmallVec &T, const Point &Pred, int FixDir, double FixValue,
                 SmallMat &J) const;
    // The unit null vector of J (false at a singular point).
    bool TangentOf(const SmallMat &J, SmallVec &T) const;
    void FindSeeds();
    void SolveUnpassedBranches();
    void Consume(const Point &A, const Point &B);
    // Marks the seeds within the subdivision tolerance of Y: a singular
    // solution (a touching point) is seen by several searches, one point.
    void ConsumeNear(const Point &Y);
    // Traces from Y along Sign * tangent; Closed tells whether it came back.
    Polyline TraceBranch(const Point &Start, double Sign, bool &Closed);
};

void Tracer::EvalY(const Point &Y, SmallVec &F, SmallMat &J) const
{
    const Point x = ToX(Y);
    std::vector<double> &f = EvalValues, &jac = EvalGrads;
    f.resize(Sys.Eqs.size());
    jac.resize(Sys.Eqs.size() * N);
    Eval(Sys, x.data(), f.data(), jac.data());
    const int m = static_cast<int>(EqIdx.size());
    F.resize(m);
    J.resize(m, N);
    for (int r = 0; r < m; ++r) {
        F(r) = f[EqIdx[r]];
        for (int d = 0; d < N; ++d)
            J(r, d) = jac[EqIdx[r] * N + d] * Ext[d];
    }
}

bool Tracer::Tangent(const Point &Y, SmallVec &T) const
{
    SmallVec f;
    SmallMat j;
    EvalY(Y, f, j);
    return TangentOf(j, T);
}

bool Tracer::TangentOf(const SmallMat &J, SmallVec &T) const
{
    Eigen::JacobiSVD<SmallMat> svd(J, Eigen::ComputeFullV);
    const SmallVec sv = svd.singularValues();
    // A rank-deficient Jacobian has no unique tangent (a singular point).
    if (sv.size() < N - 1 || !(sv(N - 2) > 1e-10 * std::max(1.0, sv(0))))
        return false;
    T = svd.matrixV().col(N - 1);
    return T.allFinite();
}

bool Tracer::Correct(Point &Y, const SmallVec &T, const Point &Pred, int FixDir,
                     double FixValue, SmallMat &j) const
{
    Y = Pred;
    const int m = static_cast<int>(EqIdx.size());
    SmallVec f;
    for (int it = 0; it < 8; ++it) {
        EvalY(Y, f, j);
        SmallMat a(N, N);
        SmallVec rhs(N);
        a.topRows(m) = j;
        rhs.head(m) = f;
        if (FixDir >= 0) {
            a.row(m).setZero();
            a(m, FixDir) = 1.0;
            rhs(m) = Y[FixDir] - FixValue;
        }
        else {
            a.row(m) = T.transpose();
            double dot = 0.0;
            for (int d = 0; d < N; ++d)
                dot += T(d) * (Y[d] - Pred[d]);
            rhs(m) = dot;
        }
        Eigen::FullPivLU<SmallMat> lu(a);
        if (!lu.isInvertible())
            return false;
        const SmallVec dy = lu.solve(rhs);
        if (!dy.allFinite())
            return false;
        double size = 0.0;
        for (int d = 0; d < N; ++d) {
            Y[d] -= dy(d);
            size = std::max(size, std::fabs(dy(d)));
        }
        if (size < 1e-14) {
            EvalY(Y, f, j);
            return f.lpNorm<Eigen::Infinity>() <= FTol;
        }
    }
    EvalY(Y, f, j);
    return f.lpNorm<Eigen::Infinity>() <= FTol;
}

void Tracer::FindSeeds()
{
    // Faces of the domain.
    const std::vector<double> faceTol = FaceTolerances(Sys);
    for (int d = 0; d < N; ++d)
        for (int side = 0; side < 2; ++side) {
            if (FaceEmpty(Sys, d, side, faceTol))
                continue;
            const double t = side == 0 ? Sys.Lo(d) : Sys.Hi(d);
            const System face = Restrict(Sys, d, t);
            bool complete = true;
            for (const Point &p : SolvePoints(face, &complete)) {
                Point x(N);
                for (int e = 0, o = 0; e < N; ++e)
                    x[e] = e == d ? t : p[o++];
                Seed s;
                s.Y = ToY(x);
                s.OnBoundary = true;
                s.Face = d * 2 + side;
                Seeds.push_back(s);
            }
            BoundHit = BoundHit || !complete;
        }
    if (SliceDir >= 0) {
        for (int k = 1; k <= Slices; ++k) {
            // Off the middle, as the point solver cuts its boxes.
            const double t = Sys.Lo(SliceDir) +
                             (k - 0.4897) / Slices * (Sys.Hi(SliceDir) - Sys.Lo(SliceDir));
            bool complete = true;
            for (const Point &p : SolvePoints(Restrict(Sys, SliceDir, t), &complete)) {
                Point x(N);
                for (int e = 0, o = 0; e < N; ++e)
                    x[e] = e == SliceDir ? t : p[o++];
                Seed s;
                s.Y = ToY(x);
                Seeds.push_back(s);
            }
            BoundHit = BoundHit || !complete;
        }
        return;
    }
    // Points where the tangent is orthogonal to a generic direction (in the
    // normalised parameters). Crossings of the curves come back as branch
    // points: seeds whose boxes are solved only when no branch passes them.
    double a[kMaxDim];
    for (int d = 0; d < N; ++d)
        a[d] = kGeneric[d % 8] / Ext[d] * (d >= 8 ? 0.5 : 1.0);
    std::copy(a, a + N, Dir);
    TurningSearch found = FindTurningPoints(Sys, a, !Sys.Settings.CriticalPoints);
    for (const Point &p : found.Turning) {
        Seed s;
        s.Y = ToY(p);
        Seeds.push_back(s);
    }
    for (size_t b = 0; b < found.Branches.size(); ++b) {
        Seed s;
        s.Y = ToY(found.Branches[b].X);
        s.Branch = static_cast<int>(b);
        Seeds.push_back(s);
    }
    Branches = std::move(found.Branches);
    BoundHit = BoundHit || !found.Complete;
}

// A branch point no traced curve passed: its box is searched for turning
// points after all (a loop through the crossing has one there or beyond).
void Tracer::SolveUnpassedBranches()
{
    const size_t count = Seeds.size();
    for (size_t i = 0; i < count; ++i) {
        if (Seeds[i].Branch < 0)
            continue;
        const bool passed = Seeds[i].Used;
        Seeds[i].Used = true;
        if (passed)
            continue;
        bool complete = true;
        for (const Point &p : TurningPointsNear(Sys, Branches[Seeds[i].Branch], Dir, complete)) {
            Seed s;
            s.Y = ToY(p);
            Seeds.push_back(s);
        }
        BoundHit = BoundHit || !complete;
    }
}

// Marks the seeds lying on the segment A-B (up to the chord's own error).
void Tracer::Consume(const Point &A, const Point &B)
{
    double len2 = 0.0;
    for (int d = 0; d < N; ++d)
        len2 += (B[d] - A[d]) * (B[d] - A[d]);
    const double tol = std::max(0.25 * std::sqrt(len2), 1e-7);
    for (Seed &s : Seeds) {
        if (s.Used)
            continue;
        double t = 0.0;
        if (len2 > 0.0) {
            for (int d = 0; d < N; ++d)
                t += (s.Y[d] - A[d]) * (B[d] - A[d]);
            t = std::clamp(t / len2, 0.0, 1.0);
        }
        double dist2 = 0.0;
        for (int d = 0; d < N; ++d) {
            const double q = A[d] + t * (B[d] - A[d]) - s.Y[d];
            dist2 += q * q;
        }
        if (dist2 <= tol * tol)
            s.Used = true;
    }
}

void Tracer::ConsumeNear(const Point &Y)
{
    const double tol = std::max(Sys.SubdivTol, 1e-7);
    for (Seed &s : Seeds) {
        double m = 0.0;
        for (int d = 0; d < N; ++d)
            m = std::max(m, std::fabs(s.Y[d] - Y[d]));
        if (m <= tol)
            s.Used = true;
    }
}

Polyline Tracer::TraceBranch(const Point &Start, double Sign, bool &Closed)
{
    Closed = false;
    Polyline line{Start};
    SmallVec t;
    if (!Tangent(Start, t))
        return line;
    t *= Sign;
    Point y = Start;
    double h = HMax, travelled = 0.0;
    while (true) {
        if (++Steps > Sys.Settings.MaxTraceSteps) {
            BoundHit = true;
            return line;
        }
        // Close a loop that comes back to its start.
        double toStart2 = 0.0, dotStart = 0.0;
        for (int d = 0; d < N; ++d) {
            toStart2 += (Start[d] - y[d]) * (Start[d] - y[d]);
            dotStart += t(d) * (Start[d] - y[d]);
        }
        if (travelled > 2.0 * h && dotStart > 0.0 && std::sqrt(toStart2) <= 1.2 * h) {
            Consume(y, Start);
            line.push_back(Start);
            Closed = true;
            return line;
        }
        // Predictor, cut at the boundary of the domain.
        double hStep = h;
        int fixDir = -1;
        double fixValue = 0.0;
        for (int d = 0; d < N; ++d) {
            const double bound = t(d) > 0.0 ? 1.0 : 0.0;
            if (t(d) == 0.0)
                continue;
            // A branch touching the face it lies on goes on along it.
            if (std::fabs(t(d)) < kTouching && std::fabs(y[d] - bound) < 1e-12)
                continue;
            const double reach = (bound - y[d]) / t(d);
            if (reach < hStep) {
                hStep = std::max(reach, 0.0);
                fixDir = d;
                fixValue = bound;
            }
        }
        if (fixDir >= 0 && hStep < 1e-12) {
            // Already on the boundary and heading out: the branch ends here.
            return line;
        }
        Point pred(N), next;
        for (int d = 0; d < N; ++d)
            pred[d] = y[d] + hStep * t(d);
        SmallMat jNext;
        const bool ok = Correct(next, t, pred, fixDir, fixValue, jNext);
        SmallVec tn;
        double move = 0.0, dist = 0.0;
        if (ok) {
            for (int d = 0; d < N; ++d) {
                move = std::max(move, std::fabs(next[d] - pred[d]));
                dist += (next[d] - y[d]) * (next[d] - y[d]);
            }
            dist = std::sqrt(dist);
        }
        bool good = ok && move <= 0.5 * std::max(hStep, 1e-12) && dist > 0.0;
        for (int d = 0; good && d < N; ++d)
            good = next[d] >= -1e-9 && next[d] <= 1.0 + 1e-9;
        if (good && TangentOf(jNext, tn)) {
            if (tn.dot(t) < 0.0)
                tn = -tn;
            const double turn = std::acos(std::clamp(tn.dot(t), -1.0, 1.0));
            good = turn <= kMaxTurn;
        }
        else if (good) {
            // No tangent at the new point: a singular point; stop there.
            Consume(y, next);
            line.push_back(next);
            return line;
        }
        if (!good) {
            h *= 0.5;
            if (h < kMinStep)
                return line; // the branch cannot be followed further
            continue;
        }
        Consume(y, next);
        line.push_back(next);
        travelled += dist;
        if (fixDir >= 0 && std::fabs(tn(fixDir)) >= kTouching)
            return line; // reached the boundary
        y = next;
        t = tn;
        h = std::min(HMax, h * 1.5);
    }
}

std::vector<Polyline> Tracer::Run(bool &Complete)
{
    FindSeeds();
    std::vector<Polyline> out;
    std::vector<Point> singles;
    // Boundary seeds first: each branch from them ends on the boundary.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1)
            SolveUnpassedBranches();
        for (size_t i = 0; i < Seeds.size(); ++i) {
            if (Seeds[i].Used || Seeds[i].OnBoundary != (pass == 0))
                continue;
            Seeds[i].Used = true;
            const Point start = Seeds[i].Y;
            SmallVec t;
            if (!Tangent(start, t)) {
                ConsumeNear(start);
                singles.push_back(start);
                continue;
            }
            double sign = 1.0;
            bool both = pass == 1;
            if (pass == 0) {
                const int d = Seeds[i].Face / 2;
                const double inward = Seeds[i].Face % 2 == 0 ? 1.0 : -1.0;
                if (std::fabs(t(d)) < kTouching)
                    both = true; // touching the face
                else
                    sign = t(d) * inward > 0.0 ? 1.0 : -1.0;
            }
            bool closed = false;
            Polyline a = TraceBranch(start, sign, closed);
            if (!closed && both) {
                bool closedB = false;
                Polyline b = TraceBranch(start, -sign, closedB);
                std::reverse(b.begin(), b.end());
                b.insert(b.end(), a.begin() + 1, a.end());
                a = std::move(b);
            }
            if (a.size() == 1) {
                ConsumeNear(start);
                singles.push_back(start);
            }
            else
                out.push_back(std::move(a));
        }
    }
    for (Polyline &p : out)
        for (Point &y : p)
            y = ToX(y);
    for (const Point &y : singles)
        out.push_back({ToX(y)});
    if (Sys.Settings.CriticalPoints)
        for (const Seed &s : Seeds)
            if (!s.OnBoundary)
                out.push_back({ToX(s.Y)});
    if (BoundHit && Sys.ReportBounds)
        VornWarningMsg("MvarMVsZeros1D: a bound of the solver was reached; the curves may be "
                       "incomplete");
    Complete = !BoundHit;
    return out;
}

// Where the curve leaves the region of the inequalities between In (inside)
// and Out (outside): the violated inequality taken as an equation, from the
// chord's crossing, by Newton on the curve. False when that fails.
bool CutPoint(const System &S, const Point &In, const Point &Out, Point &Cut)
{
    std::vector<double> fIn(S.Eqs.size()), fOut(S.Eqs.size());
    Eval(S, In.data(), fIn.data(), nullptr);
    Eval(S, Out.data(), fOut.data(), nullptr);
    const double tol = std::fabs(S.NumericTol) + 1e-12;
    for (size_t i = 0; i < S.Eqs.size(); ++i) {
        const bool violated = (S.Kinds[i] == Kind::Positive && fOut[i] < -tol) ||
                              (S.Kinds[i] == Kind::Negative && fOut[i] > tol);
        if (!violated || fIn[i] == fOut[i])
            continue;
        const double a = std::clamp(fIn[i] / (fIn[i] - fOut[i]), 0.0, 1.0);
        Cut = In;
        for (size_t d = 0; d < Cut.size(); ++d)
            Cut[d] += a * (Out[d] - In[d]);
        System edge = S;
        edge.Kinds[i] = Kind::Equal;
        const double res = Polish(edge, Cut);
        double span = 0.0, off = 0.0;
        for (size_t d = 0; d < Cut.size(); ++d) {
            span += (Out[d] - In[d]) * (Out[d] - In[d]);
            off += (Cut[d] - In[d]) * (Cut[d] - In[d]);
        }
        return res <= std::max(S.NumericTol, 1e-10) && off <= 4.0 * span;
    }
    return false;
}

// The runs of each polyline whose vertices satisfy the inequalities, each
// cut end moved to where the curve crosses the region's boundary.
std::vector<Polyline> KeepWhereInequalitiesHold(const System &S, const std::vector<Polyline> &Lines)
{
    std::vector<Polyline> out;
    for (const Polyline &line : Lines) {
        std::vector<Polyline> runs;
        Polyline run;
        bool cut = false;
        for (size_t k = 0; k < line.size(); ++k) {
            const Point &p = line[k];
            Point edge;
            if (InequalitiesHold(S, p.data())) {
                if (run.empty() && k > 0 && CutPoint(S, p, line[k - 1], edge))
                    run.push_back(edge);
                run.push_back(p);
                continue;
            }
            cut = true;
            if (!run.empty()) {
                if (CutPoint(S, run.back(), p, edge))
                    run.push_back(edge);
                runs.push_back(std::move(run));
            }
            run.clear();
        }
        if (!run.empty())
            runs.push_back(std::move(run));
        // A loop cut open is one run through its start: its last run goes on
        // into its first.
        const bool closed = line.size() > 2 && line.front() == line.back();
        if (closed && cut && runs.size() >= 2 && runs.front().front() == line.front() &&
            runs.back().back() == line.back()) {
            Polyline &last = runs.back();
            last.insert(last.end(), runs.front().begin() + 1, runs.front().end());
            runs.erase(runs.begin());
        }
        for (Polyline &r : runs)
            out.push_back(std::move(r));
    }
    return out;
}

// Joins polylines whose ends meet (within Tol), as long as any do.
void JoinAtEnds(std::vector<Polyline> &Lines, double Tol)
{
    auto close = [Tol](const Point &a, const Point &b) {
        double m = 0.0;
        for (size_t d = 0; d < a.size(); ++d)
            m = std::max(m, std::fabs(a[d] - b[d]));
        return m <= Tol;
    };
    bool joined = true;
    while (joined) {
        joined = false;
        for (size_t i = 0; i < Lines.size() && !joined; ++i)
            for (size_t j = i + 1; j < Lines.size() && !joined; ++j) {
                Polyline &a = Lines[i], &b = Lines[j];
                if (a.size() < 2 || b.size() < 2)
                    continue;
                if (close(a.back(), b.back()))
                    std::reverse(b.begin(), b.end());
                else if (close(a.front(), b.front()))
                    std::reverse(a.begin(), a.end());
                else if (close(a.front(), b.back()))
                    std::swap(a, b);
                if (!close(a.back(), b.front()))
                    continue;
                a.insert(a.end(), b.begin() + 1, b.end());
                Lines.erase(Lines.begin() + static_cast<long>(j));
                joined = true;
            }
    }
}

} // namespace

namespace {

std::vector<Polyline> Curves(const System &S, double Step, int SliceDir, int Slices,
                             bool *Complete)
{
    bool complete = true;
    std::vector<Polyline> out;
    if (S.Eqs.empty() || S.Dim < 2 || S.NumEqualities() != S.Dim - 1) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        complete = false;
    }
    else {
        Tracer tracer(S, Step, SliceDir, Slices);
        out = tracer.Run(complete);
        if (S.NumEqualities() != static_cast<int>(S.Eqs.size()))
            out = KeepWhereInequalitiesHold(S, out);
        if (S.Settings.MergeSingularPoints) {
            double scale = 0.0;
            for (int d = 0; d < S.Dim; ++d)
                scale = std::max(scale, S.Hi(d) - S.Lo(d));
            JoinAtEnds(out, 1e-7 * scale);
        }
    }
    if (Complete != nullptr)
        *Complete = complete;
    return out;
}

} // namespace

std::vector<Polyline> SolveCurves(const System &S, double Step, bool *Complete)
{
    return Curves(S, Step, -1, 0, Complete);
}

std::vector<Polyline> SolveCurvesBySlices(const System &S, double Step, int Dir, int Slices,
                                          bool *Complete)
{
    if (Dir < 0 || Dir >= S.Dim || Slices < 1) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        if (Complete != nullptr)
            *Complete = false;
        return {};
    }
    return Curves(S, Step, Dir, Slices, Complete);
}

} // namespace vorn::mvar::zeros
