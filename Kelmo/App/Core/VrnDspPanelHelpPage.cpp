/*
 * Turns a panel tab's text into a picture file name and builds the help page around that picture.
 * The builder collects the HTML in call order, so the calls below fix the layout.
 */
#include "VrnDspPanelHelpPage.h"

#include <cctype>

#include "VrnDspHtmlPage.h"

std::string VrnDspPanelHelpImageName(const std::string &PageText)
{
    std::string name;
    // Works byte by byte: "View/2.1" gives "View_2_1". The unsigned cast matters because isalnum
    // is undefined for negative char values.
    for (char ch : PageText) {
        const auto c = static_cast<unsigned char>(ch);
        name.push_back(std::isalnum(c) != 0 || ch == ' ' || ch == '_' || ch == '-' ? ch : '_');
    }
    return name.empty() ? "Panel" : name;
}

std::string VrnDspPanelHelpHtml(const std::string &Title, const std::string &HelpText,
                                const std::string &ImagePath, const std::string &AuxiliaryFolder)
{
    VrnDspHtmlPageBuilder page;
    page.HtmlBeginPage(kVrnDspHtmlPageBackground, kVrnDspHtmlPageText);
    std::string text = page.Text() + "<CENTER>";
    page.SetText(text);
    page.HtmlAddImage(ImagePath, "");
    page.SetText(page.Text() + "</CENTER>");
    page.HtmlAddHeading(Title, 2, VrnDspRGBColorStruct(102, 255, 255),
                        VrnDspRGBColorStruct(255, 255, 255), true);
    page.HtmlAddText(HelpText, AuxiliaryFolder.empty() ? nullptr : AuxiliaryFolder.c_str());
    page.HtmlAddFooter();
    page.EndHtml();
    return page.Text();
}
