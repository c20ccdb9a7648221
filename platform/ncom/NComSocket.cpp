/*
 * Opens TCP connections and moves texts over them with bounded waits. ConnectTo makes a socket,
 * hands it to a shared Connection and sets its time-outs; Exchange then sends a text and waits for
 * the reply while holding the connection's SendLock. Reads poll in short steps to notice the stop
 * flag, then receive without blocking, while sends rely on the socket's own time-out. SendAll and
 * the read functions take no lock themselves, so keeping answers matched to messages is up to
 * their callers.
 */
#include "NComSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace ncom {

namespace {

constexpr int kPollStepMs = 100; // how soon a raised stop flag is seen

// The next poll step: 250 ms left gives 100, 40 ms gives 40. Less than a whole millisecond
// truncates to 0, which WaitFor takes as the deadline.
int RemainingMs(Clock::time_point Deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - Clock::now()).count();
    if (left <= 0)
        return 0;
    return left < kPollStepMs ? static_cast<int>(left) : kPollStepMs;
}

// Waits until Fd has Events; false at the deadline or when Stop is raised.
bool WaitFor(int Fd, short Events, Clock::time_point Deadline, const std::atomic<bool> &Stop,
             bool &Stopped)
{
    Stopped = false;
    for (;;) {
        if (Stop.load()) {
            Stopped = true;
            return false;
        }
        const int step = RemainingMs(Deadline);
        if (step == 0)
            return false;
        pollfd p{Fd, Events, 0};
        const int n = poll(&p, 1, step);
        // An error or hang-up also counts as ready, so the caller's next socket call finds out
        // which it was.
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return true; // let the read or write report it
    }
}

