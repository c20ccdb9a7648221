// Words of text laid out inside a region: exact letter contours, trimmed
// planar letters, solid letters whose volume follows from their outline, and
// the placement of words in lines by the region, the alignment and breaks.
// Widths below are the face's published advances (Liberation Sans shares
// Arial's metrics): A and B 1366/2048 em, C and D 1479/2048, space 569/2048.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "attr.h"
#include "cagd.h"
#include "misc.h"
#include "trim.h"
#include "user_font_layout.h"
#include "vp.h"

namespace
{

constexpr double kA = 1366.0 / 2048.0, kC = 1479.0 / 2048.0, kSpace = 569.0 / 2048.0;

struct Words {
    UserFontWordStruct *List = nullptr;
    UserFontLayoutParamsStruct Params{};
    std::string Error;
    ~Words() { UserFontLayoutOverShapeFree(List); }
};

void Generate(Words *W, const wchar_t *Text, int Kind, const char *Font = "Liberation Sans",
              double Size = 0.5, int Edge = USER_FONT_EDGE_NORMAL, double EdgeSize = 0.0,
              double Height = 0.0)
{
    const double spacing[3] = {0, 0, 0}, options[2] = {EdgeSize, Height};
    char *error = nullptr;
    W->List = UserFontLayoutOverShapeGenWords(Text, Font, 0, Size, spacing, 0.001, Edge, options, 0,
                                              nullptr, Kind, FALSE, "L", &W->Params, &error);
    W->Error = error != nullptr ? error : "";
    VornFree(error);
}

// A closed rectangle polygon [X0, X1] x [Y0, Y1].
VPPolygonStruct *Rectangle(double X0, double Y0, double X1, double Y1)
{
    const double corners[4][2] = {{X0, Y0}, {X1, Y0}, {X1, Y1}, {X0, Y1}};
    VPVertexStruct *v = nullptr;
    for (int i = 3; i >= 0; i--) {
        v = VPAllocVertex2(v);
        v->Coord[0] = corners[i][0];
        v->Coord[1] = corners[i][1];
        v->Coord[2] = 0.0;
    }
    return VPAllocPolygon(0, v, nullptr);
}

struct Placed {
    VPObjectStruct *Result = nullptr;
    VornBType Fits = FALSE;
    ~Placed() { VPFreeObject(Result); }
};

void Place(Placed *P, const Words &W, VPPolygonStruct *Region, int Alignment, double Scale = 1.0)
{
    const double spacing[3] = {0, 0, 0};
    P->Fits = UserFontLayoutOverShapePlaceWords(W.List, Scale, spacing, Alignment, &W.Params,
                                                Region, &P->Result);
    VPFreePolygonList(Region);
}

int Count(const VPObjectStruct *List)
{
    int n = 0;
    while (VPListObjectGet(List, n) != nullptr)
        n++;
    return n;
}

struct Box {
    double MinX = HUGE_VAL, MinY = HUGE_VAL, MaxX = -HUGE_VAL, MaxY = -HUGE_VAL;
    void Add(double X, double Y)
    {
        MinX = std::min(MinX, X);
        MaxX = std::max(MaxX, X);
        MinY = std::min(MinY, Y);
        MaxY = std::max(MaxY, Y);
    }
};

// The control points of every curve of a curve object (a curve lies in
// their hull).
void AddControlPoints(const VPObjectStruct *Obj, Box *B)
{
    for (const CagdCrvStruct *c = Obj->U.Crvs; c != nullptr; c = c->Pnext)
        for (int i = 0; i < c->Length; i++)
            B->Add(c->Points[1][i], c->Points[2][i]);
}

// Signed area of a closed curve's control polygon: exact for a curve of
// straight pieces, the turn's sign for any.
double ControlPolygonArea(const CagdCrvStruct *C)
{
    double area = 0.0;
    for (int i = 0; i < C->Length; i++) {
        const int j = (i + 1) % C->Length;
        area += C->Points[1][i] * C->Points[2][j] - C->Points[1][j] * C->Points[2][i];
    }
    return area / 2.0;
}

// Volume enclosed by polygons turned outward (divergence theorem, fans).
double Volume(const VPObjectStruct *Polys)
{
    double v = 0.0;
    for (const VPPolygonStruct *p = Polys->U.Pl; p != nullptr; p = p->Pnext) {
        const VPVertexStruct *a = p->PVertex;
        for (const VPVertexStruct *b = a->Pnext;
             b != nullptr && b->Pnext != nullptr && b->Pnext != a; b = b->Pnext) {
            const double *p0 = a->Coord, *p1 = b->Coord, *p2 = b->Pnext->Coord;
            v +=
                (p0[0] * (p1[1] * p2[2] - p1[2] * p2[1]) - p0[1] * (p1[0] * p2[2] - p1[2] * p2[0]) +
                 p0[2] * (p1[0] * p2[1] - p1[1] * p2[0])) /
                6.0;
        }
    }
    return v;
}

} // namespace

