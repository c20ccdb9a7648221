/*
 * Draws the tree pictures pixel by pixel on N x N images and derives variants from given icons.
 * Blank supplies a fully transparent canvas, and the shape helpers all end in Dot, which makes the
 * pixels it writes opaque. Later shapes therefore cover earlier ones, and the order of calls
 * decides the picture. The functions that overlay or pale an icon first pass their inputs through
 * VrnDspTreeSizedIcon, which provides the size and alpha channel their loops rely on.
 */
#include "VrnDspTreeIcons.h"

#include <cmath>

#include <wx/bitmap.h>

#include "VrnDspTreeItemInfo.h"

namespace
{

constexpr int N = kVrnDspTreeIconSize;

struct Rgb {
    unsigned char R, G, B;
};

wxImage Blank()
{
    wxImage image(N, N);
    image.InitAlpha();
    // InitAlpha leaves an image without a mask opaque, so the alpha of each pixel has to be
    // cleared here.
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++)
            image.SetAlpha(x, y, 0);
    return image;
}

void Dot(wxImage &Image, int X, int Y, Rgb C)
{
    // wxImage's pixel setters need coordinates inside the image; dropping the others lets a shape
    // run over the edge.
    if (X < 0 || Y < 0 || X >= N || Y >= N)
        return;
    Image.SetRGB(X, Y, C.R, C.G, C.B);
    Image.SetAlpha(X, Y, 255);
}

void Fill(wxImage &Image, int X0, int Y0, int X1, int Y1, Rgb C)
{
    // Both corners are included, so 1 to 6 covers six pixels. Reversed corners draw nothing.
    for (int y = Y0; y <= Y1; y++)
        for (int x = X0; x <= X1; x++)
            Dot(Image, x, y, C);
}

void Frame(wxImage &Image, int X0, int Y0, int X1, int Y1, Rgb C)
{
    Fill(Image, X0, Y0, X1, Y0, C);
    Fill(Image, X0, Y1, X1, Y1, C);
    Fill(Image, X0, Y0, X0, Y1, C);
    Fill(Image, X1, Y0, X1, Y1, C);
}

void Disk(wxImage &Image, double Cx, double Cy, double Radius, Rgb Inner, Rgb Rim)
{
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++) {
            // Distance is taken from the pixel's centre. With centre 8, 8 and radius 6.5, on row 8
            // pixel 12 is 4.53 away and inner, pixel 13 is 5.52 away, beyond 5.5, and rim, and
            // pixel 14 at 6.52 stays undrawn.
            const double d = std::hypot(x + 0.5 - Cx, y + 0.5 - Cy);
            if (d <= Radius - 1.0)
                Dot(Image, x, y, Inner);
            else if (d <= Radius)
                Dot(Image, x, y, Rim);
        }
}

void Line(wxImage &Image, int X0, int Y0, int X1, int Y1, Rgb C)
{
    // One step per pixel of the longer axis leaves no gaps. From 8, 4 to 4, 11 that makes 7 steps,
    // and step 1 lands on x = 7.43, rounded to 7, and y = 5.
    const int steps = std::max(std::abs(X1 - X0), std::abs(Y1 - Y0));
    for (int i = 0; i <= steps; i++) {
        // Equal end points give zero steps; t is then 0 rather than 0 / 0, and a single dot is
        // drawn.
        const double t = steps == 0 ? 0.0 : static_cast<double>(i) / steps;
        Dot(Image, static_cast<int>(std::lround(X0 + t * (X1 - X0))),
            static_cast<int>(std::lround(Y0 + t * (Y1 - Y0))), C);
    }
}

constexpr Rgb kOutline{60, 60, 60};
constexpr Rgb kFolderYellow{240, 200, 80};
constexpr Rgb kFolderLight{250, 225, 130};

wxImage Folder(bool Open, Rgb Body, Rgb Light)
{
    wxImage image = Blank();
    Fill(image, 1, 3, 6, 4, Body);
    Frame(image, 1, 3, 6, 4, kOutline);
    Fill(image, 1, 5, 14, 13, Body);
    Frame(image, 1, 5, 14, 13, kOutline);
    if (Open) {
        // The front is filled row by row with slanting sides: row 8 spans x 5 to 14, row 13 spans
        // 3 to 15. The outlines come afterwards, or this fill would cover them.
        for (int y = 8; y <= 13; y++)
            Line(image, 3 + (13 - y) / 2, y, 15 - (13 - y) / 3, y, Light);
        Line(image, 3, 8, 15, 8, kOutline);
        Line(image, 15, 8, 14, 13, kOutline);
    }
    return image;
}

} // namespace

