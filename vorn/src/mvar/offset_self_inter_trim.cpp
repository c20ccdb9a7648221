// Offsets trimmed where they cross themselves. The curve form shares the
// symbolic family's trimming (its tolerances in this family's order); the
// others are still to come and say so.
#include "mvar.h"
#include "symb.h"
#include "vp.h"

extern "C" {

CagdCrvStruct *MvarCrvTrimGlblOffsetSelfInter(const CagdCrvStruct *Crv, const CagdCrvStruct *OffCrv,
                                              double SubdivTol, double TrimAmount, double NumericTol)
{
    return SymbCrvTrimGlblOffsetSelfInter(Crv, OffCrv, TrimAmount, SubdivTol, NumericTol);
}

CagdCrvStruct *MvarCrvTrimGlblOffsetSelfInter2(const CagdCrvStruct *, double, int, double, double)
{
    VornNotAvailable("MvarCrvTrimGlblOffsetSelfInter2");
    return nullptr;
}

CagdCrvStruct *MvarCrvTrimSelfInterLocations(const CagdCrvStruct *, double, double, double, int)
{
    VornNotAvailable("MvarCrvTrimSelfInterLocations");
    return nullptr;
}

VPObjectStruct *MvarSrfFindOffsetSelfInter(const CagdSrfStruct *, double, double, double, int)
{
    VornNotAvailable("MvarSrfFindOffsetSelfInter");
    return nullptr;
}

VPObjectStruct *MvarSrfTrimGlblOffsetSelfInter(const CagdSrfStruct *, const CagdSrfStruct *, double, int, int,
                                               double, double, VornBType)
{
    VornNotAvailable("MvarSrfTrimGlblOffsetSelfInter");
    return nullptr;
}

} // extern "C"
