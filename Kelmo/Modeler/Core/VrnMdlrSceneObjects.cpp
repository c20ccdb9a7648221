// Services on the scene objects of plug-ins' kernel objects: visibility,
// saving and picking flags, names, matrices, display properties, look-ups
// by name, polygon forms, dependencies, marks and selections. Most reach
// the scene object through the kernel object's back pointer and report
// when there is none. GUI thread only.
#include <cstring>
#include <strings.h>
#include <string>
#include <vector>

#include "VrnDB.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbNames.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspLog.h"
#include "VrnDspOglObjectProps.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspSelectionList.h"
#include "VrnMdlrEdit.h"
#include "VrnMdlrParamAccess.h"
#include "VrnMdlrSceneObjects.h"
#include "VrnMdlrServices.h"
#include "VrnMdlrViewHost.h"
#include "attr.h"
#include "geom.h"
#include "vp.h"

namespace
{

// Carries out plug-in requests that start from a kernel object or a name: each is resolved to a
// scene object, whose state is then read or changed. Wrapper is the usual route from a kernel
// object, while FindLoosely, DirectChildNamed and TemporaryNamed serve the look-ups by name.
// Display properties take two steps: a caller fetches a property record, then passes it back with
// a member name and a kind to the get or set call. TransformUpdates outlives the calls that fill
// it, so VrnMdlrForgetTransformUpdates has to run when a call record is released.
// VrnMdlrFillSceneObjectSlots enters the functions in the service table.
constexpr size_t kMaxComposedName = 511;
constexpr double kUnitMatrixEps = 1e-5;
// Where VrnMdlrGetObjPolyForm looks for a base object; when one is set, the polygon forms are read
// from it and not from the object itself.
constexpr VornAttrIDType kBaseObjectAttr = 12;
// The order is the priority: the first attribute that holds an object wins, so a base carrying
// both 111 and 62 yields the one under 111.
constexpr VornAttrIDType kPolyFormAttrs[] = {110, 111, 109, 63, 64, 62, 20};

// Bits for the Flags of VrnMdlrGetObjByName. They can be combined, and the order of the tests
// there decides which look-up wins, not the size of the bit: 0x12 asks for geometry first and for
// a light when no geometry matches.
enum GetObjByNameFlag {
    kGeometry = 0x2,
    kCamera = 0x8,
    kLight = 0x10,
    kGeometryRaw = 0x20,
    kTemporary = 0x800,
};

void Status(VrnMdlrFuncInfoStruct *FI, const char *Text)
{
    VrnMdlrClass::CallerLabelledStatus(FI, 0, Text);
}

// The scene object of Obj; for the transformed copy of a moved object that
// a parameter handed over, the moved object itself.
VrnDspDbObjectClass *Wrapper(const VPObjectStruct *Obj)
{
    if (Obj == nullptr)
        return nullptr;
    // The back pointer goes first, so the attribute below matters just for kernel objects without
    // a scene object of their own.
    if (VrnDspDbObjectClass *object = VrnDspDbObjectOf(Obj))
        return object;
    // One step is followed and no more: if the object referred to has no scene object either, the
    // result is null.
    const auto *original = static_cast<const VPObjectStruct *>(
        AttrIDGetObjectRefPtrAttrib(Obj, VRN_DSP_ATTR_XFORMED_COPY_OF));
    return original != nullptr ? VrnDspDbObjectOf(original) : nullptr;
}

// Null covers a missing database as well as a missing scene, so callers test once.
VrnDspDbObjectSceneClass *ActiveScene()
{
    VrnDBClass *db = VrnDspGetDB();
    return db != nullptr ? db->GetActiveScene() : nullptr;
}

// By display name in the active scene, the part before "_@" matching too.
VrnDspDbObjectClass *FindLoosely(const char *Name)
{
    VrnDspDbObjectSceneClass *scene = ActiveScene();
    // The true asks for the loose match; GeometryNamed in the scene queries passes false to the
    // same call.
    return scene != nullptr && Name != nullptr ? scene->FindObject(Name, true) : nullptr;
}

// Searches one level, ignoring case, and returns the first match in child order. Name must not be
// null because strcasecmp reads it; VrnMdlrGetObjByName turns null away before coming here.
VrnDspDbObjectClass *DirectChildNamed(VrnDspDbObjectClass *Folder, const char *Name)
{
    if (Folder == nullptr)
        return nullptr;
    for (VrnDspDbObjectClass *child : Folder->Children)
        if (strcasecmp(child->GetName().c_str(), Name) == 0)
            return child;
    return nullptr;
}

// Searches the temporary display objects and their descendants, ignoring case. A match nearer the
// top wins over a deeper one, whichever branch they are in. Name must not be null.
VrnDspDbObjectClass *TemporaryNamed(const char *Name)
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr)
        return nullptr;
    // Breadth first, a generation at a time.
    VrnDspDbObjectList level;
    // The database holds these objects through smart pointers; the search borrows plain ones.
    for (const auto &object : db->TempDisplayObjects)
        level.push_back(object.get());
    while (!level.empty()) {
        VrnDspDbObjectList next;
        for (VrnDspDbObjectClass *object : level) {
            if (strcasecmp(object->GetName().c_str(), Name) == 0)
                return object;
            // Children are queued while their generation is still being compared: with roots A and
            // B, the children of A wait until B has been tested.
            next.insert(next.end(), object->Children.begin(), object->Children.end());
        }
        // Makes the gathered children the next generation without copying them. A generation
        // without children leaves level empty, which ends the loop.
        level.swap(next);
    }
    return nullptr;
}

