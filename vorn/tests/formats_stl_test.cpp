// STL reading and writing: round trips of solids whose geometry is known in
// closed form, hand-made files in both forms, and broken files.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "geom.h"
#include "misc_test_support.h"
#include "poly_test_support.h"
#include "prim.h"
#include "vp.h"
#include "vp_test_support.h"

namespace {

using poly_test::Vec3;

// Fixture shared by the tests below. A test builds a solid or raw STL bytes, puts them in a
// scratch file with VPSTLSaveFile or WriteBytes, reads the file back with VPSTLLoadFile, and
// checks the geometry and the recorded reports. Expected values are worked out from the input, so
// a mistake made alike by writer and reader still shows.
class StlFormat : public ::testing::Test {
protected:
    // The prefix keeps these scratch files apart from those of other tests that use the same short
    // names.
    std::string Path(const std::string &Name) const
    {
        return vorn_test::ScratchPath("stl_test_" + Name);
    }

    // Binary mode keeps "\r\n", 0x1a and raw float bytes exactly as given. Truncation matters
    // where one path is written repeatedly: without it, the tail of a longer earlier file would
    // stay behind a shorter one.
    static void WriteBytes(const std::string &Path, const std::string &Bytes)
    {
        std::ofstream out(Path, std::ios::binary | std::ios::trunc);
        out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    }

