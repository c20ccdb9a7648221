// Bisectors of curves and points, medial axes, Voronoi cells and tangent
// circles (mvar_crv_bisect.h). A point P with its foot on the normal space
// of a freeform X / W satisfies equations linear in P:
//   (W P - X) . (W X_k - W_k X) = 0 for every partial k,
//   2 wa wb (wa Xb - wb Xa) . P = wa^2 |Xb|^2 - wb^2 |Xa|^2 (as far from
//   A's foot as from B's).
// The first n of them give P = Num / Det by Cramer's rule; a further one,
// R . P = h, becomes the polynomial R . Num - h Det over the joint
// parameters, the equation the solver traces or solves.
#include "mvar_crv_bisect.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "mvar/app_algebra.h"
#include "mvar/inter_common.h"
#include "common/exception_guard.h"
#include "symb.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;
using namespace vorn::mvar::app;
using zeros::Point;

namespace {

Grid Times(const Grid &G, double K)
{
    return AddScalars(G, G, K - 1.0);
}

// P on the normal space of H along direction Dir.
Row NormalRow(const HomVec3 &H, int Dir)
{
    const Vec3 xd = Derive(H.X, Dir);
    Row r;
    if (!H.Rational) {
        r.R = xd;
        r.H = Dot(H.X, xd);
        return r;
    }
    const Vec3 y = Add(Scale(xd, H.W), Scale(H.X, DeriveScalar(H.W, Dir)), -1.0);
    r.R = Scale(y, H.W);
    r.H = Dot(H.X, y);
    return r;
}

// |P - A| = |P - B|.
Row EquidistantRow(const HomVec3 &A, const HomVec3 &B)
{
    Row r;
    if (!A.Rational && !B.Rational) {
        const Vec3 d = Add(B.X, A.X, -1.0);
        r.R = Add(d, d, 1.0);
        r.H = AddScalars(Dot(B.X, B.X), Dot(A.X, A.X), -1.0);
        return r;
    }
    const Vec3 d = Add(Scale(B.X, A.W), Scale(A.X, B.W), -1.0);
    r.R = Scale(d, Times(MultScalars(A.W, B.W), 2.0));
    r.H = AddScalars(MultScalars(MultScalars(A.W, A.W), Dot(B.X, B.X)),
                     MultScalars(MultScalars(B.W, B.W), Dot(A.X, A.X)), -1.0);
    return r;
}

// P on the line through (1 - Alpha) A + Alpha Q orthogonal to Q - A, Q a
// fixed point: (W P - M) . (Q W - X) = 0, M = (1 - Alpha) X + Alpha W Q.
Row PointSectorRow(const HomVec3 &A, const double *Q, double Alpha)
{
    Vec3 d, m;
    for (int c = 0; c < 3; ++c) {
        d.C[c] = AddScalars(Times(A.W, Q[c]), A.X.C[c], -1.0);
        m.C[c] = AddScalars(Times(A.X.C[c], 1.0 - Alpha), Times(A.W, Alpha * Q[c]), 1.0);
    }
    Row r;
    r.R = A.Rational ? Scale(d, A.W) : d;
    r.H = Dot(m, d);
    return r;
}

// P on the plane through (1 - Alpha) A + Alpha B orthogonal to B - A:
// (wa wb P - M) . D = 0, D = wa Xb - wb Xa, M = (1 - Alpha) wb Xa + Alpha
// wa Xb.
Row SectorRow(const HomVec3 &A, const HomVec3 &B, double Alpha)
{
    Row r;
    if (!A.Rational && !B.Rational) {
        const Vec3 d = Add(B.X, A.X, -1.0);
        r.R = d;
        r.H = Dot(Add(Scale(A.X, Times(A.W, 1.0 - Alpha)), Scale(B.X, Times(A.W, Alpha))), d);
        return r;
    }
    const Vec3 d = Add(Scale(B.X, A.W), Scale(A.X, B.W), -1.0);
    r.R = Scale(d, MultScalars(A.W, B.W));
    r.H = Dot(Add(Scale(A.X, Times(B.W, 1.0 - Alpha)), Scale(B.X, Times(A.W, Alpha))), d);
    return r;
}

// R . Num - h Det: the row's equation with P = Num / Det, times Det.
Grid Leftover(const Row &R, const Solved &S)
{
    Grid g = MultScalars(R.R.C[0], S.Num[0]);
    for (int c = 1; c < S.N; ++c)
        g = AddScalars(g, MultScalars(R.R.C[c], S.Num[c]), 1.0);
    return AddScalars(g, MultScalars(R.H, S.Det), -1.0);
}

// The Euclidean point of parameters X (N coordinates), or false where the
// rows are (nearly) dependent: the normal spaces meet at infinity.
bool PointAt(const Solved &S, const double *X, double *P)
{
    const double det = ValueAt(S.Det, X);
    double size = 0.0, num[3] = {0.0, 0.0, 0.0};
    for (int c = 0; c < S.N; ++c) {
        num[c] = ValueAt(S.Num[c], X);
        size = std::max(size, std::fabs(num[c]));
    }
    if (det == 0.0 || !(std::fabs(det) > 1e-12 * size))
        return false;
    for (int c = 0; c < 3; ++c)
        P[c] = c < S.N ? num[c] / det : 0.0;
    return true;
}

// Whether every row holds at parameters X for the point P: where the
// first rows are dependent (two feet at one point) their leftovers vanish
// with them, for points that are no solution.
bool RowsHold(const std::vector<Row> &Rows, const double *X, const double *P)
{
    for (const Row &r : Rows) {
        double lhs = 0.0, scale = 0.0;
        for (int c = 0; c < 3; ++c) {
            const double rc = ValueAt(r.R.C[c], X);
            lhs += rc * P[c];
            scale += std::fabs(rc * P[c]);
        }
        const double h = ValueAt(r.H, X);
        scale += std::fabs(h);
        if (std::fabs(lhs - h) > 1e-8 * scale)
            return false;
    }
    return true;
}

// The freeforms in homogeneous form at the given directions; Planar drops
// every coordinate past y.
bool Place(const std::vector<const MvarMVStruct *> &MVs, const std::vector<int> &Start, int Dim,
           bool Planar, std::vector<HomVec3> &Out)
{
    if (!PlaceHomogeneous(MVs, Start, Dim, Out))
        return false;
    for (HomVec3 &h : Out) {
        if (Planar)
            std::fill(h.X.C[2].Data.begin(), h.X.C[2].Data.end(), 0.0);
        if (!h.Rational)
            h.W = DropConstantDirs(h.W, 1e-15);
    }
    return true;
}

bool IsPlanar(const CagdCrvStruct *Crv)
{
    if (Crv == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_CRV);
        return false;
    }
    if (CAGD_NUM_OF_PT_COORD(Crv->PType) < 2) {
        VornMvarFatalError(CAGD_ERR_WRONG_PT_TYPE);
        return false;
    }
    return true;
}

