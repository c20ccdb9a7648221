// The configuration shipped with the program: the program starts with it
// without a configuration warning, its menu tab shows the pages a user looks
// for, the editor's commands given from the tab act on the script in front,
// and a shipped key runs the statement at the caret of a script page.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <wx/aui/framemanager.h>
#include <wx/dnd.h>
#include <wx/log.h>

#include "AppCoreTestSupport.h"
#include "FrameGuiSupport.h"
#include "ModelerTestSupport.h"
#include "OglWindow.h"
#include "ProgramTestSupport.h"
#include "VornInterpEntry.h"
#include "VornObjDB.h"
#include "VrnDspANOglWindow.h"
#include "VrnDspANPanel.h"
#include "VrnDspANScene.h"
#include "VrnDspBindings.h"
#include "VrnDspCommandTable.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspFrameScripts.h"
#include "VrnDspIconConfig.h"
#include "VrnDspKeyCodes.h"
#include "VrnDspKeyText.h"
#include "VrnDspMenuTab.h"
#include "VrnDspMenuTabPages.h"
#include "VrnDspPluginLoader.h"
#include "VrnDspWxTextEditWindow.h"
#include "VrnMdlrRegistry.h"
#include "WxGuiSuite.h"
#include "misc.h"
#include "prim.h"
#include "vp.h"

