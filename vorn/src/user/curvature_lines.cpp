// Lines of fixed or zero Gaussian curvature and curvature by one control
// point. Parabolic lines are traced by the zero solver; the rest is still to
// come, and says so.
#include <memory>

#include "mvar.h"
#include "symb.h"
#include "user.h"

namespace
{

struct MVFree {
    void operator()(MvarMVStruct *MV) const { MvarMVFree(MV); }
};
using Owned = std::unique_ptr<MvarMVStruct, MVFree>;

} // namespace

extern "C" {

VPObjectStruct *UserSrfFixedCurvatureLines(const CagdSrfStruct *, double, double, double, double, VornBType)
{
    VornNotAvailable("UserSrfFixedCurvatureLines");
    return nullptr;
}

// Parabolic lines: the Gaussian curvature vanishes where its numerator does
// (the normal's length only scales it), traced by the curve solver. The split
// into the surface's elliptic and hyperbolic regions is still to come.
VPObjectStruct *UserSrfParabolicLines(const CagdSrfStruct *Srf, double Step, double SubdivTol, double NumericTol,
                                      VornBType Euclidean, VornBType DecompSrfs)
{
    if (DecompSrfs) {
        VornNotAvailable("UserSrfParabolicLines");
        return nullptr;
    }
    if (Srf == nullptr || CAGD_NUM_OF_PT_COORD(Srf->PType) != 3) {
        VornFatalError("UserSrfParabolicLines: a surface in three dimensions is expected\n");
        return nullptr;
    }
    CagdSrfStruct *numer = SymbSrfGaussCurvature(Srf, TRUE);
    Owned k(numer != nullptr ? MvarCnvrtSrfToMV(numer) : nullptr);
    CagdSrfFree(numer);
    if (k == nullptr)
        return nullptr;
    MvarMVStruct *mvs[2] = {k.get(), nullptr};
    MvarZeroPrblmSpecStruct problem{};
    problem.MVs = mvs;
    problem.NumOfMVs = 1;
    problem.SubdivTol = SubdivTol;
    problem.NumericTol = NumericTol;
    problem.StepTol = Step > 0.0 ? Step : 0.01;
    MvarPolylineStruct *curves = MvarMVsZeros1D(&problem);
    // In Euclidean space each (u, v) is replaced by the surface point there.
    for (MvarPolylineStruct *c = curves; Euclidean && c != nullptr; c = c->Pnext) {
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
    VPObjectStruct *out = MvarCnvrtMVPolysToVornPolys(curves);
    MvarPolylineFreeList(curves);
    return out;
}

VPObjectStruct *UserCrvCrvtrByOneCtlPt(const CagdCrvStruct *, int, double, double, double, double, int)
{
    VornNotAvailable("UserCrvCrvtrByOneCtlPt");
    return nullptr;
}

} // extern "C"
