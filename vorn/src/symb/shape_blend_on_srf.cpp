// A shape blend on a surface: built between two curves of the surface's
// parameter space, then composed into the surface, so the blend lies on it.
#include <memory>

#include "common/exception_guard.h"
#include "symb_blend.h"
#include "symb_compose_pieces.h"

namespace {

// Builds a blend in the parameter plane from two curves, cross-boundary vectors and scalar shapes,
// then maps it through the surface. The entry checks its inputs first, because the helpers read
// control points as plain x and y. Side chooses the sign of the width, Across makes the vectors
// with it, and Shape makes the multipliers. The smart pointers own the intermediate curves and the
// planar blend, so an early return frees them.
struct BlOnCrvDeleter {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFree(Crv); }
};
struct BlOnSrfDeleter {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFree(Srf); }
};
using BlOnCrvPtr = std::unique_ptr<CagdCrvStruct, BlOnCrvDeleter>;
using BlOnSrfPtr = std::unique_ptr<CagdSrfStruct, BlOnSrfDeleter>;

// Crv's derivative turned a quarter counter-clockwise, times Scale:
// (-y', x') Scale, polynomial like Crv.
BlOnCrvPtr Across(const CagdCrvStruct *Crv, double Scale)
{
    BlOnCrvPtr d(CagdCrvDerive(Crv));
    if (d == nullptr)
        return nullptr;
    const int n = d->Length;
    for (int i = 0; i < n; ++i) {
        // Both coordinates are read before either is written, since the turn is done in place.
        const double x = d->Points[1][i], y = d->Points[2][i];
        d->Points[1][i] = -y * Scale;
        d->Points[2][i] = x * Scale;
    }
    return d;
}

// The constant Value, or Value times Crv, as a scalar shape.
BlOnCrvPtr Shape(double Value, const CagdCrvStruct *Crv)
{
    BlOnCrvPtr s;
    if (Crv != nullptr) {
        s.reset(CagdCoerceCrvTo(Crv, CAGD_PT_E1_TYPE, FALSE));
        // A curve is linear in its control points, so scaling them scales the whole shape.
        if (s != nullptr)
            for (int i = 0; i < s->Length; ++i)
                s->Points[1][i] *= Value;
    } else {
        s.reset(BzrCrvNew(1, CAGD_PT_E1_TYPE));
        if (s != nullptr)
            s->Points[1][0] = Value;
    }
    return s;
}

// Compares the curves at their middle parameters only. With Crv1 from (0, 0) to (1, 0) and Crv2
// level at y = 1, q - p is (0, 1) and d is (1e-4, 0), so the sum is 1e-4 and the result 1; at y =
// -1 it is -1. A zero sum counts as left.
double Side(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
{
    double a0, a1, b0, b1, p[2], q[2], d[2];
    CagdCrvDomain(Crv1, &a0, &a1);
    CagdCrvDomain(Crv2, &b0, &b1);
    const double *e = CagdCrvEval(Crv1, 0.5 * (a0 + a1));
    p[0] = e[0];
    p[1] = e[1];
    e = CagdCrvEval(Crv2, 0.5 * (b0 + b1));
    q[0] = e[0];
    q[1] = e[1];
    const double h = 1e-4 * (a1 - a0);
    e = CagdCrvEval(Crv1, 0.5 * (a0 + a1) + h);
    d[0] = e[0] - p[0];
    d[1] = e[1] - p[1];
    // Left of Crv1 (where (-y', x') points) or right.
    return (q[0] - p[0]) * -d[1] + (q[1] - p[1]) * d[0] >= 0.0 ? 1.0 : -1.0;
}

} // namespace

extern "C" CagdSrfStruct *SymbShapeBlendOnSrf(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv1,
                                              const CagdCrvStruct *Crv2, double Width,
                                              double Scale1, const CagdCrvStruct *Scale1Crv,
                                              double Scale2, const CagdCrvStruct *Scale2Crv)
{
    return vorn::GuardedEntry("SymbShapeBlendOnSrf", [&]() -> CagdSrfStruct * {
        if (Srf == nullptr || Crv1 == nullptr || Crv2 == nullptr ||
            CAGD_IS_RATIONAL_PT(Crv1->PType) || CAGD_IS_RATIONAL_PT(Crv2->PType) ||
            CAGD_NUM_OF_PT_COORD(Crv1->PType) != 2 || CAGD_NUM_OF_PT_COORD(Crv2->PType) != 2) {
            VornFatalError("SymbShapeBlendOnSrf: a surface and two polynomial curves in its "
                           "parameter space (E2) expected\n");
            return nullptr;
        }
        // Width multiplies the derivative, not a unit vector, so the vectors grow with each
        // curve's speed. A negative w turns them to the right of the curves.
        const double w = Width * Side(Crv1, Crv2);
        BlOnCrvPtr d1 = Across(Crv1, w), d2 = Across(Crv2, w);
        BlOnCrvPtr s1 = Shape(Scale1, Scale1Crv), s2 = Shape(Scale2, Scale2Crv);
        if (d1 == nullptr || d2 == nullptr || s1 == nullptr || s2 == nullptr)
            return nullptr;
        BlOnSrfPtr uv(SymbShapeBlendSrf(Crv1, Crv2, d1.get(), d2.get(), s1.get(), s2.get()));
        if (uv == nullptr)
            return nullptr;
        return SymbComposeSrfSrf(Srf, uv.get());
    });
}
