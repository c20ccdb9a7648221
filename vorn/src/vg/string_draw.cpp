// VGDrawString: the text of a string object as stroke-font polylines.
#include <vector>

#include "vg/draw_common.h"
#include "vg/stroke_font.h"
#include "common/exception_guard.h"

namespace vorn::vg {

namespace {

constexpr double kAdvance = 1.0;     // glyph width 0.8 and the gap after it
constexpr double kLineSpacing = 1.5; // baseline to baseline

// Appends the strokes of one glyph whose origin is (X, Y).
void AppendGlyph(const char *Strokes, double X, double Y, PolyList &Out)
{
    std::vector<double> pts;
    const auto flush = [&] {
        if (pts.size() >= 6)
            Out.AppendPolyline(pts.data(), static_cast<int>(pts.size() / 3));
        pts.clear();
    };
    for (const char *s = Strokes; *s != '\0';) {
        if (*s == ' ') {
            flush();
            ++s;
            continue;
        }
        if (s[1] == '\0')
            break;
        pts.push_back(X + 0.2 * (s[0] - '0'));
        pts.push_back(Y + (s[1] - '0' - 2) / 6.0);
        pts.push_back(0.0);
        s += 2;
    }
    flush();
}

} // namespace

VPPolygonStruct *StringToStrokes(const char *Text)
{
    PolyList out;
    double x = 0.0, y = 0.0;
    for (const unsigned char *c = reinterpret_cast<const unsigned char *>(Text); *c != '\0'; ++c) {
        if (*c == '\n') {
            x = 0.0;
            y -= kLineSpacing;
            continue;
        }
        const char *glyph = StrokeGlyph(*c);
        AppendGlyph(glyph != nullptr ? glyph : StrokeMissingGlyph(), x, y, out);
        x += kAdvance;
    }
    return out.Release();
}

} // namespace vorn::vg

extern "C" {

VornBType VGDrawString(VPObjectStruct *Obj)
try {
    using namespace vorn::vg;
    if (!CheckKind(Obj, VP_OBJ_STRING, "VGDrawString"))
        return FALSE;
    if (Obj->U.Str == nullptr || Obj->U.Str[0] == '\0')
        return TRUE; // nothing to draw
    DrawCached(Obj, VORN_ATTR_ID_STRING_GEOMETRY, CurrentDrawParams().Cache,
               [&] { return PolylineObjectOf(StringToStrokes(Obj->U.Str)); });
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
