// The channel curves of a key-frame animation as the owner sees them: stored
// on its kernel object (attribute 188) and held as animatable properties,
// both kept in step with the key frames.
#include "VrnDspKeyFrameAnim.h"

#include "attr.h"
#include "vp.h"

namespace
{

constexpr int kPlaybackMatrixAttribute = 8;
constexpr int kPlaybackVisibleAttribute = 66;

// Picks the property type by channel: a vector for the move, a quaternion for the quaternion
// channel and a real starting at 0.0 for the rest.
std::unique_ptr<VrnDspAnimatableObjectClass> MakeChannel(int Channel, VrnDspDbObjectClass *Owner)
{
    const char *name = kVrnDspAnimChannelNames[Channel];
    switch (Channel) {
    case kVrnDspChannelMove:
        return std::make_unique<VrnDspAnimatableVecClass>(name, Owner);
    case kVrnDspChannelQuaternion:
        return std::make_unique<VrnDspAnimatableQuatClass>(name, Owner);
    default:
        return std::make_unique<VrnDspAnimatableRealClass>(name, 0.0, Owner);
    }
}

} // namespace

void VrnDspKeyFrameAnimClass::SetCurves(const VrnDspAnimCurvesStruct *Set)
{
    for (int channel = 0; channel < kVrnDspChannelCount; channel++) {
        // The old property goes even when nothing replaces it, so ChannelProperty then returns
        // null.
        Channels[channel].reset();
        if (Set == nullptr)
            continue;
        // With a set, each channel gets a property, including those without a curve.
        Channels[channel] = MakeChannel(channel, OwnerObject);
        Channels[channel]->SetOwnerAnimation(this);
        if (const VPObjectStruct *curve = Set->Curves[channel])
            Channels[channel]->SetAnimation(curve);
    }
}

VrnDspAnimatableObjectClass *VrnDspKeyFrameAnimClass::ChannelProperty(int Channel) const
{
    return Channel >= 0 && Channel < kVrnDspChannelCount ? Channels[Channel].get() : nullptr;
}

bool VrnDspKeyFrameAnimClass::ApplyCurves(const VrnDspAnimCurvesStruct *Curves)
{
    bool any = false;
    if (Curves != nullptr)
        for (const VPObjectStruct *curve : Curves->Curves)
            any = any || curve != nullptr;
    // One curve is enough to store the whole set; a set whose curves are all null is treated like
    // no set.
    if (any) {
        VrnDspAnimStoreCurves(OwnerObject, *Curves);
        // True only when there is a kernel object to hold the attribute.
        StoredCurves = OwnerObject != nullptr && OwnerObject->KernelObj != nullptr;
        SetCurves(Curves);
        return true;
    }
    SetCurves(nullptr);
    VPObjectStruct *kernel = OwnerObject != nullptr ? OwnerObject->KernelObj : nullptr;
    // Key frames on the object count as well, since an animation newly made for it may not have
    // stored any curves itself.
    if (kernel != nullptr &&
        (StoredCurves || AttrIDGetObjectObjAttrib(kernel, kVrnDspAttrAnimKeys) != nullptr))
        AttrIDFreeOneAttribute(&kernel->Attr, kVrnDspAttrAnimCurves);
    // Nothing stored from here is left, so a later empty result does not remove curves assigned by
    // others unless the object has key frames.
    StoredCurves = false;
    return false;
}

void VrnDspAnimClearObjectPlaybackState(VrnDspDbObjectClass *Object)
{
    if (Object == nullptr)
        return;
    VrnDspDbForEachObject(
        Object,
        [](VrnDspDbObjectClass *Each, void *) {
            // An object without a kernel object has no attributes to free.
            if (Each->KernelObj == nullptr)
                return;
            AttrIDFreeOneAttribute(&Each->KernelObj->Attr, kPlaybackMatrixAttribute);
            AttrIDFreeOneAttribute(&Each->KernelObj->Attr, kPlaybackVisibleAttribute);
        },
        nullptr, false);
}
