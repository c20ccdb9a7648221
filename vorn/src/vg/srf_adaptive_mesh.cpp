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
// The twist of a row (which neither share sees) is held to the tolerance
// itself: on most surfaces the curvature terms partly cancel it, and the
// check of every row (RowMesher) catches what remains.
constexpr double kTwistShare = 1.0;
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
    // Tol: the chord tolerance; TwistTol: the twist's.
    LineSampler(const SrfEvaluator &E, double Tol, double TwistTol, bool Normals)
        : Srf(E), Iso(E), Beside{IsoRow(E), IsoRow(E)}, Tolerance(Tol), TwistTolerance(TwistTol),
          WithNormals(Normals)
    {
    }

    // The isoline at V sampled to the tolerance: every knot, and each knot
    // span in equal steps, as many as the measured error asks, with normals
    // when asked. The error of a step is its chord's (falling with the
    // square of the step) and its twist towards the neighbouring row
    // boundaries at Neighbours (falling with the step): a quarter of
    // S(a, V) - S(b, V) - S(a, W) + S(b, W), by which the diagonal of the
    // cell over [a, b] and [V, W] misses the surface. Without it a line that
    // runs straight could take long steps while the rows beside it twist.
    void Sample(double V, RowLine &Line, const double *Neighbours = nullptr, int NumNeighbours = 0)
    {
        const std::vector<double> &b = Srf.Breaks(0);
        const int minSteps = Srf.Order(0) > 2 ? 2 : 1;
        Iso.Set(V);
        NumBeside = std::min(NumNeighbours, 2);
        for (int k = 0; k < NumBeside; ++k)
            Beside[k].Set(Neighbours[k]);
        Line.V = V;
        Line.Us.assign(1, b.front());
        Line.Pts.resize(1);
        Iso.Eval(b.front(), WithNormals, Line.Pts[0]);
        for (size_t s = 0; s + 1 < b.size(); ++s) {
            int count = minSteps;
            for (;;) {
                double chord, twist;
                SpanErrors(b[s], b[s + 1], count, chord, twist);
                if (!(chord > Tolerance || twist > TwistTolerance) || count >= kMaxSamplesPerSpan)
                    break;
                const double growth =
                    std::max(std::sqrt(chord / Tolerance), twist / TwistTolerance);
                const int grown = static_cast<int>(std::ceil(count * growth * 1.02));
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
    // Chord error (at the quarter points of every step) and twist of Count
    // equal steps over [T0, T1] of the current isoline; the step ends are
    // left in Trial.
    void SpanErrors(double T0, double T1, int Count, double &Chord, double &Twist)
    {
        Trial.resize(static_cast<size_t>(Count) + 1);
        for (int k = 0; k <= Count; ++k)
            Iso.Eval(k == Count ? T1 : T0 + (T1 - T0) * k / Count, false,
                     Trial[static_cast<size_t>(k)]);
        Chord = 0.0;
        SrfSample q;
        for (int k = 0; k < Count; ++k)
            for (double f : {0.25, 0.5, 0.75}) {
                Iso.Eval(T0 + (T1 - T0) * (k + f) / Count, false, q);
                Chord = std::max(Chord, DistPointSegment(q.P, Trial[static_cast<size_t>(k)].P,
                                                         Trial[static_cast<size_t>(k) + 1].P));
            }
        Twist = 0.0;
        for (int n = 0; n < NumBeside; ++n) {
            SrfSample prev, next;
            Beside[n].Eval(T0, false, prev);
            for (int k = 0; k < Count; ++k) {
                Beside[n].Eval(k + 1 == Count ? T1 : T0 + (T1 - T0) * (k + 1) / Count, false,
                               next);
                const double *a = Trial[static_cast<size_t>(k)].P;
                const double *b = Trial[static_cast<size_t>(k) + 1].P;
                double t2 = 0.0;
                for (int c = 0; c < 3; ++c) {
                    const double t = 0.25 * (a[c] - b[c] - prev.P[c] + next.P[c]);
                    t2 += t * t;
                }
                Twist = std::max(Twist, std::sqrt(t2));
                prev = next;
            }
        }
    }

    const SrfEvaluator &Srf;
    IsoRow Iso;
    IsoRow Beside[2];
    int NumBeside = 0;
    double Tolerance, TwistTolerance;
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
// whichever lags behind in u (counter-clockwise in uv). Each goes to
// Fn(const MeshPt (&)[3], const bool (&)[3], const ZipStep &): its corners,
// its internal edges (those across the row, except at its two ends) and the
// line step it stands on.
struct ZipStep {
    bool Lower;  // on the lower line's step I (else on the upper's step J)
    size_t I, J; // the lower and upper samples it starts from
};

template <class Fn> void ZipRow(const RowLine &Lo, const RowLine &Hi, Fn &&Triangle)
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
            Triangle(tri, internal, ZipStep{true, i, j});
            ++i;
        } else {
            const MeshPt tri[3] = {lo(i), hi(j + 1), hi(j)};
            const bool internal[3] = {!(i == m && j + 1 == n), false, !leftEnd};
            Triangle(tri, internal, ZipStep{false, i, j});
            ++j;
        }
    }
}

