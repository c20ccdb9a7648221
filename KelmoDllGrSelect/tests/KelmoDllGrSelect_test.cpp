// Graph Select on the headless harness: a view whose view and projection
// are the identity, so screen x and y are the scene's; three boxes side by
// side; rectangles and sketches dragged with the mouse as a view sends them.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoDllGrSelect.h"
#include "KelmoDllGrSelectRegion.h"
#include "KelmoPluginHarness.h"
#include "attr.h"
#include "prim.h"

namespace
{

// Each test drives the plug-in as a user would: SetUp loads it, puts three boxes in the scene,
// opens the selection function and sends its initial event, in that order. Rectangle and Sketch
// turn coordinates into mouse events through Send, and the plug-in's answer is read back from its
// local data, which Selected turns into a short string to compare. Tests set options straight in
// that same local data before dragging. Names keeps the boxes in the order they were added, so an
// index into it is the box number used in the expected strings.
class GraphSelectTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE));
        // Boxes over x in [-0.9, -0.5], [-0.2, 0.2] and [0.5, 0.9], y in [-0.2, 0.2].
        const double xs[3] = {-0.9, -0.2, 0.5};
        for (double x : xs) {
            const double corner[3] = {x, -0.2, 0};
            Names.push_back(Host.AddObject(PrimGenBOXObject(corner, 0.4, 0.4, 0.1)));
        }
        ASSERT_TRUE(Host.Open("VRN_MDLR_GRAPH_SELECTION", ""));
        ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_INITIAL));
    }
    VrnMdlrGrSelectLclClass *Data()
    {
        // The cast holds only for the function opened in SetUp, whose local data has this type.
        return static_cast<VrnMdlrGrSelectLclClass *>(Host.Record()->LclData());
    }
    bool Send(int Type, double X, double Y, int Modifiers)
    {
        VrnMdlrMouseEventStruct event{};
        event.Type = Type;
        // Window and scene coordinates get the same numbers, which is right only because view and
        // projection are the identity here.
        event.WinX = X, event.WinY = Y;
        event.Coord[0] = X, event.Coord[1] = Y;
        event.Modifiers = Modifiers;
        return Host.Mouse(event);
    }
    void Rectangle(double X1, double Y1, double X2, double Y2)
    {
        // Modifier 2 goes with rectangles and 4 with sketches, on every event of the drag, not
        // just the first.
        Send(1, X1, Y1, 2);
        Send(64, X2, Y2, 2);
        Send(2, X2, Y2, 2);
    }
    void Sketch(std::initializer_list<std::pair<double, double>> Pts)
    {
        Send(1, Pts.begin()->first, Pts.begin()->second, 4);
        for (const auto &[x, y] : Pts)
            Send(64, x, y, 4);
        // The release comes back to the first point, so callers list the corners of a closed
        // outline without repeating the first.
        Send(2, Pts.begin()->first, Pts.begin()->second, 4);
    }
    // The selected objects as box numbers 0-2 ("0 1"), or names of others.
    std::string Selected()
    {
        std::string out;
        for (const auto &[name, polygon] : Data()->Selection) {
            const auto at = std::find(Names.begin(), Names.end(), name);
            // A name not in Names is written out as it is, so an object selected by mistake shows
            // up in the failed comparison instead of vanishing.
            out += (out.empty() ? "" : " ") +
                   (at != Names.end() ? std::to_string(at - Names.begin()) : name);
            // A negative polygon index marks a whole object and adds nothing; face 3 of box 1
            // gives "1.3".
            if (polygon >= 0)
                out += "." + std::to_string(polygon);
        }
        return out;
    }
    void SetEntityKind(int Kind) { Data()->EntityKind.SetIndex(Kind); }
    std::vector<std::string> Names;
    KelmoPluginHarness Host;
};

struct RectCase {
    double X1, Y1, X2, Y2;
    int Partial;
    const char *Expected;
};

TEST_F(GraphSelectTest, RectanglesSelectByContainment)
{
    const RectCase cases[] = {
        {-1, -1, 0.3, 1, 0, "0 1"},       // the two left boxes wholly inside
        {0.3, 1, -1, -1, 0, "0 1"},       // the same dragged the other way
        {-0.6, -1, 0.1, 1, 0, ""},        // only parts of two boxes
        {-0.6, -1, 0.1, 1, 1, "0 1"},     // ... enough with partial containment
        {-0.45, -1, 0.45, 1, 1, "1"},     // the middle one alone
        {-1, 0.5, 1, 1, 1, ""},           // above everything: nothing
    };
    // All cases run on one open function, so each also checks that a rectangle drops the selection
    // before it: the last must turn "1" into "".
    for (const RectCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.X1 << "," << c.Y1 << " - " << c.X2 << "," << c.Y2
                                          << " partial " << c.Partial);
        Data()->PartialContainment = c.Partial;
        Rectangle(c.X1, c.Y1, c.X2, c.Y2);
        EXPECT_EQ(Selected(), c.Expected);
    }
}

