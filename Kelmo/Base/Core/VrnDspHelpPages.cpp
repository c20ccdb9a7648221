/*
 * Builds help pages as HTML and hands them to the bindings frame with a key and a title. The
 * built-in function and key-binding pages are built on first use and kept for the rest of the run,
 * while the command-line page is built anew on each call.
 */
#include "VrnDspHelpPages.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "VrnDspBindings.h"
#include "VrnDspCmdLine.h"
#include "VrnDspFormat.h"
#include "VrnDspHelpPagesCmdLine.h"
#include "VrnDspHelpPagesHtml.h"
#include "VrnDspMenuConfig.h"

namespace
{

constexpr const char *kNameColour = "#FF0000";
constexpr const char *kKindColour = "#9B0000";
constexpr const char *kDescriptionColour = "#0000FF";

void Show(const char *Key, const char *Title, const std::string &Html, bool Reuse)
{
    VrnDspGetBindingsFrame().ShowHtmlPage(Key, Title, Html, kVrnDspHelpWindowWidth,
                                          kVrnDspHelpWindowHeight, Reuse);
}

} // namespace

std::string VrnDspBuiltinFunctionsPage()
{
    std::vector<const VrnDspActionStruct *> rows;
    // A command is listed only when it has a name, a description and an id other than -1.
    for (const VrnDspActionStruct &row : VrnDspGetCommandTable())
        if (!row.Name.empty() && row.Id != -1 && !row.Description.empty())
            rows.push_back(&row);
    // The stable sort keeps commands of the same name in table order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const VrnDspActionStruct *a, const VrnDspActionStruct *b) {
                         return a->Name < b->Name;
                     });
    VrnDspHtmlPage page = VrnDspStartHelpPage("Built in functions");
    page.Html("<UL>");
    for (const VrnDspActionStruct *row : rows) {
        page.Html("<LI>");
        page.Coloured(row->Name + " ", kNameColour);
        page.Coloured(VrnDspFormatText("(%s): ", VrnDspMenuEntryTypeName(row->ArgumentKind)),
                      kKindColour);
        page.Coloured(row->Description, kDescriptionColour);
        page.Html("</LI>");
    }
    page.Html("</UL>");
    return page.Finish();
}

std::string VrnDspCmdLineHelpPage()
{
    VrnDspHtmlPage page = VrnDspStartHelpPage("CMD Help");
    page.Html("<U>Command Line Options:</U>\n\n  <p>kelmo");
    page.Html(" ");
    // The usage is escaped so that characters such as < appear as text; the option help is added
    // as it stands.
    page.Html(VrnDspHtmlEscape(VrnDspCmdLineUsage()));
    page.Html(" ");
    page.Html(VrnDspCmdLineOptionHelp());
    return page.Finish();
}

void VrnDspConfigShowBuiltinFunctions()
{
    // Built on the first call, so later changes to the command table do not appear.
    static const std::string page = VrnDspBuiltinFunctionsPage();
    Show("BuiltinFunctions", "Built in functions", page, true);
}

void VrnDspConfigShowCmdLineHelp()
{
    Show("CmdLineHelp", "Command Line Options", VrnDspCmdLineHelpPage(), false);
}

void VrnDspConfigShowKeyBindings()
{
    // Shows the bindings as they stood at the first call, so they must be loaded by then.
    static const std::string page = VrnDspKeyBindingsPage();
    Show("KeyBindings", "Keyboard and Mouse Binding", page, true);
}
