// Stroking a polyline with widened ends and depth cue.
#include "prsr/formats/eps/eps_polyline.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorn::prsr::formats::eps {

namespace {

// Maps a polyline to the page, measures arc length there and strokes it whole or in pieces.
// DrawPolyline fills a Track and picks the way: one stroke when neither widened ends nor depth
// vary the style, otherwise StrokePieces, which cuts the segments at the taper steps and styles
// each piece by its middle. Page and Along run parallel to the line's points, so one index means
// the same vertex in all three. The line must have at least one point.
struct Track {
    std::vector<Point2> Page;   // vertices on the page
    std::vector<double> Along;  // arc length on the page up to each vertex
    double EndLength = 0.0;     // widened length at each end (0: none)
    double EndScale = 1.0;

    double EndFactor(double S) const
    {
        // The factor goes linearly from EndScale at the tip to 1 at EndLength: with EndLength 6
        // and EndScale 3, S = 1.5 gives 3 - 2 * 0.25 = 2.5.
        const double fromEnd = std::min(S, Along.back() - S);
        if (EndLength <= 0.0 || fromEnd >= EndLength)
            return 1.0;
        return EndScale + (1.0 - EndScale) * (fromEnd / EndLength);
    }
};

void StrokeWhole(const Primitive &Line, const Track &Track, const DrawContext &Context)
{
    // The mean Z is enough here: this path is taken for a single point, a line of constant Z, or a
    // cue that is off.
    const LineStyle style{Context.Settings.LineWidth * Context.Settings.FrameSize *
                              Context.Cue.WidthFactor(Line.MeanZ),
                          Context.Cue.Shade(Line.Color, Line.MeanZ)};
    Context.Body.SetStyle(style);
    for (size_t i = 0; i < Track.Page.size(); ++i) {
        Context.Body.Point(Track.Page[i]);
        Context.Body.Token(i == 0 ? "M" : "L");
        Context.Drawn.Add(Track.Page[i], style.Width / 2.0);
    }
    // A single vertex still shows, as a dot of the line's width.
    if (Track.Page.size() == 1) {
        Context.Body.Point(Track.Page[0]);
        Context.Body.Token("L");
    }
    Context.Body.Token("S");
    Context.Body.NewLine();
}

// Arc lengths where the style may change: the steps of the two widened ends.
std::vector<double> TaperCuts(const Track &Track)
{
    std::vector<double> cuts;
    if (Track.EndLength <= 0.0)
        return cuts;
    // For a page length of 20 and EndLength 6 the cuts are 1 to 6 and 14 to 19. The two ends are
    // pushed alternately, so they need sorting for the forward pass in StrokePieces.
    for (int k = 1; k <= kTaperSteps; ++k) {
        cuts.push_back(Track.EndLength * k / kTaperSteps);
        cuts.push_back(Track.Along.back() - Track.EndLength * k / kTaperSteps);
    }
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

void StrokePieces(const Primitive &Line, const Track &Track, const DrawContext &Context)
{
    const std::vector<double> cuts = TaperCuts(Track);
    const double baseWidth = Context.Settings.LineWidth * Context.Settings.FrameSize;
    bool open = false;
    LineStyle runStyle;
    // Kept across segments and only moved forward, since arc length never decreases along the
    // line.
    size_t cut = 0;
    for (size_t i = 0; i + 1 < Track.Page.size(); ++i) {
        const double a = Track.Along[i], b = Track.Along[i + 1];
        auto at = [&](double S, int K) {
            // Vertices that coincide on the page give b == a; taking the midpoint avoids dividing
            // by zero.
            const double t = b > a ? (S - a) / (b - a) : 0.5;
            return Track.Page[i][K] + (Track.Page[i + 1][K] - Track.Page[i][K]) * t;
        };
        for (double from = a;;) {
            // Skipping cuts at or before the start also drops duplicates, as when both tapers meet
            // in the middle, so from advances on every pass and the loop ends.
            while (cut < cuts.size() && cuts[cut] <= from)
                ++cut;
            const double to = cut < cuts.size() && cuts[cut] < b ? cuts[cut] : b;
            const double middle = (from + to) / 2.0;
            const double t = b > a ? (middle - a) / (b - a) : 0.5;
            // Page holds no depth, so Z is interpolated from the model points. A segment without
            // cuts gets a single style, that of its middle depth.
            const double z = Line.Points[i][2] + (Line.Points[i + 1][2] - Line.Points[i][2]) * t;
            const LineStyle style{baseWidth * Context.Cue.WidthFactor(z) * Track.EndFactor(middle),
                                  Context.Cue.Shade(Line.Color, z)};
            const Point2 start{at(from, 0), at(from, 1)}, end{at(to, 0), at(to, 1)};
            // The comparison is with the style the run began with, so a slow change cannot creep
            // along one stroke unnoticed. A new run starts with a move to where the last piece
            // ended, which keeps the line connected.
            if (!open || !style.SameAs(runStyle)) {
                if (open) {
                    Context.Body.Token("S");
                    Context.Body.NewLine();
                }
                Context.Body.SetStyle(style);
                Context.Body.Point(start);
                Context.Body.Token("M");
                runStyle = style;
                open = true;
            }
            Context.Body.Point(end);
            Context.Body.Token("L");
            Context.Drawn.Add(start, style.Width / 2.0);
            Context.Drawn.Add(end, style.Width / 2.0);
            if (to >= b)
                break;
            from = to;
        }
    }
    if (open) {
        Context.Body.Token("S");
        Context.Body.NewLine();
    }
}

} // namespace

void DrawPolyline(const Primitive &Line, const DrawContext &Context)
{
    Track track;
    track.Page.reserve(Line.Points.size());
    track.Along.reserve(Line.Points.size());
    for (const Point3 &p : Line.Points) {
        const Point2 page = Context.Placement.Map(p);
        const double step = track.Page.empty() ? 0.0
                                               : std::hypot(page[0] - track.Page.back()[0],
                                                            page[1] - track.Page.back()[1]);
        track.Along.push_back(track.Along.empty() ? 0.0 : track.Along.back() + step);
        track.Page.push_back(page);
    }
    const EpsSettings &settings = Context.Settings;
    // Half the length is the cap so that the tapers cannot overlap: a line of 10 points with a
    // wanted end of 8 gets 5 at each end. A scale of 1 leaves EndLength at 0 and so allows the
    // single stroke.
    if (settings.WidenEnds && settings.WidenEndWidthScale != 1.0)
        track.EndLength = std::min(settings.WidenEndLength * settings.FrameSize,
                                   track.Along.back() / 2.0);
    track.EndScale = settings.WidenEndWidthScale;

    double zLow = Line.Points.front()[2], zHigh = zLow;
    for (const Point3 &p : Line.Points) {
        zLow = std::min(zLow, p[2]);
        zHigh = std::max(zHigh, p[2]);
    }
    const bool depthVaries = Context.Cue.Active() && zHigh > zLow;
    if (Line.Points.size() < 2 || (track.EndLength <= 0.0 && !depthVaries))
        StrokeWhole(Line, track, Context);
    else
        StrokePieces(Line, track, Context);
}

} // namespace vorn::prsr::formats::eps
