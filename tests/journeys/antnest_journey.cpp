// The Ant Nest on the real program: -T opens its pane; a real slider and a
// modelling function dragged from the pane's menu tab onto the canvas and
// wired by two clicks put the function's square into the scene; dragging
// the slider's thumb changes the square, and the view shows the change once
// the pane is closed. The canvas shot is kept as journey_antnest_wired.
// A document named on the command line opens in the pane with its graph,
// and its function's result comes into the scene (journey_antnest_document).
// Documents of real plug-in functions read without their geometry get every
// object back; a right click on a function with a result opens its object's
// property submenu (journey_antnest_popup, journey_antnest_result_submenu).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <wx/image.h>
#include <wx/utils.h>

#include "BaseTestSupport.h"
#include "JourneySupport.h"

namespace
{

constexpr const char *kPage = "# Ant Nest fixture page\n"
                              "  \"AN Fixture\" \"\" \"Type:TAB, WindowType:ANTNEST\"\n"
                              "    \"AN Fixture.Square\" \"VRN_MDLR_FIXTURE_SQUARE\" "
                              "\"Type:REGULAR, WindowType:ANTNEST\"\n";

// Where the components are dropped (screen pixels; the pane floats at the
// screen's upper left) and the layout that follows from it: a real slider
// is 130 wide, its thumb starts mid-track (value 0 of -50..50) and its output
// sits halfway down its 56-pixel body; a function with an icon and one input
// is 125 wide and 50 high, its input 25 below its top.
constexpr int kSliderX = 300, kSliderY = 400;
constexpr int kSliderOutputX = kSliderX + 130, kSliderOutputY = kSliderY + 28;
constexpr int kThumbX = kSliderX + 65, kThumbY = kSliderY + 22;
constexpr int kFunctionX = 700, kFunctionY = 400;
constexpr int kFunctionInputY = kFunctionY + 25;

// Clicks a tab (by its text) whose page shows a tool whose text holds ToolText;
// the tool, or null.
const JourneyWidget *ShowTool(KelmoJourney &Journey, JourneyWidgetMap &Map, const std::string &Tab,
                              const std::string &ToolText)
{
    Map = Journey.WaitForSteadyWidget("tab", Tab);
    const JourneyWidget *tab = Map.Find("tab", Tab);
    if (tab == nullptr)
        return nullptr;
    Journey.X().Click(tab->CentreX(), tab->CentreY());
    const auto tool = [&ToolText](const JourneyWidgetMap &M) -> const JourneyWidget * {
        for (const JourneyWidget &widget : M.Widgets())
            if (widget.Kind == "tool" && widget.Text.find(ToolText) != std::string::npos)
                return &widget;
        return nullptr;
    };
    Map = Journey.WaitForMap([&](const JourneyWidgetMap &M) { return tool(M) != nullptr; });
    return tool(Map);
}

// A click on the canvas that the canvas took: the pointer rests first (the
// component under it is picked when the canvas is idle), and the click must
// change what the canvas shows (a port armed or a wire drawn); a click lost
// on a busy machine is made again.
bool ClickTaken(KelmoJourney &Journey, int X, int Y)
{
    const JourneyWidgetMap map = Journey.Map();
    const JourneyWidget *canvas = map.Find("window", "", "Ant Nest Window");
    if (canvas == nullptr)
        return false;
    for (int attempt = 0; attempt < 3; attempt++) {
        Journey.X().MoveTo(X - 3, Y);
        Journey.X().MoveTo(X, Y);
        const wxImage rested = Journey.WaitForSteadyPixels(*canvas);
        Journey.X().Click(X, Y);
        if (JourneyWaitUntil(
                [&] { return JourneyChangedPixels(rested, Journey.Pixels(*canvas)) > 0; }, 5.0))
            return true;
    }
    return false;
}

// Closes the floating pane and waits until the view's pixels settle.
wxImage ViewWithPaneClosed(KelmoJourney &Journey, XDisplay::WindowId Pane)
{
    Journey.X().RequestClose(Pane);
    JourneyWaitUntil([&] { return Journey.WaitForWindow("Ant Nest", 0.2) == 0; }, 10.0);
    const JourneyWidgetMap map = Journey.Map();
    const JourneyWidget *view = map.Find("window", "", "Open GL Window");
    return view != nullptr ? Journey.WaitForSteadyPixels(*view) : wxImage();
}

} // namespace

