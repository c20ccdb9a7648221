// One bad object in a data file costs only itself: it is left out with a
// warning naming it, where it starts and why, and the objects around it are
// read. An input the reader cannot get past still fails with its first error.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "files_samples.h"
#include "vp_read_refusals.h"
#include "vp_test_support.h"

using namespace files_test;

namespace {

// The names of a chain of objects, each list followed by its elements in
// parentheses: "l(a c) d".
std::string Outline(const VPObjectStruct *Objects)
{
    // Works by recursion, one level of lists per call. The space goes in before every name but the
    // first of this call, so an empty chain gives an empty string.
    std::string text;
    for (const VPObjectStruct *obj = Objects; obj != nullptr; obj = obj->Pnext) {
        if (!text.empty())
            text += ' ';
        // A null name and an empty one both print as "?", so an unnamed object still shows in the
        // outline.
        text += obj->ObjName != nullptr && *obj->ObjName != '\0' ? obj->ObjName : "?";
        if (obj->ObjType != VP_OBJ_LIST_OBJ)
            continue;
        text += '(';
        // The loop ends at the first index for which VPListObjectGet returns null; an empty list
        // prints as "()".
        for (int i = 0; VPObjectStruct *element = VPListObjectGet(const_cast<VPObjectStruct *>(obj), i);
             ++i) {
            if (i > 0)
                text += ' ';
            // Outline follows Pnext, so the element is cut from whatever follows it for the length
            // of the call. If a and c were linked to each other, the list would otherwise print as
            // "l(a c c)". The link is put back at once, which leaves the caller's objects as they
            // were.
            VPObjectStruct *next = element->Pnext;
            element->Pnext = nullptr;
            text += Outline(element);
            element->Pnext = next;
        }
        text += ')';
    }
    return text;
}

// Copies the refusals of the latest read into strings, in index order, so that they compare by
// content and outlast the next read.
std::vector<std::string> RefusedTexts()
{
    std::vector<std::string> texts;
    for (int i = 0; i < VPReadRefusedCount(); ++i)
        texts.emplace_back(VPReadRefusedMessage(i));
    return texts;
}

struct LeftOut {
    const char *Title;
    const char *Text;
    const char *Read; // Outline of what is read
    // Whole messages with their closing newline, in the order the reader gives them.
    std::vector<std::string> Refused;
};

const LeftOut kLeftOut[] = {
    {"a curve whose knots go down, between two good objects",
     "[OBJECT l\n"
     "    [OBJECT a [NUMBER 1]]\n"
     "    [OBJECT b\n"
     "        [CURVE BSPLINE 2 2 E1 [KV 0 1 0.5 2] [0] [1]]]\n"
     "    [OBJECT c [NUMBER 3]]\n"
     "]\n",
     "l(a c)",
     {"bad.vtd, line 3: the object \"b\" cannot be read and is left out (line 4: the knot vector "
      "decreases at knot 3)\n"}},
    {"the middle one of three top-level objects",
     "[OBJECT a [NUMBER 1]]\n[OBJECT b [POINT 1 2]]\n[OBJECT c [NUMBER 3]]\n", "a c",
     {"bad.vtd, line 2: the object \"b\" cannot be read and is left out (line 2: expected a number "
      "as the point coordinate, found ']')\n"}},
    {"a name after the attribute that fails",
     "[OBJECT l\n    [OBJECT [width 1 2] w [NUMBER 1]]\n    [OBJECT c [NUMBER 3]]\n]\n", "l(c)",
     {"bad.vtd, line 2: the object \"w\" cannot be read and is left out (line 2: expected ']' "
      "closing the attribute \"width\", found the number 2)\n"}},
    {"an object without a name",
     "[OBJECT l [OBJECT [NUMBER x]] [OBJECT c [NUMBER 3]]]", "l(c)",
     {"bad.vtd, line 1: an unnamed object cannot be read and is left out (line 1: expected a "
      "number as the value, found the word \"x\")\n"}},
    {"two bad objects in two lists",
     "[OBJECT top\n"
     "    [OBJECT l1 [OBJECT x [NUMBER y]] [OBJECT a [NUMBER 1]]]\n"
     "    [OBJECT l2 [OBJECT b [NUMBER 2]] [OBJECT z [STRING 5]]]\n"
     "]\n",
     "top(l1(a) l2(b))",
     {"bad.vtd, line 2: the object \"x\" cannot be read and is left out (line 2: expected a number "
      "as the value, found the word \"y\")\n",
      "bad.vtd, line 3: the object \"z\" cannot be read and is left out (line 3: expected the "
      "quoted text of a string object, found the number 5)\n"}},
    // The list m reads its bad element x, then fails itself: m is what is
    // left out, and x is not named as well.
    {"a bad object inside an object left out",
     "[OBJECT l\n"
     "    [OBJECT m\n"
     "        [OBJECT x [NUMBER y]]\n"
     "        [OBJECT k [NUMBER 1]]\n"
     "        [NUMBER 2]]\n"
     "    [OBJECT c [NUMBER 3]]\n"
     "]\n",
     "l(c)",
     {"bad.vtd, line 2: the object \"m\" cannot be read and is left out (line 5: expected ']' "
      "closing the object \"m\", found '[NUMBER')\n"}},
};

// Each row gets a fresh fixture, so the recorder starts empty. The objects read are local to the
// test body and are released before these members.
class FilesLeftOut : public ::testing::TestWithParam<LeftOut> {
protected:
    ReaderSettings settings;
    vp_test::ReportRecorder reports;
};

} // namespace

