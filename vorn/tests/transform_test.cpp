// Object and record transforms: control points (homogeneous for rational
// types), polygons with their normals and planes, lists, and the reports.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom.h"

namespace {

// Applies affine matrices to geometry objects and compares the results with values worked out by
// hand or point by point. The object tests follow one path: build a source, transform it into a
// copy, check the copy, then check that the source kept its numbers. Points act as row vectors on
// the left of a matrix, so the first factor of a product acts first and the translation sits in
// row 3. Failure tests keep a RecordingFatalHandler alive around the failing calls and read the
// reports by index from the shared FatalTexts. The last test covers line and vector helpers and
// uses no matrix.
const double kPi = std::acos(-1.0);

struct Mat4 {
    VornHmgnMatType M;
};

// Rotation by Angle about z, then translation by (Tx, Ty, Tz).
Mat4 RotZThenTranslate(double Angle, double Tx, double Ty, double Tz)
{
    Mat4 r, t, m;
    MatGenMatRotZ1(Angle, r.M);
    MatGenMatTrans(Tx, Ty, Tz, t.M);
    // The order of the factors matters: with r first, (1, 2, 3) under a quarter turn and a shift
    // of (1, 2, 3) becomes (-2, 1, 3) and then (-1, 3, 6). Swapping them would rotate the
    // translation as well.
    MatMultTwo4by4(m.M, r.M, t.M);
    return m;
}

void ExpectVecNear(const double *Actual, const double *Expected, int N, double Tol)
{
    // Each coordinate is checked without stopping at the first mismatch, so one run shows the
    // whole wrong vector. A Tol of 0.0 asks for equal values.
    for (int i = 0; i < N; i++)
        EXPECT_NEAR(Actual[i], Expected[i], Tol) << "coordinate " << i;
}

// Global because the handler is a plain function pointer and has no other way to hand its text to
// a test.
std::vector<std::string> FatalTexts;
void RecordFatal(const char *Msg) { FatalTexts.emplace_back(Msg); }

// Redirects fatal reports into FatalTexts for the lifetime of one object. The member initializers
// install the handlers and keep the previous ones, and the destructor puts those back, also when a
// failed ASSERT leaves the test early. With the two library handlers set to null, the tests expect
// the library errors to arrive as text in RecordFatal.
struct RecordingFatalHandler {
    VornPrintFuncType Old = VornSetFatalErrorFunc(RecordFatal);
    VornLibFatalErrorFuncType OldGeom = VornGeomSetFatalErrorFunc(nullptr);
    VornLibFatalErrorFuncType OldCagd = VornCagdSetFatalErrorFunc(nullptr);
    // Runs after the handlers are installed and drops texts left by an earlier test, so that
    // indices start at 0.
    RecordingFatalHandler() { FatalTexts.clear(); }
    ~RecordingFatalHandler()
    {
        VornSetFatalErrorFunc(Old);
        VornGeomSetFatalErrorFunc(OldGeom);
        VornCagdSetFatalErrorFunc(OldCagd);
    }
};

// Euclidean control point Index of a 3D (E3 or P3) mesh.
void EuclideanPoint(double * const Points[CAGD_MAX_PT_SIZE], CagdPointType PType, int Index,
                    double Out[3])
{
    // Slot 0 holds a weight only for rational types, so it is not read for E3. The weight must not
    // be zero.
    const double w = CAGD_IS_RATIONAL_PT(PType) ? Points[0][Index] : 1.0;
    for (int k = 0; k < 3; k++)
        Out[k] = Points[k + 1][Index] / w;
}

// A rational quadratic Bezier curve evaluated directly from its Bernstein form.
void EvalRationalQuadratic(const CagdCrvStruct *Crv, double t, double Out[3])
{
    // The stored coordinates are already multiplied by their weights, so the sums need no further
    // weighting and a single division at the end suffices. For the quarter circle at t = 0.5 the
    // basis is 0.25, 0.5, 0.25, giving w = 0.854 and x = 0.604, hence 0.707 on the unit circle.
    const double basis[3] = {(1 - t) * (1 - t), 2 * t * (1 - t), t * t};
    double w = 0.0, p[3] = {0, 0, 0};
    for (int i = 0; i < 3; i++) {
        w += basis[i] * Crv->Points[0][i];
        for (int k = 0; k < 3; k++)
            p[k] += basis[i] * Crv->Points[k + 1][i];
    }
    for (int k = 0; k < 3; k++)
        Out[k] = p[k] / w;
}

} // namespace

