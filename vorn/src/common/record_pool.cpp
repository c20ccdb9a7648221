// Blocks of record cells (see record_pool.h).
#include "common/record_pool.h"
#include "common/asan_build.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include "misc.h"

namespace vorn::pool
{

namespace
{

#if defined(VORN_ASAN_BUILD)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr size_t kHeaderSize = 64;
// Blocks are carved out of slabs mapped on their own, one huge page each
// where the system grants it: a mesh of tens of megabytes then spans a few
// dozen translations instead of thousands of 4 KiB pages, which the making
// and the freeing walk would otherwise miss in the TLB page after page.
constexpr size_t kSlabSize = 2 * 1024 * 1024;
constexpr int kBlocksPerSlab = static_cast<int>(kSlabSize / kBlockSize);
static_assert(kSlabSize % kBlockSize == 0, "a slab holds whole blocks");
// Emptied blocks kept for the next burst of records: 64 MiB.
constexpr int kMaxEmptyBlocks = 256;
// Emptied blocks kept beyond those until the pool is trimmed: 192 MiB more.
// A step that outgrows the kept blocks (a Catmull-Clark step of 50 000 quads
// makes 80 MB) would otherwise have the system zero fresh pages for the
// excess every time; 256 MiB in all covers steps of three times the kept
// size. The program trims when it goes idle and when a script ends, and the
// pool trims itself when it is used again after a quiet second (see Touched).
constexpr int kMaxRecentBlocks = 768;
constexpr long long kQuietNanoseconds = 1000000000LL;
constexpr unsigned kQuietUses = 32;
constexpr uint64_t kBlockMagic = 0x4b656c6d6f43656cULL;

struct FreeCell {
    FreeCell *Next;
};

// The header at the start of every block; a cell finds its block by masking
// its address.
struct Block {
    uint64_t Magic;
    Block *Prev, *Next; // the list of blocks with free cells
    FreeCell *Free;     // cells given back
    int Live;           // cells handed out
    int Fresh;          // cells never handed out start here
    bool Listed;
    bool Emptied;       // no cell handed out (counted in the pool's empty blocks)
    int SlabSpare;      // in a slab's first block: its blocks on the spare list
};
static_assert(sizeof(Block) <= kHeaderSize, "the header fits before the first cell");

class Pool
{
  public:
    // Blocks of cells of one size; the size is in the blocks' mark, so a
    // cell given back to the other pool is caught in debug builds.
    explicit Pool(size_t CellBytes)
        : CellSize(CellBytes), CellsPerBlock(static_cast<int>((kBlockSize - kHeaderSize) / CellBytes)),
          Magic(kBlockMagic ^ CellBytes)
    {
    }

    bool Take(void **Out, int N)
    {
        std::lock_guard<std::mutex> hold(Lock);
        for (int i = 0; i < N; ++i) {
            Out[i] = TakeOne();
            if (Out[i] == nullptr) {
                for (int k = 0; k < i; ++k)
                    --BlockOf(Out[k])->Live;
                Block *release = nullptr;
                for (int k = 0; k < i; ++k)
                    Settle(Out[k], release);
                FreeBlocks(release);
                return false;
            }
        }
        Touched();
        return true;
    }

    // Up to Max consecutive cells from the fresh tail of the first block
    // with free cells; 0 when that block has given cells back (the caller
    // then takes single cells).
    int TakeRun(char **Base, int Max)
    {
        std::lock_guard<std::mutex> hold(Lock);
        Block *b = Avail != nullptr ? Avail : NewBlock();
        if (b == nullptr || b->Free != nullptr)
            return 0;
        const int n = std::min(Max, CellsPerBlock - b->Fresh);
        *Base = reinterpret_cast<char *>(b) + kHeaderSize + static_cast<size_t>(b->Fresh) * CellSize;
        b->Fresh += n;
        if (b->Live == 0) {
            b->Emptied = false;
            --EmptyBlocks;
        }
        b->Live += n;
        if (b->Fresh == CellsPerBlock)
            Unlink(b);
        Touched();
        return n;
    }

