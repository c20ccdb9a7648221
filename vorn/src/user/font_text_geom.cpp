/* Text outlines: the glyphs of a face found by fontconfig, read by FreeType,
 * their contours flattened into closed linear curves. */
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "cagd.h"
#include "misc.h"
#include "user.h"
#include "vp.h"

namespace
{

constexpr int kOutlineOutput = 2;

struct Point {
    double X, Y;
};

// FreeType and its faces are shared by every call; the lock keeps them
// consistent when kernel threads set text at the same time.
std::mutex FontLock;
FT_Library Library = nullptr;
std::map<std::string, FT_Face> Faces;

std::string FacePath(const char *FontName, int FontStyle, int *Index)
{
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8 *>(FontName != nullptr ? FontName : ""));
    FcPatternAddInteger(pattern, FC_WEIGHT,
                        FontStyle == 2 || FontStyle == 3 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT,
                        FontStyle == 1 || FontStyle == 3 ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    if (match != nullptr) {
        FcChar8 *file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr)
            path = reinterpret_cast<const char *>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, Index) != FcResultMatch)
            *Index = 0;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

FT_Face OpenFace(const char *FontName, int FontStyle, std::string *Error)
{
    if (Library == nullptr && FT_Init_FreeType(&Library) != 0) {
        *Error = "Failed to start the font library";
        Library = nullptr;
        return nullptr;
    }
    int index = 0;
    const std::string path = FacePath(FontName, FontStyle, &index);
    if (path.empty()) {
        *Error = std::string("Failed to find font \"") + (FontName ? FontName : "") + "\"";
        return nullptr;
    }
    const std::string key = path + "#" + std::to_string(index);
    auto known = Faces.find(key);
    if (known != Faces.end())
        return known->second;
    FT_Face face = nullptr;
    if (FT_New_Face(Library, path.c_str(), index, &face) != 0 || !FT_IS_SCALABLE(face)) {
        if (face != nullptr)
            FT_Done_Face(face);
        *Error = "Failed to read font file \"" + path + "\"";
        return nullptr;
    }
    Faces[key] = face;
    return face;
}

// Collects a glyph's contours, flattened, in font units.
struct OutlineWalk {
    std::vector<std::vector<Point>> Contours;
    Point Last{0, 0};
    double Flatness = 1.0; // font units

    int Segments(double Deviation) const
    {
        return std::clamp(static_cast<int>(std::ceil(std::sqrt(Deviation / Flatness))), 1, 32);
    }
};

int MoveTo(const FT_Vector *To, void *User)
{
    auto *walk = static_cast<OutlineWalk *>(User);
    walk->Contours.emplace_back();
    walk->Last = {static_cast<double>(To->x), static_cast<double>(To->y)};
    walk->Contours.back().push_back(walk->Last);
    return 0;
}

int LineTo(const FT_Vector *To, void *User)
{
    auto *walk = static_cast<OutlineWalk *>(User);
    if (walk->Contours.empty())
        walk->Contours.emplace_back();
    walk->Last = {static_cast<double>(To->x), static_cast<double>(To->y)};
    walk->Contours.back().push_back(walk->Last);
    return 0;
}

int ConicTo(const FT_Vector *Control, const FT_Vector *To, void *User)
{
    auto *walk = static_cast<OutlineWalk *>(User);
    if (walk->Contours.empty())
        walk->Contours.emplace_back();
    const Point p0 = walk->Last, p1{double(Control->x), double(Control->y)},
                p2{double(To->x), double(To->y)};
    const double deviation =
        std::hypot(p0.X - 2 * p1.X + p2.X, p0.Y - 2 * p1.Y + p2.Y) / 4.0;
    const int n = walk->Segments(deviation);
    for (int i = 1; i <= n; i++) {
        const double t = double(i) / n, s = 1.0 - t;
        walk->Contours.back().push_back({s * s * p0.X + 2 * s * t * p1.X + t * t * p2.X,
                                         s * s * p0.Y + 2 * s * t * p1.Y + t * t * p2.Y});
    }
    walk->Last = p2;
    return 0;
}

