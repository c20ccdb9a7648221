// The main frame's three input-handler stacks (mouse, keyboard, generic) and
// the generic-event processors, without the toolkit. Open modelling
// functions push handlers here; the view windows offer every input to them
// from the top of the stack down before doing their own work. The frame owns
// one instance and installs it while it exists; the services of the plug-in
// API and the release of a call record reach it through VrnMdlrGetInputStacks.
#ifndef VRN_MDLR_INPUT_STACKS_H
#define VRN_MDLR_INPUT_STACKS_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "VrnMdlrDefs.h"
#include "VrnMdlrInputEvents.h"
#include "VrnMdlrRecords.h"

// A mouse handler. Kind is a mask of event classes (modifier bits); 15
// takes every class. Owner is the call record of the modelling function that
// pushed it, null for the program's own handlers (list grids).
struct VrnDspMouseHandlerStruct {
    VrnMdlrMouseEventFuncType Callback = nullptr;
    uint32_t EventMask = 0;
    uint32_t Kind = 0;
    void *UserData = nullptr;
    VrnMdlrFuncInfoStruct *Owner = nullptr;
};

struct VrnDspKeyboardHandlerStruct {
    VrnMdlrKeyEventFuncType Callback = nullptr;
    void *UserData = nullptr;
};

// A generic-event handler. Keep makes the entry survive pops; CursorKind 1
// to 4 asks for the multi-mouse cursors of spatial events at CursorSize.
struct VrnDspGenericHandlerStruct {
    VrnMdlrGenericEventFuncType Callback = nullptr;
    uint8_t Keep = 0;
    VrnMdlrFuncInfoStruct *FuncInfo = nullptr;
    int32_t CursorKind = 0;
    double CursorSize = 1.0;
};

// A stack of handlers: room for 5 at first; a push that finds the count at
// room - 1 or more doubles the room first, so one slot always stays free.
template <typename Entry>
class VrnDspHandlerStack
{
  public:
    VrnDspHandlerStack() { Entries.reserve(Room); }
    void Push(const Entry &Item)
    {
        if (Entries.size() + 1 >= Room) {
            Room *= 2;
            Entries.reserve(Room);
        }
        Entries.push_back(Item);
    }
    bool Empty() const { return Entries.empty(); }
    size_t Count() const { return Entries.size(); }
    size_t RoomFor() const { return Room; }
    const Entry &Top() const { return Entries.back(); }
    void PopTop() { Entries.pop_back(); }
    // Removes the topmost entry that Matches; false when none does.
    template <typename Predicate>
    bool RemoveTopmost(Predicate Matches)
    {
        for (auto entry = Entries.rbegin(); entry != Entries.rend(); ++entry)
            if (Matches(*entry)) {
                Entries.erase(std::next(entry).base());
                return true;
            }
        return false;
    }
    // Bottom first.
    const std::vector<Entry> &Items() const { return Entries; }

  private:
    size_t Room = 5;
    std::vector<Entry> Entries;
};

// What the dispatch of spatial multi-mouse events (kinds 3 and 4) needs of
// the cursor display; the defaults show nothing.
class VrnMdlrSpatialCursorHost
{
  public:
    virtual ~VrnMdlrSpatialCursorHost() = default;
    // Loads the cursor pictures once, with the receiving handler's record;
    // false when they cannot be loaded (the event then reaches no handler).
    virtual bool Prepare(VrnMdlrFuncInfoStruct *Receiver)
    {
        (void)Receiver;
        return true;
    }
    // Assigns each hand of the payload its cursor and subtitle and, for a
    // cursor kind of 1 to 4, shows them at Size.
    virtual void Show(unsigned char *Payload, int CursorKind, double Size)
    {
        (void)Payload;
        (void)CursorKind;
        (void)Size;
    }
};

// The installed cursor display, or one that shows nothing; null restores it.
VrnMdlrSpatialCursorHost &VrnMdlrGetSpatialCursorHost();
void VrnMdlrSetSpatialCursorHost(VrnMdlrSpatialCursorHost *Host);

class VrnMdlrInputStacksClass
{
  public:
    VrnMdlrInputStacksClass() { Processors.fill(nullptr); }

