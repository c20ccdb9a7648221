// The transform controller's handles and drag steps: modes chosen by the
// picked part's name, snapping of each step, the status text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "VrnDspDbTestFixture.h"
#include "VrnDspTransformControl.h"
#include "vp.h"

namespace
{

class RecordingStatus : public VrnDspSceneFrameHooks
{
  public:
    void StatusMessage(const char *Text) override { Texts.emplace_back(Text); }
    std::vector<std::string> Texts;
};

// Runs each test with snapping switched on and with the status text recorded. A test that needs
// raw amounts turns snapping off itself.
class TransformControlTest : public VrnDspDbTest
{
  protected:
    void SetUp() override
    {
        VrnDspDbTest::SetUp();
        VrnDspSetFrameHooks(&Status);
        Db->GridShadowSettings.SnapToGrid = 1;
    }
    void TearDown() override
    {
        // The hook points at a member of this fixture and must not outlive it. Unused queued
        // answers are dropped so that a later test cannot pick them up.
        VrnDspSetFrameHooks(nullptr);
        VrnDspTestMode::ClearAnswers();
        VrnDspDbTest::TearDown();
    }
    VrnDspTransCtrlStateStruct &State() { return Db->TransformControl; }
    // Starts a drag (a left button down) and takes one motion step.
    std::string Step(int Mode, bool LengthSnap, double X, double Y, double Z, double *Angle,
                     double Out[3])
    {
        // A drag starts from the neutral value of its mode: factors (1, 1, 1) for a scale, (0, 0,
        // 0) for a translation, and the Z axis for a rotation.
        double start[3] = {Mode == kVrnDspTransformScale ? 1.0 : 0.0, 0.0, 0.0};
        start[1] = start[2] = start[0];
        if (Mode == kVrnDspTransformRotate)
            start[0] = start[1] = 0.0, start[2] = 1.0;
        double none = 0.0;
        State().DragStep(1, Mode, LengthSnap, start, &none);
        // Out carries the raw step in and the snapped step back. Angle works the same way for
        // rotations.
        Out[0] = X, Out[1] = Y, Out[2] = Z;
        return State().DragStep(64, Mode, LengthSnap, Out, Angle);
    }

