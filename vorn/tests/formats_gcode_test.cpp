// NC G-code: the reader's modal interpretation (units, relative moves, arcs,
// homing), its refusals of malformed input, and the writer's tool paths for
// the three output kinds, checked by reading the written files back.
#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "misc_test_support.h"
#include "vp.h"
#include "vp_formats.h"
#include "vp_test_support.h"

namespace {

using Point = std::array<double, 3>;
using Polylines = std::vector<std::vector<Point>>;

// Lets a unique_ptr release what the loader and the generators return. A refused load gives a null
// pointer, for which unique_ptr never calls the deleter.
struct FreeObject {
    void operator()(VPObjectStruct *Obj) const { VPFreeObject(Obj); }
};
using Object = std::unique_ptr<VPObjectStruct, FreeObject>;

std::string TempPath(const std::string &Name)
{
    return vorn_test::ScratchPath("gcode_test_" + Name);
}

// Binary mode keeps the \r\n ends and control bytes of the test programs exactly as written. The
// stream is a temporary, so the file is flushed and closed at the end of that statement, before a
// caller can read it.
std::string WriteProgram(const std::string &Name, const std::string &Text)
{
    const std::string path = TempPath(Name);
    std::ofstream(path, std::ios::binary) << Text;
    return path;
}

std::string ReadText(const std::string &Path)
{
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// With ArcCentersRelative at 0 the I J K words are read as absolute centres, so a test whose arcs
// use offsets from the start point must pass 1. A refusal comes back as an empty Object.
Object Load(const std::string &Path, int ArcCentersRelative = 0, int Messages = 0)
{
    const VPGcodeLoadParamsStruct params{ArcCentersRelative, Messages};
    return Object(VPNCGCodeLoadFile(Path.c_str(), &params));
}

// The polylines of the list member named Name ("Feed" or "Rapid").
Polylines PolylinesOf(const VPObjectStruct *List, const char *Name)
{
    Polylines out;
    const VPObjectStruct *member = nullptr;
    // The scan ends at the first null member. If two members bear the same name, the later one is
    // taken.
    for (int i = 0; VPListObjectGet(List, i) != nullptr; ++i)
        if (std::string(VPGetObjectName(VPListObjectGet(List, i))) == Name)
            member = VPListObjectGet(List, i);
    // The ASSERT macros need a function returning void, so a missing member is recorded with
    // ADD_FAILURE and an empty result goes back. The test then fails even where no polylines were
    // expected.
    if (member == nullptr) {
        ADD_FAILURE() << "no member " << Name;
        return out;
    }
    EXPECT_EQ(member->ObjType, VP_OBJ_POLY);
    EXPECT_TRUE(VP_IS_POLYLINE_OBJ(member));
    for (const VPPolygonStruct *pl = member->U.Pl; pl != nullptr; pl = pl->Pnext) {
        out.emplace_back();
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext)
            out.back().push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
    }
    return out;
}

// A failed ASSERT here leaves only this helper, and the calling test goes on. The size checks come
// before the loops because both sides are indexed with the same counters.
void ExpectPolylinesNear(const Polylines &Actual, const Polylines &Expected, double Tolerance)
{
    ASSERT_EQ(Actual.size(), Expected.size());
    for (size_t i = 0; i < Actual.size(); ++i) {
        ASSERT_EQ(Actual[i].size(), Expected[i].size()) << "polyline " << i;
        for (size_t k = 0; k < Actual[i].size(); ++k)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(Actual[i][k][c], Expected[i][k][c], Tolerance)
                    << "polyline " << i << " point " << k << " coordinate " << c;
    }
}

VPObjectStruct *PolylineObject(const std::vector<Point> &Points, bool Closed = false)
{
    VPVertexStruct *head = nullptr;
    // Each new vertex is put in front of the current head, so walking the points from last to
    // first leaves the linked list in their original order.
    for (auto p = Points.rbegin(); p != Points.rend(); ++p) {
        head = VPAllocVertex2(head);
        head->Coord[0] = (*p)[0];
        head->Coord[1] = (*p)[1];
        head->Coord[2] = (*p)[2];
    }
    VPPolygonStruct *pl = VPAllocPolygon(0, head, nullptr);
    // Closed makes a polygon object instead of a polyline from the same vertex list. No vertex is
    // added here, so the shape closes on itself only if the caller repeats the first point, as
    // Square does.
    return Closed ? VPGenPolyObject("part", pl, nullptr) : VPGenPolylineObject("part", pl, nullptr);
}

// Five points, counter-clockwise in XY from the corner (X, Y), with the first repeated at the end.
// The path therefore has four segments and a length of 4 * Side, which the extrusion test relies
// on.
std::vector<Point> Square(double X, double Y, double Side, double Z)
{
    return {{X, Y, Z}, {X + Side, Y, Z}, {X + Side, Y + Side, Z}, {X, Y + Side, Z}, {X, Y, Z}};
}

// The values of word Letter on the lines of Text that carry it.
std::vector<double> WordValues(const std::string &Text, char Letter)
{
    std::vector<double> values;
    std::istringstream lines(Text);
    for (std::string line; std::getline(lines, line);) {
        // The letter must follow a space, so a word at the very start of a line is not found, and
        // just the first match on a line counts. Skipping two characters leaves the number: "G92
        // E0" gives 0 for E. std::stod throws if no number follows.
        const size_t at = line.find(std::string(" ") + Letter);
        if (at != std::string::npos)
            values.push_back(std::stod(line.substr(at + 2)));
    }
    return values;
}

// Compares whole lines, so counting "M3" does not also count "M30" or a line that has further
// words after it.
size_t CountLines(const std::string &Text, const std::string &Line)
{
    size_t count = 0;
    std::istringstream lines(Text);
    for (std::string line; std::getline(lines, line);)
        count += line == Line;
    return count;
}

// ---- Writing and reading back.

TEST(GcodeRoundTrip, SquareComesBackAsFeedAfterOneRapidApproach)
{
    Object part(PolylineObject(Square(0, 0, 10, -1)));
    AttrIDSetObjectRealAttrib(part.get(), 460, 20.0); // retract level
    AttrIDSetObjectRealAttrib(part.get(), 456, 3.0);  // Z bridge gap
    // Attribute 461 at 0 keeps the sign of Z; the next test sets it to 1 and expects Z negated.
    AttrIDSetObjectIntAttrib(part.get(), 461, 0);
    const std::string path = TempPath("square.nc");
    ASSERT_TRUE(VPNCGCodeSaveFile(part.get(), nullptr, path.c_str(), FALSE, TRUE, 0));

    Object read = Load(path);
    ASSERT_NE(read, nullptr);
    const Polylines feed = PolylinesOf(read.get(), "Feed");
    const Polylines rapid = PolylinesOf(read.get(), "Rapid");
    // The feed run plunges from the Z bridge gap above the start, then cuts the square.
    std::vector<Point> expected = Square(0, 0, 10, -1);
    // The square lies at Z -1 and the gap is 3, so the plunge starts at -1 + 3 = 2.
    expected.insert(expected.begin(), Point{0, 0, 2});
    // Numbers are written with four decimals, so each coordinate may be off by up to 0.00005 after
    // reading back; 1e-4 leaves room for that.
    ExpectPolylinesNear(feed, {expected}, 1e-4);
    // One approach (up to the retract level, over, down to the gap) and the final retract.
    ExpectPolylinesNear(rapid, {{{0, 0, 0}, {0, 0, 20}, {0, 0, 2}}, {{0, 0, -1}, {0, 0, 20}}},
                        1e-4);
}

TEST(GcodeRoundTrip, InchesAndReversedZComeBackInModelMillimetres)
{
    struct Case {
        bool Millimeters;
        int ReverseZ;
        const char *UnitsLine;
        // In inches the rounding error of 0.00005 becomes 0.00005 * 25.4 = 0.00127 mm after
        // reading back, just inside 1.3e-3.
        double Tolerance; // four decimals of the file's unit
    };
    for (const Case &c : {Case{true, 1, "G21", 1e-4}, Case{false, 0, "G20", 1.3e-3},
                          Case{false, 1, "G20", 1.3e-3}}) {
        SCOPED_TRACE(std::string(c.UnitsLine) + " reverse " + std::to_string(c.ReverseZ));
        const std::vector<Point> square = Square(1.25, 2.5, 7.3, -2.2);
        // Passing true makes this a polygon whose list already repeats its first point. The six
        // points expected below also show that the closing point is not written twice.
        Object part(PolylineObject(square, true));
        AttrIDSetObjectIntAttrib(part.get(), 461, c.ReverseZ);
        const std::string path = TempPath("units.nc");
        ASSERT_TRUE(
            VPNCGCodeSaveFile(part.get(), nullptr, path.c_str(), FALSE, c.Millimeters, 0));
        EXPECT_EQ(CountLines(ReadText(path), c.UnitsLine), 1u);
        Object read = Load(path);
        ASSERT_NE(read, nullptr);
        const Polylines feed = PolylinesOf(read.get(), "Feed");
        ASSERT_EQ(feed.size(), 1u);
        ASSERT_EQ(feed[0].size(), 6u); // plunge point, then the closed square
        const double zSign = c.ReverseZ ? -1.0 : 1.0;
        // Index k + 1 steps over the plunge point at the front of the feed run.
        for (size_t k = 0; k < square.size(); ++k) {
            EXPECT_NEAR(feed[0][k + 1][0], square[k][0], c.Tolerance);
            EXPECT_NEAR(feed[0][k + 1][1], square[k][1], c.Tolerance);
            EXPECT_NEAR(feed[0][k + 1][2], zSign * square[k][2], c.Tolerance);
        }
        // The default retract level (50 up, in the model) is reached first and last.
        const Polylines rapid = PolylinesOf(read.get(), "Rapid");
        // front() and back() on an empty vector are undefined, so this has to be an ASSERT.
        ASSERT_FALSE(rapid.empty());
        EXPECT_NEAR(rapid.front()[1][2], zSign * 50.0, c.Tolerance);
        EXPECT_NEAR(rapid.back().back()[2], zSign * 50.0, c.Tolerance);
    }
}

TEST(GcodeWriter, OutputKindsDifferAsDocumented)
{
    // Two squares far apart (perimeters 40 and 80), and a third starting
    // 0.05 from where the second ends: bridged without lifting.
    Object part(VPGenListObject("parts", nullptr, nullptr));
    VPListObjectAppend(part.get(), PolylineObject(Square(0, 0, 10, 0)));
    VPListObjectAppend(part.get(), PolylineObject(Square(100, 0, 20, 0)));
    VPListObjectAppend(part.get(), PolylineObject(Square(100.05, 0, 5, 0)));
    AttrIDSetObjectRealAttrib(part.get(), 454, 40.0); // feed; bridges at 0.25 of it

    std::string text[3];
    // Type 0 is machining, 1 laser cutting and 2 3D printing; the texts are kept so that they can
    // be compared after the loop.
    for (int type = 0; type < 3; ++type) {
        const std::string path = TempPath("kind" + std::to_string(type) + ".gcode");
        ASSERT_TRUE(VPNCGCodeSaveFile(part.get(), nullptr, path.c_str(), FALSE, TRUE, type));
        text[type] = ReadText(path);
        Object read = Load(path);
        ASSERT_NE(read, nullptr) << text[type];
        // Every kind cuts the same three squares.
        const Polylines feed = PolylinesOf(read.get(), "Feed");
        ASSERT_FALSE(feed.empty());
        // The last feed point is the closing corner of the third square, which is its start at X
        // 100.05. Reaching it shows that the short bridge did not end the cutting early.
        EXPECT_NEAR(feed.back().back()[0], 100.05, 1e-4);
        // The feed of 40 times the bridge factor 0.25 gives 10, written with four decimals.
        EXPECT_NE(text[type].find("F10.0000"), std::string::npos) << "bridge feed";
    }
    // Machining lifts between far paths; no laser, no extrusion.
    EXPECT_EQ(CountLines(text[0], "M3"), 0u);
    EXPECT_TRUE(WordValues(text[0], 'E').empty());
    // The gap attribute 456 is not set on this part. The rapid to the second square arrives at Z 5
    // above squares lying at Z 0.
    EXPECT_NE(text[0].find("G0 X100.0000 Y0.0000 Z5.0000"), std::string::npos) << text[0];

    // Laser cutting: on and off around the two separate runs, Z never leaves
    // the part's level between them.
    EXPECT_EQ(CountLines(text[1], "M3"), 2u);
    // Two and not three: the 0.05 step from the second square to the third is bridged with the
    // laser on, so these two count as one run.
    EXPECT_EQ(CountLines(text[1], "M5"), 2u);
    EXPECT_EQ(text[1].find("Z5.0000"), std::string::npos) << text[1];
    EXPECT_TRUE(WordValues(text[1], 'E').empty());

    // 3D printing: extrusion reset before the first move ("G92 E0" is the
    // first E), then E grows with the XY length of every printed segment.
    const std::vector<double> e = WordValues(text[2], 'E');
    // One value from the reset and four for each of the three squares make 13. The plunge and the
    // bridge carry no E word, otherwise the fixed indices below would point at the wrong segments.
    ASSERT_EQ(e.size(), 13u);
    EXPECT_EQ(e[0], 0.0);
    EXPECT_LT(text[2].find("G92 E0"), text[2].find("G0"));
    for (size_t i = 1; i < e.size(); ++i)
        EXPECT_GT(e[i], e[i - 1]);
    // e[0] is the reset, e[1] to e[4] belong to the first square and e[5] to e[8] to the second.
    // The differences stand for perimeters of 40 and 80, hence the ratio of 2.
    const double firstSquare = e[4] - e[0], secondSquare = e[8] - e[4];
    EXPECT_NEAR(secondSquare / firstSquare, 2.0, 1e-3);
}

TEST(GcodeWriter, CurveIsWrittenWithinTheToleranceAttribute)
{
    const double center[3] = {0, 0, -1};
    Object circle(VPGenCrvObject("ring", BspCrvCreateCircle(center, 10.0), nullptr));
    // Attribute 462 bounds how far the written chords may stray from the curve. At radius 10 a
    // tolerance of 0.01 needs at least 71 equal chords, since 10 * (1 - cos(pi / 71)) is about
    // 0.0098 and with 70 it is about 0.0101.
    AttrIDSetObjectRealAttrib(circle.get(), 462, 0.01);
    AttrIDSetObjectIntAttrib(circle.get(), 461, 0);
    const std::string path = TempPath("circle.nc");
    ASSERT_TRUE(VPNCGCodeSaveFile(circle.get(), nullptr, path.c_str(), FALSE, TRUE, 0));
    Object read = Load(path);
    ASSERT_NE(read, nullptr);
    const Polylines feed = PolylinesOf(read.get(), "Feed");
    ASSERT_EQ(feed.size(), 1u);
    ASSERT_GT(feed[0].size(), 8u);
    for (size_t k = 1; k < feed[0].size(); ++k) {
        // The vertices themselves must lie on the circle. Rounding X and Y to four decimals moves
        // a point by about 0.00007 at most, which 2e-4 covers.
        EXPECT_NEAR(std::hypot(feed[0][k][0], feed[0][k][1]), 10.0, 2e-4);
        // Chord mid-points stay within the tolerance of the circle.
        const double mx = 0.5 * (feed[0][k][0] + feed[0][k - 1][0]);
        const double my = 0.5 * (feed[0][k][1] + feed[0][k - 1][1]);
        // The step from point 0 to point 1 is the vertical plunge and not a chord, so the check
        // starts at the second step. The extra 0.0001 in the bound allows for the rounding in the
        // file.
        if (k > 1) {
            EXPECT_GT(std::hypot(mx, my), 10.0 - 0.0101);
        }
    }
}

TEST(GcodeWriter, RefusesWhatItCannotWrite)
{
    // Collects the reports of all three refused saves in order, so index 0 is the empty list, 1
    // the number object and 2 the output type outside 0 to 2.
    vp_test::ReportRecorder reports;
    const std::string path = TempPath("refused.nc");
    Object empty(VPGenListObject("empty", nullptr, nullptr));
    EXPECT_FALSE(VPNCGCodeSaveFile(empty.get(), nullptr, path.c_str(), FALSE, TRUE, 0));
    Object number(vp_test::Num(3.0, "three"));
    EXPECT_FALSE(VPNCGCodeSaveFile(number.get(), nullptr, path.c_str(), FALSE, TRUE, 0));
    Object part(PolylineObject(Square(0, 0, 1, 0)));
    EXPECT_FALSE(VPNCGCodeSaveFile(part.get(), nullptr, path.c_str(), FALSE, TRUE, 3));
    ASSERT_EQ(reports.Fatals.size(), 3u);
    EXPECT_NE(reports.Fatals[0].find("no polylines"), std::string::npos) << reports.Fatals[0];
    EXPECT_NE(reports.Fatals[2].find("output type 3"), std::string::npos) << reports.Fatals[2];
}

// ---- Reading.

std::string WithChecksum(const std::string &Line)
{
    // The checksum is the XOR of every byte before the '*', written in decimal. For "N5 G1 X1" it
    // comes to 100, which is why the malformed case further down that ends in "*12" is refused.
    std::uint8_t sum = 0;
    for (char c : Line)
        sum ^= static_cast<std::uint8_t>(c);
    return Line + "*" + std::to_string(sum);
}

TEST(GcodeReader, ProgramsGiveTheirToolPaths)
{
    struct Case {
        const char *Name;
        std::string Program;
        Polylines Feed, Rapid;
    };
    // Paths start at the origin, and a run of one kind begins with the point where the run before
    // it ended. In the inch case X1 Y0.5 is 25.4 and 12.7; after G21 the X30 is in millimetres
    // while Y keeps its 12.7. In the last case G92 X0 calls X 10 zero, so X5 lands on 15, and
    // G92.1 drops the shift, so X1 is 1 again.
    const std::vector<Case> cases = {
        {"relative moves", "G91\nG1 X1 Y2 F50\nX1\nY-2 Z-1\nG90\nX0 Y0\n",
         {{{0, 0, 0}, {1, 2, 0}, {2, 2, 0}, {2, 0, -1}, {0, 0, -1}}},
         {}},
        {"inches", "G20\nG1 X1 Y0.5 F10\nG21 X30\n", {{{0, 0, 0}, {25.4, 12.7, 0}, {30, 12.7, 0}}},
         {}},
        {"words, comments, block delete, checksum, end",
         "%\nN10 G0 X1 (to the start) ; rapid\n/G1 X100\n" + WithChecksum("N20 g1 y 2 f30") +
             "\r\nM30\nG1 X50\n",
         {{{1, 0, 0}, {1, 2, 0}}},
         {{{0, 0, 0}, {1, 0, 0}}}},
        {"kinds alternate, runs join", "G0 X1\nX2\nG1 Y1\nG0 Y2\nG1 X3\nX4\n",
         {{{2, 0, 0}, {2, 1, 0}}, {{2, 2, 0}, {3, 2, 0}, {4, 2, 0}}},
         {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{2, 1, 0}, {2, 2, 0}}}},
        {"home by an intermediate point", "G1 X5 Y5 F10\nG28 X5 Y5 Z10\n",
         {{{0, 0, 0}, {5, 5, 0}}},
         {{{5, 5, 0}, {5, 5, 10}, {0, 0, 0}}}},
        {"position set, then absolute from there", "G0 X10\nG92 X0\nG0 X5\nG92.1\nX1\n", {},
         {{{0, 0, 0}, {10, 0, 0}, {15, 0, 0}, {1, 0, 0}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Object read = Load(WriteProgram("program.nc", c.Program));
        ASSERT_NE(read, nullptr);
        // Both members are there even when one kind has no moves, as in the relative case without
        // rapids; PolylinesOf would fail on a missing one.
        ASSERT_EQ(VPListObjectLength(read.get()), 2);
        ExpectPolylinesNear(PolylinesOf(read.get(), "Feed"), c.Feed, 1e-12);
        ExpectPolylinesNear(PolylinesOf(read.get(), "Rapid"), c.Rapid, 1e-12);
    }
}

TEST(GcodeReader, ArcPointsLieOnTheirCircles)
{
    const double pi = std::numbers::pi;
    struct Case {
        const char *Program; // the arc starts at X10 Y0 Z0
        int ArcCentersRelative;
        // Indices into a point, with First and Second ordered so that a positive angle is
        // counter-clockwise for that plane. Center is given in the same order, so for G18 it reads
        // (Z, X).
        int First, Second, Normal; // the arc's plane axes
        double Center[2], Radius, Sweep, NormalRise;
        Point End;
    };
    // From X10 Y0 to X0 Y10 about the origin, G3 takes the quarter and G2 the other three
    // quarters. Two circles of radius 10 pass through both points, centred at (0, 0) and (10, 10).
    // A positive R asks for the arc below half a turn and a negative R for the one above, so "G2
    // R10" and "G3 R-10" both use (10, 10). An arc with no end point in its plane is a full turn.
    // G90.1 makes centres absolute even though the parameter says relative.
    const Case cases[] = {
        {"G3 X0 Y10 I-10 J0", 1, 0, 1, 2, {0, 0}, 10, pi / 2, 0, {0, 10, 0}},
        {"G3 X0 Y10 I0 J0", 0, 0, 1, 2, {0, 0}, 10, pi / 2, 0, {0, 10, 0}},
        {"G2 X0 Y10 I-10 J0", 1, 0, 1, 2, {0, 0}, 10, -3 * pi / 2, 0, {0, 10, 0}},
        {"G90.1 G2 X0 Y10 I0 J0", 1, 0, 1, 2, {0, 0}, 10, -3 * pi / 2, 0, {0, 10, 0}},
        {"G2 X0 Y10 R10", 0, 0, 1, 2, {10, 10}, 10, -pi / 2, 0, {0, 10, 0}},
        {"G3 X0 Y10 R-10", 0, 0, 1, 2, {10, 10}, 10, 3 * pi / 2, 0, {0, 10, 0}},
        {"G2 I-10 Z-3", 1, 0, 1, 2, {0, 0}, 10, -2 * pi, -3, {10, 0, -3}},
        // ZX plane: (Z, X) coordinates, counter-clockwise seen from +Y; Y rises.
        {"G18 G2 X0 Z10 Y5 I-10 K0", 1, 2, 0, 1, {0, 0}, 10, -pi / 2, 5, {0, 5, 10}},
        {"G19 G3 Y5 Z5 R5", 0, 1, 2, 0, {0, 5}, 5, pi / 2, 0, {10, 5, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Program);
        // "G1 F100" has no axis word and so adds no point. The feed member then holds the arc
        // alone, and each of its points can be tested against the circle.
        Object read = Load(WriteProgram("arc.nc", std::string("G0 X10 Y0 Z0\nG1 F100\n") +
                                                      c.Program + "\n"),
                           c.ArcCentersRelative);
        ASSERT_NE(read, nullptr);
        const Polylines feed = PolylinesOf(read.get(), "Feed");
        ASSERT_EQ(feed.size(), 1u);
        const std::vector<Point> &arc = feed[0];
        ASSERT_GE(arc.size(), 3u);
        EXPECT_LT(arc.size(), 5000u);
        double turned = 0.0, lastAngle = 0.0;
        for (size_t k = 0; k < arc.size(); ++k) {
            const double u = arc[k][c.First] - c.Center[0], v = arc[k][c.Second] - c.Center[1];
            EXPECT_NEAR(std::hypot(u, v), c.Radius, 1e-9) << "point " << k;
            const double angle = std::atan2(v, u);
            if (k > 0) {
                // atan2 jumps from pi to -pi, and remainder folds the difference back: going from
                // 3.1 to -3.1 counts as about 0.083 and not -6.2. This holds as long as one step
                // is less than half a turn.
                const double step = std::remainder(angle - lastAngle, 2 * pi);
                turned += step;
                // Chord error below 1e-3 of the radius.
                EXPECT_LT(c.Radius * (1 - std::cos(step / 2)), 1e-3 * c.Radius);
            }
            lastAngle = angle;
        }
        // The summed steps tell apart arcs with the same ends: a quarter one way from three
        // quarters the other, and a full turn from no motion at all.
        EXPECT_NEAR(turned, c.Sweep, 1e-9);
        EXPECT_NEAR(arc.back()[c.Normal] - arc.front()[c.Normal], c.NormalRise, 1e-12);
        // The end is held to 1e-12, tighter than the circle points, so the last point has to be
        // the programmed end and not one that drifted with the computed angles.
        for (int a = 0; a < 3; ++a)
            EXPECT_NEAR(arc.back()[a], c.End[a], 1e-12);
    }
}

TEST(GcodeReader, MalformedProgramsAreRefusedWithTheirLine)
{
    struct Case {
        std::string Program;
        int Line;
        const char *Says;
    };
    // In the first radius case the absolute centre (3, 0) is 3 from the start and 7 from the end.
    // In the second, (2.5, 0) is 2.5 from X5 and 7.5 from X10, but read as an offset it becomes
    // (7.5, 0), 2.5 from both, so the message can point to relative centres. R2 fails because half
    // the chord to X10 is 5. Four hundred nines exceed the range of a double.
    const std::vector<Case> cases = {
        {"G1 X1\nG1 X\n", 2, "has no number"},
        {"G1 X1.2.3\n", 1, "malformed number"},
        {"G0 X0\n\nG1 X1 (open comment\n", 3, "not closed"},
        {"G1 X1" + std::string(400, '9') + "\n", 1, "not finite"},
        {"G2 X10 Y0 I3 J0\n", 1, "radius differs"},
        {"G0 X5\nG3 X10 Y0 I2.5 J0\n", 2, "fits with arc centres relative"},
        {"G2 X10 R2\n", 1, "shorter than half the chord"},
        {"G2 X10\n", 1, "without a centre"},
        {"G2 X10 R5 I5\n", 1, "both a radius"},
        {"G0 X1 G1 Y1\n", 1, "two motion codes"},
        {"N5 G1 X1*12\n", 1, "checksum"},
        {"G1 X1 X2\n", 1, "appears twice"},
        {"G1 X1 F-5\n", 1, "negative feed"},
        {"G1 X1\r\nG1 X1 # 3\n", 2, "unexpected '#'"},
        {std::string("G1 X1\n\x01\x02\n", 9), 2, "byte 0x01"},
    };
    for (const Case &c : cases) {
        // Cut to 40 characters because one program carries a 400 digit number.
        SCOPED_TRACE(c.Program.substr(0, 40));
        vp_test::ReportRecorder reports;
        const std::string path = WriteProgram("bad.nc", c.Program);
        // Absolute centres: the I J K of the radius cases are read from the origin.
        EXPECT_EQ(Load(path, 0), nullptr);
        // Exactly one report per refusal; it must be an ASSERT because Fatals[0] is read next.
        ASSERT_EQ(reports.Fatals.size(), 1u);
        const std::string &message = reports.Fatals[0];
        EXPECT_NE(message.find(path + ", line " + std::to_string(c.Line) + ":"),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find(c.Says), std::string::npos) << message;
        EXPECT_NE(VPHasError(), nullptr);
    }
    vp_test::ReportRecorder reports;
    EXPECT_EQ(Load(TempPath("no such file.nc")), nullptr);
    ASSERT_EQ(reports.Fatals.size(), 1u);
    EXPECT_NE(reports.Fatals[0].find("cannot read"), std::string::npos);
}

TEST(GcodeReader, DamagedProgramsGiveAPathOrAReportNeverGarbage)
{
    const std::string program = "%\nN1 G21 G90 G17 (setup)\nG0 X10 Y0 Z5\nG1 Z-1 F120\n"
                                "G2 X0 Y10 I-10 J0\nG3 X-10 Y0 R10\nG91 G1 X5 Y-5\n"
                                "G90 G18 G2 X0 Z0 I5 K0\nG28\nM30\n";
    const std::string alphabet = "GXYZIJKRFNM0123456789.-+ ()/;*%\n\r\t\x01\xff";
    // The standard fixes the sequence of mt19937 for a given seed, and plain modulo is used to
    // pick values, so the same 400 damaged programs arise with any standard library.
    std::mt19937 random(20261214);
    for (int round = 0; round < 400; ++round) {
        std::string damaged = program;
        const int edits = 1 + static_cast<int>(random() % 4);
        // Deleting or truncating can empty the text, and the modulo by its size would then divide
        // by zero, so the loop also stops there.
        for (int e = 0; e < edits && !damaged.empty(); ++e) {
            const size_t at = random() % damaged.size();
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 4) {
            case 0: damaged[at] = c; break;
            case 1: damaged.insert(damaged.begin() + static_cast<long>(at), c); break;
            case 2: damaged.erase(at, 1); break;
            default: damaged.resize(at); break;
            }
        }
        SCOPED_TRACE(damaged);
        vp_test::ReportRecorder reports;
        // The I J K words of the undamaged program are offsets from the start: from X10 Y0, I-10
        // puts the centre at the origin. Hence the 1.
        Object read = Load(WriteProgram("damaged.nc", damaged), 1);
        // Holds in both directions: a null result must come with a report, and a result must come
        // without one.
        EXPECT_EQ(read == nullptr, !reports.Fatals.empty());
        if (read == nullptr)
            continue;
        ASSERT_EQ(VPListObjectLength(read.get()), 2);
        for (const char *kind : {"Feed", "Rapid"})
            for (const std::vector<Point> &line : PolylinesOf(read.get(), kind)) {
                // A run opens with the point it starts from, so even a single move gives two
                // points.
                EXPECT_GE(line.size(), 2u);
                for (const Point &p : line)
                    EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]));
            }
    }
}