double Dist2D(const double *A, const double *B)
{
    return std::hypot(A[0] - B[0], A[1] - B[1]);
}

// A point of a traced bisector: P (x, y), the feet's parameters t and s and
// the distance R to both feet.
struct BisectPt {
    double P[2];
    double T, S, R;
};
using BisectRun = std::vector<BisectPt>;

// Size of a curve's control polygon's box (a scale for tolerances).
double CrvSize(const CagdCrvStruct *Crv)
{
    double lo[3], hi[3];
    CrvBox(Crv, lo, hi);
    return std::max({hi[0] - lo[0], hi[1] - lo[1], 1e-300});
}

// The traced bisector of two planar curves as runs of points where it is
// finite.
// The bisector system of two planar curves over (t, s): P = Num / Det on
// the first curve's normal line at t as far from both feet, and the
// leftover of the second curve's normal line at s, zero on the bisector.
struct PlanarPair {
    Solved P;
    Grid Left;
};

bool PlanarPairSetup(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, PlanarPair &Out)
{
    if (!IsPlanar(Crv1) || !IsPlanar(Crv2))
        return false;
    MVPtr mv1(MvarCnvrtCrvToMV(Crv1)), mv2(MvarCnvrtCrvToMV(Crv2));
    if (mv1 == nullptr || mv2 == nullptr)
        return false;
    std::vector<HomVec3> h;
    if (!Place({mv1.get(), mv2.get()}, {0, 1}, 2, true, h))
        return false;
    Out.P = SolveRows({NormalRow(h[0], 0), EquidistantRow(h[0], h[1])}, 2);
    Out.Left = Leftover(NormalRow(h[1], 1), Out.P);
    return true;
}

// The parameter of direction Dir as a scalar grid over Layout's cells.
Grid ParamGrid(const Grid &Layout, int Dir)
{
    Grid g;
    g.CopyLayout(Layout);
    g.PType = CAGD_PT_E1_TYPE;
    for (int d = 0; d < g.Dim; ++d)
        g.Orders[d] = d == Dir ? 2 : 1;
    g.Data.resize(static_cast<size_t>(g.NumCells()) * 2);
    for (int cell = 0; cell < g.NumCells(); ++cell) {
        int idx = cell;
        for (int d = 0; d < Dir; ++d)
            idx /= g.Cells(d);
        idx %= g.Cells(Dir);
        g.Coef(cell, 0)[0] = g.Breaks[Dir][idx];
        g.Coef(cell, 0)[1] = g.Breaks[Dir][idx + 1];
    }
    return g;
}

bool TraceBisector(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double Step, double SubdivTol,
                   double NumericTol, std::vector<BisectRun> &Out, PlanarPair *PairOut = nullptr)
{
    PlanarPair local;
    PlanarPair &pair = PairOut != nullptr ? *PairOut : local;
    if (!PlanarPairSetup(Crv1, Crv2, pair))
        return false;
    const Solved &s = pair.P;
    zeros::System sys = NewSystem(SubdivTolOf(SubdivTol), NumericTolOf(NumericTol));
    if (!zeros::AddGrid(sys, pair.Left, zeros::Kind::Equal))
        return false;
    const double size = std::max(CrvSize(Crv1), CrvSize(Crv2));
    const double step = Step > 0.0 ? std::min(Step, 0.25) : 0.01;
    for (const zeros::Polyline &line : zeros::SolveCurves(sys, step)) {
        BisectRun run;
        auto flush = [&]() {
            if (run.size() >= 2)
                Out.push_back(run);
            run.clear();
        };
        for (Point x : line) {
            // Newton may leave the domain by a rounding.
            for (int d = 0; d < 2; ++d)
                x[d] = std::clamp(x[d], sys.Lo(d), sys.Hi(d));
            double p[3], a[3], b[3];
            if (!PointAt(s, x.data(), p) || !CrvPoint(Crv1, x[0], a) || !CrvPoint(Crv2, x[1], b)) {
                flush();
                continue;
            }
            const double ra = Dist2D(p, a), rb = Dist2D(p, b);
            // Far out the point is only as precise as the rows' rounding.
            if (std::fabs(ra - rb) > 1e-6 * std::max(size, ra)) {
                flush();
                continue;
            }
            run.push_back({{p[0], p[1]}, x[0], x[1], 0.5 * (ra + rb)});
        }
        flush();
    }
    return true;
}

void AppendRun(CagdCrvStruct **&Tail, const std::vector<BisectPt> &Run)
{
    std::vector<Point> pts;
    for (const BisectPt &b : Run)
        pts.push_back({b.P[0], b.P[1]});
    AppendLinearCurve(Tail, pts, 2);
}

// Nearest distance from P (x, y) to a curve.
class NearestDist
{
  public:
    explicit NearestDist(const CagdCrvStruct *Crv) : Crv(Crv), Prep(SymbDistCrvPointPrep(Crv)) {}
    ~NearestDist() { SymbDistCrvPointFree(Prep); }
    NearestDist(const NearestDist &) = delete;
    NearestDist &operator=(const NearestDist &) = delete;
    double operator()(const double *P) const
    {
        const double q[3] = {P[0], P[1], 0.0};
        const double t = SymbDistCrvPoint(Crv, Prep, q, TRUE, 1e-4, 0);
        double f[3];
        if (!CrvPoint(Crv, t, f))
            return 0.0;
        return Dist2D(f, q);
    }

  private:
    const CagdCrvStruct *Crv;
    SymbDistCrvPointPrepStruct *Prep;
};

// The planar copy of a curve (x and y only), so that distances ignore z.
CrvPtr PlanarCopy(const CagdCrvStruct *Crv)
{
    return CrvPtr(CagdCoerceCrvTo(Crv, CAGD_IS_RATIONAL_PT(Crv->PType) ? CAGD_PT_P2_TYPE : CAGD_PT_E2_TYPE,
                                  FALSE));
}

