// Editing the database: the deletion guard, delete, cut, copy and paste
// through the copy buffer, duplicate, clearing the Geometry folder and new
// scenes. Refusals are logged at level 2 and change nothing.
//
// The copy buffer owns detached objects: no parent, no root, ids released.
// A scene can be cut: it leaves the scene list whole, with its geometry,
// cameras and lights, and a paste brings a copy of it back into the list.
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "VrnDB.h"
#include "VrnDspBindingsPrompts.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbDependencies.h"
#include "VrnDspDbEditingHooks.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbNames.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFormat.h"
#include "VrnDspLog.h"
#include "VrnDspSceneFileHooks.h"
#include "VrnDspUnsavedWork.h"
#include "vp.h"

namespace
{

// The attribute that a pasted copy must not carry over from its original.
constexpr VornAttrIDType kVrnDspAttrPasteDropped = 379;

void Refuse(const char *Message) { KelmoLogPrintMsg(Message, kKelmoLogError); }

// Takes Object out of the buffer without deleting it; true when it was there.
bool ReleaseFromBuffer(VrnDspDbOwnedObjects &Buffer, VrnDspDbObjectClass *Object)
{
    auto it = std::find_if(Buffer.begin(), Buffer.end(),
                           [Object](const auto &Owned) { return Owned.get() == Object; });
    if (it == Buffer.end())
        return false;
    // The pointer must be released before the entry is erased, as erasing would otherwise delete
    // the object that the caller still works with.
    it->release();
    Buffer.erase(it);
    return true;
}

// The name the parameter coding recorded for the object: the text after
// "<header>;G\"" up to the next quote; "" when the coding has none.
std::string RecordedName(const VPObjectStruct *KernelObject)
{
    const char *coding = AttrIDGetObjectStrAttrib(KernelObject, VRN_DSP_ATTR_PARAMS);
    const char *semicolon = coding != nullptr ? std::strchr(coding, ';') : nullptr;
    // The tests stop at the terminator, so a coding that ends at the semicolon is not read beyond
    // it.
    if (semicolon == nullptr || semicolon[1] != 'G' || semicolon[2] != '"')
        return std::string();
    const char *start = semicolon + 3;
    const char *end = std::strchr(start, '"');
    return end != nullptr ? std::string(start, end) : std::string();
}

// An attribute that is absent is not created.
void ReplaceInCoding(VPObjectStruct *KernelObject, VornAttrIDType Id, const std::string &OldName,
                     const std::string &NewName)
{
    const char *text = AttrIDGetObjectStrAttrib(KernelObject, Id);
    if (text != nullptr)
        AttrIDSetObjectStrAttrib(
            KernelObject, Id,
            VrnDspDbReplaceQuotedName(text, OldName.c_str(), NewName.c_str()).c_str());
}

// The guard for a camera or light and their container: the container stays,
// and so does the last member unless the whole scene goes.
bool MayLeaveContainer(const VrnDspDbObjectSceneClass &Scene, const VrnDspDbObjectClass *Object,
                       const VrnDspDbObjectClass *Container, const char *ContainerMessage,
                       const char *LastMessage)
{
    if (Object == Container) {
        Refuse(ContainerMessage);
        return false;
    }
    // DeleteObject sets the scene's mark before it empties the containers; without it the last
    // camera and the last light would be refused there as well.
    if (Container->Children.size() == 1 && !Scene.DeleteMark) {
        Refuse(LastMessage);
        return false;
    }
    return true;
}

// A copy of the scene with copies of its cameras and lights (the scene's
// own copy takes the Geometry root's tree but leaves the containers empty).
std::unique_ptr<VrnDspDbObjectSceneClass> CloneWhole(const VrnDspDbObjectSceneClass &Scene)
{
    // CloneScene brings the Geometry tree; the loop below adds what it leaves out.
    std::unique_ptr<VrnDspDbObjectSceneClass> copy = Scene.CloneScene();
    const std::pair<VrnDspDbObjectClass *, VrnDspDbObjectClass *> containers[] = {
        {Scene.Cameras.get(), copy->Cameras.get()}, {Scene.Lights.get(), copy->Lights.get()}};
    // A container that already has children in the copy is passed over, so nothing is added twice.
    for (const auto &[from, to] : containers)
        if (to->Children.empty())
            for (const VrnDspDbObjectClass *child : from->Children) {
                VrnDspDbObjectClass *twin = child->Clone();
                // The twin starts without a parent and gets its place from AddChild. The root is
                // set last and for the whole subtree, so that no part refers to the scene it was
                // copied from.
                twin->Parent = nullptr;
                to->AddChild(twin, false);
                twin->SetRootRecursive(to->Root);
            }
    return copy;
}

} // namespace

