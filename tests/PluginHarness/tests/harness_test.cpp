// The harness on the fixture plug-ins: the Box function run by coding string
// and by script line, a group with a bad row refused with a message naming
// the plug-in and the row, a throwing function reported while the host
// goes on, and the input a call kept open receives: a mouse event of the
// fixed-camera view host through the handler stack, and a worker thread's
// generic event once pumped; the headless panel, keys, idle turns, animation
// steps, queued answers and a saved file read back.
#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "KelmoPluginHarness.h"
#include "attr.h"
#include "cagd.h"
#include "vp.h"

namespace
{

bool Contains(const std::vector<std::string> &Texts, const std::string &Part)
{
    for (const std::string &text : Texts)
        if (text.find(Part) != std::string::npos)
            return true;
    return false;
}

TEST(PluginHarnessTest, BoxByCodingStringAndScriptLineMakesOnePointWithItsCoding)
{
    KelmoPluginHarness host;
    ASSERT_TRUE(host.Load(KELMO_FIXTURE_PLUGIN));
    ASSERT_NE(host.Row("VRN_MDLR_FIXTURE_BOX"), nullptr) << [&] {
        std::string all;
        for (int level = 0; level < 4; level++)
            for (const std::string &text : host.Messages(level))
                all += text;
        return all;
    }();

    ASSERT_TRUE(host.Run("VRN_MDLR_FIXTURE_BOX", "G\"Crate\";R2;V1 2 3;"));
    ASSERT_EQ(host.SceneNames().size(), 1u);
    const VPObjectStruct *point = host.SceneObject(host.SceneNames()[0]);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->ObjType, VP_OBJ_POINT);
    EXPECT_DOUBLE_EQ(point->U.Pt[2], 6.0);
    const char *coding = AttrIDGetObjectStrAttrib(point, VORN_ATTR_ID_PARAMS);
    ASSERT_NE(coding, nullptr);
    EXPECT_EQ(std::string(coding).rfind("FVRN_MDLR_FIXTURE_BOX;G\"Crate\";R2;V1 2 3;", 0), 0u)
        << coding;

    const double size = 3, cx = 1, cy = 0, cz = 0;
    VPObjectStruct *sizeValue = VPGenNUMValObject(size);
    VPObjectStruct *corner = VPGenPTObject(&cx, &cy, &cz);
    VPObjectStruct *made = host.CallScript("KELMO_BOX", {sizeValue, corner});
    ASSERT_NE(made, nullptr) << ::testing::PrintToString(host.Messages(2));
    EXPECT_DOUBLE_EQ(made->U.Pt[0], 3.0);
    EXPECT_NE(AttrIDGetObjectStrAttrib(made, VORN_ATTR_ID_PARAMS), nullptr);
    EXPECT_EQ(host.SceneNames().size(), 1u); // a script call's result is the caller's
    VPFreeObject(made);
    VPFreeObject(sizeValue);
    VPFreeObject(corner);
}

TEST(PluginHarnessTest, BadRowRefusesItsGroupAndAThrowingFunctionIsReported)
{
    KelmoPluginHarness host;
    ASSERT_TRUE(host.Load(KELMO_BAD_ROW_PLUGIN));
    EXPECT_EQ(host.Row("VRN_MDLR_BAD_FIRST"), nullptr);
    EXPECT_TRUE(Contains(host.Messages(2), "Plug-in \"KelmoDllBadRowFixture_64.so\", group \"Bad "
                                           "Rows\": row 1 (VRN_MDLR_BAD_SECOND): parameter count "
                                           "41 outside 0 to 40"))
        << ::testing::PrintToString(host.Messages(2));

    ASSERT_NE(host.Row("VRN_MDLR_THROWING"), nullptr);
    EXPECT_FALSE(host.Run("VRN_MDLR_THROWING", "", {VRN_MDLR_EVENT_APPLY, VRN_MDLR_EVENT_OK}));
    EXPECT_TRUE(Contains(host.Messages(2), "Plug-in \"KelmoDllBadRowFixture_64.so\": function "
                                           "\"Throwing\" failed with an exception (fixture "
                                           "failure)"))
        << ::testing::PrintToString(host.Messages(2));
}

