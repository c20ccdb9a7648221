// Text as outline curves checked against FreeType's own reading of the face:
// the contours' points, their turning (outer loops counter-clockwise, holes
// clockwise, whatever the face does), the advances and the loaded face of
// text geometry; and text laid out inside a polygon or a curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "cagd.h"
#include "geom.h"
#include "misc.h"
#include "user.h"
#include "user_font_layout.h"
#include "vp.h"

namespace
{

// Compares the kernel's text curves with outlines that FreeType reads from the same font files.
// ReadGlyph collects a glyph's contours in font units through callbacks that share one Walk.
// ExpectGlyph undoes the scale and offset of the kernel's curves and then checks distance, vertex
// order and turning against those contours. UserFontTextGeom sets whatever face
// UserFontLoadTextFont loaded last, so the tests using it load a face first. Error strings pass
// through Take, which frees them, and results are held by Owned.
const char *const kLiberation = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
const char *const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct P2 {
    double X, Y;
};

// A glyph as FreeType decomposes its outline, unscaled: per contour its
// pieces (lines, conics, cubics as control points from the previous end
// point on), and its advance.
struct RefGlyph {
    // Indexed by contour, then piece, then control point. The size of a piece tells its degree: 2
    // points make a line, 3 a conic, 4 a cubic.
    std::vector<std::vector<std::vector<P2>>> Contours;
    double Advance = 0.0;
    // Divides font units into fractions of the em, so text size / UnitsPerEm is the scale the
    // tests expect.
    double UnitsPerEm = 0.0;
};

// State handed through FreeType's void pointer. Contours is borrowed from the glyph being read,
// and Last keeps the previous end point because the callbacks receive just the new points.
struct Walk {
    std::vector<std::vector<std::vector<P2>>> *Contours;
    P2 Last{0, 0};
};

P2 At(const FT_Vector *V)
{
    return {double(V->x), double(V->y)};
}

// Turns a callback's points into a full piece by putting the previous end point in front, so a
// conic's two points become three. It returns 0 because FreeType stops the decomposition on any
// other value.
int Piece(Walk *W, std::vector<P2> Points)
{
    Points.insert(Points.begin(), W->Last);
    W->Last = Points.back();
    // A line of zero length is dropped. Its end would fall on the same vertex as the previous
    // piece's end, and the step of 0 between them would count for neither direction in
    // ExpectGlyph's order check.
    if (Points.size() == 2 && Points[0].X == Points[1].X && Points[0].Y == Points[1].Y)
        return 0;
    // Needs a contour opened by move_to, which FreeType calls at the start of each contour.
    W->Contours->back().push_back(Points);
    return 0;
}

// If the library, the face or the glyph cannot be loaded, the result keeps no contours and zero
// metrics.
RefGlyph ReadGlyph(const char *Path, unsigned long Code)
{
    RefGlyph g;
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&lib) != 0)
        return g;
    // FT_LOAD_NO_SCALE leaves outline and advance in font units, unhinted, so no character size
    // has to be set. The && keeps the glyph from being loaded through a face that failed to open.
    if (FT_New_Face(lib, Path, 0, &face) == 0 &&
        FT_Load_Glyph(face, FT_Get_Char_Index(face, Code), FT_LOAD_NO_SCALE) == 0) {
        // The braces zero the shift and delta members, so coordinates reach the callbacks
        // unchanged.
        FT_Outline_Funcs funcs{};
        funcs.move_to = [](const FT_Vector *To, void *U) {
            auto *w = static_cast<Walk *>(U);
            w->Contours->emplace_back();
            w->Last = At(To);
            return 0;
        };
        funcs.line_to = [](const FT_Vector *To, void *U) {
            return Piece(static_cast<Walk *>(U), {At(To)});
        };
        funcs.conic_to = [](const FT_Vector *C, const FT_Vector *To, void *U) {
            return Piece(static_cast<Walk *>(U), {At(C), At(To)});
        };
        funcs.cubic_to = [](const FT_Vector *C1, const FT_Vector *C2, const FT_Vector *To, void *U) {
            return Piece(static_cast<Walk *>(U), {At(C1), At(C2), At(To)});
        };
        Walk w{&g.Contours};
        // FreeType closes each contour itself, so the last piece ends at the contour's start
        // point.
        FT_Outline_Decompose(&face->glyph->outline, &funcs, &w);
        g.Advance = double(face->glyph->advance.x);
        g.UnitsPerEm = double(face->units_per_EM);
    }
    // The face belongs to the library object and is released before it.
    if (face != nullptr)
        FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return g;
}

