// Bisector surfaces of two simple primitives, traced by the feet on the
// first one: the foot F(u, v) with unit normal n(u, v) gives F + t n, where
// t makes the distance to the second primitive |t|. Every primitive here
// has a rational foot and a rational unit normal with one common weight
// (quadratic circle arcs), so when the second primitive is a point, sphere
// or plane t is a quotient of polynomials and the bisector is formed exactly
// in Bernstein form, patch by patch. Otherwise t is a root of a monotone
// function and the bisector is interpolated.
//
// Which feet to keep is decided on a grid of samples: a foot counts when t
// exists, the foot is the nearest point of the first primitive, the
// distance to the second is |t| (all with true distances) and |t| is
// bounded; the largest rectangle of such feet (shrunk by one sample where it
// meets refused ones) is the surface's domain.
#include "symb_bisect.h"

#include <array>
#include <cmath>
#include <vector>

#include "misc.h"
#include "common/bernstein_patch.h"
#include "common/exception_guard.h"
#include "common/spline_fit.h"

namespace
{

using vorn::tensor::Coeffs;
using Vec = std::array<double, 3>;

constexpr double kPi = 3.14159265358979323846;
// This counts intervals, so there are 65 nodes per direction and 4225 samples for each sheet
// tried.
constexpr int kGrid = 64;              // samples per direction when choosing the domain
// Multiplied by the configuration size before use, as are the next two, so results do not depend
// on the unit of length.
constexpr double kValidTol = 1e-9;     // relative equidistance of an accepted foot
constexpr double kFitTol = 1e-8;       // relative error of an interpolated bisector
// Feet whose bisector point lies farther away are refused, which cuts off sheets that run to
// infinity. With size 2 the limit is 20.
constexpr double kReach = 10.0;        // |t| bound, in configuration sizes

double Dot(const Vec &a, const Vec &b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Sub(const Vec &a, const Vec &b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec Add(const Vec &a, const Vec &b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec Scale(const Vec &a, double k) { return {a[0] * k, a[1] * k, a[2] * k}; }
double Norm(const Vec &a) { return std::sqrt(Dot(a, a)); }
Vec Cross(const Vec &a, const Vec &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec ToVec(const double *p) { return {p[0], p[1], p[2]}; }

enum class Kind { Point, Line, Plane, Sphere, Cylinder, Cone, Torus };

// One record for every kind; K decides which fields count and what they mean. The zero defaults
// matter: a point or line keeps R = 0 and so shares the formulas of the sphere and the cylinder.
struct Prim {
    Kind K = Kind::Point;
    Vec C{};          // point, centre, apex, point on the axis or on the plane
    Vec D{0, 0, 1};   // unit axis or plane normal
    // For a cone this is an angle, so code that treats R as a length must exclude Kind::Cone
    // first, as ConfigSize does.
    double R = 0;     // radius, major radius or cone half angle (radians)
    double r = 0;     // minor radius of a torus
    // Distance along the axis for a line, cylinder or cone, and both in-plane directions for a
    // plane. Points, spheres and tori leave the two at 0 because their feet are bounded by angles.
    double S0 = 0, S1 = 0; // foot range along infinite directions
};

// Radial and axial parts of X about an axis.
void AxisParts(const Prim &P, const Vec &X, double &Rho, double &H)
{
    // P.D must have unit length, or H would not be a length. H is signed, negative behind P.C,
    // while Rho is never negative.
    const Vec w = Sub(X, P.C);
    H = Dot(w, P.D);
    Rho = Norm(Sub(w, Scale(P.D, H)));
}

// Works in a meridian half-plane with the apex at the origin and the ray along (SinA, CosA). A
// negative projection means the apex is the nearest point. At 45 degrees, Rho 0 and H 1 give
// 0.7071 to the ray, while H -1 gives 1 to the apex.
double DistToRay(double Rho, double H, double SinA, double CosA)
{
    const double along = Rho * SinA + H * CosA;
    return along >= 0.0 ? std::fabs(Rho * CosA - H * SinA) : std::hypot(Rho, H);
}

// True unsigned distance of X from the primitive.
double Dist(const Prim &P, const Vec &X)
{
    // Distances are to the surface, not to a solid: the centre of a sphere is R away from it.
    // Lines, planes, cylinders and cones count as unbounded here, S0 and S1 being ignored.
    double rho = 0, h = 0;
    switch (P.K) {
    case Kind::Point:
        return Norm(Sub(X, P.C));
    case Kind::Plane:
        return std::fabs(Dot(Sub(X, P.C), P.D));
    case Kind::Sphere:
        return std::fabs(Norm(Sub(X, P.C)) - P.R);
    case Kind::Line:
        AxisParts(P, X, rho, h);
        return rho;
    case Kind::Cylinder:
        AxisParts(P, X, rho, h);
        return std::fabs(rho - P.R);
    // Only the nappe on the side of P.D exists; behind the apex both rays report the distance to
    // the apex.
    case Kind::Cone: {
        AxisParts(P, X, rho, h);
        const double s = std::sin(P.R), c = std::cos(P.R);
        // The meridian plane meets the cone in two rays, one each side of the axis.
        return std::fmin(DistToRay(rho, h, s, c), DistToRay(-rho, h, s, c));
    }
    case Kind::Torus:
        AxisParts(P, X, rho, h);
        // The inner hypot is the distance to the circle in the middle of the tube. With R 3 and r
        // 1, a point at rho 5 and h 0 is 2 from that circle and 1 from the torus.
        return std::fabs(std::hypot(rho - P.R, h) - P.r);
    }
    return 0.0;
}

// A point of the primitive standing for its place, nearest to Near.
Vec RefPoint(const Prim &P, const Vec &Near)
{
    // Axis kinds project Near onto the axis and a plane projects it onto itself. The others have
    // one natural place, their centre or apex, and ignore Near.
    switch (P.K) {
    case Kind::Line:
    case Kind::Cylinder:
        return Add(P.C, Scale(P.D, Dot(Sub(Near, P.C), P.D)));
    case Kind::Plane:
        return Sub(Near, Scale(P.D, Dot(Sub(Near, P.C), P.D)));
    default:
        return P.C;
    }
}

// The parametrised first primitive: its frame (A1 toward the second
// primitive, so the feet that see it sit around u = 0), domain and sign of
// the plane's normal.
struct Foot {
    // A copy that MakeFoot may alter: a sphere gets a new axis, a plane a new origin and perhaps a
    // flipped normal. Code that evaluates feet must read this copy, not the primitive passed in.
    Prim P;
    Vec A1{1, 0, 0}, A2{0, 1, 0};
    double U0 = 0, U1 = 0, V0 = 0, V1 = 0;
    // Tells Pieces which parameters are angles and must be split into arcs.
    bool UAngle = false, VAngle = false;
};

// Crosses D with a coordinate axis far from parallel to it, so the division never meets a length
// near zero. If |D[0]| is below 0.9, the product with x is longer than 0.43; otherwise D is close
// to x and y serves.
Vec AnyPerp(const Vec &D)
{
    const Vec t = std::fabs(D[0]) < 0.9 ? Vec{1, 0, 0} : Vec{0, 1, 0};
    const Vec p = Cross(D, t);
    return Scale(p, 1.0 / Norm(p));
}

// Builds the frame in an order that matters: the axis P.D first, then A1 perpendicular to it, then
// A2 from both. The parameter ranges follow from the kind.
Foot MakeFoot(const Prim &P, const Prim &Other)
{
    Foot f;
    f.P = P;
    const Vec ref = RefPoint(Other, P.C);
    Vec w = Sub(ref, P.C);
    // A sphere or point has no axis of its own, so P.D is free to choose, and v = pi/2 becomes the
    // foot facing the other primitive. When the centres coincide there is no direction to take and
    // the default z axis stays.
    if (P.K == Kind::Sphere || P.K == Kind::Point) {
        // Pole toward the other primitive: its visible cap is a band of latitudes.
        if (Norm(w) > 1e-12 * (1.0 + Norm(ref)))
            f.P.D = Scale(w, 1.0 / Norm(w));
        f.A1 = AnyPerp(f.P.D);
    } else {
        // Only the part of w perpendicular to the axis can serve as A1. It vanishes when the other
        // primitive's reference lies on the axis, and then any perpendicular will do.
        Vec radial = Sub(w, Scale(P.D, Dot(w, P.D)));
        // A plane gets its frame in the switch below, after its normal is settled, so this value
        // is just a placeholder.
        if (P.K == Kind::Plane)
            radial = Vec{0, 0, 0};
        f.A1 = Norm(radial) > 1e-12 * (1.0 + Norm(ref)) ? Scale(radial, 1.0 / Norm(radial))
                                                         : AnyPerp(P.D);
    }
    // Uses f.P.D and not P.D, because the axis may have been turned above. D x A1 makes (A1, A2,
    // D) right-handed.
    f.A2 = Cross(f.P.D, f.A1);
    switch (P.K) {
    case Kind::Point:
    case Kind::Sphere:
        // u is the longitude, a full turn, and v the latitude from pole to pole.
        f.U0 = -kPi, f.U1 = kPi, f.V0 = -kPi / 2, f.V1 = kPi / 2;
        f.UAngle = f.VAngle = true;
        break;
    case Kind::Line:
    case Kind::Cylinder:
    case Kind::Cone:
        f.U0 = -kPi, f.U1 = kPi, f.V0 = P.S0, f.V1 = P.S1;
        f.UAngle = true;
        break;
    case Kind::Torus:
        f.U0 = -kPi, f.U1 = kPi, f.V0 = -kPi, f.V1 = kPi;
        f.UAngle = f.VAngle = true;
        break;
    case Kind::Plane: {
        // The square around the other primitive, the normal toward it.
        f.P.C = RefPoint(P, ref);
        // For the plane z = 0 and a point (1, 2, -3), the origin moves to (1, 2, 0) and the normal
        // turns to (0, 0, -1), so a positive t leads toward the point.
        if (Dot(Sub(ref, P.C), P.D) < 0.0)
            f.P.D = Scale(P.D, -1.0);
        // The frame is rebuilt because the normal may just have been flipped; keeping the old A2
        // would leave it left-handed.
        f.A1 = AnyPerp(f.P.D);
        f.A2 = Cross(f.P.D, f.A1);
        f.U0 = f.V0 = P.S0, f.U1 = f.V1 = P.S1;
        break;
    }
    }
    return f;
}

// Gives the foot X and its unit normal N as plain numbers, for sampling. FootPatch states the same
// geometry in polynomial form; the two must change together, or the domain chosen from these
// samples would not fit the exact surface.
void FootAt(const Foot &F, double u, double v, Vec &X, Vec &N)
{
    const Prim &P = F.P;
    // The unit radial direction at angle u: A1 at u = 0 and A2 at u = pi/2.
    const Vec e = Add(Scale(F.A1, std::cos(u)), Scale(F.A2, std::sin(u)));
    switch (P.K) {
    case Kind::Point:
    case Kind::Sphere:
        // With R = 0, the point case, X stays at the centre while N still sweeps all directions.
        N = Add(Scale(e, std::cos(v)), Scale(P.D, std::sin(v)));
        X = Add(P.C, Scale(N, P.R));
        return;
    case Kind::Line:
    case Kind::Cylinder:
        N = e;
        // v is a signed distance along the axis from P.C. A line has R = 0, so its foot lies on
        // the axis and only N turns with u.
        X = Add(Add(P.C, Scale(P.D, v)), Scale(e, P.R));
        return;
    case Kind::Cone:
        // This is perpendicular to the generator sin(R) e + cos(R) D, since the products cancel,
        // and it points away from the axis.
        N = Sub(Scale(e, std::cos(P.R)), Scale(P.D, std::sin(P.R)));
        // v is the height along the axis, not the slant length, hence the radius v tan(R). At v =
        // 0 every u gives the apex.
        X = Add(Add(P.C, Scale(P.D, v)), Scale(e, v * std::tan(P.R)));
        return;
    case Kind::Torus:
        // u turns about the axis and v about the tube; N points from the middle of the tube
        // outward, with v = 0 facing away from the axis.
        N = Add(Scale(e, std::cos(v)), Scale(P.D, std::sin(v)));
        X = Add(Add(P.C, Scale(e, P.R)), Scale(N, P.r));
        return;
    case Kind::Plane:
        N = P.D;
        X = Add(Add(P.C, Scale(F.A1, u)), Scale(F.A2, v));
        return;
    }
}

// Selects exact construction over fitting. BisectPatch treats whatever is not a plane as a sphere,
// so a kind added here also needs its own closed form in SolveT and BisectPatch.
bool Rational(const Prim &Second)
{
    return Second.K == Kind::Point || Second.K == Kind::Sphere || Second.K == Kind::Plane;
}

// t of the foot (X, N) on the given sheet; false where there is none.
bool SolveT(const Prim &S, int Sheet, const Vec &X, const Vec &N, double Reach, double &T)
{
    // For the closed forms, Sheet is the sign that relates t to the signed distance from S. In the
    // search below it chooses the direction: 1 goes along the normal, -1 against it.
    switch (S.K) {
    case Kind::Point:
    case Kind::Sphere: {
        // |X + t N - C| = R + Sheet t, squared: linear in t as |N| = 1.
        const Vec d = Sub(X, S.C);
        // Squaring leaves t^2 on both sides, where it cancels because Sheet^2 = 1. For X at the
        // origin, N = (0, 0, 1), C = (0, 0, 3), R = 1 and Sheet 1, den is -8 and the numerator 1 -
        // 9, so T = 1: midway between the foot and the sphere's near point at z = 2.
        const double den = 2.0 * (Dot(N, d) - Sheet * S.R);
        T = (S.R * S.R - Dot(d, d)) / den;
        // A zero denominator yields an infinity or NaN, which this refuses; the foot then has no
        // bisector point at a finite distance.
        return std::isfinite(T);
    }
    case Kind::Plane: {
        // (X + t N - C) . D = Sheet t.
        T = -Dot(Sub(X, S.C), S.D) / (Dot(N, S.D) - Sheet);
        return std::isfinite(T);
    }
    default: {
        // g(s) = dist(X + Sheet s N) - s never increases (distance is
        // 1-Lipschitz) and starts non-negative: bisect its first zero.
        auto g = [&](double s) { return Dist(S, Add(X, Scale(N, Sheet * s))) - s; };
        // As g never increases, a positive value at the far end means no zero anywhere in range.
        if (g(Reach) > 0.0)
            return false;
        double lo = 0.0, hi = Reach;
        // Each step halves the interval, so the tolerance is met after about 50 steps; the count
        // of 200 only guarantees that the loop ends.
        for (int i = 0; i < 200 && hi - lo > 1e-15 * Reach; ++i) {
            // lo keeps g > 0 and hi keeps g <= 0, so the two close in on the first zero even where
            // g is flat at zero afterwards.
            const double mid = 0.5 * (lo + hi);
            (g(mid) > 0.0 ? lo : hi) = mid;
        }
        T = Sheet * 0.5 * (lo + hi);
        // The search yields a length; multiplying by Sheet turns it into the signed t that belongs
        // with N.
        return true;
    }
    }
}

// Holds references, so the foot and the second primitive must outlive it. Size is the length that
// the relative limits are scaled by.
struct Sampler {
    const Foot &F;
    const Prim &S;
    int Sheet;
    double Size;

    double Reach() const { return kReach * Size; }

    // The one test of a foot, shared by the choice of domain and the fit. B is written before the
    // final check, so it has meaning only when the result is true.
    bool At(double u, double v, Vec &B) const
    {
        Vec x{}, n{};
        FootAt(F, u, v, x, n);
        double t = 0;
        // The search runs 1 percent past the bound, so the cut-off itself is made by the |t| test
        // and is the same for every kind of second primitive.
        if (!SolveT(S, Sheet, x, n, Reach() * 1.01, t) || std::fabs(t) > Reach())
            return false;
        B = Add(x, Scale(n, t));
        // Solving for t does not prove that |t| is the distance to either primitive. On a unit
        // sphere with t = -1.5 the point passes the centre and ends 0.5 from the surface, not 1.5,
        // so the foot is refused.
        const double tol = kValidTol * Size;
        return std::fabs(Dist(F.P, B) - std::fabs(t)) <= tol &&
               std::fabs(Dist(S, B) - std::fabs(t)) <= tol;
    }
};

// Node indices with both ends included. The default has I1 < I0, which Area counts as empty.
struct Rect {
    int I0 = 0, I1 = -1, J0 = 0, J1 = -1;
    long long Area() const { return I1 < I0 ? 0 : 1LL * (I1 - I0 + 1) * (J1 - J0 + 1); }
};

// Largest all-valid rectangle of a (kGrid + 1)^2 grid of nodes.
Rect LargestRect(const std::vector<char> &Ok)
{
    // Treats each row as the base of a histogram: height[i] is the number of valid nodes in a row
    // ending at row j in column i. The largest rectangle of every histogram is found in linear
    // time with a stack.
    const int n = kGrid + 1;
    std::vector<int> height(static_cast<size_t>(n), 0);
    Rect best;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i)
            height[static_cast<size_t>(i)] =
                Ok[static_cast<size_t>(i + n * j)] ? height[static_cast<size_t>(i)] + 1 : 0;
        // Holds columns of strictly increasing height whose rectangles can still grow to the
        // right.
        std::vector<int> stack;
        for (int i = 0; i <= n; ++i) {
            // One extra column of height 0 forces out whatever is left on the stack, so rectangles
            // that reach the last column are counted.
            const int h = i < n ? height[static_cast<size_t>(i)] : 0;
            while (!stack.empty() && height[static_cast<size_t>(stack.back())] >= h) {
                const int top = stack.back();
                stack.pop_back();
                // The column left on the stack is the nearest lower one, so the rectangle starts
                // just after it. With heights 2, 3, 1, column 2 pops column 1 for an area of 3 and
                // then column 0, which reaches from 0 to 1 for an area of 4.
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const int ht = height[static_cast<size_t>(top)];
                Rect r{left, i - 1, j - ht + 1, j};
                // The strict comparison keeps the first of equal rectangles, and a zero height is
                // never taken.
                if (ht > 0 && r.Area() > best.Area())
                    best = r;
            }
            stack.push_back(i);
        }
    }
    return best;
}

double Lerp(double a, double b, double s) { return a + (b - a) * s; }

// The chosen foot domain and sheet.
struct Domain {
    // Holds foot parameters, not node indices. Ok stays false until a sheet yields a rectangle
    // with some width and height.
    double U0 = 0, U1 = 0, V0 = 0, V1 = 0;
    int Sheet = 1;
    bool Ok = false;
};

// Samples each sheet over the full foot range and keeps the one with the larger rectangle,
// compared after trimming. Only one sheet is returned; on a tie it is sheet 1, which is tried
// first.
Domain ChooseDomain(const Foot &F, const Prim &S, double Size)
{
    Domain best;
    long long bestArea = 0;
    // For a point R is 0, so Sheet drops out of the equation in SolveT and the second pass would
    // repeat the first.
    const bool oneSheet = S.K == Kind::Point;
    for (int sheet : {1, -1}) {
        if (sheet < 0 && oneSheet)
            break;
        Sampler smp{F, S, sheet, Size};
        const int n = kGrid + 1;
        // Stored with u running fastest, i + n * j, the layout LargestRect reads.
        std::vector<char> ok(static_cast<size_t>(n * n));
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                Vec b{};
                ok[static_cast<size_t>(i + n * j)] =
                    smp.At(Lerp(F.U0, F.U1, double(i) / kGrid), Lerp(F.V0, F.V1, double(j) / kGrid), b);
            }
        // A side on the border of the grid is not trimmed, as it meets no refused node there. A
        // rectangle over columns 0 to 40 becomes 0 to 39.
        Rect r = LargestRect(ok);
        // Keep off refused feet: they may be near a pole of the sheet.
        if (r.I0 > 0)
            ++r.I0;
        if (r.I1 < kGrid)
            --r.I1;
        if (r.J0 > 0)
            ++r.J0;
        if (r.J1 < kGrid)
            --r.J1;
        // At least two nodes are needed each way; a single row or column would give a domain of
        // zero width. An empty rectangle is dropped here as well.
        if (r.I1 <= r.I0 || r.J1 <= r.J0 || r.Area() <= bestArea)
            continue;
        bestArea = r.Area();
        // Node indices turn back into parameters: with u from -pi to pi, index 16 of 64 is -pi/2.
        best.U0 = Lerp(F.U0, F.U1, double(r.I0) / kGrid);
        best.U1 = Lerp(F.U0, F.U1, double(r.I1) / kGrid);
        best.V0 = Lerp(F.V0, F.V1, double(r.J0) / kGrid);
        best.V1 = Lerp(F.V0, F.V1, double(r.J1) / kGrid);
        best.Sheet = sheet;
        best.Ok = true;
    }
    return best;
}

// ---- Exact construction in Bernstein form.

using VC = std::array<Coeffs, 3>;

// The linear function that runs from a to b over the piece; its Bernstein coefficients are simply
// the two end values. Dir is 0 for u and 1 for v.
Coeffs Line1(int Dir, double a, double b)
{
    Coeffs c;
    c.Order[Dir] = 2;
    c.Values = {a, b};
    return c;
}

// Quadratic arc from a0 to a1 (at most half a turn) along Dir: homogeneous
// cos and sin, and the weight.
void Arc(int Dir, double a0, double a1, Coeffs &Cs, Coeffs &Sn, Coeffs &W)
{
    // The middle point of the arc lies at radius 1 / cos(half) and has weight cos(half), so its
    // homogeneous coordinates are just cos(am) and sin(am). For 0 to pi/2, the middle of the piece
    // has cosine part 0.6036 and weight 0.8536, whose quotient is 0.7071 as expected.
    const double am = 0.5 * (a0 + a1), half = 0.5 * (a1 - a0);
    for (Coeffs *c : {&Cs, &Sn, &W}) {
        *c = Coeffs();
        c->Order[Dir] = 3;
    }
    Cs.Values = {std::cos(a0), std::cos(am), std::cos(a1)};
    Sn.Values = {std::sin(a0), std::sin(am), std::sin(a1)};
    // The end weights are 1 on every arc, so neighbouring pieces have equal homogeneous values
    // along their common edge. ExactBisector relies on this when it joins them.
    W.Values = {1.0, std::cos(half), 1.0};
}

Coeffs Scaled(const Coeffs &A, double k)
{
    Coeffs c = A;
    for (double &x : c.Values)
        x *= k;
    return c;
}
// Gives A + k B. The operands may differ in order, as a constant and a Line1 do in the plane's
// foot.
Coeffs Sum(const Coeffs &A, const Coeffs &B, double k = 1.0) { return vorn::tensor::AddScaled(A, B, k); }
Coeffs Mul(const Coeffs &A, const Coeffs &B) { return vorn::tensor::Mult(A, B); }

// S * V for a constant vector.
VC Times(const Coeffs &S, const Vec &V) { return {Scaled(S, V[0]), Scaled(S, V[1]), Scaled(S, V[2])}; }
VC VSum(const VC &A, const VC &B, double k = 1.0) { return {Sum(A[0], B[0], k), Sum(A[1], B[1], k), Sum(A[2], B[2], k)}; }
VC VMul(const Coeffs &S, const VC &A) { return {Mul(S, A[0]), Mul(S, A[1]), Mul(S, A[2])}; }
// The product of two homogeneous vectors, so its weight is the product of their weights;
// BisectPatch has to balance its other terms accordingly.
Coeffs VDot(const VC &A, const VC &B) { return Sum(Sum(Mul(A[0], B[0]), Mul(A[1], B[1])), Mul(A[2], B[2])); }

// Homogeneous foot and normal over one piece: foot Ph / W, unit normal Nh / W.
void FootPatch(const Foot &F, double u0, double u1, double v0, double v1, Coeffs &W, VC &Ph, VC &Nh)
{
    const Prim &P = F.P;
    // Handled first because u and v are lengths here, so no arc is needed and the weight is the
    // constant 1.
    if (P.K == Kind::Plane) {
        W = vorn::tensor::Constant(1.0);
        Ph = VSum(VSum(Times(W, P.C), Times(Line1(0, u0, u1), F.A1)), Times(Line1(1, v0, v1), F.A2));
        Nh = Times(W, P.D);
        return;
    }
    Coeffs cu, su, wu;
    Arc(0, u0, u1, cu, su, wu);
    // The homogeneous radial direction, with weight wu. Every case below builds on it.
    const VC e = VSum(Times(cu, F.A1), Times(su, F.A2));
    switch (P.K) {
    case Kind::Point:
    case Kind::Sphere:
    case Kind::Torus: {
        Coeffs cv, sv, wv;
        Arc(1, v0, v1, cv, sv, wv);
        W = Mul(wu, wv);
        // Both terms need the weight wu * wv. cv carries wv and e carries wu, but sv carries only
        // wv, so it is multiplied by wu.
        Nh = VSum(VMul(cv, e), Times(Mul(sv, wu), P.D));
        // The torus adds the circle in the middle of its tube. That term depends on u alone, so it
        // is multiplied by wv to reach the common weight.
        if (P.K == Kind::Torus)
            Ph = VSum(VSum(Times(W, P.C), VMul(wv, e), P.R), Nh, P.r);
        else
            Ph = VSum(Times(W, P.C), Nh, P.R);
        return;
    }
    case Kind::Line:
    case Kind::Cylinder: {
        // v enters linearly and brings no weight, so the arc's weight serves the whole piece; the
        // axial term is multiplied by W to match.
        W = wu;
        Nh = e;
        Ph = VSum(VSum(Times(W, P.C), Times(Mul(Line1(1, v0, v1), W), P.D)), e, P.R);
        return;
    }
    case Kind::Cone: {
        W = wu;
        const Coeffs h = Line1(1, v0, v1);
        // The same normal as in FootAt: the constant axial part needs W, while e already carries
        // it.
        Nh = VSum(Times(Scaled(W, -std::sin(P.R)), P.D), e, std::cos(P.R));
        // The radius grows with the height h, so h multiplies e and the foot is linear in v.
        Ph = VSum(VSum(Times(W, P.C), Times(Mul(h, W), P.D)), VMul(h, e), std::tan(P.R));
        return;
    }
    case Kind::Plane:
        return;
    }
}

// The bisector over one piece: homogeneous coordinates and weight.
void BisectPatch(const Foot &F, const Prim &S, int Sheet, double u0, double u1, double v0,
                 double v1, Coeffs &Bw, VC &Bh)
{
    // Expects a second primitive that Rational accepts. t is kept as num / den, and multiplying
    // through by den * W removes all division, so the result is exact up to rounding.
    Coeffs w;
    VC ph, nh;
    FootPatch(F, u0, u1, v0, v1, w, ph, nh);
    Coeffs num, den;
    if (S.K == Kind::Plane) {
        // t = (h W - m.Ph) / (m.Nh - Sheet W), h = m.C.
        const VC m = Times(vorn::tensor::Constant(1.0), S.D);
        num = Sum(Scaled(w, Dot(S.D, S.C)), VDot(m, ph), -1.0);
        // Every term of num and den carries the weight W once, so it cancels in the quotient.
        den = Sum(VDot(m, nh), w, -Sheet);
    } else {
        // t = (R^2 W^2 - |Dh|^2) / (2 (Nh.Dh - Sheet R W^2)), Dh = Ph - C W.
        const VC dh = VSum(ph, Times(w, S.C), -1.0);
        // Products of two homogeneous vectors carry W^2, so the constant R terms are multiplied by
        // it before they are added.
        const Coeffs w2 = Mul(w, w);
        num = Sum(Scaled(w2, S.R * S.R), VDot(dh, dh), -1.0);
        den = Scaled(Sum(VDot(nh, dh), w2, -Sheet * S.R), 2.0);
    }
    // B = Ph / W + (num / den) Nh / W = (den Ph + num Nh) / (den W).
    Bh = VSum(VMul(den, ph), VMul(num, nh));
    // Degrees add up in these products. For a first sphere and a second point, den has degree 4
    // and ph degree 2 each way, so the surface has order 7.
    Bw = Mul(den, w);
}

// Cuts an angle range into equal pieces of at most a quarter turn, well within what Arc can
// represent. Other ranges stay whole.
std::vector<double> Pieces(double a, double b, bool Angle)
{
    // The small slack keeps rounding from adding a piece when the range is an exact multiple of a
    // quarter turn: a full turn gives 4, and a range of 3 radians gives 2.
    const int n = Angle ? std::max(1, static_cast<int>(std::ceil((b - a) / (kPi / 2) - 1e-9))) : 1;
    std::vector<double> cuts;
    for (int i = 0; i <= n; ++i)
        cuts.push_back(Lerp(a, b, double(i) / n));
    return cuts;
}

// Full multiplicity at the ends, and Order - 1 at each join, which lets every piece keep its own
// Bernstein points. Order 3 with 2 pieces gives 0 0 0 1 1 2 2 2. The surface's parameter therefore
// runs from 0 to the number of pieces and is not the foot's angle or length.
void OpenKnots(double *KV, int Pieces, int Order)
{
    int k = 0;
    for (int i = 0; i < Order; ++i)
        KV[k++] = 0.0;
    for (int p = 1; p < Pieces; ++p)
        for (int i = 0; i < Order - 1; ++i)
            KV[k++] = p;
    for (int i = 0; i < Order; ++i)
        KV[k++] = Pieces;
}

// Builds every piece first and then joins them into one rational B-spline surface. The pieces are
// stored with u running fastest, as pi + nu * pj.
CagdSrfStruct *ExactBisector(const Foot &F, const Prim &S, const Domain &Dm)
{
    const std::vector<double> us = Pieces(Dm.U0, Dm.U1, F.UAngle), vs = Pieces(Dm.V0, Dm.V1, F.VAngle);
    const int nu = static_cast<int>(us.size()) - 1, nv = static_cast<int>(vs.size()) - 1;
    std::vector<Coeffs> ws;
    std::vector<VC> hs;
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            Coeffs bw;
            VC bh;
            BisectPatch(F, S, Dm.Sheet, us[static_cast<size_t>(i)], us[static_cast<size_t>(i) + 1],
                        vs[static_cast<size_t>(j)], vs[static_cast<size_t>(j) + 1], bw, bh);
            // Every piece shares the orders of the first (same construction).
            int orders[vorn::tensor::kMaxDims] = {bw.Order[0], bw.Order[1], 1};
            // Weight and coordinates can come out with different orders, but one surface has a
            // single basis, so all four are raised to the highest.
            for (const Coeffs &c : bh)
                for (int d = 0; d < 2; ++d)
                    orders[d] = std::max(orders[d], c.Order[d]);
            ws.push_back(vorn::tensor::RaiseTo(bw, orders));
            hs.push_back({vorn::tensor::RaiseTo(bh[0], orders), vorn::tensor::RaiseTo(bh[1], orders),
                          vorn::tensor::RaiseTo(bh[2], orders)});
        }
    const int ou = ws[0].Order[0], ov = ws[0].Order[1];
    // The order follows from the pair of primitives; one outside the supported range returns null.
    if (ou > CAGD_MAX_ORDER || ov > CAGD_MAX_ORDER || ou < 2 || ov < 2)
        return nullptr;
    // Neighbouring pieces share one row of points. Four pieces of order 7 need 4 * 6 + 1 = 25
    // points, not 28.
    const int lu = nu * (ou - 1) + 1, lv = nv * (ov - 1) + 1;
    CagdSrfStruct *srf = BspSrfNew(lu, lv, ou, ov, CAGD_PT_P3_TYPE);
    if (srf == nullptr)
        return nullptr;
    OpenKnots(srf->UKnotVector, nu, ou);
    OpenKnots(srf->VKnotVector, nv, ov);
    for (int pj = 0; pj < nv; ++pj)
        for (int pi = 0; pi < nu; ++pi) {
            const Coeffs &w = ws[static_cast<size_t>(pi + nu * pj)];
            const VC &h = hs[static_cast<size_t>(pi + nu * pj)];
            for (int j = 0; j < ov; ++j)
                for (int i = 0; i < ou; ++i) {
                    // Each piece starts on the last row of the one before it, so shared points are
                    // written twice, with values that agree up to rounding.
                    const int idx = (pi * (ou - 1) + i) + lu * (pj * (ov - 1) + j);
                    srf->Points[0][idx] = w.At(i, j, 0);
                    for (int c = 0; c < 3; ++c)
                        srf->Points[c + 1][idx] = h[static_cast<size_t>(c)].At(i, j, 0);
                }
        }
    return srf;
}

// ---- Interpolated construction.

CagdSrfStruct *FitOnce(const Sampler &Smp, const Domain &Dm, int n, double &Err)
{
    // Order 6 is degree 5, so the error falls quickly as the grid is refined.
    constexpr int kOrder = 6;
    std::vector<double> kv(static_cast<size_t>(n + kOrder));
    for (int i = 0; i < n + kOrder; ++i)
        kv[static_cast<size_t>(i)] =
            std::clamp(double(i - kOrder + 1) / (n - kOrder + 1), 0.0, 1.0);
    // Each sample sits at the mean of the 5 inner knots of its basis function. This puts the first
    // at 0 and the last at 1 and keeps the interpolation system solvable.
    std::vector<double> g(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double s = 0;
        for (int k = 1; k < kOrder; ++k)
            s += kv[static_cast<size_t>(i + k)];
        g[static_cast<size_t>(i)] = s / (kOrder - 1);
    }
    // Samples: pts[c][i + n j].
    std::vector<std::vector<double>> cols(static_cast<size_t>(3 * n), std::vector<double>(static_cast<size_t>(n)));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            Vec b{};
            // Interpolation needs the complete grid, so one refused foot ends the attempt and
            // leaves Err as the caller set it.
            if (!Smp.At(Lerp(Dm.U0, Dm.U1, g[static_cast<size_t>(i)]), Lerp(Dm.V0, Dm.V1, g[static_cast<size_t>(j)]), b))
                return nullptr;
            for (int c = 0; c < 3; ++c)
                cols[static_cast<size_t>(c * n + j)][static_cast<size_t>(i)] = b[static_cast<size_t>(c)];
        }
    std::vector<std::vector<double>> rows;
    // First pass of a tensor-product fit: each sample row is interpolated along u, one column of
    // data per coordinate and row.
    if (!vorn::fit::FitColumns(kv.data(), n, kOrder, g, cols, false, rows))
        return nullptr;
    // rows[c n + j][i]: u-control i of sample row j. Now along v.
    std::vector<std::vector<double>> cols2(static_cast<size_t>(3 * n), std::vector<double>(static_cast<size_t>(n)));
    // Swaps the roles of the indices so that the second pass runs along v for each u-control.
    for (int c = 0; c < 3; ++c)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                cols2[static_cast<size_t>(c * n + i)][static_cast<size_t>(j)] = rows[static_cast<size_t>(c * n + j)][static_cast<size_t>(i)];
    std::vector<std::vector<double>> mesh;
    if (!vorn::fit::FitColumns(kv.data(), n, kOrder, g, cols2, false, mesh))
        return nullptr;
    CagdSrfStruct *srf = BspSrfNew(n, n, kOrder, kOrder, CAGD_PT_E3_TYPE);
    if (srf == nullptr)
        return nullptr;
    std::copy(kv.begin(), kv.end(), srf->UKnotVector);
    std::copy(kv.begin(), kv.end(), srf->VKnotVector);
    // After the second pass mesh[c n + i][j] is the control point at (i, j); the surface stores it
    // with u running fastest.
    for (int c = 0; c < 3; ++c)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                srf->Points[c + 1][i + n * j] = mesh[static_cast<size_t>(c * n + i)][static_cast<size_t>(j)];
    // Error half way between the interpolated samples.
    Err = 0.0;
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            const double su = 0.5 * (g[static_cast<size_t>(i)] + g[static_cast<size_t>(i) + 1]);
            const double sv = 0.5 * (g[static_cast<size_t>(j)] + g[static_cast<size_t>(j) + 1]);
            Vec b{};
            // The grid nodes passed but a foot between them did not, so no error can be measured.
            // The surface is still returned, with an error that never counts as reached.
            if (!Smp.At(Lerp(Dm.U0, Dm.U1, su), Lerp(Dm.V0, Dm.V1, sv), b)) {
                Err = HUGE_VAL;
                return srf;
            }
            // A polynomial surface evaluates to its coordinates, no weight first.
            const double *p = CagdSrfEval(srf, su, sv);
            // The knots span 0 to 1, so su and sv are the surface's own parameters, while the
            // sampler needs them mapped to the foot domain.
            Err = std::fmax(Err, Norm(Sub(Vec{p[0], p[1], p[2]}, b)));
        }
    return srf;
}

