// Memory of the vertex and polygon records (80 bytes each) and of attribute
// records (32 bytes). A tessellation makes and its caller later frees
// millions of them; one malloc and one free per record cost more than the
// geometry (and glibc defers the merging of those frees to the next large
// allocation). Records are carved instead out
// of 256 KiB blocks, handed out and taken back in batches under one lock;
// emptied blocks are kept up to a bound (so that the next tessellation does
// not fault its pages in again) and their memory is returned to the system
// beyond it. The blocks lie in 2 MiB slabs that the system may back with
// huge pages.
//
// Every vertex and polygon record must come from here (VPAllocVertex*,
// VPAllocPolygon and the copies do) and go back here (VPFree*). Under
// AddressSanitizer each cell is an ordinary allocation, so that misuse is
// still caught.
#ifndef VORN_COMMON_RECORD_POOL_H
#define VORN_COMMON_RECORD_POOL_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vp.h"

namespace vorn::pool
{

constexpr size_t kCellSize = 80;
static_assert(sizeof(VPVertexStruct) == kCellSize && sizeof(VPPolygonStruct) == kCellSize,
              "the records share one cell size");

// Fills Out with N cells (contents undefined); false, reported through the
// misc handler and with nothing kept, when memory runs out.
bool TakeCells(void **Out, int N);
// Gives N cells back (null entries are skipped).
void ReturnCells(void *const *Cells, int N);

// Attribute records (32 bytes) come from a pool of their own, through a
// small cache per thread: a tessellation with uv values makes one per
// vertex. TakeAttrCell gives null (reported) without memory; every record
// taken here goes back through ReturnAttrCell (null is skipped).
constexpr size_t kAttrCellSize = 32;
static_assert(sizeof(VornAttribStruct) == kAttrCellSize, "an attribute record fills its cell");
void *TakeAttrCell();
void ReturnAttrCell(void *Cell);
// Gives N attribute cells back at once (null entries are skipped).
void ReturnAttrCells(void *const *Cells, int N);

// Gives back to the system the emptied blocks both pools keep beyond their
// bound of 64 MiB (a burst leaves up to 192 MiB more, reused first by the
// next burst); returns their bytes. Cheap when there are none.
size_t TrimKeptBlocks();

// Which pool a supply or a batch of returns serves.
enum class CellKind { Record, Attribute };

// Cells are carved out of blocks of this size, aligned to it.
constexpr size_t kBlockSize = 256 * 1024;

// Consecutive cells of one block: First and the Length - 1 cells after it.
struct CellRun {
    char *First;
    int Length;
};
// Gives the cells of N runs back to the pool of Kind.
void ReturnRuns(CellKind Kind, const CellRun *Runs, int N);
// Appends to Out N record cells in runs, in the order a CellSupply would
// hand them out one by one (so that several threads can fill the parts of a
// list that one thread would have written, in the same memory); false
// (reported, nothing kept) without memory.
bool TakeRecordRuns(size_t N, std::vector<CellRun> &Out);

// Collects cells to give back and returns them in batches (and the rest
// when it goes out of scope). Cells given back one after the other in
// address order, rising (as a tessellation's records are, freed in the order
// they were made) or falling (a list built by prepending), collect as runs,
// a count each rather than a pointer per cell.
class CellReturns
{
  public:
    explicit CellReturns(CellKind Kind = CellKind::Record)
        : Kind(Kind), Size(Kind == CellKind::Record ? kCellSize : kAttrCellSize)
    {
    }
    CellReturns(const CellReturns &) = delete;
    CellReturns &operator=(const CellReturns &) = delete;
    ~CellReturns() { Flush(); }
    void Add(void *Cell)
    {
        char *cell = static_cast<char *>(Cell);
        if (cell == nullptr)
            return;
        if (BlockAddress(cell) == RunBlock) {
            CellRun &last = Runs[Count - 1];
            if (cell == RunEnd) {
                ++last.Length;
                RunEnd += Size;
                return;
            }
            if (cell + Size == last.First) {
                last.First = cell;
                ++last.Length;
                return;
            }
        }
        if (Count == kRuns)
            FlushFull();
        Runs[Count++] = {cell, 1};
        RunEnd = cell + Size;
        RunBlock = BlockAddress(cell);
    }
    void Flush()
    {
        ReturnRuns(Kind, Runs, Count);
        Count = 0;
        RunEnd = nullptr;
        RunBlock = 0;
    }

  private:
    static uintptr_t BlockAddress(const char *Cell)
    {
        return reinterpret_cast<uintptr_t>(Cell) & ~static_cast<uintptr_t>(kBlockSize - 1);
    }
    // A full batch goes back but for its last runs from the block of the
    // last one, which wait for the next batch: that block is then emptied
    // by one batch, not linked cell by cell into its free list first.
    void FlushFull();
    // Freeing records in (or against) the order they were made gives one
    // run per block, so that a batch empties whole blocks, and a block
    // emptied within one batch starts afresh without a free list written
    // through its cells (which would dirty every line that the walk has
    // only read).
    static constexpr int kRuns = 2048;
    const CellKind Kind;
    const size_t Size;
    CellRun Runs[kRuns];
    int Count = 0;
    char *RunEnd = nullptr; // the cell that would extend the last run upwards
    uintptr_t RunBlock = 0; // the last run's block (0: no run)
};

// Cells taken in batches for a burst of new records (a tessellation); the
// unused ones go back when it goes out of scope.
class CellSupply
{
  public:
    // Kind Attribute hands out attribute cells (kAttrCellSize bytes).
    explicit CellSupply(CellKind Kind = CellKind::Record)
        : Kind(Kind), Size(Kind == CellKind::Record ? kCellSize : kAttrCellSize)
    {
    }
    CellSupply(const CellSupply &) = delete;
    CellSupply &operator=(const CellSupply &) = delete;
    ~CellSupply() { ReturnUnused(); }
    // A zeroed vertex or polygon record, or null (reported) without memory.
    VPVertexStruct *Vertex() { return static_cast<VPVertexStruct *>(Zeroed()); }
    VPPolygonStruct *Polygon() { return static_cast<VPPolygonStruct *>(Zeroed()); }
    // A cell whose every byte the caller sets, or null (reported).
    void *Raw()
    {
        if (Next >= Count)
            return Refill();
        if (RunBase == nullptr)
            return Cells[Next++];
        char *cell = RunBase + static_cast<size_t>(Next++) * Size;
        // The cells are filled in address order: ask for the lines some
        // records ahead before they are written (far enough to cover the
        // latency of memory that has left the caches).
        __builtin_prefetch(cell + kWriteAheadCells * Size, 1);
        return cell;
    }

  private:
    void *Zeroed();
    void *Refill();
    void ReturnUnused();
    static constexpr int kBatch = 256;
    static constexpr size_t kWriteAheadCells = 24;
    const CellKind Kind;
    const size_t Size;
    // Cells Next .. Count - 1 are unused: consecutive from RunBase, or the
    // single cells of Cells when RunBase is null.
    char *RunBase = nullptr;
    void *Cells[kBatch];
    int Next = 0, Count = 0;
};

} // namespace vorn::pool

#endif
