// The bend-and-twist controller alone: its rest state, the effect of a drag
// on each handle, and deformations with closed forms (the rest state, a move
// and a turn of the whole controller are rigid; a bent end keeps the rod's
// end points).
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoDllDeform3DGeom.h"
#include "KelmoHarnessTexts.h"
#include "cagd.h"
#include "prim.h"

namespace
{

using Vec = std::array<double, 3>;
constexpr double kPi = 3.14159265358979323846;

void ExpectVec(const double *Got, const Vec &Want, double Tol, const std::string &What)
{
    for (int k = 0; k < 3; k++)
        EXPECT_NEAR(Got[k], Want[k], Tol) << What << " coordinate " << k;
}

VPObjectStruct *Pt(double X, double Y, double Z)
{
    return VPGenPTObject(&X, &Y, &Z);
}

// A box from (-1, 0, 0) to (3, 2, 1): centre (1, 1, 0.5), diagonal sqrt 21.
VPObjectStruct *Box()
{
    PrimSetGeneratePrimType(PRIM_TYPE_POLYGONS);
    const double corner[3] = {-1, 0, 0};
    return PrimGenBOXObject(corner, 4, 2, 1);
}

class Deform3DGeomTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Obj = Box();
        ASSERT_NE(Obj, nullptr);
        ASSERT_TRUE(Deform3DCtrlInit(&C, Obj));
    }
    void TearDown() override { VPFreeObject(Obj); }
    // A drag from the saved state with the unit view.
    void Drag(int Id, bool Ctrl, bool Shift, double Dx, double Dy = 0, double Scale = 1)
    {
        VornHmgnMatType v;
        MatGenUnitMat(v);
        Deform3DCtrlSaveState(&C);
        Deform3DCtrlDrag(&C, Id, Ctrl, Shift, Dx, Dy, Scale, v);
    }
    Deform3DControllerStruct C;
    VPObjectStruct *Obj = nullptr;
    const double L = std::sqrt(21.0);
};

TEST_F(Deform3DGeomTest, RestRodIsTheSegmentThroughTheCentreAlongX)
{
    EXPECT_NEAR(C.GetLength(), L, 1e-12);
    ExpectVec(C.GetCenter(), {1, 1, 0.5}, 1e-12, "centre");
    CagdCrvStruct *rod = Deform3DCtrlRodCurve(&C, false);
    ASSERT_NE(rod, nullptr);
    for (double t : {0.0, 0.25, 0.5, 0.9, 1.0}) {
        double p[3];
        CagdCrvEvalToE3(rod, t, p);
        // Uniform along x, on the line through the centre.
        ExpectVec(p, {1 - L / 2 + t * L, 1, 0.5}, 1e-12, "rod at " + std::to_string(t));
    }
    CagdCrvFree(rod);
    // Ten sections per full turn begun.
    EXPECT_EQ(Deform3DSectionCount(0), 10);
    EXPECT_EQ(Deform3DSectionCount(359.9), 10);
    EXPECT_EQ(Deform3DSectionCount(400), 20);
    EXPECT_EQ(Deform3DSectionCount(-720), 30);
}

TEST(Deform3DGeom, ObjectsWithoutExtentGetNoController)
{
    VPObjectStruct *point = Pt(1, 2, 3);
    Deform3DControllerStruct c;
    EXPECT_FALSE(Deform3DCtrlInit(&c, point));
    EXPECT_EQ(c.GetLength(), 0);
    EXPECT_FALSE(Deform3DCtrlInit(&c, nullptr));
    // Nothing divides by the zero length.
    EXPECT_EQ(Deform3DCtrlApply(&c, point, 0), nullptr);
    VPFreeObject(point);
}