// Sanitises before storing, so the kernel object carries the cleaned text. The temporary string
// lives to the end of the statement, long enough for VPSetObjectName to read it.
void NameObject(VPObjectStruct *Obj, const char *Name)
{
    VPSetObjectName(Obj, VrnDspDbSanitizeName(Name).c_str());
}

// Passes the name down as it came and leaves the cleaning to NameObject at every level. A list
// named "gear" has members "gear_1" and "gear_2"; if the second is itself a list, its first member
// becomes "gear_2_1".
void NameHierarchy(VPObjectStruct *Obj, const std::string &Name)
{
    NameObject(Obj, Name.c_str());
    if (Obj->ObjType != VP_OBJ_LIST_OBJ)
        return;
    // The null that VPListObjectGet returns past the last member ends the loop, so no count is
    // needed. The index starts at 0, the suffix at 1.
    for (int k = 0; VPObjectStruct *member = VPListObjectGet(Obj, k); k++) {
        std::string composed = Name + "_" + std::to_string(k + 1);
        // Keeps composed names within 511 characters however deep the lists nest. The cut is made
        // at the end: a prefix of 510 characters plus "_1" makes 512, and the digit is dropped.
        if (composed.size() > kMaxComposedName)
            composed.resize(kMaxComposedName);
        NameHierarchy(member, composed);
    }
}

} // namespace

// By the convention of the flag services the result is the previous value and not a sign of
// success. A missing object also gives true, so the caller learns of it from the status text
// alone.
bool VrnMdlrSetObjectVisible(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Visible)
{
    // By name first; an object only on the temporary display is found
    // through its wrapper.
    VrnDspDbObjectClass *object = Obj != nullptr ? FindLoosely(VPGetObjectName(Obj)) : nullptr;
    // With a null Obj this route gives null too, and the call ends in the report below.
    if (object == nullptr)
        object = Wrapper(Obj);
    if (object == nullptr) {
        Status(FI, "VrnMdlrClass::SetObjectVisible: Cannot find object.");
        return true;
    }
    return object->SetVisible(Visible ? 1 : 0, true) != 0;
}

// Goes through the wrapper alone, without the search by name that VrnMdlrSetObjectVisible makes,
// so the name of the kernel object plays no part. A nonzero answer of the setter becomes true.
bool VrnMdlrSetObjectSaveable(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Saveable,
                              bool WithChildren)
{
    VrnDspDbObjectClass *object = Wrapper(Obj);
    if (object == nullptr) {
        Status(FI, "VrnMdlrClass::SetObjectSaveable: Cannot find object.");
        return true;
    }
    return object->SetSaveable(Saveable ? 1 : 0, WithChildren) != 0;
}

