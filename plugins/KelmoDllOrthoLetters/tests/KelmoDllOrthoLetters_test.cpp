// Ortho letters on the headless host: the matcher grid's default pairs, and
// the sculptures of "Love" and "Amor" checked against the letters' own
// outlines (read from the kernel here): curves lie on both letters' walls,
// solids are closed and lie inside both letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "KelmoDllOrthoLetters.h"
#include "KelmoDllOrthoLettersGrid.h"
#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "VrnMdlrHostWords.h"
#include "user.h"
#include "vp.h"

namespace
{

// ---- The grid.

TEST(OrthoLettersGrid, DefaultPairsFollowTheDiagonalAndTheSurplusGoesToTheLastRowOrColumn)
{
    const struct {
        int Len1, Len2;
        std::vector<std::string> Rows, Expected;
    } cases[] = {
        {4, 4, {}, {"X;;;", ";X;;", ";;X;", ";;;X"}},
        // A longer first text: its surplus characters pair with the last row.
        {6, 4, {";;;;;", ";;;;;"}, {"X;;;;;", ";X;;;;", ";;X;;;", ";;;X;X;X"}},
        // A longer second text: its surplus rows pair with the last column.
        {3, 5, {}, {"X;;", ";X;", ";;X", ";;X", ";;X"}},
        // A row with a mark keeps it (cells fitted to the text); extra rows go.
        {4, 2, {";;M;;;", "", "X;X;X;X"}, {";;M;", ";X;X;X"}},
        {0, 3, {"X"}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OrthoLettersDefaultRows(c.Rows, c.Len1, c.Len2), c.Expected)
            << c.Len1 << " x " << c.Len2;
}

TEST(OrthoLettersGrid, AnyTextInACellSelectsItsPairInRowOrder)
{
    const std::vector<std::string> rows = {";yes;;", "x;;;1", ";;;;", "a"};
    const std::vector<std::pair<int, int>> expected = {{0, 1}, {1, 0}, {1, 3}};
    // The fourth column is beyond a first text of three characters, the
    // fourth row beyond a second text of three.
    EXPECT_EQ(OrthoLettersSelectedPairs(rows, 4, 3), expected);
    EXPECT_EQ(OrthoLettersSelectedPairs(rows, 3, 3),
              (std::vector<std::pair<int, int>>{{0, 1}, {1, 0}}));
    EXPECT_EQ(OrthoLettersGridTitles(L"Love"), L"L;o;v;e");
    EXPECT_EQ(OrthoLettersGridTitles(L""), L"");
}

// ---- The sculptures.

using Pt2 = std::array<double, 2>;
using Ring = std::vector<Pt2>;

// The outlines of each character of Text as the kernel sets it (unit size).
std::vector<std::vector<Ring>> Outlines(const wchar_t *Text)
{
    VPObjectStruct *geom = nullptr;
    char *error = nullptr;
    const double setup[2] = {0.01, 0.3};
    std::vector<std::vector<Ring>> letters;
    if (!UserFontConvertTextToGeom(Text, "Times New Roman", 0, 1.0, 0, 0, setup, 0.05, 2, FALSE,
                                   nullptr, &geom, &error)) {
        ADD_FAILURE() << (error != nullptr ? error : "");
        VornFree(error);
        return letters;
    }
    for (int i = 0; i < VPListObjectLength(geom); i++) {
        std::vector<Ring> rings;
        for (const CagdCrvStruct *c = VPListObjectGet(geom, i)->U.Crvs; c != nullptr;
             c = c->Pnext) {
            Ring r;
            for (int k = 0; k < c->Length; k++)
                r.push_back({c->Points[1][k], c->Points[2][k]});
            rings.push_back(r);
        }
        letters.push_back(rings);
    }
    VPFreeObject(geom);
    return letters;
}

double DistToOutline(const Pt2 &P, const std::vector<Ring> &Rings)
{
    double best = 1e30;
    for (const Ring &r : Rings)
        for (size_t i = 0; i + 1 < r.size(); i++) {
            const double ex = r[i + 1][0] - r[i][0], ey = r[i + 1][1] - r[i][1];
            const double len2 = ex * ex + ey * ey;
            double t = len2 > 0 ? ((P[0] - r[i][0]) * ex + (P[1] - r[i][1]) * ey) / len2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            best = std::min(best, std::hypot(P[0] - r[i][0] - t * ex, P[1] - r[i][1] - t * ey));
        }
    return best;
}

// Inside the letter by the even-odd rule, or on its outline within Tol.
bool InLetter(const Pt2 &P, const std::vector<Ring> &Rings, double Tol)
{
    bool in = false;
    for (const Ring &r : Rings)
        for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++)
            if ((r[i][1] > P[1]) != (r[j][1] > P[1]) &&
                P[0] < (r[j][0] - r[i][0]) * (P[1] - r[i][1]) / (r[j][1] - r[i][1]) + r[i][0])
                in = !in;
    return in || DistToOutline(P, Rings) <= Tol;
}

std::string Coding(int Output, const std::string &Text1 = "Love", const std::string &Text2 = "Amor",
                   bool ZScaling = false)
{
    return "G\"OrthoLetters\";s" + std::to_string(Output) + ";s0;U\"" + Text1 +
           "\";t\"Times New Roman\";s0;R0;U\"" + Text2 +
           "\";t\"Times New Roman\";s0;R0;V0.25 1e-08 0.1;B" + (ZScaling ? "1" : "0") + ";LS0;";
}

struct LettersHost {
    LettersHost() { Loaded = Host.Load(KELMO_PLUGIN_FILE); }
    std::string All() const { return KelmoHarnessJoinedTexts(Host); }
    KelmoPluginHarness Host;
    bool Loaded = false;
};

// Every vertex of an object and its members.
void Vertices(const VPObjectStruct *O, std::vector<std::array<double, 3>> &Out)
{
    if (VP_IS_OLST_OBJ(O)) {
        for (int i = 0; i < VPListObjectLength(O); i++)
            Vertices(VPListObjectGet(O, i), Out);
    } else if (VP_IS_CRV_OBJ(O)) {
        for (const CagdCrvStruct *c = O->U.Crvs; c != nullptr; c = c->Pnext)
            for (int k = 0; k < c->Length; k++)
                Out.push_back({c->Points[1][k], c->Points[2][k], c->Points[3][k]});
    } else if (VP_IS_POLY_OBJ(O)) {
        for (const VPPolygonStruct *p = O->U.Pl; p != nullptr; p = p->Pnext) {
            const VPVertexStruct *v = p->PVertex;
            do {
                Out.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
                v = v->Pnext;
            } while (v != nullptr && v != p->PVertex);
        }
    }
}

double MinX(const std::vector<Ring> &Rings, bool Max)
{
    double m = Max ? -1e30 : 1e30;
    for (const Ring &r : Rings)
        for (const Pt2 &p : r)
            m = Max ? std::max(m, p[0]) : std::min(m, p[0]);
    return m;
}

// Each member k pairs character k of "Love" (seen along Y: x and z) with
// character k of "Amor" (seen along X: y and z).
void ExpectPairsOfTheDiagonal(const VPObjectStruct *Result, double Shift, bool OnOutlines)
{
    const auto love = Outlines(L"Love"), amor = Outlines(L"Amor");
    ASSERT_EQ(love.size(), 4u);
    ASSERT_EQ(amor.size(), 4u);
    ASSERT_TRUE(VP_IS_OLST_OBJ(Result));
    ASSERT_EQ(VPListObjectLength(Result), 4);
    for (int k = 0; k < 4; k++) {
        std::vector<std::array<double, 3>> pts;
        Vertices(VPListObjectGet(Result, k), pts);
        ASSERT_FALSE(pts.empty()) << k;
        int off = 0;
        for (const auto &p : pts) {
            const Pt2 front{p[0], p[2]}, side{p[1], p[2] - Shift};
            EXPECT_GE(p[0], MinX(love[static_cast<size_t>(k)], false) - 1e-6);
            EXPECT_LE(p[0], MinX(love[static_cast<size_t>(k)], true) + 1e-6);
            EXPECT_GE(p[1], MinX(amor[static_cast<size_t>(k)], false) - 1e-6);
            EXPECT_LE(p[1], MinX(amor[static_cast<size_t>(k)], true) + 1e-6);
            if (OnOutlines)
                off += DistToOutline(front, love[static_cast<size_t>(k)]) > 1e-4 ||
                       DistToOutline(side, amor[static_cast<size_t>(k)]) > 1e-4;
            else
                off += !InLetter(front, love[static_cast<size_t>(k)], 1e-6) ||
                       !InLetter(side, amor[static_cast<size_t>(k)], 1e-6);
        }
        EXPECT_EQ(off, 0) << "member " << k << " of " << pts.size() << " points";
    }
}

TEST(OrthoLetters, LoveAndAmorGiveFourPiecesOfCurvesOnBothLettersWalls)
{
    LettersHost h;
    ASSERT_TRUE(h.Loaded);
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_ORTHO_LETTERS", Coding(0))) << h.All();
    const VPObjectStruct *result = h.Host.Result("OrthoLetters");
    ASSERT_NE(result, nullptr) << h.All();
    for (int k = 0; k < VPListObjectLength(result); k++) {
        const VPObjectStruct *piece = VPListObjectGet(result, k);
        ASSERT_TRUE(VP_IS_OLST_OBJ(piece));
        for (int i = 0; i < VPListObjectLength(piece); i++)
            EXPECT_TRUE(VP_IS_CRV_OBJ(VPListObjectGet(piece, i)));
    }
    ExpectPairsOfTheDiagonal(result, 0.0, true);
}

TEST(OrthoLetters, SolidsAreClosedAndLieInsideBothLetters)
{
    LettersHost h;
    ASSERT_TRUE(h.Loaded);
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_ORTHO_LETTERS", Coding(2))) << h.All();
    const VPObjectStruct *result = h.Host.Result("OrthoLetters");
    ASSERT_NE(result, nullptr) << h.All();
    // The second letter's solid is lifted by a hair so that flat tops and
    // feet of the two letters never lie in one plane.
    ExpectPairsOfTheDiagonal(result, 0.000130106, false);
    for (int k = 0; k < VPListObjectLength(result); k++) {
        const VPObjectStruct *piece = VPListObjectGet(result, k);
        ASSERT_TRUE(VP_IS_POLY_OBJ(piece));
        // Closed: every edge is shared by exactly two polygons, run both ways.
        std::map<std::array<double, 6>, int> edges;
        for (const VPPolygonStruct *p = piece->U.Pl; p != nullptr; p = p->Pnext) {
            const VPVertexStruct *v = p->PVertex;
            do {
                const VPVertexStruct *n = v->Pnext != nullptr ? v->Pnext : p->PVertex;
                edges[{v->Coord[0], v->Coord[1], v->Coord[2], n->Coord[0], n->Coord[1],
                       n->Coord[2]}]++;
                v = v->Pnext;
            } while (v != nullptr && v != p->PVertex);
        }
        int open = 0;
        for (const auto &[e, count] : edges)
            open += count != 1 || edges.count({e[3], e[4], e[5], e[0], e[1], e[2]}) != 1 ||
                    edges.at({e[3], e[4], e[5], e[0], e[1], e[2]}) != 1;
        EXPECT_EQ(open, 0) << "member " << k;
    }
}

TEST(OrthoLetters, ChoosingTheOutputSetsTheTolerancesItNeeds)
{
    LettersHost h;
    ASSERT_TRUE(h.Loaded);
    KelmoHarnessPanel *panel = h.Host.OpenPanel("VRN_MDLR_ORTHO_LETTERS", Coding(0, "L", "A"));
    ASSERT_NE(panel, nullptr);
    // The first text's letters title the columns, the second's the rows.
    EXPECT_EQ(panel->ListTitles(16, VRN_MDLR_LIST_COLUMN_TITLES), "L");
    EXPECT_EQ(panel->ListTitles(16, VRN_MDLR_LIST_ROW_TITLES), "A");
    EXPECT_FALSE(panel->Enabled(2)); // joints only for tubes
    ASSERT_TRUE(panel->SetInteger(1, 2));
    EXPECT_EQ(panel->Coordinate(14, 0), 0.01);
    EXPECT_FALSE(panel->Enabled(14, 1));
    EXPECT_FALSE(panel->Enabled(14, 2));
    ASSERT_TRUE(panel->SetInteger(1, 1));
    EXPECT_TRUE(panel->Enabled(2));
    EXPECT_TRUE(panel->Enabled(14, 1));
    ASSERT_TRUE(panel->SetInteger(1, 0));
    EXPECT_EQ(panel->Coordinate(14, 0), 0.25);
    EXPECT_TRUE(panel->Enabled(14, 2));
    EXPECT_FALSE(panel->Enabled(2));
    h.Host.Close();
}

TEST(OrthoLetters, UnequalLengthsRefuseZScalingAndEmptyTextsOrGridsMakeNothing)
{
    LettersHost h;
    ASSERT_TRUE(h.Loaded);
    ASSERT_TRUE(
        h.Host.Open("VRN_MDLR_ORTHO_LETTERS", Coding(0, "Lo", "A", true), {VRN_MDLR_EVENT_APPLY}));
    auto *data = dynamic_cast<VrnMdlrOrthoLettersLclClass *>(h.Host.Record()->LclData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->ZScaling, 0);
    EXPECT_NE(
        h.All().find(
            "OrthoText: Allows vertical scaling only for words of same size. Request ignored."),
        std::string::npos)
        << h.All();
    // "Lo" over "A": both pair with the one row.
    const VPObjectStruct *result = h.Host.Result("OrthoLetters");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(VPListObjectLength(result), 2);
    // Every cell cleared: an empty list.
    data->Matcher->SetString(0, ";");
    ASSERT_TRUE(h.Host.Call(VRN_MDLR_EVENT_APPLY));
    result = h.Host.Result("OrthoLetters");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(VPListObjectLength(result), 0);
    h.Host.Close();

    // An empty text makes nothing.
    const size_t before = h.Host.SceneNames().size();
    h.Host.Run("VRN_MDLR_ORTHO_LETTERS", Coding(2, "", "Amor"));
    EXPECT_EQ(h.Host.SceneNames().size(), before);
}

// "L" over "o" as solids: from the side the small letter reaches only its
// own height; scaled, it is stretched to the capital's, so the solid spans
// the capital's height (where both letters reach: the lower top, the higher
// foot, the "o" dipping below the capital's baseline).
TEST(OrthoLetters, ZScalingBringsTheSecondLetterToTheFirstOnesHeight)
{
    const auto capital = Outlines(L"L"), small = Outlines(L"o");
    ASSERT_EQ(capital.size(), 1u);
    ASSERT_EQ(small.size(), 1u);
    auto heights = [](const std::vector<Ring> &Rings) {
        double lo = 1e30, hi = -1e30;
        for (const Ring &r : Rings)
            for (const Pt2 &p : r) {
                lo = std::min(lo, p[1]);
                hi = std::max(hi, p[1]);
            }
        return std::pair{lo, hi};
    };
    const auto [a1, b1] = heights(capital[0]);
    const auto [a2, b2] = heights(small[0]);
    ASSERT_GT((b1 - a1) - (b2 - a2), 0.1) << "the capital is the taller letter";

    constexpr double kLift = 0.000130106; // the second letter's solid is lifted by a hair
    for (const bool scaled : {false, true}) {
        LettersHost h;
        ASSERT_TRUE(h.Loaded);
        ASSERT_TRUE(h.Host.Run("VRN_MDLR_ORTHO_LETTERS", Coding(2, "L", "o", scaled))) << h.All();
        const VPObjectStruct *result = h.Host.Result("OrthoLetters");
        ASSERT_NE(result, nullptr) << h.All();
        ASSERT_EQ(VPListObjectLength(result), 1);
        std::vector<std::array<double, 3>> pts;
        Vertices(VPListObjectGet(result, 0), pts);
        ASSERT_FALSE(pts.empty());
        double lo = 1e30, hi = -1e30;
        int off = 0;
        for (const auto &p : pts) {
            lo = std::min(lo, p[2]);
            hi = std::max(hi, p[2]);
            // From the side: the "o" as set, or mapped onto [a1, b1].
            const double z = p[2] - kLift;
            const double side = scaled ? a2 + (z - a1) * (b2 - a2) / (b1 - a1) : z;
            off += !InLetter({p[0], p[2]}, capital[0], 1e-6) ||
                   !InLetter({p[1], side}, small[0], 1e-6);
        }
        EXPECT_EQ(off, 0) << scaled << ": of " << pts.size() << " vertices";
        const double top = std::min(b1, scaled ? b1 : b2), foot = std::max(a1, scaled ? a1 : a2);
        EXPECT_NEAR(hi, top, 0.01) << scaled;
        EXPECT_NEAR(lo, foot, 0.01) << scaled;
    }
}

TEST(OrthoLetters, ASpaceHasNoPieceAndTheLettersAfterItKeepTheirPartners)
{
    LettersHost h;
    ASSERT_TRUE(h.Loaded);
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_ORTHO_LETTERS", Coding(0, "Lo e", "Amor"))) << h.All();
    const VPObjectStruct *result = h.Host.Result("OrthoLetters");
    ASSERT_NE(result, nullptr) << h.All();
    // The diagonal: L with A, o with m, the space with o (nothing), e with r.
    ASSERT_EQ(VPListObjectLength(result), 3);
    const auto front = Outlines(L"Lo e"), side = Outlines(L"Amor"); // the space has none
    ASSERT_EQ(front.size(), 3u);
    ASSERT_EQ(side.size(), 4u);
    std::vector<std::array<double, 3>> pts;
    Vertices(VPListObjectGet(result, 2), pts);
    ASSERT_FALSE(pts.empty());
    for (const auto &p : pts) {
        EXPECT_GE(p[0], MinX(front[2], false) - 1e-6);
        EXPECT_LE(p[0], MinX(front[2], true) + 1e-6);
        EXPECT_GE(p[1], MinX(side[3], false) - 1e-6);
        EXPECT_LE(p[1], MinX(side[3], true) + 1e-6);
    }
}

} // namespace
