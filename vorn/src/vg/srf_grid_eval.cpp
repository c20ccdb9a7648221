// Surface points and normals over grids of parameters (see srf_grid_eval.h).
#include "vg/srf_grid_eval.h"

#include <algorithm>
#include <cmath>

#include "common/bsp_basis.h"
#include "common/tensor_grid.h"
#include "vg/srf_normal_batch.h"

namespace vorn::vg {

namespace {

// Evaluates a tensor-product surface as homogeneous sums (w, x, y, z) and turns them into
// Euclidean points and unit normals. Init has to succeed first, since it converts the record and
// prepares the coordinate slots and breaks that the other methods read. Single points pass through
// Basis, Combine and Finish; isolines combine the control mesh across the line once and then run
// along that row; grids leave the sweep to the tensor helpers. Where a normal comes out undefined,
// NormalNearDegenerate supplies a substitute.
void ReportCagd(int Code)
{
    VornCagdFatalError(Code);
}

// Repeated knots pass, but the domain must have positive length: [1, 1] is refused. The isfinite
// test is needed for NaN, which the comparison for a decrease would let through.
bool KnotsUsable(const tensor::Direction &D)
{
    const int n = static_cast<int>(D.KV.size());
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(D.KV[static_cast<size_t>(i)]) ||
            (i > 0 && D.KV[static_cast<size_t>(i)] < D.KV[static_cast<size_t>(i - 1)]))
            return false;
    return D.Max() > D.Min();
}

void Cross(const double A[3], const double B[3], double R[3])
{
    R[0] = A[1] * B[2] - A[2] * B[1];
    R[1] = A[2] * B[0] - A[0] * B[2];
    R[2] = A[0] * B[1] - A[1] * B[0];
}

double Dot(const double A[3], const double B[3])
{
    return A[0] * B[0] + A[1] * B[1] + A[2] * B[2];
}

double Norm(const double A[3])
{
    return std::sqrt(A[0] * A[0] + A[1] * A[1] + A[2] * A[2]);
}

} // namespace

// The record's own fields are tested before tensor::FromSrf reads them, and the knots afterwards
// on the converted spline. Slots and breaks are filled last, so after a false return the evaluator
// must not be used.
bool SrfEvaluator::Init(const CagdSrfStruct *Srf)
{
    if (Srf == nullptr) {
        ReportCagd(CAGD_ERR_UNDEF_SRF);
        return false;
    }
    // The upper bound on the orders protects the arrays of CAGD_MAX_ORDER entries in Coefs and the
    // derivative buffer in Basis, which are filled without further checks.
    if (!CAGD_IS_VALID_PT_TYPE(Srf->PType) || Srf->ULength < 1 || Srf->VLength < 1 ||
        Srf->UOrder < 1 || Srf->VOrder < 1 || Srf->UOrder > CAGD_MAX_ORDER ||
        Srf->VOrder > CAGD_MAX_ORDER) {
        ReportCagd(CAGD_ERR_WRONG_SRF);
        return false;
    }
    const bool rational = CAGD_IS_RATIONAL_PT(Srf->PType);
    for (int c = rational ? 0 : 1; c <= CAGD_NUM_OF_PT_COORD(Srf->PType); ++c)
        if (Srf->Points[c] == nullptr) {
            ReportCagd(CAGD_ERR_WRONG_SRF);
            return false;
        }
    if (CAGD_IS_BSPLINE_SRF(Srf)) {
        // A periodic direction may have fewer control points than its order, because Combine wraps
        // indices around the mesh; any other direction needs at least Order of them.
        if (Srf->UKnotVector == nullptr || Srf->VKnotVector == nullptr ||
            (!Srf->UPeriodic && Srf->UOrder > Srf->ULength) ||
            (!Srf->VPeriodic && Srf->VOrder > Srf->VLength)) {
            ReportCagd(CAGD_ERR_WRONG_SRF);
            return false;
        }
    }
    else if (!CAGD_IS_BEZIER_SRF(Srf) && !CAGD_IS_POWER_SRF(Srf)) {
        ReportCagd(CAGD_ERR_UNDEF_SRF);
        return false;
    }
    if (!tensor::FromSrf(Srf, Spl, ReportCagd))
        return false;
    for (int d = 0; d < 2; ++d)
        if (!KnotsUsable(Spl.Dir[d])) {
            ReportCagd(CAGD_ERR_INVALID_KV);
            return false;
        }
    const int numCoords = CAGD_NUM_OF_PT_COORD(Spl.PType);
    CoordSlot[0] = rational ? 0 : -1;
    // A rational 3D type maps w, x, y, z to slots 0, 1, 2, 3. A polynomial 2D type maps them to
    // -1, 0, 1, -1, and Coord then supplies w = 1 and z = 0.
    for (int c = 1; c <= 3; ++c)
        CoordSlot[c] = c <= numCoords ? (rational ? c : c - 1) : -1;
    for (int d = 0; d < 2; ++d) {
        const tensor::Direction &dir = Spl.Dir[d];
        std::vector<double> &breaks = BreakValues[d];
        breaks.clear();
        // The domain runs from knot Order - 1 to knot EvalLength(). With order 3, EvalLength() 4
        // and knots 0 0 0 0.5 1 1 1, indices 2 to 4 give the breaks 0, 0.5, 1. The strict test
        // drops repeated knots.
        for (int i = dir.Order - 1; i <= dir.EvalLength(); ++i) {
            const double t = dir.KV[static_cast<size_t>(i)];
            if (breaks.empty() || t > breaks.back())
                breaks.push_back(t);
        }
    }
    return true;
}

