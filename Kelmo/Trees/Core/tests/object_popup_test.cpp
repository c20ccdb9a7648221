// The object popup menus as data (which entries each kind of object gets,
// from which window) and what the object commands do to a small scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "TreeTestFixture.h"
#include "VrnDspLog.h"
#include "VrnDspObjectCommands.h"
#include "VrnDspObjectCommandHost.h"
#include "VrnDspTestMode.h"
#include "geom.h"
#include "vp.h"

namespace
{

// Submenus stand as -1 followed by their ids, separators as 0.
using Ids = std::vector<int>;

// Reduces a popup menu to a list of ids so that a whole menu can be compared in one expectation.
// Shown keeps the builder's result of the latest PopupIds call, so check it before building
// another menu.
class ObjectPopupTest : public TreeTest
{
  protected:
    // Each call starts from an empty menu. For a popup on several objects, pass null as Object and
    // the targets in Objects.
    Ids PopupIds(int Origin, VrnDspDbObjectClass *Object, const VrnDspDbObjectList &Objects = {})
    {
        VrnDspMenuEntries menu;
        Shown = VrnDspBuildObjectPopupMenu(Origin, Object, Objects, menu);
        return VrnDspMenuIds(menu, true);
    }
    bool Shown = false;
};

// The parts shared by a leaf, a camera and a light.
const Ids kPrinting = {-1, 207, 208};
// This reads as a submenu with 210 and 209, a separator, then 212, 211, 214 and 213. Nothing marks
// where a submenu ends, so the ids joined after this part may still belong to it.
const Ids kTransformable = {-1, 210, 209, 0, 212, 211, 214, 213};
// Appends the parts in the order given and adds no separator of its own: {-1, 207} and {0, 205}
// give {-1, 207, 0, 205}. Every 0 between parts must therefore be written out.
Ids Join(std::initializer_list<Ids> Parts)
{
    Ids all;
    for (const Ids &part : Parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(ObjectPopupTest, EntriesFollowTheObjectsKind)
{
    VrnDspDbObjectClass *leaf = AddPoint("Leaf_@000061");
    // The comparison covers the complete list, so a new, missing or moved entry or separator in
    // the builder fails here and the expected ids must change with it.
    EXPECT_EQ(PopupIds(kVrnDspPopupFromHierarchy, leaf),
              Join({{-1, 261, 0, 228, 0, 230, 231, 234, 0, 235, 236, 0},
                    kTransformable,
                    {0, 216, 217, 0, 218, 219, 0, 221, 0, 220, 0},
                    kPrinting,
                    {0, 205, 0, 225, 0, 226, 227}}));
    // Without a remembered display state or a copied transform the two
    // paste entries are offered disabled.
    VrnDspMenuEntries menu;
    // The lookups below dereference their result, so they also rely on both entries being in the
    // menu, disabled or not.
    ASSERT_TRUE(VrnDspBuildObjectPopupMenu(kVrnDspPopupFromHierarchy, leaf, {}, menu));
    EXPECT_FALSE(VrnDspFindMenuEntry(menu, 236)->Enabled);
    EXPECT_FALSE(VrnDspFindMenuEntry(menu, 219)->Enabled);
    // The visible leaf's list above has 205 and no 204; hiding the leaf must bring 204 in. The
    // comma expression rebuilds the menu before the lookup reads it.
    leaf->SetVisible(0, false);
    EXPECT_NE(VrnDspFindMenuEntry(
                  (VrnDspBuildObjectPopupMenu(kVrnDspPopupFromHierarchy, leaf, {}, menu), menu),
                  204),
              nullptr);

    VrnDspDbObjectClass *folder = AddFolder("Folder_@000062");
    // Compared with a leaf, a folder gains 232, 215, 248 and 249, loses the group 212, 211, 214,
    // 213, and offers 204 and 205 together. The window it is opened from changes only the tail.
    const Ids folderHead = Join({{-1, 261, 0, 228, 0, 230, 231, 234, 0, 235, 236, 232, 0},
                                 {-1, 210, 209, 215, 0, 216, 217, 0, 221, 0, 220, 0},
                                 kPrinting,
                                 {0, 204, 205, 0, 225, 0, 226, 227, 0, 248, 249, 0}});
    EXPECT_EQ(PopupIds(kVrnDspPopupFromHierarchy, folder), Join({folderHead, {240, 241, 0, 229}}));
    EXPECT_EQ(PopupIds(kVrnDspPopupFromDependency, folder), Join({folderHead, {242, 243, 0, 244}}));

    // A plain point serves as the kernel object, since the entries follow the kind of the database
    // object. Camera and light share one list, and only the camera has 258 and 259 before the
    // closing 175.
    auto *camera = new VrnDspDbObjectCameraClass(Point("Lens_@000063"), nullptr, false, false);
    Scene->Cameras->AddChild(camera, false);
    const Ids cameraOrLight = Join({{-1, 228, 0, 231, 233, 234, 0},
                                    kTransformable,
                                    {0, 221, 0, 220, 0},
                                    kPrinting,
                                    {0, 205, 0, 225, 0, 226, 227, 0}});
    EXPECT_EQ(PopupIds(kVrnDspPopupFromHierarchy, camera), Join({cameraOrLight, {258, 259, 175}}));
    auto *light = new VrnDspDbObjectLightClass(Point("Bulb_@000064"), nullptr, false, false);
    Scene->Lights->AddChild(light, false);
    EXPECT_EQ(PopupIds(kVrnDspPopupFromHierarchy, light), Join({cameraOrLight, {175}}));

    EXPECT_EQ(PopupIds(kVrnDspPopupFromHierarchy, Scene),
              Join({kPrinting, {0, 226, 227, 0, 250, 0, 263, 0, 233}}));
    // The Cameras container: a camera may be pasted into it.
    EXPECT_EQ(PopupIds(kVrnDspPopupFromHierarchy, Scene->Cameras.get()),
              Join({{260, 0, 226, 227, -1, 232, 0}, kPrinting}));
    EXPECT_EQ(PopupIds(kVrnDspPopupFromHierarchy, Db->Grid.get()), Ids({175}));
}

TEST_F(ObjectPopupTest, SeveralObjectsMustBeGeometryOfOneClass)
{
    VrnDspDbObjectClass *a = AddPoint("A_@000071");
    VrnDspDbObjectClass *b = AddPoint("B_@000072");
    VrnDspDbObjectClass *folder = AddFolder("Folder_@000073");
    // Two leaves and one folder are enough to refuse the whole popup. The builder reports this
    // through its result and a warning.
    PopupIds(kVrnDspPopupFromHierarchy, nullptr, {a, b, folder});
    EXPECT_FALSE(Shown);
    EXPECT_TRUE(Log.Has("Popup menu of multiple objects is supported only if all objects are "
                        "either leafs or folders.\n",
                        kKelmoLogWarning));
    // The point and the camera are both created as non-containers, so the leaf-or-folder rule
    // cannot refuse them and the geometry rule has to.
    auto *camera = new VrnDspDbObjectCameraClass(Point("Lens_@000074"), nullptr, false, false);
    Scene->Cameras->AddChild(camera, false);
    PopupIds(kVrnDspPopupFromHierarchy, nullptr, {a, camera});
    EXPECT_FALSE(Shown);
    EXPECT_TRUE(Log.Has("Popup menu of multiple objects is supported only if all objects are of "
                        "geometry type.\n",
                        kKelmoLogWarning));

    // Several folders: no rename, no sub folder, no configured entries.
    VrnDspDbObjectClass *second = AddFolder("Folder_@000075");
    // 228, 248, 249 and 261 do appear for a single folder, so their absence comes from the number
    // of targets. The single 210 shows that entries are not repeated for each object.
    const Ids ids = PopupIds(kVrnDspPopupFromHierarchy, nullptr, {folder, second});
    EXPECT_TRUE(Shown);
    for (int absent : {228, 248, 249, 261, 212})
        EXPECT_EQ(std::count(ids.begin(), ids.end(), absent), 0) << absent;
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 210), 1);
}

TEST_F(ObjectPopupTest, ObjectCommandsActOnTheTargets)
{
    VrnDspDbObjectClass *folder = AddFolder("Folder_@000081");
    VrnDspDbObjectClass *leaf = AddPoint("Leaf_@000082");

    VrnDspDoObjectAction(kVrnDspCmdHide, {leaf});
    EXPECT_FALSE(leaf->IsVisible());
    EXPECT_EQ(VrnDspLastToggledObject(), leaf);
    VrnDspDoObjectAction(kVrnDspCmdShow, {leaf});
    EXPECT_TRUE(leaf->IsVisible());

    VrnDspDoObjectAction(kVrnDspCmdCopy, {leaf});
    // The size is asserted before the child is indexed, here and after the paste. The pasted child
    // must be a new object, because the leaf itself stays under the Geometry root.
    ASSERT_EQ(Db->CopyBuffer.size(), 1U);
    VrnDspDoObjectAction(kVrnDspCmdPaste, {folder});
    ASSERT_EQ(folder->Children.size(), 1U);
    EXPECT_NE(folder->Children[0], leaf);

    // The active scene and its Geometry root are never cut or copied.
    Db->CopyBuffer.clear();
    // The buffer was emptied first, so finding it still empty after both refusals proves that
    // neither object got in.
    VrnDspDoObjectAction(kVrnDspCmdCut, {Geometry()});
    EXPECT_TRUE(Log.Has("Un selectable object cannot be cut.\n", kKelmoLogError));
    VrnDspDoObjectAction(kVrnDspCmdCopy, {Scene});
    EXPECT_TRUE(Log.Has("Un selectable object cannot be copied.\n", kKelmoLogError));
    EXPECT_TRUE(Db->CopyBuffer.empty());

    // A moved object gets its matrix back to the unit one.
    VornHmgnMatType moved;
    MatGenMatTrans(1.0, 2.0, 3.0, moved);
    leaf->SetMatrix(moved, false);
    // The translation sits in the fourth row of the matrix, so now[3][0] and now[3][2] would still
    // read 1 and 3 if the reset did nothing.
    VrnDspRunPopupObjectCommand(kVrnDspCmdResetTransform, {leaf});
    VornHmgnMatType now;
    leaf->GetWorldMatrix(now);
    EXPECT_DOUBLE_EQ(now[3][0], 0.0);
    EXPECT_DOUBLE_EQ(now[3][2], 0.0);

    // The target list is built before anything is deleted and names both the folder and the child
    // inside it, so the command has to cope with a target whose parent is deleted in the same run.
    VrnDspDoObjectAction(kVrnDspCmdDelete, {folder, folder->Children[0], leaf});
    EXPECT_TRUE(Geometry()->Children.empty());

    VrnDspDoObjectAction(kVrnDspCmdGroupSelection, {});
    EXPECT_TRUE(Log.Has("Object selection not supported.\n", kKelmoLogError));
}

// Which panels the commands asked for.
class PanelRecordingHost : public VrnDspObjectCommandHost
{
  public:
    // Returning true reports the panel as opened. Only the kind and name are kept, so the test
    // compares values and not pointers.
    bool OpenObjectPanel(int Kind, VrnDspDbObjectClass *, const std::string &Name) override
    {
        Panels.emplace_back(Kind, Name);
        return true;
    }
    std::vector<std::pair<int, std::string>> Panels;
};

TEST_F(ObjectPopupTest, RenameDuplicateAndOptionPanels)
{
    VrnDspDbObjectClass *leaf = AddPoint("Leaf_@000085");
    // The queued answer stands in for what the user would type. Only "Leaf" is replaced; the id
    // suffix _@000085 stays with the object.
    VrnDspTestMode::QueueAnswer("Cube");
    VrnDspRunPopupObjectCommand(kVrnDspCmdRename, {leaf});
    EXPECT_EQ(leaf->GetName(), "Cube_@000085");
    VrnDspTestMode::ClearAnswers();

    VrnDspDoObjectAction(kVrnDspCmdDuplicate, {leaf});
    // The copy goes beside its source under the Geometry root. The count is checked again after
    // the refused root duplicate to show that nothing was added.
    ASSERT_EQ(Geometry()->Children.size(), 2u);
    EXPECT_NE(Geometry()->Children[1], leaf);
    VrnDspDoObjectAction(kVrnDspCmdDuplicate, {Geometry()});
    EXPECT_TRUE(Log.Has("Root object cannot be duplicated.\n", kKelmoLogError));
    EXPECT_EQ(Geometry()->Children.size(), 2u);

    PanelRecordingHost host;
    VrnDspSetObjectCommandHost(&host);
    auto *folder = new VrnDspDbObjectClass(nullptr, kVrnDspDbKindGeometry, nullptr, true, false);
    Geometry()->AddChild(folder, false);
    VrnDspDoObjectAction(kVrnDspCmdOptionPanel, {folder}); // no kernel object: nothing
    VrnDspDoObjectAction(kVrnDspCmdOptionPanel, {Db->Grid.get()});
    VrnDspDoObjectAction(kVrnDspCmdOptionPanel, {leaf});
    // The host is a local of this test, so it must be unregistered before it goes out of scope.
    // Three requests were made, but the expected list holds two panels.
    VrnDspSetObjectCommandHost(nullptr);
    using Panel = std::pair<int, std::string>;
    EXPECT_EQ(host.Panels, (std::vector<Panel>{{kVrnDspDbKindGrid, Db->Grid->GetName()},
                                               {kVrnDspDbKindGeometry, "Cube_@000085"}}));
}

TEST_F(ObjectPopupTest, AnObjectBeingTransformedOffersOnlyStop)
{
    VrnDspDbObjectClass *leaf = AddPoint("Leaf_@000086");
    // The selection is undone at the end of the test, so the leaf is no longer being transformed
    // when the fixture is torn down.
    leaf->SelectForTransform(true, 1);
    VrnDspMenuEntries menu;
    ASSERT_TRUE(VrnDspBuildObjectPopupMenu(kVrnDspPopupFromView, leaf, {}, menu));
    const VrnDspMenuEntry *transformation = nullptr;
    for (const VrnDspMenuEntry &entry : menu)
        if (entry.IsSubmenu() && entry.Label == "Transformation")
            transformation = &entry;
    // The submenu is found by its label, so renaming "Transformation" in the builder stops the
    // test here, before the null pointer is used.
    ASSERT_NE(transformation, nullptr);
    EXPECT_EQ(VrnDspMenuIds(transformation->Submenu, true), Ids({215}));
    leaf->SelectForTransform(false, 0);
}

} // namespace