// De Casteljau's scheme for any degree: each round blends neighbours and leaves one point fewer.
// Overwriting in place works because i rises, so p[i + 1] still holds the previous round's value.
// The line (0,0), (4,2) at T = 0.5 gives (2,1). B must not be empty.
P2 Bezier(const std::vector<P2> &B, double T)
{
    std::vector<P2> p = B;
    for (size_t k = p.size() - 1; k > 0; k--)
        for (size_t i = 0; i < k; i++)
            p[i] = {p[i].X + (p[i + 1].X - p[i].X) * T, p[i].Y + (p[i + 1].Y - p[i].Y) * T};
    return p[0];
}

// Distance from Q to a piece: the best of fine samples, refined by bisection
// of the parameter around it.
double DistToPiece(const P2 &Q, const std::vector<P2> &B)
{
    auto d = [&](double T) {
        const P2 p = Bezier(B, T);
        return std::hypot(p.X - Q.X, p.Y - Q.Y);
    };
    const int n = 400;
    int best = 0;
    for (int i = 1; i <= n; i++)
        if (d(double(i) / n) < d(double(best) / n))
            best = i;
    // The bracket reaches one sample to either side of the best one, so best = 200 gives 0.4975 to
    // 0.5025. Clamping to 0 and 1 keeps the search on the piece when an end point is nearest.
    double lo = std::max(0.0, (best - 1.0) / n), hi = std::min(1.0, (best + 1.0) / n);
    for (int k = 0; k < 200; k++) { // golden-section search
        // The part next to the larger of the two inner distances is cut off: hi moves to b when a
        // is nearer, otherwise lo moves to a.
        const double a = lo + (hi - lo) * 0.381966, b = lo + (hi - lo) * 0.618034;
        (d(a) < d(b) ? hi : lo) = d(a) < d(b) ? b : a;
    }
    return d((lo + hi) / 2);
}

// Shoelace formula, positive for counter-clockwise loops. The unit square from (0,0) by way of
// (1,0) sums to 2 and gives 1. The modulo supplies the closing edge.
double SignedArea(const std::vector<P2> &R)
{
    double a = 0.0;
    for (size_t i = 0; i < R.size(); i++) {
        const P2 &p = R[i], &q = R[(i + 1) % R.size()];
        a += p.X * q.Y - q.X * p.Y;
    }
    return a / 2.0;
}

// A closed linear curve's points without the closing repeat.
std::vector<P2> Loop(const CagdCrvStruct *C, double *Z = nullptr)
{
    std::vector<P2> r;
    // Stops one short of Length to leave out the repeated first point.
    for (int i = 0; i + 1 < C->Length; i++)
        r.push_back({C->Points[1][i], C->Points[2][i]});
    if (Z != nullptr)
        *Z = C->Points[3][0];
    return r;
}

