// "Sand Art" on the headless harness with its panel: the mask list of a
// data folder, pouring by the mouse of the harness's top view (the pointer
// over (x, y) of the plane) and by tracked hands, the drop thread, undo and
// redo, Apply, OK and Cancel, and the top model.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "KelmoDllSandArt.h"
#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "SandArtTestSupport.h"
#include "vp.h"

namespace
{

constexpr int kCtrl = 2, kAlt = 1, kShift = 4;
constexpr int kPress = 1, kRelease = 2, kMotion = 64;

class SandArtPanel : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE));
        Host.UseFixedView(true);
        // A data folder: three masks, the shipped cursor.
        const std::string masks = Dir.Path("Auxiliary/SandArt/Masks");
        auto bump = [](int c, int r) {
            const int d = (c - 2) * (c - 2) + (r - 2) * (r - 2);
            return d == 0 ? 255 : (d <= 2 ? 128 : 0);
        };
        SandWritePpm(masks + "/A.ppm", 5, 5, bump);
        SandWritePpm(masks + "/B.ppm", 5, 5, [](int, int) { return 255; });
        SandWritePpm(masks + "/GaussianFull25.ppm", 5, 5, bump);
        std::filesystem::copy_file(SandShippedAuxiliary() + "/SandArt/3D_OpenHandCursor.vtd",
                                   Dir.Path("Auxiliary/SandArt/3D_OpenHandCursor.vtd"));
        Auxiliary = Dir.Path("Auxiliary");
        KelmoMdlrDllGetKelmoSystemProps(nullptr)->AuxiliaryDir = Auxiliary.c_str();
    }
    void TearDown() override { Host.Close(); }

    KelmoHarnessPanel *Open()
    {
        KelmoHarnessPanel *panel = Host.OpenPanel("VRN_MDLR_SAND_ART");
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    VrnMdlrSandArtLclClass *Data() const
    {
        return dynamic_cast<VrnMdlrSandArtLclClass *>(Host.Record()->_LclData);
    }
    // The sand on vertex (Col, Row).
    float Height(int Col, int Row) const { return Data()->Grid->Cell(Col, Row).Height; }
    float Total() const
    {
        float sum = 0;
        const VrnMdlrSandArtGridClass &g = *Data()->Grid;
        for (int j = 0; j <= g.GetYRes(); j++)
            for (int i = 0; i <= g.GetXRes(); i++)
                sum += g.Cell(i, j).Height;
        return sum;
    }
    // A Ctrl click at (X, Y): one drop (the rate limit waited out first).
    void Click(double X, double Y, int Modifiers = kCtrl)
    {
        Data()->LastDropTime = 0;
        EXPECT_TRUE(Host.Mouse(kPress, X, Y, Modifiers));
        Host.Pump();
        EXPECT_TRUE(Host.Mouse(kRelease, X, Y, Modifiers));
    }

    KelmoPluginHarness Host;
    SandScratch Dir;
    std::string Auxiliary;
};

TEST_F(SandArtPanel, OpensWithTheMasksOfTheDataFolder)
{
    KelmoHarnessPanel *panel = Open();
    ASSERT_NE(panel, nullptr);
    // What the panel's choice shows on its next refresh.
    ASSERT_NE(Data()->MaskName.Options, nullptr);
    EXPECT_STREQ(Data()->MaskName.Options, "A;B;GaussianFull25;");
    EXPECT_EQ(Data()->MaskName.GetSelected(), 2);
    EXPECT_EQ(Data()->MaskName.OptionsChanged, 1);
    EXPECT_FALSE(panel->Enabled(kSandRedo));
    double lo = 0, hi = 0;
    EXPECT_TRUE(panel->Range(kSandDropsPerSecond, -1, lo, hi));
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 1000);
    EXPECT_EQ(Host.Record()->FuncTbl->NumParams, 16);
    ASSERT_NE(Data()->CurrentMask, nullptr);
    EXPECT_EQ(Data()->CurrentMask->GetXRes(), 2); // the bump's bright middle
    EXPECT_TRUE(Data()->Pour.ThreadRunning.load() != 0);
}

TEST_F(SandArtPanel, AnEmptyMaskFolderIsReportedAndDropsChangeNothing)
{
    std::filesystem::remove_all(Dir.Path("Auxiliary/SandArt/Masks"));
    std::filesystem::create_directories(Dir.Path("Auxiliary/SandArt/Masks"));
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(KelmoHarnessSaid(Host, "Masks files were not found. Check directory: \"" + Auxiliary +
                                           "/SandArt/Masks\""));
    ASSERT_FALSE(Host.Messages(2).empty());
    Click(0, 0);
    Click(0.3, -0.2);
    EXPECT_EQ(Total(), 0.0f);
    EXPECT_TRUE(Host.Panel()->Press(VRN_MDLR_EVENT_CANCEL));
}

