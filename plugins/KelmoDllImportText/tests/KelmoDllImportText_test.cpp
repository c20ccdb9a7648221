// Import/overlay text on the headless harness, with its fixed top view
// (screen x, y are world x, y on z = 0): text in a dragged or stored
// rectangle, the choices checked, text over a surface as composed curves or
// a trimmed surface, a selected word's own font kept through re-placing,
// clicks and keys moving the cursor, and Cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "KelmoDllImportText.h"
#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "VrnMdlrHostWords.h"
#include "attr.h"
#include "cagd.h"
#include "geom.h"
#include "trim.h"

namespace
{

struct Choices {
    int Style = 0, Alignment = 0, Output = 0;
};

// The panel's parameters in order: name, text, file, surface, font, style,
// size, spacing, alignment, output, edge, 3D options, tolerance, region.
std::string Coding(const std::string &Text, const std::string &Region = "LV0",
                   const Choices &C = {}, const std::string &Surface = "NONE", double Size = 1.0)
{
    return "G\"IText\";U\"" + Text + "\";f\",\";O\"" + Surface + "\";t\"Liberation Sans\";s" +
           std::to_string(C.Style) + ";R" + std::to_string(Size) + ";V0 0 0;s" +
           std::to_string(C.Alignment) + ";s" + std::to_string(C.Output) +
           ";s0;V0.005 0.01 0;R0.002;" + Region + ";";
}

GMBBBboxStruct Box(const VPObjectStruct *Obj)
{
    GMBBBboxStruct box;
    GMBBComputeBboxObject(Obj, &box, FALSE);
    return box;
}

int Members(const VPObjectStruct *List)
{
    int n = 0;
    while (List != nullptr && VP_IS_OLST_OBJ(List) && VPListObjectGet(List, n) != nullptr)
        n++;
    return n;
}

class ImportText : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE));
        Host.UseFixedView(true);
    }
    void TearDown() override { Host.UseFixedView(false); }

    void DragRectangle(double X0, double Y0, double X1, double Y1)
    {
        EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, X0, Y0, VRN_MDLR_MOD_CTRL));
        EXPECT_TRUE(
            Host.Mouse(VRN_MDLR_MOUSE_OTHER, (X0 + X1) / 2, (Y0 + Y1) / 2, VRN_MDLR_MOD_CTRL));
        EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_UP, X1, Y1, VRN_MDLR_MOD_CTRL));
    }
    // The laid-out text on the temporary display (the list named IText).
    const VPObjectStruct *Preview() const
    {
        for (const VPObjectStruct *o : Host.TempDisplayObjects())
            if (VP_IS_OLST_OBJ(o) && std::string(VPGetObjectName(o)) == "IText")
                return o;
        return nullptr;
    }
    VrnMdlrImportTextLclClass *Data() const
    {
        return Host.Record() != nullptr
                   ? dynamic_cast<VrnMdlrImportTextLclClass *>(Host.Record()->LclData())
                   : nullptr;
    }

    KelmoPluginHarness Host;
};

TEST_F(ImportText, TextTypedIntoADraggedRectangleIsOneWordOfItsLettersInsideIt)
{
    ASSERT_TRUE(Host.Open("VRN_MDLR_IMPORT_TEXT", Coding("Kelmo"), {VRN_MDLR_EVENT_INITIAL}));
    DragRectangle(-0.6, -0.4, 0.6, 0.4);
    Host.Call(VRN_MDLR_EVENT_OK);
    Host.Close();
    const VPObjectStruct *result = Host.Result("IText");
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(Members(result), 1);
    const VPObjectStruct *word = VPListObjectGet(result, 0);
    ASSERT_EQ(Members(word), 5);
    for (int i = 0; i < 5; i++)
        EXPECT_TRUE(VP_IS_CRV_OBJ(VPListObjectGet(word, i)));
    const GMBBBboxStruct box = Box(result);
    EXPECT_GE(box.Min[0], -0.6);
    EXPECT_LE(box.Max[0], 0.6);
    EXPECT_GE(box.Min[1], -0.4);
    EXPECT_LE(box.Max[1], 0.4);
    // Set at the top left: the cap height of size 1 is about 0.03 x 0.69.
    EXPECT_NEAR(box.Max[1], 0.4 - 0.03 * 0.905 + 0.03 * 0.729, 0.005);
    EXPECT_NEAR(box.Min[0], -0.6, 0.005);
}

