// The four shading styles drawing a sphere (and boxes) into a real view.
#include "ShaderGuiSupport.h"

#include <unistd.h>

#include <filesystem>
#include <set>
#include <tuple>

#include "misc.h"

namespace
{

const Rgb kBackground = {30, 50, 115};

class Shadings : public ShaderViewTest
{
  protected:
    void Style(int Index) { View->Props().ShadingStyle.Value = Index; }

    // The mean difference between neighbouring pixels (all three channels)
    // in the square of half-size Half around (X, Y): small over smooth
    // shading, large over strokes.
    double LocalContrast(int X, int Y, int Half) const
    {
        double sum = 0.0;
        int n = 0;
        for (int y = Y - Half; y < Y + Half; y++)
            for (int x = X - Half; x < X + Half; x++) {
                const Rgb c = At(x, y), right = At(x + 1, y), below = At(x, y + 1);
                sum += std::abs(c.R - right.R) + std::abs(c.G - right.G) + std::abs(c.B - right.B) +
                       std::abs(c.R - below.R) + std::abs(c.G - below.G) + std::abs(c.B - below.B);
                n++;
            }
        return sum / n;
    }
};

TEST_F(Shadings, CartoonQuantisesTheLightAndOutlinesTheObject)
{
    VrnDspDbObjectClass *sphere = AddSphere(0.0, 0.0, 0.0, 0.6, 0, 0, 255);
    VrnDspOglObjectPropsClass &p = sphere->OglProps.Edit();
    p.CrtnQntLvl.Value = 4.0;
    p.CrtnOtLnSz.Value = 0.04;
    p.CrtnOtLnClr.Red = 255, p.CrtnOtLnClr.Green = 255, p.CrtnOtLnClr.Blue = 0;
    // A light from the upper left, so that the shading varies across the sphere.
    auto *light = dynamic_cast<VrnDspDbObjectLightClass *>(Scene->Lights->Children.front());
    light->Params.Position[0] = -1.0, light->Params.Position[1] = 1.0,
    light->Params.Position[2] = 1.0;
    Style(1);
    RenderAndGrab();
    Screenshot("cartoon_sphere");

    // Across the sphere's middle: the shades of the faces (the outline and
    // the background left out) are at most the levels plus one.
    const wxPoint centre = Project(0.0, 0.0, 0.6);
    const wxPoint right = Project(0.6, 0.0, 0.0);
    const int radius = right.x - centre.x;
    std::set<std::tuple<int, int, int>> shades;
    for (int x = centre.x - radius + 3; x <= centre.x + radius - 3; x++) {
        const Rgb c = At(x, centre.y);
        shades.insert({c.R, c.G, c.B});
    }
    EXPECT_LE(shades.size(), 5u);
    EXPECT_GE(shades.size(), 2u) << "the light does vary across the sphere";
    // Just outside the silhouette lies the outline, and outside that the background.
    const int outline = static_cast<int>(0.04 * radius / 0.6);
    int yellow = 0;
    for (int dx = 1; dx <= outline + 1; dx++)
        yellow += Near(At(right.x + dx, centre.y), {255, 255, 0}, 2) ? 1 : 0;
    EXPECT_GE(yellow, outline - 1) << "outline of about " << outline << " pixels";
    EXPECT_TRUE(Near(At(right.x + outline + 6, centre.y), kBackground, 1));
    EXPECT_FALSE(Near(At(centre.x, centre.y), {255, 255, 0}, 40)) << "no outline over the sphere";
}

TEST_F(Shadings, HatchingDrawsStrokesWhereTheSphereIsShaded)
{
    // A surface: its tessellation carries the texture coordinates the
    // strokes are laid out by. Seen from the side (its poles up and down),
    // lit from the left and the front.
    const int previousType = PrimSetGeneratePrimType(PRIM_TYPE_SURFACE);
    AddSphere(0.0, 0.0, 0.0, 0.8, 0, 0, 255);
    PrimSetGeneratePrimType(previousType);
    gr::CameraRecord &camera = View->Camera();
    camera.EyeOffset[0] = camera.EyeOffset[2] = 0.0f;
    camera.EyeOffset[1] = -3.0f;
    camera.Up[0] = camera.Up[1] = 0.0f;
    camera.Up[2] = 1.0f;
    auto *light = dynamic_cast<VrnDspDbObjectLightClass *>(Scene->Lights->Children.front());
    light->Params.Position[0] = -1.0, light->Params.Position[1] = -1.0,
    light->Params.Position[2] = 0.0;
    RenderAndGrab();
    Screenshot("hatched_sphere_default");
    // Right of the middle the sphere turns away from the light: half tones.
    const wxPoint shaded = Project(0.35, -0.7, 0.0);
    const double plain = LocalContrast(shaded.x, shaded.y, 12);
    Style(2);
    RenderAndGrab();
    Screenshot("hatched_sphere");
    ASSERT_NE(Renderer(), nullptr);
    auto *hatching =
        dynamic_cast<gr::Ogl3ShadingHatching *>(Renderer()->ObjectContext().Shading(2));
    ASSERT_NE(hatching, nullptr);
    EXPECT_TRUE(hatching->HasImages());
    const double hatched = LocalContrast(shaded.x, shaded.y, 12);
    EXPECT_GT(hatched, 5.0 * plain + 10.0) << "contrast " << hatched << " against " << plain;
    // Black strokes on white paper: light pixels and dark pixels both, grey.
    int paper = 0, ink = 0;
    for (int y = shaded.y - 12; y <= shaded.y + 12; y++)
        for (int x = shaded.x - 12; x <= shaded.x + 12; x++) {
            const Rgb c = At(x, y);
            paper += c.R > 180 ? 1 : 0;
            ink += c.R < 90 ? 1 : 0;
            EXPECT_TRUE(std::abs(c.R - c.B) <= 2 && std::abs(c.R - c.G) <= 2) << "grey " << c;
        }
    EXPECT_GT(paper, 20);
    EXPECT_GT(ink, 20);
}

TEST_F(Shadings, HatchingWithoutItsImagesSaysSoAndDrawsLikeDefault)
{
    AddSphere(0.0, 0.0, 0.0, 0.6, 0, 0, 255);
    RenderAndGrab();
    const Rgb plain = At(200, 150);
    // The program finds its data folder in the current folder first: there,
    // one of the six images is missing.
    TempFolder folder;
    const std::filesystem::path images =
        std::filesystem::path(folder.Path) / "KelmoData" / "Auxiliary" / "HatchingShader";
    std::filesystem::create_directories(images);
    char found[512];
    ASSERT_NE(searchpath("KelmoData/Auxiliary/HatchingShader", found), nullptr);
    for (int level = 0; level < 5; level++) {
        const std::string name = "hatching" + std::to_string(level) + ".png";
        std::filesystem::copy_file(std::filesystem::path(found) / name, images / name);
    }
    {
        struct InFolder {
            std::filesystem::path Previous = std::filesystem::current_path();
            explicit InFolder(const std::string &Path) { std::filesystem::current_path(Path); }
            ~InFolder() { std::filesystem::current_path(Previous); }
        } inFolder(folder.Path);
        ReopenView(true);
        Style(2);
        RenderAndGrab();
    }
    Screenshot("hatching_without_images");
    const std::string missing = (images / "hatching5.png").string();
    EXPECT_TRUE(Log.Has("Error reading texture file at " + missing, 2));
    EXPECT_FALSE(
        Log.HasText("Error reading texture file at " + (images / "hatching4.png").string()));
    EXPECT_TRUE(Near(At(200, 150), plain, 2)) << At(200, 150) << " vs " << plain;
}

TEST_F(Shadings, AnUnknownStyleIsReportedOnceAndTheShadingStays)
{
    AddSphere(0.0, 0.0, 0.0, 0.6, 0, 0, 255);
    RenderAndGrab();
    const Rgb plain = At(200, 150);
    Style(4);
    RenderAndGrab();
    RenderAndGrab();
    int reports = 0;
    for (const auto &line : Log.Lines)
        reports += line.first == "Invalid shader choice." && line.second == 2 ? 1 : 0;
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(Near(At(200, 150), plain, 1)) << At(200, 150);
}

class LineDrawing : public Shadings
{
  protected:
    // A plate in front and a box behind it whose right part reaches out.
    void SetUp() override
    {
        Shadings::SetUp();
        if (IsSkipped())
            return;
        Plate = AddBox(-0.8, -0.6, 0.0, 1.0, 200, 200, 200);
        Behind = AddBox(-0.3, -0.3, -1.5, 0.9, 200, 200, 200);
        for (VrnDspDbObjectClass *box : {Plate, Behind}) {
            VrnDspOglObjectPropsClass &p = box->OglProps.Edit();
            p.LnDrwngClr1.Red = 255, p.LnDrwngClr1.Green = 255, p.LnDrwngClr1.Blue = 0;
            p.LnDrwngClr2.Red = 0, p.LnDrwngClr2.Green = 255, p.LnDrwngClr2.Blue = 0;
            p.LnDrwngUseFd.Value = 0;
            p.LnDrwngWdthNr.Value = 10.0; // full width everywhere
            p.LnDrwngWdthFr.Value = 20.0;
            p.LnDrwngLnWdth.Value = 4.0;
        }
        Style(3);
    }
    // The wire colour within Reach pixels of (X, Y), or the background.
    bool WireNear(const wxPoint &At_, Rgb Colour, int Reach) const
    {
        for (int d = -Reach; d <= Reach; d++)
            if (Near(At(At_.x + d, At_.y), Colour, 10) || Near(At(At_.x, At_.y + d), Colour, 10))
                return true;
        return false;
    }
    VrnDspDbObjectClass *Plate = nullptr;
    VrnDspDbObjectClass *Behind = nullptr;
};

TEST_F(LineDrawing, WiresBehindASurfaceTakeTheHiddenColour)
{
    RenderAndGrab();
    Screenshot("line_drawing");
    const Rgb front = {255, 255, 0}, hidden = {0, 255, 0};
    // The rear box's left edge lies behind the plate, its right edge in the
    // open (the view is orthographic).
    const wxPoint covered = Project(-0.3, 0.0, -0.6);
    const wxPoint open = Project(0.6, 0.0, -0.6);
    ASSERT_LT(Project(0.2, 0.0, 1.0).x + 4, open.x) << "the open probe lies right of the plate";
    EXPECT_TRUE(WireNear(covered, hidden, 3)) << At(covered.x, covered.y);
    EXPECT_FALSE(WireNear(covered, front, 3)) << "a hidden wire is not drawn as visible";
    EXPECT_TRUE(WireNear(open, front, 3)) << At(open.x, open.y);
    // The plate's own front edges are visible wires; its face is not painted.
    const wxPoint edge = Project(-0.8, 0.0, 1.0), face = Project(-0.6, -0.45, 1.0);
    EXPECT_TRUE(WireNear(edge, front, 3)) << At(edge.x, edge.y);
    EXPECT_TRUE(Near(At(face.x, face.y), kBackground, 1)) << At(face.x, face.y);
}

TEST_F(LineDrawing, AResizeRebuildsTheFramebufferOnce)
{
    RenderAndGrab();
    ASSERT_NE(Renderer(), nullptr);
    auto *shading =
        dynamic_cast<gr::Ogl3ShadingLineDrawing *>(Renderer()->ObjectContext().Shading(3));
    ASSERT_NE(shading, nullptr);
    EXPECT_EQ(shading->TextureWidth(), 400);
    EXPECT_EQ(shading->TextureHeight(), 300);
    const int before = shading->Rebuilds();
    RenderAndGrab();
    EXPECT_EQ(shading->Rebuilds(), before) << "an unchanged size keeps the framebuffer";
    Frame->SetClientSize(Frame->GetClientSize() + wxSize(40, 20));
    Flush();
    RenderAndGrab();
    RenderAndGrab();
    EXPECT_EQ(shading->Rebuilds(), before + 1);
    EXPECT_EQ(shading->TextureWidth(), 440);
    EXPECT_EQ(shading->TextureHeight(), 320);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
