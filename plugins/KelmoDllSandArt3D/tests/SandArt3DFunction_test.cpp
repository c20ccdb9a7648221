// "Sand Art 3D" on the headless harness with its panel: the object chosen
// and remeshed, the symmetry plane, pouring by the mouse of the harness's
// top view (the pointer over (x, y)) and by spatial events, snapping,
// mirrored drops, undo and redo, Clear Input and OK.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "KelmoDllSandArt3D.h"
#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "SandArt3DTestSupport.h"
#include "SandArtTestSupport.h"
#include "attr.h"
#include "prim.h"
#include "vp.h"

namespace
{

constexpr int kCtrl = 2;
constexpr int kPress = 1, kRelease = 2;

// Each test runs with its own harness and a scratch auxiliary folder holding two masks and the
// cursor. The usual path is to open the panel on a box, pour with Hand, and read the outcome from
// the undo list and the model's corners. Data looks up the record at each call, so it follows a
// panel that was closed and opened again within one test.
class SandArt3DPanel : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE));
        Host.UseFixedView(true);
        // Masks: "nose1" all green (a drop adds 0.01 under each pixel),
        // "dent1" all red, and the shipped cursor.
        const std::string masks = Dir.Path("Auxiliary/SandArt3D/Masks");
        SandWriteColourPpm(masks + "/nose1.ppm", 5, 5, [](int, int) { return SandRG{0, 255}; });
        SandWriteColourPpm(masks + "/dent1.ppm", 9, 9, [](int, int) { return SandRG{255, 0}; });
        std::filesystem::copy_file(SandShippedAuxiliary() + "/SandArt3D/3D_OpenHandCursor.vtd",
                                   Dir.Path("Auxiliary/SandArt3D/3D_OpenHandCursor.vtd"));
        // The folder's path is kept in a member because a pointer into it is handed over next; it
        // has to be set before a panel is opened.
        Auxiliary = Dir.Path("Auxiliary");
        KelmoMdlrDllGetKelmoSystemProps(nullptr)->AuxiliaryDir = Auxiliary.c_str();
    }
    void TearDown() override { Host.Close(); }

    KelmoHarnessPanel *Open()
    {
        // Uses EXPECT because ASSERT cannot be used in a function that returns a value. Callers
        // have to check the result for null themselves.
        KelmoHarnessPanel *panel = Host.OpenPanel("VRN_MDLR_SAND_ART_3D");
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    VrnMdlrSandArt3DLclClass *Data() const
    {
        // Gives null when the record holds data of another class, and the tests use the result
        // unchecked, so call it only with this panel open.
        return dynamic_cast<VrnMdlrSandArt3DLclClass *>(Host.Record()->_LclData);
    }
    // The unit box [0, 1]^3 in the scene; its name.
    std::string AddBox()
    {
        const double corner[3] = {0, 0, 0};
        return Host.AddObject(PrimGenBOXObject(corner, 1, 1, 1));
    }
    // The box chosen with target edge length Edge.
    KelmoHarnessPanel *OpenOnBox(double Edge = 0.1)
    {
        Box = AddBox();
        KelmoHarnessPanel *panel = Open();
        if (panel == nullptr)
            return nullptr;
        // The edge length is entered before the object, so it is already in place when choosing
        // the object makes the remeshed copy.
        EXPECT_TRUE(panel->SetNumber(kSand3DEdgeLength, Edge));
        EXPECT_TRUE(panel->SetText(kSand3DInitialObject, Box));
        return panel;
    }
    // One spatial event of the panel's own at the plane point (X, Y); Code
    // the gesture (drop, open ...). The rate limit is waited out first.
    void Hand(double X, double Y, int Code = VRN_MDLR_SPATIAL_DROP)
    {
        // The braces zero the whole event, so fields not set below, such as the height, are 0.
        VrnMdlrSpatialMMouseEventStruct p{};
        p.NumOfEvents = 1;
        p.SourceData = Data()->SourceMark();
        p.FuncInfo = Host.Record();
        p.Pos[0][0] = X;
        p.Pos[0][1] = Y;
        p.EventCode[0] = Code;
        // No time really passes. Setting the last drop's time to 0 makes it look long ago, so
        // calls in quick succession all count.
        Data()->LastDropTime = 0;
        Host.SendGeneric(new VrnMdlrGenericEventStruct(3, &p, sizeof(p)));
    }
    // The model's corners by polygon, in order.
    std::vector<std::array<double, 3>> Corners() const { return KelmoHarnessVertices(Data()->Model); }
    double Top() const
    {
        // A model without corners gives this start value back.
        double top = -1e30;
        for (const auto &v : Corners())
            top = std::max(top, v[2]);
        return top;
    }

    KelmoPluginHarness Host;
    SandScratch Dir;
    std::string Auxiliary;
    // The scene name of the box from OpenOnBox, kept to check its visibility and to tell it from
    // an inserted result.
    std::string Box;
};

