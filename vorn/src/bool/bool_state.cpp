// The Boolean library's fatal-error handler and the process-wide settings of
// the polygonal Booleans that the interpreter reads and writes. Setters store
// whatever they are given (the query values too, which callers restore at
// once) and return the previous value.
#include "bool.h"

#include <atomic>
#include <cstdio>

namespace
{

// Null means that no handler is installed and BoolFatalError prints the message itself.
std::atomic<BoolFatalErrorFuncType> FatalHandler{nullptr};
std::atomic<double> PerturbAmount{1e-5};
std::atomic<int> OutputInterCurve{0};
std::atomic<int> ParamSurfaceUVVals{0};
std::atomic<int> PolySortAxis{0};

struct CodeText {
    int Code;
    const char *Text;
};

constexpr CodeText kTexts[] = {
    {BOOL_ERR_NO_POLY_OBJ, "Operation on non polygonal object"},
    {BOOL_ERR_NO_INTERSECTION, "Objects do not intersect"},
    {BOOL_ERR_NO_OPEN_LOOP, "Failed to close an intersection loop"},
    {BOOL_ERR_SORT_INTER_LIST, "Failed to sort the intersection list"},
    {BOOL_ERR_FIND_VERTEX_FAILED, "Failed to find a vertex"},
    {BOOL_ERR_NO_COPLANAR_VRTX, "No coplanar vertex found"},
    {BOOL_ERR_LOOP_LESS_3_VRTCS, "Loop with less than three vertices"},
    {BOOL_ERR_NOT_AVAILABLE, "Operation not available"},
    {BOOL_ERR_NOT_MANIFOLD, "Polygonal object is not a manifold surface"},
    {BOOL_ERR_SELF_INTERSECT, "Polygonal object intersects itself"},
    {BOOL_ERR_OPEN_OPERANDS, "Neither polygonal object is a closed solid"},
    {BOOL_ERR_NOT_A_SOLID, "Boolean result would not be a manifold solid"},
};

} // namespace

extern "C" {

// Returns the previous handler so that a caller can put it back; passing null returns to printing.
BoolFatalErrorFuncType BoolSetFatalErrorFunc(BoolFatalErrorFuncType Func)
{
    return FatalHandler.exchange(Func);
}

// Codes missing from the table give a fixed text, never null. The strings are literals, so the
// caller must not free them.
const char *BoolDescribeError(int ErrCode)
{
    for (const CodeText &entry : kTexts)
        if (entry.Code == ErrCode)
            return entry.Text;
    return "Undefined error";
}

// The handler is loaded once into a local, so a change from another thread between test and call
// cannot turn it null. A handler may return, which is why callers in the operations follow this
// call with a return of their own.
void BoolFatalError(int ErrCode)
{
    if (BoolFatalErrorFuncType handler = FatalHandler.load(); handler != nullptr)
        handler(ErrCode);
    else
        VornFatalErrorPrintf("BOOL_LIB fatal error: %s\n", BoolDescribeError(ErrCode));
}

double BoolSetPerturbAmount(double Amount) { return PerturbAmount.exchange(Amount); }
// The Boolean operations treat any non-zero value as on. Starting from 0, a call with 1 returns 0
// and a following call with 0 returns 1.
int BoolSetOutputInterCurve(int OutputInterCurveFlag)
{
    return OutputInterCurve.exchange(OutputInterCurveFlag);
}
int BoolSetParamSurfaceUVVals(int OutputUV) { return ParamSurfaceUVVals.exchange(OutputUV); }
int BoolSetPolySortAxis(int Axis) { return PolySortAxis.exchange(Axis); }

} // extern "C"
