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

// Every reader holds its input's bytes or what it builds from them in memory
// (the data-file reader the whole text at once, before its objects), so one
// input beyond a GiB is past what a reading can hold; a gzip stream expands
// up to about 1000:1, and a few KB must not make gigabytes.
constexpr long long kDefaultDecompressedLimit = 1LL << 30;
std::atomic<long long> DecompressedLimitBytes{kDefaultDecompressedLimit};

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

long long DecompressedLimit()
{
    return DecompressedLimitBytes.load();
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

long long VPSetDecompressedLimit(long long Bytes)
{
    return DecompressedLimitBytes.exchange(Bytes > 0 ? Bytes : kDefaultDecompressedLimit);
}

VornBType VPGetPolyListCirc(void)
{
    return PolyListCircFlag.load();
}

} // extern "C"
