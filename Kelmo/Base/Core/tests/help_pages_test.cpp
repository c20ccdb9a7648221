/*
 * Checks the HTML help pages for built-in commands, command line options, and key, mouse and
 * gesture bindings. The tests fill the command table and the configuration lists, build a page as
 * one string and compare the positions of expected fragments in it, so content and order are
 * tested together. Binding lists reach the page only after they have been parsed. Showing a page
 * goes through the recording frame, which keeps title, size and text for the checks.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BindingsTestSupport.h"
#include "VrnDspBindings.h"
#include "VrnDspCmdLine.h"
#include "VrnDspHelpPages.h"
#include "VrnDspHelpPagesHtml.h"

namespace
{

using HelpPages = BindingsFixture;

// Where Needle starts in Page; fails the test when it is missing.
size_t PositionOf(const std::string &Page, const std::string &Needle)
{
    const size_t at = Page.find(Needle);
    // An EXPECT is used because ASSERT macros need a function returning void. The test goes on
    // with npos, the largest size_t, so order checks that use this position may fail as well.
    EXPECT_NE(at, std::string::npos) << "missing: " << Needle;
    return at;
}

// Builds the exact markup of one command entry. Description is inserted as given, so the caller
// has to pass it already escaped.
std::string ListItem(const std::string &Name, const std::string &Kind,
                     const std::string &Description)
{
    return "<LI><FONT COLOR=\"#FF0000\">" + Name + " </FONT><FONT COLOR=\"#9B0000\">(" + Kind +
           "): </FONT><FONT COLOR=\"#0000FF\">" + Description + "</FONT></LI>";
}

TEST_F(HelpPages, BuiltInCommandsAreSortedAndThoseWithoutDescriptionSkipped)
{
    std::vector<VrnDspActionStruct> commands = MakeCommands();
    // This command is added last but has to be listed first, which shows the sorting; its kind 7
    // appears as "Real". The next two have a description, so only the id of -1 and the empty name
    // can be what keeps them off the page.
    commands.push_back({"VRN_DSP_AAA_FIRST", 90, 7, {}, {}, "Sets a <real> & more"});
    commands.push_back({"VRN_DSP_NO_ID", -1, 0, {}, {}, "Has no id"});
    commands.push_back({"", 91, 0, {}, {}, "Has no name"});
    VrnDspSetCommandTable(commands);

    const std::string page = VrnDspBuiltinFunctionsPage();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(page.rfind("<HTML><HEAD><META charset=UTF-8></HEAD><BODY BGCOLOR=\"#D3D3D3\"", 0), 0u);
    PositionOf(page, "<FONT COLOR=\"#66FFFF\">Built in functions</FONT>");
    const size_t first = PositionOf(page, ListItem("VRN_DSP_AAA_FIRST", "Real",
                                                   "Sets a &lt;real&gt; &amp; more"));
    const size_t check = PositionOf(page, ListItem("VRN_DSP_CHECK", "Checkbox", "A check box"));
    const size_t save = PositionOf(page, ListItem("VRN_DSP_SAVE", "Regular", "Save the scene"));
    const size_t translation =
        PositionOf(page, ListItem("VRN_DSP_SCENE_TRANSLATION", "Regular", "Translate the scene"));
    EXPECT_LT(first, check);
    EXPECT_LT(check, save);
    EXPECT_LT(save, translation);
    EXPECT_EQ(page.find("VRN_DSP_HELP"), std::string::npos) << "no description";
    EXPECT_EQ(page.find("Has no id"), std::string::npos);
    EXPECT_EQ(page.find("Has no name"), std::string::npos);
    // The closing tags are 14 characters long. Comparing the last 14 means that nothing may follow
    // them, not even a line break.
    EXPECT_EQ(page.substr(page.size() - 14), "</BODY></HTML>");
}

TEST_F(HelpPages, CommandLinePageHoldsUsageAndEveryOption)
{
    const std::string page = VrnDspCmdLineHelpPage();
    PositionOf(page, "<FONT COLOR=\"#66FFFF\">CMD Help</FONT>");
    // The usage is escaped here as well, so the comparison holds whichever markup characters it
    // contains.
    const size_t body = PositionOf(page, "<U>Command Line Options:</U>\n\n  <p>kelmo " +
                                             VrnDspHtmlEscape(VrnDspCmdLineUsage()) +
                                             " [files.{vtd,ktd,vbd,igs,obj,stl,nc}]\n</p> \t append");
    const size_t first = PositionOf(page, "<LI><FONT COLOR=\"#FF0000\">-4</FONT>: Forces four");
    // The quotes are expected as they are, although VrnDspHtmlEscape would turn them into &quot;:
    // option descriptions reach the page unescaped.
    const size_t wire = PositionOf(page, "bit 4: Draw surfaces' reflection lines (surface also must "
                                         "have a \"ReflectLns\" attribute");
    const size_t last = PositionOf(
        page, "<LI><FONT COLOR=\"#FF0000\">-Z ZMin ZMax</FONT>: Sets the near and far Z clipping "
              "planes.</LI>");
    EXPECT_LT(body, first);
    EXPECT_LT(first, wire);
    EXPECT_LT(wire, last);
    EXPECT_EQ(page.substr(page.size() - 14), "</BODY></HTML>");
}

TEST_F(HelpPages, BindingsPageListsEachBindingInItsWindowGroup)
{
    // Key bindings are a flat list of key, window and action, given here out of page order. The
    // page also spells keys differently: "SF-3" becomes "S-F3", "F-5" becomes "F5", "M-L" becomes
    // "L" and "TM-DR" becomes "T-DR".
    SetConfigList(VrnDspConfigMain().KeyMouseBinding,
                  {"x", "TXT", "VRN_DSP_SAVE",       //
                   "C-s", "OPENGL", "VRN_DSP_SAVE",  //
                   "SF-3", "OPENGL", "VRN_DSP_SAVE", //
                   "F-5", "HIERARCHY", "PrimBox",    //
                   "CA-<", "ANTNEST", "VRN_DSP_SAVE", //
                   "M-L", "OPENGL", "VRN_DSP_HELP",  //
                   "TM-DR", "ANIMAN", "VRN_DSP_SAVE", //
                   "F-CpLk", "OPENGL", "VRN_DSP_SAVE"});
    // Gestures have no window, so their list is made of pairs.
    SetConfigList(VrnDspConfigMain().GestureBinding,
                  {"RD", "VRN_DSP_SAVE", "LU", "VRN_DSP_NOTHING", "UD", "SrfSweep"});
    // The page is made from the parsed bindings, so both calls have to come before it.
    VrnDspConfigParseKeyMouseBinding();
    VrnDspConfigParseGestureBinding();

    const std::string page = VrnDspKeyBindingsPage();
    const size_t keyboard = PositionOf(page, "KEYBOARD BINDINGS");
    const size_t hierarchy = PositionOf(
        page, "<TR><TD>F5 </TD><TD>(Hier Win):</TD><TD>: Makes a box &lt;from&gt; two corners "
              "&amp; a height</TD></TR>");
    const size_t control = PositionOf(page, "<TR><TD>C-s</TD><TD>(Ogl Win):</TD>");
    const size_t shiftF3 =
        PositionOf(page, "<TR><TD>S-F3 </TD><TD>(Ogl Win):</TD><TD>: Save the scene</TD></TR>");
    const size_t text = PositionOf(page, "<TR><TD>x</TD><TD>(Txt Win):</TD><TD>: Save the scene</TD>");
    const size_t antNest = PositionOf(page, "<TR><TD>CA-&lt;</TD><TD>(AntNest Win):</TD>");
    const size_t mouse = PositionOf(page, "MOUSE BINDINGS");
    const size_t left = PositionOf(
        page, "<TR><TD>L </TD><TD>(Ogl Win):</TD><TD>: No information for this option</TD></TR>");
    const size_t capsLock = PositionOf(page, "<TR><TD>CpLk</TD><TD>(Ogl Win):</TD>");
    const size_t doubleRight = PositionOf(page, "<TR><TD>T-DR</TD><TD>(Anim Win):</TD>");
    const size_t gestures = PositionOf(page, "GESTURE BINDINGS");
    const size_t rightDown = PositionOf(page, "<TR><TD>RD</TD><TD>: Save the scene</TD></TR>");
    const size_t upDown =
        PositionOf(page, "<TR><TD>UD</TD><TD>: No information for this option</TD></TR>");

    // Each fragment is compared with the one after it, which fixes the whole order without naming
    // a position. CpLk falls in the mouse part, between L and T-DR.
    EXPECT_LT(keyboard, hierarchy);
    EXPECT_LT(hierarchy, control);
    EXPECT_LT(control, shiftF3) << "columns in increasing order: Control 2 before Shift 4";
    EXPECT_LT(shiftF3, text) << "a text-window key is listed in the Txt group";
    EXPECT_LT(text, antNest);
    EXPECT_LT(antNest, mouse);
    EXPECT_LT(mouse, left);
    EXPECT_LT(left, capsLock);
    EXPECT_LT(capsLock, doubleRight);
    EXPECT_LT(doubleRight, gestures);
    EXPECT_LT(gestures, rightDown);
    EXPECT_LT(rightDown, upDown);
    EXPECT_EQ(page.find("<TD>LU</TD>"), std::string::npos) << "an unknown action is not stored";
}

TEST_F(HelpPages, PagesAreShownInTheInformationWindowAndTwoAreBuiltOnce)
{
    VrnDspConfigShowCmdLineHelp();
    VrnDspConfigShowBuiltinFunctions();
    // Swapping the table between two showings would make a rebuilt page visible, since it would
    // contain "Added later". The kept page depends on the table at its first showing in the
    // process, so the two showings are compared with each other and not with a fixed list.
    VrnDspSetCommandTable({{"VRN_DSP_LATER", 5, 0, [] {}, {}, "Added later"}});
    VrnDspConfigShowBuiltinFunctions();
    VrnDspConfigShowKeyBindings();

    // Stops the test when a page is absent, because the indexing below would read past the end.
    ASSERT_EQ(Frame.Pages.size(), 4u);
    EXPECT_EQ(Frame.Pages[0].Title, "Command Line Options");
    EXPECT_FALSE(Frame.Pages[0].Reuse);
    EXPECT_EQ(Frame.Pages[0].Html, VrnDspCmdLineHelpPage());
    EXPECT_EQ(Frame.Pages[1].Title, "Built in functions");
    EXPECT_TRUE(Frame.Pages[1].Reuse);
    EXPECT_EQ(Frame.Pages[2].Html, Frame.Pages[1].Html) << "built once, kept for the run";
    EXPECT_EQ(Frame.Pages[2].Html.find("Added later"), std::string::npos);
    EXPECT_EQ(Frame.Pages[3].Title, "Keyboard and Mouse Binding");
    for (const RecordingBindingsFrame::Page &page : Frame.Pages) {
        EXPECT_EQ(page.Width, 900);
        EXPECT_EQ(page.Height, 500);
    }
}

TEST(HelpPageHtml, EscapesMarkupCharacters)
{
    // The ampersand must not be replaced after the other characters: "&lt;" would then turn into
    // "&amp;lt;". The apostrophe passes through unchanged.
    EXPECT_EQ(VrnDspHtmlEscape("a<b>&\"c\"'"), "a&lt;b&gt;&amp;&quot;c&quot;'");
    EXPECT_EQ(VrnDspHtmlEscape(""), "");
}

} // namespace
