// A modelling function called through the host as the frame and scripts call
// it: the result enters the scene with its parameter coding, the call becomes
// a script line that the interpreter runs to the same object, and an edited
// parameter re-runs the function once with the re-evaluation event.
#include <memory>
#include <string>

#include "HostFixturePlugin.h"
#include "ModelerTestSupport.h"
#include "VornInptEval.h"
#include "VornInterpEntry.h"
#include "VornInterpErrors.h"
#include "VornObjDB.h"
#include "VrnDB.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspSceneHooks.h"
#include "VrnMdlrEdit.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrProgramHooks.h"
#include "VrnMdlrScriptGen.h"
#include "VrnMdlrServices.h"

namespace
{

// Records the script lines the frame would write into the active script.
class ScriptRecordingHost : public VrnMdlrCallHost
{
  public:
    // Takes the script line for the call at once, while the record still holds the parameters.
    void RecordMdlrFuncInScript(int FuncId, VrnMdlrFuncInfoStruct *FI, int MenuWidgetKind) override
    {
        Lines.push_back(VrnMdlrTakeScriptCall(FuncId, FI, MenuWidgetKind));
    }
    void SetBusyCursor(bool Busy) override { Cursor.push_back(Busy); }
    void RefreshAll() override { Refreshes++; }
    std::vector<std::string> Lines;
    std::vector<bool> Cursor;
    int Refreshes = 0;
};

// Takes over the record of every panel it is asked to open, as the frame
// does, and says whether to open it.
class PanelOpeningHost : public ScriptRecordingHost
{
  public:
    // Records accepted by OpenFuncPanel belong to this host. VrnMdlrFreeFuncInfo releases what a
    // record holds, and delete then releases the record itself.
    ~PanelOpeningHost() override
    {
        for (VrnMdlrFuncInfoStruct *record : Opened) {
            VrnMdlrFreeFuncInfo(record);
            delete record;
        }
    }
    bool OpenFuncPanel(int FuncId, const VrnMdlrPanelNestStruct *, const char *ResultName,
                       VrnMdlrFuncInfoStruct *FI, bool KeepOtherPanels, bool) override
    {
        // Refusing leaves the record with the caller. It must not be stored here, or the
        // destructor would free a record that this host does not own.
        if (!Opens)
            return false;
        Opened.push_back(FI);
        // A std::string cannot be made from a null pointer, so a missing result name is kept as an
        // empty one.
        Requests.push_back({FuncId, ResultName != nullptr ? ResultName : "", KeepOtherPanels});
        return true;
    }
    void AddRecentlyUsedIcon(int FuncId) override { Icons.push_back(FuncId); }
    void SetLastFunction(int FuncId) override { Last = FuncId; }

