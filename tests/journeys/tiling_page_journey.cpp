// The Tiling page of the program as shipped: both tilers by their tool tips,
// and a click on Planar Curve Tiling opens its panel, which packs the
// default tile into the view from the shipped tile files.
#include <string>

#include <gtest/gtest.h>

#include "JourneySupport.h"

namespace
{

const std::string kCurveTilerTip =
    "Builds a basic periodic tile bounded by curves and tiles the plane with it; the tile's\n"
    "shape can be edited curve by curve (Alt-click a curve's row), the neighbouring curves\n"
    "following. The tiles are translational units of (semi-)regular tilings.";
const std::string kSemiRegTip =
    "Semi-Regular tessellations in 2D domain (including planar surfaces and extruded trivars).";

} // namespace

TEST(TilingPageJourney, PageShowsBothTilersAndTheCurveTilerOpensItsPanel)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    ASSERT_NE(journey.MainWindow(), 0ul) << journey.Program().Err();
    JourneyWidgetMap map = journey.ShowTab("Tiling");
    const JourneyWidget *tab = map.Find("tab", "Tiling");
    ASSERT_NE(tab, nullptr) << map.Raw();
    journey.X().Click(tab->CentreX(), tab->CentreY());
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        return Map.Find("tab*", "Tiling") != nullptr && Map.Find("tool", kSemiRegTip) != nullptr;
    });
    EXPECT_NE(map.Find("tool", kSemiRegTip), nullptr) << map.Raw();
    const JourneyWidget *tool = map.Find("tool", kCurveTilerTip);
    ASSERT_NE(tool, nullptr) << map.Raw();
    journey.Shot("journey_page_Tiling");
    const JourneyWidget *view = map.Largest("wxGLCanvas");
    ASSERT_NE(view, nullptr) << map.Raw();
    const JourneyWidget viewRegion = *view;
    const wxImage empty = journey.WaitForSteadyPixels(viewRegion);
    journey.X().Click(tool->CentreX(), tool->CentreY());
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window", "Planar Curve Tiling") != nullptr &&
               Map.Find("window", "Edit Type") != nullptr;
    });
    EXPECT_NE(map.Find("window", "Planar Curve Tiling"), nullptr) << map.Raw();
    EXPECT_NE(map.Find("window", "Edit Type"), nullptr) << map.Raw();
    // The default tile, packed over the box, shows in the view.
    EXPECT_TRUE(JourneyWaitUntil(
        [&] { return JourneyChangedPixels(empty, journey.Pixels(viewRegion)) > 1000; }, 10.0))
        << "the packed tiles do not show";
    journey.Shot("journey_curve_tiler_panel");
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}
