// The boundary of a volume element as a model: its trimmed boundary surfaces,
// each trimming segment a segment of the model bordering that surface alone,
// every face turned to face out of the element (its two end caps share one
// orientation as the trivariate makes them).
// The model is made once and kept with the element (an object attribute), so
// that it lives as long as the volumetric model.
#include "mdl.h"
#include "mdl_bool.h"
#include "vmdl.h"
#include "vp.h"
#include "common/exception_guard.h"

namespace
{

constexpr const char *kBoundaryModelAttr = "_VElementBoundary";

MdlModelStruct *BoundaryModel(const TrimSrfStruct *BndrySrfs)
{
    MdlModelStruct *model = MdlModelNew(nullptr, nullptr);
    if (model == nullptr)
        return nullptr;
    MdlTrimSrfStruct **srfTail = &model->TrimSrfList;
    MdlTrimSegStruct **segTail = &model->TrimSegList;
    for (const TrimSrfStruct *ts = BndrySrfs; ts != nullptr; ts = ts->Pnext) {
        CagdSrfStruct *srf = CagdSrfCopy(ts->Srf);
        MdlTrimSrfStruct *face = srf != nullptr ? MdlTrimSrfNew(srf, nullptr) : nullptr;
        if (face == nullptr) {
            CagdSrfFree(srf);
            MdlModelFree(model);
            return nullptr;
        }
        *srfTail = face;
        srfTail = &face->Pnext;
        MdlLoopStruct **loopTail = &face->LoopList;
        for (const TrimCrvStruct *loop = ts->TrimCrvList; loop != nullptr; loop = loop->Pnext) {
            MdlLoopStruct *mdlLoop = MdlLoopNew(nullptr);
            if (mdlLoop == nullptr)
                break;
            *loopTail = mdlLoop;
            loopTail = &mdlLoop->Pnext;
            MdlTrimSegRefStruct **refTail = &mdlLoop->SegRefList;
            for (const TrimCrvSegStruct *seg = loop->TrimCrvSegList; seg != nullptr; seg = seg->Pnext) {
                MdlTrimSegStruct *mdlSeg =
                    MdlTrimSegNew(CagdCrvCopy(seg->UVCrv), nullptr,
                                  seg->EucCrv != nullptr ? CagdCrvCopy(seg->EucCrv) : nullptr, face, nullptr);
                MdlTrimSegRefStruct *ref = mdlSeg != nullptr ? MdlTrimSegRefNew(mdlSeg, FALSE) : nullptr;
                if (mdlSeg == nullptr)
                    break;
                *segTail = mdlSeg;
                segTail = &mdlSeg->Pnext;
                if (ref != nullptr) {
                    *refTail = ref;
                    refTail = &ref->Pnext;
                }
            }
        }
    }
    return model;
}

} // namespace

extern "C" {

MdlModelStruct *VMdlGetBndryVElement(const VMdlVModelStruct *VModel, int Index)
try {
    const VMdlVolumeElementStruct *element = VModel != nullptr ? VModel->VolElements : nullptr;
    for (int i = 0; i < Index && element != nullptr; ++i)
        element = element->Pnext;
    if (element == nullptr || Index < 0) {
        VornMdlFatalError(CAGD_ERR_INDEX_NOT_IN_MESH);
        return nullptr;
    }
    if (const VPObjectStruct *kept = AttrGetObjAttrib(element->Attr, kBoundaryModelAttr))
        return kept->U.Mdls;
    TrimSrfStruct *outward = MdlTrimSrfsFacingOut(element->BndrySrfs);
    MdlModelStruct *model = outward != nullptr ? BoundaryModel(outward) : nullptr;
    TrimSrfFreeList(outward);
    VPObjectStruct *holder = model != nullptr ? VPGenMODELObject(model) : nullptr;
    if (holder == nullptr) {
        MdlModelFree(model);
        return nullptr;
    }
    // The element is the model's owner: the cache is part of it, not of its
    // value, so it is kept even through a const element.
    auto *owner = const_cast<VMdlVolumeElementStruct *>(element);
    AttrSetObjAttrib(&owner->Attr, kBoundaryModelAttr, holder, FALSE);
    return model;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
