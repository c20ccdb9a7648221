// A plug-in's page on the menu tab of the real program: the testing plug-in
// in the extensions folder and its page block appended to the shipped
// `MenuBinding` (one entry naming a function no plug-in has). The page shows
// one tool per function with the function's own drawn icon and its help as
// tool tip, the unknown entry is dropped, and a click on a tool opens the
// function's panel with its parameters. The shipped import page shows its
// two importers with their icons. A page's menu control (the Python
// console's switch) shows its value and runs its function.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <fstream>
#include <string>
#include <vector>

#include <wx/image.h>

#include "JourneySupport.h"

namespace
{

constexpr const char *kPage = "# Kelmo Testing plug-in page\n"
                              "  \"Testing\" \"\" \"Type:TAB\"\n"
                              "    \"Testing.Set Path\" \"VRN_MDLR_TESTING_SET_SAVE_FILES_PATH\" \"Type:REGULAR\"\n"
                              "    \"Testing.Save\" \"VRN_MDLR_TESTING_SAVE\" \"Type:REGULAR\"\n"
                              "    \"Testing.Missing\" \"VRN_MDLR_NO_SUCH_FUNCTION\" \"Type:REGULAR\"\n"
                              "    \"Testing.Load\" \"VRN_MDLR_TESTING_LOAD_GEOMETRY\" \"Type:REGULAR\"\n"
                              "    \"Testing.Transform\" \"VRN_MDLR_TESTING_TRANSFORM\" \"Type:REGULAR\"\n";

// The page's tools: the icon file drawn for the function and its help text
// (the tool tip the page must show).
struct PageTool {
    const char *Icon;
    const char *ToolTip;
};

const PageTool kTools[] = {
    {"KelmoDllTestingSetPathIcon.xpm",
     "Set the relative path for saving geometry files while running system testing by tst file.."},
    {"KelmoDllTestingSaveIcon.xpm",
     "Saves Geometry folder / given object to test geometry file, used while running system "
     "testing by tst file."},
    {"KelmoDllTestingLoadIcon.xpm",
     "Loads a given geometry file into the active scene while testing by a configuration file. "
     "Loaded files must lie in the data testing directory."},
    {"KelmoDllTestingTransformIcon.xpm",
     "Transform object, according to the type of transformation requested and the given "
     "parameters, used while running system testing by tst file."},
};

constexpr int kIconSize = 16; // the page's default icon size
constexpr int kTolerance = 48;

// The share of the icon's solid pixels (at the tool's icon size, where all
// four source pixels agree) that the shown tool has at the best placement
// inside its rectangle: 1 when the tool shows exactly that icon.
double IconMatch(const wxImage &Xpm, const wxImage &Shown)
{
    if (!Xpm.IsOk() || !Shown.IsOk() || Xpm.GetWidth() != 2 * kIconSize ||
        Shown.GetWidth() < kIconSize || Shown.GetHeight() < kIconSize)
        return 0.0;
    struct Solid {
        int X, Y;
        unsigned char R, G, B;
    };
    std::vector<Solid> solids;
    for (int y = 0; y < kIconSize; y++)
        for (int x = 0; x < kIconSize; x++) {
            bool same = true;
            for (int dy = 0; dy < 2; dy++)
                for (int dx = 0; dx < 2; dx++) {
                    const int sx = 2 * x + dx, sy = 2 * y + dy;
                    same = same && !(Xpm.HasMask() && Xpm.IsTransparent(sx, sy)) &&
                           Xpm.GetRed(sx, sy) == Xpm.GetRed(2 * x, 2 * y) &&
                           Xpm.GetGreen(sx, sy) == Xpm.GetGreen(2 * x, 2 * y) &&
                           Xpm.GetBlue(sx, sy) == Xpm.GetBlue(2 * x, 2 * y);
                }
            if (same)
                solids.push_back({x, y, Xpm.GetRed(2 * x, 2 * y), Xpm.GetGreen(2 * x, 2 * y),
                                  Xpm.GetBlue(2 * x, 2 * y)});
        }
    if (solids.empty())
        return 0.0;
    size_t best = 0;
    for (int oy = 0; oy + kIconSize <= Shown.GetHeight(); oy++)
        for (int ox = 0; ox + kIconSize <= Shown.GetWidth(); ox++) {
            size_t matched = 0;
            for (const Solid &pixel : solids)
                if (std::abs(Shown.GetRed(ox + pixel.X, oy + pixel.Y) - pixel.R) <= kTolerance &&
                    std::abs(Shown.GetGreen(ox + pixel.X, oy + pixel.Y) - pixel.G) <= kTolerance &&
                    std::abs(Shown.GetBlue(ox + pixel.X, oy + pixel.Y) - pixel.B) <= kTolerance)
                    matched++;
            best = std::max(best, matched);
        }
    return static_cast<double>(best) / static_cast<double>(solids.size());
}

// Pixels of the program's placeholder icon (its dark blue inside).
long PlaceholderPixels(const wxImage &Shown)
{
    long count = 0;
    for (int y = 0; y < Shown.GetHeight(); y++)
        for (int x = 0; x < Shown.GetWidth(); x++)
            if (std::abs(Shown.GetRed(x, y) - 0x1E) < 12 && std::abs(Shown.GetGreen(x, y) - 0x32) < 12 &&
                std::abs(Shown.GetBlue(x, y) - 0x73) < 12)
                count++;
    return count;
}

// Whether a panel label shows Name whole: the panel may break a long label
// into lines at its spaces, so a line break and a space count alike.
bool ShowsLabel(const std::string &Shown, const std::string &Name)
{
    if (Shown.size() != Name.size())
        return false;
    for (size_t i = 0; i < Shown.size(); i++) {
        const bool gap = (Shown[i] == ' ' || Shown[i] == '\n') && (Name[i] == ' ' || Name[i] == '\n');
        if (Shown[i] != Name[i] && !gap)
            return false;
    }
    return !Shown.empty();
}

// The labels of the map that show Name.
size_t LabelsShowing(const JourneyWidgetMap &Map, const std::string &Name)
{
    size_t count = 0;
    for (const JourneyWidget &widget : Map.Widgets())
        if (widget.Kind == "window" && widget.Class.find("wxStaticText") != std::string::npos &&
            ShowsLabel(widget.Text, Name))
            count++;
    return count;
}

// Waits for the panel titled Title to show every label of Labels and checks
// that it does; the map then.
JourneyWidgetMap ExpectPanel(KelmoJourney &Journey, const std::vector<std::string> &Labels,
                             const std::string &Title)
{
    JourneyWidgetMap map = Journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        for (const std::string &label : Labels)
            if (LabelsShowing(Map, label) == 0)
                return false;
        return Map.Find("window", Title) != nullptr;
    });
    for (const std::string &label : Labels)
        EXPECT_GE(LabelsShowing(map, label), 1u) << label << "\n" << map.Raw();
    EXPECT_NE(map.Find("window", Title), nullptr) << map.Raw();
    return map;
}

} // namespace

