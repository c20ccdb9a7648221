// The "Panel Help" page: the tab picture's file name stays in its folder,
// and the page shows the picture, the title and the help text.
#include <string>

#include <gtest/gtest.h>

#include "VrnDspPanelHelpPage.h"

namespace
{

TEST(PanelHelpPage, TabTextsBecomeFileNamesInsideTheFolder)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Sphere", "Sphere"},
        {"Ruled Srf-2_a", "Ruled Srf-2_a"},
        {"../../etc/passwd", "______etc_passwd"},
        {"a/b\\c", "a_b_c"},
        {"", "Panel"},
    };
    for (const auto &[text, name] : cases)
        EXPECT_EQ(VrnDspPanelHelpImageName(text), name) << text;
}

TEST(PanelHelpPage, ShowsThePictureTheCentredTitleAndTheEscapedHelp)
{
    const std::string page =
        VrnDspPanelHelpHtml("Sphere", "Radius < 1 & more", "/tmp/t/Sphere.png", "/aux");
    const size_t picture = page.find("<CENTER><IMG SRC=\"/tmp/t/Sphere.png\"");
    const size_t title = page.find("<CENTER><H2>");
    const size_t help = page.find("Radius &lt; 1 &amp; more");
    ASSERT_NE(picture, std::string::npos) << page;
    ASSERT_NE(title, std::string::npos) << page;
    ASSERT_NE(help, std::string::npos) << page;
    EXPECT_LT(picture, title);
    EXPECT_LT(title, help);
    EXPECT_NE(page.find("Sphere</"), std::string::npos) << page;
    EXPECT_EQ(page.rfind("</BODY></HTML>"), page.size() - 14);
}

} // namespace
