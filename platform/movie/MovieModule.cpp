// Opens the movie reader module once, on the first read, and keeps it open
// for the life of the process (a decoder's threads may outlive a read).
#include "MovieModule.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace movie::module
{

namespace
{

struct Entries {
    KelmoMovieReadPropsFn *ReadProps = nullptr;
    KelmoMovieReadFramesFn *ReadFrames = nullptr;
    std::string Error; // why the module could not be used, when it could not
};

std::mutex Lock;
std::string OverridePath;
bool Tried = false;
Entries Loaded;

// The folder of the library or program this file is linked into.
std::string OwnFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&OwnFolder), &info) == 0 || info.dli_fname == nullptr)
        return {};
    const std::string self = info.dli_fname;
    const size_t slash = self.rfind('/');
    return slash == std::string::npos ? std::string() : self.substr(0, slash + 1);
}

std::string DlError()
{
    const char *text = dlerror();
    return text != nullptr ? text : "unknown reason";
}

Entries Open(const std::string &Override)
{
    Entries entries;
    void *handle = nullptr;
    std::string tried;
    if (!Override.empty()) {
        handle = dlopen(Override.c_str(), RTLD_NOW | RTLD_LOCAL);
        tried = Override;
    } else {
        const std::string beside = OwnFolder() + kFileName;
        handle = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
        tried = beside;
        if (handle == nullptr) {
            handle = dlopen(kFileName, RTLD_NOW | RTLD_LOCAL);
            tried += " (nor on the library search path)";
        }
    }
    const std::string what = "movies other than animated GIFs are read by the module " + tried;
    if (handle == nullptr) {
        entries.Error = what + ", which could not be loaded: " + DlError();
        return entries;
    }
    auto *version = reinterpret_cast<KelmoMovieModuleVersionFn *>(dlsym(handle, "KelmoMovieModuleVersion"));
    auto *props = reinterpret_cast<KelmoMovieReadPropsFn *>(dlsym(handle, "KelmoMovieReadProps"));
    auto *frames = reinterpret_cast<KelmoMovieReadFramesFn *>(dlsym(handle, "KelmoMovieReadFrames"));
    if (version == nullptr || props == nullptr || frames == nullptr) {
        entries.Error = what + ", which is not a movie reader module";
        dlclose(handle);
        return entries;
    }
    if (version() != kVersion) {
        entries.Error = what + ", which is of version " + std::to_string(version()) + ", not " +
                        std::to_string(kVersion);
        dlclose(handle);
        return entries;
    }
    entries.ReadProps = props;
    entries.ReadFrames = frames;
    return entries;
}

// The module's entries, opening it on the first call. The handle of a good
// module is never closed; a failure is remembered, so a missing module is
// looked for once and not on every read.
Entries Get()
{
    std::lock_guard<std::mutex> guard(Lock);
    if (!Tried) {
        Loaded = Open(OverridePath);
        Tried = true;
    }
    return Loaded;
}

} // namespace

bool ReadMovieProps(const char *Path, MovieProps &Props, std::string &Error,
                    const MovieLimits &Limits)
{
    const Entries entries = Get();
    if (entries.ReadProps == nullptr) {
        Error = entries.Error;
        return false;
    }
    return entries.ReadProps(Path, Props, Error, Limits);
}

bool ReadMovieFrames(const char *Path, std::vector<MovieFrame> &Frames, std::string &Error,
                     const MovieLimits &Limits)
{
    const Entries entries = Get();
    if (entries.ReadFrames == nullptr) {
        Error = entries.Error;
        return false;
    }
    return entries.ReadFrames(Path, Frames, Error, Limits);
}

void UseModuleFile(const std::string &Path)
{
    std::lock_guard<std::mutex> guard(Lock);
    OverridePath = Path;
    Tried = false;
    Loaded = Entries{};
}

} // namespace movie::module
