// Settings of the model Booleans. Process-wide; each setter stores whatever it is given (the
// query values too, which callers restore at once) and returns the previous value.
#include "mdl.h"
#include "mdl/mdl_records.h"

#include <atomic>

namespace
{

std::atomic<int> MdlBooleanSetClip2TrimValue{0};
std::atomic<int> MdlBoolSetHandleInterDiscontValue{0};
std::atomic<int> MdlBoolSetOutputInterCrvValue{0};
std::atomic<int> MdlBoolSetOutputInterCrvTypeValue{0};
std::atomic<double> BooleanTolerances[3] = {0.01, 1e-08, 0.01};

} // namespace

extern "C" {

int MdlBooleanSetClip2Trim(int Value)
{
    return MdlBooleanSetClip2TrimValue.exchange(Value);
}

int MdlBoolSetHandleInterDiscont(int Value)
{
    return MdlBoolSetHandleInterDiscontValue.exchange(Value);
}

int MdlBoolSetOutputInterCrv(int Value)
{
    return MdlBoolSetOutputInterCrvValue.exchange(Value);
}

int MdlBoolSetOutputInterCrvType(int Value)
{
    return MdlBoolSetOutputInterCrvTypeValue.exchange(Value);
}

void MdlBooleanSetTolerances(double SubdivTol, double NumerTol, double TraceTol)
{
    BooleanTolerances[0].store(SubdivTol);
    BooleanTolerances[1].store(NumerTol);
    BooleanTolerances[2].store(TraceTol);
}

} // extern "C"

void vorn::mdl::GetBooleanTolerances(double *SubdivTol, double *NumerTol, double *TraceTol)
{
    *SubdivTol = BooleanTolerances[0].load();
    *NumerTol = BooleanTolerances[1].load();
    *TraceTol = BooleanTolerances[2].load();
}
