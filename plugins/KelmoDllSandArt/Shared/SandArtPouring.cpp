#include "SandArtPouring.h"

#include "misc.h"

bool SandArtPushEvent(VrnMdlrFuncInfoStruct *FI, const VrnMdlrSpatialMMouseEventStruct &Payload)
{
    auto *event = new VrnMdlrGenericEventStruct(kSandGenericKind, &Payload, sizeof(Payload));
    return KelmoMdlrDllPushGenericEvent(FI, event);
}

void SandArtDropThread(void *UserData)
{
    auto *state = static_cast<SandArtPourState *>(UserData);
    // The host may end its workers itself (the program closing).
    while (state->ThreadRunning.load() != 0 && !KelmoMdlrDllTestThreadDestroy(nullptr)) {
        VornSleep(SandArtDropPeriodMs(state->DropsPerSecond.load()));
        if (state->ThreadRunning.load() == 0 || state->DropMode.load() == 0)
            continue;
        const VrnMdlrSpatialMMouseEventStruct event = state->GetMouseEvent();
        if (event.FuncInfo != nullptr && !state->ThreadEventQueued.exchange(true) &&
            !SandArtPushEvent(event.FuncInfo, event))
            state->ThreadEventQueued.store(false);
    }
}

bool SandArtStartDropThread(VrnMdlrFuncInfoStruct *FI, SandArtPourState *State)
{
    State->ThreadRunning.store(1);
    State->Thread = KelmoMdlrDllCreateAndRunNewThreadWithParams(FI, true, SandArtDropThread, State);
    if (State->Thread == nullptr)
        State->ThreadRunning.store(0);
    return State->Thread != nullptr;
}

void SandArtStopDropThread(VrnMdlrFuncInfoStruct *FI, SandArtPourState *State)
{
    State->ThreadRunning.store(0);
    if (State->Thread != nullptr)
        KelmoMdlrDllStopThread(FI, State->Thread);
    State->Thread = nullptr;
}