// Curvature extrema of a curve over [T0, T1] (the period, when Closed):
// sampled, then refined to full precision by bisection on the sign of the
// curvature's derivative.
std::vector<double> CurvatureExtrema(const CagdCrvStruct *Crv, double T0, double T1, bool Closed, bool &Constant)
{
    const int n = std::max(256, 64 * std::max(1, Crv->Length - Crv->Order + 1));
    const double h = (T1 - T0) / n;
    auto kappa = [&](double t) {
        double k = 0.0, tan[3], nrm[3];
        if (!SymbEvalCrvCurvature(Crv, t, &k, tan, nrm))
            return 0.0;
        // Sign: the normal on the left of the tangent turns counterclockwise.
        return tan[0] * nrm[1] - tan[1] * nrm[0] < 0.0 ? -k : k;
    };
    // The signed curvature's derivative times |C'|^5: (C' x C''') |C'|^2 -
    // 3 (C' x C'') (C' . C''), from the exact derivative curves.
    CrvPtr d1(CagdCrvDerive(Crv));
    CrvPtr d2(d1 != nullptr ? CagdCrvDerive(d1.get()) : nullptr);
    CrvPtr d3(d2 != nullptr ? CagdCrvDerive(d2.get()) : nullptr);
    auto dkappa = [&](double t) {
        double v1[3], v2[3], v3[3];
        if (d3 == nullptr || !CrvPoint(d1.get(), t, v1) || !CrvPoint(d2.get(), t, v2) ||
            !CrvPoint(d3.get(), t, v3))
            return 0.0;
        const double c12 = v1[0] * v2[1] - v1[1] * v2[0], c13 = v1[0] * v3[1] - v1[1] * v3[0];
        return c13 * (v1[0] * v1[0] + v1[1] * v1[1]) - 3.0 * c12 * (v1[0] * v2[0] + v1[1] * v2[1]);
    };
    const int count = Closed ? n : n + 1;
    std::vector<double> k(count);
    double kmin = 1e300, kmax = -1e300;
    for (int i = 0; i < count; ++i) {
        k[i] = kappa(T0 + i * h);
        kmin = std::min(kmin, k[i]);
        kmax = std::max(kmax, k[i]);
    }
    Constant = kmax - kmin <= 1e-9 * std::max(std::fabs(kmax), std::fabs(kmin));
    std::vector<double> out;
    if (Constant)
        return out;
    auto wrap = [&](double t) {
        if (!Closed)
            return std::clamp(t, T0, T1);
        return t < T0 ? t + (T1 - T0) : t >= T1 ? t - (T1 - T0) : t;
    };
    for (int i = Closed ? 0 : 1; i < n; ++i) {
        const double prev = k[(i + count - 1) % count], next = k[(i + 1) % count];
        const bool max = k[i] > prev && k[i] >= next, min = k[i] < prev && k[i] <= next;
        if (!max && !min)
            continue;
        // Over [t - h, t + h] (a closed curve's period unrolled) the
        // derivative rises before a maximum and falls after it; at a knot
        // where the third derivative jumps, the knot itself is found.
        double a = T0 + (i - 1) * h, b = T0 + (i + 1) * h;
        const bool rising = max;
        if ((dkappa(wrap(a)) > 0.0) != rising || (dkappa(wrap(b)) > 0.0) == rising) {
            out.push_back(wrap(T0 + i * h)); // a flat stretch: the sample
            continue;
        }
        for (int it = 0; it < 200 && b - a > 4e-16 * std::max(1.0, std::fabs(a)); ++it) {
            const double m = 0.5 * (a + b);
            if ((dkappa(wrap(m)) > 0.0) == rising)
                a = m;
            else
                b = m;
        }
        out.push_back(wrap(0.5 * (a + b)));
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end(), [&](double x, double y) { return y - x <= 1e-12 * (T1 - T0); }),
              out.end());
    // An extremum at a closed curve's seam may be found at both ends.
    if (Closed && out.size() > 1 && T1 - out.back() <= 1e-12 * (T1 - T0) && out.front() - T0 <= 1e-12 * (T1 - T0))
        out.pop_back();
    return out;
}

// Whether the curve's end meets its start.
bool ClosedCrv(const CagdCrvStruct *Crv, double T0, double T1)
{
    double a[3], b[3];
    return CrvPoint(Crv, T0, a) && CrvPoint(Crv, T1, b) && Dist2D(a, b) <= 1e-10 * CrvSize(Crv);
}

// Twice the signed area of a closed planar curve (positive
// counterclockwise), from samples.
double SignedArea(const CagdCrvStruct *Crv, double T0, double T1)
{
    const int n = 1024;
    double area = 0.0, prev[3];
    CrvPoint(Crv, T0, prev);
    for (int i = 1; i <= n; ++i) {
        double p[3];
        CrvPoint(Crv, T0 + (T1 - T0) * i / n, p);
        area += prev[0] * p[1] - prev[1] * p[0];
        std::copy(p, p + 3, prev);
    }
    return area;
}

// The point of the bisector of Crv1 and Crv2 between two traced points,
// Good kept and Bad not (by Keep), where Keep turns: bisection along the
// chord of their parameters, each point moved onto the bisector across
// the chord by Newton on the system's leftover. The last kept point found
// (Good itself when Newton fails at once).
BisectPt LastKept(const PlanarPair &Pair, const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                  const BisectPt &Good, const BisectPt &Bad, const std::function<bool(const BisectPt &)> &Keep)
{
    const Grid du = DeriveScalar(Pair.Left, 0), dv = DeriveScalar(Pair.Left, 1);
    double lo1, hi1, lo2, hi2;
    if (!CrvDomain(Crv1, lo1, hi1) || !CrvDomain(Crv2, lo2, hi2))
        return Good;
    const double x0[2] = {Good.T, Good.S}, dir[2] = {Bad.T - Good.T, Bad.S - Good.S};
    const double across[2] = {-dir[1], dir[0]};
    const double len = std::hypot(dir[0], dir[1]);
    if (!(len > 0.0))
        return Good;
    auto onBisector = [&](double Lambda, double &Mu, BisectPt &Out) {
        double x[2];
        for (int it = 0; it < 30; ++it) {
            x[0] = std::clamp(x0[0] + Lambda * dir[0] + Mu * across[0], lo1, hi1);
            x[1] = std::clamp(x0[1] + Lambda * dir[1] + Mu * across[1], lo2, hi2);
            const double f = ValueAt(Pair.Left, x);
            const double df = ValueAt(du, x) * across[0] + ValueAt(dv, x) * across[1];
            if (!(std::fabs(df) > 0.0))
                return false;
            const double step = f / df;
            Mu -= step;
            if (!std::isfinite(Mu) || std::fabs(Mu) > 1.0)
                return false;
            if (std::fabs(step) <= 1e-14)
                break;
        }
        double p[3], a[3], b[3];
        if (!PointAt(Pair.P, x, p) || !CrvPoint(Crv1, x[0], a) || !CrvPoint(Crv2, x[1], b))
            return false;
        const double ra = Dist2D(p, a), rb = Dist2D(p, b);
        if (std::fabs(ra - rb) > 1e-9 * std::max({ra, rb, len}))
            return false;
        Out = {{p[0], p[1]}, x[0], x[1], 0.5 * (ra + rb)};
        return true;
    };
    BisectPt best = Good;
    double lo = 0.0, hi = 1.0, mu = 0.0;
    for (int it = 0; it < 48; ++it) {
        const double mid = 0.5 * (lo + hi);
        BisectPt b;
        double m = mu;
        if (!onBisector(mid, m, b))
            break;
        if (Keep(b)) {
            lo = mid;
            mu = m;
            best = b;
        } else {
            hi = mid;
        }
    }
    return best;
}