TEST(PluginHarnessTest, AnOpenCallGetsMouseEventsAndAWorkersEventThroughThePump)
{
    KelmoPluginHarness host;
    ASSERT_TRUE(host.Load(KELMO_FIXTURE_PLUGIN));

    // Nothing listens before the call is open; once open, the left button
    // down at (0.5, -0.25) reaches the handler over that point of z = 0,
    // a middle button (not in its mask) does not.
    EXPECT_FALSE(host.Mouse(1, 0.5, -0.25));
    ASSERT_TRUE(host.Open("VRN_MDLR_FIXTURE_MOUSE", "", {VRN_MDLR_EVENT_OK}));
    EXPECT_TRUE(host.Mouse(1, 0.5, -0.25));
    EXPECT_TRUE(Contains(host.Messages(0), "mouse 1 at 0.5 -0.25 0"))
        << ::testing::PrintToString(host.Messages(0));
    EXPECT_FALSE(host.Mouse(4, 0.5, -0.25));
    host.Close();
    EXPECT_FALSE(host.Mouse(1, 0.5, -0.25)); // the closed call's handler is gone

    // The worker's event waits for the pump, then reaches the open call's handler.
    ASSERT_TRUE(host.Open("VRN_MDLR_FIXTURE_WORKER", "", {VRN_MDLR_EVENT_OK}));
    EXPECT_FALSE(Contains(host.Messages(0), "generic 7"));
    EXPECT_EQ(host.Pump(), 1);
    EXPECT_TRUE(Contains(host.Messages(0), "generic 7 from another thread"))
        << ::testing::PrintToString(host.Messages(0));
    EXPECT_EQ(host.Pump(), 0);
    host.Close();
}