TEST(PluginPageJourney, APluginsPageShowsItsFunctionsWithTheirIconsAndToolTipsAndOpensTheirPanels)
{
    JourneyOptions options;
    options.TestMode = true;
    options.Plugins = {KELMO_TESTING_PLUGIN};
    options.MenuPages = kPage;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    ASSERT_NE(journey.MainWindow(), 0ul) << journey.Program().Err();

    // The page comes after the shipped pages; it is shown when its tab is clicked.
    JourneyWidgetMap map = journey.WaitForSteadyWidget("tab", "Testing");
    const JourneyWidget *tab = map.Find("tab", "Testing");
    ASSERT_NE(tab, nullptr) << map.Raw();
    journey.X().Click(tab->CentreX(), tab->CentreY());
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("tab*", "Testing") != nullptr && Map.Find("tool", kTools[3].ToolTip) != nullptr;
    });
    ASSERT_NE(map.Find("tab*", "Testing"), nullptr) << map.Raw();
    journey.Shot("journey_plugin_page");

    // One labelled tool per function, found by its tool tip, showing the
    // function's own icon; the entry of the unknown function is not there.
    for (const PageTool &expected : kTools) {
        SCOPED_TRACE(expected.Icon);
        const JourneyWidget *tool = map.Find("tool", expected.ToolTip);
        ASSERT_NE(tool, nullptr) << map.Raw();
        const wxImage shown = journey.WaitForSteadyPixels(*tool);
        const wxImage icon(std::string(KELMO_TESTING_PLUGIN_SOURCE) + "/" + expected.Icon,
                           wxBITMAP_TYPE_XPM);
        ASSERT_TRUE(icon.IsOk());
        EXPECT_GE(IconMatch(icon, shown), 0.9);
        EXPECT_LT(PlaceholderPixels(shown), 10);
    }
    for (const char *label : {"Set Path", "Save", "Load", "Transform"})
        EXPECT_NE(map.Find("window", label, "wxStaticText"), nullptr) << label;
    EXPECT_EQ(map.Find("window", "Missing", "wxStaticText"), nullptr) << map.Raw();

    // A click on Transform opens its panel: its title and its five parameters.
    const JourneyWidget *transform = map.Find("tool", kTools[3].ToolTip);
    journey.X().Click(transform->CentreX(), transform->CentreY());
    // Distinct first lines: each names one parameter (the three coordinates
    // by their second line).
    const std::vector<std::string> labels = {"Object", "Transformation type",
                                             "Transformation\n in X", "Transformation\n in y",
                                             "Transformation\n in z"};
    ExpectPanel(journey, labels, "Transform Object");
    journey.Shot("journey_plugin_transform_panel");
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}

