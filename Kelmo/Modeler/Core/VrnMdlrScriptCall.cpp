/*
 * Keeps a stack of the script calls now running, each entry holding the objects bound to the
 * call's parameters and its last status text. A scope pushes an entry when it is built and removes
 * it, with the object copies, when it ends; binding and lookup find the entry by its record in
 * between. The stack is one static used without a lock.
 */
#include "VrnMdlrScriptCall.h"

#include <map>
#include <vector>

#include "vp.h"

namespace
{

struct CallState {
    const VrnMdlrFuncInfoStruct *Record = nullptr;
    std::map<const void *, VPObjectStruct *> Objects;
    std::string Reason;
};

// Innermost call last: a function may call another through the script.
std::vector<CallState> &Calls()
{
    static std::vector<CallState> calls;
    return calls;
}

CallState *StateOf(const VrnMdlrFuncInfoStruct *FI)
{
    // Searching from the back finds the innermost entry when one record is in use by nested calls.
    for (auto it = Calls().rbegin(); it != Calls().rend(); ++it)
        if (it->Record == FI)
            return &*it;
    return nullptr;
}

} // namespace

VrnMdlrScriptCallScope::VrnMdlrScriptCallScope(const VrnMdlrFuncInfoStruct *FI) : Record(FI)
{
    Calls().push_back(CallState{FI, {}, {}});
}

VrnMdlrScriptCallScope::~VrnMdlrScriptCallScope()
{
    for (auto it = Calls().rbegin(); it != Calls().rend(); ++it)
        if (it->Record == Record) {
            for (auto &bound : it->Objects)
                VPFreeObject(bound.second);
            // A reverse iterator's base() is one element further on, so stepping once first makes
            // base() name the found entry itself.
            Calls().erase(std::next(it).base());
            return;
        }
}

std::string VrnMdlrScriptCallScope::Reason() const
{
    const CallState *state = StateOf(Record);
    return state != nullptr ? state->Reason : std::string();
}

bool VrnMdlrInScriptCall(const VrnMdlrFuncInfoStruct *FI)
{
    return FI != nullptr && StateOf(FI) != nullptr;
}

void VrnMdlrBindScriptObject(const VrnMdlrFuncInfoStruct *FI, const void *Holder,
                             const VPObjectStruct *Value)
{
    CallState *state = StateOf(FI);
    if (state == nullptr || Holder == nullptr)
        return;
    // Binding the same holder again frees its earlier copy, so a pointer already fetched for that
    // holder must not be kept.
    VPObjectStruct *&slot = state->Objects[Holder];
    VPFreeObject(slot);
    slot = Value != nullptr ? VPCopyObject(nullptr, Value, true) : nullptr;
}

VPObjectStruct *VrnMdlrScriptObjectOf(const VrnMdlrFuncInfoStruct *FI, const void *Holder)
{
    CallState *state = StateOf(FI);
    if (state == nullptr)
        return nullptr;
    auto found = state->Objects.find(Holder);
    return found != state->Objects.end() ? found->second : nullptr;
}

void VrnMdlrNoteScriptCallStatus(const char *Text)
{
    // The text goes to the innermost call, and an empty text leaves the earlier reason standing.
    if (!Calls().empty() && Text != nullptr && Text[0] != '\0')
        Calls().back().Reason = Text;
}
