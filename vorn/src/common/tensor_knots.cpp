// Knot insertion, regions, splitting and end conditions of one direction of a
// tensor-product spline: the curve kernels run on every line of the mesh.
#include <algorithm>
#include <cassert>

#include "common/bsp_basis.h"
#include "common/knot_vectors.h"
#include "common/tensor_spline.h"

namespace vorn::tensor
{

namespace
{

// The points [First, First + Len) of every line along d of S, with knots KV.
Spline Slice(const Spline &S, int d, int First, int Len, const double *KV)
{
    // KV must offer Len + Order knots from its first entry on, because the slice takes its own
    // knot vector from there. The caller picks the range so that these knots belong to the points
    // [First, First + Len).
    Spline out = Spline::ShapeOf(S);
    Direction &dir = out.Dir[d];
    dir.Length = Len;
    dir.Periodic = false;
    dir.KV.assign(KV, KV + Len + dir.Order);
    out.Allocate();
    const int size = S.Size();
    ForEachLine(S, out, d,
                [&](const double *const *In, int InStride, double *const *Out, int OutStride) {
                    for (int c = 0; c < size; ++c)
                        for (int i = 0; i < Len; ++i)
                            Out[c][i * OutStride] = In[c][(First + i) * InStride];
                });
    return out;
}

// S refined so that t has multiplicity Order in direction d (t snapped).
Spline WithFullMultiplicity(const Spline &S, int d, double t)
{
    const Direction &dir = S.Dir[d];
    // Order copies are the most that can be missing, so the fixed array is large enough. For order
    // 4, a t that occurs twice gets two copies and a t that is no knot yet gets four.
    double knots[CAGD_MAX_ORDER];
    int n = 0;
    for (int m = KnotMult(dir, t); m < dir.Order; ++m)
        knots[n++] = t;
    if (n == 0)
        return S;
    Spline out;
    // InsertKnots adds exactly the values it is given, so t must already be snapped; a value just
    // beside a knot would start a new knot instead of raising that one.
    InsertKnots(S, d, knots, n, out);
    return out;
}

} // namespace

double SnapToKnot(const Direction &D, double t)
{
    // The qualifier is needed: inside this namespace the plain name finds the two-argument
    // overload and hides the array version.
    return vorn::SnapToKnot(D.KV.data(), D.Length, D.Order, D.Periodic, t);
}

int KnotMult(const Direction &D, double t)
{
    return vorn::KnotMult(D.KV.data(), D.Length, D.Order, D.Periodic, t);
}

// Repeats the leading points at the end so that the wrap-around becomes explicit. The knots are
// not touched, so the direction generally ends up with floating ends; MakeOpen continues from
// there.
void Unwrap(Spline &S, int d)
{
    if (!S.Dir[d].Periodic)
        return;
    const int length = S.Dir[d].Length, evalLength = S.Dir[d].EvalLength();
    Spline out = Spline::ShapeOf(S);
    out.Dir[d].Length = evalLength;
    out.Dir[d].Periodic = false;
    out.Allocate();
    const int size = S.Size();
    ForEachLine(S, out, d,
                [&](const double *const *In, int InStride, double *const *Out, int OutStride) {
                    // With length 5 and evalLength 8, output points 5, 6 and 7 are copies of
                    // points 0, 1 and 2.
                    for (int c = 0; c < size; ++c)
                        for (int i = 0; i < evalLength; ++i)
                            Out[c][i * OutStride] = In[c][(i % length) * InStride];
                });
    S = std::move(out);
}

// Unwrapping comes first because knot insertion asserts a non-periodic direction. Taking the
// region over the whole domain then raises both end knots to multiplicity Order and drops what
// lies outside. When this returns false, S has already been unwrapped.
bool MakeOpen(Spline &S, int d)
{
    Unwrap(S, d);
    if (S.Dir[d].HasOpenEnds())
        return true;
    Spline open;
    if (!Region(S, d, S.Dir[d].Min(), S.Dir[d].Max(), open, nullptr))
        return false;
    S = std::move(open);
    return true;
}

// Gives a sorted list that InsertKnots can take as it is: values are snapped, and no knot is
// raised above multiplicity Order.
std::vector<double> PrepareInsertion(const Direction &D, const double *Knots, int n)
{
    std::vector<double> knots;
    knots.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        knots.push_back(SnapToKnot(D, Knots[i]));
    std::sort(knots.begin(), knots.end());
    std::vector<double> kept;
    for (size_t i = 0; i < knots.size();) {
        size_t j = i;
        while (j < knots.size() && knots[j] == knots[i])
            ++j;
        // For order 3, a knot present once and requested four times has room for 2, so two copies
        // are kept. A knot already at full multiplicity has no room and its requests are dropped
        // without an error.
        const int room = D.Order - KnotMult(D, knots[i]);
        for (int m = 0; m < room && m < static_cast<int>(j - i); ++m)
            kept.push_back(knots[i]);
        i = j;
    }
    return kept;
}

namespace
{

// Direction 0 runs fastest in the mesh: lengths 4, 3, 2 give strides 1, 4 and 12.
int MeshStride(const MeshRef &M, int d)
{
    int stride = 1;
    for (int e = 0; e < d; ++e)
        stride *= M.Length[e];
    return stride;
}

// Reads Line as a mixed-radix number whose digits are the indices in the directions other than d.
// With lengths 4, 3, 2, d = 1 and Line = 5, the digits are 1 and 1, so the start is 1 * 1 + 1 * 12
// = 13.
int MeshLineStart(const MeshRef &M, int d, int Line)
{
    int start = 0;
    for (int e = 0; e < M.Dims; ++e) {
        if (e == d)
            continue;
        start += (Line % M.Length[e]) * MeshStride(M, e);
        Line /= M.Length[e];
    }
    return start;
}

// The result only borrows: it points into S.Coords and at the caller's Arrays, which needs
// S.Size() entries. The const_cast lets one type serve input and output; InsertKnotsInMesh reads
// its In mesh through const pointers.
MeshRef RefOf(const Spline &S, double **Arrays)
{
    MeshRef ref{S.Dims, {1, 1, 1}, Arrays};
    for (int d = 0; d < S.Dims; ++d)
        ref.Length[d] = S.Dir[d].Length;
    for (int c = 0; c < S.Size(); ++c)
        Arrays[c] = const_cast<double *>(S.Coords[c].data());
    return ref;
}

} // namespace

// Out must have n more points than In along d and equal lengths elsewhere, since one line number l
// addresses both meshes. NewKV needs room for D.Length + n + D.Order knots.
void InsertKnotsInMesh(const Direction &D, int d, const double *Knots, int n, int Size,
                       const MeshRef &In, const MeshRef &Out, double *NewKV)
{
    assert(!D.Periodic);
    int lines = 1;
    for (int e = 0; e < In.Dims; ++e)
        if (e != d)
            lines *= In.Length[e];
    const int inStride = MeshStride(In, d), outStride = MeshStride(Out, d);
    const double *in[CAGD_MAX_PT_SIZE];
    double *out[CAGD_MAX_PT_SIZE];
    for (int l = 0; l < lines; ++l) {
        const int inStart = MeshLineStart(In, d, l), outStart = MeshLineStart(Out, d, l);
        for (int c = 0; c < Size; ++c) {
            in[c] = In.Coords[c] + inStart;
            out[c] = Out.Coords[c] + outStart;
        }
        // Every line writes the same new knots.
        bsp::InsertKnots(D.KV.data(), D.Length, D.Order, Knots, n, in, inStride, out, outStride,
                         Size, NewKV);
    }
}

void InsertKnots(const Spline &S, int d, const double *Knots, int n, Spline &Out)
{
    const Direction &dir = S.Dir[d];
    Spline out = Spline::ShapeOf(S);
    Direction &newDir = out.Dir[d];
    newDir.Length = dir.Length + n;
    newDir.KV.resize(static_cast<size_t>(newDir.Length + newDir.Order));
    out.Allocate();
    double *inArrays[CAGD_MAX_PT_SIZE], *outArrays[CAGD_MAX_PT_SIZE];
    InsertKnotsInMesh(dir, d, Knots, n, S.Size(), RefOf(S, inArrays), RefOf(out, outArrays),
                      newDir.KV.data());
    // Out is replaced only here, after the last use of S and dir, so a caller may pass the same
    // spline as S and Out; ToPatches does.
    Out = std::move(out);
}

bool Region(const Spline &S, int d, double t1, double t2, Spline &Out, ReportFunc Report)
{
    const Direction &dir = S.Dir[d];
    t1 = SnapToKnot(dir, t1);
    t2 = SnapToKnot(dir, t2);
    // Written as a negation so that a NaN parameter is rejected along with empty and reversed
    // ranges. Snapping comes first, so two values that snap to one knot count as empty.
    if (!(t2 > t1)) {
        if (Report != nullptr)
            Report(CAGD_ERR_WRONG_DOMAIN);
        return false;
    }
    // Both ends of full multiplicity: the mesh between them is a spline of its own.
    const Spline refined = WithFullMultiplicity(WithFullMultiplicity(S, d, t1), d, t2);
    const std::vector<double> &kv = refined.Dir[d].KV;
    // Take order 3 and knots 0 0 0 1 2 3 3 3 with the region [1, 2]. Refined, the knots are 0 0 0
    // 1 1 1 2 2 2 3 3 3, so first = 3, last = 8 and len = 8 - 3 + 1 - 3 = 3: points 3 to 5 with
    // knots 1 1 1 2 2 2.
    const int first = static_cast<int>(std::lower_bound(kv.begin(), kv.end(), t1) - kv.begin());
    const int last = static_cast<int>(std::upper_bound(kv.begin(), kv.end(), t2) - kv.begin()) - 1;
    const int len = last - first + 1 - dir.Order;
    Out = Slice(refined, d, first, len, kv.data() + first);
    return true;
}

bool Split(const Spline &S, int d, double t, Spline &Left, Spline &Right, ReportFunc Report)
{
    const Direction &dir = S.Dir[d];
    t = SnapToKnot(dir, t);
    // Only a strictly interior t leaves points on both sides; at an end of the domain one piece
    // would be empty.
    if (!(t > dir.Min() && t < dir.Max())) {
        Report(CAGD_ERR_WRONG_DOMAIN);
        return false;
    }
    // With t of multiplicity Order at KV[cut .. cut + Order - 1], the points
    // before cut make the first piece and the rest the second.
    const Spline refined = WithFullMultiplicity(S, d, t);
    const std::vector<double> &kv = refined.Dir[d].KV;
    const int cut = static_cast<int>(std::lower_bound(kv.begin(), kv.end(), t) - kv.begin());
    // Both pieces use the same Order copies of t, as end knots on the left and start knots on the
    // right. For order 3 and knots 0 0 0 1 1 1 2 2 2, cut is 3 and each piece gets three points.
    Left = Slice(refined, d, 0, cut, kv.data());
    Right = Slice(refined, d, cut, refined.Dir[d].Length - cut, kv.data() + cut);
    return true;
}

} // namespace vorn::tensor