// Refines until the error is within tolerance, returning the last surface built; the caller owns
// it.
CagdSrfStruct *FittedBisector(const Foot &F, const Prim &S, const Domain &Dm, double Size)
{
    Sampler smp{F, S, Dm.Sheet, Size};
    CagdSrfStruct *best = nullptr;
    double err = HUGE_VAL;
    // Sizes run 17, 33, 65, 129, 257, each doubling the intervals of the one before.
    for (int n = 17; n <= 257; n = 2 * n - 1) {
        double e = HUGE_VAL;
        CagdSrfStruct *srf = FitOnce(smp, Dm, n, e);
        // A failure at a finer size keeps the surface of the previous one. At the first size there
        // is none, and the result is null.
        if (srf == nullptr)
            break;
        CagdSrfFree(best);
        best = srf;
        err = e;
        if (err <= kFitTol * Size)
            return best;
    }
    // Missing the tolerance is a warning and not a failure: the surface is still handed back.
    if (best != nullptr)
        VornWarningMsgPrintf("Bisector: fitted within %g only (asked %g).", err, kFitTol * Size);
    return best;
}

// ---- Entry shared by every pair.

double ConfigSize(const Prim &A, const Prim &B)
{
    // The length that every relative tolerance is scaled by. It includes the distance of the
    // primitives from the origin, so moving the same pair far away loosens the tolerances and
    // widens the reach.
    double s = 0;
    for (const Prim *p : {&A, &B}) {
        s = std::fmax(s, Norm(p->C));
        // A cone's R is an angle and says nothing about length.
        if (p->K != Kind::Cone)
            s = std::fmax(s, p->R);
        s = std::fmax(s, p->r);
        s = std::fmax(s, std::fmax(std::fabs(p->S0), std::fabs(p->S1)));
    }
    return s;
}

