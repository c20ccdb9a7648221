// The menu tab on the real frame, built from a `MenuBinding` fixture: pages,
// controls by id, radio runs, and the control values by id (setting a real
// field by program does not run its action again).
#include <cstring>


#include <wx/imagpng.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>

#include "BindingsTestSupport.h"
#include "FrameGuiSupport.h"
#include "ScreenShotSupport.h"
#include "VrnDspChoicePopup.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspObjectCommands.h"
#include "VrnMdlrMenuWidgets.h"
#include "vp.h"
#include "VrnDspMenuTab.h"
#include "VrnDspMenuTabPages.h"
#include "VrnDspSpin.h"

namespace
{

constexpr int kArrangement = 133;
constexpr int kRecentFiles = 123;
constexpr int kExit = 122;
// Ids the fixture's functions get, in registration order.
constexpr int kRealFunction = 11000;
constexpr int kTextFunction = 11001;
constexpr int kVectorFunction = 11002;
constexpr int kPointFunction = 11003;

// What the fixture's menu functions were given when they ran (not when asked).
std::vector<std::string> Applied;

void MenuFunction(VrnMdlrFuncInfoStruct *FI)
{
    VrnDspActionArgStruct *value = FI->MenuValue;
    if (value == nullptr)
        return;
    if (value->Query) {
        const double initial = 2.5;
        std::memcpy(value->Value, &initial, sizeof(initial));
        return;
    }
    double number = 0.0;
    std::memcpy(&number, value->Value, sizeof(number));
    Applied.push_back(std::to_string(FI->FuncId) + ":" + std::to_string(number));
}

// A menu as text: items by label, "|" a separator, submenus in brackets.
std::string Describe(const wxMenu &Menu)
{
    std::string text;
    for (const wxMenuItem *item : Menu.GetMenuItems()) {
        if (!text.empty())
            text += ",";
        if (item->IsSeparator())
            text += "|";
        else if (item->IsSubMenu())
            text += item->GetItemLabelText().utf8_string() + "[" + Describe(*item->GetSubMenu()) + "]";
        else
            text += item->GetItemLabelText().utf8_string();
    }
    return text;
}

class MenuTabGuiTest : public FrameGuiTest
{
  protected:
    std::string ConfigText() const override
    {
        return "SplashScreen FALSE\n"
               "MenuBinding "
               "\"File\" \"\" \"Type:TAB\" "
               "\"File.Exit\" \"VRN_DSP_EXIT\" \"Type:REGULAR\" "
               "\"File.Recent\" \"VRN_DSP_LOAD_RECENT_FILES\" \"Type:WIDGET\" "
               "\"File.Speed\" \"VRN_MDLR_TEST_REAL\" \"Type:WIDGET\" "
               "\"File.More\" \"\" \"Type:MENU\" "
               "\"File.More.Quit\" \"VRN_DSP_EXIT\" \"Type:REGULAR\" "
               "\"File.More.Deeper\" \"\" \"Type:MENU\" "
               "\"File.More.Deeper.Front\" \"VRN_DSP_VIEW_FRONT\" \"Type:REGULAR\" "
               "\"Windows\" \"\" \"Type:TAB\" "
               "\"Windows.One\" \"VRN_DSP_SET_WINDOWS_ARRANGEMENT\" \"Type:WIDGET\" "
               "\"Windows.Two\" \"VRN_DSP_SET_WINDOWS_ARRANGEMENT\" \"Type:WIDGET\" "
               "\"Windows.Four\" \"VRN_DSP_SET_WINDOWS_ARRANGEMENT\" \"Type:WIDGET, Caption:Views\" "
               "\"Windows.Name\" \"VRN_MDLR_TEST_TEXT\" \"Type:WIDGET\" "
               "\"Windows.Move\" \"VRN_MDLR_TEST_VECTOR\" \"Type:WIDGET\" "
               "\"Windows.Speed\" \"VRN_MDLR_TEST_REAL\" \"Type:WIDGET\" "
               "\"Windows.Sep\" \"\" \"Type:SEPARATOR\" "
               "\"Windows.Take\" \"VRN_MDLR_TEST_POINT\" \"Type:REGULAR\" "
               "\"Windows.Sep2\" \"\" \"Type:SEPARATOR\" "
               "\"Nest\" \"\" \"Type:TAB, WindowType:ANTNEST\"\n";
    }
    void SetUp() override
    {
        FrameGuiTest::SetUp();
        if (IsSkipped())
            return;
        Applied.clear();
        VrnMdlrFuncTableStruct *rows =
            Rows.Group({"VRN_MDLR_TEST_REAL", "VRN_MDLR_TEST_TEXT", "VRN_MDLR_TEST_VECTOR",
                        "VRN_MDLR_TEST_POINT"},
                       &MenuFunction);
        rows[0].Flags = kVrnDspMenuReal;
        rows[1].Flags = kVrnDspMenuText;
        rows[2].Flags = kVrnDspMenuVector;
        rows[3].NumParams = 1; // takes a point
        rows[3].ParamObjType[0] = VRN_MDLR_POINT_EXPR;
        ASSERT_TRUE(Fresh.Registry.Register(rows, 4, "MenuTest", nullptr, VRN_MDLR_INTERFACE_VERSION));
        Frame->ApplyGuiConfig();
        Flush();
        ASSERT_NE(Frame->GetMenuTab(), nullptr);
    }

