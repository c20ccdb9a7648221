// Ant Nest documents: every value component written, read back and written
// again gives the same bytes; the reader's carried-over state, the skipped
// unknown type and the one-slider integer vector; a broken document leaves
// the graph as it was; the previous document is kept as "<doc>.bak".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "AntNestTestSupport.h"
#include "BaseTestSupport.h"
#include "RecordingFrameServices.h"
#include "VrnDspANDocument.h"
#include "VrnDspANScene.h"
#include "VrnDspBindings.h"
#include "VrnDspConfig.h"
#include "WxGuiSuite.h"

namespace
{

std::string ReadAll(const std::string &Path)
{
    // A file that cannot be opened reads as an empty text, so a comparison of two documents only
    // means something once both are known to exist.
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const std::string &Path, const std::string &Text)
{
    // The stream is a temporary that is destroyed at the end of this statement, so the text is
    // flushed and the file closed before a loader opens it.
    std::ofstream(Path, std::ios::binary) << Text;
}

class AntNestDocumentTest : public WxGuiSuite
{
  protected:
    void SetUp() override
    {
        WxGuiSuite::SetUp();
        std::vector<VrnDspActionStruct> table;
        // Ids follow the array order: the first name gets 288, VRN_DSP_ANT_NEST_INT_SLIDER 289,
        // the last one 297. The loop below has the count 10 written out, so a name added here
        // needs that bound raised as well.
        const char *names[] = {"VRN_DSP_ANT_NEST_REAL_SLIDER",    "VRN_DSP_ANT_NEST_INT_SLIDER",
                               "VRN_DSP_ANT_NEST_VEC_COMP",       "VRN_DSP_ANT_NEST_CHECKBOX_COMP",
                               "VRN_DSP_ANT_NEST_FILENAME_COMP",  "VRN_DSP_ANT_NEST_FONTNAME_COMP",
                               "VRN_DSP_ANT_NEST_STRING_COMP",    "VRN_DSP_ANT_NEST_UNISTRING_COMP",
                               "VRN_DSP_ANT_NEST_SELECTION_COMP", "VRN_DSP_ANT_NEST_OBJ_SELECTION_COMP"};
        for (int i = 0; i < 10; i++)
            table.push_back({names[i], 288 + i, 0, {}, {}, ""});
        VrnDspSetCommandTable(table);
    }
    void TearDown() override
    {
        // The scenes are members and live on after TearDown, so they are emptied here, while the
        // command table and the suite's own set-up are still in place.
        Scene.Clear();
        Other.Clear();
        VrnDspSetCommandTable({});
        WxGuiSuite::TearDown();
    }
    std::string Doc(const char *Name) const { return Folder.Path + "/" + Name; }

    // Members are built from top to bottom and destroyed in reverse, so the text services, the
    // recording frame and the folder exist before the two scenes and outlast them.
    FixedWidthServices Text;
    InstalledRecordingFrame Log;
    TempFolder Folder;
    VrnDspANSceneClass Scene, Other;
};

} // namespace

