/*
 * Decides where the kernel object made by a modelling function ends up: on a capture stack for a
 * script, in the list of temporary display objects, or in the scene. VrnMdlrInsertModelingFuncObj
 * makes that choice from the record's Event, ResultName and capture state, and passes scene
 * results on to VrnMdlrInsertResultObject, which replaces an object of the same name or adds a new
 * one. Temporaries sit in the database's TempDisplayObjects and carry the function's id as an
 * attribute, by which later calls clear them or promote them to results. Ownership of the kernel
 * object moves along this path, so a branch that neither shows, stores nor inserts it has to free
 * it.
 */
#include "VrnMdlrResults.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <vector>
#include <strings.h>

#include "VrnDB.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbNames.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspLog.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspSelectionList.h"
#include "VrnMdlrPanel.h"
#include "VrnMdlrParamCoding.h"
#include "VrnMdlrRegistry.h"
#include "VrnMdlrServices.h"
#include "VrnMdlrViewHost.h"
#include "cagd.h"
#include "geom.h"
#include "vp.h"

namespace
{

// A point radius that reads above this limit counts as not set, see ShowCircleIfRadius.
constexpr double kAbsentRealAttribute = 1e29;
constexpr double kCircleScale = 0.1;

// The results of records whose caller takes them (a script call), kept apart
// from the record's undo stack so that an undo pop never yields a result.
std::map<const VrnMdlrFuncInfoStruct *, std::vector<VPObjectStruct *>> &CapturingRecords()
{
    // A record is capturing exactly while it has a key here, even if its stack is still empty.
    // Code that just wants to look must therefore use find or count, because operator[] would
    // switch capturing on.
    static std::map<const VrnMdlrFuncInfoStruct *, std::vector<VPObjectStruct *>> records;
    return records;
}

bool IsCapturing(const VrnMdlrFuncInfoStruct *FI)
{
    return CapturingRecords().count(FI) != 0;
}

// The record owns a private copy of the name, so the old copy is freed first. A null Obj leaves
// the name null, while an object without a name gives "", which still counts as inserted.
void SetInsertedName(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Obj)
{
    VornFree(FI->InsertedName);
    FI->InsertedName =
        Obj != nullptr ? VornStrdup(Obj->ObjName != nullptr ? Obj->ObjName : "") : nullptr;
    // The panel hears of real results, not of the reset to null.
    if (FI->InsertedName != nullptr)
        if (VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI))
            panel->ResultInserted(FI->InsertedName);
}

void Status(const char *Text)
{
    VrnMdlrClass::CallerLabelledStatus(nullptr, 0, Text);
}

// The first scene object of that display name in the scenes, in order.
VrnDspDbObjectClass *FindInScenes(VrnDBClass &Db, const char *Name)
{
    for (const auto &scene : Db.Scenes)
        if (VrnDspDbObjectClass *found = scene->FindObject(Name, false))
            return found;
    return nullptr;
}

void ClearSelectionAndHighlight(VrnDBClass &Db)
{
    // Runs before temporary entries are taken out, so that neither selection nor highlight is
    // still in use when they go.
    Db.PolygonSelection->Clear();
    Db.ClearHighlight(); // and the object selection
}

// Removes one temporary entry as RemoveTempDisplayObject does.
bool RemoveEntry(VrnDBClass &Db, VrnDspDbObjectClass *Object, bool Free)
{
    return Db.RemoveTempDisplayObject(Object, Free);
}

VrnDspRGBColorStruct HighlightColour(VrnDBClass &Db, int Index)
{
    // An index outside 0 to 2 is pulled to the nearer end: -1 reads entry 0 and 7 reads entry 2.
    return Db.ConfigPanelSettings.HighlightColor[std::clamp(Index, 0, 2)];
}

template <typename Member, typename Value>
void SetProperty(Member &Property, Value NewValue)
{
    // The animation is detached first, so that no curve is left to drive the property away from
    // the fixed value.
    Property.SetAnimation(nullptr);
    Property.Value = NewValue;
}

void SetColourProperty(VrnDspAnimatableRGBAClass &Property, const VrnDspRGBColorStruct &Colour)
{
    Property.SetAnimation(nullptr);
    // Alpha is passed back in as it was, so a new colour leaves the transparency alone.
    Property.SetColour(Colour.Red, Colour.Green, Colour.Blue, Property.Alpha);
}