double SrfEvaluator::Coord(int C, int Index) const
{
    const int slot = CoordSlot[C];
    if (slot < 0)
        return C == 0 ? 1.0 : 0.0;
    return Spl.Coords[slot][static_cast<size_t>(Index)];
}

void SrfEvaluator::ControlMeshE3(std::vector<double> &Xyz, int &NumU, int &NumV) const
{
    NumU = Spl.Dir[0].Length;
    NumV = Spl.Dir[1].Length;
    Xyz.resize(static_cast<size_t>(NumU) * NumV * 3);
    for (int i = 0; i < NumU * NumV; ++i) {
        const double w = Coord(0, i);
        for (int c = 0; c < 3; ++c)
            Xyz[static_cast<size_t>(i) * 3 + c] = w != 0.0 ? Coord(c + 1, i) / w : Coord(c + 1, i);
    }
}

void SrfEvaluator::Basis(int Dir, double t, bool Derivs, Coefs &C) const
{
    const tensor::Direction &d = Spl.Dir[Dir];
    const int k = d.Order, len = d.EvalLength();
    t = std::clamp(t, d.Min(), d.Max());
    const int span = bsp::FindSpan(d.KV.data(), len, k, t);
    // The k functions not zero on a span end at control index span: span 3 with order 3 gives
    // First 1, hence controls 1, 2 and 3.
    C.First = span - k + 1;
    if (k == 1) {
        C.Val[0] = 1.0;
        C.Der[0] = 0.0;
        return;
    }
    if (!Derivs) {
        bsp::BasisFuncs(d.KV.data(), k, span, t, C.Val);
        return;
    }
    double derivs[2 * CAGD_MAX_ORDER];
    bsp::BasisFuncDerivs(d.KV.data(), k, span, t, 1, derivs);
    std::copy(derivs, derivs + k, C.Val);
    std::copy(derivs + k, derivs + 2 * k, C.Der);
}

void SrfEvaluator::Combine(const Coefs &Cu, const Coefs &Cv, bool Derivs, double X[4],
                           double Xu[4], double Xv[4]) const
{
    const int ku = Spl.Dir[0].Order, kv = Spl.Dir[1].Order;
    const int lenU = Spl.Dir[0].Length, lenV = Spl.Dir[1].Length;
    for (int c = 0; c < 4; ++c)
        X[c] = Xu[c] = Xv[c] = 0.0;
    for (int b = 0; b < kv; ++b) {
        // The modulo maps periodic repetitions back to stored points: First 3 with length 4 and
        // order 3 reads 3, 0, 1. In a direction that is not periodic it changes nothing.
        const int row = ((Cv.First + b) % lenV) * lenU;
        for (int a = 0; a < ku; ++a) {
            const int idx = row + (Cu.First + a) % lenU;
            const double val = Cu.Val[a] * Cv.Val[b];
            for (int c = 0; c < 4; ++c)
                X[c] += val * Coord(c, idx);
            if (!Derivs)
                continue;
            const double du = Cu.Der[a] * Cv.Val[b], dv = Cu.Val[a] * Cv.Der[b];
            for (int c = 0; c < 4; ++c) {
                const double p = Coord(c, idx);
                Xu[c] += du * p;
                Xv[c] += dv * p;
            }
        }
    }
}

