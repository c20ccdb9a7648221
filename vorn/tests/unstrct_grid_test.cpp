// Unstructured grids: points and cells kept by ID, topology queries, cells
// split by refinement, attributes, and the grid file read back.
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <dirent.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "misc_test_support.h"
#include "triv.h"
#include "user_unstrct_grid.h"

using vorn_test::CapturedMessages;
using vorn_test::ScratchPath;

namespace
{

using Rec = UserTopoUnstrctGeomParamStruct;
using Res = UserTopoUnstrctGeomReturnStruct;

struct ResFree {
    void operator()(Res *R) const
    {
        std::free(R->List1);
        std::free(R->List2);
        std::free(R->List3);
        std::free(R->Values);
        std::free(R->Cells);
        VPFreeObject(R->Obj);
        std::free(R);
    }
};
using ResPtr = std::unique_ptr<Res, ResFree>;

ResPtr Ug(int Op, const Rec &R)
{
    ResPtr r(UserTopoUnstrctGeomMain(Op, &R));
    EXPECT_NE(r, nullptr);
    return r;
}

Rec G(int Id)
{
    Rec r{};
    r.ID = Id;
    return r;
}

int NewGrid()
{
    return Ug(0, Rec{})->ID;
}

// The box [X0, X1] x [0, 1] x [0, 1] as a trilinear trivariate.
VPObjectStruct *Box(double X0, double X1)
{
    TrivTVStruct *tv = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                const int p = TRIV_MESH_UVW(tv, i, j, k);
                tv->Points[1][p] = i ? X1 : X0;
                tv->Points[2][p] = j;
                tv->Points[3][p] = k;
            }
    return VPGenTRIVARObject(tv);
}

std::vector<int> Ints(const int *A, int N) { return std::vector<int>(A, A + N); }

// Eight corner points of the unit cube, IDs 1 to 8 (x fastest), and one
// hexahedral cell on them.
int UnitCubeGrid()
{
    const int g = NewGrid();
    std::vector<UserTopoUnstrctGeomPtStruct> pts(8, UserTopoUnstrctGeomPtStruct{});
    for (int i = 0; i < 8; ++i) {
        pts[i].Pt[0] = i & 1;
        pts[i].Pt[1] = (i >> 1) & 1;
        pts[i].Pt[2] = (i >> 2) & 1;
        pts[i].ID = i + 1;
    }
    Rec add = G(g);
    add.Pts = pts.data();
    add.NumPts = 8;
    EXPECT_EQ(Ug(2, add)->Status, 1);
    std::vector<int> ids = {1, 2, 3, 4, 5, 6, 7, 8};
    Rec cell = G(g);
    cell.Geom = Box(0, 1);
    cell.IDs = ids.data();
    cell.NumIDs = 8;
    ResPtr r = Ug(7, cell);
    EXPECT_EQ(r->Status, 1);
    EXPECT_EQ(r->Value1, 1);
    return g;
}

void SetCellAttr(int Gid, int Cell, const char *Name, int Type, void *Value)
{
    char *names[] = {const_cast<char *>(Name)};
    int one = 1;
    Rec r = G(Gid);
    r.IDs = &Cell;
    r.NumIDs = 1;
    r.NumNames = 1;
    r.AttrNames = names;
    r.AttrType = Type;
    r.AttrValues = Value;
    r.NumValues = &one;
    EXPECT_EQ(Ug(21, r)->Status, 1);
}

} // namespace

