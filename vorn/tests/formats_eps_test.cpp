// Encapsulated PostScript writing: page geometry computed by hand from the
// fitting rule, the operators of each kind of object, user text escaped, and
// the parameters that change the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "misc_test_support.h"
#include "vp.h"
#include "vp_test_support.h"

namespace {

using Point = std::array<double, 3>;

// Deleter for the Object alias, so a whole object tree is released through VPFreeObject even when
// a failed ASSERT leaves a test early.
struct FreeObject {
    void operator()(VPObjectStruct *Obj) const { VPFreeObject(Obj); }
};
using Object = std::unique_ptr<VPObjectStruct, FreeObject>;

// Builds the vertex list from the last point to the first: each new vertex is given the list made
// so far as its successor, so the finished chain runs in the order of Points.
VPPolygonStruct *Chain(const std::vector<Point> &Points)
{
    VPVertexStruct *head = nullptr;
    for (auto p = Points.rbegin(); p != Points.rend(); ++p) {
        head = VPAllocVertex2(head);
        std::copy(p->begin(), p->end(), head->Coord);
    }
    return VPAllocPolygon(0, head, nullptr);
}

// Polyline, Polygon and PointList wrap the same chain and differ only in the kind of object. The
// kind picks the operator the tests look for: a polyline's path ends in S, a polygon's in P, and
// points get a mark each. The result is a raw pointer that the caller has to put into an Object or
// a List.
VPObjectStruct *Polyline(const std::vector<Point> &Points)
{
    return VPGenPolylineObject("line", Chain(Points), nullptr);
}

VPObjectStruct *Polygon(const std::vector<Point> &Points)
{
    return VPGenPolyObject("face", Chain(Points), nullptr);
}

VPObjectStruct *PointList(const std::vector<Point> &Points)
{
    return VPGenPointListObject("points", Chain(Points), nullptr);
}

// Takes over the raw pointers it is given: the members hang on the list from here on and nothing
// else in these tests frees them, so a member must not also be held by an Object of its own.
Object List(std::initializer_list<VPObjectStruct *> Members)
{
    Object list(VPGenListObject("all", nullptr, nullptr));
    for (VPObjectStruct *member : Members)
        VPListObjectAppend(list.get(), member);
    return list;
}

// The square [0,2]^2 as a closed polyline.
VPObjectStruct *Square()
{
    // The first corner is repeated as a fifth point because a polyline is not closed by itself;
    // the expected path accordingly ends in "0 0 L S".
    return Polyline({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}});
}

// The defaults of the program's dialog, writing to Path (which must outlive them).
VPEPSSaveParamsStruct Defaults(const std::string &Path)
{
    // Value initialization zeroes what is not set below, so BackGround, ColorPS, DepthCueGray,
    // WidenEnds and BBoxClip start switched off and the box starts at 0, 0. Tests then change only
    // the fields they are about.
    VPEPSSaveParamsStruct params{};
    // Only the pointer is stored. Passing a temporary string as Path would leave FileName and
    // Title dangling once the full expression ends.
    params.FileName = Path.c_str();
    params.FontName = "Times-Roman";
    params.Title = Path.c_str();
    params.WidenEndLength = 0.1;
    params.WidenEndWidthScale = 2.0;
    params.BGColor[0] = 200;
    params.BGColor[1] = 150;
    params.BGColor[2] = 215;
    params.BBox[2] = params.BBox[3] = 1.0;
    params.LineWidth = 0.004;
    params.PointScale = 0.01;
    params.DepthCue = 1;
    // With this pair the depth cue is expected to use the drawing's own Z range, as the second row
    // of DepthCueThinsAndLightensFartherLines checks.
    params.ZMin = -2.3197171528332553e25;
    params.ZMax = 2.3197171528332553e25;
    params.PrintSize = 7.0;
    params.PointStyle = 1;
    return params;
}

class EpsFormat : public ::testing::Test {
protected:
    std::string Path(const std::string &Name) const
    {
        return vorn_test::ScratchPath("eps_test_" + Name + ".eps");
    }

