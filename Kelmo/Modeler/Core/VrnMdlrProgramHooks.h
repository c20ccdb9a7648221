// How the host serves the parts below it: the scene database re-runs
// creators and inserts results through it, and the interpreter calls
// modelling functions by name (Kelmo_<name>( ... ), the form of generated
// script lines). The frame installs these once it exists; tests install
// them around each case.
#ifndef VRN_MDLR_PROGRAM_HOOKS_H
#define VRN_MDLR_PROGRAM_HOOKS_H

#include <string>
#include <vector>

struct VPObjectStruct;

void VrnMdlrInstallProgramHooks();
void VrnMdlrRemoveProgramHooks();

// A script's call of a modelling function: Name is "KELMO_" and the
// function's name in upper case (see VrnMdlrScriptFunctionName); the values
// fill its parameters in order and it runs once with event 6. The object it
// made, with its parameter coding, or null (reported).
bool VrnMdlrScriptHasFunction(const std::string &Name);
VPObjectStruct *VrnMdlrScriptCallFunction(const std::string &Name,
                                          const std::vector<const VPObjectStruct *> &Values);

#endif
