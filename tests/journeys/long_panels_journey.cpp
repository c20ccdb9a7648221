// At the program's default 1200 x 950 size, with the shipped plug-ins:
// function panels longer or wider than the pane keep Ok in view below their
// scrolled parameters. Each panel opens from its page, its Ok lies whole
// inside the panel and inside the window, and a click on it closes the
// panel; the functions that make an object from their defaults put it in the
// tree. Paint on srf and the 2D deformation work on an object: a sphere made
// by a script line is chosen in the panel's object picker (its drop-down
// menu, as a person opens it), painted or spanned in the view, and Ok makes
// the painted or deformed copy.
#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "JourneySupport.h"

namespace
{

bool Inside(const JourneyWidget &Inner, const JourneyWidget &Outer)
{
    return Inner.X >= Outer.X && Inner.Y >= Outer.Y &&
           Inner.X + Inner.Width <= Outer.X + Outer.Width &&
           Inner.Y + Inner.Height <= Outer.Y + Outer.Height;
}

bool Holds(const JourneyWidget &Outer, int X, int Y)
{
    return X >= Outer.X && Y >= Outer.Y && X < Outer.X + Outer.Width && Y < Outer.Y + Outer.Height;
}

// The first shown tool whose help starts with Start; null when none.
const JourneyWidget *ToolStartingWith(const JourneyWidgetMap &Map, const std::string &Start)
{
    for (const JourneyWidget &widget : Map.Widgets())
        if (widget.Kind == "tool" && widget.Width > 0 && widget.Text.rfind(Start, 0) == 0)
            return &widget;
    return nullptr;
}

// The function panel around a widget: the smallest window named "panel"
// that holds its centre (a page of the menu tab lies elsewhere).
const JourneyWidget *PanelAround(const JourneyWidgetMap &Map, const JourneyWidget &Widget)
{
    const JourneyWidget *panel = nullptr;
    for (const JourneyWidget &window : Map.Widgets())
        if (window.Kind == "window" && window.Class.find("/panel") != std::string::npos &&
            Holds(window, Widget.CentreX(), Widget.CentreY()) &&
            (panel == nullptr || window.Width * window.Height < panel->Width * panel->Height))
            panel = &window;
    return panel;
}

// What a panel working on an object does in the view once the sphere is
// chosen, before Ok; a failure is reported through gtest.
using ViewWork = void (*)(KelmoJourney &Journey, const JourneyWidget &View);

// Paint on srf: Ctrl + left drag across the sphere paints a stroke.
void PaintAStroke(KelmoJourney &Journey, const JourneyWidget &View)
{
    const int x = View.CentreX(), y = View.CentreY(), reach = View.Height / 12;
    // The sphere drawn with its blank texture first: a slow machine may
    // still be preparing it when the panel shows.
    const wxImage before = Journey.WaitForSteadyPixels(View);
    Journey.X().MoveTo(x - reach, y);
    Journey.X().Drag(x - reach, y, x + reach, y + reach / 2, 1, 12, "ctrl");
    long changed = 0;
    EXPECT_TRUE(JourneyWaitUntil(
        [&] {
            changed = JourneyChangedPixels(before, Journey.Pixels(View));
            return changed > 100;
        },
        KelmoJourney::kStepSeconds))
        << changed << " pixels changed: no stroke shown";
    Journey.WaitForSteadyPixels(View);
}

// The 2D deformation: four Ctrl-clicks span the corner quadrilateral around
// the sphere (its surface of handles shows), then a corner handle is dragged
// outwards with Ctrl, which bends the sphere's copy.
void SpanAndDrag(KelmoJourney &Journey, const JourneyWidget &View)
{
    const int x = View.CentreX(), y = View.CentreY(), d = View.Height / 4;
    const int corners[4][2] = {{x - d, y + d}, {x + d, y + d}, {x + d, y - d}, {x - d, y - d}};
    const wxImage before = Journey.WaitForSteadyPixels(View);
    for (const auto &corner : corners) {
        Journey.X().MoveTo(corner[0], corner[1]);
        Journey.X().Drag(corner[0], corner[1], corner[0], corner[1], 1, 1, "ctrl");
        Journey.WaitForSteadyPixels(View);
    }
    const wxImage spanned = Journey.WaitForSteadyPixels(View);
    EXPECT_GT(JourneyChangedPixels(before, spanned), 200L) << "no handle surface shown";
    Journey.X().MoveTo(corners[2][0], corners[2][1]);
    Journey.X().Drag(corners[2][0], corners[2][1], corners[2][0] + d / 2, corners[2][1] - d / 2,
                     1, 12, "ctrl");
    const wxImage dragged = Journey.WaitForSteadyPixels(View);
    EXPECT_GT(JourneyChangedPixels(spanned, dragged), 200L) << "the handle drag changed nothing";
}

struct LongPanel {
    const char *Page;
    const char *ToolHelp; // the start of the tool's tip
    const char *Title;    // the panel's title line
    const char *Made;     // the start of the made object's tree item (upper case)
    ViewWork Work;        // non-null for a function working on a chosen sphere
};

const LongPanel kPanels[] = {
    {"Paint", "A texture painter over surfaces", "Texture Paint on surfaces", "PNTONSRF",
     PaintAStroke},
    {"Deformations", "Planar Geometry deformation", "Planar 2D Geometry Deformations",
     "DEFORM2D", SpanAndDrag},
    {"Tiling", "Builds a basic periodic tile", "Planar Curve Tiling", "PLNRCTILES", nullptr},
    {"Parametric Forms", "Constructs a parametric polynomial/rational form",
     "Parametric poly forms", "POLYFORM", nullptr},
    {"Micro Tiles", "Constructs a 3D spring in Z tile", "Z Spring Tile", "ZSPRINGTILE", nullptr},
};

// The object picker of the panel around Ok: its topmost plain tool bar.
const JourneyWidget *ObjectPicker(const JourneyWidgetMap &Map, const JourneyWidget &Panel)
{
    const JourneyWidget *picker = nullptr;
    for (const JourneyWidget &widget : Map.Widgets())
        if (widget.Kind == "tool" && widget.Class.rfind("wxToolBar/", 0) == 0 &&
            Holds(Panel, widget.CentreX(), widget.CentreY()) &&
            (picker == nullptr || widget.Y < picker->Y))
            picker = &widget;
    return picker;
}

// Chooses Name in the panel's object picker as a person does: a click opens
// the picker's menu of the scene's objects, the arrow key goes to its first
// entry (the only object offered) and Return takes it. The map once the
// picker shows the name.
JourneyWidgetMap ChooseInPicker(KelmoJourney &Journey, const JourneyWidget &Panel,
                                const std::string &Name)
{
    JourneyWidgetMap map = Journey.Map();
    const JourneyWidget *picker = ObjectPicker(map, Panel);
    EXPECT_NE(picker, nullptr) << map.Raw();
    if (picker == nullptr)
        return map;
    const int x = picker->X + std::min(20, picker->Width / 4), y = picker->CentreY();
    for (int attempt = 0; attempt < 3; attempt++) {
        Journey.X().Click(x, y);
        // The menu opens before the keys are sent (a slower program takes longer).
        std::this_thread::sleep_for(std::chrono::duration<double>(0.7 * TestTimeScale()));
        Journey.X().Key("Down");
        Journey.X().Key("Return");
        map = Journey.WaitForMap(
            [&](const JourneyWidgetMap &Map) {
                const JourneyWidget *shown = ObjectPicker(Map, Panel);
                return shown != nullptr && shown->Text == Name;
            },
            5.0);
        const JourneyWidget *shown = ObjectPicker(map, Panel);
        if (shown != nullptr && shown->Text == Name)
            break;
        // A menu left open takes the next click: Escape closes it.
        Journey.X().Key("Escape");
    }
    return map;
}

// The first file named in an output line "<Said> "<path>"", or empty.
std::string QuotedPathAfter(const std::string &Text, const std::string &Said)
{
    const size_t at = Text.find(Said + " \"");
    if (at == std::string::npos)
        return std::string();
    const size_t start = at + Said.size() + 2;
    const size_t end = Text.find('"', start);
    return end == std::string::npos ? std::string() : Text.substr(start, end - start);
}

// The first tree item whose text, in upper case, starts with Made.
const JourneyWidget *MadeItem(const JourneyWidgetMap &Map, const std::string &Made)
{
    for (const JourneyWidget &widget : Map.Widgets()) {
        std::string upper = widget.Text;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (widget.Kind.rfind("item", 0) == 0 && upper.rfind(Made, 0) == 0)
            return &widget;
    }
    return nullptr;
}

// Pixels of an image within a tolerance of a colour.
long PixelsOf(const wxImage &Image, int R, int G, int B)
{
    long count = 0;
    const unsigned char *p = Image.GetData();
    for (long i = 0; i < static_cast<long>(Image.GetWidth()) * Image.GetHeight(); i++, p += 3)
        if (std::abs(p[0] - R) < 16 && std::abs(p[1] - G) < 16 && std::abs(p[2] - B) < 16)
            count++;
    return count;
}

} // namespace

