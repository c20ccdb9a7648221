#include "SandArtPouring.h"

#include <algorithm>

#include "misc.h"

bool SandArtPushEvent(VrnMdlrFuncInfoStruct *FI, const VrnMdlrSpatialMMouseEventStruct &Payload)
{
    auto *event = new VrnMdlrGenericEventStruct(kSandGenericKind, &Payload, sizeof(Payload));
    return KelmoMdlrDllPushGenericEvent(FI, event);
}

bool SandArtQueueEvent(VrnMdlrFuncInfoStruct *FI, SandArtPourState &State,
                       const VrnMdlrSpatialMMouseEventStruct &Payload)
{
    if (State.ThreadEventQueued.exchange(true))
        return false;
    State.SentAt.store(SandArtNow());
    if (SandArtPushEvent(FI, Payload))
        return true;
    State.ThreadEventQueued.store(false);
    return false;
}

void SandArtDropThread(void *UserData)
{
    auto *state = static_cast<SandArtPourState *>(UserData);
    // The host may end its workers itself (the program closing).
    while (state->ThreadRunning.load() != 0 && !KelmoMdlrDllTestThreadDestroy(nullptr)) {
        state->Looks.fetch_add(1);
        if (state->DropMode.load() == 0) {
            state->WaitForPour(kSandIdleCheckMs);
            continue;
        }
        VornSleep(kSandThreadStepMs);
        if (state->ThreadRunning.load() == 0 || state->DropMode.load() == 0)
            continue;
        const double now = SandArtNow();
        const double period = SandArtDropPeriodMs(state->DropsPerSecond.load()) / 1000.0;
        // A period after the last event went out and after the panel was
        // done with the last it took: the program has that time for its
        // input (a release, a close) before the next one is there.
        const double rest = std::max(period, state->TakenFor.load());
        if (now - state->SentAt.load() < period || now - state->TakenAt.load() < rest)
            continue;
        const VrnMdlrSpatialMMouseEventStruct event = state->GetMouseEvent();
        if (event.FuncInfo != nullptr)
            SandArtQueueEvent(event.FuncInfo, *state, event);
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
    State->EndThread();
    if (State->Thread != nullptr)
        KelmoMdlrDllStopThread(FI, State->Thread);
    State->Thread = nullptr;
}
