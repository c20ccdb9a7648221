// Arrangements of planar curves: every curve's intersection parameters with
// the others (and itself), the curves split there, and lower envelopes
// (lowest in y, or nearest to an origin along every ray from it).
#include <algorithm>
#include <cmath>
#include <vector>

#include "mvar/inter_common.h"
#include "symb.h"
#include "vp.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;

namespace {

// Attribute number under which CagdCrvCrvInterArrangment hangs the parameter list on an unsplit
// curve; a reader of the result has to look it up by the same number.
constexpr int kInterParamsAttr = 363;

// One flat copy per input curve, in input order, so an index into the result also identifies the
// curve in the list. Rational curves stay rational (P2) and the others become E2, which drops z.
// If one coercion fails the whole result is empty, and callers read an empty vector as failure.
std::vector<CrvPtr> PlanarCopies(const CagdCrvStruct *Crvs)
{
    std::vector<CrvPtr> out;
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext) {
        const CagdPointType p = CAGD_IS_RATIONAL_PT(c->PType) ? CAGD_PT_P2_TYPE : CAGD_PT_E2_TYPE;
        CrvPtr flat(CagdCoerceCrvTo(c, p, FALSE));
        if (flat == nullptr)
            return {};
        out.push_back(std::move(flat));
    }
    return out;
}

// Parameters of each curve where it meets another one or itself.
bool InterParams(const std::vector<CrvPtr> &Crvs, double Eps, std::vector<std::vector<double>> &Params)
{
    Params.assign(Crvs.size(), {});
    for (size_t i = 0; i < Crvs.size(); ++i) {
        for (size_t j = i + 1; j < Crvs.size(); ++j) {
            // Each pair is intersected once, with j above i, and its two parameters go to the two
            // curves: Pt[0] belongs to curve i and Pt[1] to curve j.
            CagdPtStruct *pts = CagdCrvCrvInter(Crvs[i].get(), Crvs[j].get(), Eps);
            for (const CagdPtStruct *p = pts; p != nullptr; p = p->Pnext) {
                Params[i].push_back(p->Pt[0]);
                Params[j].push_back(p->Pt[1]);
            }
            CagdPtFreeList(pts);
        }
        MvPtPtr self(MvarCrvSelfInterDiagFactor(Crvs[i].get(), Eps, 1e-10, 0.0));
        for (const MvarPtStruct *p = self.get(); p != nullptr; p = p->Pnext) {
            // A self-crossing is one point reached at two parameters of the same curve, so both
            // values go into the same list.
            Params[i].push_back(p->Pt[0]);
            Params[i].push_back(p->Pt[1]);
        }
        // The list of curve i is complete here: earlier passes added its crossings with
        // lower-numbered curves, and this pass added the rest. Sorting has to come before
        // std::unique, which compares neighbours, and SplitAt also relies on ascending order. The
        // tolerance is relative above 1, so near 1000 two values within 1e-9 merge into one.
        std::sort(Params[i].begin(), Params[i].end());
        Params[i].erase(std::unique(Params[i].begin(), Params[i].end(),
                                    [](double a, double b) { return b - a <= 1e-12 * std::max(1.0, std::fabs(b)); }),
                        Params[i].end());
    }
    return true;
}

// Pieces of a curve between its parameters (and ends), chained after Tail.
bool SplitAt(const CagdCrvStruct *Crv, const std::vector<double> &Params, std::vector<CrvPtr> &Out)
{
    // Params must be ascending, because each value is compared with the last cut kept. Values
    // within 1e-10 of the domain length from an end or from that cut are dropped, which avoids
    // slivers. On the domain [0, 1], the parameters 0, 0.3 and 1 give the cuts 0, 0.3, 1 and so
    // two pieces. With no parameters the single piece spans the whole domain.
    double t0, t1;
    CrvDomain(Crv, t0, t1);
    std::vector<double> cuts = {t0};
    for (double t : Params)
        if (t - cuts.back() > 1e-10 * (t1 - t0) && t1 - t > 1e-10 * (t1 - t0))
            cuts.push_back(t);
    cuts.push_back(t1);
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        CrvPtr piece(CagdCrvRegionFromCrv(Crv, cuts[k], cuts[k + 1]));
        if (piece == nullptr)
            return false;
        Out.push_back(std::move(piece));
    }
    return true;
}

// Links the curves from last to first, so the list keeps the vector's order. release() hands
// ownership to the returned list and leaves the vector holding null pointers; an empty vector
// gives null.
CagdCrvStruct *Chain(std::vector<CrvPtr> &Crvs)
{
    CagdCrvStruct *head = nullptr;
    for (auto it = Crvs.rbegin(); it != Crvs.rend(); ++it) {
        (*it)->Pnext = head;
        head = it->release();
    }
    return head;
}