    // Defaults writing to the file Name; the fixture keeps the path alive.
    VPEPSSaveParamsStruct Params(const std::string &Name)
    {
        // A std::list never moves its elements when it grows, so pointers handed out by earlier
        // calls stay valid. In a std::vector a reallocation could move short strings, whose
        // characters live inside the string object itself.
        paths_.push_back(Path(Name));
        return Defaults(paths_.back());
    }

    // Writes Obj with Params and returns the file, or "" when it failed.
    std::string Save(const VPObjectStruct *Obj, const VPEPSSaveParamsStruct &Params)
    {
        // Removes what an earlier save left under this name, so the text read back can only come
        // from this call. A file that does not exist is no error here.
        std::filesystem::remove(Params.FileName);
        if (!VPEPSSaveFile(Obj, nullptr, &Params))
            return "";
        // Binary mode keeps line ends as written, which matters because many checks search for
        // text with "\n" in it.
        std::ifstream in(Params.FileName, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Collects the warnings and fatal errors of a test. Each test has its own fixture and so
    // starts with an empty record, but a loop that counts reports per case has to call Clear
    // itself.
    vp_test::ReportRecorder reports;

private:
    std::list<std::string> paths_;
};

bool Contains(const std::string &Text, const std::string &Part)
{
    return Text.find(Part) != std::string::npos;
}

std::vector<std::string> Lines(const std::string &Text)
{
    std::vector<std::string> lines;
    std::istringstream in(Text);
    // getline drops the line end and gives no extra empty entry after a final newline, so back()
    // is the last real line.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Every line width the body sets ("<w> W"), in order.
std::vector<double> Widths(const std::string &Text)
{
    std::vector<double> widths;
    // Starting at the end of the prolog keeps operator names in its definitions from being taken
    // for uses. If the marker is absent, as in the "" of a failed save, substr throws
    // std::out_of_range and the test fails instead of seeing an empty list.
    std::istringstream in(Text.substr(Text.find("%%EndProlog")));
    std::string previous, token;
    while (in >> token) {
        if (token == "W")
            widths.push_back(std::stod(previous));
        // Updated after the comparison, so that at a W it still holds the token before it: "5.04
        // W" yields 5.04.
        previous = token;
    }
    return widths;
}

// Every colour the body sets ("<r> <g> <b> C"), in order, as text.
std::vector<std::string> Colors(const std::string &Text)
{
    std::vector<std::string> colors;
    std::istringstream in(Text.substr(Text.find("%%EndProlog")));
    // A sliding window of the three tokens before the current one; for "0.8 0.8 0.8 C" it holds
    // the three components when C is reached.
    std::vector<std::string> last(3);
    std::string token;
    while (in >> token) {
        if (token == "C")
            colors.push_back(last[0] + " " + last[1] + " " + last[2]);
        // The braces copy the old strings before the vector is assigned, so reading last on the
        // right side is well defined.
        last = {last[1], last[2], token};
    }
    return colors;
}

TEST_F(EpsFormat, SquareAndTriangleMakeADocumentFittedToThePrintSize)
{
    const std::string path = Path("square");
    // The square's side of 2 fills 504 points, so one unit is 252 points: 0.5 becomes 126, 1
    // becomes 252 and 1.5 becomes 378.
    Object drawing = List({Square(), Polygon({{0.5, 0.5, 0}, {1.5, 0.5, 0}, {1, 1.5, 0}})});
    VPEPSSaveParamsStruct params = Defaults(path);
    params.LineWidth = 0.0; // the page is then exactly the fitted drawing
    const std::string eps = Save(drawing.get(), params);
    ASSERT_FALSE(eps.empty()) << (reports.Fatals.empty() ? "" : reports.Fatals[0]);

    const std::vector<std::string> lines = Lines(eps);
    EXPECT_EQ(lines.front(), "%!PS-Adobe-3.0 EPSF-3.0");
    EXPECT_TRUE(Contains(eps, "\n%%BoundingBox: 0 0 504 504\n")); // 7 inches of 72 points
    EXPECT_TRUE(Contains(eps, "\n%%Title: " + path + "\n"));
    EXPECT_TRUE(Contains(eps, "\n%%EndComments\n"));
    EXPECT_EQ(lines.back(), "%%EOF");
    EXPECT_TRUE(Contains(eps, "\nshowpage\n"));
    // The square spans the frame; the triangle sits at a quarter of it.
    EXPECT_TRUE(Contains(eps, "0 0 M 504 0 L 504 504 L 0 504 L 0 0 L S"));
    // The start point is not repeated before P, unlike in the stroked square above, whose fifth
    // point is part of its data.
    EXPECT_TRUE(Contains(eps, "126 126 M 378 126 L 252 378 L P"));
    EXPECT_FALSE(Contains(eps, "findfont")) << "no text, no font";
}

TEST_F(EpsFormat, BoundingBoxFollowsPrintSizeAspectAndLineWidth)
{
    struct Case {
        double PrintSize, LineWidth, Width, Height;
        const char *Box;
    };
    const Case cases[] = {
        {3.0, 0.0, 4.0, 2.0, "0 0 216 108"},  // larger side 3 in, the other half of it
        {2.0, 0.0, 1.0, 3.0, "0 0 48 144"},
        {7.0, 0.004, 2.0, 2.0, "0 0 507 507"}, // + a line width of 2.016 points
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Box);
        // Three corners are enough to give the extent, and starting at (1, 1) shows that the
        // drawing's own offset is removed. For the first case 3 inches are 216 points over a width
        // of 4, so the height of 2 becomes 108. In the last one 504 + 2.016 = 506.016 is rounded
        // up to 507.
        Object rectangle(
            Polyline({{1, 1, 0}, {1 + c.Width, 1, 0}, {1 + c.Width, 1 + c.Height, 0}}));
        VPEPSSaveParamsStruct params = Params("box");
        params.PrintSize = c.PrintSize;
        params.LineWidth = c.LineWidth;
        EXPECT_TRUE(Contains(Save(rectangle.get(), params),
                             "%%BoundingBox: " + std::string(c.Box) + "\n"));
    }
}

TEST_F(EpsFormat, FartherPolygonsAreDrawnFirst)
{
    // Smaller Z is nearer: the near face, listed first, must be painted last.
    Object drawing = List({Polygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}),
                           Polygon({{0, 0, 5}, {2, 0, 5}, {0, 2, 5}})});
    VPEPSSaveParamsStruct params = Params("order");
    params.DepthCue = 0;
    const std::string eps = Save(drawing.get(), params);
    // Together the triangles span 2 units, so a unit is 252 points. The far one reaches 504 and
    // the near one 252, which lets each be recognised by its coordinates alone.
    const size_t far = eps.find("0 0 M 504 0 L 0 504 L P");
    const size_t near = eps.find("0 0 M 252 0 L 252 252 L P");
    // Both searches must succeed before the comparison: npos is the largest size_t, so a missing
    // near polygon would otherwise pass as painted last.
    ASSERT_NE(far, std::string::npos);
    ASSERT_NE(near, std::string::npos);
    EXPECT_LT(far, near);
}

