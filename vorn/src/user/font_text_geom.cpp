/* Text outlines: the glyphs of a face found by fontconfig, read by FreeType,
 * their contours flattened into closed linear curves. */
#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <array>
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
#include "common/exception_guard.h"
#include "font_layer.h"

namespace vorn::font
{

// FreeType and its faces are shared by every call; the lock keeps them
// consistent when kernel threads set text at the same time.
std::mutex FontLock;

namespace
{

// Started on demand by whichever of OpenFace and OpenFaceFile runs first. It goes back to null
// when the start fails, so the next call tries again instead of using a half-made library.
FT_Library Library = nullptr;
// Opened faces by file path and face index, such as "/fonts/a.ttc#1". The map owns them: callers
// get a borrowed pointer and must not release it, since TextFace and later calls may hold the same
// one.
std::map<std::string, FT_Face> Faces;

bool SameName(const char *A, const char *B)
{
    return FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8 *>(A),
                              reinterpret_cast<const FcChar8 *>(B)) == 0;
}

// Whether fontconfig took Family as the name asked for: the name itself, or
// a face its configuration binds to that name strongly (the metric aliases:
// "Times New Roman" for "Liberation Serif"); the generic fallbacks an
// unknown name gets are bound weakly.
bool FamilyAnswersName(FcPattern *Substituted, const char *Family, const char *FontName)
{
    if (SameName(Family, FontName))
        return true;
    FcValue value;
    FcValueBinding binding;
    // Substituted is the request pattern after FcConfigSubstitute, so it lists the requested name
    // together with the names the configuration added. The loop ends when fontconfig reports no
    // value at index i.
    for (int i = 0; FcPatternGetWithBinding(Substituted, FC_FAMILY, i, &value, &binding) ==
                    FcResultMatch;
         i++)
        if (value.type == FcTypeString && binding != FcValueBindingWeak &&
            SameName(reinterpret_cast<const char *>(value.u.s), Family))
            return true;
    return false;
}

// Asks fontconfig for the best scalable match and returns its file path, or an empty string if
// there is none. FontStyle 1 is italic, 2 bold and 3 both; other values give the regular upright
// face. Substitute may be null; it is written only when the match does not answer to a non-empty
// FontName.
std::string FacePath(const char *FontName, int FontStyle, int *Index, std::string *Substitute)
{
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8 *>(FontName != nullptr ? FontName : ""));
    FcPatternAddInteger(pattern, FC_WEIGHT,
                        FontStyle == 2 || FontStyle == 3 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT,
                        FontStyle == 1 || FontStyle == 3 ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must come before FcFontMatch, which expects a completed pattern.
    // FamilyAnswersName later reads the bindings this step adds, so the pattern has to outlive
    // that check.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    if (match != nullptr) {
        FcChar8 *file = nullptr;
        // The string still belongs to the match pattern, so it is copied into path before
        // FcPatternDestroy releases it.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr)
            path = reinterpret_cast<const char *>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, Index) != FcResultMatch)
            *Index = 0;
        FcChar8 *family = nullptr;
        // FcFontMatch returns the nearest font rather than failing on an unknown name, so
        // comparing the family it chose is the way to notice a replacement.
        if (Substitute != nullptr && FontName != nullptr && *FontName != '\0' &&
            FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            family != nullptr &&
            !FamilyAnswersName(pattern, reinterpret_cast<const char *>(family), FontName))
            *Substitute = reinterpret_cast<const char *>(family);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

} // namespace

// Resolves a name and style to a file, then returns the cached face or opens and caches it. The
// caller must hold FontLock, because Library and Faces are changed here without locking. On
// failure it returns null with Error filled; a font taken in place of the named one is still a
// success, reported through Substitute.
FT_Face OpenFace(const char *FontName, int FontStyle, std::string *Error, std::string *Substitute)
{
    if (Library == nullptr && FT_Init_FreeType(&Library) != 0) {
        *Error = "Failed to start the font library";
        Library = nullptr;
        return nullptr;
    }
    int index = 0;
    const std::string path = FacePath(FontName, FontStyle, &index, Substitute);
    if (path.empty()) {
        *Error = std::string("Failed to find font \"") + (FontName ? FontName : "") + "\"";
        return nullptr;
    }
    // Keying by file rather than by requested name lets several names that resolve to one file
    // share a face, while the index keeps the members of a font collection apart.
    const std::string key = path + "#" + std::to_string(index);
    auto known = Faces.find(key);
    if (known != Faces.end())
        return known->second;
    FT_Face face = nullptr;
    // A face can open and still be refused for having no scalable outlines. It is not in Faces
    // yet, so it has to be released here.
    if (FT_New_Face(Library, path.c_str(), index, &face) != 0 || !FT_IS_SCALABLE(face)) {
        if (face != nullptr)
            FT_Done_Face(face);
        *Error = "Failed to read font file \"" + path + "\"";
        return nullptr;
    }
    Faces[key] = face;
    return face;
}

