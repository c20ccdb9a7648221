// Function components on the real host: the first run names and inserts the
// result, later runs re-evaluate it, targets run depth first, and the
// component and its scene object leave together whichever goes first.
#include <algorithm>

#include "AntNestFunctionFixture.h"
#include "FixturePluginLoad.h"
#include "VrnDspDbNames.h"

TEST_F(AntNestFunctionTest, FirstRunNamesTheResultAndLaterRunsReEvaluateIt)
{
    VrnDspANComponentFuncClass *point = Scene.AddFunctionComponent(&Rows[0]);
    ASSERT_NE(point, nullptr);
    // Its two parameter sources were made, took the defaults and ran it once.
    ASSERT_EQ(Scene.Components.size(), 3u);
    EXPECT_EQ(point->Inputs[0]->Source->GetDimension(), 1);
    VrnDspANComponentVecClass *corner = VectorOf(point, 1);
    ASSERT_EQ(corner->GetDimension(), 3);
    for (size_t i = 0; i < 3; i++)
        EXPECT_EQ(corner->Sliders[i]->Value, static_cast<double>(i + 1));
    EXPECT_EQ(FixtureRuns("Point"), 1);

    const std::string name = point->ResultName;
    const int64_t id = VrnDspDbGetNameId(name.c_str());
    EXPECT_GT(id, 0);
    EXPECT_EQ(name, VrnDspDbMakeUniqueName("APoint", id, false));
    EXPECT_EQ(name.substr(0, 8), "APoint_@");
    EXPECT_EQ(name.size(), 14u); // six digits
    EXPECT_EQ(point->Title, name);
    EXPECT_EQ(point->InputsHelp.rfind("Name: " + name + "\n\n", 0), 0u);
    const double *made = PointOf(name);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made[2], 3.0);
    const size_t objects = GeometryCount();

    // A slider change re-evaluates the same object.
    auto *size = VectorOf(point, 0);
    size->Sliders[0]->SetValue(2.0, false);
    size->ExecuteTargets(true);
    EXPECT_EQ(FixtureRuns("Point"), 2);
    EXPECT_EQ(Notices.Removals, 0);
    ASSERT_EQ(Scene.Components.size(), 3u);
    EXPECT_EQ(point->ResultName, name);
    EXPECT_EQ(GeometryCount(), objects);
    made = PointOf(name);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made[0], 2.0);
    EXPECT_EQ(made[2], 6.0);
}

TEST_F(AntNestFunctionTest, BaseNameStopsAtTheFirstUnderscore)
{
    auto *point = new VrnDspANComponentFuncClass(&Rows[0], 0, 0, nullptr);
    auto *shift = new VrnDspANComponentFuncClass(&Rows[1], 200, 0, nullptr);
    Scene.Append(point);
    Scene.Append(shift);
    Scene.InsertAllParameters(point);
    shift->ConnectInput(0, point, false, false);
    Scene.InsertAllParameters(shift);
    EXPECT_EQ(shift->ResultName.substr(0, 7), "Shift_@");
    const double *shifted = PointOf(shift->ResultName);
    ASSERT_NE(shifted, nullptr);
    EXPECT_EQ(shifted[1], 2.0);
    // A result feeding another component is hidden.
    EXPECT_FALSE(SceneObject(point->ResultName)->IsVisible());
}

