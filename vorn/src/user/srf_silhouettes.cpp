// Silhouettes of a surface along a view direction, traced on the zero
// solver or found by sign changes on a grid of the domain. Both work on the
// scalar surface n . V, whose zero set is the silhouette.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "srf_silhouette.h"
#include "symb.h"
#include "uv_polylines.h"
#include "common/exception_guard.h"

// Named, not anonymous: the kernel compiles in batches of files.
namespace vorn_srf_silh
{

// n . V as a polynomial scalar surface: for a rational normal field only
// its numerator, whose zeros are the same (the weights are positive).
CagdSrfStruct *NormalDotDir(const CagdSrfStruct *Srf, const double V[3])
{
    CagdSrfStruct *n = SymbSrfNormalSrf(Srf);
    if (n == nullptr)
        return nullptr;
    CagdSrfStruct *s = CagdSrfNew(n->GType, CAGD_PT_E1_TYPE, n->ULength, n->VLength);
    if (s == nullptr) {
        CagdSrfFree(n);
        return nullptr;
    }
    s->UOrder = n->UOrder;
    s->VOrder = n->VOrder;
    s->UPeriodic = n->UPeriodic;
    s->VPeriodic = n->VPeriodic;
    if (n->UKnotVector != nullptr) {
        const int len = CAGD_SRF_UKV_LEN(n);
        VornFree(s->UKnotVector);
        s->UKnotVector = static_cast<double *>(VornMalloc(sizeof(double) * static_cast<size_t>(len)));
        std::copy(n->UKnotVector, n->UKnotVector + len, s->UKnotVector);
    }
    if (n->VKnotVector != nullptr) {
        const int len = CAGD_SRF_VKV_LEN(n);
        VornFree(s->VKnotVector);
        s->VKnotVector = static_cast<double *>(VornMalloc(sizeof(double) * static_cast<size_t>(len)));
        std::copy(n->VKnotVector, n->VKnotVector + len, s->VKnotVector);
    }
    const int count = n->ULength * n->VLength;
    const int dims = std::min(3, CAGD_NUM_OF_PT_COORD(n->PType));
    for (int i = 0; i < count; i++) {
        double d = 0;
        for (int k = 0; k < dims; k++)
            d += n->Points[k + 1][i] * V[k];
        s->Points[1][i] = d;
    }
    CagdSrfFree(n);
    return s;
}

double ScalarAt(const CagdSrfStruct *S, double u, double v)
{
    double buf[CAGD_MAX_PT_SIZE] = {};
    CagdSrfEvalToData(S, u, v, buf);
    return buf[0]; // E1: the value itself, no weight slot
}

double SrfSize(const CagdSrfStruct *Srf)
{
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    const int count = Srf->ULength * Srf->VLength;
    for (int i = 0; i < count; i++) {
        double p[3];
        CagdCoerceToE3(p, Srf->Points, i, Srf->PType);
        for (int k = 0; k < 3; k++) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    }
    return std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                     (hi[2] - lo[2]) * (hi[2] - lo[2]));
}

// True when the polyline of parameter pairs stays at one point of Srf: the
// trace of a degenerate edge, not a silhouette.
bool CollapsesOnSurface(const CagdSrfStruct *Srf, const std::vector<std::array<double, 2>> &UV,
                        double Eps)
{
    if (UV.empty())
        return true;
    double p0[3];
    CagdSrfEvalToE3(Srf, UV[0][0], UV[0][1], p0);
    for (const auto &uv : UV) {
        double p[3];
        CagdSrfEvalToE3(Srf, uv[0], uv[1], p);
        if (std::fabs(p[0] - p0[0]) + std::fabs(p[1] - p0[1]) + std::fabs(p[2] - p0[2]) > Eps)
            return false;
    }
    return true;
}

VPPolygonStruct *PolylineOf(const CagdSrfStruct *Srf, const std::vector<std::array<double, 2>> &UV,
                            bool Euclidean, VPPolygonStruct *Pnext)
{
    VPVertexStruct *head = nullptr;
    for (size_t i = UV.size(); i-- > 0;) {
        head = VPAllocVertex2(head);
        if (Euclidean) {
            CagdSrfEvalToE3(Srf, UV[i][0], UV[i][1], head->Coord);
        } else {
            head->Coord[0] = UV[i][0];
            head->Coord[1] = UV[i][1];
            head->Coord[2] = 0;
        }
    }
    return VPAllocPolygon(0, head, Pnext);
}

// The root of S on the segment A..B (S(A) and S(B) of opposite signs).
std::array<double, 2> RootOnSegment(const CagdSrfStruct *S, std::array<double, 2> A, double FA,
                                    std::array<double, 2> B)
{
    for (int it = 0; it < 48; it++) {
        const std::array<double, 2> m = {(A[0] + B[0]) / 2, (A[1] + B[1]) / 2};
        const double fm = ScalarAt(S, m[0], m[1]);
        if ((fm > 0) == (FA > 0)) {
            A = m;
            FA = fm;
        } else {
            B = m;
        }
    }
    return {(A[0] + B[0]) / 2, (A[1] + B[1]) / 2};
}

using Key = std::pair<long, long>;

