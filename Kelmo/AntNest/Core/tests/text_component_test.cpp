// Text-valued sources: what the value box shows, choices, the file dialog
// the name options ask for, object selections that check and hide their
// object, and the one-target rule of file names and object selections.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "AntNestTestSupport.h"
#include "BaseTestSupport.h"
#include "ModelerTestSupport.h"
#include "VrnDspANScene.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspTestMode.h"

namespace
{

// Tests the components whose value is text: strings, file names, choices and object selections.
// Some are built alone to check their value and shown text, others are added to the scene and then
// clicked or wired to a Sink. Questions take their answers from the test queue, and an empty queue
// means Cancel. Text collects the status messages that the tests compare, and SceneDb holds the
// objects that selections name. Scene is declared last so that it is destroyed before both.
class AntNestTextTest : public testing::Test
{
  protected:
    void TearDown() override
    {
        // The components go first, while the database and services still exist. The answer queue
        // is reached through static calls and outlives the fixture, so an answer left in it could
        // be taken by the next test.
        Scene.Clear();
        VrnDspTestMode::ClearAnswers();
    }
    // Both clicks of a connection from Source's output to Target's input.
    void Wire(VrnDspANComponentClass *Source, VrnDspANComponentClass *Target, int Input)
    {
        // Connect works on the selected component, so each click needs its own selection. The
        // first click arms the output and the second ends at the input.
        Scene.DeselectAll();
        Scene.SelectComponent(Source);
        Scene.Connect(Source->Right, (Source->Top + Source->Bottom) / 2);
        Scene.DeselectAll();
        Scene.SelectComponent(Target);
        Scene.Connect(Target->Left, Target->InputPoint(Input)[1]);
    }

    FixedWidthServices Text;
    ScopedTestMode TestMode{true};
    ScopedSceneDb SceneDb;
    VrnDspANSceneClass Scene;
};

// A function-like target whose inputs take objects (curves) or file names.
class Sink : public VrnDspANComponentClass
{
  public:
    Sink(uint64_t Type)
        : VrnDspANComponentClass(400, 0, 0, kVrnDspANKindFunction, 80.0, "Sink", 1, 2.0,
                                 VrnDspANColourOf(AN_COMP_RECT_COLOR), nullptr, -1),
          Word(Type)
    {
        // One input is enough here. Its accepted type comes from Word, which each test chooses:
        // 0x40 for a curve or 0x2000000 for a file name.
        AddInput(VrnDspANColourOf(AN_COMP_TEXT_COLOR), nullptr);
    }
    VrnDspANComponentClass *Clone() const override { return new Sink(*this); }
    uint64_t GetInputParamType(int) const override { return Word; }
    uint64_t Word;
};

} // namespace

TEST_F(AntNestTextTest, TheValueBoxShowsTheLastPathPartFittedToTheBox)
{
    struct Case {
        const char *Value;
        const char *Shown;
    } cases[] = {
        {"", "String"}, // an empty value shows the title
        {"/a/b/long_file_name.vtd", "long_file_nam"}, // after the last "/", 13 characters
        {"short", "short"},
    };
    for (const Case &c : cases) {
        // Only the shown text is shortened. "long_file_name.vtd" has 18 characters and is cut to
        // 13, while Value keeps the whole path.
        VrnDspANComponentStringClass string(0, 0, 294, false, c.Value);
        EXPECT_EQ(string.ShownText(), c.Shown) << c.Value;
        EXPECT_EQ(string.Value, c.Value);
    }
    // Text wider than 116 units loses characters until it fits: at 10 units
    // a character, 13 become 11.
    struct TenWide : FixedWidthServices {
        // The text is replaced by a straight line from (0, 0) to (10 x length, 10), since only the
        // extent of its box matters for fitting.
        VPObjectStruct *MakeTextGeometry(const char *T, double, double) override
        {
            const size_t length = std::strlen(T);
            const double xs[2] = {0.0, 10.0 * static_cast<double>(length)}, ys[2] = {0.0, 10.0};
            CagdCrvStruct *line = BzrCrvNew(2, CAGD_PT_E3_TYPE);
            for (int i = 0; i < 2; i++) {
                // Points[1] to Points[3] hold X, Y and Z; index 0 is the place of the weight,
                // which this curve type does not have.
                line->Points[1][i] = xs[i];
                line->Points[2][i] = ys[i];
                line->Points[3][i] = 0.0;
            }
            return VPGenCRVObject(line);
        }
    } tenWide;
    // The 16 characters are first cut to 13, which is 130 units. Then 12 make 120, still over 116,
    // and 11 make 110, which fits.
    VrnDspANComponentStringClass fitted(0, 0, 294, false, "abcdefghijklmnop");
    EXPECT_EQ(fitted.ShownText(), "abcdefghijk");
}

