// Linkage motions: the constraints as equations in the points' free
// coordinates, configurations found by minimum-norm Newton from seeds, and
// each one-dimensional piece of the solution set traced by pseudo-arclength
// continuation.
#include "user_kinematics.h"
#include "attr.h"
#include "../common/exception_guard.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Vec = Eigen::VectorXd;
using Mat = Eigen::MatrixXd;

// Finds how a linkage can move and stores each motion as a list of coordinate vectors. Linkage
// turns the system's point and constraint records into a vector of free coordinates, a residual
// and a Jacobian. Solve projects seeds onto the constraints, keeps those with one degree of
// freedom, and walks from them in both directions unless the first walk closes. The later entry
// points rebuild a Linkage from the stored system and turn samples back into positions, so the
// point list must keep its order and types while a solution is in use. In a closed motion the
// first sample is not repeated at the end.
struct Motion {
    std::vector<Vec> Samples;
    bool Closed = false;
};

// Ranges follow one another in list order: a free point, an X direction point and a rotating point
// get First 0, 3 and 4, five coordinates in all. Count 0 marks a point that stays where its record
// puts it.
struct PtVars {
    UserKnmtcsPtStruct *Rec;
    int First, Count;   // where the point's free coordinates sit in the vector
    double Radius;      // rotating points: the circle's radius
};

// The mechanism as a function of its free coordinates.
class Linkage {
  public:
    // Keeps the pointer to Sys and reads the records again later, so the system must outlive this
    // object.
    explicit Linkage(const UserKnmtcsStruct *Sys) : Sys(Sys)
    {
        int n = 0;
        for (UserKnmtcsPtStruct *p = Sys->Pts; p != nullptr; p = p->Pnext) {
            PtVars v{p, n, 0, 0.0};
            switch (p->Type) {
                case USER_KNMTCS_PT_FREE: v.Count = 3; break;
                case USER_KNMTCS_PT_XY_PLANE: v.Count = 2; break;
                case USER_KNMTCS_PT_X_DIRECTION:
                case USER_KNMTCS_PT_Y_DIRECTION:
                case USER_KNMTCS_PT_Z_DIRECTION: v.Count = 1; break;
                // Without its curve or surface such a point has nothing to slide on and is treated
                // as fixed. The later switches test Count for the same reason before touching the
                // geometry.
                case USER_KNMTCS_PT_ON_CRV: v.Count = p->Crv != nullptr ? 1 : 0; break;
                case USER_KNMTCS_PT_ON_SRF: v.Count = p->Srf != nullptr ? 2 : 0; break;
                case USER_KNMTCS_PT_ROTATING:
                    v.Count = 1;
                    // The radius comes from the record's position at construction, in the XY plane
                    // only. Moving a rotating point's record between solving and evaluating would
                    // change the circle its samples are read on.
                    v.Radius = std::hypot(p->Pt[0] - p->Center[0], p->Pt[1] - p->Center[1]);
                    break;
                default: break;
            }
            n += v.Count;
            // Fixed points are entered too, since PositionOf looks up the ends of bars and
            // constraints here.
            Vars.push_back(v);
        }
        NumVars = n;
    }

    int NumVars = 0;
    std::vector<PtVars> Vars;

    // The free coordinates of the records' current state.
    Vec Start() const
    {
        // The vector starts uninitialised; the switch has to fill the slots of each type that has
        // a nonzero Count.
        Vec x(NumVars);
        for (const PtVars &v : Vars) {
            const UserKnmtcsPtStruct *p = v.Rec;
            switch (p->Type) {
                case USER_KNMTCS_PT_FREE:
                    for (int c = 0; c < 3; ++c)
                        x[v.First + c] = p->Pt[c];
                    break;
                case USER_KNMTCS_PT_XY_PLANE:
                    x[v.First] = p->Pt[0];
                    x[v.First + 1] = p->Pt[1];
                    break;
                case USER_KNMTCS_PT_X_DIRECTION: x[v.First] = p->Pt[0]; break;
                case USER_KNMTCS_PT_Y_DIRECTION: x[v.First] = p->Pt[1]; break;
                case USER_KNMTCS_PT_Z_DIRECTION: x[v.First] = p->Pt[2]; break;
                case USER_KNMTCS_PT_ON_CRV:
                    // The record holds a position, while the unknown is a parameter, so the
                    // closest curve parameter stands for the current state.
                    if (v.Count == 1)
                        x[v.First] = NearestCrvParam(p);
                    break;
                case USER_KNMTCS_PT_ON_SRF:
                    if (v.Count == 2)
                        NearestSrfParams(p, &x[v.First]);
                    break;
                case USER_KNMTCS_PT_ROTATING:
                    x[v.First] = std::atan2(p->Pt[1] - p->Center[1], p->Pt[0] - p->Center[0]);
                    break;
                default: break;
            }
        }
        return x;
    }