TEST_P(FilesLeftOut, TheOthersAreReadAndEachRefusalIsAWarning)
{
    const LeftOut &row = GetParam();
    Obj result(VPStringToObjects(row.Text, "bad.vtd"));
    // A null result may come without a report, hence the check before the first one is printed.
    ASSERT_NE(result, nullptr) << (reports.Fatals.empty() ? "" : reports.Fatals[0]);
    EXPECT_EQ(Outline(result.get()), row.Read);
    // The same texts must arrive by both routes, the list kept by the reader and the warnings sent
    // as reports, while neither a fatal report nor an error remains.
    EXPECT_EQ(RefusedTexts(), row.Refused);
    EXPECT_EQ(reports.Warnings, row.Refused);
    EXPECT_TRUE(reports.Fatals.empty());
    EXPECT_EQ(VPHasError(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, FilesLeftOut, ::testing::ValuesIn(kLeftOut));

// The bad data is made by patching good binary data: a bad curve given as text would already be
// left out by the text reader and never reach ToBinary.
TEST(FilesLeftOutBinary, TheBadCurveIsLeftOutAndNamedByItsByte)
{
    ReaderSettings settings;
    vp_test::ReportRecorder reports;
    // The good file first; then its knot 1.5 becomes 0.5.
    Obj good(VPStringToObjects("[OBJECT l [OBJECT a [NUMBER 1]]\n"
                               "    [OBJECT b [CURVE BSPLINE 2 2 E1 [KV 0 1 1.5 2] [0] [1]]]\n"
                               "    [OBJECT c [NUMBER 3]]]",
                               "good.vtd"));
    ASSERT_NE(good, nullptr);
    std::string bytes = ToBinary(good.get());
    // Both values are exact in binary, so the bytes searched for are those of the parsed knot.
    // They are also equally long, so the patch shifts nothing after it. The knots become 0 1 0.5
    // 2, as in the first row of kLeftOut.
    const double from = 1.5, to = 0.5;
    // The length is passed explicitly because the bytes of 1.5 include zeros, which would end a C
    // string. No other number in the text is 1.5.
    const size_t at = bytes.find(std::string(reinterpret_cast<const char *>(&from), sizeof(from)));
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, sizeof(to), reinterpret_cast<const char *>(&to), sizeof(to));

    Obj result(VPBinaryToObjects(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(),
                                 "bad.vbd"));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Outline(result.get()), "l(a c)");
    ASSERT_EQ(reports.Warnings.size(), 1u);
    const std::string &said = reports.Warnings[0];
    // The message is checked in pieces, which leaves the byte positions themselves open.
    EXPECT_EQ(said.rfind("bad.vbd, byte ", 0), 0u) << said;
    EXPECT_NE(said.find(": the object \"b\" cannot be read and is left out (byte "), std::string::npos)
        << said;
    EXPECT_NE(said.find(": the knot vector decreases at knot 3)\n"), std::string::npos) << said;
    EXPECT_TRUE(reports.Fatals.empty());
}

