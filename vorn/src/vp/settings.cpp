// The process-wide state of the freeform-to-polygon conversion.
#include "vp.h"

#include <mutex>

namespace {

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

extern "C" {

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