namespace
{

namespace fs = std::filesystem;

constexpr double kStartSeconds = 30.0;

std::string ShippedText()
{
    std::ifstream in(KELMO_SHIPPED_CONFIG);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped text without its data folders (relative to an installed
// program, which a test is not).
std::string ShippedTextWithoutFolders()
{
    std::istringstream in(ShippedText());
    std::string line, text;
    while (std::getline(in, line))
        if (!(line.rfind("App", 0) == 0 && line.find("Dir ") != std::string::npos))
            text += line + "\n";
    return text;
}

// The plug-ins the build ships (the data folder's Extensions/), sorted.
std::vector<std::string> ShippedPlugins()
{
    std::vector<std::string> plugins;
    std::error_code error;
    for (const fs::directory_entry &entry : fs::directory_iterator(KELMO_SHIPPED_EXTENSIONS, error))
        if (entry.path().extension() == ".so")
            plugins.push_back(entry.path().string());
    std::sort(plugins.begin(), plugins.end());
    return plugins;
}

class ShippedProgramTest : public WxGuiSuite
{
  protected:
    static void SetUpTestSuite()
    {
        WxGuiSuite::SetUpTestSuite();
        wxInitAllImageHandlers();
        delete wxLog::SetActiveTarget(new wxLogStderr);
    }
    TempFolder Folder;
};

} // namespace

TEST_F(ShippedProgramTest, StartsWithoutAConfigurationWarningAndShowsItsMenuTab)
{
    const std::string data = Folder.Path + "/KelmoData";
    std::string folders;
    for (const char *sub : {"Auxiliary", "ToolBars", "Extensions", "Objects", "Temp"}) {
        fs::create_directories(data + "/" + sub);
        const std::string key = std::string(sub) == "Temp" ? "Help" : sub;
        folders += "App" + key + "Dir \"" + data + "/" + sub + "\"\n";
    }
    CopyInto(data + "/Extensions", "KelmoDllShellFixture_64.so", KELMO_FIXTURE_PLUGIN);
    // The shipped plug-ins too: their pages in the shipped menus name their functions.
    for (const std::string &plugin : ShippedPlugins())
        CopyInto(data + "/Extensions", fs::path(plugin).filename().string(), plugin.c_str());
    const std::string config =
        WriteText(Folder.Path, "Kelmo.cfg",
                  folders + "KelmoUNXGuiCfg \"" + Folder.Path + "\"\nSplashScreen FALSE\n" +
                      ShippedTextWithoutFolders());
    ChildProgram child(KELMO_PROGRAM, {"-m", config},
                       {"KELMO_TEST_MODE=1", "HOME=" + Folder.Path}, Folder.Path);
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.WaitForErr("Kelmo: the first frame was drawn ", kStartSeconds)) << child.Err();
    const std::string err = child.Err();
    // What an unresolved or malformed entry or binding would log.
    for (const char *warning :
         {"Configuration: failed", "Configuration: invalid", "Configuration: illegal",
          "Configuration: undefined", "Configuration: incomplete", "Configuration: Parent",
          "Configuration: Type", "incomplete - expecting triplets", "ignored",
          "Menu type is wrong", "Could not find", "Undefined menu type", "No sub-entries",
          "is unknown", "not available"})
        EXPECT_EQ(err.find(warning), std::string::npos) << warning << "\n" << err;

    XDisplay display;
    ASSERT_TRUE(display.IsOpen());
    const XDisplay::WindowId window = display.FindWindow(child.Id(), "Kelmo");
    ASSERT_NE(window, 0ul);
    const wxImage shot = display.Grab(window);
    ASSERT_TRUE(shot.IsOk());
    fs::create_directories(KELMO_SCREENSHOT_DIR);
    shot.SaveFile(std::string(KELMO_SCREENSHOT_DIR) + "/kelmo_shipped_menu_tab.png", wxBITMAP_TYPE_PNG);
    display.RequestClose(window);
    EXPECT_EQ(child.WaitForExit(kStartSeconds), 0) << child.Err();
}

namespace
{

class ShippedFrameTest : public FrameGuiTest
{
  protected:
    std::string ConfigText() const override { return "SplashScreen FALSE\n" + ShippedText(); }
    void SetUp() override
    {
        FrameGuiTest::SetUp();
        if (IsSkipped())
            return;
        // The tab has pages only when some modelling function is registered;
        // the shipped plug-ins register the functions their pages name.
        ASSERT_TRUE(Fresh.Registry.Register(Rows.Group({"VRN_MDLR_SHIPPED_PROBE"}), 1, "Probe",
                                            nullptr, VRN_MDLR_INTERFACE_VERSION));
        ASSERT_EQ(VrnDspLoadPluginDllsFrom(KELMO_SHIPPED_EXTENSIONS),
                  static_cast<int>(ShippedPlugins().size()));
        VrnDspConfigParseKeyMouseBinding();
        Frame->ApplyGuiConfig();
        VornReset();
        Scene = Frame->CreateScene(true, "Model", -1, true);
        ASSERT_NE(Scene, nullptr);
        Frame->SetActiveScene(Scene);
        Window = Frame->ScriptsHost()->Pages().GetActiveScriptWindow();
        ASSERT_NE(Window, nullptr);
        Flush();
    }
    void TearDown() override
    {
        VornReset();
        FrameGuiTest::TearDown();
    }
    void SetText(const std::string &Text)
    {
        Window->Replace(0, Window->GetLength(), Text);
        Window->SetSaved(true);
    }
    static double Number(const char *Name)
    {
        VPObjectStruct *object = VornDBFindObject(Name);
        return object != nullptr && object->ObjType == VP_OBJ_NUMERIC ? object->U.R : -1e300;
    }

