// The fixed-function renderer drawing a scene into a real view window, read
// back pixel by pixel.
#include "RenderGuiSupport.h"

#include <cmath>

#include "VrnDspDbCameraParams.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspDisplayState.h"
#include "XWindowSize.h"

namespace
{

const Rgb kBackground = {30, 50, 115};

class RenderGui : public ViewGuiTest
{
  protected:
    void SetUp() override
    {
        ViewGuiTest::SetUp();
        if (IsSkipped())
            return;
        Box = AddBox(-1.1, -0.25, -0.25, 0.5, 255, 0, 0);
        Sphere = AddSphere(0.0, 0.0, 0.0, 0.3, 0, 0, 255);
    }
    // A property changed by hand: the cache must be rebuilt.
    static VrnDspOglObjectPropsClass &Change(VrnDspDbObjectClass *Object)
    {
        Object->DrawState.LstNeedsUpd = true;
        return Object->OglProps.Edit();
    }
    // Pixels of the colour (within Tolerance) in the square ring between the
    // two half-sizes around (X, Y).
    int CountInRing(int X, int Y, int Inner, int Outer, Rgb Colour, int Tolerance) const
    {
        int count = 0;
        for (int y = Y - Outer; y <= Y + Outer; y++)
            for (int x = X - Outer; x <= X + Outer; x++)
                if ((std::abs(x - X) > Inner || std::abs(y - Y) > Inner) &&
                    Near(At(x, y), Colour, Tolerance))
                    count++;
        return count;
    }

