// Iterative B-spline fitting of a curve to a point cloud: foot points on the
// current curve, then a linear least-squares step minimising the point
// distances (PDM) or the squared distances approximated by the distances to
// the tangent lines (SDM, which lets points slide along the curve and so
// converges far faster), with a smoothing term, until the error or its change
// is small enough.
#include <algorithm>
#include <cmath>
#include <vector>

#include <Eigen/Dense>

#include "cagd.h"
#include "cagd/crv_util.h"
#include "common/bsp_basis.h"
#include "common/knot_vectors.h"
#include "common/spline_fit.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;

namespace
{

using Vec3 = Eigen::Vector3d;

// Fits a 3D B-spline to points by alternating two steps: Foot moves the parameter of a point to
// its nearest place on the current curve, and Step then solves one linear system for new control
// points with those parameters fixed. Iterate runs this loop on a curve it owns, and Params
// carries the feet from one round to the next as Newton starting values. The two entry points
// differ in how they get the first curve and parameters: one takes a given curve and samples it,
// the other builds a curve from the order of the points. Order, length and knots do not change
// during the iterations.
struct Cloud {
    std::vector<Vec3> Pts;
};

// The foot point parameter of P on the curve: Newton from Start (clamped).
double Foot(const CagdCrvStruct *Crv, const CagdCrvStruct *D1, const CagdCrvStruct *D2, const Vec3 &P,
            double Start, double T0, double T1)
{
    // Solves f(t) = (C(t) - P) . C'(t) = 0, which holds where the line from P meets the curve at a
    // right angle. Newton finds a nearby root, not the globally nearest one, so Start must already
    // be close.
    double t = Start;
    for (int it = 0; it < 12; ++it) {
        double c[3], d1[3], d2[3];
        CagdCrvEvalToE3(Crv, t, c);
        CagdCrvEvalToE3(D1, t, d1);
        CagdCrvEvalToE3(D2, t, d2);
        const Vec3 r = Vec3(c[0], c[1], c[2]) - P, a(d1[0], d1[1], d1[2]), b(d2[0], d2[1], d2[2]);
        const double f = r.dot(a), df = a.dot(a) + r.dot(b);
        // A derivative that is zero, negative or NaN means that the distance has no minimum to
        // step towards here, so the last parameter is kept.
        if (!(df > 0.0))
            break;
        const double next = std::clamp(t - f / df, T0, T1);
        if (std::fabs(next - t) < 1e-14 * (T1 - T0)) {
            t = next;
            break;
        }
        t = next;
    }
    return t;
}

// One least-squares step for the control points of the curve's shape
// (knots, order, length kept) from the points at their foot parameters.
bool Step(CagdCrvStruct *Crv, const Cloud &C, const std::vector<double> &Params, int Method, double Lambda)
{
    const int len = Crv->Length, order = Crv->Order;
    const bool periodic = Crv->Periodic != FALSE;
    // A periodic curve stores len control points but is evaluated as if its first order - 1 points
    // were repeated at the end, so the span search needs the longer count.
    const int evalLen = periodic ? len + order - 1 : len;
    CrvPtr d1(CagdCrvDerive(Crv));
    if (!d1)
        return false;
    const int n = static_cast<int>(C.Pts.size());
    // All coordinates share one system, with coordinate c of point i at index 3 * i + c, because
    // the tangent-based directions mix x, y and z in a single equation.
    const int unknowns = 3 * len;
    Eigen::MatrixXd ata = Eigen::MatrixXd::Zero(unknowns, unknowns);
    Eigen::VectorXd atb = Eigen::VectorXd::Zero(unknowns);
    double basis[CAGD_MAX_ORDER];
    for (int k = 0; k < n; ++k) {
        const double t = Params[static_cast<size_t>(k)];
        const int span = vorn::bsp::FindSpan(Crv->KnotVector, evalLen, order, t);
        vorn::bsp::BasisFuncs(Crv->KnotVector, order, span, t, basis);
        // The residual directions and their weights: all three for PDM; for
        // SDM the two across the tangent fully, along it lightly.
        double tan[3];
        CagdCrvEvalToE3(d1.get(), t, tan);
        Vec3 tv(tan[0], tan[1], tan[2]);
        const double tl = tv.norm();
        std::vector<std::pair<Vec3, double>> dirs;
        if (Method == 0 || !(tl > 0.0)) {
            dirs = {{Vec3::UnitX(), 1.0}, {Vec3::UnitY(), 1.0}, {Vec3::UnitZ(), 1.0}};
        } else {
            tv /= tl;
            // The helper axis must not be parallel to the tangent, or the cross product would
            // vanish. For the tangent (1, 0, 0) the Y axis is taken, giving e1 = (0, 0, 1) and e2
            // = (0, -1, 0).
            const Vec3 helper = std::fabs(tv.x()) < 0.9 ? Vec3::UnitX() : Vec3::UnitY();
            const Vec3 e1 = tv.cross(helper).normalized(), e2 = tv.cross(e1);
            dirs = {{e1, 1.0}, {e2, 1.0}, {tv, 0.01}};
        }
        for (const auto &[dir, w] : dirs) {
            // row: sum_j B_j (Q_j . dir) - P . dir
            std::vector<std::pair<int, double>> row;
            for (int j = 0; j < order; ++j) {
                // The modulo folds the repeated points of a periodic curve onto the stored ones:
                // with len 6, order 4 and span 8 the indices are 5, 0, 1, 2.
                const int idx = (span - order + 1 + j) % len;
                for (int c = 0; c < 3; ++c)
                    if (dir[c] != 0.0)
                        row.push_back({3 * idx + c, basis[j] * dir[c]});
            }
            const double rhs = C.Pts[static_cast<size_t>(k)].dot(dir);
            for (const auto &[i, a] : row) {
                atb[i] += w * a * rhs;
                for (const auto &[j, b] : row)
                    ata(i, j) += w * a * b;
            }
        }
    }
    // Smoothing: Lambda times the second differences of the control points.
    const double lam = Lambda * std::max(n, 1);
    // An open curve has len - 2 triples of neighbours; a periodic one has len, the last ones
    // wrapping round to the start.
    const int rows = periodic ? len : len - 2;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 3; ++c) {
            const int idx[3] = {3 * (r % len) + c, 3 * ((r + 1) % len) + c, 3 * ((r + 2) % len) + c};
            // Adds the square of Q0 - 2 Q1 + Q2 to the matrix. Its target is zero, so atb stays as
            // it is, and evenly spaced points on a line cost nothing.
            const double coef[3] = {1.0, -2.0, 1.0};
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b)
                    ata(idx[a], idx[b]) += lam * coef[a] * coef[b];
        }
    const Eigen::LDLT<Eigen::MatrixXd> ldlt(ata);
    if (ldlt.info() != Eigen::Success)
        return false;
    const Eigen::VectorXd x = ldlt.solve(atb);
    if (!x.allFinite())
        return false;
    // The curve is written after the solution has proved finite, so a false return leaves the
    // control points as they were and Iterate can still hand out the curve.
    for (int i = 0; i < len; ++i)
        for (int c = 0; c < 3; ++c)
            Crv->Points[c + 1][i] = x[3 * i + c];
    return true;
}