double LongestEdge(const VPObjectStruct *Obj)
{
    double longest = 0;
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        const VPVertexStruct *v = pl->PVertex;
        do {
            // The last vertex is joined to the first whether the list ends in null or closes on
            // itself, so the closing edge is measured too. Each polygon needs at least one vertex.
            const VPVertexStruct *n = v->Pnext != nullptr ? v->Pnext : pl->PVertex;
            longest = std::max(longest, std::hypot(n->Coord[0] - v->Coord[0], n->Coord[1] - v->Coord[1],
                                                   n->Coord[2] - v->Coord[2]));
            v = v->Pnext;
        } while (v != nullptr && v != pl->PVertex);
    }
    return longest;
}

int Count(const std::vector<std::string> &Texts, const std::string &Part)
{
    // Counts texts, not occurrences: a text that contains Part twice adds one.
    return static_cast<int>(
        std::count_if(Texts.begin(), Texts.end(), [&](const std::string &t) { return t.find(Part) != std::string::npos; }));
}

TEST_F(SandArt3DPanel, WithoutAnObjectThereIsNoModelAndSetPlaneSaysSo)
{
    KelmoHarnessPanel *panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Host.Record()->FuncTbl->NumParams, 20);
    // The masks are listed by name, so index 0 is dent1 and index 1 is nose1. The default of 1 is
    // why tests that choose no mask pour with nose1.
    EXPECT_EQ(Data()->MaskName.Options != nullptr ? std::string(Data()->MaskName.Options) : "", "dent1;nose1;");
    EXPECT_EQ(Data()->MaskName.GetSelected(), 1);
    EXPECT_FALSE(panel->Enabled(kSand3DHidePlane));
    EXPECT_FALSE(panel->Enabled(kSand3DRedo));
    EXPECT_EQ(Data()->Model, nullptr);
    panel->PressButton(kSand3DSetPlane);
    EXPECT_TRUE(KelmoHarnessSaid(Host, "Initial object was not found."));
    EXPECT_FALSE(Host.Messages(2).empty());
    EXPECT_EQ(Data()->Plane, nullptr);
    // With no model the event must be ignored, not recorded as a drop.
    Hand(0.5, 0.5);
    EXPECT_EQ(Data()->Undo.Size(), 0);
    EXPECT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
}

