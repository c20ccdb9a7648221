// Looking bindings up and running the bound command-table actions.
#include <string>

#include "VrnDspBindings.h"
#include "VrnDspConfig.h"
#include "VrnDspFormat.h"
#include "VrnDspFrameServices.h"
#include "VrnDspLog.h"

int VrnDspConfigClass::GetKeyAction(int WindowType, bool Shift, bool Control, bool Alt, bool Tab,
                                    int KeyCode) const
{
    std::optional<int> windowBits = VrnDspWindowColumnBits(WindowType);
    if (!windowBits)
        return kVrnDspUnboundAction;
    const int column = (Alt ? kVrnDspModAlt : 0) | (Control ? kVrnDspModControl : 0) |
                       (Shift ? kVrnDspModShift : 0) | (Tab ? kVrnDspModTab : 0) | *windowBits;
    const int action = Keys.Get(KeyCode, column);
    // Bindings store letters in lower case; Shift+A arrives as 'A'.
    if (action < 0 && Shift && KeyCode >= 'A' && KeyCode <= 'Z')
        return Keys.Get(KeyCode - 'A' + 'a', column);
    return action;
}

int VrnDspConfigClass::GetGestureAction(const std::wstring &Name) const
{
    return Gestures.Find(Name);
}

bool VrnDspConfigClass::RunAction(int Id)
{
    int argumentKind = 0;
    return RunAction(Id, argumentKind, nullptr);
}

bool VrnDspConfigClass::RunAction(int Id, int &ArgumentKind, const char *Text)
{
    if (VrnDspGetFrameServices() == nullptr || Id == kVrnDspUnboundAction)
        return false;
    const VrnDspActionStruct *found = VrnDspFindRunnableCommand(Id);
    if (found == nullptr)
        return false;
    // A copy, so a handler that changes the command table does not pull the
    // row away under this call.
    const VrnDspActionStruct command = *found;
    const VrnDspActionStruct *row = &command;
    LastActionId = Id;
    VrnDspBindingsFrame &frame = VrnDspGetBindingsFrame();
    frame.SetStatusText(row->Description, 0);
    const bool hasText = Text != nullptr && *Text != '\0';
    if (hasText)
        ArgumentKind = row->ArgumentKind;
    try {
        // A row without a value handler is run as a plain command: a missing
        // handler is never called.
        if (ArgumentKind != 0 && row->ValueHandler) {
            row->ValueHandler(hasText ? Text : "");
            return true;
        }
        if (hasText)
            return true;
        if (!row->Handler)
            return false;
        row->Handler();
        frame.AddRecentlyUsedIcon(Id);
        return true;
    } catch (...) {
        VrnDspReportCommandFailure(*row);
        return false;
    }
}

void VrnDspReportCommandFailure(const VrnDspActionStruct &Row)
{
    std::string message = VrnDspFormatText(
        "Unexpected fatal error occurred in  built in function \"%s\". Please report it.\n",
        Row.Name.c_str());
    KelmoLogPrintMsg(message.c_str(), kKelmoLogError);
    VrnDspGetBindingsFrame().RestoreNormalCursor();
}
