// Tolerance-driven meshing of an untrimmed surface (srf_tess.h). The domain
// is cut into rows of constant v, each row as high as the curvature across
// it allows; every row boundary is an isoline sampled to the chord tolerance
// on its own (so a row near a pole, whose isolines barely curve, takes few
// samples), and each row is filled with the strip of triangles that zips its
// two boundary polylines together. Neighbouring rows share their boundary
// polyline, so the mesh has no cracks.
#include <algorithm>
#include <cmath>
#include <unordered_map>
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

// Measures how far the surface bulges out of a row. The probes' u bases are
// computed once for all rows, and the probe points of each row boundary once
// for the two rows (or the row and its pieces) that share it.
class RowMeasure
{
  public:
    explicit RowMeasure(const SrfEvaluator &E) : Line(E)
    {
        const std::vector<double> us = ProbeParams(E);
        Probes.resize(us.size());
        for (size_t i = 0; i < us.size(); ++i) {
            Probes[i].U = us[i];
            E.Basis(0, us[i], false, Probes[i].Basis);
        }
    }

    // Forgets the boundaries seen so far (a new knot span of rows).
    void ClearBoundaries()
    {
        BoundaryAt.clear();
        BoundaryPts.clear();
    }

    // The distance of the surface points at the quarter heights of [V0, V1]
    // from the straight segments across the row.
    double HeightError(double V0, double V1)
    {
        const size_t lo = Boundary(V0), hi = Boundary(V1);
        double worst = 0.0;
        SrfSample q;
        for (double f : {0.25, 0.5, 0.75}) {
            Line.Set(V0 + (V1 - V0) * f);
            for (size_t i = 0; i < Probes.size(); ++i) {
                Line.Eval(Probes[i].Basis, Probes[i].U, false, q);
                worst = std::max(worst, DistPointSegment(q.P, &BoundaryPts[lo + 3 * i],
                                                         &BoundaryPts[hi + 3 * i]));
            }
        }
        return worst;
    }

  private:
    struct Probe {
        double U;
        SrfEvaluator::Coefs Basis;
    };

    // Offset in BoundaryPts of the probe points at V, evaluated on first use.
    size_t Boundary(double V)
    {
        const auto found = BoundaryAt.find(V);
        if (found != BoundaryAt.end())
            return found->second;
        const size_t at = BoundaryPts.size();
        BoundaryPts.resize(at + 3 * Probes.size());
        Line.Set(V);
        SrfSample s;
        for (size_t i = 0; i < Probes.size(); ++i) {
            Line.Eval(Probes[i].Basis, Probes[i].U, false, s);
            std::copy(s.P, s.P + 3, &BoundaryPts[at + 3 * i]);
        }
        BoundaryAt.emplace(V, at);
        return at;
    }

    IsoRow Line;
    std::vector<Probe> Probes;
    std::unordered_map<double, size_t> BoundaryAt;
    std::vector<double> BoundaryPts;
};

// The v parameters of the row boundaries: every knot, and within each span as
// many rows as keep each row's height error within Tol (cut by estimate, as
// the error falls with the square of the height, then measured again).
std::vector<double> ChooseRows(const SrfEvaluator &E, double Tol)
{
    const std::vector<double> &b = E.Breaks(1);
    RowMeasure measure(E);
    std::vector<double> vs{b.front()};
    std::vector<std::pair<double, double>> todo, done;
    for (size_t s = 0; s + 1 < b.size(); ++s) {
        const double minHeight = (b[s + 1] - b[s]) / kMaxRowsPerSpan;
        measure.ClearBoundaries();
        todo.assign(1, {b[s], b[s + 1]});
        done.clear();
        while (!todo.empty()) {
            const auto [v0, v1] = todo.back();
            todo.pop_back();
            const double err = measure.HeightError(v0, v1);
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

// Samples row boundaries; the isoline and the trial samples are kept from
// line to line, so that a line allocates nothing once the buffers have grown.
class LineSampler
{
  public:
    LineSampler(const SrfEvaluator &E, double Tol, bool Normals)
        : Srf(E), Iso(E), Tolerance(Tol), WithNormals(Normals)
    {
    }

    // The isoline at V sampled to the chord tolerance: every knot, and each
    // knot span in equal steps, as many as the measured error asks (it falls
    // with the square of the step), with normals when asked.
    void Sample(double V, RowLine &Line)
    {
        const std::vector<double> &b = Srf.Breaks(0);
        const int minSteps = Srf.Order(0) > 2 ? 2 : 1;
        Iso.Set(V);
        Line.V = V;
        Line.Us.assign(1, b.front());
        Line.Pts.resize(1);
        Iso.Eval(b.front(), WithNormals, Line.Pts[0]);
        for (size_t s = 0; s + 1 < b.size(); ++s) {
            int count = minSteps;
            for (;;) {
                const double err = SpanChordError(b[s], b[s + 1], count);
                if (!(err > Tolerance) || count >= kMaxSamplesPerSpan)
                    break;
                const int grown =
                    static_cast<int>(std::ceil(count * std::sqrt(err / Tolerance) * 1.02));
                count = std::min(kMaxSamplesPerSpan, std::max(count + 1, grown));
            }
            // The last trial's step ends are the samples; only normals need
            // a new evaluation (with derivatives).
            for (int k = 1; k <= count; ++k) {
                const double u = k == count ? b[s + 1] : b[s] + (b[s + 1] - b[s]) * k / count;
                Line.Us.push_back(u);
                Line.Pts.push_back(Trial[static_cast<size_t>(k)]);
                if (WithNormals)
                    Iso.Eval(u, true, Line.Pts.back());
            }
        }
    }

  private:
    // Chord error of Count equal steps over [T0, T1] of the current isoline
    // (at the quarter points of every step); the step ends are left in Trial.
    double SpanChordError(double T0, double T1, int Count)
    {
        Trial.resize(static_cast<size_t>(Count) + 1);
        for (int k = 0; k <= Count; ++k)
            Iso.Eval(k == Count ? T1 : T0 + (T1 - T0) * k / Count, false,
                     Trial[static_cast<size_t>(k)]);
        double worst = 0.0;
        SrfSample q;
        for (int k = 0; k < Count; ++k)
            for (double f : {0.25, 0.5, 0.75}) {
                Iso.Eval(T0 + (T1 - T0) * (k + f) / Count, false, q);
                worst = std::max(worst, DistPointSegment(q.P, Trial[static_cast<size_t>(k)].P,
                                                         Trial[static_cast<size_t>(k) + 1].P));
            }
        return worst;
    }

    const SrfEvaluator &Srf;
    IsoRow Iso;
    double Tolerance;
    bool WithNormals;
    std::vector<SrfSample> Trial;
};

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
    LineSampler sampler(E, kAlongShare * tol, P.Normals);
    RowLine lo, hi;
    sampler.Sample(vs.front(), lo);
    size_t samples = lo.Pts.size();
    for (size_t r = 1; r < vs.size(); ++r) {
        sampler.Sample(vs[r], hi);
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
