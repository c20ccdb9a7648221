// Graph Select and Slctv highlight on the headless harness. Graph Select: a
// view whose view and projection are the identity, so screen x and y are the
// scene's; three boxes side by side; rectangles and sketches dragged with
// the mouse as a view sends them.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoDllGrSelect.h"
#include "KelmoDllGrSelectHighlightRule.h"
#include "KelmoDllGrSelectRegion.h"
#include "KelmoPluginHarness.h"
#include "VrnDspSettingsProps.h"
#include "attr.h"
#include "prim.h"

namespace
{

// Drives Graph Select as a user would: boxes are put in the scene, the function is opened, mouse
// events are sent, and the outcome is read from the function's own data. Each test gets a fresh
// fixture, so selections and options do not carry over from one test to another.
class GraphSelectTest : public testing::Test
{
  protected:
    // The plug-in must be loaded before its function can be opened, and Data() is usable only
    // after Open has made the record. The assertions end the set-up at the first step that fails.
    void SetUp() override
    {
        ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE));
        // Boxes over x in [-0.9, -0.5], [-0.2, 0.2] and [0.5, 0.9], y in [-0.2, 0.2].
        const double xs[3] = {-0.9, -0.2, 0.5};
        // The corner is the low end and the sizes are added to it: x = -0.9 with size 0.4 reaches
        // -0.5. The names are kept in this order, so a box's number is its index in Names.
        for (double x : xs) {
            const double corner[3] = {x, -0.2, 0};
            Names.push_back(Host.AddObject(PrimGenBOXObject(corner, 0.4, 0.4, 0.1)));
        }
        ASSERT_TRUE(Host.Open("VRN_MDLR_GRAPH_SELECTION", ""));
        ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_INITIAL));
    }
    VrnMdlrGrSelectLclClass *Data()
    {
        // The cast is unchecked, so it holds only while Graph Select is the function that is open.
        return static_cast<VrnMdlrGrSelectLclClass *>(Host.Record()->LclData());
    }
    bool Send(int Type, double X, double Y, int Modifiers)
    {
        // The remaining fields start at zero. Window and scene coordinates get the same numbers,
        // which is right only because the view and projection are the identity.
        VrnMdlrMouseEventStruct event{};
        event.Type = Type;
        event.WinX = X, event.WinY = Y;
        event.Coord[0] = X, event.Coord[1] = Y;
        event.Modifiers = Modifiers;
        return Host.Mouse(event);
    }
    void Rectangle(double X1, double Y1, double X2, double Y2)
    {
        // One drag is three events: type 1 at the first corner, 64 at the opposite one and 2 there
        // again. Modifier 2 on each of them marks a rectangle, where Sketch uses 4.
        Send(1, X1, Y1, 2);
        Send(64, X2, Y2, 2);
        Send(2, X2, Y2, 2);
    }
    void Sketch(std::initializer_list<std::pair<double, double>> Pts)
    {
        // The first point is sent as the start, as the first motion and again at the end, so the
        // outline comes back to where it began. Pts must hold at least one point, since begin() is
        // read without a check.
        Send(1, Pts.begin()->first, Pts.begin()->second, 4);
        for (const auto &[x, y] : Pts)
            Send(64, x, y, 4);
        Send(2, Pts.begin()->first, Pts.begin()->second, 4);
    }
    // The selected objects as box numbers 0-2 ("0 1"), or names of others.
    std::string Selected()
    {
        std::string out;
        // A negative polygon number stands for a whole object and adds nothing to the text;
        // otherwise it follows a dot, so face 0 of box 1 reads "1.0". The text keeps the
        // selection's order, which the expected strings depend on.
        for (const auto &[name, polygon] : Data()->Selection) {
            const auto at = std::find(Names.begin(), Names.end(), name);
            out += (out.empty() ? "" : " ") +
                   (at != Names.end() ? std::to_string(at - Names.begin()) : name);
            if (polygon >= 0)
                out += "." + std::to_string(polygon);
        }
        return out;
    }
    void SetEntityKind(int Kind) { Data()->EntityKind.SetIndex(Kind); }
    // Scene names of the boxes in the order they were added; names not found here are printed as
    // they are by Selected().
    std::vector<std::string> Names;
    KelmoPluginHarness Host;
};