// Six bytes make a full turn of 71 points: a few kilobytes compressed asked
// for 17 million points (2 GB) before the tool path had a ceiling.
TEST(GcodeReader, AToolPathOfMoreThanItsCeilingOfPointsIsRefusedAtTheLineThatPassesIt)
{
    std::string program = "G0 X1 Y0\n";
    // Each line is a full turn about the origin, since it names no end point and I-1 is taken from
    // X1. With 71 points a turn, 240000 turns make 17040000 points, a little over the ceiling of
    // 16777216.
    for (int i = 0; i < 240000; ++i)
        program += "G2I-1\n";
    const std::string path = TempPath("turns.nc.gz");
    gzFile file = gzopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // gzwrite returns the number of uncompressed bytes taken and 0 on failure, so it is compared
    // with the full size of the program.
    ASSERT_EQ(gzwrite(file, program.data(), static_cast<unsigned>(program.size())),
              static_cast<int>(program.size()));
    // gzclose writes out what is still buffered, so the file is complete only after this succeeds,
    // and it must come before the load.
    ASSERT_EQ(gzclose(file), Z_OK);

    vp_test::ReportRecorder reports;
    EXPECT_EQ(Load(path, 1), nullptr);
    ASSERT_EQ(reports.Fatals.size(), 1u);
    // The rapid run holds 2 points, the first turn 72 (its start too), each
    // further turn 71: the 236299th turn, on line 236300, passes 2^24.
    EXPECT_NE(reports.Fatals[0].find(path + ", line 236300: the tool path has more than "
                                            "16777216 points; nothing is made"),
              std::string::npos)
        << reports.Fatals[0];

    // A program of turns below the ceiling reads whole.
    const std::string small = WriteProgram("turns.nc", "G0 X1 Y0\nG2I-1\nG2I-1\n");
    // Relative centres again: an absolute I-1 would put the centre at X -1 instead of the origin.
    Object read = Load(small, 1);
    ASSERT_NE(read, nullptr);
    const Polylines feed = PolylinesOf(read.get(), "Feed");
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_EQ(feed[0].size(), 1u + 2 * 71);
}

