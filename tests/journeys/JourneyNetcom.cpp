/*
 * Works the Netcom panel of a running program from outside: opens the page and the panel, types
 * address and port, sets the Server box, presses Apply and waits for the text that reports the
 * link. JourneyNetcomApply needs the panel that JourneyNetcomOpenPanel opens. Widget pointers
 * point into the map they were found in, so they are used up before that map is replaced. Two
 * further functions time a tab's answer to a click and read the memory a process holds.
 */
#include "JourneyNetcom.h"

#include <chrono>
#include <fstream>
#include <sstream>

namespace
{

const char *const kNetcomHelpStart = "Links two or more instances of the program";

} // namespace

// Finds the control belonging to a label by position: the nearest one to its right whose centre
// lies within the label's height. For a label at x 10, y 100, 30 wide and 20 high, a control at x
// 45 with its centre at y 110 fits, one with its centre at y 130 does not. If several labels start
// with Label, the last one counts. Null when label or control is not there.
const JourneyWidget *JourneyNetcomField(const JourneyWidgetMap &Map, const std::string &Label,
                                        const std::string &ClassPart)
{
    const JourneyWidget *label = nullptr;
    for (const JourneyWidget &w : Map.Widgets())
        if (w.Class.find("wxStaticText") != std::string::npos && w.Text.rfind(Label, 0) == 0)
            label = &w;
    if (label == nullptr)
        return nullptr;
    const JourneyWidget *best = nullptr;
    for (const JourneyWidget &w : Map.Widgets()) {
        // Kind is matched by its start, so "window*" passes as well; the Server box has that kind
        // when it is ticked.
        if (w.Kind.rfind("window", 0) != 0 || w.Class.find(ClassPart) == std::string::npos ||
            w.X < label->X + label->Width || w.CentreY() < label->Y ||
            w.CentreY() > label->Y + label->Height)
            continue;
        if (best == nullptr || w.X < best->X)
            best = &w;
    }
    return best;
}

bool JourneyNetcomType(KelmoJourney &Journey, const std::string &Label, const std::string &ClassPart,
                       const std::string &Text)
{
    const auto shows = [&](const JourneyWidgetMap &Map) {
        const JourneyWidget *field = JourneyNetcomField(Map, Label, ClassPart);
        return field != nullptr && field->Text == Text;
    };
    // Clicks and keys can go astray, so the whole entry is tried up to three times, each time with
    // a new map in case the field has moved.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const JourneyWidgetMap map = Journey.Map();
        const JourneyWidget *field = JourneyNetcomField(map, Label, ClassPart);
        if (field == nullptr)
            return false;
        Journey.X().Click(field->CentreX(), field->CentreY());
        Journey.X().Key("End");
        // From the end of the text this clears up to twelve characters, more than the nine of the
        // address typed below.
        for (int i = 0; i < 12; ++i)
            Journey.X().Key("BackSpace");
        // No Enter: the panel takes every change as typed, and Enter would
        // run Apply.
        Journey.X().Type(Text);
        // The map that comes back is tested again, because the wait can also end by its limit of 5
        // seconds.
        if (shows(Journey.WaitForMap(shows, 5.0)))
            return true;
    }
    return false;
}

bool JourneyNetcomOpenPanel(KelmoJourney &Journey, std::string &Failure)
{
    JourneyWidgetMap map = Journey.ShowTab("Netcom");
    const JourneyWidget *tab = map.Find("tab", "Netcom");
    if (tab == nullptr) {
        Failure = "no Netcom page: " + map.Raw();
        return false;
    }
    Journey.X().Click(tab->CentreX(), tab->CentreY());
    map = Journey.WaitForMap([](const JourneyWidgetMap &Map) {
        for (const JourneyWidget &w : Map.Widgets())
            if (w.Kind == "tool" && w.Text.rfind(kNetcomHelpStart, 0) == 0)
                return true;
        return false;
    });
    const JourneyWidget *tool = nullptr;
    for (const JourneyWidget &w : map.Widgets())
        if (w.Kind == "tool" && w.Text.rfind(kNetcomHelpStart, 0) == 0)
            tool = &w;
    if (tool == nullptr) {
        Failure = "no Netcom tool: " + map.Raw();
        return false;
    }
    // Copied because the next assignment to map invalidates tool. The full text then finds this
    // same tool again once it has stopped moving; a click on an older position could miss it.
    const std::string help = tool->Text;
    map = Journey.WaitForSteadyWidget("tool", help);
    tool = map.Find("tool", help);
    if (tool == nullptr) {
        Failure = "the Netcom tool moved away: " + map.Raw();
        return false;
    }
    Journey.X().Click(tool->CentreX(), tool->CentreY());
    map = Journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return JourneyNetcomField(Map, "IP", "wxTextCtrl") != nullptr &&
               JourneyNetcomField(Map, "Port", "wxSpinCtrl") != nullptr &&
               Map.Find("window", "Apply", "wxButton") != nullptr;
    });
    if (map.Find("window", "Apply", "wxButton") == nullptr) {
        Failure = "no Netcom panel: " + map.Raw();
        return false;
    }
    return true;
}

