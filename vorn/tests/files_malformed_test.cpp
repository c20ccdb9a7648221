// Malformed data files: one clear message naming the source and the line (or
// byte), the same text from VPHasError, a null result, and nothing leaked
// (the suite runs under AddressSanitizer too).
#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "files_samples.h"
#include "vp_test_support.h"

using namespace files_test;

namespace {

// One row of the text table. Title names the generated test, Text is the whole input, and Says is
// the message after "line N: " without its final newline, compared in full and not as a fragment.
struct BadText {
    const char *Title;
    std::string Text;
    int Line;
    const char *Says;
};

std::string DeepNesting(int Levels)
{
    std::string text;
    for (int i = 0; i < Levels; ++i)
        text += "[OBJECT ";
    // The number is a value of the innermost object and adds no level of its own, so the argument
    // is exactly the depth that the reader's limit of 1000 is measured against.
    text += "[NUMBER 1]";
    for (int i = 0; i < Levels; ++i)
        text += "]";
    return text;
}

// Where a size is wrong, the text is chosen so that one check is reached before the others. The
// two polygons that count 3 vertices and hold 2 differ just by the trailing comment: without it
// the rest of the input is too short for the count, with it the count passes and the missing
// vertex is found. The mesh has 65536 * 65536 = 4294967296 points, which would wrap to 0 in 32
// bits. Order 2 and length 2 need 2 + 2 = 4 knots.
const BadText kBadTexts[] = {
    {"truncated inside a curve",
     "[OBJECT a\n    [CURVE BSPLINE 2 2 E2\n        [KV 0 0 1 1]\n        [0 0]\n", 5,
     "expected control point 2 of 2, found the end of the input"},
    {"an extra closing bracket", "[OBJECT a\n    [NUMBER 1]\n]\n]\n", 4,
     "expected [OBJECT at the top level, found ']'"},
    {"a missing closing bracket", "[OBJECT a\n    [OBJECT b [NUMBER 1]]\n", 3,
     "expected ']' closing the object \"a\", found the end of the input"},
    {"an unknown keyword", "[OBJECT a\n    [NUMBR 1]\n]\n", 2,
     "unknown keyword \"NUMBR\" where the object's body belongs"},
    {"a bad number", "[OBJECT a\n    [POINT 1 2.5.1 3]\n]\n", 2, "bad number \"2.5.1\""},
    {"a length of 10^12", "[OBJECT a\n    [CURVE BSPLINE 2 1000000000000 E3]\n]\n", 2,
     "expected an integer length, found the number 1000000000000"},
    {"a vertex count the input cannot hold", "[OBJECT p\n    [POLYGON 3 [0 0 0] [1 0 0]]\n]\n", 2,
     "vertex count 3 does not fit in the rest of the input"},
    {"a length the input cannot hold", "[OBJECT a\n    [CURVE BSPLINE 2 2000000000 E3\n [KV 0]]]\n",
     2, "curve length 2000000000 does not fit in the rest of the input"},
    {"a mesh larger than an int", "[OBJECT a\n    [SURFACE BEZIER 65536 65536 65536 65536 E3]]\n",
     2, "a control mesh of more than 2147483647 points"},
    {"a negative length", "[OBJECT a\n    [CURVE BSPLINE 2 -4 E3]\n]\n", 2,
     "invalid length -4 (at least 1 expected)"},
    {"a point type out of range", "[OBJECT a\n    [CURVE BEZIER 2 2 E19 [0] [1]]\n]\n", 2,
     "unknown point type \"E19\""},
    {"order above length", "[OBJECT a\n    [CURVE BSPLINE 5 3 E1 [KV 0 0 0 0 0 1 1 1] [0] [1] [2]]\n]\n",
     2, "the order 5 exceeds the length 3"},
    {"too few knots", "[OBJECT a\n    [CURVE BSPLINE 2 2 E1\n        [KV 0 0 1]\n        [0] [1]]\n]\n",
     3, "the knot vector has 3 knots, 4 expected"},
    {"decreasing knots", "[OBJECT a [CURVE BSPLINE 2 2 E1 [KV 0 1 0.5 2] [0] [1]]]", 1,
     "the knot vector decreases at knot 3"},
    {"a wrong record kind", "[OBJECT a\n    [CURVE NURBS 2 2 E2]\n]\n", 2,
     "unknown record kind \"NURBS\""},
    {"polygon kinds mixed", "[OBJECT p\n    [POLYGON 1 [0 0 0]]\n    [POLYLINE 1 [0 0 0]]\n]\n", 3,
     "a POLYLINE form in an object of POLYGON forms"},
    {"fewer vertices than counted", "[OBJECT p\n    [POLYGON 3 [0 0 0] [1 0 0]] # of three\n]\n", 2,
     "the polygon has 2 vertices, 3 expected"},
    {"a control point too long", "[OBJECT a\n    [CURVE BEZIER 2 2 E2 [0 0] [1 1 1]]\n]\n", 2,
     "control point 2 has more than 2 coordinates"},
    {"an attribute without its closing bracket", "[OBJECT [color 4\n    a [NUMBER 1]]\n", 2,
     "expected ']' closing the attribute \"color\", found the word \"a\""},
    {"an attribute without a value", "[OBJECT [color] a [NUMBER 1]]\n", 1,
     "the attribute \"color\" has no value, found ']'"},
    {"bad hex in a voxel body",
     "[OBJECT v\n    [VXLVMODEL UINT8 2 1 1 [MIN 0 0 0] [MAX 1 1 1]\n        0g 00]\n]\n", 3,
     "bad hexadecimal byte \"0g\" in the voxel data"},
    {"too little voxel data", "[OBJECT v [VXLVMODEL UINT8 2 2 2 [MIN 0 0 0] [MAX 1 1 1] 00 11]]", 1,
     "voxel data size 8 does not fit in the rest of the input"},
    {"a string without its closing quote", "[OBJECT s\n    [STRING \"abc]\n]\n", 2,
     "string without its closing quote"},
    {"a model loop naming a missing segment",
     "[OBJECT m [MODEL\n    [MDLSRF [SURFACE BEZIER 1 1 1 1 E1 [0]]\n        [LOOP [SEGREF 5]]]]]\n", 3,
     "segment reference 5 is out of range (the model has 0 segments)"},
    {"a Gregory patch of the wrong size", "[OBJECT t [TRISRF GREGORY 3 3 E3]]", 1,
     "a Gregory patch has 4 points along an edge, not 3"},
    {"nesting deeper than 1000 levels", DeepNesting(1001), 1,
     "objects nested deeper than 1000 levels"},
};

// Both members are built anew for each row, so the number of recorded messages belongs to one
// input alone.
class FilesMalformed : public ::testing::TestWithParam<BadText> {
protected:
    ReaderSettings settings;
    vp_test::ReportRecorder reports;
};

} // namespace

