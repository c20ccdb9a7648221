// Domains, evaluation and gradients of multivariates. Evaluation takes one
// basis row per direction and contracts the mesh; nothing is allocated.
#include <cmath>

#include "mvar/mv_util.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;

namespace {

// Basis rows at Params (checked and clamped), derivatives along DerivDir (-1: none).
bool SampleAll(const MvarMVStruct *MV, const double *Params, int DerivDir, DirRow *Rows)
{
    for (int d = 0; d < MV->Dim; ++d) {
        double a, b, t = Params[d];
        DirDomain(MV, d, a, b);
        // Stops at the first direction that fails, leaving the later rows unfilled, so the rows
        // are usable only after a true result.
        if (!ClampParam(t, a, b) || !SampleRow(MV, d, t, d == DerivDir ? 1 : 0, Rows[d]))
            return false;
    }
    return true;
}

} // namespace

extern "C" {

// With Axis -1, Min and Max must have room for one value per direction; with a single axis each
// receives one value.
VornBType MvarMVDomain(const MvarMVStruct *MV, double *Min, double *Max, int Axis)
{
    if (!CheckMV(MV) || Min == nullptr || Max == nullptr)
        return FALSE;
    if (Axis == -1) {
        for (int d = 0; d < MV->Dim; ++d)
            DirDomain(MV, d, Min[d], Max[d]);
        return TRUE;
    }
    if (!CheckDir(MV, Axis))
        return FALSE;
    DirDomain(MV, Axis, *Min, *Max);
    return TRUE;
}

VornBType MvarMVEvalToData(const MvarMVStruct *MV, const double *Params, double *Buf)
try {
    if (!CheckMV(MV) || Params == nullptr || Buf == nullptr) {
        if (MV != nullptr && (Params == nullptr || Buf == nullptr))
            VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return FALSE;
    }
    DirRow rows[kMaxDim];
    if (!SampleAll(MV, Params, -1, rows))
        return FALSE;
    // The stored coordinates from Buf[0] on (the weight first when rational), as curves do.
    ContractRows(MV, rows, Buf);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Returns a buffer owned by the calling thread. The next call on that thread overwrites it, so a
// value that must last has to be copied.
double *MvarMVEval(const MvarMVStruct *MV, const double *Params)
try {
    thread_local double buf[CAGD_MAX_PT_SIZE];
    return MvarMVEvalToData(MV, Params, buf) ? buf : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Gets each partial derivative by replacing one basis row with its derivative row and contracting
// the mesh again. Only scalar types are accepted, and Gradient needs one entry per direction.
VornBType MvarMVEvalGradient(const MvarMVStruct *MV, const double *Params, double *Gradient)
try {
    if (!CheckMV(MV))
        return FALSE;
    if (CAGD_NUM_OF_PT_COORD(MV->PType) != 1) {
        VornMvarFatalError(CAGD_ERR_SCALAR_EXPECTED);
        return FALSE;
    }
    if (Params == nullptr || Gradient == nullptr) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return FALSE;
    }
    const bool rational = CAGD_IS_RATIONAL_PT(MV->PType);
    DirRow rows[kMaxDim];
    double value[2];
    if (!SampleAll(MV, Params, -1, rows))
        return FALSE;
    // For a rational scalar, value[0] is the weight and value[1] the undivided coordinate. The
    // values are shared by all the partial derivatives below.
    ContractRows(MV, rows, value);
    for (int d = 0; d < MV->Dim; ++d) {
        double derivs[2];
        DirRow saved = rows[d];
        double t = Params[d], a, b;
        DirDomain(MV, d, a, b);
        // The result can be ignored because SampleAll has already accepted the same parameter. The
        // call is still needed to bring t to the value used there.
        ClampParam(t, a, b);
        if (!SampleRow(MV, d, t, 1, rows[d]))
            return FALSE;
        ContractRows(MV, rows, derivs);
        // Puts the value row back, or the next direction would yield a mixed second derivative.
        rows[d] = saved;
        if (!rational) {
            Gradient[d] = derivs[0];
            continue;
        }
        // (x / w)' = (x' w - x w') / w^2.
        const double w = value[0], x = value[1];
        if (w == 0.0) {
            VornMvarFatalError(CAGD_ERR_W_ZERO);
            return FALSE;
        }
        // With x = 6, w = 2, x' = 4 and w' = 1 this gives (4 * 2 - 6 * 1) / 4 = 0.5.
        Gradient[d] = (derivs[1] * w - x * derivs[0]) / (w * w);
    }
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
