// The volume panels on the real frame, by pixels: the planar section of the
// volumetric visualisation follows its slicing plane when the plane's Z
// arrow is dragged, and a Ctrl+click on a trivariate's top face in the
// analysis panel adds that face's boundary row and shows the face in the
// boundary's colour.
//
// The frame draws new objects solid, as the program does with its
// "DrawSolid" setting: drawn as wires, the section has no map colours to
// measure and a click on a face's middle meets no wire.
#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <strings.h>

#include <gtest/gtest.h>

#include "KelmoMdlrDllListVals.h"
#include "KelmoPluginGuiHarness.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspDisplayState.h"
#include "VrnMdlrParamValues.h"
#include "geom.h"
#include "triv.h"

namespace
{

using Picture = KelmoViewPicture;

// The visualisation's default map runs from (120, 60, 255) to (255, 125,
// 20): along it green stays half of red, which shading scales alike. The
// grid's yellow (red and green alike), greys and the transformation
// controller's pure red, green and blue are not.
bool MapColoured(const unsigned char *P)
{
    const int r = P[0], g = P[1];
    return r > 40 && r - g > 20 && std::abs(2 * g - r) < 0.3 * r;
}

// How far the pixel leans to the map's first colour (blue over red).
int BlueOverRed(const unsigned char *P)
{
    return P[2] - P[0];
}

// The analysis panel shows a fixed boundary in the settings' second
// highlight colour, a light blue by default: green and blue well above red.
bool BoundaryCyan(const unsigned char *P)
{
    return P[1] > 150 && P[2] > 150 && P[0] + 80 < std::min(P[1], P[2]);
}

// A linear B-spline trivariate over the box [Lo, Lo + 1]^3 whose points are
// Fn of the box corner (i, j, k), each 0 or 1.
template <typename Fn> TrivTVStruct *UnitBox(CagdPointType PType, Fn &&Corner)
{
    TrivTVStruct *tv = TrivBspTVNew(2, 2, 2, 2, 2, 2, PType);
    for (int i = 0; i < 4; i++)
        tv->UKnotVector[i] = tv->VKnotVector[i] = tv->WKnotVector[i] = i < 2 ? 0 : 1;
    for (int k = 0; k < 2; k++)
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 2; i++) {
                double out[3] = {};
                Corner(i, j, k, out);
                for (int c = 0; c < CAGD_NUM_OF_PT_COORD(PType); c++)
                    tv->Points[c + 1][TRIV_MESH_UVW(tv, i, j, k)] = out[c];
            }
    return tv;
}

