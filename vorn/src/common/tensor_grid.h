// Evaluation of surfaces and trivariates on tensor grids of parameters. The
// basis functions of every parameter are computed once per direction; the
// control mesh is then contracted by the outer parameter's basis into the
// control points of one iso-line (with their derivatives across the line),
// and every point of that line costs Order multiply-adds per coordinate.
// Scratch memory is sized per grid, never per point.
#ifndef VORN_COMMON_TENSOR_GRID_H
#define VORN_COMMON_TENSOR_GRID_H

#include <vector>

#include "cagd.h"
#include "common/tensor_eval.h"
#include "common/tensor_spline.h"
#include "triv.h"

namespace vorn::tensor
{

// A read-only view of a tensor-product mesh: the basis of every direction
// and the homogeneous coordinates the evaluation needs (the weight, null
// when polynomial, and up to three Euclidean coordinates, null when absent).
// Direction 0 runs fastest in the arrays.
struct MeshView {
    int Dims = 2;
    DirKind Kind = DirKind::BSpline;
    int Length[kMaxDims] = {1, 1, 1};
    int Order[kMaxDims] = {1, 1, 1};
    bool Periodic[kMaxDims] = {false, false, false};
    const double *KV[kMaxDims] = {nullptr, nullptr, nullptr};
    const double *W = nullptr;
    const double *X[3] = {nullptr, nullptr, nullptr};