    // ---- mouse
    void PushMouseHandler(VrnMdlrMouseEventFuncType Callback, uint32_t EventMask, uint32_t Kind,
                          void *UserData, VrnMdlrFuncInfoStruct *Owner);
    // With a callback, only when the top entry holds it ("Inconsistent mouse
    // stack operation ignored." otherwise); without one, the top entry.
    void PopMouseHandler(VrnMdlrMouseEventFuncType Callback);
    // Takes off the topmost handler with this user data wherever it sits, so
    // a window that goes away leaves no handler pointing at it.
    bool RemoveMouseHandlerOf(const void *UserData)
    {
        return Mouse.RemoveTopmost(
            [UserData](const VrnDspMouseHandlerStruct &Entry) { return Entry.UserData == UserData; });
    }
    // Takes off every mouse handler the record pushed and every generic
    // handler it owns that is not marked to stay, wherever they sit: a
    // handler never outlives the call record it points at (a closing panel
    // takes its handlers along). Nothing for a null record.
    void RemoveHandlersOf(const VrnMdlrFuncInfoStruct *FuncInfo)
    {
        if (FuncInfo == nullptr)
            return;
        while (Mouse.RemoveTopmost(
            [FuncInfo](const VrnDspMouseHandlerStruct &Entry) { return Entry.Owner == FuncInfo; })) {
        }
        while (Generic.RemoveTopmost([FuncInfo](const VrnDspGenericHandlerStruct &Entry) {
            return Entry.FuncInfo == FuncInfo && Entry.Keep == 0;
        })) {
        }
    }
    // Offers the record to the handlers whose event mask has its Type and
    // whose kind meets its Modifiers (or is 15), top down: first those of
    // modelling functions whose panel is CurrentPanel, then all of them. A
    // handler's Data is set before it is called. True when one consumed it;
    // a handler that throws ends the dispatch unconsumed.
    bool DispatchMouse(VrnMdlrMouseEventStruct &Event, const void *CurrentPanel) const;

    // ---- keyboard
    void PushKeyboardHandler(VrnMdlrKeyEventFuncType Callback, void *UserData);
    void PopKeyboardHandler(VrnMdlrKeyEventFuncType Callback);
    // Top down until a handler returns non-zero (true); false when none did.
    bool CallKeyboardHandlers(int KeyCode, int UniChar, int Modifiers) const;

    // ---- generic events
    void PushGenericHandler(VrnMdlrGenericEventFuncType Callback, bool Keep,
                            VrnMdlrFuncInfoStruct *FuncInfo, int CursorKind, double CursorSize);
    // The callback test as for the mouse ("Inconsistent generic stack
    // operation ignored."); an entry with its keep flag stays.
    void PopGenericHandler(VrnMdlrGenericEventFuncType Callback);
    // Kinds 0 to 299; null removes; other kinds are ignored.
    void RegisterProcessor(VrnMdlrGenericEventProcessorType Processor, int Kind);
    // The processor of the event's kind, then the handlers top down until
    // one consumes it; then the record is deleted (the program owns it).
    void DispatchGeneric(VrnMdlrGenericEventStruct *Event, VrnMdlrSpatialCursorHost &Cursors);

    const VrnDspHandlerStack<VrnDspMouseHandlerStruct> &MouseStack() const { return Mouse; }
    const VrnDspHandlerStack<VrnDspKeyboardHandlerStruct> &KeyboardStack() const { return Keyboard; }
    const VrnDspHandlerStack<VrnDspGenericHandlerStruct> &GenericStack() const { return Generic; }

  private:
    VrnDspHandlerStack<VrnDspMouseHandlerStruct> Mouse;
    VrnDspHandlerStack<VrnDspKeyboardHandlerStruct> Keyboard;
    VrnDspHandlerStack<VrnDspGenericHandlerStruct> Generic;
    std::array<VrnMdlrGenericEventProcessorType, VRN_MDLR_GENERIC_EVENT_KINDS> Processors;
    bool SpatialCursorsReady = false;
};

// The frame's stacks, or null while there is no frame.
VrnMdlrInputStacksClass *VrnMdlrGetInputStacks();
void VrnMdlrSetInputStacks(VrnMdlrInputStacksClass *Stacks);

#endif
