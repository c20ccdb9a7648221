// The script windows in the real main frame: a scene's script page, the
// unsaved mark, running the statement at the caret, dragging a number that
// runs its statement again, and the statements the GUI records.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <wx/aui/auibook.h>
#include <wx/dnd.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/menu.h>

#include "FrameGuiSupport.h"
#include "HostFixturePlugin.h"
#include "ScreenShotSupport.h"
#include "VornInterpEntry.h"
#include "VornObjDB.h"
#include "VrnDspBindings.h"
#include "VrnDspDbEditingHooks.h"
#include "VrnDspDbNames.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspLog.h"
#include "VrnDspScriptRun.h"
#include "VrnDspFrameScripts.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspTreePanes.h"
#include "VrnDspUtf8Wx.h"
#include "VrnDspWxDlgFind.h"
#include "VrnDspWxTextEditWindow.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrMessages.h"
#include "VrnMdlrRegistry.h"
#include "VrnMdlrServices.h"
#include "geom.h"
#include "vp.h"

namespace
{

class ScriptWindowsGuiTest : public FrameGuiTest
{
  protected:
    void SetUp() override
    {
        FrameGuiTest::SetUp();
        if (IsSkipped())
            return;
        VornReset();
        ASSERT_NE(Frame->ScriptsHost(), nullptr);
        Scene = Frame->CreateScene(true, "Model", -1, true);
        ASSERT_NE(Scene, nullptr);
        Frame->SetActiveScene(Scene);
        Window = Pages().GetActiveScriptWindow();
        ASSERT_NE(Window, nullptr);
        Flush();
    }
    void TearDown() override
    {
        if (Frame != nullptr) {
            Frame->Database().ConfigPanelSettings.InterpGenerateScript = 0;
            Frame->Database().ConfigPanelSettings.InterpInsertOnAssign = 0;
        }
        VornReset();
        FrameGuiTest::TearDown();
    }

    VrnDspScriptPagesClass &Pages() { return Frame->ScriptsHost()->Pages(); }
    std::string PageTitle() const
    {
        wxAuiNotebook *book = Frame->Panes().ScriptNotebook;
        return book->GetPageText(static_cast<size_t>(book->GetPageIndex(Window))).utf8_string();
    }
    void SetText(const std::string &Text)
    {
        Window->Replace(0, Window->GetLength(), Text);
        Window->SetSaved(true);
    }
    void Mouse(wxEventType Type, wxPoint At)
    {
        wxMouseEvent event(Type);
        event.SetPosition(At);
        event.SetEventObject(Window);
        Window->GetEventHandler()->ProcessEvent(event);
    }
    VrnDspDbObjectClass *InsertPoint(const char *Name)
    {
        const double at[3] = {0.0, 0.0, 0.0};
        auto *object = new VrnDspDbObjectClass(VPGenPtObject(Name, at, nullptr), kVrnDspDbKindGeometry,
                                               nullptr, false, false);
        Frame->Database().InsertObject(object, kVrnDspDbKindGeometry, Scene, -1);
        return object;
    }
    static bool Defined(const char *Name) { return VornDBFindObject(Name) != nullptr; }
    static double Number(const char *Name)
    {
        VPObjectStruct *object = VornDBFindObject(Name);
        return object != nullptr && object->ObjType == VP_OBJ_NUMERIC ? object->U.R : -1e300;
    }

