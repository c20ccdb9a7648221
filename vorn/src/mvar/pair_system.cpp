// Systems of the zero solver for two freeforms meeting (pair_system.h).
#include "mvar/pair_system.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "mvar/srf_bezier_pair.h"

namespace vorn::mvar::inter {

bool AddDifferenceEquations(zeros::System &S, const Grid &A, const Grid &B, int Count)
{
    const int dim = A.Dim + B.Dim;
    if (!S.Eqs.empty() || Count < 1 || dim > kMaxDim)
        return false;
    const bool ratA = CAGD_IS_RATIONAL_PT(A.PType), ratB = CAGD_IS_RATIONAL_PT(B.PType);
    const int haveA = CAGD_NUM_OF_PT_COORD(A.PType), haveB = CAGD_NUM_OF_PT_COORD(B.PType);
    Grid layout;
    layout.Dim = dim;
    layout.PType = CAGD_PT_E1_TYPE;
    layout.Bezier = A.Bezier && B.Bezier;
    for (int d = 0; d < dim; ++d) {
        const Grid &side = d < A.Dim ? A : B;
        const int own = d < A.Dim ? d : d - A.Dim;
        layout.Orders[d] = side.Orders[own];
        layout.Breaks[d] = side.Breaks[own];
        layout.Discont[d] = side.Discont[own];
    }
    const int pa = A.PatchPoints(), pb = B.PatchPoints();
    std::vector<double> divisor(Count, 1.0);
    const int cellsA = A.NumCells(), cellsB = B.NumCells();
    for (int c = 1; c <= Count; ++c) {
        Grid g;
        g.CopyLayout(layout);
        g.PType = layout.PType;
        std::copy(layout.Orders, layout.Orders + dim, g.Orders);
        g.Data.resize(static_cast<size_t>(cellsA) * cellsB * pa * pb);
        double *out = g.Data.data();
        // Cells and coefficients with A's directions fastest.
        for (int cb = 0; cb < cellsB; ++cb) {
            const double *xb = c <= haveB ? B.Coef(cb, c - FirstCoord(B.PType)) : nullptr;
            const double *wb = ratB ? B.Coef(cb, 0) : nullptr;
            for (int ca = 0; ca < cellsA; ++ca) {
                const double *xa = c <= haveA ? A.Coef(ca, c - FirstCoord(A.PType)) : nullptr;
                const double *wa = ratA ? A.Coef(ca, 0) : nullptr;
                for (int l = 0; l < pb; ++l) {
                    const double bx = xb != nullptr ? xb[l] : 0.0, bw = wb != nullptr ? wb[l] : 1.0;
                    for (int k = 0; k < pa; ++k) {
                        const double ax = xa != nullptr ? xa[k] : 0.0, aw = wa != nullptr ? wa[k] : 1.0;
                        *out++ = ax * bw - bx * aw;
                    }
                }
            }
        }
        double largest = 0.0;
        for (double v : g.Data)
            largest = std::max(largest, std::fabs(v));
        divisor[c - 1] = S.Settings.NormalizeConstraints && largest > 0.0 && std::isfinite(largest)
                             ? largest
                             : 1.0;
        if (!zeros::AddGrid(S, std::move(g), zeros::Kind::Equal))
            return false;
    }
    // Two polynomial surfaces: their patches kept apart as well.
    if (A.Dim == 2 && B.Dim == 2 && Count == 3 && !ratA && !ratB) {
        auto pair = std::make_shared<zeros::SrfBezierPair>();
        pair->A = A;
        pair->B = B;
        std::copy(divisor.begin(), divisor.end(), pair->Divisor);
        S.SrfPair = std::move(pair);
    }
    return true;
}

bool PiecesGrid(std::span<const CrvPiece> P, bool Global, Grid &Out)
{
    if (P.empty() || P[0].Crv == nullptr || (!Global && P.size() != 1))
        return false;
    const CagdCrvStruct *first = P[0].Crv.get();
    for (size_t i = 0; i < P.size(); ++i) {
        const CagdCrvStruct *c = P[i].Crv.get();
        if (c == nullptr || c->GType != CAGD_CBEZIER_TYPE || c->Order != first->Order ||
            c->Length != c->Order || c->PType != first->PType || !(P[i].T1 > P[i].T0))
            return false;
        if (i > 0 && P[i].T0 != P[i - 1].T1)
            return false;
    }
    const int k = first->Order, size = CAGD_PT_SIZE(first->PType), lo = FirstCoord(first->PType);
    Out = Grid();
    Out.Dim = 1;
    Out.PType = first->PType;
    Out.Bezier = P.size() == 1;
    Out.Orders[0] = k;
    Out.Discont[0].assign(P.size() + 1, 0);
    if (Global) {
        for (const CrvPiece &p : P)
            Out.Breaks[0].push_back(p.T0);
        Out.Breaks[0].push_back(P.back().T1);
    }
    else
        Out.Breaks[0] = {0.0, 1.0};
    Out.Data.resize(P.size() * static_cast<size_t>(size) * k);
    for (size_t i = 0; i < P.size(); ++i) {
        const CagdCrvStruct *c = P[i].Crv.get();
        for (int s = 0; s < size; ++s) {
            std::copy(c->Points[s + lo], c->Points[s + lo] + k, Out.Coef(static_cast<int>(i), s));
            // The curve may jump where its pieces do not meet.
            if (i > 0 && P[i - 1].Crv->Points[s + lo][k - 1] != c->Points[s + lo][0])
                Out.Discont[0][i] = 1;
        }
    }
    return true;
}

} // namespace vorn::mvar::inter