TEST(FontLayout, WordsFillLinesByTheRegionsWidthAndStayInsideIt)
{
    Words w;
    Generate(&w, L"AB  CD", USER_FONT_OUT_OUTLINE);
    ASSERT_NE(w.List, nullptr) << w.Error;
    ASSERT_NE(w.List->Pnext, nullptr);
    EXPECT_EQ(w.List->Pnext->Pnext, nullptr);
    EXPECT_EQ(std::wcscmp(w.List->Text, L"AB"), 0);
    EXPECT_NEAR(w.List->Metrics->Width, 0.5 * 2 * kA, 1e-9);
    EXPECT_NEAR(w.List->Metrics->SpaceWidth, 0.5 * kSpace, 1e-9);

    // Width of "AB CD" at size 0.5: 1.53; "AB" alone 0.67.
    const struct {
        double Width;
        int SecondLine;
    } cases[] = {{4.0, 0}, {1.0, 1}};
    for (const auto &c : cases) {
        Placed p;
        Place(&p, w, Rectangle(0, 0, c.Width, 2), USER_FONT_ALIGN_LEFT);
        ASSERT_NE(p.Result, nullptr);
        EXPECT_TRUE(p.Fits);
        ASSERT_EQ(Count(p.Result), 2);
        const VPObjectStruct *first = VPListObjectGet(p.Result, 0),
                             *second = VPListObjectGet(p.Result, 1);
        EXPECT_EQ(Count(first), 2);
        EXPECT_EQ(Count(second), 2);
        EXPECT_EQ(AttrIDGetObjectIntAttrib(first, USER_FONT_ATTR_LINE), 0);
        EXPECT_EQ(AttrIDGetObjectIntAttrib(second, USER_FONT_ATTR_LINE), c.SecondLine) << c.Width;
        Box all;
        for (int i = 0; i < 2; i++)
            for (int k = 0; k < 2; k++)
                AddControlPoints(VPListObjectGet(VPListObjectGet(p.Result, i), k), &all);
        EXPECT_GE(all.MinX, 0.0);
        EXPECT_LE(all.MaxX, c.Width);
        EXPECT_GE(all.MinY, 0.0);
        EXPECT_LE(all.MaxY, 2.0);
    }
}

TEST(FontLayout, AlignmentMovesALineWithinTheRegion)
{
    Words w;
    Generate(&w, L"AB CD", USER_FONT_OUT_OUTLINE);
    ASSERT_NE(w.List, nullptr) << w.Error;
    // The region spans x 1..5; letters sit within their advances, so the
    // line's ink lies within one side bearing (under 0.05 here) of where its
    // advances put it.
    for (int alignment : {USER_FONT_ALIGN_LEFT, USER_FONT_ALIGN_CENTER, USER_FONT_ALIGN_RIGHT,
                          USER_FONT_ALIGN_WIDE}) {
        Placed p;
        Place(&p, w, Rectangle(1, 0, 5, 1), alignment);
        ASSERT_NE(p.Result, nullptr);
        Box a, d;
        AddControlPoints(VPListObjectGet(VPListObjectGet(p.Result, 0), 0), &a);
        AddControlPoints(VPListObjectGet(VPListObjectGet(p.Result, 1), 1), &d);
        EXPECT_GE(a.MinX, 1.0 - 1e-9) << alignment;
        EXPECT_LE(d.MaxX, 5.0 + 1e-9) << alignment;
        switch (alignment) {
        case USER_FONT_ALIGN_CENTER:
            EXPECT_NEAR((a.MinX + d.MaxX) / 2, 3.0, 0.05);
            break;
        case USER_FONT_ALIGN_RIGHT:
            EXPECT_GE(d.MaxX, 5.0 - 0.05);
            break;
        default: // a paragraph's last line is not stretched
            EXPECT_LE(a.MinX, 1.0 + 0.05) << alignment;
            EXPECT_NEAR(d.MaxX - a.MinX, 0.5 * (2 * kA + kSpace + 2 * kC), 0.05);
        }
    }
}