class LongPanelsJourney : public testing::TestWithParam<LongPanel>
{
};

TEST_P(LongPanelsJourney, OkStaysInViewAndClosesThePanel)
{
    const LongPanel &panel = GetParam();
    TempFolder files;
    JourneyOptions options;
    // A panel working on an object gets a sphere from a script line; its
    // picker's menu shows for real only outside test mode.
    options.TestMode = panel.Work == nullptr;
    options.ShippedExtensions = true;
    if (panel.Work != nullptr) {
        // A freeform sphere (primitives made as surfaces), well inside the view.
        const std::string script = (std::filesystem::path(files.Path) / "sphere.vrn").string();
        std::ofstream(script) << "p = vornstate(\"PrimType\", 1);\n"
                                 "s = sphere(vector(0,0,0), 0.25);\n";
        options.Arguments = {script, "-e"};
    }
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();

    std::string sphere;
    if (panel.Work != nullptr) {
        const JourneyWidgetMap made = journey.WaitForMap(
            [](const JourneyWidgetMap &Map) { return Map.ItemStartingWith("S_@") != nullptr; },
            2 * KelmoJourney::kStepSeconds);
        ASSERT_NE(made.ItemStartingWith("S_@"), nullptr) << made.Raw();
        sphere = made.ItemStartingWith("S_@")->Text;
    }

    JourneyWidgetMap map = journey.ShowTab(panel.Page);
    const JourneyWidget *tab = map.Find("tab", panel.Page);
    ASSERT_NE(tab, nullptr) << map.Raw();
    journey.X().Click(tab->CentreX(), tab->CentreY());
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        return Map.Find("tab*", panel.Page) != nullptr &&
               ToolStartingWith(Map, panel.ToolHelp) != nullptr;
    });
    const JourneyWidget *tool = ToolStartingWith(map, panel.ToolHelp);
    ASSERT_NE(tool, nullptr) << map.Raw();
    journey.X().Click(tool->CentreX(), tool->CentreY());
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        return Map.Find("window", panel.Title, "wxTextCtrl") != nullptr &&
               Map.Find("window", "Ok", "wxButton") != nullptr;
    });
    ASSERT_NE(map.Find("window", panel.Title, "wxTextCtrl"), nullptr) << map.Raw();

    // Ok lies whole inside the panel as shown, however long its parameters.
    // A slow program shows the new panel at its full length for a while
    // before it fits it into the pane: the wait is for the fitted panel.
    journey.WaitForMap([](const JourneyWidgetMap &Map) {
        const JourneyWidget *button = Map.Find("window", "Ok", "wxButton");
        const JourneyWidget *around = button != nullptr ? PanelAround(Map, *button) : nullptr;
        return around != nullptr && Inside(*button, *around);
    });
    map = journey.WaitForSteadyWidget("window", "Ok", "wxButton");
    const JourneyWidget *ok = map.Find("window", "Ok", "wxButton");
    ASSERT_NE(ok, nullptr) << map.Raw();
    const JourneyWidget *shown = PanelAround(map, *ok);
    ASSERT_NE(shown, nullptr) << map.Raw();
    EXPECT_TRUE(Inside(*ok, *shown))
        << "Ok at " << ok->X << "," << ok->Y << " outside the panel " << shown->X << "," << shown->Y
        << " " << shown->Width << "x" << shown->Height;
    const JourneyWidget *window = nullptr;
    for (const JourneyWidget &w : map.Widgets())
        if (w.Kind == "toplevel" && (window == nullptr || w.Width > window->Width))
            window = &w;
    ASSERT_NE(window, nullptr) << map.Raw();
    EXPECT_TRUE(Inside(*ok, *window)) << "Ok beyond the window\n" << map.Raw();
    const JourneyWidget okButton = *ok;
    const JourneyWidget panelShown = *shown;

    if (panel.Work != nullptr) {
        map = ChooseInPicker(journey, panelShown, sphere);
        const JourneyWidget *picker = ObjectPicker(map, panelShown);
        ASSERT_NE(picker, nullptr) << map.Raw();
        ASSERT_EQ(picker->Text, sphere) << map.Raw();
        const JourneyWidget *view = map.Largest("wxGLCanvas");
        ASSERT_NE(view, nullptr) << map.Raw();
        panel.Work(journey, *view);
    }
    journey.Shot(std::string("journey_long_panel_") + panel.Page);
    // Ok where it shows now: choosing an object may lay the panel out anew.
    JourneyWidget okNow = okButton;
    if (panel.Work != nullptr) {
        map = journey.WaitForSteadyWidget("window", "Ok", "wxButton");
        if (const JourneyWidget *again = map.Find("window", "Ok", "wxButton"))
            okNow = *again;
    }
    journey.X().Click(okNow.CentreX(), okNow.CentreY());
    // Writing a texture and the geometry takes a while on a busy machine.
    map = journey.WaitForMap(
        [&](const JourneyWidgetMap &Map) {
            return MadeItem(Map, panel.Made) != nullptr &&
                   Map.Find("window", panel.Title, "wxTextCtrl") == nullptr;
        },
        3 * KelmoJourney::kStepSeconds);
    EXPECT_NE(MadeItem(map, panel.Made), nullptr) << map.Raw();
    EXPECT_EQ(map.Find("window", panel.Title, "wxTextCtrl"), nullptr) << "the panel stayed open";

    if (panel.Work == PaintAStroke) {
        // The texture written holds the stroke: pixels of the brush's
        // colour (black) on the blank texture's white.
        const std::string said = map.TextContaining("Texture saved to");
        const std::string file = QuotedPathAfter(said, "Texture saved to");
        ASSERT_FALSE(file.empty()) << said << "\n" << map.Raw();
        wxImage texture;
        ASSERT_TRUE(texture.LoadFile(wxString::FromUTF8(file.c_str()))) << file;
        const long painted = PixelsOf(texture, 0, 0, 0);
        const long blank = PixelsOf(texture, 255, 255, 255);
        EXPECT_GT(painted, 100L) << file;
        EXPECT_GT(blank, painted) << file;
    }

    if (panel.Work != nullptr) {
        // The scene and the script page changed: closing asks, "No" ends.
        std::string failure;
        EXPECT_TRUE(JourneyQuitAnsweringNo(journey, failure)) << failure;
    } else {
        // In test mode the question about unsaved work answers itself.
        EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
    }
}

