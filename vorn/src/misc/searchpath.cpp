// The search path: a relative name is looked for in the current folder, then
// in the executable's folder, then in the folders the program added, in order.
#include "misc.h"
#include "common/exception_guard.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The size the callers give for FullPath (see misc.h).
constexpr size_t kFullPathSize = 512;

std::mutex DirsLock;
std::vector<std::string> AddedDirs;

bool Exists(const std::string &Path)
{
    struct stat info;
    return stat(Path.c_str(), &info) == 0;
}

std::string CurrentDir()
{
    std::string buf(256, '\0');
    while (getcwd(buf.data(), buf.size()) == nullptr) {
        if (errno != ERANGE)
            return std::string();
        buf.resize(buf.size() * 2);
    }
    buf.resize(std::strlen(buf.c_str()));
    return buf;
}

std::string ExecutableDir()
{
    std::string buf(256, '\0');
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0)
            return std::string();
        if (static_cast<size_t>(n) < buf.size()) {
            buf.resize(static_cast<size_t>(n));
            break;
        }
        buf.resize(buf.size() * 2); // possibly truncated: try again larger
    }
    size_t slash = buf.rfind('/');
    return slash == std::string::npos ? std::string() : buf.substr(0, slash);
}

std::string Join(const std::string &Dir, const char *Name)
{
    if (Dir.empty())
        return std::string();
    std::string path = Dir;
    if (path.back() != '/')
        path += '/';
    return path + Name;
}

std::vector<std::string> CandidateDirs()
{
    std::string cwd = CurrentDir();
    std::vector<std::string> dirs{cwd, ExecutableDir()};
    std::lock_guard<std::mutex> lock(DirsLock);
    for (const std::string &dir : AddedDirs)
        dirs.push_back(dir.front() == '/' ? dir : Join(cwd, dir.c_str()));
    return dirs;
}

// Copies Path into FullPath when it fits; a path that does not fit is reported
// and treated as not found, never truncated.
bool Deliver(const std::string &Path, char *FullPath)
{
    if (Path.size() + 1 > kFullPathSize) {
        VornWarningMsgPrintf("searchpath: \"%s\" is longer than %zu characters; ignored\n",
                             Path.c_str(), kFullPathSize - 1);
        return false;
    }
    std::memcpy(FullPath, Path.c_str(), Path.size() + 1);
    return true;
}

} // namespace

extern "C" {

void VornSearchPathAddDir(const char *Dir)
try {
    if (Dir == nullptr || *Dir == '\0')
        return;
    std::lock_guard<std::mutex> lock(DirsLock);
    for (const std::string &known : AddedDirs)
        if (known == Dir)
            return;
    AddedDirs.emplace_back(Dir);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void VornSearchPathClear(void)
{
    std::lock_guard<std::mutex> lock(DirsLock);
    AddedDirs.clear();
}

char *searchpath(const char *Name, char *FullPath)
try {
    if (Name == nullptr || FullPath == nullptr) {
        VornFatalError("searchpath: null argument\n");
        return nullptr;
    }
    if (*Name == '\0')
        return nullptr;
    if (Name[0] == '/')
        return Exists(Name) && Deliver(Name, FullPath) ? FullPath : nullptr;
    for (const std::string &dir : CandidateDirs()) {
        std::string path = Join(dir, Name);
        if (!path.empty() && Exists(path) && Deliver(path, FullPath))
            return FullPath;
    }
    return nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

wchar_t *searchpathW(const wchar_t *Name, wchar_t *FullPath)
try {
    if (Name == nullptr || FullPath == nullptr) {
        VornFatalError("searchpathW: null argument\n");
        return nullptr;
    }
    char *name = VornWChar2Ascii(Name);
    char found[kFullPathSize];
    bool ok = name != nullptr && searchpath(name, found) != nullptr;
    VornFree(name);
    if (!ok)
        return nullptr;
    wchar_t *wide = VornAscii2WChar(found);
    if (wide == nullptr)
        return nullptr;
    // A wide path never has more characters than its UTF-8 bytes, so it fits.
    std::wcscpy(FullPath, wide);
    VornFree(wide);
    return FullPath;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
