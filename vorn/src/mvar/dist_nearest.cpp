// Nearest points by branch and bound over Bezier pieces (dist_nearest.h).
#include "mvar/dist_nearest.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <queue>
#include <vector>

#include "mvar/dist_form.h"
#include "mvar/inter_common.h"
#include "mvar/zeros_patch.h"

namespace vorn::mvar::dist {

namespace {

using inter::CrvPiece;
using inter::SrfPatch;

// A box whose lower bound is within this much (relative to the size of the
// geometry) of the best distance is not cut further.
constexpr double kHair = 1e-13;
// Bounds of the search (never reached on smooth input; the best found so
// far is returned then).
constexpr int kMaxBoxes = 100000;
constexpr int kMaxPolish = 256;

// Values and first two derivatives of the K Bernstein polynomials of order K.
void Bernstein(int K, double t, double *B0, double *B1, double *B2)
{
    const int n = K - 1;
    double cur[CAGD_MAX_ORDER + 2] = {1.0}, d1[CAGD_MAX_ORDER + 2] = {1.0}, d2[CAGD_MAX_ORDER + 2] = {1.0};
    const double s = 1.0 - t;
    for (int deg = 1; deg <= n; ++deg) {
        if (deg == n - 1)
            std::copy(cur, cur + deg, d2);
        if (deg == n)
            std::copy(cur, cur + deg, d1);
        double prev = 0.0;
        for (int i = 0; i <= deg; ++i) {
            const double here = i < deg ? cur[i] : 0.0;
            cur[i] = s * here + t * prev;
            prev = here;
        }
    }
    // d1 holds degree n - 1 (n values), d2 degree n - 2 (n - 1 values).
    if (n == 1)
        d2[0] = 1.0;
    for (int i = 0; i <= n; ++i) {
        B0[i] = cur[i];
        const double a = i > 0 ? d1[i - 1] : 0.0, b = i < n ? d1[i] : 0.0;
        B1[i] = n >= 1 ? n * (a - b) : 0.0;
        if (n >= 2) {
            const double p = i >= 2 ? d2[i - 2] : 0.0, q = i >= 1 && i - 1 <= n - 2 ? d2[i - 1] : 0.0,
                         r = i <= n - 2 ? d2[i] : 0.0;
            B2[i] = n * (n - 1) * (p - 2.0 * q + r);
        }
        else
            B2[i] = 0.0;
    }
}

// Homogeneous control points, four rows (weight, x, y, z) of Count values.
struct Homogeneous {
    int Count = 0;
    std::vector<double> C;
    double *Row(int c) { return C.data() + static_cast<size_t>(c) * Count; }
    const double *Row(int c) const { return C.data() + static_cast<size_t>(c) * Count; }
};

Homogeneous FromPoints(double *const *Points, CagdPointType PType, int Count)
{
    Homogeneous h;
    h.Count = Count;
    h.C.assign(static_cast<size_t>(4 * Count), 0.0);
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    const int coords = std::min(3, CAGD_NUM_OF_PT_COORD(PType));
    for (int i = 0; i < Count; ++i) {
        h.Row(0)[i] = rational ? Points[0][i] : 1.0;
        for (int c = 1; c <= coords; ++c)
            h.Row(c)[i] = Points[c][i];
    }
    return h;
}

// Euclidean control box and centroid of homogeneous points.
struct Hull {
    double Lo[3], Hi[3], Mid[3];
};

Hull HullOf(const Homogeneous &H)
{
    Hull b;
    for (int c = 0; c < 3; ++c) {
        b.Lo[c] = HUGE_VAL;
        b.Hi[c] = -HUGE_VAL;
        b.Mid[c] = 0.0;
    }
    for (int i = 0; i < H.Count; ++i)
        for (int c = 0; c < 3; ++c) {
            const double v = H.Row(c + 1)[i] / H.Row(0)[i];
            b.Lo[c] = std::min(b.Lo[c], v);
            b.Hi[c] = std::max(b.Hi[c], v);
            b.Mid[c] += v;
        }
    for (double &m : b.Mid)
        m /= H.Count;
    return b;
}

// A lower bound of the distance between the convex hulls of two sets of
// control points: their boxes apart, or their separation along the line
// between their centroids.
double LowerBound(const Homogeneous &A, const Hull &HA, const Homogeneous &B, const Hull &HB)
{
    double gap2 = 0.0, d[3], len = 0.0;
    for (int c = 0; c < 3; ++c) {
        const double g = std::max({0.0, HA.Lo[c] - HB.Hi[c], HB.Lo[c] - HA.Hi[c]});
        gap2 += g * g;
        d[c] = HB.Mid[c] - HA.Mid[c];
        len += d[c] * d[c];
    }
    double best = std::sqrt(gap2);
    if (len > 0.0) {
        len = std::sqrt(len);
        double hiA = -HUGE_VAL, loB = HUGE_VAL;
        for (int i = 0; i < A.Count; ++i) {
            double v = 0.0;
            for (int c = 0; c < 3; ++c)
                v += d[c] * A.Row(c + 1)[i] / A.Row(0)[i];
            hiA = std::max(hiA, v);
        }
        for (int i = 0; i < B.Count; ++i) {
            double v = 0.0;
            for (int c = 0; c < 3; ++c)
                v += d[c] * B.Row(c + 1)[i] / B.Row(0)[i];
            loB = std::min(loB, v);
        }
        best = std::max(best, (loB - hiA) / len);
    }
    return best;
}

// Point and first two derivatives of a Euclidean point X / w from the
// homogeneous values and derivatives (one parameter).
void Dehomogenise(const double *H, const double *H1, const double *H2, double *P, double *P1, double *P2)
{
    const double w = H[0], w1 = H1[0], w2 = H2[0];
    for (int c = 0; c < 3; ++c) {
        P[c] = H[c + 1] / w;
        P1[c] = (H1[c + 1] - P[c] * w1) / w;
        P2[c] = (H2[c + 1] - 2.0 * P1[c] * w1 - P[c] * w2) / w;
    }
}

// A Bezier curve piece: point, first and second derivative at t (local).
void EvalCurve(const Homogeneous &H, double t, double *P, double *P1, double *P2)
{
    double b0[CAGD_MAX_ORDER], b1[CAGD_MAX_ORDER], b2[CAGD_MAX_ORDER];
    Bernstein(H.Count, t, b0, b1, b2);
    double h[4] = {0, 0, 0, 0}, h1[4] = {0, 0, 0, 0}, h2[4] = {0, 0, 0, 0};
    for (int c = 0; c < 4; ++c) {
        const double *r = H.Row(c);
        for (int i = 0; i < H.Count; ++i) {
            h[c] += b0[i] * r[i];
            h1[c] += b1[i] * r[i];
            h2[c] += b2[i] * r[i];
        }
    }
    Dehomogenise(h, h1, h2, P, P1, P2);
}

// Minimises F over [0, 1]^2 from X by Newton steps on the free parameters
// (a parameter on a bound with the gradient pushing out is held there),
// with backtracking. F(X, f, g, h) gives the value, gradient and Hessian.
template <class Fn> void MinimiseInSquare(const Fn &F, double *X)
{
    double f, g[2], h[2][2];
    F(X, f, g, h);
    for (int it = 0; it < 60; ++it) {
        bool free[2];
        for (int d = 0; d < 2; ++d)
            free[d] = !((X[d] <= 0.0 && g[d] > 0.0) || (X[d] >= 1.0 && g[d] < 0.0));
        double step[2] = {0.0, 0.0};
        if (free[0] && free[1]) {
            const double det = h[0][0] * h[1][1] - h[0][1] * h[1][0];
            if (h[0][0] > 0.0 && det > 0.0) {
                step[0] = -(h[1][1] * g[0] - h[0][1] * g[1]) / det;
                step[1] = -(-h[1][0] * g[0] + h[0][0] * g[1]) / det;
            }
            else {
                const double l = std::fabs(h[0][0]) + std::fabs(h[1][1]) + 2.0 * std::fabs(h[0][1]);
                for (int d = 0; d < 2; ++d)
                    step[d] = l > 0.0 ? -g[d] / l : -g[d];
            }
        }
        else
            for (int d = 0; d < 2; ++d)
                if (free[d])
                    step[d] = h[d][d] > 0.0 ? -g[d] / h[d][d] : -g[d] / std::max(std::fabs(h[d][d]), 1.0);
        if (step[0] == 0.0 && step[1] == 0.0)
            break;
        double y[2], fy = HUGE_VAL, gy[2], hy[2][2], scale = 1.0;
        bool accepted = false;
        for (int k = 0; k < 40 && !accepted; ++k, scale *= 0.5) {
            for (int d = 0; d < 2; ++d)
                y[d] = std::clamp(X[d] + scale * step[d], 0.0, 1.0);
            F(y, fy, gy, hy);
            accepted = fy <= f;
        }
        if (!accepted)
            break;
        const double moved = std::max(std::fabs(y[0] - X[0]), std::fabs(y[1] - X[1]));
        X[0] = y[0];
        X[1] = y[1];
        f = fy;
        std::copy(gy, gy + 2, g);
        std::copy(&hy[0][0], &hy[0][0] + 4, &h[0][0]);
        if (moved <= 1e-16)
            break;
    }
}

// Halves of a homogeneous piece along Dir (Dim directions of Orders).
void Halve(const Homogeneous &H, int Dim, const int *Orders, int Dir, Homogeneous &Lo, Homogeneous &Hi)
{
    Lo = H;
    Hi = H;
    for (int c = 0; c < 4; ++c)
        patch::Split(H.Row(c), Dim, Orders, Dir, 0.5, Lo.Row(c), Hi.Row(c));
}

struct Best {
    double Dist = HUGE_VAL, X[2] = {0.0, 0.0}; // parameters within the pieces
    int Which[2] = {0, 0};
    bool Offer(double D, int I, int J, double X0, double X1)
    {
        if (!(D < Dist))
            return false;
        Dist = D;
        Which[0] = I;
        Which[1] = J;
        X[0] = X0;
        X[1] = X1;
        return true;
    }
};

// ---- Curve against curve.

struct CrvBox {
    double Lower;
    int I, J;                // pieces
    double A0, A1, B0, B1;   // local parameter ranges within them
    Homogeneous A, B;
    bool operator>(const CrvBox &O) const { return Lower > O.Lower; }
};

} // namespace

bool NearestCrvCrv(const CagdCrvStruct *A, const CagdCrvStruct *B, double &T, double &S, double &Dist)
{
    std::vector<CrvPiece> pa, pb;
    if (!inter::BezierPieces(A, pa) || !inter::BezierPieces(B, pb))
        return false;
    std::vector<Homogeneous> ha, hb;
    for (const CrvPiece &p : pa)
        ha.push_back(FromPoints(p.Crv->Points, p.Crv->PType, p.Crv->Order));
    for (const CrvPiece &p : pb)
        hb.push_back(FromPoints(p.Crv->Points, p.Crv->PType, p.Crv->Order));
    double lo[3], hi[3], lo2[3], hi2[3], size = 0.0;
    inter::CrvBox(A, lo, hi);
    inter::CrvBox(B, lo2, hi2);
    for (int c = 0; c < 3; ++c)
        size = std::max(size, std::max(hi[c], hi2[c]) - std::min(lo[c], lo2[c]));
    const double hair = kHair * std::max(size, 1e-300);
    Best best;
    auto corners = [&](const CrvBox &X) {
        bool better = false;
        for (int ea = 0; ea < 2; ++ea)
            for (int eb = 0; eb < 2; ++eb) {
                const int ia = ea ? X.A.Count - 1 : 0, ib = eb ? X.B.Count - 1 : 0;
                double p[3], q[3];
                for (int c = 0; c < 3; ++c) {
                    p[c] = X.A.Row(c + 1)[ia] / X.A.Row(0)[ia];
                    q[c] = X.B.Row(c + 1)[ib] / X.B.Row(0)[ib];
                }
                better = best.Offer(Dist3(p, q), X.I, X.J, ea ? X.A1 : X.A0, eb ? X.B1 : X.B0) || better;
            }
        return better;
    };
    int polished = 0;
    auto polish = [&](int I, int J, double *X) {
        const Homogeneous &ca = ha[static_cast<size_t>(I)], &cb = hb[static_cast<size_t>(J)];
        auto fn = [&](const double *Y, double &F, double *G, double (*H)[2]) {
            double p[3], p1[3], p2[3], q[3], q1[3], q2[3];
            EvalCurve(ca, Y[0], p, p1, p2);
            EvalCurve(cb, Y[1], q, q1, q2);
            double r[3];
            F = 0.0;
            G[0] = G[1] = H[0][0] = H[0][1] = H[1][1] = 0.0;
            for (int c = 0; c < 3; ++c) {
                r[c] = p[c] - q[c];
                F += r[c] * r[c];
                G[0] += 2.0 * r[c] * p1[c];
                G[1] -= 2.0 * r[c] * q1[c];
                H[0][0] += 2.0 * (p1[c] * p1[c] + r[c] * p2[c]);
                H[1][1] += 2.0 * (q1[c] * q1[c] - r[c] * q2[c]);
                H[0][1] -= 2.0 * p1[c] * q1[c];
            }
            H[1][0] = H[0][1];
        };
        MinimiseInSquare(fn, X);
        double p[3], q[3], d1[3], d2[3];
        EvalCurve(ca, X[0], p, d1, d2);
        EvalCurve(cb, X[1], q, d1, d2);
        best.Offer(Dist3(p, q), I, J, X[0], X[1]);
        ++polished;
    };
    std::priority_queue<CrvBox, std::vector<CrvBox>, std::greater<>> queue;
    for (size_t i = 0; i < pa.size(); ++i)
        for (size_t j = 0; j < pb.size(); ++j) {
            CrvBox x{0.0, static_cast<int>(i), static_cast<int>(j), 0.0, 1.0, 0.0, 1.0, ha[i], hb[j]};
            x.Lower = LowerBound(x.A, HullOf(x.A), x.B, HullOf(x.B));
            corners(x);
            queue.push(std::move(x));
        }
    int boxes = 0;
    while (!queue.empty() && ++boxes < kMaxBoxes) {
        CrvBox x = queue.top();
        queue.pop();
        if (x.Lower >= best.Dist - hair)
            break;
        if (corners(x) || boxes == 1) {
            if (polished < kMaxPolish) {
                double y[2] = {best.Which[0] == x.I && best.Which[1] == x.J ? best.X[0] : 0.5 * (x.A0 + x.A1),
                               best.Which[0] == x.I && best.Which[1] == x.J ? best.X[1] : 0.5 * (x.B0 + x.B1)};
                polish(x.I, x.J, y);
            }
        }
        // Cut the piece that spans more.
        const Hull hA = HullOf(x.A), hB = HullOf(x.B);
        double spanA = 0.0, spanB = 0.0;
        for (int c = 0; c < 3; ++c) {
            spanA += (hA.Hi[c] - hA.Lo[c]) * (hA.Hi[c] - hA.Lo[c]);
            spanB += (hB.Hi[c] - hB.Lo[c]) * (hB.Hi[c] - hB.Lo[c]);
        }
        const bool cutA = spanA >= spanB;
        const int order = cutA ? x.A.Count : x.B.Count;
        Homogeneous lo1, hi1;
        Halve(cutA ? x.A : x.B, 1, &order, 0, lo1, hi1);
        for (int half = 0; half < 2; ++half) {
            CrvBox y = x;
            const double m = cutA ? 0.5 * (x.A0 + x.A1) : 0.5 * (x.B0 + x.B1);
            if (cutA) {
                y.A = half ? hi1 : lo1;
                (half ? y.A0 : y.A1) = m;
            }
            else {
                y.B = half ? hi1 : lo1;
                (half ? y.B0 : y.B1) = m;
            }
            y.Lower = std::max(x.Lower, LowerBound(y.A, HullOf(y.A), y.B, HullOf(y.B)));
            if (y.Lower < best.Dist - hair)
                queue.push(std::move(y));
        }
    }
    if (!(best.Dist < HUGE_VAL))
        return false;
    const CrvPiece &a = pa[static_cast<size_t>(best.Which[0])], &b = pb[static_cast<size_t>(best.Which[1])];
    T = a.T0 + best.X[0] * (a.T1 - a.T0);
    S = b.T0 + best.X[1] * (b.T1 - b.T0);
    Dist = best.Dist;
    return true;
}

// ---- Point against surface.

struct SrfNearest {
    struct Patch {
        Homogeneous H;
        int Orders[2];
        double U0, U1, V0, V1;
        std::vector<double> E; // the Euclidean control points, three numbers each
        double Lo[3], Hi[3];   // their bounding box
    };
    std::vector<Patch> Patches;
    double Size = 0.0;
    bool Rational = false;
    int MaxCount = 0; // control points of the largest patch
};

SrfNearest *NewSrfNearest(const CagdSrfStruct *Srf)
{
    std::vector<SrfPatch> patches;
    if (Srf == nullptr || !inter::SrfPatches(Srf, patches))
        return nullptr;
    auto *n = new (std::nothrow) SrfNearest;
    if (n == nullptr)
        return nullptr;
    n->Rational = CAGD_IS_RATIONAL_PT(Srf->PType);
    for (const SrfPatch &p : patches) {
        const CagdSrfStruct *s = p.Srf.get();
        const int count = s->ULength * s->VLength;
        SrfNearest::Patch patch{FromPoints(s->Points, s->PType, count), {s->UOrder, s->VOrder}, p.U0, p.U1, p.V0,
                                p.V1, std::vector<double>(static_cast<size_t>(3 * count)), {}, {}};
        for (int c = 0; c < 3; ++c) {
            patch.Lo[c] = HUGE_VAL;
            patch.Hi[c] = -HUGE_VAL;
        }
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < 3; ++c) {
                const double v = patch.H.Row(c + 1)[i] / patch.H.Row(0)[i];
                patch.E[static_cast<size_t>(3 * i + c)] = v;
                patch.Lo[c] = std::min(patch.Lo[c], v);
                patch.Hi[c] = std::max(patch.Hi[c], v);
            }
        n->Patches.push_back(std::move(patch));
        n->MaxCount = std::max(n->MaxCount, count);
    }
    double lo[3], hi[3];
    inter::SrfBox(Srf, lo, hi);
    for (int c = 0; c < 3; ++c)
        n->Size = std::max(n->Size, hi[c] - lo[c]);
    return n;
}