class VolumePanelsGuiTest : public KelmoPluginGuiTest
{
  protected:
    std::string ConfigText() const override
    {
        return KelmoPluginGuiTest::ConfigText() + "DrawSolid TRUE\n";
    }
    // The drawing defaults taken from the configuration, as the program
    // takes them at start before it makes its first scene, whose display
    // properties new objects copy (the test frame made its scene before),
    // and the plain ones back after the test.
    void SetUp() override
    {
        KelmoPluginGuiTest::SetUp();
        if (IsSkipped())
            return;
        VrnDspGraphicsStateTakeConfig();
        VrnDspDbObjectSceneClass *scene = Frame->Database().GetActiveScene();
        ASSERT_NE(scene, nullptr);
        const VrnDspOglObjectPropsClass fromConfig(VP_OBJ_SURFACE, nullptr);
        scene->OglProps.Edit().DrwSolid.Value = fromConfig.DrwSolid.Value;
        scene->OglProps.Edit().DrwPgns.Value = fromConfig.DrwPgns.Value;
        ASSERT_TRUE(scene->OglProps->DrwSolid.GetValue());
    }
    void TearDown() override
    {
        KelmoPluginGuiTest::TearDown();
        VrnDspGraphicsStateTakeConfig();
    }
    // The box [Lo, Lo + 1]^3 as a trivariate in the scene; its scene name.
    std::string AddBox(const double Lo[3], const char *Name)
    {
        return AddToScene(VPGenTRIVARObject(UnitBox(CAGD_PT_E3_TYPE,
                                                    [&](int I, int J, int K, double *Out) {
                                                        Out[0] = Lo[0] + I;
                                                        Out[1] = Lo[1] + J;
                                                        Out[2] = Lo[2] + K;
                                                    })),
                          Name);
    }
    // A temporary object of the host whose name starts with Name, or null.
    VrnDspDbObjectClass *Temporary(const char *Name) const
    {
        for (const auto &object : Frame->Database().TempDisplayObjects)
            if (object != nullptr && object->KernelObj != nullptr &&
                object->KernelObj->ObjName != nullptr &&
                strncasecmp(object->KernelObj->ObjName, Name, std::strlen(Name)) == 0)
                return object.get();
        return nullptr;
    }
    // The window pixel of a transformation handle at Along (0 to 1) of its
    // z extent, in the middle of the others; (-1, -1) without the handle.
    wxPoint HandleAt(gr::OglWindow *View, const char *Name, double Along)
    {
        if (Frame->Database().TransformController == nullptr)
            return wxPoint(-1, -1);
        VrnDspDbObjectList parts;
        VrnDspDbCollectSubtree(Frame->Database().TransformController.get(), parts);
        for (VrnDspDbObjectClass *part : parts) {
            if (part->KernelObj == nullptr || part->GetName(true) != Name)
                continue;
            GMBBBboxStruct box;
            if (GMBBComputeBboxObject(part->KernelObj, &box, FALSE) == nullptr)
                continue;
            VornHmgnMatType world;
            part->GetWorldMatrix(world);
            const double local[3] = {(box.Min[0] + box.Max[0]) / 2, (box.Min[1] + box.Max[1]) / 2,
                                     box.Min[2] + Along * (box.Max[2] - box.Min[2])};
            double at[3];
            MatMultPtby4by4(at, local, world);
            return PixelOf(View, at);
        }
        return wxPoint(-1, -1);
    }
};

// How many map-coloured pixels a picture has inside the window box (X0,
// Y0) - (X1, Y1).
int MapCount(const Picture &Pic, const std::array<int, 4> &Box)
{
    const wxRect box(wxPoint(Box[0], Box[1]), wxPoint(Box[2], Box[3]));
    return CountPixels(Pic, box.Intersect(Pic.Inside(8)), MapColoured);
}
// Mean blue-over-red of the map pixels within Radius of P; NaN without any.
double BlueNear(const Picture &Pic, wxPoint P, int Radius)
{
    double sum = 0;
    int n = 0;
    for (int y = std::max(0, P.y - Radius); y <= std::min(Pic.Height - 1, P.y + Radius); y++)
        for (int x = std::max(0, P.x - Radius); x <= std::min(Pic.Width - 1, P.x + Radius); x++)
            if (MapColoured(Pic.At(x, y))) {
                sum += BlueOverRed(Pic.At(x, y));
                n++;
            }
    return n > 0 ? sum / n : std::nan("");
}

