// Surfaces to polygons: the tensor grid of parameters and its meshing
// (see srf_tess.h), and the public CagdSrf2Polygons / CagdSrfAdap2Polygons.
#include "vg/srf_tess.h"

#include <algorithm>
#include <cmath>

#include "vg.h"
#include "vg/param_sampling.h"
#include "vg/poly_build.h"
#include "vg/srf_mesher.h"
#include "vg/tessellation_settings.h"
#include "vg/uv_trim_region.h"
#include "common/exception_guard.h"

namespace vorn::vg {

namespace {

double Dist(const double A[3], const double B[3])
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                     (A[2] - B[2]) * (A[2] - B[2]));
}

// Grid parameters from per-span segment counts.
std::vector<double> ParamsFromCounts(const std::vector<double> &Breaks,
                                     const std::vector<int> &Counts, std::vector<int> *SpanOfCell)
{
    // Breaks {0, 1, 3} with Counts {2, 1} give the parameters 0, 0.5, 1, 3 and SpanOfCell {0, 0,
    // 1}. There is one parameter more than there are cells.
    std::vector<double> params{Breaks.front()};
    if (SpanOfCell != nullptr)
        SpanOfCell->clear();
    for (size_t s = 0; s + 1 < Breaks.size(); ++s) {
        const int n = Counts[s];
        for (int p = 1; p <= n; ++p) {
            // The last parameter of a span is copied from the break, not computed, so that
            // rounding cannot move a grid line off its knot.
            params.push_back(p == n ? Breaks[s + 1] : Breaks[s] + (Breaks[s + 1] - Breaks[s]) * p / n);
            if (SpanOfCell != nullptr)
                SpanOfCell->push_back(static_cast<int>(s));
        }
    }
    return params;
}

// Keeps the total within the grid limit by scaling every span down alike.
void CapCounts(std::vector<int> &Counts)
{
    long total = 0;
    for (int c : Counts)
        total += c;
    if (total <= kMaxGridLinesPerDir)
        return;
    const double f = static_cast<double>(kMaxGridLinesPerDir) / static_cast<double>(total);
    // Counts {8000, 192} total 8192, so f is 0.5 and they become {4000, 96}. The fraction is cut
    // off, not rounded, and a span that would fall to 0 keeps one segment so that its knots remain
    // grid lines.
    for (int &c : Counts)
        c = std::max(1, static_cast<int>(c * f));
}

// Middles of neighbouring values, one fewer than T has. T must not be empty, because the unsigned
// size() - 1 would wrap round.
std::vector<double> Mids(const std::vector<double> &T)
{
    std::vector<double> m(T.size() - 1);
    for (size_t i = 0; i + 1 < T.size(); ++i)
        m[i] = 0.5 * (T[i] + T[i + 1]);
    return m;
}

// Whether the points lie in one plane (relative to their spread), and its normal.
bool Coplanar(const MeshPt *Pts, int Num, const double *Extra, double Normal[3])
{
    double n[3] = {0, 0, 0}, lo[3], hi[3];
    for (int c = 0; c < 3; ++c)
        lo[c] = hi[c] = Pts[0].P[c];
    // Newell's sum over the edges gives a normal whose length is twice the enclosed area. A
    // collapsed side adds nothing, so a cell at a pole still gets a normal. The square (0,0),
    // (1,0), (1,1), (0,1) in the plane z = 0 gives (0, 0, 2), pointing to the side from which the
    // corners run counter-clockwise.
    for (int k = 0; k < Num; ++k) {
        const double *a = Pts[k].P, *b = Pts[(k + 1) % Num].P;
        n[0] += (a[1] - b[1]) * (a[2] + b[2]);
        n[1] += (a[2] - b[2]) * (a[0] + b[0]);
        n[2] += (a[0] - b[0]) * (a[1] + b[1]);
        for (int c = 0; c < 3; ++c) {
            lo[c] = std::min(lo[c], a[c]);
            hi[c] = std::max(hi[c], a[c]);
        }
    }
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    const double size = Dist(lo, hi);
    // Without area there is no plane to speak of: the answer is no and Normal stays unset, so
    // callers may read it only after true. NaN coordinates that reach len or size end here too.
    if (!(len > 0.0) || !(size > 0.0))
        return false;
    for (int c = 0; c < 3; ++c)
        Normal[c] = n[c] / len;
    // Distance of a point from the plane through the first corner. It is compared with 1e-9 of the
    // bounding box's diagonal, so a cell 100 across may be off by 1e-7.
    const auto off = [&](const double *p) {
        return std::fabs((p[0] - Pts[0].P[0]) * Normal[0] + (p[1] - Pts[0].P[1]) * Normal[1] +
                         (p[2] - Pts[0].P[2]) * Normal[2]);
    };
    for (int k = 0; k < Num; ++k)
        if (off(Pts[k].P) > 1e-9 * size)
            return false;
    return Extra == nullptr || off(Extra) <= 1e-9 * size;
}

