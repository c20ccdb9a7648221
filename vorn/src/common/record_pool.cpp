// Blocks of record cells (see record_pool.h).
#include "common/record_pool.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "misc.h"

namespace vorn::pool
{

namespace
{

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr size_t kBlockSize = 256 * 1024;
constexpr size_t kHeaderSize = 64;
constexpr int kCellsPerBlock = static_cast<int>((kBlockSize - kHeaderSize) / kCellSize);
// Emptied blocks kept for the next burst of records: 64 MiB.
constexpr int kMaxEmptyBlocks = 256;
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
};
static_assert(sizeof(Block) <= kHeaderSize, "the header fits before the first cell");

class Pool
{
  public:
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
        const int n = std::min(Max, kCellsPerBlock - b->Fresh);
        *Base = reinterpret_cast<char *>(b) + kHeaderSize + static_cast<size_t>(b->Fresh) * kCellSize;
        b->Fresh += n;
        if (b->Live == 0) {
            b->Emptied = false;
            --EmptyBlocks;
        }
        b->Live += n;
        if (b->Fresh == kCellsPerBlock)
            Unlink(b);
        return n;
    }

    void Return(void *const *Cells, int N)
    {
        std::lock_guard<std::mutex> hold(Lock);
        // Counts first: a block that the batch empties starts afresh and
        // needs none of its cells linked (nor their memory written again).
        for (int i = 0; i < N; ++i)
            if (Cells[i] != nullptr)
                --BlockOf(Cells[i])->Live;
        Block *release = nullptr;
        for (int i = 0; i < N; ++i)
            if (Cells[i] != nullptr)
                Settle(Cells[i], release);
        FreeBlocks(release);
    }

  private:
    static void FreeBlocks(Block *List)
    {
        while (List != nullptr) {
            Block *next = List->Next;
            List->Magic = 0;
            std::free(List);
            List = next;
        }
    }

    static Block *BlockOf(void *Cell)
    {
        Block *b = reinterpret_cast<Block *>(reinterpret_cast<uintptr_t>(Cell) &
                                             ~static_cast<uintptr_t>(kBlockSize - 1));
        assert(b->Magic == kBlockMagic);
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
        void *mem = nullptr;
        if (posix_memalign(&mem, kBlockSize, kBlockSize) != 0)
            return nullptr;
        Block *b = static_cast<Block *>(mem);
        b->Magic = kBlockMagic;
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
                   static_cast<size_t>(b->Fresh++) * kCellSize;
        }
        if (b->Live++ == 0) {
            b->Emptied = false;
            --EmptyBlocks;
        }
        if (b->Free == nullptr && b->Fresh == kCellsPerBlock)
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
        if (EmptyBlocks < kMaxEmptyBlocks) {
            ++EmptyBlocks;
            if (!b->Listed)
                Link(b);
            return;
        }
        if (b->Listed)
            Unlink(b);
        b->Next = Release;
        Release = b;
    }

    std::mutex Lock;
    Block *Avail = nullptr;
    int EmptyBlocks = 0;
};

// Never destroyed: records may still be freed by other objects' destructors
// at exit.
Pool &ThePool()
{
    static Pool *pool = new Pool;
    return *pool;
}

} // namespace

bool TakeCells(void **Out, int N)
{
    bool ok = true;
    if (kPooled) {
        ok = ThePool().Take(Out, N);
    }
    else {
        for (int i = 0; i < N && ok; ++i) {
            Out[i] = std::malloc(kCellSize);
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

void ReturnCells(void *const *Cells, int N)
{
    if (N <= 0)
        return;
    if (kPooled) {
        ThePool().Return(Cells, N);
        return;
    }
    for (int i = 0; i < N; ++i)
        std::free(Cells[i]);
}

void *CellSupply::Refill()
{
    Next = Count = 0;
    RunBase = nullptr;
    if (kPooled) {
        Count = ThePool().TakeRun(&RunBase, kBatch);
        if (Count > 0)
            return RunBase + static_cast<size_t>(Next++) * kCellSize;
        RunBase = nullptr;
    }
    if (!TakeCells(Cells, kBatch))
        return nullptr;
    Count = kBatch;
    return Cells[Next++];
}

void CellSupply::ReturnUnused()
{
    if (RunBase == nullptr) {
        ReturnCells(Cells + Next, Count - Next);
        return;
    }
    for (int i = Next; i < Count; ++i)
        Cells[i - Next] = RunBase + static_cast<size_t>(i) * kCellSize;
    ReturnCells(Cells, Count - Next);
}

void *CellSupply::Zeroed()
{
    void *cell = Raw();
    if (cell != nullptr)
        std::memset(cell, 0, kCellSize);
    return cell;
}

} // namespace vorn::pool
