// Two-contact motions: the moving curve C, turned by th and translated by
// p = A(s) - R(th) C(t), touches A at C(t) and B at C(u) when
//   cross(R C'(t), A'(s)) = 0,  A(s) - R C(t) + R C(u) - B(r) = 0,
//   cross(R C'(u), B'(r)) = 0,
// four equations in x = (t, s, u, r, th): a set of curves. Starting points
// pair samples of C and A whose tangents fix th, then samples of C and B
// near the second contact; minimum-norm Newton brings them onto the set and
// pseudo-arclength continuation traces each curve both ways.
#include "mvar_two_contact.h"
#include "attr.h"
#include "common/exception_guard.h"

#include <Eigen/Dense>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace {

using Vec5 = Eigen::Matrix<double, 5, 1>;
using Vec4 = Eigen::Matrix<double, 4, 1>;
using Jac = Eigen::Matrix<double, 4, 5>;

constexpr double kTwoPi = 2.0 * M_PI;

struct Curve {
    const CagdCrvStruct *Crv;
    double T0 = 0.0, T1 = 1.0;
    bool Closed = false;

    explicit Curve(const CagdCrvStruct *C) : Crv(C)
    {
        CagdCrvDomain(C, &T0, &T1);
        double a[3], b[3];
        CagdCrvEvalToE3(C, T0, a);
        CagdCrvEvalToE3(C, T1, b);
        Closed = std::hypot(a[0] - b[0], a[1] - b[1]) < 1e-10 * (1.0 + std::hypot(a[0], a[1]));
    }
    // The parameter brought into the domain: wrapped on a closed curve;
    // false when it left an open one.
    bool Fold(double &T) const
    {
        if (T >= T0 && T <= T1)
            return true;
        if (!Closed)
            return false;
        const double len = T1 - T0;
        T = T0 + std::fmod(std::fmod(T - T0, len) + len, len);
        return true;
    }
    void Eval(double T, double P[2], double D[2]) const
    {
        double p[3] = {0, 0, 0}, d[3] = {0, 0, 0};
        CagdCrvEvalToE3(Crv, T, p);
        CagdCrvTangentToData(Crv, T, FALSE, d);
        P[0] = p[0];
        P[1] = p[1];
        D[0] = d[0];
        D[1] = d[1];
    }
};

struct System {
    const Curve &C, &A, &B;

