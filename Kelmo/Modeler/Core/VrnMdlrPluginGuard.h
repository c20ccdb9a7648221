// The one place where the host meets a plug-in's code: a function table is
// checked once when its group registers (a bad row refuses the group, with a
// message naming the plug-in and the row), and every call into a plug-in
// (registration, modelling functions, handlers, idle and animation steps,
// worker threads) runs under one guard that reports an escaping exception
// with the plug-in's name and restores the cursor.
#ifndef VRN_MDLR_PLUGIN_GUARD_H
#define VRN_MDLR_PLUGIN_GUARD_H

#include <exception>
#include <string>

#include "VrnMdlrDefs.h"

// The plug-in whose registration runs now (its file name), named in the
// messages of the groups it registers; empty outside a registration.
void VrnMdlrSetRegisteringPlugin(const std::string &Plugin);
const std::string &VrnMdlrRegisteringPlugin();

// Empty when every row of the group is sound; else why the first bad row is
// refused ("row 2 (VRN_MDLR_X): ..."). A sound row has a string id and a
// menu label, 0 to 40 parameters each with a known type word, a string
// parameter 0 when it has a default name, and a string id no earlier row of
// the group has.
std::string VrnMdlrCheckFuncTable(const VrnMdlrFuncTableStruct *Table, int NumFuncs);

// The plug-in (file name) that registered the row, or "" for the program's own.
std::string VrnMdlrPluginOfRow(const VrnMdlrFuncTableStruct *Row);

// Reports an exception that escaped a plug-in's code and restores the cursor.
void VrnMdlrReportPluginException(const std::string &Plugin, const char *What,
                                  const char *Reason);

// Runs Call; an exception escaping it is reported (naming Plugin and What)
// and gives false.
template <typename Call>
bool VrnMdlrGuardPluginCall(const std::string &Plugin, const char *What, Call &&Run) noexcept
{
    try {
        Run();
        return true;
    } catch (const std::exception &error) {
        VrnMdlrReportPluginException(Plugin, What, error.what());
    } catch (...) {
        VrnMdlrReportPluginException(Plugin, What, nullptr);
    }
    return false;
}

#endif
