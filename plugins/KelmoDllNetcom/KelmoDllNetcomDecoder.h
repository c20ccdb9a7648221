// What the messages of a session mean, read sender by sender: a tag as a
// whole message ("KelmoCL" a marker, "KelmoOT" an object, "KelmoMG" a view
// matrix), then the marker's text as the next message, or the object's text
// in as many messages as it takes until its outer brackets close. Each
// sender is read on its own, so one sender's half object never takes another
// sender's messages. An object still open when its sender's next tag comes,
// or when its text stops coming, is refused; so is one that grows past the
// kernel's limit. No host and no kernel: tested alone.
#ifndef KELMO_DLL_NETCOM_DECODER_H
#define KELMO_DLL_NETCOM_DECODER_H

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "KelmoDllNetcomInbox.h"

// How far a text of the kernel's data format has got: before its object,
// inside it (bracket depth, strings with their escapes, comments), or past
// its closing bracket.
class KelmoNetcomObjectScan
{
  public:
    static constexpr size_t kOpen = static_cast<size_t>(-1);
    // Reads the next piece of the text: the position in Piece just after the
    // outer object's closing bracket, or kOpen while it is still open. Bad
    // is set when something other than blanks and comments comes before the
    // object's first bracket.
    size_t Feed(std::string_view Piece, bool &Bad);

  private:
    int Depth = 0;
    bool Started = false, InString = false, Escaped = false, InComment = false;
};

class KelmoNetcomDecoder
{
  public:
    // The most text one object may take (the kernel's own limit for an
    // object read through a callback), for all senders together.
    static constexpr size_t kMaxObjectText = size_t{64} << 20;
    // Seconds an open object waits for more of its text.
    static constexpr double kObjectWait = 10.0;

    enum class Kind {
        Marker,  // Point
        Object,  // Text: the object's text
        View,    // Text: the matrix object's text
        Refused, // Text: why
        Lost     // a message that is not what its sender's state expects
    };
    struct Item {
        Kind What = Kind::Lost;
        std::string Sender;
        std::string Text;
        double Point[3] = {0, 0, 0};
    };

    // Reads one message received at Now (seconds); what it completes or
    // refuses is appended to Out.
    void Read(const KelmoNetcomMessage &Message, double Now, std::vector<Item> &Out);
    // Objects whose text last grew kObjectWait seconds or more before Now
    // are refused.
    void Expire(double Now, std::vector<Item> &Out);
    // Bytes of object text held for all senders.
    size_t HeldBytes() const { return Held; }

  private:
    enum class Expect { Tag, MarkerText, ObjectText };
    struct Reading {
        Expect What = Expect::Tag;
        Kind Makes = Kind::Object;
        std::string Text;
        KelmoNetcomObjectScan Scan;
        double Last = 0;
    };

    void ReadTag(const std::string &Sender, const std::string &Text, double Now,
                 std::vector<Item> &Out);
    void ReadObjectText(const std::string &Sender, Reading &R, const std::string &Text,
                        std::vector<Item> &Out);
    void Refuse(const std::string &Sender, const char *Why, std::vector<Item> &Out);
    void Forget(const std::string &Sender);

    std::map<std::string, Reading> Senders; // only those in the middle of something
    size_t Held = 0;
};

// The three tags.
inline constexpr std::string_view kNetcomObjectTag = "KelmoOT";
inline constexpr std::string_view kNetcomViewTag = "KelmoMG";
inline constexpr std::string_view kNetcomMarkerTag = "KelmoCL";

#endif
