/*
 * Builds one HTML page by appending to a single string, and decides what following a link does.
 * Most operations add a fixed tag or a tag with attributes; plain text passes through an escaping
 * step and then has its lists, line breaks and tabs turned into markup. Opening and closing tags
 * are separate calls, so the caller must pair and nest them. Removing empty rows works on the
 * finished text and must follow the call that ends the table.
 */
#include "VrnDspHtmlPage.h"

#include <cctype>
#include <cstdio>

namespace
{

// Adding and stripping empty rows both use this text, and stripping compares it character by
// character. A row put together from three cells without width, each with one no-break space, has
// the same text and is stripped as well.
constexpr const char *kEmptyRow = "<TR><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD></TR>";
// Matched exactly, including upper case and the single space; an image tag written in another way
// is escaped like other text.
constexpr const char *kImageStart = "<IMG SRC=\"";
constexpr const char *kNoBreakSpace = "&nbsp;";

void ReplaceAll(std::string &Text, const std::string &From, const std::string &To)
{
    // An empty From would be found at each position, and the loop would not end.
    if (From.empty())
        return;
    // The search goes on behind the inserted text, so a To that contains From is not replaced
    // again.
    for (size_t at = Text.find(From); at != std::string::npos; at = Text.find(From, at + To.size()))
        Text.replace(at, From.size(), To);
}

// Replaces the list marker "<Number>." where it begins a line and is no
// decimal number ("2.5"); the count of markers replaced.
int ReplaceListMarkers(std::string &Text, int Number, const std::string &To)
{
    const std::string marker = std::to_string(Number) + ".";
    int count = 0;
    for (size_t at = Text.find(marker); at != std::string::npos; at = Text.find(marker, at)) {
        const size_t behind = at + marker.size();
        // The line start test also keeps longer numbers whole: in "11." the marker "1." is found
        // at the second digit, whose predecessor is no line break.
        const bool lineStart = at == 0 || Text[at - 1] == '\n';
        const bool decimal =
            behind < Text.size() && std::isdigit(static_cast<unsigned char>(Text[behind])) != 0;
        if (!lineStart || decimal) {
            at = behind;
            continue;
        }
        Text.replace(at, marker.size(), To);
        at += To.size();
        count++;
    }
    return count;
}

// Works on one source character at a time, so the "&" of an entity it has just written is not
// escaped again.
void AppendEscaped(std::string &Out, char C)
{
    switch (C) {
    case '<':
        Out += "&lt;";
        break;
    case '>':
        Out += "&gt;";
        break;
    case '&':
        Out += "&amp;";
        break;
    default:
        Out += C;
    }
}

// An attribute value between double quotes.
std::string EscapeAttribute(const std::string &Text)
{
    std::string out;
    for (const char c : Text) {
        if (c == '"')
            out += "&quot;";
        else
            AppendEscaped(out, c);
    }
    return out;
}

// Markup characters escaped, except inside image references, whose names get
// the image folder in front.
std::string EscapeKeepingImages(const std::string &Text, const char *ImageDir)
{
    const std::string imageStart = kImageStart;
    std::string out;
    for (size_t i = 0; i < Text.size();) {
        if (Text.compare(i, imageStart.size(), imageStart) == 0) {
            // An image start without a closing ">" is not taken as a reference; it falls through
            // and its "<" is escaped.
            const size_t end = Text.find('>', i);
            if (end != std::string::npos) {
                out += imageStart;
                if (ImageDir != nullptr)
                    out += std::string(ImageDir) + "/";
                // Copies what follows the opening quote up to and including ">". For <IMG
                // SRC="a.png"> at position 0, the ">" is at 16 and the start text has 10
                // characters, so 16 + 1 - 0 - 10 = 7 characters are copied: a.png"> with its quote
                // and bracket.
                out += Text.substr(i + imageStart.size(), end + 1 - i - imageStart.size());
                i = end + 1;
                continue;
            }
        }
        AppendEscaped(out, Text[i]);
        i++;
    }
    return out;
}

} // namespace

std::string VrnDspHtmlPageBuilder::ColourText(const VrnDspRGBColorStruct &Colour)
{
    // Room for "#", six digits and the closing null, which fits components from 0 to 255. The page
    // background (211, 211, 211) becomes "#D3D3D3".
    char text[8];
    std::snprintf(text, sizeof(text), "#%02X%02X%02X", Colour.Red, Colour.Green, Colour.Blue);
    return text;
}

bool VrnDspHtmlPageBuilder::IsWhite(const VrnDspRGBColorStruct &Colour)
{
    return Colour.Red == 255 && Colour.Green == 255 && Colour.Blue == 255;
}

void VrnDspHtmlPageBuilder::HtmlBeginPage(const VrnDspRGBColorStruct &Background,
                                          const VrnDspRGBColorStruct &Text)
{
    Page += "<HTML><HEAD><META charset=UTF-8></HEAD><BODY BGCOLOR=\"" + ColourText(Background) +
            "\" TEXT=\"" + ColourText(Text) + "\">";
}

