// Scripted sequences of spatial events through the spatial user interface's
// state machine, with the host's side recorded by a fake: hovering icons,
// picking functions, constraints, selecting objects and the menu that
// follows, delete mode and reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <sstream>

#include "SpatialUIMachine.h"

namespace
{

struct FakeObject {
    std::string Name;
    int Kind;
    bool Exists = true;
};

class Recorder : public SpatialUIEffects
{
  public:
    std::map<VPObjectStruct *, FakeObject> Objects;
    std::vector<std::string> Started, Reports;
    std::vector<std::vector<VPObjectStruct *>> Pushed, SceneSelections;
    std::vector<VPObjectStruct *> Highlighted, Restored, Deleted;
    std::vector<std::string> Available = {"VRN_MDLR_PRIM_BOX", "VRN_MDLR_DUP"};
    int Cancels = 0;

    void UpdateVisibility(SpatialUIPlacement &) override {}
    bool StartFunction(const std::string &StrId) override
    {
        if (std::find(Available.begin(), Available.end(), StrId) == Available.end())
            return false;
        Started.push_back(StrId);
        return true;
    }
    void PushSelection(const std::vector<VPObjectStruct *> &O) override { Pushed.push_back(O); }
    void SelectInScene(const std::vector<VPObjectStruct *> &O) override { SceneSelections.push_back(O); }
    void CancelOtherFunctions() override { Cancels++; }
    bool ObjectExists(VPObjectStruct *Obj) override { return Objects.count(Obj) && Objects[Obj].Exists; }
    int ObjectKind(VPObjectStruct *Obj) override { return Objects.count(Obj) ? Objects[Obj].Kind : -1; }
    std::string ObjectName(VPObjectStruct *Obj) override { return Objects.count(Obj) ? Objects[Obj].Name : ""; }
    VPObjectStruct *ObjectByName(const std::string &Name) override
    {
        for (auto &[obj, o] : Objects)
            if (o.Exists && o.Name == Name)
                return obj;
        return nullptr;
    }
    void Highlight(VPObjectStruct *Obj, int, int, int) override { Highlighted.push_back(Obj); }
    void Restore(VPObjectStruct *Obj) override { Restored.push_back(Obj); }
    void DeleteObject(VPObjectStruct *Obj) override
    {
        Deleted.push_back(Obj);
        Objects[Obj].Exists = false;
    }
    void Report(const std::string &Text) override { Reports.push_back(Text); }
};

// Stand-ins for scene objects: only their addresses are used.
char Storage[4];
VPObjectStruct *const kCurve = reinterpret_cast<VPObjectStruct *>(&Storage[0]);
VPObjectStruct *const kBox = reinterpret_cast<VPObjectStruct *>(&Storage[1]);
VPObjectStruct *const kBall = reinterpret_cast<VPObjectStruct *>(&Storage[2]);

// The menus: three top icons in the default menu (x -0.6, 0, 0.6 at y 0.65
// in an 800 x 600 window), the constraints on the left edge.
std::vector<SpatialUIRuler> Menus(const std::string &Default = "box VRN_MDLR_PRIM_BOX T delete SPATIAL_UI_DELETE T "
                                                               "ghost VRN_MDLR_NOWHERE T")
{
    const std::string text = "BEGIN Default " + Default + " END BEGIN Surfaces dup VRN_MDLR_DUP T END "
                             "BEGIN Curves dup VRN_MDLR_DUP T END "
                             "BEGIN Constraints const_axis A L const_grid G L const_2D D L END";
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    std::vector<SpatialUIMenuSpec> specs;
    std::string why;
    EXPECT_TRUE(SpatialUIParseMenus(words, specs, why)) << why;
    std::vector<SpatialUIRuler> rulers;
    for (const SpatialUIMenuSpec &m : specs) {
        SpatialUIRuler r;
        r.Name = m.Name;
        std::vector<std::string> placements;
        for (const SpatialUIIconSpec &i : m.Icons)
            placements.push_back(i.Placement);
        std::vector<std::array<double, 3>> at;
        const bool placed = SpatialUILayout(placements, 800, 600, at);
        for (size_t k = 0; k < m.Icons.size(); k++) {
            auto p = std::make_unique<SpatialUIPlacement>();
            p->Icon = m.Icons[k];
            std::copy(at[k].begin(), at[k].end(), p->Position);
            p->Positioned = placed;
            r.Placements.push_back(std::move(p));
        }
        rulers.push_back(std::move(r));
    }
    return rulers;
}

// One event: per slot a code and a screen place (the rest no hand).
struct Hand {
    int Slot, Code;
    double X = 5, Y = 5;
    VPObjectStruct *Under = nullptr;
};
VrnMdlrSpatialMMouseEventStruct Event(std::initializer_list<Hand> Hands)
{
    VrnMdlrSpatialMMouseEventStruct e;
    std::memset(&e, 0, sizeof(e));
    e.NumOfEvents = 10;
    for (int32_t &c : e.EventCode)
        c = VRN_MDLR_SPATIAL_CODE_EMPTY;
    for (const Hand &h : Hands) {
        e.EventCode[h.Slot] = h.Code;
        VrnMdlrSpatialSetScreen(e, h.Slot, h.X, h.Y);
        std::memcpy(VrnMdlrSpatialBytes(e) + VRN_MDLR_SPATIAL_PICK_AT + 72 * h.Slot, &h.Under, sizeof(h.Under));
    }
    return e;
}

class SpatialUIMachineTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Fx.Objects[kCurve] = {"CRV", kSpatialUIKindCurve};
        Fx.Objects[kBox] = {"BOX", kSpatialUIKindPolygons};
        Fx.Objects[kBall] = {"BALL", 5};
    }
    void Feed(std::initializer_list<Hand> Hands) { M.Handle(Event(Hands), State, nullptr); }
    // Preselect the object, then close the hand over it.
    void Toggle(VPObjectStruct *Obj)
    {
        Feed({{0, 2, 0, 0, Obj}});
        Feed({{0, 1, 0, 0, Obj}});
    }
    // Hover an icon at (X, Y) and select it.
    void Pick(double X, double Y)
    {
        Feed({{0, 2, X, Y}});
        Feed({{0, 1, X, Y}});
    }

    Recorder Fx;
    SpatialUIMachine M{Menus(), Fx};
    uint8_t State[3] = {0, 0, 0};
};

} // namespace

