// The master: the listening socket on the master address, the greetings of
// every new connection watched at once (each on its own short deadline), a
// relay thread per client, and the slot table.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "NComProtocol.h"
#include "NComSession.h"

namespace ncom {

namespace {

enum class AddResult { Added, NameTaken, Full };

AddResult AddPeer(Session &S, const PeerPtr &P)
{
    if (SameText(P->Name, S.OwnName))
        return AddResult::NameTaken;
    for (const PeerPtr &slot : S.Slots) {
        if (slot != nullptr && SameText(slot->Name, P->Name))
            return AddResult::NameTaken;
    }
    for (PeerPtr &slot : S.Slots) {
        if (slot == nullptr) {
            slot = P;
            return AddResult::Added;
        }
    }
    return AddResult::Full;
}

// Frees P's slot (when it still has it) and wakes whoever waits on its
// connections; the sockets close when the last user lets go.
void DropPeer(Session &S, const PeerPtr &P, const char *Why)
{
    bool had = false;
    {
        std::lock_guard<std::mutex> lock(S.Lock);
        for (PeerPtr &slot : S.Slots) {
            if (slot == P) {
                slot = nullptr;
                had = true;
            }
        }
    }
    EndForwarding(*P);
    P->First->Shutdown();
    if (P->Second != nullptr)
        P->Second->Shutdown();
    if (had && Why != nullptr)
        Log("NCom: %s (%s) disconnected: %s.\n", P->Name.c_str(), P->Address.c_str(), Why);
}

// Reads a client's messages from its connection 1 until it leaves, the
// session stops or it misbehaves.
void Relay(Session &S, PeerPtr P)
{
    std::vector<char> buffer(NComMaxMessageLength + 1);
    const char *why = nullptr;
    while (!S.Stop.load()) {
        size_t got = 0;
        const ReadResult r = ReadMessage(*P->First, buffer.data(), NComMaxMessageLength, got,
                                         std::chrono::seconds(1), S.Stop);
        if (r == ReadResult::TimedOut) {
            std::lock_guard<std::mutex> lock(S.Lock);
            if (P->Second == nullptr && Clock::now() - P->Joined > kTimeout) {
                why = "its second connection did not come within the time-out";
                break;
            }
            continue;
        }
        if (r != ReadResult::Data) {
            if (r == ReadResult::Closed)
                why = "it left";
            break;
        }
        const std::string text(buffer.data()); // up to the first NUL
        if (text == kClosing) {
            why = "it left";
            break;
        }
        bool deliver = false;
        {
            std::lock_guard<std::mutex> lock(S.Lock);
            if (text == kClientSync)
                SynchroniseAll(S);
            else
                deliver = P->Synchronised && (!S.ReadOnly || SameText(S.SpeakerName, P->Name));
        }
        if (deliver)
            Deliver(P->Sender, text.c_str(), text.size());
        // Acknowledged before it is passed on, so the sender does not wait
        // for the other clients.
        if (!SendUnderLock(*P->First, kAck)) {
            why = "it does not take our answers";
            break;
        }
        if (deliver)
            Broadcast(S, text, P);
    }
    DropPeer(S, P, S.Stop.load() ? nullptr : why);
}

// Sends what is queued for P on its connection 2, each answer awaited, until
// P goes or the session ends.
void Forward(Session &S, PeerPtr P)
{
    for (;;) {
        std::string text;
        {
            std::unique_lock<std::mutex> lock(P->OutLock);
            // Woken by a queued text or P's end; the stop flag is seen within
            // a tenth of a second.
            P->OutChanged.wait_for(lock, std::chrono::milliseconds(100),
                                   [&] { return P->Gone || !P->Out.empty(); });
            if (P->Gone || S.Stop.load())
                return;
            if (P->Out.empty())
                continue;
            text = std::move(P->Out.front());
            P->Out.pop_front();
            P->OutBytes -= text.size();
        }
        P->OutChanged.notify_all(); // room for a sender that waits
        const ExchangeResult r = Exchange(*P->Second, text, S.Stop);
        if (r == ExchangeResult::Answered)
            continue;
        if (S.Stop.load())
            return;
        if (r == ExchangeResult::SendFailed) {
            SetError(NCOM_ERR_SEND);
            DropPeer(S, P, "a message could not be sent to it");
        } else {
            DropPeer(S, P, "it did not answer within the time-out");
        }
        return;
    }
}

void AnswerAndForget(Connection &C, const std::string &Answer)
{
    SendAll(C, Answer.data(), Answer.size());
}

// What a greeting asks for, once it has come whole.
void Handshake(Session &S, const ConnectionPtr &C, const std::string &Address,
               const std::string &Text)
{
    const Greeting g = ParseGreeting(Text);
    if (g.Kind == GreetingKind::Invalid) {
        Log("NCom: a connection from %s sent no valid greeting and was closed.\n",
            Address.c_str());
        return;
    }
    if (g.Kind == GreetingKind::Second) {
        PeerPtr found;
        {
            std::lock_guard<std::mutex> lock(S.Lock);
            for (const PeerPtr &slot : S.Slots) {
                if (slot != nullptr && slot->Second == nullptr && SameText(slot->Name, g.Name) &&
                    SameText(slot->Address, Address)) {
                    found = slot;
                    break;
                }
            }
            if (found != nullptr && !S.Stop.load() &&
                StartWorker(S, [&S, found] { Forward(S, found); })) {
                found->Second = C;
            } else if (found != nullptr) {
                SetError(NCOM_ERR_THREAD);
                found = nullptr;
            }
        }
        if (found != nullptr)
            AnswerAndForget(*C, kAck);
        return;
    }
    auto peer = std::make_shared<Peer>();
    peer->Name = g.Name;
    peer->Address = Address;
    peer->Sender = g.Name + " (" + Address + ")";
    peer->First = C;
    peer->Joined = Clock::now();
    AddResult added;
    {
        std::lock_guard<std::mutex> lock(S.Lock);
        added = AddPeer(S, peer);
    }
    if (added == AddResult::NameTaken) {
        AnswerAndForget(*C, kNameExists);
        return;
    }
    if (added == AddResult::Full) {
        AnswerAndForget(*C, kTooManyUsers);
        return;
    }
    bool started = false;
    if (SendUnderLock(*C, kAck)) {
        std::lock_guard<std::mutex> lock(S.Lock);
        started = !S.Stop.load() && StartWorker(S, [&S, peer] { Relay(S, peer); });
        if (!started && !S.Stop.load())
            SetError(NCOM_ERR_THREAD);
    }
    if (!started) {
        DropPeer(S, peer, nullptr);
        return;
    }
    Log("NCom: %s joined from %s.\n", peer->Name.c_str(), Address.c_str());
}

// An accepted connection whose greeting has not come yet.
struct Pending {
    ConnectionPtr Socket;
    std::string Address;
    Clock::time_point Deadline;
};

// Reads P's greeting when it has come; true when P is done with (greeted,
// refused or gone), false while it is still awaited.
bool TryGreeting(Session &S, const Pending &P)
{
    char buffer[kGreetingMax + 1];
    size_t got = 0;
    const ReadResult r = ReadAvailable(*P.Socket, buffer, kGreetingMax, got);
    if (r == ReadResult::TimedOut)
        return false;
    if (r == ReadResult::Data)
        Handshake(S, P.Socket, P.Address, std::string(buffer, got));
    return true;
}

// A new connection joins the pending ones; room is made by closing the
// oldest one from its address, or the oldest of all.
void AddPending(std::vector<Pending> &Waiting, Pending P)
{
    int fromAddress = 0;
    for (const Pending &w : Waiting)
        fromAddress += w.Address == P.Address;
    auto oldest = Waiting.end();
    if (fromAddress >= NComMaxPendingPerAddress) {
        oldest = std::find_if(Waiting.begin(), Waiting.end(),
                              [&](const Pending &w) { return w.Address == P.Address; });
    } else if (static_cast<int>(Waiting.size()) >= NComMaxPending) {
        oldest = Waiting.begin();
    }
    if (oldest != Waiting.end())
        Waiting.erase(oldest);
    Waiting.push_back(std::move(P));
}

constexpr int kListenBacklog = 128;
// Bytes queued for one client beyond which a sender waits for it.
constexpr size_t kForwardHighWater = size_t{4} << 20;
// At most this many connections accepted per turn, so that greetings that
// came meanwhile are read before more silent connections crowd them.
constexpr int kAcceptsPerTurn = 4;

// One thread listens and greets: every pending connection is watched at once
// and each has its own deadline, so no connection holds up another.
// Listener is its own reference: closing clears the session's.
void AcceptLoop(Session &S, ConnectionPtr Listener)
{
    const auto greetingTime = std::chrono::seconds(NComGreetingSeconds);
    std::vector<Pending> waiting;
    std::vector<pollfd> watched;
    while (!S.Stop.load()) {
        ReapWorkers(S);
        watched.assign(1, pollfd{Listener->Fd(), POLLIN, 0});
        for (const Pending &w : waiting)
            watched.push_back(pollfd{w.Socket->Fd(), POLLIN, 0});
        if (poll(watched.data(), watched.size(), 100) < 0)
            continue; // interrupted: look again
        const Clock::time_point now = Clock::now();
        std::vector<Pending> still;
        for (size_t i = 0; i < waiting.size(); ++i) {
            const bool ready = (watched[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
            if (ready && TryGreeting(S, waiting[i]))
                continue;
            if (now >= waiting[i].Deadline) {
                SetError(NCOM_ERR_CONNECT);
                continue;
            }
            still.push_back(std::move(waiting[i]));
        }
        waiting.swap(still);
        if ((watched[0].revents & POLLIN) == 0)
            continue;
        for (int n = 0; n < kAcceptsPerTurn && !S.Stop.load(); ++n) {
            const int fd = accept4(Listener->Fd(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0)
                break;
            // The connection blocks again: the socket time-outs bound its sends.
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) & ~O_NONBLOCK);
            SetSocketTimeouts(fd);
            Pending p{std::make_shared<Connection>(fd), PeerAddress(fd), now + greetingTime};
            // A greeting sent with the connect is often there already.
            if (!TryGreeting(S, p))
                AddPending(waiting, std::move(p));
        }
    }
}

} // namespace

int StartMaster(Session &S)
{
    // Accepting never waits: the accept loop polls first and takes what came.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        SetError(NCOM_ERR_SOCKET);
        return -1;
    }
    auto listener = std::make_shared<Connection>(fd);
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    // Only the master address listens: a session on loopback is not reachable
    // from other hosts.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(S.Port));
    if (inet_pton(AF_INET, S.MasterAddress.c_str(), &addr.sin_addr) != 1 ||
        bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0) {
        SetError(NCOM_ERR_BIND);
        return -1;
    }
    // Room for a burst of connections between two turns of the accept loop.
    if (listen(fd, kListenBacklog) != 0) {
        SetError(NCOM_ERR_LISTEN);
        return -1;
    }
    std::lock_guard<std::mutex> lock(S.Lock);
    S.Listener = listener;
    S.Slots.fill(nullptr);
    if (!StartWorker(S, [&S, listener] { AcceptLoop(S, listener); })) {
        SetError(NCOM_ERR_THREAD);
        return -1;
    }
    return 0;
}

void SynchroniseAll(Session &S)
{
    for (const PeerPtr &slot : S.Slots) {
        if (slot != nullptr && slot->Second != nullptr)
            slot->Synchronised = true;
    }
}

void Broadcast(Session &S, const std::string &Text, const PeerPtr &Except)
{
    std::vector<PeerPtr> targets;
    {
        std::lock_guard<std::mutex> lock(S.Lock);
        for (const PeerPtr &slot : S.Slots) {
            if (slot != nullptr && slot != Except && slot->Second != nullptr && slot->Synchronised)
                targets.push_back(slot);
        }
    }
    for (const PeerPtr &p : targets) {
        std::unique_lock<std::mutex> lock(p->OutLock);
        const bool room = p->OutChanged.wait_for(
            lock, kTimeout, [&] { return p->Gone || p->OutBytes < kForwardHighWater; });
        if (p->Gone || S.Stop.load())
            continue;
        if (!room) {
            lock.unlock();
            DropPeer(S, p, "it does not keep up with the session");
            continue;
        }
        p->Out.push_back(Text);
        p->OutBytes += Text.size();
        lock.unlock();
        p->OutChanged.notify_all();
    }
}

void EndForwarding(Peer &P)
{
    {
        std::lock_guard<std::mutex> lock(P.OutLock);
        P.Gone = true;
        P.Out.clear();
        P.OutBytes = 0;
    }
    P.OutChanged.notify_all();
}

} // namespace ncom
