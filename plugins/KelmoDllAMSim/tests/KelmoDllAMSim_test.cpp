// The AM simulator on the headless harness: the panel's player and table,
// reading a G-code file (long lines, unreadable files), playing the fixture
// to its end and back to the start, containers, stitching and the result.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "KelmoDllAMSim.h"
#include "KelmoHarnessScratch.h"
#include "KelmoPluginHarness.h"
#include "attr.h"
#include "prim.h"
#include "vp.h"

namespace
{

const std::string kData = std::string(KELMO_PLUGIN_TEST_DATA) + "/Data";

// Files of a test in a folder of their own.
struct ScratchDir : KelmoHarnessScratchDir {
    ScratchDir() : KelmoHarnessScratchDir("kelmo-amsim") {}
};

bool Contains(const std::vector<std::string> &Texts, const std::string &Part)
{
    for (const std::string &t : Texts)
        if (t.find(Part) != std::string::npos)
            return true;
    return false;
}

class AMSim : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE)); }

    // The panel opened on File and its first call run.
    void Open(const std::string &File, KelmoHarnessArgs Args = {})
    {
        Args.push_back({"Name", "Print"});
        Args.push_back({"NC AM File", File});
        ASSERT_TRUE(Host.Open("VRN_MDLR_AM_SIM", Args));
        Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    }
    VrnMdlrAMSimLclClass *Data()
    {
        return static_cast<VrnMdlrAMSimLclClass *>(Host.Record()->_LclData);
    }
    void Press(int Button)
    {
        Host.Record()->IntermediateWidgetMajor = 4;
        Host.Record()->IntermediateWidgetMinor = Button;
        Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
        Host.Record()->IntermediateWidgetMajor = -1;
        Host.Record()->IntermediateWidgetMinor = -1;
    }
    // Idle turns until the playback stops or Limit turns passed.
    int PlayOut(int Limit = 20000)
    {
        int turns = 0;
        while (Data()->State == 0 && turns < Limit) {
            Host.Idle();
            ++turns;
        }
        return turns;
    }
    VPObjectStruct *TempNamed(const std::string &Name)
    {
        for (VPObjectStruct *obj : Host.TempDisplayObjects())
            if (Name == VPGetObjectName(obj))
                return obj;
        return nullptr;
    }
    // OK, and the result list's members by name.
    std::vector<const VPObjectStruct *> Finish()
    {
        Host.Record()->IntermediateWidgetMajor = -1;
        Host.Call(VRN_MDLR_EVENT_OK);
        const VPObjectStruct *list = Host.Result("Print");
        std::vector<const VPObjectStruct *> members;
        if (list == nullptr)
            return members;
        for (int i = 0; VPListObjectGet(list, i) != nullptr; i++)
            members.push_back(VPListObjectGet(list, i));
        return members;
    }

    KelmoPluginHarness Host;
};

TEST(AMSimUnits, LineWindowProgressAndAngleRanges)
{
    const struct {
        int Cur, Num, First, Count;
    } windows[] = {{3, 100, 1, 8}, {50, 100, 45, 11}, {98, 100, 93, 8}, {1, 2, 1, 2}, {0, 0, 1, 0}};
    for (const auto &w : windows) {
        int first = -1, count = -1;
        AMSimLineWindow(w.Cur, w.Num, first, count);
        EXPECT_EQ(first, w.First) << w.Cur << " of " << w.Num;
        EXPECT_EQ(count, w.Count) << w.Cur << " of " << w.Num;
    }
    EXPECT_EQ(AMSimProgress(3, 5), 0.75);
    EXPECT_EQ(AMSimProgress(1, 1), 0.0);
    EXPECT_EQ(AMSimProgress(0, 0), 0.0);

    const double a[2] = {-90, 90}, b[2] = {-90, 90}, fullC[2] = {0, 360}, shortC[2] = {0, 300};
    const struct {
        double Orient[3];
        const double *C;
        bool Outside;
    } angles[] = {{{0, 0, -10}, fullC, false}, // C -10 is 350
                  {{0, 0, -10}, shortC, true},
                  {{0, 0, 290}, shortC, false},
                  {{91, 0, 0}, fullC, true},
                  {{0, -90, 0}, fullC, false}};
    for (const auto &c : angles)
        EXPECT_EQ(AMSimAnglesOutside(a, b, c.C, c.Orient), c.Outside)
            << c.Orient[0] << " " << c.Orient[1] << " " << c.Orient[2];
}

