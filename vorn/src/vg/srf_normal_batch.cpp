// Points and normals of four grid points at once (see srf_normal_batch.h).
#include "vg/srf_normal_batch.h"

#include <cmath>
#include <cstring>

#include "common/wide_vectors.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vorn::vg {

namespace {

// The vector helpers are always inlined: no call passes a vector across the
// calling convention that the warning is about.
#pragma GCC diagnostic ignored "-Wpsabi"

// One coordinate of the four points.
typedef double Quad __attribute__((vector_size(4 * sizeof(double))));
typedef long long QuadMask __attribute__((vector_size(4 * sizeof(long long))));

inline __attribute__((always_inline)) Quad Load(const double *P)
{
    Quad q;
    std::memcpy(&q, P, sizeof q);
    return q;
}

inline __attribute__((always_inline)) void Store(const Quad &Q, double *P)
{
    std::memcpy(P, &Q, sizeof Q);
}

inline __attribute__((always_inline)) Quad Splat(double S)
{
    return Quad{S, S, S, S};
}

// Square roots (correctly rounded, as std::sqrt) with the baseline's
// instructions.
struct PortableRoot {
    static Quad Of(const Quad &Q)
    {
#if defined(__x86_64__)
        __m128d lo, hi;
        std::memcpy(&lo, &Q, sizeof lo);
        std::memcpy(&hi, reinterpret_cast<const char *>(&Q) + sizeof lo, sizeof hi);
        lo = _mm_sqrt_pd(lo);
        hi = _mm_sqrt_pd(hi);
        Quad r;
        std::memcpy(&r, &lo, sizeof lo);
        std::memcpy(reinterpret_cast<char *>(&r) + sizeof lo, &hi, sizeof hi);
        return r;
#else
        return Quad{std::sqrt(Q[0]), std::sqrt(Q[1]), std::sqrt(Q[2]), std::sqrt(Q[3])};
#endif
    }
};

// The operations of the one-point finish, lane by lane, in its order.
template <class Root>
inline __attribute__((always_inline)) unsigned FinishLanes(const tensor::PointQuartet &B,
                                                          NormalBatch &Out)
{
    const Quad zero = Splat(0.0), one = Splat(1.0);
    const Quad x0 = Load(B.X[0]);
    const Quad w = x0 != zero ? x0 : one;
    const Quad xu0 = Load(B.Xu[0]), xv0 = Load(B.Xv[0]);
    // Dividing by a unit weight changes no bit: the one-point finish skips
    // the quotients then, and so do quartets whose four weights are 1 (all
    // of a polynomial surface's; nine vector divisions a quartet).
    Quad su[3], sv[3];
    const QuadMask unit = w == one;
    if ((unit[0] & unit[1] & unit[2] & unit[3]) != 0) {
        for (int c = 0; c < 3; ++c) {
            const Quad p = Load(B.X[c + 1]);
            Store(p, Out.P[c]);
            su[c] = Load(B.Xu[c + 1]) - p * xu0;
            sv[c] = Load(B.Xv[c + 1]) - p * xv0;
        }
    }
    else {
        for (int c = 0; c < 3; ++c) {
            const Quad p = Load(B.X[c + 1]) / w;
            Store(p, Out.P[c]);
            su[c] = (Load(B.Xu[c + 1]) - p * xu0) / w;
            sv[c] = (Load(B.Xv[c + 1]) - p * xv0) / w;
        }
    }
    const Quad n0 = su[1] * sv[2] - su[2] * sv[1];
    const Quad n1 = su[2] * sv[0] - su[0] * sv[2];
    const Quad n2 = su[0] * sv[1] - su[1] * sv[0];
    const Quad lu2 = su[0] * su[0] + su[1] * su[1] + su[2] * su[2];
    const Quad lv2 = sv[0] * sv[0] + sv[1] * sv[1] + sv[2] * sv[2];
    const Quad len = Root::Of(n0 * n0 + n1 * n1 + n2 * n2);
    // A collapsed edge leaves one partial at round-off size: the normal is
    // then undefined (the same tests as the one-point finish, NaN failing).
    const Quad shorter = lv2 < lu2 ? lv2 : lu2, longer = lu2 < lv2 ? lv2 : lu2;
    const QuadMask ok = (shorter > Splat(1e-18) * longer) &
                        (len * len > Splat(1e-24) * lu2 * lv2) & ~(len < Splat(1e-300));
    Store(n0 / len, Out.N[0]);
    Store(n1 / len, Out.N[1]);
    Store(n2 / len, Out.N[2]);
    unsigned undefined = 0;
    for (int l = 0; l < NormalBatch::kLanes; ++l)
        if (ok[l] == 0)
            undefined |= 1u << l;
    return undefined;
}

unsigned FinishPortable(const tensor::PointQuartet &B, NormalBatch &Out)
{
    return FinishLanes<PortableRoot>(B, Out);
}

#ifdef VORN_WIDE_VECTORS
// The same code with four-wide vector instructions.
struct WideRoot {
    __attribute__((target("avx2"))) static inline Quad Of(const Quad &Q)
    {
        return reinterpret_cast<Quad>(_mm256_sqrt_pd(reinterpret_cast<__m256d>(Q)));
    }
};

__attribute__((target("avx2"))) unsigned FinishWide(const tensor::PointQuartet &B,
                                                    NormalBatch &Out)
{
    return FinishLanes<WideRoot>(B, Out);
}
#endif

} // namespace

unsigned FinishNormalBatch(const tensor::PointQuartet &B, NormalBatch &Out)
{
#ifdef VORN_WIDE_VECTORS
    if (WideVectorsAvailable())
        return FinishWide(B, Out);
#endif
    return FinishPortable(B, Out);
}

} // namespace vorn::vg