TEST(GcodeReader, UnknownCodesAreReportedOnceEach)
{
    vp_test::ReportRecorder reports;
    const std::string path =
        WriteProgram("unknown.nc", "G43 H1\nG21 G43 H2\nG38.2 Z-1 F5\nG40 G49 G80 G94\nG1 X1\n");
    // The last argument switches on the messages about codes the reader does not know.
    Object read = Load(path, 0, 1);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(reports.Fatals.empty());
    ASSERT_EQ(reports.Warnings.size(), 2u);
    EXPECT_NE(reports.Warnings[0].find("line 1: G43 "), std::string::npos) << reports.Warnings[0];
    EXPECT_NE(reports.Warnings[1].find("line 3: G38.2 "), std::string::npos)
        << reports.Warnings[1];
}

TEST(GcodeReader, DefaultParametersAreTheSetterValues)
{
    // The defaults are global and shared with other tests, so they are copied here and put back at
    // the end. The checks between are all EXPECT, because a failing ASSERT would return before the
    // restore.
    const VPGcodeLoadParamsStruct saved = VPGcodeLoadDfltParams;
    const std::string path = WriteProgram("default.nc", "G0 X10\nG3 X0 Y10 I-10 J0\n");
    VPNCGCodeLoadFileSetDefaultParameters(1, 0);
    EXPECT_EQ(VPGcodeLoadDfltParams.ArcCentersRelative, 1);
    // A null parameter pointer makes the loader use the defaults. Read as an offset, I-10 centres
    // the arc on the origin, 10 from both ends.
    EXPECT_NE(Object(VPNCGCodeLoadFile(path.c_str(), nullptr)), nullptr);
    VPNCGCodeLoadFileSetDefaultParameters(0, 0);
    {
        // Now the centre is the absolute point (-10, 0), 20 from the start and about 14.1 from the
        // end, so the same file is refused. The recorder takes up that report.
        vp_test::ReportRecorder reports;
        EXPECT_EQ(Object(VPNCGCodeLoadFile(path.c_str(), nullptr)), nullptr);
    }
    VPGcodeLoadDfltParams = saved;
}

} // namespace

