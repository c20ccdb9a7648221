// IGES: malformed and damaged files are refused with the file and the line,
// never crash, and writing failures are reported.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats_iges_support.h"
#include "geom.h"
#include "vp.h"
#include "vp_test_support.h"

using namespace iges_test;

namespace {

// ---------------------------------------------------------------- malformed files

std::string Spline(const std::string &Head, const std::string &Knots, const std::string &Weights)
{
    // The tail is fixed: two control points, (0,0,0) and (1,1,0), then the parameter range 0 to 1
    // and the unit normal (0,0,1). A case varies only the head, knots or weights, so a refusal
    // comes from the value it changed.
    return "126," + Head + "," + Knots + "," + Weights + ",0.,0.,0.,1.,1.,0.,0.,1.,0.,0.,1.;";
}

// Upper index 1 and degree 1 call for two control points, hence two weights and 1 + 1 + 2 = 4
// knots. The lists passed to Spline must keep those lengths unless the count itself is under test.
const std::string kSplineHead = "1,1,0,0,1,0";

struct BadFile {
    const char *Title;
    std::string Text;
    std::string Marker; // the first line holding it is the line reported; "" the last line
    const char *Says;
};

// Cases of broken record layout edit the bytes of a good file; cases of bad values go through
// IgesFile, so that the records around the bad value stay well formed.
std::vector<BadFile> BadFiles()
{
    const std::string good = IgesFile(kPlacedArcAndLine);
    std::vector<BadFile> cases;
    {
        std::string text = good;
        // The section letter stands in column 73, so 72 characters back is the start of the
        // record. Erasing 30 from offset 50 leaves 50 of the 80 columns and keeps the newline, so
        // later lines keep their numbers.
        const size_t line4 = text.find("D0000001") - 72;
        text.erase(line4 + 50, 30);
        cases.push_back({"a record cut short", text, text.substr(line4, 50), "80 expected"});
    }
    // The cut falls at the start of the Terminate record, leaving the newline before it as the
    // last byte.
    cases.push_back({"truncated before the Terminate record", good.substr(0, good.rfind("S0000001G")),
                     "", "Terminate record is missing"});
    {
        std::string text = good;
        const size_t p2 = text.find("P0000002");
        // 80 columns and the newline go together, so record 3 directly follows record 1 and is the
        // line where the numbering breaks.
        text.erase(text.rfind('\n', p2) + 1, 81);
        cases.push_back({"a parameter record missing", text, "P0000003", "sequence number"});
    }
    cases.push_back({"a knot vector that decreases",
                     IgesFile({{126, Spline(kSplineHead, "0.,1.,0.,1.", "1.,1.")}}), "126,",
                     "knot vector decreases"});
    cases.push_back({"a weight of zero",
                     IgesFile({{126, Spline(kSplineHead, "0.,0.,1.,1.", "1.,0.")}}), "126,",
                     "weight that is not positive"});
    // The head promises a billion and one points while the data still holds two.
    cases.push_back({"a point count larger than the data",
                     IgesFile({{126, Spline("1000000000,1,0,0,1,0", "0.,0.,1.,1.", "1.,1.")}}),
                     "126,", "needs"});
    // A line takes six coordinates and four are given; the message counts the six needed, not the
    // two absent.
    cases.push_back({"too few parameters", IgesFile({{110, "110,0.,0.,0.,1.;"}}), "110,",
                     "needs 6 more parameters"});
    // The lone entity has directory entry 1, so 9 names nothing. The marker's leading spaces match
    // the type number in its directory field, where the pointer is held, rather than the parameter
    // record starting "110,".
    cases.push_back({"a transformation pointer to nothing",
                     IgesFile({{110, "110,0.,0.,0.,1.,0.,0.;", 9}}), "     110",
                     "does not name a 124"});
    // The matrix is entry 1 and gives 1 as its own transformation, a chain that following pointers
    // would never finish.
    cases.push_back({"a matrix that transforms itself",
                     IgesFile({{124, "124,1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,0.;", 1},
                               {110, "110,0.,0.,0.,1.,0.,0.;", 1}}),
                     "     124", "refers to itself"});
    // The second argument replaces the global parameters: the two delimiters, then a string that
    // claims 200 characters and has only a few.
    cases.push_back({"a string longer than the data",
                     IgesFile({{110, "110,0.,0.,0.,1.,0.,0.;"}}, "1H,,1H;,200Hshort;"), "200H",
                     "runs past the end"});
    cases.push_back({"no record delimiter", IgesFile({{110, "110,0.,0.,0.,1.,0.,0."}}), "110,",
                     "no record delimiter"});
    cases.push_back({"a coordinate that is not a number",
                     IgesFile({{110, "110,0.,zero,0.,1.,0.,0.;"}}), "110,", "not a real number"});
    cases.push_back({"parameters of another entity type", IgesFile({{110, "111,0.,0.,0.,1.,0.,0.;"}}),
                     "111,", "another entity type"});
    cases.push_back({"a member pointer to nothing", IgesFile({{402, "402,1,77;", 0, "00000000", 7}}),
                     "402,", "pointer 77 names no directory entry"});
    return cases;
}

TEST(IgesRead, MalformedFilesAreRefusedWithTheLine)
{
    for (const BadFile &bad : BadFiles()) {
        const std::string path = WriteText("bad.igs", bad.Text);
        // With every line ended by a newline, the newline count is the number of the last line.
        int line = bad.Marker.empty() ? static_cast<int>(std::count(bad.Text.begin(),
                                                                     bad.Text.end(), '\n'))
                                      : LineOf(bad.Text, bad.Marker);
        vp_test::ReportRecorder reports;
        ObjPtr all = Load(path, Options(0, 0, 1));
        EXPECT_EQ(all, nullptr) << bad.Title;
        // One fault must give one report, not a cascade; the assertion also guards the front()
        // below.
        ASSERT_EQ(reports.Fatals.size(), 1u) << bad.Title;
        const std::string &message = reports.Fatals.front();
        EXPECT_NE(message.find("VPIgesLoadFile: " + path + ", line " + std::to_string(line) + ":"),
                  std::string::npos)
            << bad.Title << ": " << message;
        EXPECT_NE(message.find(bad.Says), std::string::npos) << bad.Title << ": " << message;
        EXPECT_NE(VPHasError(), nullptr) << bad.Title;
    }
}

TEST(IgesRead, DamagedCopiesOfAWrittenFileNeverCrash)
{
    ObjPtr list(VPGenLISTObject(nullptr));
    VPListObjectAppend(list.get(), VPGenTRIMSRFObject(SurfaceWithHole()));
    const double center[3] = {0, 0, 0};
    VPListObjectAppend(list.get(), VPGenCRVObject(BspCrvCreateCircle(center, 1)));
    const std::string path = TempPath("damaged_source.igs");
    ASSERT_TRUE(VPIgesSaveFile(list.get(), nullptr, path.c_str(), FALSE));
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A fixed seed makes each trial repeatable, so a failure can be found again by its trial
    // number.
    unsigned seed = 12345;
    int refused = 0;
    for (int trial = 0; trial < 300; ++trial) {
        std::string damaged = text;
        seed = seed * 1103515245u + 12345u;
        // The low bits of this kind of generator repeat after short periods, so they are shifted
        // out.
        const size_t at = (seed >> 8) % damaged.size();
        // Trials 0, 3, up to 297 truncate, 100 of the 300; the others overwrite one byte.
        if (trial % 3 == 0) {
            damaged.resize(at);
        } else {
            // Digits, delimiters and Hollerith marks are what a reader trips on.
            static const char kChars[] = "0123456789,;H.-E ";
            // The subtracted 1 leaves out the string's terminating null, so one of 17 characters
            // is drawn.
            damaged[at] = kChars[(seed >> 20) % (sizeof(kChars) - 1)];
        }
        vp_test::ReportRecorder reports;
        ObjPtr all = Load(WriteText("damaged.igs", damaged), Options(1, 1, 0));
        // A changed digit may just be another valid value, so loading is allowed; what is required
        // is that a refusal comes with a report.
        if (all == nullptr) {
            ++refused;
            EXPECT_FALSE(reports.Fatals.empty()) << "trial " << trial << " failed silently";
        }
    }
    EXPECT_GE(refused, 100); // every truncation at least
}

TEST(IgesWrite, UnwritableFileIsReported)
{
    double x = 0, y = 0, z = 0;
    ObjPtr point(VPGenPTObject(&x, &y, &z));
    vp_test::ReportRecorder reports;
    // The object is a plain point, so the missing directory is what makes the save fail.
    EXPECT_FALSE(VPIgesSaveFile(point.get(), nullptr, "/nonexistent-dir/x.igs", FALSE));
    ASSERT_EQ(reports.Fatals.size(), 1u);
    EXPECT_NE(reports.Fatals.front().find("VPIgesSaveFile"), std::string::npos);
}

} // namespace