    static VrnDspActionArgStruct RealValue(double Number)
    {
        VrnDspActionArgStruct value{};
        std::memcpy(value.Value, &Number, sizeof(Number));
        return value;
    }
    double ReadReal(int Id, int Kind, bool *Found = nullptr)
    {
        VrnDspActionArgStruct value{};
        const bool found = Frame->GetMenuControlValue(Id, Kind, value);
        if (Found != nullptr)
            *Found = found;
        double number = 0.0;
        std::memcpy(&number, value.Value, sizeof(number));
        return number;
    }

    FixtureRows Rows;
};

TEST_F(MenuTabGuiTest, PagesAndControlsComeFromTheBindings)
{
    VrnDspMenuTabClass &tab = *Frame->GetMenuTab();
    EXPECT_EQ(tab.Name, kVrnDspMainMenuTabName);
    ASSERT_EQ(tab.GetPageCount(), 2u); // the Ant Nest page is not in the main tab
    EXPECT_EQ(tab.GetPageText(0), "File");
    EXPECT_EQ(tab.GetPageText(1), "Windows");

    EXPECT_EQ(tab.ControlNames(kExit), std::vector<std::string>{"tool"});
    EXPECT_EQ(tab.ControlNames(kRecentFiles), std::vector<std::string>{"comboBox"});
    EXPECT_EQ(tab.ControlNames(kRealFunction), (std::vector<std::string>{"real", "real"}));
    EXPECT_EQ(tab.ControlNames(kTextFunction), std::vector<std::string>{"text"});
    EXPECT_EQ(tab.ControlNames(kVectorFunction), std::vector<std::string>{"vector"});
    // Three entries of one action in a row: one radio box with three choices.
    EXPECT_EQ(tab.ControlNames(kArrangement), std::vector<std::string>{"radioBox"});
    wxRadioBox *radio = tab.FindRadioBox(kArrangement);
    ASSERT_NE(radio, nullptr);
    ASSERT_EQ(radio->GetCount(), 3u);
    EXPECT_EQ(radio->GetString(2), "Four");
    EXPECT_EQ(radio->GetLabel(), "Views");
    // The value each function put into the query is shown.
    EXPECT_DOUBLE_EQ(ReadReal(kRealFunction, kVrnDspMenuReal), 2.5);
    EXPECT_TRUE(Applied.empty());
    // A picture of the tab for a person to look at.
    tab.SetSelection(1);
    Flush();
    // A notebook's own window lies under its pages and tabs: the page is the
    // one the toolkit paints.
    const wxImage image = ScreenImageOncePainted(tab.GetPage(1), &tab);
    ASSERT_TRUE(image.IsOk()) << "the page was not painted";
    EXPECT_TRUE(SaveScreenshot(image, "menu_tab.png"));
}

TEST_F(MenuTabGuiTest, AMenuEntryIsADropDownToolOfItsChildren)
{
    VrnDspAuiToolBarClass *dropDown = nullptr;
    for (wxWindow *child : Frame->GetMenuTab()->GetPage(0)->GetChildren())
        if (auto *bar = dynamic_cast<VrnDspAuiToolBarClass *>(child))
            if (bar->RecentEntry != nullptr && bar->RecentEntry->Name == "More")
                dropDown = bar;
    ASSERT_NE(dropDown, nullptr);
    EXPECT_EQ(dropDown->LastAction, kExit); // the first child's action
    ASSERT_NE(dropDown->FindTool(VrnDspAuiToolBarClass::kRecentToolId), nullptr);
    EXPECT_TRUE(dropDown->GetToolDropDown(VrnDspAuiToolBarClass::kRecentToolId));
    ASSERT_NE(dropDown->DropDownMenu, nullptr);
    EXPECT_EQ(Describe(*dropDown->DropDownMenu), "Quit,Deeper[Front]");
}

TEST_F(MenuTabGuiTest, SettingARealFieldByProgramDoesNotRunItsAction)
{
    ASSERT_TRUE(Frame->SetMenuControlValue(kRealFunction, RealValue(7.25), kVrnDspMenuReal));
    Flush();
    EXPECT_TRUE(Applied.empty());
    EXPECT_FALSE(Frame->IsMenuValueBeingSet());
    EXPECT_DOUBLE_EQ(ReadReal(kRealFunction, kVrnDspMenuReal), 7.25);
    // Both copies of the control were set, the one on the page not shown too.
    Frame->GetMenuTab()->SetSelection(1);
    EXPECT_DOUBLE_EQ(ReadReal(kRealFunction, kVrnDspMenuReal), 7.25);

    // A change made in the field itself still runs the action, with its value.
    auto *field = dynamic_cast<VrnDspWxRealSpinCtrlClass *>(
        Frame->GetMenuTab()->GetPage(1)->FindWindow(kRealFunction));
    ASSERT_NE(field, nullptr);
    field->SetValue(3.5);
    Flush();
    ASSERT_FALSE(Applied.empty());
    EXPECT_EQ(Applied.back(), std::to_string(kRealFunction) + ":" + std::to_string(3.5));
}

TEST_F(MenuTabGuiTest, TextVectorAndSelectionValuesByIdAndMissingControls)
{
    VrnDspActionArgStruct text{};
    VrnDspSetActionValueString(text, L"named");
    ASSERT_TRUE(Frame->SetMenuControlValue(kTextFunction, text, kVrnDspMenuText));
    Flush();
    EXPECT_TRUE(Applied.empty()); // a text field changes without running its action
    VrnDspActionArgStruct read{};
    ASSERT_TRUE(Frame->GetMenuControlValue(kTextFunction, kVrnDspMenuText, read));
    EXPECT_EQ(VrnDspActionValueString(read), L"named");

    VrnDspActionArgStruct vector{};
    const double values[3] = {1.0, -2.0, 0.5};
    std::memcpy(vector.Value, values, sizeof(values));
    ASSERT_TRUE(Frame->SetMenuControlValue(kVectorFunction, vector, kVrnDspMenuVector));
    Flush();
    EXPECT_TRUE(Applied.empty());
    ASSERT_TRUE(Frame->GetMenuControlValue(kVectorFunction, kVrnDspMenuVector, read));
    double got[3];
    std::memcpy(got, read.Value, sizeof(got));
    EXPECT_EQ(std::vector<double>(got, got + 3), std::vector<double>(values, values + 3));

    Frame->SetMenuComboItems(kRecentFiles, {L"b.vtd", L"a.vtd"});
    ASSERT_TRUE(Frame->GetMenuControlValue(kRecentFiles, kVrnDspMenuSelection, read));
    EXPECT_EQ(VrnDspActionValueString(read), L"b.vtd");
    Frame->SetMenuComboItems(kRecentFiles, {});
    ASSERT_TRUE(Frame->GetMenuControlValue(kRecentFiles, kVrnDspMenuSelection, read));
    EXPECT_EQ(VrnDspActionValueString(read), L"");

    // A text longer than the record holds is cut, never written past it.
    VrnDspActionArgStruct longText{};
    VrnDspSetActionValueString(longText, std::wstring(600, L'x'));
    Frame->SetMenuControlValue(kTextFunction, longText, kVrnDspMenuText);
    ASSERT_TRUE(Frame->GetMenuControlValue(kTextFunction, kVrnDspMenuText, read));
    EXPECT_EQ(VrnDspActionValueString(read).size(), 511u);

    bool found = true;
    EXPECT_DOUBLE_EQ(ReadReal(4242, kVrnDspMenuReal, &found), -1.0);
    EXPECT_FALSE(found);
    EXPECT_NE(General().find("Failed to find \"RealSpinCtrl\" control."), std::string::npos);
}

TEST_F(MenuTabGuiTest, PluginsReachTheirControlsAndPopUpChoices)
{
    // A plug-in's null text shows "???" in its field, and reads back.
    VrnMdlrSetModelingFuncMenuValue(nullptr, "VRN_MDLR_TEST_TEXT", nullptr);
    VrnDspActionArgStruct read{};
    ASSERT_TRUE(VrnMdlrGetModelingFuncMenuValue(nullptr, "VRN_MDLR_TEST_TEXT", &read));
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(read.Value)), u"???");
    auto *text =
        dynamic_cast<wxTextCtrl *>(Frame->GetMenuTab()->GetPage(1)->FindWindow(kTextFunction));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetValue(), "???");

    ASSERT_TRUE(VrnMdlrEnableModelingFuncMenu(nullptr, "VRN_MDLR_TEST_REAL", false));
    auto *field = Frame->GetMenuTab()->GetPage(0)->FindWindow(kRealFunction);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->IsEnabled());
    ASSERT_TRUE(VrnMdlrEnableModelingFuncMenu(nullptr, "VRN_MDLR_TEST_REAL", true));
    EXPECT_TRUE(field->IsEnabled());

    // In test mode the popup takes the queued index instead of waiting.
    VrnDspTestMode::QueueAnswer("1");
    EXPECT_EQ(VrnMdlrPopupMenu(nullptr, "Box;-;Sphere", -1, -1), 1);
    VrnDspTestMode::QueueAnswer("5");
    EXPECT_EQ(VrnDspPopupMenuFromList(Frame, "Box;-;Sphere", 10, 10), -1); // no such item
    VrnDspTestMode::QueueAnswer("0");
    EXPECT_EQ(VrnDspPopupMenuFromList(Frame, "", -1, -1), -1); // nothing shown, nothing taken
    EXPECT_EQ(VrnDspTestMode::TakeAnswer(), std::optional<std::string>("0"));
}