TEST_F(AntNestDocumentTest, EveryValueComponentReadsBackAsWrittenByteForByte)
{
    Scene.InsertX = 10;
    Scene.InsertY = 20;
    auto *slider = static_cast<VrnDspANComponentVecClass *>(Scene.AddVectorComponent(true, 1));
    // Seven significant digits are one more than the document keeps, so the rounding shows when
    // the value is read back.
    slider->SetValue(0.1234567, 0, false);
    Scene.InsertX = 1234567;
    auto *vector = static_cast<VrnDspANComponentVecClass *>(Scene.AddVectorComponent(true, 3));
    // Index 2 is the last of the three sliders; a reader that stopped early would lose this value.
    vector->SetValue(-3.5, 2, false);
    static_cast<VrnDspANComponentIntVecClass *>(Scene.AddVectorComponent(false, 1))->SetValue(4, 0, false);
    // Cleared on purpose: a check box whose element has no value reads as 1, as the next test
    // shows, so a value lost on the way would be noticed.
    static_cast<VrnDspANComponentCheckBoxClass *>(Scene.AddCheckBoxComponent())->Checked = 0;
    // The number chooses the component type, and the unchecked casts rely on it: 2 gives the file
    // component, 4 a text component and 6 the selection. Change number and cast together.
    auto *file = static_cast<VrnDspANComponentFileClass *>(Scene.AddTextComponent(2));
    file->NameOptions = "RE:Febio Template (*.feb)|*.feb";
    file->SetValueFromString("/a/b/c.feb");
    // The text holds characters that XML reserves, so it survives only if the writer escapes them
    // and the reader turns them back.
    Scene.AddTextComponent(4)->SetValueFromString("hello, <world> & \"you\"");
    auto *choice = static_cast<VrnDspANComponentSelectionClass *>(Scene.AddTextComponent(6));
    choice->SetChoices("Open (Clamped);Float;Periodic;General");
    // Indices count from 0, so 2 selects "Periodic".
    choice->SetSelected(2);
    Scene.Components.back()->SetVisibleRecursive(false, false);

    const std::string first = Doc("doc.anxml"), second = Doc("again.anxml");
    ASSERT_TRUE(VrnDspANSaveDocument(Scene, first));
    // Loading into the second scene means that every value checked below must have come from the
    // file, not from what Scene still holds.
    ASSERT_TRUE(VrnDspANLoadDocument(Other, first)) << ReadAll(first);
    // An assertion rather than an expectation: the indexing and casts below need all seven
    // components in this order.
    ASSERT_EQ(Other.Components.size(), 7u);
    const auto *read = static_cast<VrnDspANComponentVecClass *>(Other.Components[0]);
    EXPECT_DOUBLE_EQ(read->Sliders[0]->Value, 0.123457); // six significant digits
    EXPECT_EQ(read->Title, "Real Slider");
    // 1234567 is written with six significant digits as 1.23457e+06, which reads back as 1234570.
    EXPECT_DOUBLE_EQ(Other.Components[1]->Left, 1.23457e+06);
    EXPECT_EQ(Other.Components[1]->Title, "Vector");
    EXPECT_EQ(Other.Components[2]->Kind, kVrnDspANKindIntVector);
    EXPECT_EQ(static_cast<VrnDspANComponentCheckBoxClass *>(Other.Components[3])->Checked, 0);
    EXPECT_EQ(static_cast<VrnDspANComponentFileClass *>(Other.Components[4])->NameOptions,
              "RE:Febio Template (*.feb)|*.feb");
    EXPECT_EQ(static_cast<VrnDspANComponentTextClass *>(Other.Components[5])->Value,
              "hello, <world> & \"you\"");
    const auto *readChoice = static_cast<VrnDspANComponentSelectionClass *>(Other.Components[6]);
    EXPECT_EQ(readChoice->SelectedIndex, 2);
    EXPECT_EQ(readChoice->Visible, 0);
    // The loss of digits happens in the first save only. A value such as 0.123457 already fits in
    // six digits, so writing it again gives the same text and the two files can be compared byte
    // for byte.
    ASSERT_TRUE(VrnDspANSaveDocument(Other, second));
    EXPECT_EQ(ReadAll(second), ReadAll(first));

    // Saving again keeps the previous document beside it.
    Scene.DeleteComponent(Scene.Components.back());
    // One component fewer makes the new document differ from the old one. The old bytes of the
    // first file are gone after this save, so the backup is compared with the second file, shown
    // above to be identical.
    ASSERT_TRUE(VrnDspANSaveDocument(Scene, first));
    EXPECT_EQ(ReadAll(first + ".bak"), ReadAll(second));
    EXPECT_NE(ReadAll(first), ReadAll(second));
}

