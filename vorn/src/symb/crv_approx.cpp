// Curves approximated by simpler pieces to a tolerance: bi-arcs (in the XY
// plane), cubic and quadratic Bezier curves. Every piece is checked against
// the curve at samples of its parameter span and the span halved until the
// piece is within the tolerance (or too deep, when the best is kept).
#include "symb.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <new>
#include <vector>

#include "symb/crv_diff.h"
#include "symb/field_fit.h"
#include "common/exception_guard.h"

using namespace vorn::symb;

namespace
{

constexpr int kMaxDepth = 24;
constexpr int kCheckSamples = 16;

double Dist3(const double *a, const double *b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

double Dot3(const double *a, const double *b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Samples of the curve over [A, B]: the point, and the polyline length.
struct SpanSamples {
    double P[kCheckSamples + 1][3];
    double Length = 0.0;
    SpanSamples(const CrvDiff &Diff, double A, double B)
    {
        for (int i = 0; i <= kCheckSamples; ++i) {
            double d1[3], d2[3];
            Diff.Eval(A + (B - A) * i / kCheckSamples, P[i], d1, d2);
            if (i > 0)
                Length += Dist3(P[i - 1], P[i]);
        }
    }
};

// Pieces of the spans of the curve (from its breaks), halved while MakePiece
// fails or the piece's error (Error) exceeds Tol or the span is longer than
// MaxLen. MakePiece returns false when no piece fits the span.
template <class Piece, class Make, class Error>
bool Adaptive(const CagdCrvStruct *Crv, const CrvDiff &Diff, double Tol, double MaxLen,
              Make MakePiece, Error ErrorOf, std::vector<Piece> &Out)
{
    struct Span {
        double A, B;
        int Depth;
    };
    const std::vector<double> b = CrvBreaks(Crv);
    std::vector<Span> todo;
    for (size_t i = b.size() - 1; i > 0; --i)
        todo.push_back({b[i - 1], b[i], 0});
    while (!todo.empty()) {
        const Span s = todo.back();
        todo.pop_back();
        const SpanSamples samples(Diff, s.A, s.B);
        Piece piece{};
        const bool made = MakePiece(s.A, s.B, piece);
        const bool good = made && ErrorOf(piece, samples) <= Tol && samples.Length <= MaxLen;
        if (!good && s.Depth < kMaxDepth) {
            const double mid = 0.5 * (s.A + s.B);
            todo.push_back({mid, s.B, s.Depth + 1});
            todo.push_back({s.A, mid, s.Depth + 1});
            continue;
        }
        if (!made) {
            Report(CAGD_ERR_CRV_FAIL_CMPT);
            return false;
        }
        Out.push_back(std::move(piece));
    }
    return true;
}

// A Bezier piece's distance to a point: the nearest of dense samples,
// refined by a golden-section search around it.
double DistanceToBezier(const CagdCrvStruct *Bzr, const double *P)
{
    constexpr int kSamples = 48;
    double bestT = 0.0, best = INFINITY, q[3];
    for (int i = 0; i <= kSamples; ++i) {
        CagdCrvEvalToE3(Bzr, static_cast<double>(i) / kSamples, q);
        const double d = Dist3(q, P);
        if (d < best)
            best = d, bestT = static_cast<double>(i) / kSamples;
    }
    double a = std::max(0.0, bestT - 1.0 / kSamples), b = std::min(1.0, bestT + 1.0 / kSamples);
    const double g = 0.5 * (std::sqrt(5.0) - 1.0);
    const auto dist = [&](double t) {
        CagdCrvEvalToE3(Bzr, t, q);
        return Dist3(q, P);
    };
    double x1 = b - g * (b - a), x2 = a + g * (b - a), f1 = dist(x1), f2 = dist(x2);
    for (int it = 0; it < 40; ++it) {
        if (f1 < f2) {
            b = x2, x2 = x1, f2 = f1, x1 = b - g * (b - a), f1 = dist(x1);
        } else {
            a = x1, x1 = x2, f1 = f2, x2 = a + g * (b - a), f2 = dist(x2);
        }
    }
    return std::min({best, f1, f2});
}

double BezierError(const CagdCrvStruct *Bzr, const SpanSamples &S)
{
    double worst = 0.0;
    for (const auto &p : S.P)
        worst = std::max(worst, DistanceToBezier(Bzr, p));
    return worst;
}

// Hermite data of the curve at a parameter: the point and the derivative.
void Hermite(const CrvDiff &Diff, double t, double P[3], double D[3])
{
    double d2[3];
    Diff.Eval(t, P, D, d2);
}

CagdCrvStruct *Chain(std::vector<CrvPtr> &Pieces)
{
    CagdCrvStruct *head = nullptr, **tail = &head;
    for (CrvPtr &p : Pieces) {
        *tail = p.release();
        tail = &(*tail)->Pnext;
    }
    return head;
}

// The unit tangent in the XY plane and the plane's turn of a vector.
bool UnitXY(const double *D, double Out[2])
{
    const double len = std::hypot(D[0], D[1]);
    if (!(len > 0.0))
        return false;
    Out[0] = D[0] / len;
    Out[1] = D[1] / len;
    return true;
}

// The arc from P (tangent T, unit, in the XY plane) through Q: its centre,
// or false when Q lies on the tangent line (a straight piece).
bool ArcCentre(const double *P, const double *T, const double *Q, double C[3])
{
    const double n[2] = {-T[1], T[0]};
    const double dx = Q[0] - P[0], dy = Q[1] - P[1];
    const double den = 2.0 * (n[0] * dx + n[1] * dy);
    const double chord2 = dx * dx + dy * dy;
    if (std::fabs(den) <= 1e-12 * std::sqrt(chord2))
        return false;
    const double s = chord2 / den;
    C[0] = P[0] + s * n[0];
    C[1] = P[1] + s * n[1];
    C[2] = 0.5 * (P[2] + Q[2]);
    return true;
}

// The turning angle of the arc from P to Q about C (radians, at most pi).
double ArcAngle(const double *P, const double *Q, const double *C)
{
    const double a[2] = {P[0] - C[0], P[1] - C[1]}, b[2] = {Q[0] - C[0], Q[1] - C[1]};
    return std::fabs(std::atan2(a[0] * b[1] - a[1] * b[0], a[0] * b[0] + a[1] * b[1]));
}

// Distance of a point to an arc (or segment) piece in the XY plane.
double ArcDistance(const SymbArcStruct &A, const double *P)
{
    if (!A.Arc) {
        const double d[2] = {A.Pt2[0] - A.Pt1[0], A.Pt2[1] - A.Pt1[1]};
        const double len2 = d[0] * d[0] + d[1] * d[1];
        const double s =
            len2 > 0.0
                ? std::clamp(((P[0] - A.Pt1[0]) * d[0] + (P[1] - A.Pt1[1]) * d[1]) / len2, 0.0, 1.0)
                : 0.0;
        return std::hypot(P[0] - A.Pt1[0] - s * d[0], P[1] - A.Pt1[1] - s * d[1]);
    }
    const double r = std::hypot(A.Pt1[0] - A.Cntr[0], A.Pt1[1] - A.Cntr[1]);
    return std::fabs(std::hypot(P[0] - A.Cntr[0], P[1] - A.Cntr[1]) - r);
}

} // namespace

extern "C" {

SymbArcStruct *SymbArcNew(VornBType Arc, const double Pt1[3], const double Cntr[3],
                          const double Pt2[3])
{
    auto *a = new (std::nothrow) SymbArcStruct();
    if (a == nullptr)
        return nullptr;
    a->Arc = Arc;
    std::copy(Pt1, Pt1 + 3, a->Pt1);
    std::copy(Pt2, Pt2 + 3, a->Pt2);
    if (Cntr != nullptr)
        std::copy(Cntr, Cntr + 3, a->Cntr);
    return a;
}

void SymbArcFreeList(SymbArcStruct *Arcs)
try {
    while (Arcs != nullptr) {
        SymbArcStruct *next = Arcs->Pnext;
        AttrFreeAttributes(&Arcs->Attr);
        delete Arcs;
        Arcs = next;
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

SymbArcStruct *SymbCrvBiArcApprox(const CagdCrvStruct *Crv, double Tolerance, double MaxAngle)
try {
    CrvDiff diff;
    if (!diff.Init(Crv))
        return nullptr;
    if (!(Tolerance > 0.0)) {
        Report(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    // Arcs turn at most MaxAngle degrees (and less than 180, as a Bezier arc
    // must); every span gets the two arcs of equal tangent lengths.
    const double maxTurn = std::clamp(MaxAngle > 0.0 ? MaxAngle : 90.0, 1.0, 179.0) * M_PI / 180.0;
    struct Pair {
        SymbArcStruct First, Second;
    };
    std::vector<Pair> pairs;
    const auto make = [&](double A, double B, Pair &Out) {
        double p0[3], d0[3], p1[3], d1[3], t0[2], t1[2];
        Hermite(diff, A, p0, d0);
        Hermite(diff, B, p1, d1);
        if (!UnitXY(d0, t0) || !UnitXY(d1, t1))
            return false;
        const double v[2] = {p1[0] - p0[0], p1[1] - p0[1]};
        const double tt[2] = {t0[0] + t1[0], t0[1] + t1[1]};
        const double a = 2.0 * (1.0 - (t0[0] * t1[0] + t0[1] * t1[1]));
        const double bq = 2.0 * (v[0] * tt[0] + v[1] * tt[1]), c = -(v[0] * v[0] + v[1] * v[1]);
        double len;
        if (std::fabs(a) < 1e-12) {
            const double den = 2.0 * (v[0] * t1[0] + v[1] * t1[1]);
            if (!(den > 0.0))
                return false;
            len = -c / den;
        } else {
            len = (-bq + std::sqrt(std::max(bq * bq - 4 * a * c, 0.0))) / (2 * a);
        }
        if (!(len > 0.0))
            return false;
        const double j[3] = {0.5 * (p0[0] + len * t0[0] + p1[0] - len * t1[0]),
                             0.5 * (p0[1] + len * t0[1] + p1[1] - len * t1[1]),
                             0.5 * (p0[2] + p1[2])};
        const double back[2] = {-t1[0], -t1[1]};
        double c0[3], c1[3];
        const bool arc0 = ArcCentre(p0, t0, j, c0), arc1 = ArcCentre(p1, back, j, c1);
        if ((arc0 && ArcAngle(p0, j, c0) > maxTurn) || (arc1 && ArcAngle(j, p1, c1) > maxTurn))
            return false;
        Out.First =
            SymbArcStruct{nullptr, nullptr, arc0, {p0[0], p0[1], p0[2]}, {j[0], j[1], j[2]}, {}};
        Out.Second =
            SymbArcStruct{nullptr, nullptr, arc1, {j[0], j[1], j[2]}, {p1[0], p1[1], p1[2]}, {}};
        if (arc0)
            std::copy(c0, c0 + 3, Out.First.Cntr);
        if (arc1)
            std::copy(c1, c1 + 3, Out.Second.Cntr);
        return true;
    };
    const auto error = [&](const Pair &P, const SpanSamples &S) {
        double worst = 0.0;
        for (const auto &p : S.P)
            worst = std::max(worst, std::min(ArcDistance(P.First, p), ArcDistance(P.Second, p)));
        return worst;
    };
    if (!Adaptive<Pair>(Crv, diff, Tolerance, INFINITY, make, error, pairs))
        return nullptr;
    SymbArcStruct *head = nullptr, **tail = &head;
    for (const Pair &p : pairs)
        for (const SymbArcStruct *a : {&p.First, &p.Second}) {
            // Degenerate halves (the junction at an end) are left out.
            if (Dist3(a->Pt1, a->Pt2) <=
                1e-15 * (1.0 + std::fabs(a->Pt1[0]) + std::fabs(a->Pt1[1])))
                continue;
            SymbArcStruct *copy = SymbArcNew(a->Arc, a->Pt1, a->Arc ? a->Cntr : nullptr, a->Pt2);
            if (copy == nullptr) {
                SymbArcFreeList(head);
                return nullptr;
            }
            *tail = copy;
            tail = &copy->Pnext;
        }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbApproxCrvAsBzrCubics(const CagdCrvStruct *Crv, double Tolerance, double MaxLen)
try {
    CrvDiff diff;
    if (!diff.Init(Crv))
        return nullptr;
    if (!(Tolerance > 0.0)) {
        Report(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    std::vector<CrvPtr> pieces;
    const auto make = [&](double A, double B, CrvPtr &Out) {
        double p0[3], d0[3], p1[3], d1[3];
        Hermite(diff, A, p0, d0);
        Hermite(diff, B, p1, d1);
        Out.reset(BzrCrvNew(4, CAGD_PT_E3_TYPE));
        if (!Out)
            return false;
        const double h = (B - A) / 3.0;
        for (int c = 0; c < 3; ++c) {
            Out->Points[c + 1][0] = p0[c];
            Out->Points[c + 1][1] = p0[c] + h * d0[c];
            Out->Points[c + 1][2] = p1[c] - h * d1[c];
            Out->Points[c + 1][3] = p1[c];
        }
        return true;
    };
    const auto error = [](const CrvPtr &P, const SpanSamples &S) {
        return BezierError(P.get(), S);
    };
    if (!Adaptive<CrvPtr>(Crv, diff, Tolerance, MaxLen > 0.0 ? MaxLen : INFINITY, make, error,
                          pieces))
        return nullptr;
    return Chain(pieces);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbApproxCrvAsBzrQuadratics(const CagdCrvStruct *Crv, double Tolerance,
                                            double MaxLen)
try {
    CrvDiff diff;
    if (!diff.Init(Crv))
        return nullptr;
    if (!(Tolerance > 0.0)) {
        Report(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    std::vector<CrvPtr> pieces;
    const auto make = [&](double A, double B, CrvPtr &Out) {
        // The middle point where the end tangents (nearly) meet, in front of
        // the start and behind the end; a piece whose tangents do not meet
        // so (an inflection) is halved.
        double p0[3], d0[3], p1[3], d1[3];
        Hermite(diff, A, p0, d0);
        Hermite(diff, B, p1, d1);
        const double w[3] = {p0[0] - p1[0], p0[1] - p1[1], p0[2] - p1[2]};
        const double a = Dot3(d0, d0), b = Dot3(d0, d1), c = Dot3(d1, d1), d = Dot3(d0, w),
                     e = Dot3(d1, w);
        const double den = a * c - b * b;
        if (!(den > 1e-14 * a * c))
            return false;
        const double lambda = (b * e - c * d) / den, mu = (a * e - b * d) / den;
        if (!(lambda > 0.0) || !(mu < 0.0))
            return false;
        Out.reset(BzrCrvNew(3, CAGD_PT_E3_TYPE));
        if (!Out)
            return false;
        for (int k = 0; k < 3; ++k) {
            Out->Points[k + 1][0] = p0[k];
            Out->Points[k + 1][1] = 0.5 * (p0[k] + lambda * d0[k] + p1[k] + mu * d1[k]);
            Out->Points[k + 1][2] = p1[k];
        }
        return true;
    };
    const auto error = [](const CrvPtr &P, const SpanSamples &S) {
        return BezierError(P.get(), S);
    };
    if (!Adaptive<CrvPtr>(Crv, diff, Tolerance, MaxLen > 0.0 ? MaxLen : INFINITY, make, error,
                          pieces))
        return nullptr;
    return Chain(pieces);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType SymbExtremumCntPtValsToData(double *const *Points, int NumPts, int Maximum, double *Out)
{
    // Coordinate by coordinate (Euclidean for rational points, whose weight
    // comes out 1) the smallest or largest value over the control points.
    if (Points == nullptr || Out == nullptr || NumPts < 1) {
        Report(CAGD_ERR_UNDEF_GEOM);
        return FALSE;
    }
    const bool rational = Points[0] != nullptr;
    Out[0] = 1.0;
    for (int c = 1; c < CAGD_MAX_PT_SIZE && Points[c] != nullptr; ++c) {
        double best = Maximum ? -INFINITY : INFINITY;
        for (int i = 0; i < NumPts; ++i) {
            const double v = rational ? Points[c][i] / Points[0][i] : Points[c][i];
            best = Maximum ? std::max(best, v) : std::min(best, v);
        }
        Out[c] = best;
    }
    return TRUE;
}

} // extern "C"
