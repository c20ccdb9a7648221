// Subdivision, regions and knot refinement of curves, surfaces, trimmed
// surfaces, trivariates and volumetric models.
#include "VornBindConventions.h"
#include "VornBindEval.h"
#include "VornInterpErrors.h"

namespace {

// Adapters between interpreter objects and the kernel's calls for subdivision, region extraction
// and knot refinement. Where an entry serves two kinds of geometry, one type tag is tested and
// every other object is taken to be the second kind, so argument types must be settled before the
// call. A null from the kernel becomes a null return. Divisions turn the kernel's pieces and the
// source object into a list, regions wrap a single result, and refinements read the knot list
// first and carry the source's attributes over. Directions pass through one rounding conversion
// that makes no range check.
CagdSrfDirType DirOf(const double *Dir)
{
    return static_cast<CagdSrfDirType>(VornBindRound(*Dir));
}

// The knots of a refinement: read with order 0 and not verified; reports
// "REFINE: ..." when the list cannot be read.
bool RefinementKnots(const VPObjectStruct *KnotList, std::vector<double> &Knots)
{
    std::string error;
    // Filled by the reader but not passed on; callers take the number of knots from the vector's
    // size.
    int count = 0;
    if (!GetKnotVector(KnotList, 0, count, Knots, error, false)) {
        VornNonFatalError("REFINE: %s, empty object result.\n", error.c_str());
        return false;
    }
    return true;
}

} // namespace

VPObjectStruct *DivideCurveObject(VPObjectStruct *CrvObj, const double *t)
{
    CagdCrvStruct *pieces = CagdCrvSubdivAtParam(CrvObj->U.Crvs, *t);
    return pieces != nullptr ? VornBindPiecesList(pieces, CrvObj) : nullptr;
}

VPObjectStruct *DivideSurfaceObject(VPObjectStruct *SrfObj, const double *Dir, const double *t)
{
    // Only the trimmed tag is tested. Any other object is read through U.Srfs, which is the right
    // union member for a plain surface only.
    if (SrfObj->ObjType == VP_OBJ_TRIMSRF) {
        TrimSrfStruct *pieces = TrimSrfSubdivAtParam(SrfObj->U.TrimSrfs, *t, DirOf(Dir));
        return pieces != nullptr ? VornBindPiecesList(pieces, SrfObj) : nullptr;
    }
    CagdSrfStruct *pieces = CagdSrfSubdivAtParam(SrfObj->U.Srfs, *t, DirOf(Dir));
    return pieces != nullptr ? VornBindPiecesList(pieces, SrfObj) : nullptr;
}

VPObjectStruct *DivideSurfaceAtCurve(VPObjectStruct *SrfObj, VPObjectStruct *CrvObj)
{
    CagdSrfStruct *pieces = BzrSrfSubdivAtCurve(SrfObj->U.Srfs, CrvObj->U.Crvs);
    return pieces != nullptr ? VornBindPiecesList(pieces, SrfObj) : nullptr;
}

VPObjectStruct *DivideTrivarObject(VPObjectStruct *Obj, const double *Dir, const double *t)
{
    if (Obj->ObjType == VP_OBJ_VMODEL) {
        // The argument order differs from the trivariate call below: the direction comes before
        // the parameter here, and after it there.
        VMdlVModelStruct *pieces = VMdlSubdivideVModel(nullptr, Obj->U.VMdls, DirOf(Dir), *t);
        return pieces != nullptr ? VornBindPiecesList(pieces, Obj) : nullptr;
    }
    TrivTVStruct *pieces = TrivTVSubdivAtParam(Obj->U.Trivars, *t, DirOf(Dir));
    return pieces != nullptr ? VornBindPiecesList(pieces, Obj) : nullptr;
}

