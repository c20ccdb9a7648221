// Impossible objects: the depth edits against their closed forms on a flat
// grid seen from above (every edit keeps each vertex's projection along the
// view direction), and the functions on the headless harness: model choice,
// the mouse and key handlers, undo, the pick filter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KelmoDllImpossible.h"
#include "KelmoDllImpossibleDeform.h"
#include "KelmoPluginHarness.h"
#include "VrnMdlrHostWords.h"
#include "attr.h"
#include "cagd.h"
#include "geom.h"
#include "vp.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;
using Point = std::array<double, 3>;

// A grid of N x N squares (two triangles each) over [-1, 1]^2 in z = 0.
VPObjectStruct *Grid(int N = 10)
{
    VPPolygonStruct *pls = nullptr;
    const double h = 2.0 / N;
    auto tri = [&](const Point &A, const Point &B, const Point &C) {
        VPVertexStruct *v3 = VPAllocVertex2(nullptr);
        VPVertexStruct *v2 = VPAllocVertex2(v3);
        VPVertexStruct *v1 = VPAllocVertex2(v2);
        for (int k = 0; k < 3; k++) {
            v1->Coord[k] = A[k];
            v2->Coord[k] = B[k];
            v3->Coord[k] = C[k];
        }
        pls = VPAllocPolygon(0, v1, pls);
        VPUpdatePolyPlane(pls);
    };
    // Each node from its indices alone, so that the triangles meeting there
    // share its coordinates exactly.
    auto node = [h](int I, int J) { return Point{-1 + I * h, -1 + J * h, 0}; };
    for (int i = 0; i < N; i++)
        for (int j = 0; j < N; j++) {
            tri(node(i, j), node(i + 1, j), node(i + 1, j + 1));
            tri(node(i, j), node(i + 1, j + 1), node(i, j + 1));
        }
    return VPGenPolyObject("Grid", pls, nullptr);
}

std::vector<Point> Vertices(const VPObjectStruct *Obj)
{
    std::vector<Point> pts;
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
            pts.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
            if (v->Pnext == pl->PVertex)
                break;
        }
    return pts;
}

// Every vertex kept its x and y: its projection along the view (z) axis.
void ExpectSameProjection(const std::vector<Point> &Before, const std::vector<Point> &After)
{
    ASSERT_EQ(Before.size(), After.size());
    for (size_t i = 0; i < Before.size(); i++) {
        EXPECT_NEAR(After[i][0], Before[i][0], 1e-12) << i;
        EXPECT_NEAR(After[i][1], Before[i][1], 1e-12) << i;
    }
}

const int kFree[3] = {100, 255, 255};
const int kFull[3] = {255, 100, 255};
const double kZ[3] = {0, 0, 1};

ImpLocalShape Shape(int Mode, double Zone, double Power = 3.0, bool Dist3D = true)
{
    return {Mode, Zone, Power, Dist3D, {kFree[0], kFree[1], kFree[2]}, {kFull[0], kFull[1], kFull[2]}};
}

// ---- The edits alone.