// Convex (collinear corners allowed) about Normal.
bool ConvexAbout(const std::vector<MeshPt> &Pts, const double Normal[3])
{
    const size_t n = Pts.size();
    // Each corner's turn is the cross product of its two edges measured along Normal; a negative
    // value turns the wrong way. Dividing the work by edge sizes is avoided by scaling the
    // tolerance with them instead, which lets straight corners pass despite round-off.
    for (size_t k = 0; k < n; ++k) {
        const double *a = Pts[k].P, *b = Pts[(k + 1) % n].P, *c = Pts[(k + 2) % n].P;
        const double e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const double e2[3] = {c[0] - b[0], c[1] - b[1], c[2] - b[2]};
        const double cr[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                              e1[0] * e2[1] - e1[1] * e2[0]};
        const double s = cr[0] * Normal[0] + cr[1] * Normal[1] + cr[2] * Normal[2];
        const double scale = (std::fabs(e1[0]) + std::fabs(e1[1]) + std::fabs(e1[2])) *
                             (std::fabs(e2[0]) + std::fabs(e2[1]) + std::fabs(e2[2]));
        if (s < -1e-9 * scale)
            return false;
    }
    return true;
}

// Removes neighbours at exactly the same position, the last and first points counting as
// neighbours. The first point of such a run stays, with its own normal and uv, so a row collapsed
// to a pole shrinks to one corner.
void DropRepeats(std::vector<MeshPt> &Pts)
{
    std::vector<MeshPt> out;
    for (const MeshPt &p : Pts)
        if (out.empty() || Dist(p.P, out.back().P) > 0.0)
            out.push_back(p);
    while (out.size() > 1 && Dist(out.back().P, out.front().P) == 0.0)
        out.pop_back();
    Pts.swap(out);
}

} // namespace

// Overwrites both flags, whatever the caller had put there; the other fields are left alone.
void ApplyTessSettings(SrfTessParams &P)
{
    P.ClipPoles = ClipPolysAtPoles();
    P.MergeCoplanar = MergeCoplanarPolys();
}

