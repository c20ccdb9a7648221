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
            Quad x = Splat(0.0), along = Splat(0.0), across = Splat(0.0);
            for (int a = 0; a < k; ++a) {
                const Quad value = LoadQuad(q + 8 * a), cross = LoadQuad(q + 8 * a + 4);
                const Quad ba = Broadcast::Of(b + a);
                x += ba * value;
                along += Broadcast::Of(db + a) * value;
                across += ba * cross;
            }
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
            // Along a row of the output the next point's x follows this z.
            const bool room = InnerStep == 3 && i + 1 < Inner.Count;
            StoreXyz(x, P + at, room);
            StoreXyz(along, Along + at, room);
            StoreXyz(across, Across + at, room);
        }
    }
    return ok;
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
#endif

} // namespace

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
