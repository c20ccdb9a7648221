// Where one coordinate of a curve takes a given value: the zeros of that
// coordinate shifted by the value.
#include "symb_const_set.h"
#include "symb.h"
#include "common/exception_guard.h"

CagdPtStruct *SymbCrvConstSet(const CagdCrvStruct *Crv, int Axis, double Epsilon, double Value)
try {
    if (Crv == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    if (Axis < 1 || Axis > CAGD_NUM_OF_PT_COORD(Crv->PType)) {
        VornCagdFatalError(CAGD_ERR_WRONG_INDEX);
        return nullptr;
    }
    CagdCrvStruct *shifted = CagdCrvCopy(Crv);
    if (shifted == nullptr)
        return nullptr;
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    const int len = Crv->Length;
    // Homogeneous shift: x - Value becomes (x - Value w) / w.
    for (int i = 0; i < len; i++)
        shifted->Points[Axis][i] -= Value * (rational ? shifted->Points[0][i] : 1.0);
    CagdPtStruct *zeros = SymbCrvZeroSet(shifted, Axis, Epsilon, FALSE);
    CagdCrvFree(shifted);
    return zeros;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
