/*
 * Holds the registered function groups and finds rows by number or string id and groups by name.
 * Each group has an entry at the same index in ModuleTables and Modules, and its rows are also
 * described in Bindings, in the order of their ids. Registering checks everything before it
 * changes anything. The free functions at the end work on the registry installed at the time,
 * which is the program's own unless another was set.
 */
#include "VrnMdlrRegistry.h"

#include <cstring>

#include "VrnDspBindingsPrompts.h"
#include "VrnDspLog.h"
#include "VrnMdlrPluginGuard.h"

namespace
{

bool AskOlderVersion(const char *GroupName)
{
    const std::string text = std::string("Older Kelmo Dll extension named\n") +
                             (GroupName != nullptr ? GroupName : "") +
                             "\nwas detected.  Really load it?";
    return VrnDspAskConfirm(text, true);
}

// Two null texts do not count as equal, so null ids never match each other.
bool SameText(const char *A, const char *B)
{
    return A != nullptr && B != nullptr && std::strcmp(A, B) == 0;
}

} // namespace

// An equal version passes without a question. Otherwise AskVersion decides when it is set, and the
// built-in prompt only when it is not.
bool VrnMdlrRegistryClass::AcceptsVersion(const char *GroupName, int Version) const
{
    if (Version == VRN_MDLR_INTERFACE_VERSION)
        return true;
    return AskVersion ? AskVersion(GroupName) : AskOlderVersion(GroupName);
}

// The table is kept by pointer and its rows get their ids written in place, so it must be writable
// and outlive its use by the registry. A false result leaves both the table and the registry as
// they were.
bool VrnMdlrRegistryClass::Register(VrnMdlrFuncTableStruct *Table, int NumFuncs,
                                    const char *GroupName, const char *const *GroupIcon,
                                    int Version)
{
    // A null table is accepted for a count of 0, which registers an empty group.
    if (NumFuncs < 0 || (NumFuncs > 0 && Table == nullptr))
        return false;
    // A bad row would be read past its parameters or without its labels
    // everywhere later: the whole group is refused once, here.
    const std::string fault = VrnMdlrCheckFuncTable(Table, NumFuncs);
    if (!fault.empty()) {
        KelmoLogErrPrintf("Plug-in \"%s\", group \"%s\": %s; the group is not registered.\n",
                          VrnMdlrRegisteringPlugin().empty() ? "unknown"
                                                             : VrnMdlrRegisteringPlugin().c_str(),
                          GroupName != nullptr ? GroupName : "", fault.c_str());
        return false;
    }
    // Asked after the table check, so the user is not questioned about a group that would be
    // refused anyway.
    if (!AcceptsVersion(GroupName, Version))
        return false;
    // Each id is given out together with one row in Bindings, and FindById relies on the two
    // staying in step. After a group of 3, the first row of the next group has offset 3 in both.
    for (int i = 0; i < NumFuncs; i++) {
        Table[i].Id = static_cast<uint32_t>(NextId++);
        Bindings.Add(Table[i]);
    }
    // The slot arrays double before the group that would fill the last slot.
    if (NumModules() + 1 >= SlotCapacity)
        SlotCapacity *= 2;
    // With a capacity of 8, the eighth group (7 held, 7 + 1 >= 8) raises it to 16 before it is
    // stored.
    ModuleTables.reserve(SlotCapacity);
    Modules.reserve(SlotCapacity);
    ModuleTables.push_back(Table);
    VrnMdlrModuleStruct module;
    module.HasGroupName = GroupName != nullptr;
    module.GroupName = GroupName != nullptr ? GroupName : "";
    module.NumFuncs = NumFuncs;
    module.GroupIcon = GroupIcon;
    // The registering plug-in's name is taken now, because it is set only for the time of the
    // registration.
    module.Plugin = VrnMdlrRegisteringPlugin();
    Modules.push_back(std::move(module));
    KelmoLogInfoPrintf("\tRegistered \"%s\".\n", GroupName != nullptr ? GroupName : "");
    return true;
}

// Returns the row in the registered table itself, not a copy, so changes made through the pointer
// are seen everywhere.
VrnMdlrFuncTableStruct *VrnMdlrRegistryClass::GetFuncTableById(int Id) const
{
    for (size_t group = 0; group < Modules.size(); group++)
        for (int row = 0; row < Modules[group].NumFuncs; row++)
            if (static_cast<int>(ModuleTables[group][row].Id) == Id)
                return &ModuleTables[group][row];
    return nullptr;
}

// The earliest group wins if two groups use the same string id; registration rules out repeats
// only inside one group.
VrnMdlrFuncTableStruct *VrnMdlrRegistryClass::GetFuncTableByStrId(const char *StrId) const
{
    if (StrId == nullptr)
        return nullptr;
    for (size_t group = 0; group < Modules.size(); group++)
        for (int row = 0; row < Modules[group].NumFuncs; row++)
            if (SameText(ModuleTables[group][row].StrId, StrId))
                return &ModuleTables[group][row];
    return nullptr;
}

