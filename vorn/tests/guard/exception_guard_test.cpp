// No C++ exception leaves the kernel: a failed allocation inside an exported
// function and a caller's callback that throws both end as the fatal-error
// report and the function's failure result. The entries are guarded by hand
// (vorn::GuardedEntry) or as found by tools/check-kernel-guards.
//
// This program replaces the global allocation function so that a test can
// make the n-th allocation fail; it is a program of its own so that no other
// test runs under that replacement.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "crv_test_support.h"
#include "geom_map_pts.h"
#include "misc_test_support.h"
#include "symb.h"
#include "user.h"
#include "vp.h"

namespace
{

// Allocations left before the one that fails (0: none fails), and whether
// the failure was handed out.
thread_local long AllocationsBeforeFailure = 0;
thread_local bool FailureHandedOut = false;
thread_local long AllocationsCounted = 0;

void *Allocate(std::size_t Size)
{
    ++AllocationsCounted;
    if (AllocationsBeforeFailure > 0 && --AllocationsBeforeFailure == 0) {
        FailureHandedOut = true;
        throw std::bad_alloc();
    }
    if (void *block = std::malloc(Size != 0 ? Size : 1))
        return block;
    throw std::bad_alloc();
}

} // namespace

void *operator new(std::size_t Size) { return Allocate(Size); }
void *operator new[](std::size_t Size) { return Allocate(Size); }
void operator delete(void *Block) noexcept { std::free(Block); }
void operator delete[](void *Block) noexcept { std::free(Block); }
void operator delete(void *Block, std::size_t) noexcept { std::free(Block); }
void operator delete[](void *Block, std::size_t) noexcept { std::free(Block); }

