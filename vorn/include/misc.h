/* Basic types, memory, messages and small services of the vorn64 kernel.
 *
 * Every other kernel header includes this one. The interface is plain C so that
 * the program, the plug-ins and the script bindings all see one ABI. */
#ifndef VORN_MISC_H
#define VORN_MISC_H

#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>

#ifdef __cplusplus
#define VORN_EXTERN_C_BEGIN extern "C" {
#define VORN_EXTERN_C_END }
#else
#define VORN_EXTERN_C_BEGIN
#define VORN_EXTERN_C_END
#endif

#define VORN_API __attribute__((visibility("default")))

VORN_EXTERN_C_BEGIN

typedef int VornBType;
typedef double VornRType;
typedef double VornPointType[3];
typedef double VornVecType[3];
typedef double VornNormalType[3];
typedef double VornPlaneType[4];
typedef double VornHmgnMatType[4][4];
typedef double VornUVType[2];

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

#define VORN_LINE_LEN 256
#define VORN_LINE_LEN_LONG 1024

/* "Absent / no hit / unset" value used across the kernel and its callers. */
#define VORN_INFINITY 2.3197171528332553e25
/* Query values of the settings protocol: a setter called with one of these must
 * not disturb anything harmful, the caller restores with what came back. */
#define VORN_QUERY_INT_VALUE (-2147483647)
#define VORN_QUERY_REAL_VALUE (-VORN_INFINITY)

#define VORN_EPS 1e-5
#define VORN_UEPS 1e-14

/* ---- Memory: one allocator shared by the kernel, the program and every plug-in. */
VORN_API void *VornMalloc(size_t Size);
VORN_API void *VornRealloc(void *P, size_t OldSize, size_t NewSize);
VORN_API void VornFree(void *P);
VORN_API char *VornStrdup(const char *S);
/* Allocation that reports failure through the fatal handler; released with free(). */
VORN_API void *VornMallocCheckNULL(size_t Size);

/* What printf would print for Format and Args, as a new string of exactly
 * that length (VornMalloc'ed, freed with VornFree). Null for a null format or
 * a text that cannot be formatted. Args is used up, as by vsnprintf. */
VORN_API char *VornFormatTextV(const char *Format, va_list Args);

/* ---- Messages. Every handler returns; the failing kernel call then returns
 * null or false. Nothing here aborts the process. */
typedef void (*VornPrintFuncType)(const char *Msg);
typedef void (*VornLibFatalErrorFuncType)(int ErrCode);
typedef void (*VornMiscFatalErrorFuncType)(int ErrCode, const char *ErrDesc);

VORN_API VornPrintFuncType VornSetInfoMsgFunc(VornPrintFuncType Func);
VORN_API VornPrintFuncType VornSetWarningMsgFunc(VornPrintFuncType Func);
VORN_API VornPrintFuncType VornSetFatalErrorFunc(VornPrintFuncType Func);

VORN_API void VornInformationMsg(const char *Msg);
VORN_API void VornInformationMsgPrintf(const char *Fmt, ...) __attribute__((format(printf, 1, 2)));
VORN_API void VornWarningMsg(const char *Msg);
VORN_API void VornWarningMsgPrintf(const char *Fmt, ...) __attribute__((format(printf, 1, 2)));
VORN_API void VornFatalError(const char *Msg);
VORN_API void VornFatalErrorPrintf(const char *Fmt, ...) __attribute__((format(printf, 1, 2)));

/* Per-library fatal errors: the handler receives a code, the matching
 * *DescribeError turns it into text. Each setter returns the previous handler. */
typedef enum {
    VORN_LIB_PRSR = 0, /* object and file library (VP) */
    VORN_LIB_MISC,
    VORN_LIB_MVAR,
    VORN_LIB_MDL,
    VORN_LIB_USER,
    VORN_LIB_TRNG,
    VORN_LIB_TRIV,
    VORN_LIB_TRIM,
    VORN_LIB_SYMB,
    VORN_LIB_CAGD,
    VORN_LIB_GEOM,
    VORN_LIB_COUNT
} VornLibType;