wxImage VrnDspFixedTreeIcon(int Index)
{
    wxImage image = Blank();
    switch (Index) {
    case kVrnDspImageGeometry:
        Disk(image, 8, 8, 6.5, {70, 130, 220}, {30, 60, 140});
        Disk(image, 6, 6, 2.0, {170, 200, 250}, {120, 160, 240});
        break;
    case kVrnDspImageScriptObject:
        Disk(image, 8, 8, 6.5, {80, 180, 90}, {30, 100, 40});
        Fill(image, 5, 6, 11, 6, {255, 255, 255});
        Fill(image, 5, 9, 11, 9, {255, 255, 255});
        break;
    case kVrnDspImageScene:
        Fill(image, 1, 2, 14, 13, {150, 200, 250});
        Fill(image, 1, 10, 14, 13, {90, 170, 70});
        Disk(image, 11, 5, 2.5, {250, 220, 60}, {230, 180, 30});
        Frame(image, 1, 2, 14, 13, kOutline);
        break;
    case kVrnDspImageGeomRoot:
        image = Folder(false, {120, 160, 230}, {170, 200, 245});
        Disk(image, 8, 9.5, 2.5, {70, 130, 220}, {30, 60, 140});
        break;
    case kVrnDspImageFolder:
        image = Folder(false, kFolderYellow, kFolderLight);
        break;
    case kVrnDspImageFolderOpen:
        image = Folder(true, kFolderYellow, kFolderLight);
        break;
    case kVrnDspImageLight:
        Disk(image, 8, 6, 5.0, {255, 230, 90}, {180, 140, 30});
        Fill(image, 6, 11, 10, 14, {150, 150, 150});
        Frame(image, 6, 11, 10, 14, kOutline);
        break;
    case kVrnDspImageCamera:
        Fill(image, 1, 5, 11, 12, {90, 90, 100});
        Frame(image, 1, 5, 11, 12, kOutline);
        Fill(image, 12, 7, 14, 10, {90, 90, 100});
        Disk(image, 6, 8.5, 2.5, {170, 210, 250}, {40, 40, 40});
        break;
    case kVrnDspImageGrid:
        // The lines fall at 1, 5, 9 and 13 in both directions.
        for (int i = 1; i <= 14; i += 4) {
            Line(image, i, 1, i, 14, {120, 120, 120});
            Line(image, 1, i, 14, i, {120, 120, 120});
        }
        break;
    case kVrnDspImageAxes:
        Line(image, 2, 13, 14, 13, {220, 40, 40});
        Line(image, 2, 13, 2, 1, {40, 170, 40});
        Line(image, 2, 13, 9, 6, {40, 70, 220});
        break;
    // An unknown index yields the blank, fully transparent image.
    default:
        break;
    }
    return image;
}

wxImage VrnDspDependencyIcon()
{
    wxImage image = Blank();
    // The lines come first so that the disks cover their ends.
    Line(image, 8, 4, 4, 11, kOutline);
    Line(image, 8, 4, 12, 11, kOutline);
    Disk(image, 8, 3.5, 3.0, {230, 120, 60}, {150, 60, 20});
    Disk(image, 4, 12.5, 3.0, {70, 130, 220}, {30, 60, 140});
    Disk(image, 12, 12.5, 3.0, {70, 130, 220}, {30, 60, 140});
    return image;
}

wxImage VrnDspTreeSizedIcon(const wxImage &Image)
{
    if (!Image.IsOk())
        return wxImage();
    // Either way the result is a separate image, so callers can write into it without touching the
    // one passed in.
    wxImage sized = Image.GetWidth() == N && Image.GetHeight() == N
                        ? Image.Copy()
                        : Image.Scale(N, N, wxIMAGE_QUALITY_NORMAL);
    // An image without alpha becomes opaque here, or transparent where its mask says so.
    if (!sized.HasAlpha())
        sized.InitAlpha();
    return sized;
}

wxImage VrnDspIconFromXpm(const char *const *Lines)
{
    if (Lines == nullptr)
        return wxImage();
    wxBitmap bitmap(Lines);
    if (!bitmap.IsOk())
        return wxImage();
    return VrnDspTreeSizedIcon(bitmap.ConvertToImage());
}

wxImage VrnDspIconOverFolder(const wxImage &Icon, const wxImage &Folder)
{
    wxImage result = VrnDspTreeSizedIcon(Folder);
    const wxImage icon = VrnDspTreeSizedIcon(Icon);
    // A bad icon leaves the plain folder as the picture, and a bad folder gives an empty image.
    if (!result.IsOk() || !icon.IsOk())
        return result;
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++)
            if (icon.GetAlpha(x, y) >= 128) {
                result.SetRGB(x, y, icon.GetRed(x, y), icon.GetGreen(x, y), icon.GetBlue(x, y));
                // Nothing is blended: the icon's alpha replaces the folder's, so an icon pixel of
                // alpha 200 leaves that spot translucent even over an opaque folder.
                result.SetAlpha(x, y, icon.GetAlpha(x, y));
            }
    return result;
}

wxImage VrnDspPaleIcon(const wxImage &Icon)
{
    wxImage pale = VrnDspTreeSizedIcon(Icon);
    if (!pale.IsOk())
        return pale;
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++) {
            const unsigned char alpha = pale.GetAlpha(x, y);
            // Transparent pixels stay transparent: raising their alpha too
            // would draw a grey square around the icon.
            if (alpha < 128)
                continue;
            // The sums are computed as int, so they cannot wrap: 60 becomes 315 / 2 = 157, and 255
            // stays 255.
            pale.SetRGB(x, y, static_cast<unsigned char>((pale.GetRed(x, y) + 255) / 2),
                        static_cast<unsigned char>((pale.GetGreen(x, y) + 255) / 2),
                        static_cast<unsigned char>((pale.GetBlue(x, y) + 255) / 2));
            // Alpha 128 becomes 192 and 255 becomes 128 + 127 = 255, so the result still fits a
            // byte.
            pale.SetAlpha(x, y, static_cast<unsigned char>(128 + alpha / 2));
        }
    return pale;
}