// Two corners in drag order, the containment mode, and the selection expected in the form that
// Selected() writes.
struct RectCase {
    double X1, Y1, X2, Y2;
    int Partial;
    const char *Expected;
};

TEST_F(GraphSelectTest, RectanglesSelectByContainment)
{
    // The numbers sit between the box edges on purpose. From -0.6 to 0.1 the region takes in the
    // edge of box 0 at -0.5 and that of box 1 at -0.2, but neither box as a whole. From -0.45 to
    // 0.45 it misses box 0, which ends at -0.5, and box 2, which starts at 0.5.
    const RectCase cases[] = {
        {-1, -1, 0.3, 1, 0, "0 1"},       // the two left boxes wholly inside
        {0.3, 1, -1, -1, 0, "0 1"},       // the same dragged the other way
        {-0.6, -1, 0.1, 1, 0, ""},        // only parts of two boxes
        {-0.6, -1, 0.1, 1, 1, "0 1"},     // ... enough with partial containment
        {-0.45, -1, 0.45, 1, 1, "1"},     // the middle one alone
        {-1, 0.5, 1, 1, 1, ""},           // above everything: nothing
    };
    // The cases run on one fixture without clearing between them, so they also show that each
    // rectangle replaces the last selection: the third case must turn "0 1" into nothing.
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
    // This drag leaves corners behind that the later click must not reuse. Were (-1, -1) still in
    // force, the region would reach from there to (0.95, 0.95) and cover the boxes again.
    Rectangle(-1, -1, 1, 1);
    EXPECT_EQ(Selected(), "0 1 2");
    // Partial containment makes the check strict, as a single vertex inside would be enough to
    // select. The click lies beyond the boxes, which end at x = 0.9 and y = 0.2.
    Data()->PartialContainment = 1;
    Send(1, 0.95, 0.95, 2);
    Send(2, 0.95, 0.95, 2);
    EXPECT_EQ(Selected(), "");
}

TEST_F(GraphSelectTest, SketchesAddUpAndARectangleReplacesThem)
{
    // The first outline spans x from -1 to -0.4 and holds box 0 alone; the second spans 0.4 to 1
    // and holds box 2. The rectangle at the end must drop both and leave just the middle box.
    Sketch({{-1, -0.5}, {-0.4, -0.5}, {-0.4, 0.5}, {-1, 0.5}});
    EXPECT_EQ(Selected(), "0");
    Sketch({{0.4, -0.5}, {1, -0.5}, {1, 0.5}, {0.4, 0.5}});
    EXPECT_EQ(Selected(), "0 2");
    Rectangle(-0.3, -1, 0.3, 1);
    EXPECT_EQ(Selected(), "1");
}

TEST_F(GraphSelectTest, PolygonModeListsAnObjectOncePerPolygon)
{
    // With this kind the selection holds pairs of object name and polygon number, so the same name
    // comes back once for each face that passes the containment test.
    SetEntityKind(1);
    Data()->PartialContainment = 0;
    Rectangle(-0.3, -1, 0.3, 1);
    // The six faces of the middle box, each whole inside.
    EXPECT_EQ(Selected(), "1.0 1.1 1.2 1.3 1.4 1.5");
}