    RecordingStatus Status;
};

TEST_F(TransformControlTest, TranslationSnapsItsLengthOrEachAxis)
{
    double angle = 0.0, v[3];
    // The results are the nearest multiples of 0.2. Here 0.29 gives 0.2; per axis, -0.31 gives
    // -0.4 and 0.05 gives 0.
    EXPECT_EQ(Step(kVrnDspTransformTranslate, true, 0.29, 0.0, 0.0, &angle, v),
              "Translate: (0.2) X = 0.2, Y = 0, Z = 0");
    EXPECT_NEAR(v[0], 0.2, 1e-12);
    EXPECT_EQ(Status.Texts.back(), "Translate: (0.2) X = 0.2, Y = 0, Z = 0");

    EXPECT_EQ(Step(kVrnDspTransformTranslate, false, -0.31, 0.05, 0.0, &angle, v),
              "Translate: X = -0.4, Y = 0, Z = 0");
    EXPECT_NEAR(v[0], -0.4, 1e-12);
    // The next step moves by the change of the snapped amount only.
    double more[3] = {-0.05, 0.12, 0.0};
    // The raw amounts add up over the drag. X reaches -0.36, still -0.4 when snapped, so the
    // change is 0. Y reaches 0.05 + 0.12 = 0.17, which snaps to 0.2 where 0 was applied before, so
    // the change is 0.2.
    State().DragStep(64, kVrnDspTransformTranslate, false, more, &angle);
    EXPECT_NEAR(more[0], 0.0, 1e-12) << "-0.36 still snaps to -0.4";
    EXPECT_NEAR(more[1], 0.2, 1e-12);

    Db->GridShadowSettings.SnapToGrid = 0;
    Step(kVrnDspTransformTranslate, true, 0.29, 0.0, 0.0, &angle, v);
    EXPECT_NEAR(v[0], 0.29, 1e-12) << "without snapping the raw amount applies";
}

TEST_F(TransformControlTest, RotationAndScaleSnapToTheirSteps)
{
    double v[3], angle = 14.0;
    EXPECT_EQ(Step(kVrnDspTransformRotate, false, 0, 0, 1, &angle, v), "Rotate: 10");
    EXPECT_DOUBLE_EQ(angle, 10.0);
    // The angle is set again because the step above replaced it with the snapped 10.
    angle = 14.0;
    EXPECT_EQ(Step(kVrnDspTransformRotate, false, 0, 0, -1, &angle, v), "Rotate: 0")
        << "-14 degrees truncate to 0";
    EXPECT_EQ(v[2], 1.0) << "a step against the drag's axis turns the other way";

    angle = 0.0;
    Step(kVrnDspTransformScale, false, 1.5, 1.0, 1.0, &angle, v);
    // Snapped factors are powers of two with an exponent in steps of 0.2. The raw 1.5 ends at
    // 2^0.6, about 1.516, and 1.0 is 2^0 and stays.
    EXPECT_NEAR(v[0], std::pow(2.0, 0.6), 1e-12);
    EXPECT_NEAR(v[1], 1.0, 1e-12);
}

TEST_F(TransformControlTest, AHugeScaleDragStaysPositiveAndFinite)
{
    double v[3], angle = 0.0;
    for (bool snapping : {true, false}) {
        Db->GridShadowSettings.SnapToGrid = snapping;
        // A raw factor far below zero would mirror the object or break later steps, so the result
        // has to stay above zero with and without snapping.
        Step(kVrnDspTransformScale, false, -499.0, 1.0, 1.0, &angle, v);
        EXPECT_TRUE(std::isfinite(v[0]) && v[0] > 0.0) << v[0];
        // Half the minimum is allowed, which leaves room for a snapped factor somewhat below it.
        EXPECT_GE(State().Applied[0], kVrnDspMinScaleFactor * 0.5);
    }
}

TEST_F(TransformControlTest, HandlesChooseModeAndAxes)
{
    struct Case {
        const char *Name;
        int Flags;
        int Mode;
        bool X, Y, Z;
    };
    // The start of the name picks the mode and the letters after the underscore pick the axes. A
    // TransScale handle translates, or scales with the alternative flag. Letter case and an "@"
    // suffix make no difference, and an unknown name such as "Base" selects no mode.
    const Case cases[] = {
        {"TransScale_XY", 0, kVrnDspTransformTranslate, true, true, false},
        {"TransScale_XY", kVrnDspControllerAltFlag, kVrnDspTransformScale, true, true, false},
        {"transscale_x_@000012", 0, kVrnDspTransformTranslate, true, false, false},
        {"Scale_XYZ", 0, kVrnDspTransformScale, true, true, true},
        {"Scale_Y", 0, kVrnDspTransformScale, false, true, false},
        {"ROT_Z", 0, kVrnDspTransformRotate, false, false, true},
        {"Base", 0, kVrnDspTransformNone, false, false, false},
    };
    for (const Case &c : cases) {
        const double origin[3] = {0, 0, 0};
        VPObjectStruct *part = VPGenPtObject(c.Name, origin, nullptr);
        // The state carries over from case to case, so each call must replace the mode and all
        // three axes. It returns true even for "Base"; only the null part further down gives
        // false.
        EXPECT_TRUE(State().SelectHandle(part, c.Flags)) << c.Name;
        EXPECT_EQ(State().Mode, c.Mode) << c.Name;
        EXPECT_EQ(State().AxisX, c.X) << c.Name;
        EXPECT_EQ(State().AxisY, c.Y) << c.Name;
        EXPECT_EQ(State().AxisZ, c.Z) << c.Name;
        VPFreeObject(part);
    }

    // The alternative flag on a rotation handle asks for the origin and
    // keeps the mode; another name that begins with R changes nothing.
    const double origin[3] = {0, 0, 0};
    VPObjectStruct *translate = VPGenPtObject("TransScale_Z", origin, nullptr);
    VPObjectStruct *rotate = VPGenPtObject("ROT_X", origin, nullptr);
    VPObjectStruct *other = VPGenPtObject("Ring", origin, nullptr);
    // Sets a known mode first, so that the next two calls can be seen to keep it.
    State().SelectHandle(translate, 0);
    // Must be queued before the handle is selected, since that call asks for the origin and takes
    // this answer as (1, 2, 3).
    VrnDspTestMode::QueueAnswer("1 2 3");
    State().SelectHandle(rotate, kVrnDspControllerAltFlag);
    EXPECT_EQ(State().Mode, kVrnDspTransformTranslate);
    EXPECT_TRUE(State().UserOriginSet);
    EXPECT_EQ(State().UserOrigin[2], 3.0);
    State().SelectHandle(other, 0);
    EXPECT_EQ(State().Mode, kVrnDspTransformTranslate);
    EXPECT_FALSE(State().SelectHandle(nullptr, 0));
    for (VPObjectStruct *o : {translate, rotate, other})
        VPFreeObject(o);

    // Nothing to drag in mode 0.
    State().SetMode(kVrnDspTransformNone, 0, false, false, false);
    VornHmgnMatType view;
    MatGenUnitMat(view);
    int axes = 0;
    double vector[3], angle = 0.0;
    // The mouse movement and the view are usable, so the false result comes from the mode alone.
    EXPECT_FALSE(State().DragToTransform(10, 0, 200, 1, view, 1, &axes, vector, &angle));
}

} // namespace