// Asks and logs but changes nothing, so Cut can test a whole selection before touching it. A null
// object and a kind without a case are refused without a message.
bool VrnDBClass::CanDeleteObject(VrnDspDbObjectClass *Object)
{
    if (Object == nullptr)
        return false;
    VrnDspDbObjectSceneClass *scene = GetSceneOfObject(Object);
    // Axes and grid get their own message when no scene is found for them; for other kinds a
    // missing scene is reported as a failure.
    if (scene == nullptr) {
        if (Object->Kind == kVrnDspDbKindAxes)
            Refuse("Cannot delete the axes.\n");
        else if (Object->Kind == kVrnDspDbKindGrid)
            Refuse("Cannot delete the grid.\n");
        else
            Refuse("Failed to identify the scene of the object to be deleted. Aborted.\n");
        return false;
    }
    switch (Object->Kind) {
    case kVrnDspDbKindGeometry:
        // The folder itself has the same kind as the objects in it, so it is told apart by its
        // address.
        if (Object == scene->GeomRoot.get()) {
            Refuse("Cannot delete the geometry folder.\n");
            return false;
        }
        return true;
    case kVrnDspDbKindCamera:
        return MayLeaveContainer(*scene, Object, scene->Cameras.get(),
                                 "Cannot delete the cameras' folder.\n",
                                 "Cannot Remove the last Camera.\n");
    case kVrnDspDbKindLight:
        return MayLeaveContainer(*scene, Object, scene->Lights.get(),
                                 "Cannot delete the light Sources' folder.\n",
                                 "Cannot delete the last light Source.\n");
    case kVrnDspDbKindScene:
        // At least one scene has to remain, and the active one cannot go, so another scene must be
        // made active first.
        if (Scenes.size() == 1) {
            Refuse("Cannot delete the last scene.\n");
            return false;
        }
        if (Object == ActiveScene) {
            Refuse("Cannot delete the active scene.\n");
            return false;
        }
        return true;
    default:
        return false;
    }
}

