// The movie reader as a module opened on the first movie read: whoever reads
// movies through these calls does not load FFmpeg's libraries (and the many
// more behind them) until a movie is actually read. Same calls and results
// as MovieReader.h; when the module cannot be opened they fail with a reason
// in Error naming the module's file.
#ifndef KELMO_PLATFORM_MOVIE_MODULE_H
#define KELMO_PLATFORM_MOVIE_MODULE_H

#include <string>
#include <vector>

#include "MovieReader.h"

namespace movie::module
{

// The module's file name. It is looked for beside the library or program
// these calls are linked into, then on the loader's search path.
constexpr const char *kFileName = "libKelmoMovieReader.so";

// Bumped whenever the entries' signatures or the records they pass change:
// a module built from another version is refused rather than called.
constexpr int kVersion = 1;

bool ReadMovieProps(const char *Path, MovieProps &Props, std::string &Error,
                    const MovieLimits &Limits = {});
bool ReadMovieFrames(const char *Path, std::vector<MovieFrame> &Frames, std::string &Error,
                     const MovieLimits &Limits = {});

// Opens the module at Path instead from the next read on (empty: back to the
// usual look-up). For tests and for programs that ship the module elsewhere.
void UseModuleFile(const std::string &Path);

} // namespace movie::module

// The module's entries, looked up by these names.
extern "C" {
using KelmoMovieModuleVersionFn = int();
using KelmoMovieReadPropsFn = bool(const char *, movie::MovieProps &, std::string &,
                                   const movie::MovieLimits &);
using KelmoMovieReadFramesFn = bool(const char *, std::vector<movie::MovieFrame> &, std::string &,
                                    const movie::MovieLimits &);
}

#endif
