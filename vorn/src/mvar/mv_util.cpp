// Shared checks, domains and line mapping of the multivariate operations (mv_util.h).
#include "mvar/mv_util.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/bsp_basis.h"
#include "common/ctl_mesh.h"

namespace vorn::mvar {

namespace {

// Validates multivariate records, builds new ones, runs curve operations over the lines of a
// control mesh, and evaluates the tensor product from basis rows. CheckMV belongs before the rest:
// later functions index arrays, knots and strides without checking them again. MapLines copies
// each line into a curve with LineCurve, applies the operation, shapes its outputs from the first
// result with ShapeForLines and writes results back with StoreLine; ToOpenBspline is built on it.
// For evaluation, SampleRow fills one DirRow per direction and ContractRows sums over their
// product. Failures come back as null or false.
bool CheckKnots(const MvarMVStruct *MV, int d)
{
    const double *kv = MV->KnotVectors != nullptr ? MV->KnotVectors[d] : nullptr;
    if (kv == nullptr) {
        VornMvarFatalError(CAGD_ERR_INVALID_KV);
        return false;
    }
    const int len = MVAR_MVAR_KV_LEN(MV, d);
    // Equal neighbours pass, since multiple knots are legal. The negated comparison also rejects
    // NaN, for which every ordering test is false.
    for (int i = 1; i < len; ++i)
        if (!(kv[i] >= kv[i - 1])) {
            VornMvarFatalError(CAGD_ERR_KNOT_NOT_ORDERED);
            return false;
        }
    if (!(kv[0] == kv[0]) || !(kv[EvalLength(MV, d)] > kv[MV->Orders[d] - 1])) {
        VornMvarFatalError(CAGD_ERR_WRONG_DOMAIN);
        return false;
    }
    return true;
}

// The curve record of one line along Dir (points copied in).
CagdCrvStruct *LineCurve(const MvarMVStruct *MV, int Dir, int Start)
{
    const int len = MV->Lengths[Dir];
    CagdCrvStruct *crv = nullptr;
    // Power-basis input never gets here, because MapLines converts it first; what is not a
    // B-spline is therefore Bezier.
    if (MV->GType == MVAR_BSPLINE_TYPE) {
        crv = BspPeriodicCrvNew(len, MV->Orders[Dir], MV->Periodic[Dir], MV->PType);
        if (crv != nullptr)
            std::memcpy(crv->KnotVector, MV->KnotVectors[Dir], sizeof(double) * MVAR_MVAR_KV_LEN(MV, Dir));
    }
    else
        crv = BzrCrvNew(len, MV->PType);
    if (crv == nullptr)
        return nullptr;
    // Neighbours on the line lie stride entries apart: in a 3 x 4 mesh with strides 1 and 3, Dir 1
    // from Start 2 reads entries 2, 5, 8 and 11. Rational points are copied with their weights and
    // not divided, which keeps the operation linear in the control points.
    const int stride = MV->SubSpaces[Dir];
    for (int c = FirstCoord(MV->PType); c <= CAGD_NUM_OF_PT_COORD(MV->PType); ++c)
        for (int i = 0; i < len; ++i)
            crv->Points[c][i] = MV->Points[c][Start + i * stride];
    return crv;
}

// CAGD_MAX_ORDER zeros then as many ones: from entry CAGD_MAX_ORDER - k on,
// the knots of a Bezier direction of order k.
struct BezierKnotTable {
    double Knots[2 * CAGD_MAX_ORDER];
    BezierKnotTable()
    {
        for (int i = 0; i < CAGD_MAX_ORDER; ++i) {
            Knots[i] = 0.0;
            Knots[CAGD_MAX_ORDER + i] = 1.0;
        }
    }
};
const BezierKnotTable kBezierKnots;

const double *BezierKnotsOfOrder(int Order)
{
    // Order 3 starts three entries before the ones, giving 0 0 0 1 1 1. SampleRow can thus
    // evaluate a Bezier direction without allocating knots. The table is shared and must not be
    // freed.
    return kBezierKnots.Knots + CAGD_MAX_ORDER - Order;
}

// The knots a Bezier direction of that order has as a B-spline.
double *BezierKnots(int Order)
{
    // Unlike BezierKnotsOfOrder this returns a block of its own, because it becomes part of a
    // record that releases its knots.
    auto *kv = static_cast<double *>(VornMalloc(sizeof(double) * 2 * Order));
    if (kv == nullptr)
        return nullptr;
    for (int i = 0; i < Order; ++i) {
        kv[i] = 0.0;
        kv[Order + i] = 1.0;
    }
    return kv;
}

// An empty multivariate shaped like MV except along Dir, which takes the
// shape of Crv.
MvarMVStruct *ShapeForLines(const MvarMVStruct *MV, int Dir, const CagdCrvStruct *Crv)
{
    // One B-spline side is enough to make the whole result a B-spline, since a record has a single
    // kind for all directions. The Bezier directions then receive explicit knots below.
    const bool bspline = MV->GType == MVAR_BSPLINE_TYPE || Crv->GType == CAGD_CBSPLINE_TYPE;
    int lengths[kMaxDim], orders[kMaxDim];
    for (int d = 0; d < MV->Dim; ++d) {
        lengths[d] = d == Dir ? Crv->Length : MV->Lengths[d];
        // A periodic direction may be of a higher order than its length; the
        // record is made with a valid order and takes the real one below.
        orders[d] = d == Dir ? std::min(Crv->Order, Crv->Length)
                             : std::min(MV->Orders[d], MV->Lengths[d]);
    }
    MvarMVStruct *out = NewShape(bspline ? MVAR_BSPLINE_TYPE : MVAR_BEZIER_TYPE, MV->PType,
                                 MV->Dim, lengths, orders);
    if (out == nullptr || !bspline)
        return out;
    for (int d = 0; d < MV->Dim; ++d) {
        double *kv = nullptr;
        if (d == Dir) {
            out->Orders[d] = Crv->Order;
            out->Periodic[d] = Crv->Periodic;
            kv = Crv->GType == CAGD_CBSPLINE_TYPE
                     ? vorn::CopyDoubles(Crv->KnotVector, CAGD_CRV_KV_LEN(Crv))
                     : BezierKnots(Crv->Order);
        }
        else {
            out->Orders[d] = MV->Orders[d];
            out->Periodic[d] = MV->Periodic[d];
            kv = MV->GType == MVAR_BSPLINE_TYPE
                     ? vorn::CopyDoubles(MV->KnotVectors[d], MVAR_MVAR_KV_LEN(MV, d))
                     : BezierKnots(MV->Orders[d]);
        }
        // The partly filled record is still owned here, so it goes before the failure is passed
        // on.
        if (kv == nullptr) {
            MvarMVFree(out);
            return nullptr;
        }
        // The knots made by the constructor belong to the provisional order and no periodicity, so
        // they are released and replaced, not overwritten in place.
        VornFree(out->KnotVectors[d]);
        out->KnotVectors[d] = kv;
    }
    return out;
}

bool SameShape(const CagdCrvStruct *A, const CagdCrvStruct *B)
{
    if (A->GType != B->GType || A->Length != B->Length || A->Order != B->Order ||
        A->Periodic != B->Periodic)
        return false;
    // The comparison is bitwise, so knots differing only in the last digit count as different
    // shapes. Length, order and periodicity already agree at this point, so A's knot count holds
    // for B too.
    return A->GType != CAGD_CBSPLINE_TYPE ||
           std::memcmp(A->KnotVector, B->KnotVector, sizeof(double) * CAGD_CRV_KV_LEN(A)) == 0;
}

// Start must be an index into MV's own mesh, not the source's, and Crv must have MV's length along
// Dir.
void StoreLine(MvarMVStruct *MV, int Dir, int Start, const CagdCrvStruct *Crv)
{
    const int stride = MV->SubSpaces[Dir];
    for (int c = FirstCoord(MV->PType); c <= CAGD_NUM_OF_PT_COORD(MV->PType); ++c)
        for (int i = 0; i < Crv->Length; ++i)
            MV->Points[c][Start + i * stride] = Crv->Points[c][i];
}

} // namespace

bool CheckMV(const MvarMVStruct *MV)
{
    if (MV == nullptr ||
        (MV->GType != MVAR_BEZIER_TYPE && MV->GType != MVAR_BSPLINE_TYPE &&
         MV->GType != MVAR_POWER_TYPE)) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return false;
    }
    if (!CAGD_IS_VALID_PT_TYPE(MV->PType)) {
        VornMvarFatalError(CAGD_ERR_UNSUPPORT_PT);
        return false;
    }
    // The arrays must be known to exist before the loop over the directions reads them, and Dim
    // must be within kMaxDim because other functions size stack arrays by it.
    if (MV->Dim < 1 || MV->Dim > kMaxDim || MV->Lengths == nullptr || MV->Orders == nullptr ||
        MV->SubSpaces == nullptr || MV->Periodic == nullptr) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return false;
    }
    for (int c = FirstCoord(MV->PType); c <= CAGD_NUM_OF_PT_COORD(MV->PType); ++c)
        if (MV->Points[c] == nullptr) {
            VornMvarFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
            return false;
        }
    for (int d = 0; d < MV->Dim; ++d) {
        const int len = MV->Lengths[d], order = MV->Orders[d];
        if (order < 1 || order > CAGD_MAX_ORDER || len < 1 ||
            (MV->GType != MVAR_BSPLINE_TYPE && order != len) ||
            (MV->GType == MVAR_BSPLINE_TYPE && !MV->Periodic[d] && order > len)) {
            VornMvarFatalError(CAGD_ERR_WRONG_ORDER);
            return false;
        }
        // The knots come after the order test because CheckKnots uses the order and length as
        // indices into them.
        if (MV->GType == MVAR_BSPLINE_TYPE && !CheckKnots(MV, d))
            return false;
    }
    return true;
}