    VrnDspDbObjectSceneClass *Scene = nullptr;
    VrnDspWxTextEditWindowClass *Window = nullptr;
};

std::string FileText(const std::string &Path)
{
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> PluginRunTexts;
std::vector<void *> PluginRunData;

void RecordPluginRun(const char *Text, void *UserData)
{
    PluginRunTexts.push_back(Text);
    PluginRunData.push_back(UserData);
}

} // namespace

TEST_F(ScriptWindowsGuiTest, TypingMarksThePageUnsavedAndSavingClearsTheMark)
{
    EXPECT_EQ(PageTitle(), Scene->GetSceneName());
    EXPECT_EQ(Pages().FindNotebookPage(Scene->GetSceneName()), Window);
    Window->SetFocus();
    wxKeyEvent typed(wxEVT_CHAR);
    typed.m_keyCode = 'x';
    typed.m_uniChar = 'x';
    typed.SetEventObject(Window);
    Window->GetEventHandler()->ProcessEvent(typed);
    Flush();
    EXPECT_EQ(Window->Text(), "x");
    EXPECT_EQ(PageTitle(), Scene->GetSceneName() + "*");
    // The page is still found under its name.
    EXPECT_EQ(Pages().FindNotebookPage(Scene->GetSceneName()), Window);

    const std::string path = Folder.Path + "/model.vrn";
    ASSERT_TRUE(Pages().SaveScriptPage(path));
    EXPECT_EQ(PageTitle(), Scene->GetSceneName());
    EXPECT_EQ(FileText(path), "include(\"Kelmoinit.vrn\");\nx");

    // Loading it gives a page of the path, found by the path without its
    // extension, holding the same text, saved.
    ASSERT_TRUE(Pages().LoadScriptFile(path, false));
    VrnDspWxTextEditWindowClass *loaded = Pages().FindNotebookPage(Folder.Path + "/model");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Text(), "x");
    EXPECT_TRUE(loaded->IsSaved());
    // Its scene is named after the file, not the path; loading it again makes
    // a second scene whose page is the second page.
    EXPECT_EQ(Frame->Database().GetActiveScene()->GetSceneName(), "model");
    EXPECT_EQ(Pages().GetActiveScriptWindow(), loaded);
    ASSERT_TRUE(Pages().LoadScriptFile(path, false));
    VrnDspWxTextEditWindowClass *again = Pages().GetActiveScriptWindow();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, loaded);
    EXPECT_NE(Frame->Database().GetActiveScene()->GetSceneName(), "model");
    // Renaming the scene keeps the page's file.
    Frame->Database().RenameObject(Frame->Database().GetActiveScene(), "renamed", false);
    EXPECT_EQ(Pages().GetActiveScriptWindow(), again);
    EXPECT_EQ(again->Title(), path);
    EXPECT_FALSE(Pages().LoadScriptFile(Folder.Path + "/missing.vrn", false));
    EXPECT_EQ(Pages().FindNotebookPage(Folder.Path + "/missing"), nullptr);
}

TEST_F(ScriptWindowsGuiTest, ScriptFileDroppedOnTheScriptIsLoadedIntoANewSceneAndRun)
{
    const std::string path = Folder.Path + "/dropped.vrn";
    std::ofstream(path) << "include(\"Kelmoinit.vrn\");\nd = 4;\n";
    std::ofstream(Folder.Path + "/other.txt") << "e = 5;\n";
    auto *target = dynamic_cast<wxFileDropTarget *>(Window->GetDropTarget());
    ASSERT_NE(target, nullptr);
    VrnDspTestMode::QueueAnswer("Yes");
    wxArrayString files;
    files.Add(VrnDspUtf8ToWx(path.c_str()));
    files.Add(VrnDspUtf8ToWx((Folder.Path + "/other.txt").c_str()));
    EXPECT_TRUE(target->OnDropFiles(0, 0, files));
    VrnDspWxTextEditWindowClass *loaded = Pages().FindNotebookPage(Folder.Path + "/dropped");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Text(), "d = 4;\n");
    EXPECT_EQ(Number("D"), 4);
    EXPECT_FALSE(Defined("E")); // not a script of the active interpreter
    // The scene takes the file's name; its page keeps the path and belongs to it.
    EXPECT_EQ(Frame->Database().GetActiveScene()->GetSceneName(), "dropped");
    EXPECT_EQ(Pages().GetActiveScriptWindow(), loaded);
    EXPECT_EQ(loaded->Title(), path);
}

TEST_F(ScriptWindowsGuiTest, OutputArrivingOnAPageNotInFrontMarksItUntilSelected)
{
    wxAuiNotebook *output = Frame->Panes().OutputNotebook;
    output->SetSelection(1); // "Status Output" in front
    Flush();
    EXPECT_EQ(output->GetPageText(1), "Status Output");
    KelmoLogInfoPrintf("general text\n");
    KelmoLogPrintMsg("status text", kKelmoLogStatus);
    EXPECT_EQ(output->GetPageText(0), "General Output*");
    EXPECT_EQ(output->GetPageText(1), "Status Output");
    output->SetSelection(0);
    Flush();
    EXPECT_EQ(output->GetPageText(0), "General Output");
}

