// The test's side of the peer program (NetworkPeer.cpp): starts it as a child
// process, sends it commands and reads its answers, each read bounded by a
// time-out so that a test never hangs on a peer.
#ifndef KELMO_TESTS_NETWORK_PEER_PROCESS_H
#define KELMO_TESTS_NETWORK_PEER_PROCESS_H

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "NetworkPeerEscape.h"

namespace network_peer {

// Runs the peer program as a child with one pipe to its standard input and one from its standard
// output, and turns method calls into command lines and answers. Ask is the core: it writes a line
// and reads one back, and Open, Send, WaitFor and Received build on it. Answers carry no tag, so
// they pair with commands by order alone, and one object should serve one thread at a time.
// Destruction ends the child and reaps it.
class PeerProcess {
public:
    explicit PeerProcess(const std::string &Program)
    {
        int in[2], out[2];
        // Close-on-exec keeps these descriptors out of other programs the test starts; a copy of
        // the write end held there would keep the peer from seeing its input close.
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            // dup2 clears close-on-exec on the copy, so descriptors 0 and 1 survive the exec while
            // the pipe's originals close.
            dup2(in[0], 0);
            dup2(out[1], 1);
            execl(Program.c_str(), Program.c_str(), static_cast<char *>(nullptr));
            // Reached only if the exec failed; _exit skips the exit handlers and stdio buffers
            // copied from the test. Started still says true then, as the fork succeeded.
            _exit(127);
        }
        // The child's ends must be closed here, or ReadLine would not see the end of the stream
        // when the peer dies.
        close(in[0]);
        close(out[1]);
        toPeer_ = in[1];
        fromPeer_ = out[0];
    }
    ~PeerProcess()
    {
        if (toPeer_ >= 0) {
            Write("exit\n");
            close(toPeer_);
        }
        // The peer closes its session and ends; one that does not is ended.
        for (int i = 0; pid_ > 0 && i < 150; ++i) {
            // Up to 150 tries 100 ms apart, about 15 seconds; pid_ set to -1 ends the loop and
            // skips the kill.
            if (waitpid(pid_, nullptr, WNOHANG) == pid_)
                pid_ = -1;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            // Still needed after the kill, or the child would stay a zombie.
            waitpid(pid_, nullptr, 0);
        }
        if (fromPeer_ >= 0)
            close(fromPeer_);
    }
    // A copy would close the same descriptors and wait for the same child twice.
    PeerProcess(const PeerProcess &) = delete;
    PeerProcess &operator=(const PeerProcess &) = delete;

    bool Started() const { return pid_ > 0; }

    // Sends one command and returns the first line of its answer ("" when
    // none came within TimeoutMs).
    std::string Ask(const std::string &Command, int TimeoutMs = 30000)
    {
        if (!Write(Command + "\n"))
            return std::string();
        return ReadLine(TimeoutMs);
    }
    std::string Open(const char *Role, int Port, const std::string &Name,
                     const char *Address = "127.0.0.1")
    {
        // The name goes last because the peer takes the rest of the line for it, spaces included.
        return Ask(std::string("open ") + Role + " " + Address + " " + std::to_string(Port) +
                   " " + Name);
    }
    std::string Send(const std::string &Text) { return Ask("send " + Escape(Text)); }
    // Whether a message equal to Text arrives within TimeoutMs.
    bool WaitFor(const std::string &Text, int TimeoutMs)
    {
        // The peer does the waiting, so the read gets 30 seconds more: with 500 ms the answer has
        // 30500 ms to come.
        return Ask("wait " + std::to_string(TimeoutMs) + " " + Escape(Text), TimeoutMs + 30000) ==
               "ok";
    }
    std::vector<std::string> Received()
    {
        std::vector<std::string> messages;
        const std::string head = Ask("received");
        if (head.rfind("received ", 0) != 0)
            return messages;
        // "received " is 9 characters long, so "received 3" gives 3 and three more lines are read.
        const int n = std::stoi(head.substr(9));
        for (int i = 0; i < n; ++i) {
            const std::string line = ReadLine(5000);
            if (line.rfind("msg ", 0) == 0)
                messages.push_back(Unescape(line.substr(4)));
        }
        return messages;
    }

private:
    bool Write(const std::string &Text)
    {
        size_t done = 0;
        while (done < Text.size()) {
            // A pipe may take only part of the text; the loop goes on from the first unsent byte.
            const ssize_t n = write(toPeer_, Text.data() + done, Text.size() - done);
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }
    std::string ReadLine(int TimeoutMs)
    {
        // Fixed once, so output arriving in pieces cannot stretch the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
        for (;;) {
            // The buffer is searched before any read, as one chunk may hold several lines; those
            // after the first wait for the next call.
            const size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now())
                                  .count();
            if (left <= 0)
                return std::string();
            pollfd p{fromPeer_, POLLIN, 0};
            // A time-out or an interrupted poll goes back to the deadline check, which ends the
            // wait.
            if (poll(&p, 1, static_cast<int>(left)) <= 0)
                continue;
            char chunk[4096];
            const ssize_t n = read(fromPeer_, chunk, sizeof(chunk));
            if (n <= 0)
                return std::string();
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }

    pid_t pid_ = -1;
    int toPeer_ = -1;
    int fromPeer_ = -1;
    std::string buffer_;
};

// A TCP port on loopback that nothing listens on just now.
inline int FreeLoopbackPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    int port = 0;
    // Port 0, left by the zeroed address, makes the system pick a free one, which getsockname
    // reads back; 0 is returned if either call fails.
    if (bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    close(fd);
    return port;
}

} // namespace network_peer

#endif
