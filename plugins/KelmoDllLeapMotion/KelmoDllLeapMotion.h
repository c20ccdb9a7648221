// The hand tracker: one modelling function, "Leap Motion Input", whose
// worker thread polls the hand-tracking device and pushes a spatial
// multi-mouse event per poll; on the GUI thread its processor completes
// every such event (screen and world positions, the object under each
// hand, grid-snapped positions) before the other functions see it.
#ifndef KELMO_DLL_LEAP_MOTION_H
#define KELMO_DLL_LEAP_MOTION_H

#include <atomic>
#include <memory>
#include <mutex>

#include "Device/LeapDevice.h"
#include "KelmoDllExtensions.h"
#include "KelmoDllLeapMotionPoll.h"
#include "VrnMdlrKitData.h"

inline constexpr const char *kLeapStartLabel = "Start Leap Motion";
inline constexpr const char *kLeapStopLabel = "Stop Leap Motion";
inline constexpr int kLeapConnectTimeoutMs = 5000;

class VrnMdlrLeapMotionLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrLeapMotionLclClass(const VrnMdlrFuncInfoStruct *FI);
    // Stops and joins the poll thread and removes the idle callback first:
    // the thread and the callback use this data.
    ~VrnMdlrLeapMotionLclClass() override;

    // Parameters (the panel's, GUI thread).
    double EventDelay = 100;
    double Sensitivity = 1.0;
    double DeviceElevationCenter = 250.0;
    int LeftHanded = 0;

    VrnMdlrFuncInfoStruct *FuncInfo = nullptr;
    std::unique_ptr<Leap::Controller> Controller;
    std::atomic<bool> Running{false};
    // The constraint record last announced (kind 8); written on the GUI
    // thread, copied into every payload by the poll thread.
    std::atomic<const void *> SpatialUIState{nullptr};
    VrnMdlrThread *Thread = nullptr;
    bool IdleRegistered = false;
    // The poll thread's own state (its window message flag is atomic).
    LeapMotionPoller Poller;

    // The panel's values as the thread reads them: copied under the mutex
    // at start and whenever one changes.
    void PublishParams();
    void ReadParams(LeapMotionPollParams &Params, double &DelayMs, VrnMdlrFuncInfoStruct *&FI);

    // Connects (at most 5 s) and starts the poll thread; false with the
    // failure printed.
    bool Start(VrnMdlrFuncInfoStruct *FI);
    // Stops and joins the thread, removes the idle callback.
    void Stop();

  private:
    std::mutex ParamsMutex;
    LeapMotionPollParams Shared;
    double SharedDelay = 100;
    VrnMdlrFuncInfoStruct *SharedFI = nullptr;
};

// True while Data is a live local data of this plug-in.
bool LeapMotionIsLive(const void *Data);

void LeapMotionInputFunc(VrnMdlrFuncInfoStruct *FI);
// Kind 8 keeps the announced constraint record; every other kind goes on.
int LeapMotionGenericEventHandler(VrnMdlrGenericEventStruct *Event);
// Completes kind-3 and kind-4 payloads sent by a live local data of ours.
void LeapMotionProcessSpatialMMouseEvent(VrnMdlrGenericEventStruct *Event);

#endif
