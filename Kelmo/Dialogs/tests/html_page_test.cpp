// The information window's page builder: the text each operation appends.
#include <functional>

#include <gtest/gtest.h>

#include "VrnDspHtmlPage.h"

namespace
{

// Compares the exact HTML that the page builder collects, and checks how the window treats the
// addresses it is asked to open. The builder keeps appending to one text, so each table case
// starts with a new builder and a single operation, while the row test runs a whole table through
// one. A default colour such as kWhite stands for no colour: a heading or span given it writes no
// colour style.
const VrnDspRGBColorStruct kWhite;
const VrnDspRGBColorStruct kCyan(102, 255, 255);
// The page shows colours as two hex digits per channel, so 200, 0, 10 becomes #C8000A.
const VrnDspRGBColorStruct kRed(200, 0, 10);

// A list starts with a number, a dot and a space at the start of a line, and needs a tab before a
// line break to close it. With no such end the number stays as text, and a tab elsewhere becomes
// five hard spaces.
TEST(HtmlPageBuilder, AppendsWhatEachOperationWrites)
{
    using Step = std::function<void(VrnDspHtmlPageBuilder &)>;
    struct Case {
        const char *Name;
        Step Do;
        const char *Expected;
    };
    const Case cases[] = {
        {"page", [](auto &B) { B.HtmlBeginPage(kVrnDspHtmlPageBackground, kVrnDspHtmlPageText); },
         "<HTML><HEAD><META charset=UTF-8></HEAD><BODY BGCOLOR=\"#D3D3D3\" TEXT=\"#0000FF\">"},
        {"tab and line break", [](auto &B) { B.HtmlAddText("a\tb\nc"); },
         "a&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;b<BR>c"},
        {"numbered list",
         [](auto &B) { B.HtmlAddText("1. first\n2. second\t\nafter"); },
         "<OL><LI> first</LI><LI> second</LI></OL>after"},
        {"numbers inside the text are no list markers",
         [](auto &B) {
             // Just the "1." and "2." that start a line become items. The tab and line break
             // behind "first" close the list and vanish, so "set 1." and "end 3." remain plain
             // text.
             B.HtmlAddText("Steps:\n1. tolerance 2.5 or 11.2\n2. set 1. first\t\nend 3.");
         },
         "Steps:<BR><OL><LI> tolerance 2.5 or 11.2</LI><LI> set 1. first</LI></OL>end 3."},
        {"a decimal number at a line start is no marker",
         [](auto &B) { B.HtmlAddText("1.5 mm\t\n"); },
         "1.5 mm&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<BR>"},
        {"no list without a tab before a line break", [](auto &B) { B.HtmlAddText("1. only\n"); },
         "1. only<BR>"},
        {"markup escaped", [](auto &B) { B.HtmlAddText("a<b> & <script>x</script>"); },
         "a&lt;b&gt; &amp; &lt;script&gt;x&lt;/script&gt;"},
        {"quote pairs dropped", [](auto &B) { B.HtmlAddText("see \\'PANEL\\' help"); },
         "see PANEL help"},
        {"image names resolved",
         [](auto &B) { B.HtmlAddText("x <IMG SRC=\"a.png\" WIDTH=3> y", "/data/Aux"); },
         "x <IMG SRC=\"/data/Aux/a.png\" WIDTH=3> y"},
        {"heading plain", [](auto &B) { B.HtmlAddHeading("Title", 3, kWhite, kWhite, false); },
         "<H3><U>Title</U></H3>"},
        {"heading centred with colours",
         [](auto &B) { B.HtmlAddHeading("Help", 2, kCyan, kRed, true); },
         "<CENTER><H2><U><FONT COLOR=\"#C8000A\"><SPAN STYLE=\"BACKGROUND-COLOR:#66FFFF;\">Help"
         "</SPAN></FONT></U></H2></CENTER>"},
        {"empty span", [](auto &B) { B.HtmlBeginSpan(kWhite, kWhite, ""); }, "<SPAN STYLE=\"\">"},
        {"span", [](auto &B) { B.HtmlBeginSpan(kWhite, kRed, "Courier"); },
         "<SPAN STYLE=\"COLOR:#C8000A;FONT-FAMILY:Courier;\">"},
        {"cell without width", [](auto &B) { B.HtmlBeginCell(0); }, "<TD>"},
        {"cell with width", [](auto &B) { B.HtmlBeginCell(50); }, "<TD width=\"50\">"},
        {"table", [](auto &B) { B.BeginTable(1); }, "<TABLE border=\"1\">"},
        {"no spaces", [](auto &B) { B.AddSpaces(0); }, ""},
        {"spaces", [](auto &B) { B.AddSpaces(2); }, "&nbsp;&nbsp;"},
        {"image", [](auto &B) { B.HtmlAddImage("i.png", "icon"); },
         "<IMG SRC=\"i.png\" ALT=\"icon\" WIDTH=25 HEIGHT=25 ALIGN=middle >"},
        {"footer", [](auto &B) { B.HtmlAddFooter(); },
         "<HR><A HREF=\"https://www.kelmo.example/\">Kelmo Home Page</A>"},
    };
    for (const Case &c : cases) {
        VrnDspHtmlPageBuilder builder;
        c.Do(builder);
        EXPECT_EQ(builder.Text(), c.Expected) << c.Name;
    }
}

// Stripping works backwards from the table's end and stops at the first row of another kind. The
// last two empty rows go, the row without cells stops the search, and the empty row before it
// stays.
TEST(HtmlPageBuilder, EmptyRowsBeforeATablesEndAreStripped)
{
    VrnDspHtmlPageBuilder builder;
    builder.BeginTable(0);
    builder.BeginRow();
    builder.HtmlBeginCell(0);
    builder.HtmlAddText("kept");
    builder.EndCell();
    builder.EndRow();
    builder.AddEmptyRow();
    builder.BeginRow();
    builder.EndRow();
    builder.AddEmptyRow();
    builder.AddEmptyRow();
    builder.EndTable();
    // This comes after EndTable because the rows to remove are those right before the closing
    // table tag.
    builder.StripEmptyRows();
    EXPECT_EQ(builder.Text(),
              "<TABLE border=\"0\"><TR><TD>kept</TD></TR><TR><TD>&nbsp;</TD><TD>&nbsp;</TD>"
              "<TD>&nbsp;</TD></TR><TR></TR></TABLE>");
}

// A "www" alone does not open the browser; the address must also be a web address by its scheme.
// The file and javascript addresses that contain it are refused, while the blank page and the
// local index page load in the window.
TEST(HtmlPageBuilder, OnlyWebAddressesLeaveTheWindow)
{
    EXPECT_EQ(VrnDspHtmlNavigationFor("about:blank"), VrnDspHtmlNavigation::Proceed);
    EXPECT_EQ(VrnDspHtmlNavigationFor("file:///tmp/Temp/index.html"), VrnDspHtmlNavigation::Proceed);
    EXPECT_EQ(VrnDspHtmlNavigationFor("https://www.kelmo.example/"),
              VrnDspHtmlNavigation::OpenInBrowser);
    EXPECT_EQ(VrnDspHtmlNavigationFor("http://www.a.b/c"), VrnDspHtmlNavigation::OpenInBrowser);
    EXPECT_EQ(VrnDspHtmlNavigationFor("file:///www/x"), VrnDspHtmlNavigation::Refuse);
    EXPECT_EQ(VrnDspHtmlNavigationFor("javascript:www()"), VrnDspHtmlNavigation::Refuse);
}

} // namespace