void VrnDspHtmlPageBuilder::HtmlAddHeading(const std::string &Text, int Level,
                                           const VrnDspRGBColorStruct &Background,
                                           const VrnDspRGBColorStruct &FontColour, bool Centre)
{
    const std::string level = std::to_string(Level);
    if (Centre)
        Page += "<CENTER>";
    Page += "<H" + level + "><U>";
    // Each decision is made once and used for both the opening and the closing tag, so the two
    // cannot disagree. The tags close in the reverse order of their opening.
    const bool font = !IsWhite(FontColour);
    const bool span = !IsWhite(Background);
    if (font)
        HtmlBeginFont(FontColour);
    if (span)
        HtmlBeginSpan(Background, VrnDspRGBColorStruct(), std::string());
    HtmlAddText(Text);
    if (span)
        HtmlEndSpan();
    if (font)
        HtmlEndFont();
    Page += "</U></H" + level + ">";
    if (Centre)
        Page += "</CENTER>";
}

void VrnDspHtmlPageBuilder::HtmlBeginFont(const VrnDspRGBColorStruct &Colour)
{
    Page += "<FONT COLOR=\"" + ColourText(Colour) + "\">";
}

void VrnDspHtmlPageBuilder::HtmlBeginSpan(const VrnDspRGBColorStruct &Background,
                                          const VrnDspRGBColorStruct &Text,
                                          const std::string &FontFamily)
{
    // The tag is opened even when the style ends up empty, so each call needs its HtmlEndSpan.
    Page += "<SPAN STYLE=\"";
    if (!IsWhite(Background))
        Page += "BACKGROUND-COLOR:" + ColourText(Background) + ";";
    if (!IsWhite(Text))
        Page += "COLOR:" + ColourText(Text) + ";";
    if (!FontFamily.empty())
        Page += "FONT-FAMILY:" + EscapeAttribute(FontFamily) + ";";
    Page += "\">";
}

void VrnDspHtmlPageBuilder::HtmlAddText(const std::string &Text, const char *ImageDir)
{
    std::string text = Text;
    ReplaceAll(text, "\\'", "");
    // Escaping must come before the list step, or the "<" of the inserted list tags would be shown
    // as text.
    text = EscapeKeepingImages(text, ImageDir);
    // Numbered lists: items begin their lines with "1.", "2.", ...; the list
    // ends with a tab before its last line break.
    if (text.find("\t\n") != std::string::npos && ReplaceListMarkers(text, 1, "<OL><LI>") > 0) {
        // Counts up until a number has no marker. After "1.", "2." and "4." the loop stops at 3,
        // and "4." stays as plain text.
        for (int n = 2; ReplaceListMarkers(text, n, "</LI><LI>") > 0; n++) {
        }
        // This must run before tabs and line breaks are converted below. "1.a\n2.b\t\n" is by now
        // "<OL><LI>a\n</LI><LI>b\t\n"; this line closes the list, and the next drops the break
        // before "</LI>", leaving "<OL><LI>a</LI><LI>b</LI></OL>".
        ReplaceAll(text, "\t\n", "</LI></OL>");
        ReplaceAll(text, "\n</LI>", "</LI>");
    }
    ReplaceAll(text, "\n", "<BR>");
    ReplaceAll(text, "\t", "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");
    Page += text;
}

void VrnDspHtmlPageBuilder::HtmlAddImage(const std::string &Path, const std::string &AltText)
{
    Page += "<IMG SRC=\"" + EscapeAttribute(Path) + "\" ";
    if (!AltText.empty())
        Page += "ALT=\"" + EscapeAttribute(AltText) + "\" ";
    Page += "WIDTH=25 HEIGHT=25 ALIGN=middle >";
}

void VrnDspHtmlPageBuilder::HtmlAddFooter()
{
    Page += "<HR><A HREF=\"" + std::string(kVrnDspHomePageAddress) + "\">";
    HtmlAddText("Kelmo Home Page");
    Page += "</A>";
}

void VrnDspHtmlPageBuilder::BeginTable(int Border)
{
    Page += "<TABLE border=\"" + std::to_string(Border) + "\">";
}

void VrnDspHtmlPageBuilder::HtmlBeginCell(unsigned Width)
{
    Page += "<TD";
    if (Width != 0)
        Page += " width=\"" + std::to_string(Width) + "\"";
    Page += ">";
}

void VrnDspHtmlPageBuilder::AddEmptyRow()
{
    Page += kEmptyRow;
}

void VrnDspHtmlPageBuilder::StripEmptyRows()
{
    // Only a row followed directly by the table's end matches, so empty rows between filled ones
    // stay.
    const std::string trailing = std::string(kEmptyRow) + "</TABLE>";
    // One pass removes one row before each table end, so two trailing rows take two passes. Each
    // pass shortens the page, so the loop ends.
    while (Page.find(trailing) != std::string::npos)
        ReplaceAll(Page, trailing, "</TABLE>");
}

void VrnDspHtmlPageBuilder::AddSpaces(int Count)
{
    for (int i = 0; i < Count; i++)
        Page += kNoBreakSpace;
}

VrnDspHtmlNavigation VrnDspHtmlNavigationFor(const std::string &Address)
{
    // "www" counts anywhere in the address, not just in the host name, and in lower case only. An
    // empty address proceeds.
    if (Address.find("www") == std::string::npos)
        return VrnDspHtmlNavigation::Proceed;
    // The scheme is compared in lower case. An address that begins with "www" and has no scheme is
    // refused; the footer's link passes and opens in the browser.
    if (Address.compare(0, 7, "http://") == 0 || Address.compare(0, 8, "https://") == 0)
        return VrnDspHtmlNavigation::OpenInBrowser;
    return VrnDspHtmlNavigation::Refuse;
}
