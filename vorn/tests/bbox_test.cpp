// Bounding boxes of every object kind, against boxes computed by hand from the
// control points (Euclidean, after dividing by weights) or from the geometry.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom.h"
#include "vp_test_support.h"

namespace
{

struct Owned {
    // The parameter hides the member of the same name: outside the parentheses Obj is the member,
    // inside it is the argument.
    explicit Owned(VPObjectStruct *Obj) : Obj(Obj) {}
    // Runs on an early return from an ASSERT too. An object appended to a list must not also be
    // put in an Owned, as the list frees its elements.
    ~Owned() { VPFreeObject(Obj); }
    VPObjectStruct *Obj;
};

// A setting for the length of a test.
struct FlagScope {
    // The setter returns the value it replaces, so one call both installs the new setting and
    // saves the old one.
    FlagScope(VornBType (*Set)(VornBType), VornBType Value) : Set(Set), Old(Set(Value)) {}
    // These settings are not tied to an object and would otherwise carry over into later tests.
    ~FlagScope() { Set(Old); }
    VornBType (*Set)(VornBType);
    VornBType Old;
};

// Also checks that the function returns the address of the box it was given, which is how it
// signals success; on failure it returns null.
GMBBBboxStruct BoxOf(const VPObjectStruct *Obj, VornBType IgnoreInvisible = FALSE)
{
    GMBBBboxStruct box;
    EXPECT_EQ(GMBBComputeBboxObject(Obj, &box, IgnoreInvisible), &box);
    return box;
}

// The length of Min gives the expected dimension, so {-1, -2} demands a planar box and not just
// matching numbers.
void ExpectBox(const GMBBBboxStruct &Box, const std::vector<double> &Min,
               const std::vector<double> &Max, double Tol = 1e-14)
{
    // An ASSERT in a helper leaves the helper only; the calling test goes on.
    ASSERT_EQ(Box.Dim, static_cast<int>(Min.size()));
    for (int k = 0; k < GM_BBOX_MAX_DIM; k++) {
        // Axes beyond the dimension must be 0 to 0, which is what puts planar geometry at z = 0
        // when it is joined with a spatial box.
        const double lo = k < Box.Dim ? Min[k] : 0.0, hi = k < Box.Dim ? Max[k] : 0.0;
        EXPECT_NEAR(Box.Min[k], lo, Tol) << "min " << k;
        EXPECT_NEAR(Box.Max[k], hi, Tol) << "max " << k;
    }
}

// An empty box has its minimum above its maximum on every axis, so taking minima and maxima with
// it leaves another box unchanged.
void ExpectEmpty(const GMBBBboxStruct &Box)
{
    EXPECT_EQ(Box.Dim, 0);
    for (int k = 0; k < GM_BBOX_MAX_DIM; k++)
        EXPECT_GT(Box.Min[k], Box.Max[k]);
}

// Builds from the last vertex to the first, because each allocation takes the vertex that follows
// it. The new polygon is put in front of Next.
VPPolygonStruct *Triangle(double Z, VPPolygonStruct *Next)
{
    VPVertexStruct *c = VPAllocVertex2(nullptr), *b = VPAllocVertex2(c), *a = VPAllocVertex2(b);
    const double coords[3][3] = {{0, 0, Z}, {2, -1, Z}, {1, 3, Z}};
    VPVertexStruct *v[3] = {a, b, c};
    for (int i = 0; i < 3; i++)
        for (int k = 0; k < 3; k++)
            v[i]->Coord[k] = coords[i][k];
    c->Pnext = a; // a ring
    return VPAllocPolygon(0, a, Next);
}

TEST(BBox, PolygonsPointsVectorsAndNestedLists)
{
    // Two triangles of the same outline at heights -1 and 4, so the box of the object has to cover
    // the whole chain of polygons.
    Owned poly(VPGenPOLYObject(Triangle(-1, Triangle(4, nullptr))));
    ExpectBox(BoxOf(poly.Obj), {0, -1, -1}, {2, 3, 4});

    const double p[3] = {-5, 0.5, 0}, v[3] = {1, 7, -2};
    Owned point(VPGenPtObject(nullptr, p, nullptr));
    ExpectBox(BoxOf(point.Obj), {-5, 0.5, 0}, {-5, 0.5, 0});

    Owned list(VPGenLISTObject(nullptr));
    // A copy, since the list frees its elements and the original already has an owner.
    VPListObjectAppend(list.Obj, VPCopyObject(nullptr, poly.Obj, FALSE));
    VPObjectStruct *inner = VPGenLISTObject(nullptr);
    VPListObjectAppend(inner, VPGenVecObject(nullptr, v, nullptr));
    VPListObjectAppend(inner, VPCopyObject(nullptr, point.Obj, FALSE));
    VPListObjectAppend(list.Obj, inner);
    // No single element gives this box: -5 comes from the point in the inner list, 7 and -2 from
    // the vector, and the rest from the triangles.
    ExpectBox(BoxOf(list.Obj), {-5, -1, -2}, {2, 7, 4});

    GMBBBboxStruct one;
    // Pnext is the triangle at height 4. The one at -1 must not count, so z runs from 4 to 4.
    ASSERT_EQ(GMBBComputeOnePolyBbox(poly.Obj->U.Pl->Pnext, &one), &one);
    ExpectBox(one, {0, -1, 4}, {2, 3, 4});
}

TEST(BBox, RationalCurveIsMeasuredAfterDividingByItsWeights)
{
    const double pts[3][3] = {{1, 2, 3}, {-1, 0, 5}, {4, -2, 1}}, w[3] = {2, 0.5, 4};
    CagdCrvStruct *crv = BzrCrvNew(3, CAGD_PT_P3_TYPE);
    for (int i = 0; i < 3; i++) {
        // Index 0 of Points holds the weights and the coordinates start at 1, already multiplied
        // by the weight: (4, -2, 1) with weight 4 is stored as (16, -8, 4).
        crv->Points[0][i] = w[i];
        for (int k = 0; k < 3; k++)
            crv->Points[k + 1][i] = w[i] * pts[i][k];
    }
    Owned rational(VPGenCRVObject(crv));
    // Without the division the x range would reach 16 and not 4.
    ExpectBox(BoxOf(rational.Obj), {-1, -2, 1}, {4, 2, 5});

    // A planar curve lies at z = 0, which a union with a point keeps.
    CagdCrvStruct *planar = BspCrvNew(4, 3, CAGD_PT_E2_TYPE);
    const double xy[4][2] = {{0, 1}, {3, -2}, {-1, 0}, {2, 2}};
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 2; k++)
            planar->Points[k + 1][i] = xy[i][k];
    Owned list(VPGenLISTObject(VPGenCRVObject(planar)));
    ExpectBox(BoxOf(VPListObjectGet(list.Obj, 0)), {-1, -2}, {3, 2});
    const double high[3] = {0, 0, 5};
    VPListObjectAppend(list.Obj, VPGenPtObject(nullptr, high, nullptr));
    // The added point lies within the x and y range of the curve, so only z changes: from the
    // curve's 0 up to 5.
    ExpectBox(BoxOf(list.Obj), {-1, -2, 0}, {3, 2, 5});

