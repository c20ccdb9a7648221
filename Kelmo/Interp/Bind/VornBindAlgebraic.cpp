// Trivariates from sampled volumes, and the algebraic and swung sums of a
// curve with a curve (a surface) or with a surface (a trivariate), and their
// coordinate-wise products.
#include "VornBindAlgebraic.h"

#include "VornBindConventions.h"
#include "symb_srf_extra.h"
#include "triv_extra.h"

namespace {

using SrfSum = CagdSrfStruct *(*)(const CagdCrvStruct *, const CagdCrvStruct *);
using TVSum = TrivTVStruct *(*)(const CagdCrvStruct *, const CagdSrfStruct *);

VPObjectStruct *Sum(const VPObjectStruct *Crv, const VPObjectStruct *FF, SrfSum OfCurves,
                    TVSum OfSurface)
{
    if (FF->ObjType == VP_OBJ_CURVE) {
        CagdSrfStruct *srf = OfCurves(Crv->U.Crvs, FF->U.Crvs);
        return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
    }
    TrivTVStruct *tv = OfSurface(Crv->U.Crvs, FF->U.Srfs);
    return tv != nullptr ? VPGenTRIVARObject(tv) : nullptr;
}

} // namespace

VPObjectStruct *LoadVolumeIntoTV(const char *FileName, const double *DataType,
                                 const double *Sizes, const double *Orders)
{
    TrivTVStruct *tv = TrivLoadVolumeIntoTV(FileName, VornBindRound(*DataType), Sizes, Orders);
    return tv != nullptr ? VPGenTRIVARObject(tv) : nullptr;
}

VPObjectStruct *TwoObjsAlgebraicSum(VPObjectStruct *Crv, VPObjectStruct *FF)
{
    return Sum(Crv, FF, &SymbAlgebraicSumSrf, &TrivAlgebraicSumTV);
}

VPObjectStruct *TwoObjsAlgebraicProd(VPObjectStruct *Crv, VPObjectStruct *FF)
{
    return Sum(Crv, FF, &SymbAlgebraicProdSrf, &TrivAlgebraicProdTV);
}

VPObjectStruct *TwoObjsSwungAlgSum(VPObjectStruct *Crv, VPObjectStruct *FF)
{
    return Sum(Crv, FF, &SymbSwungAlgSumSrf, &TrivSwungAlgSumTV);
}
