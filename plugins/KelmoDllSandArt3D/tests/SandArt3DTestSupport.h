// What the sand-art 3D tests share: colour masks written as binary PPM and
// flat meshes of triangles facing up (toward the falling sand) or down.
#ifndef SAND_ART_3D_TEST_SUPPORT_H
#define SAND_ART_3D_TEST_SUPPORT_H

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "prim.h"
#include "vp.h"

// Red and green 0..255 of pixel (Col, Row), Row 0 the picture's top.
struct SandRG {
    int Red, Green;
};
using SandColourPixels = std::function<SandRG(int Col, int Row)>;

inline std::string SandWriteColourPpm(const std::string &Path, int Width, int Height, const SandColourPixels &At)
{
    std::filesystem::create_directories(std::filesystem::path(Path).parent_path());
    FILE *f = std::fopen(Path.c_str(), "wb");
    std::fprintf(f, "P6\n%d %d\n255\n", Width, Height);
    for (int r = 0; r < Height; r++)
        for (int c = 0; c < Width; c++) {
            const SandRG p = At(c, r);
            const unsigned char rgb[3] = {static_cast<unsigned char>(p.Red), static_cast<unsigned char>(p.Green), 0};
            std::fwrite(rgb, 1, 3, f);
        }
    std::fclose(f);
    return Path;
}

// A triangle at the given corners whose normal points up (Up) or down,
// put in front of List.
inline VPPolygonStruct *SandTriangle(const double A[3], const double B[3], const double C[3], bool Up,
                                     VPPolygonStruct *List)
{
    const double in[3] = {(A[0] + B[0] + C[0]) / 3, (A[1] + B[1] + C[1]) / 3,
                          (A[2] + B[2] + C[2]) / 3 + (Up ? -1.0 : 1.0)};
    return PrimGenPolygon3Vrtx(A, B, C, in, nullptr, List);
}

// The rectangle [X0, X1] x [Y0, Y1] at height Z in Nx x Ny cells of two
// triangles each (diagonals all one way), facing up; put in front of List.
inline VPPolygonStruct *SandFlatGrid(double X0, double X1, int Nx, double Y0, double Y1, int Ny, double Z,
                                     VPPolygonStruct *List = nullptr)
{
    auto x = [&](int I) { return X0 + (X1 - X0) * I / Nx; };
    auto y = [&](int J) { return Y0 + (Y1 - Y0) * J / Ny; };
    for (int j = 0; j < Ny; j++)
        for (int i = 0; i < Nx; i++) {
            const double p00[3] = {x(i), y(j), Z}, p10[3] = {x(i + 1), y(j), Z}, p01[3] = {x(i), y(j + 1), Z},
                         p11[3] = {x(i + 1), y(j + 1), Z};
            List = SandTriangle(p00, p10, p11, true, List);
            List = SandTriangle(p00, p11, p01, true, List);
        }
    return List;
}

#endif
