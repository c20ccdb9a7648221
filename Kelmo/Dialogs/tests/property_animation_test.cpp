// The property-animation dialog's change to the scene, without a window: the
// curve each kind of property gets, what is refused, and the owner's
// cameras and lights following the owner's animation in and out.
#include <memory>
#include <string>

#include "VrnDspAnimatable.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbTestFixture.h"
#include "VrnDspPropertyAnimation.h"
#include "cagd.h"

namespace
{

// Start and end values are passed as three coordinates whatever the property's kind. A one-value
// property uses the first and ignores the rest, so the same call serves scalars, colours and
// vectors.
VrnDspLinearAnimationStruct Linear(double T0, double T1, std::array<double, 3> Start,
                                   std::array<double, 3> End)
{
    VrnDspLinearAnimationStruct values;
    values.StartTime = T0, values.EndTime = T1;
    values.StartValue = Start, values.EndValue = End;
    return values;
}

TEST(PropertyAnimation, EachKindGetsALinearCurveOfItsDimensionOverTheDomain)
{
    VrnDspAnimatableBoolClass visible("Visible");
    VrnDspAnimatableEnumClass shading("Shading", 1);
    VrnDspAnimatableIntClass count("Count", 3);
    VrnDspAnimatableRealClass width("LineWidth", 1.0);
    VrnDspAnimatableRGBAClass colour("Color", 10, 20, 30);
    VrnDspAnimatableVecClass offset("Offset");
    // PType is the point type expected of the curve: E1 for kinds with one value, E3 for the
    // colour and the vector with their three coordinates.
    struct Case {
        VrnDspAnimatableObjectClass *Property;
        CagdPointType PType;
    };
    // The table holds plain pointers to the properties above, which therefore have to stay alive
    // until the loop is done.
    const Case cases[] = {{&visible, CAGD_PT_E1_TYPE}, {&shading, CAGD_PT_E1_TYPE},
                          {&count, CAGD_PT_E1_TYPE},   {&width, CAGD_PT_E1_TYPE},
                          {&colour, CAGD_PT_E3_TYPE},  {&offset, CAGD_PT_E3_TYPE}};
    // Over [2, 6] from (1, 0.2, -4) to (3, 0.6, 4): a quarter of the way at
    // t = 3 is (1.5, 0.3, -2); a scalar curve keeps the first coordinate.
    for (const Case &c : cases) {
        const std::string name = c.Property->Name();
        ASSERT_EQ(VrnDspSetLinearPropertyAnimation(*c.Property,
                                                   Linear(2, 6, {1, 0.2, -4}, {3, 0.6, 4})),
                  kVrnDspAnimationSet)
            << name;
        // This has to be an ASSERT: the next line goes through Animation() to the curve, which
        // must exist by then.
        ASSERT_TRUE(c.Property->IsAnimated()) << name;
        EXPECT_EQ(c.Property->Animation()->U.Crvs->PType, c.PType) << name;
        EXPECT_EQ(c.Property->GetAnimStartTime(), 2.0) << name;
        EXPECT_EQ(c.Property->GetAnimEndTime(), 6.0) << name;
        // The array starts at zero, so the 0.0 expected in the second and third places of a scalar
        // curve holds if EvalAt writes the first value alone.
        double at[4] = {};
        ASSERT_TRUE(c.Property->EvalAt(3.0, at)) << name;
        // EvalAt gives the curve's own value without rounding: the boolean, the enum and the
        // integer also yield 1.5 here.
        EXPECT_NEAR(at[0], 1.5, 1e-12) << name;
        const bool three = c.PType == CAGD_PT_E3_TYPE;
        // The tolerance is needed because values such as 0.2 + 0.25 * 0.4 have no exact binary
        // form.
        EXPECT_NEAR(at[1], three ? 0.3 : 0.0, 1e-12) << name;
        EXPECT_NEAR(at[2], three ? -2.0 : 0.0, 1e-12) << name;
    }
}

TEST(PropertyAnimation, AnEmptyOrReversedDomainOrAQuaternionChangesNothing)
{
    VrnDspAnimatableRealClass width("LineWidth", 1.0);
    // A valid curve over [0, 1] is set first, so that the refusals below have something they could
    // damage.
    ASSERT_EQ(VrnDspSetLinearPropertyAnimation(width, Linear(0, 1, {0, 0, 0}, {1, 0, 0})),
              kVrnDspAnimationSet);
    // The first pair is an empty domain, start equal to end, and the second runs backwards. Both
    // are refused with the same code, so the end time must be strictly greater than the start.
    for (const auto &[t0, t1] : {std::pair{3.0, 3.0}, std::pair{4.0, 1.0}}) {
        EXPECT_EQ(VrnDspSetLinearPropertyAnimation(width, Linear(t0, t1, {5, 0, 0}, {6, 0, 0})),
                  kVrnDspAnimationDomainRefused)
            << t0 << " .. " << t1;
        // After the refused domain 3 .. 3 a replaced curve would end at 3.0. The end time of 1.0
        // belongs to the curve set before the loop.
        EXPECT_EQ(width.GetAnimEndTime(), 1.0) << "the earlier curve stays";
    }

    // The domain 0 .. 1 is valid here, so the refusal comes from the kind of property, and it has
    // a result code of its own.
    VrnDspAnimatableQuatClass turn("Turn");
    EXPECT_EQ(VrnDspSetLinearPropertyAnimation(turn, Linear(0, 1, {0, 0, 0}, {1, 1, 1})),
              kVrnDspAnimationKindRefused);
    EXPECT_FALSE(turn.IsAnimated());
}

// A folder holding a camera, a light and a plain object: the camera and the
// light draw with the folder's properties, the object with its own.
class OwnerAnimation : public VrnDspDbTest
{
  protected:
    void SetUp() override
    {
        // The base fixture comes first, since the folder is hung under its Geometry() node.
        VrnDspDbTest::SetUp();
        const double at[3] = {0, 0, 0};
        // The folder wraps an empty list object. As with the camera and the light below, the
        // parent is passed to the constructor and the child is then added to the parent in a
        // separate call.
        Folder = new VrnDspDbObjectClass(VPGenListObject("Rig", nullptr, nullptr),
                                         kVrnDspDbKindGeometry, Geometry(), true, false);
        Geometry()->AddChild(Folder, false);
        Camera = new VrnDspDbObjectCameraClass(VPGenPtObject("Lens", at, nullptr), Folder, false,
                                               false);
        Folder->AddChild(Camera, false);
        Light = new VrnDspDbObjectLightClass(VPGenPtObject("Bulb", at, nullptr), Folder, false,
                                             false);
        Folder->AddChild(Light, false);
        Plain = AddPoint("Dot", Folder);
    }

