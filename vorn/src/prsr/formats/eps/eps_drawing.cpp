// Drawing the scene: far to near, so that nearer polygons cover farther ones.
#include "prsr/formats/eps/eps_drawing.h"

#include <algorithm>

#include "prsr/formats/eps/eps_depth_cue.h"
#include "prsr/formats/eps/eps_frame.h"
#include "prsr/formats/eps/eps_polyline.h"
#include "prsr/formats/eps/eps_ps_text.h"

namespace vorn::prsr::formats::eps {

namespace {

// Turns a scene into the PostScript operators of the page body, painting far primitives before
// near ones. The primitives are sorted first; the frame mapping and the depth cue are then set up
// from the same scene, and each primitive is written by the routine for its kind. These routines
// share one DrawContext whose body and extent are references, so they append to the same text and
// grow the same box. Captions must come last, because they are placed from the box that the
// geometry has covered.
constexpr double kCaptionFontFraction = 1.0 / 40.0;
constexpr double kCaptionLeading = 1.25;  // baseline to baseline, in font sizes
// No font metrics here: a caption's width is estimated from its length.
constexpr double kAverageGlyphWidth = 0.6;
// Room below the baseline, in font sizes, counted into the extent for letters such as g and p.
constexpr double kDescent = 0.25;

LineStyle StyleAt(const Primitive &Primitive, const DrawContext &Context)
{
    // LineWidth is a fraction of the frame side: 0.01 in a frame of 504 points gives 5.04 points
    // before the depth cue thins it.
    return {Context.Settings.LineWidth * Context.Settings.FrameSize *
                Context.Cue.WidthFactor(Primitive.MeanZ),
            Context.Cue.Shade(Primitive.Color, Primitive.MeanZ)};
}

void DrawPolygon(const Primitive &Polygon, const DrawContext &Context)
{
    const LineStyle style = StyleAt(Polygon, Context);
    Context.Body.SetStyle(style);
    for (size_t i = 0; i < Polygon.Points.size(); ++i) {
        const Point2 page = Context.Placement.Map(Polygon.Points[i]);
        Context.Body.Point(page);
        Context.Body.Token(i == 0 ? "M" : "L");
        // An outline centred on the edge reaches half its width beyond the vertex.
        Context.Drawn.Add(page, style.Width / 2.0);
    }
    Context.Body.Token("P");
    Context.Body.NewLine();
}

void DrawPoint(const Primitive &Point, const DrawContext &Context)
{
    const LineStyle style = StyleAt(Point, Context);
    const double radius = Context.Settings.PointSize * Context.Settings.FrameSize / 2.0;
    const Point2 page = Context.Placement.Map(Point.Points.front());
    Context.Body.SetStyle(style);
    Context.Body.Point(page);
    Context.Body.Number(radius);
    switch (Context.Settings.Mark) {
    case PointMark::Cross:
        Context.Body.Token("X");
        break;
    case PointMark::FullCircle:
        Context.Body.Token("D");
        break;
    case PointMark::HollowCircle:
        Context.Body.Token("O");
        break;
    }
    Context.Body.NewLine();
    const bool filled = Context.Settings.Mark == PointMark::FullCircle;
    // The full circle ends at its radius, while the other marks reach half a line width beyond it.
    Context.Drawn.Add(page, radius + (filled ? 0.0 : style.Width / 2.0));
}

// Captions stack below the drawing, from its left edge down.
void DrawCaptions(const Scene &Scene, const EpsSettings &Settings, PageBody &Body, Extent &Drawn)
{
    const double size = CaptionFontSize(Settings);
    // Both corners are read before the loop: the Add calls in it lower Drawn.Min, which would push
    // each later caption too far down.
    const double left = Drawn.Empty() ? 0.0 : Drawn.Min[0];
    const double top = Drawn.Empty() ? 0.0 : Drawn.Min[1];
    for (size_t i = 0; i < Scene.Captions.size(); ++i) {
        const Caption &caption = Scene.Captions[i];
        // In a frame of 400 points the font size is 10, so the baselines lie 12.5, 25 and 37.5
        // points below the drawing.
        const Point2 baseline{left, top - size * kCaptionLeading * static_cast<double>(i + 1)};
        Body.SetColor(caption.Color);
        Body.Point(baseline);
        Body.Token("M");
        Body.Token(PostScriptString(caption.Text));
        Body.Token("T");
        Body.NewLine();
        // Counts the bytes of the raw text, so escapes added by PostScriptString do not widen the
        // estimate.
        const double width =
            kAverageGlyphWidth * size * static_cast<double>(caption.Text.size());
        Drawn.Add({baseline[0], baseline[1] - kDescent * size}, 0.0);
        Drawn.Add({baseline[0] + width, baseline[1] + size}, 0.0);
    }
}

} // namespace

double CaptionFontSize(const EpsSettings &Settings)
{
    return Settings.FrameSize * kCaptionFontFraction;
}

// The sort is stable, so primitives of equal mean Z keep their scene order and the later one
// covers the earlier.
Drawing DrawScene(Scene &Scene, const EpsSettings &Settings)
{
    // Smaller Z is nearer: the largest mean Z is drawn first.
    std::stable_sort(Scene.Primitives.begin(), Scene.Primitives.end(),
                     [](const Primitive &A, const Primitive &B) { return A.MeanZ > B.MeanZ; });
    const Frame placement(Scene, Settings.FrameSize);
    const DepthCue cue(Settings, Scene);
    PageBody body;
    Drawing drawing;
    const DrawContext context{Settings, placement, cue, body, drawing.Drawn};
    for (const Primitive &primitive : Scene.Primitives) {
        switch (primitive.Kind) {
        case PrimitiveKind::Polygon:
            DrawPolygon(primitive, context);
            break;
        case PrimitiveKind::Polyline:
            DrawPolyline(primitive, context);
            break;
        case PrimitiveKind::Point:
            DrawPoint(primitive, context);
            break;
        }
    }
    DrawCaptions(Scene, Settings, body, drawing.Drawn);
    body.NewLine();
    drawing.Body = body.Text();
    drawing.HasText = !Scene.Captions.empty();
    return drawing;
}

} // namespace vorn::prsr::formats::eps