bool CheckDir(const MvarMVStruct *MV, int Dir)
{
    if (Dir < 0 || Dir >= MV->Dim) {
        VornMvarFatalError(CAGD_ERR_DIR_NOT_VALID);
        return false;
    }
    return true;
}

void DirDomain(const MvarMVStruct *MV, int Dir, double &Min, double &Max)
{
    if (MV->GType == MVAR_BSPLINE_TYPE) {
        // With order 3 and 5 points the domain is knots 2 to 5; if the direction is periodic,
        // EvalLength is 5 + 2 = 7 and it ends at knot 7.
        Min = MV->KnotVectors[Dir][MV->Orders[Dir] - 1];
        Max = MV->KnotVectors[Dir][EvalLength(MV, Dir)];
    }
    else {
        Min = 0.0;
        Max = 1.0;
    }
}

bool ClampParam(double &t, double Min, double Max)
{
    // The tolerance grows with the larger domain end but never falls below CAGD_PARAM_TOL: on [0,
    // 500] it is 500 times that, on [0, 0.1] just that.
    const double tol = CAGD_PARAM_TOL * std::max({1.0, std::fabs(Min), std::fabs(Max)});
    // Written as a negation so that a NaN parameter is refused instead of slipping through.
    if (!(t >= Min - tol && t <= Max + tol)) {
        VornMvarFatalError(CAGD_ERR_WRONG_DOMAIN);
        return false;
    }
    t = std::clamp(t, Min, Max);
    return true;
}

