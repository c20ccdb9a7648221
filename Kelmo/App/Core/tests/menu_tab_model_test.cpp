// The menu tab read from a `MenuBinding` fixture: pages, controls by kind,
// radio runs, the values actions give, and the configuration messages.
#include <algorithm>
#include <cstring>
#include <map>

#include "AppCoreTestSupport.h"
#include "VrnDspCommandTable.h"
#include "VrnDspMenuTabModel.h"

namespace
{

// Feeds menu bindings, written as flat triples of entry path, command name and parameters, through
// the configuration parser and checks the pages, controls and messages that the tab builder makes
// of the tree. Build joins these steps and passes the builder a FakeSource, which plays the
// actions and gives the kind and value for an id. The command table has to be installed first,
// because the constants here are the ids its command names resolve to. The tests at the end call
// the text and icon helpers directly.
constexpr int kNewScene = 101;
constexpr int kExit = 122;
constexpr int kRecentFiles = 123;
constexpr int kArrangement = 133;
constexpr int kFront = 148;
constexpr int kSnap = 202;

// Answers queries as actions of the given kinds would; every query is noted.
class FakeSource : public VrnDspMenuTabSource
{
  public:
    int RegisteredFunctionCount() override { return Functions; }
    void Query(int ActionId, int *Kind, VrnDspActionArgStruct *Arg) override
    {
        Queried.push_back(ActionId);
        // An id without an entry answers kind 0. kExit and kFront have none, and the tests see
        // them as regular controls.
        const auto found = Kinds.find(ActionId);
        *Kind = found != Kinds.end() ? found->second : 0;
        // The form of the value depends on the kind: a flag in the first element, a 32-bit index,
        // or a pointer to a list. A reader has to know the kind before it can interpret the
        // buffer.
        switch (*Kind) {
        case kVrnDspMenuCheckBox:
            Arg->Value[0] = 1;
            break;
        case kVrnDspMenuRadioBox: {
            const int32_t index = 2;
            std::memcpy(Arg->Value, &index, sizeof(index));
            break;
        }
        case kVrnDspMenuSelection: {
            // Only the list's address is copied into the value. The array belongs to this object,
            // so it must outlive any use of the answer, and its closing null pointer marks the
            // end.
            const wchar_t *const *list = Choices;
            std::memcpy(Arg->Value, &list, sizeof(list));
            break;
        }
        default:
            break;
        }
    }

    // One registered function is enough to keep the warning about missing modelling functions out
    // of the log; the test of that warning sets 0.
    int Functions = 1;
    std::map<int, int> Kinds{{kRecentFiles, kVrnDspMenuSelection},
                             {kArrangement, kVrnDspMenuRadioBox},
                             {kSnap, kVrnDspMenuCheckBox}};
    // Deliberately not in alphabetical order, so the page test also shows that choices keep the
    // order in which the action gives them.
    const wchar_t *Choices[3] = {L"b.vtd", L"a.vtd", nullptr};
    std::vector<int> Queried;
};

class MenuTabModelTest : public ShellFixture
{
  protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        VrnDspInstallCommandTable();
    }
    void TearDown() override
    {
        // The table is shared by the whole process, so it is emptied again for the tests that
        // follow.
        VrnDspSetCommandTable({});
        ShellFixture::TearDown();
    }

    std::vector<VrnDspMenuTabPage> Build(const std::vector<std::string> &Binding,
                                         const char *TabName = kVrnDspMainMenuTabName)
    {
        // The triples must be in the configuration before it is parsed, and the tree is fetched
        // only after that.
        SetConfigList(VrnDspConfigMain().MenuBinding, Binding);
        Config().ParseMenuBinding();
        // The cast is needed because the builder writes the resolved kinds into the tree. The
        // pointer is borrowed from the configuration and kept for tests that look into the tree or
        // build from it a second time.
        Tree = const_cast<VrnDspMenuEntryStruct *>(Config().MenuTree());
        return VrnDspBuildMenuTabPages(Tree, TabName, Source);
    }
    static VrnDspConfigClass &Config() { return *VrnDspGetConfig(); }

