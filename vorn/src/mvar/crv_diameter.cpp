// Double normals of curves by Newton's method from a grid of seeds: the
// chord's two orthogonality conditions have the whole diagonal t1 = t2 as
// a trivial solution, so seeds run on the cells above it and degenerate
// chords are dropped.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "cagd.h"
#include "mvar_crv_diameter.h"
#include "common/exception_guard.h"

// Named, not anonymous: the kernel compiles in batches of files.
namespace vorn_crv_diameter
{

// Position, first and second derivative of a curve at one parameter, all taken in 3-space, so
// space curves are handled as well as planar ones.
struct Frame {
    double P[3], T[3], A[3];
};

double Dot(const double *A, const double *B) { return A[0] * B[0] + A[1] * B[1] + A[2] * B[2]; }

// Evaluates a curve with its first two derivatives. The derivative curves are built once and owned
// here, while the curve itself is borrowed and must outlive the object. Copying is deleted because
// two copies would free the same derivatives.
class Curve
{
  public:
    explicit Curve(const CagdCrvStruct *C)
        : Crv(C), D1(CagdCrvDerive(C)), D2(D1 != nullptr ? CagdCrvDerive(D1) : nullptr)
    {
    }
    ~Curve()
    {
        CagdCrvFree(D1);
        CagdCrvFree(D2);
    }
    Curve(const Curve &) = delete;
    Curve &operator=(const Curve &) = delete;
    bool Valid() const { return D1 != nullptr && D2 != nullptr; }
    Frame At(double T) const
    {
        Frame f{};
        CagdCrvEvalToE3(Crv, T, f.P);
        CagdCrvEvalToE3(D1, T, f.T);
        CagdCrvEvalToE3(D2, T, f.A);
        return f;
    }

  private:
    const CagdCrvStruct *Crv;
    // The order matters: members are initialised as declared, and D2 is derived from D1.
    CagdCrvStruct *D1, *D2;
};

} // namespace vorn_crv_diameter

extern "C" {

// Returns the parameter pairs (a, b), with a <= b, whose chord is at right angles to the curve at
// both ends. That includes more than the longest chord: the equations also hold at minima and
// saddles of the distance.
MvarPtStruct *MvarCrvDiameter(const CagdCrvStruct *Crv, double SubdivTol, double NumericTol)
try {
    namespace vcd = vorn_crv_diameter;
    if (Crv == nullptr || Crv->Order < 2)
        return nullptr;
    vcd::Curve c(Crv);
    if (!c.Valid())
        return nullptr;
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    const double span = t1 - t0;
    // The curve's size, for the relative tests.
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (int i = 0; i <= 64; i++) {
        const vcd::Frame f = c.At(t0 + span * i / 64);
        for (int k = 0; k < 3; k++) {
            lo[k] = std::min(lo[k], f.P[k]);
            hi[k] = std::max(hi[k], f.P[k]);
        }
    }
    const double size = std::max(std::hypot(hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]), 1e-300);
    const vcd::Frame first = c.At(t0), last = c.At(t1);
    const bool closed = std::hypot(first.P[0] - last.P[0], first.P[1] - last.P[1],
                                   first.P[2] - last.P[2]) < 1e-10 * size;
    // The grid has about 1 / SubdivTol seeds a side, held between 8 and 256: 0.01 gives 100 and
    // 0.5 gives 8. A value of zero or less gives 64.
    const int n = SubdivTol > 0 ? static_cast<int>(std::clamp(std::ceil(1 / SubdivTol), 8.0, 256.0)) : 64;
    // The residuals are products of two lengths, so the tolerance scales with the square of the
    // size.
    const double tol = std::max(NumericTol, 1e-14) * size * size;
    std::vector<std::array<double, 2>> found;
    for (int i = 0; i < n; i++)
        for (int j = i; j < n; j++) {
            // Seeds are cell centres, except that on the diagonal b moves to 0.9 of the cell so
            // the chord does not start at zero length. On [0, 1] with n = 10 and i = j = 3, the
            // seed is 0.35 and 0.39.
            double a = t0 + span * (i + 0.5) / n, b = t0 + span * (j + (i == j ? 0.9 : 0.5)) / n;
            bool ok = false;
            for (int it = 0; it < 40; it++) {
                const vcd::Frame fa = c.At(a), fb = c.At(b);
                const double d[3] = {fa.P[0] - fb.P[0], fa.P[1] - fb.P[1], fa.P[2] - fb.P[2]};
                const double f1 = vcd::Dot(d, fa.T), f2 = vcd::Dot(d, fb.T);
                // The Jacobian of f1 and f2 in a and b: the chord d changes by T(a) with a and by
                // -T(b) with b, and the second derivatives come from the tangents turning.
                const double j11 = vcd::Dot(fa.T, fa.T) + vcd::Dot(d, fa.A), j12 = -vcd::Dot(fb.T, fa.T);
                const double j21 = vcd::Dot(fa.T, fb.T), j22 = -vcd::Dot(fb.T, fb.T) + vcd::Dot(d, fb.A);
                const double det = j11 * j22 - j12 * j21;
                if (std::fabs(f1) < tol && std::fabs(f2) < tol) {
                    // Converged, but a chord shorter than 1e-6 of the size is the trivial solution
                    // a = b and is not kept.
                    ok = vcd::Dot(d, d) > 1e-12 * size * size;
                    break;
                }
                if (!(std::fabs(det) > 0))
                    break;
                // The Newton step solved by Cramer's rule. Both updates use the values from the
                // start of the step, since the residuals and the matrix were computed before a
                // changes.
                a -= (f1 * j22 - f2 * j12) / det;
                b -= (j11 * f2 - j21 * f1) / det;
                // A step that leaves the domain by more than 1e-9 of its span, or yields NaN,
                // gives up this seed; a smaller overshoot is clamped back.
                if (!(a >= t0 - 1e-9 * span && a <= t1 + 1e-9 * span && b >= t0 - 1e-9 * span &&
                      b <= t1 + 1e-9 * span))
                    break;
                a = std::clamp(a, t0, t1);
                b = std::clamp(b, t0, t1);
            }
            if (!ok)
                continue;
            // On a closed curve both ends are the same point, so the end is renamed to the start.
            // This must come before the ordering and the duplicate test: on [0, 1] the pair (0.5,
            // 1) becomes (0.5, 0), then (0, 0.5).
            if (closed) {
                if (a > t1 - 1e-9 * span)
                    a = t0;
                if (b > t1 - 1e-9 * span)
                    b = t0;
            }
            if (a > b)
                std::swap(a, b);
            bool dup = false;
            // Many seeds run to the same chord, so a pair within 1e-7 of the span of a known one,
            // in both parameters, is dropped.
            for (const auto &p : found)
                dup = dup || (std::fabs(p[0] - a) < 1e-7 * span && std::fabs(p[1] - b) < 1e-7 * span);
            if (!dup)
                found.push_back({a, b});
        }
    MvarPtStruct *out = nullptr;
    // Each point is put at the head of the list, so walking backwards leaves the list in the order
    // of discovery.
    for (auto p = found.rbegin(); p != found.rend(); ++p) {
        MvarPtStruct *pt = MvarPtNew(2);
        if (pt == nullptr)
            break;
        pt->Pt[0] = (*p)[0];
        pt->Pt[1] = (*p)[1];
        pt->Pnext = out;
        out = pt;
    }
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
