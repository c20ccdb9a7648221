// Our own small hand-tracking device layer under the names the tracker
// calls: a controller with its configuration, frames of hands (palm,
// normal, five fingers) and gestures (swipes, key taps), the interaction
// box. Two backends: none (never connected, the state of a machine without
// a device) and replay, which reads a recorded-frame text (README.md) and
// hands out one frame per frame() call, looping on request.
#ifndef KELMO_LEAP_DEVICE_H
#define KELMO_LEAP_DEVICE_H

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Leap
{

struct Vector {
    float x = 0, y = 0, z = 0;
    Vector() = default;
    Vector(float X, float Y, float Z) : x(X), y(Y), z(Z) {}
    static Vector xAxis() { return Vector(1, 0, 0); }
    float magnitudeSquared() const { return x * x + y * y + z * z; }
    float dot(const Vector &V) const { return x * V.x + y * V.y + z * V.z; }
    // The angle to V in radians, 0 to pi; 0 when either has no length.
    float angleTo(const Vector &V) const;
};

class Pointable
{
  public:
    Pointable() = default;
    Pointable(const Vector &Direction, bool Extended) : Dir(Direction), Ext(Extended) {}
    Vector direction() const { return Dir; }
    bool isExtended() const { return Ext; }

  private:
    Vector Dir{0, 0, -1};
    bool Ext = false;
};
using Finger = Pointable;

// Thumb first, then index, middle, ring and little finger.
class FingerList
{
  public:
    FingerList() = default;
    explicit FingerList(std::vector<Finger> F) : Items(std::move(F)) {}
    int count() const { return static_cast<int>(Items.size()); }
    Finger operator[](int I) const { return I >= 0 && I < count() ? Items[static_cast<size_t>(I)] : Finger(); }

  private:
    std::vector<Finger> Items;
};

class Hand
{
  public:
    Hand() = default;
    Hand(bool Left, const Vector &Palm, const Vector &Normal, FingerList Fingers)
        : Left(Left), Valid(true), Palm(Palm), Normal(Normal), Fingers(std::move(Fingers))
    {
    }
    bool isLeft() const { return Valid && Left; }
    bool isRight() const { return Valid && !Left; }
    Vector palmPosition() const { return Palm; }
    Vector palmNormal() const { return Normal; }
    FingerList fingers() const { return Fingers; }

  private:
    bool Left = false;
    bool Valid = false;
    Vector Palm, Normal;
    FingerList Fingers;
};

class HandList
{
  public:
    HandList() = default;
    explicit HandList(std::vector<Hand> H) : Items(std::move(H)) {}
    int count() const { return static_cast<int>(Items.size()); }
    Hand operator[](int I) const { return I >= 0 && I < count() ? Items[static_cast<size_t>(I)] : Hand(); }

  private:
    std::vector<Hand> Items;
};

class Gesture
{
  public:
    enum Type { TYPE_INVALID = -1, TYPE_SWIPE = 1, TYPE_KEY_TAP = 4 };
    Gesture() = default;
    Gesture(Type Kind, const Vector &Direction) : Kind(Kind), Dir(Direction) {}
    Type type() const { return Kind; }

  protected:
    Type Kind = TYPE_INVALID;
    Vector Dir;
};

class SwipeGesture : public Gesture
{
  public:
    explicit SwipeGesture(const Gesture &G) : Gesture(G) {}
    Vector direction() const { return Dir; }
};

class GestureList
{
  public:
    GestureList() = default;
    explicit GestureList(std::vector<Gesture> G) : Items(std::move(G)) {}
    int count() const { return static_cast<int>(Items.size()); }
    Gesture operator[](int I) const { return I >= 0 && I < count() ? Items[static_cast<size_t>(I)] : Gesture(); }

  private:
    std::vector<Gesture> Items;
};

class InteractionBox
{
  public:
    InteractionBox() = default;
    InteractionBox(float W, float H, float D) : Valid(true), W(W), H(H), D(D) {}
    bool isValid() const { return Valid; }
    float width() const { return W; }
    float height() const { return H; }
    float depth() const { return D; }

  private:
    bool Valid = false;
    float W = 0, H = 0, D = 0;
};

class Frame
{
  public:
    Frame() = default;
    Frame(HandList Hands, GestureList Gestures, InteractionBox Box)
        : Hands(std::move(Hands)), Gestures(std::move(Gestures)), Box(Box)
    {
    }
    HandList hands() const { return Hands; }
    GestureList gestures() const { return Gestures; }
    InteractionBox interactionBox() const { return Box; }

  private:
    HandList Hands;
    GestureList Gestures;
    InteractionBox Box;
};

// The settings the tracker asks for (swipe and tap thresholds); kept and
// reported back, the backends have no use for them.
class Config
{
  public:
    bool setFloat(const std::string &Key, float Value);
    float getFloat(const std::string &Key) const;
    bool save() { return true; }

  private:
    std::map<std::string, float> Values;
};

// What a controller reads frames from.
class Backend
{
  public:
    virtual ~Backend() = default;
    virtual bool Connected() const = 0;
    virtual Frame Next() = 0;
};

// A recording: its frames in order and whether it starts again after the
// last one.
struct Recording {
    std::vector<Frame> Frames;
    bool Loop = false;
};
// Reads a recording's text; false with Error ("line N: ...") when it does
// not read.
bool ParseRecording(const std::string &Text, Recording &Out, std::string &Error);
// The backend of a recording (connected at once) and of no device.
std::unique_ptr<Backend> MakeReplayBackend(Recording R);
std::unique_ptr<Backend> MakeNoDeviceBackend();

class Controller
{
  public:
    enum PolicyFlag { POLICY_DEFAULT = 0, POLICY_BACKGROUND_FRAMES = 1 };

    // The backend KELMO_HAND_REPLAY names (a recording file), else none: a
    // recording that does not read leaves the controller without a device.
    Controller();
    explicit Controller(std::unique_ptr<Backend> B);

    // The newest frame (history 0): the next frame of the backend.
    Frame frame(int History = 0);
    Config &config() { return Settings; }
    bool isConnected() const { return Source && Source->Connected(); }
    void enableGesture(Gesture::Type Type, bool Enable = true);
    bool isGestureEnabled(Gesture::Type Type) const;
    PolicyFlag policyFlags() const { return Policy; }
    void setPolicyFlags(PolicyFlag Flags) { Policy = Flags; }

  private:
    std::unique_ptr<Backend> Source;
    Config Settings;
    PolicyFlag Policy = POLICY_DEFAULT;
    bool Swipes = false, Taps = false;
};

} // namespace Leap

#endif
