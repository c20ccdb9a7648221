// A trivariate across the gap between two surfaces: their control meshes
// become the first and last control layers in w, so the two faces are the
// surfaces exactly; the layers between are the surfaces pushed along their
// normals (a cubic Hermite in w) or nothing (a ruled bridge).
#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "triv_fillet.h"
#include "common/exception_guard.h"

namespace
{

using TvFilletV3 = std::array<double, 3>;

// Each pointer owns a single surface. The helpers clear Pnext on what they return, and the links
// made later for a call are undone after it.
struct TvFilletSrfDeleter {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFree(Srf); }
};
using TvFilletSrfPtr = std::unique_ptr<CagdSrfStruct, TvFilletSrfDeleter>;

// The Euclidean point of Srf at (u, v), missing coordinates 0.
bool TvFilletEval(const CagdSrfStruct *Srf, double u, double v, TvFilletV3 &P)
{
    // The evaluator puts the weight in p[0] only for a rational type; otherwise the coordinates
    // start at p[0]. Hence the shift by one and the division in the rational case.
    const double *p = CagdSrfEval(Srf, u, v);
    if (p == nullptr)
        return false;
    const bool rational = CAGD_IS_RATIONAL_PT(Srf->PType);
    const int dim = CAGD_NUM_OF_PT_COORD(Srf->PType);
    for (int k = 0; k < 3; ++k)
        P[k] = k < dim ? (rational ? p[k + 1] / p[0] : p[k]) : 0.0;
    return true;
}

// The centre is the surface point at the middle of the parameter domain, not a centroid. The
// domain is queried because the caller's surfaces need not lie over the unit square.
bool TvFilletCentre(const CagdSrfStruct *Srf, TvFilletV3 &C)
{
    double u0, u1, v0, v1;
    return CagdSrfDomain(Srf, &u0, &u1, &v0, &v1) &&
           TvFilletEval(Srf, 0.5 * (u0 + u1), 0.5 * (v0 + v1), C);
}

// The squared distance is enough for comparing pairs; callers take the root where a real length is
// needed.
double TvFilletDist2(const TvFilletV3 &A, const TvFilletV3 &B)
{
    const double dx = A[0] - B[0], dy = A[1] - B[1], dz = A[2] - B[2];
    return dx * dx + dy * dy + dz * dz;
}

// A copy as an open B-spline of point type PType over the unit square.
TvFilletSrfPtr TvFilletOperand(const CagdSrfStruct *Srf, CagdPointType PType)
{
    // Both conversions return new surfaces, so the caller's surface stays as it is and the
    // intermediate one is freed on return.
    TvFilletSrfPtr coerced(CagdCoerceSrfTo(Srf, PType, FALSE));
    if (coerced == nullptr)
        return nullptr;
    coerced->Pnext = nullptr;
    TvFilletSrfPtr open(CagdCnvrtFloat2OpenSrf(coerced.get()));
    // The later steps rely on this unit domain: corners are evaluated at 0 and 1, and new knots
    // are spread between 0 and 1.
    if (open == nullptr || !CagdSrfSetDomain(open.get(), 0.0, 1.0, 0.0, 1.0))
        return nullptr;
    open->Pnext = nullptr;
    return open;
}

