// The mesh editor on the headless host: the panel's working copy and undo,
// keys, the symmetry square, clipping strokes and deformation drags sent
// through the real handler stacks, checked by volumes, positions and the
// status texts a user reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "KelmoDllPolyMeshEdit.h"
#include "KelmoPluginHarness.h"
#include "VrnMdlrHostWords.h"
#include "bool.h"
#include "geom.h"
#include "prim.h"

namespace
{

constexpr const char *kStrId = "VRN_MDLR_POLY_MESH_EDIT";

// A flat grid of N x M squares of side H from (X0, Y0) on z = 0, facing +z.
VPObjectStruct *Grid(int N, int M, double H, double X0, double Y0)
{
    // The list grows by handing each call the polygons made so far; it starts from null, so a grid
    // with no squares passes an empty list on.
    VPPolygonStruct *polys = nullptr;
    for (int i = 0; i < N; i++)
        for (int j = 0; j < M; j++) {
            // Corners from their indices, so neighbours share them exactly.
            const double x = X0 + i * H, y = Y0 + j * H, x1 = X0 + (i + 1) * H,
                         y1 = Y0 + (j + 1) * H;
            const double c[4][3] = {{x, y, 0}, {x1, y, 0}, {x1, y1, 0}, {x, y1, 0}};
            polys = PrimGenPolygon4Vrtx(c[0], c[1], c[2], c[3], nullptr, nullptr, polys);
        }
    return VPGenPOLYObject(polys);
}

VPObjectStruct *Cube() // the unit cube centred at the origin
{
    const double corner[3] = {-0.5, -0.5, -0.5};
    return PrimGenBOXObject(corner, 1, 1, 1);
}

// Visits the corners polygon by polygon, so a point shared by several triangles reaches F once for
// each of them. The loop ends at a null link or back at the first vertex, so open and closed
// vertex lists both work, but each polygon needs at least one vertex.
template <typename Visit> void EachVertex(const VPObjectStruct *Obj, Visit F)
{
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        const VPVertexStruct *v = pl->PVertex;
        do {
            F(v);
            v = v->Pnext;
        } while (v != nullptr && v != pl->PVertex);
    }
}

int VertexCount(const VPPolygonStruct *Pl)
{
    int n = 0;
    const VPVertexStruct *v = Pl->PVertex;
    do {
        n++;
        v = v->Pnext;
    } while (v != nullptr && v != Pl->PVertex);
    return n;
}

double MaxZ(const VPObjectStruct *Obj)
{
    // An object without polygons gives back this start value, far below any height the tests use.
    double z = -1e30;
    EachVertex(Obj, [&](const VPVertexStruct *v) { z = std::max(z, v->Coord[2]); });
    return z;
}

// Side view: the screen's y is the model's z (so a drag up pulls along +z).
void SideView(VrnMdlrMouseEventStruct &E)
{
    const double inv[4][4] = {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}, {0, 0, 0, 1}};
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            E.InvViewMat[i][j] = inv[i][j];
            // The matrix is a pure rotation, so its transpose is its inverse; filling both from
            // one table keeps the pair consistent.
            E.ViewMat[i][j] = inv[j][i];
        }
    E.InvViewMatValid = 1;
}

void TopView(VrnMdlrMouseEventStruct &E)
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            E.ViewMat[i][j] = E.InvViewMat[i][j] = i == j ? 1.0 : 0.0;
    E.InvViewMatValid = 1;
}

// A perspective projection times a view from +z: the product the host hands
// over, whose inverse turns (0, 0, 1) into no direction at all.
void PerspectiveView(VrnMdlrMouseEventStruct &E)
{
    const double m[4][4] = {{1.5, 0, 0, 0}, {0, 1.5, 0, 0}, {0, 0, -1.02, -1}, {0, 0, 2.8, 3}};
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            E.ViewMat[i][j] = m[i][j];
    // InvViewMat stays as Event zeroed it, so the flag has to say that no inverse is supplied.
    E.InvViewMatValid = 0;
}

