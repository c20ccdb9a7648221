// Systems of the zero solver for two freeforms meeting (pair_system.h).
#include "mvar/pair_system.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "mvar/srf_bezier_pair.h"

namespace vorn::mvar::inter {

namespace {

// Coefficients of a coordinate this close (relative to its largest) differ by
// rounding only.
constexpr double kConstantCoordTol = 1e-15;

// Coordinate C (1-based; zero where G has fewer) of every cell of G as a
// scalar grid; when Drop, without the directions it is constant along (a
// polynomial surface's x varying along u only), so that the differences
// built from it are that much smaller.
Grid CoordinateGrid(const Grid &G, int C, bool Drop)
{
    Grid out;
    out.CopyLayout(G);
    out.PType = CAGD_PT_E1_TYPE;
    std::copy(G.Orders, G.Orders + G.Dim, out.Orders);
    const int pts = G.PatchPoints(), cells = G.NumCells();
    out.Data.assign(static_cast<size_t>(cells) * pts, 0.0);
    if (C <= CAGD_NUM_OF_PT_COORD(G.PType))
        for (int cell = 0; cell < cells; ++cell) {
            const double *in = G.Coef(cell, C - FirstCoord(G.PType));
            std::copy(in, in + pts, out.Data.data() + static_cast<size_t>(cell) * pts);
        }
    return Drop ? DropConstantDirs(std::move(out), kConstantCoordTol) : out;
}

} // namespace

bool AddDifferenceEquations(zeros::System &S, const Grid &A, const Grid &B, int Count)
{
    const int dim = A.Dim + B.Dim;
    if (!S.Eqs.empty() || Count < 1 || dim > kMaxDim)
        return false;
    const bool ratA = CAGD_IS_RATIONAL_PT(A.PType), ratB = CAGD_IS_RATIONAL_PT(B.PType);
    Grid layout;
    layout.Dim = dim;
    layout.PType = CAGD_PT_E1_TYPE;
    layout.Bezier = A.Bezier && B.Bezier;
    for (int d = 0; d < dim; ++d) {
        const Grid &side = d < A.Dim ? A : B;
        const int own = d < A.Dim ? d : d - A.Dim;
        layout.Breaks[d] = side.Breaks[own];
        layout.Discont[d] = side.Discont[own];
    }
    std::vector<double> divisor(Count, 1.0);
    const int cellsA = A.NumCells(), cellsB = B.NumCells();
    for (int c = 1; c <= Count; ++c) {
        // A rational side keeps its orders: its weights vary along every direction.
        const Grid xa = CoordinateGrid(A, c, !ratA), xb = CoordinateGrid(B, c, !ratB);
        Grid g;
        g.CopyLayout(layout);
        g.PType = layout.PType;
        for (int d = 0; d < dim; ++d)
            g.Orders[d] = d < A.Dim ? xa.Orders[d] : xb.Orders[d - A.Dim];
        const int pa = xa.PatchPoints(), pb = xb.PatchPoints();
        g.Data.resize(static_cast<size_t>(cellsA) * cellsB * pa * pb);
        double *out = g.Data.data();
        // Cells and coefficients with A's directions fastest.
        for (int cb = 0; cb < cellsB; ++cb) {
            const double *x2 = xb.Coef(cb, 0), *wb = ratB ? B.Coef(cb, 0) : nullptr;
            for (int ca = 0; ca < cellsA; ++ca) {
                const double *x1 = xa.Coef(ca, 0), *wa = ratA ? A.Coef(ca, 0) : nullptr;
                for (int l = 0; l < pb; ++l) {
                    const double bx = x2[l], bw = wb != nullptr ? wb[l] : 1.0;
                    for (int k = 0; k < pa; ++k)
                        *out++ = x1[k] * bw - bx * (wa != nullptr ? wa[k] : 1.0);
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
