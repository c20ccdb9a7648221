// The view services as plug-ins call them: the active view's matrices and
// direction through a view host standing for the frame's views, the answers
// without any view window, and the pick filters and picked geometry.
#include <cstring>
#include <memory>

#include "KelmoDllExtensions.h"
#include "ModelerTestSupport.h"
#include "VrnDB.h"
#include "VrnDspDbCameraParams.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspSceneHooks.h"
#include "VrnMdlrPickFilters.h"
#include "VrnMdlrServices.h"
#include "VrnMdlrViewHost.h"
#include "attr.h"
#include "geom.h"
#include "vp.h"

namespace
{

// One view window whose view matrix the services read and write.
class OneView : public VrnMdlrViewHost
{
  public:
    // Starts from the identity, so the first direction read in the tests is exactly (0, 0, 1).
    OneView() { MatGenUnitMat(View); }
    bool HasViewWindow() override { return true; }
    bool GetViewMatrix(double Matrix[16]) override
    {
        // The size is taken from the member array, since Matrix is only a pointer here and its
        // sizeof would not cover the sixteen values.
        std::memcpy(Matrix, View, sizeof(View));
        return true;
    }
    bool SetViewMatrix(const double Matrix[16]) override
    {
        std::memcpy(View, Matrix, sizeof(View));
        return true;
    }
    VornHmgnMatType View;
};

class ViewServicesTest : public RegistryFixture
{
  protected:
    // No view host is set here, so a test starts without a view window unless it installs one
    // itself.
    void SetUp() override
    {
        _KelmoMdlrDllExtensionsRegister(&Flag, &Flag, VrnMdlrServiceTable());
    }
    void TearDown() override
    {
        // The host is a local of the test body and is already destroyed when TearDown runs;
        // clearing the pointer keeps the next test from reaching it.
        VrnMdlrSetViewHost(nullptr);
    }

