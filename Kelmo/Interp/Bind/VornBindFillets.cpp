// Blends between curves and surfaces, and the matching of two curves.
#include "VornBindFillets.h"

#include <cstdlib>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "cagd_blend.h"
#include "cagd_match.h"
#include "symb_blend.h"

VPObjectStruct *GenBlendHermiteObject(VPObjectStruct *Pos1, VPObjectStruct *Pos2,
                                      VPObjectStruct *Dir1, VPObjectStruct *Dir2,
                                      VPObjectStruct *Shape1, VPObjectStruct *Shape2)
{
    CagdSrfStruct *srf = SymbShapeBlendSrf(Pos1->U.Crvs, Pos2->U.Crvs, Dir1->U.Crvs, Dir2->U.Crvs,
                                           Shape1->U.Crvs, Shape2->U.Crvs);
    return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
}

// A curve scale passes 1.0 and the curve, a number passes itself.
VPObjectStruct *GenBlendHermiteOnSrfObject(VPObjectStruct *Srf, VPObjectStruct *Crv1,
                                           VPObjectStruct *Crv2, const double *Width,
                                           VPObjectStruct *Scale1, VPObjectStruct *Scale2)
{
    const bool crv1 = Scale1->ObjType == VP_OBJ_CURVE, crv2 = Scale2->ObjType == VP_OBJ_CURVE;
    CagdSrfStruct *srf = SymbShapeBlendOnSrf(
        Srf->U.Srfs, Crv1->U.Crvs, Crv2->U.Crvs, *Width, crv1 ? 1.0 : Scale1->U.R,
        crv1 ? Scale1->U.Crvs : nullptr, crv2 ? 1.0 : Scale2->U.R, crv2 ? Scale2->U.Crvs : nullptr);
    return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
}

VPObjectStruct *GenBlendTwoSurface(VPObjectStruct *Srf1, VPObjectStruct *Srf2,
                                   const double *Order, const double *Factor)
{
    CagdSrfStruct *srf =
        CagdBlendTwoSurfaces(Srf1->U.Srfs, Srf2->U.Srfs, VornBindRound(*Order), *Factor);
    return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
}

VPObjectStruct *MatchTwoCurves(VPObjectStruct *Crv1, VPObjectStruct *Crv2, const double *Reduce,
                               const double *SampleSet, const double *ReparamOrder,
                               const double *Rotate, const double *NormKind,
                               const double *MaxSlope)
{
    const int kind = VornBindRound(*NormKind);
    CagdMatchNormFuncType norm;
    switch (std::abs(kind)) {
    case 1: norm = CagdMatchRuledNorm; break;
    case 2: norm = CagdMatchMorphNorm; break;
    case 4: norm = CagdMatchBisectorNorm; break;
    case 5: norm = CagdMatchRuled2Norm; break;
    default: norm = CagdMatchDistNorm; break;
    }
    CagdCrvStruct *crv = CagdMatchingTwoCurves(
        Crv1->U.Crvs, Crv2->U.Crvs, VornBindRound(*Reduce), VornBindRound(*SampleSet),
        VornBindRound(*ReparamOrder), VornBindRound(*Rotate) != 0, *NormKind < 0, FALSE,
        VornBindRound(*MaxSlope), norm);
    if (crv == nullptr) {
        VornInterpPutStr("FFMATCH: failed to match the two curves.");
        return nullptr;
    }
    return VPGenCRVObject(crv);
}