TEST_F(EpsFormat, StringsAreEscapedAndSetInTheChosenFont)
{
    // The label holds each character with a rule of its own: parentheses and the backslash get a
    // backslash in front, byte 1 becomes the octal \001, and the newline splits the text into two
    // strings. A hex escape swallows all hex digits after it, so the character following \x01 must
    // not be one.
    Object drawing = List({Square(), VPGenStrObject("label", "a(b\\c)\x01\nsecond", nullptr)});
    VPEPSSaveParamsStruct params = Params("text");
    params.FontName = "Helvetica-Bold";
    const std::string eps = Save(drawing.get(), params);
    EXPECT_TRUE(Contains(eps, "(a\\(b\\\\c\\)\\001) T"));
    EXPECT_TRUE(Contains(eps, "(second) T")) << "each line of the text on its own";
    EXPECT_TRUE(Contains(eps, "\n/Helvetica-Bold findfont "));
    EXPECT_TRUE(Contains(eps, "\n%%DocumentNeededResources: font Helvetica-Bold\n"));
    EXPECT_TRUE(reports.Warnings.empty());
}

TEST_F(EpsFormat, FontNamesThatAreNotPostScriptNamesFallBack)
{
    // Names that cannot stand after the slash of a PostScript name: white space, parentheses and a
    // slash end a name, and an empty one names no font.
    for (const char *font : {"Evil) show (x", "", "Times Roman", "a/b"}) {
        SCOPED_TRACE(font);
        // The warning count below is per name, so the record of the previous round has to go.
        reports.Clear();
        Object drawing(VPGenStrObject("label", "hello", nullptr));
        VPEPSSaveParamsStruct params = Params("font");
        params.FontName = font;
        const std::string eps = Save(drawing.get(), params);
        EXPECT_TRUE(Contains(eps, "\n/Times-Roman findfont ")) << eps;
        EXPECT_FALSE(Contains(eps, "Evil"));
        EXPECT_EQ(reports.Warnings.size(), 1u);
    }
}