TEST_F(SandArtPanel, CtrlClickDropsUnderThePointerAndUndoRedoFollow)
{
    KelmoHarnessPanel *panel = Open();
    ASSERT_NE(panel, nullptr);
    // The thread may re-send a click's press before it is taken; at one drop
    // a second that copy is refused however slowly the machine takes both.
    ASSERT_TRUE(panel->SetInteger(kSandDropsPerSecond, 1));
    Host.Key(0); // nothing pushed for keys: not consumed
    EXPECT_FALSE(Host.Mouse(kPress, 0.2, 0.2, 0)); // without Ctrl: the host's
    EXPECT_FALSE(Host.Mouse(kRelease, 0.2, 0.2, 0));
    Click(0.2, 0.4); // vertex (30, 15) of the 50 x 50 grid over [-1, 1]^2
    EXPECT_NEAR(Height(30, 15), 0.01f, 1e-7);
    EXPECT_NEAR(Height(31, 15), 128 / 25500.0f, 1e-6);
    EXPECT_EQ(Height(32, 15), 0.0f);
    EXPECT_EQ(Data()->Undo.Size(), 1);
    Click(-0.4, -0.4);
    EXPECT_NEAR(Height(15, 35), 0.01f, 1e-7);

    // Undo, undo, redo, redo: both drops back in order, Redo disabled again.
    panel->PressButton(kSandUndo);
    EXPECT_TRUE(panel->Enabled(kSandRedo));
    EXPECT_EQ(Height(15, 35), 0.0f);
    panel->PressButton(kSandUndo);
    EXPECT_EQ(Total(), 0.0f);
    panel->PressButton(kSandUndo);
    EXPECT_TRUE(KelmoHarnessSaid(Host, "Undo list is empty."));
    panel->PressButton(kSandRedo);
    EXPECT_NEAR(Height(30, 15), 0.01f, 1e-7);
    EXPECT_EQ(Height(15, 35), 0.0f);
    panel->PressButton(kSandRedo);
    EXPECT_NEAR(Height(15, 35), 0.01f, 1e-7);
    EXPECT_FALSE(panel->Enabled(kSandRedo));

    // Ctrl+Shift takes a drop back, Ctrl+Alt re-applies it.
    Click(0, 0, kCtrl | kShift);
    EXPECT_EQ(Height(15, 35), 0.0f);
    Click(0, 0, kCtrl | kAlt);
    EXPECT_NEAR(Height(15, 35), 0.01f, 1e-7);

    // After two undos a new drop removes both records and disables Redo.
    panel->PressButton(kSandUndo);
    panel->PressButton(kSandUndo);
    EXPECT_TRUE(panel->Enabled(kSandRedo));
    Click(0.6, 0.6);
    EXPECT_EQ(Data()->Undo.Size(), 1);
    EXPECT_FALSE(panel->Enabled(kSandRedo));
    EXPECT_EQ(Height(30, 15), 0.0f);
    EXPECT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
}

TEST_F(SandArtPanel, UndoOfASubtractRestoresTheHeightsExactly)
{
    KelmoHarnessPanel *panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->PressButton(kSandUndo);
    EXPECT_TRUE(KelmoHarnessSaid(Host, "Undo list is empty.")) << "right after set-up";
    Click(0, 0);
    Click(0.04, 0);
    std::vector<float> before;
    for (int j = 20; j <= 30; j++)
        for (int i = 20; i <= 30; i++)
            before.push_back(Height(i, j));
    ASSERT_TRUE(panel->SetInteger(kSandOperation, 1)); // Subtract, beside the heap
    Click(0.08, 0.08);
    EXPECT_NEAR(Height(27, 23), -0.01f, 1e-7);
    EXPECT_NEAR(Height(26, 24), 2 * 128 / 25500.0f - 128 / 25500.0f, 1e-7);
    panel->PressButton(kSandUndo);
    for (int j = 20; j <= 30; j++)
        for (int i = 20; i <= 30; i++)
            EXPECT_FLOAT_EQ(Height(i, j), before[static_cast<size_t>((j - 20) * 11 + i - 20)]) << i << "," << j;
    EXPECT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
}

