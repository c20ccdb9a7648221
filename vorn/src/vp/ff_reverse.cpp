// Reversed copies of curves, surfaces, trimmed surfaces and models.
#include "geom.h"
#include "common/record_chain.h"
#include "common/srf_boundary.h"
#include "vp/reverse_internal.h"

namespace vorn::vp {

namespace {

// The uv curve mirrored about the middle of the surface's u domain:
// u -> UMin + UMax - u (homogeneously for rational curves).
void MirrorInU(CagdCrvStruct *UVCrv, const CagdSrfStruct *Srf)
{
    if (UVCrv == nullptr)
        return;
    double uMin, uMax, vMin, vMax;
    vorn::SrfParamDomain(Srf, uMin, uMax, vMin, vMax);
    VornHmgnMatType mirror, shift;
    MatGenMatScale(-1.0, 1.0, 1.0, mirror);
    MatGenMatTrans(uMin + uMax, 0.0, 0.0, shift);
    // The scale applies first, then the shift: on the domain [2, 5], u = 3 becomes -3 and then -3
    // + 7 = 4. The other order would give -10.
    MatMultTwo4by4(mirror, mirror, shift);
    CagdCrvMatTransform(UVCrv, mirror);
}

// Replaces *Crv by its reversal; false (the curve kept) on failure.
bool ReplaceByReversed(CagdCrvStruct **Crv)
{
    // An absent curve counts as success, as there is nothing to reverse.
    if (*Crv == nullptr)
        return true;
    CagdCrvStruct *reversed = CagdCrvReverse(*Crv);
    if (reversed == nullptr)
        return false;
    // Copied before the free below, which takes the old curve's attributes with it.
    reversed->Attr = AttrCopyAttributes((*Crv)->Attr);
    CagdCrvFree(*Crv);
    *Crv = reversed;
    return true;
}

// Same swap as ReplaceByReversed, but *Srf must not be null.
bool ReplaceSurface(CagdSrfStruct **Srf)
{
    CagdSrfStruct *reversed = CagdSrfReverse(*Srf);
    if (reversed == nullptr)
        return false;
    reversed->Attr = AttrCopyAttributes((*Srf)->Attr);
    CagdSrfFree(*Srf);
    *Srf = reversed;
    return true;
}

// Works on a copy, so a failure part way drops the copy and leaves TrimSrf untouched. Mirroring
// flips the sense in which a loop runs; reversing its curves and their order restores it.
TrimSrfStruct *ReverseTrimSrf(const TrimSrfStruct *TrimSrf)
{
    TrimSrfStruct *copy = TrimSrfCopy(TrimSrf);
    if (copy == nullptr)
        return nullptr;
    copy->Pnext = nullptr;
    bool ok = true;
    for (TrimCrvStruct *loop = copy->TrimCrvList; ok && loop != nullptr; loop = loop->Pnext) {
        for (TrimCrvSegStruct *seg = loop->TrimCrvSegList; ok && seg != nullptr;
             seg = seg->Pnext) {
            MirrorInU(seg->UVCrv, copy->Srf);
            ok = ReplaceByReversed(&seg->UVCrv) && ReplaceByReversed(&seg->EucCrv);
        }
        // Each curve now runs backwards, so the order must flip too: p-q, q-r becomes r-q, q-p,
        // still end to end.
        loop->TrimCrvSegList = static_cast<TrimCrvSegStruct *>(CagdListReverse(loop->TrimCrvSegList));
    }
    if (!ok || !ReplaceSurface(&copy->Srf)) {
        TrimSrfFree(copy);
        return nullptr;
    }
    return copy;
}

// Segments are reached through references from the loops, so their curves are mirrored but not
// reversed; the change of direction goes into the Reversed flags instead.
MdlModelStruct *ReverseModel(const MdlModelStruct *Model)
{
    MdlModelStruct *copy = MdlModelCopy(Model);
    if (copy == nullptr)
        return nullptr;
    copy->Pnext = nullptr;
    // The uv curves are mirrored by their surfaces' domains, which reversal keeps.
    for (MdlTrimSegStruct *seg = copy->TrimSegList; seg != nullptr; seg = seg->Pnext) {
        // Each side is mirrored by its own surface's domain; a segment may have a surface on one
        // side only.
        if (seg->SrfFirst != nullptr)
            MirrorInU(seg->UVCrvFirst, seg->SrfFirst->Srf);
        if (seg->SrfSecond != nullptr)
            MirrorInU(seg->UVCrvSecond, seg->SrfSecond->Srf);
    }
    bool ok = true;
    for (MdlTrimSrfStruct *srf = copy->TrimSrfList; srf != nullptr; srf = srf->Pnext) {
        // Only the Srf inside the record is replaced, so the segments' SrfFirst and SrfSecond
        // pointers stay valid. After a failure no more surfaces are replaced, and the copy is
        // freed below.
        ok = ok && ReplaceSurface(&srf->Srf);
        for (MdlLoopStruct *loop = srf->LoopList; loop != nullptr; loop = loop->Pnext) {
            loop->SegRefList = static_cast<MdlTrimSegRefStruct *>(CagdListReverse(loop->SegRefList));
            for (MdlTrimSegRefStruct *ref = loop->SegRefList; ref != nullptr; ref = ref->Pnext)
                ref->Reversed = !ref->Reversed;
        }
    }
    if (!ok) {
        MdlModelFree(copy);
        return nullptr;
    }
    return copy;
}

} // namespace

CagdCrvStruct *ReverseCurveChain(const CagdCrvStruct *Crvs)
{
    return vorn::CopyChain(Crvs, CagdCrvReverse, CagdCrvFree);
}

CagdSrfStruct *ReverseSurfaceChain(const CagdSrfStruct *Srfs)
{
    return vorn::CopyChain(Srfs, CagdSrfReverse, CagdSrfFree);
}

// Goes through ReverseTrimSrf because the trimming curves have to follow the surface.
TrimSrfStruct *ReverseTrimSrfChain(const TrimSrfStruct *TrimSrfs)
{
    return vorn::CopyChain(TrimSrfs, ReverseTrimSrf, TrimSrfFree);
}

MdlModelStruct *ReverseModelChain(const MdlModelStruct *Models)
{
    return vorn::CopyChain(Models, ReverseModel, MdlModelFree);
}

} // namespace vorn::vp
