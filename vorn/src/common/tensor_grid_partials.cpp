// Grid points with both first partials (see tensor_grid.h). A point and its
// partials need three sums over the iso-line's control points: the value
// and the derivative along the line from the line's points, the derivative
// across from their cross derivatives. Each sum runs over the four
// homogeneous coordinates (w, x, y, z) of a control point at once, as one
// vector, so the three sums cost three vector products per control point
// instead of nine (twelve when rational) scalar ones. Lane by lane the
// operations and their order are those of the scalar sums (a product, then
// an add; no fused multiply-add), so the results are the same bits.
#include "common/tensor_grid.h"
#include "common/wide_vectors.h"

#include <cstdint>
#include <cstring>

#include <immintrin.h>

namespace vorn::tensor
{

namespace
{

// The vector helpers are always inlined: no call passes a vector across the
// calling convention that the warning is about.
#pragma GCC diagnostic ignored "-Wpsabi"

// w, x, y, z of one control point of the line (or their derivatives across).
typedef double Quad __attribute__((vector_size(4 * sizeof(double))));

inline __attribute__((always_inline)) Quad LoadQuad(const double *P)
{
    Quad q;
    std::memcpy(&q, P, sizeof q);
    return q;
}

inline __attribute__((always_inline)) Quad Splat(double S)
{
    return Quad{S, S, S, S};
}

// x, y, z of Q to Out[0 .. 2]; with Room, Out[3] may be written too (with
// a value that the caller overwrites later), which takes one store.
inline __attribute__((always_inline)) void StoreXyz(const Quad &Q, double *Out, bool Room)
{
    if (Room) {
        const Quad xyzw = __builtin_shufflevector(Q, Q, 1, 2, 3, 0);
        std::memcpy(Out, &xyzw, sizeof xyzw);
        return;
    }
    Out[0] = Q[1];
    Out[1] = Q[2];
    Out[2] = Q[3];
}

// A basis value in every lane, read from memory (so that neighbouring values
// are not loaded as one vector and then shuffled apart, which costs more).
struct PortableSplat {
    static Quad Of(const double *S) { return Splat(*S); }
};

// One point of a line: its homogeneous value X and its partials along and
// across the line, summed over the line's control points from Q (bases B, their
// derivatives Db; K of them, or Kr when K is 0).
template <int K, class Broadcast>
inline __attribute__((always_inline)) void SumPoint(const double *Q, const double *B,
                                                    const double *Db, int Kr, Quad &X,
                                                    Quad &Along, Quad &Across)
{
    const int k = K > 0 ? K : Kr;
    X = Along = Across = Splat(0.0);
    for (int a = 0; a < k; ++a) {
        const Quad value = LoadQuad(Q + 8 * a), cross = LoadQuad(Q + 8 * a + 4);
        const Quad ba = Broadcast::Of(B + a);
        X += ba * value;
        Along += Broadcast::Of(Db + a) * value;
        Across += ba * cross;
    }
}

// How far ahead of the point being written its outputs' lines are asked for:
// three times the output is more than the caches keep, and the hardware's
// own fetching falls behind three streams of writes.
constexpr size_t kWriteAhead = 1536;

inline __attribute__((always_inline)) void PrefetchForWrite(const double *At, size_t Bytes)
{
    __builtin_prefetch(reinterpret_cast<const void *>(reinterpret_cast<uintptr_t>(At) + Bytes), 1);
}

// Lines one after the other, every point with its partials written where it
// belongs (Along: the derivative along the line, Across: the one across it).
// The order K > 0 known at compile time unrolls the sums (0: any order).
template <int K, bool Rational, class Broadcast>
inline __attribute__((always_inline)) bool
PartialLines(const MeshView &M, int In, const AxisBases &Inner, const AxisBases &Outer,
             double *Line, double *P, double *Along, double *Across, size_t InnerStep,
             size_t OuterStep)
{
    const int k = K > 0 ? K : Inner.Order, ko = Outer.Order;
    const int *first = Inner.First.data();
    bool ok = true;
    for (int o = 0; o < Outer.Count; ++o) {
        const size_t ob = static_cast<size_t>(o) * ko;
        grid_detail::CombineLine(M, In, 1 - In, Outer.First[static_cast<size_t>(o)],
                                 &Outer.Val[ob], &Outer.Der[ob], Line);
        const double *b = Inner.Val.data(), *db = Inner.Der.data();
        size_t at = static_cast<size_t>(o) * OuterStep;
        for (int i = 0; i < Inner.Count; ++i, at += InnerStep, b += k, db += k) {
            const double *q = Line + static_cast<size_t>(first[i]) * 8;
            Quad x, along, across;
            SumPoint<K, Broadcast>(q, b, db, k, x, along, across);
            if (Rational) {
                if (x[0] == 0.0) {
                    ok = false;
                    continue;
                }
                const Quad inv = Splat(1.0 / x[0]);
                x *= inv;
                // Quotient rule on X = w p: p' = (X' - w' p) / w.
                along = (along - Splat(along[0]) * x) * inv;
                across = (across - Splat(across[0]) * x) * inv;
            }
            // Along rows of the output, the lines about to be written are
            // asked for (for writing) some points ahead: three lines of each
            // output every eight points. Past the output's end the hint
            // is only lost (a prefetch never faults).
            if (InnerStep == 3 && (i & 7) == 0)
                for (size_t line = 0; line < 3 * 64; line += 64) {
                    PrefetchForWrite(P + at, kWriteAhead + line);
                    PrefetchForWrite(Along + at, kWriteAhead + line);
                    PrefetchForWrite(Across + at, kWriteAhead + line);
                }
            // Along a row of the output the next point's x follows this z.
            const bool room = InnerStep == 3 && i + 1 < Inner.Count;
            StoreXyz(x, P + at, room);
            StoreXyz(along, Along + at, room);
            StoreXyz(across, Across + at, room);
        }
    }
    return ok;
}

// Lines one after the other as in PartialLines, every point's homogeneous
// value and partials (not divided by the weight) put into a lane of Q; a full
// quartet goes to Sink. A polynomial point's weight is 1 and its weight's
// partials 0, as SweepSurface gives them.
template <int K, bool Rational, class Broadcast>
inline __attribute__((always_inline)) void
QuartetLines(const MeshView &M, int In, const AxisBases &Inner, const AxisBases &Outer,
             double *Line, PointQuartet &Q, int &Filled, QuartetSink Sink, void *Context)
{
    const int k = K > 0 ? K : Inner.Order, ko = Outer.Order;
    const int *first = Inner.First.data();
    double(*along)[PointQuartet::kLanes] = In == 0 ? Q.Xu : Q.Xv;
    double(*across)[PointQuartet::kLanes] = In == 0 ? Q.Xv : Q.Xu;
    int *inIndex = In == 0 ? Q.I : Q.J, *outIndex = In == 0 ? Q.J : Q.I;
    for (int o = 0; o < Outer.Count; ++o) {
        const size_t ob = static_cast<size_t>(o) * ko;
        grid_detail::CombineLine(M, In, 1 - In, Outer.First[static_cast<size_t>(o)],
                                 &Outer.Val[ob], &Outer.Der[ob], Line);
        const double *b = Inner.Val.data(), *db = Inner.Der.data();
        for (int i = 0; i < Inner.Count; ++i, b += k, db += k) {
            const double *q = Line + static_cast<size_t>(first[i]) * 8;
            Quad x, al, ac;
            SumPoint<K, Broadcast>(q, b, db, k, x, al, ac);
            if (!Rational) {
                x[0] = 1.0;
                al[0] = 0.0;
                ac[0] = 0.0;
            }
            for (int c = 0; c < 4; ++c) {
                Q.X[c][Filled] = x[c];
                along[c][Filled] = al[c];
                across[c][Filled] = ac[c];
            }
            inIndex[Filled] = i;
            outIndex[Filled] = o;
            if (++Filled == PointQuartet::kLanes) {
                Sink(Context, Q, Filled);
                Filled = 0;
            }
        }
    }
}

template <bool Rational, class Broadcast>
inline __attribute__((always_inline)) void
QuartetLinesOfOrder(const MeshView &M, int In, const AxisBases &Inner, const AxisBases &Outer,
                    double *Line, PointQuartet &Q, int &Filled, QuartetSink Sink, void *Context)
{
    switch (Inner.Order) {
    case 3:
        return QuartetLines<3, Rational, Broadcast>(M, In, Inner, Outer, Line, Q, Filled, Sink,
                                                    Context);
    case 4:
        return QuartetLines<4, Rational, Broadcast>(M, In, Inner, Outer, Line, Q, Filled, Sink,
                                                    Context);
    case 6:
        return QuartetLines<6, Rational, Broadcast>(M, In, Inner, Outer, Line, Q, Filled, Sink,
                                                    Context);
    default:
        return QuartetLines<0, Rational, Broadcast>(M, In, Inner, Outer, Line, Q, Filled, Sink,
                                                    Context);
    }
}

template <bool Rational, class Broadcast>
inline __attribute__((always_inline)) bool
PartialLinesOfOrder(const MeshView &M, int In, const AxisBases &Inner, const AxisBases &Outer,
                    double *Line, double *P, double *Along, double *Across, size_t InnerStep,
                    size_t OuterStep)
{
    switch (Inner.Order) {
    case 3:
        return PartialLines<3, Rational, Broadcast>(M, In, Inner, Outer, Line, P, Along, Across, InnerStep,
                                         OuterStep);
    case 4:
        return PartialLines<4, Rational, Broadcast>(M, In, Inner, Outer, Line, P, Along, Across, InnerStep,
                                         OuterStep);
    case 6:
        return PartialLines<6, Rational, Broadcast>(M, In, Inner, Outer, Line, P, Along, Across, InnerStep,
                                         OuterStep);
    default:
        return PartialLines<0, Rational, Broadcast>(M, In, Inner, Outer, Line, P, Along, Across, InnerStep,
                                         OuterStep);
    }
}

bool PartialLinesPortable(bool Rational, const MeshView &M, int In, const AxisBases &Inner,
                          const AxisBases &Outer, double *Line, double *P, double *Along,
                          double *Across, size_t InnerStep, size_t OuterStep)
{
    return Rational ? PartialLinesOfOrder<true, PortableSplat>(M, In, Inner, Outer, Line, P, Along,
                                                               Across, InnerStep, OuterStep)
                    : PartialLinesOfOrder<false, PortableSplat>(M, In, Inner, Outer, Line, P,
                                                                Along, Across, InnerStep, OuterStep);
}

void QuartetLinesPortable(bool Rational, const MeshView &M, int In, const AxisBases &Inner,
                          const AxisBases &Outer, double *Line, PointQuartet &Q, int &Filled,
                          QuartetSink Sink, void *Context)
{
    if (Rational)
        QuartetLinesOfOrder<true, PortableSplat>(M, In, Inner, Outer, Line, Q, Filled, Sink,
                                                 Context);
    else
        QuartetLinesOfOrder<false, PortableSplat>(M, In, Inner, Outer, Line, Q, Filled, Sink,
                                                  Context);
}

#ifdef VORN_WIDE_VECTORS
// The same code with four-wide vector instructions, chosen at run time on
// processors that have them. Fused multiply-adds stay off (they would round
// differently from the portable code).
struct WideSplat {
    __attribute__((target("avx2"))) static inline Quad Of(const double *S)
    {
        return reinterpret_cast<Quad>(_mm256_broadcast_sd(S));
    }
};

__attribute__((target("avx2"))) bool
PartialLinesWide(bool Rational, const MeshView &M, int In, const AxisBases &Inner,
                 const AxisBases &Outer, double *Line, double *P, double *Along, double *Across,
                 size_t InnerStep, size_t OuterStep)
{
    return Rational ? PartialLinesOfOrder<true, WideSplat>(M, In, Inner, Outer, Line, P, Along,
                                                           Across, InnerStep, OuterStep)
                    : PartialLinesOfOrder<false, WideSplat>(M, In, Inner, Outer, Line, P, Along,
                                                            Across, InnerStep, OuterStep);
}

__attribute__((target("avx2"))) void
QuartetLinesWide(bool Rational, const MeshView &M, int In, const AxisBases &Inner,
                 const AxisBases &Outer, double *Line, PointQuartet &Q, int &Filled,
                 QuartetSink Sink, void *Context)
{
    if (Rational)
        QuartetLinesOfOrder<true, WideSplat>(M, In, Inner, Outer, Line, Q, Filled, Sink, Context);
    else
        QuartetLinesOfOrder<false, WideSplat>(M, In, Inner, Outer, Line, Q, Filled, Sink,
                                              Context);
}
#endif

} // namespace

void SweepSurfaceQuartets(const MeshView &M, const AxisBases &U, const AxisBases &V,
                          std::vector<double> &Line, QuartetSink Sink, void *Context)
{
    if (U.Count <= 0 || V.Count <= 0)
        return;
    const bool alongU = grid_detail::LinesAlongU(M, U, V), rational = M.W != nullptr;
    const int in = alongU ? 0 : 1;
    const AxisBases &inner = alongU ? U : V, &outer = alongU ? V : U;
    Line.resize(static_cast<size_t>(M.EvalLength(in)) * 8);
    PointQuartet q;
    int filled = 0;
#ifdef VORN_WIDE_VECTORS
    if (WideVectorsAvailable())
        QuartetLinesWide(rational, M, in, inner, outer, Line.data(), q, filled, Sink, Context);
    else
#endif
        QuartetLinesPortable(rational, M, in, inner, outer, Line.data(), q, filled, Sink,
                             Context);
    if (filled == 0)
        return;
    for (int l = filled; l < PointQuartet::kLanes; ++l) {
        for (int c = 0; c < 4; ++c) {
            q.X[c][l] = q.X[c][0];
            q.Xu[c][l] = q.Xu[c][0];
            q.Xv[c][l] = q.Xv[c][0];
        }
        q.I[l] = q.I[0];
        q.J[l] = q.J[0];
    }
    Sink(Context, q, filled);
}

namespace grid_detail
{

bool SweepPartialLines(const MeshView &M, int In, const AxisBases &Inner, const AxisBases &Outer,
                       double *Line, double *P, double *Along, double *Across, size_t InnerStep,
                       size_t OuterStep)
{
    const bool rational = M.W != nullptr;
#ifdef VORN_WIDE_VECTORS
    if (WideVectorsAvailable())
        return PartialLinesWide(rational, M, In, Inner, Outer, Line, P, Along, Across, InnerStep,
                                OuterStep);
#endif
    return PartialLinesPortable(rational, M, In, Inner, Outer, Line, P, Along, Across, InnerStep,
                                OuterStep);
}

} // namespace grid_detail

} // namespace vorn::tensor
