// The function panel's keys: Ctrl+H shows the function's help page, and the
// key bindings of the panel's window kind may close the panel (Cancel) or
// run the panel-help command. Other keys go on to the toolkit.
#include <cctype>

#include "VrnDspBindings.h"
#include "VrnDspConfig.h"
#include "VrnDspKeyCodes.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnMdlrHelpPages.h"

namespace
{

// Bindings of the function panel: column 0x40 plus the modifier bits.
constexpr int kPanelBindingColumn = 0x40;
constexpr int kPanelHelpAction = 265;
constexpr int kPanelCloseAction = 266;

int BoundAction(int KeyCode, int Column)
{
    if (KeyCode < 0)
        return kVrnDspUnboundAction;
    const VrnDspConfigClass *config = VrnDspGetConfig();
    return config != nullptr ? config->KeyTable().Get(KeyCode, Column) : kVrnDspUnboundAction;
}

} // namespace

bool VrnDspPanelMdlrFuncClass::HandleKey(int ToolkitKeyCode, bool Shift, bool Alt, bool Control)
{
    if (ToolkitKeyCode == WXK_SHIFT || ToolkitKeyCode == WXK_ALT ||
        ToolkitKeyCode == WXK_CONTROL || ToolkitKeyCode == WXK_RAW_CONTROL)
        return false;
    if (Control && (ToolkitKeyCode == 'H' || ToolkitKeyCode == 'h'))
        VrnMdlrShowFuncHelp(FuncId);
    const int code = VrnDspNormalizeKeyCode(ToolkitKeyCode);
    if (code == -1)
        return true; // neither handled nor passed on
    const int column = kPanelBindingColumn + (Alt ? 1 : 0) + (Control ? 2 : 0) + (Shift ? 4 : 0);
    int action = BoundAction(code, column);
    if (action == kVrnDspUnboundAction && Shift && std::isupper(ToolkitKeyCode))
        action = BoundAction(VrnDspNormalizeKeyCode(std::tolower(ToolkitKeyCode)), column);
    if (action == kPanelHelpAction) {
        if (VrnDspConfigClass *config = VrnDspGetConfig())
            config->RunAction(kPanelHelpAction);
        return false;
    }
    if (action == kPanelCloseAction) {
        OnCommand(kVrnDspPanelMdlrCancelId, nullptr);
        return true;
    }
    return false;
}

void VrnDspPanelMdlrFuncClass::OnKeyDown(wxKeyEvent &Event)
{
    if (!HandleKey(Event.GetKeyCode(), Event.ShiftDown(), Event.AltDown(), Event.ControlDown()))
        Event.Skip();
}
