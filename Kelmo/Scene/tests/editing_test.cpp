// Object editing: the deletion guard, cut/copy/paste through the copy
// buffer, renaming with children, dependents and the script, new scenes.
#include "VrnDspDbTestFixture.h"

#include <set>

#include "VrnDspDbAttributes.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbDependencies.h"
#include "VrnDspDbEditingHooks.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbNames.h"
#include "VrnDspLog.h"

namespace
{

// The script of the active scene as the frame would keep it.
class ScriptHooks : public VrnDspDbEditingHooks
{
  public:
    // Using the real whole-word replacement lets the rename test check the script text itself and
    // not just that the hook was called.
    void ReplaceInScript(const char *OldName, const char *NewName) override
    {
        Script = VrnDspReplaceWholeWord(Script, OldName, NewName);
    }
    void RemoveAntNestObject(const char *Name) override { RemovedFromAntNest.push_back(Name); }
    void DeleteItem(VrnDspTreeItemId Item) override { DeletedItems.push_back(Item); }
    std::string Script;
    std::vector<std::string> RemovedFromAntNest;
    std::vector<VrnDspTreeItemId> DeletedItems;
};

// The fixture adds recording hooks to the database fixture, together with helpers that build
// cameras, lights and folders. The pointers the helpers return are for looking at the objects; the
// scene tree holds them.
class Editing : public VrnDspDbTest
{
  protected:
    void SetUp() override
    {
        // The base set-up comes first and the hooks are installed on top of it; TearDown undoes
        // this in the reverse order, so nothing the base does while closing down reaches Hooks.
        VrnDspDbTest::SetUp();
        VrnDspSetEditingHooks(&Hooks);
    }
    void TearDown() override
    {
        VrnDspSetEditingHooks(nullptr);
        VrnDspDbTest::TearDown();
    }

    VrnDspDbObjectClass *AddCamera(VrnDspDbObjectSceneClass *Into, const char *Name)
    {
        auto *camera = new VrnDspDbObjectCameraClass(nullptr, nullptr, false, true);
        camera->SetName(Name);
        // InsertObject places the camera by its kind in the given scene, where the tests find it
        // under Cameras.
        Db->InsertObject(camera, kVrnDspDbKindCamera, Into, kVrnDspNoFunctionId);
        return camera;
    }
    VrnDspDbObjectClass *AddLight(VrnDspDbObjectSceneClass *Into, const char *Name)
    {
        auto *light = new VrnDspDbObjectLightClass(nullptr, nullptr, false, true);
        light->SetName(Name);
        Db->InsertObject(light, kVrnDspDbKindLight, Into, kVrnDspNoFunctionId);
        return light;
    }
    VrnDspDbObjectClass *AddFolder(const char *Name, VrnDspDbObjectClass *Into = nullptr)
    {
        // A folder is an object over a kernel list with its list flag set. It is added directly to
        // its parent, without InsertObject, and goes to the geometry folder when no parent is
        // given.
        auto *folder = new VrnDspDbObjectClass(VPGenListObject(Name, nullptr, nullptr),
                                               kVrnDspDbKindGeometry, nullptr, true, false);
        (Into != nullptr ? Into : Geometry())->AddChild(folder, false);
        return folder;
    }
    bool Logged(const std::string &Text) { return Log.Has(Text, kKelmoLogError); }