TEST_F(AntNestFunctionTest, AComponentReachedAlongTwoPathsRunsTwice)
{
    // Function components that note each run in one list.
    static std::vector<std::string> order;
    class Noted : public VrnDspANComponentFuncClass
    {
      public:
        Noted(VrnMdlrFuncTableStruct *Row, double X, const char *Tag)
            : VrnDspANComponentFuncClass(Row, X, 0, nullptr), Label(Tag)
        {
        }
        void Execute() override
        {
            order.push_back(Label);
            VrnDspANComponentFuncClass::Execute();
        }
        std::string Label;
    };
    auto *a = new Noted(&Rows[0], 0, "A");
    auto *b = new Noted(&Rows[1], 200, "B");
    auto *c = new Noted(&Rows[2], 400, "C");
    for (VrnDspANComponentClass *component : {static_cast<VrnDspANComponentClass *>(a),
                                              static_cast<VrnDspANComponentClass *>(b),
                                              static_cast<VrnDspANComponentClass *>(c)})
        Scene.Append(component);
    Scene.InsertAllParameters(a);
    b->ConnectInput(0, a, false, false);
    Scene.InsertAllParameters(b);
    c->ConnectInput(0, a, false, false);
    c->ConnectInput(1, b, false, true);
    ASSERT_FALSE(c->ResultName.empty());
    order.clear();
    VectorOf(a, 0)->ExecuteTargets(true);
    // Depth first: A, then its first target B with B's target C, then C again from A.
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "C"}));
    const double *middle = PointOf(c->ResultName);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle[1], 2.0);
}

TEST_F(AntNestFunctionTest, AnUnnamedObjectSourceStopsTheRunWithAMessage)
{
    auto *point = new VrnDspANComponentFuncClass(&Rows[0], 0, 0, nullptr);
    auto *shift = new VrnDspANComponentFuncClass(&Rows[1], 200, 0, nullptr);
    Scene.Append(point);
    Scene.Append(shift);
    shift->ConnectInput(0, point, false, false); // the point has never run
    Scene.InsertAllParameters(shift);
    EXPECT_EQ(FixtureRuns("Shift"), 0);
    EXPECT_TRUE(shift->ResultName.empty());
    ASSERT_FALSE(Text.Statuses.empty());
    EXPECT_EQ(Text.Statuses.back(),
              "Failed to get a object, parameter 0, Check output source comp: \"" + point->Title +
                  "\"");
}

TEST_F(AntNestFunctionTest, ARunThatMakesNoObjectLeavesNoResultSoTheSourceRunsItLater)
{
    // The point carries a name from an earlier session whose object is not
    // in the scene (a document read without its geometry): the shift runs
    // and its plug-in fails.
    VrnDspANComponentFuncClass *point = Scene.AddFunctionComponent(&Rows[0]);
    ASSERT_NE(point, nullptr);
    const std::string made = point->ResultName;
    ASSERT_NE(PointOf(made), nullptr);
    auto *shift = new VrnDspANComponentFuncClass(&Rows[1], 200, 0, nullptr);
    Scene.Append(shift);
    point->ResultName = "APoint_@000999";
    shift->ConnectInput(0, point, false, false);
    Scene.InsertAllParameters(shift);
    EXPECT_EQ(FixtureRuns("Shift"), 1);
    EXPECT_FALSE(shift->HasResult()) << shift->ResultName;

    // With the point's object there, a run of only what has no result yet
    // (as a node naming its result runs what it feeds) reaches the shift,
    // which moves the point along x.
    point->ResultName = made;
    point->ExecuteTargets(false);
    EXPECT_EQ(FixtureRuns("Shift"), 2);
    const double *from = PointOf(made), *at = PointOf(shift->ResultName);
    ASSERT_NE(at, nullptr) << shift->ResultName;
    EXPECT_EQ(at[1], from[1]);
    EXPECT_EQ(at[2], from[2]);
}

TEST_F(AntNestFunctionTest, DeletingTheComponentDeletesItsObject)
{
    VrnDspANComponentFuncClass *point = Scene.AddFunctionComponent(&Rows[0]);
    const std::string name = point->ResultName;
    ASSERT_NE(SceneObject(name), nullptr);
    Scene.DeleteComponent(point);
    EXPECT_EQ(SceneObject(name), nullptr);
    EXPECT_EQ(Scene.Components.size(), 2u);
}

