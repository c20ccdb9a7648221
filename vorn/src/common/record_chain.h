// Copy and free of Pnext-linked chains of records, keeping their order.
#ifndef VORN_COMMON_RECORD_CHAIN_H
#define VORN_COMMON_RECORD_CHAIN_H

namespace vorn
{

template <typename Record, typename FreeOne> void FreeChain(Record *List, FreeOne freeOne)
{
    while (List != nullptr) {
        Record *next = List->Pnext;
        freeOne(List);
        List = next;
    }
}

// Copies every record with copyOne; when one copy fails the partial chain is
// freed and null returned (the failing copy has reported already).
template <typename Record, typename CopyOne, typename FreeOne>
Record *CopyChain(const Record *List, CopyOne copyOne, FreeOne freeOne)
{
    Record *head = nullptr;
    Record **tail = &head;
    for (const Record *src = List; src != nullptr; src = src->Pnext) {
        Record *copy = copyOne(src);
        if (copy == nullptr) {
            FreeChain(head, freeOne);
            return nullptr;
        }
        *tail = copy;
        tail = &copy->Pnext;
    }
    return head;
}

} // namespace vorn

#endif