    void Return(void *const *Cells, int N)
    {
        std::lock_guard<std::mutex> hold(Lock);
        // Counts first: a block that the batch empties starts afresh and
        // needs none of its cells linked (nor their memory written again).
        // Lists come back mostly in the order they were made, so the cells
        // are taken in runs of one block.
        ForEachRun(Cells, N, [](Block *B, void *const *, int Run) { B->Live -= Run; });
        Block *release = nullptr;
        ForEachRun(Cells, N, [&](Block *B, void *const *Run, int Length) {
            // An emptied block is settled once for the run.
            for (int k = 0; k < (B->Live > 0 ? Length : 1); ++k)
                Settle(Run[k], release);
        });
        FreeBlocks(release);
        Touched();
    }

    // Runs of consecutive cells, each within one block (see Return).
    void ReturnRuns(const CellRun *Runs, int N)
    {
        std::lock_guard<std::mutex> hold(Lock);
        for (int r = 0; r < N; ++r)
            BlockOf(Runs[r].First)->Live -= Runs[r].Length;
        Block *release = nullptr;
        for (int r = 0; r < N; ++r) {
            const CellRun &run = Runs[r];
            // An emptied block is settled once for the run.
            const int settle = BlockOf(run.First)->Live > 0 ? run.Length : 1;
            for (int k = 0; k < settle; ++k)
                Settle(run.First + static_cast<size_t>(k) * CellSize, release);
        }
        FreeBlocks(release);
        Touched();
    }

    // Gives back the emptied blocks kept beyond the bound; their bytes.
    size_t Trim()
    {
        if (!HoldsRecent.load(std::memory_order_relaxed))
            return 0;
        std::lock_guard<std::mutex> hold(Lock);
        return TrimLocked();
    }

  private:
    // Blocks of slabs that hold no record go first: such a slab is unmapped
    // whole, and the blocks kept in other slabs keep their huge pages.
    size_t TrimLocked()
    {
        const int had = EmptyBlocks;
        for (Block *b = Avail; b != nullptr && EmptyBlocks > kMaxEmptyBlocks;) {
            Block *next = b->Next;
            if (b->Live == 0 && SlabIsEmpty(SlabOf(b))) {
                Unlink(b);
                --EmptyBlocks;
                b->Next = nullptr;
                FreeBlocks(b); // the slab's other kept blocks leave the list too
                next = Avail;
            }
            b = next;
        }
        Block *release = nullptr;
        for (Block *b = Avail; b != nullptr && EmptyBlocks > kMaxEmptyBlocks;) {
            Block *next = b->Next;
            if (b->Live == 0) {
                Unlink(b);
                --EmptyBlocks;
                b->Next = release;
                release = b;
            }
            b = next;
        }
        FreeBlocks(release);
        HoldsRecent.store(false, std::memory_order_relaxed);
        QuietSince = 0;
        return static_cast<size_t>(had - EmptyBlocks) * kBlockSize;
    }

    // After every use, under the lock: blocks held beyond the bound are
    // given back once the pool was used fewer than kQuietUses times in the
    // quiet interval, so that a caller that never trims does not hold them
    // for good. The clock is read on the first use beyond the bound and on
    // every kQuietUses-th after it (reading it on every use cost 4 ns of a
    // 10 ns record); below the bound this is one comparison.
    void Touched()
    {
        if (EmptyBlocks <= kMaxEmptyBlocks) {
            QuietSince = 0;
            return;
        }
        if (QuietSince != 0 && ++Uses % kQuietUses != 0)
            return;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
        const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
        if (QuietSince != 0 && ns - QuietSince >= kQuietNanoseconds)
            TrimLocked();
        else
            QuietSince = ns;
    }

