// Ant Nest documents with modelling functions on the real host: a graph
// comes back with its result objects from the geometry beside it and saves
// to the same bytes; so do Ant Nest functions, nested ones included, with
// their pictures beside the document; each save keeps the previous
// document and the previous geometry under backup names that do not
// collide; a save that cannot be written says so and leaves the old
// document whole; saving the selection alone writes -1 for a source left
// out.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <strings.h>

#include "AntNestFixtureFunctions.h"
#include "AntNestTestSupport.h"
#include "BaseTestSupport.h"
#include "ModelerTestSupport.h"
#include "RecordingFrameServices.h"
#include "VrnDB.h"
#include "VrnDspANDocument.h"
#include "VrnDspANXpm.h"
#include "VrnDspANScene.h"
#include "VrnDspBindings.h"
#include "VrnDspConfig.h"
#include "VrnDspUtf8.h"
#include "VrnDspDbEditingHooks.h"
#include "VrnDspDbNames.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrProgramHooks.h"
#include "VrnMdlrServices.h"
#include "VrnDspTestMode.h"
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
        Rows = RowHolder.Group({"VRN_MDLR_AN_POINT", "VRN_MDLR_AN_SHIFT", "VRN_MDLR_AN_PAIR"});
        MakePointRow(Rows[0]);
        MakeShiftRow(Rows[1]);
        MakePairRow(Rows[2]);
        ASSERT_TRUE(VrnMdlrRegistry().Register(Rows, 3, "Ant Nest Fixture", nullptr, 1082));
        VrnDspSetCommandTable({{"VRN_DSP_ANT_NEST_REAL_SLIDER", 288, 0, {}, {}, ""},
                               {"VRN_DSP_ANT_NEST_VEC_COMP", 290, 0, {}, {}, ""},
                               {"VRN_DSP_ANT_NEST_ANT_FUNC_COMP", 298, 0, {}, {}, ""}});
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
    // the geometry file's objects come back into the active scene, which
    // stays the one scene, and the geometry file becomes a recent file.
    Scene.Clear();
    ASSERT_EQ(PointOf(name), nullptr);
    const int runs = FixtureRuns("Point");
    Hooks.Scene = &Other;
    VrnDspDbObjectSceneClass *active = SceneDb.Db->GetActiveScene();
    const size_t scenes = SceneDb.Db->Scenes.size();
    char program[] = "kelmo";
    char *argv[] = {program};
    ASSERT_EQ(VrnDspGetConfig(), nullptr);
    VrnDspSetConfig(std::make_unique<VrnDspConfigClass>(1, argv, nullptr));
    ASSERT_TRUE(VrnDspANLoadDocument(Other, path)) << AllLogged();
    const std::vector<std::wstring> recent = VrnDspGetConfig()->RecentFiles();
    VrnDspSetConfig(nullptr);
    EXPECT_EQ(SceneDb.Db->GetActiveScene(), active);
    EXPECT_EQ(SceneDb.Db->Scenes.size(), scenes);
    ASSERT_FALSE(recent.empty());
    EXPECT_EQ(VrnDspWideToUtf8(recent[0]), Doc("doc.ktd"));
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

    // The old document cannot be kept as the backup (a folder stands in its
    // place; file modes would not stop a superuser): nothing is replaced.
    std::filesystem::create_directories(path + ".bak/in");
    Log.Frame.Outputs.clear();
    EXPECT_FALSE(VrnDspANSaveDocument(Scene, path));
    EXPECT_EQ(FileBytes(path), document);
    EXPECT_NE(AllLogged().find("cannot write the document"), std::string::npos) << AllLogged();
    std::filesystem::remove_all(path + ".bak");

    // A link planted where a save might write first is neither followed nor
    // taken for the document.
    const std::string victim = Doc("victim.txt");
    std::FILE *planted = std::fopen(victim.c_str(), "wb");
    ASSERT_NE(planted, nullptr);
    std::fputs("keep", planted);
    std::fclose(planted);
    std::filesystem::create_symlink(victim, path + ".tmp");
    EXPECT_TRUE(VrnDspANSaveDocument(Scene, path));
    EXPECT_EQ(FileBytes(victim), "keep");
    EXPECT_TRUE(std::filesystem::is_symlink(path + ".tmp"));
    EXPECT_NE(FileBytes(path), document);
    std::filesystem::remove(path + ".tmp");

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

    // Its geometry is the selection's result alone, not the scene's.
    VPObjectStruct *geometry = VPGetDataFile(Doc("part.ktd").c_str());
    ASSERT_NE(geometry, nullptr);
    ASSERT_EQ(geometry->ObjType, VP_OBJ_LIST_OBJ);
    ASSERT_EQ(VPListObjectLength(geometry), 1);
    EXPECT_EQ(strcasecmp(VPGetObjectName(VPListObjectGet(geometry, 0)), point->ResultName.c_str()),
              0);
    VPFreeObject(geometry);

    Scene.Clear();
    Hooks.Scene = &Other;
    ASSERT_TRUE(VrnDspANLoadDocument(Other, path));
    ASSERT_EQ(Other.Components.size(), 2u);
    VrnDspANComponentFuncClass *read = FunctionOf(Other);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Inputs[0]->Source, nullptr);
    EXPECT_EQ(read->Inputs[1]->Source, Other.Components[1]);
    // The result came back into the active scene under the name it is read with.
    EXPECT_NE(PointOf(read->ResultName), nullptr) << read->ResultName << AllLogged();
}