TEST_F(SandArtPanel, AGridChangeEmptiesTheUndoList)
{
    KelmoHarnessPanel *panel = Open();
    ASSERT_NE(panel, nullptr);
    Click(0, 0);
    Click(0.2, 0);
    panel->PressButton(kSandUndo);
    ASSERT_TRUE(panel->Enabled(kSandRedo));
    ASSERT_TRUE(panel->SetCoordinate(kSandGridRes, 0, 60));
    EXPECT_EQ(Data()->Undo.Size(), 0);
    EXPECT_FALSE(panel->Enabled(kSandRedo));
    EXPECT_EQ(Data()->Grid->GetXRes(), 60);
    EXPECT_EQ(Data()->Grid->GetXSize(), 2); // 60 x 50 cells: X is the longer side
    EXPECT_EQ(Data()->Grid->GetYSize(), 2);
    ASSERT_TRUE(panel->SetInteger(kSandGridSize, 3));
    EXPECT_EQ(Data()->Grid->GetYSize(), 3);
    EXPECT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
}

// The masks of three drops with A, two with B, five undos and a drop: A goes
// once (with its last record), B stays as the current mask.
TEST_F(SandArtPanel, MasksSharedByRecordsGoWithTheirLastRecord)
{
    KelmoHarnessPanel *panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->SetInteger(kSandMask, 0)); // A
    const VrnMdlrSandArtMaskClass *a = Data()->CurrentMask;
    for (int k = 0; k < 3; k++)
        Click(-0.5 + 0.2 * k, 0);
    ASSERT_TRUE(panel->SetInteger(kSandMask, 1)); // B; A stays for its records
    const VrnMdlrSandArtMaskClass *b = Data()->CurrentMask;
    EXPECT_NE(a, b);
    EXPECT_EQ(b->GetXRes(), 4);
    for (int k = 0; k < 2; k++)
        Click(0.2 * k, 0.5);
    for (int k = 0; k < 5; k++)
        panel->PressButton(kSandUndo);
    EXPECT_EQ(Total(), 0.0f);
    Click(0, 0); // frees A once (the sanitizer build sees a second free)
    EXPECT_EQ(Data()->Undo.Size(), 1);
    EXPECT_EQ(Data()->Undo.At(0)->Mask, b);
    EXPECT_EQ(Data()->CurrentMask, b);
    EXPECT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
}

// A spatial multi-mouse event of kind 3 for the open panel.
VrnMdlrGenericEventStruct *HandsEvent(const VrnMdlrSpatialMMouseEventStruct &P)
{
    return new VrnMdlrGenericEventStruct(3, &P, sizeof(P));
}

TEST_F(SandArtPanel, TrackedHandsDropWhereTheyAre)
{
    KelmoHarnessPanel *panel = Open();
    ASSERT_NE(panel, nullptr);
    // World positions (a spatial interface's mark in the word at 1888).
    VrnMdlrSpatialMMouseEventStruct p{};
    unsigned char state[4] = {};
    p.SourceData = reinterpret_cast<uintptr_t>(state);
    p.NumOfEvents = 3;
    p.EventCode[0] = VRN_MDLR_SPATIAL_GRAB;
    p.EventCode[1] = VRN_MDLR_SPATIAL_GRAB;
    p.EventCode[2] = VRN_MDLR_SPATIAL_GRAB;
    const double world[3][3] = {{-0.4, 0.4, 1}, {0.4, -0.4, 1}, {3, 0, 1}}; // the third is off the tray
    for (int i = 0; i < 3; i++)
        std::memcpy(p.WriterFields1 + 160 + 24 * i, world[i], sizeof(world[i]));
    Data()->LastDropTime = 0;
    Host.SendGeneric(HandsEvent(p));
    EXPECT_EQ(Data()->Undo.Size(), 2);
    EXPECT_NEAR(Height(15, 15), 0.01f, 1e-7);
    EXPECT_NEAR(Height(35, 35), 0.01f, 1e-7);
    EXPECT_NEAR(Total(), 2 * (0.01f + 8 * 128 / 25500.0f), 1e-5);

    // An open hand stops; an event sooner than the rate allows drops nothing.
    p.EventCode[0] = VRN_MDLR_SPATIAL_OPEN;
    Host.SendGeneric(HandsEvent(p));
    EXPECT_EQ(Data()->Undo.Size(), 2);
    Data()->LastDropTime = 0;
    Host.SendGeneric(HandsEvent(p));
    EXPECT_EQ(Data()->Undo.Size(), 3); // hand 1 still closed
    EXPECT_NEAR(Height(35, 35), 0.02f, 1e-7);

    // Left-handed: hand 0 is the left one.
    p.LeftHanded = 1;
    p.NumOfEvents = 2;
    p.EventCode[0] = VRN_MDLR_SPATIAL_OPEN;
    p.EventCode[1] = VRN_MDLR_SPATIAL_OPEN;
    Host.SendGeneric(HandsEvent(p));
    ASSERT_NE(Data()->CursorList, nullptr);
    // (The display makes the names unique by a suffix.)
    EXPECT_EQ(std::string(VPListObjectGet(Data()->CursorList, 0)->ObjName).rfind("UI_CURSOR_LEFT", 0), 0u);
    EXPECT_EQ(std::string(VPListObjectGet(Data()->CursorList, 1)->ObjName).rfind("UI_WHITE_LINE_LEFT", 0), 0u);
    EXPECT_EQ(std::string(VPListObjectGet(Data()->CursorList, 2)->ObjName).rfind("UI_CURSOR_RIGHT", 0), 0u);
    EXPECT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
}

