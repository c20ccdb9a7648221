// List helpers for any record whose first member is its Pnext link.
#include "cagd.h"

namespace
{

struct Link {
    Link *Pnext;
};

Link *AsLink(const void *Record)
{
    return static_cast<Link *>(const_cast<void *>(Record));
}

} // namespace

extern "C" {

int CagdListLength(const void *List)
{
    int count = 0;
    for (const Link *l = AsLink(List); l != nullptr; l = l->Pnext)
        ++count;
    return count;
}

// List2 goes after the last record of List1; the result is the head of the whole.
void *CagdListAppend(void *List1, void *List2)
{
    if (List1 == nullptr)
        return List2;
    AsLink(CagdListLast(List1))->Pnext = AsLink(List2);
    return List1;
}

void *CagdListReverse(void *List)
{
    Link *reversed = nullptr;
    Link *rest = AsLink(List);
    while (rest != nullptr) {
        Link *next = rest->Pnext;
        rest->Pnext = reversed;
        reversed = rest;
        rest = next;
    }
    return reversed;
}

void *CagdListLast(const void *List)
{
    Link *l = AsLink(List);
    if (l == nullptr)
        return nullptr;
    while (l->Pnext != nullptr)
        l = l->Pnext;
    return l;
}

// Zero-based; null when the list is shorter or n is negative.
void *CagdListNth(const void *List, int n)
{
    if (n < 0)
        return nullptr;
    Link *l = AsLink(List);
    for (; l != nullptr && n > 0; --n)
        l = l->Pnext;
    return l;
}

} // extern "C"
