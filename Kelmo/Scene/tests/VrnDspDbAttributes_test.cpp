/*
 * Checks how attributes pass between display objects and the kernel objects they wrap. Text given
 * to SetAttribute is parsed and stored, VrnDspDbSyncAttributes writes a wrapper's visibility,
 * matrix and properties to its kernel object, and wrapping a kernel object again reads them back.
 * The fixture adds one point, Object, and graphics hooks that record texture deletions. Results
 * are mostly read straight from the kernel object, where VORN_ATTR_MISSING_INT means that an
 * integer attribute is absent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "VrnDspDbAttributes.h"
#include "VrnDspDbTestFixture.h"
#include "geom.h"
#include "vp.h"

namespace
{

// Only notes which textures were to be deleted, so their release can be checked without a graphics
// context.
class RecordingGraphicsHooks : public VrnDspSceneGraphicsHooks
{
  public:
    void DeleteTexture(int Texture) override { DeletedTextures.push_back(Texture); }
    std::vector<int> DeletedTextures;
};

class VrnDspDbAttributeTest : public VrnDspDbTest
{
  protected:
    void SetUp() override
    {
        // The base comes first, because AddPoint needs the scene it sets up.
        VrnDspDbTest::SetUp();
        VrnDspSetGraphicsHooks(&Graphics);
        Object = AddPoint("P");
    }
    void TearDown() override
    {
        // The hooks are taken out while Graphics still exists and before the base tears down, so
        // deletions made there are not recorded.
        VrnDspSetGraphicsHooks(nullptr);
        VrnDspDbTest::TearDown();
    }
    RecordingGraphicsHooks Graphics;
    VrnDspDbObjectClass *Object = nullptr;
};

TEST_F(VrnDspDbAttributeTest, SetAttributeParsesByTypeAndEmptyRemoves)
{
    // The last argument picks the type of the value: 1 is an integer, 2 a real number and 5 a
    // string.
    Object->SetAttribute("invisible", "1", 1);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Object->KernelObj, VRN_DSP_ATTR_INVISIBLE), 1);
    // The whole text must be a number. "12x" is refused rather than cut to 12, and the earlier
    // value 1 stays.
    Object->SetAttribute("invisible", "12x", 1);
    EXPECT_TRUE(Log.Has("Cannot set integer attribute with non-integer value.\n", 2));
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Object->KernelObj, VRN_DSP_ATTR_INVISIBLE), 1);
    Object->SetAttribute("invisible", "", 1);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Object->KernelObj, VRN_DSP_ATTR_INVISIBLE), VORN_ATTR_MISSING_INT);

    Object->SetAttribute("transp", "0.25", 2);
    EXPECT_DOUBLE_EQ(AttrIDGetObjectRealAttrib(Object->KernelObj, VRN_DSP_ATTR_TRANSPARENCY), 0.25);
    Object->SetAttribute("transp", "0.5q", 2);
    EXPECT_TRUE(Log.Has("Cannot set float attribute with non-float value.\n", 2));
    EXPECT_DOUBLE_EQ(AttrIDGetObjectRealAttrib(Object->KernelObj, VRN_DSP_ATTR_TRANSPARENCY), 0.25);

    // A name the kernel has no id for is kept by name.
    Object->SetAttribute("MyNote", "hello", 5);
    VornAttribStruct *note = Object->FindAttribute("MyNote");
    ASSERT_NE(note, nullptr);
    EXPECT_STREQ(note->U.Str, "hello");
    EXPECT_EQ(Object->FindAttribute("transp")->ID, VRN_DSP_ATTR_TRANSPARENCY);
    // A null value removes the attribute, just as the empty text does above.
    Object->SetAttribute("MyNote", nullptr, 5);
    EXPECT_EQ(Object->FindAttribute("MyNote"), nullptr);

    Object->SetAttribute("MyNote", "x", 3);
    EXPECT_TRUE(Log.Has("Cannot set unsupported attribute type.\n", 2));
    EXPECT_EQ(Object->FindAttribute("MyNote"), nullptr);
}

TEST_F(VrnDspDbAttributeTest, SettingAttributesMarksLeavesForRedraw)
{
    // The flag is cleared first, so that only the SetAttribute call can have set it again.
    Object->DrawState.LstNeedsUpd = false;
    Object->SetAttribute("MyNote", "x", 5);
    EXPECT_TRUE(Object->DrawState.LstNeedsUpd);

    auto *folder = new VrnDspDbObjectClass(VPGenListObject("F", nullptr, nullptr),
                                           kVrnDspDbKindGeometry, Geometry(), true, false);
    Geometry()->AddChild(folder, false);
    VrnDspDbObjectClass *inside = AddPoint("In", folder);
    inside->DrawState.LstNeedsUpd = false;
    folder->DrawState.LstNeedsUpd = false;
    // Set on a folder, the attribute marks the objects inside for redraw, while the folder's own
    // flag stays as it was.
    folder->SetAttribute("MyNote", "y", 5);
    EXPECT_TRUE(inside->DrawState.LstNeedsUpd);
    EXPECT_FALSE(folder->DrawState.LstNeedsUpd);
}

TEST_F(VrnDspDbAttributeTest, NewTextureDropsTheCachedOne)
{
    // Puts the object in the state of one whose texture is already loaded: a texture name, 17, and
    // cached pixels.
    AttrIDSetObjectIntAttrib(Object->KernelObj, VRN_DSP_ATTR_TEXTURE_GL_NAME, 17);
    AttrIDSetObjectIntAttrib(Object->KernelObj, VRN_DSP_ATTR_TEXTURE_PIXELS, 5);
    // The new file name makes both cached values stale: 17 is deleted through the hooks, and the
    // two attributes go with it.
    Object->SetAttribute("ptexture", "wood.png", 5);
    EXPECT_EQ(Graphics.DeletedTextures, std::vector<int>{17});
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Object->KernelObj, VRN_DSP_ATTR_TEXTURE_GL_NAME), VORN_ATTR_MISSING_INT);
    EXPECT_EQ(AttrIDFindAttribute(Object->KernelObj->Attr, VRN_DSP_ATTR_TEXTURE_PIXELS), nullptr);
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(Object->KernelObj, VRN_DSP_ATTR_TEXTURE), "wood.png");

    Object->SetAttribute("ptexture", "stone.png", 5);
    EXPECT_EQ(Graphics.DeletedTextures.size(), 1u); // no texture left to delete
}

TEST_F(VrnDspDbAttributeTest, SyncWritesVisibilityMatrixAndProps)
{
    auto *folder = new VrnDspDbObjectClass(VPGenListObject("F", nullptr, nullptr),
                                           kVrnDspDbKindGeometry, Geometry(), true, false);
    Geometry()->AddChild(folder, false);
    VrnDspDbObjectClass *shown = AddPoint("Shown", folder);
    VrnDspDbObjectClass *hidden = AddPoint("Hidden", folder);
    // Both points start with wrapper and kernel object in conflict: "Shown" is visible but carries
    // the invisible attribute, and "Hidden" is hidden without it. The sync has to follow the
    // wrapper, removing one attribute and writing the other.
    AttrIDSetObjectIntAttrib(shown->KernelObj, VRN_DSP_ATTR_INVISIBLE, 1);
    hidden->OglProps.Edit().Visible.Value = 0;
    hidden->Matrix[3][1] = 2.0;
    shown->Matrix[0][0] = 1.0 + 1e-7; // within the unit tolerance
    // This stored matrix is out of date. As the wrapper's own matrix counts as unit, the sync must
    // remove the attribute, not rewrite it.
    AttrIDSetObjectObjAttrib(shown->KernelObj, VRN_DSP_ATTR_OBJECT_MATRIX,
                             VPGenMatObject("ObjectMatrix", shown->Matrix, nullptr), FALSE);
    folder->OglProps.Edit().Visible.Value = 0;

    VrnDspDbSyncAttributes(folder->KernelObj, true);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(shown->KernelObj, VRN_DSP_ATTR_INVISIBLE), VORN_ATTR_MISSING_INT);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(hidden->KernelObj, VRN_DSP_ATTR_INVISIBLE), 1);
    // The folder is hidden as well, but the sync leaves it without the attribute; only the points
    // in it are written.
    EXPECT_EQ(AttrIDGetObjectIntAttrib(folder->KernelObj, VRN_DSP_ATTR_INVISIBLE), VORN_ATTR_MISSING_INT);
    EXPECT_EQ(AttrIDGetObjectObjAttrib(shown->KernelObj, VRN_DSP_ATTR_OBJECT_MATRIX), nullptr);
    const VPObjectStruct *matrix = AttrIDGetObjectObjAttrib(hidden->KernelObj, VRN_DSP_ATTR_OBJECT_MATRIX);
    ASSERT_NE(matrix, nullptr);
    EXPECT_STREQ(matrix->ObjName, "ObjectMatrix");
    EXPECT_EQ((*matrix->U.Mat)[3][1], 2.0);
    EXPECT_NE(AttrIDGetObjectStrAttrib(hidden->KernelObj, VRN_DSP_ATTR_OGL_PROPS), nullptr);

    // The matrix comes back when the kernel object is wrapped again.
    VrnDspDbObjectClass rewrapped(VPCopyObject(nullptr, hidden->KernelObj, TRUE),
                                  kVrnDspDbKindGeometry, nullptr, false, false);
    // A copy was wrapped, since the original kernel object still belongs to "Hidden". Position and
    // visibility both come from the attributes written by the sync.
    EXPECT_EQ(rewrapped.Matrix[3][1], 2.0);
    EXPECT_FALSE(rewrapped.IsVisible());

    // Called on the folder, this also clears the encoded properties of the objects inside it.
    folder->FreeEncodedPropsAttribs();
    EXPECT_EQ(AttrIDGetObjectStrAttrib(hidden->KernelObj, VRN_DSP_ATTR_OGL_PROPS), nullptr);
    EXPECT_EQ(AttrIDGetObjectStrAttrib(folder->KernelObj, VRN_DSP_ATTR_OGL_PROPS), nullptr);
}

TEST_F(VrnDspDbAttributeTest, HidingWritesTheInvisibleAttribute)
{
    // The attribute has the opposite sense of the argument: 0 writes a 1, and showing the object
    // removes the attribute instead of storing a 0.
    Object->SetVisible(0, false);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Object->KernelObj, VRN_DSP_ATTR_INVISIBLE), 1);
    Object->SetVisible(1, false);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Object->KernelObj, VRN_DSP_ATTR_INVISIBLE), VORN_ATTR_MISSING_INT);
}

TEST(VrnDspDbAttributes, AppendQuotedDependents)
{
    VPObjectStruct *object = VPGenStrObject("s", "v", nullptr);
    VrnDspAppendQuotedStrAttrib(object, "A", false);
    VrnDspAppendQuotedStrAttrib(object, "B", false);
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(object, VRN_DSP_ATTR_DEPENDENTS), "\"A\";\"B\"");
    // With true the text replaces the whole list and is stored without quotes; with false, as
    // above, it is quoted and joined on with a semicolon.
    VrnDspAppendQuotedStrAttrib(object, "C", true);
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(object, VRN_DSP_ATTR_DEPENDENTS), "C");
    VPFreeObject(object);
}

} // namespace
