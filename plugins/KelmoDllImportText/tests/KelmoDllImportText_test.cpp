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
#include "VrnDspSettingsProps.h"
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

double MidX(const GMBBBboxStruct &Box)
{
    return (Box.Min[0] + Box.Max[0]) / 2;
}

double MidY(const GMBBBboxStruct &Box)
{
    return (Box.Min[1] + Box.Max[1]) / 2;
}

// Letter Index of word Word of a preview.
const VPObjectStruct *Letter(const VPObjectStruct *Preview, int Word, int Index)
{
    return VPListObjectGet(VPListObjectGet(Preview, Word), Index);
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

    // Ctrl and Shift held, pressed on the middle of From and dragged to the
    // middle of To (selecting the words between): both events taken.
    void SelectFromTo(const GMBBBboxStruct &From, const GMBBBboxStruct &To)
    {
        EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, MidX(From), MidY(From), kSelectBits));
        EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_OTHER, MidX(To), MidY(To), kSelectBits));
    }
    static constexpr int kSelectBits = VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT;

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

// S(u, v) = (10 u, 10 v, 2 + u^2) over the unit domain as a quadratic
// B-spline of 2 x 2 spans (knots 0 0 0 1/2 1 1 1): the control points are
// the blossoms, x at the Greville abscissae and z = 2 + t(i+1) t(i+2).
CagdSrfStruct *CurvedSurfaceOfSeveralSpans()
{
    CagdSrfStruct *srf = BspSrfNew(4, 4, 3, 3, CAGD_PT_E3_TYPE);
    const double knots[7] = {0, 0, 0, 0.5, 1, 1, 1};
    std::copy(knots, knots + 7, srf->UKnotVector);
    std::copy(knots, knots + 7, srf->VKnotVector);
    for (int j = 0; j < 4; j++)
        for (int i = 0; i < 4; i++) {
            const int k = j * 4 + i;
            srf->Points[1][k] = 10 * (knots[i + 1] + knots[i + 2]) / 2;
            srf->Points[2][k] = 10 * (knots[j + 1] + knots[j + 2]) / 2;
            srf->Points[3][k] = 2 + knots[i + 1] * knots[i + 2];
        }
    return srf;
}

TEST_F(ImportText, OutlinesLieExactlyOnASurfaceOfSeveralSpans)
{
    CagdSrfStruct *srf = CurvedSurfaceOfSeveralSpans();
    double at[3];
    ASSERT_TRUE(CagdSrfEvalToE3(srf, 0.3, 0.7, at));
    ASSERT_NEAR(at[0], 3.0, 1e-12);
    ASSERT_NEAR(at[1], 7.0, 1e-12);
    ASSERT_NEAR(at[2], 2.09, 1e-12); // the fixture is the surface it says
    const std::string surface = Host.AddObject(VPGenSRFObject(srf));
    // "AB" is composed onto it, the words below leave the domain and go.
    ASSERT_TRUE(Host.Run("VRN_MDLR_IMPORT_TEXT", Coding("AB CD EF GH", "LV0", {}, surface, 20.0),
                         {VRN_MDLR_EVENT_INITIAL, VRN_MDLR_EVENT_OK}));
    const VPObjectStruct *result = Host.Result("IText");
    ASSERT_NE(result, nullptr);
    int curves = 0, curved = 0, samples = 0;
    double worst = 0.0;
    for (int w = 0; const VPObjectStruct *word = VPListObjectGet(result, w); w++)
        for (int c = 0; const VPObjectStruct *letter = VPListObjectGet(word, c); c++)
            for (const CagdCrvStruct *crv = letter->U.Crvs; crv != nullptr; crv = crv->Pnext) {
                curves++;
                curved += crv->Order > 2;
                // Every point, between the knots too, on the surface: a
                // polyline through surface points would leave it there.
                double t0, t1;
                CagdCrvDomain(crv, &t0, &t1);
                for (int k = 0; k <= 97; k++) {
                    double p[3];
                    CagdCrvEvalToE3(crv, t0 + (t1 - t0) * k / 97.0, p);
                    const double u = p[0] / 10;
                    worst = std::max(worst, std::fabs(p[2] - (2 + u * u)));
                    EXPECT_GE(u, -1e-9);
                    EXPECT_LE(u, 1 + 1e-9);
                    samples++;
                }
            }
    EXPECT_EQ(curves, 5); // A: 2 loops, B: 3
    EXPECT_EQ(curved, curves);
    EXPECT_GT(samples, 0);
    EXPECT_LT(worst, 1e-9);
}