// The kit fixture's rows: the local data takes each parameter's default
// from its row; a call names its parameters, each value checked against the
// row's type; a group with a default that does not fit its type and one
// repeating a string id are refused with the row named.
TEST(PluginHarnessTest, KitRowsGiveDefaultsAndCallsNameTheirParameters)
{
    KelmoPluginHarness host;
    ASSERT_TRUE(host.Load(KELMO_KIT_FIXTURE));
    ASSERT_NE(host.Row("VRN_MDLR_KIT_SHOW"), nullptr);
    EXPECT_EQ(host.Row("VRN_MDLR_KIT_SHOW")->NumParams, 7);

    ASSERT_TRUE(host.Run("VRN_MDLR_KIT_SHOW", ""));
    EXPECT_TRUE(Contains(host.Messages(0), "kit 1.5 8 1 2 hello 0 0 0"))
        << ::testing::PrintToString(host.Messages(0));

    ASSERT_TRUE(host.Run("VRN_MDLR_KIT_SHOW", {{"Sphere radius", 2.0},
                                               {"Closed", false},
                                               {"Kind", 1},
                                               {"Label", "a \"quoted\" text"},
                                               {"Center", std::array<double, 3>{1, 2, 3}},
                                               {"Name", "Ball"}}));
    EXPECT_TRUE(Contains(host.Messages(0), "kit 2 8 0 1 a \"quoted\" text 1 2 3"))
        << ::testing::PrintToString(host.Messages(0));
    const VPObjectStruct *ball = host.Result("Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_DOUBLE_EQ(ball->U.R, 2.0);
    // The result is named as the scene names objects; an empty Name leaves
    // the naming to the scene instead of a placeholder.
    ASSERT_TRUE(host.Run("VRN_MDLR_KIT_SHOW", {{"Name", "two words"}}));
    EXPECT_NE(host.Result("TWO_WORDS"), nullptr) << ::testing::PrintToString(host.SceneNames());
    const size_t before = host.SceneNames().size();
    ASSERT_TRUE(host.Run("VRN_MDLR_KIT_SHOW", {{"Name", ""}}));
    const std::vector<std::string> names = host.SceneNames();
    EXPECT_EQ(names.size(), before + 1) << ::testing::PrintToString(names);
    for (const std::string &name : names)
        EXPECT_EQ(name.find('?'), std::string::npos) << name;
    // An integer where a number is asked reads as that number.
    EXPECT_EQ(host.Coding("VRN_MDLR_KIT_SHOW", {{"Sphere radius", 3}}).find("R3;"),
              std::string("FVRN_MDLR_KIT_SHOW;G\"Shown\";").size());

    struct Refused {
        KelmoHarnessArgs Args;
        const char *Why;
    };
    const Refused refused[] = {
        {{{"Radius", 2.0}}, "has no parameter \"Radius\""},
        {{{"Sphere radius", "two"}}, "\"Sphere radius\" of VRN_MDLR_KIT_SHOW does not fit"},
        {{{"Closed", 1}}, "\"Closed\" of VRN_MDLR_KIT_SHOW does not fit"},
        {{{"Kind", 1.0}}, "\"Kind\" of VRN_MDLR_KIT_SHOW does not fit"},
        {{{"Label", 4}}, "\"Label\" of VRN_MDLR_KIT_SHOW does not fit"},
    };
    for (const Refused &c : refused) {
        EXPECT_FALSE(host.Run("VRN_MDLR_KIT_SHOW", c.Args)) << c.Why;
        EXPECT_TRUE(Contains(host.Messages(2), c.Why)) << ::testing::PrintToString(host.Messages(2));
    }

    EXPECT_EQ(host.Row("VRN_MDLR_KIT_BAD_DEFAULT"), nullptr);
    EXPECT_TRUE(Contains(host.Messages(2), "Group \"Kit Bad Default\", row 0 "
                                           "(VRN_MDLR_KIT_BAD_DEFAULT), parameter 0 \"Flag\": a "
                                           "number default on a parameter that is not a number"))
        << ::testing::PrintToString(host.Messages(2));
    EXPECT_EQ(host.Row("VRN_MDLR_KIT_TWICE"), nullptr);
    EXPECT_EQ(host.Row("VRN_MDLR_KIT_TWICE_OTHER"), nullptr);
    EXPECT_TRUE(Contains(host.Messages(2), "group \"Kit Twice\": row 2 (VRN_MDLR_KIT_TWICE): the "
                                           "string id of row 1 again"))
        << ::testing::PrintToString(host.Messages(2));
}

// Local data that lists its members beside their rows: the function row
// takes its parameters from the list, the frame binds each member (a point
// by its coordinates) with its row's default, and a missing result is
// reported instead of inserted.
TEST(PluginHarnessTest, FieldsMakeTheRowAndBindTheirMembersWithTheirDefaults)
{
    KelmoPluginHarness host;
    ASSERT_TRUE(host.Load(KELMO_KIT_FIXTURE));
    const VrnMdlrFuncTableStruct *row = host.Row("VRN_MDLR_KIT_FIELDS");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->NumParams, 6);
    EXPECT_EQ(row->ParamObjType[0], VRN_MDLR_STRING_EXPR);
    EXPECT_STREQ(row->ParamName[3], "Kind");
    EXPECT_EQ(row->ParamObjType[5], VRN_MDLR_PT_VEC_EXPR);

    ASSERT_TRUE(host.Run("VRN_MDLR_KIT_FIELDS", ""));
    EXPECT_TRUE(Contains(host.Messages(0), "fields 2.5 1 1 fields 0 0 0"))
        << ::testing::PrintToString(host.Messages(0));
    ASSERT_NE(host.Result("Fielded"), nullptr) << ::testing::PrintToString(host.SceneNames());

    ASSERT_TRUE(host.Run("VRN_MDLR_KIT_FIELDS", {{"Radius", 4.0},
                                                 {"Closed", false},
                                                 {"Kind", 2},
                                                 {"Label", "given"},
                                                 {"Center", std::array<double, 3>{1, 2, 3}},
                                                 {"Name", "Four"}}));
    EXPECT_TRUE(Contains(host.Messages(0), "fields 4 0 2 given 1 2 3"))
        << ::testing::PrintToString(host.Messages(0));
    const VPObjectStruct *four = host.Result("Four");
    ASSERT_NE(four, nullptr);
    EXPECT_DOUBLE_EQ(four->U.R, 4.0);

    ASSERT_TRUE(host.Run("VRN_MDLR_KIT_FIELDS", {{"Radius", -1.0}, {"Name", "None"}}));
    EXPECT_EQ(host.Result("None"), nullptr);
    EXPECT_TRUE(Contains(host.StatusTexts(), "No result for a radius not above 0."))
        << ::testing::PrintToString(host.StatusTexts());
}