// Takes Lock within Wait (a holder keeps it for one send and one answer at
// most); false when it could not.
bool LockWithin(std::unique_lock<std::mutex> &Lock, Clock::duration Wait)
{
    // std::mutex has no timed lock, hence the retry every millisecond. Lock must come in deferred;
    // on success it owns the mutex and releases it when the caller's scope ends.
    const Clock::time_point deadline = Clock::now() + Wait;
    while (!Lock.try_lock()) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

Connection::~Connection()
{
    if (fd_ >= 0)
        close(fd_);
}

void Connection::Shutdown()
{
    // The descriptor stays open until the destructor runs, so its number cannot be reused while
    // another thread still holds the connection.
    if (fd_ >= 0)
        shutdown(fd_, SHUT_RDWR);
}

ReadResult ReadMessage(Connection &C, char *Buffer, size_t Max, size_t &Got,
                       Clock::duration Timeout, const std::atomic<bool> &Stop)
{
    Got = 0;
    Buffer[0] = '\0';
    // Fixed once, so wake-ups that bring no data do not extend the wait.
    const Clock::time_point deadline = Clock::now() + Timeout;
    for (;;) {
        bool stopped = false;
        if (!WaitFor(C.Fd(), POLLIN, deadline, Stop, stopped))
            return stopped ? ReadResult::Stopped : ReadResult::TimedOut;
        // Nothing there after all (a readiness that went): wait again.
        const ReadResult r = ReadAvailable(C, Buffer, Max, Got);
        if (r != ReadResult::TimedOut)
            return r;
    }
}

ReadResult ReadAvailable(Connection &C, char *Buffer, size_t Max, size_t &Got)
{
    Got = 0;
    Buffer[0] = '\0';
    for (;;) {
        // One recv on a byte stream: it may return part of a message or several together.
        // Buffer[Max] is left free for the terminator.
        const ssize_t n = recv(C.Fd(), Buffer, Max, MSG_DONTWAIT);
        if (n > 0) {
            Got = static_cast<size_t>(n);
            Buffer[Got] = '\0';
            return ReadResult::Data;
        }
        if (n == 0)
            return ReadResult::Closed;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return ReadResult::TimedOut;
        if (errno != EINTR)
            return ReadResult::Failed;
    }
}

bool SendAll(Connection &C, const char *Data, size_t Size)
{
    while (Size > 0) {
        // The socket's send time-out bounds a peer that stops reading.
        const ssize_t n = send(C.Fd(), Data, Size, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // send may take only part: of 1000 bytes with 600 taken, the loop goes on with the last
        // 400. A later failure returns false with those 600 already sent.
        Data += n;
        Size -= static_cast<size_t>(n);
    }
    return true;
}

ExchangeResult Exchange(Connection &C, const std::string &Text, const std::atomic<bool> &Stop)
{
    std::unique_lock<std::mutex> lock(C.SendLock, std::defer_lock);
    // 2 * 10 s + 1 s = 21 s: room for the holder's send and its wait for an answer, each up to the
    // time-out, plus a margin.
    if (!LockWithin(lock, 2 * kTimeout + std::chrono::seconds(1)))
        return ExchangeResult::Busy;
    if (!SendAll(C, Text.data(), Text.size()))
        return ExchangeResult::SendFailed;
    static thread_local char answer[129];
    size_t got = 0;
    // Whatever comes back is the answer: only its arrival paces the sender.
    if (ReadMessage(C, answer, sizeof(answer) - 1, got, kTimeout, Stop) != ReadResult::Data)
        return ExchangeResult::NoAnswer;
    return ExchangeResult::Answered;
}

bool SendUnderLock(Connection &C, const std::string &Text)
{
    std::unique_lock<std::mutex> lock(C.SendLock, std::defer_lock);
    if (!LockWithin(lock, 2 * kTimeout + std::chrono::seconds(1)))
        return false;
    return SendAll(C, Text.data(), Text.size());
}

void SendParting(Connection &C, const std::string &Text)
{
    // Waits half a second at most for the lock and not at all for buffer space; if either is
    // unavailable the text is dropped and the caller is not told.
    std::unique_lock<std::mutex> lock(C.SendLock, std::defer_lock);
    if (LockWithin(lock, std::chrono::milliseconds(500)))
        send(C.Fd(), Text.data(), Text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

void SetSocketTimeouts(int Fd)
{
    timeval tv{};
    // count() is in seconds only because kTimeout is declared as std::chrono::seconds; another
    // unit there would need a conversion here.
    tv.tv_sec = kTimeout.count();
    tv.tv_usec = 0;
    setsockopt(Fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
    setsockopt(Fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
}

ConnectionPtr ConnectTo(const std::string &Address, int Port, const std::atomic<bool> &Stop,
                        bool &SocketFailed)
{
    SocketFailed = false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(Port));
    // Accepts only a numeric dotted IPv4 address; a host name returns null with SocketFailed still
    // false.
    if (inet_pton(AF_INET, Address.c_str(), &addr.sin_addr) != 1)
        return nullptr;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        SocketFailed = true;
        return nullptr;
    }
    // From here the Connection owns fd, so each early return below closes it.
    auto conn = std::make_shared<Connection>(fd);
    // Connect without blocking, so that an unreachable master costs the
    // time-out and not the system's minutes.
    const int flags = fcntl(fd, F_GETFL, 0);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    if (connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0) {
        if (errno != EINPROGRESS)
            return nullptr;
        bool stopped = false;
        if (!WaitFor(fd, POLLOUT, Clock::now() + kTimeout, Stop, stopped))
            return nullptr;
        // Writable only means the attempt has finished; SO_ERROR tells whether it succeeded, for
        // example 0 or ECONNREFUSED.
        int error = 0;
        socklen_t len = sizeof(error);
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0)
            return nullptr;
    }
    // Back to blocking mode, since the send time-out has no effect on a non-blocking socket and
    // SendAll would fail as soon as the send buffer filled.
    fcntl(fd, F_SETFL, flags);
    SetSocketTimeouts(fd);
    return conn;
}

std::string PeerAddress(int Fd)
{
    sockaddr_in addr{};
    socklen_t len = sizeof(addr);
    if (getpeername(Fd, reinterpret_cast<sockaddr *>(&addr), &len) != 0 ||
        addr.sin_family != AF_INET)
        return std::string();
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &addr.sin_addr, text, sizeof(text));
    return text;
}

} // namespace ncom