namespace
{

// Result numbers the database gives loaded objects anew.
std::string WithoutNumbers(const std::string &Text)
{
    return std::regex_replace(Text, std::regex("_[@_][0-9]{6}"), "_#");
}

// The pictures beside a document, by name without numbers.
std::map<std::string, std::string> Pictures(const std::string &Folder)
{
    std::map<std::string, std::string> found;
    for (const auto &entry : std::filesystem::directory_iterator(Folder))
        if (entry.path().extension() == ".xpm")
            found[WithoutNumbers(entry.path().filename().string())] = FileBytes(entry.path());
    return found;
}

VrnDspANComponentAntFuncClass *NodeTitled(const VrnDspANSceneClass &In, const std::string &Start)
{
    for (VrnDspANComponentClass *component : In.Components)
        if (component->Kind == kVrnDspANKindAntFunction && component->Title.rfind(Start, 0) == 0)
            return static_cast<VrnDspANComponentAntFuncClass *>(component);
    return nullptr;
}

} // namespace

TEST_F(AntNestFunctionDocumentTest, AntNestFunctionsNestedOrNotReadBackAndSaveToTheSameBytes)
{
    // A 2 x 2 picture for every node (no canvas draws here).
    const std::vector<std::string> picture = {"2 2 2 1", "a c #FF0000", "b c #0000FF", "ab", "ba"};
    Scene.CaptureIcon = [&picture](double, double, double, double) { return picture; };
    // Inner node: G (point of a size and a corner vector) feeding F (shift).
    auto *g = new VrnDspANComponentFuncClass(&Rows[0], 0, 0, nullptr);
    auto *f = new VrnDspANComponentFuncClass(&Rows[1], 200, 0, nullptr);
    Scene.Append(g);
    Scene.Append(f);
    Scene.InsertX = -250;
    g->ConnectInput(1, Scene.AddVectorComponent(true, 3), true, false);
    f->ConnectInput(0, g, false, false);
    Scene.Selection = {f};
    VrnDspTestMode::QueueAnswer("Moved");
    VrnDspANComponentAntFuncClass *moved = Scene.CreateAntFunction();
    ASSERT_NE(moved, nullptr);
    // Outer node: the midpoint of the inner node's point and another point,
    // titled with a name that tries to leave the folder.
    auto *h = new VrnDspANComponentFuncClass(&Rows[2], 600, 0, nullptr);
    Scene.Append(h);
    Scene.InsertX = 300;
    Scene.InsertY = -300;
    VrnDspANComponentFuncClass *other = Scene.AddFunctionComponent(&Rows[0]);
    h->ConnectInput(0, moved, false, false);
    h->ConnectInput(1, other, false, false);
    Scene.Selection = {h};
    VrnDspTestMode::QueueAnswer("../x");
    VrnDspANComponentAntFuncClass *outer = Scene.CreateAntFunction();
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->NumInputs, 2);
    Scene.Selection.clear();
    Scene.InsertX = -600;
    Scene.InsertY = 0;
    auto *size = static_cast<VrnDspANComponentVecClass *>(Scene.AddVectorComponent(true, 1));
    size->SetValue(1.0, 0, true);
    auto *offset = static_cast<VrnDspANComponentVecClass *>(Scene.AddVectorComponent(true, 1));
    offset->SetValue(4.0, 0, true);
    outer->ConnectInput(0, size, false, true);
    outer->ConnectInput(1, offset, false, true);
    ASSERT_FALSE(moved->ResultName.empty()) << AllLogged();
    ASSERT_FALSE(outer->ResultName.empty()) << AllLogged();
    ASSERT_NE(PointOf(outer->ResultName), nullptr);

    const std::string path = Doc("doc.anxml");
    ASSERT_TRUE(VrnDspANSaveDocument(Scene, path)) << AllLogged();
    const std::string written = FileBytes(path);
    EXPECT_NE(written.find("type=\"VRN_DSP_ANT_NEST_ANT_FUNC_COMP\""), std::string::npos);
    EXPECT_NE(written.find("<ant_func_map>"), std::string::npos) << written;
    // Each picture is in the document's folder, under a name made safe.
    const std::map<std::string, std::string> pictures = Pictures(Folder.Path);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures.count("doc___x_#.xpm"), 1u) << pictures.begin()->first;
    EXPECT_EQ(VrnDspANImagePath(path, "../x"), Folder.Path + "/doc___x.xpm");
    EXPECT_EQ(VrnDspANLegacyImagePath(path, "../x"), "");
    EXPECT_EQ(VrnDspANLegacyImagePath(Folder.Path + "/a.b/doc.anxml", "F"), "");

    Hooks.Scene = &Other;
    ASSERT_TRUE(VrnDspANLoadDocument(Other, path)) << AllLogged();
    ASSERT_EQ(Other.Components.size(), Scene.Components.size());
    VrnDspANComponentAntFuncClass *readOuter = NodeTitled(Other, outer->Title.substr(0, 3));
    VrnDspANComponentAntFuncClass *readMoved = NodeTitled(Other, "Moved");
    ASSERT_NE(readOuter, nullptr);
    ASSERT_NE(readMoved, nullptr);
    EXPECT_EQ(readOuter->InputMap->Entries[0].Component, readMoved);
    EXPECT_EQ(readOuter->InnerFunc->OwnerAntFunc, readOuter);
    EXPECT_EQ(readMoved->InnerFunc->OwnerAntFunc, readMoved);
    EXPECT_EQ(readMoved->Visible, 0);
    EXPECT_EQ(readOuter->Visible, 1);
    EXPECT_EQ(readMoved->InnerFunc->Visible, 0);
    EXPECT_EQ(readOuter->IconLines, picture);
    EXPECT_EQ(readOuter->Inputs[0]->Source->Kind, kVrnDspANKindRealVector);
    // The loaded nodes compute: a new offset moves the outer result.
    ASSERT_NE(PointOf(readOuter->ResultName), nullptr) << AllLogged();
    const double before = PointOf(readOuter->ResultName)[0];
    auto *readOffset = static_cast<VrnDspANComponentVecClass *>(readOuter->Inputs[1]->Source);
    readOffset->SetValue(8.0, 0, false);
    readOffset->ExecuteTargets(true);
    ASSERT_NE(PointOf(readOuter->ResultName), nullptr);
    EXPECT_DOUBLE_EQ(PointOf(readOuter->ResultName)[0], before + 2.0);
    readOffset->SetValue(4.0, 0, false);
    readOffset->ExecuteTargets(true);

    // Saved again: the same document and pictures, but for the numbers.
    std::filesystem::create_directories(Doc("again"));
    const std::string again = Doc("again/doc.anxml");
    ASSERT_TRUE(VrnDspANSaveDocument(Other, again)) << AllLogged();
    EXPECT_EQ(WithoutNumbers(FileBytes(again)), WithoutNumbers(written));
    EXPECT_EQ(Pictures(Doc("again")), pictures);
}

