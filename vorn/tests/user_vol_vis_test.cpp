// A property over volumes shown as colours on extracted geometry, checked
// against closed forms on small Bezier trivariates.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "attr.h"
#include "user_vol_vis.h"

namespace
{

using Field = std::function<void(double X, double Y, double Z, double *Out)>;

// A Bezier trivariate of order Order in every direction whose control points
// are Fn at the points (i, j, k) / (Order - 1) mapped to [Lo, Hi]^3: the
// field itself when it is linear (Bezier bases reproduce linear functions
// from their evenly spaced abscissae).
TrivTVStruct *Sampled(int Order, CagdPointType PType, double Lo, double Hi, const Field &Fn)
{
    // A Bezier mesh has as many control points per direction as its order, Order cubed in total.
    TrivTVStruct *tv = TrivBzrTVNew(Order, Order, Order, PType);
    const int n = CAGD_NUM_OF_PT_COORD(PType);
    for (int k = 0; k < Order; k++)
        for (int j = 0; j < Order; j++)
            for (int i = 0; i < Order; i++) {
                // Order 3 over [-1, 1] gives -1, 0 and 1. Order must be at least 2, or the divisor
                // is zero.
                const auto at = [&](int t) { return Lo + (Hi - Lo) * t / (Order - 1.0); };
                double out[CAGD_MAX_PT_SIZE] = {};
                Fn(at(i), at(j), at(k), out);
                // Fn writes from out[0], while the coordinates of Points start at index 1. Fn may
                // leave later coordinates unset, as out is zeroed for every control point.
                for (int c = 0; c < n; c++)
                    tv->Points[c + 1][TRIV_MESH_UVW(tv, i, j, k)] = out[c];
            }
    return tv;
}

// The identity is linear, so this volume maps (u, v, w) to itself. The tests rely on that to treat
// a vertex's position as its parameters.
VPObjectStruct *UnitCube()
{
    return VPGenTRIVARObject(Sampled(2, CAGD_PT_E3_TYPE, 0, 1, [](double x, double y, double z,
                                                                   double *o) {
        o[0] = x;
        o[1] = y;
        o[2] = z;
    }));
}

// Shares the 2 x 2 x 2 mesh and the domain of UnitCube, so the property at a point of the cube is
// that point's x.
VPObjectStruct *PropertyX()
{
    return VPGenTRIVARObject(
        Sampled(2, CAGD_PT_E1_TYPE, 0, 1, [](double x, double, double, double *o) { o[0] = x; }));
}

// Red is 255 times the normalised value, the rest 0.
int RedRamp(void *, double T, double *R, double *G, double *B)
{
    *R = 255 * T;
    *G = *B = 0;
    return 1;
}

// Calls Check on every vertex with its position and red.
void ForEachVertex(const VPObjectStruct *Obj, const std::function<void(const double *, int)> &Check)
{
    // A failed ASSERT returns from this helper alone; the calling test goes on after it.
    ASSERT_NE(Obj, nullptr);
    ASSERT_EQ(Obj->ObjType, VP_OBJ_POLY);
    int count = 0;
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        const VPVertexStruct *v = pl->PVertex;
        do {
            // -1 is no valid colour, so a vertex without one also fails the checks on red.
            int r = -1, g = -1, b = -1;
            EXPECT_TRUE(AttrIDGetRGBColor(v->Attr, &r, &g, &b));
            Check(v->Coord, r);
            count++;
            // Stops at a null link or on coming back to the first vertex, so both open and
            // circular vertex lists are walked once. A polygon must have at least one vertex.
            v = v->Pnext;
        } while (v != nullptr && v != pl->PVertex);
    }
    // Without this an object with no polygons would pass, as Check would never run.
    EXPECT_GT(count, 0);
}

