// Tensor-product splines: shape, records in and out, line-wise curve operations.
#include "common/tensor_spline.h"

#include <algorithm>
#include <memory>

namespace vorn::tensor
{

namespace
{

// Moves curve, surface and trivariate records into the knot-carrying Spline form and back, and
// runs curve routines along one direction of a mesh. The From functions describe their record in a
// RecordView and leave the work to FromRecord; the To functions go through PrepareBasis, allocate
// a record and copy knots and points into it. Power coefficients are converted both ways by
// MapLines, which feeds each line of the mesh to a curve routine and assembles the results. Curves
// made on the way are held by CrvHolder, so an early return frees them.
struct CrvDeleter {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFreeList(Crv); }
};
using CrvHolder = std::unique_ptr<CagdCrvStruct, CrvDeleter>;

// Records keep the weight in Points[0] and x in Points[1]; a polynomial record starts at 1. Spline
// packs its arrays from 0, so stored coordinate c pairs with Points[first + c]: Coords[0] is the
// weight when rational, x otherwise.
inline int FirstCoord(CagdPointType PType)
{
    return CAGD_IS_RATIONAL_PT(PType) ? 0 : 1;
}

// What the public records share, direction by direction.
struct RecordView {
    int Dims;
    CagdPointType PType;
    bool BSpline, Power;
    int Length[kMaxDims], Order[kMaxDims];
    bool Periodic[kMaxDims];
    const double *KV[kMaxDims];
    double *const *Points;
};

// Builds the spline in a local and moves it into Out last, so Out is unchanged when a power
// conversion fails.
bool FromRecord(const RecordView &R, Spline &Out, ReportFunc Report)
{
    Spline s;
    s.Dims = R.Dims;
    s.PType = R.PType;
    for (int d = 0; d < R.Dims; ++d) {
        Direction &dir = s.Dir[d];
        if (R.BSpline) {
            dir.Order = R.Order[d];
            dir.Length = R.Length[d];
            dir.Periodic = R.Periodic[d];
            // A periodic direction stores Order - 1 further knots for its repeated points: order 4
            // with 6 points has 10 knots, or 13 when periodic.
            const int kvLen = dir.Length + dir.Order + (dir.Periodic ? dir.Order - 1 : 0);
            dir.KV.assign(R.KV[d], R.KV[d] + kvLen);
        } else {
            // Bezier and power records are described by their length alone; their knot pointers
            // and orders are not read.
            SetBezierKnots(dir, R.Length[d]);
        }
    }
    // Has to follow the loop above, since the array sizes come from the direction lengths.
    s.Allocate();
    const int first = FirstCoord(R.PType), n = s.NumPoints();
    for (int c = 0; c < s.Size(); ++c)
        std::copy(R.Points[first + c], R.Points[first + c] + n, s.Coords[c].begin());
    // The basis is a tensor product, so converting one direction after the other converts the
    // whole mesh. Until this loop ends the knots set above describe the result, not the
    // coefficients held.
    if (R.Power)
        for (int d = 0; d < R.Dims; ++d)
            if (!MapLines(s, d, CAGD_CPOWER_TYPE, CagdCnvrtPwr2BzrCrv, s, Report))
                return false;
    Out = std::move(s);
    return true;
}

// The spline as Bezier or power coefficients (every direction Bezier), or as is.
bool PrepareBasis(const Spline &S, Basis B, Spline &Work, const Spline *&Src, ReportFunc Report)
{
    // Src refers to S itself unless a power conversion is needed, and to Work after one. The
    // caller must keep both alive while it uses Src.
    Src = &S;
    if (B == Basis::BSpline)
        return true;
    // Bezier and power records have no place for knots, so a direction with inner knots or without
    // open ends is refused rather than losing its shape.
    for (int d = 0; d < S.Dims; ++d)
        if (!S.Dir[d].IsBezier()) {
            Report(CAGD_ERR_BZR_SRF_EXPECT);
            return false;
        }
    if (B == Basis::Power) {
        Work = S;
        for (int d = 0; d < S.Dims; ++d)
            if (!MapLines(Work, d, CAGD_CBEZIER_TYPE, CagdCnvrtBzr2PwrCrv, Work, Report))
                return false;
        Src = &Work;
    }
    return true;
}

void CopyPointsOut(const Spline &S, double *const *Points)
{
    const int first = FirstCoord(S.PType);
    for (int c = 0; c < S.Size(); ++c)
        std::copy(S.Coords[c].begin(), S.Coords[c].end(), Points[first + c]);
}

} // namespace

