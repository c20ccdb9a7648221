// Chains of records (linked through Pnext) built up in order.
#ifndef VORN_VP_CHAIN_BUILD_H
#define VORN_VP_CHAIN_BUILD_H

namespace vorn::vp {

// The head of a chain being built and the link where the next record goes.
template <typename T>
struct ChainBuilder {
    T *Head = nullptr;
    T **Tail = &Head;

    // Record may be a chain itself: the next one goes after its last record.
    void Append(T *Record)
    {
        *Tail = Record;
        while (*Tail != nullptr)
            Tail = &(*Tail)->Pnext;
    }
};

// Every record of Chain through ConvertOne, whose result may be a chain of its
// own; the results are joined in order. When one conversion fails, what was
// built is freed with FreeList and null returned (the conversion has reported).
// An empty Chain gives null too.
template <typename Out, typename In, typename Convert>
Out *ConvertChain(const In *Chain, Convert &&ConvertOne, void (*FreeList)(Out *))
{
    ChainBuilder<Out> chain;
    for (const In *record = Chain; record != nullptr; record = record->Pnext) {
        Out *converted = ConvertOne(record);
        if (converted == nullptr) {
            FreeList(chain.Head);
            return nullptr;
        }
        chain.Append(converted);
    }
    return chain.Head;
}

} // namespace vorn::vp

#endif
