// The page builder of the information window: operations that append HTML
// text piece by piece to one page, which only grows. Plain text is escaped
// ("<", ">", "&"), so text from plug-ins and files cannot add markup of its
// own; the one markup a text may carry is an image reference written
// <IMG SRC="name" ...>, whose relative name is resolved in a folder.
#ifndef VRN_DSP_HTML_PAGE_H
#define VRN_DSP_HTML_PAGE_H

#include <string>

#include "VrnDspColorMap.h"

// The product's home page, behind the footer link.
inline constexpr const char *kVrnDspHomePageAddress = "https://www.kelmo.example/";
// The page and text colours every caller passes.
inline const VrnDspRGBColorStruct kVrnDspHtmlPageBackground(211, 211, 211);
inline const VrnDspRGBColorStruct kVrnDspHtmlPageText(0, 0, 255);

class VrnDspHtmlPageBuilder
{
  public:
    // "#RRGGBB" (upper-case hexadecimal).
    static std::string ColourText(const VrnDspRGBColorStruct &Colour);
    static bool IsWhite(const VrnDspRGBColorStruct &Colour);

    void HtmlBeginPage(const VrnDspRGBColorStruct &Background, const VrnDspRGBColorStruct &Text);
    // White background or font colour means none.
    void HtmlAddHeading(const std::string &Text, int Level, const VrnDspRGBColorStruct &Background,
                        const VrnDspRGBColorStruct &FontColour, bool Centre);
    void HtmlBeginParagraph() { Page += "<P>"; }
    void HtmlEndParagraph() { Page += "<BR></P>"; }
    void LineBreak() { Page += "<BR>"; }
    void BeginBold() { Page += "<B>"; }
    void EndBold() { Page += "</B>"; }
    void HtmlBeginFont(const VrnDspRGBColorStruct &Colour);
    void HtmlEndFont() { Page += "</FONT>"; }
    // White colours and an empty family are left out of the style.
    void HtmlBeginSpan(const VrnDspRGBColorStruct &Background, const VrnDspRGBColorStruct &Text,
                       const std::string &FontFamily);
    void HtmlEndSpan() { Page += "</SPAN>"; }
    // Text as the page shows it: "\'" pairs dropped, markup characters
    // escaped, image names resolved in ImageDir (when given), numbered lists
    // (lines beginning "1.", "2.", ..., a tab before the last line break) as
    // ordered lists, line breaks as <BR>, tabs as five no-break spaces.
    void HtmlAddText(const std::string &Text, const char *ImageDir = nullptr);
    // An image drawn 25 x 25 pixels.
    void HtmlAddImage(const std::string &Path, const std::string &AltText);
    void HtmlAddFooter();
    void EndHtml() { Page += "</BODY></HTML>"; }

    // Tables.
    void BeginTable(int Border);
    void EndTable() { Page += "</TABLE>"; }
    void BeginRow() { Page += "<TR>"; }
    void EndRow() { Page += "</TR>"; }
    // Width 0: no width.
    void HtmlBeginCell(unsigned Width);
    void EndCell() { Page += "</TD>"; }
    void AddEmptyRow();
    // Removes the empty rows that stand directly before a table's end.
    void StripEmptyRows();
    // Count no-break spaces (none for a count of 0 or less).
    void AddSpaces(int Count);

    const std::string &Text() const { return Page; }
    // Replaces the whole page by a finished one.
    void SetText(std::string Text) { Page = std::move(Text); }

  private:
    std::string Page;
};

// What following a link in the information window does.
enum class VrnDspHtmlNavigation {
    Proceed,       // the page itself and every address without "www"
    OpenInBrowser, // a web address with "www": the system's browser shows it
    Refuse         // "www" in an address that is no http/https address
};
VrnDspHtmlNavigation VrnDspHtmlNavigationFor(const std::string &Address);

#endif