// A result inserted as named keeps the name it was built with, whatever the
// Name parameter says; the plain insertion names it after Name.
TEST(PluginHarnessTest, AResultInsertedAsNamedKeepsItsOwnName)
{
    const struct {
        bool Keep;
        const char *Stored, *NotStored;
    } cases[] = {{true, "Built", "Given"}, {false, "Given", "Built"}};
    for (const auto &c : cases) {
        KelmoPluginHarness host;
        ASSERT_TRUE(host.Load(KELMO_KIT_FIXTURE));
        ASSERT_TRUE(host.Run("VRN_MDLR_KIT_NAMED", {{"Keep its name", c.Keep}, {"Name", "Given"}}));
        const VPObjectStruct *point = host.Result(c.Stored);
        ASSERT_NE(point, nullptr) << c.Keep << ::testing::PrintToString(host.SceneNames());
        EXPECT_DOUBLE_EQ(point->U.Pt[2], 3.0);
        EXPECT_EQ(host.Result(c.NotStored), nullptr) << c.Keep;
    }
}

// The local data's constructor runs under the same guard as every other
// call: its exception is reported naming the plug-in and the function, and
// the call goes no further.
TEST(PluginHarnessTest, ALocalDataConstructorThatThrowsIsReported)
{
    KelmoPluginHarness host;
    ASSERT_TRUE(host.Load(KELMO_KIT_FIXTURE));
    ASSERT_TRUE(host.Run("VRN_MDLR_KIT_UNMAKEABLE", {{"Size", 2.0}}));
    EXPECT_TRUE(Contains(host.Messages(0), "unmakeable ran with 2"));
    ASSERT_TRUE(host.Run("VRN_MDLR_KIT_ARM", ""));
    EXPECT_FALSE(host.Run("VRN_MDLR_KIT_UNMAKEABLE", ""));
    ASSERT_TRUE(host.Run("VRN_MDLR_KIT_DISARM", ""));
    EXPECT_TRUE(Contains(host.Messages(2), "Plug-in \"KelmoDllKitFixture_64.so\": function "
                                           "\"Unmakeable\" failed with an exception (no local "
                                           "data); the call was abandoned."))
        << ::testing::PrintToString(host.Messages(2));
    EXPECT_TRUE(host.Run("VRN_MDLR_KIT_UNMAKEABLE", ""));
}

// The README's whole example plug-in, built from the README's text: it
// registers its group with the drawn icon, and its sphere, run by parameter
// names, lies at the given radius (a rational sphere exactly), while its
// rows' defaults make a unit sphere.
TEST(PluginHarnessTest, ReadmeExamplePlugin)
{
    KelmoPluginHarness host;
    ASSERT_TRUE(host.Load(KELMO_README_EXAMPLE));
    const VrnMdlrFuncTableStruct *row = host.Row("VRN_MDLR_EXAMPLE_SPHERE");
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->Icon, nullptr);
    EXPECT_STREQ(row->Icon[0], "32 32 5 1");
    EXPECT_STREQ(row->MenuLabel, "Sphere");

    struct Case {
        const char *Name;
        double Radius; // 0: the row's default
        bool Rational;
        double Tolerance;
    };
    for (const Case &c : {Case{"Ball", 2.0, true, 1e-12}, Case{"Rough", 0.5, false, 0.02},
                          Case{"Unit", 0, true, 1e-12}}) {
        SCOPED_TRACE(c.Name);
        const bool ran = c.Radius > 0 ? host.Run("VRN_MDLR_EXAMPLE_SPHERE", {{"Name", c.Name},
                                                                           {"Sphere radius", c.Radius},
                                                                           {"Rational", c.Rational}})
                                      : host.Run("VRN_MDLR_EXAMPLE_SPHERE", {{"Name", c.Name}});
        ASSERT_TRUE(ran);
        const VPObjectStruct *made = host.Result(c.Name);
        ASSERT_NE(made, nullptr) << ::testing::PrintToString(host.SceneNames());
        ASSERT_TRUE(VP_IS_SRF_OBJ(made));
        const CagdSrfStruct *srf = made->U.Srfs;
        EXPECT_EQ(CAGD_IS_RATIONAL_PT(srf->PType) != 0, c.Rational);
        double u0, u1, v0, v1;
        CagdSrfDomain(srf, &u0, &u1, &v0, &v1);
        const double radius = c.Radius > 0 ? c.Radius : 1.0;
        for (double s : {0.1, 0.37, 0.5, 0.83})
            for (double t : {0.2, 0.5, 0.71}) {
                double buf[CAGD_MAX_PT_SIZE] = {};
                CagdSrfEvalToData(srf, u0 + s * (u1 - u0), v0 + t * (v1 - v0), buf);
                const int w = CAGD_IS_RATIONAL_PT(srf->PType) ? 1 : 0;
                const double x = buf[w] / (w ? buf[0] : 1), y = buf[w + 1] / (w ? buf[0] : 1),
                             z = buf[w + 2] / (w ? buf[0] : 1);
                EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), radius, c.Tolerance * radius) << s << " " << t;
            }
    }
}