TEST_F(AMSim, WithoutAFileButtonsAreInertAndOkInsertsNothing)
{
    Open("");
    Press(6);
    EXPECT_NE(Data()->State, 0);
    EXPECT_FALSE(Host.Idle() && Data()->Sim.Parser != nullptr);
    Host.Record()->IntermediateWidgetMajor = -1;
    Host.Call(VRN_MDLR_EVENT_OK);
    EXPECT_EQ(Host.Result("Print"), nullptr);
}

TEST_F(AMSim, FilesThatCannotBeReadAreReported)
{
    ScratchDir dir;
    Open(dir.Root + "/missing.nc");
    EXPECT_TRUE(Contains(Host.Messages(2), "missing.nc")) << ::testing::PrintToString(Host.Messages(2));
    EXPECT_EQ(Data()->Sim.NumLines, 0);

    KelmoPluginHarness other;
    ASSERT_TRUE(other.Load(KELMO_PLUGIN_FILE));
    const std::string bad = dir.Write("bad.nc", "G1 X1\nG1 X2 X3\nG1 X4\n");
    ASSERT_TRUE(other.Open("VRN_MDLR_AM_SIM", {{"NC AM File", bad}}));
    other.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    EXPECT_TRUE(Contains(other.Messages(2), "premature termination of file"));
    EXPECT_EQ(static_cast<VrnMdlrAMSimLclClass *>(other.Record()->_LclData)->Sim.Parser, nullptr);
}

TEST_F(AMSim, LongLinesArriveAsSeveralNumberedLines)
{
    // 1500 bytes on one line: the 1024-byte buffer gives its first 1023
    // bytes and then the rest, each a line of its own.
    ScratchDir dir;
    const std::string program = "G1 X10" + std::string(1494, ' ') + "Y5\nG1 X20\n";
    Open(dir.Write("long.nc", program));
    VrnMdlrAMSimStruct &sim = Data()->Sim;
    ASSERT_NE(sim.Parser, nullptr);
    EXPECT_EQ(sim.NumLines, 3);
    ASSERT_EQ(sim.Lines.size(), 3u);
    EXPECT_EQ(sim.Lines[0].size(), 1023u);
    EXPECT_EQ(sim.Lines[1], std::string(1494 - 1017, ' ') + "Y5\n");
    // The Y move is parsed as line 2.
    std::vector<int> lines;
    VPNCGCodeStepInfoStruct info{};
    VPNCGCodeTraverseInit(sim.Parser, 0.0, 1.0, 1.0);
    while (VPNCGCodeTraverseTime(sim.Parser, 100.0, nullptr, nullptr, nullptr, &info) >= 0.0 ||
           lines.empty() || lines.back() != info.LineNumber)
        if (lines.empty() || lines.back() != info.LineNumber)
            lines.push_back(info.LineNumber);
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 3}));
}

TEST_F(AMSim, PlayerSpeedsTableAndFineness)
{
    const struct {
        int Fineness, Resolution;
    } fineness[] = {{5, 4}, {7, 6}, {4, 4}};
    for (const auto &f : fineness) {
        ASSERT_TRUE(Host.Open("VRN_MDLR_AM_SIM", {{"Fineness", f.Fineness}}));
        Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
        const int inForce = PrimSetResolution(20);
        EXPECT_EQ(inForce, f.Resolution) << f.Fineness;
        Host.Call(VRN_MDLR_EVENT_CANCEL);
        Host.Close();
    }

    Open(kData + "/two_tools.nc");
    // A fresh panel fills the twelve default rows.
    ASSERT_EQ(Data()->DispProps->GetLength(), 12);
    EXPECT_EQ(Data()->Row(8).R, 255.0);
    EXPECT_EQ(Data()->Row(11).RelSpd, 0.0);
    EXPECT_EQ(Data()->State, 2) << "a load leaves the player paused";

    Press(6);
    EXPECT_EQ(Data()->State, 0);
    for (int i = 0; i < 3; i++)
        Press(8);
    EXPECT_EQ(Data()->SpeedFactor, 8.0);
    Press(6);
    Press(1);
    EXPECT_EQ(Data()->SpeedFactor, -2.0);
    Press(5);
    EXPECT_EQ(Data()->State, 2);
    // Stop asks first; cancelling leaves the state as it was.
    Press(6);
    Press(4);
    EXPECT_EQ(Data()->State, 0);
    Host.Answer("OK");
    Press(4);
    EXPECT_EQ(Data()->State, 2);
    EXPECT_EQ(Data()->AnimCtrl, 0.0);
}