TEST(UnstructuredGrid, HexahedronSavedAndLoadedKeepsPointsCellsAndAttributes)
{
    const int g = UnitCubeGrid();
    int mat = 7;
    double density = 2.5;
    char text[] = "steel, 2 mm\nrolled";
    char *str = text;
    SetCellAttr(g, 1, "material", 0, &mat);
    SetCellAttr(g, 1, "density", 1, &density);
    SetCellAttr(g, 1, "label", 2, &str);

    const std::string path = ScratchPath("cube.ugrid");
    Rec save = G(g);
    std::strcpy(save.FileName, path.c_str());
    ASSERT_EQ(Ug(38, save)->Status, 1);
    Rec load{};
    std::strcpy(load.FileName, path.c_str());
    ResPtr loaded = Ug(39, load);
    ASSERT_EQ(loaded->Status, 1);
    EXPECT_NE(loaded->ID, g);
    EXPECT_EQ(loaded->Count, 1);

    const int h = loaded->ID;
    ResPtr all = Ug(24, G(h));
    EXPECT_EQ(Ints(all->List2, all->Count), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Ints(all->List3, all->Count2), std::vector<int>{1});
    ResPtr stats = Ug(15, G(h));
    EXPECT_EQ(stats->Count, 8);
    EXPECT_EQ(stats->Info1, 1);
    EXPECT_EQ(stats->Info4, 1); // a trivariate
    // The cell's points, in order, and its centre (the cube's).
    Rec cell = G(h);
    cell.ID3 = 1;
    ResPtr pts = Ug(25, cell);
    EXPECT_EQ(Ints(pts->List2, pts->Count), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_NE(pts->Obj, nullptr);
    EXPECT_EQ(pts->Obj->ObjType, VP_OBJ_TRIVAR);
    ResPtr centres = Ug(26, G(h));
    ASSERT_EQ(centres->NumCells, 1);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(centres->Cells[0].Pt[c], 0.5, 1e-12);
    // The points are where they were: added again with merging, each of
    // the eight corners comes back with its own ID and none is new.
    std::vector<UserTopoUnstrctGeomPtStruct> again(8, UserTopoUnstrctGeomPtStruct{});
    for (int i = 0; i < 8; ++i) {
        again[i].Pt[0] = i & 1;
        again[i].Pt[1] = (i >> 1) & 1;
        again[i].Pt[2] = (i >> 2) & 1;
        again[i].ID = 100 + i;
    }
    Rec merge = G(h);
    merge.Pts = again.data();
    merge.NumPts = 8;
    ResPtr same = Ug(3, merge);
    EXPECT_EQ(Ints(same->List2, same->Count), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Ug(16, G(h))->Count, 8);
    // Point 8 (the corner (1, 1, 1)) is on the one cell.
    Rec where = G(h);
    where.ID2 = 8;
    ResPtr on8 = Ug(8, where);
    EXPECT_EQ(Ints(on8->List2, on8->Count2), std::vector<int>{1});

    // Attributes of all three types come back as they were.
    const struct {
        const char *Name;
        int Type;
    } attrs[] = {{"material", 0}, {"density", 1}, {"label", 2}};
    for (const auto &a : attrs) {
        char *names[] = {const_cast<char *>(a.Name)};
        int cellId = 1;
        Rec get = G(h);
        get.IDs = &cellId;
        get.NumIDs = 1;
        get.NumNames = 1;
        get.AttrNames = names;
        get.AttrType = a.Type;
        ResPtr v = Ug(22, get);
        ASSERT_EQ(v->Status, 1) << a.Name;
        ASSERT_EQ(v->Count, 1);
        if (a.Type == 0) {
            EXPECT_EQ(static_cast<int *>(v->Values)[0], 7);
        } else if (a.Type == 1) {
            EXPECT_EQ(static_cast<double *>(v->Values)[0], 2.5);
        } else {
            char *s = static_cast<char **>(v->Values)[0];
            EXPECT_STREQ(s, text);
            std::free(s);
        }
    }
    // Asked as another type, the attribute is missing.
    {
        char *names[] = {const_cast<char *>("material")};
        int cellId = 1;
        Rec get = G(h);
        get.IDs = &cellId;
        get.NumIDs = 1;
        get.NumNames = 1;
        get.AttrNames = names;
        get.AttrType = 1;
        CapturedMessages quiet;
        EXPECT_EQ(Ug(22, get)->Status, 0);
    }
    EXPECT_EQ(Ug(1, G(g))->Status, 1);
    EXPECT_EQ(Ug(1, G(h))->Status, 1);
}

TEST(UnstructuredGrid, CellsFromGeometryShareCornersAndRefineIntoNeighbours)
{
    const int g = NewGrid();
    // Two unit boxes side by side share the four points of x = 1.
    VPObjectStruct *a = Box(0, 1), *b = Box(1, 2);
    Rec add = G(g);
    add.Geom = a;
    ResPtr ra = Ug(31, add);
    add.Geom = b;
    ResPtr rb = Ug(31, add);
    EXPECT_EQ(ra->Count, 8);
    EXPECT_EQ(rb->Count, 4);
    EXPECT_EQ(Ug(16, G(g))->Count, 12);
    Rec nb = G(g);
    int first = ra->Value1;
    nb.IDs = &first;
    nb.NumIDs = 1;
    ResPtr neighbours = Ug(23, nb);
    EXPECT_EQ(Ints(neighbours->List1, neighbours->Count2), std::vector<int>{rb->Value1});
    // The same corners again with the update flag: the cell is replaced, not added.
    add.Geom = b;
    add.UpdateGeom = 1;
    ResPtr again = Ug(31, add);
    EXPECT_EQ(again->Value1, rb->Value1);
    EXPECT_EQ(again->Count, 0);
    VPFreeObject(a);
    VPFreeObject(b);

    // The first box cut at x = 0.25 and 0.5: three cells in its place and the
    // eight new points of those two planes.
    std::vector<int> cellDir = {first, 0};
    double params[] = {0.5, 0.25, 1.5}; // 1.5 is outside and ignored
    Rec cut = G(g);
    cut.IDs = cellDir.data();
    cut.NumIDs = 2;
    cut.NumNames = 3;
    cut.AttrValues = params;
    ResPtr r = Ug(33, cut);
    EXPECT_EQ(r->Count, 4);
    EXPECT_EQ(Ug(16, G(g))->Count, 20);
    ResPtr centres = Ug(26, G(g));
    std::multiset<double> xs;
    for (int i = 0; i < centres->NumCells; ++i)
        xs.insert(std::round(centres->Cells[i].Pt[0] * 1000) / 1000);
    EXPECT_EQ(xs, (std::multiset<double>{0.125, 0.375, 0.75, 1.5}));
    EXPECT_EQ(Ug(29, G(g))->Status, 1);

    // Edges no longer than 0.6: the box [1, 2] is halved in each of its three
    // directions (8 cells), the three thin ones in y and z (4 each).
    Rec fine = G(g);
    fine.MaxEdgeLen = 0.6;
    EXPECT_EQ(Ug(37, fine)->Count, 8 + 3 * 4);
    EXPECT_EQ(Ug(1, G(g))->Status, 1);
}

TEST(UnstructuredGrid, BezierPiecesMergedPointsAndSelection)
{
    // A cubic B-spline curve with knots 1 and 2 inside: three Bezier cells,
    // four points along the chain.
    CagdCrvStruct *crv = BspCrvNew(6, 4, CAGD_PT_E3_TYPE);
    const double kv[] = {0, 0, 0, 0, 1, 2, 3, 3, 3, 3};
    std::memcpy(crv->KnotVector, kv, sizeof(kv));
    for (int i = 0; i < 6; ++i) {
        crv->Points[1][i] = i;
        crv->Points[2][i] = (i % 2) * 0.5;
        crv->Points[3][i] = 0;
    }
    VPObjectStruct *obj = VPGenCRVObject(crv);
    const int g = NewGrid();
    Rec add = G(g);
    add.Geom = obj;
    ASSERT_EQ(Ug(31, add)->Status, 1);
    VPFreeObject(obj);
    ResPtr bz = Ug(32, G(g));
    ASSERT_EQ(bz->Status, 1);
    EXPECT_EQ(bz->Count, 3);
    EXPECT_EQ(Ug(16, G(bz->ID))->Count, 4);
    EXPECT_EQ(Ug(17, G(g))->ID, 1); // the first grid keeps its one curve

    // Points 1 and 3 coincide within the tolerance: reported, then merged.
    const int h = NewGrid();
    UserTopoUnstrctGeomPtStruct pts[3] = {};
    pts[0].ID = 1;
    pts[1].ID = 2;
    pts[1].Pt[0] = 1;
    pts[2].ID = 3;
    pts[2].Pt[2] = 1e-7;
    Rec p = G(h);
    p.Pts = pts;
    p.NumPts = 3;
    Ug(2, p);
    Rec merge = G(h);
    merge.Tol = 1e-5;
    ResPtr seen = Ug(5, merge);
    EXPECT_EQ(Ints(seen->List1, seen->Count2), std::vector<int>{3});
    EXPECT_EQ(seen->Count, 3);
    merge.Flag = 1;
    EXPECT_EQ(Ug(5, merge)->Count, 2);
    // Added with merging, a point on point 2 takes its ID; a new one at a
    // taken ID gets the next free one.
    UserTopoUnstrctGeomPtStruct more[2] = {};
    more[0].ID = 9;
    more[0].Pt[0] = 1 + 1e-7;
    more[1].ID = 1;
    more[1].Pt[1] = 5;
    Rec m = G(h);
    m.Pts = more;
    m.NumPts = 2;
    ResPtr got = Ug(3, m);
    EXPECT_EQ(Ints(got->List2, got->Count), (std::vector<int>{2, 3}));

    // The selection picks the cell whose centre is nearest.
    Rec sel = G(bz->ID);
    sel.Pt[0] = 2.9;
    ResPtr s = Ug(34, sel);
    ASSERT_EQ(s->Status, 1);
    ResPtr centres = Ug(26, G(bz->ID));
    double best = 1e30;
    int want = 0;
    for (int i = 0; i < centres->NumCells; ++i) {
        const double d = std::hypot(centres->Cells[i].Pt[0] - 2.9, centres->Cells[i].Pt[1]);
        if (d < best) {
            best = d;
            want = centres->Cells[i].ID;
        }
    }
    EXPECT_EQ(s->Value1, want);
    for (int id : {g, h, bz->ID})
        Ug(1, G(id));
}

TEST(UnstructuredGrid, RefusalsReportAndLeaveNoGrid)
{
    CapturedMessages messages;
    EXPECT_EQ(Ug(15, G(987654))->Status, 0); // no such grid
    // A cell on a point the grid lacks is refused, its geometry freed.
    const int g = NewGrid();
    int missing = 42;
    Rec cell = G(g);
    cell.Geom = Box(0, 1);
    cell.IDs = &missing;
    cell.NumIDs = 1;
    EXPECT_EQ(Ug(7, cell)->Status, 0);
    EXPECT_EQ(Ug(18, G(g))->Count, 0);
    // A file that is not a grid, and a name not ended within the record.
    const std::string bad = ScratchPath("not-a-grid.txt");
    FILE *f = std::fopen(bad.c_str(), "w");
    std::fputs("points 3\n", f);
    std::fclose(f);
    Rec load{};
    std::strcpy(load.FileName, bad.c_str());
    EXPECT_EQ(Ug(39, load)->Status, 0);
    std::memset(load.FileName, 'a', sizeof(load.FileName));
    EXPECT_EQ(Ug(39, load)->Status, 0);
    EXPECT_FALSE(messages.Messages.empty());
    Ug(1, G(g));
}

namespace
{

// A grid of Count points along a line, no cells: its file grows with Count.
int UgLineGrid(int Count)
{
    const int g = NewGrid();
    std::vector<UserTopoUnstrctGeomPtStruct> pts(static_cast<size_t>(Count),
                                                 UserTopoUnstrctGeomPtStruct{});
    for (int i = 0; i < Count; ++i) {
        pts[static_cast<size_t>(i)].Pt[0] = i / 7.0;
        pts[static_cast<size_t>(i)].ID = i + 1;
    }
    Rec add = G(g);
    add.Pts = pts.data();
    add.NumPts = Count;
    EXPECT_EQ(Ug(2, add)->Status, 1);
    return g;
}

// The save of grid Gid to Path, as the script's unstrctgrid(38, ...) makes it:
// its status (no test macros: it may run in a child).
int UgSaveFile(int Gid, const std::string &Path)
{
    Rec save = G(Gid);
    std::strcpy(save.FileName, Path.c_str());
    Res *r = UserTopoUnstrctGeomMain(38, &save);
    const int status = r != nullptr ? r->Status : -1;
    ResFree()(r);
    return status;
}

std::string UgFileBytes(const std::string &Path)
{
    std::string bytes;
    if (FILE *f = std::fopen(Path.c_str(), "rb")) {
        char buffer[4096];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
            bytes.append(buffer, got);
        std::fclose(f);
    }
    return bytes;
}

std::vector<std::string> UgFolderEntries(const std::string &Dir)
{
    std::vector<std::string> names;
    if (DIR *d = opendir(Dir.c_str())) {
        while (const dirent *e = readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, ".."))
                names.emplace_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Body run in a child process; its exit status, or 128 + the signal that
// ended it.
int UgInChild(const std::function<int()> &Body)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
        _exit(Body());
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// The child's file size capped below the big grid's file: the save runs out
// of room part way, as on a full disk, or is killed there (SIGXFSZ).
int UgSaveCapped(int Gid, const std::string &Path, bool Killed)
{
    signal(SIGXFSZ, Killed ? SIG_DFL : SIG_IGN);
    const struct rlimit limit = {4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    return UgSaveFile(Gid, Path) == 1 ? 0 : 3;
}

} // namespace

TEST(UnstructuredGridFile, AFailedOrKilledSaveKeepsThePreviousFileAndTheNextSaveClearsUp)
{
    CapturedMessages quiet;
    vorn_test::ScratchDir dir;
    const std::string path = dir.Path("grid.ugrid");
    const int small = UgLineGrid(3), big = UgLineGrid(2000);
    ASSERT_EQ(UgSaveFile(small, path), 1);
    const std::string previous = UgFileBytes(path);
    ASSERT_FALSE(previous.empty());
    ASSERT_LT(previous.size(), 4096u);

    // Out of room part way: reported, the previous file as it was, nothing left.
    EXPECT_EQ(UgInChild([&] { return UgSaveCapped(big, path, false); }), 3);
    EXPECT_EQ(UgFileBytes(path), previous);
    EXPECT_EQ(UgFolderEntries(dir.Dir()), std::vector<std::string>{"grid.ugrid"});

    // Killed part way: the previous file as it was; the new file's private
    // folder stays behind until the next save of the file.
    EXPECT_EQ(UgInChild([&] { return UgSaveCapped(big, path, true); }), 128 + SIGXFSZ);
    EXPECT_EQ(UgFileBytes(path), previous);
    const std::vector<std::string> afterKill = UgFolderEntries(dir.Dir());
    ASSERT_EQ(afterKill.size(), 2u);
    EXPECT_EQ(afterKill[0].rfind(".grid.ugrid.new-", 0), 0u) << afterKill[0];

    ASSERT_EQ(UgSaveFile(big, path), 1);
    EXPECT_EQ(UgFolderEntries(dir.Dir()), std::vector<std::string>{"grid.ugrid"});
    EXPECT_GT(UgFileBytes(path).size(), 4096u);
    Rec load{};
    std::strcpy(load.FileName, path.c_str());
    ResPtr loaded = Ug(39, load);
    ASSERT_EQ(loaded->Status, 1);
    EXPECT_EQ(Ug(16, G(loaded->ID))->Count, 2000);
    for (int g : {small, big, loaded->ID})
        Ug(1, G(g));
}

// A real full disk: a 16 KB tmpfs mounted in a user and mount namespace of a
// child of its own (skipped where this system allows no such namespace).
TEST(UnstructuredGridFile, AFullFileSystemKeepsThePreviousFile)
{
    CapturedMessages quiet;
    vorn_test::ScratchDir dir;
    const int small = UgLineGrid(3), big = UgLineGrid(2000);
    enum { kNoNamespace = 40, kNoMount, kFirstSaveFailed, kBigSaveWon, kPreviousChanged, kLeftBehind };
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    const int status = UgInChild([&] {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return static_cast<int>(kNoNamespace);
        auto put = [](const char *File, const std::string &Text) {
            FILE *f = std::fopen(File, "w");
            const bool ok = f != nullptr && std::fputs(Text.c_str(), f) >= 0;
            return f != nullptr && std::fclose(f) == 0 && ok;
        };
        if (!put("/proc/self/setgroups", "deny") ||
            !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1") ||
            mount("tmpfs", dir.Dir().c_str(), "tmpfs", 0, "size=16k") != 0)
            return static_cast<int>(kNoMount);
        const std::string path = dir.Path("grid.ugrid");
        if (UgSaveFile(small, path) != 1)
            return static_cast<int>(kFirstSaveFailed);
        const std::string previous = UgFileBytes(path);
        if (UgSaveFile(big, path) == 1)
            return static_cast<int>(kBigSaveWon);
        if (UgFileBytes(path) != previous)
            return static_cast<int>(kPreviousChanged);
        if (UgFolderEntries(dir.Dir()) != std::vector<std::string>{"grid.ugrid"})
            return static_cast<int>(kLeftBehind);
        return 0;
    });
    Ug(1, G(small));
    Ug(1, G(big));
    if (status == kNoNamespace || status == kNoMount)
        GTEST_SKIP() << "no user and mount namespace for a tmpfs here (" << status << ")";
    EXPECT_EQ(status, 0) << "40 + the failed step (see the enum)";
}
