// Ray and point queries through surface hierarchies, point inclusion in
// curves and trivariates, Minkowski sums and curve arrangements, against
// closed forms.
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "geom.h"
#include "intr.h"
#include "prim.h"
#include "mv_test_support.h"
#include "srf_test_support.h"
#include "symb.h"
#include "vp.h"

using vorn_test::Crv;
using vorn_test::Srf;

using vorn_test::CircleCrv;

namespace {

// Builds simple shapes with known answers, such as circles, spheres, a cube and a box, and
// compares the results of geometric queries with formulas or hand-counted values. Each test makes
// its own input and shares no state with the others. Where a query returns surface parameters,
// they are evaluated on the surface again and the resulting point is checked. Prepared data
// follows a fixed order: prepare, query, release, and only then does the shape itself go. The
// deleter here lets library objects be held by a unique_ptr, while plain lists are freed by hand.
struct ObjDeleter {
    void operator()(VPObjectStruct *O) const { VPFreeObject(O); }
};
using Obj = std::unique_ptr<VPObjectStruct, ObjDeleter>;


TEST(SrfHierarchy, RaysAndPointsOnASphere)
{
    const double centre[3] = {0.0, 0.0, 0.0};
    Srf sphere(CagdPrimSphereSrf(centre, 1.0, TRUE));
    Srf other(CagdPrimSphereSrf(centre, 2.0, TRUE));
    IntrSrfHierarchyStruct *h = IntrSrfHierarchyPreprocessSrf(sphere.get(), 0.01);
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(IntrSrfHierarchyIsOf(h, sphere.get()));
    EXPECT_FALSE(IntrSrfHierarchyIsOf(h, other.get()));
    // The ray runs along x at y = 0.2 and z = 0.1, so it meets the unit sphere where x squared is
    // 1 - 0.05, at about -0.975 and 0.975.
    const double from[3] = {-3.0, 0.2, 0.1}, dir[3] = {1.0, 0.0, 0.0};
    double uv[2], p[3];
    ASSERT_TRUE(IntrSrfHierarchyTestRay(h, from, dir, uv));
    CagdSrfEvalToE3(sphere.get(), uv[0], uv[1], p);
    EXPECT_NEAR(p[0], -std::sqrt(1.0 - 0.05), 1e-10); // the nearer hit
    // The line through this ray does meet the sphere, but only behind the starting point, which
    // must not count as a hit.
    const double away[3] = {-1.0, 0.0, 0.0};
    EXPECT_FALSE(IntrSrfHierarchyTestRay(h, from, away, uv));
    // The first point is on the sphere, as 0.36 + 0.64 = 1. The second is 0.5 above the pole, so
    // its nearest point is (0, 0, 1).
    const double on[3] = {0.6, 0.0, 0.8}, off[3] = {0.0, 0.0, 1.5};
    EXPECT_TRUE(IntrSrfHierarchyTestPt(h, on, FALSE, uv));
    CagdSrfEvalToE3(sphere.get(), uv[0], uv[1], p);
    EXPECT_NEAR(p[0], 0.6, 1e-8);
    EXPECT_FALSE(IntrSrfHierarchyTestPt(h, off, TRUE, uv));
    CagdSrfEvalToE3(sphere.get(), uv[0], uv[1], p);
    EXPECT_NEAR(p[2], 1.0, 1e-8); // the nearest point, reported anyway
    // The hierarchy is released while the sphere it was made from still exists.
    IntrSrfHierarchyFreePreprocess(h);
}

TEST(Inclusion, CurvesAndTrivariates)
{
    Crv circle = CircleCrv(0.0, 0.0, 1.0);
    // The points at x = 0.99, 1 and 1.01 bracket the boundary, and a point on the curve counts as
    // inside. (-0.3, 0.9) lies close to it, at a radius of about 0.949.
    struct Case {
        double X, Y;
        int Inside;
    } cases[] = {{0.0, 0.0, 1}, {0.99, 0.0, 1}, {1.01, 0.0, 0}, {1.0, 0.0, 1}, {-0.3, 0.9, 1}, {2.0, 2.0, 0}};
    for (const Case &c : cases) {
        const double p[3] = {c.X, c.Y, 0.0};
        EXPECT_EQ(SymbCrvPointInclusion(circle.get(), p, 1e-8), c.Inside) << c.X << ", " << c.Y;
    }
    // A unit cube trivariate, then with a preparation.
    TrivTVStruct *tv = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    // The three bits of i are the x, y and z of a cube corner: i = 5 gives (1, 0, 1).
    for (int i = 0; i < 8; ++i) {
        tv->Points[1][i] = i & 1;
        tv->Points[2][i] = (i >> 1) & 1;
        tv->Points[3][i] = (i >> 2) & 1;
    }
    const double in[3] = {0.3, 0.5, 0.9}, out[3] = {0.3, 1.5, 0.9};
    EXPECT_EQ(TrivTVPointInclusion(tv, in), 1);
    EXPECT_EQ(TrivTVPointInclusion(tv, out), 0);
    // The preparation must not change any answer, so the same two points are asked again.
    EXPECT_TRUE(TrivTVPointInclusionPrep(tv, 1));
    EXPECT_EQ(TrivTVPointInclusion(tv, in), 1);
    EXPECT_EQ(TrivTVPointInclusion(tv, out), 0);
    // The first call has prepared data to release and reports success; the second finds none left
    // and reports failure.
    EXPECT_TRUE(TrivTVPointInclusionFree(tv, -1));
    EXPECT_FALSE(TrivTVPointInclusionFree(tv, -1));
    TrivTVFree(tv);
}

TEST(Inclusion, PolygonsAndPolyhedra)
{
    // The temporary array lives until the end of this full statement, so its pointer is valid
    // during the call. The box spans 0 to 1, 0 to 2 and 0 to 3.
    Obj box(PrimGenBOXObject(std::array<double, 3>{0.0, 0.0, 0.0}.data(), 1.0, 2.0, 3.0));
    ASSERT_TRUE(box);
    const VPPolygonStruct *faces = box->U.Pl;
    const double in[3] = {0.5, 1.0, 1.5}, out[3] = {0.5, 2.5, 1.5};
    EXPECT_EQ(GMPolygonPointInclusion3D(faces, in), 1);
    EXPECT_EQ(GMPolygonPointInclusion3D(faces, out), 0);
    // The face of the box in the plane z = 0 (or z = 3), tested in its plane.
    const VPPolygonStruct *bottom = nullptr;
    // Three consecutive vertices at z = 0 are enough to pick the face, since a side face of the
    // box has only two corners there.
    for (const VPPolygonStruct *f = faces; f != nullptr; f = f->Pnext)
        if (f->PVertex->Coord[2] == 0.0 && f->PVertex->Pnext->Coord[2] == 0.0 &&
            f->PVertex->Pnext->Pnext->Coord[2] == 0.0)
            bottom = f;
    ASSERT_NE(bottom, nullptr);
    const double onFace[3] = {0.5, 1.0, 0.0}, offFace[3] = {1.5, 1.0, 0.0};
    EXPECT_TRUE(GMPolygonPointInclusion(bottom, onFace, FALSE));
    EXPECT_FALSE(GMPolygonPointInclusion(bottom, offFace, FALSE));
    // On a corner of the face the answer depends on the last argument alone: TRUE counts the
    // boundary as inside, FALSE does not.
    const double corner[3] = {1.0, 2.0, 0.0};
    EXPECT_TRUE(GMPolygonPointInclusion(bottom, corner, TRUE));
    EXPECT_FALSE(GMPolygonPointInclusion(bottom, corner, FALSE));
    // From inside the bottom face (alone), a ray in any of the four
    // directions crosses one of its edges; the whole box's faces more.
    VPPolygonStruct *single = VPCopyPolygon(bottom);
    single->Pnext = nullptr;
    const double mid[3] = {0.5, 1.0, 0.0};
    for (int dir = 0; dir < 4; ++dir)
        EXPECT_EQ(GMPolygonXYRayInter(single, mid, dir), 1) << dir;
    const double outside[3] = {-1.0, 1.0, 0.0};
    // From x = -1, direction 0 crosses the edges at x = 0 and x = 1, while direction 2 meets none.
    EXPECT_EQ(GMPolygonXYRayInter(single, outside, 0), 2);
    EXPECT_EQ(GMPolygonXYRayInter(single, outside, 2), 0);
    VPFreePolygon(single);
}

TEST(Minkowski, SphereAndSphereGiveTheSumOfTheRadii)
{
    // The sum of two balls is a ball about the sum of the centres, (1, 2, 3), with radius 0.5 +
    // 0.25 = 0.75.
    const double c1[3] = {0.0, 0.0, 0.0}, c2[3] = {1.0, 2.0, 3.0};
    Srf a(CagdPrimSphereSrf(c1, 0.5, TRUE)), b(CagdPrimSphereSrf(c2, 0.25, TRUE));
    Obj sum(MvarSrfSrfMinkowskiSum(a.get(), b.get(), 0.25, 1e-10, 0.25, 1, 0.0));
    ASSERT_TRUE(sum);
    int vertices = 0;
    for (const VPPolygonStruct *pl = sum->U.Pl; pl != nullptr; pl = pl->Pnext) {
        const VPVertexStruct *v = pl->PVertex;
        // The loop ends at a null link or on returning to the first vertex, so it handles both
        // open and circular vertex lists. Every polygon needs at least one vertex.
        do {
            const double r = std::sqrt((v->Coord[0] - 1.0) * (v->Coord[0] - 1.0) + (v->Coord[1] - 2.0) * (v->Coord[1] - 2.0) +
                                       (v->Coord[2] - 3.0) * (v->Coord[2] - 3.0));
            EXPECT_NEAR(r, 0.75, 1e-8);
            ++vertices;
            v = v->Pnext;
        } while (v != nullptr && v != pl->PVertex);
    }
    // Without a minimum count, an empty result would pass, as the loop above would check nothing.
    EXPECT_GT(vertices, 50);
}

TEST(Arrangement, SplitsAndEnvelopes)
{
    Crv a = CircleCrv(0.0, 0.0, 1.0), b = CircleCrv(1.0, 0.0, 1.0);
    // The second circle joins the list headed by a, and that list is the input of both calls
    // below.
    a->Pnext = b.release();
    // Each circle meets the other twice.
    CagdCrvStruct *marked = CagdCrvCrvInterArrangment(a.get(), FALSE, 1e-3);
    ASSERT_NE(marked, nullptr);
    for (const CagdCrvStruct *c = marked; c != nullptr; c = c->Pnext) {
        // The marked curves carry their intersection parameters as a list under this attribute
        // number, one entry for each meeting point.
        const VPObjectStruct *params = AttrIDGetObjAttrib(c->Attr, 363);
        ASSERT_NE(params, nullptr);
        EXPECT_EQ(VPListObjectLength(params), 2);
    }
    CagdCrvFreeList(marked);
    CagdCrvStruct *pieces = CagdCrvCrvInterArrangment(a.get(), TRUE, 1e-3);
    EXPECT_EQ(CagdListLength(pieces), 6); // a closed circle cut twice: 3 pieces (its seam too)
    CagdCrvFreeList(pieces);
    // Lower envelope of two lines crossing at x = 0.5: the lower of them on each side.
    Crv l1(BzrCrvNew(2, CAGD_PT_E2_TYPE)), l2(BzrCrvNew(2, CAGD_PT_E2_TYPE));
    l1->Points[1][0] = 0.0, l1->Points[2][0] = 0.0, l1->Points[1][1] = 1.0, l1->Points[2][1] = 1.0;
    l2->Points[1][0] = 0.0, l2->Points[2][0] = 1.0, l2->Points[1][1] = 1.0, l2->Points[2][1] = 0.0;
    l1->Pnext = l2.release();
    // With no centre given, lowest is meant in y, over x; the call further down passes a point and
    // measures the distance from it.
    CagdCrvStruct *env = SymbCrvsLowerEnvelop(l1.get(), nullptr, 1e-3);
    ASSERT_EQ(CagdListLength(env), 2);
    for (const CagdCrvStruct *c = env; c != nullptr; c = c->Pnext) {
        double t0, t1, p[3];
        CagdCrvDomain(c, &t0, &t1);
        // Eleven samples per piece, ends included, compare the height with min(x, 1 - x). At x =
        // 0.5 both lines give 0.5, so the piece ends agree there.
        for (int i = 0; i <= 10; ++i) {
            CagdCrvEvalToE3(c, t0 + (t1 - t0) * i / 10.0, p);
            EXPECT_NEAR(p[1], std::min(p[0], 1.0 - p[0]), 1e-9);
        }
    }
    CagdCrvFreeList(env);
    // Radially from the origin, a circle about it is its own envelope.
    Crv ring = CircleCrv(0.0, 0.0, 2.0);
    const double origin[2] = {0.0, 0.0};
    CagdCrvStruct *radial = SymbCrvsLowerEnvelop(ring.get(), origin, 1e-3);
    ASSERT_NE(radial, nullptr);
    // The envelope may come back in several pieces, so their lengths are summed: the circumference
    // for radius 2 is 4 pi, and a gap or a doubled part would change it.
    double length = 0.0;
    for (const CagdCrvStruct *c = radial; c != nullptr; c = c->Pnext)
        length += CagdCrvArcLength(c, 1e-8);
    EXPECT_NEAR(length, 4.0 * M_PI, 1e-6);
    CagdCrvFreeList(radial);
}

} // namespace