TEST_F(SandArt3DPanel, ChoosingAnObjectHidesItAndShowsARemeshedCopy)
{
    // A length of 0.1 has the copy cut finer, while 0 leaves it merely triangulated, at 6 faces of
    // 2 triangles each.
    struct Case {
        double Edge;
        size_t Triangles; // 0: many
    } cases[] = {{0.1, 0}, {0.0, 12}};
    for (const Case &c : cases) {
        KelmoHarnessPanel *panel = OpenOnBox(c.Edge);
        ASSERT_NE(panel, nullptr);
        VPObjectStruct *model = Data()->Model;
        ASSERT_NE(model, nullptr);
        EXPECT_FALSE(Host.IsVisible(Box));
        const auto shown = Host.TempDisplayObjects();
        // The copy is only displayed for the time being and is not yet an object of the scene.
        EXPECT_NE(std::find(shown.begin(), shown.end(), model), shown.end());
        size_t triangles = 0;
        for (const VPPolygonStruct *pl = model->U.Pl; pl != nullptr; pl = pl->Pnext, triangles++) {
            int corners = 0;
            for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext == pl->PVertex ? nullptr : v->Pnext)
                corners++;
            // The sand model reads the first three corners of a polygon, so everything in the copy
            // has to be a triangle.
            EXPECT_EQ(corners, 3);
        }
        if (c.Edge > 0) {
            // The small allowance is for rounding where an edge comes out at exactly the target
            // length.
            EXPECT_LE(LongestEdge(model), c.Edge + 1e-9);
            EXPECT_GT(triangles, 12u);
        } else {
            // Only triangulated: two triangles a face, the longest edge a
            // face's diagonal.
            EXPECT_EQ(triangles, c.Triangles);
            EXPECT_NEAR(LongestEdge(model), std::sqrt(2.0), 1e-12);
        }
        // The hand one above the copy's top.
        EXPECT_DOUBLE_EQ(panel->Coordinate(kSand3DParams, 1), 2.0);
        EXPECT_DOUBLE_EQ(Data()->SandArtParams[1], 2.0);
        // The box's top receives: a grid of 25 x 25 cells over [0, 1]^2.
        ASSERT_TRUE(Data()->Surface->HasGrid());
        // One unit at 25 cells a unit gives 25 cells, which means 26 vertices a side.
        EXPECT_EQ(Data()->Surface->GetXRes(), 25);
        EXPECT_EQ(Data()->Surface->GetYRes(), 25);
        // Cancelled, the chosen object shows again.
        EXPECT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
        EXPECT_TRUE(Host.IsVisible(Box));
        // Closed inside the loop because the next case opens a new panel on a new box.
        Host.Close();
    }
}

TEST_F(SandArt3DPanel, AnObjectTooWideForTheGridIsRefused)
{
    // 200 units wide: its top would need 5000 cells a side.
    const double corner[3] = {0, 0, 0};
    const std::string wide = Host.AddObject(PrimGenBOXObject(corner, 200, 1, 1));
    KelmoHarnessPanel *panel = Open();
    ASSERT_NE(panel, nullptr);
    // A length of 0 keeps the copy at a dozen triangles; at 0.1 a box 200 long would be cut into
    // tens of thousands.
    ASSERT_TRUE(panel->SetNumber(kSand3DEdgeLength, 0.0));
    ASSERT_TRUE(panel->SetText(kSand3DInitialObject, wide));
    // The copy is made all the same; only the grid over it is refused, since 200 x 25 = 5000
    // exceeds the limit of 4000.
    ASSERT_NE(Data()->Model, nullptr);
    EXPECT_FALSE(Data()->Surface->HasGrid());
    bool said = false;
    // The message names both sides of the refused grid: 5000 cells for 200 units and 25 for one.
    for (const std::string &m : Host.Messages(2))
        said = said || m.find("5000 x 25 cells") != std::string::npos;
    EXPECT_TRUE(said);
    // The point is in the middle of the wide top, so it is the lack of a grid that keeps the drop
    // out, not a miss.
    Hand(100, 0.5);
    EXPECT_EQ(Data()->Undo.Size(), 0);
    EXPECT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
}

TEST_F(SandArt3DPanel, SetPlaneTwiceTakesThePlaneAwayAgain)
{
    KelmoHarnessPanel *panel = OpenOnBox();
    ASSERT_NE(panel, nullptr);
    panel->PressButton(kSand3DSetPlane);
    ASSERT_NE(Data()->Plane, nullptr);
    EXPECT_EQ(panel->ButtonText(kSand3DSetPlane), "Clear Plane");
    EXPECT_TRUE(panel->Enabled(kSand3DHidePlane));
    // A horizontal plane through the box's middle.
    ASSERT_TRUE(Data()->MirrorPlane.has_value());
    // The normal may point up or down, so only its size is checked. Dividing d by c removes the
    // sign: c z + d = 0 at z = 0.5 gives d / c = -0.5.
    EXPECT_NEAR(std::fabs((*Data()->MirrorPlane)[2]), 1, 1e-12);
    EXPECT_NEAR((*Data()->MirrorPlane)[3] / (*Data()->MirrorPlane)[2], -0.5, 1e-12);
    panel->PressButton(kSand3DSetPlane);
    // The same button removes the plane, and its text and the hide switch have to follow.
    EXPECT_EQ(Data()->Plane, nullptr);
    EXPECT_EQ(panel->ButtonText(kSand3DSetPlane), "Set Plane");
    EXPECT_FALSE(panel->Enabled(kSand3DHidePlane));
    EXPECT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
}

