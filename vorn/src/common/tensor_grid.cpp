// Grid evaluation of tensor meshes (see tensor_grid.h): views of records,
// bases of many parameters, and the combination of one iso-line's control points.
#include "common/tensor_grid.h"

#include <algorithm>

namespace vorn::tensor
{

namespace
{

// Weight and the first three Euclidean coordinates of stored points.
void TakeCoords(MeshView &M, double *const *Points, CagdPointType PType)
{
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    // A null W is the mark of a polynomial mesh from here on: the sweeps pick their rational or
    // polynomial variant by testing it.
    M.W = rational ? Points[0] : nullptr;
    const int numCoords = CAGD_NUM_OF_PT_COORD(PType);
    // Coordinates past the third are dropped, and ones the point type lacks become null, which
    // CombineLine evaluates as zero.
    for (int c = 0; c < 3; ++c)
        M.X[c] = c < numCoords ? Points[c + 1] : nullptr;
}

} // namespace

double MeshView::Min(int d) const
{
    return Kind == DirKind::BSpline ? KV[d][Order[d] - 1] : 0.0;
}

double MeshView::Max(int d) const
{
    // EvalLength counts the wrapped points too, so the end knot moves with periodicity: order 4
    // with 5 points ends at KV[5], or at KV[5 + 3] = KV[8] when periodic.
    return Kind == DirKind::BSpline ? KV[d][EvalLength(d)] : 1.0;
}

MeshView ViewOfSrf(const CagdSrfStruct *Srf)
{
    MeshView m;
    m.Dims = 2;
    m.Kind = CAGD_IS_BSPLINE_SRF(Srf)  ? DirKind::BSpline
             : CAGD_IS_POWER_SRF(Srf) ? DirKind::Power
                                      : DirKind::Bezier;
    m.Length[0] = Srf->ULength;
    m.Length[1] = Srf->VLength;
    m.Order[0] = Srf->UOrder;
    m.Order[1] = Srf->VOrder;
    // A periodic flag counts only for a B-spline. Left set on another kind, it would make
    // EvalLength add Order - 1 points that the basis does not have.
    const bool bspline = m.Kind == DirKind::BSpline;
    m.Periodic[0] = bspline && Srf->UPeriodic;
    m.Periodic[1] = bspline && Srf->VPeriodic;
    // Knots and points are borrowed, not copied, so the view is valid only while the record's
    // arrays are.
    m.KV[0] = Srf->UKnotVector;
    m.KV[1] = Srf->VKnotVector;
    TakeCoords(m, Srf->Points, Srf->PType);
    return m;
}

MeshView ViewOfTV(const TrivTVStruct *TV)
{
    MeshView m;
    m.Dims = 3;
    m.Kind = TV->GType == TRIV_TVBSPLINE_TYPE ? DirKind::BSpline
             : TV->GType == TRIV_TVPOWER_TYPE ? DirKind::Power
                                               : DirKind::Bezier;
    const int lengths[3] = {TV->ULength, TV->VLength, TV->WLength};
    const int orders[3] = {TV->UOrder, TV->VOrder, TV->WOrder};
    const VornBType periodic[3] = {TV->UPeriodic, TV->VPeriodic, TV->WPeriodic};
    const double *kvs[3] = {TV->UKnotVector, TV->VKnotVector, TV->WKnotVector};
    for (int d = 0; d < 3; ++d) {
        m.Length[d] = lengths[d];
        m.Order[d] = orders[d];
        m.Periodic[d] = m.Kind == DirKind::BSpline && periodic[d];
        m.KV[d] = kvs[d];
    }
    TakeCoords(m, TV->Points, TV->PType);
    return m;
}

MeshView ViewOfSpline(const Spline &S)
{
    MeshView m;
    m.Dims = S.Dims;
    m.Kind = DirKind::BSpline;
    // Directions from S.Dims on keep the defaults of MeshView (length 1, order 1), which leave the
    // strides correct.
    for (int d = 0; d < S.Dims; ++d) {
        m.Length[d] = S.Dir[d].Length;
        m.Order[d] = S.Dir[d].Order;
        m.Periodic[d] = S.Dir[d].Periodic;
        m.KV[d] = S.Dir[d].KV.data();
    }
    const bool rational = CAGD_IS_RATIONAL_PT(S.PType);
    m.W = rational ? S.Coords[0].data() : nullptr;
    const int numCoords = CAGD_NUM_OF_PT_COORD(S.PType);
    // Coords has no empty slot for a missing weight, unlike a record's Points: x is at index 1
    // when rational and at 0 otherwise.
    for (int c = 0; c < 3; ++c)
        m.X[c] = c < numCoords ? S.Coords[(rational ? 1 : 0) + c].data() : nullptr;
    return m;
}

bool SampleAxis(const MeshView &M, int d, const double *Params, int Num, bool Derivs,
                AxisBases &Out)
{
    const int k = M.Order[d];
    Out.Order = k;
    Out.Count = Num;
    Out.First.resize(static_cast<size_t>(Num));
    Out.Val.resize(static_cast<size_t>(Num) * k);
    // Without derivatives Der is emptied, so bases sampled this way must not go to a sweep that
    // asks for partials.
    Out.Der.resize(Derivs ? static_cast<size_t>(Num) * k : 0);
    const double lo = M.Min(d), hi = M.Max(d);
    DirSample s;
    // A failure stops at that parameter, and the rows from it on are not filled; the bases are
    // usable only after a true result.
    for (int p = 0; p < Num; ++p) {
        const double t = std::clamp(Params[p], lo, hi);
        // Unwrapped indices: the evaluation length as a plain direction.
        if (!SampleDirection(M.Kind, M.KV[d], M.EvalLength(d), k, false, 1, t, Derivs ? 1 : 0, s))
            return false;
        // With stride 1 and no wrapping the Order indices are consecutive, so the first one stands
        // for all of them.
        Out.First[static_cast<size_t>(p)] = s.Index[0];
        std::copy(s.Basis, s.Basis + k, &Out.Val[static_cast<size_t>(p) * k]);
        if (Derivs)
            std::copy(s.Basis + k, s.Basis + 2 * k, &Out.Der[static_cast<size_t>(p) * k]);
    }
    return true;
}

namespace grid_detail
{

void CombineLine(const MeshView &M, int In, int Out, int OutFirst, const double *OutVal,
                 const double *OutDer, double *Line)
{
    const int lenIn = M.Length[In], lenOut = M.Length[Out], evalIn = M.EvalLength(In);
    const int strideIn = M.Stride(In), strideOut = M.Stride(Out);
    const int ko = M.Order[Out];
    int offsets[CAGD_MAX_ORDER];
    // The wrap across the line is worked out once, as it is the same for every point of the line:
    // with lenOut 5, OutFirst 4 and order 3 the rows are 4, 0 and 1.
    for (int b = 0; b < ko; ++b)
        offsets[b] = ((OutFirst + b) % lenOut) * strideOut;
    // For a periodic line a runs past lenIn and the modulo repeats the first points: length 5 and
    // order 4 give 8 points, the last three equal to points 0, 1 and 2.
    for (int a = 0; a < evalIn; ++a) {
        double *q = Line + static_cast<size_t>(a) * 8;
        const int base = (a % lenIn) * strideIn;
        const double *coords[4] = {M.W, M.X[0], M.X[1], M.X[2]};
        for (int c = 0; c < 4; ++c) {
            const double *p = coords[c];
            double v = 0.0, dv = 0.0;
            // A missing weight is the constant 1 and a missing coordinate the constant 0, so the
            // derivative across stays 0 for both.
            if (p == nullptr) {
                v = c == 0 ? 1.0 : 0.0;
            }
            else {
                for (int b = 0; b < ko; ++b)
                    v += OutVal[b] * p[base + offsets[b]];
                // Without OutDer the zeros in dv are still stored, so a reused Line keeps no
                // derivatives of an earlier grid.
                if (OutDer != nullptr)
                    for (int b = 0; b < ko; ++b)
                        dv += OutDer[b] * p[base + offsets[b]];
            }
            q[c] = v;
            q[4 + c] = dv;
        }
    }
}

} // namespace grid_detail

namespace
{

// One iso-line after another, every point written where it belongs; the
// order K > 0 known at compile time unrolls the sums (0: any order). The sums
// run in the same order as SweepSurface's, so the results are the same.
// (Points with partials: SweepPartialLines.)
template <int K, bool Rational>
bool EuclidLines(const MeshView &M, int In, const AxisBases &Inner, const AxisBases &Outer,
                 double *Line, double *P, size_t InnerStep, size_t OuterStep)
{
    const int k = K > 0 ? K : Inner.Order, ko = Outer.Order;
    const int *first = Inner.First.data();
    bool ok = true;
    for (int o = 0; o < Outer.Count; ++o) {
        grid_detail::CombineLine(M, In, 1 - In, Outer.First[static_cast<size_t>(o)],
                                 &Outer.Val[static_cast<size_t>(o) * ko], nullptr, Line);
        const double *b = Inner.Val.data();
        size_t at = static_cast<size_t>(o) * OuterStep;
        // The steps of at and b sit in the loop header so that the continue for a zero weight
        // advances them as well.
        for (int i = 0; i < Inner.Count; ++i, at += InnerStep, b += k) {
            // First may pass the direction's length; the repeated points at the end of Line make a
            // modulo needless here.
            const double *q = Line + static_cast<size_t>(first[i]) * 8;
            double w = 0.0, x = 0.0, y = 0.0, z = 0.0;
            for (int a = 0; a < k; ++a) {
                const double *qa = q + 8 * a;
                if (Rational)
                    w += b[a] * qa[0];
                x += b[a] * qa[1];
                y += b[a] * qa[2];
                z += b[a] * qa[3];
            }
            if (Rational) {
                // Only an exact zero is caught. That point's place in P is left unwritten, and the
                // remaining points are still evaluated.
                if (w == 0.0) {
                    ok = false;
                    continue;
                }
                // PartialLines multiplies by the inverse too; three divisions here would round
                // differently from the points computed with partials.
                const double inv = 1.0 / w;
                x *= inv;
                y *= inv;
                z *= inv;
            }
            P[at] = x;
            P[at + 1] = y;
            P[at + 2] = z;
        }
    }
    return ok;
}

template <int K>
bool EuclidLinesOf(bool Rational, const MeshView &M, int In, const AxisBases &Inner,
                   const AxisBases &Outer, double *Line, double *P, size_t InnerStep,
                   size_t OuterStep)
{
    return Rational ? EuclidLines<K, true>(M, In, Inner, Outer, Line, P, InnerStep, OuterStep)
                    : EuclidLines<K, false>(M, In, Inner, Outer, Line, P, InnerStep, OuterStep);
}

} // namespace

bool SweepSurfaceEuclid(const MeshView &M, const AxisBases &U, const AxisBases &V,
                        std::vector<double> &Line, double *P, double *Du, double *Dv)
{
    if (U.Count <= 0 || V.Count <= 0)
        return true;
    // SweepSurface takes its direction from the same test. For a 10 by 10 mesh of order 4 with 100
    // u and 10 v parameters, lines along u cost 400 + 4000 terms and lines along v 4000 + 4000, so
    // u is chosen.
    const bool alongU = grid_detail::LinesAlongU(M, U, V);
    const int in = alongU ? 0 : 1;
    const AxisBases &inner = alongU ? U : V, &outer = alongU ? V : U;
    const size_t rowStep = static_cast<size_t>(U.Count) * 3;
    // Either direction puts a point in the same place. With U.Count 10 the row step is 30, and
    // point I = 2, J = 1 lands at 2 * 3 + 30 = 36 both ways.
    const size_t innerStep = alongU ? 3 : rowStep, outerStep = alongU ? rowStep : 3;
    const bool rational = M.W != nullptr, derivs = Du != nullptr && Dv != nullptr;
    Line.resize(static_cast<size_t>(M.EvalLength(in)) * 8);
    // Along and across refer to the line, so Du and Dv trade places when lines run along v. Both
    // bases must have been sampled with derivatives.
    if (derivs)
        return grid_detail::SweepPartialLines(M, in, inner, outer, Line.data(), P,
                                              alongU ? Du : Dv, alongU ? Dv : Du, innerStep,
                                              outerStep);
    // Only the inner order is unrolled, because its sum runs for every grid point, while the outer
    // order is used once per line in CombineLine. Other orders take the general loop with the same
    // sums.
    switch (inner.Order) {
    case 3:
        return EuclidLinesOf<3>(rational, M, in, inner, outer, Line.data(), P, innerStep,
                                outerStep);
    case 4:
        return EuclidLinesOf<4>(rational, M, in, inner, outer, Line.data(), P, innerStep,
                                outerStep);
    case 6:
        return EuclidLinesOf<6>(rational, M, in, inner, outer, Line.data(), P, innerStep,
                                outerStep);
    default:
        return EuclidLinesOf<0>(rational, M, in, inner, outer, Line.data(), P, innerStep,
                                outerStep);
    }
}

} // namespace vorn::tensor