// Same contract as VrnMdlrSetObjectSaveable: true for an object that was not found must not be
// read as success.
bool VrnMdlrSetObjectSelectable(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Selectable,
                                bool WithChildren)
{
    VrnDspDbObjectClass *object = Wrapper(Obj);
    if (object == nullptr) {
        Status(FI, "VrnMdlrClass::SetObjectSelectable: Cannot find object.");
        return true;
    }
    return object->SetSelectable(Selectable ? 1 : 0, WithChildren) != 0;
}

// InPanel and UserInitiated arrive as integers and count as true for any nonzero value, while
// InitialStatus is handed on unchanged.
bool VrnMdlrEditObjectGeometry(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, int InitialStatus,
                               int InPanel, int UserInitiated)
{
    VrnDspDbObjectClass *object = Wrapper(Obj);
    if (object == nullptr) {
        // Reported as the failure it is (the flag services answer true here
        // because they return a previous value).
        Status(FI, "VrnMdlrClass::EditObjectGeometry: Cannot find object.");
        return false;
    }
    return VrnMdlrEditObjectByCreator(object, InitialStatus, InPanel != 0, UserInitiated != 0);
}

// To be called after display attributes were changed on the kernel object, so that the scene
// object's properties follow them.
void VrnMdlrSyncOGLPropsVornObj(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    // Read from the kernel object: forcing would write the display's colour
    // over the one the plug-in has just set.
    if (VrnDspDbObjectClass *object = Wrapper(Obj))
        object->SyncPropsFromAttributes(false);
    else
        Status(FI, "VrnMdlrClass::SyncOGLPropsVornObj: Cannot find object.");
}

// Works on the kernel object alone: it neither goes through the database, as VrnMdlrRenameObject
// does, nor seeks a free name, as VrnMdlrSetUniqueName does.
void VrnMdlrSetObjectName(VrnMdlrFuncInfoStruct *, VPObjectStruct *Obj, const char *Name)
{
    if (Obj == nullptr) {
        KelmoLogErrPrintf("Attempt to set a name to a NULL object ignored.\n");
        return;
    }
    NameObject(Obj, Name);
}

void VrnMdlrSetObjHierarchyName(VrnMdlrFuncInfoStruct *, VPObjectStruct *Obj, const char *Name)
{
    if (Obj == nullptr) {
        KelmoLogErrPrintf("Attempt to set a name to a NULL object ignored.\n");
        return;
    }
    // A null name becomes empty text here, because a std::string must not be built from a null
    // pointer.
    NameHierarchy(Obj, Name != nullptr ? Name : "");
}

// Does nothing, and reports nothing, for an object without a scene object. Property, Value and
// Flag are passed on unread, so the tree hooks decide what Value has to point to.
void VrnMdlrSetObjHierarchyProp(VrnMdlrFuncInfoStruct *, VPObjectStruct *Obj, int Property,
                                const void *Value, bool Flag)
{
    if (VrnDspDbObjectClass *object = Wrapper(Obj))
        VrnDspGetTreeHooks().StyleObjectItem(object, Property, Value, Flag);
}

double *VrnMdlrGetObjectMatrix(VrnMdlrFuncInfoStruct *, VPObjectStruct *Obj)
{
    // Static so that the returned pointer stays valid after the return. All callers share it:
    // whoever needs two matrices copies the first before asking for the second.
    static VornHmgnMatType matrix;
    VrnDspDbObjectClass *object = Wrapper(Obj);
    // Since null stands for both cases, a caller that must tell them apart asks
    // VrnMdlrGetObjectWrapper whether there is a scene object.
    if (object == nullptr || !object->GetWorldMatrix(matrix))
        return nullptr;
    // The rows lie one after another in memory, so the caller can read the matrix as a flat run of
    // doubles.
    return &matrix[0][0];
}

bool VrnMdlrSetObjectMatrix(VrnMdlrFuncInfoStruct *, VPObjectStruct *Obj, const double *Matrix,
                            bool Multiply)
{
    VrnDspDbObjectClass *object = Wrapper(Obj);
    if (object == nullptr || Matrix == nullptr)
        return false;
    VornHmgnMatType matrix;
    // Matrix must hold as many doubles as VornHmgnMatType, row after row as VrnMdlrGetObjectMatrix
    // returns them. Because of the copy, SetMatrix works on a local array even when the caller
    // passes that function's shared buffer.
    std::memcpy(matrix, Matrix, sizeof(matrix));
    object->SetMatrix(matrix, Multiply);
    return true;
}