TEST_F(GraphSelectTest, KindFilterKeepsPointsOutOnlyWhileOptionZeroIsClear)
{
    // The point lies above the boxes but well within the rectangle used below, so the kind filter
    // alone can keep it out.
    const double origin[3] = {0, 0.6, 0};
    const std::string point = Host.AddObject(VPGenPTObject(&origin[0], &origin[1], &origin[2]));
    // Numbers and lists have no option of their own, which the function reports as -1 rather than
    // as an index into Options.
    EXPECT_EQ(GrSelectKindOption(VP_OBJ_NUMERIC), -1);
    EXPECT_EQ(GrSelectKindOption(VP_OBJ_LIST_OBJ), -1);
    // Option 0 rules points and option 4 polygon objects, as GrSelectKindOption numbers them. The
    // boxes are polygon objects, so they stay selected until option 4 is cleared as well.
    Data()->Kinds.Options[0] = 0;
    Rectangle(-1, -1, 1, 1);
    EXPECT_EQ(Selected(), "0 1 2");
    Data()->Kinds.Options[4] = 0; // polygons off too: nothing
    Rectangle(-1, -1, 1, 1);
    EXPECT_EQ(Selected(), "");
}

TEST_F(GraphSelectTest, CopySelectionNamesTheCopies)
{
    EXPECT_EQ(GrSelectCopyName("BOX_1"), "CP__1");
    EXPECT_EQ(GrSelectCopyName("SPHERE"), "CP_OBJ_SLCT");
    // Takes boxes 0 and 1, which is why two copies are expected below.
    Rectangle(-1, -1, 0.3, 1);
    VrnMdlrFuncInfoStruct *fi = Host.Record();
    // The name belongs to the function's data, so the old string is freed and the new one made
    // with the kernel's own allocator; a plain literal could not be freed later.
    VornFree(Data()->Name);
    Data()->Name = VornStrdup("Sel_2");
    // Index of the "Copy Selection" row in the parameter table; the intermediate event then acts
    // as a press of that button.
    fi->IntermediateWidgetMajor = 7;
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    const VPObjectStruct *copy = nullptr;
    // Looks for the result by its first letters in either spelling, so the test does not depend on
    // the exact name the scene gives it. If several match, the last one is used.
    for (const std::string &name : Host.SceneNames())
        if (name.rfind("Sel", 0) == 0 || name.rfind("SEL", 0) == 0)
            copy = Host.SceneObject(name);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(VPListObjectLength(copy), 2);
    // Only the leading part of each copy's name is compared, so anything the scene may append is
    // accepted. The copies must come in the order of the selection.
    for (int i = 0; i < 2; i++) {
        const std::string expected = GrSelectCopyName(Names[static_cast<size_t>(i)].c_str());
        EXPECT_EQ(std::string(VPListObjectGet(copy, i)->ObjName).substr(0, expected.size()),
                  expected);
    }
}

TEST_F(GraphSelectTest, SetAttributeTagsTheSelectionAndWarnsOnGraphicsNames)
{
    Rectangle(-1, -1, 0.3, 1);
    // Sets up an int attribute with a typed name: "Color" with the value "3", which must be
    // converted from text before it is set.
    Data()->Action.SetIndex(1);
    Data()->AttrType.SetIndex(0);
    Data()->OtherName = VornStrdup("Color");
    Data()->AttrValue = VornStrdup("3");
    // Index of the "Set Attribute" row, counted as for the copy button.
    Host.Record()->IntermediateWidgetMajor = 12;
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    EXPECT_EQ(AttrGetIntAttrib(Host.SceneObject(Names[0])->Attr, "Color"), 3);
    EXPECT_EQ(AttrGetIntAttrib(Host.SceneObject(Names[1])->Attr, "Color"), 3);
    int warnings = 0;
    // Each matching text adds 1. Two are expected because two boxes are selected and the warning
    // is given for each.
    for (const std::string &t : Host.StatusTexts())
        warnings += t.find("Warning: setting graphics attributes") != std::string::npos;
    EXPECT_EQ(warnings, 2);

    // The pressed button is still row 12, so changing the value and sending the event again is
    // enough to try text that is no integer.
    VornFree(Data()->AttrValue);
    Data()->AttrValue = VornStrdup("three");
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    bool invalid = false;
    for (const std::string &t : Host.StatusTexts())
        invalid = invalid || t.find("Warning: invalid integer attribute value.") != std::string::npos;
    EXPECT_TRUE(invalid);
}