TEST_F(ScriptWindowsGuiTest, WindowKindFollowsItsName)
{
    struct Case {
        const char *Name;
        int Kind;
    } cases[] = {{"Interpreter Output", -1}, {"New Input", 1}, {"dir/box.vrn", 1}};
    for (const Case &c : cases) {
        auto *window = new VrnDspWxTextEditWindowClass(Frame->Panes().ScriptNotebook, wxID_ANY,
                                                       c.Name, false, false, nullptr);
        EXPECT_EQ(window->InterpreterKind(), c.Kind) << c.Name;
        window->Destroy();
    }
    // A plug-in's interpreter owns the scripts of its extension; the own
    // language's statements are not generated into them.
    const int lua = VrnMdlrRegisterInterpFunc(nullptr, nullptr, "Lua", "> ", "lua", 0);
    EXPECT_EQ(Pages().KindOfWindowName("dir/x.lua"), lua);
    EXPECT_EQ(Pages().KindOfWindowName("dir/x.vrn"), 1);
    EXPECT_EQ(Pages().KindOfWindowName("Status Output"), -1);
    VrnDspWxTextEditWindowClass *script = Pages().NewScriptWindow("dir/x.lua", wxID_ANY);
    EXPECT_EQ(script->InterpreterKind(), lua);
    EXPECT_EQ(Pages().InterpreterName(lua), "Lua");
    EXPECT_EQ(Pages().ScriptExtension(), ".vrn"); // the active scene's script
    Pages().SetScriptInterpreterKind(lua, false);
    EXPECT_EQ(Pages().ScriptExtension(), ".lua");
    Frame->Database().ConfigPanelSettings.InterpreterType = lua;
    EXPECT_EQ(Pages().KindOfWindowName(kVrnDspNewScriptTitle), lua);
    Frame->Database().ConfigPanelSettings.InterpreterType = 1;
}

// A page of a plug-in's interpreter hands its text, whole, to the plug-in with
// the value the plug-in registered; the own language runs none of it.
TEST_F(ScriptWindowsGuiTest, APluginInterpretersPageRunsItsTextThroughThePlugin)
{
    PluginRunTexts.clear();
    PluginRunData.clear();
    const int kind = VrnMdlrRegisterInterpFunc(nullptr, RecordPluginRun, "Recorder", "Rec >", ".rec", 42);
    VrnDspWxTextEditWindowClass *script = Pages().NewScriptWindow("dir/run.rec", wxID_ANY);
    ASSERT_NE(script, nullptr);
    ASSERT_EQ(script->InterpreterKind(), kind);
    script->Replace(0, script->GetLength(), "a = 3;\nb = a + 1;");
    script->ExecuteText(kVrnDspRunWholeText);
    EXPECT_EQ(PluginRunTexts, (std::vector<std::string>{"a = 3;\nb = a + 1;"}));
    EXPECT_EQ(PluginRunData, (std::vector<void *>{reinterpret_cast<void *>(uintptr_t{42})}));
    EXPECT_FALSE(Defined("a"));
    EXPECT_EQ(VornInterpPrompt(kind), "Rec >");
    // A kind that no interpreter has runs nothing.
    PluginRunTexts.clear();
    VornInterpretText(kind + 1000, "c = 1;");
    EXPECT_TRUE(PluginRunTexts.empty());
    EXPECT_FALSE(Defined("c"));
    EXPECT_EQ(VornInterpPrompt(kind + 1000), "Unknown>");
}