// With Destroy the object is deleted and the result is null. Without it the object is detached and
// returned, and the caller then owns it. Null also means a refusal. Scenes are finished inside the
// switch, while geometry, cameras and lights go on to the common steps after it.
VrnDspDbObjectClass *VrnDBClass::DeleteObject(VrnDspDbObjectClass *Object, bool Refresh,
                                              bool Destroy)
{
    if (!CanDeleteObject(Object))
        return nullptr;
    VrnDspDbEditingHooks &editing = VrnDspGetEditingHooks();
    HighlightedObject = nullptr;
    // The buffer owns its entries, so one that is about to be deleted or handed over must leave it
    // first, or it would be deleted a second time.
    ReleaseFromBuffer(CopyBuffer, Object);
    // A copy, because the name is still needed after the object has been deleted.
    const std::string name = Object->GetName();
    if (Object->Kind == kVrnDspDbKindGeometry)
        VrnDspSetSceneChanged(true);

    switch (Object->Kind) {
    case kVrnDspDbKindGeometry:
        Object->DeleteMark = true;
        if (VrnDspDbObjectSceneClass *scene = GetSceneOfObject(Object))
            scene->RemoveGeometry(Object);
        editing.DeleteItem(Object->GetTreeItem());
        VrnDspGetTreeHooks().RebuildDependencyWindow();
        editing.ColourNameInScript(name.c_str(), 0);
        break;
    case kVrnDspDbKindCamera:
    case kVrnDspDbKindLight:
        Object->DeleteMark = true;
        editing.DeleteItem(Object->GetTreeItem());
        break;
    case kVrnDspDbKindScene: {
        auto *scene = static_cast<VrnDspDbObjectSceneClass *>(Object);
        auto owned = std::find_if(Scenes.begin(), Scenes.end(),
                                  [scene](const auto &Held) { return Held.get() == scene; });
        if (owned == Scenes.end())
            return nullptr;
        editing.DeleteItem(scene->GetTreeItem());
        // Ownership is moved out before the entry is erased. Erasing first would destroy the
        // scene, which both paths below still use.
        std::unique_ptr<VrnDspDbObjectSceneClass> taken = std::move(*owned);
        Scenes.erase(owned);
        if (!Destroy) {
            // A cut scene goes whole; its script page stays for its return.
            ForgetObject(scene);
            if (Refresh)
                VrnDspGetFrameHooks().RefreshAllViews();
            // Hands the scene to the caller with its contents in place; its children are not taken
            // apart.
            return taken.release();
        }
        // Lets MayLeaveContainer agree to the removal of the last camera and the last light in the
        // loop below.
        scene->DeleteMark = true;
        for (VrnDspDbObjectClass *container :
             {scene->GeomRoot.get(), static_cast<VrnDspDbObjectClass *>(scene->Cameras.get()),
              static_cast<VrnDspDbObjectClass *>(scene->Lights.get())}) {
            // Takes the front child each time, since every successful deletion shortens the list
            // and would upset an iterator over it.
            while (!container->Children.empty()) {
                const size_t before = container->Children.size();
                DeleteObject(container->Children.front(), true, true);
                // A refused child stays in the list, and without this check the loop would try it
                // forever. What remains then goes with the scene itself.
                if (container->Children.size() == before)
                    break;
            }
        }
        // The name is read from the scene, so the script has to be closed before the scene is
        // destroyed in the next step.
        editing.CloseScript(scene->GetSceneName().c_str());
        taken.reset();
        if (Refresh)
            VrnDspGetFrameHooks().RefreshAllViews();
        return nullptr;
    }
    case kVrnDspDbKindAxes:
        return nullptr;
    default:
        Refuse("Error: Couldn't find a DB to delete from.\n");
        return nullptr;
    }

    // From here on for geometry, cameras and lights. Whatever else refers to the object is cleared
    // while it still exists; only then is it deleted or detached.
    editing.CloseAnimationManager();
    editing.StopAnimation();
    VrnDspDbObjectList leaves;
    // The transform set is cleared leaf by leaf, so deleting a group also takes out the objects
    // inside it.
    VrnDspDbCollectLeaves(Object, leaves);
    for (VrnDspDbObjectClass *leaf : leaves)
        RemoveFromTransformSet(leaf);
    VrnDspGetSelectionHooks().RemovePolygonsOf(Object);
    VrnDspGetSelectionHooks().RemoveFromSelection(Object);
    editing.CloseObjectPanels(name.c_str());
    Object->FreeDisplayLists();

    VrnDspDbObjectClass *result = nullptr;
    if (Destroy) {
        // Read now, because Object is gone by the time it is needed.
        const bool geometry = Object->Kind == kVrnDspDbKindGeometry;
        delete Object;
        // The Ant Nest's components that made the object go with it (not
        // when a replacement of the same name took its place).
        if (geometry && FindObjectByName(name.c_str(), false, false, false) == nullptr)
            editing.RemoveAntNestObject(name.c_str());
    } else {
        // The object lives on outside the database, so each part of its tree has to be forgotten,
        // not just the top. The parts are collected before the object is unlinked.
        VrnDspDbObjectList subtree;
        VrnDspDbCollectSubtree(Object, subtree);
        for (VrnDspDbObjectClass *part : subtree)
            ForgetObject(part);
        Object->Unlink();
        result = Object;
    }
    if (Refresh)
        VrnDspGetFrameHooks().RefreshAllViews();
    return result;
}

// Takes over ownership: the buffer deletes the object when it is cleared. The parent pointer is
// just reset, so an object that still stands in a parent's child list must be unlinked before it
// comes here.
void VrnDBClass::AddToCopyBuffer(VrnDspDbObjectClass *Object)
{
    if (Object == nullptr)
        return;
    Object->Parent = nullptr;
    Object->SetRootRecursive(nullptr);
    VrnDspDbReleaseIds(Object);
    CopyBuffer.emplace_back(Object);
}