void FreeSrfNearest(SrfNearest *N)
{
    delete N;
}

namespace {

// A Bezier patch: point and partials up to the second at (u, v) (local).
void EvalPatch(const SrfNearest::Patch &P, double u, double v, double *S, double *Su, double *Sv, double *Suu,
               double *Suv, double *Svv)
{
    const int ku = P.Orders[0], kv = P.Orders[1];
    double bu[3][CAGD_MAX_ORDER], bv[3][CAGD_MAX_ORDER];
    Bernstein(ku, u, bu[0], bu[1], bu[2]);
    Bernstein(kv, v, bv[0], bv[1], bv[2]);
    // h[a][b][c]: derivative a along u, b along v, coordinate c.
    double h[3][3][4] = {};
    for (int c = 0; c < 4; ++c) {
        const double *r = P.H.Row(c);
        for (int j = 0; j < kv; ++j) {
            double row[3] = {0.0, 0.0, 0.0};
            for (int i = 0; i < ku; ++i) {
                const double x = r[j * ku + i];
                row[0] += bu[0][i] * x;
                row[1] += bu[1][i] * x;
                row[2] += bu[2][i] * x;
            }
            for (int a = 0; a < 3; ++a)
                for (int b = 0; a + b < 3; ++b)
                    h[a][b][c] += bv[b][j] * row[a];
        }
    }
    const double w = h[0][0][0], wu = h[1][0][0], wv = h[0][1][0], wuu = h[2][0][0], wuv = h[1][1][0],
                 wvv = h[0][2][0];
    for (int c = 0; c < 3; ++c) {
        S[c] = h[0][0][c + 1] / w;
        Su[c] = (h[1][0][c + 1] - S[c] * wu) / w;
        Sv[c] = (h[0][1][c + 1] - S[c] * wv) / w;
        Suu[c] = (h[2][0][c + 1] - 2.0 * Su[c] * wu - S[c] * wuu) / w;
        Suv[c] = (h[1][1][c + 1] - Su[c] * wv - Sv[c] * wu - S[c] * wuv) / w;
        Svv[c] = (h[0][2][c + 1] - 2.0 * Sv[c] * wv - S[c] * wvv) / w;
    }
}

// The control nets of a query's boxes (rows weight, x, y, z of a patch's
// count each), in slots of one array: a query cuts and drops boxes by the
// hundred, which then cost no allocation each.
class NetSlots
{
  public:
    explicit NetSlots(int Count) : Size(static_cast<size_t>(4 * Count)) {}
    int Take()
    {
        if (!Free.empty()) {
            const int slot = Free.back();
            Free.pop_back();
            return slot;
        }
        Data.resize(Data.size() + Size);
        return Used++;
    }
    void Give(int Slot) { Free.push_back(Slot); }
    // Valid until the next Take.
    double *Net(int Slot) { return Data.data() + static_cast<size_t>(Slot) * Size; }

