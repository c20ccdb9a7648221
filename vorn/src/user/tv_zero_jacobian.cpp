// The zero set of a trivariate's Jacobian determinant: the determinant as an
// exact scalar (Du . (Dv x Dw) of the derivative multivariates), sampled on a
// grid, polygonised by marching tetrahedra and each vertex settled on the
// zero by bisection along its grid edge.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "mvar.h"
#include "user_tv_extra.h"
#include "common/exception_guard.h"

namespace
{

// Keeps a refined grid within a polygonisation a person waits for.
constexpr int kZjMaxSamplesPerDir = 128;
// Each step halves the edge, so forty of them shrink the bracket by 2^40, about 1e12.
constexpr int kZjBisections = 40;

// Ties the multivariates to unique_ptr, so the early returns and the catch path of
// UserTVZeroJacobian release them.
struct ZjMvDeleter {
    void operator()(MvarMVStruct *MV) const { MvarMVFree(MV); }
};
using ZjMvPtr = std::unique_ptr<MvarMVStruct, ZjMvDeleter>;

// Only borrows J, so the multivariate must outlive the field.
struct ZjField {
    const MvarMVStruct *J;
    double Value(const std::array<double, 3> &P) const
    {
        const double *b = MvarMVEval(J, P.data());
        // Polynomial coordinates from b[0]; rational ones after the weight.
        return CAGD_IS_RATIONAL_PT(J->PType) ? b[1] / b[0] : b[0];
    }
};

using ZjPt = std::array<double, 3>;

// The zero between A (value Fa) and B (value Fb, other sign).
ZjPt ZjSettle(const ZjField &F, ZjPt A, double Fa, ZjPt B, double Fb)
{
    // A keeps the sign it started with and B the other one, so the sign of Fa is enough to steer
    // the search.
    const bool aPositive = Fa > 0;
    (void) Fb;
    for (int it = 0; it < kZjBisections; it++) {
        ZjPt m;
        for (int c = 0; c < 3; c++)
            m[c] = 0.5 * (A[c] + B[c]);
        const double fm = F.Value(m);
        if (fm == 0)
            return m;
        // The midpoint replaces the end whose sign it shares. For a field x - 0.3 between A = 0
        // and B = 1, the midpoint 0.5 is positive and replaces B, then 0.25 is negative and
        // replaces A.
        if ((fm > 0) == aPositive)
            A = m;
        else
            B = m;
    }
    ZjPt m;
    for (int c = 0; c < 3; c++)
        m[c] = 0.5 * (A[c] + B[c]);
    return m;
}

struct ZjTriangles {
    std::vector<std::array<ZjPt, 3>> List;
};

// One tetrahedron: corner points and values; one triangle when one corner
// differs in sign from the other three, two when two and two.
void ZjTetra(const ZjField &F, const ZjPt *P, const double *V, ZjTriangles &Out)
{
    // A value of exactly zero counts as negative. The cube test in UserTVZeroJacobian uses the
    // same rule, and the two must agree or cubes with a crossing could be skipped.
    int pos[4], neg[4], np = 0, nn = 0;
    for (int i = 0; i < 4; i++) {
        if (V[i] > 0)
            pos[np++] = i;
        else
            neg[nn++] = i;
    }
    if (np == 0 || nn == 0)
        return;
    auto cut = [&](int a, int b) { return ZjSettle(F, P[a], V[a], P[b], V[b]); };
    if (np == 1 || nn == 1) {
        const int lone = np == 1 ? pos[0] : neg[0];
        const int *others = np == 1 ? neg : pos;
        Out.List.push_back({cut(lone, others[0]), cut(lone, others[1]), cut(lone, others[2])});
        return;
    }
    // Neighbours in the order a, b, c, d share a corner of the tetrahedron and so lie on one of
    // its faces. This keeps the quad from crossing itself, and the diagonal a-c splits it.
    const ZjPt a = cut(pos[0], neg[0]), b = cut(pos[0], neg[1]), c = cut(pos[1], neg[1]),
               d = cut(pos[1], neg[0]);
    Out.List.push_back({a, b, c});
    Out.List.push_back({a, c, d});
}

} // namespace

// Vertices are (u, v, w) parameters, or points of the trivariate when Euclidean is set. Refine
// raises the number of samples per direction and SamplingRate lowers it. Null comes back for bad
// input or a failed derivation step; a determinant without a sign change on the grid gives an
// object made from an empty polygon list.
VPObjectStruct *UserTVZeroJacobian(const TrivTVStruct *TV, VornBType Euclidean, int SamplingRate,
                                   const double Refine[3])