    // False when a parameter left its open curve.
    bool Eval(const Vec5 &X, Vec4 &F) const
    {
        double t = X[0], s = X[1], u = X[2], r = X[3];
        if (!C.Fold(t) || !A.Fold(s) || !C.Fold(u) || !B.Fold(r))
            return false;
        const double c = std::cos(X[4]), n = std::sin(X[4]);
        double ct[2], dct[2], as[2], das[2], cu[2], dcu[2], br[2], dbr[2];
        C.Eval(t, ct, dct);
        A.Eval(s, as, das);
        C.Eval(u, cu, dcu);
        B.Eval(r, br, dbr);
        auto rot = [&](const double V[2], double Out[2]) {
            Out[0] = c * V[0] - n * V[1];
            Out[1] = n * V[0] + c * V[1];
        };
        double rct[2], rdct[2], rcu[2], rdcu[2];
        rot(ct, rct);
        rot(dct, rdct);
        rot(cu, rcu);
        rot(dcu, rdcu);
        // Tangency as the sine between unit tangents, so that it does not
        // depend on the speed of the parametrisations.
        auto sine = [](const double U[2], const double V[2]) {
            const double l = std::hypot(U[0], U[1]) * std::hypot(V[0], V[1]);
            return l > 0.0 ? (U[0] * V[1] - U[1] * V[0]) / l : 0.0;
        };
        F[0] = sine(rdct, das);
        F[1] = as[0] - rct[0] + rcu[0] - br[0];
        F[2] = as[1] - rct[1] + rcu[1] - br[1];
        F[3] = sine(rdcu, dbr);
        return true;
    }
    bool Jacobian(const Vec5 &X, Jac &J) const
    {
        for (int k = 0; k < 5; k++) {
            const double h = 1e-7 * (1.0 + std::fabs(X[k]));
            Vec5 a = X, b = X;
            a[k] -= h;
            b[k] += h;
            Vec4 fa, fb;
            if (!Eval(a, fa) || !Eval(b, fb)) {
                // At an open curve's end: a one-sided difference.
                Vec4 f0;
                if (!Eval(X, f0))
                    return false;
                if (Eval(b, fb))
                    J.col(k) = (fb - f0) / h;
                else if (Eval(a, fa))
                    J.col(k) = (f0 - fa) / h;
                else
                    return false;
                continue;
            }
            J.col(k) = (fb - fa) / (2.0 * h);
        }
        return true;
    }
    // Minimum-norm Newton onto the set; false when it does not converge.
    bool Project(Vec5 &X, double Tol) const
    {
        for (int iter = 0; iter < 30; iter++) {
            Vec4 f;
            Jac j;
            if (!Eval(X, f) || !Jacobian(X, j))
                return false;
            if (f.norm() < Tol)
                return true;
            const Eigen::Matrix4d jjt = j * j.transpose();
            Eigen::FullPivLU<Eigen::Matrix4d> lu(jjt);
            if (!lu.isInvertible())
                return false;
            const Vec5 dx = -j.transpose() * lu.solve(f);
            X += dx;
            if (dx.norm() > 10.0)
                return false;
        }
        Vec4 f;
        return Eval(X, f) && f.norm() < Tol;
    }
    // The unit tangent of the set at X (the kernel of J), or false.
    bool Tangent(const Vec5 &X, Vec5 &T) const
    {
        Jac j;
        if (!Jacobian(X, j))
            return false;
        Eigen::JacobiSVD<Eigen::Matrix<double, 5, 5>> svd(
            (Eigen::Matrix<double, 5, 5>() << j, Eigen::Matrix<double, 1, 5>::Zero()).finished(),
            Eigen::ComputeFullV);
        const auto &sv = svd.singularValues();
        if (!(sv[3] > 1e-10 * std::max(1.0, sv[0])))
            return false; // the set is not a plain curve here
        T = svd.matrixV().col(4).normalized();
        return true;
    }
    // A corrector step on [J; T'] from the predicted point.
    bool Correct(Vec5 &X, const Vec5 &T, double Tol) const
    {
        for (int iter = 0; iter < 12; iter++) {
            Vec4 f;
            Jac j;
            if (!Eval(X, f) || !Jacobian(X, j))
                return false;
            if (f.norm() < Tol)
                return true;
            Eigen::Matrix<double, 5, 5> m;
            m << j, T.transpose();
            Vec5 rhs;
            rhs << -f, 0.0;
            X += m.fullPivLu().solve(rhs);
        }
        Vec4 f;
        return Eval(X, f) && f.norm() < Tol;
    }
};

// Where a point sits once its parameters are folded into their domains and
// its angle into [0, 2 pi).
Vec5 Folded(const System &S, Vec5 X)
{
    S.C.Fold(X[0]);
    S.A.Fold(X[1]);
    S.C.Fold(X[2]);
    S.B.Fold(X[3]);
    X[4] = std::fmod(std::fmod(X[4], kTwoPi) + kTwoPi, kTwoPi);
    return X;
}

// X moved by whole periods (of closed curves' parameters and of the angle)
// to lie beside Near.
Vec5 Beside(const System &S, const Vec5 &Near, Vec5 X)
{
    const Curve *curves[4] = {&S.C, &S.A, &S.C, &S.B};
    for (int k = 0; k < 5; k++) {
        const double period = k == 4 ? kTwoPi : curves[k]->Closed ? curves[k]->T1 - curves[k]->T0 : 0.0;
        if (period > 0.0)
            X[k] += period * std::round((Near[k] - X[k]) / period);
    }
    return X;
}