class PolyMeshEditTest : public ::testing::Test
{
  protected:
    // A fatal failure here makes the test framework skip the test body, so no test goes on to use
    // a plug-in that did not load.
    void SetUp() override { ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE)); }

    // Opens the panel and chooses Obj (taken over) as the mesh; its scene name.
    std::string OpenOn(VPObjectStruct *Obj)
    {
        const std::string name = Host.AddObject(Obj);
        EXPECT_TRUE(Host.Open(kStrId, ""));
        Data()->PolyMesh.SetName(name.c_str());
        Change(kMeshEditParamMesh);
        return name;
    }
    VrnMdlrPolyMeshEditLclClass *Data()
    {
        // Fetched from the host's current record on each call, because several tests close and
        // reopen the panel and a pointer kept from before would belong to the earlier record.
        return static_cast<VrnMdlrPolyMeshEditLclClass *>(Host.Record()->_LclData);
    }
    // The panel reporting a changed control (or none: -1), as after an edit.
    void Change(int Param)
    {
        // The control's index is set only for the length of the call and then put back to -1, so a
        // later event does not find an old choice in the record.
        Host.Record()->IntermediateWidgetMajor = Param;
        Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
        Host.Record()->IntermediateWidgetMajor = -1;
    }
    int UndoDepth() { return static_cast<int>(Host.Record()->UndoList.GetNumItems()); }
    std::string LastStatus()
    {
        const auto texts = Host.StatusTexts();
        return texts.empty() ? "" : texts.back();
    }

    VrnMdlrMouseEventStruct Event(int Type, double X, double Y, void (*View)(VrnMdlrMouseEventStruct &))
    {
        // Value initialisation leaves PObj and PPoly null, so an event points at nothing until the
        // caller fills in a pick. Ctrl is set on each event made here; a test that needs it
        // released clears Modifiers afterwards.
        VrnMdlrMouseEventStruct e{};
        e.WinX = X;
        e.WinY = Y;
        e.Coord[0] = X;
        e.Coord[1] = Y;
        View(e);
        e.Modifiers = VRN_MDLR_MOD_CTRL;
        e.Type = Type;
        return e;
    }

    // A Ctrl press on the working copy at (X, Y, 0) (on a triangle with a
    // corner there), a drag by (Dx, Dy) on the screen, and the release.
    bool Drag(double X, double Y, double Dx, double Dy, void (*View)(VrnMdlrMouseEventStruct &))
    {
        Change(-1); // the working copy in the scene
        // The view shows the working copy (under its name) while the panel
        // is open: the pick hands that object and one of its triangles.
        VPObjectStruct *shown = Data()->LocalObject;
        VrnMdlrMouseEventStruct press = Event(VRN_MDLR_MOUSE_LEFT_DOWN, X, Y, View);
        press.PObj = shown;
        for (VPPolygonStruct *pl = shown->U.Pl; pl != nullptr && press.PPoly == nullptr; pl = pl->Pnext) {
            const VPVertexStruct *v = pl->PVertex;
            do {
                // Only x and y are compared, so a point that earlier pulls raised along z is still
                // found. The copied coordinates then carry its present height, for example 0.1 at
                // the second pull of the undo test.
                if (std::hypot(v->Coord[0] - X, v->Coord[1] - Y) < 1e-9) {
                    press.PPoly = pl;
                    std::copy(v->Coord, v->Coord + 3, press.Coord); // the picked point
                }
                v = v->Pnext;
            } while (v != nullptr && v != pl->PVertex);
        }
        // False here means that no triangle has a corner at the point or that the press was
        // refused; no move or release is sent then.
        if (press.PPoly == nullptr || !Host.Mouse(press))
            return false;
        VrnMdlrMouseEventStruct move = Event(VRN_MDLR_MOUSE_OTHER, X + Dx, Y + Dy, View);
        bool ok = Host.Mouse(move);
        VrnMdlrMouseEventStruct release = Event(VRN_MDLR_MOUSE_LEFT_UP, X + Dx, Y + Dy, View);
        // The release stands left of the &&, so it is sent even when the move was refused and the
        // drag does not stay open for the next step.
        ok = Host.Mouse(release) && ok;
        Change(-1);
        return ok;
    }

    // A Ctrl stroke through the points, then its release.
    void Stroke(const std::vector<std::pair<double, double>> &Points,
                void (*View)(VrnMdlrMouseEventStruct &) = TopView)
    {
        // The first point is the press and the others are moves; the release repeats the last
        // point. Points must not be empty, since back() needs an element. What the mouse calls
        // return is dropped, so callers judge a stroke by the mesh, the undo depth or the status
        // text.
        for (size_t i = 0; i < Points.size(); i++) {
            VrnMdlrMouseEventStruct e =
                Event(i == 0 ? VRN_MDLR_MOUSE_LEFT_DOWN : VRN_MDLR_MOUSE_OTHER, Points[i].first,
                      Points[i].second, View);
            Host.Mouse(e);
        }
        VrnMdlrMouseEventStruct up =
            Event(VRN_MDLR_MOUSE_LEFT_UP, Points.back().first, Points.back().second, View);
        Host.Mouse(up);
    }

    // The framework builds a new fixture for each test, so scene, record and status texts are not
    // carried from one test to the next.
    KelmoPluginHarness Host;
};