void ChooseSrfGrid(const SrfEvaluator &E, const SrfTessParams &P, std::vector<double> &Us,
                   std::vector<double> &Vs)
{
    const std::vector<double> &bu = E.Breaks(0), &bv = E.Breaks(1);
    if (!P.Optimal) {
        // The fineness is rounded to whole segments and held between 1 and the grid limit: 10.4
        // gives 10, 0.2 gives 1.
        const int n = std::clamp(static_cast<int>(std::lround(P.FineNess)), 1, kMaxGridLinesPerDir);
        Us = UniformParams(bu, n);
        Vs = UniformParams(bv, n);
        return;
    }
    // Orders above 2 can bend within a span and start with two segments; order 2 or less starts
    // with one. The loop below refines from there.
    std::vector<int> cu(bu.size() - 1, E.Order(0) > 2 ? 2 : 1);
    std::vector<int> cv(bv.size() - 1, E.Order(1) > 2 ? 2 : 1);
    std::vector<int> spanU, spanV;
    std::vector<SrfSample> g, a, b, c;
    double tol = P.FineNess;
    // The error estimates are checked against a margin below the tolerance:
    // a triangle's worst point lies a little off the measured points.
    const double target = 0.9 * tol;
    // Each round builds the grid, measures it against the surface and raises the counts of the
    // spans that miss the target. It ends when no count rises, or after twelve rounds.
    for (int iter = 0; iter < 12; ++iter) {
        Us = ParamsFromCounts(bu, cu, &spanU);
        Vs = ParamsFromCounts(bv, cv, &spanV);
        // A tolerance of zero, below zero or NaN cannot steer the refinement, so the starting grid
        // is the answer.
        if (!(tol > 0.0))
            return;
        const std::vector<double> um = Mids(Us), vm = Mids(Vs);
        const int nu = static_cast<int>(Us.size()), nv = static_cast<int>(Vs.size());
        g.resize(static_cast<size_t>(nu) * nv);
        a.resize(static_cast<size_t>(nu - 1) * nv);
        b.resize(static_cast<size_t>(nu) * (nv - 1));
        c.resize(static_cast<size_t>(nu - 1) * (nv - 1));
        // Four samplings of one grid: g at the corners, a at the middles of the u sides, b at the
        // middles of the v sides, c at the cell centres. Rows of a and c are nu - 1 wide, those of
        // g and b nu wide, and the W passed to at() has to match.
        E.EvalGrid(Us.data(), nu, Vs.data(), nv, false, g.data());
        E.EvalGrid(um.data(), nu - 1, Vs.data(), nv, false, a.data());
        E.EvalGrid(Us.data(), nu, vm.data(), nv - 1, false, b.data());
        E.EvalGrid(um.data(), nu - 1, vm.data(), nv - 1, false, c.data());
        std::vector<double> errU(cu.size(), 0.0), errV(cv.size(), 0.0);
        const auto at = [&](const std::vector<SrfSample> &G, int W, int I, int J) {
            return G[static_cast<size_t>(J) * W + I].P;
        };
        for (int j = 0; j + 1 < nv; ++j)
            for (int i = 0; i + 1 < nu; ++i) {
                const double *p00 = at(g, nu, i, j), *p10 = at(g, nu, i + 1, j);
                const double *p01 = at(g, nu, i, j + 1), *p11 = at(g, nu, i + 1, j + 1);
                double m[3];
                const auto midDist = [&](const double *Q, const double *A, const double *B) {
                    for (int k = 0; k < 3; ++k)
                        m[k] = 0.5 * (A[k] + B[k]);
                    return Dist(Q, m);
                };
                // Gap between the surface and the chord at the middle of the cell's two u sides;
                // more segments in u reduce it. The next value does the same for v.
                const double eu = std::max(midDist(at(a, nu - 1, i, j), p00, p10),
                                           midDist(at(a, nu - 1, i, j + 1), p01, p11));
                const double ev = std::max(midDist(at(b, nu, i, j), p00, p01),
                                           midDist(at(b, nu, i + 1, j), p10, p11));
                for (int k = 0; k < 3; ++k)
                    m[k] = 0.25 * (p00[k] + p10[k] + p01[k] + p11[k]);
                // Gap at the centre against the mean of the four corners, which is zero for a
                // bilinear cell. It may come from bending in either direction, so it is charged to
                // both.
                const double ec = Dist(at(c, nu - 1, i, j), m);
                const size_t su = static_cast<size_t>(spanU[static_cast<size_t>(i)]);
                const size_t sv = static_cast<size_t>(spanV[static_cast<size_t>(j)]);
                // The worst cell decides for its whole span, as a span's count holds across the
                // entire grid.
                errU[su] = std::max(errU[su], std::max(eu, ec));
                errV[sv] = std::max(errV[sv], std::max(ev, ec));
            }
        bool changed = false;
        const auto grow = [&](std::vector<int> &Counts, const std::vector<double> &Err) {
            for (size_t s = 0; s < Counts.size(); ++s) {
                if (!(Err[s] > target))
                    continue;
                // Chordal error falls with the square of the step.
                const double f = std::sqrt(Err[s] / target) * 1.05;
                const int n = std::min(kMaxSamplesPerSpan,
                                       static_cast<int>(std::ceil(Counts[s] * std::min(f, 64.0))));
                // A span already at its limit gets no larger n, does not set changed, and so does
                // not keep the loop running.
                if (n > Counts[s]) {
                    Counts[s] = n;
                    changed = true;
                }
            }
            CapCounts(Counts);
        };
        grow(cu, errU);
        grow(cv, errV);
        if (!changed)
            break;
    }
    // The counts may have changed after Us and Vs were last built, so both are built once more
    // from the final ones.
    Us = ParamsFromCounts(bu, cu, nullptr);
    Vs = ParamsFromCounts(bv, cv, nullptr);
}