TEST_F(AntNestTextTest, SelectionsPickTheirChoiceByExactText)
{
    VrnDspANComponentSelectionClass selection(0, 0, 296, "Open (Clamped);Float;Periodic;General",
                                              2);
    // Indices count from 0, so 2 is the third choice.
    EXPECT_EQ(selection.Value, "Periodic");
    EXPECT_EQ(selection.ShownText(), "Periodic");
    selection.SetValueFromString("Float");
    EXPECT_EQ(selection.SelectedIndex, 1);
    // The comparison is case-sensitive. A text that matches no choice sets the index to -1, and
    // the box falls back to the title.
    selection.SetValueFromString("float");
    EXPECT_EQ(selection.SelectedIndex, -1);
    EXPECT_EQ(selection.ShownText(), "Selection");
    EXPECT_EQ(selection.GetChoicesText(), "Open (Clamped);Float;Periodic;General");

    selection.SetSelected(3);
    // Clone returns a raw pointer, so the unique_ptr takes care of deleting it. The copy must
    // carry both the index and the list of choices.
    std::unique_ptr<VrnDspANComponentClass> copy(selection.Clone());
    auto *same = static_cast<VrnDspANComponentSelectionClass *>(copy.get());
    EXPECT_EQ(same->SelectedIndex, 3);
    EXPECT_EQ(same->GetChoicesText(), selection.GetChoicesText());

    VrnDspANComponentSelectionClass empty(0, 0, 296, nullptr, 0);
    // A null list is treated like an empty text, which splits into one empty choice rather than
    // none.
    EXPECT_EQ(empty.Choices.size(), 1u); // one empty choice
    EXPECT_EQ(empty.GetChoicesText(), "");
}

TEST_F(AntNestTextTest, NameOptionsChooseTheFileDialog)
{
    struct Case {
        const char *Options;
        const char *Message;
        const char *Wildcard;
        bool Save, MustExist;
    } cases[] = {
        {"RE:Febio Template (*.feb)|*.feb", "Please choose a file name to read",
         "Febio Template (*.feb)|*.feb", false, true},
        {"W:XML file (*.xml)|*.xml", "Please choose a file name to write", "XML file (*.xml)|*.xml",
         true, false},
        {"", "Please choose a file name to ", "", false, false},
        {"IG", "Please choose a file name to ", "Vorn text files (*.vtd)|*.vtdAll files (*.*)|*.*",
         false, false},
        {"r:x", "Please choose a file name to ", "x", false, false}, // letters are case-sensitive
    };
    for (const Case &c : cases) {
        VrnDspANComponentFileClass file(0, 0, 292, "", c.Options);
        // The letters before the colon set the mode and the rest is the wildcard: R reads, E asks
        // for an existing file, W writes. With neither R nor W the message ends after "to ", and
        // "IG", having no colon, gets the default wildcard.
        const VrnDspANComponentFileClass::DialogRequest request = file.Request();
        EXPECT_EQ(request.Message, c.Message) << c.Options;
        EXPECT_EQ(request.Wildcard, c.Wildcard) << c.Options;
        EXPECT_EQ(request.Save, c.Save) << c.Options;
        EXPECT_EQ(request.MustExist, c.MustExist) << c.Options;
    }
}

