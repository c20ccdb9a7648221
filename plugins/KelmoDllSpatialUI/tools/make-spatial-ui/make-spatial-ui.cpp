// Writes the spatial user interface's shipped data below an auxiliary
// folder: SpatialUI/SpatialUIConfig.cfg (the four menus, naming functions by
// string id), SpatialUI/IconDisk.vtd (the disk every icon is drawn on, with
// UV values for its picture) and SpatialUI/Icons/icon_<name>_{inactive,
// highlight}.ppm (a label on a coloured disk).
//   make-spatial-ui <auxiliary folder>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "geom.h"
#include "prim.h"
#include "vp.h"

namespace
{

struct Icon {
    const char *Name;
    const char *Func;
    const char *Place;
    const char *Label; // up to three characters
};
struct Menu {
    const char *Name;
    std::vector<Icon> Icons;
};

const std::vector<Menu> kMenus = {
    {"Default",
     {{"sphere", "VRN_MDLR_PRIM_SPHERE", "Top", "SPH"},
      {"box", "VRN_MDLR_PRIM_BOX", "Top", "BOX"},
      {"sketch", "VRN_MDLR_CRV_SKTCH", "Top", "SKT"},
      {"circle", "VRN_MDLR_CRV_CNTR_RAD_CIRCLE", "Top", "CIR"},
      {"interpolate", "VRN_MDLR_CRV_INTERPOL", "Top", "INT"},
      {"delete", "SPATIAL_UI_DELETE", "Bottom", "DEL"}}},
    {"Solids",
     {{"deform", "VRN_MDLR_DEFORM_GEOM_3D", "Top", "DEF"},
      {"mesh_edit", "VRN_MDLR_POLY_MESH_EDIT", "Top", "MSH"},
      {"duplicate", "VRN_MDLR_OBJ_DUPLICATE", "Top", "DUP"},
      {"mirror", "VRN_MDLR_OBJ_MIRROR", "Top", "MIR"},
      {"delete", "SPATIAL_UI_DELETE", "Bottom", "DEL"}}},
    {"Curves",
     {{"sweep", "VRN_MDLR_SRF_SWEEP", "Top", "SWP"},
      {"extrude", "VRN_MDLR_SRF_EXTRUDE", "Top", "EXT"},
      {"loft", "VRN_MDLR_SRF_FROM_CRVS", "Top", "LFT"},
      {"duplicate", "VRN_MDLR_OBJ_DUPLICATE", "Top", "DUP"},
      {"delete", "SPATIAL_UI_DELETE", "Bottom", "DEL"}}},
    {"Constraints",
     {{"const_axis", "AXIS", "Left", "AXS"},
      {"const_grid", "GRID", "Left", "GRD"},
      {"const_2D", "2D", "Left", "2D"}}},
};

// A 3 x 5 font of the labels' characters, rows top down.
const std::map<char, const char *> kFont = {
    {'A', "010101111101101"}, {'B', "110101110101110"}, {'C', "011100100100011"},
    {'D', "110101101101110"}, {'E', "111100110100111"}, {'F', "111100110100100"},
    {'G', "011100101101011"}, {'H', "101101111101101"}, {'I', "111010010010111"},
    {'K', "101101110101101"}, {'L', "100100100100111"}, {'M', "101111111101101"},
    {'N', "110101101101101"}, {'O', "010101101101010"}, {'P', "110101110100100"},
    {'R', "110101110101101"}, {'S', "011100010001110"}, {'T', "111010010010010"},
    {'U', "101101101101111"}, {'W', "101101111111101"}, {'X', "101101010101101"},
    {'Y', "101101010010010"}, {'2', "110001010100111"},
};

constexpr int kSize = 48;
constexpr int kScale = 3;

bool WritePicture(const std::string &Path, const char *Label, bool Highlight)
{
    const unsigned char fill[3] = {static_cast<unsigned char>(Highlight ? 240 : 64),
                                   static_cast<unsigned char>(Highlight ? 160 : 112),
                                   static_cast<unsigned char>(Highlight ? 32 : 160)};
    const unsigned char ink[3] = {static_cast<unsigned char>(Highlight ? 32 : 255),
                                  static_cast<unsigned char>(Highlight ? 32 : 255),
                                  static_cast<unsigned char>(Highlight ? 32 : 255)};
    std::vector<unsigned char> px(kSize * kSize * 3);
    auto set = [&](int X, int Y, const unsigned char C[3]) {
        if (X >= 0 && X < kSize && Y >= 0 && Y < kSize)
            std::memcpy(&px[static_cast<size_t>((Y * kSize + X) * 3)], C, 3);
    };
    const unsigned char ring[3] = {255, 255, 255};
    for (int y = 0; y < kSize; y++)
        for (int x = 0; x < kSize; x++) {
            const double dx = x + 0.5 - kSize / 2.0, dy = y + 0.5 - kSize / 2.0;
            const double r = std::sqrt(dx * dx + dy * dy);
            set(x, y, r > kSize / 2.0 - 3 ? ring : fill);
        }
    const int n = static_cast<int>(std::strlen(Label));
    const int width = (4 * n - 1) * kScale, left = (kSize - width) / 2, top = (kSize - 5 * kScale) / 2;
    for (int c = 0; c < n; c++) {
        auto glyph = kFont.find(Label[c]);
        if (glyph == kFont.end())
            return false;
        for (int row = 0; row < 5; row++)
            for (int col = 0; col < 3; col++)
                if (glyph->second[row * 3 + col] == '1')
                    for (int sy = 0; sy < kScale; sy++)
                        for (int sx = 0; sx < kScale; sx++)
                            set(left + (4 * c + col) * kScale + sx, top + row * kScale + sy, ink);
    }
    FILE *f = std::fopen(Path.c_str(), "wb");
    if (f == nullptr)
        return false;
    std::fprintf(f, "P6\n%d %d\n255\n", kSize, kSize);
    std::fwrite(px.data(), 1, px.size(), f);
    return std::fclose(f) == 0;
}

bool WriteConfig(const std::string &Path)
{
    FILE *f = std::fopen(Path.c_str(), "w");
    if (f == nullptr)
        return false;
    std::fprintf(f, "# The spatial user interface's menus, in order: default, polygons and\n"
                    "# surfaces, curves, constraints. Each: BEGIN name, then per icon its\n"
                    "# name (pictures Icons/icon_<name>_inactive.ppm and _highlight.ppm),\n"
                    "# the string id of the function it starts and its edge (Top, Bottom,\n"
                    "# Left, Right), then END.\n"
                    "Icons");
    for (const Menu &m : kMenus) {
        std::fprintf(f, " \"BEGIN\" \"%s\"", m.Name);
        for (const Icon &i : m.Icons)
            std::fprintf(f, " \"%s\" \"%s\" \"%s\"", i.Name, i.Func, i.Place);
        std::fprintf(f, " \"END\"");
    }
    std::fprintf(f, "\n");
    return std::fclose(f) == 0;
}

bool WriteDisk(const std::string &Path)
{
    const double normal[3] = {0, 0, 1}, centre[3] = {0, 0, 0};
    VPObjectStruct *disk = PrimGenPOLYDISKObject(normal, centre, 1.0);
    if (disk == nullptr)
        return false;
    // The picture's square spans the disk's bounding square.
    GMGenUVValsForPolys(disk, 0.5, 0.5, 1.0, false);
    VPSetObjectName(disk, "IconDisk");
    const bool ok = VPPutObjectToFile3(Path.c_str(), disk, 0);
    VPFreeObject(disk);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-spatial-ui <auxiliary folder>\n");
        return 2;
    }
    const std::filesystem::path root = std::filesystem::path(argv[1]) / "SpatialUI";
    std::filesystem::create_directories(root / "Icons");
    bool ok = WriteConfig((root / "SpatialUIConfig.cfg").string()) && WriteDisk((root / "IconDisk.vtd").string());
    for (const Menu &m : kMenus)
        for (const Icon &i : m.Icons)
            for (const char *kind : {"inactive", "highlight"})
                ok = ok && WritePicture((root / "Icons" / (std::string("icon_") + i.Name + "_" + kind + ".ppm")).string(),
                                        i.Label, std::strcmp(kind, "highlight") == 0);
    if (!ok) {
        std::fprintf(stderr, "make-spatial-ui: could not write below %s\n", argv[1]);
        return 1;
    }
    return 0;
}
