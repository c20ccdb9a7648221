// Freeforms derived from others: derivatives, integrals, Moebius
// reparametrisations, normal fields, iso-curves and iso-surfaces, rows of
// control meshes, reversed trivariates.
#include "VornBindConventions.h"
#include "VornBindEval.h"
#include "VornInterpErrors.h"
#include "symb.h"

namespace {

// The rounded number is cast without comparing it with the known directions, so callers that need
// a valid one test for it themselves, as SurfaceFromTrivMesh does.
CagdSrfDirType DirOf(const double *Dir)
{
    return static_cast<CagdSrfDirType>(VornBindRound(*Dir));
}

// A null from the kernel becomes a null result, so the functions below can wrap a kernel call
// directly without a test of their own.
VPObjectStruct *CurveResult(CagdCrvStruct *Crv)
{
    return Crv != nullptr ? VPGenCRVObject(Crv) : nullptr;
}

VPObjectStruct *SurfaceResult(CagdSrfStruct *Srf)
{
    return Srf != nullptr ? VPGenSRFObject(Srf) : nullptr;
}

VPObjectStruct *TrivarResult(TrivTVStruct *TV)
{
    return TV != nullptr ? VPGenTRIVARObject(TV) : nullptr;
}

// A mesh index of a script checked against the number of lines there are.
bool MeshIndexFits(const char *Name, int Index, int Lines)
{
    // With 4 lines the indices 0 to 3 pass, while 4 and -1 are reported and refused.
    if (Index >= 0 && Index < Lines)
        return true;
    VornNonFatalError("%s: index %d is outside the control mesh (0 to %d).", Name, Index,
                      Lines - 1);
    return false;
}

} // namespace

VPObjectStruct *DeriveCurveObject(VPObjectStruct *CrvObj)
{
    return CurveResult(CagdCrvDerive(CrvObj->U.Crvs));
}

VPObjectStruct *DeriveSurfaceObject(VPObjectStruct *SrfObj, const double *Dir)
{
    return SurfaceResult(CagdSrfDerive(SrfObj->U.Srfs, DirOf(Dir)));
}

VPObjectStruct *DeriveTrivarObject(VPObjectStruct *TVObj, const double *Dir)
{
    // Surfaces and trivariates share one direction type, which also holds CAGD_CONST_W_DIR, so
    // DirOf serves both.
    return TrivarResult(TrivTVDerive(TVObj->U.Trivars, DirOf(Dir)));
}

VPObjectStruct *IntegrateCurveObject(VPObjectStruct *CrvObj)
{
    return CurveResult(CagdCrvIntegrate(CrvObj->U.Crvs));
}

VPObjectStruct *IntegrateSurfaceObject(VPObjectStruct *SrfObj, const double *Dir)
{
    return SurfaceResult(CagdSrfIntegrate(SrfObj->U.Srfs, DirOf(Dir)));
}

VPObjectStruct *MoebiusCurveTrans(VPObjectStruct *CrvObj, const double *C)
{
    return CurveResult(CagdCrvMoebiusTransform(CrvObj->U.Crvs, *C));
}

VPObjectStruct *MoebiusSurfaceTrans(VPObjectStruct *SrfObj, const double *C, const double *Dir)
{
    // C stays a real number; only the direction is rounded.
    return SurfaceResult(CagdSrfMoebiusTransform(SrfObj->U.Srfs, *C, DirOf(Dir)));
}

VPObjectStruct *SurfaceNormalObject(VPObjectStruct *SrfObj)
{
    // Gives the whole normal field as one surface, where NormalSurfaceObject evaluates a single
    // parameter pair.
    return SurfaceResult(SymbSrfNormalSrf(SrfObj->U.Srfs));
}

VPObjectStruct *CurveNormalObject(VPObjectStruct *CrvObj)
{
    return CurveResult(SymbCrv3DCurvatureNormal(CrvObj->U.Crvs));
}