// ---- Lower envelopes. A "key" orders points along the envelope (x, or the
// angle about the origin) and a "value" decides which is lowest (y, or the
// distance to the origin).
struct Envelope {
    // With Radial false, the key is x, the value is y and O is not read. With it true, keys are
    // angles from atan2 between -pi and pi, so differences of keys must be wrapped before their
    // sign is used.
    bool Radial = false;
    double O[2] = {0.0, 0.0};

    double Key(const double *P) const { return Radial ? std::atan2(P[1] - O[1], P[0] - O[0]) : P[0]; }
    double Value(const double *P) const { return Radial ? std::hypot(P[0] - O[0], P[1] - O[1]) : P[1]; }

    // Parameters where the key of the curve is extreme (the tangent is along
    // the key's level line): x' = 0, or (C - O) x C' = 0.
    std::vector<double> Turns(const CagdCrvStruct *Crv, double Eps) const
    {
        std::vector<double> out;
        if (!Radial) {
            // The line x = 0: the distance to it is |x|, so its extremes along the curve include
            // the points where x' = 0. AtKey makes the same call with the two flags exchanged to
            // get crossings instead.
            const double line[3] = {1.0, 0.0, 0.0};
            CagdPtStruct *pts = SymbLclDistCrvLine(Crv, line, Eps, FALSE, TRUE);
            for (const CagdPtStruct *p = pts; p != nullptr; p = p->Pnext)
                out.push_back(p->Pt[0]);
            CagdPtFreeList(pts);
            return out;
        }
        // Builds (C - O) x C' step by step and solves for the zeros of its z component, the one
        // component a planar cross product has. Each step is made only if the ones it needs exist,
        // so a failure ends in a null z and no equation is solved.
        MVPtr c(MvarCnvrtCrvToMV(Crv));
        const double o[3] = {O[0], O[1], 0.0};
        MVPtr origin = c != nullptr ? ConstantMV(c.get(), o, 2) : nullptr;
        MVPtr r = origin != nullptr ? MVPtr(MvarMVSub(c.get(), origin.get())) : nullptr;
        MVPtr d = c != nullptr ? MVPtr(MvarMVDerive(c.get(), 0)) : nullptr;
        MVPtr cross = r != nullptr && d != nullptr ? MVPtr(MvarMVCrossProd(r.get(), d.get())) : nullptr;
        MVPtr z = cross != nullptr ? MVPtr(MvarMVScalarOfCoord(cross.get(), 3)) : nullptr;
        zeros::System s = NewSystem(SubdivTolOf(Eps), 1e-10);
        if (z != nullptr && zeros::AddMV(s, z.get(), zeros::Kind::Equal))
            for (const zeros::Point &p : zeros::SolvePoints(s))
                out.push_back(p[0]);
        return out;
    }

    // Parameters where the curve's key equals K.
    std::vector<double> AtKey(const CagdCrvStruct *Crv, double K, double Eps) const
    {
        double line[3];
        if (Radial) {
            // The line through O in direction K, written as a unit normal and an offset. For K =
            // pi/2 and O = (2, 3) this gives (-1, 0, 2), which is -x + 2 = 0, the vertical line x
            // = 2.
            line[0] = -std::sin(K);
            line[1] = std::cos(K);
            line[2] = -(line[0] * O[0] + line[1] * O[1]);
        }
        else {
            line[0] = 1.0;
            line[1] = 0.0;
            line[2] = -K;
        }
        std::vector<double> out;
        CagdPtStruct *pts = SymbLclDistCrvLine(Crv, line, Eps, TRUE, FALSE);
        for (const CagdPtStruct *p = pts; p != nullptr; p = p->Pnext) {
            double q[3];
            // The ray's side only (the line's other half has the key + pi).
            if (Radial && (!CrvPoint(Crv, p->Pt[0], q) ||
                           (q[0] - O[0]) * std::cos(K) + (q[1] - O[1]) * std::sin(K) < 0.0))
                continue;
            out.push_back(p->Pt[0]);
        }
        CagdPtFreeList(pts);
        return out;
    }
};