// Works in two passes: the first asks about every object, the second cuts. One refusal in the
// first pass cancels the whole cut and leaves the buffer as it was. A null entry ends the list.
void VrnDBClass::Cut(const VrnDspDbObjectList &Objects)
{
    size_t count = 0;
    for (; count < Objects.size() && Objects[count] != nullptr; ++count)
        if (!CanDeleteObject(Objects[count]))
            return;
    // Cleared after all the checks, so that a refused cut does not cost the user the earlier
    // contents.
    CopyBuffer.clear();
    for (size_t i = 0; i < count; ++i) {
        const std::string name = Objects[i]->GetName();
        // The guard runs again inside DeleteObject, against what the earlier cuts have left, so
        // the result can still be null; then nothing is buffered.
        if (VrnDspDbObjectClass *detached = DeleteObject(Objects[i], false, false))
            AddToCopyBuffer(detached);
        // DeleteObject does this itself only when it destroys the object, so a cut has to do it
        // here.
        VrnDspGetEditingHooks().RemoveAntNestObject(name.c_str());
    }
    VrnDspGetFrameHooks().RefreshAllViews();
}

// Replaces the buffer with clones, so later changes to the originals do not reach it. A null entry
// ends the list.
void VrnDBClass::CopyToBuffer(const VrnDspDbObjectList &Objects)
{
    CopyBuffer.clear();
    for (VrnDspDbObjectClass *object : Objects) {
        if (object == nullptr)
            break;
        VrnDspDbObjectClass *copy = nullptr;
        // Scenes take the longer way through CloneWhole, so that their cameras and lights are
        // copied too.
        if (auto *scene = dynamic_cast<VrnDspDbObjectSceneClass *>(object))
            copy = CloneWhole(*scene).release();
        else
            copy = object->Clone();
        AddToCopyBuffer(copy);
    }
}

// Clones every held object first and then links the clones in. The buffer keeps its own objects,
// so it can be pasted again. True means that Target could take children, not that something was
// added: an empty buffer also gives true.
bool VrnDBClass::Paste(VrnDspDbObjectClass *Target)
{
    if (Target == nullptr)
        return false;
    // A leaf is an object without children that is no container and whose kernel object is not a
    // list. An empty list or folder is therefore still a valid target.
    if (Target->Children.empty() && !Target->IsContainer && Target->KernelObj != nullptr &&
        Target->KernelObj->ObjType != VP_OBJ_LIST_OBJ) {
        Refuse("Paste: Cannot paste an object to a leaf object.\n");
        return false;
    }
    VrnDspDbObjectList clones;
    for (const auto &held : CopyBuffer) {
        // Target plays no part for a scene, which goes to the end of the scene list.
        if (auto *scene = dynamic_cast<VrnDspDbObjectSceneClass *>(held.get())) {
            // A scene comes back into the scene list, named as a new scene would be.
            std::unique_ptr<VrnDspDbObjectSceneClass> copy = CloneWhole(*scene);
            // NewScene is used to find a free name and to make a slot; the scene it adds is a
            // placeholder that the copy replaces.
            VrnDspDbObjectSceneClass *named = NewScene(scene->GetSceneName().c_str(),
                                                       static_cast<int>(Scenes.size()));
            // The name has to be taken before the copy moves into the slot, because that destroys
            // the placeholder.
            copy->SetSceneName(named->GetSceneName().c_str());
            auto slot = std::find_if(Scenes.begin(), Scenes.end(),
                                     [named](const auto &Held) { return Held.get() == named; });
            *slot = std::move(copy);
            VrnDspGetSceneFileHooks().AddSceneItem(slot->get(),
                                                   static_cast<int>(slot - Scenes.begin()));
            continue;
        }
        // Held objects without a kernel object are passed over, as the steps below work on its
        // attributes.
        if (held->KernelObj == nullptr)
            continue;
        VrnDspDbObjectClass *clone = held->Clone();
        // The users listed there were built from the original and not from the copy, so the copy
        // starts without dependents.
        AttrIDFreeObjectAttribute(clone->KernelObj, VRN_DSP_ATTR_DEPENDENTS);
        AttrIDFreeObjectAttribute(clone->KernelObj, kVrnDspAttrPasteDropped);
        const std::string recorded = RecordedName(clone->KernelObj);
        // The coding still carries the name it was recorded with. If that is box and the clone is
        // called box1, then F12;G"box" becomes F12;G"box1", and the same is done in the auxiliary
        // parameters.
        if (!recorded.empty()) {
            const std::string newName = clone->GetName();
            ReplaceInCoding(clone->KernelObj, VRN_DSP_ATTR_PARAMS, recorded, newName);
            ReplaceInCoding(clone->KernelObj, VRN_DSP_ATTR_AUX_PARAMS, recorded, newName);
        }
        clones.push_back(clone);
    }
    for (VrnDspDbObjectClass *clone : clones) {
        // The context's tree stays null, so the parameter names are looked up in the database.
        VrnDspDbDependencyStruct context;
        context.Object = clone->KernelObj;
        const std::string name = clone->GetName();
        // The copy uses the same parameter objects as its original, so each one found gets the
        // copy's name among its dependents.
        for (VPObjectStruct *parameter : context.GetParameters(false))
            VrnDspDbAddDependentName(parameter, name.c_str());
        clone->Parent = nullptr;
        // A refused clone has no owner yet and is deleted here.
        if (!Target->AddChild(clone, false)) {
            delete clone;
            continue;
        }
        // Done after the clone has its place, and for its whole subtree, so that all of it refers
        // to the target's root.
        clone->SetRootRecursive(Target->Root);
        clone->TreeItem =
            VrnDspGetTreeHooks().AddObject(clone, Target->GetTreeItem(), kVrnDspNoFunctionId);
    }
    VrnDspGetFrameHooks().RefreshAllViews();
    return true;
}

