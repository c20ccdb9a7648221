// Piecewise developable approximation: strips of the domain, each replaced
// by the envelope of the surface's tangent planes along its middle line,
// halved until every point of the strip lies near a ruling of it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "attr.h"
#include "misc.h"
#include "mvar_dvlp_approx.h"
#include "symb_developable.h"
#include "common/exception_guard.h"

namespace vorn_dvlp_approx {

// Covers a surface with developable strips, either one along each given curve or a set found by
// repeated halving of the domain. Analysis hides which parameter runs across the strips (A) and
// which along them (S), so the same code serves both directions. Develop builds and measures one
// strip, Strips refines the worst one, and Chain turns the result into a linked list for the
// caller. Strips are raw pointers held by Piece, so ownership moves by hand from step to step.
struct Analysis {
    const CagdSrfStruct *Srf;
    bool ConstU; // lines of constant u: strips across u
    double A0, A1, S0, S1;
    int Samples;
    void Eval(double A, double S, double *P) const
    {
        CagdSrfEvalToE3(Srf, ConstU ? A : S, ConstU ? S : A, P);
    }
    // Builds the straight line A = M in the surface's parameter plane, running from S0 to S1 as
    // its own parameter goes from 0 to 1. With ConstU and M = 0.5 on the unit square it joins
    // (0.5, 0) to (0.5, 1). The caller frees it.
    CagdCrvStruct *MidLine(double M) const
    {
        CagdCrvStruct *c = BspCrvNew(2, 2, CAGD_PT_E2_TYPE);
        const double kv[4] = {0, 0, 1, 1};
        std::copy(kv, kv + 4, c->KnotVector);
        c->Points[1][0] = ConstU ? M : S0, c->Points[2][0] = ConstU ? S0 : M;
        c->Points[1][1] = ConstU ? M : S1, c->Points[2][1] = ConstU ? S1 : M;
        return c;
    }
};

// Copying a Piece copies the pointer and not the strip, so just one of the copies may be freed.
struct Piece {
    double A, B;
    CagdSrfStruct *Strip; // owned
    double Error;
};

// The strip along the middle of [A, B], wide enough for its points, and the
// largest distance of a point from its ruling.
bool Develop(const Analysis &An, double A, double B, Piece &Out)
{
    Out = {A, B, nullptr, 0};
    CagdCrvStruct *mid = An.MidLine(0.5 * (A + B));
    // A trial strip of width 1 supplies the rulings; the width really needed is known after the
    // measurement below.
    CagdSrfStruct *unit = SymbSrfDevelopableCrvOnSrf(An.Srf, mid, 1.0);
    if (unit == nullptr) {
        CagdCrvFree(mid);
        return false;
    }
    double width = 0, err = 0;
    for (int j = 0; j < An.Samples; ++j) {
        const double tau = static_cast<double>(j) / (An.Samples - 1);
        // The middle line is linear in S, so the same fraction tau addresses a ruling of the strip
        // and the matching row of surface points.
        const double s = An.S0 + (An.S1 - An.S0) * tau;
        double c[3], e[3], r[3];
        CagdSrfEvalToE3(unit, tau, 0, c);
        CagdSrfEvalToE3(unit, tau, 1, e);
        for (int k = 0; k < 3; ++k)
            r[k] = e[k] - c[k];
        // Runs to Samples inclusive, so both borders of the strip are measured, where the
        // deviation tends to matter most for the neighbours.
        for (int m = 0; m <= An.Samples; ++m) {
            double p[3], d[3];
            An.Eval(A + (B - A) * m / An.Samples, s, p);
            for (int k = 0; k < 3; ++k)
                d[k] = p[k] - c[k];
            // With r as a unit vector, l is the offset along the ruling and the rest of d is the
            // distance from it. For d = (3, 4, 0) and r = (1, 0, 0), l is 3 and the error 4. The
            // clamp to 0 keeps rounding from putting a negative number under the root.
            const double l = d[0] * r[0] + d[1] * r[1] + d[2] * r[2];
            width = std::max(width, std::fabs(l));
            err = std::max(err, std::sqrt(std::max(
                                    0.0, d[0] * d[0] + d[1] * d[1] + d[2] * d[2] - l * l)));
        }
    }
    CagdSrfFree(unit);
    Out.Strip = width > 0 ? SymbSrfDevelopableCrvOnSrf(An.Srf, mid, width) : nullptr;
    CagdCrvFree(mid);
    Out.Error = err;
    return Out.Strip != nullptr;
}

void FreePieces(std::vector<Piece> &Pieces)
{
    for (Piece &p : Pieces)
        CagdSrfFree(p.Strip);
    Pieces.clear();
}

// Starts with one strip over the whole range and halves the worst until the tolerance, the minimum
// width or MaxPieces stops it. True therefore does not promise that Tol was reached; each piece's
// Error tells.
bool Strips(const Analysis &An, double Tol, double MinWidth, int MaxPieces,
            std::vector<Piece> &Out)
{
    std::vector<Piece> pieces(1);
    if (!Develop(An, An.A0, An.A1, pieces[0]))
        return false;
    // MinWidth is a fraction of the range and limits what may be halved, not the result: with 0.1
    // on [0, 1] a piece of 0.125 is still cut, into two of 0.0625.
    const double minWidth = MinWidth * (An.A1 - An.A0);
    for (bool split = true; split;) {
        split = false;
        // Halve the worst piece beyond the tolerance, while pieces may grow.
        std::size_t worst = pieces.size();
        for (std::size_t i = 0; i < pieces.size(); ++i)
            if (pieces[i].Error > Tol && pieces[i].B - pieces[i].A > minWidth &&
                (worst == pieces.size() || pieces[i].Error > pieces[worst].Error))
                worst = i;
        if (worst == pieces.size() || static_cast<int>(pieces.size()) >= MaxPieces)
            break;
        const double a = pieces[worst].A, b = pieces[worst].B, m = 0.5 * (a + b);
        Piece left, right;
        if (!Develop(An, a, m, left) || !Develop(An, m, b, right)) {
            CagdSrfFree(left.Strip);
            CagdSrfFree(right.Strip);
            FreePieces(pieces);
            return false;
        }
        CagdSrfFree(pieces[worst].Strip);
        pieces[worst] = left;
        // Placing the right half directly after the left keeps the pieces ordered along A, which
        // Chain relies on for the order of its list.
        pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(worst) + 1, right);
        split = true;
    }
    Out = pieces;
    return true;
}

