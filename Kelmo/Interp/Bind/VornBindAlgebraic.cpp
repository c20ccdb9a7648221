// Trivariates from sampled volumes, and the algebraic and swung sums of a
// curve with a curve (a surface) or with a surface (a trivariate), and their
// coordinate-wise products.
#include "VornBindAlgebraic.h"

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "misc.h"
#include "mvar_develop.h"
#include "symb_developable.h"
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

// A curve in the surface's parameter space (dimension 1 or 2) gives the
// strip tangent to the surface along it; a space curve gives the strips
// ruled from it to where the surface's tangent planes hold its tangents (a
// surface, or a list of them when there are several).
VPObjectStruct *DevelopableSrfFromCrv(VPObjectStruct *Srf, VPObjectStruct *Crv,
                                      VPObjectStruct *Params)
{
    const std::vector<VPObjectStruct *> m = VornBindListMembers(Params);
    switch (CAGD_NUM_OF_PT_COORD(Crv->U.Crvs->PType)) {
    case 1:
    case 2: {
        if (m.empty() || m[0]->ObjType != VP_OBJ_NUMERIC) {
            VornNonFatalError("Expected one numeric parameters.  Found none.");
            return nullptr;
        }
        CagdSrfStruct *strip = SymbSrfDevelopableCrvOnSrf(Srf->U.Srfs, Crv->U.Crvs, m[0]->U.R);
        return strip != nullptr ? VPGenSRFObject(strip) : nullptr;
    }
    case 3:
        if (m.size() < 4 || m[1]->ObjType != VP_OBJ_NUMERIC || m[2]->ObjType != VP_OBJ_NUMERIC ||
            m[3]->ObjType != VP_OBJ_NUMERIC ||
            (m.size() > 4 && m[4]->ObjType != VP_OBJ_NUMERIC)) {
            VornNonFatalError("Expected four parameters.  Found less (Maybe curve should be E2!?).");
            return nullptr;
        }
        {
            const CagdCrvStruct *guide = m[0]->ObjType == VP_OBJ_CURVE ? m[0]->U.Crvs : nullptr;
            CagdSrfStruct *strips = MvarDevelopSrfFromCrvSrf(
                Srf->U.Srfs, Crv->U.Crvs, guide, m.size() > 4 ? VornBindRound(m[4]->U.R) : 0,
                m[1]->U.R, m[2]->U.R, VornBindRound(m[3]->U.R));
            if (strips == nullptr)
                return nullptr;
            if (strips->Pnext == nullptr)
                return VPGenSRFObject(strips);
            std::vector<VPObjectStruct *> members;
            while (strips != nullptr) {
                CagdSrfStruct *next = strips->Pnext;
                strips->Pnext = nullptr;
                members.push_back(VPGenSRFObject(strips));
                strips = next;
            }
            return VornBindList(members);
        }
    default:
        VornNonFatalError("Expected dimension of curve is two or three only.");
        return nullptr;
    }
}
