// Highlight, the selected objects as commands see them, and the
// interactive-transformation set.
#include "VrnDspDbCameraHooks.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspPickTestScene.h"
#include "VrnDspSelectionList.h"
#include "VrnDspTestMode.h"
#include "attr.h"
#include "geom.h"

namespace {

// Takes the place of the camera panel and the view window. It notes which camera the panel was
// opened for and the X of the eye position sent to the window, which is enough to tell that the
// view followed the camera.
class RecordingViews : public VrnDspCameraViewHooks
{
  public:
    void OpenCameraPanel(VrnDspDbObjectClass *Camera) override { OpenedFor = Camera; }
    int ActiveWindow() override { return 0; }
    void SetWindowCamera(int, const VrnDspCameraParamsStruct &Params) override
    {
        WindowEye = Params.EyePos[0];
    }
    VrnDspDbObjectClass *OpenedFor = nullptr;
    double WindowEye = 0.0;
};

class RecordingFrame : public VrnDspSceneFrameHooks
{
  public:
    void StatusMessage(const char *Text) override { Status = Text; }
    std::string Status;
};

// Installs the recording hooks around each test and builds the camera glyphs that several tests
// share.
class SelectionTest : public SceneFixture
{
  protected:
    SelectionTest()
    {
        VrnDspTestMode::Set(true);
        VrnDspSetCameraViewHooks(&Views);
        VrnDspSetFrameHooks(&Frame);
    }
    // The installed hooks point at members of this fixture. They are removed in the destructor's
    // body, which runs before those members are destroyed, so no pointer to them outlives the
    // test.
    ~SelectionTest() override
    {
        VrnDspSetCameraViewHooks(nullptr);
        VrnDspSetFrameHooks(nullptr);
    }
    // A camera whose glyph is a list of two parts, in the Cameras container.
    VrnDspDbObjectCameraClass *AddCamera()
    {
        const double origin[3] = {0, 0, 0};
        VPObjectStruct *glyph = VPGenListObject("Cam", nullptr, nullptr);
        VPListObjectAppend(glyph, VPGenPtObject("PartA", origin, nullptr));
        VPListObjectAppend(glyph, VPGenPtObject("PartB", origin, nullptr));
        auto *camera = new VrnDspDbObjectCameraClass(glyph, Scene->Cameras.get(), false, false);
        Scene->Cameras->AddChild(camera, false);
        // Ties each part to its camera. The tests below pick a part and expect the camera to
        // answer for it.
        for (VrnDspDbObjectClass *part : camera->Children)
            part->Root = camera;
        return camera;
    }
    RecordingViews Views;
    RecordingFrame Frame;
};

TEST_F(SelectionTest, HighlightTakesWholeGlyphsSkipsTemporaryObjectsAndHonoursIgnrHglt)
{
    VrnDspDbObjectCameraClass *camera = AddCamera();
    // Only the second part is given, but the camera becomes the highlighted object and the first
    // part is marked too.
    Db.HighlightObject(camera->Children[1], 1);
    EXPECT_EQ(Db.HighlightedObject, camera);
    EXPECT_EQ(camera->Highlighted, 1);
    EXPECT_EQ(camera->Children[0]->Highlighted, 1);

    auto temp = std::make_unique<VrnDspDbObjectClass>(nullptr, kVrnDspDbKindGeometry, nullptr, true,
                                                      false);
    // The raw pointer is taken before the move, because temp is empty once the database's list
    // owns the object.
    VrnDspDbObjectClass *tempObject = temp.get();
    Db.TempDisplayObjects.push_back(std::move(temp));
    // A temporary object is not highlighted, but the request still ends the earlier highlight on
    // the camera and its parts.
    Db.HighlightObject(tempObject, 1);
    EXPECT_EQ(Db.HighlightedObject, nullptr);
    EXPECT_EQ(tempObject->Highlighted, 0);
    EXPECT_EQ(camera->Highlighted, 0);
    EXPECT_EQ(camera->Children[0]->Highlighted, 0);

    // An object that ignores the highlight keeps its whole subtree unhighlighted.
    VrnDspDbObjectClass *folder = new VrnDspDbObjectClass(
        VPGenListObject("F", nullptr, nullptr), kVrnDspDbKindGeometry, Scene->GeomRoot.get(), true,
        false);
    Scene->GeomRoot->AddChild(folder, false);
    VrnDspDbObjectClass *leaf = AddTriangle("T", 0.0, folder);
    // The flag is set on the folder alone. The leaf has no such flag of its own, so its staying
    // unmarked shows that the walk stops at the folder.
    folder->OglProps.Edit().IgnrHglt.Value = 1;
    Db.HighlightObject(folder, 1);
    EXPECT_EQ(folder->Highlighted, 0);
    EXPECT_EQ(leaf->Highlighted, 0);
    folder->OglProps.Edit().IgnrHglt.Value = 0;
    Db.HighlightObject(folder, 1);
    EXPECT_EQ(leaf->Highlighted, 1);
    Db.ClearHighlight();
    EXPECT_EQ(leaf->Highlighted, 0);
    EXPECT_EQ(Db.HighlightedObject, nullptr);
}

TEST_F(SelectionTest, SelectedObjectsLeaveOutTheGridAndNameGlyphPartsByTheirCamera)
{
    VrnDspDbObjectClass *curve = AddTriangle("Curve", 0.0);
    VrnDspDbObjectCameraClass *camera = AddCamera();
    Db.ObjectSelection->AddObject(Db.Grid.get(), true);
    Db.ObjectSelection->AddObject(curve, true);
    Db.ObjectSelection->AddObject(camera->Children[0], true);
    // The second part belongs to a camera already in the list.
    Db.ObjectSelection->AddObject(camera->Children[1], true);

    const VrnDspDbObjectList &selected = Db.GetSelectedObjects();
    // Four entries give two objects: the grid is dropped, the curve stays, and both glyph parts
    // turn into one camera. The order of selection is kept.
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0], curve);
    EXPECT_EQ(selected[1], camera);
    EXPECT_TRUE(curve->Selected);

    // Selecting a polygon clears the object selection and its marks.
    VrnDspPickRecordStruct record;
    // Clears the record first, as only the object and the polygon are filled in by hand.
    record.Init();
    record.SceneObject = curve;
    record.Polygon = curve->KernelObj->U.Pl;
    Db.PolygonSelection->Select(record, false);
    EXPECT_EQ(Db.ObjectSelection->Count(), 0u);
    EXPECT_FALSE(curve->Selected);
    EXPECT_TRUE(curve->PolygonsSelected);
    // The mark is an attribute on the kernel polygon itself. Deselecting removes it rather than
    // setting it to 0, as the missing value below shows.
    EXPECT_EQ(AttrIDGetIntAttrib(record.Polygon->Attr, kVrnDspAttrPolySelected), 1);
    // Replace-selecting the only selected polygon clears the polygon selection.
    Db.PolygonSelection->Select(record, false);
    EXPECT_EQ(Db.PolygonSelection->Count(), 0u);
    EXPECT_FALSE(curve->PolygonsSelected);
    EXPECT_EQ(AttrIDGetIntAttrib(record.Polygon->Attr, kVrnDspAttrPolySelected),
              VORN_ATTR_MISSING_INT);
}

