// One TCP connection of a session and the waits on it. Every wait is bounded
// by a deadline and ends early when the session's stop flag is raised, so no
// thread of the session can be held by a silent or vanished peer.
#ifndef KELMO_PLATFORM_NCOM_NCOM_SOCKET_H
#define KELMO_PLATFORM_NCOM_NCOM_SOCKET_H

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

namespace ncom {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds kTimeout(10);

// The socket is closed when the last holder lets go, so a thread still
// sending on a connection that another thread dropped never writes to a
// reused descriptor; Shutdown wakes every thread blocked on it at once.
class Connection {
public:
    explicit Connection(int Fd) : fd_(Fd) {}
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    int Fd() const { return fd_; }
    void Shutdown();
    // Held by whoever sends on this connection until the answer is read, so
    // answers stay matched to the messages that caused them.
    std::mutex SendLock;

private:
    int fd_;
};
using ConnectionPtr = std::shared_ptr<Connection>;

enum class ReadResult { Data, Closed, TimedOut, Stopped, Failed };

// One read of at most Max bytes into Buffer (which holds Max + 1: the text is
// NUL-terminated); Got the count. Waits until Timeout or Stop.
ReadResult ReadMessage(Connection &C, char *Buffer, size_t Max, size_t &Got,
                       Clock::duration Timeout, const std::atomic<bool> &Stop);
// As ReadMessage, without waiting: TimedOut when nothing is there yet.
ReadResult ReadAvailable(Connection &C, char *Buffer, size_t Max, size_t &Got);
// The whole text, or false (time-out of the socket, peer gone).
bool SendAll(Connection &C, const char *Data, size_t Size);

enum class ExchangeResult { Answered, SendFailed, NoAnswer, Busy };
// Sends Text under the connection's send lock and reads the answer.
ExchangeResult Exchange(Connection &C, const std::string &Text, const std::atomic<bool> &Stop);
// Sends Text under the send lock; the answer is not awaited.
bool SendUnderLock(Connection &C, const std::string &Text);
// Best effort while closing: never blocks for long.
void SendParting(Connection &C, const std::string &Text);

// Both socket time-outs of a connected socket.
void SetSocketTimeouts(int Fd);
// A connected socket (time-outs set) or null; SocketFailed tells whether the
// socket itself could not be made (else the connect failed). The connect
// waits at most the time-out, and ends early when Stop is raised.
ConnectionPtr ConnectTo(const std::string &Address, int Port, const std::atomic<bool> &Stop,
                        bool &SocketFailed);
// The dotted address of the peer of Fd, empty when unknown.
std::string PeerAddress(int Fd);

} // namespace ncom

#endif
