// Wavefront OBJ files: writing polygons, polylines and points (freeforms
// converted), reading them back, every index form, groups and materials, and
// malformed files refused with the line at fault.
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files_samples.h"
#include "misc_test_support.h"
#include "poly_test_support.h"
#include "prim.h"
#include "srf_test_support.h"
#include "vp.h"

using files_test::Obj;

namespace {

// Attribute number under which the tests look up a vertex's texture coordinates, read back as two
// floats.
constexpr int kVertexUVAttr = 660;
// Attribute number for an object's transparency, the complement of the opacity in a material's "d"
// line: "d 0.75" is expected back as 0.25.
constexpr int kTransparencyAttr = 620;

// Binary mode keeps the line ends as written, so searches for text such as "o pair\n" see the
// file's real bytes. A file that can't be opened gives an empty string, not a failure.
std::string ReadText(const std::string &Path)
{
    std::ifstream in(Path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lines of Text starting with Keyword followed by a blank.
int CountStatements(const std::string &Text, const std::string &Keyword)
{
    // rfind with position 0 can match only at the start of a line, and the blank after the keyword
    // keeps "v" from counting "vt" and "vn" lines as well.
    std::istringstream lines(Text);
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        count += line.rfind(Keyword + " ", 0) == 0;
    return count;
}

// The check here is an EXPECT because an ASSERT can't be used in a function that returns a value.
// The test goes on after a parse failure, so callers assert on the result before using it.
Obj FromVtd(const std::string &Text)
{
    Obj obj(VPStringToObjects(Text.c_str(), "fixture.vtd"));
    EXPECT_NE(obj, nullptr) << (VPHasError() != nullptr ? VPHasError() : "");
    return obj;
}

// The order here differs from the struct's: Messages comes last so that tests can leave it out,
// but it is the first field. Params(1, 1, 0, 1) becomes {1, 1, 1, 0}. With no arguments all groups
// are merged, full transparency is ignored and no normals are averaged.
VPOBJLoadParamsStruct Params(int SplitGroups = 0, int IgnoreFullTransp = 1, int ForceSmoothing = 0,
                             int Messages = 0)
{
    return {Messages, SplitGroups, IgnoreFullTransp, ForceSmoothing};
}

std::vector<const VPPolygonStruct *> Polygons(const VPObjectStruct *O)
{
    return poly_test::Polygons(O);
}

// Sums one term per edge, with the modulo closing the loop from the last vertex to the first. The
// direction follows the turning sense and concave outlines need no special case. The unit square
// (0,0), (1,0), (1,1), (0,1) gives (0,0,2), twice its area along +z.
std::array<double, 3> Newell(const VPPolygonStruct *Pl)
{
    std::array<double, 3> n{0, 0, 0};
    const auto v = poly_test::Vertices(Pl);
    for (size_t i = 0; i < v.size(); ++i) {
        const double *a = v[i]->Coord, *b = v[(i + 1) % v.size()]->Coord;
        n[0] += (a[1] - b[1]) * (a[2] + b[2]);
        n[1] += (a[2] - b[2]) * (a[0] + b[0]);
        n[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
    return n; // twice the area vector
}

// Each test gets its own scratch folder and message record. Tests that load several files in a
// loop and look at the messages clear the record before each load, or text from an earlier file
// could satisfy a later check.
class FormatsObj : public ::testing::Test {
protected:
    vorn_test::ScratchDir dir;
    vorn_test::CapturedMessages messages;

    std::string Joined() const
    {
        std::string all;
        for (const std::string &m : messages.Messages)
            all += m;
        return all;
    }
};

TEST_F(FormatsObj, UnitCubeRoundTripsPositionsFacesAndOrientation)
{
    const double corner[3] = {0, 0, 0};
    Obj cube(PrimGenBOXObject(corner, 1, 1, 1));
    ASSERT_NE(cube, nullptr);
    // These pointers lead into the cube's own polygons, so the cube has to stay alive until the
    // comparison with the file read back is finished.
    const auto written = Polygons(cube.get());
    const std::string path = dir.Path("cube.obj");
    ASSERT_TRUE(VPOBJSaveFile(cube.get(), path.c_str(), FALSE, 1, TRUE));

    const auto params = Params();
    Obj back(VPOBJLoadFile(path.c_str(), &params));
    ASSERT_NE(back, nullptr) << Joined();
    ASSERT_EQ(back->ObjType, VP_OBJ_POLY);
    ASSERT_TRUE(VP_IS_POLYGON_OBJ(back.get()));
    const auto read = Polygons(back.get());
    ASSERT_EQ(read.size(), written.size());
    std::set<std::array<double, 3>> positions;
    // Faces and corners are compared by index, so the test also pins their order: the reader must
    // return them as they were written, starting each face at the same vertex.
    for (size_t i = 0; i < read.size(); ++i) {
        const auto a = poly_test::Vertices(written[i]), b = poly_test::Vertices(read[i]);
        ASSERT_EQ(a.size(), b.size());
        for (size_t k = 0; k < a.size(); ++k) {
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(a[k]->Coord[c], b[k]->Coord[c]);
            positions.insert({b[k]->Coord[0], b[k]->Coord[1], b[k]->Coord[2]});
        }
        // Same turning sense, and facing out of the cube.
        const auto n = Newell(read[i]);
        // A positive dot product of the two area vectors means that the face wasn't turned over on
        // the way through the file.
        const auto m = Newell(written[i]);
        EXPECT_GT(n[0] * m[0] + n[1] * m[1] + n[2] * m[2], 0.0);
        // The cube's middle is (0.5, 0.5, 0.5), so the vector from there to a face's centroid
        // points outwards. For the face x = 1 it is (0.5, 0, 0), and its product with the outward
        // area vector must be positive.
        double centroid[3] = {0, 0, 0};
        for (const VPVertexStruct *v : b)
            for (int c = 0; c < 3; ++c)
                centroid[c] += v->Coord[c] / b.size();
        EXPECT_GT(n[0] * (centroid[0] - 0.5) + n[1] * (centroid[1] - 0.5) +
                      n[2] * (centroid[2] - 0.5),
                  0.0);
        // The reader must also have set the polygon's plane. A unit plane normal along n gives a
        // dot product equal to the length of n, while a flipped one would give the negative of it.
        ASSERT_TRUE(read[i]->Tags & VP_POLY_PLANE_TAG);
        EXPECT_NEAR(read[i]->Plane[0] * n[0] + read[i]->Plane[1] * n[1] + read[i]->Plane[2] * n[2],
                    std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1e-12);
    }
    // Corners shared by several faces collapse in the set, which compares coordinates exactly, so
    // a cube leaves eight entries.
    EXPECT_EQ(positions.size(), 8u);
}

TEST_F(FormatsObj, UniqueVerticesShareOnePositionLine)
{
    // Two unit squares sharing the edge x = 1: 8 corners, 6 distinct positions.
    Obj squares = FromVtd("[OBJECT pair"
                          " [POLYGON 4 [0 0 0] [1 0 0] [1 1 0] [0 1 0]]"
                          " [POLYGON 4 [1 0 0] [2 0 0] [2 1 0] [1 1 0]]]");
    ASSERT_NE(squares, nullptr);
    const std::string shared = dir.Path("shared.obj"), separate = dir.Path("separate.obj");
    // The last argument decides whether equal positions share a "v" line. With TRUE the corners
    // (1,0,0) and (1,1,0) are written once and used by both faces; with FALSE each face brings its
    // own four.
    ASSERT_TRUE(VPOBJSaveFile(squares.get(), shared.c_str(), FALSE, 1, TRUE));
    ASSERT_TRUE(VPOBJSaveFile(squares.get(), separate.c_str(), FALSE, 1, FALSE));
    EXPECT_EQ(CountStatements(ReadText(shared), "v"), 6);
    EXPECT_EQ(CountStatements(ReadText(separate), "v"), 8);
    EXPECT_EQ(CountStatements(ReadText(shared), "o"), 1);
    EXPECT_NE(ReadText(shared).find("o pair\n"), std::string::npos);

    const auto params = Params();
    // Both files must describe the same geometry. In the shared one the second square refers back
    // to a position first written for the first square, so wrong numbering would show in its
    // corners (1,0,0) and (2,0,0).
    for (const std::string &path : {shared, separate}) {
        Obj back(VPOBJLoadFile(path.c_str(), &params));
        ASSERT_NE(back, nullptr) << Joined();
        const auto pls = Polygons(back.get());
        ASSERT_EQ(pls.size(), 2u);
        EXPECT_EQ(poly_test::Vertices(pls[1])[0]->Coord[0], 1.0);
        EXPECT_EQ(poly_test::Vertices(pls[1])[1]->Coord[0], 2.0);
    }
}

// The notch at (1,1) makes the choice of diagonals matter. A fan from (2,0), for example, would
// contain the triangle (2,0), (1,1), (1,2), which turns the wrong way.
TEST_F(FormatsObj, ConcaveLTriangulatesIntoFourTrianglesOfItsArea)
{
    Obj shape = FromVtd("[OBJECT L [POLYGON 6 [0 0 0] [2 0 0] [2 1 0] [1 1 0] [1 2 0] [0 2 0]]]");
    ASSERT_NE(shape, nullptr);
    const std::string triangles = dir.Path("l3.obj"), polygons = dir.Path("l6.obj");
    // The fourth argument selects the kind of faces: 2 cuts polygons into triangles, 1 writes them
    // whole. Six corners give 6 - 2 = 4 triangles.
    ASSERT_TRUE(VPOBJSaveFile(shape.get(), triangles.c_str(), FALSE, 2, FALSE));
    ASSERT_TRUE(VPOBJSaveFile(shape.get(), polygons.c_str(), FALSE, 1, FALSE));

    const auto params = Params();
    Obj back(VPOBJLoadFile(triangles.c_str(), &params));
    ASSERT_NE(back, nullptr) << Joined();
    const auto pls = Polygons(back.get());
    ASSERT_EQ(pls.size(), 4u);
    double area = 0.0;
    // Both checks are needed. Signed areas can still add up to 3 when one triangle is turned over
    // and overlaps the others, so the sign of each is tested as well as the sum, 2 x 1 plus 1 x 1.
    for (const VPPolygonStruct *pl : pls) {
        EXPECT_EQ(poly_test::Vertices(pl).size(), 3u);
        const auto n = Newell(pl);
        EXPECT_GT(n[2], 0.0) << "a triangle turned over";
        area += n[2] / 2.0;
    }
    EXPECT_NEAR(area, 3.0, 1e-12);

    Obj whole(VPOBJLoadFile(polygons.c_str(), &params));
    ASSERT_NE(whole, nullptr);
    ASSERT_EQ(Polygons(whole.get()).size(), 1u);
    EXPECT_EQ(poly_test::Vertices(Polygons(whole.get())[0]).size(), 6u);
}

// A face statement with what its corners should carry after loading: texture coordinates, a
// normal, both or neither.
struct IndexForm {
    const char *Face;
    bool Uv, Normal;
};

TEST_F(FormatsObj, EveryIndexFormNamesTheSameCorners)
{
    // Negative indices count back from the latest element of their own kind. With three positions
    // and one normal, -3 is the first position while -1 is the only normal, so the last form
    // equals the one before it.
    const IndexForm forms[] = {
        {"f 1 2 3", false, false},
        {"f 1/1 2/2 3/3", true, false},
        {"f 1//1 2//1 3//1", false, true},
        {"f 1/1/1 2/2/1 3/3/1", true, true},
        {"f -3/-3/-1 -2/-2/-1 -1/-1/-1", true, true},
    };
    const auto params = Params();
    for (const IndexForm &form : forms) {
        SCOPED_TRACE(form.Face);
        const std::string path =
            dir.Write("forms.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\n"
                                   "vt 0.5 0.25\nvt 1 0\nvt 0 1\nvn 0 0 2\n" +
                                       std::string(form.Face) + "\n");
        Obj back(VPOBJLoadFile(path.c_str(), &params));
        ASSERT_NE(back, nullptr) << Joined();
        const auto pls = Polygons(back.get());
        ASSERT_EQ(pls.size(), 1u);
        const auto v = poly_test::Vertices(pls[0]);
        ASSERT_EQ(v.size(), 3u);
        EXPECT_EQ(v[1]->Coord[0], 1.0);
        EXPECT_EQ(v[2]->Coord[1], 1.0);
        // The first corner refers to the first "vt" line, 0.5 0.25. Forms without a texture index
        // must leave the attribute absent, not zero, so the null result is itself checked.
        const float *uv = AttrIDGetUVAttrib(v[0]->Attr, kVertexUVAttr);
        EXPECT_EQ(uv != nullptr, form.Uv);
        if (uv != nullptr) {
            EXPECT_FLOAT_EQ(uv[0], 0.5f);
            EXPECT_FLOAT_EQ(uv[1], 0.25f);
        }
        // The file's normal is (0,0,2), which shows that the reader scales normals to unit length.
        // A form without a normal index must leave the tag unset.
        EXPECT_EQ((v[2]->Tags & VP_VRTX_NORMAL_TAG) != 0, form.Normal);
        if (form.Normal) {
            EXPECT_DOUBLE_EQ(v[2]->Normal[2], 1.0); // normalised
        }
    }
}

struct Malformed {
    const char *Text;
    int Line;
    const char *Says;
};

TEST_F(FormatsObj, MalformedFilesAreRefusedWithTheirLine)
{
    const char *tri = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    const Malformed cases[] = {
        {"f 1 2 4\n", 4, "out of range"},
        {"f 0 1 2\n", 4, "out of range"},
        {"f -4 -1 -2\n", 4, "out of range"},
        // Indices at and past the ends of a 64-bit integer.
        {"f 1 2 9223372036854775807\n", 4, "out of range"},
        {"f 1 2 -9223372036854775808\n", 4, "out of range"},
        {"f 1 2 99999999999999999999\n", 4, "not a vertex index"},
        {"vn 0 0 1\nf 1//1 2//2 3//1\n", 5, "normal index 2"},
        {"f 1/1 2/1 3/1\n", 4, "texture vertex index"},
        {"f 1 2\n", 4, "at least 3"},
        {"l 1\n", 4, "at least 2"},
        {"f 1/2/3/4 2 3\n", 4, "more than three"},
        {"f 1 2 x\n", 4, "not a vertex index"},
        {"v 1 x 0\n", 4, "not a number"},
        {"v 1e999 0 0\n", 4, "not a number"},
        {"v nan 0 0\n", 4, "not a number"},
        {"v 1 2\n", 4, "3 to 7 numbers"},
        {"# a comment \\\nstill a comment\nf 1 2 9\n", 6, "out of range"},
        {"usemtl\n", 4, "names no material"},
    };
    const auto params = Params();
    for (const Malformed &c : cases) {
        SCOPED_TRACE(c.Text);
        messages.Messages.clear();
        const std::string path = dir.Write("bad.obj", std::string(tri) + c.Text);
        Obj back(VPOBJLoadFile(path.c_str(), &params));
        EXPECT_EQ(back, nullptr);
        const std::string all = Joined();
        EXPECT_NE(all.find(path + ", line " + std::to_string(c.Line) + ":"), std::string::npos)
            << all;
        EXPECT_NE(all.find(c.Says), std::string::npos) << all;
        ASSERT_NE(VPHasError(), nullptr);
    }
    // A file with no geometry is refused like a damaged one, whether it is empty or holds only a
    // comment and blank lines.
    for (const char *empty : {"", "# nothing\n\n"}) {
        const std::string path = dir.Write("empty.obj", empty);
        EXPECT_EQ(Obj(VPOBJLoadFile(path.c_str(), &params)), nullptr);
    }
    EXPECT_EQ(Obj(VPOBJLoadFile(dir.Path("missing.obj").c_str(), &params)), nullptr);
}

// Cutting after every byte stops the text inside keywords, numbers, index groups and the library
// name. Either outcome is accepted, but a refusal must leave a message whose last entry names the
// file, and a success must hold at least one object.
TEST_F(FormatsObj, EveryTruncationOfAFileIsReadOrRefusedCleanly)
{
    dir.Write("cut.mtl", "newmtl m\nKd 0.5 0.25 1\nd 0.5\n");
    const std::string whole = "mtllib cut.mtl\no first\nv 0 0 0\nv 1.5 0 0\nv 1 1e-3 0\n"
                              "vt 0.5 0.5\nvn 0 0 1\nusemtl m\nf 1/1/1 2/1/1 3/1/1\n"
                              "g second\nl -3 -2 -1\np 1 2\nf -1//1 -2//1 -3//1\n";
    // Splitting groups makes the result a list, which the length check below relies on. Forced
    // smoothing runs that step on the partial geometry too.
    const auto params = Params(1, 1, 1);
    for (size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE(length);
        messages.Messages.clear();
        const std::string path = dir.Write("cut.obj", whole.substr(0, length));
        Obj back(VPOBJLoadFile(path.c_str(), &params));
        if (back == nullptr) {
            ASSERT_FALSE(messages.Messages.empty());
            EXPECT_NE(messages.Messages.back().find(path), std::string::npos);
        } else {
            EXPECT_GT(VPListObjectLength(back.get()), 0);
        }
    }
}

TEST_F(FormatsObj, GroupsMaterialsLinesAndPoints)
{
    // The three materials cover the ways to state transparency: "d 0.75" is opacity and leaves
    // 0.25, "Tr 1" is transparency itself and means fully clear, and green gives neither.
    dir.Write("paint.mtl", "newmtl red\nKd 1 0 0\nd 0.75\n"
                           "newmtl glass\nKd 0 0 1\nTr 1\n"
                           "newmtl green\nKd 0 1 0\n");
    const std::string path = dir.Write(
        "scene.obj", "mtllib paint.mtl\nmtllib ../outside.mtl\n"
                     "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                     "o left\nusemtl red\nf 1 2 3\nusemtl green\nf 1 3 4\ns 1\ncurv 0 1 1 2\n"
                     "l 1 2 3\ncurv 0 1 3 4\n"
                     "g right\nusemtl glass\nf 4 3 2\np 1 2\n");

    // Messages are switched on for this load, since the test also looks for the report about
    // skipped "curv" statements.
    const auto split = Params(1, 1, 0, 1);
    Obj list(VPOBJLoadFile(path.c_str(), &split));
    ASSERT_NE(list, nullptr) << Joined();
    ASSERT_EQ(list->ObjType, VP_OBJ_LIST_OBJ);
    std::map<std::string, const VPObjectStruct *> byName;
    for (int i = 0; i < VPListObjectLength(list.get()); ++i) {
        const VPObjectStruct *member = VPListObjectGet(list.get(), i);
        byName[VPGetObjectName(member)] = member;
    }
    // Faces keep the group's name, while lines and points from the same group become objects of
    // their own with "_lines" or "_points" added. The count also catches duplicate names, which
    // would overwrite each other in the map.
    ASSERT_EQ(byName.size(), 4u);
    const VPObjectStruct *left = byName["left"], *lines = byName["left_lines"];
    // Looking up a name that isn't in the map inserts a null pointer, so a misnamed object fails
    // the assertion below and is never dereferenced.
    const VPObjectStruct *right = byName["right"], *points = byName["right_points"];
    ASSERT_TRUE(left && lines && right && points);
    EXPECT_TRUE(VP_IS_POLYGON_OBJ(left));
    EXPECT_TRUE(VP_IS_POLYLINE_OBJ(lines));
    EXPECT_TRUE(VP_IS_POINTLIST_OBJ(points));
    EXPECT_EQ(Polygons(left).size(), 2u);
    EXPECT_EQ(poly_test::Vertices(Polygons(lines)[0]).size(), 3u);

    int r = -1, g = -1, b = -1;
    ASSERT_TRUE(AttrIDGetObjectRGBColor(left, &r, &g, &b));
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{255, 0, 0}));
    EXPECT_DOUBLE_EQ(AttrIDGetObjectRealAttrib(left, kTransparencyAttr), 0.25);
    // The second face's own material travels on the polygon.
    ASSERT_TRUE(AttrIDGetRGBColor(Polygons(left)[1]->Attr, &r, &g, &b));
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{0, 255, 0}));
    // Fully transparent glass stays opaque when asked to ignore full transparency.
    ASSERT_TRUE(AttrIDGetObjectRGBColor(right, &r, &g, &b));
    EXPECT_EQ(b, 255);
    // A value above 1e29 stands for an attribute that isn't set, so the test tells "no
    // transparency recorded" apart from a transparency of 0 or 1.
    EXPECT_GT(AttrIDGetObjectRealAttrib(right, kTransparencyAttr), 1e29);

    const std::string all = Joined();
    EXPECT_NE(all.find("outside.mtl"), std::string::npos) << "a library outside the folder";
    size_t skippedReports = 0;
    for (const std::string &m : messages.Messages)
        skippedReports += m.find("\"curv\" (line 13, 2 times)") != std::string::npos;
    EXPECT_EQ(skippedReports, 1u) << all;

    // The same scene without splitting: the groups disappear and the geometry is gathered by kind,
    // giving one object each for faces, lines and points, in that order.
    const auto merged = Params(0, 0, 0);
    Obj one(VPOBJLoadFile(path.c_str(), &merged));
    ASSERT_NE(one, nullptr);
    ASSERT_EQ(one->ObjType, VP_OBJ_LIST_OBJ);
    ASSERT_EQ(VPListObjectLength(one.get()), 3); // polygons, polylines, points
    const VPObjectStruct *faces = VPListObjectGet(one.get(), 0);
    // Two faces from "left" and one from "right" now share an object.
    EXPECT_EQ(Polygons(faces).size(), 3u);
    // Merged, the object takes the material of its first face.
    EXPECT_DOUBLE_EQ(AttrIDGetObjectRealAttrib(faces, kTransparencyAttr), 0.25);
}

TEST_F(FormatsObj, FullTransparencyIsKeptUnlessIgnored)
{
    dir.Write("clear.mtl", "newmtl clear\nKd 1 1 1\nd 0\n");
    const std::string path =
        dir.Write("clear.obj", "mtllib clear.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl clear\nf 1 2 3\n");
    // An opacity of 0 is a transparency of 1. With the option on, the attribute is left out
    // altogether, so the object is shown opaque instead of vanishing; with it off, the value 1 is
    // kept.
    for (int ignore : {0, 1}) {
        const auto params = Params(0, ignore, 0);
        Obj back(VPOBJLoadFile(path.c_str(), &params));
        ASSERT_NE(back, nullptr);
        const double t = AttrIDGetObjectRealAttrib(back.get(), kTransparencyAttr);
        if (ignore) {
            EXPECT_GT(t, 1e29);
        } else {
            EXPECT_DOUBLE_EQ(t, 1.0);
        }
    }
}

TEST_F(FormatsObj, ForcedSmoothingAveragesTheFacesAroundAVertex)
{
    // A roof: two faces of equal area meeting at right angles along the ridge
    // y = 0, and a third half their size in the second one's plane that keeps
    // the normal the file gives it.
    const std::string path = dir.Write("roof.obj", "v 0 0 0\nv 1 0 0\nv 1 -1 -1\nv 0 -1 -1\n"
                                                   "v 1 -1 1\nv 0 -1 1\nvn 1 0 0\n"
                                                   "f 1 4 3 2\nf 1 2 5 6\nf 1//1 2//1 5//1\n");
    // The file is loaded twice, with smoothing and without, to show that the averaged normals come
    // from the option and not from the file.
    const auto smooth = Params(0, 1, 1), plain = Params(0, 1, 0);
    Obj with(VPOBJLoadFile(path.c_str(), &smooth)), without(VPOBJLoadFile(path.c_str(), &plain));
    ASSERT_NE(with, nullptr);
    ASSERT_NE(without, nullptr);
    const VPVertexStruct *ridge = poly_test::Vertices(Polygons(with.get())[0])[0];
    ASSERT_TRUE(ridge->Tags & VP_VRTX_NORMAL_TAG);
    // Area-weighted face normals at the ridge's first vertex: (0,-2,2) + (0,-2,-2)
    // + (0,-1,-1), normalised.
    const double expected[3] = {0.0, -5.0 / std::sqrt(26.0), -1.0 / std::sqrt(26.0)};
    // Adding the vectors gives (0,-5,-1), of length sqrt(26). Averaging unit normals without
    // weights would give the direction (0,-3,-1) instead, so the check does depend on the
    // weighting.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(ridge->Normal[k], expected[k], 1e-12) << k;
    // The third face adds to its neighbours' average, but its own corners keep the (1,0,0) stated
    // in the file.
    const VPVertexStruct *given = poly_test::Vertices(Polygons(with.get())[2])[0];
    EXPECT_DOUBLE_EQ(given->Normal[0], 1.0);
    EXPECT_FALSE(poly_test::Vertices(Polygons(without.get())[0])[0]->Tags & VP_VRTX_NORMAL_TAG);
}

TEST_F(FormatsObj, FreeformSurfaceIsWrittenAsFaces)
{
    vorn_test::Srf srf = vorn_test::RandomBzrSrf(4, 4, false, 7);
    ASSERT_NE(srf, nullptr);
    // The object takes over the released surface, so srf is empty from here on. The evaluation
    // further down therefore builds the same surface again from the same arguments, including the
    // seed 7.
    Obj surface(VPGenSrfObject("patch", srf.release(), nullptr));
    const std::string path = dir.Path("patch.obj");
    ASSERT_TRUE(VPOBJSaveFile(surface.get(), path.c_str(), FALSE, 2, TRUE));
    const std::string text = ReadText(path);
    EXPECT_GT(CountStatements(text, "f"), 10);
    EXPECT_NE(text.find("o patch\n"), std::string::npos);

    const auto params = Params();
    Obj back(VPOBJLoadFile(path.c_str(), &params));
    ASSERT_NE(back, nullptr) << Joined();
    ASSERT_EQ(back->ObjType, VP_OBJ_POLY);
    for (const VPPolygonStruct *pl : Polygons(back.get()))
        EXPECT_EQ(poly_test::Vertices(pl).size(), 3u);
    // The surface's corner points are on the tessellation.
    double corner[3];
    ASSERT_TRUE(vorn_test::SrfE3(vorn_test::RandomBzrSrf(4, 4, false, 7).get(), 0, 0, corner));
    // Finds the distance from the evaluated point to the closest vertex read back. The starting
    // value is larger than any distance expected, so a result without vertices fails too.
    double nearest = 1e30;
    for (const VPPolygonStruct *pl : Polygons(back.get()))
        for (const VPVertexStruct *v : poly_test::Vertices(pl))
            nearest = std::min(nearest, std::hypot(v->Coord[0] - corner[0], v->Coord[1] - corner[1],
                                                   v->Coord[2] - corner[2]));
    EXPECT_LT(nearest, 1e-9);
}

TEST_F(FormatsObj, PolylinesPointsNormalsAndUvsSurviveAWriteAndARead)
{
    // 0.3333333333333333 needs all its digits to come back as the same double; a writer with the
    // usual six significant digits would fail the exact comparison below.
    Obj objects = FromVtd(
        "[OBJECT scene"
        " [OBJECT wire [POLYLINE 3 [0 0 0] [1 0.1 0] [2 0 0.3333333333333333]]]"
        " [OBJECT dots [POINTLIST 2 [5 5 5] [6 6 6]]]"
        " [OBJECT skin [POLYGON 3 [[VRN_ATTR_VERTEX_UV [UV 0.25 0.5]] 0 0 0 [NORMAL 0 0 1]]"
        "  [[VRN_ATTR_VERTEX_UV [UV 1 0]] 1 0 0 [NORMAL 0 0 1]] [[VRN_ATTR_VERTEX_UV [UV 0 1]] 0 1 0 [NORMAL 0 0 1]]]]]");
    ASSERT_NE(objects, nullptr);
    const std::string path = dir.Path("mixed.obj");
    ASSERT_TRUE(VPOBJSaveFile(objects.get(), path.c_str(), FALSE, 1, FALSE));
    // Groups are split so that the three objects come back separately, in the order they were
    // written, and can be picked by position.
    const auto params = Params(1);
    Obj back(VPOBJLoadFile(path.c_str(), &params));
    ASSERT_NE(back, nullptr) << Joined();
    ASSERT_EQ(VPListObjectLength(back.get()), 3);
    const VPObjectStruct *wire = VPListObjectGet(back.get(), 0);
    const VPObjectStruct *dots = VPListObjectGet(back.get(), 1);
    const VPObjectStruct *skin = VPListObjectGet(back.get(), 2);
    EXPECT_STREQ(VPGetObjectName(wire), "wire");
    EXPECT_TRUE(VP_IS_POLYLINE_OBJ(wire));
    EXPECT_TRUE(VP_IS_POINTLIST_OBJ(dots));
    EXPECT_EQ(poly_test::Vertices(Polygons(wire)[0])[2]->Coord[2], 0.3333333333333333);
    EXPECT_EQ(poly_test::Vertices(Polygons(dots)[0]).size(), 2u);
    const VPVertexStruct *v = poly_test::Vertices(Polygons(skin)[0])[0];
    EXPECT_TRUE(v->Tags & VP_VRTX_NORMAL_TAG);
    const float *uv = AttrIDGetUVAttrib(v->Attr, kVertexUVAttr);
    ASSERT_NE(uv, nullptr);
    EXPECT_FLOAT_EQ(uv[0], 0.25f);
}

} // namespace
