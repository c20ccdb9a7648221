// A kernel chain (shapes linked by Pnext: curves, trimmed surfaces, ...) as
// the members of a list object, for a function whose kernel call returns
// several shapes at once.
#ifndef VRN_MDLR_CHAIN_LIST_H
#define VRN_MDLR_CHAIN_LIST_H

#include "vp.h"

// Appends each shape of Chain (taken over, cut from the chain) to List as
// the object MakeObj makes of it, in chain order; returns List.
template <class Shape, class Make>
VPObjectStruct *VrnMdlrAppendChain(VPObjectStruct *List, Shape *Chain, Make MakeObj)
{
    while (Chain != nullptr) {
        Shape *next = Chain->Pnext;
        Chain->Pnext = nullptr;
        VPListObjectAppend(List, MakeObj(Chain));
        Chain = next;
    }
    return List;
}

// A new list object of the shapes of Chain, as VrnMdlrAppendChain.
template <class Shape, class Make> VPObjectStruct *VrnMdlrChainList(Shape *Chain, Make MakeObj)
{
    return VrnMdlrAppendChain(VPGenLISTObject(nullptr), Chain, MakeObj);
}

#endif