TEST_F(EpsFormat, BackgroundAndColourFlagsChangeTheColours)
{
    struct Case {
        int BackGround, ColorPS;
        bool RedStroke, BackgroundFill;
    };
    const Case cases[] = {{0, 0, false, false}, {0, 1, true, false}, {1, 0, false, true},
                          {1, 1, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "BackGround " << c.BackGround << " ColorPS " << c.ColorPS);
        Object square(Square());
        // The red shows only if ColorPS is set; otherwise the stroke is expected in black.
        AttrIDSetObjectRGBColor(square.get(), 255, 0, 0);
        VPEPSSaveParamsStruct params = Params("colour");
        params.BackGround = c.BackGround;
        params.ColorPS = c.ColorPS;
        const std::string eps = Save(square.get(), params);
        // The leading space keeps the pattern from matching the tail of a longer number, such as
        // "0.1 0 0 C".
        EXPECT_EQ(Contains(eps, " 1 0 0 C "), c.RedStroke);
        EXPECT_EQ(Contains(eps, " 0 0 0 C "), !c.RedStroke);
        // 200 150 215 over 255, filling the whole page, and polygons filled with it.
        EXPECT_EQ(Contains(eps, " 0.784 0.588 0.843 C fill\n"), c.BackgroundFill);
        // The components are rounded to three digits: 200 / 255 = 0.784, 150 / 255 = 0.588, 215 /
        // 255 = 0.843.
        EXPECT_EQ(Contains(eps, "/PolyFill { 0.784 0.588 0.843 } def"), c.BackgroundFill);
    }
}

TEST_F(EpsFormat, DepthCueThinsAndLightensFartherLines)
{
    struct Case {
        int Width, Gray;
        double ZMin, ZMax;
        // Width of the line at Z 10, being 5.04 * (1 - 0.75 * t) with t its place in the Z range.
        // In the drawing's own range of 0 to 10, t is 1 and the width 1.26; in 0 to 20, t is 0.5
        // and the width 3.15.
        double FarWidth;
        // Black moved towards white by 0.8 * t. The expected 0.8 needs t = 1, so the range of
        // -1e30 to 1e30 also has to give way to the drawing's own; taken literally it would put
        // the line halfway, at 0.4.
        const char *FarColor;
    };
    // Base width 0.01 of 504 points; the far line lies at Z 10, the near one at 0.
    const Case cases[] = {
        {0, 0, -1e30, 1e30, 5.04, "0 0 0"},
        {1, 0, -2.3197171528332553e25, 2.3197171528332553e25, 1.26, "0 0 0"}, // own range
        {1, 0, 0.0, 20.0, 3.15, "0 0 0"},         // halfway: 1 - 0.75 / 2
        {0, 1, -1e30, 1e30, 5.04, "0.8 0.8 0.8"}, // 80 % towards white
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.FarWidth);
        Object drawing =
            List({Polyline({{0, 0, 0}, {1, 0, 0}}), Polyline({{0, 1, 10}, {1, 1, 10}})});
        VPEPSSaveParamsStruct params = Params("cue");
        params.LineWidth = 0.01;
        params.DepthCue = c.Width;
        params.DepthCueGray = c.Gray;
        params.ZMin = c.ZMin;
        params.ZMax = c.ZMax;
        const std::string eps = Save(drawing.get(), params);
        // The far line comes first, then the near one at full width and black.
        const std::vector<double> widths = Widths(eps);
        // If both lines share a colour, one setting in the file may serve for both; front and back
        // then name the same entry, and the checks still hold.
        const std::vector<std::string> colors = Colors(eps);
        ASSERT_FALSE(widths.empty());
        ASSERT_FALSE(colors.empty());
        EXPECT_NEAR(widths.front(), c.FarWidth, 1e-3);
        EXPECT_NEAR(widths.back(), 5.04, 1e-3);
        EXPECT_EQ(colors.front(), c.FarColor);
        EXPECT_EQ(colors.back(), "0 0 0");
    }
}

