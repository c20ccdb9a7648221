// Interactive input of the primitives plug-in on the headless host: the
// polygon's Ctrl+Shift drag through its pushed mouse handler, and boxes and
// spheres placed by spatial events (kind 3) through their generic handlers,
// checked against the Part's placements computed by hand.
#include <array>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "KelmoDllPrimsPlacement.h"
#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrSpatialMMouseEvent.h"
#include "prim.h"

namespace
{

// Drives the plug-in's mouse and spatial handlers in code and checks how they change the
// parameters of the open function. The interactive tests open a function on a fresh harness and
// send the initial event, which lets the function push its handler, before they feed it any input.
// Results are read straight from the function's local data through its parameter pointers; only
// the polygon test goes on to rebuild the geometry. The first spatial event merely prepares the
// handler, so the tests send one before they expect an effect.
[[maybe_unused]] std::vector<std::string> BaseNames(const KelmoPluginHarness &Host)
{
    return KelmoHarnessBaseNames(Host);
}

// Passed in place of a mask to read the current pick filter; the before and after comparisons rely
// on such a call leaving the filter as it is.
constexpr int kQueryGeom = 0x20000000, kQueryScene = 0x40000000;

using Vec = std::array<double, 3>;

// A spatial event of kind Kind with slots 0 and 1 at P0 and P1 (codes E0,
// E1; every other slot empty) and the constraint bytes State (may be null).
VrnMdlrGenericEventStruct *Spatial(int Kind, Vec P0, int E0, Vec P1, int E1,
                                   const uint8_t *State = nullptr)
{
    VrnMdlrSpatialMMouseEventStruct payload{};
    for (int32_t &code : payload.EventCode)
        code = VRN_MDLR_SPATIAL_EMPTY;
    payload.EventCode[0] = E0;
    payload.EventCode[1] = E1;
    payload.NumOfEvents = 10;
    // The two positions lie one Vec apart: three doubles take 24 bytes, so slot 0 at 160 is
    // followed by slot 1 at 184.
    std::memcpy(payload.WriterFields1 + 160, P0.data(), sizeof(P0));
    std::memcpy(payload.WriterFields1 + 184, P1.data(), sizeof(P1));
    // Only the address of State travels in the payload, so the bytes must stay alive until the
    // event has been handled.
    payload.SourceData = reinterpret_cast<uintptr_t>(State);
    return new VrnMdlrGenericEventStruct(Kind, &payload, sizeof(payload));
}

// Points into the live local data, so a read after an event sees the new value. The cast is
// unchecked: Param must be a parameter made of doubles.
double *Field(KelmoPluginHarness &Host, int Param)
{
    return static_cast<double *>(Host.Record()->_LclData->ParamPtr[Param]);
}

Vec Point(KelmoPluginHarness &Host, int Param)
{
    const double *p = Field(Host, Param);
    return {p[0], p[1], p[2]};
}

// Valid only while the polygon function is open, where parameter 2, after the name and the
// polyline flag, is the point table.
KelmoMdlrDllListValsClass &Table(KelmoPluginHarness &Host)
{
    return *static_cast<KelmoMdlrDllListValsClass *>(Host.Record()->_LclData->ParamPtr[2]);
}

VrnMdlrMouseEventStruct Mouse(int Type, int Modifiers, Vec Coord, VPObjectStruct *Picked)
{
    VrnMdlrMouseEventStruct event{};
    event.Type = Type;
    event.Modifiers = Modifiers;
    std::memcpy(event.Coord, Coord.data(), sizeof(event.Coord));
    event.PObj = Picked;
    return event;
}

// The middle point is 1 away from points 0 and 1, so the lower index wins; the top point is 1 away
// from point 2 and over 4 from the others. With no points the answer is -1.
TEST(PrimsPlacementTest, NearestPointTiesGoToTheLowerIndex)
{
    const double points[] = {0, 0, 0, 2, 0, 0, 1, 5, 0};
    const double middle[3] = {1, 0, 0}, top[3] = {1, 4, 0};
    EXPECT_EQ(KelmoPrimsNearestPoint(points, 3, middle), 0);
    EXPECT_EQ(KelmoPrimsNearestPoint(points, 3, top), 2);
    EXPECT_EQ(KelmoPrimsNearestPoint(points, 0, middle), -1);
}

// Walks one drag from refused presses to release, then rebuilds. Order matters: the refused events
// come first, so a drag wrongly started by them would show up as a consumed motion.
TEST(PrimsInteractiveTest, PolygonPointFollowsACtrlShiftDrag)
{
    KelmoPluginHarness host;
    ASSERT_TRUE(host.Load(KELMO_PLUGIN_FILE));
    // Taken before the function opens, because its initial call changes the filter that must later
    // be restored.
    const int geomBefore = KelmoMdlrDllPickGeomObjTypeMask(nullptr, kQueryGeom);
    const int sceneBefore = KelmoMdlrDllPickKelmoObjTypeMask(nullptr, kQueryScene);
    ASSERT_TRUE(host.Open("VRN_MDLR_PRIM_POLY", "G\"P\";B0;LV3,0 0 0,2 0 0,0 2 0;B0;"));
    ASSERT_TRUE(host.Call(VRN_MDLR_EVENT_INITIAL));
    // The panel makes its own polygon pickable.
    EXPECT_EQ(KelmoMdlrDllPickKelmoObjTypeMask(nullptr, kQueryScene), sceneBefore | 0x800);

    // The pick carries a copy that the test owns and frees at the end, so the drag has to work
    // without the picked object being the scene's own.
    VPObjectStruct *polygon = VPCopyObject(nullptr, host.Result("P"), false);
    ASSERT_NE(polygon, nullptr);
    const double zero = 0;
    VPObjectStruct *point = VPGenPTObject(&zero, &zero, &zero);

    // Not both modifiers: filters restored, nothing consumed.
    VrnMdlrMouseEventStruct ctrlOnly = Mouse(1, VRN_MDLR_MOD_CTRL, {1, 0, 0}, polygon);
    EXPECT_FALSE(host.Mouse(ctrlOnly));
    EXPECT_EQ(KelmoMdlrDllPickKelmoObjTypeMask(nullptr, kQueryScene), sceneBefore);
    EXPECT_EQ(KelmoMdlrDllPickGeomObjTypeMask(nullptr, kQueryGeom), geomBefore);

    // A press on something that is no polygon starts no drag; a motion then
    // is not consumed either.
    VrnMdlrMouseEventStruct onPoint =
        Mouse(1, VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT, {1, 0, 0}, point);
    EXPECT_FALSE(host.Mouse(onPoint));
    VrnMdlrMouseEventStruct idle =
        Mouse(64, VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT, {9, 9, 9}, nullptr);
    EXPECT_FALSE(host.Mouse(idle));

    // (1, 0, 0) is as far from point 0 as from point 1: point 0 is dragged.
    VrnMdlrMouseEventStruct press =
        Mouse(1, VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT, {1, 0, 0}, polygon);
    EXPECT_TRUE(host.Mouse(press));
    VrnMdlrMouseEventStruct motion =
        Mouse(64, VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT, {-1, -1, 0}, nullptr);
    EXPECT_TRUE(host.Mouse(motion));
    const double *moved = Table(host).GetPtVec(0);
    EXPECT_EQ((Vec{moved[0], moved[1], moved[2]}), (Vec{-1, -1, 0}));
    // Point 1 keeps its x of 2, which shows that only the nearest point moved.
    EXPECT_EQ(Table(host).GetPtVec(1)[0], 2.0);
    VrnMdlrMouseEventStruct release =
        Mouse(2, VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT, {-1, -1, 0}, nullptr);
    EXPECT_TRUE(host.Mouse(release));
    VrnMdlrMouseEventStruct after =
        Mouse(64, VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT, {7, 7, 0}, nullptr);
    EXPECT_FALSE(host.Mouse(after));
    // The release ended the drag, so the motion to (7, 7, 0) left point 0 at -1.
    EXPECT_EQ(Table(host).GetPtVec(0)[0], -1.0);

    // The rebuilt polygon starts at the moved point.
    const size_t before = host.SceneNames().size();
    ASSERT_TRUE(host.Call(VRN_MDLR_EVENT_APPLY));
    ASSERT_EQ(host.SceneNames().size(), before + 1);
    // The newest result of the open function.
    const VPObjectStruct *rebuilt = host.SceneObject(host.SceneNames().back());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->U.Pl->PVertex->Coord[0], -1.0);
    VPFreeObject(polygon);
    VPFreeObject(point);
}