    VrnDspDbObjectClass *Box = nullptr;
    VrnDspDbObjectClass *Sphere = nullptr;
};

TEST_F(RenderGui, BoxAndSphereShowTheirColoursOverTheBackground)
{
    // The pointer of the display may rest over the view and make it active.
    View->SetActive(false);
    RenderAndGrab();
    Screenshot("box_and_sphere");
    const Rgb box = At(Project(-0.85, 0.0, 0.25).x, Project(-0.85, 0.0, 0.25).y);
    EXPECT_GT(box.R, 200) << box;
    EXPECT_LT(box.G, 40) << box;
    EXPECT_LT(box.B, 40) << box;
    const wxPoint centre = Project(0.0, 0.0, 0.3);
    EXPECT_EQ(centre, wxPoint(200, 150));
    const Rgb sphere = At(centre.x, centre.y);
    EXPECT_GT(sphere.B, 200) << sphere;
    EXPECT_LT(sphere.R, 40) << sphere;
    EXPECT_LT(sphere.G, 40) << sphere;
    EXPECT_TRUE(Near(At(10, 10), kBackground, 1)) << At(10, 10);
    EXPECT_TRUE(Near(At(395, 290), kBackground, 1)) << At(395, 290);
    // The border of an inactive view is cyan, of the active one blue.
    EXPECT_TRUE(Near(At(1, 150), {0, 255, 255}, 1)) << At(1, 150);
    View->SetActive(true);
    RenderAndGrab();
    EXPECT_TRUE(Near(At(1, 150), {0, 0, 255}, 1)) << At(1, 150);
}

TEST_F(RenderGui, DisplayPropertiesChangeThePictureWhereTheyShould)
{
    const wxPoint boxCentre = Project(-0.85, 0.0, 0.25);
    const wxPoint boxLeft = Project(-1.1, 0.0, 0.25);
    const Rgb yellow = {255, 255, 0};

    // Wireframe instead of faces: the box's middle shows the background and
    // its outline the wire colour.
    VrnDspOglObjectPropsClass &box = Change(Box);
    box.DrwSolid.Value = 0;
    box.DrwWrfrm.Value = 1;
    box.WireClr.Red = 255, box.WireClr.Green = 255, box.WireClr.Blue = 0;
    RenderAndGrab();
    Screenshot("wireframe_box");
    EXPECT_TRUE(Near(At(boxCentre.x, boxCentre.y), kBackground, 1)) << At(boxCentre.x, boxCentre.y);
    int wire = 0;
    for (int dx = -2; dx <= 2; dx++)
        wire += Near(At(boxLeft.x + dx, boxLeft.y), yellow, 10) ? 1 : 0;
    EXPECT_GT(wire, 0) << "no wire along the box's left edge";

    // Back faces only: the inside of the far faces, lit by the ambient light.
    Change(Box);
    box.DrwSolid.Value = 1;
    box.DrwWrfrm.Value = 0;
    box.DrwFFace.Value = 0;
    box.DrwBFace.Value = 1;
    box.BFaceClr.Red = 0, box.BFaceClr.Green = 255, box.BFaceClr.Blue = 0;
    RenderAndGrab();
    Screenshot("back_faces_box");
    const Rgb inside = At(boxCentre.x, boxCentre.y);
    EXPECT_GT(inside.G, inside.R + 30) << inside;
    EXPECT_GT(inside.G, inside.B + 30) << inside;

    // Vertex normals stick out of the sphere's silhouette.
    const int radius = 36; // 0.3 world units in pixels
    EXPECT_EQ(CountInRing(200, 150, radius + 2, radius + 20, yellow, 20), 0);
    VrnDspOglObjectPropsClass &sphere = Change(Sphere);
    sphere.DrwVNrml.Value = 1;
    sphere.NrmlLen.Value = 0.2;
    sphere.VNrmlClr.Red = 255, sphere.VNrmlClr.Green = 255, sphere.VNrmlClr.Blue = 0;
    RenderAndGrab();
    Screenshot("sphere_normals");
    EXPECT_GT(CountInRing(200, 150, radius + 2, radius + 20, yellow, 20), 40);
    EXPECT_GT(At(200, 150).B, 200) << "the sphere itself is still drawn";
}

TEST_F(RenderGui, ATransparentObjectBlendsWithWhatLiesBehind)
{
    Change(Sphere).ObjTransp.Value = 0.5;
    RenderAndGrab();
    Screenshot("transparent_sphere");
    // Half the lit blue over half the background: neither the one nor the other.
    const Rgb blended = At(200, 150);
    EXPECT_GT(blended.B, kBackground.B + 30) << blended;
    EXPECT_LT(blended.B, 235) << blended;
    EXPECT_GT(blended.G, 10) << "the background shows through: " << blended;
    EXPECT_GT(At(Project(-0.85, 0.0, 0.25).x, Project(-0.85, 0.0, 0.25).y).R, 200)
        << "the opaque box is unchanged";
}

TEST_F(RenderGui, ShadowsFromALightFallOnTheGridPlane)
{
    // The XY plane half a unit under the objects, without grid lines; a
    // point light up and to the right throws the sphere's shadow to the left.
    VrnDspGridShadowPropsStruct &grid = Db->GridShadowSettings;
    grid.ShowXYPlane = 1;
    grid.XYPlaneTranslation = 0.5;
    grid.DrawGridLines = 0;
    grid.PerspectiveShadows = 1;
    auto *light = dynamic_cast<VrnDspDbObjectLightClass *>(Scene->Lights->Children.front());
    ASSERT_NE(light, nullptr);
    light->Params.Position[0] = 2.0, light->Params.Position[1] = 0.0;
    light->Params.Position[2] = 3.0, light->Params.Position[3] = 1.0;
    Box->OglProps.Edit().Visible.Value = 0;
    const wxPoint inShadow = Project(-0.55, 0.0, -0.5);
    const wxPoint lit = Project(0.7, 0.7, -0.5);
    RenderAndGrab();
    const Rgb plane = At(lit.x, lit.y);
    EXPECT_TRUE(Near(At(inShadow.x, inShadow.y), plane, 2)) << "no shadow without DrwShdw";
    EXPECT_FALSE(Near(plane, kBackground, 10)) << "the plane is drawn";

    Change(Sphere).DrwShdw.Value = 1;
    RenderAndGrab();
    Screenshot("sphere_shadow");
    const Rgb shadow = At(inShadow.x, inShadow.y);
    EXPECT_LT(shadow.R + shadow.G + shadow.B, plane.R + plane.G + plane.B - 60) << shadow;
    EXPECT_TRUE(Near(At(lit.x, lit.y), plane, 2)) << "the light side of the plane keeps its colour";
    EXPECT_GT(At(200, 150).B, 150) << "the sphere itself is drawn";
}

TEST_F(RenderGui, AGradientBackgroundHasItsFourCornerColours)
{
    VrnDspOglWindowPropsClass &props = View->Props();
    props.GradientBgClr.Value = 1;
    props.TopRightBgClr.Red = 250, props.TopRightBgClr.Green = 0, props.TopRightBgClr.Blue = 0;
    props.BotLeftBgClr.Red = 0, props.BotLeftBgClr.Green = 250, props.BotLeftBgClr.Blue = 0;
    props.BotRightBgClr.Red = 0, props.BotRightBgClr.Green = 0, props.BotRightBgClr.Blue = 250;
    RenderAndGrab();
    Screenshot("gradient_background");
    EXPECT_TRUE(Near(At(6, 6), kBackground, 16)) << At(6, 6);
    EXPECT_TRUE(Near(At(393, 6), {250, 0, 0}, 16)) << At(393, 6);
    EXPECT_TRUE(Near(At(6, 293), {0, 250, 0}, 16)) << At(6, 293);
    EXPECT_TRUE(Near(At(393, 293), {0, 0, 250}, 16)) << At(393, 293);
}

TEST_F(RenderGui, ProjectionAndCameraFollowTheViewsProperties)
{
    View->Render();
    VrnDspOglWindowPropsClass &props = View->Props();
    props.Persp.Value = 1;
    props.PerspAngle.Value = 45.0;
    props.ClipPlnNear.Value = 0.5;
    props.ClipPlnFar.Value = 20.0;
    float m[16];
    View->GetProjectionMatrix(m);
    const double t = std::tan(22.5 * 3.14159265358979323846 / 180.0);
    EXPECT_NEAR(m[0], 1.0 / t / (400.0 / 300.0), 1e-5);
    EXPECT_NEAR(m[5], 1.0 / t, 1e-5);
    EXPECT_NEAR(m[10], 20.5 / -19.5, 1e-5);
    EXPECT_NEAR(m[11], 2 * 20 * 0.5 / -19.5, 1e-5);
    EXPECT_EQ(m[14], -1.0f);
    double d[16];
    View->GetProjectionMatrixD(d);
    EXPECT_NEAR(d[4 * 3 + 2], m[2 * 4 + 3], 1e-6) << "the kernel layout is the transpose";

    VrnDspCameraParamsStruct camera = VrnDspCameraParamsDefault();
    camera.EyePos[0] = 2, camera.EyePos[1] = 1, camera.EyePos[2] = 4;
    camera.LookAt[0] = 0.5, camera.LookAt[1] = 0, camera.LookAt[2] = 0;
    camera.UpVec[0] = 0, camera.UpVec[1] = 0, camera.UpVec[2] = 1;
    camera.FieldOfView = 30.0;
    camera.Perspective = 2; // neither 0 nor 1: SetCamera makes it orthographic
    View->SetCamera(camera);
    EXPECT_FALSE(props.Persp.GetValue());
    VrnDspCameraParamsStruct back;
    View->GetCamera(&back);
    EXPECT_EQ(back.Kind, 1);
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(back.EyePos[i], camera.EyePos[i], 1e-5);
        EXPECT_NEAR(back.LookAt[i], camera.LookAt[i], 1e-6);
    }
    const double sight[3] = {back.EyePos[0] - back.LookAt[0], back.EyePos[1] - back.LookAt[1],
                             back.EyePos[2] - back.LookAt[2]};
    EXPECT_NEAR(sight[0] * back.UpVec[0] + sight[1] * back.UpVec[1] + sight[2] * back.UpVec[2],
                0.0, 1e-5);
    EXPECT_DOUBLE_EQ(back.FieldOfView, 30.0);
    EXPECT_EQ(back.Factor, 1.0);
    EXPECT_EQ(back.Size, 0.5);
    camera.Perspective = 1;
    View->SetCamera(camera);
    camera.Perspective = 2;
    camera.NearClip = 1.0;
    View->SetCameraAndClipping(camera);
    EXPECT_TRUE(props.Persp.GetValue()) << "an unknown kind leaves the projection as it was";
    EXPECT_EQ(props.ClipPlnNear.GetValue(), 1.0);
}