// Leaves Colour untouched when the object has no colour. ApplyColour relies on this: it fills in
// the list's colour beforehand and keeps it on failure.
bool OwnColour(const VPObjectStruct *Obj, VrnDspRGBColorStruct *Colour)
{
    int red = 0, green = 0, blue = 0;
    if (!AttrIDGetObjectRGBColor(Obj, &red, &green, &blue))
        return false;
    Colour->Red = static_cast<unsigned char>(red);
    Colour->Green = static_cast<unsigned char>(green);
    Colour->Blue = static_cast<unsigned char>(blue);
    return true;
}

// The members of a list object at any depth that carry no colour of their own.
void CollectUncoloured(const VPObjectStruct *Obj, std::set<const VPObjectStruct *> &Out)
{
    // This also ends the recursion, since members that are not lists return here.
    if (Obj == nullptr || Obj->ObjType != VP_OBJ_LIST_OBJ)
        return;
    for (int i = 0; const VPObjectStruct *member = VPListObjectGet(Obj, i); ++i) {
        int red, green, blue;
        if (!AttrIDGetObjectRGBColor(member, &red, &green, &blue))
            Out.insert(member);
        // Nested lists are searched even when they have a colour themselves, because their members
        // may still have none.
        CollectUncoloured(member, Out);
    }
}

// The colour goes to the member that shows the kind of object; a list's
// members keep their own colours, those in Plain (which had none before the
// display gave them its defaults) take the list's.
void ApplyColour(VrnDspDbObjectClass *Object, const VrnDspRGBColorStruct &Colour,
                 const std::set<const VPObjectStruct *> &Plain = {})
{
    const VPObjectStruct *obj = Object->KernelObj;
    if (obj == nullptr)
        return;
    switch (obj->ObjType) {
    case VP_OBJ_POLY:
        SetColourProperty(VP_IS_POLYLINE_OBJ(obj) ? Object->OglProps.Edit().IsoSClr
                                                  : Object->OglProps.Edit().FFaceClr,
                          Colour);
        break;
    case VP_OBJ_CURVE: SetColourProperty(Object->OglProps.Edit().IsoSClr, Colour); break;
    case VP_OBJ_SURFACE:
    case VP_OBJ_TRIMSRF:
    case VP_OBJ_TRIVAR:
    case VP_OBJ_TRISRF:
    case VP_OBJ_MODEL:
    case VP_OBJ_MULTIVAR:
    case VP_OBJ_VMODEL: SetColourProperty(Object->OglProps.Edit().FFaceClr, Colour); break;
    case VP_OBJ_LIST_OBJ:
        // The colour is settled per child and handed down as the new list colour. In a red list
        // with a blue member A and a member B in Plain, A stays blue, while B turns red and has
        // red written to its kernel object as well. A green nested list passes green, not red, to
        // its own Plain members.
        for (VrnDspDbObjectClass *child : Object->Children) {
            VrnDspRGBColorStruct own = Colour;
            if (child->KernelObj != nullptr && Plain.count(child->KernelObj) == 0)
                OwnColour(child->KernelObj, &own);
            else if (child->KernelObj != nullptr) // the kernel's colour says so too
                AttrIDSetObjectRGBColor(child->KernelObj, own.Red, own.Green, own.Blue);
            ApplyColour(child, own, Plain);
        }
        break;
    default: break;
    }
}

void ApplyLineWidth(VrnDspDbObjectClass *Object, double Width)
{
    const double before = Object->OglProps->LineWidth.GetValue();
    SetProperty(Object->OglProps.Edit().LineWidth, Width);
    if (Object->Kind == kVrnDspDbKindCamera || Object->Kind == kVrnDspDbKindLight)
        for (VrnDspDbObjectClass *child : Object->Children)
            SetProperty(child->OglProps.Edit().LineWidth, Width);
    // Setting the same width again does not mark the object for an update; the comparison uses the
    // value read before any animation was dropped.
    if (before != Width)
        Object->DrawState.LstNeedsUpd = true;
}

