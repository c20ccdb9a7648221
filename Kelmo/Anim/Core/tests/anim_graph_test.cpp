// The animation manager's graphs on a real scene database, with a host that
// records what they ask of the program and answers the confirmation.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "VrnDspAnimGraph.h"
#include "VrnDspDbTestFixture.h"
#include "VrnDspKeyFrameAnim.h"
#include "VrnDspOglWindowProps.h"
#include "attr.h"
#include "records_curves.h"

namespace
{

// Turns what the graphs ask into strings in Calls, in order of arrival, so one vector comparison
// checks both what was asked and in which sequence. The state queries and FocusFrame leave no
// entry, so expected lists need not allow for them.
class RecordingHost : public VrnDspAnimGraphHost
{
  public:
    bool AnimationActive() const override { return Playing; }
    bool EditingKeyFrames() const override { return KeyFrameEditing; }
    VrnDspDbObjectSceneClass *ActiveScene() override { return Scene; }
    VrnDspOglWindowPropsClass *ActiveWindowProps() override { return &WindowProps; }
    void RepaintActiveWindow() override { Calls.push_back("repaint"); }
    void EditWindowPropAnimation(const char *Name) override
    {
        Calls.push_back(std::string("edit window ") + Name);
    }
    void EditPropertyAnimation(VrnDspAnimatableObjectClass &Property) override
    {
        Calls.push_back(std::string("edit property ") + Property.Name());
    }
    void OpenActiveWindowOglPanel() override { Calls.push_back("window panel"); }
    void OpenObjectRenderPanel(VrnDspDbObjectClass *Object) override
    {
        Calls.push_back("render panel " + Object->GetName());
    }
    void OpenKeyFrameEditor(VrnDspDbObjectClass *Object) override
    {
        Calls.push_back("key frames " + Object->GetName());
    }
    void ReopenManager(int Kind, VrnDspDbObjectClass *Object) override
    {
        // The kind is written as its number: an all-objects reopen without an object reads "reopen
        // 2", a single-object one "reopen 1 " followed by the name.
        Calls.push_back("reopen " + std::to_string(Kind) +
                        (Object != nullptr ? " " + Object->GetName() : std::string()));
    }
    void Information(const std::string &Text) override { Calls.push_back("info " + Text); }
    bool Confirm(const std::string &First, const std::string &Second,
                 const std::string &Third) override
    {
        // Recorded before the answer is returned, so a refused confirmation shows up in Calls as
        // well.
        Calls.push_back("confirm " + First + " " + Second + " " + Third);
        return ConfirmAnswer;
    }
    void FocusFrame() override {}
    void RefreshAll() override { Calls.push_back("refresh"); }

