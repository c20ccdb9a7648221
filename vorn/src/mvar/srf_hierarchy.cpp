// Surface hierarchies (intr.h): flat Bezier patches with boxes, visited by
// rays nearest box first and by points near their boxes.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "intr.h"
#include "mvar.h"
#include "mvar/inter_common.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;

namespace {

// A piece of the surface with its box, which lets a query reject the piece before running a solver
// on it.
struct Leaf {
    SrfPatch Patch;
    double Lo[3], Hi[3];
};

// The largest distance of the control points from the plane through three
// corners, relative to the patch's size (infinite when degenerate).
double Flatness(const CagdSrfStruct *Patch)
{
    const int ul = Patch->ULength, vl = Patch->VLength, n = ul * vl;
    double lo[3], hi[3];
    SrfBox(Patch, lo, hi);
    const double size = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
    // A patch shrunk to a point counts as flat, which stops Refine from splitting it.
    if (!(size > 0.0))
        return 0.0;
    double p[4][3];
    // Points run along U first: with ul = 4 and vl = 3 the corners are 0, 3, 8 and 11.
    const int corners[4] = {0, ul - 1, n - ul, n - 1};
    for (int k = 0; k < 4; ++k)
        CagdCoerceToE3(p[k], Patch->Points, corners[k], Patch->PType);
    // The normal is the cross product of the two diagonals, and the plane is put through corner 0.
    // The fourth corner therefore counts as a deviation when the corners are not coplanar.
    const double a[3] = {p[3][0] - p[0][0], p[3][1] - p[0][1], p[3][2] - p[0][2]};
    const double b[3] = {p[2][0] - p[1][0], p[2][1] - p[1][1], p[2][2] - p[1][2]};
    double nrm[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const double len = std::sqrt(nrm[0] * nrm[0] + nrm[1] * nrm[1] + nrm[2] * nrm[2]);
    // Parallel or vanishing diagonals define no plane; the infinite result makes Refine keep
    // splitting up to its depth limit.
    if (!(len > 0.0))
        return HUGE_VAL;
    double worst = 0.0;
    for (int i = 0; i < n; ++i) {
        double q[3];
        CagdCoerceToE3(q, Patch->Points, i, Patch->PType);
        worst = std::max(worst, std::fabs((q[0] - p[0][0]) * nrm[0] + (q[1] - p[0][1]) * nrm[1] +
                                          (q[2] - p[0][2]) * nrm[2]) / len);
    }
    // Dividing by the longest box side makes the measure independent of scale: a deviation of 0.02
    // on a patch of size 2 gives 0.01.
    return worst / size;
}

void Refine(SrfPatch P, double FineNess, int Depth, std::vector<Leaf> &Out)
{
    // The depth limit bounds the work on patches that never get flat: six halvings give at most 64
    // leaves for each starting patch.
    if (Depth >= 6 || Flatness(P.Srf.get()) <= FineNess) {
        Leaf leaf;
        // The box has to be taken before P is moved into the leaf.
        SrfBox(P.Srf.get(), leaf.Lo, leaf.Hi);
        leaf.Patch = std::move(P);
        Out.push_back(std::move(leaf));
        return;
    }
    SrfPatch a, b;
    if (!HalvePatch(P, a, b))
        return;
    Refine(std::move(a), FineNess, Depth + 1, Out);
    Refine(std::move(b), FineNess, Depth + 1, Out);
}

// Entry parameter of the ray into a box (slab test), or a negative value
// when it misses.
double Entry(const Leaf &L, const double *P, const double *D, double Slack)
{
    // Starting at 0 drops boxes behind the origin and gives 0 when the origin is inside. The
    // result is in multiples of D, not a length.
    double t0 = 0.0, t1 = HUGE_VAL;
    for (int c = 0; c < 3; ++c) {
        const double lo = L.Lo[c] - Slack, hi = L.Hi[c] + Slack;
        // A ray parallel to this pair of faces would divide by zero; it either stays between them
        // for its whole length or misses.
        if (D[c] == 0.0) {
            if (P[c] < lo || P[c] > hi)
                return -1.0;
            continue;
        }
        // With faces at 2 and 4, origin 0 and D = 2 the interval is 1 to 2; a negative D yields
        // the ends reversed, hence the swap.
        double a = (lo - P[c]) / D[c], b = (hi - P[c]) / D[c];
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1)
            return -1.0;
    }
    return t0;
}

double Dot(const double *A, const double *B)
{
    return A[0] * B[0] + A[1] * B[1] + A[2] * B[2];
}

} // namespace