// ---- Line-by-line parsing and time traversal (tool-path animation).

namespace {

// A square of feed moves with tool 1, fast moves, a move with tool 2, an
// unknown tool 9 and a move that only turns the part. Feed lengths: the
// square 40, then 5, 5 and a 3-4-5 step: 55. Fast lengths: 1 and 4.
const char *const kAnimatedProgram = "G21 G90\n"          // 1
                                     "G0 X0 Y0 Z1\n"      // 2 fast 1
                                     "T1\n"               // 3
                                     "G1 X10 F600\n"      // 4
                                     "Y10\n"              // 5
                                     "X0\n"               // 6
                                     "Y0\n"               // 7
                                     "G0 Z5\n"            // 8 fast 4
                                     "t2 G1 X5\n"         // 9
                                     "T9\n"               // 10
                                     "X5 Y5\n"            // 11
                                     "A30 B-10 C-10\n"    // 12 turns only
                                     "X8 Y9 A0\n"         // 13
                                     "M2\n"               // 14
                                     "G1 X100\n";         // 15 after the end

struct FreeParser {
    void operator()(VPNCGCodeParserStruct *P) const { VPNCGCodeParserFree(P); }
};
using Parser = std::unique_ptr<VPNCGCodeParserStruct, FreeParser>;

// NoteRefusal gets no user pointer, so refusals are gathered in a global. ParseText does not empty
// it; a test that looks at it must clear it before parsing.
std::vector<std::pair<int, std::string>> gRefused;
void NoteRefusal(const char *Message, int Line)
{
    gRefused.emplace_back(Line, Message);
}

// Feeds the parser one line at a time, numbered from 1, with the newline that getline removed put
// back. The result of each call is not looked at: refusals arrive through NoteRefusal, and
// VPNCGCodeParserDone tells whether the whole parse held.
Parser ParseText(const std::string &Text)
{
    Parser parser(VPNCGCodeParserInit(0, 0.5, 4000.0, 0, 0, 1, NoteRefusal));
    std::istringstream lines(Text);
    int number = 0;
    for (std::string line; std::getline(lines, line);)
        VPNCGCodeParserParseLine(parser.get(), (line + "\n").c_str(), ++number);
    return parser;
}

struct Step {
    double Time;
    Point Position;
    Point Angles;
    VPNCGCodeStepInfoStruct Info;
    // Negative once a forward step has reached the end of the path or there is nothing to play.
    // Stepping back to time 0 leaves it at zero or above.
    double Result;
};

Step Traverse(VPNCGCodeParserStruct *P, double Dt)
{
    Step s{};
    double pos[3], ang[3];
    s.Result = VPNCGCodeTraverseTime(P, Dt, &s.Time, pos, ang, &s.Info);
    s.Position = {pos[0], pos[1], pos[2]};
    s.Angles = {ang[0], ang[1], ang[2]};
    return s;
}

int gLineChanges = 0;
// Checks that the pointer given at registration comes back unchanged, besides counting the calls.
void CountLineChange(void *Data)
{
    ++gLineChanges;
    EXPECT_EQ(Data, &gLineChanges);
}

} // namespace

