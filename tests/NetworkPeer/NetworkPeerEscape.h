// The escapes of the peer program's command lines: a message may hold any
// byte but NUL, a command line none of the line breaks.
#ifndef KELMO_TESTS_NETWORK_PEER_ESCAPE_H
#define KELMO_TESTS_NETWORK_PEER_ESCAPE_H

#include <cstdio>
#include <string>

namespace network_peer {

inline std::string Escape(const std::string &Text)
{
    std::string out;
    for (unsigned char c : Text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c >= 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof(hex), "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

inline std::string Unescape(const std::string &Text)
{
    std::string out;
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] != '\\' || i + 1 == Text.size()) {
            out += Text[i];
            continue;
        }
        const char c = Text[++i];
        if (c == 'n') {
            out += '\n';
        } else if (c == 't') {
            out += '\t';
        } else if (c == 'x' && i + 2 < Text.size()) {
            out += static_cast<char>(std::stoi(Text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace network_peer

#endif
