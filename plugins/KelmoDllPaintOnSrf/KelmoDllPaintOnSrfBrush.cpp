// The brush's resampling, shear, stamp and the stroke's pixels.
#include "KelmoDllPaintOnSrfBrush.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

double Length(const double V[3])
{
    return std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]);
}

} // namespace

// Integer line walk that uses no division. From (0, 0) to (4, 2) the error starts at 0 and the
// pixels are (0,0), (1,0), (2,1), (3,1), (4,2). When both ends coincide, major is 0 and the single
// pixel is still returned.
std::vector<std::array<int, 2>> RasterLine(int X0, int Y0, int X1, int Y1)
{
    std::vector<std::array<int, 2>> pixels;
    const bool alongX = std::abs(X1 - X0) > std::abs(Y1 - Y0);
    // Walk from the smaller major coordinate.
    if ((alongX && X0 > X1) || (!alongX && Y0 > Y1)) {
        // Both coordinates swap together, so the line stays the same and only its order reverses.
        // A caller that needs the stroke's direction can't take it from the result.
        std::swap(X0, X1);
        std::swap(Y0, Y1);
    }
    const int major = alongX ? X1 - X0 : Y1 - Y0;
    const int minor = alongX ? Y1 - Y0 : X1 - X0;
    const int step = minor < 0 ? -1 : 1;
    const int dMinor = std::abs(minor);
    int error = 2 * dMinor - major;
    int m = alongX ? Y0 : X0;
    for (int i = 0; i <= major; i++) {
        pixels.push_back(alongX ? std::array<int, 2>{X0 + i, m} : std::array<int, 2>{m, Y0 + i});
        // A positive error means the line has passed the midpoint to the next minor pixel. The
        // test follows the push, so the step applies from the next pixel on.
        if (error > 0) {
            m += step;
            error -= 2 * major;
        }
        error += 2 * dMinor;
    }
    return pixels;
}

void ScaleBrush(PaintBrush &Brush, const double Du[3], const double Dv[3], int MaxWidth,
                int MaxHeight)
{
    // The small term keeps a zero derivative from dividing by zero; the factor then reaches about
    // 1e5, which the size clamp below absorbs. The product stays in ScaleX and ScaleY, so a second
    // call on the same brush compounds it.
    Brush.ScaleX = std::fabs(1.0 / (Length(Du) + 1e-5)) * Brush.ScaleX;
    Brush.ScaleY = std::fabs(1.0 / (Length(Dv) + 1e-5)) * Brush.ScaleY;
    // Computed in double and clamped first: the raw size can overflow an int.
    const double w = std::min<double>(Brush.Width * Brush.ScaleX, std::max(1, MaxWidth));
    const double h = std::min<double>(Brush.Height * Brush.ScaleY, std::max(1, MaxHeight));
    const int newW = static_cast<int>(w), newH = static_cast<int>(h);
    // With a zero width or height StampBrush's loops do nothing, and the single zero keeps Data
    // from being empty.
    if (newW <= 0 || newH <= 0 || Brush.Width <= 0 || Brush.Height <= 0) {
        Brush.Width = std::max(newW, 0);
        Brush.Height = std::max(newH, 0);
        Brush.Data.assign(1, 0.0f);
        return;
    }
    std::vector<float> out(static_cast<size_t>(newW) * static_cast<size_t>(newH));
    const float rx = static_cast<float>(Brush.Width) / static_cast<float>(newW);
    const float ry = static_cast<float>(Brush.Height) / static_cast<float>(newH);
    for (int i = 0; i < newH; i++)
        for (int j = 0; j < newW; j++) {
            // Nearest sample, without blending: going from 4 columns to 2 reads columns 0 and 2,
            // from 2 to 4 reads 0, 0, 1, 1. The min keeps float rounding from reading past the
            // last column.
            const int sj = std::min(static_cast<int>(static_cast<float>(j) * rx), Brush.Width - 1);
            const int si = std::min(static_cast<int>(static_cast<float>(i) * ry), Brush.Height - 1);
            out[static_cast<size_t>(j + i * newW)] = Brush.Data[static_cast<size_t>(sj + Brush.Width * si)];
        }
    Brush.Width = newW;
    Brush.Height = newH;
    Brush.Data = std::move(out);
}