TEST(GcodeTraversal, LengthsAreTheHandSumsAndTheLoaderIgnoresTheNewWords)
{
    gRefused.clear();
    Parser parser = ParseText(kAnimatedProgram);
    ASSERT_NE(parser, nullptr);
    EXPECT_EQ(VPNCGCodeParserDone(parser.get()), 1);
    EXPECT_TRUE(gRefused.empty());
    // Starts at an impossible length, so an output that was never written shows up in the check
    // below.
    double fast = -1.0;
    EXPECT_NEAR(VPNCGCodeLength(parser.get(), &fast), 55.0, 1e-12);
    EXPECT_NEAR(fast, 5.0, 1e-12);

    // The file loader reads the same program as before rotary axes and tools
    // meant anything: the turn-only line adds no point, T9 is harmless.
    const std::string path = WriteProgram("animated.nc", kAnimatedProgram);
    Object loaded = Load(path);
    ASSERT_NE(loaded, nullptr);
    ExpectPolylinesNear(PolylinesOf(loaded.get(), "Feed"),
                        {{{0, 0, 1}, {10, 0, 1}, {10, 10, 1}, {0, 10, 1}, {0, 0, 1}},
                         {{0, 0, 5}, {5, 0, 5}, {5, 5, 5}, {8, 9, 5}}},
                        0.0);
    ExpectPolylinesNear(PolylinesOf(loaded.get(), "Rapid"),
                        {{{0, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 0, 5}}}, 0.0);
    // The parser's own geometry is that tool path too.
    Object mine(VPNCGCode2Geometry(parser.get()));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(PolylinesOf(mine.get(), "Feed"), PolylinesOf(loaded.get(), "Feed"));
    EXPECT_EQ(PolylinesOf(mine.get(), "Rapid"), PolylinesOf(loaded.get(), "Rapid"));
}