// A circle of radius R x point size x 0.1 about the point, facing the viewer.
VPObjectStruct *CircleAbout(const VPObjectStruct *Point, double Radius, double PointSize)
{
    // Built once and kept for the life of the program; the calls below transform a copy, so the
    // shared circle must never be changed.
    static CagdCrvStruct *unitCircle = BspCrvCreateUnitPCircle();
    // Starts as +z, which stays in force if the call below leaves the vector as it is.
    double direction[3] = {0.0, 0.0, 1.0};
    VrnMdlrActiveViewDir(direction);
    VornHmgnMatType rotate, scale, translate, matrix;
    GMGenMatrixZ2Dir(rotate, direction);
    // With radius 2 and point size 5 the unit circle is scaled by 2 x 5 x 0.1 = 1; without a panel
    // the point size is 1.0, so radius 3 gives 0.3.
    const double factor = Radius * PointSize * kCircleScale;
    MatGenMatUnifScale(factor, scale);
    MatGenMatTrans(Point->U.Pt[0], Point->U.Pt[1], Point->U.Pt[2], translate);
    // The translation is joined last, so that rotation and scale act about the origin and the
    // centre lands on the point.
    MatMultTwo4by4(matrix, rotate, scale);
    MatMultTwo4by4(matrix, matrix, translate);
    CagdCrvStruct *circle = CagdCrvCopy(unitCircle);
    if (circle == nullptr)
        return nullptr;
    CagdCrvMatTransform(circle, matrix);
    return VPGenCRVObject(circle);
}

// Calls back into VrnMdlrAddTempDisplayObject, but with a curve, which the type test below turns
// away, so the recursion stops after one level. The circle gets the same owner tag as its point
// and is cleared together with it.
void ShowCircleIfRadius(VrnMdlrFuncInfoStruct *FI, bool Preview, const VPObjectStruct *Obj)
{
    if (Obj->ObjType != VP_OBJ_POINT)
        return;
    const double radius = AttrIDGetObjectRealAttrib(Obj, VRN_DSP_ATTR_POINT_RADIUS);
    if (radius > kAbsentRealAttribute)
        return;
    const VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI);
    if (VPObjectStruct *circle = CircleAbout(Obj, radius, panel != nullptr ? panel->PointSize() : 1.0))
        VrnMdlrAddTempDisplayObject(FI, Preview, circle, false, 2, 2, false);
}

// Steps 5 of the insertion: what is shown as a temporary object.
bool ShowTemporary(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, VrnDspDbObjectClass *Target,
                   bool Replace, int LineWidth, bool ClearTemporaries)
{
    // The result tells the caller who has the object: after true it must not free Obj, after false
    // Obj is still its own to insert or free.
    VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI);
    const int event = FI->Event;
    if (panel == nullptr) {
        if (event == VRN_MDLR_EVENT_OK || event == VRN_MDLR_EVENT_CANCEL)
            VrnMdlrClearThisModelingFuncTempDisplayObjs(FI, true);
        return false;
    }
    // Cancel drops the function's temporaries in any case, OK just when asked.
    // VrnMdlrPromoteTempObjects passes ClearTemporaries as false, so the entries it has yet to
    // promote survive this step while a panel is open.
    if (event == VRN_MDLR_EVENT_CANCEL || event == VRN_MDLR_EVENT_OK) {
        if (event == VRN_MDLR_EVENT_CANCEL || ClearTemporaries)
            VrnMdlrClearThisModelingFuncTempDisplayObjs(FI, true);
        return false;
    }
    // Clearing comes before the tests for a hidden target and a null object, so a call without a
    // result still takes the outdated display away.
    if (ClearTemporaries)
        VrnMdlrClearThisModelingFuncTempDisplayObjs(FI, true);
    if (Target != nullptr && !Target->IsVisible())
        return false;
    if (Obj == nullptr)
        return false;
    if (VrnDBClass *db = VrnDspGetDB())
        for (const auto &entry : db->TempDisplayObjects)
            entry->UpdateBBox();
    // Apply goes on to make a scene object, and an edit of an existing object changes that object
    // itself, so a temporary would show the same result twice.
    if (event == VRN_MDLR_EVENT_APPLY || FI->ResultName != nullptr || Replace)
        return false;
    // Without a table row the control mesh is drawn; a row can turn it off with its flag.
    const bool mesh = FI->FuncTbl == nullptr || (FI->FuncTbl->Flags & VRN_MDLR_FLAG_NO_CTL_MESH) == 0;
    VrnMdlrAddTempDisplayObject(FI, false, Obj, true, LineWidth, 1, mesh);
    return true;
}

