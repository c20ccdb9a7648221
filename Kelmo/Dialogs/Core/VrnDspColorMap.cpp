/*
 * Stores colours in a growing array of slots, evaluates them by interpolation and builds a
 * coloured bar from them. InUse separates the entries from the spare slots, which are kept at the
 * default colour. The editor functions work on a pair of maps: sampling appends to both, and
 * thinning rebuilds the used map from the untouched samples.
 */
#include "VrnDspColorMap.h"

#include <algorithm>

#include "VrnDspLog.h"
#include "attr.h"
#include "prim.h"
#include "vp.h"

namespace
{

// Evaluation accepts t a little above 1, so that sums of steps reach the end.
constexpr double kMaxT = 1.00001;

} // namespace

VrnDspColorMapStruct::VrnDspColorMapStruct() : Colors(kInitialCapacity) {}

void VrnDspColorMapStruct::Append(const VrnDspRGBColorStruct &Color)
{
    // Capacity grows 5, 10, 20 and so on; doubling works because the array never starts empty.
    if (InUse == Capacity())
        Colors.resize(Colors.size() * 2);
    Colors[InUse++] = Color;
}

void VrnDspColorMapStruct::Clear()
{
    std::fill(Colors.begin(), Colors.end(), VrnDspRGBColorStruct());
    InUse = 0;
}

void VrnDspColorMapStruct::RemoveEveryNth(uint32_t K)
{
    if (K == 0 || K > InUse)
        return;
    // Running from the end keeps the positions still to be tested unchanged by earlier removals.
    // With 7 entries and K = 3, the 6th and then the 3rd go, leaving 1, 2, 4, 5 and 7. Stopping at
    // index 1 keeps the first entry even for K = 1.
    for (uint32_t i = InUse - 1; i >= 1; i--) {
        if ((i + 1) % K != 0)
            continue;
        std::copy(Colors.begin() + i + 1, Colors.begin() + InUse, Colors.begin() + i);
        Colors[--InUse] = VrnDspRGBColorStruct();
    }
}

std::optional<VrnDspRGB> VrnDspColorMapStruct::Eval(double T) const
{
    if (InUse == 0) {
        KelmoLogErrPrintf("%s", kVrnDspColorMapEmpty);
        return std::nullopt;
    }
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(T >= 0.0 && T <= kMaxT)) {
        KelmoLogErrPrintf("%s", kVrnDspColorMapBadValue);
        return std::nullopt;
    }
    // With 3 entries and T = 0.75, s is 1.5, so entries 1 and 2 are mixed half and half; channels
    // 0 and 255 give 127.5, stored as 127.
    const double s = T * (InUse - 1);
    const uint32_t i = std::min(static_cast<uint32_t>(s), InUse - 1);
    const double f = s - i;
    // At the last entry there is no right neighbour, so it is mixed with itself; this covers T = 1
    // and slightly above.
    const uint32_t j = i + 1 < InUse ? i + 1 : i;
    auto mix = [f](unsigned char Low, unsigned char High) {
        return static_cast<unsigned char>(static_cast<int>(High * f + Low * (1.0 - f)));
    };
    return VrnDspRGB{mix(Colors[i].Red, Colors[j].Red), mix(Colors[i].Green, Colors[j].Green),
                     mix(Colors[i].Blue, Colors[j].Blue)};
}

VPObjectStruct *VrnDspColorMapStruct::ColorBarAsPolys(int N) const
{
    if (InUse == 0) {
        KelmoLogErrPrintf("%s", kVrnDspColorMapEmpty);
        return nullptr;
    }
    if (N < 1) {
        KelmoLogErrPrintf("Color bar needs at least one piece, %d given.\n", N);
        return nullptr;
    }
    VPPolygonStruct *quads = nullptr;
    const double step = 1.0 / N;
    double x = 0.0;
    for (int i = 0; i < N; i++) {
        // The right edge becomes the next quad's left edge unchanged, so rounding opens no gaps.
        // The summed steps may end just above 1, which Eval tolerates.
        const double next = x + step;
        const VornVecType v1 = {x, 1, 0}, v2 = {x, 0, 0}, v3 = {next, 0, 0}, v4 = {next, 1, 0};
        VPPolygonStruct *quad = PrimGenPolygon4Vrtx(v1, v2, v3, v4, nullptr, nullptr, quads);
        // A failed quad ends the bar early, and the pieces made so far still form the object.
        if (quad == nullptr)
            break;
        quads = quad;
        VPVertexStruct *vertex = quad->PVertex;
        for (int corner = 0; corner < 4 && vertex != nullptr; corner++, vertex = vertex->Pnext) {
            if (const std::optional<VrnDspRGB> colour = Eval(vertex->Coord[0]))
                AttrIDSetRGBColor(&vertex->Attr, (*colour)[0], (*colour)[1], (*colour)[2]);
        }
        x = next;
    }
    return VPGenPOLYObject(quads);
}

bool VrnDspColorMapSample(VrnDspColorMapPairStruct &Pair, const VrnDspRGBColorStruct &Color,
                          std::optional<VrnDspRGBColorStruct> &Last)
{
    // Only a direct repeat is dropped; a colour may return after a different one.
    if (Last && Last->SameRGB(Color))
        return false;
    Pair.Map.Append(Color);
    Pair.Samples.Append(Color);
    Last = Color;
    return true;
}

void VrnDspColorMapApplySkip(VrnDspColorMapPairStruct &Pair, bool Skip, uint32_t SkipCount)
{
    // Starting again from all samples keeps repeated changes of the skip count from adding up.
    Pair.Map = Pair.Samples;
    if (Skip)
        Pair.Map.RemoveEveryNth(SkipCount);
}

std::optional<std::pair<int, int>> VrnDspFindFirstPixel(const unsigned char *Rgb, int Width,
                                                        int Height,
                                                        const VrnDspRGBColorStruct &Color)
{
    if (Rgb == nullptr)
        return std::nullopt;
    for (int y = 0; y < Height; y++)
        for (int x = 0; x < Width; x++) {
            // Rows are read as tightly packed, 3 bytes a pixel without padding. The cast makes the
            // offset a size_t calculation, so large images do not overflow int.
            const unsigned char *pixel = Rgb + 3 * (static_cast<size_t>(y) * Width + x);
            if (pixel[0] == Color.Red && pixel[1] == Color.Green && pixel[2] == Color.Blue)
                return std::make_pair(x, y);
        }
    return std::nullopt;
}
