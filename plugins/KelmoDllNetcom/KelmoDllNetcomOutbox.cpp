/*
 * Sends queued texts and synchronisations in order on one thread, so that queueing waits only for
 * the lock and not for the sending. Start launches Run, Queue and QueueSync feed it through Push,
 * and Stop ends it. Lock guards the queue, its byte count and the flags, and Changed wakes both
 * Run and WaitUntilSent.
 */
#include "KelmoDllNetcomOutbox.h"

#include <chrono>

KelmoNetcomOutbox::KelmoNetcomOutbox(SendFunc Send, SyncFunc Sync)
    : SendText(std::move(Send)), SyncAll(std::move(Sync))
{
}

KelmoNetcomOutbox::~KelmoNetcomOutbox()
{
    Stop();
}

void KelmoNetcomOutbox::Start()
{
    std::lock_guard<std::mutex> lock(Lock);
    if (Running)
        return;
    Running = true;
    Thread = std::thread([this] { Run(); });
}

bool KelmoNetcomOutbox::Queue(const std::string &Text)
{
    return Push({false, Text});
}

bool KelmoNetcomOutbox::QueueSync()
{
    return Push({true, std::string()});
}

bool KelmoNetcomOutbox::Push(Item It)
{
    std::lock_guard<std::mutex> lock(Lock);
    if (!Running || Bytes + It.Text.size() > kMaxBytes)
        return false;
    Bytes += It.Text.size();
    Items.push_back(std::move(It));
    Changed.notify_all();
    return true;
}

void KelmoNetcomOutbox::Stop()
{
    {
        std::lock_guard<std::mutex> lock(Lock);
        Running = false;
        Items.clear();
        Bytes = 0;
        Changed.notify_all();
    }
    // Joined with the lock released, as Run has to take it again after a send before it can see
    // Running false.
    if (Thread.joinable())
        Thread.join();
}

int KelmoNetcomOutbox::TakeFailed()
{
    std::lock_guard<std::mutex> lock(Lock);
    const int failed = Failed;
    Failed = 0;
    return failed;
}

bool KelmoNetcomOutbox::WaitUntilSent(double Seconds)
{
    std::unique_lock<std::mutex> lock(Lock);
    // Busy covers the item Run has taken out of the queue but not finished sending.
    return Changed.wait_for(lock, std::chrono::duration<double>(Seconds),
                            [this] { return Items.empty() && !Busy; });
}

void KelmoNetcomOutbox::Run()
{
    std::unique_lock<std::mutex> lock(Lock);
    for (;;) {
        Changed.wait(lock, [this] { return !Running || !Items.empty(); });
        if (!Running)
            return;
        Item item = std::move(Items.front());
        Items.pop_front();
        Bytes -= item.Text.size();
        Busy = true;
        // Unlocked while sending, so that Push does not wait for a peer.
        lock.unlock();
        // A synchronisation that fails shows in the sends after it.
        const bool sent = item.Sync ? (SyncAll(), true) : SendText(item.Text);
        lock.lock();
        Busy = false;
        if (!sent)
            ++Failed;
        Changed.notify_all();
    }
}
