// Writes the spatial user interface's shipped data below an auxiliary
// folder: SpatialUI/SpatialUIConfig.cfg (the four menus, naming functions by
// string id), SpatialUI/IconDisk.vtd (the disk every icon is drawn on, with
// UV values for its picture) and SpatialUI/Icons/icon_<name>_{inactive,
// highlight}.ppm (a label on a coloured disk), SpatialUI/Help/<GESTURE>.png
// (the gesture pictures the function's help shows) and
// SpatialUI/Recordings/PlaceBox.rec (hands for the tracker's replay); and
// the hands' cursors the
// program draws from spatial events: SpatialMMouse/CursorListRunTime.vtd
// (per side a plain, an open-hand and a pointing cursor, right then left),
// SpatialMMouse/SubtitleRectangle.vtd, SpatialMMouse/SpatialMMouseConfig.cfg
// (a subtitle per gesture code, in code order) and SpatialMMouse/Subtitles/.
//   make-spatial-ui <auxiliary folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <array>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "geom.h"
#include "img_rgb.h"
#include "prim.h"
#include "attr.h"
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
    {'Y', "101101010010010"}, {'2', "110001010100111"}, {'V', "101101101101010"},
    {' ', "000000000000000"},
};

// The subtitles, one per gesture code from 0, and their labels.
const std::vector<std::pair<const char *, const char *>> kSubtitles = {
    {"DEFAULT", "HAND"},  {"SELECT", "SELECT"}, {"PRESELECT", "OPEN"}, {"POINT", "POINT"},
    {"APPLY", "APPLY"},   {"CANCEL", "CANCEL"}, {"OK", "OK"},          {"CLOSED", "CLOSED"},
    {"TILT_IN", "TILT IN"}, {"TILT_OUT", "TILT OUT"},
};

constexpr int kSize = 48;
constexpr int kScale = 3;

// A label of 3 x 5 characters, Scale times enlarged, centred on a W x H
// picture of Fill: rows top down, 3 bytes a pixel; empty for a character
// the font lacks.
std::vector<unsigned char> LabelPixels(const char *Label, int W, int H, int Scale, const unsigned char Fill[3],
                                       const unsigned char Ink[3])
{
    std::vector<unsigned char> px(static_cast<size_t>(W * H * 3));
    for (int i = 0; i < W * H; i++)
        std::memcpy(&px[static_cast<size_t>(i * 3)], Fill, 3);
    const int n = static_cast<int>(std::strlen(Label));
    const int left = (W - (4 * n - 1) * Scale) / 2, top = (H - 5 * Scale) / 2;
    for (int c = 0; c < n; c++) {
        auto glyph = kFont.find(Label[c]);
        if (glyph == kFont.end())
            return {};
        for (int row = 0; row < 5; row++)
            for (int col = 0; col < 3; col++)
                if (glyph->second[row * 3 + col] == '1')
                    for (int sy = 0; sy < Scale; sy++)
                        for (int sx = 0; sx < Scale; sx++) {
                            const int x = left + (4 * c + col) * Scale + sx, y = top + row * Scale + sy;
                            if (x >= 0 && x < W && y >= 0 && y < H)
                                std::memcpy(&px[static_cast<size_t>((y * W + x) * 3)], Ink, 3);
                        }
    }
    return px;
}

bool WriteLabel(const std::string &Path, const char *Label, int W, int H, int Scale, const unsigned char Fill[3],
                const unsigned char Ink[3])
{
    const std::vector<unsigned char> px = LabelPixels(Label, W, H, Scale, Fill, Ink);
    if (px.empty())
        return false;
    FILE *f = std::fopen(Path.c_str(), "wb");
    if (f == nullptr)
        return false;
    std::fprintf(f, "P6\n%d %d\n255\n", W, H);
    std::fwrite(px.data(), 1, px.size(), f);
    return std::fclose(f) == 0;
}

// The gestures the function's help shows, each a picture of its name at
// the size the help asks for (Help/<GESTURE>.png).
struct HelpPicture {
    const char *Gesture;
    int Width;
};
const HelpPicture kHelpPictures[] = {
    {"PRESELECT", 50}, {"SELECT", 100}, {"OK", 50}, {"APPLY", 100}, {"CANCEL", 100}, {"POINT", 50}, {"DEFAULT", 50},
};