TEST_F(EpsFormat, WidenedEndsTaperFromScaledWidthToLineWidth)
{
    // A level line has no height, so its length of 1 alone sets the scale. It is centred in the
    // 504-point frame, hence the Y of 252 in the paths below.
    Object line(Polyline({{0, 0, 0}, {1, 0, 0}}));
    VPEPSSaveParamsStruct params = Params("widen");
    params.WidenEnds = 1;
    const std::string eps = Save(line.get(), params);
    const std::vector<double> widths = Widths(eps);
    ASSERT_GE(widths.size(), 3u);
    // Ends: 2.016 points scaled by 2 - 1/12 (the middle of the first of six steps).
    const double end = 2.016 * (2.0 - 1.0 / 12.0);
    // 2.016 * (2 - 1/12) = 3.864. The same width is expected last, since the taper at the far end
    // mirrors the one at the start.
    EXPECT_NEAR(widths.front(), end, 1e-3);
    EXPECT_NEAR(widths.back(), end, 1e-3);
    EXPECT_NEAR(*std::min_element(widths.begin(), widths.end()), 2.016, 1e-3);
    EXPECT_TRUE(std::is_sorted(widths.begin(), widths.begin() + 6, std::greater<double>()));
    // The widened stretch ends 0.1 of the frame (50.4 points) from each end.
    EXPECT_TRUE(Contains(eps, "50.4 252 M"));
    // The far end's taper starts at 504 - 50.4 = 453.6, so the plain middle stretch is one segment
    // from 50.4 to 453.6.
    EXPECT_TRUE(Contains(eps, "453.6 252 L"));
}

TEST_F(EpsFormat, PointsAreMarkedInTheChosenStyle)
{
    // Indexed by PointStyle. The space before and the newline after the letter require the mark to
    // be the last word on its line.
    const char *marks[] = {" X\n", " D\n", " O\n"};
    for (int style = 0; style < 3; ++style) {
        SCOPED_TRACE(style);
        // The two points span the drawing's extent, so they land on the corners of the frame, 0 0
        // and 504 504.
        Object points(PointList({{0, 0, 0}, {2, 2, 0}}));
        VPEPSSaveParamsStruct params = Params("points");
        params.PointStyle = style;
        const std::string eps = Save(points.get(), params);
        // Radius: half of 0.01 of 504 points.
        EXPECT_TRUE(Contains(eps, "504 504 2.52" + std::string(marks[style])));
        EXPECT_TRUE(Contains(eps, "0 0 2.52" + std::string(marks[style])));
    }
}

// The rectangles the page setup fills and clips to, in page coordinates: the
// setup's paths are followed through the translations made before them.
struct PageRects {
    std::vector<std::array<double, 4>> Fills, Clips; // XMin, YMin, XMax, YMax
    double Translation[2] = {0, 0};
};

