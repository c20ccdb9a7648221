// The receive ring buffer: texts the socket layer's threads append, read on
// the GUI thread a character or a message at a time. A text is taken whole
// or dropped whole, and the ring remembers where each one ends, so that a
// tag or a marker is read as the message it was sent as.
#ifndef KELMO_DLL_NETCOM_RING_H
#define KELMO_DLL_NETCOM_RING_H

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

class KelmoNetcomRing
{
  public:
    static constexpr int kSize = 1000000;
    // More messages than this waiting is a peer sending one-byte messages to
    // fill the books: the rest is dropped as if the ring were full.
    static constexpr size_t kMaxMessages = 100000;

    KelmoNetcomRing() : Buffer(kSize) {}
    KelmoNetcomRing(const KelmoNetcomRing &) = delete;
    KelmoNetcomRing &operator=(const KelmoNetcomRing &) = delete;

    // Appends the Length bytes of Text as one message; false (nothing kept)
    // when the ring would reach kSize bytes or Length is not positive.
    bool Append(const char *Text, int Length);
    // Unread bytes; readable on any thread without the lock.
    int Length() const { return Unread.load(); }
    // The next byte (0..255), or -1 when none.
    int TakeChar();
    // The unread rest of the current message (at most Max bytes of it are
    // returned, the rest of it is dropped); empty when none.
    std::string TakeMessage(size_t Max);
    // The unread rest of the current message, left in place.
    std::string PeekMessage(size_t Max);
    // Drops leading blanks (the line end after an object's text).
    void SkipBlanks();

  private:
    int TakeLocked(); // Lock held

    std::mutex Lock;
    std::vector<char> Buffer;
    int Start = 0;
    std::atomic<int> Unread{0};
    std::deque<int> MessageLeft; // unread bytes of each message, oldest first
};

#endif