    // A point of the box (curve and surface parameters inside their
    // domains) from uniform numbers in [0, 1].
    Vec FromUnit(const Vec &u) const
    {
        Vec x(NumVars);
        const double lo[3] = {Sys->XMin, Sys->YMin, Sys->ZMin};
        const double hi[3] = {Sys->XMax, Sys->YMax, Sys->ZMax};
        for (const PtVars &v : Vars) {
            const UserKnmtcsPtStruct *p = v.Rec;
            // Maps the unit number in the point's slot k onto box axis c. A Y direction point
            // therefore uses axis 1 with slot 0.
            auto coord = [&](int c, int k) { x[v.First + k] = lo[c] + (hi[c] - lo[c]) * u[v.First + k]; };
            switch (p->Type) {
                case USER_KNMTCS_PT_FREE:
                    for (int c = 0; c < 3; ++c)
                        coord(c, c);
                    // An empty Z range means a planar box, so the point keeps its own height
                    // instead of being moved to the box's lower limit.
                    if (hi[2] <= lo[2])
                        x[v.First + 2] = p->Pt[2];
                    break;
                case USER_KNMTCS_PT_XY_PLANE: coord(0, 0); coord(1, 1); break;
                case USER_KNMTCS_PT_X_DIRECTION: coord(0, 0); break;
                case USER_KNMTCS_PT_Y_DIRECTION: coord(1, 0); break;
                case USER_KNMTCS_PT_Z_DIRECTION: coord(2, 0); break;
                case USER_KNMTCS_PT_ON_CRV:
                    if (v.Count == 1) {
                        double t0 = 0, t1 = 1;
                        CagdCrvDomain(p->Crv, &t0, &t1);
                        x[v.First] = t0 + (t1 - t0) * u[v.First];
                    }
                    break;
                case USER_KNMTCS_PT_ON_SRF:
                    if (v.Count == 2) {
                        double u0 = 0, u1 = 1, v0 = 0, v1 = 1;
                        CagdSrfDomain(p->Srf, &u0, &u1, &v0, &v1);
                        x[v.First] = u0 + (u1 - u0) * u[v.First];
                        x[v.First + 1] = v0 + (v1 - v0) * u[v.First + 1];
                    }
                    break;
                // The angle covers a full turn whatever the box is; Admissible later drops
                // configurations that leave it.
                case USER_KNMTCS_PT_ROTATING: x[v.First] = 2 * M_PI * u[v.First]; break;
                default: break;
            }
        }
        return x;
    }

