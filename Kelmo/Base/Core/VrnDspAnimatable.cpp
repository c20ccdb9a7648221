// The common part of every animatable property: name, owners and the
// animation curve object with its copy rules and evaluation.
#include "VrnDspAnimatable.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "VrnDspLog.h"
#include "vp.h"

namespace
{

double NoAnimationClock()
{
    return 0.0;
}

VrnDspAnimationTimeFunc &AnimationClock()
{
    static VrnDspAnimationTimeFunc clock = NoAnimationClock;
    return clock;
}

// The kernel name of an animation object: the property name with every
// character other than letters, digits, '@', '_' and '-' replaced by '_'.
std::string KernelNameOfProperty(const char *Name)
{
    std::string name(Name);
    if (name.empty())
        return "???";
    for (char &c : name) {
        const bool letterOrDigit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '@' && c != '_' && c != '-')
            c = '_';
    }
    return name;
}

bool IsCurveObject(const VPObjectStruct *Object)
{
    return Object != nullptr && Object->ObjType == VP_OBJ_CURVE;
}

void ReportWrongAnimationType(const VPObjectStruct *Object)
{
    KelmoLogErrPrintf("Animatable property %s of wrong type found and ignored.\n",
                      VPGetObjectName(Object));
}

} // namespace

void VrnDspSetAnimationTimeSource(VrnDspAnimationTimeFunc Source)
{
    AnimationClock() = Source != nullptr ? Source : NoAnimationClock;
}

double VrnDspCurrentAnimationTime()
{
    return AnimationClock()();
}

VrnDspAnimatableObjectClass::VrnDspAnimatableObjectClass(VPObjectStruct *Animation, int32_t Kind,
                                                         const char *Name,
                                                         VrnDspDbObjectClass *OwnerObject,
                                                         VrnDspKeyFrameAnimClass *OwnerAnimation)
    : KindCode(Kind), PropertyName{}, AnimationObject(Animation), Owner(OwnerObject),
      OwnerAnim(OwnerAnimation)
{
    if (AnimationObject != nullptr && !IsCurveObject(AnimationObject)) {
        // Taken over, so it is ours to drop.
        ReportWrongAnimationType(AnimationObject);
        VPFreeObject(AnimationObject);
        AnimationObject = nullptr;
    }
    SetName(Name);
    NameAnimation();
}

VrnDspAnimatableObjectClass::VrnDspAnimatableObjectClass(const VrnDspAnimatableObjectClass &Other)
    : KindCode(Other.KindCode), PropertyName{}, AnimationObject(nullptr), Owner(Other.Owner),
      OwnerAnim(Other.OwnerAnim)
{
    std::memcpy(PropertyName, Other.PropertyName, sizeof(PropertyName));
    SetAnimation(Other.AnimationObject);
}

VrnDspAnimatableObjectClass &
VrnDspAnimatableObjectClass::operator=(const VrnDspAnimatableObjectClass &Other)
{
    SetAnimation(Other.AnimationObject);
    KindCode = Other.KindCode;
    std::memcpy(PropertyName, Other.PropertyName, sizeof(PropertyName));
    Owner = Other.Owner;
    NameAnimation();
    return *this;
}

VrnDspAnimatableObjectClass::~VrnDspAnimatableObjectClass()
{
    VPFreeObject(AnimationObject);
}

void VrnDspAnimatableObjectClass::SetName(const char *Name)
{
    const char *given = Name != nullptr ? Name : "";
    std::strncpy(PropertyName, given, kVrnDspAnimNameSize - 1);
    PropertyName[kVrnDspAnimNameSize - 1] = '\0';
    if (std::strlen(PropertyName) < std::strlen(given))
        KelmoLogErrPrintf("Animatable property name \"%s\" is too long and was truncated to "
                          "\"%s\".\n",
                          given, PropertyName);
}

void VrnDspAnimatableObjectClass::NameAnimation()
{
    if (AnimationObject != nullptr)
        VPSetObjectName(AnimationObject, KernelNameOfProperty(PropertyName).c_str());
}

VPObjectStruct *VrnDspAnimatableObjectClass::ToObject() const
{
    return nullptr;
}

bool VrnDspAnimatableObjectClass::SetFromObject(const VPObjectStruct *Object)
{
    return Object != nullptr && SetAnimation(Object);
}

bool VrnDspAnimatableObjectClass::SetAnimation(const VPObjectStruct *Object)
{
    if (Object == nullptr) {
        VPFreeObject(AnimationObject);
        AnimationObject = nullptr;
        return true;
    }
    if (!IsCurveObject(Object)) {
        ReportWrongAnimationType(Object);
        return false;
    }
    if (Object == AnimationObject)
        return true;
    if (AnimationObject != nullptr) {
        // The object keeps its name and attributes; only the curve changes.
        CagdCrvStruct *curves = CagdCrvCopyList(Object->U.Crvs);
        if (Object->U.Crvs != nullptr && curves == nullptr)
            return false;
        CagdCrvFreeList(AnimationObject->U.Crvs);
        AnimationObject->U.Crvs = curves;
    } else {
        AnimationObject = VPCopyObject(nullptr, Object, TRUE);
        if (AnimationObject == nullptr)
            return false;
    }
    NameAnimation();
    return true;
}

bool VrnDspAnimatableObjectClass::EvalAt(double Time, double Out[4]) const
{
    if (AnimationObject == nullptr)
        return false;
    const CagdCrvStruct *curve = AnimationObject->U.Crvs;
    double start = 0.0, end = 0.0;
    if (curve == nullptr || !CagdCrvDomain(curve, &start, &end))
        return false;
    const double t = std::min(std::max(Time, start), end);
    const int euclideanType = static_cast<int>(curve->PType) & ~1;
    if (euclideanType <= CAGD_PT_E3_TYPE)
        return CagdCrvEvalToE3(curve, t, Out) != FALSE;

    double point[CAGD_MAX_PT_SIZE];
    if (!CagdCrvEvalToData(curve, t, point))
        return false;
    const bool rational = CAGD_IS_RATIONAL_PT(curve->PType);
    const int coordinates = std::min(CAGD_NUM_OF_PT_COORD(curve->PType), 4);
    for (int i = 0; i < coordinates; i++)
        Out[i] = rational ? point[i + 1] / point[0] : point[i];
    return true;
}

double VrnDspAnimatableObjectClass::GetAnimStartTime() const
{
    double start = 0.0, end = 0.0;
    if (AnimationObject == nullptr || AnimationObject->U.Crvs == nullptr ||
        !CagdCrvDomain(AnimationObject->U.Crvs, &start, &end))
        return 0.0;
    return start;
}

double VrnDspAnimatableObjectClass::GetAnimEndTime() const
{
    double start = 0.0, end = 0.0;
    if (AnimationObject == nullptr || AnimationObject->U.Crvs == nullptr ||
        !CagdCrvDomain(AnimationObject->U.Crvs, &start, &end))
        return 0.0;
    return end;
}
