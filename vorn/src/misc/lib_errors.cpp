// Per-library fatal errors: a code goes to the library's installed handler, and
// *DescribeError turns the code into text. The default handler prints
// "<LIB>_LIB fatal error: <text>" through the general fatal handler.
#include "vp.h"

#include <array>
#include <cstdio>
#include <string>

namespace {

// One row of a code-to-text table. Text points to a string literal, so the pointers handed out by
// the describe functions stay valid for the whole run and must not be freed.
struct CodeText {
    int Code;
    const char *Text;
};

// Serves CAGD and the seven libraries that Describe groups with it, which all report CAGD_ERR
// codes. A new code needs a row here, or it reads "Undefined error" in all eight.
const CodeText CagdTexts[] = {
    {CAGD_ERR_180_ARC, "Arc of 180 degrees or more"},
    {CAGD_ERR_AFD_NO_SUPPORT, "Forward differencing is not supported"},
    {CAGD_ERR_ALLOC_ERR, "Memory allocation error"},
    {CAGD_ERR_BSPLINE_NO_SUPPORT, "B-spline is not supported"},
    {CAGD_ERR_BZR_CRV_EXPECT, "Bezier curve expected"},
    {CAGD_ERR_BZR_SRF_EXPECT, "Bezier surface expected"},
    {CAGD_ERR_BSP_CRV_EXPECT, "B-spline curve expected"},
    {CAGD_ERR_BSP_SRF_EXPECT, "B-spline surface expected"},
    {CAGD_ERR_CRV_FAIL_CMPT, "Curves failed to be made compatible"},
    {CAGD_ERR_CRVS_INCOMPATIBLE, "Curves are incompatible"},
    {CAGD_ERR_CUBIC_EXPECTED, "Cubic curve expected"},
    {CAGD_ERR_DIR_NOT_CONST_UV, "Undefined parametric direction"},
    {CAGD_ERR_DIR_NOT_VALID, "Invalid parametric direction"},
    {CAGD_ERR_INDEX_NOT_IN_MESH, "Index outside the control mesh"},
    {CAGD_ERR_KNOT_NOT_ORDERED, "Knot vector is not ordered"},
    {CAGD_ERR_LIN_NO_SUPPORT, "Linear order is not supported"},
    {CAGD_ERR_NO_CROSS_PROD, "Cross product of zero vectors"},
    {CAGD_ERR_NOT_ENOUGH_MEM, "Not enough memory"},
    {CAGD_ERR_NOT_IMPLEMENTED, "Not implemented"},
    {CAGD_ERR_NUM_KNOT_MISMATCH, "Number of knots does not match"},
    {CAGD_ERR_OUT_OF_RANGE, "Value out of range"},
    {CAGD_ERR_PARSER_STACK_OV, "Parser stack overflow"},
    {CAGD_ERR_POWER_NO_SUPPORT, "Power basis is not supported"},
    {CAGD_ERR_PT_OR_LEN_MISMATCH, "Point type or length mismatch"},
    {CAGD_ERR_POLYNOMIAL_EXPECTED, "Polynomial freeform expected"},
    {CAGD_ERR_RATIONAL_EXPECTED, "Rational freeform expected"},
    {CAGD_ERR_SCALAR_EXPECTED, "Scalar freeform expected"},
    {CAGD_ERR_SRF_FAIL_CMPT, "Surfaces failed to be made compatible"},
    {CAGD_ERR_SRFS_INCOMPATIBLE, "Surfaces are incompatible"},
    {CAGD_ERR_UNDEF_CRV, "Undefined curve type"},
    {CAGD_ERR_UNDEF_SRF, "Undefined surface type"},
    {CAGD_ERR_UNDEF_GEOM, "Undefined geometry type"},
    {CAGD_ERR_UNSUPPORT_PT, "Unsupported point type"},
    {CAGD_ERR_T_NOT_IN_CRV, "Parameter t is outside the curve's domain"},
    {CAGD_ERR_U_NOT_IN_SRF, "Parameter u is outside the surface's domain"},
    {CAGD_ERR_V_NOT_IN_SRF, "Parameter v is outside the surface's domain"},
    {CAGD_ERR_WRONG_DOMAIN, "Wrong domain"},
    {CAGD_ERR_W_NOT_SAME, "Weights are not the same"},
    {CAGD_ERR_W_ZERO, "Zero weight"},
    {CAGD_ERR_WRONG_CRV, "Wrong curve"},
    {CAGD_ERR_WRONG_INDEX, "Wrong index"},
    {CAGD_ERR_WRONG_ORDER, "Wrong order"},
    {CAGD_ERR_WRONG_SRF, "Wrong surface"},
    {CAGD_ERR_WRONG_PT_TYPE, "Wrong point type"},
    {CAGD_ERR_CANNOT_COMPUTE_NRML, "Cannot compute the normal"},
    {CAGD_ERR_REPARAM_NOT_MONOTONE, "Reparametrisation is not monotone"},
    {CAGD_ERR_INVALID_KV, "Invalid knot vector"},
    {CAGD_ERR_NOT_AVAILABLE, "Not available"},
};

// Codes of the object library, reached through VORN_LIB_PRSR. Each table is searched on its own,
// so equal numbers in two tables do not clash.
const CodeText VPTexts[] = {
    {VP_ERR_NOT_ENOUGH_MEM, "Not enough memory"},
    {VP_ERR_FILE_NOT_FOUND, "File not found"},
    {VP_ERR_FILE_CANNOT_WRITE, "File cannot be written"},
    {VP_ERR_PARSE, "Parse error in data file"},
    {VP_ERR_UNDEF_OBJECT, "Undefined object"},
    {VP_ERR_LIST_INDEX, "List index out of range"},
    {VP_ERR_WRONG_OBJ_TYPE, "Wrong object type"},
    {VP_ERR_PT_TYPE, "Wrong point type"},
    {VP_ERR_NOT_AVAILABLE, "Not available"},
};

// GEOM has its own codes and does not fall back to the CAGD table.
const CodeText GeomTexts[] = {
    {GEOM_ERR_SINGULAR_MATRIX, "Singular matrix"},
    {GEOM_ERR_ZERO_LENGTH_VEC, "Zero length vector"},
    {GEOM_ERR_UNSUPPORTED_OBJECT, "Unsupported object type"},
    {GEOM_ERR_NOT_AVAILABLE, "Not available"},
};

// The array is taken by reference so that N is deduced and rows can be added without keeping a
// count. The search is linear and the first matching row wins. An unlisted code gives a fixed
// text, not null, so the result can go straight to "%s".
template <size_t N>
const char *Lookup(const CodeText (&Table)[N], int Code)
{
    for (const CodeText &row : Table)
        if (row.Code == Code)
            return row.Text;
    return "Undefined error";
}

// Indexed by VornLibType, so the names must stand in the order of its enumerators. A swapped pair
// would still compile but blame the wrong library, and a missing name would leave a null pointer
// for ReportDefault to print.
const char *const LibNames[VORN_LIB_COUNT] = {"PRSR", "MISC", "MVAR", "MDL",  "USER", "TRNG",
                                              "TRIV", "TRIM", "SYMB", "CAGD", "GEOM"};

// Declared ahead because ReportDefault calls it before its definition below.
const char *Describe(VornLibType Lib, int Code);

// For example, CAGD_ERR_W_ZERO raised by SYMB with no handler installed prints "SYMB_LIB fatal
// error: Zero weight".
void ReportDefault(VornLibType Lib, int Code)
{
    VornFatalErrorPrintf("%s_LIB fatal error: %s\n", LibNames[Lib], Describe(Lib, Code));
}

// Starts out all null, and null means the default report. Each library has its own slot, so a
// handler installed for CAGD does not see errors raised through TRIM, even though both use the
// same codes.
std::array<VornLibFatalErrorFuncType, VORN_LIB_COUNT> LibHandlers{};
// MISC is kept apart from the array because its handler also takes a description text.
VornMiscFatalErrorFuncType MiscHandler = nullptr;

// Returns the previous handler so that a caller can put it back later. That may be null, and
// installing null brings the default report back.
VornLibFatalErrorFuncType Install(VornLibType Lib, VornLibFatalErrorFuncType Func)
{
    VornLibFatalErrorFuncType old = LibHandlers[Lib];
    LibHandlers[Lib] = Func;
    return old;
}

// The handler gets the code alone and can turn it into text with the library's describe function.
// If the handler returns, so does this call, and control goes back to the code that raised the
// error.
void Raise(VornLibType Lib, int Code)
{
    if (LibHandlers[Lib] != nullptr)
        LibHandlers[Lib](Code);
    else
        ReportDefault(Lib, Code);
}

// Chooses the table by library, because a code has a meaning only within its own family.
const char *Describe(VornLibType Lib, int Code)
{
    switch (Lib) {
    case VORN_LIB_PRSR:
        return Lookup(VPTexts, Code);
    case VORN_LIB_CAGD:
    case VORN_LIB_SYMB:
    case VORN_LIB_TRIM:
    case VORN_LIB_TRIV:
    case VORN_LIB_TRNG:
    case VORN_LIB_MVAR:
    case VORN_LIB_MDL:
    case VORN_LIB_USER:
        return Lookup(CagdTexts, Code);
    case VORN_LIB_GEOM:
        return Lookup(GeomTexts, Code);
    // MISC lands here: it has no table, and its public functions do not go through Describe.
    default:
        return "Undefined error";
    }
}

} // namespace