// The curves of a character follow the reference glyph's outline: every
// vertex on it within 1e-9, every piece's end point a vertex, in the
// contour's cyclic order (either way round); outer loops turning
// counter-clockwise and holes clockwise.
void ExpectGlyph(const VPObjectStruct *Letter, const RefGlyph &Ref, double Scale, double DX,
                 double DY, const char *What)
{
    // A failed ASSERT returns from this helper and not from the calling test, which carries on.
    ASSERT_TRUE(Letter != nullptr && VP_IS_CRV_OBJ(Letter)) << What;
    std::vector<std::vector<P2>> loops;
    for (const CagdCrvStruct *c = Letter->U.Crvs; c != nullptr; c = c->Pnext) {
        // With order 2 the control points are themselves the vertices of the curve, so they can be
        // compared directly.
        EXPECT_EQ(c->Order, 2) << What;
        EXPECT_EQ(c->Points[1][0], c->Points[1][c->Length - 1]) << What << ": closed";
        EXPECT_EQ(c->Points[2][0], c->Points[2][c->Length - 1]) << What << ": closed";
        std::vector<P2> l = Loop(c);
        for (P2 &p : l) // back to font units
            p = {(p.X - DX) / Scale, (p.Y - DY) / Scale};
        loops.push_back(l);
    }
    // The loops are matched to the contours by index, so the counts must agree before
    // Ref.Contours[i] is read.
    ASSERT_EQ(loops.size(), Ref.Contours.size()) << What;
    // The tolerance is 1e-9 in output units. The vertices are now in font units, so it is divided
    // by the scale: a scale of 0.001 makes it 1e-6.
    const double tol = 1e-9 / Scale;
    for (size_t i = 0; i < loops.size(); i++) {
        const auto &pieces = Ref.Contours[i];
        for (const P2 &q : loops[i]) {
            double nearest = HUGE_VAL;
            for (const auto &piece : pieces)
                nearest = std::min(nearest, DistToPiece(q, piece));
            EXPECT_LE(nearest, tol) << What << " loop " << i << " vertex " << q.X << " " << q.Y;
        }
        // The pieces' end points in order among the vertices.
        std::vector<long> at;
        for (const auto &piece : pieces) {
            long found = -1;
            for (size_t k = 0; k < loops[i].size(); k++)
                if (std::hypot(loops[i][k].X - piece.back().X, loops[i][k].Y - piece.back().Y) <= tol)
                    found = static_cast<long>(k);
            EXPECT_GE(found, 0) << What << " loop " << i << " misses " << piece.back().X << " "
                                << piece.back().Y;
            at.push_back(found);
        }
        // Counts the steps from one piece end to the next around the loop. Steps of 1 to n / 2 are
        // forward and longer ones backward, which takes a piece to span at most half the vertices.
        // With n = 10, going from 8 to 1 is a step of 3, forward, and from 1 to 8 a step of 7,
        // backward.
        int forward = 0, backward = 0;
        const long n = static_cast<long>(loops[i].size());
        for (size_t k = 0; k < at.size(); k++) {
            // The remainder of a negative number is negative in C++, hence the added n and the
            // second modulo.
            const long step = ((at[(k + 1) % at.size()] - at[k]) % n + n) % n;
            forward += step > 0 && step < n / 2 + 1 ? 1 : 0;
            backward += step > n / 2 ? 1 : 0;
        }
        // With fewer than three pieces the two directions cannot be told apart, so the order is
        // not checked.
        EXPECT_TRUE(forward == int(at.size()) || backward == int(at.size()) || at.size() < 3)
            << What << " loop " << i << " order";
        // Outer loops and holes: a loop inside another is a hole.
        bool hole = false;
        // Each loop around this one flips the flag, so an odd nesting depth means a hole and an
        // island inside a hole counts as outer again.
        for (size_t j = 0; j < loops.size(); j++) {
            if (j == i)
                continue;
            bool in = false;
            const auto &r = loops[j];
            const P2 p = loops[i][0];
            // Counts the edges crossed by a ray from p towards +X, with b trailing a by one
            // vertex. The first condition rejects horizontal edges, so the division never has a
            // zero denominator.
            for (size_t a = 0, b = r.size() - 1; a < r.size(); b = a++)
                if ((r[a].Y > p.Y) != (r[b].Y > p.Y) &&
                    p.X < (r[b].X - r[a].X) * (p.Y - r[a].Y) / (r[b].Y - r[a].Y) + r[a].X)
                    in = !in;
            hole = hole != in;
        }
        if (hole)
            EXPECT_LT(SignedArea(loops[i]), 0.0) << What << " hole " << i;
        else
            EXPECT_GT(SignedArea(loops[i]), 0.0) << What << " outer loop " << i;
    }
}

