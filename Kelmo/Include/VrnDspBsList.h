// The growable array that crosses between the program and its plug-ins:
// items, count and capacity, with the capacity doubled when the array is
// full. The list owns its item array only; what a pointer item points to
// belongs to whoever put it there. The layout (pointer, two 32-bit counts)
// is part of the records the program and the plug-ins share. Header only,
// C++17, so that every plug-in compiles the same code.
#ifndef VRN_DSP_BS_LIST_H
#define VRN_DSP_BS_LIST_H

#include <cassert>
#include <cstdint>
#include <type_traits>

template <typename T>
class VrnDspBsList
{
  public:
    VrnDspBsList() : VrnDspBsList(5) {}
    explicit VrnDspBsList(uint32_t InitialCapacity)
        : Items(new T[InitialCapacity > 0 ? InitialCapacity : 1]()),
          Capacity(InitialCapacity > 0 ? InitialCapacity : 1)
    {
    }
    ~VrnDspBsList() { delete[] Items; }
    VrnDspBsList(const VrnDspBsList &) = delete;
    VrnDspBsList &operator=(const VrnDspBsList &) = delete;

    void Append(const T &Item)
    {
        if (NumItems == Capacity)
            Grow();
        Items[NumItems++] = Item;
    }

    // The item becomes item number Idx. Grows one step earlier than Append:
    // when two or fewer slots are free.
    // An index out of range asserts in a debug build and changes nothing in
    // a release build (a shift past the end would overwrite the heap).
    void Insert(const T &Item, uint32_t Idx)
    {
        assert(Idx <= NumItems && "Idx <= NumItems");
        if (Idx > NumItems)
            return;
        if (Idx == NumItems) {
            Append(Item);
            return;
        }
        if (NumItems + 1 >= Capacity - 1)
            Grow();
        for (uint32_t i = NumItems; i > Idx; i--)
            Items[i] = Items[i - 1];
        NumItems++;
        Items[Idx] = Item;
    }

    T Delete(uint32_t Idx)
    {
        assert(Idx < NumItems && "Idx < NumItems");
        if (Idx >= NumItems)
            return T();
        T removed = Items[Idx];
        NumItems--;
        for (uint32_t i = Idx; i < NumItems; i++)
            Items[i] = Items[i + 1];
        return removed;
    }

    const T &operator[](uint32_t Idx) const
    {
        assert(Idx < NumItems && "Idx < NumItems");
        return Items[Idx];
    }
    T &operator[](uint32_t Idx)
    {
        assert(Idx < NumItems && "Idx < NumItems");
        return Items[Idx];
    }

    // The address of item Idx; on an empty list the array's first slot.
    T *ItemAddr(uint32_t Idx)
    {
        assert((Idx < NumItems || NumItems == 0) && "Idx < NumItems || NumItems == 0");
        return &Items[Idx];
    }
    // The address of the last item; callers call it on non-empty lists only.
    T *Last()
    {
        assert(NumItems > 0);
        return &Items[NumItems - 1];
    }

    bool IsEmpty() const { return NumItems == 0; }
    uint32_t GetNumItems() const { return NumItems; }
    uint32_t GetCapacity() const { return Capacity; }

    // The former last item's slot (readable until the next insertion), or
    // null when the list is empty.
    T *Pop()
    {
        if (IsEmpty())
            return nullptr;
        NumItems--;
        return &Items[NumItems];
    }

    // With DeleteItems the items (pointers to objects with a virtual
    // destructor) are deleted first. The capacity stays.
    void DeleteAll(bool DeleteItems)
    {
        if constexpr (std::is_pointer_v<T> && std::is_class_v<std::remove_pointer_t<T>>) {
            if (DeleteItems)
                for (uint32_t i = 0; i < NumItems; i++)
                    delete Items[i];
        }
        NumItems = 0;
    }
    // The same under the name the object plug-ins use.
    void Clear(bool FreeItems) { DeleteAll(FreeItems); }

    // Removes the first entry equal to Item; the item itself is not destroyed.
    bool Remove(const T &Item)
    {
        for (uint32_t i = 0; i < NumItems; i++)
            if (Items[i] == Item) {
                Delete(i);
                return true;
            }
        return false;
    }

    void Swap(uint32_t First, uint32_t Second)
    {
        if (First >= NumItems || Second >= NumItems || First == Second)
            return;
        T item = Items[First];
        Items[First] = Items[Second];
        Items[Second] = item;
    }

  private:
    void Grow()
    {
        T *grown = new T[2 * Capacity]();
        for (uint32_t i = 0; i < NumItems; i++)
            grown[i] = Items[i];
        delete[] Items;
        Items = grown;
        Capacity *= 2;
    }

    T *Items;
    uint32_t NumItems = 0;
    uint32_t Capacity;
};

static_assert(sizeof(VrnDspBsList<void *>) == 16);

#endif
