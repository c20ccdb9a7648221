// What this side sends (tags, object blocks, markers, synchronisations),
// handed to a thread of its own that sends it in order: the socket layer
// waits up to its time-out for each peer's answer, and the GUI thread must
// never wait on a peer. Bounded: a full outbox refuses more. No host: the
// sending itself is handed in (tested alone).
#ifndef KELMO_DLL_NETCOM_OUTBOX_H
#define KELMO_DLL_NETCOM_OUTBOX_H

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class KelmoNetcomOutbox
{
  public:
    // The largest object a peer takes, and room for what goes around it.
    static constexpr size_t kMaxBytes = (size_t{64} << 20) + (size_t{1} << 20);

    // Send sends one text, Sync asks for synchronisation; each true when done.
    using SendFunc = std::function<bool(const std::string &)>;
    using SyncFunc = std::function<bool()>;

    KelmoNetcomOutbox(SendFunc Send, SyncFunc Sync);
    ~KelmoNetcomOutbox();
    KelmoNetcomOutbox(const KelmoNetcomOutbox &) = delete;
    KelmoNetcomOutbox &operator=(const KelmoNetcomOutbox &) = delete;

    // Starts the sending thread (again after Stop).
    void Start();
    // Queues a text, or a synchronisation; false, and nothing queued, when
    // the outbox is not started or would hold more than kMaxBytes.
    bool Queue(const std::string &Text);
    bool QueueSync();
    // Drops what is queued and joins the thread once the item it sends is
    // done (end the session first, so that the socket layer lets go at once).
    void Stop();
    // Texts that could not be sent since the last call.
    int TakeFailed();
    // Waits until everything queued is done; false after Seconds.
    bool WaitUntilSent(double Seconds);

  private:
    struct Item {
        bool Sync = false;
        std::string Text;
    };
    bool Push(Item It);
    void Run();

    SendFunc SendText;
    SyncFunc SyncAll;
    std::mutex Lock;
    std::condition_variable Changed;
    std::deque<Item> Items;
    size_t Bytes = 0;
    bool Running = false;
    bool Busy = false;
    int Failed = 0;
    std::thread Thread;
};

#endif
