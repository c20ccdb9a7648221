// Developable surfaces from a space curve to a surface: the contacts, where
// the surface's tangent plane holds the curve's point and tangent, are traced
// by the zero solver over (t, u, v); each branch is resampled evenly in t,
// every contact settled by Newton steps, and the strip ruled from the curve
// to the contact curve.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "mvar_develop.h"
#include "common/exception_guard.h"

namespace
{

using DvlpV3 = std::array<double, 3>;

// Lets unique_ptr own the multivariates built in the entry function, so an early return there
// releases whatever intermediates exist at that point.
struct DvlpMVDeleter {
    void operator()(MvarMVStruct *MV) const { MvarMVFree(MV); }
};
using DvlpMV = std::unique_ptr<MvarMVStruct, DvlpMVDeleter>;

DvlpV3 DvlpSub(const DvlpV3 &A, const DvlpV3 &B) { return {A[0] - B[0], A[1] - B[1], A[2] - B[2]}; }
double DvlpDot(const DvlpV3 &A, const DvlpV3 &B) { return A[0] * B[0] + A[1] * B[1] + A[2] * B[2]; }

// Brings an evaluated point to plain 3D. A null P gives false, so a failed evaluation reaches the
// caller as a failure instead of being read.
bool DvlpEuclid(const double *P, CagdPointType PType, DvlpV3 &Out)
{
    if (P == nullptr)
        return false;
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    const int dim = CAGD_NUM_OF_PT_COORD(PType);
    // Coordinates the point type lacks become 0, so a planar curve or surface is treated as lying
    // in z = 0.
    for (int k = 0; k < 3; ++k)
        Out[k] = k < dim ? (rational ? P[k + 1] / P[0] : P[k]) : 0.0;
    return true;
}

// The two contact equations at (t, u, v), unscaled.
struct DvlpSystem {
    // Both pointers are borrowed. The entry function's holders own the copies and must outlive
    // this object.
    const CagdCrvStruct *Crv;
    const CagdSrfStruct *Srf;

    // F[0] is zero when the curve point lies in the tangent plane at (u, v), F[1] when the curve's
    // tangent is parallel to that plane. Neither is divided by a length, so their size grows with
    // the model. F is written only when all four evaluations succeed.
    bool At(double t, double u, double v, double F[2]) const
    {
        DvlpV3 c, s, n, dc;
        if (!DvlpEuclid(CagdCrvEval(Crv, t), Crv->PType, c) ||
            !CagdCrvTangentToData(Crv, t, FALSE, dc.data()) ||
            !DvlpEuclid(CagdSrfEval(Srf, u, v), Srf->PType, s) ||
            !CagdSrfNormalToData(Srf, u, v, FALSE, n.data()))
            return false;
        F[0] = DvlpDot(n, DvlpSub(c, s));
        F[1] = DvlpDot(n, dc);
        return true;
    }