TEST(FilesLeftOut, AnInputTheReaderCannotGetPastFailsWithItsFirstError)
{
    // A plain TEST does not use the fixture of the same name, so the settings and the recorder are
    // declared here.
    ReaderSettings settings;
    vp_test::ReportRecorder reports;
    const struct {
        const char *Title;
        const char *Text;
        const char *Says;
    } rows[] = {
        {"every top-level object bad", "[OBJECT a [POINT 1 2]]\n[OBJECT b [NUMBER x]]\n",
         "bad.vtd, line 1: expected a number as the point coordinate, found ']'\n"},
        {"the input cut after a bad object",
         "[OBJECT l\n    [OBJECT b [NUMBER x]]\n    [OBJECT c [NUMBER 3]\n",
         "bad.vtd, line 2: expected a number as the value, found the word \"x\"\n"},
        {"a string left open after a bad object",
         "[OBJECT l\n    [OBJECT b [NUMBER x]]\n    [OBJECT c [STRING \"3]]\n",
         "bad.vtd, line 2: expected a number as the value, found the word \"x\"\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Title);
        // One recorder serves all rows; without this the count of fatal reports would include
        // those of earlier rows.
        reports.Clear();
        Obj result(VPStringToObjects(row.Text, "bad.vtd"));
        EXPECT_EQ(result, nullptr);
        ASSERT_EQ(reports.Fatals.size(), 1u);
        EXPECT_EQ(reports.Fatals[0], row.Says);
        // An object refused before the failure, such as b in the second row, must leave neither a
        // warning nor an entry in the list.
        EXPECT_TRUE(reports.Warnings.empty());
        EXPECT_EQ(VPReadRefusedCount(), 0);
    }
}

TEST(FilesLeftOut, AFileReadNamesItsRefusalsUntilTheNextCall)
{
    ReaderSettings settings;
    vp_test::ReportRecorder reports;
    // A writable array, since mkstemps puts the real name in place of the X's; the 4 is the length
    // of ".vtd".
    char path[] = "/tmp/left-out-XXXXXX.vtd";
    const int fd = mkstemps(path, 4);
    ASSERT_GE(fd, 0);
    const std::string text = "[OBJECT a [NUMBER 1]]\n[OBJECT b [NUMBER x]]\n[OBJECT c [NUMBER 3]]\n";
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);

    const char *names[] = {path};
    Obj read(VPGetDataFiles(names, 1, FALSE, FALSE));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Outline(read.get()), "?(a c)"); // several objects of one file come as a list
    ASSERT_EQ(VPReadRefusedCount(), 1);
    EXPECT_EQ(std::string(VPReadRefusedMessage(0)),
              std::string(path) + ", line 2: the object \"b\" cannot be read and is left out (line 2: "
                                  "expected a number as the value, found the word \"x\")\n");
    // With one refusal the valid index is 0; one past the end and a negative index both give null.
    EXPECT_EQ(VPReadRefusedMessage(1), nullptr);
    EXPECT_EQ(VPReadRefusedMessage(-1), nullptr);

    // A read without refusals also empties the list, even while the objects of the earlier read
    // are still held.
    Obj again(VPStringToObjects("[OBJECT d [NUMBER 4]]", "good.vtd"));
    EXPECT_EQ(VPReadRefusedCount(), 0);
    std::remove(path);
}
