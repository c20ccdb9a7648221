// Animation of kernel objects: channel curves under attribute 188 evaluated
// into the matrix attribute 8 and visibility attribute 66, hierarchies, time
// ranges, retiming and display-property animations.
#include <cmath>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "anim.h"
#include "geom.h"
#include "misc_test_support.h"
#include "prim.h"

namespace {

// Builds small animated objects in memory, evaluates or retimes them, and compares the matrices,
// coordinates and attributes that result with values worked out by hand. Channel and Constant make
// the curves, Animate hangs them on an object, and Mapped applies to a point the matrix that
// GMAnimEvalAnimation left on that object, so the evaluation has to come before Mapped. A
// hierarchy is freed through its root. The way a hierarchy's matrices are multiplied is a setting
// outside the objects, which one test switches through a scope guard.
const double kPi = std::acos(-1.0);

// A linear B-spline channel over [T0, T1] from From to To (Dim coordinates).
VPObjectStruct *Channel(const char *Name, std::vector<double> From, std::vector<double> To,
                        double T0 = 0.0, double T1 = 1.0)
{
    // From alone sets the number of coordinates, so To must hold at least as many values: one for
    // an angle or a scale, three for a move, four for a quaternion.
    const int dim = static_cast<int>(From.size());
    CagdCrvStruct *crv = BspCrvNew(2, 2, CAGD_MAKE_PT_TYPE(false, dim));
    for (int k = 0; k < dim; ++k) {
        crv->Points[k + 1][0] = From[k];
        crv->Points[k + 1][1] = To[k];
    }
    // Order 2 with two control points needs four knots. Doubling both end knots makes the curve
    // start exactly at From at T0 and reach To at T1, linear in between.
    const double knots[4] = {T0, T0, T1, T1};
    for (int i = 0; i < 4; ++i)
        crv->KnotVector[i] = knots[i];
    return VPGenCrvObject(Name, crv, nullptr);
}

// Equal ends give the same value over the default [0, 1], so a test can evaluate at any time
// without it affecting the expected numbers.
VPObjectStruct *Constant(const char *Name, std::vector<double> Value)
{
    return Channel(Name, Value, Value);
}

// Hangs the channels on Obj as its attribute 188 list; returns Obj.
VPObjectStruct *Animate(VPObjectStruct *Obj, std::initializer_list<VPObjectStruct *> Channels)
{
    // The list is not freed separately by any caller: the tests release the animated object or the
    // group above it, and the channels go with it.
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (VPObjectStruct *c : Channels)
        VPListObjectAppend(list, c);
    AttrIDSetObjectObjAttrib(Obj, GM_ANIM_ATTR_CURVES, list, FALSE);
    return Obj;
}

VPObjectStruct *PointObj(double X, double Y, double Z)
{
    return VPGenPTObject(&X, &Y, &Z);
}

// Pt mapped by the matrix of attribute 8 (which must be there).
std::vector<double> Mapped(const VPObjectStruct *Obj, std::vector<double> Pt)
{
    const VPObjectStruct *mat = AttrIDGetObjectObjAttrib(Obj, GM_ANIM_ATTR_MATRIX);
    EXPECT_NE(mat, nullptr);
    EXPECT_TRUE(mat == nullptr || VP_IS_MAT_OBJ(mat));
    // The expectations above record a failure but do not stop a function that returns a value. NAN
    // then makes the caller's comparisons fail too, and the null pointer is never followed.
    if (mat == nullptr || !VP_IS_MAT_OBJ(mat))
        return {NAN, NAN, NAN};
    double out[3];
    MatMultPtby4by4(out, Pt.data(), *mat->U.Mat);
    return {out[0], out[1], out[2]};
}

void ExpectNear(const std::vector<double> &Actual, const std::vector<double> &Expected,
                double Tol = 1e-12)
{
    // A failed ASSERT leaves this helper, not the test that called it. It is needed here because
    // the loop indexes both vectors by the length of Actual.
    ASSERT_EQ(Actual.size(), Expected.size());
    for (size_t i = 0; i < Actual.size(); ++i)
        EXPECT_NEAR(Actual[i], Expected[i], Tol) << "coordinate " << i;
}

// Scope guard for the product mode: the setter returns the previous value, which the destructor
// puts back. This also happens when an ASSERT leaves the block early, so one test's mode cannot
// leak into the next.
struct ReverseHierarchy {
    VornBType Old;
    explicit ReverseHierarchy(VornBType On) : Old(GMAnimSetReverseHierarchyMatProd(On)) {}
    ~ReverseHierarchy() { GMAnimSetReverseHierarchyMatProd(Old); }
};

// The two channel names differ in case, and "mov_xyz" must work just as "MOV_XYZ" does in the
// other tests.
TEST(AnimEval, RotZAndMoveFollowTheClampedTime)
{
    const double corner[3] = {0.0, 0.0, 0.0};
    VPObjectStruct *cube = Animate(PrimGenBOXObject(corner, 1.0, 1.0, 1.0),
                                   {Channel("ROT_Z", {0.0}, {90.0}),
                                    Channel("mov_xyz", {0.0, 0.0, 0.0}, {1.0, 2.0, 3.0})});
    ASSERT_NE(cube, nullptr);
    // A channel value a turns by -a about z: (1, 0, 0) -> (cos a, -sin a, 0), then the move.
    struct Row {
        double Time, Angle, Move;
    };
    // Times before and after the channels' [0, 1] take the values at the nearer end. At 0.5 the
    // point goes to (0.7071 + 0.5, -0.7071 + 1, 1.5). The same cube serves all three rows, so an
    // evaluation has to replace the earlier matrix rather than multiply onto it.
    for (const Row &r : {Row{0.5, 45.0, 0.5}, Row{-1.0, 0.0, 0.0}, Row{2.0, 90.0, 1.0}}) {
        ASSERT_TRUE(GMAnimEvalAnimation(r.Time, cube));
        const double a = r.Angle * kPi / 180.0;
        ExpectNear(Mapped(cube, {1.0, 0.0, 0.0}),
                   {std::cos(a) + r.Move, -std::sin(a) + 2.0 * r.Move, 3.0 * r.Move});
    }
    // A missing real attribute reads as a huge value, so absence is tested by exceeding the
    // threshold and not by equality.
    EXPECT_GT(AttrIDGetObjectRealAttrib(cube, GM_ANIM_ATTR_VISIBLE), VORN_ATTR_MISSING_REAL_TEST)
        << "no VISIBLE channel, no attribute 66";
    VPFreeObject(cube);
}

// Constant channels take time out of the test and leave the order of the product. Turning about z
// before x would send (0, 1, 0) to (3, 0, 0) instead of (5, 0, 2), and moving before scaling would
// double the 5.
TEST(AnimEval, ComposesScaleThenRotationsThenMove)
{
    // Scale 2, x turned by 90 (channel -90), z by 90 (channel -90), move (5, 0, 0):
    // (0, 1, 0) -> (0, 2, 0) -> (0, 0, 2) -> (0, 0, 2) -> (5, 0, 2).
    // (1, 0, 0) -> (2, 0, 0) -> (2, 0, 0) -> (0, 2, 0) -> (5, 2, 0).
    VPObjectStruct *obj = Animate(PointObj(0, 0, 0),
                                  {Constant("SCL", {2.0}), Constant("ROT_X", {-90.0}),
                                   Constant("ROT_Z", {-90.0}), Constant("MOV_XYZ", {5, 0, 0})});
    ASSERT_TRUE(GMAnimEvalAnimation(0.3, obj));
    ExpectNear(Mapped(obj, {0.0, 1.0, 0.0}), {5.0, 0.0, 2.0});
    ExpectNear(Mapped(obj, {1.0, 0.0, 0.0}), {5.0, 2.0, 0.0});
    VPFreeObject(obj);

    // A quaternion (x, y, z, w) replaces the Euler channels: 90 degrees about z,
    // counter-clockwise, whatever ROT_Z says; it is normalised first.
    const double s = std::sin(kPi / 4.0), c = std::cos(kPi / 4.0);
    // The half angle of 90 degrees is 45, hence the sine and cosine of pi / 4. The factor 3 gives
    // the quaternion length 3, so used without normalising it would not yield a rotation.
    obj = Animate(PointObj(0, 0, 0),
                  {Constant("ROT_Z", {30.0}), Constant("QUATERNION", {0.0, 0.0, 3 * s, 3 * c})});
    ASSERT_TRUE(GMAnimEvalAnimation(0.0, obj));
    ExpectNear(Mapped(obj, {1.0, 0.0, 0.0}), {0.0, 1.0, 0.0});
    ExpectNear(Mapped(obj, {0.0, 0.0, 1.0}), {0.0, 0.0, 1.0});
    VPFreeObject(obj);
}

TEST(AnimEval, VisibleChannelLeavesAttribute66)
{
    VPObjectStruct *obj = Animate(PointObj(1, 2, 3), {Channel("VISIBLE", {1.0}, {0.0}, 0.0, 2.0)});
    ASSERT_TRUE(GMAnimEvalAnimation(0.5, obj));
    // A quarter of the way through [0, 2], the value has dropped from 1 to 0.75.
    EXPECT_DOUBLE_EQ(AttrIDGetObjectRealAttrib(obj, GM_ANIM_ATTR_VISIBLE), 0.75);
    EXPECT_EQ(AttrIDGetObjectObjAttrib(obj, GM_ANIM_ATTR_MATRIX), nullptr)
        << "visibility alone moves nothing";
    // Time 7 is clamped to 2. The attribute then holds 0, which is a present value and differs
    // from a missing one.
    ASSERT_TRUE(GMAnimEvalAnimation(7.0, obj));
    EXPECT_DOUBLE_EQ(AttrIDGetObjectRealAttrib(obj, GM_ANIM_ATTR_VISIBLE), 0.0);
    VPFreeObject(obj);
}

TEST(AnimEval, HierarchyComposesOnlyWhenReversedProductIsOn)
{
    // Evaluation leaves matrices on the objects, so each mode gets a freshly built group: a member
    // that scales, a member without channels, and a move on the group itself.
    auto build = [] {
        VPObjectStruct *moving = Animate(PointObj(0, 0, 0), {Constant("SCL", {3.0})});
        VPObjectStruct *still = PointObj(0, 0, 0);
        VPObjectStruct *group = VPGenLISTObject(nullptr);
        VPListObjectAppend(group, moving);
        VPListObjectAppend(group, still);
        return Animate(group, {Constant("MOV_XYZ", {1.0, 0.0, 0.0})});
    };
    {
        ReverseHierarchy off(FALSE);
        VPObjectStruct *group = build();
        ASSERT_TRUE(GMAnimEvalAnimation(0.0, group));
        ExpectNear(Mapped(VPListObjectGet(group, 0), {1.0, 1.0, 1.0}), {3.0, 3.0, 3.0});
        // With the mode off an object carries just its own matrix, so the member without channels
        // gets none.
        EXPECT_EQ(AttrIDGetObjectObjAttrib(VPListObjectGet(group, 1), GM_ANIM_ATTR_MATRIX),
                  nullptr);
        ExpectNear(Mapped(group, {0.0, 0.0, 0.0}), {1.0, 0.0, 0.0});
        VPFreeObject(group);
    }
    {
        ReverseHierarchy on(TRUE);
        VPObjectStruct *group = build();
        ASSERT_TRUE(GMAnimEvalAnimation(0.0, group));
        // Own first, then the group's: scale 3 then move by x.
        ExpectNear(Mapped(VPListObjectGet(group, 0), {1.0, 1.0, 1.0}), {4.0, 3.0, 3.0});
        // With the mode on this member receives a matrix although it has no channels, namely the
        // group's move.
        ExpectNear(Mapped(VPListObjectGet(group, 1), {0.0, 0.0, 0.0}), {1.0, 0.0, 0.0});
        VPFreeObject(group);
    }
}

TEST(AnimEval, ObjAtTimeMovesACopyAndDropsTheCurves)
{
    VPObjectStruct *member = Animate(PointObj(1, 0, 0), {Channel("ROT_Z", {0.0}, {-180.0})});
    VPObjectStruct *group = VPGenLISTObject(nullptr);
    VPListObjectAppend(group, member);
    Animate(group, {Constant("MOV_XYZ", {0.0, 0.0, 4.0}), Constant("VISIBLE", {0.0})});

    // Halfway from 0 to -180 the channel is at -90. Unlike GMAnimEvalAnimation, this call moves
    // the coordinates themselves, so the result is read from the point and not through Mapped.
    VPObjectStruct *placed = GMAnimEvalObjAtTime(0.5, group);
    ASSERT_NE(placed, nullptr);
    const VPObjectStruct *pt = VPListObjectGet(placed, 0);
    ASSERT_NE(pt, nullptr);
    // Turned by 90 counter-clockwise (channel -90), then lifted by the group.
    ExpectNear({pt->U.Pt[0], pt->U.Pt[1], pt->U.Pt[2]}, {0.0, 1.0, 4.0});
    // With the curves gone from the group and its member, evaluating the copy again cannot move it
    // a second time.
    EXPECT_EQ(AttrIDGetObjectObjAttrib(placed, GM_ANIM_ATTR_CURVES), nullptr);
    EXPECT_EQ(AttrIDGetObjectObjAttrib(pt, GM_ANIM_ATTR_CURVES), nullptr);
    EXPECT_EQ(AttrIDGetObjectRealAttrib(placed, GM_ANIM_ATTR_VISIBLE), 0.0);
    // The original is untouched.
    EXPECT_EQ(VPListObjectGet(group, 0)->U.Pt[0], 1.0);
    EXPECT_EQ(AttrIDGetObjectObjAttrib(group, GM_ANIM_ATTR_MATRIX), nullptr);
    VPFreeObject(placed);
    VPFreeObject(group);
}

// The capture collects messages while it is in scope; two refused calls must give exactly two.
TEST(AnimEval, NullObjectIsReported)
{
    vorn_test::CapturedMessages messages;
    EXPECT_FALSE(GMAnimEvalAnimation(0.0, nullptr));
    EXPECT_EQ(GMAnimEvalObjAtTime(0.0, nullptr), nullptr);
    EXPECT_EQ(messages.Messages.size(), 2u);
}

TEST(AnimTime, ScansMembersAndDisplayPropertiesAndOnlyNarrows)
{
    VPObjectStruct *a = Animate(PointObj(0, 0, 0), {Channel("ROT_X", {0.0}, {1.0}, 1.0, 3.0)});
    VPObjectStruct *b = Animate(PointObj(0, 0, 0), {Channel("SCL", {1.0}, {2.0}, 0.5, 2.0)});
    VPObjectStruct *props = VPGenLISTObject(nullptr);
    VPListObjectAppend(props, Channel("BgClr", {0.0, 0.0, 0.0}, {1.0, 1.0, 1.0}, 2.0, 4.0));
    AttrIDSetObjectObjAttrib(b, GM_ANIM_ATTR_DISP_PROPS, props, FALSE);
    VPObjectStruct *group = VPGenLISTObject(nullptr);
    VPListObjectAppend(group, a);
    VPListObjectAppend(group, b);

    // The results are updated in place, so they start inside out, which lets the first range found
    // replace them. The minimum 0.5 comes from SCL and the maximum 4 from BgClr, found in the
    // display property list of b.
    double tMin = VORN_INFINITY, tMax = -VORN_INFINITY, dt = VORN_INFINITY;
    ASSERT_TRUE(GMAnimFindAnimationTime(group, &tMin, &tMax, &dt));
    EXPECT_EQ(tMin, 0.5);
    EXPECT_EQ(tMax, 4.0);
    EXPECT_DOUBLE_EQ(dt, 0.15); // ten steps over [0.5, 2], the shortest interval

    // A range that already covers the animation, here [0, 10] around [0.5, 4], stays as it is. The
    // step may be null when it is not wanted.
    tMin = 0.0;
    tMax = 10.0;
    ASSERT_TRUE(GMAnimFindAnimationTime(group, &tMin, &tMax, nullptr));
    EXPECT_EQ(tMin, 0.0);
    EXPECT_EQ(tMax, 10.0);

    // Without any animation the call returns false and leaves the starting values alone, so a
    // caller must check the result before using them.
    VPObjectStruct *still = PointObj(0, 0, 0);
    tMin = VORN_INFINITY;
    EXPECT_FALSE(GMAnimFindAnimationTime(still, &tMin, &tMax, &dt));
    EXPECT_EQ(tMin, VORN_INFINITY);
    VPFreeObject(still);
    VPFreeObject(group);
}

TEST(AnimTime, RetimingMapsEveryChannelOntoTheInterval)
{
    // A Bezier curve has no knots and runs over [0, 1] by definition, so retiming it takes more
    // than rewriting a knot vector. Setting one x value gives a straight move from the origin to
    // (4, 0, 0).
    CagdCrvStruct *bezier = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    bezier->Points[1][1] = 4.0;
    VPObjectStruct *obj = Animate(PointObj(0, 0, 0), {Channel("ROT_Y", {0.0}, {90.0}, 2.0, 3.0),
                                                      VPGenCrvObject("MOV_XYZ", bezier, nullptr)});
    ASSERT_TRUE(GMAnimAffineTransAnimationOne2(obj, 10.0, 20.0));
    double tMin = VORN_INFINITY, tMax = -VORN_INFINITY;
    ASSERT_TRUE(GMAnimFindAnimationTime(obj, &tMin, &tMax, nullptr));
    EXPECT_EQ(tMin, 10.0);
    EXPECT_EQ(tMax, 20.0);
    // At the middle of the new range both channels are at their middle values:
    // y turned by -45, moved by (2, 0, 0).
    ASSERT_TRUE(GMAnimEvalAnimation(15.0, obj));
    const double a = -45.0 * kPi / 180.0;
    ExpectNear(Mapped(obj, {1.0, 0.0, 0.0}), {std::cos(a) + 2.0, 0.0, -std::sin(a)});

    vorn_test::CapturedMessages messages;
    VPObjectStruct *still = PointObj(0, 0, 0);
    EXPECT_FALSE(GMAnimAffineTransAnimationOne2(still, 0.0, 1.0));
    EXPECT_TRUE(messages.Messages.empty()) << "no animation is not an error";
    // An interval of zero length is refused with a message, unlike the silent false for an object
    // that has no animation.
    EXPECT_FALSE(GMAnimAffineTransAnimationOne2(obj, 5.0, 5.0));
    EXPECT_EQ(messages.Messages.size(), 1u);
    VPFreeObject(still);
    VPFreeObject(obj);
}

TEST(AnimRecord, DisplayPropertyAnimationsAndTheResetRecord)
{
    VPObjectStruct *obj = PointObj(0, 0, 0);
    EXPECT_FALSE(GMAnimHasDispPropAttrib(obj));
    AttrIDSetObjectObjAttrib(obj, GM_ANIM_ATTR_DISP_PROPS, VPGenLISTObject(nullptr), FALSE);
    EXPECT_FALSE(GMAnimHasDispPropAttrib(obj)) << "an empty list animates nothing";
    VPObjectStruct *group = VPGenLISTObject(nullptr);
    VPListObjectAppend(group, obj);
    VPObjectStruct *props = VPGenLISTObject(nullptr);
    VPListObjectAppend(props, Channel("PerspAngle", {10.0}, {20.0}));
    // This takes the place of the empty list under the same attribute. The query below starts at
    // the group, so it must look into members to find it.
    AttrIDSetObjectObjAttrib(obj, GM_ANIM_ATTR_DISP_PROPS, props, FALSE);
    EXPECT_TRUE(GMAnimHasDispPropAttrib(group));
    EXPECT_FALSE(GMAnimHasDispPropAttrib(nullptr));
    VPFreeObject(group);

    GMAnimationStruct anim;
    // These values differ from the reset ones, so the checks below cannot pass by leftover values.
    // The other fields are unset until the reset fills them.
    anim.StartT = 7.0;
    anim.Loop = TRUE;
    anim.NumOfRepeat = 9;
    GMAnimResetAnimStruct(&anim);
    EXPECT_EQ(anim.StartT, 0.0);
    EXPECT_EQ(anim.FinalT, 1.0);
    EXPECT_GT(anim.Dt, 0.0);
    EXPECT_EQ(anim.RunTime, 0.0);
    EXPECT_FALSE(anim.Loop);
    EXPECT_EQ(anim.NumOfRepeat, 1);
}

} // namespace