    // A control point object alone, of the same rational kind.
    const double coords[4] = {2, 8, -4, 6};
    // The weight comes first: 8, -4 and 6 divided by 2 give (4, -2, 3).
    Owned ctlPt(VPGenCtlPtObject(nullptr, CAGD_PT_P3_TYPE, coords, nullptr));
    ExpectBox(BoxOf(ctlPt.Obj), {4, -2, 3}, {4, -2, 3});
}

TEST(BBox, NonPositiveWeightsAreLeftOutOnlyWhenAsked)
{
    // (Euclidean point, weight): a negative weight still divides, a zero one
    // leaves the stored coordinates.
    const double pts[4][2] = {{0, 0}, {10, 10}, {2, 3}, {1, -1}}, w[4] = {1, -1, 0, 2};
    CagdCrvStruct *crv = BspCrvNew(4, 2, CAGD_PT_P2_TYPE);
    // The point (10, 10) with weight -1 is stored as (-10, -10) and comes back when divided. The
    // zero weight is replaced by 1 here, so (2, 3) is stored as it is.
    for (int i = 0; i < 4; i++) {
        crv->Points[0][i] = w[i];
        for (int k = 0; k < 2; k++)
            crv->Points[k + 1][i] = (w[i] == 0 ? 1 : w[i]) * pts[i][k];
    }
    Owned curve(VPGenCRVObject(crv));
    ExpectBox(BoxOf(curve.Obj), {0, -1}, {10, 10});
    // Must come after the first measurement, as it holds until the end of the test. Now just (0,
    // 0) and (1, -1) remain.
    FlagScope ignore(CagdIgnoreNonPosWeightBBox, TRUE);
    ExpectBox(BoxOf(curve.Obj), {0, -1}, {1, 0});
}

