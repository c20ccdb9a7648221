// Reversed copies of every kind of object, vertex-list reversal, control
// meshes of surfaces as polylines, and objects and polygon lists under a matrix.
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "geom.h"
#include "misc_test_support.h"
#include "poly_test_support.h"

namespace {

using Pt = std::vector<double>;

// A ring through Points with vertex normals (0, 0, 1) and a plane z = 0.
VPPolygonStruct *FlatPolygon(const std::vector<Pt> &Points)
{
    // Points must hold at least one point, because the ring is closed through last after the loop.
    // Vertices are appended at the tail, so the ring runs in the order of Points.
    VPVertexStruct *first = nullptr, *last = nullptr;
    for (const Pt &p : Points) {
        VPVertexStruct *v = VPAllocVertex2(nullptr);
        for (int k = 0; k < 3; ++k)
            v->Coord[k] = p[k];
        v->Normal[2] = 1.0;
        v->Tags = VP_VRTX_NORMAL_TAG;
        (last != nullptr ? last->Pnext : first) = v;
        last = v;
    }
    // Closing the chain makes the final edge, from the last point back to the first, part of the
    // polygon.
    last->Pnext = first;
    VPPolygonStruct *pl = VPAllocPolygon(VP_POLY_PLANE_TAG, first, nullptr);
    pl->Plane[2] = 1.0;
    return pl;
}

// A B-spline surface of 4 x 3 points over a non-uniform u domain [0, 2].
CagdSrfStruct *BumpySurface(bool Rational)
{
    // Four points of order 3 in u need 4 + 3 = 7 knots. Tripled end knots make the domain [0, 2],
    // and the inner knot 0.5 is off centre, so a reversal has to move it to 1.5 and cannot pass by
    // leaving the knots alone.
    CagdSrfStruct *srf = BspSrfNew(4, 3, 3, 2, Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
    const double uKnots[7] = {0, 0, 0, 0.5, 2, 2, 2};
    std::memcpy(srf->UKnotVector, uKnots, sizeof(uKnots));
    // The fixed seed makes repeated calls with the same flag build the same surface. The rational
    // form also draws weights from this generator, so its heights differ from those of the
    // polynomial form.
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> bump(-0.3, 0.3), weight(0.6, 1.8);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i) {
            const int idx = j * 4 + i;
            // Coordinates are stored multiplied by the weight, so the control point itself is (i,
            // j, bump) in both forms. A weight of 1.0 lets the polynomial form share the same
            // lines.
            const double w = Rational ? weight(rng) : 1.0;
            if (Rational)
                srf->Points[0][idx] = w;
            srf->Points[1][idx] = w * i;
            srf->Points[2][idx] = w * j;
            srf->Points[3][idx] = w * bump(rng);
        }
    return srf;
}

// Checks the three coordinates one by one, so that a failure names the coordinate as well as What.
void ExpectPointNear(const double *A, const double *B, double Tol, const char *What)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(A[k], B[k], Tol) << What << ", coordinate " << k;
}

TEST(ReverseObject, CurveRunsBackwardsOverTheSameDomain)
{
    for (bool rational : {false, true}) {
        vorn_test::Crv crv = vorn_test::RandomBspCrv(4, 7, rational, vorn_test::EndCond::Open, 3);
        // The object gets a copy because it is freed on its own at the end of the pass, while crv
        // stays the reference for the comparison.
        VPObjectStruct *obj = VPGenCrvObject("c", CagdCrvCopy(crv.get()), nullptr);
        VPObjectStruct *rev = VPReverseObject(obj);
        ASSERT_NE(rev, nullptr);
        EXPECT_STREQ(VPGetObjectName(rev), "c");
        double a, b;
        ASSERT_TRUE(CagdCrvDomain(rev->U.Crvs, &a, &b));
        // The domain is read from the reversed curve but used to evaluate both, which ties the two
        // domains together. At i = 0 the original's start is compared with the reversed curve's
        // end, and at i = 20 the other way round.
        for (int i = 0; i <= 20; ++i) {
            const double t = a + (b - a) * i / 20.0;
            double p[3], q[3];
            ASSERT_TRUE(CagdCrvEvalToE3(crv.get(), t, p));
            ASSERT_TRUE(CagdCrvEvalToE3(rev->U.Crvs, a + b - t, q));
            ExpectPointNear(p, q, 1e-12, rational ? "rational" : "polynomial");
        }
        VPFreeObject(rev);
        VPFreeObject(obj);
    }
}