    // Position of point record i at x (and its curve or surface
    // parameters, clamped to the domain).
    Eigen::Vector3d Position(const PtVars &v, const Vec &x, double *Params = nullptr) const
    {
        const UserKnmtcsPtStruct *p = v.Rec;
        // Starting from the record keeps the coordinates that are not free, such as the height of
        // a point in the XY plane.
        Eigen::Vector3d q(p->Pt[0], p->Pt[1], p->Pt[2]);
        switch (p->Type) {
            case USER_KNMTCS_PT_FREE: q = x.segment<3>(v.First); break;
            case USER_KNMTCS_PT_XY_PLANE: q[0] = x[v.First]; q[1] = x[v.First + 1]; break;
            case USER_KNMTCS_PT_X_DIRECTION: q[0] = x[v.First]; break;
            case USER_KNMTCS_PT_Y_DIRECTION: q[1] = x[v.First]; break;
            case USER_KNMTCS_PT_Z_DIRECTION: q[2] = x[v.First]; break;
            case USER_KNMTCS_PT_ON_CRV:
                if (v.Count == 1) {
                    double t0 = 0, t1 = 1;
                    CagdCrvDomain(p->Crv, &t0, &t1);
                    // Newton may push the parameter past the end of the curve. The evaluation then
                    // stays at the end point, while x itself is left unclamped.
                    const double t = std::clamp(x[v.First], t0, t1);
                    CagdCrvEvalToE3(p->Crv, t, q.data());
                    if (Params != nullptr)
                        Params[0] = t;
                }
                break;
            case USER_KNMTCS_PT_ON_SRF:
                if (v.Count == 2) {
                    double u0 = 0, u1 = 1, v0 = 0, v1 = 1;
                    CagdSrfDomain(p->Srf, &u0, &u1, &v0, &v1);
                    const double s = std::clamp(x[v.First], u0, u1);
                    const double t = std::clamp(x[v.First + 1], v0, v1);
                    CagdSrfEvalToE3(p->Srf, s, t, q.data());
                    if (Params != nullptr) {
                        Params[0] = s;
                        Params[1] = t;
                    }
                }
                break;
            case USER_KNMTCS_PT_ROTATING:
                // The circle lies parallel to the XY plane, at the Z of the point's record.
                q[0] = p->Center[0] + v.Radius * std::cos(x[v.First]);
                q[1] = p->Center[1] + v.Radius * std::sin(x[v.First]);
                break;
            default: break;
        }
        return q;
    }

    Eigen::Vector3d PositionOf(const UserKnmtcsPtStruct *p, const Vec &x) const
    {
        return Position(Vars[static_cast<size_t>(IndexOf(p))], x);
    }

    // The equations; inequalities are checked apart (Admissible).
    Vec Residual(const Vec &x) const
    {
        // Rows follow the constraint list, and their number depends on the records and not on x.
        // Jacobian relies on that when it subtracts two residuals.
        std::vector<double> r;
        for (const UserKnmtcsConstraintStruct *c = Sys->Constraints; c != nullptr; c = c->Pnext) {
            // The elements are untyped pointers. Both readings are prepared here, and the
            // constraint's type decides which pair may be dereferenced.
            const auto *p1 = static_cast<const UserKnmtcsPtStruct *>(c->Elem1);
            const auto *p2 = static_cast<const UserKnmtcsPtStruct *>(c->Elem2);
            const auto *b1 = static_cast<const UserKnmtcsBarStruct *>(c->Elem1);
            const auto *b2 = static_cast<const UserKnmtcsBarStruct *>(c->Elem2);
            if (c->Elem1 == nullptr || c->Elem2 == nullptr)
                continue;
            switch (c->Type) {
                case USER_KNMTCS_CON_PT_PT_DIST:
                case USER_KNMTCS_CON_PT_CRV_DIST:
                case USER_KNMTCS_CON_PT_SRF_DIST:
                    // Squared lengths avoid the square root: a gap of (3, 4, 0) with V = 5 gives
                    // 25 - 25 = 0. For the curve and surface kinds both elements are still point
                    // records.
                    r.push_back((PositionOf(p1, x) - PositionOf(p2, x)).squaredNorm() - c->V * c->V);
                    break;
                case USER_KNMTCS_CON_PT_BAR_DIST: {
                    const Eigen::Vector3d a = PositionOf(b2->Pt1, x), d = PositionOf(b2->Pt2, x) - a;
                    const Eigen::Vector3d q = PositionOf(p1, x) - a;
                    // The cross product's length is the bar's length times the distance to its
                    // line, so no division is needed. With d = (2, 0, 0), q = (1, 3, 0) and V = 3
                    // this is 36 - 9 * 4 = 0. The line is unbounded: the foot may lie beyond the
                    // bar's ends.
                    r.push_back(q.cross(d).squaredNorm() - c->V * c->V * d.squaredNorm());
                    break;
                }
                case USER_KNMTCS_CON_BAR_BAR_DIST: {
                    const Eigen::Vector3d a = PositionOf(b1->Pt1, x), d1 = PositionOf(b1->Pt2, x) - a;
                    const Eigen::Vector3d b = PositionOf(b2->Pt1, x), d2 = PositionOf(b2->Pt2, x) - b;
                    const Eigen::Vector3d n = d1.cross(d2);
                    const double s = n.dot(b - a);
                    // The distance between the two lines is |s| / |n|; multiplying through by |n|
                    // keeps the row finite for parallel bars. Squaring makes the side on which the
                    // second bar lies irrelevant.
                    r.push_back(s * s - c->V * c->V * n.squaredNorm());
                    break;
                }
                case USER_KNMTCS_CON_ANGLE: {
                    const Eigen::Vector3d d1 = PositionOf(b1->Pt2, x) - PositionOf(b1->Pt1, x);
                    const Eigen::Vector3d d2 = PositionOf(b2->Pt2, x) - PositionOf(b2->Pt1, x);
                    // V is in degrees, and bars point from Pt1 to Pt2, so swapping one bar's ends
                    // turns 60 into 120. Directions (1, 0, 0) and (1, 1, 0) satisfy V = 45.
                    r.push_back(d1.dot(d2) - d1.norm() * d2.norm() * std::cos(c->V * M_PI / 180.0));
                    break;
                }
                case USER_KNMTCS_CON_PARALLEL: {
                    const Eigen::Vector3d d1 = PositionOf(b1->Pt2, x) - PositionOf(b1->Pt1, x);
                    const Eigen::Vector3d d2 = PositionOf(b2->Pt2, x) - PositionOf(b2->Pt1, x);
                    const Eigen::Vector3d n = d1.cross(d2);
                    // Three rows are added though parallelism removes at most two freedoms. The
                    // solver and the rank count must therefore cope with dependent rows.
                    for (int k = 0; k < 3; ++k)
                        r.push_back(n[k]);
                    break;
                }
                case USER_KNMTCS_CON_X_DIFF:
                case USER_KNMTCS_CON_Y_DIFF:
                case USER_KNMTCS_CON_Z_DIFF: {
                    // Relies on the X, Y and Z kinds being consecutive in that order. The
                    // difference is signed, second point minus first.
                    const int k = c->Type - USER_KNMTCS_CON_X_DIFF;
                    r.push_back(PositionOf(p2, x)[k] - PositionOf(p1, x)[k] - c->V);
                    break;
                }
                default: break;
            }
        }
        // The mapped data is copied into the returned vector before r goes away. Without equations
        // the result has length 0.
        return Eigen::Map<Vec>(r.data(), static_cast<Eigen::Index>(r.size()));
    }

