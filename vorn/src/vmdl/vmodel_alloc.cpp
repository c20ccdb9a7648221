// Volumetric models of trivariate volume elements: allocation, copy and free.
#include "vmdl.h"

#include "common/ctl_mesh.h"
#include "common/record_chain.h"
#include "common/exception_guard.h"

namespace
{

void FreeVolumeElements(VMdlVolumeElementStruct *Elements)
{
    vorn::FreeChain(Elements, VMdlVolumeElementFree);
}

} // namespace

extern "C" {

// Takes ownership of TV and of the boundary surfaces (on success).
VMdlVolumeElementStruct *VMdlVolumeElementNew(TrivTVStruct *TV, TrimSrfStruct *BndrySrfs)
{
    // TV is the one required input: a null BndrySrfs is accepted, and VMdlVModelFromTV passes
    // exactly that. On this path nothing has been taken over, so the caller still holds BndrySrfs.
    if (TV == nullptr) {
        VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    auto *element =
        static_cast<VMdlVolumeElementStruct *>(vorn::AllocZeroed(sizeof(VMdlVolumeElementStruct)));
    if (element != nullptr) {
        element->TV = TV;
        element->BndrySrfs = BndrySrfs;
    }
    // May be null when the record could not be allocated. Neither pointer has been stored then,
    // and both stay with the caller.
    return element;
}

VMdlVolumeElementStruct *VMdlVolumeElementCopy(const VMdlVolumeElementStruct *VE)
try {
    if (VE == nullptr)
        return nullptr;
    auto *copy =
        static_cast<VMdlVolumeElementStruct *>(vorn::AllocZeroed(sizeof(VMdlVolumeElementStruct)));
    if (copy == nullptr)
        return nullptr;
    // Only these three fields are duplicated, so the function copies one element. VMdlVModelCopy
    // hands it to CopyChain to cover a whole chain.
    copy->Attr = AttrCopyAttributes(VE->Attr);
    copy->TV = TrivTVCopy(VE->TV);
    copy->BndrySrfs = TrimSrfCopyList(VE->BndrySrfs);
    // A null copy counts as failure only when the source had something to copy. An element without
    // boundary surfaces therefore copies to one whose BndrySrfs is null and passes.
    if ((VE->TV != nullptr && copy->TV == nullptr) ||
        (VE->BndrySrfs != nullptr && copy->BndrySrfs == nullptr)) {
        // Releases the record together with whichever part was copied before the other one failed.
        VMdlVolumeElementFree(copy);
        return nullptr;
    }
    return copy;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    // Yields a null pointer, so a C caller sees an exception as it sees any other failed copy.
    return {};
}

void VMdlVolumeElementFree(VMdlVolumeElementStruct *VE)
try {
    if (VE == nullptr)
        return;
    // The contents go before the record, because their pointers are read from it. Later elements
    // of the chain are not touched; FreeVolumeElements passes the whole chain to FreeChain.
    TrivTVFree(VE->TV);
    TrimSrfFreeList(VE->BndrySrfs);
    AttrFreeAttributes(&VE->Attr);
    VornFree(VE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// Takes ownership of the element chain; an empty model is allowed.
VMdlVModelStruct *VMdlVModelNew(VMdlVolumeElementStruct *VolElements)
{
    auto *model = static_cast<VMdlVModelStruct *>(vorn::AllocZeroed(sizeof(VMdlVModelStruct)));
    if (model != nullptr)
        model->VolElements = VolElements;
    // On a null return the chain has not been taken over. VMdlVModelFromTV relies on this to clean
    // up its element.
    return model;
}

VMdlVModelStruct *VMdlVModelFromTV(TrivTVStruct *TV)
try {
    VMdlVolumeElementStruct *element = VMdlVolumeElementNew(TV, nullptr);
    if (element == nullptr)
        return nullptr;
    VMdlVModelStruct *model = VMdlVModelNew(element);
    if (model == nullptr) {
        element->TV = nullptr; // the caller keeps TV when we fail
        // Frees whatever the element still points at, which is why TV had to be detached first.
        VMdlVolumeElementFree(element);
    }
    return model;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VMdlVModelStruct *VMdlVModelCopy(const VMdlVModelStruct *VModel)
try {
    if (VModel == nullptr)
        return nullptr;
    auto *copy = static_cast<VMdlVModelStruct *>(vorn::AllocZeroed(sizeof(VMdlVModelStruct)));
    if (copy == nullptr)
        return nullptr;
    copy->Attr = AttrCopyAttributes(VModel->Attr);
    copy->VolElements =
        vorn::CopyChain(VModel->VolElements, VMdlVolumeElementCopy, VMdlVolumeElementFree);
    // An empty model legitimately copies to a null chain, so null means failure only when the
    // source had elements.
    if (VModel->VolElements != nullptr && copy->VolElements == nullptr) {
        VMdlVModelFree(copy);
        return nullptr;
    }
    return copy;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VMdlVModelStruct *VMdlVModelCopyList(const VMdlVModelStruct *VModelList)
{
    return vorn::CopyChain(VModelList, VMdlVModelCopy, VMdlVModelFree);
}

void VMdlVModelFree(VMdlVModelStruct *VModel)
try {
    if (VModel == nullptr)
        return;
    FreeVolumeElements(VModel->VolElements);
    AttrFreeAttributes(&VModel->Attr);
    VornFree(VModel);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void VMdlVModelFreeList(VMdlVModelStruct *VModelList)
{
    vorn::FreeChain(VModelList, VMdlVModelFree);
}

} // extern "C"