  private:
    size_t Size;
    std::vector<double> Data;
    std::vector<int> Free;
    int Used = 0;
};

// A box of a patch; Slot -1: the whole patch, its net the patch's own. Its
// lower bound is the hull's (Tight) or, for a whole patch not yet looked
// at, only its control box's distance from the point.
struct SrfBox {
    double Lower;
    int I, Slot;
    double U0, U1, V0, V1;
    bool Tight;
    bool operator>(const SrfBox &O) const { return Lower > O.Lower; }
};

// A lower bound of the distance from P to the convex hull of a net's
// points: the hull's bounding box apart from P, or the hull's separation
// from P along the line from its centroid to P.
double PointToNet(const double *P, const double *Net, int Count, bool Rational, double (*E)[3],
                  const double *Normal)
{
    const double *w = Net, *x = Net + Count, *y = Net + 2 * Count, *z = Net + 3 * Count;
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL},
           mid[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < Count; ++i) {
        double *e = E[i];
        if (Rational) {
            e[0] = x[i] / w[i];
            e[1] = y[i] / w[i];
            e[2] = z[i] / w[i];
        }
        else {
            e[0] = x[i];
            e[1] = y[i];
            e[2] = z[i];
        }
        for (int c = 0; c < 3; ++c) {
            lo[c] = std::min(lo[c], e[c]);
            hi[c] = std::max(hi[c], e[c]);
            mid[c] += e[c];
        }
    }
    double gap2 = 0.0, d[3], len = 0.0;
    for (int c = 0; c < 3; ++c) {
        mid[c] /= Count;
        const double g = std::max({0.0, lo[c] - P[c], P[c] - hi[c]});
        gap2 += g * g;
        d[c] = P[c] - mid[c];
        len += d[c] * d[c];
    }
    double best = std::sqrt(gap2);
    if (len > 0.0) {
        len = std::sqrt(len);
        double far = -HUGE_VAL;
        for (int i = 0; i < Count; ++i)
            far = std::max(far, d[0] * E[i][0] + d[1] * E[i][1] + d[2] * E[i][2]);
        const double near = d[0] * P[0] + d[1] * P[1] + d[2] * P[2];
        best = std::max(best, (near - far) / len);
    }
    if (Normal != nullptr) {
        // Along the line from the best point found to P: where the box holds
        // that point and the surface bends away from P there, this bound
        // reaches the best distance long before the centroid's does.
        double far = -HUGE_VAL;
        for (int i = 0; i < Count; ++i)
            far = std::max(far, Normal[0] * E[i][0] + Normal[1] * E[i][1] + Normal[2] * E[i][2]);
        best = std::max(best, Normal[0] * P[0] + Normal[1] * P[1] + Normal[2] * P[2] - far);
    }
    return best;
}

} // namespace

