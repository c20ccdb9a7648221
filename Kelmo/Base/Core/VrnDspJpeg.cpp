/*
 * Compresses an RGB image with libjpeg into a malloc'ed buffer and hands the result out as a
 * vector. VrnDspJpegEncodeRGB checks the image and owns the buffer, while Compress drives the
 * library, which calls the three destination functions to start, grow and trim that buffer. A
 * library error jumps back into Compress, so the buffer is freed in one place whether or not the
 * encoding succeeded.
 */
#include "VrnDspJpeg.h"

#include <csetjmp>
#include <cstdlib>

#include <jerror.h>

#include "VrnDspLog.h"

namespace
{

constexpr size_t kDestinationStep = 1024;
constexpr int kRgbComponents = 3;

VrnDspJpegMemDestination *DestinationOf(j_compress_ptr Info)
{
    // Valid because Manager is the first member, so both pointers have the same address.
    return reinterpret_cast<VrnDspJpegMemDestination *>(Info->dest);
}

// The library's error handler must not return. It goes back to the
// compression call through the jump buffer below; between the two there are
// only the library's frames and no C++ object to destroy.
struct JpegErrorManager {
    jpeg_error_mgr Standard; // first: the library sees only this part
    std::jmp_buf ReturnPoint;
};

void ReportJpegError(j_common_ptr Info)
{
    char text[JMSG_LENGTH_MAX];
    Info->err->format_message(Info, text);
    KelmoLogErrPrintf("JPEG encoding failed: %s\n", text);
    std::longjmp(reinterpret_cast<JpegErrorManager *>(Info->err)->ReturnPoint, 1);
}

// Replaces the library's own output function, which would write to stderr.
void ReportJpegWarning(j_common_ptr Info)
{
    char text[JMSG_LENGTH_MAX];
    Info->err->format_message(Info, text);
    KelmoLogWarnPrintf("JPEG encoding: %s\n", text);
}

// Runs the compression; false after a library error. Kept free of C++
// objects because the library's errors jump back into it.
bool Compress(jpeg_compress_struct *Info, JpegErrorManager *Errors,
              VrnDspJpegMemDestination *Destination, const unsigned char *Pixels, int Width,
              int Height, int Quality)
{
    // The handlers and the jump target are set before jpeg_create_compress, because creation
    // itself can already report an error.
    Info->err = jpeg_std_error(&Errors->Standard);
    Errors->Standard.error_exit = ReportJpegError;
    Errors->Standard.output_message = ReportJpegWarning;
    // Zero on the direct call, 1 when ReportJpegError jumps back. Destroying the compressor
    // releases the library's memory but not the destination buffer, which the caller frees.
    if (setjmp(Errors->ReturnPoint) != 0) {
        jpeg_destroy_compress(Info);
        return false;
    }
    jpeg_create_compress(Info);
    Destination->Manager.init_destination = VrnDspJpegMemInitDestination;
    Destination->Manager.empty_output_buffer = VrnDspJpegMemEmptyOutputBuffer;
    Destination->Manager.term_destination = VrnDspJpegMemTermDestination;
    // Must be in place before jpeg_start_compress, which calls init_destination.
    Info->dest = &Destination->Manager;
    Info->image_width = static_cast<JDIMENSION>(Width);
    Info->image_height = static_cast<JDIMENSION>(Height);
    Info->input_components = kRgbComponents;
    Info->in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so it has to be set first.
    jpeg_set_defaults(Info);
    jpeg_set_quality(Info, Quality, TRUE);
    jpeg_start_compress(Info, TRUE);
    const size_t rowBytes = static_cast<size_t>(Width) * kRgbComponents;
    // The library advances next_scanline as it takes rows. With a width of 100, rowBytes is 300
    // and row 2 starts at byte 600.
    while (Info->next_scanline < Info->image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(Pixels + Info->next_scanline * rowBytes);
        jpeg_write_scanlines(Info, &row, 1);
    }
    jpeg_finish_compress(Info);
    jpeg_destroy_compress(Info);
    return true;
}

} // namespace

void VrnDspJpegMemInitDestination(j_compress_ptr Info)
{
    VrnDspJpegMemDestination *destination = DestinationOf(Info);
    destination->Buffer = static_cast<JOCTET *>(std::malloc(kDestinationStep));
    if (destination->Buffer == nullptr)
        ERREXIT1(Info, JERR_OUT_OF_MEMORY, 0);
    destination->Size = kDestinationStep;
    destination->Manager.next_output_byte = destination->Buffer;
    destination->Manager.free_in_buffer = kDestinationStep;
}

boolean VrnDspJpegMemEmptyOutputBuffer(j_compress_ptr Info)
{
    VrnDspJpegMemDestination *destination = DestinationOf(Info);
    // The library calls this when the buffer is full, so all Size bytes count as used. From 1024
    // the buffer grows to 2048 and writing goes on at offset 1024.
    const size_t used = destination->Size;
    JOCTET *grown =
        static_cast<JOCTET *>(std::realloc(destination->Buffer, used + kDestinationStep));
    // A failed realloc leaves the old block valid and still held in Buffer, so the caller can free
    // it.
    if (grown == nullptr)
        ERREXIT1(Info, JERR_OUT_OF_MEMORY, 1);
    destination->Buffer = grown;
    destination->Size = used + kDestinationStep;
    destination->Manager.next_output_byte = grown + used;
    destination->Manager.free_in_buffer = kDestinationStep;
    return TRUE;
}

void VrnDspJpegMemTermDestination(j_compress_ptr Info)
{
    VrnDspJpegMemDestination *destination = DestinationOf(Info);
    // Takes off the unused tail: 3072 bytes with 500 free leave an encoded length of 2572.
    destination->Size -= destination->Manager.free_in_buffer;
}

std::vector<unsigned char> VrnDspJpegEncodeRGB(const unsigned char *Pixels, int Width, int Height,
                                               int Quality)
{
    if (Pixels == nullptr || Width <= 0 || Height <= 0 || Width > JPEG_MAX_DIMENSION ||
        Height > JPEG_MAX_DIMENSION) {
        KelmoLogErrPrintf("JPEG encoding failed: no image of %d x %d pixels.\n", Width, Height);
        return {};
    }
    // Zeroing matters for the error path: Buffer stays null if the library fails before allocating
    // it, and free accepts null.
    jpeg_compress_struct info{};
    JpegErrorManager errors{};
    VrnDspJpegMemDestination destination{};
    const bool encoded = Compress(&info, &errors, &destination, Pixels, Width, Height, Quality);
    std::vector<unsigned char> bytes;
    if (encoded)
        bytes.assign(destination.Buffer, destination.Buffer + destination.Size);
    std::free(destination.Buffer);
    return bytes;
}