TEST_F(AntNestFunctionDocumentTest, AnAntNestFunctionBeforeItsGraphOrMappingNothingIsRefused)
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<antnest_scene>\n"
                             "  <component index=\"0\" type=\"VRN_MDLR_AN_SHIFT\"/>\n";
    struct Case {
        const char *Node, *Message;
    } cases[] = {
        {"<modelerparent index=\"1\"/><funcname fname=\"N\"/>",
         "Can not create Ant Function component. Check modeler parent index"},
        {"<modelerparent index=\"0\"/><funcname fname=\"\"/>",
         "Function name expected and was not found in line: 4"},
        {"<modelerparent index=\"0\"/><funcname fname=\"N\"/><ant_func_map><modelercomp "
         "index=\"5\" InputIndices=\"0\"/></ant_func_map>",
         "undefined map modeler component index in line 4"},
        {"<modelerparent index=\"0\"/><funcname fname=\"N\"/><ant_func_map><modelercomp "
         "index=\"0\" InputIndices=\"1,x\"/></ant_func_map>",
         "undefined map modeler input parameter index in line 4"},
    };
    Scene.AddCheckBoxComponent();
    const std::vector<VrnDspANComponentClass *> kept = Scene.Components;
    for (const Case &c : cases) {
        const std::string path = Doc("bad.anxml");
        std::ofstream(path, std::ios::binary)
            << head << "  <component index=\"1\" type=\"VRN_DSP_ANT_NEST_ANT_FUNC_COMP\">"
            << c.Node << "</component>\n</antnest_scene>\n";
        Log.Frame.Outputs.clear();
        EXPECT_FALSE(VrnDspANLoadDocument(Scene, path)) << c.Message;
        EXPECT_NE(AllLogged().find(c.Message), std::string::npos) << AllLogged();
        EXPECT_EQ(Scene.Components, kept);
    }
}