    // Newton steps in (u, v) at fixed t, by differences; stays in the domain.
    void Settle(double t, double &U, double &V) const
    {
        // Width of the forward differences, which is also the margin kept at the upper end of the
        // domain below.
        const double h = 1e-7;
        for (int it = 0; it < 30; ++it) {
            double f[2], fu[2], fv[2];
            // A failed evaluation ends the iteration and leaves U and V at the last values
            // reached. The caller gets no signal of this.
            if (!At(t, U, V, f) || !At(t, U + h, V, fu) || !At(t, U, V + h, fv))
                return;
            // The 2x2 Jacobian: a and b are the u and v slopes of the first equation, c and d
            // those of the second.
            const double a = (fu[0] - f[0]) / h, b = (fv[0] - f[0]) / h;
            const double c = (fu[1] - f[1]) / h, d = (fv[1] - f[1]) / h;
            const double det = a * d - b * c;
            // Written as a negated comparison so that a NaN determinant also stops here, before
            // the division.
            if (!(std::fabs(det) > 1e-300))
                return;
            // Cramer's rule for J * (du, dv) = f. With a = 2, b = 0, c = 0, d = 4 and f = (0.2,
            // 0.4), det is 8 and both steps are 0.1.
            const double du = (d * f[0] - b * f[1]) / det, dv = (a * f[1] - c * f[0]) / det;
            // The upper limit is 1 - h rather than 1, so that U + h and V + h in the next round do
            // not pass the end of the unit domain.
            U = std::clamp(U - du, 0.0, 1.0 - h);
            V = std::clamp(V - dv, 0.0, 1.0 - h);
            // The test uses the unclamped step. An iterate held at a border by the clamp may
            // therefore run through all 30 rounds.
            if (std::fabs(du) + std::fabs(dv) < 1e-14)
                return;
        }
    }
};

// A branch of contacts: (t, u, v) with t increasing.
using DvlpBranch = std::vector<DvlpV3>;

// The longest run of Poly along which t keeps moving one way, as increasing t.
DvlpBranch DvlpMonotone(const MvarPolylineStruct *Poly)
{
    // Collects the polyline's points first, since runs are compared and copied by index. Points
    // with fewer than three coordinates are skipped.
    std::vector<DvlpV3> pts;
    for (const MvarPtStruct *p = Poly->Pl; p != nullptr; p = p->Pnext)
        if (p->Dim >= 3)
            pts.push_back({p->Pt[0], p->Pt[1], p->Pt[2]});
    DvlpBranch best;
    size_t start = 0;
    while (start + 1 < pts.size()) {
        size_t end = start + 1;
        // The first pair sets the run's direction. Equal t counts as rising, so a rising run may
        // hold repeated t while a falling one is strict.
        const bool up = pts[end][0] >= pts[start][0];
        while (end + 1 < pts.size() && (pts[end + 1][0] >= pts[end][0]) == up)
            ++end;
        // More points win, and on a tie the larger span in t. The first run has at least two
        // points against an empty best, so best.back() is not reached while best is empty.
        if (end - start + 1 > best.size() ||
            (end - start + 1 == best.size() &&
             std::fabs(pts[end][0] - pts[start][0]) > best.back()[0] - best.front()[0])) {
            best.assign(pts.begin() + static_cast<long>(start), pts.begin() + static_cast<long>(end) + 1);
            // A falling run is turned round, because the binary search in DvlpBranchAt needs
            // ascending t.
            if (!up)
                std::reverse(best.begin(), best.end());
        }
        // The turning point belongs to both runs. For t = 0, 1, 2, 1 the first run is 0, 1, 2 and
        // the next starts again at that 2. As end is at least start + 1, the loop advances.
        start = end;
    }
    return best;
}

// (u, v) of Branch at t, linearly between its points.
void DvlpBranchAt(const DvlpBranch &B, double t, double &U, double &V)
{
    // Finds the first point whose t is not below the one asked for. B must be non-empty and
    // ascending in t; values outside its range take the nearer end point.
    auto it = std::lower_bound(B.begin(), B.end(), t,
                               [](const DvlpV3 &P, double T) { return P[0] < T; });
    if (it == B.begin()) {
        U = B.front()[1];
        V = B.front()[2];
        return;
    }
    if (it == B.end()) {
        U = B.back()[1];
        V = B.back()[2];
        return;
    }
    const DvlpV3 &a = *(it - 1), &b = *it;
    // With neighbours at t = 0.2 and 0.6 and t = 0.3, r is 0.25, a quarter of the way from a to b.
    const double r = b[0] > a[0] ? (t - a[0]) / (b[0] - a[0]) : 0.0;
    U = a[1] + r * (b[1] - a[1]);
    V = a[2] + r * (b[2] - a[2]);
}

// Mean distance from the branch's points to the nearest of 33 guide samples, measured in (u, v).
// It runs one way only, so a short branch close to part of the guide scores well. An empty branch,
// or a guide with no usable sample, gives HUGE_VAL.
double DvlpGuideDist(const DvlpBranch &B, const CagdCrvStruct *Guide)
{
    double g0 = 0.0, g1 = 1.0;
    CagdCrvDomain(Guide, &g0, &g1);
    std::vector<DvlpV3> samples;
    for (int i = 0; i <= 32; ++i) {
        DvlpV3 p;
        if (DvlpEuclid(CagdCrvEval(Guide, g0 + (g1 - g0) * i / 32.0), Guide->PType, p))
            samples.push_back({p[0], p[1], 0.0});
    }
    double sum = 0.0;
    for (const DvlpV3 &q : B) {
        double best = HUGE_VAL;
        for (const DvlpV3 &s : samples)
            best = std::min(best, std::hypot(q[1] - s[0], q[2] - s[1]));
        sum += best;
    }
    return B.empty() ? HUGE_VAL : sum / static_cast<double>(B.size());
}

// Expects a non-empty branch and at least two samples, as the spacing divides by Samples - 1; the
// entry function demands four, enough for the order 4 interpolation.
CagdSrfStruct *DvlpStrip(const DvlpSystem &Sys, const DvlpBranch &B, int Samples)
{
    const double t0 = B.front()[0], t1 = B.back()[0];
    CagdCtlPtStruct *head = nullptr, **tail = &head;
    for (int i = 0; i < Samples; ++i) {
        const double t = t0 + (t1 - t0) * i / (Samples - 1);
        double u, v;
        DvlpBranchAt(B, t, u, v);
        // The interpolated (u, v) is only a starting guess on the chord between traced points;
        // Newton pulls it back to a contact at this exact t.
        Sys.Settle(t, u, v);
        DvlpV3 q;
        CagdCtlPtStruct *pt = CagdCtlPtNew(CAGD_PT_E3_TYPE);
        if (pt == nullptr || !DvlpEuclid(CagdSrfEval(Sys.Srf, u, v), Sys.Srf->PType, q)) {
            // The new point is not linked into the list yet, so it is freed apart from it.
            CagdCtlPtFree(pt);
            CagdCtlPtFreeList(head);
            return nullptr;
        }
        for (int k = 0; k < 3; ++k)
            pt->Coords[k + 1] = q[k];
        *tail = pt;
        tail = &pt->Pnext;
    }
    // The samples are evenly spaced in t, which is why a uniform parametrization keeps the contact
    // curve in step with the curve piece it is ruled to.
    CagdCrvStruct *contact = BspCrvInterpPts2(head, 4, 0, CAGD_UNIFORM_PARAM, FALSE, TRUE);
    CagdCtlPtFreeList(head);
    // The curve is cut to the branch's own range of t, so both rails of the strip cover the same
    // stretch.
    CagdCrvStruct *piece = contact != nullptr ? CagdCrvRegionFromCrv(Sys.Crv, t0, t1) : nullptr;
    CagdSrfStruct *strip = piece != nullptr ? CagdRuledSrf(piece, contact, 2, 2) : nullptr;
    CagdCrvFree(contact);
    CagdCrvFree(piece);
    return strip;
}

} // namespace

