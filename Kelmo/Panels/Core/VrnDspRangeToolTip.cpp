/*
 * Builds a field's tool tip by cutting off an earlier range line and adding the new one, so
 * repeated calls do not pile up lines.
 */
#include "VrnDspRangeToolTip.h"

#include <cstdio>

namespace
{

// Each way of writing the minimum below must begin with exactly this text, or the next call would
// not find the old line.
constexpr const char *kRangeStart = "\nValid range [ ";

std::string WithoutRange(const std::string &Current)
{
    return Current.substr(0, Current.find(kRangeStart));
}

} // namespace

std::string VrnDspRealRangeToolTip(const std::string &Current, double Minimum, double Maximum)
{
    char text[96];
    std::string tip = WithoutRange(Current);
    // An exact comparison, as the bound is a marker: a value merely close to it is printed as a
    // number.
    if (Minimum == -VRN_DSP_OPEN_REAL_BOUND) {
        tip += "\nValid range [ -- ::";
    } else {
        std::snprintf(text, sizeof(text), "\nValid range [ %g ::", Minimum);
        tip += text;
    }
    if (Maximum == VRN_DSP_OPEN_REAL_BOUND) {
        tip += " -- ]";
    } else {
        std::snprintf(text, sizeof(text), " %g ]", Maximum);
        tip += text;
    }
    return tip;
}

std::string VrnDspIntRangeToolTip(const std::string &Current, int Minimum, int Maximum)
{
    std::string tip = WithoutRange(Current);
    tip += Minimum == -VRN_DSP_OPEN_INT_BOUND ? std::string("\nValid range [ -- ::")
                                              : "\nValid range [ " + std::to_string(Minimum) +
                                                    " ::";
    tip += Maximum == VRN_DSP_OPEN_INT_BOUND ? std::string(" -- ]")
                                             : " " + std::to_string(Maximum) + " ]";
    return tip;
}
