// Value snapping and the jog arithmetic of the panels' scroll bars, apart
// from any widget so that both are plain functions of numbers.
#ifndef VRN_DSP_SNAPPING_H
#define VRN_DSP_SNAPPING_H

// Value rounded to a multiple of Step, halves away from zero; a zero or
// non-finite step leaves the value as it is.
double VrnDspSnapValue(double Value, double Step);

// Range of the jog scroll bars; the thumb rests at position 19.
inline constexpr int kVrnDspJogRange = 40;
inline constexpr int kVrnDspJogRestPosition = kVrnDspJogRange / 2 - 1;

// One jog step: the thumb at Position, last seen at LastPosition, on a bar
// of Range positions. Unchanged when the thumb did not move. Otherwise, k
// being the thumb's distance from the bar's rest position and s the step
// (negated for a negative value), moving right multiplies by (1 + s)^k,
// moving left by (1 - s)^k but not below Minimum; the result never exceeds
// Maximum.
double VrnDspJogValue(double Value, int Position, int LastPosition, int Range, double Step,
                      double Minimum, double Maximum);

#endif