TEST_F(VolumePanelsGuiTest, DraggingTheSlicingPlaneUpMovesTheColouredSectionWithIt)
{
    ASSERT_TRUE(LoadPlugin(KELMO_TRIVARS_PLUGIN));
    // Off the scene's axes, whose colours would mix with the map's.
    const double lo[3] = {0.1, 0.1, 0.1};
    const std::string cube = AddBox(lo, "Cube");
    // The property is x, from 0.1 to 1.1 over the cube.
    const std::string prop = AddToScene(
        VPGenTRIVARObject(UnitBox(CAGD_PT_E1_TYPE,
                                  [&](int I, int, int, double *Out) { Out[0] = lo[0] + I; })),
        "PropX");
    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_VOLUMETRIC_VISUAL");
    ASSERT_NE(panel, nullptr);
    SetControl(panel, 1, VrnMdlrObjectParam(nullptr, cube.c_str()));
    SetControl(panel, 2, VrnMdlrObjectParam(nullptr, prop.c_str()));
    // No colour bar: it shows the map's colours too, over the cube's part
    // of the view.
    SetControl(panel, 11, 0);
    ASSERT_TRUE(ChooseItem(panel, 6, 2)); // Planar Section
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    VrnDspDbObjectClass *plane = Temporary("Plane");
    ASSERT_NE(plane, nullptr) << General();
    const std::string result = panel->Record()->_LclData->GetName();

    // The section's points all lie in the plane, at the cube's mid height.
    const auto sectionHeights = [&](double *Low, double *High) {
        *Low = 1e300, *High = -1e300;
        const VPObjectStruct *section = Named(result);
        if (section == nullptr || !VP_IS_POLY_OBJ(section))
            return false;
        for (const VPPolygonStruct *pl = section->U.Pl; pl != nullptr; pl = pl->Pnext)
            for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
                *Low = std::min(*Low, v->Coord[2]);
                *High = std::max(*High, v->Coord[2]);
                if (v->Pnext == pl->PVertex)
                    break;
            }
        return *Low <= *High;
    };
    double low, high;
    ASSERT_TRUE(sectionHeights(&low, &high)) << General();
    EXPECT_NEAR(low, 0.6, 1e-9);
    EXPECT_NEAR(high, 0.6, 1e-9);

    const Picture before = GrabView();
    ASSERT_GT(before.Width, 0);
    KeepScreenshot(before, "volume_slice_before_drag");
    // Where the view draws the cube, with a margin.
    std::array<int, 4> cubeBox = {before.Width, before.Height, -1, -1};
    for (int c = 0; c < 8; c++) {
        const double corner[3] = {lo[0] + (c & 1), lo[1] + ((c >> 1) & 1), lo[2] + (c >> 2)};
        const wxPoint p = PixelOf(view, corner);
        cubeBox = {std::min(cubeBox[0], p.x - 10), std::min(cubeBox[1], p.y - 10),
                   std::max(cubeBox[2], p.x + 10), std::max(cubeBox[3], p.y + 10)};
    }
    ASSERT_GT(MapCount(before, cubeBox), 400) << "no map-coloured section in the view";
    // The map's first colour where the property is low, its second where
    // it is high, a quarter of the cube in from either side.
    const auto sectionPixel = [&](double X, double Z) {
        const double p[3] = {X, lo[1] + 0.5, Z};
        return PixelOf(view, p);
    };
    const double lowSide = BlueNear(before, sectionPixel(lo[0] + 0.15, 0.6), 6);
    const double highSide = BlueNear(before, sectionPixel(lo[0] + 0.85, 0.6), 6);
    EXPECT_GT(lowSide, 20) << "not the map's first colour where x is low";
    EXPECT_LT(highSide, -20) << "not the map's second colour where x is high";

    // The plane's Z arrow dragged up the screen, as the user drags it.
    const wxPoint from = HandleAt(view, "TransScale_Z", 0.8);
    ASSERT_GE(from.x, 0) << "no Z arrow on the slicing plane";
    const wxPoint to = from - wxPoint(0, 70);
    Drag(view, from, to, 0, 2);
    const Picture after = GrabView();
    KeepScreenshot(after, "volume_slice_after_drag");

    plane = Temporary("Plane");
    ASSERT_NE(plane, nullptr);
    VornHmgnMatType world;
    ASSERT_TRUE(plane->GetWorldMatrix(world));
    const double rise = world[3][2];
    std::ostringstream at;
    at << "drag from " << from.x << "," << from.y;
    ASSERT_GT(rise, 0.1) << at.str() << ": the plane did not go up";
    ASSERT_LT(rise, 0.5) << at.str() << ": the plane left the cube";
    // The function ran again for the moved plane: the section lies in it.
    ASSERT_TRUE(sectionHeights(&low, &high));
    EXPECT_NEAR(low, 0.6 + rise, 1e-6);
    EXPECT_NEAR(high, 0.6 + rise, 1e-6);

    // By pixels: the section's corner at the right of the view, where the
    // property is low and the map blue, went up with the plane, and no map
    // blue stays where it was.
    const auto corner = [&](double Z) {
        const double p[3] = {lo[0] + 0.1, lo[1] + 0.9, Z};
        return PixelOf(view, p);
    };
    const auto blueCount = [](const Picture &Pic, wxPoint P) {
        return CountPixels(Pic, Around(P, 6), [](const unsigned char *C) {
            return MapColoured(C) && BlueOverRed(C) > 20;
        });
    };
    const wxPoint old = corner(0.6), now = corner(0.6 + rise);
    ASSERT_GT(old.y - now.y, 20) << "the view does not show the rise";
    std::ostringstream where;
    where << "corner from " << old.x << "," << old.y << " to " << now.x << "," << now.y;
    EXPECT_GT(blueCount(before, old), 40) << where.str();
    EXPECT_GT(blueCount(after, now), 40) << where.str();
    EXPECT_LT(blueCount(after, old), 5) << where.str();
    EXPECT_GT(MapCount(after, cubeBox), 400) << "the section lost its colours";
    EXPECT_GT(BlueNear(after, sectionPixel(lo[0] + 0.15, 0.6 + rise), 6), 20);
    EXPECT_LT(BlueNear(after, sectionPixel(lo[0] + 0.85, 0.6 + rise), 6), -20);
    // Cancel ends the plane's transformation, which runs the function once
    // more: that run cut with the plane on its way out and crashed.
    Press(panel, VRN_MDLR_EVENT_CANCEL);
    EXPECT_EQ(Temporary("Plane"), nullptr);
}

