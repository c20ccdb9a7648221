// Writes the databases of the curve dithering of two and three images: for
// every combination of darkness levels, the strokes of one unit cell.
// Two images, 15 levels: image 1 as that many horizontal strokes across the
// cell, image 2 as vertical ones. Three images, 10 levels, strokes at 0, 60
// and 120 degrees through the disk of diameter 1.8 about the cell's centre
// (reaching into the neighbours, for smoother tones).
// Usage: make_dither_db <folder>          writes the files there;
//        make_dither_db --check <folder>  fails unless the folder's files are
//                                         these, byte for byte.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "attr.h"
#include "vp.h"

namespace
{

struct Segment {
    double X0, Y0, X1, Y1;
};

VPObjectStruct *Glyph(const std::vector<Segment> &Strokes)
{
    if (Strokes.empty()) {
        const double none = 0.0;
        return VPGenNUMObject(&none);
    }
    VPPolygonStruct *polys = nullptr;
    for (size_t i = Strokes.size(); i-- > 0;) {
        VPVertexStruct *end = VPAllocVertex2(nullptr), *start = VPAllocVertex2(end);
        start->Coord[0] = Strokes[i].X0;
        start->Coord[1] = Strokes[i].Y0;
        end->Coord[0] = Strokes[i].X1;
        end->Coord[1] = Strokes[i].Y1;
        start->Coord[2] = end->Coord[2] = 0.0;
        polys = VPAllocPolygon(0, start, polys);
    }
    return VPGenPOLYLINEObject(polys);
}

// N strokes of direction Angle (radians) through the disk of Diameter about
// the cell's centre, evenly across it.
void Hatch(int N, double Angle, double Diameter, std::vector<Segment> &Out)
{
    const double r = Diameter / 2, cx = 0.5, cy = 0.5;
    const double ux = std::cos(Angle), uy = std::sin(Angle);
    for (int i = 0; i < N; i++) {
        const double d = ((i + 0.5) / N - 0.5) * Diameter;
        const double half = std::sqrt(r * r - d * d);
        const double px = cx - uy * d, py = cy + ux * d;
        Out.push_back({px - ux * half, py - uy * half, px + ux * half, py + uy * half});
    }
}

VPObjectStruct *TwoImages()
{
    const int levels = 15;
    VPObjectStruct *db = VPGenListObject("DitherDB2", nullptr, nullptr);
    for (int b = 0; b < levels; b++)
        for (int a = 0; a < levels; a++) {
            std::vector<Segment> strokes;
            for (int i = 0; i < a; i++) {
                const double y = (i + 0.5) / a;
                strokes.push_back({0, y, 1, y});
            }
            for (int j = 0; j < b; j++) {
                const double x = (j + 0.5) / b;
                strokes.push_back({x, 0, x, 1});
            }
            VPListObjectAppend(db, Glyph(strokes));
        }
    AttrSetObjectIntAttrib(db, "Images", 2);
    AttrSetObjectIntAttrib(db, "Levels", levels);
    AttrSetObjectRealAttrib(db, "Scale", 1.0);
    return db;
}

VPObjectStruct *ThreeImages()
{
    const int levels = 10;
    const double diameter = 1.8;
    VPObjectStruct *db = VPGenListObject("DitherDB3", nullptr, nullptr);
    for (int c = 0; c < levels; c++)
        for (int b = 0; b < levels; b++)
            for (int a = 0; a < levels; a++) {
                std::vector<Segment> strokes;
                Hatch(a, 0.0, diameter, strokes);
                Hatch(b, M_PI / 3, diameter, strokes);
                Hatch(c, 2 * M_PI / 3, diameter, strokes);
                VPListObjectAppend(db, Glyph(strokes));
            }
    AttrSetObjectIntAttrib(db, "Images", 3);
    AttrSetObjectIntAttrib(db, "Levels", levels);
    AttrSetObjectRealAttrib(db, "Scale", diameter);
    return db;
}

struct DbFile {
    const char *Name;
    VPObjectStruct *(*Make)();
};
const DbFile kFiles[] = {{"DB_15x15.vtd", TwoImages}, {"DB_10x10x10_Scl1_8.vtd", ThreeImages}};

bool Write(const std::string &Folder)
{
    std::filesystem::create_directories(Folder);
    for (const DbFile &f : kFiles) {
        VPObjectStruct *db = f.Make();
        const bool ok = VPPutObjectToFile3((Folder + "/" + f.Name).c_str(), db, 0) != 0;
        VPFreeObject(db);
        if (!ok) {
            std::fprintf(stderr, "make_dither_db: cannot write %s/%s\n", Folder.c_str(), f.Name);
            return false;
        }
    }
    return true;
}

bool SameBytes(const std::string &A, const std::string &B)
{
    std::ifstream a(A, std::ios::binary), b(B, std::ios::binary);
    if (!a || !b)
        return false;
    const std::string ta((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
    const std::string tb((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
    return ta == tb;
}

} // namespace

int main(int argc, char **argv)
{
    namespace fs = std::filesystem;
    if (argc == 2)
        return Write(argv[1]) ? 0 : 1;
    if (argc != 3 || std::string(argv[1]) != "--check") {
        std::fprintf(stderr, "usage: make_dither_db [--check] <folder>\n");
        return 2;
    }
    const std::string shipped = argv[2];
    const fs::path fresh = fs::temp_directory_path() / ("make_dither_db." + std::to_string(::getpid()));
    if (!Write(fresh.string()))
        return 1;
    int faults = 0;
    for (const DbFile &f : kFiles)
        if (!SameBytes((fresh / f.Name).string(), shipped + "/" + f.Name)) {
            std::fprintf(stderr, "%s/%s is missing or out of date: run make_dither_db %s\n", shipped.c_str(),
                         f.Name, shipped.c_str());
            faults++;
        }
    std::error_code error;
    fs::remove_all(fresh, error);
    return faults == 0 ? 0 : 1;
}