TEST_P(FilesMalformed, ReportsOnceWithSourceAndLine)
{
    const BadText &bad = GetParam();
    // Obj takes the result even though null is expected, so that an object returned by mistake
    // still has an owner.
    Obj result(VPStringToObjects(bad.Text.c_str(), "bad.vtd"));
    EXPECT_EQ(result, nullptr);
    // An ASSERT, because Fatals[0] is read below and must exist.
    ASSERT_EQ(reports.Fatals.size(), 1u);
    const std::string expected =
        "bad.vtd, line " + std::to_string(bad.Line) + ": " + bad.Says + "\n";
    EXPECT_EQ(reports.Fatals[0], expected);
    ASSERT_NE(VPHasError(), nullptr);
    // The second call has to return the same text as the one above it, so asking for the error
    // must not clear it.
    EXPECT_EQ(std::string(VPHasError()), reports.Fatals[0]);
}

// The title becomes the test's name, in which gtest accepts letters, digits and underscores, so
// any other character turns into '_': "a length of 10^12" becomes a_length_of_10_12. Names must be
// unique, so two titles must not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Files, FilesMalformed, ::testing::ValuesIn(kBadTexts),
                         [](const ::testing::TestParamInfo<BadText> &Info) {
                             std::string name;
                             // The cast matters because isalnum is undefined for a negative char.
                             for (const char *c = Info.param.Title; *c != '\0'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// The other side of the limit: 1000 levels are accepted where the table's 1001 are refused. The
// object is then written and read again, so the writer has to cope with the same depth.
TEST(FilesMalformedDepth, NestingUpToTheLimitIsRead)
{
    ReaderSettings settings;
    Obj deep(VPStringToObjects(DeepNesting(1000).c_str(), "deep.vtd"));
    ASSERT_NE(deep, nullptr);
    Obj again(VPStringToObjects(ToText(deep.get()).c_str(), "deep.vtd"));
    EXPECT_NE(again, nullptr);
}

TEST(FilesMalformedBinary, ReportsOnceWithSourceAndByteOffset)
{
    ReaderSettings settings;
    vp_test::ReportRecorder reports;
    std::vector<Obj> samples = AllKindSamples();
    const std::string good = ToBinary(samples[9].get());
    // The first 12 bytes are the header and the tokens start right after it, which is why the rows
    // that append a token to it expect "byte 12".
    std::string header = good.substr(0, 12);

    std::string hugeKeyword = header + '[';
    // After the '[' tag comes a four-byte length, here 0xffffffff = 4294967295, with six bytes of
    // keyword behind it. The reader must compare the length with what is left before using it.
    hugeKeyword += std::string("\xff\xff\xff\xff", 4) + "OBJECT";
    std::string badVersion = good;
    // Byte 8 holds the version. The message still says byte 0, since the header is refused as a
    // whole.
    badVersion[8] = 2;

    // Says is the start of the message here, not all of it; for the truncated sample it stops at
    // "byte " because the offset depends on the sample's size. The number token is built with an
    // explicit length of 5, as its zero bytes would otherwise end the string early.
    const struct {
        const char *Title;
        std::string Bytes;
        const char *Says;
    } rows[] = {
        {"text given as binary", "[OBJECT a [NUMBER 1]]", "byte 0: not a binary data file (bad header)"},
        {"another version", badVersion, "byte 0: binary data file of unsupported version 2"},
        {"truncated", good.substr(0, good.size() / 2), "byte "},
        {"a keyword longer than the input", hugeKeyword,
         "byte 12: the length of a keyword (4294967295) exceeds the rest of the input"},
        {"an unknown tag", header + "?", "byte 12: unknown token tag 0x3f"},
        {"a top-level number", header + std::string("I\x01\x00\x00\x00", 5), "byte 12: expected [OBJECT at the top level"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Title);
        // One recorder serves all the rows, so the previous row's message has to go before the
        // count is checked.
        reports.Clear();
        Obj result(VPBinaryToObjects(reinterpret_cast<const unsigned char *>(row.Bytes.data()),
                                     row.Bytes.size(), "bad.vbd"));
        EXPECT_EQ(result, nullptr);
        ASSERT_EQ(reports.Fatals.size(), 1u);
        // rfind with position 0 can match at the very start and nowhere else, which makes this a
        // prefix test.
        EXPECT_EQ(reports.Fatals[0].rfind(std::string("bad.vbd, ") + row.Says, 0), 0u)
            << reports.Fatals[0];
        ASSERT_NE(VPHasError(), nullptr);
        EXPECT_EQ(std::string(VPHasError()), reports.Fatals[0]);
    }
}

TEST(FilesMalformedStream, AnErrorStopsOneObjectNotTheStream)
{
    ReaderSettings settings;
    vp_test::ReportRecorder reports;
    FILE *f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs("[OBJECT a [NUMBER 1]]\n# comment\n[OBJECT b\n  [NUMBER x]]\n[OBJECT c [NUMBER 3]]\n",
               f);
    std::rewind(f);
    const int in = VPOpenStreamFromFile(f, TRUE, FALSE, FALSE);
    ASSERT_GE(in, 0);
    Obj a(VPGetObjects(in));
    ASSERT_NE(a, nullptr);
    // Null stands for both an error and the end of the stream; VPHasError tells them apart. It is
    // set here and null again after the last object.
    EXPECT_EQ(VPGetObjects(in), nullptr);
    ASSERT_NE(VPHasError(), nullptr);
    EXPECT_EQ(std::string(VPHasError()),
              "(stream), line 4: expected a number as the value, found the word \"x\"\n");
    // The reader must have moved past the closing brackets of b, or this call would start in the
    // middle of it.
    Obj c(VPGetObjects(in));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->U.R, 3.0);
    EXPECT_EQ(VPGetObjects(in), nullptr);
    EXPECT_EQ(VPHasError(), nullptr);
    VPCloseStream(in, TRUE);
    // The one message is b's. Reaching the end of the stream reports nothing.
    EXPECT_EQ(reports.Fatals.size(), 1u);
}