TEST_F(MenuTabGuiTest, MenusFromTheTreeAndObjectPopupsOfferOnlyWhatFits)
{
    auto root = MenuEntry("Quit", kExit, kVrnDspMenuRegular);
    auto *last = root.get();
    const auto append = [&last](std::unique_ptr<VrnDspMenuEntryStruct> Next) {
        last->Next = std::move(Next);
        last = last->Next.get();
        return last;
    };
    append(MenuEntry("Sep1", -1, kVrnDspMenuSeparator));
    append(MenuEntry("Sep2", -1, kVrnDspMenuSeparator));
    append(MenuEntry("Take\\.Point\\nNow", kPointFunction, kVrnDspMenuRegular));
    VrnDspMenuEntryStruct *sub = append(MenuEntry("Sub", -1, kVrnDspMenuMenu));
    sub->Child = MenuEntry("Quit", kExit, kVrnDspMenuRegular);
    sub->Child->Next = MenuEntry("Sep", -1, kVrnDspMenuSeparator);
    VrnDspMenuEntryStruct *empty = append(MenuEntry("Empty", -1, kVrnDspMenuMenu));
    empty->Child = MenuEntry("Sep", -1, kVrnDspMenuSeparator);

    wxMenu plain;
    VrnDspBuildMenu(&plain, root.get(), nullptr, -1);
    EXPECT_EQ(Describe(plain), "Quit,|,|,Take.Point Now,Sub[Quit,|]");

    // For a point: no command, only the function that takes a point, no
    // doubled or leading separator, no submenu left without items.
    double origin[3] = {0.0, 0.0, 0.0};
    VPObjectStruct *point = VPGenPtObject("P", origin, nullptr);
    wxMenu popup;
    VrnDspBuildMenu(&popup, root.get(), point, kVrnDspWindowOpenGL);
    EXPECT_EQ(Describe(popup), "Take.Point Now");
    VPFreeObject(point);
}

