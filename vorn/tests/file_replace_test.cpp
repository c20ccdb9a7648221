// Saving over an existing file: whatever goes wrong during the save (a full
// disk, the target or the new file swapped meanwhile), the previous file stays
// byte-identical, the failure is reported with its reason, and nothing is left
// behind in the folder.
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files_samples.h"
#include "img.h"
#include "misc_file_replace.h"
#include "misc_test_support.h"
#include "vp_test_support.h"

namespace {

const char *const kPrevious = "previous content\n";

std::string ReadBytes(const std::string &Path)
{
    std::ifstream in(Path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> FolderEntries(const std::string &Dir)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(Dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The file being written while the save is under way, found in the folder.
std::string NewFileOf(const std::string &Dir, const std::string &Name)
{
    for (const auto &entry : std::filesystem::directory_iterator(Dir))
        if (entry.path().filename().string().rfind("." + Name + ".new-", 0) == 0)
            return entry.path().string() + "/" + Name;
    return std::string();
}

// A list of numbers large enough to need many writes.
VPObjectStruct *LargeObject()
{
    VPObjectStruct *list = VPGenListObject("big", nullptr, nullptr);
    for (int i = 0; i < 5000; ++i)
        VPListObjectAppend(list, vp_test::Num(i + 0.125));
    return list;
}

class FileReplace : public ::testing::Test {
protected:
    vorn_test::ScratchDir dir;
    vp_test::ReportRecorder reports;
};

} // namespace

TEST_F(FileReplace, ASuccessfulSaveReplacesTheFileKeepsItsModeAndLeavesNothingBehind)
{
    const std::string target = dir.Write("scene.vtd", kPrevious);
    chmod(target.c_str(), 0640);
    files_test::Obj number(vp_test::Num(7, "seven"));
    ASSERT_TRUE(VPPutObjectToFile3(target.c_str(), number.get(), 0));
    EXPECT_NE(ReadBytes(target).find("seven"), std::string::npos);
    struct stat status;
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(FolderEntries(dir.Dir()), std::vector<std::string>{"scene.vtd"});
}

TEST_F(FileReplace, AFullDiskKeepsThePreviousFileForEveryWriter)
{
    // Each writer runs in a child whose file size is capped: the save runs
    // out of room part way, as on a full disk.
    const std::string target = dir.Write("scene.vtd", kPrevious);
    const std::string targetGz = dir.Write("scene.vtd.gz", kPrevious);
    struct Case {
        const char *Name;
        std::function<bool()> Save;
    };
    const std::vector<Case> cases = {
        {"whole file", [&] {
             files_test::Obj big(LargeObject());
             return VPPutObjectToFile3(target.c_str(), big.get(), 0) != FALSE;
         }},
        {"compressed file", [&] {
             files_test::Obj big(LargeObject());
             return VPPutObjectToFile3(targetGz.c_str(), big.get(), 0) != FALSE;
         }},
        {"stream", [&] {
             files_test::Obj big(LargeObject());
             const int handle = VPOpenDataFile(target.c_str(), FALSE, FALSE);
             const bool put = handle >= 0 && VPPutObjectToHandler(handle, big.get()) != FALSE;
             VPCloseStream(handle, TRUE);
             return put && VPHasError() == nullptr;
         }},
        {"image", [&] {
             VrnImgWriterStruct *writer =
                 VrnImgWriteOpenFile(nullptr, target.c_str(), VRN_IMG_TYPE_PPM, 0, 200, 200);
             if (writer == nullptr)
                 return false;
             const std::vector<unsigned char> row(600, 128);
             for (int y = 0; y < 200; ++y)
                 VrnImgWritePutLine(writer, nullptr, row.data());
             return VrnImgWriteCloseFile(writer) != 0;
         }},
    };
    for (const Case &c : cases) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit = {4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
            _exit(c.Save() ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << c.Name;
        EXPECT_EQ(WEXITSTATUS(status), 3) << c.Name << ": the save reported success";
        EXPECT_EQ(ReadBytes(target), kPrevious) << c.Name;
        EXPECT_EQ(ReadBytes(targetGz), kPrevious) << c.Name;
        EXPECT_EQ(FolderEntries(dir.Dir()), (std::vector<std::string>{"scene.vtd", "scene.vtd.gz"}))
            << c.Name;
    }
}

TEST_F(FileReplace, AFileSwappedInDuringTheSaveIsNeitherOverwrittenNorTakenForTheSave)
{
    struct Case {
        const char *Name;
        // Done while the stream is open; returns what the target must hold after.
        std::function<std::string(const std::string &Target)> Meddle;
    };
    const std::vector<Case> cases = {
        {"target replaced", [&](const std::string &Target) {
             const std::string other = dir.Write("other", "someone else's file\n");
             EXPECT_EQ(rename(other.c_str(), Target.c_str()), 0);
             return std::string("someone else's file\n");
         }},
        {"new file replaced", [&](const std::string &Target) {
             const std::string fresh = NewFileOf(dir.Dir(), "scene.vtd");
             EXPECT_FALSE(fresh.empty());
             const std::string other = dir.Write("other", "swapped in\n");
             EXPECT_EQ(rename(other.c_str(), fresh.c_str()), 0);
             (void)Target;
             return std::string(kPrevious);
         }},
        {"target removed", [&](const std::string &Target) {
             EXPECT_EQ(unlink(Target.c_str()), 0);
             return std::string();
         }},
    };
    for (const Case &c : cases) {
        const std::string target = dir.Write("scene.vtd", kPrevious);
        const int handle = VPOpenDataFile(target.c_str(), FALSE, FALSE);
        ASSERT_GE(handle, 0) << c.Name;
        files_test::Obj number(vp_test::Num(7, "seven"));
        ASSERT_TRUE(VPPutObjectToHandler(handle, number.get())) << c.Name;
        const std::string expected = c.Meddle(target);
        VPCloseStream(handle, TRUE);
        ASSERT_NE(VPHasError(), nullptr) << c.Name << ": the save reported success";
        EXPECT_NE(std::string(VPHasError()).find("replaced while saving"), std::string::npos)
            << VPHasError();
        EXPECT_EQ(ReadBytes(target), expected) << c.Name;
        EXPECT_TRUE(NewFileOf(dir.Dir(), "scene.vtd").empty()) << c.Name << ": left behind";
        std::filesystem::remove(target);
    }
}

TEST_F(FileReplace, AWriterByNameMayReplaceItsNewFileAndAFailedWriterKeepsTheTarget)
{
    const std::string target = dir.Write("shot.txt", kPrevious);
    // A writer that saves by name through its own replacement (as the kernel's
    // writers now do) still lands in the target.
    VornFileReplaceStruct *outer = VornFileReplaceOpen(target.c_str());
    ASSERT_NE(outer, nullptr);
    const std::string name = VornFileReplaceTempName(outer);
    EXPECT_EQ(std::filesystem::path(name).filename(), "shot.txt");
    files_test::Obj number(vp_test::Num(9, "nine"));
    ASSERT_TRUE(VPPutObjectToFile3(name.c_str(), number.get(), 0));
    EXPECT_EQ(VornFileReplaceCommit(outer), 0);
    EXPECT_NE(ReadBytes(target).find("nine"), std::string::npos);

    VornFileReplaceStruct *failed = VornFileReplaceOpen(target.c_str());
    ASSERT_NE(failed, nullptr);
    ASSERT_EQ(write(VornFileReplaceFd(failed), "half", 4), 4);
    VornFileReplaceFail(failed, ENOSPC);
    EXPECT_EQ(VornFileReplaceCommit(failed), ENOSPC);
    EXPECT_NE(ReadBytes(target).find("nine"), std::string::npos);
    EXPECT_EQ(FolderEntries(dir.Dir()), std::vector<std::string>{"shot.txt"});
}

TEST_F(FileReplace, ADeviceIsWrittenInPlace)
{
    files_test::Obj number(vp_test::Num(7, "seven"));
    EXPECT_TRUE(VPPutObjectToFile3("/dev/null", number.get(), 0));
    struct stat status;
    ASSERT_EQ(stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
}

namespace {

// A replacement of Target opened and written in a child that then ends
// without committing, as a save killed part way.
void KilledSave(const std::string &Target)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        VornFileReplaceStruct *r = VornFileReplaceOpen(Target.c_str());
        if (r != nullptr && write(VornFileReplaceFd(r), "half", 4) == 4)
            _exit(0);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

size_t NewFolders(const std::string &Dir)
{
    size_t count = 0;
    for (const std::string &name : FolderEntries(Dir))
        count += name.find(".new-") != std::string::npos ? 1 : 0;
    return count;
}

} // namespace

TEST_F(FileReplace, AKilledSavesFolderGoesAtTheNextSaveOrASweepAndALiveOneStays)
{
    const std::string target = dir.Write("scene.vtd", kPrevious);
    KilledSave(target);
    ASSERT_EQ(NewFolders(dir.Dir()), 1u);
    // Killed again: its folder took the place of the first, not one more.
    KilledSave(target);
    ASSERT_EQ(NewFolders(dir.Dir()), 1u);
    EXPECT_EQ(ReadBytes(target), kPrevious);
    const std::string killed = NewFileOf(dir.Dir(), "scene.vtd");

    // The next save of the file takes it; its own folder lives on while it writes.
    VornFileReplaceStruct *live = VornFileReplaceOpen(target.c_str());
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(NewFolders(dir.Dir()), 1u);
    EXPECT_NE(NewFileOf(dir.Dir(), "scene.vtd"), killed);

    // A sweep of the folder takes the killed saves of any file, not the live one.
    const std::string other = dir.Write("other.vtd", kPrevious);
    KilledSave(other);
    ASSERT_EQ(NewFolders(dir.Dir()), 2u);
    EXPECT_EQ(VornFileReplaceSweep(dir.Dir().c_str()), 1);
    EXPECT_EQ(NewFolders(dir.Dir()), 1u);
    // Nor does another save of the same file take it: two saves under way.
    VornFileReplaceStruct *second = VornFileReplaceOpen(target.c_str());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(NewFolders(dir.Dir()), 2u);
    VornFileReplaceAbandon(second);

    ASSERT_EQ(write(VornFileReplaceFd(live), "new\n", 4), 4);
    EXPECT_EQ(VornFileReplaceCommit(live), 0);
    EXPECT_EQ(ReadBytes(target), "new\n");
    EXPECT_EQ(FolderEntries(dir.Dir()), (std::vector<std::string>{"other.vtd", "scene.vtd"}));
}

TEST_F(FileReplace, AWholeBufferIsWrittenOrTheTargetKept)
{
    const std::string target = dir.Write("notes.txt", kPrevious);
    const std::string text(100000, 'x');
    EXPECT_EQ(VornFileReplaceWhole(target.c_str(), text.data(), text.size()), 0);
    EXPECT_EQ(ReadBytes(target), text);
    EXPECT_EQ(VornFileReplaceWhole((dir.Dir() + "/no/such/folder/x").c_str(), "a", 1), ENOENT);

    // Out of room part way (the file size capped in a child): the reason,
    // and the file as it was.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit = {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(VornFileReplaceWhole(target.c_str(), text.data(), text.size()) == EFBIG ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadBytes(target), text);
    EXPECT_EQ(FolderEntries(dir.Dir()), std::vector<std::string>{"notes.txt"});
}
