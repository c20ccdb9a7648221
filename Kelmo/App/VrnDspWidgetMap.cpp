#include "VrnDspWidgetMap.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <sys/inotify.h>
#include <unistd.h>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/control.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

namespace
{

// Where the folder cannot be watched: polled often while a driver asks for
// maps, seldom once it has stopped asking (each poll wakes the whole program
// for an idle pass over every window).
constexpr int kRequestPollMilliseconds = 50;
constexpr int kQuietPollMilliseconds = 500;
constexpr int kQuietAfterPolls = 40;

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
    // A spin field's text as typed, before it is taken as a number.
    if (auto *spin = dynamic_cast<wxSpinCtrlBase *>(&Window))
        return spin->GetTextValue();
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
    } else if (auto *plain = dynamic_cast<wxToolBar *>(&Window)) {
        // Tools of a plain tool bar (an object picker shows the chosen name
        // as its tool's label) at the bar's place: the toolkit gives none
        // per tool.
        for (size_t i = 0; i < plain->GetToolsCount(); i++) {
            const wxToolBarToolBase *tool = plain->GetToolByPos(static_cast<int>(i));
            if (tool == nullptr || tool->IsSeparator() || tool->IsControl())
                continue;
            AddLine(Map, "tool", Window.GetScreenRect(), owner,
                    tool->GetLabel().empty() ? tool->GetShortHelp() : tool->GetLabel());
        }
    } else if (auto *grid = dynamic_cast<wxGrid *>(&Window)) {
        // Cells shown in the grid's cell area, named "<owner>/cell <row>,<column>",
        // and the row titles as "<owner>/row <row>".
        wxWindow *cells = grid->GetGridWindow();
        wxWindow *titles = grid->GetGridRowLabelWindow();
        const wxRect area(wxPoint(0, 0), cells->GetClientSize());
        for (int row = 0; row < grid->GetNumberRows(); row++) {
            wxRect rect;
            for (int col = 0; col < grid->GetNumberCols(); col++) {
                rect = grid->CellToRect(row, col);
                rect.SetPosition(grid->CalcScrolledPosition(rect.GetPosition()));
                if (area.Intersects(rect))
                    AddLine(Map, "cell", ToScreen(*cells, rect),
                            owner + wxString::Format("/cell %d,%d", row, col),
                            grid->GetCellValue(row, col));
            }
            // The titles scroll with the cells up and down only.
            if (titles != nullptr && rect.height > 0 && rect.y + rect.height > 0 &&
                rect.y < area.height)
                AddLine(Map, "cell",
                        ToScreen(*titles, wxRect(0, rect.y, titles->GetClientSize().x, rect.height)),
                        owner + wxString::Format("/row %d", row), grid->GetRowLabelValue(row));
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

// Answers a request waiting beside the map at Path: the map written whole,
// then renamed into place, and the request removed. False when none waits.
bool AnswerRequest(const std::string &Path)
{
    const std::string request = Path + ".request";
    std::error_code error;
    if (!std::filesystem::exists(request, error))
        return false;
    const std::string partial = Path + ".partial";
    {
        std::ofstream out(partial, std::ios::trunc);
        out << VrnDspWidgetMapText();
    }
    std::filesystem::rename(partial, Path, error);
    std::filesystem::remove(request, error);
    return true;
}

// Without file notifications: polled often while a driver asks for maps,
// seldom once it has stopped asking.
class RequestWatch : public wxTimer
{
  public:
    explicit RequestWatch(std::string MapPath) : Path(std::move(MapPath)) {}

    void Notify() override
    {
        if (!AnswerRequest(Path)) {
            if (++EmptyPolls == kQuietAfterPolls)
                Start(kQuietPollMilliseconds);
            return;
        }
        if (EmptyPolls >= kQuietAfterPolls)
            Start(kRequestPollMilliseconds);
        EmptyPolls = 0;
    }

  private:
    std::string Path;
    int EmptyPolls = 0;
};

// Told by the kernel when a file in the map's folder is written or moved
// in: a request is answered at once, and between requests nothing wakes the
// program, so a program left alone while a driver watches it costs what it
// costs alone (each timer tick woke it for an idle pass over every window).
class RequestNotify : public wxEventLoopSourceHandler
{
  public:
    // Null when the folder cannot be watched.
    static RequestNotify *Start(const std::string &MapPath)
    {
        const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd < 0)
            return nullptr;
        std::string folder = std::filesystem::path(MapPath).parent_path().string();
        if (folder.empty())
            folder = ".";
        if (inotify_add_watch(fd, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
            close(fd);
            return nullptr;
        }
        auto *notify = new RequestNotify(MapPath, fd);
        notify->Source = wxEventLoopBase::AddSourceForFD(fd, notify, wxEVENT_SOURCE_INPUT);
        if (notify->Source == nullptr) {
            delete notify;
            return nullptr;
        }
        // A request made before the watch began.
        AnswerRequest(MapPath);
        return notify;
    }

    void OnReadWaiting() override
    {
        // The events only say that something changed: they are drained and
        // the request looked for by name.
        alignas(inotify_event) char buffer[4096];
        while (read(Fd, buffer, sizeof buffer) > 0) {
        }
        AnswerRequest(Path);
    }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

  private:
    RequestNotify(std::string MapPath, int Descriptor) : Path(std::move(MapPath)), Fd(Descriptor)
    {
    }
    ~RequestNotify() override
    {
        delete Source;
        close(Fd);
    }

    std::string Path;
    int Fd;
    wxEventLoopSource *Source = nullptr;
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
    static bool started = false;
    if (started)
        return;
    started = true;
    if (RequestNotify::Start(path) != nullptr)
        return;
    auto *watch = new RequestWatch(path);
    watch->Start(kRequestPollMilliseconds);
}