// Reversal runs u backwards and leaves v alone. That flips the sign of the u derivative only, so
// the cross product of the two derivatives, the normal, changes sign while the points stay put.
TEST(ReverseObject, SurfaceNormalIsNegated)
{
    VPObjectStruct *obj = VPGenSRFObject(BumpySurface(true));
    VPObjectStruct *rev = VPReverseObject(obj);
    ASSERT_NE(rev, nullptr);
    for (double u : {0.1, 0.7, 1.6})
        for (double v : {0.2, 0.9}) {
            double p[3], q[3], n[3], m[3];
            ASSERT_TRUE(CagdSrfEvalToE3(obj->U.Srfs, u, v, p));
            // The u domain is [0, 2], so u = 0.1 on the original pairs with 1.9 on the reversed
            // surface, and 1.6 with 0.4.
            ASSERT_TRUE(CagdSrfEvalToE3(rev->U.Srfs, 2.0 - u, v, q));
            ExpectPointNear(p, q, 1e-12, "mirrored point");
            ASSERT_TRUE(CagdSrfNormalToData(obj->U.Srfs, u, v, TRUE, n));
            ASSERT_TRUE(CagdSrfNormalToData(rev->U.Srfs, 2.0 - u, v, TRUE, m));
            for (double &c : m)
                c = -c;
            ExpectPointNear(n, m, 1e-9, "negated normal");
        }
    VPFreeObject(rev);
    VPFreeObject(obj);
}

TEST(ReverseObject, TrimmedSurfaceKeepsItsTrimmingCurvesOnTheGeometry)
{
    // A triangle loop (counter-clockwise) in the domain [0, 2] x [0, 1].
    CagdCrvStruct *loop = BspCrvNew(4, 2, CAGD_PT_E2_TYPE);
    // The first point is repeated at the end to close the loop. The triangle's signed area is 0.6,
    // positive for counter-clockwise.
    const double uv[4][2] = {{0.2, 0.1}, {1.8, 0.2}, {1.0, 0.9}, {0.2, 0.1}};
    for (int i = 0; i < 4; ++i) {
        loop->Points[1][i] = uv[i][0];
        loop->Points[2][i] = uv[i][1];
    }
    TrimSrfStruct *trimmed = TrimSrfNew2(BumpySurface(false), loop, TRUE);
    VPObjectStruct *obj = VPGenTRIMSRFObject(trimmed);
    VPObjectStruct *rev = VPReverseObject(obj);
    ASSERT_NE(rev, nullptr);
    const TrimSrfStruct *r = rev->U.TrimSrfs;
    // These pointers reach into obj and rev, so both objects must stay alive until the sampling
    // loop is done.
    const CagdCrvStruct *origUV = trimmed->TrimCrvList->TrimCrvSegList->UVCrv;
    const CagdCrvStruct *revUV = r->TrimCrvList->TrimCrvSegList->UVCrv;
    double a, b;
    ASSERT_TRUE(CagdCrvDomain(revUV, &a, &b));
    // Gathers the cross products of successive uv samples, which add up to twice the enclosed
    // area. Only the sign is tested, so samples that cut a corner slightly do no harm.
    double signedArea = 0.0, prev[3] = {0, 0, 0};
    for (int i = 0; i <= 40; ++i) {
        const double t = a + (b - a) * i / 40.0;
        double o[3], q[3], p[3], s[3];
        // Mirroring u alone would turn the loop clockwise, so the reversed surface also needs its
        // trimming curve run backwards. Hence parameter t on the new curve matches a + b - t on
        // the old one.
        ASSERT_TRUE(CagdCrvEvalToE3(origUV, a + b - t, o));
        ASSERT_TRUE(CagdCrvEvalToE3(revUV, t, q));
        ASSERT_TRUE(CagdSrfEvalToE3(trimmed->Srf, o[0], o[1], p));
        ASSERT_TRUE(CagdSrfEvalToE3(r->Srf, q[0], q[1], s));
        ExpectPointNear(p, s, 1e-12, "the same surface point, traversed backwards");
        // The first sample has no predecessor. No closing term is needed either, since the last
        // sample falls on the first.
        if (i > 0)
            signedArea += prev[0] * q[1] - q[0] * prev[1];
        std::memcpy(prev, q, sizeof(prev));
    }
    EXPECT_GT(signedArea, 0.0) << "the loop still runs counter-clockwise in uv";
    VPFreeObject(rev);
    VPFreeObject(obj);
}