void StoreCoding(VPObjectStruct *Obj, VrnMdlrFuncInfoStruct *FI)
{
    // The text travels with the kernel object; VrnMdlrInsertResultObject can read the function's
    // string id back from it when it is given a marker instead of a real id.
    const std::string coding = VrnMdlrEncodeParamsText(FI);
    AttrIDSetObjectStrAttrib(Obj, VRN_DSP_ATTR_PARAMS, coding.c_str());
}

// New results ask for UpdateDependents alone; replaced objects pass AlsoImmediate and need both
// settings switched on.
bool DependencyUpdateOn(VrnDBClass &Db, bool AlsoImmediate)
{
    const VrnDspConfigPanelPropsStruct &settings = Db.ConfigPanelSettings;
    return settings.UpdateDependents != 0 &&
           (!AlsoImmediate || settings.ImmediateDependencyUpdate != 0);
}

} // namespace

void VrnMdlrSetCapturingResults(VrnMdlrFuncInfoStruct *FI, bool Capturing)
{
    if (Capturing) {
        // Creates an empty stack, or keeps the results already held if the record was capturing
        // before.
        CapturingRecords()[FI];
        return;
    }
    auto found = CapturingRecords().find(FI);
    if (found == CapturingRecords().end())
        return;
    // Results nobody took are freed here. Capturing should end before the record itself is
    // released, since the key is its address and another record placed there would seem to be
    // capturing.
    for (VPObjectStruct *obj : found->second)
        VPFreeObject(obj);
    CapturingRecords().erase(found);
}

VPObjectStruct *VrnMdlrTakeCapturedResult(const VrnMdlrFuncInfoStruct *FI)
{
    // Results come back newest first: after A and B were inserted, the calls yield B, then A, then
    // null. Taking the last one does not end capturing.
    auto found = CapturingRecords().find(FI);
    if (found == CapturingRecords().end() || found->second.empty())
        return nullptr;
    VPObjectStruct *last = found->second.back();
    found->second.pop_back();
    return last;
}

