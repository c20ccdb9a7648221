/*
 * Connects plug-ins to the keyboard, mouse and generic event handlers of the frame. Most services
 * here look up the input stacks and forward the push, pop or registration; without stacks the
 * request is dropped silently. Generic events go to an installed host instead, or to a default
 * one. The secondary-axis service does work of its own: it turns successive axis positions into
 * small steps of an input parameter, with the last position kept process-wide between calls.
 */
#include "VrnMdlrInputServices.h"

#include <type_traits>

#include "VrnMdlrFuncCall.h"
#include "VrnMdlrInputStacks.h"
#include "VrnMdlrServices.h"

namespace
{

// Not owned: the host has to stay alive until another one, or null for the default, is installed.
VrnMdlrGenericEventHost *InstalledHost = nullptr;

constexpr double kSecondaryStep = 0.02;
// Parameter indices from this number up are not written back to the panel.
constexpr int kPanelParamSlots = 40;

// The axis position of the last complete call, shared by all parameters and functions that use the
// service.
double SecondaryAxisMemory = 0.0;

// The table is read on each call, so a service replaced later is picked up. Callers test the
// result before using it, as a slot may be empty.
template <typename Service>
Service InstalledService(int Slot)
{
    return VrnMdlrServiceAs<Service>(VrnMdlrServiceTable()[Slot]);
}

// The table stores all services as one pointer type, which hides their signatures. These checks
// stop the build when a function here no longer matches the type plug-ins call it by.
static_assert(std::is_same_v<decltype(&VrnMdlrInputServices::PushKeyEventFunc),
                             VrnMdlrService::PushKeyEventFunc>);
static_assert(std::is_same_v<decltype(&VrnMdlrInputServices::PopKeyEventFunc),
                             VrnMdlrService::PopKeyEventFunc>);
static_assert(std::is_same_v<decltype(&VrnMdlrInputServices::PushMouseEventFunc),
                             VrnMdlrService::PushMouseEventFunc>);
static_assert(std::is_same_v<decltype(&VrnMdlrInputServices::PopMouseEventFunc),
                             VrnMdlrService::PopMouseEventFunc>);
static_assert(std::is_same_v<decltype(&VrnMdlrInputServices::PushGenericEventFunc),
                             VrnMdlrService::PushGenericEventFunc>);
static_assert(std::is_same_v<decltype(&VrnMdlrInputServices::PopGenericEventFunc),
                             VrnMdlrService::PopGenericEventFunc>);
static_assert(std::is_same_v<decltype(&VrnMdlrInputServices::RegisterGenericEventProcessorFunc),
                             VrnMdlrService::RegisterGenericEventProcessorFunc>);
static_assert(std::is_same_v<decltype(&VrnMdlrInputServices::PushGenericEvent),
                             VrnMdlrService::PushGenericEvent>);
static_assert(std::is_same_v<decltype(&VrnMdlrInputServices::HandleMMouseSecondaryEventModifier),
                             VrnMdlrService::HandleMMouseSecondaryEventModifier>);

} // namespace

VrnMdlrGenericEventHost &VrnMdlrGetGenericEventHost()
{
    static VrnMdlrGenericEventHost defaults;
    return InstalledHost != nullptr ? *InstalledHost : defaults;
}

void VrnMdlrSetGenericEventHost(VrnMdlrGenericEventHost *Host)
{
    InstalledHost = Host;
}

// Each function has to go into the slot of its own name, because the slot number is all that tells
// a caller which signature to use. ResetSecondaryAxis has no slot.
void VrnMdlrFillInputServices(VrnMdlrServiceFn *Slots)
{
    using S = VrnMdlrInputServices;
    Slots[kVrnMdlrSlotPushKeyEventFunc] = VrnMdlrServiceSlotOf(&S::PushKeyEventFunc);
    Slots[kVrnMdlrSlotPopKeyEventFunc] = VrnMdlrServiceSlotOf(&S::PopKeyEventFunc);
    Slots[kVrnMdlrSlotPushMouseEventFunc] = VrnMdlrServiceSlotOf(&S::PushMouseEventFunc);
    Slots[kVrnMdlrSlotPopMouseEventFunc] = VrnMdlrServiceSlotOf(&S::PopMouseEventFunc);
    Slots[kVrnMdlrSlotPushGenericEventFunc] = VrnMdlrServiceSlotOf(&S::PushGenericEventFunc);
    Slots[kVrnMdlrSlotPopGenericEventFunc] = VrnMdlrServiceSlotOf(&S::PopGenericEventFunc);
    Slots[kVrnMdlrSlotRegisterGenericEventProcessorFunc] =
        VrnMdlrServiceSlotOf(&S::RegisterGenericEventProcessorFunc);
    Slots[kVrnMdlrSlotPushGenericEvent] = VrnMdlrServiceSlotOf(&S::PushGenericEvent);
    Slots[kVrnMdlrSlotHandleMMouseSecondaryEventModifier] =
        VrnMdlrServiceSlotOf(&S::HandleMMouseSecondaryEventModifier);
}

void VrnMdlrInputServices::PushKeyEventFunc(VrnMdlrFuncInfoStruct *, VrnMdlrKeyEventFuncType Callback,
                                            void *UserData)
{
    if (VrnMdlrInputStacksClass *stacks = VrnMdlrGetInputStacks())
        stacks->PushKeyboardHandler(Callback, UserData);
}