// ---- The panel.

TEST_F(PolyMeshEditTest, ChoosingAQuadMeshHidesItAndEditsATriangleCopyThatUndoWalksBack)
{
    const std::string input = OpenOn(Grid(20, 20, 0.1, -1, -1));
    ASSERT_NE(Data()->LocalObject, nullptr);
    Data()->ScreenDefDir = 1; // pulled along the drag, whatever the normal there
    for (const VPPolygonStruct *pl = Data()->LocalObject->U.Pl; pl != nullptr; pl = pl->Pnext)
        ASSERT_EQ(VertexCount(pl), 3);
    EXPECT_FALSE(Host.IsVisible(input));
    // Choosing the mesh already stores one copy, which is why later tests expect a depth of 1
    // before an edit and 2 after one.
    EXPECT_EQ(UndoDepth(), 1);

    // Three pulls of 0.1, 0.2 and 0.3 (screen up is +z in a side view), each
    // from where the last left the pressed point.
    double height = 0;
    // The pulls add up to heights of 0.1, 0.3 and 0.6, because each drag finds the raised vertex
    // again by its x and y.
    for (double pull : {0.1, 0.2, 0.3}) {
        ASSERT_TRUE(Drag(0, 0, 0, pull, SideView));
        height += pull;
        EXPECT_NEAR(MaxZ(Data()->LocalObject), height, 1e-12);
    }
    // From 0.6 the undos go back to 0.3, 0.1 and 0. The fourth uses up the copy stored when the
    // mesh was chosen and shows the flat mesh again; the fifth finds nothing left and must leave
    // the mesh as it is.
    for (double back : {0.3, 0.1, 0.0, 0.0}) {
        Host.Call(VRN_MDLR_EVENT_UNDO);
        EXPECT_NEAR(MaxZ(Data()->LocalObject), back, 1e-12);
    }
    Host.Call(VRN_MDLR_EVENT_UNDO);
    EXPECT_EQ(LastStatus(), "[Poly Mesh Edit]: Undo list is empty.");
    EXPECT_NEAR(MaxZ(Data()->LocalObject), 0.0, 1e-12);

    // The list keeps 11 copies at most.
    for (int edit = 0; edit < 12; edit++)
        Change(kMeshEditParamSmooth);
    // The undos above emptied the list, so twelve edits are enough to go past the limit and the
    // depth has to stop at 11.
    EXPECT_EQ(UndoDepth(), 11);
}

TEST_F(PolyMeshEditTest, WrongChoicesAndControlsWithoutAMeshAreReported)
{
    VPObjectStruct *line = Grid(1, 1, 1, 0, 0);
    // The macro marks the grid's polygons as polylines, so the object is of the right kind but has
    // no faces to edit.
    VP_SET_POLYLINE_OBJ(line);
    OpenOn(line);
    EXPECT_EQ(LastStatus(), "[Poly Mesh Edit]: Failed to select a polygonal object.");
    EXPECT_EQ(Data()->LocalObject, nullptr);
    Change(kMeshEditParamZone);
    EXPECT_EQ(LastStatus(),
              "[Poly Mesh Edit]: Cannot init state when no input polygonal object was selected.");
    // Without a working mesh neither mode takes a mouse event.
    for (int mode : {0, 1}) {
        // The event carries Ctrl, so a missing modifier cannot be the reason for the refusal in
        // either mode.
        Data()->EditMode.SetIndex(mode);
        VrnMdlrMouseEventStruct e = Event(VRN_MDLR_MOUSE_LEFT_DOWN, 0, 0, TopView);
        EXPECT_FALSE(Host.Mouse(e));
    }
}

