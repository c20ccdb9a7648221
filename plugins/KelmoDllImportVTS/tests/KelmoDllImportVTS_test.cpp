// The VTS importer: the grid fixture imported on the headless harness (its
// triangles, heights and colours), grids the subset reads oddly but as the
// format allows, the malformed files refused with their cause, and a bounded
// fuzz loop over mutated fixtures.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "KelmoDllImportVTSPolygons.h"
#include "KelmoDllImportVTSReader.h"
#include "KelmoHarnessTexts.h"
#include "KelmoHarnessScratch.h"
#include "KelmoPluginHarness.h"
#include "attr.h"
#include "vp.h"

namespace
{

const std::string kData = std::string(KELMO_PLUGIN_TEST_DATA) + "/Data";

std::string Fixture()
{
    std::ifstream in(kData + "/grid.vts");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Text with the first From replaced by To.
std::string Replaced(std::string Text, const std::string &From, const std::string &To)
{
    const size_t at = Text.find(From);
    EXPECT_NE(at, std::string::npos) << From;
    if (at != std::string::npos)
        Text.replace(at, From.size(), To);
    return Text;
}

// Files of a test in a folder of their own.
struct ScratchDir : KelmoHarnessScratchDir {
    ScratchDir() : KelmoHarnessScratchDir("kelmo-vts") {}
};

// The importer run once with OK on File.
class Importer
{
  public:
    Importer() { Loaded = Host.Load(KELMO_PLUGIN_FILE); }
    VPObjectStruct *Import(const std::string &File, double UAsZ = 1.0, bool AsColour = false)
    {
        EXPECT_TRUE(Loaded);
        const std::string coding = "G\"Grid\";f\"" + File + "\";R" + std::to_string(UAsZ) + ";B" +
                                   (AsColour ? "1" : "0") + ";";
        Host.Run("VRN_MDLR_IMPORT_VTS", coding);
        return Host.Result("Grid");
    }
    KelmoPluginHarness Host;
    bool Loaded = false;
};

using Triangle = std::array<std::array<double, 3>, 3>;

std::vector<Triangle> Triangles(const VPObjectStruct *Obj)
{
    std::vector<Triangle> all;
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        Triangle t{};
        const VPVertexStruct *v = pl->PVertex;
        for (int k = 0; k < 3; k++, v = v->Pnext)
            t[k] = {v->Coord[0], v->Coord[1], v->Coord[2]};
        EXPECT_EQ(v, pl->PVertex) << "three vertices closed into a ring";
        all.push_back(t);
    }
    return all;
}

// The colour of the vertex at (X, Y), from the first polygon that has one.
std::array<int, 3> ColourAt(const VPObjectStruct *Obj, double X, double Y)
{
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        const VPVertexStruct *v = pl->PVertex;
        do {
            if (v->Coord[0] == X && v->Coord[1] == Y) {
                int r = -1, g = -1, b = -1;
                EXPECT_TRUE(AttrIDGetRGBColor(v->Attr, &r, &g, &b));
                return {r, g, b};
            }
            v = v->Pnext;
        } while (v != pl->PVertex);
    }
    ADD_FAILURE() << "no vertex at " << X << ", " << Y;
    return {};
}

TEST(ImportVTS, FixtureGivesFourTrianglesADBThenAEDPerCell)
{
    Importer run;
    const VPObjectStruct *grid = run.Import(kData + "/grid.vts", 0.0);
    ASSERT_NE(grid, nullptr) << KelmoHarnessSaid(run.Host, "Failed");
    ASSERT_TRUE(VP_IS_POLY_OBJ(grid));
    // Each triangle goes in front of the list: the last made comes first.
    // Points (x, y, z): row 0 (0,0,10) (1,0,11) (2,0,12), row 1 (0,1,13) (1,1,14) (2,1,15).
    const std::vector<Triangle> expected = {
        {{{1, 0, 11}, {1, 1, 14}, {2, 1, 15}}}, // cell 1: a, e, d
        {{{1, 0, 11}, {2, 1, 15}, {2, 0, 12}}}, // cell 1: a, d, b
        {{{0, 0, 10}, {0, 1, 13}, {1, 1, 14}}}, // cell 0: a, e, d
        {{{0, 0, 10}, {1, 1, 14}, {1, 0, 11}}}, // cell 0: a, d, b
    };
    EXPECT_EQ(Triangles(grid), expected);
    // Planes and blended normals: the sheet is tilted the same way all over.
    for (const VPPolygonStruct *pl = grid->U.Pl; pl != nullptr; pl = pl->Pnext)
        EXPECT_TRUE(pl->Tags & VP_POLY_PLANE_TAG);
}