    // A spare block's pages (all but its header's, given back) faulted in
    // with one call: page by page, the block's first use took 63 faults,
    // each a costly trip through the system (more so on a virtual machine).
    // Only advice: where the call is missing or fails, the pages fault as
    // before.
    static void PopulateSpare(Block *B)
    {
#if defined(MADV_POPULATE_WRITE)
        static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        if (page > 0 && page < kBlockSize)
            madvise(reinterpret_cast<char *>(B) + page, kBlockSize - page, MADV_POPULATE_WRITE);
#else
        (void)B;
#endif
    }

    // A slab aligned to its size (so that it can be one huge page), or null.
    static char *MapSlab()
    {
        // Twice the size is mapped and the unaligned ends are given back.
        void *mem = mmap(nullptr, 2 * kSlabSize, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mem == MAP_FAILED)
            return nullptr;
        char *start = static_cast<char *>(mem);
        char *slab = reinterpret_cast<char *>((reinterpret_cast<uintptr_t>(start) + kSlabSize - 1) &
                                              ~static_cast<uintptr_t>(kSlabSize - 1));
        if (slab > start)
            munmap(start, static_cast<size_t>(slab - start));
        char *end = slab + kSlabSize;
        if (end < start + 2 * kSlabSize)
            munmap(end, static_cast<size_t>(start + 2 * kSlabSize - end));
        // Only advice: without huge pages the slab is ordinary memory.
        madvise(slab, kSlabSize, MADV_HUGEPAGE);
        return slab;
    }

    // Blocks beyond the kept empty ones give their memory back to the
    // system but for the page of the header, which keeps them listed as
    // spare for the next new block (their address space stays reserved).
    // A slab whose blocks are all spare is unmapped whole: the next slab is
    // then faulted in as one huge page again rather than page by page (a
    // burst beyond the kept blocks used to pay thousands of small faults,
    // each time).
    void FreeBlocks(Block *List)
    {
        static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        while (List != nullptr) {
            Block *next = List->Next;
            List->Magic = 0;
            if (page > 0 && page < kBlockSize)
                madvise(reinterpret_cast<char *>(List) + page, kBlockSize - page, MADV_DONTNEED);
            LinkSpare(List);
            Block *first = SlabOf(List);
            ++first->SlabSpare;
            if (SlabIsEmpty(first)) {
                for (int k = 0; k < kBlocksPerSlab; ++k) {
                    Block *b = reinterpret_cast<Block *>(reinterpret_cast<char *>(first) + k * kBlockSize);
                    if (b->Magic == 0) {
                        UnlinkSpare(b);
                        continue;
                    }
                    // A kept empty block goes with its slab; the next
                    // block emptied is kept in its place.
                    Unlink(b);
                    --EmptyBlocks;
                }
                munmap(first, kSlabSize);
            }
            List = next;
        }
    }

    // No block of the slab holds a cell: each is spare, or empty and kept.
    // Such a slab is unmapped whole (its kept blocks with it) rather than
    // left half given back: a block given back inside a slab splits its
    // huge page, and is faulted in again page by page when it is used next,
    // burst after burst.
    bool SlabIsEmpty(Block *First) const
    {
        if (First->SlabSpare == kBlocksPerSlab)
            return true;
        const char *slab = reinterpret_cast<const char *>(First);
        if (UncarvedBlocks > 0 && Uncarved > slab && Uncarved < slab + kSlabSize)
            return false; // still being carved
        for (int k = 0; k < kBlocksPerSlab; ++k) {
            const Block *b = reinterpret_cast<const Block *>(slab + k * kBlockSize);
            // (A block emptied in this batch and not kept is not listed:
            // it is given back, and the slab looked at again, in its turn.)
            if (b->Magic != 0 && !(b->Emptied && b->Live == 0 && b->Listed))
                return false;
        }
        return true;
    }

    static Block *SlabOf(Block *B)
    {
        return reinterpret_cast<Block *>(reinterpret_cast<uintptr_t>(B) & ~static_cast<uintptr_t>(kSlabSize - 1));
    }

