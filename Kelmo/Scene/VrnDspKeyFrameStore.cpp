// Key frames kept on the animated object's kernel object, so that they travel
// with it through files: a list "AnimKeyFrames" of numeric "KeyFrame"
// objects whose value is the time and whose real attributes hold the values.
#include "VrnDspKeyFrameAnim.h"

#include "VrnDspLog.h"
#include "VrnDspSceneHooks.h"
#include "attr.h"
#include "vp.h"

namespace
{

// Attribute ids of a key frame's values.
constexpr int kAttrRotX = 548;
constexpr int kAttrRotY = 549;
constexpr int kAttrRotZ = 550;
constexpr int kAttrMoveX = 422;
constexpr int kAttrMoveY = 423;
constexpr int kAttrMoveZ = 424;
constexpr int kAttrScale = 557;
// A value above this marks a key frame that was not written whole.
constexpr double kInvalidValue = 1e29;

// Builds one list element: a newly made numeric object holding the time, with the seven values
// attached as real attributes. The attribute ids must match those read in AddKeyFrameFromObject,
// or a written key frame can't be read back. The object isn't freed here; the caller passes it on
// to the list.
VPObjectStruct *KeyFrameObject(const VrnDspAnimKeyFrameStruct &Key)
{
    VPObjectStruct *element = VPGenNUMValObject(Key.Time);
    VPSetObjectName(element, "KeyFrame");
    AttrIDSetObjectRealAttrib(element, kAttrRotX, Key.RotX);
    AttrIDSetObjectRealAttrib(element, kAttrRotY, Key.RotY);
    AttrIDSetObjectRealAttrib(element, kAttrRotZ, Key.RotZ);
    AttrIDSetObjectRealAttrib(element, kAttrMoveX, Key.MoveX);
    AttrIDSetObjectRealAttrib(element, kAttrMoveY, Key.MoveY);
    AttrIDSetObjectRealAttrib(element, kAttrMoveZ, Key.MoveZ);
    AttrIDSetObjectRealAttrib(element, kAttrScale, Key.Scale);
    return element;
}

// Reverses KeyFrameObject. The key frame is collected in a local first and reaches Animation only
// after its values have been checked, so a rejected element leaves the animation as it was.
void AddKeyFrameFromObject(VrnDspKeyFrameAnimClass &Animation, const VPObjectStruct *Element)
{
    VrnDspAnimKeyFrameStruct key;
    key.RotX = AttrIDGetObjectRealAttrib(Element, kAttrRotX);
    key.RotY = AttrIDGetObjectRealAttrib(Element, kAttrRotY);
    key.RotZ = AttrIDGetObjectRealAttrib(Element, kAttrRotZ);
    key.MoveX = AttrIDGetObjectRealAttrib(Element, kAttrMoveX);
    key.MoveY = AttrIDGetObjectRealAttrib(Element, kAttrMoveY);
    key.MoveZ = AttrIDGetObjectRealAttrib(Element, kAttrMoveZ);
    key.Scale = AttrIDGetObjectRealAttrib(Element, kAttrScale);
    // Anything but a number has no time.
    key.Time = VP_IS_NUM_OBJ(Element) ? Element->U.R : 2.0 * kInvalidValue;
    // One value above 1e29 drops the whole key frame. An element that isn't a number was given the
    // time 2e29 above, so it is rejected here too, without a separate branch. Large negative
    // values pass.
    for (double value : {key.RotX, key.RotY, key.RotZ, key.MoveX, key.MoveY, key.MoveZ, key.Scale,
                         key.Time})
        if (value > kInvalidValue) {
            KelmoLogPrintMsg("Invalid key frame was present in the file and will be ignored.\n",
                             kKelmoLogError);
            return;
        }
    Animation.AddKeyFrame(key, nullptr, true);
}

} // namespace

// A null Animation means removal, while an animation without key frames still stores an empty
// list.
void VrnDspAnimWriteKeyFrames(VrnDspDbObjectClass *Object, VrnDspKeyFrameAnimClass *Animation)
{
    if (Object == nullptr || Object->KernelObj == nullptr)
        return;
    if (Animation == nullptr) {
        // Keys and curves are removed together, so no curves stay behind for key frames that are
        // gone. The views are then refreshed, since the function returns before reaching
        // UpdateCurves.
        AttrIDFreeOneAttribute(&Object->KernelObj->Attr, kVrnDspAttrAnimKeys);
        AttrIDFreeOneAttribute(&Object->KernelObj->Attr, kVrnDspAttrAnimCurves);
        VrnDspGetFrameHooks().RefreshAllViews();
        return;
    }
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    VPSetObjectName(list, kVrnDspAnimKeysName);
    for (const VrnDspAnimKeyFrameStruct &key : Animation->KeyFrames())
        VPListObjectAppend(list, KeyFrameObject(key));
    // The list is complete before it is attached under the same id that VrnDspAnimReadKeyFrames
    // looks up, and UpdateCurves runs only after that.
    AttrIDSetObjectObjAttrib(Object->KernelObj, kVrnDspAttrAnimKeys, list, FALSE);
    Animation->UpdateCurves();
}

std::unique_ptr<VrnDspKeyFrameAnimClass> VrnDspAnimReadKeyFrames(VrnDspDbObjectClass *Object)
{
    if (Object == nullptr || Object->KernelObj == nullptr)
        return nullptr;
    const VPObjectStruct *list = AttrIDGetObjectObjAttrib(Object->KernelObj, kVrnDspAttrAnimKeys);
    if (list == nullptr)
        return nullptr;
    if (!VP_IS_OLST_OBJ(list)) {
        KelmoLogWarnPrintf(
            "Expected a animation key frames in a list object.  Animation ignored.\n");
        return nullptr;
    }
    const int count = VPListObjectLength(list);
    // This counts list elements, not accepted key frames: three elements with one invalid give an
    // animation of two. An empty list passes and gives an animation without key frames.
    if (count == 1) {
        KelmoLogWarnPrintf(
            "Expected at least two key frames in animation - found one.  Animation ignored.\n");
        return nullptr;
    }
    auto animation = std::make_unique<VrnDspKeyFrameAnimClass>("transform", Object);
    for (int i = 0; i < count; i++)
        if (const VPObjectStruct *element = VPListObjectGet(list, i))
            AddKeyFrameFromObject(*animation, element);
    return animation;
}
