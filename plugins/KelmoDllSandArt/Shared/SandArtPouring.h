// What the GUI thread and a sand-art panel's drop thread share, and the
// thread itself. While the mouse button is held (DropMode not 0) the thread
// re-sends the last mouse record as a spatial multi-mouse event (kind 3)
// every max(1000 / DropsPerSecond, 20) ms, so sand keeps flowing where the
// pointer rests. Numbers are atomics; the mouse record is copied under a
// small lock on both sides. Stopping clears ThreadRunning, then joins.
// While no pour runs the thread sleeps on a condition the mouse handler
// signals when a pour starts (and a stop signals too), so an open panel left
// alone costs no CPU; it wakes now and then only to see whether the host
// asked its workers to end, which the host says through no signal of ours.
// At most one event of the panel's (the thread's or the mouse's) waits in
// the program's queue, and the thread sends the next one only a period
// after the panel has finished with the last, and no sooner than that took
// (so the program keeps at least half its time): where drawing is slower than
// the drop rate, events neither pile up (each a drop and a draw, pouring on
// after the button is let go) nor follow each other so closely that the
// program, which runs queued events as long as there are any, never gets
// back to the user's input (the release, a close).
#ifndef SAND_ART_POURING_H
#define SAND_ART_POURING_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "KelmoDllExtensions.h"
#include "VrnMdlrSpatialMMouseEvent.h"

// Elapsed seconds on a monotonic clock (the drop rate is wall time).
inline double SandArtNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline constexpr int kSandGenericKind = 3;
inline constexpr int kSandMinPeriodMs = 20;
inline constexpr int kSandMaxDropsPerSecond = 1000;
// How often the thread looks while a pour runs, milliseconds.
inline constexpr int kSandThreadStepMs = 10;
// How often an idle thread looks whether the host wants it to end.
inline constexpr int kSandIdleCheckMs = 250;

struct SandArtPourState {
    std::atomic<int> ThreadRunning{0};
    std::atomic<int> DropMode{0}; // 0 none, 1 drop, 2 undo, 3 redo
    std::atomic<int> DropsPerSecond{10};
    // Set when an event of the panel's is queued (SandArtQueueEvent),
    // cleared by the panel's generic-event handler when it takes one.
    std::atomic<bool> ThreadEventQueued{false};
    // SandArtNow() of the last event queued, and of the end of the
    // handler's work on the last one taken (0 while none: at once); how
    // long that work took.
    std::atomic<double> SentAt{0}, TakenAt{0}, TakenFor{0};
    VrnMdlrThread *Thread = nullptr; // GUI thread only
    // How many times the thread has looked (woken from a step or a wait).
    std::atomic<long> Looks{0};

    // The pour's mode, and the thread woken when a pour starts.
    void SetDropMode(int Mode)
    {
        {
            std::lock_guard<std::mutex> lock(WakeMutex);
            DropMode.store(Mode);
        }
        Wake.notify_all();
    }
    // Clears ThreadRunning and wakes the thread to see it.
    void EndThread()
    {
        {
            std::lock_guard<std::mutex> lock(WakeMutex);
            ThreadRunning.store(0);
        }
        Wake.notify_all();
    }
    // On the thread: waits while it runs and no pour does, at most
    // MaxWaitMs; true when a pour runs.
    bool WaitForPour(int MaxWaitMs)
    {
        std::unique_lock<std::mutex> lock(WakeMutex);
        return Wake.wait_for(lock, std::chrono::milliseconds(MaxWaitMs), [this] {
            return ThreadRunning.load() == 0 || DropMode.load() != 0;
        }) && ThreadRunning.load() != 0;
    }

    // The handler, which began at Start, is done with the event it took.
    void Taken(double Start)
    {
        const double now = SandArtNow();
        TakenFor.store(now - Start);
        TakenAt.store(now);
        ThreadEventQueued.store(false);
    }

    void SetMouseEvent(const VrnMdlrSpatialMMouseEventStruct &Event)
    {
        std::lock_guard<std::mutex> lock(EventMutex);
        MouseEvent = Event;
    }
    VrnMdlrSpatialMMouseEventStruct GetMouseEvent() const
    {
        std::lock_guard<std::mutex> lock(EventMutex);
        return MouseEvent;
    }

  private:
    std::mutex WakeMutex;
    std::condition_variable Wake;
    mutable std::mutex EventMutex;
    VrnMdlrSpatialMMouseEventStruct MouseEvent{};
};

// Held by a panel's generic-event handler from the moment it takes an
// event: at every return the state learns the panel is done with it, and
// the drop thread waits a period from then.
class SandArtEventTaken
{
  public:
    explicit SandArtEventTaken(SandArtPourState &State) : Pour(State), Start(SandArtNow()) {}
    ~SandArtEventTaken() { Pour.Taken(Start); }
    SandArtEventTaken(const SandArtEventTaken &) = delete;
    SandArtEventTaken &operator=(const SandArtEventTaken &) = delete;

  private:
    SandArtPourState &Pour;
    double Start;
};

// DropsPerSecond kept within 1 .. 1000, so nothing divides by zero.
inline int SandArtDropsPerSecond(int Value)
{
    return Value < 1 ? 1 : (Value > kSandMaxDropsPerSecond ? kSandMaxDropsPerSecond : Value);
}
// The time between re-sent events, milliseconds.
inline int SandArtDropPeriodMs(int DropsPerSecond)
{
    const int period = 1000 / SandArtDropsPerSecond(DropsPerSecond);
    return period > kSandMinPeriodMs ? period : kSandMinPeriodMs;
}

// Starts the joinable drop thread of State; false when none came back.
bool SandArtStartDropThread(VrnMdlrFuncInfoStruct *FI, SandArtPourState *State);
// Clears ThreadRunning and waits for the thread (within one look).
void SandArtStopDropThread(VrnMdlrFuncInfoStruct *FI, SandArtPourState *State);
// The thread's body (UserData: the SandArtPourState).
void SandArtDropThread(void *UserData);
// A new kind-3 event carrying Payload, handed to the host (which owns it).
bool SandArtPushEvent(VrnMdlrFuncInfoStruct *FI, const VrnMdlrSpatialMMouseEventStruct &Payload);
// Pushes Payload unless an event of State's is still queued; true when pushed.
bool SandArtQueueEvent(VrnMdlrFuncInfoStruct *FI, SandArtPourState &State,
                       const VrnMdlrSpatialMMouseEventStruct &Payload);

#endif
