/*
 * Pure functions that turn text, wheel rotation and pointer movement into numbers for the spin
 * control. They keep no state; the caller adds a change to its value and passes the sum to
 * VrnDspSpinInRange.
 */
#include "VrnDspSpinMath.h"

#include <cmath>
#include <cstdio>

#include "VrnDspFormat.h"

std::optional<double> VrnDspSpinParse(const std::string &Text)
{
    double value = 0.0;
    if (std::sscanf(Text.c_str(), "%lf", &value) != 1 || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> VrnDspSpinInRange(double Value, double Minimum, double Maximum, bool Wrap)
{
    if (!std::isfinite(Value))
        return std::nullopt;
    const double range = Maximum - Minimum;
    // With 0 to 360, 370 wraps to 10 and -10 to 350, while 720 lands on 360 and -360 on 0. An
    // infinite range clamps, as Maximum - beyond would not be finite.
    if (Wrap && range > 0.0 && std::isfinite(range)) {
        if (Minimum > Value) {
            const double beyond = std::fmod(Minimum - Value, range);
            return beyond == 0.0 ? Minimum : Maximum - beyond;
        }
        if (Value > Maximum) {
            const double beyond = std::fmod(Value - Maximum, range);
            return beyond == 0.0 ? Maximum : Minimum + beyond;
        }
        return Value;
    }
    if (Minimum > Value)
        Value = Minimum;
    if (Value > Maximum)
        Value = Maximum;
    return Value;
}

double VrnDspSpinScaleStep(double Step, bool Shift, bool Alt)
{
    // Shift and Alt together cancel out.
    if (Shift)
        Step *= 10.0;
    if (Alt)
        Step *= 0.1;
    return Step;
}

double VrnDspSpinWheelChange(int Rotation, int Delta, double AxisStep, bool Shift, bool Alt)
{
    // With a Delta of 120, -240 gives -2 notches and 60 gives none.
    const int notches = Delta != 0 ? Rotation / Delta : 0;
    return VrnDspSpinScaleStep(notches * AxisStep, Shift, Alt);
}

double VrnDspSpinDragChange(int LastX, int LastY, int X, int Y, double HorizontalStep,
                            double VerticalStep, bool Shift, bool Alt)
{
    // Screen y grows downwards, hence the reversed difference.
    const int dy = LastY - Y;
    const int dx = X - LastX;
    return VrnDspSpinScaleStep(dy * VerticalStep + dx * HorizontalStep, Shift, Alt);
}

std::string VrnDspSpinFormat(double Value)
{
    return VrnDspFormatText("%g", Value);
}