// Whether a triangle keeps the tolerance: its centroid and edge midpoints
// lie within Tol of the surface. The surface point at the interpolated uv
// bounds the distance from above; beyond Tol the closest point is sought
// by Gauss-Newton steps from there.
class TriangleCheck
{
  public:
    TriangleCheck(const SrfEvaluator &E, double Tol) : Srf(E), Tolerance(Tol) {}

    bool Within(const MeshPt (&Tri)[3]) const
    {
        static constexpr double kWeights[4][3] = {
            {1.0 / 3, 1.0 / 3, 1.0 / 3}, {0.5, 0.5, 0.0}, {0.0, 0.5, 0.5}, {0.5, 0.0, 0.5}};
        for (const auto &w : kWeights) {
            double q[3];
            for (int c = 0; c < 3; ++c)
                q[c] = w[0] * Tri[0].P[c] + w[1] * Tri[1].P[c] + w[2] * Tri[2].P[c];
            const double u = w[0] * Tri[0].UV[0] + w[1] * Tri[1].UV[0] + w[2] * Tri[2].UV[0];
            const double v = w[0] * Tri[0].UV[1] + w[1] * Tri[1].UV[1] + w[2] * Tri[2].UV[1];
            if (Distance(q, u, v) > Tolerance)
                return false;
        }
        return true;
    }

  private:
    double Distance(const double Q[3], double U, double V) const
    {
        SrfSample s;
        Srf.EvalPoint(U, V, false, s);
        double best = Dist3(s.P, Q);
        for (int iter = 0; iter < 6 && best > Tolerance; ++iter) {
            double p[3], su[3], sv[3];
            Srf.EvalPartials(U, V, p, su, sv);
            const double r[3] = {Q[0] - p[0], Q[1] - p[1], Q[2] - p[2]};
            const double a = Dot3(su, su), b = Dot3(su, sv), c = Dot3(sv, sv);
            const double ru = Dot3(r, su), rv = Dot3(r, sv), det = a * c - b * b;
            if (!(std::fabs(det) > 1e-300))
                break;
            U = std::clamp(U + (c * ru - b * rv) / det, Srf.UMin(), Srf.UMax());
            V = std::clamp(V + (a * rv - b * ru) / det, Srf.VMin(), Srf.VMax());
            Srf.EvalPoint(U, V, false, s);
            best = std::min(best, Dist3(s.P, Q));
        }
        return best;
    }

    static double Dot3(const double A[3], const double B[3])
    {
        return A[0] * B[0] + A[1] * B[1] + A[2] * B[2];
    }
    static double Dist3(const double A[3], const double B[3])
    {
        const double d[3] = {A[0] - B[0], A[1] - B[1], A[2] - B[2]};
        return std::sqrt(Dot3(d, d));
    }

    const SrfEvaluator &Srf;
    double Tolerance;
};