    // Rows must be the length of Residual(x). Each column costs two full residual evaluations.
    Mat Jacobian(const Vec &x, Eigen::Index Rows) const
    {
        Mat j(Rows, NumVars);
        for (int k = 0; k < NumVars; ++k) {
            // The step scales with large coordinates and has a floor for small ones: x = 250 gives
            // 2.5e-5, x = 0.01 gives 1e-7.
            const double h = 1e-7 * std::max(1.0, std::abs(x[k]));
            Vec a = x, b = x;
            a[k] += h;
            b[k] -= h;
            j.col(k) = (Residual(a) - Residual(b)) / (2 * h);
        }
        return j;
    }

    // Inside the box and within the minimum and maximum distances.
    bool Admissible(const Vec &x, double Tol) const
    {
        const double lo[3] = {Sys->XMin, Sys->YMin, Sys->ZMin};
        const double hi[3] = {Sys->XMax, Sys->YMax, Sys->ZMax};
        for (const PtVars &v : Vars) {
            const Eigen::Vector3d q = Position(v, x);
            // An axis whose upper limit is not above its lower one is left unchecked, which lets a
            // flat box describe a planar mechanism.
            for (int c = 0; c < 3; ++c)
                if (hi[c] > lo[c] && (q[c] < lo[c] - Tol || q[c] > hi[c] + Tol))
                    return false;
        }
        for (const UserKnmtcsConstraintStruct *c = Sys->Constraints; c != nullptr; c = c->Pnext) {
            if (c->Elem1 == nullptr || c->Elem2 == nullptr)
                continue;
            if (c->Type != USER_KNMTCS_CON_MIN_PT_PT_DIST && c->Type != USER_KNMTCS_CON_MAX_PT_PT_DIST)
                continue;
            const double d = (PositionOf(static_cast<const UserKnmtcsPtStruct *>(c->Elem1), x) -
                              PositionOf(static_cast<const UserKnmtcsPtStruct *>(c->Elem2), x))
                                 .norm();
            // A minimum distance fails below V - Tol, a maximum above V + Tol. These bounds end a
            // walk but add no row to the residual, so they do not lower the degree of freedom.
            if (c->Type == USER_KNMTCS_CON_MIN_PT_PT_DIST ? d < c->V - Tol : d > c->V + Tol)
                return false;
        }
        return true;
    }