    struct Request {
        int FuncId;
        std::string ResultName;
        bool Beside;
    };
    bool Opens = true;
    std::vector<VrnMdlrFuncInfoStruct *> Opened;
    std::vector<Request> Requests;
    std::vector<int> Icons;
    int Last = -1;
};

// Fixture with a sphere maker and a function that lifts a copy of a surface, both registered in a
// fresh registry, and a host that records script lines, cursor changes and panel requests.
class HostCallTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // The call logs are shared by all tests, so they are emptied before each one.
        SphereCalls().clear();
        _KelmoMdlrDllExtensionsRegister(&Flag, &Flag, VrnMdlrServiceTable());
        LiftCalls().clear();
        VrnMdlrFuncTableStruct *rows =
            Rows.Group({"VRN_MDLR_SSPHERE", "VRN_MDLR_LIFT"}, SphereFunction);
        MakeSphereRow(rows[0]);
        // Allows the result to be negated, which the script line shows as a minus sign before the
        // call.
        rows[0].Flags = VRN_MDLR_FLAG_NEGATE;
        MakeLiftRow(rows[1]);
        rows[1].ModelingFunc = LiftFunction;
        ASSERT_TRUE(VrnMdlrRegistry().Register(rows, 2, "Primitives", nullptr, 1082));
        Sphere = static_cast<int>(rows[0].Id);
        Lift = static_cast<int>(rows[1].Id);
        VrnMdlrSetCallHost(&Host);
        VrnMdlrInstallProgramHooks();
    }
    // Takes the hooks and the host out in the reverse order of SetUp, while Host still exists.
    void TearDown() override
    {
        VrnMdlrRemoveProgramHooks();
        VrnMdlrSetCallHost(nullptr);
    }

    // Runs the sphere maker as the OK of its panel would, without a panel.
    void MakeSphere(const char *Name, const double Centre[3], double Radius, bool Negate = false)
    {
        // The order matters: the local data must be made before its fields can be set, and the
        // event is changed to OK just before the call, because a new record starts with the
        // initial event.
        VrnMdlrScopedFuncInfo record(Sphere, nullptr);
        VrnMdlrMakeLocalData(record.Get());
        auto *data = static_cast<SphereData *>(record.Get()->_LclData);
        Rename(*data, Name);
        std::copy(Centre, Centre + 3, data->Centre);
        data->Radius = Radius;
        data->Rational = 1;
        // 2 asks for the negated surface and 1 for the plain one.
        record.Get()->NegateState = Negate ? 2 : 1;
        record.Get()->Event = VRN_MDLR_EVENT_OK;
        EXPECT_TRUE(VrnMdlrInvokeFunc(Sphere, record.Get(), false, true, 0));
    }

    // Finds an object by the name it was asked to have, although the scene stores it with a
    // suffix: "S1" finds an object whose name starts with S1_@.
    VrnDspDbObjectClass *SceneObject(const char *Name)
    {
        return Db->FindObjectByName(Name, true, true, false);
    }
    // Gives the parameter coding stored on the kernel object, or an empty string if there is none,
    // since a std::string cannot be made from null.
    static std::string Coding(const VrnDspDbObjectClass *Object)
    {
        const char *text = AttrIDGetObjectStrAttrib(Object->KernelObj, VRN_DSP_ATTR_PARAMS);
        return text != nullptr ? text : "";
    }

    ScopedTestMode TestMode{true};
    ScopedEcho Echo{0};
    InstalledRecordingFrame Log;
    PanelOpeningHost Host;
    FixtureRows Rows;
    ScopedRegistry Fresh;
    ScopedSceneDb SceneDb;
    // References into SceneDb, which is why they are declared after it.
    std::unique_ptr<VrnDBClass> &Db = SceneDb.Db;
    VrnDspDbObjectSceneClass *&Scene = SceneDb.Scene;
    int Sphere = 0, Lift = 0;
    bool Flag = false;
};

TEST_F(HostCallTest, ResultEntersTheSceneWithItsCodingAndScriptLine)
{
    const double centre[3] = {1, 2, 3};
    MakeSphere("s1", centre, 2);
    VrnDspDbObjectClass *made = SceneObject("S1"); // result names are upper case
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName().rfind("S1_@", 0), 0u) << made->GetName();
    EXPECT_EQ(made->KernelObj->ObjType, VP_OBJ_SURFACE);
    // The coding keeps the name as given; the line assigns to the scene's name.
    EXPECT_EQ(Coding(made), "FVRN_MDLR_SSPHERE;G\"s1\";V1 2 3;R2;B1;X0,0,1,0,0, 1;");
    // The same values in script form: the centre becomes point( 1, 2, 3 ) and B1 becomes true. The
    // name moves to the left of the assignment.
    EXPECT_EQ(Host.Lines, (std::vector<std::string>{
                              made->GetName() + " = Kelmo_SSPhere( point( 1, 2, 3 ), 2, true )"}));
    EXPECT_EQ(Host.Cursor, (std::vector<bool>{true, false}));
    EXPECT_EQ(SphereCalls().back().Event, VRN_MDLR_EVENT_OK);

    // Asks for the negated sphere. The radius 0.25 also shows that fractions are written out in
    // full.
    MakeSphere("S2", centre, 0.25, true);
    EXPECT_EQ(Host.Lines.back(),
              SceneObject("S2")->GetName() + " = -Kelmo_SSPhere( point( 1, 2, 3 ), 0.25, true )");
}