    void LinkSpare(Block *B)
    {
        B->Prev = nullptr;
        B->Next = Spare;
        if (Spare != nullptr)
            Spare->Prev = B;
        Spare = B;
    }

    void UnlinkSpare(Block *B)
    {
        if (B->Prev != nullptr)
            B->Prev->Next = B->Next;
        else
            Spare = B->Next;
        if (B->Next != nullptr)
            B->Next->Prev = B->Prev;
    }

    // Visit(block, first cell, length) for every run of consecutive cells of
    // one block among Cells[0 .. N - 1] (null entries skipped).
    template <class VisitFn> void ForEachRun(void *const *Cells, int N, VisitFn &&Visit) const
    {
        for (int i = 0; i < N;) {
            if (Cells[i] == nullptr) {
                ++i;
                continue;
            }
            Block *b = BlockOf(Cells[i]);
            const uintptr_t base = reinterpret_cast<uintptr_t>(b);
            int end = i + 1;
            while (end < N && reinterpret_cast<uintptr_t>(Cells[end]) - base < kBlockSize)
                ++end;
            Visit(b, Cells + i, end - i);
            i = end;
        }
    }

    Block *BlockOf(void *Cell) const
    {
        Block *b = reinterpret_cast<Block *>(reinterpret_cast<uintptr_t>(Cell) &
                                             ~static_cast<uintptr_t>(kBlockSize - 1));
        assert(b->Magic == Magic);
        return b;
    }

    void Link(Block *B)
    {
        B->Prev = nullptr;
        B->Next = Avail;
        if (Avail != nullptr)
            Avail->Prev = B;
        Avail = B;
        B->Listed = true;
    }

    void Unlink(Block *B)
    {
        if (B->Prev != nullptr)
            B->Prev->Next = B->Next;
        else
            Avail = B->Next;
        if (B->Next != nullptr)
            B->Next->Prev = B->Prev;
        B->Listed = false;
    }

    Block *NewBlock()
    {
        Block *b = Spare;
        if (b != nullptr) {
            UnlinkSpare(b);
            --SlabOf(b)->SlabSpare;
            PopulateSpare(b);
        }
        else {
            if (UncarvedBlocks == 0) {
                Uncarved = MapSlab();
                if (Uncarved == nullptr)
                    return nullptr;
                UncarvedBlocks = kBlocksPerSlab;
            }
            b = reinterpret_cast<Block *>(Uncarved);
            Uncarved += kBlockSize;
            --UncarvedBlocks;
        }
        b->Magic = Magic;
        b->Free = nullptr;
        b->Live = 0;
        b->Fresh = 0;
        b->Emptied = true;
        Link(b);
        ++EmptyBlocks;
        return b;
    }

    void *TakeOne()
    {
        Block *b = Avail != nullptr ? Avail : NewBlock();
        if (b == nullptr)
            return nullptr;
        void *cell;
        if (b->Free != nullptr) {
            cell = b->Free;
            b->Free = b->Free->Next;
        }
        else {
            cell = reinterpret_cast<char *>(b) + kHeaderSize +
                   static_cast<size_t>(b->Fresh++) * CellSize;
        }
        if (b->Live++ == 0) {
            b->Emptied = false;
            --EmptyBlocks;
        }
        if (b->Free == nullptr && b->Fresh == CellsPerBlock)
            Unlink(b);
        return cell;
    }