VPObjectStruct *CurveFromSurface(VPObjectStruct *Obj, const double *Dir, const double *t)
{
    switch (Obj->ObjType) {
    case VP_OBJ_TRISRF:
        return CurveResult(TrngCrvFromTriSrf(Obj->U.TriSrfs, *t, DirOf(Dir)));
    case VP_OBJ_TRIMSRF:
        // The iso-curve is taken from the underlying surface without regard to the trimming
        // curves, so it may also run through regions that are trimmed away.
        return CurveResult(CagdCrvFromSrf(Obj->U.TrimSrfs->Srf, *t, DirOf(Dir)));
    default:
        // Every other type is read through U.Srfs, so the caller must pass a plain surface here.
        return CurveResult(CagdCrvFromSrf(Obj->U.Srfs, *t, DirOf(Dir)));
    }
}

VPObjectStruct *CurveFromSrfMesh(VPObjectStruct *SrfObj, const double *Dir, const double *Index)
{
    const CagdSrfStruct *srf = SrfObj->U.Srfs;
    const CagdSrfDirType dir = DirOf(Dir);
    const int index = VornBindRound(*Index);
    // A column (u fixed) for the u direction, a row for v.
    if ((dir == CAGD_CONST_U_DIR && !MeshIndexFits("CMESH", index, srf->ULength)) ||
        (dir == CAGD_CONST_V_DIR && !MeshIndexFits("CMESH", index, srf->VLength)))
        return nullptr;
    // The index has been checked by now for the u and v directions; a ULength of 5 lets u indices
    // 0 to 4 through.
    return CurveResult(CagdCrvFromMesh(srf, index, dir));
}

VPObjectStruct *SurfaceFromTrivar(VPObjectStruct *TVObj, const double *Dir, const double *t)
{
    return SurfaceResult(TrivSrfFromTV(TVObj->U.Trivars, *t, DirOf(Dir), FALSE));
}

VPObjectStruct *SurfaceFromTrivMesh(VPObjectStruct *TVObj, const double *Dir,
                                    const double *Index)
{
    const TrivTVStruct *tv = TVObj->U.Trivars;
    const CagdSrfDirType dir = DirOf(Dir);
    const int index = VornBindRound(*Index);
    // The number of control points along the chosen direction bounds the index. The value -1 marks
    // a direction that is none of the three: the index check is then skipped and the direction is
    // left to the kernel call.
    const int layers = dir == CAGD_CONST_U_DIR   ? tv->ULength
                       : dir == CAGD_CONST_V_DIR ? tv->VLength
                       : dir == CAGD_CONST_W_DIR ? tv->WLength
                                                 : -1;
    if (layers >= 0 && !MeshIndexFits("SMESH", index, layers))
        return nullptr;
    return SurfaceResult(TrivSrfFromMesh(tv, index, dir));
}

VPObjectStruct *ReverseTrivar(VPObjectStruct *TVObj, const double *Dir1, const double *Dir2)
{
    // Kept as an integer because its sign selects the operation: a negative value means that only
    // Dir1 is given, while zero or more is taken as a second direction.
    const int dir2 = VornBindRound(*Dir2);
    TrivTVStruct *result = nullptr;
    for (const TrivTVStruct *tv = TVObj->U.Trivars; tv != nullptr; tv = tv->Pnext) {
        TrivTVStruct *reversed =
            dir2 < 0 ? TrivTVReverseDir(tv, DirOf(Dir1))
                     : TrivTVReverse2Dirs(tv, DirOf(Dir1), static_cast<CagdSrfDirType>(dir2));
        // A member that the kernel cannot reverse is left out and the rest of the chain still goes
        // through. If none succeeds, result stays null and so does the returned object.
        if (reversed == nullptr)
            continue;
        // Each result goes in front: the chain runs the other way round.
        reversed->Pnext = result;
        // A chain A, B, C comes out as the reversed C, then B, then A.
        result = reversed;
    }
    return TrivarResult(result);
}