// Re-editing a result brings its stored table back: twelve rows are kept,
// fewer are replaced by the defaults.
TEST_F(AMSim, AStoredTableOfTwelveRowsIsKeptAShorterOneReplaced)
{
    for (const int rows : {12, 3}) {
        ASSERT_TRUE(Host.Open("VRN_MDLR_AM_SIM", {{"NC AM File", kData + "/two_tools.nc"}}));
        KelmoMdlrDllListValsClass *table = Data()->DispProps;
        table->Reset(0, VRN_MDLR_2D_TABLE_EXPR);
        for (int i = 0; i < rows; i++) {
            CagdCtlPtStruct pt{};
            pt.PtType = CAGD_PT_E5_TYPE;
            pt.Coords[0] = 1.0;
            pt.Coords[1] = 7.0; // a red no default row has
            pt.Coords[5] = 1.0;
            table->Insert(i, &pt);
        }
        Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
        ASSERT_EQ(Data()->DispProps->GetLength(), 12) << rows;
        EXPECT_EQ(Data()->Row(0).R, rows == 12 ? 7.0 : 35.0) << rows;
        EXPECT_EQ(Data()->Row(11).R, rows == 12 ? 7.0 : 100.0) << rows;
        Host.Call(VRN_MDLR_EVENT_CANCEL);
        Host.Close();
    }
}

TEST_F(AMSim, PlayingTheFixtureGivesOneDepositionObjectPerToolInToolOrder)
{
    Open(kData + "/two_tools.nc", {{"Scale XYZ", 1.0}, {"Draw G0 lines", true}});
    Press(6);
    ASSERT_LT(PlayOut(), 20000);
    EXPECT_EQ(Data()->State, 1);
    EXPECT_TRUE(Contains(Host.Messages(1), "Invalid tool detected (t8), using t0 instead"))
        << ::testing::PrintToString(Host.Messages(1));
    EXPECT_GT(Data()->Sim.CurLine, 0);

    // The rise from Z 0.2 to 0.6 under G1 is a line in row 8's colour (yellow),
    // the fast move one in row 9's (green).
    const VPObjectStruct *lines = TempNamed("G0Pllns_0");
    ASSERT_NE(lines, nullptr);
    int yellow = 0, green = 0;
    for (const VPPolygonStruct *pl = lines->U.Pl; pl != nullptr; pl = pl->Pnext) {
        int r, g, b;
        ASSERT_TRUE(AttrIDGetRGBColor(pl->Attr, &r, &g, &b));
        yellow += r == 255 && g == 255 && b == 0;
        green += r == 0 && g == 255 && b == 0;
        const VPVertexStruct *v = pl->PVertex;
        if (r == 255) {
            EXPECT_EQ(v->Coord[0], v->Pnext->Coord[0]);
            EXPECT_EQ(v->Coord[1], v->Pnext->Coord[1]);
        }
    }
    EXPECT_GE(yellow, 1);
    EXPECT_GE(green, 2); // the approach and the move to X40

    const std::vector<const VPObjectStruct *> members = Finish();
    std::vector<std::string> names;
    std::vector<int> tools;
    for (const VPObjectStruct *m : members) {
        // The scene makes each name unique ("G1Plgns_@000010").
        const std::string name = VPGetObjectName(m);
        names.push_back(name.substr(0, name.find("_@")));
        tools.push_back(AttrIDGetObjectIntAttrib(m, kAttrToolIdx));
    }
    // Tool 1 and the unknown tool print with tool index 0, tool 2 with 1.
    EXPECT_EQ(names, (std::vector<std::string>{"G0Pllns", "G1Plgns", "G1Plgns"}));
    EXPECT_EQ(tools[1], 0);
    EXPECT_EQ(tools[2], 1);
    // No tube stands on the rise at (60, 10): no polygon has every vertex on
    // the vertical cylinder of radius 0.5 about it.
    for (size_t i = 1; i < members.size(); i++)
        for (const VPPolygonStruct *pl = members[i]->U.Pl; pl != nullptr; pl = pl->Pnext) {
            bool onRiseTube = true;
            const VPVertexStruct *v = pl->PVertex;
            do {
                onRiseTube &= std::fabs(std::hypot(v->Coord[0] - 60, v->Coord[1] - 10) - 0.5) < 1e-6;
                v = v->Pnext;
            } while (v != nullptr && v != pl->PVertex);
            EXPECT_FALSE(onRiseTube) << "a tube was swept along the rise";
        }
}

