// The drops of a sand-art panel, kept for undo and redo. Records up to Pos
// are applied; those after it were undone and may be re-applied until a new
// drop replaces them. A record names the mask it was dropped with; masks are
// shared by the records made in a row and by the panel's current mask, so a
// mask is deleted with the last record using it, unless it is still current.
#ifndef SAND_ART_UNDO_STACK_H
#define SAND_ART_UNDO_STACK_H

#include <memory>
#include <type_traits>
#include <vector>

// Record: a type with a Mask pointer member that it does not own.
template <class Record> class SandArtUndoStack
{
  public:
    using MaskType = std::remove_pointer_t<decltype(Record::Mask)>;

    int Pos() const { return Position; }
    int Size() const { return static_cast<int>(Records.size()); }
    const Record *At(int Index) const { return Records[static_cast<size_t>(Index)].get(); }
    bool CanRedo() const { return Position + 1 < Size(); }

    // The record to take back (Pos moves before it), or null when none.
    Record *Undo()
    {
        if (Records.empty() || Position < 0)
            return nullptr;
        return Records[static_cast<size_t>(Position--)].get();
    }
    // The record to apply again (Pos moves onto it), or null when none.
    Record *Redo()
    {
        if (!CanRedo())
            return nullptr;
        return Records[static_cast<size_t>(++Position)].get();
    }
    // Whether the newest record was dropped with Mask.
    bool LastUses(const MaskType *Mask) const
    {
        return !Records.empty() && Records.back()->Mask == Mask;
    }
    // A new drop: the undone records go first (true when there were any).
    bool Push(std::unique_ptr<Record> R, const MaskType *Current)
    {
        const bool truncated = CanRedo();
        if (truncated)
            Truncate(Position + 1, Current);
        Records.push_back(std::move(R));
        Position++;
        return truncated;
    }
    // Deletes the records from the newest down to Index, and each mask whose
    // last user went, unless it is Current.
    void Truncate(int Index, const MaskType *Current)
    {
        if (Index < 0)
            Index = 0;
        while (Size() > Index) {
            std::unique_ptr<Record> gone = std::move(Records.back());
            Records.pop_back();
            MaskType *mask = gone->Mask;
            if (mask != nullptr && mask != Current && (Records.empty() || Records.back()->Mask != mask))
                delete mask;
        }
        if (Position > Size() - 1)
            Position = Size() - 1;
    }
    void Clear(const MaskType *Current) { Truncate(0, Current); }

  private:
    std::vector<std::unique_ptr<Record>> Records;
    int Position = -1;
};

#endif
