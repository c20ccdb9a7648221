// The frames-per-second count of the render loop: frames are counted over
// windows of just over 125 ms, and the value shown stays until the next
// window ends. The clock is injected so that tests can drive it.
#ifndef VRN_DSP_FPS_COUNTER_H
#define VRN_DSP_FPS_COUNTER_H

#include <cstdint>
#include <functional>

class VrnDspFpsCounterClass
{
  public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<int64_t()>;
    VrnDspFpsCounterClass();
    explicit VrnDspFpsCounterClass(Clock Source);

    // One frame drawn; returns the value to show. The first frame after a
    // restart request only restarts the count.
    int FrameDrawn();
    // The next frame starts the count afresh.
    void RequestRestart() { Restart = true; }
    int Value() const { return Fps; }
    // Milliseconds on the stop watch.
    int64_t Elapsed() const { return Now() - StartMs; }
    void SetClock(Clock Source);

  private:
    int64_t Now() const { return Source(); }

    Clock Source;
    int64_t StartMs = 0;
    int Frames = 0;
    int Fps = 0;
    bool Restart = true;
};

#endif