// The import page as shipped: the picture, the grid and the text importers,
// each by its tool tip (the row's help) with its own drawn icon.
TEST(PluginPageJourney, TheShippedImportPageShowsItsImportersWithTheirIcons)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    ASSERT_NE(journey.MainWindow(), 0ul) << journey.Program().Err();
    const PageTool importers[] = {
        {"KelmoDllImportImage/KelmoDllImportImageIcon.xpm",
         "Images and movies can be imported and pasted onto:\n"
         "1. A rectangle sized by the user using ctrl-click-and-drag in the graphics window.\n"
         "2. A general simple closed 2D shape sketched using shift-click-and-drag in the graphics window.\n"
         "3. An existing 3D geometry (selected object).\n"
         "Imported images can then be scaled, tiled, flipped and translated over the target surface."},
        {"KelmoDllImportVTS/KelmoDllImportVTSIcon.xpm", "A function to import VTS (Para view) data."},
        {"KelmoDllImportText/KelmoDllImportTextIcon.xpm",
         "Text can be overlaid onto:\n"
         "1. A rectangle sized by the user using ctrl-click-and-drag in the graphics window.\n"
         "2. A general simple closed 2D shape sketched using shift-click-and-drag in the graphics window.\n"
         "3. An existing 3D geometry (selected surface).\n"
         "Text can be imported from a text (*.txt) file or typed freely once a region is selected.\n"
         "Text can be edited at any time: arrow keys move the cursor, arrow keys with Shift jump whole "
         "words, Enter forces a line break, ^a and ^e go to the beginning and end of the line, Home and "
         "End to the beginning and end of the text, ^s inserts a special (math) character, a left click "
         "on a character moves the cursor there, and Ctrl-Shift-left-click-and-drag selects a region of "
         "the text, after which changes of the font properties affect only that region."},
    };
    JourneyWidgetMap map = journey.ShowTab("Import");
    const JourneyWidget *tab = map.Find("tab", "Import");
    ASSERT_NE(tab, nullptr) << map.Raw();
    journey.X().Click(tab->CentreX(), tab->CentreY());
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        return Map.Find("tab*", "Import") != nullptr && Map.Find("tool", importers[1].ToolTip) != nullptr &&
               Map.Find("tool", importers[2].ToolTip) != nullptr;
    });
    journey.Shot("journey_import_page");
    for (const PageTool &expected : importers) {
        SCOPED_TRACE(expected.Icon);
        const JourneyWidget *tool = map.Find("tool", expected.ToolTip);
        ASSERT_NE(tool, nullptr) << map.Raw();
        const wxImage shown = journey.WaitForSteadyPixels(*tool);
        const wxImage icon(std::string(KELMO_PLUGINS_SOURCE) + "/" + expected.Icon, wxBITMAP_TYPE_XPM);
        ASSERT_TRUE(icon.IsOk());
        EXPECT_GE(IconMatch(icon, shown), 0.9);
        EXPECT_LT(PlaceholderPixels(shown), 10);
    }
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}

// The network plug-in's page as shipped (its block in the shipped
// `MenuBinding`): the one tool with the drawn icon and the help as tool tip;
// a click opens the panel with its six parameters.
TEST(PluginPageJourney, TheNetcomPageShowsItsToolAndOpensItsPanel)
{
    const char *const help =
        "Links two or more instances of the program, here or on other computers, so that "
        "geometry and viewing can be shared. Give this side a unique name, set the IP address "
        "and the port of the one server and press Apply to start it. Every client then uses its "
        "own unique name with the same address and port and presses Apply to connect to the "
        "server. Send, Recv. or No view updates decide whether this side leads the others' "
        "viewing, follows it or neither. Ctrl+left mouse adds a marker that every participant "
        "sees. Cancel closes the connection and ends the function.";
    JourneyOptions options;
    options.TestMode = true;
    options.Plugins = {KELMO_NETCOM_PLUGIN};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    JourneyWidgetMap map = journey.ShowTab("Netcom");
    const JourneyWidget *tab = map.Find("tab", "Netcom");
    ASSERT_NE(tab, nullptr) << map.Raw();
    journey.X().Click(tab->CentreX(), tab->CentreY());
    map = journey.WaitForSteadyWidget("tool", help);
    const JourneyWidget *tool = map.Find("tool", help);
    ASSERT_NE(tool, nullptr) << map.Raw();
    const wxImage shown = journey.WaitForSteadyPixels(*tool);
    const wxImage icon(std::string(KELMO_NETCOM_PLUGIN_SOURCE) + "/KelmoDllNetcomIcon.xpm",
                       wxBITMAP_TYPE_XPM);
    ASSERT_TRUE(icon.IsOk());
    EXPECT_GE(IconMatch(icon, shown), 0.9);
    EXPECT_LT(PlaceholderPixels(shown), 10);
    journey.Shot("journey_plugin_netcom_page");

    journey.X().Click(tool->CentreX(), tool->CentreY());
    const std::vector<std::string> labels = {"This side's\nname", "Server", "IP\nAddress",
                                             "Port\nNumber", "Geometry\nto send",
                                             "Sync View\nStatus"};
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        for (const std::string &label : labels)
            if (LabelsShowing(Map, label) == 0)
                return false;
        return true;
    });
    for (const std::string &label : labels)
        EXPECT_GE(LabelsShowing(map, label), 1u) << label << "\n" << map.Raw();
    journey.Shot("journey_plugin_netcom_panel");
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}

// The shipped page of a plug-in whose entry is a menu control (the Python
// console's switch, a text control): it shows the version chosen, and Return
// in it runs the switch, which says in the General Output that only Python 3
// is there.
TEST(PluginPageJourney, APluginsMenuControlShowsItsValueAndRunsItsFunction)
{
    JourneyOptions options;
    options.TestMode = true;
    options.Plugins = {KELMO_PYTHON_PLUGIN};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    ASSERT_NE(journey.MainWindow(), 0ul) << journey.Program().Err();

    JourneyWidgetMap map = journey.ShowTab("Python");
    const JourneyWidget *tab = map.Find("tab", "Python");
    ASSERT_NE(tab, nullptr) << map.Raw();
    journey.X().Click(tab->CentreX(), tab->CentreY());
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("tab*", "Python") != nullptr && Map.Find("window", "Python 3") != nullptr;
    });
    const JourneyWidget *control = map.Find("window", "Python 3");
    ASSERT_NE(control, nullptr) << map.Raw();
    EXPECT_NE(control->Class.find("wxTextCtrl"), std::string::npos) << control->Class;
    journey.Shot("journey_python_page");

    journey.X().Click(control->CentreX(), control->CentreY());
    journey.X().Key("Return");
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return !Map.TextContaining("Only Python 3 is available.").empty();
    });
    EXPECT_FALSE(map.TextContaining("Only Python 3 is available.").empty()) << map.Raw();
    // The runtime started in the program: nothing said it failed.
    EXPECT_EQ(journey.Program().Err().find("Failed to start Python"), std::string::npos)
        << journey.Program().Err();
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}