// Gives null without a report, so it can serve to test whether an object is in the scene. For a
// transformed copy the answer is the scene object of its original.
VrnDspDbObjectClass *VrnMdlrGetObjectWrapper(VrnMdlrFuncInfoStruct *, VPObjectStruct *Obj)
{
    return Wrapper(Obj);
}

namespace
{

// The member of that name when it is of Kind, else null with a warning.
VrnDspAnimatableObjectClass *PropOfKind(VrnDspOglObjectPropsClass *Props, const char *Name,
                                        int Kind)
{
    // A null record, a null name and an unknown name all end in the same warning.
    VrnDspAnimatableObjectClass *member =
        Props != nullptr && Name != nullptr ? Props->FindMember(Name) : nullptr;
    if (member == nullptr) {
        KelmoLogWarnPrintf("Unknown display property \"%s\".\n", Name != nullptr ? Name : "");
        return nullptr;
    }
    // The kind must agree with the member's real class, because the callers static_cast on the
    // strength of this test. Integers are tested against a base class, so classes derived from it
    // pass as well. A Kind outside the four fits nothing and is turned down.
    const bool fits =
        (Kind == VRN_MDLR_OGL_PROP_BOOL && dynamic_cast<VrnDspAnimatableBoolClass *>(member)) ||
        (Kind == VRN_MDLR_OGL_PROP_INT && dynamic_cast<VrnDspAnimatableIntegerBase *>(member)) ||
        (Kind == VRN_MDLR_OGL_PROP_REAL && dynamic_cast<VrnDspAnimatableRealClass *>(member)) ||
        (Kind == VRN_MDLR_OGL_PROP_COLOR && dynamic_cast<VrnDspAnimatableRGBAClass *>(member));
    if (!fits) {
        KelmoLogWarnPrintf("Display property \"%s\" is not of the kind asked for.\n", Name);
        return nullptr;
    }
    return member;
}

// The scene object's own rebuild flag a member of that name stands for, when
// Member is one (the drawing keeps these flags outside the shared records).
bool *RebuildFlagOf(VrnDspAnimatableObjectClass *Member, const char *Name)
{
    // The flags live on the owning scene object, so a member without an owner has none and the
    // caller uses the member's own value.
    VrnDspDbObjectClass *owner = Member->OwnerObject();
    if (owner == nullptr)
        return nullptr;
    // The comparison is exact, including case; another spelling is treated as an ordinary
    // property.
    if (std::strcmp(Name, "LstNeedsUpd") == 0)
        return &owner->DrawState.LstNeedsUpd;
    if (std::strcmp(Name, "RbPgns") == 0)
        return &owner->DrawState.RbPgns;
    if (std::strcmp(Name, "RbPln") == 0)
        return &owner->DrawState.RbPln;
    return nullptr;
}

} // namespace

// Value must point to a bool, an int32_t, a double or a VrnDspRGBColorStruct, as Kind says; this
// cannot be checked here. It is left untouched when the result is false.
bool VrnMdlrGetOGLProp(VrnMdlrFuncInfoStruct *, VrnDspOglObjectPropsClass *Props,
                       const char *Name, int Kind, void *Value)
{
    VrnDspAnimatableObjectClass *member = PropOfKind(Props, Name, Kind);
    if (member == nullptr || Value == nullptr)
        return false;
    switch (Kind) {
    case VRN_MDLR_OGL_PROP_BOOL:
        // The owner's flag goes before the member's stored value, since that is where the drawing
        // keeps its state.
        if (const bool *flag = RebuildFlagOf(member, Name))
            *static_cast<bool *>(Value) = *flag;
        else
            *static_cast<bool *>(Value) =
                static_cast<VrnDspAnimatableBoolClass *>(member)->Value != 0;
        break;
    case VRN_MDLR_OGL_PROP_INT:
        *static_cast<int32_t *>(Value) = static_cast<VrnDspAnimatableIntegerBase *>(member)->Value;
        break;
    case VRN_MDLR_OGL_PROP_REAL:
        *static_cast<double *>(Value) = static_cast<VrnDspAnimatableRealClass *>(member)->Value;
        break;
    // PropOfKind has let four kinds through and three are handled above, so this is the colour.
    default: {
        const auto *colour = static_cast<VrnDspAnimatableRGBAClass *>(member);
        *static_cast<VrnDspRGBColorStruct *>(Value) =
            VrnDspRGBColorStruct(colour->Red, colour->Green, colour->Blue, colour->Alpha, 1);
        break;
    }
    }
    return true;
}