// The uv points of a model loop, segment by segment in loop order, each from
// its start to its end as the reference's direction says; false when two
// consecutive segments do not meet.
bool LoopPoints(const MdlTrimSrfStruct *Srf, const MdlLoopStruct *Loop, std::vector<Pt> &Out)
{
    Pt lastEnd;
    for (const MdlTrimSegRefStruct *ref = Loop->SegRefList; ref != nullptr; ref = ref->Pnext) {
        const MdlTrimSegStruct *seg = ref->TrimSeg;
        // A segment holds a uv curve for each of its two surfaces, and the one belonging to Srf
        // has to be taken, as the other lies in a different parameter domain.
        const CagdCrvStruct *uv = seg->SrfFirst == Srf ? seg->UVCrvFirst : seg->UVCrvSecond;
        double a, b, start[3], end[3];
        if (uv == nullptr || !CagdCrvDomain(uv, &a, &b) ||
            !CagdCrvEvalToE3(uv, ref->Reversed ? b : a, start) ||
            !CagdCrvEvalToE3(uv, ref->Reversed ? a : b, end))
            return false;
        // lastEnd is empty for the first segment, which therefore has nothing to meet.
        if (!lastEnd.empty() && (std::fabs(lastEnd[0] - start[0]) > 1e-12 ||
                                 std::fabs(lastEnd[1] - start[1]) > 1e-12))
            return false;
        // Only the start is kept, because the end is repeated as the next segment's start. Four
        // straight boundary segments thus give exactly four corners.
        Out.push_back({start[0], start[1], 0.0});
        lastEnd = {end[0], end[1]};
    }
    return true;
}

// Shoelace sum, with the modulo joining the last point to the first; counter-clockwise order gives
// a positive result. For (0,0), (2,0), (2,1), (0,1) the terms are 0, 2, 2, 0, so the area is 2. An
// empty list gives 0.
double SignedArea(const std::vector<Pt> &Points)
{
    double sum = 0.0;
    for (size_t i = 0; i < Points.size(); ++i) {
        const Pt &p = Points[i], &q = Points[(i + 1) % Points.size()];
        sum += p[0] * q[1] - q[0] * p[1];
    }
    return 0.5 * sum;
}

TEST(ReverseObject, ModelLoopsStayClosedAndCounterClockwise)
{
    VPObjectStruct *obj = VPGenMODELObject(MdlModelNewFromSrf(BumpySurface(false)));
    VPObjectStruct *rev = VPReverseObject(obj);
    ASSERT_NE(rev, nullptr);
    // The input goes through the same check as the reversed copy, so a wrong starting loop is not
    // mistaken for a reversal error.
    for (const VPObjectStruct *o : {obj, rev}) {
        const MdlTrimSrfStruct *srf = o->U.Mdls->TrimSrfList;
        std::vector<Pt> corners;
        ASSERT_TRUE(LoopPoints(srf, srf->LoopList, corners)) << (o == rev ? "reversed" : "input");
        // The domain measures 2 by 1. Mirroring the uv curves without also reversing the walk
        // round the loop would give -2.
        EXPECT_NEAR(SignedArea(corners), 2.0, 1e-12) << "the whole domain, counter-clockwise";
    }
    double p[3], q[3];
    // The model's surface is mirrored in u over [0, 2], so 0.3 pairs with 1.7 while v stays 0.6.
    ASSERT_TRUE(CagdSrfEvalToE3(obj->U.Mdls->TrimSrfList->Srf, 0.3, 0.6, p));
    ASSERT_TRUE(CagdSrfEvalToE3(rev->U.Mdls->TrimSrfList->Srf, 1.7, 0.6, q));
    ExpectPointNear(p, q, 1e-12, "surface reversed in u");
    VPFreeObject(rev);
    VPFreeObject(obj);
}