    ScriptHooks Hooks;
};

TEST_F(Editing, TheDeletionGuardRefusesWithItsMessages)
{
    AddCamera(Scene, "OnlyCam");
    AddLight(Scene, "OnlyLight");
    // This object has no parent, so there is no way up from it to a scene.
    VrnDspDbObjectClass loose(VPGenListObject("Loose", nullptr, nullptr), kVrnDspDbKindGeometry,
                              nullptr, true, false);
    // These axes are a local object and not the ones the database holds, so the guard has to know
    // them by their kind.
    VrnDspDbObjectClass axes(nullptr, kVrnDspDbKindAxes, nullptr, false, false);
    // The scene holds one camera and one light, and the database one scene, so each of them is the
    // last of its kind. The scene is also the active one, but the message about the last scene
    // comes first.
    const std::pair<VrnDspDbObjectClass *, const char *> refusals[] = {
        {&axes, "Cannot delete the axes.\n"},
        {Db->Grid.get(), "Cannot delete the grid.\n"},
        {&loose, "Failed to identify the scene of the object to be deleted. Aborted.\n"},
        {Geometry(), "Cannot delete the geometry folder.\n"},
        {Scene->Cameras.get(), "Cannot delete the cameras' folder.\n"},
        {Scene->Cameras->Children[0], "Cannot Remove the last Camera.\n"},
        {Scene->Lights.get(), "Cannot delete the light Sources' folder.\n"},
        {Scene->Lights->Children[0], "Cannot delete the last light Source.\n"},
        {Scene, "Cannot delete the last scene.\n"},
    };
    for (const auto &[object, message] : refusals) {
        SCOPED_TRACE(message);
        // Without this a message left by an earlier row could satisfy the check of a later one.
        Log.Lines.clear();
        EXPECT_FALSE(Db->CanDeleteObject(object));
        EXPECT_TRUE(Logged(message));
        // DeleteObject has to ask the guard itself. Null alone does not prove a refusal, because
        // deleting a scene in the next test returns null as well; two of the objects are locals
        // that must not be deleted at all.
        EXPECT_EQ(Db->DeleteObject(object, false, true), nullptr);
    }
    // With a second scene the first is no longer the last, so the guard gets as far as the message
    // about the active scene.
    Db->NewScene("Other", 1);
    Log.Lines.clear();
    EXPECT_FALSE(Db->CanDeleteObject(Scene));
    EXPECT_TRUE(Logged("Cannot delete the active scene.\n"));
    EXPECT_EQ(Scene->Cameras->Children.size(), 1u);
}

TEST_F(Editing, DeletingASceneTakesItsLastCameraAndLightWithoutAMessage)
{
    VrnDspDbObjectSceneClass *other = Db->NewScene("Other", 1);
    // Deleted one by one, this camera and this light would be refused as the last ones; deleting
    // their scene must not run into that rule.
    AddCamera(other, "Cam");
    AddLight(other, "Lamp");
    AddPoint("Dot", other->GeomRoot.get());
    // Messages from building the scene do not count, so the log is emptied just before the
    // deletion.
    Log.Lines.clear();
    EXPECT_EQ(Db->DeleteObject(other, true, true), nullptr);
    EXPECT_EQ(Db->Scenes.size(), 1u);
    for (const auto &line : Log.Lines)
        EXPECT_NE(line.second, kKelmoLogError) << line.first;
}

TEST_F(Editing, ACutRefusedForOneObjectCutsNothing)
{
    VrnDspDbObjectClass *a = AddPoint("A");
    VrnDspDbObjectClass *b = AddPoint("B");
    Db->CopyToBuffer({a});
    ASSERT_EQ(Db->CopyBuffer.size(), 1u);
    // The address is kept to show later that the buffer still holds the same object and was not
    // emptied and filled again.
    VrnDspDbObjectClass *held = Db->CopyBuffer.front().get();
    Db->NewScene("Other", 1);
    // The object that is refused stands last, behind two that could be cut. Nothing is removed
    // only if the whole list is checked before the first cut.
    Db->Cut({a, b, Scene});
    EXPECT_TRUE(Logged("Cannot delete the active scene.\n"));
    EXPECT_EQ(Geometry()->Children.size(), 2u);
    ASSERT_EQ(Db->CopyBuffer.size(), 1u);
    EXPECT_EQ(Db->CopyBuffer.front().get(), held);
}

TEST_F(Editing, CopyAFolderAndPasteTwiceGivesDistinctIds)
{
    VrnDspDbObjectClass *folder = AddFolder("Box");
    AddPoint("P", folder);
    AddPoint("Q", folder);
    VrnDspDbObjectClass *target = AddFolder("Target");
    Db->CopyToBuffer({folder});
    // Pasting twice works because each paste inserts a copy and leaves the buffer's own object in
    // place, as the buffer size below confirms.
    ASSERT_TRUE(Db->Paste(target));
    ASSERT_TRUE(Db->Paste(target));
    EXPECT_EQ(Db->CopyBuffer.size(), 1u);
    ASSERT_EQ(target->Children.size(), 2u);
    VrnDspDbObjectList all;
    VrnDspDbCollectSubtree(Geometry(), all);
    std::set<int64_t> ids;
    std::set<std::string> names;
    for (VrnDspDbObjectClass *object : all) {
        ids.insert(object->UniqueId);
        names.insert(object->GetName());
    }
    // A set drops duplicates, so equal sizes mean that no two objects in the whole tree share an
    // id, or in the next check a name.
    EXPECT_EQ(ids.size(), all.size());
    EXPECT_EQ(names.size(), all.size());
    // The kernel lists follow the objects.
    EXPECT_EQ(VPListObjectLength(target->KernelObj), 2);
    // The second box has its own two points in its kernel list too, so the copy goes down through
    // the children.
    EXPECT_EQ(VPListObjectLength(target->Children[1]->KernelObj), 2);
    EXPECT_EQ(target->Children[0]->Root, target->Root);
}

TEST_F(Editing, PasteRefusesALeafAndTakesAnEmptyFolder)
{
    VrnDspDbObjectClass *point = AddPoint("P");
    // The curve is made with its list flag off, which makes it a leaf. The empty folder has no
    // children either, so the refusal must go by the flag and not by the number of children.
    VrnDspDbObjectClass *curve = new VrnDspDbObjectClass(MakeSegment("Curve", 1.0),
                                                         kVrnDspDbKindGeometry, nullptr, false, false);
    Geometry()->AddChild(curve, false);
    VrnDspDbObjectClass *empty = AddFolder("Empty");
    Db->CopyToBuffer({point});
    EXPECT_FALSE(Db->Paste(curve));
    EXPECT_TRUE(Logged("Paste: Cannot paste an object to a leaf object.\n"));
    EXPECT_TRUE(Db->Paste(empty));
    EXPECT_EQ(empty->Children.size(), 1u);
}

TEST_F(Editing, PasteRenamesTheRecordedNameAndDropsDependents)
{
    VrnDspDbObjectClass *base = AddPoint("Base");
    VrnDspDbObjectClass *made = AddPoint("Made");
    const std::string madeName = made->GetName();
    const std::string baseName = base->GetName();
    // The coding names the object itself, then its parameter, then a longer name that begins with
    // the object's own. Pasting may change the first alone.
    AttrIDSetObjectStrAttrib(made->KernelObj, VRN_DSP_ATTR_PARAMS,
                             ("FMaker;G\"" + madeName + "\";\"" + baseName + "\";\"" + madeName +
                              "x\"")
                                 .c_str());
    // The copy must not take this over, since the object listed here was built from the original
    // and not from the copy.
    AttrIDSetObjectStrAttrib(made->KernelObj, VRN_DSP_ATTR_DEPENDENTS, "\"Other\"");
    Db->CopyToBuffer({made});
    ASSERT_TRUE(Db->Paste(Geometry()));
    // A pasted object goes to the end of the children.
    VrnDspDbObjectClass *pasted = Geometry()->Children.back();
    const std::string name = pasted->GetName();
    EXPECT_EQ(std::string(AttrIDGetObjectStrAttrib(pasted->KernelObj, VRN_DSP_ATTR_PARAMS)),
              "FMaker;G\"" + name + "\";\"" + baseName + "\";\"" + madeName + "x\"");
    EXPECT_EQ(AttrIDGetObjectStrAttrib(pasted->KernelObj, VRN_DSP_ATTR_DEPENDENTS), nullptr);
    // Nothing in the test linked Base to Made, so the entry found here was added by the paste,
    // under the copy's new name.
    EXPECT_NE(std::string(AttrIDGetObjectStrAttrib(base->KernelObj, VRN_DSP_ATTR_DEPENDENTS))
                  .find(name),
              std::string::npos);
}

TEST_F(Editing, CuttingASceneMovesItWholeAndPasteBringsItBack)
{
    VrnDspDbObjectSceneClass *other = Db->NewScene("Other", 1);
    AddCamera(other, "Cam");
    AddLight(other, "Lamp");
    VrnDspDbObjectClass *folder = AddFolder("Box", other->GeomRoot.get());
    AddPoint("P", folder);
    Db->Cut({other});
    ASSERT_EQ(Db->Scenes.size(), 1u);
    ASSERT_EQ(Db->CopyBuffer.size(), 1u);
    // The target is the geometry folder of the remaining scene, yet a scene from the buffer goes
    // back into the list of scenes.
    ASSERT_TRUE(Db->Paste(Geometry()));
    ASSERT_EQ(Db->Scenes.size(), 2u);
    VrnDspDbObjectSceneClass *back = Db->Scenes[1].get();
    EXPECT_EQ(back->GetSceneName(), "Other");
    EXPECT_EQ(back->Cameras->Children.size(), 1u);
    EXPECT_EQ(back->Lights->Children.size(), 1u);
    ASSERT_EQ(back->GeomRoot->Children.size(), 1u);
    EXPECT_EQ(back->GeomRoot->Children[0]->Children.size(), 1u);
    // The hook hears of the scene by name once, and not of the objects inside it.
    EXPECT_EQ(Hooks.RemovedFromAntNest, std::vector<std::string>{"Other"});
}

TEST_F(Editing, RenameWithChildrenNumbersChildrenOnly)
{
    VrnDspDbObjectClass *folder = AddFolder("Box");
    VrnDspDbObjectClass *inner = AddFolder("Inner", folder);
    AddPoint("Q", folder);
    VrnDspDbObjectClass *grandchild = AddPoint("Deep", inner);
    // The name is read back from the object, so the check does not depend on how AddPoint forms
    // it.
    const std::string deep = grandchild->GetName();
    Db->RenameObject(folder, "Crate", true);
    EXPECT_EQ(folder->GetName(), "Crate");
    // The numbers follow the order of the children, starting at 1: Inner was added first and Q
    // second.
    EXPECT_EQ(folder->Children[0]->GetName(), "Crate_1");
    EXPECT_EQ(folder->Children[1]->GetName(), "Crate_2");
    EXPECT_EQ(grandchild->GetName(), deep);
}

TEST_F(Editing, RenameUpdatesCodingsOfDependentsAndTheScriptByWholeWords)
{
    VrnDspDbObjectClass *a = AddPoint("a");
    const std::string oldName = a->GetName();
    VrnDspDbObjectClass *user = AddPoint("user");
    AttrIDSetObjectStrAttrib(user->KernelObj, VRN_DSP_ATTR_PARAMS,
                             ("FMaker;\"" + oldName + "\"").c_str());
    // The dependents attribute is how the rename finds the objects whose codings mention the old
    // name, so the test has to set both sides of the link.
    AttrIDSetObjectStrAttrib(a->KernelObj, VRN_DSP_ATTR_DEPENDENTS,
                             ("\"" + user->GetName() + "\"").c_str());
    // The old name stands alone twice, at the start and in the brackets. The other two times it is
    // part of a longer identifier and has to stay.
    Hooks.Script = oldName + " = ab + " + oldName + "x + b_" + oldName + " + f(" + oldName + ");";
    Db->RenameObject(a, "alpha", false);
    EXPECT_EQ(a->GetName(), "alpha");
    // The plain new name carries no id, so the object loses the one it had.
    EXPECT_EQ(a->UniqueId, -1);
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(user->KernelObj, VRN_DSP_ATTR_PARAMS),
                 "FMaker;\"alpha\"");
    EXPECT_EQ(Hooks.Script, "alpha = ab + " + oldName + "x + b_" + oldName + " + f(alpha);");
}