extern "C" {

// Same contract as Install: the old handler comes back and null restores the default.
VornMiscFatalErrorFuncType VornMiscSetFatalErrorFunc(VornMiscFatalErrorFuncType Func)
{
    VornMiscFatalErrorFuncType old = MiscHandler;
    MiscHandler = Func;
    return old;
}

// Generates a library's three public functions. Mvar, for instance, yields
// VornMvarSetFatalErrorFunc, VornMvarDescribeError and VornMvarFatalError, names that a text
// search will not find here. The expansions must stay inside the extern "C" block to keep their C
// linkage.
#define VORN_LIB_ENTRY_POINTS(Name, Lib)                                                        \
    VornLibFatalErrorFuncType Vorn##Name##SetFatalErrorFunc(VornLibFatalErrorFuncType Func)     \
    {                                                                                           \
        return Install(Lib, Func);                                                              \
    }                                                                                           \
    const char *Vorn##Name##DescribeError(int ErrCode)                                          \
    {                                                                                           \
        return Describe(Lib, ErrCode);                                                          \
    }                                                                                           \
    void Vorn##Name##FatalError(int ErrCode)                                                    \
    {                                                                                           \
        Raise(Lib, ErrCode);                                                                    \
    }

// PRSR and MISC are not in this list: the first has public names starting with VP, the second a
// handler with a different signature. Both are written out below.
VORN_LIB_ENTRY_POINTS(Mvar, VORN_LIB_MVAR)
VORN_LIB_ENTRY_POINTS(Mdl, VORN_LIB_MDL)
VORN_LIB_ENTRY_POINTS(User, VORN_LIB_USER)
VORN_LIB_ENTRY_POINTS(Trng, VORN_LIB_TRNG)
VORN_LIB_ENTRY_POINTS(Triv, VORN_LIB_TRIV)
VORN_LIB_ENTRY_POINTS(Trim, VORN_LIB_TRIM)
VORN_LIB_ENTRY_POINTS(Symb, VORN_LIB_SYMB)
VORN_LIB_ENTRY_POINTS(Cagd, VORN_LIB_CAGD)
VORN_LIB_ENTRY_POINTS(Geom, VORN_LIB_GEOM)

const char *VornMiscDescribeError(int ErrCode)
{
    // MISC codes have no texts of their own; what went wrong is told by the description passed to
    // VornMiscFatalError.
    return ErrCode == 0 ? "No error" : "Miscellaneous library error";
}

void VornMiscFatalError(int ErrCode, const char *ErrDesc)
{
    // A null description becomes an empty string on both paths, so handlers need no null check and
    // "%s" never gets a null pointer.
    if (MiscHandler != nullptr)
        MiscHandler(ErrCode, ErrDesc != nullptr ? ErrDesc : "");
    else
        VornFatalErrorPrintf("MISC_LIB fatal error: %s %s\n", VornMiscDescribeError(ErrCode),
                             ErrDesc != nullptr ? ErrDesc : "");
}


// The object library's (PRSR) pair, declared in vp.h.
VPFatalErrorFuncType VPSetFatalErrorFunc(VPFatalErrorFuncType Func)
{
    // Handlers pass through unconverted, so VPFatalErrorFuncType and VornLibFatalErrorFuncType
    // must stay the same function pointer type.
    return Install(VORN_LIB_PRSR, Func);
}

const char *VPDescribeError(int ErrCode)
{
    return Describe(VORN_LIB_PRSR, ErrCode);
}

void VPFatalError(int ErrCode)
{
    // Follows the same path as the generated functions, so without a handler the message starts
    // with "PRSR_LIB", not with the VP of the function's name.
    Raise(VORN_LIB_PRSR, ErrCode);
}

} // extern "C"