void VrnMdlrInsertModelingFuncObj(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Replace,
                                  bool Plain, int LineWidth, bool ClearTemporaries,
                                  bool PropagateNames)
{
    // The object belongs to the host from the call on, so it is freed even when there is no record
    // to insert it for.
    if (FI == nullptr) {
        VPFreeObject(Obj);
        return;
    }
    if (Obj != nullptr) {
        // Upper case comes first, so that the name passed down to list members and the look-ups
        // further on use the final spelling.
        VornStrUpper(Obj->ObjName);
        if (Obj->ObjType == VP_OBJ_LIST_OBJ && PropagateNames)
            VPPropagateObjectName(Obj, nullptr);
    }
    // The reversed object is a new one, so the original is freed and Obj must be read afresh from
    // here on.
    if (Obj != nullptr && FI->NegateState == 2) {
        VPObjectStruct *reversed = VPReverseObject(Obj);
        VPFreeObject(Obj);
        Obj = reversed;
    }
    // Placed after naming and reversal, so a script gets the object in the same form as the scene
    // would, and before the database is needed, so capturing also works without one.
    if (IsCapturing(FI)) {
        // The caller takes the result; no script line follows a captured call.
        if (Obj != nullptr) {
            if (!Plain)
                StoreCoding(Obj, FI);
            CapturingRecords()[FI].push_back(Obj);
        }
        return;
    }
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr) {
        VPFreeObject(Obj);
        return;
    }
    const char *targetName = FI->ResultName;
    // ResultName, the object being edited, takes precedence; without it Replace aims at the object
    // that has the new one's own name.
    if (targetName == nullptr && Replace && Obj != nullptr)
        targetName = VrnDspDbKernelObjName(Obj);
    VrnDspDbObjectClass *target = targetName != nullptr ? FindInScenes(*db, targetName) : nullptr;
    if (target != nullptr)
        target->Highlighted = 0;
    // Set before the display step and again after insertion, because the scene may give the object
    // another name.
    SetInsertedName(FI, Obj);

    const bool shown = ShowTemporary(FI, Obj, target, Replace, LineWidth, ClearTemporaries);
    // A null result leaves the scene as it was; the message appears just for edits and
    // replacements, where the user expects a change.
    if (Obj == nullptr) {
        if (FI->ResultName != nullptr || Replace)
            Status("Illegal new object, keeping existing object.");
        return;
    }
    // From here to the end of the block the object is a new result, with nothing to replace by
    // request.
    if (FI->ResultName == nullptr && !Replace) {
        if (!Plain)
            StoreCoding(Obj, FI);
        const int event = FI->Event;
        // Depends on the numeric order of the event constants: an event added between these two
        // would be treated as display only and never reach the scene.
        if (event >= VRN_MDLR_EVENT_INTERMEDIATE && event <= VRN_MDLR_EVENT_RESET_PARAMS) {
            // Only the temporary stays; a result that was not shown is dropped.
            if (!shown)
                VPFreeObject(Obj);
            return;
        }
        // A plain result carries no coding from this call and goes in under the marker id; others
        // use the function's registered id.
        VrnDspDbObjectClass *made = VrnMdlrInsertResultObject(
            Obj, Plain ? kVrnMdlrNewObjectId : FI->FuncId, FI->ResultOption != 0, nullptr);
        // Recorded under the name the scene gave the result, which is the
        // name its re-evaluation looks for.
        if (made != nullptr)
            VrnMdlrAddParamDependencies(made->KernelObj, FI);
        if (made != nullptr && DependencyUpdateOn(*db, false))
            made->UpdateDependents(FI->Status);
        SetInsertedName(FI, Obj);
        return;
    }
    // The object under edit may have been deleted or renamed in the meantime; the new one is then
    // dropped, not added under a name of its own.
    if (target == nullptr || target->KernelObj == nullptr) {
        Status("Failed to find object under geometric editing.");
        if (!shown)
            VPFreeObject(Obj);
        return;
    }
    VrnDspDbObjectClass *made =
        VrnMdlrInsertResultObject(Obj, FI->FuncId, FI->ResultOption != 0, FI->ResultName);
    if (made == nullptr)
        return;
    // Coding and dependencies are written to the object now in the scene, so that it can be
    // evaluated again with the current parameters. A replacement without ResultName skips this.
    if (FI->ResultName != nullptr) {
        StoreCoding(made->KernelObj, FI);
        VrnMdlrAddParamDependencies(made->KernelObj, FI);
        // OK, Apply and Quiet finish the edit; after other events the object stays marked as being
        // edited.
        if (FI->Event != VRN_MDLR_EVENT_OK && FI->Event != VRN_MDLR_EVENT_APPLY &&
            FI->Event != VRN_MDLR_EVENT_QUIET)
            made->BeingEdited = true;
    }
    if (DependencyUpdateOn(*db, true))
        made->UpdateDependents(FI->Status);
    const std::string name = made->GetName();
    // Looked up by name after the dependents were updated, so InsertedName follows the object the
    // scene holds now; Obj is the fallback when nothing is found.
    VrnDspDbObjectClass *again = db->FindObjectByName(name.c_str(), true, false, false);
    SetInsertedName(FI, again != nullptr && again->KernelObj != nullptr ? again->KernelObj : Obj);
}

