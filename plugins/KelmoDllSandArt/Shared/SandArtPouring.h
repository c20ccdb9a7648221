// What the GUI thread and a sand-art panel's drop thread share, and the
// thread itself. While the mouse button is held (DropMode not 0) the thread
// re-sends the last mouse record as a spatial multi-mouse event (kind 3)
// every max(1000 / DropsPerSecond, 20) ms, so sand keeps flowing where the
// pointer rests. Numbers are atomics; the mouse record is copied under a
// small lock on both sides. Stopping clears ThreadRunning, then joins.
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
// How often the thread looks, milliseconds.
inline constexpr int kSandThreadStepMs = 10;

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