// The sand-art page as shipped: its one tool, found by the start of its
// help, with its own drawn icon.
TEST(PluginPageJourney, TheSandArtPageShowsItsToolWithItsIcon)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    JourneyWidgetMap map = journey.ShowTab("SandArt");
    const JourneyWidget *tab = map.Find("tab", "SandArt");
    ASSERT_NE(tab, nullptr) << map.Raw();
    journey.X().Click(tab->CentreX(), tab->CentreY());
    auto sandTool = [](const JourneyWidgetMap &Map) -> const JourneyWidget * {
        for (const JourneyWidget &w : Map.Widgets())
            if (w.Kind == "tool" && w.Text.rfind("Simulated Sand Art - create different kinds", 0) == 0)
                return &w;
        return nullptr;
    };
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        return Map.Find("tab*", "SandArt") != nullptr && sandTool(Map) != nullptr;
    });
    const JourneyWidget *tool = sandTool(map);
    ASSERT_NE(tool, nullptr) << map.Raw();
    const wxImage shown = journey.WaitForSteadyPixels(*tool);
    const wxImage icon(std::string(KELMO_PLUGINS_SOURCE) + "/KelmoDllSandArt/KelmoDllSandArtIcon.xpm",
                       wxBITMAP_TYPE_XPM);
    ASSERT_TRUE(icon.IsOk());
    EXPECT_GE(IconMatch(icon, shown), 0.9);
    EXPECT_LT(PlaceholderPixels(shown), 10);
    journey.Shot("journey_sandart_page");
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}

// The sand art on meshes shares the sand-art page: its tool, found by the
// start of its help, shows its own drawn icon.
TEST(PluginPageJourney, TheSandArtPageShowsTheSandArt3DToolWithItsIcon)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    JourneyWidgetMap map = journey.ShowTab("SandArt");
    const JourneyWidget *tab = map.Find("tab", "SandArt");
    ASSERT_NE(tab, nullptr) << map.Raw();
    journey.X().Click(tab->CentreX(), tab->CentreY());
    auto tool3D = [](const JourneyWidgetMap &Map) -> const JourneyWidget * {
        for (const JourneyWidget &w : Map.Widgets())
            if (w.Kind == "tool" && w.Text.rfind("Simulated Sand Art 3D - create different kinds", 0) == 0)
                return &w;
        return nullptr;
    };
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        return Map.Find("tab*", "SandArt") != nullptr && tool3D(Map) != nullptr;
    });
    const JourneyWidget *tool = tool3D(map);
    ASSERT_NE(tool, nullptr) << map.Raw();
    const wxImage shown = journey.WaitForSteadyPixels(*tool);
    const wxImage icon(std::string(KELMO_PLUGINS_SOURCE) + "/KelmoDllSandArt3D/KelmoDllSandArt3DIcon.xpm",
                       wxBITMAP_TYPE_XPM);
    ASSERT_TRUE(icon.IsOk());
    EXPECT_GE(IconMatch(icon, shown), 0.9);
    EXPECT_LT(PlaceholderPixels(shown), 10);
    journey.Shot("journey_sandart3d_page");
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}

// The kinematics page as shipped: its one tool with the drawn icon and the
// row's help as tool tip; a click opens the panel with its grids' controls.
TEST(PluginPageJourney, TheKinematicsPageShowsItsToolAndOpensItsPanel)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const std::string help = "Kinematics simulator to solve 2D and 3D distance/contact/angle/etc.\n";
    JourneyWidgetMap map = journey.ShowTab("Kinematics");
    const JourneyWidget *tab = map.Find("tab", "Kinematics");
    ASSERT_NE(tab, nullptr) << map.Raw();
    journey.X().Click(tab->CentreX(), tab->CentreY());
    const JourneyWidget *tool = nullptr;
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        for (const JourneyWidget &w : Map.Widgets())
            if (w.Kind == "tool" && w.Text.rfind(help, 0) == 0)
                return true;
        return false;
    });
    for (const JourneyWidget &w : map.Widgets())
        if (w.Kind == "tool" && w.Text.rfind(help, 0) == 0)
            tool = &w;
    ASSERT_NE(tool, nullptr) << map.Raw();
    const wxImage shown = journey.WaitForSteadyPixels(*tool);
    const wxImage icon(std::string(KELMO_PLUGINS_SOURCE) + "/KelmoDllKinematics/KelmoDllKinematicsIcon.xpm",
                       wxBITMAP_TYPE_XPM);
    ASSERT_TRUE(icon.IsOk());
    EXPECT_GE(IconMatch(icon, shown), 0.9);
    EXPECT_LT(PlaceholderPixels(shown), 10);
    journey.Shot("journey_kinematics_page");

    journey.X().Click(tool->CentreX(), tool->CentreY());
    const std::vector<std::string> labels = {"Point\nCoords.", "Constraint\nType", "Minimum\nDomain",
                                             "Solution\nset's pt"};
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        for (const std::string &label : labels)
            if (LabelsShowing(Map, label) == 0)
                return false;
        return true;
    });
    for (const std::string &label : labels)
        EXPECT_GE(LabelsShowing(map, label), 1u) << label << "\n" << map.Raw();
    journey.Shot("journey_kinematics_panel");
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}

