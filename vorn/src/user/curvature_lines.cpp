// Lines of fixed or zero Gaussian curvature and curvature by one control
// point. Parabolic lines are traced by the zero solver; the rest is still to
// come, and says so.
#include <memory>

#include "mvar.h"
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

// Parabolic lines: the Gaussian curvature vanishes where L N - M^2 does
// (second form with the unnormalised normal, whose length only scales it),
// traced by the curve solver. Polynomial surfaces in three dimensions; the
// split into the surface's elliptic and hyperbolic regions is still to come.
VPObjectStruct *UserSrfParabolicLines(const CagdSrfStruct *Srf, double Step, double SubdivTol, double NumericTol,
                                      VornBType Euclidean, VornBType DecompSrfs)
{
    if (DecompSrfs) {
        VornNotAvailable("UserSrfParabolicLines");
        return nullptr;
    }
    if (Srf == nullptr || CAGD_IS_RATIONAL_PT(Srf->PType) || CAGD_NUM_OF_PT_COORD(Srf->PType) != 3) {
        VornFatalError("UserSrfParabolicLines: a polynomial surface in three dimensions is expected\n");
        return nullptr;
    }
    Owned s(MvarCnvrtSrfToMV(Srf));
    Owned su(s != nullptr ? MvarMVDerive(s.get(), 0) : nullptr), sv(s != nullptr ? MvarMVDerive(s.get(), 1) : nullptr);
    if (su == nullptr || sv == nullptr)
        return nullptr;
    Owned suu(MvarMVDerive(su.get(), 0)), suv(MvarMVDerive(su.get(), 1)), svv(MvarMVDerive(sv.get(), 1));
    Owned n(MvarMVCrossProd(su.get(), sv.get()));
    if (suu == nullptr || suv == nullptr || svv == nullptr || n == nullptr)
        return nullptr;
    Owned l(MvarMVDotProd(suu.get(), n.get())), m(MvarMVDotProd(suv.get(), n.get())),
        nn(MvarMVDotProd(svv.get(), n.get()));
    if (l == nullptr || m == nullptr || nn == nullptr)
        return nullptr;
    Owned ln(MvarMVMult(l.get(), nn.get())), mm(MvarMVMult(m.get(), m.get()));
    Owned k(ln != nullptr && mm != nullptr ? MvarMVSub(ln.get(), mm.get()) : nullptr);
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