// Selective highlighting. Three leaves in a list: "Temp" 5 and 1.500001 on
// A, 6 and 1.5001 on B, none on C; all carry a scene link as the scene's
// own objects do.
constexpr VornAttrIDType kTreeStateAttr = 339;

// Builds a new list that the caller must free or hand to the scene. The two reals lie on either
// side of the 1e-5 tolerance around 1.5: 1.500001 is off by 0.000001 and meets it, 1.5001 is off
// by 0.0001 and does not.
VPObjectStruct *ThreeLeaves()
{
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    const struct {
        const char *Name;
        int Int;
        double Real;
    } leaves[] = {{"A", 5, 1.500001}, {"B", 6, 1.5001}, {"C", 0, 0}};
    for (const auto &leaf : leaves) {
        const double corner[3] = {0, 0, 0};
        VPObjectStruct *box = PrimGenBOXObject(corner, 1, 1, 1);
        VPSetObjectName(box, leaf.Name);
        // An Int of 0 marks the leaf that gets none of the three attributes, so C shows how a leaf
        // without the attribute is treated.
        if (leaf.Int != 0) {
            AttrSetObjectIntAttrib(box, "Temp", leaf.Int);
            AttrSetObjectRealAttrib(box, "Heat", leaf.Real);
            AttrSetObjectStrAttrib(box, "Part", leaf.Name);
        }
        AttrIDSetObjectIntAttrib(box, kTreeStateAttr, 1);
        VPListObjectAppend(list, box);
    }
    return list;
}

// Joins the names of the leaves for which Marked holds, such as "BC". A null list gives an empty
// text, so an extraction that found nothing can be compared like the others.
std::string Leaves(const VPObjectStruct *List, bool (*Marked)(const VPObjectStruct *))
{
    std::string out;
    for (int i = 0; List != nullptr && i < VPListObjectLength(List); i++)
        if (Marked(VPListObjectGet(List, i)))
            out += VPListObjectGet(List, i)->ObjName;
    return out;
}

bool Transparent(const VPObjectStruct *Obj)
{
    // Reading an absent real attribute gives a value that is not below this threshold, so the
    // comparison asks whether the attribute is set at all, whatever its value.
    return AttrIDGetObjectRealAttrib(Obj, 620) < VORN_ATTR_MISSING_REAL_TEST;
}
bool Coloured(const VPObjectStruct *Obj)
{
    int r = 0, g = 0, b = 0;
    // Checks for the one colour the rule test puts in the slot of the scheme under test; a leaf
    // with another colour does not count.
    return AttrIDGetObjectRGBColor(Obj, &r, &g, &b) && r == 10 && g == 20 && b == 30;
}
bool Wide(const VPObjectStruct *Obj)
{
    // An exact comparison is fine here, because 4.0 is the very width given to the rule and has an
    // exact binary form.
    return AttrIDGetObjectRealAttrib(Obj, 285) == 4.0;
}
bool Tagged(const VPObjectStruct *Obj)
{
    return AttrIDGetObjectIntAttrib(Obj, kTreeStateAttr) != VORN_ATTR_MISSING_INT;
}
bool Any(const VPObjectStruct *)
{
    return true;
}