TEST_F(RenderGui, AntiAliasingPassesKeepThePicture)
{
    View->Props().AntiAlias.Value = 4;
    RenderAndGrab();
    Screenshot("anti_aliased");
    // With or without an accumulation buffer the picture stays the same;
    // without one the status line says so.
    EXPECT_GT(At(200, 150).B, 200) << At(200, 150);
    EXPECT_TRUE(Near(At(10, 10), kBackground, 2)) << At(10, 10);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    GLint accumulation = 0;
    glGetIntegerv(GL_ACCUM_RED_BITS, &accumulation);
    bool told = false;
    for (const auto &status : Frame->Statuses)
        told = told || status.second.find("accumulation buffer") != std::string::npos;
    EXPECT_EQ(told, accumulation == 0);
}

TEST_F(RenderGui, AFrameIsSkippedWhileTheSceneMutexIsHeld)
{
    int primitives = 0;
    {
        std::lock_guard<std::mutex> animation(Frame->SceneMutex());
        View->Render(&primitives);
    }
    EXPECT_EQ(primitives, 0);
    View->Render(&primitives);
    EXPECT_GT(primitives, 0);
}

} // namespace

// GL draws into the view's own X window: it must be as large as the client
// area the viewport and the pick coordinates are made from, or the picture's
// right and top edges are cut off and picks land beside the pointer.
TEST_F(RenderGui, TheDrawableIsAsLargeAsTheClientArea)
{
    int width = 0, height = 0;
    ASSERT_TRUE(VrnDspXWindowSize(wxGetDisplay(), View->GetXWindow(), &width, &height));
    EXPECT_EQ(wxSize(width, height), View->GetClientSize());
    EXPECT_EQ(View->GetClientSize(), wxSize(400, 300));
}