// Frees the result when the scope ends, also after an ASSERT has returned early. Obj's address is
// passed as the output argument, and a copy of this struct would free the same object twice.
struct Owned {
    VPObjectStruct *Obj = nullptr;
    ~Owned() { VPFreeObject(Obj); }
};

// Copies the message and frees the original; null becomes an empty string, so comparing with ""
// means no message. The caller's pointer is not reset and has to be written by the next call
// before it is read.
std::string Take(char *Error)
{
    std::string s = Error != nullptr ? Error : "";
    VornFree(Error);
    return s;
}

TEST(FontText, OutlinesOfATrueTypeFaceAreItsPointsTurnedOuterCounterClockwise)
{
    const RefGlyph a = ReadGlyph(kLiberation, 'A');
    ASSERT_EQ(a.Contours.size(), 2u); // the outer loop and the hole (with conic pieces)
    std::vector<P2> ends;
    // The end points alone are enough for the sign of the turning.
    for (const auto &piece : a.Contours[0])
        ends.push_back(piece.back());
    EXPECT_LT(SignedArea(ends), 0.0); // TrueType turns it clockwise: the kernel turns it round
    Owned geom;
    char *error = nullptr;
    const double setup[2] = {0.01, 0.1};
    ASSERT_EQ(UserFontConvertTextToGeom(L"A", "Liberation Sans", 0, 2.0, 0.0, 0, setup, 0.001, 2,
                                        FALSE, nullptr, &geom.Obj, &error),
              1);
    EXPECT_EQ(Take(error), "");
    ASSERT_EQ(VPListObjectLength(geom.Obj), 1);
    ExpectGlyph(VPListObjectGet(geom.Obj, 0), a, 2.0 / a.UnitsPerEm, 0, 0, "A");
}

TEST(FontText, UnknownFaceIsSubstitutedWithAWarningNamingTheSubstitute)
{
    Owned geom;
    char *error = nullptr;
    const double setup[2] = {0.01, 0.1};
    // Substitution still returns 1, so the error argument can carry a message on success too.
    ASSERT_EQ(UserFontConvertTextToGeom(L"A", "No Such Family Qx", 0, 1.0, 0.0, 0, setup, 0.001, 2,
                                        FALSE, nullptr, &geom.Obj, &error),
              1);
    const std::string warning = Take(error);
    EXPECT_NE(warning.find("No Such Family Qx"), std::string::npos) << warning;
    EXPECT_NE(warning.find("is used instead"), std::string::npos) << warning;
}

TEST(FontText, TextGeomSetsTheLoadedFaceMovingThePenByAdvanceAndSpacing)
{
    char *error = nullptr;
    ASSERT_EQ(UserFontLoadTextFont(kLiberation, &error), 1);
    EXPECT_EQ(Take(error), "");
    const RefGlyph a = ReadGlyph(kLiberation, 'A'), v = ReadGlyph(kLiberation, 'V'),
                   space = ReadGlyph(kLiberation, ' ');
    const double scale = 3.0, s = scale / a.UnitsPerEm;
    const VornVecType spacing = {0.1, 0.2, 0.3};
    Owned geom;
    geom.Obj = UserFontTextGeom(L"A V", spacing, scale, &error);
    EXPECT_EQ(Take(error), "");
    ASSERT_NE(geom.Obj, nullptr);
    ASSERT_EQ(VPListObjectLength(geom.Obj), 2); // the space has no outline
    ExpectGlyph(VPListObjectGet(geom.Obj, 0), a, s, 0, 0, "A");
    // V is the third character, so two steps lie before it: the advances of A and the space, plus
    // twice the spacing in each axis, here 0.2, 0.4 and 0.6.
    const double vx = (a.Advance + space.Advance) * s + 2 * 0.1;
    ExpectGlyph(VPListObjectGet(geom.Obj, 1), v, s, vx, 2 * 0.2, "V");
    double z = 0.0;
    // Called for the height alone, which ExpectGlyph does not look at.
    Loop(VPListObjectGet(geom.Obj, 1)->U.Crvs, &z);
    EXPECT_DOUBLE_EQ(z, 2 * 0.3);
    Loop(VPListObjectGet(geom.Obj, 0)->U.Crvs, &z);
    EXPECT_DOUBLE_EQ(z, 0.0);

    // Another face by its family name: its own outlines and advances.
    ASSERT_EQ(UserFontLoadTextFont("DejaVu Sans", &error), 1);
    EXPECT_EQ(Take(error), "");
    const RefGlyph da = ReadGlyph(kDejaVu, 'A'), dv = ReadGlyph(kDejaVu, 'V');
    ASSERT_NE(da.Advance, a.Advance * da.UnitsPerEm / a.UnitsPerEm); // the faces do differ
    Owned other;
    const VornVecType none = {0, 0, 0};
    other.Obj = UserFontTextGeom(L"AV", none, 1.0, &error);
    EXPECT_EQ(Take(error), "");
    ASSERT_EQ(VPListObjectLength(other.Obj), 2);
    ExpectGlyph(VPListObjectGet(other.Obj, 0), da, 1.0 / da.UnitsPerEm, 0, 0, "DejaVu A");
    // V is expected exactly one advance of A along, so kerning of the pair would fail here.
    ExpectGlyph(VPListObjectGet(other.Obj, 1), dv, 1.0 / dv.UnitsPerEm, da.Advance / da.UnitsPerEm,
                0, "DejaVu V");
}