// A copy followed by a paste, so the earlier contents of the copy buffer are lost. The first
// object alone decides: it is the one tested, and all the copies go under its parent.
void VrnDBClass::Duplicate(const VrnDspDbObjectList &Selected)
{
    if (Selected.empty() || Selected.front() == nullptr)
        return;
    VrnDspDbObjectClass *first = Selected.front();
    if (!VrnDspDbObjectClass::IsSelectableTree(first)) {
        Refuse("Unselected object cannot be duplicated.\n");
        return;
    }
    CopyToBuffer(Selected);
    if (first->Parent != nullptr)
        Paste(first->Parent);
    else
        Refuse("Root object cannot be duplicated.\n");
}

// Clears the active scene alone. Ask decides whether the user is asked first, and a "no" leaves
// everything in place.
void VrnDBClass::ClearGeometryFolder(bool Ask)
{
    if (Ask && !VrnDspAskConfirm(
                   "Are you sure you want to remove all the data from the\nGeometry folder?",
                   false))
        return;
    if (ActiveScene == nullptr)
        return;
    // A reference to the live list, so its size shows at once whether a deletion succeeded.
    VrnDspDbObjectList &children = ActiveScene->GeomRoot->Children;
    while (!children.empty()) {
        const size_t before = children.size();
        DeleteObject(children.front(), true, true);
        // An object that was refused stays in front, so going on would loop forever.
        if (children.size() == before)
            break;
    }
}

// Picks the name, then inserts an empty scene and returns it; the list keeps ownership. Adding an
// item to the tree view is left to the caller, as Paste does.
VrnDspDbObjectSceneClass *VrnDBClass::NewScene(const char *Name, int Position)
{
    std::string name;
    // No name, or "Scene" in any case, asks for the next free default name.
    if (Name == nullptr || strcasecmp(Name, "Scene") == 0) {
        name = ActiveScene != nullptr ? VrnDspDbMakeUniqueName("Scene", -1, false) : "Scene";
    } else {
        // Counts the scenes whose name contains Name anywhere, with case respected, so earlier
        // copies count too. With "Room" present the new one is "Room - Copy"; with both of these
        // present the count is 2 and it is "Room - Copy (2)".
        const int found = static_cast<int>(std::count_if(
            Scenes.begin(), Scenes.end(), [Name](const auto &Scene) {
                return Scene->GetSceneName().find(Name) != std::string::npos;
            }));
        name = Name;
        if (found > 0) {
            name += " - Copy";
            if (found > 1)
                name += VrnDspFormatText(" (%d)", found);
            KelmoLogWarnPrintf("The scene named \"%s\" already exists and was automatically "
                               "renamed to \"%s\". You can set a new name by double-clicking "
                               "the scene current name.\n",
                               Name, name.c_str());
        }
    }
    // A negative position means the front, and one past the end means the end.
    const size_t at = Position < 0 ? 0 : std::min(static_cast<size_t>(Position), Scenes.size());
    auto scene = std::make_unique<VrnDspDbObjectSceneClass>(name.c_str());
    // Taken before the move empties the local pointer. It stays valid when the vector grows, since
    // the vector holds pointers and not the scenes themselves.
    VrnDspDbObjectSceneClass *added = scene.get();
    Scenes.insert(Scenes.begin() + static_cast<std::ptrdiff_t>(at), std::move(scene));
    return added;
}
