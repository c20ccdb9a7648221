// Cycles of maps given by freeforms and bitangents of pairs of freeforms.
//
// An N-cycle of the map f given as a curve (x(t), y(t)) (the graph y =
// f(x)) is t0 .. tN-1 with y(ti) = x(ti+1), indices cyclic: N equations in N
// copies of the curve's parameter. A surface maps its parameters (u, v) to
// its (x, y).
//
// Bitangents: points A, B on the two freeforms with D = B - A in the tangent
// spaces of both. Planar curves: A' x D = B' x D = 0. Surfaces: N1 . D = N2
// . D = 0 makes D lie in both tangent planes; they are then one plane when
// (N1 x N2) . D = 0 too (N1 x N2 is otherwise parallel to D). A = B solves
// all of these and is kept out by |D|^2 > 0.
#include <algorithm>
#include <cmath>

#include "mvar/app_algebra.h"
#include "mvar/inter_common.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;
using namespace vorn::mvar::app;
using zeros::Point;

namespace {

// The function x_Dir (the parameter itself) over the layout of G.
Grid Identity(const Grid &G, int Dir)
{
    Grid out;
    out.CopyLayout(G);
    out.PType = CAGD_PT_E1_TYPE;
    for (int d = 0; d < out.Dim; ++d)
        out.Orders[d] = 1;
    out.Orders[Dir] = 2;
    const int cells = out.NumCells();
    out.Data.assign(static_cast<size_t>(cells) * out.PatchPoints(), 0.0);
    for (int cell = 0; cell < cells; ++cell) {
        int rest = cell, index = 0;
        for (int d = 0; d <= Dir; ++d) {
            index = rest % out.Cells(d);
            rest /= out.Cells(d);
        }
        double *c = out.Coef(cell, 0);
        c[0] = out.Breaks[Dir][index];
        c[1] = out.Breaks[Dir][index + 1];
    }
    return out;
}

// Whether cycle X (N blocks of Block parameters) repeats with a shorter
// period, and whether it is the rotation that starts with the smallest block.
bool ShorterPeriod(const Point &X, int N, int Block, double Tol)
{
    for (int k = 1; k < N; ++k) {
        if (N % k != 0)
            continue;
        bool same = true;
        for (int i = 0; i < N * Block && same; ++i)
            same = std::fabs(X[i] - X[(i + k * Block) % (N * Block)]) <= Tol;
        if (same)
            return true;
    }
    return false;
}

bool StartsSmallest(const Point &X, int N, int Block)
{
    for (int k = 1; k < N; ++k)
        if (std::lexicographical_compare(X.begin() + k * Block, X.begin() + (k + 1) * Block, X.begin(),
                                         X.begin() + Block))
            return false;
    return true;
}

// Solves for N copies of MV (Block parameters each), the outputs of copy i
// equal to the inputs of copy i + 1. Inputs and outputs: coordinate indices
// (0-based) into the copy's Vec3, or -1 - d for the copy's own parameter d.
MvarPtStruct *Cycles(const MvarMVStruct *MV, int N, const int *In, const int *Out, double SubdivTol,
                     double NumericTol)
{
    const int block = MV->Dim;
    if (N < 2 || N * block > kMaxDim) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    std::vector<const MvarMVStruct *> copies(N, MV);
    std::vector<Vec3> v;
    std::vector<int> start;
    if (!PlaceSideBySide(copies, v, start))
        return nullptr;
    auto value = [&](int Copy, int Index) {
        return Index >= 0 ? v[Copy].C[Index] : Identity(v[Copy].C[0], start[Copy] - 1 - Index);
    };
    zeros::System s = NewSystem(SubdivTolOf(SubdivTol), NumericTolOf(NumericTol));
    for (int i = 0; i < N; ++i)
        for (int b = 0; b < block; ++b)
            if (!zeros::AddGrid(s, AddScalars(value(i, Out[b]), value((i + 1) % N, In[b]), -1.0),
                                zeros::Kind::Equal))
                return nullptr;
    double span = 0.0;
    for (int d = 0; d < s.Dim; ++d)
        span = std::max(span, s.Hi(d) - s.Lo(d));
    std::vector<Point> kept;
    for (const Point &x : zeros::SolvePoints(s))
        if (!ShorterPeriod(x, N, block, 1e-7 * span) && StartsSmallest(x, N, block))
            kept.push_back(x);
    return ToMvarPoints(kept);
}

} // namespace