TEST(FontText, FontsThatDoNotLoadAreRefusedAndTheLoadedFaceStays)
{
    char *error = nullptr;
    ASSERT_EQ(UserFontLoadTextFont(kLiberation, &error), 1);
    VornFree(error);
    const struct {
        const char *Name;
        const char *Why;
    } refused[] = {
        {"/no/such/dir/font.ttf", "missing file"},
        {"No Such Family Qx", "family fontconfig only substitutes"},
        {"", "empty name"},
        {nullptr, "no name"},
    };
    // Each refusal must both return 0 and leave a message.
    for (const auto &r : refused) {
        EXPECT_EQ(UserFontLoadTextFont(r.Name, &error), 0) << r.Why;
        EXPECT_NE(Take(error), "") << r.Why;
    }
    // A file that is not a font.
    const std::string notFont = std::string(VORN_TEST_DATA_DIR) + "/../text/font_text_test.cpp";
    EXPECT_EQ(UserFontLoadTextFont(notFont.c_str(), &error), 0);
    EXPECT_NE(Take(error), "");
    // GMLoadTextFont answers the same and reports the script's message.
    EXPECT_EQ(GMLoadTextFont("/no/such/dir/font.ttf"), 0);

    const RefGlyph a = ReadGlyph(kLiberation, 'A');
    Owned geom;
    geom.Obj = UserFontTextGeom(L"A", nullptr, 1.0, &error);
    EXPECT_EQ(Take(error), "");
    ASSERT_EQ(VPListObjectLength(geom.Obj), 1);
    ExpectGlyph(VPListObjectGet(geom.Obj, 0), a, 1.0 / a.UnitsPerEm, 0, 0, "still Liberation");
    // A scale of zero gives no object and a message.
    EXPECT_EQ(UserFontTextGeom(L"A", nullptr, 0.0, &error), nullptr);
    EXPECT_NE(Take(error), "");
}

// Every point of every letter's curves in the axis-aligned box.
bool LettersInside(const VPObjectStruct *Obj, double X0, double Y0, double X1, double Y1, int *Count)
{
    if (VP_IS_OLST_OBJ(Obj)) {
        for (int i = 0; i < VPListObjectLength(Obj); i++)
            if (!LettersInside(VPListObjectGet(Obj, i), X0, Y0, X1, Y1, Count))
                return false;
        return true;
    }
    // Objects that are not curves pass without being counted.
    if (!VP_IS_CRV_OBJ(Obj))
        return true;
    // Adds to the caller's count, which must start at zero; an early false leaves it partial.
    ++*Count;
    for (const CagdCrvStruct *c = Obj->U.Crvs; c != nullptr; c = c->Pnext) {
        CagdBBoxStruct box;
        CagdCrvBBox(c, &box);
        if (box.Min[0] < X0 - 1e-12 || box.Max[0] > X1 + 1e-12 || box.Min[1] < Y0 - 1e-12 ||
            box.Max[1] > Y1 + 1e-12)
            return false;
    }
    return true;
}