std::string Event(int Code)
{
    return " event " + std::to_string(Code) + " ";
}

TEST(PluginHarnessTest, AHeadlessPanelRunsItsFunctionAsTheFramesPanelDoes)
{
    KelmoPluginHarness host;
    ASSERT_TRUE(host.Load(KELMO_HARNESS_FIXTURE));
    KelmoHarnessPanel *panel = host.OpenPanel("VRN_MDLR_HFIX_CONTROLS");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(host.Record(), panel->Record());
    // The first run, at call count 0 with the intermediate event, shapes the
    // panel: the value's range, the button's text, the count enabled while
    // the value is below 1.
    EXPECT_TRUE(Contains(host.Messages(0), "run 0" + Event(VRN_MDLR_EVENT_INTERMEDIATE) +
                                               "changed -1 value 0.5 count 0"))
        << ::testing::PrintToString(host.Messages(0));
    double min = 0, max = 0;
    ASSERT_TRUE(panel->Range(0, -1, min, max));
    EXPECT_EQ(min, 0.0);
    EXPECT_EQ(max, 2.0);
    EXPECT_EQ(panel->ButtonText(2), "Twice");
    EXPECT_TRUE(panel->Enabled(1));

    // A changed value runs the function with its index; the button's run
    // doubles the value, which the panel then shows.
    ASSERT_TRUE(panel->SetNumber(0, 1.5));
    EXPECT_TRUE(Contains(host.Messages(0), "run 1" + Event(VRN_MDLR_EVENT_INTERMEDIATE) +
                                               "changed 0 value 1.5 count 0"));
    EXPECT_FALSE(panel->Enabled(1));
    ASSERT_TRUE(panel->PressButton(2));
    EXPECT_TRUE(Contains(host.Messages(0), "run 2" + Event(VRN_MDLR_EVENT_INTERMEDIATE) +
                                               "changed 2 value 1.5"));
    EXPECT_EQ(panel->Number(0), 3.0);
    ASSERT_TRUE(panel->SetInteger(1, 4));
    EXPECT_TRUE(Contains(host.Messages(0), "changed 1 value 3 count 4"));
    // A choice with item icons is set as a plain choice is.
    ASSERT_TRUE(panel->SetInteger(3, 2));
    EXPECT_TRUE(Contains(host.Messages(0), "changed 3 value 3 count 4 shape 2"))
        << ::testing::PrintToString(host.Messages(0));
    EXPECT_EQ(panel->Integer(3), 2);
    EXPECT_FALSE(panel->SetText(0, "not a text")); // a number has no text

    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(Contains(host.Messages(0), Event(VRN_MDLR_EVENT_CANCEL)));
    EXPECT_FALSE(panel->SetNumber(0, 1.0)); // closed
}

TEST(PluginHarnessTest, ApplyKeepsThePanelOpenAndOkMakesTheShownValuesResult)
{
    KelmoPluginHarness host;
    ASSERT_TRUE(host.Load(KELMO_FIXTURE_PLUGIN));
    KelmoHarnessPanel *panel = host.OpenPanel("VRN_MDLR_FIXTURE_BOX", "G\"Crate\";R2;V1 2 3;");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Text(0), "Crate");
    EXPECT_EQ(panel->Coordinate(2, 1), 2.0);
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_APPLY));
    EXPECT_TRUE(panel->IsOpen());
    ASSERT_EQ(host.SceneNames().size(), 1u);
    ASSERT_TRUE(panel->SetCoordinate(2, 2, 0.0));
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_OK));
    EXPECT_FALSE(panel->IsOpen());
    ASSERT_EQ(host.SceneNames().size(), 2u);
    // The newest result of the name is Ok's, made of the values shown then.
    const VPObjectStruct *made = host.Result("Crate");
    ASSERT_NE(made, nullptr);
    EXPECT_DOUBLE_EQ(made->U.Pt[1], 4.0);
    EXPECT_DOUBLE_EQ(made->U.Pt[2], 0.0);
}

