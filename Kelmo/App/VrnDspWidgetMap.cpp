#include "VrnDspWidgetMap.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/control.h>
#include <wx/radiobut.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

namespace
{

constexpr int kRequestPollMilliseconds = 50;

std::string Escaped(const wxString &Text)
{
    std::string out;
    for (const char c : Text.utf8_string()) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\\')
            out += "\\\\";
        else if (c != '\r')
            out += c;
    }
    return out;
}

void AddLine(std::string &Map, const char *Kind, const wxRect &Screen, const wxString &Class,
             const wxString &Text)
{
    char place[96];
    std::snprintf(place, sizeof(place), "%d %d %d %d", Screen.x, Screen.y, Screen.width,
                  Screen.height);
    Map += std::string(Kind) + "\t" + place + "\t" + Escaped(Class) + "\t" + Escaped(Text) + "\n";
}

wxRect ToScreen(const wxWindow &Window, const wxRect &Client)
{
    return wxRect(Window.ClientToScreen(Client.GetTopLeft()), Client.GetSize());
}

wxString ClassOf(const wxWindow &Window)
{
    return wxString(Window.GetClassInfo()->GetClassName()) + "/" + Window.GetName();
}

// What a window shows as its own text.
wxString TextOf(wxWindow &Window)
{
    if (auto *editor = dynamic_cast<wxStyledTextCtrl *>(&Window))
        return editor->GetText();
    if (auto *text = dynamic_cast<wxTextCtrl *>(&Window))
        return text->GetValue();
    if (auto *top = dynamic_cast<wxTopLevelWindow *>(&Window))
        return top->GetTitle();
    // A control's text as shown, without mnemonic markers.
    if (auto *control = dynamic_cast<wxControl *>(&Window))
        return control->GetLabelText();
    return Window.GetLabel();
}

// The items inside a window that are no windows themselves.
void AddInnerItems(std::string &Map, wxWindow &Window)
{
    const wxString owner = ClassOf(Window);
    if (auto *tabs = dynamic_cast<wxAuiTabCtrl *>(&Window)) {
        const wxAuiNotebookPageArray &pages = tabs->GetPages();
        for (size_t i = 0; i < pages.GetCount(); i++)
            AddLine(Map, pages[i].active ? "tab*" : "tab", ToScreen(Window, pages[i].rect), owner,
                    pages[i].caption);
    } else if (auto *bar = dynamic_cast<wxAuiToolBar *>(&Window)) {
        for (size_t i = 0; i < bar->GetToolCount(); i++) {
            wxAuiToolBarItem *tool = bar->FindToolByIndex(static_cast<int>(i));
            if (tool == nullptr || tool->GetKind() == wxITEM_SEPARATOR || tool->GetWindow() != nullptr)
                continue;
            const wxString text =
                tool->GetLabel().empty() ? tool->GetShortHelp() : tool->GetLabel();
            AddLine(Map, "tool", ToScreen(Window, bar->GetToolRect(tool->GetId())), owner, text);
        }
    } else if (auto *tree = dynamic_cast<wxTreeCtrl *>(&Window)) {
        for (wxTreeItemId item = tree->GetFirstVisibleItem(); item.IsOk();
             item = tree->GetNextVisible(item)) {
            wxRect rect;
            if (!tree->GetBoundingRect(item, rect, true))
                continue;
            AddLine(Map, tree->IsSelected(item) ? "item*" : "item", ToScreen(Window, rect), owner,
                    tree->GetItemText(item));
        }
    }
}

// A checked check box or radio button is marked as a selected item is.
bool IsChecked(const wxWindow &Window)
{
    if (const auto *check = dynamic_cast<const wxCheckBox *>(&Window))
        return check->IsChecked();
    if (const auto *radio = dynamic_cast<const wxRadioButton *>(&Window))
        return radio->GetValue();
    return false;
}

void AddWindow(std::string &Map, wxWindow &Window, bool TopLevel)
{
    if (!Window.IsShownOnScreen())
        return;
    AddLine(Map, TopLevel ? "toplevel" : IsChecked(Window) ? "window*" : "window",
            Window.GetScreenRect(), ClassOf(Window), TextOf(Window));
    AddInnerItems(Map, Window);
    for (wxWindow *child : Window.GetChildren())
        if (child != nullptr && !child->IsTopLevel())
            AddWindow(Map, *child, false);
}

class RequestWatch : public wxTimer
{
  public:
    explicit RequestWatch(std::string MapPath) : Path(std::move(MapPath)) {}

    void Notify() override
    {
        const std::string request = Path + ".request";
        std::error_code error;
        if (!std::filesystem::exists(request, error))
            return;
        const std::string partial = Path + ".partial";
        {
            std::ofstream out(partial, std::ios::trunc);
            out << VrnDspWidgetMapText();
        }
        std::filesystem::rename(partial, Path, error);
        std::filesystem::remove(request, error);
    }

  private:
    std::string Path;
};

} // namespace

std::string VrnDspWidgetMapText()
{
    std::string map;
    for (wxWindow *window : wxTopLevelWindows)
        if (window != nullptr)
            AddWindow(map, *window, true);
    return map;
}

void VrnDspStartWidgetMap()
{
    const char *path = std::getenv("KELMO_WIDGET_MAP");
    if (path == nullptr || *path == '\0')
        return;
    // Lives as long as the process: the frame's end ends the process.
    static RequestWatch *watch = nullptr;
    if (watch != nullptr)
        return;
    watch = new RequestWatch(path);
    watch->Start(kRequestPollMilliseconds);
}
