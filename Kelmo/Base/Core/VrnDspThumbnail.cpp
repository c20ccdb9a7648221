/*
 * Turns an RGB picture into a small square JPEG written as hexadecimal text. One sampled pixel
 * gives the background colour, the box of pixels that differ from it is widened to a square, and
 * that square is averaged down to the wanted edge. The encoder repeats this with half the edge
 * until the text fits the digit limit. Rows are taken as tightly packed, three bytes per pixel.
 */
#include "VrnDspThumbnail.h"

#include <algorithm>
#include <cstring>

#include "VrnDspConfig.h"
#include "VrnDspHexCodec.h"
#include "VrnDspJpeg.h"

namespace
{

constexpr int kChannels = 3;

struct PixelBox {
    int Left, Top, Right, Bottom; // Right and Bottom exclusive
};

const unsigned char *PixelAt(const unsigned char *Rgb, int Width, int X, int Y)
{
    // Widening to size_t before multiplying keeps large pictures from overflowing int. Pixel (2,
    // 1) of a picture 10 wide starts at byte (10 + 2) * 3 = 36.
    return Rgb + (static_cast<size_t>(Y) * Width + X) * kChannels;
}

bool SameColour(const unsigned char *A, const unsigned char *B)
{
    return std::memcmp(A, B, kChannels) == 0;
}

// The box of the pixels inside the margins that differ from Background; the
// whole inside when none does. Pictures too small for the margins are taken
// whole.
PixelBox ContentBox(const unsigned char *Rgb, int Width, int Height,
                    const unsigned char *Background)
{
    PixelBox inside{0, 0, Width, Height};
    if (Width > 2 * kVrnDspThumbnailMarginColumns && Height > 2 * kVrnDspThumbnailMarginRows)
        inside = {kVrnDspThumbnailMarginColumns, kVrnDspThumbnailMarginRows,
                  Width - kVrnDspThumbnailMarginColumns, Height - kVrnDspThumbnailMarginRows};
    // Starts inside out, so the first differing pixel sets all four sides through min and max. If
    // there is none, Left stays at or beyond Right and the final test picks the whole inside.
    PixelBox content{inside.Right, inside.Bottom, inside.Left, inside.Top};
    for (int y = inside.Top; y < inside.Bottom; y++)
        for (int x = inside.Left; x < inside.Right; x++)
            if (!SameColour(PixelAt(Rgb, Width, x, y), Background)) {
                content.Left = std::min(content.Left, x);
                // One is added because Right and Bottom are exclusive.
                content.Right = std::max(content.Right, x + 1);
                content.Top = std::min(content.Top, y);
                content.Bottom = std::max(content.Bottom, y + 1);
            }
    return content.Left < content.Right ? content : inside;
}

// Averages the source square's pixels that fall into each target pixel
// (at least the nearest one when enlarging).
void ScaleSquare(const unsigned char *Rgb, int Width, int Height, const unsigned char *Background,
                 int SquareLeft, int SquareTop, int Side, int Edge, std::vector<unsigned char> &Out)
{
    Out.assign(static_cast<size_t>(Edge) * Edge * kChannels, 0);
    for (int ty = 0; ty < Edge; ty++) {
        // Row ty covers the source rows from ty * Side / Edge up to the next row's start, without
        // gaps or overlap when shrinking: Side 10 and Edge 4 give the bounds 0, 2, 5, 7, 10. The
        // product is formed in long long so that it can't overflow int.
        const int y0 = static_cast<int>(static_cast<long long>(ty) * Side / Edge);
        // When enlarging, both bounds can coincide: Side 2 and Edge 4 give 0 and 0 for the first
        // row. Forcing one row keeps the pixel count below from being zero.
        const int y1 = std::max(y0 + 1, static_cast<int>((ty + 1LL) * Side / Edge));
        for (int tx = 0; tx < Edge; tx++) {
            const int x0 = static_cast<int>(static_cast<long long>(tx) * Side / Edge);
            const int x1 = std::max(x0 + 1, static_cast<int>((tx + 1LL) * Side / Edge));
            unsigned long long sum[kChannels] = {0, 0, 0};
            for (int sy = y0; sy < y1; sy++)
                for (int sx = x0; sx < x1; sx++) {
                    const int x = SquareLeft + sx, y = SquareTop + sy;
                    // The square may stick out of the picture, as it is the content box widened to
                    // its longer side. Positions outside count as background.
                    const bool inPicture = x >= 0 && x < Width && y >= 0 && y < Height;
                    const unsigned char *pixel = inPicture ? PixelAt(Rgb, Width, x, y) : Background;
                    for (int c = 0; c < kChannels; c++)
                        sum[c] += pixel[c];
                }
            const unsigned long long count =
                static_cast<unsigned long long>(y1 - y0) * static_cast<unsigned long long>(x1 - x0);
            unsigned char *target = &Out[(static_cast<size_t>(ty) * Edge + tx) * kChannels];
            // Adding half the count rounds to nearest: a sum of 7 over 2 pixels gives 4, not 3.
            for (int c = 0; c < kChannels; c++)
                target[c] = static_cast<unsigned char>((sum[c] + count / 2) / count);
        }
    }
}

} // namespace