// The record passed in decides the reach of the change: one from VrnMdlrGetObjectOGLProps was
// taken from an object, one from VrnMdlrGetDefaultOGLProps from the active scene. Value follows
// the same type rule as in VrnMdlrGetOGLProp.
bool VrnMdlrSetOGLProp(VrnMdlrFuncInfoStruct *, VrnDspOglObjectPropsClass *Props,
                       const char *Name, int Kind, const void *Value)
{
    VrnDspAnimatableObjectClass *member = PropOfKind(Props, Name, Kind);
    if (member == nullptr || Value == nullptr)
        return false;
    switch (Kind) {
    case VRN_MDLR_OGL_PROP_BOOL:
        static_cast<VrnDspAnimatableBoolClass *>(member)->Value =
            *static_cast<const bool *>(Value) ? 1 : 0;
        // A rebuild flag is written in both places. With the member alone changed,
        // VrnMdlrGetOGLProp would still read the old state from the owner.
        if (bool *flag = RebuildFlagOf(member, Name))
            *flag = *static_cast<const bool *>(Value);
        break;
    case VRN_MDLR_OGL_PROP_INT:
        static_cast<VrnDspAnimatableIntegerBase *>(member)->Value =
            *static_cast<const int32_t *>(Value);
        break;
    case VRN_MDLR_OGL_PROP_REAL:
        static_cast<VrnDspAnimatableRealClass *>(member)->Value = *static_cast<const double *>(Value);
        break;
    default: {
        const auto &colour = *static_cast<const VrnDspRGBColorStruct *>(Value);
        static_cast<VrnDspAnimatableRGBAClass *>(member)->SetColour(colour.Red, colour.Green,
                                                                     colour.Blue, colour.Alpha);
        break;
    }
    }
    return true;
}

VrnDspOglObjectPropsClass *VrnMdlrGetObjectOGLProps(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    VrnDspDbObjectClass *object = Wrapper(Obj);
    if (object == nullptr) {
        Status(FI, "GetObjectOGLProps: Object wrapper not found.");
        return nullptr;
    }
    // Edit asks for a record that may be written, since VrnMdlrSetOGLProp changes it through the
    // returned pointer.
    return &object->OglProps.Edit();
}

VrnDspOglObjectPropsClass *VrnMdlrGetDefaultOGLProps(VrnMdlrFuncInfoStruct *)
{
    VrnDspDbObjectSceneClass *scene = ActiveScene();
    // If the null is passed on to the get or set call, it ends in the unknown property warning and
    // false.
    return scene != nullptr ? &scene->OglProps.Edit() : nullptr;
}

// Differs from VrnMdlrSetObjectVisible in two ways: it goes by the wrapper without trying the
// name, and a missing object gives false without a report.
bool VrnMdlrShowObject(VrnMdlrFuncInfoStruct *, VPObjectStruct *Obj, bool Visible)
{
    VrnDspDbObjectClass *object = Wrapper(Obj);
    return object != nullptr && object->SetVisible(Visible ? 1 : 0, true) != 0;
}

VPObjectStruct *VrnMdlrGetObjByName(VrnMdlrFuncInfoStruct *, const char *Name, int Flags, bool Raw)
{
    if (Name == nullptr)
        return nullptr;
    VrnDspDbObjectSceneClass *scene = ActiveScene();
    // A hit needs a kernel object; a scene object without one falls through to the later flags.
    if ((Flags & kGeometry) != 0)
        if (VrnDspDbObjectClass *object = FindLoosely(Name); object && object->KernelObj)
            return Raw ? object->KernelObj : VrnMdlrTransformedParamObject(object->KernelObj);
    // Cameras and lights are sought among the direct children by full name, without the loose "_@"
    // match. A hit ends the search even when its kernel object is null.
    if ((Flags & kCamera) != 0 && scene != nullptr)
        if (VrnDspDbObjectClass *object = DirectChildNamed(scene->Cameras.get(), Name))
            return object->KernelObj;
    if ((Flags & kLight) != 0 && scene != nullptr)
        if (VrnDspDbObjectClass *object = DirectChildNamed(scene->Lights.get(), Name))
            return object->KernelObj;
    // The same search as for kGeometry, but the object comes untransformed whatever Raw says. With
    // Flags 0x22 the first test has already answered for every name this one could find.
    if ((Flags & kGeometryRaw) != 0)
        if (VrnDspDbObjectClass *object = FindLoosely(Name); object && object->KernelObj)
            return object->KernelObj;
    // Goes through the database and not the active scene, so it works without a scene too.
    if ((Flags & kTemporary) != 0)
        if (VrnDspDbObjectClass *object = TemporaryNamed(Name))
            return object->KernelObj;
    return nullptr;
}