// False means that a normal was asked for but is undefined. P is set even then, while N may hold a
// cross product that is not normalised, so the caller has to overwrite it.
bool SrfEvaluator::Finish(const double X[4], const double Xu[4], const double Xv[4],
                          bool Normal, SrfSample &Out)
{
    const double w = X[0] != 0.0 ? X[0] : 1.0;
    // Dividing by a unit weight (every polynomial point) changes nothing.
    const bool unit = w == 1.0;
    for (int c = 0; c < 3; ++c)
        Out.P[c] = unit ? X[c + 1] : X[c + 1] / w;
    Out.N[0] = Out.N[1] = Out.N[2] = 0.0;
    if (!Normal)
        return true;
    double su[3], sv[3];
    for (int c = 0; c < 3; ++c) {
        // Quotient rule: with P = X / w, the partial is (Xu - P * wu) / w. For x = 4, w = 2, xu =
        // 3 and wu = 1, P is 2 and the partial is (3 - 2) / 2 = 0.5.
        su[c] = Xu[c + 1] - Out.P[c] * Xu[0];
        sv[c] = Xv[c + 1] - Out.P[c] * Xv[0];
        if (!unit) {
            su[c] /= w;
            sv[c] /= w;
        }
    }
    Cross(su, sv, Out.N);
    // A collapsed edge leaves one partial at round-off size, whose direction
    // (and so the cross product's) is noise. Compared as squares: one root
    // per point instead of three.
    const double lu2 = Dot(su, su), lv2 = Dot(sv, sv), len = Norm(Out.N);
    // On squares, 1e-18 stands for a length ratio of 1e-9, and 1e-24 for a sine of 1e-12 between
    // the partials. Lengths 1 and 1e-10 fail the first test, as 1e-20 is too small. The
    // comparisons are negated so that NaN counts as undefined too.
    if (!(std::min(lu2, lv2) > 1e-18 * std::max(lu2, lv2)) || !(len * len > 1e-24 * lu2 * lv2) ||
        len < 1e-300)
        return false;
    for (double &n : Out.N)
        n /= len;
    return true;
}

// The steps are fractions of the way to the centre and grow until one gives a normal, so the
// nearest that works is taken. At U = 0 in the domain [0, 1] the first step moves to 5e-8. N is
// zero when all of them fail.
void SrfEvaluator::NormalNearDegenerate(double U, double V, double N[3]) const
{
    const double cu = 0.5 * (UMin() + UMax()), cv = 0.5 * (VMin() + VMax());
    for (double step : {1e-7, 1e-5, 1e-3, 1e-2}) {
        SrfSample s;
        Coefs bu, bv;
        Basis(0, U + (cu - U) * step, true, bu);
        Basis(1, V + (cv - V) * step, true, bv);
        double x[4], xu[4], xv[4];
        Combine(bu, bv, true, x, xu, xv);
        if (Finish(x, xu, xv, true, s)) {
            std::copy(s.N, s.N + 3, N);
            return;
        }
    }
    N[0] = N[1] = N[2] = 0.0;
}

void SrfEvaluator::EvalPoint(double U, double V, bool Normal, SrfSample &Out) const
{
    Coefs bu, bv;
    Basis(0, U, Normal, bu);
    Basis(1, V, Normal, bv);
    double x[4], xu[4], xv[4];
    Combine(bu, bv, Normal, x, xu, xv);
    if (!Finish(x, xu, xv, Normal, Out))
        NormalNearDegenerate(U, V, Out.N);
}

void SrfEvaluator::EvalPartials(double U, double V, double P[3], double Su[3], double Sv[3]) const
{
    Coefs bu, bv;
    Basis(0, U, true, bu);
    Basis(1, V, true, bv);
    double x[4], xu[4], xv[4];
    Combine(bu, bv, true, x, xu, xv);
    const double w = x[0] != 0.0 ? x[0] : 1.0;
    for (int c = 0; c < 3; ++c) {
        P[c] = x[c + 1] / w;
        Su[c] = (xu[c + 1] - P[c] * xu[0]) / w;
        Sv[c] = (xv[c + 1] - P[c] * xv[0]) / w;
    }
}

void SrfEvaluator::CombineRow(int Along, const Coefs &C, double *Row) const
{
    tensor::grid_detail::CombineLine(tensor::ViewOfSpline(Spl), Along, 1 - Along, C.First, C.Val,
                                     C.Der, Row);
}