TEST(AntNestJourney, ASliderWiredToAFunctionDrivesItsObjectInTheView)
{
    JourneyOptions options;
    options.Plugins = {KELMO_ANTNEST_FIXTURE_PLUGIN};
    options.MenuPages = kPage;
    options.Arguments = {"-T"};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    ASSERT_NE(journey.MainWindow(), 0ul) << journey.Program().Err();
    XDisplay::WindowId pane = journey.WaitForWindow("Ant Nest");
    ASSERT_NE(pane, 0ul) << "-T did not show the Ant Nest pane";

    // The slider and the function come from the pane's own menu tab by drag and drop.
    JourneyWidgetMap map = journey.Map();
    const JourneyWidget *slider = ShowTool(journey, map, "Ant Nest", "real slider");
    ASSERT_NE(slider, nullptr) << map.Raw();
    journey.X().Drag(slider->CentreX(), slider->CentreY(), kSliderX, kSliderY, 1, 30);
    const JourneyWidget *square = ShowTool(journey, map, "AN Fixture", "Makes a square");
    ASSERT_NE(square, nullptr) << map.Raw();
    journey.X().Drag(square->CentreX(), square->CentreY(), kFunctionX, kFunctionY, 1, 30);
    EXPECT_EQ(map.ItemStartingWith("SQUARE_@"), nullptr) << "an unwired function ran";

    // Two clicks wire the slider's output to the size input: the function runs.
    ASSERT_TRUE(ClickTaken(journey, kSliderOutputX, kSliderOutputY));
    ASSERT_TRUE(ClickTaken(journey, kFunctionX, kFunctionInputY));
    map = journey.WaitForMap(
        [](const JourneyWidgetMap &M) { return M.ItemStartingWith("SQUARE_@") != nullptr; });
    journey.Shot("journey_antnest_wired");
    ASSERT_NE(map.ItemStartingWith("SQUARE_@"), nullptr) << map.Raw();
    const wxImage before = ViewWithPaneClosed(journey, pane);
    ASSERT_TRUE(before.IsOk());

    // The pane comes back from the main menu tab as it was; the thumb is dragged.
    const JourneyWidget *launch = ShowTool(journey, map, "Windows", "Ant Nest");
    ASSERT_NE(launch, nullptr) << map.Raw();
    journey.X().Click(launch->CentreX(), launch->CentreY());
    pane = journey.WaitForWindow("Ant Nest");
    ASSERT_NE(pane, 0ul);
    // The reopened pane is drawn before the thumb is taken, and the drag
    // must move what the canvas shows; one lost on a busy machine is made again.
    bool moved = false;
    for (int attempt = 0; attempt < 3 && !moved; attempt++) {
        const JourneyWidgetMap shown = journey.WaitForMap([](const JourneyWidgetMap &M) {
            return M.Find("window", "", "Ant Nest Window") != nullptr;
        });
        const JourneyWidget *canvas = shown.Find("window", "", "Ant Nest Window");
        ASSERT_NE(canvas, nullptr) << shown.Raw();
        const wxImage rested = journey.WaitForSteadyPixels(*canvas);
        journey.X().MoveTo(kThumbX, kThumbY);
        journey.X().Drag(kThumbX, kThumbY, kThumbX + 150, kThumbY, 1, 30);
        moved = JourneyWaitUntil(
            [&] { return JourneyChangedPixels(rested, journey.Pixels(*canvas)) > 0; }, 5.0);
    }
    ASSERT_TRUE(moved) << "the slider's thumb did not move";
    journey.Shot("journey_antnest_dragged");
    const wxImage after = ViewWithPaneClosed(journey, pane);
    ASSERT_TRUE(after.IsOk());
    EXPECT_GT(JourneyChangedPixels(before, after), 200) << "the view did not follow the slider";
    // The graph's square is unsaved work: the close asks, "No" ends it.
    std::string failure;
    EXPECT_TRUE(JourneyQuitAnsweringNo(journey, failure)) << failure;
}

