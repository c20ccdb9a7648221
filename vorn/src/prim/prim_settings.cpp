// Process-wide primitive settings. Setters store whatever they are given (the
// interpreter's query value too, which it restores at once); readers clamp.
#include <algorithm>
#include <atomic>

#include "prim/prim_mesh.h"

namespace
{

std::atomic<int> Resolution{20};
std::atomic<int> PrimType{PRIM_TYPE_POLYGONS};
std::atomic<int> RationalPrims{1};

} // namespace

namespace vorn::prim
{

int CircleSegments()
{
    return std::clamp(Resolution.load(), 3, kMaxSegments);
}

} // namespace vorn::prim

extern "C" {

int PrimSetResolution(int Resolution)
{
    return ::Resolution.exchange(Resolution);
}

int PrimSetGeneratePrimType(int PrimType)
{
    return ::PrimType.exchange(PrimType);
}

int PrimSetSurfacePrimitiveRational(int Rational)
{
    return RationalPrims.exchange(Rational);
}

} // extern "C"
