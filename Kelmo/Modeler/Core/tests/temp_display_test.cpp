// The temporary display and the plain result services as plug-ins call them
// through the plug-in library: temporary objects shown per function, taken
// away singly, per function or all, a quick OK asked for, and objects put
// into the scene and deleted from it.
#include <memory>

#include "BindingsTestSupport.h"
#include "KelmoDllExtensions.h"
#include "ModelerTestSupport.h"
#include "VrnDB.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspSceneHooks.h"
#include "VrnMdlrServices.h"
#include "vp.h"

namespace
{

class TempDisplayTest : public RegistryFixture
{
  protected:
    void SetUp() override
    {
        _KelmoMdlrDllExtensionsRegister(&Flag, &Flag, VrnMdlrServiceTable());
        RegisterLabelledCaller(Rows, "VRN_MDLR_TEMP_FIRST", "Temporary", First);
        RegisterLabelledCaller(Rows, "VRN_MDLR_TEMP_SECOND", "Temporary too", Second);
        VrnDspSetBindingsFrame(&Frame);
    }
    void TearDown() override { VrnDspSetBindingsFrame(nullptr); }

    static VPObjectStruct *Point(const char *Name, double X)
    {
        const double at[3] = {X, 0, 0};
        return VPGenPtObject(Name, at, nullptr);
    }
    void Show(VrnMdlrFuncInfoStruct &Record, VPObjectStruct *Obj)
    {
        KelmoMdlrDllAddTempDisplayObject(&Record, Obj, false, 1, 0, false);
    }
    std::vector<VPObjectStruct *> Shown() const
    {
        std::vector<VPObjectStruct *> shown;
        for (const auto &entry : Db->TempDisplayObjects)
            shown.push_back(entry->KernelObj);
        return shown;
    }

    ScopedRegistry Fresh;
    RecordingBindingsFrame Frame;
    ScopedSceneDb SceneDb;
    std::unique_ptr<VrnDBClass> &Db = SceneDb.Db;
    VrnDspDbObjectSceneClass *&Scene = SceneDb.Scene;
    VrnMdlrFuncInfoStruct First{}, Second{};
    bool Flag = false;
};

TEST_F(TempDisplayTest, TemporaryObjectsAreShownAndTakenAwayByObjectByFunctionOrAll)
{
    EXPECT_TRUE(KelmoMdlrDllIsTempDisplayEmpty(&First));
    VPObjectStruct *a1 = Point("A1", 1), *a2 = Point("A2", 2), *b1 = Point("B1", 3);
    Show(First, a1);
    Show(First, a2);
    Show(Second, b1);
    EXPECT_EQ(Shown(), (std::vector<VPObjectStruct *>{a1, a2, b1}));
    EXPECT_FALSE(KelmoMdlrDllIsTempDisplayEmpty(&First));
    // Temporary objects never enter the scene.
    EXPECT_TRUE(Scene->GeomRoot->Children.empty());

    // An object shown already is refused.
    Show(Second, a1);
    EXPECT_EQ(Shown().size(), 3u);

    // Taken away without freeing: the object stays the plug-in's.
    EXPECT_TRUE(KelmoMdlrDllRemoveTempDisplayObject(&First, a1, false));
    EXPECT_EQ(Shown(), (std::vector<VPObjectStruct *>{a2, b1}));
    EXPECT_EQ(VPGetObjectName(a1), std::string("A1"));
    EXPECT_FALSE(KelmoMdlrDllRemoveTempDisplayObject(&First, a1, false));
    VPFreeObject(a1);

    EXPECT_EQ(KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(&Second, true), 1);
    EXPECT_EQ(Shown(), (std::vector<VPObjectStruct *>{a2}));
    EXPECT_EQ(KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(&Second, true), 0);
    Show(Second, Point("B2", 4));
    KelmoMdlrDllClearTempDisplayObjs(&First, true);
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(KelmoMdlrDllIsTempDisplayEmpty(&Second));

    EXPECT_EQ(Frame.StatusTexts,
              (std::vector<std::string>{
                  "[Label of VRN_MDLR_TEMP_SECOND]: TempDisplayList: Object might already be "
                  "displayed as temporary; Already has a DbObj wrapper.",
                  "[Label of VRN_MDLR_TEMP_FIRST]: RemoveTempDisplayObject: Object isn't displayed "
                  "as temporary."}));
}

TEST_F(TempDisplayTest, QuickOkIsAskedForAndObjectsEnterAndLeaveTheScene)
{
    EXPECT_FALSE(KelmoMdlrDllQuickOkApply(&First, true));
    EXPECT_EQ(First.QuickOk, 1);
    EXPECT_TRUE(KelmoMdlrDllQuickOkApply(&First, false));
    EXPECT_EQ(First.QuickOk, 0);

    VPObjectStruct *made = Point("MADE", 1);
    ASSERT_TRUE(KelmoMdlrDllInsertModelingNewObj(&First, made));
    VrnDspDbObjectClass *object = Db->FindObjectByName("MADE", true, true, false);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->KernelObj, made);
    EXPECT_TRUE(KelmoMdlrDllDeleteModelingFuncObj(&First, made));
    EXPECT_EQ(Db->FindObjectByName("MADE", true, true, false), nullptr);

    VPObjectStruct *loose = Point("LOOSE", 0);
    EXPECT_FALSE(KelmoMdlrDllDeleteModelingFuncObj(&First, loose));
    VPFreeObject(loose);
}

} // namespace