    // Returns the bytes untranslated and with whitespace kept, so callers can compare sizes and
    // offsets. A file that cannot be opened gives an empty string.
    static std::string ReadBytes(const std::string &Path)
    {
        std::ifstream in(Path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Loads with messages on, so that failures and warnings reach the recorder. The caller owns
    // the returned object and frees it; a failed load gives null.
    static VPObjectStruct *Load(const std::string &Path, int Binary, int Flip = 0, int Swap = 0)
    {
        // The initialiser is positional and its order differs from this function's arguments: Swap
        // comes before Flip here, after it in the signature. Load(path, 1, 0, 1) therefore means
        // binary, not flipped, byte-swapped.
        const VPSTLLoadParamsStruct params = {Binary, Swap, Flip, 1};
        return VPSTLLoadFile(Path.c_str(), &params);
    }

    // One file, no swap, no reversal and six decimals; tests then change single fields by name.
    // The initialiser is positional, so a field added to or moved in the struct changes what these
    // values mean. The format is a string literal, so the pointer stays valid after the return.
    static VPSTLSaveParamsStruct SaveParams(int Binary)
    {
        return {Binary, 0, 0, 0, 0, 0, "%.6f", 0, 0};
    }

    // The box [1,3] x [2,5] x [3,7]: volume 24, surface 52.
    static VPObjectStruct *Box(const char *Name = nullptr)
    {
        // The minimum corner plus the sizes 2, 3, 4 gives the far corner (3, 5, 7). Volume is
        // 2*3*4 = 24 and surface 2*(6+8+12) = 52. The three sizes differ so that swapped axes
        // cannot go unnoticed.
        const VornVecType corner = {1, 2, 3};
        VPObjectStruct *box = PrimGenBOXObject(corner, 2, 3, 4);
        if (Name != nullptr)
            VPSetObjectName(box, Name);
        return box;
    }

    // The test framework builds a new fixture for each test, so the recorder starts fresh there.
    // Within a test it accumulates, which is why the table loops call Clear before each load they
    // count reports for.
    vp_test::ReportRecorder reports;
};

// A binary STL made here, independently of the writer.
std::string BinaryStl(const std::string &Header, const std::vector<std::array<float, 12>> &Records,
                      bool BigEndian = false, uint32_t Count = UINT32_MAX)
{
    // Shifts pick out the bytes by value, so the output does not depend on the byte order of the
    // machine running the test. The value 1 becomes 01 00 00 00, or 00 00 00 01 when BigEndian is
    // set.
    auto word = [&](uint32_t W, std::string &Out) {
        for (int i = 0; i < 4; ++i)
            Out += static_cast<char>((W >> (BigEndian ? 8 * (3 - i) : 8 * i)) & 0xff);
    };
    std::string out = Header;
    // The header is exactly 80 bytes: shorter text is padded with zeros, longer text is cut.
    out.resize(80, '\0');
    // UINT32_MAX stands for "use the true number of records", so that value itself cannot be
    // written as a false count. The largest false count available is 0xFFFFFFFE, which the
    // malformed-file test uses.
    word(Count == UINT32_MAX ? static_cast<uint32_t>(Records.size()) : Count, out);
    for (const auto &record : Records) {
        for (float value : record) {
            uint32_t bits;
            // Copying the bytes gets the float's bit pattern without breaking the aliasing rules,
            // and keeps NaN payloads as they are.
            std::memcpy(&bits, &value, sizeof(bits));
            word(bits, out);
        }
        // Two attribute bytes end each record, making it 12*4 + 2 = 50 bytes. A whole file is thus
        // 84 + 50*n bytes, the figure the size checks below rest on.
        out.append(2, '\0');
    }
    return out;
}

double TriangleArea(const VPPolygonStruct *Pl)
{
    return poly_test::Area(Pl);
}

VPPolygonStruct *Polygon(const std::vector<Vec3> &Corners)
{
    // The tail always points at the link to fill next, first the head and then the last vertex's
    // Pnext, so corners are chained in the given order without a special case for the first. An
    // empty list leaves the head null.
    VPVertexStruct *first = nullptr, **tail = &first;
    for (const Vec3 &c : Corners) {
        *tail = VPAllocVertex2(nullptr);
        // The size comes from the vertex's own coordinate array, so Vec3 must hold at least that
        // many bytes of the same number type.
        std::memcpy((*tail)->Coord, c.data(), sizeof((*tail)->Coord));
        tail = &(*tail)->Pnext;
    }
    return VPAllocPolygon(0, first, nullptr);
}

VPObjectStruct *PolygonObject(const std::vector<std::vector<Vec3>> &Faces)
{
    VPPolygonStruct *list = nullptr;
    // Each polygon is put at the front of the list, so walking the faces backwards leaves them in
    // their original order.
    for (auto it = Faces.rbegin(); it != Faces.rend(); ++it) {
        VPPolygonStruct *pl = Polygon(*it);
        pl->Pnext = list;
        list = pl;
    }
    return VPGenPolyObject(nullptr, list, nullptr);
}

// Every triangle of Obj: three vertices, each a corner of the box, and a plane
// that agrees with the vertices' turning.
void ExpectBoxTriangles(const VPObjectStruct *Obj, double Tol)
{
    // The fatal assertions in this helper return only from the helper. The calling test carries on
    // with its own checks after such a failure.
    const auto polygons = poly_test::Polygons(Obj);
    // Six rectangular faces, each cut into two triangles.
    ASSERT_EQ(polygons.size(), 12u);
    double area = 0;
    for (const VPPolygonStruct *pl : polygons) {
        const auto vertices = poly_test::Vertices(pl);
        ASSERT_EQ(vertices.size(), 3u);
        for (const VPVertexStruct *v : vertices) {
            EXPECT_TRUE(std::fabs(v->Coord[0] - 1) < Tol || std::fabs(v->Coord[0] - 3) < Tol);
            EXPECT_TRUE(std::fabs(v->Coord[1] - 2) < Tol || std::fabs(v->Coord[1] - 5) < Tol);
            EXPECT_TRUE(std::fabs(v->Coord[2] - 3) < Tol || std::fabs(v->Coord[2] - 7) < Tol);
        }
        ASSERT_TRUE(pl->Tags & VP_POLY_PLANE_TAG);
        const Vec3 turning = poly_test::AreaVector(pl);
        // For a unit normal, the dot product equals the length of the area vector only when both
        // point the same way. A reversed plane would give the negative length, and a tilted or
        // badly scaled one some other value.
        EXPECT_NEAR(poly_test::Dot(pl->Plane, turning.data()), poly_test::Norm(turning), 1e-9);
        area += TriangleArea(pl);
    }
    // Corner positions alone would also pass for a triangle written twice in place of another, or
    // one cutting through the box. The total area narrows that down.
    EXPECT_NEAR(area, 52, 1e-4);
}

TEST_F(StlFormat, BoxRoundTripsInEveryFormWithOutwardTriangles)
{
    struct Form {
        int Binary, Swap;
        const char *RealFormat;
        double Tol;
    };
    // The box has whole-number coordinates, so six decimals lose nothing; the tolerance only
    // follows the precision of each form. The binary rows pass a null RealFormat, so a binary save
    // must succeed without one.
    for (const Form form : {Form{0, 0, "%.6f", 1e-6}, Form{0, 0, "%.17g", 1e-12},
                            Form{1, 0, nullptr, 1e-6}, Form{1, 1, nullptr, 1e-6}}) {
        SCOPED_TRACE(testing::Message() << "binary " << form.Binary << " swap " << form.Swap);
        VPObjectStruct *box = Box();
        VPSTLSaveParamsStruct save = SaveParams(form.Binary);
        // The same swap value is used for saving and loading. This row shows only that the two
        // agree; the actual byte order is pinned by the hand-made big-endian file in another test.
        save.EndianSwap = form.Swap;
        save.RealFormat = form.RealFormat;
        const std::string path = Path("box.stl");
        ASSERT_TRUE(VPSTLSaveFile(box, nullptr, path.c_str(), &save));
        VPFreeObject(box);

        VPObjectStruct *loaded = Load(path, form.Binary, 0, form.Swap);
        ASSERT_NE(loaded, nullptr);
        ASSERT_TRUE(VP_IS_POLY_OBJ(loaded));
        ExpectBoxTriangles(loaded, form.Tol);
        // Outward and closed: positive volume, every edge met once each way.
        EXPECT_NEAR(poly_test::EnclosedVolume(loaded), 24, 1e-4);
        EXPECT_EQ(poly_test::CountEdges(loaded).Unpaired, 0);
        VPFreeObject(loaded);
    }
    EXPECT_TRUE(reports.Fatals.empty());
}

// Without the binary flag the file's layout decides, so the binary files most
// tools write load on the ordinary path, even when their header starts like a
// text file. A forced form that does not fit fails quietly, so a caller can
// retry the other way.
TEST_F(StlFormat, BinaryFilesLoadOnTheOrdinaryPathAndAForcedFormFailsCleanly)
{
    VPObjectStruct *box = Box();
    const std::string text = Path("retry_text.stl"), binary = Path("retry_binary.stl");
    VPSTLSaveParamsStruct save = SaveParams(0);
    ASSERT_TRUE(VPSTLSaveFile(box, nullptr, text.c_str(), &save));
    save.BinarySTL = 1;
    ASSERT_TRUE(VPSTLSaveFile(box, nullptr, binary.c_str(), &save));
    VPFreeObject(box);
    const std::string lookalike = Path("retry_solid_header.stl");
    // One record makes 84 + 50 = 134 bytes, exactly what its count of 1 calls for. That match is
    // what marks the file as binary although its first word is "solid".
    WriteBytes(lookalike, BinaryStl("solid lookalike", {{0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0}}));

    struct Row {
        std::string Path;
        int IsBinary;
        size_t Triangles;
    };
    for (const Row &row : {Row{text, 0, 12}, Row{binary, 1, 12}, Row{lookalike, 1, 1}}) {
        SCOPED_TRACE(row.Path);
        // All zeros: no form is forced and messages are off, so the outcome has to be read through
        // VPHasError.
        const VPSTLLoadParamsStruct quietOrdinary = {0, 0, 0, 0};
        VPObjectStruct *loaded = VPSTLLoadFile(row.Path.c_str(), &quietOrdinary);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(poly_test::Polygons(loaded).size(), row.Triangles);
        // The text row ends with a forced failure that sets an error. The row after it passes here
        // only if a successful load resets what the earlier one left.
        EXPECT_EQ(VPHasError(), nullptr);
        VPFreeObject(loaded);
        // Only the text file is then forced into the wrong form; the other two rows really are
        // binary and would load.
        if (row.IsBinary)
            continue;
        const VPSTLLoadParamsStruct quietBinary = {1, 0, 0, 0};
        reports.Clear();
        EXPECT_EQ(VPSTLLoadFile(row.Path.c_str(), &quietBinary), nullptr);
        ASSERT_NE(VPHasError(), nullptr);
        EXPECT_NE(std::string(VPHasError()).find(row.Path), std::string::npos);
        EXPECT_TRUE(reports.Fatals.empty()) << "failures are shown only with Messages";
    }
}

// What other tools write that is not quite the grammar: the file loads and a
// warning says what was tolerated.
TEST_F(StlFormat, ToleratedDeparturesLoadWithAWarning)
{
    // Record layout: floats 0 to 2 are the normal, followed by the three corners at 3, 6 and 9.
    const std::array<float, 12> triangle = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::string facet = "facet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  vertex 1 0 0\n"
                              "  vertex 0 1 0\n endloop\nendfacet\n";
    std::string nanNormal = facet;
    // The first "0 0 1" in the facet is the normal, so the vertices stay intact. The replacement
    // covers a NaN, an infinity and 1e999, which is too large for a double.
    nanNormal.replace(nanNormal.find("0 0 1"), 5, "nan -inf 1e999");
    struct Row {
        const char *Name;
        std::string Bytes;
        size_t Triangles;
        const char *Says;
    };
    const std::vector<Row> rows = {
        {"trailing_byte", BinaryStl("solid pad", {triangle}) + "\x1a", 1, "1 bytes after the last"},
        {"missing_endsolid", "solid a\n" + facet + facet, 2, "no \"endsolid\""},
        {"solid_without_end_before_next", "solid a\n" + facet + "solid b\n" + facet + "endsolid\n",
         2, "1 solid has no \"endsolid\""},
        {"broken_normal", "solid a\n" + nanNormal + "endsolid a\n", 1, "not finite numbers"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        const std::string path = Path(std::string(row.Name) + ".stl");
        WriteBytes(path, row.Bytes);
        reports.Clear();
        VPObjectStruct *loaded = Load(path, 0);
        ASSERT_NE(loaded, nullptr);
        std::vector<const VPPolygonStruct *> polygons;
        // A file with one solid loads as a polygon object and one with several as a list. The loop
        // handles a lone object as a list of one, so both kinds are counted the same way.
        for (int i = 0; i < (VP_IS_OLST_OBJ(loaded) ? VPListObjectLength(loaded) : 1); ++i) {
            const VPObjectStruct *solid = VP_IS_OLST_OBJ(loaded) ? VPListObjectGet(loaded, i) : loaded;
            ASSERT_TRUE(VP_IS_POLY_OBJ(solid));
            for (const VPPolygonStruct *pl : poly_test::Polygons(solid))
                polygons.push_back(pl);
        }
        EXPECT_EQ(polygons.size(), row.Triangles);
        // Every plane comes from the vertices: +Z for these counter-clockwise triangles.
        for (const VPPolygonStruct *pl : polygons)
            EXPECT_NEAR(pl->Plane[2], 1.0, 1e-15);
        EXPECT_TRUE(reports.Fatals.empty());
        // Exactly one warning per file, so a tolerated departure is neither silent nor reported
        // once for every facet.
        ASSERT_EQ(reports.Warnings.size(), 1u);
        EXPECT_NE(reports.Warnings[0].find(row.Says), std::string::npos) << reports.Warnings[0];
        EXPECT_NE(reports.Warnings[0].find(path), std::string::npos) << reports.Warnings[0];
        VPFreeObject(loaded);
    }
}

TEST_F(StlFormat, MalformedFilesGiveNullAndNameTheFile)
{
    const std::array<float, 12> triangle = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0};
    std::string truncated = BinaryStl("t", {triangle, triangle});
    // Two records need 84 + 100 = 184 bytes. Dropping 20 leaves 164 while the count still says 2,
    // and the message must quote the 184.
    truncated.resize(truncated.size() - 20);
    std::array<float, 12> notFinite = triangle;
    // Index 4 is the y of the first corner. The normal would be the wrong place for this value,
    // since a broken normal is tolerated.
    notFinite[4] = std::nanf("");
    const std::string facet = "facet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  vertex 1 0 0\n"
                              "  vertex 0 1 0\n endloop\nendfacet\n";
    struct Row {
        const char *Name;
        std::string Bytes;
        int Binary;
        const char *Says;
    };
    const std::vector<Row> rows = {
        {"truncated_binary", truncated, 1, "needs 184 bytes"},
        {"count_larger_than_file", BinaryStl("c", {triangle}, false, 1000000), 1, "1000000"},
        {"largest_count", BinaryStl("m", {triangle}, false, 0xFFFFFFFEu), 1, "4294967294"},
        {"short_binary", std::string(40, 'x'), 1, "too short"},
        {"empty_binary", BinaryStl("e", {}), 1, "no triangles"},
        {"nan_vertex", BinaryStl("n", {notFinite}), 1, "triangle 1"},
        {"no_endloop", "solid a\n" + facet.substr(0, facet.find(" endloop")) + "endfacet\n", 0,
         "line 7: expected \"endloop\", found \"endfacet\""},
        {"not_a_number", "solid a\nfacet normal 0 0 1\n outer loop\n vertex 0 zero 0\n", 0,
         "line 4: expected a number, found \"zero\""},
        {"half_number", "solid a\nfacet normal 0 0 1.5e\n", 0, "line 2: expected a number"},
        {"infinite_vertex", "solid a\nfacet normal 0 0 1\nouter loop\nvertex 0 inf 0\n", 0,
         "line 4: a vertex coordinate is not a finite number"},
        {"end_inside_facet", "solid a\n" + facet.substr(0, facet.find("endfacet")), 0,
         "unexpected end of file, expected \"endfacet\""},
        // Neither "solid" first nor the size of a binary file.
        {"no_solid_keyword", facet, 0, "not a binary STL file"},
        {"empty_text", "", 0, "no \"solid\""},
        {"only_empty_solid", "solid a\nendsolid a\n", 0, "no triangles"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        const std::string path = Path(std::string(row.Name) + ".stl");
        WriteBytes(path, row.Bytes);
        reports.Clear();
        EXPECT_EQ(Load(path, row.Binary), nullptr);
        // One failure gives one report; a second, follow-on message for the same file would fail
        // here.
        ASSERT_EQ(reports.Fatals.size(), 1u);
        EXPECT_NE(reports.Fatals[0].find(path), std::string::npos) << reports.Fatals[0];
        EXPECT_NE(reports.Fatals[0].find(row.Says), std::string::npos) << reports.Fatals[0];
    }
    reports.Clear();
    EXPECT_EQ(Load(Path("does_not_exist.stl"), 0), nullptr);
    ASSERT_EQ(reports.Fatals.size(), 1u);
    EXPECT_NE(reports.Fatals[0].find("does_not_exist.stl"), std::string::npos);
}

// Every cut of a valid file, read in both forms: only a complete file reads
// (the text one also when it ends between its last facet and "endsolid"),
// and nothing reads past the bytes.
TEST_F(StlFormat, EveryTruncationOfAValidFileFailsCleanly)
{
    const std::string binary = BinaryStl("cut", {{0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0},
                                                 {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 0}});
    const std::string text = "solid cut\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n"
                             "   vertex 1 0 0\n   vertex 0 1 0\n  endloop\n endfacet\nendsolid cut\n";
    // The solid's name after "endsolid" is optional, so a text cut anywhere beyond that word is
    // already complete.
    const size_t textComplete = text.find("endsolid") + std::string("endsolid").size();
    const size_t lastFacetEnd = text.find("endfacet") + std::string("endfacet").size();
    // A cut between the last "endfacet" and this point merely lacks its closing line, which is
    // tolerated. A cut inside the word leaves a fragment such as "ends", which has to fail.
    const size_t endSolidStart = text.find("endsolid");
    const std::string path = Path("cut.stl");
    for (int form = 0; form <= 1; ++form) {
        const std::string &whole = form ? binary : text;
        // Starts at length 0, the empty file, and includes the full length, so the complete file
        // is tested along with the cuts.
        for (size_t length = 0; length <= whole.size(); ++length) {
            WriteBytes(path, whole.substr(0, length));
            for (int reader = 0; reader <= 1; ++reader) {
                const VPSTLLoadParamsStruct quiet = {reader, 0, 0, 0};
                VPObjectStruct *loaded = VPSTLLoadFile(path.c_str(), &quiet);
                const bool complete =
                    form ? length == whole.size()
                         : length >= textComplete ||
                               (length >= lastFacetEnd && length <= endSolidStart);
                // The binary flag forces that form; without it the file decides.
                EXPECT_EQ(loaded != nullptr, (reader == form || reader == 0) && complete)
                    << "form " << form << " reader " << reader << " length " << length;
                // This also runs after each failed load, so it passes null for those cuts.
                VPFreeObject(loaded);
            }
        }
    }
}

TEST_F(StlFormat, TextSolidsBecomeNamedObjectsAndFlipReversesTriangles)
{
    // Keywords in any case; the second solid has a degenerate triangle whose
    // plane can only come from the file's normal.
    const std::string path = Path("two_solids.stl");
    // The second solid mixes upper case, "\r\n" line ends and a signed "+2". Its corners (0,0,0),
    // (1,1,1) and (2,2,2) lie on one line, so they define no plane.
    WriteBytes(path, "solid first part\n"
                     " facet normal 0 0 -1\n  outer loop\n   vertex 0 0 0\n   vertex 2 0 0\n"
                     "   vertex 0 3 0\n  endloop\n endfacet\n"
                     "endsolid first part\n"
                     "SOLID second\r\n FACET NORMAL 1 0 0\r\n OUTER LOOP\r\n VERTEX 0 0 0\r\n"
                     " VERTEX 1 1 1\r\n VERTEX +2 2 2\r\n ENDLOOP\r\n ENDFACET\r\n ENDSOLID\r\n");
    for (int flip = 0; flip <= 1; ++flip) {
        SCOPED_TRACE(flip);
        VPObjectStruct *loaded = Load(path, 0, flip);
        ASSERT_NE(loaded, nullptr);
        ASSERT_TRUE(VP_IS_OLST_OBJ(loaded));
        // A name is the rest of its line, inner spaces included, but without the carriage return
        // that ends "SOLID second".
        EXPECT_EQ(poly_test::MemberNames(loaded),
                  (std::vector<std::string>{"first part", "second"}));

        const VPPolygonStruct *right = VPListObjectGet(loaded, 0)->U.Pl;
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(right->Pnext, nullptr);
        const auto v = poly_test::Vertices(right);
        ASSERT_EQ(v.size(), 3u);
        const double expected[3][3] = {{0, 0, 0}, {2, 0, 0}, {0, 3, 0}};
        for (int i = 0; i < 3; ++i) {
            // Flipping keeps the first corner and swaps the other two, which reverses the turning
            // while the triangle still starts at the same vertex.
            const int source = flip ? (3 - i) % 3 : i; // flipped: 0, 2, 1
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(v[static_cast<size_t>(i)]->Coord[k], expected[source][k]);
        }
        // The plane comes from the vertices, not from the file's (wrong) normal.
        const double sign = flip ? -1 : 1;
        // The corners turn counter-clockwise seen from +Z, giving +1, although the file claims 0 0
        // -1. After a flip the result is -1.
        EXPECT_NEAR(right->Plane[2], sign, 1e-12);
        EXPECT_NEAR(right->Plane[3], 0, 1e-12);

        const VPPolygonStruct *degenerate = VPListObjectGet(loaded, 1)->U.Pl;
        ASSERT_TRUE(degenerate->Tags & VP_POLY_PLANE_TAG);
        // Here the file's normal 1 0 0 is what remains, and flipping has to negate it too. The
        // offset is 0 because the line of corners passes through the origin.
        EXPECT_NEAR(degenerate->Plane[0], sign, 1e-12);
        EXPECT_NEAR(degenerate->Plane[3], 0, 1e-12);
        VPFreeObject(loaded);
    }
}

TEST_F(StlFormat, BigEndianBinaryReadsWithEndianSwap)
{
    const std::string path = Path("big_endian.stl");
    WriteBytes(path, BinaryStl("be", {{0, 0, 1, 1.5f, 0, 0, 2, 0, 0, 1.5f, -4, 0}}, true));
    // Read without swapping, the count bytes 00 00 00 01 mean 16777216 triangles, far more than a
    // 134-byte file can hold, so the load fails instead of returning garbage.
    EXPECT_EQ(Load(path, 1, 0, 0), nullptr);
    VPObjectStruct *loaded = Load(path, 1, 0, 1);
    ASSERT_NE(loaded, nullptr);
    const auto v = poly_test::Vertices(loaded->U.Pl);
    ASSERT_EQ(v.size(), 3u);
    // 1.5, 2 and -4 are exact in a float, so exact comparison is right here.
    EXPECT_EQ(v[0]->Coord[0], 1.5);
    EXPECT_EQ(v[1]->Coord[0], 2);
    EXPECT_EQ(v[2]->Coord[1], -4);
    VPFreeObject(loaded);
}

TEST_F(StlFormat, MultipleObjectsWritesOneNumberedFileEachAndSkipsPolylines)
{
    VPPolygonStruct *polyline = Polygon({{0, 0, 0}, {1, 1, 1}});
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    // Appending hands the boxes and the polyline over to the list. The single VPFreeObject(list)
    // at the end releases them, so they are not freed one by one.
    VPListObjectAppend(list, Box("a"));
    VPListObjectAppend(list, VPGenPolylineObject("wire", polyline, nullptr));
    VPListObjectAppend(list, Box("b"));

    const std::string base = Path("multi");
    VPSTLSaveParamsStruct save = SaveParams(0);
    save.MultipleObjects = 1;
    // The second half of this test writes this very file. Where file names ignore case, a copy
    // left by an earlier run would make the check for ".STL" below fail.
    std::filesystem::remove(base + ".stl");
    // The extension is recognised in upper case and taken off before numbering, so "multi.STL"
    // leads to "multi1.stl" and "multi2.stl".
    ASSERT_TRUE(VPSTLSaveFile(list, nullptr, (base + ".STL").c_str(), &save));
    EXPECT_FALSE(std::filesystem::exists(base + ".STL"));
    // The skipped polyline must not use up a number: "a" gets 1 and "b" gets 2. Had "wire"
    // counted, "b" would have landed in file 3.
    EXPECT_FALSE(std::filesystem::exists(base + "3.stl"));
    for (const char *index : {"1", "2"}) {
        VPObjectStruct *loaded = Load(base + index + ".stl", 0);
        ASSERT_NE(loaded, nullptr) << index;
        EXPECT_EQ(poly_test::Polygons(loaded).size(), 12u);
        EXPECT_STREQ(VPGetObjectName(loaded), index[0] == '1' ? "a" : "b");
        VPFreeObject(loaded);
    }

    // Without it: one file, one solid per object.
    save.MultipleObjects = 0;
    ASSERT_TRUE(VPSTLSaveFile(list, nullptr, (base + ".stl").c_str(), &save));
    VPObjectStruct *loaded = Load(base + ".stl", 0);
    ASSERT_NE(loaded, nullptr);
    // The polyline is left out of the single file as well, so only two solids come back.
    EXPECT_EQ(poly_test::MemberNames(loaded), (std::vector<std::string>{"a", "b"}));
    VPFreeObject(loaded);
    VPFreeObject(list);
}

TEST_F(StlFormat, ReverseOrientationAndMatrixApplyToEveryTriangle)
{
    VPObjectStruct *box = Box();
    VornHmgnMatType scale;
    // Doubling turns the box into [2,6] x [4,10] x [6,14], with eight times the volume. Reversal
    // makes the signed volume negative: -24 * 8 = -192.
    MatGenMatScale(2, 2, 2, scale);
    const std::string path = Path("reversed.stl");
    VPSTLSaveParamsStruct save = SaveParams(1);
    save.ReverseOrientation = 1;
    ASSERT_TRUE(VPSTLSaveFile(box, scale, path.c_str(), &save));
    VPFreeObject(box);

    VPObjectStruct *loaded = Load(path, 1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_NEAR(poly_test::EnclosedVolume(loaded), -24 * 8, 1e-3);
    // The file's own normals face inward too: the box's centre is (4, 7, 10).
    const std::string bytes = ReadBytes(path);
    // Twelve records of 50 bytes after the 84 bytes of header and count, 684 in all. The loop
    // below relies on these offsets, so a wrong size ends the test first.
    ASSERT_EQ(bytes.size(), 84u + 12 * 50);
    for (size_t t = 0; t < 12; ++t) {
        float values[12];
        std::memcpy(values, bytes.data() + 84 + 50 * t, sizeof(values));
        double toCentre = 0;
        for (int k = 0; k < 3; ++k) {
            const double centre[3] = {4, 7, 10};
            // Values 0 to 2 are the written normal and 3 to 5 the first corner. The dot product of
            // the normal with the direction from that corner to the centre is positive only if the
            // normal points inward. The raw bytes are read because the loader takes planes from
            // the vertices and would hide a wrong normal.
            toCentre += values[k] * (centre[k] - values[3 + k]);
        }
        EXPECT_GT(toCentre, 0) << "triangle " << t;
    }
    VPFreeObject(loaded);
}

// A sphere's poles and a polygon of collinear corners give no triangles of
// zero area in the file; the rest of the sphere is all there.
TEST_F(StlFormat, TrianglesOfNoAreaAreLeftOut)
{
    const double centre[3] = {0, 0, 0};
    VPObjectStruct *sphere = VPGenSRFObject(CagdPrimSphereSrf(centre, 1.0, TRUE));
    // The first polygon's corners all lie on y = 0, z = 5, so it has no area. The second, in the
    // same object, is a right triangle of area 0.5 that must survive.
    VPObjectStruct *sliver = PolygonObject({{{0, 0, 5}, {1, 0, 5}, {2, 0, 5}},
                                            {{0, 0, 5}, {1, 0, 5}, {0, 1, 5}}});
    VPObjectStruct *both = VPGenLISTObject(sphere);
    VPListObjectAppend(both, sliver);
    const std::string path = Path("no_slivers.stl");
    VPSTLSaveParamsStruct save = SaveParams(1);
    ASSERT_TRUE(VPSTLSaveFile(both, nullptr, path.c_str(), &save));
    VPFreeObject(both);
    // Binary STL has no separate solids, so the sphere and the triangle come back together in one
    // polygon object.
    VPObjectStruct *loaded = Load(path, 1);
    ASSERT_NE(loaded, nullptr);
    double area = 0;
    size_t count = 0;
    for (const VPPolygonStruct *pl : poly_test::Polygons(loaded)) {
        const double a = TriangleArea(pl);
        EXPECT_GT(a, 1e-9) << "triangle " << count;
        area += a;
        ++count;
    }
    // The sphere's tessellation (inscribed, so a little under 4 pi) and the
    // one real triangle of the sliver's object.
    EXPECT_GT(area, 0.5 + 0.95 * 4 * M_PI);
    EXPECT_LT(area, 0.5 + 4 * M_PI);
    VPFreeObject(loaded);
}

TEST_F(StlFormat, ConcaveQuadTriangulatesInsideItsOutline)
{
    // A dart: the reflex corner (2,1) forces the diagonal (2,1)-(2,3).
    VPObjectStruct *dart = PolygonObject({{{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {2, 3, 0}}});
    const std::string path = Path("dart.stl");
    const VPSTLSaveParamsStruct save = SaveParams(0);
    ASSERT_TRUE(VPSTLSaveFile(dart, nullptr, path.c_str(), &save));
    VPFreeObject(dart);

    VPObjectStruct *loaded = Load(path, 0);
    ASSERT_NE(loaded, nullptr);
    const auto triangles = poly_test::Polygons(loaded);
    ASSERT_EQ(triangles.size(), 2u);
    double area = 0;
    for (const VPPolygonStruct *t : triangles) {
        // Cutting along (0,0)-(4,0) instead would turn one triangle the other way, and this sign
        // check would catch it.
        EXPECT_GT(poly_test::AreaVector(t)[2], 0);
        area += TriangleArea(t);
        int diagonalEnds = 0;
        // Counts the corners that are (2,1) or (2,3). Each triangle must hold both, which proves
        // the cut runs between them.
        for (const VPVertexStruct *v : poly_test::Vertices(t))
            diagonalEnds += v->Coord[0] == 2 && (v->Coord[1] == 1 || v->Coord[1] == 3);
        EXPECT_EQ(diagonalEnds, 2);
    }
    // The dart's own area is 4. The wrong diagonal would give triangles of 2 and 6, together 8.
    EXPECT_NEAR(area, 4, 1e-9);
    VPFreeObject(loaded);
}

TEST_F(StlFormat, RegularTrianglesCloseTJunctions)
{
    // The unit cube with its top split in two: the front and back faces' top
    // edges pass through the split's ends.
    const std::vector<std::vector<Vec3>> faces = {
        {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}},
        {{0, 0, 1}, {0.5, 0, 1}, {0.5, 1, 1}, {0, 1, 1}},
        {{0.5, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0.5, 1, 1}},
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}},
        {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}},
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}},
        {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}};
    VPObjectStruct *cube = PolygonObject(faces);
    // Checks the hand-written faces themselves: one listed with the wrong turning would change the
    // signed volume. The T-junctions do not affect it, since the split top still covers the same
    // square.
    ASSERT_NEAR(poly_test::EnclosedVolume(cube), 1, 1e-12);
    const std::string path = Path("t_junctions.stl");
    for (int regular = 0; regular <= 1; ++regular) {
        SCOPED_TRACE(regular);
        VPSTLSaveParamsStruct save = SaveParams(1);
        save.RegularTriangles = regular;
        ASSERT_TRUE(VPSTLSaveFile(cube, nullptr, path.c_str(), &save));
        VPObjectStruct *loaded = Load(path, 1);
        ASSERT_NE(loaded, nullptr);
        EXPECT_NEAR(poly_test::EnclosedVolume(loaded), 1, 1e-6);
        const poly_test::EdgeCount edges = poly_test::CountEdges(loaded);
        EXPECT_EQ(edges.Repeated, 0);
        // Without regular triangles, the front's top edge from (1,0,1) to (0,0,1) faces two half
        // edges and pairs with neither. Regular triangles insert (0.5,0,1), and likewise (0.5,1,1)
        // at the back, so the halves match.
        if (regular) {
            EXPECT_EQ(edges.Unpaired, 0);
            // Front and back become pentagons: 3 triangles each instead of 2.
            EXPECT_EQ(poly_test::Polygons(loaded).size(), 16u);
        } else {
            EXPECT_GT(edges.Unpaired, 0);
        }
        VPFreeObject(loaded);
    }
    VPFreeObject(cube);
}

