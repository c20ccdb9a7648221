// The object picker tool bar on a display (run under Xvfb): its toolkit
// menus, choosing entries, hidden objects in grey, the menu rebuilt on a press.
#include <fstream>

#include <wx/menu.h>

#include "FakePickerScene.h"
#include "VrnDspObjPicker.h"
#include "VrnDspWidgets.h"
#include "VrnDspWidgetsMenuColour.h"
#include "WidgetsGuiSupport.h"

namespace
{

// Mask that makes the picker list the curves of the scene. The tests of fixed choices pass a mask
// of 0 instead.
constexpr uint64_t kCurves = 0x40;

class ObjPickerGui : public WidgetsGuiSuite
{
  protected:
    VrnDspWxHierarchyToolBarClass *MakePicker(uint64_t Mask, const char *Choices = "",
                                              int Selected = -1, const char *DefaultName = nullptr)
    {
        auto *picker = new VrnDspWxHierarchyToolBarClass(Frame, wxID_ANY, Choices, Mask, Selected,
                                                         0, DefaultName);
        Flush();
        return picker;
    }

    // A menu entry chosen by a person: the menu command reaches the bar.
    static void Choose(VrnDspWxHierarchyToolBarClass *Picker, int Id)
    {
        wxCommandEvent event(wxEVT_MENU, Id);
        // The toolkit names the menu as the source of a menu command, so the event does the same.
        event.SetEventObject(Picker->GetDropDownMenu());
        Picker->ProcessWindowEvent(event);
    }

    static void PressLeft(VrnDspWxHierarchyToolBarClass *Picker)
    {
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        event.SetEventObject(Picker);
        Picker->ProcessWindowEvent(event);
    }

    // Declared before the reference below, which binds to the scene inside it.
    InstalledPickerScene Installed;
    FakePickerScene &Scene = Installed.Scene;
};

} // namespace

TEST_F(ObjPickerGui, ChoicesPickerShowsTheSelectedChoice)
{
    // Ids count the pieces from 0, so 2 selects the third one. Its leading tab is not part of the
    // name; it turns the help text of the entry into "1".
    VrnDspWxHierarchyToolBarClass *picker = MakePicker(0, "Linear;Quadratic;\tCubic", 2);
    EXPECT_FALSE(picker->IsObjectsPicker());
    EXPECT_EQ(picker->GetName(), "toolbar");
    EXPECT_EQ(picker->GetSelectedItemId(), 2);
    EXPECT_EQ(picker->GetObjectName(), "Cubic");
    ASSERT_NE(picker->GetDropDownMenu(), nullptr);
    const wxMenuItem *cubic = picker->GetDropDownMenu()->FindItem(2);
    ASSERT_NE(cubic, nullptr);
    EXPECT_EQ(cubic->GetHelp(), "1");
    EXPECT_EQ(picker->CountChoices(), 3);

    picker->SelectItem(-1);
    EXPECT_EQ(picker->GetSelectedItemId(), -1);
    // With nothing selected the name is a single line break, not an empty string. Code that tests
    // for "no object" has to expect that.
    EXPECT_EQ(picker->GetObjectName(), "\n");
    EXPECT_EQ(picker->FindById(VrnDspWxHierarchyToolBarClass::kToolId)->GetLabel(),
              VrnDspBlankLabel());

    // An id that no entry has changes nothing.
    picker->SelectItem(1);
    picker->SelectItem(77);
    EXPECT_EQ(picker->GetObjectName(), "Quadratic");

    // The new choice gets the next free id, 3 after 0 to 2, and becomes the selection at once.
    picker->AppendChoice("Quartic");
    EXPECT_EQ(picker->GetSelectedItemId(), 3);
    EXPECT_EQ(picker->GetObjectName(), "Quartic");
}

TEST_F(ObjPickerGui, ChoosingAnEntrySelectsItAndTheOwnerSeesIt)
{
    VrnDspWxHierarchyToolBarClass *picker = MakePicker(0, "A\\x;A\\y;B", 0);
    int seen = -1;
    // The handler sits on the parent, so it is reached only if the picker passes the command on
    // after handling it. Otherwise seen would stay at -1.
    Frame->Bind(wxEVT_MENU, [&](wxCommandEvent &Event) { seen = Event.GetId(); });
    Choose(picker, 1);
    EXPECT_EQ(picker->GetSelectedItemId(), 1);
    // The name is the last part of the path, without the group "A".
    EXPECT_EQ(picker->GetObjectName(), "y");
    EXPECT_EQ(seen, 1);
    wxMenu *group = VrnDspWxHierarchyToolBarClass::FindSubmenuByLabel(picker->GetDropDownMenu(), "A");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetMenuItemCount(), 2u);
    // "B" exists as a plain entry; the search looks for submenus and gives null for it.
    EXPECT_EQ(VrnDspWxHierarchyToolBarClass::FindSubmenuByLabel(picker->GetDropDownMenu(), "B"),
              nullptr);
}

TEST_F(ObjPickerGui, ClickingTheToolAsksForTheDropDownWithoutWaiting)
{
    VrnDspWxHierarchyToolBarClass *picker = MakePicker(0, "a;b", 0);
    bool dropDownSeen = false;
    Frame->Bind(wxEVT_TOOL_DROPDOWN, [&](wxCommandEvent &) { dropDownSeen = true; });
    wxCommandEvent click(wxEVT_TOOL, VrnDspWxHierarchyToolBarClass::kToolId);
    click.SetEventObject(picker);
    StderrCapture err;
    picker->ProcessWindowEvent(click);
    EXPECT_TRUE(dropDownSeen);
    // The menu leaves a note on standard error and the call returns, with the selection as it was.
    EXPECT_NE(err.Text().find("drop-down menu"), std::string::npos);
    EXPECT_EQ(picker->GetSelectedItemId(), 0);
}