// The periods of the coordinates (0: none): closed curves' parameters and
// the angle.
std::array<double, 5> Periods(const System &S)
{
    const Curve *curves[4] = {&S.C, &S.A, &S.C, &S.B};
    std::array<double, 5> p{};
    for (int k = 0; k < 4; k++)
        p[k] = curves[k]->Closed ? curves[k]->T1 - curves[k]->T0 : 0.0;
    p[4] = kTwoPi;
    return p;
}

// Distance of two folded points, each periodic coordinate the short way round.
double Apart(const std::array<double, 5> &Period, const Vec5 &A, const Vec5 &B)
{
    double sum = 0.0;
    for (int k = 0; k < 5; k++) {
        double d = std::fabs(A[k] - B[k]);
        if (Period[k] > 0.0)
            d = std::min(d, Period[k] - d);
        sum += d * d;
    }
    return std::sqrt(sum);
}

// Traced points by coarse cells of their folded coordinates, to tell
// whether a new start lies on a curve already traced.
class Seen {
  public:
    Seen(double Cell, const std::array<double, 5> &Period) : Cell(Cell), Period(Period) {}
    void Add(const Vec5 &X) { Cells[Key(X)].push_back(X); }
    bool Near(const Vec5 &X, double Dist) const
    {
        const auto k = Key(X);
        for (int a = -1; a <= 1; a++)
            for (int b = -1; b <= 1; b++)
                for (int c = -1; c <= 1; c++) {
                    const auto it = Cells.find(
                        {Wrap(std::get<0>(k) + a, 1), Wrap(std::get<1>(k) + b, 3), Wrap(std::get<2>(k) + c, 4)});
                    if (it == Cells.end())
                        continue;
                    for (const Vec5 &y : it->second)
                        if (Apart(Period, y, X) < Dist)
                            return true;
                }
        return false;
    }

  private:
    // Cell counts round a period, so that cells at both ends meet.
    long Wrap(long I, int Coord) const
    {
        if (Period[Coord] <= 0.0)
            return I;
        const long n = std::max(1L, std::lround(Period[Coord] / Cell));
        return ((I % n) + n) % n;
    }
    std::tuple<long, long, long> Key(const Vec5 &X) const
    {
        return {Wrap(std::lround(X[1] / Cell), 1), Wrap(std::lround(X[3] / Cell), 3), Wrap(std::lround(X[4] / Cell), 4)};
    }
    double Cell;
    std::array<double, 5> Period;
    std::map<std::tuple<long, long, long>, std::vector<Vec5>> Cells;
};

// Continuation from X along Dir: the points after X, until an open curve
// ends, the walk comes back to Stop (a closed motion: Closed is set) or
// MaxPts are made.
std::vector<Vec5> Walk(const System &S, Vec5 X, Vec5 Dir, double Step, double Tol, const Vec5 &Stop,
                       bool &Closed, int MaxPts)
{
    std::vector<Vec5> out;
    double h = Step;
    double travelled = 0.0;
    Closed = false;
    while (static_cast<int>(out.size()) < MaxPts) {
        Vec5 t;
        if (!S.Tangent(X, t))
            break;
        if (t.dot(Dir) < 0.0)
            t = -t;
        Vec5 next = X + h * t;
        if (!S.Correct(next, t, Tol) || (next - X).norm() > 1.5 * Step) {
            h *= 0.5;
            if (h < 1e-4 * Step)
                break;
            continue;
        }
        travelled += (next - X).norm();
        Dir = next - X;
        X = next;
        out.push_back(X);
        h = std::min(Step, 1.5 * h);
        if (travelled > 3.0 * Step && Apart(Periods(S), Folded(S, X), Folded(S, Stop)) < 0.75 * Step) {
            Closed = true;
            break;
        }
    }
    return out;
}

