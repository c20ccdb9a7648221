// The frame's menu tab: building it from the configured menus, and what the
// menu-tab tool bars ask of the frame (the tree, the action path, control
// values as text, the real-field flag), served while the frame lives.
#ifndef VRN_DSP_FRAME_MENU_TAB_H
#define VRN_DSP_FRAME_MENU_TAB_H

#include "VrnDspMenuTabHost.h"

class VrnDspFrameClass;

class VrnDspFrameMenuTabHost : public VrnDspMenuTabHost
{
  public:
    // Installs itself; the destructor removes it.
    explicit VrnDspFrameMenuTabHost(VrnDspFrameClass &Frame);
    ~VrnDspFrameMenuTabHost() override;
    VrnDspFrameMenuTabHost(const VrnDspFrameMenuTabHost &) = delete;
    VrnDspFrameMenuTabHost &operator=(const VrnDspFrameMenuTabHost &) = delete;

    bool MenusBuilt() override;
    const VrnDspMenuEntryStruct *GetMenuTree() override;
    void ExecuteAction(int ActionId, int Kind, const wxString *Value) override;
    wxString GetMenuControlValue(int ActionId) override;
    void SetMenuControlValue(int ActionId, const wxString &Value, int Kind) override;
    bool TakeMenuValueBeingSet() override;

  private:
    VrnDspFrameClass &Frame;
};

#endif
