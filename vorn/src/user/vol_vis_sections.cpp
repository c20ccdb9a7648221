// Property colours on surfaces found inside the geometry trivariates over a
// grid of parameter cells, each cell cut into six tetrahedra along its main
// diagonal (neighbours cut their shared faces alike, so the surface has no
// cracks): a planar slice, where the signed distance to a plane vanishes,
// and an iso-surface, where a coordinate of the property meets a value.
#include <algorithm>
#include <cmath>

#include "vol_vis_common.h"
#include "common/exception_guard.h"

namespace vorn_vol_vis
{

namespace
{

// Cells per parameter direction. Cost grows with the cube: 24 cells need 25 x 25 x 25 = 15625
// samples, 64 cells need 274625.
constexpr int kDefaultSectionCells = 24;
constexpr int kMaxSectionCells = 64;

// One grid point: its parameters, its place in space and the sought function there. Tetrahedra
// hold pointers into the grid, so the grid must not be resized once they are being cut.
struct Sample {
    double UVW[3];
    double P[3];
    double S; // the function whose zero is sought
};

// Cube corners by bits (1 u, 2 v, 4 w); the six tetrahedra run from corner 0
// to corner 7 adding one direction at a time.
constexpr int kTets[6][4] = {{0, 1, 3, 7}, {0, 1, 5, 7}, {0, 2, 3, 7},
                             {0, 2, 6, 7}, {0, 4, 5, 7}, {0, 4, 6, 7}};

// Cuts one geometry and property pair and appends the triangles to a list owned by the caller, so
// several pairs can fill the same list. It keeps references to the pair and the list, and both
// must outlive it.
class Sectioner
{
  public:
    // OnGeometry: edge points are re-evaluated on the geometry at their
    // parameters (else interpolated, which keeps them in a plane).
    Sectioner(const Pair &P, bool OnGeometry, std::vector<Tri> &Out)
        : P(P), OnGeometry(OnGeometry), Out(Out)
    {
    }

    // Samples every grid point first and cuts the cells afterwards, so cells sharing a corner read
    // the very same Sample. Value may use both UVW and P, since they are filled in before it is
    // called. N is a divisor and must be at least 1.
    template <class ValueFn> void Run(int N, ValueFn Value)
    {
        const std::array<double, 6> d = Domain(P.Geom);
        const int m = N + 1;
        std::vector<Sample> grid(static_cast<size_t>(m * m * m));
        for (int k = 0; k < m; k++)
            for (int j = 0; j < m; j++)
                for (int i = 0; i < m; i++) {
                    Sample &s = grid[static_cast<size_t>((k * m + j) * m + i)];
                    const int idx[3] = {i, j, k};
                    // Domain holds a low and a high end for each direction. On [0, 2] with N = 4,
                    // index 3 gives 1.5.
                    for (size_t c = 0; c < 3; c++)
                        s.UVW[c] = d[2 * c] + (d[2 * c + 1] - d[2 * c]) * idx[c] / N;
                    double xyz[CAGD_MAX_PT_SIZE];
                    EvalEuclid(P.Geom, s.UVW, xyz);
                    std::copy(xyz, xyz + 3, s.P);
                    s.S = Value(s);
                }
        for (int k = 0; k < N; k++)
            for (int j = 0; j < N; j++)
                for (int i = 0; i < N; i++) {
                    const Sample *corner[8];
                    // The bits of b choose the corner: b = 5 is binary 101, so it takes i + 1, j
                    // and k + 1.
                    for (int b = 0; b < 8; b++)
                        corner[b] = &grid[static_cast<size_t>(
                            ((k + ((b >> 2) & 1)) * m + (j + ((b >> 1) & 1))) * m +
                            (i + (b & 1)))];
                    for (const auto &tet : kTets)
                        Tetrahedron({corner[tet[0]], corner[tet[1]], corner[tet[2]],
                                     corner[tet[3]]});
                }
    }

