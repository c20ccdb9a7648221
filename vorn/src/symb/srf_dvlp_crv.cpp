// The developable strip tangent to a surface along a curve on it: the
// envelope of the tangent planes, sampled densely and interpolated, curve
// and rulings on the same knots so that each t-iso stays a straight ruling.
#include <array>
#include <cmath>
#include <vector>

#include "cagd_interp_pts.h"
#include "common/exception_guard.h"
#include "symb_developable.h"

namespace {

using V3 = std::array<double, 3>;

// Walks the curve at evenly spaced parameters, storing a surface point and a unit ruling for each.
// OnSrf supplies points and normals by evaluating the curve first and the surface at the resulting
// u and v. Interp then fits one curve through the points and one through the rulings, and the
// strip's two edges are the first curve minus and plus Width times the second. A failed evaluation
// ends the whole construction with null.
constexpr int kSamples = 129;

V3 Cross(const V3 &A, const V3 &B)
{
    return {A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0]};
}
double Dot(const V3 &A, const V3 &B) { return A[0] * B[0] + A[1] * B[1] + A[2] * B[2]; }

struct OnSrf {
    const CagdSrfStruct *Srf;
    const CagdCrvStruct *Crv;

    // A rational point carries its weight in p[0] and must be divided by it; a polynomial one
    // starts with the coordinate itself. A curve with a single coordinate runs along V = 0.
    bool UV(double t, double &U, double &V) const
    {
        const double *p = CagdCrvEval(Crv, t);
        if (p == nullptr)
            return false;
        const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
        const int dim = CAGD_NUM_OF_PT_COORD(Crv->PType);
        U = rational ? p[1] / p[0] : p[0];
        V = dim < 2 ? 0.0 : (rational ? p[2] / p[0] : p[1]);
        return true;
    }
    bool Point(double t, V3 &P) const
    {
        double u, v;
        if (!UV(t, u, v))
            return false;
        const double *p = CagdSrfEval(Srf, u, v);
        if (p == nullptr)
            return false;
        const bool rational = CAGD_IS_RATIONAL_PT(Srf->PType);
        const int dim = CAGD_NUM_OF_PT_COORD(Srf->PType);
        for (int k = 0; k < 3; ++k)
            P[k] = k < dim ? (rational ? p[k + 1] / p[0] : p[k]) : 0.0;
        return true;
    }
    bool Normal(double t, V3 &N) const
    {
        double u, v;
        // u and v are unset when UV fails, so it has to be tested first.
        return UV(t, u, v) && CagdSrfNormalToData(Srf, u, v, TRUE, N.data());
    }
};

// Uniform parameters do not depend on the data, so the points and the rulings get matching knots;
// spacing by chord length would differ between the two.
CagdCrvStruct *Interp(const std::vector<V3> &Pts)
{
    CagdCtlPtStruct *head = nullptr;
    // Walking backwards while pushing at the head leaves the list in the order of Pts.
    for (auto p = Pts.rbegin(); p != Pts.rend(); ++p) {
        CagdCtlPtStruct *c = CagdCtlPtNew(CAGD_PT_E3_TYPE);
        for (int k = 0; k < 3; ++k)
            c->Coords[k + 1] = (*p)[k];
        c->Pnext = head;
        head = c;
    }
    CagdCrvStruct *crv = BspCrvInterpPts2(head, 4, 0, CAGD_UNIFORM_PARAM, FALSE, TRUE);
    CagdCtlPtFreeList(head);
    return crv;
}

} // namespace