// The parameter in [A, B] where the key reaches K (the key is monotone there).
double Bisect(const CagdCrvStruct *Crv, const Envelope &E, double A, double B, double K)
{
    // Signed distance of the key from K. In the radial case it is wrapped to the range -pi to pi,
    // so the search works across the jump of atan2: key 3.1 against K = -3.1 gives 6.2 - 2 pi,
    // about -0.083, not 6.2.
    auto keyAt = [&](double T) {
        double p[3];
        CrvPoint(Crv, T, p);
        const double k = E.Key(p) - K;
        return E.Radial ? std::remainder(k, 2.0 * M_PI) : k;
    };
    const double ka = keyAt(A), kb = keyAt(B);
    // An end that already sits on K is returned as it is, since the sign test below needs a clear
    // sign at A.
    if (std::fabs(ka) <= 1e-14)
        return A;
    if (std::fabs(kb) <= 1e-14)
        return B;
    // A keeps the sign it started with, so the root stays between A and B. A hundred halvings use
    // up the precision of a double, hence no tolerance. If the sign never changes, A moves each
    // time and the result ends at B.
    for (int it = 0; it < 100; ++it) {
        const double m = 0.5 * (A + B);
        const double km = keyAt(m);
        if ((km < 0.0) == (ka < 0.0))
            A = m;
        else
            B = m;
    }
    return 0.5 * (A + B);
}

// Cuts the key axis where the order of the curves can change, finds the lowest curve at the middle
// of each interval, and takes from that curve the part lying over the interval.
CagdCrvStruct *LowerEnvelope(const CagdCrvStruct *Crvs, const double *Origin, double Eps)
{
    std::vector<CrvPtr> crvs = PlanarCopies(Crvs);
    if (crvs.empty())
        return nullptr;
    Envelope env;
    if (Origin != nullptr) {
        env.Radial = true;
        env.O[0] = Origin[0];
        env.O[1] = Origin[1];
    }
    const double eps = SubdivTolOf(Eps);
    std::vector<std::vector<double>> inter;
    InterParams(crvs, eps, inter);
    // Breaks of the key: ends, turns and crossings of every curve; and per
    // curve the parameters cutting it into monotone branches.
    std::vector<double> keys;
    std::vector<std::vector<double>> branches(crvs.size());
    for (size_t i = 0; i < crvs.size(); ++i) {
        double t0, t1;
        CrvDomain(crvs[i].get(), t0, t1);
        // Turning points plus both ends, sorted, so that the key is monotone between neighbours.
        // Bisect depends on that, and the upper_bound lookup further down depends on the sorting.
        branches[i] = env.Turns(crvs[i].get(), eps);
        branches[i].push_back(t0);
        branches[i].push_back(t1);
        std::sort(branches[i].begin(), branches[i].end());
        // Crossings add keys but are not put into the branches, because a crossing does not change
        // the direction in which the key runs.
        std::vector<double> all = branches[i];
        all.insert(all.end(), inter[i].begin(), inter[i].end());
        for (double t : all) {
            double p[3];
            if (CrvPoint(crvs[i].get(), t, p))
                keys.push_back(env.Key(p));
        }
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end(), [](double a, double b) { return b - a <= 1e-12; }), keys.end());
    if (env.Radial && !keys.empty())
        keys.push_back(keys.front() + 2.0 * M_PI); // the interval across the wrap
    std::vector<CrvPtr> pieces;
    int lastCrv = -1;
    for (size_t k = 0; k + 1 < keys.size(); ++k) {
        // Between neighbouring keys no curve starts, ends, turns or crosses another, so the curve
        // that is lowest at the middle is lowest over the whole interval.
        const double mid = 0.5 * (keys[k] + keys[k + 1]);
        // The interval across the wrap can have its middle beyond pi. With the last key 3.1 and
        // the first -2.9, the added key is 3.383, the middle 3.242, and the wrapped angle -3.042.
        const double kMid = env.Radial ? std::remainder(mid, 2.0 * M_PI) : mid;
        int best = -1;
        double bestValue = HUGE_VAL, bestT = 0.0;
        for (size_t i = 0; i < crvs.size(); ++i)
            for (double t : env.AtKey(crvs[i].get(), kMid, eps)) {
                double p[3];
                // The comparison is strict, so between equal values the curve that comes first in
                // the input wins.
                if (CrvPoint(crvs[i].get(), t, p) && env.Value(p) < bestValue) {
                    bestValue = env.Value(p);
                    best = static_cast<int>(i);
                    bestT = t;
                }
            }
        if (best < 0)
            continue; // no curve over this interval
        // The monotone branch holding bestT, cut at the interval's keys.
        const std::vector<double> &br = branches[best];
        // upper_bound finds the first break beyond bestT, and the one before it starts the branch.
        // With breaks 0, 0.4, 1 and bestT 0.6 the branch is [0.4, 1]. A bestT at or past the last
        // break has no branch after it, and the interval is skipped.
        const auto hi = std::upper_bound(br.begin(), br.end(), bestT);
        if (hi == br.begin() || hi == br.end())
            continue;
        const double a = *(hi - 1), b = *hi;
        const double ka = env.Radial ? std::remainder(keys[k], 2.0 * M_PI) : keys[k];
        const double kb = env.Radial ? std::remainder(keys[k + 1], 2.0 * M_PI) : keys[k + 1];
        // The key grows or falls along the branch: the interval's start lies
        // on one side of bestT and its end on the other.
        double pm[3], pn[3];
        CrvPoint(crvs[best].get(), bestT, pm);
        // A step of 1e-7 of the branch length is enough to tell the direction of the key; only the
        // sign of the difference is used.
        CrvPoint(crvs[best].get(), bestT + 1e-7 * (b - a), pn);
        double grow = env.Key(pn) - env.Key(pm);
        if (env.Radial)
            grow = std::remainder(grow, 2.0 * M_PI);
        const CagdCrvStruct *crv = crvs[best].get();
        // On a falling branch the interval's end comes first in the parameter, so the two keys
        // swap. For x = 1 - t, the interval 0.2 to 0.6 and bestT 0.6, ta is where x = 0.6, at t =
        // 0.4, and tb where x = 0.2, at t = 0.8.
        double ta = Bisect(crv, env, a, bestT, grow > 0.0 ? ka : kb);
        double tb = Bisect(crv, env, bestT, b, grow > 0.0 ? kb : ka);
        // Written as a negation so that a NaN is skipped too, along with empty or reversed ranges.
        if (!(tb > ta))
            continue;
        CrvPtr piece(CagdCrvRegionFromCrv(crvs[best].get(), ta, tb));
        if (piece == nullptr)
            return nullptr;
        // Joined to the previous piece when it continues the same curve.
        if (lastCrv == best && !pieces.empty()) {
            CrvPtr merged(CagdMergeCrvCrv(pieces.back().get(), piece.get(), FALSE, TRUE));
            if (merged != nullptr) {
                pieces.back() = std::move(merged);
                continue;
            }
        }
        pieces.push_back(std::move(piece));
        lastCrv = best;
    }
    return Chain(pieces);
}

} // namespace