TEST_F(ImportText, AStoredTwoPointRegionIsTheRectangleOnTheFirstCall)
{
    ASSERT_TRUE(Host.Run("VRN_MDLR_IMPORT_TEXT", Coding("AB CD", "LV2,0.1 -0.2 0,-0.3 0.2 0"),
                         {VRN_MDLR_EVENT_INITIAL, VRN_MDLR_EVENT_OK}));
    const VPObjectStruct *result = Host.Result("IText");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Members(result), 2);
    const GMBBBboxStruct box = Box(result);
    EXPECT_GE(box.Min[0], -0.3);
    EXPECT_LE(box.Max[0], 0.1);
    EXPECT_LE(box.Max[1], 0.2);
    EXPECT_GE(box.Min[1], -0.2);
}

TEST_F(ImportText, ChoicesOutOfRangeAreReportedAndTakenAsTheFirst)
{
    const struct {
        Choices C;
        const char *Message;
    } cases[] = {
        {{7, 0, 0}, "Invalid font style.  Regular font style was selected instead."},
        {{0, -1, 0}, "Invalid alignment.  Left alignment selected instead."},
        {{0, 0, 9}, "Invalid font output.  Outline font output was selected instead."},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(Host.Run("VRN_MDLR_IMPORT_TEXT", Coding("AB", "LV2,-0.5 -0.5 0,0.5 0.5 0", c.C),
                             {VRN_MDLR_EVENT_INITIAL, VRN_MDLR_EVENT_OK}));
        EXPECT_TRUE(KelmoHarnessSaid(Host, c.Message)) << c.Message;
        const VPObjectStruct *result = Host.Result("IText");
        ASSERT_NE(result, nullptr);
        // Taken as the first choice: outline curves.
        EXPECT_TRUE(VP_IS_CRV_OBJ(VPListObjectGet(VPListObjectGet(result, 0), 0)));
    }
}

TEST_F(ImportText, NoTextOrNoRegionGivesNoResult)
{
    ASSERT_TRUE(Host.Run("VRN_MDLR_IMPORT_TEXT", Coding("AB"),
                         {VRN_MDLR_EVENT_INITIAL, VRN_MDLR_EVENT_OK}));
    EXPECT_TRUE(KelmoHarnessSaid(Host, "No region is selected to insert existing text."));
    EXPECT_EQ(Host.Result("IText"), nullptr);
    ASSERT_TRUE(Host.Run("VRN_MDLR_IMPORT_TEXT", Coding("  ", "LV2,-0.5 -0.5 0,0.5 0.5 0"),
                         {VRN_MDLR_EVENT_INITIAL, VRN_MDLR_EVENT_OK}));
    EXPECT_EQ(Host.Result("IText"), nullptr);
}

