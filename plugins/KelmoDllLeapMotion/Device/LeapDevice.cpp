// The device layer's controller, its two backends and the reader of
// recordings.
#include "LeapDevice.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Leap
{

// Turns a text recording into frames of hands and gestures and hands them out through a
// controller, or hands out empty frames when there is no recording to play. The default
// constructor reads and parses the recording, then wraps it in a backend that keeps the read
// position. Each frame() call takes one frame from that backend, drops the gestures that are not
// enabled and passes hands and box on unchanged. Both gesture kinds start disabled, so
// enableGesture has to come before the frame() call whose swipes or taps are wanted.
float Vector::angleTo(const Vector &V) const
{
    const float denom = magnitudeSquared() * V.magnitudeSquared();
    // Covers a vector without length, which would otherwise divide by zero below.
    if (denom <= 1.1920929e-7f)
        return 0.0f;
    const float c = dot(V) / std::sqrt(denom);
    // Rounding can push the cosine of parallel vectors just past 1 or -1, where acos returns NaN,
    // so both ends are answered directly.
    if (c >= 1.0f)
        return 0.0f;
    if (c <= -1.0f)
        return 3.14159265f;
    return std::acos(c);
}

bool Config::setFloat(const std::string &Key, float Value)
{
    Values[Key] = Value;
    return true;
}

float Config::getFloat(const std::string &Key) const
{
    // find instead of operator[] keeps this method const and adds no entry for a key that was
    // never set; such a key reads as 0.
    auto it = Values.find(Key);
    return it == Values.end() ? 0.0f : it->second;
}

namespace
{

class NoDevice : public Backend
{
  public:
    bool Connected() const override { return false; }
    Frame Next() override { return Frame(); }
};

// Plays a recording by index. With three frames and Loop set, At runs 0, 1, 2, and the fourth call
// wraps back to 0. It stays connected after the last frame.
class Replay : public Backend
{
  public:
    explicit Replay(Recording R) : Rec(std::move(R)) {}
    bool Connected() const override { return true; }
    Frame Next() override
    {
        if (At >= Rec.Frames.size()) {
            // The empty test matters even with Loop set: wrapping to index 0 of an empty list
            // would read past its end.
            if (!Rec.Loop || Rec.Frames.empty())
                return Frame(); // the recording is over: no hand any more
            At = 0;
        }
        return Rec.Frames[At++];
    }

  private:
    Recording Rec;
    size_t At = 0;
};

bool ReadVector(std::istringstream &In, Vector &V)
{
    return static_cast<bool>(In >> V.x >> V.y >> V.z);
}

// One "right|left" line after its first word: palm, normal, five
// extended flags, then the index finger's direction or all five.
bool ReadHand(std::istringstream &In, bool Left, Hand &Out, std::string &Why)
{
    // Everything is parsed into locals first, so Out is assigned only when the whole line is good.
    Vector palm, normal;
    std::string flags;
    if (!ReadVector(In, palm) || !ReadVector(In, normal) || !(In >> flags)) {
        Why = "a hand needs a palm position, a palm normal and five extended flags";
        return false;
    }
    if (flags.size() != 5 || flags.find_first_not_of("01") != std::string::npos) {
        Why = "the extended flags are five digits 0 or 1, thumb first";
        return false;
    }
    std::vector<float> nums;
    float n = 0;
    while (In >> n)
        nums.push_back(n);
    // The loop above ends at the end of the line or at text that is not a number; eof tells the
    // two apart, so a stray word is an error and not silently dropped.
    if (!In.eof() || (nums.size() != 0 && nums.size() != 3 && nums.size() != 15)) {
        Why = "give the index finger's direction or all five (three numbers each)";
        return false;
    }
    std::vector<Vector> dirs;
    // Written as k + 2 < size because size() - 2 would wrap around for an empty list. Fifteen
    // numbers give k = 0, 3, 6, 9, 12, hence five directions.
    for (size_t k = 0; k + 2 < nums.size(); k += 3)
        dirs.emplace_back(nums[k], nums[k + 1], nums[k + 2]);
    std::vector<Finger> fingers;
    for (int f = 0; f < 5; f++) {
        // Fingers without a direction of their own point along -z, as a default Finger does. A
        // single direction belongs to finger 1, the index finger.
        Vector dir(0, 0, -1);
        if (dirs.size() == 5)
            dir = dirs[static_cast<size_t>(f)];
        else if (dirs.size() == 1 && f == 1)
            dir = dirs[0];
        fingers.emplace_back(dir, flags[static_cast<size_t>(f)] == '1');
    }
    Out = Hand(Left, palm, normal, FingerList(std::move(fingers)));
    return true;
}

} // namespace

// Reads line by line, collecting hands and gestures until the frame they belong to is closed. Out
// is cleared at the start; after a failure it may still hold the frames closed before the bad
// line, so use it only when this returns true.
bool ParseRecording(const std::string &Text, Recording &Out, std::string &Error)
{
    Out = Recording();
    std::istringstream lines(Text);
    std::string line;
    int number = 0;
    // Applies until a box line replaces it, and carries over from frame to frame.
    InteractionBox box(235, 235, 147);
    bool inFrame = false;
    std::vector<Hand> hands;
    std::vector<Gesture> gestures;
    // Ends the open frame, if there is one. The box is taken as it stands at this moment, so a box
    // line inside a frame counts for that frame too.
    auto close = [&] {
        if (inFrame)
            Out.Frames.emplace_back(HandList(hands), GestureList(gestures), box);
        hands.clear();
        gestures.clear();
        inFrame = false;
    };
    auto fail = [&](const std::string &Why) {
        Error = "line " + std::to_string(number) + ": " + Why;
        return false;
    };
    while (std::getline(lines, line)) {
        // Blank and comment lines count as well, so the number in an error matches the text.
        number++;
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream in(line);
        std::string word;
        if (!(in >> word))
            continue;
        if (word == "box") {
            // Read as a word first because it may be "none" or the width. If it is missing, the
            // word stays empty and the number parse below fails with the message.
            std::string first;
            in >> first;
            if (first == "none") {
                // A default box is not valid, which leaves the choice of size to the reader of the
                // frame.
                box = InteractionBox();
            } else {
                float w = 0, h = 0, d = 0;
                std::istringstream nums(first);
                if (!(nums >> w) || !(in >> h >> d))
                    return fail("box takes a width, a height and a depth, or none");
                box = InteractionBox(w, h, d);
            }
        } else if (word == "loop") {
            Out.Loop = true;
        } else if (word == "frame") {
            close();
            inFrame = true;
        } else if (word == "right" || word == "left") {
            if (!inFrame)
                return fail("a hand outside a frame");
            if (hands.size() >= 10)
                return fail("a frame holds at most ten hands");
            Hand hand;
            std::string why;
            if (!ReadHand(in, word == "left", hand, why))
                return fail(why);
            hands.push_back(hand);
        } else if (word == "swipe") {
            Vector dir;
            if (!inFrame)
                return fail("a gesture outside a frame");
            if (!ReadVector(in, dir))
                return fail("a swipe takes a direction");
            gestures.emplace_back(Gesture::TYPE_SWIPE, dir);
        } else if (word == "keytap") {
            if (!inFrame)
                return fail("a gesture outside a frame");
            gestures.emplace_back(Gesture::TYPE_KEY_TAP, Vector());
        } else if (word == "repeat") {
            int n = 0;
            if (!(in >> n) || n < 0)
                return fail("repeat takes a count");
            // The open frame has to be stored first so that it is the one repeated. A frame
            // followed by "repeat 3" gives four equal frames, and "repeat 0" just ends the frame.
            // Further hands need a new frame line.
            close();
            if (Out.Frames.empty())
                return fail("repeat before any frame");
            // A copy, since a reference into Frames would dangle once push_back reallocates.
            const Frame last = Out.Frames.back();
            for (int i = 0; i < n; i++)
                Out.Frames.push_back(last);
        } else {
            return fail("unknown word \"" + word + "\"");
        }
    }
    // No further frame line follows the last frame, so it is stored here.
    close();
    return true;
}

std::unique_ptr<Backend> MakeReplayBackend(Recording R)
{
    return std::make_unique<Replay>(std::move(R));
}

std::unique_ptr<Backend> MakeNoDeviceBackend()
{
    return std::make_unique<NoDevice>();
}

Controller::Controller()
{
    const char *path = std::getenv("KELMO_HAND_REPLAY");
    if (path != nullptr && *path != '\0') {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        Recording rec;
        std::string error;
        // A file that cannot be opened leaves the stream failed and falls through to the backend
        // without a device. A readable file with no frames does parse, and gives a connected
        // controller with empty frames.
        if (file && ParseRecording(text.str(), rec, error)) {
            Source = MakeReplayBackend(std::move(rec));
            return;
        }
    }
    Source = MakeNoDeviceBackend();
}

Controller::Controller(std::unique_ptr<Backend> B) : Source(std::move(B)) {}

// History is ignored and each call moves the backend on, so call this once per poll and keep the
// result; a second call returns the following frame.
Frame Controller::frame(int History)
{
    (void)History;
    // The constructor that takes a backend also accepts a null one.
    if (!Source)
        return Frame();
    const Frame f = Source->Next();
    // Only the gestures asked for reach the caller.
    std::vector<Gesture> kept;
    const GestureList all = f.gestures();
    for (int i = 0; i < all.count(); i++) {
        const Gesture g = all[i];
        if ((g.type() == Gesture::TYPE_SWIPE && Swipes) || (g.type() == Gesture::TYPE_KEY_TAP && Taps))
            kept.push_back(g);
    }
    return Frame(f.hands(), GestureList(std::move(kept)), f.interactionBox());
}

void Controller::enableGesture(Gesture::Type Type, bool Enable)
{
    if (Type == Gesture::TYPE_SWIPE)
        Swipes = Enable;
    else if (Type == Gesture::TYPE_KEY_TAP)
        Taps = Enable;
}

bool Controller::isGestureEnabled(Gesture::Type Type) const
{
    return Type == Gesture::TYPE_SWIPE ? Swipes : Type == Gesture::TYPE_KEY_TAP ? Taps : false;
}

} // namespace Leap