// The orientation of Srf2 (of the eight a square domain allows) whose corners
// lie nearest Srf1's corners, by the sum of the distances: unlike their
// squares it tells the nested bridge of a corner (near edge to near edge)
// from the crossed one.
TvFilletSrfPtr TvFilletAligned(const CagdSrfStruct *Srf1, TvFilletSrfPtr Srf2)
{
    static const double corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    TvFilletV3 c1[4];
    for (int i = 0; i < 4; ++i)
        if (!TvFilletEval(Srf1, corners[i][0], corners[i][1], c1[i]))
            return nullptr;
    TvFilletSrfPtr best;
    double bestDist = std::numeric_limits<double>::infinity();
    // The bits of variant combine an exchange of u and v (4) with a reversal in each direction (1
    // and 2). Variant 5, for example, exchanges the directions first and then reverses along
    // CAGD_CONST_U_DIR. Variant 0 is the orientation as given.
    for (int variant = 0; variant < 8; ++variant) {
        TvFilletSrfPtr cand((variant & 4) != 0 ? CagdSrfReverse2(Srf2.get())
                                               : CagdSrfCopy(Srf2.get()));
        // The reversed surface is built before reset frees the one it was made from, so reading
        // cand in the argument is in order.
        if (cand != nullptr && (variant & 1) != 0)
            cand.reset(CagdSrfReverseDir(cand.get(), CAGD_CONST_U_DIR));
        if (cand != nullptr && (variant & 2) != 0)
            cand.reset(CagdSrfReverseDir(cand.get(), CAGD_CONST_V_DIR));
        if (cand == nullptr)
            return nullptr;
        double dist = 0.0;
        for (int i = 0; i < 4; ++i) {
            TvFilletV3 c2;
            if (!TvFilletEval(cand.get(), corners[i][0], corners[i][1], c2))
                return nullptr;
            dist += std::sqrt(TvFilletDist2(c1[i], c2));
        }
        // A later variant must be nearer by a small relative margin, so ties and rounding noise
        // keep the earlier one, and variant 0 wins over equals. The null test is needed for the
        // first candidate: with bestDist infinite, the right-hand side is infinity minus infinity,
        // a NaN, and the comparison would be false.
        if (best == nullptr || dist < bestDist - 1e-12 * (1.0 + bestDist)) {
            bestDist = dist;
            cand->Pnext = nullptr;
            best = std::move(cand);
        }
    }
    return best;
}

// Srf refined by evenly spaced knots until each direction has at least
// Length control points.
TvFilletSrfPtr TvFilletRefined(TvFilletSrfPtr Srf, int Length)
{
    const CagdSrfDirType dirs[2] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR};
    for (CagdSrfDirType dir : dirs) {
        const int have = dir == CAGD_CONST_U_DIR ? Srf->ULength : Srf->VLength;
        // Directions are only ever lengthened. A Length of zero or less therefore leaves the
        // surface unrefined.
        if (Length <= have)
            continue;
        // Each inserted knot adds one control point: from 4 points to a Length of 6 takes 2 knots.
        // Knot insertion does not alter the shape, so the faces of the bridge still match the
        // surfaces.
        const int n = Length - have;
        double *knots = BspKnotPrepEquallySpaced(n, 0.0, 1.0);
        if (knots == nullptr)
            return nullptr;
        Srf.reset(CagdSrfRefineAtParams(Srf.get(), dir, FALSE, knots, n));
        VornFree(knots);
        if (Srf == nullptr)
            return nullptr;
        Srf->Pnext = nullptr;
    }
    return Srf;
}