// Links from the last piece to the first, so the list comes out in domain order. Clearing the
// vector hands the strips over: a later FreePieces on it frees nothing.
CagdSrfStruct *Chain(std::vector<Piece> &Pieces)
{
    CagdSrfStruct *head = nullptr;
    for (std::size_t i = Pieces.size(); i-- > 0;) {
        AttrSetRealAttrib(&Pieces[i].Strip->Attr, "error", Pieces[i].Error);
        Pieces[i].Strip->Pnext = head;
        head = Pieces[i].Strip;
    }
    Pieces.clear();
    return head;
}

} // namespace vorn_dvlp_approx

extern "C" {

// With Crvs given, each curve gets a strip of the given Width and the tolerance, direction and
// sampling arguments are not used. Otherwise Dir picks strips across u (1), across v (2) or the
// better of both (0). The caller owns the returned list.
CagdSrfStruct *MvarPiecewiseDvlpAlgApproxLineAnalyze(const CagdSrfStruct *Srf, double Tolerance,
                                                     const CagdCrvStruct *Crvs, int Dir,
                                                     double Samples, double MinWidth,
                                                     double Width, int MaxPieces)
try {
    using namespace vorn_dvlp_approx;
    if (Srf == nullptr) {
        VornFatalError("MvarPiecewiseDvlpAlgApproxLineAnalyze: no surface");
        return nullptr;
    }
    if (Crvs != nullptr) {
        if (!(Width > 0)) {
            VornFatalError("MvarPiecewiseDvlpAlgApproxLineAnalyze: strips along given curves "
                           "need a width above 0");
            return nullptr;
        }
        CagdSrfStruct *head = nullptr, **tail = &head;
        for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext) {
            // The copy is cut from its list so that each call works on a single curve and the
            // caller's list stays untouched.
            CagdCrvStruct *one = CagdCrvCopy(c);
            one->Pnext = nullptr;
            CagdSrfStruct *d = SymbSrfDevelopableCrvOnSrf(Srf, one, Width);
            CagdCrvFree(one);
            if (d == nullptr) {
                CagdSrfFreeList(head);
                return nullptr;
            }
            *tail = d;
            tail = &d->Pnext;
        }
        return head;
    }
    // The negated comparisons also turn away NaN. A Samples value of 1.5 passes because it rounds
    // to 2 below, the least that keeps Samples - 1 from being zero.
    if (!(Tolerance > 0) || Dir < 0 || Dir > 2 || !(Samples >= 1.5) ||
        !(MinWidth >= 0 && MinWidth < 1) || MaxPieces < 1) {
        VornFatalError("MvarPiecewiseDvlpAlgApproxLineAnalyze: a tolerance above 0, a direction "
                       "0 to 2, at least 2 samples, a width in [0, 1) and at least one piece "
                       "are expected");
        return nullptr;
    }
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    const int samples = static_cast<int>(std::lround(Samples));
    const Analysis byU{Srf, true, u0, u1, v0, v1, samples};
    const Analysis byV{Srf, false, v0, v1, u0, u1, samples};
    std::vector<Piece> pu, pv;
    const bool okU = Dir != 2 && Strips(byU, Tolerance, MinWidth, MaxPieces, pu);
    const bool okV = Dir != 1 && Strips(byV, Tolerance, MinWidth, MaxPieces, pv);
    // Fewer strips win, whatever their errors, and a tie such as 4 against 4 goes to u.
    const bool useU = okU && (!okV || pu.size() <= pv.size());
    if (!okU && !okV) {
        VornFatalError("MvarPiecewiseDvlpAlgApproxLineAnalyze: no developable strip along the "
                       "surface's lines");
        return nullptr;
    }
    CagdSrfStruct *out = Chain(useU ? pu : pv);
    // Chain has emptied the chosen vector, so these calls release just the strips of the other
    // direction.
    FreePieces(pu);
    FreePieces(pv);
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return nullptr;
}

} // extern "C"
