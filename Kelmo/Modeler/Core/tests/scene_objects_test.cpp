// The scene-object services as plug-ins call them through the plug-in
// library: names, flags, matrices, look-ups by name, selections,
// dependencies and renaming, and the answers when an object is not in the
// scene.
#include <memory>

#include "BindingsTestSupport.h"
#include "KelmoDllExtensions.h"
#include "ModelerTestSupport.h"
#include "VrnDB.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspOglObjectProps.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspSelectionList.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrObjectMatrix.h"
#include "VrnMdlrServices.h"
#include "VrnMdlrViewHost.h"
#include "attr.h"
#include "geom.h"
#include "prim.h"
#include "vp.h"

namespace
{

// Calls the scene-object services the way a plug-in would and compares their answers with the
// scene behind them. Record stands for the calling plug-in function, and its label opens the
// status texts that Frame collects, while errors go to the log of the base fixture. SceneDb
// supplies the active scene; objects added through AddPoint are in it, and the tests build loose
// ones themselves to see what a service answers for an object the scene does not know. SetUp must
// have filled Record and installed Frame before a service is called.
class SceneObjectsTest : public RegistryFixture
{
  protected:
    void SetUp() override
    {
        _KelmoMdlrDllExtensionsRegister(&Flag, &Flag, VrnMdlrServiceTable());
        RegisterLabelledCaller(Rows, "VRN_MDLR_SCENE_USER", "Scene", Record);
        VrnDspSetBindingsFrame(&Frame);
    }
    void TearDown() override
    {
        // The frame is installed by address, and Frame is destroyed with the fixture after
        // TearDown, so the pointer has to be taken back here.
        VrnDspSetBindingsFrame(nullptr);
    }

    // A point named Name in the active scene, its scene object given.
    VrnDspDbObjectClass *AddPoint(const char *Name, double X = 0)
    {
        const double at[3] = {X, 0, 0};
        return SceneDb.AddGeometry(VPGenPtObject(Name, at, nullptr));
    }