namespace
{

using namespace vorn_test;

// One kernel call: true when it returned its failure result (the result, if
// any, is freed here).
using KernelCall = std::function<bool()>;

struct GuardCase {
    const char *Name;
    KernelCall Call;
};

bool CrvFailed(CagdCrvStruct *Result)
{
    const bool failed = Result == nullptr;
    CagdCrvFreeList(Result);
    return failed;
}

Crv Circle()
{
    const double origin[3] = {0, 0, 0};
    return Crv(BspCrvCreateCircle(origin, 2.0));
}

std::vector<double> CloudOnCircle(int Count, double Turn)
{
    std::vector<double> pts;
    for (int i = 0; i < Count; ++i) {
        const double a = 2.0 * M_PI * i / Count + Turn;
        pts.insert(pts.end(), {std::cos(a), std::sin(a), 0.1 * i / Count});
    }
    return pts;
}

TEST(KernelExceptionGuard, AFailedAllocationAnywhereInACallGivesItsFailureAndAReport)
{
    const Crv circle = Circle();
    const double across[3] = {1, 0.5, 0};
    const Crv other(BspCrvCreateCircle(across, 2.0));
    const double knots[3] = {0.1, 0.2, 0.3};
    const std::vector<double> cloud = CloudOnCircle(40, 0.0), moved = CloudOnCircle(40, 0.3);
    const GuardCase cases[] = {
        // Entries guarded by the mechanical check (tools/check-kernel-guards).
        {"CagdCrvRefineAtParams",
         [&] { return CrvFailed(CagdCrvRefineAtParams(circle.get(), FALSE, knots, 3)); }},
        {"CagdCrvArcLength", [&] { return CagdCrvArcLength(circle.get(), 1e-6) == 0.0; }},
        {"CagdCrvCrvInter",
         [&] {
             CagdPtStruct *points = CagdCrvCrvInter(circle.get(), other.get(), 1e-8);
             CagdPtFreeList(points);
             return points == nullptr;
         }},
        {"SymbCrvAdapOffset",
         [&] { return CrvFailed(SymbCrvAdapOffset(circle.get(), 0.5, 1e-4, nullptr, FALSE)); }},
        {"SymbCrvLeastSquarOffset",
         [&] {
             return CrvFailed(SymbCrvLeastSquarOffset(circle.get(), 0.5, 60, 12, 4, nullptr));
         }},
        {"BspCrvFitLstSqr",
         [&] {
             return CrvFailed(BspCrvFitLstSqr(circle.get(), 4, 10, FALSE, CAGD_CHORD_LEN_PARAM,
                                              FALSE, FALSE, nullptr));
         }},
        {"SymbCrvMultiResDecomp2",
         [&] {
             SymbMultiResCrvStruct *levels = SymbCrvMultiResDecomp2(circle.get(), 3, TRUE);
             SymbCrvMultiResFree(levels);
             return levels == nullptr;
         }},
        {"CagdCrvDegreeReduce", [&] { return CrvFailed(CagdCrvDegreeReduce(circle.get())); }},
        {"UserRegisterTwoPointSets",
         [&] {
             VornHmgnMatType mat;
             return UserRegisterTwoPointSets(40, cloud.data(), 40, moved.data(), 1.0, 1e-6,
                                             nullptr, mat) < 0.0;
         }},
    };
    for (const GuardCase &c : cases) {
        // The allocations of a call that does not fail, then a failure at
        // points spread over them (first and last included).
        AllocationsCounted = 0;
        ASSERT_FALSE(c.Call()) << c.Name << " must succeed without a fault";
        const long total = AllocationsCounted;
        ASSERT_GT(total, 0) << c.Name << " allocates nothing: the case shows nothing";
        for (long step = 0; step <= 12; ++step) {
            const long nth = 1 + (total - 1) * step / 12;
            CapturedMessages messages;
            AllocationsBeforeFailure = nth;
            FailureHandedOut = false;
            bool failed = false;
            bool escaped = false;
            try {
                failed = c.Call();
            } catch (...) {
                escaped = true;
            }
            AllocationsBeforeFailure = 0;
            EXPECT_FALSE(escaped) << c.Name << ": an exception left the kernel at allocation "
                                  << nth << " of " << total;
            if (!FailureHandedOut || escaped)
                continue;
            EXPECT_TRUE(failed) << c.Name << " reported success at allocation " << nth;
            bool reported = false;
            for (const std::string &m : messages.Messages)
                reported = reported || m.find("out of memory") != std::string::npos;
            EXPECT_TRUE(reported) << c.Name << " at allocation " << nth;
        }
    }
}

struct Visits {
    int Count = 0;
};

void ThrowingLeaf(VPObjectStruct *, void *Data)
{
    ++static_cast<Visits *>(Data)->Count;
    throw std::runtime_error("caller's fault");
}

void ThrowingLeafWithMatrix(VPObjectStruct *, VornHmgnMatType, void *Data)
{
    ++static_cast<Visits *>(Data)->Count;
    throw std::runtime_error("caller's fault");
}

void ThrowingPointMap(double[3], void *Data)
{
    ++static_cast<Visits *>(Data)->Count;
    throw std::runtime_error("caller's fault");
}

// A caller's callback that throws stops the walk at once: the exception
// becomes the report naming the walk, and the caller gets control back.
TEST(KernelExceptionGuard, ACallbackThatThrowsStopsTheCallWithAReport)
{
    const double origin[3] = {0, 0, 0};
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (int i = 0; i < 3; ++i)
        VPListObjectAppend(list, VPGenCRVObject(BspCrvCreateCircle(origin, 1.0 + i)));
    const std::pair<const char *, std::function<void(Visits &)>> walks[] = {
        {"VPTraverseObjListHierarchy2",
         [&](Visits &v) { VPTraverseObjListHierarchy2(list, ThrowingLeaf, &v); }},
        {"VPTraverseObjHierarchy",
         [&](Visits &v) { VPTraverseObjHierarchy(list, nullptr, ThrowingLeafWithMatrix, &v); }},
        {"GMMapObjectPoints", [&](Visits &v) { GMMapObjectPoints(list, ThrowingPointMap, &v); }},
    };
    for (const auto &[name, walk] : walks) {
        CapturedMessages messages;
        Visits visits;
        EXPECT_NO_THROW(walk(visits)) << name;
        EXPECT_EQ(visits.Count, 1) << name;
        ASSERT_EQ(messages.Messages.size(), 1u) << name;
        EXPECT_NE(messages.Messages[0].find(name), std::string::npos) << messages.Messages[0];
        EXPECT_NE(messages.Messages[0].find("caller's fault"), std::string::npos)
            << messages.Messages[0];
    }
    VPFreeObject(list);
}

} // namespace
