// The default parameter record of volumetric-model operations.
#include "vmdl.h"

namespace
{

constexpr double kDefaultTolerance = 1e-6;
constexpr double kDefaultNumericTol = 1e-8;
// The same as the model Booleans start with.
constexpr double kDefaultBoolSubdivTol = 0.01;
constexpr double kDefaultBoolNumerTol = 1e-8;
constexpr double kDefaultBoolTraceTol = 0.01;

} // namespace

extern "C" {

VMdlParamsStruct VMdlDefaultParams(void)
{
    VMdlParamsStruct params{};
    params.Tolerance = kDefaultTolerance;
    params.NumericTol = kDefaultNumericTol;
    params.BoolSubdivTol = kDefaultBoolSubdivTol;
    params.BoolNumerTol = kDefaultBoolNumerTol;
    params.BoolTraceTol = kDefaultBoolTraceTol;
    params.MVMSInfo[0] = params.MVMSInfo[1] = nullptr;
    return params;
}

} // extern "C"
