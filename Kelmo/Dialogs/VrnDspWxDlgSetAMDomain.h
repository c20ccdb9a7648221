// The animation manager's time-domain dialog: a start and an end time, which
// "Ok" writes into the manager's graph (when there is a manager pane) and
// redraws; a start not before the end is refused with the error dialog and
// the dialog stays open.
#ifndef VRN_DSP_WX_DLG_SET_AM_DOMAIN_H
#define VRN_DSP_WX_DLG_SET_AM_DOMAIN_H

#include "VrnDspWxDlg.h"

class wxButton;
class VrnDspWxRealSpinCtrlClass;

inline constexpr const char *kVrnDspIllegalTimeDomain =
    "Please enter legal values for start and end times.";

class VrnDspWxDlgSetAMDomainClass : public VrnDspWxDlgClass
{
  public:
    // Hangs on the main frame.
    VrnDspWxDlgSetAMDomainClass(double Start, double End);

    VrnDspWxRealSpinCtrlClass *StartCtrl = nullptr;
    VrnDspWxRealSpinCtrlClass *EndCtrl = nullptr;
    wxButton *OkButton = nullptr;
    wxButton *CancelButton = nullptr;

  private:
    void OnOK(wxCommandEvent &Event);
};

#endif
