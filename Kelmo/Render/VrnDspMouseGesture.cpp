/*
 * Turns mouse motion into a short list of strokes and that list into a configured action. Begin
 * sets the start point, AddPoint appends a stroke when the direction changes, and End looks the
 * letters up and resets.
 */
#include "VrnDspMouseGesture.h"

#include <cstdlib>

#include "VrnDspConfig.h"
#include "VrnDspUtf8.h"

void VrnDspMouseGesture::Init()
{
    Reset();
}

void VrnDspMouseGesture::Begin(int X, int Y)
{
    Active = true;
    LastX = X;
    LastY = Y;
}

void VrnDspMouseGesture::AddPoint(int X, int Y)
{
    if (!Active || Overflow)
        return;
    const int dx = X - LastX, dy = Y - LastY;
    // The last point stays put here, so slow motion adds up: two moves of 2 pixels count as 4.
    if (std::abs(dx) < kMinStep && std::abs(dy) < kMinStep)
        return;
    LastX = X;
    LastY = Y;
    int direction;
    // A tie counts as vertical: 5 right and 5 down is a down stroke.
    if (std::abs(dx) > std::abs(dy))
        direction = dx > 0 ? kRight : kLeft;
    else
        direction = dy > 0 ? kDown : kUp;
    if (direction == LastDirection)
        return;
    LastDirection = direction;
    for (int &stroke : Strokes)
        if (stroke == kNone) {
            stroke = direction;
            return;
        }
    Overflow = true;
}

void VrnDspMouseGesture::Reset()
{
    Strokes.fill(kNone);
    LastDirection = kNone;
    Overflow = false;
    Active = false;
}

std::string VrnDspMouseGesture::ToString() const
{
    static constexpr char kLetters[] = {'\0', 'U', 'D', 'R', 'L'};
    std::string text;
    for (int stroke : Strokes)
        if (stroke != kNone)
            text += kLetters[stroke];
    return text;
}

int VrnDspMouseGesture::End()
{
    int action = -1;
    const VrnDspConfigClass *config = VrnDspGetConfig();
    if (!Overflow && config != nullptr)
        action = config->GetGestureAction(VrnDspUtf8ToWide(ToString().c_str()));
    Reset();
    return action;
}