// The Hoberman page as shipped: its one tool with the drawn icon and the
// row's help as tool tip; a click opens the panel with the type choice and
// the scissor controls.
TEST(PluginPageJourney, TheHobermanPageShowsItsToolAndOpensItsPanel)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const std::string help = "Creates a 2D Hoberman-like general expanding structure";
    JourneyWidgetMap map = journey.ShowTab("Hoberman");
    const JourneyWidget *tab = map.Find("tab", "Hoberman");
    ASSERT_NE(tab, nullptr) << map.Raw();
    journey.X().Click(tab->CentreX(), tab->CentreY());
    const JourneyWidget *tool = nullptr;
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        for (const JourneyWidget &w : Map.Widgets())
            if (w.Kind == "tool" && w.Text.rfind(help, 0) == 0)
                return true;
        return false;
    });
    for (const JourneyWidget &w : map.Widgets())
        if (w.Kind == "tool" && w.Text.rfind(help, 0) == 0)
            tool = &w;
    ASSERT_NE(tool, nullptr) << map.Raw();
    const wxImage shown = journey.WaitForSteadyPixels(*tool);
    const wxImage icon(std::string(KELMO_PLUGINS_SOURCE) + "/KelmoDllHoberman/KelmoDllHobermanIcon.xpm",
                       wxBITMAP_TYPE_XPM);
    ASSERT_TRUE(icon.IsOk());
    EXPECT_GE(IconMatch(icon, shown), 0.9);
    EXPECT_LT(PlaceholderPixels(shown), 10);
    journey.Shot("journey_hoberman_page");

    journey.X().Click(tool->CentreX(), tool->CentreY());
    const std::vector<std::string> labels = {"Hober\nType", "Pins Holes\nDiams", "Scissor\nRound Rad"};
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        for (const std::string &label : labels)
            if (LabelsShowing(Map, label) == 0)
                return false;
        return true;
    });
    for (const std::string &label : labels)
        EXPECT_GE(LabelsShowing(map, label), 1u) << label << "\n" << map.Raw();
    journey.Shot("journey_hoberman_panel");
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}

// The two-contact page as shipped: its one tool with the drawn icon and the
// row's help as tool tip; a click opens the panel with its buttons.
TEST(PluginPageJourney, TheTwoContactPageShowsItsToolAndOpensItsPanel)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const std::string help = "Compute two contact motion between moving curve and obstacle curves.";
    JourneyWidgetMap map = journey.ShowTab("TwoContact");
    const JourneyWidget *tab = map.Find("tab", "TwoContact");
    ASSERT_NE(tab, nullptr) << map.Raw();
    journey.X().Click(tab->CentreX(), tab->CentreY());
    const JourneyWidget *tool = nullptr;
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        for (const JourneyWidget &w : Map.Widgets())
            if (w.Kind == "tool" && w.Text.rfind(help, 0) == 0)
                return true;
        return false;
    });
    for (const JourneyWidget &w : map.Widgets())
        if (w.Kind == "tool" && w.Text.rfind(help, 0) == 0)
            tool = &w;
    ASSERT_NE(tool, nullptr) << map.Raw();
    const wxImage shown = journey.WaitForSteadyPixels(*tool);
    const wxImage icon(std::string(KELMO_PLUGINS_SOURCE) + "/KelmoDllTwoContact/KelmoDllTwoContactIcon.xpm",
                       wxBITMAP_TYPE_XPM);
    ASSERT_TRUE(icon.IsOk());
    EXPECT_GE(IconMatch(icon, shown), 0.9);
    EXPECT_LT(PlaceholderPixels(shown), 10);
    journey.Shot("journey_twocontact_page");

    journey.X().Click(tool->CentreX(), tool->CentreY());
    const std::vector<std::string> labels = {"Moving Curve", "Tolerances", "Translation\n(X,Y,Z)"};
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        for (const std::string &label : labels)
            if (LabelsShowing(Map, label) == 0)
                return false;
        return true;
    });
    for (const std::string &label : labels)
        EXPECT_GE(LabelsShowing(map, label), 1u) << label << "\n" << map.Raw();
    journey.Shot("journey_twocontact_panel");
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}

// The shape-art pages as shipped: each function's tool, found by a phrase of
// its help (the tool tip), with its own drawn icon; the all-modes tool of
// the impossible page opens its panel with the mode list.
namespace
{

struct ShapeArtTool {
    const char *Icon;
    const char *Phrase;
};

std::vector<const JourneyWidget *> ToolsByPhrase(const JourneyWidgetMap &Map,
                                                  const std::vector<ShapeArtTool> &Tools)
{
    std::vector<const JourneyWidget *> found;
    for (const ShapeArtTool &t : Tools) {
        const JourneyWidget *match = nullptr;
        for (const JourneyWidget &w : Map.Widgets())
            if (w.Kind == "tool" && w.Text.find(t.Phrase) != std::string::npos)
                match = &w;
        found.push_back(match);
    }
    return found;
}

void CheckShapeArtPage(const char *Tab, const std::vector<ShapeArtTool> &Tools, const char *Shot,
                       const char *OpenPhrase, const char *PanelLabel)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    JourneyWidgetMap map = journey.ShowTab(Tab);
    const JourneyWidget *tab = map.Find("tab", Tab);
    ASSERT_NE(tab, nullptr) << map.Raw();
    journey.X().Click(tab->CentreX(), tab->CentreY());
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        const std::vector<const JourneyWidget *> tools = ToolsByPhrase(Map, Tools);
        return Map.Find("tab*", Tab) != nullptr &&
               std::find(tools.begin(), tools.end(), nullptr) == tools.end();
    });
    const std::vector<const JourneyWidget *> tools = ToolsByPhrase(map, Tools);
    for (size_t i = 0; i < Tools.size(); i++) {
        SCOPED_TRACE(Tools[i].Icon);
        ASSERT_NE(tools[i], nullptr) << map.Raw();
        const wxImage shown = journey.WaitForSteadyPixels(*tools[i]);
        const wxImage icon(std::string(KELMO_PLUGINS_SOURCE) + "/" + Tools[i].Icon, wxBITMAP_TYPE_XPM);
        ASSERT_TRUE(icon.IsOk());
        EXPECT_GE(IconMatch(icon, shown), 0.9);
        EXPECT_LT(PlaceholderPixels(shown), 10);
    }
    journey.Shot(Shot);
    if (OpenPhrase != nullptr) {
        const JourneyWidget *open = ToolsByPhrase(map, {{"", OpenPhrase}})[0];
        ASSERT_NE(open, nullptr) << map.Raw();
        journey.X().Click(open->CentreX(), open->CentreY());
        map = journey.WaitForMap([&](const JourneyWidgetMap &Map) { return LabelsShowing(Map, PanelLabel) > 0; });
        EXPECT_GE(LabelsShowing(map, PanelLabel), 1u) << map.Raw();
        journey.Shot((std::string(Shot) + "_panel").c_str());
    }
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}

} // namespace