void VrnMdlrInputServices::PopKeyEventFunc(VrnMdlrFuncInfoStruct *)
{
    if (VrnMdlrInputStacksClass *stacks = VrnMdlrGetInputStacks())
        stacks->PopKeyboardHandler(nullptr);
}

void VrnMdlrInputServices::PushMouseEventFunc(VrnMdlrFuncInfoStruct *FI,
                                              VrnMdlrMouseEventFuncType Callback, int EventMask,
                                              int Kind, void *UserData)
{
    // The conversion to unsigned keeps the bits of the mask: -1 becomes 0xffffffff, every bit set.
    // The calling record goes along with the handler.
    if (VrnMdlrInputStacksClass *stacks = VrnMdlrGetInputStacks())
        stacks->PushMouseHandler(Callback, static_cast<uint32_t>(EventMask),
                                 static_cast<uint32_t>(Kind), UserData, FI);
}

void VrnMdlrInputServices::PopMouseEventFunc(VrnMdlrFuncInfoStruct *)
{
    if (VrnMdlrInputStacksClass *stacks = VrnMdlrGetInputStacks())
        stacks->PopMouseHandler(nullptr);
}

void VrnMdlrInputServices::PushGenericEventFunc(VrnMdlrFuncInfoStruct *,
                                                VrnMdlrGenericEventFuncType Callback, bool Keep,
                                                VrnMdlrFuncInfoStruct *Owner, int CursorKind,
                                                double CursorSize)
{
    // The handler is entered for Owner, which may be another record than the calling one; the
    // latter is not used.
    if (VrnMdlrInputStacksClass *stacks = VrnMdlrGetInputStacks())
        stacks->PushGenericHandler(Callback, Keep, Owner, CursorKind, CursorSize);
}

void VrnMdlrInputServices::PopGenericEventFunc(VrnMdlrFuncInfoStruct *)
{
    if (VrnMdlrInputStacksClass *stacks = VrnMdlrGetInputStacks())
        stacks->PopGenericHandler(nullptr);
}

void VrnMdlrInputServices::RegisterGenericEventProcessorFunc(
    VrnMdlrFuncInfoStruct *, VrnMdlrGenericEventProcessorType Processor, int Kind)
{
    if (VrnMdlrInputStacksClass *stacks = VrnMdlrGetInputStacks())
        stacks->RegisterProcessor(Processor, Kind);
}

bool VrnMdlrInputServices::PushGenericEvent(VrnMdlrFuncInfoStruct *, VrnMdlrGenericEventStruct *Event)
{
    // A null event is not posted, yet the answer is still true, so the result does not tell
    // whether anything was sent.
    if (Event != nullptr)
        VrnMdlrGetGenericEventHost().Post(Event);
    return true;
}

double VrnMdlrInputServices::HandleMMouseSecondaryEventModifier(VrnMdlrFuncInfoStruct *FI,
                                                                const double *Payload, int Index,
                                                                bool *Started, double *Reference,
                                                                int ParamIndex, bool NonNegative)
{
    // Stays 0 when no service for reading parameters is installed.
    double value = 0.0;
    if (auto get = InstalledService<VrnMdlrService::GetInputParameter>(kVrnMdlrSlotGetInputParameter))
        get(FI, ParamIndex, &value, 0);
    // Leaves before any state changes: the kept position, the updates switch and the parameter
    // remain as they were.
    if (Payload == nullptr || Started == nullptr || Reference == nullptr)
        return value;
    // The position lies three places after Index, so Payload needs at least Index + 4 values.
    const double x = Payload[Index + 3];
    const double last = SecondaryAxisMemory;
    // The first call of a gesture only sets the reference. After that a step needs a move of more
    // than 0.02 since the last call, on the matching side of the reference. With reference and
    // last both 0.10 and a value of 0.50, x = 0.15 gives 0.52; x = 0.16 then changes nothing,
    // being only 0.01 further; x = 0.05 lies below the reference and gives 0.50 again. Moving back
    // while still above the reference does not step.
    if (!*Started) {
        *Reference = x;
    } else if (x > *Reference && x > last + kSecondaryStep) {
        value += kSecondaryStep;
    } else if (x <= *Reference && x < last - kSecondaryStep) {
        value -= kSecondaryStep;
        // Only a downward step is limited: 0.01 would become -0.01 and is set to 0.
        if (NonNegative && value < 0.0)
            value = 0.0;
    }
    // Switched off before the parameter is written, and still off on return; VrnMdlrFreeFuncInfo
    // switches updates on again after OK or Cancel.
    VrnMdlrSetIntermediateUpdates(0);
    // Kept even when no step was taken, so the next move is measured from here and slow motion
    // does not add up to a step.
    SecondaryAxisMemory = x;
    // Without a panel the parameter is not written, but the caller still gets the stepped value.
    if (FI != nullptr && FI->Panel != nullptr && ParamIndex < kPanelParamSlots)
        if (auto set = InstalledService<VrnMdlrService::SetInputParameter>(kVrnMdlrSlotSetInputParameter))
            set(FI, ParamIndex, &value);
    *Started = true;
    return value;
}

void VrnMdlrInputServices::ResetSecondaryAxis()
{
    // Started and Reference belong to the caller and are not touched; a new gesture also needs
    // Started set to false.
    SecondaryAxisMemory = 0.0;
}
