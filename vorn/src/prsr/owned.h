// Ownership of partly built kernel records while a file is read: a format
// error unwinds, and whatever was built so far is freed by these holders.
#ifndef VORN_PRSR_OWNED_H
#define VORN_PRSR_OWNED_H

#include <memory>

#include "prsr/token_source.h"
#include "vp.h"

namespace vorn::prsr {

template <auto FreeFn>
struct FreeWith {
    template <typename T>
    void operator()(T *Record) const
    {
        FreeFn(Record);
    }
};

// A constructor's result, or a format error when it could not allocate.
template <typename T>
T *Made(T *Record)
{
    if (Record == nullptr)
        Fail("not enough memory to build the object");
    return Record;
}

// One record (or one whole chain when FreeFn frees a chain).
template <typename T, auto FreeFn>
using Owned = std::unique_ptr<T, FreeWith<FreeFn>>;

using OwnedObject = Owned<VPObjectStruct, VPFreeObject>;

// A Pnext chain grown at its tail.
template <typename T, auto FreeListFn>
class OwnedChain {
public:
    OwnedChain() = default;
    OwnedChain(const OwnedChain &) = delete;
    OwnedChain &operator=(const OwnedChain &) = delete;
    ~OwnedChain()
    {
        if (head_ != nullptr)
            FreeListFn(head_);
    }

    // Takes Record (and whatever chain hangs from it).
    void Append(T *Record)
    {
        *tail_ = Record;
        while (*tail_ != nullptr)
            tail_ = &(*tail_)->Pnext;
    }
    T *Head() const { return head_; }
    T *Release()
    {
        T *head = head_;
        head_ = nullptr;
        tail_ = &head_;
        return head;
    }

private:
    T *head_ = nullptr;
    T **tail_ = &head_;
};

// An attribute list being read.
class OwnedAttrs {
public:
    OwnedAttrs() = default;
    OwnedAttrs(const OwnedAttrs &) = delete;
    OwnedAttrs &operator=(const OwnedAttrs &) = delete;
    OwnedAttrs(OwnedAttrs &&Other) noexcept : list_(Other.list_) { Other.list_ = nullptr; }
    ~OwnedAttrs() { AttrFreeAttributes(&list_); }

    VornAttribStruct **Slot() { return &list_; }
    const VornAttribStruct *Get() const { return list_; }
    // Replaces what Target holds with this list.
    void MoveTo(VornAttribStruct *&Target)
    {
        AttrFreeAttributes(&Target);
        Target = list_;
        list_ = nullptr;
    }

private:
    VornAttribStruct *list_ = nullptr;
};

} // namespace vorn::prsr

#endif
