// Peers that misbehave, from raw sockets against this process's master: no
// greeting, garbage, oversized greetings, a flood, a peer that vanishes
// mid-message and one that never answers. The master neither crashes nor
// hangs, keeps its memory bounded and keeps serving the others.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "NComTestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count (its header is not always installed).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes this process holds in allocations now. The sanitizer build keeps its
// own books; otherwise operator new below counts.
std::atomic<long long> LiveBytes{0};

long long AllocatedNow()
{
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    return LiveBytes.load();
#endif
}

} // namespace

#if !defined(__SANITIZE_ADDRESS__)
// Every C++ allocation of this program carries its size in front.
void *operator new(std::size_t Size)
{
    void *block = std::malloc(Size + 16);
    if (block == nullptr)
        throw std::bad_alloc();
    *static_cast<std::size_t *>(block) = Size;
    LiveBytes += static_cast<long long>(Size);
    return static_cast<char *>(block) + 16;
}
void operator delete(void *P) noexcept
{
    if (P == nullptr)
        return;
    void *block = static_cast<char *>(P) - 16;
    LiveBytes -= static_cast<long long>(*static_cast<std::size_t *>(block));
    std::free(block);
}
void operator delete(void *P, std::size_t) noexcept
{
    operator delete(P);
}
#endif

