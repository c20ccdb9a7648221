// What a chosen entry of an object popup menu does to the popup's targets.
#include <algorithm>
#include <cstring>

#include "VrnDB.h"
#include "VrnDspBindingsHost.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbDependencies.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspLog.h"
#include "VrnDspObjectCommandHost.h"
#include "VrnDspObjectCommands.h"
#include "VrnDspSceneFiles.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspSelectionList.h"
#include "VrnDspTreeItemInfo.h"
#include "vp.h"

namespace
{

// Without an explicit level the message is logged as an error. The callers that only find nothing
// to work on, such as an empty selection, pass the warning level instead.
void Refuse(const char *Message, int Level = kKelmoLogError)
{
    KelmoLogPrintMsg(Message, Level);
}

// Objects can go while a command works through its targets (deleting a
// folder deletes what is below it, re-evaluating an object may replace the
// objects made from it): each target is looked up again right before it is
// acted on, and one that went is skipped, and said so.
bool StillThere(VrnDBClass *Db, VrnDspDbObjectClass *Object)
{
    if (VrnDspDbHoldsObject(Db, Object))
        return true;
    KelmoLogPrintMsg("An object of the popup menu was removed before the action reached it; "
                     "skipped.\n",
                     kKelmoLogWarning);
    return false;
}

// A part of a camera or light glyph stands for its camera or light: the
// ancestor two levels below the scene.
VrnDspDbObjectClass *CameraOrLightOf(VrnDspDbObjectClass *Part)
{
    VrnDspDbObjectClass *object = Part;
    // The climb stops when the grandparent is the scene. With scene, folder, camera and glyph
    // part, the part moves up to the camera, whose grandparent is the scene, and stops there. It
    // also ends when there is no grandparent, so the folder itself or a detached object comes back
    // unchanged.
    while (object->Parent != nullptr && object->Parent->Parent != nullptr &&
           object->Parent->Parent->Kind != kVrnDspDbKindScene)
        object = object->Parent;
    return object;
}

// Levels is 1 for the parent and 2 for the grandparent. A chain that ends sooner yields null, and
// the command then does nothing, so the current transform object stays as it was.
void TransformAncestor(VrnDspDbObjectClass *Target, int Levels, bool ThreeD)
{
    VrnDspDbObjectClass *ancestor = Target;
    for (int i = 0; i < Levels && ancestor != nullptr; i++)
        ancestor = ancestor->Parent;
    if (ancestor == nullptr)
        return;
    VrnDspGetObjectCommandHost().SetTransformObject(true, false, ancestor, ThreeD);
}

// Re-runs the creators of the objects directly, without a panel.
void Reevaluate(VrnDBClass &Db, const VrnDspDbObjectList &Objects)
{
    // Objects holds plain pointers gathered beforehand, and each run of a creator may remove later
    // entries. The lookup therefore has to stay inside the loop, directly before the edit. The
    // views are refreshed after each object, not once at the end.
    for (VrnDspDbObjectClass *object : Objects) {
        if (!StillThere(&Db, object))
            continue;
        VrnDspGetModelerHooks().EditObjectByCreator(object, 0);
        VrnDspGetFrameHooks().RefreshAllViews();
    }
}

// Only the ends of the dependency chains in the active scene are re-run. If B depends on A and
// nothing depends on B, A is left out and B goes into the list. Objects without a kernel object or
// a creator have nothing to re-run and are passed over. The list is completed before the first
// creator runs, so the dependency queries see the scene unchanged.
void ReevaluateAll(VrnDBClass &Db)
{
    VrnDspDbObjectSceneClass *scene = Db.GetActiveScene();
    if (scene == nullptr)
        return;
    VrnDspDbObjectList objects;
    VrnDspDbCollectSubtree(scene->GeomRoot.get(), objects);
    VrnDspDbObjectList finals;
    for (VrnDspDbObjectClass *object : objects) {
        if (object->KernelObj == nullptr || !object->HasCreator())
            continue;
        VrnDspDbDependencyStruct context;
        context.Object = object->KernelObj;
        if (context.GetDependents().empty())
            finals.push_back(object);
    }
    Reevaluate(Db, finals);
}

void SetAddFolder(VrnDspDbObjectClass *Target)
{
    // Either the container flag or a kernel list is enough. Any other target is ignored without a
    // message.
    if (!Target->IsContainer &&
        (Target->KernelObj == nullptr || Target->KernelObj->ObjType != VP_OBJ_LIST_OBJ))
        return;
    Target->MakeTargetFolder();
}

void SetActiveScene(VrnDBClass &Db, VrnDspDbObjectClass *Target)
{
    if (Target->Kind != kVrnDspDbKindScene) {
        Refuse("Set Active Scene: given object is not a scene object.\n", kKelmoLogWarning);
        return;
    }
    // The transform set is cleared only after the kind test, so a refused target leaves both the
    // set and the active scene untouched.
    Db.ClearTransformSet();
    Target->MakeActiveScene();
}

void PasteGraphics(VrnDBClass &Db, VrnDspDbObjectClass *Target)
{
    VrnDspDbObjectClass *source = Db.DisplayStateSource;
    // The source is a pointer remembered by an earlier Copy Graphics, and the object may have been
    // deleted since. It has to be looked up before it is read; when it is gone, the target keeps
    // its own state.
    if (source == nullptr || !VrnDspDbHoldsObject(&Db, source))
        return;
    // The target gives up its own attributes and its tree leaves the object selection before the
    // source's state is copied in. The tests above must come first, because these steps already
    // change the target.
    Target->FreeEncodedPropsAttribs();
    Db.ObjectSelection->RemoveObjectTree(Target);
    Target->CopyStateFrom(source, false);
    VrnDspGetFrameHooks().RefreshAllViews();
}

void SaveSelectedPolygons(VrnDBClass &Db)
{
    if (Db.PolygonSelection->Count() == 0) {
        Refuse("No polygons are selected to create a new object from.\n", kKelmoLogWarning);
        return;
    }
    VrnDspDbNewObjectFromPolygons();
}

void SaveSelectedObjects(VrnDBClass &Db)
{
    if (Db.ObjectSelection->Count() == 0) {
        Refuse("No objects are selected to create a new object from.\n", kKelmoLogWarning);
        return;
    }
    VrnDspDbNewObjectFromSelection();
}

void ClearSelections(VrnDBClass &Db)
{
    // Objects, polygons and the highlight are kept separately, so each is cleared on its own,
    // followed by a single redraw.
    Db.ObjectSelection->Clear();
    Db.PolygonSelection->Clear();
    Db.ClearHighlight();
    VrnDspGetFrameHooks().RefreshAllViews();
}

void Duplicate(VrnDBClass &Db, const VrnDspDbObjectList &Objects)
{
    // Objects must not be empty. The first object decides for the whole list: it is the one tested
    // for being selectable, and its parent receives the copies, even of objects that came from
    // other folders. The copies travel through the same buffer that Copy and Paste use.
    VrnDspDbObjectClass *first = Objects.front();
    if (!VrnDspDbObjectClass::IsSelectableTree(first)) {
        Refuse("Unselected object cannot be duplicated.\n");
        return;
    }
    Db.CopyToBuffer(Objects);
    if (first->Parent != nullptr)
        Db.Paste(first->Parent);
    else
        Refuse("Root object cannot be duplicated.\n");
}

} // namespace