VORN_API VornMiscFatalErrorFuncType VornMiscSetFatalErrorFunc(VornMiscFatalErrorFuncType Func);
VORN_API VornLibFatalErrorFuncType VornMvarSetFatalErrorFunc(VornLibFatalErrorFuncType Func);
VORN_API VornLibFatalErrorFuncType VornMdlSetFatalErrorFunc(VornLibFatalErrorFuncType Func);
VORN_API VornLibFatalErrorFuncType VornUserSetFatalErrorFunc(VornLibFatalErrorFuncType Func);
VORN_API VornLibFatalErrorFuncType VornTrngSetFatalErrorFunc(VornLibFatalErrorFuncType Func);
VORN_API VornLibFatalErrorFuncType VornTrivSetFatalErrorFunc(VornLibFatalErrorFuncType Func);
VORN_API VornLibFatalErrorFuncType VornTrimSetFatalErrorFunc(VornLibFatalErrorFuncType Func);
VORN_API VornLibFatalErrorFuncType VornSymbSetFatalErrorFunc(VornLibFatalErrorFuncType Func);
VORN_API VornLibFatalErrorFuncType VornCagdSetFatalErrorFunc(VornLibFatalErrorFuncType Func);
VORN_API VornLibFatalErrorFuncType VornGeomSetFatalErrorFunc(VornLibFatalErrorFuncType Func);

VORN_API const char *VornMiscDescribeError(int ErrCode);
VORN_API const char *VornMvarDescribeError(int ErrCode);
VORN_API const char *VornMdlDescribeError(int ErrCode);
VORN_API const char *VornUserDescribeError(int ErrCode);
VORN_API const char *VornTrngDescribeError(int ErrCode);
VORN_API const char *VornTrivDescribeError(int ErrCode);
VORN_API const char *VornTrimDescribeError(int ErrCode);
VORN_API const char *VornSymbDescribeError(int ErrCode);
VORN_API const char *VornCagdDescribeError(int ErrCode);
VORN_API const char *VornGeomDescribeError(int ErrCode);

/* Raising a library error: calls the installed handler (a default one prints
 * "<LIB>_LIB fatal error: <description>" to stderr) and returns. */
VORN_API void VornMiscFatalError(int ErrCode, const char *ErrDesc);
VORN_API void VornMvarFatalError(int ErrCode);
VORN_API void VornMdlFatalError(int ErrCode);
VORN_API void VornUserFatalError(int ErrCode);
VORN_API void VornTrngFatalError(int ErrCode);
VORN_API void VornTrivFatalError(int ErrCode);
VORN_API void VornTrimFatalError(int ErrCode);
VORN_API void VornSymbFatalError(int ErrCode);
VORN_API void VornCagdFatalError(int ErrCode);
VORN_API void VornGeomFatalError(int ErrCode);