    VrnDspDbObjectSceneClass *Scene = nullptr;
    VrnDspOglWindowPropsClass WindowProps;
    bool Playing = false, KeyFrameEditing = false, ConfirmAnswer = true;
    std::vector<std::string> Calls;
};

// Sets the time and the X translation; the other components keep the structure's defaults.
VrnDspAnimKeyFrameStruct KeyAt(double Time, double MoveX)
{
    VrnDspAnimKeyFrameStruct key;
    key.Time = Time;
    key.MoveX = MoveX;
    return key;
}

class AnimGraphTest : public VrnDspDbTest
{
  protected:
    void SetUp() override
    {
        // The base set-up runs first because the host copies the fixture's Scene pointer.
        VrnDspDbTest::SetUp();
        Host.Scene = Scene;
    }
    // Object with two animated display properties ([2, 4] and [1, 3]) and
    // key frames at 0.5 and 2.5.
    VrnDspDbObjectClass *AnimatedObject(const char *Name)
    {
        VrnDspDbObjectClass *object = AddPoint(Name);
        // The names are read from the first two members instead of being spelled out, so the tests
        // do not depend on which display properties come first. First and Second are overwritten
        // by each call.
        const auto members = object->OglProps.Edit().Members();
        First = members[0]->Name();
        Second = members[1]->Name();
        Animate(*members[0], 2.0, 4.0);
        Animate(*members[1], 1.0, 3.0);
        // Copied after both curves are set, so the reference properties are animated too; the
        // removal test checks that the curve leaves both sets.
        object->RefOglProps = object->OglProps;
        VrnDspKeyFrameAnimClass keys("transform", object);
        keys.AddKeyFrame(KeyAt(0.5, 0.0), nullptr, true);
        keys.AddKeyFrame(KeyAt(2.5, 2.0), nullptr, true);
        // Stores the keys on the object itself, where the graphs and VrnDspAnimStoredKeyTimes find
        // them; the local key list ends with this function.
        VrnDspAnimWriteKeyFrames(object, &keys);
        return object;
    }
    // A failed ASSERT leaves just this helper, not the test that called it, and it needs a
    // function returning void.
    static void Animate(VrnDspAnimatableObjectClass &Member, double T0, double T1)
    {
        VPObjectStruct *curve = LinearCurveObject(T0, T1, {0.0}, {1.0});
        ASSERT_TRUE(Member.SetAnimation(curve));
        VPFreeObject(curve);
    }
    static void ExpectRanges(const std::vector<VrnDspAnimTimeRange> &Ranges,
                             const std::vector<VrnDspAnimTimeRange> &Expected)
    {
        // The sizes are asserted first, because the loop indexes Expected by the size of Ranges.
        ASSERT_EQ(Ranges.size(), Expected.size());
        for (size_t i = 0; i < Ranges.size(); i++) {
            EXPECT_NEAR(Ranges[i].Start, Expected[i].Start, 1e-12) << i;
            EXPECT_NEAR(Ranges[i].End, Expected[i].End, 1e-12) << i;
        }
    }
    RecordingHost Host;
    std::string First, Second;
};

TEST_F(AnimGraphTest, SingleObjectListsItsPropertiesThenTransform)
{
    VrnDspDbObjectClass *ball = AnimatedObject("Ball");
    auto graph = VrnDspNewSingleObjectGraph(Host, ball);
    // These positions are the item indices the single-object tests use: 0 is First, 1 is Second, 2
    // is "Transform".
    EXPECT_EQ(graph->GetItemNames(), (std::vector<std::string>{First, Second, "Transform"}));
    // The transform's range runs from its first key to its last, here 0.5 to 2.5.
    ExpectRanges(graph->GetItemTimeRanges(), {{2, 4}, {1, 3}, {0.5, 2.5}});
    EXPECT_EQ(graph->GetKind(), kVrnDspAnimGraphSingleObject);
    EXPECT_FALSE(graph->LacksTransformAnimation());

    // An object without key frames has no "Transform"; re-timing it changes nothing.
    VrnDspDbObjectClass *plain = AddPoint("Plain");
    auto plainGraph = VrnDspNewSingleObjectGraph(Host, plain);
    EXPECT_TRUE(plainGraph->GetItemNames().empty());
    EXPECT_TRUE(plainGraph->LacksTransformAnimation());
    // The graph has no items, so index 0 is out of range; the call must not leave a key attribute
    // behind.
    plainGraph->SetItemDomain(0, 5, 6);
    EXPECT_EQ(AttrIDGetObjectObjAttrib(plain->KernelObj, kVrnDspAttrAnimKeys), nullptr);
}

TEST_F(AnimGraphTest, RetimingTransformRewritesTheKeyFramesThroughASceneFile)
{
    VrnDspDbObjectClass *ball = AnimatedObject("Ball");
    auto graph = VrnDspNewSingleObjectGraph(Host, ball);
    // The two keys at 0.5 and 2.5 land on the ends of the new range, 5 and 6.
    graph->SetItemDomain(2, 5.0, 6.0);
    EXPECT_EQ(VrnDspAnimStoredKeyTimes(ball), (std::vector<double>{5.0, 6.0}));
    graph->SetItemDomain(0, 10.0, 12.0);
    ExpectRanges(graph->GetItemTimeRanges(), {{10, 12}, {1, 3}, {5, 6}});
    double start = 0, end = 0;
    // The object's own range spans all its animations: with [10, 12], [1, 3] and [5, 6] the latest
    // end is 12, where it was 4 before the re-timing.
    ASSERT_TRUE(ball->GetOwnAnimationTimeRange(&start, &end));
    EXPECT_DOUBLE_EQ(end, 12.0) << "the stored curves follow the new key times";

    TempFolder folder;
    const std::string path = folder.Path + "/scene.vtd";
    FILE *file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    Db->WriteAllScenes(file, 2);
    // Closing flushes the buffered text, so the load below reads the complete file.
    std::fclose(file);
    VPObjectStruct *loaded = VPGetDataFile(path.c_str());
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(Db->LoadSceneFile(loaded, path.c_str()));
    VPFreeObjectList(loaded);
    VrnDspDbObjectSceneClass *reloaded = Db->GetActiveScene();
    // A different scene pointer proves that the checks below read the loaded objects and not the
    // ones still in memory.
    ASSERT_NE(reloaded, Scene);
    ASSERT_FALSE(reloaded->GeomRoot->Children.empty());
    VrnDspDbObjectClass *again = reloaded->GeomRoot->Children.front();
    EXPECT_EQ(VrnDspAnimStoredKeyTimes(again), (std::vector<double>{5.0, 6.0}));
    // The host must name the loaded scene before a graph is built on one of its objects.
    Host.Scene = reloaded;
    auto reread = VrnDspNewSingleObjectGraph(Host, again);
    ExpectRanges(reread->GetItemTimeRanges(), {{10, 12}, {1, 3}, {5, 6}});
}

TEST_F(AnimGraphTest, SingleObjectEditAndRemoveAskTheHostAndKeepEditedKeyFrames)
{
    VrnDspDbObjectClass *ball = AnimatedObject("Ball");
    auto graph = VrnDspNewSingleObjectGraph(Host, ball);
    // No index or several indices yield a message and nothing else: no editor opens and the
    // manager is not reopened, as the expected list shows.
    graph->EditAnimation({});
    graph->EditAnimation({0, 1});
    graph->RemoveAnimation({});
    // A single index opens the editor that fits the item, the property's for 1 and the key frames'
    // for 2, and then reopens the manager.
    graph->EditAnimation({1});
    graph->EditAnimation({2});
    const std::string reopen = "reopen 1 " + ball->GetName();
    EXPECT_EQ(Host.Calls, (std::vector<std::string>{
                              "info Please select animation curve to edit first.",
                              "info Editing multiple intervals is currently not supported.",
                              "info Please select animation curve to remove first.",
                              "edit property " + Second, reopen, "key frames " + ball->GetName(),
                              reopen}));

    // "Transform" stays while the transform panel edits it.
    Host.KeyFrameEditing = true;
    // The refusal must be complete: a warning in the log, with both the keys and the curves built
    // from them still attached.
    graph->RemoveAnimation({2});
    EXPECT_TRUE(Log.Has("Cannot delete animation while editing it.\n", kKelmoLogWarning));
    EXPECT_NE(AttrIDGetObjectObjAttrib(ball->KernelObj, kVrnDspAttrAnimKeys), nullptr);
    EXPECT_NE(AttrIDGetObjectObjAttrib(ball->KernelObj, kVrnDspAttrAnimCurves), nullptr);

    Host.KeyFrameEditing = false;
    // Both indices refer to the list as it stood before the call. If dropping item 0 shifted the
    // rest at once, index 2 would miss "Transform".
    graph->RemoveAnimation({0, 2});
    EXPECT_EQ(AttrIDGetObjectObjAttrib(ball->KernelObj, kVrnDspAttrAnimKeys), nullptr);
    // The curve attribute goes with the keys although Second is still animated, so a remaining
    // display property does not hold it back.
    EXPECT_EQ(AttrIDGetObjectObjAttrib(ball->KernelObj, kVrnDspAttrAnimCurves), nullptr);
    EXPECT_FALSE(ball->OglProps->FindMember(First.c_str())->IsAnimated());
    EXPECT_FALSE(ball->RefOglProps->FindMember(First.c_str())->IsAnimated());
    EXPECT_TRUE(ball->OglProps->FindMember(Second.c_str())->IsAnimated());
}

TEST_F(AnimGraphTest, AllObjectsRemovalAsksFirstAndTakesKeyFramesToo)
{
    VrnDspDbObjectClass *ball = AnimatedObject("Ball");
    VrnDspDbObjectClass *cube = AnimatedObject("Cube");
    AddPoint("Still");
    // Carries an empty curve list: no range, so no strip.
    VrnDspDbObjectClass *empty = AddPoint("Empty");
    AttrIDSetObjectObjAttrib(empty->KernelObj, kVrnDspAttrAnimCurves, VPGenLISTObject(nullptr),
                             FALSE);
    auto graph = VrnDspNewAllObjectsGraph(Host);
    EXPECT_EQ(graph->GetItemNames(), (std::vector<std::string>{ball->GetName(), cube->GetName()}));
    // One strip per object covers all its animations: the earliest start of 2, 1 and 0.5 and the
    // latest end of 4, 3 and 2.5 give [0.5, 4].
    ExpectRanges(graph->GetItemTimeRanges(), {{0.5, 4}, {0.5, 4}});
    EXPECT_FALSE(graph->CanAddTransformAnimation());
    EXPECT_FALSE(graph->CanAddDisplayPropAnimation());
    // Editing and re-timing have no effect on this kind of graph; the ranges stay as they were.
    graph->EditAnimation({0, 1});
    graph->SetItemDomain(0, 7, 8);
    ExpectRanges(graph->GetItemTimeRanges(), {{0.5, 4}, {0.5, 4}});

    // A refusal must leave both attributes in place.
    Host.ConfirmAnswer = false;
    graph->RemoveAnimation({0});
    EXPECT_NE(AttrIDGetObjectObjAttrib(ball->KernelObj, kVrnDspAttrAnimCurves), nullptr);
    EXPECT_NE(AttrIDGetObjectObjAttrib(ball->KernelObj, kVrnDspAttrAnimKeys), nullptr);

    Host.ConfirmAnswer = true;
    // Emptied so that front() is the question of the second removal, not an entry from the calls
    // above.
    Host.Calls.clear();
    graph->RemoveAnimation({0, 1});
    EXPECT_EQ(Host.Calls.front(),
              "confirm Are you sure you want to remove all animations from these objects?");
    EXPECT_EQ(Host.Calls.back(), "reopen 2");
    for (VrnDspDbObjectClass *object : {ball, cube}) {
        EXPECT_EQ(AttrIDGetObjectObjAttrib(object->KernelObj, kVrnDspAttrAnimCurves), nullptr);
        EXPECT_EQ(AttrIDGetObjectObjAttrib(object->KernelObj, kVrnDspAttrAnimKeys), nullptr);
        EXPECT_FALSE(object->HasAnimatedProps());
    }
    // A newly built graph searches the scene again, so this also shows that "Still" and "Empty"
    // give no strip.
    EXPECT_TRUE(VrnDspNewAllObjectsGraph(Host)->GetItemNames().empty());
}

TEST_F(AnimGraphTest, WindowPropertiesGraphRetimesAndDropsCurves)
{
    Animate(Host.WindowProps.PerspAngle, 0.0, 2.0);
    Animate(Host.WindowProps.BgClr, 1.0, 5.0);
    auto graph = VrnDspNewWindowPropsGraph(Host);
    EXPECT_EQ(graph->GetItemNames(), (std::vector<std::string>{"PerspAngle", "BgClr"}));
    EXPECT_TRUE(graph->CanAddDisplayPropAnimation());
    EXPECT_FALSE(graph->CanAddTransformAnimation());
    graph->SetItemDomain(1, 3.0, 4.0);
    // Index 5 is past the two items and is ignored without a repaint, which is why the expected
    // calls begin with a single "repaint".
    graph->SetItemDomain(5, 3.0, 4.0);
    ExpectRanges(graph->GetItemTimeRanges(), {{0, 2}, {3, 4}});
    graph->EditAnimation({0, 1});
    graph->AddTransformAnimation();
    graph->RemoveAnimation({0});
    EXPECT_FALSE(Host.WindowProps.PerspAngle.IsAnimated());
    EXPECT_TRUE(Host.WindowProps.BgClr.IsAnimated());
    // The first repaint comes from re-timing item 1, the second from the removal, which repaints
    // before it reopens the manager.
    EXPECT_EQ(Host.Calls,
              (std::vector<std::string>{"repaint",
                                        "info Editing multiple intervals is currently not supported.",
                                        "info Cannot perform this operation for this type of graph.",
                                        "repaint", "reopen 3"}));
}

} // namespace
