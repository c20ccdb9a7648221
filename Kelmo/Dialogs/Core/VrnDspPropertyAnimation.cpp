/*
 * Sets or removes a property's animation and hands the result on to the camera, light and axes
 * children of its owner. Both entry points change the property first and pass it on second,
 * because the children are updated from the owner's OglProps.
 */
#include "VrnDspPropertyAnimation.h"

#include "VrnDspAnimatable.h"
#include "VrnDspDbDisplayProps.h"
#include "VrnDspDbObject.h"
#include "vp.h"

namespace
{

// The owner's cameras, lights and axes (and what they hold) take the
// property's animation; the owner's animated flag is brought up to date.
void PassToOwnersFolders(const VrnDspAnimatableObjectClass &Property)
{
    VrnDspDbObjectClass *owner = Property.OwnerObject();
    const int id = VrnDspDbGetPropIdByName(Property.Name());
    if (owner == nullptr || id == -1)
        return;
    owner->HasAnimatedProps();
    for (VrnDspDbObjectClass *child : owner->Children) {
        // A null entry ends the walk over the children; among the grandchildren it is just
        // skipped.
        if (child == nullptr)
            break;
        if ((child->Kind & (kVrnDspDbKindCamera | kVrnDspDbKindLight | kVrnDspDbKindAxes)) == 0)
            continue;
        // The grandchildren take the property whatever their own kind is.
        for (VrnDspDbObjectClass *grandChild : child->Children)
            if (grandChild != nullptr)
                grandChild->SetOGLProperty(&owner->OglProps.Get(), id, true);
        if (child->SetOGLPropValue(&owner->OglProps.Get(), id, true))
            child->GetSetLstNeedsUpd(1);
    }
}

} // namespace

VrnDspPropertyAnimationOutcome VrnDspSetLinearPropertyAnimation(
    VrnDspAnimatableObjectClass &Property, const VrnDspLinearAnimationStruct &Values)
{
    const int kind = Property.Kind();
    // Both this check and the choice of dimension rely on the numeric order of the kinds: scalars
    // up to kVrnDspAnimReal, then those with three values.
    if (kind < kVrnDspAnimBool || kind > kVrnDspAnimVec)
        return kVrnDspAnimationKindRefused;
    const int dimension = kind <= kVrnDspAnimReal ? 1 : 3;
    VPObjectStruct *curve = VrnDspMakeLinearAnimation(dimension, Values.StartTime, Values.EndTime,
                                                      Values.StartValue, Values.EndValue);
    if (curve == nullptr)
        return kVrnDspAnimationDomainRefused;
    Property.SetAnimation(curve);
    // The curve was made here, so it is released here once the property has been given it.
    VPFreeObject(curve);
    PassToOwnersFolders(Property);
    return kVrnDspAnimationSet;
}

void VrnDspRemovePropertyAnimation(VrnDspAnimatableObjectClass &Property)
{
    Property.SetAnimation(nullptr);
    PassToOwnersFolders(Property);
}
