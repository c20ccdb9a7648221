// Closed uv contours from the pieces a stroke sketched on a surface leaves:
// the sketcher cuts a stroke where it leaves the domain or crosses a seam, so
// a loop arrives as several open curves that only together bound a region.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "cagd_srf_extra.h"
#include "trim_uv_extra.h"
#include "vp.h"
#include "common/exception_guard.h"

namespace
{

using UV = std::array<double, 2>;
using Path = std::vector<UV>;

enum class Joint { None, Direct, Seam };

Joint Meet(const UV &A, const UV &B, const double Period[2], double Tol)
{
    bool seam = false;
    for (size_t c = 0; c < 2; ++c) {
        const double d = std::fabs(A[c] - B[c]);
        if (d <= Tol)
            continue;
        if (Period[c] > 0 && std::fabs(d - Period[c]) <= Tol) {
            seam = true;
            continue;
        }
        return Joint::None;
    }
    return seam ? Joint::Seam : Joint::Direct;
}

Path Sampled(const CagdCrvStruct *Crv, double Tol)
{
    CagdCrvStruct *one = CagdCrvCopy(Crv);
    Path path;
    if (one == nullptr)
        return path;
    one->Pnext = nullptr;
    VPPolygonStruct *pl = VPCurve2Polylines(one, Tol, TRUE);
    CagdCrvFree(one);
    for (const VPPolygonStruct *p = pl; p != nullptr; p = p->Pnext)
        for (const VPVertexStruct *v = p->PVertex; v != nullptr; v = v->Pnext)
            path.push_back({v->Coord[0], v->Coord[1]});
    VPFreePolygonList(pl);
    return path;
}

// Path appended to To, dropping a first point that repeats To's last.
void Append(Path &To, const Path &From, double Tol)
{
    for (const UV &p : From)
        if (To.empty() || std::hypot(p[0] - To.back()[0], p[1] - To.back()[1]) > Tol)
            To.push_back(p);
}

// The contour as a polygon record whose last vertex repeats its first;
// null when it bounds nothing (fewer than three distinct points).
VPPolygonStruct *Polygon(Path Pts, double Tol)
{
    if (Pts.size() > 1 &&
        std::hypot(Pts.front()[0] - Pts.back()[0], Pts.front()[1] - Pts.back()[1]) <= Tol)
        Pts.pop_back();
    if (Pts.size() < 3)
        return nullptr;
    Pts.push_back(Pts.front());
    VPVertexStruct *head = nullptr;
    for (auto it = Pts.rbegin(); it != Pts.rend(); ++it) {
        head = VPAllocVertex2(head);
        head->Coord[0] = (*it)[0];
        head->Coord[1] = (*it)[1];
        head->Coord[2] = 0;
    }
    return VPAllocPolygon(0, head, nullptr);
}

} // namespace

extern "C" VPPolygonStruct *TrimUVCrvsToContours(const CagdCrvStruct *UVCrvs,
                                                 const CagdSrfStruct *Srf, double Tol)
try {
    double u0, u1, v0, v1, period[2];
    if (UVCrvs == nullptr || Srf == nullptr || !CagdSrfDomain(Srf, &u0, &u1, &v0, &v1) ||
        !CagdSrfSeamPeriods(Srf, 1e-9, period))
        return nullptr;
    const double meetTol = 1e-6 * std::max({1.0, u1 - u0, v1 - v0});
    const double sampleTol = Tol > 0 ? Tol : 0.001;
    std::vector<Path> pieces;
    for (const CagdCrvStruct *c = UVCrvs; c != nullptr; c = c->Pnext) {
        Path p = Sampled(c, sampleTol);
        if (!p.empty())
            pieces.push_back(std::move(p));
    }
    VPPolygonStruct *result = nullptr, **tail = &result;
    auto emit = [&](const Path &Pts) {
        if (VPPolygonStruct *pl = Polygon(Pts, meetTol)) {
            *tail = pl;
            tail = &pl->Pnext;
        }
    };
    // Runs of consecutive pieces that meet end to start form one loop.
    for (size_t first = 0; first < pieces.size();) {
        size_t end = first + 1;
        std::vector<Joint> after; // the joint after each piece of the run, cyclically
        while (end < pieces.size()) {
            const Joint j = Meet(pieces[end - 1].back(), pieces[end].front(), period, meetTol);
            if (j == Joint::None)
                break;
            after.push_back(j);
            ++end;
        }
        after.push_back(Meet(pieces[end - 1].back(), pieces[first].front(), period, meetTol));
        const size_t n = end - first;
        const auto seam = std::find(after.begin(), after.end(), Joint::Seam);
        if (after.back() == Joint::None || seam == after.end()) {
            // Within the domain (or left open): one contour of the whole run.
            Path loop;
            for (size_t i = first; i < end; ++i)
                Append(loop, pieces[i], meetTol);
            emit(loop);
        } else {
            // Crossing a seam: the stretch between two crossings, starting
            // after one, is closed along the seam line it leaves and enters by.
            const size_t start = static_cast<size_t>(seam - after.begin()) + 1;
            Path loop;
            for (size_t k = 0; k < n; ++k) {
                const size_t i = (start + k) % n;
                Append(loop, pieces[first + i], meetTol);
                if (after[i] == Joint::Seam) {
                    emit(loop);
                    loop.clear();
                }
            }
        }
        first = end;
    }
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
