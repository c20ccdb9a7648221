// Writing the page body.
#include "prsr/formats/eps/eps_page.h"

#include <algorithm>
#include <cmath>

#include "prsr/formats/eps/eps_ps_text.h"

namespace vorn::prsr::formats::eps {

namespace {

// Document-structuring readers expect short lines.
constexpr size_t kLineLength = 160;
// Below the three decimals written, two styles print the same.
constexpr double kSameStyle = 5e-4;

} // namespace

// Each component is compared on its own: widths 1.0000 and 1.0004 count as the same, 1.000 and
// 1.001 do not.
bool LineStyle::SameAs(const LineStyle &Other) const
{
    if (std::fabs(Width - Other.Width) > kSameStyle)
        return false;
    for (int k = 0; k < 3; ++k)
        if (std::fabs(Color[k] - Other.Color[k]) > kSameStyle)
            return false;
    return true;
}

void Extent::Add(const Point2 &P, double Pad)
{
    for (int k = 0; k < 2; ++k) {
        Min[k] = std::min(Min[k], P[k] - Pad);
        Max[k] = std::max(Max[k], P[k] + Pad);
    }
}

void PageBody::SetStyle(const LineStyle &Style)
{
    // The comparison is with the width last written, not the one last asked for, so small steps
    // add up and are written once they pass the tolerance.
    if (!haveWidth_ || std::fabs(Style.Width - style_.Width) > kSameStyle) {
        Number(Style.Width);
        Token("W");
        style_.Width = Style.Width;
        haveWidth_ = true;
    }
    SetColor(Style.Color);
}

void PageBody::SetColor(const Rgb &Color)
{
    // Replacing only the colour in a copy leaves the widths equal, so SameAs decides on colour
    // alone.
    LineStyle withColor = style_;
    withColor.Color = Color;
    if (haveColor_ && withColor.SameAs(style_))
        return;
    for (double c : Color)
        Number(c);
    Token("C");
    style_.Color = Color;
    haveColor_ = true;
}

void PageBody::Number(double Value)
{
    Separate();
    AppendNumber(text_, Value);
}

void PageBody::Point(const Point2 &P)
{
    Number(P[0]);
    Number(P[1]);
}

void PageBody::Token(const std::string &Text)
{
    Separate();
    text_ += Text;
    const size_t lastBreak = Text.rfind('\n');
    // A token with its own line breaks, such as a continued string, moves the line start past its
    // last break: with 10 characters and the break at index 6, 3 are on the new line.
    if (lastBreak != std::string::npos)
        lineStart_ = text_.size() - (Text.size() - lastBreak - 1);
}

void PageBody::NewLine()
{
    if (text_.size() > lineStart_) {
        text_ += '\n';
        lineStart_ = text_.size();
    }
}

void PageBody::Separate()
{
    // Checked before a token is added, so tokens are not split and a line can pass the limit by
    // its last token.
    if (text_.size() - lineStart_ >= kLineLength)
        NewLine();
    else if (text_.size() > lineStart_)
        text_ += ' ';
}

} // namespace vorn::prsr::formats::eps