// Equal length and order give a single span, but the ends matter too: order 3 with knots 0 1 2 3 4
// 5 also has one span, yet its points are not Bezier points.
bool Direction::IsBezier() const
{
    return !Periodic && Length == Order && HasOpenEnds();
}

// The periodic test comes first because such a knot vector is longer than the Length + Order knots
// the call is told about.
bool Direction::HasOpenEnds() const
{
    return !Periodic && BspKnotHasOpenEC(KV.data(), Length, Order);
}

void SetBezierKnots(Direction &D, int Order)
{
    D.Order = Order;
    D.Length = Order;
    D.Periodic = false;
    // Order 3 gives 0 0 0 1 1 1, so the domain, from KV[2] to KV[3], is [0, 1].
    D.KV.assign(static_cast<size_t>(2 * Order), 0.0);
    std::fill(D.KV.begin() + Order, D.KV.end(), 1.0);
}

int Spline::NumPoints() const
{
    int n = 1;
    for (int d = 0; d < Dims; ++d)
        n *= Dir[d].Length;
    return n;
}

// Distance between neighbours along d, the product of the lengths before it: lengths 4, 3, 2 give
// strides 1, 4 and 12.
int Spline::Stride(int d) const
{
    int stride = 1;
    for (int e = 0; e < d; ++e)
        stride *= Dir[e].Length;
    return stride;
}

int Spline::LineStart(int d, int Line) const
{
    int start = 0;
    for (int e = 0; e < Dims; ++e) {
        if (e == d)
            continue;
        const int len = Dir[e].Length;
        start += (Line % len) * Stride(e);
        Line /= len;
    }
    return start;
}

// Overwrites existing points with zeros and empties the arrays the point type does not use. Dims,
// PType and the lengths must be final before the call.
void Spline::Allocate()
{
    const size_t n = static_cast<size_t>(NumPoints());
    for (int c = 0; c < CAGD_MAX_PT_SIZE; ++c)
        Coords[c].assign(c < Size() ? n : 0, 0.0);
}

Spline Spline::ShapeOf(const Spline &S)
{
    Spline shape;
    shape.Dims = S.Dims;
    shape.PType = S.PType;
    for (int d = 0; d < S.Dims; ++d)
        shape.Dir[d] = S.Dir[d];
    return shape;
}

bool FromSrf(const CagdSrfStruct *Srf, Spline &Out, ReportFunc Report)
{
    // Zeroed so that the unused third direction holds no stray values; FromRecord looks at the
    // first Dims entries only.
    RecordView r{};
    r.Dims = 2;
    r.PType = Srf->PType;
    r.BSpline = CAGD_IS_BSPLINE_SRF(Srf);
    r.Power = CAGD_IS_POWER_SRF(Srf);
    r.Length[0] = Srf->ULength;
    r.Length[1] = Srf->VLength;
    r.Order[0] = Srf->UOrder;
    r.Order[1] = Srf->VOrder;
    r.Periodic[0] = Srf->UPeriodic != FALSE;
    r.Periodic[1] = Srf->VPeriodic != FALSE;
    r.KV[0] = Srf->UKnotVector;
    r.KV[1] = Srf->VKnotVector;
    r.Points = Srf->Points;
    return FromRecord(r, Out, Report);
}

