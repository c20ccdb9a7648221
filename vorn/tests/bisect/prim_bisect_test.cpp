// Bisector surfaces of primitive pairs: every sampled point of the surface
// is as far from one primitive as from the other, measured with distance
// formulas written here from the primitives' definitions; the rational
// ones to rounding, the interpolated ones to the stated tolerance.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "symb_bisect.h"

namespace {

struct P3 {
    double x, y, z;
};
P3 operator-(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dot(P3 a, P3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double len(P3 a) { return std::sqrt(dot(a, a)); }
// The argument must have nonzero length, because every component is divided by it. Unit directions
// are what let a dot product elsewhere read as a length along an axis.
P3 unit(P3 a) { const double l = len(a); return {a.x / l, a.y / l, a.z / l}; }

// Distance functions of the primitives, each from its definition.
using DistFn = std::function<double(P3)>;

// The closures capture by value, so they stay valid after the parameters they were built from are
// gone.
DistFn PointD(P3 q) { return [=](P3 x) { return len(x - q); }; }
DistFn PlaneZ() { return [](P3 x) { return std::fabs(x.z); }; }
// The absolute value makes the formula hold on both sides of the shell. With c = 0 and r = 2, the
// point (1.25, 0, 0) is |1.25 - 2| = 0.75 away.
DistFn SphereD(P3 c, double r) { return [=](P3 x) { return std::fabs(len(x - c) - r); }; }
// Distance to an infinite line: the component of x - a across d.
DistFn LineD(P3 a, P3 d)
{
    // Callers may pass a direction of any nonzero length, such as (1, 0, 1). Without this step h
    // below would be scaled by that length and the subtraction would be wrong.
    d = unit(d);
    return [=](P3 x) {
        const P3 w = x - a;
        const double h = dot(w, d);
        // Pythagoras: the squared length minus the squared axial part. For a point on the line,
        // rounding can leave a tiny negative difference, and the clamp keeps the square root from
        // returning NaN.
        return std::sqrt(std::max(0.0, dot(w, w) - h * h));
    };
}
DistFn CylD(P3 a, P3 d, double r)
{
    // The distance to the axis comes from LineD. The returned closure holds its own copy of l, so
    // nothing refers to this local after the return.
    DistFn l = LineD(a, d);
    return [=](P3 x) { return std::fabs(l(x) - r); };
}
// Single infinite cone: in the meridian plane through x it is two rays from
// the apex at +-Angle from the axis; the distance is the nearer of the two
// point-to-ray distances.
DistFn ConeD(P3 apex, P3 d, double angleDeg)
{
    d = unit(d);
    const double a = angleDeg * M_PI / 180.0;
    return [=](P3 x) {
        const P3 w = x - apex;
        const double h = dot(w, d);
        // The problem is now planar, with rho the distance from the axis and h the signed height
        // above the apex.
        const double rho = std::sqrt(std::max(0.0, dot(w, w) - h * h));
        double best = HUGE_VAL;
        for (double side : {1.0, -1.0}) {
            const double ex = side * std::sin(a), ey = std::cos(a); // ray direction
            // The parameter s is the foot of the perpendicular on the ray. Clamping it at 0 makes
            // points behind the apex measure to the apex itself, so there is no second nappe: for
            // 30 degrees, rho = 0 and h = -1 give s = 0 and a distance of 1.
            const double s = std::max(0.0, rho * ex + h * ey);
            best = std::min(best, std::hypot(rho - s * ex, h - s * ey));
        }
        return best;
    };
}
DistFn TorusD(P3 c, P3 d, double R, double r)
{
    d = unit(d);
    return [=](P3 x) {
        const P3 w = x - c;
        const double h = dot(w, d);
        const double rho = std::sqrt(std::max(0.0, dot(w, w) - h * h));
        // In the meridian plane the tube is a circle of radius r centred at (R, 0). For R = 2 and
        // r = 0.5 the torus centre is |2 - 0.5| = 1.5 away.
        return std::fabs(std::hypot(rho - R, h) - r);
    };
}

// One configuration: Build makes the surface, which the caller must free, while D1 and D2 measure
// the two primitives independently of the library.
struct Case {
    std::string Name;
    std::function<CagdSrfStruct *()> Build;
    DistFn D1, D2;
    double Scale; // the configuration's size
    // Selects two expectations at once: true demands a rational P3 surface and a relative error
    // within 1e-12, false a different point type and 1e-6.
    bool Exact;
};

// Z2 points the same way as Z at twice the length. The reference distances treat lines, cylinders
// and cones as infinite, so that length does not enter them.
const double O[3] = {0, 0, 0}, Z[3] = {0, 0, 1}, Z2[3] = {0, 0, 2};

// Each entry states its geometry twice, once for the library call and once for the distance
// functions. Both copies must be changed together, or the test compares different primitives.
std::vector<Case> Cases()
{
    std::vector<Case> k;
    // Straight below the point the surface must pass z = 0.5, where the plane and the point are
    // both 0.5 away.
    k.push_back({"plane-point", [] { const double q[3] = {0.3, -0.2, 1}; return SymbPlanePointBisect(q, 2); },
                 PlaneZ(), PointD({0.3, -0.2, 1}), 2, true});
    k.push_back({"cylinder-point outside", [] { const double q[3] = {3, 0.5, 0.2}; return SymbCylinPointBisect(O, Z, 1, q, 2); },
                 CylD({0, 0, 0}, {0, 0, 1}, 1), PointD({3, 0.5, 0.2}), 3, true});
    k.push_back({"cylinder-point inside", [] { const double q[3] = {0.2, 0.1, 0}; return SymbCylinPointBisect(O, Z, 1, q, 2); },
                 CylD({0, 0, 0}, {0, 0, 1}, 1), PointD({0.2, 0.1, 0}), 2, true});
    k.push_back({"cone-point", [] { const double q[3] = {0.2, 0, 2}; return SymbConePointBisect(O, Z, 30, q, 3); },
                 ConeD({0, 0, 0}, {0, 0, 1}, 30), PointD({0.2, 0, 2}), 3, true});
    k.push_back({"sphere-point inside", [] { const double q[3] = {0.5, 0, 0}; return SymbSpherePointBisect(O, 2, q); },
                 SphereD({0, 0, 0}, 2), PointD({0.5, 0, 0}), 2, true});
    k.push_back({"sphere-point outside", [] { const double q[3] = {3, 0, 0}; return SymbSpherePointBisect(O, 1, q); },
                 SphereD({0, 0, 0}, 1), PointD({3, 0, 0}), 3, true});
    // The point sits at the torus centre. On the x axis the balance is at x = 0.75, where the tube
    // is |1.25 - 0.5| = 0.75 away.
    k.push_back({"torus-point", [] { return SymbTorusPointBisect(O, Z, 2, 0.5, O); },
                 TorusD({0, 0, 0}, {0, 0, 1}, 2, 0.5), PointD({0, 0, 0}), 2, true});
    // The call takes only a direction, so the reference line is placed through the origin.
    k.push_back({"plane-line", [] { const double d[3] = {1, 0, 1}; return SymbPlaneLineBisect(d, 2); },
                 PlaneZ(), LineD({0, 0, 0}, {1, 0, 1}), 2, true});
    k.push_back({"cone-line", [] { const double d[3] = {1, 0, 0}; return SymbConeLineBisect(Z, 30, d, 2); },
                 ConeD({0, 0, 0}, {0, 0, 1}, 30), LineD({0, 0, 0}, {1, 0, 0}), 2, false});
    k.push_back({"sphere-line", [] { const double c[3] = {2, 0, 0}; return SymbSphereLineBisect(c, 0.5, 2); },
                 SphereD({2, 0, 0}, 0.5), LineD({0, 0, 0}, {0, 0, 1}), 2, true});
    k.push_back({"sphere-plane", [] { const double c[3] = {0, 0, 2}; return SymbSpherePlaneBisect(c, 0.5, 3); },
                 SphereD({0, 0, 2}, 0.5), PlaneZ(), 3, true});
    // Under the axis the balance is at z = 0.75: the plane is 0.75 away and the cylinder |1.25 -
    // 0.5| = 0.75.
    k.push_back({"cylinder-plane", [] { const double p[3] = {0, 0, 2}, d[3] = {1, 0, 0}; return SymbCylinPlaneBisect(p, d, 0.5, 2); },
                 CylD({0, 0, 2}, {1, 0, 0}, 0.5), PlaneZ(), 2, true});
    k.push_back({"cone-plane", [] { const double a[3] = {0, 0, 1}; return SymbConePlaneBisect(a, Z, 30, 2); },
                 ConeD({0, 0, 1}, {0, 0, 1}, 30), PlaneZ(), 2, true});
    // On the line of centres the gap runs from x = 1 to x = 3.5, so the surface crosses at 2.25,
    // 1.25 from each sphere.
    k.push_back({"sphere-sphere", [] { const double c[3] = {4, 0, 0}; return SymbSphereSphereBisect(O, 1, c, 0.5); },
                 SphereD({0, 0, 0}, 1), SphereD({4, 0, 0}, 0.5), 4, true});
    k.push_back({"sphere in sphere", [] { const double c[3] = {0.5, 0.2, 0}; return SymbSphereSphereBisect(O, 3, c, 0.5); },
                 SphereD({0, 0, 0}, 3), SphereD({0.5, 0.2, 0}, 0.5), 3, true});
    k.push_back({"cylinder-sphere", [] { const double c[3] = {3, 0, 0}; return SymbCylinSphereBisect(O, Z, 1, c, 0.5, 2); },
                 CylD({0, 0, 0}, {0, 0, 1}, 1), SphereD({3, 0, 0}, 0.5), 3, true});
    // No apex is passed, and the reference cones both have theirs at the origin. The form with
    // separate apexes is the next entry.
    k.push_back({"cone-cone", [] { const double d[3] = {1, 0, 1}; return SymbConeConeBisect(Z, 20, d, 20, 2); },
                 ConeD({0, 0, 0}, {0, 0, 1}, 20), ConeD({0, 0, 0}, {1, 0, 1}, 20), 2, false});
    k.push_back({"cone-cone general", [] { const double a[3] = {3, 0, 0}; return SymbConeConeBisect2(O, Z2, 25, a, Z2, 25); },
                 ConeD({0, 0, 0}, {0, 0, 1}, 25), ConeD({3, 0, 0}, {0, 0, 1}, 25), 3, false});
    // The scale 3.2 is just over the distance from the apex to the sphere centre, sqrt(9 + 1) =
    // 3.16.
    k.push_back({"cone-sphere", [] { const double c[3] = {3, 0, 1}; return SymbConeSphereBisect(O, Z, 30, c, 0.5, 2); },
                 ConeD({0, 0, 0}, {0, 0, 1}, 30), SphereD({3, 0, 1}, 0.5), 3.2, true});
    k.push_back({"torus-sphere", [] { return SymbTorusSphereBisect(O, Z, 2, 0.5, O, 0.5); },
                 TorusD({0, 0, 0}, {0, 0, 1}, 2, 0.5), SphereD({0, 0, 0}, 0.5), 2, true});
    // The call has a single minor radius, so both reference tori use 0.5.
    k.push_back({"torus-torus", [] { const double c[3] = {6, 0, 0}; return SymbTorusTorusBisect(O, Z, 2, c, Z, 2, 0.5); },
                 TorusD({0, 0, 0}, {0, 0, 1}, 2, 0.5), TorusD({6, 0, 0}, {0, 0, 1}, 2, 0.5), 6, false});
    k.push_back({"cylinder-cylinder skew", [] { const double p[3] = {4, 0, 0}, d[3] = {0, 1, 2}; return SymbCylinCylinBisect(O, Z2, 1, p, d, 0.5); },
                 CylD({0, 0, 0}, {0, 0, 1}, 1), CylD({4, 0, 0}, {0, 1, 2}, 0.5), 4, false});
    k.push_back({"cone-cylinder", [] { const double p[3] = {4, 0, 0}; return SymbConeCylinBisect(O, Z2, 30, p, Z2, 0.5); },
                 ConeD({0, 0, 0}, {0, 0, 1}, 30), CylD({4, 0, 0}, {0, 0, 1}, 0.5), 4, false});
    return k;
}

P3 Eval(const CagdSrfStruct *S, double u, double v)
{
    // Rational points come weight first, polynomial ones without it.
    const double *p = CagdSrfEval(S, u, v);
    if (S->PType == CAGD_PT_P3_TYPE)
        return {p[1] / p[0], p[2] / p[0], p[3] / p[0]};
    return {p[0], p[1], p[2]};
}

TEST(PrimBisect, SampledPointsAreEquidistant)
{
    for (const Case &c : Cases()) {
        SCOPED_TRACE(c.Name);
        CagdSrfStruct *s = c.Build();
        // A fatal check, since the lines below dereference s. It ends the whole test, so the cases
        // after a failing one do not run.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->PType == CAGD_PT_P3_TYPE, c.Exact);
        double u0, u1, v0, v1;
        CagdSrfDomain(s, &u0, &u1, &v0, &v1);
        const int n = 24;
        double worst = 0.0;
        P3 lo{HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        // Both loops include the end parameters, so the 25 x 25 samples cover the domain's borders
        // as well as its interior.
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= n; ++j) {
                const P3 x = Eval(s, u0 + (u1 - u0) * i / n, v0 + (v1 - v0) * j / n);
                const double d1 = c.D1(x), d2 = c.D2(x);
                // The error is relative to the largest of the size and the two distances. Scale
                // keeps the divisor away from zero where the primitives nearly touch, and the
                // distances allow for rounding that grows with far-off points.
                worst = std::max(worst, std::fabs(d1 - d2) / std::max({c.Scale, d1, d2}));
                lo = {std::min(lo.x, x.x), std::min(lo.y, x.y), std::min(lo.z, x.z)};
                hi = {std::max(hi.x, x.x), std::max(hi.y, x.y), std::max(hi.z, x.z)};
            }
        EXPECT_LE(worst, c.Exact ? 1e-12 : 1e-6);
        // A real piece of surface, not a point or a sliver.
        EXPECT_GT(len(hi - lo), 0.2 * c.Scale);
        CagdSrfFree(s);
    }
}

TEST(PrimBisect, PointInsideSphereGivesTheWholeEllipsoid)
{
    // Foci 0 and (0.5, 0, 0), |X| + |X - q| = 2: the axis runs from -0.75 to 1.25.
    const double q[3] = {0.5, 0, 0};
    CagdSrfStruct *s = SymbSpherePointBisect(O, 2, q);
    ASSERT_NE(s, nullptr);
    double u0, u1, v0, v1, lo = HUGE_VAL, hi = -HUGE_VAL;
    CagdSrfDomain(s, &u0, &u1, &v0, &v1);
    // The 1e-9 bounds below need grid nodes that land on the two ends of the axis, not merely near
    // them. A change of parametrisation that puts the ends between nodes would fail here with a
    // correct surface.
    for (int i = 0; i <= 64; ++i)
        for (int j = 0; j <= 64; ++j) {
            const P3 x = Eval(s, u0 + (u1 - u0) * i / 64, v0 + (v1 - v0) * j / 64);
            lo = std::min(lo, x.x), hi = std::max(hi, x.x);
        }
    EXPECT_NEAR(lo, -0.75, 1e-9);
    EXPECT_NEAR(hi, 1.25, 1e-9);
    CagdSrfFree(s);
}

TEST(PrimBisect, DegenerateInputIsRefused)
{
    const double zero[3] = {0, 0, 0}, q[3] = {3, 0, 0};
    EXPECT_EQ(SymbCylinPointBisect(O, zero, 1, q, 2), nullptr);
    EXPECT_EQ(SymbCylinPointBisect(O, Z, -1, q, 2), nullptr);
    // At 90 degrees the cone has opened flat into a plane, so it has no axis side left.
    EXPECT_EQ(SymbConePointBisect(O, Z, 90, q, 2), nullptr);
    EXPECT_EQ(SymbPlanePointBisect(q, 0), nullptr);
    // The minor radius 2 exceeds the major radius 1, so the tube would cross itself.
    EXPECT_EQ(SymbTorusPointBisect(O, Z, 1, 2, q), nullptr);
    EXPECT_EQ(SymbPlanePointBisect(nullptr, 1), nullptr);
}

} // namespace
