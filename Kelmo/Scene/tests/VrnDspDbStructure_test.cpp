/*
 * Exercises the scene tree, in which a folder holds its children twice: as scene objects in
 * Children and as kernel objects in a list object. The tests add, insert, unlink, sort, replace
 * and delete, and a recursive check then compares both sides in order, together with the parent
 * pointers and the link from kernel object back to scene object. Further tests cover names and ids
 * given on entry, copies, flags and their attributes, redraw suspension and camera glyphs. The
 * fixture builds a new database for each test; hooks that a test installs itself must be removed
 * before it ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "VrnDspDbAttributes.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbNames.h"
#include "VrnDspDbTestFixture.h"
#include "VrnDspSceneHooks.h"
#include "vp.h"

namespace
{

using VrnDspDbStructure = VrnDspDbTest;

// Walks a folder's kernel list and its children side by side, at every depth.
void ExpectListMatchesChildren(const VrnDspDbObjectClass *Folder)
{
    const VPObjectStruct *list = Folder->KernelObj;
    // The lengths are compared first, so the loop below never asks the list for an index it does
    // not have. Objects whose kernel object is not a list skip this part.
    if (list != nullptr && list->ObjType == VP_OBJ_LIST_OBJ) {
        ASSERT_EQ(VPListObjectLength(list), static_cast<int>(Folder->Children.size()))
            << Folder->GetName();
        for (size_t i = 0; i < Folder->Children.size(); ++i)
            ASSERT_EQ(VPListObjectGet(list, static_cast<int>(i)), Folder->Children[i]->KernelObj)
                << Folder->GetName() << " child " << i;
    }
    for (const VrnDspDbObjectClass *child : Folder->Children) {
        ASSERT_EQ(child->Parent, Folder);
        // The link back from the kernel object must follow each edit too; a stale one would lead
        // to the wrong scene object.
        ASSERT_EQ(VrnDspDbObjectOf(child->KernelObj), child);
        ExpectListMatchesChildren(child);
    }
}

std::vector<VrnDspDbObjectClass *> Folders(VrnDspDbObjectClass *Root)
{
    // Root has to be among the results: the random test starts with an empty tree and still needs
    // one folder to pick.
    VrnDspDbObjectList all, folders;
    VrnDspDbCollectSubtree(Root, all);
    for (VrnDspDbObjectClass *object : all)
        if (object->KernelObj != nullptr && object->KernelObj->ObjType == VP_OBJ_LIST_OBJ)
            folders.push_back(object);
    return folders;
}

TEST_F(VrnDspDbStructure, KernelListFollowsTheChildrenThroughRandomEdits)
{
    // A fixed seed repeats the same edits on each run with the same standard library, so a
    // reported step can be reached again.
    std::mt19937 random(20261214);
    auto pick = [&random](size_t Count) {
        // Count must be at least 1, since Count - 1 would wrap around for 0. Callers check for
        // empty lists or add to the size first.
        return std::uniform_int_distribution<size_t>(0, Count - 1)(random);
    };
    std::vector<VrnDspDbObjectClass *> loose; // unlinked, waiting to be added again
    int made = 0;
    for (int step = 0; step < 400; ++step) {
        // Collected anew at each step, because the previous edit may have deleted, unlinked or
        // created folders and old pointers could dangle.
        std::vector<VrnDspDbObjectClass *> folders = Folders(Geometry());
        VrnDspDbObjectClass *folder = folders[pick(folders.size())];
        std::string name = "Obj" + std::to_string(made++);
        switch (pick(8)) {
        case 0:
            AddPoint(name.c_str(), folder);
            break;
        case 1: {
            double at[3] = {1.0, 2.0, 3.0};
            auto *object = new VrnDspDbObjectClass(VPGenPtObject(name.c_str(), at, nullptr),
                                                   kVrnDspDbKindGeometry, nullptr, false, false);
            // With three children the index runs from 0 to 4, so it can also lie one past the
            // append position; both lists must still agree on where the object went.
            folder->InsertChild(object, static_cast<int>(pick(folder->Children.size() + 2)));
            break;
        }
        case 2:
            folder->NewSubFolder();
            break;
        case 3:
            if (!folder->Children.empty()) {
                VrnDspDbObjectClass *child = folder->Children[pick(folder->Children.size())];
                child->Unlink();
                loose.push_back(child);
            }
            break;
        case 4:
            if (!loose.empty()) {
                VrnDspDbObjectClass *object = loose.back();
                loose.pop_back();
                // The target lies in the tree under Geometry and the loose object outside it, so a
                // folder can never be inserted into its own subtree.
                folder->InsertChild(object, static_cast<int>(pick(folder->Children.size() + 1)));
            }
            break;
        case 5:
            // Deletes a child that is still linked, without Unlink, so the destructor itself has
            // to take it out of both lists.
            if (!folder->Children.empty())
                delete folder->Children[pick(folder->Children.size())];
            break;
        case 6:
            Db->SortChildren(folder);
            break;
        case 7:
            if (!folder->Children.empty()) {
                double at[3] = {0.0, 0.0, 0.0};
                auto *replacement = new VrnDspDbObjectClass(VPGenPtObject(name.c_str(), at, nullptr),
                                                            kVrnDspDbKindGeometry, nullptr, false,
                                                            false);
                // The replaced child does not join the loose objects; the test leaves it to
                // ReplaceObject and does not touch it again.
                Db->ReplaceObject(folder->Children[pick(folder->Children.size())], replacement,
                                  kVrnDspNoFunctionId);
            }
            break;
        }
        ExpectListMatchesChildren(Geometry());
        // A failed ASSERT in the helper only returns from the helper. Without this check the loop
        // would go on editing a broken tree and the step would not be named.
        if (HasFatalFailure())
            FAIL() << "after step " << step;
    }
    // Loose objects are outside the tree, so tearing down the database does not reach them.
    for (VrnDspDbObjectClass *object : loose)
        delete object;
}

TEST_F(VrnDspDbStructure, SortingPutsUpperCaseFirstInBothLists)
{
    for (const char *name : {"alpha", "Zeta", "beta", "Alpha"})
        AddPoint(name);
    Db->SortChildren(Geometry());
    std::vector<std::string> names;
    // Names under Geometry end in "_@" and an id that depends on the counter, so only the part
    // before it is compared. Upper case sorts first because 'Z' (90) is below 'a' (97).
    for (VrnDspDbObjectClass *child : Geometry()->Children)
        names.push_back(child->GetName().substr(0, child->GetName().find("_@")));
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Zeta", "alpha", "beta"}));
    ExpectListMatchesChildren(Geometry());
}

TEST_F(VrnDspDbStructure, NewObjectsUnderGeometryGetUniqueNames)
{
    struct SystemVariables : VrnDspSceneInterpHooks {
        bool IsSystemVariable(const char *Name) override { return std::string(Name) == "VIEW_MAT"; }
    } interpreter;
    VrnDspSetInterpHooks(&interpreter);

    VrnDspDbObjectClass *box = AddPoint("Box");
    EXPECT_EQ(box->GetName(), VrnDspDbMakeUniqueName("Box", box->UniqueId, false));
    // A system variable keeps its bare name and gets no id, whereas a name that already carries
    // one keeps it and passes it on as UniqueId.
    VrnDspDbObjectClass *view = AddPoint("VIEW_MAT");
    EXPECT_EQ(view->GetName(), "VIEW_MAT");
    EXPECT_EQ(view->UniqueId, -1);
    VrnDspDbObjectClass *numbered = AddPoint("Cyl_@000777");
    EXPECT_EQ(numbered->GetName(), "Cyl_@000777");
    EXPECT_EQ(numbered->UniqueId, 777);
    // A null name is treated as "NONE" before the id is appended.
    VrnDspDbObjectClass *unnamed = AddPoint(nullptr);
    EXPECT_EQ(unnamed->GetName(), VrnDspDbMakeUniqueName("NONE", unnamed->UniqueId, false));

    // The hooks object is local to this test, so the global pointer to it has to be cleared here.
    VrnDspSetInterpHooks(nullptr);
}

TEST_F(VrnDspDbStructure, CopiesTakeNewIdsAndFreshNamesDownTheTree)
{
    auto *folder = new VrnDspDbObjectClass(VPGenListObject("Folder", nullptr, nullptr),
                                           kVrnDspDbKindGeometry, Geometry(), true, false);
    Geometry()->AddChild(folder, false);
    VrnDspDbObjectClass *point = AddPoint("Pt", folder);
    folder->Matrix[3][0] = 4.0;

    // The copy is not added to a folder, so the unique_ptr owns it. The text before the id is kept
    // and only the number changes: a copy of "Folder_@000012" could be "Folder_@000013", and its
    // children are renumbered likewise.
    std::unique_ptr<VrnDspDbObjectClass> copy(folder->Clone());
    EXPECT_NE(copy->UniqueId, folder->UniqueId);
    EXPECT_EQ(copy->GetName(), VrnDspDbMakeUniqueName("Folder", copy->UniqueId, false));
    EXPECT_NE(copy->KernelObj, folder->KernelObj);
    EXPECT_EQ(copy->Matrix[3][0], 4.0);
    ASSERT_EQ(copy->Children.size(), 1u);
    VrnDspDbObjectClass *pointCopy = copy->Children[0];
    EXPECT_NE(pointCopy->UniqueId, point->UniqueId);
    EXPECT_EQ(pointCopy->GetName(), VrnDspDbMakeUniqueName("Pt", pointCopy->UniqueId, false));
    EXPECT_EQ(pointCopy->Parent, copy.get());
    ExpectListMatchesChildren(copy.get());
    // The original is untouched.
    EXPECT_EQ(folder->Children[0], point);
    ExpectListMatchesChildren(Geometry());
}

namespace {

// The frame's redraw switch, with every change it is asked for.
class SuspendRecordingFrame : public VrnDspSceneFrameHooks
{
  public:
    bool RedrawSuspended() override { return Suspended; }
    void SetRedrawSuspended(bool Value) override
    {
        Suspended = Value;
        // Each call is recorded, even one that sets the value already in force.
        Changes.push_back(Value);
    }
    bool Suspended = false;
    std::vector<bool> Changes;
};

} // namespace

TEST_F(VrnDspDbStructure, BuildingChildrenFromAListSuspendsRedrawAndRestoresIt)
{
    SuspendRecordingFrame frame;
    VrnDspSetFrameHooks(&frame);
    // Both starting states are needed: code that simply switched redraw back on at the end would
    // pass with false and fail with true.
    for (bool before : {false, true}) {
        SCOPED_TRACE(before);
        frame.Suspended = before;
        frame.Changes.clear();
        const double at[3] = {0, 0, 0};
        VPObjectStruct *list = VPGenListObject("Pair", nullptr, nullptr);
        VPListObjectAppend(list, VPGenPtObject("A", at, nullptr));
        VPListObjectAppend(list, VPGenPtObject("B", at, nullptr));
        // The constructor turns the list's elements into children, and that is when redraw is
        // suspended. Two calls are expected, true and then the earlier value, even if redraw was
        // suspended already. The folder is freed after the checks, so its destruction cannot
        // disturb them.
        std::unique_ptr<VrnDspDbObjectClass> folder(
            new VrnDspDbObjectClass(list, kVrnDspDbKindGeometry, nullptr, true, false));
        EXPECT_EQ(folder->Children.size(), 2u);
        EXPECT_EQ(frame.Changes, (std::vector<bool>{true, before}));
        EXPECT_EQ(frame.Suspended, before);
    }
    VrnDspSetFrameHooks(nullptr);
}

TEST_F(VrnDspDbStructure, DeletingAChildTakesItsKernelObjectOutOfTheList)
{
    VrnDspDbObjectClass *a = AddPoint("A");
    VrnDspDbObjectClass *b = AddPoint("B");
    VrnDspDbObjectClass *c = AddPoint("C");
    // Removing the middle child shows that the remaining two close up and keep their order.
    delete b;
    ASSERT_EQ(Geometry()->Children.size(), 2u);
    EXPECT_EQ(Geometry()->Children[0], a);
    EXPECT_EQ(Geometry()->Children[1], c);
    ExpectListMatchesChildren(Geometry());
}

TEST_F(VrnDspDbStructure, LeavesRefuseChildren)
{
    VrnDspDbObjectClass *leaf = AddPoint("Leaf");
    double at[3] = {0, 0, 0};
    auto *child = new VrnDspDbObjectClass(VPGenPtObject("Child", at, nullptr), kVrnDspDbKindGeometry,
                                          nullptr, false, false);
    // A refused child still belongs to the caller, which is why the test deletes it at the end.
    EXPECT_FALSE(leaf->AddChild(child, false));
    EXPECT_FALSE(leaf->InsertChild(child, 0));
    EXPECT_TRUE(Log.Has("Attempt to add a child to a leaf node ignored.\n", 2));
    EXPECT_TRUE(leaf->Children.empty());
    delete child;
}

TEST_F(VrnDspDbStructure, UnlinkedObjectsKeepTheirKernelObjectAndCanComeBack)
{
    VrnDspDbObjectClass *a = AddPoint("A");
    VPObjectStruct *kernel = a->KernelObj;
    // Unlinking takes the entry out of the parent's list but leaves the object its kernel object,
    // so the same pair can be added again.
    a->Unlink();
    EXPECT_EQ(a->KernelObj, kernel);
    EXPECT_EQ(VPListObjectLength(Geometry()->KernelObj), 0);
    EXPECT_TRUE(Geometry()->AddChild(a, false));
    ExpectListMatchesChildren(Geometry());
}

TEST_F(VrnDspDbStructure, FlagsQueryWith255AndReturnTheOldValue)
{
    VrnDspDbObjectClass *a = AddPoint("A");
    EXPECT_EQ(a->SetSelectable(kVrnDspQueryFlag, true), 1);
    EXPECT_EQ(a->SetSaveable(kVrnDspQueryFlag, true), 1);
    // Saveable is the default and is not written as an attribute; a query must not create one.
    // Only the real change below stores 0 on the kernel object.
    EXPECT_EQ(AttrIDGetObjectIntAttrib(a->KernelObj, VRN_DSP_ATTR_SAVEABLE), VORN_ATTR_MISSING_INT);
    EXPECT_EQ(a->SetSaveable(0, false), 1);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(a->KernelObj, VRN_DSP_ATTR_SAVEABLE), 0);
    EXPECT_EQ(a->SetSelectable(0, false), 1);
    EXPECT_FALSE(a->Selectable);
    EXPECT_EQ(a->SetPolygonsSelected(7), 0); // only 0 and 1 set
    EXPECT_FALSE(a->PolygonsSelected);
    // The three calls show the order: a query reports 1, setting 0 returns the old 1, and the next
    // query reports 0.
    EXPECT_EQ(a->SetVisible(kVrnDspQueryFlag, false), 1);
    EXPECT_EQ(a->SetVisible(0, false), 1);
    EXPECT_EQ(a->SetVisible(kVrnDspQueryFlag, false), 0);
    // Reading the mark also clears it, so a second call returns false.
    EXPECT_TRUE(a->TakeNewMark());
    EXPECT_FALSE(a->TakeNewMark());
}

TEST_F(VrnDspDbStructure, UnselectableAttributeSpreadsToChildren)
{
    VPObjectStruct *list = VPGenListObject("Group", nullptr, nullptr);
    double at[3] = {0, 0, 0};
    VPListObjectAppend(list, VPGenPtObject("In", at, nullptr));
    // Set on the kernel list before it is wrapped, so the flag comes from the attribute and not
    // from a setter. The point inside has no such attribute and takes the state from its group.
    AttrIDSetObjectIntAttrib(list, VRN_DSP_ATTR_UNSELECTABLE, 1);
    auto *group = new VrnDspDbObjectClass(list, kVrnDspDbKindGeometry, Geometry(), true, false);
    Geometry()->AddChild(group, false);
    EXPECT_FALSE(group->Selectable);
    ASSERT_EQ(group->Children.size(), 1u);
    EXPECT_FALSE(group->Children[0]->Selectable);
}

TEST_F(VrnDspDbStructure, GlyphPartsShowTheirCameraName)
{
    VPObjectStruct *glyph = VPGenListObject("Cam1", nullptr, nullptr);
    double at[3] = {0, 0, 0};
    VPListObjectAppend(glyph, VPGenPtObject("lens", at, nullptr));
    auto *camera = new VrnDspDbObjectClass(glyph, kVrnDspDbKindCamera, nullptr, false, false);
    ASSERT_EQ(camera->Children.size(), 1u);
    VrnDspDbObjectClass *part = camera->Children[0];
    // By default a part answers with the name of the camera it belongs to; passing true gives its
    // own kernel name.
    EXPECT_EQ(part->GetName(), "Cam1");
    EXPECT_EQ(part->GetName(true), "lens");
    // The search ignores case and returns the camera itself, although its part shows the same
    // name.
    EXPECT_EQ(camera->FindInSubtree("cam1"), camera);
    Scene->Cameras->AddChild(camera, false);
    // The walk up from the part stops at the camera and does not go on to the Cameras root; under
    // Geometry it finds nothing and gives null.
    EXPECT_EQ(part->GetCameraOrLightTop(), camera);
    EXPECT_EQ(Scene->Cameras->GetName(), "Cameras");
    EXPECT_EQ(Scene->GetName(), "Main");
    EXPECT_EQ(Geometry()->GetCameraOrLightTop(), nullptr);
}

TEST_F(VrnDspDbStructure, SubFoldersOnlyInsideGeometry)
{
    Geometry()->NewSubFolder();
    ASSERT_EQ(Geometry()->Children.size(), 1u);
    // Only the start of the name is compared, because the digits depend on the id counter.
    EXPECT_EQ(Geometry()->Children[0]->GetName().rfind("Folder_@", 0), 0u);
    Scene->Lights->NewSubFolder();
    EXPECT_TRUE(Log.Has("SubFolder: new sub folder could be inserted into geometry only.\n", 1));
    EXPECT_TRUE(Scene->Lights->Children.empty());
}

TEST(VrnDspDbFileExtension, TakesTheLastExtensionOfTheFileName)
{
    struct Case {
        const char *Path;
        const char *Expected;
    } cases[] = {
        {"scene.ktd", "ktd"},   {"part.b.gz", "b"},     {"part.vtd.Z", "vtd"},
        {"noext", "???"},       {"dir.d/noext", "???"}, {"a/b.c/x.igs", "igs"},
        {"only.gz", "???"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VrnDspDbFileExtension(c.Path), c.Expected) << c.Path;
}

} // namespace
