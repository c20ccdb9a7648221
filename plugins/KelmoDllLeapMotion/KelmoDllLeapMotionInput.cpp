// The function "Leap Motion Input": the Start/Stop button, connecting to
// the device, the poll thread, the idle report of the box size, the
// kind-8 handler and the registry of live local data the processor trusts.
#include <chrono>
#include <cstring>
#include <set>
#include <thread>

#include "KelmoDllLeapMotion.h"
#include "VrnMdlrFrameData.h"

namespace
{

// The local data alive (GUI thread only): the processor acts on payloads
// whose sender is one of them and leaves every other payload alone.
std::set<const void *> &Live()
{
    static std::set<const void *> live;
    return live;
}

void Idle(void *Data)
{
    if (!LeapMotionIsLive(Data))
        return;
    auto *data = static_cast<VrnMdlrLeapMotionLclClass *>(Data);
    if (data->Poller.TakeWindowMessage())
        KelmoMdlrDllPrintf(data->FuncInfo, 0, "Window is registered.\n");
}

// True while the worker is to go on: neither stopped by its panel nor by
// the program (which stops every worker at its end, the panels still open).
bool KeepPolling(const std::atomic<bool> &Running)
{
    return Running && !KelmoMdlrDllTestThreadDestroy(nullptr);
}

// Sleeps until Until in short steps, so a stop is seen at once.
void SleepUntil(const std::atomic<bool> &Running, std::chrono::steady_clock::time_point Until)
{
    while (KeepPolling(Running) && std::chrono::steady_clock::now() < Until) {
        const auto left = Until - std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            left, std::chrono::milliseconds(10)));
    }
}

void PollThread(void *UserData)
{
    auto *data = static_cast<VrnMdlrLeapMotionLclClass *>(UserData);
    auto next = std::chrono::steady_clock::now();
    while (KeepPolling(data->Running)) {
        LeapMotionPollParams params;
        double delay = 100;
        VrnMdlrFuncInfoStruct *fi = nullptr;
        data->ReadParams(params, delay, fi);
        next += std::chrono::microseconds(static_cast<long long>(delay > 0 ? delay * 1000 : 0));
        // Never catch up by polling in a burst after a slow poll.
        const auto now = std::chrono::steady_clock::now();
        if (next < now)
            next = now;
        SleepUntil(data->Running, next);
        if (!KeepPolling(data->Running))
            break;
        const auto frame = LeapMotionReadFrame(*data->Controller);
        if (!frame)
            continue;
        VrnMdlrSpatialMMouseEventStruct payload;
        const int kind = data->Poller.Poll(*frame, params, data->SpatialUIState.load(), data, payload);
        if (kind == 0)
            continue;
        auto *event = new VrnMdlrGenericEventStruct(kind, &payload, sizeof(payload));
        KelmoMdlrDllPushGenericEvent(fi, event);
    }
}

} // namespace

bool LeapMotionIsLive(const void *Data)
{
    return Data != nullptr && Live().count(Data) != 0;
}

VrnMdlrLeapMotionLclClass::VrnMdlrLeapMotionLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI)
{
    BindInOrder(1, &EventDelay, &Sensitivity, &DeviceElevationCenter, &LeftHanded);
    Live().insert(this);
}

VrnMdlrLeapMotionLclClass::~VrnMdlrLeapMotionLclClass()
{
    Stop();
    Live().erase(this);
    if (Live().empty()) {
        // No sender of ours remains: the kinds' processors go with the last.
        KelmoMdlrDllRegisterGenericEventProcessorFunc(nullptr, nullptr, VRN_MDLR_SPATIAL_KIND_POLL);
        KelmoMdlrDllRegisterGenericEventProcessorFunc(nullptr, nullptr, VRN_MDLR_SPATIAL_KIND_CONFIRMED);
    }
}

void VrnMdlrLeapMotionLclClass::PublishParams()
{
    std::lock_guard<std::mutex> lock(ParamsMutex);
    Shared.Sensitivity = Sensitivity;
    Shared.DeviceElevationCenter = DeviceElevationCenter;
    Shared.LeftHanded = LeftHanded != 0;
    SharedDelay = EventDelay;
    SharedFI = FuncInfo;
}

void VrnMdlrLeapMotionLclClass::ReadParams(LeapMotionPollParams &Params, double &DelayMs,
                                          VrnMdlrFuncInfoStruct *&FI)
{
    std::lock_guard<std::mutex> lock(ParamsMutex);
    Params = Shared;
    DelayMs = SharedDelay;
    FI = SharedFI;
}

