// Ant Nest documents with modelling functions on the real host: a graph
// comes back with its result objects from the geometry beside it and saves
// to the same bytes; each save keeps the previous document and the previous
// geometry under backup names that do not collide; a save that cannot be
// written says so and leaves the old document whole; saving the selection
// alone writes -1 for a source left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "AntNestFixtureFunctions.h"
#include "AntNestTestSupport.h"
#include "BaseTestSupport.h"
#include "ModelerTestSupport.h"
#include "RecordingFrameServices.h"
#include "VrnDB.h"
#include "VrnDspANDocument.h"
#include "VrnDspANScene.h"
#include "VrnDspBindings.h"
#include "VrnDspDbEditingHooks.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrProgramHooks.h"
#include "VrnMdlrServices.h"
#include "WxGuiSuite.h"

namespace
{

std::string FileBytes(const std::string &Path)
{
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The scene database's notices reach whichever Ant Nest scene the canvas shows.
class CanvasNotices : public VrnDspDbEditingHooks
{
  public:
    void RemoveAntNestObject(const char *Name) override
    {
        if (Scene != nullptr)
            Scene->RemoveObjectComponents(Name);
    }
    void RenameAntNestObject(const char *OldName, const char *NewName) override
    {
        if (Scene != nullptr)
            Scene->RenameObject(OldName, NewName);
    }
    void ShiftAntNestIds(int64_t Offset) override
    {
        if (Scene != nullptr)
            Scene->OffsetInstanceNumbers(Offset);
    }
    VrnDspANSceneClass *Scene = nullptr;
};

class AntNestFunctionDocumentTest : public WxGuiSuite
{
  protected:
    void SetUp() override
    {
        WxGuiSuite::SetUp();
        FixtureCalls().clear();
        _KelmoMdlrDllExtensionsRegister(&Flag, &Flag, VrnMdlrServiceTable());
        Rows = RowHolder.Group({"VRN_MDLR_AN_POINT"});
        MakePointRow(Rows[0]);
        ASSERT_TRUE(VrnMdlrRegistry().Register(Rows, 1, "Ant Nest Fixture", nullptr, 1082));
        VrnDspSetCommandTable({{"VRN_DSP_ANT_NEST_REAL_SLIDER", 288, 0, {}, {}, ""},
                               {"VRN_DSP_ANT_NEST_VEC_COMP", 290, 0, {}, {}, ""}});
        VrnMdlrSetCallHost(&Host);
        VrnMdlrInstallProgramHooks();
        Hooks.Scene = &Scene;
        VrnDspSetEditingHooks(&Hooks);
    }
    void TearDown() override
    {
        Hooks.Scene = &Scene;
        Scene.Clear();
        Hooks.Scene = &Other;
        Other.Clear();
        VrnDspSetEditingHooks(nullptr);
        VrnMdlrRemoveProgramHooks();
        VrnMdlrSetCallHost(nullptr);
        VrnDspSetCommandTable({});
        WxGuiSuite::TearDown();
    }
    std::string Doc(const char *Name) const { return Folder.Path + "/" + Name; }
    const double *PointOf(const std::string &Name)
    {
        VrnDspDbObjectClass *object =
            SceneDb.Db->GetActiveScene()->FindObject(Name.c_str(), false);
        return object != nullptr && object->KernelObj->ObjType == VP_OBJ_POINT
                   ? object->KernelObj->U.Pt
                   : nullptr;
    }
    static VrnDspANComponentFuncClass *FunctionOf(const VrnDspANSceneClass &In)
    {
        for (VrnDspANComponentClass *component : In.Components)
            if (component->Kind == kVrnDspANKindFunction)
                return static_cast<VrnDspANComponentFuncClass *>(component);
        return nullptr;
    }
    // The point made by the scene's function, scaled by Size.
    VrnDspANComponentFuncClass *MakeGraph(double Size)
    {
        VrnDspANComponentFuncClass *point = Scene.AddFunctionComponent(&Rows[0]);
        if (point == nullptr)
            return nullptr;
        auto *size = static_cast<VrnDspANComponentVecClass *>(point->Inputs[0]->Source);
        size->Sliders[0]->SetValue(Size, false);
        size->ExecuteTargets(true);
        return point;
    }
    std::string AllLogged() const
    {
        std::string all;
        for (int level = 0; level < 4; level++)
            for (const std::string &text : Log.Frame.TextsAt(level))
                all += text;
        return all;
    }

    FixedWidthServices Text;
    ScopedTestMode TestMode{true};
    ScopedEcho Echo{0};
    InstalledRecordingFrame Log;
    VrnMdlrCallHost Host;
    FixtureRows RowHolder;
    ScopedRegistry Fresh;
    ScopedSceneDb SceneDb;
    TempFolder Folder;
    CanvasNotices Hooks;
    VrnDspANSceneClass Scene, Other;
    VrnMdlrFuncTableStruct *Rows = nullptr;
    bool Flag = false;
};

} // namespace

TEST_F(AntNestFunctionDocumentTest, AGraphComesBackWithItsResultAndSavesToTheSameBytes)
{
    VrnDspANComponentFuncClass *point = MakeGraph(2.0);
    ASSERT_NE(point, nullptr);
    const std::string name = point->ResultName;
    ASSERT_NE(PointOf(name), nullptr);
    const std::string path = Doc("doc.anxml");
    ASSERT_TRUE(VrnDspANSaveDocument(Scene, path)) << AllLogged();
    const std::string written = FileBytes(path);
    EXPECT_NE(written.find("objname=\"" + name + "\""), std::string::npos) << written;

    // The graph and its result leave the scene before the document is read;
    // the geometry file comes back as a scene of its own, made active.
    Scene.Clear();
    ASSERT_EQ(PointOf(name), nullptr);
    const int runs = FixtureRuns("Point");
    Hooks.Scene = &Other;
    ASSERT_TRUE(VrnDspANLoadDocument(Other, path)) << AllLogged();
    ASSERT_EQ(Other.Components.size(), 3u);
    VrnDspANComponentFuncClass *read = FunctionOf(Other);
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->HasResult());
    const double *made = PointOf(read->ResultName);
    ASSERT_NE(made, nullptr) << read->ResultName << AllLogged();
    EXPECT_EQ(made[0], 2.0);
    EXPECT_EQ(made[2], 6.0);
    EXPECT_EQ(read->Title, read->ResultName);
    EXPECT_EQ(FixtureRuns("Point"), runs); // found, not made again
    // Its size slider is wired to it again and drives the same object.
    auto *size = static_cast<VrnDspANComponentVecClass *>(read->Inputs[0]->Source);
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->Sliders[0]->Value, 2.0);
    size->Sliders[0]->SetValue(3.0, false);
    size->ExecuteTargets(true);
    EXPECT_EQ(FixtureRuns("Point"), runs + 1);
    made = PointOf(read->ResultName);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made[2], 9.0);
    size->Sliders[0]->SetValue(2.0, false);
    size->ExecuteTargets(true);

    // Saved again it is the same document; only the result's number moved
    // with the database's renumbering of the loaded ids (still in use here).
    ASSERT_TRUE(VrnDspANSaveDocument(Other, Doc("again.anxml")));
    std::string expected = written;
    const size_t at = expected.find(name);
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, name.size(), read->ResultName);
    EXPECT_EQ(FileBytes(Doc("again.anxml")), expected);
}