TEST(AntNestJourney, ADocumentOnTheCommandLineOpensWithItsGraphAndResult)
{
    TempFolder folder;
    // A slider of value 3 feeds the square; a string and a choice show their values.
    const std::string document = folder.Path + "/graph.anxml";
    std::ofstream(document)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<antnest_scene>\n"
           "  <component index=\"0\" type=\"VRN_DSP_ANT_NEST_REAL_SLIDER\">\n"
           "    <pos x=\"100\" y=\"700\"/>\n    <vector dim=\"1\"/>\n"
           "    <slider index=\"0\" min=\"0\" max=\"10\" value=\"3\" precision=\"4\"/>\n"
           "  </component>\n"
           "  <component index=\"1\" type=\"VRN_DSP_ANT_NEST_STRING_COMP\">\n"
           "    <pos x=\"100\" y=\"550\"/>\n    <text str=\"hello nest\"/>\n"
           "  </component>\n"
           "  <component index=\"2\" type=\"VRN_DSP_ANT_NEST_SELECTION_COMP\">\n"
           "    <pos x=\"100\" y=\"450\"/>\n    <text str=\"\"/>\n"
           "    <selection choices=\"Open;Float;Periodic\" selectind=\"2\"/>\n"
           "  </component>\n"
           "  <component index=\"3\" type=\"VRN_MDLR_FIXTURE_SQUARE\">\n"
           "    <pos x=\"500\" y=\"700\"/>\n    <SourceComps Indices=\"0\"/>\n"
           "    <objectname objname=\"\"/>\n"
           "  </component>\n</antnest_scene>\n";
    JourneyOptions options;
    options.Plugins = {KELMO_ANTNEST_FIXTURE_PLUGIN};
    options.MenuPages = kPage;
    options.Arguments = {"-T", document};
    KelmoJourney opened(options);
    ASSERT_TRUE(opened.Start()) << opened.Program().Err();
    ASSERT_NE(opened.WaitForWindow("Ant Nest"), 0ul) << "-T did not show the Ant Nest pane";
    const JourneyWidgetMap map = opened.WaitForMap(
        [](const JourneyWidgetMap &M) { return M.ItemStartingWith("SQUARE_@") != nullptr; });
    ASSERT_NE(map.ItemStartingWith("SQUARE_@"), nullptr) << map.Raw() << opened.Program().Err();
    const JourneyWidget *canvas = map.Find("window", "", "Ant Nest Window");
    ASSERT_NE(canvas, nullptr) << map.Raw();
    const wxImage shown = opened.WaitForSteadyPixels(*canvas);
    opened.Shot("journey_antnest_document");
    // The four boxes are drawn: the canvas holds far more than its background.
    ASSERT_TRUE(shown.IsOk());
    const unsigned char *rgb = shown.GetData();
    const long pixels = static_cast<long>(shown.GetWidth()) * shown.GetHeight();
    long differing = 0;
    for (long i = 0; i < pixels; i++)
        differing += rgb[3 * i] != rgb[0] || rgb[3 * i + 1] != rgb[1] || rgb[3 * i + 2] != rgb[2];
    EXPECT_GT(differing, 5000);
    std::string failure;
    EXPECT_TRUE(JourneyQuitAnsweringNo(opened, failure)) << failure;
}

