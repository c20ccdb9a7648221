// Key-frame animations: key frames in time order with their ghosts, the
// derived key frames, the curves that playback plays, and the key frames kept
// on the object.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "VrnDspDbTestFixture.h"
#include "VrnDspKeyFrameAnim.h"
#include "anim.h"
#include "attr.h"
#include "geom.h"

namespace
{

// Builds a key frame from its time and whichever channels a test varies; the defaults mean no
// rotation, no movement and unit scale. The angles are in degrees, as the 360 wrap in the
// unwrapping test shows. ReservedOne is not set here, so it keeps what the struct itself gives it.
VrnDspAnimKeyFrameStruct Key(double Time, double Rx = 0, double Ry = 0, double Rz = 0,
                             double Mx = 0, double My = 0, double Mz = 0, double Scale = 1)
{
    VrnDspAnimKeyFrameStruct key;
    key.RotX = Rx;
    key.RotY = Ry;
    key.RotZ = Rz;
    key.MoveX = Mx;
    key.MoveY = My;
    key.MoveZ = Mz;
    key.Scale = Scale;
    key.Time = Time;
    return key;
}

// Gives each test a scene with one triangle, Object, in the geometry folder. The animations are
// made by the tests themselves and write their key frames and curves onto Object's kernel object,
// which is where playback and reading back look for them.
class KeyFrameAnimTest : public VrnDspDbTest
{
  protected:
    void SetUp() override
    {
        // The base fixture has to come first, since Object is added to the scene it prepares.
        VrnDspDbTest::SetUp();
        Object = new VrnDspDbObjectClass(MakeTriangle("Tri", 1.0), kVrnDspDbKindGeometry, nullptr,
                                         false, false);
        Geometry()->AddChild(Object, false);
    }
    std::vector<double> Times(const VrnDspKeyFrameAnimClass &Animation) const
    {
        std::vector<double> times;
        for (const VrnDspAnimKeyFrameStruct &key : Animation.KeyFrames())
            times.push_back(key.Time);
        return times;
    }
    // The matrix playback gives Object at Time, from its stored curves.
    void PlayedMatrix(double Time, VornHmgnMatType Out)
    {
        // The evaluation leaves its result as a matrix attribute on the kernel object, so it has
        // to run before the attribute is fetched. The matrix goes out through a parameter because
        // the ASSERT macros need a function returning void.
        ASSERT_TRUE(GMAnimEvalAnimation(Time, Object->KernelObj));
        const VPObjectStruct *matrix = AttrIDGetObjectObjAttrib(Object->KernelObj, GM_ANIM_ATTR_MATRIX);
        ASSERT_NE(matrix, nullptr);
        std::memcpy(Out, *matrix->U.Mat, sizeof(VornHmgnMatType));
    }
    VrnDspDbObjectClass *Object = nullptr;
};

TEST_F(KeyFrameAnimTest, KeyFramesStaySortedWithTheirGhostsAndRefuseEqualTimes)
{
    VrnDspKeyFrameAnimClass animation("Transform", Object);
    // Added out of order on purpose. MoveX is ten times the time, so after sorting, the ghost at
    // index i must have 10 * i in the translation row of its matrix, which shows that ghosts move
    // along with their keys.
    for (double t : {2.0, 0.0, 1.0})
        animation.AddKeyFrame(Key(t, 0, 0, 0, t * 10), nullptr, false);
    EXPECT_EQ(Times(animation), (std::vector<double>{0, 1, 2}));
    // Each ghost is placed where its own key frame puts it.
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(animation.Ghost(i)->Matrix[3][0], 10.0 * i);
    // Shown ghosts are in the display list, which owns them.
    EXPECT_TRUE(Db->IsTempDisplayObject(animation.Ghost(1)));

    animation.AddKeyFrame(Key(1.0, 0, 0, 0, 99), nullptr, false);
    EXPECT_TRUE(Log.HasText("Key frame already defined for time=1.000000.\n"));
    // Times are compared more finely than the six decimals of the message: 1.0000001 counts as a
    // new time although it would print as 1.000000. The count is 4 because the second key at
    // exactly 1.0 was refused.
    animation.AddKeyFrame(Key(1.0000001), nullptr, false);
    EXPECT_EQ(animation.Count(), 4);

    // Replacing keeps the ghost; another key's time is refused.
    VrnDspDbObjectClass *ghost = animation.Ghost(0);
    EXPECT_TRUE(animation.ReplaceKeyFrame(0, Key(0.5, 0, 0, 0, 7)));
    EXPECT_EQ(animation.Ghost(0), ghost);
    EXPECT_EQ(ghost->Matrix[3][0], 7.0);
    // Time 2.0 belongs to another key, and index 9 in the next call is past the end. Both return
    // false and leave the list as it was, which the check of the times confirms.
    EXPECT_FALSE(animation.ReplaceKeyFrame(0, Key(2.0)));
    EXPECT_FALSE(animation.ReplaceKeyFrame(9, Key(5.0)));
    EXPECT_EQ(Times(animation), (std::vector<double>{0.5, 1, 1.0000001, 2}));

    // A released ghost leaves the display list and is the caller's.
    std::unique_ptr<VrnDspDbObjectClass> removed(animation.RemoveKeyFrame(3, true));
    ASSERT_NE(removed, nullptr);
    EXPECT_FALSE(Db->IsTempDisplayObject(removed.get()));
    // Three key frames are left after the removal, so index 3 is now out of range and gives null
    // instead of a ghost.
    EXPECT_EQ(animation.RemoveKeyFrame(3, true), nullptr);
}

TEST_F(KeyFrameAnimTest, DerivedKeyFramesExtrapolateAndAverage)
{
    VrnDspKeyFrameAnimClass animation("Transform", Object);
    animation.AddKeyFrame(Key(1, 10, 0, 0, 1, 2, 3, 1), nullptr, true);
    VrnDspAnimKeyFrameStruct next;
    // With a single key frame there is no step to continue, so the time goes up by one and MoveX
    // from 1 to 2, while the rotation is kept.
    animation.ExtrapolateKeyFrame(next);
    EXPECT_EQ(next.Time, 2.0);
    EXPECT_EQ(next.MoveX, 2.0);
    EXPECT_EQ(next.RotX, 10.0);

    animation.AddKeyFrame(Key(3, 30, 0, 0, 5, 2, -1, 2), nullptr, true);
    // With two or more, the last step is repeated, that is twice the last value minus the one
    // before: time 2 * 3 - 1 = 5, RotX 2 * 30 - 10 = 50, MoveZ 2 * -1 - 3 = -5. ReservedOne is not
    // extrapolated and stays 1.
    animation.ExtrapolateKeyFrame(next);
    EXPECT_EQ(next.Time, 5.0);
    EXPECT_EQ(next.RotX, 50.0);
    EXPECT_EQ(next.MoveX, 9.0);
    EXPECT_EQ(next.MoveZ, -5.0);
    EXPECT_EQ(next.Scale, 3.0);
    EXPECT_EQ(next.ReservedOne, 1.0);

    VrnDspAnimKeyFrameStruct middle;
    // The index names the later key of the pair. Key 1 is averaged with key 0: time (1 + 3) / 2 =
    // 2 and scale (1 + 2) / 2 = 1.5.
    animation.MidKeyFrame(1, middle);
    EXPECT_EQ(middle.Time, 2.0);
    EXPECT_EQ(middle.RotX, 20.0);
    EXPECT_EQ(middle.Scale, 1.5);
    VrnDspAnimKeyFrameStruct untouched = Key(42);
    // Key 0 has no key before it to average with, so the output must be left as it came in, here
    // with time 42.
    animation.MidKeyFrame(0, untouched);
    EXPECT_EQ(untouched.Time, 42.0);
}

// Playback of the stored curves puts the object at each key frame's place at
// its time, as the ghost placement does, in every curve mode.
TEST_F(KeyFrameAnimTest, PlaybackPassesThroughEveryKeyFrame)
{
    struct Case {
        bool Linear, Quaternion;
        std::vector<VrnDspAnimKeyFrameStruct> Keys;
    };
    // The linear cases use three keys at uneven times (0, 1, 3) with all channels changing, once
    // with Euler angles and once with quaternions. The two that are not linear have two keys and
    // turn about a single axis.
    const std::vector<Case> cases = {
        {true, false, {Key(0, 10, 20, 30, 1, 2, 3, 1), Key(1, 40, -20, 90, 0, 0, 1, 2),
                       Key(3, 170, 5, 0, -1, 4, 0, 0.5)}},
        {true, true, {Key(0, 10, 20, 30, 1, 2, 3, 1), Key(1, 40, -20, 90, 0, 0, 1, 2),
                      Key(3, 170, 5, 0, -1, 4, 0, 0.5)}},
        {false, true, {Key(0, 0, 0, 0, 0, 0, 0, 1), Key(2, 0, 90, 0, 2, 0, 0, 1)}},
        {false, false, {Key(0, 0, 0, 0, 0, 0, 0, 1), Key(2, 0, 0, 45, 0, 3, 0, 1.5)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "linear " << c.Linear << " quaternion " << c.Quaternion);
        VrnDspKeyFrameAnimClass animation("Transform", Object);
        // Both modes are set before the curves are built, because they decide which curves are
        // stored. All cases share Object, so each one has to replace the curves the case before it
        // left there.
        animation.Linear = c.Linear;
        animation.Quaternion = c.Quaternion;
        for (const VrnDspAnimKeyFrameStruct &key : c.Keys)
            animation.AddKeyFrame(key, nullptr, true);
        animation.UpdateCurves();
        for (int i = 0; i < animation.Count(); i++) {
            VornHmgnMatType played;
            PlayedMatrix(animation.KeyFrames()[static_cast<size_t>(i)].Time, played);
            // The ghost is placed straight from the key frame without any curve, which makes its
            // matrix an independent expected value for playback.
            const VrnDspDbObjectClass *ghost = animation.Ghost(i);
            for (int r = 0; r < 4; r++)
                for (int k = 0; k < 4; k++)
                    EXPECT_NEAR(played[r][k], ghost->Matrix[r][k], 1e-9) << "key " << i;
        }
    }
}

TEST_F(KeyFrameAnimTest, RotationsUnwrapAndQuaternionsReplaceEulerChannels)
{
    // From 170 to -170 degrees the short way is 20 degrees forward, so the second key is unwrapped
    // to 190. The curve stores angles negated, hence -170 and -190 in its first coordinate row.
    // Without unwrapping, the object would swing back through 340 degrees.
    auto euler = VrnDspAnimBuildCurves({Key(0, 170), Key(1, -170)}, true, false);
    ASSERT_NE(euler, nullptr);
    const VPObjectStruct *rotX = euler->Curves[kVrnDspChannelRotX];
    ASSERT_NE(rotX, nullptr);
    EXPECT_EQ(rotX->U.Crvs->Points[1][0], -170.0);
    EXPECT_EQ(rotX->U.Crvs->Points[1][1], -190.0);

    auto quaternion = VrnDspAnimBuildCurves({Key(0, 170), Key(1, -170)}, true, true);
    EXPECT_EQ(quaternion->Curves[kVrnDspChannelRotX], nullptr);
    EXPECT_NE(quaternion->Curves[kVrnDspChannelQuaternion], nullptr);

    // Key frames that differ only in time want no channel at all.
    auto still = VrnDspAnimBuildCurves({Key(0), Key(1)}, false, true);
    // The result itself is not null, only each of its channels; null is kept for fewer than two
    // key frames, as the last check shows.
    ASSERT_NE(still, nullptr);
    for (const VPObjectStruct *curve : still->Curves)
        EXPECT_EQ(curve, nullptr);
    EXPECT_EQ(VrnDspAnimBuildCurves({Key(0, 5)}, false, true), nullptr);
}

TEST_F(KeyFrameAnimTest, KeyFramesWrittenOnTheObjectReadBack)
{
    VrnDspKeyFrameAnimClass animation("Transform", Object);
    animation.AddKeyFrame(Key(0, 10, 20, 30, 1, 2, 3, 1), nullptr, true);
    animation.AddKeyFrame(Key(2.5, 0, 0, 0, 4, 5, 6, 2), nullptr, true);
    VrnDspAnimWriteKeyFrames(Object, &animation);
    const VPObjectStruct *stored = AttrIDGetObjectObjAttrib(Object->KernelObj, kVrnDspAttrAnimKeys);
    ASSERT_NE(stored, nullptr);
    EXPECT_STREQ(stored->ObjName, "AnimKeyFrames");
    // Writing the key frames stores the playback curves beside them, without a separate
    // UpdateCurves call.
    EXPECT_NE(AttrIDGetObjectObjAttrib(Object->KernelObj, kVrnDspAttrAnimCurves), nullptr);

    std::unique_ptr<VrnDspKeyFrameAnimClass> read = VrnDspAnimReadKeyFrames(Object);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Count(), 2);
    const VrnDspAnimKeyFrameStruct &second = read->KeyFrames()[1];
    EXPECT_EQ(second.Time, 2.5);
    EXPECT_EQ(second.MoveY, 5.0);
    EXPECT_EQ(second.Scale, 2.0);
    EXPECT_EQ(read->KeyFrames()[0].RotZ, 30.0);

    // An object loaded with key frames gets its curves from them.
    VPObjectStruct *loaded = VPCopyObject(nullptr, Object->KernelObj, TRUE);
    // The copy carries both attributes. With its curves taken off, the ones found after
    // InsertKernelObject can only have been built from its key frames.
    AttrIDFreeOneAttribute(&loaded->Attr, kVrnDspAttrAnimCurves);
    VrnDspDbObjectClass *inserted = Db->InsertKernelObject(loaded, kVrnDspDbKindGeometry, nullptr);
    ASSERT_NE(inserted, nullptr);
    EXPECT_NE(AttrIDGetObjectObjAttrib(inserted->KernelObj, kVrnDspAttrAnimCurves), nullptr);

    // One stored key frame is no animation.
    VrnDspKeyFrameAnimClass single("Transform", Object);
    single.AddKeyFrame(Key(0), nullptr, true);
    // Replaces the two stored key frames with one. The writer accepts that; it is the reader that
    // logs the message and returns null.
    VrnDspAnimWriteKeyFrames(Object, &single);
    EXPECT_EQ(VrnDspAnimReadKeyFrames(Object), nullptr);
    EXPECT_TRUE(Log.HasText(
        "Expected at least two key frames in animation - found one.  Animation ignored.\n"));

    // A null animation takes the stored key frames off the object.
    VrnDspAnimWriteKeyFrames(Object, nullptr);
    EXPECT_EQ(AttrIDGetObjectObjAttrib(Object->KernelObj, kVrnDspAttrAnimKeys), nullptr);
    EXPECT_EQ(VrnDspAnimReadKeyFrames(Object), nullptr);
}

// The channel properties play the key frames (linear curves pass through
// each key's translation and scale at its time), and curves built from key
// frames go when too few key frames are left, so a stale curve never plays.
TEST_F(KeyFrameAnimTest, ChannelPropertiesFollowTheKeyFrames)
{
    VrnDspKeyFrameAnimClass animation("Transform", Object);
    // The test needs curves that meet the values at each key, including the middle one at time 2,
    // so linear mode is chosen before any key is added.
    animation.Linear = true;
    const std::vector<VrnDspAnimKeyFrameStruct> keys = {Key(0, 0, 0, 0, 1, 2, 3, 1),
                                                        Key(2, 0, 0, 0, 5, -1, 0, 3),
                                                        Key(3, 0, 0, 0, 2, 2, 2, 0.5)};
    for (const VrnDspAnimKeyFrameStruct &key : keys)
        animation.AddKeyFrame(key, nullptr, true);
    VrnDspAnimWriteKeyFrames(Object, &animation);
    const VrnDspAnimatableObjectClass *move = animation.ChannelProperty(kVrnDspChannelMove);
    const VrnDspAnimatableObjectClass *scale = animation.ChannelProperty(kVrnDspChannelScale);
    ASSERT_NE(move, nullptr);
    ASSERT_NE(scale, nullptr);
    EXPECT_STREQ(move->Name(), "MOV_XYZ");
    EXPECT_EQ(move->Kind(), kVrnDspAnimVec);
    EXPECT_EQ(move->OwnerAnimation(), &animation);
    EXPECT_EQ(move->OwnerObject(), Object);
    // No key rotates, so the RotX property exists but has nothing to play.
    EXPECT_FALSE(animation.ChannelProperty(kVrnDspChannelRotX)->IsAnimated());
    for (const VrnDspAnimKeyFrameStruct &key : keys) {
        double at[4] = {0, 0, 0, 0};
        ASSERT_TRUE(move->EvalAt(key.Time, at));
        EXPECT_NEAR(at[0], key.MoveX, 1e-9) << key.Time;
        EXPECT_NEAR(at[1], key.MoveY, 1e-9) << key.Time;
        EXPECT_NEAR(at[2], key.MoveZ, 1e-9) << key.Time;
        ASSERT_TRUE(scale->EvalAt(key.Time, at));
        EXPECT_NEAR(at[0], key.Scale, 1e-9) << key.Time;
    }

    // Down to one key frame: the stored curves and the properties go.
    ASSERT_NE(AttrIDGetObjectObjAttrib(Object->KernelObj, kVrnDspAttrAnimCurves), nullptr);
    // RemoveKeyFrame hands the ghost to the caller, so it is deleted here. Two keys remain, still
    // enough for an animation, and the curves must stay.
    delete animation.RemoveKeyFrame(2, true);
    EXPECT_NE(AttrIDGetObjectObjAttrib(Object->KernelObj, kVrnDspAttrAnimCurves), nullptr);
    // Removing the second to last key clears the stored curves by itself; no UpdateCurves call
    // comes in between.
    delete animation.RemoveKeyFrame(1, true);
    EXPECT_EQ(AttrIDGetObjectObjAttrib(Object->KernelObj, kVrnDspAttrAnimCurves), nullptr);
    EXPECT_EQ(animation.ChannelProperty(kVrnDspChannelMove), nullptr);

    // Curves assigned without key frames survive an editor that has none.
    auto other = new VrnDspDbObjectClass(MakeTriangle("Other", 1.0), kVrnDspDbKindGeometry,
                                         nullptr, false, false);
    Geometry()->AddChild(other, false);
    auto assigned = VrnDspAnimBuildCurves({Key(0, 0, 0, 0, 1), Key(1, 0, 0, 0, 2)}, true, true);
    ASSERT_NE(assigned, nullptr);
    // These curves are stored directly, with no key frames behind them. UpdateCurves on an editor
    // without keys must therefore not treat them as leftovers of its own.
    VrnDspAnimStoreCurves(other, *assigned);
    VrnDspKeyFrameAnimClass editor("Transform", other);
    editor.UpdateCurves();
    EXPECT_NE(AttrIDGetObjectObjAttrib(other->KernelObj, kVrnDspAttrAnimCurves), nullptr);
}

// A stored element missing one of its values (here the scale) is skipped
// with the error; the others are read.
TEST_F(KeyFrameAnimTest, StoredKeyFrameWithoutItsScaleIsSkipped)
{
    VrnDspKeyFrameAnimClass animation("Transform", Object);
    // Three keys are needed here: once the middle one is dropped, two remain, the fewest that the
    // reader accepts as an animation.
    for (double time : {0.0, 1.0, 2.0})
        animation.AddKeyFrame(Key(time, 0, 0, 0, time), nullptr, true);
    VrnDspAnimWriteKeyFrames(Object, &animation);
    VPObjectStruct *stored = AttrIDGetObjectObjAttrib(Object->KernelObj, kVrnDspAttrAnimKeys);
    ASSERT_NE(stored, nullptr);
    VPObjectStruct *middle = VPListObjectGet(stored, 1);
    ASSERT_NE(middle, nullptr);
    // Only this one value is taken off; the element stays in the stored list, so the reader does
    // meet it and has to pass over it.
    AttrIDFreeOneAttribute(&middle->Attr, 557);
    std::unique_ptr<VrnDspKeyFrameAnimClass> read = VrnDspAnimReadKeyFrames(Object);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Times(*read), (std::vector<double>{0.0, 2.0}));
    EXPECT_TRUE(Log.HasText("Invalid key frame was present in the file and will be ignored.\n"));
}

TEST_F(KeyFrameAnimTest, KeyFrameReadFromAMatrixPlacesTheObjectThere)
{
    const VrnDspAnimKeyFrameStruct placed = Key(0, 30, -40, 60, 1, -2, 3, 1.5);
    VrnDspAnimPlaceObjectAtKeyFrame(Object, placed);
    // Starts with a time other than that of the placed key. A matrix holds no time, so the 7 must
    // survive the reading.
    VrnDspAnimKeyFrameStruct read = Key(7);
    VrnDspAnimKeyFrameFromObject(Object, read);
    EXPECT_EQ(read.Time, 7.0);
    // All three angles lie within 90 degrees of zero, so splitting the matrix gives back these
    // same angles and not another set for the same rotation. The scale of 1.5 has to be separated
    // from the rotation for them to match.
    EXPECT_NEAR(read.RotX, 30.0, 1e-9);
    EXPECT_NEAR(read.RotY, -40.0, 1e-9);
    EXPECT_NEAR(read.RotZ, 60.0, 1e-9);
    EXPECT_NEAR(read.Scale, 1.5, 1e-12);
    EXPECT_NEAR(read.MoveZ, 3.0, 1e-12);
}

} // namespace