    // Reduces controls to pairs that can be compared in one go. It does not descend into Children,
    // so a grid shows up as one row and its contents need a check of their own.
    static std::vector<std::pair<int, int>> KindsAndIds(const std::vector<VrnDspMenuTabControl> &Controls)
    {
        std::vector<std::pair<int, int>> result;
        for (const VrnDspMenuTabControl &control : Controls)
            result.emplace_back(control.Kind, control.ActionId);
        return result;
    }

    FakeSource Source;
    VrnDspMenuEntryStruct *Tree = nullptr;
};

const std::string kArrangementName = "VRN_DSP_SET_WINDOWS_ARRANGEMENT";

TEST_F(MenuTabModelTest, PagesHoldTheControlsOfTheirEntriesByResolvedKind)
{
    // A dot in a path separates levels, while a backslash before it makes it part of the name. So
    // a\.b\nc is a page of its own and not an entry below a page called a.
    const auto pages = Build({
        "File", "", "Type:TAB",
        "File.New", "VRN_DSP_NEW_SCENE", "Type:REGULAR, Size:24",
        "File.Sep", "", "Type:SEPARATOR",
        "File.Recent", "VRN_DSP_LOAD_RECENT_FILES", "Type:WIDGET, PopupWidth:200",
        "File.Exit", "VRN_DSP_EXIT", "Type:REGULAR",
        "Views", "", "Type:TAB",
        "Views.One", kArrangementName, "Type:WIDGET, Caption:Windows, RadioMajorDim:C",
        "Views.Two", kArrangementName, "Type:WIDGET",
        "Views.Three", kArrangementName, "Type:WIDGET",
        "Views.Front", "VRN_DSP_VIEW_FRONT", "Type:REGULAR",
        "Views.Four", kArrangementName, "Type:WIDGET",
        "Views.Snap", "VRN_DSP_OBJECT_SNAP_TO_GRID", "Type:WIDGET",
        "Nest", "", "Type:TAB, WindowType:ANTNEST",
        "a\\.b\\nc", "", "Type:TAB",
        "a\\.b\\nc.Sep", "", "Type:SEPARATOR",
    });
    // Four tabs are bound but three pages come out: Nest belongs to the Ant Nest window, and Build
    // asks for the main tab by default.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].Title, "File");
    EXPECT_EQ(pages[1].Title, "Views");
    EXPECT_EQ(pages[2].Title, "a.b\\nc"); // a page title keeps the escaped line break
    EXPECT_EQ(KindsAndIds(pages[2].Controls), (std::vector<std::pair<int, int>>{{kVrnDspMenuSeparator, -1}}));

    using Row = std::pair<int, int>;
    // Recent was bound as a widget and becomes a selection because the source says so. Separators
    // have no action and carry the id -1.
    EXPECT_EQ(KindsAndIds(pages[0].Controls),
              (std::vector<Row>{{kVrnDspMenuRegular, kNewScene}, {kVrnDspMenuSeparator, -1},
                                {kVrnDspMenuSelection, kRecentFiles}, {kVrnDspMenuRegular, kExit}}));
    EXPECT_EQ(pages[0].Controls[0].IconSize, 24);
    // This entry gives no Size, so it shows the default.
    EXPECT_EQ(pages[0].Controls[3].IconSize, 16);
    EXPECT_EQ(pages[0].Controls[2].Value.Choices, (std::vector<std::wstring>{L"b.vtd", L"a.vtd"}));
    EXPECT_EQ(pages[0].Controls[3].ToolTip, *VrnDspConfigGetActionDescription(kExit));

    // Three entries of one action in a row make one box; one after another entry a second.
    EXPECT_EQ(KindsAndIds(pages[1].Controls),
              (std::vector<Row>{{kVrnDspMenuRadioBox, kArrangement}, {kVrnDspMenuRegular, kFront},
                                {kVrnDspMenuRadioBox, kArrangement}, {kVrnDspMenuCheckBox, kSnap}}));
    const VrnDspMenuTabControl &box = pages[1].Controls[0];
    EXPECT_EQ(box.Choices, (std::vector<std::string>{"One", "Two", "Three"}));
    // The index is the one FakeSource writes for radio boxes.
    EXPECT_EQ(box.Value.Integer, 2);
    EXPECT_EQ(box.Entry->Name, "Three"); // the last entry of the run makes the box
    EXPECT_EQ(pages[1].Controls[2].Choices, (std::vector<std::string>{"Four"}));
    EXPECT_TRUE(pages[1].Controls[3].Value.Check);

    // The resolved kinds are written into the tree for the tool bars.
    EXPECT_EQ(VrnDspConfigFindMenuEntry(Tree, kSnap)->Kind, kVrnDspMenuCheckBox);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(MenuTabModelTest, WindowTypeDecidesWhichTabShowsAnEntry)
{
    const std::vector<std::string> binding = {
        "Main", "", "Type:TAB, WindowType:KELMO",
        "Main.Exit", "VRN_DSP_EXIT", "Type:REGULAR",
        "Nest", "", "Type:TAB, WindowType:ANTNEST",
        "Nest.Exit", "VRN_DSP_EXIT", "Type:REGULAR",
        "Both", "", "Type:TAB, WindowType:BOTH",
        "Both.Front", "VRN_DSP_VIEW_FRONT", "Type:REGULAR, WindowType:ANTNEST",
        "Other", "", "Type:TAB, WindowType:SOMEWHERE",
        "Other.Exit", "VRN_DSP_EXIT", "Type:REGULAR",
    };
    // Joins title and number of controls, as in "Main:1", so one comparison covers both the pages
    // shown and the entries filtered out within them.
    const auto titles = [](const std::vector<VrnDspMenuTabPage> &Pages) {
        std::vector<std::string> result;
        for (const VrnDspMenuTabPage &page : Pages)
            result.push_back(page.Title + ":" + std::to_string(page.Controls.size()));
        return result;
    };
    // Both appears with no controls, since its one entry is for the Ant Nest; a page emptied by
    // the window type is kept, unlike one emptied by missing plug-ins. The unknown type SOMEWHERE
    // hides nothing, so Other shows in both tabs.
    EXPECT_EQ(titles(Build(binding)), (std::vector<std::string>{"Main:1", "Both:0", "Other:1"}));
    EXPECT_EQ(titles(Build(binding, kVrnDspAntNestMenuTabName)),
              (std::vector<std::string>{"Nest:1", "Both:1", "Other:1"}));
}

// Pages of plug-ins that are not loaded.
TEST_F(MenuTabModelTest, EntriesOfUnknownFunctionsAndPagesLeftEmptyAreLeftOut)
{
    // Functions of plug-ins that are not installed: their entries, a grid
    // and a page they leave without tools (a separator is no tool) go
    // without an error; the hidden pages are named once as information. An
    // unknown built-in command stays an error.
    const auto pages = Build({"File", "", "Type:TAB",
                              "File.Exit", "VRN_DSP_EXIT", "Type:REGULAR",
                              "File.Gone", "VRN_MDLR_NOT_LOADED", "Type:REGULAR",
                              "File.Grid", "", "Type:GRID, Columns:2",
                              "File.Grid.In", "VRN_MDLR_IN_GRID", "Type:REGULAR",
                              "Absent", "", "Type:TAB",
                              "Absent.One", "VRN_MDLR_ABSENT_ONE", "Type:REGULAR",
                              "Absent.Sep", "", "Type:SEPARATOR",
                              "Absent.Two", "VRN_MDLR_ABSENT_TWO", "Type:REGULAR",
                              "Other", "", "Type:TAB",
                              "Other.Three", "VRN_MDLR_ABSENT_THREE", "Type:REGULAR",
                              "Help", "", "Type:TAB",
                              "Help.Front", "VRN_DSP_VIEW_FRONT", "Type:REGULAR",
                              "Help.Typo", "VRN_DSP_VIEW_FRONTT", "Type:REGULAR"});
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].Title, "File");
    // One control is left of the page's three entries: Gone is unknown, and Grid disappears
    // together with its only content.
    EXPECT_EQ(KindsAndIds(pages[0].Controls),
              (std::vector<std::pair<int, int>>{{kVrnDspMenuRegular, kExit}}));
    EXPECT_EQ(pages[1].Title, "Help");
    EXPECT_EQ(KindsAndIds(pages[1].Controls),
              (std::vector<std::pair<int, int>>{{kVrnDspMenuRegular, kFront}}));
    EXPECT_EQ(Log.Frame.TextsAt(kKelmoLogError),
              (std::vector<std::string>{
                  "Configuration: illegal command \"VRN_DSP_VIEW_FRONTT\" (Help.Typo).\n"}));
    EXPECT_EQ(Log.Frame.TextsAt(kKelmoLogInfo),
              (std::vector<std::string>{"Configuration: pages whose plug-ins are not installed "
                                        "are hidden: Absent, Other.\n"}));
    // Built again for the Ant Nest tab: not reported again.
    VrnDspBuildMenuTabPages(Tree, kVrnDspAntNestMenuTabName, Source);
    EXPECT_EQ(Log.Frame.TextsAt(kKelmoLogInfo).size(), 1u);
}

