/*
 * Assembles a page in one growing string: construction writes the opening tags, the other members
 * append in call order, and Finish closes the page. Headings and coloured runs are escaped on the
 * way in, whereas Html takes markup unchanged and leaves escaping to its caller.
 */
#include "VrnDspHelpPagesHtml.h"

#include "VrnDspFormat.h"

namespace
{

constexpr const char *kPageBackground = "#D3D3D3";
constexpr const char *kPageText = "#000000";
constexpr const char *kHeadingColour = "#66FFFF";
constexpr const char *kHeadingBackground = "#FFFFFF";
constexpr int kHeadingLevel = 2;

} // namespace

std::string VrnDspHtmlEscape(std::string_view Text)
{
    std::string escaped;
    escaped.reserve(Text.size());
    // A single pass over the input keeps the "&" of an inserted reference from being escaped
    // again: "a<b" becomes "a&lt;b".
    for (char character : Text) {
        switch (character) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += character;
        }
    }
    return escaped;
}

VrnDspHtmlPage::VrnDspHtmlPage(const char *Background, const char *TextColour)
{
    Text = VrnDspFormatText(
        "<HTML><HEAD><META charset=UTF-8></HEAD><BODY BGCOLOR=\"%s\" TEXT=\"%s\">", Background,
        TextColour);
}

void VrnDspHtmlPage::Heading(std::string_view Heading, int Level, const char *Colour,
                             const char *Background, bool Centred)
{
    // "%%" prints one percent sign. Level must be the same here and in the closing tag below.
    Text += VrnDspFormatText("<TABLE WIDTH=\"100%%\" BGCOLOR=\"%s\"><TR><TD%s><H%d>", Background,
                             Centred ? " ALIGN=CENTER" : "", Level);
    Coloured(Heading, Colour);
    Text += VrnDspFormatText("</H%d></TD></TR></TABLE>\n", Level);
}

void VrnDspHtmlPage::Coloured(std::string_view Run, const char *Colour)
{
    Text += VrnDspFormatText("<FONT COLOR=\"%s\">", Colour);
    Text += VrnDspHtmlEscape(Run);
    Text += "</FONT>";
}

void VrnDspHtmlPage::Html(std::string_view Html)
{
    Text += Html;
}

std::string VrnDspHtmlPage::Finish()
{
    // Call this once and last: a second call would append the footer and closing tags again.
    Text += "<HR><P ALIGN=CENTER><FONT SIZE=-1>Kelmo</FONT></P>";
    Text += "</BODY></HTML>";
    return Text;
}

VrnDspHtmlPage VrnDspStartHelpPage(const char *Heading)
{
    VrnDspHtmlPage page(kPageBackground, kPageText);
    page.Heading(Heading, kHeadingLevel, kHeadingColour, kHeadingBackground, true);
    return page;
}