TEST_F(SandArt3DPanel, SnappingKeepsAStrokeWhereItBegan)
{
    struct Case {
        double Snap;
        bool Snapped;
    } cases[] = {{0.0, false}, {5.0, true}};
    // Stroke points and their grid vertices over the box's top ([0, 1]^2,
    // 25 cells a side, row 0 at y = 1).
    const double points[3][2] = {{0.2, 0.6}, {0.44, 0.6}, {0.8, 0.2}};
    // The columns are x times 25: 5, 11 and 20. The rows count down from y = 1, so y = 0.6 gives
    // (1 - 0.6) x 25 = 10 and y = 0.2 gives 20.
    const int cols[3] = {5, 11, 20}, rows[3] = {10, 10, 20};
    for (const Case &c : cases) {
        KelmoHarnessPanel *panel = OpenOnBox();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->SetNumber(kSand3DSnap, c.Snap));
        // The three events follow each other without an open hand between them, so they form one
        // stroke.
        for (const auto &p : points)
            Hand(p[0], p[1]);
        Hand(0.5, 0.5, VRN_MDLR_SPATIAL_OPEN); // the stroke ends
        Hand(0.8, 0.2);                         // a new one starts here
        // The open hand pours nothing: three drops of the first stroke and one of the second make
        // four.
        ASSERT_EQ(Data()->Undo.Size(), 4);
        for (int k = 0; k < 3; k++) {
            // When snapped, all three drops stay at column 5, row 10, although the hand moves on
            // by 6 and then 15 columns.
            EXPECT_EQ(Data()->Undo.At(k)->Col, c.Snapped ? cols[0] : cols[k]) << c.Snap << " " << k;
            EXPECT_EQ(Data()->Undo.At(k)->Row, c.Snapped ? rows[0] : rows[k]) << c.Snap << " " << k;
            // No plane is set, so there is no mirror image, which the undo entry records as -1.
            EXPECT_EQ(Data()->Undo.At(k)->MirrorCol, -1);
            EXPECT_EQ(Data()->Undo.At(k)->MirrorRow, -1);
        }
        // Holds for both cases: a new stroke starts from its own first point and not from the
        // anchor of the one before.
        EXPECT_EQ(Data()->Undo.At(3)->Col, cols[2]);
        EXPECT_GT(Top(), 1.0); // sand above the box's top
        EXPECT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
        Host.Close();
    }
}

// The plane turned upright (x = 0.5) by a quarter turn about the box's
// middle, as the host reports it after an interactive move.
void TurnPlaneUpright(KelmoPluginHarness &Host, VrnMdlrSandArt3DLclClass *Data, double Shift = 0)
{
    // Row vectors: p' = p M. About y through (0.5, *, 0.5): (x, y, z) ->
    // (z, y, 1 - x), then Shift along x.
    const double m[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, Shift, 0, 1, 1};
    // The point (0.2, 0.4, 0.5) of the level plane goes to (0.5 + Shift, 0.4, 0.8). A failed
    // ASSERT here leaves only this helper, so a test that relies on the turned plane should check
    // it as well.
    ASSERT_TRUE(KelmoMdlrDllSetObjectMatrix(Host.Record(), Data->Plane, m, false));
    SandArt3DPlaneTransformCB(Host.Record(), 0);
    SandArt3DPlaneTransformCB(Host.Record(), 1);
}

