// Coons patches and volumes as sums of products of lifted boundaries and
// linear blending functions.
#include "common/tensor_coons.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "common/tensor_algebra.h"
#include "common/tensor_lift.h"

namespace vorn::tensor
{

namespace
{

// Builds a surface or volume from its boundaries by adding blends between opposite boundaries and
// then correcting for the parts counted more than once. CoonsSurface and CoonsVolume first try
// rational input as homogeneous points, through Homogenize and the Euclid routines, and
// BoundaryGap tests the result against the boundaries. If that attempt fails or misses a boundary,
// the same Euclid routine runs on the original input and reports its own errors. RuledBlend and
// AddTerm form the separate terms on top of Product and Sum.
int DimOf(const Spline &S)
{
    return CAGD_NUM_OF_PT_COORD(S.PType);
}

// Acc += Sign * (blend along d1) (blend along d2) (blend along d3) * Term,
// a blend index of -1 meaning none.
bool AddTerm(Spline &Acc, bool &Empty, double Sign, const Spline &Term, int Dims,
             const int (&Blends)[3][2], ReportFunc Report)
{
    Spline cur = Term;
    for (const auto &b : Blends) {
        if (b[0] < 0)
            continue;
        Spline next;
        if (!Product(LinearBlend(Dims, b[0], b[1] != 0), cur, ProductKind::Coordwise, next, Report))
            return false;
        cur = std::move(next);
    }
    if (Empty) {
        // There is nothing to subtract from yet, so a negative first term is itself negated
        // instead of going through Sum.
        if (Sign < 0)
            ScaleCoords(cur, -1.0);
        Acc = std::move(cur);
        Empty = false;
        return true;
    }
    Spline sum;
    if (!Sum(Acc, cur, Sign, sum, Report))
        return false;
    Acc = std::move(sum);
    return true;
}

} // namespace

void EndPoint(const Spline &S, bool AtEnd, int Dim, double *Out)
{
    // An open spline starts and ends on its first and last coefficients, so no basis evaluation is
    // needed. A rational end is divided by its weight: stored w = 2 and x = 6 give 3.
    const size_t i = AtEnd ? static_cast<size_t>(S.Dir[0].Length - 1) : 0;
    const bool rational = CAGD_IS_RATIONAL_PT(S.PType);
    const int n = CAGD_NUM_OF_PT_COORD(S.PType);
    const double w = rational ? S.Coords[0][i] : 1.0;
    for (int c = 0; c < Dim; ++c)
        Out[c] = c < n ? S.Coords[c + (rational ? 1 : 0)][i] / w : 0.0;
}

bool RuledBlend(const Spline &A, const Spline &B, int Dims, int d, const int *Map, Spline &Out,
                ReportFunc Report)
{
    Spline a, b;
    // At t = 0 only A remains and at t = 1 only B. The chain stops at the first failure, and Out
    // is handed only to the final Sum.
    return Product(LinearBlend(Dims, d, false), Lift(A, Dims, Map), ProductKind::Coordwise, a,
                   Report) &&
           Product(LinearBlend(Dims, d, true), Lift(B, Dims, Map), ProductKind::Coordwise, b,
                   Report) &&
           Sum(a, b, 1.0, Out, Report);
}

namespace
{

bool CoonsSurfaceEuclid(const Spline &V0, const Spline &V1, const Spline &U0, const Spline &U1,
                        Spline &Out, ReportFunc Report);
bool CoonsVolumeEuclid(const Spline *Faces, Spline &Out, ReportFunc Report);

// The homogeneous attempt's failures are not the caller's: the Euclidean
// blend follows and reports.
void Quiet(int) {}

bool AnyRational(const Spline *S, int N)
{
    for (int i = 0; i < N; ++i)
        if (CAGD_IS_RATIONAL_PT(S[i].PType))
            return true;
    return false;
}

// Rational boundaries are blended as homogeneous points when they agree as
// homogeneous points along what they share: the result is then of far lower
// order than the Euclidean blend's common denominator. Copies of the inputs
// as polynomial splines of one more coordinate (the weight first).
int Homogenize(const Spline *In, int N, Spline *Out)
{
    int dim = 0;
    for (int i = 0; i < N; ++i)
        dim = std::max(dim, DimOf(In[i]));
    for (int i = 0; i < N; ++i) {
        Out[i] = In[i];
        // Coercion first gives the inputs one common rational type; the relabelling after it moves
        // no data and merely turns the weight into an ordinary first coordinate. With dim = 3, (w,
        // x, y, z) becomes a polynomial point of four coordinates, so Product and Sum blend the
        // weight like the rest.
        Coerce(Out[i], CAGD_MAKE_PT_TYPE(true, dim));
        Out[i].PType = CAGD_MAKE_PT_TYPE(false, dim + 1);
    }
    return dim;
}

// The largest distance between Result restricted to a boundary and the
// boundary itself, at a grid of samples: the boundary is Boundary over
// directions Free (of Result), Result's direction Fixed at End.
double BoundaryGap(const Spline &Result, const Spline &Boundary, int Fixed, bool End, int Dim)
{
    double worst = 0.0;
    constexpr int kSamples = 6;
    const int freeDims = Result.Dims - 1;
    const int total = freeDims == 1 ? kSamples + 1 : (kSamples + 1) * (kSamples + 1);
    for (int s = 0; s < total; ++s) {
        double params[3], bParams[2];
        for (int d = 0, k = 0; d < Result.Dims; ++d) {
            if (d == Fixed) {
                params[d] = End ? 1.0 : 0.0;
                continue;
            }
            // Reads the sample number as two base-7 digits: s = 9 gives indices 2 and 1, hence
            // parameters 2/6 and 1/6. bParams takes the free parameters in order, as the boundary
            // has no Fixed direction.
            const int idx = k == 0 ? s % (kSamples + 1) : s / (kSamples + 1);
            params[d] = bParams[k++] = static_cast<double>(idx) / kSamples;
        }
        double p[CAGD_MAX_PT_COORD], q[CAGD_MAX_PT_COORD];
        // A point that cannot be evaluated counts as an infinite gap, which no finite tolerance
        // accepts, so the caller falls back to the Euclidean blend.
        if (!EvalEuclid(Result, params, Dim, p) || !EvalEuclid(Boundary, bParams, Dim, q))
            return INFINITY;
        double d2 = 0.0;
        for (int c = 0; c < Dim; ++c)
            d2 += (p[c] - q[c]) * (p[c] - q[c]);
        worst = std::max(worst, std::sqrt(d2));
    }
    return worst;
}

// Largest stored coordinate magnitude, weights left out, and at least 1. The floor keeps the
// tolerance from vanishing for tiny geometry: a largest value of 500 leads to 5e-9, one of 0.01 to
// 1e-11.
double ScaleOf(const Spline *S, int N)
{
    double scale = 1.0;
    for (int i = 0; i < N; ++i) {
        const int first = CAGD_IS_RATIONAL_PT(S[i].PType) ? 1 : 0;
        for (int c = first; c < S[i].Size(); ++c)
            for (double x : S[i].Coords[c])
                scale = std::max(scale, std::fabs(x));
    }
    return scale;
}

} // namespace

bool CoonsSurface(const Spline &V0, const Spline &V1, const Spline &U0, const Spline &U1,
                  Spline &Out, ReportFunc Report)
{
    const Spline in[4] = {V0, V1, U0, U1};
    if (AnyRational(in, 4)) {
        Spline h[4], patch;
        const int dim = Homogenize(in, 4, h);
        if (CoonsSurfaceEuclid(h[0], h[1], h[2], h[3], patch, Quiet)) {
            patch.PType = CAGD_MAKE_PT_TYPE(true, dim);
            const double tol = 1e-11 * ScaleOf(in, 4);
            // Equal Euclidean corners can still carry different weights, such as (1, x) and (2,
            // 2x); the homogeneous blend can then miss its boundaries without any call failing, so
            // the result has to be compared with them.
            if (BoundaryGap(patch, V0, 1, false, dim) <= tol &&
                BoundaryGap(patch, V1, 1, true, dim) <= tol &&
                BoundaryGap(patch, U0, 0, false, dim) <= tol &&
                BoundaryGap(patch, U1, 0, true, dim) <= tol) {
                Out = std::move(patch);
                return true;
            }
        }
    }
    return CoonsSurfaceEuclid(V0, V1, U0, U1, Out, Report);
}

bool CoonsVolume(const Spline *Faces, Spline &Out, ReportFunc Report)
{
    if (AnyRational(Faces, 6)) {
        Spline h[6], volume;
        const int dim = Homogenize(Faces, 6, h);
        if (CoonsVolumeEuclid(h, volume, Quiet)) {
            volume.PType = CAGD_MAKE_PT_TYPE(true, dim);
            const double tol = 1e-11 * ScaleOf(Faces, 6);
            bool ok = true;
            // f / 2 is the fixed direction and f % 2 its end, which relies on the order of Faces:
            // f = 3 is V1, direction 1 at parameter 1.
            for (int f = 0; f < 6 && ok; ++f)
                ok = BoundaryGap(volume, Faces[f], f / 2, f % 2 == 1, dim) <= tol;
            if (ok) {
                Out = std::move(volume);
                return true;
            }
        }
    }
    return CoonsVolumeEuclid(Faces, Out, Report);
}

namespace
{

// Adds the two ruled surfaces and subtracts the bilinear patch of the corners. At a corner P both
// ruled surfaces give P, so the result is P + P - P = P.
bool CoonsSurfaceEuclid(const Spline &V0, const Spline &V1, const Spline &U0, const Spline &U1,
                        Spline &Out, ReportFunc Report)
{
    const int alongU[1] = {0}, alongV[1] = {1};
    Spline r1, r2;
    if (!RuledBlend(V0, V1, 2, 1, alongU, r1, Report) ||
        !RuledBlend(U0, U1, 2, 0, alongV, r2, Report))
        return false;
    const int dim = std::max({DimOf(V0), DimOf(V1), DimOf(U0), DimOf(U1)});
    Spline corners;
    corners.Dims = 2;
    corners.PType = CAGD_MAKE_PT_TYPE(false, dim);
    SetBezierKnots(corners.Dir[0], 2);
    SetBezierKnots(corners.Dir[1], 2);
    corners.Allocate();
    double p[CAGD_MAX_PT_COORD];
    const Spline *rows[2] = {&V0, &V1};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            // Corners come from the ends of V0 and V1 alone, so U0 and U1 must agree with them
            // there. Index i + 2 * j runs along u first: the end of V0 lands at 1, the start of V1
            // at 2.
            EndPoint(*rows[j], i == 1, dim, p);
            for (int c = 0; c < dim; ++c)
                corners.Coords[c][static_cast<size_t>(i + 2 * j)] = p[c];
        }
    Spline sum;
    return Sum(r1, r2, 1.0, sum, Report) && Sum(sum, corners, -1.0, Out, Report);
}

// Sums the three face blends, subtracts twelve blended edges and adds eight blended corners. At a
// corner P these amount to 3P, 3P and P, so the result is 3P - 3P + P = P.
bool CoonsVolumeEuclid(const Spline *Faces, Spline &Out, ReportFunc Report)
{
    const Spline &u0 = Faces[0], &u1 = Faces[1], &v0 = Faces[2], &v1 = Faces[3], &w0 = Faces[4],
                 &w1 = Faces[5];
    const int mapVW[2] = {1, 2}, mapUW[2] = {0, 2}, mapUV[2] = {0, 1};
    const int mapU[1] = {0}, mapV[1] = {1}, mapW[1] = {2};
    bool empty = true;
    Spline acc;
    // The three face projectors.
    for (const auto &[a, b, d, map] :
         {std::tuple{&u0, &u1, 0, mapVW}, std::tuple{&v0, &v1, 1, mapUW},
          std::tuple{&w0, &w1, 2, mapUV}}) {
        Spline r;
        if (!RuledBlend(*a, *b, 3, d, map, r, Report))
            return false;
        if (empty) {
            acc = std::move(r);
            empty = false;
        } else {
            Spline s;
            if (!Sum(acc, r, 1.0, s, Report))
                return false;
            acc = std::move(s);
        }
    }
    // Edges, less: along w from the v faces (u at 0 or 1), along u from the v
    // faces (w at 0 or 1), along v from the u faces (w at 0 or 1).
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) {
            const Spline &vFace = b == 0 ? v0 : v1, &uFace = a == 0 ? u0 : u1;
            // The meaning of a and b shifts with the pair: a is the u side in blendUV and blendUW
            // but the v side in blendVW, while b is the v side in blendUV and the w side in the
            // other two.
            const int blendUV[3][2] = {{0, a}, {1, b}, {-1, 0}};
            const int blendVW[3][2] = {{1, a}, {2, b}, {-1, 0}};
            const int blendUW[3][2] = {{0, a}, {2, b}, {-1, 0}};
            const Spline alongW = Lift(Boundary(vFace, 0, a == 1), 3, mapW);
            const Spline alongU = Lift(Boundary(a == 0 ? v0 : v1, 1, b == 1), 3, mapU);
            const Spline alongV = Lift(Boundary(uFace, 1, b == 1), 3, mapV);
            if (!AddTerm(acc, empty, -1.0, alongW, 3, blendUV, Report) ||
                !AddTerm(acc, empty, -1.0, alongU, 3, blendVW, Report) ||
                !AddTerm(acc, empty, -1.0, alongV, 3, blendUW, Report))
                return false;
        }
    // Corners, plus.
    const int dim = std::max({DimOf(u0), DimOf(u1), DimOf(v0), DimOf(v1), DimOf(w0), DimOf(w1)});
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
            for (int c = 0; c < 2; ++c) {
                double p[CAGD_MAX_PT_COORD];
                // The edge along w is cut from a v face at u side a, and its end c gives the
                // corner; the u and w faces must agree with it.
                EndPoint(Boundary(b == 0 ? v0 : v1, 0, a == 1), c == 1, dim, p);
                const int blends[3][2] = {{0, a}, {1, b}, {2, c}};
                if (!AddTerm(acc, empty, 1.0, Constant(3, dim, p), 3, blends, Report))
                    return false;
            }
    Out = std::move(acc);
    return true;
}

} // namespace

} // namespace vorn::tensor