TEST_F(VolumePanelsGuiTest, ACtrlClickOnATrivariatesTopFaceAddsItsRowAndShowsTheFace)
{
    ASSERT_TRUE(LoadPlugin(KELMO_IGA_PLUGIN));
    // Off the scene's axes, so that nothing else lies under the click.
    const double lo[3] = {0.1, 0.1, 0.1};
    const std::string box = AddBox(lo, "Block");
    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_ISO_GEOM_ANALYSIS");
    ASSERT_NE(panel, nullptr);
    auto *rows = Holder<KelmoMdlrDllListValsClass>(panel, 12);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->GetLength(), 0);
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);

    const VrnDspRGBColorStruct &fixed = Frame->Database().ConfigPanelSettings.HighlightColor[1];
    const unsigned char fixedRgb[3] = {fixed.Red, fixed.Green, fixed.Blue};
    ASSERT_TRUE(BoundaryCyan(fixedRgb)) << "the settings' boundary colour changed";
    // The middle of the w_max face, where the view draws it.
    const double top[3] = {lo[0] + 0.5, lo[1] + 0.5, lo[2] + 1};
    const wxPoint click = PixelOf(view, top);
    const auto cyanNear = [&](const Picture &Pic) {
        return CountPixels(Pic, Around(click, 10), BoundaryCyan);
    };
    const Picture before = GrabView();
    ASSERT_GT(before.Width, 0);
    KeepScreenshot(before, "iga_before_face_click");
    EXPECT_LT(cyanNear(before), 20) << "the boundary colour under the click before it";

    Click(view, click, wxMOD_CONTROL);
    const Picture after = GrabView();
    KeepScreenshot(after, "iga_after_face_click");

    std::ostringstream at;
    at << "click at " << click.x << "," << click.y;
    ASSERT_EQ(rows->GetLength(), 1) << at.str() << "\n" << General();
    ASSERT_NE(rows->GetString(0), nullptr);
    const std::string row = rows->GetString(0);
    EXPECT_NE(row.find("obj = " + box), std::string::npos) << row;
    EXPECT_NE(row.find("face = w_max"), std::string::npos) << row;
    EXPECT_NE(row.find("type = fix"), std::string::npos) << row;
    // The fixed face shows in the boundary's colour around the click.
    EXPECT_GT(cyanNear(after), 150) << at.str();

    // A second click on the same face adds no second row.
    SendMouse(view, wxEVT_LEFT_DOWN, click, true, true, false);
    SendMouse(view, wxEVT_LEFT_UP, click, false, true, false);
    EXPECT_EQ(rows->GetLength(), 1);
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

} // namespace