// Common path of all entries: frame, size, domain, then construction. The order of arguments
// matters: First carries the feet and the parametrisation, Second decides between the exact and
// the fitted form.
CagdSrfStruct *Bisect(const Prim &First, const Prim &Second)
{
    const Foot f = MakeFoot(First, Second);
    const double size = ConfigSize(First, Second);
    // An infinite coordinate or radius would make the tolerances and the reach infinite, so it
    // stops here.
    if (!(size > 0.0) || !std::isfinite(size))
        return nullptr;
    const Domain dm = ChooseDomain(f, Second, size);
    if (!dm.Ok) {
        VornWarningMsg("Bisector: the primitives have no bisector sheet to trace.");
        return nullptr;
    }
    return Rational(Second) ? ExactBisector(f, Second, dm) : FittedBisector(f, Second, dm, size);
}

// The negated comparison also catches a NaN length. Out is overwritten even on failure, and the
// length of V is lost, so callers that need it use Length.
bool UnitDir(const double *V, Vec &Out)
{
    Out = ToVec(V);
    const double n = Norm(Out);
    if (!(n > 0.0) || !std::isfinite(n))
        return false;
    Out = Scale(Out, 1.0 / n);
    return true;
}

// Warns and returns false, so a check can do both in one return statement.
bool Bad(const char *Why)
{
    VornWarningMsgPrintf("Bisector: %s.", Why);
    return false;
}