TEST(PluginPageJourney, TheImpossiblePageShowsItsSevenToolsAndOpensTheAllModesPanel)
{
    CheckShapeArtPage(
        "Impossible",
        {{"KelmoDllImpossible/KelmoDllImpossibleAllIcon.xpm", "Interactive editing of so called"},
         {"KelmoDllImpossible/KelmoDllImpossibleLineIcon.xpm", "Local line deformation mode where the user control-left"},
         {"KelmoDllImpossible/KelmoDllImpossibleEucPtIcon.xpm", "either in Euclidean 3D space"},
         {"KelmoDllImpossible/KelmoDllImpossibleGdscPtIcon.xpm", "using\ngeodesic distance over the model"},
         {"KelmoDllImpossible/KelmoDllImpossibleLinearIcon.xpm", "Global linear deformation mode that applies a depth skewing\ntransformation"},
         {"KelmoDllImpossible/KelmoDllImpossibleConicIcon.xpm", "Global conic deformation mode that applies a depth deformation\ntransformation around"},
         {"KelmoDllImpossible/KelmoDllImpossibleViewScaleIcon.xpm", "Non linear scaling of the model in question in the view direction.\nMouse"}},
        "journey_impossible_page", "Interactive editing of so called", "Edit Mode");
}

TEST(PluginPageJourney, TheAnimationsPageShowsItsTwoTools)
{
    CheckShapeArtPage(
        "Animations",
        {{"KelmoDllAnimations/KelmoDllAnimationsExplosionIcon.xpm", "Animate an explosion of the selected object"},
         {"KelmoDllAnimations/KelmoDllAnimationsMeltingIcon.xpm", "Animate the melting of the selected object"}},
        "journey_animations_page", nullptr, nullptr);
}

// The shape-art pages as shipped: each tool, found by the start of its
// help, with its own drawn icon.
TEST(PluginPageJourney, TheShapeArtPagesShowTheirToolsWithTheirIcons)
{
    const struct {
        const char *Page, *Help, *Icon, *Shot;
    } pages[] = {
        {"WireDither", "Dithering by 3D lines: receives two images",
         "/KelmoDllWireDither/KelmoDllWireDitherIcon.xpm", "journey_wiredither_page"},
        {"OrthoLetters", "Computes Ortho-Letters:  Letters that are completely different",
         "/KelmoDllOrthoLetters/KelmoDllOrthoLettersIcon.xpm", "journey_ortholetters_page"},
    };
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    for (const auto &page : pages) {
        JourneyWidgetMap map = journey.ShowTab(page.Page);
        const JourneyWidget *tab = map.Find("tab", page.Page);
        ASSERT_NE(tab, nullptr) << page.Page << "\n" << map.Raw();
        journey.X().Click(tab->CentreX(), tab->CentreY());
        auto toolOf = [&](const JourneyWidgetMap &Map) -> const JourneyWidget * {
            for (const JourneyWidget &w : Map.Widgets())
                if (w.Kind == "tool" && w.Text.rfind(page.Help, 0) == 0)
                    return &w;
            return nullptr;
        };
        map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
            return Map.Find("tab*", page.Page) != nullptr && toolOf(Map) != nullptr;
        });
        const JourneyWidget *tool = toolOf(map);
        ASSERT_NE(tool, nullptr) << page.Page << "\n" << map.Raw();
        const wxImage shown = journey.WaitForSteadyPixels(*tool);
        const wxImage icon(std::string(KELMO_PLUGINS_SOURCE) + page.Icon, wxBITMAP_TYPE_XPM);
        ASSERT_TRUE(icon.IsOk()) << page.Icon;
        EXPECT_GE(IconMatch(icon, shown), 0.9) << page.Page;
        EXPECT_LT(PlaceholderPixels(shown), 10) << page.Page;
        journey.Shot(page.Shot);
    }
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}