// Largest and mean distance of the points to the curve at their feet.
double MaxError(const CagdCrvStruct *Crv, const Cloud &C, const std::vector<double> &Params)
{
    // Returns the maximum alone, measured at the given parameters. After a Step these are the feet
    // on the previous curve, so the value can exceed the true distance but not fall below it.
    double worst = 0.0;
    for (size_t k = 0; k < C.Pts.size(); ++k) {
        double p[3];
        CagdCrvEvalToE3(Crv, Params[k], p);
        worst = std::max(worst, (Vec3(p[0], p[1], p[2]) - C.Pts[k]).norm());
    }
    return worst;
}

CagdCrvStruct *Iterate(CagdCrvStruct *Crv, const Cloud &C, std::vector<double> &Params, int Method, int MaxIter,
                       double ErrLimit, double ErrChangeLimit, double Lambda)
{
    // Takes ownership of Crv at once, so that it is freed if something throws; callers pass a
    // released pointer and must not free it themselves.
    CrvPtr cur(Crv);
    double t0, t1;
    CrvDomain(cur.get(), t0, t1);
    // An infinite prev lets the first round pass the test on the change of error, as there is no
    // earlier error to compare with.
    double err = MaxError(cur.get(), C, Params), prev = INFINITY;
    for (int it = 0; it < std::max(MaxIter, 0) && err > ErrLimit && std::fabs(prev - err) > ErrChangeLimit; ++it) {
        // The derivative curves depend on the control points, which Step has just replaced, so
        // they are rebuilt in every round.
        CrvPtr d1(CagdCrvDerive(cur.get()));
        CrvPtr d2(d1 ? CagdCrvDerive(d1.get()) : nullptr);
        if (!d2)
            break;
        for (size_t k = 0; k < C.Pts.size(); ++k)
            Params[k] = Foot(cur.get(), d1.get(), d2.get(), C.Pts[k], Params[k], t0, t1);
        if (!Step(cur.get(), C, Params, Method, Lambda))
            break;
        prev = err;
        err = MaxError(cur.get(), C, Params);
    }
    // The final error travels with the curve as an attribute, also when no round ran because
    // MaxIter was zero or negative or the first curve was good enough.
    AttrIDSetRealAttrib(&cur->Attr, VORN_ATTR_ID_FIT_ERROR, err);
    return cur.release();
}

