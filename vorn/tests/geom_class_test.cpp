// Known shapes recognised in freeforms, with their parameters, and near
// misses refused.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "cagd_conics.h"
#include "prim.h"
#include "symb_geom_class.h"

namespace
{

using SrfPtr = std::unique_ptr<CagdSrfStruct, void (*)(CagdSrfStruct *)>;
using CrvPtr = std::unique_ptr<CagdCrvStruct, void (*)(CagdCrvStruct *)>;

// The overloads pick the matching free function from the pointer's type. A null pointer is
// accepted and never passed to the deleter, so tests can check the result afterwards.
SrfPtr Own(CagdSrfStruct *S)
{
    return SrfPtr(S, CagdSrfFreeList);
}

CrvPtr Own(CagdCrvStruct *C)
{
    return CrvPtr(C, CagdCrvFreeList);
}

// Takes the control points, not points on the curve: four of them make a cubic, three a quadratic.
CrvPtr Bezier(std::initializer_list<std::array<double, 3>> Pts)
{
    CrvPtr c = Own(BzrCrvNew(static_cast<int>(Pts.size()), CAGD_PT_E3_TYPE));
    int i = 0;
    for (const auto &p : Pts) {
        // Coordinates start at Points[1], since slot 0 is for the weights, which this point type
        // does not have.
        for (int k = 0; k < 3; ++k)
            c->Points[k + 1][i] = p[k];
        ++i;
    }
    return c;
}

TEST(GeomClass, CurvesAreConstantsLinesAndCircles)
{
    const double centre[3] = {1, -2, 0.5};
    CrvPtr circle = Own(BspCrvCreateCircle(centre, 2.5));
    ASSERT_TRUE(circle);
    double c[3], r, p[3], d[3];
    // On success the centre and radius come back through c and r.
    ASSERT_TRUE(SymbIsCircularCrv(circle.get(), c, &r, 1e-9));
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(c[k], centre[k], 1e-12);
    EXPECT_NEAR(r, 2.5, 1e-12);
    EXPECT_FALSE(SymbIsLineCrv(circle.get(), p, d, 1e-6));
    EXPECT_FALSE(SymbIsConstCrv(circle.get(), p, 1e-6));
    // The polynomial circle is off by about 1e-3 of its radius: a circle only
    // at a coarse tolerance.
    CrvPtr pcircle = Own(BspCrvCreatePCircle(centre, 1.0));
    EXPECT_FALSE(SymbIsCircularCrv(pcircle.get(), c, &r, 1e-6));
    EXPECT_TRUE(SymbIsCircularCrv(pcircle.get(), c, &r, 1e-2));

    // A cubic whose points are collinear, unevenly spaced: a line.
    CrvPtr line = Bezier({{0, 0, 0}, {3, 1.5, 3}, {1, 0.5, 1}, {2, 1, 2}});
    // The points are t * (1, 0.5, 1) for t = 0, 3, 1, 2, so the curve doubles back on its line.
    // That vector has length 1.5, which gives the unit direction (2/3, 1/3, 2/3); its sign is left
    // open.
    ASSERT_TRUE(SymbIsLineCrv(line.get(), p, d, 1e-12));
    EXPECT_NEAR(std::fabs(d[0]), 2.0 / 3, 1e-12);
    EXPECT_NEAR(std::fabs(d[1]), 1.0 / 3, 1e-12);
    EXPECT_NEAR(std::fabs(d[2]), 2.0 / 3, 1e-12);
    EXPECT_FALSE(SymbIsCircularCrv(line.get(), c, &r, 1e-6));
    // A bend of 1e-3: a line at 1e-2, not at 1e-4.
    CrvPtr bent = Bezier({{0, 0, 0}, {1, 1e-3, 0}, {2, 0, 0}});
    // The middle control point is 1e-3 off the chord and the curve itself half of that, so either
    // measure lies between the two tolerances.
    EXPECT_TRUE(SymbIsLineCrv(bent.get(), p, d, 1e-2));
    EXPECT_FALSE(SymbIsLineCrv(bent.get(), p, d, 1e-4));

    CrvPtr still = Bezier({{1, 2, 3}, {1, 2, 3}, {1, 2, 3 + 1e-9}});
    ASSERT_TRUE(SymbIsConstCrv(still.get(), p, 1e-6));
    // An exact comparison: the average of the three points would be about 3 + 3.3e-10 and fail.
    EXPECT_EQ(p[2], 3.0);
    // A constant curve has no direction, so it must not pass as a line.
    EXPECT_FALSE(SymbIsLineCrv(still.get(), p, d, 1e-6));
}

TEST(GeomClass, PlanesAndSpheres)
{
    const VornVecType centre = {1, 2, -1};
    SrfPtr sphere = Own(PrimGenSPHERESrf(centre, 3));
    ASSERT_TRUE(sphere);
    double c[3], r, pl[4];
    ASSERT_TRUE(SymbIsSphericalSrf(sphere.get(), c, &r, 1e-8));
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(c[k], centre[k], 1e-9);
    EXPECT_NEAR(r, 3, 1e-9);
    EXPECT_FALSE(SymbIsPlanarSrf(sphere.get(), pl, 1e-3));
    // An ellipsoid is no sphere.
    SrfPtr ellipsoid = Own(CagdCreateQuadricSrf(1, 1, 1.2, 0, 0, 0, 0, 0, 0, -1));
    EXPECT_FALSE(SymbIsSphericalSrf(ellipsoid.get(), c, &r, 1e-3));

    // A tilted flat patch: the plane x + 2y + 2z = 3 (unit normal).
    SrfPtr flat = Own(BzrSrfNew(3, 2, CAGD_PT_E3_TYPE));
    const double xy[6][2] = {{0, 0}, {1, 0.3}, {2, 0}, {0.2, 1}, {1, 1.4}, {2.1, 1.1}};
    for (int i = 0; i < 6; ++i) {
        flat->Points[1][i] = xy[i][0];
        flat->Points[2][i] = xy[i][1];
        // z is solved from the plane's equation: (1, 0.3) gives (3 - 1 - 0.6) / 2 = 0.7.
        flat->Points[3][i] = (3 - xy[i][0] - 2 * xy[i][1]) / 2;
    }
    ASSERT_TRUE(SymbIsPlanarSrf(flat.get(), pl, 1e-10));
    // The normal may point to either side, so all four coefficients are turned to a positive x
    // first. Dividing x + 2y + 2z - 3 = 0 by the normal's length 3 gives (1/3, 2/3, 2/3, -1).
    const double s = pl[0] > 0 ? 1 : -1;
    EXPECT_NEAR(s * pl[0], 1.0 / 3, 1e-12);
    EXPECT_NEAR(s * pl[1], 2.0 / 3, 1e-12);
    EXPECT_NEAR(s * pl[2], 2.0 / 3, 1e-12);
    EXPECT_NEAR(s * pl[3], -1.0, 1e-12);
    EXPECT_FALSE(SymbIsSphericalSrf(flat.get(), c, &r, 1e-3));
}

TEST(GeomClass, RevolvedExtrudedRuledAndDevelopable)
{
    // A wavy profile in XZ revolved about Z.
    CrvPtr profile = Bezier({{1, 0, 0}, {2, 0, 1}, {0.5, 0, 2}, {1.5, 0, 3}});
    SrfPtr rev = Own(CagdSurfaceRev(profile.get()));
    ASSERT_TRUE(rev);
    // A successful test hands out new curves through these pointers. Each is given to an owner
    // before the pointer is used again, or the curve would leak.
    CagdCrvStruct *cross = nullptr, *c2 = nullptr;
    double p[3], d[3];
    ASSERT_TRUE(SymbIsSrfOfRevSrf(rev.get(), &cross, p, d, 1e-8));
    CrvPtr crossOwn = Own(cross);
    EXPECT_NEAR(std::fabs(d[2]), 1, 1e-9);
    // Any point of the axis will do, so only its distance from the Z axis is checked, not its
    // height.
    EXPECT_NEAR(std::hypot(p[0], p[1]), 0, 1e-9);
    EXPECT_FALSE(SymbIsExtrusionSrf(rev.get(), &cross, d, 1e-6));
    EXPECT_FALSE(SymbIsDevelopSrf(rev.get(), 1e-6));

    // A curve swept along (0, 1, 3): an extrusion, ruled and developable.
    CrvPtr wave = Bezier({{0, 0, 0}, {1, 2, 0}, {2, -1, 0.5}, {3, 0, 0}});
    CagdVecStruct v = {nullptr, nullptr, {0, 1, 3}};
    SrfPtr ext = Own(CagdExtrudeSrf(wave.get(), &v));
    ASSERT_TRUE(ext);
    ASSERT_TRUE(SymbIsExtrusionSrf(ext.get(), &cross, d, 1e-9));
    CrvPtr base = Own(cross);
    // The direction keeps the sign and length of the sweep vector; it is not a unit vector.
    EXPECT_NEAR(d[0], 0, 1e-12);
    EXPECT_NEAR(d[1], 1, 1e-12);
    EXPECT_NEAR(d[2], 3, 1e-12);
    ASSERT_TRUE(SymbIsRuledSrf(ext.get(), &cross, &c2, 1e-9));
    CrvPtr r1 = Own(cross), r2 = Own(c2);
    EXPECT_TRUE(SymbIsDevelopSrf(ext.get(), 1e-9));
    EXPECT_FALSE(SymbIsSrfOfRevSrf(ext.get(), &cross, p, d, 1e-6));

    // A twisted bilinear patch: ruled, neither an extrusion nor developable.
    SrfPtr twist = Own(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE));
    // The corners lie on z = x * y. Lifting the last one to 1 keeps the edges straight but makes
    // opposite edges unparallel, which rules out an extrusion.
    const double corners[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k)
            twist->Points[k + 1][i] = corners[i][k];
    ASSERT_TRUE(SymbIsRuledSrf(twist.get(), &cross, &c2, 1e-9));
    // These owners are here only to free the two curves.
    CrvPtr t1 = Own(cross), t2 = Own(c2);
    EXPECT_FALSE(SymbIsExtrusionSrf(twist.get(), &cross, d, 1e-6));
    EXPECT_FALSE(SymbIsDevelopSrf(twist.get(), 1e-6));

    // The rational sphere: revolved, neither ruled nor developable.
    const VornVecType o = {0, 0, 0};
    SrfPtr sphere = Own(PrimGenSPHERESrf(o, 1));
    ASSERT_TRUE(SymbIsSrfOfRevSrf(sphere.get(), &cross, p, d, 1e-8));
    CrvPtr meridian = Own(cross);
    EXPECT_FALSE(SymbIsRuledSrf(sphere.get(), &cross, &c2, 1e-6));
    EXPECT_FALSE(SymbIsDevelopSrf(sphere.get(), 1e-6));
    // The rational cylinder is developable.
    const VornVecType axis = {0, 0, 2};
    SrfPtr cyl = Own(PrimGenCYLINSrf(o, axis, 1, 0));
    ASSERT_TRUE(cyl);
    EXPECT_TRUE(SymbIsDevelopSrf(cyl.get(), 1e-8));
    ASSERT_TRUE(SymbIsExtrusionSrf(cyl.get(), &cross, d, 1e-8));
    CrvPtr rim = Own(cross);
    // The length 2 is that of the cylinder's axis vector; the extrusion may run either way along
    // it.
    EXPECT_NEAR(std::fabs(d[2]), 2, 1e-12);
}

} // namespace