TEST(ImpossibleDeform, PointModesMoveByTheSmoothWeightAlongTheView)
{
    // Zone 0.6, power 3: w = cos(pi/2 d^2 / 0.36)^3 for d < 0.6.
    struct Case {
        bool Dist3D;
        Point Vertex;     // where a grid node is put (its x and y kept)
        double Distance;  // its distance as the mode measures it
    };
    const Case cases[] = {
        {true, {0, 0, 0}, 0.0},       // at the point: the full impact
        {true, {0.2, 0, 0}, 0.2},
        {true, {0.4, 0.2, 0}, std::sqrt(0.2)},
        {true, {0.4, 0.4, 0}, std::sqrt(0.32)},
        {true, {0.6, 0.2, 0}, std::sqrt(0.4)}, // outside the zone
        {true, {-0.6, 0, 0}, 0.6},    // exactly at the zone's edge: weight 0
        {true, {0, 0, 0.3}, 0.3},     // raised: the 3D distance counts its height
        {false, {0, 0, 0.3}, 0.0},    // in view space it sits on the point's view line
        {false, {0.2, 0, 5}, 0.2},
    };
    for (const Case &c : cases) {
        VPObjectStruct *grid = Grid();
        for (VPPolygonStruct *pl = grid->U.Pl; pl != nullptr; pl = pl->Pnext)
            for (VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext)
                if (std::fabs(v->Coord[0] - c.Vertex[0]) < 1e-9 && std::fabs(v->Coord[1] - c.Vertex[1]) < 1e-9)
                    v->Coord[2] = c.Vertex[2];
        const std::vector<Point> before = Vertices(grid);
        double p1[3] = {0, 0, 0}, p2[3] = {0, 0, 0};
        ImpLocalDeform(grid, Shape(kImpModeEucPoint, 0.6, 3.0, c.Dist3D), kZ, p1, p2, 0.7);
        const std::vector<Point> after = Vertices(grid);
        ExpectSameProjection(before, after);
        const double w = c.Distance < 0.6 ? std::pow(std::cos(kPi / 2 * c.Distance * c.Distance / 0.36), 3) : 0;
        int matched = 0;
        for (size_t i = 0; i < before.size(); i++)
            if (std::fabs(before[i][0] - c.Vertex[0]) < 1e-9 && std::fabs(before[i][1] - c.Vertex[1]) < 1e-9) {
                EXPECT_NEAR(after[i][2], c.Vertex[2] + 0.7 * w, 1e-12) << c.Vertex[0] << "," << c.Vertex[1];
                matched++;
            }
        EXPECT_GT(matched, 0) << c.Vertex[0] << "," << c.Vertex[1];
        EXPECT_NEAR(p1[2], 0.7, 1e-15); // the point moves with the impact
        // The zone's colours: full at the point, free at and beyond the edge.
        int r, g, b;
        const VPVertexStruct *v = grid->U.Pl->PVertex; // a corner of the grid, far out
        ASSERT_TRUE(AttrIDGetRGBColor(v->Attr, &r, &g, &b));
        EXPECT_EQ(r, kFree[0]);
        EXPECT_EQ(g, kFree[1]);
        VPFreeObject(grid);
    }
}

TEST(ImpossibleDeform, LineModeLeavesVerticesBeyondTheEndPlanes)
{
    VPObjectStruct *grid = Grid();
    const std::vector<Point> before = Vertices(grid);
    double p1[3] = {-0.5, 0, 0}, p2[3] = {0.5, 0, 0};
    ImpLocalDeform(grid, Shape(kImpModeLine, 0.5, 2.0), kZ, p1, p2, 1.0);
    const std::vector<Point> after = Vertices(grid);
    ExpectSameProjection(before, after);
    for (size_t i = 0; i < before.size(); i++) {
        const double x = before[i][0], y = before[i][1];
        double expected = 0;
        if (x > -0.5 && x < 0.5 && y * y < 0.25)
            expected = std::pow(std::cos(kPi / 2 * y * y / 0.25), 2);
        EXPECT_NEAR(after[i][2], expected, 1e-12) << x << "," << y;
    }
    VPFreeObject(grid);
}

TEST(ImpossibleDeform, GlobalEditsKeepTheViewAndFollowTheirClosedForms)
{
    // Conic about the view line through (0.2, -0.2): depth += a * distance.
    VPObjectStruct *grid = Grid();
    std::vector<Point> before = Vertices(grid);
    const double centre[3] = {0.2, -0.2, 0};
    ImpConicDeform(grid, kZ, centre, 0.3);
    std::vector<Point> after = Vertices(grid);
    ExpectSameProjection(before, after);
    for (size_t i = 0; i < before.size(); i++)
        EXPECT_NEAR(after[i][2], 0.3 * std::hypot(before[i][0] - 0.2, before[i][1] + 0.2), 1e-12);

    // Linear skew with up = y: depth += dx * y; the plane y = 0 stays.
    before = after;
    const double up[3] = {0, 1, 0};
    ImpLinearSkew(grid, up, kZ, -0.4);
    after = Vertices(grid);
    ExpectSameProjection(before, after);
    for (size_t i = 0; i < before.size(); i++)
        EXPECT_NEAR(after[i][2], before[i][2] - 0.4 * before[i][1], 1e-12);

    // View scale: depth times s, here seen through the unit view.
    before = after;
    double unit[4][4];
    MatGenUnitMat(unit);
    ImpViewScale(grid, unit, unit, 1.5);
    after = Vertices(grid);
    ExpectSameProjection(before, after);
    for (size_t i = 0; i < before.size(); i++)
        EXPECT_NEAR(after[i][2], 1.5 * before[i][2], 1e-12);
    VPFreeObject(grid);
}