// The self-bisector of a planar curve (Medial false) or the medial axis of
// a closed one (Medial true: the points whose disc is inside and empty).
CagdCrvStruct *Skeleton(const CagdCrvStruct *Crv, bool Medial, double SubdivTol, double NumericTol)
{
    if (!IsPlanar(Crv))
        return nullptr;
    CrvPtr flat = PlanarCopy(Crv);
    double t0, t1;
    if (flat == nullptr || !CrvDomain(flat.get(), t0, t1))
        return nullptr;
    const bool closed = ClosedCrv(flat.get(), t0, t1);
    if (Medial && !closed) {
        VornMvarFatalError(CAGD_ERR_WRONG_CRV);
        return nullptr;
    }
    const double size = CrvSize(flat.get());
    bool constant = false;
    std::vector<double> splits = CurvatureExtrema(flat.get(), t0, t1, closed, constant);
    CagdCrvStruct *head = nullptr, **tail = &head;
    if (constant) {
        // A circle: every disc touching it twice is the one disc.
        double k = 0.0, tan[3], nrm[3], p[3];
        if (!SymbEvalCrvCurvature(flat.get(), t0, &k, tan, nrm) || !(k > 0.0) || !CrvPoint(flat.get(), t0, p))
            return nullptr;
        const Point c = {p[0] + nrm[0] / k, p[1] + nrm[1] / k};
        AppendLinearCurve(tail, {c, c}, 2);
        return head;
    }
    // The seam is a cut too, so that every arc is a region of the curve.
    if (splits.empty() || splits.front() - t0 > 1e-12 * (t1 - t0))
        splits.insert(splits.begin(), t0);
    if (t1 - splits.back() <= 1e-12 * (t1 - t0))
        splits.pop_back();
    splits.push_back(t1);
    std::vector<CrvPtr> arcs;
    for (size_t i = 0; i + 1 < splits.size(); ++i) {
        arcs.emplace_back(CagdCrvRegionFromCrv(flat.get(), splits[i], splits[i + 1]));
        if (arcs.back() == nullptr)
            return nullptr;
    }
    // Centres of curvature at the extrema (the ends of the axis).
    struct Vertex {
        double T;
        double C[2];
        bool Valid;
    };
    std::vector<Vertex> vertices;
    for (size_t i = 0; i + 1 < splits.size(); ++i) {
        double k = 0.0, tan[3], nrm[3], p[3];
        Vertex v{splits[i], {0.0, 0.0}, false};
        if (SymbEvalCrvCurvature(flat.get(), splits[i], &k, tan, nrm) && k > 0.0 && CrvPoint(flat.get(), splits[i], p)) {
            v.C[0] = p[0] + nrm[0] / k;
            v.C[1] = p[1] + nrm[1] / k;
            v.Valid = true;
        }
        vertices.push_back(v);
    }
    const double orient = closed && SignedArea(flat.get(), t0, t1) < 0.0 ? -1.0 : 1.0;
    const NearestDist nearest(flat.get());
    const double tol = 1e-6 * size;
    // The inner normal side of the foot at t (the disc lies inside).
    auto inside = [&](const BisectPt &b) {
        double f[3], tan[3];
        if (!CrvPoint(flat.get(), b.T, f) || !CagdCrvTangentToData(flat.get(), b.T, FALSE, tan))
            return false;
        const double side = tan[0] * (b.P[1] - f[1]) - tan[1] * (b.P[0] - f[0]);
        return orient * side > 0.0;
    };
    // A branch reaching a curvature extremum with both feet ends at its
    // centre.
    auto closeAt = [&](const BisectPt &b) -> const Vertex * {
        const double period = t1 - t0;
        for (const Vertex &v : vertices) {
            if (!v.Valid)
                continue;
            auto near = [&](double t) {
                const double d = std::fabs(t - v.T);
                return (closed ? std::min(d, period - d) : d) <= 0.05 * period;
            };
            if (near(b.T) && near(b.S) && Dist2D(b.P, v.C) <= 0.05 * size)
                return &v;
        }
        return nullptr;
    };
    for (size_t i = 0; i < arcs.size(); ++i)
        for (size_t j = i + 1; j < arcs.size(); ++j) {
            std::vector<BisectRun> runs;
            PlanarPair pair;
            if (!TraceBisector(arcs[i].get(), arcs[j].get(), 0.01, SubdivTol, NumericTol, runs, &pair))
                continue;
            // The feet in the whole curve's parameters (a region of a
            // Bezier curve has a domain of its own).
            auto toCurve = [&](size_t Arc, double T) {
                double a0, a1;
                if (!CrvDomain(arcs[Arc].get(), a0, a1) || !(a1 > a0))
                    return T;
                return splits[Arc] + (T - a0) / (a1 - a0) * (splits[Arc + 1] - splits[Arc]);
            };
            auto onCurve = [&](BisectPt b) {
                b.T = toCurve(i, b.T);
                b.S = toCurve(j, b.S);
                return b;
            };
            auto keep = [&](const BisectPt &b) {
                return !Medial || (inside(b) && nearest(b.P) >= b.R - tol);
            };
            // Where a disc stops being inside and empty (a junction with
            // a third arc's branches, mostly), the run ends at the turn
            // itself rather than at the last traced point before it.
            // The turn is found to a tighter tolerance than the trace's
            // (that only sorts its points out).
            auto turn = [&](const BisectPt &Good, const BisectPt &Bad) {
                return onCurve(LastKept(pair, arcs[i].get(), arcs[j].get(), Good, Bad, [&](const BisectPt &raw) {
                    const BisectPt b = onCurve(raw);
                    return inside(b) && nearest(b.P) >= b.R - 1e-10 * size;
                }));
            };
            for (const BisectRun &raw : runs) {
                BisectRun run;
                for (const BisectPt &b : raw)
                    run.push_back(onCurve(b));
                BisectRun kept;
                auto flush = [&]() {
                    if (!kept.empty()) {
                        for (int end = 0; end < 2; ++end) {
                            const BisectPt &b = end == 0 ? kept.front() : kept.back();
                            if (const Vertex *v = closeAt(b)) {
                                BisectPt c = b;
                                c.P[0] = v->C[0];
                                c.P[1] = v->C[1];
                                if (Dist2D(c.P, b.P) > 1e-12 * size) {
                                    if (end == 0)
                                        kept.insert(kept.begin(), c);
                                    else
                                        kept.push_back(c);
                                }
                            }
                        }
                        // The medial axis of one closed curve is a tree: a
                        // run that comes back to its start was traced out
                        // and back (from a degenerate corner of the two
                        // arcs' domain); its way out is kept.
                        if (Medial && kept.size() > 2 && Dist2D(kept.front().P, kept.back().P) <= 1e-9 * size) {
                            size_t far = 0;
                            for (size_t i = 1; i < kept.size(); ++i)
                                if (Dist2D(kept[i].P, kept.front().P) > Dist2D(kept[far].P, kept.front().P))
                                    far = i;
                            kept.resize(far + 1);
                        }
                        if (kept.size() >= 2)
                            AppendRun(tail, kept);
                    }
                    kept.clear();
                };
                for (size_t k = 0; k < run.size(); ++k) {
                    if (keep(run[k])) {
                        if (kept.empty() && k > 0) {
                            const BisectPt c = turn(raw[k], raw[k - 1]);
                            if (Dist2D(c.P, run[k].P) > 1e-12 * size)
                                kept.push_back(c);
                        }
                        kept.push_back(run[k]);
                    } else {
                        if (!kept.empty()) {
                            const BisectPt c = turn(raw[k - 1], raw[k]);
                            if (Dist2D(c.P, kept.back().P) > 1e-12 * size)
                                kept.push_back(c);
                        }
                        flush();
                    }
                }
                flush();
            }
        }
    return head;
}

