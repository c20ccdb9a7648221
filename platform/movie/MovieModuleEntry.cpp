// The entries of the movie reader module: the FFmpeg-backed reader behind
// three C names the loader (MovieModule.cpp) looks up.
#include "MovieModule.h"

#define KELMO_MOVIE_EXPORT extern "C" __attribute__((visibility("default")))

KELMO_MOVIE_EXPORT int KelmoMovieModuleVersion()
{
    return movie::module::kVersion;
}

KELMO_MOVIE_EXPORT bool KelmoMovieReadProps(const char *Path, movie::MovieProps &Props,
                                            std::string &Error, const movie::MovieLimits &Limits)
{
    return movie::ReadMovieProps(Path, Props, Error, Limits);
}

KELMO_MOVIE_EXPORT bool KelmoMovieReadFrames(const char *Path, std::vector<movie::MovieFrame> &Frames,
                                             std::string &Error, const movie::MovieLimits &Limits)
{
    return movie::ReadMovieFrames(Path, Frames, Error, Limits);
}