TEST(TransformCurve, RationalQuarterCircleStaysExact)
{
    // The middle weight must be the cosine of half the arc's angle, here 45 degrees. Any other
    // positive value gives a conic that is not a circle.
    const double s = std::sqrt(2.0) / 2.0;
    CagdCrvStruct *arc = BzrCrvNew(3, CAGD_PT_P3_TYPE);
    ASSERT_NE(arc, nullptr);
    const double euclid[3][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const double weights[3] = {1, s, 1};
    for (int i = 0; i < 3; i++) {
        // Homogeneous storage: the weight goes in slot 0 and the coordinates are premultiplied by
        // it. The middle point (1, 1, 0) is stored as (s, s, s, 0).
        arc->Points[0][i] = weights[i];
        for (int k = 0; k < 3; k++)
            arc->Points[k + 1][i] = weights[i] * euclid[i][k];
    }
    VPObjectStruct *obj = VPGenCRVObject(arc);
    ASSERT_NE(obj, nullptr);
    VPSetObjectName(obj, "arc");
    AttrSetIntAttrib(&obj->Attr, "Tag", 17);

    Mat4 m = RotZThenTranslate(kPi / 3, 5, -2, 1);
    VPObjectStruct *moved = GMTransformObject(obj, m.M);
    ASSERT_NE(moved, nullptr);
    // The result has to be a separate object, since both are inspected and freed below. The name
    // and the attribute must travel with the copy.
    ASSERT_NE(moved, obj);
    EXPECT_STREQ(VPGetObjectName(moved), "arc");
    EXPECT_EQ(AttrGetIntAttrib(moved->Attr, "Tag"), 17);

    const CagdCrvStruct *crv = moved->U.Crvs;
    ASSERT_EQ(crv->PType, CAGD_PT_P3_TYPE);
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        // An affine matrix leaves weights as they are, which is what keeps the curve's
        // parametrization and its circular shape.
        EXPECT_NEAR(crv->Points[0][i], weights[i], 1e-15);
        double expected[3], actual[3];
        // The expected point comes from transforming the Euclidean point alone, so a mistake in
        // the handling of weights cannot cancel out.
        MatMultPtby4by4(expected, euclid[i], m.M);
        EuclideanPoint(crv->Points, crv->PType, i, actual);
        ExpectVecNear(actual, expected, 3, 1e-14);
    }
    // Still a unit circle, now around the image of the origin in the plane z = 1.
    for (double t : {0.0, 0.2, 0.5, 0.9, 1.0}) {
        double p[3];
        // Matching control points do not by themselves prove the shape, so the curve is also
        // sampled at both ends and at uneven parameters between them.
        EvalRationalQuadratic(crv, t, p);
        EXPECT_NEAR(std::hypot(p[0] - 5, p[1] + 2), 1.0, 1e-14) << "t = " << t;
        EXPECT_NEAR(p[2], 1.0, 1e-14);
    }
    // The original is untouched.
    for (int i = 0; i < 3; i++)
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(arc->Points[k + 1][i], weights[i] * euclid[i][k]);

    // There is no separate free for arc: it belongs to obj, which is why it could still be read
    // above.
    VPFreeObject(moved);
    VPFreeObject(obj);
}

TEST(TransformCurve, PlanarCurveKeepsItsPointType)
{
    // Only control points matter here. The curve is not evaluated, so the test fills in no knots.
    CagdCrvStruct *crv = BspCrvNew(4, 3, CAGD_PT_E2_TYPE);
    ASSERT_NE(crv, nullptr);
    for (int i = 0; i < 4; i++) {
        crv->Points[1][i] = i;
        crv->Points[2][i] = i * i;
    }
    Mat4 m = RotZThenTranslate(kPi / 2, 1, 2, 3);
    CagdCrvMatTransform(crv, m.M);
    EXPECT_EQ(crv->PType, CAGD_PT_E2_TYPE);
    // The matrix also shifts z by 3, but an E2 curve has nowhere to store z. The result is dropped
    // rather than the curve being promoted to E3.
    EXPECT_EQ(crv->Points[3], nullptr);
    for (int i = 0; i < 4; i++) {
        // A quarter turn sends (x, y) to (-y, x), and the shift then adds (1, 2). For i = 2 the
        // point (2, 4) becomes (-3, 4).
        EXPECT_NEAR(crv->Points[1][i], 1.0 - i * i, 1e-14);
        EXPECT_NEAR(crv->Points[2][i], 2.0 + i, 1e-14);
    }
    CagdCrvFree(crv);
}

