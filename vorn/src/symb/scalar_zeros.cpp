// Root isolation on Bezier pieces and root polishing.
#include "symb/scalar_zeros.h"

#include <algorithm>
#include <cmath>

#include "common/bsp_basis.h"
#include "common/knot_vectors.h"
#include "common/tensor_algebra.h"
#include "symb/symb_records.h"

namespace vorn::symb
{

namespace
{

using tensor::Direction;
using tensor::Spline;

// ScalarZeros asks for a width of at least 1e-12 of the domain, which about 40 halvings reach, so
// this depth is a backstop for the recursion.
constexpr int kMaxDepth = 60;

// De Casteljau evaluation: repeated blending of neighbours leaves the value in tmp[0]. {0, 2, 0}
// at s = 0.5 becomes {1, 1}, then 1. C must be non-empty and hold at most CAGD_MAX_ORDER
// coefficients, the size of tmp.
double BezierValue(const std::vector<double> &C, double s)
{
    double tmp[CAGD_MAX_ORDER];
    const int n = static_cast<int>(C.size());
    std::copy(C.begin(), C.end(), tmp);
    for (int r = 1; r < n; ++r)
        for (int i = 0; i < n - r; ++i)
            tmp[i] = (1.0 - s) * tmp[i] + s * tmp[i + 1];
    return tmp[0];
}

// Coefficients within Zero of the axis are skipped, not counted as a sign of their own, so
// rounding noise adds no changes: {1, 0, -1, 2} reads as +, -, + and gives 2.
int SignChanges(const std::vector<double> &C, double Zero)
{
    int changes = 0, last = 0;
    for (double c : C) {
        const int sign = c > Zero ? 1 : c < -Zero ? -1 : 0;
        if (sign != 0) {
            if (last != 0 && sign != last)
                ++changes;
            last = sign;
        }
    }
    return changes;
}

// A root of the Bezier polynomial C on [0, 1] where the ends differ in sign
// (Illinois variant of the false position, falling back to bisection).
double Polish(const std::vector<double> &C, double Lo, double Hi)
{
    double fLo = BezierValue(C, Lo), fHi = BezierValue(C, Hi);
    int side = 0;
    for (int it = 0; it < 200 && Hi - Lo > 1e-16; ++it) {
        // Where the chord through both ends crosses zero. For C = {-1, 3} on [0, 1] this is (-1 *
        // 1 - 3 * 0) / (-1 - 3) = 0.25, the exact root. A step that rounds onto an end, or is not
        // a number, is replaced by the midpoint.
        double s = (fLo * Hi - fHi * Lo) / (fLo - fHi);
        if (!(s > Lo && s < Hi))
            s = 0.5 * (Lo + Hi);
        const double f = BezierValue(C, s);
        if (f == 0.0)
            return s;
        // The end with the same sign as f moves, which keeps the root bracketed. When the same end
        // moves twice running, the stored value of the other is halved; otherwise that end could
        // stay put and convergence would be slow.
        if ((f < 0) == (fLo < 0)) {
            Lo = s;
            fLo = f;
            if (side == -1)
                fHi *= 0.5;
            side = -1;
        } else {
            Hi = s;
            fHi = f;
            if (side == 1)
                fLo *= 0.5;
            side = 1;
        }
    }
    return std::fabs(fLo) < std::fabs(fHi) ? Lo : Hi;
}

// The point of least magnitude of C on [Lo, Hi] (golden-section search on
// |C|, enough for a tangential zero isolated in a tiny interval).
double LeastMagnitude(const std::vector<double> &C, double Lo, double Hi)
{
    // Golden ratio factor, about 0.618: with it one of the two probes of each step lands on a
    // probe of the next, so a step costs one evaluation. Eighty steps shrink the interval below
    // 1e-16 of its length. The search relies on |C| having a single dip in the interval.
    const double g = 0.5 * (std::sqrt(5.0) - 1.0);
    double a = Lo, b = Hi;
    double x1 = b - g * (b - a), x2 = a + g * (b - a);
    double f1 = std::fabs(BezierValue(C, x1)), f2 = std::fabs(BezierValue(C, x2));
    for (int it = 0; it < 80; ++it) {
        if (f1 < f2) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - g * (b - a);
            f1 = std::fabs(BezierValue(C, x1));
        } else {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + g * (b - a);
            f2 = std::fabs(BezierValue(C, x2));
        }
    }
    return 0.5 * (a + b);
}

// Recursion on the piece C over [A, B] of the original parameter (C is the
// Bezier form of the piece over its own [0, 1]).
void Isolate(const std::vector<double> &C, double A, double B, double Width, double Zero, int Depth,
             std::vector<double> &Roots)
{
    // The polynomial stays within the range of its Bernstein coefficients, so a piece whose
    // coefficients all lie on one side of the zero band has no root and is dropped.
    const double lo = *std::min_element(C.begin(), C.end());
    const double hi = *std::max_element(C.begin(), C.end());
    if (lo > Zero || hi < -Zero)
        return;
    if (hi <= Zero && lo >= -Zero) {
        Roots.push_back(A); // vanishes on the whole piece
        return;
    }
    const int changes = SignChanges(C, Zero);
    const double f0 = C.front(), f1 = C.back();
    // One sign change means exactly one root inside. The end coefficients are the values at the
    // ends, so requiring both to be outside the band gives Polish the opposite signs it needs. Its
    // answer on [0, 1] is then mapped to [A, B].
    if (changes == 1 && std::fabs(f0) > Zero && std::fabs(f1) > Zero) {
        Roots.push_back(A + (B - A) * Polish(C, 0.0, 1.0));
        return;
    }
    // Too narrow to split further, so the piece reports at most one root: an end that is zero,
    // else the point of least magnitude if the signs still change or the curve touches the band
    // there.
    if (B - A <= Width || Depth >= kMaxDepth) {
        if (std::fabs(f0) <= Zero)
            Roots.push_back(A);
        else if (std::fabs(f1) <= Zero)
            Roots.push_back(B);
        else if (changes > 0 || std::fabs(BezierValue(C, LeastMagnitude(C, 0.0, 1.0))) <= Zero)
            Roots.push_back(A + (B - A) * LeastMagnitude(C, 0.0, 1.0));
        return;
    }
    const int n = static_cast<int>(C.size());
    std::vector<double> left(C.size()), right(C.size());
    const double *in[1] = {C.data()};
    double *outL[1] = {left.data()}, *outR[1] = {right.data()};
    bsp::BezierSplit(in, 1, n, 1, 0.5, outL, outR, 1);
    // Must match the 0.5 used in the split, since each half is again a Bezier form over its own
    // [0, 1]. A root at mid can be reported by both halves; ScalarZeros merges such duplicates.
    const double mid = 0.5 * (A + B);
    Isolate(left, A, mid, Width, Zero, Depth + 1, Roots);
    Isolate(right, mid, B, Width, Zero, Depth + 1, Roots);
}

} // namespace

