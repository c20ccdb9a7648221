/* Movies read for movie textures: their frame size and frame count (the
 * Img family). */
#ifndef VORN_IMG_MOVIE_H
#define VORN_IMG_MOVIE_H

#include "img.h"

VORN_EXTERN_C_BEGIN

/* The frame size and the number of frames of the movie FileName: an
 * animated GIF, or any container and codec FFmpeg reads (AVI, MPEG, MP4,
 * WMV, MKV ...), known by the file's contents. The frame count is the
 * container's, else the video packets counted. Any output pointer may be
 * null. FALSE, reported through the warning handler with the reason, for a
 * missing, damaged or foreign file or one without video. */
VORN_API VornBType VrnMovieGetMovieProps(const char *FileName, int *Width, int *Height,
                                         int *FrameCount);

VORN_EXTERN_C_END

#endif
