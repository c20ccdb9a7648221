// The one action path: menus, menu-tab controls, tools, popup menus, keys,
// mouse and gesture bindings all end here with an id. Ids of the command
// table go to the base services' runner; ids from 11000 up are plug-in
// modelling functions (a function without parameters is called at once, one
// with parameters opens its panel); -1, 1 and 1000 are ignored; any other id
// is reported.
#ifndef VRN_DSP_ACTION_DISPATCH_H
#define VRN_DSP_ACTION_DISPATCH_H

#include "VrnMdlrDefs.h"

// What the dispatcher needs of the frame besides the base services.
class VrnDspDispatchHost
{
  public:
    virtual ~VrnDspDispatchHost() = default;
    // Opens the parameter panel of a modelling function; true when it opened.
    // The default has no panels: it reports so and gives false.
    virtual bool OpenFunctionPanel(int FunctionId);
};
VrnDspDispatchHost &VrnDspGetDispatchHost();
void VrnDspSetDispatchHost(VrnDspDispatchHost *Host);

// Runs (Arg null or Arg->Query clear) or queries (Arg->Query set) the action
// Id. Kind points at the caller's entry kind: read when applying a value,
// written by a query. Kind may be null for a plain run.
void VrnDspExecuteAction(int Id, int *Kind, VrnDspActionArgStruct *Arg);
// While one lives, queries leave the status bar and its log alone: building
// the menu tab asks every entry its kind, and those descriptions would
// otherwise fill the status output at start-up.
class VrnDspSilentQueries
{
  public:
    VrnDspSilentQueries();
    ~VrnDspSilentQueries();
    VrnDspSilentQueries(const VrnDspSilentQueries &) = delete;
    VrnDspSilentQueries &operator=(const VrnDspSilentQueries &) = delete;
};
// The modelling-function branch alone, for an id from 11000 up.
void VrnDspRunMdlrFunction(int Id, int *Kind, VrnDspActionArgStruct *Arg);

#endif