// One point of each layout through the shared loop; M rotates 90 degrees about
// z and translates by (1, 2, 3). Coordinates are stored weight first.
TEST(TransformPoints, LowDimensionsArePaddedAndExtraCoordinatesKept)
{
    // In and Expected have the same layout. For the types without a weight the leading 0 is only a
    // filler that keeps x at index 1. P1 shows the arithmetic: weight 2 and stored 4 mean x = 2,
    // padded to (2, 0, 0), which maps to x = 1 and is stored as 2.
    struct Case {
        CagdPointType PType;
        std::vector<double> In, Expected;
    };
    const Case cases[] = {
        {CAGD_PT_E1_TYPE, {0, 2}, {0, 1}},
        {CAGD_PT_P1_TYPE, {2, 4}, {2, 2}},
        {CAGD_PT_E2_TYPE, {0, 2, 1}, {0, 0, 4}},
        {CAGD_PT_P2_TYPE, {0.5, 1, 0.5}, {0.5, 0, 2}},
        {CAGD_PT_E3_TYPE, {0, 2, 1, 5}, {0, 0, 4, 8}},
        {CAGD_PT_E4_TYPE, {0, 2, 1, 5, 9}, {0, 0, 4, 8, 9}},
        {CAGD_PT_P4_TYPE, {2, 4, 2, 10, 18}, {2, 0, 8, 16, 18}},
    };
    Mat4 m = RotZThenTranslate(kPi / 2, 1, 2, 3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.PType);
        // The transform writes through the pointers, so it works on a copy and leaves the constant
        // case table alone.
        std::vector<double> coords = c.In;
        double *points[CAGD_MAX_PT_SIZE] = {};
        // Slots the type lacks stay null, as in a real mesh. The loop under test must therefore
        // pad missing coordinates by itself and not read or write them.
        for (size_t k = CAGD_IS_RATIONAL_PT(c.PType) ? 0 : 1; k < coords.size(); k++)
            points[k] = &coords[k];
        CagdMatTransformPoints(points, 1, c.PType, m.M);
        ExpectVecNear(coords.data(), c.Expected.data(), (int)coords.size(), 1e-14);
    }

    // Installed only now, so an unexpected fatal report from the valid cases above is not
    // swallowed.
    RecordingFatalHandler handlers;
    double x = 1.0;
    double *points[CAGD_MAX_PT_SIZE] = {nullptr, &x};
    CagdMatTransformPoints(points, 1, CAGD_PT_NONE, m.M);
    // RecordFatal returns to its caller, so the call comes back. It must leave the coordinate as
    // it was and report exactly once.
    EXPECT_EQ(x, 1.0);
    ASSERT_EQ(FatalTexts.size(), 1u);
    EXPECT_EQ(FatalTexts[0], "CAGD_LIB fatal error: Unsupported point type\n");
}

namespace {

// Mesh point i is (i, 2i, -i); rational meshes carry weight 2 (stored times it).
void FillMesh(double * const Points[CAGD_MAX_PT_SIZE], int NumPts, CagdPointType PType)
{
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    for (int i = 0; i < NumPts; i++) {
        // A weight other than 1 exposes a translation added without it. Shifting stored x = 2i by
        // a bare 10 would give i + 5 after the division instead of i + 10.
        const double w = rational ? 2.0 : 1.0;
        if (rational)
            Points[0][i] = w;
        // Each index gets a different point, so a skipped, repeated or swapped control point shows
        // up.
        Points[1][i] = w * i;
        Points[2][i] = w * 2 * i;
        Points[3][i] = -w * i;
    }
}

void ExpectMeshShifted(double * const Points[CAGD_MAX_PT_SIZE], int NumPts, CagdPointType PType,
                       const double Shift[3])
{
    for (int i = 0; i < NumPts; i++) {
        double p[3];
        EuclideanPoint(Points, PType, i, p);
        const double expected[3] = {i + Shift[0], 2 * i + Shift[1], -i + Shift[2]};
        // The ASSERT leaves only this helper at the first bad coordinate; the calling test carries
        // on with its next mesh.
        for (int k = 0; k < 3; k++)
            ASSERT_NEAR(p[k], expected[k], 1e-12) << "point " << i << " coordinate " << k;
    }
}

} // namespace

