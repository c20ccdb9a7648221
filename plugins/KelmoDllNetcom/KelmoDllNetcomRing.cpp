/*
 * Keeps received texts in a circular byte array, with a queue of unread counts, one for each
 * message, beside it. Append writes behind the unread bytes and the taking methods remove them
 * through TakeLocked, so the counts in MessageLeft add up to Unread. TakeLocked leaves locking to
 * its callers, because a std::mutex must not be locked twice by one thread.
 */
#include "KelmoDllNetcomRing.h"

#include <algorithm>
#include <cstring>

bool KelmoNetcomRing::Append(const char *Text, int Length)
{
    if (Text == nullptr || Length <= 0)
        return false;
    std::lock_guard<std::mutex> lock(Lock);
    const int unread = Unread.load();
    // The sum is widened because a Length near the int limit would overflow it.
    if (unread + static_cast<long long>(Length) >= kSize || MessageLeft.size() >= kMaxMessages)
        return false;
    const int at = (Start + unread) % kSize;
    // With at = 999998, a text of 5 bytes puts 2 at the end and 3 at the front.
    const int first = std::min(Length, kSize - at);
    std::memcpy(Buffer.data() + at, Text, static_cast<size_t>(first));
    std::memcpy(Buffer.data(), Text + first, static_cast<size_t>(Length - first));
    MessageLeft.push_back(Length);
    Unread.store(unread + Length);
    return true;
}

int KelmoNetcomRing::TakeLocked()
{
    if (Unread.load() == 0)
        return -1;
    const auto c = static_cast<unsigned char>(Buffer[static_cast<size_t>(Start)]);
    Start = (Start + 1) % kSize;
    Unread.store(Unread.load() - 1);
    if (--MessageLeft.front() == 0)
        MessageLeft.pop_front();
    return c;
}

int KelmoNetcomRing::TakeChar()
{
    std::lock_guard<std::mutex> lock(Lock);
    return TakeLocked();
}

std::string KelmoNetcomRing::TakeMessage(size_t Max)
{
    std::lock_guard<std::mutex> lock(Lock);
    std::string text;
    if (MessageLeft.empty())
        return text;
    // Bytes past Max are still taken, so the next read begins at a message boundary.
    for (int left = MessageLeft.front(); left > 0; --left) {
        const int c = TakeLocked();
        if (text.size() < Max)
            text += static_cast<char>(c);
    }
    return text;
}

std::string KelmoNetcomRing::PeekMessage(size_t Max)
{
    std::lock_guard<std::mutex> lock(Lock);
    std::string text;
    if (MessageLeft.empty())
        return text;
    const size_t n = std::min(static_cast<size_t>(MessageLeft.front()), Max);
    for (size_t i = 0; i < n; ++i)
        text += Buffer[(static_cast<size_t>(Start) + i) % kSize];
    return text;
}

void KelmoNetcomRing::SkipBlanks()
{
    std::lock_guard<std::mutex> lock(Lock);
    while (Unread.load() > 0) {
        const char c = Buffer[static_cast<size_t>(Start)];
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            break;
        TakeLocked();
    }
}
