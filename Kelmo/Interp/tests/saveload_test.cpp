// SAVE and LOAD through the kernel's data files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "RecordingInterpHost.h"
#include "VornInterpErrors.h"
#include "VornObjDB.h"
#include "VornSaveLoad.h"

namespace fs = std::filesystem;

namespace {

// Checks saving and loading of the kernel's own data files, first by calling SaveObjectInFile and
// LoadObjectFromFile directly, then through scripts. Errors arrive by two ways: non-fatal messages
// go through a hook into this list, while interpreter output is recorded by the host. The fixture
// empties the list and the database before each test, so a test can demand an exact number of
// reports. Objects are compared by their printed text, files by their bytes.
std::vector<std::string> Reported;
// The hook is a plain function that gets nothing but the message, which is why the list lives at
// file level and not in the fixture. The text is copied into a string, so it need not outlast the
// call.
void RecordNonFatal(const char *Message) { Reported.push_back(Message); }

std::string ReadFile(const fs::path &Path)
{
    // Binary mode keeps the bytes untouched for the exact comparison of two saves. A file that
    // cannot be opened gives an empty string.
    std::ifstream in(Path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TextOf(const VPObjectStruct *Obj)
{
    char *text = VPObjectToString(Obj, 0);
    std::string result = text != nullptr ? text : "";
    // The text from VPObjectToString belongs to the caller; it is released only after the copy
    // into result.
    VornFree(text);
    return result;
}

class VornSaveLoad : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Reported.clear();
        // The hook that was there before is kept so that TearDown can put it back; otherwise later
        // tests would go on writing to this list.
        previous_ = VornSetNonFatalHook(RecordNonFatal);
        VornDBClearAll();
    }
    void TearDown() override
    {
        // Objects linked by a test are dropped while the recording hook is still in place.
        VornDBClearAll();
        VornSetNonFatalHook(previous_);
    }

    std::string Path(const char *Name) const { return (fs::path(Folder.Path) / Name).string(); }

    // A list holding a named number and a named point.
    static VPObjectStruct *Sample()
    {
        double one = 1.5, x = 1, y = 2, z = 3;
        VPObjectStruct *num = VPGenNUMObject(&one);
        VPSetObjectName(num, "N1");
        VPObjectStruct *pt = VPGenPTObject(&x, &y, &z);
        VPSetObjectName(pt, "P1");
        VPObjectStruct *list = VPGenLISTObject(nullptr);
        VPListObjectAppend(list, num);
        VPListObjectAppend(list, pt);
        VPSetObjectName(list, "L");
        // The caller owns the list and frees it with one VPFreeObject; the number and the point go
        // with it and must not be freed separately.
        return list;
    }

    RecordingInterpHost host;
    VornNonFatalHookType previous_ = nullptr;
    TempFolder Folder;
};

TEST_F(VornSaveLoad, RoundTripGivesAnEqualObjectAndAByteIdenticalSecondSave)
{
    VPObjectStruct *list = Sample();
    SaveObjectInFile(Path("t.vtd").c_str(), list);
    ASSERT_TRUE(fs::exists(Path("t.vtd")));
    // Read now because the second save below writes to the same name.
    std::string first = ReadFile(Path("t.vtd"));

    // The name has no extension here, and the loader still finds t.vtd.
    VPObjectStruct *loaded = LoadObjectFromFile(Path("t").c_str());
    ASSERT_NE(loaded, nullptr) << (Reported.empty() ? "" : Reported[0]);
    EXPECT_EQ(loaded->Count, 0);
    EXPECT_EQ(TextOf(loaded), TextOf(list));

    SaveObjectInFile(Path("t.vtd").c_str(), loaded);
    EXPECT_EQ(ReadFile(Path("t.vtd")), first);

    // The binary form round-trips too.
    SaveObjectInFile(Path("t.vbd").c_str(), list);
    VPObjectStruct *binary = LoadObjectFromFile(Path("t.vbd").c_str());
    ASSERT_NE(binary, nullptr);
    EXPECT_EQ(TextOf(binary), TextOf(list));
    EXPECT_TRUE(Reported.empty());
    VPFreeObject(list);
    VPFreeObject(loaded);
    VPFreeObject(binary);
}

TEST_F(VornSaveLoad, NamedMembersBecomeVariablesReplacingOldOnes)
{
    VPObjectStruct *old = VornDBCreateUndefined("N1");
    ASSERT_EQ(VornDBFindObject("N1"), old);
    VPObjectStruct *list = Sample();
    SaveObjectInFile(Path("m.vtd").c_str(), list);
    VPFreeObject(list);

    VPObjectStruct *loaded = LoadObjectFromFile(Path("m.vtd").c_str());
    ASSERT_NE(loaded, nullptr);
    VPObjectStruct *n1 = VornDBFindObject("N1");
    ASSERT_NE(n1, nullptr);
    EXPECT_NE(n1, old);
    EXPECT_EQ(n1->ObjType, VP_OBJ_NUMERIC);
    EXPECT_DOUBLE_EQ(n1->U.R, 1.5);
    // The variable and the list member are one object, not two copies, so a change made through
    // one is seen through the other.
    EXPECT_EQ(n1, VPListObjectGet(loaded, 0));
    VPObjectStruct *p1 = VornDBFindObject("P1");
    ASSERT_NE(p1, nullptr);
    EXPECT_DOUBLE_EQ(p1->U.Pt[2], 3);
    // The loaded object itself is not a variable.
    EXPECT_EQ(VornDBFindObject("L"), nullptr);
    VPFreeObject(loaded);
}

TEST_F(VornSaveLoad, MissingFileIsReportedAndLeavesTheKernelError)
{
    EXPECT_EQ(LoadObjectFromFile(Path("missing").c_str()), nullptr);
    ASSERT_EQ(Reported.size(), 1u);
    // The message shows the name that was tried: the missing extension has been filled in as .vtd.
    EXPECT_EQ(Reported[0], "LOAD: Failed to load file \"" + Path("missing") + ".vtd\".\n");
    EXPECT_NE(VPHasError(), nullptr); // the evaluator's error 27 text
    EXPECT_NE(host.AllText().find("Data file parsing error:"), std::string::npos);
}

TEST_F(VornSaveLoad, FormatsByExtension)
{
    VPObjectStruct *list = Sample();
    // An extension the kernel does not know: native text under exactly that name.
    SaveObjectInFile(Path("x.foo").c_str(), list);
    EXPECT_TRUE(fs::exists(Path("x.foo")));
    EXPECT_FALSE(fs::exists(Path("x.foo.vtd")));
    // A compressed STL name is refused and nothing is written.
    SaveObjectInFile(Path("x.stl.gz").c_str(), list);
    // Exactly one report also proves that the save under the unknown extension above reported
    // nothing.
    ASSERT_EQ(Reported.size(), 1u);
    EXPECT_EQ(Reported[0], "SAVE: Compressed file \"" + Path("x.stl.gz") + "\", not supported.\n");
    EXPECT_FALSE(fs::exists(Path("x.stl.gz")));
    // Types compare ignoring case. This data base has no system variables:
    // their absence is reported and their defaults taken.
    Reported.clear();
    SaveObjectInFile(Path("x.WRL").c_str(), list);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // Any other report fails the test.
    for (const std::string &report : Reported)
        EXPECT_EQ(report.rfind("No numeric object name ", 0), 0u) << report;
    EXPECT_EQ(ReadFile(Path("x.WRL")).rfind("#VRML V2.0 utf8", 0), 0u);
    // An unwritable place is reported through the interpreter output.
    host.Clear();
    SaveObjectInFile((Path("no/such/dir") + "/y.vtd").c_str(), list);
    EXPECT_NE(host.AllText().find("Failed to open file"), std::string::npos);
    // No name prints the object instead.
    host.Clear();
    SaveObjectInFile(nullptr, list);
    EXPECT_NE(host.AllText().find("N1"), std::string::npos);
    VPFreeObject(list);
}

TEST_F(VornSaveLoad, ListHoldingItselfIsNotSaved)
{
    VPObjectStruct *list = Sample();
    // The kernel refuses to build such a list, so the cycle is made by hand.
    VPListObjectAppend(list, VPGenNUMValObject(0));
    // The number appended above is the third member, index 2 after N1 and P1. It is kept aside so
    // that it can go back into its slot.
    VPObjectStruct *placeholder = list->U.Lst.PObjList[2];
    list->U.Lst.PObjList[2] = list;
    SaveObjectInFile(Path("cycle.vtd").c_str(), list);
    ASSERT_EQ(Reported.size(), 1u);
    EXPECT_NE(Reported[0].find("holds itself"), std::string::npos);
    EXPECT_FALSE(fs::exists(Path("cycle.vtd")));
    // Undone before the free: with the list still in its own slot, freeing would run into the
    // cycle, and the number would be lost.
    list->U.Lst.PObjList[2] = placeholder;
    VPFreeObject(list);
}

} // namespace