// Deterministic, irregular control point values.
double Value(int I, int K)
{
    // Each coordinate has its own size and shift, so mixed-up axes show: K = 0 stays within -1 and
    // 1, K = 2 within -2.5 and 3.5.
    return std::sin(1.7 * I + K) * (K + 1) + 0.25 * K;
}

// Leaves Points[0], the place of the weights, alone; coordinate k goes to index k + 1.
void FillMesh(double *const Points[CAGD_MAX_PT_SIZE], int NumPts, int NumCoords)
{
    for (int i = 0; i < NumPts; i++)
        for (int k = 0; k < NumCoords; k++)
            Points[k + 1][i] = Value(i, k);
}

// Works out the box from the same formula and not from the stored records, so a wrong layout or
// point count in a record shows up.
std::pair<std::vector<double>, std::vector<double>> ExpectedMesh(int NumPts, int NumCoords)
{
    std::vector<double> lo(NumCoords, INFINITY), hi(NumCoords, -INFINITY);
    for (int i = 0; i < NumPts; i++)
        for (int k = 0; k < NumCoords; k++) {
            lo[k] = std::min(lo[k], Value(i, k));
            hi[k] = std::max(hi[k], Value(i, k));
        }
    return {lo, hi};
}

TEST(BBox, FreeformRecordsByTheirControlPoints)
{
    struct Case {
        std::string Name;
        std::function<VPObjectStruct *()> Make;
        int NumPts, NumCoords;
    };
    // Each object is made by a function, so it comes into being only when its case runs. The two
    // numbers are the control points and the coordinates of each.
    const std::vector<Case> cases = {
        {"B-spline surface",
         [] {
             CagdSrfStruct *s = BspSrfNew(4, 3, 3, 2, CAGD_PT_E3_TYPE);
             FillMesh(s->Points, 12, 3);
             return VPGenSRFObject(s);
         },
         12, 3},
        {"trivariate",
         [] {
             TrivTVStruct *tv = TrivBzrTVNew(2, 3, 2, CAGD_PT_E3_TYPE);
             FillMesh(tv->Points, 12, 3);
             return VPGenTRIVARObject(tv);
         },
         12, 3},
        {"triangular surface",
         [] {
             // A triangular net of length 3 has 3 * 4 / 2 = 6 control points, not 9.
             TrngTriangSrfStruct *t = TrngTriSrfNew(TRNG_TRISRF_BEZIER_TYPE, CAGD_PT_E3_TYPE, 3);
             FillMesh(t->Points, 6, 3);
             return VPGenTRISRFObject(t);
         },
         6, 3},
        {"multivariate",
         [] {
             // Here 3 * 2 * 2 = 12 points with four coordinates each, so the box must have
             // dimension 4.
             const int lengths[3] = {3, 2, 2};
             MvarMVStruct *mv = MvarBzrMVNew(3, lengths, CAGD_PT_E4_TYPE);
             FillMesh(mv->Points, 12, 4);
             return VPGenMULTIVARObject(mv);
         },
         12, 4},
        {"trimmed surface",
         [] {
             // Made without trimming curves, so the expected box is that of the whole surface.
             CagdSrfStruct *s = BzrSrfNew(3, 2, CAGD_PT_E3_TYPE);
             FillMesh(s->Points, 6, 3);
             return VPGenTRIMSRFObject(TrimSrfNew(s, nullptr, FALSE));
         },
         6, 3},
        {"model",
         [] {
             CagdSrfStruct *s = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
             FillMesh(s->Points, 9, 3);
             return VPGenMODELObject(MdlModelNewFromSrf(s));
         },
         9, 3},
        {"volumetric model",
         [] {
             TrivTVStruct *tv = TrivBspTVNew(3, 2, 2, 2, 2, 2, CAGD_PT_E3_TYPE);
             FillMesh(tv->Points, 12, 3);
             return VPGenVMODELObject(VMdlVModelFromTV(tv));
         },
         12, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Owned obj(c.Make());
        ASSERT_NE(obj.Obj, nullptr);
        const auto [lo, hi] = ExpectedMesh(c.NumPts, c.NumCoords);
        ExpectBox(BoxOf(obj.Obj), lo, hi);
    }

    const int size[3] = {2, 2, 2};
    const double min[3] = {-1, 0, 2}, max[3] = {1, 5, 3};
    Owned voxels(VPGenVXLVMDLObject(VMdlVoxelVModelNew(VMDL_VXL_PIXEL_UINT8, size, min, max)));
    // A voxel model has no control points; its box is the min and max it was made with, whatever
    // the number of voxels.
    ExpectBox(BoxOf(voxels.Obj), {-1, 0, 2}, {1, 5, 3});
}

// y(t) = 4 t (1 - t) over x = t: the power coefficients (0,0), (1,4), (0,-4)
// span y in [-4, 4]; the curve itself stays in [0, 1], its Bezier hull in [0, 2].
TEST(BBox, PowerBasisCurveIsBoundedByItsGeometryNotItsCoefficients)
{
    CagdCrvStruct *crv = PwrCrvNew(3, CAGD_PT_E2_TYPE);
    const double a[3][2] = {{0, 0}, {1, 4}, {0, -4}};
    for (int i = 0; i < 3; i++)
        for (int k = 0; k < 2; k++)
            crv->Points[k + 1][i] = a[i][k];
    Owned curve(VPGenCRVObject(crv));
    // The Bezier form of y has the values 0, 4 / 2 = 2 and 0 + 4 - 4 = 0, which gives the upper
    // bound 2.
    ExpectBox(BoxOf(curve.Obj), {0, 0}, {1, 2});
    FlagScope precise(GMBBSetBBoxPrecise, TRUE);
    // The peak y = 1 lies at t = 1/2. It is found numerically, hence the wider tolerance.
    ExpectBox(BoxOf(curve.Obj), {0, 0}, {1, 1}, 1e-8);
}

TEST(BBox, PreciseModeBoundsTheGeometryItself)
{
    // Quadratic Bezier (0,0) (1,2) (2,0): the hull reaches y = 2, the curve 1.
    CagdCrvStruct *bzr = BzrCrvNew(3, CAGD_PT_E2_TYPE);
    const double p[3][2] = {{0, 0}, {1, 2}, {2, 0}};
    for (int i = 0; i < 3; i++)
        for (int k = 0; k < 2; k++)
            bzr->Points[k + 1][i] = p[i][k];
    Owned bezier(VPGenCRVObject(bzr));

    // Biquadratic patch, all control points at z = 0 but the middle one at 4:
    // z(1/2, 1/2) = 4 (1/2)^2 = 1 is the highest point.
    CagdSrfStruct *srf = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            srf->Points[1][j * 3 + i] = i;
            srf->Points[2][j * 3 + i] = j;
            // Only the middle of the nine points is raised, and the patch does not pass through
            // it, so the hull reaches 4 but the surface just 1.
            srf->Points[3][j * 3 + i] = i == 1 && j == 1 ? 4 : 0;
        }
    Owned patch(VPGenSRFObject(srf));

    // A cubic B-spline, open and periodic, checked against dense samples.
    const double xy[6][2] = {{0, 0}, {1, 3}, {2, -1}, {4, 2}, {3, 5}, {1, 4}};
    CagdCrvStruct *open = BspCrvNew(6, 4, CAGD_PT_E2_TYPE);
    CagdCrvStruct *periodic = BspPeriodicCrvNew(6, 4, TRUE, CAGD_PT_E2_TYPE);
    for (int i = 0; i < 6; i++)
        for (int k = 0; k < 2; k++)
            open->Points[k + 1][i] = periodic->Points[k + 1][i] = xy[i][k];
    // 6 + 4 - 1 = 9 control points: a closed cubic uses its first three points again at the end,
    // and the knots must cover those too.
    BspKnotUniformPeriodic(6 + 4 - 1, 4, periodic->KnotVector);
    Owned openObj(VPGenCRVObject(open)), periodicObj(VPGenCRVObject(periodic));

    // Both hull boxes are measured before the setting below is switched on, for comparison with
    // the precise ones.
    ExpectBox(BoxOf(bezier.Obj), {0, 0}, {2, 2});
    ExpectBox(BoxOf(patch.Obj), {0, 0, 0}, {2, 2, 4});
    FlagScope precise(GMBBSetBBoxPrecise, TRUE);
    ExpectBox(BoxOf(bezier.Obj), {0, 0}, {2, 1}, 1e-8);
    ExpectBox(BoxOf(patch.Obj), {0, 0, 0}, {2, 2, 1}, 1e-8);

    for (const VPObjectStruct *obj : {openObj.Obj, periodicObj.Obj}) {
        const GMBBBboxStruct box = BoxOf(obj);
        double tMin, tMax;
        ASSERT_TRUE(CagdCrvDomain(obj->U.Crvs, &tMin, &tMax));
        double lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
        for (int s = 0; s <= 20000; s++) {
            double e3[3];
            // The step is a double before it is divided by 20000, so no integer division takes
            // place, and s = 0 and s = 20000 hit both ends of the domain.
            ASSERT_TRUE(CagdCrvEvalToE3(obj->U.Crvs, tMin + (tMax - tMin) * s / 20000, e3));
            for (int k = 0; k < 2; k++) {
                lo[k] = std::min(lo[k], e3[k]);
                hi[k] = std::max(hi[k], e3[k]);
            }
        }
        // Samples can only miss the extremes by the curvature over one step.
        for (int k = 0; k < 2; k++) {
            // Two separate demands: the box must contain the samples, with almost no slack, and
            // the next pair keeps it from being larger than the curve by more than 1e-6.
            EXPECT_LE(box.Min[k], lo[k] + 1e-12);
            EXPECT_GE(box.Max[k], hi[k] - 1e-12);
            EXPECT_NEAR(box.Min[k], lo[k], 1e-6);
            EXPECT_NEAR(box.Max[k], hi[k], 1e-6);
        }
    }
}

