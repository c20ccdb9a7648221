// Checks and tensor-product evaluation shared by surfaces and trivariates.
#include "common/tensor_eval.h"

#include <algorithm>
#include <cmath>

#include "common/bsp_basis.h"
#include "common/point_basis.h"
#include "common/knot_vectors.h"

namespace vorn::tensor
{

// Checks spline data and evaluates tensor products one direction at a time. CheckDirection,
// CheckPoints and ClampParam report a code and return false on bad input; they belong before
// sampling, which does not test the knot pointer or the order itself. SampleDirection turns a
// parameter into basis values and coefficient offsets, and Contract sums three such samples over
// the coefficients. UnitSample fills in for an absent direction, so fewer directions can share the
// same loop.
bool CheckDirection(CheckReport Report, bool BSpline, int Length, int Order, bool Periodic,
                    const double *KV, bool ScanKnots)
{
    if (Order < 1 || Order > CAGD_MAX_ORDER) {
        Report(CAGD_ERR_WRONG_ORDER);
        return false;
    }
    if (!BSpline) {
        if (Length != Order || Periodic) {
            Report(CAGD_ERR_PT_OR_LEN_MISMATCH);
            return false;
        }
        return true;
    }
    if (Periodic ? Length < 2 : Length < Order) {
        Report(CAGD_ERR_WRONG_ORDER);
        return false;
    }
    if (KV == nullptr) {
        Report(CAGD_ERR_INVALID_KV);
        return false;
    }
    // A periodic direction reuses its first coefficients past the end, Order - 1 more in all. With
    // Order 4 and Length 5 the evaluated length is 8, there are 12 knots and the domain runs from
    // KV[3] to KV[8].
    const int evalLength = Length + (Periodic ? Order - 1 : 0);
    if (ScanKnots) {
        for (int i = 0; i < evalLength + Order; ++i)
            // Written so that a NaN fails too.
            if (!(i == 0 ? KV[i] == KV[i] : KV[i] >= KV[i - 1])) {
                Report(CAGD_ERR_KNOT_NOT_ORDERED);
                return false;
            }
    }
    const double a = KV[Order - 1], b = KV[evalLength];
    // Needed because the full scan is optional: a NaN at either end of the domain is reported as a
    // knot error, not as a bad domain.
    if (std::isnan(a) || std::isnan(b)) {
        Report(CAGD_ERR_KNOT_NOT_ORDERED);
        return false;
    }
    if (!(b > a) || !std::isfinite(b - a)) {
        Report(CAGD_ERR_WRONG_DOMAIN);
        return false;
    }
    return true;
}

bool CheckPoints(CheckReport Report, int MissingCode, double *const *Points, CagdPointType PType,
                 int NumPoints, bool Scan)
{
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    for (int c = rational ? 0 : 1; c <= CAGD_NUM_OF_PT_COORD(PType); ++c) {
        const double *values = Points[c];
        if (values == nullptr) {
            Report(MissingCode);
            return false;
        }
        if (!Scan)
            continue;
        for (int i = 0; i < NumPoints; ++i) {
            if (!std::isfinite(values[i])) {
                Report(CAGD_ERR_OUT_OF_RANGE);
                return false;
            }
            // Points[0] is visited for rational types only, so this tests weights; negative ones
            // pass.
            if (c == 0 && values[i] == 0.0) {
                Report(CAGD_ERR_W_ZERO);
                return false;
            }
        }
    }
    return true;
}

bool ClampParam(CheckReport Report, int ErrCode, double &t, double Min, double Max)
{
    const double tol = ParamTol(Min, Max);
    // The negated form also rejects NaN. A value just outside is accepted and then clamped, so the
    // caller goes on with a parameter inside the domain.
    if (!(t >= Min - tol && t <= Max + tol)) {
        Report(ErrCode);
        return false;
    }
    t = std::clamp(t, Min, Max);
    return true;
}

void DirDomain(bool BSpline, const double *KV, int Length, int Order, bool Periodic, double &Min,
               double &Max)
{
    if (!BSpline) {
        Min = 0.0;
        Max = 1.0;
        return;
    }
    Min = KV[Order - 1];
    Max = KV[Length + (Periodic ? Order - 1 : 0)];
}

bool SampleDirection(DirKind Kind, const double *KV, int Length, int Order, bool Periodic,
                     int Stride, double t, int NumDerivs, DirSample &Out)
{
    Out.Order = Order;
    // Derivatives sit right after the values, so Basis must hold 2 * Order entries; Contract looks
    // for them at the same offset.
    double *values = Out.Basis, *derivs = Out.Basis + Order;
    int first = 0;
    switch (Kind) {
    case DirKind::BSpline: {
        const int evalLength = Length + (Periodic ? Order - 1 : 0);
        const int span = bsp::FindSpan(KV, evalLength, Order, t);
        if (!bsp::SpanKnotsOrdered(KV, span, Order))
            return false;
        if (NumDerivs == 0)
            bsp::BasisFuncs(KV, Order, span, t, values);
        else
            bsp::BasisFuncDerivs(KV, Order, span, t, 1, values);
        first = span - Order + 1;
        break;
    }
    case DirKind::Bezier:
        if (NumDerivs > 0 && Order > 1) {
            // B'_{i,n} = n (B_{i-1,n-1} - B_{i,n-1}).
            double lower[CAGD_MAX_ORDER];
            bsp::BernsteinBasis(Order - 1, t, lower);
            // With Order 3 and t = 0.5, lower is {0.5, 0.5} and the derivatives are -1, 0 and 1.
            for (int i = 0; i < Order; ++i)
                derivs[i] =
                    (Order - 1) * ((i > 0 ? lower[i - 1] : 0.0) - (i < Order - 1 ? lower[i] : 0.0));
        } else if (NumDerivs > 0) {
            derivs[0] = 0.0;
        }
        bsp::BernsteinBasis(Order, t, values);
        break;
    case DirKind::Power: {
        double power = 1.0;
        for (int i = 0; i < Order; ++i) {
            // Uses values[i - 1] from the previous pass: at t = 2 and i = 3 the derivative is 3 *
            // 4 = 12.
            if (NumDerivs > 0)
                derivs[i] = i == 0 ? 0.0 : i * values[i - 1];
            values[i] = power;
            power *= t;
        }
        break;
    }
    }
    for (int j = 0; j < Order; ++j) {
        // Wraps periodic coefficients: Length 5, Order 4 and first = 4 give 4, 0, 1, 2. The
        // remainder also covers a Length below Order, where an index repeats and Contract adds up
        // its shares.
        int index = first + j;
        if (index >= Length)
            index %= Length;
        Out.Index[j] = index * Stride;
    }
    return true;
}

void UnitSample(DirSample &Out)
{
    Out.Order = 1;
    Out.Index[0] = 0;
    Out.Basis[0] = 1.0;
    Out.Basis[1] = 0.0;
}

// A rational point comes out homogeneous, since there is no division by the weight here. Index
// already includes the stride, so adding the three offsets gives the coefficient's place.
void Contract(double *const *Coords, int Size, const DirSample &U, bool UDeriv, const DirSample &V,
              bool VDeriv, const DirSample &W, bool WDeriv, double *Out)
{
    const double *bu = U.Basis + (UDeriv ? U.Order : 0);
    const double *bv = V.Basis + (VDeriv ? V.Order : 0);
    const double *bw = W.Basis + (WDeriv ? W.Order : 0);
    for (int c = 0; c < Size; ++c) {
        const double *pts = Coords[c];
        double sum = 0.0;
        for (int k = 0; k < W.Order; ++k) {
            for (int j = 0; j < V.Order; ++j) {
                const double *row = pts + W.Index[k] + V.Index[j];
                double rowSum = 0.0;
                for (int i = 0; i < U.Order; ++i)
                    rowSum += bu[i] * row[U.Index[i]];
                sum += bw[k] * bv[j] * rowSum;
            }
        }
        Out[c] = sum;
    }
}

} // namespace vorn::tensor
