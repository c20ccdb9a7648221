// Circles and circular arcs: exact rational quadratics, and a polynomial
// cubic approximation of the unit circle.
#include <cmath>

#include "cagd.h"
#include "cagd/crv_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;

namespace {

// Builds circles and arcs as spline curves with their control points, weights and knots written
// directly. The B-spline circles and the arc given by angles share ArcSpans, which joins equal
// rational quadratic pieces; the entry points check their input and turn it into a start angle, a
// sweep in radians and a span count. The polynomial circle and the single Bezier arc through given
// points work out their own control points, the latter in any plane of space.
constexpr double kDegree = M_PI / 180.0;

// Rational points are stored already multiplied by their weight, so a reader has to divide by
// Points[0] to get the position back.
void SetHomogeneous(CagdCrvStruct *Crv, int Index, double W, double X, double Y, double Z)
{
    Crv->Points[0][Index] = W;
    Crv->Points[1][Index] = W * X;
    Crv->Points[2][Index] = W * Y;
    Crv->Points[3][Index] = W * Z;
}

// Counter-clockwise arc of Sweep radians from angle Start in NumSpans equal
// rational quadratic spans: each middle point lies where the end tangents
// meet, at Radius / cos(half span) with that cosine as its weight.
CagdCrvStruct *ArcSpans(const double Center[3], double Radius, double Start, double Sweep,
                        int NumSpans)
{
    // Neighbouring spans share their end point, hence 2 * NumSpans + 1 points, and order 3 brings
    // the knot count to 2 * NumSpans + 4.
    CagdCrvStruct *crv = NewBsp(2 * NumSpans + 1, 3, CAGD_PT_P3_TYPE);
    if (crv == nullptr)
        return nullptr;
    const double span = Sweep / NumSpans, halfCos = std::cos(0.5 * span);
    for (int i = 0; i <= 2 * NumSpans; ++i) {
        const double angle = Start + 0.5 * span * i;
        const bool middle = i % 2 == 1;
        // For a unit circle in 4 spans the first middle point has angle 45 degrees, weight 0.7071
        // and radius 1.4142, which is the corner (1, 1). A span must stay below 180 degrees, where
        // the cosine reaches zero.
        const double r = middle ? Radius / halfCos : Radius;
        SetHomogeneous(crv, i, middle ? halfCos : 1.0, Center[0] + r * std::cos(angle),
                       Center[1] + r * std::sin(angle), Center[2]);
    }
    // Double inner knots make the curve pass through the joints: 4 spans give 0, 0, 0, 0.25, 0.25,
    // 0.5, 0.5, 0.75, 0.75, 1, 1, 1.
    double *kv = crv->KnotVector;
    kv[0] = kv[1] = kv[2] = 0.0;
    for (int j = 1; j < NumSpans; ++j)
        kv[2 * j + 1] = kv[2 * j + 2] = static_cast<double>(j) / NumSpans;
    kv[2 * NumSpans + 1] = kv[2 * NumSpans + 2] = kv[2 * NumSpans + 3] = 1.0;
    return crv;
}

bool ValidCenterRadius(const double Center[3], double Radius)
{
    // Writing the test as a negated comparison also rejects a NaN radius.
    if (Center == nullptr || !(Radius > 0.0) || !std::isfinite(Radius)) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return false;
    }
    return true;
}

} // namespace

