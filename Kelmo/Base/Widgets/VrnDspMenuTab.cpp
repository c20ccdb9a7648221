/*
 * Runs the configured action of a tool or control on a menu-tab bar, through a host object that
 * the main frame installs. Command events meet in OnToolClick, which resolves a recently-used tool
 * to the action it stands for, looks the id up in the host's menu tree and then shows a hint, runs
 * a plain command or passes on a control's value. On an Ant Nest bar, moving the mouse with a
 * button down drags the action's name instead. The host's drag flag links the two paths: DragTool
 * raises it and OnToolClick takes it.
 */
#include "VrnDspMenuTab.h"

#include <wx/dnd.h>

#include "VrnDspBindings.h"
#include "VrnDspBindingsHost.h"
#include "VrnDspIconConfig.h"
#include "VrnDspMenuConfig.h"
#include "VrnDspMenuTabHost.h"
#include "VrnDspTestMode.h"

namespace
{

VrnDspMenuTabHost *&InstalledHost()
{
    static VrnDspMenuTabHost *host = nullptr;
    return host;
}

// Entry names write a line break as the two characters "\n".
wxString WithLineBreaks(const std::string &Name)
{
    wxString text = wxString::FromUTF8(Name.c_str());
    text.Replace("\\n", "\n");
    return text;
}

constexpr int kStatusMain = 0;
constexpr int kStatusSecond = 1;

} // namespace

wxBitmap VrnDspMenuTabHost::GetActionIcon(int ActionId, int Size)
{
    return VrnDspConfigGetActionIcon(ActionId, Size);
}

VrnDspMenuTabHost &VrnDspGetMenuTabHost()
{
    static VrnDspMenuTabHost defaults;
    // The default host answers before a host is installed and again after it is removed, so
    // callers get a valid reference at any time.
    VrnDspMenuTabHost *host = InstalledHost();
    return host != nullptr ? *host : defaults;
}

void VrnDspSetMenuTabHost(VrnDspMenuTabHost *Host)
{
    InstalledHost() = Host;
}

// The wxID_ANY entries send tools, popup menu entries and controls placed on the bar to one
// handler, which tells them apart by event type and id.
wxBEGIN_EVENT_TABLE(VrnDspAuiToolBarClass, wxAuiToolBar)
    EVT_MENU(wxID_ANY, VrnDspAuiToolBarClass::OnToolClick)
    EVT_AUITOOLBAR_TOOL_DROPDOWN(wxID_ANY, VrnDspAuiToolBarClass::OnToolDropDown)
    EVT_MOUSE_EVENTS(VrnDspAuiToolBarClass::OnMouseEvent)
    EVT_KEY_DOWN(VrnDspAuiToolBarClass::OnKeyDown)
    EVT_BUTTON(wxID_ANY, VrnDspAuiToolBarClass::OnToolClick)
    EVT_CHECKBOX(wxID_ANY, VrnDspAuiToolBarClass::OnToolClick)
    EVT_RADIOBOX(wxID_ANY, VrnDspAuiToolBarClass::OnToolClick)
    EVT_CHOICE(wxID_ANY, VrnDspAuiToolBarClass::OnToolClick)
    EVT_TEXT(wxID_ANY, VrnDspAuiToolBarClass::OnToolClick)
    EVT_TEXT_ENTER(wxID_ANY, VrnDspAuiToolBarClass::OnToolClick)
    EVT_LISTBOX(wxID_ANY, VrnDspAuiToolBarClass::OnToolClick)
wxEND_EVENT_TABLE()

VrnDspAuiToolBarClass::VrnDspAuiToolBarClass(wxWindow *Parent, long Style,
                                             const wxString &OwnerName, const wxPoint &Position,
                                             const wxSize &Size)
    : wxAuiToolBar(Parent, wxID_ANY, Position, Size, Style), ParentWindow(Parent),
      OwnerName(OwnerName)
{
}

void VrnDspAuiToolBarClass::CreateLabel(const wxString &Text, const wxColour &Colour)
{
    // A configured name is shown as written: an "&" in it is no mnemonic.
    Label = new wxStaticText(ParentWindow, wxID_ANY, wxControl::EscapeMnemonics(Text),
                             wxDefaultPosition, wxDefaultSize,
                             wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL, "staticText");
    if (Colour.IsOk())
        Label->SetForegroundColour(Colour);
}

void VrnDspAuiToolBarClass::SetLabelText(const wxString &Text)
{
    if (Label != nullptr)
        Label->SetLabelText(Text);
}

void VrnDspAuiToolBarClass::TakeRecentAction(int ActionId)
{
    // RecentEntry must be set here. An id outside its own list is ignored, so a click on another
    // tool of the bar leaves LastAction as it was.
    const VrnDspMenuEntryStruct *found = VrnDspConfigFindMenuEntry(RecentEntry, ActionId);
    if (found == nullptr)
        return;
    LastAction = ActionId;
    const wxBitmap icon = VrnDspGetMenuTabHost().GetActionIcon(ActionId, RecentEntry->Size);
    if (icon.IsOk())
        SetToolBitmap(kRecentToolId, icon);
    if (Label != nullptr && Label->IsShown())
        Label->SetLabelText(WithLineBreaks(found->Name));
    // The new icon or label can change the space needed, so the bar is laid out again and then its
    // parent.
    Realize();
    ParentWindow->Layout();
}