TEST_F(ScriptWindowsGuiTest, StatementAtCaretRunsAloneAndTheCaretMovesToTheNext)
{
    SetText("a = 1;\nb = 2;\nc = 3;");
    Window->SetInsertionPoint(9);
    EXPECT_FALSE(Window->RunCommand(kVrnDspTextExecStatementCommand));
    EXPECT_FALSE(Defined("A"));
    EXPECT_EQ(Number("B"), 2);
    EXPECT_FALSE(Defined("C"));
    EXPECT_GE(Window->InsertionPoint(), 14);
    EXPECT_LT(Window->InsertionPoint(), 20);
}

TEST_F(ScriptWindowsGuiTest, HelpOnTheCaretWordAndALineFromTheDialogAreRun)
{
    SetText("x = cone;");
    Window->SetInsertionPoint(6);
    EXPECT_FALSE(Window->RunCommand(kVrnDspTextHelpCommand));
    Flush();
    EXPECT_NE(Interpreter().find("help(\"cone\");"), std::string::npos) << Interpreter();

    VrnDspTestMode::QueueAnswer("k = 7;");
    EXPECT_FALSE(Window->RunCommand(kVrnDspTextExecLineCommand));
    EXPECT_EQ(Number("K"), 7);
}

TEST_F(ScriptWindowsGuiTest, RightDragOfANumberChangesItAndRunsItsStatement)
{
    InsertPoint("a");
    SetText("a = 0.5;\nb = 1;");
    const wxPoint at = Window->PointFromPosition(5) + wxPoint(1, 2);
    Mouse(wxEVT_RIGHT_DOWN, at);
    EXPECT_TRUE(Window->IsDragging());
    Mouse(wxEVT_MOTION, at + wxPoint(10, 0));
    Mouse(wxEVT_RIGHT_UP, at + wxPoint(10, 0));
    EXPECT_FALSE(Window->IsDragging());
    EXPECT_EQ(Window->Text(), "a = 0.6;\nb = 1;");
    EXPECT_NEAR(Number("A"), 0.6, 1e-12);
    EXPECT_FALSE(Defined("B"));
    EXPECT_EQ(PageTitle(), Scene->GetSceneName() + "*");

    // A recorded call whose object is gone is not run again, and says so.
    SetText("s = Kelmo_Sphere( 0.5 );");
    const wxPoint on = Window->PointFromPosition(19) + wxPoint(1, 2);
    Mouse(wxEVT_RIGHT_DOWN, on);
    Mouse(wxEVT_MOTION, on + wxPoint(0, -2));
    Mouse(wxEVT_RIGHT_UP, on);
    EXPECT_EQ(Window->Text(), "s = Kelmo_Sphere( 0.6 );");
    EXPECT_FALSE(Defined("S"));
    EXPECT_NE(General().find("Object \"s\" was not found therefore cannot be edited.\n"),
              std::string::npos);
}

TEST_F(ScriptWindowsGuiTest, RightClickOpensTheObjectsPopupOrTheContextMenu)
{
    InsertPoint("box");
    SetText("box = 1;\nq = w;");
    const struct {
        int Position;
        const char *Shown;
    } cases[] = {{1, "entries"}, {10, "Script window context menu"}};
    for (const auto &c : cases) {
        StderrCapture shown;
        Mouse(wxEVT_RIGHT_DOWN, Window->PointFromPosition(c.Position) + wxPoint(1, 2));
        EXPECT_NE(shown.Text().find(c.Shown), std::string::npos) << c.Position;
        EXPECT_FALSE(Window->IsDragging());
    }
    // Names in the script take the background of a highlight kind; the
    // name less a numeric suffix is coloured where only that part stands.
    SetText("box = 1;\nb = box;\nboxes = box_2;");
    Window->ColourAllWords("box", 2);
    EXPECT_EQ(Window->ColouredKindAt(0), 2);
    EXPECT_EQ(Window->ColouredKindAt(13), 2);
    EXPECT_EQ(Window->ColouredKindAt(18), 0); // "boxes"
    Window->ColourWordAt("box_2", 18, 1);
    EXPECT_EQ(Window->ColouredKindAt(20), 1);
    EXPECT_EQ(Window->ColouredKindAt(21), 0);
    Window->ColourAllWords("box", 0);
    EXPECT_EQ(Window->ColouredKindAt(0), 0);
}

