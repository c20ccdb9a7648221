/*
 * Exercises the display-property records of scene objects: finding properties by id or name,
 * taking single properties from a source record, sharing records between alike objects, and
 * trading values with attributes on the kernel objects. Many of the tests add a triangle, copy its
 * record, alter the copy and pass it to a setter together with a property id; the return value,
 * the object's rebuild flags and the stored values are then checked separately, because they can
 * disagree. An object holds a current record, OglProps, and a reference record, RefOglProps, that
 * it can be reset to. The tests' own writes go through Edit, and sharing is checked by comparing
 * the addresses that Get returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "VrnDspDbAttributes.h"
#include "VrnDspDbDisplayProps.h"
#include "VrnDspDbTestFixture.h"
#include "cagd.h"
#include "vp.h"

namespace
{

// Provides objects whose polyline and polygon rebuild flags start cleared, so a flag found set
// later was raised by the call under test, and source records that differ from an object's record
// in one named member.
class VrnDspDbPropsTest : public VrnDspDbTest
{
  protected:
    // A polygon object in the scene, with settled rebuild flags.
    VrnDspDbObjectClass *AddTriangle(const char *Name, double Size = 1.0)
    {
        auto *object = new VrnDspDbObjectClass(MakeTriangle(Name, Size), kVrnDspDbKindGeometry,
                                               nullptr, false, false);
        Geometry()->AddChild(object, false);
        // Cleared only after the object has been wrapped and added, so that a flag raised by
        // either step is wiped as well.
        object->DrawState.RbPln = false;
        object->DrawState.RbPgns = false;
        return object;
    }
    // A record equal to the object's with one member changed.
    static VrnDspOglObjectPropsClass Changed(const VrnDspDbObjectClass *Object, const char *Name)
    {
        // The copy is by value, so the edit below lands in this local record and not in the
        // object's own one, which other objects may be sharing.
        VrnDspOglObjectPropsClass source = Object->OglProps;
        VrnDspAnimatableObjectClass *member = source.FindMember(Name);
        // The new value must differ from the old one for each kind, or the setters would see
        // nothing to do. Flags flip, reals grow by 0.25 and integers by 1. XOR with a nonzero
        // constant changes red whatever it held and keeps it within a byte: 255 becomes 170, and 0
        // becomes 85. Name must be one that FindMember knows, since the member is used directly.
        switch (member->Kind()) {
        case kVrnDspAnimBool: {
            auto *flag = static_cast<VrnDspAnimatableBoolClass *>(member);
            flag->Value = flag->Value ? 0 : 1;
            break;
        }
        case kVrnDspAnimReal:
            static_cast<VrnDspAnimatableRealClass *>(member)->Value += 0.25;
            break;
        case kVrnDspAnimRGBA:
            static_cast<VrnDspAnimatableRGBAClass *>(member)->Red ^= 0x55;
            break;
        default:
            // Kinds without a case of their own are treated as integers, so a new kind that does
            // not derive from the integer base needs its own case here.
            static_cast<VrnDspAnimatableIntegerBase *>(member)->Value += 1;
        }
        return source;
    }
};

TEST(VrnDspDbPropIds, TableIsCaseSensitiveAndComplete)
{
    // Lookup is by exact spelling: an unknown name gives -1, and an id outside the table gives a
    // null name. Ids start at 1, so 0 is outside as much as 88 is.
    EXPECT_EQ(VrnDspDbGetPropIdByName("Visible"), 1);
    EXPECT_EQ(VrnDspDbGetPropIdByName("visible"), -1);
    EXPECT_EQ(VrnDspDbGetPropIdByName("LnDrwngUseFd"), 87);
    EXPECT_EQ(VrnDspDbGetPropIdByName("PlgnFnns"), 54);
    EXPECT_EQ(VrnDspDbGetPropName(0), nullptr);
    EXPECT_EQ(VrnDspDbGetPropName(88), nullptr);
    // Every id names a member except the pair 19 and the two rebuild rows.
    VrnDspOglObjectPropsClass record(VP_OBJ_POLY, nullptr);
    for (int id = 1; id <= kVrnDspPropIdCount; ++id) {
        bool hasMember = VrnDspDbFindScratchMember(record, id) != nullptr;
        // Comparing the two truth values checks both directions: a property that loses its member
        // fails, and so does one of the three exceptions that gains one.
        EXPECT_EQ(hasMember, id != 19 && id != 66 && id != 67) << id;
    }
}

TEST_F(VrnDspDbPropsTest, FollowUpsOfSingleProperties)
{
    // One row per property id, with the expected return value kept apart from the two rebuild
    // flags. The rows for 31, 49 and 51 need this, as they ask for a polyline rebuild while
    // reporting false.
    struct Case {
        int Id;
        bool Result;    // what SetOGLPropValue reports
        bool RebuildPolylines;
        bool RebuildPolygons;
    } cases[] = {
        {1, true, false, false},   // Visible: no follow-up
        {30, true, true, false},   // ClipPoles
        {44, true, true, false},   // DrwCont
        {52, true, true, false},   // PllnFnns
        {57, true, true, false},   // CntrsZDir
        {62, true, true, false},   // IsophNum
        {31, false, true, false},  // SrfsOnly, isolines not drawn
        {49, false, true, false},  // NumIsosU, isolines not drawn
        {51, false, true, false},  // NumIsosW
        {54, true, false, true},   // PlgnFnns
        {65, true, false, true},   // TwoPlsFlt
        {47, true, false, false},  // PtSize
    };
    for (const Case &c : cases) {
        // A new object for each row keeps the values and flags of one case out of the next.
        VrnDspDbObjectClass *object = AddTriangle("T");
        // Switched off before the source is copied, so both records agree on it and the row's own
        // property stays the only difference. The rows marked "isolines not drawn" depend on it:
        // id 49 reports true once isolines are drawn, as a later test shows.
        object->OglProps.Edit().DrwSIsos.Value = 0;
        VrnDspOglObjectPropsClass source = Changed(object, VrnDspDbGetPropName(c.Id));
        EXPECT_EQ(object->SetOGLPropValue(&source, c.Id, false), c.Result) << c.Id;
        EXPECT_EQ(object->DrawState.RbPln != 0, c.RebuildPolylines) << c.Id;
        EXPECT_EQ(object->DrawState.RbPgns != 0, c.RebuildPolygons) << c.Id;
        // Equality with the whole source is demanded only of rows that raise no rebuild, here ids
        // 1 and 47; for the others the expected flags already make the condition true.
        EXPECT_TRUE(VrnDspDbPropsEqual(object->OglProps, source) || c.RebuildPolylines ||
                    c.RebuildPolygons)
            << c.Id;
        // Setting the same value again changes nothing.
        object->DrawState.RbPln = false;
        object->DrawState.RbPgns = false;
        // Ids 31, 49 and 51 returned false the first time too, so for them the polyline flag,
        // cleared just above, is what tells that the repeated call found no difference.
        EXPECT_FALSE(object->SetOGLPropValue(&source, c.Id, false)) << c.Id;
        EXPECT_EQ(object->DrawState.RbPln, 0) << c.Id;
        delete object;
    }
}

// Alike objects share one current record. A change to any property of one,
// through the object's own setters, never reaches its neighbour, and the
// drawing's rebuild flags are each object's own without copying the record.
TEST_F(VrnDspDbPropsTest, AChangeToOneObjectNeverReachesAnAlikeNeighbour)
{
    int tried = 0;
    const VrnDspOglObjectPropsClass record(VP_OBJ_POLY, nullptr);
    for (int id = 1; id <= kVrnDspPropIdCount; ++id) {
        const char *name = VrnDspDbGetPropName(id);
        if (name == nullptr || record.FindMember(name) == nullptr) // the rows of no member
            continue;
        VrnDspDbObjectClass *a = AddTriangle("A"), *b = AddTriangle("B");
        // Sharing is the precondition of this test: if the two objects had separate records from
        // the start, the neighbour would stay unchanged whatever the setter did.
        ASSERT_EQ(&a->OglProps.Get(), &b->OglProps.Get()) << name << ": alike objects share";
        // A copy by value. A reference would point into the shared record and follow a stray
        // write, so the comparison with the neighbour could not fail. As both objects start out
        // alike, the same snapshot also serves to show that the first one did change.
        const VrnDspOglObjectPropsClass before = b->OglProps;
        VrnDspOglObjectPropsClass source = Changed(a, name);
        a->SetOGLProperty(&source, id, false);
        EXPECT_FALSE(VrnDspDbPropsEqual(a->OglProps, before)) << name << " was not set";
        EXPECT_TRUE(VrnDspDbPropsEqual(b->OglProps, before)) << name << " reached the neighbour";
        EXPECT_NE(&a->OglProps.Get(), &b->OglProps.Get()) << name;
        delete a;
        delete b;
        ++tried;
    }
    // Guards the skip at the top of the loop: if the name lookups failed, each row would be passed
    // over and the test would succeed without having checked anything.
    EXPECT_GT(tried, 80) << "the property table was not walked";

    VrnDspDbObjectClass *a = AddTriangle("A"), *b = AddTriangle("B");
    // Taken through b, whose record is not edited below, so the address keeps naming the record
    // that both objects began with.
    const VrnDspOglObjectPropsClass *shared = &b->OglProps.Get();
    // Rebuild flags: the object's own, the record stays shared.
    b->DrawState = {true, true, true};
    // Zero clears a flag, and b's flags were all raised just before, so a clear that leaked
    // through a shared place would show up in b.
    a->GetSetLstNeedsUpd(0);
    a->GetSetRbPgns(0);
    a->GetSetRbPln(0);
    EXPECT_EQ(&a->OglProps.Get(), shared);
    EXPECT_TRUE(b->DrawState.LstNeedsUpd && b->DrawState.RbPgns && b->DrawState.RbPln);
    // A setter storing the value already held copies nothing; a new value
    // copies the record for that object alone.
    const double fineness = a->OglProps->PlgnFnns.Value;
    a->GetSetPlgnFnns(fineness);
    EXPECT_EQ(&a->OglProps.Get(), shared);
    a->GetSetPlgnFnns(fineness * 2.0);
    EXPECT_EQ(a->OglProps->PlgnFnns.Value, fineness * 2.0);
    EXPECT_EQ(b->OglProps->PlgnFnns.Value, fineness);
    EXPECT_EQ(&b->OglProps.Get(), shared);
    EXPECT_EQ(a->OglProps->PlgnFnns.OwnerObject(), a) << "an own record names its object";
}

TEST_F(VrnDspDbPropsTest, IsolineCountsCountAsChangedWhenIsolinesAreDrawn)
{
    VrnDspDbObjectClass *object = AddTriangle("T");
    // Set before the source is copied, so the isoline count is the only difference. The same id 49
    // asks for the same rebuild with isolines off, but then returns false.
    object->OglProps.Edit().DrwSIsos.Value = 1;
    VrnDspOglObjectPropsClass source = Changed(object, "NumIsosU");
    EXPECT_TRUE(object->SetOGLPropValue(&source, 49, false));
    EXPECT_TRUE(object->DrawState.RbPln);
}

TEST_F(VrnDspDbPropsTest, RebuildIdsWithoutMembersChangeNothing)
{
    VrnDspDbObjectClass *object = AddTriangle("T");
    VrnDspOglObjectPropsClass source = object->OglProps;
    // 66 and 67 are rows of the table without a member, while 88 and -3 lie outside it. Both sorts
    // have to be turned down with a false result.
    for (int id : {66, 67, 88, -3})
        EXPECT_FALSE(object->SetOGLPropValue(&source, id, false)) << id;
    // A null source is refused with a log entry and a false result instead of being read.
    EXPECT_FALSE(object->SetOGLProperty(nullptr, 2, false));
    EXPECT_TRUE(Log.Has("Null object's OGL property detected and ignored.\n", 2));
}

TEST_F(VrnDspDbPropsTest, ColourTransparencyAndSolidFollowUpsWriteTheKernelObject)
{
    VrnDspDbObjectClass *object = AddTriangle("T");
    VrnDspOglObjectPropsClass source = object->OglProps;
    source.FFaceClr.Red = 10;
    source.FFaceClr.Green = 20;
    source.FFaceClr.Blue = 30;
    // Id 2 also stores the face colour as the kernel object's colour attribute, so the check reads
    // it back from there and not from the record.
    EXPECT_TRUE(object->SetOGLPropValue(&source, 2, false));
    int red = 0, green = 0, blue = 0;
    ASSERT_TRUE(AttrIDGetObjectRGBColor(object->KernelObj, &red, &green, &blue));
    EXPECT_EQ(red, 10);
    EXPECT_EQ(green, 20);
    EXPECT_EQ(blue, 30);

    source.ObjTransp.Value = 0.4;
    EXPECT_TRUE(object->SetOGLPropValue(&source, 18, false));
    EXPECT_DOUBLE_EQ(AttrIDGetObjectRealAttrib(object->KernelObj, VRN_DSP_ATTR_TRANSPARENCY), 0.4);

    // Both flags are set to the opposite of what the object holds, so the check on DrwPgns cannot
    // pass merely because the object already had that value.
    source.DrwSolid.Value = object->OglProps->DrwSolid.Value ? 0 : 1;
    source.DrwPgns.Value = object->OglProps->DrwPgns.Value ? 0 : 1;
    EXPECT_TRUE(object->SetOGLPropValue(&source, 22, false));
    EXPECT_EQ(object->OglProps->DrwPgns.Value, source.DrwPgns.Value);

    // Without a kernel object the property changes and no attribute is set.
    VrnDspDbObjectClass container(nullptr, kVrnDspDbKindGeometry, nullptr, true, true);
    source.FFaceClr.Red = 99;
    EXPECT_TRUE(container.SetOGLPropValue(&source, 2, false));
    EXPECT_EQ(container.OglProps->FFaceClr.Red, 99);
}

TEST_F(VrnDspDbPropsTest, FrontBackPairWholeRecordAndAnimationOnly)
{
    VrnDspDbObjectClass *object = AddTriangle("T");
    VrnDspOglObjectPropsClass source = object->OglProps;
    // Id 19 has no member of its own but covers a pair of face flags. A difference in the
    // back-face flag alone is enough to report a change, and the second call, with nothing left to
    // copy, returns false.
    source.DrwBFace.Value = object->OglProps->DrwBFace.Value ? 0 : 1;
    EXPECT_TRUE(object->SetOGLPropValue(&source, 19, false));
    EXPECT_EQ(object->OglProps->DrwBFace.Value, source.DrwBFace.Value);
    EXPECT_FALSE(object->SetOGLPropValue(&source, 19, false));

    // Id 0 takes the whole record in one call, here with a real and a colour that differ. The
    // copied members must still name the receiving object as their owner, and a repeated call must
    // find nothing to change.
    source.PtSize.Value = 7.5;
    source.IsoSClr.Blue = 1;
    EXPECT_TRUE(object->SetOGLPropValue(&source, 0, false));
    EXPECT_TRUE(VrnDspDbPropsEqual(object->OglProps, source));
    EXPECT_EQ(object->OglProps->PtSize.OwnerObject(), object);
    EXPECT_FALSE(object->SetOGLPropValue(&source, 0, false));

    // Animation only: the curve is taken, the stored value stays.
    CagdCrvStruct *curve = BspCrvNew(2, 2, CAGD_PT_E1_TYPE);
    // Index 0 of Points holds weights, so the single E1 coordinate is at index 1. Two control
    // points of order 2 with a uniform open knot vector give the knots 0, 0, 1, 1, which is where
    // the expected time range of 0 to 1 comes from.
    curve->Points[1][0] = 3.0;
    curve->Points[1][1] = 9.0;
    BspKnotUniformOpen(2, 2, curve->KnotVector);
    VPObjectStruct *curveObject = VPGenCrvObject("c", curve, nullptr);
    source.LineWidth.SetAnimation(curveObject);
    // Released before the property is passed on, so the source record must not depend on the
    // caller still holding this object.
    VPFreeObject(curveObject);
    double storedWidth = object->OglProps->LineWidth.Value;
    EXPECT_TRUE(object->SetOGLPropValue(&source, 48, true));
    EXPECT_TRUE(object->OglProps->LineWidth.IsAnimated());
    EXPECT_EQ(object->OglProps->LineWidth.Value, storedWidth);
    EXPECT_TRUE(object->HasAnimatedProps());
    double start = 0.0, end = 0.0;
    EXPECT_TRUE(object->GetAnimationTimeRange(&start, &end));
    EXPECT_DOUBLE_EQ(start, 0.0);
    EXPECT_DOUBLE_EQ(end, 1.0);
    // Moves the curve's time range from 0..1 to 2..5. It is then asked of the geometry node
    // instead of the object, so the node has to gather the range from below itself.
    object->SetPropAnimationDomain(48, 2.0, 5.0);
    EXPECT_TRUE(Geometry()->GetAnimationTimeRange(&start, &end));
    EXPECT_DOUBLE_EQ(start, 2.0);
    EXPECT_DOUBLE_EQ(end, 5.0);
    // LineWidth was the only animated property, so clearing it must bring the object back to
    // having none.
    object->ClearPropAnimation(48);
    EXPECT_FALSE(object->HasAnimatedProps());
}

TEST_F(VrnDspDbPropsTest, CamerasPassPropertiesToTheirGlyphParts)
{
    VPObjectStruct *glyph = VPGenListObject("Cam", nullptr, nullptr);
    // The two list elements become the camera's children when the list is wrapped, and they are
    // the parts visited below.
    VPListObjectAppend(glyph, MakeTriangle("lens", 1.0));
    VPListObjectAppend(glyph, MakeTriangle("body", 1.0));
    VrnDspDbObjectClass camera(glyph, kVrnDspDbKindCamera, nullptr, false, false);
    VrnDspOglObjectPropsClass source = camera.OglProps;
    source.PtSize.Value = 11.0;
    // The property is set on the camera alone; the value 11 can reach the parts only by being
    // handed down.
    EXPECT_TRUE(camera.SetOGLProperty(&source, 47, false));
    for (VrnDspDbObjectClass *part : camera.Children)
        EXPECT_EQ(part->OglProps->PtSize.Value, 11.0);
}

TEST_F(VrnDspDbPropsTest, SyncTakesTheKernelColourIntoTheRightMember)
{
    VrnDspDbObjectClass *surface = AddTriangle("S");
    // For a triangle the kernel colour goes to the front face colour, and to the reference record
    // as well, so a later reset keeps it.
    AttrIDSetObjectRGBColor(surface->KernelObj, 1, 2, 3);
    surface->SyncPropsFromAttributes(false);
    EXPECT_EQ(surface->OglProps->FFaceClr.Red, 1);
    EXPECT_EQ(surface->OglProps->FFaceClr.Blue, 3);
    EXPECT_EQ(surface->RefOglProps->FFaceClr.Green, 2);
    // After an attribute change the next sync shows the new colour.
    AttrIDSetObjectRGBColor(surface->KernelObj, 40, 50, 60);
    surface->SyncPropsFromAttributes(false);
    EXPECT_EQ(surface->OglProps->FFaceClr.Red, 40);

    // A curve without colour writes its isoline colour into the kernel object.
    CagdCrvStruct *crv = BspCrvNew(2, 2, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(2, 2, crv->KnotVector);
    auto *curve = new VrnDspDbObjectClass(VPGenCrvObject("Crv", crv, nullptr), kVrnDspDbKindGeometry,
                                          nullptr, false, false);
    Geometry()->AddChild(curve, false);
    curve->OglProps.Edit().IsoSClr.Red = 77;
    curve->SyncPropsFromAttributes(false);
    int red = 0, green = 0, blue = 0;
    ASSERT_TRUE(AttrIDGetObjectRGBColor(curve->KernelObj, &red, &green, &blue));
    EXPECT_EQ(red, 77);

    // Colour index 20 shows as index 15 (white); 4 is red.
    VrnDspDbObjectClass *indexed = AddTriangle("I");
    AttrIDSetObjectIntAttrib(indexed->KernelObj, VRN_DSP_ATTR_COLOR_INDEX, 20);
    // The result is optional and is asserted before use, because reading an empty optional is
    // undefined behaviour.
    std::optional<VrnDspRGBColorStruct> colour = VrnDspDbGetKernelColor(indexed);
    ASSERT_TRUE(colour.has_value());
    EXPECT_EQ(colour->Red, 255);
    EXPECT_EQ(colour->Green, 255);
    EXPECT_EQ(colour->Alpha, 0);
    EXPECT_EQ(colour->IsSet, 1);
    AttrIDSetObjectIntAttrib(indexed->KernelObj, VRN_DSP_ATTR_COLOR_INDEX, 4);
    EXPECT_EQ(VrnDspDbGetKernelColor(indexed)->Green, 0);

    // The back colour travels as text, red first: "9,8,7" gives red 9 and blue 7. The sync stores
    // it in both the current and the reference record.
    AttrIDSetObjectStrAttrib(indexed->KernelObj, VRN_DSP_ATTR_BACK_COLOR, "9,8,7");
    indexed->SyncPropsFromAttributes(false);
    EXPECT_EQ(indexed->OglProps->BFaceClr.Red, 9);
    EXPECT_EQ(indexed->RefOglProps->BFaceClr.Blue, 7);
}

TEST_F(VrnDspDbPropsTest, AlikeObjectsShareTheirReferenceUntilOneOfThemChangesIt)
{
    VrnDspDbObjectClass *first = AddTriangle("A");
    VrnDspDbObjectClass *second = AddTriangle("B");
    ASSERT_EQ(&first->RefOglProps.Get(), &second->RefOglProps.Get());
    // The second object's reference colour is kept by value before the first one changes, as later
    // checks need to know what the shared record held.
    const VrnDspRGBColorStruct given = second->RefOglProps->FFaceClr.GetValue();

    // A kernel colour is taken into the first object's reference alone.
    AttrIDSetObjectRGBColor(first->KernelObj, 1, 2, 3);
    first->SyncPropsFromAttributes(false);
    EXPECT_EQ(first->RefOglProps->FFaceClr.Green, 2);
    EXPECT_EQ(second->RefOglProps->FFaceClr.Red, given.Red);
    EXPECT_EQ(second->RefOglProps->FFaceClr.Green, given.Green);
    // Taking the colour gave the first object a reference record of its own, and its members now
    // name that object as owner.
    EXPECT_EQ(first->RefOglProps->Visible.OwnerObject(), first);

    // Going back to the reference restores each object's own values.
    first->OglProps.Edit().PtSize.Value = 7.0;
    second->OglProps.Edit().FFaceClr.Red = 9;
    // Here a null source with id -1 is a request to reset, unlike the null source that
    // SetOGLProperty refuses. The first object gets back the blue 3 it took from the kernel, and
    // the second gets its untouched original red.
    Db->SetObjectsOGLProperty({first, second}, nullptr, -1, false);
    EXPECT_EQ(first->OglProps->FFaceClr.Blue, 3);
    EXPECT_EQ(first->OglProps->PtSize.Value, second->OglProps->PtSize.Value);
    EXPECT_EQ(second->OglProps->FFaceClr.Red, given.Red);
    EXPECT_EQ(second->OglProps->Visible.OwnerObject(), second);
}

TEST_F(VrnDspDbPropsTest, SyncReadsTransparencyAndVisibility)
{
    auto *folder = new VrnDspDbObjectClass(VPGenListObject("F", nullptr, nullptr),
                                           kVrnDspDbKindGeometry, Geometry(), true, false);
    Geometry()->AddChild(folder, false);
    AttrIDSetObjectRealAttrib(folder->KernelObj, VRN_DSP_ATTR_TRANSPARENCY, 0.3);
    auto *inside = new VrnDspDbObjectClass(MakeTriangle("In", 1.0), kVrnDspDbKindGeometry, nullptr,
                                           false, false);
    // Must come before the sync: the object has no transparency attribute of its own and finds the
    // 0.3 through its parent folder.
    folder->AddChild(inside, false);
    inside->SyncPropsFromAttributes(false);
    EXPECT_DOUBLE_EQ(inside->OglProps->ObjTransp.Value, 0.3);
    // The inherited value is also written to the object's own kernel object.
    EXPECT_DOUBLE_EQ(AttrIDGetObjectRealAttrib(inside->KernelObj, VRN_DSP_ATTR_TRANSPARENCY), 0.3);

    // A value set on the object itself wins over the folder's, so 0.6 is expected although the
    // folder still says 0.3.
    AttrIDSetObjectRealAttrib(inside->KernelObj, VRN_DSP_ATTR_TRANSPARENCY, 0.6);
    AttrIDSetObjectIntAttrib(inside->KernelObj, VRN_DSP_ATTR_INVISIBLE, 1);
    inside->SyncPropsFromAttributes(false);
    EXPECT_DOUBLE_EQ(inside->OglProps->ObjTransp.Value, 0.6);
    EXPECT_FALSE(inside->IsVisible());
}

TEST_F(VrnDspDbPropsTest, AccessorsIgnoreValuesOutOfRange)
{
    VrnDspDbObjectClass *object = AddTriangle("T");
    // kVrnDspNoValue reads without setting. The accessors return the value in force after the
    // call, so a refused value shows as the old one coming back: 0 and -1 leave the normal length
    // alone, while 2.5 is taken.
    double length = object->GetSetNormalLength(kVrnDspNoValue);
    EXPECT_EQ(object->GetSetNormalLength(0.0), length);
    EXPECT_EQ(object->GetSetNormalLength(-1.0), length);
    EXPECT_EQ(object->GetSetNormalLength(2.5), 2.5);
    EXPECT_EQ(object->GetSetPointSize(-4.0), object->OglProps->PtSize.Value);
    double fineness = object->GetSetPlgnFnns(kVrnDspNoValue);
    EXPECT_EQ(object->GetSetPlgnFnns(0.0), fineness);
    EXPECT_EQ(object->GetSetNumIsosU(3.0), 3.0);
    EXPECT_EQ(object->GetSetSpecularIntensity(0.5), 0.5);
    EXPECT_EQ(object->GetSetSpecularIntensity(1.5), 0.5);
    EXPECT_EQ(object->GetSetBBoxTransparency(-0.1), object->OglProps->BBTransp.Value);
    // 128 is accepted and 129 is refused, so the second call still returns 128.
    EXPECT_EQ(object->GetSetSpecularPower(128.0), 128.0);
    EXPECT_EQ(object->GetSetSpecularPower(129.0), 128.0);
    EXPECT_TRUE(object->GetSetRbPln(1));
    // Flags need not be given as exactly 1: a nonzero argument such as 5 leaves the flag set, and
    // 0 clears it.
    EXPECT_TRUE(object->GetSetRbPln(5));
    EXPECT_FALSE(object->GetSetRbPln(0));
    object->OglProps.Edit().DrwCtMsh.Value = 0;
    EXPECT_FALSE(object->GetSetDrwCtMsh(0));
    EXPECT_TRUE(object->GetSetDrwCtMsh(1));
}

TEST_F(VrnDspDbPropsTest, PropsTextRoundTripsThroughTheKernelAttributes)
{
    VrnDspDbObjectClass *object = AddTriangle("T");
    // The 15 significant digits are compared for exact equality after the round trip, so the text
    // must carry enough digits to restore the same double. The other three edits add a colour
    // component, an integer and a flag.
    object->OglProps.Edit().PlgnFnns.Value = 0.123456789012345;
    object->OglProps.Edit().BBClr.Green = 201;
    object->OglProps.Edit().Shading.Value = 4;
    object->OglProps.Edit().DrwKnotLns.Value = 1;
    VrnDspDbEncodePropsAttribs(object);
    const char *text = AttrIDGetObjectStrAttrib(object->KernelObj, VRN_DSP_ATTR_OGL_PROPS);
    ASSERT_NE(text, nullptr);

    VrnDspDbObjectClass *other = AddTriangle("U");
    other->ApplyPropsString(text, nullptr);
    EXPECT_EQ(other->OglProps->PlgnFnns.Value, 0.123456789012345);
    EXPECT_EQ(other->OglProps->BBClr.Green, 201);
    EXPECT_EQ(other->OglProps->Shading.Value, 4);
    EXPECT_EQ(other->OglProps->DrwKnotLns.Value, 1);

    // rfind with position 0 can match only at the start, so this is a test for a prefix. Shading
    // stands ahead of Visible, whose id is 1, so the entries are not simply in id order.
    EXPECT_EQ(std::string(text).rfind("Shading 4;Visible 1;", 0), 0u) << "named entries";

    // A positional text (earlier builds) cut short is refused and the record kept.
    VrnDspOglObjectPropsClass before = other->OglProps;
    EXPECT_FALSE(VrnDspDbDecodePropsRecord(&other->OglProps.Edit(), "2;1;255,0,0;", nullptr));
    EXPECT_TRUE(VrnDspDbPropsEqual(before, other->OglProps));
}

TEST_F(VrnDspDbPropsTest, WrappingAKernelObjectWithStoredPropsAppliesThem)
{
    VrnDspDbObjectClass *source = AddTriangle("Src");
    source->OglProps.Edit().NrmlLen.Value = 3.75;
    VrnDspDbEncodePropsAttribs(source);
    // The copy carries the attributes along, so the constructor below finds the encoded text and
    // applies it to both records. A reset therefore keeps 3.75 too.
    VPObjectStruct *copy = VPCopyObject(nullptr, source->KernelObj, TRUE);
    VrnDspDbObjectClass wrapped(copy, kVrnDspDbKindGeometry, nullptr, false, false);
    EXPECT_EQ(wrapped.OglProps->NrmlLen.Value, 3.75);
    EXPECT_EQ(wrapped.RefOglProps->NrmlLen.Value, 3.75);
}

TEST(VrnDspDbFineness, FactorByLargestExtent)
{
    // The rows close in on the steps of the factor: it goes from 1 to 10 between 9.99 and 10, but
    // from 10 to 100 between 33 and 34, and from 100 to 1000 somewhere between 301 and 400. An
    // extent of 0 gives 1, which leaves a fineness unscaled.
    struct Case {
        double Extent;
        double Factor;
    } cases[] = {{0.0, 1.0}, {9.99, 1.0}, {10.0, 10.0}, {25.0, 10.0}, {33.0, 10.0},
                 {34.0, 100.0}, {40.0, 100.0}, {100.0, 100.0}, {301.0, 100.0}, {400.0, 1000.0}};
    for (const Case &c : cases)
        EXPECT_EQ(VrnDspDbFinenessFactor(c.Extent), c.Factor) << c.Extent;
}

TEST_F(VrnDspDbPropsTest, WrappedObjectsScaleFinenessBySize)
{
    // Set before any object is wrapped, since new objects start from the scene's values. With one
    // flag on and the other off, the polygon fineness must scale with size while the polyline
    // fineness stays as it is.
    Scene->OglProps.Edit().PgnOAprx.Value = 1;
    Scene->OglProps.Edit().PlnOAprx.Value = 0;
    double polygons = Scene->OglProps->PlgnFnns.Value;
    double polylines = Scene->OglProps->PllnFnns.Value;
    struct Case {
        double Length;
        double Factor;
    } cases[] = {{25.0, 10.0}, {40.0, 100.0}, {5.0, 1.0}};
    for (const Case &c : cases) {
        // The segment's length is its largest extent and so picks the factor: 25 multiplies the
        // polygon fineness by 10, 40 by 100, and 5 leaves it alone.
        VrnDspDbObjectClass object(MakeSegment("Seg", c.Length), kVrnDspDbKindGeometry, nullptr,
                                   false, false);
        EXPECT_DOUBLE_EQ(object.GetMaxExtent(), c.Length);
        EXPECT_DOUBLE_EQ(object.OglProps->PlgnFnns.Value, polygons * c.Factor) << c.Length;
        EXPECT_DOUBLE_EQ(object.RefOglProps->PlgnFnns.Value, polygons * c.Factor) << c.Length;
        EXPECT_DOUBLE_EQ(object.OglProps->PllnFnns.Value, polylines) << c.Length;
    }
}

// The frame's clock follows the scene's animation time, also before any
// geometry exists, so that animated display properties read the new time.
TEST_F(VrnDspDbTest, AnimationTimeReachesTheFrame)
{
    Db->SetAnimationTime(0.25);
    AddPoint("p");
    Db->SetAnimationTime(1.5);
    // Comparing the whole list requires both times to arrive once each and in order, with no extra
    // notification when the point is added between them.
    EXPECT_EQ(Log.AnimationTimes, (std::vector<double>{0.25, 1.5}));
}

} // namespace