TEST_F(AntNestFunctionDocumentTest, WithoutGeometryEveryFunctionIsMadeAgainFedByItsHiddenSource)
{
    // "Point" (size 2, corner (1, 2, 3)) feeds "Shift" (offset 10): the
    // point (12, 4, 6). The components come in the order a copy lists them
    // (what a function feeds before its sources) or the order they were
    // made, the feeding function hidden or shown.
    const std::string slider = "<vector dim=\"1\"/><slider index=\"0\" min=\"-50\" max=\"50\" "
                               "value=\"%s\" precision=\"4\"/>";
    const auto number = [&slider](const char *Value) {
        std::string text = slider;
        return text.replace(text.find("%s"), 2, Value);
    };
    const auto element = [](int Index, const char *Type, const std::string &Body,
                            bool Hidden = false) {
        return "  <component index=\"" + std::to_string(Index) + "\" type=\"" + Type + "\"" +
               (Hidden ? " visible=\"false\"" : "") + "><pos x=\"" +
               std::to_string(100 * Index) + "\" y=\"0\"/>" + Body + "</component>\n";
    };
    const std::string corner = "<vector dim=\"3\"/>"
                               "<slider index=\"0\" min=\"-50\" max=\"50\" value=\"1\"/>"
                               "<slider index=\"1\" min=\"-50\" max=\"50\" value=\"2\"/>"
                               "<slider index=\"2\" min=\"-50\" max=\"50\" value=\"3\"/>";
    struct Case {
        const char *Name;
        bool Hidden, ShiftFirst;
    } cases[] = {{"shown, made order", false, false},
                 {"hidden, made order", true, false},
                 {"shown, copy order", false, true},
                 {"hidden, copy order", true, true}};
    for (const Case &c : cases) {
        // Shift at 0 or 3, its offset slider next; Point and its sources
        // after or before.
        const int shift = c.ShiftFirst ? 0 : 3, offset = shift + 1;
        const int point = c.ShiftFirst ? 2 : 0, size = point + 1, cornerAt = point + 2;
        std::map<int, std::string> parts;
        parts[shift] = element(shift, "VRN_MDLR_AN_SHIFT",
                               "<SourceComps Indices=\"" + std::to_string(point) + "," +
                                   std::to_string(offset) +
                                   "\"/><objectname objname=\"Shift_@000061\"/>");
        parts[offset] = element(offset, "VRN_DSP_ANT_NEST_REAL_SLIDER", number("10"));
        parts[point] = element(point, "VRN_MDLR_AN_POINT",
                               "<SourceComps Indices=\"" + std::to_string(size) + "," +
                                   std::to_string(cornerAt) +
                                   "\"/><objectname objname=\"APoint_@000060\"/>",
                               c.Hidden);
        parts[size] = element(size, "VRN_DSP_ANT_NEST_REAL_SLIDER", number("2"), c.Hidden);
        parts[cornerAt] = element(cornerAt, "VRN_DSP_ANT_NEST_VEC_COMP", corner, c.Hidden);
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<antnest_scene>\n";
        for (const auto &[at, part] : parts)
            text += part;
        text += "</antnest_scene>\n";
        const std::string path = Doc("nogeometry.anxml");
        std::ofstream(path, std::ios::binary) << text;
        ASSERT_FALSE(std::filesystem::exists(VrnDspANGeometryPath(path)));

        Scene.Clear();
        Log.Frame.Outputs.clear();
        // A fresh session: the next id is one the document's names use.
        VrnDspDbSetIdCounter(60);
        ASSERT_TRUE(VrnDspANLoadDocument(Scene, path)) << c.Name << AllLogged();
        ASSERT_EQ(Scene.Components.size(), 5u) << c.Name;
        auto *shifted = dynamic_cast<VrnDspANComponentFuncClass *>(
            Scene.Components[static_cast<size_t>(shift)]);
        auto *made = dynamic_cast<VrnDspANComponentFuncClass *>(
            Scene.Components[static_cast<size_t>(point)]);
        ASSERT_TRUE(shifted != nullptr && made != nullptr) << c.Name;
        EXPECT_EQ(made->Visible, c.Hidden ? 0 : 1) << c.Name;
        ASSERT_NE(PointOf(made->ResultName), nullptr) << c.Name << AllLogged();
        const double *at = PointOf(shifted->ResultName);
        ASSERT_NE(at, nullptr) << c.Name << " " << shifted->ResultName << AllLogged();
        EXPECT_EQ((std::vector<double>{at[0], at[1], at[2]}), (std::vector<double>{12, 4, 6}))
            << c.Name;
        EXPECT_EQ(AllLogged().find("ailed"), std::string::npos) << c.Name << AllLogged();
    }
}

