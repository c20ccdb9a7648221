// The component box: its height and input points by input count and icon,
// the title cut to fit, kind names, copies without wires, the colour table.
#include <gtest/gtest.h>

#include "AntNestTestSupport.h"
#include "BaseTestSupport.h"
#include "VrnDspANColours.h"
#include "VrnDspANComponent.h"
#include "VrnDspANNumeric.h"

namespace
{

// An XPM image of 2 by 2 pixels in one colour, with one character per pixel. The tests only need
// an icon to be present: it widens the 80 unit box to 125 and gives it a height of at least 50.
const char *const kIcon[] = {"2 2 1 1", ". c #FF0000", "..", ".."};

// A plain component (the base behaviour alone).
class PlainComponent : public VrnDspANComponentClass
{
  public:
    // The inputs are added one at a time after the base is built without them, so the heights and
    // port positions the tests read are those left by the last AddInput.
    PlainComponent(int Inputs, const char *const *Icon, const char *Title = "Plain")
        : VrnDspANComponentClass(100.0, 200.0, 0, kVrnDspANKindFunction, 80.0, Title, 1, 2.0,
                                 VrnDspANColourOf(AN_COMP_RECT_COLOR), Icon, 7)
    {
        for (int i = 0; i < Inputs; i++)
            AddInput(VrnDspANColourOf(AN_COMP_REAL_COLOR), "in");
    }
    // Adds nothing to the base's copying, so the copy test sees the base's own rules on wires and
    // targets. Clone hands the new object to its caller, who must delete it.
    PlainComponent(const PlainComponent &Other) = default;
    VrnDspANComponentClass *Clone() const override { return new PlainComponent(*this); }
};

} // namespace

TEST(AntNestComponent, HeightAndInputPointsFollowInputsAndIcon)
{
    // Declared before the components so that it is destroyed after them: its constructor installs
    // it as the text service and its destructor sets the service back to null.
    FixedWidthServices text;
    struct Case {
        int Inputs;
        bool Icon;
        double Height;
        std::vector<double> InputDrops; // Top - y of each input
        double Width;
    };
    // Ports lie 20 apart with 12 above the first and below the last, so three inputs need 12 + 40
    // + 12 = 64. An icon raises a lower box to 50 and the ports stay centred: two inputs need 44,
    // the spare 6 is split, and the drops 12 and 32 become 15 and 35.
    const Case cases[] = {
        {0, false, 24, {}, 80},
        {1, false, 24, {12}, 80},
        {3, false, 64, {12, 32, 52}, 80},
        {1, true, 50, {25}, 125},
        {2, true, 50, {15, 35}, 125},
        {3, true, 64, {12, 32, 52}, 125}, // tall enough: the icon changes nothing
    };
    for (const Case &c : cases) {
        PlainComponent component(c.Inputs, c.Icon ? kIcon : nullptr);
        SCOPED_TRACE(testing::Message() << c.Inputs << " inputs, icon " << c.Icon);
        EXPECT_EQ(component.BodyHeight, c.Height);
        // Y grows upwards, so the bottom is the smaller value.
        EXPECT_EQ(component.Bottom, component.Top - c.Height);
        EXPECT_EQ(component.Width, c.Width);
        EXPECT_EQ(component.Right, component.Left + c.Width);
        const std::vector<double> ys = component.GetInputPortYs();
        // Stops here on a wrong count, since the loop below indexes both lists by the same i.
        ASSERT_EQ(ys.size(), c.InputDrops.size());
        for (size_t i = 0; i < ys.size(); i++)
            EXPECT_EQ(component.Top - ys[i], c.InputDrops[i]);
    }
}

TEST(AntNestComponent, LongTitleIsCutToTheLongestPrefixThatFits)
{
    FixedWidthServices text;
    const std::string title = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"; // 30 characters
    PlainComponent component(1, nullptr, title.c_str());
    EXPECT_EQ(component.Title, title); // the full title is kept
    // 7 units a character, Width + 20 = 100: 14 characters (98) fit, 15 do not.
    EXPECT_EQ(component.TitleWidth(), 14 * 7.0);

    // With an icon the box is 125 wide: 17 characters would fit 145, but no
    // more than 17 are ever shown.
    PlainComponent wide(1, kIcon, title.c_str());
    // By width alone 20 characters (140) would fit in 145, so it is the limit of 17 that decides
    // here.
    EXPECT_EQ(wide.TitleWidth(), 17 * 7.0);
}

TEST(AntNestComponent, KindNamesOfVectorsDependOnTheirValueCount)
{
    FixedWidthServices text;
    // One array serves all three slider components; the count passed last, 1 or 3, tells how many
    // values belong to each.
    const VrnDspANSliderInit values[3] = {{0, -1, 1}, {0, -1, 1}, {0, -1, 1}};
    VrnDspANComponentVecClass one(values, 0, 0, kVrnDspANRealSliderCommand, 1);
    VrnDspANComponentVecClass three(values, 0, 0, kVrnDspANVectorCommand, 3);
    VrnDspANComponentIntVecClass integer(values, 0, 0, kVrnDspANIntSliderCommand, 1);
    VrnDspANComponentCheckBoxClass box(1, 0, 0, kVrnDspANCheckBoxCommand);
    EXPECT_STREQ(one.GetKindName(), "Numeric");
    EXPECT_STREQ(three.GetKindName(), "Vector");
    EXPECT_STREQ(integer.GetKindName(), "Integer Vector");
    EXPECT_STREQ(box.GetKindName(), "CheckBox");
    EXPECT_EQ(one.Title, "Real Slider");
    EXPECT_EQ(three.Title, "Vector");
    // The body colour follows the value count as the kind name does. One channel is compared for
    // each.
    EXPECT_EQ(three.BodyColour.Red, VrnDspANColourOf(AN_COMP_VEC_COLOR).Red);
    EXPECT_EQ(one.BodyColour.Green, VrnDspANColourOf(AN_COMP_REAL_COLOR).Green);
}

