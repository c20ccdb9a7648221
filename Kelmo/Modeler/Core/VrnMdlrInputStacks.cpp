/*
 * Holds the handlers that modelling functions push for mouse, keyboard and generic events, and
 * offers each event to them from the newest entry down until one consumes it. A dispatch walks a
 * copy of the stack and calls each handler through the plug-in guard, so what a handler pushes or
 * pops takes effect with the next event. Generic events first pass through the processor
 * registered for their kind, and spatial ones also need the cursor host to be ready. The installed
 * stacks and cursor host are plain pointers that are not deleted here, so whoever installs one
 * must take it out before destroying it.
 */
#include "VrnMdlrInputStacks.h"

#include <cstring>
#include <memory>
#include <string>

#include "VrnDspLog.h"
#include "VrnMdlrPluginGuard.h"

namespace
{

VrnMdlrInputStacksClass *InstalledStacks = nullptr;
VrnMdlrSpatialCursorHost *InstalledCursors = nullptr;

// Compared with the whole Kind as well as being a mask value: an entry of exactly 15 also takes an
// event whose Modifiers are 0, which the bit test alone would reject.
constexpr uint32_t kEveryClass = 15;
constexpr int kSpatialKinds[] = {3, 4};

// Pops the top entry when Callback is null or the top holds it; otherwise
// reports Message and changes nothing. Entries with Keep() stay.
template <typename Entry, typename CallbackType, typename KeepTest>
void PopChecked(VrnDspHandlerStack<Entry> &Stack, CallbackType Callback, const char *Message,
                KeepTest Keep)
{
    // A null callback skips this test and pops whatever is on top. With a callback, an empty stack
    // counts as a mismatch too and is reported.
    if (Callback != nullptr && (Stack.Empty() || Stack.Top().Callback != Callback)) {
        KelmoLogPrintMsg(Message, kKelmoLogError);
        return;
    }
    // The empty test has to come first, because Top() on an empty stack is undefined. A kept entry
    // on top stays without a message, and since nothing below the top is looked at, the pop then
    // changes nothing.
    if (!Stack.Empty() && !Keep(Stack.Top()))
        Stack.PopTop();
}

// What a pushed handler did with an event, run under the plug-in guard.
enum class HandlerOutcome { Passed, Consumed, Threw };

// The handler's answer comes back through the captured variable, because the guard's own result
// only tells whether the call ran through.
template <typename Call>
HandlerOutcome RunHandler(const VrnMdlrFuncInfoStruct *Owner, const char *What, Call &&Run)
{
    int consumed = 0;
    // Owner is null for keyboard handlers and for the program's own mouse handlers, so both
    // pointers are tested before the row is used to find the plug-in.
    const std::string plugin =
        Owner != nullptr && Owner->FuncTbl != nullptr ? VrnMdlrPluginOfRow(Owner->FuncTbl) : "";
    if (!VrnMdlrGuardPluginCall(plugin, What, [&] { consumed = Run(); }))
        return HandlerOutcome::Threw;
    return consumed != 0 ? HandlerOutcome::Consumed : HandlerOutcome::Passed;
}

// A handler that threw has not consumed the event, and no handler below it
// sees the event either.
template <typename Call>
bool HandlerConsumes(const VrnMdlrFuncInfoStruct *Owner, const char *What, Call &&Run)
{
    return RunHandler(Owner, What, Run) == HandlerOutcome::Consumed;
}

// Both tests must pass. An EventMask of 6 takes Type 2 (6 & 2 = 2) but not Type 1; a Kind of 5
// then refuses Modifiers 2 (5 & 2 = 0) and takes Modifiers 4. A Type of 0 matches no entry.
bool Wants(const VrnDspMouseHandlerStruct &Entry, const VrnMdlrMouseEventStruct &Event)
{
    const uint32_t code = static_cast<uint32_t>(Event.Type);
    const uint32_t eventClass = static_cast<uint32_t>(Event.Modifiers);
    return (Entry.EventMask & code) != 0 && ((Entry.Kind & eventClass) != 0 || Entry.Kind == kEveryClass);
}

bool IsSpatial(int Kind)
{
    for (int kind : kSpatialKinds)
        if (Kind == kind)
            return true;
    return false;
}

} // namespace