TEST_F(ScriptWindowsGuiTest, FindAndReplaceDialogsWorkOnTheScript)
{
    // Letters of two bytes before the matches: the editor counts bytes.
    SetText("\u00e4 = \"\u00f6\";\nb1 = b;\nc = b;");
    EXPECT_FALSE(Window->RunCommand(kVrnDspTextFindCommand));
    auto *search = dynamic_cast<VrnDspWxDlgSearchClass *>(wxWindow::FindWindowByName("searchBox"));
    ASSERT_NE(search, nullptr);
    search->FindCtrl->SetValue("b1");
    EXPECT_TRUE(search->PressButton(wxID_FIND));
    EXPECT_EQ(Window->GetSelectedText().utf8_string(), "b1");
    search->Destroy();

    SetText("\u00e4 = \"\u00f6\";\na = b;\nc = b;");
    EXPECT_FALSE(Window->RunCommand(kVrnDspTextReplaceCommand));
    auto *replace = dynamic_cast<VrnDspWxDlgReplaceClass *>(wxWindow::FindWindowByName("replaceBox"));
    ASSERT_NE(replace, nullptr);
    replace->FindCtrl->SetValue("b");
    EXPECT_TRUE(replace->PressButton(wxID_FIND));
    EXPECT_TRUE(replace->PressButton(wxID_FIND));
    replace->ReplaceCtrl->SetValue(wxString::FromUTF8("z\u00fc"));
    EXPECT_TRUE(replace->PressButton(wxID_REPLACE));
    EXPECT_EQ(Window->Text(), "\u00e4 = \"\u00f6\";\na = b;\nc = z\u00fc;");
    EXPECT_EQ(Window->GetSelectedText().utf8_string(), "z\u00fc");
    EXPECT_EQ(PageTitle(), Scene->GetSceneName() + "*");
    replace->Destroy();
}

TEST_F(ScriptWindowsGuiTest, ScriptOptionsOfTheContextMenuFollowGenerateScriptCode)
{
    const int saveVisual = kVrnDspScriptMenuBase + 3, autoSave = kVrnDspScriptMenuBase + 5;
    const int generate = kVrnDspScriptMenuBase + 2;
    for (unsigned char on : {0, 1}) {
        Frame->Database().ConfigPanelSettings.InterpGenerateScript = on;
        std::unique_ptr<wxMenu> menu = Window->BuildContextMenu();
        wxMenuItem *item = menu->FindItem(generate);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->IsChecked(), on != 0);
        EXPECT_EQ(menu->FindItem(saveVisual)->IsEnabled(), on != 0);
        EXPECT_EQ(menu->FindItem(autoSave)->IsEnabled(), on != 0);
    }
    // Choosing an option stores it in the database's settings.
    wxCommandEvent choose(wxEVT_MENU, generate);
    choose.SetInt(0);
    Window->GetEventHandler()->ProcessEvent(choose);
    EXPECT_EQ(Frame->Database().ConfigPanelSettings.InterpGenerateScript, 0);
}

TEST_F(ScriptWindowsGuiTest, TransformStatementFollowsTheObjectAndGoesWithAReset)
{
    Frame->Database().ConfigPanelSettings.InterpGenerateScript = 1;
    VrnDspDbObjectClass *box = InsertPoint("box");
    const std::string name = box->GetName(); // the scene may have made it unique
    const std::string assignment = name + " = point(0, 0, 0);\n";
    SetText(assignment);
    VornHmgnMatType moved;
    MatGenMatTrans(2, 0, 0, moved);
    box->SetMatrix(moved, false);
    // Releasing the object from an interactive transformation records it.
    box->SelectForTransform(false, 0);
    EXPECT_EQ(Window->Text(), assignment + name + " = " + name + " * tx( 2 );\n");
    // The views' highlight of the object reaches its name in the script.
    Frame->ViewFrame().ColourObjectNameInScript(box, 3);
    EXPECT_EQ(Window->ColouredKindAt(0), 3);

    Frame->Database().ResetObjectMatrix(box, true);
    EXPECT_EQ(Window->Text(), assignment);

    // A rename reaches the script through the database's hooks, whole words only.
    SetText("box = 1;\nboxes = box;\n");
    VrnDspGetEditingHooks().ReplaceInScript("box", "crate box");
    EXPECT_EQ(Window->Text(), "crate box = 1;\nboxes = crate box;\n");
}