    ScopedRegistry Fresh;
    RecordingBindingsFrame Frame;
    ScopedSceneDb SceneDb;
    // Db and Scene are references into SceneDb, so SceneDb has to be declared before them.
    std::unique_ptr<VrnDBClass> &Db = SceneDb.Db;
    VrnDspDbObjectSceneClass *&Scene = SceneDb.Scene;
    VrnMdlrFuncInfoStruct Record{};
    bool Flag = false;
};

TEST_F(SceneObjectsTest, NamesAreSanitisedAndHierarchiesNamedByPosition)
{
    const double at[3] = {0, 0, 0};
    VPObjectStruct *point = VPGenPtObject("P", at, nullptr);
    const struct {
        const char *Given, *Stored;
    } names[] = {{"my part", "my_part"}, {"", "???"}, {"a@b-c_9", "a@b-c_9"}, {"\xc3\xa9t\xc3\xa9", "__t__"}};
    for (const auto &name : names) {
        KelmoMdlrDllSetObjectName(&Record, point, name.Given);
        EXPECT_STREQ(VPGetObjectName(point), name.Stored) << name.Given;
    }
    VPFreeObject(point);
    KelmoMdlrDllSetObjectName(&Record, nullptr, "X");
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Attempt to set a name to a NULL object ignored.\n"}));

    // Builds a list of two lists, the first holding a and the second b and c, so that names two
    // levels deep can be checked.
    VPObjectStruct *inner1 = VPGenLISTObject(nullptr);
    VPListObjectAppend(inner1, VPGenPtObject("a", at, nullptr));
    VPObjectStruct *inner2 = VPGenLISTObject(nullptr);
    VPListObjectAppend(inner2, VPGenPtObject("b", at, nullptr));
    VPListObjectAppend(inner2, VPGenPtObject("c", at, nullptr));
    VPObjectStruct *outer = VPGenLISTObject(nullptr);
    VPListObjectAppend(outer, inner1);
    VPListObjectAppend(outer, inner2);
    KelmoMdlrDllSetObjHierarchyName(&Record, outer, "Tree");
    EXPECT_STREQ(VPGetObjectName(outer), "Tree");
    EXPECT_STREQ(VPGetObjectName(inner1), "Tree_1");
    EXPECT_STREQ(VPGetObjectName(VPListObjectGet(inner1, 0)), "Tree_1_1");
    // Positions in names count from 1 while VPListObjectGet counts from 0: element 1 of the second
    // list is "Tree_2_2".
    EXPECT_STREQ(VPGetObjectName(VPListObjectGet(inner2, 1)), "Tree_2_2");
    // Frees the tree through its root; the inner lists and points were appended to it and are not
    // freed one by one.
    VPFreeObject(outer);

    VPObjectStruct *unique = VPGenPtObject("u", at, nullptr);
    EXPECT_TRUE(KelmoMdlrDllSetUniqueName(&Record, unique, "my box"));
    // rfind with position 0 is a test for a prefix. The name is sanitised first and then gets "_@"
    // and a further part, which is left open here.
    EXPECT_EQ(std::string(VPGetObjectName(unique)).rfind("my_box_@", 0), 0u)
        << VPGetObjectName(unique);
    VPFreeObject(unique);
}

TEST_F(SceneObjectsTest, FlagsChangeTheSceneObjectOrReportItsAbsence)
{
    VrnDspDbObjectClass *object = AddPoint("P1");
    EXPECT_TRUE(KelmoMdlrDllSetObjectVisible(&Record, object->KernelObj, false)); // was visible
    EXPECT_FALSE(object->IsVisible());
    // False is the previous state, hidden by the call above, and not a failure.
    EXPECT_FALSE(KelmoMdlrDllSetObjectVisible(&Record, object->KernelObj, true));
    EXPECT_TRUE(object->IsVisible());
    KelmoMdlrDllSetObjectSaveable(&Record, object->KernelObj, false, false);
    EXPECT_FALSE(object->Saveable);
    EXPECT_TRUE(KelmoMdlrDllClearObjectMark(&Record, object->KernelObj));
    EXPECT_FALSE(object->NewMark);

    const double at[3] = {0, 0, 0};
    // Not added to the scene, so the services below cannot find a scene object for it.
    VPObjectStruct *loose = VPGenPtObject("LOOSE", at, nullptr);
    // The answer for an absent object differs by service: visibility and saveability say true,
    // whereas editing, clearing the mark and setting the matrix say false. A caller cannot read
    // absence from true alone.
    EXPECT_TRUE(KelmoMdlrDllSetObjectVisible(&Record, loose, false));
    EXPECT_TRUE(KelmoMdlrDllSetObjectSaveable(&Record, loose, false, false));
    EXPECT_FALSE(KelmoMdlrDllEditObjectGeometry(&Record, loose, 0, 0, 0)); // a failure
    EXPECT_FALSE(KelmoMdlrDllClearObjectMark(&Record, loose));
    EXPECT_FALSE(KelmoMdlrDllSetObjectMatrix(&Record, loose, &at[0], false));
    // Five calls leave three status texts, each with the caller's label and the service's name.
    // The other two calls add nothing here, and the log gets a single error.
    EXPECT_EQ(Frame.StatusTexts,
              (std::vector<std::string>{
                  "[Label of VRN_MDLR_SCENE_USER]: VrnMdlrClass::SetObjectVisible: Cannot find object.",
                  "[Label of VRN_MDLR_SCENE_USER]: VrnMdlrClass::SetObjectSaveable: Cannot find object.",
                  "[Label of VRN_MDLR_SCENE_USER]: VrnMdlrClass::EditObjectGeometry: Cannot find object."}));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Cannot find object.\n"}));
    VPFreeObject(loose);
}

TEST_F(SceneObjectsTest, DisplayPropertiesSelectabilityAndVisibilityGoThroughTheWrapper)
{
    VrnDspDbObjectClass *object = AddPoint("P1");
    VPObjectStruct *kernel = object->KernelObj;
    EXPECT_EQ(KelmoMdlrDllGetObjectWrapper(&Record, kernel), object);
    // The records handed out are the objects' own, for the plug-in to edit:
    // a record shared with alike objects is copied first.
    const VrnDspOglObjectPropsClass *objectProps = KelmoMdlrDllGetObjectOGLProps(&Record, kernel);
    // The record must be fetched before this comparison, because fetching it may replace a shared
    // record with the object's own copy at another address.
    EXPECT_EQ(objectProps, &object->OglProps.Get());
    EXPECT_FALSE(object->OglProps.IsShared());
    const VrnDspOglObjectPropsClass *sceneProps = KelmoMdlrDllGetDefaultOGLProps(&Record);
    EXPECT_EQ(sceneProps, &Scene->OglProps.Get());

    // Each answers the previous state.
    EXPECT_TRUE(KelmoMdlrDllShowObject(&Record, kernel, false));
    EXPECT_FALSE(object->IsVisible());
    EXPECT_FALSE(KelmoMdlrDllShowObject(&Record, kernel, true));
    EXPECT_TRUE(object->IsVisible());
    EXPECT_TRUE(KelmoMdlrDllSetObjectSelectable(&Record, kernel, false, false));
    EXPECT_FALSE(object->Selectable);
    EXPECT_FALSE(KelmoMdlrDllSetObjectSelectable(&Record, kernel, true, false));
    EXPECT_TRUE(object->Selectable);

    // A colour and a transparency the plug-in put on the kernel object reach
    // the display properties.
    AttrIDSetObjectRGBColor(kernel, 10, 200, 30);
    AttrIDSetObjectRealAttrib(kernel, VRN_DSP_ATTR_TRANSPARENCY, 0.25);
    // Attributes on the kernel object do not change the display by themselves; this call carries
    // them over into the object's properties.
    KelmoMdlrDllSyncOGLPropsVornObj(&Record, kernel);
    const VrnDspRGBColorStruct colour = object->OglProps->FFaceClr.GetValue();
    EXPECT_EQ((std::vector<int>{colour.Red, colour.Green, colour.Blue}),
              (std::vector<int>{10, 200, 30}));
    EXPECT_EQ(object->OglProps->ObjTransp.GetValue(), 0.25);

    const double at[3] = {0, 0, 0};
    VPObjectStruct *loose = VPGenPtObject("LOOSE", at, nullptr);
    EXPECT_EQ(KelmoMdlrDllGetObjectWrapper(&Record, loose), nullptr);
    EXPECT_EQ(KelmoMdlrDllGetObjectOGLProps(&Record, loose), nullptr);
    EXPECT_FALSE(KelmoMdlrDllShowObject(&Record, loose, true));
    EXPECT_TRUE(KelmoMdlrDllSetObjectSelectable(&Record, loose, false, false));
    KelmoMdlrDllSyncOGLPropsVornObj(&Record, loose);
    // Again fewer texts than calls: looking up the wrapper and showing an absent object stay
    // silent and tell of the absence by nullptr and false.
    EXPECT_EQ(Frame.StatusTexts,
              (std::vector<std::string>{
                  "[Label of VRN_MDLR_SCENE_USER]: GetObjectOGLProps: Object wrapper not found.",
                  "[Label of VRN_MDLR_SCENE_USER]: VrnMdlrClass::SetObjectSelectable: Cannot find "
                  "object.",
                  "[Label of VRN_MDLR_SCENE_USER]: VrnMdlrClass::SyncOGLPropsVornObj: Cannot find "
                  "object."}));
    VPFreeObject(loose);
}

TEST_F(SceneObjectsTest, DisplayPropertiesByNameOfTheirKind)
{
    VrnDspDbObjectClass *point = AddPoint("P1");
    VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(&Record, point->KernelObj);
    ASSERT_NE(props, nullptr);
    const VrnDspRGBColorStruct teal(0, 128, 128, 7, 1);
    // The value travels as an untyped pointer and the kind says how to read it, so the variable
    // behind the pointer has to match: a colour record, a bool, a double or an int32_t.
    EXPECT_TRUE(KelmoMdlrDllSetOGLProp(&Record, props, "FFaceClr", VRN_MDLR_OGL_PROP_COLOR, &teal));
    VrnDspRGBColorStruct colour;
    EXPECT_TRUE(KelmoMdlrDllGetOGLProp(&Record, props, "FFaceClr", VRN_MDLR_OGL_PROP_COLOR, &colour));
    // Compares the whole record, so the last two values, 7 and 1, have to survive along with the
    // three colour parts.
    EXPECT_EQ(colour, teal);
    EXPECT_EQ(props->FFaceClr.Green, 128);

    // The drawing's rebuild flags by name reach the object's own flags.
    point->DrawState.LstNeedsUpd = false;
    const bool rebuild = true;
    EXPECT_TRUE(KelmoMdlrDllSetOGLProp(&Record, props, "LstNeedsUpd", VRN_MDLR_OGL_PROP_BOOL, &rebuild));
    // The flag lives in the object's DrawState and not among the properties in props, yet it is
    // reached through props by its name.
    EXPECT_TRUE(point->DrawState.LstNeedsUpd);
    point->DrawState.RbPln = false;
    // Starts as the opposite of the stored flag, so the false below can only come from the read.
    bool asked = true;
    EXPECT_TRUE(KelmoMdlrDllGetOGLProp(&Record, props, "RbPln", VRN_MDLR_OGL_PROP_BOOL, &asked));
    EXPECT_FALSE(asked);
    const double size = 2.5;
    EXPECT_TRUE(KelmoMdlrDllSetOGLProp(&Record, props, "PtSize", VRN_MDLR_OGL_PROP_REAL, &size));
    double read = 0;
    EXPECT_TRUE(KelmoMdlrDllGetOGLProp(&Record, props, "PtSize", VRN_MDLR_OGL_PROP_REAL, &read));
    EXPECT_EQ(read, 2.5);
    // Starts at -1 so that a call which wrote nothing would show, unless the property itself were
    // -1.
    int32_t shading = -1;
    EXPECT_TRUE(KelmoMdlrDllGetOGLProp(&Record, props, "Shading", VRN_MDLR_OGL_PROP_INT, &shading));
    EXPECT_EQ(shading, props->Shading.Value);

    // An unknown name or another kind: false, a warning, nothing written.
    EXPECT_FALSE(KelmoMdlrDllGetOGLProp(&Record, props, "NoSuchProp", VRN_MDLR_OGL_PROP_BOOL, &read));
    EXPECT_FALSE(KelmoMdlrDllSetOGLProp(&Record, props, "FFaceClr", VRN_MDLR_OGL_PROP_REAL, &size));
    EXPECT_EQ(props->FFaceClr.Green, 128);
    // One warning for each of the two refused calls; the successful ones above add none.
    EXPECT_EQ(Log.Frame.TextsAt(kKelmoLogWarning).size(), 2u);
}

TEST_F(SceneObjectsTest, MatricesAndLookUpsByNameHandMovedObjectsAsCopies)
{
    VrnDspDbObjectClass *object = AddPoint("P1", 1);
    const std::string name = object->GetName();
    // An object that was not moved has no matrix at all, which is answered with nullptr and not
    // with an identity matrix.
    EXPECT_EQ(KelmoMdlrDllGetObjectMatrix(&Record, object->KernelObj), nullptr);
    EXPECT_EQ(KelmoMdlrDllGetObjByName(&Record, "P1", 0x2, false), object->KernelObj); // by prefix

    VornHmgnMatType move;
    MatGenMatTrans(0, 3, 0, move);
    // The matrix is passed as a pointer to the first of its 16 numbers, row after row.
    EXPECT_TRUE(KelmoMdlrDllSetObjectMatrix(&Record, object->KernelObj, &move[0][0], false));
    const double *matrix = KelmoMdlrDllGetObjectMatrix(&Record, object->KernelObj);
    ASSERT_NE(matrix, nullptr);
    // Index 13 is row 3, column 1 (3 * 4 + 1), where the move of 3 along y is kept.
    EXPECT_EQ(matrix[13], 3.0); // the translation row

    // With 0x22 the moved object comes as a new one with the matrix worked into its coordinates, y
    // being 0 + 3 = 3. With 0x20 the same name gives the scene's own kernel object, still unmoved.
    VPObjectStruct *copy = KelmoMdlrDllGetObjByName(&Record, name.c_str(), 0x22, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, object->KernelObj);
    EXPECT_EQ(copy->U.Pt[1], 3.0);
    EXPECT_EQ(KelmoMdlrDllGetObjByName(&Record, name.c_str(), 0x20, false), object->KernelObj);
    EXPECT_EQ(KelmoMdlrDllGetObjByName(&Record, "NOTHING", 0x8ff, false), nullptr);
    // A point has no polygons to offer, so the answer is nullptr.
    EXPECT_EQ(KelmoMdlrDllGetObjPolyForm(&Record, object->KernelObj), nullptr);
}

TEST_F(SceneObjectsTest, AFurtherTransformationAppliesAfterTheObjectsOwnMatrix)
{
    VrnDspDbObjectClass *object = AddPoint("P1", 1);
    VornHmgnMatType scale, result;
    MatGenMatUnifScale(2, scale);
    // The object has no matrix yet, so the result has to be the further transformation unchanged.
    VrnMdlrObjectMatrixThen(&Record, object->KernelObj, scale, result);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_EQ(result[i][j], scale[i][j]) << i << j;

    VornHmgnMatType move;
    MatGenMatTrans(0, 3, 0, move);
    ASSERT_TRUE(KelmoMdlrDllSetObjectMatrix(&Record, object->KernelObj, &move[0][0], false));
    // Points are rows multiplied from the left, so the object's matrix stands before the scale in
    // the product: the move of 3 becomes 3 * 2 = 6. In the other order it would stay 3.
    VrnMdlrObjectMatrixThen(&Record, object->KernelObj, scale, result);
    // Moved first, then scaled: the move is scaled too.
    EXPECT_EQ(result[3][1], 6.0);
    EXPECT_EQ(result[1][1], 2.0);
    // The scale leaves the homogeneous corner at 1, so it does not cancel out.
    EXPECT_EQ(result[3][3], 1.0);
}

TEST_F(SceneObjectsTest, ModeOneSelectsPolygonIOfObjectI)
{
    const double corner[3] = {0, 0, 0};
    VPObjectStruct *box = PrimGenBOXObject(corner, 1, 1, 1);
    VPSetObjectName(box, "BOX");
    VrnDspDbObjectClass *boxObject = SceneDb.AddGeometry(box);
    VrnDspDbObjectClass *point = AddPoint("P");
    // The polygons of an object form a list linked by Pnext; the second one is taken so that the
    // order of selection can differ from the order in the box.
    VPPolygonStruct *second = box->U.Pl->Pnext;
    ASSERT_NE(second, nullptr);

    // Two polygons of the box (its second, then its first); a third polygon
    // without an object is left out.
    VrnDspBsList<VPObjectStruct *> objects;
    VrnDspBsList<VPPolygonStruct *> polygons;
    // The two lists are paired by index, so the box has to appear once for each of its polygons.
    objects.Append(box);
    objects.Append(box);
    polygons.Append(second);
    polygons.Append(box->U.Pl);
    polygons.Append(second->Pnext);
    KelmoMdlrDllSelectObjects(&Record, 1, &objects, &polygons);
    // Fatal on a wrong count, since the items are read by index below.
    ASSERT_EQ(Db->PolygonSelection->Count(), 2u);
    EXPECT_EQ(Db->PolygonSelection->Item(0).SceneObject, boxObject);
    // The selection follows the order of the lists passed in, not that of the box.
    EXPECT_EQ(Db->PolygonSelection->Item(0).Polygon, second);
    EXPECT_EQ(Db->PolygonSelection->Item(1).Polygon, box->U.Pl);
    EXPECT_EQ(Db->ObjectSelection->Count(), 0u);

    // Other modes change nothing; two empty lists clear every selection.
    VrnDspBsList<VPObjectStruct *> pointOnly;
    pointOnly.Append(point->KernelObj);
    // Mode 2 leaves the two polygons selected and does not select the point either.
    KelmoMdlrDllSelectObjects(&Record, 2, &pointOnly, nullptr);
    EXPECT_EQ(Db->PolygonSelection->Count(), 2u);
    EXPECT_FALSE(Db->ObjectSelection->ContainsObject(point));
    VrnDspBsList<VPObjectStruct *> noObjects;
    VrnDspBsList<VPPolygonStruct *> noPolygons;
    KelmoMdlrDllSelectObjects(&Record, 1, &noObjects, &noPolygons);
    EXPECT_EQ(Db->PolygonSelection->Count(), 0u);
}

namespace
{

// Keeps what the transformation was handed, as the frame's transform panel
// would keep it.
class TransformView : public VrnMdlrViewHost
{
  public:
    // The callback and its data are kept only when switching on. Switching off may pass none, and
    // the pair from before then remains available to the test.
    void SetTransformObjectNotified(VrnDspDbObjectClass *Object, bool On,
                                    void (*Callback)(void *, bool), void *Data,
                                    bool Select) override
    {
        Calls.push_back({Object, On, Select});
        if (On) {
            Done = Callback;
            DoneData = Data;
        }
    }
    void ForgetTransformNotification(void *Data) override { Forgotten.push_back(Data); }

