// Incremental construction of a planar curve: a pen that adds control
// points (absolutely, relatively, by heading and distance, along arcs), edits
// and transforms them, and finally makes a B-spline through the polygon.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cagd.h"
#include "cagd/crv_util.h"
#include "common/exception_guard.h"

// State kept between the calls that build one curve. Points hold plain X and Y with the weight
// apart; the product with the weight is formed only in Construct, so transforms can work on X and
// Y directly.
struct CagdCrvIncCnstrctStruct {
    struct Point {
        double X, Y, W;
    };
    std::vector<Point> Points;
    // The pen is where relative steps start. It is not tied to the last point: it can be moved
    // alone, and prepending or removing points leaves it in place.
    double PenX = 0.0, PenY = 0.0;
    double Heading = 0.0; // degrees from +x, counter-clockwise
    // The wanted order; Construct lowers it when there are too few points.
    int Order = 3;
    bool Closed = false;
    // Message of the latest operation, empty when it succeeded.
    std::string Error;
};

namespace {

using IncState = CagdCrvIncCnstrctStruct;

constexpr double kDegToRad = M_PI / 180.0;
// At most this many points an arc step adds.
constexpr int kMaxArcSteps = 10000;

// The number of parameters each operation takes (-1: any).
int ParamsOf(int Op)
{
    switch (Op) {
    case CAGD_INC_CNSTRCT_FORWARD:
    case CAGD_INC_CNSTRCT_TURN:
    case CAGD_INC_CNSTRCT_ORDER:
    case CAGD_INC_CNSTRCT_DROP_LAST:
    case CAGD_INC_CNSTRCT_ROTATE_ALL:
    case CAGD_INC_CNSTRCT_REMOVE:
        return 1;
    case CAGD_INC_CNSTRCT_POINT:
    case CAGD_INC_CNSTRCT_REL_POINT:
    case CAGD_INC_CNSTRCT_PEN:
    case CAGD_INC_CNSTRCT_TURN_FORWARD:
    case CAGD_INC_CNSTRCT_WEIGHT:
    case CAGD_INC_CNSTRCT_TRANSLATE:
    case CAGD_INC_CNSTRCT_SCALE:
    case CAGD_INC_CNSTRCT_FACE:
    case CAGD_INC_CNSTRCT_REPEAT:
    case CAGD_INC_CNSTRCT_PREPEND:
        return 2;
    case CAGD_INC_CNSTRCT_RATIONAL_POINT:
        return 3;
    case CAGD_INC_CNSTRCT_ARC:
        return 4;
    // Start, construct and close land here because their parameters are optional, as do unknown
    // codes, which Apply rejects.
    default:
        return -1;
    }
}

// Adding a point also moves the pen to it, which is what makes successive relative steps chain.
void AddPoint(IncState &S, double X, double Y, double W = 1.0)
{
    S.Points.push_back({X, Y, W});
    S.PenX = X;
    S.PenY = Y;
}

// An index parameter naming an existing point; sets the error otherwise.
bool PointIndex(IncState &S, double Value, int &Index)
{
    // Indices arrive as doubles and are rounded to the nearest integer, so 1.6 names point 2.
    // Callers may use Index only when the result is true.
    Index = static_cast<int>(std::lround(Value));
    if (std::isfinite(Value) && Index >= 0 && Index < static_cast<int>(S.Points.size()))
        return true;
    S.Error = "point index " + std::to_string(Index) + " out of range";
    return false;
}

// P holds the centre, the sweep in degrees and the number of steps. The radius and start angle
// come from the pen, so the arc begins wherever the pen stands.
void Arc(IncState &S, const double *P)
{
    const double cx = P[0], cy = P[1], sweep = P[2];
    const long steps = std::lround(P[3]);
    if (steps < 1 || steps > kMaxArcSteps || !std::isfinite(sweep)) {
        S.Error = "an arc needs 1 to 10000 steps and a finite sweep";
        return;
    }
    const double r = std::hypot(S.PenX - cx, S.PenY - cy);
    const double a0 = std::atan2(S.PenY - cy, S.PenX - cx);
    // Starts at 1 because step 0 would be the pen's own position, which is not added. From pen (1,
    // 0) around the origin, a sweep of 90 in 2 steps adds points at 45 and 90 degrees, and the
    // heading becomes 0 + 90 + 90 = 180.
    for (long i = 1; i <= steps; ++i) {
        const double a = a0 + sweep * kDegToRad * static_cast<double>(i) / steps;
        AddPoint(S, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    // The pen leaves along the arc's tangent.
    S.Heading = (a0 / kDegToRad) + sweep + (sweep >= 0.0 ? 90.0 : -90.0);
}

// P must hold the finite values ParamsOf asks for, which CagdCrvIncCnstrct checks first; only the
// close operation accepts a null P. An operation that sets Error leaves points, pen and heading as
// they were.
void Apply(IncState &S, int Op, const double *P)
{
    int i = 0;
    switch (Op) {
    case CAGD_INC_CNSTRCT_POINT:
        AddPoint(S, P[0], P[1]);
        break;
    case CAGD_INC_CNSTRCT_FORWARD:
        AddPoint(S, S.PenX + P[0] * std::cos(S.Heading * kDegToRad),
                 S.PenY + P[0] * std::sin(S.Heading * kDegToRad));
        break;
    case CAGD_INC_CNSTRCT_TURN:
        S.Heading += P[0];
        break;
    case CAGD_INC_CNSTRCT_REL_POINT:
        AddPoint(S, S.PenX + P[0], S.PenY + P[1]);
        break;
    case CAGD_INC_CNSTRCT_ORDER: {
        const long order = std::lround(P[0]);
        if (order < 2 || order > CAGD_MAX_ORDER)
            S.Error = "order must be 2 to " + std::to_string(CAGD_MAX_ORDER);
        else
            S.Order = static_cast<int>(order);
        break;
    }
    case CAGD_INC_CNSTRCT_DROP_LAST: {
        const long n = std::lround(P[0]);
        if (n < 0 || n > static_cast<long>(S.Points.size())) {
            S.Error = "cannot drop " + std::to_string(n) + " points";
            break;
        }
        S.Points.resize(S.Points.size() - static_cast<size_t>(n));
        // The pen steps back to the last point that remains. When none remain it stays where it
        // was, so drawing can go on from there.
        if (!S.Points.empty()) {
            S.PenX = S.Points.back().X;
            S.PenY = S.Points.back().Y;
        }
        break;
    }
    case CAGD_INC_CNSTRCT_PEN:
        S.PenX = P[0];
        S.PenY = P[1];
        break;
    case CAGD_INC_CNSTRCT_TURN_FORWARD:
        // The turn comes first, so the step already follows the new heading.
        S.Heading += P[0];
        AddPoint(S, S.PenX + P[1] * std::cos(S.Heading * kDegToRad),
                 S.PenY + P[1] * std::sin(S.Heading * kDegToRad));
        break;
    case CAGD_INC_CNSTRCT_WEIGHT:
        if (!PointIndex(S, P[0], i))
            break;
        if (!(P[1] > 0.0) || !std::isfinite(P[1]))
            S.Error = "weights must be positive";
        else
            S.Points[static_cast<size_t>(i)].W = P[1];
        break;
    case CAGD_INC_CNSTRCT_TRANSLATE:
        // Points and pen move together, so later relative steps continue from the same place on
        // the figure.
        for (auto &p : S.Points)
            p.X += P[0], p.Y += P[1];
        S.PenX += P[0];
        S.PenY += P[1];
        break;
    case CAGD_INC_CNSTRCT_SCALE:
        for (auto &p : S.Points)
            p.X *= P[0], p.Y *= P[1];
        S.PenX *= P[0];
        S.PenY *= P[1];
        break;
    case CAGD_INC_CNSTRCT_FACE:
        // From the pen to itself there is no direction, so atan2 would give a meaningless heading.
        if (P[0] == S.PenX && P[1] == S.PenY)
            S.Error = "cannot face the pen's own position";
        else
            S.Heading = std::atan2(P[1] - S.PenY, P[0] - S.PenX) / kDegToRad;
        break;
    case CAGD_INC_CNSTRCT_ARC:
        Arc(S, P);
        break;
    case CAGD_INC_CNSTRCT_REPEAT: {
        const long n = std::lround(P[1]);
        if (!PointIndex(S, P[0], i))
            break;
        if (n < 0 || n > CAGD_MAX_ORDER) {
            S.Error = "a point repeats 0 to " + std::to_string(CAGD_MAX_ORDER) + " times";
            break;
        }
        // Taken by value because the insertion shifts elements and may reallocate the storage. The
        // n copies come on top of the original: repeating B twice in A B C gives A B B B C.
        const auto p = S.Points[static_cast<size_t>(i)];
        S.Points.insert(S.Points.begin() + i, static_cast<size_t>(n), p);
        break;
    }
    case CAGD_INC_CNSTRCT_RATIONAL_POINT:
        if (!(P[2] > 0.0) || !std::isfinite(P[2]))
            S.Error = "weights must be positive";
        else
            AddPoint(S, P[0], P[1], P[2]);
        break;
    case CAGD_INC_CNSTRCT_ROTATE_ALL: {
        const double c = std::cos(P[0] * kDegToRad), s = std::sin(P[0] * kDegToRad);
        for (auto &p : S.Points) {
            // The old x is saved because the new p.Y still needs it after p.X has been
            // overwritten.
            const double x = p.X;
            p.X = c * x - s * p.Y;
            p.Y = s * x + c * p.Y;
        }
        const double x = S.PenX;
        S.PenX = c * x - s * S.PenY;
        S.PenY = s * x + c * S.PenY;
        // The heading turns with the figure, so a following forward step keeps its direction
        // relative to the points.
        S.Heading += P[0];
        break;
    }
    case CAGD_INC_CNSTRCT_REMOVE:
        if (PointIndex(S, P[0], i))
            S.Points.erase(S.Points.begin() + i);
        break;
    case CAGD_INC_CNSTRCT_PREPEND:
        S.Points.insert(S.Points.begin(), {P[0], P[1], 1.0});
        break;
    case CAGD_INC_CNSTRCT_CLOSE:
        // Without parameters the curve counts as not closed. Clearing the flag does not take away
        // a closing point added earlier.
        S.Closed = P != nullptr && P[0] != 0.0;
        if (S.Closed && S.Points.size() > 1) {
            const auto &a = S.Points.front(), &b = S.Points.back();
            // The first point is repeated only if the last differs from it in position or weight,
            // so closing twice adds nothing the second time. The pen does not move.
            if (a.X != b.X || a.Y != b.Y || a.W != b.W)
                S.Points.push_back(a);
        }
        break;
    default:
        S.Error = "operation " + std::to_string(Op) + " is not defined";
        break;
    }
}

// Reads the points without changing them, so the caller can add more and construct again.
CagdCrvStruct *Construct(IncState &S)
{
    const int n = static_cast<int>(S.Points.size());
    if (n < 2) {
        S.Error = "a curve needs at least two points";
        return nullptr;
    }
    // One weight other than 1 makes the whole curve rational; otherwise the weights are dropped
    // and a polynomial curve is made.
    bool rational = false;
    for (const auto &p : S.Points)
        rational = rational || p.W != 1.0;
    const CagdPointType ptype = rational ? CAGD_PT_P2_TYPE : CAGD_PT_E2_TYPE;
    // A B-spline needs at least as many points as its order. Two points with the default order 3
    // give a curve of order 2, a straight segment.
    const int order = std::min(S.Order, n);
    CagdCrvStruct *crv = BspCrvNew(n, order, ptype);
    if (crv == nullptr)
        return nullptr;
    for (int i = 0; i < n; ++i) {
        const auto &p = S.Points[static_cast<size_t>(i)];
        if (rational)
            crv->Points[0][i] = p.W;
        // Coordinates are stored multiplied by the weight: (2, 3) with weight 0.5 becomes 0.5, 1,
        // 1.5. In the polynomial case the weights are all 1 and the product changes nothing.
        crv->Points[1][i] = p.X * p.W;
        crv->Points[2][i] = p.Y * p.W;
    }
    BspKnotUniformOpen(n, order, crv->KnotVector);
    return crv;
}

} // namespace

extern "C" {

// Only the construct operation returns a curve. Null is the normal result of the others, so
// failures must be looked up with CagdCrvIncCnstrctError. The caller owns the state and releases
// it with CagdCrvIncCnstrctFree.
CagdCrvStruct *CagdCrvIncCnstrct(CagdCrvIncCnstrctStruct **State, int Op, const double *Params,
                                 int NumParams)
try {
    if (State == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    if (Op == CAGD_INC_CNSTRCT_START) {
        // Starting over discards the former state, so *State must be null or a live state, not an
        // uninitialised pointer.
        delete *State;
        *State = new IncState();
        return nullptr;
    }
    IncState *s = *State;
    if (s == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    s->Error.clear();
    const int need = ParamsOf(Op);
    // When ParamsOf returns -1, both this test and the loop below are passed over, and optional
    // parameters are judged by the operation itself.
    if (need > 0 && (Params == nullptr || NumParams < need)) {
        s->Error = "operation " + std::to_string(Op) + " needs " + std::to_string(need) +
                   " parameters";
        return nullptr;
    }
    for (int i = 0; i < need; ++i)
        if (!std::isfinite(Params[i])) {
            s->Error = "parameters must be finite";
            return nullptr;
        }
    if (Op == CAGD_INC_CNSTRCT_CONSTRUCT) {
        // The second parameter may replace the order, rounded to an integer, and the new value
        // stays in the state. A value out of range, or NaN, fails the comparisons and the present
        // order is kept.
        if (Params != nullptr && NumParams >= 2 && Params[1] >= 2.0 &&
            Params[1] <= CAGD_MAX_ORDER)
            s->Order = static_cast<int>(std::lround(Params[1]));
        return Construct(*s);
    }
    Apply(*s, Op, NumParams > 0 ? Params : nullptr);
    return nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// The text belongs to the state: copy it before the next operation or before freeing the state.
// Null means that there is no error, or no state.
const char *CagdCrvIncCnstrctError(const CagdCrvIncCnstrctStruct *State)
{
    return State != nullptr && !State->Error.empty() ? State->Error.c_str() : nullptr;
}

int CagdCrvIncCnstrctSize(const CagdCrvIncCnstrctStruct *State)
{
    return State != nullptr ? static_cast<int>(State->Points.size()) : 0;
}

void CagdCrvIncCnstrctPrint(const CagdCrvIncCnstrctStruct *State)
{
    if (State == nullptr)
        return;
    std::printf("Incremental curve: order %d, %d points, pen (%g, %g) heading %g%s\n",
                State->Order, static_cast<int>(State->Points.size()), State->PenX, State->PenY,
                State->Heading, State->Closed ? ", closed" : "");
    for (size_t i = 0; i < State->Points.size(); ++i)
        std::printf("  %d: (%g, %g) weight %g\n", static_cast<int>(i), State->Points[i].X,
                    State->Points[i].Y, State->Points[i].W);
    std::fflush(stdout);
}

void CagdCrvIncCnstrctFree(CagdCrvIncCnstrctStruct *State)
{
    delete State;
}

} // extern "C"