// The spatial page: the hand tracker and the spatial user interface, each
// with its drawn icon and its help as tool tip; a click on the tracker opens
// its panel with its Start/Stop button and settings.
TEST(PluginPageJourney, TheSpatialPageShowsItsToolsAndOpensTheTracker)
{
    JourneyOptions options;
    options.TestMode = true;
    options.Plugins = {KELMO_LEAP_MOTION_PLUGIN, KELMO_SPATIAL_UI_PLUGIN};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    struct Tool {
        const char *Icon;
        const char *Help;
    };
    const Tool tools[] = {
        {"/KelmoDllLeapMotion/KelmoDllLeapMotionInputIcon.xpm", "Get input from Leap Motion, to be interpreted"},
        {"/KelmoDllSpatialUI/KelmoDllSpatialUIIcon.xpm", "Operate Kelmo by hand gestures instead of the mouse."},
    };
    JourneyWidgetMap map = journey.ShowTab("Spatial");
    const JourneyWidget *tab = map.Find("tab", "Spatial");
    ASSERT_NE(tab, nullptr) << map.Raw();
    journey.X().Click(tab->CentreX(), tab->CentreY());
    auto toolOf = [](const JourneyWidgetMap &Map, const char *Help) -> const JourneyWidget * {
        for (const JourneyWidget &w : Map.Widgets())
            if (w.Kind == "tool" && w.Text.rfind(Help, 0) == 0)
                return &w;
        return nullptr;
    };
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        return toolOf(Map, tools[0].Help) != nullptr && toolOf(Map, tools[1].Help) != nullptr;
    });
    for (const Tool &t : tools) {
        const JourneyWidget *tool = toolOf(map, t.Help);
        ASSERT_NE(tool, nullptr) << t.Help << "\n" << map.Raw();
        const wxImage shown = journey.WaitForSteadyPixels(*tool);
        const wxImage icon(std::string(KELMO_PLUGINS_SOURCE) + t.Icon, wxBITMAP_TYPE_XPM);
        ASSERT_TRUE(icon.IsOk()) << t.Icon;
        EXPECT_GE(IconMatch(icon, shown), 0.9) << t.Icon;
        EXPECT_LT(PlaceholderPixels(shown), 10) << t.Icon;
    }
    journey.Shot("journey_spatial_page");

    const JourneyWidget *tracker = toolOf(map, tools[0].Help);
    journey.X().Click(tracker->CentreX(), tracker->CentreY());
    const std::vector<std::string> labels = {"Event\nDelay", "Sensitivity", "Device\nElevation\nCenter"};
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        for (const std::string &label : labels)
            if (LabelsShowing(Map, label) == 0)
                return false;
        return true;
    });
    for (const std::string &label : labels)
        EXPECT_GE(LabelsShowing(map, label), 1u) << label << "\n" << map.Raw();
    journey.Shot("journey_spatial_tracker_panel");

    // The spatial user interface finds its shipped menus: its panel opens
    // and stays (a missing configuration would cancel it).
    const JourneyWidget *ui = toolOf(map, tools[1].Help);
    ASSERT_NE(ui, nullptr) << map.Raw();
    journey.X().Click(ui->CentreX(), ui->CentreY());
    const std::vector<std::string> uiLabels = {"Training\nMode", "Cursors'\nScale\nFactor"};
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        for (const std::string &label : uiLabels)
            if (LabelsShowing(Map, label) == 0)
                return false;
        return true;
    });
    for (const std::string &label : uiLabels)
        EXPECT_GE(LabelsShowing(map, label), 1u) << label << "\n" << map.Raw();
    // A function without its menus cancels itself right after its first
    // call; this one's panel is still there a moment later.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    map = journey.Map();
    for (const std::string &label : uiLabels)
        EXPECT_GE(LabelsShowing(map, label), 1u) << label << "\n" << map.Raw();
    journey.Shot("journey_spatial_ui_panel");
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}

// The AM simulation page as shipped: its one tool with the drawn icon and the
// row's help as tool tip; a click opens the panel with its player and tables.
TEST(PluginPageJourney, TheAMSimulationPageShowsItsToolAndOpensItsPanel)
{
    const PageTool simulator = {
        "KelmoDllAMSim/KelmoDllAMSimIcon.xpm",
        "Simulation for additive manufacturing (AM) process - simulate the 3D printing by creating "
        "swept cylindrical geometry for all motions in the NC G-code file.  Supports different "
        "materials (via tool specification of t1 to t8) at different color transparency and "
        "relative AM speed."};
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    ASSERT_NE(journey.MainWindow(), 0ul) << journey.Program().Err();
    JourneyWidgetMap map = journey.ShowTab("AM Simulation");
    const JourneyWidget *tab = map.Find("tab", "AM Simulation");
    ASSERT_NE(tab, nullptr) << map.Raw();
    journey.X().Click(tab->CentreX(), tab->CentreY());
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        return Map.Find("tab*", "AM Simulation") != nullptr &&
               Map.Find("tool", simulator.ToolTip) != nullptr;
    });
    journey.Shot("journey_am_sim_page");
    const JourneyWidget *tool = map.Find("tool", simulator.ToolTip);
    ASSERT_NE(tool, nullptr) << map.Raw();
    const wxImage shown = journey.WaitForSteadyPixels(*tool);
    const wxImage icon(std::string(KELMO_PLUGINS_SOURCE) + "/" + simulator.Icon, wxBITMAP_TYPE_XPM);
    ASSERT_TRUE(icon.IsOk());
    EXPECT_GE(IconMatch(icon, shown), 0.9);
    EXPECT_LT(PlaceholderPixels(shown), 10);

    journey.X().Click(tool->CentreX(), tool->CentreY());
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return LabelsShowing(Map, "NC AM File") > 0 && LabelsShowing(Map, "Disp Props") > 0;
    });
    for (const char *label : {"NC AM File", "Disp Props", "Scale XYZ"})
        EXPECT_GE(LabelsShowing(map, label), 1u) << label << "\n" << map.Raw();
    // The player's buttons sit in a box titled by its parameter.
    EXPECT_NE(map.Find("window", "Animation Control", "wxStaticBox"), nullptr) << map.Raw();
    journey.Shot("journey_am_sim_panel");
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}