TEST(TransformObject, EveryFreeformKindMovesAllItsControlPoints)
{
    const double shift[3] = {10, -20, 30};
    Mat4 t;
    MatGenMatTrans(shift[0], shift[1], shift[2], t.M);

    // Each kind has different lengths per direction where its shape allows, so a wrong point count
    // is likely to miss part of the mesh.
    CagdSrfStruct *srf = BspSrfNew(4, 3, 3, 2, CAGD_PT_P3_TYPE);
    TrivTVStruct *tv = TrivBzrTVNew(2, 3, 4, CAGD_PT_E3_TYPE);
    TrngTriangSrfStruct *tri = TrngTriSrfNew(TRNG_TRISRF_BEZIER_TYPE, CAGD_PT_E3_TYPE, 4);
    const int lengths[4] = {2, 3, 2, 2};
    MvarMVStruct *mv = MvarBzrMVNew(4, lengths, CAGD_PT_P3_TYPE);
    ASSERT_TRUE(srf && tv && tri && mv);
    // The sizes are products of the lengths: 4 * 3 = 12, 2 * 3 * 4 = 24 and 2 * 3 * 2 * 2 = 24.
    // The triangular mesh with 4 points along an edge has 4 + 3 + 2 + 1 = 10.
    const int srfSize = 12, tvSize = 24, triSize = TrngTriSrfMeshSize(tri), mvSize = 24;
    ASSERT_EQ(triSize, 10);
    FillMesh(srf->Points, srfSize, srf->PType);
    FillMesh(tv->Points, tvSize, tv->PType);
    FillMesh(tri->Points, triSize, tri->PType);
    FillMesh(mv->Points, mvSize, mv->PType);

    VPObjectStruct *objs[] = {VPGenSRFObject(srf), VPGenTRIVARObject(tv), VPGenTRISRFObject(tri),
                              VPGenMULTIVARObject(mv)};
    VPObjectStruct *moved[4];
    for (int i = 0; i < 4; i++) {
        ASSERT_NE(objs[i], nullptr);
        moved[i] = GMTransformObject(objs[i], t.M);
        ASSERT_NE(moved[i], nullptr);
    }
    ExpectMeshShifted(moved[0]->U.Srfs->Points, srfSize, srf->PType, shift);
    ExpectMeshShifted(moved[1]->U.Trivars->Points, tvSize, tv->PType, shift);
    ExpectMeshShifted(moved[2]->U.TriSrfs->Points, triSize, tri->PType, shift);
    ExpectMeshShifted(moved[3]->U.MultiVars->Points, mvSize, mv->PType, shift);
    // A zero shift turns the same helper into a check that the source surface does not share its
    // control points with the copy.
    const double none[3] = {0, 0, 0};
    ExpectMeshShifted(srf->Points, srfSize, srf->PType, none);
    for (int i = 0; i < 4; i++) {
        VPFreeObject(moved[i]);
        VPFreeObject(objs[i]);
    }
}

TEST(TransformObject, CompoundRecordsMoveEuclideanPartsOnly)
{
    const double shift[3] = {1, 2, 3};
    Mat4 t;
    MatGenMatTrans(shift[0], shift[1], shift[2], t.M);

    // Trimmed surface: its surface and the Euclidean image of a trimming curve
    // move; the curve in parameter space does not.
    CagdSrfStruct *srf = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    FillMesh(srf->Points, 4, CAGD_PT_E3_TYPE);
    CagdCrvStruct *uv = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    uv->Points[1][1] = uv->Points[2][1] = 1.0;
    CagdCrvStruct *euc = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    FillMesh(euc->Points, 2, CAGD_PT_E3_TYPE);
    // The curves and the surface pass into the trimmed surface here, and it passes into its
    // object, so a single free of that object ends the test.
    TrimSrfStruct *trimSrf = TrimSrfNew(srf, TrimCrvNew(TrimCrvSegNew(uv, euc)), TRUE);
    ASSERT_NE(trimSrf, nullptr);
    VPObjectStruct *trimObj = VPGenTRIMSRFObject(trimSrf);
    VPObjectStruct *trimMoved = GMTransformObject(trimObj, t.M);
    ASSERT_NE(trimMoved, nullptr);
    ExpectMeshShifted(trimMoved->U.TrimSrfs->Srf->Points, 4, CAGD_PT_E3_TYPE, shift);
    const TrimCrvSegStruct *seg = trimMoved->U.TrimSrfs->TrimCrvList->TrimCrvSegList;
    ExpectMeshShifted(seg->EucCrv->Points, 2, CAGD_PT_E3_TYPE, shift);
    // Had the parameter curve been shifted too, both of these values would read 2: 1 + 1 for the
    // first and 0 + 2 for the second.
    EXPECT_EQ(seg->UVCrv->Points[1][1], 1.0);
    EXPECT_EQ(seg->UVCrv->Points[2][0], 0.0);

    // Model and volumetric model: their surfaces and trivariates move.
    CagdSrfStruct *mdlSrf = BzrSrfNew(3, 2, CAGD_PT_E3_TYPE);
    FillMesh(mdlSrf->Points, 6, CAGD_PT_E3_TYPE);
    VPObjectStruct *mdlObj = VPGenMODELObject(MdlModelNewFromSrf(mdlSrf));
    TrivTVStruct *tv = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    FillMesh(tv->Points, 8, CAGD_PT_E3_TYPE);
    VPObjectStruct *vmdlObj = VPGenVMODELObject(VMdlVModelFromTV(tv));
    ASSERT_TRUE(mdlObj && mdlObj->U.Mdls && vmdlObj && vmdlObj->U.VMdls);
    VPObjectStruct *mdlMoved = GMTransformObject(mdlObj, t.M);
    VPObjectStruct *vmdlMoved = GMTransformObject(vmdlObj, t.M);
    ASSERT_TRUE(mdlMoved && vmdlMoved);
    ExpectMeshShifted(mdlMoved->U.Mdls->TrimSrfList->Srf->Points, 6, CAGD_PT_E3_TYPE, shift);
    ExpectMeshShifted(vmdlMoved->U.VMdls->VolElements->TV->Points, 8, CAGD_PT_E3_TYPE, shift);

    // Voxel model: the box of the rotated box.
    const int size[3] = {2, 2, 2};
    const double lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
    VPObjectStruct *vxlObj =
        VPGenVoxelVModelObject("vxl", VMdlVoxelVModelNew(VMDL_VXL_PIXEL_UINT8, size, lo, hi), nullptr);
    ASSERT_TRUE(vxlObj && vxlObj->U.VxlVMdls);
    Mat4 r = RotZThenTranslate(kPi / 4, 0, 0, 0);
    VPObjectStruct *vxlMoved = GMTransformObject(vxlObj, r.M);
    ASSERT_NE(vxlMoved, nullptr);
    // Turning the unit square by 45 degrees sends its corners to (0, 0), (h, h), (-h, h) and (0,
    // 2h), so x spans -h to h and y spans 0 to 2h. Moving only the Min and Max corners would give
    // x = 0 for both and lose the width.
    const double h = std::sqrt(0.5);
    const double expectedMin[3] = {-h, 0, 0}, expectedMax[3] = {h, 2 * h, 1};
    ExpectVecNear(vxlMoved->U.VxlVMdls->Min, expectedMin, 3, 1e-15);
    ExpectVecNear(vxlMoved->U.VxlVMdls->Max, expectedMax, 3, 1e-15);
    EXPECT_EQ(vxlObj->U.VxlVMdls->Max[0], 1.0);

    for (VPObjectStruct *o : {trimObj, trimMoved, mdlObj, mdlMoved, vmdlObj, vmdlMoved, vxlObj, vxlMoved})
        VPFreeObject(o);
}

