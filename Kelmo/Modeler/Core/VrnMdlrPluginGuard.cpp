/*
 * Checks a group's rows and words the first fault found, remembers which plug-in is registering,
 * and logs exceptions that escaped plug-in code. An empty string means "no fault" in the checks
 * and "no plug-in" in the name functions. The owner of a row is found later from the registry,
 * which stored the plug-in's name when the group was registered.
 */
#include "VrnMdlrPluginGuard.h"

#include <cstring>

#include "VrnDspLog.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrRegistry.h"

namespace
{

// A static inside the function is built on first use, so the name can be set or read even while
// other files' globals are still being initialised.
std::string &Registering()
{
    static std::string plugin;
    return plugin;
}

// The widget kinds a parameter's type word may carry (bits 24-31).
constexpr VrnMdlrExprType kLastWidgetKind = VRN_MDLR_OBJ_LIST_GRID_EXPR;

// The order of the checks matters: the parameter count is proved to be in range before any
// parameter is read.
std::string RowFault(const VrnMdlrFuncTableStruct &Row)
{
    // Every look-up, menu page and script line finds a row by its string id.
    if (Row.StrId == nullptr || Row.StrId[0] == '\0')
        return "no string id";
    if (Row.MenuLabel == nullptr)
        return "no menu label";
    if (Row.NumParams < 0 || Row.NumParams > VRN_MDLR_MAX_PARAMS)
        return "parameter count " + std::to_string(Row.NumParams) + " outside 0 to " +
               std::to_string(VRN_MDLR_MAX_PARAMS);
    // The count is tested before ParamObjType[0], so a row without parameters is refused without
    // reading a type. The type must equal the plain string word exactly; extra bits refuse the
    // row.
    if (Row.DefaultName != nullptr &&
        (Row.NumParams == 0 || Row.ParamObjType[0] != VRN_MDLR_STRING_EXPR))
        return "a default name needs a string parameter 0";
    for (int i = 0; i < Row.NumParams; i++) {
        const VrnMdlrExprType type = Row.ParamObjType[i];
        // Only the top byte is held against the last widget kind. A word whose top byte is zero
        // passes with any non-zero lower bits.
        if (type == 0 || (type & 0xff000000u) > kLastWidgetKind)
            return "parameter " + std::to_string(i) + " has an unknown type word";
    }
    return std::string();
}

} // namespace

void VrnMdlrSetRegisteringPlugin(const std::string &Plugin)
{
    Registering() = Plugin;
}

const std::string &VrnMdlrRegisteringPlugin()
{
    return Registering();
}

// RowFault runs first, and the inner loop starts only if it found nothing, so both ids given to
// strcmp are non-null. Ids A, B, A give "row 2 (A): the string id of row 0 again". Ids used by
// other groups are not compared here.
std::string VrnMdlrCheckFuncTable(const VrnMdlrFuncTableStruct *Table, int NumFuncs)
{
    for (int i = 0; i < NumFuncs; i++) {
        std::string fault = RowFault(Table[i]);
        // Every look-up by string id would find only the first of two.
        for (int k = 0; k < i && fault.empty(); k++)
            if (std::strcmp(Table[k].StrId, Table[i].StrId) == 0)
                fault = "the string id of row " + std::to_string(k) + " again";
        if (!fault.empty())
            return "row " + std::to_string(i) + " (" +
                   (Table[i].StrId != nullptr ? Table[i].StrId : "no string id") + "): " + fault;
    }
    return std::string();
}

// Goes by address, not by id: Row must point into a registered table, and a copy of a row gives
// the empty string.
std::string VrnMdlrPluginOfRow(const VrnMdlrFuncTableStruct *Row)
{
    const VrnMdlrRegistryClass &registry = VrnMdlrRegistry();
    for (int group = 0; group < registry.NumModules(); group++) {
        const VrnMdlrFuncTableStruct *table = registry.ModuleTable(group);
        const int count = registry.Module(group).NumFuncs;
        if (Row >= table && Row < table + count)
            return registry.Module(group).Plugin;
    }
    return std::string();
}

void VrnMdlrReportPluginException(const std::string &Plugin, const char *What,
                                  const char *Reason)
{
    KelmoLogErrPrintf("Plug-in \"%s\": %s failed with an exception (%s); the call was abandoned.\n",
                      Plugin.empty() ? "unknown" : Plugin.c_str(), What,
                      Reason != nullptr ? Reason : "unknown");
    VrnMdlrGetCallHost().SetBusyCursor(false);
}