extern "C" {

// Relinks the caller's own nodes in ascending order of one coordinate, 1 for x up to 3 for z,
// without allocating points. The head can change, so the caller must go on with the returned
// pointer. Points with equal coordinates keep their order, and an axis out of range returns the
// list as it was.
CagdPtStruct *CagdPtsSortAxis(CagdPtStruct *PtList, int Axis)
try {
    if (Axis < 1 || Axis > 3) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return PtList;
    }
    std::vector<CagdPtStruct *> pts;
    for (CagdPtStruct *p = PtList; p != nullptr; p = p->Pnext)
        pts.push_back(p);
    std::stable_sort(pts.begin(), pts.end(),
                     [Axis](const CagdPtStruct *a, const CagdPtStruct *b) { return a->Pt[Axis - 1] < b->Pt[Axis - 1]; });
    for (size_t i = 0; i < pts.size(); ++i)
        pts[i]->Pnext = i + 1 < pts.size() ? pts[i + 1] : nullptr;
    return pts.empty() ? nullptr : pts.front();
} catch (...) {
    // Exceptions must not leave a function with C linkage, so they are reported here and the
    // caller gets null.
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *CagdCrvCrvInterArrangment(const CagdCrvStruct *Crvs, VornBType SplitCrvs, double Eps)
try {
    if (Crvs == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    std::vector<CrvPtr> crvs = PlanarCopies(Crvs);
    std::vector<std::vector<double>> params;
    if (crvs.empty() || !InterParams(crvs, SubdivTolOf(Eps), params))
        return nullptr;
    std::vector<CrvPtr> out;
    size_t i = 0;
    // Parameters were found on the planar copies but are applied to the input curves, so the
    // results keep their own point type. That works because i advances in step with the list and
    // PlanarCopies keeps its order.
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext, ++i) {
        if (SplitCrvs) {
            if (!SplitAt(c, params[i], out))
                return nullptr;
            continue;
        }
        CrvPtr copy(CagdCrvCopy(c));
        // Without splitting, each curve is copied and carries its ascending parameters as a list
        // of numbers. A curve that meets nothing still gets a list, an empty one.
        VPObjectStruct *list = copy != nullptr ? VPGenLISTObject(nullptr) : nullptr;
        if (list == nullptr)
            return nullptr;
        for (double t : params[i])
            VPListObjectAppend(list, VPGenNUMValObject(t));
        AttrIDSetObjAttrib(&copy->Attr, kInterParamsAttr, list, FALSE);
        out.push_back(std::move(copy));
    }
    return Chain(out);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbCrvsLowerEnvelop(const CagdCrvStruct *Crvs, const double *Origin, double Eps)
try {
    if (Crvs == nullptr) {
        VornSymbFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    // A null Origin selects the envelope lowest in y; otherwise Origin[0] and Origin[1] are read
    // as the centre of the rays.
    return LowerEnvelope(Crvs, Origin, Eps);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
