// The parts of a surface's domain where a scalar field is not negative, as
// trimmed surfaces. The field is sampled on a grid one cell wider than the
// domain and taken as negative outside it: each part is then bounded by one
// closed chain (running just outside the domain where the part reaches its
// boundary, clamped back onto it), and the trimmed surfaces are cut along
// those loops.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "grid_regions.h"
#include "grid_zero_set.h"
#include "vp.h"

namespace vorn::user
{

TrimSrfStruct *TrimmedRegionsOf(const CagdSrfStruct *Srf,
                                const std::function<double(double, double)> &Field, int N)
{
    double u0, u1, v0, v1;
    if (Srf == nullptr || !CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
        return nullptr;
    const int n = std::max(N, 2);
    const double hu = (u1 - u0) / n, hv = (v1 - v0) / n;
    // Grid nodes on the domain's edges may land a rounding outside it.
    const double eu = 1e-9 * (u1 - u0), ev = 1e-9 * (v1 - v0);
    const auto field = [&](double U, double W) {
        if (U < u0 - eu || U > u1 + eu || W < v0 - ev || W > v1 + ev)
            return -1.0;
        return Field(std::clamp(U, u0, u1), std::clamp(W, v0, v1));
    };
    const auto chains =
        GridZeroChains(field, u0 - hu, u1 + hu, v0 - hv, v1 + hv, n + 2);
    // Each loop with the side the wanted part lies on: a contour whose
    // inner side holds the wanted sign bounds a part (its nested loops the
    // holes); the others are the holes themselves.
    VPPolygonStruct *contours = nullptr, **tail = &contours;
    std::vector<bool> keep;
    for (const auto &chain : chains) {
        if (chain.size() < 3)
            continue;
        std::vector<std::array<double, 2>> pts;
        for (const auto &p : chain)
            pts.push_back({std::clamp(p[0], u0, u1), std::clamp(p[1], v0, v1)});
        double area = 0;
        size_t longest = 0;
        double best = -1;
        for (size_t i = 0; i + 1 < pts.size(); i++) {
            area += pts[i][0] * pts[i + 1][1] - pts[i + 1][0] * pts[i][1];
            const double l = std::hypot(pts[i + 1][0] - pts[i][0], pts[i + 1][1] - pts[i][1]);
            if (l > best) {
                best = l;
                longest = i;
            }
        }
        if (!(best > 0) || std::fabs(area) < 1e-14 * (u1 - u0) * (v1 - v0))
            continue;
        // A step into the loop from the middle of its longest edge.
        const auto &a = pts[longest], &b = pts[longest + 1];
        const double inward = area > 0 ? 1.0 : -1.0;
        const double nx = -(b[1] - a[1]) / best * inward, ny = (b[0] - a[0]) / best * inward;
        const double step = 0.25 * std::min(hu, hv);
        const double pu = std::clamp(0.5 * (a[0] + b[0]) + step * nx, u0, u1),
                     pv = std::clamp(0.5 * (a[1] + b[1]) + step * ny, v0, v1);
        keep.push_back(Field(pu, pv) >= 0);
        VPVertexStruct *head = nullptr;
        for (size_t i = pts.size(); i-- > 0;) {
            head = VPAllocVertex2(head);
            head->Coord[0] = pts[i][0];
            head->Coord[1] = pts[i][1];
            head->Coord[2] = 0;
        }
        *tail = VPAllocPolygon(0, head, nullptr);
        tail = &(*tail)->Pnext;
    }
    if (contours == nullptr)
        return nullptr;
    TrimSrfStruct *all = TrimSrfsFromContours(Srf, contours);
    VPFreePolygonList(contours);
    if (all == nullptr)
        return nullptr;
    // The first is the region outside every loop: the other sign.
    TrimSrfStruct *result = nullptr, **rtail = &result;
    TrimSrfStruct *t = all->Pnext;
    all->Pnext = nullptr;
    TrimSrfFree(all);
    for (size_t i = 0; t != nullptr; i++) {
        TrimSrfStruct *next = t->Pnext;
        t->Pnext = nullptr;
        if (i < keep.size() && keep[i]) {
            *rtail = t;
            rtail = &t->Pnext;
        } else {
            TrimSrfFree(t);
        }
        t = next;
    }
    return result;
}

} // namespace vorn::user