MvarMVStruct *NewShape(MvarGeomType GType, CagdPointType PType, int Dim, const int *Lengths,
                       const int *Orders)
{
    if (Dim > kMaxDim) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    // Orders count only for a B-spline; the other kinds are made from their lengths alone.
    return GType == MVAR_BSPLINE_TYPE ? MvarBspMVNew(Dim, Lengths, Orders, PType)
                                      : MvarMVNew(Dim, GType, PType, Lengths);
}

MvarMVStruct *BuildMV(MvarGeomType GType, CagdPointType PType, int Dim, const int *Lengths,
                      const int *Orders, const VornBType *Periodic, const double *const *KVs)
{
    if (Dim < 1 || Dim > kMaxDim) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    int orders[kMaxDim];
    // A periodic direction may have order 4 with 3 points. The constructor is given order 3 here,
    // and the real order is set afterwards.
    for (int d = 0; d < Dim; ++d)
        orders[d] = std::min(Orders[d], Lengths[d]);
    MvarMVStruct *mv = NewShape(GType, PType, Dim, Lengths, orders);
    if (mv == nullptr || GType != MVAR_BSPLINE_TYPE)
        return mv;
    for (int d = 0; d < Dim; ++d) {
        // Order and periodic flag must be in place before the knots are copied, because the knot
        // count is taken from mv itself.
        mv->Orders[d] = Orders[d];
        mv->Periodic[d] = Periodic != nullptr && Periodic[d] ? TRUE : FALSE;
        double *kv = vorn::CopyDoubles(KVs[d], MVAR_MVAR_KV_LEN(mv, d));
        if (kv == nullptr) {
            MvarMVFree(mv);
            return nullptr;
        }
        VornFree(mv->KnotVectors[d]);
        mv->KnotVectors[d] = kv;
    }
    return mv;
}

