// Offsets of voxel models: morphological growth (dilation) and shrinking
// (erosion) by a ball of a whole number of voxels, of the solid voxels (black
// and white) or of every channel's levels (grey).
#include "vmdl.h"
#include "common/exception_guard.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace
{

// The channels of a pixel type: byte or float, and how many.
struct Channels {
    bool Float;
    int Count;
};

bool ChannelsOf(int PixelType, Channels &Out)
{
    const int width = (PixelType >> 12) & 0xff, size = VMDL_VXL_PIXEL_SIZE(PixelType);
    if ((width != 1 && width != 4) || size <= 0 || size % width != 0) {
        VornMdlFatalError(CAGD_ERR_UNSUPPORT_PT);
        return false;
    }
    Out = {width == 4, size / width};
    return true;
}

double Read(const unsigned char *P, const Channels &C, int Ch)
{
    if (!C.Float)
        return P[Ch];
    float f;
    std::memcpy(&f, P + 4 * Ch, sizeof f);
    return f;
}

void Write(unsigned char *P, const Channels &C, int Ch, double V)
{
    if (!C.Float) {
        P[Ch] = static_cast<unsigned char>(std::clamp(V, 0.0, 255.0));
        return;
    }
    const float f = static_cast<float>(V);
    std::memcpy(P + 4 * Ch, &f, sizeof f);
}

// The ball of radius |Dist| voxels (Euclidean) as offsets.
std::vector<std::array<int, 3>> Ball(int R)
{
    std::vector<std::array<int, 3>> ball;
    for (int k = -R; k <= R; ++k)
        for (int j = -R; j <= R; ++j)
            for (int i = -R; i <= R; ++i)
                if (i * i + j * j + k * k <= R * R)
                    ball.push_back({i, j, k});
    return ball;
}

// Grey: every channel takes the largest (growing) or smallest (shrinking)
// value within the ball, voxels outside the grid not counted. Black and
// white: a voxel is solid when a channel is non-zero; solid voxels of the
// result hold the full value (255 per byte, 1 per float) in every channel.
VMdlVoxelVModelStruct *Offset(const VMdlVoxelVModelStruct *In, int Dist, bool Grey)
{
    Channels ch;
    if (In == nullptr || In->Data == nullptr) {
        VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    if (!ChannelsOf(In->PixelType, ch))
        return nullptr;
    const int r = Dist < 0 ? -Dist : Dist;
    if (r > 64) {
        VornMdlFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    VMdlVoxelVModelStruct *out = VMdlVoxelVModelNew(In->PixelType, In->Size, In->Min, In->Max);
    if (out == nullptr)
        return nullptr;
    const int nx = In->Size[0], ny = In->Size[1], nz = In->Size[2];
    const size_t pixel = static_cast<size_t>(VMDL_VXL_PIXEL_SIZE(In->PixelType));
    const auto at = [&](auto *Data, int x, int y, int z) {
        return Data + ((static_cast<size_t>(z) * ny + y) * nx + x) * pixel;
    };
    const auto solid = [&](int x, int y, int z) {
        const unsigned char *p = at(In->Data, x, y, z);
        for (int c = 0; c < ch.Count; ++c)
            if (Read(p, ch, c) != 0.0)
                return true;
        return false;
    };
    const std::vector<std::array<int, 3>> ball = Ball(r);
    const bool grow = Dist >= 0;
    const double full = ch.Float ? 1.0 : 255.0;
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x) {
                unsigned char *dst = at(out->Data, x, y, z);
                if (Grey) {
                    for (int c = 0; c < ch.Count; ++c) {
                        double v = Read(at(In->Data, x, y, z), ch, c);
                        for (const auto &o : ball) {
                            const int px = x + o[0], py = y + o[1], pz = z + o[2];
                            if (px < 0 || py < 0 || pz < 0 || px >= nx || py >= ny || pz >= nz)
                                continue;
                            const double w = Read(at(In->Data, px, py, pz), ch, c);
                            v = grow ? std::max(v, w) : std::min(v, w);
                        }
                        Write(dst, ch, c, v);
                    }
                    continue;
                }
                // Growing: solid when any voxel of the ball is; shrinking:
                // when every one is (outside the grid is empty).
                bool on = !grow;
                for (const auto &o : ball) {
                    const int px = x + o[0], py = y + o[1], pz = z + o[2];
                    const bool inside = px >= 0 && py >= 0 && pz >= 0 && px < nx && py < ny && pz < nz;
                    const bool s = inside && solid(px, py, pz);
                    if (grow && s) {
                        on = true;
                        break;
                    }
                    if (!grow && !s) {
                        on = false;
                        break;
                    }
                }
                if (on)
                    for (int c = 0; c < ch.Count; ++c)
                        Write(dst, ch, c, full);
            }
    return out;
}

} // namespace

extern "C" {

VMdlVoxelVModelStruct *VMdlVxlVoxelOffsetBW(const VMdlVoxelVModelStruct *VxlModel, int Dist)
try {
    return Offset(VxlModel, Dist, false);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VMdlVoxelVModelStruct *VMdlVxlVoxelOffsetGray(const VMdlVoxelVModelStruct *VxlModel, int Dist)
try {
    return Offset(VxlModel, Dist, true);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