TEST(ImpossibleDeform, ViewScaleScalesAlongATurnedViewOnly)
{
    // A view looking along model x: view = rotation taking x to z. The
    // model's y and z (the view's screen axes) stay; x scales by 2.
    VPObjectStruct *grid = Grid(2);
    for (VPPolygonStruct *pl = grid->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext)
            v->Coord[2] = v->Coord[0] + 2 * v->Coord[1];
    const std::vector<Point> before = Vertices(grid);
    double view[4][4], inv[4][4];
    MatGenMatRotY1(-kPi / 2, view); // x to z (row vectors)
    ASSERT_TRUE(MatInverseMatrix(view, inv));
    double x[3] = {1, 0, 0}, xv[3];
    MatMultVecby4by4(xv, x, view);
    ASSERT_NEAR(std::fabs(xv[2]), 1.0, 1e-12);
    ImpViewScale(grid, view, inv, 2.0);
    const std::vector<Point> after = Vertices(grid);
    for (size_t i = 0; i < before.size(); i++) {
        EXPECT_NEAR(after[i][0], 2 * before[i][0], 1e-12);
        EXPECT_NEAR(after[i][1], before[i][1], 1e-12);
        EXPECT_NEAR(after[i][2], before[i][2], 1e-12);
    }
    VPFreeObject(grid);
}

TEST(ImpossibleDeform, RectangleSelectionConfinesLocalDeformations)
{
    VPObjectStruct *grid = Grid();
    const double across[3] = {1, 0, 0}, up[3] = {0, 1, 0};
    // Corners given in either order select the same rectangle.
    const double a[3] = {0.3, -0.1, 0}, b[3] = {-0.3, 0.5, 0};
    ImpRectSelect(grid, a, b, across, up, kFree, kFull);
    const std::vector<Point> before = Vertices(grid);
    double p1[3] = {0, 0, 0}, p2[3] = {0, 0, 0};
    ImpLocalDeform(grid, Shape(kImpModeEucPoint, 10.0), kZ, p1, p2, 1.0);
    const std::vector<Point> after = Vertices(grid);
    ExpectSameProjection(before, after);
    size_t moved = 0;
    for (size_t i = 0; i < before.size(); i++) {
        const double x = before[i][0], y = before[i][1];
        const bool inside = x >= -0.3 - 1e-9 && x <= 0.3 + 1e-9 && y >= -0.1 - 1e-9 && y <= 0.5 + 1e-9;
        if (inside) {
            EXPECT_GT(after[i][2], 0.0) << x << "," << y;
            moved++;
        } else {
            EXPECT_EQ(after[i][2], 0.0) << x << "," << y;
        }
    }
    EXPECT_GT(moved, 0u);

    // The rectangle's outline: A, (B.x, A.y), B, (A.x, B.y), A.
    VPObjectStruct *outline = ImpRectPolyline(a, b, across, up);
    ASSERT_TRUE(VP_IS_POLYLINE_OBJ(outline));
    const std::vector<Point> corners = Vertices(outline);
    const std::vector<Point> expected = {{0.3, -0.1, 0}, {-0.3, -0.1, 0}, {-0.3, 0.5, 0}, {0.3, 0.5, 0}, {0.3, -0.1, 0}};
    ASSERT_EQ(corners.size(), expected.size());
    for (size_t i = 0; i < corners.size(); i++)
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(corners[i][k], expected[i][k], 1e-12) << i;
    VPFreeObject(outline);
    VPFreeObject(grid);
}