TEST_F(PolyMeshEditTest, ArrowKeysChangeTheZoneByTheModifiersStep)
{
    OpenOn(Grid(2, 2, 0.5, 0, 0));
    // The second row holds Shift and Alt together and expects 1, the size of the step Shift alone
    // gives in the last row; Shift therefore takes precedence over Alt, whose own step is 0.01.
    const struct {
        int Key, Modifiers;
        double Change;
    } cases[] = {{VRN_MDLR_KEY_UP, VRN_MDLR_MOD_CTRL, 10},
                 {VRN_MDLR_KEY_UP, VRN_MDLR_MOD_SHIFT | VRN_MDLR_MOD_ALT, 1},
                 {VRN_MDLR_KEY_UP, VRN_MDLR_MOD_ALT, 0.01},
                 {VRN_MDLR_KEY_UP, 0, 0.1},
                 {VRN_MDLR_KEY_DOWN, VRN_MDLR_MOD_SHIFT, -1}};
    for (const auto &c : cases) {
        // Read anew for each case, because the steps build on one another and the panel is not
        // reset between them.
        const double before = Data()->DeformZone;
        EXPECT_TRUE(Host.Key(c.Key, 0, c.Modifiers));
        EXPECT_NEAR(Data()->DeformZone - before, c.Change, 1e-12);
    }
    const double before = Data()->DeformZone;
    // Ctrl is held here as well, so it is the key itself that decides whether the event is taken.
    EXPECT_FALSE(Host.Key('a', 0, VRN_MDLR_MOD_CTRL)) << "other keys pass on";
    EXPECT_EQ(Data()->DeformZone, before);
}

std::vector<VPObjectStruct *> Surfaces(const std::vector<VPObjectStruct *> &Objects)
{
    // Gathers pointers only; the objects stay with the host and must not be freed here.
    std::vector<VPObjectStruct *> surfaces;
    for (VPObjectStruct *obj : Objects)
        if (obj->ObjType == VP_OBJ_SURFACE)
            surfaces.push_back(obj);
    return surfaces;
}

TEST_F(PolyMeshEditTest, TheSymmetrySquareShowsOnThePlaneTransparentAndUnselectable)
{
    OpenOn(Grid(20, 20, 0.1, -1, -1)); // Lo -1, Hi 1, E 2: the square spans -3..3
    const struct {
        double Normal[3], Offset, PlaneX;
    } cases[] = {{{1, 0, 0}, 0, 0.0}, {{2, 0, 0}, 1, 0.5}};
    for (const auto &c : cases) {
        std::copy(c.Normal, c.Normal + 3, Data()->SymPlaneNormal);
        Data()->SymPlaneOffset = c.Offset;
        Data()->SymmetryMode = 1;
        Change(kMeshEditParamSymmetry);
        const std::vector<VPObjectStruct *> shown = Surfaces(Host.TempDisplayObjects());
        // Exactly one is expected in the second round too, so a changed plane has to replace the
        // earlier square instead of adding another. The fatal form guards the access to shown[0]
        // below.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NEAR(AttrIDGetObjectRealAttrib(shown[0], kMeshEditTransparencyAttr), 0.25, 1e-12);
        EXPECT_EQ(AttrIDGetObjectIntAttrib(shown[0], kMeshEditUnselectableAttr), 1);
        GMBBBboxStruct box;
        GMBBComputeBboxObject(shown[0], &box, FALSE);
        // Equal lower and upper bounds in x mean that the square is flat and stands across the x
        // axis; its extent shows in y and z.
        EXPECT_NEAR(box.Min[0], c.PlaneX, 1e-9);
        EXPECT_NEAR(box.Max[0], c.PlaneX, 1e-9);
        for (int k : {1, 2}) {
            EXPECT_NEAR(box.Min[k], -3, 1e-9);
            EXPECT_NEAR(box.Max[k], 3, 1e-9);
        }
    }
    Data()->SymmetryMode = 0;
    Change(kMeshEditParamSymmetry);
    EXPECT_TRUE(Surfaces(Host.TempDisplayObjects()).empty());
}