TEST_F(SpatialUIMachineTest, AnIconIsHoveredOnlyNearerThanTheDistance)
{
    SpatialUIPlacement &middle = *M.Ruler(0).Placements[1];
    Feed({{0, 2, 0.25, 0.65}}); // exactly 0.25 from the middle icon
    EXPECT_EQ(M.Ruler(0).Hover, nullptr);
    EXPECT_FALSE(middle.Highlighted);
    Feed({{0, 2, 0.2499, 0.65}});
    EXPECT_EQ(M.Ruler(0).Hover, &middle);
    EXPECT_TRUE(middle.Highlighted);
    // Away again: the highlight goes.
    Feed({{0, 2, 0.0, 0.0}});
    EXPECT_EQ(M.Ruler(0).Hover, nullptr);
    EXPECT_FALSE(middle.Highlighted);
    // Two preselecting hands: the lower slot decides, not the nearer hand.
    Feed({{1, 2, 0.6, 0.6}, {2, 2, -0.6, 0.65}, {0, 3, -0.6, 0.65}});
    EXPECT_EQ(M.Ruler(0).Hover, M.Ruler(0).Placements[2].get());
}

// In a view twice as wide as tall an icon laid out at y 0.4 is drawn at
// screen y 0.8: a hand there hovers it, a hand at the layout's own y (0.2
// below the picture on the screen's scale, 0.3 on the layout's) does not.
TEST_F(SpatialUIMachineTest, AHandOverAnIconsPictureInAWideViewHoversIt)
{
    SpatialUIPlacement &right = *M.Ruler(0).Placements[2];
    right.Position[0] = 0.6;
    right.Position[1] = 0.4;
    M.SetViewAspect(2.0);
    Feed({{0, 2, 0.6, 0.2}});
    EXPECT_EQ(M.Ruler(0).Hover, nullptr);
    Feed({{0, 2, 0.6, 0.8}});
    EXPECT_EQ(M.Ruler(0).Hover, &right);
}

TEST_F(SpatialUIMachineTest, SelectingAnIconStartsItsFunctionWithTheSelection)
{
    Toggle(kBox);
    ASSERT_EQ(M.SelectedObjs().size(), 1u);
    // A selected polygon object shows menu 1, whose one icon is at x 0.
    Feed({{0, 0}});
    EXPECT_EQ(M.ActiveIndex(), 1);
    Pick(0.0, 0.65);
    EXPECT_EQ(Fx.Started, std::vector<std::string>{"VRN_MDLR_DUP"});
    ASSERT_STREQ(M.GetActiveFuncStrId(), "VRN_MDLR_DUP");
    EXPECT_EQ(Fx.Pushed.back(), std::vector<VPObjectStruct *>{kBox});
    // While it runs, OK from the primary hand resets everything.
    Feed({{0, 6}});
    EXPECT_EQ(M.GetActiveFuncStrId(), nullptr);
    EXPECT_TRUE(M.SelectedObjs().empty());
    EXPECT_EQ(M.ActiveIndex(), 0);
    EXPECT_EQ(Fx.SceneSelections.back(), std::vector<VPObjectStruct *>{});
    EXPECT_EQ(Fx.Cancels, 1);
}