TEST_F(ScriptWindowsGuiTest, RecordedCallIsWrittenAndRunWithoutInsertingAgain)
{
    Frame->Database().ConfigPanelSettings.InterpGenerateScript = 1;
    Frame->Database().ConfigPanelSettings.InterpInsertOnAssign = 1;
    SetText("a = 1;\n");
    Pages().RecordCall("s", "s = 3", "Sphere");
    EXPECT_EQ(Window->Text(), "a = 1;\n\n#Sphere\ns = 3;\n");
    EXPECT_EQ(Number("S"), 3);
    EXPECT_EQ(Frame->Database().ConfigPanelSettings.InterpInsertOnAssign, 1);

    // A second call for the same name replaces the first with its comment.
    Pages().RecordCall("s", "s = 4", "Sphere");
    EXPECT_EQ(Window->Text(), "a = 1;\n\n#Sphere\ns = 4;\n");
    EXPECT_EQ(Number("S"), 4);

    // Without "Generate Script Code" nothing is recorded.
    Frame->Database().ConfigPanelSettings.InterpGenerateScript = 0;
    Pages().RecordCall("t", "t = 5", "Sphere");
    EXPECT_EQ(Window->Text(), "a = 1;\n\n#Sphere\ns = 4;\n");
}

TEST_F(ScriptWindowsGuiTest, ActiveScenePageStaysWhenItsCloseBoxIsPressed)
{
    Window->CloseWindow();
    EXPECT_EQ(Pages().GetActiveScriptWindow(), Window);
    // A new script page closes; unsaved, it asks first and a "No" closes it.
    VrnDspWxTextEditWindowClass *extra = Pages().NewScriptWindow(kVrnDspNewScriptTitle, wxID_ANY);
    extra->Replace(0, 0, "q = 1;");
    extra->SetSaved(false);
    VrnDspTestMode::QueueAnswer("5101");
    extra->CloseWindow();
    Flush();
    EXPECT_EQ(Pages().FindNotebookPage(kVrnDspNewScriptTitle), nullptr);
}

TEST_F(ScriptWindowsGuiTest, ModellingCallOfAPluginIsRecordedAndRunInTheScript)
{
    Frame->Database().ConfigPanelSettings.InterpGenerateScript = 1;
    bool registered = false;
    _KelmoMdlrDllExtensionsRegister(&registered, &registered, VrnMdlrServiceTable());
    FixtureRows rows;
    VrnMdlrFuncTableStruct *row = rows.Group({"VRN_MDLR_SSPHERE"}, SphereFunction);
    MakeSphereRow(row[0]);
    ASSERT_TRUE(VrnMdlrRegistry().Register(row, 1, "Primitives", nullptr, 1082));
    const int sphere = static_cast<int>(row[0].Id);
    SetText("r = 2;\n");

    {
        VrnMdlrScopedFuncInfo record(sphere, nullptr);
        VrnMdlrMakeLocalData(record.Get());
        auto *data = static_cast<SphereData *>(record.Get()->_LclData);
        Rename(*data, "s1");
        const double centre[3] = {1, 2, 3};
        std::copy(centre, centre + 3, data->Centre);
        data->Radius = 2;
        data->Rational = 1;
        record.Get()->Event = VRN_MDLR_EVENT_OK;
        ASSERT_TRUE(VrnMdlrInvokeFunc(sphere, record.Get(), false, false, 0));
    }
    VrnDspDbObjectClass *made = Frame->Database().FindObjectByName("S1", true, true, false);
    ASSERT_NE(made, nullptr);
    const std::string name = made->GetName();
    EXPECT_EQ(Window->Text(), "r = 2;\n\n#SSPhere\n" + name +
                                  " = Kelmo_SSPhere( point( 1, 2, 3 ), 2, true );\n");
    const VPObjectStruct *scripted = VornDBFindObject(name.c_str());
    ASSERT_NE(scripted, nullptr);
    EXPECT_EQ(scripted->ObjType, VP_OBJ_SURFACE);
}

