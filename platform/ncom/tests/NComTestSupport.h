// What this process's session receives, for the socket layer's tests, and a
// fixture that serves a session on a free loopback port.
#ifndef KELMO_PLATFORM_NCOM_TESTS_NCOM_TEST_SUPPORT_H
#define KELMO_PLATFORM_NCOM_TESTS_NCOM_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "NCom.h"
#include "NetworkPeerProcess.h"

namespace ncom_test {

// Messages delivered to this process's callback, kept unless told to only
// count them (a flood is counted, not stored).
class Inbox {
public:
    static Inbox &Get()
    {
        static Inbox inbox;
        return inbox;
    }
    static void CallBack(const char *Text, int Length) { Get().Add(Text, Length); }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(lock_);
        messages_.clear();
        bytes_ = 0;
        keeping_ = true;
    }
    void KeepMessages(bool Keep)
    {
        std::lock_guard<std::mutex> lock(lock_);
        keeping_ = Keep;
    }
    bool WaitFor(const std::string &Text, int TimeoutMs)
    {
        std::unique_lock<std::mutex> lock(lock_);
        return arrived_.wait_for(lock, std::chrono::milliseconds(TimeoutMs), [&] {
            for (const std::string &m : messages_) {
                if (m == Text)
                    return true;
            }
            return false;
        });
    }
    bool WaitForBytes(size_t Bytes, int TimeoutMs)
    {
        std::unique_lock<std::mutex> lock(lock_);
        return arrived_.wait_for(lock, std::chrono::milliseconds(TimeoutMs),
                                 [&] { return bytes_ >= Bytes; });
    }
    std::vector<std::string> Messages()
    {
        std::lock_guard<std::mutex> lock(lock_);
        return messages_;
    }
    size_t Bytes()
    {
        std::lock_guard<std::mutex> lock(lock_);
        return bytes_;
    }

private:
    void Add(const char *Text, int Length)
    {
        std::lock_guard<std::mutex> lock(lock_);
        bytes_ += static_cast<size_t>(Length);
        if (keeping_)
            messages_.emplace_back(Text, static_cast<size_t>(Length));
        arrived_.notify_all();
    }

    std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<std::string> messages_;
    size_t bytes_ = 0;
    bool keeping_ = true;
};

using network_peer::PeerProcess;

// This process serves a session named "master" on a free loopback port.
class MasterSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        Inbox::Get().Clear();
        NComSetRecvCallBack(Inbox::CallBack);
        port = network_peer::FreeLoopbackPort();
        ASSERT_GT(port, 0);
        ASSERT_EQ(NComOpenConnectionForApp("master", "127.0.0.1", port, "Master"), 0)
            << NComNetworkLastError();
    }
    void TearDown() override
    {
        NComCloseConnection();
        NComSetRecvCallBack(nullptr);
    }
    // A peer joined as a client under Name.
    std::unique_ptr<PeerProcess> Join(const std::string &Name)
    {
        auto peer = std::make_unique<PeerProcess>(KELMO_NETWORK_PEER);
        EXPECT_EQ(peer->Open("Client", port, Name), "ok") << Name;
        return peer;
    }

    int port = 0;
};

} // namespace ncom_test

#endif
