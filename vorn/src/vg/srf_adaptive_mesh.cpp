// Tolerance-driven meshing of an untrimmed surface (srf_tess.h). The domain
// is cut into rows of constant v, each row as high as the curvature across
// it allows; every row boundary is an isoline sampled to the chord tolerance
// on its own (so a row near a pole, whose isolines barely curve, takes few
// samples), and each row is filled with the strip of triangles that zips its
// two boundary polylines together. Neighbouring rows share their boundary
// polyline, so the mesh has no cracks.
#include <algorithm>
#include <cmath>
#include <vector>

#include "vg/param_sampling.h"
#include "vg/srf_mesher.h"
#include "vg/srf_tess.h"

namespace vorn::vg {

namespace {

// The tolerance is shared between the chords along u (the sampled isolines)
// and the heights across v (the rows); the two add up inside a triangle.
constexpr double kAlongShare = 0.55, kAcrossShare = 0.55;
// The height error of equal rows is largest where the parametrisation runs
// fastest (about 1.4 times the mean for a rational arc): rows are cut that
// much finer at once rather than halved again afterwards.
constexpr double kRowMargin = 1.4;
// u samples per knot span at which a row's height is measured.
constexpr int kProbesPerSpan = 16;
// Limits of a tiny tolerance: rows per knot span, and the whole mesh.
constexpr int kMaxRowsPerSpan = 4096;
constexpr size_t kMaxSamples = size_t{1} << 22;

// The u parameters at which rows are measured: every knot and kProbesPerSpan
// steps inside each span.
std::vector<double> ProbeParams(const SrfEvaluator &E)
{
    const std::vector<double> &b = E.Breaks(0);
    std::vector<double> us{b.front()};
    for (size_t s = 0; s + 1 < b.size(); ++s)
        for (int k = 1; k <= kProbesPerSpan; ++k)
            us.push_back(k == kProbesPerSpan ? b[s + 1]
                                             : b[s] + (b[s + 1] - b[s]) * k / kProbesPerSpan);
    return us;
}

// How far the surface bulges out of the row [V0, V1]: the distance of its
// points at the quarter heights from the straight segment across the row.
double RowHeightError(const SrfEvaluator &E, const std::vector<double> &Us, double V0, double V1)
{
    double worst = 0.0;
    SrfSample a, b, q;
    for (double u : Us) {
        E.EvalPoint(u, V0, false, a);
        E.EvalPoint(u, V1, false, b);
        for (double f : {0.25, 0.5, 0.75}) {
            E.EvalPoint(u, V0 + (V1 - V0) * f, false, q);
            worst = std::max(worst, DistPointSegment(q.P, a.P, b.P));
        }
    }
    return worst;
}

// The v parameters of the row boundaries: every knot, and within each span as
// many rows as keep each row's height error within Tol (cut by estimate, as
// the error falls with the square of the height, then measured again).
std::vector<double> ChooseRows(const SrfEvaluator &E, double Tol)
{
    const std::vector<double> &b = E.Breaks(1);
    const std::vector<double> probes = ProbeParams(E);
    std::vector<double> vs{b.front()};
    for (size_t s = 0; s + 1 < b.size(); ++s) {
        const double minHeight = (b[s + 1] - b[s]) / kMaxRowsPerSpan;
        std::vector<std::pair<double, double>> todo{{b[s], b[s + 1]}}, done;
        while (!todo.empty()) {
            const auto [v0, v1] = todo.back();
            todo.pop_back();
            const double err = RowHeightError(E, probes, v0, v1);
            const int n = err > Tol && v1 - v0 > 2.0 * minHeight
                              ? std::max(2, static_cast<int>(std::ceil(
                                                std::sqrt(kRowMargin * err / Tol))))
                              : 1;
            if (n == 1) {
                done.push_back({v0, v1});
                continue;
            }
            const int pieces = std::min(n, static_cast<int>((v1 - v0) / minHeight));
            for (int k = pieces - 1; k >= 0; --k)
                todo.push_back({k == 0 ? v0 : v0 + (v1 - v0) * k / pieces,
                                k + 1 == pieces ? v1 : v0 + (v1 - v0) * (k + 1) / pieces});
        }
        std::sort(done.begin(), done.end());
        for (const auto &row : done)
            vs.push_back(row.second);
    }
    return vs;
}

// One row boundary: the isoline at V sampled to the chord tolerance, with
// normals when asked.
struct RowLine {
    double V = 0.0;
    std::vector<double> Us;
    std::vector<SrfSample> Pts;
};

// Chord error of Count equal steps over [T0, T1] of the isoline at V (at the
// quarter points of every step); the step ends are left in Pts.
double SpanChordError(const SrfEvaluator &E, double V, double T0, double T1, int Count,
                      std::vector<SrfSample> &Pts)
{
    Pts.resize(static_cast<size_t>(Count) + 1);
    for (int k = 0; k <= Count; ++k)
        E.EvalPoint(k == Count ? T1 : T0 + (T1 - T0) * k / Count, V, false,
                    Pts[static_cast<size_t>(k)]);
    double worst = 0.0;
    SrfSample q;
    for (int k = 0; k < Count; ++k)
        for (double f : {0.25, 0.5, 0.75}) {
            E.EvalPoint(T0 + (T1 - T0) * (k + f) / Count, V, false, q);
            worst = std::max(worst, DistPointSegment(q.P, Pts[static_cast<size_t>(k)].P,
                                                     Pts[static_cast<size_t>(k) + 1].P));
        }
    return worst;
}

// The isoline at V sampled to the chord tolerance: every knot, and each knot
// span in equal steps, as many as the measured error asks (it falls with the
// square of the step), with normals when asked.
void SampleLine(const SrfEvaluator &E, double V, double Tol, bool Normals, RowLine &Line)
{
    const std::vector<double> &b = E.Breaks(0);
    const int minSteps = E.Order(0) > 2 ? 2 : 1;
    Line.V = V;
    Line.Us.assign(1, b.front());
    std::vector<SrfSample> pts;
    for (size_t s = 0; s + 1 < b.size(); ++s) {
        int count = minSteps;
        for (;;) {
            const double err = SpanChordError(E, V, b[s], b[s + 1], count, pts);
            if (!(err > Tol) || count >= kMaxSamplesPerSpan)
                break;
            const int grown = static_cast<int>(std::ceil(count * std::sqrt(err / Tol) * 1.02));
            count = std::min(kMaxSamplesPerSpan, std::max(count + 1, grown));
        }
        for (int k = 1; k <= count; ++k)
            Line.Us.push_back(k == count ? b[s + 1] : b[s] + (b[s + 1] - b[s]) * k / count);
    }
    Line.Pts.resize(Line.Us.size());
    for (size_t k = 0; k < Line.Us.size(); ++k)
        E.EvalPoint(Line.Us[k], V, Normals, Line.Pts[k]);
}

double SquaredStep(const RowLine &L, size_t K)
{
    double d = 0.0;
    for (int c = 0; c < 3; ++c)
        d += (L.Pts[K + 1].P[c] - L.Pts[K].P[c]) * (L.Pts[K + 1].P[c] - L.Pts[K].P[c]);
    return d;
}

// Whether the zipper takes the lower line's next sample before the upper
// one's: the one that lags in u, and on a tie (a u knot, which both lines
// hold) the shorter step first, so that the edge across the row at the knot
// lies in a triangle of positive area even beside a pole.
bool AdvanceLower(const RowLine &Lo, const RowLine &Hi, size_t I, size_t J)
{
    if (Lo.Us[I + 1] != Hi.Us[J + 1])
        return Lo.Us[I + 1] < Hi.Us[J + 1];
    return SquaredStep(Lo, I) <= SquaredStep(Hi, J);
}

// Triangles between the lower and the upper polyline of a row, advancing on
// whichever lags behind in u (counter-clockwise in uv). The edges across the
// row are internal, except at its two ends.
void ZipRow(const RowLine &Lo, const RowLine &Hi, Mesher &Out)
{
    const size_t m = Lo.Pts.size() - 1, n = Hi.Pts.size() - 1;
    const auto lo = [&](size_t I) {
        return MeshPt{Lo.Pts[I].P, Lo.Pts[I].N, {Lo.Us[I], Lo.V}};
    };
    const auto hi = [&](size_t J) {
        return MeshPt{Hi.Pts[J].P, Hi.Pts[J].N, {Hi.Us[J], Hi.V}};
    };
    size_t i = 0, j = 0;
    while (i < m || j < n) {
        const bool leftEnd = i == 0 && j == 0;
        if (j == n || (i < m && AdvanceLower(Lo, Hi, i, j))) {
            const MeshPt tri[3] = {lo(i), lo(i + 1), hi(j)};
            const bool internal[3] = {false, !(i + 1 == m && j == n), !leftEnd};
            Out.Emit(tri, internal, 3);
            ++i;
        } else {
            const MeshPt tri[3] = {lo(i), hi(j + 1), hi(j)};
            const bool internal[3] = {!(i == m && j + 1 == n), false, !leftEnd};
            Out.Emit(tri, internal, 3);
            ++j;
        }
    }
}

} // namespace

VPPolygonStruct *MeshSrfAdaptive(const SrfEvaluator &E, const SrfTessParams &P)
{
    const double tol = P.FineNess;
    if (!(tol > 0.0))
        return nullptr;
    const std::vector<double> vs = ChooseRows(E, kAcrossShare * tol);
    PolyList out;
    Mesher mesher(P, out);
    RowLine lo, hi;
    SampleLine(E, vs.front(), kAlongShare * tol, P.Normals, lo);
    size_t samples = lo.Pts.size();
    for (size_t r = 1; r < vs.size(); ++r) {
        SampleLine(E, vs[r], kAlongShare * tol, P.Normals, hi);
        samples += hi.Pts.size();
        if (samples > kMaxSamples) {
            VornWarningMsg("CagdSrfAdap2Polygons: tolerance too fine, mesh cut short\n");
            break;
        }
        ZipRow(lo, hi, mesher);
        std::swap(lo, hi);
    }
    return out.Release();
}

} // namespace vorn::vg