namespace
{

class ScriptKeysGuiTest : public ScriptWindowsGuiTest
{
  protected:
    std::string ConfigText() const override
    {
        return ScriptWindowsGuiTest::ConfigText() +
               "KeyMouseBinding \"F-5\" \"TXT\" \"VRN_DSP_TXT_WINDOW_EXEC_SINGLE_BLOCK\" "
               "\"M-DL\" \"TXT\" \"VRN_DSP_TXT_WINDOW_HELP\"\n";
    }
    void Key(int Code)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = Code;
        event.SetEventObject(Window);
        Window->GetEventHandler()->ProcessEvent(event);
    }
};

} // namespace

TEST_F(ScriptKeysGuiTest, BoundKeyRunsTheStatementAtTheCaret)
{
    VrnDspConfigParseKeyMouseBinding();
    SetText("a = 1;\nb = 2;\nc = 3;");
    Window->SetInsertionPoint(2);
    Key(WXK_F4); // unbound: the control's
    EXPECT_FALSE(Defined("A"));
    Key(WXK_F5);
    EXPECT_EQ(Number("A"), 1);
    EXPECT_FALSE(Defined("B"));
    Key(WXK_F5); // the caret moved on into the second statement
    EXPECT_EQ(Number("B"), 2);

    // A bound double click asks for help on the word under the caret.
    SetText("cone");
    Window->SetInsertionPoint(1);
    Mouse(wxEVT_LEFT_DCLICK, Window->PointFromPosition(1));
    Flush();
    EXPECT_NE(Interpreter().find("help(\"cone\");"), std::string::npos) << Interpreter();
}

// With "Insert objects to DB on assignment" on (the default), a statement run
// from its page puts its object into the active scene under a numbered name,
// which the script takes over; running it again replaces the object and its
// one tree line. With the option off nothing enters the scene.
TEST_F(ScriptKeysGuiTest, AnAssignedObjectEntersTheSceneAndRunningAgainReplacesIt)
{
    VrnDspConfigParseKeyMouseBinding();
    // The program's start-up: the interpreter (with its assignment hook)
    // starts before the frame counts as started.
    VornInterpreterInit();
    Frame->MarkStarted();
    Frame->Database().ConfigPanelSettings.InterpInsertOnAssign = 1;
    VrnDspHierarchyWindowClass *tree = Frame->TreePanes()->Hierarchy();
    const auto treeLines = [&] {
        return tree->GetChildrenCount(wxTreeItemId(Scene->GeomRoot->TreeItem), true);
    };
    SetText("s = sphere(vector(0,0,0), 1);");
    for (int run = 0; run < 2; run++) {
        SCOPED_TRACE(run);
        Window->SetInsertionPoint(1);
        Key(WXK_F5);
        Flush();
        ASSERT_EQ(Scene->GeomRoot->Children.size(), 1u);
        VrnDspDbObjectClass *made = Scene->GeomRoot->Children[0];
        ASSERT_NE(made->KernelObj, nullptr);
        // Solid primitives are polygonal unless a script asks otherwise.
        EXPECT_EQ(made->KernelObj->ObjType, VP_OBJ_POLY);
        const std::string name = made->GetName();
        EXPECT_GE(VrnDspDbGetNameId(name.c_str()), 0) << name;
        EXPECT_EQ(Window->Text(), name + " = sphere(vector(0,0,0), 1);");
        EXPECT_EQ(treeLines(), 1u);
        EXPECT_EQ(tree->GetItemText(wxTreeItemId(made->TreeItem)).utf8_string().rfind(
                      name.substr(0, name.find("_@")), 0),
                  0u);
    }

    Frame->Database().ConfigPanelSettings.InterpInsertOnAssign = 0;
    SetText("t = sphere(vector(0,0,0), 2);");
    Window->SetInsertionPoint(1);
    Key(WXK_F5);
    EXPECT_TRUE(Defined("T"));
    EXPECT_EQ(Scene->GeomRoot->Children.size(), 1u);
    EXPECT_EQ(Window->Text(), "t = sphere(vector(0,0,0), 2);");
}