namespace {

// The triangle (1,0,0) (0,1,0) (0,0,1) with its plane and vertex normals set.
VPObjectStruct *MakeTriangle()
{
    const double corners[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double n = 1.0 / std::sqrt(3.0);
    VPVertexStruct *first = nullptr;
    // VPAllocVertex2 takes the following vertex, so the list is built from the back. The finished
    // order starts at (1, 0, 0), which the checks on the source rely on.
    for (int i = 2; i >= 0; i--) {
        first = VPAllocVertex2(first);
        for (int k = 0; k < 3; k++) {
            first->Coord[k] = corners[i][k];
            first->Normal[k] = n;
        }
        // The tags mark the normal and the plane as set. Filling in the numbers alone would not
        // say so.
        first->Tags |= VP_VRTX_NORMAL_TAG;
    }
    VPPolygonStruct *pl = VPAllocPolygon(0, first, nullptr);
    pl->Plane[0] = pl->Plane[1] = pl->Plane[2] = n;
    // The plane is x + y + z = 1 scaled to a unit normal, so at each corner the value is n - n =
    // 0.
    pl->Plane[3] = -n;
    pl->Tags |= VP_POLY_PLANE_TAG;
    return VPGenPOLYObject(pl);
}

// With a unit normal this is the signed distance from the plane, positive on the side the normal
// points to.
double PlaneValue(const double Plane[4], const double P[3])
{
    return Plane[0] * P[0] + Plane[1] * P[1] + Plane[2] * P[2] + Plane[3];
}

} // namespace

// Normals must follow the inverse transpose, not the matrix itself. Under the scale (2, 0.5, 3)
// the edge (-1, 1, 0) becomes (-2, 0.5, 0). The normal (1/2, 2, 1/3) is perpendicular to it, since
// -1 + 1 = 0, while (2, 0.5, 3) gives -3.75.
TEST(TransformPoly, PlaneAndNormalsFollowNonUniformAndMirrorMatrices)
{
    Mat4 s, r, t, sr, scaled, mirror;
    MatGenMatScale(2, 0.5, 3, s.M);
    MatGenMatRotX1(0.3, r.M);
    MatGenMatTrans(1, 1, 1, t.M);
    MatMultTwo4by4(sr.M, s.M, r.M);
    MatMultTwo4by4(scaled.M, sr.M, t.M);
    // s and t are reused from here on, so scaled has to be finished before they are overwritten.
    MatGenMatScale(-1, 1, 1, s.M);
    MatGenMatTrans(0, 2, 0, t.M);
    MatMultTwo4by4(mirror.M, s.M, t.M);

    VPObjectStruct *tri = MakeTriangle();
    ASSERT_NE(tri, nullptr);
    for (Mat4 *m : {&scaled, &mirror}) {
        SCOPED_TRACE(m == &scaled ? "scaled" : "mirror");
        VPObjectStruct *moved = GMTransformObject(tri, m->M);
        ASSERT_NE(moved, nullptr);
        const VPPolygonStruct *pl = moved->U.Pl;
        ASSERT_NE(pl, nullptr);
        EXPECT_TRUE(pl->Tags & VP_POLY_PLANE_TAG);
        EXPECT_NEAR(GMVecLength(pl->Plane), 1.0, 1e-14);

        std::vector<const double *> coords;
        const VPVertexStruct *src = tri->U.Pl->PVertex;
        // The size limit also ends the walk if the vertex list is closed into a ring. It is tested
        // before src is used again.
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr && coords.size() < 3;
             v = v->Pnext, src = src->Pnext) {
            double expected[3];
            MatMultPtby4by4(expected, src->Coord, m->M);
            ExpectVecNear(v->Coord, expected, 3, 1e-14);
            EXPECT_NEAR(PlaneValue(pl->Plane, v->Coord), 0.0, 1e-14);
            // The triangle is flat, so each vertex normal must equal the plane normal after the
            // transform, in direction and in length.
            ExpectVecNear(v->Normal, pl->Plane, 3, 1e-14);
            coords.push_back(v->Coord);
        }
        ASSERT_EQ(coords.size(), 3u);
        for (int i = 0; i < 3; i++) {
            const double edge[3] = {coords[(i + 1) % 3][0] - coords[i][0],
                                    coords[(i + 1) % 3][1] - coords[i][1],
                                    coords[(i + 1) % 3][2] - coords[i][2]};
            EXPECT_NEAR(GMVecDotProd(edge, pl->Plane), 0.0, 1e-14);
        }
        // The normal still points to the image of the side it pointed to.
        const double outside[3] = {1, 1, 1};
        // (1, 1, 1) lies at distance 2 / sqrt(3) = 1.155 on the positive side. It keeps that
        // distance under the mirror and ends at about 0.958 under the scaling. A normal recomputed
        // from the vertex order would flip under the mirror and make the value negative.
        double outsideMoved[3];
        MatMultPtby4by4(outsideMoved, outside, m->M);
        EXPECT_GT(PlaneValue(pl->Plane, outsideMoved), 0.1);
        VPFreeObject(moved);
    }
    const double n = 1.0 / std::sqrt(3.0);
    EXPECT_EQ(tri->U.Pl->Plane[3], -n);
    EXPECT_EQ(tri->U.Pl->PVertex->Coord[0], 1.0);
    EXPECT_EQ(tri->U.Pl->PVertex->Normal[1], n);

