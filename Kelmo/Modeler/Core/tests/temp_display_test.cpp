// The temporary display and the plain result services as plug-ins call them
// through the plug-in library: temporary objects shown per function, taken
// away singly, per function or all, a quick OK asked for, and objects put
// into the scene and deleted from it.
#include <memory>
#include <vector>

#include "BindingsTestSupport.h"
#include "KelmoDllExtensions.h"
#include "ModelerTestSupport.h"
#include "VrnDB.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspSceneHooks.h"
#include "VrnMdlrServices.h"
#include "attr.h"
#include "cagd.h"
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

// A panel closed while its function shows markers: the program frees its
// temporaries before the function's Cancel runs, and the function then hands
// back the addresses it kept. They are refused from the program's own list,
// never read (the sanitizer build sees a read of freed memory otherwise).
TEST_F(TempDisplayTest, AnObjectTheProgramFreedAlreadyIsRefusedWithoutBeingRead)
{
    VPObjectStruct *marker = Point("Marker", 1), *other = Point("Other", 2);
    Show(First, marker);
    Show(Second, other);
    EXPECT_EQ(KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(&First, true), 1);
    EXPECT_FALSE(KelmoMdlrDllRemoveTempDisplayObject(&First, marker, true));
    EXPECT_EQ(Shown(), (std::vector<VPObjectStruct *>{other}));
    KelmoMdlrDllClearTempDisplayObjs(&Second, true);
}

TEST_F(TempDisplayTest, ListMembersWithoutAColourTakeTheChosenOneAndTheOthersKeepTheirs)
{
    const auto line = [](double Y) {
        VornPointType a = {0, Y, 0}, b = {1, Y, 0};
        return VPGenCRVObject(CagdMergePtPt2(a, b));
    };
    // The colour a member is drawn in, and the colour its kernel object says.
    const auto drawn = [](const VPObjectStruct *Obj) {
        const VrnDspDbObjectClass *object = VrnDspDbObjectOf(Obj);
        if (object == nullptr)
            return std::vector<int>{};
        const VrnDspRGBColorStruct c = object->OglProps->IsoSClr.GetValue();
        return std::vector<int>{c.Red, c.Green, c.Blue};
    };
    const auto said = [](const VPObjectStruct *Obj) {
        int red = -1, green = -1, blue = -1;
        AttrIDGetObjectRGBColor(Obj, &red, &green, &blue);
        return std::vector<int>{red, green, blue};
    };
    const VrnDspRGBColorStruct second = Db->ConfigPanelSettings.HighlightColor[1];
    const struct {
        int Mode;                   // the record's colour mode (4: the kind given, 2)
        std::vector<int> ListColour; // the list's own, or none
        std::vector<int> Chosen;
    } cases[] = {
        {4, {}, {second.Red, second.Green, second.Blue}},
        {0, {40, 50, 60}, {40, 50, 60}},
    };
    for (const auto &c : cases) {
        VPObjectStruct *plain = line(0), *own = line(1), *deep = line(2);
        AttrIDSetObjectRGBColor(own, 10, 20, 30);
        VPObjectStruct *list = VPGenLISTObject(plain);
        VPListObjectAppend(list, own);
        VPListObjectAppend(list, VPGenLISTObject(deep));
        if (!c.ListColour.empty())
            AttrIDSetObjectRGBColor(list, c.ListColour[0], c.ListColour[1], c.ListColour[2]);
        First.TempColorMode = c.Mode;
        KelmoMdlrDllAddTempDisplayObject(&First, list, false, 1, 2, false);
        First.TempColorMode = 0;
        for (const VPObjectStruct *member : {plain, deep}) { // at any depth
            EXPECT_EQ(drawn(member), c.Chosen) << c.Mode;
            EXPECT_EQ(said(member), c.Chosen) << c.Mode;
        }
        EXPECT_EQ(drawn(own), (std::vector<int>{10, 20, 30}));
        KelmoMdlrDllClearTempDisplayObjs(&First, true);
    }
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