TEST_F(PolyMeshEditTest, CancelShowsTheInputAgainAndOkKeepsTheResult)
{
    // Cancel comes first because its round expects no second mesh, and a result kept by an earlier
    // OK round could upset that.
    for (int event : {VRN_MDLR_EVENT_CANCEL, VRN_MDLR_EVENT_OK}) {
        KelmoPluginHarness &host = Host;
        const std::string input = OpenOn(Grid(4, 4, 0.25, -0.5, -0.5));
        ASSERT_TRUE(Drag(0, 0, 0, 0.2, SideView));
        host.Call(event);
        const bool ok = event == VRN_MDLR_EVENT_OK;
        // After OK the input stays hidden and the result stands in its place; after Cancel the
        // input is visible again.
        EXPECT_EQ(host.IsVisible(input), !ok);
        VPObjectStruct *kept = nullptr; // the scene's object besides the input
        for (const std::string &name : host.SceneNames())
            if (name != input && host.SceneObject(name) != nullptr &&
                VP_IS_POLY_OBJ(host.SceneObject(name)))
                kept = host.SceneObject(name);
        EXPECT_EQ(kept != nullptr, ok);
        if (ok) {
            ASSERT_NE(kept, nullptr);
            EXPECT_NEAR(MaxZ(kept), 0.2, 1e-12);
        }
        host.Close();
    }
}

// ---- Deformation.

TEST(PolyMeshEditWeight, DecaysFromOneAtThePressToNothingAtTheZonesEdge)
{
    // A quarter of the way out the linear weight is 0.75, and (0.75 - 0.5) * pi is pi / 4, hence
    // this sine of about 0.7071. Decay 1 then gives about 0.854 and decay 3 about 0.945. Halfway
    // out the sine is 0, so 0.5 holds for each decay.
    const double r = 0.4, s = std::sin(3.14159265358979323846 / 4);
    const struct {
        int Decay;
        double AtZero, AtQuarter, AtHalf, AtEdge;
    } rows[] = {{0, 1, 0.75, 0.5, 0},
                {1, 1, 0.5 + 0.5 * s, 0.5, 0},
                {3, 1, 0.5 + 0.5 * std::cbrt(s), 0.5, 0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Decay);
        EXPECT_NEAR(PolyMeshEditWeightOf(0, r, row.Decay), row.AtZero, 1e-12);
        EXPECT_NEAR(PolyMeshEditWeightOf(r / 4, r, row.Decay), row.AtQuarter, 1e-12);
        EXPECT_NEAR(PolyMeshEditWeightOf(r / 2, r, row.Decay), row.AtHalf, 1e-12);
        // Compared exactly, since a distance equal to the radius returns a literal zero and not a
        // computed value.
        EXPECT_EQ(PolyMeshEditWeightOf(r, r, row.Decay), row.AtEdge);
    }
    // The unrounded value is about 0.85355, so the tolerance just covers the rounding to three
    // digits.
    EXPECT_NEAR(PolyMeshEditWeightOf(r / 4, r, 1), 0.854, 5e-4);
}

// Edges by their end positions: a closed mesh away from its border has every
// edge once each way.
std::map<std::tuple<double, double, double, double, double, double>, int> DirectedEdges(
    const VPObjectStruct *Obj)
{
    std::map<std::tuple<double, double, double, double, double, double>, int> edges;
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        const VPVertexStruct *v = pl->PVertex;
        do {
            // The last vertex of an open list has no successor, so its edge leads back to the
            // first one; in a closed list the link already does that.
            const VPVertexStruct *w = v->Pnext != nullptr ? v->Pnext : pl->PVertex;
            // Keys are compared without tolerance, so two triangles share an edge only if their
            // corners agree exactly. A tiny difference between neighbours counts as a crack.
            edges[{v->Coord[0], v->Coord[1], v->Coord[2], w->Coord[0], w->Coord[1], w->Coord[2]}]++;
            v = v->Pnext;
        } while (v != nullptr && v != pl->PVertex);
    }
    return edges;
}

