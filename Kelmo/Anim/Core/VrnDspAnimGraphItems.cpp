/*
 * Reads and changes animation data for the graphs: the time interval of an animated property, the
 * domain of its curve, and the key times stored on a kernel object. Null arguments and absent
 * animations are answered with {0, 0}, false or an empty list, so callers can pass lookup results
 * straight in.
 */
#include "VrnDspAnimGraphItems.h"

#include "VrnDspAnimatable.h"
#include "VrnDspDbObject.h"
#include "VrnDspKeyFrameAnim.h"
#include "attr.h"
#include "cagd.h"
#include "vp.h"

VrnDspAnimTimeRange VrnDspAnimPropertyRange(const VrnDspAnimatableObjectClass *Property)
{
    if (Property == nullptr || !Property->IsAnimated())
        return {};
    return {Property->GetAnimStartTime(), Property->GetAnimEndTime()};
}

bool VrnDspAnimSetPropertyDomain(VrnDspAnimatableObjectClass *Property, double Start, double End)
{
    // The negated comparison also refuses NaN limits.
    if (Property == nullptr || !Property->IsAnimated() ||
        Property->Animation()->ObjType != VP_OBJ_CURVE || !(Start < End))
        return false;
    CagdCrvSetDomain(Property->Animation()->U.Crvs, Start, End);
    return true;
}

std::vector<double> VrnDspAnimStoredKeyTimes(const VrnDspDbObjectClass *Object)
{
    std::vector<double> times;
    const VPObjectStruct *list =
        Object != nullptr && Object->KernelObj != nullptr
            ? AttrIDGetObjectObjAttrib(Object->KernelObj, kVrnDspAttrAnimKeys)
            : nullptr;
    if (list == nullptr || !VP_IS_OLST_OBJ(list))
        return times;
    // The loop ends at the first null element; entries that are not numbers are skipped.
    for (int i = 0; const VPObjectStruct *element = VPListObjectGet(list, i); i++)
        if (VP_IS_NUM_OBJ(element))
            times.push_back(element->U.R);
    return times;
}
