// Vertex and polygon records freed in any order (whole lists, single
// records, records of many blocks mixed) are handed out again without ever
// being handed out twice, and the records still alive meanwhile are left
// untouched.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "misc_record_pool.h"
#include "vp.h"

namespace {

// The resident size of the process in kB, or -1.
long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooledRecords = false; // every record is its own allocation
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooledRecords = false;
#else
constexpr bool kPooledRecords = true;
#endif
#else
constexpr bool kPooledRecords = true;
#endif

// What the pool keeps of emptied blocks: always, and until it is trimmed.
constexpr long kKeptKb = 64 * 1024, kKeptUntilTrimKb = kKeptKb + 192 * 1024, kSlackKb = 16 * 1024;

enum class FreeOrder { AsOneList, Reversed, EveryThirdAloneThenList, Shuffled };

// Frees Recs (unlinked vertex records) in the given order.
void FreeIn(FreeOrder Order, std::vector<VPVertexStruct *> Recs)
{
    const auto chain = [](const std::vector<VPVertexStruct *> &R) {
        for (size_t i = 0; i + 1 < R.size(); ++i)
            R[i]->Pnext = R[i + 1];
        if (!R.empty())
            R.back()->Pnext = nullptr;
        return R.empty() ? nullptr : R.front();
    };
    switch (Order) {
    case FreeOrder::AsOneList:
        VPFreeVertexList(chain(Recs));
        break;
    case FreeOrder::Reversed:
        std::reverse(Recs.begin(), Recs.end());
        VPFreeVertexList(chain(Recs));
        break;
    case FreeOrder::EveryThirdAloneThenList: {
        std::vector<VPVertexStruct *> rest;
        for (size_t i = 0; i < Recs.size(); ++i) {
            if (i % 3 == 0)
                VPFreeVertex(Recs[i]);
            else
                rest.push_back(Recs[i]);
        }
        VPFreeVertexList(chain(rest));
        break;
    }
    case FreeOrder::Shuffled:
        std::shuffle(Recs.begin(), Recs.end(), std::mt19937(7));
        VPFreeVertexList(chain(Recs));
        break;
    }
}

TEST(RecordReuse, FreedRecordsComeBackOnceAndLiveOnesStayIntact)
{
    // Several blocks' worth of records, with a live polygon made between
    // every hundredth pair so that no block empties completely.
    constexpr int kRecords = 20000;
    for (FreeOrder order : {FreeOrder::AsOneList, FreeOrder::Reversed,
                            FreeOrder::EveryThirdAloneThenList, FreeOrder::Shuffled}) {
        SCOPED_TRACE(static_cast<int>(order));
        std::vector<VPVertexStruct *> recs;
        std::vector<VPPolygonStruct *> live;
        for (int i = 0; i < kRecords; ++i) {
            VPVertexStruct *v = VPAllocVertex2(nullptr);
            ASSERT_NE(v, nullptr);
            v->Coord[0] = i;
            recs.push_back(v);
            if (i % 100 == 0) {
                VPPolygonStruct *p = VPAllocPolygon(0, nullptr, nullptr);
                ASSERT_NE(p, nullptr);
                p->IAux = i;
                p->Plane[3] = -i;
                live.push_back(p);
            }
        }
        FreeIn(order, recs);
        std::vector<VPVertexStruct *> again;
        std::set<const void *> seen;
        for (VPPolygonStruct *p : live)
            seen.insert(p);
        for (int i = 0; i < kRecords; ++i) {
            VPVertexStruct *v = VPAllocVertex2(nullptr);
            ASSERT_NE(v, nullptr);
            EXPECT_TRUE(seen.insert(v).second) << "record handed out twice";
            EXPECT_EQ(v->Coord[0], 0.0);
            EXPECT_EQ(v->Attr, nullptr);
            v->Coord[0] = -1.0;
            again.push_back(v);
        }
        for (size_t k = 0; k < live.size(); ++k) {
            EXPECT_EQ(live[k]->IAux, static_cast<int>(k) * 100);
            EXPECT_EQ(live[k]->Plane[3], -100.0 * k);
            EXPECT_EQ(live[k]->PVertex, nullptr);
            VPFreePolygon(live[k]);
        }
        FreeIn(FreeOrder::AsOneList, again);
    }
}

// A burst of Records new vertices after a burst was freed around the Live
// records (record k * LiveEvery of it): every new record comes zeroed, no
// record is handed out twice, and the live ones kept their values. Frees all.
void BurstAgainAfterLiveRecords(int Records, const std::vector<VPVertexStruct *> &Live, int LiveEvery)
{
    std::vector<uintptr_t> made;
    made.reserve(static_cast<size_t>(Records) + Live.size());
    VPVertexStruct *head = nullptr;
    for (int i = 0; i < Records; ++i) {
        VPVertexStruct *v = VPAllocVertex2(head);
        ASSERT_NE(v, nullptr);
        ASSERT_EQ(v->Coord[0], 0.0);
        v->Coord[0] = -1.0;
        head = v;
        made.push_back(reinterpret_cast<uintptr_t>(v));
    }
    for (size_t k = 0; k < Live.size(); ++k) {
        EXPECT_EQ(Live[k]->Coord[0], static_cast<double>(k * static_cast<size_t>(LiveEvery)));
        made.push_back(reinterpret_cast<uintptr_t>(Live[k]));
        VPFreeVertex(Live[k]);
    }
    std::sort(made.begin(), made.end());
    EXPECT_EQ(std::adjacent_find(made.begin(), made.end()), made.end()) << "record handed out twice";
    VPFreeVertexList(head);
}

TEST(RecordReuse, MoreRecordsThanThePoolKeepsAreGivenBackAndMadeAgain)
{
    // More records than the emptied blocks kept between bursts, trimmed (so
    // that blocks go back to the system and are mapped again), with one record
    // in every few thousand kept alive across the burst: the blocks holding
    // those must keep their memory.
    constexpr int kRecords = 1200000, kLiveEvery = 4999;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        VPVertexStruct *head = nullptr;
        std::vector<VPVertexStruct *> live;
        for (int i = 0; i < kRecords; ++i) {
            VPVertexStruct *v = VPAllocVertex2(nullptr);
            ASSERT_NE(v, nullptr);
            v->Coord[0] = i;
            if (i % kLiveEvery == 0) {
                live.push_back(v);
                continue;
            }
            v->Pnext = head;
            head = v;
        }
        VPFreeVertexList(head);
        VornRecordPoolTrim();
        BurstAgainAfterLiveRecords(kRecords, live, kLiveEvery);
    }
}

