// Models to and from surfaces and trimmed surfaces.
#include "mdl_cnvrt.h"
#include "common/exception_guard.h"

namespace
{

// Crv copied (alone), reversed when Reversed; null for null.
CagdCrvStruct *CopyOne(const CagdCrvStruct *Crv, bool Reversed)
{
    if (Crv == nullptr)
        return nullptr;
    CagdCrvStruct *copy = Reversed ? CagdCrvReverse(Crv) : CagdCrvCopy(Crv);
    // Clearing Pnext makes the result a list of one, whatever the copier did with the link, so
    // freeing or linking it cannot reach the source's neighbours.
    if (copy != nullptr)
        copy->Pnext = nullptr;
    return copy;
}

} // namespace

extern "C" {

// Wraps a private copy of the surface in a new model, so the caller keeps Srf. Only this one
// surface is converted, even when Srf heads a chain.
MdlModelStruct *MdlCnvrtSrf2Mdl(const CagdSrfStruct *Srf, VornBType KeepAttrs)
try {
    if (Srf == nullptr) {
        VornMdlFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    CagdSrfStruct *copy = CagdSrfCopy(Srf);
    if (copy == nullptr)
        return nullptr;
    copy->Pnext = nullptr;
    MdlModelStruct *model = MdlModelNewFromSrf(copy);
    // Until the constructor succeeds the copy still belongs to this function, which has to free it
    // here.
    if (model == nullptr) {
        CagdSrfFree(copy);
        return nullptr;
    }
    // The attributes go on the model's face, not on the model record itself.
    if (KeepAttrs)
        model->TrimSrfList->Attr = AttrCopyAttributes(Srf->Attr);
    return model;
} catch (...) {
    // The function has C linkage, so an exception stops here and the caller sees null, as with
    // other failures.
    vorn::ReportEscapingException(__func__);
    return {};
}

// Builds a model with one face. Each trimming curve segment becomes a model segment of its own
// with this face as its first surface and no second one, so nothing is shared between loops.
MdlModelStruct *MdlCnvrtTrimmedSrf2Mdl(const TrimSrfStruct *TrimSrf, VornBType KeepAttrs)
try {
    if (TrimSrf == nullptr || TrimSrf->Srf == nullptr) {
        VornMdlFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    MdlModelStruct *model = MdlModelNew(nullptr, nullptr);
    // The face is attempted only once the model exists, so the single null test below covers both
    // allocations.
    MdlTrimSrfStruct *face = model != nullptr ? MdlTrimSrfNew(nullptr, nullptr) : nullptr;
    if (face == nullptr) {
        MdlModelFree(model);
        return nullptr;
    }
    // Parts join the model as they are made, so one free cleans up.
    model->TrimSrfList = face;
    if ((face->Srf = CagdSrfCopy(TrimSrf->Srf)) == nullptr) {
        MdlModelFree(model);
        return nullptr;
    }
    face->Srf->Pnext = nullptr;
    // The model keeps one flat segment list while each loop keeps its own references, so segTail
    // runs on across loops and refTail restarts. Loops of 4 and 1 segments give a TrimSegList of 5
    // and reference lists of 4 and 1.
    MdlTrimSegStruct **segTail = &model->TrimSegList;
    MdlLoopStruct **loopTail = &face->LoopList;
    for (const TrimCrvStruct *loop = TrimSrf->TrimCrvList; loop != nullptr; loop = loop->Pnext) {
        MdlLoopStruct *mdlLoop = MdlLoopNew(nullptr);
        if (mdlLoop == nullptr) {
            MdlModelFree(model);
            return nullptr;
        }
        *loopTail = mdlLoop;
        loopTail = &mdlLoop->Pnext;
        MdlTrimSegRefStruct **refTail = &mdlLoop->SegRefList;
        for (const TrimCrvSegStruct *seg = loop->TrimCrvSegList; seg != nullptr; seg = seg->Pnext) {
            if (seg->UVCrv == nullptr) {
                VornMdlFatalError(CAGD_ERR_UNDEF_CRV);
                MdlModelFree(model);
                return nullptr;
            }
            CagdCrvStruct *uv = CopyOne(seg->UVCrv, false), *euc = CopyOne(seg->EucCrv, false);
            MdlTrimSegStruct *mdlSeg =
                uv != nullptr ? MdlTrimSegNew(uv, nullptr, euc, face, nullptr) : nullptr;
            // The curves are not yet reachable from the model, so freeing the model would miss
            // them.
            if (mdlSeg == nullptr) {
                CagdCrvFree(uv);
                CagdCrvFree(euc);
                MdlModelFree(model);
                return nullptr;
            }
            *segTail = mdlSeg;
            segTail = &mdlSeg->Pnext;
            // The segment was copied in the loop's own direction, so its reference is not
            // reversed.
            MdlTrimSegRefStruct *ref = MdlTrimSegRefNew(mdlSeg, FALSE);
            if (ref == nullptr) {
                MdlModelFree(model);
                return nullptr;
            }
            *refTail = ref;
            refTail = &ref->Pnext;
        }
    }
    if (KeepAttrs)
        face->Attr = AttrCopyAttributes(TrimSrf->Attr);
    return model;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Yields one trimmed surface per face, in face order. MdlBooleanInterCrv walks the result in step
// with the model's faces and relies on that. A model without faces gives null without an error.
TrimSrfStruct *MdlCnvrtMdl2TrimmedSrfs(const MdlModelStruct *Model, VornBType KeepAttrs)
try {
    if (Model == nullptr) {
        VornMdlFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    TrimSrfStruct *result = nullptr, **tail = &result;
    for (const MdlTrimSrfStruct *face = Model->TrimSrfList; face != nullptr; face = face->Pnext) {
        TrimCrvStruct *loops = nullptr, **loopTail = &loops;
        bool ok = face->Srf != nullptr;
        for (const MdlLoopStruct *loop = face->LoopList; ok && loop != nullptr;
             loop = loop->Pnext) {
            TrimCrvSegStruct *segs = nullptr, **segTail = &segs;
            for (const MdlTrimSegRefStruct *ref = loop->SegRefList; ok && ref != nullptr;
                 ref = ref->Pnext) {
                const MdlTrimSegStruct *seg = ref->TrimSeg;
                // A seam borders one face twice: the face walks it up one
                // side and down the other, the second side through a reversed
                // reference to the second curve.
                const bool seam = seg != nullptr && seg->SrfFirst == face &&
                                  seg->SrfSecond == face && ref->Reversed;
                // The curve must lie in this face's own uv domain. For a segment between faces F
                // and G, F takes UVCrvFirst and G takes UVCrvSecond, whichever way the reference
                // runs. A missing segment, or one that names neither side as this face, gives null
                // and fails the conversion.
                const CagdCrvStruct *uv = seg == nullptr           ? nullptr
                                          : seam                   ? seg->UVCrvSecond
                                          : seg->SrfFirst == face  ? seg->UVCrvFirst
                                          : seg->SrfSecond == face ? seg->UVCrvSecond
                                                                   : nullptr;
                // Both curves are reversed together, so the uv and Euclidean versions keep running
                // the same way along the loop.
                CagdCrvStruct *uvCopy = CopyOne(uv, ref->Reversed != FALSE);
                TrimCrvSegStruct *trimSeg =
                    uvCopy != nullptr
                        ? TrimCrvSegNew(uvCopy, CopyOne(seg->EucCrv, ref->Reversed != FALSE))
                        : nullptr;
                if (trimSeg == nullptr) {
                    ok = false;
                    break;
                }
                *segTail = trimSeg;
                segTail = &trimSeg->Pnext;
            }
            // After a failure the segments gathered so far belong to no loop yet, so they are
            // freed separately from the finished loops.
            TrimCrvStruct *trimCrv = ok ? TrimCrvNew(segs) : nullptr;
            if (trimCrv == nullptr) {
                TrimCrvSegFreeList(segs);
                ok = false;
                break;
            }
            *loopTail = trimCrv;
            loopTail = &trimCrv->Pnext;
        }
        CagdSrfStruct *srf = ok ? CagdSrfCopy(face->Srf) : nullptr;
        if (srf != nullptr)
            srf->Pnext = nullptr;
        TrimSrfStruct *trimSrf = srf != nullptr ? TrimSrfNew(srf, loops, TRUE) : nullptr;
        // Every failure within a face ends here, including a face without a surface. The result is
        // all or nothing: if the third face fails, the first two are freed as well.
        if (trimSrf == nullptr) {
            VornMdlFatalError(CAGD_ERR_UNDEF_CRV);
            CagdSrfFree(srf);
            TrimCrvFreeList(loops);
            TrimSrfFreeList(result);
            return nullptr;
        }
        if (KeepAttrs)
            trimSrf->Attr = AttrCopyAttributes(face->Attr);
        *tail = trimSrf;
        tail = &trimSrf->Pnext;
    }
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
