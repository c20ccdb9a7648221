// The texts of the wire and the reading of a greeting. Peers send control
// texts as whole messages, so only a whole message counts as one: a data
// message that merely contains a control text stays data.
#ifndef KELMO_PLATFORM_NCOM_NCOM_PROTOCOL_H
#define KELMO_PLATFORM_NCOM_NCOM_PROTOCOL_H

#include <string>

namespace ncom {

inline const std::string kAck = "Ack Message";
inline const std::string kNameExists = "Name already exists";
inline const std::string kTooManyUsers = "Too much users";
inline const std::string kMasterFailed = "Master Failed";
inline const std::string kClientSync = "Ncom Client Sync";
inline const std::string kClosing = "closing socket connection";
inline const std::string kFirstTime = " first time";
inline const std::string kSecondTime = " second time";
// Greetings and their answers are read into buffers of this size.
constexpr size_t kGreetingMax = 128;

enum class GreetingKind { Invalid, First, Second };
struct Greeting {
    GreetingKind Kind = GreetingKind::Invalid;
    std::string Name; // up to the first space of the sender's name
};

// "<name> first time" or "<name> second time" as the whole message, the name
// 1 to 63 printable characters up to its first space; anything else is
// Invalid (and the connection is closed without an answer).
Greeting ParseGreeting(const std::string &Text);
// Whether Name may open a session: 1 to 63 characters, none of them a
// control character.
bool ValidName(const char *Name);
bool SameText(const std::string &A, const std::string &B); // without regard to case

} // namespace ncom

#endif
