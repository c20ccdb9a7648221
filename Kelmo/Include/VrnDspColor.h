// The 5-byte colour that the program and its plug-ins exchange: red, green,
// blue, alpha, then a byte that marks the colour as set. A colour not yet
// given is white; one made from red, green and blue has alpha 0 and is set.
// Colour maps are lists of it; settings and GUI-state files hold it byte for
// byte, so its layout is fixed.
#ifndef VRN_DSP_COLOR_H
#define VRN_DSP_COLOR_H

struct VrnDspRGBColorStruct {
    unsigned char Red = 255;
    unsigned char Green = 255;
    unsigned char Blue = 255;
    unsigned char Alpha = 0;
    unsigned char IsSet = 1;

    VrnDspRGBColorStruct() = default;
    VrnDspRGBColorStruct(unsigned char R, unsigned char G, unsigned char B)
        : Red(R), Green(G), Blue(B)
    {
    }
    VrnDspRGBColorStruct(unsigned char R, unsigned char G, unsigned char B, unsigned char A,
                         unsigned char Set)
        : Red(R), Green(G), Blue(B), Alpha(A), IsSet(Set)
    {
    }
    bool SameRGB(const VrnDspRGBColorStruct &Other) const
    {
        return Red == Other.Red && Green == Other.Green && Blue == Other.Blue;
    }
    bool operator==(const VrnDspRGBColorStruct &Other) const
    {
        return SameRGB(Other) && Alpha == Other.Alpha && IsSet == Other.IsSet;
    }
    bool operator!=(const VrnDspRGBColorStruct &Other) const { return !(*this == Other); }
};
static_assert(sizeof(VrnDspRGBColorStruct) == 5 && alignof(VrnDspRGBColorStruct) == 1);

#endif