// A burst of Records vertices numbered in order, checked and freed.
void BurstOfNumberedRecords(int Records)
{
    VPVertexStruct *head = nullptr;
    for (int i = 0; i < Records; ++i) {
        head = VPAllocVertex2(head);
        ASSERT_NE(head, nullptr);
        head->Coord[0] = i;
    }
    int i = Records;
    bool intact = true;
    for (const VPVertexStruct *v = head; v != nullptr; v = v->Pnext)
        intact = intact && v->Coord[0] == --i;
    EXPECT_TRUE(intact);
    EXPECT_EQ(i, 0);
    VPFreeVertexList(head);
}

TEST(RecordReuse, ABurstBeyondTheKeptBlocksGivesItsMemoryBack)
{
    // 320 MB of records, freed: the pool keeps 64 MiB of emptied blocks and
    // 192 MiB more until it is trimmed, and gives the rest back at once
    // (whole slabs unmapped); the trim gives back all beyond the 64 MiB, and
    // the next burst maps it again with every record intact.
    constexpr int kRecords = 4000000;
    VornRecordPoolTrim(); // whatever earlier tests left
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const long before = ResidentKilobytes();
        ASSERT_GT(before, 0);
        BurstOfNumberedRecords(kRecords);
        if (!kPooledRecords)
            continue;
        EXPECT_GT(ResidentKilobytes() - before, kKeptUntilTrimKb - kKeptKb - kSlackKb)
            << "the blocks beyond the bound are kept until the trim";
        EXPECT_LT(ResidentKilobytes() - before, kKeptUntilTrimKb + kSlackKb);
        EXPECT_GT(VornRecordPoolTrim(), static_cast<size_t>(kKeptUntilTrimKb - kKeptKb - kSlackKb) * 1024);
        EXPECT_LT(ResidentKilobytes() - before, kKeptKb + kSlackKb);
        EXPECT_EQ(VornRecordPoolTrim(), 0u) << "nothing left to trim";
    }
}

TEST(RecordReuse, APoolLeftAloneGivesTheBlocksBeyondTheBoundBackWhenUsedAgain)
{
    // 160 MB of records, freed and kept; after a quiet second the next uses
    // of the pool (a few records) trim it.
    VornRecordPoolTrim();
    const long before = ResidentKilobytes();
    BurstOfNumberedRecords(2000000);
    if (!kPooledRecords)
        return;
    EXPECT_GT(ResidentKilobytes() - before, 160 * 1000 - kKeptKb - kSlackKb);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    for (int i = 0; i < 100; ++i)
        VPFreeVertex(VPAllocVertex2(nullptr));
    EXPECT_LT(ResidentKilobytes() - before, kKeptKb + kSlackKb);
    EXPECT_EQ(VornRecordPoolTrim(), 0u);
}

TEST(RecordReuse, SlabsEmptiedInAnyOrderGoBackWholeAndComeBackIntact)
{
    // 160 MB of records freed in orders that empty the blocks of one slab
    // at scattered times, so that some are kept and some given back by the
    // trim: a slab
    // with no record left goes back whole, its kept blocks with it, and one
    // still holding a live record stays. The next burst then gets every
    // record once, zeroed, with the live ones untouched.
    constexpr int kRecords = 2000000, kLiveEvery = 50000;
    constexpr long kBlockKb = 256;
    VornRecordPoolTrim();
    for (FreeOrder order : {FreeOrder::Shuffled, FreeOrder::EveryThirdAloneThenList, FreeOrder::Reversed}) {
        SCOPED_TRACE(static_cast<int>(order));
        const long before = ResidentKilobytes();
        std::vector<VPVertexStruct *> burst, live;
        burst.reserve(kRecords);
        for (int i = 0; i < kRecords; ++i) {
            VPVertexStruct *v = VPAllocVertex2(nullptr);
            ASSERT_NE(v, nullptr);
            v->Coord[0] = i;
            (i % kLiveEvery == 0 ? live : burst).push_back(v);
        }
        FreeIn(order, burst);
        if (kPooledRecords) {
            // The blocks holding live records, and the test's own list of
            // the burst (16 MB, resident since the burst was made).
            const long liveKb = static_cast<long>(live.size()) * kBlockKb +
                                static_cast<long>(sizeof(void *)) * kRecords / 1024;
            EXPECT_LT(ResidentKilobytes() - before, kKeptUntilTrimKb + kSlackKb + liveKb);
            VornRecordPoolTrim();
            EXPECT_LT(ResidentKilobytes() - before, kKeptKb + kSlackKb + liveKb);
        }
        BurstAgainAfterLiveRecords(kRecords, live, kLiveEvery);
    }
}

} // namespace
