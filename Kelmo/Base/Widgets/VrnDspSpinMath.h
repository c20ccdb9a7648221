// The arithmetic of the real-number spin control, kept apart from the widget:
// reading typed text, bringing a value into range (clamp or wrap), the step of
// a wheel notch or a drag, and the text a value is shown as.
#ifndef VRN_DSP_SPIN_MATH_H
#define VRN_DSP_SPIN_MATH_H

#include <optional>
#include <string>

// The number that the text scans as with "%lf" (exactly one item, so "2.5x"
// reads 2.5); none when it does not scan or is not finite ("inf", "nan").
std::optional<double> VrnDspSpinParse(const std::string &Text);

// Value brought into [Minimum, Maximum]. Clamping keeps a value equal to a
// bound. Wrapping adds or subtracts whole ranges: below the minimum it lands
// in [Minimum, Maximum), above the maximum in (Minimum, Maximum]. A range
// without width (or an inverted one) cannot wrap and clamps instead. A
// non-finite value is refused (none).
std::optional<double> VrnDspSpinInRange(double Value, double Minimum, double Maximum, bool Wrap);

// Shift makes a step ten times coarser, Alt ten times finer.
double VrnDspSpinScaleStep(double Step, bool Shift, bool Alt);

// Wheel: Rotation / Delta whole notches (integer division, sign is the
// direction) times the axis's step.
double VrnDspSpinWheelChange(int Rotation, int Delta, double AxisStep, bool Shift, bool Alt);

// Drag: moving up or right increases the value.
double VrnDspSpinDragChange(int LastX, int LastY, int X, int Y, double HorizontalStep,
                            double VerticalStep, bool Shift, bool Alt);

// The value as the control shows it ("%g").
std::string VrnDspSpinFormat(double Value);

#endif