bool ReadCloud(const double *Pts, int NumPts, Cloud &Out)
{
    if (Pts == nullptr || NumPts < 2) {
        VornCagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return false;
    }
    // Pts holds packed x, y, z triples, so it must have 3 * NumPts values. The points are
    // appended, so Out has to come in empty.
    for (int i = 0; i < NumPts; ++i)
        Out.Pts.emplace_back(Pts[3 * i], Pts[3 * i + 1], Pts[3 * i + 2]);
    return true;
}

// Starting parameters: the nearest of dense samples of the curve.
std::vector<double> NearestParams(const CagdCrvStruct *Crv, const Cloud &C)
{
    double t0, t1;
    CrvDomain(Crv, t0, t1);
    constexpr int kSamples = 400;
    std::vector<Vec3> s;
    for (int i = 0; i <= kSamples; ++i) {
        double p[3];
        CagdCrvEvalToE3(Crv, t0 + (t1 - t0) * i / kSamples, p);
        s.emplace_back(p[0], p[1], p[2]);
    }
    std::vector<double> params;
    for (const Vec3 &p : C.Pts) {
        size_t best = 0;
        // The strict comparison keeps the first of equally near samples, so a tie between the two
        // ends of a closed curve goes to the start of the domain.
        for (size_t i = 1; i < s.size(); ++i)
            if ((s[i] - p).squaredNorm() < (s[best] - p).squaredNorm())
                best = i;
        params.push_back(t0 + (t1 - t0) * static_cast<double>(best) / kSamples);
    }
    return params;
}

} // namespace