TEST_F(SpatialUIMachineTest, AnIconWithoutItsFunctionStartsNothing)
{
    Pick(0.6, 0.65); // "ghost"
    EXPECT_TRUE(Fx.Started.empty());
    ASSERT_EQ(Fx.Reports.size(), 1u);
    EXPECT_EQ(Fx.Reports[0], "Function \"VRN_MDLR_NOWHERE\" is not available.\n");
    EXPECT_EQ(M.GetActiveFuncStrId(), nullptr);
    EXPECT_FALSE(M.Ruler(0).Placements[2]->Highlighted);
    // The menu stays usable.
    Pick(-0.6, 0.65);
    EXPECT_EQ(Fx.Started, std::vector<std::string>{"VRN_MDLR_PRIM_BOX"});
}

TEST_F(SpatialUIMachineTest, ConstraintIconsToggle)
{
    // The left-edge icons of an 800 x 600 window: x -0.9, y -0.65 * 2/3, 0,
    // 0.65 * 2/3; the hands go near them.
    SpatialUIPlacement &axis = *M.Ruler(3).Placements[0];
    SpatialUIPlacement &grid = *M.Ruler(3).Placements[1];
    Pick(-0.9, -0.5);
    EXPECT_EQ(State[0], 1);
    EXPECT_TRUE(axis.Highlighted);
    Pick(-0.9, 0.0);
    EXPECT_EQ(State[1], 1);
    Feed({{0, 2, 0.0, 0.0}}); // away: selected icons keep their highlight
    EXPECT_TRUE(axis.Highlighted);
    EXPECT_TRUE(grid.Highlighted);
    Pick(-0.9, -0.5); // the second time turns it off
    EXPECT_EQ(State[0], 0);
    EXPECT_EQ(State[1], 1);
    EXPECT_FALSE(axis.Highlighted);
    EXPECT_EQ(M.GetActiveFuncStrId(), nullptr); // no function runs for a constraint
    // Without a constraint record the icons change nothing.
    SpatialUIMachine bare(Menus(), Fx);
    bare.Handle(Event({{0, 2, -0.9, 0.5}}), nullptr, nullptr);
    bare.Handle(Event({{0, 1, -0.9, 0.5}}), nullptr, nullptr);
    EXPECT_TRUE(bare.Ruler(3).Placements[2]->Highlighted);
    // Cancel from the primary hand clears the constraints.
    Feed({{0, 5}});
    EXPECT_EQ(State[1], 0);
    EXPECT_FALSE(grid.Highlighted);
}

TEST_F(SpatialUIMachineTest, SelectingACurveShowsTheCurveMenu)
{
    Feed({{0, 2, 0, 0, kCurve}});
    EXPECT_EQ(M.PreselName(), "CRV");
    EXPECT_EQ(Fx.Highlighted, std::vector<VPObjectStruct *>{kCurve});
    Feed({{0, 1, 0, 0, kCurve}});
    EXPECT_EQ(M.PreselName(), "None");
    ASSERT_EQ(Fx.Pushed.size(), 1u);
    EXPECT_EQ(Fx.Pushed[0], std::vector<VPObjectStruct *>{kCurve});
    EXPECT_EQ(Fx.SceneSelections.back(), std::vector<VPObjectStruct *>{kCurve});
    Feed({{0, 0}});
    EXPECT_EQ(M.ActiveIndex(), 2);
    EXPECT_TRUE(M.Ruler(2).Placements[0]->Shown);
    EXPECT_FALSE(M.Ruler(0).Placements[0]->Shown);
    // An object of another kind added keeps the menu.
    Toggle(kBall);
    Feed({{0, 0}});
    EXPECT_EQ(M.ActiveIndex(), 2);
    // Deselecting both: the scene's selection follows, colours come back,
    // and the default menu returns.
    Toggle(kBall);
    EXPECT_EQ(Fx.SceneSelections.back(), std::vector<VPObjectStruct *>{kCurve});
    Toggle(kCurve);
    EXPECT_EQ(Fx.Pushed.back(), std::vector<VPObjectStruct *>{});
    EXPECT_EQ(Fx.SceneSelections.back(), std::vector<VPObjectStruct *>{});
    EXPECT_EQ(Fx.Restored, (std::vector<VPObjectStruct *>{kBall, kCurve}));
    Feed({{0, 0}});
    EXPECT_EQ(M.ActiveIndex(), 0);
    // A SELECT with nothing preselected changes nothing.
    const size_t pushes = Fx.Pushed.size();
    Feed({{0, 1, 0, 0, kCurve}});
    EXPECT_EQ(Fx.Pushed.size(), pushes);
}

