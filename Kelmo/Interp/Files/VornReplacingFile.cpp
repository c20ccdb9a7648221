/*
 * Script text goes through a stdio stream on a duplicated descriptor, while the replacement handle
 * keeps its own for the commit. A failure seen by Flush stays in Failure, so Close can report it
 * even when later writes succeed. Close gives up both the stream and the handle and clears both
 * pointers, so a second Close, or the destructor after it, finds nothing to do and returns true.
 */
#include "VornReplacingFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

std::unique_ptr<VornReplacingFile> VornReplacingFile::Open(const std::string &Path,
                                                           std::string &Reason)
{
    VornFileReplaceStruct *replace = VornFileReplaceOpen(Path.c_str());
    if (replace == nullptr) {
        Reason = std::strerror(errno);
        return nullptr;
    }
    // The stream gets a descriptor of its own: closing it leaves the
    // replacement's descriptor to the commit, which checks the file by it.
    const int fd = ::dup(VornFileReplaceFd(replace));
    FILE *stream = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
    if (stream == nullptr) {
        Reason = std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        VornFileReplaceAbandon(replace);
        return nullptr;
    }
    return std::unique_ptr<VornReplacingFile>(new VornReplacingFile(replace, stream));
}

VornReplacingFile::~VornReplacingFile()
{
    std::string ignored; // nobody is left to tell at the program's end
    Close(ignored);
}

void VornReplacingFile::Flush()
{
    // Cleared first so that an old errno is not taken for this failure; if fflush sets none, EIO
    // stands in.
    errno = 0;
    if (File != nullptr && std::fflush(File) != 0 && Failure == 0)
        Failure = errno != 0 ? errno : EIO;
}

bool VornReplacingFile::Close(std::string &Reason)
{
    if (Replace == nullptr)
        return true;
    errno = 0;
    int failure = Failure;
    if ((std::fflush(File) != 0 || std::ferror(File)) && failure == 0)
        failure = errno != 0 ? errno : EIO;
    // fclose runs even after a failed flush, because it releases the stream.
    if (std::fclose(File) != 0 && failure == 0)
        failure = errno != 0 ? errno : EIO;
    File = nullptr;
    if (failure != 0)
        VornFileReplaceFail(Replace, failure);
    const int reason = VornFileReplaceCommit(Replace);
    Replace = nullptr;
    if (reason != 0) {
        Reason = VornFileReplaceDescribe(reason);
        return false;
    }
    return true;
}