TEST_F(HostCallTest, TheScriptLineMakesAnEqualObjectInTheInterpreter)
{
    const double centre[3] = {1, 2, 3};
    MakeSphere("S1", centre, 2);
    ASSERT_EQ(Host.Lines.size(), 1u);

    // Gives the interpreter what it needs to work on kernel objects. The resets here and at the
    // end keep its objects from mixing with those of other tests.
    VrnDspInstallKernelHandlers();
    VornReset();
    const std::string line = Host.Lines[0];
    // Keeps the line from " = " onwards and gives it a new name and a closing semicolon: S9 =
    // Kelmo_SSPhere( point( 1, 2, 3 ), 2, true );. A separate name keeps the script's object apart
    // from the one in the scene.
    VornInterpretText(1, ("S9" + line.substr(line.find(" = ")) + ";").c_str());
    const VPObjectStruct *scripted = VornDBFindObject("S9");
    ASSERT_NE(scripted, nullptr);
    ASSERT_EQ(scripted->ObjType, VP_OBJ_SURFACE);
    // Compares the surfaces themselves, within 1e-12, so the script line must carry each value
    // that shapes the sphere.
    EXPECT_TRUE(CagdSrfsSame(scripted->U.Srfs, SceneObject("S1")->KernelObj->U.Srfs, 1e-12));
    // The script's call made its object without entering the scene itself.
    EXPECT_EQ(SceneObject("S9"), nullptr);
    VornReset();
}

// Changes the radius in the stored coding and lets the creator work from it, as happens when an
// object's parameters are edited.
TEST_F(HostCallTest, EditedParameterReRunsTheCreatorOnceAndReplacesTheObject)
{
    const double centre[3] = {0, 0, 0};
    MakeSphere("S1", centre, 1);
    VrnDspDbObjectClass *made = SceneObject("S1");
    ASSERT_NE(made, nullptr);
    const std::string before = Coding(made);
    // Cuts the coding around ";R1;", which is four characters long, and puts ";R3;" in its place.
    // The part ";V0 0 0;R1;B1;" becomes ";V0 0 0;R3;B1;" and the rest stays as it was.
    const std::string edited = before.substr(0, before.find(";R1;")) + ";R3;" +
                               before.substr(before.find(";R1;") + 4);
    AttrIDSetObjectStrAttrib(made->KernelObj, VRN_DSP_ATTR_PARAMS, edited.c_str());
    // Drops the calls that made the sphere, so that the counts below belong to the edit alone.
    SphereCalls().clear();
    Host.Cursor.clear();

    EXPECT_TRUE(VrnMdlrEditObjectByCreator(made, 0, false, false));

    // Once to make its local data, once to re-evaluate.
    ASSERT_EQ(SphereCalls().size(), 2u);
    EXPECT_EQ(SphereCalls()[0].Event, VRN_MDLR_EVENT_CREATE_LOCAL_DATA);
    EXPECT_EQ(SphereCalls()[1].Event, VRN_MDLR_EVENT_OK);
    // 0 marks a run started by the program and not by the user.
    EXPECT_EQ(SphereCalls()[1].UserInitiated, 0);
    EXPECT_EQ(Host.Cursor, (std::vector<bool>{true, false}));
    EXPECT_EQ(Host.Refreshes, 0);
    // Looked up again, because re-evaluation replaces the object and made may no longer be valid.
    VrnDspDbObjectClass *after = SceneObject("S1");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(Coding(after), edited);
    const double expectedCentre[3] = {0, 0, 0};
    // A sphere of radius 3 made directly by the kernel to compare with. The test owns it and frees
    // it below.
    CagdSrfStruct *bigger = PrimGenSPHERESrf(expectedCentre, 3);
    EXPECT_TRUE(CagdSrfsSame(after->KernelObj->U.Srfs, bigger, 1e-12));
    CagdSrfFree(bigger);
}