TEST_F(AntNestDocumentTest, TheReaderCarriesValuesOverAndSkipsUnknownTypes)
{
    const std::string path = Doc("hand.anxml");
    // The slider component declares three dimensions and lists an index 7, component 1 has a type
    // that is not in the command table, and component 2 has no child elements, so each departure
    // can be checked on its own.
    WriteAll(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<antnest_scene>\n"
                   "  <component index=\"0\" type=\"VRN_DSP_ANT_NEST_INT_SLIDER\">\n"
                   "    <pos x=\"5\" y=\"6\"/>\n"
                   "    <vector dim=\"3\"/>\n"
                   "    <slider index=\"0\" min=\"-2\" max=\"9\" value=\"3\"/>\n"
                   "    <slider index=\"1\" min=\"0\" max=\"1\" value=\"1\"/>\n"
                   "    <slider index=\"7\" min=\"0\" max=\"1\" value=\"1\"/>\n"
                   "  </component>\n"
                   "  <component index=\"1\" type=\"VRN_DSP_NO_SUCH_THING\"/>\n"
                   "  <component index=\"2\" type=\"VRN_DSP_ANT_NEST_CHECKBOX_COMP\"/>\n"
                   "</antnest_scene>\n");
    ASSERT_TRUE(VrnDspANLoadDocument(Scene, path));
    ASSERT_EQ(Scene.Components.size(), 2u); // the unknown type built nothing
    const auto *integer = static_cast<VrnDspANComponentIntVecClass *>(Scene.Components[0]);
    EXPECT_EQ(integer->GetDimension(), 1); // one slider whatever the file lists
    EXPECT_EQ(integer->GetValue(0), 3);
    EXPECT_EQ(integer->Sliders[0]->Max, 9);
    // No "pos": where the element before was; no "value": the reader's start value.
    EXPECT_DOUBLE_EQ(Scene.Components[1]->Left, 5.0);
    EXPECT_DOUBLE_EQ(Scene.Components[1]->Top, 6.0);
    EXPECT_EQ(static_cast<VrnDspANComponentCheckBoxClass *>(Scene.Components[1])->Checked, 1);
    // The slider index 7 was reported, not stored.
    bool reported = false;
    // Only the recorded texts of level 2 are searched, so the report has to arrive at that level
    // to count.
    for (const std::string &text : Log.Frame.TextsAt(2))
        reported = reported || text.find("slider index") != std::string::npos;
    EXPECT_TRUE(reported);

    // An empty document is an empty graph.
    WriteAll(path, "<?xml version=\"1.0\"?>\n<antnest_scene/>\n");
    // Scene still holds the two components of the load above, so this also shows that a load
    // replaces the graph instead of adding to it.
    ASSERT_TRUE(VrnDspANLoadDocument(Scene, path));
    EXPECT_TRUE(Scene.Components.empty());
}

TEST_F(AntNestDocumentTest, ABrokenDocumentLeavesTheGraphAsItWas)
{
    Scene.AddCheckBoxComponent();
    Scene.AddVectorComponent(true, 3);
    const std::string path = Doc("broken.anxml");
    struct Case {
        const char *Text; // null: no file at all
        const char *Message;
    } cases[] = {
        {nullptr, "Cannot open file at path"},
        {"<?xml version=\"1.0\"?>\n<antnest_scene>\n<component index=\"0\"", "Cannot open file"},
        {"<?xml version=\"1.0\"?>\n<other_root/>\n", nullptr},
        {"<?xml version=\"1.0\"?>\n<antnest_scene>\n"
         "<component index=\"0\" type=\"VRN_DSP_ANT_NEST_CHECKBOX_COMP\"/>\n"
         "<component index=\"1\"/>\n</antnest_scene>\n",
         "AntNest undefined component type in line 4.\n"},
        {"<?xml version=\"1.0\"?>\n<antnest_scene>\n"
         "<component type=\"VRN_DSP_ANT_NEST_CHECKBOX_COMP\"/>\n</antnest_scene>\n",
         "AntNest: Component index expected and was not found in line: 3.\n"},
    };
    // These are pointers, so the comparison in the loop asks for the same component objects in the
    // same order, not for equal copies.
    const std::vector<VrnDspANComponentClass *> before = Scene.Components;
    for (const Case &c : cases) {
        // Removing a path that does not exist is no error, which the first pass relies on. It also
        // keeps an earlier case's file from standing in for the missing one.
        std::filesystem::remove(path);
        if (c.Text != nullptr)
            WriteAll(path, c.Text);
        // Without this a message from an earlier case could satisfy the search below.
        Log.Frame.Outputs.clear();
        EXPECT_FALSE(VrnDspANLoadDocument(Scene, path)) << (c.Text ? c.Text : "(none)");
        EXPECT_EQ(Scene.Components, before);
        if (c.Message != nullptr) {
            std::string all;
            // Texts of levels 0 to 2 are joined, so the test fixes the wording of a message but
            // not the level it is reported at.
            for (int level = 0; level < 3; level++)
                for (const std::string &text : Log.Frame.TextsAt(level))
                    all += text;
            EXPECT_NE(all.find(c.Message), std::string::npos) << all;
        }
    }
}