// The property is x and runs from 0 to 1, so the expected red on any of the three geometries is
// 255 times the vertex's x. The tolerance of 1 allows for rounding to whole colour values.
TEST(UserVolVisTest, BoundaryIsoSectionAndSliceColourByThePropertyAndLieWhereAsked)
{
    VPObjectStruct *cube = UnitCube(), *prop = PropertyX();
    char err[USER_VOL_VIS_ERR_LEN] = "";
    ASSERT_TRUE(UserVolVisVerifyCorrespondence(cube, prop, err)) << err;

    VPObjectStruct *boundary = UserVolVisMapPropertyOnGeometry(cube, prop, nullptr, nullptr,
                                                               RedRamp, nullptr, 1, 0, 0, 1, err);
    // Starts outside the cube, so the first vertex replaces both bounds. The extent check below
    // then shows that the faces reach the whole cube, not just a part of it.
    double lo[3] = {9, 9, 9}, hi[3] = {-9, -9, -9};
    ForEachVertex(boundary, [&](const double *p, int red) {
        EXPECT_NEAR(red, 255 * p[0], 1.0);
        // On the boundary: one coordinate is 0 or 1.
        bool onFace = false;
        for (int c = 0; c < 3; c++) {
            onFace |= std::fabs(p[c]) < 1e-12 || std::fabs(p[c] - 1) < 1e-12;
            lo[c] = std::min(lo[c], p[c]);
            hi[c] = std::max(hi[c], p[c]);
        }
        EXPECT_TRUE(onFace);
    });
    for (int c = 0; c < 3; c++) {
        EXPECT_NEAR(lo[c], 0, 1e-12);
        EXPECT_NEAR(hi[c], 1, 1e-12);
    }

    VPObjectStruct *iso = UserVolVisMapPropertyOnIsoSrfGeometry(
        cube, prop, nullptr, nullptr, RedRamp, nullptr, 1301, 0.5, 1, 0, 0, 1, err);
    ForEachVertex(iso, [](const double *p, int red) {
        EXPECT_NEAR(p[0], 0.5, 1e-12);
        // Here 255 x 0.5 is 127.5, so 127 and 128 are both accepted.
        EXPECT_NEAR(red, 128, 1.0);
    });

    // The coefficients of a x + b y + c z + d = 0: z - 0.5 = 0, the level halfway up the cube.
    const double plane[4] = {0, 0, 1, -0.5};
    VPObjectStruct *slice = UserVolVisMapPropertyOnPlanarSliceGeometry(
        cube, prop, plane, RedRamp, nullptr, 1, 0, 0, 1, err);
    double sliceLo = 9, sliceHi = -9;
    ForEachVertex(slice, [&](const double *p, int red) {
        EXPECT_NEAR(p[2], 0.5, 1e-12);
        EXPECT_NEAR(red, 255 * p[0], 1.0);
        sliceLo = std::min(sliceLo, p[0]);
        sliceHi = std::max(sliceHi, p[0]);
    });
    EXPECT_NEAR(sliceLo, 0, 1e-12);
    EXPECT_NEAR(sliceHi, 1, 1e-12);

    for (VPObjectStruct *o : {boundary, iso, slice, cube, prop})
        VPFreeObject(o);
}

