/*
 * Shows a menu behind a single drop-down tool and keeps the choice in that tool: its label is what
 * the user sees, and its long help holds the entry's id as text. A plain menu description, made
 * from the scene or from a choices text, is turned into a wxMenu, handed to the tool and then
 * searched to set the choice by name or id. An objects picker rebuilds its menu on each left
 * press. A chosen entry passes through OnCommand, which updates the tool and sends the event on
 * with this picker as its object.
 */
#include "VrnDspObjPicker.h"

#include <cstdio>
#include <memory>

#include <wx/artprov.h>
#include <wx/image.h>
#include <wx/wfstream.h>
#include <wx/xpmdecod.h>

#include "VrnDspLog.h"
#include "VrnDspObjPickerMenu.h"
#include "VrnDspObjPickerSource.h"
#include "VrnDspTestMode.h"
#include "VrnDspWidgets.h"
#include "VrnDspWidgetsMenuColour.h"

namespace
{

const wxColour kHiddenObjectColour(180, 180, 180);

// An icon file of a choice, scaled to 16 x 16; a null bitmap when it cannot be read.
wxBitmap ReadChoiceIcon(const std::string &Path, const std::string &Label)
{
    wxFileInputStream stream(wxString::FromUTF8(Path.c_str()));
    wxXPMDecoder decoder;
    wxImage image;
    if (stream.IsOk())
        image = decoder.ReadFile(stream);
    // A missing file and a failed decoding both end here, as the image is not valid in either
    // case.
    if (!image.IsOk()) {
        KelmoLogInfoPrintf("Icons: Failed to read Icon named \"%s\".\n", Label.c_str());
        return wxNullBitmap;
    }
    return wxBitmap(image.Scale(16, 16));
}

} // namespace

wxMenu *VrnDspMakePickerMenu(const VrnDspPickerMenu &Menu)
{
    auto menu = std::make_unique<wxMenu>();
    for (const VrnDspPickerMenuItem &entry : Menu.Items) {
        const wxString label = wxString::FromUTF8(entry.Label.c_str());
        const wxString help = wxString::FromUTF8(entry.Help.c_str());
        // A submenu is built by the same function and then belongs to its item, so freeing the top
        // menu frees the whole tree.
        auto *item = new wxMenuItem(menu.get(), entry.Id, label, help, wxITEM_NORMAL,
                                    entry.Submenu ? VrnDspMakePickerMenu(*entry.Submenu) : nullptr);
        if (!entry.IconPath.empty()) {
            const wxBitmap icon = ReadChoiceIcon(entry.IconPath, entry.Label);
            if (icon.IsOk())
                item->SetBitmap(icon);
        }
        menu->Append(item);
        if (entry.Grey)
            VrnDspSetMenuItemTextColour(item, kHiddenObjectColour);
    }
    return menu.release();
}

int VrnDspCountMenuLeafItems(const wxMenu *Menu)
{
    if (Menu == nullptr)
        return 1;
    // A submenu adds its leaves but not itself: two entries and a submenu of three give 2 + 3 = 5.
    int count = 0;
    for (const wxMenuItem *item : Menu->GetMenuItems())
        count += item->IsSubMenu() ? VrnDspCountMenuLeafItems(item->GetSubMenu()) : 1;
    return count;
}

wxBEGIN_EVENT_TABLE(VrnDspWxHierarchyToolBarClass, wxToolBar)
    EVT_MENU(wxID_ANY, VrnDspWxHierarchyToolBarClass::OnCommand)
    EVT_LEFT_DOWN(VrnDspWxHierarchyToolBarClass::OnLeftDown)
wxEND_EVENT_TABLE()

VrnDspWxHierarchyToolBarClass::VrnDspWxHierarchyToolBarClass(wxWindow *Parent, wxWindowID Id,
                                                             const char *Choices, uint64_t Mask,
                                                             int SelectedChoice, long Unused,
                                                             const char *DefaultName)
    : wxToolBar(Parent, Id, wxDefaultPosition, wxDefaultSize,
                wxTB_HORIZONTAL | wxTB_NOICONS | wxTB_TEXT | wxTB_NODIVIDER, "toolbar"),
      Mask(Mask), ObjectsPicker(VrnDspIsObjectsPicker(Mask))
{
    (void)Unused;
    // The tool comes first because setting a menu writes the choice into its label and long help.
    DropDownTool = AddTool(kToolId, VrnDspBlankLabel(),
                           wxArtProvider::GetBitmap(wxART_PLUS, wxART_TOOLBAR, wxSize(16, 16)),
                           wxNullBitmap, wxITEM_DROPDOWN, wxString(), wxString());
    if (ObjectsPicker)
        SetObjectsMenu(BuildObjectsMenu(true), DefaultName);
    else
        SetChoicesMenu(Choices, SelectedChoice, nullptr);
    SetBackgroundColour(wxColour(226, 226, 226));
    Realize();
}

wxString VrnDspWxHierarchyToolBarClass::ChosenName() const
{
    return GetSelectedItemId() >= 0 ? GetObjectName() : wxString();
}

wxMenu *VrnDspWxHierarchyToolBarClass::BuildObjectsMenu(bool FromConstructor)
{
    const std::string keep = FromConstructor ? std::string() : VrnDspWxStr2Char(ChosenName());
    const std::unique_ptr<VrnDspPickerMenu> menu =
        VrnDspBuildObjectsMenu(Mask, VrnDspGetObjPickerSource(), keep);
    return menu ? VrnDspMakePickerMenu(*menu) : nullptr;
}

