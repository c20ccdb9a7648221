// The deformations on the real frame, by pixels. Bend-and-twist: the
// controller's parts draw in their own colours, and a Ctrl drag of the far
// end's twist cylinder twists the far end of a shown bar while its near end
// stays. Planar: four Ctrl clicks around a shown box and a Ctrl drag of a
// corner handle carry the box with the handle and hide the input.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <strings.h>

#include <gtest/gtest.h>

#include "KelmoMdlrDllListVals.h"
#include "KelmoPluginGuiHarness.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnMdlrParamValues.h"
#include "prim.h"

namespace
{

using Picture = KelmoViewPicture;

// Colour families under shading: one channel well above the others (blue
// with hardly any green, so the rod's (50, 100, 255) is not taken for a
// cone), or, for cyan, green and blue both well above red.
bool Green(const unsigned char *P)
{
    return P[1] > 80 && P[1] > P[0] + 50 && P[1] > P[2] + 50;
}
bool Red(const unsigned char *P)
{
    return P[0] > 80 && P[0] > P[1] + 50 && P[0] > P[2] + 50;
}
bool Blue(const unsigned char *P)
{
    return P[2] > 80 && P[2] > P[0] + 50 && 3 * P[1] < P[2];
}
bool Cyan(const unsigned char *P)
{
    return P[1] > 80 && P[2] > 80 && P[0] + 50 < std::min(P[1], P[2]);
}

class Deform3DDragTest : public KelmoPluginGuiTest
{
  protected:
    // A shown part of the controller by its name (members of the shown
    // frames included), or null.
    const VPObjectStruct *Part(const char *Name) const
    {
        std::function<const VPObjectStruct *(const VPObjectStruct *)> find =
            [&](const VPObjectStruct *Obj) -> const VPObjectStruct * {
            if (Obj == nullptr)
                return nullptr;
            // The host may add a suffix to a shown part's name.
            if (Obj->ObjName != nullptr && strncasecmp(Obj->ObjName, Name, std::strlen(Name)) == 0)
                return Obj;
            if (VP_IS_OLST_OBJ(Obj))
                for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Obj, i); i++)
                    if (const VPObjectStruct *hit = find(m))
                        return hit;
            return nullptr;
        };
        for (const auto &object : Frame->Database().TempDisplayObjects)
            if (const VPObjectStruct *hit = find(object->KernelObj))
                return hit;
        return nullptr;
    }
    static std::vector<std::array<double, 3>> Vertices(const VPObjectStruct *Obj)
    {
        std::vector<std::array<double, 3>> out;
        if (Obj == nullptr || !VP_IS_POLY_OBJ(Obj))
            return out;
        for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext)
            for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
                out.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
                if (v->Pnext == pl->PVertex)
                    break;
            }
        return out;
    }
    // Pixels of the family Is inside the screen box of Name's vertices.
    int Count(gr::OglWindow *View, const Picture &Pic, const char *Name,
              bool (*Is)(const unsigned char *), std::string *Where = nullptr) const
    {
        int x0 = Pic.Width, y0 = Pic.Height, x1 = -1, y1 = -1;
        for (const auto &v : Vertices(Part(Name))) {
            const wxPoint p = PixelOf(View, v.data());
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        if (Where != nullptr) {
            std::ostringstream at;
            at << " drawn in (" << x0 << ", " << y0 << ") - (" << x1 << ", " << y1 << ")";
            *Where = at.str();
        }
        return CountPixels(Pic, wxRect(wxPoint(x0, y0), wxPoint(x1, y1)), Is);
    }
    // The bar [-0.5, 0.5] x [-0.25, 0.25] x [-0.125, 0.125] under the
    // controller (the frame's view shows about two units across).
    VrnDspPanelMdlrFuncClass *OpenOnBar()
    {
        if (!LoadPlugin(KELMO_DEFORMATIONS_PLUGIN))
            return nullptr;
        PrimSetGeneratePrimType(PRIM_TYPE_POLYGONS);
        const double corner[3] = {-0.5, -0.25, -0.125};
        const std::string name = AddToScene(PrimGenBOXObject(corner, 1, 0.5, 0.25), "Bar");
        VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_DEFORM_GEOM_3D");
        if (panel != nullptr)
            SetControl(panel, 1, VrnMdlrObjectParam(nullptr, name.c_str()));
        return panel;
    }
};