TEST_F(AntNestFunctionDocumentTest, EachSaveKeepsThePreviousDocumentAndGeometryApart)
{
    VrnDspANComponentFuncClass *point = MakeGraph(2.0);
    ASSERT_NE(point, nullptr);
    const std::string path = Doc("doc.anxml");
    ASSERT_TRUE(VrnDspANSaveDocument(Scene, path));
    const std::string document = FileBytes(path), geometry = FileBytes(Doc("doc.ktd"));
    ASSERT_FALSE(geometry.empty());

    auto *size = static_cast<VrnDspANComponentVecClass *>(point->Inputs[0]->Source);
    size->Sliders[0]->SetValue(5.0, false);
    size->ExecuteTargets(true);
    ASSERT_TRUE(VrnDspANSaveDocument(Scene, path));
    EXPECT_NE(FileBytes(path), document);
    EXPECT_EQ(FileBytes(Doc("doc.anxml.bak")), document);
    EXPECT_EQ(FileBytes(Doc("doc.bak")), geometry);
    EXPECT_NE(FileBytes(Doc("doc.ktd")), geometry);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(AntNestFunctionDocumentTest, ASaveThatCannotBeWrittenFailsAndKeepsTheOldDocument)
{
    ASSERT_NE(MakeGraph(2.0), nullptr);
    const std::string path = Doc("doc.anxml");
    ASSERT_TRUE(VrnDspANSaveDocument(Scene, path));
    const std::string document = FileBytes(path);
    Scene.AddCheckBoxComponent();

    // The new document cannot be written beside the old one (a folder stands
    // where it is written first; file modes would not stop a superuser).
    std::filesystem::create_directories(path + ".tmp/in");
    Log.Frame.Outputs.clear();
    EXPECT_FALSE(VrnDspANSaveDocument(Scene, path));
    EXPECT_EQ(FileBytes(path), document);
    EXPECT_NE(AllLogged().find("cannot write the document"), std::string::npos) << AllLogged();
    std::filesystem::remove_all(path + ".tmp");

    // The geometry cannot be written: the save is not reported as done.
    const std::string other = Doc("other.anxml");
    std::filesystem::create_directories(Doc("other.ktd/in"));
    Log.Frame.Outputs.clear();
    EXPECT_FALSE(VrnDspANSaveDocument(Scene, other));
    EXPECT_NE(AllLogged().find("cannot write the geometry"), std::string::npos) << AllLogged();

    // A folder that does not exist.
    EXPECT_FALSE(VrnDspANSaveDocument(Scene, Doc("no/such/folder/doc.anxml")));
}

TEST_F(AntNestFunctionDocumentTest, SavingTheSelectionAloneWritesNoSourceForWhatItLeavesOut)
{
    VrnDspANComponentFuncClass *point = MakeGraph(2.0);
    ASSERT_NE(point, nullptr);
    Scene.Selection = {point, point->Inputs[1]->Source};
    const std::string path = Doc("part.anxml");
    ASSERT_TRUE(VrnDspANSaveDocument(Scene, path));
    const std::string written = FileBytes(path);
    // The function is written first and its corner second: the size slider is out.
    EXPECT_NE(written.find("Indices=\"-1,1\""), std::string::npos) << written;

    Hooks.Scene = &Other;
    ASSERT_TRUE(VrnDspANLoadDocument(Other, path));
    ASSERT_EQ(Other.Components.size(), 2u);
    VrnDspANComponentFuncClass *read = FunctionOf(Other);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Inputs[0]->Source, nullptr);
    EXPECT_EQ(read->Inputs[1]->Source, Other.Components[1]);
}
