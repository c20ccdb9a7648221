// The real program as shipped: the "MR Edit" page of the menu tab (and the
// "Sketch" page of the sketching plug-in beside it) show their tools with the
// rows' help as tool tips, and a click opens each tool's panel.
#include <string>

#include <gtest/gtest.h>

#include "JourneySupport.h"

namespace
{

// Drives the running program through its windows, once per menu page: start it, show the tab,
// click the tool, check the panel's labels, cancel and close. Each PageCase supplies the texts
// used to find the widgets, so they must match what the program shows; for the MR Edit page, Help
// repeats the help text of the plug-in's table row.
struct PageCase {
    const char *Tab;
    const char *Help;
    const char *Labels[2];
    const char *Shot;
};

} // namespace

// Both pages share one test body, so a failed ASSERT on the first page returns at once and the
// second is not tried.
TEST(MRSketchPagesJourney, EachPageOpensItsToolsPanel)
{
    const PageCase cases[] = {
        {"MR Edit",
         "Edit a curve using multi-resolution control and constraints. Ctrl-left mouse click and "
         "drag modifies a control point (control-point mode) or a curve point (multi-resolution "
         "mode). D deletes the selected control point, A and B add a control point after or before "
         "it. (Ctrl-)up and down arrows change the support region of multi-resolution editing. The "
         "objects can also be selected by an Alt-right-mouse drag-and-drop from the graphics "
         "windows.",
         {"Rational", "Support (%)"},
         "mr_curve_edit_panel"},
        {"Sketch",
         "Freehand curve sketching over arbitrary geometry.Press Control and draw a new curve on "
         "the surface.",
         {"Curve Order", "Name"},
         "crv_sketch_panel"},
    };
    // A new journey per case keeps a panel or tab left by one page from affecting the next.
    for (const PageCase &c : cases) {
        JourneyOptions options;
        options.TestMode = true;
        options.ShippedExtensions = true;
        KelmoJourney journey(options);
        ASSERT_TRUE(journey.Start()) << journey.Program().Err();
        JourneyWidgetMap map = journey.ShowTab(c.Tab);
        const JourneyWidget *page = map.Find("tab", c.Tab);
        ASSERT_NE(page, nullptr) << c.Tab << "\n" << map.Raw();
        journey.X().Click(page->CentreX(), page->CentreY());
        // The tool is looked up by its help text, and only after the page click, so the map is
        // taken again once that widget is steady.
        map = journey.WaitForSteadyWidget("tool", c.Help);
        const JourneyWidget *tool = map.Find("tool", c.Help);
        ASSERT_NE(tool, nullptr) << c.Tab << "\n" << map.Raw();
        journey.X().Click(tool->CentreX(), tool->CentreY());
        const std::string first = c.Labels[0];
        // Waiting for the first label shows that the panel has opened. Either widget class will
        // do, because a label may be a static text or belong to a check box.
        map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
            return Map.Find("window", first, "wxStaticText") != nullptr ||
                   Map.Find("window", first, "wxCheckBox") != nullptr;
        });
        // EXPECT rather than ASSERT, so a missing label still lets the other be checked and the
        // program be closed.
        for (const char *label : c.Labels)
            EXPECT_TRUE(map.Find("window", label, "wxStaticText") != nullptr ||
                        map.Find("window", label, "wxCheckBox") != nullptr)
                << c.Tab << ": " << label << "\n" << map.Raw();
        journey.Shot(c.Shot);
        // The pointer is into the map: it has to outlive the click.
        const JourneyWidgetMap closing = journey.Map();
        // A panel without a Cancel button is no failure here; the close below is checked either
        // way.
        if (const JourneyWidget *cancel = closing.Find("window", "Cancel", "wxButton"))
            journey.X().Click(cancel->CentreX(), cancel->CentreY());
        EXPECT_EQ(journey.Close(3 * KelmoJourney::kStepSeconds), 0) << journey.Program().Err();
    }
}