bool WriteHelp(const std::string &Folder)
{
    const unsigned char fill[3] = {235, 235, 225}, ink[3] = {40, 60, 120};
    constexpr int kHeight = 50;
    for (const HelpPicture &h : kHelpPictures) {
        const int n = static_cast<int>(std::strlen(h.Gesture));
        const int scale = std::max(1, std::min((h.Width - 4) / (4 * n - 1), 3));
        const std::vector<unsigned char> px = LabelPixels(h.Gesture, h.Width, kHeight, scale, fill, ink);
        if (px.empty())
            return false;
        // The kernel's writer takes 4 bytes a pixel, rows from the bottom up.
        std::vector<unsigned char> rgba(static_cast<size_t>(h.Width * kHeight * 4));
        for (int y = 0; y < kHeight; y++)
            for (int x = 0; x < h.Width; x++) {
                const size_t from = static_cast<size_t>(((kHeight - 1 - y) * h.Width + x) * 3);
                const size_t to = static_cast<size_t>((y * h.Width + x) * 4);
                std::memcpy(&rgba[to], &px[from], 3);
                rgba[to + 3] = 255;
            }
        const std::string path = Folder + "/" + h.Gesture + ".png";
        if (!VrnImgWriteImg(path.c_str(), rgba.data(), h.Width, kHeight, 0))
            return false;
    }
    return true;
}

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

VPObjectStruct *Polygon(const char *Name, const std::vector<std::array<double, 3>> &Points)
{
    VPVertexStruct *vertices = nullptr;
    for (auto p = Points.rbegin(); p != Points.rend(); ++p) {
        vertices = VPAllocVertex2(vertices);
        for (int k = 0; k < 3; k++)
            vertices->Coord[k] = (*p)[static_cast<size_t>(k)];
    }
    VPVertexStruct *last = vertices;
    while (last->Pnext != nullptr)
        last = last->Pnext;
    last->Pnext = vertices; // closed
    VPPolygonStruct *polygon = VPAllocPolygon(0, vertices, nullptr);
    VPUpdatePolyPlane(polygon);
    return VPGenPolyObject(Name, polygon, nullptr);
}

// Cursors in the view plane, about a hundredth of the view across; a left
// hand's mirrored. Pointing cursors point along +y (the program turns them).
bool WriteCursors(const std::string &Folder)
{
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    VPSetObjectName(list, "CURSORS");
    const double s = 0.02;
    for (int index = 0; index < 6; index++) {
        const double m = index % 2 == 0 ? 1 : -1; // left hands mirrored in x
        std::vector<std::array<double, 3>> pts;
        if (index < 2) {        // plain: a small diamond
            pts = {{0, s, 0}, {-m * s, 0, 0}, {0, -s, 0}, {m * s, 0, 0}};
        } else if (index < 4) { // open hand: an octagon
            for (int k = 0; k < 8; k++)
                pts.push_back({m * 1.5 * s * std::cos(k * M_PI / 4), 1.5 * s * std::sin(k * M_PI / 4), 0});
        } else {                // pointing: an arrow head
            pts = {{0, 2 * s, 0}, {-m * s, -s, 0}, {0, -0.3 * s, 0}, {m * s, -s, 0}};
        }
        VPObjectStruct *cursor = Polygon(("C" + std::to_string(index)).c_str(), pts);
        AttrIDSetObjectRGBColor(cursor, index % 2 == 0 ? 40 : 230, index % 2 == 0 ? 200 : 80, index % 2 == 0 ? 230 : 200);
        VPListObjectAppend(list, cursor);
    }
    bool ok = VPPutObjectToFile3((Folder + "/CursorListRunTime.vtd").c_str(), list, 0);
    VPFreeObject(list);
    VPObjectStruct *rect = Polygon("RECT", {{-0.1, -0.02, 0}, {0.1, -0.02, 0}, {0.1, 0.02, 0}, {-0.1, 0.02, 0}});
    GMGenUVValsForPolys(rect, 5.0, 25.0, 1.0, false); // the picture across the rectangle
    ok = ok && VPPutObjectToFile3((Folder + "/SubtitleRectangle.vtd").c_str(), rect, 0);
    VPFreeObject(rect);
    FILE *f = std::fopen((Folder + "/SpatialMMouseConfig.cfg").c_str(), "w");
    if (f == nullptr)
        return false;
    std::fprintf(f, "# The subtitle of each gesture code from 0, each with its distance below\n"
                    "# the cursor (pictures Subtitles/<name>.ppm).\nSubtitles \"BEGIN\"");
    for (const auto &[name, label] : kSubtitles)
        std::fprintf(f, " \"%s\" \"0.05\"", name);
    std::fprintf(f, " \"END\"\n");
    ok = std::fclose(f) == 0 && ok;
    const unsigned char fill[3] = {20, 20, 20}, ink[3] = {255, 255, 255};
    for (const auto &[name, label] : kSubtitles)
        ok = ok && WriteLabel(Folder + "/Subtitles/" + name + ".ppm", label, 160, 32, 3, fill, ink);
    return ok;
}

