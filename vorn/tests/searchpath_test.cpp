// The search path: current folder, then the executable's folder, then the
// added folders in the order they were added.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "misc.h"
#include "misc_test_support.h"

namespace {

using vorn_test::CapturedMessages;
using vorn_test::CurrentDirGuard;
using vorn_test::ScratchDir;

// /proc/self/exe is a link to the running binary; canonical() follows it, so the result is the
// binary's real folder.
std::string ExecutableDir()
{
    return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

std::string Find(const char *Name)
{
    // 511 characters and the terminator fit here. The result is copied into a string before the
    // buffer goes out of scope.
    char full[512];
    const char *found = searchpath(Name, full);
    return found != nullptr ? std::string(found) : std::string("<none>");
}

// Runs at scope exit, also when an ASSERT returns early, so folders added by one test do not reach
// the next.
struct SearchPathReset {
    ~SearchPathReset() { VornSearchPathClear(); }
};

} // namespace

TEST(SearchPath, LooksInCurrentThenExecutableThenAddedFoldersInOrder)
{
    ScratchDir current, first, second;
    // Locals are destroyed in reverse order, so the guard goes before the scratch folder that the
    // test makes current.
    CurrentDirGuard cwdGuard;
    SearchPathReset reset;
    std::filesystem::current_path(current.Dir());
    VornSearchPathAddDir(first.Dir().c_str());
    VornSearchPathAddDir(second.Dir().c_str());

    first.Write("shared.txt", "1");
    second.Write("shared.txt", "2");
    second.Write("only-second.txt", "2");
    EXPECT_EQ(Find("shared.txt"), first.Path("shared.txt"));
    // The first added folder lacks this name, so the search has to go on to the second.
    EXPECT_EQ(Find("only-second.txt"), second.Path("only-second.txt"));

    // A file beside the test executable beats the added folders ...
    std::string besideExe = "vorn-searchpath-" + std::to_string(getpid()) + ".txt";
    // The process id in the name keeps parallel runs apart, since they share the executable's
    // folder.
    std::string exeCopy = ExecutableDir() + "/" + besideExe;
    first.Write(besideExe, "1");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // lookup.
    std::ofstream(exeCopy) << "exe";
    EXPECT_EQ(Find(besideExe.c_str()), exeCopy);
    // ... and one in the current folder beats both.
    current.Write(besideExe, "cwd");
    EXPECT_EQ(Find(besideExe.c_str()), current.Path(besideExe));
    // This copy lies outside the scratch folders and has to be removed by hand.
    std::filesystem::remove(exeCopy);

    VornSearchPathClear();
    EXPECT_EQ(Find("shared.txt"), "<none>");
}

TEST(SearchPath, ResolvesAbsoluteNamesFoldersAndDotDot)
{
    ScratchDir dir;
    SearchPathReset reset;
    std::string file = dir.Write("data/Objects/axes.vtd", "x");
    VornSearchPathAddDir(dir.Dir().c_str());

    EXPECT_EQ(Find(file.c_str()), file);
    EXPECT_EQ(Find(dir.Path("missing.vtd").c_str()), "<none>");
    EXPECT_EQ(Find("data/Objects"), dir.Path("data/Objects")); // folders count too
    // The name is joined to the folder as given: the ".." stays in the result.
    EXPECT_EQ(Find("data/Objects/../Objects/axes.vtd"), dir.Path("data/Objects/../Objects/axes.vtd"));
    EXPECT_EQ(Find("no-such-file.vtd"), "<none>");
    EXPECT_EQ(Find(""), "<none>");

    // Adding a folder twice does not change the order.
    ScratchDir other;
    other.Write("data/Objects/axes.vtd", "y");
    VornSearchPathAddDir(other.Dir().c_str());
    VornSearchPathAddDir(dir.Dir().c_str());
    // If adding dir again moved it to the end, the copy in other would be found instead.
    EXPECT_EQ(Find("data/Objects/axes.vtd"), file);
}

TEST(SearchPath, ResultLongerThanTheCallersBufferIsReportedNotTruncated)
{
    ScratchDir dir;
    SearchPathReset reset;
    std::string deep = dir.Dir();
    // Stops at 600 characters or a little more, which is past the 511 limit, while each single
    // folder name stays short enough for the file system.
    while (deep.size() < 600)
        deep += "/a-rather-long-folder-name";
    std::filesystem::create_directories(deep);
    std::ofstream(deep + "/f.txt") << "x";
    VornSearchPathAddDir(deep.c_str());

    CapturedMessages messages;
    char full[600];
    // The filler shows whether a refused lookup leaves the caller's buffer alone.
    std::memset(full, '#', sizeof(full));
    EXPECT_EQ(searchpath("f.txt", full), nullptr);
    EXPECT_EQ(full[0], '#');
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_NE(messages.Messages[0].find("longer than 511"), std::string::npos);

    // A later folder with a short enough path still serves the name.
    dir.Write("f.txt", "y");
    VornSearchPathAddDir(dir.Dir().c_str());
    EXPECT_EQ(Find("f.txt"), dir.Path("f.txt"));
}

TEST(SearchPath, WideVersionFindsNonAsciiNames)
{
    ScratchDir dir;
    SearchPathReset reset;
    // The bytes C3 A8 are the UTF-8 form of U+00E8, the character put into the wide name below.
    dir.Write("mod\xC3\xA8le.vtd", "x");
    VornSearchPathAddDir(dir.Dir().c_str());

    wchar_t full[512];
    std::wstring name = std::wstring(L"mod") + wchar_t(0xE8) + L"le.vtd";
    // On success the return value is the caller's own buffer.
    ASSERT_EQ(searchpathW(name.c_str(), full), full);
    wchar_t *expected = VornAscii2WChar(dir.Path("mod\xC3\xA8le.vtd").c_str());
    EXPECT_EQ(std::wstring(full), std::wstring(expected));
    VornFree(expected);
    EXPECT_EQ(searchpathW(L"absent.vtd", full), nullptr);
}
