// The rules of the object display-properties panel that need no toolkit:
// which drawing controls an object kind gets, the texture attribute's text,
// which attribute names the attribute list shows, and the fineness modes.
#ifndef VRN_DSP_OBJECT_PANEL_RULES_H
#define VRN_DSP_OBJECT_PANEL_RULES_H

#include <optional>
#include <string>

// The freeform box is built only for Freeform; in it the V isolines follow
// Bivariate, the W isolines and "surfaces only" Trivariate.
struct VrnDspObjectKindFlags {
    bool Freeform;
    bool Bivariate;
    bool Trivariate;
};

// By the kernel type of the panel's first object; without one (the panel of
// defaults for new objects) everything is on.
VrnDspObjectKindFlags VrnDspObjectKindFlagsOf(bool HasObject, int KernelType);

// The texture attribute's value: the image name with every backslash made a
// "/", then ", S " and the two scales ("%f"). An empty name gives "".
std::string VrnDspTextureAttributeText(const std::string &Name, double ScaleX, double ScaleY);

struct VrnDspTextureAttribute {
    std::string Name;
    double ScaleX = 1.0;
    double ScaleY = 1.0;
};
// Reads a texture attribute's value: a name, optionally followed by
// ", S sx sy" (no scales: 1 and 1). Empty text gives nothing.
std::optional<VrnDspTextureAttribute> VrnDspParseTextureAttribute(const std::string &Text);

// Attribute names the attribute list takes from an object: not the ones it
// starts with (colour, transparency, texture, movie) and none beginning "_".
bool VrnDspAttributeNameListed(const char *Name);

// One press of a fineness button. Polygons: uniform 20, optimal 0.005;
// polylines: uniform 64, optimal 0.001. The label names the new mode.
struct VrnDspFinenessMode {
    const char *Label;
    bool Optimal;
    double Fineness;
    double SmallStep;
    double LargeStep;
};
// The mode a press of the button now labelled CurrentLabel switches to.
VrnDspFinenessMode VrnDspNextFinenessMode(const std::string &CurrentLabel, bool Polygons);

#endif
