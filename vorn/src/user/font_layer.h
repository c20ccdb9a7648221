// What the text entries share inside the User family: the faces that
// fontconfig finds and FreeType reads, and the filling of glyph contours.
#ifndef VORN_USER_FONT_LAYER_H
#define VORN_USER_FONT_LAYER_H

#include <array>
#include <mutex>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace vorn::font
{

struct Point {
    double X, Y;
};

// Held while a face (or FreeType itself) is in use.
extern std::mutex FontLock;

// The face for a family name and a style (0 regular, 1 italic, 2 bold, 3
// bold italic), kept open for later calls; null with *Error set when none is
// found or it does not read. With Substitute, the family fontconfig took
// instead of one it neither has nor binds strongly to the name (a metric alias) goes there
// (left alone otherwise). Call under FontLock.
FT_Face OpenFace(const char *FontName, int FontStyle, std::string *Error, std::string *Substitute);

// The first face of the font file Path, kept open like OpenFace's; null with
// *Error set when FreeType cannot read it as a scalable face. Call under
// FontLock.
FT_Face OpenFaceFile(const char *Path, std::string *Error);

// Triangles covering closed contours under the even-odd rule (holes open),
// each counter-clockwise.
std::vector<std::array<Point, 3>> FillContours(const std::vector<std::vector<Point>> &Contours);

} // namespace vorn::font

#endif
