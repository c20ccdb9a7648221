// The state of this process's one session, shared by the caller's thread and
// the session's own threads. Everything but the atomics is guarded by Lock;
// the connections are shared so that dropping a peer never closes a socket
// another thread still uses.
#ifndef KELMO_PLATFORM_NCOM_NCOM_SESSION_H
#define KELMO_PLATFORM_NCOM_NCOM_SESSION_H

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "NCom.h"
#include "NComSocket.h"

namespace ncom {

enum Mode { kNoSession = 0, kClient = 1, kMaster = 2 };

// A client as the master sees it (one slot).
struct Peer {
    std::string Name;
    std::string Address;
    std::string Sender; // "<name> (<address>)", as the receive callback is told
    ConnectionPtr First;  // the client's messages, our acknowledgements
    ConnectionPtr Second; // our messages, its acknowledgements; null until it greets again
    bool Synchronised = false;
    Clock::time_point Joined;
    // What goes to the client on Second, sent by a thread of its own so that
    // a client that is slow to answer holds up no one else.
    std::mutex OutLock;
    std::condition_variable OutChanged;
    std::deque<std::string> Out;
    size_t OutBytes = 0;
    bool Gone = false; // dropped or the session ended: its thread ends
};
using PeerPtr = std::shared_ptr<Peer>;

struct Worker {
    std::thread Thread;
    std::shared_ptr<std::atomic<bool>> Done;
};

struct Session {
    std::mutex Lock;
    int Mode = kNoSession;
    int Port = 80;
    std::string MasterAddress = "127.0.0.1";
    std::string OwnName;
    std::atomic<bool> Stop{false};
    bool ReadOnly = false;
    std::string SpeakerName;
    ConnectionPtr Listener;
    ConnectionPtr Send;    // client: connection 1
    ConnectionPtr Receive; // client: connection 2
    std::array<PeerPtr, NComMaxClients> Slots;
    std::vector<Worker> Workers;
};

Session &TheSession();

void SetError(int Code);
// One line to the installed log callback (printf-style).
void Log(const char *Format, ...) __attribute__((format(printf, 1, 2)));
// Hands a received message from Sender to the installed receive callbacks.
void Deliver(const std::string &Sender, const char *Text, size_t Length);

// Starts Body on a thread of the session (S.Lock held by the caller); false
// when no thread can be started.
template <class Body> bool StartWorker(Session &S, Body Run)
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    try {
        std::thread t([done, Run]() mutable {
            Run();
            done->store(true);
        });
        S.Workers.push_back(Worker{std::move(t), done});
    } catch (...) {
        return false;
    }
    return true;
}
// Joins the workers that have ended (S.Lock not held).
void ReapWorkers(Session &S);

// Master side (NComMaster.cpp).
int StartMaster(Session &S);
// Every slot with both connections becomes synchronised (S.Lock held).
void SynchroniseAll(Session &S);
// Text queued for every synchronised client but Except. A client's own
// thread sends it; a client that fails to take it or to answer in time is
// disconnected. Waits only while a client lags far behind, at most the
// time-out, after which that client is disconnected.
void Broadcast(Session &S, const std::string &Text, const PeerPtr &Except);
// Tells P's sending thread to end (its queue is dropped).
void EndForwarding(Peer &P);
// Client side (NComClient.cpp).
int StartClient(Session &S);

} // namespace ncom

#endif