  private:
    const UserKnmtcsStruct *Sys;

    int IndexOf(const UserKnmtcsPtStruct *p) const
    {
        for (size_t i = 0; i < Vars.size(); ++i)
            if (Vars[i].Rec == p)
                return static_cast<int>(i);
        return 0;
    }

    // Takes the best of 201 evenly spaced samples, so a domain of 0 to 2 is searched in steps of
    // 0.01. That is just a start; Project then moves the seed onto the constraints.
    static double NearestCrvParam(const UserKnmtcsPtStruct *p)
    {
        double t0 = 0, t1 = 1, best = 0, bestD = HUGE_VAL;
        CagdCrvDomain(p->Crv, &t0, &t1);
        for (int i = 0; i <= 200; ++i) {
            const double t = t0 + (t1 - t0) * i / 200.0;
            double q[3];
            CagdCrvEvalToE3(p->Crv, t, q);
            const double d = std::hypot(q[0] - p->Pt[0], q[1] - p->Pt[1], q[2] - p->Pt[2]);
            if (d < bestD) {
                bestD = d;
                best = t;
            }
        }
        return best;
    }

    // Writes two consecutive values to uv from a grid of 41 by 41 samples. Start passes the
    // address of the point's first slot, so its Count must be 2.
    static void NearestSrfParams(const UserKnmtcsPtStruct *p, double *uv)
    {
        double u0 = 0, u1 = 1, v0 = 0, v1 = 1, bestD = HUGE_VAL;
        CagdSrfDomain(p->Srf, &u0, &u1, &v0, &v1);
        uv[0] = u0;
        uv[1] = v0;
        for (int i = 0; i <= 40; ++i)
            for (int j = 0; j <= 40; ++j) {
                const double s = u0 + (u1 - u0) * i / 40.0, t = v0 + (v1 - v0) * j / 40.0;
                double q[3];
                CagdSrfEvalToE3(p->Srf, s, t, q);
                const double d = std::hypot(q[0] - p->Pt[0], q[1] - p->Pt[1], q[2] - p->Pt[2]);
                if (d < bestD) {
                    bestD = d;
                    uv[0] = s;
                    uv[1] = t;
                }
            }
    }
};

// Minimum-norm Newton onto the solution set; with a hyperplane (N, Base)
// the point is also kept on N . (x - Base) = 0 (the corrector's slice).
bool Project(const Linkage &L, Vec &x, double Tol, const Vec *N = nullptr, const Vec *Base = nullptr)
{
    for (int it = 0; it < 40; ++it) {
        Vec f = L.Residual(x);
        const Eigen::Index m = f.size();
        Mat j = L.Jacobian(x, m);
        if (N != nullptr) {
            f.conservativeResize(m + 1);
            // The extra row fixes how far the point may go along N. Without it the corrector could
            // slide back along the solution curve.
            f[m] = N->dot(x - *Base);
            j.conservativeResize(m + 1, Eigen::NoChange);
            j.row(m) = N->transpose();
        }
        // Tested before the step, so a point already on the set is left unchanged. With no
        // equations and no hyperplane the norm is 0 and any x is accepted.
        if (f.norm() < Tol)
            return true;
        // This decomposition gives the least-squares solution of smallest norm, also when rows are
        // dependent or fewer than the unknowns. The point thus moves to a nearby solution rather
        // than a distant one.
        const Vec dx = j.completeOrthogonalDecomposition().solve(f);
        x -= dx;
        if (!x.allFinite())
            return false;
        // A step a thousand times smaller than Tol brings no more progress, so a residual up to
        // ten times Tol is still accepted. The hyperplane row is not part of this last test.
        if (dx.norm() < Tol * 1e-3) // stalled
            return L.Residual(x).norm() < 10 * Tol;
    }
    return L.Residual(x).norm() < Tol;
}

