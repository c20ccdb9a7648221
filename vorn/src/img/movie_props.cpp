// A movie's frame size and frame count, without decoding its frames.
#include <climits>
#include <string>

#include "common/exception_guard.h"
#include "common/image/image.h"
#include "img_movie.h"

extern "C" {

// Reads a movie's width, height and frame count through ReadMovieSize and hands back those the
// caller asked for. Each output may be null, and none is written unless the read succeeded.
VornBType VrnMovieGetMovieProps(const char *FileName, int *Width, int *Height, int *FrameCount)
try {
    if (FileName == nullptr || *FileName == '\0') {
        VornWarningMsgPrintf("VrnMovieGetMovieProps: no file name.\n");
        return FALSE;
    }
    int width = 0, height = 0;
    long long frames = 0;
    std::string error;
    if (!vorn::image::ReadMovieSize(FileName, width, height, frames, error)) {
        VornWarningMsgPrintf("VrnMovieGetMovieProps: movie \"%s\": %s.\n", FileName, error.c_str());
        return FALSE;
    }
    if (Width != nullptr)
        *Width = width;
    if (Height != nullptr)
        *Height = height;
    // The count is held at INT_MAX, so 3000000000 frames come back as 2147483647 and not as a
    // wrapped number.
    if (FrameCount != nullptr)
        *FrameCount = frames > INT_MAX ? INT_MAX : static_cast<int>(frames);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