bool VrnMdlrLeapMotionLclClass::Start(VrnMdlrFuncInfoStruct *FI)
{
    Controller.reset(new (std::nothrow) Leap::Controller());
    if (!Controller) {
        KelmoMdlrDllPrintf(FI, 2, "Initialization failed.\n");
        Running = false;
        return false;
    }
    // Frames keep arriving while the program is not in front.
    if (Controller->policyFlags() != Leap::Controller::POLICY_BACKGROUND_FRAMES)
        Controller->setPolicyFlags(Leap::Controller::POLICY_BACKGROUND_FRAMES);
    Leap::Config &config = Controller->config();
    config.setFloat("Gesture.Swipe.MinVelocity", 150);
    config.setFloat("Gesture.Swipe.MinLength", 200);
    config.setFloat("Gesture.KeyTap.MinDownVelocity", 30);
    config.setFloat("Gesture.KeyTap.MinDistance", 3);
    config.save();
    // Checked every 10 ms on a monotonic clock, up to 5 s.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLeapConnectTimeoutMs);
    while (!Controller->isConnected()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            KelmoMdlrDllPrintf(FI, 2, "Connection failure.\nPlease check device connection.\n");
            Running = false;
            Controller.reset();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    KelmoMdlrDllChangeButtonText(FI, 0, kLeapStopLabel);
    Controller->enableGesture(Leap::Gesture::TYPE_SWIPE);
    Controller->enableGesture(Leap::Gesture::TYPE_KEY_TAP);
    KelmoMdlrDllPrintf(FI, 0, "Initialization succeeded.\n");
    Poller.Restart();
    PublishParams();
    Running = true;
    Thread = KelmoMdlrDllCreateAndRunNewThreadWithParams(FI, true, PollThread, this);
    if (Thread == nullptr) {
        Running = false;
        Controller.reset();
        KelmoMdlrDllChangeButtonText(FI, 0, kLeapStartLabel);
        return false;
    }
    return true;
}

void VrnMdlrLeapMotionLclClass::Stop()
{
    if (IdleRegistered) {
        KelmoMdlrDllRegisterIdleFunc(FuncInfo, Idle, true, this);
        IdleRegistered = false;
    }
    Running = false;
    if (Thread != nullptr) {
        KelmoMdlrDllStopThread(FuncInfo, Thread); // joins the poll loop
        Thread = nullptr;
    }
    Controller.reset();
    Poller.Restart();
}

int LeapMotionGenericEventHandler(VrnMdlrGenericEventStruct *Event)
{
    if (Event == nullptr || Event->Type != VRN_MDLR_SPATIAL_KIND_STATE || Event->FuncInfo == nullptr)
        return 0;
    auto *data = dynamic_cast<VrnMdlrLeapMotionLclClass *>(Event->FuncInfo->LclData());
    if (data == nullptr)
        return 0;
    const void *state = nullptr;
    std::memcpy(&state, Event->Data, sizeof(state));
    data->SpatialUIState = state;
    return 1;
}

void LeapMotionInputFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrLeapMotionLclClass>(FI, VrnMdlrFrame::Readable);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0 && FI->Event != VRN_MDLR_EVENT_CANCEL) {
        data->FuncInfo = FI;
        KelmoMdlrDllPushGenericEventFunc(FI, LeapMotionGenericEventHandler, false, FI, 0, 1.0);
        KelmoMdlrDllRegisterGenericEventProcessorFunc(FI, LeapMotionProcessSpatialMMouseEvent,
                                                      VRN_MDLR_SPATIAL_KIND_POLL);
        KelmoMdlrDllRegisterGenericEventProcessorFunc(FI, LeapMotionProcessSpatialMMouseEvent,
                                                      VRN_MDLR_SPATIAL_KIND_CONFIRMED);
        KelmoMdlrDllChangeButtonText(FI, 0, kLeapStartLabel);
        data->PublishParams();
        return;
    }
    if (FI->Event == VRN_MDLR_EVENT_CANCEL) {
        data->Stop();
        // The record goes with the panel; nothing may call through it later.
        data->FuncInfo = nullptr;
        data->PublishParams();
        return;
    }
    data->PublishParams();
    if (FI->IntermediateWidgetMajor != 0 || FI->RunCount == 0)
        return;
    if (!data->Running) {
        data->FuncInfo = FI;
        if (data->Start(FI)) {
            KelmoMdlrDllRegisterIdleFunc(FI, Idle, false, data);
            data->IdleRegistered = true;
        }
    } else {
        KelmoMdlrDllChangeButtonText(FI, 0, kLeapStartLabel);
        data->Stop();
        KelmoMdlrDllPrintf(FI, 0, "Stopping Thread for Leap Motion Input.\n");
    }
}
