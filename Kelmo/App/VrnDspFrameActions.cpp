// The frame's side of the action path: the dispatcher's entry points and the
// command handlers that act on the frame itself.
#include "GlHeaders.h"

#include <wx/utils.h>

#include "VrnDspActionDispatch.h"
#include "VrnDspCommandTable.h"
#include "VrnDspFrame.h"
#include "VrnDspFramePropertyPanels.h"
#include "VrnDspFrameScripts.h"
#include "VrnDspHelpPages.h"
#include "VrnDspLog.h"
#include "VrnDspTestMode.h"
#include "VrnDspWidgetsHost.h"
#include "VrnMdlrHelpPages.h"
#include "VrnDspFrameCommandIds.h"

namespace
{

// The address command 182 opens; never built from configuration text.
constexpr const char *kHomePage = "https://kelmo.example.org/";

} // namespace

// Passes both pointers straight through, so whatever the dispatcher writes to the kind or the
// argument lands in the caller's own variables.
void VrnDspFrameClass::ExecuteAction(int Id, int *Kind, VrnDspActionArgStruct *Arg)
{
    VrnDspExecuteAction(Id, Kind, Arg);
}

void VrnDspFrameClass::ExecuteAction(int ActionId, int Kind, const char *Value)
{
    // The dispatcher takes the kind by address, so it gets a local copy, and a change it makes
    // there is dropped on return.
    int kind = Kind;
    // A zero kind or a null text means there is no value to convert, and the dispatcher gets a
    // null argument along with the kind as given. An empty string is not null and still goes
    // through the conversion below.
    if (kind == 0 || Value == nullptr) {
        VrnDspExecuteAction(ActionId, &kind, nullptr);
        return;
    }
    VrnDspActionArgStruct arg{};
    VrnDspActionValueFromText(kind, Value, arg);
    VrnDspExecuteAction(ActionId, &kind, &arg);
}

void VrnDspFrameClass::RunMdlrFunction(int Id, int *Kind, VrnDspActionArgStruct *Arg)
{
    VrnDspRunMdlrFunction(Id, Kind, Arg);
}

// The handlers capture the frame as a raw pointer, so they may run only while it lives. Anim must
// already exist here, whereas Scripts may be null and its commands are then skipped.
void VrnDspFrameClass::InstallCommands()
{
    // Only an OK answer closes the frame. Close(false) is a request that a close handler can still
    // veto; the testing exit below makes the same request without the question.
    VrnDspSetCommandHandler(kVrnDspCmdExit, [this] {
        if (VrnDspGetWidgetsHost().ShowConfirmDialog(this, "Leaving Kelmo?", "", "", false) ==
            kVrnDspDialogOk)
            Close(false);
    });
    VrnDspSetCommandHandler(kVrnDspCmdShowAllToolBars, [this] { ShowToolBars(true); });
    VrnDspSetCommandHandler(kVrnDspCmdShowModelingToolBars, [this] { ShowToolBars(false); });
    VrnDspSetCommandHandler(kVrnDspCmdHideAllToolBars, [this] { HideToolBars(true); });
    VrnDspSetCommandHandler(kVrnDspCmdHideModelingToolBars, [this] { HideToolBars(false); });
    VrnDspSetCommandHandler(kVrnDspCmdShowBuiltinFunctions, [] { VrnDspConfigShowBuiltinFunctions(); });
    VrnDspSetCommandHandler(kVrnDspCmdShowModelerFunctions, [] { VrnMdlrWriteFuncsHelpPage(); });
    VrnDspSetCommandHandler(kVrnDspCmdShowBindings, [] { VrnDspConfigShowKeyBindings(); });
    VrnDspSetCommandHandler(kVrnDspCmdShowCmdOptions, [] { VrnDspConfigShowCmdLineHelp(); });
    // In test mode the address is logged as a prompt and no browser starts.
    VrnDspSetCommandHandler(kVrnDspCmdHomePage, [] {
        if (VrnDspTestMode::IsOn())
            VrnDspTestMode::LogPrompt("Browser", kHomePage);
        else
            wxLaunchDefaultBrowser(kHomePage, wxBROWSER_NEW_WINDOW);
    });
    VrnDspSetCommandHandler(kVrnDspCmdAbout, [this] { ShowAbout(); });
    VrnDspSetCommandHandler(kVrnDspCmdTestingExit, [this] { Close(false); });
    // Any nonzero setting turns to 0, and 0 turns to 1. The backup gets the same value so the two
    // copies agree before the panels are told.
    VrnDspSetCommandHandler(kVrnDspCmdSnapToGrid, [this] {
        const unsigned char snap = Db.GridShadowSettings.SnapToGrid != 0 ? 0 : 1;
        Db.GridShadowSettings.SnapToGrid = snap;
        Db.GridShadowBackup.SnapToGrid = snap;
        PropertyPanels().GridSnappingToggled();
    });
    InstallViewCommands();
    InstallObjectCommands();
    InstallGuiStateCommands();
    InstallRecentListCommands();
    InstallFileCommands();
    Anim->InstallCommands();
    if (Scripts)
        Scripts->InstallCommands();
    InstallPropertyPanelCommands();
    InstallTransformCommands();
    InstallCurrentPanelSource();
    InstallAntNestCommands();
    VrnDspInstallCommandTable();
}
