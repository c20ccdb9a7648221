/*
 * Carries messages from the receiving threads to the reader, first in, first out, under one lock,
 * with Held kept equal to the queued bytes.
 */
#include "KelmoDllNetcomInbox.h"

bool KelmoNetcomInbox::Append(const char *Sender, const char *Text, int Length)
{
    if (Text == nullptr || Length <= 0) {
        ++Dropped;
        return false;
    }
    const auto length = static_cast<size_t>(Length);
    std::lock_guard<std::mutex> lock(Lock);
    // Reaching kSize already drops: with 999,990 bytes held, 9 more fit and 10 do not.
    if (Held + length >= kSize || Messages.size() >= kMaxMessages) {
        ++Dropped;
        return false;
    }
    Messages.push_back({Sender != nullptr ? Sender : "", std::string(Text, length)});
    Held += length;
    return true;
}

bool KelmoNetcomInbox::Take(KelmoNetcomMessage &Message)
{
    std::lock_guard<std::mutex> lock(Lock);
    if (Messages.empty())
        return false;
    Message = std::move(Messages.front());
    Messages.pop_front();
    Held -= Message.Text.size();
    return true;
}

size_t KelmoNetcomInbox::Bytes()
{
    std::lock_guard<std::mutex> lock(Lock);
    return Held;
}
