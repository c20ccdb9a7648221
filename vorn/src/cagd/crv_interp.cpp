// Curves through or near points: interpolation and least-squares fitting of
// B-splines to data points with a chosen parametrisation, to given
// parameters and knots, and to another curve.
#include <algorithm>
#include <cmath>
#include <vector>

#include "cagd.h"
#include "cagd/crv_util.h"
#include "common/knot_vectors.h"
#include "common/spline_fit.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;
namespace fit = vorn::fit;

namespace
{

// Data points in Euclidean form (Dim coordinates, the largest any point
// has) with the exactness tag of each.
struct DataPts {
    // Stays 0 until a point type has been read, so 0 after the type pass of ReadPts means the list
    // was empty.
    int Dim = 0;
    std::vector<double> Coords[CAGD_MAX_PT_COORD];
    // Holds one entry per point and gives Count(), so whoever adds a point must push to Exact as
    // well as to the Dim coordinate vectors.
    std::vector<bool> Exact;
    int Count() const { return static_cast<int>(Exact.size()); }
    // Pointers into the buffers of Coords. They must be set after the last push_back, because a
    // growing vector moves its buffer, and a copied DataPts would still point into the original's
    // buffers.
    const double *Row[CAGD_MAX_PT_COORD] = {};
};

// Works in two passes: the first checks the point types and finds the largest dimension, the
// second coerces the points to that dimension, so a list mixing planar and spatial points ends up
// with rows of equal length. A bad type or an empty list is reported as an error and gives false.
bool ReadPts(const CagdCtlPtStruct *PtList, DataPts &Out, bool WithTags)
{
    for (const CagdCtlPtStruct *p = PtList; p != nullptr; p = p->Pnext) {
        if (!CAGD_IS_VALID_PT_TYPE(p->PtType)) {
            VornCagdFatalError(CAGD_ERR_WRONG_PT_TYPE);
            return false;
        }
        Out.Dim = std::max(Out.Dim, CAGD_NUM_OF_PT_COORD(p->PtType));
    }
    if (Out.Dim == 0) {
        VornCagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return false;
    }
    const CagdPointType euclid = CAGD_MAKE_PT_TYPE(false, Out.Dim);
    for (const CagdCtlPtStruct *p = PtList; p != nullptr; p = p->Pnext) {
        double e[CAGD_MAX_PT_SIZE];
        CagdCoercePointsTo(e, euclid, p->Coords, p->PtType);
        // Slot 0 of a coerced point is reserved for the weight, so coordinate c sits at e[c + 1].
        for (int c = 0; c < Out.Dim; ++c)
            Out.Coords[c].push_back(e[c + 1]);
        // A point counts as exact when its tag is present and nonzero. A missing tag, a zero tag,
        // or WithTags being false leaves it to be approximated.
        const int tag = AttrIDGetIntAttrib(p->Attr, VORN_ATTR_ID_INTERP_POINT_TAG);
        Out.Exact.push_back(WithTags && tag != VORN_ATTR_MISSING_INT && tag != 0);
    }
    for (int c = 0; c < Out.Dim; ++c)
        Out.Row[c] = Out.Coords[c].data();
    return true;
}

// Copies the coordinates and parameters, so the samples stay valid without D. The exactness flags
// are not part of the samples: callers pass them through fit::Options.
fit::Samples ToSamples(const DataPts &D, const std::vector<double> &Params)
{
    fit::Samples s;
    s.Size = D.Dim;
    s.Params = Params;
    for (int c = 0; c < D.Dim; ++c)
        s.Coords[c] = D.Coords[c];
    return s;
}

// KV must hold as many knots as the new curve's own count, which is larger for a periodic curve,
// since that count decides how many are copied. Pts is indexed from 0 for the first coordinate,
// while Points keeps index 0 for the weight, hence the shift by one.
CagdCrvStruct *MakeCrv(int Len, int Order, bool Periodic, int Dim, const double *KV,
                       const std::vector<double> *Pts)
{
    CagdCrvStruct *crv = BspPeriodicCrvNew(Len, Order, Periodic, CAGD_MAKE_PT_TYPE(false, Dim));
    if (crv == nullptr) {
        VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    std::copy(KV, KV + CAGD_CRV_KV_LEN(crv), crv->KnotVector);
    for (int c = 0; c < Dim; ++c)
        std::copy(Pts[c].begin(), Pts[c].end(), crv->Points[c + 1]);
    return crv;
}

// Parameters of the data points over [0, 1]; a closed polygon counts the
// segment back to the first point and leaves 1 to it.
std::vector<double> DataParams(const DataPts &D, int Method, bool Closed)
{
    if (!Closed)
        return fit::ParamsOfPoints(D.Row, D.Count(), D.Dim, Method);
    // The first point is appended again so that the closing segment gets its share of the range.
    // With chord-length parameters the four corners of a unit square give 0, 0.25, 0.5, 0.75 and
    // 1.
    std::vector<double> ring[CAGD_MAX_PT_COORD];
    const double *rows[CAGD_MAX_PT_COORD];
    for (int c = 0; c < D.Dim; ++c) {
        ring[c] = D.Coords[c];
        ring[c].push_back(D.Coords[c].front());
        rows[c] = ring[c].data();
    }
    std::vector<double> t = fit::ParamsOfPoints(rows, D.Count() + 1, D.Dim, Method);
    // The last parameter belongs to the repeated first point. Dropping it brings the count back to
    // one parameter per data point, as the samples need.
    t.pop_back();
    return t;
}

// The fit of the points to a spline of Len points and Order over their
// parameters: open knots by averaging, or uniform periodic ones.
CagdCrvStruct *FitData(const DataPts &D, const std::vector<double> &Params, int Len, int Order,
                       bool Periodic, bool EndPtInterp)
{
    fit::Samples samples = ToSamples(D, Params);
    fit::Options opt;
    opt.Exact = D.Exact;
    opt.Periodic = Periodic;
    std::vector<double> kv;
    if (Periodic) {
        // A periodic curve has Order - 1 wrapped control points on top of Len, and the knot count
        // is that sum plus Order. Len 5 with Order 3 gives 7 control points and 10 knots, which is
        // why the next call is given Len + Order - 1.
        kv.resize(static_cast<size_t>(Len + 2 * Order - 1));
        BspKnotUniformPeriodic(Len + Order - 1, Order, kv.data());
    } else {
        kv = fit::KnotsByAveraging(Params, Len, Order);
        // With as many control points as data points the ends are clamped whatever the caller
        // asked for. A periodic fit has no ends, so EndPtInterp has no effect there.
        opt.ClampEnds = EndPtInterp || Len == D.Count();
    }
    std::vector<double> pts[CAGD_MAX_PT_SIZE];
    if (!fit::FitCtlPoints(kv.data(), Len, Order, samples, opt, pts)) {
        VornCagdFatalError(CAGD_ERR_CRV_FAIL_CMPT);
        return nullptr;
    }
    return MakeCrv(Len, Order, Periodic, D.Dim, kv.data(), pts);
}

// Fit to given parameters and knots (Length + Order knots, or Length + 2 Order - 1
// when periodic).
CagdCrvStruct *FitGiven(const CagdCtlPtStruct *PtList, const double *Params, const double *KV,
                        int Length, int Order, VornBType Periodic, bool WithTags)
{
    DataPts d;
    // ReadPts stands last in the chain, so the list is read only once the pointers and sizes have
    // passed. It reports its own errors.
    if (Params == nullptr || KV == nullptr || Order < 1 || Order > CAGD_MAX_ORDER ||
        Length < Order || !ReadPts(PtList, d, WithTags)) {
        if (Params == nullptr || KV == nullptr || Order < 1 || Length < Order)
            VornCagdFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    // Length 6 with Order 4 means 10 knots for an open curve and 13 for a periodic one. The
    // caller's array must be at least this long, as the check below reads all of it.
    const int kvLen = Length + Order + (Periodic ? Order - 1 : 0);
    // Equal neighbours pass, so multiple knots are allowed. The negated comparison also rejects a
    // NaN knot, which a plain "less than" test would let through.
    for (int i = 1; i < kvLen; ++i)
        if (!(KV[i] >= KV[i - 1])) {
            VornCagdFatalError(CAGD_ERR_KNOT_NOT_ORDERED);
            return nullptr;
        }
    // Reads one parameter for each point of the list, so Params must be at least as long as the
    // list. There is no length argument to check this against.
    fit::Samples samples = ToSamples(d, std::vector<double>(Params, Params + d.Count()));
    fit::Options opt;
    opt.Exact = d.Exact;
    opt.Periodic = Periodic != FALSE;
    std::vector<double> pts[CAGD_MAX_PT_SIZE];
    if (!fit::FitCtlPoints(KV, Length, Order, samples, opt, pts)) {
        VornCagdFatalError(CAGD_ERR_CRV_FAIL_CMPT);
        return nullptr;
    }
    return MakeCrv(Length, Order, Periodic != FALSE, d.Dim, KV, pts);
}

} // namespace

extern "C" {

// Maps the knots affinely so that the first lands on TMin and the last on TMax.
void BspKnotAffineTrans2(double *KV, int Len, double TMin, double TMax)
{
    if (KV == nullptr || Len < 1)
        return;
    // Knots without a positive span cannot be scaled, as that would divide by zero, so they all
    // collapse to TMin. A single knot takes this path too.
    if (!(KV[Len - 1] > KV[0])) {
        std::fill(KV, KV + Len, TMin);
        return;
    }
    BspKnotAffineTrans(KV, Len, TMin, TMax);
}

// Chooses the parameters and knots itself, from ParamType and the point list. With CrvSize zero or
// negative the curve gets one control point per data point, and a smaller positive size gives a
// least-squares fit in which the points tagged exact are passed on as such.
CagdCrvStruct *BspCrvInterpPts2(const CagdCtlPtStruct *PtList, int Order, int CrvSize,
                                CagdParametrizationType ParamType, VornBType Periodic,
                                VornBType EndPtInterp)
{
    return vorn::GuardedEntry("BspCrvInterpPts2", [&]() -> CagdCrvStruct * {
        DataPts d;
        if (!ReadPts(PtList, d, true))
            return nullptr;
        const int n = d.Count();
        const int len = CrvSize <= 0 ? n : CrvSize;
        // More control points than data points would leave the fit underdetermined, so such a size
        // is refused instead of being reduced.
        if (n < 2 || len > n || Order < 1 || (Periodic && len < 2)) {
            VornCagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
            return nullptr;
        }
        // A high order is lowered without an error: three points asked for with Order 4 give a
        // curve of order 3. Callers must read the order from the result.
        const int order = std::min({Order, len, CAGD_MAX_ORDER});
        return FitData(d, DataParams(d, ParamType, Periodic != FALSE), len, order, Periodic != FALSE,
                       EndPtInterp != FALSE);
    });
}

// Uses the caller's parameters and knots and ignores the tags on the points, so no point is marked
// exact. BspCrvInterpPts3 is the same fit with the tags honoured.
CagdCrvStruct *BspCrvInterpolate(const CagdCtlPtStruct *PtList, const double *Params,
                                 const double *KV, int Length, int Order, VornBType Periodic)
{
    return vorn::GuardedEntry("BspCrvInterpolate", [&]() -> CagdCrvStruct * {
        return FitGiven(PtList, Params, KV, Length, Order, Periodic, false);
    });
}

CagdCrvStruct *BspCrvInterpPts3(const CagdCtlPtStruct *PtList, const double *Params,
                                const double *KV, int Length, int Order, VornBType Periodic)
{
    return vorn::GuardedEntry("BspCrvInterpPts3", [&]() -> CagdCrvStruct * {
        return FitGiven(PtList, Params, KV, Length, Order, Periodic, true);
    });
}

// Samples Crv evenly over its domain and fits a new curve of the given Order and Size to the
// samples. The result is Euclidean even for a rational Crv, and its parameters run over [0, 1]
// instead of the domain of Crv. Err is written only when EvalError is set and the fit succeeded.
CagdCrvStruct *BspCrvFitLstSqr(const CagdCrvStruct *Crv, int Order, int Size, VornBType Periodic,
                               CagdParametrizationType ParamType, VornBType EndPtInterp,
                               VornBType EvalError, double *Err)
{
    return vorn::GuardedEntry("BspCrvFitLstSqr", [&]() -> CagdCrvStruct * {
        if (!CheckCrv(Crv))
            return nullptr;
        if (Order < 1 || Order > CAGD_MAX_ORDER || Size < Order || (Periodic && Size < 2)) {
            VornCagdFatalError(CAGD_ERR_WRONG_ORDER);
            return nullptr;
        }
        double t0, t1;
        CrvDomain(Crv, t0, t1);
        // Size 10 takes 100 samples and Size 40 takes 160, so there are at least four samples per
        // control point.
        const int count = std::max(4 * Size, 100);
        const bool closed = Periodic != FALSE;
        DataPts d;
        d.Dim = CAGD_NUM_OF_PT_COORD(Crv->PType);
        const CagdPointType euclid = CAGD_MAKE_PT_TYPE(false, d.Dim);
        std::vector<double> own;
        double buf[CAGD_MAX_PT_SIZE], e[CAGD_MAX_PT_SIZE];
        for (int i = 0; i < count; ++i) {
            // A closed curve repeats its first point at t1, so its samples stop one step short:
            // 100 samples over [0, 1] end at 0.99. An open curve divides by count - 1 and its last
            // sample falls on t1.
            const double t = t0 + (t1 - t0) * i / (closed ? count : count - 1);
            // A rational evaluation writes the weight first, so it starts at slot 0. Otherwise the
            // output starts at slot 1, which keeps the coordinates where the coercion below
            // expects them.
            if (!CagdCrvEvalToData(Crv, t, buf + (CAGD_IS_RATIONAL_PT(Crv->PType) ? 0 : 1)))
                return nullptr;
            CagdCoercePointsTo(e, euclid, buf, Crv->PType);
            for (int c = 0; c < d.Dim; ++c)
                d.Coords[c].push_back(e[c + 1]);
            d.Exact.push_back(false);
            // The sample's place in the domain scaled to [0, 1], the same range that DataParams
            // yields, so the two sets of parameters are interchangeable below.
            own.push_back(static_cast<double>(i) / (closed ? count : count - 1));
        }
        // The samples did not come through ReadPts, so the row pointers that DataParams reads must
        // be set here, after the last push_back.
        for (int c = 0; c < d.Dim; ++c)
            d.Row[c] = d.Coords[c].data();
        // A curve tagged to keep its parametrisation is sampled at its own parameters.
        const int keep = AttrIDGetIntAttrib(Crv->Attr, VORN_ATTR_ID_INTERP_CURVE_TAG);
        const std::vector<double> params =
            keep != VORN_ATTR_MISSING_INT && keep != 0 ? own : DataParams(d, ParamType, closed);
        CagdCrvStruct *out = FitData(d, params, Size, Order, closed, EndPtInterp != FALSE);
        if (out != nullptr && EvalError && Err != nullptr) {
            // The error is the largest distance at the samples, between points of equal parameter.
            // It sees nothing between the samples, and coordinates beyond the third are left out,
            // as p has room for three.
            double worst = 0.0, p[3];
            for (int i = 0; i < count; ++i) {
                CagdCrvEvalToE3(out, params[static_cast<size_t>(i)], p);
                double d2 = 0.0;
                for (int c = 0; c < std::min(d.Dim, 3); ++c)
                    d2 += (p[c] - d.Coords[c][static_cast<size_t>(i)]) *
                          (p[c] - d.Coords[c][static_cast<size_t>(i)]);
                worst = std::max(worst, std::sqrt(d2));
            }
            *Err = worst;
        }
        return out;
    });
}

// Builds the curve directly, without solving a system. The control points of Crv are taken as the
// points to pass through, while its order and knots are not read. The result is a Euclidean
// quadratic, and TangentScale 0 puts both points of a pair on the data point itself, giving a
// corner there.
CagdCrvStruct *CagdCrvQuadDirectInterp(const CagdCrvStruct *Crv, double TangentScale)
try {
    if (!CheckCrv(Crv))
        return nullptr;
    const int n = Crv->Length;
    const bool closed = Crv->Periodic != FALSE;
    if (n < 2) {
        VornCagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return nullptr;
    }
    const int dim = CAGD_NUM_OF_PT_COORD(Crv->PType);
    const CagdPointType euclid = CAGD_MAKE_PT_TYPE(false, dim);
    std::vector<std::vector<double>> q(static_cast<size_t>(n),
                                       std::vector<double>(static_cast<size_t>(dim)));
    double in[CAGD_MAX_PT_SIZE], e[CAGD_MAX_PT_SIZE];
    for (int i = 0; i < n; ++i) {
        // A curve that is not rational has no weight row to read, so slot 0 is filled with 1.
        for (int c = 0; c <= dim; ++c)
            in[c] = c == 0 ? (CAGD_IS_RATIONAL_PT(Crv->PType) ? Crv->Points[0][i] : 1.0)
                           : Crv->Points[c][i];
        CagdCoercePointsTo(e, euclid, in, Crv->PType);
        for (int c = 0; c < dim; ++c)
            q[static_cast<size_t>(i)][static_cast<size_t>(c)] = e[c + 1];
    }
    // Every inner point Q_i becomes the pair Q_i -+ (Scale / 8) (Q_{i+1} - Q_{i-1})
    // of control points, whose midpoint a uniform quadratic B-spline passes
    // through with that tangent (Scale 1: the Catmull-Rom tangent); open ends
    // are control points of their own.
    const auto tangent = [&](int i, int c) {
        // The index wraps for closed curves: neighbour -1 of point 0 becomes point n - 1. On an
        // open curve the tangent is asked for at inner points only, so no wrapping takes place.
        const auto at = [&](int k) {
            return q[static_cast<size_t>((k + n) % n)][static_cast<size_t>(c)];
        };
        return at(i + 1) - at(i - 1);
    };
    // Five points give 10 control points when closed and 8 when open, that is three inner pairs
    // and the two ends.
    const int len = closed ? 2 * n : 2 * n - 2;
    CagdCrvStruct *out = BspPeriodicCrvNew(len, 3, closed, euclid);
    if (out == nullptr) {
        VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    // The argument counts the two wrapped control points of a periodic curve of order 3, hence len
    // + 2.
    if (closed)
        BspKnotUniformPeriodic(len + 2, 3, out->KnotVector);
    else
        BspKnotUniformOpen(len, 3, out->KnotVector);
    int k = 0;
    for (int i = 0; i < n; ++i) {
        const bool first = !closed && i == 0, last = !closed && i == n - 1;
        for (int side : {-1, 1}) {
            // An open end yields one control point instead of a pair: the first point skips its
            // backward side and the last its forward side. This keeps k in step with len.
            if ((first && side < 0) || (last && side > 0))
                continue;
            for (int c = 0; c < dim; ++c) {
                // With scale 1 and neighbouring values 0, 1 and 4, the offset at the middle one is
                // 0.125 * 4 = 0.5. The pair is then 0.5 and 1.5, whose midpoint is the data value
                // 1.
                const double offset =
                    first || last ? 0.0 : side * 0.125 * TangentScale * tangent(i, c);
                out->Points[c + 1][k] = q[static_cast<size_t>(i)][static_cast<size_t>(c)] + offset;
            }
            ++k;
        }
    }
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
