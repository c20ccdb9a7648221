/* Words of text as exact letter geometry, placed in lines inside a planar
 * region. */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "attr.h"
#include "cagd.h"
#include "geom.h"
#include "vg.h"
#include "misc.h"
#include "trim.h"
#include "user_font_layout.h"
#include "vp.h"
#include "common/exception_guard.h"
#include "font_layer.h"

namespace
{

using vorn::font::Point;
using Ring = std::vector<Point>;

// Characters by code (the guard check reads prefixed character literals badly).
constexpr wchar_t kSpaceChar = 0x20, kLetterN = 0x6E, kLineFeed = 0x0A, kCarriageReturn = 0x0D,
                  kLineSeparator = 0x2028, kParagraphSeparator = 0x2029;

// A Bezier piece of a contour, in font units: Order 2 (line), 3 or 4.
struct Piece {
    int Order;
    // The first Order entries are the control points and the piece ends at P[Order - 1]. Loops
    // must stop at Order: the entries after it are zero and would pull a bounding box towards the
    // origin.
    std::array<Point, 4> P;
};
using Contour = std::vector<Piece>;

// Passed through FreeType's user pointer while an outline is decomposed. FreeType gives each
// callback the new points but not the start of the segment, so Last carries the pen position from
// one call to the next.
struct PieceWalk {
    std::vector<Contour> Contours;
    Point Last{0, 0};
};

Point At(const FT_Vector *V)
{
    return {static_cast<double>(V->x), static_cast<double>(V->y)};
}

// Each move opens a new contour. The zero returned here and by the other callbacks tells FreeType
// to go on; another value would stop the decomposition.
int WalkMove(const FT_Vector *To, void *User)
{
    auto *walk = static_cast<PieceWalk *>(User);
    walk->Contours.emplace_back();
    walk->Last = At(To);
    return 0;
}

void AddPiece(PieceWalk *Walk, const Piece &P, const Point &To)
{
    // A segment that arrives before any move still needs a contour to go into, as back() on an
    // empty vector is undefined.
    if (Walk->Contours.empty())
        Walk->Contours.emplace_back();
    Walk->Contours.back().push_back(P);
    Walk->Last = To;
}

int WalkLine(const FT_Vector *To, void *User)
{
    auto *walk = static_cast<PieceWalk *>(User);
    const Point to = At(To);
    // Both points come from whole numbers held in doubles, so exact comparison is enough. A piece
    // of no length would otherwise add an empty span to the spline.
    if (to.X == walk->Last.X && to.Y == walk->Last.Y)
        return 0; // a closing line of no length
    AddPiece(walk, {2, {walk->Last, to}}, to);
    return 0;
}

int WalkConic(const FT_Vector *Control, const FT_Vector *To, void *User)
{
    auto *walk = static_cast<PieceWalk *>(User);
    AddPiece(walk, {3, {walk->Last, At(Control), At(To)}}, At(To));
    return 0;
}

int WalkCubic(const FT_Vector *Control1, const FT_Vector *Control2, const FT_Vector *To, void *User)
{
    auto *walk = static_cast<PieceWalk *>(User);
    AddPiece(walk, {4, {walk->Last, At(Control1), At(Control2), At(To)}}, At(To));
    return 0;
}

Point Lerp(const Point &A, const Point &B, double T)
{
    return {A.X + (B.X - A.X) * T, A.Y + (B.Y - A.Y) * T};
}

// The piece's control points raised to Order (exact).
std::array<Point, 4> Raised(const Piece &P, int Order)
{
    // Order must not be below the piece's own order. ContourSpline keeps to this by passing the
    // highest order in the contour; what the cases before the last return do not catch is a conic
    // raised to a cubic.
    if (P.Order == Order)
        return P.P;
    if (P.Order == 2 && Order == 3)
        return {P.P[0], Lerp(P.P[0], P.P[1], 0.5), P.P[1]};
    if (P.Order == 2)
        return {P.P[0], Lerp(P.P[0], P.P[1], 1.0 / 3.0), Lerp(P.P[0], P.P[1], 2.0 / 3.0), P.P[1]};
    // The inner points of the cubic lie two thirds of the way from each end to the conic's control
    // point. With ends 0 and 6 and control 3 they are 2 and 4.
    return {P.P[0], Lerp(P.P[0], P.P[1], 2.0 / 3.0), Lerp(P.P[2], P.P[1], 2.0 / 3.0), P.P[2]};
}

// Bernstein form of the piece for T from 0 to 1. At T = 0 it yields the first control point
// exactly, so neighbouring pieces meet without a gap when flattened.
Point Evaluate(const Piece &P, double T)
{
    const double s = 1.0 - T;
    switch (P.Order) {
    case 2:
        return Lerp(P.P[0], P.P[1], T);
    case 3:
        return {s * s * P.P[0].X + 2 * s * T * P.P[1].X + T * T * P.P[2].X,
                s * s * P.P[0].Y + 2 * s * T * P.P[1].Y + T * T * P.P[2].Y};
    default: {
        const double a = s * s * s, b = 3 * s * s * T, c = 3 * s * T * T, d = T * T * T;
        return {a * P.P[0].X + b * P.P[1].X + c * P.P[2].X + d * P.P[3].X,
                a * P.P[0].Y + b * P.P[1].Y + c * P.P[2].Y + d * P.P[3].Y};
    }
    }
}

// The contour as a closed ring of points within Flatness (font units) of
// the curve, without the closing repeat.
Ring Flattened(const Contour &C, double Flatness)
{
    Ring ring;
    for (const Piece &p : C) {
        int n = 1;
        if (p.Order > 2) {
            // The largest second difference of the control points measures how far the piece is
            // from a straight, evenly spaced line; it is zero for such a line.
            double deviation = 0.0;
            for (int i = 0; i + 2 < p.Order; i++)
                deviation =
                    std::max(deviation, std::hypot(p.P[i].X - 2 * p.P[i + 1].X + p.P[i + 2].X,
                                                   p.P[i].Y - 2 * p.P[i + 1].Y + p.P[i + 2].Y));
            // The error of a chord falls with the square of the number of steps, hence the root.
            // For control points (0,0), (50,100), (100,0) the deviation is 200, and a Flatness of
            // 2 gives sqrt(100) = 10 steps. The cap of 64 bounds the ring's size even where
            // Flatness is tiny.
            n = std::clamp(
                static_cast<int>(std::ceil(std::sqrt(deviation / std::max(Flatness, 1e-9)))), 1,
                64);
        }
        // The end of the piece is not emitted: it is the first point of the next piece, or of the
        // ring for the last one.
        for (int i = 0; i < n; i++) {
            const Point q = Evaluate(p, static_cast<double>(i) / n);
            if (ring.empty() || q.X != ring.back().X || q.Y != ring.back().Y)
                ring.push_back(q);
        }
    }
    // Later code joins the last point to the first by itself, so a repeat here would make an edge
    // of no length.
    while (ring.size() > 1 && ring.front().X == ring.back().X && ring.front().Y == ring.back().Y)
        ring.pop_back();
    return ring;
}

double Area(const Ring &R)
{
    // Shoelace sum, positive for a counter-clockwise ring. The square (0,0), (1,0), (1,1), (0,1)
    // sums to 2 and gives 1; LoadGlyph relies on the sign to tell the turn.
    double area = 0.0;
    for (size_t i = 0, n = R.size(); i < n; i++)
        area += R[i].X * R[(i + 1) % n].Y - R[(i + 1) % n].X * R[i].Y;
    return area / 2.0;
}

bool Inside(const Point &P, const Ring &R)
{
    // Counts the edges crossed by a ray going right from P; an odd count means inside. Comparing
    // with > on both ends counts a vertex at the height of P once and skips level edges, which
    // also keeps the divisor from being zero.
    bool in = false;
    for (size_t i = 0, j = R.size() - 1; i < R.size(); j = i++)
        if ((R[i].Y > P.Y) != (R[j].Y > P.Y) &&
            P.X < (R[j].X - R[i].X) * (P.Y - R[i].Y) / (R[j].Y - R[i].Y) + R[i].X)
            in = !in;
    return in;
}

// How many of the other rings hold each ring: even for outer loops.
std::vector<int> Depths(const std::vector<Ring> &Rings)
{
    // The first point stands for the whole ring, which holds as long as contours do not cross. In
    // a letter such as o the outer loop gets 0 and the hole 1; a loop inside that hole would get
    // 2.
    std::vector<int> depth(Rings.size(), 0);
    for (size_t i = 0; i < Rings.size(); i++)
        for (size_t j = 0; j < Rings.size(); j++)
            if (i != j && !Rings[i].empty() && Rings[j].size() >= 3 &&
                Inside(Rings[i][0], Rings[j]))
                depth[i]++;
    return depth;
}

Contour Reversed(const Contour &C)
{
    Contour out;
    for (auto p = C.rbegin(); p != C.rend(); ++p) {
        Piece q = *p;
        // The order of the pieces and the points within each are both turned, so each piece still
        // starts where the one before it ends. Reversing just the first Order entries keeps the
        // unused ones at the back.
        std::reverse(q.P.begin(), q.P.begin() + q.Order);
        out.push_back(q);
    }
    return out;
}

// A glyph in font units: its contours turned outer counter-clockwise, holes
// clockwise, with their flattened rings (same turn); contours enclosing no
// area are left out.
struct Glyph {
    // Contours and Rings run in parallel: entry i of one is the exact form of entry i of the
    // other, so a change of order or turn must be made to both.
    std::vector<Contour> Contours;
    std::vector<Ring> Rings;
    // In font units as well, and set even for a glyph without contours, such as a space.
    double Advance = 0.0;
};

// The contour as one B-spline curve through its pieces (all raised to the
// highest order among them), point by point Map(x, y).
template <typename MapFn>
CagdCrvStruct *ContourSpline(const Contour &C, CagdPointType PType, MapFn Map)
{
    int order = 2;
    for (const Piece &p : C)
        order = std::max(order, p.Order);
    const int pieces = static_cast<int>(C.size());
    // Neighbouring pieces share their joint, so each adds order - 1 points to the first one. Three
    // cubic pieces take 1 + 3 * 3 = 10 points.
    const int length = 1 + pieces * (order - 1);
    CagdCrvStruct *curve = BspCrvNew(length, order, PType);
    if (curve == nullptr)
        return nullptr;
    double *knots = curve->KnotVector;
    int k = 0;
    // The end knots are repeated order times and the inner ones order - 1 times, so the spline
    // passes through each joint and every piece keeps its own unit span. For three cubic pieces
    // that is 4 + 2 * 3 + 4 = 14 knots, the 10 points plus the order.
    for (int i = 0; i < order; i++)
        knots[k++] = 0.0;
    for (int j = 1; j < pieces; j++)
        for (int i = 0; i < order - 1; i++)
            knots[k++] = j;
    for (int i = 0; i < order; i++)
        knots[k++] = pieces;
    int at = 0;
    for (int j = 0; j < pieces; j++) {
        const std::array<Point, 4> q = Raised(C[static_cast<size_t>(j)], order);
        // From the second piece on, the first point is skipped because the piece before has
        // already written it.
        for (int i = j == 0 ? 0 : 1; i < order; i++, at++) {
            const Point m = Map(q[static_cast<size_t>(i)]);
            curve->Points[1][at] = m.X;
            curve->Points[2][at] = m.Y;
            if (PType == CAGD_PT_E3_TYPE)
                curve->Points[3][at] = 0.0;
        }
    }
    return curve;
}

CagdCrvStruct *Chain(std::vector<CagdCrvStruct *> Curves)
{
    CagdCrvStruct *head = nullptr;
    // Walking backwards while linking at the front keeps the curves in their given order. Null
    // curves are passed over, and the result is null when nothing is left.
    for (auto c = Curves.rbegin(); c != Curves.rend(); ++c)
        if (*c != nullptr) {
            (*c)->Pnext = head;
            head = *c;
        }
    return head;
}

VPObjectStruct *OutlineObject(const Glyph &G, double Scale, double OffsetX)
{
    std::vector<CagdCrvStruct *> curves;
    for (const Contour &c : G.Contours)
        curves.push_back(ContourSpline(c, CAGD_PT_E3_TYPE, [&](const Point &p) {
            // The offset is the pen position in model units, so it is added after the scaling.
            return Point{p.X * Scale + OffsetX, p.Y * Scale};
        }));
    CagdCrvStruct *chain = Chain(curves);
    return chain != nullptr ? VPGenCRVObject(chain) : nullptr;
}

// A plane over the letter's box trimmed by its contours, mapped exactly
// into the plane's unit domain.
VPObjectStruct *FilledObject(const Glyph &G, double Scale, double OffsetX)
{
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    for (const Contour &c : G.Contours)
        for (const Piece &p : c)
            for (int i = 0; i < p.Order; i++) {
                // The box is taken over control points, not over the curve itself. A Bezier piece
                // lies within the hull of its control points, so the trimming loops cannot leave
                // the plane's domain.
                minX = std::min(minX, p.P[i].X);
                maxX = std::max(maxX, p.P[i].X);
                minY = std::min(minY, p.P[i].Y);
                maxY = std::max(maxY, p.P[i].Y);
            }
    // A box without width or height would make the mapping below divide by zero. The test also
    // turns away a glyph without points, whose limits are still infinite and reversed.
    if (!(maxX > minX && maxY > minY))
        return nullptr;
    CagdSrfStruct *plane = CagdPrimPlaneSrf(minX * Scale + OffsetX, minY * Scale,
                                            maxX * Scale + OffsetX, maxY * Scale, 0.0);
    if (plane == nullptr)
        return nullptr;
    std::vector<CagdCrvStruct *> loops;
    for (const Contour &c : G.Contours)
        loops.push_back(ContourSpline(c, CAGD_PT_E2_TYPE, [&](const Point &p) {
            // In a box from 100 to 500 an x of 200 becomes 0.25. Scale and offset do not enter, as
            // the plane itself carries them.
            return Point{(p.X - minX) / (maxX - minX), (p.Y - minY) / (maxY - minY)};
        }));
    TrimSrfStruct *trimmed = TrimSrfNew2(plane, Chain(loops), TRUE);
    return trimmed != nullptr ? VPGenTRIMSRFObject(trimmed) : nullptr;
}

// ---- solid letters

struct Vec3 {
    double X, Y, Z;
};

void AddPolygon(VPPolygonStruct **Polygons, const std::vector<Vec3> &Corners)
{
    VPVertexStruct *vertices = nullptr;
    // Vertices are linked at the front, so going backwards keeps the order of Corners. That order
    // decides which way the face looks.
    for (auto c = Corners.rbegin(); c != Corners.rend(); ++c) {
        vertices = VPAllocVertex2(vertices);
        vertices->Coord[0] = c->X;
        vertices->Coord[1] = c->Y;
        vertices->Coord[2] = c->Z;
    }
    *Polygons = VPAllocPolygon(0, vertices, *Polygons);
    VPUpdatePolyPlane(*Polygons);
}

// The ring moved Distance to its left (into the letter for outer loops
// turned counter-clockwise and holes turned clockwise), corners mitred and
// the miter held to four times the distance.
Ring Inset(const Ring &R, double Distance)
{
    const size_t n = R.size();
    // One point out for each point in, in the same order: Walls pairs two rings by index.
    Ring out(n);
    for (size_t i = 0; i < n; i++) {
        const Point &prev = R[(i + n - 1) % n], &cur = R[i], &next = R[(i + 1) % n];
        auto leftNormal = [](const Point &A, const Point &B) {
            const double dx = B.X - A.X, dy = B.Y - A.Y, l = std::hypot(dx, dy);
            // Two equal neighbours have no direction, so their edge adds nothing to the corner
            // instead of dividing by zero.
            return l > 0 ? Point{-dy / l, dx / l} : Point{0, 0};
        };
        const Point n1 = leftNormal(prev, cur), n2 = leftNormal(cur, next);
        // Dividing the sum of the two unit normals by one plus their dot product moves both edges
        // by the full distance. At a right angle with normals (1,0) and (0,1) the divisor is 1,
        // and a Distance of 0.1 shifts the corner by (0.1, 0.1).
        const double dot = 1.0 + n1.X * n2.X + n1.Y * n2.Y;
        double mx = n1.X + n2.X, my = n1.Y + n2.Y;
        // Where the outline folds back on itself the normals cancel and the divisor nears zero;
        // the short sum is then used as it is.
        if (dot > 1e-6) {
            mx /= dot;
            my /= dot;
        }
        const double len = std::hypot(mx, my);
        if (len > 4.0) {
            mx *= 4.0 / len;
            my *= 4.0 / len;
        }
        out[i] = {cur.X + mx * Distance, cur.Y + my * Distance};
    }
    return out;
}

// The band of side walls between two rings of the same length.
void Walls(VPPolygonStruct **Polygons, const Ring &Low, double ZLow, const Ring &High, double ZHigh)
{
    const size_t n = Low.size();
    for (size_t i = 0; i < n; i++) {
        const size_t j = (i + 1) % n;
        // Going along the low edge and then up turns the face to the right of the ring's
        // direction. That is outward for counter-clockwise outer loops and into the opening for
        // clockwise holes, away from the material in both cases.
        AddPolygon(Polygons, {{Low[i].X, Low[i].Y, ZLow},
                              {Low[j].X, Low[j].Y, ZLow},
                              {High[j].X, High[j].Y, ZHigh},
                              {High[i].X, High[i].Y, ZHigh}});
    }
}

void Cap(VPPolygonStruct **Polygons, const std::vector<Ring> &Rings, double Z, bool Up)
{
    // The triangles arrive counter-clockwise and so look up; for the bottom cap two corners are
    // swapped to make them look down.
    for (const auto &t : vorn::font::FillContours(Rings)) {
        if (Up)
            AddPolygon(Polygons, {{t[0].X, t[0].Y, Z}, {t[1].X, t[1].Y, Z}, {t[2].X, t[2].Y, Z}});
        else
            AddPolygon(Polygons, {{t[0].X, t[0].Y, Z}, {t[2].X, t[2].Y, Z}, {t[1].X, t[1].Y, Z}});
    }
}

// The letter extruded from z = 0 to Height, its top edges cut or rounded by
// Edge: a closed polygonal solid, faces turned outward.
VPObjectStruct *SolidObject(const Glyph &G, double Scale, double OffsetX, int EdgeType, double Edge,
                            double Height)
{
    if (!(Height > 0.0))
        return nullptr;
    std::vector<Ring> base;
    for (const Ring &r : G.Rings) {
        Ring scaled;
        for (const Point &p : r)
            scaled.push_back({p.X * Scale + OffsetX, p.Y * Scale});
        base.push_back(scaled);
    }
    if (base.empty())
        return nullptr;
    // An edge type other than these two means plain walls up to the full height, whatever value
    // Edge holds.
    if (EdgeType != USER_FONT_EDGE_CHAMFER && EdgeType != USER_FONT_EDGE_ROUND)
        Edge = 0.0;
    // Keeps the wall top from going below zero. An Edge of 5 on a Height of 3 becomes 3, which
    // leaves no straight wall, just the shaped edge.
    Edge = std::clamp(Edge, 0.0, Height);
    VPPolygonStruct *polygons = nullptr;
    Cap(&polygons, base, 0.0, false);
    const double wallTop = Height - Edge;
    if (wallTop > 0.0)
        for (const Ring &r : base)
            Walls(&polygons, r, 0.0, r, wallTop);
    std::vector<Ring> top = base;
    if (Edge > 0.0) {
        const int steps = EdgeType == USER_FONT_EDGE_ROUND ? 6 : 1;
        std::vector<Ring> lower = base;
        double zLower = wallTop;
        for (int s = 1; s <= steps; s++) {
            // A round edge follows a quarter circle in six bands. At s = 3 the angle is 45
            // degrees, so the ring is inset by about 0.29 of Edge and raised by 0.71 of it; at s =
            // 6 it is inset by all of Edge at the full Height. A chamfer makes one straight band.
            const double angle = M_PI / 2.0 * s / steps;
            const double inset =
                EdgeType == USER_FONT_EDGE_ROUND ? Edge * (1.0 - std::cos(angle)) : Edge;
            const double z =
                EdgeType == USER_FONT_EDGE_ROUND ? wallTop + Edge * std::sin(angle) : Height;
            std::vector<Ring> upper;
            // Each layer is inset from the base ring and not from the layer below, so the miter
            // limit and rounding do not add up over the steps.
            for (const Ring &r : base)
                upper.push_back(Inset(r, inset));
            for (size_t i = 0; i < base.size(); i++)
                Walls(&polygons, lower[i], zLower, upper[i], z);
            lower = upper;
            zLower = z;
        }
        // The top cap is built from the very rings the last band ended on, so that cap and walls
        // share their border points.
        top = lower;
    }
    Cap(&polygons, top, Height, true);
    return polygons != nullptr ? VPGenPOLYObject(polygons) : nullptr;
}

// ---- words

struct FaceSetting {
    FT_Face Face = nullptr;
    double Scale = 1.0; // font units to model units
    // In font units, because contours are flattened before they are scaled.
    double Flatness = 1.0;
};

bool LoadGlyph(const FaceSetting &F, wchar_t C, Glyph *G)
{
    // A character the face lacks gives index 0, which is the font's own glyph for missing
    // characters, so it is drawn and not treated as a failure.
    const FT_UInt index = FT_Get_Char_Index(F.Face, static_cast<FT_ULong>(C));
    // Without scaling, the outline and the advance come in font units, independent of any pixel
    // size set on the face.
    if (FT_Load_Glyph(F.Face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0)
        return false;
    // The glyph slot belongs to the face and is overwritten by the next load, so all that is
    // needed is copied out during this call.
    G->Advance = static_cast<double>(F.Face->glyph->advance.x);
    PieceWalk walk;
    if (F.Face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Outline_Funcs funcs{};
        funcs.move_to = WalkMove;
        funcs.line_to = WalkLine;
        funcs.conic_to = WalkConic;
        funcs.cubic_to = WalkCubic;
        FT_Outline_Decompose(&F.Face->glyph->outline, &funcs, &walk);
    }
    std::vector<Contour> contours;
    std::vector<Ring> rings;
    for (const Contour &c : walk.Contours) {
        if (c.empty())
            continue;
        Ring ring = Flattened(c, F.Flatness);
        // A ring of fewer than three points or without area has no turn to speak of, and it would
        // give no face to fill.
        if (ring.size() < 3 || Area(ring) == 0.0)
            continue;
        contours.push_back(c);
        rings.push_back(ring);
    }
    const std::vector<int> depth = Depths(rings);
    for (size_t i = 0; i < rings.size(); i++) {
        const bool outer = depth[i] % 2 == 0;
        // Font formats differ in which way outer loops run, so the turn is set from nesting depth:
        // even depth must have positive area, odd depth negative. Inset and Walls depend on this.
        if ((Area(rings[i]) > 0) != outer) {
            contours[i] = Reversed(contours[i]);
            std::reverse(rings[i].begin(), rings[i].end());
        }
    }
    G->Contours = contours;
    G->Rings = rings;
    return true;
}

struct GenSetting {
    FaceSetting Font;
    double FontSize = 1.0;
    // In model units, already multiplied by the font size.
    double LetterSpace = 0.0;
    int OutputKind = USER_FONT_OUT_OUTLINE;
    int EdgeType = 0;
    double Edge = 0.0, Height = 0.0;
};

VPObjectStruct *LetterObject(const GenSetting &S, const Glyph &G, double PenX)
{
    // A blank such as a space has no geometry; MakeWord puts an empty list in its place.
    if (G.Contours.empty())
        return nullptr;
    const double scale = S.Font.Scale;
    switch (S.OutputKind) {
    case USER_FONT_OUT_FILLED:
        return FilledObject(G, scale, PenX);
    case USER_FONT_OUT_BOTH: {
        VPObjectStruct *both = VPGenLISTObject(nullptr);
        if (VPObjectStruct *o = OutlineObject(G, scale, PenX))
            VPListObjectAppend(both, o);
        if (VPObjectStruct *f = FilledObject(G, scale, PenX))
            VPListObjectAppend(both, f);
        return both;
    }
    case USER_FONT_OUT_SOLID:
        return SolidObject(G, scale, PenX, S.EdgeType, S.Edge, S.Height);
    default:
        return OutlineObject(G, scale, PenX);
    }
}

wchar_t *WideCopy(const std::wstring &Text)
{
    // Allocated with malloc because UserFontLayoutOverShapeFree releases the text with std::free,
    // unlike the word and its metrics. The extra element holds the terminating zero.
    auto *copy = static_cast<wchar_t *>(std::malloc((Text.size() + 1) * sizeof(wchar_t)));
    if (copy != nullptr)
        std::wmemcpy(copy, Text.c_str(), Text.size() + 1);
    return copy;
}

UserFontWordStruct *MakeWord(const GenSetting &S, const std::wstring &Text, bool BreakBefore,
                             const char *BaseName, int *Letter)
{
    auto *word = static_cast<UserFontWordStruct *>(VornMalloc(sizeof(UserFontWordStruct)));
    auto *metrics =
        static_cast<UserFontWordMetricsStruct *>(VornMalloc(sizeof(UserFontWordMetricsStruct)));
    // Clearing the word also leaves its Pnext null, which ends the list until another word is
    // linked on.
    std::memset(word, 0, sizeof(*word));
    std::memset(metrics, 0, sizeof(*metrics));
    word->Text = WideCopy(Text);
    word->Metrics = metrics;
    word->LineBreakBefore = BreakBefore ? 1 : 0;
    word->Geom = VPGenLISTObject(nullptr);
    // All three are in model units from the word's origin. Ink starts at zero, so InkMinX cannot
    // be positive, and it goes negative when a letter reaches left of the origin.
    double pen = 0.0, inkMin = 0.0, inkMax = 0.0;
    for (size_t i = 0; i < Text.size(); i++) {
        Glyph g;
        VPObjectStruct *letter = nullptr;
        if (LoadGlyph(S.Font, Text[i], &g))
            letter = LetterObject(S, g, pen);
        for (const Contour &c : g.Contours)
            for (const Piece &p : c)
                for (int k = 0; k < p.Order; k++) {
                    inkMin = std::min(inkMin, p.P[k].X * S.Font.Scale + pen);
                    inkMax = std::max(inkMax, p.P[k].X * S.Font.Scale + pen);
                }
        if (letter == nullptr)
            letter = VPGenLISTObject(nullptr); // keeps one member per character
        if (BaseName != nullptr) {
            // The counter belongs to the caller and runs on from word to word, so the letters of
            // two two-letter words get the numbers 0 to 3 and no name repeats.
            const std::string name = std::string(BaseName) + std::to_string((*Letter)++);
            VPSetObjectName(letter, name.c_str());
        }
        VPListObjectAppend(word->Geom, letter);
        pen += g.Advance * S.Font.Scale;
        // Letter spacing goes between letters and not after the last one: a word of three letters
        // gets it twice.
        if (i + 1 < Text.size())
            pen += S.LetterSpace;
    }
    FT_Face face = S.Font.Face;
    metrics->FontSize = S.FontSize;
    metrics->Width = pen;
    metrics->InkMinX = inkMin;
    // Held to at least the width, so the overhang that placement computes at the end of a line is
    // not negative.
    metrics->InkMaxX = std::max(inkMax, pen);
    metrics->Ascent = face->ascender * S.Font.Scale;
    // FreeType gives the descender as a negative number for depth below the baseline; here the
    // depth is kept as a positive length.
    metrics->Descent = -face->descender * S.Font.Scale;
    metrics->LineHeight = face->height * S.Font.Scale;
    Glyph space;
    metrics->SpaceWidth =
        LoadGlyph(S.Font, kSpaceChar, &space) ? space.Advance * S.Font.Scale : 0.25 * S.FontSize;
    return word;
}

// ---- placement

struct Interval {
    double Lo, Hi;
};

std::vector<Ring> RegionRings(const VPPolygonStruct *Bounds)
{
    std::vector<Ring> rings;
    for (const VPPolygonStruct *p = Bounds; p != nullptr; p = p->Pnext) {
        Ring ring;
        const VPVertexStruct *v = p->PVertex;
        // Handles vertex lists that close on themselves as well as those that end in null.
        // Repeated points are dropped on the way, and z is ignored.
        do {
            if (v == nullptr)
                break;
            const Point q{v->Coord[0], v->Coord[1]};
            if (ring.empty() || q.X != ring.back().X || q.Y != ring.back().Y)
                ring.push_back(q);
            v = v->Pnext;
        } while (v != p->PVertex);
        while (ring.size() > 1 && ring.front().X == ring.back().X &&
               ring.front().Y == ring.back().Y)
            ring.pop_back();
        if (ring.size() >= 3)
            rings.push_back(ring);
    }
    return rings;
}

// The inside of the region along the line y (even-odd).
std::vector<Interval> Across(const std::vector<Ring> &Rings, double Y)
{
    std::vector<double> xs;
    for (const Ring &r : Rings)
        for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++)
            if ((r[i].Y > Y) != (r[j].Y > Y))
                xs.push_back(r[i].X + (Y - r[i].Y) * (r[j].X - r[i].X) / (r[j].Y - r[i].Y));
    // Every closed ring is crossed an even number of times, so the sorted crossings pair up into
    // stretches inside. A square from 0 to 10 with a hole from 4 to 6 gives 0, 4, 6, 10 and so the
    // stretches 0 to 4 and 6 to 10.
    std::sort(xs.begin(), xs.end());
    std::vector<Interval> out;
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
        out.push_back({xs[i], xs[i + 1]});
    return out;
}

std::vector<Interval> Common(const std::vector<Interval> &A, const std::vector<Interval> &B)
{
    std::vector<Interval> out;
    for (const Interval &a : A)
        for (const Interval &b : B) {
            const double lo = std::max(a.Lo, b.Lo), hi = std::min(a.Hi, b.Hi);
            // Stretches that merely touch have no width and are left out.
            if (hi > lo)
                out.push_back({lo, hi});
        }
    return out;
}

// The widest stretch inside the region over the whole band [Bottom, Top].
Interval BandRoom(const std::vector<Ring> &Rings, double Bottom, double Top)
{
    const double h = Top - Bottom;
    // The first and last scan lines are moved slightly into the band. A line lying exactly on a
    // level top edge of the region would meet no crossings and make the band look empty.
    std::vector<Interval> room = Across(Rings, Bottom + h * 1e-6);
    for (int k = 1; k <= 8; k++)
        room = Common(room, Across(Rings, Bottom + h * (k < 8 ? k / 8.0 : 1.0 - 1e-6)));
    // When the scan lines have no stretch in common this stays at zero width, which the placement
    // reads as no room.
    Interval best{0, 0};
    for (const Interval &i : room)
        if (i.Hi - i.Lo > best.Hi - best.Lo)
            best = i;
    return best;
}

struct Line {
    // Borrowed from the caller's word list, which must stay alive while the line is being placed.
    std::vector<const UserFontWordStruct *> Words;
    // Advances and gaps in placed units; the ink that sticks out at both ends is tracked apart
    // from it.
    double Used = 0.0;
    bool EndsParagraph = false;
};

VPObjectStruct *PlacedWord(const UserFontWordStruct *W, double Scale, double X, double Y,
                           int LineNo)
{
    // The shift stands in the last row and applies after the scaling, so X and Y are given in
    // final coordinates.
    VornHmgnMatType mat = {{Scale, 0, 0, 0}, {0, Scale, 0, 0}, {0, 0, Scale, 0}, {X, Y, 0, 1}};
    VPObjectStruct *placed = GMTransformObject(W->Geom, mat);
    if (placed != nullptr)
        AttrIDSetObjectIntAttrib(placed, USER_FONT_ATTR_LINE, LineNo);
    return placed;
}

} // namespace

