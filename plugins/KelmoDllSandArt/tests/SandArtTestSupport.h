// What the sand-art tests share: a scratch folder, images written as binary
// PPM (rows from the picture's top), and a data folder with masks and the
// cursor file as the function reads them.
#ifndef SAND_ART_TEST_SUPPORT_H
#define SAND_ART_TEST_SUPPORT_H

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "KelmoHarnessScratch.h"

// Files of a test in a folder of their own.
struct SandScratch : KelmoHarnessScratchDir {
    SandScratch() : KelmoHarnessScratchDir("kelmo-sand") {}
};

// Grey level 0..255 of pixel (Col, Row), Row 0 the picture's top.
using SandPixels = std::function<int(int Col, int Row)>;

inline std::string SandWritePpm(const std::string &Path, int Width, int Height, const SandPixels &Grey)
{
    std::filesystem::create_directories(std::filesystem::path(Path).parent_path());
    FILE *f = std::fopen(Path.c_str(), "wb");
    std::fprintf(f, "P6\n%d %d\n255\n", Width, Height);
    for (int r = 0; r < Height; r++)
        for (int c = 0; c < Width; c++) {
            const unsigned char v = static_cast<unsigned char>(Grey(c, r));
            const unsigned char rgb[3] = {v, v, v};
            std::fwrite(rgb, 1, 3, f);
        }
    std::fclose(f);
    return Path;
}

// The shipped cursor file, for data folders of tests.
inline std::string SandShippedAuxiliary()
{
    return std::string(KELMO_PLUGIN_TEST_DATA) + "/../../../KelmoData/Auxiliary";
}

#endif