TEST(SelectiveHighlightRule, ConditionsAndSchemesOnEveryLeaf)
{
    // The middle texts list the leaves expected to carry each mark. Extracted is null for schemes
    // that change the copy in place; an empty text means an extraction that finds no leaf.
    struct Case {
        int Condition;
        const char *Name, *Value;
        int Scheme;
        const char *Transparent, *Coloured, *Wide, *Extracted;
    };
    using R = GrSelectHighlightRule;
    const Case cases[] = {
        // The others fade; the meeting leaf stays opaque.
        {R::kIntAttr, "Temp", "5", R::kTransparent, "BC", "", "", nullptr},
        // A real within 1e-5 meets; 1.5001 does not.
        {R::kRealAttr, "Heat", "1.5", R::kHighlight1, "", "A", "", nullptr},
        {R::kStringAttr, "Part", "B", R::kHighlight2, "", "B", "", nullptr},
        {R::kIntAttr, "Temp", "6", R::kHighlight3, "", "B", "B", nullptr},
        {R::kIntAttr, "Temp", "5", R::kExtract, "", "", "", "A"},
        {R::kIntAttr, "Temp", "9", R::kExtract, "", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Name) + "=" + c.Value + " scheme " + std::to_string(c.Scheme));
        R rule;
        rule.Condition = c.Condition;
        rule.AttrName = c.Name;
        rule.Scheme = c.Scheme;
        rule.HighlightValue = 0.9;
        // Every slot first gets a decoy colour, then the slot of the tested scheme gets 10, 20,
        // 30. A leaf painted from the wrong slot therefore fails the check instead of passing by
        // chance.
        for (VrnDspRGBColorStruct &colour : rule.Colours)
            colour = VrnDspRGBColorStruct(90, 90, 90);
        rule.Colours[c.Scheme == R::kHighlight2 ? 1 : c.Scheme == R::kHighlight3 ? 2 : 0] =
            VrnDspRGBColorStruct(10, 20, 30);
        rule.Highlight3Width = 4.0;
        // Must come after Condition is set, since the condition decides which type the text is
        // read as.
        ASSERT_TRUE(rule.ReadValue(c.Value));
        VPObjectStruct *copy = ThreeLeaves();
        VPObjectStruct *result = GrSelectApplyHighlight(copy, rule);
        if (c.Extracted == nullptr) {
            ASSERT_EQ(result, copy);
            EXPECT_EQ(Leaves(result, Transparent), c.Transparent);
            EXPECT_EQ(Leaves(result, Coloured), c.Coloured);
            EXPECT_EQ(Leaves(result, Wide), c.Wide);
            if (c.Scheme == R::kTransparent) {
                // Leaf 1 is B, whose "Temp" is 6 and so does not meet the condition; it must carry
                // exactly the rule's HighlightValue.
                EXPECT_EQ(AttrIDGetObjectRealAttrib(VPListObjectGet(result, 1), 620), 0.9);
            }
        } else {
            // An extraction returns a list of its own, so it is freed here and the copy separately
            // below. For "Temp" = 9 the result is null and there is only the copy to free.
            EXPECT_EQ(Leaves(result, Any), c.Extracted);
            if (result != nullptr) {
                VPFreeObject(result);
            }
        }
        // The copy keeps none of the scene's own state.
        EXPECT_EQ(Leaves(copy, Tagged), "");
        VPFreeObject(copy);
    }

    // A new rule starts with the int condition, so "five" is refused as no number and "5x" for
    // what follows the digit. For a real, "1.5.2" fails in the same way, while blanks around "2.5"
    // are accepted.
    R rule;
    EXPECT_FALSE(rule.ReadValue("five"));
    EXPECT_FALSE(rule.ReadValue("5x"));
    rule.Condition = R::kRealAttr;
    EXPECT_FALSE(rule.ReadValue("1.5.2"));
    EXPECT_TRUE(rule.ReadValue(" 2.5 "));
}

// Runs the whole function through the host, where the rule test above works on bare objects. This
// covers what the rule cannot show: the configuration's colours, the result object, the visibility
// of the chosen object and the warnings.
class SelectiveHighlightTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE));
        // The list is added as one object, so Chosen names the list and its leaves are reached by
        // index: 0 for A, 1 for B and 2 for C.
        Chosen = Host.AddObject(ThreeLeaves());
        ASSERT_TRUE(Host.Open("VRN_MDLR_SELECTIVE_HIGHLIGHT", ""));
        ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_INITIAL));
    }
    VrnMdlrSelectiveHighlightLclClass *Data()
    {
        return static_cast<VrnMdlrSelectiveHighlightLclClass *>(Host.Record()->LclData());
    }
    // The panel's values set and the function run with Event (Ok commits
    // the result).
    void Run(int Condition, const char *Name, const char *Value, int Scheme,
             int Event = VRN_MDLR_EVENT_INTERMEDIATE)
    {
        VrnMdlrSelectiveHighlightLclClass *data = Data();
        // Sets the input directly, as if the user had picked the object in the panel. The object
        // is looked up by name on each run.
        data->Object.Set(Host.SceneObject(Chosen), nullptr);
        data->Condition.SetIndex(Condition);
        // Both strings are owned by the data, so the old ones are freed before the kernel's
        // allocator makes their successors.
        VornFree(data->AttributeName);
        VornFree(data->AttrValue);
        data->AttributeName = VornStrdup(Name);
        data->AttrValue = VornStrdup(Value);
        data->Scheme.SetIndex(Scheme);
        Host.Call(Event);
    }
    bool Warned(const std::string &Text) const
    {
        // Accepts the text anywhere within a status line, so a prefix added to the message does
        // not matter.
        for (const std::string &t : Host.StatusTexts())
            if (t.find(Text) != std::string::npos)
                return true;
        return false;
    }
    KelmoPluginHarness Host;
    std::string Chosen;
};

