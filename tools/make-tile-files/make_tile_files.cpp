// Writes the shipped tiles of the planar curve tiler: each tile a list of
// the curves of half its boundary (straight cubic B-splines, so that editing
// can bend them), named after its file, with the curve ends its two lattice
// vectors join (attributes 666, 667), optionally the order in which the
// reversed curves close the boundary (611) and a tile kind (574).
// Usage: make_tile_files <folder>        writes the files there;
//        make_tile_files --check <folder> fails unless the folder holds
//                                          exactly these files, byte for byte.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "attr.h"
#include "cagd.h"
#include "vp.h"

namespace
{

struct P2 {
    double x, y;
};

struct TileSpec {
    std::string Name;
    std::vector<P2> Corners; // the half boundary's vertices, in order
    const char *Vec1, *Vec2;
    const char *Perm; // null: the identity
    int Kind;         // 0: none
};

CagdCrvStruct *Segment(P2 A, P2 B)
{
    CagdCrvStruct *crv = BspCrvNew(4, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(4, 4, crv->KnotVector);
    for (int i = 0; i < 4; i++) {
        const double t = i / 3.0;
        crv->Points[1][i] = A.x + t * (B.x - A.x);
        crv->Points[2][i] = A.y + t * (B.y - A.y);
        crv->Points[3][i] = 0.0;
    }
    return crv;
}

VPObjectStruct *MakeTile(const TileSpec &T)
{
    VPObjectStruct *list = VPGenListObject(T.Name.c_str(), nullptr, nullptr);
    for (size_t i = 0; i + 1 < T.Corners.size(); i++) {
        const std::string name = T.Name + "_" + static_cast<char>('A' + i);
        VPListObjectAppend(list, VPGenCrvObject(name.c_str(),
                                                Segment(T.Corners[i], T.Corners[i + 1]), nullptr));
    }
    AttrIDSetObjectStrAttrib(list, 666, T.Vec1);
    AttrIDSetObjectStrAttrib(list, 667, T.Vec2);
    if (T.Perm != nullptr)
        AttrIDSetObjectStrAttrib(list, 611, T.Perm);
    if (T.Kind != 0)
        AttrIDSetObjectIntAttrib(list, 574, T.Kind);
    return list;
}

std::vector<TileSpec> Tiles()
{
    const double h = std::sqrt(3.0) / 2.0;
    // A regular hexagon of unit edge: v0 = (0, 0), v1 = (1, 0), then turning left.
    const P2 v0{0, 0}, v1{1, 0}, v2{1.5, h}, v3{1, 2 * h}, v5{-0.5, h};
    const P2 t0{0.5, -h}; // the triangle below the hexagon's bottom edge
    return {
        // Its two sides; the rest is each reversed, in order.
        {"Square", {{0, 0}, {1, 0}, {1, 1}}, "C0P1_C0P2", "C1P1_C1P2", nullptr, 0},
        // Three sides; the opposite sides are their reverses.
        {"Hexagon", {v0, v1, v2, v3}, "C1P1_C2P2", "C0P1_C1P2", nullptr, 0},
        // The trihexagonal unit: a hexagon with the triangles on its bottom
        // and top edges (an octagon, symmetric about the hexagon's centre).
        {"Tile_3_6_3_6", {v5, v0, t0, v1, v2}, "C0P1_C3P2", "C2P1_C3P2", nullptr, 0},
        // A brick: its rows may be skewed.
        {"Brick", {{0, 0}, {2, 0}, {2, 1}}, "C0P1_C0P2", "C1P1_C1P2", nullptr, 1},
        // A hexagon whose bottom side is a zigzag of two curves: that side's
        // reverse runs its two curves backwards, so they close in the order 1, 0.
        {"ZigzagHexagon", {v0, {0.5, 0.3}, v1, v2, v3}, "C2P1_C3P2", "C0P1_C2P2", "1023", 0},
    };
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

bool Write(const std::string &Folder)
{
    std::filesystem::create_directories(Folder);
    for (const TileSpec &t : Tiles()) {
        VPObjectStruct *tile = MakeTile(t);
        const bool ok = VPPutObjectToFile3((Folder + "/" + t.Name + ".vtd").c_str(), tile, 0) != 0;
        VPFreeObject(tile);
        if (!ok) {
            std::fprintf(stderr, "make_tile_files: cannot write %s/%s.vtd\n", Folder.c_str(),
                         t.Name.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    namespace fs = std::filesystem;
    if (argc == 2)
        return Write(argv[1]) ? 0 : 1;
    if (argc != 3 || std::string(argv[1]) != "--check") {
        std::fprintf(stderr, "usage: make_tile_files [--check] <folder>\n");
        return 2;
    }
    const std::string shipped = argv[2];
    const fs::path fresh = fs::temp_directory_path() / ("make_tile_files." + std::to_string(::getpid()));
    if (!Write(fresh.string()))
        return 1;
    int faults = 0;
    size_t count = 0;
    for (const TileSpec &t : Tiles()) {
        count++;
        if (!SameBytes((fresh / (t.Name + ".vtd")).string(), shipped + "/" + t.Name + ".vtd")) {
            std::fprintf(stderr, "%s/%s.vtd is missing or out of date: run make_tile_files %s\n",
                         shipped.c_str(), t.Name.c_str(), shipped.c_str());
            faults++;
        }
    }
    std::error_code error;
    for (const fs::directory_entry &e : fs::directory_iterator(shipped, error))
        if (e.path().extension() == ".vtd" && !fs::exists(fresh / e.path().filename()))
            std::fprintf(stderr, "%s is not made by make_tile_files\n", e.path().c_str()), faults++;
    fs::remove_all(fresh, error);
    return faults == 0 && count > 0 ? 0 : 1;
}