extern "C" {

CagdCrvStruct *CagdBsplineCrvFittingWithInitCrv(const double *Pts, int NumPts, const CagdCrvStruct *InitCrv,
                                                int Method, int MaxIter, double ErrLimit,
                                                double ErrChangeLimit, double Lambda)
{
    return vorn::GuardedEntry("CagdBsplineCrvFittingWithInitCrv", [&]() -> CagdCrvStruct * {
        Cloud c;
        if (!ReadCloud(Pts, NumPts, c) || !CheckCrv(InitCrv))
            return nullptr;
        CrvPtr start(CAGD_IS_BSPLINE_CRV(InitCrv) ? CagdCoerceCrvTo(InitCrv, CAGD_PT_E3_TYPE, FALSE)
                                                  : CagdCnvrtBzr2BspCrv(InitCrv));
        // A converted Bezier curve keeps its own point type, so it may still need coercing: Step
        // writes Points[1] to Points[3] and no weights.
        if (start && start->PType != CAGD_PT_E3_TYPE)
            start.reset(CagdCoerceCrvTo(start.get(), CAGD_PT_E3_TYPE, FALSE));
        if (!start)
            return nullptr;
        std::vector<double> params = NearestParams(start.get(), c);
        return Iterate(start.release(), c, params, Method, MaxIter, ErrLimit, ErrChangeLimit, Lambda);
    });
}

CagdCrvStruct *CagdBsplineCrvFitting(const double *Pts, int NumPts, int Length, int Order, VornBType Periodic,
                                     int Method, int MaxIter, double ErrLimit, double ErrChangeLimit,
                                     double Lambda)
{
    return vorn::GuardedEntry("CagdBsplineCrvFitting", [&]() -> CagdCrvStruct * {
        Cloud c;
        if (!ReadCloud(Pts, NumPts, c))
            return nullptr;
        // Length may not exceed NumPts, so there are at least as many points as control points to
        // determine.
        if (Order < 2 || Order > CAGD_MAX_ORDER || Length < Order || Length > NumPts) {
            VornCagdFatalError(CAGD_ERR_WRONG_ORDER);
            return nullptr;
        }
        // A first curve through the points in their given order (chord lengths),
        // smoothed, from which the iterations start.
        std::vector<double> row[3];
        for (const Vec3 &p : c.Pts)
            for (int k = 0; k < 3; ++k)
                row[k].push_back(p[k]);
        const double *rows[3] = {row[0].data(), row[1].data(), row[2].data()};
        std::vector<double> params = vorn::fit::ParamsOfPoints(rows, NumPts, 3, CAGD_CHORD_LEN_PARAM);
        CrvPtr crv(BspPeriodicCrvNew(Length, Order, Periodic, CAGD_PT_E3_TYPE));
        if (!crv)
            return nullptr;
        vorn::fit::Samples s;
        s.Size = 3;
        for (int i = 0; i < NumPts; ++i) {
            const double p[3] = {c.Pts[static_cast<size_t>(i)][0], c.Pts[static_cast<size_t>(i)][1],
                                 c.Pts[static_cast<size_t>(i)][2]};
            s.Add(params[static_cast<size_t>(i)], p);
        }
        vorn::fit::Options opt;
        opt.Periodic = Periodic != FALSE;
        // Scaled by the number of points in the same way as in Step, with a negative Lambda
        // counted as no smoothing.
        opt.Smoothing = std::max(Lambda, 0.0) * NumPts;
        if (Periodic) {
            BspKnotUniformPeriodic(Length + Order - 1, Order, crv->KnotVector);
            for (double &t : params)
                t *= static_cast<double>(NumPts - 1) / NumPts; // the last point is not the first
            // The samples were added with the unscaled parameters, so the scaled ones must replace
            // them before the fit. With 5 points, a parameter of 1 becomes 0.8.
            s.Params = params;
        } else {
            const std::vector<double> kv = vorn::fit::KnotsByAveraging(params, Length, Order);
            std::copy(kv.begin(), kv.end(), crv->KnotVector);
        }
        std::vector<double> pts[CAGD_MAX_PT_SIZE];
        if (!vorn::fit::FitCtlPoints(crv->KnotVector, Length, Order, s, opt, pts)) {
            VornCagdFatalError(CAGD_ERR_CRV_FAIL_CMPT);
            return nullptr;
        }
        for (int k = 0; k < 3; ++k)
            std::copy(pts[k].begin(), pts[k].end(), crv->Points[k + 1]);
        // The chord-length parameters also seed the foot point search here, so the points must
        // come in order along the curve; the variant with an initial curve seeds it from nearest
        // samples instead.
        return Iterate(crv.release(), c, params, Method, MaxIter, ErrLimit, ErrChangeLimit, Lambda);
    });
}

} // extern "C"