TEST(BBox, KindsWithoutExtentGiveTheEmptyBox)
{
    VornHmgnMatType unit;
    MatGenUnitMat(unit);
    const double plane[4] = {0, 0, 1, 2};
    // Numbers, text and matrices have no place in space, a plane has no bounds, and an instance is
    // just a name with a matrix. The polygon object and the list are of kinds that do have extent
    // but are empty here.
    std::vector<VPObjectStruct *> objs = {vp_test::Num(3),
                                          VPGenSTRObject("text"),
                                          VPGenMATObject(unit),
                                          VPGenPlaneObject(nullptr, plane, nullptr),
                                          VPGenINSTNCObject("BOX1", unit),
                                          VPGenPOLYObject(nullptr),
                                          VPGenLISTObject(nullptr)};
    for (VPObjectStruct *obj : objs) {
        SCOPED_TRACE(VPGetObjectTypeAsString(obj));
        ExpectEmpty(BoxOf(obj));
        // Freed by hand, which is enough because nothing in the loop can leave it early.
        VPFreeObject(obj);
    }
}

TEST(BBox, InvisibleObjectsCountUnlessAskedToIgnoreThem)
{
    const double a[3] = {0, 0, 0}, b[3] = {5, 5, 5};
    Owned list(VPGenLISTObject(VPGenPtObject(nullptr, a, nullptr)));
    VPObjectStruct *hidden = VPGenPtObject(nullptr, b, nullptr);
    AttrIDSetObjectIntAttrib(hidden, AttrIDGetAttribID("invisible"), 1);
    // The list holds this very object and not a copy, so changing its attribute later also affects
    // the box of the list.
    VPListObjectAppend(list.Obj, hidden);
    ExpectBox(BoxOf(list.Obj, FALSE), {0, 0, 0}, {5, 5, 5});
    ExpectBox(BoxOf(list.Obj, TRUE), {0, 0, 0}, {0, 0, 0});
    // Asked for directly, an invisible object gives the empty box, not a null result.
    ExpectEmpty(BoxOf(hidden, TRUE));
    // The value decides, not the presence of the attribute: with 0 the point counts again.
    AttrIDSetObjectIntAttrib(hidden, AttrIDGetAttribID("invisible"), 0);
    ExpectBox(BoxOf(list.Obj, TRUE), {0, 0, 0}, {5, 5, 5});
}