// Converts nothing: it finds polygons already stored as attributes and gives null when there are
// none. The result is what the attribute look-up returns, with no copy made here.
VPObjectStruct *VrnMdlrGetObjPolyForm(VrnMdlrFuncInfoStruct *, VPObjectStruct *Obj)
{
    if (Obj == nullptr)
        return nullptr;
    if (Obj->ObjType == VP_OBJ_POLY)
        return Obj;
    const VPObjectStruct *base = AttrIDGetObjectObjAttrib(Obj, kBaseObjectAttr);
    if (base == nullptr)
        base = Obj;
    for (VornAttrIDType id : kPolyFormAttrs)
        if (VPObjectStruct *polygons = AttrIDGetObjectObjAttrib(base, id))
            return polygons;
    return nullptr;
}

bool VrnMdlrInsertOneDependency(VrnMdlrFuncInfoStruct *FI, const char *ObjectName,
                                const char *DependentName)
{
    Status(FI, "Insert One Dependency not tested.");
    VrnDBClass *db = VrnDspGetDB();
    // The chain stops before AddDependent when the database or either name is missing.
    return db != nullptr && ObjectName != nullptr && DependentName != nullptr &&
           db->AddDependent(ObjectName, DependentName);
}

bool VrnMdlrRenameObject(VrnMdlrFuncInfoStruct *FI, const char *OldName, const char *NewName,
                         bool WithChildren)
{
    VrnDBClass *db = VrnDspGetDB();
    VrnDspDbObjectClass *object =
        db != nullptr && OldName != nullptr ? db->FindObjectByName(OldName, false, false, false)
                                            : nullptr;
    Status(FI, "RenameObject not tested.");
    if (object == nullptr || NewName == nullptr)
        return false;
    // The object can only have come from db, so db is not null here. The true below says that the
    // object was found; the outcome of the renaming is not examined.
    db->RenameObject(object, NewName, WithChildren);
    return true;
}

bool VrnMdlrSetUniqueName(VrnMdlrFuncInfoStruct *, VPObjectStruct *Obj, const char *BaseName)
{
    if (Obj == nullptr) {
        KelmoLogErrPrintf("Attempt to set a name to a NULL object ignored.\n");
        return false;
    }
    const char *base = BaseName != nullptr && BaseName[0] != '\0' ? BaseName : "None";
    // Cleaning comes before the search for a free name. The other way round, two different names
    // could become equal again: "a b" and "a_b" both clean to "a_b".
    const std::string unique =
        VrnDspDbMakeUniqueName(VrnDspDbSanitizeName(base).c_str(), -1, false);
    VPSetObjectName(Obj, unique.c_str());
    // Reads the name back from the kernel object, so the answer tells whether a name is really in
    // place.
    return VPGetObjectName(Obj)[0] != '\0';
}

// An object without a scene object is passed over without a report.
void VrnMdlrHighlightObject(VrnMdlrFuncInfoStruct *, VPObjectStruct *Obj, bool On)
{
    if (VrnDspDbObjectClass *object = Wrapper(Obj))
        VrnMdlrGetViewHost().HighlightObject(object, On);
}

