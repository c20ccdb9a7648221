// JPEG compression of RGB images into memory (libjpeg), for the thumbnails
// that scene files carry.
#ifndef VRN_DSP_JPEG_H
#define VRN_DSP_JPEG_H

#include <cstddef>
#include <vector>

#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>

// A Width x Height RGB image (rows top to bottom, 3 bytes per pixel, no row
// padding) as baseline JPEG of the given quality (1 to 100). Empty, with a
// level-2 message, when the image is unusable or the library fails.
std::vector<unsigned char> VrnDspJpegEncodeRGB(const unsigned char *Pixels, int Width, int Height,
                                               int Quality);

// The memory destination that VrnDspJpegEncodeRGB installs: a buffer that
// starts at 1024 bytes and grows by 1024 whenever the library fills it.
// Buffer (malloc'ed, the caller frees it) and Size (the encoded length once
// the compression finished) are the results.
struct VrnDspJpegMemDestination {
    jpeg_destination_mgr Manager; // first: the library sees only this part
    JOCTET *Buffer;
    size_t Size;
};
void VrnDspJpegMemInitDestination(j_compress_ptr Info);
boolean VrnDspJpegMemEmptyOutputBuffer(j_compress_ptr Info);
void VrnDspJpegMemTermDestination(j_compress_ptr Info);

#endif