    FixtureRows Rows;
    VrnDspDbObjectSceneClass *Scene = nullptr;
    VrnDspWxTextEditWindowClass *Window = nullptr;
};

size_t CountEntries(const VrnDspMenuEntryStruct *Entry)
{
    size_t count = 0;
    for (; Entry != nullptr; Entry = Entry->Next.get())
        count += 1 + CountEntries(Entry->Child.get());
    return count;
}

} // namespace

TEST_F(ShippedFrameTest, MenuTabHasTheUsersPagesWithTheirCommands)
{
    ASSERT_NE(Frame->GetMenuTab(), nullptr);
    VrnDspMenuTabClass &tab = *Frame->GetMenuTab();
    std::vector<std::string> pages;
    for (size_t page = 0; page < tab.GetPageCount(); page++)
        pages.push_back(tab.GetPageText(page).utf8_string());
    // The program's own pages first; the shipped plug-ins' pages follow. The
    // "Ant Nest" page is marked for the Ant Nest window's tab only.
    const std::vector<std::string> own = {"File",    "View", "Objects", "Animation",
                                          "Scripts", "Help", "Windows"};
    ASSERT_GE(pages.size(), own.size());
    EXPECT_EQ(std::vector<std::string>(pages.begin(), pages.begin() + own.size()), own);
    EXPECT_EQ(std::count(pages.begin(), pages.end(), "Ant Nest"), 0);
    // Every triplet became an entry: an unknown command or a missing parent
    // would have dropped one.
    const VrnDspMenuEntryStruct *root = VrnDspGetConfig()->MenuTree();
    ASSERT_NE(root, nullptr);
    size_t texts = 0;
    for (char **text = VrnDspConfigMain().MenuBinding; text != nullptr && *text != nullptr; text++)
        texts++;
    EXPECT_EQ(CountEntries(root), texts / 3);
    for (const char *command : {"VRN_DSP_NEW_SCENE", "VRN_DSP_LOAD_RECENT_FILES",
                                "VRN_DSP_VIEW_PERSPECTIVE", "VRN_DSP_OBJECT_HIDE",
                                "VRN_DSP_ANIMATION_PANEL", "VRN_DSP_TXT_WINDOW_EXEC_SINGLE_BLOCK"})
        EXPECT_NE(VrnDspConfigFindMenuEntry(root, VrnDspConfigGetActionId(command, "")), nullptr)
            << command;
}

namespace
{

bool SameImage(const wxImage &A, const wxImage &B)
{
    return A.GetWidth() == B.GetWidth() && A.GetHeight() == B.GetHeight() &&
           std::equal(A.GetData(), A.GetData() + A.GetWidth() * A.GetHeight() * 3, B.GetData());
}

// The regular entries below an entry that run one of the program's own commands.
void CollectBuiltinEntries(const VrnDspMenuEntryStruct *Entry,
                           std::vector<const VrnDspMenuEntryStruct *> &Out)
{
    for (; Entry != nullptr; Entry = Entry->Next.get()) {
        if (Entry->Kind == kVrnDspMenuRegular && VrnDspFindCommandRow(Entry->Action) != nullptr)
            Out.push_back(Entry);
        CollectBuiltinEntries(Entry->Child.get(), Out);
    }
}

} // namespace

// Every entry of the program's own commands shows its drawn icon, not the
// default square, and the icons of one page tell its commands apart. Every
// command a page or tool bar can name has an icon file that reads.
TEST_F(ShippedFrameTest, BuiltinCommandsShowTheirOwnDistinctIcons)
{
    // The data folder's parent, as start-up adds it beside the program.
    VornSearchPathAddDir(fs::path(KELMO_SHIPPED_CONFIG).parent_path().parent_path().c_str());
    constexpr int kSize = 32;
    wxImage placeholder = VrnDspDefaultActionImage();
    placeholder.Rescale(kSize, kSize, wxIMAGE_QUALITY_HIGH);

    for (const VrnDspCommandRow &row : VrnDspCommandRows()) {
        if (row.HandlerKind != kVrnDspCommandNameOnly) {
            EXPECT_NE(VrnDspReadIconByName(row.Name), nullptr) << row.Name;
        }
    }

    size_t pages = 0, checked = 0;
    for (const VrnDspMenuEntryStruct *page = VrnDspGetConfig()->MenuTree(); page != nullptr;
         page = page->Next.get()) {
        std::vector<const VrnDspMenuEntryStruct *> entries;
        CollectBuiltinEntries(page->Child.get(), entries);
        if (entries.empty())
            continue;
        pages++;
        std::vector<std::pair<int, wxImage>> seen;
        for (const VrnDspMenuEntryStruct *entry : entries) {
            SCOPED_TRACE(page->Name + "." + entry->Name);
            const wxImage icon = VrnDspConfigGetActionImage(entry->Action, kSize);
            ASSERT_TRUE(icon.IsOk());
            EXPECT_FALSE(SameImage(icon, placeholder));
            for (const auto &[action, other] : seen) {
                if (action != entry->Action) {
                    EXPECT_FALSE(SameImage(icon, other)) << "same icon as action " << action;
                }
            }
            seen.emplace_back(entry->Action, icon);
            checked++;
        }
    }
    // File, View, Objects, Animation, Scripts, Help, Windows and Ant Nest.
    EXPECT_GE(pages, 8u);
    EXPECT_GE(checked, 80u);
}

// The shipped shading key: "s" over a view draws the scene's objects solid,
// and again as wires.
TEST_F(ShippedFrameTest, ShadingKeyOverAViewSwitchesTheObjectsSolidAndBack)
{
    const double corner[3] = {-0.5, -0.5, -0.5};
    auto *box = new VrnDspDbObjectClass(PrimGenBOXObject(corner, 1, 1, 1), kVrnDspDbKindGeometry,
                                        nullptr, false, false);
    Frame->Database().InsertObject(box, kVrnDspDbKindGeometry, Frame->Database().GetActiveScene(),
                                   -1);
    box->OglProps.Edit().DrwSolid.Value = 0;
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    auto press = [view] {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.SetEventObject(view);
        key.m_keyCode = 'S';
        view->HandleWindowEvent(key);
    };
    press();
    EXPECT_TRUE(box->OglProps->DrwSolid.GetValue());
    EXPECT_TRUE(box->OglProps->DrwPgns.GetValue());
    press();
    EXPECT_FALSE(box->OglProps->DrwSolid.GetValue());
}

TEST_F(ShippedFrameTest, ShippedKeyAndTheScriptsPageRunTheStatementAtTheCaret)
{
    SetText("a = 1;\nb = 2;\nc = 3;");
    Window->SetInsertionPoint(2);
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_F5;
    key.SetEventObject(Window);
    Window->GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(Number("A"), 1);
    EXPECT_EQ(Number("B"), -1e300);

    // The tab's "Run Statement" runs the next one in the page in front.
    Frame->ExecuteAction(kVrnDspTextExecStatementCommand, 0, nullptr);
    EXPECT_EQ(Number("B"), 2);
    EXPECT_EQ(Number("C"), -1e300);
}

// F1 on a word of a script page shows the word's topic from the shipped help
// file, found through the data folder as the program finds it.
TEST_F(ShippedFrameTest, ShippedHelpKeyShowsTheTopicOfTheWordAtTheCaret)
{
    VornSearchPathAddDir(fs::path(KELMO_SHIPPED_CONFIG).parent_path().c_str());
    const struct {
        const char *Text;
        long Caret;
        const char *Shows;
    } words[] = {{"c = cbspline(3, pts, kv);", 6,
                  "CBSPLINE(number Order, list Pts, list Knots) -> curve"},
                 {"x = cos(a);", 5, "The cosine of Angle, given in radians."},
                 {"printf(\"%d\", list(1));", 2, "PRINTF(string Format, list Values)"}};
    for (const auto &word : words) {
        SCOPED_TRACE(word.Text);
        Frame->Panes().InterpreterOutput->Clear();
        SetText(word.Text);
        Window->SetInsertionPoint(word.Caret);
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_F1;
        key.SetEventObject(Window);
        Window->GetEventHandler()->ProcessEvent(key);
        Flush();
        const std::string shown = Frame->Panes().InterpreterOutput->AllText();
        EXPECT_NE(shown.find(word.Shows), std::string::npos) << shown;
        EXPECT_EQ(shown.find("No help on"), std::string::npos) << shown;
    }
}

// A key text the table cannot read is dropped without a word, so each shipped
// key is looked up where the script page will look for it.
TEST_F(ShippedFrameTest, EveryShippedScriptKeyLandsInTheTextWindowsRow)
{
    const VrnDspConfigClass &config = *VrnDspGetConfig();
    const struct {
        int Code;
        bool Control;
        int Command;
    } keys[] = {{VrnDspNormalizeKeyCode(WXK_F5), false, kVrnDspTextExecStatementCommand},
                {VrnDspNormalizeKeyCode(WXK_F6), false, kVrnDspTextExecSelectionCommand},
                {VrnDspNormalizeKeyCode(WXK_F7), false, kVrnDspTextExecLineCommand},
                {VrnDspNormalizeKeyCode(WXK_F1), false, kVrnDspTextHelpCommand},
                {'f', true, kVrnDspTextFindCommand},
                {'r', true, kVrnDspTextReplaceCommand},
                {kVrnDspKeyMouseLeftDouble, false, kVrnDspTextHelpCommand}};
    for (const auto &key : keys) {
        SCOPED_TRACE(key.Code);
        EXPECT_EQ(config.GetKeyAction(kVrnDspWindowText, false, key.Control, false, false, key.Code),
                  key.Command);
    }
}

namespace
{

// The registered modelling functions named by a page's entries, in page order.
void CollectFunctionEntries(const VrnDspMenuEntryStruct *Entry, std::vector<int> &Out)
{
    for (; Entry != nullptr; Entry = Entry->Next.get()) {
        if (Entry->Kind == kVrnDspMenuRegular && VrnMdlrGetFuncTableById(Entry->Action) != nullptr)
            Out.push_back(Entry->Action);
        CollectFunctionEntries(Entry->Child.get(), Out);
    }
}

} // namespace

// The curve plug-ins' pages are on the Ant Nest window's own tab as well, and
// each of their functions dropped on the canvas becomes its component; one
// dropped with its parameters runs and puts its result into the scene.
TEST_F(ShippedFrameTest, CurvePluginPagesReachTheAntNestAndTheirFunctionsDropAsComponents)
{
    Frame->ShowAntNestPane();
    ASSERT_NE(Frame->GetAntNestPanel(), nullptr);
    auto *tab = dynamic_cast<VrnDspMenuTabClass *>(Frame->GetAntNestPanel()->MenuTab);
    ASSERT_NE(tab, nullptr);
    std::vector<std::string> pages;
    for (size_t page = 0; page < tab->GetPageCount(); page++)
        pages.push_back(tab->GetPageText(page).utf8_string());
    VrnDspANSceneClass &scene = Frame->GetAntNestPanel()->Canvas->Scene;
    const VrnDspMenuEntryStruct *root = VrnDspGetConfig()->MenuTree();
    for (const char *page : {"Ant Nest", "Curves", "Conics", "Profile", "MR Edit", "Sketch",
                             "Arrangement"}) {
        SCOPED_TRACE(page);
        EXPECT_NE(std::find(pages.begin(), pages.end(), page), pages.end());
        const VrnDspMenuEntryStruct *entry = root;
        while (entry != nullptr && entry->Name != page)
            entry = entry->Next.get();
        ASSERT_NE(entry, nullptr);
        if (std::string(page) == "Ant Nest")
            continue;
        std::vector<int> functions;
        CollectFunctionEntries(entry->Child.get(), functions);
        EXPECT_FALSE(functions.empty());
        for (int id : functions) {
            const VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableById(id);
            SCOPED_TRACE(row->StrId);
            const size_t before = scene.Components.size();
            ASSERT_TRUE(scene.AddCommandComponent(id, 100.0, 500.0, false));
            ASSERT_EQ(scene.Components.size(), before + 1);
            const VrnDspANComponentClass *made = scene.Components.back();
            EXPECT_EQ(made->Kind, kVrnDspANKindFunction);
            EXPECT_EQ(made->CommandId, id);
            EXPECT_EQ(made->NumInputs, row->NumParams - 1);
        }
    }
    scene.Clear();

    // A circle dropped with its parameters: its sources take the defaults and it runs.
    const int circle = VrnDspConfigGetActionId("VRN_MDLR_CRV_CNTR_RAD_CIRCLE", "");
    ASSERT_TRUE(scene.AddCommandComponent(circle, 400.0, 500.0, true));
    const VrnDspANComponentClass *function = nullptr;
    for (const VrnDspANComponentClass *component : scene.Components)
        if (component->Kind == kVrnDspANKindFunction)
            function = component;
    ASSERT_NE(function, nullptr);
    EXPECT_GT(scene.Components.size(), 1u);
    const std::string result = static_cast<const VrnDspANComponentFuncClass *>(function)->ResultName;
    ASSERT_FALSE(result.empty());
    EXPECT_NE(Scene->FindObject(result.c_str(), false), nullptr) << result;
    scene.Clear();
    EXPECT_EQ(Scene->FindObject(result.c_str(), false), nullptr);
}

// An Ant Nest document dropped on the main window opens in the Ant Nest pane:
// its sources wired to a circle of the shipped Conics plug-in run it, and the
// circle comes into the scene.
TEST_F(ShippedFrameTest, AnAntNestDocumentDroppedOnTheMainWindowLoadsAndRuns)
{
    const std::string path = Folder.Path + "/circle.anxml";
    std::ofstream(path)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<antnest_scene>\n"
           "  <component index=\"0\" type=\"VRN_DSP_ANT_NEST_VEC_COMP\">\n"
           "    <pos x=\"0\" y=\"300\"/>\n    <vector dim=\"3\"/>\n"
           "    <slider index=\"0\" min=\"-5\" max=\"5\" value=\"1\" precision=\"4\"/>\n"
           "    <slider index=\"1\" min=\"-5\" max=\"5\" value=\"0\" precision=\"4\"/>\n"
           "    <slider index=\"2\" min=\"-5\" max=\"5\" value=\"0\" precision=\"4\"/>\n"
           "  </component>\n"
           "  <component index=\"1\" type=\"VRN_DSP_ANT_NEST_REAL_SLIDER\">\n"
           "    <pos x=\"0\" y=\"150\"/>\n    <vector dim=\"1\"/>\n"
           "    <slider index=\"0\" min=\"0\" max=\"5\" value=\"2\" precision=\"4\"/>\n"
           "  </component>\n"
           "  <component index=\"2\" type=\"VRN_DSP_ANT_NEST_CHECKBOX_COMP\">\n"
           "    <pos x=\"0\" y=\"50\"/>\n    <value val=\"1\"/>\n"
           "  </component>\n"
           "  <component index=\"3\" type=\"VRN_MDLR_CRV_CNTR_RAD_CIRCLE\">\n"
           "    <pos x=\"300\" y=\"300\"/>\n    <SourceComps Indices=\"0,1,2\"/>\n"
           "    <objectname objname=\"\"/>\n"
           "  </component>\n</antnest_scene>\n";
    auto *target = dynamic_cast<wxFileDropTarget *>(Frame->GetDropTarget());
    ASSERT_NE(target, nullptr);
    wxArrayString files;
    files.Add(wxString::FromUTF8(path));
    EXPECT_TRUE(target->OnDropFiles(0, 0, files));
    Flush();
    ASSERT_NE(Frame->GetAntNestPanel(), nullptr);
    EXPECT_TRUE(Frame->Panes().MainManager->GetPane(Frame->GetAntNestPanel()).IsShown());
    VrnDspANSceneClass &scene = Frame->GetAntNestPanel()->Canvas->Scene;
    ASSERT_EQ(scene.Components.size(), 4u);
    const auto *circle = dynamic_cast<const VrnDspANComponentFuncClass *>(scene.Components[3]);
    ASSERT_NE(circle, nullptr);
    for (size_t i = 0; i < 3; i++)
        EXPECT_EQ(circle->Inputs[i]->Source, scene.Components[i]);
    ASSERT_FALSE(circle->ResultName.empty());
    const VrnDspDbObjectClass *made =
        Frame->Database().GetActiveScene()->FindObject(circle->ResultName.c_str(), false);
    ASSERT_NE(made, nullptr) << circle->ResultName;
    EXPECT_EQ(made->KernelObj->ObjType, VP_OBJ_CURVE);
    scene.Clear();
}
