/*
 * Keeps the items of a table in one heap block, where the type word decides both the size of an
 * item and what it owns. The Insert overloads check the table's kind, make a copy the table will
 * own, and let InsertItem place its bytes; if that fails, they release the copy. Whatever items
 * own is released by type, so FreeStrings has to run while Type and Length still describe the
 * block. Insertion may move the block, so item pointers obtained earlier must not be used
 * afterwards.
 */
#include "KelmoMdlrDllListVals.h"

#include <cstdlib>
#include <cstring>

#include "attr.h"
#include "misc.h"

namespace
{

size_t ItemSizeOf(VrnMdlrExprType Type)
{
    switch (Type) {
    case VRN_MDLR_NUMERIC_TABLE_EXPR:
        return sizeof(double);
    case VRN_MDLR_PT_VEC_TABLE_EXPR:
        return 3 * sizeof(double);
    case VRN_MDLR_CTLPT_TABLE_EXPR:
    case VRN_MDLR_2D_TABLE_EXPR:
        return sizeof(CagdCtlPtStruct);
    default:
        return sizeof(char *);
    }
}

// Zeroed room for Count items (at least one, so that the array is never null).
void *ZeroedItems(int Count, size_t ItemSize)
{
    // The zeroing matters beyond numbers: it gives null strings and null attribute lists, which
    // hold nothing to release.
    return std::calloc(Count > 0 ? static_cast<size_t>(Count) : 1, ItemSize);
}

} // namespace

KelmoMdlrDllListValsClass::KelmoMdlrDllListValsClass(VrnMdlrExprType NewType, int NewLength)
    : Length(NewLength > 0 ? NewLength : 0), Type(NewType)
{
    Items = ZeroedItems(Length, ItemSizeOf(Type));
}

KelmoMdlrDllListValsClass::~KelmoMdlrDllListValsClass()
{
    FreeStrings();
    std::free(Items);
}

size_t KelmoMdlrDllListValsClass::ItemSize() const
{
    return ItemSizeOf(Type);
}

void KelmoMdlrDllListValsClass::FreeStrings()
{
    if (Type == VRN_MDLR_CTLPT_TABLE_EXPR || Type == VRN_MDLR_2D_TABLE_EXPR) {
        for (int i = 0; i < Length; i++)
            AttrFreeAttributes(&GetCtlPt(i)->Attr);
        return;
    }
    // Numbers and points own nothing outside the block.
    if (!IsGenericType(Type))
        return;
    char **strings = static_cast<char **>(Items);
    for (int i = 0; i < Length; i++) {
        VornFree(strings[i]);
        strings[i] = nullptr;
    }
}

void KelmoMdlrDllListValsClass::Reset(int NewLength, VrnMdlrExprType NewType)
{
    // Must come before Type and Length change, since both tell it what the old block holds.
    FreeStrings();
    std::free(Items);
    if (NewType != VRN_MDLR_NO_EXPR)
        Type = NewType;
    Length = NewLength > 0 ? NewLength : 0;
    Items = ZeroedItems(Length, ItemSizeOf(Type));
}

bool KelmoMdlrDllListValsClass::InsertItem(int Index, const void *Item)
{
    if (Index < 0 || Index > Length)
        return false;
    const size_t size = ItemSize();
    void *grown = std::realloc(Items, (static_cast<size_t>(Length) + 1) * size);
    if (grown == nullptr)
        return false;
    // Stored only after success: a failed realloc leaves the old block valid and still in Items.
    Items = grown;
    char *bytes = static_cast<char *>(Items);
    // The ranges overlap, hence memmove. Inserting at 1 into three doubles moves 16 bytes from
    // offset 8 to offset 16, then the new item fills offset 8.
    std::memmove(bytes + (Index + 1) * size, bytes + Index * size, (Length - Index) * size);
    std::memcpy(bytes + Index * size, Item, size);
    Length++;
    return true;
}

bool KelmoMdlrDllListValsClass::Insert(int Index, const char *Text)
{
    if (!IsGenericType(Type))
        return false;
    char *copy = Text != nullptr ? VornStrdup(Text) : nullptr;
    // The address of the pointer is passed because the item is the pointer itself; on success the
    // table owns the string.
    if (InsertItem(Index, &copy))
        return true;
    VornFree(copy);
    return false;
}

bool KelmoMdlrDllListValsClass::Insert(int Index, const CagdCtlPtStruct *Point)
{
    if (Point == nullptr || (Type != VRN_MDLR_CTLPT_TABLE_EXPR && Type != VRN_MDLR_2D_TABLE_EXPR))
        return false;
    CagdCtlPtStruct copy = *Point;
    copy.Pnext = nullptr;
    // The struct copy still shares the caller's attributes, so they are duplicated to keep either
    // side from freeing the other's.
    copy.Attr = AttrCopyAttributes(Point->Attr);
    if (InsertItem(Index, &copy))
        return true;
    AttrFreeAttributes(&copy.Attr);
    return false;
}

void KelmoMdlrDllListValsClass::SetCtlPt(int i, const CagdCtlPtStruct *Point)
{
    CagdCtlPtStruct *item = GetCtlPt(i);
    // Copied before the old ones are freed, so that setting an item from itself still works.
    VornAttribStruct *attributes = AttrCopyAttributes(Point->Attr);
    AttrFreeAttributes(&item->Attr);
    *item = *Point;
    item->Pnext = nullptr;
    item->Attr = attributes;
}

bool KelmoMdlrDllListValsClass::Delete(int Index)
{
    if (Index < 0 || Index >= Length)
        return false;
    const size_t size = ItemSize();
    char *bytes = static_cast<char *>(Items);
    // What the item owns is released first, because the move below overwrites its only pointer.
    if (IsGenericType(Type))
        VornFree(static_cast<char **>(Items)[Index]);
    else if (Type == VRN_MDLR_CTLPT_TABLE_EXPR || Type == VRN_MDLR_2D_TABLE_EXPR)
        AttrFreeAttributes(&GetCtlPt(Index)->Attr);
    // Deleting item 1 of four doubles moves 16 bytes from offset 16 to offset 8. The block keeps
    // its size; only Length shrinks.
    std::memmove(bytes + Index * size, bytes + (Index + 1) * size, (Length - Index - 1) * size);
    Length--;
    return true;
}

bool KelmoMdlrDllListValsClass::SetString(int Index, const char *Text)
{
    // Index == Length is refused here, unlike in Insert, since only an existing item can be
    // replaced.
    if (!IsGenericType(Type) || Index < 0 || Index >= Length)
        return false;
    char **strings = static_cast<char **>(Items);
    VornFree(strings[Index]);
    strings[Index] = Text != nullptr ? VornStrdup(Text) : nullptr;
    return true;
}
