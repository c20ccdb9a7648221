// The caps of a solid extrusion of a curve sketched on a surface: the
// surface cut along the curve's uv twin, the piece around the curve staying
// on the surface and the piece inside it moved to the far end.
#include "KelmoDllSurfaceConstructors.h"

#include "geom.h"
#include "trim.h"
#include "trim_uv_extra.h"
#include "user_poly_crvs.h"
#include "vp.h"

namespace
{

// Crv (taken over, one curve) as a further loop of TrimSrf.
void AddLoop(TrimSrfStruct *TrimSrf, CagdCrvStruct *Crv)
{
    Crv->Pnext = nullptr;
    TrimCrvStruct **tail = &TrimSrf->TrimCrvList;
    while (*tail != nullptr)
        tail = &(*tail)->Pnext;
    *tail = TrimCrvNew(TrimCrvSegNew(Crv, nullptr));
}

// The closed loops of the sketched pieces as linear uv curves (a stroke
// arrives in pieces, cut where it crosses a seam).
CagdCrvStruct *ContourLoops(const CagdSrfStruct *Srf, const CagdCrvStruct *UVCrvs)
{
    VPPolygonStruct *polys = TrimUVCrvsToContours(UVCrvs, Srf, 0.001);
    CagdCrvStruct *loops = nullptr, **tail = &loops;
    for (const VPPolygonStruct *p = polys; p != nullptr; p = p->Pnext) {
        CagdCrvStruct *e3 = UserPolyline2LinBsplineCrv(p, TRUE);
        CagdCrvStruct *uv = e3 != nullptr ? CagdCoerceCrvTo(e3, CAGD_PT_E2_TYPE, FALSE) : nullptr;
        CagdCrvFree(e3);
        if (uv != nullptr) {
            *tail = uv;
            tail = &uv->Pnext;
        }
    }
    VPFreePolygonList(polys);
    return loops;
}

// The pieces the sketched loops cut from Srf, the one outside them first.
TrimSrfStruct *CutByContours(const CagdSrfStruct *Srf, const CagdCrvStruct *UVCrvs)
{
    VPPolygonStruct *polys = TrimUVCrvsToContours(UVCrvs, Srf, 0.001);
    TrimSrfStruct *pieces = TrimSrfsFromContours(Srf, polys);
    VPFreePolygonList(polys);
    return pieces;
}

} // namespace

TrimSrfStruct *VrnMdlrSrfExtrudeCapsOnSrf(VrnMdlrFuncInfoStruct *FI, const CagdSrfStruct *Srf,
                                          const CagdCrvStruct *UVCrvs)
{
    (void)FI;
    if (UVCrvs->Pnext != nullptr)
        return CutByContours(Srf, UVCrvs);
    // The domain around the curve, then the inside of the curve.
    TrimSrfStruct *around = TrimSrfNew(CagdSrfCopy(Srf), nullptr, TRUE);
    if (around == nullptr)
        return nullptr;
    AddLoop(around, CagdCrvCopy(UVCrvs));
    CagdCrvStruct *inner = CagdCrvCopy(UVCrvs);
    inner->Pnext = nullptr;
    around->Pnext = TrimSrfNew2(CagdSrfCopy(Srf), inner, TRUE);
    return around;
}

TrimSrfStruct *VrnMdlrSrfExtrudeCapsOnTrimSrf(VrnMdlrFuncInfoStruct *FI,
                                              const TrimSrfStruct *TrimSrf,
                                              const CagdCrvStruct *UVCrvs)
{
    (void)FI;
    TrimSrfStruct *holed = TrimSrfCopy(TrimSrf);
    if (holed == nullptr)
        return nullptr;
    TrimSrfFreeList(holed->Pnext);
    holed->Pnext = nullptr;
    // One curve is its own loop; pieces are joined into loops first. Each
    // loop is a hole of the surface and bounds a cap of its own.
    CagdCrvStruct *loops = nullptr;
    if (UVCrvs->Pnext == nullptr) {
        loops = CagdCrvCopy(UVCrvs);
        loops->Pnext = nullptr;
    } else {
        loops = ContourLoops(TrimSrf->Srf, UVCrvs);
    }
    TrimSrfStruct **tail = &holed->Pnext;
    while (loops != nullptr) {
        CagdCrvStruct *next = loops->Pnext;
        AddLoop(holed, CagdCrvCopy(loops));
        loops->Pnext = nullptr;
        if ((*tail = TrimSrfNew2(CagdSrfCopy(TrimSrf->Srf), loops, TRUE)) != nullptr)
            tail = &(*tail)->Pnext;
        loops = next;
    }
    return holed;
}
