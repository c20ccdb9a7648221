/*
 * Checks the records of display properties for windows and objects, from their defaults to their
 * stored text. A graphics state is turned into a record, whose members are then read through their
 * common base class or directly by name. Further tests copy records with animation curves, put
 * them into holders that share equal records until one is edited, and write them as hex digits and
 * read them back. Most tests build their own state and depend on no configuration; the last one
 * goes through the global configuration and state and must put the defaults back.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingFrameServices.h"
#include "VrnDspCmdLine.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspDisplayPropsHex.h"
#include "VrnDspDisplayState.h"
#include "VrnDspOglObjectProps.h"
#include "VrnDspOglWindowProps.h"
#include "records_curves.h"

namespace
{

// One member as the tables list it: name, kind and default. Colours are
// written as red * 65536 + green * 256 + blue.
struct MemberDefault {
    const char *Name;
    int Kind;
    // A double holds flags, integers, reals and packed colours without loss, so one column serves
    // all kinds and can be compared exactly.
    double Value;
};

// One letter for each kind keeps a member on one line in the long tables below.
constexpr int B = kVrnDspAnimBool, E = kVrnDspAnimEnum, I = kVrnDspAnimInt, R = kVrnDspAnimReal,
              C = kVrnDspAnimRGBA;

// Packs a colour into one comparable number: Rgb(30, 50, 115) is 1966080 + 12800 + 115 = 1978995.
// Channels must lie in 0 to 255, or they run into the next one.
constexpr double Rgb(int Red, int Green, int Blue)
{
    return Red * 65536.0 + Green * 256.0 + Blue;
}

// Reads a member's plain value, not its animation, by casting to the class its Kind() names. The
// casts are unchecked, so Kind() must agree with the real type. Alpha and the set flag of a colour
// are left out; RangesColoursAndOwnersAsBuilt checks those.
double StoredValue(const VrnDspAnimatableObjectClass &Member)
{
    switch (Member.Kind()) {
    case kVrnDspAnimBool:
        return static_cast<const VrnDspAnimatableBoolClass &>(Member).Value;
    // Enums and integers share a base class that holds the value, so one cast serves both.
    case kVrnDspAnimEnum:
    case kVrnDspAnimInt:
        return static_cast<const VrnDspAnimatableIntegerBase &>(Member).Value;
    case kVrnDspAnimReal:
        return static_cast<const VrnDspAnimatableRealClass &>(Member).Value;
    case kVrnDspAnimRGBA: {
        const auto &colour = static_cast<const VrnDspAnimatableRGBAClass &>(Member);
        return Rgb(colour.Red, colour.Green, colour.Blue);
    }
    default:
        // No row of the two tables expects -1, so a member of an unknown kind fails the
        // comparison.
        return -1.0;
    }
}

// A template, so it takes whatever container Members() returns, as long as it has a size and can
// be indexed to member pointers. Rows are matched by position, so a member added in the middle of
// a record needs its row at the same place.
template <typename Members>
void ExpectMembers(const Members &Actual, const std::vector<MemberDefault> &Expected)
{
    // Must stop here on a mismatch, since the loop indexes Actual by the length of Expected.
    ASSERT_EQ(Actual.size(), Expected.size());
    for (size_t i = 0; i < Expected.size(); i++) {
        SCOPED_TRACE("member " + std::to_string(i + 1) + " " + Expected[i].Name);
        EXPECT_STREQ(Actual[i]->Name(), Expected[i].Name);
        EXPECT_EQ(Actual[i]->Kind(), Expected[i].Kind);
        // Compared without tolerance: the expected number must be the very double that is stored.
        EXPECT_EQ(StoredValue(*Actual[i]), Expected[i].Value);
    }
}

// Holds what the init function alone sets, without command line or configuration. That is why
// AntiAlias is 0 in the window table but 1 in the start-up test at the end.
VrnDspGraphicsStateStruct DefaultState()
{
    VrnDspGraphicsStateStruct state;
    VrnDspGraphicsStateInit(&state);
    return state;
}

// Any address stands for a scene object: the records only keep it.
VrnDspDbObjectClass *FakeOwner(int &Storage)
{
    return reinterpret_cast<VrnDspDbObjectClass *>(&Storage);
}

// Takes over Curve and frees it once the member has accepted it. The member must hold a copy of
// its own by then, as the tests evaluate the animation later.
void Animate(VrnDspAnimatableObjectClass &Member, VPObjectStruct *Curve)
{
    ASSERT_TRUE(Member.SetAnimation(Curve));
    VPFreeObject(Curve);
}

} // namespace

TEST(OglWindowProps, MembersInTableOrderWithTheirDefaults)
{
    const VrnDspOglWindowPropsClass props(DefaultState());
    ExpectMembers(props.Members(), {{"ObjSpc", B, 0},
                                    {"Persp", B, 0},
                                    {"PerspAngle", R, 25.0},
                                    {"BgClr", C, Rgb(30, 50, 115)},
                                    {"TopRightBgClr", C, Rgb(100, 135, 220)},
                                    {"BotLeftBgClr", C, Rgb(150, 160, 234)},
                                    {"BotRightBgClr", C, Rgb(155, 170, 230)},
                                    {"AmbntIntnsty", C, Rgb(140, 45, 100)},
                                    {"GradientBgClr", B, 0},
                                    {"DepthCue", I, 0},
                                    {"DepthCueDnsty", R, 1.0},
                                    {"DepthCueClr", C, Rgb(0, 0, 0)},
                                    {"ClipPlnNear", R, -10.0},
                                    {"ClipPlnFar", R, 10.0},
                                    {"AntiAlias", I, 0},
                                    {"TwoLights", I, 0},
                                    {"ShadingStyle", I, 0}});
}

TEST(OglObjectProps, MembersInTableOrderWithTheirDefaults)
{
    VrnDspGraphicsStateStruct state = DefaultState();
    // Set here so that the DrwKnotLns row expects 1 whatever the init function chooses.
    state.Kernel.DrawKnotLines = 1;
    const VrnDspOglObjectPropsClass props(0, nullptr, state);
    // These defaults are stored as float and then widened. The result is 0.009999999776482582 and
    // not the double 0.01, so a plain 0.01 in the table would fail the exact comparison.
    const double hundredth = static_cast<double>(0.01f);
    ExpectMembers(props.Members(), {{"Shading", E, 3},
                                    {"Visible", B, 1},
                                    {"LstNeedsUpd", B, 1},
                                    {"RbPgns", B, 1},
                                    {"RbPln", B, 1},
                                    {"RbAlws", B, 0},
                                    {"BFaceClr", C, Rgb(180, 50, 150)},
                                    {"FFaceClr", C, Rgb(200, 0, 0)},
                                    {"IsoSClr", C, Rgb(255, 255, 0)},
                                    {"PtsClr", C, Rgb(55, 255, 64)},
                                    {"WireClr", C, Rgb(255, 255, 64)},
                                    {"CtMshClr", C, Rgb(225, 255, 180)},
                                    {"SilhClr", C, Rgb(140, 255, 220)},
                                    {"DiscntClr", C, Rgb(255, 235, 200)},
                                    {"BndryClr", C, Rgb(255, 135, 215)},
                                    {"BBClr", C, Rgb(90, 190, 220)},
                                    {"VNrmlClr", C, Rgb(150, 190, 255)},
                                    {"PNrmlsClr", C, Rgb(235, 215, 255)},
                                    {"ShadowClr", C, Rgb(0, 0, 0)},
                                    {"ContoursClr", C, Rgb(255, 255, 0)},
                                    {"IsophotesClr", C, Rgb(255, 255, 0)},
                                    {"KnotLinesClr", C, Rgb(55, 255, 255)},
                                    {"ObjTransp", R, 0.0},
                                    {"BBTransp", R, 0.0},
                                    {"PtSize", R, 0.05},
                                    {"NrmlLen", R, 0.1},
                                    {"LineWidth", R, 1.0},
                                    {"NumIsosU", R, 8.0},
                                    {"NumIsosV", R, 8.0},
                                    {"NumIsosW", R, 8.0},
                                    {"PllnFnns", R, 0.001},
                                    {"PlnZOff", R, 0.005},
                                    {"PlgnFnns", R, 0.005},
                                    {"CntrsXDir", R, 0.0},
                                    {"CntrsYDir", R, 0.0},
                                    {"CntrsZDir", R, 1.0},
                                    {"CntrsNum", R, 10.0},
                                    {"IsophXDir", R, 0.0},
                                    {"IsophYDir", R, 0.0},
                                    {"IsophZDir", R, 1.0},
                                    {"IsophNum", R, 10.0},
                                    {"SpclPwr", R, 72.0},
                                    {"SpclInt", R, 1.0},
                                    {"UseObjClr", B, 1},
                                    {"DrwBFace", B, 1},
                                    {"DrwFFace", B, 1},
                                    {"DrwWrfrm", B, 1},
                                    {"DrwPts", B, 0},
                                    {"DrwSolid", B, 0},
                                    {"DrwBBox", B, 0},
                                    {"DrwBBWrfrm", B, 1},
                                    {"DrwBBSolid", B, 0},
                                    {"DrwShdw", B, 0},
                                    {"DrwRflctn", B, 0},
                                    {"ClipPoles", B, 0},
                                    {"SrfsOnly", B, 1},
                                    {"DrwOrient", B, 0},
                                    {"DrwVNrml", B, 0},
                                    {"DrwPNrml", B, 0},
                                    {"RvrsNrml", B, 0},
                                    {"DrwIEdge", B, 0},
                                    {"DrwKnotLns", B, 1},
                                    {"DrwSSktch", B, 0},
                                    {"DrwCtMsh", B, 0},
                                    {"DrwPgns", B, 1},
                                    {"DrwSIsos", B, 1},
                                    {"DrwBndry", B, 0},
                                    {"DrwSilh", B, 0},
                                    {"DrwDiscnt", B, 0},
                                    {"DrwCont", B, 0},
                                    {"DrwIsoph", B, 0},
                                    {"TwoPlsFlt", B, 1},
                                    {"PgnOAprx", B, 1},
                                    {"PlnOAprx", B, 1},
                                    {"IgnrTrns", B, 0},
                                    {"IgnrSlct", B, 0},
                                    {"IgnrHglt", B, 0},
                                    {"SbtrctBlnd", B, 0},
                                    {"CrtnOtLnSz", R, hundredth},
                                    {"CrtnOtLnClr", C, Rgb(0, 0, 0)},
                                    {"CrtnSpclrSz", R, hundredth},
                                    {"CrtnQntLvl", R, 4.0},
                                    {"HtchngRt", R, 0.0},
                                    {"HtchngScl", R, 1.0},
                                    {"HtchngTrnsX", R, 0.0},
                                    {"HtchngTrnsY", R, 0.0},
                                    {"LnDrwngLnWdth", R, 8.0},
                                    {"LnDrwngClrNr", R, 1.0},
                                    {"LnDrwngClrFr", R, 3.0},
                                    {"LnDrwngWdthNr", R, 1.0},
                                    {"LnDrwngWdthFr", R, 3.0},
                                    {"LnDrwngIntRd", R, 1.0},
                                    {"LnDrwngClr1", C, Rgb(255, 255, 255)},
                                    {"LnDrwngClr2", C, Rgb(25, 25, 25)},
                                    {"LnDrwngUseFd", B, 1}});
    EXPECT_EQ(hundredth, 0.009999999776482582);
}

TEST(OglObjectProps, PolygonObjectsDrawPolygonsWithoutIsolinesOrKnotLines)
{
    VrnDspGraphicsStateStruct state = DefaultState();
    // Both switches are set against what type 1 should show: polygons are off and knot lines on,
    // yet its record has DrwPgns 1 and DrwKnotLns 0. Type 7 follows the state for both.
    state.Kernel.DrawPolygons = 0;
    state.Kernel.DrawKnotLines = 1;
    const VrnDspOglObjectPropsClass polygons(1, nullptr, state);
    EXPECT_EQ(polygons.DrwPgns.Value, 1);
    EXPECT_EQ(polygons.DrwSIsos.Value, 0);
    EXPECT_EQ(polygons.DrwKnotLns.Value, 0);
    const VrnDspOglObjectPropsClass curve(7, nullptr, state);
    EXPECT_EQ(curve.DrwPgns.Value, 0);
    EXPECT_EQ(curve.DrwSIsos.Value, 1);
    EXPECT_EQ(curve.DrwKnotLns.Value, 1);
}

// "Equal to 1" switches take only 1; "non-zero" ones any other value too;
// colours take the low byte of each channel.
TEST(OglObjectProps, DefaultsFollowTheDisplayStateByTheirRule)
{
    VrnDspGraphicsStateStruct state = DefaultState();
    // The value 2 tells the two rules apart. DrawBackFace and DrawSolid need exactly 1 and come
    // out as 0, while DrawSurfaceWire counts as set and comes out as 1. In the same way
    // PolylineOptimal 2 gives 0, but PolygonOptimal 5 and DrawSilhouettes -1 give 1.
    state.Kernel.DrawBackFace = 2;
    state.Kernel.DrawSurfaceWire = 2;
    state.Kernel.DrawSolid = 2;
    state.Kernel.PolylineOptimal = 2;
    state.Kernel.PolygonOptimal = 5;
    state.Kernel.DrawSilhouettes = -1;
    state.Kernel.LineWidth = 3;
    state.Kernel.ShadingModel = 4;
    state.PointWidth = 0.5;
    const VrnDspOglObjectPropsClass props(0, nullptr, state);
    EXPECT_EQ(props.DrwBFace.Value, 0);
    EXPECT_EQ(props.DrwWrfrm.Value, 1);
    EXPECT_EQ(props.DrwSolid.Value, 0);
    EXPECT_EQ(props.PlnOAprx.Value, 0);
    EXPECT_EQ(props.PgnOAprx.Value, 1);
    EXPECT_EQ(props.DrwSilh.Value, 1);
    // Numbers such as the line width, shading model and point width pass through unchanged instead
    // of being cut down to 0 or 1.
    EXPECT_EQ(props.LineWidth.Value, 3.0);
    EXPECT_EQ(props.Shading.Value, 4);
    EXPECT_EQ(props.PtSize.Value, 0.5);

    // The two switches that 2 left off now get the one value that turns them on. A new record is
    // needed, because props keeps what it read when it was built.
    state.Kernel.DrawSolid = 1;
    state.Kernel.DrawBackFace = 1;
    // 286 is 0x11E, whose low byte 0x1E is 30, the red value expected below.
    state.BackgroundColour[0] = 256 + 30;
    state.Kernel.ClippingPlanesMinZ = -3.0;
    const VrnDspOglObjectPropsClass solid(0, nullptr, state);
    EXPECT_EQ(solid.DrwSolid.Value, 1);
    EXPECT_EQ(solid.DrwBFace.Value, 1);
    const VrnDspOglWindowPropsClass window(state);
    EXPECT_EQ(window.BgClr.Red, 30);
    EXPECT_EQ(window.ClipPlnNear.Value, -3.0);
}

TEST(DisplayProps, RangesColoursAndOwnersAsBuilt)
{
    int ownerStorage = 0;
    VrnDspDbObjectClass *owner = FakeOwner(ownerStorage);
    const VrnDspOglObjectPropsClass object(1, owner, DefaultState());
    const VrnDspOglWindowPropsClass window(DefaultState());
    // Points into the two records, which must outlive it. The owners are checked while collecting
    // because they differ: the object's members carry the owner passed in, the window's carry
    // none.
    std::vector<const VrnDspAnimatableObjectClass *> members;
    for (const VrnDspAnimatableObjectClass *member : object.Members()) {
        EXPECT_EQ(member->OwnerObject(), owner) << member->Name();
        members.push_back(member);
    }
    for (const VrnDspAnimatableObjectClass *member : window.Members()) {
        EXPECT_EQ(member->OwnerObject(), nullptr) << member->Name();
        members.push_back(member);
    }
    for (const VrnDspAnimatableObjectClass *member : members) {
        SCOPED_TRACE(member->Name());
        EXPECT_EQ(member->OwnerAnimation(), nullptr);
        EXPECT_FALSE(member->IsAnimated());
        if (member->Kind() == kVrnDspAnimInt || member->Kind() == kVrnDspAnimEnum) {
            const auto &integer = static_cast<const VrnDspAnimatableIntegerBase &>(*member);
            // The range is symmetric, so its lower end is one above the smallest 32-bit integer.
            EXPECT_EQ(integer.Min, -2147483647);
            EXPECT_EQ(integer.Max, 2147483647);
        } else if (member->Kind() == kVrnDspAnimReal) {
            const auto &real = static_cast<const VrnDspAnimatableRealClass &>(*member);
            EXPECT_EQ(real.Min, -2.3197171528332553e25);
            EXPECT_EQ(real.Max, 2.3197171528332553e25);
        } else if (member->Kind() == kVrnDspAnimRGBA) {
            const auto &colour = static_cast<const VrnDspAnimatableRGBAClass &>(*member);
            // A default colour has alpha 0 and still counts as set, so alpha must not be used to
            // tell whether a colour was given.
            EXPECT_EQ(colour.Alpha, 0);
            EXPECT_EQ(colour.IsSet, 1);
        }
    }
}

TEST(DisplayProps, FindMemberByName)
{
    VrnDspOglObjectPropsClass object(0, nullptr, DefaultState());
    VrnDspOglWindowPropsClass window(DefaultState());
    // The result is the address of the record's own member, so a caller can change the record
    // through it. Names are matched with case, and an unknown or null name gives null.
    EXPECT_EQ(object.FindMember("NumIsosV"), &object.NumIsosV);
    EXPECT_EQ(object.FindMember("LnDrwngUseFd"), &object.LnDrwngUseFd);
    EXPECT_EQ(object.FindMember("numisosv"), nullptr);
    EXPECT_EQ(window.FindMember("ClipPlnFar"), &window.ClipPlnFar);
    EXPECT_EQ(window.FindMember(nullptr), nullptr);
}

TEST(DisplayProps, AssignedRecordsOwnTheirAnimationCurves)
{
    int ownerStorage = 0;
    // Held by pointer so that the source can be destroyed before its copies are read. A copy that
    // merely kept the source's curve pointers would then read freed memory.
    auto source =
        std::make_unique<VrnDspOglObjectPropsClass>(1, FakeOwner(ownerStorage), DefaultState());
    // The curve runs from black to white over 0 to 2. At 1.0 each channel is half of 255, or
    // 127.5, and is read as 127.
    Animate(source->FFaceClr, LinearCurveObject(0.0, 2.0, {0, 0, 0}, {1, 1, 1}));
    // From 2 to 6 over the same span, so the value at 1.0 is 4.
    Animate(source->NumIsosU, LinearCurveObject(0.0, 2.0, {2.0}, {6.0}));
    source->SpclPwr.Value = 12.0;
    source->SpclPwr.Max = 100.0;

    // Starts as type 7 without an owner, so DrwSIsos is 1 and the owner null. The loop below
    // expects 0 and the source's owner, which shows that assignment replaced both.
    VrnDspOglObjectPropsClass assigned(7, nullptr, DefaultState());
    assigned = *source;
    VrnDspOglObjectPropsClass constructed(*source);
    EXPECT_NE(assigned.FFaceClr.Animation(), source->FFaceClr.Animation());
    EXPECT_NE(constructed.NumIsosU.Animation(), source->NumIsosU.Animation());
    source.reset();

    for (const VrnDspOglObjectPropsClass *copy : {&assigned, &constructed}) {
        EXPECT_EQ(copy->FFaceClr.GetValueAt(1.0).Red, 127);
        EXPECT_DOUBLE_EQ(copy->NumIsosU.GetValueAt(1.0), 4.0);
        EXPECT_EQ(copy->SpclPwr.Value, 12.0);
        EXPECT_EQ(copy->SpclPwr.Max, 100.0);
        EXPECT_EQ(copy->DrwSIsos.Value, 0) << "values of the polygon record came along";
        EXPECT_EQ(copy->Visible.OwnerObject(), FakeOwner(ownerStorage));
    }

    VrnDspOglWindowPropsClass window(DefaultState());
    Animate(window.PerspAngle, LinearCurveObject(0.0, 1.0, {10.0}, {20.0}));
    VrnDspOglWindowPropsClass windowCopy(window);
    // Assigning a record without curves must drop the old curve and leave windowCopy's alone. The
    // copy still gives 15 halfway between 10 and 20.
    window = VrnDspOglWindowPropsClass(DefaultState());
    EXPECT_FALSE(window.PerspAngle.IsAnimated());
    EXPECT_DOUBLE_EQ(windowCopy.PerspAngle.GetValueAt(0.5), 15.0);
}

TEST(SharedDisplayProps, AlikeRecordsAreSharedAndCopiedBeforeAChange)
{
    int storage[2] = {};
    // Two separate ints give two owners that compare unequal.
    VrnDspDbObjectClass *first = FakeOwner(storage[0]), *second = FakeOwner(storage[1]);
    VrnDspOglObjectPropsClass record(3, first, DefaultState());
    record.PtSize.Value = 2.5;
    // Different owners do not prevent sharing, since the owner is kept by the holder and the
    // shared record has none. The address check below proves that both use one record.
    VrnDspSharedOglPropsClass a(record, first), b(record, second);
    ASSERT_EQ(&a.Get(), &b.Get());
    EXPECT_TRUE(a.IsShared());
    EXPECT_EQ(a->Visible.OwnerObject(), nullptr) << "a shared record names no owner";
    EXPECT_EQ(a->PtSize.Value, 2.5);

    // Edit gives the holder a record of its own before returning it for writing, and that record
    // names the holder's owner again. Changes must go through Edit, or they would reach the other
    // holders.
    a.Edit().PtSize.Value = 9.0;
    EXPECT_FALSE(a.IsShared());
    EXPECT_EQ(a->PtSize.Value, 9.0);
    EXPECT_EQ(b->PtSize.Value, 2.5) << "the other holder's record was changed";
    EXPECT_EQ(a->Visible.OwnerObject(), first);

    // Copies of a record of its own are copies, with their own owner.
    VrnDspSharedOglPropsClass copy(a);
    // Although the values are equal, a record already split off by Edit is copied and not shared
    // again at this point.
    EXPECT_NE(&copy.Get(), &a.Get());
    EXPECT_EQ(copy->PtSize.Value, 9.0);
    // Assignment takes over the values but not the owner: b still belongs to second, and the
    // members of its record name second after the Edit below.
    b = a;
    EXPECT_EQ(b->PtSize.Value, 9.0);
    EXPECT_EQ(b.Owner(), second);
    b.Edit().PtSize.Value = 4.0;
    EXPECT_EQ(a->PtSize.Value, 9.0);
    EXPECT_EQ(b->NrmlLen.OwnerObject(), second);

    // Records of curves are never shared: each holder owns its curves.
    Animate(record.FFaceClr, LinearCurveObject(0.0, 2.0, {0, 0, 0}, {1, 1, 1}));
    VrnDspSharedOglPropsClass animated(record, first), again(record, second);
    // A record with a curve gets no second holder even when the values are alike, and the curve
    // itself is copied too, as the differing addresses show.
    EXPECT_FALSE(animated.IsShared());
    EXPECT_NE(&animated.Get(), &again.Get());
    EXPECT_NE(animated->FFaceClr.Animation(), record.FFaceClr.Animation());
    EXPECT_EQ(again->FFaceClr.OwnerObject(), second);
    EXPECT_EQ(again->FFaceClr.GetValueAt(1.0).Red, 127);
}

TEST(SharedDisplayProps, EveryWayOfChangingTheValuesGivesANewStamp)
{
    // A frame keeps what it read of a record while the holder's stamp stays:
    // each way values reach a holder must move it, or the view keeps drawing
    // the old values.
    int storage[2] = {};
    VrnDspDbObjectClass *first = FakeOwner(storage[0]), *second = FakeOwner(storage[1]);
    VrnDspOglObjectPropsClass record(3, first, DefaultState()), other(3, first, DefaultState());
    other.PtSize.Value = 7.0;
    VrnDspSharedOglPropsClass a(record, first), b(record, second), own(record, second);
    // Gives this holder a record of its own, which the last entry of the list below needs as its
    // source.
    own.Edit();
    EXPECT_NE(a.Stamp(), 0u);
    // The stamp belongs to the holder and not to the record, so two holders of the same record can
    // be told apart by it.
    EXPECT_NE(a.Stamp(), b.Stamp()) << "two holders of one shared record";
    EXPECT_FALSE(a.HasAnimatedMembers());
    // The entries run in order on the same holder, each starting from what the one before left.
    // The first Edit finds a shared record and splits it off, so the second finds a record of its
    // own; Reshare comes before the case that needs a shared target.
    const struct {
        const char *Way;
        std::function<void()> Change;
    } ways[] = {
        {"Edit of a shared record", [&] { a.Edit(); }},
        {"Edit of its own record", [&] { a.Edit(); }},
        {"a record assigned", [&] { a = other; }},
        {"Reshare", [&] { a.Reshare(); }},
        {"a shared holder assigned to a shared one", [&] { a = b; }},
        {"a holder with its own record assigned", [&] { a = own; }},
    };
    for (const auto &way : ways) {
        // Read anew for each entry, so a stamp is compared with the one just before the change. An
        // Edit that writes nothing must move it as well, since the caller may write through the
        // reference.
        const uint32_t before = a.Stamp();
        way.Change();
        EXPECT_NE(a.Stamp(), before) << way.Way;
        EXPECT_NE(a.Stamp(), 0u) << way.Way;
    }
    Animate(record.FFaceClr, LinearCurveObject(0.0, 2.0, {0, 0, 0}, {1, 1, 1}));
    // Assigning a record with a curve must also refresh the holder's answer about animated
    // members, which was false above.
    a = record;
    EXPECT_TRUE(a.HasAnimatedMembers());
}

// Each case changes one field of a copy and expects three things: the changed record is kept apart
// from the plain one, SameStaticValues sees the difference, and two equally changed records still
// share.
TEST(SharedDisplayProps, RecordsDifferingInAnyStoredFieldAreNotShared)
{
    struct Case {
        const char *What;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*Change)(VrnDspOglObjectPropsClass &);
    };
    // Equality has to look at the stored bits. In C++ -0.0 == 0.0 is true, so comparing with ==
    // would merge the records of the sign case and lose the sign.
    const Case cases[] = {
        {"a flag", [](VrnDspOglObjectPropsClass &r) { r.DrwBBox.Value = 1; }},
        {"an enum's range", [](VrnDspOglObjectPropsClass &r) { r.Shading.Max = 3; }},
        {"a real in its last bit",
         [](VrnDspOglObjectPropsClass &r) {
             // The next double above the default 0.005, the smallest change there is; a comparison
             // with a tolerance would miss it.
             r.PlgnFnns.Value = std::nextafter(r.PlgnFnns.Value, 1e9);
         }},
        {"a real's range", [](VrnDspOglObjectPropsClass &r) { r.SpclPwr.Min = -1.0; }},
        {"a zero's sign", [](VrnDspOglObjectPropsClass &r) { r.ObjTransp.Value = -0.0; }},
        {"a colour's alpha", [](VrnDspOglObjectPropsClass &r) { r.LnDrwngClr2.Alpha = 1; }},
        {"a colour's set flag", [](VrnDspOglObjectPropsClass &r) { r.BBClr.IsSet = 0; }},
    };
    const VrnDspOglObjectPropsClass base(3, nullptr, DefaultState());
    for (const Case &c : cases) {
        VrnDspSharedOglPropsClass plain(base, nullptr);
        // A new copy for each case, so that changes do not add up.
        VrnDspOglObjectPropsClass changed(base);
        c.Change(changed);
        VrnDspSharedOglPropsClass holder(changed, nullptr), alike(changed, nullptr);
        EXPECT_NE(&holder.Get(), &plain.Get()) << c.What;
        EXPECT_TRUE(holder->SameStaticValues(changed)) << c.What;
        EXPECT_FALSE(plain->SameStaticValues(changed)) << c.What;
        EXPECT_EQ(&holder.Get(), &alike.Get()) << c.What << ": equal records are shared";
    }
}

TEST(DisplayProps, ObjectTypeBits)
{
    // Types 1 to 18 map to bit type - 1: type 7 gives 2^6 = 64 and type 18 gives 2^17 = 131072.
    // Numbers outside that range, negative ones included, give 0 and so match no mask.
    const std::vector<std::pair<int, int>> cases = {
        {1, 1}, {2, 2}, {7, 64}, {8, 128}, {18, 131072}, {0, 0}, {19, 0}, {-1, 0}, {100, 0}};
    for (const auto &[type, bit] : cases)
        EXPECT_EQ(VrnDspObjTypeToBit(type), bit) << "type " << type;
}

TEST(DisplayPropsHex, RecordsRoundTripMemberByMember)
{
    // The lengths fit two digits a byte, with 1 byte for a flag, 5 for a colour, 12 for an integer
    // and 24 for a real, the last two with their ranges. The window has 3 flags, 6 colours, 4
    // integers and 4 reals: 3 + 30 + 48 + 96 = 177 bytes, or 354 digits. The object comes to 41 +
    // 95 + 12 + 816 = 964 bytes, or 1928 digits. Adding a member changes these numbers and the
    // texts that can be read.
    EXPECT_EQ(VrnDspOglWindowPropsHexDigits(), 354u);
    EXPECT_EQ(VrnDspOglObjectPropsHexDigits(), 1928u);

    VrnDspOglWindowPropsClass window(DefaultState());
    // The changes cover each kind of member, and ranges, alpha and set flag too. They differ from
    // the defaults windowBack starts with, so a field that was not read back would show.
    window.Persp.Value = 1;
    window.PerspAngle.Value = 33.25;
    window.PerspAngle.Min = 1.0;
    window.BgClr.Red = 1;
    window.BgClr.Alpha = 200;
    window.BgClr.IsSet = 0;
    window.DepthCue.Value = -3;
    window.AntiAlias.Max = 16;
    const std::string windowText = VrnDspOglWindowPropsToHex(window);
    ASSERT_EQ(windowText.size(), 354u);
    VrnDspOglWindowPropsClass windowBack(DefaultState());
    ASSERT_TRUE(VrnDspOglWindowPropsFromHex(&windowBack, windowText.c_str()));
    EXPECT_EQ(windowBack.Persp.Value, 1);
    EXPECT_EQ(windowBack.PerspAngle.Value, 33.25);
    EXPECT_EQ(windowBack.PerspAngle.Min, 1.0);
    EXPECT_EQ(windowBack.BgClr.Red, 1);
    EXPECT_EQ(windowBack.BgClr.Alpha, 200);
    EXPECT_EQ(windowBack.BgClr.IsSet, 0);
    EXPECT_EQ(windowBack.DepthCue.Value, -3);
    EXPECT_EQ(windowBack.AntiAlias.Max, 16);
    // Writing the record again also compares the members not checked one by one.
    EXPECT_EQ(VrnDspOglWindowPropsToHex(windowBack), windowText);

    int ownerStorage = 0;
    VrnDspOglObjectPropsClass object(0, nullptr, DefaultState());
    object.Shading.Value = 2;
    object.RbAlws.Value = 1;
    object.LnDrwngClr2.Blue = 99;
    object.LnDrwngIntRd.Value = -0.5;
    object.LnDrwngUseFd.Value = 0;
    const std::string objectText = VrnDspOglObjectPropsToHex(object);
    // Built as another type, with an owner and a curve, to show what reading replaces and what it
    // leaves: the values come from the text, while owner and curve stay.
    VrnDspOglObjectPropsClass objectBack(1, FakeOwner(ownerStorage), DefaultState());
    Animate(objectBack.ObjTransp, LinearCurveObject(0.0, 1.0, {0.0}, {1.0}));
    ASSERT_TRUE(VrnDspOglObjectPropsFromHex(&objectBack, objectText.c_str()));
    EXPECT_EQ(VrnDspOglObjectPropsToHex(objectBack), objectText);
    EXPECT_EQ(objectBack.Shading.Value, 2);
    EXPECT_EQ(objectBack.LnDrwngClr2.Blue, 99);
    EXPECT_EQ(objectBack.LnDrwngUseFd.Value, 0);
    // The record's own curve and owner are not the file's business.
    EXPECT_TRUE(objectBack.ObjTransp.IsAnimated());
    EXPECT_EQ(objectBack.Visible.OwnerObject(), FakeOwner(ownerStorage));
}

TEST(DisplayPropsHex, RefusedTextLeavesTheRecordAsItWas)
{
    // Must be in place before the calls below, as their messages are read from it.
    InstalledRecordingFrame log;
    VrnDspOglObjectPropsClass object(0, nullptr, DefaultState());
    object.SpclPwr.Value = 5.0;
    const std::string before = VrnDspOglObjectPropsToHex(object);
    std::string nonHex = before;
    nonHex[10] = 'x';
    // Dropping two digits removes one whole byte, leaving 1926 digits, the number named in the
    // first message.
    EXPECT_FALSE(VrnDspOglObjectPropsFromHex(&object, before.substr(2).c_str()));
    EXPECT_FALSE(VrnDspOglObjectPropsFromHex(&object, nonHex.c_str()));
    // Both texts must be refused as a whole: a partly read record would differ from the text taken
    // before.
    EXPECT_EQ(VrnDspOglObjectPropsToHex(object), before);
    const std::vector<std::string> errors = log.Frame.TextsAt(2);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0],
              "Inconsistent decoded configuration data (Open GL Object) ignored. 1928 expected, "
              "found 1926\n");
    // The second text has the right length and fails on its 'x', so the message names the same
    // number twice.
    EXPECT_EQ(errors[1],
              "Inconsistent decoded configuration data (Open GL Object) ignored. 1928 expected, "
              "found 1928\n");

    VrnDspOglWindowPropsClass window(DefaultState());
    EXPECT_FALSE(VrnDspOglWindowPropsFromHex(&window, "00"));
    EXPECT_EQ(log.Frame.TextsAt(2).back(),
              "Inconsistent decoded configuration data (Open GL Windows) ignored. 354 expected, "
              "found 2\n");
}

// Without a configuration file or flags: the global state after the command
// line and the configuration were applied.
TEST(DisplayProps, NewRecordsAfterStartUpShowTheConfiguredDefaults)
{
    InstalledRecordingFrame frame;
    VrnDspConfigResetDefaults();
    char program[] = "Kelmo";
    char *argv[] = {program, nullptr};
    // The order matters: defaults first, then the command line, then the step that carries the
    // configuration into the global state. Records built without a state argument read that global
    // state.
    ASSERT_FALSE(VrnDspConfigParseCmdLine(1, argv).has_value());
    VrnDspGraphicsStateTakeConfig();

    const VrnDspOglWindowPropsClass window;
    EXPECT_EQ(window.BgClr.Red, 30);
    EXPECT_EQ(window.BgClr.Green, 50);
    EXPECT_EQ(window.BgClr.Blue, 115);
    EXPECT_EQ(window.PerspAngle.Value, 25.0);
    EXPECT_EQ(window.ClipPlnNear.Value, -10.0);
    EXPECT_EQ(window.ClipPlnFar.Value, 10.0);
    EXPECT_EQ(window.AntiAlias.Value, 1);
    const VrnDspOglObjectPropsClass object(1, nullptr);
    EXPECT_EQ(object.Shading.Value, 3);
    EXPECT_EQ(object.NumIsosU.Value, 8.0);
    EXPECT_EQ(object.PtSize.Value, 0.05);

    // A record built after a change sees it; one built before keeps its value.
    VrnDspConfigDisplay().NumberOfIsolines[0] = 12;
    // Changing the configuration alone does not reach new records; the global state has to take it
    // over first.
    VrnDspGraphicsStateTakeConfig();
    EXPECT_EQ(VrnDspOglObjectPropsClass(1, nullptr).NumIsosU.Value, 12.0);
    EXPECT_EQ(object.NumIsosU.Value, 8.0);
    // The configuration and the global state outlive this test, so both are put back, or later
    // tests in the same process would see 12 isolines.
    VrnDspConfigResetDefaults();
    VrnDspGraphicsStateTakeConfig();
}