TEST(AntNestComponent, CopyKeepsTheBoxButNoWiresOrTargets)
{
    FixedWidthServices text;
    const VrnDspANSliderInit value{0, -1, 1};
    VrnDspANComponentVecClass source(&value, 0, 0, kVrnDspANRealSliderCommand, 1);
    PlainComponent target(3, kIcon, "Target");
    // Wiring is recorded at both ends: the input holds its source, and the source lists the
    // target.
    target.ConnectInput(1, &source, false, false);
    ASSERT_EQ(source.Targets.Entries.size(), 1u);

    std::unique_ptr<VrnDspANComponentClass> copy(target.Clone());
    EXPECT_EQ(copy->Left, target.Left);
    EXPECT_EQ(copy->Top, target.Top);
    EXPECT_EQ(copy->Bottom, target.Bottom);
    EXPECT_EQ(copy->Width, target.Width);
    EXPECT_EQ(copy->Title, "Target");
    EXPECT_EQ(copy->NumInputs, 3);
    for (const auto &input : copy->Inputs) {
        EXPECT_EQ(input->Source, nullptr);
        EXPECT_EQ(input->Wire, nullptr);
        EXPECT_NE(input->Label, nullptr);
    }
    // The other end of the wire: a copied source must not list the target, which still takes its
    // input from the original.
    std::unique_ptr<VrnDspANComponentClass> sourceCopy(source.Clone());
    EXPECT_TRUE(sourceCopy->Targets.Entries.empty());
    // The original's wiring is untouched by the copy.
    EXPECT_EQ(target.Inputs[1]->Source, &source);
}

TEST(AntNestComponent, DeletingASourceRemovesEveryWireItFed)
{
    FixedWidthServices text;
    const VrnDspANSliderInit value{0, -1, 1};
    // Declared outside the block so that it outlives the source, whose destructor has to clear the
    // wires.
    PlainComponent target(3, nullptr);
    {
        VrnDspANComponentVecClass source(&value, 0, 0, kVrnDspANRealSliderCommand, 1);
        target.ConnectInput(0, &source, false, false);
        // The same source feeds two inputs, so clearing just the first match would leave input 2
        // pointing at a destroyed component.
        target.ConnectInput(2, &source, false, false);
        EXPECT_EQ(target.CountWiredInputs(), 2);
    }
    EXPECT_EQ(target.CountWiredInputs(), 0);
    EXPECT_EQ(target.Inputs[2]->Wire, nullptr);
}

TEST(AntNestComponent, ColoursAreSetByNameIgnoringCase)
{
    // The colour table is shared by the whole program, so the test starts from the defaults and
    // restores them at the end.
    VrnDspANResetColours();
    EXPECT_TRUE(VrnDspANSetColourByName("an_comp_int_color", 255, 0, 51));
    EXPECT_EQ(VrnDspANColourOf(AN_COMP_INT_COLOR).Red, 1.0);
    // Channels given as 0 to 255 are stored as 0 to 1, so 51 becomes 0.2.
    EXPECT_EQ(VrnDspANColourOf(AN_COMP_INT_COLOR).Blue, 51 / 255.0);
    // Held by value, so a change made by the refused call would show up against it.
    const VrnDspAntNestColourTable before = VrnDspANColorTable();
    EXPECT_FALSE(VrnDspANSetColourByName("AN_COMP_NO_SUCH_COLOR", 1, 2, 3));
    for (int slot = 0; slot < kVrnDspAntNestColourCount; slot++)
        EXPECT_EQ(VrnDspANColourOf(slot).Red, before[static_cast<size_t>(slot)].Red);
    VrnDspANResetColours();
    EXPECT_EQ(VrnDspANColourOf(AN_COMP_INT_COLOR).Red, 0.79);
}

TEST(AntNestComponent, DrawingPutsBodyPortsAndTitleWhereTheBoxIs)
{
    FixedWidthServices text;
    PlainComponent component(2, nullptr, "Title");
    RecordingPainter painter;
    component.Draw(painter);
    // Two input circles at the left edge, the output at the right middle.
    ASSERT_EQ(painter.Circles.size(), 3u);
    EXPECT_EQ(painter.Circles[0][0], component.Left);
    // Two inputs without an icon make a box 44 high, with ports 12 and 32 below the top.
    EXPECT_EQ(painter.Circles[1][1], component.Top - 32);
    EXPECT_EQ(painter.Circles[2][0], component.Right);
    EXPECT_EQ(painter.Circles[2][1], (component.Top + component.Bottom) / 2);
    ASSERT_EQ(painter.Polygons.size(), 1u);
    EXPECT_EQ(painter.PolygonColours[0].Red, VrnDspANColourOf(AN_COMP_RECT_COLOR).Red);
    // The labels and then the title, centred 10 above the box.
    ASSERT_EQ(painter.Texts.size(), 3u);
    EXPECT_EQ(painter.Texts[2][1], component.Top + 10);
    // The five characters are 35 wide and 35 / 2 is an integer division, so the title starts 17
    // left of the centre, not 17.5.
    EXPECT_EQ(painter.Texts[2][0], (component.Left + component.Right) / 2 - 35 / 2);

    component.SetSelected(true);
    painter.Group = true;
    component.Draw(painter);
    // The recorder keeps adding to its lists, and the first drawing made exactly one polygon, so
    // index 1 is the first polygon of the second drawing.
    EXPECT_EQ(painter.PolygonColours[1].Blue, VrnDspANColourOf(AN_COMP_HIGHLIGHT4_COLOR).Blue);
}