// Opens the spline, cuts it into Bezier patches at the breaks, isolates roots patch by patch, then
// sorts and merges them. A failed conversion returns an empty list, just as a spline without zeros
// does.
std::vector<double> ScalarZeros(const Spline &S, int Coord, double SubdivTol)
{
    Spline open = ExtractCoord(S, Coord);
    std::vector<double> roots;
    if (!tensor::MakeOpen(open, 0))
        return roots;
    const std::vector<double> breaks = tensor::DomainBreaks(open.Dir[0]);
    std::vector<Spline> patches;
    if (!tensor::ToPatches(open, &breaks, patches))
        return roots;
    double scale = 0.0;
    for (double c : open.Coords[0])
        scale = std::max(scale, std::fabs(c));
    // Coefficients this small are zero: rounding of the operations that made them.
    const double zero = 1e-14 * scale;
    const double span = breaks.back() - breaks.front();
    // The tolerance is relative, with a floor of 1e-12: SubdivTol 1e-3 on a domain of length 2
    // gives a width of 0.002.
    const double width = std::max(SubdivTol, 1e-12) * span;
    for (size_t p = 0; p < patches.size(); ++p)
        Isolate(patches[p].Coords[0], breaks[p], breaks[p + 1], width, zero, 0, roots);
    // Merging compares each root only with the last one kept, so it needs ascending order.
    std::sort(roots.begin(), roots.end());
    // Rounding makes a tangential zero cross the axis several times within a
    // band of about the square root of the precision: zeros between which the
    // function stays that small are one, the one of least magnitude.
    const Direction &dir = open.Dir[0];
    const auto value = [&](double t) {
        double basis[CAGD_MAX_ORDER];
        // This span is a knot index and hides the domain length of the same name. Only the Order
        // coefficients ending at it affect the value at t.
        const int span = bsp::FindSpan(dir.KV.data(), dir.Length, dir.Order, t);
        bsp::BasisFuncs(dir.KV.data(), dir.Order, span, t, basis);
        double v = 0.0;
        for (int j = 0; j < dir.Order; ++j)
            v += basis[j] * open.Coords[0][static_cast<size_t>(span - dir.Order + 1 + j)];
        return v;
    };
    std::vector<double> merged;
    for (double r : roots) {
        if (!merged.empty()) {
            const double last = merged.back();
            // Roots within width merge outright. Up to 1e-6 of the domain apart they merge only if
            // the function is still negligible midway, so close but distinct crossings survive.
            const bool near =
                r - last <= width ||
                (r - last <= 1e-6 * span && std::fabs(value(0.5 * (r + last))) <= 10.0 * zero);
            if (near) {
                if (std::fabs(value(r)) < std::fabs(value(last)))
                    merged.back() = r;
                continue;
            }
        }
        merged.push_back(r);
    }
    return merged;
}