    struct Call {
        VrnDspDbObjectClass *Object;
        bool On, Select;
    };
    std::vector<Call> Calls;
    void (*Done)(void *, bool) = nullptr;
    void *DoneData = nullptr;
    std::vector<void *> Forgotten;
};

// Outside the test because OnTransformStage is a plain function pointer and cannot capture
// anything. It outlives a single test, so a test using it clears it first.
std::vector<std::pair<VrnMdlrFuncInfoStruct *, int>> TransformStages;

void OnTransformStage(VrnMdlrFuncInfoStruct *FI, int Stage)
{
    TransformStages.emplace_back(FI, Stage);
}

} // namespace

TEST_F(SceneObjectsTest, ATransformedObjectReportsItsMovesAndItsEndToThePlugin)
{
    TransformView view;
    // The view is installed by address and is local to the test, so it is taken out again at the
    // end, before it goes out of scope.
    VrnMdlrSetViewHost(&view);
    TransformStages.clear();
    VrnDspDbObjectClass *a = AddPoint("A");
    auto *record = new VrnMdlrFuncInfoStruct{};
    // Takes the function id that SetUp obtained, so this record belongs to the same registered
    // function as Record.
    VrnMdlrInitFuncInfo(record, Record.FuncId, nullptr);
    // Pairs the function to call with the record it is to be given. It has to outlive the
    // transformation, as it is used by address.
    VrnMdlrTransformUpdateStruct update{OnTransformStage, record};

    EXPECT_TRUE(KelmoMdlrDllTempObjTransform(record, a->KernelObj, true, &update, false));
    ASSERT_EQ(view.Calls.size(), 1u);
    EXPECT_EQ(view.Calls[0].Object, a);
    EXPECT_TRUE(view.Calls[0].On);
    EXPECT_FALSE(view.Calls[0].Select);
    ASSERT_NE(view.Done, nullptr);
    // Plays the part of the panel: false reaches the plug-in as stage 0 and true as stage 1, both
    // with the record from update.
    view.Done(view.DoneData, false); // a move
    view.Done(view.DoneData, true);  // the end
    EXPECT_EQ(TransformStages, (std::vector<std::pair<VrnMdlrFuncInfoStruct *, int>>{
                                   {record, 0}, {record, 1}}));

    // Switching off needs no update record, so nullptr is passed.
    EXPECT_TRUE(KelmoMdlrDllTempObjTransform(record, a->KernelObj, false, nullptr, true));
    ASSERT_EQ(view.Calls.size(), 2u);
    EXPECT_FALSE(view.Calls[1].On);
    // Once the record goes, its update record is called no more.
    VrnMdlrFreeFuncInfo(record);
    // VrnMdlrFreeFuncInfo does not free the structure itself; that stays with whoever made it with
    // new.
    delete record;
    // The view is told to forget by the address of the update record, the same value it would
    // otherwise hand back to the callback.
    EXPECT_EQ(view.Forgotten, std::vector<void *>{&update});
    VrnMdlrSetViewHost(nullptr);
}

TEST_F(SceneObjectsTest, SelectionsDependenciesAndRenaming)
{
    VrnDspDbObjectClass *a = AddPoint("A");
    VrnDspDbObjectClass *b = AddPoint("B");
    VrnDspBsList<VPObjectStruct *> objects;
    objects.Append(a->KernelObj);
    objects.Append(b->KernelObj);
    // Mode 0 takes whole objects, so no polygon list is needed.
    KelmoMdlrDllSelectObjects(&Record, 0, &objects, nullptr);
    EXPECT_TRUE(Db->ObjectSelection->ContainsObject(a));
    EXPECT_TRUE(Db->ObjectSelection->ContainsObject(b));
    VrnDspBsList<VPObjectStruct *> none;
    // An empty list in this mode clears the object selection.
    KelmoMdlrDllSelectObjects(&Record, 0, &none, nullptr);
    EXPECT_EQ(Db->ObjectSelection->Count(), 0u);

    // The first name is the object depended on and the second the dependent: "B" ends up in the
    // dependents attribute of A.
    EXPECT_TRUE(KelmoMdlrDllInsertOneDependency(&Record, a->GetName().c_str(), "B"));
    const char *dependents = AttrIDGetObjectStrAttrib(a->KernelObj, VRN_DSP_ATTR_DEPENDENTS);
    ASSERT_NE(dependents, nullptr);
    EXPECT_NE(std::string(dependents).find('B'), std::string::npos) << dependents;

    EXPECT_TRUE(KelmoMdlrDllRenameObject(&Record, b->GetName().c_str(), "BETA", false));
    // Only the beginning is compared, as the scene may store more than the name asked for.
    EXPECT_EQ(b->GetName().rfind("BETA", 0), 0u) << b->GetName();
    // Renaming a name that the scene does not hold is answered with false.
    EXPECT_FALSE(KelmoMdlrDllRenameObject(&Record, "NOTHING", "X", false));
}

} // namespace