// Segments joined at their shared end keys into chains.
std::vector<std::vector<Key>> LinkSegments(const std::vector<std::pair<Key, Key>> &Segs)
{
    std::multimap<Key, size_t> at;
    for (size_t i = 0; i < Segs.size(); i++) {
        at.emplace(Segs[i].first, i);
        at.emplace(Segs[i].second, i);
    }
    std::vector<bool> used(Segs.size(), false);
    const auto nextFrom = [&](const Key &K) -> long {
        auto range = at.equal_range(K);
        for (auto it = range.first; it != range.second; ++it)
            if (!used[it->second])
                return static_cast<long>(it->second);
        return -1;
    };
    const auto extend = [&](std::vector<Key> &Chain) {
        for (long s; (s = nextFrom(Chain.back())) >= 0;) {
            used[static_cast<size_t>(s)] = true;
            const auto &seg = Segs[static_cast<size_t>(s)];
            Chain.push_back(seg.first == Chain.back() ? seg.second : seg.first);
        }
    };
    std::vector<std::vector<Key>> chains;
    for (size_t i = 0; i < Segs.size(); i++) {
        if (used[i])
            continue;
        used[i] = true;
        std::vector<Key> chain = {Segs[i].first, Segs[i].second};
        extend(chain);
        std::reverse(chain.begin(), chain.end());
        extend(chain);
        chains.push_back(std::move(chain));
    }
    return chains;
}

} // namespace vorn_srf_silh

namespace vss = vorn_srf_silh;

extern "C" {

VPObjectStruct *MvarSrfSilhouette(const CagdSrfStruct *Srf, const double VDir[3], double Step,
                                  double SubdivTol, double NumericTol, VornBType Euclidean)
try {
    if (Srf == nullptr || VDir == nullptr)
        return nullptr;
    CagdSrfStruct *scalar = vss::NormalDotDir(Srf, VDir);
    if (scalar == nullptr)
        return nullptr;
    MvarPolylineStruct *curves = vorn::user::ZeroCurvesOf(scalar, Step, SubdivTol, NumericTol);
    CagdSrfFree(scalar);
    const double eps = 1e-7 * std::max(vss::SrfSize(Srf), 1e-300);
    MvarPolylineStruct *kept = nullptr;
    while (curves != nullptr) {
        MvarPolylineStruct *c = curves;
        curves = curves->Pnext;
        c->Pnext = nullptr;
        std::vector<std::array<double, 2>> uv;
        for (const MvarPtStruct *p = c->Pl; p != nullptr; p = p->Pnext)
            uv.push_back({p->Pt[0], p->Pt[1]});
        if (vss::CollapsesOnSurface(Srf, uv, eps)) {
            MvarPolylineFree(c);
        } else {
            c->Pnext = kept;
            kept = c;
        }
    }
    if (kept == nullptr)
        return nullptr;
    return vorn::user::UVPolylinesAsObject(Srf, kept, Euclidean != FALSE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPPolygonStruct *SymbSrfSilhouette(const CagdSrfStruct *Srf, const double VDir[3],
                                   double Tolerance, VornBType Euclidean)
try {
    if (Srf == nullptr || VDir == nullptr)
        return nullptr;
    CagdSrfStruct *scalar = vss::NormalDotDir(Srf, VDir);
    if (scalar == nullptr)
        return nullptr;
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    const int n = std::clamp(static_cast<int>(std::lround(4 * Tolerance)), 8, 512);
    const auto uvOf = [&](long I) {
        const long i = I % (n + 1), j = I / (n + 1);
        return std::array<double, 2>{u0 + (u1 - u0) * static_cast<double>(i) / n,
                                     v0 + (v1 - v0) * static_cast<double>(j) / n};
    };
    std::vector<double> f(static_cast<size_t>((n + 1) * (n + 1)));
    for (long I = 0; I < static_cast<long>(f.size()); I++) {
        const auto uv = uvOf(I);
        f[static_cast<size_t>(I)] = vss::ScalarAt(scalar, uv[0], uv[1]);
    }
    const auto pos = [&](long I) { return f[static_cast<size_t>(I)] > 0; };
    std::map<vss::Key, std::array<double, 2>> crossing;
    std::vector<std::pair<vss::Key, vss::Key>> segs;
    const auto edgeKey = [&](long A, long B) {
        const vss::Key k = A < B ? vss::Key{A, B} : vss::Key{B, A};
        if (crossing.find(k) == crossing.end())
            crossing[k] = vss::RootOnSegment(scalar, uvOf(A), f[static_cast<size_t>(A)], uvOf(B));
        return k;
    };
    for (long j = 0; j < n; j++)
        for (long i = 0; i < n; i++) {
            const long a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            for (const std::array<long, 3> &t : {std::array<long, 3>{a, b, d},
                                                 std::array<long, 3>{a, d, c}}) {
                std::vector<vss::Key> ends;
                for (int e = 0; e < 3; e++)
                    if (pos(t[static_cast<size_t>(e)]) != pos(t[static_cast<size_t>((e + 1) % 3)]))
                        ends.push_back(edgeKey(t[static_cast<size_t>(e)],
                                               t[static_cast<size_t>((e + 1) % 3)]));
                if (ends.size() == 2)
                    segs.emplace_back(ends[0], ends[1]);
            }
        }
    CagdSrfFree(scalar);
    const double eps = 1e-7 * std::max(vss::SrfSize(Srf), 1e-300);
    VPPolygonStruct *result = nullptr;
    for (const auto &chain : vss::LinkSegments(segs)) {
        std::vector<std::array<double, 2>> uv;
        for (const vss::Key &k : chain)
            uv.push_back(crossing[k]);
        if (!vss::CollapsesOnSurface(Srf, uv, eps))
            result = vss::PolylineOf(Srf, uv, Euclidean != FALSE, result);
    }
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