TEST_F(ImportText, OverASurfaceTheLettersTrimItOrLieOnIt)
{
    // A plane 10 x 10 at z = 2 over the unit domain. At size 20 a word is
    // set 0.6 em high in the domain: "AB" (0.8 wide) fills the first line,
    // a second line would leave the domain, so the other words are placed
    // below it and dropped.
    const std::string plane = Host.AddObject(VPGenSRFObject(CagdPrimPlaneSrf(0, 0, 10, 10, 2)));
    const struct {
        int Output;
        std::vector<std::string> Parts;
    } cases[] = {{kOutputFilled, {"TSrf"}}, {kOutputBoth, {"CO", "TSrf"}}};
    for (const auto &c : cases) {
        ASSERT_TRUE(Host.Open("VRN_MDLR_IMPORT_TEXT",
                              Coding("AB CD EF GH", "LV0", {0, 0, c.Output}, plane, 20.0),
                              {VRN_MDLR_EVENT_INITIAL}));
        // The choice stays, so that OK inserts what the preview showed.
        EXPECT_EQ(Data()->OutputType.GetSelected(), c.Output);
        Host.Call(VRN_MDLR_EVENT_OK);
        Host.Close();
        const VPObjectStruct *result = Host.Result("IText");
        ASSERT_NE(result, nullptr);
        ASSERT_EQ(Members(result), static_cast<int>(c.Parts.size()));
        for (size_t i = 0; i < c.Parts.size(); i++) {
            const char *part = AttrIDGetObjectStrAttrib(
                VPListObjectGet(result, static_cast<int>(i)), kImportTextAttrPart);
            ASSERT_NE(part, nullptr);
            EXPECT_STREQ(part, c.Parts[i].c_str());
        }
        const VPObjectStruct *cut = VPListObjectGet(result, static_cast<int>(c.Parts.size()) - 1);
        ASSERT_TRUE(VP_IS_TRIMSRF_OBJ(cut));
        int loops = 0;
        for (const TrimCrvStruct *t = cut->U.TrimSrfs->TrimCrvList; t != nullptr; t = t->Pnext) {
            loops++;
            for (const TrimCrvSegStruct *s = t->TrimCrvSegList; s != nullptr; s = s->Pnext) {
                CagdBBoxStruct box;
                CagdCrvBBox(s->UVCrv, &box);
                EXPECT_GE(box.Min[0], 0.0);
                EXPECT_LE(box.Max[0], 1.0);
                EXPECT_GE(box.Min[1], 0.0);
                EXPECT_LE(box.Max[1], 1.0);
            }
        }
        // "AB" alone is in the domain: A has 2 loops, B 3.
        EXPECT_EQ(loops, 5);
        if (c.Output == kOutputBoth) {
            // The composed outlines lie on the plane z = 2, within its 10 x 10.
            const GMBBBboxStruct box = Box(VPListObjectGet(result, 0));
            EXPECT_NEAR(box.Min[2], 2.0, 1e-9);
            EXPECT_NEAR(box.Max[2], 2.0, 1e-9);
            EXPECT_GE(box.Min[0], 0.0);
            EXPECT_LE(box.Max[0], 10.0);
        }
    }
}

TEST_F(ImportText, OutlinesLieOnASurfaceOfSeveralSpans)
{
    // The plane 10 x 10 at z = 2 as a linear B-spline of 2 x 2 spans over
    // the unit domain: "AB" is composed onto it, the words below dropped.
    const std::string plane =
        Host.AddObject(VPGenSRFObject(CagdPrimPlaneSrfOrderLen(0, 0, 10, 10, 2, 2, 3)));
    ASSERT_TRUE(Host.Run("VRN_MDLR_IMPORT_TEXT", Coding("AB CD EF GH", "LV0", {}, plane, 20.0),
                         {VRN_MDLR_EVENT_INITIAL, VRN_MDLR_EVENT_OK}));
    const VPObjectStruct *result = Host.Result("IText");
    ASSERT_NE(result, nullptr);
    int curves = 0;
    for (int w = 0; const VPObjectStruct *word = VPListObjectGet(result, w); w++)
        for (int c = 0; const VPObjectStruct *letter = VPListObjectGet(word, c); c++)
            for (const CagdCrvStruct *crv = letter->U.Crvs; crv != nullptr; crv = crv->Pnext) {
                curves++;
                CagdBBoxStruct box;
                CagdCrvBBox(crv, &box);
                EXPECT_NEAR(box.Min[2], 2.0, 1e-9);
                EXPECT_NEAR(box.Max[2], 2.0, 1e-9);
                EXPECT_GE(box.Min[0], 0.0);
                EXPECT_LE(box.Max[0], 10.0);
                EXPECT_GE(box.Min[1], 0.0);
                EXPECT_LE(box.Max[1], 10.0);
            }
    EXPECT_EQ(curves, 5); // A: 2 loops, B: 3
}