// The point where the set meets th = Th between A and B (th crossing Th
// there), by Newton in the other four coordinates with th held.
Vec5 AtAngle(const System &S, const Vec5 &A, const Vec5 &B, double Th, double Tol)
{
    const double f = (Th - A[4]) / (B[4] - A[4]);
    Vec5 x = A + f * (B - A);
    x[4] = Th;
    for (int iter = 0; iter < 20; iter++) {
        Vec4 v;
        Jac j;
        if (!S.Eval(x, v) || !S.Jacobian(x, j) || v.norm() < Tol)
            break;
        const Eigen::Matrix4d m = j.leftCols<4>();
        const Vec4 d = m.fullPivLu().solve(-v);
        x.head<4>() += d;
    }
    return x;
}

// A motion as a polyline of folded points. Where it passes a whole turn it
// gets the point of that turn twice, once at 2 pi and once at 0, so the two
// sides of the jump meet at the same place.
MvarPolylineStruct *ToPolyline(const System &S, const std::vector<Vec5> &Pts, int IA, int IB, double Tol)
{
    std::vector<Vec5> folded;
    for (size_t i = 0; i < Pts.size(); i++) {
        if (i > 0) {
            const double k0 = std::floor(Pts[i - 1][4] / kTwoPi), k1 = std::floor(Pts[i][4] / kTwoPi);
            if (k0 != k1) {
                const double turn = std::max(k0, k1) * kTwoPi;
                const Vec5 x = Folded(S, AtAngle(S, Pts[i - 1], Pts[i], turn, Tol));
                Vec5 hi = x, lo = x;
                hi[4] = kTwoPi;
                lo[4] = 0.0;
                folded.push_back(k1 > k0 ? hi : lo);
                folded.push_back(k1 > k0 ? lo : hi);
            }
        }
        folded.push_back(Folded(S, Pts[i]));
    }
    MvarPtStruct *head = nullptr;
    for (size_t i = folded.size(); i-- > 0;) {
        MvarPtStruct *p = MvarPtNew(5);
        for (int k = 0; k < 5; k++)
            p->Pt[k] = folded[i][k];
        p->Pnext = head;
        head = p;
    }
    MvarPolylineStruct *poly = MvarPolylineNew(head);
    AttrIDSetIntAttrib(&poly->Attr, MVAR_2CNTCT_ATTR_OBSTACLE1, IA);
    AttrIDSetIntAttrib(&poly->Attr, MVAR_2CNTCT_ATTR_OBSTACLE2, IB);
    return poly;
}

struct Sample {
    double T, P[2], D[2], Angle;
};

std::vector<Sample> Samples(const Curve &C, int N)
{
    std::vector<Sample> out;
    const int n = C.Closed ? N : N + 1;
    for (int i = 0; i < n; i++) {
        Sample s;
        s.T = C.T0 + (C.T1 - C.T0) * i / N;
        C.Eval(s.T, s.P, s.D);
        s.Angle = std::atan2(s.D[1], s.D[0]);
        if (std::hypot(s.D[0], s.D[1]) > 0.0)
            out.push_back(s);
    }
    return out;
}

