// Wrapping loaded kernel objects into scene objects and inserting them.
#include "VrnDB.h"
#include "VrnDspBindingsHost.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbDependencies.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspKeyFrameAnim.h"
#include "VrnDspLog.h"
#include "vp.h"

namespace
{

// Either attribute is enough: animated properties without plain ones still count as stored.
bool HasStoredProps(const VPObjectStruct *Object)
{
    return AttrIDGetObjectStrAttrib(Object, VRN_DSP_ATTR_OGL_PROPS) != nullptr ||
           AttrIDGetObjectObjAttrib(Object, VRN_DSP_ATTR_OGL_ANIM_PROPS) != nullptr;
}

// The id of the modelling function that the parameter coding names, -1 when
// it names none or no such function is registered.
int CreatorFunctionId(const VPObjectStruct *Object)
{
    // An empty id or an absent registry is passed over silently, while an id that the registry
    // doesn't know is logged. In each case the object is still inserted, just without a function.
    const std::string strId = VrnDspDbGetCreatorStrId(Object);
    VrnDspMdlrFunctionRegistry *registry = VrnDspGetMdlrFunctionRegistry();
    if (strId.empty() || registry == nullptr)
        return kVrnDspNoFunctionId;
    if (const VrnDspMdlrFunctionInfo *function = registry->FindByStrId(strId.c_str()))
        return function->Id;
    KelmoLogWarnPrintf("Failed to find modeling function \"%s\" - ignored.\n", strId.c_str());
    return kVrnDspNoFunctionId;
}

// The camera or light of the point's name in Container, updated from the
// point; or a new one built from it, not yet inserted.
template <typename Wrapper>
VrnDspDbObjectClass *CameraOrLight(const VPObjectStruct *Point, VrnDspDbObjectClass *Container,
                                   bool *IsNew)
{
    // The cast makes a child of the same name but another class count as not found, so a new
    // object is built beside it.
    if (auto *existing = dynamic_cast<Wrapper *>(Container->FindChild(VPGetObjectName(Point)))) {
        // Updating in place keeps pointers to the camera or light valid. The stored property
        // attributes are not applied on this path.
        existing->SetFromKernelObject(Point);
        *IsNew = false;
        return existing;
    }
    // The parent stays null because InsertKernelObject inserts the object afterwards. The last
    // argument asks for the glyph, so the point serves only as the saved record.
    auto *created = new Wrapper(const_cast<VPObjectStruct *>(Point), nullptr, false, true);
    *IsNew = true;
    if (const char *props = AttrIDGetObjectStrAttrib(Point, VRN_DSP_ATTR_OGL_PROPS)) {
        created->ApplyPropsString(props, AttrIDGetObjectObjAttrib(Point, VRN_DSP_ATTR_OGL_ANIM_PROPS));
        // The loaded properties also become the reference ones, so the two start out equal.
        created->RefOglProps = created->OglProps;
    } else {
        created->SyncPropsFromKernel(false, false);
    }
    return created;
}

} // namespace

// Returns the scene object that now stands for KernelObject, or null. Ownership depends on the
// kind: geometry goes to the new object, or is freed when there is no scene; axes and unknown
// kinds are freed here; a camera or light point is not freed. Except for cameras and lights, the
// caller must not use KernelObject afterwards.
VrnDspDbObjectClass *VrnDBClass::InsertKernelObject(VPObjectStruct *KernelObject, int ObjectKind,
                                                    VrnDspDbObjectSceneClass *Scene)
{
    if (KernelObject == nullptr)
        return nullptr;
    const bool storedProps = HasStoredProps(KernelObject);
    VrnDspDbObjectClass *object = nullptr;
    int functionId = kVrnDspNoFunctionId;
    switch (ObjectKind) {
    case kVrnDspDbKindGeometry:
        // Only geometry falls back to the active scene; a camera or light without a scene gives
        // null.
        if (Scene == nullptr)
            Scene = ActiveScene;
        if (Scene == nullptr) {
            VPFreeObject(KernelObject);
            return nullptr;
        }
        functionId = CreatorFunctionId(KernelObject);
        object = new VrnDspDbObjectClass(KernelObject, kVrnDspDbKindGeometry, nullptr,
                                         KernelObject->ObjType == VP_OBJ_LIST_OBJ, false);
        // Stored key frames give the curves that playback plays, rebuilt now.
        if (std::unique_ptr<VrnDspKeyFrameAnimClass> animation = VrnDspAnimReadKeyFrames(object))
            VrnDspAnimWriteKeyFrames(object, animation.get());
        break;
    case kVrnDspDbKindCamera:
    case kVrnDspDbKindLight: {
        if (Scene == nullptr)
            return nullptr;
        bool isNew = false;
        object = ObjectKind == kVrnDspDbKindCamera
                     ? CameraOrLight<VrnDspDbObjectCameraClass>(KernelObject, Scene->Cameras.get(),
                                                                &isNew)
                     : CameraOrLight<VrnDspDbObjectLightClass>(KernelObject, Scene->Lights.get(),
                                                               &isNew);
        // An updated object already sits in its container, so inserting it again would enter it
        // twice. Both returns skip the property step at the end, which CameraOrLight has done for
        // new objects.
        if (!isNew)
            return object;
        InsertObject(object, ObjectKind, Scene, kVrnDspNoFunctionId);
        return object;
    }
    case kVrnDspDbKindAxes:
        if (KernelObject->ObjType != VP_OBJ_LIST_OBJ) {
            VPFreeObject(KernelObject);
            return nullptr;
        }
        // The variants are loaded once: a later axes object is freed and the first set stays.
        if (!AxesVariants.empty()) {
            VPFreeObject(KernelObject);
        } else {
            // Each list element becomes one variant. It is copied because freeing the list below
            // frees its elements too.
            for (int i = 0; VPObjectStruct *element = VPListObjectGet(KernelObject, i); ++i)
                AxesVariants.emplace_back(new VrnDspDbObjectClass(
                    VPCopyObject(nullptr, element, TRUE), kVrnDspDbKindAxes, nullptr, false, false));
            VPFreeObject(KernelObject);
        }
        if (AxesVariants.empty())
            return nullptr;
        // AxesVariants keeps ownership and only the first variant is inserted, as long as no axes
        // are in place.
        if (Axes == nullptr)
            InsertObject(AxesVariants.front().get(), kVrnDspDbKindAxes, Scene, kVrnDspNoFunctionId);
        return Axes;
    default:
        VPFreeObject(KernelObject);
        return nullptr;
    }

    // Only geometry gets here, as the other cases have returned. Stored properties take precedence
    // over the kernel object's own attributes, and their encoded form is then dropped.
    if (!storedProps)
        object->SyncPropsFromKernel(true, false);
    else
        object->FreeEncodedPropsAttribs();
    InsertObject(object, ObjectKind, Scene, functionId);
    return object;
}