TEST(ReverseObject, PolygonsRunBackwardsWithEdgesPlanesAndNormals)
{
    VPPolygonStruct *pl = FlatPolygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    // The edge from (1, 0) to (1, 1) is internal.
    pl->PVertex->Pnext->Tags |= VP_VRTX_INTERNAL_TAG;
    VPObjectStruct *obj = VPGenPOLYObject(pl);
    VPObjectStruct *rev = VPReverseObject(obj);
    ASSERT_NE(rev, nullptr);
    const VPPolygonStruct *r = rev->U.Pl;
    const std::vector<VPVertexStruct *> v = poly_test::Vertices(r);
    ASSERT_EQ(v.size(), 4u);
    // The reversed ring starts at the old last vertex. A vertex's tag speaks for the edge leaving
    // it, so reversal must hand the internal tag to the edge's other end: from (1, 0) to (1, 1),
    // which is index 1 here.
    const double expected[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i]->Coord[0], expected[i][0]);
        EXPECT_EQ(v[i]->Coord[1], expected[i][1]);
        EXPECT_EQ(v[i]->Normal[2], -1.0);
        // Only the edge (1, 1) -> (1, 0) is internal now, owned by (1, 1).
        EXPECT_EQ((v[i]->Tags & VP_VRTX_INTERNAL_TAG) != 0, i == 1) << "vertex " << i;
    }
    EXPECT_EQ(r->Plane[2], -1.0);
    EXPECT_EQ(v[3]->Pnext, v[0]) << "a ring stays a ring";
    // Newell's normal of the reversed ring agrees with the negated plane.
    EXPECT_LT(poly_test::AreaVector(r)[2], 0.0);
    VPFreeObject(rev);
    VPFreeObject(obj);
}

TEST(ReverseObject, SimpleKindsAndLists)
{
    // The translation sits in the last row and the determinant is 2 * 1 * 4 = 8, so an inverse
    // exists. Its diagonal is 0.5, 1, 0.25 and its last row is -1.5, -2, -0.25, 1.
    const double m[4][4] = {{2, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 4, 0}, {3, 2, 1, 1}};
    VornHmgnMatType mat;
    std::memcpy(mat, m, sizeof(mat));
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    VPListObjectAppend(list, VPGenNUMValObject(2.5));
    const double x = 1, y = -2, z = 3;
    VPListObjectAppend(list, VPGenVECObject(&x, &y, &z));
    VPListObjectAppend(list, VPGenSTRObject("abc"));
    VPListObjectAppend(list, VPGenMATObject(mat));
    const double coords[4] = {2.0, 2.0, 4.0, 6.0}; // weight 2, point (1, 2, 3)
    VPListObjectAppend(list, VPGenCTLPTObject(CAGD_PT_P3_TYPE, coords));

    VPObjectStruct *rev = VPReverseObject(list);
    ASSERT_NE(rev, nullptr);
    // The list is reversed member by member, with the members keeping their places: the number and
    // the vector change sign and the string is spelled backwards.
    EXPECT_EQ(VPListObjectGet(rev, 0)->U.R, -2.5);
    EXPECT_EQ(VPListObjectGet(rev, 1)->U.Vec[1], 2.0);
    EXPECT_STREQ(VPListObjectGet(rev, 2)->U.Str, "cba");
    VornHmgnMatType product;
    MatMultTwo4by4(product, mat, *VPListObjectGet(rev, 3)->U.Mat);
    EXPECT_TRUE(MatIsUnitMatrix(product, 1e-12)) << "a matrix reverses to its inverse";
    const CagdCtlPtStruct &pt = VPListObjectGet(rev, 4)->U.CtlPt;
    // The weight keeps its sign while the stored coordinates are negated, giving the point (-1,
    // -2, -3). Negating the weight too would cancel out and leave the point where it was.
    EXPECT_EQ(pt.Coords[0], 2.0);
    EXPECT_EQ(pt.Coords[2], -4.0);
    EXPECT_EQ(pt.Coords[3], -6.0);
    EXPECT_EQ(VPListObjectGet(list, 0)->U.R, 2.5) << "the original is untouched";
    VPFreeObject(rev);

    // A member without a reversal fails the whole list.
    vorn_test::CapturedMessages messages;
    VPListObjectAppend(list, VPGenTRIVARObject(TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE)));
    EXPECT_EQ(VPReverseObject(list), nullptr);
    EXPECT_EQ(VPReverseObject(nullptr), nullptr);
    // One message for the list with the trivariate and one for the null object.
    EXPECT_EQ(messages.Messages.size(), 2u);
    VPFreeObject(list);
}

