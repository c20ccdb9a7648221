// Building the HTML text of a help page the way the information window's
// page operations do: page start, headings, coloured runs, plain HTML, a
// footer and the closing tags. Texts that come from tables, plug-ins or
// configuration files go through VrnDspHtmlEscape.
#ifndef VRN_DSP_HELP_PAGES_HTML_H
#define VRN_DSP_HELP_PAGES_HTML_H

#include <string>
#include <string_view>

// "&", "<", ">" and '"' as character references.
std::string VrnDspHtmlEscape(std::string_view Text);

class VrnDspHtmlPage
{
  public:
    // Colours as "#RRGGBB".
    VrnDspHtmlPage(const char *Background, const char *TextColour);

    void Heading(std::string_view Text, int Level, const char *Colour, const char *Background,
                 bool Centred);
    // A run of escaped text in a colour.
    void Coloured(std::string_view Text, const char *Colour);
    // HTML as it is.
    void Html(std::string_view Html);
    // The common footer, then "</BODY></HTML>"; the page text.
    std::string Finish();

  private:
    std::string Text;
};

// A help page: grey background, the heading at level 2 in cyan on white.
VrnDspHtmlPage VrnDspStartHelpPage(const char *Heading);

#endif