void ShearBrush(PaintBrush &Brush, const double Du[3], const double Dv[3], int TexWidth,
                int TexHeight)
{
    const double lu = Length(Du) + 1e-5, lv = Length(Dv) + 1e-5;
    const double c = (Du[0] * Dv[0] + Du[1] * Dv[1] + Du[2] * Dv[2]) / (lv * lu);
    // Perpendicular derivatives need no shear, and a height of 1 would divide by zero in the row
    // shift below.
    if (std::fabs(c) < 1e-5 || Brush.Height <= 1 || Brush.Width <= 0 || TexHeight <= 0)
        return;
    // The extra width, which is also the shift of the farthest row. With Du = (1,0,0), Dv =
    // (1,1,0), a square texture and a width of 10, s is just under 10 and newW is 19.
    const double s = std::fabs(c) * lv * TexWidth / (TexHeight * lu) * Brush.Width;
    const int newW = static_cast<int>(std::min(Brush.Width + s, 4.0 * std::max(TexWidth, 1)));
    if (newW <= 0)
        return;
    std::vector<float> out(static_cast<size_t>(newW) * static_cast<size_t>(Brush.Height), 0.0f);
    for (int i = 0; i < Brush.Height; i++) {
        // The sign of c picks the row that stays put: the last when c is positive, the first when
        // negative. Shifts are thus never negative and the brush only grows to the right.
        const int row = c > 0 ? Brush.Height - 1 - i : i;
        const double shift = row * s / (Brush.Height - 1);
        for (int j = 0; j < Brush.Width; j++) {
            const int to = static_cast<int>(j + shift);
            // Matters when the cap on newW took effect: columns shifted beyond it are dropped.
            if (to >= 0 && to < newW)
                out[static_cast<size_t>(to + i * newW)] = Brush.Data[static_cast<size_t>(j + i * Brush.Width)];
        }
    }
    Brush.Width = newW;
    Brush.Data = std::move(out);
}

// Paint and Base are indexed like Texture.Pixels, so all three must hold 3 * Width * Height bytes.
void StampBrush(PaintImage &Texture, std::vector<unsigned char> &Paint,
                const std::vector<unsigned char> &Base, const PaintBrush &Brush, int X, int Y,
                bool WrapU, bool WrapV, const PaintStroke &Stroke)
{
    const int tw = Texture.Width, th = Texture.Height;
    if (tw <= 0 || th <= 0 || Brush.Data.size() < static_cast<size_t>(Brush.Width) * Brush.Height)
        return;
    const int left = X - Brush.Width / 2, bottom = Y - Brush.Height / 2;
    for (int i = 0; i < Brush.Height; i++)
        for (int j = 0; j < Brush.Width; j++) {
            const int x = left + j, y = bottom + i;
            // The remainder of a negative number is negative in C++, hence the second step: x = -1
            // with tw = 8 gives 7.
            const int tx = ((x % tw) + tw) % tw, ty = ((y % th) + th) % th;
            // Across an open edge the stamp is cut, not wrapped.
            if ((!WrapU && tx != x) || (!WrapV && ty != y))
                continue;
            const float b = Brush.Data[static_cast<size_t>(j + i * Brush.Width)];
            const size_t p = 3 * (static_cast<size_t>(tx) + static_cast<size_t>(ty) * tw);
            for (size_t k = 0; k < 3; k++) {
                // Moves Paint towards the mask colour by the fraction b: 200 towards 0 with b =
                // 0.5 gives 100, and a second stamp gives 50.
                Paint[p + k] = static_cast<unsigned char>(
                    Paint[p + k] + static_cast<int>((static_cast<float>(Stroke.MaskColor[k]) -
                                                     static_cast<float>(Paint[p + k])) * b));
                // Blended afresh from Base, not from the current pixel. With Base 200, Paint 100
                // and Alpha 51 the result is 180; further stamps towards 0 can't take it below
                // 160.
                Texture.Pixels[p + k] = static_cast<unsigned char>(static_cast<int>(
                    (static_cast<float>(Paint[p + k]) - static_cast<float>(Base[p + k])) *
                        static_cast<float>(Stroke.Alpha) / 255.0f +
                    static_cast<float>(Base[p + k])));
            }
        }
}

// The result may lie outside [0, Size), so that a line drawn to it crosses the seam the short way;
// StampBrush folds it back where the surface closes. With Size 100, Last 95 and Target 5 it is
// 105; with Last 5 and Target 95 it is -5.
int NearestAcrossSeam(int Last, int Target, int Size)
{
    int t = Target;
    if (std::abs(Target - Size - Last) < std::abs(t - Last))
        t = Target - Size;
    if (std::abs(t + Size - Last) < std::abs(t - Last))
        t += Size;
    return t;
}