const MvarMVStruct *NonPower(const MvarMVStruct *MV, MVPtr &Holder)
{
    if (MV->GType != MVAR_POWER_TYPE)
        return MV;
    // The converted record belongs to Holder, so the returned pointer is good only as long as
    // Holder lives and is not reset.
    Holder.reset(MvarCnvrtPwr2BzrMV(MV));
    return Holder.get();
}

MvarMVStruct *ToOpenBspline(const MvarMVStruct *MV)
{
    MVPtr holder;
    const MvarMVStruct *src = NonPower(MV, holder);
    if (src == nullptr)
        return nullptr;
    // A B-spline source is copied so that cur is always owned here and can be replaced direction
    // by direction without touching the input.
    MVPtr cur(src->GType == MVAR_BEZIER_TYPE ? MvarCnvrtBzr2BspMV(src) : MvarMVCopy(src));
    for (int d = 0; cur != nullptr && d < cur->Dim; ++d) {
        const double *kv = cur->KnotVectors[d];
        const int k = cur->Orders[d], n = EvalLength(cur.get(), d);
        // As the knots are ordered, comparing the outer two of each end group covers the whole
        // group: for order 3 and 5 points, knots 0 and 2, then 5 and 7.
        const bool open = !cur->Periodic[d] && kv[0] == kv[k - 1] && kv[n] == kv[n + k - 1];
        if (open)
            continue;
        // MapLines finishes reading the old record before reset frees it. A failure leaves cur
        // null, which ends the loop and returns null.
        cur.reset(MapLines(cur.get(), d, [](const CagdCrvStruct *Crv) {
            return CagdCnvrtFloat2OpenCrv(Crv);
        }));
    }
    return cur.release();
}

int LineStart(const MvarMVStruct *MV, int Dir, int Line)
{
    // Line counts the mesh positions with index 0 along Dir, in mesh order.
    const int stride = MV->SubSpaces[Dir];
    const int below = Line % stride, above = Line / stride;
    return below + above * stride * MV->Lengths[Dir];
}

MvarMVStruct *MapLines(const MvarMVStruct *MV, int Dir, const CrvOp &Op)
{
    MVPtr holder;
    const MvarMVStruct *src = NonPower(MV, holder);
    if (src == nullptr)
        return nullptr;
    const int lines = NumLines(src, Dir);
    std::vector<MvarMVStruct *> outs;
    // Until the end the outputs are separate records, not a chain, so each one is freed by itself.
    auto freeOuts = [&outs]() {
        for (MvarMVStruct *mv : outs)
            MvarMVFree(mv);
    };
    CrvPtr first;
    for (int l = 0; l < lines; ++l) {
        const int start = LineStart(src, Dir, l);
        CrvPtr line(LineCurve(src, Dir, start));
        if (line == nullptr) {
            freeOuts();
            return nullptr;
        }
        CrvPtr result(Op(line.get()));
        if (result == nullptr) {
            freeOuts();
            return nullptr;
        }
        // The first line's result fixes how many outputs there are and the shape of each; later
        // lines are only compared against it.
        if (l == 0) {
            for (const CagdCrvStruct *c = result.get(); c != nullptr; c = c->Pnext) {
                MvarMVStruct *shape = ShapeForLines(src, Dir, c);
                if (shape == nullptr) {
                    freeOuts();
                    return nullptr;
                }
                outs.push_back(shape);
            }
        }
        const CagdCrvStruct *c = result.get();
        const CagdCrvStruct *f = l == 0 ? nullptr : first.get();
        // c walks this line's results and f the first line's, in step with the outputs. A chain
        // that ends early leaves c null and is reported as a mismatch.
        for (size_t k = 0; k < outs.size(); ++k, c = c->Pnext) {
            if (c == nullptr || c->PType != src->PType || (f != nullptr && !SameShape(f, c))) {
                VornMvarFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
                freeOuts();
                return nullptr;
            }
            StoreLine(outs[k], Dir, LineStart(outs[k], Dir, l), c);
            if (f != nullptr)
                f = f->Pnext;
        }
        // The first chain is kept alive as the reference for SameShape on the remaining lines.
        if (l == 0)
            first = std::move(result);
    }
    for (size_t k = 0; k + 1 < outs.size(); ++k)
        outs[k]->Pnext = outs[k + 1];
    return outs.empty() ? nullptr : outs.front();
}