TEST_F(SelectionTest, DeletingASelectedObjectTakesItOutOfTheSelection)
{
    VrnDspDbObjectClass *kept = AddTriangle("Kept", 0.0);
    VrnDspDbObjectClass *gone = AddTriangle("Gone", 0.0);
    Db.ObjectSelection->AddObject(kept, true);
    Db.ObjectSelection->AddObject(gone, true);
    // The selection refers to scene objects by pointer, so an entry left after this delete would
    // dangle.
    delete gone;
    ASSERT_EQ(Db.ObjectSelection->Count(), 1u);
    EXPECT_EQ(Db.ObjectSelection->Item(0).SceneObject, kept);
}

TEST_F(SelectionTest, SelectableTreeLooksAtDirectChildrenOnly)
{
    VrnDspDbObjectClass *folder = new VrnDspDbObjectClass(
        VPGenListObject("F", nullptr, nullptr), kVrnDspDbKindGeometry, Scene->GeomRoot.get(), true,
        false);
    Scene->GeomRoot->AddChild(folder, false);
    VrnDspDbObjectClass *sub = new VrnDspDbObjectClass(VPGenListObject("S", nullptr, nullptr),
                                                       kVrnDspDbKindGeometry, folder, true, false);
    folder->AddChild(sub, false);
    VrnDspDbObjectClass *leaf = AddTriangle("T", 0.0, sub);

    // The tree is folder F, subfolder S, leaf T. With T not selectable, S fails because T is its
    // direct child, while F passes because S itself is still selectable.
    leaf->SetSelectable(0, false);
    EXPECT_TRUE(VrnDspDbObjectClass::IsSelectableTree(folder));
    EXPECT_FALSE(VrnDspDbObjectClass::IsSelectableTree(sub));
    // The folder's own flag counts as well, not just those of its children.
    folder->SetSelectable(0, false);
    EXPECT_FALSE(VrnDspDbObjectClass::IsSelectableTree(folder));
}

