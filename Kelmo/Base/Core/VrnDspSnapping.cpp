/*
 * Rounds values to a step and turns thumb moves into multiplicative changes. Neither function
 * stores anything, so the caller keeps the last thumb position.
 */
#include "VrnDspSnapping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

double VrnDspSnapValue(double Value, double Step)
{
    if (Step == 0.0 || !std::isfinite(Step))
        return Value;
    // Rounded in doubles: a quotient beyond the 32-bit range stays exact.
    if (Value > 0.0)
        return std::trunc(Value / Step + 0.5) * Step;
    // Takes zero and negative values: -0.5 with step 0.2 gives trunc(0.5 + 2.5) = 3, times -0.2,
    // so -0.6.
    return std::trunc(0.5 - Value / Step) * -Step;
}

double VrnDspJogValue(double Value, int Position, int LastPosition, int Range, double Step,
                      double Minimum, double Maximum)
{
    if (Position == LastPosition)
        return Value;
    // With Range 40 and Position 22 the distance is 3, so moving right with step 0.01 takes 100 to
    // about 103.03.
    const int distance = std::abs(Position - Range / 2 + 1);
    // The flipped sign makes a move to the right raise negative values too: -100 becomes -99 at
    // distance 1.
    const double step = Value < 0.0 ? -Step : Step;
    if (Position > LastPosition)
        Value *= std::pow(1.0 + step, distance);
    else
        Value = std::max(Minimum, Value * std::pow(1.0 - step, distance));
    return Value >= Maximum ? Maximum : Value;
}
