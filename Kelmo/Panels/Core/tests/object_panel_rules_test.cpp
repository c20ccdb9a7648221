/*
 * Checks the plain functions behind an object panel, without creating a window. They map a kernel
 * type to the kinds of controls that apply, turn a texture name and its scales into attribute text
 * and back, and choose which attributes are listed and which fineness mode comes next. The
 * functions are called directly with values, so the tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "VrnDspObjectPanelRules.h"

// The flags are nested in every case: trivariate implies bivariate, and bivariate implies
// freeform. Without an object all three are set, and a type with no rule of its own, such as 9,
// gets none.
TEST(ObjectPanelRules, KindFlagsByKernelType)
{
    struct Case {
        bool HasObject;
        int Type;
        bool Freeform, Bivariate, Trivariate;
    };
    const Case cases[] = {
        {false, 0, true, true, true},   // defaults for new objects
        {true, 1, false, false, false}, // polygons
        {true, 7, true, false, false},  // curve
        {true, 8, true, true, false},   // surface
        {true, 10, true, true, true},   // list
        {true, 12, true, true, false},  // trimmed surface
        {true, 13, true, true, true},   // trivariate
        {true, 16, true, true, false},  // model
        {true, 17, true, true, true},   // multivariate
        {true, 9, false, false, false},
    };
    for (const Case &c : cases) {
        const VrnDspObjectKindFlags flags = VrnDspObjectKindFlagsOf(c.HasObject, c.Type);
        EXPECT_EQ(flags.Freeform, c.Freeform) << c.Type;
        EXPECT_EQ(flags.Bivariate, c.Bivariate) << c.Type;
        EXPECT_EQ(flags.Trivariate, c.Trivariate) << c.Type;
    }
}

// An empty name gives empty text whatever the scales are. The round trip returns the name with
// forward slashes, so the original backslashes do not come back. Text without a scale part reads
// as scale 1.
TEST(ObjectPanelRules, TextureTextRoundTripsWithForwardSlashes)
{
    EXPECT_EQ(VrnDspTextureAttributeText("", 2, 3), "");
    const std::string text = VrnDspTextureAttributeText("C:\\img\\wood.png", 2, 0.5);
    EXPECT_EQ(text, "C:/img/wood.png, S 2.000000 0.500000");
    const auto parsed = VrnDspParseTextureAttribute(text);
    // This must stop the test on failure, because reading an empty optional is undefined.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->Name, "C:/img/wood.png");
    EXPECT_DOUBLE_EQ(parsed->ScaleX, 2.0);
    EXPECT_DOUBLE_EQ(parsed->ScaleY, 0.5);
    const auto plain = VrnDspParseTextureAttribute("stone.jpg");
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->Name, "stone.jpg");
    EXPECT_DOUBLE_EQ(plain->ScaleX, 1.0);
    EXPECT_FALSE(VrnDspParseTextureAttribute("").has_value());
}

TEST(ObjectPanelRules, ListedAttributeNamesAndFinenessModes)
{
    EXPECT_TRUE(VrnDspAttributeNameListed("intensity"));
    EXPECT_TRUE(VrnDspAttributeNameListed("width"));
    for (const char *hidden : {"rgb", "color", "transp", "ptexture", "pmovie", "_hidden"})
        EXPECT_FALSE(VrnDspAttributeNameListed(hidden)) << hidden;

    // The label passed in is the current mode and the result is the other one. The flag picks
    // between two pairs of fineness values: 20 and 0.005 when true, 64 and 0.001 when false.
    const VrnDspFinenessMode uniform = VrnDspNextFinenessMode("Optimal", true);
    EXPECT_STREQ(uniform.Label, "Uniform");
    EXPECT_FALSE(uniform.Optimal);
    EXPECT_DOUBLE_EQ(uniform.Fineness, 20.0);
    const VrnDspFinenessMode optimal = VrnDspNextFinenessMode("Uniform", true);
    EXPECT_STREQ(optimal.Label, "Optimal");
    EXPECT_DOUBLE_EQ(optimal.Fineness, 0.005);
    EXPECT_DOUBLE_EQ(VrnDspNextFinenessMode("Optimal", false).Fineness, 64.0);
    EXPECT_DOUBLE_EQ(VrnDspNextFinenessMode("Uniform", false).Fineness, 0.001);
}