TEST(BBox, MergesBoxesAndChains)
{
    const double a[3] = {1, -2, 0.5}, b[3] = {-3, 4, 2};
    VPObjectStruct *second = VPGenPtObject(nullptr, b, nullptr);
    Owned first(VPGenPtObject(nullptr, a, second)); // a chain through Pnext
    GMBBBboxStruct chain;
    ASSERT_EQ(GMBBComputeBboxObjectList(first.Obj, &chain, FALSE), &chain);
    ExpectBox(chain, {-3, -2, 0.5}, {1, 4, 2});
    // Unlinked before the second point is freed, so the first one keeps no pointer to freed
    // memory.
    first.Obj->Pnext = nullptr;
    VPFreeObject(second);

    CagdCrvStruct *planar = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    // Just the second control point is set; the expected box relies on the first being at the
    // origin.
    planar->Points[1][1] = 7;
    planar->Points[2][1] = -7;
    Owned curve(VPGenCRVObject(planar));
    Owned text(VPGenSTRObject("x"));
    GMBBBboxStruct merged;
    const GMBBBboxStruct empty = BoxOf(text.Obj);
    const GMBBBboxStruct pointBox = BoxOf(first.Obj), curveBox = BoxOf(curve.Obj);
    ASSERT_EQ(GMBBMergeBbox(&merged, &curveBox, &pointBox), &merged);
    // The point (1, -2, 0.5) lies inside the curve's x and y range, so it adds only the third
    // dimension, from the curve's 0 to 0.5.
    ExpectBox(merged, {0, -7, 0}, {7, 0, 0.5});
    GMBBMergeBbox(&merged, &merged, &empty); // aliasing, and an empty box changes nothing
    ExpectBox(merged, {0, -7, 0}, {7, 0, 0.5});
}

TEST(BBox, NullArgumentsAreReported)
{
    vp_test::ReportRecorder reports;
    GMBBBboxStruct box;
    const double p[3] = {0, 0, 0};
    Owned point(VPGenPtObject(nullptr, p, nullptr));
    EXPECT_EQ(GMBBComputeBboxObject(nullptr, &box, FALSE), nullptr);
    EXPECT_EQ(GMBBComputeBboxObject(point.Obj, nullptr, FALSE), nullptr);
    EXPECT_EQ(GMBBComputeBboxObjectList(nullptr, &box, FALSE), nullptr);
    EXPECT_EQ(GMBBMergeBbox(&box, nullptr, &box), nullptr);
    // One report for each of the four calls, which also return null, so a caller can notice the
    // failure without the report.
    EXPECT_EQ(reports.Fatals.size(), 4u);
}

} // namespace