    int EvalLength(int d) const { return Length[d] + (Periodic[d] ? Order[d] - 1 : 0); }
    int Stride(int d) const { return d == 0 ? 1 : d == 1 ? Length[0] : Length[0] * Length[1]; }
    double Min(int d) const;
    double Max(int d) const;
};

// Views of checked records and of working splines (which always carry knots).
MeshView ViewOfSrf(const CagdSrfStruct *Srf);
MeshView ViewOfTV(const TrivTVStruct *TV);
MeshView ViewOfSpline(const Spline &S);

// The non-zero basis functions of one direction at many parameters: for
// parameter p, the functions of the control points First[p] .. First[p] +
// Order - 1 (counted without wrapping: a periodic direction's index may pass
// its length), values Val[p * Order ..], derivatives Der[p * Order ..] when
// asked for.
struct AxisBases {
    int Order = 1;
    int Count = 0;
    std::vector<int> First;
    std::vector<double> Val, Der;
};

// Samples direction d of M at Params[0 .. Num - 1], each clamped into the
// domain. False when the knots used are not ordered.
bool SampleAxis(const MeshView &M, int d, const double *Params, int Num, bool Derivs,
                AxisBases &Out);

// Receives the homogeneous value X (w, x, y, z; w = 1 when polynomial) and
// the partials Xu, Xv (zero unless asked for) of grid point (I, J).
struct GridPoint {
    int I, J;
    double X[4], Xu[4], Xv[4];
};

// Scratch reused from grid to grid (one per thread or per caller).
struct GridScratch {
    std::vector<double> Line;
    AxisBases Bases[kMaxDims];
};

// Calls Sink(const GridPoint &) for every (U.param I, V.param J) of the
// two-direction mesh M, in an order of its choosing (row by row along the
// direction that costs least).
template <class SinkFn>
void SweepSurface(const MeshView &M, const AxisBases &U, const AxisBases &V, bool Derivs,
                  std::vector<double> &Line, SinkFn &&Sink);

// The Euclidean points of the two-direction mesh M at (U.param I, V.param J)
// written straight into P[3 (J NumU + I)] (U.Count == NumU), and with Du, Dv
// (both given or both null) the partials at the same places: the fast path of
// the grid evaluator, unrolled for the usual orders. A zero weight makes the
// result false (that point's values are then undefined).
bool SweepSurfaceEuclid(const MeshView &M, const AxisBases &U, const AxisBases &V,
                        std::vector<double> &Line, double *P, double *Du, double *Dv);

// Four grid points' homogeneous values and partials, coordinate first
// (X[c][lane], c = w, x, y, z), with their grid indices (I along U).
struct PointQuartet {
    static constexpr int kLanes = 4;
    alignas(32) double X[4][kLanes], Xu[4][kLanes], Xv[4][kLanes];
    int I[kLanes], J[kLanes];
};

// Receives the quartets of SweepSurfaceQuartets; Count lanes are grid points
// (the others repeat lane 0).
using QuartetSink = void (*)(void *Context, const PointQuartet &Q, int Count);

// What SweepSurface gives with the partials (the same values, the same bits,
// in the same order), four points at a time: the sums run on the four
// homogeneous coordinates as one vector.
void SweepSurfaceQuartets(const MeshView &M, const AxisBases &U, const AxisBases &V,
                          std::vector<double> &Line, QuartetSink Sink, void *Context);

// ---- Implementation of the template.
namespace grid_detail
{

// The control points of the iso-line along direction In at one parameter of
// direction Out (bases OutVal / OutDer of the points from OutFirst on):
// Line[a * 8 + c] for a < EvalLength(In), c = w, x, y, z, then their
// derivatives across the line at + 4. Wrapped indices repeat for a periodic
// direction, so the line's own bases index it without wrapping.
void CombineLine(const MeshView &M, int In, int Out, int OutFirst, const double *OutVal,
                 const double *OutDer, double *Line);

// The Euclidean points of every line along In (one per Outer parameter) with
// their partials along (Along) and across (Across) the line, point I of line
// O at P[O OuterStep + I InnerStep]: SweepSurfaceEuclid's work when the
// partials are asked for. False when a weight is zero (its point undefined).
bool SweepPartialLines(const MeshView &M, int In, const AxisBases &Inner, const AxisBases &Outer,
                       double *Line, double *P, double *Along, double *Across, size_t InnerStep,
                       size_t OuterStep);

template <int In, bool Rational, bool Derivs, class SinkFn>
void SweepLines(const MeshView &M, const AxisBases &Inner, const AxisBases &Outer,
                std::vector<double> &Line, SinkFn &Sink)
{
    const int k = Inner.Order, ko = Outer.Order;
    Line.resize(static_cast<size_t>(M.EvalLength(In)) * 8);
    double *line = Line.data();
    GridPoint g;
    for (int c = 0; c < 4; ++c)
        g.X[c] = g.Xu[c] = g.Xv[c] = 0.0;
    g.X[0] = 1.0;
    int &inIndex = In == 0 ? g.I : g.J, &outIndex = In == 0 ? g.J : g.I;
    for (int o = 0; o < Outer.Count; ++o) {
        const size_t ob = static_cast<size_t>(o) * ko;
        CombineLine(M, In, 1 - In, Outer.First[static_cast<size_t>(o)], &Outer.Val[ob],
                    Derivs ? &Outer.Der[ob] : nullptr, line);
        outIndex = o;
        for (int i = 0; i < Inner.Count; ++i) {
            const double *b = &Inner.Val[static_cast<size_t>(i) * k];
            const double *q = line + static_cast<size_t>(Inner.First[static_cast<size_t>(i)]) * 8;
            double w = 0.0, x = 0.0, y = 0.0, z = 0.0;
            for (int a = 0; a < k; ++a, q += 8) {
                if (Rational)
                    w += b[a] * q[0];
                x += b[a] * q[1];
                y += b[a] * q[2];
                z += b[a] * q[3];
            }
            g.X[0] = Rational ? w : 1.0;
            g.X[1] = x;
            g.X[2] = y;
            g.X[3] = z;
            if (Derivs) {
                const double *db = &Inner.Der[static_cast<size_t>(i) * k];
                q = line + static_cast<size_t>(Inner.First[static_cast<size_t>(i)]) * 8;
                double dw = 0.0, dx = 0.0, dy = 0.0, dz = 0.0;
                double cw = 0.0, cx = 0.0, cy = 0.0, cz = 0.0;
                for (int a = 0; a < k; ++a, q += 8) {
                    if (Rational) {
                        dw += db[a] * q[0];
                        cw += b[a] * q[4];
                    }
                    dx += db[a] * q[1];
                    dy += db[a] * q[2];
                    dz += db[a] * q[3];
                    cx += b[a] * q[5];
                    cy += b[a] * q[6];
                    cz += b[a] * q[7];
                }
                double *along = In == 0 ? g.Xu : g.Xv, *across = In == 0 ? g.Xv : g.Xu;
                along[0] = dw;
                along[1] = dx;
                along[2] = dy;
                along[3] = dz;
                across[0] = cw;
                across[1] = cx;
                across[2] = cy;
                across[3] = cz;
            }
            inIndex = i;
            Sink(static_cast<const GridPoint &>(g));
        }
    }
}

// Lines along u cost (one per v) the combination of a u row of the mesh,
// then Order(u) terms per point; lines along v the same the other way.
inline bool LinesAlongU(const MeshView &M, const AxisBases &U, const AxisBases &V)
{
    const double alongU = static_cast<double>(V.Count) * M.EvalLength(0) * V.Order +
                          static_cast<double>(U.Count) * V.Count * U.Order;
    const double alongV = static_cast<double>(U.Count) * M.EvalLength(1) * U.Order +
                          static_cast<double>(U.Count) * V.Count * V.Order;
    return alongU <= alongV;
}

template <int In, class SinkFn>
void SweepDispatch(const MeshView &M, const AxisBases &Inner, const AxisBases &Outer,
                   bool Rational, bool Derivs, std::vector<double> &Line, SinkFn &Sink)
{
    if (Rational && Derivs)
        SweepLines<In, true, true>(M, Inner, Outer, Line, Sink);
    else if (Rational)
        SweepLines<In, true, false>(M, Inner, Outer, Line, Sink);
    else if (Derivs)
        SweepLines<In, false, true>(M, Inner, Outer, Line, Sink);
    else
        SweepLines<In, false, false>(M, Inner, Outer, Line, Sink);
}

} // namespace grid_detail

template <class SinkFn>
void SweepSurface(const MeshView &M, const AxisBases &U, const AxisBases &V, bool Derivs,
                  std::vector<double> &Line, SinkFn &&Sink)
{
    if (U.Count <= 0 || V.Count <= 0)
        return;
    const bool rational = M.W != nullptr;
    if (grid_detail::LinesAlongU(M, U, V))
        grid_detail::SweepDispatch<0>(M, U, V, rational, Derivs, Line, Sink);
    else
        grid_detail::SweepDispatch<1>(M, V, U, rational, Derivs, Line, Sink);
}

} // namespace vorn::tensor

#endif
