// Process-wide reader and conversion settings. Every setter stores whatever int
// it is given (the interpreter's query value included: it stores it and at once
// restores the previous value it got back) and returns the previous value.
#include "vp.h"

#include <atomic>
#include <mutex>

#include "vp_settings.h"

namespace {

std::atomic<int> FlattenFlag{FALSE};
std::atomic<int> PropagateAttrsFlag{TRUE};
std::atomic<int> PolyListCircFlag{FALSE};
std::atomic<int> ReadOneObjectFlag{FALSE};

constexpr VPFFCState kDefaultFFCState = {
    .TrimCrvsAsPolylines = 1,
    .DumpObjsAsPolylines = 0,
    .DrawFFGeom = 1,
    .DrawFFMesh = 0,
    .NumOfIsolines = {10, 10, 10},
    .Align28 = 0,
    .CrvApproxTolSamples = 64,
    .CrvApproxMethod = 0,
    .ShowIntrnal = 0,
    .CubicCrvsAprox = 1,
    .Align52 = 0,
    .FineNess = 20,
    .ComputeUV = 0,
    .ComputeNrml = 1,
    .FourPerFlat = 0,
    .OptimalPolygons = 0,
    .BBoxGrid = 0,
    .LinearOnePolyFlag = 1,
    .SrfsToBicubicBzr = 0,
    .Align92 = 0,
};

// The installed state and the one it replaced: the pointer handed back stays
// valid until the next call.
std::mutex FFCStateLock;
VPFFCState CurrentFFCState = kDefaultFFCState;
VPFFCState PreviousFFCState = kDefaultFFCState;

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

const VPFFCState *VPFFCStateDefault(void)
{
    return &kDefaultFFCState;
}

const VPFFCState *VPFreeForm2PolysSetCState(const VPFFCState *State)
{
    std::lock_guard<std::mutex> lock(FFCStateLock);
    if (State == nullptr)
        return &CurrentFFCState;
    // State may be the pointer an earlier call returned, i.e. PreviousFFCState.
    VPFFCState installed = *State;
    PreviousFFCState = CurrentFFCState;
    CurrentFFCState = installed;
    return &PreviousFFCState;
}

} // extern "C"
