// Process-wide settings of the data-file readers. Every setter stores whatever
// int it is given (the interpreter's query value included: it stores it and at
// once restores the previous value it got back) and returns the previous value.
#include "vp.h"

#include <atomic>

#include "prsr/vp_settings.h"

namespace {

std::atomic<int> FlattenFlag{FALSE};
std::atomic<int> PropagateAttrsFlag{TRUE};
std::atomic<int> PolyListCircFlag{FALSE};
std::atomic<int> ReadOneObjectFlag{FALSE};

} // namespace

namespace vorn {

bool FlattenObjects()
{
    return FlattenFlag.load() != FALSE;
}

bool PropagateAttrs()
{
    return PropagateAttrsFlag.load() != FALSE;
}

bool PolyListCirc()
{
    return PolyListCircFlag.load() != FALSE;
}

bool ReadOneObject()
{
    return ReadOneObjectFlag.load() != FALSE;
}

} // namespace vorn

extern "C" {

VornBType VPSetFlattenObjects(VornBType Flag)
{
    return FlattenFlag.exchange(Flag);
}

VornBType VPSetPropagateAttrs(VornBType Flag)
{
    return PropagateAttrsFlag.exchange(Flag);
}

VornBType VPSetPolyListCirc(VornBType Flag)
{
    return PolyListCircFlag.exchange(Flag);
}

VornBType VPSetReadOneObject(VornBType Flag)
{
    return ReadOneObjectFlag.exchange(Flag);
}

VornBType VPGetPolyListCirc(void)
{
    return PolyListCircFlag.load();
}

} // extern "C"
