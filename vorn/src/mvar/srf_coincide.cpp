// Surfaces that coincide over a region (srf_coincide.h).
#include "mvar/srf_coincide.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "misc.h"

namespace vorn::mvar::inter {

namespace {

using P3 = std::array<double, 3>;

// The Euclidean control points; false for weights that are not positive
// (the surface may then leave the points' hull).
bool MeshPoints(const CagdSrfStruct *S, std::vector<P3> &Out)
{
    // Coordinates past the third are dropped, and missing ones keep the zero set below, so a
    // surface with only x and y lies in z = 0.
    const int coords = std::min(CAGD_NUM_OF_PT_COORD(S->PType), 3);
    const bool rational = CAGD_IS_RATIONAL_PT(S->PType);
    const int count = S->ULength * S->VLength;
    Out.assign(static_cast<size_t>(count), P3{0.0, 0.0, 0.0});
    for (int i = 0; i < count; ++i) {
        // Written as a negated comparison so that a NaN weight is refused along with zero and
        // negative ones.
        const double w = rational ? S->Points[0][i] : 1.0;
        if (!(w > 0.0))
            return false;
        // Rational points are stored multiplied by their weight: a stored x of 6 with weight 2 is
        // the point x = 3.
        for (int c = 0; c < coords; ++c)
            Out[static_cast<size_t>(i)][static_cast<size_t>(c)] = S->Points[c + 1][i] / w;
    }
    return count > 0;
}

double Dist(const P3 &A, const P3 &B)
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                     (A[2] - B[2]) * (A[2] - B[2]));
}

// Diagonal of the axis-aligned box. Pts must not be empty, which MeshPoints ensures by failing on
// an empty mesh.
double Size(const std::vector<P3> &Pts)
{
    P3 lo = Pts[0], hi = Pts[0];
    for (const P3 &p : Pts)
        for (size_t c = 0; c < 3; ++c) {
            lo[c] = std::min(lo[c], p[c]);
            hi[c] = std::max(hi[c], p[c]);
        }
    return Dist(lo, hi);
}

// The plane of the points (unit normal N, N . x = D), when they span one.
bool PlaneOf(const std::vector<P3> &Pts, double Tol, P3 &N, double &D)
{
    // Takes the first point and the one farthest from it as a base line, then the point that spans
    // the largest triangle with it. For (0,0,0), (4,0,0), (0,3,0) the cross product is (0,0,12),
    // so N = (0,0,1), D = 0, and the height over the base is 12 / 4 = 3.
    const P3 &a = Pts[0];
    const P3 *b = &a;
    for (const P3 &p : Pts)
        if (Dist(p, a) > Dist(*b, a))
            b = &p;
    const P3 ab = {(*b)[0] - a[0], (*b)[1] - a[1], (*b)[2] - a[2]};
    double best = 0.0;
    for (const P3 &p : Pts) {
        const P3 ap = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
        const P3 n = {ab[1] * ap[2] - ab[2] * ap[1], ab[2] * ap[0] - ab[0] * ap[2],
                      ab[0] * ap[1] - ab[1] * ap[0]};
        const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // The largest cross product gives the normal least disturbed by rounding. The strict test
        // also keeps a zero length out of the division; if all points coincide, N is never
        // assigned and the function returns false.
        if (len > best) {
            best = len;
            N = {n[0] / len, n[1] / len, n[2] / len};
        }
    }
    // |ab| x (distance of the farthest point from the line) must be more than Tol^2.
    if (best <= Tol * Tol || best <= Tol * Dist(*b, a))
        return false;
    D = N[0] * a[0] + N[1] * a[1] + N[2] * a[2];
    return true;
}

// N must have unit length, since Tol is compared with a distance.
bool OnPlane(const std::vector<P3> &Pts, const P3 &N, double D, double Tol)
{
    for (const P3 &p : Pts)
        if (std::fabs(N[0] * p[0] + N[1] * p[1] + N[2] * p[2] - D) > Tol)
            return false;
    return true;
}