// Two curves on the unit sphere over (t, s): their tangents (up to positive
// factors: the weights' squares), the chord C1 - C2 (up to w1 w2) and the
// first curve's point; Det = T1 . (Chord x T2) vanishes where one point of
// the sphere lies on both normal great circles as far from both feet.
struct SphereSystem {
    Vec3 T1, T2, Chord, X1;
    Grid W1, Det;
    bool Rational1 = false;
};

Vec3 TangentDir(const HomVec3 &H, int Dir)
{
    const Vec3 xd = Derive(H.X, Dir);
    return H.Rational ? Add(Scale(xd, H.W), Scale(H.X, DeriveScalar(H.W, Dir)), -1.0) : xd;
}

bool SphereSetup(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, SphereSystem &S)
{
    if (Crv1 == nullptr || Crv2 == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_CRV);
        return false;
    }
    MVPtr mv1(MvarCnvrtCrvToMV(Crv1)), mv2(MvarCnvrtCrvToMV(Crv2));
    if (mv1 == nullptr || mv2 == nullptr)
        return false;
    std::vector<HomVec3> h;
    if (!Place({mv1.get(), mv2.get()}, {0, 1}, 2, false, h))
        return false;
    S.T1 = TangentDir(h[0], 0);
    S.T2 = TangentDir(h[1], 1);
    S.Chord = h[0].Rational || h[1].Rational ? Add(Scale(h[0].X, h[1].W), Scale(h[1].X, h[0].W), -1.0)
                                             : Add(h[0].X, h[1].X, -1.0);
    S.X1 = h[0].X;
    S.W1 = h[0].W;
    S.Rational1 = h[0].Rational;
    S.Det = Dot(S.T1, Cross(S.Chord, S.T2));
    return true;
}

// The bisector's point at parameters X: the unit vector along T1 x Chord
// (or T2 x Chord where that one vanishes), the antipode nearer the feet.
bool SpherePoint(const SphereSystem &S, const double *X, double *P)
{
    double t1[3], t2[3], ch[3], x1[3];
    for (int c = 0; c < 3; ++c) {
        t1[c] = ValueAt(S.T1.C[c], X);
        t2[c] = ValueAt(S.T2.C[c], X);
        ch[c] = ValueAt(S.Chord.C[c], X);
        x1[c] = ValueAt(S.X1.C[c], X);
    }
    auto cross = [](const double *a, const double *b, double *o) {
        o[0] = a[1] * b[2] - a[2] * b[1];
        o[1] = a[2] * b[0] - a[0] * b[2];
        o[2] = a[0] * b[1] - a[1] * b[0];
    };
    auto norm = [](const double *a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); };
    double n1[3], n2[3];
    cross(t1, ch, n1);
    cross(t2, ch, n2);
    const double *n = norm(n1) >= norm(n2) ? n1 : n2;
    const double len = norm(n), scale = std::max(norm(t1), norm(t2)) * norm(ch);
    if (!(len > 1e-9 * scale))
        return false;
    const double w = S.Rational1 ? ValueAt(S.W1, X) : 1.0;
    const double sign = (n[0] * x1[0] + n[1] * x1[1] + n[2] * x1[2]) * w >= 0.0 ? 1.0 : -1.0;
    for (int c = 0; c < 3; ++c)
        P[c] = sign * n[c] / len;
    return true;
}

} // namespace