TEST_F(StlFormat, RealFormatIsUsedOrRefusedBeforeWriting)
{
    VPObjectStruct *box = Box();
    // Each of these would misuse a call that passes a single double: a conversion of another type,
    // two conversions, one that writes through a pointer, one whose "*" takes an extra argument,
    // or none at all.
    for (const char *refused : {"%d", "%s", "%f %f", "%n", "%*f", "x"}) {
        SCOPED_TRACE(refused);
        const std::string path = Path("refused.stl");
        // A file left by an earlier run or loop pass would otherwise make the existence check
        // below meaningless.
        std::filesystem::remove(path);
        VPSTLSaveParamsStruct save = SaveParams(0);
        save.RealFormat = refused;
        reports.Clear();
        EXPECT_FALSE(VPSTLSaveFile(box, nullptr, path.c_str(), &save));
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(reports.Fatals.size(), 1u);
    }
    const std::string path = Path("format.stl");
    VPSTLSaveParamsStruct save = SaveParams(0);
    save.RealFormat = "%.3e";
    ASSERT_TRUE(VPSTLSaveFile(box, nullptr, path.c_str(), &save));
    const std::string text = ReadBytes(path);
    EXPECT_NE(text.find("vertex 1.000e+00 2.000e+00 3.000e+00"), std::string::npos) << text;
    // Six decimals would print 1.000000, which contains "0000", while 1.000e+00 has at most three
    // zeros in a row. Normals are covered as well as vertices.
    EXPECT_EQ(text.find("0000"), std::string::npos) << "every real uses the format";
    VPFreeObject(box);
}