VrnDspDbObjectClass *VrnMdlrInsertResultObject(VPObjectStruct *Obj, int FuncId, bool Hide,
                                               const char *Name)
{
    VrnDBClass *db = VrnDspGetDB();
    if (Obj == nullptr || db == nullptr)
        return nullptr;
    // Filled polygons are split into convex ones; polylines and point lists have no faces to split
    // and are left out.
    if (Obj->ObjType == VP_OBJ_POLY && !VP_IS_POLYLINE_OBJ(Obj) && !VP_IS_POINTLIST_OBJ(Obj))
        GMConvexPolyObject(Obj, TRUE);
    AttrPropagateAttr(Obj, "animation");
    // A marker is swapped for the real id if the object's coding names a registered function.
    // Without a coding, or with a string id the registry does not know, the marker itself goes on
    // to the scene.
    if (FuncId == kVrnMdlrScriptAssignmentId || FuncId == kVrnMdlrNewObjectId) {
        std::string strId;
        if (VrnMdlrCodingStrId(AttrIDGetObjectStrAttrib(Obj, VRN_DSP_ATTR_PARAMS), &strId))
            if (const VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableByStrId(strId.c_str()))
                FuncId = static_cast<int>(row->Id);
        if (db->GetActiveScene() != nullptr)
            db->GetActiveScene()->ApplyScriptProps(Obj);
    }
    VrnDspDbObjectClass *existing = nullptr;
    // A given name is searched in all scenes; without one, the object's own name is searched in
    // the active scene alone.
    if (Name != nullptr)
        existing = FindInScenes(*db, Name);
    else if (db->GetActiveScene() != nullptr)
        existing = db->GetActiveScene()->FindObject(VrnDspDbKernelObjName(Obj), false);
    if (existing != nullptr && existing->KernelObj != nullptr &&
        existing->KernelObj->ObjType != Obj->ObjType) {
        // True when exactly one of the two is a list: a surface in place of a list gives true, a
        // curve in place of a surface false. Either way this is a message and the replacement goes
        // ahead.
        const bool oneList = (existing->KernelObj->ObjType == VP_OBJ_LIST_OBJ) !=
                             (Obj->ObjType == VP_OBJ_LIST_OBJ);
        Status(oneList ? "Replace an existing object with a new object, when at least one of them "
                         "is of list type."
                       : "Replaced an existing object with object of a different type.");
    }
    // An object that already has a scene wrapper must not get a second one, as both would then
    // refer to the same kernel object.
    if (VrnDspDbObjectOf(Obj) != nullptr)
        return nullptr;
    // The replacement keeps the replaced object's name (and so its id): its
    // dependents, script lines and parameter codings name it so.
    if (existing != nullptr && existing->Parent != nullptr)
        VPSetObjectName(Obj, existing->GetName().c_str());
    auto *made = new VrnDspDbObjectClass(Obj, kVrnDspDbKindGeometry, nullptr,
                                         Obj->ObjType == VP_OBJ_LIST_OBJ, false);
    // Replacing in place needs a parent to hold the position; an object found without one is
    // treated as no match, and the new one is added to the active scene. The state has to be
    // copied before ReplaceObject puts the new object in the old one's place.
    if (existing != nullptr && existing->Parent != nullptr) {
        made->CopyStateFrom(existing, Name != nullptr);
        db->ForgetObject(existing);
        db->ReplaceObject(existing, made, FuncId);
    } else {
        made->SyncPropsFromKernel(true, false);
        db->AddToActiveScene(made, FuncId);
    }
    if (Hide)
        made->SetVisible(0, false);
    VrnDspGetFrameHooks().RefreshAllViews();
    return made;
}

bool VrnMdlrInsertModelingNewObj(VrnMdlrFuncInfoStruct *, VPObjectStruct *Obj)
{
    // The record is not used: the marker id lets the object's own coding, if it has one, say which
    // function made it.
    return VrnMdlrInsertResultObject(Obj, kVrnMdlrNewObjectId, false, nullptr) != nullptr;
}

bool VrnMdlrDeleteModelingFuncObj(VrnMdlrFuncInfoStruct *, VPObjectStruct *Obj)
{
    VrnDBClass *db = VrnDspGetDB();
    VrnDspDbObjectClass *object = VrnDspDbObjectOf(Obj);
    if (db == nullptr || object == nullptr)
        return false;
    // Reached just for objects that have a wrapper; a bare kernel object is refused with false and
    // stays with the caller.
    db->DeleteObject(object, true, true);
    return true;
}

