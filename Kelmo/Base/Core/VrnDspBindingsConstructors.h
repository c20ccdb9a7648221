// `CurveConstructors` and `SurfaceConstructors`: pairs (modelling-function
// string id, menu label) that a modelling-function panel offers for a curve
// or surface parameter.
#ifndef VRN_DSP_BINDINGS_CONSTRUCTORS_H
#define VRN_DSP_BINDINGS_CONSTRUCTORS_H

#include <optional>
#include <string>
#include <vector>

struct VrnDspConstructor {
    std::string Function;
    std::string Label;
    bool operator==(const VrnDspConstructor &) const = default;
};

// The complete pairs of each list (a function without label ends it).
std::vector<VrnDspConstructor> VrnDspConfigGetCurveConstructors();
std::vector<VrnDspConstructor> VrnDspConfigGetSurfaceConstructors();

// The function bound to a label: leading blanks of Label skipped, labels
// compared ignoring case, curves first. No value when none.
std::optional<std::string> VrnDspConfigFindConstructor(const char *Label);

// Start-up check: reports every constructor whose function no plug-in
// registered. Returns how many were reported.
int VrnDspConfigCheckConstructors();

#endif
