// VGDrawVModel: each volume element by its trimmed boundary surfaces, or by
// its trivariate's boundary surfaces when it has none.
#include "vg/srf_draw.h"
#include "vmdl.h"
#include "common/exception_guard.h"

extern "C" {

// Pieces of the elements of the whole model chain are gathered into one list and drawn together at
// the end, so a failure while gathering returns before anything is drawn.
VornBType VGDrawVModel(VPObjectStruct *Obj, int DrawTrimCrvs)
try {
    using namespace vorn::vg;
    if (!CheckKind(Obj, VP_OBJ_VMODEL, "VGDrawVModel"))
        return FALSE;
    if (Obj->U.VMdls == nullptr) {
        VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return FALSE;
    }
    std::vector<SrfPiece> pieces;
    for (const VMdlVModelStruct *m = Obj->U.VMdls; m != nullptr; m = m->Pnext)
        for (const VMdlVolumeElementStruct *ve = m->VolElements; ve != nullptr; ve = ve->Pnext) {
            // Boundary surfaces take precedence, as they carry the trimming loops; the trivariate
            // is used when there are none. An element with neither adds nothing and is not an
            // error.
            if (ve->BndrySrfs != nullptr) {
                for (const TrimSrfStruct *t = ve->BndrySrfs; t != nullptr; t = t->Pnext)
                    if (!AddSrfPiece(pieces, t->Srf, LoopsOfTrimSrf(t)))
                        return FALSE;
            }
            else if (ve->TV != nullptr && !AddTrivarBoundaryPieces(ve->TV, pieces)) {
                return FALSE;
            }
        }
    return DrawTrimmedPieces(Obj, pieces, DrawTrimCrvs != 0) ? TRUE : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