void VrnMdlrAddTempDisplayObject(VrnMdlrFuncInfoStruct *FI, bool Preview, VPObjectStruct *Obj,
                                 bool Rebuild, int LineWidth, int Colour, bool ControlMesh)
{
    VrnDBClass *db = VrnDspGetDB();
    if (FI == nullptr || Obj == nullptr || db == nullptr)
        return;
    // Refused objects are not freed here, since their existing wrapper still uses them.
    if (VrnDspDbObjectOf(Obj) != nullptr) {
        VrnMdlrClass::CallerLabelledStatus(FI, 0,
                                           "TempDisplayList: Object might already be displayed as "
                                           "temporary; Already has a DbObj wrapper.");
        return;
    }
    // Comes after the wrapper test, so showing the same point twice does not leave a second circle
    // behind.
    ShowCircleIfRadius(FI, Preview, Obj);
    // Syncing stamps the kind's default colour on every member without one;
    // when a colour is chosen (a highlight colour, or the list's own) those
    // members are to take it instead.
    const int choice = FI->TempColorMode == 4 ? Colour : FI->TempColorMode;
    int red, green, blue;
    std::set<const VPObjectStruct *> plain;
    // Has to run before SyncPropsFromKernel, after which members without a colour can no longer be
    // told from the others.
    if ((choice >= 1 && choice <= 3) || AttrIDGetObjectRGBColor(Obj, &red, &green, &blue))
        CollectUncoloured(Obj, plain);
    auto object = std::make_unique<VrnDspDbObjectClass>(Obj, kVrnDspDbKindGeometry, nullptr,
                                                        false, true);
    object->SyncPropsFromKernel(true, false);
    if (Rebuild) {
        object->DrawState.RbPgns = true;
        object->DrawState.RbPln = true;
    }
    if (ControlMesh)
        SetProperty(object->OglProps.Edit().DrwCtMsh, 1);
    // Choices 1 to 3 read highlight entries 0 to 2: mode 4 with Colour 2 gives entry 1, and mode 3
    // gives entry 2 whatever Colour says. Any other choice, such as mode 0, takes the object's own
    // colour, or entry 0 if it has none.
    VrnDspRGBColorStruct colour = HighlightColour(*db, 0);
    if (choice >= 1 && choice <= 3)
        colour = HighlightColour(*db, choice - 1);
    else if (!OwnColour(Obj, &colour))
        colour = HighlightColour(*db, 0);
    ApplyColour(object.get(), colour, plain);
    ApplyLineWidth(object.get(), LineWidth);
    if (FI->ResultOption != 0)
        object->SetVisible(0, false);
    // The tag holds the function's id, not the record, and it is what clearing and promotion
    // compare.
    AttrIDSetObjectIntAttrib(Obj, VRN_DSP_ATTR_TEMP_OWNER, FI->FuncId);
    // Marks parameter previews, which VrnMdlrPromoteTempObjects passes over, so they do not become
    // results.
    if (Preview)
        AttrIDSetObjectIntAttrib(Obj, VRN_DSP_ATTR_TEMP_KEEP_OUT, FI->FuncId);
    db->AddTempDisplayObject(std::move(object));
}

bool VrnMdlrRemoveTempDisplayObject(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Free)
{
    // Nothing to remove counts as success, so a plug-in may pass on a null without a message.
    if (Obj == nullptr)
        return true;
    VrnDBClass *db = VrnDspGetDB();
    // Found by address among the temporary entries, never through the
    // object itself: a plug-in may hand back one the host already freed
    // (its panel closed, and the temporaries went before its Cancel ran).
    VrnDspDbObjectClass *object = nullptr;
    if (db != nullptr)
        for (const auto &entry : db->TempDisplayObjects)
            if (entry->KernelObj == Obj) {
                object = entry.get();
                break;
            }
    if (db == nullptr || object == nullptr) {
        VrnMdlrClass::CallerLabelledStatus(FI, 0,
                                           "RemoveTempDisplayObject: Object isn't displayed as "
                                           "temporary.");
        return false;
    }
    ClearSelectionAndHighlight(*db);
    return RemoveEntry(*db, object, Free);
}

int VrnMdlrClearThisModelingFuncTempDisplayObjs(VrnMdlrFuncInfoStruct *FI, bool Free)
{
    VrnDBClass *db = VrnDspGetDB();
    if (FI == nullptr || db == nullptr)
        return 0;
    ClearSelectionAndHighlight(*db);
    int removed = 0;
    // The index moves on just when an entry stays. With A and C owned and B not, A goes, B slides
    // to place 0 and is passed, C goes from place 1, and 2 is returned. An entry that refuses
    // removal is stepped over too, so the loop ends.
    for (size_t i = 0; i < db->TempDisplayObjects.size();) {
        VrnDspDbObjectClass *entry = db->TempDisplayObjects[i].get();
        const bool owned = entry->KernelObj != nullptr &&
                           AttrIDGetObjectIntAttrib(entry->KernelObj, VRN_DSP_ATTR_TEMP_OWNER) ==
                               FI->FuncId;
        if (owned && RemoveEntry(*db, entry, Free))
            removed++; // the next entry moved into this place
        else
            i++;
    }
    return removed;
}

// Unlike the clearing above, this ignores the owner and empties the list for all functions.
void VrnMdlrClearTempDisplayObjs(VrnMdlrFuncInfoStruct *)
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr)
        return;
    ClearSelectionAndHighlight(*db);
    for (size_t i = 0; i < db->TempDisplayObjects.size();)
        if (!RemoveEntry(*db, db->TempDisplayObjects[i].get(), true))
            i++;
}