// Evaluates the whole grid first, then goes row by row in two passes: the first classifies the
// cells and emits the cut ones, the second emits the full ones, merged into runs if asked. The
// passes are separate because a run must know whether the cells ahead of it are full.
VPPolygonStruct *MeshSrfGrid(const SrfEvaluator &E, const SrfTessParams &P,
                             const std::vector<double> &Us, const std::vector<double> &Vs,
                             const TrimRegion *Region)
{
    const int nu = static_cast<int>(Us.size()), nv = static_cast<int>(Vs.size());
    // One line in a direction encloses no cell; past this test Mids also has at least two values
    // to work on.
    if (nu < 2 || nv < 2)
        return nullptr;
    // The samples live per thread from mesh to mesh: a redraw allocates (and
    // faults in) no grid again.
    thread_local std::vector<SrfSample> grid, centres;
    // The MeshPt corners made below point into these vectors, so neither may be resized again
    // before the last Emit.
    grid.resize(static_cast<size_t>(nu) * nv);
    E.EvalGrid(Us.data(), nu, Vs.data(), nv, P.Normals, grid.data());
    const std::vector<double> um = Mids(Us), vm = Mids(Vs);
    if (P.FourPerFlat) {
        centres.resize(static_cast<size_t>(nu - 1) * (nv - 1));
        E.EvalGrid(um.data(), nu - 1, vm.data(), nv - 1, P.Normals, centres.data());
    }
    PolyList out;
    Mesher mesher(P, out);
    // With no trimming, centres or merging, every cell is the same two triangles, which EmitGrid
    // makes faster than the cell loop.
    if (Region == nullptr && !P.FourPerFlat && !P.MergeCoplanar) {
        mesher.EmitGrid(grid.data(), Us.data(), nu, Vs.data(), nv);
        return out.Release();
    }
    const auto corner = [&](int I, int J) {
        const SrfSample &s = grid[static_cast<size_t>(J) * nu + I];
        return MeshPt{s.P, s.N, {Us[static_cast<size_t>(I)], Vs[static_cast<size_t>(J)]}};
    };
    const auto emitCell = [&](int I, int J) {
        const MeshPt q[4] = {corner(I, J), corner(I + 1, J), corner(I + 1, J + 1),
                             corner(I, J + 1)};
        if (P.FourPerFlat) {
            const SrfSample &s = centres[static_cast<size_t>(J) * (nu - 1) + I];
            const MeshPt mid{s.P, s.N, {um[static_cast<size_t>(I)], vm[static_cast<size_t>(J)]}};
            // The four triangles fan round the centre. Edge 0 is a side of the cell, while edges 1
            // and 2 run to and from the centre and are internal.
            const bool internal[3] = {false, true, true};
            for (int k = 0; k < 4; ++k) {
                const MeshPt tri[3] = {q[k], q[(k + 1) % 4], mid};
                mesher.Emit(tri, internal, 3);
            }
            return;
        }
        const MeshPt t1[3] = {q[0], q[1], q[2]}, t2[3] = {q[0], q[2], q[3]};
        // The triangles share the diagonal from q[0] to q[2]. It is the last edge of t1 and the
        // first of t2, hence the mirrored flags.
        const bool in1[3] = {false, false, true}, in2[3] = {true, false, false};
        mesher.Emit(t1, in1, 3);
        mesher.Emit(t2, in2, 3);
    };
    // A run of full coplanar cells of one row as one convex polygon (its grid
    // vertices kept, so neighbours meet it without cracks). Returns the cells
    // used (0: the first cell is not flat).
    const auto emitFlatRun = [&](int I, int J, const std::vector<bool> &Full) {
        double normal[3];
        const MeshPt q[4] = {corner(I, J), corner(I + 1, J), corner(I + 1, J + 1),
                             corner(I, J + 1)};
        // Centres are sampled just for FourPerFlat; then the centre must lie in the plane too,
        // which catches a cell that bulges between flat corners.
        const double *extra =
            P.FourPerFlat ? centres[static_cast<size_t>(J) * (nu - 1) + I].P : nullptr;
        if (!Coplanar(q, 4, extra, normal))
            return 0;
        int last = I;
        std::vector<MeshPt> poly;
        // Along the lower row and back along the upper one, which is counter-clockwise in uv. I =
        // 2 and Last = 3 give the corners 2, 3, 4 of row J, then 4, 3, 2 of row J + 1, less any
        // repeats.
        const auto build = [&](int Last) {
            poly.clear();
            for (int i = I; i <= Last + 1; ++i)
                poly.push_back(corner(i, J));
            for (int i = Last + 1; i >= I; --i)
                poly.push_back(corner(i, J + 1));
            DropRepeats(poly);
        };
        build(last);
        if (poly.size() < 3 || !ConvexAbout(poly, normal))
            return 0;
        while (last + 1 < nu - 1 && Full[static_cast<size_t>(last + 1)]) {
            const int k = last + 1;
            const MeshPt r[4] = {corner(k, J), corner(k + 1, J), corner(k + 1, J + 1),
                                 corner(k, J + 1)};
            double n2[3];
            const double *ex =
                P.FourPerFlat ? centres[static_cast<size_t>(J) * (nu - 1) + k].P : nullptr;
            // Compared with the first cell's normal, not the previous one's, so that tiny bends
            // cannot add up along the run. Neighbours share a side, so equal normals put them in
            // one plane.
            if (!Coplanar(r, 4, ex, n2) ||
                n2[0] * normal[0] + n2[1] * normal[1] + n2[2] * normal[2] < 1.0 - 1e-12)
                break;
            // build overwrites poly, so the last convex outline is kept to fall back on when the
            // longer one fails.
            std::vector<MeshPt> keep = poly;
            build(k);
            if (!ConvexAbout(poly, normal)) {
                poly.swap(keep);
                break;
            }
            last = k;
        }
        mesher.Emit(poly.data(), nullptr, static_cast<int>(poly.size()));
        return last - I + 1;
    };

    std::vector<std::vector<UVPoint>> pieces;
    std::vector<std::array<int, 3>> tris;
    std::vector<SrfSample> extra;
    std::vector<bool> full(static_cast<size_t>(nu - 1));
    for (int j = 0; j + 1 < nv; ++j) {
        for (int i = 0; i + 1 < nu; ++i) {
            if (Region == nullptr) {
                full[static_cast<size_t>(i)] = true;
                continue;
            }
            // ClipCell gets indices alone, so Region must be set up for the same Us and Vs. Cells
            // that are neither Full nor Cut produce no polygons.
            const TrimRegion::Cell kind = Region->ClipCell(i, j, pieces);
            full[static_cast<size_t>(i)] = kind == TrimRegion::Cell::Full;
            if (kind != TrimRegion::Cell::Cut)
                continue;
            for (const std::vector<UVPoint> &poly : pieces) {
                TriangulatePolygon(poly, tris);
                // Sized for the whole piece before any sample is taken, since pts keeps pointers
                // into it and a later reallocation would leave them dangling.
                extra.resize(poly.size());
                std::vector<MeshPt> pts(poly.size());
                for (size_t k = 0; k < poly.size(); ++k) {
                    const UVPoint &uv = poly[k];
                    // Cell corners come from the grid, exactly as the neighbours use them.
                    const int ci = uv.U == Us[static_cast<size_t>(i)] ? i
                                   : uv.U == Us[static_cast<size_t>(i + 1)] ? i + 1 : -1;
                    const int cj = uv.V == Vs[static_cast<size_t>(j)] ? j
                                   : uv.V == Vs[static_cast<size_t>(j + 1)] ? j + 1 : -1;
                    // Both coordinates must match for a grid corner. A point where the trimming
                    // curve crosses a cell side matches in one at most and is evaluated on its
                    // own.
                    if (ci >= 0 && cj >= 0) {
                        pts[k] = corner(ci, cj);
                        continue;
                    }
                    E.EvalPoint(uv.U, uv.V, P.Normals, extra[k]);
                    pts[k] = MeshPt{extra[k].P, extra[k].N, {uv.U, uv.V}};
                }
                const int n = static_cast<int>(poly.size());
                for (const std::array<int, 3> &t : tris) {
                    const MeshPt tri[3] = {pts[static_cast<size_t>(t[0])],
                                           pts[static_cast<size_t>(t[1])],
                                           pts[static_cast<size_t>(t[2])]};
                    bool internal[3];
                    // An edge of the piece's outline joins corner k to k + 1, wrapping at n; any
                    // other edge was added by the triangulation. With n = 5, triangle (0, 2, 4)
                    // has internal edges 0-2 and 2-4, while 4-0 is outline because (4 + 1) % 5 =
                    // 0.
                    for (int e = 0; e < 3; ++e)
                        internal[e] = (t[e] + 1) % n != t[(e + 1) % 3];
                    mesher.Emit(tri, internal, 3);
                }
            }
        }
        for (int i = 0; i + 1 < nu; ++i) {
            if (!full[static_cast<size_t>(i)])
                continue;
            if (P.MergeCoplanar) {
                const int used = emitFlatRun(i, j, full);
                if (used > 0) {
                    // The loop's own ++i adds the last step: a run of 3 cells from i = 2 sets i to
                    // 4, and the next cell looked at is 5. A result of 0 falls through to
                    // emitCell.
                    i += used - 1;
                    continue;
                }
            }
            emitCell(i, j);
        }
    }
    // Only grids of an ordinary size stay for the next mesh.
    constexpr size_t kKeptSamples = size_t{1} << 20;
    // Swapping with an empty vector gives the memory back, which clear() need not do. The bound is
    // 1048576 samples, a grid of 1024 by 1024 lines.
    for (std::vector<SrfSample> *kept : {&grid, &centres})
        if (kept->capacity() > kKeptSamples)
            std::vector<SrfSample>().swap(*kept);
    return out.Release();
}

} // namespace vorn::vg