extern "C" CagdSrfStruct *MvarDevelopSrfFromCrvSrf(const CagdSrfStruct *Srf,
                                                   const CagdCrvStruct *Crv,
                                                   const CagdCrvStruct *UVGuide, int MaxBranches,
                                                   double SubdivTol, double NumericTol,
                                                   int Samples)
{
    return vorn::GuardedEntry("MvarDevelopSrfFromCrvSrf", [&]() -> CagdSrfStruct * {
        // The negated comparisons reject NaN tolerances as well as zero and negative ones.
        if (Srf == nullptr || Crv == nullptr || !(SubdivTol > 0.0) || !(NumericTol > 0.0) ||
            Samples < 4) {
            VornFatalError("MvarDevelopSrfFromCrvSrf: a surface, a space curve, tolerances > 0 "
                           "and at least 4 samples expected\n");
            return nullptr;
        }
        // Both over the unit domain, so the promoted multivariates share it.
        CagdCrvStruct *crv = CagdCrvCopy(Crv);
        CagdSrfStruct *srf = CagdSrfCopy(Srf);
        std::unique_ptr<CagdCrvStruct, void (*)(CagdCrvStruct *)> crvHold(crv, CagdCrvFree);
        std::unique_ptr<CagdSrfStruct, void (*)(CagdSrfStruct *)> srfHold(srf, CagdSrfFree);
        if (crv == nullptr || srf == nullptr)
            return nullptr;
        // Detaches the copies, so that only the one curve and the one surface are handled even if
        // the inputs sit in lists.
        crv->Pnext = nullptr;
        srf->Pnext = nullptr;
        // A Bezier curve or surface already has the unit domain; the others are mapped onto it, on
        // the copies and not on the caller's data.
        if (!CAGD_IS_BEZIER_CRV(crv) && !CagdCrvSetDomain(crv, 0.0, 1.0))
            return nullptr;
        if (!CAGD_IS_BEZIER_SRF(srf) && !CagdSrfSetDomain(srf, 0.0, 1.0, 0.0, 1.0))
            return nullptr;
        DvlpMV c1(MvarCnvrtCrvToMV(crv)), s2(MvarCnvrtSrfToMV(srf));
        if (c1 == nullptr || s2 == nullptr)
            return nullptr;
        // Lifts both to three parameters: the curve takes axis 0 as t, the surface axes 1 and 2 as
        // u and v. The derivative directions below rely on this order.
        DvlpMV c(MvarPromoteMVToMV2(c1.get(), 3, 0)), s(MvarPromoteMVToMV2(s2.get(), 3, 1));
        if (c == nullptr || s == nullptr)
            return nullptr;
        DvlpMV ct(MvarMVDerive(c.get(), 0)), su(MvarMVDerive(s.get(), 1)),
            sv(MvarMVDerive(s.get(), 2));
        if (ct == nullptr || su == nullptr || sv == nullptr)
            return nullptr;
        DvlpMV n(MvarMVCrossProd(su.get(), sv.get())), d(MvarMVSub(c.get(), s.get()));
        if (n == nullptr || d == nullptr)
            return nullptr;
        DvlpMV f1(MvarMVDotProd(n.get(), d.get())), f2(MvarMVDotProd(n.get(), ct.get()));
        if (f1 == nullptr || f2 == nullptr)
            return nullptr;
        MvarMVStruct *mvs[3] = {f1.get(), f2.get(), nullptr};
        MvarZeroPrblmSpecStruct problem{};
        problem.MVs = mvs;
        problem.NumOfMVs = 1;
        problem.SubdivTol = SubdivTol;
        problem.NumericTol = NumericTol;
        problem.StepTol = 0.01;
        MvarPolylineStruct *polys = MvarMVsZeros1D(&problem);
        std::vector<DvlpBranch> branches;
        for (const MvarPolylineStruct *p = polys; p != nullptr; p = p->Pnext) {
            DvlpBranch b = DvlpMonotone(p);
            // Drops branches too short in t to rule a strip along.
            if (b.size() >= 2 && b.back()[0] - b.front()[0] > 1e-6)
                branches.push_back(std::move(b));
        }
        MvarPolylineFreeList(polys);
        if (branches.empty()) {
            VornFatalError("MvarDevelopSrfFromCrvSrf: the surface has no tangent plane through "
                           "the curve's tangents\n");
            return nullptr;
        }
        // Longest span in t first, so the MaxBranches cut below keeps the widest branches. Equal
        // spans stay in traced order.
        std::stable_sort(branches.begin(), branches.end(),
                         [](const DvlpBranch &A, const DvlpBranch &B) {
                             return A.back()[0] - A.front()[0] > B.back()[0] - B.front()[0];
                         });
        if (UVGuide != nullptr) {
            auto nearest = std::min_element(
                branches.begin(), branches.end(), [&](const DvlpBranch &A, const DvlpBranch &B) {
                    return DvlpGuideDist(A, UVGuide) < DvlpGuideDist(B, UVGuide);
                });
            // Moved out before assign, which overwrites the vector that holds it.
            DvlpBranch keep = std::move(*nearest);
            branches.assign(1, std::move(keep));
        }
        // A MaxBranches of 0 or less means no limit.
        if (MaxBranches > 0 && static_cast<int>(branches.size()) > MaxBranches)
            branches.resize(static_cast<size_t>(MaxBranches));
        const DvlpSystem sys{crv, srf};
        CagdSrfStruct *result = nullptr, **tail = &result;
        for (const DvlpBranch &b : branches) {
            CagdSrfStruct *strip = DvlpStrip(sys, b, Samples);
            if (strip == nullptr) {
                // One failed strip discards those already built: the caller gets a strip for each
                // kept branch or null.
                CagdSrfFreeList(result);
                return nullptr;
            }
            *tail = strip;
            tail = &strip->Pnext;
        }
        return result;
    });
}