Spline ExtractCoord(const Spline &S, int Coord)
{
    Spline out = Spline::ShapeOf(S);
    out.PType = CAGD_PT_E1_TYPE;
    out.Coords[0] = S.Coords[Coord];
    return out;
}

bool CoordDerivNumerator(const Spline &S, int j, Spline &Out)
{
    const bool rational = IsRational(S.PType);
    // Stored coordinate 0 is the weight in a rational spline, so X_j sits at index j there and at
    // j - 1 in a polynomial one.
    const int idx = rational ? j : j - 1;
    if (j < 1 || j > NumCoords(S.PType)) {
        Report(CAGD_ERR_WRONG_PT_TYPE);
        return false;
    }
    Spline x = ExtractCoord(S, idx), dx;
    if (!tensor::DeriveScalar(x, 0, dx, Report))
        return false;
    if (!rational) {
        Out = std::move(dx);
        return true;
    }
    Spline w = ExtractCoord(S, 0), dw, a, b;
    if (!tensor::DeriveScalar(w, 0, dw, Report) ||
        !tensor::Product(dx, w, tensor::ProductKind::Coordwise, a, Report) ||
        !tensor::Product(x, dw, tensor::ProductKind::Coordwise, b, Report))
        return false;
    // Quotient rule without its denominator w squared. With X = t and w = 1 + t, a is 1 + t and b
    // is t, so the numerator is 1.
    return tensor::Sum(a, b, -1.0, Out, Report);
}

CagdPtStruct *ZerosAsPts(const std::vector<double> &Params, double T0, double T1, bool SkipEnds)
{
    // Scaled by the domain, so on [0, 2] parameters within 2e-10 of an end count as the end.
    const double tol = 1e-10 * (T1 - T0);
    CagdPtStruct *head = nullptr, **tail = &head;
    for (double t : Params) {
        if (SkipEnds && (t <= T0 + tol || t >= T1 - tol))
            continue;
        CagdPtStruct *pt = CagdPtNew();
        if (pt == nullptr)
            break;
        pt->Pt[0] = t;
        *tail = pt;
        // Appending through the address of the last link keeps the order of Params and needs no
        // special case for the first point; head stays null when nothing is kept.
        tail = &pt->Pnext;
    }
    return head;
}

} // namespace vorn::symb