    // Flattening onto z = 0 keeps a plane (z = 0) and normals along +z.
    Mat4 flat;
    // This matrix has no inverse, yet the triangle's image still spans a plane. The cofactors of
    // diag(1, 1, 0) are diag(0, 0, 1), which take (n, n, n) to (0, 0, n), or (0, 0, 1) at unit
    // length.
    MatGenMatScale(1, 1, 0, flat.M);
    VPObjectStruct *flattened = GMTransformObject(tri, flat.M);
    ASSERT_NE(flattened, nullptr);
    const double zPlane[4] = {0, 0, 1, 0};
    ExpectVecNear(flattened->U.Pl->Plane, zPlane, 4, 1e-15);
    ExpectVecNear(flattened->U.Pl->PVertex->Normal, zPlane, 3, 1e-15);
    VPFreeObject(flattened);
    VPFreeObject(tri);
}

TEST(TransformObject, MixedListIsTransformedMemberByMember)
{
    Mat4 m = RotZThenTranslate(kPi / 2, 1, 2, 3);
    const double pt[3] = {1, 2, 3}, vec[3] = {1, 0, 0}, plane[4] = {0, 0, 1, -1};
    const double num = 4.5, ctlPt[3] = {2, 2, 4}; // P2: weight 2, Euclidean (1, 2)
    Mat4 two, id;
    MatGenMatUnifScale(2, two.M);
    MatGenUnitMat(id.M);

    VPObjectStruct *list = VPAllocObject("mixed", VP_OBJ_LIST_OBJ, nullptr);
    VPObjectStruct *inner = VPAllocObject("inner", VP_OBJ_LIST_OBJ, nullptr);
    VPListObjectAppend(inner, VPGenPtObject("p2", pt, nullptr));
    // The position in this array is the index used by member() and VPListObjectGet below, so a new
    // entry belongs at the end or the indices must change with it.
    VPObjectStruct *members[] = {
        VPGenPtObject("p", pt, nullptr),          VPGenVecObject("v", vec, nullptr),
        VPGenPlaneObject("pl", plane, nullptr),   VPGenNumObject("n", &num, nullptr),
        VPGenStrObject("s", "text", nullptr),     VPGenMatObject("m", two.M, nullptr),
        VPGenCtlPtObject("c", CAGD_PT_P2_TYPE, ctlPt, nullptr),
        VPGenInstncObject("i", "thing", id.M, nullptr), inner};
    for (VPObjectStruct *o : members) {
        ASSERT_NE(o, nullptr);
        VPListObjectAppend(list, o);
    }

    VPObjectStruct *moved = GMTransformObject(list, m.M);
    ASSERT_NE(moved, nullptr);
    ASSERT_EQ(VPListObjectLength(moved), 9);
    auto member = [&](int i) { return VPListObjectGet(moved, i); };

    // The point turns and shifts, the vector only turns because a direction has no position, and
    // the plane z = 1 rises by 3 to z = 4, hence the -4.
    const double ptMoved[3] = {-1, 3, 6}, vecMoved[3] = {0, 1, 0}, planeMoved[4] = {0, 0, 1, -4};
    ExpectVecNear(member(0)->U.Pt, ptMoved, 3, 1e-14);
    ExpectVecNear(member(1)->U.Vec, vecMoved, 3, 1e-15);
    ExpectVecNear(member(2)->U.Plane, planeMoved, 4, 1e-14);
    EXPECT_EQ(member(3)->U.R, 4.5);
    EXPECT_STREQ(member(4)->U.Str, "text");
    Mat4 twoThenM;
    // A matrix object is composed with the transform: its own matrix acts first and m second.
    MatMultTwo4by4(twoThenM.M, two.M, m.M);
    for (int i = 0; i < 4; i++)
        ExpectVecNear((*member(5)->U.Mat)[i], twoThenM.M[i], 4, 1e-15);
    EXPECT_EQ(member(6)->U.CtlPt.PtType, CAGD_PT_P2_TYPE);
    const double ctlMoved[3] = {2, -2, 6}; // weight 2, Euclidean (-1, 3)
    ExpectVecNear(member(6)->U.CtlPt.Coords, ctlMoved, 3, 1e-14);
    // The instance starts from the identity, so its product with m must reproduce m without
    // rounding, and the tolerance can be zero.
    for (int i = 0; i < 4; i++)
        ExpectVecNear(member(7)->U.Instance->Mat[i], m.M[i], 4, 0.0);
    ASSERT_EQ(member(8)->ObjType, VP_OBJ_LIST_OBJ);
    ExpectVecNear(VPListObjectGet(member(8), 0)->U.Pt, ptMoved, 3, 1e-14);
    EXPECT_STREQ(VPGetObjectName(member(0)), "p");

    // The original list and its members are untouched.
    ExpectVecNear(VPListObjectGet(list, 0)->U.Pt, pt, 3, 0.0);
    ExpectVecNear(VPListObjectGet(list, 2)->U.Plane, plane, 4, 0.0);
    EXPECT_EQ((*VPListObjectGet(list, 5)->U.Mat)[0][0], 2.0);
    ExpectVecNear(VPListObjectGet(list, 6)->U.CtlPt.Coords, ctlPt, 3, 0.0);
    // Row 3 holds the translation. A source instance altered by mistake would read 1 here.
    EXPECT_EQ(VPListObjectGet(list, 7)->U.Instance->Mat[3][0], 0.0);
    ExpectVecNear(VPListObjectGet(inner, 0)->U.Pt, pt, 3, 0.0);

    // In place, the list itself changes.
    GMTransformObjectInPlace(list, m.M);
    ExpectVecNear(VPListObjectGet(list, 0)->U.Pt, ptMoved, 3, 1e-14);
    // inner is still the very object held by the list, so the change made through the list is
    // visible through this pointer.
    ExpectVecNear(VPListObjectGet(inner, 0)->U.Pt, ptMoved, 3, 1e-14);

    VPFreeObject(moved);
    VPFreeObject(list);
}