  private:
    // Finds the zero between two samples by linear interpolation. Callers pass the negative sample
    // as A and the non-negative one as B, so the divisor is never zero. The fixed order also gives
    // tetrahedra sharing an edge an identical point on it.
    Vertex OnEdge(const Sample &A, const Sample &B) const
    {
        // With A.S = -1 and B.S = 3, t is -1 / -4 = 0.25; with B.S = 0 it is 1, the corner B
        // itself.
        const double t = A.S / (A.S - B.S);
        Vertex v{};
        double uvw[3];
        for (int c = 0; c < 3; c++) {
            uvw[c] = A.UVW[c] + t * (B.UVW[c] - A.UVW[c]);
            v.P[c] = A.P[c] + t * (B.P[c] - A.P[c]);
        }
        if (OnGeometry) {
            double xyz[CAGD_MAX_PT_SIZE];
            EvalEuclid(P.Geom, uvw, xyz);
            std::copy(xyz, xyz + 3, v.P);
        }
        // Only u and v fit in the texture coordinates; w is used for sampling but not kept.
        v.UV[0] = uvw[0];
        v.UV[1] = uvw[1];
        SampleProperty(P, uvw, v);
        return v;
    }

    // A triangle turned so that its normal points from the negative side to
    // the positive one (Up), flat-shaded.
    void Emit(Vertex A, Vertex B, Vertex C, const double Up[3])
    {
        // The vertices come by value, so the swap and the normals below change only this
        // triangle's copies.
        double e1[3], e2[3], n[3];
        for (int k = 0; k < 3; k++) {
            e1[k] = B.P[k] - A.P[k];
            e2[k] = C.P[k] - A.P[k];
        }
        n[0] = e1[1] * e2[2] - e1[2] * e2[1];
        n[1] = e1[2] * e2[0] - e1[0] * e2[2];
        n[2] = e1[0] * e2[1] - e1[1] * e2[0];
        const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // Written as a negated comparison so that a length that is not a number is dropped too.
        if (!(len > 1e-300))
            return; // degenerate: a corner on the surface
        // Swapping two corners reverses the winding, and the normal is negated with it so that the
        // two still agree.
        if (n[0] * Up[0] + n[1] * Up[1] + n[2] * Up[2] < 0) {
            std::swap(B, C);
            for (double &c : n)
                c = -c;
        }
        for (Vertex *v : {&A, &B, &C}) {
            for (int k = 0; k < 3; k++)
                v->N[k] = n[k] / len;
            v->HasN = true;
        }
        Out.push_back({A, B, C});
    }

    // Splits the corners by sign, with zero counted as positive, and emits nothing, one triangle
    // or two. A face lying exactly on the surface thus gives a triangle only from a tetrahedron
    // whose remaining corner is negative, not from both neighbours.
    void Tetrahedron(const std::array<const Sample *, 4> &T)
    {
        std::array<const Sample *, 4> neg{}, pos{};
        int nNeg = 0, nPos = 0;
        for (const Sample *s : T) {
            // A single value that is not finite drops the whole tetrahedron, as no crossing could
            // be interpolated from it.
            if (!std::isfinite(s->S))
                return;
            (s->S < 0 ? neg[static_cast<size_t>(nNeg++)] : pos[static_cast<size_t>(nPos++)]) = s;
        }
        if (nNeg == 0 || nPos == 0)
            return;
        // The direction from the mean of the negative corners to the mean of the positive ones;
        // Emit uses only its side, not its length.
        double up[3] = {0, 0, 0};
        for (int k = 0; k < 3; k++) {
            for (int i = 0; i < nPos; i++)
                up[k] += pos[static_cast<size_t>(i)]->P[k] / nPos;
            for (int i = 0; i < nNeg; i++)
                up[k] -= neg[static_cast<size_t>(i)]->P[k] / nNeg;
        }
        if (nNeg == 1 || nPos == 1) {
            const bool loneNeg = nNeg == 1;
            const Sample &lone = loneNeg ? *neg[0] : *pos[0];
            const auto &others = loneNeg ? pos : neg;
            Vertex v[3];
            // Both forms keep the negative sample first, as OnEdge needs.
            for (size_t i = 0; i < 3; i++)
                v[i] = loneNeg ? OnEdge(lone, *others[i]) : OnEdge(*others[i], lone);
            Emit(v[0], v[1], v[2], up);
            return;
        }
        // Two and two: the section is a quadrilateral around the tetrahedron.
        const Vertex a = OnEdge(*neg[0], *pos[0]), b = OnEdge(*neg[0], *pos[1]),
                     c = OnEdge(*neg[1], *pos[1]), d = OnEdge(*neg[1], *pos[0]);
        // Consecutive points share a tetrahedron corner, so a, b, c, d go round the outline
        // without crossing, and the diagonal a-c splits it into two triangles.
        Emit(a, b, c, up);
        Emit(a, c, d, up);
    }

