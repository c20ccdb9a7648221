// VGDrawTrivar: a trivariate drawn by its six boundary surfaces, and by
// interior iso-surfaces (as isolines) when isolines are asked.
#include "vg/srf_draw.h"
#include "vg/srf_polylines.h"
#include "triv.h"
#include "common/exception_guard.h"

namespace vorn::vg {

// The boundary surfaces of every trivariate of the chain as pieces.
bool AddTrivarBoundaryPieces(const TrivTVStruct *TVs, std::vector<SrfPiece> &Pieces)
{
    for (const TrivTVStruct *tv = TVs; tv != nullptr; tv = tv->Pnext) {
        CagdSrfStruct *srfs[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
        if (!TrivBndrySrfsFromTV(tv, srfs))
            return false;
        bool ok = true;
        for (CagdSrfStruct *s : srfs) {
            ok = ok && AddSrfPiece(Pieces, s);
            CagdSrfFree(s);
        }
        if (!ok)
            return false;
    }
    return true;
}

namespace {

// Interior iso-surfaces: NumberOfIsolines per direction, the boundary ones
// left out (they are drawn as boundary surfaces).
bool AddIsoSurfacePieces(const TrivTVStruct *TVs, const int Counts[3],
                         std::vector<SrfPiece> &Pieces)
{
    static const CagdSrfDirType kDirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};
    for (const TrivTVStruct *tv = TVs; tv != nullptr; tv = tv->Pnext) {
        double lo[3], hi[3];
        if (!TrivTVDomain(tv, &lo[0], &hi[0], &lo[1], &hi[1], &lo[2], &hi[2]))
            return false;
        for (int d = 0; d < 3; ++d) {
            // Count + 2 levels spread over the domain, both ends dropped.
            const std::vector<double> levels = IsoParams(Counts[d] + 2, lo[d], hi[d]);
            for (size_t k = 1; k + 1 < levels.size(); ++k) {
                CagdSrfStruct *s = TrivSrfFromTV(tv, levels[k], kDirs[d], FALSE);
                const bool ok = s != nullptr && AddSrfPiece(Pieces, s);
                CagdSrfFree(s);
                if (!ok)
                    return false;
            }
        }
    }
    return true;
}

} // namespace

} // namespace vorn::vg

extern "C" {

VornBType VGDrawTrivar(VPObjectStruct *Obj)
try {
    using namespace vorn::vg;
    if (!CheckKind(Obj, VP_OBJ_TRIVAR, "VGDrawTrivar"))
        return FALSE;
    if (Obj->U.Trivars == nullptr) {
        VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return FALSE;
    }
    const DrawParams d = CurrentDrawParams();
    std::vector<SrfPiece> bndry, isoSrfs;
    if (!AddTrivarBoundaryPieces(Obj->U.Trivars, bndry))
        return FALSE;
    const int srfsOnly = AttrIDGetObjectIntAttrib(Obj, kAttrSrfsOnly);
    if (d.Isolines && (srfsOnly == VORN_ATTR_MISSING_INT || srfsOnly == 0) &&
        !AddIsoSurfacePieces(Obj->U.Trivars, d.Isos, isoSrfs))
        return FALSE;
    return DrawPieces(Obj, bndry, d, &isoSrfs) ? TRUE : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