TEST_F(AntNestTextTest, ClickingATextSourceEditsItAndCancelKeepsTheValue)
{
    VrnDspANComponentTextClass *file = Scene.AddTextComponent(kVrnDspANTextFileName);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->CommandId, 292);
    Scene.SelectComponent(file);
    // The click on a file name asks a question, which takes this answer as the new path.
    VrnDspTestMode::QueueAnswer("/data/parts/wheel.vtd");
    Scene.Click();
    EXPECT_EQ(file->Value, "/data/parts/wheel.vtd");
    EXPECT_EQ(file->ShownText(), "wheel.vtd");
    // Without a target the user is told the file types are not known yet.
    ASSERT_FALSE(Text.Statuses.empty());
    EXPECT_NE(Text.Statuses.back().find("Output parameter has no connection"), std::string::npos);
    Scene.Click(); // no answer queued: Cancel
    EXPECT_EQ(file->Value, "/data/parts/wheel.vtd");

    // Command number and kind both follow from the type. A file name, type 2, has 292 and 7; an
    // object selection, type 7, has 297 and 12. Type 8 is past the end and gives null.
    for (int type = kVrnDspANTextFileName; type <= kVrnDspANTextObjSelection; type++) {
        VrnDspANComponentTextClass *made = Scene.AddTextComponent(type);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->CommandId, 290 + type);
        EXPECT_EQ(made->Kind, 5 + type);
    }
    EXPECT_EQ(Scene.AddTextComponent(8), nullptr);
}

TEST_F(AntNestTextTest, ObjectSelectionsCheckTheirObjectAndHideItWhenWired)
{
    // The check is made during construction, so the status message is there before anything is
    // drawn or wired.
    VrnDspANComponentObjSelectionClass missing(0, 0, 297, -1, -1, "Nowhere");
    EXPECT_EQ(missing.Valid, 0);
    ASSERT_FALSE(Text.Statuses.empty());
    EXPECT_EQ(Text.Statuses.back(), "Object Select component: object \"Nowhere\" does not exist.");
    RecordingPainter painter;
    missing.Draw(painter);
    // The value box's fill is red.
    EXPECT_EQ(painter.PolygonColours.back().Red, VrnDspANColourOf(AN_COMP_HIGHLIGHT3_COLOR).Red);

    // One zero serves as all three coordinates, as the point constructor takes their addresses.
    double zero = 0.0;
    VrnDspDbObjectClass *object = SceneDb.AddGeometry(VPGenPTObject(&zero, &zero, &zero));
    const std::string name = object->GetName();
    auto *selection = static_cast<VrnDspANComponentObjSelectionClass *>(
        Scene.AddTextComponent(kVrnDspANTextObjSelection));
    // Setting the name checks it again, this time against an object that exists. Naming an object
    // does not hide it; the wire made below does.
    selection->SetValueFromString(name);
    EXPECT_EQ(selection->Valid, 1);
    EXPECT_TRUE(object->IsVisible());
    auto *sink = new Sink(0x40); // a curve
    Scene.Append(sink);
    Wire(selection, sink, 0);
    EXPECT_EQ(sink->Inputs[0]->Source, selection);
    EXPECT_FALSE(object->IsVisible());
}

TEST_F(AntNestTextTest, FileNamesAndObjectSelectionsFeedOneTargetWhicheverEndIsClickedFirst)
{
    struct Case {
        int Type;
        uint64_t Word;
        const char *KindName;
    } cases[] = {{kVrnDspANTextFileName, 0x2000000, "File Name"},
                 {kVrnDspANTextObjSelection, 0x40, "Object Selection"}};
    for (const Case &c : cases) {
        // Each row starts from an empty scene, so the source has no target until the first wire is
        // made.
        Scene.Clear();
        VrnDspANComponentTextClass *source = Scene.AddTextComponent(c.Type);
        auto *first = new Sink(c.Word), *second = new Sink(c.Word);
        Scene.Append(first);
        Scene.Append(second);
        Wire(source, first, 0);
        ASSERT_EQ(first->Inputs[0]->Source, source);
        const std::string refused = std::string(c.KindName) +
                                    " component cannot be connected to more than one target "
                                    "component. Remove existing connection first..";
        // Emptied after the permitted wire, so that the first message found next belongs to the
        // refused one.
        Text.Statuses.clear();
        Wire(source, second, 0); // output first
        EXPECT_EQ(second->Inputs[0]->Source, nullptr);
        ASSERT_FALSE(Text.Statuses.empty());
        EXPECT_EQ(Text.Statuses.front(), refused);
        // Input first, then the output.
        Text.Statuses.clear();
        Scene.DeselectAll();
        Scene.SelectComponent(second);
        Scene.Connect(second->Left, second->InputPoint(0)[1]);
        Scene.DeselectAll();
        Scene.SelectComponent(source);
        Scene.Connect(source->Right, (source->Top + source->Bottom) / 2);
        EXPECT_EQ(second->Inputs[0]->Source, nullptr);
        ASSERT_FALSE(Text.Statuses.empty());
        EXPECT_EQ(Text.Statuses.front(), refused);
    }
}