// Returns the words in text order as a list to be released with UserFontLayoutOverShapeFree. Null
// with *OutError also null means the text held nothing but white space, while a list together with
// *OutError carries a warning about a substituted font. The two parameters without names have no
// effect.
UserFontWordStruct *UserFontLayoutOverShapeGenWords(
    const wchar_t *Txt, const char *FontName, int FontStyle, double FontSize,
    const double Spacing[3], double Tolerance, int EdgeType, const double Font3DOptions[2],
    int Alignment, const VPPolygonStruct *, int OutputKind, VornBType, const char *OutputBaseName,
    UserFontLayoutParamsStruct *LayoutParams, char **OutError)
try {
    if (OutError != nullptr)
        *OutError = nullptr;
    auto fail = [OutError](const std::string &Text) -> UserFontWordStruct * {
        if (OutError != nullptr)
            *OutError = VornStrdup(Text.c_str());
        return nullptr;
    };
    if (Txt == nullptr || !(FontSize > 0.0))
        return fail("UserFontLayoutOverShapeGenWords: no text or no size");
    if (OutputKind < USER_FONT_OUT_OUTLINE || OutputKind > USER_FONT_OUT_SOLID)
        return fail("UserFontLayoutOverShapeGenWords: unknown output kind " +
                    std::to_string(OutputKind));

    // The words and whether a line break stood before each.
    std::vector<std::wstring> words;
    std::vector<bool> breaks;
    bool sawBreak = false;
    for (const wchar_t *c = Txt; *c != 0; c++) {
        if (std::iswspace(static_cast<wint_t>(*c))) {
            if (*c == kLineFeed || *c == kCarriageReturn || *c == kLineSeparator ||
                *c == kParagraphSeparator)
                sawBreak = true;
            continue;
        }
        // A word starts at the first character or after white space. Testing for the start of the
        // text first keeps c[-1] from reading before it.
        if (c == Txt || std::iswspace(static_cast<wint_t>(c[-1]))) {
            words.emplace_back();
            // Breaks ahead of the first word do not count, and several in a row count as one, so
            // blank lines in the text are not kept.
            breaks.push_back(sawBreak && words.size() > 1);
            sawBreak = false;
        }
        words.back().push_back(*c);
    }
    if (words.empty())
        return nullptr;

    // Held until the function returns, because the face is shared and MakeWord and LoadGlyph keep
    // using its glyph slot.
    std::lock_guard<std::mutex> lock(vorn::font::FontLock);
    std::string error, substitute;
    GenSetting setting;
    setting.Font.Face = vorn::font::OpenFace(FontName, FontStyle, &error, &substitute);
    if (setting.Font.Face == nullptr)
        return fail(error);
    const double unitsPerEm =
        setting.Font.Face->units_per_EM > 0 ? setting.Font.Face->units_per_EM : 1000.0;
    setting.Font.Scale = FontSize / unitsPerEm;
    // Tolerance is a fraction of the em, turned into font units here: the default 0.002 on an em
    // of 2048 allows about 4.1 units. The floor stops tiny tolerances from producing needlessly
    // dense rings.
    setting.Font.Flatness = std::max((Tolerance > 0.0 ? Tolerance : 0.002) * unitsPerEm, 0.05);
    setting.FontSize = FontSize;
    // Letter spacing is given in thousandths of the font size, so 50 at size 10 adds 0.5. The
    // other two spacings are plain multiples of the size and are applied during placement.
    setting.LetterSpace = Spacing != nullptr ? Spacing[0] / 1000.0 * FontSize : 0.0;
    setting.OutputKind = OutputKind;
    setting.EdgeType = EdgeType;
    setting.Edge = Font3DOptions != nullptr ? Font3DOptions[0] : 0.0;
    setting.Height = Font3DOptions != nullptr ? Font3DOptions[1] : 0.0;

    UserFontWordStruct *head = nullptr, *tail = nullptr;
    int letter = 0;
    for (size_t i = 0; i < words.size(); i++) {
        UserFontWordStruct *word = MakeWord(setting, words[i], breaks[i], OutputBaseName, &letter);
        (tail != nullptr ? tail->Pnext : head) = word;
        tail = word;
    }
    if (LayoutParams != nullptr) {
        // All words share one face and size, so the vertical metrics of the first hold for the
        // rest; head cannot be null since there is at least one word.
        const UserFontWordMetricsStruct *m = head->Metrics;
        LayoutParams->FontSize = FontSize;
        Glyph n;
        // The advance of the letter n as a fraction of the em, with one half when it cannot be
        // had.
        LayoutParams->WidthUnit =
            LoadGlyph(setting.Font, kLetterN, &n) && n.Advance > 0 ? n.Advance / unitsPerEm : 0.5;
        LayoutParams->Ascent = m->Ascent;
        LayoutParams->Descent = m->Descent;
        LayoutParams->LineHeight = m->LineHeight;
        LayoutParams->SpaceWidth = m->SpaceWidth;
        for (int i = 0; i < 3; i++)
            LayoutParams->Spacing[i] = Spacing != nullptr ? Spacing[i] : 0.0;
        LayoutParams->Alignment = Alignment;
        LayoutParams->OutputKind = OutputKind;
    }
    if (!substitute.empty() && OutError != nullptr)
        *OutError = VornStrdup(("Font \"" + std::string(FontName) + "\" not found; \"" +
                                substitute + "\" is used instead")
                                   .c_str());
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Fills lines greedily from the top of the region downwards. FALSE has two meanings, told apart by
// *Result: null when nothing could be laid out, and a full list when some words did not fit. The
// words are read but not changed, and stay with the caller.
VornBType UserFontLayoutOverShapePlaceWords(const UserFontWordStruct *Words, double Scale,
                                            const double Spacing[3], int Alignment,
                                            const UserFontLayoutParamsStruct *LayoutParams,
                                            const VPPolygonStruct *Bounds, VPObjectStruct **Result)
try {
    if (Result != nullptr)
        *Result = nullptr;
    if (Words == nullptr || Bounds == nullptr || Result == nullptr || !(Scale > 0.0))
        return FALSE;
    const std::vector<Ring> rings = RegionRings(Bounds);
    if (rings.empty())
        return FALSE;
    double minX = HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
    for (const Ring &r : rings)
        for (const Point &p : r) {
            minX = std::min(minX, p.X);
            minY = std::min(minY, p.Y);
            maxY = std::max(maxY, p.Y);
        }
    // The largest metrics over all words are used, which keeps the baselines evenly spaced.
    double ascent = 0.0, descent = 0.0, lineHeight = 0.0;
    for (const UserFontWordStruct *w = Words; w != nullptr; w = w->Pnext) {
        ascent = std::max(ascent, w->Metrics->Ascent);
        descent = std::max(descent, w->Metrics->Descent);
        lineHeight = std::max(lineHeight, w->Metrics->LineHeight);
    }
    const double size = LayoutParams != nullptr ? LayoutParams->FontSize : Words->Metrics->FontSize;
    const double wordSpace = Spacing != nullptr ? Spacing[1] * size : 0.0;
    // With a line height of 12, an ascent and descent of 9 and 3, a line spacing of 0.5 at size 10
    // and a Scale of 2, the pitch is (12 + 5) * 2 = 34.
    double pitch =
        (std::max(lineHeight, ascent + descent) + (Spacing != nullptr ? Spacing[2] * size : 0.0)) *
        Scale;
    // The walk ends because the baselines sink below the region; with a pitch of zero or less they
    // would not, and the loop could run forever.
    if (!(pitch > 0.0))
        pitch = (size > 0.0 ? size : 1.0) * Scale; // lines pulled together: still downwards
    ascent *= Scale;
    descent *= Scale;

    VPObjectStruct *result = VPGenLISTObject(nullptr);
    bool fits = true;
    const UserFontWordStruct *next = Words;
    int lineNo = 0, placedLines = 0; // bands walked, lines holding words
    // A band with no room takes no words; below the region every band has room.
    for (; next != nullptr; lineNo++) {
        const double baseline = maxY - ascent - lineNo * pitch;
        // The small allowance lets a line that ends exactly on the bottom of the region count as
        // inside despite rounding.
        const bool inside = baseline - descent >= minY - 1e-12 * std::max(1.0, std::fabs(minY));
        Interval room =
            inside ? BandRoom(rings, baseline - descent, baseline + ascent) : Interval{0, 0};
        if (!inside) {
            // Below the region: every word left goes on from its left side.
            fits = false;
            // Without a right limit any word fits, so the remaining text is used up and the outer
            // loop ends. Line breaks still start new lines here.
            room = {minX, HUGE_VAL};
        }
        Line line;
        double lead = 0.0, tail = 0.0; // ink beyond the advances at the line's ends
        while (next != nullptr) {
            // The break is obeyed just when the line already holds words; otherwise the word that
            // carries it could not start any line.
            if (!line.Words.empty() && next->LineBreakBefore)
                break;
            const double width = next->Metrics->Width * Scale;
            const double gap = line.Words.empty()
                                   ? 0.0
                                   : (line.Words.back()->Metrics->SpaceWidth + wordSpace) * Scale;
            // The first word fixes the overhang on the left for the whole line, while the one on
            // the right is recomputed for each word as if it were the last. With 60 used, a gap of
            // 5, a width of 33 and overhangs of 1 and 2, the line needs 101 and does not fit a
            // room of 100.
            const double nextLead = line.Words.empty() ? -next->Metrics->InkMinX * Scale : lead;
            const double nextTail = (next->Metrics->InkMaxX - next->Metrics->Width) * Scale;
            if (nextLead + line.Used + gap + width + nextTail > room.Hi - room.Lo) {
                if (!line.Words.empty())
                    break;
                if (room.Hi - room.Lo <= 0.0)
                    break; // no room on this line: try the next
                // A region narrowing to a point (a circle's top) has wider
                // lines further down: the word waits for the first that
                // holds it, and goes alone only when none does.
                const double needed = nextLead + width + nextTail;
                bool laterFits = false;
                // Tries the coming bands with the same bottom limit as the outer loop, so a band
                // promised here is one the outer loop will reach.
                for (int later = lineNo + 1; inside && !laterFits; later++) {
                    const double b = maxY - ascent - later * pitch;
                    if (b - descent < minY - 1e-12 * std::max(1.0, std::fabs(minY)))
                        break;
                    const Interval r = BandRoom(rings, b - descent, b + ascent);
                    laterFits = r.Hi - r.Lo >= needed;
                }
                // Leaves the line empty and the word unplaced; the outer loop then moves on to the
                // next band with the same word.
                if (laterFits)
                    break;
                fits = false; // wider than every line: it goes alone
            }
            line.Used += gap + width;
            lead = nextLead;
            tail = nextTail;
            line.Words.push_back(next);
            next = next->Pnext;
        }
        if (line.Words.empty())
            continue;
        // By now next is the first word not on this line, so a break before it, or no word at all,
        // closes the paragraph.
        line.EndsParagraph = next == nullptr || next->LineBreakBefore;
        // Room left over for alignment. It is zero for a word wider than its line and for the
        // unlimited lines below the region, which therefore start at the left whatever the
        // alignment.
        const double extra = std::isfinite(room.Hi)
                                 ? std::max(0.0, room.Hi - room.Lo - lead - line.Used - tail)
                                 : 0.0;
        double x = room.Lo + lead, stretch = 0.0;
        switch (Alignment) {
        case USER_FONT_ALIGN_CENTER:
            x += extra / 2.0;
            break;
        case USER_FONT_ALIGN_RIGHT:
            x += extra;
            break;
        case USER_FONT_ALIGN_WIDE:
            // The last line of a paragraph is not spread out, and a single word has no gap to
            // widen. Three words with 6 left over get 3 more in each of the two gaps.
            if (!line.EndsParagraph && line.Words.size() > 1)
                stretch = extra / static_cast<double>(line.Words.size() - 1);
            break;
        default:
            break;
        }
        for (size_t i = 0; i < line.Words.size(); i++) {
            const UserFontWordStruct *w = line.Words[i];
            // Must match the gap used when the line was filled, or the words would drift from the
            // room measured for them.
            if (i > 0)
                x += (line.Words[i - 1]->Metrics->SpaceWidth + wordSpace) * Scale + stretch;
            // Lines are numbered from 0 counting those that hold words, so bands without text
            // leave no holes in the numbering.
            if (VPObjectStruct *placed = PlacedWord(w, Scale, x, baseline, placedLines))
                VPListObjectAppend(result, placed);
            x += w->Metrics->Width * Scale;
        }
        placedLines++;
    }
    *Result = result;
    return fits ? TRUE : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void UserFontLayoutOverShapeFree(UserFontWordStruct *Words)
try {
    while (Words != nullptr) {
        // The link is read before the word that holds it is released. An empty list is accepted.
        UserFontWordStruct *next = Words->Pnext;
        std::free(Words->Text);
        VPFreeObject(Words->Geom);
        VornFree(Words->Metrics);
        VornFree(Words);
        Words = next;
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

namespace
{

// Words generated and placed in Bounds at their size; the placement's result
// and a failure's text as the entries below promise.
VornBType LayOut(const wchar_t *Txt, const char *FontName, int FontStyle, double FontSize,
                 const double Spacing[3], double Tolerance, int EdgeType,
                 const double Font3DOptions[2], int Alignment, const VPPolygonStruct *Bounds,
                 int OutputKind, VPObjectStruct **Result, char **OutError)
{
    if (Result != nullptr)
        *Result = nullptr;
    if (OutError != nullptr)
        *OutError = nullptr;
    auto fail = [OutError](const std::string &Text) {
        if (OutError != nullptr) {
            // A font warning may already be stored here; the failure text replaces it, so the old
            // string is released first.
            VornFree(*OutError);
            *OutError = VornStrdup(Text.c_str());
        }
        return FALSE;
    };
    if (Result == nullptr)
        return fail("No place for the laid out text");
    if (Bounds == nullptr)
        return fail("No bounding shape to lay the text out in");
    UserFontLayoutParamsStruct params{};
    char *error = nullptr;
    UserFontWordStruct *words =
        UserFontLayoutOverShapeGenWords(Txt, FontName, FontStyle, FontSize, Spacing, Tolerance,
                                        EdgeType, Font3DOptions, Alignment, Bounds, OutputKind,
                                        FALSE, nullptr, &params, &error);
    if (words == nullptr) {
        // The message is copied before it is released, and text made up of white space, which
        // comes without a message, gets one of its own.
        const std::string text = error != nullptr ? error : "The text holds no words";
        VornFree(error);
        return fail(text);
    }
    if (OutError != nullptr)
        *OutError = error; // the substitute face's warning, when there is one
    else
        VornFree(error);
    // The words were generated at their final size, so the scale is 1.
    const VornBType fits = UserFontLayoutOverShapePlaceWords(words, 1.0, Spacing, Alignment,
                                                             &params, Bounds, Result);
    UserFontLayoutOverShapeFree(words);
    // Checked before fits, because the placement returns FALSE in this case too and the null
    // result is what sets it apart. When words merely overflow, *Result stays filled although
    // FALSE is returned.
    if (*Result == nullptr)
        return fail("The bounding shape encloses no region");
    if (!fits)
        return fail("Not every word fits inside the bounding shape; those that do not are "
                    "placed below it");
    return TRUE;
}

} // namespace

VornBType UserFontLayoutOverShape(const wchar_t *Txt, const char *FontName, int FontStyle,
                                  double FontSize, const double Spacing[3], double Tolerance,
                                  int EdgeType, const double Font3DOptions[2], int Alignment,
                                  const VPPolygonStruct *Bounds, int OutputKind,
                                  VPObjectStruct **Result, char **OutError)
try {
    return LayOut(Txt, FontName, FontStyle, FontSize, Spacing, Tolerance, EdgeType, Font3DOptions,
                  Alignment, Bounds, OutputKind, Result, OutError);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType UserFontLayoutOverShape2(const wchar_t *Txt, const char *FontName, int FontStyle,
                                   double FontSize, const double Spacing[3], double Tolerance,
                                   int EdgeType, const double Font3DOptions[2], int Alignment,
                                   const CagdCrvStruct *Bounds, int OutputKind,
                                   VPObjectStruct **Result, char **OutError)
try {
    // Each closed curve becomes a polyline fine enough for the text's size.
    VPPolygonStruct *polylines = nullptr;
    // The tolerance is a fraction of the font size, so at size 10 the default allows 0.02 in the
    // units of the curve.
    const double tolerance = (Tolerance > 0.0 ? Tolerance : 0.002) * (FontSize > 0 ? FontSize : 1);
    for (const CagdCrvStruct *c = Bounds; c != nullptr; c = c->Pnext)
        if (VPPolygonStruct *p = CagdCrv2Polyline(c, tolerance, TRUE)) {
            // A curve may yield several polylines, so the whole chain is put in front of the list.
            // The order of curves is reversed by this, which does not matter under the even-odd
            // rule.
            VPPolygonStruct *last = p;
            while (last->Pnext != nullptr)
                last = last->Pnext;
            last->Pnext = polylines;
            polylines = p;
        }
    const VornBType placed = LayOut(Txt, FontName, FontStyle, FontSize, Spacing, Tolerance,
                                    EdgeType, Font3DOptions, Alignment, polylines, OutputKind,
                                    Result, OutError);
    // The polylines were made here and serve just as the boundary for the layout, so they are
    // released once it is done.
    VPFreePolygonList(polylines);
    return placed;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
