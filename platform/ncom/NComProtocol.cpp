/*
 * Recognises a greeting by its ending, takes the sender's name from the text before it, and puts
 * that text and the names given to ValidName through one check.
 */
#include "NComProtocol.h"

#include <strings.h>

#include "NCom.h"

namespace ncom {

namespace {

bool EndsWith(const std::string &Text, const std::string &Tail)
{
    // Strictly longer, so a bare " first time" with no name before it does not match.
    return Text.size() > Tail.size() &&
           Text.compare(Text.size() - Tail.size(), Tail.size(), Tail) == 0;
}

bool PrintableName(const std::string &Name)
{
    if (Name.empty() || Name.size() > static_cast<size_t>(NComMaxNameLength))
        return false;
    // Unsigned, so bytes from 0x80 up pass instead of comparing as negative.
    for (unsigned char c : Name) {
        if (c < 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

} // namespace

Greeting ParseGreeting(const std::string &Text)
{
    Greeting g;
    std::string sender;
    if (EndsWith(Text, kFirstTime)) {
        g.Kind = GreetingKind::First;
        sender = Text.substr(0, Text.size() - kFirstTime.size());
    } else if (EndsWith(Text, kSecondTime)) {
        g.Kind = GreetingKind::Second;
        sender = Text.substr(0, Text.size() - kSecondTime.size());
    } else {
        return Greeting();
    }
    if (!PrintableName(sender))
        return Greeting();
    // "Anna PC first time" yields "Anna", though the check above covered "Anna PC"; a leading
    // space leaves nothing and is Invalid.
    g.Name = sender.substr(0, sender.find(' '));
    if (g.Name.empty())
        return Greeting();
    return g;
}

bool ValidName(const char *Name)
{
    return PrintableName(Name);
}

bool SameText(const std::string &A, const std::string &B)
{
    return strcasecmp(A.c_str(), B.c_str()) == 0;
}

} // namespace ncom
