/*
 * Checks properties that hold a stored value and, optionally, a curve that takes its place when
 * the property is read. Most tests build a property, hand it a curve through Animate, then read it
 * at a chosen time and compare the result with numbers worked out from the curve's end points.
 * Reads without an explicit time go through a global clock, which AnimationTimeAt installs and
 * removes. The later tests follow ownership: which object a property keeps, what a copy shares,
 * and what the caller still has to free.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VrnDspAnimatable.h"
#include "records_curves.h"
#include "RecordingFrameServices.h"

namespace
{

// Kept at namespace level because the clock is handed over as a plain function pointer, which
// cannot carry a time of its own.
double TestClockTime = 0.0;

double TestClock()
{
    return TestClockTime;
}

// Installs the test clock at a time for the life of the scope.
struct AnimationTimeAt {
    // The time is stored before the clock is installed, so a read through the clock cannot see the
    // time of an earlier scope.
    explicit AnimationTimeAt(double Time)
    {
        TestClockTime = Time;
        VrnDspSetAnimationTimeSource(TestClock);
    }
    // Removes the clock altogether instead of putting back an earlier one, so these scopes must
    // not be nested: after an inner one ends, the outer one has no clock either.
    ~AnimationTimeAt() { VrnDspSetAnimationTimeSource(nullptr); }
};

// Takes a curve into the property and frees the caller's copy.
void Animate(VrnDspAnimatableObjectClass &Property, VPObjectStruct *Curve)
{
    // A fatal assertion can stand only in a function returning void, and it leaves just this
    // helper: the calling test carries on after a failure.
    ASSERT_TRUE(Property.SetAnimation(Curve));
    // Freeing the curve at once makes each test depend on the property having its own copy. If it
    // kept the caller's pointer, the evaluations that follow would read freed memory.
    VPFreeObject(Curve);
}

} // namespace

TEST(Animatable, IntegerKindsClampAndRoundByTheirOwnRules)
{
    // One curve value with the result expected from each of the two integer kinds. With
    // whole-number limits both orders of rounding and clamping agree: 3.6 is clamped to 3 as an
    // Enum, while as an Int it rounds to 4 and is then clamped to 3.
    struct Case {
        double CurveValue;
        int Enum, Int;
    };
    // Enum clamps to [0, 3] first, then rounds; Int rounds first, then clamps.
    const std::vector<Case> cases = {{3.7, 3, 3}, {-0.7, 0, 0}, {3.4, 3, 3},
                                     {3.6, 3, 3}, {2.5, 3, 3},  {2.4999, 2, 2},
                                     {1.0, 1, 1}, {1e12, 3, 3}, {-1e12, 0, 0}};
    // The rows of 1e12 and -1e12 do not fit a 32-bit int, so the limits have to take effect before
    // the number is narrowed to one.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.CurveValue);
        // Built anew for each row, so the stored value is 1 again and no earlier curve is left in
        // place.
        VrnDspAnimatableEnumClass shading("Shading", 1);
        shading.Min = 0;
        shading.Max = 3;
        Animate(shading, ConstantCurveObject(c.CurveValue));
        EXPECT_EQ(shading.GetValueAt(0.5), c.Enum);

        VrnDspAnimatableIntClass depthCue("DepthCue", 1);
        depthCue.Min = 0;
        depthCue.Max = 3;
        Animate(depthCue, ConstantCurveObject(c.CurveValue));
        EXPECT_EQ(depthCue.GetValueAt(0.5), c.Int);
        EXPECT_EQ(depthCue.Value, 1) << "the stored value is not the curve's";
    }
}

// Enum: a value inside the range rounds at the halves, below it is the minimum.
TEST(Animatable, EnumRoundsAfterClampingWithNegativeRange)
{
    VrnDspAnimatableEnumClass property("Mode", 0);
    // The range reaches below zero so that -2.7 passes the clamp unchanged and the rounding alone
    // decides. Rounding down instead of truncating would turn -2.2 into -3.
    property.Min = -5;
    property.Max = 5;
    Animate(property, ConstantCurveObject(-2.7));
    // -2.7 + 0.5 = -2.2, truncated towards zero.
    EXPECT_EQ(property.GetValueAt(0.0), -2);
}

TEST(Animatable, BoolIsTrueFromOneHalfAndRealClampsToItsRange)
{
    struct Case {
        double CurveValue;
        bool Bool;
        double Real;
    };
    // 0.4999 sits just under the threshold of the Bool, and the last two rows lie outside the
    // Real's range of -1 to 2: -3.0 reads as -1.0 and 7.0 as 2.0.
    const std::vector<Case> cases = {
        {0.5, true, 0.5}, {0.4999, false, 0.4999}, {-3.0, false, -1.0}, {7.0, true, 2.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.CurveValue);
        VrnDspAnimatableBoolClass flag("Visible", false);
        Animate(flag, ConstantCurveObject(c.CurveValue));
        EXPECT_EQ(flag.GetValueAt(0.0), c.Bool);

        // The stored 0.25 is not among the expected results, so reading it instead of the curve
        // would fail in every row.
        VrnDspAnimatableRealClass real("ObjTransp", 0.25);
        real.Min = -1.0;
        real.Max = 2.0;
        Animate(real, ConstantCurveObject(c.CurveValue));
        EXPECT_DOUBLE_EQ(real.GetValueAt(0.0), c.Real);
    }
}

TEST(Animatable, TimeIsClampedToTheCurveDomainAndReadFromTheFrameClock)
{
    VrnDspAnimatableRealClass angle("PerspAngle", 25.0);
    // The curve climbs from 10 to 20 between times 1 and 3, which is 5 per unit of time. Time 2
    // gives 10 + 5 = 15 and time 2.5 gives 10 + 7.5 = 17.5, while times 0 and 5 are moved to the
    // nearest end.
    Animate(angle, LinearCurveObject(1.0, 3.0, {10.0}, {20.0}));
    EXPECT_DOUBLE_EQ(angle.GetAnimStartTime(), 1.0);
    EXPECT_DOUBLE_EQ(angle.GetAnimEndTime(), 3.0);
    EXPECT_DOUBLE_EQ(angle.GetValueAt(0.0), 10.0);
    EXPECT_DOUBLE_EQ(angle.GetValueAt(2.0), 15.0);
    EXPECT_DOUBLE_EQ(angle.GetValueAt(5.0), 20.0);
    {
        // The inner block ends the clock's life before the last check, which needs to run with no
        // clock installed: time 0 is then clamped to 1 and reads 10.
        AnimationTimeAt clock(2.5);
        EXPECT_DOUBLE_EQ(angle.GetValue(), 17.5);
    }
    EXPECT_DOUBLE_EQ(angle.GetValue(), 10.0) << "without a frame clock the time is 0";
}

TEST(Animatable, AnimatedColourReadsChannelsTimes255WithAlphaZeroAndSet)
{
    VrnDspAnimatableRGBAClass colour("BgClr", 1, 2, 3);
    // Alpha and IsSet get unusual values here so that the static read can be seen to return them
    // and the animated read to replace them.
    colour.Alpha = 77;
    colour.IsSet = 0;
    const VrnDspRGBColorStruct stored = colour.GetValueAt(0.0);
    EXPECT_EQ(stored.Red, 1);
    EXPECT_EQ(stored.Alpha, 77);
    EXPECT_EQ(stored.IsSet, 0);

    // Both ends of the curve are equal, so the colour is the same at any time: 0.2 * 255 = 51, 0.4
    // * 255 = 102 and 1.0 * 255 = 255.
    Animate(colour, LinearCurveObject(0.0, 1.0, {0.2, 0.4, 1.0}, {0.2, 0.4, 1.0}));
    const VrnDspRGBColorStruct animated = colour.GetValueAt(0.5);
    EXPECT_EQ(animated.Red, 51);
    EXPECT_EQ(animated.Green, 102);
    EXPECT_EQ(animated.Blue, 255);
    EXPECT_EQ(animated.Alpha, 0);
    EXPECT_EQ(animated.IsSet, 1);

    // Values outside 0..1 are clamped before taking the byte: 1.004 reads
    // full (not 256 wrapped to 0), a negative value reads 0.
    VrnDspAnimatableRGBAClass over("FFaceClr", 9, 9, 9);
    // Without the clamp, 1.004 * 255 = 256.02 would wrap to 0 and 7.0 * 255 = 1785 would wrap to
    // 249.
    Animate(over, LinearCurveObject(0.0, 1.0, {1.004, -0.3, 7.0}, {1.004, -0.3, 7.0}));
    const VrnDspRGBColorStruct clamped = over.GetValueAt(0.5);
    EXPECT_EQ(clamped.Red, 255);
    EXPECT_EQ(clamped.Green, 0);
    EXPECT_EQ(clamped.Blue, 255);
    EXPECT_EQ(clamped.Alpha, 0);
    EXPECT_EQ(clamped.IsSet, 1);
}

TEST(Animatable, CurvesOfFourCoordinatesEvaluateToFourValues)
{
    VrnDspAnimatableQuatClass rotation("QUATERNION");
    // Each coordinate is interpolated by itself and the result is not scaled to unit length: at
    // 0.25 the first has gone from 0 to 0.25 and the last from 1 to 0.75, a squared length of
    // 0.625.
    Animate(rotation, LinearCurveObject(0.0, 1.0, {0, 0, 0, 1}, {1, 0, 0, 0}));
    double out[4] = {};
    ASSERT_TRUE(rotation.EvalAt(0.25, out));
    EXPECT_DOUBLE_EQ(out[0], 0.25);
    EXPECT_DOUBLE_EQ(out[3], 0.75);
}

TEST(Animatable, StaticPropertiesDoNotEvaluateAndKeepTheirValue)
{
    VrnDspAnimatableIntClass property("AntiAlias", 4);
    // Filled with -1 so that a write by the failing EvalAt would show; a static property must
    // leave the first element as it was.
    double out[4] = {-1, -1, -1, -1};
    EXPECT_FALSE(property.EvalAt(0.0, out));
    EXPECT_EQ(out[0], -1);
    EXPECT_EQ(property.GetValue(), 4);
    EXPECT_EQ(property.GetAnimStartTime(), 0.0);
    EXPECT_EQ(property.GetAnimEndTime(), 0.0);
}

TEST(Animatable, SetAnimationAcceptsCurvesOnly)
{
    // Collects the messages written during the test, so the refusal of the wrong object further
    // down can be checked by its text.
    InstalledRecordingFrame log;
    VrnDspAnimatableRealClass property("PtSize", 0.05);
    Animate(property, ConstantCurveObject(2.0));
    // The property's own object, named after the property. Its address is kept to show later that
    // new curves do not replace the object itself.
    VPObjectStruct *own = property.Animation();
    EXPECT_STREQ(VPGetObjectName(own), "PtSize");

    // Handing a property its own curve must succeed and keep the same object. Freeing the old
    // curve before copying the new one would destroy the source here.
    EXPECT_TRUE(property.SetAnimation(own));
    EXPECT_EQ(property.Animation(), own);

    VPObjectStruct *number = VPGenNUMValObject(3.0);
    VPSetObjectName(number, "Three");
    // A refused object stays with the caller, who frees it on the next line. Its name is set
    // beforehand because the message quotes it.
    EXPECT_FALSE(property.SetAnimation(number));
    VPFreeObject(number);
    // Exactly one message means that the two accepted calls above wrote nothing.
    ASSERT_EQ(log.Frame.Outputs.size(), 1u);
    EXPECT_EQ(log.Frame.Outputs[0].Text,
              "Animatable property Three of wrong type found and ignored.\n");
    EXPECT_DOUBLE_EQ(property.GetValueAt(0.0), 2.0) << "the old animation stays";

    // A new curve goes into the existing object, which keeps its identity.
    Animate(property, ConstantCurveObject(5.0));
    EXPECT_EQ(property.Animation(), own);
    EXPECT_DOUBLE_EQ(property.GetValueAt(0.0), 5.0);

    // A null curve is a valid request to stop animating. The stored 0.05 comes back, untouched by
    // the curves of 2.0 and 5.0.
    EXPECT_TRUE(property.SetAnimation(nullptr));
    EXPECT_FALSE(property.IsAnimated());
    EXPECT_DOUBLE_EQ(property.GetValueAt(0.0), 0.05);
}

TEST(Animatable, NamesKeepThirteenCharactersAndNameTheirCurves)
{
    InstalledRecordingFrame log;
    // This name is exactly 13 characters long, the longest that is kept whole, so no message may
    // appear.
    VrnDspAnimatableRGBAClass exact("TopRightBgClr", 0, 0, 0);
    EXPECT_STREQ(exact.Name(), "TopRightBgClr");
    EXPECT_TRUE(log.Frame.Outputs.empty());

    // One character more than fits: the final N is dropped and the cut is reported once.
    VrnDspAnimatableBoolClass cut("ABCDEFGHIJKLMN");
    EXPECT_STREQ(cut.Name(), "ABCDEFGHIJKLM");
    ASSERT_EQ(log.Frame.Outputs.size(), 1u);
    EXPECT_EQ(log.Frame.Outputs[0].Text,
              "Animatable property name \"ABCDEFGHIJKLMN\" is too long and "
              "was truncated to \"ABCDEFGHIJKLM\".\n");

    // The curve's kernel name holds only name-safe characters.
    VrnDspAnimatableRealClass odd("rot x.1");
    // The blank and the dot both become underscores in the curve's name.
    Animate(odd, ConstantCurveObject(1.0));
    EXPECT_STREQ(VPGetObjectName(odd.Animation()), "rot_x_1");
}

TEST(Animatable, CopiesOwnTheirCurves)
{
    // Created with new so that it can be destroyed in the middle of the test, while its copies
    // live on.
    auto *source = new VrnDspAnimatableRealClass("NrmlLen", 0.1);
    Animate(*source, LinearCurveObject(0.0, 1.0, {0.0}, {1.0}));

    VrnDspAnimatableRealClass constructed(*source);
    // Starts with another name and value, so the checks below can tell that the assignment
    // replaced both.
    VrnDspAnimatableRealClass assigned("Other", 7.0);
    assigned = *source;
    EXPECT_NE(constructed.Animation(), source->Animation());
    EXPECT_NE(assigned.Animation(), source->Animation());
    EXPECT_STREQ(assigned.Name(), "NrmlLen");
    EXPECT_STREQ(VPGetObjectName(assigned.Animation()), "NrmlLen");
    EXPECT_DOUBLE_EQ(assigned.Value, 0.1);
    // From here on a curve shared with the source would be a dangling pointer; the two evaluations
    // below need copies of their own.
    delete source;

    EXPECT_DOUBLE_EQ(constructed.GetValueAt(0.25), 0.25);
    EXPECT_DOUBLE_EQ(assigned.GetValueAt(0.75), 0.75);

    // Assigning a static property drops the target's curve.
    assigned = VrnDspAnimatableRealClass("NrmlLen", 0.3);
    EXPECT_FALSE(assigned.IsAnimated());
    // The old curve would give 0.75 at this time, so 0.3 can come only from the newly stored
    // value.
    EXPECT_DOUBLE_EQ(assigned.GetValueAt(0.75), 0.3);
}

TEST(Animatable, OwnerAnimationOutlivesTheCurveAndNamesKeepTheirKind)
{
    // The test compares these addresses and never reads through them; two array elements provide
    // two different ones.
    int storage[2] = {};
    auto *animation = reinterpret_cast<VrnDspKeyFrameAnimClass *>(&storage[0]);
    auto *other = reinterpret_cast<VrnDspKeyFrameAnimClass *>(&storage[1]);
    VrnDspAnimatableRealClass channel("Move", 1.0);
    channel.SetOwnerAnimation(animation);
    Animate(channel, LinearCurveObject(0.0, 1.0, {0.0}, {2.0}));
    ASSERT_TRUE(channel.SetAnimation(nullptr));
    EXPECT_EQ(channel.OwnerAnimation(), animation) << "dropping the curve kept the owner";
    Animate(channel, LinearCurveObject(0.0, 1.0, {0.0}, {2.0}));
    channel.SetOwnerAnimation(nullptr);
    EXPECT_DOUBLE_EQ(channel.GetValueAt(0.5), 1.0) << "clearing the owner kept the curve";

    // A copy names the same owner; an assigned property keeps its own.
    channel.SetOwnerAnimation(animation);
    VrnDspAnimatableRealClass copy(channel);
    VrnDspAnimatableRealClass assigned("Other", 0.0);
    // A different owner from the channel's, so keeping it and copying the other can be told apart
    // after the assignment.
    assigned.SetOwnerAnimation(other);
    assigned = channel;
    EXPECT_EQ(copy.OwnerAnimation(), animation);
    EXPECT_EQ(assigned.OwnerAnimation(), other);
    EXPECT_DOUBLE_EQ(assigned.GetValueAt(0.5), 1.0);

    // One name given to properties of two kinds keeps each kind.
    VrnDspAnimatableBoolClass flag("Twice");
    VrnDspAnimatableRealClass number("Twice");
    EXPECT_EQ(flag.Kind(), kVrnDspAnimBool);
    EXPECT_EQ(number.Kind(), kVrnDspAnimReal);
    EXPECT_STREQ(number.Name(), "Twice");
}

TEST(Animatable, ToObjectGivesTheAnimationOrANewValueObject)
{
    VrnDspAnimatableIntClass lines("NumIsos", 8);
    // A static property makes a new object on each call, and the caller has to free it; hence the
    // two different pointers and the two frees below.
    VPObjectStruct *first = lines.ToObject();
    VPObjectStruct *second = lines.ToObject();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->ObjType, VP_OBJ_NUMERIC);
    EXPECT_EQ(first->U.R, 8.0);
    EXPECT_STREQ(VPGetObjectName(first), "NumIsos");
    VPFreeObject(first);
    VPFreeObject(second);

    // Static colours are written on the 0 to 255 scale, unlike curves, whose channels run from 0
    // to 1.
    VrnDspAnimatableRGBAClass colour("FFaceClr", 200, 0, 10);
    VPObjectStruct *vector = colour.ToObject();
    ASSERT_EQ(vector->ObjType, VP_OBJ_VECTOR);
    EXPECT_EQ(vector->U.Vec[0], 200.0);
    EXPECT_EQ(vector->U.Vec[2], 10.0);
    VPFreeObject(vector);

    Animate(lines, ConstantCurveObject(3.0));
    // When animated, the property returns its own curve object, which the caller must not free.
    EXPECT_EQ(lines.ToObject(), lines.Animation());
}

TEST(Animatable, SetFromObjectTakesValuesOfItsKind)
{
    VrnDspAnimatableEnumClass shading("Shading", 3);
    shading.Min = 0;
    shading.Max = 4;
    // Setting a value truncates where reading a curve rounds: 2.9 is stored as 2.
    VPObjectStruct *two = VPGenNUMValObject(2.9);
    VPObjectStruct *nine = VPGenNUMValObject(9.0);
    VPObjectStruct *tiny = VPGenNUMValObject(1e-6);
    EXPECT_TRUE(shading.SetFromObject(two));
    EXPECT_EQ(shading.Value, 2);
    // A value above Max is refused instead of clamped, and the earlier 2 stays.
    EXPECT_FALSE(shading.SetFromObject(nine));
    EXPECT_EQ(shading.Value, 2);

    VrnDspAnimatableBoolClass flag("Visible", true);
    // The object is accepted, yet 1e-6 counts as false; the flag starts as true so that the change
    // shows.
    EXPECT_TRUE(flag.SetFromObject(tiny));
    EXPECT_EQ(flag.Value, 0);

    // Channels set from an object lose their fraction and wrap to a byte, so 10.9 becomes 10 and
    // 300 becomes 44. A curve would be clamped to 255 instead.
    const double rgb[3] = {10.9, 300.0, 5.0};
    VPObjectStruct *vector = VPGenVecObject("c", rgb, nullptr);
    VrnDspAnimatableRGBAClass colour("BBClr", 0, 0, 0);
    colour.Alpha = 9;
    EXPECT_TRUE(colour.SetFromObject(vector));
    EXPECT_EQ(colour.Red, 10);
    EXPECT_EQ(colour.Green, 300 % 256);
    EXPECT_EQ(colour.Alpha, 0);

    // A curve animates the property and its value becomes the curve's now.
    VrnDspAnimatableIntClass count("Count", 0);
    VPObjectStruct *curve = ConstantCurveObject(6.4);
    EXPECT_TRUE(count.SetFromObject(curve));
    EXPECT_TRUE(count.IsAnimated());
    EXPECT_EQ(count.Value, 6);

    // SetFromObject takes over none of its arguments, neither the accepted nor the refused ones,
    // so the test frees them all.
    for (VPObjectStruct *object : {two, nine, tiny, vector, curve})
        VPFreeObject(object);
}