TEST_F(SandArtPanel, HeldButtonPoursAtTheRateOfTheThread)
{
    KelmoHarnessPanel *panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(Data()->DropsPerSecond, 10);
    Data()->LastDropTime = 0;
    ASSERT_TRUE(Host.Mouse(kPress, 0, 0, kCtrl));
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1000)) {
        Host.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(Host.Mouse(kRelease, 0, 0, kCtrl));
    Host.Pump();
    const int drops = Data()->Undo.Size();
    EXPECT_GE(drops, 8);
    EXPECT_LE(drops, 12);
    for (int k = 0; k < drops; k++) {
        EXPECT_EQ(Data()->Undo.At(k)->Col, 25);
        EXPECT_EQ(Data()->Undo.At(k)->Row, 25);
    }
    // Released: the thread sends nothing more.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    Host.Pump();
    EXPECT_EQ(Data()->Undo.Size(), drops);
    // Cancel ends the thread within one period.
    const auto before = std::chrono::steady_clock::now();
    EXPECT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(150));
    EXPECT_TRUE(Host.SceneNames().empty());
}

// An open panel left alone keeps its drop thread asleep (it polled every
// 10 ms before: some 60 looks in this time); a press wakes it to pour, and
// Cancel ends it at once, without waiting for its next look.
TEST_F(SandArtPanel, AnIdlePanelsThreadSleepsUntilAPourStarts)
{
    KelmoHarnessPanel *panel = Open();
    ASSERT_NE(panel, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const long settled = Data()->Pour.Looks.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_LE(Data()->Pour.Looks.load() - settled, 4);
    EXPECT_EQ(Host.Pump(), 0);

    Data()->LastDropTime = 0;
    ASSERT_TRUE(Host.Mouse(kPress, 0, 0, kCtrl));
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(500)) {
        Host.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(Data()->Undo.Size(), 3) << "the thread did not pour on while the button was held";
    EXPECT_TRUE(Host.Mouse(kRelease, 0, 0, kCtrl));
    Host.Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto before = std::chrono::steady_clock::now();
    EXPECT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(100));
}