// Counts the independent constraints at x; singular values up to 1e-7 of the largest count as
// zero. Solve subtracts the result from NumVars: five coordinates and rank 4 leave one freedom.
int RankAt(const Linkage &L, const Vec &x)
{
    const Vec f = L.Residual(x);
    if (f.size() == 0)
        return 0;
    Eigen::JacobiSVD<Mat> svd(L.Jacobian(x, f.size()));
    svd.setThreshold(1e-7);
    return static_cast<int>(svd.rank());
}

// Returns the unit direction in which the constraints stay satisfied to first order. It describes
// the motion only where the solution set is one-dimensional, so Solve calls it after checking the
// rank.
Vec Tangent(const Linkage &L, const Vec &x, const Vec *Previous)
{
    const Vec f = L.Residual(x);
    Mat j = L.Jacobian(x, f.size());
    Vec t;
    if (j.rows() == 0) {
        // Without equations every direction is free, and for the single coordinate Solve allows,
        // the first axis is the only one.
        t = Vec::Unit(L.NumVars, 0);
    } else {
        // Square it up so that the full V of the decomposition is there.
        if (j.rows() < j.cols()) {
            const Eigen::Index m = j.rows();
            j.conservativeResize(j.cols(), Eigen::NoChange);
            j.bottomRows(j.cols() - m).setZero();
        }
        Eigen::JacobiSVD<Mat> svd(j, Eigen::ComputeFullV);
        // Singular values are sorted in decreasing order, so the last column of V spans the null
        // space when there is one freedom.
        t = svd.matrixV().col(L.NumVars - 1);
    }
    // The sign of a singular vector is arbitrary. Aligning it with the previous tangent stops the
    // walk from turning round.
    if (Previous != nullptr && t.dot(*Previous) < 0)
        t = -t;
    return t;
}

// Walks one way from x0 along Dir until it leaves the admissible region,
// fails, or comes back to x0 (Closed).
std::vector<Vec> Walk(const Linkage &L, const Vec &x0, Vec Dir, double Step, double Tol, bool &Closed)
{
    std::vector<Vec> out;
    Vec x = x0;
    double travelled = 0;
    Closed = false;
    // Bounds a walk that neither closes nor leaves the box: at a step of 0.01 it covers at most
    // 2000 units of coordinate space.
    const int maxPts = 200000;
    while (static_cast<int>(out.size()) < maxPts) {
        double h = Step;
        Vec next;
        bool ok = false;
        // Shortens the step until the corrector converges close enough, and gives up at 1/256 of
        // Step.
        while (h > Step / 256) {
            next = x + h * Dir;
            const Vec base = next;
            // The slice passes through the predicted point at right angles to Dir, so the
            // correction is sideways to the direction of travel.
            if (!Project(L, next, Tol, &Dir, &base)) {
                h *= 0.5;
                continue;
            }
            // The corrector moves off the tangent a little: samples stay at
            // most Step apart, so no motion between them exceeds the step.
            const double moved = (next - x).norm();
            if (moved <= Step) {
                ok = true;
                break;
            }
            // A slight overshoot is rescaled, a larger one halved: with h = Step = 0.01 and moved
            // = 0.0125 the factor is 0.792. Since moved exceeds Step here, h shrinks either way
            // and the loop ends.
            h *= moved < 1.5 * h ? 0.99 * Step / moved : 0.5;
        }
        // The rejected point is not stored, so an open motion ends at its last admissible sample,
        // somewhat short of the actual limit.
        if (!ok || !L.Admissible(next, Tol))
            break;
        travelled += (next - x).norm();
        out.push_back(next);
        // Back within a step of the start after going round: the last
        // sample and the first are then at most a step apart.
        if (travelled > 3 * Step && (next - x0).norm() < 0.75 * Step) {
            Closed = true;
            break;
        }
        Dir = Tangent(L, next, &Dir);
        x = next;
    }
    return out;
}

} // namespace

struct UserKnmtcsSolutionStruct {
    // A copy: the caller's system record may be gone, its records not.
    UserKnmtcsStruct System;
    // Kept in the order found. SolIdx in the entry points and the set attribute on trace curves
    // are indices into this vector.
    std::vector<Motion> Sets;
};