TEST_F(SelectionTest, TransformSetHoldsEachObjectOnceAndCamerasMoveTheView)
{
    VrnDspDbObjectClass *a = AddTriangle("A", 0.0);
    Db.AddToTransformSet(a, 3);
    // Adding the object again neither lists it twice nor changes its mode, which stays 3 from the
    // first call.
    Db.AddToTransformSet(a, 4);
    ASSERT_EQ(Db.TransformSetRoot->Children.size(), 1u);
    EXPECT_EQ(a->TransformMode, 3);
    // The set lists the object among its children without becoming its parent, so the object keeps
    // its place in the scene tree.
    EXPECT_EQ(a->Parent, Scene->GeomRoot.get());

    VrnDspDbObjectCameraClass *camera = AddCamera();
    // A value other than the recorder's initial 0, so finding it in WindowEye proves that the
    // camera's parameters were sent to the window.
    camera->Params.EyePos[0] = 7.0;
    Db.AddToTransformSet(camera, 3);
    // The count is still 1 because of the triangle. A camera is not listed in the set but held
    // apart in CameraUnderTransform.
    EXPECT_EQ(Db.TransformSetRoot->Children.size(), 1u);
    EXPECT_EQ(Db.CameraUnderTransform, camera);
    EXPECT_EQ(Views.OpenedFor, camera);
    EXPECT_EQ(Views.WindowEye, 7.0);

    // Hiding an object takes it out of the set.
    a->SetVisible(0, false);
    EXPECT_TRUE(Db.TransformSetRoot->Children.empty());
    EXPECT_EQ(a->TransformMode, 0);

    // Clearing covers the camera too: the pointer is dropped and the camera's mode goes back to 0.
    Db.ClearTransformSet();
    EXPECT_EQ(Db.CameraUnderTransform, nullptr);
    EXPECT_EQ(camera->TransformMode, 0);
}

TEST_F(SelectionTest, ResetMatrixIsRefusedForCamerasWithAStatusMessage)
{
    VrnDspDbObjectCameraClass *camera = AddCamera();
    // The refusal shows only as text passed to the frame hook, which the fixture records.
    Db.ResetObjectMatrix(camera, false);
    EXPECT_EQ(Frame.Status, "Can reset object matrix on geometry or light objects only.\n");

    VrnDspDbObjectClass *a = AddTriangle("A", 0.0);
    VornHmgnMatType move;
    // Gives the matrix a translation of (1, 2, 3), so the reset has something to undo.
    MatGenMatTrans(1, 2, 3, move);
    a->SetMatrix(move, false);
    Db.ResetObjectMatrix(a, false);
    EXPECT_TRUE(MatIsUnitMatrix(a->Matrix, 1e-12));
}

} // namespace