// ---- Through the interpreter's entry.
#include "InterpTestFixture.h"

namespace {

TEST_F(InterpTest, SaveThenLoadInScripts)
{
    TempFolder folder;
    std::string base = (fs::path(folder.Path) / "t").string();
    // The script saves with the extension and loads without it, so both forms of the name are
    // used.
    Run("x = list(1, point(1, 2, 3));\nsave(\"" + base + ".vtd\", x);\ny = load(\"" + base +
        "\");\n");
    VPObjectStruct *x = VornDBFindObject("X");
    VPObjectStruct *y = VornDBFindObject("Y");
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr) << Host.AllText();
    // Only the text from the first line break on is compared, since the two objects carry
    // different names, X and Y.
    EXPECT_EQ(TextOf(x).substr(TextOf(x).find('\n')), TextOf(y).substr(TextOf(y).find('\n')));
    std::string first = ReadFile(base + ".vtd");
    Run("save(\"" + base + ".vtd\", x);\n");
    EXPECT_EQ(ReadFile(base + ".vtd"), first);

    // Drops what the earlier scripts printed, so that the messages found below come from the
    // failed load.
    Host.Clear();
    Run("z = load(\"" + base + "_missing\");\n");
    std::string all = Host.AllText();
    for (const std::string &s : Host.Status)
        all += s;
    EXPECT_NE(all.find("LOAD: Failed to load file"), std::string::npos) << all;
    EXPECT_NE(all.find("Eval Error: "), std::string::npos) << all;
    // The failed load stops the assignment, so no variable Z is made, not even an undefined one.
    EXPECT_EQ(VornDBFindObject("Z"), nullptr);
}

} // namespace

