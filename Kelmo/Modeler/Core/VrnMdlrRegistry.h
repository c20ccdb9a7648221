// The registry of plug-in function groups: every group a plug-in registers
// (its function table stays in the plug-in's memory), the function ids the
// rows receive (from 11000 up, row by row and group by group in registration
// order, never reused) and the look-ups by id, string id and group name.
// One process-wide registry serves the program; tests make their own.
// GUI thread only; nothing is ever unregistered.
#ifndef VRN_MDLR_REGISTRY_H
#define VRN_MDLR_REGISTRY_H

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "VrnDspBindingsHost.h"
#include "VrnMdlrDefs.h"

// One registered group.
struct VrnMdlrModuleStruct {
    std::string GroupName;
    bool HasGroupName = false; // registered with a name (it may still be empty)
    int NumFuncs = 0;
    const char *const *GroupIcon = nullptr; // in the plug-in's memory
    std::string Plugin; // the file name of the plug-in that registered it, or ""
};

class VrnMdlrRegistryClass
{
  public:
    static constexpr int kInitialCapacity = 100;

    // The question asked before a group of another interface version is
    // accepted: true to accept. The default asks the confirmation question of
    // the base services with the three lines "Older Kelmo Dll extension
    // named", the group name, "was detected.  Really load it?".
    using VersionQuestion = std::function<bool(const char *GroupName)>;
    void SetVersionQuestion(VersionQuestion Question) { AskVersion = std::move(Question); }

    // Registers NumFuncs rows of Table as one group: a version other than
    // VRN_MDLR_INTERFACE_VERSION is first put to the question, and a refused
    // group consumes no id. Logs "\tRegistered \"<name>\".\n". False when
    // refused (or for a negative row count, or rows without a table).
    bool Register(VrnMdlrFuncTableStruct *Table, int NumFuncs, const char *GroupName,
                  const char *const *GroupIcon, int Version);

    // The registered row with that id, or null.
    VrnMdlrFuncTableStruct *GetFuncTableById(int Id) const;
    // The first row, in registration order, whose string id equals StrId
    // exactly (case-sensitive), or null.
    VrnMdlrFuncTableStruct *GetFuncTableByStrId(const char *StrId) const;
    // The group whose name equals Name exactly, or null.
    const VrnMdlrModuleStruct *FindModule(const char *Name) const;
    // Logs (level 2) every string id registered twice: a pair in two groups
    // once, a pair inside one group once from each of its rows. Returns the
    // number of messages.
    int CheckDuplicateFuncs() const;

    int NumModules() const { return static_cast<int>(Modules.size()); }
    int Capacity() const { return SlotCapacity; }
    int NextFuncId() const { return NextId; }
    const VrnMdlrModuleStruct &Module(int Index) const { return Modules[Index]; }
    VrnMdlrFuncTableStruct *ModuleTable(int Index) const { return ModuleTables[Index]; }

    // The look-ups that the base services (bindings, help pages) make.
    VrnDspMdlrFunctionRegistry &BindingsView() { return Bindings; }

  private:
    // One entry per registered row, by id - 11000.
    class BindingsLookups : public VrnDspMdlrFunctionRegistry
    {
      public:
        const VrnDspMdlrFunctionInfo *FindById(int Id) override;
        const VrnDspMdlrFunctionInfo *FindByStrId(const char *Name) override;
        void Add(const VrnMdlrFuncTableStruct &Row);

      private:
        std::deque<VrnDspMdlrFunctionInfo> Rows;
    };

    bool AcceptsVersion(const char *GroupName, int Version) const;

    int SlotCapacity = kInitialCapacity;
    int NextId = VRN_MDLR_FIRST_FUNC_ID;
    std::vector<VrnMdlrFuncTableStruct *> ModuleTables;
    std::vector<VrnMdlrModuleStruct> Modules;
    VersionQuestion AskVersion;
    BindingsLookups Bindings;
};

// The program's registry; its look-ups are installed for the base services
// the first time it is used.
VrnMdlrRegistryClass &VrnMdlrRegistry();
// Puts another registry in the program's place (tests give each test a
// fresh one; the caller keeps it alive); null puts the program's own back.
void VrnMdlrSetRegistry(VrnMdlrRegistryClass *Registry);

// The program's registry by the names the rest of the program uses.
VrnMdlrFuncTableStruct *VrnMdlrGetFuncTableById(int Id);
VrnMdlrFuncTableStruct *VrnMdlrGetFuncTableByStrId(const char *StrId);
const VrnMdlrModuleStruct *VrnMdlrFindModule(const char *Name);
void VrnMdlrCheckDuplicateFuncs();

#endif
