// The mouse-gesture recorder: while the left and right buttons are held
// together the motion is reduced to at most five strokes up, down, right and
// left, written as the letters U, D, R, L and looked up in the configured
// gesture bindings. The frame owns one recorder shared by all views.
#ifndef KELMO_RENDER_VRN_DSP_MOUSE_GESTURE_H
#define KELMO_RENDER_VRN_DSP_MOUSE_GESTURE_H

#include <array>
#include <string>

class VrnDspMouseGesture
{
  public:
    static constexpr int kMaxStrokes = 5;
    // A step shorter than this (in pixels, on both axes) extends nothing.
    static constexpr int kMinStep = 3;
    enum Direction : int { kNone = 0, kUp = 1, kDown = 2, kRight = 3, kLeft = 4 };

    VrnDspMouseGesture() { Init(); }
    void Init();
    void Begin(int X, int Y);
    // Window coordinates, y down.
    void AddPoint(int X, int Y);
    bool IsActive() const { return Active; }
    void Reset();
    // The letters of the recorded strokes, in order.
    std::string ToString() const;
    // The bound action of the gesture (-1 when none, or after more than five
    // strokes); the recorder is reset either way.
    int End();

  private:
    std::array<int, kMaxStrokes> Strokes{};
    int LastDirection = kNone;
    bool Overflow = false;
    bool Active = false;
    int LastX = 0, LastY = 0;
};

#endif