    const Pair &P;
    bool OnGeometry;
    std::vector<Tri> &Out;
};

} // namespace

} // namespace vorn_vol_vis

namespace vvs = vorn_vol_vis;

extern "C" VPObjectStruct *UserVolVisMapPropertyOnPlanarSliceGeometry(
    const VPObjectStruct *Geom, const VPObjectStruct *Prop, const double Plane[4],
    UserVolVisColorFuncType ColorFunc, void *ColorData, int PropCoord, double MaxEdgeLen,
    double Min, double Max, char *ErrStr)
try {
    if (ErrStr != nullptr)
        ErrStr[0] = '\0';
    // The negated test refuses a zero normal and also one containing a value that is not a number.
    if (Plane == nullptr || !(Plane[0] * Plane[0] + Plane[1] * Plane[1] + Plane[2] * Plane[2] > 0)) {
        vvs::SetError(ErrStr, "the slicing plane has no normal");
        return nullptr;
    }
    std::vector<vvs::Pair> pairs;
    if (!vvs::PairUp(Geom, Prop, pairs, ErrStr))
        return nullptr;
    std::vector<vvs::Tri> tris;
    for (const vvs::Pair &p : pairs) {
        const int n = vvs::GridCells(vvs::Extent(p.Geom), MaxEdgeLen, vvs::kDefaultSectionCells,
                                     vvs::kMaxSectionCells);
        vvs::Sectioner(p, false, tris).Run(n, [Plane](const vvs::Sample &S) {
            // The normal need not have unit length: its length scales every value alike and
            // cancels in the ratio OnEdge takes.
            return Plane[0] * S.P[0] + Plane[1] * S.P[1] + Plane[2] * S.P[2] + Plane[3];
        });
    }
    return vvs::ColouredPolygons(tris, PropCoord, vvs::PropertyDim(pairs), ColorFunc, ColorData,
                                 Min, Max, ErrStr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

extern "C" VPObjectStruct *UserVolVisMapPropertyOnMarchingCubeGeometry(
    const VPObjectStruct *Geom, const VPObjectStruct *Prop, UserVolVisColorFuncType ColorFunc,
    void *ColorData, double IsoVal, int PropCoord, double MaxEdgeLen, double Min, double Max,
    char *ErrStr)
try {
    if (ErrStr != nullptr)
        ErrStr[0] = '\0';
    std::vector<vvs::Pair> pairs;
    if (!vvs::PairUp(Geom, Prop, pairs, ErrStr))
        return nullptr;
    const int dim = vvs::PropertyDim(pairs);
    // Checked before any sampling because PropCoord indexes v.Prop directly, and those coordinates
    // count from 1.
    if (PropCoord < 1 || PropCoord > dim) {
        vvs::SetError(ErrStr, "an iso-surface needs one property coordinate in [1..%d], not %d",
                      dim, PropCoord);
        return nullptr;
    }
    std::vector<vvs::Tri> tris;
    for (const vvs::Pair &p : pairs) {
        const int n = vvs::GridCells(vvs::Extent(p.Geom), MaxEdgeLen, vvs::kDefaultSectionCells,
                                     vvs::kMaxSectionCells);
        // Passing true puts each crossing back on the geometry, since the straight line between
        // two samples may leave a curved trivariate.
        vvs::Sectioner(p, true, tris).Run(n, [&p, IsoVal, PropCoord](const vvs::Sample &S) {
            vvs::Vertex v{};
            vvs::SampleProperty(p, S.UVW, v);
            return v.Prop[PropCoord] - IsoVal;
        });
    }
    // Tested after all pairs are cut, so one trivariate that meets the value is enough.
    if (tris.empty()) {
        vvs::SetError(ErrStr, "the property does not reach the iso-value %g", IsoVal);
        return nullptr;
    }
    return vvs::ColouredPolygons(tris, PropCoord, dim, ColorFunc, ColorData, Min, Max, ErrStr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