TEST_F(PolyMeshEditTest, APullAlongTheNormalMovesTheZoneOnlyRefinedAndWithoutCracks)
{
    // The first round bounds the edges at 0.06, below the grid's 0.1, so the zone must be refined;
    // in the second round the length check further down is skipped.
    for (double maxEdge : {0.06, 0.0}) {
        SCOPED_TRACE(maxEdge);
        OpenOn(Grid(20, 20, 0.1, -1, -1));
        Data()->DeformZone = 0.45;
        Data()->MaxEdgeLength = maxEdge;
        // The pressed point must rise by 0.3, the part of the drag along the normal, and not by
        // the drag's full length of about 0.304.
        ASSERT_TRUE(Drag(0, 0, 0.05, 0.3, SideView)); // the screen's x part is across the normal
        const VPObjectStruct *mesh = Data()->LocalObject;
        // No vertex ends up at -1, so the check after the loop also fails when the pressed point
        // is missing.
        double pressed = -1;
        int beyond = 0;
        EachVertex(mesh, [&](const VPVertexStruct *v) {
            // The pull moves points along z alone, so x and y still give the distance from the
            // press afterwards. Outside the zone the height must be exactly zero, not just small.
            if (std::hypot(v->Coord[0], v->Coord[1]) >= 0.45 - 1e-12) {
                EXPECT_EQ(v->Coord[2], 0.0);
                beyond++;
            }
            if (std::hypot(v->Coord[0], v->Coord[1]) < 1e-12)
                pressed = v->Coord[2];
            EXPECT_LE(v->Coord[2], 0.3 + 1e-12);
        });
        EXPECT_GT(beyond, 0);
        EXPECT_NEAR(pressed, 0.3, 1e-12);
        const auto edges = DirectedEdges(mesh);
        for (const auto &[edge, count] : edges) {
            const auto [x0, y0, z0, x1, y1, z1] = edge;
            const auto onBorder = [](double A, double B) {
                return std::fabs(std::fabs(A) - 1) < 1e-12 && std::fabs(A - B) < 1e-12;
            };
            // An edge lying along x = 1, x = -1, y = 1 or y = -1 has a triangle on one side only,
            // so no reverse edge is asked of it.
            const bool border = onBorder(x0, x1) || onBorder(y0, y1);
            if (!border) {
                // If one triangle's edge were split and its neighbour's left whole, the long edge
                // would have no reverse partner, and that is how a crack shows up here.
                EXPECT_EQ(edges.count({x1, y1, z1, x0, y0, z0}), 1u)
                    << "a crack at " << x0 << "," << y0;
            }
            EXPECT_EQ(count, 1);
            if (maxEdge > 0 && (z0 != 0 || z1 != 0)) { // the bound is for moved edges
                const double d[3] = {x1 - x0, y1 - y0, z1 - z0};
                EXPECT_LE(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]), maxEdge + 1e-12);
            }
        }
        Host.Close();
    }
}

TEST_F(PolyMeshEditTest, SymmetryMirrorsTheZoneAndThePullThroughThePlane)
{
    // A pull up at x = 0.3 lifts x = -0.3 as well; a drag along +x there
    // pushes x = -0.3 along -x. Normal (2, 0, 0) with offset 1 mirrors in x = 1.
    const struct {
        double Normal0, Offset, PressX, MirrorX;
    } cases[] = {{1, 0, 0.3, -0.3}, {2, 1, 0.7, 1.3}};
    for (const auto &c : cases) {
        for (bool alongX : {false, true}) {
            SCOPED_TRACE(std::to_string(c.MirrorX) + (alongX ? " along x" : " up"));
            // Thirty columns carry x from -1 to 2, so the point at 1.3 lies inside the mesh as
            // well.
            OpenOn(Grid(30, 20, 0.1, -1, -1));
            Data()->SymPlaneNormal[0] = c.Normal0;
            Data()->SymPlaneOffset = c.Offset;
            Data()->SymmetryMode = 1;
            // The top view has no screen direction along the normal, so the pull along x needs the
            // mode that follows the drag itself.
            Data()->ScreenDefDir = alongX ? 1 : 0;
            Change(kMeshEditParamSymmetry);
            ASSERT_TRUE(Drag(c.PressX, 0, alongX ? 0.04 : 0, alongX ? 0 : 0.1,
                             alongX ? TopView : SideView));
            int found = 0;
            EachVertex(Data()->LocalObject, [&](const VPVertexStruct *v) {
                if (std::fabs(v->Coord[1]) > 1e-12)
                    return;
                if (!alongX && (std::fabs(v->Coord[0] - c.PressX) < 1e-12 ||
                                std::fabs(v->Coord[0] - c.MirrorX) < 1e-12)) {
                    EXPECT_NEAR(v->Coord[2], 0.1, 1e-12);
                    found++;
                }
                if (alongX && std::fabs(v->Coord[0] - (c.PressX + 0.04)) < 1e-12)
                    found++;
                if (alongX && std::fabs(v->Coord[0] - (c.MirrorX - 0.04)) < 1e-12)
                    found++;
            });
            EXPECT_GE(found, 2);
            Host.Close();
        }
    }
}

