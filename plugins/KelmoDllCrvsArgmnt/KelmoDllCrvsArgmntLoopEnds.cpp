/*
 * Cuts a closed curve inside its first non-empty knot span and joins the halves in swapped order;
 * the result is a new curve the caller frees, and null means there was nothing to restart.
 */
#include "KelmoDllCrvsArgmntLoopEnds.h"

#include "cagd_srf_extra.h"

CagdCrvStruct *KelmoCrvsArgmntMoveSeamToSmoothPoint(const CagdCrvStruct *Crv)
{
    if (Crv == nullptr || !CagdIsClosedCrv(Crv) || Crv->Periodic)
        return nullptr;
    double tMin = 0.0, tMax = 0.0;
    if (!CagdCrvDomain(Crv, &tMin, &tMax) || !(tMax > tMin))
        return nullptr;
    // Knots 0,0,0,1,2,2,2 of order 3 give 1 here, so the cut falls at 0.5.
    double firstSpanEnd = tMax;
    if (CAGD_IS_BSPLINE_CRV(Crv) && Crv->KnotVector != nullptr)
        for (int i = Crv->Order; i < Crv->Length + Crv->Order; i++)
            if (Crv->KnotVector[i] > tMin) {
                firstSpanEnd = Crv->KnotVector[i];
                break;
            }
    CagdCrvStruct *halves = CagdCrvSubdivAtParam(Crv, 0.5 * (tMin + firstSpanEnd));
    if (halves == nullptr || halves->Pnext == nullptr) {
        CagdCrvFreeList(halves);
        return nullptr;
    }
    CagdCrvStruct *rest = halves->Pnext;
    halves->Pnext = nullptr;
    CagdCrvStruct *restarted = CagdMergeCrvCrv(rest, halves, false, false);
    CagdCrvFree(halves);
    CagdCrvFree(rest);
    return restarted;
}