TEST_F(MenuTabModelTest, WithoutModellingFunctionsTheCommandPagesStayAndAWarningSaysSo)
{
    // Has to be set before Build, which does the check. The warning does not stop the building, so
    // the File page is still expected.
    Source.Functions = 0;
    const auto pages = Build({"File", "", "Type:TAB", "File.Exit", "VRN_DSP_EXIT", "Type:REGULAR"});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].Title, "File");
    EXPECT_EQ(KindsAndIds(pages[0].Controls),
              (std::vector<std::pair<int, int>>{{kVrnDspMenuRegular, kExit}}));
    EXPECT_EQ(Log.Frame.TextsAt(kKelmoLogWarning),
              (std::vector<std::string>{
                  "Configuration: No modeling functions were registered!  Likely a defective "
                  "installation of shared extensions' modeling functions\n"}));
}

TEST_F(MenuTabModelTest, MisplacedParametersAndEntriesAreReportedAndBuildingGoesOn)
{
    // The messages name an action by its description and not by its command name, so the expected
    // texts are put together from the same source.
    const std::string exit = *VrnDspConfigGetActionDescription(kExit);
    const std::string snap = *VrnDspConfigGetActionDescription(kSnap);
    const std::string recent = *VrnDspConfigGetActionDescription(kRecentFiles);
    const auto pages = Build({
        "P", "", "Type:TAB",
        "P.Snap", "VRN_DSP_OBJECT_SNAP_TO_GRID", "Type:WIDGET, Size:20, Width:30",
        "P.Exit", "VRN_DSP_EXIT", "Type:WIDGET, Caption:x, MinValue:3, PopupHeight:9, Columns:2",
        "P.Recent", "VRN_DSP_LOAD_RECENT_FILES", "Type:REGULAR",
        "P.Grid", "", "Type:GRID, Columns:3",
        "P.Grid.Exit", "VRN_DSP_EXIT", "Type:REGULAR",
        "P.Grid.Sep", "", "Type:SEPARATOR",
        "P.Menu", "", "Type:MENU",
        "P.Odd", "VRN_DSP_EXIT", "Type:SOMETHING",
    });
    ASSERT_EQ(pages.size(), 1u);
    using Row = std::pair<int, int>;
    // A wrong type or a stray parameter does not cost an entry its place: Exit and Recent appear
    // with the kind their actions have. Only the menu without sub-entries and the entry of
    // undefined type are left out.
    EXPECT_EQ(KindsAndIds(pages[0].Controls),
              (std::vector<Row>{{kVrnDspMenuCheckBox, kSnap}, {kVrnDspMenuRegular, kExit},
                                {kVrnDspMenuSelection, kRecentFiles}, {kVrnDspMenuGrid, -1}}));
    // The separator inside the grid is dropped, with a message.
    EXPECT_EQ(KindsAndIds(pages[0].Controls[3].Children), (std::vector<Row>{{kVrnDspMenuRegular, kExit}}));
    // Messages follow the order of the binding, one for each group of parameters that does not
    // fit. For Snap, Size is a regular parameter and Width a control size. For Exit, Caption
    // counts as radio box, MinValue as integer, PopupHeight as selection and Columns as grid
    // parameter, after the complaint about the type itself.
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "Regular parameter is ignored, action \"" + snap + "\" is of type Checkbox.\n",
                  "Control size parameter is ignored, action \"" + snap + "\" is of type Checkbox.\n",
                  "Menu type is wrong, action \"" + exit + "\" is of type Regular.\n",
                  // keys are found anywhere: PopupHeight also gives Height
                  "Control size parameter is ignored, action \"" + exit + "\" is of type Regular.\n",
                  "Radiobox parameter is ignored, action \"" + exit + "\" is of type Regular.\n",
                  "Integer parameter is ignored, action \"" + exit + "\" is of type Regular.\n",
                  "Selection parameter is ignored, action \"" + exit + "\" is of type Regular.\n",
                  "Grid parameter is ignored, action \"" + exit + "\" is of type Regular.\n",
                  "Menu type is wrong, action \"" + recent + "\" is of type Selection.\n",
                  "Seperator inside a grid is ignored.",
                  "No sub-entries found for \"Menu\".\n",
                  "Undefined menu type, menu \"Odd\".\n"}));
}