TEST_F(GraphSelectTest, ClickWithoutMotionUsesTheClickNotAnOldCorner)
{
    Rectangle(-1, -1, 1, 1);
    EXPECT_EQ(Selected(), "0 1 2");
    Data()->PartialContainment = 1;
    // Press and release with no move between. Were the first drag's corner (-1, -1) still in use,
    // the rectangle up to (0.95, 0.95) would cover all three boxes.
    Send(1, 0.95, 0.95, 2);
    Send(2, 0.95, 0.95, 2);
    EXPECT_EQ(Selected(), "");
}

TEST_F(GraphSelectTest, SketchesAddUpAndARectangleReplacesThem)
{
    Sketch({{-1, -0.5}, {-0.4, -0.5}, {-0.4, 0.5}, {-1, 0.5}});
    EXPECT_EQ(Selected(), "0");
    Sketch({{0.4, -0.5}, {1, -0.5}, {1, 0.5}, {0.4, 0.5}});
    EXPECT_EQ(Selected(), "0 2");
    // This rectangle holds box 1 alone, so any trace of the sketched "0 2" would show.
    Rectangle(-0.3, -1, 0.3, 1);
    EXPECT_EQ(Selected(), "1");
}

TEST_F(GraphSelectTest, PolygonModeListsAnObjectOncePerPolygon)
{
    SetEntityKind(1);
    Data()->PartialContainment = 0;
    Rectangle(-0.3, -1, 0.3, 1);
    // The six faces of the middle box, each whole inside.
    EXPECT_EQ(Selected(), "1.0 1.1 1.2 1.3 1.4 1.5");
}

TEST_F(GraphSelectTest, KindFilterKeepsPointsOutOnlyWhileOptionZeroIsClear)
{
    const double origin[3] = {0, 0.6, 0};
    const std::string point = Host.AddObject(VPGenPTObject(&origin[0], &origin[1], &origin[2]));
    // Kinds without an option of their own give -1, which must not be used as an index into
    // Options.
    EXPECT_EQ(GrSelectKindOption(VP_OBJ_NUMERIC), -1);
    EXPECT_EQ(GrSelectKindOption(VP_OBJ_LIST_OBJ), -1);
    Data()->Kinds.Options[0] = 0;
    // The rectangle also covers the point at (0, 0.6); if it were selected, its name would follow
    // the box numbers.
    Rectangle(-1, -1, 1, 1);
    EXPECT_EQ(Selected(), "0 1 2");
    Data()->Kinds.Options[4] = 0; // polygons off too: nothing
    Rectangle(-1, -1, 1, 1);
    EXPECT_EQ(Selected(), "");
}

TEST_F(GraphSelectTest, CopySelectionNamesTheCopies)
{
    EXPECT_EQ(GrSelectCopyName("BOX_1"), "CP__1");
    // Without an underscore in the name, a fixed name is used.
    EXPECT_EQ(GrSelectCopyName("SPHERE"), "CP_OBJ_SLCT");
    Rectangle(-1, -1, 0.3, 1);
    VrnMdlrFuncInfoStruct *fi = Host.Record();
    // The old name is freed and the new one made with the library's own allocator, as the record
    // holds a plain owned pointer.
    VornFree(Data()->Name);
    Data()->Name = VornStrdup("Sel_2");
    fi->IntermediateWidgetMajor = 7;
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    const VPObjectStruct *copy = nullptr;
    // Both spellings are looked for, so the test does not depend on the case in which the scene
    // keeps the name.
    for (const std::string &name : Host.SceneNames())
        if (name.rfind("Sel", 0) == 0 || name.rfind("SEL", 0) == 0)
            copy = Host.SceneObject(name);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(VPListObjectLength(copy), 2);
    for (int i = 0; i < 2; i++) {
        const std::string expected = GrSelectCopyName(Names[static_cast<size_t>(i)].c_str());
        // Only the start is compared, so the copy's name may carry a suffix.
        EXPECT_EQ(std::string(VPListObjectGet(copy, i)->ObjName).substr(0, expected.size()),
                  expected);
    }
}

TEST_F(GraphSelectTest, SetAttributeTagsTheSelectionAndWarnsOnGraphicsNames)
{
    Rectangle(-1, -1, 0.3, 1);
    Data()->Action.SetIndex(1);
    Data()->AttrType.SetIndex(0);
    Data()->OtherName = VornStrdup("Color");
    Data()->AttrValue = VornStrdup("3");
    Host.Record()->IntermediateWidgetMajor = 12;
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    EXPECT_EQ(AttrGetIntAttrib(Host.SceneObject(Names[0])->Attr, "Color"), 3);
    EXPECT_EQ(AttrGetIntAttrib(Host.SceneObject(Names[1])->Attr, "Color"), 3);
    int warnings = 0;
    for (const std::string &t : Host.StatusTexts())
        warnings += t.find("Warning: setting graphics attributes") != std::string::npos;
    // One warning for each of the two selected boxes, counted before the second call can add
    // texts.
    EXPECT_EQ(warnings, 2);

    VornFree(Data()->AttrValue);
    Data()->AttrValue = VornStrdup("three");
    // The widget number, selection and attribute name are still set from the first call; only the
    // value differs.
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    bool invalid = false;
    for (const std::string &t : Host.StatusTexts())
        invalid = invalid || t.find("Warning: invalid integer attribute value.") != std::string::npos;
    EXPECT_TRUE(invalid);
}

} // namespace