TEST_F(Editing, RenameToAnExistingNameAsksAndCancelChangesNothing)
{
    VrnDspDbObjectClass *a = AddPoint("A");
    VrnDspDbObjectClass *b = AddPoint("B");
    const std::string before = a->GetName();
    // The answer has to be queued before the call, because the question is asked inside
    // RenameObject.
    VrnDspTestMode::QueueAnswer("Cancel");
    Db->RenameObject(a, b->GetName().c_str(), false);
    EXPECT_EQ(a->GetName(), before);
    VrnDspTestMode::QueueAnswer("OK");
    Db->RenameObject(a, b->GetName().c_str(), false);
    // After OK two objects may bear the same name; a rename does not enforce unique names.
    EXPECT_EQ(a->GetName(), b->GetName());

    Db->RenameObject(a, "", false);
    EXPECT_EQ(a->GetName(), "???");
    // Each of the three characters that cannot stand in a name becomes an underscore.
    Db->RenameObject(a, "#$%", false);
    EXPECT_EQ(a->GetName(), "___");
}

TEST_F(Editing, RenameWithDialogKeepsTheId)
{
    VrnDspDbObjectClass *a = AddPoint("Widget");
    const int64_t id = a->UniqueId;
    // In this dialog the queued answer is the text typed as the new name.
    VrnDspTestMode::QueueAnswer("Gadget");
    Db->RenameWithDialog(a);
    // The new name is built from the typed text and the old id, unlike a plain RenameObject, which
    // leaves the id at -1.
    EXPECT_EQ(a->GetName(), VrnDspDbMakeUniqueName("Gadget", id, false));
    EXPECT_EQ(a->UniqueId, id);
    VrnDspTestMode::QueueAnswer("Cancel");
    Db->RenameWithDialog(a);
    EXPECT_EQ(a->UniqueId, id);
}