// Targets are reduced to those still in the database, then condensed into one target for the
// commands that act on a single object. Commands that act on each object use list instead. A
// non-null target implies that list is not empty, which is what makes list.front() valid in the
// cases below.
void VrnDspRunPopupObjectCommand(int Id, const VrnDspDbObjectList &Targets)
{
    VrnDBClass *db = VrnDspGetDB();
    VrnDspObjectCommandHost &host = VrnDspGetObjectCommandHost();
    // Targets that went with an earlier command (a deleted folder) are not touched.
    VrnDspDbObjectList list;
    // Without a database the list stays empty, and the test order keeps StillThere from logging a
    // removal for each target.
    for (VrnDspDbObjectClass *object : Targets)
        if (object != nullptr && db != nullptr && StillThere(db, object))
            list.push_back(object);
    if (!list.empty() &&
        (list.front()->Kind == kVrnDspDbKindCamera || list.front()->Kind == kVrnDspDbKindLight))
        list.front() = CameraOrLightOf(list.front());
    // Several objects are represented by the selection folder, so a command such as Hide reaches
    // them through one call. A single object is its own target.
    VrnDspDbObjectClass *target = nullptr;
    if (list.size() > 1 && db != nullptr)
        target = db->FillSelectionFolder(list);
    else if (!list.empty())
        target = list.front();

    // Re-evaluating everything starts from the active scene and needs no target, so it alone
    // passes with an empty list. Past this point db is not null, and neither is target in the
    // other cases.
    if (db == nullptr || (target == nullptr && Id != kVrnDspCmdReevaluateAll)) {
        host.ExecuteAction(Id);
        return;
    }
    switch (Id) {
    case kVrnDspCmdOptionPanel:
    case kVrnDspCmdRenderOptions:
        VrnDspOpenObjectPanel(target, Id);
        return;
    case kVrnDspCmdShow:
    case kVrnDspCmdHide:
        target->SetVisible(Id == kVrnDspCmdShow ? 1 : 0, true);
        VrnDspSetLastToggledObject(target);
        return;
    case kVrnDspCmdTransform2D:
    case kVrnDspCmdTransform3D:
    case kVrnDspCmdStopTransform:
        // One call serves three commands. 2D passes true and false, 3D passes true and true, and
        // Stop passes false and false as the first and last arguments.
        host.SetTransformObject(Id != kVrnDspCmdStopTransform, false, target,
                                Id == kVrnDspCmdTransform3D);
        return;
    case kVrnDspCmdTransformParent2D:
    case kVrnDspCmdTransformParent3D:
        TransformAncestor(target, 1, Id == kVrnDspCmdTransformParent3D);
        return;
    case kVrnDspCmdTransformGrandparent2D:
    case kVrnDspCmdTransformGrandparent3D:
        TransformAncestor(target, 2, Id == kVrnDspCmdTransformGrandparent3D);
        return;
    case kVrnDspCmdResetTransform:
        db->ResetObjectMatrix(target, true);
        return;
    case kVrnDspCmdApplyTransform:
        target->ApplyMatrix(true);
        return;
    case kVrnDspCmdCopyTransform:
        // The copied transform is kept outside this function, so a copy made by one popup can be
        // pasted by a later one.
        target->GetWorldMatrix(VrnDspCopiedObjectTransform());
        return;
    case kVrnDspCmdPasteTransform:
        target->SetMatrix(VrnDspCopiedObjectTransform(), false);
        VrnDspGetFrameHooks().RefreshAllViews();
        return;
    case kVrnDspCmdReevaluate:
        Reevaluate(*db, list);
        return;
    case kVrnDspCmdReevaluateAll:
        ReevaluateAll(*db);
        return;
    case kVrnDspCmdSave:
        VrnDspDbSaveAgain(db, target);
        return;
    case kVrnDspCmdSaveAs:
        host.SaveObjectAs(target);
        return;
    case kVrnDspCmdRename:
        db->RenameWithDialog(target);
        return;
    case kVrnDspCmdSort:
        db->SortChildren(target);
        return;
    case kVrnDspCmdCut:
    case kVrnDspCmdCopy:
        // The test looks at list.front() and not at target, which for several objects would be the
        // selection folder.
        if (!VrnDspDbObjectClass::IsSelectableTree(list.front())) {
            Refuse(Id == kVrnDspCmdCut ? "Un selectable object cannot be cut.\n"
                                       : "Un selectable object cannot be copied.\n");
            return;
        }
        if (Id == kVrnDspCmdCut)
            db->Cut(list);
        else
            db->CopyToBuffer(list);
        return;
    case kVrnDspCmdPaste:
        // The buffer is pasted once for each target, so two chosen folders each get the contents.
        // The lookup is repeated because an earlier paste may have changed the tree.
        for (VrnDspDbObjectClass *object : list)
            if (StillThere(db, object))
                db->Paste(object);
        return;
    case kVrnDspCmdDelete:
        // With a folder and one of its children both chosen, the folder's deletion may take the
        // child along; the child then fails the lookup and is not deleted a second time.
        for (VrnDspDbObjectClass *object : list)
            if (StillThere(db, object))
                db->DeleteObject(object, true, true);
        return;
    case kVrnDspCmdDuplicate:
        Duplicate(*db, list);
        return;
    case kVrnDspCmdCopyGraphics:
        // Only the pointer is remembered here. The state is read when it is pasted, so changes
        // made to the source in between are included.
        db->DisplayStateSource = target;
        return;
    case kVrnDspCmdPasteGraphics:
        PasteGraphics(*db, target);
        return;
    case kVrnDspCmdDependencyExpandAll:
    case kVrnDspCmdDependencyCollapseAll:
        for (VrnDspDbObjectClass *object : list)
            if (StillThere(db, object))
                host.ExpandTreeItems(object, Id == kVrnDspCmdDependencyExpandAll, true);
        return;
    case kVrnDspCmdDependencyClose:
        if (!host.CloseDependencyPanel())
            Refuse("Cannot close panel.\n");
        return;
    case kVrnDspCmdNewSubFolder:
        target->NewSubFolder();
        return;
    case kVrnDspCmdSetAddFolder:
        SetAddFolder(target);
        return;
    case kVrnDspCmdSetActiveScene:
        SetActiveScene(*db, target);
        return;
    case kVrnDspCmdSavePolygons:
        SaveSelectedPolygons(*db);
        return;
    case kVrnDspCmdSaveObjects:
        SaveSelectedObjects(*db);
        return;
    case kVrnDspCmdClearSelections:
        ClearSelections(*db);
        return;
    case kVrnDspCmdPrintSummary:
    case kVrnDspCmdPrintDetails:
        // The popup's own targets: a scene, a container or a camera picked in
        // a tree need not be the highlighted or selected object.
        for (VrnDspDbObjectClass *object : list)
            object->Print(0, Id == kVrnDspCmdPrintDetails);
        return;
    case kVrnDspCmdSelectView:
    case kVrnDspCmdStoreView:
        // A target that is not a camera is ignored. A picked glyph part has already been replaced
        // by its camera above, so the cast sees the camera itself.
        if (auto *camera = dynamic_cast<VrnDspDbObjectCameraClass *>(target)) {
            if (Id == kVrnDspCmdSelectView)
                camera->SelectView(-1);
            else
                camera->StoreView();
        }
        return;
    default:
        // The action runs before the panel is filled, and it may remove objects, so the first one
        // is looked up again. Only that first object is handed to the panel.
        host.ExecuteAction(Id);
        // A modelling function chosen for an object takes it in its panel.
        if (Id >= kVrnDspFirstMdlrFunctionId && !list.empty() && StillThere(db, list.front()))
            VrnDspGetModelerHooks().FillPanelObjectParams(Id, list.front());
        return;
    }
}