TEST_F(ImportText, ASelectedWordKeepsItsOwnSizeWhenTheTextIsPlacedAgain)
{
    KelmoHarnessPanel *panel =
        Host.OpenPanel("VRN_MDLR_IMPORT_TEXT", Coding("AB CD", "LV2,-0.9 -0.9 0,0.9 0.9 0"));
    ASSERT_NE(panel, nullptr);
    const VPObjectStruct *preview = Preview();
    ASSERT_NE(preview, nullptr);
    const GMBBBboxStruct c = Box(VPListObjectGet(VPListObjectGet(preview, 1), 0));
    const GMBBBboxStruct d = Box(VPListObjectGet(VPListObjectGet(preview, 1), 1));
    const int selectBits = VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT;
    EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, (c.Min[0] + c.Max[0]) / 2,
                           (c.Min[1] + c.Max[1]) / 2, selectBits));
    EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_OTHER, (d.Min[0] + d.Max[0]) / 2,
                           (d.Min[1] + d.Max[1]) / 2, selectBits));
    EXPECT_FALSE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_UP, (d.Min[0] + d.Max[0]) / 2,
                            (d.Min[1] + d.Max[1]) / 2, selectBits));
    ASSERT_EQ(Data()->SelectedWords.size(), 1u);
    EXPECT_EQ(std::wstring(Data()->SelectedWords[0]->Text), L"CD");

    ASSERT_TRUE(panel->SetNumber(kTextParamSize, 2.0));
    ASSERT_TRUE(panel->SetInteger(kTextParamAlignment, 2)); // right: placed again, not made again
    preview = Preview();
    ASSERT_NE(preview, nullptr);
    // A and C have the same cap height in this face: C is now twice as high.
    const GMBBBboxStruct a2 = Box(VPListObjectGet(VPListObjectGet(preview, 0), 0));
    const GMBBBboxStruct c2 = Box(VPListObjectGet(VPListObjectGet(preview, 1), 0));
    EXPECT_NEAR((c2.Max[1] - c2.Min[1]) / (a2.Max[1] - a2.Min[1]), 2.0, 0.1);
    // Right aligned: "CD" ends at the region's right side.
    const GMBBBboxStruct d2 = Box(VPListObjectGet(VPListObjectGet(preview, 1), 1));
    EXPECT_LE(d2.Max[0], 0.9);
    EXPECT_GE(d2.Max[0], 0.85);
    panel->Press(VRN_MDLR_EVENT_CANCEL);
}

TEST_F(ImportText, AClickMovesTheCursorAndKeysEditTheText)
{
    KelmoHarnessPanel *panel =
        Host.OpenPanel("VRN_MDLR_IMPORT_TEXT", Coding("AB CD", "LV2,-0.9 -0.9 0,0.9 0.9 0"));
    ASSERT_NE(panel, nullptr);
    const VPObjectStruct *preview = Preview();
    ASSERT_NE(preview, nullptr);
    const GMBBBboxStruct d = Box(VPListObjectGet(VPListObjectGet(preview, 1), 1));
    // An Alt click is passed on and moves nothing.
    EXPECT_FALSE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, (d.Min[0] + d.Max[0]) / 2,
                            (d.Min[1] + d.Max[1]) / 2, VRN_MDLR_MOD_ALT));
    EXPECT_EQ(Data()->CursorStringPos, 0);
    EXPECT_TRUE(
        Host.Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, (d.Min[0] + d.Max[0]) / 2, (d.Min[1] + d.Max[1]) / 2));
    EXPECT_EQ(Data()->CursorStringPos, 4); // "AB CD": D is position 4
    // The cursor marker underlines D: green (insert mode), under its middle.
    bool marked = false;
    for (const VPObjectStruct *o : Host.TempDisplayObjects())
        if (VP_IS_CRV_OBJ(o) && AttrIDGetObjectStrAttrib(o, kImportTextAttrColour) != nullptr &&
            std::string(AttrIDGetObjectStrAttrib(o, kImportTextAttrColour)) == "150,255,150") {
            const GMBBBboxStruct m = Box(o);
            EXPECT_NEAR((m.Min[0] + m.Max[0]) / 2, (d.Min[0] + d.Max[0]) / 2, 1e-6);
            EXPECT_LT(m.Max[1], d.Min[1]);
            marked = true;
        }
    EXPECT_TRUE(marked);

    EXPECT_TRUE(Host.Key('x', 'x'));
    EXPECT_EQ(Data()->GetText(), L"AB CxD");
    EXPECT_TRUE(Host.Key(kKeyEnter, '\r'));
    EXPECT_TRUE(Host.Key(kKeyUp));
    EXPECT_EQ(Data()->GetText(), L"AB Cx\rD");
    // "D" at the start of the second line: Up goes to the first line's start.
    EXPECT_EQ(Data()->CursorStringPos, 0);
    preview = Preview();
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(Members(preview), 3);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(VPListObjectGet(preview, 2), USER_FONT_ATTR_LINE), 1);
    panel->Press(VRN_MDLR_EVENT_CANCEL);
}