TEST_F(Editing, NewScenesAreNamedByTheRule)
{
    VrnDspDbObjectSceneClass *first = Db->NewScene("N", 1);
    EXPECT_EQ(first->GetSceneName(), "N");
    // A name already in use gets " - Copy" added, and when that is taken as well, a number
    // starting at 2.
    EXPECT_EQ(Db->NewScene("N", 2)->GetSceneName(), "N - Copy");
    VrnDspDbObjectSceneClass *third = Db->NewScene("N", -1);
    EXPECT_EQ(third->GetSceneName(), "N - Copy (2)");
    // An index of -1 puts the scene at the front.
    EXPECT_EQ(Db->Scenes.front().get(), third);
    // Index 9 is beyond the end of the list and is accepted. Without a name one is generated, of
    // which just the start is checked: rfind from position 0 gives 0 for a match at the beginning.
    EXPECT_EQ(Db->NewScene(nullptr, 9)->GetSceneName().rfind("Scene_@", 0), 0u);
    Db->RenameObject(first, "N - Copy", false);
    // Another scene already has the wanted name, so the rename leaves this one as it was.
    EXPECT_EQ(first->GetSceneName(), "N");
}

TEST_F(Editing, ClearingTheGeometryFolderAsksFirst)
{
    AddPoint("A");
    AddFolder("B");
    Db->ClearGeometryFolder(true); // the test-mode default answer is Cancel
    EXPECT_EQ(Geometry()->Children.size(), 2u);
    VrnDspTestMode::QueueAnswer("OK");
    Db->ClearGeometryFolder(true);
    EXPECT_TRUE(Geometry()->Children.empty());
    // The kernel list has to be emptied along with the children, or it would still refer to
    // objects that are gone.
    EXPECT_EQ(VPListObjectLength(Geometry()->KernelObj), 0);
}