TEST_F(Deform3DDragTest, TheControllersPartsDrawInTheirOwnColours)
{
    VrnDspPanelMdlrFuncClass *panel = OpenOnBar();
    ASSERT_NE(panel, nullptr);
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    const Picture pic = GrabView();
    ASSERT_GT(pic.Width, 0);
    KeepScreenshot(pic, "deform3d_controller");
    const struct {
        const char *Name;
        bool (*Is)(const unsigned char *);
        const char *Family;
    } parts[] = {
        {"RightNH", Green, "green"}, {"RightBH", Green, "green"}, {"LeftNH", Green, "green"},
        {"RightNC", Red, "red"},     {"LeftBC", Red, "red"},      {"RightTC", Blue, "blue"},
        {"LeftTC", Blue, "blue"},    {"RightO", Cyan, "cyan"},    {"LeftO", Cyan, "cyan"},
    };
    for (const auto &part : parts) {
        ASSERT_NE(Part(part.Name), nullptr) << part.Name;
        std::string where;
        EXPECT_GE(Count(view, pic, part.Name, part.Is, &where), 4)
            << part.Name << " shows no " << part.Family << where;
    }
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

TEST_F(Deform3DDragTest, ACtrlDragOfTheFarTwistCylinderTwistsTheFarEndOfTheBar)
{
    VrnDspPanelMdlrFuncClass *panel = OpenOnBar();
    ASSERT_NE(panel, nullptr);
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    const auto before = Vertices(Named("Deform3D"));
    ASSERT_FALSE(before.empty());
    // Press on the twist cylinder of the right end, well out from the bar,
    // and drag to the right.
    const auto ball = Vertices(Part("RightO")), shaft = Vertices(Part("RightNH"));
    ASSERT_FALSE(ball.empty());
    ASSERT_FALSE(shaft.empty());
    double centre[3] = {0, 0, 0};
    for (const auto &v : ball)
        for (int c = 0; c < 3; c++)
            centre[c] += v[c] / ball.size();
    std::array<double, 3> tip = shaft.front();
    for (const auto &v : shaft)
        if (std::hypot(v[0] - centre[0], v[1] - centre[1], v[2] - centre[2]) >
            std::hypot(tip[0] - centre[0], tip[1] - centre[1], tip[2] - centre[2]))
            tip = v;
    double on[3];
    for (int c = 0; c < 3; c++)
        on[c] = centre[c] + 0.85 * (tip[c] - centre[c]);
    const wxPoint from = PixelOf(view, on), to = from + wxPoint(120, 0);
    const Picture shown = GrabView();
    KeepScreenshot(shown, "deform3d_before_twist");
    Drag(view, from, to, wxMOD_CONTROL, 2);
    const Picture twisted = GrabView();
    KeepScreenshot(twisted, "deform3d_after_twist");

    const auto after = Vertices(Named("Deform3D"));
    ASSERT_EQ(after.size(), before.size());
    double farMove = 0, nearMove = 0;
    for (size_t i = 0; i < before.size(); i++) {
        const double d = std::hypot(after[i][1] - before[i][1], after[i][2] - before[i][2]);
        if (before[i][0] > 0.45)
            farMove = std::max(farMove, d);
        else if (before[i][0] < -0.45)
            nearMove = std::max(nearMove, d);
    }
    std::ostringstream at;
    at << "press at " << from.x << "," << from.y;
    EXPECT_GT(farMove, 0.025) << at.str() << ": the far end does not turn about the rod";
    EXPECT_LT(nearMove, farMove / 4) << "the near end turns as much as the far end";

    // By pixels: the drawing around the far end changed, around the near
    // end far less (the bar is drawn by its edges here).
    const double farEnd[3] = {0.5, 0, 0}, nearEnd[3] = {-0.5, 0, 0};
    const wxPoint farAt = PixelOf(view, farEnd), nearAt = PixelOf(view, nearEnd);
    const auto changedNear = [&](wxPoint P) {
        return ChangedPixels(shown, twisted, Around(P, 25), 60);
    };
    const int farPixels = changedNear(farAt), nearPixels = changedNear(nearAt);
    EXPECT_GT(farPixels, 30) << "far end " << farAt.x << "," << farAt.y;
    EXPECT_GT(farPixels, 3 * nearPixels) << "near end " << nearAt.x << "," << nearAt.y;
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

TEST_F(Deform3DDragTest, FourCtrlClicksAndACornerDragWarpTheBoxWithTheHandle)
{
    ASSERT_TRUE(LoadPlugin(KELMO_DEFORMATIONS_PLUGIN));
    PrimSetGeneratePrimType(PRIM_TYPE_POLYGONS);
    const double corner[3] = {-0.4, -0.3, -0.1};
    const std::string name = AddToScene(PrimGenBOXObject(corner, 0.8, 0.6, 0.2), "Box");
    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_DEFORM_GEOM_2D");
    ASSERT_NE(panel, nullptr);
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    // Bilinear: the four corners are the handles and the map is exact.
    SetControl(panel, 3, 2);
    SetControl(panel, 4, 2);
    SetControl(panel, 1, VrnMdlrObjectParam(nullptr, name.c_str()));
    ASSERT_TRUE(ChooseItem(panel, 2, 1));
    const double clicks[4][3] = {{-0.8, -0.7, 0}, {0.8, -0.7, 0}, {0.8, 0.7, 0}, {-0.8, 0.7, 0}};
    for (const auto &c : clicks)
        Click(view, PixelOf(view, c), wxMOD_CONTROL);
    auto *table = Holder<KelmoMdlrDllListValsClass>(panel, 10);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetLength(), 4) << "the clicks did not make the bilinear handles";
    // The deformation works in the plane of the handles: everything below is
    // read in that plane's frame (x, y in the plane, z the depth along it).
    std::array<std::array<double, 3>, 4> world;
    for (int i = 0; i < 4; i++)
        for (int c = 0; c < 3; c++)
            world[i][c] = table->GetCtlPt(i)->Coords[c + 1];
    const auto sub = [](const std::array<double, 3> &A, const std::array<double, 3> &B) {
        return std::array<double, 3>{A[0] - B[0], A[1] - B[1], A[2] - B[2]};
    };
    const auto dot = [](const std::array<double, 3> &A, const std::array<double, 3> &B) {
        return A[0] * B[0] + A[1] * B[1] + A[2] * B[2];
    };
    const auto cross = [](const std::array<double, 3> &A, const std::array<double, 3> &B) {
        return std::array<double, 3>{A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2],
                                     A[0] * B[1] - A[1] * B[0]};
    };
    const auto unit = [&](std::array<double, 3> A) {
        const double l = std::sqrt(dot(A, A));
        return std::array<double, 3>{A[0] / l, A[1] / l, A[2] / l};
    };
    const auto e1 = unit(sub(world[1], world[0]));
    const auto n = unit(cross(e1, sub(world[2], world[0])));
    const auto e2 = cross(n, e1);
    ASSERT_LT(std::abs(dot(n, sub(world[3], world[0]))), 1e-9) << "handles off one plane";
    const auto inPlane = [&](const std::array<double, 3> &P) {
        const auto d = sub(P, world[0]);
        return std::array<double, 3>{dot(d, e1), dot(d, e2), dot(d, n)};
    };
    const auto inPlaneAll = [&](const std::vector<std::array<double, 3>> &Points) {
        std::vector<std::array<double, 3>> out;
        for (const auto &p : Points)
            out.push_back(inPlane(p));
        return out;
    };
    std::array<std::array<double, 3>, 4> handles;
    for (int i = 0; i < 4; i++)
        handles[i] = inPlane(world[i]);
    const VrnDspDbObjectClass *input = nullptr;
    for (VrnDspDbObjectClass *child : Frame->Database().GetActiveScene()->GeomRoot->Children)
        if (child->KernelObj != nullptr && name == child->KernelObj->ObjName)
            input = child;
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(input->IsVisible()) << "the input stays shown under its deformed copy";
    // The box itself is the reference; before any drag its copy is the box.
    const auto beforeWorld = Vertices(input->KernelObj);
    const auto before = inPlaneAll(beforeWorld);
    const auto copy = Vertices(Named("Deform2D"));
    ASSERT_EQ(copy.size(), beforeWorld.size()) << "no deformed copy shown";
    for (size_t i = 0; i < copy.size(); i++)
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(copy[i][c], beforeWorld[i][c], 2e-5) << "undragged vertex " << i;

    // The handle of the third click, (u, v) = (1, 1): a Ctrl drag of it by
    // (60, -40) pixels.
    const int k = 3;
    const wxPoint from = PixelOf(view, table->GetCtlPt(k)->Coords + 1),
                  to = from + wxPoint(60, -40);
    const Picture shown = GrabView();
    KeepScreenshot(shown, "deform2d_before_drag");
    Drag(view, from, to, wxMOD_CONTROL, 2);
    const Picture warped = GrabView();
    KeepScreenshot(warped, "deform2d_after_drag");

    ASSERT_EQ(table->GetLength(), 4);
    std::array<double, 3> movedWorld;
    for (int c = 0; c < 3; c++)
        movedWorld[c] = table->GetCtlPt(k)->Coords[c + 1];
    const auto moved = inPlane(movedWorld);
    const wxPoint landed = PixelOf(view, table->GetCtlPt(k)->Coords + 1);
    EXPECT_NEAR(landed.x, to.x, 4) << "the handle does not follow the cursor";
    EXPECT_NEAR(landed.y, to.y, 4) << "the handle does not follow the cursor";
    for (int i = 0; i < 4; i++) {
        if (i == k)
            continue;
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(table->GetCtlPt(i)->Coords[c + 1], world[i][c], 1e-5) << "handle " << i;
    }

    // Expected from geometry: (u, v) of each vertex in the clicked
    // quadrilateral (rows in the order (0, 0), (1, 0), (0, 1), (1, 1)), by
    // Newton on the bilinear map, then the map with handle k moved; the
    // depth is kept.
    const auto bilinearOf = [](const std::array<std::array<double, 3>, 4> &H, double U,
                               double V, int C) {
        return (1 - U) * (1 - V) * H[0][C] + U * (1 - V) * H[1][C] + (1 - U) * V * H[2][C] +
               U * V * H[3][C];
    };
    // The grid keeps its rows as it shows them (six digits): the map after
    // the drag is that of the rows as they are then.
    std::array<std::array<double, 3>, 4> dragged;
    for (int i = 0; i < 4; i++) {
        std::array<double, 3> row;
        for (int c = 0; c < 3; c++)
            row[c] = table->GetCtlPt(i)->Coords[c + 1];
        dragged[i] = inPlane(row);
    }
    const auto bilinear = [&](double U, double V, int C, bool Dragged) {
        return bilinearOf(Dragged ? dragged : handles, U, V, C);
    };
    const double dx = moved[0] - handles[k][0], dy = moved[1] - handles[k][1];
    const auto after = inPlaneAll(Vertices(Named("Deform2D")));
    const auto afterWorld = Vertices(Named("Deform2D"));
    ASSERT_EQ(after.size(), before.size());
    double farWeight = -1, nearWeight = 2;
    std::array<double, 3> farVertex{}, farFrom{};
    for (size_t i = 0; i < before.size(); i++) {
        double u = 0.5, v = 0.5;
        for (int it = 0; it < 30; it++) {
            const double fx = bilinear(u, v, 0, false) - before[i][0];
            const double fy = bilinear(u, v, 1, false) - before[i][1];
            const double xu = (1 - v) * (handles[1][0] - handles[0][0]) +
                              v * (handles[3][0] - handles[2][0]);
            const double yu = (1 - v) * (handles[1][1] - handles[0][1]) +
                              v * (handles[3][1] - handles[2][1]);
            const double xv = (1 - u) * (handles[2][0] - handles[0][0]) +
                              u * (handles[3][0] - handles[1][0]);
            const double yv = (1 - u) * (handles[2][1] - handles[0][1]) +
                              u * (handles[3][1] - handles[1][1]);
            const double det = xu * yv - xv * yu;
            u -= (fx * yv - fy * xv) / det;
            v -= (xu * fy - yu * fx) / det;
        }
        ASSERT_NEAR(bilinear(u, v, 0, false), before[i][0], 1e-12) << "vertex " << i;
        ASSERT_NEAR(bilinear(u, v, 1, false), before[i][1], 1e-12) << "vertex " << i;
        const double w = u * v;
        // To the rows' six digits (their rounding tilts the plane by ~1e-6);
        // a wrong weight or corner is off by hundredths.
        EXPECT_NEAR(after[i][0], bilinear(u, v, 0, true), 2e-5) << "vertex " << i;
        EXPECT_NEAR(after[i][1], bilinear(u, v, 1, true), 2e-5) << "vertex " << i;
        EXPECT_NEAR(after[i][2], before[i][2], 2e-5) << "depth of vertex " << i;
        if (w > farWeight)
            farWeight = w, farVertex = afterWorld[i], farFrom = beforeWorld[i];
        nearWeight = std::min(nearWeight, w);
    }
    EXPECT_GT(std::hypot(dx, dy), 0.05) << "the drag moved the handle too little to show";
    EXPECT_GT(farWeight, 0.3);
    EXPECT_LT(nearWeight, 0.1);

    // By pixels: the box's bright edges left the old place of the vertex
    // nearest the handle and are drawn at its new place (the grid's lines
    // are dimmer; the new place lies on an old edge, so it is not checked
    // empty before).
    const wxPoint oldAt = PixelOf(view, farFrom.data()), newAt = PixelOf(view, farVertex.data());
    ASSERT_GT(std::hypot(newAt.x - oldAt.x, newAt.y - oldAt.y), 10) << "the corner hardly moved";
    const auto brightNear = [](const Picture &Pic, wxPoint P) {
        return CountPixels(Pic, Around(P, 3), [](const unsigned char *C) {
            return C[0] > 200 && C[1] > 170 && C[2] < 120;
        });
    };
    EXPECT_GT(brightNear(shown, oldAt), 0) << "no box drawn at " << oldAt.x << "," << oldAt.y;
    EXPECT_EQ(brightNear(warped, oldAt), 0) << "box still drawn at " << oldAt.x << "," << oldAt.y;
    EXPECT_GT(brightNear(warped, newAt), 0) << "no box drawn at " << newAt.x << "," << newAt.y;
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

} // namespace