/* Error codes of the freeform library (the callers compare with some of them). */
typedef enum {
    CAGD_ERR_NO_ERROR = 0,
    CAGD_ERR_180_ARC = 1001,
    CAGD_ERR_AFD_NO_SUPPORT,
    CAGD_ERR_ALLOC_ERR,
    CAGD_ERR_BSPLINE_NO_SUPPORT,
    CAGD_ERR_BZR_CRV_EXPECT,
    CAGD_ERR_BZR_SRF_EXPECT,
    CAGD_ERR_BSP_CRV_EXPECT,
    CAGD_ERR_BSP_SRF_EXPECT,
    CAGD_ERR_CRV_FAIL_CMPT,
    CAGD_ERR_CRVS_INCOMPATIBLE,
    CAGD_ERR_CUBIC_EXPECTED,
    CAGD_ERR_DIR_NOT_CONST_UV = 1012,
    CAGD_ERR_DIR_NOT_VALID,
    CAGD_ERR_INDEX_NOT_IN_MESH,
    CAGD_ERR_KNOT_NOT_ORDERED,
    CAGD_ERR_LIN_NO_SUPPORT,
    CAGD_ERR_NO_CROSS_PROD,
    CAGD_ERR_NOT_ENOUGH_MEM,
    CAGD_ERR_NOT_IMPLEMENTED,
    CAGD_ERR_NUM_KNOT_MISMATCH,
    CAGD_ERR_OUT_OF_RANGE,
    CAGD_ERR_PARSER_STACK_OV,
    CAGD_ERR_POWER_NO_SUPPORT = 1024,
    CAGD_ERR_PT_OR_LEN_MISMATCH,
    CAGD_ERR_POLYNOMIAL_EXPECTED,
    CAGD_ERR_RATIONAL_EXPECTED,
    CAGD_ERR_SCALAR_EXPECTED,
    CAGD_ERR_SRF_FAIL_CMPT,
    CAGD_ERR_SRFS_INCOMPATIBLE,
    CAGD_ERR_UNDEF_CRV = 1031,
    CAGD_ERR_UNDEF_SRF,
    CAGD_ERR_UNDEF_GEOM,
    CAGD_ERR_UNSUPPORT_PT,
    CAGD_ERR_T_NOT_IN_CRV,
    CAGD_ERR_U_NOT_IN_SRF,
    CAGD_ERR_V_NOT_IN_SRF,
    CAGD_ERR_WRONG_DOMAIN,
    CAGD_ERR_W_NOT_SAME,
    CAGD_ERR_W_ZERO,
    CAGD_ERR_WRONG_CRV,
    CAGD_ERR_WRONG_INDEX,
    CAGD_ERR_WRONG_ORDER,
    CAGD_ERR_WRONG_SRF,
    CAGD_ERR_WRONG_PT_TYPE,
    CAGD_ERR_CANNOT_COMPUTE_NRML,
    CAGD_ERR_REPARAM_NOT_MONOTONE,
    CAGD_ERR_INVALID_KV,
    CAGD_ERR_NOT_AVAILABLE,
    CAGD_ERR_UNDEFINED_ERR
} CagdFatalErrorType;

/* Errors of the object and file library, given to the VP fatal handler. */
typedef enum {
    VP_ERR_NO_ERROR = 0,
    VP_ERR_NOT_ENOUGH_MEM = 2001,
    VP_ERR_FILE_NOT_FOUND,
    VP_ERR_FILE_CANNOT_WRITE,
    VP_ERR_PARSE,
    VP_ERR_UNDEF_OBJECT,
    VP_ERR_LIST_INDEX,
    VP_ERR_WRONG_OBJ_TYPE,
    VP_ERR_PT_TYPE,
    VP_ERR_NOT_AVAILABLE,
    VP_ERR_UNDEFINED
} VPFatalErrorType;

/* Errors of the geometry (GM, Mat) library. */
typedef enum {
    GEOM_ERR_NO_ERROR = 0,
    GEOM_ERR_SINGULAR_MATRIX = 3001,
    GEOM_ERR_ZERO_LENGTH_VEC,
    GEOM_ERR_UNSUPPORTED_OBJECT,
    GEOM_ERR_NOT_AVAILABLE,
    GEOM_ERR_UNDEFINED
} GeomFatalErrorType;

/* Reports "<FunctionName>: not available" through the fatal handler. Used only
 * by an entry point whose geometry is not built yet; it then returns failure. */
VORN_API void VornNotAvailable(const char *FuncName);

/* ---- Strings. */
VORN_API char *VornStrIStr(const char *Haystack, const char *Needle);
VORN_API char *VornStrUpper(char *S);
VORN_API char *VornStrLower(char *S);
VORN_API int VornStrICmp(const char *S1, const char *S2);
VORN_API int VornStrNICmp(const char *S1, const char *S2, size_t n);
/* 8-bit <-> wide strings; the result is allocated with VornMalloc. */
VORN_API wchar_t *VornAscii2WChar(const char *S);
VORN_API char *VornWChar2Ascii(const wchar_t *S);

/* ---- Time and parallelism. */
VORN_API void VornSleep(int MilliSeconds);
VORN_API double VornCPUTime(VornBType Reset);
VORN_API int VornSetVornParallelExec(int NumThreads);

