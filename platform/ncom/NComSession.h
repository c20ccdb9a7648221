// The state of this process's one session, shared by the caller's thread and
// the session's own threads. Everything but the atomics is guarded by Lock;
// the connections are shared so that dropping a peer never closes a socket
// another thread still uses.
#ifndef KELMO_PLATFORM_NCOM_NCOM_SESSION_H
#define KELMO_PLATFORM_NCOM_NCOM_SESSION_H

#include <array>
#include <atomic>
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
    ConnectionPtr First;  // the client's messages, our acknowledgements
    ConnectionPtr Second; // our messages, its acknowledgements; null until it greets again
    bool Synchronised = false;
    Clock::time_point Joined;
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
// Hands a received message to the installed receive callback.
void Deliver(const char *Text, size_t Length);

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
// Text to every synchronised client but Except; a client that fails to take
// it or to answer in time is disconnected.
void Broadcast(Session &S, const std::string &Text, const PeerPtr &Except);
// Client side (NComClient.cpp).
int StartClient(Session &S);

} // namespace ncom

#endif
