// Finite-element mesh writers (Gmsh MSH 2.2 and Abaqus INP): sampled nodes,
// element connectivity and orientation, merging, trimming, element filtering
// and refused input, checked by reading the written files back loosely.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "misc_test_support.h"
#include "vp.h"
#include "vp_formats.h"
#include "vp_test_support.h"

namespace
{

using Vec3 = std::array<double, 3>;

// One element as either parser reads it. Nodes keeps the file's order, because the orientation
// checks work out each element's facing or signed volume from that order.
struct ElementRecord {
    int Type = 0;    // MSH type number, or the INP type's node count
    std::string Set; // MSH physical tag, or INP element set
    std::vector<int> Nodes;
};

// Common result of ParseMsh and ParseInp, so one set of checks can run on both formats. ParseMsh
// leaves InpTypes empty and ParseInp leaves Names empty. Nodes is keyed by the id in the file, so
// a repeated id overwrites the earlier entry.
struct ParsedMesh {
    std::map<int, Vec3> Nodes;
    std::vector<ElementRecord> Elements;
    std::map<std::string, std::string> Names; // MSH: tag -> "dim name"
    std::vector<std::string> InpTypes;        // INP: TYPE= of each block in order
};

// Reads in binary so the text reaches the parsers exactly as written. A file that cannot be opened
// gives an empty string, which then fails the parsers' header checks.
std::string ReadFile(const std::string &Path)
{
    std::ifstream in(Path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Tests by opening for reading, so a file that exists but cannot be read counts as absent.
bool FileExists(const std::string &Path)
{
    return std::ifstream(Path).good();
}

std::string TempPath(const std::string &Name)
{
    return vorn_test::ScratchPath("fem_test_" + Name);
}

// MSH 2.2 ASCII read back: the sections must come in order with matching counts.
ParsedMesh ParseMsh(const std::string &Text)
{
    ParsedMesh m;
    std::istringstream in(Text);
    std::string line;
    // The getline is part of the expectation, so a truncated file fails here too. EXPECT does not
    // return, so parsing goes on after a mismatch and later checks still report.
    EXPECT_TRUE(std::getline(in, line) && line == "$MeshFormat");
    EXPECT_TRUE(std::getline(in, line) && line == "2.2 0 8");
    EXPECT_TRUE(std::getline(in, line) && line == "$EndMeshFormat");
    // Each pass looks for a section's opening line, and the matching branch consumes the section
    // up to its end marker. A line that opens no known section is skipped.
    while (std::getline(in, line)) {
        if (line == "$PhysicalNames") {
            int count = 0;
            in >> count;
            // Extracting the count stops before the newline. This call eats the rest of that line,
            // otherwise the first row read below would be empty.
            std::getline(in, line);
            // The index is tested before getline runs, so the loop stops without swallowing the
            // end marker that is checked next.
            for (int i = 0; i < count && std::getline(in, line); ++i) {
                std::istringstream row(line);
                std::string dim, tag;
                row >> dim >> tag;
                // The remainder keeps its leading space and the quotes: a row 1 2 "wire" is stored
                // under tag 2 as 1 "wire".
                std::string rest;
                std::getline(row, rest);
                m.Names[tag] = dim + rest;
            }
            EXPECT_TRUE(std::getline(in, line) && line == "$EndPhysicalNames");
        } else if (line == "$Nodes") {
            int count = 0;
            in >> count;
            for (int i = 0; i < count; ++i) {
                int id;
                Vec3 p;
                in >> id >> p[0] >> p[1] >> p[2];
                m.Nodes[id] = p;
            }
            // Finishes the line of the last node, or the count line when there are no nodes, so
            // the next getline lands on the end marker.
            std::getline(in, line);
            EXPECT_TRUE(std::getline(in, line) && line == "$EndNodes");
            // Nodes is a map, so two rows with the same id would leave it smaller than the
            // declared count.
            EXPECT_EQ(m.Nodes.size(), static_cast<size_t>(count));
        } else if (line == "$Elements") {
            int count = 0;
            in >> count;
            std::getline(in, line);
            for (int i = 0; i < count && std::getline(in, line); ++i) {
                std::istringstream row(line);
                int id, tags;
                ElementRecord e;
                // A row is the id, the type, the number of tags, the tags, then the nodes. For 7 5
                // 2 3 1 followed by eight ids, Type is 5, Set is 3 and the elementary tag is 1.
                row >> id >> e.Type >> tags;
                // The next extraction takes exactly two tags. With another count, tags would end
                // up among the nodes or nodes among the tags.
                EXPECT_EQ(tags, 2);
                std::string elementary;
                row >> e.Set >> elementary;
                // Reads to the end of the row rather than to a length implied by the type, so the
                // node count reflects what was actually written.
                for (int n; row >> n;)
                    e.Nodes.push_back(n);
                m.Elements.push_back(e);
            }
            EXPECT_TRUE(std::getline(in, line) && line == "$EndElements");
        }
    }
    return m;
}

// Strips leading spaces only: "1, 0.00, 2" gives 1, 0.00 and 2. A field of spaces becomes an empty
// string, an empty line gives no fields, and a trailing comma adds none.
std::vector<std::string> SplitCommas(const std::string &Line)
{
    std::vector<std::string> out;
    std::istringstream in(Line);
    for (std::string field; std::getline(in, field, ',');) {
        const size_t a = field.find_first_not_of(' ');
        out.push_back(a == std::string::npos ? "" : field.substr(a));
    }
    return out;
}

// Works as a small state machine: a keyword line sets block and set, and the data lines after it
// are read under those values until the next keyword line.
ParsedMesh ParseInp(const std::string &Text)
{
    ParsedMesh m;
    std::istringstream in(Text);
    std::string line, block, set;
    EXPECT_TRUE(std::getline(in, line) && line == "*HEADING");
    // The line after the heading is free text, so it is read and dropped without a check.
    std::getline(in, line);
    while (std::getline(in, line)) {
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test.
        if (line.rfind("*NODE", 0) == 0) {
            block = "NODE";
        } else if (line.rfind("*ELEMENT", 0) == 0) {
            const std::vector<std::string> keys = SplitCommas(line);
            EXPECT_EQ(keys.size(), 3u) << line;
            // Drops the five characters of TYPE= here and the six of ELSET= below, so TYPE=C3D8
            // leaves C3D8. The size tests keep a short line, already reported above, from being
            // indexed out of range.
            block = keys.size() > 1 ? keys[1].substr(5) : "";
            set = keys.size() > 2 ? keys[2].substr(6) : "";
            m.InpTypes.push_back(block);
        } else if (block == "NODE") {
            const std::vector<std::string> f = SplitCommas(line);
            EXPECT_EQ(f.size(), 4u) << line;
            m.Nodes[std::stoi(f[0])] = {std::stod(f[1]), std::stod(f[2]), std::stod(f[3])};
        } else {
            // Every line that is neither a known keyword nor a node row is taken as an element. A
            // stray line therefore shows up as a wrong node count or an unknown type below.
            const std::vector<std::string> f = SplitCommas(line);
            ElementRecord e;
            e.Set = set;
            // Field 0 is the element's own id, so the nodes start at field 1.
            for (size_t k = 1; k < f.size(); ++k)
                e.Nodes.push_back(std::stoi(f[k]));
            // INP rows carry no type number, so the node count stands in. S4 and C3D4 both give 4,
            // which is why tests that must tell them apart look at InpTypes.
            e.Type = static_cast<int>(e.Nodes.size());
            const std::map<std::string, int> expected = {
                {"T3D2", 2}, {"S3", 3}, {"S4", 4}, {"C3D4", 4}, {"C3D6", 6}, {"C3D8", 8}};
            EXPECT_EQ(expected.count(block), 1u) << block;
            // at() throws for a missing key. The guard lets an unknown type be reported as a
            // failed expectation while parsing continues.
            if (expected.count(block) != 0) {
                EXPECT_EQ(e.Type, expected.at(block)) << line;
            }
            m.Elements.push_back(e);
        }
    }
    return m;
}

// Value-initialises the struct so that fields not set here are zero, and uses one sample count for
// all three directions. The default of 17 significant digits brings a double back unchanged, which
// lets the tests compare coordinates to 1e-12 or exactly.
VPMshSaveParamsStruct MshParams(int Samples, int BezierOnly = 1, int Quads = 1, int Mixed = 1,
                                const char *Format = nullptr)
{
    VPMshSaveParamsStruct p{};
    p.USamples = p.VSamples = p.WSamples = Samples;
    p.Tolerance = 1e-6;
    p.BezierOnly = BezierOnly;
    p.RealFormat = Format != nullptr ? Format : "%.17g";
    p.MixedElements = Mixed;
    p.Quads = Quads;
    return p;
}

VPInpSaveParamsStruct InpParams(int Samples, int BezierOnly = 1, const char *Format = "%.17g")
{
    VPInpSaveParamsStruct p{};
    p.USamples = p.VSamples = p.WSamples = Samples;
    p.Tolerance = 1e-6;
    p.BezierOnly = BezierOnly;
    // RealFormat is an array inside the struct here, so the text is copied in, cut to its size if
    // needed and always terminated. Passing it through "%s" keeps its own percent signs from being
    // interpreted.
    std::snprintf(p.RealFormat, sizeof p.RealFormat, "%s", Format);
    return p;
}

// Saves, then parses what reached the disk. Params may be null, which the trivariate test uses to
// get the writer's defaults. Obj remains the caller's to free.
ParsedMesh SaveMsh(const VPObjectStruct *Obj, const VPMshSaveParamsStruct *Params,
                   const std::string &Name)
{
    const std::string path = TempPath(Name + ".msh");
    // Without this, a file left by an earlier run could be parsed as the result of a save that
    // failed.
    std::remove(path.c_str());
    EXPECT_TRUE(VPMshSaveFile(Obj, path.c_str(), Params));
    return ParseMsh(ReadFile(path));
}

// INP counterpart of SaveMsh, with the same removal of an old file and the same handling of a null
// Params.
ParsedMesh SaveInp(const VPObjectStruct *Obj, const VPInpSaveParamsStruct *Params,
                   const std::string &Name)
{
    const std::string path = TempPath(Name + ".inp");
    std::remove(path.c_str());
    EXPECT_TRUE(VPInpSaveFile(Obj, path.c_str(), Params));
    return ParseInp(ReadFile(path));
}

Vec3 Sub(const Vec3 &A, const Vec3 &B)
{
    return {A[0] - B[0], A[1] - B[1], A[2] - B[2]};
}

Vec3 Cross(const Vec3 &A, const Vec3 &B)
{
    return {A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0]};
}

double Dot(const Vec3 &A, const Vec3 &B)
{
    return A[0] * B[0] + A[1] * B[1] + A[2] * B[2];
}

// An element naming an unknown node is reported, and the origin is returned in its place so the
// geometry helpers can carry on without an exception.
Vec3 At(const ParsedMesh &M, int Id)
{
    EXPECT_EQ(M.Nodes.count(Id), 1u) << "node " << Id;
    return M.Nodes.count(Id) != 0 ? M.Nodes.at(Id) : Vec3{0, 0, 0};
}

// Twice the area vector of a planar polygon given by node ids (fan sum).
Vec3 AreaVector(const ParsedMesh &M, const std::vector<int> &Ids)
{
    // For the unit square 0,0 1,0 1,1 0,1 the two fan triangles each add (0, 0, 1), giving (0, 0,
    // 2) for an area of 1. Listing the nodes clockwise gives (0, 0, -2), so the sign of z tells
    // the facing.
    Vec3 sum = {0, 0, 0};
    // Writing k + 1 < size instead of subtracting from the unsigned size keeps an empty list from
    // wrapping around. Fewer than three nodes give the zero vector.
    for (size_t k = 1; k + 1 < Ids.size(); ++k) {
        const Vec3 c =
            Cross(Sub(At(M, Ids[k]), At(M, Ids[0])), Sub(At(M, Ids[k + 1]), At(M, Ids[0])));
        for (int i = 0; i < 3; ++i)
            sum[i] += c[i];
    }
    return sum;
}

// Volume of a brick in the eight-node order, from six tetrahedra about the
// diagonal 0-6: independent of how the writer judged the orientation.
double BrickVolume(const ParsedMesh &M, const std::vector<int> &Ids)
{
    // Each row is ordered so that a properly oriented brick gives a positive term. In the unit
    // cube the first is (1,0,0) . ((1,1,0) x (1,1,1)) / 6 = 1/6, and the six add up to 1. A
    // mirrored node order gives -1.
    static const int tets[6][4] = {{0, 1, 2, 6}, {0, 2, 3, 6}, {0, 3, 7, 6},
                                   {0, 7, 4, 6}, {0, 4, 5, 6}, {0, 5, 1, 6}};
    double volume = 0;
    for (const auto &t : tets) {
        const Vec3 a = At(M, Ids[static_cast<size_t>(t[0])]);
        volume += Dot(Sub(At(M, Ids[static_cast<size_t>(t[1])]), a),
                      Cross(Sub(At(M, Ids[static_cast<size_t>(t[2])]), a),
                            Sub(At(M, Ids[static_cast<size_t>(t[3])]), a))) /
                  6.0;
    }
    return volume;
}

int CountType(const ParsedMesh &M, int Type)
{
    int n = 0;
    for (const ElementRecord &e : M.Elements)
        n += e.Type == Type ? 1 : 0;
    return n;
}

// Coordinates sit in Points[1] to Points[3], hence the c + 1. Slot 0 is not written, which suits
// the unweighted E3 points used here.
void SetCtlPt(double *const *Points, int Index, const Vec3 &P)
{
    for (int c = 0; c < 3; ++c)
        Points[c + 1][Index] = P[c];
}

// The unit cube as a linear Bezier trivariate; Mirror runs u along -x, which
// makes the parametrisation left-handed.
VPObjectStruct *UnitCube(bool Mirror, const char *Name = "cube")
{
    TrivTVStruct *tv = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    // With Mirror set, i = 0 maps to x = 1 and i = 1 to x = 0, while y and z stay the same. The
    // solid is unchanged and only the handedness flips.
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                SetCtlPt(tv->Points, TRIV_MESH_UVW(tv, i, j, k),
                         {Mirror ? 1.0 - i : double(i), double(j), double(k)});
    return VPGenTrivarObject(Name, tv, nullptr);
}

// z = x up to x = 1 and 2 - x beyond: linear in u on each of two knot spans.
VPObjectStruct *TentSurface()
{
    // Three by two control points of order 2 in both directions, so the knot vectors hold 3 + 2 =
    // 5 and 2 + 2 = 4 values.
    CagdSrfStruct *srf = BspSrfNew(3, 2, 2, 2, CAGD_PT_E3_TYPE);
    // The interior u knot at 0.5 is what splits the surface into two Bezier pieces, meeting at the
    // ridge x = 1.
    const double u[5] = {0, 0, 0.5, 1, 1}, v[4] = {0, 0, 1, 1};
    std::copy(u, u + 5, srf->UKnotVector);
    std::copy(v, v + 4, srf->VKnotVector);
    // u runs fastest, so point (i, j) is at j * 3 + i. Only the middle column, i = 1, is raised to
    // z = 1.
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i)
            SetCtlPt(srf->Points, j * 3 + i, {double(i), double(j), i == 1 ? 1.0 : 0.0});
    return VPGenSrfObject("tent", srf, nullptr);
}

// Builds a one-polygon object list from Pts. Ring links the last vertex back to the first for
// closed polygons; polylines, points and strips stay open.
VPPolygonStruct *Polygon(const std::vector<Vec3> &Pts, bool Ring)
{
    VPVertexStruct *head = nullptr;
    // Each new vertex is put in front of the list so far, so walking Pts backwards leaves the
    // vertices in their given order. The k-- > 0 form also copes with an empty list.
    for (size_t k = Pts.size(); k-- > 0;) {
        head = VPAllocVertex2(head);
        std::copy(Pts[k].begin(), Pts[k].end(), head->Coord);
    }
    if (Ring)
        VPGetLastVrtx(head)->Pnext = head;
    return VPAllocPolygon(0, head, nullptr);
}

// ---------------------------------------------------------------------------

TEST(FormatsFem, PlaneSurfaceGivesOrientedGridOfQuadsOrTriangles)
{
    VPObjectStruct *plane = VPGenSrfObject("plane", CagdPrimPlaneSrf(0, 0, 2, 1, 0), nullptr);
    // Three samples make two cells a side, so the 2 by 1 plane has cells of 2/2 = 1 by 1/2 = 0.5,
    // with 3 x 3 = 9 nodes and 4 elements.
    const double dx = 1.0, dy = 0.5;
    const VPMshSaveParamsStruct quads = MshParams(3);
    const VPInpSaveParamsStruct inp = InpParams(3);
    for (const ParsedMesh &m :
         {SaveMsh(plane, &quads, "plane_quads"), SaveInp(plane, &inp, "plane_quads")}) {
        ASSERT_EQ(m.Nodes.size(), 9u);
        ASSERT_EQ(m.Elements.size(), 4u);
        // Collects each cell's first node. Comparing the set with the four low corners shows that
        // the cells are distinct and cover the whole plane.
        std::set<std::pair<double, double>> corners;
        for (const ElementRecord &e : m.Elements) {
            ASSERT_EQ(e.Nodes.size(), 4u);
            // Counter-clockwise from the cell's low corner: the normal is +Z.
            const Vec3 p0 = At(m, e.Nodes[0]);
            const Vec3 expected[4] = {
                p0, {p0[0] + dx, p0[1], 0}, {p0[0] + dx, p0[1] + dy, 0}, {p0[0], p0[1] + dy, 0}};
            for (int k = 0; k < 4; ++k)
                for (int c = 0; c < 3; ++c)
                    EXPECT_NEAR(At(m, e.Nodes[static_cast<size_t>(k)])[static_cast<size_t>(c)],
                                expected[k][static_cast<size_t>(c)], 1e-12);
            corners.insert({p0[0], p0[1]});
        }
        EXPECT_EQ(corners,
                  (std::set<std::pair<double, double>>{{0, 0}, {1, 0}, {0, 0.5}, {1, 0.5}}));
    }
    // The loop above ran on both formats, where Type has different meanings. This confirms the MSH
    // number 3, the four-node quadrangle.
    EXPECT_EQ(CountType(SaveMsh(plane, &quads, "plane_quads"), 3), 4);

    const VPMshSaveParamsStruct triangles = MshParams(3, 1, 0);
    const ParsedMesh m = SaveMsh(plane, &triangles, "plane_tris");
    ASSERT_EQ(m.Nodes.size(), 9u);
    ASSERT_EQ(CountType(m, 2), 8);
    // Every triangle must face +Z by itself, so no reversed one can cancel out in the sum. The
    // total must be the plane's area, 2 x 1 = 2.
    double area = 0;
    for (const ElementRecord &e : m.Elements) {
        const Vec3 a = AreaVector(m, e.Nodes);
        EXPECT_NEAR(a[0], 0, 1e-12);
        EXPECT_NEAR(a[1], 0, 1e-12);
        EXPECT_GT(a[2], 0);
        area += a[2] / 2;
    }
    EXPECT_NEAR(area, 2.0, 1e-12);
    VPFreeObject(plane);
}

TEST(FormatsFem, BezierPiecesOfBSplineSurfaceShareMergedEdgeNodes)
{
    VPObjectStruct *tent = TentSurface();
    const VPMshSaveParamsStruct pieces = MshParams(3, 1);
    const ParsedMesh split = SaveMsh(tent, &pieces, "tent_split");
    // Two 3 x 3 patches sharing the column x = 1.
    ASSERT_EQ(split.Nodes.size(), 15u);
    EXPECT_EQ(CountType(split, 3), 8);
    // The coordinates are multiples of 0.5, which doubles hold exactly, so the sets can be
    // compared without a tolerance. With 15 nodes and 15 distinct positions, no two nodes share a
    // place.
    std::set<std::pair<double, double>> xy;
    for (const auto &[id, p] : split.Nodes) {
        EXPECT_NEAR(p[2], p[0] <= 1 ? p[0] : 2 - p[0], 1e-12)
            << "node " << id << " off the surface";
        xy.insert({p[0], p[1]});
    }
    std::set<std::pair<double, double>> expected;
    for (double x : {0.0, 0.5, 1.0, 1.5, 2.0})
        for (double y : {0.0, 0.5, 1.0})
            expected.insert({x, y});
    EXPECT_EQ(xy, expected);
    for (const ElementRecord &e : split.Elements)
        EXPECT_GT(AreaVector(split, e.Nodes)[2], 0);

    // With BezierOnly off, the surface is sampled once over its whole domain: 3 x 3 nodes and 4
    // cells, although it has two knot spans.
    const VPMshSaveParamsStruct whole = MshParams(3, 0);
    const ParsedMesh once = SaveMsh(tent, &whole, "tent_whole");
    EXPECT_EQ(once.Nodes.size(), 9u);
    EXPECT_EQ(CountType(once, 3), 4);

    const VPInpSaveParamsStruct inp = InpParams(3, 1);
    const ParsedMesh inpSplit = SaveInp(tent, &inp, "tent_split");
    EXPECT_EQ(inpSplit.Nodes.size(), 15u);
    EXPECT_EQ(inpSplit.Elements.size(), 8u);
    VPFreeObject(tent);
}

TEST(FormatsFem, TrivariateGivesBricksOfPositiveVolume)
{
    for (bool mirror : {false, true}) {
        SCOPED_TRACE(mirror ? "left-handed parametrisation" : "right-handed parametrisation");
        VPObjectStruct *cube = UnitCube(mirror);
        // Null parameters select the writers' defaults, which must give this linear cube a single
        // brick on its eight corners.
        const ParsedMesh defaults = SaveMsh(cube, nullptr, "cube_defaults");
        const ParsedMesh inpDefaults = SaveInp(cube, nullptr, "cube_defaults");
        for (const ParsedMesh *m : {&defaults, &inpDefaults}) {
            ASSERT_EQ(m->Nodes.size(), 8u);
            ASSERT_EQ(m->Elements.size(), 1u);
            ASSERT_EQ(m->Elements[0].Nodes.size(), 8u);
            // The volume must be +1 for both parametrisations. Nodes written in plain parameter
            // order would give -1 for the mirrored cube.
            EXPECT_NEAR(BrickVolume(*m, m->Elements[0].Nodes), 1.0, 1e-9);
        }
        EXPECT_EQ(defaults.Elements[0].Type, 5);
        EXPECT_EQ(inpDefaults.InpTypes, std::vector<std::string>{"C3D8"});

        // Three samples a direction give 27 nodes and 2 x 2 x 2 = 8 bricks, each of volume 0.5
        // cubed = 0.125.
        const VPMshSaveParamsStruct fine = MshParams(3);
        const ParsedMesh m = SaveMsh(cube, &fine, "cube_fine");
        EXPECT_EQ(m.Nodes.size(), 27u);
        ASSERT_EQ(CountType(m, 5), 8);
        for (const ElementRecord &e : m.Elements)
            EXPECT_NEAR(BrickVolume(m, e.Nodes), 0.125, 1e-9);
        VPFreeObject(cube);
    }
}

// The signed volume of a volume element (tetrahedron, wedge or brick, told
// by its node count) by the divergence theorem over its faces, each face
// turning counter-clockwise seen from outside when the element is oriented.
double ElementVolume(const ParsedMesh &M, const std::vector<int> &Ids)
{
    static const std::vector<std::vector<int>> kTetFaces = {{0, 2, 1}, {0, 1, 3}, {1, 2, 3},
                                                            {2, 0, 3}};
    static const std::vector<std::vector<int>> kWedgeFaces = {
        {0, 2, 1}, {3, 4, 5}, {0, 1, 4, 3}, {1, 2, 5, 4}, {2, 0, 3, 5}};
    if (Ids.size() == 8)
        return BrickVolume(M, Ids);
    // Anything that has neither four nor eight nodes uses the wedge table, so callers must pass
    // only four, six or eight ids. A four-node shell would be mistaken for a tetrahedron.
    const auto &faces = Ids.size() == 4 ? kTetFaces : kWedgeFaces;
    double volume = 0;
    // Adds the signed cone from the origin to each face triangle. For the tetrahedron 0, x, y, z
    // only face 1, 2, 3 misses the origin and it gives 1/6. As the faces close up, the sum does
    // not depend on where the origin lies.
    for (const std::vector<int> &face : faces)
        for (size_t k = 1; k + 1 < face.size(); ++k)
            volume += Dot(At(M, Ids[static_cast<size_t>(face[0])]),
                          Cross(At(M, Ids[static_cast<size_t>(face[k])]),
                                At(M, Ids[static_cast<size_t>(face[k + 1])]))) /
                      6.0;
    return volume;
}

// {0 <= y <= x <= 1, 0 <= z <= 1}: the unit cube trivariate with its edge at
// x = 0 pinched to y = 0 (x = u, y = u v, z = w), volume 1/2.
VPObjectStruct *PinchedCube()
{
    // y = i * j makes both j corners coincide at i = 0, while i = 1 keeps y = j. The cross-section
    // is the triangle under y = x, of area 1/2.
    TrivTVStruct *tv = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                SetCtlPt(tv->Points, TRIV_MESH_UVW(tv, i, j, k),
                         {double(i), double(i * j), double(k)});
    return VPGenTrivarObject("pinched", tv, nullptr);
}

// Nodes merged into one another never leave an element with a repeated
// node: a brick whose face collapsed to an edge becomes a wedge, other
// collapses the tetrahedra that keep a volume, flat ones go. The pinched cube
// keeps its volume exactly; a tolerance larger than the sample spacing leaves
// only elements of positive volume.
TEST(FormatsFem, CollapsedBricksBecomeWedgesOrTetrahedraWithoutRepeatedNodes)
{
    struct Case {
        const char *Name;
        VPObjectStruct *Obj;
        int Samples;
        double Tolerance, Volume; // Volume < 0: not known
    };
    // Five samples on the unit cube are 0.25 apart, less than the tolerance of 0.3, so
    // neighbouring samples can merge. Its resulting volume is not predicted, hence the -1.
    const Case cases[] = {{"pinched", PinchedCube(), 3, 1e-6, 0.5},
                          {"over-merged", UnitCube(false), 5, 0.3, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        VPMshSaveParamsStruct msh = MshParams(c.Samples);
        msh.Tolerance = c.Tolerance;
        VPInpSaveParamsStruct inp = InpParams(c.Samples);
        inp.Tolerance = c.Tolerance;
        const ParsedMesh fromMsh = SaveMsh(c.Obj, &msh, std::string("collapsed_") + c.Name);
        const ParsedMesh fromInp = SaveInp(c.Obj, &inp, std::string("collapsed_") + c.Name);
        for (const ParsedMesh *m : {&fromMsh, &fromInp}) {
            double total = 0;
            for (const ElementRecord &e : m->Elements) {
                // A set drops duplicates, so a size below that of Nodes means that merging left
                // the same node twice in one element.
                std::set<int> distinct(e.Nodes.begin(), e.Nodes.end());
                EXPECT_EQ(distinct.size(), e.Nodes.size()) << "a repeated node";
                const double volume = ElementVolume(*m, e.Nodes);
                // Rejects flat elements and inverted ones alike, since an inverted element has a
                // negative volume.
                EXPECT_GT(volume, 1e-12);
                total += volume;
            }
            if (c.Volume > 0) {
                EXPECT_NEAR(total, c.Volume, 1e-12);
            }
            // The per-element checks pass trivially on an empty mesh, so at least one element must
            // survive.
            EXPECT_FALSE(m->Elements.empty());
        }
        if (c.Volume > 0) {
            // Three samples give 2 x 2 x 2 = 8 cells. The four at low u touch the pinched edge,
            // where four face nodes shrink to two and leave the six of a wedge. The other four
            // stay bricks.
            EXPECT_EQ(CountType(fromMsh, 6), 4) << "the pinched column: wedges";
            EXPECT_EQ(CountType(fromMsh, 5), 4);
            EXPECT_EQ(fromInp.InpTypes, (std::vector<std::string>{"C3D6", "C3D8"}));
        }
        VPFreeObject(c.Obj);
    }
}

TEST(FormatsFem, ClosedSurfaceGivesWatertightOutwardMesh)
{
    // Seams and poles of a sphere must merge and collapse so that every edge
    // is shared by two elements running it in opposite directions.
    const double centre[3] = {0, 0, 0};
    VPObjectStruct *ball = VPGenSrfObject("ball", CagdPrimSphereSrf(centre, 2.0, TRUE), nullptr);
    const VPMshSaveParamsStruct params = MshParams(4);
    const ParsedMesh m = SaveMsh(ball, &params, "sphere");
    ASSERT_FALSE(m.Elements.empty());
    for (const auto &[id, p] : m.Nodes)
        EXPECT_NEAR(std::sqrt(Dot(p, p)), 2.0, 1e-9) << "node " << id;
    // Counts how often each edge is run in each direction. An edge run twice the same way means
    // two neighbours disagree in facing, and one without its reverse is an open border.
    std::map<std::pair<int, int>, int> directedEdges;
    double volume = 0;
    for (const ElementRecord &e : m.Elements) {
        // Quadrangles that touch a pole lose a node when the pole's samples merge, so triangles
        // are expected beside the quadrangles.
        ASSERT_TRUE(e.Type == 2 || e.Type == 3);
        for (size_t k = 0; k < e.Nodes.size(); ++k)
            ++directedEdges[{e.Nodes[k], e.Nodes[(k + 1) % e.Nodes.size()]}];
        // Divergence theorem over the fan triangles.
        for (size_t k = 1; k + 1 < e.Nodes.size(); ++k)
            volume += Dot(At(m, e.Nodes[0]), Cross(At(m, e.Nodes[k]), At(m, e.Nodes[k + 1]))) / 6;
    }
    for (const auto &[edge, count] : directedEdges) {
        EXPECT_EQ(count, 1) << edge.first << "-" << edge.second;
        EXPECT_EQ(directedEdges.count({edge.second, edge.first}), 1u)
            << "open edge " << edge.first << "-" << edge.second;
    }
    // The ball's volume is about 33.5. Flat facets with corners on the sphere enclose less than
    // that, and the lower bound of about 16.8 also fails an inward-facing mesh, whose sum would be
    // negative.
    EXPECT_GT(volume, 0.5 * 4.0 / 3.0 * M_PI * 8.0);
    EXPECT_LT(volume, 4.0 / 3.0 * M_PI * 8.0);
    VPFreeObject(ball);
}

TEST(FormatsFem, MixedElementsOffKeepsOnlyTheHighestDimension)
{
    // The wire at (5,5,5), the sheet at z = 3 and the unit cube have no point in common. Nothing
    // merges between them, so the node total is simply 2 + 4 + 8.
    CagdCrvStruct *crv = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    SetCtlPt(crv->Points, 0, {5, 5, 5});
    SetCtlPt(crv->Points, 1, {6, 5, 5});
    VPObjectStruct *list = VPGenListObject("parts", nullptr, nullptr);
    VPListObjectAppend(list, VPGenCrvObject("wire", crv, nullptr));
    VPListObjectAppend(list, VPGenSrfObject("sheet", CagdPrimPlaneSrf(0, 0, 1, 1, 3), nullptr));
    VPListObjectAppend(list, UnitCube(false, "block"));

    // Two samples a direction reduce each part to a single element, so every type is expected
    // exactly once.
    const VPMshSaveParamsStruct mixed = MshParams(2, 1, 1, 1);
    const ParsedMesh all = SaveMsh(list, &mixed, "mixed_on");
    EXPECT_EQ(CountType(all, 1), 1);
    EXPECT_EQ(CountType(all, 3), 1);
    EXPECT_EQ(CountType(all, 5), 1);
    EXPECT_EQ(all.Nodes.size(), 2u + 4u + 8u);
    // Tags follow the order of the list, and the first number in each value is the dimension: 1
    // for the wire, 2 for the sheet, 3 for the block.
    EXPECT_EQ(all.Names, (std::map<std::string, std::string>{
                             {"1", "1 \"wire\""}, {"2", "2 \"sheet\""}, {"3", "3 \"block\""}}));
    for (const ElementRecord &e : all.Elements)
        EXPECT_EQ(e.Set, e.Type == 1 ? "1" : e.Type == 3 ? "2" : "3");

    const VPMshSaveParamsStruct volumesOnly = MshParams(2, 1, 1, 0);
    const ParsedMesh top = SaveMsh(list, &volumesOnly, "mixed_off");
    ASSERT_EQ(top.Elements.size(), 1u);
    EXPECT_EQ(top.Elements[0].Type, 5);
    EXPECT_EQ(top.Nodes.size(), 8u); // nodes of dropped elements go too
    // The tags are numbered over what is written, so the block becomes 1 here instead of 3.
    EXPECT_EQ(top.Names, (std::map<std::string, std::string>{{"1", "3 \"block\""}}));

    // INP holds every dimension, one block per object and type.
    const VPInpSaveParamsStruct inp = InpParams(2);
    const ParsedMesh inpAll = SaveInp(list, &inp, "mixed");
    EXPECT_EQ(inpAll.InpTypes, (std::vector<std::string>{"T3D2", "S4", "C3D8"}));
    std::set<std::string> sets;
    for (const ElementRecord &e : inpAll.Elements)
        sets.insert(e.Set);
    EXPECT_EQ(sets, (std::set<std::string>{"wire", "sheet", "block"}));
    VPFreeObject(list);
}

TEST(FormatsFem, TrimmedSurfaceKeepsCellsInsideItsLoop)
{
    // The triangle u + v <= 1 of the unit square, as a linear uv loop.
    CagdCrvStruct *loop = BspCrvNew(4, 2, CAGD_PT_E2_TYPE);
    // An order 2 curve with simple interior knots passes through its control points in turn, so
    // the loop is the polyline 0,0 1,0 0,1 0,0. The repeated first point closes it.
    const double knots[6] = {0, 0, 1, 2, 3, 3};
    std::copy(knots, knots + 6, loop->KnotVector);
    const double us[4] = {0, 1, 0, 0}, vs[4] = {0, 0, 1, 0};
    std::copy(us, us + 4, loop->Points[1]);
    std::copy(vs, vs + 4, loop->Points[2]);
    TrimSrfStruct *trimmed = TrimSrfNew2(CagdPrimPlaneSrf(0, 0, 1, 1, 0), loop, TRUE);
    VPObjectStruct *obj = VPGenTrimSrfObject("corner", trimmed, nullptr);

    const VPMshSaveParamsStruct params = MshParams(5);
    const ParsedMesh m = SaveMsh(obj, &params, "trimmed");
    // Cells of width 1/4 whose centres satisfy u + v < 1: 3 + 2 + 1.
    ASSERT_EQ(CountType(m, 3), 6);
    for (const ElementRecord &e : m.Elements) {
        Vec3 centre = {0, 0, 0};
        for (int id : e.Nodes)
            for (int c = 0; c < 3; ++c)
                centre[static_cast<size_t>(c)] += At(m, id)[static_cast<size_t>(c)] / 4;
        EXPECT_LT(centre[0] + centre[1], 1.0);
        EXPECT_GT(AreaVector(m, e.Nodes)[2], 0);
    }
    // Only the corners of kept cells: grid points (a, b) with
    // max(a - 1, 0) + max(b - 1, 0) <= 2.
    EXPECT_EQ(m.Nodes.size(), 13u);
    VPFreeObject(obj);
}

TEST(FormatsFem, ModelsAndVModelsGiveTheirSurfacesAndVolumes)
{
    // A model trimmed by its surface's own boundary keeps every cell.
    VPObjectStruct *list = VPGenListObject("assembly", nullptr, nullptr);
    VPListObjectAppend(
        list,
        VPGenModelObject("skin", MdlModelNewFromSrf(CagdPrimPlaneSrf(0, 0, 1, 1, 5)), nullptr));
    // The cube object owns its trivariate, so the model is built from a copy and the cube can be
    // freed straight away. The mirrored cube also checks that volumes taken from a model are
    // reoriented.
    VPObjectStruct *cube = UnitCube(true);
    VPListObjectAppend(
        list, VPGenVModelObject("core", VMdlVModelFromTV(TrivTVCopy(cube->U.Trivars)), nullptr));
    VPFreeObject(cube);

    const VPMshSaveParamsStruct params = MshParams(3);
    const ParsedMesh m = SaveMsh(list, &params, "models");
    ASSERT_EQ(CountType(m, 3), 4);
    ASSERT_EQ(CountType(m, 5), 8);
    for (const ElementRecord &e : m.Elements) {
        if (e.Type == 3)
            EXPECT_GT(AreaVector(m, e.Nodes)[2], 0);
        else
            EXPECT_NEAR(BrickVolume(m, e.Nodes), 0.125, 1e-9);
    }
    // The skin lies at z = 5, clear of the cube, so the nodes of the two parts stay separate.
    EXPECT_EQ(m.Nodes.size(), 9u + 27u);
    VPFreeObject(list);
}

TEST(FormatsFem, PolygonObjectsBecomeElementsInNamedSets)
{
    VPPolygonStruct *pentagon =
        Polygon({{0, 0, 0}, {2, 0, 0}, {3, 1, 0}, {1, 2, 0}, {-1, 1, 0}}, true);
    // Chains the square behind the pentagon, so both polygons belong to one object and end up in
    // the same set.
    pentagon->Pnext = Polygon({{5, 0, 0}, {6, 0, 0}, {6, 1, 0}, {5, 1, 0}}, true);
    VPObjectStruct *list = VPGenListObject("scene", nullptr, nullptr);
    VPListObjectAppend(list, VPGenPolyObject("my part", pentagon, nullptr));
    VPListObjectAppend(
        list,
        VPGenPolylineObject("2wire", Polygon({{0, 0, 1}, {1, 0, 1}, {1, 1, 1}}, false), nullptr));
    VPListObjectAppend(list, VPGenPointListObject(nullptr, Polygon({{9, 9, 9}}, false), nullptr));

    const VPMshSaveParamsStruct params = MshParams(2);
    const ParsedMesh m = SaveMsh(list, &params, "polys");
    EXPECT_EQ(CountType(m, 2), 3); // the pentagon triangulated
    EXPECT_EQ(CountType(m, 3), 1);
    EXPECT_EQ(CountType(m, 1), 2);
    EXPECT_EQ(CountType(m, 15), 1);
    // The pentagon's cross products sum to 2 + 5 + 3 = 10, an area of 5, and the unit square adds
    // 1. A badly split pentagon would miss this total even with the right number of triangles.
    double area = 0;
    for (const ElementRecord &e : m.Elements)
        if (e.Type == 2 || e.Type == 3) {
            const Vec3 a = AreaVector(m, e.Nodes);
            EXPECT_GT(a[2], 0); // the polygons' own orientation
            area += a[2] / 2;
        }
    EXPECT_NEAR(area, 5.0 + 1.0, 1e-12);
    // The point object was given no name, so it adds no entry although its element is written.
    EXPECT_EQ(m.Names,
              (std::map<std::string, std::string>{{"1", "2 \"my part\""}, {"2", "1 \"2wire\""}}));

    const VPInpSaveParamsStruct inp = InpParams(2);
    const ParsedMesh i = SaveInp(list, &inp, "polys");
    std::map<std::string, int> perSet;
    for (const ElementRecord &e : i.Elements)
        ++perSet[e.Set];
    // Points have no element type in INP; names become labels.
    EXPECT_EQ(perSet, (std::map<std::string, int>{{"my_part", 4}, {"E2wire", 2}}));
    EXPECT_EQ(m.Nodes.size(), 5u + 4u + 3u + 1u);
    EXPECT_EQ(i.Nodes.size(), 5u + 4u + 3u); // the lone point's node goes with it
    VPFreeObject(list);
}

TEST(FormatsFem, TriangleStripKeepsOneFacing)
{
    VPObjectStruct *strip = VPGenPolyObject(
        "strip", Polygon({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}}, false), nullptr);
    // Clears the polygon kind bits before setting the strip kind and leaves the other tag bits
    // alone. The five vertices are then read as three overlapping triangles.
    strip->Tags = (strip->Tags & ~VP_POLY_TAG_MASK) | VP_POLYSTRIP_OBJ;
    const VPMshSaveParamsStruct params = MshParams(2);
    const ParsedMesh m = SaveMsh(strip, &params, "strip");
    ASSERT_EQ(CountType(m, 2), 3);
    // In strip order the raw triangles alternate: the first has z = -1, the second, 0,1 1,0 1,1,
    // has z = +1, and the third -1 again. The writer must swap two nodes of the second to keep
    // them all facing down.
    for (const ElementRecord &e : m.Elements)
        EXPECT_LT(AreaVector(m, e.Nodes)[2], 0); // the first triangle's facing
    VPFreeObject(strip);
}

TEST(FormatsFem, RealFormatIsAppliedOrRefused)
{
    VPObjectStruct *cube = UnitCube(false);
    const VPMshSaveParamsStruct custom = MshParams(2, 1, 1, 1, "%.3e");
    // Saves directly instead of through SaveMsh, because the test needs the raw text and not
    // parsed numbers.
    const std::string path = TempPath("format.msh");
    ASSERT_TRUE(VPMshSaveFile(cube, path.c_str(), &custom));
    // The newlines on both sides make the match cover the whole row, so nothing extra can follow
    // the coordinates. Node 1 is the cube's corner at the origin.
    EXPECT_NE(ReadFile(path).find("\n1 0.000e+00 0.000e+00 0.000e+00\n"), std::string::npos);
    const VPInpSaveParamsStruct inpCustom = InpParams(2, 1, "%.2f");
    const std::string inpPath = TempPath("format.inp");
    ASSERT_TRUE(VPInpSaveFile(cube, inpPath.c_str(), &inpCustom));
    EXPECT_NE(ReadFile(inpPath).find("\n1, 0.00, 0.00, 0.00\n"), std::string::npos);

    // These are an integer conversion, a string conversion, two conversions where one value is
    // passed, a conversion that stores through a pointer, and text with no conversion at all.
    for (const char *bad : {"%d", "%s", "%f %f", "%n", "x"}) {
        SCOPED_TRACE(bad);
        // Declared inside the loop so that each format starts with an empty record and must give
        // exactly two reports, one from each writer.
        vp_test::ReportRecorder reports;
        const std::string mshPath = TempPath("refused.msh"), badInpPath = TempPath("refused.inp");
        // The files must be absent beforehand, or one left from an earlier run would fail the
        // FileExists checks below.
        std::remove(mshPath.c_str());
        std::remove(badInpPath.c_str());
        const VPMshSaveParamsStruct msh = MshParams(2, 1, 1, 1, bad);
        EXPECT_FALSE(VPMshSaveFile(cube, mshPath.c_str(), &msh));
        const VPInpSaveParamsStruct inp = InpParams(2, 1, bad);
        EXPECT_FALSE(VPInpSaveFile(cube, badInpPath.c_str(), &inp));
        EXPECT_FALSE(FileExists(mshPath));
        EXPECT_FALSE(FileExists(badInpPath));
        EXPECT_EQ(reports.Fatals.size(), 2u);
    }
    VPFreeObject(cube);
}

TEST(FormatsFem, HugeSampleCountsAreRefusedBeforeAllocating)
{
    VPObjectStruct *cube = UnitCube(false);
    vp_test::ReportRecorder reports;
    const std::string path = TempPath("huge.msh");
    std::remove(path.c_str());
    // This is the largest 32-bit int. Three such directions multiply to nearly 2 to the 93rd,
    // beyond 64 bits as well, so a limit tested on an overflowed product could miss it.
    const VPMshSaveParamsStruct params = MshParams(2147483647);
    EXPECT_FALSE(VPMshSaveFile(cube, path.c_str(), &params));
    EXPECT_FALSE(FileExists(path));
    // ASSERT stops the test when there is no report, which protects the indexing on the next line.
    ASSERT_EQ(reports.Fatals.size(), 1u);
    EXPECT_NE(reports.Fatals[0].find("too many"), std::string::npos);
    VPFreeObject(cube);
}

TEST(FormatsFem, NothingToWriteLeavesNoFile)
{
    // A number has no geometry to sample, so both writers find no elements. They must report that
    // and return false rather than leave an empty mesh behind.
    VPObjectStruct *number = vp_test::Num(3.0, "three");
    vp_test::ReportRecorder reports;
    const std::string msh = TempPath("nothing.msh"), inp = TempPath("nothing.inp");
    std::remove(msh.c_str());
    std::remove(inp.c_str());
    EXPECT_FALSE(VPMshSaveFile(number, msh.c_str(), nullptr));
    EXPECT_FALSE(VPInpSaveFile(number, inp.c_str(), nullptr));
    EXPECT_FALSE(FileExists(msh));
    EXPECT_FALSE(FileExists(inp));
    ASSERT_EQ(reports.Fatals.size(), 2u);
    EXPECT_NE(reports.Fatals[0].find("nothing to write"), std::string::npos);
    // The failure must also be visible through the library's own error query, not only to the
    // recorder.
    EXPECT_NE(VPHasError(), nullptr);
    VPFreeObject(number);
}

} // namespace
