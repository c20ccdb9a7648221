// Whole-record operations on a scene object's display properties: applying a
// props text, ownership, the reference copy and property animations.
#include "VrnDspDbAttributes.h"
#include "VrnDspDbDisplayProps.h"
#include "VrnDspDbObject.h"
#include "cagd.h"
#include "vp.h"

namespace
{

// The first range found replaces whatever Min and Max held, so callers need not set them
// beforehand; later ranges only stretch the result. For example, 2..5 followed by 4..9 gives 2..9.
void Widen(double Start, double End, bool *Found, double *Min, double *Max)
{
    if (!*Found) {
        *Min = Start;
        *Max = End;
        *Found = true;
        return;
    }
    if (Start < *Min)
        *Min = Start;
    if (End > *Max)
        *Max = End;
}

} // namespace

void VrnDspDbObjectClass::ApplyPropsString(const char *Text, VPObjectStruct *CurveList)
{
    // Decoded apart, so that a record equal to a neighbour's is shared.
    VrnDspOglObjectPropsClass decoded = OglProps.Get();
    if (!VrnDspDbDecodePropsRecord(&decoded, Text, CurveList))
        return;
    OglProps = decoded;
    SetPropsOwner();
    DrawState.LstNeedsUpd = true;
    // Called for its side effect: it refreshes AnimatedPropsCached for the new record, and the
    // result is not needed here.
    HasAnimatedProps();
    SyncPropsFromAttributes(true);
}

void VrnDspDbObjectClass::CopyOglPropsToReference(bool Recursive)
{
    RefOglProps = OglProps;
    if (Recursive)
        for (VrnDspDbObjectClass *child : Children)
            child->CopyOglPropsToReference(true);
}

void VrnDspDbObjectClass::SetPropsOwner()
{
    OglProps.SetOwner(this);
    RefOglProps.SetOwner(this);
}

bool VrnDspDbObjectClass::HasAnimatedProps()
{
    AnimatedPropsCached = !ListAnimatedProps().empty();
    return AnimatedPropsCached;
}

// The pointers reach into this object's own record, so use them before the record is next
// assigned.
std::vector<VrnDspAnimatableObjectClass *> VrnDspDbObjectClass::ListAnimatedProps()
{
    std::vector<VrnDspAnimatableObjectClass *> animated;
    if (!OglProps.IsShared()) // shared records hold no curves
        for (VrnDspAnimatableObjectClass *member : OglProps.Edit().Members())
            if (member->IsAnimated())
                animated.push_back(member);
    return animated;
}

// Joins two sources of animation: the curves of the animated properties and the curve list kept as
// an attribute of the kernel object. When neither yields a range, Start and End are left untouched
// and the result is false.
bool VrnDspDbObjectClass::GetOwnAnimationTimeRange(double *Start, double *End)
{
    bool found = false;
    for (VrnDspAnimatableObjectClass *member : ListAnimatedProps())
        Widen(member->GetAnimStartTime(), member->GetAnimEndTime(), &found, Start, End);
    const VPObjectStruct *curves =
        KernelObj != nullptr ? AttrIDGetObjectObjAttrib(KernelObj, VRN_DSP_ATTR_ANIM_CURVES) : nullptr;
    if (curves != nullptr && curves->ObjType == VP_OBJ_LIST_OBJ) {
        for (int i = 0; const VPObjectStruct *curve = VPListObjectGet(curves, i); ++i) {
            double tMin = 0.0, tMax = 0.0;
            if (curve->ObjType == VP_OBJ_CURVE && curve->U.Crvs != nullptr &&
                CagdCrvDomain(curve->U.Crvs, &tMin, &tMax))
                Widen(tMin, tMax, &found, Start, End);
        }
    }
    return found;
}

// Covers the whole subtree: an own range of 0..2 and a child's 1..5 give 0..5. With nothing
// animated the result is false and the range stays inverted (1e30 to -1e30), so test the result
// before using the times.
bool VrnDspDbObjectClass::GetAnimationTimeRange(double *Start, double *End)
{
    *Start = 1e30;
    *End = -1e30;
    bool found = false;
    double ownStart = 0.0, ownEnd = 0.0;
    if (GetOwnAnimationTimeRange(&ownStart, &ownEnd))
        Widen(ownStart, ownEnd, &found, Start, End);
    for (VrnDspDbObjectClass *child : Children) {
        double childStart = 0.0, childEnd = 0.0;
        if (child->GetAnimationTimeRange(&childStart, &childEnd))
            Widen(childStart, childEnd, &found, Start, End);
    }
    return found;
}

void VrnDspDbObjectClass::SetPropAnimationDomain(int Id, double Start, double End)
{
    const char *name = VrnDspDbGetPropName(Id);
    // IsShared is tested before Edit, since editing a shared record would copy it although it has
    // no curve to change.
    VrnDspAnimatableObjectClass *member =
        name != nullptr && !OglProps.IsShared() ? OglProps.Edit().FindMember(name) : nullptr;
    if (member == nullptr || !member->IsAnimated() || member->Animation()->ObjType != VP_OBJ_CURVE)
        return;
    CagdCrvSetDomain(member->Animation()->U.Crvs, Start, End);
    // The whole record is copied, not just this member, so any other difference from the reference
    // copy ends here too.
    RefOglProps = OglProps;
    SetPropsOwner();
}

// Clears both sources that GetOwnAnimationTimeRange reads. Children keep their animations.
void VrnDspDbObjectClass::ClearAnimations()
{
    if (!OglProps.IsShared())
        for (VrnDspAnimatableObjectClass *member : OglProps.Edit().Members())
            member->SetAnimation(nullptr);
    RefOglProps = OglProps;
    SetPropsOwner();
    if (KernelObj != nullptr)
        AttrIDFreeObjectAttribute(KernelObj, VRN_DSP_ATTR_ANIM_CURVES);
}

// Drops the curve of one property only; the curve list on the kernel object stays.
void VrnDspDbObjectClass::ClearPropAnimation(int Id)
{
    const char *name = VrnDspDbGetPropName(Id);
    VrnDspAnimatableObjectClass *member =
        name != nullptr && !OglProps.IsShared() ? OglProps.Edit().FindMember(name) : nullptr;
    if (member == nullptr)
        return;
    member->SetAnimation(nullptr);
    RefOglProps = OglProps;
    SetPropsOwner();
}
