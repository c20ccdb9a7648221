// Help pages of modelling functions: the overview of groups and functions,
// and a function's page whose icon is written once.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "BindingsTestSupport.h"
#include "ModelerTestSupport.h"
#include "VrnMdlrHelpPages.h"

namespace
{

namespace fs = std::filesystem;

// Counts real writes of an icon, which shows whether a later page used the file that was already
// there.
int IconWrites = 0;

// Writes a small file in place of a real image, because the tests look at its name and existence
// and not at its contents.
bool WriteIcon(const char *const *, const char *PngPath)
{
    IconWrites++;
    std::ofstream(PngPath) << "png";
    return true;
}

class HelpPagesTest : public RegistryFixture
{
  protected:
    void SetUp() override
    {
        IconWrites = 0;
        // The process id in the folder's name keeps test runs at the same time from sharing or
        // deleting each other's files.
        Temp = fs::temp_directory_path() / ("kelmo_help_" + std::to_string(getpid()));
        fs::create_directories(Temp);
        VrnMdlrSetHelpFolders(Temp.string(), "");
        VrnMdlrSetIconWriter(WriteIcon);
        VrnDspSetBindingsFrame(&Frame);
        // One row for each case: an ordinary function, an id with a leading underscore that must
        // stay hidden, an unknown menu kind, and an id that looks like a path.
        VrnMdlrFuncTableStruct *rows =
            Rows.Group({"VRN_MDLR_SPHERE", "_VRN_MDLR_HIDDEN", "VRN_MDLR_ODD_MENU", "../ESCAPE"});
        // An XPM image of one transparent pixel. It is static because the rows keep the pointer
        // after SetUp has returned.
        static const char *const icon[] = {"1 1 1 1", "  c None", " "};
        rows[0].Icon = icon;
        rows[0].Help = "Makes a sphere <of> a radius.";
        rows[1].Icon = icon;
        rows[2].Flags = 1; // a menu control of an unknown kind
        rows[3].Icon = icon;
        ASSERT_TRUE(VrnMdlrRegistry().Register(rows, 4, "Primitives", nullptr, 1082));
        Escaping = static_cast<int>(rows[3].Id);
        // A group without functions, to check that it still gets its heading in the overview.
        ASSERT_TRUE(VrnMdlrRegistry().Register(Rows.Group({}), 0, "Empty", nullptr, 1082));
        Sphere = static_cast<int>(rows[0].Id);
    }
    void TearDown() override
    {
        // The frame, the writer and the folders are taken out before the folder is deleted and the
        // fixture's members are destroyed.
        VrnDspSetBindingsFrame(nullptr);
        VrnMdlrSetIconWriter(nullptr);
        VrnMdlrSetHelpFolders("", "");
        fs::remove_all(Temp);
    }

    ScopedRegistry Fresh;
    RecordingBindingsFrame Frame;
    fs::path Temp;
    int Sphere = 0, Escaping = 0;
};

// Moves on by one character after each match, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t Count(const std::string &Text, const std::string &Part)
{
    size_t count = 0;
    for (size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1))
        count++;
    return count;
}

TEST_F(HelpPagesTest, OverviewListsEveryGroupAndItsVisibleFunctions)
{
    const std::string html = VrnMdlrFuncsHelpPageHtml();
    EXPECT_EQ(Count(html, "Module Primitives"), 1u);
    EXPECT_EQ(Count(html, "Module Empty"), 1u);
    EXPECT_NE(html.find("VRN_MDLR_SPHERE"), std::string::npos);
    EXPECT_NE(html.find(" (Regular) : "), std::string::npos);
    EXPECT_NE(html.find("VRN_MDLR_ODD_MENU"), std::string::npos);
    EXPECT_NE(html.find(" (Unknown) : "), std::string::npos);
    // The search leaves out the leading underscore, so the hidden function's id would be found in
    // any spelling of it that keeps this word.
    EXPECT_EQ(html.find("HIDDEN"), std::string::npos);
    EXPECT_NE(html.find("Makes a sphere &lt;of&gt; a radius."), std::string::npos); // no markup
    // The closing tags are 14 characters long, so finding them at size - 14 means that nothing
    // follows them.
    EXPECT_EQ(html.rfind("</BODY></HTML>"), html.size() - 14);
}

TEST_F(HelpPagesTest, AFunctionsPageWritesItsIconOnceAndOpensAWindowEachTime)
{
    VrnMdlrShowFuncHelp(Sphere);
    VrnMdlrShowFuncHelp(Sphere);
    EXPECT_EQ(IconWrites, 1);
    EXPECT_TRUE(fs::exists(Temp / "VRN_MDLR_SPHERE.png"));
    ASSERT_EQ(Frame.Pages.size(), 2u);
    // Different keys keep the second page from taking the place of the first.
    EXPECT_NE(Frame.Pages[0].Key, Frame.Pages[1].Key);
    EXPECT_EQ(Frame.Pages[0].Title, "Modeler Function Help");
    EXPECT_EQ(Frame.Pages[0].Width, 650);
    EXPECT_NE(Frame.Pages[0].Html.find("VRN_MDLR_SPHERE.png"), std::string::npos);
    EXPECT_NE(Frame.Pages[0].Html.find("Label of VRN_MDLR_SPHERE"), std::string::npos);

    // A string id is never a path out of the temporary folder.
    VrnMdlrShowFuncHelp(Escaping);
    // The two dots and the slash of ../ESCAPE each become an underscore, which gives ___ESCAPE
    // inside the folder.
    EXPECT_TRUE(fs::exists(Temp / "___ESCAPE.png"));
    EXPECT_FALSE(fs::exists(Temp.parent_path() / "ESCAPE.png"));
    // Drops the page just opened, so the count is back at 2 and the check below shows that the
    // unknown id opened none.
    Frame.Pages.pop_back();

    VrnMdlrShowFuncHelp(424242);
    EXPECT_EQ(Frame.Pages.size(), 2u);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Failed to fetch help for modeling function (424242).\n"}));
}

} // namespace
