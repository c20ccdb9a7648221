// The animation manager's buttons: create a transform or display-property
// animation, set the time domain, edit and remove animations, test (open the
// animation panel) or stop, help and close.
#ifndef VRN_DSP_ANIM_MNGR_PANEL_H
#define VRN_DSP_ANIM_MNGR_PANEL_H

#include "VrnDspPanel.h"

class VrnDspAnimMngrMainPanelClass;
class wxButton;

class VrnDspAnimMngrPanelClass : public VrnDspPanelClass
{
  public:
    explicit VrnDspAnimMngrPanelClass(VrnDspAnimMngrMainPanelClass *Owner);

    // Enabled states, tool tips and the test/stop label from the graph and
    // the animation panel.
    void UpdateControls();
    void ToggleTestAnimation();

    wxButton *TestButton = nullptr;
    wxButton *CreateTransformButton = nullptr;
    wxButton *CreatePropButton = nullptr;
    wxButton *DomainButton = nullptr;
    wxButton *EditButton = nullptr;
    wxButton *RemoveButton = nullptr;
    wxButton *HelpButton = nullptr;
    wxButton *CloseButton = nullptr;

  private:
    void OnCreate(bool Transform);
    void OnEditOrRemove(bool Remove);
    VrnDspAnimMngrMainPanelClass *MainPanel;
};

#endif