TEST_F(AntNestFunctionTest, DeletingTheObjectDeletesItsComponentOnce)
{
    VrnDspANComponentFuncClass *point = Scene.AddFunctionComponent(&Rows[0]);
    const std::string name = point->ResultName;
    VrnDspDbObjectClass *object = SceneObject(name);
    ASSERT_NE(object, nullptr);
    SceneDb.Db->DeleteObject(object, false, true);
    EXPECT_EQ(Notices.Removals, 1);
    EXPECT_EQ(Scene.Components.size(), 2u);
    EXPECT_TRUE(std::none_of(Scene.Components.begin(), Scene.Components.end(),
                             [](const VrnDspANComponentClass *Component) {
                                 return Component->Kind == kVrnDspANKindFunction;
                             }));
    // The sliders that fed it lost their wires.
    for (const VrnDspANComponentClass *component : Scene.Components)
        EXPECT_TRUE(component->Targets.Entries.empty());
}

TEST_F(AntNestFunctionTest, RenamingAndRenumberingTheObjectFollowItsName)
{
    VrnDspANComponentFuncClass *point = Scene.AddFunctionComponent(&Rows[0]);
    VrnDspDbObjectClass *object = SceneObject(point->ResultName);
    ASSERT_NE(object, nullptr);
    SceneDb.Db->RenameObject(object, "Corner", false);
    EXPECT_EQ(point->ResultName, object->GetName());
    EXPECT_EQ(point->Title, object->GetName());

    point->ResultName = "APoint_@000041";
    Scene.OffsetInstanceNumbers(100);
    EXPECT_EQ(point->ResultName, "APoint_@000141");
    EXPECT_EQ(point->Title, "APoint_@000141");
}

TEST_F(AntNestFunctionTest, InsertedParametersTakeTheDefaultsAndAnOpenCurveKeepsTheFunctionIdle)
{
    VrnDspANComponentFuncClass *mixed = Scene.AddFunctionComponent(&Rows[3]);
    ASSERT_NE(mixed, nullptr);
    ASSERT_EQ(mixed->NumInputs, 4);
    const VrnDspANComponentClass *count = mixed->Inputs[0]->Source;
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->Kind, kVrnDspANKindIntVector);
    EXPECT_EQ(static_cast<const VrnDspANComponentIntVecClass *>(count)->GetValue(0), 7);
    EXPECT_EQ(mixed->Inputs[1]->Source, nullptr); // the curve waits for a wire
    const auto *end =
        dynamic_cast<const VrnDspANComponentSelectionClass *>(mixed->Inputs[2]->Source);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->GetChoicesText(), "Open (Clamped);Float;Periodic;General");
    EXPECT_EQ(end->SelectedIndex, 3); // default 0 is "General"
    EXPECT_EQ(end->Value, "General");
    ASSERT_NE(mixed->Inputs[3]->Source, nullptr);
    const VrnDspANComponentVecClass *point = VectorOf(mixed, 3);
    ASSERT_EQ(point->GetDimension(), 3);
    EXPECT_DOUBLE_EQ(point->Sliders[2]->Value, 6.0);
    EXPECT_EQ(FixtureRuns("Mixed"), 0);

    // With everything wired, inserting again adds nothing and says why.
    Text.Statuses.clear();
    const size_t before = Scene.Components.size();
    Scene.InsertAllParameters(mixed);
    ASSERT_FALSE(Text.Statuses.empty());
    EXPECT_EQ(Text.Statuses.front(), "Connected parameters are ignored");
    EXPECT_EQ(Scene.Components.size(), before);
}