TEST(TransformObject, ChainOfObjectsGivesChainOfCopies)
{
    const double a[3] = {1, 0, 0}, b[3] = {0, 1, 0};
    // The last argument is the successor, so the chain is built from its end. Transforming the
    // head must copy both nodes and finish with null.
    VPObjectStruct *second = VPGenPtObject("b", b, nullptr);
    VPObjectStruct *first = VPGenPtObject("a", a, second);
    Mat4 m = RotZThenTranslate(kPi / 2, 0, 0, 1);
    VPObjectStruct *moved = GMTransformObjectList(first, m.M);
    ASSERT_NE(moved, nullptr);
    ASSERT_NE(moved->Pnext, nullptr);
    EXPECT_EQ(moved->Pnext->Pnext, nullptr);
    const double aMoved[3] = {0, 1, 1}, bMoved[3] = {-1, 0, 1};
    ExpectVecNear(moved->U.Pt, aMoved, 3, 1e-15);
    ExpectVecNear(moved->Pnext->U.Pt, bMoved, 3, 1e-15);
    ExpectVecNear(first->U.Pt, a, 3, 0.0);
    ExpectVecNear(second->U.Pt, b, 3, 0.0);
    // Both chains are freed from their heads, which takes the second node along with the first.
    VPFreeObjectList(moved);
    VPFreeObjectList(first);
}