TEST_F(ImportText, CancelClearsThePreviewAndTheRegion)
{
    KelmoHarnessPanel *panel =
        Host.OpenPanel("VRN_MDLR_IMPORT_TEXT", Coding("AB", "LV2,-0.5 -0.5 0,0.5 0.5 0"));
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(Preview(), nullptr);
    panel->Press(VRN_MDLR_EVENT_CANCEL);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_TRUE(Host.TempDisplayObjects().empty());
    EXPECT_EQ(Host.Result("IText"), nullptr);
}

TEST_F(ImportText, ASketchedShapeHoldsTheText)
{
    KelmoHarnessPanel *panel = Host.OpenPanel("VRN_MDLR_IMPORT_TEXT", Coding("AB"));
    ASSERT_NE(panel, nullptr);
    const int shift = VRN_MDLR_MOD_SHIFT;
    EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, -0.4, -0.3, shift));
    const double corners[4][2] = {{-0.4, -0.3}, {0.4, -0.3}, {0.4, 0.3}, {-0.4, 0.3}};
    for (const auto &c : corners)
        EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_OTHER, c[0], c[1], shift));
    EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_UP, -0.4, 0.3, shift));
    EXPECT_EQ(Data()->HasFreeformRegion, 1);
    EXPECT_EQ(Data()->LayoutRegion->GetLength(), 4);
    const VPObjectStruct *preview = Preview();
    ASSERT_NE(preview, nullptr);
    const GMBBBboxStruct box = Box(preview);
    EXPECT_GE(box.Min[0], -0.4);
    EXPECT_LE(box.Max[0], 0.4);
    EXPECT_LE(box.Max[1], 0.3);
    EXPECT_GT(box.Max[1], 0.3 - 0.03); // the first line at the top
    // A Shift release with no sketch in progress changes nothing.
    EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_UP, 0, 0, shift));
    EXPECT_EQ(Data()->HasFreeformRegion, 1);
    panel->Press(VRN_MDLR_EVENT_CANCEL);
}

TEST_F(ImportText, ATextFileIsAppendedOrItsFailureReported)
{
    const std::string path =
        testing::TempDir() + "import_text_" + std::to_string(getpid()) + ".txt";
    std::ofstream(path, std::ios::binary) << std::string("\xFF\xFE \0h\0\xE9\0", 8);
    ASSERT_TRUE(Host.Open("VRN_MDLR_IMPORT_TEXT", Coding("AB", "LV2,-0.5 -0.5 0,0.5 0.5 0"),
                          {VRN_MDLR_EVENT_INITIAL}));
    // The file's control changed, as the panel reports it.
    const auto chooseFile = [&] {
        Data()->TextFile.SetFileName(path.c_str());
        Host.Record()->IntermediateWidgetMajor = kTextParamFile;
        Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
        Host.Record()->IntermediateWidgetMajor = -1;
    };
    chooseFile();
    EXPECT_EQ(Data()->GetText(), L"AB h\u00E9");
    const VPObjectStruct *preview = Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(Members(preview), 2);
    std::filesystem::remove(path);

    chooseFile(); // gone now
    EXPECT_TRUE(KelmoHarnessSaid(Host, "Failed to fetch text content of file \"" + path + "\"."));
    EXPECT_EQ(Data()->GetText(), L"AB h\u00E9");
    Host.Close();
}

TEST_F(ImportText, CancelWhileEditingShowsTheEditedObjectAgain)
{
    const std::string edited = Host.AddObject(VPGenSRFObject(CagdPrimPlaneSrf(0, 0, 1, 1, 0)));
    ASSERT_TRUE(Host.IsVisible(edited));
    ASSERT_TRUE(Host.Open("VRN_MDLR_IMPORT_TEXT", Coding("AB", "LV2,-0.5 -0.5 0,0.5 0.5 0"), {}));
    Host.Record()->ResultName = VornStrdup(edited.c_str());
    Host.Call(VRN_MDLR_EVENT_INITIAL);
    EXPECT_FALSE(Host.IsVisible(edited));
    EXPECT_NE(Preview(), nullptr);
    Host.Call(VRN_MDLR_EVENT_CANCEL);
    EXPECT_TRUE(Host.IsVisible(edited));
    EXPECT_EQ(Preview(), nullptr);
    Host.Close();
}

} // namespace