std::vector<unsigned char> VrnDspThumbnailSquare(const unsigned char *Rgb, int Width, int Height,
                                                 int Edge)
{
    std::vector<unsigned char> square;
    if (Rgb == nullptr || Width <= 0 || Height <= 0 || Edge <= 0)
        return square;
    unsigned char background[kChannels];
    // The sample is the first pixel inside the margins; the min calls keep it within pictures
    // smaller than that.
    std::memcpy(background,
                PixelAt(Rgb, Width, std::min(kVrnDspThumbnailMarginColumns, Width - 1),
                        std::min(kVrnDspThumbnailMarginRows, Height - 1)),
                kChannels);
    const PixelBox content = ContentBox(Rgb, Width, Height, background);
    const int contentWidth = content.Right - content.Left;
    const int contentHeight = content.Bottom - content.Top;
    const int side = std::max(contentWidth, contentHeight);
    // Centres the content along its shorter side. A box 10 wide and 5 high at Top 20 gets side 10
    // and top 18, with the odd row left over at the bottom. Left and top may become negative.
    const int left = content.Left - (side - contentWidth) / 2;
    const int top = content.Top - (side - contentHeight) / 2;
    ScaleSquare(Rgb, Width, Height, background, left, top, side,
                std::min(Edge, kVrnDspThumbnailMaxEdge), square);
    return square;
}

std::optional<std::string> VrnDspEncodeThumbnail(const unsigned char *Rgb, int Width, int Height,
                                                 int Edge, int Quality)
{
    // A picture of one pixel shows nothing of the scene: the smallest edge is 2.
    for (int edge = std::min(Edge, kVrnDspThumbnailMaxEdge); edge >= 2; edge /= 2) {
        // Each round scales the original pixels again, so losses from a larger attempt don't add
        // up.
        const std::vector<unsigned char> square = VrnDspThumbnailSquare(Rgb, Width, Height, edge);
        // An empty square means unusable input, which a smaller edge would not change.
        if (square.empty())
            return std::nullopt;
        const std::vector<unsigned char> jpeg =
            VrnDspJpegEncodeRGB(square.data(), edge, edge, Quality);
        if (jpeg.empty())
            return std::nullopt;
        // Each byte becomes two digits, so the length is known before anything is encoded.
        if (2 * jpeg.size() <= kVrnDspThumbnailMaxHexDigits)
            return VrnDspHexEncode(jpeg.data(), jpeg.size());
    }
    // Reached when the edge asked for is below 2 or when even the smallest picture tried is too
    // long.
    return std::nullopt;
}

std::optional<std::string> VrnDspEncodeSceneIconFromPixels(const unsigned char *Rgb, int Width,
                                                           int Height)
{
    const VrnDspThumbnailSetting setting = VrnDspConfigThumbnailSetting();
    return VrnDspEncodeThumbnail(Rgb, Width, Height, setting.Edge, setting.Quality);
}
