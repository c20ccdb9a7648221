/*
 * Measures the frame rate from calls to FrameDrawn, which count frames until the window has run
 * out and then turn count and time into a rounded rate. Between window ends the last rate is
 * returned unchanged.
 */
#include "VrnDspFpsCounter.h"

#include <chrono>

namespace
{

constexpr int64_t kWindowMs = 125;

int64_t SteadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

VrnDspFpsCounterClass::VrnDspFpsCounterClass() : VrnDspFpsCounterClass(&SteadyMilliseconds) {}

VrnDspFpsCounterClass::VrnDspFpsCounterClass(Clock Source) : Source(std::move(Source))
{
    // Now() reads the member Source; the parameter of the same name has already been moved from.
    StartMs = Now();
}

void VrnDspFpsCounterClass::SetClock(Clock NewSource)
{
    // An empty function would throw when called, so it selects the steady clock instead.
    Source = NewSource ? std::move(NewSource) : Clock(&SteadyMilliseconds);
    StartMs = Now();
    Restart = true;
}

int VrnDspFpsCounterClass::FrameDrawn()
{
    if (Restart) {
        StartMs = Now();
        Restart = false;
        Frames = 0;
        return Fps;
    }
    const int64_t ms = Elapsed();
    Frames++;
    if (ms > kWindowMs) {
        // With 12 frames in 200 ms this gives 12 / 0.2 + 0.5, cut to 60; the carry below is (200 -
        // 126) % 125 + 1 = 75 ms.
        Fps = static_cast<int>(static_cast<float>(Frames) / (static_cast<float>(ms) / 1000.0f) + 0.5f);
        // The overshoot beyond whole windows is carried into the next one.
        const int64_t carried = ((ms - (kWindowMs + 1)) % kWindowMs) + 1;
        StartMs = Now() - carried;
        Frames = 0;
    }
    return Fps;
}