// The rows of the whole surface, checked and mended before any triangle is
// made: a row with a triangle beyond the tolerance either gets a sample in
// the middle of the long step of a boundary line that the triangle spans (a
// line sampled coarser than its neighbour, whose long chords the zipper
// stretches across the row) or, when the steps on both sides are alike, a
// new isoline across its middle. A new sample changes both rows beside the
// line, so both are checked again; a pass of checks follows each round of
// mending until every row fits or the limits are reached.
class RowSet
{
  public:
    RowSet(const SrfEvaluator &E, const SrfTessParams &P, const std::vector<double> &Vs)
        : Srf(E), Prm(P), Sampler(E, kAlongShare * P.FineNess, kTwistShare * P.FineNess, P.Normals),
          Check(E, kCheckShare * P.FineNess), Iso(E),
          MinHeight((E.VMax() - E.VMin()) / kMaxRowsPerSpan),
          MinStep((E.UMax() - E.UMin()) / (kMaxSamplesPerSpan * E.Breaks(0).size()))
    {
        Lines.resize(Vs.size());
        for (size_t r = 0; r < Vs.size(); ++r) {
            double beside[2];
            int n = 0;
            if (r > 0)
                beside[n++] = Vs[r - 1];
            if (r + 1 < Vs.size())
                beside[n++] = Vs[r + 1];
            Sampler.Sample(Vs[r], Lines[r], beside, n);
            Samples += Lines[r].Pts.size();
            if (Samples > kMaxSamples && r > 0) {
                Lines.resize(r + 1);
                CutShort = true;
                break;
            }
        }
    }

    // The sample budget ran out before the last row.
    bool Truncated() const { return CutShort; }

    // False when the sample budget ran out (the mesh is then the best so far).
    bool Mend()
    {
        std::vector<char> dirty(Lines.size() - 1, 1);
        for (int pass = 0; pass < kMaxPasses; ++pass) {
            std::vector<std::vector<size_t>> refine(Lines.size());
            std::vector<char> split(Lines.size() - 1, 0);
            bool any = false;
            for (size_t r = 0; r + 1 < Lines.size(); ++r)
                if (dirty[r])
                    any = CheckRow(r, refine, split) || any;
            if (!any)
                return true;
            if (!Apply(refine, split, dirty))
                return false;
        }
        return true;
    }

    void Emit(Mesher &Out) const
    {
        // A pole's row boundary is one point: its zero-area triangles go.
        for (size_t r = 0; r + 1 < Lines.size(); ++r)
            ZipRow(Lines[r], Lines[r + 1],
                   [&](const MeshPt (&Tri)[3], const bool (&Internal)[3], const ZipStep &) {
                       if (!Mesher::ZeroArea(Tri[0].P, Tri[1].P, Tri[2].P))
                           Out.Emit(Tri, Internal, 3);
                   });
    }

  private:
    // Checks row R, marking what to mend; true when something failed.
    bool CheckRow(size_t R, std::vector<std::vector<size_t>> &Refine, std::vector<char> &Split)
    {
        const RowLine &lo = Lines[R], &hi = Lines[R + 1];
        bool failed = false;
        ZipRow(lo, hi, [&](const MeshPt (&Tri)[3], const bool (&)[3], const ZipStep &S) {
            if (Mesher::ZeroArea(Tri[0].P, Tri[1].P, Tri[2].P) || Check.Within(Tri))
                return;
            failed = true;
            // The triangle stands on a step of one line; its third corner
            // begins a step of the other line that spans it. The longest of
            // the two steps and the row's height (in space) is cut: a
            // coarser neighbouring line first, else whichever is longer.
            const RowLine &own = S.Lower ? lo : hi, &other = S.Lower ? hi : lo;
            const size_t ownStep = S.Lower ? S.I : S.J, otherStep = S.Lower ? S.J : S.I;
            const size_t ownLine = S.Lower ? R : R + 1, otherLine = S.Lower ? R + 1 : R;
            const double ownLen = StepLength(own, ownStep);
            const bool otherHasStep = otherStep + 1 < other.Us.size();
            const double otherLen = otherHasStep ? StepLength(other, otherStep) : 0.0;
            const double height = Distance3(lo.Pts[S.I].P, hi.Pts[S.J].P);
            const bool otherCanSplit =
                otherHasStep && other.Us[otherStep + 1] - other.Us[otherStep] > MinStep;
            const bool ownCanSplit = own.Us[ownStep + 1] - own.Us[ownStep] > MinStep;
            const bool rowCanSplit = hi.V - lo.V > 2.0 * MinHeight;
            if (otherCanSplit && otherLen > 1.5 * ownLen)
                Refine[otherLine].push_back(otherStep);
            else if (rowCanSplit && (height > std::max(ownLen, otherLen) || !ownCanSplit))
                Split[R] = 1;
            else if (ownCanSplit) {
                Refine[ownLine].push_back(ownStep);
                if (otherCanSplit && otherLen > 0.75 * ownLen)
                    Refine[otherLine].push_back(otherStep);
            }
        });
        return failed;
    }

