// Evaluation allocates nothing per point: every heap allocation the process
// makes is counted while a loop of evaluations runs. The counting wraps
// glibc's allocator for this test executable; sanitizer builds bring their
// own allocator, so the check runs in the plain builds only.
#include <atomic>
#include <cstddef>

#include <gtest/gtest.h>

#include "attr.h"
#include "cagd.h"
#include "vg.h"
#include "vp.h"
#include "srf_test_support.h"

#if defined(__SANITIZE_ADDRESS__)
#define VORN_TEST_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORN_TEST_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef VORN_TEST_COUNTS_ALLOCATIONS
#define VORN_TEST_COUNTS_ALLOCATIONS 1
#endif

namespace
{
std::atomic<long> AllocationCount{0};
} // namespace

#if VORN_TEST_COUNTS_ALLOCATIONS
extern "C" {
void *__libc_malloc(size_t Size);
void *__libc_calloc(size_t Count, size_t Size);
void *__libc_realloc(void *P, size_t Size);
void __libc_free(void *P);

// Every library of the process (the kernel, the C++ runtime) resolves these
// to the executable's definitions first.
void *malloc(size_t Size)
{
    AllocationCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(Size);
}
void *calloc(size_t Count, size_t Size)
{
    AllocationCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(Count, Size);
}
void *realloc(void *P, size_t Size)
{
    AllocationCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(P, Size);
}
void free(void *P)
{
    __libc_free(P);
}
}
#endif

namespace
{

using namespace vorn_test;

// Allocations made by Body.
template <typename Fn>
long AllocationsDuring(Fn &&Body)
{
    const long before = AllocationCount.load();
    Body();
    return AllocationCount.load() - before;
}

TEST(EvalAllocations, CounterSeesAnAllocation)
{
    if (!VORN_TEST_COUNTS_ALLOCATIONS)
        GTEST_SKIP() << "the sanitizer's allocator is not counted";
    // The counter itself works: a kernel allocation is seen.
    EXPECT_GE(AllocationsDuring([] { VornFree(VornMalloc(16)); }), 1);
}

TEST(EvalAllocations, SplineEvaluationAllocatesNothingPerPoint)
{
    if (!VORN_TEST_COUNTS_ALLOCATIONS)
        GTEST_SKIP() << "the sanitizer's allocator is not counted";
    Srf bicubic = RandomBspSrf(4, 4, 12, 10, false, EndCond::Open, 7);
    Srf rational = RandomBspSrf(4, 4, 12, 10, true, EndCond::Periodic, 8);
    Crv quintic = RandomBspCrv(6, 20, true, EndCond::Open, 9);
    ASSERT_TRUE(bicubic && rational && quintic);
    double buf[CAGD_MAX_PT_SIZE];
    int failures = 0; // counted, not asserted, so that the loop itself allocates nothing
    const auto evalSrf = [&](const CagdSrfStruct *S) {
        double u0, u1, v0, v1;
        SrfDomainOf(S, u0, u1, v0, v1);
        for (int j = 0; j < 100; ++j)
            for (int i = 0; i < 100; ++i) {
                const double u = u0 + (u1 - u0) * i / 99.0, v = v0 + (v1 - v0) * j / 99.0;
                failures += CagdSrfEvalToData(S, u, v, buf) ? 0 : 1;
                failures += CagdSrfEval(S, u, v) != nullptr ? 0 : 1;
            }
    };
    // One warm-up call may set up per-thread buffers.
    evalSrf(bicubic.get());
    evalSrf(rational.get());
    EXPECT_EQ(AllocationsDuring([&] { evalSrf(bicubic.get()); }), 0);
    EXPECT_EQ(AllocationsDuring([&] { evalSrf(rational.get()); }), 0);
    double t0, t1;
    ASSERT_TRUE(CagdCrvDomain(quintic.get(), &t0, &t1));
    CagdCrvEvalToData(quintic.get(), t0, buf);
    EXPECT_EQ(AllocationsDuring([&] {
                  for (int i = 0; i < 10000; ++i)
                      CagdCrvEvalToData(quintic.get(), t0 + (t1 - t0) * i / 9999.0, buf);
              }),
              0);
    EXPECT_EQ(failures, 0);
}

TEST(EvalAllocations, UniformTessellationWithUVAllocatesPerGridNotPerVertex)
{
    if (!VORN_TEST_COUNTS_ALLOCATIONS)
        GTEST_SKIP() << "the sanitizer's allocator is not counted";
    Srf wavy = RandomBspSrf(4, 4, 12, 10, false, EndCond::Open, 11);
    ASSERT_TRUE(wavy);
    constexpr int kSegments = 100;
    long vertices = 0, withUV = 0;
    const auto tessellate = [&](bool Inspect) {
        VPPolygonStruct *pls = CagdSrf2Polygons(wavy.get(), kSegments, TRUE, FALSE, TRUE);
        if (Inspect)
            for (const VPPolygonStruct *p = pls; p != nullptr; p = p->Pnext) {
                const VPVertexStruct *v = p->PVertex;
                do {
                    ++vertices;
                    withUV += AttrIDGetUVAttrib(v->Attr, VORN_ATTR_ID_VERTEX_UV) != nullptr;
                    v = v->Pnext;
                } while (v != nullptr && v != p->PVertex);
            }
        VPFreePolygonList(pls);
    };
    tessellate(true); // sets up the per-thread grids and the record pools
    ASSERT_GE(vertices, 6L * kSegments * kSegments);
    EXPECT_EQ(withUV, vertices);
    // Parameter lists and the like are made per grid; a vertex or its uv
    // value costing an allocation would show as tens of thousands.
    EXPECT_LT(AllocationsDuring([&] { tessellate(false); }), kSegments);
}

} // namespace
