// The frame's animation record without a window: defaults, the timing of an
// object's animation attribute or curves, the clean-up after playback and
// which object the animation manager shows.
#include <gtest/gtest.h>

#include "ModelerTestSupport.h"
#include "VrnDspAnimControl.h"
#include "VrnDspDbSceneObject.h"
#include "anim.h"
#include "attr.h"
#include "cagd.h"
#include "vp.h"

namespace
{

VPObjectStruct *Point(const char *Name)
{
    const double at[3] = {0.0, 0.0, 0.0};
    return VPGenPtObject(Name, at, nullptr);
}

// A scalar linear channel over [T0, T1] hung on Object as its animation.
VPObjectStruct *Animated(VPObjectStruct *Object, double T0, double T1)
{
    // Two control points of order 2 need 2 + 2 = 4 knots. Doubling T0 and T1 clamps the ends, so
    // the domain is exactly [T0, T1] and the value runs from 0 to 1 over it.
    CagdCrvStruct *curve = BspCrvNew(2, 2, CAGD_MAKE_PT_TYPE(false, 1));
    curve->Points[1][0] = 0.0;
    curve->Points[1][1] = 1.0;
    const double knots[4] = {T0, T0, T1, T1};
    for (int i = 0; i < 4; i++)
        curve->KnotVector[i] = knots[i];
    VPObjectStruct *channels = VPGenLISTObject(nullptr);
    VPListObjectAppend(channels, VPGenCrvObject("ROT_Z", curve, nullptr));
    AttrIDSetObjectObjAttrib(Object, GM_ANIM_ATTR_CURVES, channels, FALSE);
    return Object;
}

// A fresh record and the play defaults differ on purpose: Dt is 0.001 against 0.002, and RealTime
// is 0 against 1.
TEST(AnimControl, FreshRecordAndPlayDefaults)
{
    VrnDspAnimStateStruct state;
    EXPECT_EQ(state.Dt, 0.001);
    EXPECT_EQ(state.Stopped, 1);
    EXPECT_EQ(state.RealTime, 0);
    EXPECT_EQ(state.FrameCounter, 1);

    // These fields are moved off their defaults first, so that a reset field can be told from one
    // that was left alone.
    state.TMin = 5.0;
    state.Fast = 1;
    state.ImagePrefix = "frame";
    state.FrameCounter = 7;
    VrnDspSetPlayDefaults(state);
    EXPECT_EQ(state.TMin, 0.0);
    EXPECT_EQ(state.TMax, 1.0);
    EXPECT_EQ(state.Dt, 0.002);
    EXPECT_EQ(state.T, 0.0);
    EXPECT_EQ(state.RealTime, 1);
    EXPECT_EQ(state.Fast, 0);
    EXPECT_EQ(state.RepeatCount, 1);
    EXPECT_EQ(state.ImagePrefix, "frame") << "the outputs of a recording stay";
    EXPECT_EQ(state.FrameCounter, 7);
}

TEST(AnimControl, StepModeWordCoversSingleStepAndRealTime)
{
    VrnDspAnimStateStruct state;
    // The same record is used for all the words, so setting one must also clear what the word
    // before it had set.
    for (int word : {0, kVrnDspStepModeSingle, kVrnDspStepModeRealTime}) {
        VrnDspSetStepMode(state, word);
        EXPECT_EQ(VrnDspStepMode(state), word);
    }
    VrnDspSetStepMode(state, kVrnDspStepModeRealTime);
    EXPECT_EQ(state.SingleStep, 0);
    EXPECT_EQ(state.RealTime, 1);
}

TEST(AnimControl, AttributeGivesTheTimingOfAPlay)
{
    ScopedSceneDb db;
    VPObjectStruct *kernel = Animated(Point("P"), 2.0, 3.0);
    // The curves span 2 to 3 and the text says 0 to 10, so the result shows which source was used.
    // Of the ten numbers the first three come back as TMin, TMax and Dt, the two ones as Fast and
    // TwoWays, and the last as RepeatCount.
    AttrIDSetObjectStrAttrib(kernel, kVrnDspAnimAttribute, "0, 10, 0.5, 0, 0, 0, 1, 1, 0, 3");
    VrnDspDbObjectClass *object = db.AddGeometry(kernel);
    VrnDspAnimStateStruct state;
    VrnDspPrepareAnimState(state, object);
    EXPECT_EQ(state.TMin, 0.0) << "the attribute wins over the curves";
    EXPECT_EQ(state.TMax, 10.0);
    EXPECT_EQ(state.Dt, 0.5);
    EXPECT_EQ(state.T, 0.0);
    EXPECT_EQ(state.SingleStep, 0);
    EXPECT_EQ(state.RealTime, 0);
    EXPECT_EQ(state.Backward, 0);
    EXPECT_EQ(state.Fast, 1);
    EXPECT_EQ(state.TwoWays, 1);
    EXPECT_EQ(state.Loop, 0);
    EXPECT_EQ(state.RepeatCount, 3);
}

TEST(AnimControl, IncompleteAttributeFallsBackToTheCurves)
{
    ScopedSceneDb db;
    VPObjectStruct *kernel = Animated(Point("P"), 2.0, 3.0);
    // Only four of the ten numbers are there, so none of them is taken, not even the readable 0,
    // 10 and 0.5. The range then comes from the curves, T starts at its lower end, and Dt and
    // RealTime have their play defaults.
    AttrIDSetObjectStrAttrib(kernel, kVrnDspAnimAttribute, "0, 10, 0.5, 1");
    VrnDspAnimStateStruct state;
    VrnDspPrepareAnimState(state, db.AddGeometry(kernel));
    EXPECT_EQ(state.TMin, 2.0);
    EXPECT_EQ(state.TMax, 3.0);
    EXPECT_EQ(state.T, 2.0);
    EXPECT_EQ(state.Dt, 0.002);
    EXPECT_EQ(state.RealTime, 1);

    EXPECT_FALSE(VrnDspReadAnimAttribute(nullptr, state));
    // The third item is no number although the two before it read well. TMin staying 2 and not
    // becoming 1 shows that the record is not written piece by piece while the text is being read.
    EXPECT_FALSE(VrnDspReadAnimAttribute("1, 2, x, 0, 0, 0, 0, 0, 0, 1", state));
    EXPECT_EQ(state.TMin, 2.0) << "a refused text changes nothing";
}

TEST(AnimControl, NoAttributeAndNoCurvesGiveTheDefaults)
{
    ScopedSceneDb db;
    VrnDspAnimStateStruct state;
    // A leftover from an earlier play; preparing the record must overwrite it even when the object
    // brings no timing of its own.
    state.TMin = 4.0;
    VrnDspPrepareAnimState(state, db.AddGeometry(Point("still")));
    EXPECT_EQ(state.TMin, 0.0);
    EXPECT_EQ(state.TMax, 1.0);
    EXPECT_EQ(state.Dt, 0.002);
    EXPECT_EQ(state.RealTime, 1);

    VrnDspPrepareAnimState(state, nullptr);
    EXPECT_EQ(state.TMax, 1.0) << "the whole scene starts from the defaults";
    // Over the default range 0 to 1 a fraction of the play and its time are the same number.
    EXPECT_DOUBLE_EQ(VrnDspAnimTimeAt(state, 0.25), 0.25);
}

// Marks the root and a folder within a folder down to its leaf, runs the clean-up once on the
// scene, and checks that the evaluation attributes are gone at each level.
TEST(AnimControl, EndingFreesEvaluationAttributesInNestedFolders)
{
    ScopedSceneDb db;
    VPObjectStruct *inner = VPGenLISTObject(nullptr);
    VPObjectStruct *leaf = Point("leaf");
    VPListObjectAppend(inner, leaf);
    VPObjectStruct *outer = VPGenLISTObject(nullptr);
    VPListObjectAppend(outer, inner);
    VPSetObjectName(outer, "outer");
    VrnDspDbObjectClass *folder = db.AddGeometry(outer);
    VPObjectStruct *root = db.Scene->GeomRoot->KernelObj;
    ASSERT_NE(root, nullptr);
    // The root is put in by hand because the collected subtree starts at the added folder, below
    // it. Objects without a kernel object are left out, as they have nothing to hang attributes
    // on.
    std::vector<VPObjectStruct *> marked = {root};
    VrnDspDbObjectList subtree;
    VrnDspDbCollectSubtree(folder, subtree);
    for (VrnDspDbObjectClass *object : subtree)
        if (object->KernelObj != nullptr)
            marked.push_back(object->KernelObj);
    // Guards the loops below: with too short a list they would pass without having looked at the
    // nested objects.
    ASSERT_GE(marked.size(), 4u) << "root, the two folders and the leaf";
    for (VPObjectStruct *object : marked) {
        AttrIDSetObjectRealAttrib(object, kVrnDspAnimVisibleAttribute, 1.0);
        AttrIDSetObjectIntAttrib(object, kVrnDspAnimMatrixAttribute, 1);
        // An attribute that is not one of the two evaluation attributes, to show that the clean-up
        // removes by id and does not empty the whole attribute list.
        AttrIDSetObjectIntAttrib(object, 77, 5);
    }
    VrnDspFreeAnimEvalAttributes(db.Scene);
    for (VPObjectStruct *object : marked) {
        EXPECT_EQ(AttrIDFindAttribute(object->Attr, kVrnDspAnimVisibleAttribute), nullptr);
        EXPECT_EQ(AttrIDFindAttribute(object->Attr, kVrnDspAnimMatrixAttribute), nullptr);
        EXPECT_EQ(AttrIDGetObjectIntAttrib(object, 77), 5) << "other attributes stay";
    }
}

// The steps build on each other: one object is chosen without any selection, a second object makes
// that ambiguous, then the hierarchy window's item decides, and a highlighted geometry object goes
// before that item.
TEST(AnimControl, ManagerObjectFollowsTheSelectionRules)
{
    ScopedSceneDb db;
    VrnDspDbObjectClass *first = db.AddGeometry(Point("first"));
    EXPECT_EQ(VrnDspAnimManagerObject(*db.Db, nullptr), first)
        << "the scene's only geometry object";
    VrnDspDbObjectClass *second = db.AddGeometry(Point("second"));
    EXPECT_EQ(VrnDspAnimManagerObject(*db.Db, nullptr), nullptr) << "two objects, none chosen";
    EXPECT_EQ(VrnDspAnimManagerObject(*db.Db, second), second) << "the hierarchy window's item";
    db.Db->HighlightedObject = first;
    EXPECT_EQ(VrnDspAnimManagerObject(*db.Db, second), first) << "the highlighted object first";
    db.Db->HighlightedObject = db.Scene;
    EXPECT_EQ(VrnDspAnimManagerObject(*db.Db, second), second)
        << "a highlighted object that is no geometry passes to the hierarchy window";
    // The highlight is dropped before db goes out of scope at the end of the test.
    db.Db->HighlightedObject = nullptr;
}

// The name "GeomRoot" selects the global title; another name is put into the title as it stands.
TEST(AnimControl, ManagerTitles)
{
    EXPECT_EQ(VrnDspAnimMngrSingleObjectTitle("Ball"),
              "Animations Manager for Ball (Single Object view mode)");
    EXPECT_EQ(VrnDspAnimMngrSingleObjectTitle("GeomRoot"),
              "Global Animations Manager (Single Object view mode)");
}

} // namespace

#include "VrnDspAnimMngrHelp.h"

namespace
{

TEST(AnimControl, HelpPageHasItsHeadingTextAndEnd)
{
    const std::string page = VrnDspAnimMngrHelpPage();
    EXPECT_NE(page.find(">Animation Manager<"), std::string::npos);
    for (const char *topic : {"Ctrl", "Create Anim", "Set Domain", "Test Animation", "Stop Animation"})
        EXPECT_NE(page.find(topic), std::string::npos) << topic;
    // The closing tags are 14 characters long, so this compares the very end of the page and fails
    // if anything follows them, even a line break. A page shorter than that would make the
    // subtraction wrap around and substr throw.
    EXPECT_EQ(page.substr(page.size() - 14), "</BODY></HTML>");
}

} // namespace