    // Plain pointers to nodes of the scene tree. This class frees none of them and has no TearDown
    // of its own.
    VrnDspDbObjectClass *Folder = nullptr, *Camera = nullptr, *Light = nullptr, *Plain = nullptr;
};

TEST_F(OwnerAnimation, TheOwnersCamerasAndLightsFollowItsAnimationInAndOut)
{
    // Edit() gives write access to the folder's own property record, so the reference must be
    // taken through it for the change to land on this folder.
    VrnDspAnimatableRealClass &transparency = Folder->OglProps.Edit().ObjTransp;
    // The setter below receives the property and the values but no object. The link from the
    // property to its owner is what leads it to the folder, and from there to the camera and the
    // light.
    ASSERT_EQ(transparency.OwnerObject(), Folder);
    ASSERT_NE(Plain, nullptr);
    // The flag is cleared beforehand, so that a nonzero value after the call must come from
    // setting the animation.
    Camera->DrawState.LstNeedsUpd = false;

    ASSERT_EQ(VrnDspSetLinearPropertyAnimation(transparency, Linear(0, 2, {0, 0, 0}, {1, 0, 0})),
              kVrnDspAnimationSet);
    EXPECT_TRUE(Folder->AnimatedPropsCached);
    for (VrnDspDbObjectClass *follower : {Camera, Light}) {
        ASSERT_TRUE(follower->OglProps->ObjTransp.IsAnimated()) << follower->GetName();
        // The curve runs from 0 to 1 over [0, 2], so at 0.5 it has covered a quarter of the way:
        // 0.25. This shows that the followers got the same curve and not merely an animated flag.
        EXPECT_DOUBLE_EQ(follower->OglProps->ObjTransp.GetValueAt(0.5), 0.25)
            << follower->GetName();
    }
    // A changed property alone would leave the old drawing on display, so the camera must also be
    // marked for an update.
    EXPECT_NE(Camera->DrawState.LstNeedsUpd, 0) << "the camera's drawing is not rebuilt";
    EXPECT_FALSE(Plain->OglProps->ObjTransp.IsAnimated()) << "a plain object keeps its own";

    // Removed, it goes from the camera and the light as well, and the folder
    // no longer counts as animated.
    VrnDspRemovePropertyAnimation(transparency);
    EXPECT_FALSE(transparency.IsAnimated());
    // Transparency was the one animated property of the folder, so removing it has to clear the
    // cached flag too.
    EXPECT_FALSE(Folder->AnimatedPropsCached);
    EXPECT_FALSE(Camera->OglProps->ObjTransp.IsAnimated());
    EXPECT_FALSE(Light->OglProps->ObjTransp.IsAnimated());
}

} // namespace
