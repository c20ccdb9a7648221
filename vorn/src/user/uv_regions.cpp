// The regions into which curves of (u, v) cut a surface's domain, as trimmed
// surfaces. Curves run from the domain's boundary to its boundary (chords)
// or close on themselves (loops); the chords cut the rectangle into faces,
// walked along the boundary counter-clockwise, and the loops cut holes and
// islands out of those faces (the trimming follows the even-odd rule).
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "trim.h"
#include "uv_polylines.h"
#include "vp.h"

namespace
{

using UV = std::array<double, 2>;
using Ring = std::vector<UV>;

struct Domain {
    double U0, U1, V0, V1;

    // The position along the boundary, counter-clockwise from (U0, V0): the
    // bottom edge in [0, 1], the right in [1, 2], the top in [2, 3], the left
    // in [3, 4).
    double Perimeter(const UV &P) const
    {
        const double du = U1 - U0, dv = V1 - V0;
        const double dBottom = std::fabs(P[1] - V0) / dv, dRight = std::fabs(P[0] - U1) / du,
                     dTop = std::fabs(P[1] - V1) / dv, dLeft = std::fabs(P[0] - U0) / du;
        const double nearest = std::min({dBottom, dRight, dTop, dLeft});
        if (nearest == dBottom)
            return std::clamp((P[0] - U0) / du, 0.0, 1.0);
        if (nearest == dRight)
            return 1.0 + std::clamp((P[1] - V0) / dv, 0.0, 1.0);
        if (nearest == dTop)
            return 2.0 + std::clamp((U1 - P[0]) / du, 0.0, 1.0);
        return std::fmod(3.0 + std::clamp((V1 - P[1]) / dv, 0.0, 1.0), 4.0);
    }

    UV AtPerimeter(double S) const
    {
        S = std::fmod(S, 4.0);
        if (S < 1.0)
            return {U0 + S * (U1 - U0), V0};
        if (S < 2.0)
            return {U1, V0 + (S - 1.0) * (V1 - V0)};
        if (S < 3.0)
            return {U1 - (S - 2.0) * (U1 - U0), V1};
        return {U0, V1 - (S - 3.0) * (V1 - V0)};
    }

    bool OnBoundary(const UV &P, double Tol) const
    {
        return std::min({std::fabs(P[0] - U0), std::fabs(P[0] - U1)}) <= Tol * (U1 - U0) ||
               std::min({std::fabs(P[1] - V0), std::fabs(P[1] - V1)}) <= Tol * (V1 - V0);
    }
};

// The boundary from position A counter-clockwise to B (B > A, possibly past
// 4), the corners on the way included, A itself not.
void AppendBoundary(const Domain &D, double A, double B, Ring &Out)
{
    for (double corner = std::floor(A) + 1.0; corner < B; corner += 1.0)
        Out.push_back(D.AtPerimeter(corner));
    Out.push_back(D.AtPerimeter(B));
}

bool InsideRing(const Ring &R, const UV &P)
{
    bool inside = false;
    for (size_t i = 0, j = R.size() - 1; i < R.size(); j = i++)
        if ((R[i][1] > P[1]) != (R[j][1] > P[1]) &&
            P[0] < R[i][0] + (P[1] - R[i][1]) * (R[j][0] - R[i][0]) / (R[j][1] - R[i][1]))
            inside = !inside;
    return inside;
}

// A closed linear curve through the ring's points.
CagdCrvStruct *RingCurve(const Ring &R)
{
    const int n = static_cast<int>(R.size()) + 1;
    CagdCrvStruct *crv = BspCrvNew(n, 2, CAGD_PT_E2_TYPE);
    if (crv == nullptr)
        return nullptr;
    crv->KnotVector[0] = 0.0;
    for (int i = 1; i <= n; ++i)
        crv->KnotVector[i] = i - 1;
    crv->KnotVector[n + 1] = n - 1;
    for (int i = 0; i < n; ++i) {
        const UV &p = R[static_cast<size_t>(i) % R.size()];
        crv->Points[1][i] = p[0];
        crv->Points[2][i] = p[1];
    }
    return crv;
}

// The faces of the rectangle cut by chords (each a polyline from boundary
// to boundary, its ends snapped onto it).
std::vector<Ring> Faces(const Domain &D, const std::vector<Ring> &Chords)
{
    struct End {
        double S;
        size_t Chord;
        bool First;
    };
    std::vector<End> ends;
    for (size_t c = 0; c < Chords.size(); ++c) {
        ends.push_back({D.Perimeter(Chords[c].front()), c, true});
        ends.push_back({D.Perimeter(Chords[c].back()), c, false});
    }
    if (ends.empty()) {
        Ring all;
        AppendBoundary(D, 0.0, 4.0, all);
        return {all};
    }
    std::sort(ends.begin(), ends.end(), [](const End &a, const End &b) { return a.S < b.S; });
    const size_t n = ends.size();
    const auto partner = [&](size_t k) {
        for (size_t m = 0; m < n; ++m)
            if (m != k && ends[m].Chord == ends[k].Chord)
                return m;
        return k;
    };
    // Arc k runs along the boundary from end k to end k + 1; every arc
    // belongs to exactly one face.
    std::vector<bool> used(n, false);
    std::vector<Ring> faces;
    for (size_t start = 0; start < n; ++start) {
        if (used[start])
            continue;
        Ring face;
        size_t k = start;
        for (size_t guard = 0; guard <= n && !used[k]; ++guard) {
            used[k] = true;
            const size_t next = (k + 1) % n;
            const double a = ends[k].S, b = ends[next].S + (next <= k ? 4.0 : 0.0);
            face.push_back(D.AtPerimeter(a));
            AppendBoundary(D, a, b, face);
            // Along the chord from end `next` to its other end.
            const Ring &chord = Chords[ends[next].Chord];
            if (ends[next].First)
                face.insert(face.end(), chord.begin() + 1, chord.end() - 1);
            else
                face.insert(face.end(), chord.rbegin() + 1, chord.rend() - 1);
            k = partner(next);
        }
        faces.push_back(std::move(face));
    }
    return faces;
}

} // namespace