// The iso-value is a squared radius: 0.25 asks for the sphere of radius 0.5 about the origin,
// which lies wholly inside the box.
TEST(UserVolVisTest, IsoSurfaceOfTheSquaredRadiusIsASphere)
{
    // The box [-1, 1]^3 as a quadratic Bezier trivariate.
    VPObjectStruct *box = VPGenTRIVARObject(
        Sampled(3, CAGD_PT_E3_TYPE, -1, 1, [](double x, double y, double z, double *o) {
            o[0] = x;
            o[1] = y;
            o[2] = z;
        }));
    // x^2 over [-1, 1] is the quadratic Bezier 1, -1, 1; the sum of three
    // such has the sums as coefficients.
    TrivTVStruct *squares = TrivBzrTVNew(3, 3, 3, CAGD_PT_E1_TYPE);
    // With x = 2t - 1, (1-t)^2 - 2t(1-t) + t^2 is (2t - 1)^2. At t = 0.25 that is 0.5625 - 0.375 +
    // 0.0625 = 0.25, the square of -0.5.
    const double c[3] = {1, -1, 1};
    for (int k = 0; k < 3; k++)
        for (int j = 0; j < 3; j++)
            for (int i = 0; i < 3; i++)
                squares->Points[1][TRIV_MESH_UVW(squares, i, j, k)] = c[i] + c[j] + c[k];
    VPObjectStruct *r2 = VPGenTRIVARObject(squares);
    char err[USER_VOL_VIS_ERR_LEN] = "";
    VPObjectStruct *sphere = UserVolVisMapPropertyOnMarchingCubeGeometry(
        box, r2, RedRamp, nullptr, 0.25, 1, 0, 0, 3, err);
    ASSERT_NE(sphere, nullptr) << err;
    double rMin = 9, rMax = 0;
    ForEachVertex(sphere, [&](const double *p, int) {
        const double r = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        rMin = std::min(rMin, r);
        rMax = std::max(rMax, r);
    });
    // Linear interpolation of r^2 over cells of 1/12 errs by under 0.01.
    EXPECT_NEAR(rMin, 0.5, 0.01);
    EXPECT_NEAR(rMax, 0.5, 0.01);

    // The squared radius is at most 3, at the box's corners, so no surface exists at 5: the result
    // is null and the message must name the iso-value.
    EXPECT_EQ(UserVolVisMapPropertyOnMarchingCubeGeometry(box, r2, RedRamp, nullptr, 5, 1, 0, 0,
                                                          3, err),
              nullptr);
    EXPECT_NE(std::string(err).find("iso-value"), std::string::npos) << err;
    for (VPObjectStruct *o : {sphere, box, r2})
        VPFreeObject(o);
}

// A point (x, y, z) should go to (x + 2y, y, z + 2x). At u = 0.3, v = 0.5, w = 0.6 that is (1.3,
// 0.5, 1.2).
TEST(UserVolVisTest, DisplacementMovesByScaleTimesTheProperty)
{
    const Field shift = [](double x, double y, double, double *o) {
        o[0] = y;
        o[1] = 0;
        o[2] = x;
    };
    // The property on the geometry's own mesh, and on a finer one (sampled at nodes).
    for (const int order : {2, 3}) {
        VPObjectStruct *cube = UnitCube();
        VPObjectStruct *prop = VPGenTRIVARObject(Sampled(order, CAGD_PT_E3_TYPE, 0, 1, shift));
        char err[USER_VOL_VIS_ERR_LEN] = "";
        VPObjectStruct *moved = UserVolVisDisplaceGeometry(cube, prop, 2, err);
        ASSERT_NE(moved, nullptr) << err;
        ASSERT_EQ(moved->ObjType, VP_OBJ_TRIVAR);
        for (const double u : {0.0, 0.3, 1.0})
            for (const double w : {0.0, 0.6}) {
                double p[CAGD_MAX_PT_SIZE];
                TrivTVEvalToData(moved->U.Trivars, u, 0.5, w, p);
                EXPECT_NEAR(p[0], u + 2 * 0.5, 1e-12) << order;
                EXPECT_NEAR(p[1], 0.5, 1e-12);
                EXPECT_NEAR(p[2], w + 2 * u, 1e-12);
            }
        for (VPObjectStruct *o : {moved, cube, prop})
            VPFreeObject(o);
    }
}