TEST_F(AntNestFunctionDocumentTest, WithoutGeometryAFunctionListedBeforeTheNodeFeedingItIsMadeAgain)
{
    // The node wraps G (point) feeding F (shift); H, made before the node
    // and wired to it afterwards, shifts the node's point by 5.
    auto *h = new VrnDspANComponentFuncClass(&Rows[1], 600, 0, nullptr);
    Scene.Append(h);
    VrnDspANComponentFuncClass *g = Scene.AddFunctionComponent(&Rows[0]);
    ASSERT_NE(g, nullptr);
    auto *f = new VrnDspANComponentFuncClass(&Rows[1], 200, 0, nullptr);
    Scene.Append(f);
    f->ConnectInput(0, g, false, false);
    Scene.InsertAllParameters(f);
    Scene.Selection = {f};
    VrnDspTestMode::QueueAnswer("Moved");
    VrnDspANComponentAntFuncClass *node = Scene.CreateAntFunction();
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->HasResult());
    h->ConnectInput(0, node, false, false);
    Scene.InsertAllParameters(h);
    auto *offset = static_cast<VrnDspANComponentVecClass *>(h->Inputs[1]->Source);
    offset->Sliders[0]->SetValue(5.0, false);
    offset->ExecuteTargets(true);
    ASSERT_NE(PointOf(h->ResultName), nullptr) << AllLogged();
    EXPECT_EQ(PointOf(h->ResultName)[0], 6.0);
    ASSERT_EQ(Scene.Components.front(), h);

    const std::string path = Doc("node.anxml");
    ASSERT_TRUE(VrnDspANSaveDocument(Scene, path)) << AllLogged();
    ASSERT_TRUE(std::filesystem::remove(VrnDspANGeometryPath(path)));
    Scene.Clear();
    ASSERT_EQ(SceneDb.Db->GetActiveScene()->GeomRoot->Children.size(), 0u);

    Log.Frame.Outputs.clear();
    ASSERT_TRUE(VrnDspANLoadDocument(Scene, path)) << AllLogged();
    auto *read = dynamic_cast<VrnDspANComponentFuncClass *>(Scene.Components.front());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Inputs[0]->Source->Kind, kVrnDspANKindAntFunction);
    const auto *readNode = static_cast<VrnDspANComponentBaseFuncClass *>(read->Inputs[0]->Source);
    ASSERT_NE(PointOf(readNode->ResultName), nullptr) << readNode->ResultName << AllLogged();
    const double *at = PointOf(read->ResultName);
    ASSERT_NE(at, nullptr) << read->ResultName << AllLogged();
    EXPECT_EQ((std::vector<double>{at[0], at[1], at[2]}), (std::vector<double>{6, 2, 3}));
}