TEST(Deform3DGeom, HandleNamesSelectByPrefix)
{
    const struct {
        const char *Name;
        int Id;
    } cases[] = {{"LeftTH", 1},        {"LeftTC", 2},  {"LeftNH", 3},     {"LeftNC", 4},
                 {"LeftBH", 5},        {"LeftBC", 6},  {"LeftO", 13},     {"RightTH", 7},
                 {"RightTC12", 8},     {"RightNH", 9}, {"RightNC", 10},   {"RightBH", 11},
                 {"RightBC", 12},      {"RightO", 14}, {"Center", 15},    {"CenterTube", 15},
                 {"Left", 0},          {"Box", 0},     {"", 0},           {nullptr, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(Deform3DCtrlHandleId(c.Name), c.Id) << (c.Name ? c.Name : "null");
}

TEST_F(Deform3DGeomTest, EndFramesAreNamedForTheirHandles)
{
    C.SetHandleScale(2);
    Deform3DCtrlRebuild(&C);
    ASSERT_NE(C.LeftObj, nullptr);
    ASSERT_NE(C.RightObj, nullptr);
    EXPECT_STREQ(C.LeftObj->ObjName, "LeftList");
    EXPECT_STREQ(C.RightObj->ObjName, "RightList");
    for (const auto &[list, ids] :
         {std::pair{C.LeftObj, std::set<int>{1, 2, 3, 4, 5, 6, 13}},
          std::pair{C.RightObj, std::set<int>{7, 8, 9, 10, 11, 12, 14}}}) {
        std::set<int> got;
        for (int i = 0; const VPObjectStruct *part = VPListObjectGet(list, i); i++)
            got.insert(Deform3DCtrlHandleId(part->ObjName));
        EXPECT_EQ(got, ids);
    }
    VPObjectStruct *tube = Deform3DCtrlTube(&C);
    ASSERT_NE(tube, nullptr);
    EXPECT_EQ(Deform3DCtrlHandleId(VPListObjectGet(tube, 0)->ObjName), 15);
    VPFreeObject(tube);
}

TEST_F(Deform3DGeomTest, DragTable)
{
    const double k36 = 36 * kPi / 180;
    const struct Case {
        const char *What;
        int Id;
        bool Ctrl, Shift;
        double Dx, Dy;
        double LeftTwist, RightTwist, LeftBend, RightBend, Length;
        Vec LeftN, RightN;
    } cases[] = {
        {"left twist, a full turn across", 3, true, false, 1, 0, 360, 0, L / 3, L / 3, L,
         {0, 1, 0}, {0, 1, 0}},
        {"left twist, a tenth of it down", 5, true, false, 0, 1, 36, 0, L / 3, L / 3, L,
         {0, std::cos(k36), std::sin(k36)}, {0, 1, 0}},
        {"right twist mirrored with Shift", 9, false, true, 0.25, 0, -90, 90, L / 3, L / 3, L,
         {0, 0, -1}, {0, 0, 1}},
        {"bend amount divided by ten", 2, true, false, 1, 0, 0, 0, L / 30, L / 3, L, {0, 1, 0},
         {0, 1, 0}},
        {"bend amount times ten", 2, true, false, -1, 0, 0, 0, L * 10 / 3, L / 3, L, {0, 1, 0},
         {0, 1, 0}},
        {"right bend amount copied with Shift", 8, false, true, 0, 10, 0, 0, L / 30, L / 30, L,
         {0, 1, 0}, {0, 1, 0}},
        {"width by the sphere with Shift", 14, false, true, 0.5, 0, 0, 0, L / 3, L / 3,
         L / std::sqrt(10.0), {0, 1, 0}, {0, 1, 0}},
        {"tangent handle does nothing", 1, true, false, 0.3, 0.2, 0, 0, L / 3, L / 3, L,
         {0, 1, 0}, {0, 1, 0}},
        {"no modifier does nothing", 3, false, false, 0.3, 0, 0, 0, L / 3, L / 3, L, {0, 1, 0},
         {0, 1, 0}},
        {"Ctrl+Shift on the sphere does nothing", 13, true, true, 0.3, 0.1, 0, 0, L / 3, L / 3,
         L, {0, 1, 0}, {0, 1, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(Deform3DCtrlInit(&C, Obj));
        Drag(c.Id, c.Ctrl, c.Shift, c.Dx, c.Dy);
        EXPECT_NEAR(C.Left.Twist, c.LeftTwist, 1e-9);
        EXPECT_NEAR(C.Right.Twist, c.RightTwist, 1e-9);
        EXPECT_NEAR(C.Left.BendAmount, c.LeftBend, 1e-9);
        EXPECT_NEAR(C.Right.BendAmount, c.RightBend, 1e-9);
        EXPECT_NEAR(C.GetLength(), c.Length, 1e-9);
        ExpectVec(C.Left.N, c.LeftN, 1e-9, "left normal");
        ExpectVec(C.Right.N, c.RightN, 1e-9, "right normal");
        ExpectVec(C.GetCenter(), {1, 1, 0.5}, 1e-12, "centre");
    }
}

TEST_F(Deform3DGeomTest, BendsTurnTheEndFrameAndShiftMirrorsThem)
{
    // A quarter turn of the left tangent about its normal: x goes to -z.
    Drag(6, true, false, 0.25);
    ExpectVec(C.Left.T, {0, 0, -1}, 1e-12, "left tangent");
    ExpectVec(C.Left.N, {0, 1, 0}, 1e-12, "left normal");
    ExpectVec(C.Right.T, {1, 0, 0}, 1e-12, "right tangent untouched");
    // With Shift the right end mirrors it in the plane across the rod.
    ASSERT_TRUE(Deform3DCtrlInit(&C, Obj));
    Drag(4, false, true, 0.25);
    ExpectVec(C.Left.T, {0, 1, 0}, 1e-12, "left tangent about the binormal");
    ExpectVec(C.Left.N, {-1, 0, 0}, 1e-12, "left normal about the binormal");
    ExpectVec(C.Right.T, {0, -1, 0}, 1e-12, "right tangent mirrored");
    ExpectVec(C.Right.N, {1, 0, 0}, 1e-12, "right normal mirrored");
    // The same drag again from the press state gives the same frame: motion
    // is measured from the press, not accumulated.
    VornHmgnMatType v;
    MatGenUnitMat(v);
    Deform3DCtrlDrag(&C, 4, false, true, 0.1, 0, 1, v);
    Deform3DCtrlDrag(&C, 4, false, true, 0.25, 0, 1, v);
    ExpectVec(C.Left.T, {0, 1, 0}, 1e-12, "left tangent after two motions");
}

TEST_F(Deform3DGeomTest, RestStateLeavesTheObjectInPlace)
{
    VPObjectStruct *same = Deform3DCtrlApply(&C, Obj, 0);
    ASSERT_NE(same, nullptr);
    const std::vector<Vec> before = KelmoHarnessVertices(Obj), after = KelmoHarnessVertices(same);
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); i++)
        ExpectVec(after[i].data(), before[i], 1e-9, "vertex " + std::to_string(i));
    VPFreeObject(same);
}

TEST_F(Deform3DGeomTest, AnUnbentControllerMovedOrTurnedLeavesTheObject)
{
    // The rod dragged with Ctrl moves in the view plane (here x-y) by the
    // cursor's offset times the scale; Ctrl and Shift together do nothing.
    Drag(kDeform3DCenter, true, false, -0.1, 0.2, 2);
    ExpectVec(C.GetCenter(), {1.2, 0.6, 0.5}, 1e-12, "moved centre");
    Drag(kDeform3DCenter, true, true, 0.5, 0.5);
    ExpectVec(C.GetCenter(), {1.2, 0.6, 0.5}, 1e-12, "centre after Ctrl+Shift");
    const std::vector<Vec> before = KelmoHarnessVertices(Obj);
    auto expectUnmoved = [&](const char *What) {
        VPObjectStruct *got = Deform3DCtrlApply(&C, Obj, 0);
        ASSERT_NE(got, nullptr) << What;
        const std::vector<Vec> after = KelmoHarnessVertices(got);
        ASSERT_EQ(before.size(), after.size());
        for (size_t i = 0; i < before.size(); i++)
            ExpectVec(after[i].data(), before[i], 1e-9, std::string(What) + std::to_string(i));
        VPFreeObject(got);
    };
    // The box stays inside the moved cube of side L, so an unbent sweep
    // through any placement is the identity.
    expectUnmoved("moved, vertex ");

    // A sphere dragged with Ctrl turns axis and frames by the arcball's turn.
    ASSERT_TRUE(Deform3DCtrlInit(&C, Obj));
    Drag(kDeform3DLeftO, true, false, 0.3, 0);
    double v[3];
    Deform3DArcballVec(0.3, 0, v);
    VornHmgnMatType r;
    Deform3DArcballRot(v, r);
    double axis[3], normal[3];
    MatMultVecby4by4(axis, C.SavedAxis, r);
    MatMultVecby4by4(normal, C.SavedRight.N, r);
    ExpectVec(C.Axis, {axis[0], axis[1], axis[2]}, 1e-12, "turned axis");
    ExpectVec(C.Right.N, {normal[0], normal[1], normal[2]}, 1e-12, "turned right normal");
    EXPECT_GT(std::fabs(C.Axis[2]), 0.1) << "the turn is about y, taking x towards z";
    expectUnmoved("turned, vertex ");
}

TEST(Deform3DGeom, ArcballCentreIsNoTurn)
{
    double v[3];
    Deform3DArcballVec(0, 0, v);
    ExpectVec(v, {0, 0, -1}, 1e-15, "centre of the ball");
    VornHmgnMatType m;
    Deform3DArcballRot(v, m);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_EQ(m[i][j], i == j ? 1 : 0);
}

TEST_F(Deform3DGeomTest, BentAndTwistedEndsKeepTheRodsEndPoints)
{
    // A quarter bend of the left end and a twist of the right one: the
    // points where the rod starts and ends stay, and the left end's points
    // leave along the new tangent (-z), so the body bends away from the rod.
    Drag(6, true, false, 0.25);
    Deform3DCtrlSaveState(&C);
    Drag(9, true, false, 0.5);
    ASSERT_NEAR(C.Right.Twist, 180, 1e-9);
    VPObjectStruct *ends = VPGenLISTObject(nullptr);
    const double x0 = 1 - L / 2, x1 = 1 + L / 2;
    VPListObjectAppend(ends, Pt(x0, 1, 0.5));
    VPListObjectAppend(ends, Pt(x1, 1, 0.5));
    VPListObjectAppend(ends, Pt(x0 + 0.01 * L, 1, 0.5));
    VPObjectStruct *mapped = Deform3DCtrlApply(&C, ends, 0);
    ASSERT_NE(mapped, nullptr);
    const double *p0 = VPListObjectGet(mapped, 0)->U.Pt;
    const double *p1 = VPListObjectGet(mapped, 1)->U.Pt;
    const double *near0 = VPListObjectGet(mapped, 2)->U.Pt;
    ExpectVec(p0, {x0, 1, 0.5}, 1e-9, "rod start");
    ExpectVec(p1, {x1, 1, 0.5}, 1e-9, "rod end");
    EXPECT_LT(near0[2], 0.5 - 0.005 * L) << "moved along -z, the bent tangent";
    // Along the rod's axis the sweep is the uniform cubic B-spline of the
    // section centres P(i / 9) (ten sections) with the ends extrapolated
    // linearly: at s = 0.09 of the first span it is
    // P0 + s (P1 - P0) + s^3 / 6 (P0 - 2 P1 + P2).
    CagdCrvStruct *rod = Deform3DCtrlRodCurve(&C, false);
    double c[3][3];
    for (int i = 0; i < 3; i++)
        CagdCrvEvalToE3(rod, i / 9.0, c[i]);
    CagdCrvFree(rod);
    const double s = 0.09;
    Vec want;
    for (int k = 0; k < 3; k++)
        want[k] = c[0][k] + s * (c[1][k] - c[0][k]) +
                  s * s * s / 6 * (c[0][k] - 2 * c[1][k] + c[2][k]);
    ExpectVec(near0, want, 1e-9, "near the rod start");
    VPFreeObject(mapped);
    VPFreeObject(ends);
}

TEST_F(Deform3DGeomTest, DeformingInOnePassMatchesMovingIntoTheFrameDeformingAndBack)
{
    // A bent, twisted and moved controller; the box, a rational surface
    // (a sphere of freeforms) and a point beyond the volume (clamped): the
    // deformation gives the points of moving each into the controller's
    // frame, deforming it there and moving it back, copy by copy.
    Drag(kDeform3DLeftNC, true, false, 0.1);
    Deform3DCtrlSaveState(&C);
    Drag(kDeform3DRightNH, true, false, 0.3);
    Deform3DCtrlSaveState(&C);
    Drag(kDeform3DCenter, true, false, 0.2, -0.1);
    VPObjectStruct *all = VPGenLISTObject(nullptr);
    VPListObjectAppend(all, VPCopyObject(nullptr, Obj, true));
    PrimSetGeneratePrimType(PRIM_TYPE_SURFACE);
    const double centre[3] = {1, 1.2, 0.4};
    VPListObjectAppend(all, PrimGenSPHEREObject(centre, 0.6));
    PrimSetGeneratePrimType(PRIM_TYPE_POLYGONS);
    VPListObjectAppend(all, Pt(9, -4, 0.5));

    VornHmgnMatType toWorld, toLocal;
    ASSERT_TRUE(Deform3DCtrlFrame(&C, toWorld, toLocal));
    Deform3DControllerStruct canonical;
    Deform3DCtrlCanonical(&C, &canonical, toLocal);
    VPObjectStruct *local = GMTransformObject(all, toLocal);
    VPObjectStruct *deformed = Deform3DGeomFFD(local, &canonical);
    ASSERT_NE(deformed, nullptr);
    VPObjectStruct *want = GMTransformObject(deformed, toWorld);
    VPObjectStruct *got = Deform3DCtrlApply(&C, all, 0);
    ASSERT_NE(got, nullptr);

    const std::vector<Vec> a = KelmoHarnessVertices(VPListObjectGet(got, 0)),
                           b = KelmoHarnessVertices(VPListObjectGet(want, 0)),
                           rest = KelmoHarnessVertices(Obj);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    double moved = 0;
    for (size_t i = 0; i < a.size(); i++) {
        ExpectVec(a[i].data(), b[i], 1e-12, "box vertex " + std::to_string(i));
        for (int k = 0; k < 3; k++)
            moved = std::fmax(moved, std::fabs(a[i][k] - rest[i][k]));
    }
    EXPECT_GT(moved, 0.1) << "the controller deforms the box";
    const CagdSrfStruct *s1 = VPListObjectGet(got, 1)->U.Srfs,
                        *s2 = VPListObjectGet(want, 1)->U.Srfs;
    ASSERT_TRUE(s1 != nullptr && s2 != nullptr);
    ASSERT_EQ(s1->PType, s2->PType);
    ASSERT_TRUE(CAGD_IS_RATIONAL_PT(s1->PType));
    for (int i = 0; i < s1->ULength * s1->VLength; i++)
        for (int c = 0; c <= 3; c++)
            EXPECT_NEAR(s1->Points[c][i], s2->Points[c][i], 1e-12) << "surface point " << i;
    const double *p = VPListObjectGet(got, 2)->U.Pt, *q = VPListObjectGet(want, 2)->U.Pt;
    ExpectVec(p, {q[0], q[1], q[2]}, 1e-12, "clamped point");
    for (VPObjectStruct *o : {all, local, deformed, want, got})
        VPFreeObject(o);
}

} // namespace