namespace
{

// The update records handed over with objects under transformation, with
// the call record that handed each one over.
struct TransformUpdateEntry {
    // Serves as a key: VrnMdlrForgetTransformUpdates compares the address and does not read the
    // record.
    const VrnMdlrFuncInfoStruct *Owner;
    // Neither copied nor freed here, so the plug-in must keep it alive until it has been
    // forgotten.
    VrnMdlrTransformUpdateStruct *Update;
};
// Gains an entry whenever a transformation is switched on with an update record and an owner.
// Switching it off leaves the entry in place; it goes when its owner is forgotten, and one owner
// may have several.
std::vector<TransformUpdateEntry> TransformUpdates;

// Adapts the view host's untyped data pointer to the plug-in's callback. Data is the Update given
// to VrnMdlrTempObjTransform; the callback receives 0 for a move and 1 for the closing call.
void ReportTransformStep(void *Data, bool Closing)
{
    const auto *update = static_cast<const VrnMdlrTransformUpdateStruct *>(Data);
    if (update->Callback != nullptr)
        update->Callback(update->FuncInfo, Closing ? 1 : 0);
}

} // namespace

bool VrnMdlrTempObjTransform(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool On,
                             VrnMdlrTransformUpdateStruct *Update, bool Select)
{
    VrnDspDbObjectClass *object = Wrapper(Obj);
    if (object == nullptr)
        return false;
    // Update counts just when switching on. When switching off, or without a record, the view host
    // gets a null callback and null data.
    if (On && Update != nullptr) {
        // The calling record is preferred as the owner, and the one inside Update stands in for
        // it. Filing comes before the view host is told, so the entry exists by the time the first
        // notification can arrive.
        if (const VrnMdlrFuncInfoStruct *owner = FI != nullptr ? FI : Update->FuncInfo)
            TransformUpdates.push_back({owner, Update});
        VrnMdlrGetViewHost().SetTransformObjectNotified(object, true, ReportTransformStep,
                                                        Update, Select);
    } else {
        VrnMdlrGetViewHost().SetTransformObjectNotified(object, On, nullptr, nullptr, Select);
    }
    return true;
}

void VrnMdlrForgetTransformUpdates(const VrnMdlrFuncInfoStruct *FI)
{
    // The iterator moves on by itself only when nothing was erased, because erase invalidates it
    // and returns the next valid one.
    for (auto entry = TransformUpdates.begin(); entry != TransformUpdates.end();) {
        if (entry->Owner != FI) {
            ++entry;
            continue;
        }
        // The view host has to let go of the record before the entry is dropped, as the entry is
        // what still leads to it.
        VrnMdlrGetViewHost().ForgetTransformNotification(entry->Update);
        entry = TransformUpdates.erase(entry);
    }
}

bool VrnMdlrClearObjectMark(VrnMdlrFuncInfoStruct *, VPObjectStruct *Obj)
{
    VrnDspDbObjectClass *object = Wrapper(Obj);
    if (object == nullptr) {
        KelmoLogErrPrintf("Cannot find object.\n");
        return false;
    }
    object->NewMark = false;
    return true;
}

void VrnMdlrSelectObjects(VrnMdlrFuncInfoStruct *, int Mode, VrnDspBsList<VPObjectStruct *> *Objects,
                          VrnDspBsList<VPPolygonStruct *> *Polygons)
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr)
        return;
    // A null list counts as empty. The loops below index a list only under its own count, so a
    // null one is not dereferenced.
    const uint32_t objects = Objects != nullptr ? Objects->GetNumItems() : 0;
    const uint32_t polygons = Polygons != nullptr ? Polygons->GetNumItems() : 0;
    // Tested before Mode is looked at, so two empty lists clear the selections in whatever mode.
    if (objects == 0 && polygons == 0) {
        db->PolygonSelection->Clear();
        db->ClearHighlight(); // and the object selection
        return;
    }
    // Goes by name and not by Wrapper. Null entries and names that are not found give null, and
    // the loops skip them.
    auto sceneObject = [Objects](uint32_t Index) -> VrnDspDbObjectClass * {
        const VPObjectStruct *obj = (*Objects)[Index];
        return obj != nullptr ? FindLoosely(VPGetObjectName(obj)) : nullptr;
    };
    // What is already selected stays, as nothing is cleared first. Polygons are ignored in this
    // mode, and a mode other than 0 or 1 does nothing.
    if (Mode == 0) {
        for (uint32_t i = 0; i < objects; i++)
            if (VrnDspDbObjectClass *object = sceneObject(i))
                db->ObjectSelection->AddObject(object, true); // added; never toggled off
    } else if (Mode == 1) {
        // Polygon i belongs to object i; polygons without an object are left out.
        for (uint32_t i = 0; i < polygons && i < objects; i++)
            if (VrnDspDbObjectClass *object = sceneObject(i); object != nullptr &&
                                                               (*Polygons)[i] != nullptr)
                db->PolygonSelection->TogglePolygon(object, (*Polygons)[i]);
    }
}