extern "C" CagdSrfStruct *SymbSrfDevelopableCrvOnSrf(const CagdSrfStruct *Srf,
                                                     const CagdCrvStruct *UVCrv, double Width)
{
    return vorn::GuardedEntry("SymbSrfDevelopableCrvOnSrf", [&]() -> CagdSrfStruct * {
        // Written as a negated comparison, the width test also rejects NaN.
        if (Srf == nullptr || UVCrv == nullptr || !(Width > 0.0) ||
            CAGD_NUM_OF_PT_COORD(UVCrv->PType) > 2) {
            VornFatalError("SymbSrfDevelopableCrvOnSrf: a surface, a curve in its parameter "
                           "space and a width > 0 expected\n");
            return nullptr;
        }
        const OnSrf on{Srf, UVCrv};
        double t0 = 0.0, t1 = 1.0;
        CagdCrvDomain(UVCrv, &t0, &t1);
        const double h = 1e-5 * (t1 - t0);
        std::vector<V3> pts(kSamples), rul(kSamples);
        for (int i = 0; i < kSamples; ++i) {
            const double t = t0 + (t1 - t0) * i / (kSamples - 1);
            // The step is clamped at the ends of the domain, so the difference is one-sided there.
            // On [0, 1] tb - ta is 1e-5 at t = 0 and 2e-5 inside, hence the division by the actual
            // span.
            const double ta = std::max(t0, t - h), tb = std::min(t1, t + h);
            V3 n, na, nb, pa, pb;
            if (!on.Point(t, pts[i]) || !on.Normal(t, n) || !on.Normal(ta, na) ||
                !on.Normal(tb, nb) || !on.Point(ta, pa) || !on.Point(tb, pb))
                return nullptr;
            const V3 dn = {(nb[0] - na[0]) / (tb - ta), (nb[1] - na[1]) / (tb - ta),
                           (nb[2] - na[2]) / (tb - ta)};
            // Left undivided, as only its direction is used.
            const V3 dc = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
            // The ruling lies in the tangent plane and in its derivative along the curve, so it is
            // perpendicular to both n and dn. On a unit cylinder about z, n = (1, 0, 0) and dn =
            // (0, 1, 0) give (0, 0, 1), the axis direction.
            V3 r = Cross(n, dn);
            // A normal that does not turn (a plane): any ruling gives the
            // plane; take the one across the curve.
            if (std::sqrt(Dot(r, r)) < 1e-9)
                r = Cross(n, dc);
            const double len = std::sqrt(Dot(r, r));
            // Zero is left only when the fallback fails too, for instance when pa and pb coincide.
            if (!(len > 0.0)) {
                VornFatalError("SymbSrfDevelopableCrvOnSrf: the curve stops on the surface\n");
                return nullptr;
            }
            for (double &c : r)
                c /= len;
            // The cross product changes sign where the normal starts turning the other way.
            // Comparing with the previous ruling, already oriented, carries the first one's side
            // along; a flip would make the interpolated strip twist through itself.
            if (i > 0 && Dot(r, rul[i - 1]) < 0.0) // rulings keep their side
                for (double &c : r)
                    c = -c;
            rul[i] = r;
        }
        CagdCrvStruct *crv = Interp(pts), *dir = Interp(rul);
        if (crv == nullptr || dir == nullptr || crv->Length != dir->Length) {
            CagdCrvFree(crv);
            CagdCrvFree(dir);
            return nullptr;
        }
        const int n = crv->Length;
        CagdSrfStruct *srf = BspSrfNew(n, 2, crv->Order, 2, CAGD_PT_E3_TYPE);
        for (int i = 0; i < n + crv->Order; ++i)
            srf->UKnotVector[i] = crv->KnotVector[i];
        // Two points of order 2 make v linear on [-1, 1]: v = 0 is the curve itself, and the edges
        // lie Width to either side at the samples.
        const double vkv[4] = {-1, -1, 1, 1};
        for (int i = 0; i < 4; ++i)
            srf->VKnotVector[i] = vkv[i];
        for (int i = 0; i < n; ++i)
            for (int k = 1; k <= 3; ++k) {
                // The first n points form the v = -1 edge and the next n the v = 1 edge.
                srf->Points[k][i] = crv->Points[k][i] - Width * dir->Points[k][i];
                srf->Points[k][i + n] = crv->Points[k][i] + Width * dir->Points[k][i];
            }
        CagdCrvFree(crv);
        CagdCrvFree(dir);
        return srf;
    });
}