// Cannot fail; it returns true so that it fits into the && chains of the entries.
bool MakePoint(const double *Pt, Prim &P)
{
    P.K = Kind::Point;
    P.C = ToVec(Pt);
    return true;
}

// The plane is z = 0 in every case. Size is half the side of the square of feet, and it matters as
// such only when the plane is the first primitive.
bool MakePlane(Prim &P, double Size)
{
    P.K = Kind::Plane;
    P.C = {0, 0, 0};
    P.D = {0, 0, 1};
    if (!(Size > 0.0))
        return Bad("the size must be positive");
    P.S0 = -Size, P.S1 = Size;
    return true;
}

// Pt is the middle of the foot range, which runs Size both ways. Dir need not have unit length.
bool MakeLine(const double *Pt, const double *Dir, double Size, Prim &P)
{
    P.K = Kind::Line;
    P.C = ToVec(Pt);
    if (!UnitDir(Dir, P.D))
        return Bad("a zero direction");
    if (!(Size > 0.0))
        return Bad("the size must be positive");
    P.S0 = -Size, P.S1 = Size;
    return true;
}

bool MakeSphere(const double *C, double Rad, Prim &P)
{
    P.K = Kind::Sphere;
    P.C = ToVec(C);
    P.R = Rad;
    return Rad > 0.0 ? true : Bad("a radius must be positive");
}

