// The frames of an animated GIF through giflib, composed on the logical
// screen as each frame's disposal asks.
#include <gif_lib.h>

#include <algorithm>
#include <memory>

#include "common/image/image.h"

namespace vorn::image {

namespace {

// Ties the giflib handle to its scope, so the early returns below also release the slurped frames
// and colour maps.
struct GifCloser {
    void operator()(GifFileType *Gif) const
    {
        int error = 0;
        DGifCloseFile(Gif, &error);
    }
};

} // namespace

// Slurps the whole file, then paints the frames one after another on a single canvas and stores a
// full-size copy after each. On success Frames holds at least one image, which lets callers take
// front() without a test.
bool ReadGifFrames(const char *Path, std::vector<Image> &Frames, std::string &Error)
{
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(Path, &error));
    if (!gif) {
        Error = GifErrorString(error) != nullptr ? GifErrorString(error) : "cannot open the GIF";
        return false;
    }
    if (DGifSlurp(gif.get()) != GIF_OK) {
        Error = GifErrorString(gif->Error) != nullptr ? GifErrorString(gif->Error) : "damaged GIF";
        return false;
    }
    const int width = gif->SWidth, height = gif->SHeight;
    if (!SizeAcceptable(width, height) || gif->ImageCount < 1) {
        Error = "GIF without frames or of an unsupported size";
        return false;
    }
    Image canvas;
    canvas.Width = width;
    canvas.Height = height;
    canvas.Pixels.assign(static_cast<size_t>(width) * height * 3, 0);
    // The canvas starts in the background colour when the global map has that entry, otherwise it
    // stays black.
    if (const ColorMapObject *map = gif->SColorMap; map != nullptr && gif->SBackGroundColor < map->ColorCount) {
        const GifColorType &c = map->Colors[gif->SBackGroundColor];
        for (size_t i = 0; i < canvas.Pixels.size(); i += 3)
            canvas.Pixels[i] = c.Red, canvas.Pixels[i + 1] = c.Green, canvas.Pixels[i + 2] = c.Blue;
    }
    const Image background = canvas;
    Frames.clear();
    for (int f = 0; f < gif->ImageCount; f++) {
        const SavedImage &saved = gif->SavedImages[f];
        const GifImageDesc &desc = saved.ImageDesc;
        // A frame's own colour map takes precedence over the global one.
        const ColorMapObject *map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
        if (map == nullptr || saved.RasterBits == nullptr) {
            Error = "GIF frame without colours";
            return false;
        }
        GraphicsControlBlock control{};
        // A frame may have no graphics control extension. The call below then leaves these
        // defaults in place: no transparent index, and no disposal, so the canvas carries over to
        // the next frame.
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif.get(), f, &control);
        // Taken before the frame is painted, because DISPOSE_PREVIOUS has to bring back exactly
        // this state.
        const Image before = canvas;
        for (int y = 0; y < desc.Height; y++) {
            const int cy = desc.Top + y;
            if (cy < 0 || cy >= height)
                continue;
            for (int x = 0; x < desc.Width; x++) {
                const int cx = desc.Left + x;
                const int index = saved.RasterBits[static_cast<size_t>(y) * desc.Width + x];
                // Skipped pixels keep what earlier frames left on the canvas. The bounds tests are
                // needed because a frame's rectangle may reach past the logical screen, and the
                // index test because a map can have fewer entries than the raster's byte values.
                if (cx < 0 || cx >= width || index == control.TransparentColor || index >= map->ColorCount)
                    continue;
                unsigned char *p = &canvas.Pixels[(static_cast<size_t>(cy) * width + cx) * 3];
                p[0] = map->Colors[index].Red;
                p[1] = map->Colors[index].Green;
                p[2] = map->Colors[index].Blue;
            }
        }
        // The copy is stored before disposal, which affects only what the next frame is painted
        // over.
        Frames.push_back(canvas);
        if (control.DisposalMode == DISPOSE_BACKGROUND)
            canvas = background;
        else if (control.DisposalMode == DISPOSE_PREVIOUS)
            canvas = before;
    }
    return true;
}

} // namespace vorn::image
