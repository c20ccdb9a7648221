// VRML 2.0 files written through the stream table: shapes of polygons,
// polylines and point lists with their colours and DEF names, freeforms
// converted with the stream's curve resolution, and native streams unchanged.
#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files_samples.h"
#include "misc_test_support.h"
#include "srf_test_support.h"
#include "vp.h"

using files_test::Obj;

namespace {

// Binary mode keeps line ends as written, so the tests can compare the text exactly. A file that
// does not open gives an empty string.
std::string ReadText(const std::string &Path)
{
    std::ifstream in(Path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The search resumes one character after each match's start, so overlapping matches count too:
// "aa" occurs twice in "aaa". Matches inside longer words also count, so "normal" finds
// "normalIndex" as well.
size_t Count(const std::string &Text, const std::string &What)
{
    size_t count = 0;
    for (size_t at = Text.find(What); at != std::string::npos; at = Text.find(What, at + 1))
        ++count;
    return count;
}

// The integers of the first "<Field> [ ... ]" after From.
std::vector<int> IndexField(const std::string &Text, const std::string &Field, size_t From = 0)
{
    std::vector<int> out;
    // Exactly one space must stand between the field's name and its bracket, or the field counts
    // as absent and the result is empty.
    const size_t open = Text.find(Field + " [", From);
    if (open == std::string::npos)
        return out;
    const size_t close = Text.find(']', open);
    // The 2 stands for the space and the bracket: for "coordIndex [" the body starts 10 + 2
    // characters after open, and the same 12 are taken off the length.
    std::string body = Text.substr(open + Field.size() + 2, close - open - Field.size() - 2);
    // Reading an int stops at a comma, so commas become blanks first.
    std::replace(body.begin(), body.end(), ',', ' ');
    std::istringstream numbers(body);
    for (int i; numbers >> i;)
        out.push_back(i);
    return out;
}

// The number of triples in the first "point [ ... ]" after From.
size_t PointCount(const std::string &Text, size_t From = 0)
{
    const size_t open = Text.find("point [", From);
    if (open == std::string::npos)
        return 0;
    // Counts commas up to the closing bracket, so it relies on the writer ending each triple, the
    // last one too, with a comma.
    return Count(Text.substr(open, Text.find(']', open) - open), ",");
}

// Returns a value, so it can only use EXPECT; ASSERT needs a void function. A failed parse
// therefore comes back as null and callers that go on to use the object check it themselves.
Obj FromVtd(const std::string &Text)
{
    Obj obj(VPStringToObjects(Text.c_str(), "fixture.vtd"));
    EXPECT_NE(obj, nullptr) << (VPHasError() != nullptr ? VPHasError() : "");
    return obj;
}

// GoogleTest builds a new fixture for each test, so files and captured messages do not carry over
// from one test to another.
class FormatsVrml : public ::testing::Test {
protected:
    vorn_test::ScratchDir dir;
    vorn_test::CapturedMessages messages;

    // Writes each object through one VRML stream; the file's text.
    std::string Write(const std::vector<const VPObjectStruct *> &Objects, double Resolution = 50.0)
    {
        // Each call in a test uses this same path, so the text is returned before a later call
        // replaces the file.
        const std::string path = dir.Path("out.wrl");
        const int handle = VPOpenVrmlFile(path.c_str(), FALSE, Resolution);
        EXPECT_GE(handle, 0);
        for (const VPObjectStruct *o : Objects)
            EXPECT_TRUE(VPPutObjectToHandler(handle, o));
        // Closed before the file is read, since text still held by the stream would be missing
        // from the result.
        VPCloseStream(handle, TRUE);
        return ReadText(path);
    }
};

// One scene covers each kind of shape. Its four inner objects give four shapes: two face sets, one
// line set and one point set. The two polygons of the first object share a single face set.
TEST_F(FormatsVrml, PolygonPolylinePointsAndANamedColouredObjectBecomeShapes)
{
    Obj scene = FromVtd(
        "[OBJECT scene"
        " [OBJECT [rgb \"255,0,0\"] [transp 0.25] \"my part\""
        "  [POLYGON 4 [0 0 0 [NORMAL 0 0 1]] [1 0 0 [NORMAL 0 0 1]] [1 1 0 [NORMAL 0 0 1]]"
        "   [0 1 0 [NORMAL 0 0 1]]]"
        "  [POLYGON 3 [1 0 0 [NORMAL 0 0 1]] [2 0 0 [NORMAL 0 0 1]] [1 1 0 [NORMAL 0 0 1]]]]"
        " [OBJECT [color 4] wire [POLYLINE 3 [0 0 1] [1 0 1] [1 1 1]]]"
        " [OBJECT \"3dots\" [POINTLIST 3 [0 0 2] [1 0 2] [0 1 2]]]"
        " [OBJECT \"my part\" [POLYGON 3 [0 0 5] [1 0 5] [0 1 5]]]]");
    ASSERT_NE(scene, nullptr);
    const std::string text = Write({scene.get()});

    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(text.rfind("#VRML V2.0 utf8\n", 0), 0u);
    EXPECT_EQ(Count(text, "Shape {"), 4u);
    EXPECT_EQ(Count(text, "IndexedFaceSet"), 2u);
    EXPECT_EQ(Count(text, "IndexedLineSet"), 1u);
    EXPECT_EQ(Count(text, "PointSet"), 1u);
    EXPECT_EQ(Count(text, "{"), Count(text, "}"));
    EXPECT_EQ(Count(text, "["), Count(text, "]"));

    // Names made into identifiers, each used once.
    const size_t part = text.find("DEF my_part Shape {");
    // An ASSERT, because part is the start of the searches below. A blank becomes an underscore, a
    // leading digit gets one in front, and the second "my part" gets the suffix _2.
    ASSERT_NE(part, std::string::npos) << text;
    EXPECT_NE(text.find("DEF wire Shape {"), std::string::npos);
    EXPECT_NE(text.find("DEF _3dots Shape {"), std::string::npos);
    EXPECT_NE(text.find("DEF my_part_2 Shape {"), std::string::npos);

    // The quad and the triangle share the two corners of their common edge.
    EXPECT_EQ(IndexField(text, "coordIndex", part),
              (std::vector<int>{0, 1, 2, 3, -1, 1, 4, 2, -1}));
    // 4 + 3 corners less the 2 shared ones leave 5 points. The triangle reuses 1 at (1, 0, 0) and
    // 2 at (1, 1, 0) and adds only 4 at (2, 0, 0).
    EXPECT_EQ(PointCount(text, part), 5u);
    // All seven corners have the same normal, so it is stored once and each index is 0.
    EXPECT_EQ(IndexField(text, "normalIndex", part),
              (std::vector<int>{0, 0, 0, 0, -1, 0, 0, 0, -1}));
    EXPECT_NE(text.find("diffuseColor 1 0 0", part), std::string::npos);
    EXPECT_NE(text.find("transparency 0.25", part), std::string::npos);
    // In VRML, convex FALSE tells the viewer that faces may be concave, and solid FALSE makes it
    // show both sides of them.
    EXPECT_NE(text.find("convex FALSE", part), std::string::npos);
    EXPECT_NE(text.find("solid FALSE", part), std::string::npos);

    // The polyline: colour 4 of the colour table (red), shown unlit.
    const size_t wire = text.find("DEF wire");
    EXPECT_EQ(IndexField(text, "coordIndex", wire), (std::vector<int>{0, 1, 2, -1}));
    EXPECT_NE(text.find("emissiveColor 1 0 0", wire), std::string::npos);
    EXPECT_EQ(PointCount(text, text.find("DEF _3dots")), 3u);
    // The last polygon carries no normals: none written.
    EXPECT_EQ(Count(text.substr(text.find("DEF my_part_2")), "normal"), 0u);
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(FormatsVrml, FreeformSurfaceIsWrittenAsFaces)
{
    vorn_test::Srf srf = vorn_test::RandomBspSrf(4, 4, 6, 5, false, vorn_test::EndCond::Open, 3);
    ASSERT_NE(srf, nullptr);
    // release() hands the surface to the object, so that it does not have two owners that both
    // free it.
    Obj surface(VPGenSrfObject("hull", srf.release(), nullptr));
    const std::string text = Write({surface.get()});
    EXPECT_EQ(Count(text, "IndexedFaceSet"), 1u);
    EXPECT_NE(text.find("DEF hull Shape"), std::string::npos);
    const std::vector<int> indices = IndexField(text, "coordIndex");
    // Each face's index list ends with -1, so the number of -1 entries is the number of faces.
    const size_t faces = static_cast<size_t>(std::count(indices.begin(), indices.end(), -1));
    EXPECT_GT(faces, 10u);
    // An index must lie below the number of points; the -1 end marks pass this check as well.
    const size_t points = PointCount(text);
    for (int i : indices)
        EXPECT_LT(i, static_cast<int>(points));
}

TEST_F(FormatsVrml, ResolutionSetsCurveSamplesOnlyWhileWriting)
{
    // A cubic Bezier curve: sampled uniformly by count under the default state.
    Obj curve = FromVtd("[OBJECT arc [CURVE BEZIER 4 4 E3 [0 0 0] [1 1 0] [2 1 0] [3 0 0]]]");
    ASSERT_NE(curve, nullptr);
    // The dereference makes a copy, so the edits below take effect only through the second call.
    VPFFCState state = *VPFreeForm2PolysSetCState(nullptr);
    state.CrvApproxMethod = 0;
    // 64 differs from both resolutions used below. Were the stream's resolution ignored, the two
    // counts would be equal; were it left behind after writing, the last check would not find 64.
    state.CrvApproxTolSamples = 64;
    VPFreeForm2PolysSetCState(&state);

    const size_t coarse = PointCount(Write({curve.get()}, 8.0));
    const size_t fine = PointCount(Write({curve.get()}, 20.0));
    // A resolution of n gives n steps along the curve and so n + 1 points: 8 gives 9, and 20 gives
    // 21.
    EXPECT_EQ(coarse, 9u);
    EXPECT_EQ(fine, 21u);
    EXPECT_EQ(VPFreeForm2PolysSetCState(nullptr)->CrvApproxTolSamples, 64);
    // The state outlives this test, so the default is put back for those that run after it.
    VPFreeForm2PolysSetCState(VPFFCStateDefault());
}

TEST_F(FormatsVrml, NativeStreamsShareTheTableUnchanged)
{
    Obj square = FromVtd("[OBJECT sq [POLYGON 4 [0 0 0] [1 0 0] [1 1 0] [0 1 0]]]");
    ASSERT_NE(square, nullptr);
    const std::string wrl = dir.Path("both.wrl"), vtd = dir.Path("both.vtd");
    // Both streams are open at once, so each handle has to lead to its own writer and file.
    const int vrmlHandle = VPOpenVrmlFile(wrl.c_str(), FALSE, 2);
    const int nativeHandle = VPOpenDataFile(vtd.c_str(), FALSE, FALSE);
    ASSERT_GE(vrmlHandle, 0);
    ASSERT_GE(nativeHandle, 0);
    EXPECT_NE(vrmlHandle, nativeHandle);
    EXPECT_TRUE(VPPutObjectToHandler(nativeHandle, square.get()));
    EXPECT_TRUE(VPPutObjectToHandler(vrmlHandle, square.get()));
    VPCloseStream(nativeHandle, TRUE);
    VPCloseStream(vrmlHandle, TRUE);

    const std::string native = ReadText(vtd);
    EXPECT_EQ(native.find("VRML"), std::string::npos);
    std::unique_ptr<char, files_test::MallocFree> expected(VPObjectToString(square.get(), 0));
    // The native file must match the object's own text form character for character.
    EXPECT_EQ(native, expected.get());
    EXPECT_EQ(Count(ReadText(wrl), "IndexedFaceSet"), 1u);
}

TEST_F(FormatsVrml, UnwritableFileGivesANegativeHandle)
{
    // The parent folders do not exist, so the file cannot be created.
    EXPECT_LT(VPOpenVrmlFile(dir.Path("no/such/folder/x.wrl").c_str(), FALSE, 2), 0);
    // Must hold before the next line, which builds a std::string from the pointer.
    ASSERT_NE(VPHasError(), nullptr);
    EXPECT_NE(std::string(VPHasError()).find("x.wrl"), std::string::npos);
    EXPECT_TRUE(messages.Messages.empty()); // Messages off: only kept for VPHasError
}

} // namespace
