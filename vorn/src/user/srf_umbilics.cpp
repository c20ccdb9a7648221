// Umbilical points of a surface: where both principal curvatures agree. The
// squared difference of the curvatures is smooth and vanishes quadratically
// there, so minima on a grid refined by a shrinking compass search find them;
// a minimum that stays away from zero is no umbilic.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "mvar.h"
#include "symb.h"
#include "user.h"
#include "common/exception_guard.h"

namespace
{

// Finds the points by sampling a grid and then refining, all on a private copy of the surface
// prepared for curvature evaluation. UserSrfUmbilicalPts fills the grid through Gap, descends from
// the grid's local minima, keeps a result whose curvature gap is within tolerance and merges near
// duplicates into a linked list of (u, v) points. PreparedSrf must outlive the Gap calls; a null
// Srf after construction means that copying or preparation failed.
struct PreparedSrf {
    CagdSrfStruct *Srf;
    explicit PreparedSrf(const CagdSrfStruct *S) : Srf(CagdSrfCopy(S))
    {
        if (Srf != nullptr && !SymbEvalSrfCurvPrep(Srf, TRUE)) {
            CagdSrfFree(Srf);
            Srf = nullptr;
        }
    }
    ~PreparedSrf()
    {
        if (Srf != nullptr) {
            SymbEvalSrfCurvPrep(Srf, FALSE);
            CagdSrfFree(Srf);
        }
    }
    // The destructor frees Srf, so a copied holder would free the same surface twice.
    PreparedSrf(const PreparedSrf &) = delete;
    PreparedSrf &operator=(const PreparedSrf &) = delete;

    // (k1 - k2)^2 and the curvatures' size; false where undefined.
    bool Gap(double u, double v, double &Gap2, double &Size) const
    {
        double k1, k2, d1[3], d2[3];
        if (!SymbEvalSrfCurvature(Srf, u, v, TRUE, &k1, &k2, d1, d2))
            return false;
        Gap2 = (k1 - k2) * (k1 - k2);
        Size = std::fabs(k1) + std::fabs(k2);
        return std::isfinite(Gap2);
    }
};

} // namespace

extern "C" {

MvarPtStruct *UserSrfUmbilicalPts(const CagdSrfStruct *Srf, double SubdivTol, double NumericTol)
try {
    double u0, u1, v0, v1;
    if (Srf == nullptr || !CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
        return nullptr;
    PreparedSrf prep(Srf);
    if (prep.Srf == nullptr)
        return nullptr;
    // The cell count follows the tolerance within limits: 0.01 gives 100 cells a side, 0.1 would
    // give 10 but is raised to 16, and 0.001 is cut to 200.
    const int n = SubdivTol > 0.0 ? std::clamp(static_cast<int>(std::ceil(1.0 / SubdivTol)), 16, 200) : 16;
    const double du = (u1 - u0) / n, dv = (v1 - v0) / n;
    // Samples left at infinity, where curvature is undefined, cannot start a search and cannot
    // stop a finite neighbour from being a minimum.
    std::vector<double> grid(static_cast<size_t>((n + 1) * (n + 1)), INFINITY);
    const auto at = [&](int i, int j) -> double & { return grid[static_cast<size_t>(j * (n + 1) + i)]; };
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            double g, size;
            if (prep.Gap(u0 + i * du, v0 + j * dv, g, size))
                at(i, j) = g;
        }
    std::vector<std::pair<double, double>> found;
    MvarPtStruct *head = nullptr;
    const double merge = std::max(SubdivTol, 1e-6) * std::max(u1 - u0, v1 - v0);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const double g = at(i, j);
            bool minimum = std::isfinite(g);
            for (int dj = -1; dj <= 1 && minimum; ++dj)
                for (int di = -1; di <= 1 && minimum; ++di)
                    if ((di != 0 || dj != 0) && i + di >= 0 && i + di <= n && j + dj >= 0 && j + dj <= n)
                        minimum = g <= at(i + di, j + dj);
            if (!minimum)
                continue;
            // Compass search from the grid point, the step halved when no
            // neighbour is lower.
            double u = u0 + i * du, v = v0 + j * dv, best = g, size = 0.0, hu = du, hv = dv;
            // Fills size for the start point, since the acceptance test needs it even when the
            // search makes no move.
            prep.Gap(u, v, best, size);
            // With 16 cells the steps start at 1/16 of the domain, so about 40 halvings end the
            // search.
            while (hu > 1e-13 * (u1 - u0) || hv > 1e-13 * (v1 - v0)) {
                bool moved = false;
                for (const auto &[su, sv] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    // Clamping keeps trials in the domain; on a border the outward trial repeats
                    // the current point and fails the strict comparison below.
                    const double nu = std::clamp(u + su * hu, u0, u1), nv = std::clamp(v + sv * hv, v0, v1);
                    double g2, s2;
                    if (prep.Gap(nu, nv, g2, s2) && g2 < best) {
                        u = nu, v = nv, best = g2, size = s2, moved = true;
                    }
                }
                if (!moved)
                    hu *= 0.5, hv *= 0.5;
            }
            // The root turns the squared gap back into a curvature difference. The tolerance is
            // relative for large curvatures and absolute for small ones: with NumericTol 1e-6, a
            // size of 50 allows 5e-5 and a size of 0.1 allows 1e-6.
            if (!(std::sqrt(best) <= std::max(NumericTol, 0.0) * std::max(1.0, size)))
                continue;
            bool seen = false;
            for (const auto &[fu, fv] : found)
                seen = seen || std::hypot(fu - u, fv - v) <= merge;
            if (seen)
                continue;
            found.emplace_back(u, v);
            MvarPtStruct *p = MvarPtNew(2);
            if (p == nullptr)
                break;
            p->Pt[0] = u;
            p->Pt[1] = v;
            p->Pnext = head;
            head = p;
        }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
