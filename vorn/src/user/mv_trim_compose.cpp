// A trivariate composed with a surface, trimmed to where the surface lies in
// the trivariate's domain: the composition itself is exact (the trivariate
// continued as a polynomial), the trimming loops follow the zero set of the
// surface's signed clearance from the domain's faces.
#include <algorithm>
#include <cmath>
#include <new>

#include "mvar_trim_compose.h"
#include "grid_regions.h"
#include "common/exception_guard.h"

namespace vorn::user::trim_compose
{

// Cells per parameter direction, used both to classify the surface and to trace its trimming
// loops.
constexpr int kGrid = 64;

// Takes over whichever surface is given and frees it even when the allocation fails, so callers
// must not free it again. A non-null TrimSrf is what marks the piece as trimmed.
MvarComposedSrfStruct *NewPiece(CagdSrfStruct *Srf, TrimSrfStruct *TrimSrf)
{
    auto *p = static_cast<MvarComposedSrfStruct *>(VornMalloc(sizeof(MvarComposedSrfStruct)));
    if (p == nullptr) {
        CagdSrfFree(Srf);
        TrimSrfFree(TrimSrf);
        return nullptr;
    }
    p->Pnext = nullptr;
    p->IsTrimmed = TrimSrf != nullptr;
    p->Srf = Srf;
    p->TrimSrf = TrimSrf;
    return p;
}

} // namespace vorn::user::trim_compose

extern "C" {

void MvarComposedSrfFreeList(MvarComposedSrfStruct *List)
try {
    while (List != nullptr) {
        // Read before the node is freed, as the link lives inside it.
        MvarComposedSrfStruct *next = List->Pnext;
        CagdSrfFree(List->Srf);
        TrimSrfFree(List->TrimSrf);
        VornFree(List);
        List = next;
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

MvarComposedSrfStruct *MvarTrimComposeMVSrf(const MvarMVStruct *MV, const CagdSrfStruct *Srf)
try {
    using namespace vorn::user::trim_compose;
    // The surface's three coordinates are used as the trivariate's three parameters, hence both
    // counts.
    if (MV == nullptr || Srf == nullptr || MV->Dim != 3 || CAGD_NUM_OF_PT_COORD(Srf->PType) < 3) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    double lo[3], hi[3];
    for (int d = 0; d < 3; ++d)
        if (!MvarMVDomain(MV, &lo[d], &hi[d], d))
            return nullptr;
    double u0, u1, v0, v1;
    if (!CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
        return nullptr;
    // How far Srf(u, v) is inside the box, relative to the box: negative out.
    const auto clearance = [&](double U, double V) {
        double p[3] = {0.0, 0.0, 0.0};
        CagdSrfEvalToE3(Srf, U, V, p);
        double m = HUGE_VAL;
        // The tightest of the six faces decides, measured as a fraction of the domain's width. In
        // a domain of [0, 2] on each axis, (0.5, 1, 1) gives 0.25 and (2.5, 1, 1) gives -0.25.
        for (int d = 0; d < 3; ++d)
            m = std::min(m, std::min(p[d] - lo[d], hi[d] - p[d]) / (hi[d] - lo[d]));
        return m;
    };
    // Decided from 65 by 65 samples including the domain's borders. A sample exactly on a face
    // counts as inside.
    bool allIn = true, allOut = true;
    for (int j = 0; j <= kGrid; ++j)
        for (int i = 0; i <= kGrid; ++i) {
            const double c = clearance(u0 + (u1 - u0) * i / kGrid, v0 + (v1 - v0) * j / kGrid);
            allIn = allIn && c >= 0.0;
            allOut = allOut && c < 0.0;
        }
    // Null is also the result for a surface found wholly outside, not only for a failure.
    if (allOut)
        return nullptr;
    MvarMVStruct *map = MvarCnvrtSrfToMV(Srf);
    if (map == nullptr)
        return nullptr;
    MvarMVStruct *composedMV = MvarMVCompose(MV, map, nullptr, FALSE);
    MvarMVFree(map);
    if (composedMV == nullptr)
        return nullptr;
    CagdSrfStruct *composed = MvarCnvrtMVToSrf(composedMV, FALSE);
    MvarMVFree(composedMV);
    if (composed == nullptr)
        return nullptr;
    // No trimming is needed, and the piece takes over the composed surface itself.
    if (allIn)
        return NewPiece(composed, nullptr);
    // The clearance is still evaluated on Srf, not on the composed surface. This works because
    // composition keeps the parameters (u, v), so the loops fit both.
    TrimSrfStruct *parts = vorn::user::TrimmedRegionsOf(composed, clearance, kGrid);
    CagdSrfFree(composed);
    MvarComposedSrfStruct *head = nullptr, **tail = &head;
    while (parts != nullptr) {
        // Each part is cut from the list before it is wrapped, so freeing one piece cannot reach
        // its successors. If NewPiece fails it has already freed this part, which leaves only the
        // rest in next and the finished pieces in head to release.
        TrimSrfStruct *next = parts->Pnext;
        parts->Pnext = nullptr;
        *tail = NewPiece(nullptr, parts);
        if (*tail == nullptr) {
            TrimSrfFreeList(next);
            MvarComposedSrfFreeList(head);
            return nullptr;
        }
        tail = &(*tail)->Pnext;
        parts = next;
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