TEST_F(SandArt3DPanel, AMirroredDropChangesBothSidesAndUndoRestoresAfterThePlaneMoved)
{
    KelmoHarnessPanel *panel = OpenOnBox();
    ASSERT_NE(panel, nullptr);
    panel->PressButton(kSand3DSetPlane);
    ASSERT_NE(Data()->Plane, nullptr);
    TurnPlaneUpright(Host, Data());
    ASSERT_TRUE(Data()->MirrorPlane.has_value());
    const auto &plane = *Data()->MirrorPlane;
    EXPECT_NEAR(std::fabs(plane[0]), 1, 1e-9);
    // As for the level plane, the quotient does not depend on which way the normal points: a x + d
    // = 0 at x = 0.5 gives -0.5.
    EXPECT_NEAR(plane[3] / plane[0], -0.5, 1e-9);

    const auto before = Corners();
    ASSERT_TRUE(panel->SetInteger(kSand3DOperation, 1)); // Subtract
    Hand(0.2, 0.5);
    ASSERT_EQ(Data()->Undo.Size(), 1);
    // The drop is at column 0.2 x 25 = 5, and its image across x = 0.5 at column 25 - 5 = 20. The
    // plane runs along y, so the row stays the same.
    EXPECT_EQ(Data()->Undo.At(0)->MirrorCol, 20); // x = 0.8
    EXPECT_EQ(Data()->Undo.At(0)->MirrorRow, Data()->Undo.At(0)->Row);
    const auto after = Corners();
    bool left = false, right = false;
    // Only lowered corners count. The gap between 0.4 and 0.6 keeps a single hollow near the
    // middle from passing for both sides.
    for (size_t i = 0; i < after.size(); i++)
        if (after[i][2] < before[i][2]) {
            left = left || after[i][0] < 0.4;
            right = right || after[i][0] > 0.6;
        }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);

    // The plane moves on; the drop's own plane takes it back exactly.
    TurnPlaneUpright(Host, Data(), 0.3);
    panel->PressButton(kSand3DUndo);
    // Compared without tolerance: undo has to put back the saved heights, since adding and
    // subtracting the same amount could leave rounding behind.
    EXPECT_EQ(Corners(), before);
    EXPECT_TRUE(panel->Enabled(kSand3DRedo));
    panel->PressButton(kSand3DRedo);
    EXPECT_EQ(Corners(), after);
    EXPECT_FALSE(panel->Enabled(kSand3DRedo));
    EXPECT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
}

TEST_F(SandArt3DPanel, TransformObjectEmptiesTheUndoList)
{
    KelmoHarnessPanel *panel = OpenOnBox();
    ASSERT_NE(panel, nullptr);
    Hand(0.5, 0.5);
    Hand(0.3, 0.3, VRN_MDLR_SPATIAL_OPEN);
    Hand(0.3, 0.3);
    ASSERT_EQ(Data()->Undo.Size(), 2);
    // Leaves one drop done and one undone, so that the button is seen to empty both directions.
    panel->PressButton(kSand3DUndo);
    ASSERT_TRUE(panel->Enabled(kSand3DRedo));
    panel->PressButton(kSand3DTransform);
    EXPECT_EQ(Data()->Undo.Size(), 0);
    EXPECT_FALSE(panel->Enabled(kSand3DRedo));

    // Moved by (2, 0, 0): the mesh takes the move into its corners and the
    // grid follows it.
    const double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 0, 0, 1};
    // Vectors are rows here, so the translation by 2 stands in the last row of the matrix.
    ASSERT_TRUE(KelmoMdlrDllSetObjectMatrix(Host.Record(), Data()->Model, m, false));
    SandArt3DObjectTransformCB(Host.Record(), 0);
    SandArt3DObjectTransformCB(Host.Record(), 1);
    double low = 1e30;
    for (const auto &v : Corners())
        low = std::min(low, v[0]);
    // The box began at x = 0. Both the corners and the grid's own bounds have to start at 2, or
    // later drops would land beside the mesh.
    EXPECT_NEAR(low, 2, 1e-12);
    EXPECT_NEAR(Data()->Surface->GetBBoxMin()[0], 2, 1e-12);
    EXPECT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
}