TEST(ReverseVertexLists, InPlaceAndAsAList)
{
    VPPolygonStruct *pl = FlatPolygon({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    VPReverseVrtxList(pl);
    const std::vector<VPVertexStruct *> v = poly_test::Vertices(pl);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0]->Coord[1], 1.0);
    EXPECT_EQ(v[2]->Coord[0], 0.0);
    // The plane is turned over to agree with the new vertex order, but the vertex normals are left
    // alone, unlike in VPReverseObject, which negates both.
    EXPECT_EQ(pl->Plane[2], -1.0);
    EXPECT_EQ(v[0]->Normal[2], 1.0) << "vertex normals are the caller's";
    VPFreePolygon(pl);

    // A null-ended chain stays one.
    VPVertexStruct *chain = nullptr;
    for (int i = 0; i < 3; ++i) {
        chain = VPAllocVertex2(chain);
        chain->Coord[0] = i; // prepended: 2, 1, 0
    }
    // The old head ends up as the tail, so the returned pointer has to replace chain; otherwise
    // the rest of the chain would be out of reach.
    chain = VPReverseVrtxList2(chain);
    int i = 0;
    for (VPVertexStruct *w = chain; w != nullptr; w = w->Pnext, ++i)
        EXPECT_EQ(w->Coord[0], i);
    // The loop alone would also pass on a chain cut short, so the count is checked as well.
    EXPECT_EQ(i, 3);
    VPFreeVertexList(chain);
    EXPECT_EQ(VPReverseVrtxList2(nullptr), nullptr);
}

TEST(ReverseMapping, SurfaceControlMeshAsRowsAndColumns)
{
    CagdSrfStruct *srf = BumpySurface(true);
    VPObjectStruct *mesh = VPSurface2CtlMesh(srf);
    ASSERT_NE(mesh, nullptr);
    ASSERT_TRUE(VP_IS_POLY_OBJ(mesh) && VP_IS_POLYLINE_OBJ(mesh));
    const std::vector<const VPPolygonStruct *> lines = poly_test::Polygons(mesh);
    ASSERT_EQ(lines.size(), 3u + 4u); // three rows of four, then four columns of three
    for (size_t l = 0; l < lines.size(); ++l) {
        const bool row = l < 3;
        const std::vector<VPVertexStruct *> v = poly_test::Vertices(lines[l]);
        ASSERT_EQ(v.size(), row ? 4u : 3u);
        for (size_t k = 0; k < v.size(); ++k) {
            const int idx = row ? static_cast<int>(l * 4 + k) : static_cast<int>(k * 4 + (l - 3));
            // The mesh holds plain points, so the expected values are divided by the weight.
            const double w = srf->Points[0][idx];
            const double expected[3] = {srf->Points[1][idx] / w, srf->Points[2][idx] / w,
                                        srf->Points[3][idx] / w};
            ExpectPointNear(v[k]->Coord, expected, 1e-15, row ? "row" : "column");
        }
    }
    VPFreeObject(mesh);
    // The mesh does not take over the surface, which is freed separately and only after the
    // comparison has read its points.
    CagdSrfFree(srf);

    vorn_test::CapturedMessages messages;
    EXPECT_EQ(VPSurface2CtlMesh(nullptr), nullptr);
    EXPECT_EQ(messages.Messages.size(), 1u);
}

