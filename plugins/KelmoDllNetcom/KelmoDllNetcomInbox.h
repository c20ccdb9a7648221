// What the socket layer's threads received, kept whole with its sender until
// the GUI thread takes it: a bounded queue of messages. A message is kept
// whole or dropped whole, so the reader only ever sees complete messages.
#ifndef KELMO_DLL_NETCOM_INBOX_H
#define KELMO_DLL_NETCOM_INBOX_H

#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

struct KelmoNetcomMessage {
    std::string Sender;
    std::string Text;
};

class KelmoNetcomInbox
{
  public:
    // The bytes of text held at most (a message that would reach it is dropped).
    static constexpr size_t kSize = 1000000;
    // More messages than this waiting is a peer sending one-byte messages to
    // fill the books: the rest is dropped as if the inbox were full.
    static constexpr size_t kMaxMessages = 100000;

    // Keeps the Length bytes of Text from Sender as one message; false
    // (nothing kept, the drop counted) when the inbox would reach kSize bytes
    // or Length is not positive.
    bool Append(const char *Sender, const char *Text, int Length);
    // The oldest message; false when none waits.
    bool Take(KelmoNetcomMessage &Message);
    // Bytes of text waiting.
    size_t Bytes();
    // Messages dropped since the last call.
    int TakeDropped() { return Dropped.exchange(0); }

  private:
    std::mutex Lock;
    std::deque<KelmoNetcomMessage> Messages;
    size_t Held = 0;
    std::atomic<int> Dropped{0};
};

#endif
