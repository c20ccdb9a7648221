#include "JourneySupport.h"

#include "JourneyScreen.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace
{

namespace fs = std::filesystem;

constexpr const char *kMainTitle = "Kelmo";
constexpr const char *kDataPrefix = "KelmoData/";

std::string ReadFile(const std::string &Path)
{
    std::ifstream in(Path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Unescaped(const std::string &Text)
{
    std::string out;
    for (size_t i = 0; i < Text.size(); i++) {
        if (Text[i] == '\\' && i + 1 < Text.size()) {
            const char next = Text[++i];
            out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            out += Text[i];
        }
    }
    return out;
}

// The shipped configuration with its data folders as absolute paths of the
// build tree, the extensions and temporary folders replaced where asked, and
// MenuPages after the last entry of `MenuBinding`.
std::string ConfigText(const std::string &Extensions, const std::string &Temp,
                       const std::string &MenuPages)
{
    std::istringstream in(ReadFile(std::string(KELMO_DATA_DIR) + "/Kelmo.cfg"));
    std::string line, text;
    bool inMenus = false;
    std::string heldComments; // comment lines met in the list, written once it goes on
    while (std::getline(in, line)) {
        const bool continues = !line.empty() && (line[0] == ' ' || line[0] == '\t');
        const bool comment = !line.empty() && line[0] == '#';
        if (inMenus && comment) {
            heldComments += line + "\n";
            continue;
        }
        if (inMenus && !continues && !line.empty()) {
            // The first key line after the list: the pages end the list.
            if (!MenuPages.empty())
                text += MenuPages + (MenuPages.back() == '\n' ? "" : "\n");
            inMenus = false;
        }
        text += heldComments;
        heldComments.clear();
        if (line.rfind("MenuBinding", 0) == 0)
            inMenus = true;
        const size_t quote = line.find('"');
        const std::string key = line.substr(0, line.find(' '));
        if (line.rfind("App", 0) == 0 && key.size() > 3 && key.substr(key.size() - 3) == "Dir" &&
            quote != std::string::npos) {
            const std::string value = line.substr(quote + 1, line.rfind('"') - quote - 1);
            std::string folder = value.rfind(kDataPrefix, 0) == 0
                                     ? std::string(KELMO_DATA_DIR) + "/" +
                                           value.substr(std::string(kDataPrefix).size())
                                     : value;
            if (key == "AppExtensionsDir" && !Extensions.empty())
                folder = Extensions;
            if (key == "AppHelpDir")
                folder = Temp;
            line = key + " \"" + folder + "\"";
        }
        text += line + "\n";
    }
    if (inMenus && !MenuPages.empty())
        text += MenuPages + "\n";
    return text + heldComments;
}

} // namespace

JourneyWidgetMap::JourneyWidgetMap(const std::string &Text) : Source(Text)
{
    std::istringstream in(Text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        JourneyWidget widget;
        std::string place;
        if (!std::getline(fields, widget.Kind, '\t') || !std::getline(fields, place, '\t') ||
            !std::getline(fields, widget.Class, '\t'))
            continue;
        std::getline(fields, widget.Text);
        widget.Text = Unescaped(widget.Text);
        std::istringstream(place) >> widget.X >> widget.Y >> widget.Width >> widget.Height;
        Items.push_back(widget);
    }
}

const JourneyWidget *JourneyWidgetMap::Find(const std::string &Kind, const std::string &Text,
                                            const std::string &ClassPart) const
{
    for (const JourneyWidget &widget : Items)
        if (widget.Kind.rfind(Kind, 0) == 0 && widget.Text == Text &&
            widget.Class.find(ClassPart) != std::string::npos)
            return &widget;
    return nullptr;
}

const JourneyWidget *JourneyWidgetMap::ItemStartingWith(const std::string &Prefix) const
{
    for (const JourneyWidget &widget : Items)
        if (widget.Kind.rfind("item", 0) == 0 && widget.Text.rfind(Prefix, 0) == 0)
            return &widget;
    return nullptr;
}

std::string JourneyWidgetMap::TextContaining(const std::string &Part) const
{
    for (const JourneyWidget &widget : Items)
        if (widget.Kind == "window" && widget.Text.find(Part) != std::string::npos)
            return widget.Text;
    return std::string();
}

std::vector<std::string> JourneyWidgetMap::Texts(const std::string &Kind,
                                                 const std::string &ClassPart) const
{
    std::vector<std::string> texts;
    for (const JourneyWidget &widget : Items)
        if (widget.Kind.rfind(Kind, 0) == 0 && widget.Class.find(ClassPart) != std::string::npos)
            texts.push_back(widget.Text);
    return texts;
}

const JourneyWidget *JourneyWidgetMap::Largest(const std::string &ClassPart) const
{
    const JourneyWidget *largest = nullptr;
    for (const JourneyWidget &widget : Items)
        if (widget.Class.find(ClassPart) != std::string::npos &&
            (largest == nullptr ||
             widget.Width * widget.Height > largest->Width * largest->Height))
            largest = &widget;
    return largest;
}

bool JourneyWaitUntil(const std::function<bool()> &Condition, double Seconds)
{
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::duration<double>(Seconds * TestTimeScale());
    while (std::chrono::steady_clock::now() < end) {
        if (Condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return Condition();
}

long JourneyChangedPixels(const wxImage &Before, const wxImage &After)
{
    if (!Before.IsOk() || !After.IsOk() || Before.GetSize() != After.GetSize())
        return -1;
    constexpr int kTolerance = 8;
    const unsigned char *a = Before.GetData();
    const unsigned char *b = After.GetData();
    const long pixels = static_cast<long>(Before.GetWidth()) * Before.GetHeight();
    long changed = 0;
    for (long i = 0; i < pixels; i++)
        for (int channel = 0; channel < 3; channel++)
            if (std::abs(a[3 * i + channel] - b[3 * i + channel]) > kTolerance) {
                changed++;
                break;
            }
    return changed;
}

KelmoJourney::KelmoJourney(JourneyOptions Given)
    : PrivateScreen(JourneyUsePrivateScreen()), Options(std::move(Given))
{
    static const bool handlers = [] {
        wxInitAllImageHandlers();
        return true;
    }();
    (void)handlers;
    const std::string extensions = Folder.Path + "/Extensions";
    const std::string temp = Folder.Path + "/Temp";
    fs::create_directories(extensions);
    fs::create_directories(temp);
    fs::create_directories(Folder.Path + "/home");
    Config = Folder.Path + "/Kelmo.cfg";
    for (const std::string &plugin : Options.Plugins)
        fs::copy_file(plugin, extensions + "/" + fs::path(plugin).filename().string(),
                      fs::copy_options::overwrite_existing);
    std::ofstream(Config) << ConfigText(Options.ShippedExtensions ? std::string() : extensions,
                                        temp, Options.MenuPages);
    MapPath = Folder.Path + "/widgets.map";
}

KelmoJourney::~KelmoJourney() = default;

bool KelmoJourney::Start()
{
    std::vector<std::string> environment = {
        "HOME=" + Folder.Path + "/home", "XDG_CONFIG_HOME=",
        std::string("KELMO_TEST_MODE=") + (Options.TestMode ? "1" : "0"),
        "KELMO_WIDGET_MAP=" + MapPath};
    environment.insert(environment.end(), Options.Environment.begin(), Options.Environment.end());
    std::vector<std::string> arguments = {Config};
    arguments.insert(arguments.end(), Options.Arguments.begin(), Options.Arguments.end());
    Main = 0;
    // Every journey meets the display as a fresh one: the keyboard follows
    // the pointer, and the pointer rests outside where the windows open (a
    // journey run after another on the same display found them changed).
    if (Display.IsOpen()) {
        Display.FocusUnderPointer();
        Display.MoveTo(kRestX, kRestY);
    }
    // It runs in its own folder: what it writes by a relative name (a painted
    // texture, say) lands there, not in the source tree.
    Child = std::make_unique<ChildProgram>(KELMO_PROGRAM, arguments, environment, Folder.Path,
                                           nullptr, Folder.Path.c_str());
    if (!Child->Started() || !Display.IsOpen())
        return false;
    // The splash screen is a window of its own before the main window shows,
    // so only a window still there when the main window never came is a box.
    JourneyWaitUntil([this] { return MainWindow() != 0 || Child->WaitForExit(0).has_value(); },
                     kStartSeconds);
    return !Child->WaitForExit(0).has_value() && (MainWindow() != 0 || !OtherWindows().empty());
}

XDisplay::WindowId KelmoJourney::MainWindow()
{
    if (Main == 0 && Child)
        Main = Display.FindWindow(Child->Id(), kMainTitle);
    return Main;
}

std::vector<XDisplay::TopWindow> KelmoJourney::OtherWindows()
{
    std::vector<XDisplay::TopWindow> others;
    if (!Child)
        return others;
    for (const XDisplay::TopWindow &window : Display.WindowsOf(Child->Id()))
        if (window.Id != MainWindow())
            others.push_back(window);
    return others;
}

JourneyWidgetMap KelmoJourney::Map()
{
    const std::string request = MapPath + ".request";
    std::error_code ignored;
    fs::remove(MapPath, ignored);
    std::ofstream(request) << "map\n";
    const bool answered = JourneyWaitUntil(
        [&] {
            return (!fs::exists(request) && fs::exists(MapPath)) ||
                   Child->WaitForExit(0).has_value();
        },
        kStepSeconds);
    if (!answered || !fs::exists(MapPath))
        return JourneyWidgetMap(std::string());
    return JourneyWidgetMap(ReadFile(MapPath));
}

JourneyWidgetMap
KelmoJourney::WaitForMap(const std::function<bool(const JourneyWidgetMap &)> &Condition,
                         double Seconds)
{
    JourneyWidgetMap last{std::string()};
    JourneyWaitUntil(
        [&] {
            last = Map();
            return Condition(last);
        },
        Seconds);
    return last;
}

JourneyWidgetMap KelmoJourney::WaitForSteadyWidget(const std::string &Kind,
                                                   const std::string &Text,
                                                   const std::string &ClassPart, double Seconds)
{
    // The place must hold for 0.1 s times TestTimeScale(): a slower program
    // lays a panel out over a longer time, and two quick maps in a row may
    // both come before the layout has moved the widget.
    using Clock = std::chrono::steady_clock;
    const auto settle = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(0.1 * TestTimeScale()));
    std::optional<JourneyWidget> previous;
    Clock::time_point since;
    return WaitForMap(
        [&](const JourneyWidgetMap &Map) {
            const JourneyWidget *widget = Map.Find(Kind, Text, ClassPart);
            const bool same = widget != nullptr && previous && previous->X == widget->X &&
                              previous->Y == widget->Y && previous->Width == widget->Width &&
                              previous->Height == widget->Height;
            if (!same)
                since = Clock::now();
            previous = widget != nullptr ? std::optional<JourneyWidget>(*widget) : std::nullopt;
            return same && Clock::now() - since >= settle;
        },
        Seconds);
}

namespace
{

// Where the tabs of a row are: changes when the row scrolls.
std::string TabPlaces(const JourneyWidgetMap &Map, const std::string &RowClass)
{
    std::string places;
    for (const JourneyWidget &widget : Map.Widgets())
        if (widget.Kind.rfind("tab", 0) == 0 && widget.Class == RowClass)
            places += std::to_string(widget.X) + "," + std::to_string(widget.Width) + ";";
    return places;
}

} // namespace

JourneyWidgetMap KelmoJourney::ShowTab(const std::string &Tab)
{
    // The scroll arrows sit at the row's right end, about a tab's height wide.
    constexpr int kArrowsWidth = 40;
    // Counting hidden tabs needs a row laid out and at rest: before the first
    // layout every tab has no size, and a map taken mid-scroll is stale.
    std::string lastPlaces;
    auto rowAtRest = [&](const JourneyWidgetMap &Map) {
        const JourneyWidget *file = Map.Find("tab", "File");
        if (Map.Find("tab", Tab) == nullptr || file == nullptr || file->Width == 0)
            return false;
        const std::string places = TabPlaces(Map, file->Class);
        const bool steady = places == lastPlaces;
        lastPlaces = places;
        return steady;
    };
    JourneyWidgetMap map = WaitForMap(rowAtRest);
    // The menu tab's row: the one holding its first page, shown at the start.
    const JourneyWidget *first = map.Find("tab", "File");
    std::optional<JourneyWidget> row;
    for (const JourneyWidget &widget : map.Widgets())
        if (first != nullptr && widget.Kind == "window" && widget.Class == first->Class &&
            widget.X <= first->CentreX() && first->CentreX() < widget.X + widget.Width &&
            widget.Y <= first->CentreY() && first->CentreY() < widget.Y + widget.Height)
            row = widget;
    if (!row)
        return map;
    for (int press = 0; press < 60; press++) {
        const JourneyWidget *tab = map.Find("tab", Tab);
        if (tab == nullptr)
            return map;
        // A tab past the end of the row is not drawn: it has no size.
        if (tab->Width > 0 && tab->X + tab->Width <= row->X + row->Width - kArrowsWidth)
            return WaitForSteadyWidget("tab", Tab);
        const std::string before = TabPlaces(map, tab->Class);
        const std::string rowClass = tab->Class;
        // Each press brings about one hidden tab in: as many presses as there
        // are hidden tabs up to this one, then one wait for the row to settle
        // (a wait after every press costs minutes with every page shipped).
        int hidden = 0;
        for (const JourneyWidget &widget : map.Widgets()) {
            if (widget.Kind.rfind("tab", 0) == 0 && widget.Class == rowClass && widget.Width == 0)
                hidden++;
            if (&widget == tab)
                break;
        }
        for (int step = 0; step < std::max(1, hidden); step++) {
            Display.Click(row->X + row->Width - 18, row->CentreY());
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
        }
        const bool moved = TabPlaces(WaitForMap([&](const JourneyWidgetMap &Map) {
                                         return TabPlaces(Map, rowClass) != before;
                                     }),
                                     rowClass) != before;
        lastPlaces.clear();
        map = WaitForMap(rowAtRest);
        // The row scrolls no further once its last tab is in: the last
        // page's tab may end within the arrows' estimated width (just before
        // the real buttons), and it is as far in as it gets.
        const JourneyWidget *shown = map.Find("tab", Tab);
        bool last = false;
        for (const JourneyWidget &widget : map.Widgets())
            if (widget.Kind.rfind("tab", 0) == 0 && widget.Class == rowClass)
                last = widget.Text == Tab;
        if (!moved && last && shown != nullptr && shown->Width > 0) {
            if (shown->X + shown->Width <= row->X + row->Width)
                return WaitForSteadyWidget("tab", Tab);
            // The arrows stop one tab short when the tab before the last
            // ends where the buttons begin: the row's page list (its
            // rightmost button) brings the last page in, as a person would.
            Display.Click(row->X + row->Width - 8, row->CentreY());
            std::this_thread::sleep_for(std::chrono::duration<double>(0.5 * TestTimeScale()));
            Display.Key("Up");
            Display.Key("Return");
            lastPlaces.clear();
            WaitForMap([&](const JourneyWidgetMap &Map) { return TabPlaces(Map, rowClass) != before; });
            map = WaitForMap(rowAtRest);
            return WaitForSteadyWidget("tab", Tab);
        }
    }
    return map;
}

XDisplay::WindowId KelmoJourney::WaitForWindow(const std::string &Title, double Seconds)
{
    XDisplay::WindowId found = 0;
    JourneyWaitUntil(
        [&] {
            found = Display.FindWindow(Child->Id(), Title);
            return found != 0;
        },
        Seconds);
    return found;
}

wxImage KelmoJourney::Shot(const std::string &Name)
{
    const wxImage shot = MainWindow() != 0 ? Display.Grab(MainWindow()) : wxImage();
    if (shot.IsOk()) {
        fs::create_directories(KELMO_SCREENSHOT_DIR);
        shot.SaveFile(std::string(KELMO_SCREENSHOT_DIR) + "/" + Name + ".png", wxBITMAP_TYPE_PNG);
    }
    return shot;
}

wxImage KelmoJourney::Pixels(const JourneyWidget &Widget)
{
    return Display.GrabScreen(Widget.X, Widget.Y, Widget.Width, Widget.Height);
}

wxImage KelmoJourney::WaitForSteadyPixels(const JourneyWidget &Region, double Seconds)
{
    wxImage previous = Pixels(Region);
    // Steady for longer than one frame takes to draw: a program several
    // times slower (TestTimeScale) shows a frame unchanged for longer while
    // it draws the next one.
    const auto settle = std::chrono::duration<double>(0.1 * TestTimeScale());
    JourneyWaitUntil(
        [&] {
            std::this_thread::sleep_for(settle);
            wxImage now = Pixels(Region);
            const bool steady = JourneyChangedPixels(previous, now) == 0;
            previous = now;
            return steady;
        },
        Seconds);
    return previous;
}

std::optional<int> KelmoJourney::Close(double Seconds)
{
    if (MainWindow() == 0)
        return std::nullopt;
    Display.RequestClose(MainWindow());
    return Child->WaitForExit(Seconds);
}

bool JourneyWaitForSteadyWindow(KelmoJourney &Journey, XDisplay::WindowId Window)
{
    wxImage drawn = Journey.X().Grab(Window);
    return JourneyWaitUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const wxImage now = Journey.X().Grab(Window);
            const bool steady = JourneyChangedPixels(drawn, now) == 0;
            drawn = now;
            return steady;
        },
        KelmoJourney::kStepSeconds);
}

bool JourneyTypeIntoDialog(KelmoJourney &Journey, XDisplay::WindowId Window, const std::string &Text)
{
    const bool drawn = JourneyWaitForSteadyWindow(Journey, Window);
    const bool focused = Journey.X().Focus(Window);
    Journey.X().Type(Text);
    const bool shown = JourneyWaitForSteadyWindow(Journey, Window);
    // The toolkit may still show a completion list for the typed folder,
    // which takes the first Return: Return again while the dialog stays.
    const auto dialogShown = [&] {
        for (const XDisplay::TopWindow &window : Journey.OtherWindows())
            if (window.Id == Window)
                return true;
        return false;
    };
    for (int press = 0; press < 3; press++) {
        Journey.X().Key("Return");
        if (JourneyWaitUntil([&] { return !dialogShown(); }, 2.0))
            break;
    }
    return drawn && focused && shown;
}

XDisplay::WindowId JourneyWaitForOtherWindow(KelmoJourney &Journey)
{
    XDisplay::WindowId window = 0;
    JourneyWaitUntil(
        [&] {
            const std::vector<XDisplay::TopWindow> others = Journey.OtherWindows();
            window = others.empty() ? 0 : others.back().Id;
            return window != 0;
        },
        KelmoJourney::kStepSeconds);
    return window;
}

bool JourneyQuitAnsweringNo(KelmoJourney &Journey, std::string &Failure,
                            std::optional<JourneyWidgetMap> *Asked)
{
    Journey.X().RequestClose(Journey.MainWindow());
    // One question for unsaved scenes, one for each unsaved script: "No" to
    // each until the program ends.
    std::string asked;
    for (int question = 0; question < 8; question++) {
        const JourneyWidgetMap ask = Journey.WaitForMap([&](const JourneyWidgetMap &Map) {
            return Journey.Program().WaitForExit(0.0).has_value() ||
                   Map.Find("window", "No", "wxButton") != nullptr;
        });
        const JourneyWidget *no = Journey.Program().WaitForExit(0.0).has_value()
                                      ? nullptr
                                      : ask.Find("window", "No", "wxButton");
        if (no == nullptr)
            break;
        asked += ask.Raw();
        Journey.X().Click(no->CentreX(), no->CentreY());
        // The answered question goes before the next one is looked for.
        const int x = no->X, y = no->Y;
        Journey.WaitForMap([&](const JourneyWidgetMap &Map) {
            const JourneyWidget *still = Map.Find("window", "No", "wxButton");
            return Journey.Program().WaitForExit(0.0).has_value() || still == nullptr ||
                   still->X != x || still->Y != y;
        });
    }
    if (Asked != nullptr)
        Asked->emplace(JourneyWidgetMap(asked));
    if (asked.empty()) {
        Failure = "no \"No\" button:\n" + Journey.Map().Raw();
        return false;
    }
    if (Journey.Program().WaitForExit(KelmoJourney::kStepSeconds) != 0) {
        Failure = "the program did not end with 0:\n" + Journey.Program().Err();
        return false;
    }
    return true;
}