TEST(ImportVTS, UAsZScalesTheValuesIntoHeightsOrKeepsTheFileZ)
{
    struct Case {
        double Scale;
        std::array<double, 6> Z; // the points' z in file order
    };
    // U in file order: -2 0 1 / 0.5 2 -1.
    for (const Case &c : {Case{1.0, {-2, 0, 1, 0.5, 2, -1}}, Case{3.0, {-6, 0, 3, 1.5, 6, -3}},
                          Case{0.0, {10, 11, 12, 13, 14, 15}}}) {
        Importer run;
        const VPObjectStruct *grid = run.Import(kData + "/grid.vts", c.Scale);
        ASSERT_NE(grid, nullptr) << c.Scale;
        for (const Triangle &t : Triangles(grid))
            for (const auto &p : t) {
                const int index = static_cast<int>(p[1]) * 3 + static_cast<int>(p[0]);
                EXPECT_DOUBLE_EQ(p[2], c.Z[index]) << "scale " << c.Scale << ", point " << index;
            }
    }
}

TEST(ImportVTS, UAsColourRunsFromRedThroughGreenToBlue)
{
    Importer run;
    const VPObjectStruct *grid = run.Import(kData + "/grid.vts", 1.0, true);
    ASSERT_NE(grid, nullptr);
    struct Case {
        double X, Y;
        std::array<int, 3> Colour;
    };
    // The largest |U| is 2: -2 pure red, 0 pure green, 2 pure blue, and
    // between them by the Part's truncated ramps.
    for (const Case &c : {Case{0, 0, {255, 0, 0}}, Case{1, 0, {0, 255, 0}}, Case{1, 1, {0, 0, 255}},
                          Case{2, 0, {0, 127, 127}}, Case{2, 1, {127, 127, 0}}, Case{0, 1, {0, 191, 63}}})
        EXPECT_EQ(ColourAt(grid, c.X, c.Y), c.Colour) << c.X << ", " << c.Y;

    // Every U 0: green, not a division by 0.
    ScratchDir dir;
    const std::string zeros = dir.Write("zeros.vts", Replaced(Fixture(), "-2 0 1\n          0.5 2 -1",
                                                               "0 0 0 0 0 0"));
    Importer flat;
    const VPObjectStruct *level = flat.Import(zeros, 1.0, true);
    ASSERT_NE(level, nullptr);
    for (double x : {0, 1, 2})
        for (double y : {0, 1})
            EXPECT_EQ(ColourAt(level, x, y), (std::array<int, 3>{0, 255, 0})) << x << ", " << y;
}

TEST(ImportVTS, GridsTheSubsetReadsAsTheFormatAllows)
{
    ScratchDir dir;
    const std::string text = Fixture();
    // One row of 3 points: no cells, an empty polygonal object.
    const std::string row = dir.Write(
        "row.vts", Replaced(Replaced(Replaced(text, "0 2 0 1 0 0", "0 2 0 0 0 0"), "0.5 2 -1", ""),
                            "0 1 13  1 1 14  2 1 15", ""));
    {
        Importer run;
        const VPObjectStruct *grid = run.Import(row);
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(VP_IS_POLY_OBJ(grid));
        EXPECT_EQ(grid->U.Pl, nullptr);
    }
    // A second point-data array before the points is read as the points.
    const std::string second = dir.Write(
        "second.vts",
        Replaced(text, "</PointData>",
                 "<DataArray type=\"Float64\" Name=\"V\" NumberOfComponents=\"3\" format=\"ascii\">\n"
                 "5 5 5 6 6 6 7 7 7 8 8 8 9 9 9 4 4 4\n</DataArray>\n</PointData>"));
    {
        Importer run;
        const VPObjectStruct *grid = run.Import(second, 0.0);
        ASSERT_NE(grid, nullptr);
        const std::vector<Triangle> triangles = Triangles(grid);
        ASSERT_EQ(triangles.size(), 4u);
        EXPECT_EQ(triangles.back()[0], (std::array<double, 3>{5, 5, 5})) << "point (0, 0) from the second array";
    }
    // Lines ended by carriage return and line feed read as the fixture does.
    std::string crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    {
        Importer run;
        const VPObjectStruct *grid = run.Import(dir.Write("crlf.vts", crlf), 0.0);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(Triangles(grid).size(), 4u);
    }
}

