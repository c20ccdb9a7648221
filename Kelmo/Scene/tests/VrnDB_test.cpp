/*
 * Exercises the scene database: inserting, finding, replacing and deleting objects, and tearing
 * the whole database down. The tests work on the Db and Scene of a shared fixture, fill them with
 * small point and list objects, and then look at both sides of the result: the display objects
 * with their Parent and Children, and the kernel objects behind them. Messages are checked through
 * the fixture's Log, and calls that leave the database are caught by modeller hooks. Ownership
 * matters throughout, since some lists own their objects and others only refer to them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VrnDspDbAttributes.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbTestFixture.h"
#include "VrnDspSceneFileHooks.h"
#include "VrnDspSelectionList.h"
#include "vp.h"

namespace
{

using VrnDBTest = VrnDspDbTest;

// The object comes back without a parent, so the caller must hand it to the database or a folder,
// or own it. AddPoint of the fixture differs in that its object already hangs in the scene.
VrnDspDbObjectClass *NewPoint(const char *Name)
{
    double origin[3] = {0.0, 0.0, 0.0};
    return new VrnDspDbObjectClass(VPGenPtObject(Name, origin, nullptr), kVrnDspDbKindGeometry,
                                   nullptr, false, false);
}

TEST_F(VrnDBTest, ConstructionMakesGridSelectionFolderAndTransformSetRoot)
{
    EXPECT_EQ(Db->Grid->Kind, kVrnDspDbKindGrid);
    EXPECT_STREQ(Db->Grid->KernelObj->ObjName, "Grid");
    EXPECT_EQ(Db->Grid->KernelObj->ObjType, VP_OBJ_POLY);
    EXPECT_EQ(Db->TransformSetRoot->Kind, kVrnDspDbKindTransformSet);
    EXPECT_EQ(Db->TransformSetRoot->KernelObj, nullptr);
    EXPECT_EQ(Db->SelectionFolder->KernelObj->ObjType, VP_OBJ_LIST_OBJ);
    EXPECT_EQ(Db->AxesSettings.Scale, 1.0);
    EXPECT_EQ(Db->MouseSense.AlternativeFactor, 0.1);
    EXPECT_EQ(Db->NumberedSaveCounter, 1);
    // The change is made on a copy, so the stored settings can only move through ConfigPanelProps.
    // Called with a pointer it stores and returns the settings; called without one it just returns
    // them, which shows that 0.125 was kept.
    VrnDspConfigPanelPropsStruct changed = Db->ConfigPanelSettings;
    changed.StepSize = 0.125;
    EXPECT_EQ(Db->ConfigPanelProps(&changed)->StepSize, 0.125);
    EXPECT_EQ(Db->ConfigPanelProps()->StepSize, 0.125);
}

TEST_F(VrnDBTest, InsertingNamesUnnamedObjectsAndLogs)
{
    // The kernel object has no name at all, so the insertion has to supply "None" before it can
    // log it.
    auto *object = new VrnDspDbObjectClass(VPGenStrObject(nullptr, "text", nullptr),
                                           kVrnDspDbKindGeometry, nullptr, false, true);
    Db->InsertObject(object, kVrnDspDbKindGeometry, Scene, kVrnDspNoFunctionId);
    EXPECT_EQ(object->GetName(), "None");
    EXPECT_TRUE(Log.Has("Processed \"None\" successfully.\n", 0));
    EXPECT_EQ(object->Parent, Geometry());

    VrnDspDbObjectClass *hidden = NewPoint("H");
    // The attribute is set after the wrapper was built, so its constructor cannot have read it.
    // The insertion turns it into the wrapper's own hidden state and takes it off the kernel
    // object.
    AttrIDSetObjectIntAttrib(hidden->KernelObj, VRN_DSP_ATTR_INVISIBLE, 1);
    Db->InsertObject(hidden, kVrnDspDbKindGeometry, Scene, kVrnDspNoFunctionId);
    EXPECT_FALSE(hidden->IsVisible());
    EXPECT_EQ(AttrIDGetObjectIntAttrib(hidden->KernelObj, VRN_DSP_ATTR_INVISIBLE), VORN_ATTR_MISSING_INT);
}

// A load (inserts under a redraw suspension) says what it inserted in one
// line at its end: the name of a single object, else the count.
TEST_F(VrnDBTest, InsertsDuringALoadAreSaidOnceAtItsEnd)
{
    // Counts the log lines that begin with Start. Giving rfind the position 0 makes it test the
    // beginning of the line only, so the text further on does not count.
    const auto processedLines = [this](const std::string &Start = "Processed ") {
        int count = 0;
        for (const auto &line : Log.Lines)
            count += line.first.rfind(Start, 0) == 0 ? 1 : 0;
        return count;
    };
    {
        // The scopes are the point here: the line is written when the outermost suspension is
        // destroyed, so the count is taken once before and once after its closing brace.
        VrnDspRedrawSuspension load;
        {
            VrnDspRedrawSuspension inner; // nested: said by the outermost
            for (const char *name : {"P1", "P2", "P3"})
                Db->InsertObject(NewPoint(name), kVrnDspDbKindGeometry, Scene, kVrnDspNoFunctionId);
        }
        // The inner suspension has ended with three objects inserted, but the outer one still
        // holds the message back.
        EXPECT_EQ(processedLines(), 0);
    }
    EXPECT_EQ(processedLines(), 1);
    EXPECT_TRUE(Log.Has("Processed 3 objects successfully.\n", 0));
    {
        VrnDspRedrawSuspension load;
        Db->InsertObject(NewPoint("Single"), kVrnDspDbKindGeometry, Scene, kVrnDspNoFunctionId);
    }
    // The log is not cleared between the loads, so this is the line of the first load plus the one
    // of the second.
    EXPECT_EQ(processedLines(), 2);
    // The closing quote is left out of the prefix, so a name that was given a suffix would match
    // as well.
    EXPECT_EQ(processedLines("Processed \"Single"), 1);
}

TEST_F(VrnDBTest, InsertingGoesToTheTargetFolderCamerasAndLights)
{
    Geometry()->NewSubFolder();
    VrnDspDbObjectClass *folder = Geometry()->Children[0];
    // The scene remembers its target folder by name, not by pointer. From here on geometry goes
    // into that folder instead of straight under the geometry root.
    folder->MakeTargetFolder();
    EXPECT_EQ(Scene->TargetFolderName, folder->GetName());
    VrnDspDbObjectClass *inFolder = NewPoint("P");
    Db->InsertObject(inFolder, kVrnDspDbKindGeometry, Scene, kVrnDspNoFunctionId);
    EXPECT_EQ(inFolder->Parent, folder);

    // The target folder is still set, yet it holds for geometry only: cameras and lights go to
    // roots of their own.
    auto *camera = new VrnDspDbObjectCameraClass(nullptr, nullptr, false, false);
    Db->InsertObject(camera, kVrnDspDbKindCamera, Scene, kVrnDspNoFunctionId);
    EXPECT_EQ(camera->Parent, Scene->Cameras.get());
    auto *light = new VrnDspDbObjectLightClass(nullptr, nullptr, false, false);
    Db->InsertObject(light, kVrnDspDbKindLight, Scene, kVrnDspNoFunctionId);
    EXPECT_EQ(light->Parent, Scene->Lights.get());
}

TEST_F(VrnDBTest, OnlyTheFirstAxesObjectIsTaken)
{
    auto *first = new VrnDspDbObjectClass(VPGenListObject("Axes", nullptr, nullptr), kVrnDspDbKindAxes,
                                          nullptr, true, false);
    Db->InsertObject(first, kVrnDspDbKindAxes, Scene, kVrnDspNoFunctionId);
    EXPECT_EQ(Db->Axes, first);
    // The database does not take a second axes object, so the test has to keep owning it. The
    // first one was handed over as a plain pointer.
    std::unique_ptr<VrnDspDbObjectClass> second(new VrnDspDbObjectClass(
        VPGenListObject("Axes2", nullptr, nullptr), kVrnDspDbKindAxes, nullptr, true, false));
    Db->InsertObject(second.get(), kVrnDspDbKindAxes, Scene, kVrnDspNoFunctionId);
    EXPECT_EQ(Db->Axes, first);
    // No parent was set, so the refused object is not linked into the tree and its unique_ptr can
    // delete it.
    EXPECT_EQ(second->Parent, nullptr);
}

TEST_F(VrnDBTest, FindingObjectsAndScenesByName)
{
    // Two scenes share base names with different ids, Box as 42 and 7, Cone as 51 and 50, so each
    // lookup shows which scene and which match is preferred.
    VrnDspDbObjectSceneClass *second = Db->AddScene(std::make_unique<VrnDspDbObjectSceneClass>("Other"));
    AddPoint("Box_@000042");
    second->GeomRoot->AddChild(NewPoint("Box_@000007"), false);
    VrnDspDbObjectClass *exactLater = NewPoint("Cone_@000050");
    second->GeomRoot->AddChild(exactLater, false);
    AddPoint("Cone_@000051");

    // An exact match in a later scene wins over a prefix match in an earlier one.
    EXPECT_EQ(Db->FindObjectByName("cone_@000050", false, true, false), exactLater);
    // No object has the id 99. With the third argument true the part before the id is enough, and
    // Box_@000042 of the first scene is met before Box_@000007 of the second.
    VrnDspDbObjectClass *loose = Db->FindObjectByName("Box_@000099", false, true, false);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetName(), "Box_@000042");
    // With the third argument false the whole name must match, apart from case, so the same text
    // finds nothing.
    EXPECT_EQ(Db->FindObjectByName("Box_@000099", false, false, false), nullptr);
    EXPECT_EQ(Db->FindObjectByName("geometry", true, false, false), Geometry());

    EXPECT_EQ(Db->FindSceneByName("other"), second);
    EXPECT_EQ(Db->FindSceneByName("Missing"), nullptr);
    EXPECT_EQ(VrnDBClass::GetSceneOfObject(exactLater), second);
    // The fixed roots of a scene lead back to it too, not just the objects inserted below them.
    EXPECT_EQ(VrnDBClass::GetSceneOfObject(Scene->Lights.get()), Scene);
}

TEST_F(VrnDBTest, AResultIsFoundByTheNameItWasGiven)
{
    // The scene upper-cases a result's name and adds its id; a script names
    // it as it was given. A longer name that merely begins the same, a list
    // member named after its list and an older result of the same name must
    // not be taken for it.
    AddPoint("ARCHWAY_@000011");
    AddPoint("ARCH_@000012");
    VrnDspDbObjectClass *halves = AddList("HALVES_@000014");
    AddPoint("HALVES_1_@000015", halves);
    // The ids are added in the order 16, 20, 18, so finding 20 for "Crate" means that the highest
    // id wins, not the first or the last object added.
    AddPoint("CRATE_@000016");
    AddPoint("CRATE_@000020");
    AddPoint("CRATE_@000018");
    struct Case {
        const char *Given;
        bool IgnoreId;
        const char *Found; // null: nothing
    };
    // A name without an id must equal the whole part before the id: "Arc" finds neither ARCH nor
    // ARCHWAY. A name with an id must match completely, unless the id is to be ignored; then
    // "Crate_@000099" is treated like "Crate" and gives CRATE_@000020.
    const Case cases[] = {
        {"Arch", false, "ARCH_@000012"},
        {"arch_@000012", false, "ARCH_@000012"},
        {"Halves", false, "HALVES_@000014"},
        {"Crate", false, "CRATE_@000020"},
        {"CRATE_@000016", false, "CRATE_@000016"},
        {"Crate_@000099", false, nullptr},
        {"Crate_@000099", true, "CRATE_@000020"},
        {"Arc", false, nullptr},
        {"Arc", true, nullptr},
    };
    for (const Case &c : cases) {
        // A missing result is turned into "(none)" before comparing, so a failed case reports
        // itself instead of reading through a null pointer.
        VrnDspDbObjectClass *found = Db->FindResult(c.Given, true, c.IgnoreId);
        EXPECT_EQ(found != nullptr ? found->GetName() : std::string("(none)"),
                  c.Found != nullptr ? c.Found : "(none)")
            << c.Given << (c.IgnoreId ? " ignoring its id" : "");
    }
    EXPECT_EQ(Db->FindResult(nullptr, true, true), nullptr);
}

TEST_F(VrnDBTest, TemporaryObjectsAreFoundOnlyWhenAskedFor)
{
    VPObjectStruct *list = VPGenListObject("Preview", nullptr, nullptr);
    double origin[3] = {0.0, 0.0, 0.0};
    VPListObjectAppend(list, VPGenPtObject("Handle", origin, nullptr));
    auto owned = std::make_unique<VrnDspDbObjectClass>(list, kVrnDspDbKindTempGeometry, nullptr, true, false);
    // The plain pointer is taken before the move, because owned is null afterwards.
    VrnDspDbObjectClass *preview = owned.get();
    Db->AddTempDisplayObject(std::move(owned));
    // The last flag alone does not decide: with the first two set as well the preview stays
    // unfound. The two lookups below differ in the last flag only.
    EXPECT_EQ(Db->FindObjectByName("Preview", true, true, true), nullptr);
    EXPECT_EQ(Db->FindObjectByName("preview", false, false, false), nullptr);
    EXPECT_EQ(Db->FindObjectByName("preview", false, false, true), preview);
    // Temporary kinds name their subtree: the part shows as the root.
    ASSERT_EQ(preview->Children.size(), 1u);
    EXPECT_EQ(preview->Children[0]->GetName(), "Preview");
}

TEST_F(VrnDBTest, ClearingTemporaryObjectsKeepsThoseInUse)
{
    // Adds a temporary object and returns a plain pointer to it. That pointer is valid only as
    // long as the database keeps the object, so it is stored just for the two objects that survive
    // the clearing.
    auto add = [this](VPObjectStruct *Kernel) {
        auto owned = std::make_unique<VrnDspDbObjectClass>(Kernel, kVrnDspDbKindTempGeometry, nullptr,
                                                           Kernel == nullptr, false);
        VrnDspDbObjectClass *object = owned.get();
        Db->AddTempDisplayObject(std::move(owned));
        return object;
    };
    double origin[3] = {0.0, 0.0, 0.0};
    add(VPGenPtObject("Free", origin, nullptr));
    VrnDspDbObjectClass *moving = add(VPGenPtObject("Moving", origin, nullptr));
    VrnDspDbObjectClass *empty = add(nullptr);
    VPObjectStruct *previewKernel = VPGenPtObject("Kept", origin, nullptr);
    AttrIDSetObjectIntAttrib(previewKernel, VRN_DSP_ATTR_TEMP_PREVIEW, 1);
    add(previewKernel);
    // Being in the transform set is what makes this object count as in use.
    Db->AddToTransformSet(moving, 2);

    Db->ClearTempDisplayObjects();
    // Four objects went in. The one in the transform set and the one without a kernel object stay,
    // in their old order; "Free" and the wrapper of "Kept" are gone.
    ASSERT_EQ(Db->TempDisplayObjects.size(), 2u);
    EXPECT_EQ(Db->TempDisplayObjects[0].get(), moving);
    EXPECT_EQ(Db->TempDisplayObjects[1].get(), empty);
    // A preview's kernel object survives its wrapper, without the back pointer.
    EXPECT_EQ(VrnDspDbObjectOf(previewKernel), nullptr);
    EXPECT_STREQ(previewKernel->ObjName, "Kept");
    // The wrapper left its kernel object behind, so the test is the one to free it.
    VPFreeObject(previewKernel);
    Db->ClearTransformSet();
}

TEST_F(VrnDBTest, ReplacingKeepsThePlaceInBothLists)
{
    AddPoint("A");
    VrnDspDbObjectClass *b = AddPoint("B");
    AddPoint("C");
    VrnDspDbObjectClass *newB = NewPoint("NewB");
    // B sits in the middle, at index 1. Finding the new object there, with the length still 3,
    // rules out a removal followed by an append, which would give A, C, NewB.
    Db->ReplaceObject(b, newB, kVrnDspNoFunctionId);
    ASSERT_EQ(Geometry()->Children.size(), 3u);
    EXPECT_EQ(Geometry()->Children[1], newB);
    EXPECT_EQ(VPListObjectGet(Geometry()->KernelObj, 1), newB->KernelObj);
    EXPECT_EQ(VPListObjectLength(Geometry()->KernelObj), 3);
    EXPECT_EQ(newB->Parent, Geometry());
}

TEST_F(VrnDBTest, SelectionFolderHoldsReferencesThatDeletionClears)
{
    VrnDspDbObjectClass *a = AddPoint("A");
    VrnDspDbObjectClass *b = AddPoint("B");
    // Four entries give two children: the null is skipped and the second a is dropped as a
    // duplicate.
    VrnDspDbObjectClass *folder = Db->FillSelectionFolder({a, b, nullptr, a});
    ASSERT_EQ(folder->Children.size(), 2u);
    EXPECT_EQ(VPListObjectLength(folder->KernelObj), 2);
    EXPECT_EQ(a->Parent, Geometry()); // parents are not touched

    // The folder is not a's parent, yet it must let go of a in both its child list and its kernel
    // list, or it would keep dangling pointers. b moves up to index 0.
    delete a;
    ASSERT_EQ(folder->Children.size(), 1u);
    EXPECT_EQ(VPListObjectGet(folder->KernelObj, 0), b->KernelObj);
    EXPECT_EQ(VPListObjectLength(folder->KernelObj), 1);
    // Filling replaces the earlier content, so an empty list empties the folder. b itself lives on
    // under its own parent.
    Db->FillSelectionFolder({});
    EXPECT_EQ(VPListObjectLength(folder->KernelObj), 0);
    EXPECT_EQ(b->Parent, Geometry());
}

TEST_F(VrnDBTest, NewObjectFromTheSelectionGoesToTheHostAsOneList)
{
    // Takes the place of the modeller and keeps what it is given, so the test can look at the new
    // list object.
    struct Host : VrnDspSceneModelerHooks {
        void InsertResultObject(VPObjectStruct *Kernel, int Id, VrnDspDbObjectClass *From) override
        {
            // The host becomes the owner of the kernel object, and the deleter releases it with
            // VPFreeObject.
            Result.reset(Kernel);
            FunctionId = Id;
            Source = From;
        }
        struct Free {
            void operator()(VPObjectStruct *Object) const { VPFreeObject(Object); }
        };
        std::unique_ptr<VPObjectStruct, Free> Result;
        int FunctionId = 0;
        VrnDspDbObjectClass *Source = nullptr;
    } host;
    VrnDspSetModelerHooks(&host);

    // With nothing selected there is a warning and no call to the host, so Result is still null.
    VrnDspDbNewObjectFromSelection();
    EXPECT_TRUE(Log.Has("No objects are selected to create a new object from.\n", 1));
    EXPECT_EQ(host.Result, nullptr);

    VrnDspDbObjectClass *box = AddPoint("Box_@000012");
    VrnDspDbObjectClass *cone = AddPoint("Cone");
    // The order of selection counts twice: it is the order of the members in the new list, and the
    // last one selected, cone, becomes the source.
    Db->ObjectSelection->AddObject(box, true);
    Db->ObjectSelection->AddObject(cone, true);
    VrnDspDbNewObjectFromSelection();
    ASSERT_NE(host.Result, nullptr);
    EXPECT_STREQ(host.Result->ObjName, "ObjSlct");
    ASSERT_EQ(VPListObjectLength(host.Result.get()), 2);
    // The members are copies without the id: "Box_@000012" becomes "Box", at another address than
    // the original and with no display object attached.
    EXPECT_STREQ(VPListObjectGet(host.Result.get(), 0)->ObjName, "Box");
    EXPECT_STREQ(VPListObjectGet(host.Result.get(), 1)->ObjName, "Cone");
    EXPECT_EQ(VrnDspDbObjectOf(VPListObjectGet(host.Result.get(), 0)), nullptr);
    EXPECT_NE(VPListObjectGet(host.Result.get(), 0), box->KernelObj);
    EXPECT_EQ(host.FunctionId, kVrnDspIdFromParamsId);
    EXPECT_EQ(host.Source, cone);

    // Two objects are still selected here, but only selected polygons count for this command, so
    // it warns.
    VrnDspDbNewObjectFromPolygons();
    EXPECT_TRUE(Log.Has("No polygons are selected to create a new object from.\n", 1));
    Db->ObjectSelection->Clear();
    // The host is a local object about to go out of scope, so the hooks go back to the fixture's
    // Modeler.
    VrnDspSetModelerHooks(&Modeler);
}

// Counts the objects still alive through the cache each one owns.
struct CountingCache : VrnDspDbRenderCacheBase {
    CountingCache() { ++Alive; }
    ~CountingCache() override { --Alive; }
    static int Alive;
};
int CountingCache::Alive = 0;

// Gives each object of the subtree a counting cache. An object reached a second time has its old
// cache replaced, so it still counts once.
void Track(VrnDspDbObjectClass *Object)
{
    VrnDspDbObjectList all;
    VrnDspDbCollectSubtree(Object, all);
    for (VrnDspDbObjectClass *object : all)
        object->RenderCache = std::make_unique<CountingCache>();
}

TEST_F(VrnDBTest, DeletingTheDatabaseFreesEverything)
{
    // Objects in every owned list with references among them; the sanitizer
    // build also reports any leaked kernel object or double free.
    VrnDspDbObjectSceneClass *second = Db->AddScene(std::make_unique<VrnDspDbObjectSceneClass>("Two"));
    Geometry()->NewSubFolder();
    AddPoint("Deep", Geometry()->Children[0]);
    second->GeomRoot->AddChild(NewPoint("Other"), false);
    Db->CopyBuffer.emplace_back(Geometry()->Children[0]->Clone());
    Db->AddTempDisplayObject(std::unique_ptr<VrnDspDbObjectClass>(NewPoint("Temp")));
    Db->ListParamPreviews.emplace_back(NewPoint("Preview"));
    auto *axes = new VrnDspDbObjectClass(VPGenListObject("Axes", nullptr, nullptr), kVrnDspDbKindAxes,
                                         nullptr, true, false);
    Db->InsertObject(axes, kVrnDspDbKindAxes, Scene, kVrnDspNoFunctionId);
    // The selection folder and HighlightedObject only refer to objects that the geometry tree
    // owns, so the teardown must not delete these a second time.
    Db->FillSelectionFolder({Geometry()->Children[0]->Children[0]});
    Db->HighlightedObject = Geometry()->Children[0];

    for (const auto &scene : Db->Scenes) {
        Track(scene.get());
        Track(scene->GeomRoot.get());
    }
    for (auto *list : {&Db->CopyBuffer, &Db->TempDisplayObjects, &Db->ListParamPreviews, &Db->AxesVariants})
        for (const auto &object : *list)
            Track(object.get());
    Track(Db->Grid.get());
    Track(Db->SelectionFolder.get());
    // Objects are counted, not visits: "Deep" is in the geometry tree and in the selection folder
    // but owns one cache. Checking for 14 first keeps the 0 below from holding merely because
    // nothing was tracked.
    ASSERT_EQ(CountingCache::Alive, 14);

    Db.reset();
    EXPECT_EQ(CountingCache::Alive, 0);
}

} // namespace
