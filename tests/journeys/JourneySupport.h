// Journeys: the real program, as shipped, driven the way a person uses it.
//
// A KelmoJourney starts build/Kelmo on a fresh home folder with the shipped
// configuration (KelmoData/Kelmo.cfg of the build tree). Only its data folders
// are written out as absolute paths, so the program can be started from the
// test; the extensions folder is an empty one of the journey's own unless
// the journey asks for the shipped plug-ins, and the temporary folder is the
// journey's own. Test mode is off unless asked for, so boxes really show; a
// box is a further top-level window of the program.
//
// Input goes through the X server (XDisplay); what is shown is read back as
// pixels and as the program's widget map (labels, tabs, tools, tree items and
// texts with their places on the screen; see Kelmo/App/VrnDspWidgetMap.h).
// Every wait is for a condition, bounded by a timeout.
#ifndef KELMO_TESTS_JOURNEY_SUPPORT_H
#define KELMO_TESTS_JOURNEY_SUPPORT_H

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <wx/image.h>

#include "BaseTestSupport.h"
#include "ProgramTestSupport.h"

// One line of the widget map.
struct JourneyWidget {
    std::string Kind; // toplevel, window, window* (checked), tab, tab* (the page shown),
                      // tool, item, item* (selected), cell (of a grid)
    int X = 0, Y = 0, Width = 0, Height = 0; // screen pixels
    std::string Class;                       // toolkit class "/" window name (owner for inner items)
    std::string Text;

    int CentreX() const { return X + Width / 2; }
    int CentreY() const { return Y + Height / 2; }
};

class JourneyWidgetMap
{
  public:
    explicit JourneyWidgetMap(const std::string &Text);
    const std::vector<JourneyWidget> &Widgets() const { return Items; }
    // The first widget whose kind starts with Kind, whose text equals Text and
    // whose class contains ClassPart; null when none.
    const JourneyWidget *Find(const std::string &Kind, const std::string &Text,
                              const std::string &ClassPart = "") const;
    // The first tree item whose text starts with Prefix; null when none.
    const JourneyWidget *ItemStartingWith(const std::string &Prefix) const;
    // The whole text of the first window whose text contains Part (an output
    // window by a line it shows); empty when none.
    std::string TextContaining(const std::string &Part) const;
    // Texts of every widget whose kind starts with Kind (and class contains ClassPart).
    std::vector<std::string> Texts(const std::string &Kind, const std::string &ClassPart = "") const;
    // The largest widget whose class contains ClassPart; null when none.
    const JourneyWidget *Largest(const std::string &ClassPart) const;
    const std::string &Raw() const { return Source; }

  private:
    std::vector<JourneyWidget> Items;
    std::string Source;
};

struct JourneyOptions {
    bool TestMode = false;          // KELMO_TEST_MODE=1: boxes log and answer themselves
    bool ShippedExtensions = false; // the build tree's plug-ins instead of an empty folder
    std::vector<std::string> Arguments;   // after the configuration file
    std::vector<std::string> Environment; // further "NAME=value" entries
    // Plug-in files copied into the journey's extensions folder (under their
    // own names), and triplet lines appended at the end of `MenuBinding`, as
    // a plug-in's page block is.
    std::vector<std::string> Plugins;
    std::string MenuPages;
};

class KelmoJourney
{
  public:
    static constexpr double kStartSeconds = 60.0;
    // Where the pointer rests before a journey starts: below and right of
    // every window the program opens on the 1600 x 1200 test screen.
    static constexpr int kRestX = 1590, kRestY = 1190;
    static constexpr double kStepSeconds = 20.0;

    explicit KelmoJourney(JourneyOptions Options = {});
    ~KelmoJourney();

    // Starts the program and waits until its main window is shown. True also
    // when it never came but another window of the program (a box holding the
    // start-up) is shown; false when neither or when the program ended.
    // Once the program has ended it can be started again on the same home
    // folder.
    bool Start();