int CubicTo(const FT_Vector *Control1, const FT_Vector *Control2, const FT_Vector *To, void *User)
{
    auto *walk = static_cast<OutlineWalk *>(User);
    if (walk->Contours.empty())
        walk->Contours.emplace_back();
    const Point p0 = walk->Last, p1{double(Control1->x), double(Control1->y)},
                p2{double(Control2->x), double(Control2->y)}, p3{double(To->x), double(To->y)};
    const double deviation =
        std::max(std::hypot(p0.X - 2 * p1.X + p2.X, p0.Y - 2 * p1.Y + p2.Y),
                 std::hypot(p1.X - 2 * p2.X + p3.X, p1.Y - 2 * p2.Y + p3.Y)) *
        0.75;
    const int n = walk->Segments(deviation);
    for (int i = 1; i <= n; i++) {
        const double t = double(i) / n, s = 1.0 - t;
        const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
        walk->Contours.back().push_back({a * p0.X + b * p1.X + c * p2.X + d * p3.X,
                                         a * p0.Y + b * p1.Y + c * p2.Y + d * p3.Y});
    }
    walk->Last = p3;
    return 0;
}

// A closed contour as a linear open-end curve through its points (scaled
// and moved along the line).
CagdCrvStruct *ContourCurve(const std::vector<Point> &Contour, double Scale, double OffsetX)
{
    std::vector<Point> points = Contour;
    if (points.size() < 2)
        return nullptr;
    if (points.front().X != points.back().X || points.front().Y != points.back().Y)
        points.push_back(points.front());
    const int length = static_cast<int>(points.size());
    CagdCrvStruct *curve = BspCrvNew(length, 2, CAGD_PT_E3_TYPE);
    if (curve == nullptr)
        return nullptr;
    BspKnotUniformOpen(length, 2, curve->KnotVector);
    for (int i = 0; i < length; i++) {
        curve->Points[1][i] = points[static_cast<size_t>(i)].X * Scale + OffsetX;
        curve->Points[2][i] = points[static_cast<size_t>(i)].Y * Scale;
        curve->Points[3][i] = 0.0;
    }
    return curve;
}

char *ErrorText(const std::string &Text)
{
    return VornStrdup(Text.c_str());
}

} // namespace

int UserFontConvertTextToGeom(const wchar_t *Txt, const char *FontName, int FontStyle,
                              double FontSize, double TxtSpace, int, const double *, double Tolerance,
                              int OutputType, VornBType, const char *OutputBaseName,
                              VPObjectStruct **OutGeom, char **OutError)
{
    if (OutGeom != nullptr)
        *OutGeom = nullptr;
    if (OutError != nullptr)
        *OutError = nullptr;
    auto fail = [OutError](const std::string &Text) {
        if (OutError != nullptr)
            *OutError = ErrorText(Text);
        return 0;
    };
    if (Txt == nullptr || OutGeom == nullptr || !(FontSize > 0.0))
        return fail("No text, result place or size to set text with");
    if (OutputType != kOutlineOutput)
        return fail("UserFontConvertTextToGeom: not available for solid text");

    std::lock_guard<std::mutex> lock(FontLock);
    std::string error;
    FT_Face face = OpenFace(FontName, FontStyle, &error);
    if (face == nullptr)
        return fail(error);
    const double unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000.0;
    const double scale = FontSize / unitsPerEm;
    OutlineWalk walk;
    walk.Flatness = std::max(Tolerance > 0.0 ? Tolerance * unitsPerEm : 0.005 * unitsPerEm, 1.0);
    FT_Outline_Funcs funcs{};
    funcs.move_to = MoveTo;
    funcs.line_to = LineTo;
    funcs.conic_to = ConicTo;
    funcs.cubic_to = CubicTo;

    VPObjectStruct *list = VPGenLISTObject(nullptr);
    double penX = 0.0;
    int member = 0;
    for (const wchar_t *c = Txt; *c != L'\0'; c++) {
        const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<FT_ULong>(*c));
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0)
            continue;
        walk.Contours.clear();
        if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Outline_Decompose(&face->glyph->outline, &funcs, &walk);
        CagdCrvStruct *curves = nullptr;
        for (auto contour = walk.Contours.rbegin(); contour != walk.Contours.rend(); ++contour)
            if (CagdCrvStruct *curve = ContourCurve(*contour, scale, penX)) {
                curve->Pnext = curves;
                curves = curve;
            }
        if (curves != nullptr) {
            VPObjectStruct *letter = VPGenCRVObject(curves);
            if (OutputBaseName != nullptr) {
                const std::string name = std::string(OutputBaseName) + std::to_string(member);
                VPSetObjectName(letter, name.c_str());
            }
            VPListObjectAppend(list, letter);
            member++;
        }
        penX += face->glyph->advance.x * scale + TxtSpace / 1000.0 * FontSize;
    }
    *OutGeom = list;
    return 1;
}