TEST_F(AntNestFunctionTest, DuplicatingWithSourcesCopiesTheGroupBesideItAndRunsTheCopyOnce)
{
    VrnDspANComponentFuncClass *point = Scene.AddFunctionComponent(&Rows[0]);
    ASSERT_EQ(Scene.Components.size(), 3u);
    ASSERT_EQ(FixtureRuns("Point"), 1);
    VectorOf(point, 0)->SetValue(2.0, 0, true);
    std::vector<VrnDspANComponentClass *> group;
    point->CollectSubGraph(group);
    double width = 0.0;
    for (const VrnDspANComponentClass *member : group)
        width = std::max(width, point->Right - member->Left);

    auto *copy = static_cast<VrnDspANComponentFuncClass *>(Scene.DuplicateComponent(point, true));
    ASSERT_EQ(Scene.Components.size(), 6u);
    EXPECT_EQ(FixtureRuns("Point"), 2);
    EXPECT_DOUBLE_EQ(copy->Left, point->Left + width + 20.0);
    for (int i = 0; i < 2; i++) {
        const VrnDspANComponentClass *original = point->Inputs[static_cast<size_t>(i)]->Source;
        const VrnDspANComponentClass *copied = copy->Inputs[static_cast<size_t>(i)]->Source;
        ASSERT_NE(copied, nullptr);
        EXPECT_NE(copied, original);
        EXPECT_EQ(copied->GetDimension(), original->GetDimension());
        EXPECT_DOUBLE_EQ(copied->Left, original->Left + width + 20.0);
    }
    EXPECT_DOUBLE_EQ(VectorOf(copy, 0)->Sliders[0]->Value, 2.0); // values kept, not defaults
    ASSERT_FALSE(copy->ResultName.empty());
    EXPECT_NE(copy->ResultName, point->ResultName);
    const double *at = PointOf(copy->ResultName);
    ASSERT_NE(at, nullptr);
    EXPECT_DOUBLE_EQ(at[0], 2.0); // corner (1, 2, 3) x 2

    // Without sources: beside the component by its own width, unwired, not run.
    VrnDspANComponentClass *alone = Scene.DuplicateComponent(point, false);
    EXPECT_DOUBLE_EQ(alone->Left, point->Left + point->Width + 20.0);
    EXPECT_EQ(alone->CountWiredInputs(), 0);
    EXPECT_EQ(FixtureRuns("Point"), 2);
}

// A plug-in function whose local data cannot be made: the guard reports it
// naming the plug-in and the function, the component makes nothing, and the
// nest goes on with its other functions.
TEST_F(AntNestFunctionTest, AFunctionWhoseLocalDataThrowsIsReportedAndTheNestGoesOn)
{
    ASSERT_TRUE(LoadFixturePlugin(KELMO_KIT_FIXTURE));
    VrnMdlrFuncTableStruct *unmakeable = VrnMdlrGetFuncTableByStrId("VRN_MDLR_KIT_UNMAKEABLE");
    ASSERT_NE(unmakeable, nullptr);
    auto call = [](const char *StrId) {
        VrnMdlrFuncInfoStruct record{};
        record.Event = VRN_MDLR_EVENT_OK;
        VrnMdlrGetFuncTableByStrId(StrId)->ModelingFunc(&record);
    };
    call("VRN_MDLR_KIT_ARM");
    const size_t objects = GeometryCount();
    VrnDspANComponentFuncClass *failing = Scene.AddFunctionComponent(unmakeable);
    call("VRN_MDLR_KIT_DISARM");
    const std::vector<std::string> errors = Log.Frame.TextsAt(kKelmoLogError);
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "Plug-in \"KelmoDllKitFixture_64.so\": function \"Unmakeable\" failed with "
                        "an exception (no local data); the call was abandoned.\n"),
              errors.end())
        << ::testing::PrintToString(errors);
    EXPECT_EQ(GeometryCount(), objects);
    if (failing != nullptr) {
        EXPECT_EQ(failing->GetResultObject(), nullptr);
    }

    VrnDspANComponentFuncClass *point = Scene.AddFunctionComponent(&Rows[0]);
    ASSERT_NE(point, nullptr);
    EXPECT_NE(PointOf(point->ResultName), nullptr);
}