// The pointer leads into the Modules vector, so a later registration may move the entry and leave
// it dangling.
const VrnMdlrModuleStruct *VrnMdlrRegistryClass::FindModule(const char *Name) const
{
    if (Name == nullptr)
        return nullptr;
    // A group registered without a name is stored with an empty one; the flag keeps a search for
    // "" from finding it.
    for (const VrnMdlrModuleStruct &module : Modules)
        if (module.HasGroupName && module.GroupName == Name)
            return &module;
    return nullptr;
}

// Counts pairs, not functions: an id shared by three groups is reported three times. Starting the
// inner walk at group i keeps a pair of groups from being reported again in reverse.
int VrnMdlrRegistryClass::CheckDuplicateFuncs() const
{
    int reported = 0;
    const size_t groups = Modules.size();
    for (size_t i = 0; i < groups; i++)
        for (int j = 0; j < Modules[i].NumFuncs; j++) {
            const VrnMdlrFuncTableStruct &row = ModuleTables[i][j];
            for (size_t l = i; l < groups; l++)
                for (int k = 0; k < Modules[l].NumFuncs; k++) {
                    const VrnMdlrFuncTableStruct &other = ModuleTables[l][k];
                    // The address test skips the row itself, and also the same row met through a
                    // table that was registered twice.
                    if (&other == &row || !SameText(row.StrId, other.StrId))
                        continue;
                    KelmoLogErrPrintf("Modeler function \"%s\" has two different instantiations,\n"
                                      "\tin modules \"%s\" and \"%s\"\n",
                                      row.StrId, Modules[i].GroupName.c_str(),
                                      Modules[l].GroupName.c_str());
                    reported++;
                }
        }
    return reported;
}

// Null texts become empty ones here, so FindByStrId can compare without null checks. Rows must be
// added in the order of their ids.
void VrnMdlrRegistryClass::BindingsLookups::Add(const VrnMdlrFuncTableStruct &Row)
{
    VrnDspMdlrFunctionInfo info;
    info.Id = static_cast<int>(Row.Id);
    info.Icon = Row.Icon;
    info.StrId = Row.StrId != nullptr ? Row.StrId : "";
    info.MenuName = Row.MenuLabel != nullptr ? Row.MenuLabel : "";
    info.Description = Row.ToolTip != nullptr ? Row.ToolTip : "";
    Rows.push_back(std::move(info));
}

const VrnDspMdlrFunctionInfo *VrnMdlrRegistryClass::BindingsLookups::FindById(int Id)
{
    // The id is turned straight into a position. With 3 rows, the first id plus 2 finds the last
    // row and the first id plus 3 gives null.
    const long index = static_cast<long>(Id) - VRN_MDLR_FIRST_FUNC_ID;
    if (index < 0 || index >= static_cast<long>(Rows.size()))
        return nullptr;
    return &Rows[static_cast<size_t>(index)];
}

const VrnDspMdlrFunctionInfo *VrnMdlrRegistryClass::BindingsLookups::FindByStrId(const char *Name)
{
    if (Name == nullptr)
        return nullptr;
    for (const VrnDspMdlrFunctionInfo &info : Rows)
        if (info.StrId == Name)
            return &info;
    return nullptr;
}

namespace
{

VrnMdlrRegistryClass *InstalledRegistry = nullptr;

VrnMdlrRegistryClass &ProgramRegistry()
{
    // Never destroyed: plug-ins' tables are looked up until the process ends.
    static VrnMdlrRegistryClass *registry = new VrnMdlrRegistryClass();
    return *registry;
}

} // namespace

// The first use installs the program's registry through the setter, so that the bindings side is
// set up at the same moment.
VrnMdlrRegistryClass &VrnMdlrRegistry()
{
    if (InstalledRegistry == nullptr)
        VrnMdlrSetRegistry(&ProgramRegistry());
    return *InstalledRegistry;
}

// Null goes back to the program's registry. Ownership stays with the caller, who must keep the
// registry alive while it is installed. Both pointers are changed together, so rows and bindings
// come from the same registry.
void VrnMdlrSetRegistry(VrnMdlrRegistryClass *Registry)
{
    InstalledRegistry = Registry != nullptr ? Registry : &ProgramRegistry();
    VrnDspSetMdlrFunctionRegistry(&InstalledRegistry->BindingsView());
}

VrnMdlrFuncTableStruct *VrnMdlrGetFuncTableById(int Id)
{
    return VrnMdlrRegistry().GetFuncTableById(Id);
}

VrnMdlrFuncTableStruct *VrnMdlrGetFuncTableByStrId(const char *StrId)
{
    return VrnMdlrRegistry().GetFuncTableByStrId(StrId);
}

const VrnMdlrModuleStruct *VrnMdlrFindModule(const char *Name)
{
    return VrnMdlrRegistry().FindModule(Name);
}

// Drops the number of pairs found; the log messages are the whole effect.
void VrnMdlrCheckDuplicateFuncs()
{
    VrnMdlrRegistry().CheckDuplicateFuncs();
}