extern "C" {

CagdCrvStruct *BspCrvCreateUnitCircle(void)
try {
    const double origin[3] = {0.0, 0.0, 0.0};
    return ArcSpans(origin, 1.0, 0.0, 2.0 * M_PI, 4);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *BspCrvCreateCircle(const double Center[3], double Radius)
try {
    if (!ValidCenterRadius(Center, Radius))
        return nullptr;
    return ArcSpans(Center, Radius, 0.0, 2.0 * M_PI, 4);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *CagdCrvCreateArc(const double Center[3], double Radius, double StartAngle,
                                double EndAngle)
try {
    if (!ValidCenterRadius(Center, Radius))
        return nullptr;
    if (!std::isfinite(StartAngle) || !std::isfinite(EndAngle)) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    double sweep = EndAngle - StartAngle;
    // An end at or before the start is moved on by whole turns: from 350 to 10 the sweep is -340,
    // one turn is added and 20 remains.
    if (sweep <= 0.0)
        sweep += 360.0 * std::ceil(-sweep / 360.0);
    // Equal angles, or angles whole turns apart, leave a sweep of 0 and mean the full circle; a
    // sweep above 360, such as 400, is cut to one turn.
    if (sweep <= 0.0 || sweep > 360.0)
        sweep = 360.0;
    // Spans of at most 90 degrees keep the weights well away from zero.
    const int numSpans = static_cast<int>(std::ceil(sweep / 90.0 - 1e-9));
    // The 1e-9 taken off before rounding up keeps a sweep that exceeds 90 degrees by rounding
    // noise in one span. For a tiny sweep the count would then be 0, so it is raised to 1.
    return ArcSpans(Center, Radius, StartAngle * kDegree, sweep * kDegree,
                    numSpans < 1 ? 1 : numSpans);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *BspCrvCreateUnitPCircle(void)
try {
    // Quarter arcs as cubics with inner points at kappa along the tangents;
    // kappa puts each quarter's midpoint on the circle and bounds the radius
    // error by 2.8e-4. Equal tangents at the joints make the curve C1.
    const double kappa = 4.0 * (std::sqrt(2.0) - 1.0) / 3.0;
    // Four cubics that share their joints need 3 * 4 + 1 = 13 points and 17 knots.
    CagdCrvStruct *crv = NewBsp(13, 4, CAGD_PT_E3_TYPE);
    if (crv == nullptr)
        return nullptr;
    const double ends[5][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    for (int q = 0; q < 4; ++q) {
        const double *p0 = ends[q], *p3 = ends[q + 1];
        // Tangent at (x, y) counter-clockwise is (-y, x).
        const double p1[2] = {p0[0] - kappa * p0[1], p0[1] + kappa * p0[0]};
        // Goes back from p3 against its tangent. With kappa about 0.5523 the first quarter has the
        // points (1, 0), (1, 0.5523), (0.5523, 1), (0, 1).
        const double p2[2] = {p3[0] + kappa * p3[1], p3[1] - kappa * p3[0]};
        const double *pts[3] = {p0, p1, p2};
        for (int i = 0; i < 3; ++i) {
            crv->Points[1][3 * q + i] = pts[i][0];
            crv->Points[2][3 * q + i] = pts[i][1];
            crv->Points[3][3 * q + i] = 0.0;
        }
    }
    // The loop writes the first three points of each quarter, so the closing point at index 12 is
    // set here.
    crv->Points[1][12] = 1.0;
    crv->Points[2][12] = 0.0;
    crv->Points[3][12] = 0.0;
    double *kv = crv->KnotVector;
    for (int i = 0; i < 4; ++i) {
        kv[i] = 0.0;
        kv[13 + i] = 1.0;
    }
    for (int j = 1; j < 4; ++j)
        for (int i = 0; i < 3; ++i)
            kv[4 + 3 * (j - 1) + i] = j / 4.0;
    return crv;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *BzrCrvCreateArc(const double Start[3], const double Center[3],
                               const double End[3])
try {
    if (Start == nullptr || Center == nullptr || End == nullptr) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    double v1[3], v2[3], r1 = 0.0, r2 = 0.0, dot = 0.0;
    for (int i = 0; i < 3; ++i) {
        v1[i] = Start[i] - Center[i];
        v2[i] = End[i] - Center[i];
        r1 += v1[i] * v1[i];
        r2 += v2[i] * v2[i];
        dot += v1[i] * v2[i];
    }
    r1 = std::sqrt(r1);
    r2 = std::sqrt(r2);
    if (!(r1 > 0.0) || !(r2 > 0.0)) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    const double cosAngle = dot / (r1 * r2);
    // At 180 degrees the end tangents are parallel and the middle point would lie at infinity, so
    // such an arc is refused. The arc built is the shorter way round.
    if (!(cosAngle > -1.0 + 1e-12)) {
        VornCagdFatalError(CAGD_ERR_180_ARC);
        return nullptr;
    }
    // Half-angle formula; the fmin stops rounding from pushing the cosine above 1.
    const double halfCos = std::sqrt(0.5 * (1.0 + std::fmin(cosAngle, 1.0)));
    double bisector[3], len = 0.0;
    for (int i = 0; i < 3; ++i) {
        bisector[i] = v1[i] / r1 + v2[i] / r2;
        len += bisector[i] * bisector[i];
    }
    len = std::sqrt(len);
    // With unequal distances from the centre the mean radius places the middle point, while the
    // ends stay exactly on Start and End. A unit quarter arc gets a reach of 1.4142 and the middle
    // point (1, 1, 0).
    const double reach = 0.5 * (r1 + r2) / halfCos;
    CagdCrvStruct *arc = BzrCrvNew(3, CAGD_PT_P3_TYPE);
    if (arc == nullptr) {
        VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    SetHomogeneous(arc, 0, 1.0, Start[0], Start[1], Start[2]);
    SetHomogeneous(arc, 1, halfCos, Center[0] + bisector[0] / len * reach,
                   Center[1] + bisector[1] / len * reach, Center[2] + bisector[2] / len * reach);
    SetHomogeneous(arc, 2, 1.0, End[0], End[1], End[2]);
    return arc;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