// A recording of hands for the tracker's replay (KELMO_HAND_REPLAY), which
// works the shipped menus without a device. The open hand's place is the
// box icon's on the default orthographic view: the second of five top
// icons, x -0.36 and y about 0.64 on the screen's scale, where a palm
// offset (mm) times 1.5 / 235 times the view's 1.09 puts it.
bool WriteRecording(const std::string &Path)
{
    static const char kPlaceBox[] =
    "# A box placed by hand through the spatial user interface: an open right\n"
    "# hand over the default menu's box icon (the second of five on the top\n"
    "# edge), closed to pick it; two pointing hands span the box (the left hand\n"
    "# at its corner, the right at the far corner, nearer the user); the left\n"
    "# hand leaves and a key tap of the right says OK (no hand points then: with\n"
    "# no function running, pointing moves the view). The right hand then\n"
    "# lingers open, turned on its side (no gesture that acts), swaying 2 mm a\n"
    "# frame for 25 s, before it leaves.\n"
    "box 235 235 147\n"
    "frame\n"
    "right -52 342 0   0 -1 0  11111\n"
    "repeat 5\n"
    "frame\n"
    "right -52 342 0   0 -1 0  00000\n"
    "repeat 1\n"
    "frame\n"
    "right -52 342 0   1 0 0  00000\n"
    "repeat 2\n"
    "frame\n"
    "right 16 266 49   0 -1 0  01000  0 0 -1\n"
    "left -31 203 -49  0 -1 0  01000  0 0 -1\n"
    "repeat 9\n"
    "frame\n"
    "right 16 266 49   1 0 0  00000\n"
    "keytap\n"
    "repeat 2\n";
    FILE *f = std::fopen(Path.c_str(), "w");
    if (f == nullptr)
        return false;
    bool written = std::fputs(kPlaceBox, f) >= 0;
    // Swaying, not still: still hands repeat one payload, a moving cursor
    // shows the hand is there until the recording ends.
    for (int k = 0; k < 250 && written; k++) {
        const int sway = k % 40 < 20 ? k % 40 : 40 - k % 40;
        written = std::fprintf(f, "frame\nright %d 250 0   1 0 0  11111\n", 30 + 2 * sway) > 0;
    }
    return std::fclose(f) == 0 && written;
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
    std::filesystem::create_directories(root / "Recordings");
    std::filesystem::create_directories(root / "Help");
    bool ok = WriteConfig((root / "SpatialUIConfig.cfg").string()) && WriteDisk((root / "IconDisk.vtd").string());
    for (const Menu &m : kMenus)
        for (const Icon &i : m.Icons)
            for (const char *kind : {"inactive", "highlight"})
                ok = ok && WritePicture((root / "Icons" / (std::string("icon_") + i.Name + "_" + kind + ".ppm")).string(),
                                        i.Label, std::strcmp(kind, "highlight") == 0);
    const std::filesystem::path cursors = std::filesystem::path(argv[1]) / "SpatialMMouse";
    std::filesystem::create_directories(cursors / "Subtitles");
    ok = ok && WriteCursors(cursors.string());
    ok = ok && WriteRecording((root / "Recordings" / "PlaceBox.rec").string());
    ok = ok && WriteHelp((root / "Help").string());
    if (!ok) {
        std::fprintf(stderr, "make-spatial-ui: could not write below %s\n", argv[1]);
        return 1;
    }
    return 0;
}