extern "C" {

CagdCrvStruct *SymbCrvPtBisectorCrv2D(const CagdCrvStruct *Crv, const double *Pt, double Alpha)
try {
    if (!IsPlanar(Crv))
        return nullptr;
    if (Pt == nullptr || !std::isfinite(Alpha)) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    MVPtr mv(MvarCnvrtCrvToMV(Crv));
    if (mv == nullptr)
        return nullptr;
    std::vector<HomVec3> h;
    if (!Place({mv.get()}, {0}, 1, true, h))
        return nullptr;
    const double q[3] = {Pt[0], Pt[1], 0.0};
    const Solved s = SolveRows({NormalRow(h[0], 0), PointSectorRow(h[0], q, Alpha)}, 2);
    const Grid coords[3] = {s.Det, s.Num[0], s.Num[1]};
    MVPtr out(FromGrid(Assemble(CAGD_PT_P2_TYPE, coords)));
    return out == nullptr ? nullptr : MvarCnvrtMVToCrv(out.get());
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbSrfPtBisectorSrf3D(const CagdSrfStruct *Srf, const double *Pt)
try {
    if (Srf == nullptr || Pt == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    MVPtr mv(MvarCnvrtSrfToMV(Srf));
    if (mv == nullptr)
        return nullptr;
    std::vector<HomVec3> h;
    if (!Place({mv.get()}, {0}, 2, false, h))
        return nullptr;
    const Solved s =
        SolveRows({NormalRow(h[0], 0), NormalRow(h[0], 1), PointSectorRow(h[0], Pt, 0.5)}, 3);
    const Grid coords[4] = {s.Det, s.Num[0], s.Num[1], s.Num[2]};
    MVPtr out(FromGrid(Assemble(CAGD_PT_P3_TYPE, coords)));
    return out == nullptr ? nullptr : MvarCnvrtMVToSrf(out.get(), FALSE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbCrvCrvBisectorSrf3D(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double Alpha)
try {
    if (Crv1 == nullptr || Crv2 == nullptr || !std::isfinite(Alpha)) {
        VornMvarFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    MVPtr mv1(MvarCnvrtCrvToMV(Crv1)), mv2(MvarCnvrtCrvToMV(Crv2));
    if (mv1 == nullptr || mv2 == nullptr)
        return nullptr;
    std::vector<HomVec3> h;
    if (!Place({mv1.get(), mv2.get()}, {0, 1}, 2, false, h))
        return nullptr;
    const Solved s = SolveRows({NormalRow(h[0], 0), NormalRow(h[1], 1), SectorRow(h[0], h[1], Alpha)}, 3);
    // Curves in one plane: every three planes share the line orthogonal to
    // it, and the surface would be at infinity everywhere.
    auto largest = [](const Grid &G) {
        double m = 0.0;
        for (double v : G.Data)
            m = std::max(m, std::fabs(v));
        return m;
    };
    if (!(largest(s.Det) > 1e-12 * std::max({largest(s.Num[0]), largest(s.Num[1]), largest(s.Num[2])}))) {
        VornMvarFatalError(CAGD_ERR_NO_CROSS_PROD);
        return nullptr;
    }
    const Grid coords[4] = {s.Det, s.Num[0], s.Num[1], s.Num[2]};
    MVPtr out(FromGrid(Assemble(CAGD_PT_P3_TYPE, coords)));
    return out == nullptr ? nullptr : MvarCnvrtMVToSrf(out.get(), FALSE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbCrvPtBisectorSrf3D(const CagdCrvStruct *Crv, const double *Pt, double Alpha)
try {
    if (Crv == nullptr || Pt == nullptr || !std::isfinite(Alpha)) {
        VornMvarFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    MVPtr mv(MvarCnvrtCrvToMV(Crv));
    if (mv == nullptr)
        return nullptr;
    std::vector<HomVec3> h;
    if (!Place({mv.get()}, {0}, 1, false, h))
        return nullptr;
    const HomVec3 &c = h[0];
    // The line of each t: the normal plane and the sector plane meet along
    // N = C' x (Q - C); its point P0 lies in the plane through C(t)
    // spanned by C' and Q - C.
    const Row normal = NormalRow(c, 0), sector = PointSectorRow(c, Pt, Alpha);
    Vec3 toQ;
    for (int k = 0; k < 3; ++k)
        toQ.C[k] = AddScalars(Times(c.W, Pt[k]), c.X.C[k], -1.0);
    const Vec3 n = Cross(normal.R, toQ);
    Row across;
    across.R = c.Rational ? Scale(n, c.W) : n;
    across.H = Dot(c.X, n);
    const Solved s = SolveRows({normal, sector, across}, 3);
    // The rulings span the size of the curve and the point's box (N is
    // scaled by one constant, its largest sampled length).
    double lo[3], hi[3];
    CrvBox(Crv, lo, hi);
    double size = 0.0, largest = 0.0;
    for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(lo[k], Pt[k]);
        hi[k] = std::max(hi[k], Pt[k]);
        size += (hi[k] - lo[k]) * (hi[k] - lo[k]);
    }
    // With a weight, N = w^4 C' x (Q - C): the true direction is N / w^4.
    Grid w4;
    if (c.Rational) {
        const Grid w2 = MultScalars(c.W, c.W);
        w4 = MultScalars(w2, w2);
    }
    const double t0 = n.C[0].Breaks[0].front(), t1 = n.C[0].Breaks[0].back();
    for (int i = 0; i <= 64; ++i) {
        const double t = t0 + (t1 - t0) * i / 64.0;
        double len2 = 0.0;
        for (int j = 0; j < 3; ++j) {
            const double v = ValueAt(n.C[j], &t);
            len2 += v * v;
        }
        largest = std::max(largest, std::sqrt(len2) / (c.Rational ? std::fabs(ValueAt(w4, &t)) : 1.0));
    }
    if (!(largest > 0.0) || !std::isfinite(largest)) {
        VornMvarFatalError(CAGD_ERR_NO_CROSS_PROD);
        return nullptr;
    }
    const double k = std::sqrt(size) / largest;
    // P0 + s k N (true direction), s in [-1, 1]: (Num w^4 + s k N Det) /
    // (Det w^4).
    Grid coords[4];
    coords[0] = ConstantInExtra(c.Rational ? MultScalars(s.Det, w4) : s.Det, -1.0, 1.0);
    for (int j = 0; j < 3; ++j)
        coords[j + 1] = PolyInExtra({c.Rational ? MultScalars(s.Num[j], w4) : s.Num[j],
                                     Times(MultScalars(s.Det, n.C[j]), k)},
                                    -1.0, 1.0);
    MVPtr out(FromGrid(Assemble(CAGD_PT_P3_TYPE, coords)));
    return out == nullptr ? nullptr : MvarCnvrtMVToSrf(out.get(), FALSE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbCrvCrvBisectOnSphere2(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double Step,
                                         double SubdivTol, double NumericTol)
try {
    SphereSystem s;
    if (!SphereSetup(Crv1, Crv2, s))
        return nullptr;
    zeros::System sys = NewSystem(SubdivTolOf(SubdivTol), NumericTolOf(NumericTol));
    if (!zeros::AddGrid(sys, s.Det, zeros::Kind::Equal))
        return nullptr;
    const double step = Step > 0.0 ? std::clamp(Step, 1e-4, 0.05) : 0.01;
    CagdCrvStruct *head = nullptr, **tail = &head;
    for (const zeros::Polyline &line : zeros::SolveCurves(sys, step)) {
        std::vector<Point> run;
        auto flush = [&]() {
            if (run.size() >= 2)
                AppendLinearCurve(tail, run, 3);
            run.clear();
        };
        for (Point x : line) {
            for (int d = 0; d < 2; ++d)
                x[d] = std::clamp(x[d], sys.Lo(d), sys.Hi(d));
            double p[3];
            if (SpherePoint(s, x.data(), p))
                run.push_back({p[0], p[1], p[2]});
            else
                flush();
        }
        flush();
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbCrvCrvBisectOnSphere(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
try {
    SphereSystem s;
    if (!SphereSetup(Crv1, Crv2, s))
        return nullptr;
    const Vec3 n = Cross(s.T1, s.Chord);
    // Assemble reads coordinates 1 to 3 of a polynomial type.
    const Grid coords[4] = {Grid(), n.C[0], n.C[1], n.C[2]};
    MVPtr out(FromGrid(Assemble(CAGD_PT_E3_TYPE, coords)));
    return out == nullptr ? nullptr : MvarCnvrtMVToSrf(out.get(), FALSE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbCrvCrvBisectOnSphere3(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
try {
    SphereSystem s;
    if (!SphereSetup(Crv1, Crv2, s))
        return nullptr;
    MVPtr out(FromGrid(s.Det));
    return out == nullptr ? nullptr : MvarCnvrtMVToSrf(out.get(), FALSE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbPtCrvBisectOnSphere(const double *Pt, const CagdCrvStruct *Crv, int Samples)
try {
    double t0, t1;
    if (Pt == nullptr || Crv == nullptr || !CrvDomain(Crv, t0, t1)) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    const double qn = std::sqrt(Pt[0] * Pt[0] + Pt[1] * Pt[1] + Pt[2] * Pt[2]);
    if (!(qn > 0.0)) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    const double q[3] = {Pt[0] / qn, Pt[1] / qn, Pt[2] / qn};
    const int n = std::clamp(Samples, 8, 100000);
    CagdCrvStruct *head = nullptr, **tail = &head;
    std::vector<Point> run;
    auto flush = [&]() {
        if (run.size() >= 2)
            AppendLinearCurve(tail, run, 3);
        run.clear();
    };
    for (int i = 0; i <= n; ++i) {
        const double t = t0 + (t1 - t0) * i / n;
        double c[3], tan[3];
        if (!CrvPoint(Crv, t, c) || !CagdCrvTangentToData(Crv, t, FALSE, tan)) {
            flush();
            continue;
        }
        // On the great circle orthogonal to the curve at C and on the
        // plane of points as near to Q as to C: along C' x (Q - C).
        const double d[3] = {q[0] - c[0], q[1] - c[1], q[2] - c[2]};
        double p[3] = {tan[1] * d[2] - tan[2] * d[1], tan[2] * d[0] - tan[0] * d[2], tan[0] * d[1] - tan[1] * d[0]};
        const double len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        const double scale = std::sqrt(tan[0] * tan[0] + tan[1] * tan[1] + tan[2] * tan[2]) *
                             std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        if (!(len > 1e-12 * scale)) {
            flush();
            continue;
        }
        // The nearer of the two antipodes.
        const double sign = p[0] * q[0] + p[1] * q[1] + p[2] * q[2] >= 0.0 ? 1.0 : -1.0;
        run.push_back({sign * p[0] / len, sign * p[1] / len, sign * p[2] / len});
    }
    flush();
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPolylineStruct *MvarCrvBisectorOnSrf(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv1,
                                         const CagdCrvStruct *Crv2, const double *Pt, double Step,
                                         double SubdivTol, double NumericTol)
try {
    if (Srf == nullptr || Crv1 == nullptr || (Crv2 == nullptr && Pt == nullptr)) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    MVPtr ms(MvarCnvrtSrfToMV(Srf)), m1(MvarCnvrtCrvToMV(Crv1));
    MVPtr m2(Crv2 != nullptr ? MvarCnvrtCrvToMV(Crv2) : nullptr);
    if (ms == nullptr || m1 == nullptr || (Crv2 != nullptr && m2 == nullptr))
        return nullptr;
    std::vector<const MvarMVStruct *> mvs = {ms.get(), m1.get()};
    std::vector<int> start = {0, 2};
    if (m2 != nullptr) {
        mvs.push_back(m2.get());
        start.push_back(3);
    }
    std::vector<HomVec3> h;
    if (!Place(mvs, start, m2 != nullptr ? 4 : 3, false, h))
        return nullptr;
    const HomVec3 &s = h[0], &c1 = h[1];
    // P = Xs / ws; a foot's difference times the weights: wc Xs - ws Xc.
    auto diff = [&](const HomVec3 &C) { return Add(Scale(s.X, C.W), Scale(C.X, s.W), -1.0); };
    zeros::System sys = NewSystem(SubdivTolOf(SubdivTol), NumericTolOf(NumericTol));
    const Vec3 d1 = diff(c1);
    bool ok = zeros::AddGrid(sys, Dot(d1, TangentDir(c1, 2)), zeros::Kind::Equal);
    Grid equal;
    if (m2 != nullptr) {
        const HomVec3 &c2 = h[2];
        const Vec3 d2 = diff(c2);
        ok = ok && zeros::AddGrid(sys, Dot(d2, TangentDir(c2, 3)), zeros::Kind::Equal);
        equal = AddScalars(MultScalars(MultScalars(c2.W, c2.W), Dot(d1, d1)),
                           MultScalars(MultScalars(c1.W, c1.W), Dot(d2, d2)), -1.0);
    }
    else {
        Vec3 d2;
        for (int c = 0; c < 3; ++c)
            d2.C[c] = AddScalars(s.X.C[c], Times(s.W, Pt[c]), -1.0);
        equal = AddScalars(Dot(d1, d1), MultScalars(MultScalars(c1.W, c1.W), Dot(d2, d2)), -1.0);
    }
    if (!ok || !zeros::AddGrid(sys, equal, zeros::Kind::Equal))
        return nullptr;
    const double step = Step > 0.0 ? std::clamp(Step, 1e-4, 0.05) : 0.01;
    std::vector<zeros::Polyline> out;
    for (const zeros::Polyline &line : zeros::SolveCurves(sys, step))
        AppendRuns(line,
                   [&](const Point &X, Point &P) {
                       double p[3];
                       const double u = std::clamp(X[0], sys.Lo(0), sys.Hi(0)),
                                    v = std::clamp(X[1], sys.Lo(1), sys.Hi(1));
                       if (!SrfPoint(Srf, u, v, p))
                           return false;
                       P.assign(p, p + 3);
                       return true;
                   },
                   out);
    return ToMvarPolylines(out);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbCrvCrvBisectorSrf2D(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
try {
    PlanarPair pair;
    if (!PlanarPairSetup(Crv1, Crv2, pair))
        return nullptr;
    const Grid coords[4] = {pair.P.Det, pair.P.Num[0], pair.P.Num[1], pair.Left};
    MVPtr out(FromGrid(Assemble(CAGD_PT_P3_TYPE, coords)));
    return out == nullptr ? nullptr : MvarCnvrtMVToSrf(out.get(), FALSE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbCrvCrvBisectorParams2D(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
try {
    PlanarPair pair;
    if (!PlanarPairSetup(Crv1, Crv2, pair))
        return nullptr;
    const Grid coords[4] = {Grid(), ParamGrid(pair.Left, 0), ParamGrid(pair.Left, 1), pair.Left};
    MVPtr out(FromGrid(Assemble(CAGD_PT_E3_TYPE, coords)));
    return out == nullptr ? nullptr : MvarCnvrtMVToSrf(out.get(), FALSE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbCrvCrvBisectors2D(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double Step,
                                     double SubdivTol, double NumericTol)
try {
    std::vector<BisectRun> runs;
    if (!TraceBisector(Crv1, Crv2, Step, SubdivTol, NumericTol, runs))
        return nullptr;
    CagdCrvStruct *head = nullptr, **tail = &head;
    for (const BisectRun &run : runs)
        AppendRun(tail, run);
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbCrvSelfBisector2D(const CagdCrvStruct *Crv, double SubdivTol, double NumericTol)
try {
    return Skeleton(Crv, false, SubdivTol, NumericTol);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *MvarCrv2DMAT(const CagdCrvStruct *Crv, double SubdivTol, double NumericTol)
try {
    return Skeleton(Crv, true, SubdivTol, NumericTol);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *MvarComputeVoronoiCell(const CagdCrvStruct *Crvs)
try {
    std::vector<CrvPtr> flat;
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext) {
        if (!IsPlanar(c))
            return nullptr;
        flat.push_back(PlanarCopy(c));
        if (flat.back() == nullptr)
            return nullptr;
    }
    if (flat.size() < 2) {
        VornMvarFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    double size = 0.0;
    std::vector<std::unique_ptr<NearestDist>> nearest;
    for (const CrvPtr &c : flat) {
        size = std::max(size, CrvSize(c.get()));
        nearest.push_back(std::make_unique<NearestDist>(c.get()));
    }
    // The traced points hold their equations to about 1e-8 of the size.
    const double tol = 1e-7 * size;
    CagdCrvStruct *head = nullptr, **tail = &head;
    // Runs of bisector points kept where the feet (at distance R) are the
    // nearest points of the first curve and of curve I, and no other curve
    // is nearer.
    auto keepRuns = [&](const std::vector<BisectRun> &Runs, size_t I) {
        for (const BisectRun &run : Runs) {
            BisectRun kept;
            auto flush = [&]() {
                if (kept.size() >= 2)
                    AppendRun(tail, kept);
                kept.clear();
            };
            for (const BisectPt &b : run) {
                bool keep = std::isfinite(b.R) && (*nearest[0])(b.P) >= b.R - tol && (*nearest[I])(b.P) >= b.R - tol;
                for (size_t j = 1; keep && j < flat.size(); ++j)
                    keep = j == I || (*nearest[j])(b.P) >= b.R - tol;
                if (keep)
                    kept.push_back(b);
                else
                    flush();
            }
            flush();
        }
    };
    // The ends of an open curve are sites of their own: the points nearest
    // to an end lie on the bisectors of that end with the other curve (exact
    // rational curves, sampled) or with the other curve's ends (lines).
    auto ends = [&](size_t I) {
        std::vector<std::vector<double>> out;
        double t0, t1, a[3], b[3];
        if (CrvDomain(flat[I].get(), t0, t1) && !ClosedCrv(flat[I].get(), t0, t1) && CrvPoint(flat[I].get(), t0, a) &&
            CrvPoint(flat[I].get(), t1, b)) {
            out.push_back({a[0], a[1], 0.0});
            out.push_back({b[0], b[1], 0.0});
        }
        return out;
    };
    const int samples = 1024;
    auto sampleCrvPt = [&](const CagdCrvStruct *Crv, const std::vector<double> &E) {
        std::vector<BisectRun> runs(1);
        CrvPtr bis(SymbCrvPtBisectorCrv2D(Crv, E.data(), 0.5));
        double t0, t1;
        if (bis == nullptr || !CrvDomain(bis.get(), t0, t1))
            return runs;
        for (int k = 0; k <= samples; ++k) {
            double p[3];
            const double t = t0 + (t1 - t0) * k / samples;
            if (!CrvPoint(bis.get(), t, p) || !std::isfinite(p[0]) || !std::isfinite(p[1])) {
                runs.emplace_back();
                continue;
            }
            runs.back().push_back({{p[0], p[1]}, t, t, Dist2D(p, E.data())});
        }
        return runs;
    };
    const std::vector<std::vector<double>> ends0 = ends(0);
    for (size_t i = 1; i < flat.size(); ++i) {
        std::vector<BisectRun> runs;
        if (TraceBisector(flat[0].get(), flat[i].get(), 0.01, 0.0, 0.0, runs))
            keepRuns(runs, i);
        const std::vector<std::vector<double>> endsI = ends(i);
        for (const std::vector<double> &e : endsI)
            keepRuns(sampleCrvPt(flat[0].get(), e), i);
        for (const std::vector<double> &e : ends0)
            keepRuns(sampleCrvPt(flat[i].get(), e), i);
        // End against end: their perpendicular bisector, within twice the
        // curves' size of the ends' midpoint.
        for (const std::vector<double> &e0 : ends0)
            for (const std::vector<double> &ei : endsI) {
                const double m[2] = {0.5 * (e0[0] + ei[0]), 0.5 * (e0[1] + ei[1])};
                double d[2] = {-(ei[1] - e0[1]), ei[0] - e0[0]};
                const double len = std::hypot(d[0], d[1]);
                if (!(len > 0.0))
                    continue;
                std::vector<BisectRun> line(1);
                for (int k = 0; k <= samples; ++k) {
                    const double s = (2.0 * k / samples - 1.0) * 2.0 * size / len;
                    const double p[2] = {m[0] + s * d[0], m[1] + s * d[1]};
                    line.back().push_back({{p[0], p[1]}, s, s, Dist2D(p, e0.data())});
                }
                keepRuns(line, i);
            }
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPtStruct *MvarTanHyperSpheresofNManifolds(MvarMVStruct *const *MVs, int NumOfMVs, double SubdivTol,
                                              double NumericTol, VornBType WithRadius)
try {
    if (MVs == nullptr || NumOfMVs != 3) {
        VornMvarFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    const int n = NumOfMVs - 1;
    std::vector<const MvarMVStruct *> mvs;
    std::vector<int> start;
    int dim = 0;
    for (int i = 0; i < NumOfMVs; ++i) {
        const MvarMVStruct *mv = MVs[i];
        if (mv == nullptr || mv->Dim != n - 1 || CAGD_NUM_OF_PT_COORD(mv->PType) < n) {
            VornMvarFatalError(mv == nullptr ? CAGD_ERR_UNDEF_GEOM : CAGD_ERR_WRONG_DOMAIN);
            return nullptr;
        }
        mvs.push_back(mv);
        start.push_back(dim);
        dim += mv->Dim;
    }
    std::vector<HomVec3> h;
    if (!Place(mvs, start, dim, n == 2, h))
        return nullptr;
    // The first freeform's normal rows and its distance to the second fix
    // the centre; the rest are the equations.
    std::vector<Row> rows;
    for (int d = 0; d < n - 1; ++d)
        rows.push_back(NormalRow(h[0], start[0] + d));
    rows.push_back(EquidistantRow(h[0], h[1]));
    for (int i = 1; i < NumOfMVs; ++i) {
        if (i > 1)
            rows.push_back(EquidistantRow(h[0], h[i]));
        for (int d = 0; d < n - 1; ++d)
            rows.push_back(NormalRow(h[i], start[i] + d));
    }
    const Solved s = SolveRows(rows, n);
    zeros::System sys = NewSystem(SubdivTolOf(SubdivTol), NumericTolOf(NumericTol));
    for (size_t r = n; r < rows.size(); ++r)
        if (!zeros::AddGrid(sys, Leftover(rows[r], s), zeros::Kind::Equal))
            return nullptr;
    std::vector<Point> found;
    for (const Point &x : zeros::SolvePoints(sys)) {
        double p[3], foot[3] = {0.0, 0.0, 0.0};
        if (!PointAt(s, x.data(), p) || !RowsHold(rows, x.data(), p))
            continue;
        // The radius: the distance to the first freeform's foot.
        const double *e = MvarMVEval(mvs[0], x.data() + start[0]);
        if (e == nullptr)
            continue;
        // Stored coordinates: the weight first when rational.
        const bool rational = CAGD_IS_RATIONAL_PT(mvs[0]->PType);
        const double w = rational ? e[0] : 1.0;
        for (int c = 0; c < n; ++c)
            foot[c] = e[c + (rational ? 1 : 0)] / w;
        double r2 = 0.0;
        for (int c = 0; c < n; ++c)
            r2 += (p[c] - foot[c]) * (p[c] - foot[c]);
        Point out(p, p + n);
        if (WithRadius)
            out.push_back(std::sqrt(r2));
        found.push_back(out);
    }
    // One point per sphere: a centre found twice (rounding) is kept once.
    MergePoints(found, 1e-8);
    return ToMvarPoints(found);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