namespace {

// Returns the number of motions and hands over a solution to be freed with UserKnmtcsSolveDone.
// Without a motion *Solution stays null: the result is -1 when configurations exist but have
// another dimension, which goes to SolDim, and 0 when no seed led to one.
int Solve(UserKnmtcsSolutionStruct **Solution, const UserKnmtcsStruct *System, double NumericTol,
          double SubdivTol, double StepTol, int *SolDim, int SearchAll)
{
    *Solution = nullptr;
    Linkage L(System);
    const double tol = NumericTol > 0 ? NumericTol : 1e-8;
    const double step = StepTol > 0 ? StepTol : 0.01;
    // Samples lie at most a step apart, so a seed that lands on a traced motion is well within two
    // steps of one of them. Motions closer together than this distance are taken as the same.
    const double near = std::max(SubdivTol, 2 * step);

    // Seeds: the records' state, then pseudo-random points of the box.
    std::vector<Vec> seeds{L.Start()};
    if (SearchAll) {
        // The fixed start makes repeated runs use the same seeds. The upper 24 bits divided by
        // 2^24 give numbers from 0 up to but not including 1.
        unsigned state = 12345u;
        auto uniform = [&]() {
            state = state * 1664525u + 1013904223u;
            return (state >> 8) / 16777216.0;
        };
        for (int s = 0; s < 64; ++s) {
            Vec u(L.NumVars);
            for (int k = 0; k < L.NumVars; ++k)
                u[k] = uniform();
            seeds.push_back(L.FromUnit(u));
        }
    }

    auto result = new UserKnmtcsSolutionStruct{*System, {}};
    int dim = -1;
    // The seed is copied, because Project moves it.
    for (Vec x : seeds) {
        if (!Project(L, x, tol) || !L.Admissible(x, tol))
            continue;
        const int d = L.NumVars - RankAt(L, x);
        // Keeps the smallest dimension seen, for the report when no motion is found. Seeds that
        // fail to project or break the limits do not count.
        if (dim < 0 || d < dim)
            dim = d;
        if (d != 1)
            continue;
        bool known = false;
        for (const Motion &m : result->Sets)
            for (const Vec &s : m.Samples)
                if ((s - x).norm() < near) {
                    known = true;
                    break;
                }
        if (known)
            continue;
        Motion m;
        const Vec t = Tangent(L, x, nullptr);
        bool closed = false;
        // A closed forward walk already covers the whole loop. Otherwise x lies inside an open
        // motion, and the other half is walked along -t.
        std::vector<Vec> fwd = Walk(L, x, t, step, tol, closed);
        if (closed) {
            m.Samples.push_back(x);
            m.Samples.insert(m.Samples.end(), fwd.begin(), fwd.end());
            m.Closed = true;
        } else {
            bool unused = false;
            std::vector<Vec> back = Walk(L, x, -t, step, tol, unused);
            // The backward samples are reversed to give one continuous order: back b1, b2 and
            // forward f1, f2 become b2, b1, x, f1, f2.
            m.Samples.assign(back.rbegin(), back.rend());
            m.Samples.push_back(x);
            m.Samples.insert(m.Samples.end(), fwd.begin(), fwd.end());
        }
        result->Sets.push_back(std::move(m));
    }
    if (result->Sets.empty()) {
        delete result;
        if (dim >= 0 && dim != 1) {
            if (SolDim != nullptr)
                *SolDim = dim;
            return -1;
        }
        // SolDim is 1 here as well, so a caller has to tell success by the return value and not by
        // the dimension.
        if (SolDim != nullptr)
            *SolDim = 1;
        return 0;
    }
    if (SolDim != nullptr)
        *SolDim = 1;
    *Solution = result;
    return static_cast<int>(result->Sets.size());
}

// Gives null for a null solution or an index out of range, so the entry points need just one test.
// The pointer stays valid as long as the solution does.
const Motion *SetOf(const UserKnmtcsSolutionStruct *Solution, int SolIdx)
{
    if (Solution == nullptr || SolIdx < 0 || SolIdx >= static_cast<int>(Solution->Sets.size()))
        return nullptr;
    return &Solution->Sets[static_cast<size_t>(SolIdx)];
}

} // namespace

extern "C" int UserKnmtcsSolveMotion(UserKnmtcsSolutionStruct **Solution,
                                     const UserKnmtcsStruct *System, double NumericTol,
                                     double SubdivTol, double StepTol, int *SolDim, int SearchAll)
{
    return vorn::GuardedEntry("UserKnmtcsSolveMotion", 0, [&]() {
        // Null arguments give 0, the same as finding no motion, and *Solution is not cleared in
        // that case.
        if (Solution == nullptr || System == nullptr)
            return 0;
        return Solve(Solution, System, NumericTol, SubdivTol, StepTol, SolDim, SearchAll);
    });
}

