// The numeric-function table: built-ins that return a number, tokens 100 to 129.
#include <cmath>

#include "VornFuncTableAliases.h"
#include "VornInterpBuiltins.h"
#include "misc.h"

// Supplies the numeric built-ins of the script language, pairing each script name and token with a
// C++ function that yields a number. The maths entries go through one-line wrappers, while the
// geometry, timing and client entries point at functions defined elsewhere. Each function is
// wrapped by H<>, so the row stores a trampoline that unpacks the converted arguments, calls the
// function through its own type and stores the result as a double. The masks in a row decide how
// arguments are checked and converted before that call, so they have to fit the function's
// parameter types.
double natural_log(double X)
{
    // The base is e, so LN(1) gives 0; the LOG row uses LibLog10 instead, where 100 gives 2.
    return std::log(X);
}

namespace {

// The C library's functions are taken through plain wrappers: the standard
// library's own names may not be addressed.
double LibAcos(double X) { return std::acos(X); }
double LibAsin(double X) { return std::asin(X); }
double LibAtan2(double Y, double X) { return std::atan2(Y, X); }
double LibAtan(double X) { return std::atan(X); }
double LibCos(double X) { return std::cos(X); }
double LibExp(double X) { return std::exp(X); }
double LibFabs(double X) { return std::fabs(X); }
double LibFloor(double X) { return std::floor(X); }
// The result takes the sign of X, so FMOD(-7, 3) gives -1, not 2.
double LibFmod(double X, double Y) { return std::fmod(X, Y); }
double LibPow(double X, double Y) { return std::pow(X, Y); }
double LibLog10(double X) { return std::log10(X); }
double LibSin(double X) { return std::sin(X); }
double LibSqrt(double X) { return std::sqrt(X); }
double LibTan(double X) { return std::tan(X); }

} // namespace

// Rows must stay in token order without gaps, since VornFuncTableRow uses the token's offset as
// the index: SQRT, token 113, sits at index 13. A new row also needs a larger
// VORN_NUM_FUNC_TABLE_SIZE, and one set too large leaves zeroed rows with a null handler at the
// end.
const VornInptPrsrFuncTableStruct NumFuncTable[VORN_NUM_FUNC_TABLE_SIZE] = {
    {"ACOS", 100, "acos", H<&LibAcos>(), 1, {NM}, NM},
    {"ASIN", 101, "asin", H<&LibAsin>(), 1, {NM}, NM},
    {"ATAN2", 102, "atan2", H<&LibAtan2>(), 2, {NM, NM}, NM},
    {"ATAN", 103, "atan", H<&LibAtan>(), 1, {NM}, NM},
    {"COS", 104, "cos", H<&LibCos>(), 1, {NM}, NM},
    {"EXP", 105, "exp", H<&LibExp>(), 1, {NM}, NM},
    {"ABS", 106, "fabs", H<&LibFabs>(), 1, {NM}, NM},
    {"FLOOR", 107, "floor", H<&LibFloor>(), 1, {NM}, NM},
    {"FMOD", 108, "fmod", H<&LibFmod>(), 2, {NM, NM}, NM},
    {"POWER", 109, "pow", H<&LibPow>(), 2, {NM, NM}, NM},
    {"LN", 110, "natural_log", H<&natural_log>(), 1, {NM}, NM},
    {"LOG", 111, "log10", H<&LibLog10>(), 1, {NM}, NM},
    {"SIN", 112, "sin", H<&LibSin>(), 1, {NM}, NM},
    {"SQRT", 113, "sqrt", H<&LibSqrt>(), 1, {NM}, NM},
    {"TAN", 114, "tan", H<&LibTan>(), 1, {NM}, NM},
    {"CPOLY", 115, "PolyCountPolys", H<&PolyCountPolys>(), 1, {PL}, NM},
    {"AREA", 116, "GetObjectArea", H<&GetObjectArea>(), 1, {PL | CV | SF | VX}, NM},
    {"VOLUME", 117, "GetObjectVolume", H<&GetObjectVolume>(), 1, {PL | VX}, NM},
    {"TIME", 118, "DosGetTime", H<&DosGetTime>(), 1, {NM}, NM},
    {"SIZEOF", 119, "GetObjectSize", H<&GetObjectSize>(), 1, {ANY}, NM},
    {"MESHSIZE", 120, "GetMeshSize", H<&GetMeshSize>(), 2, {CV | SF | TS | TV | TR | MV, NM}, NM},
    {"THISOBJ", 121, "ThisObjectIs", H<&ThisObjectIs>(), 1, {ST}, NM},
    {"RANDOM", 122, "VornRandom", H<&VornRandom>(), 2, {NM, NM}, NM},
    {"CLNTEXEC", 123, "VornClientExecute", H<&VornClientExecute>(), 1, {ST}, NM},
    {"DSTPTLN", 124, "DistPointLine", H<&DistPointLine>(), 3, {PT, PT, VC}, NM},
    {"DSTPTPLN", 125, "DistPointPlane", H<&DistPointPlane>(), 2, {PT, PN}, NM},
    {"DSTLNLN", 126, "DistLineLine", H<&DistLineLine>(), 4, {PT, VC, PT, VC}, NM},
    {"ZCOLLIDE", 127, "ComputeZCollisions", H<&ComputeZCollisions>(), 4, {ANY, ANY, NM, NM}, NM},
    {"HAUSDRPTS", 128, "HausdorffDistByPts", H<&HausdorffDistByPts>(), 3, {CV | SF, CV | SF, LS}, NM},
    {"TVOLUME", 129, "EvalTrivarVolume", H<&EvalTrivarVolume>(), 2, {TV, NM}, NM},
};