TEST_F(PolyMeshEditTest, ADragAcrossTheNormalMovesNothingAndOtherObjectsKeepTheirClicks)
{
    OpenOn(Grid(20, 20, 0.1, -1, -1));
    // The drag is still taken and returns true; its part along the normal is zero, so the vertices
    // keep their height.
    ASSERT_TRUE(Drag(0, 0, 0.2, 0.2, TopView)); // the pressed triangle faces the viewer
    EachVertex(Data()->LocalObject, [](const VPVertexStruct *v) { EXPECT_EQ(v->Coord[2], 0.0); });
    const std::string other = Host.AddObject(Cube());
    VrnMdlrMouseEventStruct press = Event(VRN_MDLR_MOUSE_LEFT_DOWN, 0, 0, TopView);
    press.PObj = Host.SceneObject(other);
    // The pick is complete, with an object and one of its polygons, so the press is refused
    // because the object is not the working copy.
    press.PPoly = press.PObj->U.Pl;
    EXPECT_FALSE(Host.Mouse(press));
    EXPECT_EQ(Data()->Dragging, 0);
}

// ---- Clipping.

TEST(PolyMeshEditFit, StrokesAreFittedByTheirNumberOfPoints)
{
    // Up to four points, order and number of control points equal the number of points. Longer
    // strokes stay cubic, at order 4, and have fewer control points than input points: 4 for 12
    // and 10 for 50.
    const struct {
        int Points, Order, Length;
    } rows[] = {{2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {12, 4, 4}, {50, 4, 10}};
    for (const auto &row : rows) {
        std::vector<MeshEditPoint> pts;
        for (int i = 0; i < row.Points; i++)
            pts.push_back({i * 0.1, std::sin(i * 0.3), 0});
        CagdCrvStruct *crv = PolyMeshEditFitStroke(pts, nullptr);
        ASSERT_NE(crv, nullptr) << row.Points;
        EXPECT_EQ(crv->Order, row.Order);
        EXPECT_EQ(crv->Length, row.Length);
        // The curve belongs to the caller, who has to free it.
        CagdCrvFree(crv);
    }
    // A single point gives no curve, so callers must be ready for null.
    EXPECT_EQ(PolyMeshEditFitStroke({{0, 0, 0}}, nullptr), nullptr);
}

TEST_F(PolyMeshEditTest, AStrokeAcrossACubeCutsAwayOneHalfAndReversedTheOther)
{
    // The kept part: right of the stroke as the viewer sees it drawn (a stroke
    // up the screen keeps x >= 0).
    for (auto view : {TopView, PerspectiveView}) {
        // In both views x = 0 on the screen is the plane x = 0 of the model, so the same halves
        // are expected. In perspective the cube's nearest face reaches 1.5 * 0.5 / 2.5 = 0.3 in
        // height, well inside the stroke's range of -1 to 1.
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(reversed ? "downwards" : "upwards");
            OpenOn(Cube());
            Data()->EditMode.SetIndex(0);
            Change(2);
            std::vector<std::pair<double, double>> stroke;
            for (int i = 0; i <= 10; i++)
                stroke.push_back({0.0, -1.0 + 0.2 * i});
            if (reversed)
                std::reverse(stroke.begin(), stroke.end());
            Stroke(stroke, view);
            // One copy from choosing the mesh and one from the cut; a failed cut would leave the
            // depth at 1 and stop the test here.
            ASSERT_EQ(UndoDepth(), 2);
            EXPECT_NEAR(GMPolyObjectVolume(Data()->LocalObject), 0.5, 1e-6);
            GMBBBboxStruct box;
            GMBBComputeBboxObject(Data()->LocalObject, &box, FALSE);
            // The volume alone cannot tell the two halves apart, so the side is read from the box:
            // the upward stroke leaves 0 to 0.5 in x, the downward one -0.5 to 0.
            EXPECT_NEAR(reversed ? box.Max[0] : box.Min[0], 0.0, 1e-9);
            Host.Close();
        }
    }
}

