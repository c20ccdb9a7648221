// Offsets trimmed where they cross themselves: the form that shares the
// symbolic family's trimming (its tolerances in this family's order). The
// forms that solve for the crossings are in offset_self_inter_solve.cpp.
#include "mvar.h"
#include "symb.h"
#include "common/exception_guard.h"

extern "C" {

CagdCrvStruct *MvarCrvTrimGlblOffsetSelfInter(const CagdCrvStruct *Crv, const CagdCrvStruct *OffCrv,
                                              double SubdivTol, double TrimAmount, double NumericTol)
try {
    return SymbCrvTrimGlblOffsetSelfInter(Crv, OffCrv, TrimAmount, SubdivTol, NumericTol);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