TEST_F(StlFormat, NullParamsWriteOneTextFileAndNothingToWriteFails)
{
    VPObjectStruct *box = Box("plain");
    const std::string path = Path("defaults.stl");
    ASSERT_TRUE(VPSTLSaveFile(box, nullptr, path.c_str(), nullptr));
    const std::string text = ReadBytes(path);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(text.rfind("solid plain\n", 0), 0u);
    EXPECT_NE(text.find("vertex 1.000000 2.000000 3.000000"), std::string::npos);
    VPFreeObject(box);

    // A number has no geometry to write. The save must fail with one report and without creating
    // an empty file.
    VPObjectStruct *number = vp_test::Num(1);
    const std::string none = Path("nothing.stl");
    std::filesystem::remove(none);
    reports.Clear();
    EXPECT_FALSE(VPSTLSaveFile(number, nullptr, none.c_str(), nullptr));
    EXPECT_FALSE(std::filesystem::exists(none));
    EXPECT_EQ(reports.Fatals.size(), 1u);
    VPFreeObject(number);
}

// A mesh of many triangles, built a batch of records at a time: every
// triangle in the file's order with its own corners and plane, its vertices a
// ring or a chain as the kernel's setting asks; a bad value far into the file
// leaves nothing behind.
TEST_F(StlFormat, AThousandTrianglesKeepTheirOrderCornersAndListShape)
{
    constexpr int kCount = 1000;
    std::vector<std::array<float, 12>> records;
    for (int t = 0; t < kCount; ++t) {
        // The triangles lie on a grid 40 wide and 25 high; t = 41 sits at (1, 1). Since no two
        // share a position, a swapped or repeated record shows up, and the small values are exact
        // in a float.
        const float x = static_cast<float>(t % 40), y = static_cast<float>(t / 40);
        // Alternately facing +z and -z; the file's normal (0, 0, 0) is unused.
        if (t % 2 == 0)
            records.push_back({0, 0, 0, x, y, 0.5f, x + 1, y, 0.5f, x, y + 1, 0.5f});
        else
            records.push_back({0, 0, 0, x, y, 0.5f, x, y + 1, 0.5f, x + 1, y, 0.5f});
    }
    const std::string path = Path("thousand.stl");
    WriteBytes(path, BinaryStl("mesh", records));

    // The ring or chain setting outlives a single load, so the old value is kept and put back
    // after both passes.
    const VornBType savedRing = VPGetPolyListCirc();
    for (const VornBType ring : {FALSE, TRUE}) {
        SCOPED_TRACE(ring ? "rings" : "chains");
        VPSetPolyListCirc(ring);
        VPObjectStruct *mesh = Load(path, 1);
        ASSERT_NE(mesh, nullptr);
        const auto polygons = poly_test::Polygons(mesh);
        ASSERT_EQ(polygons.size(), static_cast<size_t>(kCount));
        for (int t = 0; t < kCount; ++t) {
            const VPPolygonStruct *pl = polygons[t];
            const VPVertexStruct *v = pl->PVertex;
            for (int corner = 0; corner < 3; ++corner, v = v->Pnext)
                for (int k = 0; k < 3; ++k)
                    ASSERT_EQ(v->Coord[k], records[t][3 + 3 * corner + k]) << "triangle " << t;
            // After three steps a chain has reached null and a ring is back at its first vertex.
            // This also proves that there are exactly three vertices.
            ASSERT_EQ(v, ring ? pl->PVertex : nullptr) << "triangle " << t;
            ASSERT_TRUE(pl->Tags & VP_POLY_PLANE_TAG);
            EXPECT_EQ(pl->Plane[2], t % 2 == 0 ? 1.0 : -1.0) << "triangle " << t;
            // The plane satisfies normal · point + offset = 0. At z = 0.5 a normal of +1 needs an
            // offset of -0.5, and a normal of -1 needs +0.5.
            EXPECT_EQ(pl->Plane[3], t % 2 == 0 ? -0.5 : 0.5) << "triangle " << t;
        }
        VPFreeObject(mesh);
    }
    VPSetPolyListCirc(savedRing);

    // Index 900 is the 901st record, and messages count triangles from 1. Float 4 is the y of its
    // first corner, so the load fails after 900 good triangles.
    records[900][4] = std::nanf("");
    WriteBytes(path, BinaryStl("mesh", records));
    reports.Clear();
    EXPECT_EQ(Load(path, 1), nullptr);
    ASSERT_NE(VPHasError(), nullptr);
    EXPECT_NE(std::string(VPHasError()).find("triangle 901"), std::string::npos) << VPHasError();
}

} // namespace