TEST_F(SandArt3DPanel, ClearInputTakesBackEveryDropOnce)
{
    KelmoHarnessPanel *panel = OpenOnBox();
    ASSERT_NE(panel, nullptr);
    const auto before = Corners();
    Hand(0.5, 0.5);
    Hand(0.5, 0.5, VRN_MDLR_SPATIAL_OPEN);
    Hand(0.3, 0.7);
    Hand(0.3, 0.7, VRN_MDLR_SPATIAL_OPEN);
    Hand(0.7, 0.3);
    ASSERT_EQ(Data()->Undo.Size(), 3);
    EXPECT_NE(Corners(), before);
    // One drop is already undone, so Clear Input has to take back the remaining two without
    // touching the third again.
    panel->PressButton(kSand3DUndo);
    const int emptyBefore = Count(Host.StatusTexts(), "Undo list is empty.");
    // The answer is given beforehand because the question comes up while the button press is still
    // running.
    Host.Answer("OK");
    panel->PressButton(kSand3DClear);
    EXPECT_EQ(Corners(), before);
    // The message may have appeared earlier, so only the increase counts. Once is right: the list
    // runs empty a single time.
    EXPECT_EQ(Count(Host.StatusTexts(), "Undo list is empty.") - emptyBefore, 1);
    EXPECT_EQ(Data()->Undo.Size(), 0);
    EXPECT_FALSE(panel->Enabled(kSand3DRedo));
    EXPECT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
}

TEST_F(SandArt3DPanel, UndoOfASubtractRestoresEveryHeightExactly)
{
    KelmoHarnessPanel *panel = OpenOnBox();
    ASSERT_NE(panel, nullptr);
    Hand(0.5, 0.5);
    Hand(0.5, 0.5, VRN_MDLR_SPATIAL_OPEN);
    // The heights to return to are those of poured sand and not of the flat top, so resetting to
    // the box would not pass.
    const auto before = Corners();
    ASSERT_TRUE(panel->SetInteger(kSand3DOperation, 1));
    // One cell of 1 / 25 = 0.04 to the right of the first drop.
    Hand(0.54, 0.5);
    const auto lowered = Corners();
    EXPECT_NE(lowered, before);
    panel->PressButton(kSand3DUndo);
    EXPECT_EQ(Corners(), before);
    panel->PressButton(kSand3DRedo);
    EXPECT_EQ(Corners(), lowered);
    EXPECT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
}

TEST_F(SandArt3DPanel, DropsTakeTheMaskColourOrTheChosenOne)
{
    // The chosen colour is not set in this test, so 200,0,0 is what the panel starts with.
    struct Case {
        bool Original;
        const char *Colour;
    } cases[] = {{true, "255,0,0"}, {false, "200,0,0"}};
    for (const Case &c : cases) {
        KelmoHarnessPanel *panel = OpenOnBox();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->SetInteger(kSand3DMask, 0)); // dent1, red
        ASSERT_TRUE(panel->SetInteger(kSand3DOriginalColor, c.Original ? 1 : 0));
        Hand(0.5, 0.5);
        // Looking up a colour that no corner carries adds it with a count of 0, so the checks
        // below need no search first.
        std::map<std::string, int> colours;
        for (const VPPolygonStruct *pl = Data()->Model->U.Pl; pl != nullptr; pl = pl->Pnext)
            for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext == pl->PVertex ? nullptr : v->Pnext)
                if (const char *text = AttrIDGetStrAttrib(v->Attr, kSandAttrColour))
                    colours[text]++;
        // The corners deep inside the red disc average red neighbours only.
        EXPECT_GT(colours[c.Colour], 0) << c.Original;
        // The other case's colour must not turn up anywhere, which shows that the switch replaces
        // the colour and does not mix the two.
        EXPECT_EQ(colours[c.Original ? "200,0,0" : "255,0,0"], 0) << c.Original;
        EXPECT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
        Host.Close();
    }
}

