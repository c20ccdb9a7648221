// The caps of a solid extrusion of a curve sketched on a surface: the
// surface cut along the curve's uv twin, the piece around the curve staying
// on the surface and the piece inside it moved to the far end.
#include "KelmoDllSurfaceConstructors.h"

#include "geom.h"
#include "trim.h"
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

// The pieces the closed uv curves cut from Srf, the one outside them first.
TrimSrfStruct *CutByContours(const CagdSrfStruct *Srf, const CagdCrvStruct *UVCrvs)
{
    VPPolygonStruct *polys = nullptr;
    for (const CagdCrvStruct *c = UVCrvs; c != nullptr; c = c->Pnext) {
        CagdCrvStruct *one = CagdCrvCopy(c);
        one->Pnext = nullptr;
        VPPolygonStruct *pl = VPCurve2Polylines(one, 0.001, TRUE);
        CagdCrvFree(one);
        if (pl != nullptr) {
            VPPolygonStruct *last = pl;
            while (last->Pnext != nullptr)
                last = last->Pnext;
            last->Pnext = polys;
            polys = pl;
        }
    }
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

TrimSrfStruct *VrnMdlrSrfExtrudeCapsOnTrimSrf(VrnMdlrFuncInfoStruct *FI, const TrimSrfStruct *TrimSrf,
                                              const CagdCrvStruct *UVCrvs)
{
    if (UVCrvs->Pnext != nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Caps over several curves on a trimmed surface are not available.");
        return nullptr;
    }
    TrimSrfStruct *holed = TrimSrfCopy(TrimSrf);
    if (holed == nullptr)
        return nullptr;
    TrimSrfFreeList(holed->Pnext);
    holed->Pnext = nullptr;
    AddLoop(holed, CagdCrvCopy(UVCrvs));
    CagdCrvStruct *inner = CagdCrvCopy(UVCrvs);
    inner->Pnext = nullptr;
    holed->Pnext = TrimSrfNew2(CagdSrfCopy(TrimSrf->Srf), inner, TRUE);
    return holed;
}
