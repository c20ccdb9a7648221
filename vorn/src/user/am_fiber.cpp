// Curves ordered for three-axis deposition: a curve goes only after the
// curves under it (within the nozzle's reach), greedily by weight and by
// distance; pieces of the matrix's curves short enough to interleave.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "misc.h"
#include "user_am_fiber.h"
#include "vg.h"
#include "common/exception_guard.h"

namespace vorn_am_fiber {

using Pt = std::array<double, 3>;

// The samples of one curve as plain points. A copy is cut loose from its list first, so the curves
// behind Crv are not drawn in. With no polyline the result is empty, so a caller that needs points
// must check the size.
std::vector<Pt> Samples(const CagdCrvStruct *Crv, double Tol)
{
    std::vector<Pt> out;
    CagdCrvStruct *one = CagdCrvCopy(Crv);
    one->Pnext = nullptr;
    VPPolygonStruct *pl = CagdCrv2Polyline(one, Tol, TRUE);
    CagdCrvFree(one);
    for (const VPVertexStruct *v = pl != nullptr ? pl->PVertex : nullptr; v != nullptr;
         v = v->Pnext) {
        out.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
        // The vertex list may close on itself, so the walk ends at the first vertex instead of
        // relying on a null link. That vertex is not repeated.
        if (v->Pnext == pl->PVertex)
            break;
    }
    VPFreePolygonList(pl);
    return out;
}

double Dist(const Pt &A, const Pt &B)
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                     (A[2] - B[2]) * (A[2] - B[2]));
}

// Distance from P to the segment AB.
double SegDist(const Pt &P, const Pt &A, const Pt &B)
{
    Pt ab{}, ap{};
    double ll = 0, t = 0;
    for (int c = 0; c < 3; ++c) {
        ab[c] = B[c] - A[c], ap[c] = P[c] - A[c];
        ll += ab[c] * ab[c], t += ab[c] * ap[c];
    }
    // The foot of the perpendicular is held on the segment. With A = (0,0,0), B = (10,0,0) and P =
    // (13,4,0), t = 130 / 100 is cut to 1 and the distance is 5, measured to B. A segment of no
    // length gives t = 0, the distance to A.
    t = ll > 0 ? std::clamp(t / ll, 0.0, 1.0) : 0.0;
    const Pt q = {A[0] + t * ab[0], A[1] + t * ab[1], A[2] + t * ab[2]};
    return Dist(P, q);
}

// The polyline with points put in so that none is farther than Step from
// the next.
std::vector<Pt> Dense(const std::vector<Pt> &Pts, double Step)
{
    std::vector<Pt> out;
    for (std::size_t k = 0; k + 1 < Pts.size(); ++k) {
        // A segment 2.5 long with Step 1 gets m = 3 and adds its start and the points at 1/3 and
        // 2/3. Its end comes in as the start of the next segment. At least 1 keeps the start of a
        // segment of no length.
        const int m = std::max(1, static_cast<int>(std::ceil(Dist(Pts[k], Pts[k + 1]) / Step)));
        for (int j = 0; j < m; ++j) {
            const double t = static_cast<double>(j) / m;
            out.push_back({Pts[k][0] + t * (Pts[k + 1][0] - Pts[k][0]),
                           Pts[k][1] + t * (Pts[k + 1][1] - Pts[k][1]),
                           Pts[k][2] + t * (Pts[k + 1][2] - Pts[k][2])});
        }
    }
    // The last point starts no segment, so it is added here. Pts must not be empty.
    out.push_back(Pts.back());
    return out;
}

} // namespace vorn_am_fiber