// Srf's control mesh moved by Scale times the unit normal at each point's
// Greville parameters, the normals turned to the side of Towards.
TvFilletSrfPtr TvFilletPushed(const CagdSrfStruct *Srf, const TvFilletV3 &Towards, double Scale)
{
    // There is one node for each control point in a direction, so uNodes and vNodes are indexed
    // like the rows and columns of the mesh.
    double *uNodes = BspKnotNodes(Srf->UKnotVector, Srf->ULength + Srf->UOrder, Srf->UOrder);
    double *vNodes = BspKnotNodes(Srf->VKnotVector, Srf->VLength + Srf->VOrder, Srf->VOrder);
    TvFilletSrfPtr layer(uNodes != nullptr && vNodes != nullptr ? CagdSrfCopy(Srf) : nullptr);
    bool ok = layer != nullptr;
    const int n = Srf->ULength * Srf->VLength;
    // The normals are stored first and applied later, because the side they should point to is
    // known only after the whole mesh has been visited.
    std::unique_ptr<TvFilletV3[]> normals(new TvFilletV3[n]);
    TvFilletV3 centre;
    ok = ok && TvFilletCentre(Srf, centre);
    double side = 0.0;
    for (int j = 0; ok && j < Srf->VLength; ++j)
        for (int i = 0; ok && i < Srf->ULength; ++i) {
            TvFilletV3 &nrml = normals[j * Srf->ULength + i];
            ok = CagdSrfNormalToData(Srf, uNodes[i], vNodes[j], TRUE, nrml.data()) != FALSE;
            // Each normal votes with its component along the direction from this surface's centre
            // to Towards. One common sign is then used for the mesh; choosing it point by point
            // could fold a curved surface's layer through itself.
            for (int k = 0; ok && k < 3; ++k)
                side += nrml[k] * (Towards[k] - centre[k]);
        }
    // Released ahead of the check so that the failing path frees them too.
    VornFree(uNodes);
    VornFree(vNodes);
    if (!ok)
        return nullptr;
    layer->Pnext = nullptr;
    // A negative vote means that the normals point mostly away from Towards, so the step is
    // reversed. A vote of exactly zero keeps the normals as they came.
    const double signedScale = side < 0.0 ? -Scale : Scale;
    const bool rational = CAGD_IS_RATIONAL_PT(Srf->PType);
    for (int idx = 0; idx < n; ++idx) {
        // Rational coordinates are stored multiplied by their weight, so the step must be as well.
        // With weight 2, a stored 6 (the point 3) and a step of 0.5, the sum is 7, which divides
        // back to 3.5.
        const double w = rational ? Srf->Points[0][idx] : 1.0;
        for (int k = 0; k < 3; ++k)
            layer->Points[k + 1][idx] += w * signedScale * normals[idx][k];
    }
    return layer;
}

} // namespace