// Where the program is slower than the drop rate no event of the panel's
// waits behind another: held for half a second with nothing taken, the
// button and its moves leave the press's event alone, not one per period or
// move, and the pour ends when it is let go.
TEST_F(SandArtPanel, HeldButtonQueuesNoMoreThanTheProgramTakes)
{
    KelmoHarnessPanel *panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Host.Mouse(kPress, 0, 0, kCtrl));
    for (int k = 1; k <= 5; k++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_TRUE(Host.Mouse(kMotion, 0.1 * k, 0, kCtrl));
    }
    EXPECT_TRUE(Host.Mouse(kRelease, 0.5, 0, kCtrl));
    EXPECT_EQ(Host.Pump(), 1);
    EXPECT_EQ(Data()->Undo.Size(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(Host.Pump(), 0);
    EXPECT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
}

// A pour lasts while the button is held, whatever keys are let go
// meanwhile, and no longer: a release without Ctrl (let go first) still ends
// it, and a press without Ctrl during a pour (its release lost) ends it and
// is left to the host.
TEST_F(SandArtPanel, ThePourEndsWithTheButtonWhateverKeysAreHeld)
{
    KelmoHarnessPanel *panel = Open();
    ASSERT_NE(panel, nullptr);
    struct Case {
        const char *What;
        int Type, Modifiers;
        bool Consumed;
    };
    const Case cases[] = {
        {"release with no key", kRelease, 0, true},
        {"release with Shift only", kRelease, kShift, true},
        {"press with no key", kPress, 0, false},
    };
    for (const Case &c : cases) {
        Data()->LastDropTime = 0;
        ASSERT_TRUE(Host.Mouse(kPress, 0, 0, kCtrl)) << c.What;
        EXPECT_TRUE(Host.Mouse(kMotion, 0.1, 0, 0)) << c.What << ": a move of the pour without Ctrl";
        EXPECT_EQ(Host.Mouse(c.Type, 0.1, 0, c.Modifiers), c.Consumed) << c.What;
        Host.Pump();
        const int drops = Data()->Undo.Size();
        // Three periods of the drop thread.
        std::this_thread::sleep_for(std::chrono::milliseconds(350));
        Host.Pump();
        EXPECT_EQ(Data()->Undo.Size(), drops) << c.What << ": the pour went on";
    }
    // A plain move with nothing poured stays the host's.
    EXPECT_FALSE(Host.Mouse(kMotion, 0.2, 0, 0));
    EXPECT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
}

TEST_F(SandArtPanel, ApplyInsertsModelAndWallsAndPouringGoesOn)
{
    KelmoHarnessPanel *panel = Open();
    ASSERT_NE(panel, nullptr);
    Click(0, 0);
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_APPLY));
    VPObjectStruct *result = Host.Result("SandArt");
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(VP_IS_OLST_OBJ(result));
    ASSERT_EQ(VPListObjectLength(result), 2);
    const VPObjectStruct *model = VPListObjectGet(result, 0), *walls = VPListObjectGet(result, 1);
    ASSERT_TRUE(VP_IS_POLY_OBJ(model));
    double top = 0;
    for (const auto &v : KelmoHarnessVertices(model))
        top = std::max(top, v[2]);
    EXPECT_NEAR(top, 0.01, 1e-6);
    int wallCount = 0;
    for (const VPPolygonStruct *pl = walls->U.Pl; pl != nullptr; pl = pl->Pnext)
        wallCount++;
    EXPECT_GE(wallCount, 5);
    // Still pouring on the same tray, shown as before.
    Click(0.5, 0.5);
    EXPECT_EQ(Data()->Undo.Size(), 2);
    const auto shown = Host.TempDisplayObjects();
    EXPECT_NE(std::find(shown.begin(), shown.end(), Data()->Model), shown.end());
    // OK adds the final state beside what Apply made, stops the thread and
    // takes the temporaries off.
    ASSERT_TRUE(Data()->Pour.ThreadRunning.load() != 0);
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_OK));
    EXPECT_EQ(Host.SceneNames().size(), 2u);
    EXPECT_TRUE(Host.TempDisplayObjects().empty());
    ASSERT_NE(Host.Record(), nullptr);
    ASSERT_NE(Data(), nullptr);
    EXPECT_EQ(Data()->Pour.ThreadRunning.load(), 0);
    EXPECT_EQ(Data()->Pour.Thread, nullptr) << "OK leaves the drop thread running";
}

TEST_F(SandArtPanel, InsertTopModelTakesTheSandAboveTheTray)
{
    KelmoHarnessPanel *panel = Open();
    ASSERT_NE(panel, nullptr);
    Click(0, 0);
    Click(0.1, 0);
    panel->PressButton(kSandInsertTop);
    std::vector<std::string> names = Host.SceneNames();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind("ExtractedSandArt", 0), 0u) << names[0];
    VPObjectStruct *top = Host.SceneObject(names[0]);
    ASSERT_NE(top, nullptr);
    const auto vertices = KelmoHarnessVertices(top);
    ASSERT_FALSE(vertices.empty());
    double highest = 0;
    for (const auto &v : vertices) {
        EXPECT_GE(v[2], 0.0);
        highest = std::max(highest, v[2]);
    }
    EXPECT_NEAR(highest, 0.01, 1e-6);

    ASSERT_TRUE(panel->SetInteger(kSandOperation, 1));
    Click(-0.5, -0.5);
    Click(-0.5, -0.5);
    panel->PressButton(kSandInsertTop);
    EXPECT_TRUE(KelmoHarnessSaid(Host, "Sand art extracted model can not be saved: model grid minimum value is "
                                       "a negative value."));
    EXPECT_EQ(Host.SceneNames().size(), 1u);
    EXPECT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
}

} // namespace
