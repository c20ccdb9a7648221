// Piecewise ruled approximation: the domain cut into strips by iso-lines,
// halved until the ruled surface between a strip's two iso-curves stays
// within the tolerance of the surface.
#include <algorithm>
#include <cmath>
#include <vector>

#include "attr.h"
#include "misc.h"
#include "user_ruled_approx.h"
#include "symb_map_uv.h"
#include "common/exception_guard.h"

namespace vorn_ruled_approx {

// Measures how far a surface strays from straight rulings between pairs of its iso-curves, picks
// the iso-lines that cut it into strips, and builds the ruled surfaces from such lines. The
// analysis entry halves strips across u, v or both, keeps one direction and returns its lines as
// linear UV curves with the strip errors attached. The building entry takes UV lines, lifts them
// onto the surface and rules between neighbours. The two entries share no state, so the order of
// the lines in the list alone decides which ones are joined.
struct Analysis {
    const CagdSrfStruct *Srf;
    bool ConstU; // the lines are of constant u: strips across u
    double A0, A1, S0, S1;
    int Samples;
    // A runs across the strips and S along the lines; the swap here lets one sampling loop serve
    // both directions.
    void Eval(double A, double S, double *P) const
    {
        CagdSrfEvalToE3(Srf, ConstU ? A : S, ConstU ? S : A, P);
    }
    // The largest distance between the surface and the ruled surface of
    // the strip [A, B], at equal parameters.
    double Error(double A, double B) const
    {
        double worst = 0;
        for (int k = 0; k < Samples; ++k) {
            // Both ends of the line are sampled, so Samples must be at least 2 or this divides by
            // zero; the entry point's check ensures it.
            const double s = S0 + (S1 - S0) * k / (Samples - 1);
            double pa[3], pb[3];
            Eval(A, s, pa);
            Eval(B, s, pb);
            for (int m = 0; m <= Samples; ++m) {
                // The first pass tests the middle of the strip, which even sample counts would
                // otherwise miss: with Samples 2 the positions are 1/2, 1/3 and 2/3. The strip's
                // edges are left out because the error there is zero by construction.
                const double l = m == 0 ? 0.5 : static_cast<double>(m) / (Samples + 1);
                double p[3];
                Eval(A + l * (B - A), s, p);
                double d2 = 0;
                for (int c = 0; c < 3; ++c) {
                    const double e = p[c] - ((1 - l) * pa[c] + l * pb[c]);
                    d2 += e * e;
                }
                worst = std::max(worst, std::sqrt(d2));
            }
        }
        return worst;
    }
};

// The strips' lines and their errors, left to right.
void Strips(const Analysis &An, double Tol, double MinWidth, std::vector<double> &Lines,
            std::vector<double> &Errors)
{
    struct Strip {
        double A, B;
        int Depth;
    };
    std::vector<Strip> stack = {{An.A0, An.A1, 0}};
    Lines = {An.A0};
    Errors.clear();
    // MinWidth is a fraction of the whole domain. A strip wider than this may still be halved, so
    // results can be narrower: with 0.3 the widths go 1, 0.5, 0.25 and stop there.
    const double minWidth = MinWidth * (An.A1 - An.A0);
    while (!stack.empty()) {
        const Strip s = stack.back();
        stack.pop_back();
        const double err = An.Error(s.A, s.B);
        // The depth limit ends the halving even when MinWidth is 0. A strip stopped by width or
        // depth is accepted with its error still above Tol, and that error is recorded.
        if (err > Tol && s.B - s.A > minWidth && s.Depth < 24) {
            const double m = 0.5 * (s.A + s.B);
            // The right half is pushed first so that the left one is popped next; the accepted
            // strips then come out in ascending order.
            stack.push_back({m, s.B, s.Depth + 1});
            stack.push_back({s.A, m, s.Depth + 1});
        } else {
            // Each accepted strip adds its right edge and its error, so Lines stays one longer
            // than Errors and Errors[i] belongs to the strip from Lines[i] to Lines[i + 1].
            Lines.push_back(s.B);
            Errors.push_back(err);
        }
    }
}

// The new line becomes the head of the chain Next, so callers build their chains from the last
// element backwards.
CagdCrvStruct *UVLine(double U0, double V0, double U1, double V1, CagdCrvStruct *Next)
{
    CagdCrvStruct *c = BspCrvNew(2, 2, CAGD_PT_E2_TYPE);
    const double kv[4] = {0, 0, 1, 1};
    std::copy(kv, kv + 4, c->KnotVector);
    c->Points[1][0] = U0, c->Points[2][0] = V0;
    c->Points[1][1] = U1, c->Points[2][1] = V1;
    c->Pnext = Next;
    return c;
}

} // namespace vorn_ruled_approx