// Opens the first face of a given file without asking fontconfig. The caller must hold FontLock,
// Path must not be null, and the returned face stays owned by Faces.
FT_Face OpenFaceFile(const char *Path, std::string *Error)
{
    if (Library == nullptr && FT_Init_FreeType(&Library) != 0) {
        *Error = "Failed to start the font library";
        Library = nullptr;
        return nullptr;
    }
    // The key has the same form as in OpenFace, so a file reached by both routes under the same
    // path is opened once.
    const std::string key = std::string(Path) + "#0";
    auto known = Faces.find(key);
    if (known != Faces.end())
        return known->second;
    FT_Face face = nullptr;
    if (FT_New_Face(Library, Path, 0, &face) != 0 || !FT_IS_SCALABLE(face)) {
        if (face != nullptr)
            FT_Done_Face(face);
        *Error = std::string("Failed to read font file \"") + Path + "\"";
        return nullptr;
    }
    Faces[key] = face;
    return face;
}

namespace
{

// The face text geometry is set in (UserFontLoadTextFont); null until one is
// loaded, which means the default sans face. Guarded by FontLock.
FT_Face TextFace = nullptr;

// Collects a glyph's contours, flattened, in font units.
struct OutlineWalk {
    // One entry per contour. The closing point may or may not be repeated at the end; ContourCurve
    // and Cleaned each cope with both cases.
    std::vector<std::vector<Point>> Contours;
    // Where the previous segment ended. FreeType passes only the control and end points of a
    // curve, so ConicTo and CubicTo take their start from here.
    Point Last{0, 0};
    double Flatness = 1.0; // font units

