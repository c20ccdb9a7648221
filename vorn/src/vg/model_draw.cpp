// VGDrawModel: every surface of a model trimmed by its loops.
#include "vg/srf_draw.h"
#include "common/exception_guard.h"

extern "C" {

// Gathers the trimmed surfaces of every model in the object's list into one vector and draws them
// in a single call, so a surface that AddSrfPiece refuses ends the call with FALSE before
// DrawTrimmedPieces has run.
VornBType VGDrawModel(VPObjectStruct *Obj, int DrawTrimCrvs)
try {
    using namespace vorn::vg;
    if (!CheckKind(Obj, VP_OBJ_MODEL, "VGDrawModel"))
        return FALSE;
    if (Obj->U.Mdls == nullptr) {
        VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
        return FALSE;
    }
    std::vector<SrfPiece> pieces;
    for (const MdlModelStruct *m = Obj->U.Mdls; m != nullptr; m = m->Pnext)
        for (const MdlTrimSrfStruct *s = m->TrimSrfList; s != nullptr; s = s->Pnext)
            if (!AddSrfPiece(pieces, s->Srf, LoopsOfModelSrf(s)))
                return FALSE;
    return DrawTrimmedPieces(Obj, pieces, DrawTrimCrvs != 0) ? TRUE : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