struct IntrSrfHierarchyStruct {
    // Owned by the hierarchy. No destructor releases it, so the struct must go through
    // IntrSrfHierarchyFreePreprocess rather than a bare delete.
    CagdSrfStruct *Srf = nullptr;
    std::vector<Leaf> Leaves;
    double Tol = 0.0; // absolute
};

extern "C" {

IntrSrfHierarchyStruct *IntrSrfHierarchyPreprocessSrf(const CagdSrfStruct *Srf, double FineNess)
try {
    if (Srf == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    // Zero, negative or NaN input falls back to 0.01, and larger values are capped at 0.5.
    const double fine = FineNess > 0.0 ? std::min(FineNess, 0.5) : 0.01;
    std::vector<SrfPatch> patches;
    if (!SrfPatches(Srf, patches))
        return nullptr;
    auto *h = new (std::nothrow) IntrSrfHierarchyStruct;
    if (h == nullptr)
        return nullptr;
    h->Srf = CagdSrfCopy(Srf);
    for (SrfPatch &p : patches)
        Refine(std::move(p), fine, 0, h->Leaves);
    double lo[3], hi[3];
    SrfBox(Srf, lo, hi);
    // The same fineness sets the reach of point queries: a longest side of 20 at 0.01 gives 0.2 in
    // model units.
    h->Tol = fine * std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2], 1e-300});
    if (h->Srf == nullptr) {
        IntrSrfHierarchyFreePreprocess(h);
        return nullptr;
    }
    return h;
} catch (...) {
    // Exceptions must not cross the C interface, so they are reported here and become a null
    // result.
    vorn::ReportEscapingException(__func__);
    return {};
}