void VrnDspWxHierarchyToolBarClass::HandOver(wxMenu *NewMenu)
{
    // Menu is a second pointer to what the tool owns, so both have to change together; the old
    // value would dangle after the call below.
    Menu = NewMenu;
    // The tool frees the menu it had.
    SetDropdownMenu(kToolId, NewMenu);
}

void VrnDspWxHierarchyToolBarClass::SetObjectsMenu(wxMenu *NewMenu, const char *DefaultName)
{
    if (NewMenu == nullptr)
        return;
    // The choice is carried over by name because ids are given out anew in each menu: an object
    // with id 4 may have id 7 in the next one.
    wxString name = ChosenName();
    HandOver(NewMenu);
    if (name.empty() && DefaultName != nullptr)
        name = wxString::FromUTF8(DefaultName);
    SelectItemByName(name);
    Realize();
}

void VrnDspWxHierarchyToolBarClass::SetChoicesMenu(const char *Choices, int SelectedId,
                                                   const char *IconFolder)
{
    // An empty text keeps the present menu and choice.
    if (Choices == nullptr || *Choices == '\0')
        return;
    HandOver(VrnDspMakePickerMenu(
        VrnDspBuildChoicesMenu(Choices, IconFolder != nullptr ? IconFolder : "")));
    SelectItem(SelectedId);
    Realize();
}

void VrnDspWxHierarchyToolBarClass::SelectItem(int Id)
{
    if (Id == -1) {
        DropDownTool->SetLabel(VrnDspBlankLabel());
        SetToolLongHelp(kToolId, wxString());
        Realize();
        return;
    }
    const wxMenuItem *item = Menu != nullptr ? Menu->FindItem(Id) : nullptr;
    if (item == nullptr)
        return;
    DropDownTool->SetLabel(item->GetItemLabelText());
    // GetSelectedItemId reads this text back, so it has to be the plain decimal id.
    SetToolLongHelp(kToolId, wxString::Format("%d", Id));
    Realize();
}

int VrnDspWxHierarchyToolBarClass::FindItemByName(const wxString &Name) const
{
    if (Menu == nullptr)
        return -1;
    const int id = Menu->FindItem(Name);
    return id == wxNOT_FOUND ? -1 : id;
}

void VrnDspWxHierarchyToolBarClass::SelectItemByName(const wxString &Name)
{
    SelectItem(FindItemByName(Name));
}

int VrnDspWxHierarchyToolBarClass::GetSelectedItemId() const
{
    const std::string text = VrnDspWxStr2Char(GetToolLongHelp(kToolId));
    int id = -1;
    // An empty long help makes sscanf return EOF rather than 1, which gives -1.
    return std::sscanf(text.c_str(), "%d", &id) == 1 ? id : -1;
}

wxString VrnDspWxHierarchyToolBarClass::GetObjectName() const
{
    const wxString label = DropDownTool->GetLabel();
    return label == VrnDspBlankLabel() ? wxString("\n") : label;
}

void VrnDspWxHierarchyToolBarClass::RefreshObjectsMenu()
{
    SetObjectsMenu(BuildObjectsMenu(false), nullptr);
}

int VrnDspWxHierarchyToolBarClass::CountChoices() const
{
    return VrnDspCountMenuLeafItems(Menu);
}

void VrnDspWxHierarchyToolBarClass::AppendChoice(const wxString &Label)
{
    // An empty menu has to be in place before the count, since no menu counts as 1 and the first
    // choice would then get id 1 instead of 0.
    if (Menu == nullptr)
        HandOver(new wxMenu);
    // The leaf count is a free id as long as the ids run from 0 without gaps: entries 0, 1 and 2
    // give 3.
    const int id = CountChoices();
    Menu->Append(id, Label, "0");
    SelectItem(id);
}

wxMenu *VrnDspWxHierarchyToolBarClass::FindSubmenuByLabel(wxMenu *InMenu, const wxString &Label)
{
    if (InMenu == nullptr)
        return nullptr;
    // Only the top level is searched, and a matching entry that is no submenu yields null.
    for (wxMenuItem *item : InMenu->GetMenuItems())
        if (item->GetItemLabelText() == Label)
            return item->GetSubMenu();
    return nullptr;
}

void VrnDspWxHierarchyToolBarClass::OnCommand(wxCommandEvent &Event)
{
    // A click on the tool itself: the owner first gets a drop-down event, and Menu is read only
    // afterwards because a handler may have replaced it.
    if (Event.GetId() == kToolId) {
        wxCommandEvent dropDown(wxEVT_TOOL_DROPDOWN, kToolId);
        dropDown.SetEventObject(this);
        dropDown.ResumePropagation(wxEVENT_PROPAGATE_MAX);
        GetEventHandler()->ProcessEvent(dropDown);
        if (Menu == nullptr)
            return;
        // A popup menu waits for a person; a test run only notes it.
        if (VrnDspTestMode::IsOn())
            VrnDspTestMode::LogPrompt("Object picker", "drop-down menu");
        else
            PopupMenu(Menu, 0, GetSize().GetHeight() - 4);
        return;
    }
    // An event without an object changes no choice here but is still passed on to the owner.
    if (Event.GetEventObject() != nullptr)
        SelectItem(Event.GetId());
    Realize();
    // The owner learns which picker changed, whatever sent the event.
    Event.SetEventObject(this);
    Event.Skip();
}

void VrnDspWxHierarchyToolBarClass::OnLeftDown(wxMouseEvent &Event)
{
    // The rebuild comes before the tool bar handles the press, so the drop-down lists the scene's
    // present objects. The chosen one is kept by name.
    ObjectsPicker = VrnDspIsObjectsPicker(Mask);
    if (ObjectsPicker)
        SetObjectsMenu(BuildObjectsMenu(false), nullptr);
    Event.Skip();
}