TEST_F(SpatialUIMachineTest, PreselectionMovesFromObjectToObject)
{
    Feed({{0, 2, 0, 0, kBox}});
    Feed({{0, 2, 0, 0, kBall}});
    EXPECT_EQ(Fx.Restored, std::vector<VPObjectStruct *>{kBox});
    EXPECT_EQ(M.PreselName(), "BALL");
    Feed({{0, 2, 0, 0, nullptr}}); // over nothing
    EXPECT_EQ(Fx.Restored, (std::vector<VPObjectStruct *>{kBox, kBall}));
    EXPECT_EQ(M.PreselName(), "None");
    // The preselected object removed elsewhere: the select finds nothing.
    Feed({{0, 2, 0, 0, kBox}});
    Fx.Objects[kBox].Exists = false;
    Feed({{0, 1, 0, 0, kBox}});
    EXPECT_TRUE(M.SelectedObjs().empty());
    EXPECT_EQ(M.PreselName(), "None");
}

TEST_F(SpatialUIMachineTest, DeleteModeDeletesTheSelectionLastFirstOnOk)
{
    struct Case {
        const char *Name;
        int Gesture;
        bool BoxGoneBefore;
        std::vector<VPObjectStruct *> Deleted;
    };
    const std::vector<Case> cases = {
        {"ok", VRN_MDLR_SPATIAL_CODE_OK, false, {kBall, kCurve, kBox}},
        {"cancel", VRN_MDLR_SPATIAL_CODE_CANCEL, false, {}},
        {"one deleted elsewhere", VRN_MDLR_SPATIAL_CODE_OK, true, {kBall, kCurve}},
    };
    for (const Case &c : cases) {
        Recorder fx;
        fx.Objects[kCurve] = {"CRV", kSpatialUIKindCurve};
        fx.Objects[kBox] = {"BOX", kSpatialUIKindPolygons};
        fx.Objects[kBall] = {"BALL", 5};
        SpatialUIMachine m(Menus(), fx);
        uint8_t state[3] = {1, 1, 0};
        auto feed = [&](std::initializer_list<Hand> H) { m.Handle(Event(H), state, nullptr); };
        for (VPObjectStruct *obj : {kBox, kCurve, kBall}) {
            feed({{0, 2, 0, 0, obj}});
            feed({{0, 1, 0, 0, obj}});
        }
        ASSERT_EQ(m.SelectedObjs().size(), 3u) << c.Name;
        // The delete icon of the default menu (the selection of a ball
        // keeps the menu of the curve before it: switch back first).
        m.ActivateRuler(0);
        feed({{0, 2, 0.0, 0.65}});
        feed({{0, 1, 0.0, 0.65}});
        ASSERT_TRUE(m.DeleteMode) << c.Name;
        ASSERT_STREQ(m.GetActiveFuncStrId(), "SPATIAL_UI_DELETE") << c.Name;
        if (c.BoxGoneBefore)
            fx.Objects[kBox].Exists = false;
        feed({{0, 2, 0.4, 0.0}}); // other gestures do nothing
        EXPECT_TRUE(m.DeleteMode) << c.Name;
        feed({{0, c.Gesture}});
        EXPECT_EQ(fx.Deleted, c.Deleted) << c.Name;
        EXPECT_FALSE(m.DeleteMode) << c.Name;
        EXPECT_TRUE(m.SelectedObjs().empty()) << c.Name;
        EXPECT_EQ(m.GetActiveFuncStrId(), nullptr) << c.Name;
        EXPECT_EQ(state[0] + state[1], 0) << c.Name;
    }
}

TEST_F(SpatialUIMachineTest, ObjectsGoneAreDroppedBeforeTheSelectionIsSent)
{
    Toggle(kBox);
    Toggle(kCurve);
    Fx.Objects[kBox].Exists = false;
    Toggle(kBall);
    EXPECT_EQ(Fx.Pushed.back(), (std::vector<VPObjectStruct *>{kCurve, kBall}));
}