TEST_F(Editing, DuplicatePastesIntoTheParent)
{
    VrnDspDbObjectClass *folder = AddFolder("Box");
    VrnDspDbObjectClass *p = AddPoint("P", folder);
    Db->Duplicate({p});
    EXPECT_EQ(folder->Children.size(), 2u);
    // Once the point can no longer be selected, Duplicate refuses it with a message and the folder
    // keeps its two children.
    p->SetSelectable(0, false);
    Db->Duplicate({p});
    EXPECT_TRUE(Logged("Unselected object cannot be duplicated.\n"));
    EXPECT_EQ(folder->Children.size(), 2u);
}

TEST(WholeWord, ReplacesOnlyWholeIdentifiers)
{
    // Each row gives the text, the word, its replacement and the result. Letters, digits,
    // underscore and @ all continue a word, so "a" is not found in a_1 or a@2, and a name with an
    // id is not found at the start of a longer one.
    const std::tuple<const char *, const char *, const char *, const char *> cases[] = {
        {"a = a + ab + ba + a_1 + a@2 + (a)", "a", "z", "z = z + ab + ba + a_1 + a@2 + (z)"},
        {"aaa", "a", "z", "aaa"},
        {"x_@000001;x_@0000011", "x_@000001", "y", "y;x_@0000011"},
        {"", "a", "z", ""},
    };
    for (const auto &[text, word, replacement, expected] : cases)
        EXPECT_EQ(VrnDspReplaceWholeWord(text, word, replacement), expected) << text;
}

} // namespace