extern "C" {

CagdCrvStruct *MvarPiecewiseRuledAlgApproxLineAnalyze(const CagdSrfStruct *Srf, double Tolerance,
                                                      CagdCrvStruct **Rulings, int Dir,
                                                      double Samples, double MinWidth)
try {
    using namespace vorn_ruled_approx;
    // Cleared before the checks, so the caller finds null here on a failed call too.
    if (Rulings != nullptr)
        *Rulings = nullptr;
    // The negated comparisons also reject NaN. A Samples of 1.5 is the least that rounds to 2.
    if (Srf == nullptr || !(Tolerance > 0) || Dir < 0 || Dir > 2 || !(Samples >= 1.5) ||
        !(MinWidth >= 0 && MinWidth < 1)) {
        VornFatalError("MvarPiecewiseRuledAlgApproxLineAnalyze: a surface, a tolerance above 0, "
                       "a direction 0 to 2, at least 2 samples and a width in [0, 1) are "
                       "expected");
        return nullptr;
    }
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    const int samples = static_cast<int>(std::lround(Samples));
    const Analysis byU{Srf, true, u0, u1, v0, v1, samples};
    const Analysis byV{Srf, false, v0, v1, u0, u1, samples};
    std::vector<double> linesU, errU, linesV, errV;
    if (Dir != 2)
        Strips(byU, Tolerance, MinWidth, linesU, errU);
    if (Dir != 1)
        Strips(byV, Tolerance, MinWidth, linesV, errV);
    // With Dir 0 both directions were analysed and the one with fewer lines wins, a tie going to
    // constant u. With Dir 1 or 2 the other direction's lists are empty and must not be chosen.
    const bool useU = Dir == 1 || (Dir == 0 && linesU.size() <= linesV.size());
    const Analysis &an = useU ? byU : byV;
    const std::vector<double> &lines = useU ? linesU : linesV;
    const std::vector<double> &errs = useU ? errU : errV;
    const auto line = [&](double A0, double S0, double A1, double S1, CagdCrvStruct *Next) {
        return an.ConstU ? UVLine(A0, S0, A1, S1, Next) : UVLine(S0, A0, S1, A1, Next);
    };
    CagdCrvStruct *out = nullptr;
    for (std::size_t i = lines.size(); i-- > 0;) {
        out = line(lines[i], an.S0, lines[i], an.S1, out);
        // A line carries the error of the strip to its right. With lines at 0, 0.5 and 1 there are
        // two errors, and the last line gets 0.
        AttrSetRealAttrib(&out->Attr, "error", i < errs.size() ? errs[i] : 0.0);
    }
    if (Rulings != nullptr) {
        CagdCrvStruct *rul = nullptr;
        // There is one strip fewer than lines, and each strip gets its own set of rulings running
        // from one edge to the other at constant s. Prepending backwards leaves them strip by
        // strip with s ascending.
        for (std::size_t i = lines.size() - 1; i-- > 0;)
            for (int k = samples - 1; k >= 0; --k) {
                const double s = an.S0 + (an.S1 - an.S0) * k / (samples - 1);
                rul = line(lines[i], s, lines[i + 1], s, rul);
            }
        *Rulings = rul;
    }
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return nullptr;
}

VPObjectStruct *MvarPiecewiseRuledAlgApproxBuildRuledSrfs(const CagdSrfStruct *Srf,
                                                          const VPObjectStruct *Lines)
try {
    using namespace vorn_ruled_approx;
    const VPObjectStruct *first = nullptr;
    if (Lines != nullptr && Lines->ObjType == VP_OBJ_LIST_OBJ)
        first = VPListObjectGet(Lines, 0);
    if (Srf == nullptr || first == nullptr || first->ObjType != VP_OBJ_LIST_OBJ ||
        VPListObjectLength(first) < 2) {
        VornFatalError("MvarPiecewiseRuledAlgApproxBuildRuledSrfs: a list holding a list of at "
                       "least two lines is expected");
        return nullptr;
    }
    std::vector<CagdCrvStruct *> isos;
    bool ok = true;
    for (int i = 0; ok && i < VPListObjectLength(first); ++i) {
        const VPObjectStruct *c = VPListObjectGet(first, i);
        CagdCrvStruct *iso = nullptr;
        // Just the shape is checked, a linear curve of two points; whether it is an iso-line is
        // not tested.
        if (c->ObjType == VP_OBJ_CURVE && c->U.Crvs != nullptr && c->U.Crvs->Order == 2 &&
            c->U.Crvs->Length == 2)
            iso = SymbMapUVCrv2E3(c->U.Crvs, Srf);
        ok = iso != nullptr;
        if (ok)
            isos.push_back(iso);
    }
    VPObjectStruct *out = nullptr;
    if (ok) {
        out = VPGenLISTObject(nullptr);
        for (std::size_t i = 0; i + 1 < isos.size(); ++i) {
            // Neighbouring curves bound one strip, so n lines give n - 1 surfaces. An inner curve
            // serves two strips and is therefore freed only after the loop.
            CagdSrfStruct *r = CagdRuledSrf(isos[i], isos[i + 1], 2, 2);
            if (r == nullptr) {
                // One failed strip discards the whole list, and the curves are still freed below.
                VPFreeObject(out);
                out = nullptr;
                break;
            }
            VPListObjectAppend(out, VPGenSRFObject(r));
        }
    } else {
        VornFatalError("MvarPiecewiseRuledAlgApproxBuildRuledSrfs: the lines must be iso-lines "
                       "of the surface, two points each");
    }
    for (CagdCrvStruct *c : isos)
        CagdCrvFree(c);
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return nullptr;
}

} // extern "C"
