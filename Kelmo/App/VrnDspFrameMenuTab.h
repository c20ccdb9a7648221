// The frame's menu tab: building it from the configured menus, what the
// menu-tab tool bars ask of the frame (the tree, the action path, control
// values as text, the real-field flag) and what plug-ins ask of it (their
// controls' values, enabling, a popup of choices), served while it lives.
#ifndef VRN_DSP_FRAME_MENU_TAB_H
#define VRN_DSP_FRAME_MENU_TAB_H

#include "VrnDspMenuTabHost.h"
#include "VrnMdlrMenuWidgets.h"

class VrnDspFrameClass;

class VrnDspFrameMenuTabHost : public VrnDspMenuTabHost, public VrnMdlrMenuHost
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

    bool SetMenuControlValue(int Id, const VrnDspActionArgStruct &Value, int Kind) override;
    bool GetMenuControlValue(int Id, int Kind, VrnDspActionArgStruct &Value) override;
    void EnableMenuControls(int Id, bool Enable) override;
    int PopupMenu(const std::string &Labels, int X, int Y) override;

  private:
    VrnDspFrameClass &Frame;
};

#endif
