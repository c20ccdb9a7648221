// The common part of every animatable property: name, owners and the
// animation curve object with its copy rules and evaluation.
#include "VrnDspAnimatable.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "VrnDspLog.h"
#include "vp.h"

namespace
{

double NoAnimationClock()
{
    return 0.0;
}

// Holds the installed clock in a function-local static, so it is ready even when another static
// initializer asks first.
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
    // Plain ASCII ranges keep the result independent of the locale: "Line Width%" becomes
    // "Line_Width_", and a multi-byte character yields one underscore per byte.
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

// Object must not be null: callers test for null first, since IsCurveObject rejects it too.
void ReportWrongAnimationType(const VPObjectStruct *Object)
{
    KelmoLogErrPrintf("Animatable property %s of wrong type found and ignored.\n",
                      VPGetObjectName(Object));
}

} // namespace

void VrnDspSetAnimationTimeSource(VrnDspAnimationTimeFunc Source)
{
    // Null goes back to the zero clock, so VrnDspCurrentAnimationTime can call the pointer
    // unchecked.
    AnimationClock() = Source != nullptr ? Source : NoAnimationClock;
}

double VrnDspCurrentAnimationTime()
{
    return AnimationClock()();
}

namespace
{

// Descriptors made from names given at run time, one per kind and name.
struct DescriptorPool {
    std::mutex Lock;
    std::map<std::pair<int32_t, std::string>, std::unique_ptr<VrnDspAnimDescriptor>> ByKey;
};

DescriptorPool &Pool()
{
    // The pool is never deleted, so properties destroyed during program exit can still read their
    // descriptors.
    static DescriptorPool *pool = new DescriptorPool; // used until the very end
    return *pool;
}

} // namespace

// Looks the cut name up under the pool's lock, so names that differ only after 13 characters share
// a descriptor within one kind. Null counts as the empty name.
const VrnDspAnimDescriptor *VrnDspAnimDescriptorOf(int32_t Kind, const char *Name)
{
    char cut[kVrnDspAnimNameSize] = {};
    std::strncpy(cut, Name != nullptr ? Name : "", kVrnDspAnimNameSize - 1);
    DescriptorPool &pool = Pool();
    std::lock_guard<std::mutex> hold(pool.Lock);
    auto &slot = pool.ByKey[{Kind, std::string(cut)}];
    if (slot == nullptr) {
        slot = std::make_unique<VrnDspAnimDescriptor>();
        slot->Kind = Kind;
        std::memcpy(slot->Name, cut, sizeof(cut));
    }
    // Still valid after the lock is released: entries are never erased, and each descriptor has
    // its own allocation that map growth does not move.
    return slot.get();
}

VrnDspAnimatableObjectClass::VrnDspAnimatableObjectClass(VPObjectStruct *Animation, int32_t Kind,
                                                         const char *Name,
                                                         VrnDspDbObjectClass *OwnerObject,
                                                         VrnDspKeyFrameAnimClass *OwnerAnimation)
    : Descriptor(VrnDspAnimDescriptorOf(Kind, Name)), Owner(OwnerObject)
{
    if (Animation != nullptr && !IsCurveObject(Animation)) {
        // Taken over, so it is ours to drop.
        ReportWrongAnimationType(Animation);
        VPFreeObject(Animation);
        Animation = nullptr;
    }
    const char *given = Name != nullptr ? Name : "";
    // The pooled name is shorter only when it was cut: a 20-character name is kept as 13.
    if (std::strlen(Descriptor->Name) < std::strlen(given))
        KelmoLogErrPrintf("Animatable property name \"%s\" is too long and was truncated to "
                          "\"%s\".\n",
                          given, Descriptor->Name);
    if (Animation != nullptr || OwnerAnimation != nullptr) {
        SideRecord &side = EnsureSide();
        side.Animation = Animation;
        side.OwnerAnim = OwnerAnimation;
    }
    NameAnimation();
}

VrnDspAnimatableObjectClass::VrnDspAnimatableObjectClass(const VrnDspAnimDescriptor &Descriptor,
                                                         VrnDspDbObjectClass *OwnerObject)
    : Descriptor(&Descriptor), Owner(OwnerObject)
{
}

VrnDspAnimatableObjectClass::VrnDspAnimatableObjectClass(const VrnDspAnimatableObjectClass &Other)
    : Descriptor(Other.Descriptor), Owner(Other.Owner)
{
    if (Other.OwnerAnimation() != nullptr)
        EnsureSide().OwnerAnim = Other.OwnerAnimation();
    // Runs after Descriptor is set, because SetAnimation names the copy from it.
    SetAnimation(Other.Animation());
}

VrnDspAnimatableObjectClass &
VrnDspAnimatableObjectClass::operator=(const VrnDspAnimatableObjectClass &Other)
{
    // In self-assignment this receives the property's own object and returns at once, leaving the
    // curve intact.
    SetAnimation(Other.Animation());
    Descriptor = Other.Descriptor;
    Owner = Other.Owner;
    // SetAnimation named the curve object while the old descriptor was in place, so the name is
    // set again.
    NameAnimation();
    return *this;
}