TEST_F(MenuTabModelTest, RadioRunsLongerThanTenChoicesKeepEveryChoice)
{
    std::vector<std::string> binding = {"P", "", "Type:TAB"};
    // Fifteen neighbouring entries of one action form a single run, so one control with the
    // choices C0 to C14 is expected.
    for (int i = 0; i < 15; i++)
        binding.insert(binding.end(), {"P.C" + std::to_string(i), kArrangementName, "Type:WIDGET"});
    const auto pages = Build(binding);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].Controls.size(), 1u);
    EXPECT_EQ(pages[0].Controls[0].Choices.size(), 15u);
    EXPECT_EQ(pages[0].Controls[0].Choices.back(), "C14");
}

TEST(MenuTabTexts, NamesHelpAndIconEntries)
{
    // The three helpers all turn an escaped dot into a plain one but differ in the escaped line
    // break: a control label gets a real one, an item label a space, and a page title keeps the
    // two characters.
    EXPECT_EQ(VrnDspMenuControlLabel("A\\.B\\nC"), "A.B\nC");
    EXPECT_EQ(VrnDspMenuItemLabel("A\\.B\\nC"), "A.B C");
    EXPECT_EQ(VrnDspMenuPageTitle("A\\.B\\nC"), "A.B\\nC");
    // Text between a pair of \' marks is cut out together with the marks. Here "internal" and "x"
    // go, which leaves "Makes ", "a box" and the full stop.
    EXPECT_EQ(VrnDspMenuToolTipOfHelp("Makes \\'internal\\'a box\\'x\\'."), "Makes a box.");
    // A mark without a partner removes nothing, and the text comes back unchanged.
    EXPECT_EQ(VrnDspMenuToolTipOfHelp("open \\'end"), "open \\'end");
    EXPECT_EQ(VrnDspMenuToolTipOfHelp(nullptr), "");

    VrnDspMenuEntryStruct menu;
    menu.Kind = kVrnDspMenuMenu;
    menu.Child = std::make_unique<VrnDspMenuEntryStruct>();
    menu.Child->Kind = kVrnDspMenuMenu;
    menu.Child->Child = std::make_unique<VrnDspMenuEntryStruct>();
    menu.Child->Child->Kind = kVrnDspMenuRegular;
    // The search goes down through nested menus to the first entry that can show an icon. The
    // result is a plain pointer into the chain that menu owns.
    EXPECT_EQ(VrnDspMenuIconEntry(&menu), menu.Child->Child.get());
    // With a separator at the bottom there is no entry left to take an icon from, so the answer is
    // null.
    menu.Child->Child->Kind = kVrnDspMenuSeparator;
    EXPECT_EQ(VrnDspMenuIconEntry(&menu), nullptr);
}

} // namespace