// The configuration's first highlight colour lands on the meeting leaf of a
// copy shown as the result; the chosen object is hidden and unchanged.
TEST_F(SelectiveHighlightTest, HighlightsACopyInTheConfigurationsColour)
{
    const VrnDspConfigPanelPropsStruct *config = KelmoMdlrDllGetConfigProps(Host.Record());
    ASSERT_NE(config, nullptr);
    // Taken by value before the run, so the comparison rests on the colour that was configured
    // beforehand.
    const VrnDspRGBColorStruct expected = config->HighlightColor[0];
    Run(GrSelectHighlightRule::kIntAttr, "Temp", "5", GrSelectHighlightRule::kHighlight1,
        VRN_MDLR_EVENT_OK);
    const VPObjectStruct *result = Host.Result("SlctvHigh");
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(VPListObjectLength(result), 3);
    auto colour = [](const VPObjectStruct *Obj) {
        int r = -1, g = -1, b = -1;
        AttrIDGetObjectRGBColor(Obj, &r, &g, &b);
        return std::vector<int>{r, g, b};
    };
    const std::vector<int> highlight = {expected.Red, expected.Green, expected.Blue};
    // Leaf 0 has "Temp" 5 and gets the colour; leaf 1 has 6 and must not. The last check looks at
    // leaf 0 of the chosen object itself, which would be coloured if the function had worked on
    // the original instead of a copy.
    EXPECT_EQ(colour(VPListObjectGet(result, 0)), highlight);
    EXPECT_NE(colour(VPListObjectGet(result, 1)), highlight);
    EXPECT_FALSE(Host.IsVisible(Chosen));
    EXPECT_NE(colour(VPListObjectGet(Host.SceneObject(Chosen), 0)), highlight);
}

TEST_F(SelectiveHighlightTest, NothingToExtractOrAnUnreadableValueChangesNothing)
{
    // The number of scene objects is the measure for the whole test: a result inserted by one of
    // the three runs would raise it.
    const size_t objects = Host.SceneNames().size();
    // No leaf has "Temp" 9, so the extraction yields nothing, and the chosen object must not be
    // hidden in favour of a result that does not exist.
    Run(GrSelectHighlightRule::kIntAttr, "Temp", "9", GrSelectHighlightRule::kExtract);
    EXPECT_EQ(Host.SceneNames().size(), objects);
    EXPECT_TRUE(Host.IsVisible(Chosen));

    // The two unreadable values use different conditions, and their warnings name different types,
    // so the second check cannot be met by the first run's message.
    Run(GrSelectHighlightRule::kIntAttr, "Temp", "five", GrSelectHighlightRule::kHighlight1);
    EXPECT_TRUE(Warned("Warning: expects 'int' as attribute value."));
    Run(GrSelectHighlightRule::kRealAttr, "Heat", "hot", GrSelectHighlightRule::kHighlight1);
    EXPECT_TRUE(Warned("Warning: expects 'real' as attribute value."));
    EXPECT_EQ(Host.SceneNames().size(), objects);
    EXPECT_TRUE(Host.IsVisible(Chosen));
}

} // namespace