namespace vorn::user
{

VPObjectStruct *RegionsOfUVCurves(const CagdSrfStruct *Srf, MvarPolylineStruct *Curves)
{
    Domain d{};
    CagdSrfDomain(Srf, &d.U0, &d.U1, &d.V0, &d.V1);
    const double tol = 1e-6;
    std::vector<Ring> chords, loops;
    for (const MvarPolylineStruct *pl = Curves; pl != nullptr; pl = pl->Pnext) {
        Ring r;
        for (const MvarPtStruct *p = pl->Pl; p != nullptr; p = p->Pnext)
            r.push_back({p->Pt[0], p->Pt[1]});
        if (r.size() < 2)
            continue;
        const double closeGap = std::hypot(r.front()[0] - r.back()[0], r.front()[1] - r.back()[1]);
        if (d.OnBoundary(r.front(), tol) && d.OnBoundary(r.back(), tol) && closeGap > 0.0) {
            r.front() = d.AtPerimeter(d.Perimeter(r.front()));
            r.back() = d.AtPerimeter(d.Perimeter(r.back()));
            chords.push_back(std::move(r));
        } else if (closeGap <= tol * (d.U1 - d.U0 + d.V1 - d.V0) && r.size() > 3) {
            r.pop_back();
            loops.push_back(std::move(r));
        }
        // Pieces that neither close nor reach the boundary bound nothing.
    }
    MvarPolylineFreeList(Curves);
    const std::vector<Ring> faces = Faces(d, chords);
    // Loops nest: the depth of a loop is how many loops hold it.
    std::vector<int> depth(loops.size(), 0);
    for (size_t i = 0; i < loops.size(); ++i)
        for (size_t j = 0; j < loops.size(); ++j)
            depth[i] += i != j && InsideRing(loops[j], loops[i].front());
    // A region: a face or a loop, less the loops one level inside it.
    std::vector<std::pair<const Ring *, std::vector<const Ring *>>> regions;
    for (const Ring &face : faces) {
        regions.push_back({&face, {}});
        for (size_t i = 0; i < loops.size(); ++i)
            if (depth[i] == 0 && InsideRing(face, loops[i].front()))
                regions.back().second.push_back(&loops[i]);
    }
    for (size_t j = 0; j < loops.size(); ++j) {
        regions.push_back({&loops[j], {}});
        for (size_t i = 0; i < loops.size(); ++i)
            if (depth[i] == depth[j] + 1 && InsideRing(loops[j], loops[i].front()))
                regions.back().second.push_back(&loops[i]);
    }
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    int index = 0;
    for (const auto &[outer, holes] : regions) {
        CagdCrvStruct *crvs = RingCurve(*outer), *last = crvs;
        for (const Ring *hole : holes) {
            CagdCrvStruct *c = RingCurve(*hole);
            if (last != nullptr && c != nullptr)
                last = last->Pnext = c;
        }
        CagdSrfStruct *copy = CagdSrfCopy(Srf);
        TrimSrfStruct *region = crvs != nullptr && copy != nullptr ? TrimSrfNew2(copy, crvs, TRUE) : nullptr;
        if (region == nullptr) {
            CagdSrfFree(copy);
            CagdCrvFreeList(crvs);
            continue;
        }
        VPListObjectInsert(list, index++, VPGenTRIMSRFObject(region));
    }
    VPListObjectInsert(list, index, nullptr);
    return list;
}

} // namespace vorn::user