// Starts as a line, which checks the direction and size, and then becomes a cylinder by changing
// the kind and adding the radius.
bool MakeCylinder(const double *Pt, const double *Dir, double Rad, double Size, Prim &P)
{
    if (!MakeLine(Pt, Dir, Size, P))
        return false;
    P.K = Kind::Cylinder;
    P.R = Rad;
    return Rad > 0.0 ? true : Bad("a radius must be positive");
}

bool MakeCone(const double *Apex, const double *Dir, double AngleDeg, double Size, Prim &P)
{
    P.K = Kind::Cone;
    P.C = ToVec(Apex);
    if (!UnitDir(Dir, P.D))
        return Bad("a zero direction");
    // At 0 the cone would shrink to its axis and at 90 tan(R) in FootAt would have no finite
    // value. The angle lies between axis and surface.
    if (!(AngleDeg > 0.0 && AngleDeg < 90.0))
        return Bad("a cone angle must lie strictly between 0 and 90 degrees");
    if (!(Size > 0.0))
        return Bad("the size must be positive");
    P.R = AngleDeg * kPi / 180.0;
    // Feet start at the apex and extend only along P.D, matching the single nappe in Dist. At 30
    // degrees the foot at height 2 is 1.1547 from the axis.
    P.S0 = 0.0, P.S1 = Size;
    return true;
}