namespace
{

// Documents of real plug-in functions as a saved graph lists them, written
// without their geometry. A hidden sphere (centre, radius, fineness,
// triangles) feeds "Duplicate" (delta 3, 0, 0); the result names are those
// of an earlier session.
struct ListedComponent {
    const char *Type;
    std::string Body; // "%N" stands for the position of the component listed N-th in Roles
    bool Hidden;
};

std::string Slider(std::initializer_list<const char *> Values)
{
    std::string text = "    <vector dim=\"" + std::to_string(Values.size()) + "\"/>\n";
    int i = 0;
    for (const char *value : Values)
        text += "    <slider index=\"" + std::to_string(i++) + "\" min=\"-50\" max=\"50\" value=\"" +
                value + "\" precision=\"4\"/>\n";
    return text;
}

// The sphere feeding the duplicate, as roles 0-6: duplicate, delta, sphere,
// centre, radius, fineness, triangles. The duplicate is hidden with the
// sphere when it is the inner function of an Ant Nest function.
std::vector<ListedComponent> SphereFeedingDuplicate(bool DuplicateHidden)
{
    // A wrapped duplicate's object carries the name of its Ant Nest function.
    const std::string name = DuplicateHidden ? "Moved_@000072" : "Duplicate_@000071";
    return {{"VRN_MDLR_OBJ_DUPLICATE",
             "    <SourceComps Indices=\"%2,%1\"/>\n    <objectname objname=\"" + name + "\"/>\n",
             DuplicateHidden},
            {"VRN_DSP_ANT_NEST_VEC_COMP", Slider({"3", "0", "0"}), DuplicateHidden},
            {"VRN_MDLR_PRIM_SPHERE",
             "    <SourceComps Indices=\"%3,%4,%5,%6\"/>\n    <objectname objname=\"Sphere_@000070\"/>\n",
             true},
            {"VRN_DSP_ANT_NEST_VEC_COMP", Slider({"0", "0", "0"}), true},
            {"VRN_DSP_ANT_NEST_REAL_SLIDER", Slider({"1"}), true},
            {"VRN_DSP_ANT_NEST_INT_SLIDER", Slider({"20"}), true},
            {"VRN_DSP_ANT_NEST_CHECKBOX_COMP", "    <value val=\"0\"/>\n", true}};
}

// The document listing Roles[r] at position At[r].
std::string ListedDocument(const std::vector<ListedComponent> &Roles, const std::vector<int> &At)
{
    std::vector<std::string> listed(Roles.size());
    for (size_t role = 0; role < Roles.size(); role++) {
        std::string body = Roles[role].Body;
        for (size_t mark = body.find('%'); mark != std::string::npos; mark = body.find('%')) {
            const size_t digits = body.find_first_not_of("0123456789", mark + 1);
            const int named = std::stoi(body.substr(mark + 1, digits - mark - 1));
            body.replace(mark, digits - mark, std::to_string(At[static_cast<size_t>(named)]));
        }
        const int at = At[role];
        listed[static_cast<size_t>(at)] =
            "  <component index=\"" + std::to_string(at) + "\" type=\"" + Roles[role].Type + "\"" +
            (Roles[role].Hidden ? " visible=\"false\"" : "") + ">\n    <pos x=\"" +
            std::to_string(100 + 120 * at) + "\" y=\"500\"/>\n" + body + "  </component>\n";
    }
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<antnest_scene>\n";
    for (const std::string &part : listed)
        text += part;
    return text + "</antnest_scene>\n";
}

bool HasItemHolding(const JourneyWidgetMap &Map, const std::string &Part)
{
    for (const JourneyWidget &widget : Map.Widgets())
        if (widget.Kind.rfind("item", 0) == 0 && widget.Text.find(Part) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(AntNestJourney, WithoutGeometryAHiddenRealFunctionStillFeedsTheOneItFeeds)
{
    // Listed as a copy lists them (what is fed before its sources), as they
    // were made, and wrapped: the duplicate and its sphere form the hidden
    // graph of the Ant Nest function "Moved", which feeds a second duplicate
    // (delta 0, 3, 0) listed first.
    std::vector<ListedComponent> wrapped = SphereFeedingDuplicate(true);
    wrapped.push_back({"VRN_DSP_ANT_NEST_ANT_FUNC_COMP",
                       "    <SourceComps Indices=\"\"/>\n    <objectname objname=\"Moved_@000072\"/>\n"
                       "    <funcname fname=\"Moved\"/>\n    <modelerparent index=\"%0\"/>\n"
                       "    <ant_func_map/>\n",
                       false});
    wrapped.push_back({"VRN_MDLR_OBJ_DUPLICATE",
                       "    <SourceComps Indices=\"%7,%9\"/>\n"
                       "    <objectname objname=\"Duplicate_@000073\"/>\n",
                       false});
    wrapped.push_back({"VRN_DSP_ANT_NEST_VEC_COMP", Slider({"0", "3", "0"}), false});
    struct Case {
        const char *Name;
        std::vector<ListedComponent> Roles;
        std::vector<int> At;
        std::vector<std::string> Results; // scene items that must come back
    } cases[] = {{"copy order", SphereFeedingDuplicate(false), {0, 1, 2, 3, 4, 5, 6},
                  {"SPHERE_@", "DUPLICATE_@"}},
                 {"made order", SphereFeedingDuplicate(false), {6, 5, 4, 0, 1, 2, 3},
                  {"SPHERE_@", "DUPLICATE_@"}},
                 {"wrapped, fed first", wrapped, {2, 3, 4, 5, 6, 7, 8, 9, 0, 1},
                  {"SPHERE_@", "Moved_@", "DUPLICATE_@"}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder folder;
        const std::string document = folder.Path + "/hidden.anxml";
        std::ofstream(document) << ListedDocument(c.Roles, c.At);
        JourneyOptions options;
        options.Plugins = {KELMO_PRIMS_PLUGIN, KELMO_GENERIC_PLUGIN};
        options.Arguments = {"-T", document};
        KelmoJourney opened(options);
        ASSERT_TRUE(opened.Start()) << opened.Program().Err();
        ASSERT_NE(opened.WaitForWindow("Ant Nest"), 0ul) << "-T did not show the Ant Nest pane";
        const auto complete = [&c](const JourneyWidgetMap &M) {
            for (const std::string &result : c.Results)
                if (!HasItemHolding(M, result))
                    return false;
            return true;
        };
        const JourneyWidgetMap map = opened.WaitForMap(complete);
        EXPECT_TRUE(complete(map)) << map.Raw() << opened.Program().Err();
        // The recomputed objects are unsaved work: "No" to the question.
        std::string failure;
        EXPECT_TRUE(JourneyQuitAnsweringNo(opened, failure)) << failure;
    }
}

TEST(AntNestJourney, ARightClickOnAFunctionWithAResultOffersItsObjectProperties)
{
    JourneyOptions options;
    options.Plugins = {KELMO_ANTNEST_FIXTURE_PLUGIN};
    options.MenuPages = kPage;
    options.Arguments = {"-T"};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    ASSERT_NE(journey.WaitForWindow("Ant Nest"), 0ul) << "-T did not show the Ant Nest pane";
    JourneyWidgetMap map = journey.Map();
    const JourneyWidget *slider = ShowTool(journey, map, "Ant Nest", "real slider");
    ASSERT_NE(slider, nullptr) << map.Raw();
    journey.X().Drag(slider->CentreX(), slider->CentreY(), kSliderX, kSliderY, 1, 30);
    const JourneyWidget *square = ShowTool(journey, map, "AN Fixture", "Makes a square");
    ASSERT_NE(square, nullptr) << map.Raw();
    journey.X().Drag(square->CentreX(), square->CentreY(), kFunctionX, kFunctionY, 1, 30);
    ASSERT_TRUE(ClickTaken(journey, kSliderOutputX, kSliderOutputY));
    ASSERT_TRUE(ClickTaken(journey, kFunctionX, kFunctionInputY));
    map = journey.WaitForMap(
        [](const JourneyWidgetMap &M) { return M.ItemStartingWith("SQUARE_@") != nullptr; });
    ASSERT_NE(map.ItemStartingWith("SQUARE_@"), nullptr) << map.Raw();

    // The popup opens at the pointer, its fifth entry about 115 pixels down;
    // the result's submenu opens to its right. Each region must change.
    const auto region = [](int X, int Y, int Width, int Height) {
        JourneyWidget area;
        area.X = X;
        area.Y = Y;
        area.Width = Width;
        area.Height = Height;
        return area;
    };
    const int clickX = kFunctionX + 80, clickY = kFunctionY + 20;
    const JourneyWidget screen = region(0, 0, 1600, 1200);
    const JourneyWidget menu = region(clickX + 5, clickY + 5, 220, 120);
    const JourneyWidget beside = region(clickX + 240, clickY + 110, 130, 100);
    const wxImage bare = journey.WaitForSteadyPixels(menu);
    const wxImage bareBeside = journey.Pixels(beside);
    journey.X().MoveTo(clickX, clickY);
    journey.X().Click(clickX, clickY, 3);
    ASSERT_TRUE(JourneyWaitUntil(
        [&] { return JourneyChangedPixels(bare, journey.Pixels(menu)) > 2000; }, 5.0))
        << "no popup at the pointer";
    journey.WaitForSteadyPixels(screen).SaveFile(
        std::string(KELMO_SCREENSHOT_DIR) + "/journey_antnest_popup.png", wxBITMAP_TYPE_PNG);
    EXPECT_EQ(JourneyChangedPixels(bareBeside, journey.Pixels(beside)), 0);
    journey.X().MoveTo(clickX + 90, clickY + 115);
    journey.X().MoveTo(clickX + 96, clickY + 115);
    journey.WaitForSteadyPixels(menu);
    journey.X().Key("Right");
    ASSERT_TRUE(JourneyWaitUntil(
        [&] { return JourneyChangedPixels(bareBeside, journey.Pixels(beside)) > 2000; }, 5.0))
        << "the entry opened no submenu";
    journey.WaitForSteadyPixels(screen).SaveFile(
        std::string(KELMO_SCREENSHOT_DIR) + "/journey_antnest_result_submenu.png",
        wxBITMAP_TYPE_PNG);
    journey.X().Key("Escape");
    journey.X().Key("Escape");
    std::string failure;
    EXPECT_TRUE(JourneyQuitAnsweringNo(journey, failure)) << failure;
}
