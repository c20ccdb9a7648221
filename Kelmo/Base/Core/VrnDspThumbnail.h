// Scene thumbnails: the picture of the active view, cropped to what differs
// from the background, squared, scaled to the configured edge, encoded as
// JPEG and written as upper-case hexadecimal text of at most 99999 digits
// (scene files carry it under VORN_IMG_ICON). The frame renders the view and
// reads it back; the functions here turn the read-back pixels into the text.
#ifndef VRN_DSP_THUMBNAIL_H
#define VRN_DSP_THUMBNAIL_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

inline constexpr size_t kVrnDspThumbnailMaxHexDigits = 99999;
// The crop ignores a frame of this many columns and rows at the picture's
// border (where the view draws its own border) and samples the background
// colour at its inner corner.
inline constexpr int kVrnDspThumbnailMarginColumns = 10;
inline constexpr int kVrnDspThumbnailMarginRows = 4;
// Larger configured edges are taken as this one.
inline constexpr int kVrnDspThumbnailMaxEdge = 2048;

// The square of the picture (RGB rows top to bottom) around everything that
// differs from the background colour, filled with that colour where it
// reaches beyond the picture, scaled to Edge x Edge (RGB rows).
std::vector<unsigned char> VrnDspThumbnailSquare(const unsigned char *Rgb, int Width, int Height,
                                                 int Edge);

// The thumbnail text: the square at Edge, JPEG of the quality, hexadecimal;
// while the text would exceed kVrnDspThumbnailMaxHexDigits the edge is
// halved and the encoding repeated. No value when the edge is or gets below
// 2 or the picture is unusable.
std::optional<std::string> VrnDspEncodeThumbnail(const unsigned char *Rgb, int Width, int Height,
                                                 int Edge, int Quality);

// The same with the edge and quality of the ThumbnailProperties setting.
std::optional<std::string> VrnDspEncodeSceneIconFromPixels(const unsigned char *Rgb, int Width,
                                                           int Height);

#endif