try {
    if (TV == nullptr || (TV->PType != CAGD_PT_E3_TYPE && TV->PType != CAGD_PT_P3_TYPE) ||
        SamplingRate < 1) {
        VornWarningMsg("Zero Jacobian: an E3 or P3 trivariate and a sampling rate of 1 or more "
                       "expected.");
        return nullptr;
    }
    ZjMvPtr mv(MvarCnvrtTVToMV(TV));
    if (!mv)
        return nullptr;
    ZjMvPtr du(MvarMVDerive(mv.get(), 0)), dv(MvarMVDerive(mv.get(), 1)),
        dw(MvarMVDerive(mv.get(), 2));
    if (!du || !dv || !dw)
        return nullptr;
    ZjMvPtr cross(MvarMVCrossProd(dv.get(), dw.get()));
    ZjMvPtr jac(cross ? MvarMVDotProd(du.get(), cross.get()) : nullptr);
    if (!jac)
        return nullptr;
    const ZjField field{jac.get()};

    double lo[3], hi[3];
    TrivTVDomain(TV, &lo[0], &hi[0], &lo[1], &hi[1], &lo[2], &hi[2]);
    int n[3];
    for (int d = 0; d < 3; d++) {
        const double r = Refine != nullptr && std::isfinite(Refine[d]) ? Refine[d] : 0.0;
        // Clamping before the shift keeps the level within 0 to 8; each level doubles the count.
        const int level = static_cast<int>(std::lround(std::clamp(r, 0.0, 8.0)));
        long long count = static_cast<long long>(jac->Lengths[d]) << level;
        // The cap is scaled by SamplingRate because the next line divides by it: at rate 3, 384
        // becomes 383 / 3 + 1 = 128. Below the cap, a length of 5 at level 2 gives 20, and rate 3
        // leaves 7 samples.
        count = std::min<long long>(count, kZjMaxSamplesPerDir * static_cast<long long>(SamplingRate));
        // Two samples are the least that make a cell, and at() divides by n[d] - 1.
        n[d] = std::max(2, static_cast<int>((count - 1) / SamplingRate + 1));
        n[d] = std::min(n[d], kZjMaxSamplesPerDir);
    }
    auto at = [&](int d, int i) { return lo[d] + (hi[d] - lo[d]) * i / (n[d] - 1); };
    // Each grid point is evaluated once here and then read by all the cubes around it.
    std::vector<double> values(static_cast<size_t>(n[0]) * n[1] * n[2]);
    auto index = [&](int i, int j, int k) {
        return static_cast<size_t>(i) + static_cast<size_t>(n[0]) * (j + static_cast<size_t>(n[1]) * k);
    };
    for (int k = 0; k < n[2]; k++)
        for (int j = 0; j < n[1]; j++)
            for (int i = 0; i < n[0]; i++)
                values[index(i, j, k)] = field.Value({at(0, i), at(1, j), at(2, k)});

    // The cube split into six tetrahedra around its diagonal 0-7 (corner bit
    // 1: +u, 2: +v, 4: +w).
    static const int kTets[6][4] = {{0, 1, 3, 7}, {0, 3, 2, 7}, {0, 2, 6, 7},
                                    {0, 6, 4, 7}, {0, 4, 5, 7}, {0, 5, 1, 7}};
    ZjTriangles tris;
    for (int k = 0; k + 1 < n[2]; k++)
        for (int j = 0; j + 1 < n[1]; j++)
            for (int i = 0; i + 1 < n[0]; i++) {
                ZjPt corner[8];
                double value[8];
                bool pos = false, neg = false;
                for (int c = 0; c < 8; c++) {
                    const int ci = i + (c & 1), cj = j + ((c >> 1) & 1), ck = k + ((c >> 2) & 1);
                    corner[c] = {at(0, ci), at(1, cj), at(2, ck)};
                    value[c] = values[index(ci, cj, ck)];
                    (value[c] > 0 ? pos : neg) = true;
                }
                // With one sign at all eight corners no tetrahedron inside can have a crossing, so
                // the cube is passed over.
                if (!pos || !neg)
                    continue;
                // All cubes are cut alike, so two neighbours split their common face along the
                // same diagonal and their triangles cross the same edges there.
                for (const auto &t : kTets) {
                    const ZjPt p[4] = {corner[t[0]], corner[t[1]], corner[t[2]], corner[t[3]]};
                    const double v[4] = {value[t[0]], value[t[1]], value[t[2]], value[t[3]]};
                    ZjTetra(field, p, v, tris);
                }
            }

    VPPolygonStruct *polys = nullptr;
    for (const auto &t : tris.List) {
        VPVertexStruct *verts = nullptr;
        // Vertices are added in front, so counting down keeps the triangle's own order.
        for (int c = 2; c >= 0; c--) {
            verts = VPAllocVertex2(verts);
            ZjPt p = t[static_cast<size_t>(c)];
            if (Euclidean) {
                double buf[CAGD_MAX_PT_SIZE];
                TrivTVEvalToData(TV, p[0], p[1], p[2], buf);
                // A rational evaluation holds the weight first, so the coordinates start at index
                // 1 and are divided by it.
                const double w = CAGD_IS_RATIONAL_PT(TV->PType) ? buf[0] : 1.0;
                const int from = CAGD_IS_RATIONAL_PT(TV->PType) ? 1 : 0;
                for (int x = 0; x < 3; x++)
                    p[static_cast<size_t>(x)] = buf[from + x] / w;
            }
            std::copy(p.begin(), p.end(), verts->Coord);
        }
        polys = VPAllocPolygon(0, verts, polys);
    }
    return VPGenPOLYObject(polys);
} catch (...) {
    // Exceptions stop here, and the caller gets null.
    vorn::ReportEscapingException(__func__);
    return {};
}
