// Tool bars, Ant Nest colours and constructors from their
// configuration lists.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BindingsTestSupport.h"
#include "VrnDspAntNestColours.h"
#include "VrnDspBindingsConstructors.h"
#include "VrnDspToolBarConfig.h"

namespace
{

using UiConfigLists = BindingsFixture;

// A key starting with TOOLBAR opens a bar, and the pairs after it add tools to that bar until the
// next TOOLBAR key.
TEST_F(UiConfigLists, UserToolBarsAreReadFromPairs)
{
    VrnDspConfigMain().ToolBarActive = 1;
    // The number of texts is odd on purpose: "TOOLBAR Last" has no value, so it makes an error
    // message and no fourth bar.
    SetConfigList(VrnDspConfigMain().ToolBarsBinding,
                  {"SEPARATOR", "",
                   "TOOLBAR Files", "BGRGB:10 20 30, Size:24, Layout:Vertical",
                   "VRN_DSP_SAVE", "",
                   "SEPARATOR", "",
                   "PrimBox", "Size:32",
                   "VRN_DSP_BOGUS", "",
                   "TOOLBAR", "Size:abc, BGRGB:1 2",
                   "VRN_DSP_HELP", "",
                   "TOOLBAR RecentlyUsedIcons", "MaxTools:6, Layout:Horizontal",
                   "TOOLBAR Last"});
    std::vector<VrnDspUserToolBarDef> bars = VrnDspConfigReadUserToolBars();

    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0].Name, "Files");
    EXPECT_EQ(bars[0].Background, (std::array<int, 3>{10, 20, 30}));
    EXPECT_EQ(bars[0].IconSize, 24);
    EXPECT_TRUE(bars[0].Vertical);
    // Save, separator and PrimBox remain, because the unknown VRN_DSP_BOGUS between PrimBox and
    // the next bar is dropped without ending the bar.
    ASSERT_EQ(bars[0].Tools.size(), 3u);
    EXPECT_EQ(bars[0].Tools[0].ActionId, kCmdSave);
    // An entry with an empty value takes the bar's Size of 24, while PrimBox below overrides it
    // with its own 32.
    EXPECT_EQ(bars[0].Tools[0].IconSize, 24);
    EXPECT_EQ(bars[0].Tools[0].ToolTip, "Save the scene");
    EXPECT_TRUE(bars[0].Tools[1].Separator);
    EXPECT_EQ(bars[0].Tools[2].ActionId, kPluginBox);
    EXPECT_EQ(bars[0].Tools[2].IconSize, 32);
    EXPECT_EQ(bars[0].Tools[2].ToolTip, "Makes a box <from> two corners & a height");

    // A bare TOOLBAR key is named after its place in the list. Its unreadable Size falls back to
    // 16, and a BGRGB with two numbers instead of three leaves the background unset.
    EXPECT_EQ(bars[1].Name, "User Toolbar 2");
    EXPECT_EQ(bars[1].IconSize, 16);
    EXPECT_FALSE(bars[1].Background.has_value());
    EXPECT_FALSE(bars[1].Vertical);

    EXPECT_TRUE(bars[2].RecentlyUsed);
    EXPECT_EQ(bars[2].MaxTools, 6);
    // The recently-used bar starts with one placeholder tool, whatever its MaxTools.
    ASSERT_EQ(bars[2].Tools.size(), 1u);
    EXPECT_EQ(bars[2].Tools[0].ActionId, kVrnDspRecentlyUsedToolId);
    EXPECT_EQ(bars[2].Tools[0].ToolTip, "Recently used icons toolbar.");

    // The count is 4 although the reader gave 3 bars; the list has four TOOLBAR keys, the last one
    // without a value.
    EXPECT_EQ(VrnDspConfigCountToolBars(), 4);
    // The unknown command is reported twice, once by the command lookup and once by the tool-bar
    // reader. The malformed Size and BGRGB values add no message.
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "Toolbars: user toolbar entry \"SEPARATOR\" before the first TOOLBAR ignored.\n",
                  "Configuration: illegal command \"VRN_DSP_BOGUS\" ().\n",
                  "Toolbars: Invalid user toolbar action ignored: \"VRN_DSP_BOGUS\".\n",
                  "Toolbars: incomplete user toolbar line: \"TOOLBAR Last\".\n"}));

    // The list is still filled here, so the empty result comes from the flag alone.
    VrnDspConfigMain().ToolBarActive = 0;
    EXPECT_TRUE(VrnDspConfigReadUserToolBars().empty());
    VrnDspConfigMain().ToolBarActive = 1;
    // A MaxTools that is not a number gives the default of 4.
    SetConfigList(VrnDspConfigMain().ToolBarsBinding, {"TOOLBAR RecentlyUsedIcons", "MaxTools:x"});
    EXPECT_EQ(VrnDspConfigReadUserToolBars().at(0).MaxTools, 4);
    ClearConfigList(VrnDspConfigMain().ToolBarsBinding);
    EXPECT_TRUE(VrnDspConfigReadUserToolBars().empty());
}

