// Renaming scenes and objects: the name itself, the parameter codings and
// dependents that name the object, the script (whole words only), the tree
// and the Ant Nest editor; and the rename dialog that keeps the unique id.
#include <cstring>

#include "VrnDB.h"
#include "VrnDspBindingsPrompts.h"
#include "VrnDspDbDependencies.h"
#include "VrnDspDbEditingHooks.h"
#include "VrnDspDbNames.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFormat.h"
#include "VrnDspUnsavedWork.h"
#include "vp.h"

namespace
{

void RenameScene(VrnDBClass &Db, VrnDspDbObjectSceneClass *Scene, const char *NewName)
{
    // A scene may be given its own present name; only a name found on a different scene is
    // refused, and then nothing is changed.
    if (Scene->GetSceneName() != NewName && Db.FindSceneByName(NewName) != nullptr) {
        VrnDspGetFrameHooks().StatusMessage(
            VrnDspFormatText("Scene named \"%s\" already exists.", NewName).c_str());
        return;
    }
    // The old name must be copied before SetSceneName, because the script page is looked up by it.
    const std::string oldName = Scene->GetSceneName();
    VrnDspGetEditingHooks().RenameScriptPage(oldName.c_str(), NewName);
    Scene->SetSceneName(NewName);
    VrnDspGetEditingHooks().RelabelItem(Scene);
}

} // namespace

void VrnDBClass::RenameObject(VrnDspDbObjectClass *Object, const char *NewName, bool RenameChildren)
{
    if (Object == nullptr)
        return;
    // Scenes take their own path: their names must be unique, where objects only get a question,
    // and RenameChildren has no effect on them.
    if (auto *scene = dynamic_cast<VrnDspDbObjectSceneClass *>(Object)) {
        RenameScene(*this, scene, NewName != nullptr ? NewName : "");
        return;
    }
    if (Object->KernelObj == nullptr)
        return;
    VrnDspSetSceneChanged(true);
    const std::string oldName = VrnDspDbKernelObjName(Object->KernelObj);
    const std::string newName = VrnDspDbSanitizeName(NewName);

    for (const auto &scene : Scenes) {
        VrnDspDbObjectClass *holder = scene->FindObject(newName.c_str(), false);
        if (holder == nullptr || holder == Object)
            continue;
        // Asked at most once per call, for the first scene where another object holds the name.
        // Refusing leaves the name and its dependents unchanged.
        if (!VrnDspAskConfirm("An object by this name already exists.\n"
                              "If you select to continue ambiguity might\n"
                              "result in the processing of these objects",
                              false))
            return;
        break;
    }

    VrnDspDbRenameInDependencies(Object, oldName.c_str(), newName.c_str());
    // The sanitised name is final ("???" for an empty one stays as it is).
    VPSetObjectName(Object->KernelObj, newName.c_str());
    // The name is read back from the kernel object, so the id, the script and the children's names
    // all follow what was stored.
    const std::string finalName = VrnDspDbKernelObjName(Object->KernelObj);
    Object->UniqueId = VrnDspDbGetNameId(finalName.c_str());
    VrnDspGetEditingHooks().RelabelItem(Object);
    VrnDspGetTreeHooks().RebuildDependencyWindow();

    // Only objects directly under the geometry root are renamed in the script and the Ant Nest
    // editor; nested ones are not.
    if (Object->Parent != nullptr && Object->Parent->GetName() == "GeomRoot") {
        VrnDspGetEditingHooks().ReplaceInScript(oldName.c_str(), finalName.c_str());
        VrnDspGetEditingHooks().RenameAntNestObject(oldName.c_str(), finalName.c_str());
    }
    if (!RenameChildren)
        return;
    // The loop runs over a copy, so a change to Children during the renaming cannot invalidate it.
    const VrnDspDbObjectList children = Object->Children;
    int number = 1;
    for (VrnDspDbObjectClass *child : children) {
        if (child == nullptr)
            break;
        // An object "Gear" with three children gives Gear_1, Gear_2 and Gear_3. The final false
        // stops the numbering at this level, so grandchildren keep their names.
        RenameObject(child, VrnDspFormatText("%s_%d", finalName.c_str(), number++).c_str(), false);
    }
}

void VrnDBClass::RenameWithDialog(VrnDspDbObjectClass *Object)
{
    if (Object == nullptr)
        return;
    std::string base;
    // The user edits only the base name; the id split off here is handed to VrnDspDbMakeUniqueName
    // below.
    const int64_t keptId = VrnDspDbEditableNameId(Object->GetName(), &base);
    std::optional<std::string> entered = VrnDspAskText("Rename Object", "Name:", base);
    if (!entered)
        return;
    RenameObject(Object, VrnDspDbMakeUniqueName(entered->c_str(), keptId, false).c_str(), false);
}