TEST_F(ObjPickerGui, ObjectsMenuSplitsLongListsAndGreysHiddenObjects)
{
    Scene.Folder.Add("crv", VP_OBJ_CURVE);
    Scene.Folder.Add("hid", VP_OBJ_CURVE).Hidden = true;
    // Ids run on through the submenus: "crv" is 0, "hid" is 1, and the 120 curves of the list take
    // 2 to 121. The top level still has three entries, because the list is a single submenu.
    Scene.Folder.AddCurveList("c", 120);
    VrnDspWxHierarchyToolBarClass *picker = MakePicker(kCurves, "", -1, "hid");
    EXPECT_TRUE(picker->IsObjectsPicker());
    EXPECT_EQ(picker->GetObjectName(), "hid");
    EXPECT_EQ(picker->GetSelectedItemId(), 1);

    wxMenu *menu = picker->GetDropDownMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetMenuItemCount(), 3u);
    EXPECT_EQ(VrnDspGetMenuItemTextColour(menu->FindItem(1)), wxColour(180, 180, 180));
    // An ordinary entry has no text colour of its own, which reads back as an invalid colour.
    EXPECT_FALSE(VrnDspGetMenuItemTextColour(menu->FindItem(0)).IsOk());

    wxMenu *ranges = VrnDspWxHierarchyToolBarClass::FindSubmenuByLabel(menu, "c");
    ASSERT_NE(ranges, nullptr);
    const char *labels[] = {"c_1-50", "c_51-100", "c_101-120"};
    const size_t sizes[] = {50, 50, 20};
    for (size_t i = 0; i < 3; i++) {
        wxMenu *range = VrnDspWxHierarchyToolBarClass::FindSubmenuByLabel(ranges, labels[i]);
        ASSERT_NE(range, nullptr) << labels[i];
        EXPECT_EQ(range->GetMenuItemCount(), sizes[i]);
    }
    EXPECT_EQ(picker->CountChoices(), 122);

    // The name is found two levels down, in the range "c_51-100" of the list "c". Its id is that
    // of "c_1", which is 2, plus 76.
    picker->SelectItemByName("c_77");
    EXPECT_EQ(picker->GetObjectName(), "c_77");
    EXPECT_EQ(picker->GetSelectedItemId(), 2 + 76);
}

TEST_F(ObjPickerGui, PressRebuildsTheMenuAndKeepsADeletedChoice)
{
    Scene.Folder.Add("crv1", VP_OBJ_CURVE);
    Scene.Folder.Add("crv2", VP_OBJ_CURVE);
    VrnDspWxHierarchyToolBarClass *picker = MakePicker(kCurves);
    EXPECT_EQ(picker->GetSelectedItemId(), -1);
    Choose(picker, 1);
    EXPECT_EQ(picker->GetObjectName(), "crv2");

    Scene.Folder.Remove("crv2");
    Scene.Folder.Add("crv3", VP_OBJ_CURVE);
    PressLeft(picker);
    // Fetched after the press, because the rebuild may put another menu in place of the earlier
    // one.
    wxMenu *menu = picker->GetDropDownMenu();
    EXPECT_NE(menu->FindItem("crv3"), wxNOT_FOUND);
    // The rebuilt menu numbers "crv1" as 0 and "crv3" as 1, and the deleted choice follows as 2.
    // The selection keeps the name and takes a new id; the old id 1 would now mean "crv3".
    EXPECT_EQ(picker->FindItemByName("crv2"), 2);
    EXPECT_EQ(picker->GetObjectName(), "crv2");
    EXPECT_EQ(picker->GetSelectedItemId(), 2);
}

TEST_F(ObjPickerGui, ChoiceIconsAreReadOrReported)
{
    TempFolder folder;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // picker reads it.
    std::ofstream(folder.Path + "/Good.xpm") << "/* XPM */\n"
                                                "static const char *good[] = {\n"
                                                "\"2 2 1 1\", \"a c #FF0000\", \"aa\", \"aa\"};\n";
    std::ofstream(folder.Path + "/Bad.xpm") << "not an image";
    VrnDspWxHierarchyToolBarClass *picker = MakePicker(0, "a", 0);
    StderrCapture err;
    ScopedEcho echo(1);
    picker->SetChoicesMenu("Good;Bad", 0, folder.Path.c_str());
    const wxMenuItem *good = picker->GetDropDownMenu()->FindItem(0);
    const wxMenuItem *bad = picker->GetDropDownMenu()->FindItem(1);
    ASSERT_NE(good, nullptr);
    ASSERT_NE(bad, nullptr);
    ASSERT_TRUE(good->GetBitmap().IsOk());
    // The image is 2 pixels wide and the icon 16, so the picker scales what it reads.
    EXPECT_EQ(good->GetBitmap().GetWidth(), 16);
    // A file that cannot be read costs the entry its icon, not its place in the menu.
    EXPECT_FALSE(bad->GetBitmap().IsOk());
    EXPECT_NE(err.Text().find("Icons: Failed to read Icon named \"Bad\"."), std::string::npos);
}