TEST(ImportVTS, MalformedFilesAreRefusedWithTheirCauseAndInsertNothing)
{
    ScratchDir dir;
    const std::string text = Fixture();
    const std::string values = "-2 0 1\n          0.5 2 -1";
    struct Case {
        const char *Name;
        std::string Text;
        const char *Cause;
    };
    const Case cases[] = {
        {"negative", Replaced(text, "0 2 0 1 0 0", "0 -2 0 1 0 0"), "a negative whole extent"},
        {"x0", Replaced(text, "0 2 0 1 0 0", "1 2 0 1 0 0"), "the whole extent does not start at x 0 and y 0"},
        {"y0", Replaced(text, "0 2 0 1 0 0", "0 2 3 1 0 0"), "the whole extent does not start at x 0 and y 0"},
        {"huge", Replaced(text, "0 2 0 1 0 0", "0 99999 0 99999 0 0"), "more than 100000000 points"},
        {"overflow", Replaced(text, "0 2 0 1 0 0", "0 9223372036854775806 0 9223372036854775806 0 0"),
         "more than 100000000 points"},
        {"short values", text.substr(0, text.find("0.5 2")), "the file ends inside the values"},
        {"short points", text.substr(0, text.find("2 1 15")), "the file ends inside the points"},
        {"few values", Replaced(text, values, "-2 0 1"), "a data array ends early (inside the values)"},
        {"long word", Replaced(text, "<Piece", "<" + std::string(120, 'P')), "a word of 100 characters or more"},
        {"binary", Replaced(text, "Name=\"U\" format=\"ascii\"", "Name=\"U\" format=\"binary\""),
         "data array format \"binary\" is not text numbers"},
        {"appended", Replaced(text, "NumberOfComponents=\"3\" format=\"ascii\"",
                              "NumberOfComponents=\"3\" format=\"appended\" offset=\"0\""),
         "data array format \"appended\" is not text numbers"},
        {"not a number", Replaced(text, "0.5 2 -1", "0.5 two -1"), "\"two\" is not a finite number (inside the values)"},
        {"infinite", Replaced(text, "0.5 2 -1", "0.5 inf -1"), "\"inf\" is not a finite number (inside the values)"},
        {"no extent", Replaced(text, "StructuredGrid WholeExtent", "StructuredGrid  WholeExtent"),
         "\"StructuredGrid\" is not followed by \"WholeExtent\""},
        {"no grid", "<VTKFile type=\"ImageData\">\n</VTKFile>\n", "the file ends before \"StructuredGrid\""},
        {"empty", "", "the file ends before \"StructuredGrid\""},
    };
    for (const Case &c : cases) {
        const std::string path = dir.Write(std::string(c.Name) + ".vts", c.Text);
        Importer run;
        EXPECT_EQ(run.Import(path), nullptr) << c.Name;
        EXPECT_TRUE(run.Host.SceneNames().empty()) << c.Name;
        const std::string message = "Failed to read VTS file \"" + path + "\": " + c.Cause + ".";
        EXPECT_TRUE(KelmoHarnessSaid(run.Host, message)) << c.Name << ": wanted " << message;
    }
    // A file that does not open, and no file at all.
    Importer absent;
    EXPECT_EQ(absent.Import(dir.Root + "/absent.vts"), nullptr);
    EXPECT_TRUE(KelmoHarnessSaid(absent.Host, "Failed to open file \"" + dir.Root + "/absent.vts\"."));
    Importer none;
    EXPECT_EQ(none.Import(""), nullptr);
    EXPECT_FALSE(KelmoHarnessSaid(none.Host, "Failed")) << testing::PrintToString(KelmoHarnessAllTexts(none.Host));
    EXPECT_TRUE(none.Host.SceneNames().empty());
}

// Mutated fixtures straight through the reader and the triangulation: any
// grid read is whole, any refusal names its cause, nothing crashes or leaks
// (the sanitizer build checks the last two).
TEST(ImportVTS, MutatedFixturesAreReadWholeOrRefused)
{
    const std::string text = Fixture();
    std::mt19937 random(20261216);
    const std::string alphabet = "<>=\" \n\r\t0123456789.-eE+abcdfinxyzSDW";
    int read = 0, refused = 0;
    for (int round = 0; round < 3000; round++) {
        std::string mutated = text;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits && !mutated.empty(); e++) {
            const size_t at = random() % mutated.size();
            switch (random() % 4) {
            case 0: mutated[at] = alphabet[random() % alphabet.size()]; break;
            case 1: mutated.erase(at, 1 + random() % 8); break;
            case 2: mutated.insert(at, std::string(1 + random() % 3, alphabet[random() % alphabet.size()])); break;
            default: mutated.resize(at); break;
            }
        }
        std::FILE *file = fmemopen(mutated.data(), mutated.size(), "r");
        ASSERT_NE(file, nullptr);
        std::string error;
        std::unique_ptr<VtsGrid> grid = VtsReadGrid(file, error);
        std::fclose(file);
        if (!grid) {
            EXPECT_FALSE(error.empty()) << mutated;
            refused++;
            continue;
        }
        read++;
        const size_t points = static_cast<size_t>(grid->Rows) * grid->Cols;
        ASSERT_EQ(grid->Values.size(), points) << mutated;
        ASSERT_EQ(grid->Points.size(), 3 * points) << mutated;
        const int cells = (grid->Rows - 1) * (grid->Cols - 1);
        VPPolygonStruct *polygons = VtsGridToPolygons(std::move(grid), 1.0, true);
        int count = 0;
        for (const VPPolygonStruct *pl = polygons; pl != nullptr; pl = pl->Pnext)
            count++;
        EXPECT_EQ(count, 2 * cells);
        VPFreePolygonList(polygons);
    }
    // Both roads were taken.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

} // namespace