VrnMdlrSpatialCursorHost &VrnMdlrGetSpatialCursorHost()
{
    static VrnMdlrSpatialCursorHost defaults;
    return InstalledCursors != nullptr ? *InstalledCursors : defaults;
}

void VrnMdlrSetSpatialCursorHost(VrnMdlrSpatialCursorHost *Host)
{
    InstalledCursors = Host;
}

VrnMdlrInputStacksClass *VrnMdlrGetInputStacks()
{
    return InstalledStacks;
}

void VrnMdlrSetInputStacks(VrnMdlrInputStacksClass *Stacks)
{
    InstalledStacks = Stacks;
}

void VrnMdlrInputStacksClass::PushMouseHandler(VrnMdlrMouseEventFuncType Callback,
                                               uint32_t EventMask, uint32_t Kind, void *UserData,
                                               VrnMdlrFuncInfoStruct *Owner)
{
    // The entry is built by position, so the order here must follow the fields of the struct.
    Mouse.Push({Callback, EventMask, Kind, UserData, Owner});
}

void VrnMdlrInputStacksClass::PopMouseHandler(VrnMdlrMouseEventFuncType Callback)
{
    PopChecked(Mouse, Callback, "Inconsistent mouse stack operation ignored.",
               [](const VrnDspMouseHandlerStruct &) { return false; });
}

bool VrnMdlrInputStacksClass::DispatchMouse(VrnMdlrMouseEventStruct &Event,
                                            const void *CurrentPanel) const
{
    // A copy: a handler may push or pop while it runs.
    const std::vector<VrnDspMouseHandlerStruct> entries = Mouse.Items();
    // Shared by both passes: a throw in the first ends its loop and also keeps the second from
    // calling anything.
    bool threw = false;
    const auto scan = [&](bool PanelOnly) {
        for (auto entry = entries.rbegin(); entry != entries.rend() && !threw; ++entry) {
            if (entry->Callback == nullptr || !Wants(*entry, Event))
                continue;
            // The first pass offers the current panel's handlers, the second
            // every other one: none sees the same event twice.
            const bool panels = entry->Owner != nullptr && CurrentPanel != nullptr &&
                                entry->Owner->Panel == CurrentPanel;
            // An entry without an owner, or an event without a current panel, leaves panels false,
            // so such entries wait for the second pass. With CurrentPanel null the first pass
            // calls nobody.
            if (panels != PanelOnly)
                continue;
            // All handlers get the same record, so Data must be set anew before each call; other
            // changes a handler makes to the record are seen by the next one.
            Event.Data = entry->UserData;
            const HandlerOutcome outcome =
                RunHandler(entry->Owner, "mouse handler", [&] { return entry->Callback(&Event); });
            if (outcome == HandlerOutcome::Consumed)
                return true;
            threw = outcome == HandlerOutcome::Threw;
        }
        return false;
    };
    return scan(true) || scan(false);
}

void VrnMdlrInputStacksClass::PushKeyboardHandler(VrnMdlrKeyEventFuncType Callback, void *UserData)
{
    Keyboard.Push({Callback, UserData});
}

void VrnMdlrInputStacksClass::PopKeyboardHandler(VrnMdlrKeyEventFuncType Callback)
{
    PopChecked(Keyboard, Callback, "Inconsistent keyboard stack operation ignored.",
               [](const VrnDspKeyboardHandlerStruct &) { return false; });
}