    // Splitting a curve into n equal steps cuts its distance from the chords by n squared, hence
    // the square root. A deviation of 50 with a flatness of 5 gives sqrt(10) = 3.16, so 4
    // segments. A straight curve still gets 1, and the cap of 32 wins over the flatness on very
    // large curves.
    int Segments(double Deviation) const
    {
        return std::clamp(static_cast<int>(std::ceil(std::sqrt(Deviation / Flatness))), 1, 32);
    }
};

// The four callbacks return 0 because FT_Outline_Decompose stops at the first non-zero result.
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

// Samples the quadratic curve at equal parameter steps. The loop starts at 1 because the start
// point is already in the contour, and it ends at t = 1, which lands on the end point.
int ConicTo(const FT_Vector *Control, const FT_Vector *To, void *User)
{
    auto *walk = static_cast<OutlineWalk *>(User);
    if (walk->Contours.empty())
        walk->Contours.emplace_back();
    const Point p0 = walk->Last, p1{double(Control->x), double(Control->y)},
                p2{double(To->x), double(To->y)};
    // A quadratic curve strays furthest from its chord at t = 0.5, by a quarter of |p0 - 2 p1 +
    // p2|. For (0,0), (50,100), (100,0) that is 200 / 4 = 50 units.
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
    // An upper bound rather than the exact distance: the second derivative is at most 6 times the
    // larger difference, and an eighth of that bounds the gap to the chord, giving the factor
    // 0.75. For (0,0), (0,100), (100,100), (100,0) both differences are 141.4, so the bound is
    // about 106.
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
    // A single point has no outline to draw; callers skip the null result.
    if (points.size() < 2)
        return nullptr;
    // Repeating the first point closes the curve, since an open-end knot vector makes it start and
    // stop at its end control points. Three distinct points become 4 control points.
    if (points.front().X != points.back().X || points.front().Y != points.back().Y)
        points.push_back(points.front());
    const int length = static_cast<int>(points.size());
    // Order 2 makes the curve piecewise linear, so it passes through each control point and adds
    // no further rounding.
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

// ---- filled letters: holes joined into their outer contour by bridges, the
// resulting ring cut into triangles by ear clipping.

using Ring = std::vector<Point>;

// Shoelace sum, positive for a counter-clockwise ring with Y upwards: the square (0,0), (1,0),
// (1,1), (0,1) gives 1. A repeated closing point adds nothing, so raw contours can be measured
// too.
double SignedArea(const Ring &R)
{
    double area = 0.0;
    for (size_t i = 0, n = R.size(); i < n; i++)
        area += R[i].X * R[(i + 1) % n].Y - R[(i + 1) % n].X * R[i].Y;
    return area / 2.0;
}

// Even-odd test that counts the edges to the right of P. Comparing both ends with the same strict
// test counts a vertex at P's height once, and it skips horizontal edges, so the division never
// has a zero divisor. The ring's direction does not matter.
bool Inside(const Point &P, const Ring &R)
{
    bool in = false;
    for (size_t i = 0, j = R.size() - 1; i < R.size(); j = i++)
        if ((R[i].Y > P.Y) != (R[j].Y > P.Y) &&
            P.X < (R[j].X - R[i].X) * (P.Y - R[i].Y) / (R[j].Y - R[i].Y) + R[i].X)
            in = !in;
    return in;
}

// Twice the signed area of triangle ABC: positive when C lies left of the line from A to B, zero
// when the three are in line.
double Cross(const Point &A, const Point &B, const Point &C)
{
    return (B.X - A.X) * (C.Y - A.Y) - (B.Y - A.Y) * (C.X - A.X);
}

// Whether segments AB and CD cross at a point inside both (shared ends do not count).
bool Crosses(const Point &A, const Point &B, const Point &C, const Point &D)
{
    const double d1 = Cross(A, B, C), d2 = Cross(A, B, D), d3 = Cross(C, D, A),
                 d4 = Cross(C, D, B);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// A contour without its closing repeat and without repeated points.
Ring Cleaned(const std::vector<Point> &Contour)
{
    Ring ring;
    for (const Point &p : Contour)
        if (ring.empty() || p.X != ring.back().X || p.Y != ring.back().Y)
            ring.push_back(p);
    while (ring.size() > 1 && ring.front().X == ring.back().X && ring.front().Y == ring.back().Y)
        ring.pop_back();
    return ring;
}

// Outer (counter-clockwise) rings with their holes (clockwise) spliced in.
void JoinHole(Ring &Outer, const Ring &Hole, const std::vector<Ring> &Others)
{
    // The bridge starts at the hole's rightmost point, the same measure FillContours sorts the
    // holes by.
    size_t h = 0;
    for (size_t i = 1; i < Hole.size(); i++)
        if (Hole[i].X > Hole[h].X)
            h = i;
    const Point &from = Hole[h];
    auto blocked = [&](const Point &To) {
        const auto crossesRing = [&](const Ring &R) {
            for (size_t i = 0, n = R.size(); i < n; i++)
                if (Crosses(from, To, R[i], R[(i + 1) % n]))
                    return true;
            return false;
        };
        // Edges that meet the bridge at one of its own ends give a zero cross product in Crosses,
        // so the neighbours of from and To do not block it. Holes already joined are tested as
        // part of Outer; Others has the ones still waiting.
        if (crossesRing(Outer) || crossesRing(Hole))
            return true;
        for (const Ring &other : Others)
            if (crossesRing(other))
                return true;
        return false;
    };
    size_t best = Outer.size();
    double bestDistance = 0.0;
    for (size_t i = 0; i < Outer.size(); i++) {
        const double d = std::hypot(Outer[i].X - from.X, Outer[i].Y - from.Y);
        // The distance is compared first, so the costly walk over the edges runs only for vertices
        // that would improve on the best so far.
        if ((best == Outer.size() || d < bestDistance) && !blocked(Outer[i])) {
            best = i;
            bestDistance = d;
        }
    }
    if (best == Outer.size())
        return; // no visible vertex: the hole is left unfilled rather than crossed
    // The ring runs to the bridge vertex, goes once round the hole back to its starting point,
    // then returns to the same bridge vertex. Both bridge ends therefore appear twice: an outer
    // ring of 4 points and a hole of 4 give 4 + 4 + 2 = 10.
    Ring joined(Outer.begin(), Outer.begin() + static_cast<long>(best) + 1);
    for (size_t k = 0; k <= Hole.size(); k++)
        joined.push_back(Hole[(h + k) % Hole.size()]);
    joined.insert(joined.end(), Outer.begin() + static_cast<long>(best), Outer.end());
    Outer = joined;
}

// Ear clipping of a counter-clockwise ring that may touch itself at bridge
// points; triangles appended to Out as point triples.
void EarClip(Ring R, std::vector<std::array<Point, 3>> &Out)
{
    // Clipping removes entries from this index list and leaves R untouched, so the references to
    // a, b and c stay valid through the erase.
    std::vector<size_t> at(R.size());
    for (size_t i = 0; i < at.size(); i++)
        at[i] = i;
    size_t guard = 0;
    // Each pass removes one index, either with a triangle or as a dropped corner, so a ring of n
    // points gives at most n - 2 triangles: 10 points give up to 8.
    while (at.size() > 3 && guard < 4 * R.size() * R.size()) {
        bool clipped = false;
        for (size_t k = 0; k < at.size() && !clipped; k++) {
            const Point &a = R[at[(k + at.size() - 1) % at.size()]], &b = R[at[k]],
                        &c = R[at[(k + 1) % at.size()]];
            // A reflex or flat corner cannot be an ear of a counter-clockwise ring.
            if (Cross(a, b, c) <= 0)
                continue;
            bool empty = true;
            for (size_t m : at) {
                const Point &p = R[m];
                // Corners are matched by coordinates and not by index, because bridge points occur
                // twice in the ring and the second copy would otherwise block the ear it belongs
                // to.
                const bool corner = (p.X == a.X && p.Y == a.Y) || (p.X == b.X && p.Y == b.Y) ||
                                    (p.X == c.X && p.Y == c.Y);
                // The tests include zero, so a point lying on the triangle's edge also blocks the
                // ear.
                if (!corner && Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0) {
                    empty = false;
                    break;
                }
            }
            if (!empty)
                continue;
            Out.push_back({a, b, c});
            at.erase(at.begin() + static_cast<long>(k));
            clipped = true;
        }
        if (!clipped) // degenerate rest (collinear points): drop a flat corner
            at.erase(at.begin());
        guard++;
    }
    if (at.size() == 3 && Cross(R[at[0]], R[at[1]], R[at[2]]) > 0)
        Out.push_back({R[at[0]], R[at[1]], R[at[2]]});
}

} // namespace

namespace
{

// Outer loops counter-clockwise, holes (inside an odd number of other
// loops) clockwise, whatever way the face runs them: TrueType faces turn
// outer loops clockwise, PostScript ones the other way.
void Orient(std::vector<std::vector<Point>> &Contours)
{
    for (size_t i = 0; i < Contours.size(); i++) {
        if (Contours[i].empty())
            continue;
        int depth = 0;
        // Testing one point is enough as long as contours do not cross each other. Reversing
        // contours during the loop does no harm, because Inside ignores direction.
        for (size_t j = 0; j < Contours.size(); j++)
            if (i != j && Contours[j].size() >= 3 && Inside(Contours[i][0], Contours[j]))
                depth++;
        const double area = SignedArea(Contours[i]);
        if (area != 0.0 && (area > 0) != (depth % 2 == 0))
            std::reverse(Contours[i].begin(), Contours[i].end());
    }
}

} // namespace

// Triangulates a whole glyph: clean the contours, find how deeply each is nested, join the holes
// to their outer rings, then clip ears. It works out the directions itself and so does not rely on
// Orient having run. Contours with fewer than three distinct points or no area are dropped, and
// empty input gives an empty result.
std::vector<std::array<Point, 3>> FillContours(const std::vector<std::vector<Point>> &Contours)
{
    std::vector<Ring> rings;
    for (const auto &contour : Contours) {
        Ring ring = Cleaned(contour);
        if (ring.size() >= 3 && SignedArea(ring) != 0.0)
            rings.push_back(ring);
    }
    // A ring inside an odd number of others is a hole, whatever way the face
    // turns its contours.
    std::vector<int> depth(rings.size(), 0);
    for (size_t i = 0; i < rings.size(); i++)
        for (size_t j = 0; j < rings.size(); j++)
            if (i != j && Inside(rings[i][0], rings[j]))
                depth[i]++;
    std::vector<std::array<Point, 3>> triangles;
    for (size_t i = 0; i < rings.size(); i++) {
        // Even depth means filled. In a ringed letter such as ® the circle is at depth 0, the
        // inner edge of its band at 1 and the letter at 2, so the letter becomes an outer ring of
        // its own.
        if (depth[i] % 2 != 0)
            continue;
        Ring outer = rings[i];
        if (SignedArea(outer) < 0)
            std::reverse(outer.begin(), outer.end());
        std::vector<Ring> holes;
        // Only direct children count as holes of this ring. The depth check leaves out deeper
        // rings, and Inside leaves out holes that belong to a neighbouring ring.
        for (size_t j = 0; j < rings.size(); j++)
            if (depth[j] == depth[i] + 1 && Inside(rings[j][0], rings[i])) {
                holes.push_back(rings[j]);
                if (SignedArea(holes.back()) > 0)
                    std::reverse(holes.back().begin(), holes.back().end());
            }
        // Holes go from right to left by their rightmost point, so a hole further left can be
        // bridged to one that is already part of the outer ring.
        std::sort(holes.begin(), holes.end(), [](const Ring &A, const Ring &B) {
            const auto maxX = [](const Ring &R) {
                double x = R[0].X;
                for (const Point &p : R)
                    x = std::max(x, p.X);
                return x;
            };
            return maxX(A) > maxX(B);
        });
        for (size_t k = 0; k < holes.size(); k++) {
            std::vector<Ring> others(holes.begin() + static_cast<long>(k) + 1, holes.end());
            JoinHole(outer, holes[k], others);
        }
        EarClip(outer, triangles);
    }
    return triangles;
}

namespace
{

// A letter's contours (font units) as a polygon object of triangles.
VPObjectStruct *FilledLetter(const std::vector<std::vector<Point>> &Contours, double Scale,
                             double OffsetX)
{
    const std::vector<std::array<Point, 3>> triangles = FillContours(Contours);
    VPPolygonStruct *polygons = nullptr;
    // Both loops run from last to first, since each new polygon or vertex is handed the chain
    // built before it.
    for (auto t = triangles.rbegin(); t != triangles.rend(); ++t) {
        VPVertexStruct *vertices = nullptr;
        for (int k = 2; k >= 0; k--) {
            vertices = VPAllocVertex2(vertices);
            vertices->Coord[0] = (*t)[static_cast<size_t>(k)].X * Scale + OffsetX;
            vertices->Coord[1] = (*t)[static_cast<size_t>(k)].Y * Scale;
            vertices->Coord[2] = 0.0;
        }
        polygons = VPAllocPolygon(0, vertices, polygons);
        // The letter lies in the plane Z = 0 with its normal along +Z, which agrees with the
        // counter-clockwise triangles from EarClip.
        polygons->Plane[0] = polygons->Plane[1] = polygons->Plane[3] = 0.0;
        polygons->Plane[2] = 1.0;
        polygons->Tags |= VP_POLY_PLANE_TAG | VP_POLY_CONVEX_TAG;
    }
    return polygons != nullptr ? VPGenPOLYObject(polygons) : nullptr;
}

char *ErrorText(const std::string &Text)
{
    return VornStrdup(Text.c_str());
}

constexpr int kSolidOutput = 1;
constexpr int kOutlineOutput = 2;

// Loads character C of Face (font units) and walks its contours into Walk,
// flattened and oriented; *Advance is its advance. False when the glyph
// does not load.
bool LoadContours(FT_Face Face, wchar_t C, OutlineWalk *Walk, double *Advance)
{
    // A character the face does not map gives index 0, the face's missing-glyph entry, so it is
    // loaded like another glyph and not reported as a failure.
    const FT_UInt glyph = FT_Get_Char_Index(Face, static_cast<FT_ULong>(C));
    // Without scaling, FreeType gives outline and advance in font units, so no size has to be set
    // on the shared face. A failed load returns before Walk is cleared, leaving the previous
    // glyph's contours in it.
    if (FT_Load_Glyph(Face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0)
        return false;
    FT_Outline_Funcs funcs{};
    funcs.move_to = MoveTo;
    funcs.line_to = LineTo;
    funcs.conic_to = ConicTo;
    funcs.cubic_to = CubicTo;
    Walk->Contours.clear();
    if (Face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Decompose(&Face->glyph->outline, &funcs, Walk);
    Orient(Walk->Contours);
    *Advance = static_cast<double>(Face->glyph->advance.x);
    return true;
}

// The face text geometry uses until one is loaded.
constexpr const char *kDefaultTextFamily = "sans-serif";
// Flattening of text geometry, as a fraction of the em.
constexpr double kTextGeomFlatness = 0.005;

} // namespace
} // namespace vorn::font

using namespace vorn::font;

// Returns 1 with a list of letters in OutGeom, or 0 with OutError set if the caller gave a place
// for it. Success may also set OutError, to say that another font was used, so callers must judge
// by the return value.
int UserFontConvertTextToGeom(const wchar_t *Txt, const char *FontName, int FontStyle,
                              double FontSize, double TxtSpace, int, const double *, double Tolerance,
                              int OutputType, VornBType, const char *OutputBaseName,
                              VPObjectStruct **OutGeom, char **OutError)
try {
    if (OutGeom != nullptr)
        *OutGeom = nullptr;
    if (OutError != nullptr)
        *OutError = nullptr;
    auto fail = [OutError](const std::string &Text) {
        if (OutError != nullptr)
            *OutError = ErrorText(Text);
        return 0;
    };
    // Written as a negated comparison so that a NaN size is refused as well.
    if (Txt == nullptr || OutGeom == nullptr || !(FontSize > 0.0))
        return fail("No text, result place or size to set text with");
    if (OutputType != kOutlineOutput && OutputType != kSolidOutput)
        return fail("UserFontConvertTextToGeom: unknown output type " + std::to_string(OutputType));

    // Held to the end of the call, because each FT_Load_Glyph overwrites the one glyph slot of a
    // face that other threads may share.
    std::lock_guard<std::mutex> lock(FontLock);
    std::string error, substitute;
    FT_Face face = OpenFace(FontName, FontStyle, &error, &substitute);
    if (face == nullptr)
        return fail(error);
    const double unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000.0;
    const double scale = FontSize / unitsPerEm;
    OutlineWalk walk;
    // Tolerance is a fraction of the em, 0.005 if not positive: with 1000 units per em that is 5
    // units. The floor of one font unit keeps a tiny tolerance from splitting curves needlessly.
    walk.Flatness = std::max(Tolerance > 0.0 ? Tolerance * unitsPerEm : 0.005 * unitsPerEm, 1.0);

    VPObjectStruct *list = VPGenLISTObject(nullptr);
    double penX = 0.0;
    int member = 0;
    for (const wchar_t *c = Txt; *c != L'\0'; c++) {
        double advance = 0.0;
        // A glyph that does not load adds no geometry and leaves the pen where it was.
        if (!LoadContours(face, *c, &walk, &advance))
            continue;
        CagdCrvStruct *curves = nullptr;
        // Walking backwards while putting each curve at the head of the chain leaves the curves in
        // the contours' own order.
        for (auto contour = walk.Contours.rbegin(); contour != walk.Contours.rend(); ++contour)
            if (CagdCrvStruct *curve = ContourCurve(*contour, scale, penX)) {
                curve->Pnext = curves;
                curves = curve;
            }
        // A space has no contours, so it makes no object and uses up no number, yet the pen still
        // moves. "A B" with base name "T" gives T0 and T1.
        if (curves != nullptr) {
            VPObjectStruct *letter = VPGenCRVObject(curves);
            if (OutputType == kSolidOutput) {
                // Solid text: the letter's outline and its filled face together.
                VPObjectStruct *both = VPGenLISTObject(nullptr);
                VPListObjectAppend(both, letter);
                if (VPObjectStruct *face = FilledLetter(walk.Contours, scale, penX))
                    VPListObjectAppend(both, face);
                letter = both;
            }
            if (OutputBaseName != nullptr) {
                const std::string name = std::string(OutputBaseName) + std::to_string(member);
                VPSetObjectName(letter, name.c_str());
            }
            VPListObjectAppend(list, letter);
            member++;
        }
        // TxtSpace counts thousandths of the font size. At size 10 with 1000 units per em, an
        // advance of 500 and a TxtSpace of 100 move the pen by 5 + 1 = 6.
        penX += advance * scale + TxtSpace / 1000.0 * FontSize;
    }
    *OutGeom = list;
    // FacePath sets a substitute only for a non-null FontName, so building a string from it is
    // valid here.
    if (!substitute.empty() && OutError != nullptr)
        *OutError = ErrorText("Font \"" + std::string(FontName) + "\" not found; \"" + substitute +
                              "\" is used instead");
    return 1;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Picks the face for later UserFontTextGeom calls from a file or a family name. Returns 1 on
// success; on failure it returns 0 and the face chosen earlier stays in use.
int UserFontLoadTextFont(const char *FName, char **OutError)
try {
    if (OutError != nullptr)
        *OutError = nullptr;
    auto fail = [OutError](const std::string &Text) {
        if (OutError != nullptr)
            *OutError = ErrorText(Text);
        return 0;
    };
    if (FName == nullptr || *FName == '\0')
        return fail("No font named");
    std::lock_guard<std::mutex> lock(FontLock);
    std::string error;
    FT_Face face = nullptr;
    struct stat info {};
    // A regular file takes priority over a family of the same name. A directory does not count,
    // and a name containing a slash is never looked up as a family.
    if (stat(FName, &info) == 0 && S_ISREG(info.st_mode)) {
        face = OpenFaceFile(FName, &error);
    } else if (std::strchr(FName, '/') != nullptr) {
        return fail(std::string("No font file \"") + FName + "\"");
    } else {
        // A family: one fontconfig would only substitute is not that family.
        std::string substitute;
        face = OpenFace(FName, 0, &error, &substitute);
        if (face != nullptr && !substitute.empty())
            return fail(std::string("No font family \"") + FName + "\" (fontconfig offers \"" +
                        substitute + "\")");
    }
    if (face == nullptr)
        return fail(error);
    TextFace = face;
    return 1;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Sets text in the face chosen by UserFontLoadTextFont and returns a list with one curve object
// per visible letter, or null on failure. Scale is the em size in model units, and Spacing, which
// may be null, is added to the pen after each character on all three axes.
VPObjectStruct *UserFontTextGeom(const wchar_t *Txt, const VornVecType Spacing, double Scale,
                                 char **OutError)
try {
    if (OutError != nullptr)
        *OutError = nullptr;
    auto fail = [OutError](const std::string &Text) -> VPObjectStruct * {
        if (OutError != nullptr)
            *OutError = ErrorText(Text);
        return nullptr;
    };
    if (Txt == nullptr || !(Scale > 0.0) || !std::isfinite(Scale))
        return fail("No text, or a scale that is not positive");
    std::lock_guard<std::mutex> lock(FontLock);
    std::string error;
    // No substitute is asked for, since the default is a generic name and whichever face
    // fontconfig picks for it will do.
    FT_Face face = TextFace != nullptr ? TextFace : OpenFace(kDefaultTextFamily, 0, &error, nullptr);
    if (face == nullptr)
        return fail(error);
    const double unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000.0;
    const double scale = Scale / unitsPerEm;
    OutlineWalk walk;
    walk.Flatness = std::max(kTextGeomFlatness * unitsPerEm, 1.0);
    const double sx = Spacing != nullptr ? Spacing[0] : 0.0,
                 sy = Spacing != nullptr ? Spacing[1] : 0.0,
                 sz = Spacing != nullptr ? Spacing[2] : 0.0;

    VPObjectStruct *list = VPGenLISTObject(nullptr);
    double pen[3] = {0.0, 0.0, 0.0};
    for (const wchar_t *c = Txt; *c != L'\0'; c++) {
        double advance = 0.0;
        // The contours must be cleared by hand, as a failed load leaves the previous letter in
        // walk and it would be drawn again. The character still moves the pen by Spacing.
        if (!LoadContours(face, *c, &walk, &advance))
            advance = 0.0, walk.Contours.clear();
        CagdCrvStruct *curves = nullptr;
        for (auto contour = walk.Contours.rbegin(); contour != walk.Contours.rend(); ++contour)
            if (CagdCrvStruct *curve = ContourCurve(*contour, scale, pen[0])) {
                for (int i = 0; i < curve->Length; i++) {
                    // Y is added to because ContourCurve has already put the letter's own heights
                    // there, while Z is plain zero and can be set. With a Spacing of (0, 1, 0) the
                    // third letter sits 2 units up.
                    curve->Points[2][i] += pen[1];
                    curve->Points[3][i] = pen[2];
                }
                curve->Pnext = curves;
                curves = curve;
            }
        if (curves != nullptr)
            VPListObjectAppend(list, VPGenCRVObject(curves));
        pen[0] += advance * scale + sx;
        pen[1] += sy;
        pen[2] += sz;
    }
    return list;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
