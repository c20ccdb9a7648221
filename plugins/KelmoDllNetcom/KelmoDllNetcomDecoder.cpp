/*
 * Turns each sender's messages into items for the caller, keeping one Reading per sender between
 * calls. Read passes a sender without a Reading to ReadTag, which opens one when a tag comes;
 * later messages go to the marker reader or to ReadObjectText, which lets the scan find where the
 * object ends. Completion, refusal and Expire end in Forget, which alone erases a Reading and
 * takes whatever text it still has off Held, the total shared by all senders.
 */
#include "KelmoDllNetcomDecoder.h"

#include "KelmoDllNetcomView.h"

namespace
{

bool IsBlank(char C)
{
    return C == ' ' || C == '\n' || C == '\r' || C == '\t';
}

bool AllBlank(std::string_view Text)
{
    for (char c : Text)
        if (!IsBlank(c))
            return false;
    return true;
}

bool IsTag(std::string_view Text)
{
    return Text == kNetcomObjectTag || Text == kNetcomViewTag || Text == kNetcomMarkerTag;
}

constexpr const char *kEndedOpen = "the text ended before the closing bracket";
constexpr const char *kNotAnObject = "the text is not an object";
constexpr const char *kTooLarge = "the text is larger than a received object may be";

} // namespace

// The state lives in the scan, so a piece may end inside a string, inside a comment or just after
// a backslash, and the next piece goes on from there. Brackets and quotes in a comment do not
// count, nor do brackets in a string: [A "]" [1]] closes at its last bracket.
size_t KelmoNetcomObjectScan::Feed(std::string_view Piece, bool &Bad)
{
    Bad = false;
    for (size_t i = 0; i < Piece.size(); ++i) {
        const char c = Piece[i];
        if (InComment) {
            InComment = c != '\n';
        } else if (InString) {
            if (Escaped)
                Escaped = false;
            else if (c == '\\')
                Escaped = true;
            else if (c == '"')
                InString = false;
        } else if (c == '#') {
            InComment = true;
        } else if (!Started) {
            if (c == '[') {
                Started = true;
                Depth = 1;
            } else if (!IsBlank(c)) {
                Bad = true;
                return kOpen;
            }
        } else if (c == '"') {
            InString = true;
        } else if (c == '[') {
            ++Depth;
        } else if (c == ']' && --Depth == 0) {
            // For "[a [b]]" in one piece Depth has gone 1, 2, 1, 0, and this returns 7, the number
            // of characters taken from the piece.
            return i + 1;
        }
    }
    return kOpen;
}

void KelmoNetcomDecoder::Read(const KelmoNetcomMessage &Message, double Now,
                              std::vector<Item> &Out)
{
    const std::string &sender = Message.Sender;
    const auto found = Senders.find(sender);
    if (found == Senders.end()) {
        ReadTag(sender, Message.Text, Now, Out);
        return;
    }
    Reading &reading = found->second;
    // A tag is a new start: whatever the sender left open ends here.
    if (IsTag(Message.Text)) {
        if (reading.What == Expect::ObjectText)
            Refuse(sender, kEndedOpen, Out);
        else
            Out.push_back({Kind::Lost, sender, "", {0, 0, 0}});
        Forget(sender);
        ReadTag(sender, Message.Text, Now, Out);
        return;
    }
    if (reading.What == Expect::MarkerText) {
        Item marker{Kind::Marker, sender, "", {0, 0, 0}};
        if (!KelmoNetcomReadMarker(Message.Text, marker.Point))
            marker.What = Kind::Lost;
        Out.push_back(marker);
        Forget(sender);
        return;
    }
    reading.Last = Now;
    ReadObjectText(sender, reading, Message.Text, Out);
}

void KelmoNetcomDecoder::ReadTag(const std::string &Sender, const std::string &Text, double Now,
                                 std::vector<Item> &Out)
{
    if (!IsTag(Text)) {
        // The line end after an object's text may come as a message of its own.
        if (!AllBlank(Text))
            Out.push_back({Kind::Lost, Sender, "", {0, 0, 0}});
        return;
    }
    // A new Reading, as Read forgets an open one before it calls this: its scan and text start
    // empty.
    Reading &reading = Senders[Sender];
    reading.Last = Now;
    if (Text == kNetcomMarkerTag) {
        reading.What = Expect::MarkerText;
        return;
    }
    reading.What = Expect::ObjectText;
    reading.Makes = Text == kNetcomViewTag ? Kind::View : Kind::Object;
}

void KelmoNetcomDecoder::ReadObjectText(const std::string &Sender, Reading &R,
                                        const std::string &Text, std::vector<Item> &Out)
{
    bool bad = false;
    const size_t end = R.Scan.Feed(Text, bad);
    if (bad) {
        Refuse(Sender, kNotAnObject, Out);
        Forget(Sender);
        return;
    }
    const size_t taken = end == KelmoNetcomObjectScan::kOpen ? Text.size() : end;
    // Held counts the open texts of all senders, so a small piece can be refused when others hold
    // most of the 64 MiB. Tested before the append, the limit is never passed.
    if (Held + taken > kMaxObjectText) {
        Refuse(Sender, kTooLarge, Out);
        Forget(Sender);
        return;
    }
    R.Text.append(Text, 0, taken);
    Held += taken;
    if (end == KelmoNetcomObjectScan::kOpen)
        return;
    // The text leaves Held before it is moved out, and the cleared string then makes Forget
    // subtract 0, so its bytes are not taken off twice.
    Held -= R.Text.size();
    Out.push_back({R.Makes, Sender, std::move(R.Text), {0, 0, 0}});
    R.Text.clear();
    // What follows the closing bracket in the same message is no object's.
    const bool rest = !AllBlank(std::string_view(Text).substr(end));
    // R refers to an erased Reading from here on and must not be used.
    Forget(Sender);
    if (rest)
        Out.push_back({Kind::Lost, Sender, "", {0, 0, 0}});
}

void KelmoNetcomDecoder::Expire(double Now, std::vector<Item> &Out)
{
    // The names are gathered first, as Forget erases from the map this loop walks.
    std::vector<std::string> late;
    for (const auto &[sender, reading] : Senders)
        if (Now - reading.Last >= kObjectWait)
            late.push_back(sender);
    for (const std::string &sender : late) {
        if (Senders[sender].What == Expect::ObjectText)
            Refuse(sender, kEndedOpen, Out);
        else
            Out.push_back({Kind::Lost, sender, "", {0, 0, 0}});
        Forget(sender);
    }
}

void KelmoNetcomDecoder::Refuse(const std::string &Sender, const char *Why, std::vector<Item> &Out)
{
    Out.push_back({Kind::Refused, Sender, Why, {0, 0, 0}});
}

void KelmoNetcomDecoder::Forget(const std::string &Sender)
{
    const auto found = Senders.find(Sender);
    if (found == Senders.end())
        return;
    Held -= found->second.Text.size();
    Senders.erase(found);
}
