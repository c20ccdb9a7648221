/*
 * Switches the drawing of scene objects between solid and not solid, and checks both the returned
 * state and the flags on each object. The toggle acts on the selected objects, or on the whole
 * scene when nothing is selected. If any of them is not solid, all become solid and the result is
 * true; if all are solid, all are switched off and the result is false. An empty optional means
 * there was nothing to switch.
 */
#include <gtest/gtest.h>

#include "VrnDspDbDisplayProps.h"
#include "VrnDspDbTestFixture.h"
#include "VrnDspSelectionList.h"
#include "VrnDspShadingToggle.h"
#include "vp.h"

namespace
{

class ShadingToggleTest : public VrnDspDbTest
{
  protected:
    VrnDspDbObjectClass *AddTriangle(const char *Name, bool Solid, VrnDspDbObjectClass *Folder = nullptr)
    {
        auto *object = new VrnDspDbObjectClass(MakeTriangle(Name, 1.0), kVrnDspDbKindGeometry, nullptr,
                                               false, false);
        (Folder != nullptr ? Folder : Geometry())->AddChild(object, false);
        object->OglProps.Edit().DrwSolid.Value = Solid ? 1 : 0;
        // Polygon drawing starts off, so finding it on after a toggle shows that the toggle turned
        // it on.
        object->OglProps.Edit().DrwPgns.Value = 0;
        object->DrawState.RbPgns = false;
        return object;
    }
    static bool Solid(const VrnDspDbObjectClass *Object) { return Object->OglProps->DrwSolid.GetValue(); }
};

} // namespace

TEST_F(ShadingToggleTest, WithNothingSelectedTheWholeSceneSwitchesBackAndForth)
{
    // The scene has no objects yet.
    EXPECT_EQ(VrnDspToggleShading(*Db), std::nullopt);

    VrnDspDbObjectClass *a = AddTriangle("A", false);
    VrnDspDbObjectClass *b = AddTriangle("B", true);
    // Not all solid: all become solid, with their polygons drawn.
    EXPECT_EQ(VrnDspToggleShading(*Db), std::optional<bool>(true));
    for (const VrnDspDbObjectClass *object : {a, b}) {
        EXPECT_TRUE(Solid(object)) << object->GetName();
        EXPECT_TRUE(object->OglProps->DrwPgns.GetValue()) << object->GetName();
        // Holds for B too, which was already solid but had its polygons off.
        EXPECT_TRUE(object->DrawState.LstNeedsUpd) << object->GetName();
    }

    EXPECT_EQ(VrnDspToggleShading(*Db), std::optional<bool>(false));
    EXPECT_FALSE(Solid(a));
    EXPECT_FALSE(Solid(b));
}

TEST_F(ShadingToggleTest, OnlyTheSelectionSwitchesAndAFolderStandsForItsObjects)
{
    VrnDspDbObjectClass *a = AddTriangle("A", false);
    VrnDspDbObjectClass *b = AddTriangle("B", false);
    Geometry()->NewSubFolder();
    VrnDspDbObjectClass *folder = Geometry()->Children.back();
    // The new folder is taken as the last child. If it had not been appended, that child would be
    // B.
    ASSERT_NE(folder, b);
    VrnDspDbObjectClass *inside = AddTriangle("Inside", false, folder);

    Db->ObjectSelection->AddObject(a, true);
    EXPECT_EQ(VrnDspToggleShading(*Db), std::optional<bool>(true));
    EXPECT_TRUE(Solid(a));
    EXPECT_FALSE(Solid(b));
    EXPECT_FALSE(Solid(inside));

    Db->ObjectSelection->AddObject(folder, true);
    // A is solid by now and the object in the folder is not, so the mixed selection turns solid
    // and A stays as it is.
    EXPECT_EQ(VrnDspToggleShading(*Db), std::optional<bool>(true));
    EXPECT_TRUE(Solid(a));
    EXPECT_TRUE(Solid(inside));
    EXPECT_FALSE(Solid(b));
    Db->ObjectSelection->Clear();
}