// Allocates from the last corner to the first, handing over the chain so far, so the head is (X1,
// Y0) and the corners run counter-clockwise. The caller frees the polygon.
VPPolygonStruct *Square(double X0, double Y0, double X1, double Y1)
{
    VPVertexStruct *v = nullptr;
    const double xy[4][2] = {{X1, Y0}, {X1, Y1}, {X0, Y1}, {X0, Y0}};
    for (int i = 3; i >= 0; i--) {
        v = VPAllocVertex2(v);
        v->Coord[0] = xy[i][0];
        v->Coord[1] = xy[i][1];
        v->Coord[2] = 0;
    }
    return VPAllocPolygon(0, v, nullptr);
}

TEST(FontText, LaidOutTextStaysInsideItsPolygonOrCurve)
{
    const double spacing[3] = {0, 0, 0}, options[2] = {0, 0};
    VPPolygonStruct *square = Square(0, 0, 4, 3);
    Owned placed;
    char *error = nullptr;
    EXPECT_TRUE(UserFontLayoutOverShape(L"ABC DE FGH IJ", "Liberation Sans", 0, 0.5, spacing,
                                        0.001, 0, options, 0, square, USER_FONT_OUT_OUTLINE,
                                        &placed.Obj, &error));
    EXPECT_EQ(Take(error), "");
    int letters = 0;
    ASSERT_NE(placed.Obj, nullptr);
    EXPECT_TRUE(LettersInside(placed.Obj, 0, 0, 4, 3, &letters));
    // The four words have 3 + 2 + 3 + 2 letters; the blanks add no curves.
    EXPECT_EQ(letters, 10);

    // The same square as a closed linear curve.
    CagdCrvStruct *curve = BspCrvNew(5, 2, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(5, 2, curve->KnotVector);
    const double xy[5][2] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}};
    for (int i = 0; i < 5; i++) {
        curve->Points[1][i] = xy[i][0];
        curve->Points[2][i] = xy[i][1];
        curve->Points[3][i] = 0;
    }
    Owned byCurve;
    EXPECT_TRUE(UserFontLayoutOverShape2(L"ABC DE FGH IJ", "Liberation Sans", 0, 0.5, spacing,
                                         0.001, 0, options, 0, curve, USER_FONT_OUT_OUTLINE,
                                         &byCurve.Obj, &error));
    EXPECT_EQ(Take(error), "");
    letters = 0;
    EXPECT_TRUE(LettersInside(byCurve.Obj, 0, 0, 4, 3, &letters));
    EXPECT_EQ(letters, 10);

    // Too small a region: false and a reason, the words still placed (below it).
    VPPolygonStruct *tiny = Square(0, 0, 0.6, 0.6);
    Owned cramped;
    EXPECT_FALSE(UserFontLayoutOverShape(L"ABC DE FGH IJ", "Liberation Sans", 0, 0.5, spacing,
                                         0.001, 0, options, 0, tiny, USER_FONT_OUT_OUTLINE,
                                         &cramped.Obj, &error));
    EXPECT_NE(Take(error), "");
    EXPECT_NE(cramped.Obj, nullptr);
    // No region at all: false, no result.
    Owned none;
    EXPECT_FALSE(UserFontLayoutOverShape(L"AB", "Liberation Sans", 0, 0.5, spacing, 0.001, 0,
                                         options, 0, nullptr, USER_FONT_OUT_OUTLINE, &none.Obj,
                                         &error));
    EXPECT_NE(Take(error), "");
    EXPECT_EQ(none.Obj, nullptr);
    // The layout calls leave the shapes with the caller, so they are freed here.
    VPFreePolygonList(square);
    VPFreePolygonList(tiny);
    CagdCrvFree(curve);
}

} // namespace
