// What the property-animation dialog does to the scene, without a window: a
// linear animation set on an animatable property, or its animation removed,
// and the change handed on to the cameras, lights and axes in the
// property's owner (they draw with their folder's display properties).
#ifndef VRN_DSP_PROPERTY_ANIMATION_H
#define VRN_DSP_PROPERTY_ANIMATION_H

#include "VrnDspLinearAnimation.h"

class VrnDspAnimatableObjectClass;

enum VrnDspPropertyAnimationOutcome : int {
    kVrnDspAnimationSet = 0,
    kVrnDspAnimationKindRefused = 1,   // no kind of the dialog (a quaternion, an unknown code)
    kVrnDspAnimationDomainRefused = 2, // an empty or reversed time domain
};

// Property takes a linear animation from Values (times and the values at both
// ends; colours as channels in [0, 1]): one coordinate for the scalar kinds,
// three for colours and vectors. Nothing changes when refused.
VrnDspPropertyAnimationOutcome VrnDspSetLinearPropertyAnimation(
    VrnDspAnimatableObjectClass &Property, const VrnDspLinearAnimationStruct &Values);

// Property becomes static again, in its owner's cameras, lights and axes too.
void VrnDspRemovePropertyAnimation(VrnDspAnimatableObjectClass &Property);

#endif
