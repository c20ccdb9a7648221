/*
 * Links the scene database and the interpreter to the modelling functions through two static
 * objects that are handed down on install and taken back on removal. Scene requests are passed on
 * to the creator editing, panel and result code. A script call finds its row by name, fills a
 * record of its own from the values, runs the function under the guard and takes the captured
 * result out of the record.
 */
#include "VrnMdlrProgramHooks.h"

#include <cctype>
#include <cstring>
#include <strings.h>

#include "VrnDspDbObject.h"
#include "VrnDspLog.h"
#include "VrnDspSceneHooks.h"
#include "VrnInterpHostFunctions.h"
#include "VrnMdlrEdit.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrPanel.h"
#include "VrnMdlrPanelObjectFill.h"
#include "VrnMdlrParamKinds.h"
#include "VrnMdlrRegistry.h"
#include "VrnMdlrResults.h"
#include "VrnMdlrScriptCall.h"
#include "VrnMdlrScriptGen.h"
#include "KelmoDllExtensions.h"
#include "vp.h"

namespace
{

constexpr const char *kScriptPrefix = "KELMO_";

std::string Upper(std::string Text)
{
    for (char &c : Text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return Text;
}

// The row a script calls by that name: a function with a panel icon whose
// script name, in upper case, follows the prefix.
const VrnMdlrFuncTableStruct *ScriptRow(const std::string &Name)
{
    // Searching from position 0 only makes this a test of the beginning of the name. It is
    // case-sensitive, as is the comparison that follows.
    if (Name.rfind(kScriptPrefix, 0) != 0)
        return nullptr;
    // "KELMO_BOX" leaves "BOX", which matches a row whose script name is "Box".
    const std::string wanted = Name.substr(std::strlen(kScriptPrefix));
    VrnMdlrRegistryClass &registry = VrnMdlrRegistry();
    // Groups are walked in the order they were registered, so the earliest row wins if two script
    // names are equal in upper case.
    for (int group = 0; group < registry.NumModules(); group++)
        for (int k = 0; k < registry.Module(group).NumFuncs; k++) {
            const VrnMdlrFuncTableStruct &row = registry.ModuleTable(group)[k];
            if (row.Icon != nullptr && row.ModelingFunc != nullptr &&
                Upper(VrnMdlrScriptFunctionName(&row)) == wanted)
                return &row;
        }
    return nullptr;
}

class SceneHooks : public VrnDspSceneModelerHooks
{
  public:
    bool EditObjectByCreator(VrnDspDbObjectClass *Object, int Level) override
    {
        return VrnMdlrEditObjectByCreator(Object, Level, false, false);
    }
    bool OpenCreatorForEditing(VrnDspDbObjectClass *Object) override
    {
        return VrnMdlrEditObjectByCreator(Object, 0, true, true);
    }
    // The panel is found through the object's name. False means that no open panel was found and
    // nothing was changed.
    bool RefreshOpenPanelOf(VrnDspDbObjectClass *Object) override
    {
        VrnMdlrFuncInfoStruct *record =
            Object != nullptr ? VrnMdlrFindPanelRecordOfName(Object->GetName().c_str()) : nullptr;
        VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(record);
        if (panel == nullptr)
            return false;
        KelmoMdlrDllSetInputParameters(record);
        panel->Update(false, VRN_MDLR_EVENT_INTERMEDIATE, 0);
        return true;
    }
    bool FunctionAcceptsObject(int FunctionId, const VPObjectStruct *Object) override
    {
        return VrnMdlrFunctionAcceptsObject(FunctionId, Object);
    }
    // Does nothing without a panel to fill or without an object. An object that has no kernel
    // object, or no name, fills in an empty name.
    void FillPanelObjectParams(int FunctionId, VrnDspDbObjectClass *Object) override
    {
        VrnMdlrPanelInterface *panel = VrnMdlrPanelToFill(FunctionId);
        if (panel == nullptr || Object == nullptr)
            return;
        const char *name = Object->KernelObj != nullptr ? VPGetObjectName(Object->KernelObj) : nullptr;
        VrnMdlrFillPanelObjectParams(*panel, name != nullptr ? name : "");
    }
    // An unknown string id and a row without a label both give an empty name.
    std::string FunctionMenuName(const char *StringId) override
    {
        const VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableByStrId(StringId);
        return row != nullptr && row->MenuLabel != nullptr ? row->MenuLabel : "";
    }
    void InsertResultObject(VPObjectStruct *KernelObject, int FunctionId,
                            VrnDspDbObjectClass *) override
    {
        // If the insertion fails, the kernel object is freed here, but only when no database
        // object is tied to it; freeing it then would leave that one with a dangling pointer. The
        // caller must not free it as well.
        if (VrnMdlrInsertResultObject(KernelObject, FunctionId, false, nullptr) == nullptr &&
            VrnDspDbObjectOf(KernelObject) == nullptr)
            VPFreeObject(KernelObject);
    }
};

class ScriptFunctions : public VrnInterpHostFunctions
{
  public:
    bool Has(const std::string &Name) override { return VrnMdlrScriptHasFunction(Name); }
    VPObjectStruct *Call(const std::string &Name,
                         const std::vector<const VPObjectStruct *> &Arguments) override
    {
        return VrnMdlrScriptCallFunction(Name, Arguments);
    }
};

// These live as long as the program because installing hands out their addresses.
SceneHooks TheSceneHooks;
ScriptFunctions TheScriptFunctions;

} // namespace

void VrnMdlrInstallProgramHooks()
{
    VrnDspSetModelerHooks(&TheSceneHooks);
    VrnInterpSetHostFunctions(&TheScriptFunctions);
}

// Undoes the installation in reverse order; null takes each hook away.
void VrnMdlrRemoveProgramHooks()
{
    VrnInterpSetHostFunctions(nullptr);
    VrnDspSetModelerHooks(nullptr);
}

// Uses the same look-up as the call itself, so a name accepted here is found there too while the
// registry stays the same.
bool VrnMdlrScriptHasFunction(const std::string &Name)
{
    return ScriptRow(Name) != nullptr;
}

VPObjectStruct *VrnMdlrScriptCallFunction(const std::string &Name,
                                          const std::vector<const VPObjectStruct *> &Values)
{
    const VrnMdlrFuncTableStruct *row = ScriptRow(Name);
    if (row == nullptr)
        return nullptr;
    const int funcId = static_cast<int>(row->Id);
    // The record belongs to this scope and must not be kept after the return. The script scope is
    // declared later and so is destroyed before it.
    VrnMdlrScopedFuncInfo scoped(funcId, nullptr);
    VrnMdlrFuncInfoStruct *record = scoped.Get();
    VrnMdlrScriptCallScope scriptCall(record);
    VPObjectStruct *made = nullptr;
    bool wrongValues = false;
    // The local data is made first, then the flags are applied and the parameters set, and only
    // then is the function invoked. A return in here leaves just the lambda, which is why wrong
    // values are reported outward through a flag.
    VrnMdlrCallGuarded(row, [&] {
        VrnMdlrMakeLocalData(record);
        VrnMdlrApplyFuncFlags(record, nullptr, row->Flags);
        // The script line negates the result itself.
        if (record->NegateState == 2)
            record->NegateState = 1;
        if (!VrnMdlrSetParamsFromValues(record, nullptr, Values)) {
            KelmoLogInterpErrPrintf("Kelmo_%s: wrong parameter values.\n",
                                    VrnMdlrScriptFunctionName(row).c_str());
            wrongValues = true;
            return;
        }
        record->Event = VRN_MDLR_EVENT_OK;
        // Has to be switched on before the call, so that the object made can be taken from the
        // record afterwards.
        VrnMdlrSetCapturingResults(record, true);
        VrnMdlrInvokeFunc(funcId, record, false, false, 0);
    });
    // The message has already been logged inside the lambda, so this path adds no second one.
    if (wrongValues)
        return nullptr;
    // The result is taken while capturing is still on.
    made = VrnMdlrTakeCapturedResult(record);
    VrnMdlrSetCapturingResults(record, false);
    if (made == nullptr) {
        // The function's own words say why; without them, that it made nothing.
        const std::string reason = scriptCall.Reason();
        KelmoLogInterpErrPrintf("Kelmo_%s: %s\n", VrnMdlrScriptFunctionName(row).c_str(),
                                reason.empty() ? "the function made no object." : reason.c_str());
    }
    return made;
}