// Names match in any case, and a value needs the "RGB:" prefix and three numbers. Numbers are
// limited to 0 to 255 and divided by 255, so 51 becomes 0.2, 300 becomes 1 and -5 becomes 0.
TEST_F(UiConfigLists, AntNestColoursSetNamedSlots)
{
    SetConfigList(VrnDspConfigMain().ANColorBinding,
                  {"AN_COMP_TEXT_COLOR", "RGB:255 0 0",
                   "an_comp_vec_color", "RGB:0 51 255",
                   "AN_COMP_NOPE", "RGB:1 2 3",
                   "AN_COMP_REAL_COLOR", "RGB:1 2",
                   "AN_COMP_INT_COLOR", "1 2 3",
                   "AN_COMP_CB_COLOR", "RGB:300 -5 0",
                   "AN_COMP_FONT_COLOR"});
    VrnDspAntNestColourTable slots;
    // No whole number from 0 to 255 divided by 255 gives 0.5, so a slot that still holds it was
    // not written.
    slots.fill({0.5, 0.5, 0.5});
    VrnDspConfigReadAntNestColours(slots);

    // The slot's name is added to a failure, since the line reported is the same for each call.
    auto expectSlot = [&](int Slot, double R, double G, double B) {
        EXPECT_DOUBLE_EQ(slots[Slot].Red, R) << VrnDspAntNestColourName(Slot);
        EXPECT_DOUBLE_EQ(slots[Slot].Green, G) << VrnDspAntNestColourName(Slot);
        EXPECT_DOUBLE_EQ(slots[Slot].Blue, B) << VrnDspAntNestColourName(Slot);
    };
    expectSlot(2, 1, 0, 0);
    expectSlot(18, 0, 0.2, 1);
    expectSlot(11, 1, 0, 0);
    // A refused entry leaves its slot as the caller filled it.
    expectSlot(10, 0.5, 0.5, 0.5);
    expectSlot(9, 0.5, 0.5, 0.5);
    expectSlot(13, 0.5, 0.5, 0.5);
    EXPECT_STREQ(VrnDspAntNestColourName(0), "AN_COMP_TITLE_COLOR");
    EXPECT_STREQ(VrnDspAntNestColourName(17), "AN_COMP_OBJ_SELECTION_COLOR");
    EXPECT_EQ(VrnDspAntNestColourName(19), nullptr);
    // The message quotes the entry's name even where the value is at fault. The out-of-range
    // "RGB:300 -5 0" is limited without a message.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Configuration: invalid AntNest color - name \"AN_COMP_NOPE\".\n",
                            "Configuration: invalid AntNest color - name \"AN_COMP_REAL_COLOR\".\n",
                            "Configuration: invalid AntNest color - name \"AN_COMP_INT_COLOR\".\n",
                            "Configuration: invalid AntNest color - name \"AN_COMP_FONT_COLOR\".\n",
                        }));

    // The messages of the first read must go first, or the comparison below would find them too.
    Installed.Frame.Outputs.clear();
    ClearConfigList(VrnDspConfigMain().ANColorBinding);
    VrnDspConfigReadAntNestColours(slots);
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"Configuration: failed to fetch Ant window colors\n"});
}

TEST_F(UiConfigLists, ConstructorsAreFoundByLabelCurvesFirst)
{
    // "Odd" has no label after it, so it forms no pair and is left out without a message.
    SetConfigList(VrnDspConfigMain().CurveConstructors, {"CrvLine", "Line", "PrimBox", "Box", "Odd"});
    SetConfigList(VrnDspConfigMain().SurfaceConstructors,
                  {"SrfSweep", "Sweep", "SrfRuled", "line", "SrfRuled", "Ruled"});
    EXPECT_EQ(VrnDspConfigGetCurveConstructors(),
              (std::vector<VrnDspConstructor>{{"CrvLine", "Line"}, {"PrimBox", "Box"}}));
    // Leading blanks and case are ignored. Both CrvLine ("Line") and SrfRuled ("line") match, and
    // the curve list wins.
    EXPECT_EQ(VrnDspConfigFindConstructor("   LINE"), "CrvLine");
    EXPECT_EQ(VrnDspConfigFindConstructor("Ruled"), "SrfRuled");
    EXPECT_FALSE(VrnDspConfigFindConstructor("Odd").has_value());

    // The result counts failing pairs, not distinct names: SrfRuled fails under two labels and
    // counts twice, which with CrvLine makes 3.
    EXPECT_EQ(VrnDspConfigCheckConstructors(), 3);
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "Configuration: Failed to find curve constructor \"CrvLine\" named \"Line\".\n",
                  "Configuration: Failed to find surface constructor \"SrfRuled\" named \"line\".\n",
                  "Configuration: Failed to find surface constructor \"SrfRuled\" named \"Ruled\".\n",
              }));
}

} // namespace
