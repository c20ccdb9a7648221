/*
 * Connects tree items with the objects they stand for. An item keeps a name, a scene and sometimes
 * a folder pointer, and the object is searched for anew whenever it is needed, because it may have
 * been replaced or deleted in the meantime. Stored pointers are compared with what the database
 * currently holds before they are used. The same membership test guards the popup commands.
 */
#include "VrnDspTreeItemInfo.h"

#include <algorithm>
#include <strings.h>

#include "VrnDB.h"
#include "VrnDspBindingsHost.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbDependencies.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFormat.h"
#include "VrnDspSceneHooks.h"
#include "vp.h"

namespace
{

bool InSubtree(const VrnDspDbObjectClass *Top, const VrnDspDbObjectClass *Object)
{
    if (Top == nullptr)
        return false;
    if (Top == Object)
        return true;
    return std::any_of(Top->Children.begin(), Top->Children.end(),
                       [Object](const VrnDspDbObjectClass *Child) { return InSubtree(Child, Object); });
}

bool SameName(const std::string &A, const char *B)
{
    return strcasecmp(A.c_str(), B) == 0;
}

} // namespace

VrnDspDbObjectSceneClass *VrnDspSceneOf(VrnDspDbObjectClass *Object)
{
    return VrnDBClass::GetSceneOfObject(Object);
}

// An empty kernel list still counts as a container, as does an object of any kind that has
// children.
bool VrnDspIsTreeContainer(const VrnDspDbObjectClass *Object)
{
    return Object != nullptr &&
           (!Object->Children.empty() || Object->IsContainer ||
            (Object->KernelObj != nullptr && Object->KernelObj->ObjType == VP_OBJ_LIST_OBJ));
}

// The kernel object gives the creator's string id, and the registry row for that string gives the
// number. A gap anywhere along this path results in -1.
int VrnDspCodingFunctionId(const VrnDspDbObjectClass *Object)
{
    if (Object == nullptr || Object->KernelObj == nullptr)
        return -1;
    const std::string strId = VrnDspDbGetCreatorStrId(Object->KernelObj);
    VrnDspMdlrFunctionRegistry *registry = VrnDspGetMdlrFunctionRegistry();
    if (strId.empty() || registry == nullptr)
        return -1;
    const VrnDspMdlrFunctionInfo *row = registry->FindByStrId(strId.c_str());
    return row != nullptr ? row->Id : -1;
}

// Object is only compared by address and never read, so a pointer to an object that has already
// been deleted may be passed in.
bool VrnDspDbHoldsObject(VrnDBClass *Db, const VrnDspDbObjectClass *Object)
{
    if (Db == nullptr || Object == nullptr)
        return false;
    for (const auto &scene : Db->Scenes) {
        if (scene.get() == Object || InSubtree(scene->GeomRoot.get(), Object) ||
            InSubtree(scene->Cameras.get(), Object) || InSubtree(scene->Lights.get(), Object) ||
            InSubtree(scene.get(), Object))
            return true;
    }
    // The selection folder and the transform set root match only as themselves. Being listed below
    // one of them does not make an object count as held.
    return InSubtree(Db->Axes, Object) || InSubtree(Db->Grid.get(), Object) ||
           Object == Db->SelectionFolder.get() || Object == Db->TransformSetRoot.get();
}

VrnDspTreeItemInfo VrnDspTreeItemInfo::For(VrnDspDbObjectClass *Object, const std::string &Name,
                                           int Kind, bool Fixed)
{
    VrnDspTreeItemInfo info;
    info.Kind = Kind;
    info.Fixed = Fixed;
    info.Name = Name;
    info.Scene = VrnDspSceneOf(Object);
    // The pointer is kept only for objects without a kernel object. Other items rely on their
    // name.
    info.FolderObject = Object != nullptr && Object->KernelObj == nullptr ? Object : nullptr;
    return info;
}

VrnDspDbObjectClass *VrnDspResolveTreeItem(const VrnDspTreeItemInfo &Info, VrnDBClass *Db)
{
    if (Db == nullptr)
        return nullptr;
    const char *name = Info.Name.c_str();
    // A scene that has gone since the item was made is not looked into.
    VrnDspDbObjectSceneClass *scene = nullptr;
    // Info.Scene is matched against the live scenes and not dereferenced. If it has gone, scene
    // stays null, and the lookup goes on with the axes, the grid and the folder pointer.
    for (const auto &held : Db->Scenes)
        if (held.get() == Info.Scene)
            scene = held.get();
    if (SameName(Info.Name, kVrnDspGeometryItemName) && scene != nullptr)
        return scene->GeomRoot.get();
    // The first match wins, so an object found by FindObject hides a light or camera of the same
    // name.
    if (scene != nullptr) {
        if (VrnDspDbObjectClass *found = scene->FindObject(name, false))
            return found;
        if (VrnDspDbObjectClass *found = scene->Lights->FindInSubtree(name))
            return found;
        if (VrnDspDbObjectClass *found = scene->Cameras->FindInSubtree(name))
            return found;
    } else if (Info.Scene == nullptr) {
        // All scenes are searched only for an item made without one. An item whose scene has gone
        // must not pick up a namesake from another scene.
        for (const auto &held : Db->Scenes)
            if (VrnDspDbObjectClass *found = held->FindObject(name, false))
                return found;
    }
    if (SameName(Info.Name, kVrnDspAxesItemName) && Db->Axes != nullptr)
        return Db->Axes;
    if (Info.Name == kVrnDspGridItemName) {
        // The grid is brought up to date before it is returned, so resolving this item also
        // changes the database.
        Db->UpdateGridGeometry();
        return Db->Grid.get();
    }
    // The folder pointer is the last resort after all names have failed, and it may be stale,
    // hence the membership test.
    if (Info.FolderObject != nullptr && VrnDspDbHoldsObject(Db, Info.FolderObject))
        return Info.FolderObject;
    VrnDspGetFrameHooks().StatusMessage(
        VrnDspFormatText("Failed to find object named \"%s\" (Possibly not an active scene).", name)
            .c_str());
    return nullptr;
}
