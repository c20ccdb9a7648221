// The painter's brush as pure functions on arrays: resampled and sheared
// from the surface's derivatives so that it keeps its shape on the surface,
// stamped into an RGB texture, and moved along a stroke pixel by pixel.
#ifndef KELMO_DLL_PAINT_ON_SRF_BRUSH_H
#define KELMO_DLL_PAINT_ON_SRF_BRUSH_H

#include <array>
#include <vector>

// Grey values in [0, 1], row after row.
struct PaintBrush {
    int Width = 0, Height = 0;
    std::vector<float> Data;
    double ScaleX = 1.0, ScaleY = 1.0;
};

// An RGB texture, 3 bytes per pixel, row 0 first.
struct PaintImage {
    int Width = 0, Height = 0;
    std::vector<unsigned char> Pixels;
};

// The pixels of the line between two pixels, both ends included, along the
// major axis (x when |dx| > |dy|, else y) from its smaller coordinate up.
std::vector<std::array<int, 2>> RasterLine(int X0, int Y0, int X1, int Y1);

// Resized by the relative derivative lengths (Du, Dv divided by their
// averages): the brush shrinks where the surface stretches the texture. Its
// size never exceeds MaxWidth x MaxHeight (near a pole the factor grows
// without bound), nor drops below one value.
void ScaleBrush(PaintBrush &Brush, const double Du[3], const double Dv[3], int MaxWidth,
                int MaxHeight);

// Sheared by the angle between Du and Dv, so that a square brush is a square
// where the parametrisation is skewed. TexWidth / TexHeight is the texture's
// aspect. A brush one pixel high is left alone.
void ShearBrush(PaintBrush &Brush, const double Du[3], const double Dv[3], int TexWidth,
                int TexHeight);

// The colour and opacity of a stroke.
struct PaintStroke {
    std::array<unsigned char, 3> MaskColor = {0, 0, 0};
    double Alpha = 255.0;
};

// Stamps Brush centred at (X, Y) into Texture. Paint accumulates the stroke
// at full strength; Base is the texture as the stroke found it, so Alpha
// caps the stroke's opacity however often its stamps overlap. A stamp wraps
// across the texture's edges where the surface closes (WrapU, WrapV), else
// it is clipped there.
void StampBrush(PaintImage &Texture, std::vector<unsigned char> &Paint,
                const std::vector<unsigned char> &Base, const PaintBrush &Brush, int X, int Y,
                bool WrapU, bool WrapV, const PaintStroke &Stroke);

// The target pixel nearest to Last across one period: Target shifted by
// -Size or +Size when that is strictly nearer.
int NearestAcrossSeam(int Last, int Target, int Size);

#endif