TEST(GcodeTraversal, ForwardVisitsEachMotionThenBackwardReturnsToTheStart)
{
    Parser parser = ParseText(kAnimatedProgram);
    ASSERT_EQ(VPNCGCodeParserDone(parser.get()), 1);
    // The 2.0 is the speed of fast moves and the 1.0 that of feed moves, which gives the times
    // added up below.
    VPNCGCodeTraverseInit(parser.get(), 0.0, 2.0, 1.0);
    gLineChanges = 0;
    VPNCGCodeUpdateGCodeIndexCBFunc(parser.get(), CountLineChange, &gLineChanges);

    // Steps of 0.7 never cross a motion's end: every step ends on the motion
    // its info names, so the lines come in program order without gaps.
    struct Seen {
        int Line, Type, Tool;
    };
    std::vector<Seen> seen;
    Step last{};
    // The path lasts 60.5, so steps of 0.7 need about a hundred calls. The limit of 1000 ends the
    // loop if the end is never signalled, and the ASSERT after it tells the two exits apart.
    int guard = 0;
    for (;;) {
        last = Traverse(parser.get(), 0.7);
        const Point from{last.Info.Start[0], last.Info.Start[1], last.Info.Start[2]};
        const Point to{last.Info.End[0], last.Info.End[1], last.Info.End[2]};
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(last.Position[k], from[k] + (to[k] - from[k]) * last.Info.Fraction, 1e-12);
        // Several steps fall on one motion, so an entry is added only when the line number
        // changes. A jump back to an earlier line would add an extra entry and fail the
        // comparison.
        if (seen.empty() || seen.back().Line != last.Info.LineNumber)
            seen.push_back({last.Info.LineNumber, last.Info.MotionType, last.Info.ToolIndex});
        if (last.Result < 0.0 || ++guard > 1000)
            break;
    }
    ASSERT_LT(last.Result, 0.0);
    // Time: fast 5 at speed 2, feed 55 at speed 1, the 30 degree turn 3.
    EXPECT_NEAR(last.Time, 2.5 + 55.0 + 3.0, 1e-9);
    EXPECT_EQ(last.Position, (Point{8, 9, 5}));
    EXPECT_EQ(last.Angles, (Point{0, -10, -10}));
    const std::vector<std::array<int, 3>> expected = {
        {2, 2, -1}, {4, 3, 0}, {5, 3, 0}, {6, 3, 0}, {7, 3, 0}, {8, 2, 0},
        {9, 3, 1}, {11, 3, 8}, {12, 3, 8}, {13, 3, 8}};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].Line, expected[i][0]) << i;
        EXPECT_EQ(seen[i].Type, expected[i][1]) << i;
        EXPECT_EQ(seen[i].Tool, expected[i][2]) << i;
    }
    // One call for each line change, the first motion included, and none for the steps within a
    // motion.
    EXPECT_EQ(gLineChanges, static_cast<int>(expected.size()));

    // Half way through the turn-only line the angles are half way too.
    Step back{};
    do
        back = Traverse(parser.get(), -0.5);
    while (back.Info.LineNumber != 12 || back.Info.Fraction > 0.5);
    EXPECT_EQ(back.Info.Direction, -1);
    // Fraction is still measured from the motion's programmed start when going backward. A goes
    // from 0 to 30 on this line, so at a fraction of 0.4 it must be 12.
    EXPECT_NEAR(back.Angles[0], 30.0 * back.Info.Fraction, 1e-9);
    EXPECT_EQ(back.Position, (Point{5, 5, 5}));

    guard = 0;
    do
        back = Traverse(parser.get(), -3.0);
    while (back.Time > 0.0 && ++guard < 1000);
    EXPECT_EQ(back.Time, 0.0);
    // Arriving at the start is not reported as an end, unlike the negative result at the far end.
    EXPECT_GE(back.Result, 0.0);
    EXPECT_EQ(back.Position, (Point{0, 0, 0}));
    EXPECT_EQ(back.Angles, (Point{0, 0, 0}));
}

