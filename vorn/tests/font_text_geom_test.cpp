// Text as geometry: outline letters are closed curves, solid letters add a
// face of triangles that covers exactly the area the outlines enclose, with
// the holes of letters such as "O" and "B" left open.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "cagd.h"
#include "misc.h"
#include "user.h"
#include "vp.h"

namespace
{

// The area the contours of a curve object enclose under the even-odd rule:
// holes lie inside the outer contour, so the outer area less the holes'.
double EnclosedArea(const VPObjectStruct *Curves)
{
    std::vector<double> areas;
    std::vector<std::vector<std::array<double, 2>>> rings;
    for (const CagdCrvStruct *c = Curves->U.Crvs; c != nullptr; c = c->Pnext) {
        double area = 0.0;
        std::vector<std::array<double, 2>> ring;
        for (int i = 0; i < c->Length; i++) {
            const int j = (i + 1) % c->Length;
            area += c->Points[1][i] * c->Points[2][j] - c->Points[1][j] * c->Points[2][i];
            ring.push_back({c->Points[1][i], c->Points[2][i]});
        }
        areas.push_back(std::fabs(area) / 2.0);
        rings.push_back(ring);
    }
    double total = 0.0;
    for (size_t i = 0; i < rings.size(); i++) {
        int depth = 0;
        for (size_t j = 0; j < rings.size(); j++) {
            if (i == j)
                continue;
            bool in = false;
            const auto &r = rings[j];
            const double x = rings[i][0][0], y = rings[i][0][1];
            for (size_t a = 0, b = r.size() - 1; a < r.size(); b = a++)
                if ((r[a][1] > y) != (r[b][1] > y) &&
                    x < (r[b][0] - r[a][0]) * (y - r[a][1]) / (r[b][1] - r[a][1]) + r[a][0])
                    in = !in;
            depth += in ? 1 : 0;
        }
        total += depth % 2 == 0 ? areas[i] : -areas[i];
    }
    return total;
}

double TriangleArea(const VPObjectStruct *Polygons)
{
    double total = 0.0;
    for (const VPPolygonStruct *p = Polygons->U.Pl; p != nullptr; p = p->Pnext) {
        const VPVertexStruct *a = p->PVertex, *b = a->Pnext, *c = b->Pnext;
        total += ((b->Coord[0] - a->Coord[0]) * (c->Coord[1] - a->Coord[1]) -
                  (b->Coord[1] - a->Coord[1]) * (c->Coord[0] - a->Coord[0])) /
                 2.0;
        EXPECT_EQ(c->Pnext, nullptr); // triangles only
    }
    return total;
}

VPObjectStruct *Convert(const wchar_t *Text, int OutputType, char **Error)
{
    const double setup[2] = {0.01, 0.3};
    VPObjectStruct *geometry = nullptr;
    if (UserFontConvertTextToGeom(Text, "Liberation Sans", 0, 10.0, 0.0, 0, setup, 0.005,
                                  OutputType, false, "T", &geometry, Error) == 0)
        return nullptr;
    return geometry;
}

} // namespace

TEST(FontTextGeom, SolidLettersFillWhatTheirOutlinesEncloseAndLeaveHolesOpen)
{
    char *error = nullptr;
    VPObjectStruct *solid = Convert(L"LOB8", 1, &error);
    ASSERT_NE(solid, nullptr) << (error != nullptr ? error : "");
    ASSERT_EQ(VPListObjectLength(solid), 4);
    for (int i = 0; i < 4; i++) {
        const VPObjectStruct *letter = VPListObjectGet(solid, i);
        ASSERT_EQ(letter->ObjType, VP_OBJ_LIST_OBJ);
        ASSERT_EQ(VPListObjectLength(letter), 2);
        const VPObjectStruct *outline = VPListObjectGet(letter, 0);
        const VPObjectStruct *face = VPListObjectGet(letter, 1);
        ASSERT_EQ(outline->ObjType, VP_OBJ_CURVE);
        ASSERT_EQ(face->ObjType, VP_OBJ_POLY);
        const double enclosed = EnclosedArea(outline);
        EXPECT_GT(enclosed, 1.0) << i;
        // Counter-clockwise triangles only: their signed areas add up to the enclosed area.
        EXPECT_NEAR(TriangleArea(face), enclosed, 1e-6 * enclosed) << "letter " << i;
    }
    VPFreeObject(solid);
}

TEST(FontTextGeom, OutlinesStayCurvesAndUnknownOutputTypesFail)
{
    char *error = nullptr;
    VPObjectStruct *outlines = Convert(L"O", 2, &error);
    ASSERT_NE(outlines, nullptr);
    ASSERT_EQ(VPListObjectLength(outlines), 1);
    const VPObjectStruct *letter = VPListObjectGet(outlines, 0);
    EXPECT_EQ(letter->ObjType, VP_OBJ_CURVE);
    EXPECT_EQ(CagdListLength(letter->U.Crvs), 2); // outer contour and hole
    VPFreeObject(outlines);

    EXPECT_EQ(Convert(L"O", 5, &error), nullptr);
    ASSERT_NE(error, nullptr);
    VornFree(error);
}