/* ---- Random numbers: a reproducible sequence per seed. */
VORN_API void VornRandomInit(long Seed);
VORN_API double VornRandom(double Min, double Max);

/* ---- Configuration files: a key table read from and written to a key file.
 * Syntax: one "Key Value" per line, '#' comments, "quoted strings", string lists
 * as several quoted strings separated by blanks or ';'. */
typedef enum {
    VORN_CFG_BOOLEAN = 1,
    VORN_CFG_INTEGER = 2,
    VORN_CFG_REAL = 3,
    VORN_CFG_STRING = 4,
    VORN_CFG_STRING_LIST = 5
} VornConfigType;

typedef struct VornConfigStruct {
    const char *VarName;
    const char *SomeInfo;
    void *VarData; /* VornBType*, int*, double*, char** (VornMalloc'ed), char** list */
    VornConfigType VarType;
} VornConfigStruct;

/* Reads FileName (searched on the search path when relative) into the table.
 * Returns the full name read (static storage) or null on a read error. */
VORN_API const char *VornConfig(const char *FileName, VornConfigStruct *SetUp, int NumVars);
/* Writes the table to FileName; non-zero on success. */
VORN_API int VornConfigSave(const char *FileName, VornConfigStruct *SetUp, int NumVars);
/* String and string-list variables hold VornMalloc'ed memory or null: callers
 * initialise them with VornStrdup'ed values (or null), and reading a key frees
 * the old value with VornFree. These release them: one list (its strings and
 * the array), or every string and list variable of a table (set to null). */
VORN_API void VornConfigFreeStrList(char **List);
VORN_API void VornConfigFreeValues(VornConfigStruct *SetUp, int NumVars);

/* ---- Command-line arguments against a control string such as
 * "m%- s%- d!-s!s t%-!d f!F z%- I%-%d" (see GAGetArgs in getarg.cpp). */
/* Non-zero results of GAGetArgs. */
typedef enum {
    GA_ERR_NO_ERROR = 0,
    GA_ERR_UNKNOWN_OPTION,
    GA_ERR_MISSING_ARG,
    GA_ERR_WRONG_ARG_KIND,
    GA_ERR_REPEATED_OPTION,
    GA_ERR_MISSING_OPTION,
    GA_ERR_BAD_CTRL_STR
} GAErrorType;

VORN_API int GAGetArgs(int argc, char **argv, const char *CtrlStr, ...);
VORN_API const char *GAStringErrMsg(int Error, char *OutStr);
VORN_API const char *GAStringHowTo(const char *CtrlStr, char *OutStr);
VORN_API void GAPrintErrMsg(int Error);
VORN_API void GAPrintHowTo(const char *CtrlStr);

/* ---- Search path: the current folder, the executable's folder and the data
 * folders added by the program. */
VORN_API void VornSearchPathAddDir(const char *Dir);
VORN_API void VornSearchPathClear(void);
/* Fills FullPath (at least 512 bytes) and returns it, or null when not found. */
VORN_API char *searchpath(const char *Name, char *FullPath);
VORN_API wchar_t *searchpathW(const wchar_t *Name, wchar_t *FullPath);

/* ---- Sets of tagged intervals of the real line. An interval whose Min is
 * above its Max wraps: it runs from Min up to the end of the domain and on from
 * its start up to Max. */
typedef struct VornRLStruct VornRLStruct;
VORN_API VornRLStruct *VornRLNew(void);
/* Adds [Min, Max] under Tag (>= 0); several intervals may share a tag. */
VORN_API void VornRLAdd(VornRLStruct *RL, double Min, double Max, int Tag);
VORN_API void VornRLFree(VornRLStruct *RL);
/* A small set of tags whose intervals together cover the domain all the
 * intervals span (pieces narrower than Tol need no cover), found greedily (the
 * tag covering the most uncovered length first, in the order chosen). A
 * VornMalloc'ed array ended by -1; parts no interval covers stay uncovered. */
VORN_API int *VornRLFindCyclicCover(const VornRLStruct *RL, double Tol);

VORN_EXTERN_C_END

#endif /* VORN_MISC_H */