TEST_F(ScriptWindowsGuiTest, AScreenshotShowsTheScriptWithAHighlightedName)
{
    Frame->Database().ConfigPanelSettings.HighlightColor[0] = {255, 0, 0, 255, 1};
    SetText("box = sphere( vector( 0, 0, 0 ), 1 );\nviewobj(box);\nnumber = 0.5;\n");
    Window->ColourAllWords("box", 1);
    Frame->Raise();
    // Grabbed once the editor has painted: before that the screen may still
    // show an earlier test's window at the same place.
    const wxImage shot = ScreenImageOncePainted(Window);
    ASSERT_GT(shot.GetWidth(), 100) << "the editor was never painted";
    EXPECT_TRUE(SaveScreenshot(shot, "script_window.png"));
    // The name's background is red-tinted; the text after it on the line is not.
    const auto reddish = [&shot](int Position, VrnDspWxTextEditWindowClass *Window) {
        const wxPoint at = Window->PointFromPosition(Position);
        int found = 0;
        for (int y = at.y; y < at.y + Window->TextHeight(0) - 1 && y < shot.GetHeight(); y++)
            for (int x = at.x; x < at.x + 6 && x < shot.GetWidth(); x++)
                found += shot.GetRed(x, y) > shot.GetGreen(x, y) + 60;
        return found > 0;
    };
    EXPECT_TRUE(reddish(1, Window));
    EXPECT_TRUE(reddish(46, Window)); // in viewobj(box)
    EXPECT_FALSE(reddish(10, Window));
}

namespace
{

// Every button row bound to running the statement at the caret, and the key
// "@" too: its row is where a mouse code of 64 would have landed.
class ScriptMouseBindingsGuiTest : public ScriptWindowsGuiTest
{
  protected:
    std::string ConfigText() const override
    {
        std::string text = ScriptWindowsGuiTest::ConfigText() + "KeyMouseBinding";
        for (const char *key : {"M-L", "M-CL", "M-M", "M-CM", "M-CR", "M-DL", "M-DM", "@"})
            text += std::string(" \"") + key + "\" \"TXT\" \"VRN_DSP_TXT_WINDOW_EXEC_SINGLE_BLOCK\"";
        return text + "\n";
    }
    void MouseAtCaret(wxEventType Type)
    {
        Mouse(Type, Window->PointFromPosition(Window->InsertionPoint()));
        Flush();
    }
};

} // namespace

TEST_F(ScriptMouseBindingsGuiTest, EachButtonEventRunsItsBindingAndMotionNone)
{
    VrnDspConfigParseKeyMouseBinding();
    // Motion has no row of its own: the "@" binding stays with the key.
    SetText("m = 1;");
    Window->SetInsertionPoint(1);
    MouseAtCaret(wxEVT_MOTION);
    EXPECT_FALSE(Defined("M"));
    const struct {
        wxEventType Type;
        const char *Name;
    } events[] = {{wxEVT_LEFT_DOWN, "A"},    {wxEVT_LEFT_UP, "B"},    {wxEVT_MIDDLE_DOWN, "C"},
                  {wxEVT_MIDDLE_UP, "D"},    {wxEVT_RIGHT_UP, "E"},   {wxEVT_LEFT_DCLICK, "F"},
                  {wxEVT_MIDDLE_DCLICK, "G"}};
    for (const auto &event : events) {
        SCOPED_TRACE(event.Name);
        // A fresh statement each time: the control's own handling of the
        // last event (a middle-button paste) may have changed the text.
        SetText(std::string(event.Name) + " = 1;");
        Window->SetInsertionPoint(1);
        MouseAtCaret(event.Type);
        EXPECT_TRUE(Defined(event.Name));
    }
    // A right release that ends a drag is the drag's only.
    SetText("k = 5;");
    ASSERT_TRUE(Window->BeginDrag(4, 10, 10));
    MouseAtCaret(wxEVT_RIGHT_UP);
    EXPECT_FALSE(Window->IsDragging());
    EXPECT_FALSE(Defined("K"));
}
