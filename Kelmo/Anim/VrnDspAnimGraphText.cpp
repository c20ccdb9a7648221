/*
 * Draws a string as a row of bitmaps, each moving the raster position on, so one starting position
 * serves the whole text.
 */
#include "VrnDspAnimGraphText.h"

#include "GlHeaders.h"
#include "vg.h"

namespace
{

constexpr int kAdvancePixels = 10;

} // namespace

void VrnDspAnimGraphDrawText(const std::string &Text, double X, double Y)
{
    // Each glyph row is a single byte; the default alignment of 4 would make GL skip bytes between
    // rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glRasterPos2d(X, Y);
    for (char c : Text)
        glBitmap(8, 8, 0.0f, 0.0f, static_cast<float>(kAdvancePixels), 0.0f, VGCnvrtChar2Raster(c));
}