bool VrnMdlrInputStacksClass::CallKeyboardHandlers(int KeyCode, int UniChar, int Modifiers) const
{
    const std::vector<VrnDspKeyboardHandlerStruct> entries = Keyboard.Items();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->Callback == nullptr)
            continue;
        // Built afresh for each handler, so unlike with the mouse, a change one handler makes to
        // the record does not reach the next.
        VrnMdlrKeyEventStruct event{};
        event.KeyCode = KeyCode;
        // Only the low 16 bits are kept: 0x1F600 would arrive as 0xF600.
        event.UniChar = static_cast<uint16_t>(UniChar);
        event.Modifiers = Modifiers;
        event.Data = entry->UserData;
        if (HandlerConsumes(nullptr, "keyboard handler", [&] { return entry->Callback(&event); }))
            return true;
    }
    return false;
}

void VrnMdlrInputStacksClass::PushGenericHandler(VrnMdlrGenericEventFuncType Callback, bool Keep,
                                                 VrnMdlrFuncInfoStruct *FuncInfo, int CursorKind,
                                                 double CursorSize)
{
    Generic.Push({Callback, static_cast<uint8_t>(Keep ? 1 : 0), FuncInfo, CursorKind, CursorSize});
}

void VrnMdlrInputStacksClass::PopGenericHandler(VrnMdlrGenericEventFuncType Callback)
{
    PopChecked(Generic, Callback, "Inconsistent generic stack operation ignored.",
               [](const VrnDspGenericHandlerStruct &Entry) { return Entry.Keep != 0; });
}

void VrnMdlrInputStacksClass::RegisterProcessor(VrnMdlrGenericEventProcessorType Processor, int Kind)
{
    // Kind is used as an array index, so the range test prevents a write outside the array. A
    // second registration for a kind replaces the first.
    if (Kind >= 0 && Kind < VRN_MDLR_GENERIC_EVENT_KINDS)
        Processors[static_cast<size_t>(Kind)] = Processor;
}

void VrnMdlrInputStacksClass::DispatchGeneric(VrnMdlrGenericEventStruct *Event,
                                              VrnMdlrSpatialCursorHost &Cursors)
{
    if (Event == nullptr)
        return;
    // The program owns the record from the push on; it goes on every path.
    const std::unique_ptr<VrnMdlrGenericEventStruct> owned(Event);
    // Read once before the processor runs, so the choice of path below does not change if the
    // processor alters Type. The processor must not delete the record, which is still needed here
    // and is deleted on return.
    const int kind = Event->Type;
    if (kind >= 0 && kind < VRN_MDLR_GENERIC_EVENT_KINDS && Processors[static_cast<size_t>(kind)])
        Processors[static_cast<size_t>(kind)](Event);
    const std::vector<VrnDspGenericHandlerStruct> entries = Generic.Items();
    const bool spatial = IsSpatial(kind);
    // The back of the copy is the top of the stack, so the topmost handler's record is used to
    // load the cursors. Once Prepare has succeeded it is not called again; after a failure the
    // next spatial event tries again.
    if (spatial && !entries.empty() && !SpatialCursorsReady)
        SpatialCursorsReady = Cursors.Prepare(entries.back().FuncInfo);
    if (!spatial || SpatialCursorsReady) {
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            if (entry->Callback == nullptr)
                continue;
            if (spatial) {
                VrnMdlrFuncInfoStruct *receiver = entry->FuncInfo;
                // Each handler's own record overwrites the previous receiver before the cursors
                // are shown. The pointer is copied as bytes because its place in the payload need
                // not be aligned for a pointer.
                std::memcpy(Event->Data + VRN_MDLR_SPATIAL_RECEIVER_OFFSET, &receiver,
                            sizeof(receiver));
                Cursors.Show(Event->Data, entry->CursorKind, entry->CursorSize);
            }
            Event->FuncInfo = entry->FuncInfo;
            if (HandlerConsumes(entry->FuncInfo, "generic event handler",
                                [&] { return entry->Callback(Event); }))
                break;
        }
    }
}