bool JourneyNetcomApply(KelmoJourney &Journey, int Port, bool Server, std::string &Failure)
{
    if (!JourneyNetcomType(Journey, "IP", "wxTextCtrl", "127.0.0.1") ||
        !JourneyNetcomType(Journey, "Port", "wxSpinCtrl", std::to_string(Port))) {
        Failure = "the address and port were not typed: " + Journey.Map().Raw();
        return false;
    }
    JourneyWidgetMap map = Journey.Map();
    const JourneyWidget *address = JourneyNetcomField(map, "IP", "wxTextCtrl");
    // Both fields as typed: a late click may have sent the port's keys to
    // the address.
    if (address == nullptr || address->Text != "127.0.0.1") {
        Failure = "the address did not stay: " + map.Raw();
        return false;
    }
    // True when the box is in the state asked for, ticked or not, so a ticked box is also cleared
    // when Server is false.
    const auto serverShown = [Server](const JourneyWidgetMap &Map) {
        const JourneyWidget *box = JourneyNetcomField(Map, "Server", "wxCheckBox");
        return box != nullptr && (box->Kind == "window*") == Server;
    };
    if (!serverShown(map)) {
        const JourneyWidget *box = JourneyNetcomField(map, "Server", "wxCheckBox");
        if (box == nullptr) {
            Failure = "no Server box: " + map.Raw();
            return false;
        }
        Journey.X().Click(box->CentreX(), box->CentreY());
        map = Journey.WaitForMap(serverShown);
        if (!serverShown(map)) {
            Failure = "Server not set: " + map.Raw();
            return false;
        }
    }
    const JourneyWidget *apply = map.Find("window", "Apply", "wxButton");
    if (apply == nullptr) {
        Failure = "no Apply: " + map.Raw();
        return false;
    }
    Journey.X().Click(apply->CentreX(), apply->CentreY());
    // The text depends on the role, so a program that came up in the other role does not pass.
    const std::string ready = Server ? "Server is ready." : "Connected to server.";
    map = Journey.WaitForMap(
        [&](const JourneyWidgetMap &Map) { return !Map.TextContaining(ready).empty(); });
    if (map.TextContaining(ready).empty()) {
        Failure = "no \"" + ready + "\": " + map.TextContaining("Kelmo version");
        return false;
    }
    return true;
}

// Returns the seconds from the click until a tab starting with Title shows as the selected one
// ("tab*"). A missing tab or no answer in time gives 2 * Limit, for instance 10 for a Limit of 5,
// so a caller comparing with Limit sees a failure.
double JourneyNetcomClickAnswer(KelmoJourney &Journey, const std::string &Title, double Limit)
{
    const auto shown = [&](const JourneyWidgetMap &Map) {
        for (const JourneyWidget &w : Map.Widgets())
            if (w.Kind == "tab*" && w.Text.rfind(Title, 0) == 0)
                return true;
        return false;
    };
    // Read before the clock starts, so finding the tab is not part of the measured time.
    const JourneyWidgetMap map = Journey.Map();
    const JourneyWidget *tab = nullptr;
    for (const JourneyWidget &w : map.Widgets())
        if (w.Kind.rfind("tab", 0) == 0 && w.Text.rfind(Title, 0) == 0)
            tab = &w;
    if (tab == nullptr)
        return 2 * Limit;
    const auto start = std::chrono::steady_clock::now();
    Journey.X().Click(tab->CentreX(), tab->CentreY());
    if (!shown(Journey.WaitForMap(shown, Limit)))
        return 2 * Limit;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long long JourneyResidentBytes(int Pid)
{
    std::ifstream status("/proc/" + std::to_string(Pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) != 0)
            continue;
        // Takes the number after "VmRSS:", which the kernel gives in units of 1024 bytes: "2048
        // kB" becomes 2097152. A process without that line, or one that is gone, gives 0.
        std::istringstream fields(line.substr(6));
        long long kilobytes = 0;
        fields >> kilobytes;
        return kilobytes * 1024;
    }
    return 0;
}
