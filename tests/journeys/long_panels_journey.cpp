// At the program's default 1200 x 950 size, with the shipped plug-ins:
// function panels longer or wider than the pane keep Ok in view below their
// scrolled parameters. Each panel opens from its page, its Ok lies whole
// inside the panel and inside the window, and a click on it closes the
// panel; the functions that make an object from their defaults put it in the
// tree. (Paint on srf and the 2D deformation need an object chosen in their
// pickers first, which these journeys do not do.)
#include <string>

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

struct LongPanel {
    const char *Page;
    const char *ToolHelp; // the start of the tool's tip
    const char *Title;    // the panel's title line
    const char *Made;     // the start of the made object's tree item (upper case); null
                          // for a function that needs an object chosen first
};

const LongPanel kPanels[] = {
    {"Paint", "A texture painter over surfaces", "Texture Paint on surfaces", nullptr},
    {"Deformations", "Planar Geometry deformation", "Planar 2D Geometry Deformations", nullptr},
    {"Tiling", "Builds a basic periodic tile", "Planar Curve Tiling", "PLNRCTILES"},
    {"Parametric Forms", "Constructs a parametric polynomial/rational form",
     "Parametric poly forms", "POLYFORM"},
    {"Micro Tiles", "Constructs a 3D spring in Z tile", "Z Spring Tile", "ZSPRINGTILE"},
};

} // namespace

class LongPanelsJourney : public testing::TestWithParam<LongPanel>
{
};

TEST_P(LongPanelsJourney, OkStaysInViewAndClosesThePanel)
{
    const LongPanel &panel = GetParam();
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();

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
    journey.Shot(std::string("journey_long_panel_") + panel.Page);
    journey.X().Click(ok->CentreX(), ok->CentreY());
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        return (panel.Made == nullptr || Map.ItemStartingWith(panel.Made) != nullptr) &&
               Map.Find("window", panel.Title, "wxTextCtrl") == nullptr;
    });
    if (panel.Made != nullptr) {
        EXPECT_NE(map.ItemStartingWith(panel.Made), nullptr) << map.Raw();
    }
    EXPECT_EQ(map.Find("window", panel.Title, "wxTextCtrl"), nullptr) << "the panel stayed open";

    // In test mode the question about unsaved work answers itself.
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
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