TEST(PluginHarnessTest, KeysIdleTurnsAnimationStepsAndAnswersReachTheFunctions)
{
    KelmoPluginHarness host;
    ASSERT_TRUE(host.Load(KELMO_HARNESS_FIXTURE));

    EXPECT_FALSE(host.Key('a', 'a'));
    ASSERT_TRUE(host.Open("VRN_MDLR_HFIX_KEYS", "", {VRN_MDLR_EVENT_OK}));
    EXPECT_TRUE(host.Key('a', 'a', 4));
    EXPECT_TRUE(Contains(host.Messages(0), "key 97 char 97 modifiers 4"));
    EXPECT_FALSE(host.Key('b', 'b')); // offered, not consumed
    EXPECT_TRUE(Contains(host.Messages(0), "key 98 char 98 modifiers 0"));
    host.Close();

    EXPECT_FALSE(host.Idle());
    ASSERT_TRUE(host.Open("VRN_MDLR_HFIX_TICKS", "", {VRN_MDLR_EVENT_OK}));
    EXPECT_TRUE(host.Idle());
    EXPECT_TRUE(Contains(host.Messages(0), "idle with its data"));
    host.AnimationStep(0.0, 2.0, 0.5, 1.5);
    EXPECT_TRUE(Contains(host.Messages(0), "step at 1.5 of 0..2 by 0.5"));
    host.Close();

    // Two answers in order: the scale, then the point; without answers the
    // questions are cancelled and nothing is made.
    host.Answer("2");
    host.Answer("1 2 3");
    ASSERT_TRUE(host.Run("VRN_MDLR_HFIX_ASK", ""));
    const VPObjectStruct *placed = host.Result("Placed");
    ASSERT_NE(placed, nullptr) << ::testing::PrintToString(host.Messages(0));
    EXPECT_DOUBLE_EQ(placed->U.Pt[0], 2.0);
    EXPECT_DOUBLE_EQ(placed->U.Pt[2], 6.0);
    ASSERT_TRUE(host.Run("VRN_MDLR_HFIX_ASK", ""));
    EXPECT_TRUE(Contains(host.Messages(0), "cancelled"));
    EXPECT_EQ(host.SceneNames().size(), 1u);
}

TEST(PluginHarnessTest, AResultSavedByItsGivenNameReadsBack)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kelmo_harness_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        KelmoPluginHarness host;
        ASSERT_TRUE(host.Load(KELMO_FIXTURE_PLUGIN));
        ASSERT_TRUE(host.Load(KELMO_TESTING_PLUGIN));
        host.SetTestingPath(dir.string());
        ASSERT_TRUE(host.Run("VRN_MDLR_FIXTURE_BOX", "G\"Crate\";R2;V1 2 3;"));
        // The scene named it CRATE_@...; the script's name finds it.
        ASSERT_TRUE(host.Run("VRN_MDLR_TESTING_SAVE", "G\"Crate\";B0;B0;"));
        EXPECT_TRUE(host.Messages(2).empty()) << ::testing::PrintToString(host.Messages(2));
        std::string saved;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(dir))
            if (entry.is_regular_file())
                saved = entry.path().string();
        ASSERT_FALSE(saved.empty());
        VPObjectStruct *back = host.ReadFile(saved);
        ASSERT_NE(back, nullptr);
        const VPObjectStruct *point = back->ObjType == VP_OBJ_LIST_OBJ ? VPListObjectGet(back, 0) : back;
        ASSERT_NE(point, nullptr);
        ASSERT_EQ(point->ObjType, VP_OBJ_POINT);
        EXPECT_DOUBLE_EQ(point->U.Pt[1], 4.0);
        EXPECT_DOUBLE_EQ(point->U.Pt[2], 6.0);
        VPFreeObject(back);
        EXPECT_EQ(host.ReadFile((dir / "missing.vtd").string()), nullptr);
    }
    std::filesystem::remove_all(dir);
}

} // namespace
