// What a script line hands a modelling function it calls: the objects of
// its arguments (script values need not be scene objects, so they are bound
// to the parameters rather than looked up by name) and the last reason the
// function gave on the status line, which the line reports when the call
// makes nothing.
#ifndef VRN_MDLR_SCRIPT_CALL_H
#define VRN_MDLR_SCRIPT_CALL_H

#include <string>

struct VPObjectStruct;
struct VrnMdlrFuncInfoStruct;

// Marks the call of FI as a script's call until the scope ends; the bound
// objects are copies the scope owns.
class VrnMdlrScriptCallScope
{
  public:
    explicit VrnMdlrScriptCallScope(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrScriptCallScope();
    VrnMdlrScriptCallScope(const VrnMdlrScriptCallScope &) = delete;
    VrnMdlrScriptCallScope &operator=(const VrnMdlrScriptCallScope &) = delete;
    // The last status text of the call, empty when it said nothing.
    std::string Reason() const;

  private:
    const VrnMdlrFuncInfoStruct *Record;
};

bool VrnMdlrInScriptCall(const VrnMdlrFuncInfoStruct *FI);
// Binds a copy of Value to the parameter holder Holder of FI's script call.
void VrnMdlrBindScriptObject(const VrnMdlrFuncInfoStruct *FI, const void *Holder,
                             const VPObjectStruct *Value);
// The object bound to Holder in FI's script call, or null.
VPObjectStruct *VrnMdlrScriptObjectOf(const VrnMdlrFuncInfoStruct *FI, const void *Holder);
// A status text shown while a script call runs: kept as its reason.
void VrnMdlrNoteScriptCallStatus(const char *Text);

#endif