// The caller owns the returned volume. Both lists are only read: the chosen surfaces are converted
// into copies before they are turned, refined or linked.
extern "C" TrivTVStruct *TrivTVFillet(const CagdSrfStruct *Srfs1, const CagdSrfStruct *Srfs2,
                                      double Tension1, int WOrder, int WLength, double Tension2,
                                      int NormalLength, double /* Reserved1 */,
                                      double /* Reserved2 */, int Method, VornBType AutoAlign,
                                      int *Index1, int *Index2)
{
    return vorn::GuardedEntry("TrivTVFillet", [&]() -> TrivTVStruct * {
        if (Srfs1 == nullptr || Srfs2 == nullptr) {
            VornTrivFatalError(CAGD_ERR_UNDEF_SRF);
            return nullptr;
        }
        if (Method != 0 && Method != 1) {
            VornFatalError("TrivTVFillet: method 0 (Hermite) or 1 (ruled) expected\n");
            return nullptr;
        }
        // The pair of surfaces nearest to each other, yet apart.
        const CagdSrfStruct *s1 = nullptr, *s2 = nullptr;
        int i1 = -1, i2 = -1;
        double gap2 = std::numeric_limits<double>::infinity();
        TvFilletV3 c1, c2;
        int a = 0;
        for (const CagdSrfStruct *p = Srfs1; p != nullptr; p = p->Pnext, ++a) {
            TvFilletV3 ca;
            if (!TvFilletCentre(p, ca))
                return nullptr;
            int b = 0;
            for (const CagdSrfStruct *q = Srfs2; q != nullptr; q = q->Pnext, ++b) {
                TvFilletV3 cb;
                if (!TvFilletCentre(q, cb))
                    return nullptr;
                const double d2 = TvFilletDist2(ca, cb);
                // Centres closer than 1e-10 count as coincident and are skipped, so a surface
                // present in both lists is not bridged to itself. The strict comparison keeps the
                // first of equally near pairs.
                if (d2 > 1e-20 && d2 < gap2) {
                    gap2 = d2;
                    s1 = p;
                    s2 = q;
                    i1 = a;
                    i2 = b;
                    c1 = ca;
                    c2 = cb;
                }
            }
        }
        if (s1 == nullptr) {
            VornFatalError("TrivTVFillet: no two surfaces apart to bridge\n");
            return nullptr;
        }
        // One rational surface is enough to make both operands rational. Either type has three
        // coordinates, which TvFilletPushed relies on when it writes slots 1 to 3.
        const CagdPointType ptype =
            CAGD_IS_RATIONAL_PT(s1->PType) || CAGD_IS_RATIONAL_PT(s2->PType) ? CAGD_PT_P3_TYPE
                                                                             : CAGD_PT_E3_TYPE;
        TvFilletSrfPtr first = TvFilletOperand(s1, ptype), second = TvFilletOperand(s2, ptype);
        if (first == nullptr || second == nullptr)
            return nullptr;
        // Only the second surface is turned; the first sets the directions of u and v for the
        // volume.
        if (AutoAlign && (second = TvFilletAligned(first.get(), std::move(second))) == nullptr)
            return nullptr;

        TrivTVStruct *tv = nullptr;
        if (Method == 1) {
            // The link lends the surfaces to TrivTVFromSrfs as a chain, which it copies. It is cut
            // again at once because each pointer still owns its own surface. Two layers at order 2
            // give straight lines in w.
            first->Pnext = second.get();
            tv = TrivTVFromSrfs(first.get(), 2, CAGD_END_COND_OPEN, nullptr);
            first->Pnext = nullptr;
        } else {
            // Refinement comes before the push because normals are sampled once per control point:
            // more points let the inner layers follow a curved surface more closely.
            first = TvFilletRefined(std::move(first), NormalLength);
            second = second != nullptr ? TvFilletRefined(std::move(second), NormalLength) : nullptr;
            if (first == nullptr || second == nullptr)
                return nullptr;
            const double gap = std::sqrt(gap2);
            // A cubic's end tangent is three times the step between its first two control points,
            // so a step of Tension * gap / 3 gives a tangent of length Tension * gap. With a gap
            // of 6 and a tension of 1 the inner layer lies 2 away. Each side is pushed towards the
            // other's centre.
            TvFilletSrfPtr push1 = TvFilletPushed(first.get(), c2, Tension1 * gap / 3.0);
            TvFilletSrfPtr push2 = TvFilletPushed(second.get(), c1, Tension2 * gap / 3.0);
            if (push1 == nullptr || push2 == nullptr)
                return nullptr;
            // The chain order is the layer order in w. Four layers at order 4 form one cubic
            // segment that starts on first and ends on second.
            first->Pnext = push1.get();
            push1->Pnext = push2.get();
            push2->Pnext = second.get();
            tv = TrivTVFromSrfs(first.get(), 4, CAGD_END_COND_OPEN, nullptr);
            first->Pnext = push1->Pnext = push2->Pnext = nullptr;
        }
        if (tv == nullptr)
            return nullptr;
        // Orders are only raised, without changing the shape; a request below the 2 or 4 already
        // present has no effect.
        if (WOrder > tv->WOrder) {
            TrivTVStruct *raised = TrivTVDegreeRaiseN(tv, CAGD_CONST_W_DIR, WOrder);
            TrivTVFree(tv);
            if ((tv = raised) == nullptr)
                return nullptr;
        }
        // Measured after the degree raise, which adds layers itself: a ruled bridge raised to
        // order 4 has 4 layers, so a WLength of 6 needs only 2 more knots.
        if (WLength > tv->WLength) {
            const int n = WLength - tv->WLength;
            double *knots = BspKnotPrepEquallySpaced(n, 0.0, 1.0);
            TrivTVStruct *refined =
                knots != nullptr ? TrivTVRefineAtParams(tv, CAGD_CONST_W_DIR, FALSE, knots, n)
                                 : nullptr;
            VornFree(knots);
            TrivTVFree(tv);
            if ((tv = refined) == nullptr)
                return nullptr;
        }
        // Zero-based positions in the two lists. They are written last, so a failed call leaves
        // the caller's variables alone.
        if (Index1 != nullptr)
            *Index1 = i1;
        if (Index2 != nullptr)
            *Index2 = i2;
        return tv;
    });
}
