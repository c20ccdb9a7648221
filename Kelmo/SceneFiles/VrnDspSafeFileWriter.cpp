#include "VrnDspSafeFileWriter.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "VrnDspLog.h"

namespace
{

size_t FileNameStart(const std::string &Path)
{
    const size_t slash = Path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// ".stl", ".vtd.gz": the last suffix of the file name, and the one before it
// when the last is a compression suffix.
std::string FormatSuffix(const std::string &Path)
{
    const size_t start = FileNameStart(Path);
    const size_t dot = Path.rfind('.');
    if (dot == std::string::npos || dot <= start)
        return std::string();
    const std::string last = Path.substr(dot);
    if (strcasecmp(last.c_str(), ".gz") == 0 || strcasecmp(last.c_str(), ".z") == 0) {
        const size_t before = Path.rfind('.', dot - 1);
        if (before != std::string::npos && before > start)
            return Path.substr(before);
    }
    return last;
}

mode_t NewFileMode(const std::string &Target)
{
    struct stat status;
    if (stat(Target.c_str(), &status) == 0)
        return status.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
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
    ok = ok && !std::ferror(in) && std::fflush(out) == 0 && fsync(fileno(out)) == 0;
    std::fclose(in);
    ok = std::fclose(out) == 0 && ok;
    if (!ok)
        unlink(To.c_str());
    return ok;
}

void SyncFolder(const std::string &Path)
{
    const size_t start = FileNameStart(Path);
    const std::string folder = start == 0 ? "." : Path.substr(0, start);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

std::string VrnDspBackupPath(const std::string &Path)
{
    const size_t start = FileNameStart(Path);
    const size_t dot = Path.rfind('.');
    if (dot == std::string::npos || dot <= start)
        return Path + ".bak";
    return Path.substr(0, dot) + ".bak";
}

VrnDspSafeFileWriter::VrnDspSafeFileWriter(const std::string &Path) : Target(Path)
{
    if (Path.empty())
        return;
    struct stat status;
    if (stat(Path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        Stream = std::fopen(Path.c_str(), "w");
        return;
    }
    const size_t start = FileNameStart(Path);
    const std::string suffix = FormatSuffix(Path);
    std::string pattern = Path.substr(0, start) + "." + Path.substr(start) + ".tmp-XXXXXX" + suffix;
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd < 0)
        return;
    Temporary = name.data();
    fchmod(fd, NewFileMode(Path));
    Stream = fdopen(fd, "w");
    if (Stream == nullptr) {
        close(fd);
        unlink(Temporary.c_str());
        Temporary.clear();
    }
}

VrnDspSafeFileWriter::~VrnDspSafeFileWriter()
{
    if (Stream != nullptr)
        std::fclose(Stream);
    if (!Committed && !Temporary.empty())
        unlink(Temporary.c_str());
}

bool VrnDspSafeFileWriter::CloseStream()
{
    if (Stream == nullptr)
        return !StreamFailed;
    bool ok = std::fflush(Stream) == 0 && !std::ferror(Stream);
    // Devices and pipes cannot be synced; a regular file must be.
    if (ok && fsync(fileno(Stream)) != 0 && errno != EINVAL && errno != EROFS)
        ok = false;
    const int savedErrno = errno;
    ok = std::fclose(Stream) == 0 && ok;
    if (!ok && errno == 0)
        errno = savedErrno;
    Stream = nullptr;
    StreamFailed = StreamFailed || !ok;
    return ok;
}

const std::string &VrnDspSafeFileWriter::NameForWriters()
{
    CloseStream();
    return Temporary.empty() ? Target : Temporary;
}

bool VrnDspSafeFileWriter::Commit(const std::string &Backup)
{
    errno = 0;
    if (!CloseStream() || (Temporary.empty() && Target.empty())) {
        KelmoLogErrPrintf("Failed to write file \"%s\" (%s). The previous file is kept.\n",
                          Target.c_str(), std::strerror(errno != 0 ? errno : EIO));
        return false;
    }
    if (Temporary.empty())
        return Committed = true;
    // A writer that opened the file by name wrote it without this stream.
    const int fd = open(Temporary.c_str(), O_RDONLY);
    if (fd < 0 || fsync(fd) != 0) {
        const int error = errno;
        if (fd >= 0)
            close(fd);
        KelmoLogErrPrintf("Failed to write file \"%s\" (%s). The previous file is kept.\n",
                          Target.c_str(), std::strerror(error));
        return false;
    }
    close(fd);

    struct stat status;
    if (!Backup.empty() && Backup != Target && lstat(Target.c_str(), &status) == 0 &&
        S_ISREG(status.st_mode)) {
        const bool removed = unlink(Backup.c_str()) == 0 || errno == ENOENT;
        if (!removed ||
            (link(Target.c_str(), Backup.c_str()) != 0 && !CopyFile(Target, Backup))) {
            KelmoLogErrPrintf("Cannot keep the backup \"%s\" (%s). \"%s\" was not saved.\n",
                              Backup.c_str(), std::strerror(errno), Target.c_str());
            return false;
        }
    }
    if (rename(Temporary.c_str(), Target.c_str()) != 0) {
        KelmoLogErrPrintf("Failed to write file \"%s\" (%s). The previous file is kept.\n",
                          Target.c_str(), std::strerror(errno));
        return false;
    }
    SyncFolder(Target);
    return Committed = true;
}
