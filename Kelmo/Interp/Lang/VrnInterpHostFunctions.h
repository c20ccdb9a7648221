// Functions that parts above the interpreter offer to scripts by name: the
// modelling functions of plug-ins, which generated script lines call as
// Kelmo_<name>( ... ). A name is looked up only where a call is written
// (the name followed by '('), after the user's functions and the built-ins.
// Nothing is offered until the offering part installs itself.
#ifndef KELMO_INTERP_VRN_INTERP_HOST_FUNCTIONS_H
#define KELMO_INTERP_VRN_INTERP_HOST_FUNCTIONS_H

#include <string>
#include <vector>

struct VPObjectStruct;

class VrnInterpHostFunctions
{
  public:
    virtual ~VrnInterpHostFunctions() = default;
    // True when a function of that name is offered (Name in upper case, as
    // the interpreter reads names).
    virtual bool Has(const std::string &Name) = 0;
    // Calls it with the values of the arguments (the interpreter keeps
    // them): a new object the interpreter takes over, or null after the
    // offering part reported why.
    virtual VPObjectStruct *Call(const std::string &Name,
                                 const std::vector<const VPObjectStruct *> &Arguments) = 0;
};

// The installed functions, or null.
VrnInterpHostFunctions *VrnInterpGetHostFunctions();
// The caller keeps the object alive; null removes it.
void VrnInterpSetHostFunctions(VrnInterpHostFunctions *Functions);

#endif