// The calling record is not used, so the record found may be another plug-in's.
VrnMdlrFuncInfoStruct *VrnMdlrGetObjectPanelFuncInfo(VrnMdlrFuncInfoStruct *, const char *Name)
{
    return VrnMdlrFindPanelRecordOfName(Name);
}

// A new service must be entered here to be reachable through the table, with the signature its
// slot expects. VrnMdlrForgetTransformUpdates has no entry: it is called directly.
void VrnMdlrFillSceneObjectSlots(VrnMdlrServiceFn *Slots)
{
    VRN_MDLR_PUT_SERVICE(Slots, GetObjectPanelFuncInfo, &VrnMdlrGetObjectPanelFuncInfo);
    VRN_MDLR_PUT_SERVICE(Slots, SetObjectVisible, &VrnMdlrSetObjectVisible);
    VRN_MDLR_PUT_SERVICE(Slots, SetObjectSaveable, &VrnMdlrSetObjectSaveable);
    VRN_MDLR_PUT_SERVICE(Slots, SetObjectSelectable, &VrnMdlrSetObjectSelectable);
    VRN_MDLR_PUT_SERVICE(Slots, EditObjectGeometry, &VrnMdlrEditObjectGeometry);
    VRN_MDLR_PUT_SERVICE(Slots, SyncOGLPropsVornObj, &VrnMdlrSyncOGLPropsVornObj);
    VRN_MDLR_PUT_SERVICE(Slots, SetObjectName, &VrnMdlrSetObjectName);
    VRN_MDLR_PUT_SERVICE(Slots, SetObjHierarchyName, &VrnMdlrSetObjHierarchyName);
    VRN_MDLR_PUT_SERVICE(Slots, SetObjHierarchyProp, &VrnMdlrSetObjHierarchyProp);
    VRN_MDLR_PUT_SERVICE(Slots, GetObjectMatrix, &VrnMdlrGetObjectMatrix);
    VRN_MDLR_PUT_SERVICE(Slots, SetObjectMatrix, &VrnMdlrSetObjectMatrix);
    VRN_MDLR_PUT_SERVICE(Slots, GetObjectWrapper, &VrnMdlrGetObjectWrapper);
    VRN_MDLR_PUT_SERVICE(Slots, GetObjectOGLProps, &VrnMdlrGetObjectOGLProps);
    VRN_MDLR_PUT_SERVICE(Slots, GetOGLProp, &VrnMdlrGetOGLProp);
    VRN_MDLR_PUT_SERVICE(Slots, SetOGLProp, &VrnMdlrSetOGLProp);
    VRN_MDLR_PUT_SERVICE(Slots, GetDefaultOGLProps, &VrnMdlrGetDefaultOGLProps);
    VRN_MDLR_PUT_SERVICE(Slots, ShowObject, &VrnMdlrShowObject);
    VRN_MDLR_PUT_SERVICE(Slots, GetObjByName, &VrnMdlrGetObjByName);
    VRN_MDLR_PUT_SERVICE(Slots, GetObjPolyForm, &VrnMdlrGetObjPolyForm);
    VRN_MDLR_PUT_SERVICE(Slots, InsertOneDependency, &VrnMdlrInsertOneDependency);
    VRN_MDLR_PUT_SERVICE(Slots, RenameObject, &VrnMdlrRenameObject);
    VRN_MDLR_PUT_SERVICE(Slots, SetUniqueName, &VrnMdlrSetUniqueName);
    VRN_MDLR_PUT_SERVICE(Slots, HighlightObject, &VrnMdlrHighlightObject);
    VRN_MDLR_PUT_SERVICE(Slots, TempObjTransform, &VrnMdlrTempObjTransform);
    VRN_MDLR_PUT_SERVICE(Slots, ClearObjectMark, &VrnMdlrClearObjectMark);
    VRN_MDLR_PUT_SERVICE(Slots, SelectObjects, &VrnMdlrSelectObjects);
}