// A minor radius below the major one keeps the tube from meeting itself at the axis. No size is
// needed, since both foot parameters are angles.
bool MakeTorus(const double *C, const double *Dir, double Major, double Minor, Prim &P)
{
    P.K = Kind::Torus;
    P.C = ToVec(C);
    if (!UnitDir(Dir, P.D))
        return Bad("a zero direction");
    P.R = Major, P.r = Minor;
    return Minor > 0.0 && Minor < Major ? true
                                        : Bad("a torus needs 0 < minor radius < major radius");
}

// For entries without a size argument: the length of a direction vector then sets how far the feet
// extend.
double Length(const double *V) { return Norm(ToVec(V)); }

const double kOrigin[3] = {0, 0, 0};
const double kZAxis[3] = {0, 0, 1};

} // namespace

extern "C" {

// The square of feet is centred below the point, not at the origin. As in the other entries, the
// null test comes first in the chain because the Make functions read their arrays unchecked.
CagdSrfStruct *SymbPlanePointBisect(const double Pt[3], double Size)
{
    return vorn::GuardedEntry(__func__, [&]() -> CagdSrfStruct * {
        Prim a, b;
        if (Pt == nullptr || !MakePlane(a, Size) || !MakePoint(Pt, b))
            return nullptr;
        return Bisect(a, b);
    });
}

// The feet lie on the cylinder, up to Size on either side of CylPt, and the point as second
// primitive gives the exact form.
CagdSrfStruct *SymbCylinPointBisect(const double CylPt[3], const double CylDir[3], double CylRad,
                                    const double Pt[3], double Size)
{
    return vorn::GuardedEntry(__func__, [&]() -> CagdSrfStruct * {
        Prim a, b;
        if (CylPt == nullptr || CylDir == nullptr || Pt == nullptr ||
            !MakeCylinder(CylPt, CylDir, CylRad, Size, a) || !MakePoint(Pt, b))
            return nullptr;
        return Bisect(a, b);
    });
}

// ConeAngle is in degrees; Size is a height measured along the axis from the apex.
CagdSrfStruct *SymbConePointBisect(const double ConeApex[3], const double ConeDir[3],
                                   double ConeAngle, const double Pt[3], double Size)
{
    return vorn::GuardedEntry(__func__, [&]() -> CagdSrfStruct * {
        Prim a, b;
        if (ConeApex == nullptr || ConeDir == nullptr || Pt == nullptr ||
            !MakeCone(ConeApex, ConeDir, ConeAngle, Size, a) || !MakePoint(Pt, b))
            return nullptr;
        return Bisect(a, b);
    });
}

// No size is taken because the sphere is closed; its feet span at most the whole sphere and the
// reach limit bounds the sheet.
CagdSrfStruct *SymbSpherePointBisect(const double SprCntr[3], double SprRad, const double Pt[3])
{
    return vorn::GuardedEntry(__func__, [&]() -> CagdSrfStruct * {
        Prim a, b;
        if (SprCntr == nullptr || Pt == nullptr || !MakeSphere(SprCntr, SprRad, a) ||
            !MakePoint(Pt, b))
            return nullptr;
        return Bisect(a, b);
    });
}

CagdSrfStruct *SymbTorusPointBisect(const double TrsCntr[3], const double TrsDir[3],
                                    double TrsMajor, double TrsMinor, const double Pt[3])
{
    return vorn::GuardedEntry(__func__, [&]() -> CagdSrfStruct * {
        Prim a, b;
        if (TrsCntr == nullptr || TrsDir == nullptr || Pt == nullptr ||
            !MakeTorus(TrsCntr, TrsDir, TrsMajor, TrsMinor, a) || !MakePoint(Pt, b))
            return nullptr;
        return Bisect(a, b);
    });
}

// The line through the origin comes first although the plane is named first: with the plane second
// the result is exact, whereas a second line would have to be fitted.
CagdSrfStruct *SymbPlaneLineBisect(const double LineDir[3], double Size)
{
    return vorn::GuardedEntry(__func__, [&]() -> CagdSrfStruct * {
        Prim a, b;
        if (LineDir == nullptr || !MakeLine(kOrigin, LineDir, Size, a) || !MakePlane(b, Size))
            return nullptr;
        return Bisect(a, b);
    });
}

// A line as second primitive has no closed form in SolveT, so this surface is fitted. Cone apex
// and line both sit at the origin.
CagdSrfStruct *SymbConeLineBisect(const double ConeDir[3], double ConeAngle,
                                  const double LineDir[3], double Size)
{
    return vorn::GuardedEntry(__func__, [&]() -> CagdSrfStruct * {
        Prim a, b;
        if (ConeDir == nullptr || LineDir == nullptr ||
            !MakeCone(kOrigin, ConeDir, ConeAngle, Size, a) ||
            !MakeLine(kOrigin, LineDir, Size, b))
            return nullptr;
        return Bisect(a, b);
    });
}

// The line is the z axis and supplies the feet, which leaves the sphere second and the
// construction exact. Size limits the feet along that axis.
CagdSrfStruct *SymbSphereLineBisect(const double SprCntr[3], double SprRad, double Size)
{
    return vorn::GuardedEntry(__func__, [&]() -> CagdSrfStruct * {
        Prim a, b;
        if (SprCntr == nullptr || !MakeLine(kOrigin, kZAxis, Size, a) ||
            !MakeSphere(SprCntr, SprRad, b))
            return nullptr;
        return Bisect(a, b);
    });
}

// The plane z = 0 carries the feet, in a square centred on the projection of the sphere's centre.
CagdSrfStruct *SymbSpherePlaneBisect(const double SprCntr[3], double SprRad, double Size)
{
    return vorn::GuardedEntry(__func__, [&]() -> CagdSrfStruct * {
        Prim a, b;
        if (SprCntr == nullptr || !MakePlane(a, Size) || !MakeSphere(SprCntr, SprRad, b))
            return nullptr;
        return Bisect(a, b);
    });
}

// Size limits the feet on the cylinder. For the plane it enters only the configuration size, since
// a second primitive counts as unbounded.
CagdSrfStruct *SymbCylinPlaneBisect(const double CylPt[3], const double CylDir[3], double CylRad,
                                    double Size)
{
    return vorn::GuardedEntry(__func__, [&]() -> CagdSrfStruct * {
        Prim a, b;
        if (CylPt == nullptr || CylDir == nullptr ||
            !MakeCylinder(CylPt, CylDir, CylRad, Size, a) || !MakePlane(b, Size))
            return nullptr;
        return Bisect(a, b);
    });
}

CagdSrfStruct *SymbConePlaneBisect(const double ConeApex[3], const double ConeDir[3],
                                   double ConeAngle, double Size)
{
    return vorn::GuardedEntry(__func__, [&]() -> CagdSrfStruct * {
        Prim a, b;
        if (ConeApex == nullptr || ConeDir == nullptr ||
            !MakeCone(ConeApex, ConeDir, ConeAngle, Size, a) || !MakePlane(b, Size))
            return nullptr;
        return Bisect(a, b);
    });
}

// Both orders of the spheres would be exact; the first one is simply the one that supplies the
// feet.
CagdSrfStruct *SymbSphereSphereBisect(const double SprCntr1[3], double SprRad1,
                                      const double SprCntr2[3], double SprRad2)
{
    return vorn::GuardedEntry(__func__, [&]() -> CagdSrfStruct * {
        Prim a, b;
        if (SprCntr1 == nullptr || SprCntr2 == nullptr || !MakeSphere(SprCntr1, SprRad1, a) ||
            !MakeSphere(SprCntr2, SprRad2, b))
            return nullptr;
        return Bisect(a, b);
    });
}

CagdSrfStruct *SymbCylinSphereBisect(const double CylPt[3], const double CylDir[3], double CylRad,
                                     const double SprCntr[3], double SprRad, double Size)
{
    return vorn::GuardedEntry(__func__, [&]() -> CagdSrfStruct * {
        Prim a, b;
        if (CylPt == nullptr || CylDir == nullptr || SprCntr == nullptr ||
            !MakeCylinder(CylPt, CylDir, CylRad, Size, a) || !MakeSphere(SprCntr, SprRad, b))
            return nullptr;
        return Bisect(a, b);
    });
}

// Both apexes are at the origin. The second cone requires the bisection search in SolveT, so the
// surface is fitted.
CagdSrfStruct *SymbConeConeBisect(const double ConeDir1[3], double ConeAngle1,
                                  const double ConeDir2[3], double ConeAngle2, double Size)
{
    return vorn::GuardedEntry(__func__, [&]() -> CagdSrfStruct * {
        Prim a, b;
        if (ConeDir1 == nullptr || ConeDir2 == nullptr ||
            !MakeCone(kOrigin, ConeDir1, ConeAngle1, Size, a) ||
            !MakeCone(kOrigin, ConeDir2, ConeAngle2, Size, b))
            return nullptr;
        return Bisect(a, b);
    });
}

// Each direction's length replaces the missing size. For the first cone it is the height of the
// foot range; for the second it affects only the scale of the tolerances.
CagdSrfStruct *SymbConeConeBisect2(const double ConeApex1[3], const double ConeDir1[3],
                                   double ConeAngle1, const double ConeApex2[3],
                                   const double ConeDir2[3], double ConeAngle2)
{
    return vorn::GuardedEntry(__func__, [&]() -> CagdSrfStruct * {
        Prim a, b;
        if (ConeApex1 == nullptr || ConeDir1 == nullptr || ConeApex2 == nullptr ||
            ConeDir2 == nullptr ||
            !MakeCone(ConeApex1, ConeDir1, ConeAngle1, Length(ConeDir1), a) ||
            !MakeCone(ConeApex2, ConeDir2, ConeAngle2, Length(ConeDir2), b))
            return nullptr;
        return Bisect(a, b);
    });
}

CagdSrfStruct *SymbConeSphereBisect(const double ConeApex[3], const double ConeDir[3],
                                    double ConeAngle, const double SprCntr[3], double SprRad,
                                    double Size)
{
    return vorn::GuardedEntry(__func__, [&]() -> CagdSrfStruct * {
        Prim a, b;
        if (ConeApex == nullptr || ConeDir == nullptr || SprCntr == nullptr ||
            !MakeCone(ConeApex, ConeDir, ConeAngle, Size, a) || !MakeSphere(SprCntr, SprRad, b))
            return nullptr;
        return Bisect(a, b);
    });
}

CagdSrfStruct *SymbTorusSphereBisect(const double TrsCntr[3], const double TrsDir[3],
                                     double TrsMajor, double TrsMinor, const double SprCntr[3],
                                     double SprRad)
{
    return vorn::GuardedEntry(__func__, [&]() -> CagdSrfStruct * {
        Prim a, b;
        if (TrsCntr == nullptr || TrsDir == nullptr || SprCntr == nullptr ||
            !MakeTorus(TrsCntr, TrsDir, TrsMajor, TrsMinor, a) || !MakeSphere(SprCntr, SprRad, b))
            return nullptr;
        return Bisect(a, b);
    });
}

// Both tori share TrsMinor, which must be below each major radius. The second torus has no closed
// form, so the surface is fitted.
CagdSrfStruct *SymbTorusTorusBisect(const double TrsCntr1[3], const double TrsDir1[3],
                                    double TrsMajor1, const double TrsCntr2[3],
                                    const double TrsDir2[3], double TrsMajor2, double TrsMinor)
{
    return vorn::GuardedEntry(__func__, [&]() -> CagdSrfStruct * {
        Prim a, b;
        if (TrsCntr1 == nullptr || TrsDir1 == nullptr || TrsCntr2 == nullptr ||
            TrsDir2 == nullptr || !MakeTorus(TrsCntr1, TrsDir1, TrsMajor1, TrsMinor, a) ||
            !MakeTorus(TrsCntr2, TrsDir2, TrsMajor2, TrsMinor, b))
            return nullptr;
        return Bisect(a, b);
    });
}

// CylDir1 also sets the foot range: a vector of length 5 gives feet from -5 to 5 about CylPt1.
CagdSrfStruct *SymbCylinCylinBisect(const double CylPt1[3], const double CylDir1[3],
                                    double CylRad1, const double CylPt2[3],
                                    const double CylDir2[3], double CylRad2)
{
    return vorn::GuardedEntry(__func__, [&]() -> CagdSrfStruct * {
        Prim a, b;
        if (CylPt1 == nullptr || CylDir1 == nullptr || CylPt2 == nullptr || CylDir2 == nullptr ||
            !MakeCylinder(CylPt1, CylDir1, CylRad1, Length(CylDir1), a) ||
            !MakeCylinder(CylPt2, CylDir2, CylRad2, Length(CylDir2), b))
            return nullptr;
        return Bisect(a, b);
    });
}

// The cone supplies the feet, from its apex up to the length of ConeDir, and the surface is fitted
// because the cylinder comes second.
CagdSrfStruct *SymbConeCylinBisect(const double ConeApex[3], const double ConeDir[3],
                                   double ConeAngle, const double CylPt[3],
                                   const double CylDir[3], double CylRad)
{
    return vorn::GuardedEntry(__func__, [&]() -> CagdSrfStruct * {
        Prim a, b;
        if (ConeApex == nullptr || ConeDir == nullptr || CylPt == nullptr || CylDir == nullptr ||
            !MakeCone(ConeApex, ConeDir, ConeAngle, Length(ConeDir), a) ||
            !MakeCylinder(CylPt, CylDir, CylRad, Length(CylDir), b))
            return nullptr;
        return Bisect(a, b);
    });
}

} // extern "C"
