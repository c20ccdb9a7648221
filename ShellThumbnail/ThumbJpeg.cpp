/*
 * Turns a JPEG in memory into a bitmap, with libjpeg's errors brought back as a null result. The
 * decoder arms a jump point, checks the header against the edge limit, and copies one line at a
 * time into the bitmap. Once the jump point is armed, an error in the library lands in one place
 * that frees both decoder and bitmap, so no object with a destructor may be added to that
 * function's frame.
 */
#include "ThumbJpeg.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <limits>

#include <jpeglib.h>

namespace
{

// libjpeg's default error exit ends the process: ours jumps back into the
// decoder, whose frame holds nothing that needs destroying.
struct ErrorTrap {
    jpeg_error_mgr Manager; // first: the library sees only this part
    std::jmp_buf Return;
};

[[noreturn]] void ReturnToDecoder(j_common_ptr Info)
{
    // The library hands back a pointer to Manager; as the first member it has the address of the
    // whole ErrorTrap, which makes the cast valid.
    std::longjmp(reinterpret_cast<ErrorTrap *>(Info->err)->Return, 1);
}

void PrintNothing(j_common_ptr) {}

} // namespace

ComBitmap *VrnThumbDecodeJpeg(const unsigned char *Bytes, std::size_t Count)
{
    if (Bytes == nullptr || Count == 0 || Count > std::numeric_limits<unsigned long>::max())
        return nullptr;
    jpeg_decompress_struct info;
    ErrorTrap trap;
    // Assigned after setjmp and read after longjmp: without volatile its value would be
    // indeterminate there and the bitmap could not be freed reliably.
    ComBitmap *volatile bitmap = nullptr;
    info.err = jpeg_std_error(&trap.Manager);
    trap.Manager.error_exit = ReturnToDecoder;
    trap.Manager.output_message = PrintNothing;
    if (setjmp(trap.Return) != 0) {
        jpeg_destroy_decompress(&info);
        ComDeleteBitmap(bitmap);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, Bytes, static_cast<unsigned long>(Count));
    // The limit is tested before decompression starts, so a header claiming 65000 x 65000 costs no
    // pixel memory.
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width > kVrnThumbJpegMaxEdge ||
        info.image_height > kVrnThumbJpegMaxEdge) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    info.dct_method = JDCT_FLOAT;
    jpeg_start_decompress(&info);
    // Four-component images such as CMYK end here, as the copy loop handles only grey and
    // three-colour samples.
    if (info.output_components != 1 && info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    bitmap = ComCreateBitmap(static_cast<std::int32_t>(info.output_width),
                             static_cast<std::int32_t>(info.output_height), 24, false);
    if (bitmap == nullptr) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    const JDIMENSION samples = info.output_width * static_cast<JDIMENSION>(info.output_components);
    // The line buffer belongs to the decoder's image pool and goes with it, also after an error
    // jump.
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               samples, 1);
    while (info.output_scanline < info.output_height) {
        // The first line read is the top row: the last one in memory.
        unsigned char *target = ComBitmapRowFromTop(*bitmap, static_cast<std::int32_t>(info.output_scanline));
        if (jpeg_read_scanlines(&info, row, 1) != 1)
            break;
        const unsigned char *source = row[0];
        for (JDIMENSION x = 0; x < info.output_width; x++, target += 3) {
            if (info.output_components == 1) {
                target[0] = target[1] = target[2] = source[x];
            } else {
                // JPEG samples come as red, green, blue; the bitmap stores blue first.
                target[0] = source[3 * x + 2];
                target[1] = source[3 * x + 1];
                target[2] = source[3 * x];
            }
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return bitmap;
}
