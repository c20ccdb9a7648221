// Script variables -> the kernel's freeform-to-polygon conversion state.
#include "VornFFToPolysParams.h"

#include <algorithm>
#include <cmath>

#include "VornBindConventions.h"

namespace {

// Fineness of a uniform conversion: twice the resolution's whole part (at
// least 2), scaled by the tolerance unless it is the "unbounded" one.
double UniformFineness(double Tolerance)
{
    const double n = std::max(2.0, 2.0 * std::trunc(GetResolution()));
    if (Tolerance > 1e29)
        return n;
    return VornBindRound(n * Tolerance);
}

} // namespace

double GetResolution()
{
    return VornBindNumericVariable("RESOLUTION", 20.0);
}

void GetFFToPolysParams(VPFFCState *State, double Tolerance, int Polygons)
{
    const double resolution = GetResolution();
    *State = *VPFFCStateDefault();
    State->ComputeNrml = 1;
    const int optimal = VornBindRound(VornBindNumericVariable("POLY_APPROX_OPT", 0.0));
    State->OptimalPolygons = optimal;
    // The optimal conversion reads RESOLUTION as its tolerance as given.
    State->FineNess = optimal != 0 ? resolution : UniformFineness(Tolerance);
    State->DrawFFGeom = 1;
    State->DrawFFMesh = 0;
    State->FourPerFlat = VornBindRound(VornBindNumericVariable("FLAT4PLY", 0.0));
    State->ComputeUV = VornBindRound(VornBindNumericVariable("POLY_APPROX_UV", 0.0));
    State->CrvApproxMethod = optimal != 0 ? 1 : 0;
    State->DumpObjsAsPolylines = Polygons == 0 ? 1 : 0;
    State->CrvApproxTolSamples = resolution;
    const int isolines = VornBindTrunc(std::max(resolution * 0.5, 2.0));
    State->NumOfIsolines[0] = State->NumOfIsolines[1] = State->NumOfIsolines[2] = isolines;
}
