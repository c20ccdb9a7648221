// Replacing a file through a new one made beside it, so that a full disk, a
// crash or a file swapped in meanwhile never costs the previous file.
#include "misc_file_replace.h"
#include "common/exception_guard.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

struct VornFileReplaceStruct {
    std::string Target;
    std::string Folder;  // the private folder; empty when writing in place
    std::string NewFile; // Folder + the target's file name
    int Fd = -1;
    // The private folder, open and locked while the replacement lives: a
    // folder whose lock is free was left by a save that never ended.
    int FolderFd = -1;
    int Failure = 0;
    bool ByName = false;
    bool TargetExisted = false;
    dev_t TargetDev = 0;
    ino_t TargetIno = 0;
};

namespace {

size_t ReplaceNameStart(const std::string &Path)
{
    const size_t slash = Path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

bool SameInode(const struct stat &A, const struct stat &B)
{
    return A.st_dev == B.st_dev && A.st_ino == B.st_ino;
}

// A symbolic link as target stands for the file it points to.
std::string ResolvedTarget(const char *FileName)
{
    struct stat status;
    if (lstat(FileName, &status) == 0 && S_ISLNK(status.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(FileName, resolved) != nullptr)
            return resolved;
    }
    return FileName;
}

void SyncFolderOf(const std::string &Path)
{
    const size_t start = ReplaceNameStart(Path);
    const std::string folder = start == 0 ? "." : Path.substr(0, start);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

void Release(VornFileReplaceStruct *R)
{
    // Only this process's user can write into the private folder, so what it
    // holds is ours to remove.
    if (!R->NewFile.empty())
        unlink(R->NewFile.c_str());
    if (!R->Folder.empty())
        rmdir(R->Folder.c_str());
    if (R->Fd >= 0)
        close(R->Fd);
    if (R->FolderFd >= 0)
        close(R->FolderFd); // the lock goes with it
    delete R;
}

constexpr char kNewMark[] = ".new-";
constexpr size_t kNewMarkLength = sizeof(kNewMark) - 1;
constexpr size_t kRandomLength = 6; // mkdtemp's XXXXXX

// The target's file name of a private folder's name ".<name>.new-XXXXXX", or
// "" when Entry is not one.
std::string TargetOfFolder(const char *Entry)
{
    const size_t length = std::strlen(Entry);
    const size_t tail = kNewMarkLength + kRandomLength;
    if (Entry[0] != '.' || length < 2 + tail ||
        std::strncmp(Entry + length - tail, kNewMark, kNewMarkLength) != 0)
        return std::string();
    return std::string(Entry + 1, length - 1 - tail);
}

// Removes a private folder (open as Fd, locked by the caller): the new file in
// it and the folders of replacements made inside it by a writer by name.
// Anything else stays, and so does the folder then.
void RemoveFolderContents(int Fd)
{
    const int listFd = dup(Fd);
    DIR *dir = listFd >= 0 ? fdopendir(listFd) : nullptr;
    if (dir == nullptr) {
        if (listFd >= 0)
            close(listFd);
        return;
    }
    std::vector<std::string> files, folders;
    while (const dirent *entry = readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat status;
        if (name == "." || name == ".." ||
            fstatat(Fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(status.st_mode))
            files.push_back(name);
        else if (S_ISDIR(status.st_mode) && !TargetOfFolder(name.c_str()).empty())
            folders.push_back(name);
    }
    closedir(dir);
    for (const std::string &name : files)
        unlinkat(Fd, name.c_str(), 0);
    for (const std::string &name : folders) {
        const int inner = openat(Fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner < 0)
            continue;
        RemoveFolderContents(inner);
        close(inner);
        unlinkat(Fd, name.c_str(), AT_REMOVEDIR);
    }
}

// Removes the private folders in Folder that saves of Name (of any target
// when Name is empty) left behind: folders of this user whose lock is free.
int SweepFolder(const std::string &Folder, const std::string &Name)
{
    const int folderFd = open(Folder.empty() ? "." : Folder.c_str(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return 0;
    std::vector<std::string> candidates;
    const int listFd = dup(folderFd);
    if (DIR *dir = listFd >= 0 ? fdopendir(listFd) : nullptr) {
        while (const dirent *entry = readdir(dir)) {
            const std::string target = TargetOfFolder(entry->d_name);
            if (!target.empty() && (Name.empty() || target == Name))
                candidates.push_back(entry->d_name);
        }
        closedir(dir);
    } else if (listFd >= 0) {
        close(listFd);
    }
    int removed = 0;
    for (const std::string &name : candidates) {
        const int fd = openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat status;
        // Another user's folder, or a save still under way, is not ours to take.
        if (fstat(fd, &status) != 0 || status.st_uid != geteuid() ||
            flock(fd, LOCK_EX | LOCK_NB) != 0) {
            close(fd);
            continue;
        }
        RemoveFolderContents(fd);
        close(fd);
        if (unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) == 0)
            ++removed;
    }
    close(folderFd);
    return removed;
}

int OpenInPlace(VornFileReplaceStruct *R)
{
    R->Fd = open(R->Target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    return R->Fd >= 0 ? 0 : errno;
}

int OpenNewFile(VornFileReplaceStruct *R, mode_t Mode)
{
    const size_t start = ReplaceNameStart(R->Target);
    const std::string folderOf = R->Target.substr(0, start);
    // What interrupted saves of this target left behind goes first; a sweep
    // that cannot run costs the save nothing.
    try {
        SweepFolder(folderOf, R->Target.substr(start));
    } catch (const std::bad_alloc &) {
    }
    const std::string pattern =
        folderOf + "." + R->Target.substr(start) + kNewMark + std::string(kRandomLength, 'X');
    // A sweep of another process may take a folder in the moment between
    // its making and its locking: then a new one is made.
    constexpr int kTries = 8;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        std::vector<char> folder(pattern.begin(), pattern.end());
        folder.push_back('\0');
        if (mkdtemp(folder.data()) == nullptr)
            return errno;
        const int folderFd = open(folder.data(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folderFd < 0) {
            const int error = errno;
            if (error == ENOENT)
                continue; // swept away before the lock
            rmdir(folder.data());
            return error;
        }
        // Taken by a sweep: a new folder. A file system without locks saves
        // unlocked (its sweeps cannot lock either, so they take nothing).
        if (flock(folderFd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            close(folderFd);
            continue;
        }
        const std::string name = std::string(folder.data()) + "/" + R->Target.substr(start);
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, Mode);
        if (fd < 0) {
            const int error = errno;
            close(folderFd);
            if (error == ENOENT)
                continue; // swept away before the lock
            rmdir(folder.data());
            return error;
        }
        R->Folder = folder.data();
        R->FolderFd = folderFd;
        R->Fd = fd;
        R->NewFile = name;
        return 0;
    }
    return EAGAIN;
}

// The file the commit puts in place: the one on the descriptor, or, for a
// writer by name, whatever regular file the new name holds now.
int NewFileReady(VornFileReplaceStruct *R, struct stat &Written)
{
    struct stat named, open;
    if (lstat(R->NewFile.c_str(), &named) != 0)
        return errno == ENOENT ? EEXIST : errno;
    if (!S_ISREG(named.st_mode) || fstat(R->Fd, &open) != 0)
        return EEXIST;
    if (!SameInode(named, open)) {
        if (!R->ByName)
            return EEXIST;
        const int fd = ::open(R->NewFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return errno;
        close(R->Fd);
        R->Fd = fd;
        if (fstat(R->Fd, &open) != 0 || !SameInode(named, open))
            return EEXIST;
    }
    if (fsync(R->Fd) != 0)
        return errno;
    Written = open;
    return 0;
}

} // namespace

extern "C" {

VornFileReplaceStruct *VornFileReplaceOpen(const char *FileName)
try {
    if (FileName == nullptr || *FileName == '\0') {
        errno = EINVAL;
        return nullptr;
    }
    VornFileReplaceStruct *r = new (std::nothrow) VornFileReplaceStruct;
    if (r == nullptr) {
        errno = ENOMEM;
        return nullptr;
    }
    int error = 0;
    try {
        r->Target = ResolvedTarget(FileName);
        struct stat status;
        mode_t mode = 0666;
        if (stat(r->Target.c_str(), &status) == 0) {
            r->TargetExisted = true;
            r->TargetDev = status.st_dev;
            r->TargetIno = status.st_ino;
            mode = status.st_mode & 07777;
        }
        error = r->TargetExisted && !S_ISREG(status.st_mode) ? OpenInPlace(r) : OpenNewFile(r, mode);
        // An existing file's mode is kept exactly (the umask applied to the new one).
        if (error == 0 && r->TargetExisted && !r->NewFile.empty())
            fchmod(r->Fd, mode);
    } catch (...) {
        error = ENOMEM;
    }
    if (error != 0) {
        Release(r);
        errno = error;
        return nullptr;
    }
    return r;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

int VornFileReplaceFd(const VornFileReplaceStruct *R) { return R != nullptr ? R->Fd : -1; }

const char *VornFileReplaceTempName(VornFileReplaceStruct *R)
{
    if (R == nullptr)
        return nullptr;
    R->ByName = true;
    return R->NewFile.empty() ? R->Target.c_str() : R->NewFile.c_str();
}

void VornFileReplaceFail(VornFileReplaceStruct *R, int Errno)
{
    if (R != nullptr && R->Failure == 0)
        R->Failure = Errno != 0 ? Errno : EIO;
}

int VornFileReplaceCommit(VornFileReplaceStruct *R)
try {
    if (R == nullptr)
        return EINVAL;
    int result = R->Failure;
    if (R->NewFile.empty()) {
        // Devices and pipes written in place cannot be synced.
        if (result == 0 && fsync(R->Fd) != 0 && errno != EINVAL && errno != EROFS)
            result = errno;
        if (result == 0) {
            if (close(R->Fd) != 0)
                result = errno;
            R->Fd = -1;
        }
        Release(R);
        return result;
    }
    struct stat written {};
    if (result == 0)
        result = NewFileReady(R, written);
    if (result == 0) {
        struct stat now;
        const bool there = stat(R->Target.c_str(), &now) == 0;
        const bool unchanged = R->TargetExisted ? there && now.st_dev == R->TargetDev &&
                                                      now.st_ino == R->TargetIno
                                                : !there;
        if (!unchanged)
            result = EEXIST;
    }
    if (result == 0 && rename(R->NewFile.c_str(), R->Target.c_str()) != 0)
        result = errno;
    if (result != 0) {
        Release(R);
        return result;
    }
    R->NewFile.clear();
    struct stat arrived;
    if (stat(R->Target.c_str(), &arrived) != 0 || !SameInode(arrived, written))
        result = EEXIST;
    SyncFolderOf(R->Target);
    Release(R);
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return ENOMEM; // never 0: that is success
}

void VornFileReplaceAbandon(VornFileReplaceStruct *R)
{
    if (R != nullptr)
        Release(R);
}

int VornFileReplaceWhole(const char *FileName, const void *Data, size_t Size)
try {
    VornFileReplaceStruct *r = VornFileReplaceOpen(FileName);
    if (r == nullptr)
        return errno != 0 ? errno : EIO;
    const int fd = VornFileReplaceFd(r);
    const char *bytes = static_cast<const char *>(Data);
    for (size_t done = 0; done < Size;) {
        const ssize_t n = write(fd, bytes + done, Size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            VornFileReplaceFail(r, n < 0 ? errno : EIO);
            break;
        }
        done += static_cast<size_t>(n);
    }
    return VornFileReplaceCommit(r);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return ENOMEM;
}

int VornFileReplaceSweep(const char *Folder)
try {
    return SweepFolder(Folder != nullptr ? Folder : "", std::string());
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return 0;
}

const char *VornFileReplaceDescribe(int Reason)
{
    if (Reason == EEXIST)
        return "the file or its new copy was replaced while saving";
    return std::strerror(Reason);
}

} // extern "C"