bool BoxesMeet(const std::vector<P3> &A, const std::vector<P3> &B, double Tol)
{
    // One axis with a gap wider than Tol is enough to separate the boxes; boxes that just touch
    // count as meeting.
    for (size_t c = 0; c < 3; ++c) {
        double loA = A[0][c], hiA = loA, loB = B[0][c], hiB = loB;
        for (const P3 &p : A)
            loA = std::min(loA, p[c]), hiA = std::max(hiA, p[c]);
        for (const P3 &p : B)
            loB = std::min(loB, p[c]), hiB = std::max(hiB, p[c]);
        if (loA > hiB + Tol || loB > hiA + Tol)
            return false;
    }
    return true;
}

bool SameKnots(const double *A, const double *B, int Len, double Tol)
{
    // Two null vectors match and skip the loop, while one alone is a mismatch.
    if ((A == nullptr) != (B == nullptr))
        return false;
    // The tolerance is relative above 1 and absolute below: with Tol = 1e-10 a knot at 100 may
    // differ by 1e-8, one at 0.5 by 1e-10.
    for (int i = 0; A != nullptr && i < Len; ++i)
        if (std::fabs(A[i] - B[i]) > Tol * std::max(1.0, std::fabs(A[i])))
            return false;
    return true;
}

// Must hold before knots or points are compared, because those loops take their lengths from the
// first surface and index the second with them.
bool SameForm(const CagdSrfStruct *A, const CagdSrfStruct *B)
{
    return A->GType == B->GType && A->ULength == B->ULength && A->VLength == B->VLength &&
           A->UOrder == B->UOrder && A->VOrder == B->VOrder && A->UPeriodic == B->UPeriodic &&
           A->VPeriodic == B->VPeriodic;
}

} // namespace

bool SrfsCoincide(const CagdSrfStruct *S1, const CagdSrfStruct *S2, double Tol)
{
    if (S1 == nullptr || S2 == nullptr)
        return false;
    std::vector<P3> a, b;
    if (!MeshPoints(S1, a) || !MeshPoints(S2, b))
        return false;
    // Tolerance for points, in model units: meshes of size 50 and Tol = 1e-10 give 5e-9. Knots are
    // parameter values, so they are compared with the unscaled Tol. The 1e-300 keeps the scale
    // above zero when both meshes are single points.
    const double tol = Tol * std::max({Size(a), Size(b), 1e-300});
    if (SameForm(S1, S2) &&
        (!CAGD_IS_BSPLINE_SRF(S1) ||
         (SameKnots(S1->UKnotVector, S2->UKnotVector, CAGD_SRF_UKV_LEN(S1), Tol) &&
          SameKnots(S1->VKnotVector, S2->VKnotVector, CAGD_SRF_VKV_LEN(S1), Tol)))) {
        // Compares points index by index, so the same shape with another parametrization fails
        // here and can only be recognised by the plane test below.
        bool same = true;
        for (size_t i = 0; same && i < a.size(); ++i)
            same = Dist(a[i], b[i]) <= tol;
        if (same)
            return true;
    }
    P3 n = {0.0, 0.0, 1.0};
    double d = 0.0;
    // PlaneOf only proposes a plane from three points of the first mesh, so that mesh has to be
    // checked against it too. With positive weights each surface stays in the hull of its points,
    // hence as near the plane as they are.
    return PlaneOf(a, tol, n, d) && OnPlane(a, n, d, tol) && OnPlane(b, n, d, tol) &&
           BoxesMeet(a, b, tol);
}

void ReportCoincidentSrfs(const char *Caller)
{
    VornWarningMsgPrintf("%s: the surfaces coincide (the same surface, or patches in one plane): "
                         "they meet in a region, not in intersection curves.\n",
                         Caller);
}

} // namespace vorn::mvar::inter