bool FromTV(const TrivTVStruct *TV, Spline &Out, ReportFunc Report)
{
    RecordView r{};
    r.Dims = 3;
    r.PType = TV->PType;
    r.BSpline = TV->GType == TRIV_TVBSPLINE_TYPE;
    r.Power = TV->GType == TRIV_TVPOWER_TYPE;
    const int lengths[3] = {TV->ULength, TV->VLength, TV->WLength};
    const int orders[3] = {TV->UOrder, TV->VOrder, TV->WOrder};
    const VornBType periodic[3] = {TV->UPeriodic, TV->VPeriodic, TV->WPeriodic};
    const double *kvs[3] = {TV->UKnotVector, TV->VKnotVector, TV->WKnotVector};
    for (int d = 0; d < 3; ++d) {
        r.Length[d] = lengths[d];
        r.Order[d] = orders[d];
        r.Periodic[d] = periodic[d] != FALSE;
        r.KV[d] = kvs[d];
    }
    r.Points = TV->Points;
    return FromRecord(r, Out, Report);
}

// S must have two directions. The knots are copied for a B-spline result only; the new surface
// belongs to the caller.
CagdSrfStruct *ToSrf(const Spline &S, Basis B, ReportFunc Report)
{
    Spline work;
    const Spline *src = nullptr;
    if (!PrepareBasis(S, B, work, src, Report))
        return nullptr;
    const Direction &u = src->Dir[0], &v = src->Dir[1];
    CagdSrfStruct *srf = nullptr;
    switch (B) {
    case Basis::Bezier:
        srf = BzrSrfNew(u.Length, v.Length, src->PType);
        break;
    case Basis::Power:
        srf = PwrSrfNew(u.Length, v.Length, src->PType);
        break;
    case Basis::BSpline:
        srf = BspPeriodicSrfNew(u.Length, v.Length, u.Order, v.Order, u.Periodic, v.Periodic,
                                src->PType);
        if (srf != nullptr) {
            std::copy(u.KV.begin(), u.KV.end(), srf->UKnotVector);
            std::copy(v.KV.begin(), v.KV.end(), srf->VKnotVector);
        }
        break;
    }
    if (srf == nullptr) {
        Report(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    CopyPointsOut(*src, srf->Points);
    return srf;
}

bool FromCrv(const CagdCrvStruct *Crv, Spline &Out, ReportFunc Report)
{
    RecordView r{};
    r.Dims = 1;
    r.PType = Crv->PType;
    r.BSpline = CAGD_IS_BSPLINE_CRV(Crv);
    r.Power = CAGD_IS_POWER_CRV(Crv);
    r.Length[0] = Crv->Length;
    r.Order[0] = Crv->Order;
    r.Periodic[0] = Crv->Periodic != FALSE;
    r.KV[0] = Crv->KnotVector;
    r.Points = Crv->Points;
    return FromRecord(r, Out, Report);
}

CagdCrvStruct *ToCrv(const Spline &S, Basis B, ReportFunc Report)
{
    // Must outlive src, which may point to it until the points are copied out below.
    Spline work;
    const Spline *src = nullptr;
    if (!PrepareBasis(S, B, work, src, Report))
        return nullptr;
    const Direction &u = src->Dir[0];
    CagdCrvStruct *crv = nullptr;
    switch (B) {
    case Basis::Bezier:
        crv = BzrCrvNew(u.Length, src->PType);
        break;
    case Basis::Power:
        crv = PwrCrvNew(u.Length, src->PType);
        break;
    case Basis::BSpline:
        crv = BspPeriodicCrvNew(u.Length, u.Order, u.Periodic, src->PType);
        if (crv != nullptr)
            std::copy(u.KV.begin(), u.KV.end(), crv->KnotVector);
        break;
    }
    if (crv == nullptr) {
        Report(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    CopyPointsOut(*src, crv->Points);
    return crv;
}

TrivTVStruct *ToTV(const Spline &S, Basis B, ReportFunc Report)
{
    Spline work;
    const Spline *src = nullptr;
    if (!PrepareBasis(S, B, work, src, Report))
        return nullptr;
    const Direction &u = src->Dir[0], &v = src->Dir[1], &w = src->Dir[2];
    TrivTVStruct *tv = nullptr;
    switch (B) {
    case Basis::Bezier:
        tv = TrivBzrTVNew(u.Length, v.Length, w.Length, src->PType);
        break;
    case Basis::Power:
        tv = TrivPwrTVNew(u.Length, v.Length, w.Length, src->PType);
        break;
    case Basis::BSpline:
        tv = TrivBspPeriodicTVNew(u.Length, v.Length, w.Length, u.Order, v.Order, w.Order,
                                  u.Periodic, v.Periodic, w.Periodic, src->PType);
        // The knots can be copied whole because KV includes the extra knots of a periodic
        // direction, for which the record was allocated with the same lengths, orders and flags.
        if (tv != nullptr) {
            std::copy(u.KV.begin(), u.KV.end(), tv->UKnotVector);
            std::copy(v.KV.begin(), v.KV.end(), tv->VKnotVector);
            std::copy(w.KV.begin(), w.KV.end(), tv->WKnotVector);
        }
        break;
    }
    if (tv == nullptr) {
        Report(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    CopyPointsOut(*src, tv->Points);
    return tv;
}

// One curve is allocated and refilled for every line. The first result decides the new shape of
// direction d, and later results must agree with it. Out may be S itself, as FromRecord and
// PrepareBasis use it, because the result is assembled apart and moved in at the end.
bool MapLines(const Spline &S, int d, CagdGeomType LineKind, const CrvOp &Op, Spline &Out,
              ReportFunc Report)
{
    const Direction &dir = S.Dir[d];
    CrvHolder line;
    switch (LineKind) {
    case CAGD_CBEZIER_TYPE:
        line.reset(BzrCrvNew(dir.Length, S.PType));
        break;
    case CAGD_CPOWER_TYPE:
        line.reset(PwrCrvNew(dir.Length, S.PType));
        break;
    default:
        line.reset(BspPeriodicCrvNew(dir.Length, dir.Order, dir.Periodic, S.PType));
        if (line)
            std::copy(dir.KV.begin(), dir.KV.end(), line->KnotVector);
        break;
    }
    if (!line) {
        Report(CAGD_ERR_ALLOC_ERR);
        return false;
    }

    const int size = S.Size(), first = FirstCoord(S.PType), lines = S.NumLines(d);
    const int inStride = S.Stride(d);
    Spline result = Spline::ShapeOf(S);
    for (int l = 0; l < lines; ++l) {
        const int inStart = S.LineStart(d, l);
        for (int c = 0; c < size; ++c)
            for (int i = 0; i < dir.Length; ++i)
                line->Points[first + c][i] = S.Coords[c][inStart + i * inStride];
        // Op must return a new curve: mapped frees it at the end of each turn, while line is kept
        // for the next one.
        CrvHolder mapped(Op(line.get()));
        if (!mapped)
            return false;
        Direction &out = result.Dir[d];
        // The new length along d is known only now, so the result's arrays cannot be allocated
        // before the first line is mapped.
        if (l == 0) {
            if (CAGD_IS_BSPLINE_CRV(mapped.get())) {
                out.Order = mapped->Order;
                out.Length = mapped->Length;
                out.Periodic = mapped->Periodic != FALSE;
                out.KV.assign(mapped->KnotVector,
                              mapped->KnotVector + CAGD_CRV_KV_LEN(mapped.get()));
            } else {
                SetBezierKnots(out, mapped->Order);
            }
            result.Allocate();
        }
        // The arrays were sized for S's point type and the first line's length, so a differing
        // curve would be copied out of bounds. Knots are not compared; Op has to give the same
        // ones for each line.
        if (mapped->PType != S.PType || mapped->Length != out.Length ||
            mapped->Order != out.Order) {
            Report(CAGD_ERR_PT_OR_LEN_MISMATCH);
            return false;
        }
        const int outStart = result.LineStart(d, l), outStride = result.Stride(d);
        for (int c = 0; c < size; ++c)
            for (int i = 0; i < out.Length; ++i)
                result.Coords[c][outStart + i * outStride] = mapped->Points[first + c][i];
    }
    // S and dir must not be read after this when Out is the same object.
    Out = std::move(result);
    return true;
}

} // namespace vorn::tensor