namespace {

using namespace ncom_test;

// The largest allocation total seen while it runs, sampled every millisecond.
class PeakAllocation {
public:
    PeakAllocation() : base_(AllocatedNow()), peak_(base_)
    {
        sampler_ = std::thread([this] {
            while (!done_.load()) {
                const long long now = AllocatedNow();
                if (now > peak_.load())
                    peak_.store(now);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~PeakAllocation() { Stop(); }
    long long Growth()
    {
        Stop();
        return peak_.load() - base_;
    }

private:
    void Stop()
    {
        done_.store(true);
        if (sampler_.joinable())
            sampler_.join();
    }
    long long base_;
    std::atomic<long long> peak_;
    std::atomic<bool> done_{false};
    std::thread sampler_;
};

class RawPeer {
public:
    explicit RawPeer(int Port)
    {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(Port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) == 0;
    }
    ~RawPeer() { Close(); }
    bool Connected() const { return connected_; }
    bool Send(const std::string &Text)
    {
        size_t done = 0;
        while (done < Text.size()) {
            const ssize_t n = send(fd_, Text.data() + done, Text.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }
    // What arrives within TimeoutMs (one read); "" when nothing did.
    std::string Read(int TimeoutMs)
    {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, TimeoutMs) <= 0)
            return std::string();
        char buffer[512];
        const ssize_t n = recv(fd_, buffer, sizeof(buffer), 0);
        return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
    }
    // Whether the master closes the connection within TimeoutMs (what it
    // sends meanwhile is skipped); Answered tells whether it sent anything.
    bool ClosedWithin(int TimeoutMs, bool *Answered = nullptr)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
        bool answered = false;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now())
                                  .count();
            pollfd p{fd_, POLLIN, 0};
            if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0)
                return false;
            char buffer[4096];
            const ssize_t n = recv(fd_, buffer, sizeof(buffer), 0);
            if (n <= 0) {
                if (Answered != nullptr)
                    *Answered = answered;
                return true;
            }
            answered = true;
        }
    }
    void Close()
    {
        if (fd_ >= 0)
            close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

// A client made of raw sockets: both greetings answered, then synchronised.
struct RawClient {
    RawClient(int Port, const std::string &Name) : First(Port), Second(Port)
    {
        Joined = First.Send(Name + " first time") && First.Read(5000) == "Ack Message" &&
                 Second.Send(Name + " second time") && Second.Read(5000) == "Ack Message" &&
                 First.Send("Ncom Client Sync") && First.Read(5000) == "Ack Message";
    }
    RawPeer First, Second;
    bool Joined = false;
};

using NComHostilePeer = MasterSession;

// Connections that never greet hold no one up: a client joins at once while
// they are open, each is closed at its own deadline, and beyond a few from
// one address the oldest are closed to make room.
TEST_F(NComHostilePeer, ConnectionsThatNeverGreetKeepNoOneOut)
{
    RawPeer first(port);
    ASSERT_TRUE(first.Connected());
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<RawPeer>> silent;
    for (int i = 0; i < 100; ++i) {
        silent.push_back(std::make_unique<RawPeer>(port));
        ASSERT_TRUE(silent.back()->Connected()) << i;
    }
    const auto joining = std::chrono::steady_clock::now();
    auto patient = Join("patient");
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - joining).count(),
              1.5);
    ASSERT_EQ(NComSyncClients(), 0);
    ASSERT_EQ(patient->Send("through"), "ok");
    EXPECT_TRUE(Inbox::Get().WaitFor("through", 5000));
    // The oldest of the crowd were closed long before their deadline, and
    // without an answer.
    bool answered = true;
    EXPECT_TRUE(first.ClosedWithin(1000, &answered));
    EXPECT_FALSE(answered);
    // The newest is closed at the greeting deadline.
    EXPECT_TRUE(silent.back()->ClosedWithin((NComGreetingSeconds + 2) * 1000, &answered));
    EXPECT_FALSE(answered);
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(waited, NComGreetingSeconds - 0.5);
    EXPECT_LE(waited, NComGreetingSeconds + 3.0);
}

TEST_F(NComHostilePeer, GarbageGreetingsAreClosedWithoutAnAnswer)
{
    std::mt19937 rng(99);
    std::string random(300, '\0');
    for (char &c : random)
        c = static_cast<char>(rng());
    const struct {
        const char *Why;
        std::string Greeting;
    } cases[] = {
        {"random bytes", random},
        {"5000 bytes", std::string(4989, 'g') + " first time"},
        {"an empty name", " first time"},
        {"a name over 63 characters", std::string(64, 'n') + " first time"},
        {"neither kind", "hello master"},
        {"a second connection under a name no slot has", "zed second time"},
    };
    for (const auto &c : cases) {
        RawPeer peer(port);
        ASSERT_TRUE(peer.Connected()) << c.Why;
        ASSERT_TRUE(peer.Send(c.Greeting)) << c.Why;
        bool answered = true;
        EXPECT_TRUE(peer.ClosedWithin(3000, &answered)) << c.Why;
        EXPECT_FALSE(answered) << c.Why;
    }
    auto good = Join("good");
    ASSERT_EQ(NComSyncClients(), 0);
    ASSERT_EQ(good->Send("still serving"), "ok");
    EXPECT_TRUE(Inbox::Get().WaitFor("still serving", 5000));
}

TEST_F(NComHostilePeer, AFloodIsDeliveredWholeWithBoundedMemory)
{
    RawClient flooder(port, "mallory");
    ASSERT_TRUE(flooder.Joined);
    constexpr size_t kFlood = 10u << 20;
    Inbox::Get().KeepMessages(false);
    PeakAllocation peak;
    const std::string chunk(64 * 1024, 'f');
    std::atomic<bool> flooding{true};
    std::thread flood([&] {
        for (size_t sent = 0; sent < kFlood; sent += chunk.size()) {
            if (!flooder.First.Send(chunk))
                break;
        }
        flooding.store(false);
    });
    // The master's answers are taken, so that it is the flood that is tested.
    std::thread answers([&] {
        while (flooding.load())
            flooder.First.Read(50);
    });
    // Every byte reaches the callback, none stored on the way.
    EXPECT_TRUE(Inbox::Get().WaitForBytes(kFlood, 60000)) << Inbox::Get().Bytes();
    flood.join();
    answers.join();
    EXPECT_LT(peak.Growth(), 4 << 20);
    Inbox::Get().KeepMessages(true);
    EXPECT_EQ(Inbox::Get().Bytes(), kFlood);
    auto good = Join("good");
    ASSERT_EQ(good->Ask("sync"), "ok");
    ASSERT_EQ(good->Send("after the flood"), "ok");
    EXPECT_TRUE(Inbox::Get().WaitFor("after the flood", 5000));
}

TEST_F(NComHostilePeer, APeerThatVanishesMidMessageFreesItsSlot)
{
    {
        RawClient vanishing(port, "ghost");
        ASSERT_TRUE(vanishing.Joined);
        ASSERT_TRUE(vanishing.First.Send("[OBJECT half"));
    }
    // Its name is free again once the master has seen it go.
    bool joined = false;
    for (int attempt = 0; attempt < 30 && !joined; ++attempt) {
        PeerProcess again(KELMO_NETWORK_PEER);
        joined = again.Open("Client", port, "ghost") == "ok";
        if (!joined)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(joined);
}

// A synchronised client that never answers what is passed on to it holds no
// one up: the master's sends and another client's messages reach the good
// client at once, and the silent one is dropped at the time-out.
TEST_F(NComHostilePeer, AClientThatNeverAnswersHoldsNoOneUpAndIsDropped)
{
    RawClient silent(port, "mute");
    ASSERT_TRUE(silent.Joined);
    auto good = Join("good");
    auto other = Join("other");
    ASSERT_EQ(good->Ask("sync"), "ok");
    ASSERT_EQ(NComSyncClients(), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(NComSendMessage("anyone there"), 0);
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(other->Send("from other " + std::to_string(i)), "ok") << i;
    EXPECT_TRUE(good->WaitFor("anyone there", 5000));
    EXPECT_TRUE(good->WaitFor("from other 4", 5000));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 3.0);
    // Dropped: both its connections closed within the time-out.
    EXPECT_TRUE(silent.First.ClosedWithin((NComTimeoutSeconds + 3) * 1000));
    EXPECT_TRUE(silent.Second.ClosedWithin(3000));
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(waited, NComTimeoutSeconds - 0.5);
    EXPECT_LE(waited, NComTimeoutSeconds + 3.0);
    EXPECT_EQ(NComSendMessage("second"), 0);
    EXPECT_TRUE(good->WaitFor("second", 5000));
}

} // namespace