void VrnDspAuiToolBarClass::OnToolClick(wxCommandEvent &Event)
{
    VrnDspMenuTabHost &host = VrnDspGetMenuTabHost();
    if (!host.MenusBuilt())
        return;
    // A value the program put into a real field is not a change by the user.
    if (Event.GetEventType() == wxEVT_TEXT && host.TakeMenuValueBeingSet())
        return;
    int actionId = Event.GetId();
    // With LastAction 57, a click on tool 10000 runs 57, while choosing 60 from its menu stores 60
    // as the new LastAction and runs that.
    if (RecentEntry != nullptr) {
        if (actionId == kRecentToolId)
            actionId = LastAction;
        else
            TakeRecentAction(actionId);
    }

    const VrnDspMenuEntryStruct *entry = VrnDspConfigFindMenuEntry(host.GetMenuTree(), actionId);
    // The flag is taken before either test, so it is cleared even when the id has no entry and
    // cannot swallow a later click.
    const bool dragEnded = host.TakeToolDragFlag();
    if (entry == nullptr || dragEnded)
        return;
    // A text entry runs its action on Enter, not on every change.
    if (Event.GetEventType() == wxEVT_TEXT && entry->Kind == kVrnDspMenuText)
        return;
    if (IsAntNestBar()) {
        VrnDspGetBindingsFrame().SetStatusText(kVrnDspAntNestDragHint, kStatusMain);
        return;
    }
    // A plain command has no value, which the null pointer tells the dispatcher.
    if (entry->Kind == kVrnDspMenuRegular) {
        host.ExecuteAction(actionId, entry->Kind, nullptr);
        return;
    }
    const wxString value = host.GetMenuControlValue(actionId);
    host.SetMenuControlValue(actionId, value, entry->Kind);
    host.ExecuteAction(actionId, entry->Kind, &value);
}

void VrnDspAuiToolBarClass::OnToolDropDown(wxAuiToolBarEvent &Event)
{
    if (!VrnDspGetMenuTabHost().MenusBuilt())
        return;
    if (RecentEntry == nullptr || !Event.IsDropDownClicked() || !DropDownMenu) {
        Event.Skip();
        return;
    }
    // A popup menu waits for a person; a test run only notes it.
    if (VrnDspTestMode::IsOn()) {
        VrnDspTestMode::LogPrompt("Menu tab", "recently used tools");
    } else {
        const wxRect tool = Event.GetItemRect();
        PopupMenu(DropDownMenu.get(), tool.GetLeft(), tool.GetBottom());
    }
    SetToolSticky(Event.GetId(), false);
}

void VrnDspAuiToolBarClass::OnMouseEvent(wxMouseEvent &Event)
{
    // Skipped first, so that the tool bar's own mouse handling still runs whatever happens below.
    Event.Skip();
    if (IsAntNestBar() && Event.GetEventType() == wxEVT_MOTION &&
        Event.ButtonIsDown(wxMOUSE_BTN_ANY))
        DragTool();
}

void VrnDspAuiToolBarClass::DragTool()
{
    int actionId = LastAction;
    // A bar with a recently-used tool drags its last action. Another bar drags its first tool, and
    // an empty one gives -1.
    if (RecentEntry == nullptr) {
        const wxAuiToolBarItem *first = GetToolCount() > 0 ? FindToolByIndex(0) : nullptr;
        actionId = first != nullptr ? first->GetId() : -1;
    }
    const std::optional<VrnDspActionStruct> action = VrnDspConfigGetActionName(actionId);
    if (!action)
        return;
    VrnDspBindingsFrame &frame = VrnDspGetBindingsFrame();
    frame.SetStatusText("Dragging " + action->Name + "...", kStatusSecond);
    // A drag follows the pointer until a person lets go; a test run only notes it.
    if (VrnDspTestMode::IsOn()) {
        VrnDspTestMode::LogPrompt("Menu tab", "drag " + action->Name);
        return;
    }
    // Raised before the drag because DoDragDrop returns only when the drag is over. A click that
    // follows the release is then dropped by OnToolClick.
    VrnDspGetMenuTabHost().SetToolDragFlag();
    wxTextDataObject text(wxString::FromUTF8(action->Name.c_str()));
    wxDropSource source(text, this);
    const wxDragResult result = source.DoDragDrop(wxDrag_AllowMove);
    if (result == wxDragNone || result == wxDragCancel || result == wxDragError)
        frame.SetStatusText(kVrnDspDragRefused, kStatusMain);
}

void VrnDspAuiToolBarClass::OnKeyDown(wxKeyEvent &Event)
{
    Event.Skip();
}
