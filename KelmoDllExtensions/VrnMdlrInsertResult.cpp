/*
 * Passes a modelling function's result to the program in a fixed order: name, undo copy,
 * insertion, selection. The insert functions form a chain in which each adds its step and calls
 * the next, ending in VrnMdlrInsertResultAsNamed. Clearing uses the same program call with a null
 * object.
 */
#include "VrnMdlrInsertResult.h"

#include "KelmoDllExtensions.h"

namespace
{

constexpr int kFindInHierarchy = 2;

void SelectInserted(VrnMdlrFuncInfoStruct *FI)
{
    // Found again by name, since the program has taken the object over by now; without a name the
    // selection stays as it was.
    if (FI->InsertedName == nullptr || FI->InsertedName[0] == '\0')
        return;
    VPObjectStruct *made = KelmoMdlrDllGetObjByName(FI, FI->InsertedName, kFindInHierarchy, false);
    if (made == nullptr)
        return;
    VrnDspBsList<VPObjectStruct *> objects;
    objects.Append(made);
    KelmoMdlrDllSelectObjects(FI, 0, &objects, nullptr);
}

} // namespace

bool VrnMdlrInsertResult(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name,
                         const VrnMdlrResultOptions &Options)
{
    if (Obj == nullptr)
        return false;
    // The program's naming: the name made fit for the scene. An empty Name
    // leaves the result unnamed (the scene names it), as the header says.
    if (Name != nullptr && Name[0] != '\0')
        KelmoMdlrDllSetObjectName(FI, Obj, Name);
    else
        VPSetObjectName(Obj, nullptr);
    return VrnMdlrInsertResultAsNamed(FI, Obj, Options);
}

bool VrnMdlrInsertOrReport(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name,
                           const char *Failure, const VrnMdlrResultOptions &Options)
{
    if (Obj == nullptr) {
        // Passed through "%s" so that a percent sign in Failure prints literally.
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", Failure != nullptr ? Failure : "");
        return false;
    }
    return VrnMdlrInsertResult(FI, Obj, Name, Options);
}

bool VrnMdlrInsertResultAsNamed(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj,
                                const VrnMdlrResultOptions &Options)
{
    if (Obj == nullptr)
        return false;
    // Copied before the insertion, which gives Obj away.
    if (Options.PushUndo)
        FI->PushUndoObj(Obj);
    KelmoMdlrDllInsertModelingFuncObj(FI, Obj, Options.Replace, Options.Plain, Options.LineWidth,
                                      Options.ClearTemporaries, Options.PropagateNames);
    // Other events, such as an intermediate run, leave the selection alone even with Select set.
    if (Options.Select && (FI->Event == VRN_MDLR_EVENT_OK || FI->Event == VRN_MDLR_EVENT_APPLY))
        SelectInserted(FI);
    return true;
}

void VrnMdlrClearResult(VrnMdlrFuncInfoStruct *FI, const VrnMdlrResultOptions &Options)
{
    // Replace, PushUndo and Select in Options have no effect here.
    KelmoMdlrDllInsertModelingFuncObj(FI, nullptr, false, Options.Plain, Options.LineWidth,
                                      Options.ClearTemporaries, Options.PropagateNames);
}