TEST(ImpossibleDeform, GeodesicModeUsesTheDistanceOverTheModel)
{
    // A grid folded up along x = 0.4 (the part beyond rises steeply): a
    // vertex there is near in space but far over the model.
    VPObjectStruct *grid = Grid();
    for (VPPolygonStruct *pl = grid->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext)
            if (v->Coord[0] > 0.4 + 1e-9)
                v->Coord[2] = 10 * (v->Coord[0] - 0.4);
    double p1[3] = {0, 0, 0}, p2[3] = {0, 0, 0};
    ASSERT_TRUE(ImpGeodesicDist(grid, p1, p2, 1.0));
    const std::vector<Point> before = Vertices(grid);
    ImpLocalDeform(grid, Shape(kImpModeGeodesicPoint, 1.0, 1.0), kZ, p1, p2, 1.0);
    const std::vector<Point> after = Vertices(grid);
    ExpectSameProjection(before, after);
    int beyond = 0;
    for (size_t i = 0; i < before.size(); i++) {
        const double x = before[i][0], y = before[i][1];
        if (std::fabs(y) < 1e-9 && x > -1e-9 && x < 0.5) {
            // Along the x axis the edge walk is straight: g = x.
            EXPECT_NEAR(after[i][2] - before[i][2], std::cos(kPi / 2 * x), 1e-12) << x;
        }
        if (std::fabs(y) < 1e-9 && std::fabs(x - 0.6) < 1e-9) { // 0.6 away in plan, over 2 along the fold
            EXPECT_EQ(after[i][2], before[i][2]);
            beyond++;
        }
    }
    EXPECT_GT(beyond, 0);
    VPFreeObject(grid);
}

// ---- The functions on the harness.

class Impossible : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE));
        Host.UseFixedView(true);
    }
    // Opens StrId's panel on a grid of the scene.
    void OpenOnGrid(const char *StrId)
    {
        GridName = Host.AddObject(Grid());
        Panel = Host.OpenPanel(StrId);
        ASSERT_NE(Panel, nullptr);
        ASSERT_TRUE(Panel->SetText(1, GridName));
        ASSERT_NE(Data()->LclPolyObject, nullptr) << Status();
    }
    VrnMdlrImpossibleLclClass *Data() const
    {
        return dynamic_cast<VrnMdlrImpossibleLclClass *>(Host.Record()->LclData());
    }
    std::string Status() const
    {
        const std::vector<std::string> texts = Host.StatusTexts();
        return texts.empty() ? "" : texts.back();
    }
    // The model's vertex nearest (X, Y) in plan.
    Point At(double X, double Y) const
    {
        Point best{};
        double d = 1e300;
        for (const Point &p : Vertices(Data()->LclPolyObject))
            if (std::hypot(p[0] - X, p[1] - Y) < d) {
                d = std::hypot(p[0] - X, p[1] - Y);
                best = p;
            }
        return best;
    }
    void CtrlClick(double X, double Y)
    {
        EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, X, Y, VRN_MDLR_MOD_CTRL));
        EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_UP, X, Y, VRN_MDLR_MOD_CTRL));
    }

    KelmoPluginHarness Host;
    KelmoHarnessPanel *Panel = nullptr;
    std::string GridName;
};

TEST_F(Impossible, ASurfaceBecomesATriangulatedResultAndAPolylineIsRefused)
{
    // A bilinear patch over [0, 1]^2 in z = 0.
    CagdSrfStruct *srf = BspSrfNew(2, 2, 2, 2, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(2, 2, srf->UKnotVector);
    BspKnotUniformOpen(2, 2, srf->VKnotVector);
    for (int i = 0; i < 4; i++) {
        srf->Points[1][i] = i % 2;
        srf->Points[2][i] = i / 2;
        srf->Points[3][i] = 0;
    }
    const std::string patch = Host.AddObject(VPGenSRFObject(srf));
    ASSERT_TRUE(Host.Run("VRN_MDLR_IMPOSSIBLE_MDL_LINEAR", {{"Name", "Folded"}, {"Model to Edit", patch}}));
    const VPObjectStruct *result = Host.Result("Folded");
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(VP_IS_POLY_OBJ(result) && VP_IS_POLYGON_OBJ(result));
    double area = 0;
    for (const VPPolygonStruct *pl = result->U.Pl; pl != nullptr; pl = pl->Pnext) {
        ASSERT_EQ(VPVrtxListLen(pl->PVertex), 3);
        const double *a = pl->PVertex->Coord, *b = pl->PVertex->Pnext->Coord, *c = pl->PVertex->Pnext->Pnext->Coord;
        area += 0.5 * std::fabs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]));
    }
    EXPECT_NEAR(area, 1.0, 1e-9); // the triangles cover the patch

    // A polyline is no model: the message, and nothing made.
    VPVertexStruct *v2 = VPAllocVertex2(nullptr);
    VPVertexStruct *v1 = VPAllocVertex2(v2);
    v2->Coord[0] = 1;
    const std::string line = Host.AddObject(VPGenPolylineObject("Line", VPAllocPolygon(0, v1, nullptr), nullptr));
    const size_t names = Host.SceneNames().size();
    Host.Run("VRN_MDLR_IMPOSSIBLE_MDL_LINEAR", {{"Name", "NoModel"}, {"Model to Edit", line}});
    EXPECT_NE(Status().find("Failed to select an (polygonal/(trim)surface) object."), std::string::npos) << Status();
    EXPECT_EQ(Host.SceneNames().size(), names);
    EXPECT_EQ(Host.Result("NoModel"), nullptr);
}