    // Gives Cell back to its block, whose live count is lowered already.
    // A block left empty beyond the kept number goes on Release, to be freed
    // once no cell of the batch can point into it any more.
    void Settle(void *Cell, Block *&Release)
    {
        Block *b = BlockOf(Cell);
        if (b->Live > 0) {
            FreeCell *f = static_cast<FreeCell *>(Cell);
            f->Next = b->Free;
            b->Free = f;
            if (!b->Listed)
                Link(b);
            return;
        }
        if (b->Emptied)
            return;
        // All cells are free: the block starts afresh, handing its cells out
        // in address order again rather than along the scattered free list.
        b->Emptied = true;
        b->Free = nullptr;
        b->Fresh = 0;
        if (EmptyBlocks < kMaxEmptyBlocks + kMaxRecentBlocks) {
            if (++EmptyBlocks > kMaxEmptyBlocks)
                HoldsRecent.store(true, std::memory_order_relaxed);
            if (!b->Listed)
                Link(b);
            return;
        }
        if (b->Listed)
            Unlink(b);
        b->Next = Release;
        Release = b;
    }

    const size_t CellSize;
    const int CellsPerBlock;
    const uint64_t Magic;
    std::mutex Lock;
    Block *Avail = nullptr;
    int EmptyBlocks = 0;
    Block *Spare = nullptr;     // blocks given back to the system, to be used again (a list
                                // through Prev and Next)
    char *Uncarved = nullptr;   // the rest of the newest slab
    int UncarvedBlocks = 0;
    std::atomic<bool> HoldsRecent{false}; // emptied blocks kept beyond the bound (maybe)
    long long QuietSince = 0;             // when the clock was last read holding them (ns), or 0
    unsigned Uses = 0;                    // uses since then, roughly
};

// Never destroyed: records may still be freed by other objects' destructors
// at exit.
Pool &ThePool()
{
    static Pool *pool = new Pool(kCellSize);
    return *pool;
}

Pool &TheAttrPool()
{
    static Pool *pool = new Pool(kAttrCellSize);
    return *pool;
}

bool TakeFrom(Pool &From, size_t CellBytes, void **Out, int N)
{
    bool ok = true;
    if (kPooled) {
        ok = From.Take(Out, N);
    }
    else {
        for (int i = 0; i < N && ok; ++i) {
            Out[i] = std::malloc(CellBytes);
            if (Out[i] == nullptr) {
                for (int k = 0; k < i; ++k)
                    std::free(Out[k]);
                ok = false;
            }
        }
    }
    if (!ok)
        VornFatalError("VornMalloc: not enough memory\n");
    return ok;
}

void ReturnTo(Pool &To, void *const *Cells, int N)
{
    if (N <= 0)
        return;
    if (kPooled) {
        To.Return(Cells, N);
        return;
    }
    for (int i = 0; i < N; ++i)
        std::free(Cells[i]);
}

// Attribute records cached per thread: one is made and freed per vertex of
// a tessellation with uv values, so the pool's lock is taken once per batch.
// Under AddressSanitizer nothing is cached (every record its own allocation).
constexpr int kAttrBatch = kPooled ? 64 : 0;

struct AttrCellCache {
    void *Cells[2 * kAttrBatch + 1];
    int Count = 0; // -1 once the thread's cache is gone
    ~AttrCellCache()
    {
        ReturnTo(TheAttrPool(), Cells, Count);
        Count = -1;
    }
};
thread_local AttrCellCache AttrCache;

} // namespace

bool TakeCells(void **Out, int N)
{
    return TakeFrom(ThePool(), kCellSize, Out, N);
}

void ReturnCells(void *const *Cells, int N)
{
    ReturnTo(ThePool(), Cells, N);
}

bool TakeRecordRuns(size_t N, std::vector<CellRun> &Out)
{
    const size_t had = Out.size();
    Pool &from = ThePool();
    while (N > 0) {
        char *base = nullptr;
        const int want = static_cast<int>(std::min<size_t>(N, kBlockSize / kCellSize));
        int n = kPooled ? from.TakeRun(&base, want) : 0;
        if (n == 0) {
            void *cell = nullptr;
            if (!TakeFrom(from, kCellSize, &cell, 1)) {
                ReturnRuns(CellKind::Record, Out.data() + had, static_cast<int>(Out.size() - had));
                Out.resize(had);
                return false;
            }
            base = static_cast<char *>(cell);
            n = 1;
        }
        Out.push_back({base, n});
        N -= static_cast<size_t>(n);
    }
    return true;
}

size_t TrimKeptBlocks()
{
    if (!kPooled)
        return 0;
    return ThePool().Trim() + TheAttrPool().Trim();
}

void *TakeAttrCell()
{
    AttrCellCache &cache = AttrCache;
    if (cache.Count > 0)
        return cache.Cells[--cache.Count];
    if (cache.Count == 0 && kAttrBatch > 0 && TakeFrom(TheAttrPool(), kAttrCellSize, cache.Cells, kAttrBatch)) {
        cache.Count = kAttrBatch - 1;
        return cache.Cells[cache.Count];
    }
    void *cell = nullptr;
    return TakeFrom(TheAttrPool(), kAttrCellSize, &cell, 1) ? cell : nullptr;
}

void ReturnAttrCell(void *Cell)
{
    if (Cell == nullptr)
        return;
    AttrCellCache &cache = AttrCache;
    if (kAttrBatch > 0 && cache.Count >= 0) {
        if (cache.Count == 2 * kAttrBatch) {
            ReturnTo(TheAttrPool(), cache.Cells + kAttrBatch, kAttrBatch);
            cache.Count = kAttrBatch;
        }
        cache.Cells[cache.Count++] = Cell;
        return;
    }
    ReturnTo(TheAttrPool(), &Cell, 1);
}

void ReturnAttrCells(void *const *Cells, int N)
{
    ReturnTo(TheAttrPool(), Cells, N);
}

void ReturnRuns(CellKind Kind, const CellRun *Runs, int N)
{
    if (N <= 0)
        return;
    Pool &to = Kind == CellKind::Record ? ThePool() : TheAttrPool();
    if (kPooled) {
        to.ReturnRuns(Runs, N);
        return;
    }
    const size_t size = Kind == CellKind::Record ? kCellSize : kAttrCellSize;
    for (int r = 0; r < N; ++r)
        for (int k = 0; k < Runs[r].Length; ++k)
            std::free(Runs[r].First + static_cast<size_t>(k) * size);
}

void CellReturns::FlushFull()
{
    // The trailing runs of the last run's block (all of them when that is
    // the whole batch).
    const uintptr_t block = BlockAddress(Runs[Count - 1].First);
    int start = Count - 1;
    while (start > 0 && BlockAddress(Runs[start - 1].First) == block)
        --start;
    if (start == 0)
        start = Count;
    ReturnRuns(Kind, Runs, start);
    std::memmove(Runs, Runs + start, static_cast<size_t>(Count - start) * sizeof(CellRun));
    Count -= start;
    if (Count == 0) {
        RunEnd = nullptr;
        RunBlock = 0;
    }
}

void *CellSupply::Refill()
{
    Pool &from = Kind == CellKind::Record ? ThePool() : TheAttrPool();
    Next = Count = 0;
    RunBase = nullptr;
    if (kPooled) {
        Count = from.TakeRun(&RunBase, kBatch);
        if (Count > 0)
            return RunBase + static_cast<size_t>(Next++) * Size;
        RunBase = nullptr;
    }
    if (!TakeFrom(from, Size, Cells, kBatch))
        return nullptr;
    Count = kBatch;
    return Cells[Next++];
}

void CellSupply::ReturnUnused()
{
    Pool &to = Kind == CellKind::Record ? ThePool() : TheAttrPool();
    if (RunBase == nullptr) {
        ReturnTo(to, Cells + Next, Count - Next);
        return;
    }
    for (int i = Next; i < Count; ++i)
        Cells[i - Next] = RunBase + static_cast<size_t>(i) * Size;
    ReturnTo(to, Cells, Count - Next);
}

void *CellSupply::Zeroed()
{
    void *cell = Raw();
    if (cell != nullptr)
        std::memset(cell, 0, Size);
    return cell;
}

} // namespace vorn::pool