// A tiny reader of the page's body: numbers pile up as operands, and the next word uses them and
// clears them. Only the literal words fill and clip record a rectangle, so polygons painted with P
// do not appear in Fills.
PageRects PageSetup(const std::string &Eps)
{
    PageRects rects;
    std::istringstream in(Eps.substr(Eps.find("%%EndProlog")));
    std::vector<double> numbers;
    // An inside-out box, so that the first point replaces all four bounds. A fill without any
    // point before it would be recorded in this form.
    std::array<double, 4> path = {1e300, 1e300, -1e300, -1e300};
    for (std::string token; in >> token;) {
        char *end = nullptr;
        const double value = std::strtod(token.c_str(), &end);
        // The whole token has to be a number: the first test rejects words, the second rejects
        // tokens that merely begin with digits.
        if (end != token.c_str() && *end == '\0') {
            numbers.push_back(value);
            continue;
        }
        if ((token == "M" || token == "L" || token == "translate") && numbers.size() >= 2) {
            const double x = numbers[numbers.size() - 2], y = numbers.back();
            // Translations add up and move only the points that follow; bounds already gathered
            // keep their page position, as in PostScript.
            if (token == "translate") {
                rects.Translation[0] += x;
                rects.Translation[1] += y;
            } else {
                // From the current frame to the page: after a translation of -126, a point at X
                // 126 lies on the page's left edge at 0.
                const double px = x + rects.Translation[0], py = y + rects.Translation[1];
                path = {std::min(path[0], px), std::min(path[1], py), std::max(path[2], px),
                        std::max(path[3], py)};
            }
        } else if (token == "newpath") {
            path = {1e300, 1e300, -1e300, -1e300};
        } else if (token == "fill") {
            rects.Fills.push_back(path);
        } else if (token == "clip") {
            rects.Clips.push_back(path);
        }
        // Operands belong to one operator only. Without this, numbers left by an unrelated word
        // could satisfy the size check of a later M or L.
        numbers.clear();
    }
    return rects;
}

// The page's box from "%%BoundingBox" (Tag "") or "%%HiResBoundingBox" (Tag "HiRes").
std::array<double, 4> PageBox(const std::string &Eps, const std::string &Tag)
{
    // The newline and "%%" right before the name tell the two comments apart: with an empty Tag
    // the key does not match inside "%%HiResBoundingBox".
    const std::string key = "\n%%" + Tag + "BoundingBox: ";
    std::istringstream in(Eps.substr(Eps.find(key) + key.size()));
    std::array<double, 4> box{};
    in >> box[0] >> box[1] >> box[2] >> box[3];
    return box;
}

// The clip box becomes the page: the clip path covers exactly the page, and
// the drawing's frame is moved so that the clip box's corner is its origin.
TEST_F(EpsFormat, ClipBoxBecomesThePage)
{
    Object square(Square());
    // The box is given in fractions of the 504-point frame: 0.25 to 0.75 across and 0.5 to 1
    // upwards are 252 points each, which makes the page 252 by 252.
    VPEPSSaveParamsStruct params = Params("clip");
    params.BBoxClip = 1;
    params.BBox[0] = 0.25;
    params.BBox[1] = 0.5;
    params.BBox[2] = 0.75;
    params.BBox[3] = 1.0;
    for (int background : {0, 1}) {
        params.BackGround = background;
        const std::string eps = Save(square.get(), params);
        const std::array<double, 4> page = PageBox(eps, "");
        EXPECT_EQ(page, (std::array<double, 4>{0, 0, 252, 252}));
        const PageRects rects = PageSetup(eps);
        ASSERT_EQ(rects.Clips.size(), 1u);
        EXPECT_EQ(rects.Clips[0], page) << "the clip path covers the page";
        // 0.25 and 0.5 of the 504-point frame.
        EXPECT_EQ(rects.Translation[0], -126);
        EXPECT_EQ(rects.Translation[1], -252);
        // The loop variable doubles as the expected number of fills, 0 or 1.
        ASSERT_EQ(rects.Fills.size(), static_cast<size_t>(background));
        if (background) {
            EXPECT_EQ(rects.Fills[0], page) << "the background covers the page";
        }
    }

    // The right side now equals the left one, so the width is zero; the save must fail with a
    // fatal report instead of writing an empty page.
    params.BBox[2] = 0.25; // empty box
    EXPECT_EQ(Save(square.get(), params), "");
    EXPECT_FALSE(reports.Fatals.empty());
}

