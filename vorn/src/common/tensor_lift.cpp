// Lifting splines into more directions, blending functions and constants.
#include "common/tensor_lift.h"

#include <algorithm>

#include "common/tensor_eval.h"

namespace vorn::tensor
{

// The entries of Map must be distinct and below Dims. The result then has exactly as many points
// as S, and the loop below only reorders them.
Spline Lift(const Spline &S, int Dims, const int *Map)
{
    Spline out;
    out.Dims = Dims;
    out.PType = S.PType;
    // All directions start as constant ones; the next loop overwrites those that S supplies.
    // Allocation has to wait until the lengths are final.
    for (int d = 0; d < Dims; ++d)
        SetBezierKnots(out.Dir[d], 1);
    for (int i = 0; i < S.Dims; ++i)
        out.Dir[Map[i]] = S.Dir[i];
    out.Allocate();
    const int n = S.NumPoints();
    for (int p = 0; p < n; ++p) {
        // Splits p into its indices in S and adds them up with the strides of the result. For
        // lengths 4 and 3 with Map {2, 0}, the result has lengths 3, 1, 4; p = 6 has indices 2 and
        // 1 and goes to 2 * 3 + 1 * 1 = 7.
        int flat = p, target = 0;
        for (int i = 0; i < S.Dims; ++i) {
            const int idx = flat % S.Dir[i].Length;
            flat /= S.Dir[i].Length;
            target += idx * out.Stride(Map[i]);
        }
        for (int c = 0; c < S.Size(); ++c)
            out.Coords[c][static_cast<size_t>(target)] = S.Coords[c][static_cast<size_t>(p)];
    }
    return out;
}

Spline LinearBlend(int Dims, int d, bool Rising)
{
    Spline out;
    out.Dims = Dims;
    out.PType = CAGD_PT_E1_TYPE;
    for (int e = 0; e < Dims; ++e)
        SetBezierKnots(out.Dir[e], e == d ? 2 : 1);
    out.Allocate();
    // Whatever d is, the other directions have a single point, so the two coefficients along d are
    // entries 0 and 1.
    out.Coords[0][0] = Rising ? 0.0 : 1.0;
    out.Coords[0][1] = Rising ? 1.0 : 0.0;
    return out;
}

Spline Constant(int Dims, int Dim, const double *Pt)
{
    Spline out;
    out.Dims = Dims;
    out.PType = CAGD_MAKE_PT_TYPE(false, Dim);
    for (int e = 0; e < Dims; ++e)
        SetBezierKnots(out.Dir[e], 1);
    out.Allocate();
    for (int c = 0; c < Dim; ++c)
        out.Coords[c][0] = Pt[c];
    return out;
}

Spline Boundary(const Spline &S, int d, bool AtMax)
{
    Spline out;
    out.Dims = S.Dims - 1;
    out.PType = S.PType;
    for (int e = 0, k = 0; e < S.Dims; ++e)
        if (e != d)
            out.Dir[k++] = S.Dir[e];
    out.Allocate();
    // An open end makes the outermost layer of points the control points of the boundary itself,
    // so copying suffices and weights stay as stored.
    const int layer = AtMax ? S.Dir[d].Length - 1 : 0;
    const int n = S.NumPoints();
    for (int p = 0, o = 0; p < n; ++p) {
        // In a 3 by 2 mesh with d = 1 and AtMax, this keeps p = 3, 4, 5. Going through p in
        // ascending order leaves the kept points in the order the result needs.
        if (p / S.Stride(d) % S.Dir[d].Length != layer)
            continue;
        for (int c = 0; c < S.Size(); ++c)
            out.Coords[c][static_cast<size_t>(o)] = S.Coords[c][static_cast<size_t>(p)];
        ++o;
    }
    return out;
}

void Coerce(Spline &S, CagdPointType PType)
{
    if (S.PType == PType)
        return;
    Spline out = Spline::ShapeOf(S);
    out.PType = PType;
    out.Allocate();
    const int n = S.NumPoints(), inFirst = CAGD_IS_RATIONAL_PT(S.PType) ? 0 : 1;
    const int outFirst = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1;
    double in[CAGD_MAX_PT_SIZE], res[CAGD_MAX_PT_SIZE];
    for (int i = 0; i < n; ++i) {
        // Point arrays reserve slot 0 for the weight. A polynomial S stores none, so its
        // coordinates start at slot 1 and the weight stays 1; a rational S overwrites slot 0 with
        // its own.
        in[0] = 1.0;
        for (int c = 0; c < S.Size(); ++c)
            in[inFirst + c] = S.Coords[c][static_cast<size_t>(i)];
        CagdCoercePointsTo(res, PType, in, S.PType);
        for (int c = 0; c < out.Size(); ++c)
            out.Coords[c][static_cast<size_t>(i)] = res[outFirst + c];
    }
    S = std::move(out);
}

bool EvalEuclid(const Spline &S, const double *Params, int Dim, double *Out)
{
    DirSample samples[kMaxDims];
    int stride = 1;
    for (int d = 0; d < kMaxDims; ++d) {
        if (d >= S.Dims) {
            // Contract takes three samples whatever S.Dims is, so missing directions get a unit
            // sample.
            UnitSample(samples[d]);
            continue;
        }
        const Direction &dir = S.Dir[d];
        // Clamping keeps a parameter that rounding pushed just past the domain at its end. On
        // failure Out is left unwritten.
        if (!SampleDirection(DirKind::BSpline, dir.KV.data(), dir.Length, dir.Order, dir.Periodic,
                             stride, std::clamp(Params[d], dir.Min(), dir.Max()), 0, samples[d]))
            return false;
        stride *= dir.Length;
    }
    double *coords[CAGD_MAX_PT_SIZE];
    for (int c = 0; c < S.Size(); ++c)
        coords[c] = const_cast<double *>(S.Coords[c].data());
    double h[CAGD_MAX_PT_SIZE];
    Contract(coords, S.Size(), samples[0], false, samples[1], false, samples[2], false, h);
    const bool rational = CAGD_IS_RATIONAL_PT(S.PType);
    const int n = CAGD_NUM_OF_PT_COORD(S.PType);
    // Rational coordinates follow the weight in h, hence the shift by one and the division.
    for (int c = 0; c < Dim; ++c)
        Out[c] = c < n ? (rational ? h[c + 1] / h[0] : h[c]) : 0.0;
    return true;
}

bool NormalizeDomain(Spline &S)
{
    for (int d = 0; d < S.Dims; ++d) {
        // Opening comes first so that the end knots are the ends of the domain when the knots are
        // mapped. The points need no change under an affine map of the parameter. On failure,
        // earlier directions have already been converted.
        if (!MakeOpen(S, d))
            return false;
        Direction &dir = S.Dir[d];
        BspKnotAffineTransOrder(dir.KV.data(), dir.Order, static_cast<int>(dir.KV.size()), 0.0,
                                1.0);
    }
    return true;
}

} // namespace vorn::tensor