VPObjectStruct *RegionFromCurveObject(VPObjectStruct *CrvObj, const double *t1, const double *t2)
{
    // Unlike the refinements, the region functions copy no attributes onto the new object
    // themselves.
    CagdCrvStruct *crv = CagdCrvRegionFromCrv(CrvObj->U.Crvs, *t1, *t2);
    return crv != nullptr ? VPGenCRVObject(crv) : nullptr;
}

VPObjectStruct *RegionFromSurfaceObject(VPObjectStruct *SrfObj, const double *Dir,
                                        const double *t1, const double *t2)
{
    if (SrfObj->ObjType == VP_OBJ_TRIMSRF) {
        TrimSrfStruct *ts = TrimSrfRegionFromTrimSrf(SrfObj->U.TrimSrfs, *t1, *t2, DirOf(Dir));
        return ts != nullptr ? VPGenTRIMSRFObject(ts) : nullptr;
    }
    CagdSrfStruct *srf = CagdSrfRegionFromSrf(SrfObj->U.Srfs, *t1, *t2, DirOf(Dir));
    return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
}

VPObjectStruct *RegionFromTrivarObject(VPObjectStruct *TVObj, const double *Dir,
                                       const double *t1, const double *t2)
{
    TrivTVStruct *tv = TrivTVRegionFromTV(TVObj->U.Trivars, *t1, *t2, DirOf(Dir));
    return tv != nullptr ? VPGenTRIVARObject(tv) : nullptr;
}

VPObjectStruct *RefineCurveObject(VPObjectStruct *CrvObj, const double *Replace,
                                  VPObjectStruct *KnotList)
{
    std::vector<double> knots;
    if (!RefinementKnots(KnotList, knots))
        return nullptr;
    const CagdCrvStruct *crv = CrvObj->U.Crvs;
    // Replace is rounded before it becomes a flag, so 0.2 counts as zero, while 1 and -1 both turn
    // it on.
    CagdCrvStruct *refined = CagdCrvRefineAtParams(crv, VornBindRound(*Replace) != 0,
                                                   knots.data(), static_cast<int>(knots.size()));
    if (refined == nullptr)
        return nullptr;
    VPObjectStruct *obj = VPGenCRVObject(refined);
    // The attributes come from the curve record, not from the interpreter object; the surface and
    // trivariate versions copy from object to object instead.
    if (obj != nullptr)
        obj->Attr = AttrCopyAttributes(crv->Attr);
    return obj;
}

VPObjectStruct *RefineSurfaceObject(VPObjectStruct *SrfObj, const double *Dir,
                                    const double *Replace, VPObjectStruct *KnotList)
{
    // The knots are read before the kernel is called, so an unreadable list ends here with its
    // message and no geometry to release.
    std::vector<double> knots;
    if (!RefinementKnots(KnotList, knots))
        return nullptr;
    CagdSrfStruct *refined =
        CagdSrfRefineAtParams(SrfObj->U.Srfs, DirOf(Dir), VornBindRound(*Replace) != 0,
                              knots.data(), static_cast<int>(knots.size()));
    if (refined == nullptr)
        return nullptr;
    VPObjectStruct *obj = VPGenSRFObject(refined);
    if (obj != nullptr)
        VornBindCopyAttributes(obj, SrfObj);
    return obj;
}

VPObjectStruct *RefineTrivarObject(VPObjectStruct *TVObj, const double *Dir,
                                   const double *Replace, VPObjectStruct *KnotList)
{
    std::vector<double> knots;
    if (!RefinementKnots(KnotList, knots))
        return nullptr;
    // Same steps as for surfaces: direction and flag are rounded, and the vector only has to live
    // until the call returns.
    TrivTVStruct *refined =
        TrivTVRefineAtParams(TVObj->U.Trivars, DirOf(Dir), VornBindRound(*Replace) != 0,
                             knots.data(), static_cast<int>(knots.size()));
    if (refined == nullptr)
        return nullptr;
    VPObjectStruct *obj = VPGenTRIVARObject(refined);
    if (obj != nullptr)
        VornBindCopyAttributes(obj, TVObj);
    return obj;
}