// The traced motions of C against the pair A, B, appended to Out.
void TracePair(const Curve &C, const Curve &A, const Curve &B, int IA, int IB, double Step, double SubdivTol,
               double Tol, std::vector<MvarPolylineStruct *> &Out)
{
    const System sys{C, A, B};
    const int n = std::clamp(static_cast<int>(std::lround(1.0 / std::sqrt(SubdivTol))), 16, 64);
    const auto cs = Samples(C, n), as = Samples(A, n), bs = Samples(B, n);
    // Nearness in the plane counted in sample spacings of the curves.
    double spacing = 0.0;
    for (const auto *set : {&cs, &as, &bs})
        for (size_t i = 1; i < set->size(); i++)
            spacing = std::max(spacing, std::hypot((*set)[i].P[0] - (*set)[i - 1].P[0],
                                                   (*set)[i].P[1] - (*set)[i - 1].P[1]));
    Seen seen(0.05, Periods(sys));
    const double seenDist = 4.0 * Step;
    const int maxPts = 200000;
    for (const Sample &ct : cs)
        for (const Sample &sa : as)
            for (double flip : {0.0, M_PI}) {
                // th turns C's tangent at t along A's at s (either way).
                const double th = sa.Angle - ct.Angle + flip;
                const double c = std::cos(th), sn = std::sin(th);
                const double px = sa.P[0] - (c * ct.P[0] - sn * ct.P[1]),
                             py = sa.P[1] - (sn * ct.P[0] + c * ct.P[1]);
                for (const Sample &cu : cs) {
                    const double qx = px + c * cu.P[0] - sn * cu.P[1], qy = py + sn * cu.P[0] + c * cu.P[1];
                    const double ux = c * cu.D[0] - sn * cu.D[1], uy = sn * cu.D[0] + c * cu.D[1];
                    for (const Sample &rb : bs) {
                        if (std::hypot(qx - rb.P[0], qy - rb.P[1]) > spacing)
                            continue;
                        const double sine = (ux * rb.D[1] - uy * rb.D[0]) /
                                            (std::hypot(ux, uy) * std::hypot(rb.D[0], rb.D[1]));
                        if (std::fabs(sine) > 0.35)
                            continue;
                        Vec5 x;
                        x << ct.T, sa.T, cu.T, rb.T, th;
                        if (seen.Near(Folded(sys, x), 0.02))
                            continue; // a start beside a traced motion
                        if (!sys.Project(x, Tol))
                            continue;
                        if (seen.Near(Folded(sys, x), seenDist))
                            continue;
                        Vec5 dir;
                        if (!sys.Tangent(x, dir))
                            continue;
                        bool closed = false, closed2 = false;
                        std::vector<Vec5> fwd = Walk(sys, x, dir, Step, Tol, x, closed, maxPts);
                        std::vector<Vec5> pts;
                        if (!closed) {
                            std::vector<Vec5> back = Walk(sys, x, -dir, Step, Tol, x, closed2, maxPts);
                            pts.assign(back.rbegin(), back.rend());
                        }
                        pts.push_back(x);
                        pts.insert(pts.end(), fwd.begin(), fwd.end());
                        if (closed)
                            pts.push_back(Beside(sys, pts.back(), x)); // the loop returns to its start
                        for (const Vec5 &p : pts)
                            seen.Add(Folded(sys, p));
                        if (pts.size() >= 2)
                            Out.push_back(ToPolyline(sys, pts, IA, IB, Tol));
                    }
                }
            }
}

} // namespace

MvarPolylineStruct *Mvar2CntctCompute2CntctMotion(const CagdCrvStruct *Crv, const CagdCrvStruct *Obstacles,
                                                  double Step, double SubdivTol, double NumericTol)
{
    return vorn::GuardedEntry("Mvar2CntctCompute2CntctMotion", [&]() -> MvarPolylineStruct * {
        if (Crv == nullptr || !(Step > 0.0) || !(SubdivTol > 0.0) || !(NumericTol > 0.0)) {
            VornWarningMsg("Mvar2CntctCompute2CntctMotion: a moving curve and positive tolerances are "
                           "expected.\n");
            return nullptr;
        }
        const Curve moving(Crv);
        std::vector<Curve> obstacles;
        for (const CagdCrvStruct *o = Obstacles; o != nullptr; o = o->Pnext)
            obstacles.emplace_back(o);
        std::vector<MvarPolylineStruct *> polys;
        for (size_t i = 0; i < obstacles.size(); i++)
            for (size_t j = i + 1; j < obstacles.size(); j++)
                TracePair(moving, obstacles[i], obstacles[j], static_cast<int>(i), static_cast<int>(j), Step,
                          SubdivTol, std::max(NumericTol, 1e-13), polys);
        MvarPolylineStruct *head = nullptr;
        for (size_t k = polys.size(); k-- > 0;) {
            polys[k]->Pnext = head;
            head = polys[k];
        }
        return head;
    });
}
