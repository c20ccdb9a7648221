// Polylines of (u, v) on a surface: traced by the zero solver, split where a
// condition fails, mapped onto the surface and wrapped as polyline objects.
#include "uv_polylines.h"

namespace vorn::user
{

MvarPolylineStruct *ZeroCurvesOf(const CagdSrfStruct *Scalar, double Step, double SubdivTol, double NumericTol)
{
    MvarMVStruct *mv = Scalar != nullptr ? MvarCnvrtSrfToMV(Scalar) : nullptr;
    if (mv == nullptr)
        return nullptr;
    MvarMVStruct *mvs[2] = {mv, nullptr};
    MvarZeroPrblmSpecStruct problem{};
    problem.MVs = mvs;
    problem.NumOfMVs = 1;
    problem.SubdivTol = SubdivTol;
    problem.NumericTol = NumericTol;
    problem.StepTol = Step > 0.0 ? Step : 0.01;
    MvarPolylineStruct *curves = MvarMVsZeros1D(&problem);
    MvarMVFree(mv);
    return curves;
}

VPObjectStruct *UVPolylinesAsObject(const CagdSrfStruct *Srf, MvarPolylineStruct *Curves, bool Euclidean)
{
    // In Euclidean space each (u, v) is replaced by the surface point there.
    for (MvarPolylineStruct *c = Curves; Euclidean && c != nullptr; c = c->Pnext) {
        MvarPtStruct *mapped = nullptr, **tail = &mapped;
        for (const MvarPtStruct *p = c->Pl; p != nullptr; p = p->Pnext) {
            MvarPtStruct *q = MvarPtNew(3);
            if (q == nullptr || !CagdSrfEvalToE3(Srf, p->Pt[0], p->Pt[1], q->Pt)) {
                MvarPtFree(q);
                continue;
            }
            *tail = q;
            tail = &q->Pnext;
        }
        MvarPtFreeList(c->Pl);
        c->Pl = mapped;
    }
    VPObjectStruct *out = MvarCnvrtMVPolysToVornPolys(Curves);
    MvarPolylineFreeList(Curves);
    return out;
}

} // namespace vorn::user
