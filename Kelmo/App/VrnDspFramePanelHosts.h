// How the host and the action dispatcher open function panels on the frame:
// the call host's panel request and the dispatcher's host.
#ifndef VRN_DSP_FRAME_PANEL_HOSTS_H
#define VRN_DSP_FRAME_PANEL_HOSTS_H

#include "VrnDspActionDispatch.h"
#include "VrnMdlrDefs.h"

class VrnDspFrameClass;
struct VrnMdlrPanelNestStruct;
class wxString;

// The call host's request: the function's panel with its 16x16 icon (taken
// from the row's picture) on the frame. False when no panel opened.
bool VrnDspFrameOpenFuncPanel(VrnDspFrameClass &Frame, int FuncId,
                              const VrnMdlrPanelNestStruct *Nest, const char *ResultName,
                              VrnMdlrFuncInfoStruct *FI, bool KeepOtherPanels, bool NoButtons);

// The "Panel Help" window of a panel title's double click (not modal).
void VrnDspShowPanelHelp(VrnDspFrameClass &Frame, const wxString &Title, const wxString &HelpText);

// A function chosen from a menu, a tool or a key opens its plain panel in
// place of the current one.
class VrnDspFrameDispatchHost : public VrnDspDispatchHost
{
  public:
    explicit VrnDspFrameDispatchHost(VrnDspFrameClass &Owner) : Frame(Owner) {}
    bool OpenFunctionPanel(int FunctionId) override;

  private:
    VrnDspFrameClass &Frame;
};

#endif