TEST_F(MenuTabGuiTest, AnObjectsPopupOffersTheConfiguredFunctionsThatTakeIt)
{
    double origin[3] = {0.0, 0.0, 0.0};
    auto *point = new VrnDspDbObjectClass(VPGenPtObject("P_@000201", origin, nullptr),
                                          kVrnDspDbKindGeometry, nullptr, false, false);
    ASSERT_NE(Frame->Database().GetActiveScene(), nullptr);
    Frame->Database().GetActiveScene()->GeomRoot->AddChild(point, false);
    VrnDspMenuEntries menu;
    ASSERT_TRUE(VrnDspBuildObjectPopupMenu(kVrnDspPopupFromView, point, {}, menu));
    EXPECT_NE(VrnDspFindMenuEntry(menu, kPointFunction), nullptr);
    EXPECT_EQ(VrnDspFindMenuEntry(menu, kExit), nullptr); // a command is no action on the point
    // The "File" page offers nothing for a point; "Windows" only the function.
    const VrnDspMenuEntry *windows = nullptr;
    for (const VrnDspMenuEntry &entry : menu) {
        EXPECT_NE(entry.Label, "File");
        if (entry.Label == "Windows")
            windows = &entry;
    }
    ASSERT_NE(windows, nullptr);
    EXPECT_EQ(VrnDspMenuIds(windows->Submenu, true), std::vector<int>{kPointFunction});
}

} // namespace

// A window narrower than a page's tools: the page scrolls sideways as far as
// its last tool, which then shows whole.
TEST_F(MenuTabGuiTest, APageWiderThanTheWindowScrollsToItsLastTool)
{
    Frame->SetClientSize(240, 600);
    VrnDspMenuTabClass *tab = Frame->GetMenuTab();
    tab->SetSelection(1);
    Flush();
    auto *page = dynamic_cast<wxScrolledWindow *>(tab->GetPage(1));
    ASSERT_NE(page, nullptr);
    wxWindow *last = nullptr;
    for (wxWindow *child : page->GetChildren())
        if (last == nullptr || child->GetPosition().x > last->GetPosition().x)
            last = child;
    ASSERT_NE(last, nullptr);
    const int clientWidth = page->GetClientSize().GetWidth();
    ASSERT_GT(last->GetPosition().x + last->GetSize().GetWidth(), clientWidth)
        << "the page is wider than its window";
    page->Scroll(100000, 0);
    Flush();
    EXPECT_GE(last->GetPosition().x, 0);
    EXPECT_LE(last->GetPosition().x + last->GetSize().GetWidth(), clientWidth);
}