TEST_F(PolyMeshEditTest, FailedCutsReportAndLeaveTheMeshAndItsUndo)
{
    OpenOn(Cube());
    Data()->EditMode.SetIndex(0);
    Change(2);
    const double volume = GMPolyObjectVolume(Data()->LocalObject);
    // The cube ends at x = 0.5 and an upward stroke keeps what lies to its right, so nothing
    // remains and the cut has to be dropped.
    Stroke({{0.8, -1}, {0.8, 0}, {0.8, 1}}); // beside the cube
    EXPECT_EQ(LastStatus(), "[Poly Mesh Edit]: Result is empty - objects might be singular or do "
                            "not completely intersect.");
    EXPECT_EQ(UndoDepth(), 1);
    EXPECT_NEAR(GMPolyObjectVolume(Data()->LocalObject), volume, 1e-12);
    Host.Close();

    // A mesh through itself: the Boolean fails, both messages in turn.
    VPObjectStruct *a = Cube();
    // This box runs from -0.2 to 0.8 and the other from -0.5 to 0.5, so their faces cross. Merging
    // puts both sets of polygons into one object without resolving the crossings.
    const double shifted[3] = {-0.2, -0.2, -0.2};
    VPObjectStruct *b = PrimGenBOXObject(shifted, 1, 1, 1);
    OpenOn(BooleanMERGE(a, b));
    // The merged object was handed to the host; the two source boxes still belong to the test.
    VPFreeObject(a);
    VPFreeObject(b);
    Data()->EditMode.SetIndex(0);
    Change(2);
    const int polygons = VPPolyListLen(Data()->LocalObject->U.Pl);
    const size_t before = Host.StatusTexts().size();
    Stroke({{0, -1}, {0, 0}, {0, 1}});
    const std::vector<std::string> texts = Host.StatusTexts();
    // Requires two new texts, so the pair compared below comes from this stroke and not from the
    // panel's earlier messages.
    ASSERT_GE(texts.size(), before + 2);
    EXPECT_EQ(texts[texts.size() - 2], "[Poly Mesh Edit]: Failed to compute requested subtraction operation.");
    EXPECT_EQ(texts.back(), "[Poly Mesh Edit]: Result is empty - objects might be singular or do "
                            "not completely intersect.");
    EXPECT_EQ(VPPolyListLen(Data()->LocalObject->U.Pl), polygons);
    EXPECT_EQ(UndoDepth(), 1);
}

TEST_F(PolyMeshEditTest, APressDropsAStrokeThatEndedWithoutARelease)
{
    OpenOn(Cube());
    Data()->EditMode.SetIndex(0);
    Change(2);
    // Both points lie above the cube and off to the side. If they stayed in the stroke that
    // follows, its curve would no longer be the straight line x = 0 and the halves would not come
    // out at 0.5.
    for (auto [x, y] : std::vector<std::pair<double, double>>{{0.3, 2}, {0.4, 1.5}}) {
        VrnMdlrMouseEventStruct e =
            Event(x == 0.3 ? VRN_MDLR_MOUSE_LEFT_DOWN : VRN_MDLR_MOUSE_OTHER, x, y, TopView);
        Host.Mouse(e);
    }
    VrnMdlrMouseEventStruct plain = Event(VRN_MDLR_MOUSE_OTHER, 0.5, 1, TopView);
    plain.Modifiers = 0; // Ctrl let go: the stroke ends, uncut
    Host.Mouse(plain);
    // Letting go of Ctrl ended the stroke without a cut, so only the copy from choosing the mesh
    // is stored.
    EXPECT_EQ(UndoDepth(), 1);
    Stroke({{0, -1}, {0, -0.5}, {0, 0}, {0, 0.5}, {0, 1}});
    EXPECT_NEAR(GMPolyObjectVolume(Data()->LocalObject), 0.5, 1e-6);
}

} // namespace