// Each Call returns true if the request was accepted, so false is expected, along with a message
// containing Reason.
TEST(UserVolVisTest, MismatchesAndBadRequestsAreRefusedWithAReason)
{
    VPObjectStruct *cube = UnitCube(), *prop = PropertyX();
    // Two properties against a single volume, which cannot be paired one to one.
    VPObjectStruct *twoProps = VPGenLISTObject(PropertyX());
    VPListObjectInsert(twoProps, 1, PropertyX());
    VPListObjectInsert(twoProps, 2, nullptr);
    VPObjectStruct *surface = VPGenSRFObject(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE));
    // The first three coefficients, the plane's normal, are all zero.
    const double flat[4] = {0, 0, 0, 1};
    const struct {
        std::function<bool(char *)> Call;
        const char *Reason;
    } cases[] = {
        {[&](char *e) { return UserVolVisVerifyCorrespondence(surface, prop, e); }, "geometry"},
        {[&](char *e) { return UserVolVisVerifyCorrespondence(cube, twoProps, e); }, "match"},
        {[&](char *e) {
             // PropertyX has a single coordinate, so asking for the second must fail.
             return UserVolVisMapPropertyOnGeometry(cube, prop, nullptr, nullptr, RedRamp,
                                                    nullptr, 2, 0, 0, 1, e) != nullptr;
         },
         "coordinate 2"},
        {[&](char *e) {
             // The cube's parameters run from 0 to 1, so 1.5 cuts nothing.
             return UserVolVisMapPropertyOnIsoSrfGeometry(cube, prop, nullptr, nullptr, RedRamp,
                                                          nullptr, 1302, 1.5, 1, 0, 0, 1,
                                                          e) != nullptr;
         },
         "outside the domain"},
        {[&](char *e) {
             return UserVolVisMapPropertyOnPlanarSliceGeometry(cube, prop, flat, RedRamp, nullptr,
                                                               1, 0, 0, 1, e) != nullptr;
         },
         "no normal"},
        {[&](char *e) { return UserVolVisDisplaceGeometry(cube, prop, 1, e) != nullptr; },
         "three coordinates"},
    };
    for (const auto &c : cases) {
        // Cleared for every case, so a message left by the case before cannot satisfy the search.
        char err[USER_VOL_VIS_ERR_LEN] = "";
        EXPECT_FALSE(c.Call(err)) << c.Reason;
        EXPECT_NE(std::string(err).find(c.Reason), std::string::npos) << err;
    }
    for (VPObjectStruct *o : {cube, prop, twoProps, surface})
        VPFreeObject(o);
}

TEST(UserVolVisTest, CoordinateZeroPaintsThePropertysOwnColours)
{
    VPObjectStruct *cube = UnitCube();
    // Six coordinates: the colour is in the upper three.
    VPObjectStruct *rgb = VPGenTRIVARObject(
        Sampled(2, CAGD_PT_E6_TYPE, 0, 1, [](double x, double y, double, double *o) {
            // The lower three hold a constant 7, so colours read from them would not follow x and
            // y as the checks below demand.
            o[0] = o[1] = o[2] = 7;
            o[3] = x;
            o[4] = y;
            o[5] = 0;
        }));
    char err[USER_VOL_VIS_ERR_LEN] = "";
    // The colour function is null because coordinate 0 takes the colours straight from the
    // property.
    VPObjectStruct *painted =
        UserVolVisMapPropertyOnIsoSrfGeometry(cube, rgb, nullptr, nullptr, nullptr, nullptr, 1303,
                                              0.5, 0, 0, 0, 1, err);
    ASSERT_NE(painted, nullptr) << err;
    // The first vertex alone is checked. Its red and green must be 255 times its x and y, and blue
    // exactly 0.
    const VPVertexStruct *v = painted->U.Pl->PVertex;
    int r, g, b;
    ASSERT_TRUE(AttrIDGetRGBColor(v->Attr, &r, &g, &b));
    EXPECT_NEAR(r, 255 * v->Coord[0], 1.0);
    EXPECT_NEAR(g, 255 * v->Coord[1], 1.0);
    EXPECT_EQ(b, 0);
    for (VPObjectStruct *o : {painted, cube, rgb})
        VPFreeObject(o);
}

} // namespace
