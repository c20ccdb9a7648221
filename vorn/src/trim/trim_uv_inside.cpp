// Points of the parameter plane against trimming curves: parity of ray
// crossings with fine polylines, and the nearest point on the loops.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "trim_uv_extra.h"
#include "common/exception_guard.h"

namespace
{

// The curve's first two coordinates at evenly spaced parameters, fine
// enough for each polynomial piece of a curve of any order.
std::vector<std::array<double, 2>> Samples(const CagdCrvStruct *Crv)
{
    std::vector<std::array<double, 2>> pts;
    double t0 = 0, t1 = 1;
    if (!CagdCrvDomain(Crv, &t0, &t1))
        return pts;
    // Up to order 2 this gives one sample per control point; above it, 64 steps per polynomial
    // piece if no interior knot repeats. Order 4 with 7 control points has 4 pieces, so 256 steps
    // and 257 points.
    const int n = Crv->Order <= 2 ? Crv->Length - 1 : 64 * std::max(1, Crv->Length - Crv->Order + 1);
    // For order 2 the domain runs from knot 1 to knot Length, so i + 1 visits both ends and every
    // corner between; even spacing would cut corners off when the knots are uneven.
    const bool linear = Crv->Order <= 2 && Crv->GType == CAGD_CBSPLINE_TYPE && !Crv->Periodic;
    double buf[CAGD_MAX_PT_SIZE];
    for (int i = 0; i <= n; i++) {
        // A linear B-spline's breaks are its knots: sample exactly there.
        const double t = linear ? Crv->KnotVector[i + 1] : t0 + (t1 - t0) * i / n;
        CagdCrvEvalToData(Crv, t, buf);
        const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
        const double w = rational ? buf[0] : 1.0;
        const double *p = rational ? buf + 1 : buf;
        const int coords = CAGD_NUM_OF_PT_COORD(Crv->PType);
        // A curve with a single coordinate is taken to lie on v = 0.
        pts.push_back({p[0] / w, coords > 1 ? p[1] / w : 0.0});
    }
    return pts;
}

// Crossings of the ray from UV in +u with the closed polygon Pts.
int Crossings(const std::vector<std::array<double, 2>> &Pts, const double *UV)
{
    int count = 0;
    const size_t n = Pts.size();
    for (size_t i = 0; i < n; i++) {
        const auto &a = Pts[i];
        // The wrap to the first point closes the polygon, so an open curve is closed by its chord.
        // A repeated end point only adds an edge of no length, which the test below skips.
        const auto &b = Pts[(i + 1) % n];
        // The strict test on both ends counts a vertex at the ray's height once where the polygon
        // passes through it: at v = 1, the edge from 0 to 1 is skipped and the one from 1 to 2
        // counts. It also drops level edges, so the division below never meets zero.
        if ((a[1] > UV[1]) == (b[1] > UV[1]))
            continue;
        const double u = a[0] + (UV[1] - a[1]) * (b[0] - a[0]) / (b[1] - a[1]);
        if (u > UV[0])
            count++;
    }
    return count;
}

} // namespace

extern "C" {

VornBType TrimIsPointInsideTrimUVCrv(const CagdCrvStruct *UVCrv, const double *UV)
try {
    if (UVCrv == nullptr || UV == nullptr)
        return FALSE;
    return Crossings(Samples(UVCrv), UV) % 2 == 1;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType TrimIsPointInsideTrimSrfUV(const TrimSrfStruct *TrimSrf, const double *UV)
try {
    if (TrimSrf == nullptr || UV == nullptr)
        return FALSE;
    // Without trimming curves the whole domain is inside, its border included.
    if (TrimSrf->TrimCrvList == nullptr) {
        double u0, u1, v0, v1;
        CagdSrfDomain(TrimSrf->Srf, &u0, &u1, &v0, &v1);
        return UV[0] >= u0 && UV[0] <= u1 && UV[1] >= v0 && UV[1] <= v1;
    }
    // Parity runs over all loops together, so a point in a hole gets one crossing from the outer
    // loop and one from the hole, 2 in all, and is outside. The loops' directions do not matter.
    int count = 0;
    for (const TrimCrvStruct *loop = TrimSrf->TrimCrvList; loop != nullptr; loop = loop->Pnext) {
        // The segments are joined in list order into one polygon before counting, so they must
        // follow each other around the loop.
        std::vector<std::array<double, 2>> pts;
        for (const TrimCrvSegStruct *seg = loop->TrimCrvSegList; seg != nullptr; seg = seg->Pnext) {
            const auto part = Samples(seg->UVCrv);
            pts.insert(pts.end(), part.begin(), part.end());
        }
        count += Crossings(pts, UV);
    }
    return count % 2 == 1;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Returns a parameter, not a distance; it has meaning only on the curve stored in ClosestSeg,
// which still belongs to TrimCrvs. With no usable curve the result is -1 and ClosestSeg is null.
double TrimFindClosestTrimCurve2UV(const TrimCrvStruct *TrimCrvs, const double *UV,
                                   const CagdCrvStruct **ClosestSeg)
{
    if (ClosestSeg != nullptr)
        *ClosestSeg = nullptr;
    if (UV == nullptr)
        return -1.0;
    double best = 1e300, bestT = -1.0;
    double buf[CAGD_MAX_PT_SIZE];
    for (const TrimCrvStruct *loop = TrimCrvs; loop != nullptr; loop = loop->Pnext)
        for (const TrimCrvSegStruct *seg = loop->TrimCrvSegList; seg != nullptr; seg = seg->Pnext) {
            const CagdCrvStruct *crv = seg->UVCrv;
            double t0, t1;
            if (crv == nullptr || !CagdCrvDomain(crv, &t0, &t1))
                continue;
            // A coarse scan then a golden-section refinement of the best bracket.
            auto dist = [&](double t) {
                CagdCrvEvalToData(crv, t, buf);
                const bool rational = CAGD_IS_RATIONAL_PT(crv->PType);
                const double w = rational ? buf[0] : 1.0;
                const double *p = rational ? buf + 1 : buf;
                return std::hypot(p[0] / w - UV[0], p[1] / w - UV[1]);
            };
            const int n = 200;
            int bi = 0;
            double bd = 1e300;
            for (int i = 0; i <= n; i++) {
                const double d = dist(t0 + (t1 - t0) * i / n);
                if (d < bd) {
                    bd = d;
                    bi = i;
                }
            }
            // The bracket is one scan step to each side of the best sample, clamped to the domain:
            // on 0 to 1 with bi = 50 it is 0.245 to 0.255.
            double a = t0 + (t1 - t0) * std::max(0, bi - 1) / n;
            double b = t0 + (t1 - t0) * std::min(n, bi + 1) / n;
            const double g = (std::sqrt(5.0) - 1) / 2;
            // Each round keeps about 0.618 of the bracket, so 60 rounds shrink it by a factor of
            // roughly 3e-13.
            for (int k = 0; k < 60; k++) {
                const double c = b - g * (b - a), d = a + g * (b - a);
                if (dist(c) < dist(d))
                    b = d;
                else
                    a = c;
            }
            const double t = (a + b) / 2, dt = dist(t);
            // Curves are compared by distance, as their parameters are unrelated; on a tie the
            // earlier one stays.
            if (dt < best) {
                best = dt;
                bestT = t;
                if (ClosestSeg != nullptr)
                    *ClosestSeg = crv;
            }
        }
    return bestT;
}

} // extern "C"