TEST_F(Impossible, PointModeClickArrowsAndSpace)
{
    OpenOnGrid("VRN_MDLR_IMPOSSIBLE_MDL_EUC_PT_EDIT");
    CtrlClick(0, 0);
    EXPECT_EQ(Data()->ActiveOp, kImpModeEucPoint);
    ASSERT_NE(Data()->TempMarkObj, nullptr);
    EXPECT_TRUE(VP_IS_POINT_OBJ(Data()->TempMarkObj));

    // Up by 0.1, 10 with Ctrl, 1 with Shift, 0.01 with Alt; nothing moves.
    const std::vector<Point> start = Vertices(Data()->LclPolyObject);
    struct Step {
        int Modifiers;
        double Zone;
    };
    const Step steps[] = {{0, 0.2}, {VRN_MDLR_MOD_CTRL, 10.2}, {VRN_MDLR_MOD_SHIFT, 11.2},
                          {VRN_MDLR_MOD_ALT, 11.21}, {VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT, 21.21}}; // Ctrl wins
    for (const Step &s : steps) {
        EXPECT_TRUE(Host.Key(167, 0, s.Modifiers));
        EXPECT_NEAR(Data()->DeformZone, s.Zone, 1e-9) << s.Modifiers;
    }
    EXPECT_EQ(Vertices(Data()->LclPolyObject), start);
    // Down never takes the zone to 0 or below.
    for (int i = 0; i < 3; i++)
        EXPECT_TRUE(Host.Key(168, 0, VRN_MDLR_MOD_CTRL));
    EXPECT_EQ(Data()->DeformZone, 1e-5);
    // Right raises the impact; Space applies it at the point only (zone 0.5).
    for (int i = 0; i < 4; i++)
        Host.Key(167, 0, 0);
    EXPECT_NEAR(Data()->DeformZone, 0.40001, 1e-12);
    Host.Key(166, 0, 0);
    EXPECT_NEAR(Data()->DeformImpact, 0.2, 1e-12);
    EXPECT_TRUE(Host.Key(32));
    EXPECT_NEAR(At(0, 0)[2], 0.2, 1e-12);
    EXPECT_EQ(At(0.6, 0)[2], 0.0);
    ExpectSameProjection(start, Vertices(Data()->LclPolyObject));
    // Other keys go on to the host's bindings.
    EXPECT_FALSE(Host.Key('a', 'a'));
    EXPECT_FALSE(Host.Key(160));
}

TEST_F(Impossible, TwelveUndoableStepsAllowElevenUndos)
{
    OpenOnGrid("VRN_MDLR_IMPOSSIBLE_MDL_CONICAL");
    // Each Ctrl drag is one undoable step; the depth it adds shows which.
    for (int i = 1; i <= 12; i++) {
        EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, 0, 0, VRN_MDLR_MOD_CTRL));
        EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_OTHER, 0.1, 0, VRN_MDLR_MOD_CTRL));
        EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_UP, 0.1, 0, VRN_MDLR_MOD_CTRL));
        EXPECT_NEAR(At(1, 0)[2], 0.1 * i, 1e-9) << i;
    }
    for (int i = 1; i <= 11; i++) {
        ASSERT_TRUE(Panel->Press(VRN_MDLR_EVENT_UNDO));
        EXPECT_NEAR(At(1, 0)[2], 0.1 * (12 - i), 1e-9) << i;
        EXPECT_EQ(VPGetObjectName(Data()->LclPolyObject), std::string("ImpMdlCncl"));
    }
    Panel->Press(VRN_MDLR_EVENT_UNDO);
    EXPECT_NE(Status().find("Undo list is empty."), std::string::npos) << Status();
    EXPECT_NEAR(At(1, 0)[2], 0.1, 1e-9);
}

