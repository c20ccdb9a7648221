// View-window display properties as scene files keep them: the named text of
// animatable properties and the "AnimProp" list of their curves.
#include <gtest/gtest.h>

#include "VrnDspAnimatableText.h"
#include "VrnDspOglWindowProps.h"
#include "records_curves.h"
#include "vp.h"

namespace
{

// One property of each kind.
struct Props {
    // These starting values are the baseline of the decoding table below: an entry that is not
    // taken must leave its property at false, 1, 3, 0.5 or red 10.
    VrnDspAnimatableBoolClass Flag{"Flag", false};
    VrnDspAnimatableEnumClass Mode{"Mode", 1};
    VrnDspAnimatableIntClass Count{"Count", 3};
    VrnDspAnimatableRealClass Size{"Size", 0.5};
    VrnDspAnimatableRGBAClass Colour{"Colour", 10, 20, 30};
    // The order here sets the order of the encoded text. The pointers refer to members, so they
    // are valid only while this object lives.
    std::array<VrnDspAnimatableObjectClass *, 5> All() { return {&Flag, &Mode, &Count, &Size, &Colour}; }
    Props()
    {
        // The limits make an entry such as "Mode 9" unacceptable, while Count is left without
        // limits set here.
        Mode.Min = 0;
        Mode.Max = 3;
    }
};

TEST(AnimatableText, EveryKindWritesItsNameAndValue)
{
    Props props;
    props.Flag.Value = 1;
    props.Size.Value = 0.1;
    // Encoding must replace the earlier content, not append to it.
    std::string text = "old";
    // With no curve to store there is no list at all, so nothing has to be freed.
    EXPECT_EQ(VrnDspEncodeAnimatableProps(props.All(), &text), nullptr) << "nothing animated";
    // Reals are written with 17 significant digits, enough to read back the same double, which is
    // why 0.1 shows its trailing 1. Colours are written as three channels without alpha.
    EXPECT_EQ(text, "Flag 1;Mode 1;Count 3;Size 0.10000000000000001;Colour 10,20,30;");
}

TEST(AnimatableText, WindowPropertiesRoundTripWithTheirCurves)
{
    VrnDspOglWindowPropsClass window;
    window.Persp.Value = 1;
    // One third has no short decimal form, so the exact comparison after reading fails if the text
    // drops digits.
    window.PerspAngle.Value = 1.0 / 3.0;
    window.BgClr.SetColour(0, 128, 255, 0);
    window.DepthCue.Value = 2;
    VPObjectStruct *curve = LinearCurveObject(0.0, 1.0, {0.25}, {1.0});
    ASSERT_TRUE(window.DepthCueDnsty.SetAnimation(curve));
    window.DepthCueDnsty.Value = 0.25; // where the curve starts: read back at time 0
    VPFreeObject(curve);
    std::string text;
    VPObjectStruct *list = VrnDspEncodeAnimatableProps(window.Members(), &text);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(VPListObjectLength(list), 1);
    // The element carries the property's name, by which decoding finds the property it belongs to.
    EXPECT_STREQ(VPListObjectGet(list, 0)->ObjName, "DepthCueDnsty");

    VrnDspOglWindowPropsClass read;
    VrnDspDecodeAnimatableProps(read.Members(), text.c_str(), list);
    // Freed before the second encoding, so the decoded window must hold its own copy of the curve.
    VPFreeObject(list);
    std::string again;
    VPObjectStruct *againList = VrnDspEncodeAnimatableProps(read.Members(), &again);
    // Comparing the two texts covers every window property at once, including those this test
    // never sets.
    EXPECT_EQ(again, text);
    EXPECT_EQ(read.PerspAngle.Value, 1.0 / 3.0);
    EXPECT_EQ(read.BgClr.Red, 0);
    EXPECT_EQ(read.BgClr.Green, 128);
    EXPECT_EQ(read.BgClr.Blue, 255);
    EXPECT_EQ(read.BgClr.Alpha, 0);
    EXPECT_EQ(read.BgClr.IsSet, 1);
    EXPECT_TRUE(read.DepthCueDnsty.IsAnimated());
    EXPECT_EQ(VPListObjectLength(againList), 1);
    VPFreeObject(againList);
}

TEST(AnimatableText, DecodingSkipsAndNamesWhatDoesNotFitAndEndsAtAnEntryWithoutSemicolon)
{
    // A text to decode, the values expected afterwards and the entries expected to be refused.
    struct Case {
        const char *Text;
        int Mode, Count;
        double Size;
        unsigned char Flag, Red;
        const char *Rejected; // the entries not taken, joined by "|"
    };
    const Case cases[] = {
        {"mode 2;COUNT 7;", 2, 7, 0.5, 0, 10, ""}, // names without case
        {"Mode 9;Count x;Size 2.5e1;", 1, 3, 25.0, 0, 10, "Mode 9|Count x"}, // out of range, not a number
        {"Unknown 4;Flag 5;Colour 1,2;", 1, 3, 0.5, 1, 10, "Unknown 4|Colour 1,2"}, // a colour needs three numbers
        {"Count 4;Size 1.5", 1, 4, 1.5, 0, 10, ""}, // the last entry without ";"
        {"Size 1.5 Count 4;Mode 2;", 2, 3, 0.5, 0, 10, "Size 1.5 Count 4"}, // the value runs to ";"
        {"Colour 0,128,255;Count", 1, 3, 0.5, 0, 0, "Count"},
        {" Flag 1;\n Count 5; ", 1, 5, 0.5, 1, 10, ""}, // blanks between entries
        {"", 1, 3, 0.5, 0, 10, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        // New for each row, so values from one text cannot leak into the next.
        Props props;
        std::string rejected;
        for (const std::string &entry : VrnDspDecodeAnimatableProps(props.All(), c.Text, nullptr))
            rejected += (rejected.empty() ? "" : "|") + entry;
        EXPECT_EQ(rejected, c.Rejected);
        EXPECT_EQ(props.Mode.Value, c.Mode);
        EXPECT_EQ(props.Count.Value, c.Count);
        EXPECT_EQ(props.Size.Value, c.Size);
        EXPECT_EQ(props.Flag.Value, c.Flag);
        EXPECT_EQ(props.Colour.Red, c.Red);
    }
}

TEST(AnimatableText, ListElementsSetValuesOrBecomeAnimations)
{
    Props props;
    VPObjectStruct *curve = ConstantCurveObject(1.0);
    // The list built below has no element named Size, so decoding must leave that property static.
    ASSERT_TRUE(props.Size.SetAnimation(curve)); // dropped by the decoding
    VPFreeObject(curve);
    VPObjectStruct *list = VPGenListObject("AnimProp", nullptr, nullptr);
    VPObjectStruct *number = VPGenNUMValObject(2.0);
    // Lower case on purpose: elements are matched to properties without regard to case, as in the
    // text.
    VPSetObjectName(number, "mode");
    // Appending passes the object to the list, which is why the test frees the list and not its
    // elements.
    VPListObjectAppend(list, number);
    const double red = 200, green = 100, blue = 50;
    VPObjectStruct *vector = VPGenVECObject(&red, &green, &blue);
    VPSetObjectName(vector, "Colour");
    VPListObjectAppend(list, vector);
    VPListObjectAppend(list, LinearCurveObject(0.0, 1.0, {4.0}, {4.0}, "Count"));
    VPListObjectAppend(list, VPGenNUMValObject(1.0)); // no name: matches nothing
    VPObjectStruct *stray = VPGenNUMValObject(1.0);
    VPSetObjectName(stray, "Glow");
    VPListObjectAppend(list, stray);
    // A null text is allowed; the values then come from the list alone.
    const std::vector<std::string> rejected = VrnDspDecodeAnimatableProps(props.All(), nullptr, list);
    // The stray "Glow" is reported, whereas the element without a name is passed over silently.
    ASSERT_EQ(rejected.size(), 1u);
    // Searching backwards from position 0 tests for a prefix; the remainder of the description is
    // left open.
    EXPECT_EQ(rejected[0].rfind("Glow (", 0), 0u) << rejected[0];
    // The curve of Count is checked after this, so the property cannot depend on the list's
    // element.
    VPFreeObject(list);
    EXPECT_EQ(props.Mode.Value, 2);
    EXPECT_EQ(props.Colour.Red, 200);
    EXPECT_EQ(props.Colour.Blue, 50);
    EXPECT_EQ(props.Colour.IsSet, 1);
    EXPECT_TRUE(props.Count.IsAnimated());
    EXPECT_EQ(props.Count.Value, 4) << "the value follows the curve";
    EXPECT_FALSE(props.Size.IsAnimated());
    EXPECT_FALSE(props.Flag.IsAnimated());
}

} // namespace