// A replaced object leaves as a deleted one does (its tree line goes), while
// the links to its parameters stay for the new object of the same name.
TEST_F(Editing, ReplacingRemovesTheOldTreeItemAndKeepsTheNewObjectsLinks)
{
    VrnDspDbObjectClass *parameter = AddPoint("P_@000901");
    // The coding names the object itself first and its parameter second. Both points are created
    // with their ids written out so that these names match.
    const char *coding = "FX;O\"B_@000902\";O\"P_@000901\";";
    VrnDspDbObjectClass *old = AddPoint("B_@000902");
    AttrIDSetObjectStrAttrib(old->KernelObj, VRN_DSP_ATTR_PARAMS, coding);
    // This enters B in the dependents of P, the link that has to outlast the replacement.
    VrnDspDbLinkToParameters(old);
    // Any address will do as a tree item here, since the hook just records it for the comparison
    // below.
    int oldLine = 0;
    old->SetTreeItem(&oldLine);

    double origin[3] = {0.0, 0.0, 0.0};
    // The new object has the same name as the old one while both exist, so after the replacement
    // the name has to lead to this one.
    auto *made = new VrnDspDbObjectClass(VPGenPtObject("B_@000902", origin, nullptr),
                                         kVrnDspDbKindGeometry, nullptr, false, false);
    AttrIDSetObjectStrAttrib(made->KernelObj, VRN_DSP_ATTR_PARAMS, coding);
    Db->ReplaceObject(old, made, kVrnDspNoFunctionId);

    EXPECT_EQ(Hooks.DeletedItems, std::vector<VrnDspTreeItemId>{&oldLine});
    ASSERT_EQ(Geometry()->Children.size(), 2u);
    // The new object takes the old one's place among the children, second after P.
    EXPECT_EQ(Geometry()->Children[1], made);
    EXPECT_EQ(Db->FindObjectByName("B_@000902", false, false, false), made);
    // B has to be listed exactly once: removing the old object must not drop the entry, and
    // linking the new one must not double it.
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(parameter->KernelObj, VRN_DSP_ATTR_DEPENDENTS),
                 "\"B_@000902\"");
}
