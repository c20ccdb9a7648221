// Process-wide settings of the data-file readers. Every setter stores whatever
// int it is given (the interpreter's query value included: it stores it and at
// once restores the previous value it got back) and returns the previous value.
#include "vp.h"

#include <algorithm>
#include <atomic>

#include "prsr/vp_settings.h"

namespace {

std::atomic<int> FlattenFlag{FALSE};
std::atomic<int> PropagateAttrsFlag{TRUE};
std::atomic<int> PolyListCircFlag{FALSE};
std::atomic<int> ReadOneObjectFlag{FALSE};

// Every reader holds what it builds from its input in memory, several times
// the input's bytes (an OBJ face line of 8 bytes becomes a polygon of about
// 60), and the data-file reader the whole text besides. A gzip stream
// expands up to about 1000:1, so a compressed file may give at most
// kDecompressedRatio times its own size (text compresses 3 to 20 times), at
// least kDecompressedFloor (small files of any ratio) and never more than the
// ceiling: a few KB cannot make gigabytes.
constexpr long long kDefaultDecompressedCeiling = 1LL << 30;
constexpr long long kDecompressedFloor = 32LL << 20;
constexpr long long kDecompressedRatio = 100;
std::atomic<long long> DecompressedCeiling{kDefaultDecompressedCeiling};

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

long long DecompressedLimit(long long CompressedSize)
{
    const long long ceiling = DecompressedCeiling.load();
    if (CompressedSize < 0 || CompressedSize > ceiling / kDecompressedRatio)
        return ceiling;
    return std::min(ceiling, std::max(kDecompressedFloor, CompressedSize * kDecompressedRatio));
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
    return DecompressedCeiling.exchange(Bytes > 0 ? Bytes : kDefaultDecompressedCeiling);
}

VornBType VPGetPolyListCirc(void)
{
    return PolyListCircFlag.load();
}

} // extern "C"