TEST(FontLayout, WideAlignmentStretchesAllButTheLastLineAndBreaksStartLines)
{
    Words w;
    Generate(&w, L"AB CD AB\nCD", USER_FONT_OUT_OUTLINE);
    ASSERT_NE(w.List, nullptr) << w.Error;
    // "AB CD" fits in 1.6 (1.53), "AB CD AB" does not; the break puts the
    // last "CD" on a line of its own.
    Placed p;
    Place(&p, w, Rectangle(0, 0, 1.6, 3), USER_FONT_ALIGN_WIDE);
    ASSERT_NE(p.Result, nullptr);
    ASSERT_EQ(Count(p.Result), 4);
    const int lines[] = {0, 0, 1, 2};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(AttrIDGetObjectIntAttrib(VPListObjectGet(p.Result, i), USER_FONT_ATTR_LINE),
                  lines[i]);
    // Line 0 stretched: its second word ends at the region's right side.
    Box d;
    AddControlPoints(VPListObjectGet(VPListObjectGet(p.Result, 1), 1), &d);
    EXPECT_LE(d.MaxX, 1.6 + 1e-9);
    EXPECT_GE(d.MaxX, 1.6 - 0.05);
}

TEST(FontLayout, TextThatDoesNotFitIsStillPlacedAndReported)
{
    Words w;
    Generate(&w, L"AB CD", USER_FONT_OUT_OUTLINE);
    ASSERT_NE(w.List, nullptr) << w.Error;
    Placed p; // room for one line only
    Place(&p, w, Rectangle(0, 0, 1.0, 0.6), USER_FONT_ALIGN_LEFT);
    EXPECT_FALSE(p.Fits);
    ASSERT_NE(p.Result, nullptr);
    EXPECT_EQ(Count(p.Result), 2);

    // Line spacing pulling the lines upwards: the lines still go down and
    // every word is placed.
    const double upwards[3] = {0, 0, -5};
    Placed pulled;
    VPPolygonStruct *region = Rectangle(0, 0, 1.0, 0.6);
    EXPECT_FALSE(UserFontLayoutOverShapePlaceWords(w.List, 1.0, upwards, 0, &w.Params, region, &pulled.Result));
    VPFreePolygonList(region);
    ASSERT_NE(pulled.Result, nullptr);
    EXPECT_EQ(Count(pulled.Result), 2);

    Placed none;
    const double spacing[3] = {0, 0, 0};
    EXPECT_FALSE(UserFontLayoutOverShapePlaceWords(nullptr, 1.0, spacing, 0, nullptr, nullptr,
                                                   &none.Result));
    EXPECT_EQ(none.Result, nullptr);
}

TEST(FontLayout, ContoursAreExactClosedCurvesOuterCounterClockwiseHolesClockwise)
{
    Words w;
    Generate(&w, L"O", USER_FONT_OUT_OUTLINE, "Liberation Sans", 1.0);
    ASSERT_NE(w.List, nullptr) << w.Error;
    const VPObjectStruct *o = VPListObjectGet(w.List->Geom, 0);
    ASSERT_TRUE(o != nullptr && VP_IS_CRV_OBJ(o));
    std::vector<double> areas;
    for (const CagdCrvStruct *c = o->U.Crvs; c != nullptr; c = c->Pnext) {
        EXPECT_EQ(c->Order, 3); // the face's quadratic pieces, kept as they are
        EXPECT_EQ(c->Points[1][0], c->Points[1][c->Length - 1]);
        EXPECT_EQ(c->Points[2][0], c->Points[2][c->Length - 1]);
        areas.push_back(ControlPolygonArea(c));
    }
    ASSERT_EQ(areas.size(), 2u);
    // The larger loop turns counter-clockwise, the hole clockwise.
    const double outer = std::fabs(areas[0]) > std::fabs(areas[1]) ? areas[0] : areas[1];
    const double hole = std::fabs(areas[0]) > std::fabs(areas[1]) ? areas[1] : areas[0];
    EXPECT_GT(outer, 0.0);
    EXPECT_LT(hole, 0.0);
}