void IntrSrfHierarchyFreePreprocess(IntrSrfHierarchyStruct *Hierarchy)
try {
    if (Hierarchy == nullptr)
        return;
    CagdSrfFree(Hierarchy->Srf);
    delete Hierarchy;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// Compares with the stored copy by content, not by address; the tolerance of 1e-300 amounts to
// asking for equal values.
VornBType IntrSrfHierarchyIsOf(const IntrSrfHierarchyStruct *Hierarchy, const CagdSrfStruct *Srf)
{
    return Hierarchy != nullptr && Srf != nullptr && CagdSrfsSame(Hierarchy->Srf, Srf, 1e-300);
}

VornBType IntrSrfHierarchyTestRay(const IntrSrfHierarchyStruct *Hierarchy, const double *Pt, const double *Dir,
                                  double *UV)
try {
    if (Hierarchy == nullptr || Pt == nullptr || Dir == nullptr || UV == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return FALSE;
    }
    // Holds pointers into Leaves, which stay valid because the hierarchy is const here and its
    // vector is not resized.
    std::vector<std::pair<double, const Leaf *>> order;
    // Widens the boxes a little so that rounding does not lose a ray running along a face or
    // through a box of no thickness.
    const double slack = 1e-9 * Hierarchy->Tol;
    for (const Leaf &l : Hierarchy->Leaves) {
        const double t = Entry(l, Pt, Dir, slack);
        if (t >= 0.0)
            order.push_back({t, &l});
    }
    std::sort(order.begin(), order.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    // Dividing by the squared length puts hits in the same units as Entry, which the early exit
    // below relies on. With Dir = (0,0,2) a hit 6 away gives 12 / 4 = 3.
    const double dd = Dot(Dir, Dir);
    double best = HUGE_VAL;
    for (const auto &[entry, leaf] : order) {
        if (entry > best)
            break; // every later box starts beyond the nearest hit
        CagdUVStruct *hits = nullptr;
        if (!MvarSrfRayIntersect(leaf->Patch.Srf.get(), Pt, Dir, &hits))
            continue;
        for (const CagdUVStruct *h = hits; h != nullptr; h = h->Pnext) {
            double q[3];
            if (!SrfPoint(leaf->Patch.Srf.get(), h->UV[0], h->UV[1], q))
                continue;
            const double r[3] = {q[0] - Pt[0], q[1] - Pt[1], q[2] - Pt[2]};
            const double t = Dot(r, Dir) / dd;
            // The strict test keeps the first of equal hits, such as one found by two patches on
            // their common edge.
            if (t < best) {
                best = t;
                const SrfPatch &p = leaf->Patch;
                // Maps the patch's own 0 to 1 range back to the whole surface: U0 = 2, U1 = 4 and
                // 0.25 give 2.5.
                UV[0] = p.U0 + h->UV[0] * (p.U1 - p.U0);
                UV[1] = p.V0 + h->UV[1] * (p.V1 - p.V0);
            }
        }
        CagdUVFreeList(hits);
    }
    // On a miss UV is left as the caller passed it.
    return best < HUGE_VAL;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType IntrSrfHierarchyTestPt(const IntrSrfHierarchyStruct *Hierarchy, const double *Pt, VornBType Nearest,
                                 double *UV)
try {
    if (Hierarchy == nullptr || Pt == nullptr || UV == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return FALSE;
    }
    if (Nearest) {
        // The whole surface's nearest point.
        double uv[2];
        double *got = MvarDistSrfPoint(Hierarchy->Srf, nullptr, Pt, 0, TRUE, 1e-3, 1e-10, nullptr, uv, 0);
        if (got == nullptr)
            return FALSE;
        UV[0] = uv[0];
        UV[1] = uv[1];
        double q[3];
        SrfPoint(Hierarchy->Srf, uv[0], uv[1], q);
        const double d = std::sqrt((q[0] - Pt[0]) * (q[0] - Pt[0]) + (q[1] - Pt[1]) * (q[1] - Pt[1]) +
                                   (q[2] - Pt[2]) * (q[2] - Pt[2]));
        // UV is already written at this point, so a FALSE for a point too far away still comes
        // with the nearest parameters.
        return d <= Hierarchy->Tol;
    }
    // Only the patches whose boxes come within the tolerance.
    double best = HUGE_VAL;
    for (const Leaf &l : Hierarchy->Leaves) {
        bool near = true;
        // Each axis is tested alone, so a point diagonally off a corner can pass while farther
        // than Tol away. This only selects candidates; the distance compared at the end decides.
        for (int c = 0; c < 3 && near; ++c)
            near = Pt[c] >= l.Lo[c] - Hierarchy->Tol && Pt[c] <= l.Hi[c] + Hierarchy->Tol;
        double uv[2];
        if (!near || MvarDistSrfPoint(l.Patch.Srf.get(), nullptr, Pt, 0, TRUE, 1e-3, 1e-10, nullptr, uv, 0) == nullptr)
            continue;
        double q[3];
        SrfPoint(l.Patch.Srf.get(), uv[0], uv[1], q);
        const double d = std::sqrt((q[0] - Pt[0]) * (q[0] - Pt[0]) + (q[1] - Pt[1]) * (q[1] - Pt[1]) +
                                   (q[2] - Pt[2]) * (q[2] - Pt[2]));
        // UV follows the closest candidate so far, and may thus be set even when the final test
        // returns FALSE.
        if (d < best) {
            best = d;
            UV[0] = l.Patch.U0 + uv[0] * (l.Patch.U1 - l.Patch.U0);
            UV[1] = l.Patch.V0 + uv[1] * (l.Patch.V1 - l.Patch.V0);
        }
    }
    return best <= Hierarchy->Tol;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