// The 3D puzzles page as shipped: its four tools, each with its own drawn
// icon and found by the start of its help; the slotted tube's tool opens its
// panel with the maze's controls.
TEST(PluginPageJourney, ThePuzzlesPageShowsItsFourToolsAndOpensTheSlottedTube)
{
    const struct {
        const char *Icon;
        const char *HelpStart;
    } tools[] = {
        {"KelmoDllPuzzles/KelmoDllPuzzlesLinearSliceIcon.xpm",
         "Creates a two piece 3D puzzle from the provided polygonal object.\n\nSelect a polygonal "
         "object, and two slicing surfaces"},
        {"KelmoDllPuzzles/KelmoDllPuzzlesRoundedSliceIcon.xpm",
         "Creates a two piece 3D puzzle from the provided polygonal object.\n\nSelect a polygonal "
         "object, and two surfaces will appear"},
        {"KelmoDllPuzzles/KelmoDllPuzzlesCustomSliceIcon.xpm",
         "Creates a two piece 3D puzzle from a provided object.\n\nSelect a polygonal object"},
        {"KelmoDllPuzzles/KelmoDllPuzzlesSlottedTubeIcon.xpm",
         "Creates a two piece 3D puzzle from a provided object.\n\nIn this puzzle mode, The object "
         "will be cut into two pieces connected by a maze tube."},
    };
    auto toolStarting = [](const JourneyWidgetMap &Map, const char *Start) -> const JourneyWidget * {
        for (const JourneyWidget &w : Map.Widgets())
            if (w.Kind == "tool" && w.Text.rfind(Start, 0) == 0)
                return &w;
        return nullptr;
    };
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    JourneyWidgetMap map = journey.ShowTab("3D Puzzles");
    const JourneyWidget *tab = map.Find("tab", "3D Puzzles");
    ASSERT_NE(tab, nullptr) << map.Raw();
    journey.X().Click(tab->CentreX(), tab->CentreY());
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        return Map.Find("tab*", "3D Puzzles") != nullptr && toolStarting(Map, tools[3].HelpStart) != nullptr;
    });
    journey.Shot("journey_puzzles_page");
    for (const auto &expected : tools) {
        SCOPED_TRACE(expected.Icon);
        const JourneyWidget *tool = toolStarting(map, expected.HelpStart);
        ASSERT_NE(tool, nullptr) << map.Raw();
        const wxImage shown = journey.WaitForSteadyPixels(*tool);
        const wxImage icon(std::string(KELMO_PLUGINS_SOURCE) + "/" + expected.Icon, wxBITMAP_TYPE_XPM);
        ASSERT_TRUE(icon.IsOk());
        EXPECT_GE(IconMatch(icon, shown), 0.9);
        EXPECT_LT(PlaceholderPixels(shown), 10);
    }
    const JourneyWidget *tube = toolStarting(map, tools[3].HelpStart);
    journey.X().Click(tube->CentreX(), tube->CentreY());
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return LabelsShowing(Map, "Rows\nnumber") > 0 && LabelsShowing(Map, "Tube Radius") > 0;
    });
    for (const char *label : {"Shift\nVector", "Rows\nnumber", "Columns\nnumber", "Tube Radius"})
        EXPECT_GE(LabelsShowing(map, label), 1u) << label << "\n" << map.Raw();
    journey.Shot("journey_puzzles_slotted_tube_panel");
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}

// The plug-in the kit's README writes out whole, built from the README's text
// and given the README's page block: its page shows its one tool with its
// drawn icon and help, and the tool opens the function's panel.
TEST(PluginPageJourney, ReadmeExampleJourney)
{
    std::ifstream pageFile(KELMO_README_EXAMPLE_PAGE);
    std::stringstream page;
    page << pageFile.rdbuf();
    ASSERT_NE(page.str().find("VRN_MDLR_EXAMPLE_SPHERE"), std::string::npos) << page.str();
    JourneyOptions options;
    options.TestMode = true;
    options.Plugins = {KELMO_README_EXAMPLE};
    options.MenuPages = page.str();
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    ASSERT_NE(journey.MainWindow(), 0ul) << journey.Program().Err();

    constexpr const char *kHelp = "A sphere of the given radius about the origin.";
    JourneyWidgetMap map = journey.WaitForSteadyWidget("tab", "Example");
    const JourneyWidget *tab = map.Find("tab", "Example");
    ASSERT_NE(tab, nullptr) << map.Raw();
    journey.X().Click(tab->CentreX(), tab->CentreY());
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        return Map.Find("tab*", "Example") != nullptr && Map.Find("tool", kHelp) != nullptr;
    });
    const JourneyWidget *tool = map.Find("tool", kHelp);
    ASSERT_NE(tool, nullptr) << map.Raw();
    const wxImage shown = journey.WaitForSteadyPixels(*tool);
    const wxImage icon(std::string(KELMO_README_EXAMPLE_ICON), wxBITMAP_TYPE_XPM);
    ASSERT_TRUE(icon.IsOk());
    EXPECT_GE(IconMatch(icon, shown), 0.9);
    EXPECT_LT(PlaceholderPixels(shown), 10);
    EXPECT_NE(map.Find("window", "Sphere", "wxStaticText"), nullptr) << map.Raw();
    journey.Shot("journey_readme_example_page");

    journey.X().Click(tool->CentreX(), tool->CentreY());
    ExpectPanel(journey, {"Name", "Sphere radius", "Rational"}, "Make a sphere");
    journey.Shot("journey_readme_example_panel");
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}