bool SampleRow(const MvarMVStruct *MV, int Dir, double t, int Deriv, DirRow &Row)
{
    const int k = MV->Orders[Dir], stride = MV->SubSpaces[Dir];
    Row.Count = k;
    if (MV->GType == MVAR_POWER_TYPE) {
        for (int i = 0; i < k; ++i) {
            Row.Index[i] = i * stride;
            // The constant term is handled apart because at t = 0 it would multiply zero by an
            // infinite power and give NaN. For order 3 and t = 2 the values are 1, 2, 4 and the
            // derivatives 0, 1, 4.
            Row.Basis[i] = Deriv == 0 ? std::pow(t, i) : (i == 0 ? 0.0 : i * std::pow(t, i - 1));
        }
        return true;
    }
    // There is room for two rows of k entries, values then first derivatives, so Deriv must be 0
    // or 1; row Deriv starts at Deriv * k.
    double derivs[2 * CAGD_MAX_ORDER];
    if (MV->GType == MVAR_BEZIER_TYPE) {
        // Span k - 1 is the last zero knot, the start of the only non-empty interval.
        bsp::BasisFuncDerivs(BezierKnotsOfOrder(k), k, k - 1, t, Deriv, derivs);
        for (int i = 0; i < k; ++i) {
            Row.Index[i] = i * stride;
            Row.Basis[i] = derivs[Deriv * k + i];
        }
        return true;
    }
    const double *kv = MV->KnotVectors[Dir];
    const int n = EvalLength(MV, Dir);
    const int span = bsp::FindSpan(kv, n, k, t);
    if (!(kv[span] <= kv[span + 1])) {
        VornMvarFatalError(CAGD_ERR_KNOT_NOT_ORDERED);
        return false;
    }
    bsp::BasisFuncDerivs(kv, k, span, t, Deriv, derivs);
    const int len = MV->Lengths[Dir];
    for (int i = 0; i < k; ++i) {
        // The remainder wraps a periodic direction onto its stored points: order 3, 5 points and
        // span 6 give 4, 0, 1. If the order exceeds the length an index can occur twice, and
        // ContractRows adds both shares.
        const int idx = (span - k + 1 + i) % len;
        Row.Index[i] = idx * stride;
        Row.Basis[i] = derivs[Deriv * k + i];
    }
    return true;
}

void ContractRows(const MvarMVStruct *MV, const DirRow *Rows, double *Out)
{
    const int dim = MV->Dim;
    const int first = FirstCoord(MV->PType), last = CAGD_NUM_OF_PT_COORD(MV->PType);
    // Out starts at the first stored coordinate, so a rational result has its weight in Out[0] and
    // is left undivided.
    for (int c = first; c <= last; ++c)
        Out[c - first] = 0.0;
    int idx[kMaxDim] = {0};
    for (;;) {
        double w = 1.0;
        int pos = 0;
        for (int d = 0; d < dim; ++d) {
            w *= Rows[d].Basis[idx[d]];
            pos += Rows[d].Index[idx[d]];
        }
        if (w != 0.0)
            for (int c = first; c <= last; ++c)
                Out[c - first] += w * MV->Points[c][pos];
        // The indices advance like an odometer with direction 0 fastest: a full one returns to
        // zero and carries into the next. Counts 2 and 3 give six terms, and a carry out of the
        // last direction ends the sum.
        int d = 0;
        while (d < dim && ++idx[d] == Rows[d].Count)
            idx[d++] = 0;
        if (d == dim)
            break;
    }
}

} // namespace vorn::mvar