namespace {

// Common path of both public calls. A surface that the evaluator does not accept gives null.
VPPolygonStruct *SrfToPolygons(const CagdSrfStruct *Srf, double FineNess, bool Optimal,
                               int ComputeNormals, int FourPerFlat, int ComputeUV)
{
    using namespace vorn::vg;
    SrfEvaluator eval;
    if (!eval.Init(Srf))
        return nullptr;
    SrfTessParams p;
    p.FineNess = FineNess;
    p.Optimal = Optimal;
    p.Normals = ComputeNormals != 0;
    p.FourPerFlat = FourPerFlat != 0;
    p.UV = ComputeUV != 0;
    ApplyTessSettings(p);
    // The adaptive mesher picks its own parameters, so no grid is chosen for it; from here on the
    // fineness is a segment count, not a tolerance.
    if (p.Optimal)
        return MeshSrfAdaptive(eval, p);
    std::vector<double> us, vs;
    ChooseSrfGrid(eval, p, us, vs);
    return MeshSrfGrid(eval, p, us, vs, nullptr);
}

} // namespace

extern "C" {

VPPolygonStruct *CagdSrf2Polygons(const CagdSrfStruct *Srf, double FineNess, int ComputeNormals,
                                  int FourPerFlat, int ComputeUV)
try {
    return SrfToPolygons(Srf, FineNess, false, ComputeNormals, FourPerFlat, ComputeUV);
} catch (...) {
    // No exception may leave a function called from C, so it is reported here and the caller gets
    // null.
    vorn::ReportEscapingException(__func__);
    return {};
}

VPPolygonStruct *CagdSrfAdap2Polygons(const CagdSrfStruct *Srf, double Tolerance,
                                      int ComputeNormals, int FourPerFlat, int ComputeUV)
try {
    // Written as a negation so that a NaN tolerance is refused along with zero and negative ones.
    if (!(Tolerance > 0.0)) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    return SrfToPolygons(Srf, Tolerance, true, ComputeNormals, FourPerFlat, ComputeUV);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
