// Bezier pieces of B-spline multivariates: regions over every knot span,
// direction by direction, whose single-span control meshes are the Bezier
// control meshes.
#include <algorithm>
#include <vector>

#include "misc.h"
#include "mvar.h"
#include "mvar_bzr_pieces.h"
#include "common/exception_guard.h"

namespace vorn_mv_bzr_pieces
{

// The distinct knots of direction Dir inside its domain, with its ends.
std::vector<double> Breaks(const MvarMVStruct *MV, int Dir)
{
    double t0, t1;
    MvarMVDomain(MV, &t0, &t1, Dir);
    std::vector<double> b = {t0};
    if (MV->GType == MVAR_BSPLINE_TYPE)
        for (int k = MV->Orders[Dir]; k < MV->Lengths[Dir]; k++) {
            const double t = MV->KnotVectors[Dir][k];
            if (t > b.back() && t < t1)
                b.push_back(t);
        }
    b.push_back(t1);
    return b;
}

// A single-span B-spline (open ends) as a Bezier multivariate.
MvarMVStruct *AsBezier(const MvarMVStruct *MV)
{
    for (int d = 0; d < MV->Dim; d++)
        if (MV->Lengths[d] != MV->Orders[d])
            return nullptr;
    MvarMVStruct *bzr = MvarBzrMVNew(MV->Dim, MV->Orders, MV->PType);
    if (bzr == nullptr)
        return nullptr;
    const int n = MVAR_CTL_MESH_LENGTH(MV);
    for (int k = 0; k < CAGD_MAX_PT_SIZE; k++)
        if (MV->Points[k] != nullptr && bzr->Points[k] != nullptr)
            std::copy(MV->Points[k], MV->Points[k] + n, bzr->Points[k]);
    return bzr;
}

} // namespace vorn_mv_bzr_pieces

extern "C" {

MvarMVStruct *MvarCnvrtBsp2BzrMV(const MvarMVStruct *MV)
try {
    using namespace vorn_mv_bzr_pieces;
    if (MV == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    if (MV->GType == MVAR_BEZIER_TYPE)
        return MvarMVCopy(MV);
    if (MV->GType == MVAR_POWER_TYPE)
        return MvarCnvrtPwr2BzrMV(MV);
    // Cut along the last direction first, so that the first one's pieces
    // end up running fastest.
    std::vector<MvarMVStruct *> pieces = {MvarMVCopy(MV)};
    bool ok = pieces[0] != nullptr;
    for (int d = MV->Dim - 1; d >= 0 && ok; d--) {
        const std::vector<double> breaks = Breaks(MV, d);
        std::vector<MvarMVStruct *> cut;
        for (MvarMVStruct *p : pieces) {
            for (size_t s = 0; s + 1 < breaks.size() && ok; s++) {
                MvarMVStruct *r = MvarMVRegionFromMV(p, breaks[s], breaks[s + 1], d);
                ok = r != nullptr;
                if (ok)
                    cut.push_back(r);
            }
            MvarMVFree(p);
        }
        pieces.swap(cut);
    }
    MvarMVStruct *head = nullptr, *tail = nullptr;
    for (MvarMVStruct *p : pieces) {
        MvarMVStruct *bzr = ok ? AsBezier(p) : nullptr;
        ok = ok && bzr != nullptr;
        MvarMVFree(p);
        if (bzr == nullptr)
            continue;
        (head == nullptr ? head : tail->Pnext) = bzr;
        tail = bzr;
    }
    if (!ok) {
        MvarMVFreeList(head);
        VornMvarFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
