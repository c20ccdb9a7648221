/*
 * Builds HTML help from the rows of the function registry and shows it through the bindings frame.
 * The overview walks the groups and their rows, while the single page looks up one row and puts
 * its icon, tool tip and help text together. Both share the folders and the icon writer kept here,
 * which have to be set before a page is asked for if it is to show newly written icons.
 */
#include "VrnMdlrHelpPages.h"

#include <filesystem>

#include "VrnDspBindingsHost.h"
#include "VrnDspDbNames.h"
#include "VrnDspHtmlPage.h"
#include "VrnDspLog.h"
#include "VrnMdlrRegistry.h"

namespace
{

const VrnDspRGBColorStruct kHeadingBackground(102, 255, 255);
const VrnDspRGBColorStruct kHeadingText(255, 255, 255);
const VrnDspRGBColorStruct kModuleColour(155, 0, 55);
const VrnDspRGBColorStruct kStrIdColour(255, 0, 0);
const VrnDspRGBColorStruct kKindColour(155, 0, 0);
constexpr int kOverviewWidth = 900, kOverviewHeight = 500;
constexpr int kFunctionWidth = 650, kFunctionHeight = 550;

std::string TempFolder, AuxiliaryFolder;
VrnMdlrIconWriter IconWriter = nullptr;

const char *KindName(const VrnMdlrFuncTableStruct &Row)
{
    // The order is the numbering: kind 2 is the first name and kind 12 the last, so a new kind has
    // to be added in its numeric place.
    static const char *const names[] = {"Checkbox", "Radiobox", "Selection", "Text",
                                        "Integer",  "Real",     "Vector",    "Separator",
                                        "Tab",      "Menu",     "Grid"};
    const int kind = VrnMdlrMenuWidgetKindOf(Row);
    if (kind == 0)
        return "Regular";
    // Kind 5 gives names[3], Text. Kind 1, negative kinds and those from 13 up fall through to
    // Unknown.
    if (kind >= 2 && kind < 2 + static_cast<int>(std::size(names)))
        return names[kind - 2];
    return "Unknown";
}

void AddHelpText(VrnDspHtmlPageBuilder &Page, const char *Help)
{
    Page.HtmlBeginParagraph();
    // A missing help text still gives an empty paragraph, and an unset auxiliary folder is passed
    // as null instead of an empty path.
    Page.HtmlAddText(Help != nullptr ? Help : "",
                     AuxiliaryFolder.empty() ? nullptr : AuxiliaryFolder.c_str());
    Page.HtmlEndParagraph();
}

} // namespace

void VrnMdlrSetHelpFolders(const std::string &Temp, const std::string &Auxiliary)
{
    TempFolder = Temp;
    AuxiliaryFolder = Auxiliary;
}

void VrnMdlrSetIconWriter(VrnMdlrIconWriter Writer)
{
    IconWriter = Writer;
}

std::string VrnMdlrFuncsHelpPageHtml()
{
    VrnDspHtmlPageBuilder page;
    page.HtmlBeginPage(kVrnDspHtmlPageBackground, kVrnDspHtmlPageText);
    page.HtmlAddHeading("Modeler functions", 2, kHeadingBackground, kHeadingText, false);
    VrnMdlrRegistryClass &registry = VrnMdlrRegistry();
    for (int group = 0; group < registry.NumModules(); group++) {
        page.SetText(page.Text() + "<CENTER><U><B>");
        page.HtmlBeginFont(kModuleColour);
        page.HtmlAddText("Module " + registry.Module(group).GroupName);
        page.HtmlEndFont();
        // The list opened here is closed after the rows, so a group whose rows are all left out
        // shows as a heading over an empty list.
        page.SetText(page.Text() + "</B></U></CENTER><UL>");
        const VrnMdlrFuncTableStruct *rows = registry.ModuleTable(group);
        for (int k = 0; k < registry.Module(group).NumFuncs; k++) {
            const VrnMdlrFuncTableStruct &row = rows[k];
            const std::string strId = row.StrId != nullptr ? row.StrId : "";
            // Searching backwards from position 0 can match only the first character, so ids that
            // begin with an underscore are left out: _Box is skipped, Box_2 is listed, and so is a
            // row without an id.
            if (strId.rfind('_', 0) == 0)
                continue;
            page.SetText(page.Text() + "<LI>");
            page.HtmlBeginFont(kStrIdColour);
            page.HtmlAddText(strId);
            page.HtmlEndFont();
            page.HtmlBeginFont(kKindColour);
            page.HtmlAddText(std::string(" (") + KindName(row) + ") : ");
            page.HtmlEndFont();
            page.HtmlBeginFont(kVrnDspHtmlPageText);
            AddHelpText(page, row.Help);
            page.HtmlEndFont();
        }
        page.SetText(page.Text() + "</UL>");
    }
    page.HtmlAddFooter();
    page.EndHtml();
    return page.Text();
}

void VrnMdlrWriteFuncsHelpPage()
{
    // Functions registered after the first call do not appear in this kept page;
    // VrnMdlrFuncsHelpPageHtml gives a current one.
    static const std::string html = VrnMdlrFuncsHelpPageHtml();
    VrnDspGetBindingsFrame().ShowHtmlPage("ModelerFunctions", "Modeler functions", html,
                                          kOverviewWidth, kOverviewHeight, true);
}

void VrnMdlrShowFuncHelp(int FuncId)
{
    const VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableById(FuncId);
    if (row == nullptr) {
        KelmoLogErrPrintf("Failed to fetch help for modeling function (%d).\n", FuncId);
        return;
    }
    const std::string strId = row->StrId != nullptr ? row->StrId : "";
    // The plug-in's string id names a file: only a plain file name of it.
    const std::string image =
        (std::filesystem::path(TempFolder) / (VrnDspDbSanitizeName(strId.c_str()) + ".png")).string();
    std::error_code error;
    // With the error code argument a failed lookup returns false instead of throwing, and the page
    // goes on as if there were no image.
    bool hasImage = std::filesystem::exists(image, error);
    // A PNG already in the folder is used as it is. An empty temporary folder would make the path
    // relative to the working directory, so nothing is written then; a writer that fails just
    // leaves the page without an image.
    if (!hasImage && IconWriter != nullptr && row->Icon != nullptr && !TempFolder.empty())
        hasImage = IconWriter(row->Icon, image.c_str());

    VrnDspHtmlPageBuilder page;
    page.HtmlBeginPage(kVrnDspHtmlPageBackground, kVrnDspHtmlPageText);
    if (hasImage) {
        page.SetText(page.Text() + "<CENTER>");
        page.HtmlAddImage(image, strId);
        page.SetText(page.Text() + "</CENTER>");
    }
    page.HtmlAddHeading(row->ToolTip != nullptr ? row->ToolTip : "", 2, kHeadingBackground,
                        kHeadingText, false);
    AddHelpText(page, row->Help);
    page.HtmlAddFooter();
    page.EndHtml();
    // Each request opens a window of its own.
    static int shown = 0;
    // The counter makes the window names differ: ModelerFunctionHelp1, then ModelerFunctionHelp2.
    // An unknown id returns earlier and uses up no number.
    VrnDspGetBindingsFrame().ShowHtmlPage("ModelerFunctionHelp" + std::to_string(++shown),
                                          "Modeler Function Help", page.Text(), kFunctionWidth,
                                          kFunctionHeight, false);
}
