// Textures and movie textures on a face, drawn by the fixed-function renderer.
#include "RenderGuiSupport.h"

#include <gif_lib.h>
#include <png.h>

#include <cstring>

#include "VrnDspAnimatable.h"

namespace
{

// 2 x 2 pixels, rows from the top: blue, white; red, green.
const unsigned char kQuadrants[] = {0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0};

bool WritePng(const std::string &Path, const unsigned char *Pixels, int Width, int Height)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = Width;
    image.height = Height;
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, Path.c_str(), 0, Pixels, 0, nullptr) != 0;
}

double AnimationNow = 0.0;
double AnimationClock()
{
    return AnimationNow;
}

class TextureGui : public ViewGuiTest
{
  protected:
    // A white square surface facing the viewer, u along x and v along y.
    VrnDspDbObjectClass *AddTexturedSquare()
    {
        VrnDspDbObjectClass *square =
            AddSolid(VPGenSrfObject("Square", CagdPrimPlaneSrf(-1, -1, 1, 1, 0), nullptr), 255, 255, 255);
        square->OglProps.Edit().DrwSIsos.Value = 0;
        return square;
    }
    Rgb WorldAt(double X, double Y)
    {
        const wxPoint p = Project(X, Y, 0.0);
        return At(p.x, p.y);
    }
    TempFolder Files;
};

TEST_F(TextureGui, AnImageTextureCoversTheFaceTheRightWayUp)
{
    const std::string path = Files.Path + "/quadrants.png";
    ASSERT_TRUE(WritePng(path, kQuadrants, 2, 2));
    VrnDspDbObjectClass *square = AddTexturedSquare();
    AttrIDSetObjectStrAttrib(square->KernelObj, 521, (path + ", S 1 1").c_str());
    RenderAndGrab();
    Screenshot("textured_square");
    EXPECT_TRUE(Near(WorldAt(-0.5, -0.5), {255, 0, 0}, 8)) << WorldAt(-0.5, -0.5);
    EXPECT_TRUE(Near(WorldAt(0.5, -0.5), {0, 255, 0}, 8)) << WorldAt(0.5, -0.5);
    EXPECT_TRUE(Near(WorldAt(-0.5, 0.5), {0, 0, 255}, 8)) << WorldAt(-0.5, 0.5);
    EXPECT_TRUE(Near(WorldAt(0.5, 0.5), {255, 255, 255}, 8)) << WorldAt(0.5, 0.5);
    EXPECT_GT(AttrIDGetObjectIntAttrib(square->KernelObj, 49), 0) << "the GL texture is kept";
}

TEST_F(TextureGui, AMovieTextureShowsTheFrameOfTheAnimationTime)
{
    // Two frames as an uncompressed AVI is too long to write here: a GIF of
    // two frames, red then blue, written through the kernel's reader's library.
    const std::string path = Files.Path + "/clip.gif";
    int error = 0;
    GifFileType *gif = EGifOpenFileName(path.c_str(), false, &error);
    ASSERT_NE(gif, nullptr);
    GifColorType colours[2] = {{255, 0, 0}, {0, 0, 255}};
    ColorMapObject *map = GifMakeMapObject(2, colours);
    EGifPutScreenDesc(gif, 1, 1, 1, 0, map);
    for (GifByteType index : {0, 1}) {
        EGifPutImageDesc(gif, 0, 0, 1, 1, false, nullptr);
        EGifPutLine(gif, &index, 1);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);

    VrnDspDbObjectClass *square = AddTexturedSquare();
    AttrIDSetObjectStrAttrib(square->KernelObj, 508, path.c_str());
    RenderAndGrab();
    EXPECT_TRUE(Near(WorldAt(0.0, 0.0), {255, 0, 0}, 8)) << "no animation: the first frame";

    VrnDspSetAnimationTimeSource(AnimationClock);
    Frame->Playing = true;
    Frame->PlayStart = 0.0;
    Frame->PlayEnd = 2.0;
    AnimationNow = 1.5; // three quarters: the second of two frames
    RenderAndGrab();
    Screenshot("movie_second_frame");
    EXPECT_TRUE(Near(WorldAt(0.0, 0.0), {0, 0, 255}, 8)) << WorldAt(0.0, 0.0);
    AnimationNow = 2.5; // past the end without looping: the last frame stays
    RenderAndGrab();
    EXPECT_TRUE(Near(WorldAt(0.0, 0.0), {0, 0, 255}, 8)) << WorldAt(0.0, 0.0);
    VrnDspSetAnimationTimeSource(nullptr);
}

} // namespace
