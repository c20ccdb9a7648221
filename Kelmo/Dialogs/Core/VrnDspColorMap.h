// Colour maps: an ordered list of colours that turns a number t in [0, 1]
// into a colour by linear interpolation between neighbouring entries. The
// value of a colour-map parameter is a pair: the map in use and every colour
// sampled while it was edited.
#ifndef VRN_DSP_COLOR_MAP_H
#define VRN_DSP_COLOR_MAP_H

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "VrnDspColor.h"

struct VPObjectStruct;


// Red, green and blue of an evaluated colour.
using VrnDspRGB = std::array<unsigned char, 3>;

class VrnDspColorMapStruct
{
  public:
    static constexpr uint32_t kInitialCapacity = 5;

    // Capacity 5, every slot white, no entry in use.
    VrnDspColorMapStruct();

    // Appends at the end; a full map doubles its capacity first.
    void Append(const VrnDspRGBColorStruct &Color);
    // No entry in use; the slots turn white.
    void Clear();
    // When K is at most the count, removes every K-th entry counted from 1
    // (the first entry always stays). K = 0 removes nothing.
    void RemoveEveryNth(uint32_t K);

    // The colour at t: entries i and i + 1 around t x (count - 1), mixed by
    // the fraction, each channel truncated. No value (logged as an error) for
    // an empty map and for t outside [0, 1.00001].
    std::optional<VrnDspRGB> Eval(double T) const;

    // N quads tiling the unit square of the XY plane from x = 0 to 1, each
    // vertex coloured by Eval at its x; a new polygon object, or null (logged)
    // for an empty map or N below 1.
    VPObjectStruct *ColorBarAsPolys(int N) const;

    uint32_t Count() const { return InUse; }
    uint32_t Capacity() const { return static_cast<uint32_t>(Colors.size()); }
    bool Empty() const { return InUse == 0; }
    // Slot Index (below the capacity; slots beyond the count are white).
    const VrnDspRGBColorStruct &operator[](uint32_t Index) const { return Colors[Index]; }

  private:
    std::vector<VrnDspRGBColorStruct> Colors; // one per slot
    uint32_t InUse = 0;
};

struct VrnDspColorMapPairStruct {
    VrnDspColorMapStruct Map;     // the map that is used
    VrnDspColorMapStruct Samples; // every colour sampled while editing, in order
};

// The editing steps of the colour-map editor, on the pair it edits.
// Sampling a colour under the pointer: appended to both maps when it differs
// from the last colour appended (kept in Last). False when it was the same.
bool VrnDspColorMapSample(VrnDspColorMapPairStruct &Pair, const VrnDspRGBColorStruct &Color,
                          std::optional<VrnDspRGBColorStruct> &Last);
// The map in use again from the samples, thinned to every SkipCount-th
// sample removed when Skip is set.
void VrnDspColorMapApplySkip(VrnDspColorMapPairStruct &Pair, bool Skip, uint32_t SkipCount);
// The first pixel (rows from the top, each from the left) of an RGB image of
// Width x Height with exactly that colour; no value when none has it.
std::optional<std::pair<int, int>> VrnDspFindFirstPixel(const unsigned char *Rgb, int Width,
                                                        int Height,
                                                        const VrnDspRGBColorStruct &Color);

// What the evaluation logs.
inline constexpr const char *kVrnDspColorMapEmpty = "Color Map is empty. Please select colors first.\n";
inline constexpr const char *kVrnDspColorMapBadValue = "Value is wrong, expected between 0 and 1.\n";

#endif