TEST_F(ImportText, ASelectedWordKeepsItsOwnSizeWhenTheTextIsPlacedAgain)
{
    KelmoHarnessPanel *panel =
        Host.OpenPanel("VRN_MDLR_IMPORT_TEXT", Coding("AB CD", "LV2,-0.9 -0.9 0,0.9 0.9 0"));
    ASSERT_NE(panel, nullptr);
    const VPObjectStruct *preview = Preview();
    ASSERT_NE(preview, nullptr);
    const GMBBBboxStruct c = Box(Letter(preview, 1, 0));
    const GMBBBboxStruct d = Box(Letter(preview, 1, 1));
    SelectFromTo(c, d);
    EXPECT_FALSE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_UP, MidX(d), MidY(d), kSelectBits));
    ASSERT_EQ(Data()->SelectedWords.size(), 1u);
    EXPECT_EQ(std::wstring(Data()->SelectedWords[0]->Text), L"CD");

    ASSERT_TRUE(panel->SetNumber(kTextParamSize, 2.0));
    ASSERT_TRUE(panel->SetInteger(kTextParamAlignment, 2)); // right: placed again, not made again
    // A line spacing is placed again too: the word keeps its size.
    ASSERT_TRUE(panel->SetCoordinate(kTextParamSpacing, 2, 0.01));
    preview = Preview();
    ASSERT_NE(preview, nullptr);
    // A and C have the same cap height in this face: C is now twice as high.
    const GMBBBboxStruct a2 = Box(Letter(preview, 0, 0));
    const GMBBBboxStruct c2 = Box(Letter(preview, 1, 0));
    EXPECT_NEAR((c2.Max[1] - c2.Min[1]) / (a2.Max[1] - a2.Min[1]), 2.0, 0.1);
    // Right aligned: "CD" ends at the region's right side.
    const GMBBBboxStruct d2 = Box(Letter(preview, 1, 1));
    EXPECT_LE(d2.Max[0], 0.9);
    EXPECT_GE(d2.Max[0], 0.85);
    panel->Press(VRN_MDLR_EVENT_CANCEL);
}

TEST_F(ImportText, SelectedLettersShowInTheHighlightColourAndTheOthersInThePreviews)
{
    KelmoHarnessPanel *panel =
        Host.OpenPanel("VRN_MDLR_IMPORT_TEXT", Coding("AB CD", "LV2,-0.9 -0.9 0,0.9 0.9 0"));
    ASSERT_NE(panel, nullptr);
    const VrnDspConfigPanelPropsStruct *config = KelmoMdlrDllGetConfigProps(Host.Record());
    ASSERT_NE(config, nullptr);
    const std::vector<int> first = {config->HighlightColor[0].Red, config->HighlightColor[0].Green,
                                    config->HighlightColor[0].Blue};
    const std::vector<int> second = {config->HighlightColor[1].Red,
                                     config->HighlightColor[1].Green,
                                     config->HighlightColor[1].Blue};
    ASSERT_NE(first, second);
    // The colour of each letter of the preview, word by word.
    const auto colours = [&] {
        std::vector<std::vector<int>> all;
        const VPObjectStruct *preview = Preview();
        for (int w = 0; preview != nullptr && VPListObjectGet(preview, w) != nullptr; w++)
            for (int c = 0; const VPObjectStruct *ch = Letter(preview, w, c); c++) {
                int rgb[3] = {-1, -1, -1};
                EXPECT_TRUE(Host.TempDisplayColour(ch, rgb));
                all.push_back({rgb[0], rgb[1], rgb[2]});
            }
        return all;
    };
    EXPECT_EQ(colours(), std::vector<std::vector<int>>(4, second));

    const VPObjectStruct *preview = Preview();
    ASSERT_NE(preview, nullptr);
    const GMBBBboxStruct c = Box(Letter(preview, 1, 0));
    const GMBBBboxStruct d = Box(Letter(preview, 1, 1));
    SelectFromTo(c, d);
    EXPECT_EQ(colours(), (std::vector<std::vector<int>>{second, second, first, first}));

    // A key ends the selection and its colour.
    EXPECT_TRUE(Host.Key(kKeyRight));
    EXPECT_EQ(colours(), std::vector<std::vector<int>>(4, second));
    panel->Press(VRN_MDLR_EVENT_CANCEL);
}

