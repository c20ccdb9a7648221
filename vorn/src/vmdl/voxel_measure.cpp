// Volume and boundary area of voxel models: a voxel is inside when the value
// of its first channel reaches the level.
#include <cstring>

#include "vmdl.h"

namespace
{

bool IsFloatPixel(int PixelType) { return (PixelType & 0xf000) == 0x4000; }

// The first channel of voxel (x, y, z): 0..255 for bytes, the float itself.
double VoxelValue(const VMdlVoxelVModelStruct *Vxl, int X, int Y, int Z)
{
    const size_t pixel = VMDL_VXL_PIXEL_SIZE(Vxl->PixelType);
    const size_t index =
        (static_cast<size_t>(Z) * Vxl->Size[1] + static_cast<size_t>(Y)) * Vxl->Size[0] + X;
    const unsigned char *p = Vxl->Data + index * pixel;
    if (IsFloatPixel(Vxl->PixelType)) {
        float value;
        std::memcpy(&value, p, sizeof(value));
        return value;
    }
    return *p;
}

// The level in the middle of the value range.
double DefaultLevel(const VMdlVoxelVModelStruct *Vxl)
{
    return IsFloatPixel(Vxl->PixelType) ? 0.5 : 127.5;
}

bool Valid(const VMdlVoxelVModelStruct *Vxl)
{
    if (Vxl == nullptr || Vxl->Data == nullptr || Vxl->Size[0] <= 0 || Vxl->Size[1] <= 0 ||
        Vxl->Size[2] <= 0) {
        VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
        return false;
    }
    return true;
}

struct Cell {
    double Edge[3];
};

Cell CellOf(const VMdlVoxelVModelStruct *Vxl)
{
    Cell c;
    for (int k = 0; k < 3; ++k)
        c.Edge[k] = (Vxl->Max[k] - Vxl->Min[k]) / Vxl->Size[k];
    return c;
}

} // namespace

extern "C" {

double VMdlVxlVolumeVxlVMdl(const VMdlVoxelVModelStruct *Vxl)
{
    if (!Valid(Vxl))
        return 0.0;
    const double level = DefaultLevel(Vxl);
    size_t inside = 0;
    for (int z = 0; z < Vxl->Size[2]; ++z)
        for (int y = 0; y < Vxl->Size[1]; ++y)
            for (int x = 0; x < Vxl->Size[0]; ++x)
                inside += VoxelValue(Vxl, x, y, z) >= level;
    const Cell c = CellOf(Vxl);
    return static_cast<double>(inside) * c.Edge[0] * c.Edge[1] * c.Edge[2];
}

double VMdlVxlAreaVxlVMdl(const VMdlVoxelVModelStruct *Vxl, double Level)
{
    if (!Valid(Vxl))
        return 0.0;
    const Cell c = CellOf(Vxl);
    const double faceArea[3] = {c.Edge[1] * c.Edge[2], c.Edge[0] * c.Edge[2],
                                c.Edge[0] * c.Edge[1]};
    auto in = [&](int x, int y, int z) {
        if (x < 0 || y < 0 || z < 0 || x >= Vxl->Size[0] || y >= Vxl->Size[1] || z >= Vxl->Size[2])
            return false;
        return VoxelValue(Vxl, x, y, z) >= Level;
    };
    double area = 0.0;
    // Every face between an inside voxel and an outside one (or the outside of
    // the block) counts once.
    for (int z = 0; z < Vxl->Size[2]; ++z)
        for (int y = 0; y < Vxl->Size[1]; ++y)
            for (int x = 0; x < Vxl->Size[0]; ++x) {
                if (!in(x, y, z))
                    continue;
                area += faceArea[0] * (!in(x - 1, y, z) + !in(x + 1, y, z));
                area += faceArea[1] * (!in(x, y - 1, z) + !in(x, y + 1, z));
                area += faceArea[2] * (!in(x, y, z - 1) + !in(x, y, z + 1));
            }
    return area;
}

} // extern "C"