    static double Distance3(const double A[3], const double B[3])
    {
        return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                         (A[2] - B[2]) * (A[2] - B[2]));
    }

    static double StepLength(const RowLine &L, size_t K)
    {
        return Distance3(L.Pts[K].P, L.Pts[K + 1].P);
    }

    // Inserts the marked samples and isolines; rows whose lines changed are
    // marked for the next pass. False when the sample budget ran out.
    bool Apply(std::vector<std::vector<size_t>> &Refine, const std::vector<char> &Split,
               std::vector<char> &Dirty)
    {
        std::vector<char> changed(Lines.size(), 0);
        for (size_t l = 0; l < Lines.size(); ++l) {
            std::vector<size_t> &steps = Refine[l];
            if (steps.empty())
                continue;
            std::sort(steps.begin(), steps.end());
            steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
            RefineLine(Lines[l], steps);
            changed[l] = 1;
        }
        std::vector<RowLine> lines;
        std::vector<char> lineChanged;
        lines.reserve(Lines.size());
        for (size_t l = 0; l < Lines.size(); ++l) {
            lines.push_back(std::move(Lines[l]));
            lineChanged.push_back(changed[l]);
            if (l + 1 < Lines.size() && Split[l]) {
                const double beside[2] = {lines.back().V, Lines[l + 1].V};
                RowLine mid;
                Sampler.Sample(0.5 * (beside[0] + beside[1]), mid, beside, 2);
                Samples += mid.Pts.size();
                lines.push_back(std::move(mid));
                lineChanged.push_back(1);
            }
        }
        Lines = std::move(lines);
        Dirty.assign(Lines.size() - 1, 0);
        for (size_t r = 0; r + 1 < Lines.size(); ++r)
            Dirty[r] = lineChanged[r] || lineChanged[r + 1];
        return Samples <= kMaxSamples;
    }

    // A sample in the middle of each listed step of Line.
    void RefineLine(RowLine &Line, const std::vector<size_t> &Steps)
    {
        Iso.Set(Line.V);
        RowLine out;
        out.V = Line.V;
        size_t next = 0;
        for (size_t k = 0; k < Line.Us.size(); ++k) {
            out.Us.push_back(Line.Us[k]);
            out.Pts.push_back(Line.Pts[k]);
            if (next < Steps.size() && Steps[next] == k) {
                ++next;
                const double u = 0.5 * (Line.Us[k] + Line.Us[k + 1]);
                SrfSample s;
                Iso.Eval(u, Prm.Normals, s);
                out.Us.push_back(u);
                out.Pts.push_back(s);
                ++Samples;
            }
        }
        Line = std::move(out);
    }

    // The check keeps a margin below the tolerance for the round-off of
    // whoever measures the mesh again.
    static constexpr double kCheckShare = 0.97;
    static constexpr int kMaxPasses = 24;

    const SrfEvaluator &Srf;
    const SrfTessParams &Prm;
    LineSampler Sampler;
    TriangleCheck Check;
    IsoRow Iso;
    double MinHeight, MinStep;
    std::vector<RowLine> Lines;
    size_t Samples = 0;
    bool CutShort = false;
};

} // namespace

VPPolygonStruct *MeshSrfAdaptive(const SrfEvaluator &E, const SrfTessParams &P)
{
    const double tol = P.FineNess;
    if (!(tol > 0.0))
        return nullptr;
    const std::vector<double> vs = ChooseRows(E, kAcrossShare * tol);
    RowSet rows(E, P, vs);
    if (rows.Truncated())
        VornWarningMsg("CagdSrfAdap2Polygons: tolerance too fine, mesh cut short\n");
    else if (!rows.Mend())
        VornWarningMsg("CagdSrfAdap2Polygons: tolerance too fine, mesh left coarser\n");
    PolyList out;
    Mesher mesher(P, out);
    rows.Emit(mesher);
    return out.Release();
}

} // namespace vorn::vg