extern "C" {

// Each curve is cut at equal arc lengths into the fewest pieces that keep within MaxLength, and
// the pieces are returned as one list in the order of the input. The input curves stay as they
// are. The result is null on bad input, but also when no piece is left.
CagdCrvStruct *UserAMFiber3AxisSubCrvs(const CagdCrvStruct *Fibres, const CagdCrvStruct *Crvs,
                                       double MaxLength, double Tol,
                                       unsigned char DropNearFibres)
try {
    using namespace vorn_am_fiber;
    // Written as negated comparisons so that a NaN is refused too.
    if (Crvs == nullptr || !(MaxLength > 0) || !(Tol > 0)) {
        VornFatalError("UserAMFiber3AxisSubCrvs: curves, a length and a tolerance above 0 are "
                       "expected");
        return nullptr;
    }
    std::vector<std::vector<Pt>> fibres;
    for (const CagdCrvStruct *f = Fibres; f != nullptr; f = f->Pnext)
        fibres.push_back(Samples(f, Tol));
    // One sample within Tol of a fibre is enough to make the whole piece near. With no fibres
    // nothing is.
    const auto nearFibre = [&](const std::vector<Pt> &Pts) {
        for (const Pt &p : Pts)
            for (const std::vector<Pt> &f : fibres)
                for (std::size_t k = 0; k + 1 < f.size(); ++k)
                    if (SegDist(p, f[k], f[k + 1]) <= Tol)
                        return true;
        return false;
    };
    CagdCrvStruct *head = nullptr, **tail = &head;
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext) {
        CagdCrvStruct *one = CagdCrvCopy(c);
        one->Pnext = nullptr;
        const double len = CagdCrvArcLength(one, Tol);
        // A length of 10 with MaxLength 3 gives 4 pieces of 2.5. The 1e-12 keeps a length that
        // rounding puts just above a multiple of MaxLength from gaining one more piece.
        const int n = std::max(1, static_cast<int>(std::ceil(len / MaxLength - 1e-12)));
        // Equal arc lengths: the parameters where the accumulated length of
        // the curve's fine polyline reaches k len / n.
        std::vector<double> cuts;
        double t0, t1;
        CagdCrvDomain(one, &t0, &t1);
        const int fine = 64 * n;
        std::vector<double> acc(static_cast<std::size_t>(fine) + 1, 0.0);
        Pt prev{};
        CagdCrvEvalToE3(one, t0, prev.data());
        for (int k = 1; k <= fine; ++k) {
            Pt p{};
            CagdCrvEvalToE3(one, t0 + (t1 - t0) * k / fine, p.data());
            acc[static_cast<std::size_t>(k)] = acc[static_cast<std::size_t>(k) - 1] + Dist(prev, p);
            prev = p;
        }
        cuts.push_back(t0);
        for (int j = 1; j < n; ++j) {
            const double target = acc.back() * j / n;
            // The first sample at or past the target. For a curve of some length the target is
            // above acc[0] = 0, so k is at least 1 and acc[k - 1] exists.
            const auto it = std::lower_bound(acc.begin(), acc.end(), target);
            const std::size_t k = static_cast<std::size_t>(it - acc.begin());
            const double a = acc[k - 1], b = acc[k];
            // Linear between the two samples. For a line run at even speed with n = 2, fine = 128
            // and length 10, the target 5 gives k = 64 and f = 1, so the cut falls at 64 / 128 of
            // the domain.
            const double f = b > a ? (target - a) / (b - a) : 0;
            cuts.push_back(t0 + (t1 - t0) * (static_cast<double>(k) - 1 + f) / fine);
        }
        cuts.push_back(t1);
        for (std::size_t j = 0; j + 1 < cuts.size(); ++j) {
            CagdCrvStruct *piece = CagdCrvRegionFromCrv(one, cuts[j], cuts[j + 1]);
            if (piece == nullptr)
                continue;
            if (DropNearFibres && nearFibre(Samples(piece, Tol))) {
                CagdCrvFree(piece);
                continue;
            }
            *tail = piece;
            tail = &piece->Pnext;
        }
        CagdCrvFree(one);
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return nullptr;
}

// Lays the curves out as one linear B-spline path. Pairs are first tested for which curve lies
// under which; then each round takes a curve with nothing unlaid under it, turns it if its far end
// is nearer, and joins it to the path.
CagdCrvStruct *UserAMFiber3AxisOrderCrvs(const UserAMFiberCrvStruct *Crvs, int NumCrvs,
                                         double NozzleRadius, double Lift, double SampleTol,
                                         double MinZGap, double JoinTol)
try {
    using namespace vorn_am_fiber;
    if (Crvs == nullptr || NumCrvs < 1 || !(NozzleRadius > 0) || !(Lift >= 0) ||
        !(SampleTol > 0) || !(MinZGap >= 0) || !(JoinTol >= 0)) {
        VornFatalError("UserAMFiber3AxisOrderCrvs: curves, a nozzle radius and a sampling "
                       "tolerance above 0, a lift, a gap and a join tolerance of at least 0 are "
                       "expected");
        return nullptr;
    }
    const std::size_t n = static_cast<std::size_t>(NumCrvs);
    std::vector<std::vector<Pt>> pts(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (Crvs[i].Crv == nullptr) {
            VornFatalError("UserAMFiber3AxisOrderCrvs: a missing curve");
            return nullptr;
        }
        pts[i] = Samples(Crvs[i].Crv, SampleTol);
        if (pts[i].size() < 2) {
            VornFatalError("UserAMFiber3AxisOrderCrvs: a curve gives no polyline");
            return nullptr;
        }
    }
    // Points no farther apart than half the nozzle's radius, so that no
    // closeness across falls between them.
    std::vector<std::vector<Pt>> dense(n);
    for (std::size_t i = 0; i < n; ++i)
        dense[i] = Dense(pts[i], 0.5 * NozzleRadius);
    // under[j]: how many curves not yet laid lie under curve j.
    std::vector<std::vector<std::size_t>> above(n);
    std::vector<int> under(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            if (i == j)
                continue;
            // One pair of points decides. With NozzleRadius 1 and MinZGap 0.1, a point at height 0
            // is under one at height 0.2 that is 0.6 away across, but not under one at height
            // 0.05. Two curves can each be under the other, which is how cycles arise.
            bool below = false;
            for (const Pt &p : dense[i]) {
                for (const Pt &q : dense[j])
                    if (p[2] < q[2] - MinZGap &&
                        std::hypot(p[0] - q[0], p[1] - q[1]) < NozzleRadius) {
                        below = true;
                        break;
                    }
                if (below)
                    break;
            }
            if (below) {
                // The list and the count must change together: laying curve i later takes one off
                // under[j] for each entry here.
                above[i].push_back(j);
                ++under[j];
            }
        }
    std::vector<bool> done(n, false);
    std::vector<Pt> path;
    for (std::size_t laid = 0; laid < n; ++laid) {
        std::size_t pick = n;
        bool reversed = false;
        double bestD = HUGE_VAL;
        for (std::size_t i = 0; i < n; ++i) {
            if (done[i] || under[i] > 0)
                continue;
            // The first curve: the lowest one (its lowest point).
            double lowest = HUGE_VAL;
            for (const Pt &q : pts[i])
                lowest = std::min(lowest, q[2]);
            // For the first curve both distances are its lowest height, so it is never reversed.
            const double d0 = path.empty() ? lowest : Dist(path.back(), pts[i].front());
            const double d1 = path.empty() ? lowest : Dist(path.back(), pts[i].back());
            const double d = std::min(d0, d1);
            // The smaller weight wins at whatever distance; distance only settles equal weights,
            // and a full tie keeps the lower index. The test of pick == n must come first, as
            // Crvs[n] does not exist.
            if (pick == n || Crvs[i].Weight < Crvs[pick].Weight ||
                (Crvs[i].Weight == Crvs[pick].Weight && d < bestD)) {
                pick = i, bestD = d, reversed = d1 < d0;
            }
        }
        // Weights play no part here. The count of the picked curve may stay above 0, which does no
        // harm once it is marked done.
        if (pick == n) {
            // A cycle: the curve with the lowest point goes.
            double low = HUGE_VAL;
            for (std::size_t i = 0; i < n; ++i) {
                if (done[i])
                    continue;
                for (const Pt &p : pts[i])
                    if (p[2] < low)
                        low = p[2], pick = i;
            }
            reversed = !path.empty() &&
                       Dist(path.back(), pts[pick].back()) < Dist(path.back(), pts[pick].front());
        }
        std::vector<Pt> c = pts[pick];
        if (reversed)
            std::reverse(c.begin(), c.end());
        // A gap wider than JoinTol is crossed in the air. From height 2 to height 5 with Lift 1,
        // the path rises to 6, moves across at 6 and comes down to 5. A smaller gap is bridged by
        // a straight segment.
        if (!path.empty() && Dist(path.back(), c.front()) > JoinTol) {
            const Pt e = path.back(), s = c.front();
            const double top = std::max(e[2], s[2]) + Lift;
            path.push_back({e[0], e[1], top});
            path.push_back({s[0], s[1], top});
        }
        path.insert(path.end(), c.begin(), c.end());
        done[pick] = true;
        for (std::size_t j : above[pick])
            --under[j];
    }
    // Repeated points (a joined end, a lift of zero) are left out.
    std::vector<Pt> clean;
    // Each point is compared with the last one kept, not with its neighbour in the path.
    for (const Pt &p : path)
        if (clean.empty() || Dist(clean.back(), p) > 1e-14)
            clean.push_back(p);
    const int m = static_cast<int>(clean.size());
    if (m < 2) {
        VornFatalError("UserAMFiber3AxisOrderCrvs: the curves are points");
        return nullptr;
    }
    // Order 2 on m points takes m + 2 knots with the end ones doubled: m = 3 gives 0, 0, 0.5, 1,
    // 1. Knots are spaced by point count, not by length, and the check above keeps m - 1 from
    // being 0.
    CagdCrvStruct *out = BspCrvNew(m, 2, CAGD_PT_E3_TYPE);
    out->KnotVector[0] = 0;
    for (int k = 1; k <= m; ++k)
        out->KnotVector[k] = static_cast<double>(k - 1) / (m - 1);
    out->KnotVector[m + 1] = 1;
    for (int k = 0; k < m; ++k)
        for (int c = 0; c < 3; ++c)
            out->Points[c + 1][k] = clean[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return nullptr;
}

} // extern "C"
