// The master: the listening socket on the master address, greetings taken one
// at a time (each awaited for at most the time-out), a relay thread per
// client, and the slot table.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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
            Deliver(text.c_str(), text.size());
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

void AnswerAndForget(Connection &C, const std::string &Answer)
{
    SendAll(C, Answer.data(), Answer.size());
}

// One accepted connection: its greeting, awaited for at most the time-out.
void Handshake(Session &S, const ConnectionPtr &C)
{
    SetSocketTimeouts(C->Fd());
    char buffer[kGreetingMax + 1];
    size_t got = 0;
    if (ReadMessage(*C, buffer, kGreetingMax, got, kTimeout, S.Stop) != ReadResult::Data) {
        SetError(NCOM_ERR_CONNECT);
        return;
    }
    const std::string address = PeerAddress(C->Fd());
    const Greeting g = ParseGreeting(std::string(buffer, got));
    if (g.Kind == GreetingKind::Invalid) {
        Log("NCom: a connection from %s sent no valid greeting and was closed.\n",
            address.c_str());
        return;
    }
    if (g.Kind == GreetingKind::Second) {
        PeerPtr found;
        {
            std::lock_guard<std::mutex> lock(S.Lock);
            for (const PeerPtr &slot : S.Slots) {
                if (slot != nullptr && slot->Second == nullptr && SameText(slot->Name, g.Name) &&
                    SameText(slot->Address, address)) {
                    slot->Second = C;
                    found = slot;
                    break;
                }
            }
        }
        if (found != nullptr)
            AnswerAndForget(*C, kAck);
        return;
    }
    auto peer = std::make_shared<Peer>();
    peer->Name = g.Name;
    peer->Address = address;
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
    Log("NCom: %s joined from %s.\n", peer->Name.c_str(), address.c_str());
}

// Listener is its own reference: closing clears the session's.
void AcceptLoop(Session &S, ConnectionPtr Listener)
{
    while (!S.Stop.load()) {
        ReapWorkers(S);
        pollfd p{Listener->Fd(), POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        const int fd = accept4(Listener->Fd(), nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        Handshake(S, std::make_shared<Connection>(fd));
    }
}

} // namespace

int StartMaster(Session &S)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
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
    if (listen(fd, NComMaxClients) != 0) {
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
        const ExchangeResult r = Exchange(*p->Second, Text, S.Stop);
        if (r == ExchangeResult::Answered || S.Stop.load())
            continue;
        if (r == ExchangeResult::SendFailed) {
            SetError(NCOM_ERR_SEND);
            DropPeer(S, p, "a message could not be sent to it");
        } else {
            DropPeer(S, p, "it did not answer within the time-out");
        }
    }
}

} // namespace ncom
