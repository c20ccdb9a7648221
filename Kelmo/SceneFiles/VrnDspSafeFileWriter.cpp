/*
 * Replaces a file only once its new content is complete. The constructor opens a replacement
 * beside the target and a stream onto it; content arrives through that stream or, after
 * NameForWriters has closed it, through a writer that opens the file by name. Commit closes what
 * is open, sets the old file aside under a pending name, puts the new one in place and only then
 * renames the pending file to the backup. A null Replacement marks a writer that failed to open or
 * is finished, and the destructor abandons one that was not committed.
 */
#include "VrnDspSafeFileWriter.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <set>
#include <unistd.h>
#include <vector>

#include "VrnDspLog.h"

namespace
{

// Gives 0 for a name without folders, and for "/a/b.txt" gives 3, the index of the 'b'.
size_t FileNameStart(const std::string &Path)
{
    const size_t slash = Path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

bool CopyFile(const std::string &From, const std::string &To)
{
    FILE *in = std::fopen(From.c_str(), "rb");
    if (in == nullptr)
        return false;
    FILE *out = std::fopen(To.c_str(), "wb");
    if (out == nullptr) {
        std::fclose(in);
        return false;
    }
    std::vector<char> buffer(1 << 16);
    bool ok = true;
    size_t got = 0;
    while (ok && (got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0)
        ok = std::fwrite(buffer.data(), 1, got, out) == got;
    // A short read looks like the end of the file, so the input's error flag is tested as well.
    // The sync makes the copy reach the disk before the caller relies on it.
    ok = ok && !std::ferror(in) && std::fflush(out) == 0 && fsync(fileno(out)) == 0;
    std::fclose(in);
    // The close stands first in the condition so that it happens even after an earlier error.
    ok = std::fclose(out) == 0 && ok;
    if (!ok)
        unlink(To.c_str());
    return ok;
}

} // namespace

std::string VrnDspBackupPath(const std::string &Path)
{
    const size_t start = FileNameStart(Path);
    const size_t dot = Path.rfind('.');
    // A dot at or before the start of the name is no extension: "/a.b/c" gives "/a.b/c.bak" and
    // "/a/.conf" gives "/a/.conf.bak", while "/a/x.tar.gz" gives "/a/x.tar.bak".
    if (dot == std::string::npos || dot <= start)
        return Path + ".bak";
    return Path.substr(0, dot) + ".bak";
}

int VrnDspSweepInterruptedSaves(const std::vector<std::string> &Files)
{
    std::set<std::string> folders;
    for (const std::string &file : Files) {
        const size_t start = FileNameStart(file);
        // A bare name stands for the current folder, and a file directly under the root for "/",
        // where cutting off the slash would leave an empty path.
        if (!file.empty())
            folders.insert(start == 0 ? "." : start == 1 ? "/" : file.substr(0, start - 1));
    }
    int removed = 0;
    for (const std::string &folder : folders) {
        const int here = VornFileReplaceSweep(folder.c_str());
        if (here > 0)
            KelmoLogInfoPrintf("Removed %d unfinished save%s in \"%s\".\n", here,
                               here == 1 ? "" : "s", folder.c_str());
        removed += here;
    }
    return removed;
}

VrnDspSafeFileWriter::VrnDspSafeFileWriter(const std::string &Path) : Target(Path)
{
    Replacement = VornFileReplaceOpen(Path.c_str());
    if (Replacement == nullptr) {
        KelmoLogErrPrintf("Cannot write \"%s\" (%s).\n", Path.c_str(), std::strerror(errno));
        return;
    }
    // The stream gets a descriptor of its own; the replacement keeps its one
    // for the commit.
    const int fd = dup(VornFileReplaceFd(Replacement));
    Stream = fd >= 0 ? fdopen(fd, "w") : nullptr;
    if (Stream == nullptr) {
        KelmoLogErrPrintf("Cannot write \"%s\" (%s).\n", Path.c_str(), std::strerror(errno));
        if (fd >= 0)
            close(fd);
        VornFileReplaceAbandon(Replacement);
        Replacement = nullptr;
    }
}

VrnDspSafeFileWriter::~VrnDspSafeFileWriter()
{
    // The stream is closed before the replacement is abandoned. After a commit both pointers are
    // null and nothing happens.
    if (Stream != nullptr)
        std::fclose(Stream);
    if (Replacement != nullptr)
        VornFileReplaceAbandon(Replacement);
}

bool VrnDspSafeFileWriter::CloseStream()
{
    // A stream already closed by NameForWriters counts as success, so Commit can follow it.
    if (Stream == nullptr)
        return true;
    bool ok = std::fflush(Stream) == 0 && !std::ferror(Stream);
    const int savedErrno = errno;
    ok = std::fclose(Stream) == 0 && ok;
    Stream = nullptr;
    // NameForWriters ignores the result of this method, so the failure is also recorded in the
    // replacement itself.
    if (!ok && Replacement != nullptr)
        VornFileReplaceFail(Replacement, errno != 0 ? errno : savedErrno);
    return ok;
}

std::string VrnDspSafeFileWriter::NameForWriters()
{
    CloseStream();
    return Replacement != nullptr ? VornFileReplaceTempName(Replacement) : Target;
}

bool VrnDspSafeFileWriter::Commit(const std::string &Backup)
{
    if (Replacement == nullptr)
        return false;
    // Cleared so that a value left by some earlier call is not reported as the reason; if none is
    // set, EIO stands in.
    errno = 0;
    if (!CloseStream()) {
        const int reason = errno != 0 ? errno : EIO;
        VornFileReplaceAbandon(Replacement);
        Replacement = nullptr;
        KelmoLogErrPrintf("Failed to write file \"%s\" (%s). The previous file is kept.\n",
                          Target.c_str(), std::strerror(reason));
        return false;
    }
    // The old file is kept under a name of its own first; it becomes the
    // backup only once the new file is in place, so a commit that fails
    // leaves both the target and the previous backup as they were.
    struct stat status;
    std::string pending;
    // lstat does not follow links, so a target that is a symbolic link gets no backup.
    if (!Backup.empty() && Backup != Target && lstat(Target.c_str(), &status) == 0 &&
        S_ISREG(status.st_mode)) {
        pending = Backup + ".pending";
        // What stands at the backup's name must be a file the backup can replace.
        struct stat backup;
        const bool replaceable =
            lstat(Backup.c_str(), &backup) != 0 ? errno == ENOENT : !S_ISDIR(backup.st_mode);
        if (!replaceable)
            errno = EISDIR;
        // A pending file left from earlier is removed first, because link fails when the new name
        // exists.
        const bool cleared = replaceable && (unlink(pending.c_str()) == 0 || errno == ENOENT);
        // A hard link keeps the old content without copying it; the copy is for file systems that
        // refuse links.
        if (!cleared ||
            (link(Target.c_str(), pending.c_str()) != 0 && !CopyFile(Target, pending))) {
            KelmoLogErrPrintf("Cannot keep the backup \"%s\" (%s). \"%s\" was not saved.\n",
                              Backup.c_str(), std::strerror(errno), Target.c_str());
            VornFileReplaceAbandon(Replacement);
            Replacement = nullptr;
            return false;
        }
    }
    const int reason = VornFileReplaceCommit(Replacement);
    Replacement = nullptr;
    if (reason != 0) {
        if (!pending.empty())
            unlink(pending.c_str());
        KelmoLogErrPrintf("Failed to write file \"%s\" (%s). The previous file is kept.\n",
                          Target.c_str(), VornFileReplaceDescribe(reason));
        return false;
    }
    // The new file is already in place, so a backup that fails here is logged and the save still
    // counts as done.
    if (!pending.empty() && rename(pending.c_str(), Backup.c_str()) != 0) {
        KelmoLogErrPrintf("Saved \"%s\", but cannot keep the backup \"%s\" (%s).\n",
                          Target.c_str(), Backup.c_str(), std::strerror(errno));
        unlink(pending.c_str());
    }
    return true;
}
