// Developable strips between two frames, built exactly as the envelope of a
// polynomial family of planes, and surfaces with an orthogonal net of
// iso-curves, swept by the rotation-minimising frame.
#include "symb_frame_srfs.h"

#include "common/exception_guard.h"
#include "common/spline_fit.h"
#include "common/sweep_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
namespace frame_srfs
{

using V3 = std::array<double, 3>;

// Builds developable strips and orthogonal nets from frames and curves. A strip starts from a
// cubic middle line and a linear curve g; cross products turn these into a field of plane normals
// and then into ruling directions, which are scaled to a half width and taken to both sides of the
// middle line as rails. A net expresses the second curve's control points in the frame at the
// first curve's start, carries them along with that frame, and writes cubic Hermite segments in u
// while keeping the second curve's order and knots in v.
double Dot(const V3 &a, const V3 &b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V3 Cross(const V3 &a, const V3 &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Norm(const V3 &a) { return std::sqrt(Dot(a, a)); }
V3 Of(const double *p) { return {p[0], p[1], p[2]}; }

// Lets the many early returns below release their intermediate curves.
struct CrvFree {
    void operator()(CagdCrvStruct *c) const { CagdCrvFree(c); }
};
using Crv = std::unique_ptr<CagdCrvStruct, CrvFree>;

// Also used on the scalar curve lambda, whose value is then read from coordinate 0.
V3 EvalE3(const CagdCrvStruct *C, double t)
{
    V3 p{};
    CagdCrvEvalToE3(C, t, p.data());
    return p;
}

// ---- Developable strips.

CagdSrfStruct *Strip(const double *Pos1, const double *Tan1, const double *Nrml1, const double *Pos2,
                     const double *Tan2, const double *Nrml2, double Width, double Tension, int Degree)
{
    // The negated test also rejects a NaN width, and the sum is finite only if both Width and
    // Tension are.
    if (Pos1 == nullptr || Tan1 == nullptr || Nrml1 == nullptr || Pos2 == nullptr || Tan2 == nullptr ||
        Nrml2 == nullptr || !(Width > 0.0) || !std::isfinite(Width + Tension)) {
        VornWarningMsg("SymbSrfDevelopableSrfBetweenFrames: two frames and a positive width are expected.\n");
        return nullptr;
    }
    V3 p[2] = {Of(Pos1), Of(Pos2)}, t[2] = {Of(Tan1), Of(Tan2)}, n[2] = {Of(Nrml1), Of(Nrml2)};
    for (int e = 0; e < 2; ++e) {
        const double tl = Norm(t[e]);
        if (!(tl > 0.0)) {
            VornWarningMsg("SymbSrfDevelopableSrfBetweenFrames: a tangent is zero.\n");
            return nullptr;
        }
        for (double &x : t[e])
            x /= tl;
        // The normal's part orthogonal to the tangent.
        const double d = Dot(n[e], t[e]);
        for (int k = 0; k < 3; ++k)
            n[e][k] -= d * t[e][k];
        const double nl = Norm(n[e]);
        // The remainder is compared with the original normal's length, so scaling the input hardly
        // matters. Tangent (0,0,1) with normal (0,0,2) leaves nothing and is refused.
        if (!(nl > 1e-12 * (1.0 + Norm(Of(e == 0 ? Nrml1 : Nrml2))))) {
            VornWarningMsg("SymbSrfDevelopableSrfBetweenFrames: a normal lies along its tangent.\n");
            return nullptr;
        }
        for (double &x : n[e])
            x /= nl;
    }
    const double chord = std::hypot(p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]);
    // This is the speed of the middle line at both ends. The fallbacks to 1 keep it positive for
    // coincident points, as g is divided by its square. A chord of 2 with tension 1.5 gives 3, so
    // the inner control points lie one unit along the tangents.
    const double len = (Tension > 0.0 ? Tension : 1.0) * (chord > 0.0 ? chord : 1.0);

    // The middle line: the cubic Hermite segment.
    Crv c(BzrCrvNew(4, CAGD_PT_E3_TYPE));
    Crv g(BzrCrvNew(2, CAGD_PT_E3_TYPE));
    if (!c || !g)
        return nullptr;
    for (int k = 0; k < 3; ++k) {
        c->Points[k + 1][0] = p[0][k];
        c->Points[k + 1][1] = p[0][k] + len * t[0][k] / 3.0;
        c->Points[k + 1][2] = p[1][k] - len * t[1][k] / 3.0;
        c->Points[k + 1][3] = p[1][k];
    }
    // g at each end: (c' x N) / |c'|^2, so that g x c' = N there.
    for (int e = 0; e < 2; ++e) {
        const V3 dc = {len * t[e][0], len * t[e][1], len * t[e][2]};
        // The identity (c' x N) x c' = N |c'|^2 holds because N was made orthogonal to the tangent
        // above; |c'| is len here since the tangent is a unit vector.
        const V3 ge = Cross(dc, n[e]);
        for (int k = 0; k < 3; ++k)
            g->Points[k + 1][e] = ge[static_cast<size_t>(k)] / (len * len);
    }
    Crv dc(CagdCrvDerive(c.get()));
    if (!dc)
        return nullptr;
    // The plane normals are g x c', with g linear in between, so the normal is orthogonal to c'
    // along the whole line and the planes stay tangent to it.
    Crv nf(SymbCrvCrossProd(g.get(), dc.get()));
    if (!nf)
        return nullptr;
    Crv dn(CagdCrvDerive(nf.get()));
    if (!dn)
        return nullptr;
    // A point X of the envelope satisfies nf . (X - c) = 0 and, as nf . c' = 0, also nf' . (X - c)
    // = 0. The ruling through c therefore runs along nf x nf'. Multiplying it by a scalar function
    // keeps the strip developable, which leaves its length free to choose below.
    Crv r(SymbCrvCrossProd(nf.get(), dn.get()));
    if (!r)
        return nullptr;

    constexpr int kSamples = 256;
    // |nf x nf'| is judged against |nf| |nf'|, so the test measures turning and not the size of
    // the vectors. With nf' zero both maxima are zero, and the negated comparison still picks the
    // planar case.
    double maxR = 0.0, maxNdN = 0.0;
    for (int i = 0; i <= kSamples; ++i) {
        const double s = static_cast<double>(i) / kSamples;
        maxR = std::max(maxR, Norm(EvalE3(r.get(), s)));
        maxNdN = std::max(maxNdN, Norm(EvalE3(nf.get(), s)) * Norm(EvalE3(dn.get(), s)));
    }
    Crv rulings;
    if (!(maxR > 1e-10 * maxNdN)) {
        // The planes do not turn: the band of their one plane, across c.
        V3 nrm = n[0];
        Crv nc(BzrCrvNew(1, CAGD_PT_E3_TYPE));
        if (!nc)
            return nullptr;
        for (int k = 0; k < 3; ++k)
            nc->Points[k + 1][0] = nrm[static_cast<size_t>(k)];
        // With one constant normal, N x c' lies in the plane and across the middle line.
        rulings.reset(SymbCrvCrossProd(nc.get(), dc.get()));
        if (!rulings)
            return nullptr;
        // The rulings are now a different curve with another scale, so the maximum used for the
        // width must be measured again.
        maxR = 0.0;
        for (int i = 0; i <= kSamples; ++i)
            maxR = std::max(maxR, Norm(EvalE3(rulings.get(), static_cast<double>(i) / kSamples)));
        if (!(maxR > 0.0))
            return nullptr;
    }
    else
        rulings = std::move(r);

    Crv scaled;
    // A constant factor gives the full width just at the longest sampled ruling. With Width 2 and
    // lengths between 1 and 4, the factor is 0.25 and the shortest ruling spans 0.5; lambda aims
    // at a factor of 1 there instead.
    if (Degree > 0) {
        // lambda(t) fitted to Width / (2 |r(t)|) as a Bezier polynomial.
        std::vector<double> params;
        std::vector<std::vector<double>> cols(1);
        for (int i = 0; i <= kSamples; ++i) {
            const double s = static_cast<double>(i) / kSamples;
            const double rl = Norm(EvalE3(rulings.get(), s));
            // Where a ruling nearly vanishes the target factor grows without bound and would
            // dominate the fit, so such samples are left out.
            if (rl > 1e-6 * maxR) {
                params.push_back(s);
                cols[0].push_back(Width / (2.0 * rl));
            }
        }
        const int order = Degree + 1;
        // A Bezier polynomial in knot form: order zeros followed by order ones, {0,0,0,1,1,1} for
        // degree 2.
        std::vector<double> kv(static_cast<size_t>(2 * order), 0.0);
        std::fill(kv.begin() + order, kv.end(), 1.0);
        std::vector<std::vector<double>> out;
        Crv lambda;
        if (static_cast<int>(params.size()) > 2 * order &&
            vorn::fit::FitColumns(kv.data(), order, order, params, cols, false, out)) {
            lambda.reset(BzrCrvNew(order, CAGD_PT_E1_TYPE));
            if (!lambda)
                return nullptr;
            for (int i = 0; i < order; ++i)
                lambda->Points[1][i] = out[0][static_cast<size_t>(i)];
            // A factor of zero would pinch the strip to a point and a negative one would swap its
            // two rails, so lambda is dropped if a sample is not positive.
            bool positive = true;
            for (int i = 0; i <= kSamples && positive; ++i)
                positive = EvalE3(lambda.get(), static_cast<double>(i) / kSamples)[0] > 0.0;
            if (positive)
                scaled.reset(SymbCrvMult(lambda.get(), rulings.get()));
        }
    }
    // Reached for degree 0 and also when lambda had too few samples, failed to fit, was not
    // positive or could not be multiplied.
    if (!scaled)
        scaled.reset(SymbCrvScalarScale(rulings.get(), Width / (2.0 * maxR)));
    if (!scaled)
        return nullptr;
    // Adding and subtracting the same curve keeps c halfway between the rails.
    Crv lo(SymbCrvSub(c.get(), scaled.get())), hi(SymbCrvAdd(c.get(), scaled.get()));
    if (!lo || !hi)
        return nullptr;
    return CagdRuledSrf(lo.get(), hi.get(), 2, 2);
}

// ---- Orthogonal nets.

CagdSrfStruct *OrthoNet(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, int Samples, int Project)
{
    if (Crv1 == nullptr || Crv2 == nullptr || Samples < 0 || Samples > 4096 || (Samples > 0 && Samples < 4)) {
        VornWarningMsg("SymbOrthoNetSrf: two curves and 4 to 4096 samples (0: 256) are expected.\n");
        return nullptr;
    }
    const int m = Samples == 0 ? 256 : Samples; // segments along Crv1
    // Crv2 as an open B-spline.
    Crv prof(Crv2->Periodic ? CagdCnvrtPeriodic2FloatCrv(Crv2)
                            : CAGD_IS_BEZIER_CRV(Crv2) ? CagdCnvrtBzr2BspCrv(Crv2) : CagdCrvCopy(Crv2));
    Crv d1(CagdCrvDerive(Crv1));
    Crv d2(d1 ? CagdCrvDerive(d1.get()) : nullptr);
    // The profile has to be a B-spline, because its knot vector is copied into the surface at the
    // end.
    if (!prof || !d1 || !d2 || !CAGD_IS_BSPLINE_CRV(prof.get()))
        return nullptr;
    double u0, u1;
    if (!CagdCrvDomain(Crv1, &u0, &u1) || !(u1 > u0))
        return nullptr;

    vorn::sweep::Setup setup;
    setup.Axis = Crv1;
    setup.Kind = vorn::sweep::FrameKind::Minimal;
    vorn::sweep::Sweeper sweeper;
    if (!sweeper.Init(setup, [](int) {}))
        return nullptr;

    // Crv1's size for the tolerances.
    double size = 0.0;
    const V3 a0 = EvalE3(Crv1, u0);
    for (int i = 1; i <= 64; ++i)
        size = std::max(size, Norm({EvalE3(Crv1, u0 + (u1 - u0) * i / 64)[0] - a0[0],
                                    EvalE3(Crv1, u0 + (u1 - u0) * i / 64)[1] - a0[1],
                                    EvalE3(Crv1, u0 + (u1 - u0) * i / 64)[2] - a0[2]}));
    // The tolerance is relative for large curves and absolute for small ones: size 250 gives
    // 2.5e-4, size 0.1 gives 1e-6.
    const double tol = 1e-6 * std::max(size, 1.0);

    // The profile's control points in the frame at Crv1's start.
    double A[3], M[3][3], scale;
    if (!sweeper.Placement(u0, A, M, scale)) {
        VornWarningMsg("SymbOrthoNetSrf: the first curve has no tangent at its start.\n");
        return nullptr;
    }
    const bool rational = CAGD_IS_RATIONAL_PT(prof->PType);
    const int len = prof->Length, dims = std::min(CAGD_NUM_OF_PT_COORD(prof->PType), 3);
    std::vector<V3> local(static_cast<size_t>(len));
    std::vector<double> weights(static_cast<size_t>(len), 1.0);
    for (int j = 0; j < len; ++j) {
        const double w = rational ? prof->Points[0][j] : 1.0;
        // The weight divides the coordinates below. A negative weight passes; zero and NaN do not.
        if (!(std::fabs(w) > 0.0))
            return nullptr;
        weights[static_cast<size_t>(j)] = w;
        V3 q{0.0, 0.0, 0.0};
        for (int k = 0; k < dims; ++k)
            q[static_cast<size_t>(k)] = prof->Points[k + 1][j] / w - A[k];
        V3 l = {Dot(q, Of(M[0])), Dot(q, Of(M[1])), Dot(q, Of(M[2]))};
        // The component along T must vanish for the net to be orthogonal: the u derivative is then
        // parallel to T, while the profile's own derivative stays in the plane of N and B. Project
        // flattens it; otherwise an offset beyond tol is refused.
        if (Project != 0)
            l[2] = 0.0;
        else if (std::fabs(l[2]) > tol) {
            VornWarningMsg("SymbOrthoNetSrf: the second curve does not lie in the first one's normal plane "
                           "at its start.\n");
            return nullptr;
        }
        local[static_cast<size_t>(j)] = l;
    }
    // The profile must pass through Crv1's start: its nearest sample, then
    // a golden-section search about it.
    {
        double v0, v1;
        CagdCrvDomain(prof.get(), &v0, &v1);
        auto dist = [&](double v) {
            double q[3] = {0, 0, 0};
            CagdCrvEvalToE3(prof.get(), v, q);
            V3 d{q[0] - A[0], q[1] - A[1], q[2] - A[2]};
            // The same flattening as for the control points, so that the distance refers to the
            // projected profile.
            if (Project != 0) {
                const double z = Dot(d, Of(M[2]));
                for (int k = 0; k < 3; ++k)
                    d[static_cast<size_t>(k)] -= z * M[2][k];
            }
            return Norm(d);
        };
        const int n = 1024;
        int best = 0;
        for (int i = 1; i <= n; ++i)
            if (dist(v0 + (v1 - v0) * i / n) < dist(v0 + (v1 - v0) * best / n))
                best = i;
        // The bracket reaches one sample to either side of the best one, cut off at the domain's
        // ends.
        double lo = v0 + (v1 - v0) * std::max(best - 1, 0) / n, hi = v0 + (v1 - v0) * std::min(best + 1, n) / n;
        for (int it = 0; it < 100; ++it) {
            // The interval shrinks by about 0.618 per step towards the smaller distance, so 100
            // steps take it down to rounding level.
            const double a = lo + (hi - lo) * 0.381966, b = lo + (hi - lo) * 0.618034;
            (dist(a) < dist(b) ? hi : lo) = dist(a) < dist(b) ? b : a;
        }
        if (!(dist(0.5 * (lo + hi)) <= tol)) {
            VornWarningMsg("SymbOrthoNetSrf: the second curve does not pass through the first one's start.\n");
            return nullptr;
        }
    }

    // Hermite data of every row at the samples: P = A + x N + y B + z T and
    // its derivative, with N' = -(N . T') T, B' = -(B . T') T for the
    // rotation-minimising frame.
    const int ulen = 2 * m + 2;
    CagdSrfStruct *srf = BspSrfNew(ulen, len, 4, prof->Order, rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
    if (srf == nullptr)
        return nullptr;
    const double h = (u1 - u0) / m;
    for (int i = 0; i <= m; ++i) {
        // The last parameter is taken exactly, so rounding in u0 + h * i cannot leave the domain.
        const double u = i == m ? u1 : u0 + h * i;
        if (!sweeper.Placement(u, A, M, scale)) {
            // The surface is a raw pointer here, so this exit must free it itself.
            CagdSrfFree(srf);
            VornWarningMsg("SymbOrthoNetSrf: the first curve's tangent vanishes.\n");
            return nullptr;
        }
        const V3 da = EvalE3(d1.get(), u), dda = EvalE3(d2.get(), u);
        const double speed = Norm(da);
        const V3 T = Of(M[2]), N = Of(M[0]), B = Of(M[1]);
        const double tdd = Dot(T, dda);
        // The derivative of the unit tangent: the part of C'' across T, divided by the speed.
        const V3 dT = {(dda[0] - tdd * T[0]) / speed, (dda[1] - tdd * T[1]) / speed, (dda[2] - tdd * T[2]) / speed};
        const double nt = Dot(N, dT), bt = Dot(B, dT);
        for (int j = 0; j < len; ++j) {
            const V3 &l = local[static_cast<size_t>(j)];
            const double w = weights[static_cast<size_t>(j)];
            for (int k = 0; k < 3; ++k) {
                const double P = A[k] + l[0] * N[k] + l[1] * B[k] + l[2] * T[k];
                // The frame's turning changes the speed of an offset point. On a circle of radius
                // 5 at unit speed with N towards the centre, nt is 0.2, so a point at x = 1 moves
                // at 0.8, as it should on radius 4.
                const double D = da[k] - (l[0] * nt + l[1] * bt) * T[k] + l[2] * dT[k];
                const int base = j * ulen;
                // Inner Bezier points lie a third of a step from the sample. The sample itself is
                // stored just at the two ends, being the midpoint of its neighbours elsewhere.
                // Coordinates are multiplied by w because the surface holds them in homogeneous
                // form; w is constant along a row, so the cubic in u is unchanged.
                if (i > 0)
                    srf->Points[k + 1][base + 2 * i] = w * (P - h * D / 3.0);
                if (i < m)
                    srf->Points[k + 1][base + 2 * i + 1] = w * (P + h * D / 3.0);
                if (i == 0)
                    srf->Points[k + 1][base] = w * P;
                if (i == m)
                    srf->Points[k + 1][base + 2 * m + 1] = w * P;
            }
        }
    }
    // The Bezier points above: row j holds P0, P0 + hD0/3, P1 - hD1/3,
    // P1 + hD1/3, ..., Pm - hDm/3, Pm (interior breaks doubled in the knots).
    for (int j = 0; j < len && rational; ++j)
        for (int i = 0; i < ulen; ++i)
            srf->Points[0][j * ulen + i] = weights[static_cast<size_t>(j)];
    double *kv = srf->UKnotVector;
    for (int i = 0; i < 4; ++i) {
        kv[i] = u0;
        kv[ulen + i] = u1;
    }
    // Double interior knots on cubics give continuous first derivatives. Sample i fills places 2i
    // + 2 and 2i + 3, so i = 1 follows the four start knots and i = m - 1 ends just before
    // kv[ulen].
    for (int i = 1; i < m; ++i)
        kv[2 * i + 2] = kv[2 * i + 3] = u0 + h * i;
    std::copy(prof->KnotVector, prof->KnotVector + len + prof->Order, srf->VKnotVector);
    return srf;
}

} // namespace frame_srfs
} // namespace

CagdSrfStruct *SymbSrfDevelopableSrfBetweenFrames(const double Pos1[3], const double Tan1[3], const double Nrml1[3],
                                                  const double Pos2[3], const double Tan2[3], const double Nrml2[3],
                                                  double Width, double Tension)
{
    return vorn::GuardedEntry("SymbSrfDevelopableSrfBetweenFrames", [&]() -> CagdSrfStruct * {
        // Degree 0 skips the fit of lambda and selects the constant width factor.
        return frame_srfs::Strip(Pos1, Tan1, Nrml1, Pos2, Tan2, Nrml2, Width, Tension, 0);
    });
}

CagdSrfStruct *SymbSrfDevelopableSrfBetweenFrames2(const double Pos1[3], const double Tan1[3], const double Nrml1[3],
                                                   const double Pos2[3], const double Tan2[3], const double Nrml2[3],
                                                   double Width, double Tension, int Degree)
{
    return vorn::GuardedEntry("SymbSrfDevelopableSrfBetweenFrames2", [&]() -> CagdSrfStruct * {
        // Keeps degree 0, which Strip reads as a request for the constant factor, out of this
        // entry point.
        if (Degree < 1 || Degree > 8) {
            VornWarningMsg("SymbSrfDevelopableSrfBetweenFrames2: a degree of 1 to 8 is expected.\n");
            return nullptr;
        }
        return frame_srfs::Strip(Pos1, Tan1, Nrml1, Pos2, Tan2, Nrml2, Width, Tension, Degree);
    });
}

CagdSrfStruct *SymbOrthoNetSrf(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, int Samples, int Project)
{
    return vorn::GuardedEntry("SymbOrthoNetSrf",
                              [&]() -> CagdSrfStruct * { return frame_srfs::OrthoNet(Crv1, Crv2, Samples, Project); });
}