TEST_F(SandArt3DPanel, ACtrlDragDropsUnderThePointerAndItsReleaseReachesTheHost)
{
    KelmoHarnessPanel *panel = OpenOnBox();
    ASSERT_NE(panel, nullptr);
    const double top = Top();
    // Clears the rate limit as Hand does, since the mouse does not go through Hand.
    Data()->LastDropTime = 0;
    // The return value tells whether the panel took the event: it keeps the press for pouring,
    // while the release below has to be left to the host.
    EXPECT_TRUE(Host.Mouse(kPress, 0.5, 0.5, kCtrl));
    // Pumped before the release, so that whatever the press queued is handled while the button is
    // still down.
    Host.Pump();
    EXPECT_FALSE(Host.Mouse(kRelease, 0.5, 0.5, kCtrl));
    ASSERT_EQ(Data()->Undo.Size(), 1);
    EXPECT_EQ(Data()->Undo.At(0)->Col, 13); // 0.5 x 25 = 12.5, away from zero
    EXPECT_GT(Top(), top);
    EXPECT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
}

TEST_F(SandArt3DPanel, OkInsertsTheSculptedMeshAsTheHostsOwn)
{
    KelmoHarnessPanel *panel = OpenOnBox();
    ASSERT_NE(panel, nullptr);
    Hand(0.5, 0.5);
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_OK));
    VPObjectStruct *result = Host.Result("SandArt3D");
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(VP_IS_POLY_OBJ(result));
    // The mark of the temporary preview must not stay on the object that the host keeps.
    EXPECT_EQ(AttrIDGetObjectIntAttrib(result, kSand3DAttrTempPreview), VORN_ATTR_MISSING_INT);
    double top = -1e30;
    for (const auto &v : KelmoHarnessVertices(result))
        top = std::max(top, v[2]);
    EXPECT_GT(top, 1.0); // sand above the box's top
    // The box, still in the scene, and the new object.
    EXPECT_EQ(Host.SceneNames().size(), 2u);
    EXPECT_TRUE(Host.TempDisplayObjects().empty());
}

// The scene name of the one object besides the box.
std::string OtherThan(const std::vector<std::string> &Names, const std::string &Box)
{
    // Takes the first name that differs, so it is meant for a scene of two objects; with no other
    // name the result is empty.
    for (const std::string &n : Names)
        if (n != Box)
            return n;
    return "";
}

TEST_F(SandArt3DPanel, ReopenedOnItsResultTheSculptedMeshIsWorkedOnAgain)
{
    KelmoHarnessPanel *panel = OpenOnBox();
    ASSERT_NE(panel, nullptr);
    Hand(0.5, 0.5);
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_OK));
    const std::string result = OtherThan(Host.SceneNames(), Box);
    ASSERT_FALSE(result.empty());
    // A copy of the corner coordinates, taken before the panel is opened again, to compare the
    // reopened mesh with.
    const auto saved = KelmoHarnessVertices(Host.SceneObject(result));
    ASSERT_FALSE(saved.empty());
    // The stored parameters name the box as the initial object, so reopening could just as well
    // start from a fresh copy of it. The checks that follow rule that out.
    const std::string coding =
        Host.Coding("VRN_MDLR_SAND_ART_3D", {{"Target edge length", 0.1}, {"Initial object", Box}});
    ASSERT_FALSE(coding.empty());

    // Cancelled: the result, not the box, shows again, as it was.
    panel = Host.OpenPanel("VRN_MDLR_SAND_ART_3D", coding, result);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(Data()->Model, nullptr);
    EXPECT_EQ(Corners(), saved); // the poured mesh, not the box's copy
    EXPECT_FALSE(Host.IsVisible(result));
    EXPECT_FALSE(Host.IsVisible(Box));
    EXPECT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
    // Cancel brings back what was hidden on opening, which is the result. The box was hidden by
    // the first session and stays so.
    EXPECT_TRUE(Host.IsVisible(result));
    EXPECT_FALSE(Host.IsVisible(Box));
    EXPECT_EQ(KelmoHarnessVertices(Host.SceneObject(result)), saved);
    Host.Close();

    // Poured on and OK: the result is replaced by the mesh with both drops.
    panel = Host.OpenPanel("VRN_MDLR_SAND_ART_3D", coding, result);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Data()->Surface->HasGrid());
    Hand(0.2, 0.2);
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_OK));
    // Still two objects: the second OK replaces the result under its old name and adds no third.
    EXPECT_EQ(Host.SceneNames().size(), 2u);
    ASSERT_NE(Host.SceneObject(result), nullptr);
    EXPECT_TRUE(Host.IsVisible(result));
    bool first = false, second = false;
    // The two pouring points are about 0.42 apart and each search radius is 0.05, so no corner can
    // count for both drops.
    for (const auto &v : KelmoHarnessVertices(Host.SceneObject(result)))
        if (v[2] > 1.0) {
            first = first || std::hypot(v[0] - 0.5, v[1] - 0.5) < 0.05;
            second = second || std::hypot(v[0] - 0.2, v[1] - 0.2) < 0.05;
        }
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}