TEST_F(Impossible, RectangleSelectionInTheAllModesFunctionAndCancelRestoresPicking)
{
    const int before = KelmoMdlrDllPickKelmoObjTypeMask(nullptr, VRN_MDLR_PICK_QUERY_KIND);
    OpenOnGrid("VRN_MDLR_IMPOSSIBLE_ALL_MDL");
    EXPECT_EQ(KelmoMdlrDllPickKelmoObjTypeMask(nullptr, VRN_MDLR_PICK_QUERY_KIND),
              before | VRN_MDLR_KIND_TEMPORARY);
    // The fifth entry is the rectangle selection.
    ASSERT_TRUE(Panel->SetInteger(2, 4));
    EXPECT_EQ(Data()->EditMode, kImpModeRect);
    EXPECT_FALSE(Panel->Enabled(3));
    EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, -0.3, -0.3, VRN_MDLR_MOD_CTRL));
    EXPECT_EQ(KelmoMdlrDllPickKelmoObjTypeMask(nullptr, VRN_MDLR_PICK_QUERY_KIND),
              before & ~VRN_MDLR_KIND_TEMPORARY);
    EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_OTHER, 0.3, 0.3, VRN_MDLR_MOD_CTRL));
    EXPECT_NE(Data()->TempRectObj, nullptr);
    EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_UP, 0.3, 0.3, VRN_MDLR_MOD_CTRL));

    // Then the point mode (second entry) with a zone over everything.
    ASSERT_TRUE(Panel->SetInteger(2, 1));
    EXPECT_TRUE(Panel->Enabled(3));
    EXPECT_EQ(Data()->EditMode, kImpModeEucPoint);
    CtrlClick(0, 0);
    Host.Key(167, 0, VRN_MDLR_MOD_CTRL);
    Host.Key(32);
    for (const Point &p : Vertices(Data()->LclPolyObject)) {
        const bool inside = std::fabs(p[0]) <= 0.3 + 1e-9 && std::fabs(p[1]) <= 0.3 + 1e-9;
        if (inside) {
            EXPECT_GT(p[2], 0.0) << p[0] << "," << p[1];
        } else {
            EXPECT_EQ(p[2], 0.0) << p[0] << "," << p[1];
        }
    }
    ASSERT_TRUE(Panel->Press(VRN_MDLR_EVENT_CANCEL));
    EXPECT_EQ(KelmoMdlrDllPickKelmoObjTypeMask(nullptr, VRN_MDLR_PICK_QUERY_KIND), before);
}

TEST_F(Impossible, AnEdgeLimitRetriangulatesTheModelAsAnUndoableStep)
{
    // The all-modes row keeps the limit at its own index (5).
    OpenOnGrid("VRN_MDLR_IMPOSSIBLE_ALL_MDL");
    EXPECT_EQ(VPPolyListLen(Data()->LclPolyObject->U.Pl), 200);
    ASSERT_TRUE(Panel->SetNumber(5, 0.15));
    const VPObjectStruct *model = Data()->LclPolyObject;
    EXPECT_GT(VPPolyListLen(model->U.Pl), 200);
    double area = 0;
    for (const VPPolygonStruct *pl = model->U.Pl; pl != nullptr; pl = pl->Pnext) {
        ASSERT_EQ(VPVrtxListLen(pl->PVertex), 3);
        const VPVertexStruct *v = pl->PVertex;
        const double *a = v->Coord, *b = v->Pnext->Coord, *c = v->Pnext->Pnext->Coord;
        for (const auto &[p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
            EXPECT_LE(std::hypot(p[0] - q[0], p[1] - q[1]), 0.15 + 1e-12);
        area += 0.5 * std::fabs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]));
    }
    EXPECT_NEAR(area, 4.0, 1e-9); // still the whole square
    ASSERT_TRUE(Panel->Press(VRN_MDLR_EVENT_UNDO));
    EXPECT_EQ(VPPolyListLen(Data()->LclPolyObject->U.Pl), 200);
}

TEST(ImpossibleModes, TheAllModesListReachesEveryMode)
{
    const int expected[] = {kImpModeLine, kImpModeEucPoint, kImpModeLinear, kImpModeConic, kImpModeRect, kImpModeViewScale};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(VrnMdlrImpossibleModeOfChoice(i), expected[i]) << i;
    EXPECT_EQ(VrnMdlrImpossibleModeOfChoice(6), -1);
    EXPECT_EQ(VrnMdlrImpossibleModeOfChoice(-1), -1);
}

} // namespace
