// Script variables -> the kernel's freeform-to-polygon conversion state.
#include "VornFFToPolysParams.h"

#include <algorithm>

#include "VornInterpErrors.h"
#include "VornObjDB.h"

namespace {

// Fills a conversion state by copying the kernel's defaults over it and then setting selected
// fields from script variables. The variables are looked up anew on each call, so a script's
// change takes effect at the next conversion.
double NumericVariable(const char *Name, double Default)
{
    const VPObjectStruct *obj = VornDBFindObject(Name);
    if (obj == nullptr || obj->ObjType != VP_OBJ_NUMERIC) {
        VornNonFatalError("No numeric object name %s is defined", Name);
        return Default;
    }
    return obj->U.R;
}

} // namespace

double GetResolution()
{
    return NumericVariable("RESOLUTION", 20.0);
}

void GetFFToPolysParams(VPFFCState *State, double Tolerance, int Polygons)
{
    *State = *VPFFCStateDefault();
    // The floor of 1 keeps the reciprocal below from exceeding 1 or dividing by zero. RESOLUTION
    // 20 with Tolerance 0.5 gives 10, hence a FineNess of 0.1 when optimal and 10 otherwise.
    const double resolution = std::max(GetResolution() * Tolerance, 1.0);
    const bool optimal = NumericVariable("POLY_APPROX_OPT", 0) != 0;
    State->DumpObjsAsPolylines = Polygons ? 0 : 1;
    State->DrawFFGeom = 1;
    State->DrawFFMesh = 0;
    // Truncated for the isolines only: 12.7 gives 12.
    const int isolines = static_cast<int>(resolution);
    State->NumOfIsolines[0] = State->NumOfIsolines[1] = State->NumOfIsolines[2] = isolines;
    State->CrvApproxMethod = 0;
    State->CrvApproxTolSamples = resolution;
    State->OptimalPolygons = optimal ? 1 : 0;
    // The optimal (tolerance-driven) mesher reads the fineness as a distance: a
    // finer resolution asks for a smaller one.
    State->FineNess = optimal ? 1.0 / resolution : resolution;
    State->FourPerFlat = NumericVariable("FLAT4PLY", 0) != 0;
    State->ComputeUV = NumericVariable("POLY_APPROX_UV", 0) != 0;
    State->ComputeNrml = 1;
}