TEST(ReverseMapping, TransformedPolygonCopiesAndObjectsInPlace)
{
    VornHmgnMatType rot, move, mat;
    MatGenMatRotZ1(std::acos(-1.0) / 2.0, rot);
    MatGenMatTrans(0.0, 0.0, 5.0, move);
    // A quarter turn about z followed by a lift of 5. The lift runs along the rotation axis, so
    // the result does not depend on the order of the two factors.
    MatMultTwo4by4(mat, rot, move);

    VPPolygonStruct *pl = FlatPolygon({{1, 0, 0}, {2, 0, 0}, {2, 1, 0}});
    VPPolygonStruct *moved = GMTransformPolyList(pl, mat, TRUE);
    ASSERT_NE(moved, nullptr);
    const std::vector<VPVertexStruct *> before = poly_test::Vertices(pl),
                                        after = poly_test::Vertices(moved);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        // The quarter turn takes (x, y) to (-y, x), so (2, 1, 0) lands on (-1, 2, 5).
        const double expected[3] = {-before[i]->Coord[1], before[i]->Coord[0], 5.0};
        ExpectPointNear(after[i]->Coord, expected, 1e-12, "vertex kept in order");
    }
    // The plane is stored as n.p + d = 0, so with the normal (0, 0, 1) a height of 5 gives d = -5.
    EXPECT_NEAR(moved->Plane[3], -5.0, 1e-12) << "the plane z = 5";
    EXPECT_EQ(pl->PVertex->Coord[0], 1.0) << "the original stays";
    VPFreePolygonList(moved);

    VPObjectStruct *group = VPGenLISTObject(nullptr);
    // From here pl belongs to the group and is released with it, so it must not be freed on its
    // own.
    VPListObjectAppend(group, VPGenPOLYObject(pl));
    VPMapObjectInPlace(group, mat);
    // The first vertex (1, 0, 0) turns to (0, 1, 0) and rises to z = 5. The temporary vector lives
    // until the end of the full expression, so its data stays valid during the call.
    ExpectPointNear(VPListObjectGet(group, 0)->U.Pl->PVertex->Coord,
                    std::vector<double>{0.0, 1.0, 5.0}.data(), 1e-12, "member mapped");
    VPFreeObject(group);
}

TEST(ReverseMapping, ConfirmConvexSplitsAConcavePolygon)
{
    VPObjectStruct *obj =
        VPGenPOLYObject(FlatPolygon({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {1, 0.5, 0}, {0, 2, 0}}));
    // Measured before the split, which replaces the polygon inside obj. The notch at (1, 0.5)
    // takes 1.5 from the 2 x 2 square, leaving 2.5.
    const double area = poly_test::Area(obj->U.Pl);
    ASSERT_TRUE(VGConfirmConvexPolys(obj));
    double total = 0.0;
    for (const VPPolygonStruct *p : poly_test::Polygons(obj)) {
        EXPECT_TRUE(p->Tags & VP_POLY_CONVEX_TAG);
        total += poly_test::Area(p);
    }
    // The number of pieces is left open because a concave polygon can be cut in several ways. The
    // area sum then shows up lost or doubled pieces.
    EXPECT_GT(poly_test::Polygons(obj).size(), 1u);
    EXPECT_NEAR(total, area, 1e-12);
    VPFreeObject(obj);
}

} // namespace
