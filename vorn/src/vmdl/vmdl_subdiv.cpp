// Subdividing a volumetric model at a parameter of its trivariates.
#include <memory>

#include "vmdl.h"
#include "common/exception_guard.h"

namespace {

// Cuts a chain of volumetric models at parameter t of one direction and returns two new models
// chained together, the low side first and the high side second. Each element's trivariate is
// split in two, or copied whole to one side when t does not fall inside its domain. The input is
// only read, and the owning pointers free the partial results on every early return.
struct VModelDeleter {
    void operator()(VMdlVModelStruct *VModel) const { VMdlVModelFreeList(VModel); }
};
using VModelPtr = std::unique_ptr<VMdlVModelStruct, VModelDeleter>;

struct TVDeleter {
    void operator()(TrivTVStruct *TV) const { TrivTVFreeList(TV); }
};
using TVPtr = std::unique_ptr<TrivTVStruct, TVDeleter>;

// Adds an element holding TV (taken over) at Tail, with From's attributes.
bool AddElement(VMdlVolumeElementStruct **&Tail, TrivTVStruct *TV,
                const VMdlVolumeElementStruct *From)
{
    VMdlVolumeElementStruct *ve = VMdlVolumeElementNew(TV, nullptr);
    if (ve == nullptr) {
        // TV is taken over even on failure, so callers must not free it again.
        TrivTVFreeList(TV);
        return false;
    }
    ve->Attr = AttrCopyAttributes(From->Attr);
    *Tail = ve;
    Tail = &ve->Pnext;
    return true;
}

} // namespace

extern "C" {

VMdlVModelStruct *VMdlSubdivideVModel(const VMdlParamsStruct * /*Params*/,
                                      const VMdlVModelStruct *VModel, CagdSrfDirType Dir,
                                      double t)
try {
    if (VModel == nullptr) {
        VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    const int d = Dir == CAGD_CONST_U_DIR ? 0 : Dir == CAGD_CONST_V_DIR ? 1
                : Dir == CAGD_CONST_W_DIR ? 2 : -1;
    if (d < 0) {
        VornMdlFatalError(CAGD_ERR_DIR_NOT_CONST_UV);
        return nullptr;
    }
    VModelPtr sides[2] = {VModelPtr(VMdlVModelNew(nullptr)), VModelPtr(VMdlVModelNew(nullptr))};
    if (!sides[0] || !sides[1])
        return nullptr;
    // Each tail is the address of the next link to fill, so elements keep their input order on
    // both sides.
    VMdlVolumeElementStruct **tails[2] = {&sides[0]->VolElements, &sides[1]->VolElements};
    for (const VMdlVModelStruct *m = VModel; m != nullptr; m = m->Pnext)
        for (const VMdlVolumeElementStruct *ve = m->VolElements; ve != nullptr; ve = ve->Pnext) {
            if (ve->BndrySrfs != nullptr) {
                // Cutting trimmed boundaries of volume elements is not built yet.
                VornNotAvailable("VMdlSubdivideVModel");
                return nullptr;
            }
            double min[3], max[3];
            if (ve->TV == nullptr ||
                !TrivTVDomain(ve->TV, &min[0], &max[0], &min[1], &max[1], &min[2], &max[2]))
                return nullptr;
            // Relative to the domain's length, so a cut at or within rounding of an end makes no
            // sliver: for a domain of 0 to 2 it is 2e-10.
            const double tol = 1e-10 * (max[d] - min[d]);
            if (t <= min[d] + tol || t >= max[d] - tol) {
                // Wholly on one side.
                TrivTVStruct *copy = TrivTVCopy(ve->TV);
                // With a domain of 0 to 1, t = 0 puts the element on the high side (1) and t = 1
                // on the low side (0).
                const int side = t <= min[d] + tol ? 1 : 0;
                if (copy == nullptr || !AddElement(tails[side], copy, ve))
                    return nullptr;
                continue;
            }
            TVPtr halves(TrivTVSubdivAtParam(ve->TV, t, Dir));
            if (!halves || halves->Pnext == nullptr)
                return nullptr;
            TrivTVStruct *high = halves->Pnext;
            // Unlinked first because both halves get separate owners; left chained, freeing the
            // low half's list would free the high one too.
            halves->Pnext = nullptr;
            if (!AddElement(tails[1], high, ve) || !AddElement(tails[0], halves.release(), ve))
                return nullptr;
        }
    // A cut that leaves either side without elements is an error, not a one-sided result.
    if (sides[0]->VolElements == nullptr || sides[1]->VolElements == nullptr) {
        VornMdlFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    // The elements of the whole chain are merged, but only the first model's attributes are
    // carried over, to both sides.
    sides[0]->Attr = AttrCopyAttributes(VModel->Attr);
    sides[1]->Attr = AttrCopyAttributes(VModel->Attr);
    sides[0]->Pnext = sides[1].release();
    return sides[0].release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
