/*
 * Routes an action id to the code that carries it out. VrnDspExecuteAction tries the command table
 * first; an id without a runnable row goes on to VrnDspRunMdlrFunction when it is at least
 * VRN_MDLR_FIRST_FUNC_ID, and is otherwise ignored or reported. Kind and Arg pass through both
 * branches: with Arg->Query set the call asks instead of runs, and the entry kind is written back
 * through Kind. The installed host and the silent-query depth are shared by all calls.
 */
#include "VrnDspActionDispatch.h"

#include "VrnDspBindings.h"
#include "VrnDspBindingsHost.h"
#include "VrnDspCommandTable.h"
#include "VrnDspConfig.h"
#include "VrnDspFrameServices.h"
#include "VrnDspLog.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrRegistry.h"

namespace
{

// Not owned: whoever installs a host must reset this to null before the host is destroyed. Null
// selects the default host.
VrnDspDispatchHost *InstalledHost = nullptr;
// A depth and not a flag, so that guards can nest: with two alive it is 2, and when the inner one
// ends it is 1 and queries stay silent.
int SilentQueryDepth = 0;

// Consulted only after the table lookup has found nothing, so a runnable row with id 1 would still
// run; -1 never reaches the lookup.
constexpr int kIgnoredIds[] = {-1, 1, kVrnDspRecentlyUsedToolId};

bool IsIgnored(int Id)
{
    for (int ignored : kIgnoredIds)
        if (Id == ignored)
            return true;
    return false;
}

void ReportUnknownAction(int Id)
{
    KelmoLogErrPrintf("Could not find the action to take - action %d.\n", Id);
}

// A command row: a query is answered here (the runner knows only runs), a
// run or an applied value goes through the base services' runner.
void RunCommand(VrnDspConfigClass &Config, const VrnDspActionStruct &Row, int *Kind,
                VrnDspActionArgStruct *Arg)
{
    int kind = Kind != nullptr ? *Kind : 0;
    if (Arg != nullptr && Arg->Query) {
        if (SilentQueryDepth == 0)
            VrnDspGetBindingsFrame().SetStatusText(Row.Description, 0);
        kind = Row.ArgumentKind;
        if (Kind != nullptr)
            *Kind = kind;
        const VrnDspCommandValueHandler *handler = VrnDspFindCommandValueHandler(Row.Id);
        if (kind == 0 || handler == nullptr)
            return;
        // An exception from the handler is caught here and reported against the row. Kind has been
        // written by then, so the caller has the entry kind even when the value could not be
        // supplied.
        try {
            (*handler)(Arg);
        } catch (...) {
            VrnDspReportCommandFailure(Row);
        }
        return;
    }
    // An applied value travels to the runner as text. With kind 0 or without Arg there is nothing
    // to apply, and the plain run below is used.
    if (kind != 0 && Arg != nullptr) {
        const std::string value = VrnDspActionValueText(kind, *Arg);
        Config.RunAction(Row.Id, kind, value.c_str());
        return;
    }
    Config.RunAction(Row.Id);
}

} // namespace

bool VrnDspDispatchHost::OpenFunctionPanel(int FunctionId)
{
    const VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableById(FunctionId);
    KelmoLogErrPrintf("%s: function panels are not available yet.\n",
                      row != nullptr && row->StrId != nullptr ? row->StrId : "?");
    return false;
}

VrnDspSilentQueries::VrnDspSilentQueries()
{
    ++SilentQueryDepth;
}

VrnDspSilentQueries::~VrnDspSilentQueries()
{
    --SilentQueryDepth;
}

VrnDspDispatchHost &VrnDspGetDispatchHost()
{
    static VrnDspDispatchHost defaults;
    return InstalledHost != nullptr ? *InstalledHost : defaults;
}

void VrnDspSetDispatchHost(VrnDspDispatchHost *Host)
{
    InstalledHost = Host;
}

void VrnDspExecuteAction(int Id, int *Kind, VrnDspActionArgStruct *Arg)
{
    VrnDspConfigClass *config = VrnDspGetConfig();
    // Without a configuration or frame services the table is skipped, and a command id falls
    // through to be reported as unknown.
    if (config != nullptr && VrnDspGetFrameServices() != nullptr && Id != -1) {
        if (const VrnDspActionStruct *row = VrnDspFindRunnableCommand(Id)) {
            // A copy: a handler may replace the table under this call.
            const VrnDspActionStruct command = *row;
            RunCommand(*config, command, Kind, Arg);
            return;
        }
    }
    if (Id < VRN_MDLR_FIRST_FUNC_ID) {
        if (!IsIgnored(Id))
            ReportUnknownAction(Id);
        return;
    }
    VrnDspRunMdlrFunction(Id, Kind, Arg);
}

void VrnDspRunMdlrFunction(int Id, int *Kind, VrnDspActionArgStruct *Arg)
{
    VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableById(Id);
    if (row == nullptr) {
        ReportUnknownAction(Id);
        return;
    }
    const bool query = Arg != nullptr && Arg->Query;
    int kind = Kind != nullptr ? *Kind : 0;
    if (query) {
        // In a query the function's own row decides the kind, replacing whatever the caller passed
        // in.
        kind = VrnMdlrMenuWidgetKindOf(*row);
        if (Kind != nullptr)
            *Kind = kind;
    }
    // A function without parameters is invoked for queries as well as runs; Arg reaches it through
    // the record's MenuValue.
    if (row->NumParams == 0) {
        VrnMdlrScopedFuncInfo record(Id, nullptr);
        record.Get()->MenuValue = Arg;
        VrnMdlrInvokeFunc(Id, record.Get(), false, true, kind);
        return;
    }
    // For a function with parameters the kind is the whole answer, so a query must not go on to
    // open its panel.
    if (query)
        return;
    // Only a panel that really opened counts as a use; the default host returns false, so it adds
    // no icon.
    if (VrnDspGetDispatchHost().OpenFunctionPanel(Id))
        VrnDspGetBindingsFrame().AddRecentlyUsedIcon(Id);
}