TEST_F(ImportText, ASelectionOfAThousandWordsKeepsTheFirst998AndSaysSo)
{
    std::string text = "a";
    for (int i = 1; i < 1000; i++)
        text += " a";
    KelmoHarnessPanel *panel =
        Host.OpenPanel("VRN_MDLR_IMPORT_TEXT", Coding("a", "LV2,-0.95 -0.95 0,0.95 0.95 0"));
    ASSERT_NE(panel, nullptr);
    // The long text arrives as a file or keys would bring it: changed, then
    // a key (Home) asks for the update.
    Data()->SetText(std::wstring(text.begin(), text.end()));
    Data()->TextChanged = 1;
    EXPECT_TRUE(Host.Key(kKeyHome));
    const VPObjectStruct *preview = Preview();
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(Members(preview), 1000);
    const GMBBBboxStruct first = Box(VPListObjectGet(preview, 0));
    const GMBBBboxStruct last = Box(VPListObjectGet(preview, 999));
    SelectFromTo(first, last);
    ASSERT_EQ(Data()->SelectedWords.size(), 998u);
    EXPECT_EQ(Data()->SelectedWords.back(), [&] {
        UserFontWordStruct *w = Data()->WordsLayout;
        for (int i = 0; i < 997; i++)
            w = w->Pnext;
        return w;
    }());
    // Said once for each of the two words beyond the limit.
    int said = 0;
    for (const std::string &t : Host.StatusTexts())
        said += t.find("Limited to the selection of 1000 words.") != std::string::npos;
    EXPECT_EQ(said, 2);
    panel->Press(VRN_MDLR_EVENT_CANCEL);
}

TEST_F(ImportText, AClickMovesTheCursorAndKeysEditTheText)
{
    KelmoHarnessPanel *panel =
        Host.OpenPanel("VRN_MDLR_IMPORT_TEXT", Coding("AB CD", "LV2,-0.9 -0.9 0,0.9 0.9 0"));
    ASSERT_NE(panel, nullptr);
    const VPObjectStruct *preview = Preview();
    ASSERT_NE(preview, nullptr);
    const GMBBBboxStruct d = Box(Letter(preview, 1, 1));
    // An Alt click is passed on and moves nothing.
    EXPECT_FALSE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, MidX(d), MidY(d), VRN_MDLR_MOD_ALT));
    EXPECT_EQ(Data()->CursorStringPos, 0);
    EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, MidX(d), MidY(d)));
    EXPECT_EQ(Data()->CursorStringPos, 4); // "AB CD": D is position 4
    // The cursor marker underlines D: green (insert mode), under its middle.
    bool marked = false;
    for (const VPObjectStruct *o : Host.TempDisplayObjects())
        if (VP_IS_CRV_OBJ(o) && AttrIDGetObjectStrAttrib(o, kImportTextAttrColour) != nullptr &&
            std::string(AttrIDGetObjectStrAttrib(o, kImportTextAttrColour)) == "150,255,150") {
            const GMBBBboxStruct m = Box(o);
            EXPECT_NEAR(MidX(m), MidX(d), 1e-6);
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

    // Ctrl+S types the chosen symbol, or its own letter when none is chosen.
    Host.Answer("\xc2\xa7");
    EXPECT_TRUE(Host.Key('s', 's', VRN_MDLR_MOD_CTRL));
    EXPECT_EQ(Data()->GetText(), L"\u00A7AB Cx\rD");
    Host.Answer("Cancel");
    EXPECT_TRUE(Host.Key('s', 's', VRN_MDLR_MOD_CTRL));
    EXPECT_EQ(Data()->GetText(), L"\u00A7sAB Cx\rD");
    EXPECT_EQ(Data()->CursorStringPos, 2);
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