TEST(GcodeTraversal, RefusedLinesAreReportedWithTheirNumbersAndFailTheParse)
{
    // In the first program a valid line follows the refused one, which shows that one bad line
    // fails the parse for good. The angle in the second is an ordinary finite number and is
    // refused all the same.
    const struct {
        const char *Program;
        int Line;
    } cases[] = {
        {"G1 X1\nG1 X2 X3\nG1 X4\n", 2},
        {"G1 X1\nA99999999999\n", 2},
        {"G0 X1\n(unclosed\n", 2},
        {"G1 Y\n", 1},
    };
    for (const auto &c : cases) {
        gRefused.clear();
        Parser parser = ParseText(c.Program);
        EXPECT_EQ(VPNCGCodeParserDone(parser.get()), 0) << c.Program;
        ASSERT_EQ(gRefused.size(), 1u) << c.Program;
        EXPECT_EQ(gRefused[0].first, c.Line) << c.Program;
        EXPECT_FALSE(gRefused[0].second.empty());
    }
    // No program, no parser: nothing to play, never a crash.
    Parser empty = ParseText("");
    // An empty text refuses no line, so the parse counts as good, yet the first step already
    // reports the end.
    EXPECT_EQ(VPNCGCodeParserDone(empty.get()), 1);
    EXPECT_LT(Traverse(empty.get(), 1.0).Result, 0.0);
    EXPECT_LT(VPNCGCodeTraverseTime(nullptr, 1.0, nullptr, nullptr, nullptr, nullptr), 0.0);
    EXPECT_EQ(VPNCGCodeParserParseLine(nullptr, "G1 X1", 1), 0);
}