TEST(FontLayout, FilledLetterIsOneTrimmedPlaneWithItsHoleAsASecondLoop)
{
    Words w;
    Generate(&w, L"A", USER_FONT_OUT_FILLED, "Liberation Sans", 1.0);
    ASSERT_NE(w.List, nullptr) << w.Error;
    const VPObjectStruct *a = VPListObjectGet(w.List->Geom, 0);
    ASSERT_TRUE(a != nullptr && VP_IS_TRIMSRF_OBJ(a));
    int loops = 0;
    for (const TrimCrvStruct *t = a->U.TrimSrfs->TrimCrvList; t != nullptr; t = t->Pnext)
        loops++;
    EXPECT_EQ(loops, 2);
    // Both outputs: the outline, then the filled letter.
    Words both;
    Generate(&both, L"A", USER_FONT_OUT_BOTH, "Liberation Sans", 1.0);
    ASSERT_NE(both.List, nullptr);
    const VPObjectStruct *pair = VPListObjectGet(both.List->Geom, 0);
    ASSERT_TRUE(pair != nullptr && VP_IS_OLST_OBJ(pair));
    EXPECT_TRUE(VP_IS_CRV_OBJ(VPListObjectGet(pair, 0)));
    EXPECT_TRUE(VP_IS_TRIMSRF_OBJ(VPListObjectGet(pair, 1)));
}

TEST(FontLayout, SolidLetterVolumeIsItsAreaTimesHeightLessWhatItsEdgesCut)
{
    // "I" of this face is one rectangle: its area and sides read off its outline.
    Words outline;
    Generate(&outline, L"I", USER_FONT_OUT_OUTLINE, "Liberation Sans", 1.0);
    ASSERT_NE(outline.List, nullptr) << outline.Error;
    const VPObjectStruct *curves = VPListObjectGet(outline.List->Geom, 0);
    ASSERT_TRUE(curves != nullptr && curves->U.Crvs != nullptr);
    ASSERT_EQ(curves->U.Crvs->Pnext, nullptr);
    const double area = ControlPolygonArea(curves->U.Crvs);
    Box box;
    AddControlPoints(curves, &box);
    const double w = box.MaxX - box.MinX, h = box.MaxY - box.MinY;
    ASSERT_NEAR(area, w * h, 1e-9); // a rectangle indeed

    const double height = 0.05, edge = 0.01;
    Words normal, chamfer, round;
    Generate(&normal, L"I", USER_FONT_OUT_SOLID, "Liberation Sans", 1.0, USER_FONT_EDGE_NORMAL,
             edge, height);
    Generate(&chamfer, L"I", USER_FONT_OUT_SOLID, "Liberation Sans", 1.0, USER_FONT_EDGE_CHAMFER,
             edge, height);
    Generate(&round, L"I", USER_FONT_OUT_SOLID, "Liberation Sans", 1.0, USER_FONT_EDGE_ROUND, edge,
             height);
    ASSERT_TRUE(normal.List && chamfer.List && round.List);
    const VPObjectStruct *n = VPListObjectGet(normal.List->Geom, 0),
                         *c = VPListObjectGet(chamfer.List->Geom, 0),
                         *r = VPListObjectGet(round.List->Geom, 0);
    ASSERT_TRUE(n && c && r && VP_IS_POLY_OBJ(n) && VP_IS_POLY_OBJ(c) && VP_IS_POLY_OBJ(r));
    EXPECT_NEAR(Volume(n), area * height, 1e-3 * area * height);
    // The chamfer's frustum over the last edge height (prismatoid rule).
    const double chamfered =
        area * (height - edge) +
        edge / 6.0 * (w * h + 4 * (w - edge) * (h - edge) + (w - 2 * edge) * (h - 2 * edge));
    EXPECT_NEAR(Volume(c), chamfered, 1e-3 * chamfered);
    // A rounded edge cuts less than the chamfer.
    EXPECT_GT(Volume(r), Volume(c));
    EXPECT_LT(Volume(r), Volume(n));
}

TEST(FontLayout, FaceNamesTextsAndKindsThatGiveNoWordsOrAWarning)
{
    Words unknown;
    Generate(&unknown, L"AB", USER_FONT_OUT_OUTLINE, "No Such Face Here");
    EXPECT_NE(unknown.List, nullptr);
    EXPECT_NE(unknown.Error.find("No Such Face Here"), std::string::npos) << unknown.Error;

    Words alias; // bound by fontconfig to a metric-compatible face
    Generate(&alias, L"AB", USER_FONT_OUT_OUTLINE, "Times New Roman");
    EXPECT_NE(alias.List, nullptr);
    EXPECT_EQ(alias.Error, "");

    for (const wchar_t *text : {L"", L" \n\t "}) {
        Words empty;
        Generate(&empty, text, USER_FONT_OUT_OUTLINE);
        EXPECT_EQ(empty.List, nullptr);
        EXPECT_EQ(empty.Error, "");
    }
    Words bad;
    Generate(&bad, L"AB", 7);
    EXPECT_EQ(bad.List, nullptr);
    EXPECT_NE(bad.Error, "");
}