extern "C" {

MvarPtStruct *MvarCtrlComputeCrvNCycle(const CagdCrvStruct *Crv, int N, double SubdivTol, double NumericTol)
try {
    if (Crv == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    MVPtr mv(MvarCnvrtCrvToMV(Crv));
    if (mv == nullptr)
        return nullptr;
    // A scalar curve is the graph of its own parameter.
    const bool graph = CAGD_NUM_OF_PT_COORD(Crv->PType) == 1;
    const int in[1] = {graph ? -1 : 0}, out[1] = {graph ? 0 : 1};
    return Cycles(mv.get(), N, in, out, SubdivTol, NumericTol);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPtStruct *MvarCtrlComputeSrfNCycle(const CagdSrfStruct *Srf, int N, double SubdivTol, double NumericTol)
try {
    if (Srf == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    MVPtr mv(MvarCnvrtSrfToMV(Srf));
    if (mv == nullptr)
        return nullptr;
    const int coords = CAGD_NUM_OF_PT_COORD(Srf->PType);
    if (coords < 2 || coords > 3) {
        VornMvarFatalError(CAGD_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    const int in[2] = {-1, -2}, out[2] = {0, 1};
    return Cycles(mv.get(), N, in, out, SubdivTol, NumericTol);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPolylineStruct *MvarMVBiTangents(const MvarMVStruct *MV1, const MvarMVStruct *MV2, double SubdivTol,
                                     double NumericTol)
try {
    if (MV1 == nullptr || MV2 == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    const bool curves = MV1->Dim == 1 && MV2->Dim == 1, surfaces = MV1->Dim == 2 && MV2->Dim == 2;
    if (!curves && !surfaces) {
        VornMvarFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    std::vector<Vec3> v;
    std::vector<int> start;
    if (!PlaceSideBySide({MV1, MV2}, v, start))
        return nullptr;
    const Vec3 d = Add(v[1], v[0], -1.0);
    zeros::System s = NewSystem(SubdivTolOf(SubdivTol), NumericTolOf(NumericTol));
    bool ok;
    if (curves) {
        ok = zeros::AddGrid(s, Cross(Derive(v[0], 0), d).C[2], zeros::Kind::Equal) &&
             zeros::AddGrid(s, Cross(Derive(v[1], 1), d).C[2], zeros::Kind::Equal);
    }
    else {
        const Vec3 n1 = Cross(Derive(v[0], 0), Derive(v[0], 1)), n2 = Cross(Derive(v[1], 2), Derive(v[1], 3));
        ok = zeros::AddGrid(s, Dot(n1, d), zeros::Kind::Equal) && zeros::AddGrid(s, Dot(n2, d), zeros::Kind::Equal) &&
             zeros::AddGrid(s, Dot(Cross(n1, n2), d), zeros::Kind::Equal);
    }
    // Apart by more than a small fraction of the freeforms' size.
    double lo[3], hi[3], size = 0.0;
    for (int c = 0; c < 3; ++c) {
        const Grid both[2] = {v[0].C[c], v[1].C[c]};
        lo[c] = HUGE_VAL;
        hi[c] = -HUGE_VAL;
        for (const Grid &g : both)
            for (double x : g.Data) {
                lo[c] = std::min(lo[c], x);
                hi[c] = std::max(hi[c], x);
            }
        size = std::max(size, hi[c] - lo[c]);
    }
    const double gap = 1e-6 * std::max(size, 1e-300);
    Grid apart = Dot(d, d);
    // Bernstein coefficients sum to one: subtracting from each subtracts
    // from the function.
    for (double &x : apart.Data)
        x -= gap * gap;
    if (!ok || !zeros::AddGrid(s, apart, zeros::Kind::Positive))
        return nullptr;
    // The inequality holds only to the solver's tolerance: points where
    // the freeforms meet are dropped here.
    const Grid dist = Dot(d, d);
    auto apartAt = [&](const Point &X) { return ValueAt(dist, X.data()) > gap * gap; };
    std::vector<zeros::Polyline> out;
    if (curves) {
        for (const Point &p : zeros::SolvePoints(s))
            if (apartAt(p))
                out.push_back({p});
    }
    else
        for (const zeros::Polyline &line : zeros::SolveCurves(s, 10.0 * s.SubdivTol))
            AppendRuns(
                line,
                [&](const Point &X, Point &P) {
                    P = X;
                    return apartAt(X);
                },
                out);
    return ToMvarPolylines(out);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