    const std::string &HomeFolder() const { return Folder.Path; }
    // The configuration file the program was started with.
    const std::string &ConfigPath() const { return Config; }
    ChildProgram &Program() { return *Child; }
    XDisplay &X() { return Display; }
    XDisplay::WindowId MainWindow();
    // The program's shown top-level windows other than its main window.
    std::vector<XDisplay::TopWindow> OtherWindows();

    // The widget map as the program writes it now.
    JourneyWidgetMap Map();
    // Waits until Condition holds for the map; the last map read.
    JourneyWidgetMap WaitForMap(const std::function<bool(const JourneyWidgetMap &)> &Condition,
                                double Seconds = kStepSeconds);
    // Waits until a widget (as JourneyWidgetMap::Find) is shown at the same
    // place in the maps read over 0.1 s (times TestTimeScale()), so a click
    // lands on it after the layout has settled; the last map read.
    JourneyWidgetMap WaitForSteadyWidget(const std::string &Kind, const std::string &Text,
                                         const std::string &ClassPart = "",
                                         double Seconds = kStepSeconds);
    // Waits for the menu tab's page tab Tab and, while it lies past the
    // visible end of its tab row (more pages than the row holds), presses
    // the row's right scroll arrow as a person would; the map with the tab
    // shown whole. A tab never brought into view stays past the end, so a
    // click on it fails the journey's next check.
    JourneyWidgetMap ShowTab(const std::string &Tab);
    // Waits until a shown window of the program has Title; its id or 0.
    XDisplay::WindowId WaitForWindow(const std::string &Title, double Seconds = kStepSeconds);

    // The main window's pixels, also saved as Testing/screenshots/<Name>.png.
    wxImage Shot(const std::string &Name);
    // The pixels of a widget's rectangle.
    wxImage Pixels(const JourneyWidget &Widget);
    // Waits until Region's pixels stay the same for two reads in a row,
    // 0.1 s times TestTimeScale() apart.
    wxImage WaitForSteadyPixels(const JourneyWidget &Region, double Seconds = kStepSeconds);

    // Closes the main window as a window manager would and waits for the end;
    // the exit status, or nothing when the program did not end.
    std::optional<int> Close(double Seconds = kStepSeconds);

  private:
    // First: the private screen must exist before the display connection.
    bool PrivateScreen;
    JourneyOptions Options;
    TempFolder Folder;
    std::string Config;
    std::string MapPath;
    std::unique_ptr<ChildProgram> Child;
    XDisplay Display;
    XDisplay::WindowId Main = 0;
};

// Waits until Condition holds, polling, for Seconds times TestTimeScale();
// the last value of Condition.
bool JourneyWaitUntil(const std::function<bool()> &Condition, double Seconds);

// The number of pixels that differ (by more than a small tolerance in any
// channel) between two images of the same size; -1 when the sizes differ.
long JourneyChangedPixels(const wxImage &Before, const wxImage &After);

// Waits until a top-level window (a dialog) shows the same pixels twice in a
// row: drawn whole, it takes typed keys.
bool JourneyWaitForSteadyWindow(KelmoJourney &Journey, XDisplay::WindowId Window);

// Types Text into the dialog Window once it is drawn whole and presses
// Return once the text shows (again, up to three times, while the dialog
// stays); false when the dialog never stood still or never got the keyboard.
bool JourneyTypeIntoDialog(KelmoJourney &Journey, XDisplay::WindowId Window, const std::string &Text);

// The newest top-level window besides the main one, once there is one; 0
// when none came.
XDisplay::WindowId JourneyWaitForOtherWindow(KelmoJourney &Journey);

// Asks the main window to close, answers "No" to each question whether to
// save (unsaved scenes, then each unsaved script), and waits for the program
// to end with 0. Asked, when given, gets the widgets of every question.
bool JourneyQuitAnsweringNo(KelmoJourney &Journey, std::string &Failure,
                            std::optional<JourneyWidgetMap> *Asked = nullptr);

#endif