TEST_F(AMSim, StitchedCornersMeetAndBackwardToTheStartLeavesNothing)
{
    ScratchDir dir;
    // Fast enough that each idle round lays a whole move as one tube.
    Open(dir.Write("corner.nc", "T1\nG0 X0 Y0 Z1\nG1 X10\nG1 Y10\nM2\n"),
         {{"Scale XYZ", 1.0}, {"Speed", 10000}});
    Press(6);
    ASSERT_LT(PlayOut(), 20000);
    const VPObjectStruct *g1 = TempNamed("G1Plgns_0");
    ASSERT_NE(g1, nullptr);
    // The two tubes, told apart by the time they were laid.
    std::vector<std::array<double, 3>> first, second;
    double t0 = -1;
    for (const VPPolygonStruct *pl = g1->U.Pl; pl != nullptr; pl = pl->Pnext) {
        const double t = AttrIDGetRealAttrib(pl->Attr, kAttrLaidAt);
        if (t0 < 0)
            t0 = t; // the head holds the newest, the second tube
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
            const std::array<double, 3> p{v->Coord[0], v->Coord[1], v->Coord[2]};
            const double toCorner = std::hypot(p[0] - 10, p[1], p[2] - 1);
            if (toCorner < 0.75)
                (t == t0 ? second : first).push_back(p);
            if (v->Pnext == pl->PVertex)
                break;
        }
    }
    ASSERT_FALSE(second.empty());
    ASSERT_FALSE(first.empty());
    for (const auto &p : second) {
        double best = 1e9;
        for (const auto &q : first)
            best = std::min(best, std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]));
        EXPECT_LT(best, 1e-9) << p[0] << " " << p[1] << " " << p[2];
    }

    Press(3);
    for (int i = 0; i < 200; i++)
        Host.Idle();
    EXPECT_EQ(TempNamed("G1Plgns_0"), nullptr);
    EXPECT_EQ(TempNamed("G0Pllns_0"), nullptr);
    EXPECT_EQ(Data()->Sim.G1Count, 0);
    EXPECT_EQ(Data()->Sim.G1Geom->U.Pl, nullptr);
    EXPECT_STREQ(VPGetObjectName(Data()->Sim.G1Geom), "G1Plgns_0");
    EXPECT_STREQ(VPGetObjectName(Data()->Sim.G0Geom), "G0Pllns_0");
    // Playing forward again prints again.
    Press(6);
    ASSERT_LT(PlayOut(), 20000);
    EXPECT_NE(TempNamed("G1Plgns_0"), nullptr);
}

TEST_F(AMSim, ALongPrintOpensASecondContainer)
{
    // A zigzag of 1400 feed moves; at the fineness 4 each tube has at least
    // four quads, so one tool passes 5000 polygons.
    std::string program = "T1\nG0 X0 Y0 Z1\n";
    for (int i = 1; i <= 1400; i++)
        program += "G1 X" + std::to_string(i) + " Y" + std::to_string(i % 2 * 3) + "\n";
    ScratchDir dir;
    Open(dir.Write("zigzag.nc", program), {{"Scale XYZ", 1.0}, {"Speed", 20000}});
    Press(6);
    ASSERT_LT(PlayOut(), 20000);
    const VPObjectStruct *c0 = TempNamed("G1Plgns_0");
    ASSERT_NE(c0, nullptr);
    ASSERT_NE(TempNamed("G1Plgns_1"), nullptr);
    EXPECT_GE(VPPolyListLen(c0->U.Pl), kAMSimContainerSize);
    EXPECT_LT(VPPolyListLen(c0->U.Pl), kAMSimContainerSize + 64);
    // The result still holds every polygon once, in the one tool's object.
    int shown = 0;
    for (int k = 0; const VPObjectStruct *c = TempNamed("G1Plgns_" + std::to_string(k)); k++)
        shown += VPPolyListLen(c->U.Pl);
    const std::vector<const VPObjectStruct *> members = Finish();
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(VPPolyListLen(members[0]->U.Pl), shown);
}

} // namespace