void SrfEvaluator::EvalFromRow(int Along, const double *Row, int First, const double *Val,
                               const double *Der, double U, double V, bool Normal,
                               SrfSample &Out) const
{
    const int ku = Spl.Dir[Along].Order;
    // Each control line takes 8 doubles, so First 2 starts at offset 16. No index is wrapped here,
    // because the row holds EvalLength() lines.
    const double *q0 = Row + static_cast<size_t>(First) * 8;
    double x[4] = {0, 0, 0, 0}, xu[4] = {0, 0, 0, 0}, xv[4] = {0, 0, 0, 0};
    // The partial along the line and the one across it.
    double *along = Along == 0 ? xu : xv, *across = Along == 0 ? xv : xu;
    if (Normal)
        for (int a = 0; a < ku; ++a) {
            const double *q = q0 + static_cast<size_t>(a) * 8;
            for (int c = 0; c < 4; ++c) {
                x[c] += Val[a] * q[c];
                along[c] += Der[a] * q[c];
                across[c] += Val[a] * q[4 + c];
            }
        }
    else
        for (int a = 0; a < ku; ++a) {
            const double *q = q0 + static_cast<size_t>(a) * 8;
            for (int c = 0; c < 4; ++c)
                x[c] += Val[a] * q[c];
        }
    if (!Finish(x, xu, xv, Normal, Out))
        NormalNearDegenerate(U, V, Out.N);
}

void SrfEvaluator::EvalGrid(const double *Us, int NumU, const double *Vs, int NumV, bool Normals,
                            SrfSample *Out) const
{
    if (NumU <= 0 || NumV <= 0)
        return;
    // Bases and the iso-line scratch are kept per thread from grid to grid.
    thread_local tensor::GridScratch scratch;
    const tensor::MeshView view = tensor::ViewOfSpline(Spl);
    // The knots were checked in Init: sampling cannot fail here.
    tensor::SampleAxis(view, 0, Us, NumU, Normals, scratch.Bases[0]);
    tensor::SampleAxis(view, 1, Vs, NumV, Normals, scratch.Bases[1]);
    if (!Normals) {
        tensor::SweepSurface(view, scratch.Bases[0], scratch.Bases[1], false, scratch.Line,
                             [&](const tensor::GridPoint &G) {
                                 Finish(G.X, G.Xu, G.Xv, false,
                                        Out[static_cast<size_t>(G.J) * NumU + G.I]);
                             });
        return;
    }
    // The points come four at a time, their normals are finished so.
    struct Target {
        const SrfEvaluator *Self;
        const double *Us, *Vs;
        int NumU;
        SrfSample *Out;
    } target{this, Us, Vs, NumU, Out};
    // The sink captures nothing and gets its state through Context, which points to target; target
    // stays alive on this stack frame during the sweep.
    const tensor::QuartetSink finish = [](void *Context, const tensor::PointQuartet &Q,
                                          int Count) {
        const Target &t = *static_cast<const Target *>(Context);
        NormalBatch batch;
        const unsigned undefined = FinishNormalBatch(Q, batch);
        // Count tells how many of the quartet's entries are real points, so the others must not be
        // stored.
        for (int l = 0; l < Count; ++l) {
            SrfSample &s = t.Out[static_cast<size_t>(Q.J[l]) * t.NumU + Q.I[l]];
            for (int c = 0; c < 3; ++c) {
                s.P[c] = batch.P[c][l];
                s.N[c] = batch.N[c][l];
            }
            if ((undefined >> l) & 1u)
                t.Self->NormalNearDegenerate(t.Us[Q.I[l]], t.Vs[Q.J[l]], s.N);
        }
    };
    tensor::SweepSurfaceQuartets(view, scratch.Bases[0], scratch.Bases[1], scratch.Line, finish,
                                 &target);
}

// Has to run before Eval, which reads Row and RowV, and again whenever the line is to move.
void IsoRow::Set(double V)
{
    RowV = V;
    Row.resize(static_cast<size_t>(Srf.Spl.Dir[Along].EvalLength()) * 8);
    SrfEvaluator::Coefs across;
    // The derivatives across are combined too, for the normals along the line.
    Srf.Basis(1 - Along, V, true, across);
    Srf.CombineRow(Along, across, Row.data());
}

void IsoRow::Eval(double U, bool Normal, SrfSample &Out) const
{
    SrfEvaluator::Coefs c;
    Srf.Basis(Along, U, Normal, c);
    // EvalFromRow expects surface parameters in the order u, v, so the running and the fixed one
    // trade places for lines along v.
    Srf.EvalFromRow(Along, Row.data(), c.First, c.Val, c.Der, Along == 0 ? U : RowV,
                    Along == 0 ? RowV : U, Normal, Out);
}

} // namespace vorn::vg