TEST(TransformObject, FailuresAreReportedAndGiveNull)
{
    RecordingFatalHandler handlers;
    Mat4 id;
    MatGenUnitMat(id.M);

    EXPECT_EQ(GMTransformObject(nullptr, id.M), nullptr);
    EXPECT_EQ(GMTransformObjectList(nullptr, id.M), nullptr);
    // This call and the next return nothing, so the recorded text is the only sign of failure. The
    // order of the four calls fixes the indices checked below.
    GMTransformObjectInPlace(nullptr, id.M);
    CagdCrvMatTransform(nullptr, id.M);
    // ASSERT rather than EXPECT, because the following lines index into the vector.
    ASSERT_EQ(FatalTexts.size(), 4u);
    EXPECT_EQ(FatalTexts[0], "GMTransformObject: null object\n");
    EXPECT_EQ(FatalTexts[1], "GMTransformObjectList: null object\n");
    EXPECT_EQ(FatalTexts[2], "GMTransformObjectInPlace: null object\n");
    EXPECT_EQ(FatalTexts[3], "CagdCrvMatTransform: null object\n");

    // The handler object clears the texts only on construction, so each further group of checks
    // has to start from an empty list itself.
    FatalTexts.clear();
    VPObjectStruct *undef = VPAllocObject("u", VP_OBJ_UNDEF, nullptr);
    EXPECT_EQ(GMTransformObject(undef, id.M), nullptr);
    ASSERT_EQ(FatalTexts.size(), 1u);
    EXPECT_EQ(FatalTexts[0], "GEOM_LIB fatal error: Unsupported object type\n");

    // Flattening x away maps the plane z = 1 onto a line: it has no image plane.
    FatalTexts.clear();
    const double plane[4] = {0, 0, 1, -1};
    VPObjectStruct *planeObj = VPGenPlaneObject("pl", plane, nullptr);
    Mat4 flat;
    MatGenMatScale(0, 1, 1, flat.M);
    // Unlike the flattened triangle above, nothing usable is left here: the cofactors of diag(0,
    // 1, 1) are diag(1, 0, 0), which turn the normal (0, 0, 1) into zero.
    EXPECT_EQ(GMTransformObject(planeObj, flat.M), nullptr);
    ASSERT_EQ(FatalTexts.size(), 1u);
    EXPECT_EQ(FatalTexts[0], "GEOM_LIB fatal error: Singular matrix\n");
    EXPECT_EQ(planeObj->U.Plane[3], -1.0);

    VPFreeObject(undef);
    VPFreeObject(planeObj);
}

TEST(LineHelpers, ClosestPointsOfSkewLinesAndSmallestComponent)
{
    // (0,0,0) + s (1,0,0) and (2,1,3) + u (1,2,2): solving the normal
    // equations by hand gives s = 1, u = -1.
    const double p1[3] = {0, 0, 0}, t1[3] = {1, 0, 0}, p2[3] = {2, 1, 3}, t2[3] = {1, 2, 2};
    double q1[3], q2[3], s = 0, u = 0;
    // The outputs are the two closest points and their parameters. Here q1 = (1, 0, 0) and q2 =
    // (2, 1, 3) - (1, 2, 2) = (1, -1, 1).
    ASSERT_TRUE(GM2PointsFromLineLine(p1, t1, p2, t2, q1, &s, q2, &u));
    EXPECT_NEAR(s, 1.0, 1e-14);
    EXPECT_NEAR(u, -1.0, 1e-14);
    const double expected1[3] = {1, 0, 0}, expected2[3] = {1, -1, 1};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(q1[k], expected1[k], 1e-14);
        EXPECT_NEAR(q2[k], expected2[k], 1e-14);
    }
    // The joining segment is perpendicular to both lines.
    const double d[3] = {q2[0] - q1[0], q2[1] - q1[1], q2[2] - q1[2]};
    EXPECT_NEAR(d[0] * t1[0] + d[1] * t1[1] + d[2] * t1[2], 0.0, 1e-14);
    EXPECT_NEAR(d[0] * t2[0] + d[1] * t2[1] + d[2] * t2[2], 0.0, 1e-14);
    // Parallel lines have no single answer.
    const double t3[3] = {-3, 0, 0};
    EXPECT_FALSE(GM2PointsFromLineLine(p1, t1, p2, t3, q1, &s, q2, &u));
    // On failure the points fall back to the base points of the lines. The values left from the
    // first call were q1[0] = 1 and q2[2] = 1, so outputs that were not written would fail against
    // 0 and 3.
    EXPECT_EQ(q1[0], p1[0]);
    EXPECT_EQ(q2[2], p2[2]);

    // Comparison is by absolute value and a tie goes to the lowest index: in (0.5, -0.5, 1) the
    // first two are equal in size, so the minimum is at 0. The zero vector gives 0 for both.
    const struct {
        double V[3];
        int Min, Max;
    } cases[] = {{{3, -1, 2}, 1, 0}, {{0.5, -0.5, 1}, 0, 2}, {{1, 2, -0.1}, 2, 1}, {{0, 0, 0}, 0, 0}};
    for (const auto &c : cases) {
        EXPECT_EQ(GMVecMinAbsValueIndex(c.V), c.Min);
        EXPECT_EQ(GMVecMaxAbsValueIndex(c.V), c.Max);
    }
}