    // Must stay declared before Db and Scene: members are initialised in declaration order, and
    // both references bind to fields of this object.
    ScopedSceneDb SceneDb;
    std::unique_ptr<VrnDBClass> &Db = SceneDb.Db;
    VrnDspDbObjectSceneClass *&Scene = SceneDb.Scene;
    VrnMdlrFuncInfoStruct Record{};
    bool Flag = false;
};

TEST_F(ViewServicesTest, WithoutAViewWindowEveryViewServiceFails)
{
    double point[3] = {1, 2, 3}, screen[3] = {}, matrix[16] = {};
    EXPECT_FALSE(KelmoMdlrDllHasViewWindow(&Record));
    EXPECT_FALSE(KelmoMdlrDllObj2ScrnCoords(&Record, point, screen, true));
    EXPECT_FALSE(KelmoMdlrDllScrn2ObjCoords(&Record, screen, point));
    EXPECT_FALSE(KelmoMdlrDllGetViewDir(&Record, point));
    EXPECT_FALSE(KelmoMdlrDllSetViewDir(&Record, point));
    EXPECT_FALSE(KelmoMdlrDllGetViewMat(&Record, matrix));
    EXPECT_FALSE(KelmoMdlrDllGetProjMat(&Record, matrix));
    EXPECT_EQ(KelmoMdlrDllGeometricObjectSelection(&Record, 0, 0, 0).Object, nullptr);
    VrnDspCameraParamsStruct camera{};
    // The 7 is a marker. The camera query is the one service here that reports success without a
    // view, and the marker still being there shows that it left Kind alone.
    camera.Kind = 7;
    EXPECT_TRUE(KelmoMdlrDllGetCrntViewCameraProps(&Record, &camera));
    EXPECT_EQ(camera.Kind, 7);
    EXPECT_TRUE(Errors().empty()); // served, not missing
}

TEST_F(ViewServicesTest, ViewDirectionIsReadSnappedAndTurnedKeepingTheZoom)
{
    OneView view;
    VrnMdlrSetViewHost(&view);
    double direction[3] = {};
    ASSERT_TRUE(KelmoMdlrDllGetViewDir(&Record, direction));
    EXPECT_EQ(direction[0], 0.0);
    EXPECT_EQ(direction[1], 0.0);
    EXPECT_EQ(direction[2], 1.0);

    VornHmgnMatType zoom, shift;
    MatGenMatUnifScale(2.5, zoom);
    MatGenMatTrans(1, 2, 3, shift);
    // Zoom first, then shift, so the translation stays (1, 2, 3); the other order would scale it
    // to (2.5, 5, 7.5).
    MatMultTwo4by4(view.View, zoom, shift);
    const double side[3] = {0, 3, 0}; // not of unit length
    ASSERT_TRUE(KelmoMdlrDllSetViewDir(&Record, side));
    // The length 3 of the given direction must not leak into the zoom: the scale stays 2.5. The
    // turn involves rounding, hence the tolerance here and on the translation.
    EXPECT_NEAR(MatScaleFactorMatrix(view.View), 2.5, 1e-12);
    double kept[3];
    MatTranslateFactorMatrix(view.View, kept);
    EXPECT_NEAR(kept[0], 1, 1e-12);
    EXPECT_NEAR(kept[2], 3, 1e-12);
    ASSERT_TRUE(KelmoMdlrDllGetViewDir(&Record, direction));
    // Compared exactly, unlike the scale: the direction comes back as a clean unit axis, (0, 3, 0)
    // having become (0, 1, 0), with neither the 2.5 zoom nor rounding left in it.
    EXPECT_EQ(direction[0], 0.0);
    EXPECT_EQ(direction[1], 1.0);
    EXPECT_EQ(direction[2], 0.0);
}

TEST_F(ViewServicesTest, PickFiltersAndPickedGeometry)
{
    Db->ConfigPanelSettings.SelectableObjectKinds = 0x5;
    // The call returns the mask in force before it. With 0x40000000 the stored mask stays 0x5,
    // while the 0x3 passed next replaces it and still returns the old 0x5.
    EXPECT_EQ(KelmoMdlrDllPickKelmoObjTypeMask(&Record, 0x40000000), 0x5);
    EXPECT_EQ(Db->ConfigPanelSettings.SelectableObjectKinds, 0x5u);
    EXPECT_EQ(KelmoMdlrDllPickKelmoObjTypeMask(&Record, 0x3), 0x5);
    EXPECT_EQ(Db->ConfigPanelSettings.SelectableObjectKinds, 0x3u);
    Db->ConfigPanelSettings.SelectableGeometryKinds = 0x40;
    // The geometry mask is queried with a different value, 0x20000000. It must leave 0x40 stored,
    // because the Restore below expects to find it again.
    EXPECT_EQ(KelmoMdlrDllPickGeomObjTypeMask(&Record, 0x20000000), 0x40);


    // A function's saved filters: a second Save while it has them narrowed
    // keeps the user's; Restore gives those back (the start-up filters when
    // nothing was saved).
    VrnMdlrPickFilters filters;
    // Remembers 0x3 and 0x40, then adds the temporary kind to the object mask in force.
    filters.SaveAddingTemporaries(&Record);
    EXPECT_EQ(Db->ConfigPanelSettings.SelectableObjectKinds,
              static_cast<unsigned>(0x3 | VRN_MDLR_KIND_TEMPORARY));
    filters.Narrow(&Record, VRN_MDLR_KIND_TEMPORARY, 0x1);
    filters.Save(&Record);
    // Changes the object mask only; the geometry mask keeps the 0x1 that Narrow set.
    filters.NarrowKind(&Record, 0x2);
    EXPECT_EQ(Db->ConfigPanelSettings.SelectableGeometryKinds, 0x1u);
    // Had the second Save overwritten the first, this would bring back the temporary kind and 0x1
    // instead of 0x3 and 0x40.
    filters.Restore(&Record);
    EXPECT_EQ(Db->ConfigPanelSettings.SelectableObjectKinds, 0x3u);
    EXPECT_EQ(Db->ConfigPanelSettings.SelectableGeometryKinds, 0x40u);
    EXPECT_FALSE(filters.IsSaved());
    VrnMdlrPickFilters never;
    never.Restore(&Record);
    EXPECT_EQ(Db->ConfigPanelSettings.SelectableObjectKinds,
              static_cast<unsigned>(VRN_MDLR_PICK_DEFAULT_KIND));
    EXPECT_EQ(Db->ConfigPanelSettings.SelectableGeometryKinds,
              static_cast<unsigned>(VRN_MDLR_PICK_DEFAULT_GEOM));

    EXPECT_EQ(KelmoMdlrDllPickGeometry(&Record, 600), nullptr); // nothing highlighted
    const double at[3] = {0, 0, 0};
    VPObjectStruct *member = VPGenPtObject("M", at, nullptr);
    VPObjectStruct *group = VPGenLISTObject(nullptr);
    VPSetObjectName(group, "G");
    VPListObjectAppend(group, member);
    auto *groupObject = new VrnDspDbObjectClass(group, kVrnDspDbKindGeometry, nullptr, true, false);
    Scene->GeomRoot->AddChild(groupObject, false);
    // The highlighted object wraps its own point, M2, and is tied to the group through the parent
    // argument, so the pick has a parent to climb to.
    auto *memberObject =
        new VrnDspDbObjectClass(VPGenPtObject("M2", at, nullptr), kVrnDspDbKindGeometry,
                                groupObject, false, false);
    groupObject->AddChild(memberObject, false);
    Db->HighlightedObject = memberObject;
    // The group does not carry attribute 600 yet, so the pick stays with the highlighted object's
    // own geometry.
    EXPECT_EQ(KelmoMdlrDllPickGeometry(&Record, 600), memberObject->KernelObj);
    AttrIDSetObjectIntAttrib(group, 600, 1);
    EXPECT_EQ(KelmoMdlrDllPickGeometry(&Record, 600), group); // the marked parent
    Db->HighlightedObject = nullptr;
}

} // namespace