TEST_F(SandArt3DPanel, ATextureCoversTheMeshWhicheverIsChosenFirst)
{
    const std::string image = SandWriteColourPpm(Dir.Path("Tray.ppm"), 2, 2, [](int, int) { return SandRG{0, 0}; });
    // Both orders have to end alike: either the copy is made with the texture already known, or
    // the texture is put on a finished copy.
    for (const bool textureFirst : {true, false}) {
        Box = AddBox();
        KelmoHarnessPanel *panel = Open();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->SetNumber(kSand3DEdgeLength, 0.1));
        if (textureFirst) {
            ASSERT_TRUE(panel->SetText(kSand3DTexture, image));
        }
        ASSERT_TRUE(panel->SetText(kSand3DInitialObject, Box));
        if (!textureFirst) {
            ASSERT_TRUE(panel->SetText(kSand3DTexture, image));
        }
        VPObjectStruct *model = Data()->Model;
        ASSERT_NE(model, nullptr);
        const char *texture = AttrIDGetObjectStrAttrib(model, kSand3DAttrTexture);
        EXPECT_EQ(texture != nullptr ? std::string(texture) : "", image) << textureFirst;
        // Counts polygons with a colour of their own. A single one would show its colour in place
        // of the image there.
        int coloured = 0;
        for (const VPPolygonStruct *pl = model->U.Pl; pl != nullptr; pl = pl->Pnext)
            coloured += AttrIDGetStrAttrib(pl->Attr, kSandAttrColour) != nullptr;
        EXPECT_EQ(coloured, 0) << textureFirst; // nothing hides the image
        // With an image on the mesh the drops' colours do not apply, so their switch is disabled.
        EXPECT_FALSE(panel->Enabled(kSand3DMaskColor));

        // The two rounds end differently: the first shows that the image survives OK, the second
        // that it can be taken off again.
        if (textureFirst) {
            // OK: the result carries the image.
            Hand(0.5, 0.5);
            ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_OK));
            VPObjectStruct *result = Host.Result("SandArt3D");
            ASSERT_NE(result, nullptr);
            texture = AttrIDGetObjectStrAttrib(result, kSand3DAttrTexture);
            EXPECT_EQ(texture != nullptr ? std::string(texture) : "", image);
        } else {
            // Taken away: the object's colour comes back on every polygon.
            ASSERT_TRUE(panel->SetText(kSand3DTexture, ""));
            EXPECT_EQ(AttrIDGetObjectStrAttrib(model, kSand3DAttrTexture), nullptr);
            // Walks the whole list, because the colour is stored on each polygon and not once on
            // the object.
            for (const VPPolygonStruct *pl = model->U.Pl; pl != nullptr; pl = pl->Pnext) {
                const char *colour = AttrIDGetStrAttrib(pl->Attr, kSandAttrColour);
                ASSERT_NE(colour, nullptr);
                EXPECT_STREQ(colour, "255,255,255");
            }
            EXPECT_TRUE(panel->Enabled(kSand3DMaskColor));
            EXPECT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
        }
        Host.Close();
    }
}

} // namespace
