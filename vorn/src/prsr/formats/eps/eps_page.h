// The page body being written: PostScript tokens with the current line style
// tracked (so that only changes are written) and the extent drawn so far.
#ifndef VORN_PRSR_FORMATS_EPS_PAGE_H
#define VORN_PRSR_FORMATS_EPS_PAGE_H

#include <array>
#include <limits>
#include <string>

#include "prsr/formats/eps/eps_settings.h"

namespace vorn::prsr::formats::eps {

using Point2 = std::array<double, 2>; // points on the page

struct LineStyle {
    double Width = 0.0;
    Rgb Color{0.0, 0.0, 0.0};
    bool SameAs(const LineStyle &Other) const;
};

// An axis-aligned box grown point by point.
struct Extent {
    double Min[2] = {std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::infinity()};
    double Max[2] = {-std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()};
    bool Empty() const { return !(Min[0] <= Max[0]); }
    // P and a disc of radius Pad around it.
    void Add(const Point2 &P, double Pad);
};

class PageBody {
public:
    // Writes "w W" / "r g b C" when they differ from the current style.
    void SetStyle(const LineStyle &Style);
    // Only the colour (for text, which has no line width).
    void SetColor(const Rgb &Color);
    void Number(double Value);
    void Point(const Point2 &P);
    // An operator or a literal, separated from what comes before.
    void Token(const std::string &Text);
    // Ends the current line.
    void NewLine();
    const std::string &Text() const { return text_; }

private:
    void Separate();

    std::string text_;
    size_t lineStart_ = 0;
    bool haveWidth_ = false; // nothing is assumed of the page's initial state
    bool haveColor_ = false;
    LineStyle style_;
};

} // namespace vorn::prsr::formats::eps

#endif