VrnDspAnimatableObjectClass::~VrnDspAnimatableObjectClass()
{
    if (Side != nullptr)
        VPFreeObject(Side->Animation);
    delete Side;
}

VrnDspAnimatableObjectClass::SideRecord &VrnDspAnimatableObjectClass::EnsureSide()
{
    if (Side == nullptr)
        Side = new SideRecord;
    return *Side;
}

void VrnDspAnimatableObjectClass::TrimSide()
{
    if (Side != nullptr && Side->Animation == nullptr && Side->OwnerAnim == nullptr) {
        delete Side;
        Side = nullptr;
    }
}

// Clearing the owner never allocates, and it drops the record only if no curve remains.
void VrnDspAnimatableObjectClass::SetOwnerAnimation(VrnDspKeyFrameAnimClass *Animation)
{
    if (Animation != nullptr)
        EnsureSide().OwnerAnim = Animation;
    else if (Side != nullptr) {
        Side->OwnerAnim = nullptr;
        TrimSide();
    }
}

// Must follow every change of the curve object or the descriptor, so the kernel name keeps
// matching the property.
void VrnDspAnimatableObjectClass::NameAnimation()
{
    if (IsAnimated())
        VPSetObjectName(Side->Animation, KernelNameOfProperty(Descriptor->Name).c_str());
}

VPObjectStruct *VrnDspAnimatableObjectClass::ToObject() const
{
    return nullptr;
}

bool VrnDspAnimatableObjectClass::SetFromObject(const VPObjectStruct *Object)
{
    // Null is refused here because SetAnimation would take it as a request to remove the curve and
    // report success.
    return Object != nullptr && SetAnimation(Object);
}

bool VrnDspAnimatableObjectClass::SetAnimation(const VPObjectStruct *Object)
{
    if (Object == nullptr) {
        if (Side != nullptr) {
            VPFreeObject(Side->Animation);
            Side->Animation = nullptr;
            TrimSide();
        }
        return true;
    }
    if (!IsCurveObject(Object)) {
        ReportWrongAnimationType(Object);
        return false;
    }
    VPObjectStruct *animation = Animation();
    if (Object == animation)
        return true;
    if (animation != nullptr) {
        // The object keeps its name and attributes; only the curve changes.
        CagdCrvStruct *curves = CagdCrvCopyList(Object->U.Crvs);
        // Copying comes before freeing, so a failed copy leaves the old curve in place. A null
        // result counts as failure only when there was something to copy; an empty object is
        // accepted, and EvalAt then returns false although IsAnimated holds.
        if (Object->U.Crvs != nullptr && curves == nullptr)
            return false;
        CagdCrvFreeList(animation->U.Crvs);
        animation->U.Crvs = curves;
    } else {
        VPObjectStruct *copy = VPCopyObject(nullptr, Object, TRUE);
        if (copy == nullptr)
            return false;
        EnsureSide().Animation = copy;
    }
    NameAnimation();
    return true;
}

bool VrnDspAnimatableObjectClass::EvalAt(double Time, double Out[4]) const
{
    const VPObjectStruct *animation = Animation();
    if (animation == nullptr)
        return false;
    const CagdCrvStruct *curve = animation->U.Crvs;
    double start = 0.0, end = 0.0;
    if (curve == nullptr || !CagdCrvDomain(curve, &start, &end))
        return false;
    // With a domain of 0 to 2, time 5 evaluates at 2 and time -1 at 0.
    const double t = std::min(std::max(Time, start), end);
    // Clearing the lowest bit gives a rational type the value of its Euclidean partner, so both
    // pass the same test below.
    const int euclideanType = static_cast<int>(curve->PType) & ~1;
    if (euclideanType <= CAGD_PT_E3_TYPE)
        return CagdCrvEvalToE3(curve, t, Out) != FALSE;

    double point[CAGD_MAX_PT_SIZE];
    if (!CagdCrvEvalToData(curve, t, point))
        return false;
    const bool rational = CAGD_IS_RATIONAL_PT(curve->PType);
    // Coordinates past the fourth are dropped, which keeps the writes inside Out.
    const int coordinates = std::min(CAGD_NUM_OF_PT_COORD(curve->PType), 4);
    // A rational point starts with its weight: weight 2 followed by 6 gives 3.
    for (int i = 0; i < coordinates; i++)
        Out[i] = rational ? point[i + 1] / point[0] : point[i];
    return true;
}

// A curve may itself start at 0, so a result of 0 does not show that the property is static.
double VrnDspAnimatableObjectClass::GetAnimStartTime() const
{
    double start = 0.0, end = 0.0;
    const VPObjectStruct *animation = Animation();
    if (animation == nullptr || animation->U.Crvs == nullptr ||
        !CagdCrvDomain(animation->U.Crvs, &start, &end))
        return 0.0;
    return start;
}

double VrnDspAnimatableObjectClass::GetAnimEndTime() const
{
    double start = 0.0, end = 0.0;
    const VPObjectStruct *animation = Animation();
    if (animation == nullptr || animation->U.Crvs == nullptr ||
        !CagdCrvDomain(animation->U.Crvs, &start, &end))
        return 0.0;
    return end;
}