// A compressed data file that decompresses past the kernel's limit loads
// nothing, not the objects read before the limit, and says why; the same
// file loads whole under the normal limit.
TEST_F(VornSaveLoad, AFileDecompressingPastTheLimitLoadsNothing)
{
    const std::string path = Path("many.vtd.gz");
    const int out = VPOpenDataFile(path.c_str(), FALSE, FALSE);
    ASSERT_GE(out, 0);
    // Writes 2000 separate named objects, N0 to N1999, one after the other into a single stream,
    // not one list.
    for (int i = 0; i < 2000; ++i) {
        double value = i;
        VPObjectStruct *num = VPGenNUMObject(&value);
        VPSetObjectName(num, ("N" + std::to_string(i)).c_str());
        EXPECT_TRUE(VPPutObjectToHandler(out, num));
        VPFreeObject(num);
    }
    VPCloseStream(out, TRUE);
    // The compressed file is itself smaller than the 16384 bytes allowed below, so only its
    // decompressed size can break the limit.
    ASSERT_LT(fs::file_size(path), 16u * 1024);

    const long long old = VPSetDecompressedLimit(16 * 1024);
    VPObjectStruct *loaded = LoadObjectFromFile(path.c_str());
    // The limit outlives the test, so the old one returns before any assertion can leave early.
    // The second load below needs it too.
    VPSetDecompressedLimit(old);
    EXPECT_EQ(loaded, nullptr);
    VPFreeObject(loaded);
    // N0 is first in the file and comes well before the limit, so its absence shows that objects
    // already read were thrown away.
    EXPECT_EQ(VornDBFindObject("N0"), nullptr);
    ASSERT_EQ(Reported.size(), 1u);
    EXPECT_EQ(Reported[0], "LOAD: Failed to load file \"" + path + "\".\n");
    EXPECT_NE(host.AllText().find(path + " decompresses to more than 16384 bytes; nothing is read"),
              std::string::npos)
        << host.AllText();

    loaded = LoadObjectFromFile(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // A file with several objects at its top level comes back as one list with all of them as
    // members.
    EXPECT_EQ(VPListObjectLength(loaded), 2000);
    ASSERT_NE(VornDBFindObject("N1999"), nullptr);
    EXPECT_DOUBLE_EQ(VornDBFindObject("N1999")->U.R, 1999);
    VPFreeObject(loaded);
}