// One hand position, with the corner and size expected after it. A code of 3 marks a slot that
// takes part in the move, 0 one that does not.
struct BoxCase {
    const char *What;
    Vec P0;
    int E0;
    Vec P1;
    int E1;
    bool Cube;
    Vec Corner, Size;
};

// Every box starts at the origin with size (1, 2, 3). Two hands span the box between them; one
// hand moves it and keeps its size. Slot 0 holds the far corner, so (5, 5, 5) less the size gives
// the corner (4, 3, 2).
TEST(PrimsInteractiveTest, BoxFollowsTheHands)
{
    // In the cube case the longest side, 4, is used on all axes around the midpoint (1, 1.5, 2),
    // so the corner is 2 less on each axis: (-1, -0.5, 0).
    const BoxCase cases[] = {
        {"two hands", {2, 3, 4}, 3, {0, 0, 0}, 3, false, {0, 0, 0}, {2, 3, 4}},
        {"cube", {2, 3, 4}, 3, {0, 0, 0}, 3, true, {-1, -0.5, 0}, {4, 4, 4}},
        {"slot 1 moves the corner", {9, 9, 9}, 0, {1, 1, 1}, 3, false, {1, 1, 1}, {1, 2, 3}},
        {"slot 0 moves the far corner", {5, 5, 5}, 3, {9, 9, 9}, 0, false, {4, 3, 2}, {1, 2, 3}},
    };
    for (const BoxCase &c : cases) {
        KelmoPluginHarness host;
        ASSERT_TRUE(host.Load(KELMO_PLUGIN_FILE));
        ASSERT_TRUE(host.Open("VRN_MDLR_PRIM_BOX", "G\"B\";V0 0 0;R1;R2;R3;B0;"));
        ASSERT_TRUE(host.Call(VRN_MDLR_EVENT_INITIAL));
        // The first byte asks for a cube; the array outlives both sends below, as the event only
        // refers to it.
        const uint8_t cube[3] = {1, 0, 0};
        // The first spatial event only arms the callback.
        host.SendGeneric(Spatial(3, c.P0, c.E0, c.P1, c.E1, c.Cube ? cube : nullptr));
        EXPECT_EQ(Point(host, 1), (Vec{0, 0, 0})) << c.What;
        host.SendGeneric(Spatial(3, c.P0, c.E0, c.P1, c.E1, c.Cube ? cube : nullptr));
        EXPECT_EQ(Point(host, 1), c.Corner) << c.What;
        EXPECT_EQ((Vec{*Field(host, 2), *Field(host, 3), *Field(host, 4)}), c.Size) << c.What;
        EXPECT_EQ(host.Record()->PostAction, 0) << c.What;
    }
}

