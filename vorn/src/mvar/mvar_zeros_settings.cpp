// Settings of the multivariate zero solvers. Process-wide; each setter stores whatever it is given (the
// query values too, which callers restore at once) and returns the previous value.
#include "mvar.h"

#include <algorithm>
#include <atomic>

namespace
{

// Keeps the process-wide switches and limits of the zero solvers and hands them out as one plain
// snapshot. Each setter swaps in the new value unchecked and returns the old one, so a caller
// restores a setting by passing that result back. CurrentZeroSettings reads the stored values,
// turns switches into booleans and enforces a minimum on the limits. Every swap and read is atomic
// on its own, but the group is not: a snapshot taken while another thread changes several settings
// may combine old and new ones.
std::atomic<double> MvarSrfSrfInterNormalizeDomainValue{0.0};
// Switches are stored as plain integers and any nonzero value reads as on, so those starting at 1
// are on until a caller changes them.
std::atomic<int> MvarMVsZeros2DPolylinesValue{1};
std::atomic<int> MvarMVsZeros2DCornersOnlyValue{0};
std::atomic<int> MvarMVsZerosCrtPtsValue{0};
std::atomic<int> MvarMVDSetDecompositionModeValue{0};
std::atomic<double> MvarMVsZerosDmnExtValue{0.0};
std::atomic<int> MvarZerosSubdivTolActionValue{0};
std::atomic<int> MvarMVsZerosDomainReductionValue{1};
std::atomic<int> MvarMVsZerosGradPreconditioningValue{0};
std::atomic<int> MvarMVsZerosParallelHyperPlaneTestValue{0};
std::atomic<int> MvarMVsZerosKantorovichTestValue{0};
std::atomic<int> MvarMVsZerosNormalConeTestValue{1};
std::atomic<int> MvarMVsZerosNormalizeConstraintsValue{1};
std::atomic<int> MvarMVsZeros1DMergeSingularPtsValue{0};

} // namespace

extern "C" {

double MvarSrfSrfInterNormalizeDomain(double Value)
{
    // The exchange stores and fetches in one step, so two threads setting the value at once each
    // get the value they really replaced.
    return MvarSrfSrfInterNormalizeDomainValue.exchange(Value);
}

int MvarMVsZeros2DPolylines(int Value)
{
    return MvarMVsZeros2DPolylinesValue.exchange(Value);
}

int MvarMVsZeros2DCornersOnly(int Value)
{
    return MvarMVsZeros2DCornersOnlyValue.exchange(Value);
}

int MvarMVsZerosCrtPts(int Value)
{
    return MvarMVsZerosCrtPtsValue.exchange(Value);
}

int MvarMVDSetDecompositionMode(int Value)
{
    return MvarMVDSetDecompositionModeValue.exchange(Value);
}

double MvarMVsZerosDmnExt(double Value)
{
    return MvarMVsZerosDmnExtValue.exchange(Value);
}

int MvarZerosSubdivTolAction(int Value)
{
    return MvarZerosSubdivTolActionValue.exchange(Value);
}

int MvarMVsZerosDomainReduction(int Value)
{
    return MvarMVsZerosDomainReductionValue.exchange(Value);
}

int MvarMVsZerosGradPreconditioning(int Value)
{
    return MvarMVsZerosGradPreconditioningValue.exchange(Value);
}

int MvarMVsZerosParallelHyperPlaneTest(int Value)
{
    return MvarMVsZerosParallelHyperPlaneTestValue.exchange(Value);
}

int MvarMVsZerosKantorovichTest(int Value)
{
    return MvarMVsZerosKantorovichTestValue.exchange(Value);
}

int MvarMVsZerosNormalConeTest(int Value)
{
    return MvarMVsZerosNormalConeTestValue.exchange(Value);
}

int MvarMVsZerosNormalizeConstraints(int Value)
{
    return MvarMVsZerosNormalizeConstraintsValue.exchange(Value);
}

int MvarMVsZeros1DMergeSingularPts(int Value)
{
    return MvarMVsZeros1DMergeSingularPtsValue.exchange(Value);
}

} // extern "C"

// ---- Bounds of the solvers and the snapshot they work with (zeros_settings.h).
#include "mvar/zeros_settings.h"

namespace
{

std::atomic<int> MaxSubdivisionsValue{200000};
std::atomic<int> MaxSolutionsValue{10000};
std::atomic<int> MaxTraceStepsValue{1000000};

} // namespace

extern "C" {

int MvarMVsZerosMaxSubdivisions(int Value)
{
    // The limit is stored as given: passing 0 first returns 200000, and the next call returns 0,
    // although a snapshot taken between them uses 1.
    return MaxSubdivisionsValue.exchange(Value);
}

int MvarMVsZerosMaxSolutions(int Value)
{
    return MaxSolutionsValue.exchange(Value);
}

int MvarMVsZerosMaxTraceSteps(int Value)
{
    return MaxTraceStepsValue.exchange(Value);
}

} // extern "C"

namespace vorn::mvar {

// The result is a copy, so later setter calls do not affect work already using it.
ZeroSettings CurrentZeroSettings()
{
    ZeroSettings s;
    s.DomainReduction = MvarMVsZerosDomainReductionValue.load() != 0;
    s.SingleSolutionTest = MvarMVsZerosNormalConeTestValue.load() != 0;
    s.KantorovichTest = MvarMVsZerosKantorovichTestValue.load() != 0;
    s.GradPreconditioning = MvarMVsZerosGradPreconditioningValue.load() != 0;
    s.ParallelHyperPlaneTest = MvarMVsZerosParallelHyperPlaneTestValue.load() != 0;
    s.NormalizeConstraints = MvarMVsZerosNormalizeConstraintsValue.load() != 0;
    // This one stays an integer and is passed on unchanged, unlike the switches around it.
    s.SubdivTolAction = MvarZerosSubdivTolActionValue.load();
    s.DomainExtension = MvarMVsZerosDmnExtValue.load();
    s.CriticalPoints = MvarMVsZerosCrtPtsValue.load() != 0;
    s.MergeSingularPoints = MvarMVsZeros1DMergeSingularPtsValue.load() != 0;
    s.SurfacesAsPolylines = MvarMVsZeros2DPolylinesValue.load() != 0;
    s.SurfaceCornersOnly = MvarMVsZeros2DCornersOnlyValue.load() != 0;
    s.Decomposition = MvarMVDSetDecompositionModeValue.load() != 0;
    // Stored as a double but used as a switch, so any nonzero value, negative ones included, turns
    // it on.
    s.NormalizeSrfSrfDomain = MvarSrfSrfInterNormalizeDomainValue.load() != 0.0;
    // Zero and negative limits become 1, while 500 stays 500, so the snapshot's limits are
    // positive whatever was stored.
    s.MaxSubdivisions = std::max(1, MaxSubdivisionsValue.load());
    s.MaxSolutions = std::max(1, MaxSolutionsValue.load());
    s.MaxTraceSteps = std::max(1, MaxTraceStepsValue.load());
    return s;
}

} // namespace vorn::mvar