bool NearestSrfPoint(const SrfNearest &N, const double *P, double *UV, double &Dist)
{
    const double hair = kHair * std::max(N.Size, 1e-300);
    Best best;
    NetSlots slots(N.MaxCount);
    std::vector<double> euclid(static_cast<size_t>(3 * std::max(N.MaxCount, 1)));
    auto *e = reinterpret_cast<double(*)[3]>(euclid.data());
    // The unit vector from the best point found to P (none while P is on
    // the surface or nothing is found).
    double towards[3] = {0.0, 0.0, 0.0};
    bool haveTowards = false;
    auto normal = [&]() -> const double * { return haveTowards ? towards : nullptr; };
    auto noteBest = [&](const double *Q) {
        const double d = Dist3(P, Q);
        if (!(d == best.Dist) || !(d > 0.0))
            return;
        for (int c = 0; c < 3; ++c)
            towards[c] = (P[c] - Q[c]) / d;
        haveTowards = true;
    };
    auto netOf = [&](const SrfBox &X) -> const double * {
        return X.Slot >= 0 ? slots.Net(X.Slot) : N.Patches[static_cast<size_t>(X.I)].H.C.data();
    };
    auto corners = [&](const SrfBox &X) {
        const SrfNearest::Patch &p = N.Patches[static_cast<size_t>(X.I)];
        const int ku = p.Orders[0], kv = p.Orders[1], count = ku * kv;
        const double *net = netOf(X);
        bool better = false;
        for (int cu = 0; cu < 2; ++cu)
            for (int cv = 0; cv < 2; ++cv) {
                const int k = (cv ? kv - 1 : 0) * ku + (cu ? ku - 1 : 0);
                double q[3];
                for (int c = 0; c < 3; ++c)
                    q[c] = net[(c + 1) * count + k] / net[k];
                if (best.Offer(Dist3(P, q), X.I, 0, cu ? X.U1 : X.U0, cv ? X.V1 : X.V0)) {
                    noteBest(q);
                    better = true;
                }
            }
        return better;
    };
    int polished = 0;
    auto polish = [&](int I, double *X) {
        const SrfNearest::Patch &patch = N.Patches[static_cast<size_t>(I)];
        auto fn = [&](const double *Y, double &F, double *G, double (*H)[2]) {
            double s[3], su[3], sv[3], suu[3], suv[3], svv[3];
            EvalPatch(patch, Y[0], Y[1], s, su, sv, suu, suv, svv);
            F = G[0] = G[1] = H[0][0] = H[0][1] = H[1][1] = 0.0;
            for (int c = 0; c < 3; ++c) {
                const double r = s[c] - P[c];
                F += r * r;
                G[0] += 2.0 * r * su[c];
                G[1] += 2.0 * r * sv[c];
                H[0][0] += 2.0 * (su[c] * su[c] + r * suu[c]);
                H[0][1] += 2.0 * (su[c] * sv[c] + r * suv[c]);
                H[1][1] += 2.0 * (sv[c] * sv[c] + r * svv[c]);
            }
            H[1][0] = H[0][1];
        };
        MinimiseInSquare(fn, X);
        double s[3], d[5][3];
        EvalPatch(patch, X[0], X[1], s, d[0], d[1], d[2], d[3], d[4]);
        if (best.Offer(Dist3(P, s), I, 0, X[0], X[1]))
            noteBest(s);
        ++polished;
    };
    // A good first answer: the control point nearest to P names a patch and
    // a parameter there (a Bezier patch's control point lies over the
    // surface point of its Greville parameters), and Newton steps from it
    // polish that point. Most patches are then farther away than it by their
    // control boxes alone, and are never cut nor even bounded closer.
    {
        double nearest = HUGE_VAL;
        int which = -1, at = 0;
        for (size_t i = 0; i < N.Patches.size(); ++i) {
            const SrfNearest::Patch &p = N.Patches[i];
            const int count = p.Orders[0] * p.Orders[1];
            for (int k = 0; k < count; ++k) {
                const double *q = &p.E[static_cast<size_t>(3 * k)];
                const double d2 = (q[0] - P[0]) * (q[0] - P[0]) + (q[1] - P[1]) * (q[1] - P[1]) +
                                  (q[2] - P[2]) * (q[2] - P[2]);
                if (d2 < nearest) {
                    nearest = d2;
                    which = static_cast<int>(i);
                    at = k;
                }
            }
        }
        if (which >= 0) {
            const SrfNearest::Patch &p = N.Patches[static_cast<size_t>(which)];
            const int ku = p.Orders[0], kv = p.Orders[1];
            double y[2] = {ku > 1 ? static_cast<double>(at % ku) / (ku - 1) : 0.5,
                           kv > 1 ? static_cast<double>(at / ku) / (kv - 1) : 0.5};
            polish(which, y);
        }
    }
    std::priority_queue<SrfBox, std::vector<SrfBox>, std::greater<>> queue;
    for (size_t i = 0; i < N.Patches.size(); ++i) {
        const SrfNearest::Patch &p = N.Patches[i];
        double gap2 = 0.0;
        for (int c = 0; c < 3; ++c) {
            const double g = std::max({0.0, p.Lo[c] - P[c], P[c] - p.Hi[c]});
            gap2 += g * g;
        }
        SrfBox x{std::sqrt(gap2), static_cast<int>(i), -1, 0.0, 1.0, 0.0, 1.0, false};
        if (x.Lower < best.Dist - hair)
            queue.push(x);
    }
    int boxes = 0, cut = 0;
    while (!queue.empty() && ++boxes < kMaxBoxes) {
        SrfBox x = queue.top();
        queue.pop();
        if (x.Lower >= best.Dist - hair)
            break;
        const SrfNearest::Patch &p = N.Patches[static_cast<size_t>(x.I)];
        const int ku = p.Orders[0], kv = p.Orders[1], count = ku * kv;
        if (!x.Tight) {
            // A whole patch reached: its corners, and the hull's bound.
            corners(x);
            x.Lower = std::max(x.Lower, PointToNet(P, netOf(x), count, N.Rational, e, normal()));
            x.Tight = true;
            if (x.Lower < best.Dist - hair)
                queue.push(x);
            continue;
        }
        if ((corners(x) || cut++ == 0) && polished < kMaxPolish) {
            double y[2] = {best.Which[0] == x.I ? best.X[0] : 0.5 * (x.U0 + x.U1),
                           best.Which[0] == x.I ? best.X[1] : 0.5 * (x.V0 + x.V1)};
            polish(x.I, y);
        }
        // Cut across the longer side of the control net.
        int dir = 0;
        {
            const double *net = netOf(x);
            auto at = [&](int i, int j, double *q) {
                const int k = j * ku + i;
                for (int c = 0; c < 3; ++c)
                    q[c] = net[(c + 1) * count + k] / net[k];
            };
            double a[3], b[3], c[3], d[3];
            at(0, 0, a);
            at(ku - 1, 0, b);
            at(0, kv - 1, c);
            at(ku - 1, kv - 1, d);
            dir = Dist3(a, b) + Dist3(c, d) >= Dist3(a, c) + Dist3(b, d) ? 0 : 1;
        }
        const int lo = slots.Take(), hi = slots.Take();
        {
            const double *net = netOf(x);
            double *netLo = slots.Net(lo), *netHi = slots.Net(hi);
            for (int c = 0; c < 4; ++c)
                patch::Split(net + c * count, 2, p.Orders, dir, 0.5, netLo + c * count, netHi + c * count);
        }
        if (x.Slot >= 0)
            slots.Give(x.Slot);
        for (int half = 0; half < 2; ++half) {
            SrfBox y = x;
            y.Slot = half ? hi : lo;
            if (dir == 0)
                (half ? y.U0 : y.U1) = 0.5 * (x.U0 + x.U1);
            else
                (half ? y.V0 : y.V1) = 0.5 * (x.V0 + x.V1);
            y.Lower = std::max(x.Lower, PointToNet(P, slots.Net(y.Slot), count, N.Rational, e, normal()));
            if (y.Lower < best.Dist - hair)
                queue.push(y);
            else
                slots.Give(y.Slot);
        }
    }
    if (!(best.Dist < HUGE_VAL))
        return false;
    const SrfNearest::Patch &p = N.Patches[static_cast<size_t>(best.Which[0])];
    UV[0] = p.U0 + best.X[0] * (p.U1 - p.U0);
    UV[1] = p.V0 + best.X[1] * (p.V1 - p.V0);
    Dist = best.Dist;
    return true;
}

} // namespace vorn::mvar::dist