TEST_F(HostCallTest, ReEvaluatingAnObjectReEvaluatesItsDependents)
{
    // Both settings are turned on so that a change to the ball reaches its dependents within the
    // same edit call.
    Db->ConfigPanelSettings.UpdateDependents = 1;
    Db->ConfigPanelSettings.ImmediateDependencyUpdate = 1;
    const double centre[3] = {0, 0, 0};
    MakeSphere("BALL", centre, 1);
    VrnDspDbObjectClass *ball = SceneObject("BALL");
    ASSERT_NE(ball, nullptr);
    {
        VrnMdlrScopedFuncInfo record(Lift, nullptr);
        VrnMdlrMakeLocalData(record.Get());
        auto *data = static_cast<LiftData *>(record.Get()->_LclData);
        Rename(*data, "TOP");
        // A copy of the ball's full scene name, suffix included. The data gets its own allocated
        // string and does not point into the object's name.
        data->Surface.Name = VornStrdup(ball->GetName().c_str());
        data->Height = 2;
        record.Get()->Event = VRN_MDLR_EVENT_OK;
        ASSERT_TRUE(VrnMdlrInvokeFunc(Lift, record.Get(), false, false, 0));
    }
    VrnDspDbObjectClass *top = SceneObject("TOP");
    ASSERT_NE(top, nullptr);
    // The coding of the lifted copy refers to the ball by name in an O entry. This is how the ball
    // is known to be one of its parameters.
    EXPECT_NE(Coding(top).find("O\"" + ball->GetName() + "\";"), std::string::npos) << Coding(top);

    // The ball gets radius 3 and is re-evaluated; the lifted copy follows.
    const std::string before = Coding(ball);
    // Same replacement as in the test above: ";R1;" becomes ";R3;" in the ball's coding.
    const std::string edited = before.substr(0, before.find(";R1;")) + ";R3;" +
                               before.substr(before.find(";R1;") + 4);
    AttrIDSetObjectStrAttrib(ball->KernelObj, VRN_DSP_ATTR_PARAMS, edited.c_str());
    LiftCalls().clear();
    // Copied before the edit, since the object that ball points to may be replaced by it.
    const std::string ballName = ball->GetName();
    EXPECT_TRUE(VrnMdlrEditObjectByCreator(ball, 0, false, false));
    // The dependent ran once to re-evaluate (after making its local data).
    ASSERT_EQ(LiftCalls().size(), 2u);
    EXPECT_EQ(LiftCalls()[1].Event, VRN_MDLR_EVENT_OK);
    EXPECT_EQ(LiftCalls()[1].UserInitiated, 0);
    // The re-evaluated ball kept its name, so the lifted copy still names it.
    ball = SceneObject("BALL");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->GetName(), ballName);

    // The copy was replaced as well, so it is looked up again before its surface is compared.
    top = SceneObject("TOP");
    ASSERT_NE(top, nullptr);
    // Builds the expected surface by hand: a sphere of radius 3 around the origin, moved up by the
    // height of 2.
    CagdSrfStruct *expected = PrimGenSPHERESrf(centre, 3);
    VornHmgnMatType up;
    MatGenMatTrans(0, 0, 2, up);
    CagdSrfMatTransform(expected, up);
    EXPECT_TRUE(CagdSrfsSame(top->KernelObj->U.Srfs, expected, 1e-12));
    CagdSrfFree(expected);
}

TEST_F(HostCallTest, ScriptValuesRewriteTheCodingWithoutRunningTheFunction)
{
    const double centre[3] = {0, 0, 0};
    MakeSphere("S1", centre, 1);
    VrnDspDbObjectClass *made = SceneObject("S1");
    ASSERT_NE(made, nullptr);
    SphereCalls().clear();
    const double at[3] = {4, 5, 6};
    // The values follow the order of the sphere's parameters after its name: centre, radius and
    // rational switch.
    VPObjectStruct *values = VPGenLISTObject(nullptr);
    VPListObjectAppend(values, VPGenPTObject(&at[0], &at[1], &at[2]));
    VPListObjectAppend(values, VPGenNUMValObject(2.5));
    VPListObjectAppend(values, VPGenNUMValObject(0));
    EXPECT_TRUE(VrnMdlrUpdateObjParams(made->KernelObj, values, "VRN_MDLR_SSPHERE"));
    // The list supplies no name, so the G entry now holds the object's full scene name in place of
    // the short one it was made with. The rest comes from the list: 4 5 6, 2.5 and 0.
    EXPECT_EQ(Coding(made), "FVRN_MDLR_SSPHERE;G\"" + made->GetName() + "\";V4 5 6;R2.5;B0;X0,0,0,0,0, 1;");
    // A function that is not registered is refused.
    EXPECT_FALSE(VrnMdlrUpdateObjParams(made->KernelObj, values, "VRN_MDLR_NOT_THERE"));
    // The list still belongs to the test after both calls.
    VPFreeObject(values);
    // Goes through the whole log, so a single run with another event would fail, wherever it came.
    for (const SphereCall &call : SphereCalls())
        EXPECT_EQ(call.Event, VRN_MDLR_EVENT_CREATE_LOCAL_DATA); // made its data, never ran
}