bool VrnMdlrIsTempDisplayEmpty(VrnMdlrFuncInfoStruct *)
{
    VrnDBClass *db = VrnDspGetDB();
    // No database counts as empty.
    return db == nullptr || db->TempDisplayObjects.empty();
}

bool VrnMdlrQuickOkApply(VrnMdlrFuncInfoStruct *FI, bool Flag)
{
    if (FI == nullptr)
        return false;
    const bool previous = FI->QuickOk != 0;
    FI->QuickOk = Flag ? 1 : 0;
    // The former setting is returned so that a caller can switch the flag for a while and put it
    // back.
    return previous;
}

bool VrnMdlrPromoteTempObjects(VrnMdlrFuncInfoStruct *FI)
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr)
        return false;
    bool promoted = false;
    for (size_t i = 0; i < db->TempDisplayObjects.size();) {
        VrnDspDbObjectClass *entry = db->TempDisplayObjects[i].get();
        VPObjectStruct *obj = entry->KernelObj;
        // Passed over are entries without a kernel object, list-grid previews, objects of other
        // functions and this function's own parameter previews.
        if (obj == nullptr || AttrIDGetObjectIntAttrib(obj, VRN_DSP_ATTR_TEMP_PREVIEW) == 1 ||
            AttrIDGetObjectIntAttrib(obj, VRN_DSP_ATTR_TEMP_OWNER) != FI->FuncId ||
            AttrIDGetObjectIntAttrib(obj, VRN_DSP_ATTR_TEMP_KEEP_OUT) == FI->FuncId) {
            i++;
            continue;
        }
        db->HighlightObject(entry, 0);
        // The order matters. The entry leaves the list first, then the kernel object loses its
        // link to the wrapper and is detached, so that destroying the wrapper leaves it alive and
        // the insertion below does not refuse it as already wrapped. The index stays put because
        // the next entry has moved into this place.
        std::unique_ptr<VrnDspDbObjectClass> owned = std::move(db->TempDisplayObjects[i]);
        db->TempDisplayObjects.erase(db->TempDisplayObjects.begin() + static_cast<long>(i));
        AttrIDFreeObjectAttribute(obj, VRN_DSP_ATTR_DB_OBJ_PTR);
        owned->DetachKernelObject(true);
        owned.reset();
        VrnMdlrInsertModelingFuncObj(FI, obj, false, false, 2, false, true);
        promoted = true;
    }
    // OK ends the function's work, so what was not promoted, such as its previews, is removed;
    // after Apply it stays on display.
    if (FI->Event == VRN_MDLR_EVENT_OK)
        VrnMdlrClearThisModelingFuncTempDisplayObjs(FI, true);
    return promoted;
}

void VrnMdlrFillResultSlots(VrnMdlrServiceFn *Slots)
{
    // The signatures must match those the slots expect, since plug-ins call through this table.
    // Capturing, promotion and VrnMdlrInsertResultObject get no slot here.
    VRN_MDLR_PUT_SERVICE(Slots, AddTempDisplayObject, &VrnMdlrAddTempDisplayObject);
    VRN_MDLR_PUT_SERVICE(Slots, RemoveTempDisplayObject, &VrnMdlrRemoveTempDisplayObject);
    VRN_MDLR_PUT_SERVICE(Slots, ClearThisModelingFuncTempDisplayObjs,
                         &VrnMdlrClearThisModelingFuncTempDisplayObjs);
    VRN_MDLR_PUT_SERVICE(Slots, IsTempDisplayEmpty, &VrnMdlrIsTempDisplayEmpty);
    VRN_MDLR_PUT_SERVICE(Slots, ClearTempDisplayObjs, &VrnMdlrClearTempDisplayObjs);
    VRN_MDLR_PUT_SERVICE(Slots, InsertModelingFuncObj, &VrnMdlrInsertModelingFuncObj);
    VRN_MDLR_PUT_SERVICE(Slots, DeleteModelingFuncObj, &VrnMdlrDeleteModelingFuncObj);
    VRN_MDLR_PUT_SERVICE(Slots, InsertModelingNewObj, &VrnMdlrInsertModelingNewObj);
    VRN_MDLR_PUT_SERVICE(Slots, QuickOkApply, &VrnMdlrQuickOkApply);
}
