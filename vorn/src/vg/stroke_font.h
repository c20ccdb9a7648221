// A small stroke font of our own for drawing strings as polylines.
#ifndef VORN_VG_STROKE_FONT_H
#define VORN_VG_STROKE_FONT_H

namespace vorn::vg {

// Glyph strokes, space separated; each stroke a run of points written as two
// digits "xy": x 0..4 (0.2 each, glyph 0.8 wide), y 0..9 at (y - 2) / 6, so
// 2 is the baseline, 6 the x-height, 8 the cap height and 0 the descender.
// Null for a character the font does not have; "" for a blank.
const char *StrokeGlyph(unsigned char C);

// The box drawn for characters the font does not have.
const char *StrokeMissingGlyph();

} // namespace vorn::vg

#endif