INSTANTIATE_TEST_SUITE_P(AtTheDefaultSize, LongPanelsJourney, testing::ValuesIn(kPanels),
                         [](const testing::TestParamInfo<LongPanel> &Info) {
                             std::string name;
                             for (const char *c = Info.param.Page; *c != '\0'; c++)
                                 if (*c != ' ')
                                     name += *c;
                             return name;
                         });

// The Sphere surface panel at the default pane width: its long labels break
// into lines instead of losing their ends, and every label and field shows
// whole inside the panel.
TEST(PanelLabelsJourney, TheSphereSurfacePanelShowsItsLabelsWhole)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const std::string page = "Surface Primitives";
    JourneyWidgetMap map = journey.ShowTab(page);
    const JourneyWidget *tab = map.Find("tab", page);
    ASSERT_NE(tab, nullptr) << map.Raw();
    journey.X().Click(tab->CentreX(), tab->CentreY());
    const std::string help = "Constructs a sphere surface, given its center";
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        return Map.Find("tab*", page) != nullptr && ToolStartingWith(Map, help) != nullptr;
    });
    const JourneyWidget *tool = ToolStartingWith(map, help);
    ASSERT_NE(tool, nullptr) << map.Raw();
    journey.X().Click(tool->CentreX(), tool->CentreY());
    map = journey.WaitForSteadyWidget("window", "Sphere surface constructor", "wxTextCtrl");
    const JourneyWidget *title = map.Find("window", "Sphere surface constructor", "wxTextCtrl");
    ASSERT_NE(title, nullptr) << map.Raw();
    const JourneyWidget *panel = PanelAround(map, *title);
    ASSERT_NE(panel, nullptr) << map.Raw();
    journey.Shot("journey_sphere_surface_panel");
    for (const char *label : {"Sphere\nCenter", "Sphere\nradius", "Rational\nSphere"}) {
        const JourneyWidget *shown = map.Find("window", label, "wxStaticText");
        ASSERT_NE(shown, nullptr) << label << "\n" << map.Raw();
        EXPECT_TRUE(Inside(*shown, *panel)) << label;
    }
    // The fields beside the labels, too: nothing of the panel lies beyond
    // its right edge.
    for (const JourneyWidget &w : map.Widgets()) {
        if (w.Kind == "window" && Holds(*panel, w.X, w.CentreY()) &&
            (w.Class.find("wxTextCtrl") != std::string::npos ||
             w.Class.find("wxCheckBox") != std::string::npos ||
             w.Class.find("wxStaticText") != std::string::npos)) {
            EXPECT_LE(w.X + w.Width, panel->X + panel->Width) << w.Class << " " << w.Text;
        }
    }
    // In test mode the question about unsaved work answers itself.
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}