// Without a clip box the page is the drawn extent, captions below the
// drawing included: the background covers all of it.
TEST_F(EpsFormat, BackgroundCoversThePageBelowCaptionsToo)
{
    Object drawing = List({Square(), VPGenStrObject("caption", "Plate 7", nullptr)});
    VPEPSSaveParamsStruct params = Params("background");
    params.BackGround = 1;
    const std::string eps = Save(drawing.get(), params);
    const PageRects rects = PageSetup(eps);
    // The page's origin is its lower left corner, so a caption below the frame forces the frame
    // upwards by the room the text takes.
    EXPECT_GT(rects.Translation[1], 12) << "the caption lies below the frame";
    ASSERT_EQ(rects.Fills.size(), 1u);
    const std::array<double, 4> page = PageBox(eps, "");
    // The fill may reach past the page but must not stop short of it on any side, hence
    // inequalities instead of a comparison for equality.
    EXPECT_LE(rects.Fills[0][0], page[0]);
    EXPECT_LE(rects.Fills[0][1], page[1]);
    EXPECT_GE(rects.Fills[0][2], page[2]);
    EXPECT_GE(rects.Fills[0][3], page[3]);
}

TEST_F(EpsFormat, LongPathsAndTextKeepLinesShort)
{
    // One path of 2000 points, far too long for a single line, so the writer has to break it
    // between operators.
    std::vector<Point> zigzag;
    for (int i = 0; i < 2000; ++i)
        zigzag.push_back({i * 0.001, (i % 2) * 0.37, 0});
    // The string needs breaks inside it. The "(" added at its end is written as two characters,
    // and the last check makes sure that no break falls between the backslash and the parenthesis.
    const std::string longText(3000, 'x');
    Object drawing =
        List({Polyline(zigzag), VPGenStrObject("long", (longText + "(").c_str(), nullptr)});
    const std::string eps = Save(drawing.get(), Params("long"));
    ASSERT_FALSE(eps.empty());
    for (const std::string &line : Lines(eps))
        ASSERT_LE(line.size(), 255u) << line.substr(0, 40);
    EXPECT_TRUE(Contains(eps, "x\\() T"));
}

TEST_F(EpsFormat, RefusesWhatCannotBeDrawn)
{
    const std::string path = Path("refused");
    Object square(Square());
    Object number(vp_test::Num(3.0));
    // Only one coordinate of the last vertex is not finite, so the check has to reach every
    // vertex.
    Object polygonWithNaN(Polygon({{0, 0, 0}, {1, 0, 0}, {0, std::nan(""), 0}}));
    // Each of these differs from the good parameters in a single field, so a refusal can be put
    // down to that field.
    VPEPSSaveParamsStruct noName = Defaults(path);
    noName.FileName = nullptr;
    VPEPSSaveParamsStruct noSize = Defaults(path);
    noSize.PrintSize = 0.0;
    VPEPSSaveParamsStruct negativeWidth = Defaults(path);
    negativeWidth.LineWidth = -1.0;
    const VPEPSSaveParamsStruct good = Defaults(path);

    struct Case {
        const char *What;
        const VPObjectStruct *Obj;
        const VPEPSSaveParamsStruct *Params;
    };
    const Case cases[] = {{"no parameters", square.get(), nullptr},
                          {"no file name", square.get(), &noName},
                          {"no object", nullptr, &good},
                          {"nothing drawable", number.get(), &good},
                          {"non-finite vertex", polygonWithNaN.get(), &good},
                          {"zero print size", square.get(), &noSize},
                          {"negative line width", square.get(), &negativeWidth}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        reports.Clear();
        // Cleared for each case, so that a file found afterwards was written by that very call.
        std::filesystem::remove(path);
        // Called directly and not through Save, which takes the parameters by reference and uses
        // their file name, while two of the cases have no parameters or no name.
        EXPECT_FALSE(VPEPSSaveFile(c.Obj, nullptr, c.Params));
        EXPECT_EQ(reports.Fatals.size(), 1u);
        // A refusal must leave no file behind, not even a partial one, including when the fault
        // lies in the drawing and not in the parameters.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

} // namespace