TEST_F(HostCallTest, ObjectsWithoutAUsableCodingAreNotEdited)
{
    const double centre[3] = {0, 0, 0};
    MakeSphere("S1", centre, 1);
    VrnDspDbObjectClass *made = SceneObject("S1");
    ASSERT_NE(made, nullptr);
    SphereCalls().clear();

    // A coding that names an unregistered function: the edit stops before there is anything to
    // call.
    AttrIDSetObjectStrAttrib(made->KernelObj, VRN_DSP_ATTR_PARAMS, "FVRN_MDLR_GONE;R1;");
    EXPECT_FALSE(VrnMdlrEditObjectByCreator(made, 0, false, false));
    // Here the function is known but the centre has no numbers to read. Local data may already
    // have been made by then, so the check below accepts that one event.
    AttrIDSetObjectStrAttrib(made->KernelObj, VRN_DSP_ATTR_PARAMS, "FVRN_MDLR_SSPHERE;G\"S1\";Vx;");
    EXPECT_FALSE(VrnMdlrEditObjectByCreator(made, 0, false, false));
    EXPECT_TRUE(SphereCalls().empty() ||
                SphereCalls().back().Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA);
    // One warning for each coding, in the order tried, and each names the function concerned.
    EXPECT_EQ(Log.Frame.TextsAt(kKelmoLogWarning),
              (std::vector<std::string>{
                  "Failed to fetch object's creator function \"VRN_MDLR_GONE\" - cannot edit "
                  "the object.\n",
                  "Failed to fetch object's parameters, in function \"VRN_MDLR_SSPHERE\" - "
                  "cannot edit the object.\n"}));
}

// Follows an edit request up to the open panel: the record handed to the host must carry the
// object's name and its stored parameters, and the function must not have run yet.
TEST_F(HostCallTest, EditingOpensTheCreatorsPanelOnTheObjectWithItsParameters)
{
    const double centre[3] = {1, 2, 3};
    MakeSphere("S1", centre, 2.5);
    VrnDspDbObjectClass *made = SceneObject("S1");
    ASSERT_NE(made, nullptr);
    const std::string name = made->GetName();
    SphereCalls().clear();

    // As the edit command and the dependency window's double click ask for it.
    EXPECT_TRUE(VrnDspGetModelerHooks().OpenCreatorForEditing(made));
    ASSERT_EQ(Host.Requests.size(), 1u);
    EXPECT_EQ(Host.Requests[0].FuncId, Sphere);
    EXPECT_EQ(Host.Requests[0].ResultName, name);
    // The panel is opened with the other panels kept open.
    EXPECT_TRUE(Host.Requests[0].Beside);
    // The host took this record over and frees it in its destructor, so it can be read until the
    // end of the test.
    const VrnMdlrFuncInfoStruct *record = Host.Opened[0];
    EXPECT_STREQ(record->ResultName, name.c_str());
    // An open editor starts with the intermediate event and counts as started by the user, unlike
    // re-evaluation, which uses OK and UserInitiated 0.
    EXPECT_EQ(record->Event, VRN_MDLR_EVENT_INTERMEDIATE);
    EXPECT_EQ(record->UserInitiated, 1);
    const auto *data = static_cast<const SphereData *>(record->_LclData);
    ASSERT_NE(data, nullptr);
    // 2.5 and the centre 1 2 3 come from the coding on the object, which was decoded into the new
    // record's local data.
    EXPECT_EQ(data->Radius, 2.5);
    EXPECT_EQ(std::vector<double>(data->Centre, data->Centre + 3), (std::vector<double>{1, 2, 3}));
    // The panel alone runs it; only its local data was made here.
    ASSERT_EQ(SphereCalls().size(), 1u);
    EXPECT_EQ(SphereCalls()[0].Event, VRN_MDLR_EVENT_CREATE_LOCAL_DATA);
    // The mark is set once the panel is open. It is cleared by hand below, so that the second
    // request starts with a free object.
    EXPECT_TRUE(made->BeingEdited);
    EXPECT_EQ(Host.Icons, std::vector<int>{Sphere});
    EXPECT_EQ(Host.Last, Sphere);

    // A panel that does not open leaves the object free to be edited.
    made->BeingEdited = false;
    // Makes the host refuse, as a frame would that cannot open the panel.
    Host.Opens = false;
    // The answer is still true, so it does not tell whether a panel opened. The object's mark and
    // the unchanged request count show that none did.
    EXPECT_TRUE(VrnDspGetModelerHooks().OpenCreatorForEditing(made));
    EXPECT_FALSE(made->BeingEdited);
    EXPECT_EQ(Host.Requests.size(), 1u);
}

} // namespace