// For a closed motion the count does not include a return to the first sample.
extern "C" int UserKnmtcsNumOfSolPts(const UserKnmtcsSolutionStruct *Solution, int SolIdx)
{
    return vorn::GuardedEntry("UserKnmtcsNumOfSolPts", 0, [&]() {
        const Motion *m = SetOf(Solution, SolIdx);
        return m == nullptr ? 0 : static_cast<int>(m->Samples.size());
    });
}

// Moves the mechanism to one sample by writing into the caller's own point records. The solution
// is const, yet the records it refers to change.
extern "C" VornBType UserKnmtcsEvalAtParams(const UserKnmtcsSolutionStruct *Solution, int SolIdx,
                                            int PtIdx)
{
    return vorn::GuardedEntry("UserKnmtcsEvalAtParams", VornBType(FALSE), [&]() -> VornBType {
        const Motion *m = SetOf(Solution, SolIdx);
        if (m == nullptr || PtIdx < 0 || PtIdx >= static_cast<int>(m->Samples.size()))
            return FALSE;
        // Built before any record is written, so the radii of rotating points come from the
        // positions as they were on entry.
        const Linkage L(&Solution->System);
        const Vec &x = m->Samples[static_cast<size_t>(PtIdx)];
        for (const PtVars &v : L.Vars) {
            // Points on curves and surfaces also get their clamped parameters stored in the
            // record.
            const Eigen::Vector3d q = L.Position(v, x, v.Rec->Params);
            for (int c = 0; c < 3; ++c)
                v.Rec->Pt[c] = q[c];
        }
        return TRUE;
    });
}

// Returns a linked list with one polyline for each moving point in each motion, or null when there
// is nothing to draw.
extern "C" CagdCrvStruct *UserKnmtcsEvalCrvTraces(const UserKnmtcsSolutionStruct *Solution)
{
    return vorn::GuardedEntry("UserKnmtcsEvalCrvTraces", [&]() -> CagdCrvStruct * {
        if (Solution == nullptr)
            return nullptr;
        const Linkage L(&Solution->System);
        CagdCrvStruct *head = nullptr, *tail = nullptr;
        for (size_t s = 0; s < Solution->Sets.size(); ++s) {
            const Motion &m = Solution->Sets[s];
            // A closed motion gets one more point to join its ends: five samples give n = 6, and
            // index 5 wraps round to sample 0.
            const int n = static_cast<int>(m.Samples.size()) + (m.Closed ? 1 : 0);
            if (n < 2)
                continue;
            for (const PtVars &v : L.Vars) {
                if (v.Count == 0)
                    continue;
                CagdCrvStruct *crv = BspCrvNew(n, 2, CAGD_PT_E3_TYPE);
                // If a curve cannot be made, the curves finished so far are still returned.
                if (crv == nullptr)
                    return head;
                // Order 2 joins the samples with straight segments, so the trace is as fine as the
                // solver's step.
                BspKnotUniformOpen(n, 2, crv->KnotVector);
                for (int i = 0; i < n; ++i) {
                    const Eigen::Vector3d q = L.Position(v, m.Samples[static_cast<size_t>(i) % m.Samples.size()]);
                    // The coordinates of an E3 curve are stored from index 1 on, hence the shift.
                    for (int c = 0; c < 3; ++c)
                        crv->Points[c + 1][i] = q[c];
                }
                // Tags the curve with its motion's index. Motions with fewer than two points are
                // skipped, so the indices found in the list may have gaps.
                AttrIDSetIntAttrib(&crv->Attr, USER_KNMTCS_ATTR_SET, static_cast<int>(s));
                if (tail != nullptr)
                    tail->Pnext = crv;
                else
                    head = crv;
                tail = crv;
            }
        }
        return head;
    });
}

// Trace curves are not held by the solution and stay with whoever received them. A null pointer is
// allowed.
extern "C" void UserKnmtcsSolveDone(UserKnmtcsSolutionStruct *Solution)
{
    delete Solution;
}
