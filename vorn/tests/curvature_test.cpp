// Curvature: circles and spheres against 1/r, pointwise against the exact
// fields, extrema, inflections and evolutes at known places, iso-surfaces
// of a scalar trivariate.
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "freeform_test_support.h"
#include "srf_test_support.h"
#include "symb.h"
#include "triv.h"

using namespace vorn_test;

namespace
{

// Reads curvature both ways the library offers it, as symbolic fields that are themselves curves
// or surfaces and as numbers computed at one parameter, and compares each with the other or with a
// closed form. The two readers below turn a field into a plain number: a rational value arrives as
// weight then weighted value and is divided out, a polynomial one arrives in slot 0. Preparation
// is shared state: a call with TRUE comes before repeated evaluation and one with FALSE ends it,
// and the trivariate's prelude handle likewise serves its evaluators until the postlude. Results
// are mostly held by owning wrappers, while point lists are freed by hand.
double ScalarAt(const CagdCrvStruct *C, double t)
{
    double buf[CAGD_MAX_PT_SIZE];
    EXPECT_TRUE(CagdCrvEvalToData(C, t, buf));
    return CAGD_IS_RATIONAL_PT(C->PType) ? buf[1] / buf[0] : buf[0];
}

// Surface counterpart of the curve reader, with the same layout: a rational value of weight 2 and
// stored value 1 reads as 0.5. A failed evaluation is reported without ending the test.
double ScalarAt(const CagdSrfStruct *S, double u, double v)
{
    double buf[CAGD_MAX_PT_SIZE];
    EXPECT_TRUE(CagdSrfEvalToData(S, u, v, buf));
    return CAGD_IS_RATIONAL_PT(S->PType) ? buf[1] / buf[0] : buf[0];
}

TEST(CrvCurvature, CircleOfRadiusTwoHasCurvatureOneHalf)
{
    const double centre[3] = {1, -1, 0};
    Crv circle(BspCrvCreateCircle(centre, 2.0));
    // TRUE leaves the prepared data on the curve as an attribute, which the next check looks up by
    // its id.
    ASSERT_TRUE(SymbEvalCrvCurvPrep(circle.get(), TRUE));
    EXPECT_NE(AttrIDGetRefPtrAttrib(circle->Attr, VORN_ATTR_ID_CURVATURE_PREP), nullptr);
    // Copied while the prepared data is still attached, so evaluation on the copy is exercised in
    // that state too.
    Crv copy(CagdCrvCopy(circle.get()));
    // Both ends of the domain are included, where the closed circle meets itself.
    for (double t : {0.0, 0.13, 0.5, 0.77, 1.0}) {
        double k = 0, tan[3], nrm[3], p[3];
        ASSERT_TRUE(SymbEvalCrvCurvature(circle.get(), t, &k, tan, nrm));
        EXPECT_NEAR(k, 0.5, 1e-12);
        // The tangent and normal are optional outputs; null skips them.
        ASSERT_TRUE(SymbEvalCrvCurvature(copy.get(), t, &k, nullptr, nullptr));
        EXPECT_NEAR(k, 0.5, 1e-12);
        // The normal points at the centre.
        EvalE3(circle.get(), t, p);
        // Point plus radius times unit normal must land on the centre, so a normal of the wrong
        // length or the opposite side fails here, not only one of the wrong direction.
        EXPECT_NEAR(p[0] + 2 * nrm[0], centre[0], 1e-12);
        EXPECT_NEAR(p[1] + 2 * nrm[1], centre[1], 1e-12);
    }
    // FALSE takes the attribute off again; the lookup that follows must come back null.
    ASSERT_TRUE(SymbEvalCrvCurvPrep(circle.get(), FALSE));
    EXPECT_EQ(AttrIDGetRefPtrAttrib(circle->Attr, VORN_ATTR_ID_CURVATURE_PREP), nullptr);

    // The squared-curvature field, the evolute (the centre) and the planar form.
    Crv sqr(SymbCrv3DCurvatureSqr(circle.get()));
    // This field is an offset, the normal scaled by the radius of curvature, not a position. It
    // has to be added to the curve to give the evolute, which for a circle stays at the centre.
    Crv radius(SymbCrv3DRadiusNormal(circle.get()));
    ASSERT_TRUE(sqr && radius);
    Crv evolute(SymbCrvAdd(circle.get(), radius.get()));
    // Turns the scalar field into a planar graph whose x runs from 0 to 10 over the domain and
    // whose y is the value: at t = 0.4 the point is (4, 0.25).
    Crv planar(SymbPrmtSclrCrvTo2D(sqr.get(), 0.0, 10.0));
    ASSERT_TRUE(evolute && planar);
    for (double t : {0.05, 0.4, 0.9}) {
        EXPECT_NEAR(ScalarAt(sqr.get(), t), 0.25, 1e-12);
        double c[3], q[3];
        EvalE3(evolute.get(), t, c);
        EXPECT_NEAR(c[0], centre[0], 1e-10);
        EXPECT_NEAR(c[1], centre[1], 1e-10);
        EvalE3(planar.get(), t, q);
        EXPECT_NEAR(q[0], 10 * t, 1e-12);
        EXPECT_NEAR(q[1], 0.25, 1e-12);
    }
}

TEST(CrvCurvature, FieldsMatchPointwiseValuesOnRandomCurves)
{
    for (bool rational : {false, true}) {
        // Order 4 with distinct interior knots keeps second derivatives continuous, so the
        // curvature has a single value even where a sample meets a knot.
        Crv crv = RandomBspCrv(4, 8, rational, EndCond::Open, 21);
        Crv sqr(SymbCrv3DCurvatureSqr(crv.get()));
        ASSERT_TRUE(sqr);
        double t0, t1;
        Domain(crv.get(), t0, t1);
        for (int i = 0; i <= 30; ++i) {
            const double t = t0 + (t1 - t0) * i / 30;
            double k = 0;
            ASSERT_TRUE(SymbEvalCrvCurvature(crv.get(), t, &k, nullptr, nullptr));
            // The tolerance is absolute for squared curvatures up to 1 and relative above, since
            // tight bends in a random curve can make k * k large.
            EXPECT_NEAR(ScalarAt(sqr.get(), t), k * k, 1e-9 * std::max(1.0, k * k));
        }
    }
}

TEST(CrvCurvature, InflectionsAndExtremaAtKnownPlaces)
{
    // (t, (t - 0.4)^3 + 0.1 t) turns at t = 0.4.
    Crv cubic(PwrCrvNew(4, CAGD_PT_E2_TYPE));
    // Coefficients by rising power of t: (t - 0.4)^3 = -0.064 + 0.48 t - 1.2 t^2 + t^3, with 0.1 t
    // added to the linear term. As x = t, the curvature has the sign of y'' = 6 (t - 0.4), which
    // changes only at 0.4.
    const double y[4] = {-0.064, 0.48 + 0.1, -1.2, 1.0};
    for (int i = 0; i < 4; ++i) {
        cubic->Points[1][i] = i == 1 ? 1.0 : 0.0;
        cubic->Points[2][i] = y[i];
    }
    CagdPtStruct *infl = SymbCrv2DInflectionPts(cubic.get(), 1e-8);
    ASSERT_NE(infl, nullptr);
    // The points in the returned list carry the curve parameter in Pt[0], not a location in the
    // plane.
    EXPECT_NEAR(infl->Pt[0], 0.4, 1e-10);
    EXPECT_EQ(infl->Pnext, nullptr);
    CagdPtFreeList(infl);
    // An ellipse's curvature is extreme at its four vertices.
    Crv circle(BspCrvCreateUnitCircle());
    // Stored coordinates are already multiplied by their weights, so halving them halves y and
    // leaves the weights alone. The ellipse has half axes 1 and 0.5, with curvature 1 / 0.25 = 4
    // at the ends of the long axis and 0.5 at the ends of the short one.
    for (int i = 0; i < circle->Length; ++i)
        circle->Points[2][i] *= 0.5;
    CagdPtStruct *ext = SymbCrvExtremCrvtrPts(circle.get(), 1e-8, TRUE);
    int count = 0;
    for (CagdPtStruct *p = ext; p != nullptr; p = p->Pnext, ++count) {
        double q[3];
        EvalE3(circle.get(), p->Pt[0], q);
        // The product vanishes only when the point lies on a coordinate axis, which on this
        // ellipse means at a vertex, whichever of them it is.
        EXPECT_NEAR(std::fabs(q[0]) * std::fabs(q[1]), 0.0, 1e-9);
    }
    CagdPtFreeList(ext);
    EXPECT_EQ(count, 3); // the vertex at the start/end is skipped
    // Signed curvature of a circle of radius 2 over arc length, and back.
    const double origin[3] = {0, 0, 0};
    Crv circle2(BspCrvCreateCircle(origin, 2.0));
    Crv kappa(SymbCrvGenSignedCrvtr(circle2.get(), 40, 3, TRUE));
    ASSERT_TRUE(kappa);
    double s0, s1;
    Domain(kappa.get(), s0, s1);
    // The result is parametrised by arc length, so its domain is as long as the circumference, 2
    // pi * 2.
    EXPECT_NEAR(s1 - s0, 4 * M_PI, 1e-9);
    EXPECT_NEAR(ScalarAt(kappa.get(), 0.3 * s1), 0.5, 1e-9);
    Crv half(BspCrvNew(2, 2, CAGD_PT_E1_TYPE));
    // A constant curvature of 0.5 over a length of 2 pi turns the tangent by pi, so the rebuilt
    // curve is half a circle of radius 2. Starting at the origin along +X and bending left, it
    // ends one diameter up, at (0, 4).
    half->Points[1][0] = half->Points[1][1] = 0.5;
    ASSERT_TRUE(CagdCrvSetDomain(half.get(), 0.0, 2 * M_PI));
    Crv arc(SymbSignedCrvtrGenCrv(half.get(), 1e-6, 4, 8));
    ASSERT_TRUE(arc);
    double end[3];
    EvalE3(arc.get(), 2 * M_PI, end);
    EXPECT_NEAR(end[0], 0.0, 1e-6);
    EXPECT_NEAR(end[1], 4.0, 1e-6);
}

TEST(SrfCurvature, SphereIsOneOverRInBothDirectionsAndCylinderOneAndZero)
{
    const double centre[3] = {0.5, 0, -1};
    for (double r : {0.5, 3.0}) {
        Srf sphere(CagdPrimSphereSrf(centre, r, TRUE));
        ASSERT_TRUE(sphere);
        double u0, u1, v0, v1;
        CagdSrfDomain(sphere.get(), &u0, &u1, &v0, &v1);
        Srf gauss(SymbSrfGaussCurvature(sphere.get(), FALSE));
        Srf meanSqr(SymbSrfMeanCurvatureSqr(sphere.get()));
        Srf bound(SymbSrfCurvatureUpperBound(sphere.get()));
        // The focal surface gives positions, which should all be the centre, whereas the mean
        // evolute built next gives offsets that must be added to the sphere's point.
        Srf focal(SymbSrfIsoFocalSrf(sphere.get(), CAGD_CONST_U_DIR));
        Srf meanEvo(SymbSrfMeanEvolute(sphere.get()));
        Srf isoBound(SymbSrfIsoDirNormalCurvatureBound(sphere.get(), CAGD_CONST_V_DIR));
        ASSERT_TRUE(gauss && meanSqr && bound && focal && meanEvo && isoBound);
        // The fractions stay strictly inside the domain, away from the poles, where one partial
        // derivative vanishes.
        for (double fu : {0.1, 0.45, 0.8})
            for (double fv : {0.2, 0.5, 0.7}) {
                const double u = u0 + fu * (u1 - u0), v = v0 + fv * (v1 - v0);
                double k1, k2, d1[3], d2[3], dirs[2][3];
                ASSERT_TRUE(SymbEvalSrfCurvature(sphere.get(), u, v, FALSE, &k1, &k2, d1, d2));
                EXPECT_NEAR(k1, 1 / r, 1e-10);
                EXPECT_NEAR(k2, 1 / r, 1e-10);
                // Asymptotic directions need a normal curvature of zero; on a sphere it is 1 / r
                // in every direction, so the count is 0.
                EXPECT_EQ(SymbEvalSrfAsympDir(sphere.get(), u, v, TRUE, dirs[0], dirs[1]), 0);
                EXPECT_NEAR(ScalarAt(gauss.get(), u, v), 1 / (r * r), 1e-9 / (r * r));
                EXPECT_NEAR(ScalarAt(meanSqr.get(), u, v), 1 / (r * r), 1e-9 / (r * r));
                // The bound is k1^2 + k2^2, twice the squared mean curvature here: for r = 0.5
                // both curvatures are 2, giving 8 against 4. The tolerances shrink with 1 / r^2 to
                // stay relative.
                EXPECT_NEAR(ScalarAt(bound.get(), u, v), 2 / (r * r), 1e-9 / (r * r));
                EXPECT_NEAR(ScalarAt(isoBound.get(), u, v), 1 / (r * r), 1e-9 / (r * r));
                double c[3], s[3], m[3];
                CagdSrfEvalToE3(focal.get(), u, v, c);
                CagdSrfEvalToE3(sphere.get(), u, v, s);
                CagdSrfEvalToE3(meanEvo.get(), u, v, m);
                for (int k = 0; k < 3; ++k) {
                    EXPECT_NEAR(c[k], centre[k], 1e-9);
                    EXPECT_NEAR(s[k] + m[k], centre[k], 1e-9);
                }
            }
    }
    const double base[3] = {0, 0, 0};
    Srf cyl(CagdPrimCylinderSrf(base, 1.0, 2.0, TRUE, 0));
    ASSERT_TRUE(cyl);
    ASSERT_TRUE(SymbEvalSrfCurvPrep(cyl.get(), TRUE));
    double u0, u1, v0, v1, k1, k2, d1[3], d2[3], a1[3], a2[3];
    CagdSrfDomain(cyl.get(), &u0, &u1, &v0, &v1);
    const double u = 0.3 * u0 + 0.7 * u1, v = 0.5 * (v0 + v1);
    ASSERT_TRUE(SymbEvalSrfCurvature(cyl.get(), u, v, FALSE, &k1, &k2, d1, d2));
    // The bending curvature is expected first and the zero one second, so d2 below belongs to the
    // straight direction.
    EXPECT_NEAR(k1, 1.0, 1e-10);
    EXPECT_NEAR(k2, 0.0, 1e-10);
    EXPECT_NEAR(std::fabs(d2[2]), 1.0, 1e-10); // straight along the axis
    // Normal curvature on the cylinder is k1 times a squared cosine, which vanishes along the axis
    // alone. The two asymptotic directions coincide, the count is 1, and only a1 is examined.
    EXPECT_EQ(SymbEvalSrfAsympDir(cyl.get(), u, v, FALSE, a1, a2), 1);
    EXPECT_NEAR(std::fabs(a1[2]), 1.0, 1e-10);
    ASSERT_TRUE(SymbEvalSrfCurvPrep(cyl.get(), FALSE));
}

// Gaussian curvature and |k1 + k2| (which do not depend on the normal's
// side) at interior, boundary and pole parameters against closed forms from
// the evaluated point; a sphere's pole gives the limit 1 / r, a surface with
// no normal anywhere is refused.
TEST(SrfCurvature, InteriorBoundaryAndPoleParametersMatchClosedForms)
{
    const double centre[3] = {0, 0, 0};
    constexpr double kR = 2.0, kMajor = 3.0, kMinor = 1.0;
    struct Shape {
        const char *Name;
        // Held raw in the table; the loop hands it to an owning wrapper before anything else is
        // done with it.
        CagdSrfStruct *Surface;
        // Gaussian curvature and |k1 + k2| at the point p.
        std::function<std::pair<double, double>(const double *P)> Closed;
    };
    // The second curvature is c / (R + r c), recovered from the distance to the axis. At the outer
    // equator c = 1 gives K = 0.25 and a sum of 1.25; at the inner one c = -1 gives K = -0.5 and
    // |1 - 0.5| = 0.5.
    const auto torus = [&](const double *P) {
        const double c = (std::hypot(P[0], P[1]) - kMajor) / kMinor; // cos of the tube angle
        const double k = c / (kMajor + kMinor * c);
        return std::make_pair(k / kMinor, std::fabs(1 / kMinor + k));
    };
    Shape shapes[] = {
        {"sphere", CagdPrimSphereSrf(centre, kR, TRUE),
         [&](const double *) { return std::make_pair(1 / (kR * kR), 2 / kR); }},
        {"cylinder", CagdPrimCylinderSrf(centre, kR, 1.5, TRUE, 0),
         [&](const double *) { return std::make_pair(0.0, 1 / kR); }},
        {"torus", CagdPrimTorusSrf(centre, kMajor, kMinor, TRUE), torus},
    };
    // 0 and 1 put parameters on the domain's edges. Four fractions along each of the sphere's two
    // pole edges account for the minimum of eight pole hits required below.
    const double fractions[] = {0.0, 0.3, 0.5, 1.0};
    int poles = 0;
    for (Shape &shape : shapes) {
        Srf owner(shape.Surface);
        ASSERT_TRUE(owner) << shape.Name;
        double u0, u1, v0, v1;
        CagdSrfDomain(owner.get(), &u0, &u1, &v0, &v1);
        for (double fu : fractions)
            for (double fv : fractions) {
                const double u = u0 + fu * (u1 - u0), v = v0 + fv * (v1 - v0);
                SCOPED_TRACE(std::string(shape.Name) + " at " + std::to_string(fu) + ", " +
                             std::to_string(fv));
                double p[3], k1, k2, d1[3], d2[3];
                CagdSrfEvalToE3(owner.get(), u, v, p);
                const bool sphere = std::string(shape.Name) == "sphere";
                poles += sphere && std::fabs(p[2]) > kR - 1e-9 ? 1 : 0;
                ASSERT_TRUE(SymbEvalSrfCurvature(owner.get(), u, v, FALSE, &k1, &k2, d1, d2));
                // The reference values come from the evaluated point, not from u and v, so they
                // don't depend on how a shape is parametrised.
                const auto [gauss, sum] = shape.Closed(p);
                EXPECT_NEAR(k1 * k2, gauss, 1e-6);
                EXPECT_NEAR(std::fabs(k1 + k2), sum, 1e-6);
                // Unit directions in the tangent plane.
                for (const double *d : {d1, d2}) {
                    EXPECT_NEAR(std::hypot(d[0], d[1], d[2]), 1, 1e-9);
                    // Tangent to the sphere (at a pole, to it a step away).
                    if (sphere) {
                        // The sphere is centred on the origin, so p is parallel to the normal and
                        // a tangent direction has a zero dot product with it.
                        EXPECT_NEAR(d[0] * p[0] + d[1] * p[1] + d[2] * p[2], 0, 1e-3);
                    }
                }
            }
    }
    // The sphere's poles were among the parameters (its two pole edges).
    EXPECT_GE(poles, 8);

    // Every control point on one line: no normal anywhere, no limit.
    Srf flat(BspSrfNew(2, 2, 2, 2, CAGD_PT_E3_TYPE));
    BspKnotUniformOpen(2, 2, flat->UKnotVector);
    BspKnotUniformOpen(2, 2, flat->VKnotVector);
    // With x = 0, 1, 2, 3 across the 2 x 2 mesh, both partial derivatives run along X, so their
    // cross product is zero at every parameter.
    for (int i = 0; i < 4; i++)
        flat->Points[1][i] = i;
    double k1, k2;
    EXPECT_FALSE(SymbEvalSrfCurvature(flat.get(), 0.5, 0.5, FALSE, &k1, &k2, nullptr, nullptr));
}

TEST(SrfCurvature, FundamentalFormsAgreeWithPointwiseGeometry)
{
    Srf srf = RandomBspSrf(3, 4, 5, 6, true, EndCond::Open, 31);
    CagdSrfStruct *su, *sv, *e, *f, *g, *l, *m, *n, *nrml, *t11, *t12, *t22;
    ASSERT_TRUE(SymbSrfFff(srf.get(), &su, &sv, &e, &f, &g));
    // The second form is built from the partials su and sv that the first form's call produced, so
    // that call has to come first.
    ASSERT_TRUE(SymbSrfSff(su, sv, &l, &m, &n, &nrml));
    ASSERT_TRUE(SymbSrfTff(srf.get(), &t11, &t12, &t22));
    // Takes ownership of all twelve surfaces; the raw pointers used below stay valid as long as
    // this array lives.
    Srf hold[] = {Srf(su), Srf(sv), Srf(e),    Srf(f),   Srf(g),   Srf(l),
                  Srf(m),  Srf(n),  Srf(nrml), Srf(t11), Srf(t12), Srf(t22)};
    double u0, u1, v0, v1;
    CagdSrfDomain(srf.get(), &u0, &u1, &v0, &v1);
    Srf gauss(SymbSrfGaussCurvature(srf.get(), FALSE));
    for (double fu : {0.2, 0.6})
        for (double fv : {0.3, 0.9}) {
            const double u = u0 + fu * (u1 - u0), v = v0 + fv * (v1 - v0);
            double pu[3], pv[3];
            CagdSrfEvalToE3(su, u, v, pu);
            CagdSrfEvalToE3(sv, u, v, pv);
            EXPECT_NEAR(ScalarAt(e, u, v), pu[0] * pu[0] + pu[1] * pu[1] + pu[2] * pu[2], 1e-9);
            EXPECT_NEAR(ScalarAt(f, u, v), pu[0] * pv[0] + pu[1] * pv[1] + pu[2] * pv[2], 1e-9);
            double k1, k2;
            ASSERT_TRUE(SymbEvalSrfCurvature(srf.get(), u, v, TRUE, &k1, &k2, nullptr, nullptr));
            const double kg = ScalarAt(gauss.get(), u, v);
            EXPECT_NEAR(kg, k1 * k2, 1e-7 * std::max(1.0, std::fabs(kg)));
            // III = 2 H II - K I: its trace against I^-1 is (2H)^2 - 2K = k1^2 + k2^2.
            const double E = ScalarAt(e, u, v), F = ScalarAt(f, u, v), G = ScalarAt(g, u, v);
            const double a = ScalarAt(t11, u, v), b = ScalarAt(t12, u, v), c = ScalarAt(t22, u, v);
            // Trace of the inverse first form times the third, where the symmetric off-diagonal
            // term counts twice. With E = G = 1, F = 0 and curvatures 1 and 2 along the axes, a =
            // 1 and c = 4 give 5 = 1 + 4.
            const double trace = (G * a - 2 * F * b + E * c) / (E * G - F * F);
            EXPECT_NEAR(trace, k1 * k1 + k2 * k2, 1e-7 * std::max(1.0, trace));
        }
}

TEST(TrivCurvature, IsoSurfacesOfTheSquaredDistanceAreSpheres)
{
    // F = x^2 + y^2 + z^2 with x = 2u - 1 (Bernstein coefficients 1, -1, 1 per
    // direction); in (u, v, w) its iso-surfaces are spheres about the centre.
    TV tv(TrivBzrTVNew(3, 3, 3, CAGD_PT_E1_TYPE));
    // In Bernstein form (1 - u)^2 - 2 u (1 - u) + u^2 = (2u - 1)^2. Since the basis sums to one in
    // each direction, adding the three coefficients at a mesh point gives the sum of the three
    // squares.
    const double c[3] = {1, -1, 1};
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                tv->Points[1][TRIV_MESH_UVW(tv.get(), i, j, k)] = c[i] + c[j] + c[k];
    // The handle holds what the gradient, Hessian and curvature calls below work from, and must
    // not be used after the postlude.
    TrivTVCurvatureStruct *h = TrivEvalTVCurvaturePrelude(tv.get());
    ASSERT_NE(h, nullptr);
    const double p[3] = {0.75, 0.5, 0.5}; // x = 0.5: radius 0.25 in (u, v, w)
    double g[3], hess[3][3], k1, k2, d1[3], d2[3];
    ASSERT_TRUE(TrivEvalGradient(h, p, g));
    EXPECT_NEAR(g[0], 2.0, 1e-12); // dF/du = 2 x * 2 at x = 0.5
    EXPECT_NEAR(g[1], 0.0, 1e-12);
    ASSERT_TRUE(TrivEvalHessian(h, p, hess));
    // The second derivative of (2u - 1)^2 is 8, and mixed ones vanish because each term depends on
    // a single variable.
    EXPECT_NEAR(hess[0][0], 8.0, 1e-12);
    EXPECT_NEAR(hess[0][1], 0.0, 1e-12);
    ASSERT_TRUE(TrivEvalCurvature(h, p, &k1, &k2, d1, d2));
    // Equals 1 / 0.25, and also the tangential second derivative over the gradient length, 8 / 2.
    EXPECT_NEAR(k1, 4.0, 1e-10);
    EXPECT_NEAR(k2, 4.0, 1e-10);
    EXPECT_NEAR(d1[0], 0.0, 1e-12); // tangent to the sphere there
    TrivEvalTVCurvaturePostlude(h);
    // A null handle must be refused with a false result.
    EXPECT_FALSE(TrivEvalGradient(nullptr, p, g));
}

} // namespace