// Codes 4, 5 and 6 in slot 0 set the post actions 7, 8 and 6. Each pair runs on its own host, so
// an action left by one gesture cannot pass for the next.
TEST(PrimsInteractiveTest, GesturesActAndOtherKindsAreIgnored)
{
    for (auto [gesture, action] : {std::pair{4, 7}, {5, 8}, {6, 6}}) {
        KelmoPluginHarness host;
        ASSERT_TRUE(host.Load(KELMO_PLUGIN_FILE));
        ASSERT_TRUE(host.Open("VRN_MDLR_PRIM_BOX", ""));
        ASSERT_TRUE(host.Call(VRN_MDLR_EVENT_INITIAL));
        // Uses up the preparing event, so the kind 3 event further down is the one that acts.
        host.SendGeneric(Spatial(3, {0, 0, 0}, 0, {0, 0, 0}, 0));
        // Kind 4 carries the same payload and is left to others.
        host.SendGeneric(Spatial(4, {0, 0, 0}, gesture, {0, 0, 0}, 0));
        EXPECT_EQ(host.Record()->PostAction, 0);
        host.SendGeneric(Spatial(3, {0, 0, 0}, gesture, {0, 0, 0}, 0));
        EXPECT_EQ(host.Record()->PostAction, action) << gesture;
    }
}

// Two hands put the centre halfway between them with half their distance as radius; one hand then
// moves the sphere and leaves the radius alone.
TEST(PrimsInteractiveTest, SphereHeldByTwoHandsThenMovedByOne)
{
    KelmoPluginHarness host;
    ASSERT_TRUE(host.Load(KELMO_PLUGIN_FILE));
    ASSERT_TRUE(host.Open("VRN_MDLR_PRIM_SPHERE", "G\"S\";V0 0 0;R1;I16;B0;"));
    ASSERT_TRUE(host.Call(VRN_MDLR_EVENT_INITIAL));
    auto fineness = [&] {
        VrnDspActionArgStruct arg{};
        arg.Query = true;
        host.RunMenuWidget("VRN_MDLR_PRIM_MENU_FINENESS", arg);
        int32_t value = 0;
        std::memcpy(&value, arg.Value, sizeof(value));
        return value;
    };
    VrnDspActionArgStruct sixteen{};
    const int32_t value = 16;
    std::memcpy(sixteen.Value, &value, sizeof(value));
    // Puts the shared setting at 16 first, so the 32 read afterwards must come from the spatial
    // event.
    ASSERT_TRUE(host.RunMenuWidget("VRN_MDLR_PRIM_MENU_FINENESS", sixteen));
    // The first event sets the plug-in's fineness to 32 and nothing else.
    host.SendGeneric(Spatial(3, {2, 0, 0}, 3, {0, 0, 0}, 3));
    EXPECT_EQ(fineness(), 32);
    EXPECT_EQ(Point(host, 1), (Vec{0, 0, 0}));
    EXPECT_EQ(*Field(host, 2), 1.0);
    EXPECT_EQ(*static_cast<int *>(host.Record()->_LclData->ParamPtr[3]), 16);

    host.SendGeneric(Spatial(3, {2, 0, 0}, 3, {0, 0, 0}, 3));
    // Hands at x = 2 and x = 0 give the centre 1 and the radius 1.
    EXPECT_EQ(Point(host, 1), (Vec{1, 0, 0}));
    EXPECT_EQ(*Field(host, 2), 1.0);
    host.SendGeneric(Spatial(3, {0, 0, 0}, 0, {5, 0, 0}, 3));
    // Slot 1 alone holds the low x side, so the centre lies one radius beyond it: 5 + 1 = 6.
    EXPECT_EQ(Point(host, 1), (Vec{6, 0, 0}));
    host.SendGeneric(Spatial(3, {5, 0, 0}, 3, {0, 0, 0}, 0));
    // Slot 0 alone holds the high x side: 5 - 1 = 4.
    EXPECT_EQ(Point(host, 1), (Vec{4, 0, 0}));
}

} // namespace
