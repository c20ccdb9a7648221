// The value kinds of the animatable properties: how each reads its curve,
// turns into a kernel object and takes a value from one.
#include <cmath>
#include <cstdint>

#include "VrnDspAnimatable.h"
#include "vp.h"

namespace
{

// Numbers within this distance of 0 read as false.
constexpr double kBoolZeroTolerance = 1e-5;
// Curves carry colour channels as 0 to 1, while the stored bytes and the kernel vectors use 0 to
// 255; this factor leads from the first to the second.
constexpr double kColourScale = 255.0;

// The integer part of a real, saturated to the 32-bit range (0 for NaN), so
// that no conversion is undefined.
int32_t TruncateToInt(double Value)
{
    // NaN compares false with both limits below and would reach the cast, where converting it is
    // undefined.
    if (std::isnan(Value))
        return 0;
    const double truncated = std::trunc(Value);
    if (truncated <= kVrnDspAnimIntMin)
        return kVrnDspAnimIntMin;
    if (truncated >= kVrnDspAnimIntMax)
        return kVrnDspAnimIntMax;
    // The fraction is dropped towards zero, so 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int32_t>(truncated);
}

// The low byte of a real's integer part, as a channel of a colour.
unsigned char LowByteOf(double Value)
{
    const double truncated = std::trunc(Value);
    // 9.2e18 lies just under 2^63 (about 9.223e18), so whatever passes this test fits the 64-bit
    // cast below. NaN and the infinities give 0.
    if (!std::isfinite(truncated) || std::fabs(truncated) >= 9.2e18)
        return 0;
    // The detour through the signed type matters: converting a negative real straight to an
    // unsigned type is undefined, while int64_t to uint64_t wraps. So 300.7 gives 44 and -1 gives
    // 255.
    return static_cast<unsigned char>(static_cast<uint64_t>(static_cast<int64_t>(truncated)));
}

// A curve value as a colour channel: clamped to 0..255 first, so that a
// value just above 1 reads full, not wrapped round to black.
unsigned char ChannelOf(double Value)
{
    const double scaled = kColourScale * Value;
    if (std::isnan(scaled) || scaled <= 0.0)
        return 0;
    if (scaled >= kColourScale)
        return 255;
    // The cast truncates and does not round: 0.5 scales to 127.5 and gives 127.
    return static_cast<unsigned char>(scaled);
}

VPObjectStruct *NumberObject(const char *Name, double Value)
{
    return VPGenNumObject(Name, &Value, nullptr);
}

// Accepts null, so each SetFromObject can test its argument here first; a null object then goes on
// to the base class like any other non-number.
bool IsNumber(const VPObjectStruct *Object)
{
    return Object != nullptr && Object->ObjType == VP_OBJ_NUMERIC;
}

} // namespace

// ---- Bool

VrnDspAnimatableBoolClass::VrnDspAnimatableBoolClass(const char *Name, bool Initial,
                                                     VrnDspDbObjectClass *OwnerObject)
    : VrnDspAnimatableObjectClass(nullptr, kVrnDspAnimBool, Name, OwnerObject, nullptr),
      Value(Initial ? 1 : 0)
{
}

// The initial value comes from the caller, not from the descriptor, which goes to the base class
// alone.
VrnDspAnimatableBoolClass::VrnDspAnimatableBoolClass(const VrnDspAnimDescriptor &Descriptor,
                                                     bool Initial, VrnDspDbObjectClass *OwnerObject)
    : VrnDspAnimatableObjectClass(Descriptor, OwnerObject), Value(Initial ? 1 : 0)
{
}

// The stored value answers when EvalAt yields no point. Otherwise the curve counts as true from
// 0.5 up, so 0.49 is false and 0.5 is true; NaN is false.
bool VrnDspAnimatableBoolClass::GetValueAt(double Time) const
{
    // Left uninitialised, so its elements may be read only after EvalAt has returned true. The
    // other kinds follow the same rule.
    double point[4];
    if (!EvalAt(Time, point))
        return Value != 0;
    return point[0] >= 0.5;
}

bool VrnDspAnimatableBoolClass::GetValue() const
{
    return GetValueAt(VrnDspCurrentAnimationTime());
}

// The two paths differ in what the caller gets: the animation pointer held for the property, or an
// object generated for this call. Code that wants to rename or keep the curve copies it first, as
// VrnDspEncodeAnimatableProps does.
VPObjectStruct *VrnDspAnimatableBoolClass::ToObject() const
{
    if (IsAnimated())
        return Animation();
    return NumberObject(Name(), Value != 0 ? 1.0 : 0.0);
}

// A number sets the stored value and leaves any animation in place, so GetValue goes on following
// a curve that is still set. The text decoders therefore clear the animations before they apply
// values.
bool VrnDspAnimatableBoolClass::SetFromObject(const VPObjectStruct *Object)
{
    if (IsNumber(Object)) {
        // This threshold is much lower than the 0.5 used for curves: the number 0.2 is stored as
        // true, though a curve at 0.2 reads false.
        Value = std::fabs(Object->U.R) < kBoolZeroTolerance ? 0 : 1;
        return true;
    }
    if (!VrnDspAnimatableObjectClass::SetFromObject(Object))
        return false;
    // The base class has taken the object as the animation. Sampling it at the current time brings
    // the stored value, which the text form writes, into line with the curve.
    Value = GetValue() ? 1 : 0;
    return true;
}

// ---- Enum and Int

VrnDspAnimatableIntegerBase::VrnDspAnimatableIntegerBase(int32_t Kind, const char *Name,
                                                         int32_t Initial,
                                                         VrnDspDbObjectClass *OwnerObject)
    : VrnDspAnimatableObjectClass(nullptr, Kind, Name, OwnerObject, nullptr), Value(Initial),
      Min(kVrnDspAnimIntMin), Max(kVrnDspAnimIntMax)
{
}

// Both constructors start with the widest limits, so the range has no effect until Min and Max are
// narrowed. Initial is stored without being tested against them.
VrnDspAnimatableIntegerBase::VrnDspAnimatableIntegerBase(const VrnDspAnimDescriptor &Descriptor,
                                                         int32_t Initial,
                                                         VrnDspDbObjectClass *OwnerObject)
    : VrnDspAnimatableObjectClass(Descriptor, OwnerObject), Value(Initial), Min(kVrnDspAnimIntMin),
      Max(kVrnDspAnimIntMax)
{
}

VPObjectStruct *VrnDspAnimatableIntegerBase::ToObject() const
{
    if (IsAnimated())
        return Animation();
    // A double holds every 32-bit integer exactly, so the value loses nothing on its way into the
    // object.
    return NumberObject(Name(), Value);
}

VrnDspAnimatableEnumClass::VrnDspAnimatableEnumClass(const char *Name, int32_t Initial,
                                                     VrnDspDbObjectClass *OwnerObject)
    : VrnDspAnimatableIntegerBase(kVrnDspAnimEnum, Name, Initial, OwnerObject)
{
}

VrnDspAnimatableEnumClass::VrnDspAnimatableEnumClass(const VrnDspAnimDescriptor &Descriptor,
                                                     int32_t Initial,
                                                     VrnDspDbObjectClass *OwnerObject)
    : VrnDspAnimatableIntegerBase(Descriptor, Initial, OwnerObject)
{
}

// Clamps first and rounds second, the reverse of the Int kind. With the range 0 to 3, a curve at
// 2.5 gives 3, and one at 3.6 is cut to 3, becomes 3.5 and truncates to 3. NaN fails the first
// comparison and so ends at Max.
int32_t VrnDspAnimatableEnumClass::GetValueAt(double Time) const
{
    double point[4];
    if (!EvalAt(Time, point))
        return Value;
    // Clamped before rounding, so a value just above the range rounds to Max.
    double clamped = point[0] < Max ? point[0] : Max;
    if (!(clamped > Min))
        clamped = Min;
    return TruncateToInt(clamped + 0.5);
}

int32_t VrnDspAnimatableEnumClass::GetValue() const
{
    return GetValueAt(VrnDspCurrentAnimationTime());
}

// Unlike the Int kind, a number outside Min to Max is refused, with the stored value unchanged and
// false returned.
bool VrnDspAnimatableEnumClass::SetFromObject(const VPObjectStruct *Object)
{
    if (IsNumber(Object)) {
        // The fraction goes before the range test, so 3.9 passes as 3 when Max is 3.
        const int32_t number = TruncateToInt(Object->U.R);
        if (number < Min || number > Max)
            return false;
        Value = number;
        return true;
    }
    if (!VrnDspAnimatableObjectClass::SetFromObject(Object))
        return false;
    const int32_t animated = GetValue();
    // GetValue can also hand back the stored value when the curve yields no point, and that value
    // may lie outside the limits. The result is true in either case, because the object has
    // already been accepted as the animation.
    if (animated >= Min && animated <= Max)
        Value = animated;
    return true;
}

VrnDspAnimatableIntClass::VrnDspAnimatableIntClass(const char *Name, int32_t Initial,
                                                   VrnDspDbObjectClass *OwnerObject)
    : VrnDspAnimatableIntegerBase(kVrnDspAnimInt, Name, Initial, OwnerObject)
{
}

// Falls back to the stored value, unclamped, when there is no point to read. A curve value is
// rounded by adding 0.5 and truncating, so 2.4 gives 2 and 2.5 gives 3.
int32_t VrnDspAnimatableIntClass::GetValueAt(double Time) const
{
    double point[4];
    if (!EvalAt(Time, point))
        return Value;
    // Rounded before clamping: 3.6 in [0, 3] rounds to 4, then clamps to 3.
    const double rounded = std::trunc(point[0] + 0.5);
    // Written as a negated comparison so that NaN lands here and gives Min; a plain "less than"
    // would let it through to the cast.
    if (!(rounded >= Min))
        return Min;
    if (rounded > Max)
        return Max;
    // The number now lies between Min and Max, so the cast cannot overflow.
    return static_cast<int32_t>(rounded);
}

int32_t VrnDspAnimatableIntClass::GetValue() const
{
    return GetValueAt(VrnDspCurrentAnimationTime());
}

// A number is truncated and saturated to 32 bits but not held to Min and Max; those limits apply
// to values read from a curve.
bool VrnDspAnimatableIntClass::SetFromObject(const VPObjectStruct *Object)
{
    if (IsNumber(Object)) {
        Value = TruncateToInt(Object->U.R);
        return true;
    }
    if (!VrnDspAnimatableObjectClass::SetFromObject(Object))
        return false;
    Value = GetValue();
    return true;
}

// ---- Real

VrnDspAnimatableRealClass::VrnDspAnimatableRealClass(const char *Name, double Initial,
                                                     VrnDspDbObjectClass *OwnerObject)
    : VrnDspAnimatableObjectClass(nullptr, kVrnDspAnimReal, Name, OwnerObject, nullptr),
      Value(Initial), Min(kVrnDspAnimRealMin), Max(kVrnDspAnimRealMax)
{
}

VrnDspAnimatableRealClass::VrnDspAnimatableRealClass(const VrnDspAnimDescriptor &Descriptor,
                                                     double Initial,
                                                     VrnDspDbObjectClass *OwnerObject)
    : VrnDspAnimatableObjectClass(Descriptor, OwnerObject), Value(Initial), Min(kVrnDspAnimRealMin),
      Max(kVrnDspAnimRealMax)
{
}

// Limits apply to curve values and not to the stored one. NaN fails both comparisons and is
// returned as it is.
double VrnDspAnimatableRealClass::GetValueAt(double Time) const
{
    double point[4];
    if (!EvalAt(Time, point))
        return Value;
    if (point[0] < Min)
        return Min;
    if (point[0] > Max)
        return Max;
    return point[0];
}

double VrnDspAnimatableRealClass::GetValue() const
{
    return GetValueAt(VrnDspCurrentAnimationTime());
}

VPObjectStruct *VrnDspAnimatableRealClass::ToObject() const
{
    if (IsAnimated())
        return Animation();
    return NumberObject(Name(), Value);
}

bool VrnDspAnimatableRealClass::SetFromObject(const VPObjectStruct *Object)
{
    if (IsNumber(Object)) {
        // Stored as given, even outside Min to Max.
        Value = Object->U.R;
        return true;
    }
    if (!VrnDspAnimatableObjectClass::SetFromObject(Object))
        return false;
    Value = GetValue();
    return true;
}

// ---- RGBA

VrnDspAnimatableRGBAClass::VrnDspAnimatableRGBAClass(const char *Name, unsigned char RedValue,
                                                     unsigned char GreenValue,
                                                     unsigned char BlueValue,
                                                     VrnDspDbObjectClass *OwnerObject)
    : VrnDspAnimatableObjectClass(nullptr, kVrnDspAnimRGBA, Name, OwnerObject, nullptr),
      Red(RedValue), Green(GreenValue), Blue(BlueValue), Alpha(0), IsSet(1)
{
}

VrnDspAnimatableRGBAClass::VrnDspAnimatableRGBAClass(const VrnDspAnimDescriptor &Descriptor,
                                                     unsigned char RedValue,
                                                     unsigned char GreenValue,
                                                     unsigned char BlueValue,
                                                     VrnDspDbObjectClass *OwnerObject)
    : VrnDspAnimatableObjectClass(Descriptor, OwnerObject), Red(RedValue), Green(GreenValue),
      Blue(BlueValue), Alpha(0), IsSet(1)
{
}

// A curve supplies red, green and blue on the 0 to 1 scale, and the result then has alpha 0 and
// IsSet 1. Without a point the stored colour is returned whole, with its own alpha and IsSet.
VrnDspRGBColorStruct VrnDspAnimatableRGBAClass::GetValueAt(double Time) const
{
    double point[4];
    if (!EvalAt(Time, point))
        return VrnDspRGBColorStruct{Red, Green, Blue, Alpha, IsSet};
    return VrnDspRGBColorStruct{ChannelOf(point[0]), ChannelOf(point[1]), ChannelOf(point[2]), 0, 1};
}

VrnDspRGBColorStruct VrnDspAnimatableRGBAClass::GetValue() const
{
    return GetValueAt(VrnDspCurrentAnimationTime());
}

// IsSet is left as it was; the constructors start it at 1.
void VrnDspAnimatableRGBAClass::SetColour(unsigned char RedValue, unsigned char GreenValue,
                                          unsigned char BlueValue, unsigned char AlphaValue)
{
    Red = RedValue;
    Green = GreenValue;
    Blue = BlueValue;
    Alpha = AlphaValue;
}

// The vector holds the channels as 0 to 255, the scale that SetFromObject expects back, so a
// stored colour survives the round trip except for its alpha, which has no place in the vector.
VPObjectStruct *VrnDspAnimatableRGBAClass::ToObject() const
{
    if (IsAnimated())
        return Animation();
    const double channels[3] = {static_cast<double>(Red), static_cast<double>(Green),
                                static_cast<double>(Blue)};
    return VPGenVecObject(Name(), channels, nullptr);
}

bool VrnDspAnimatableRGBAClass::SetFromObject(const VPObjectStruct *Object)
{
    if (Object != nullptr && Object->ObjType == VP_OBJ_VECTOR) {
        // Vector components are whole channel values, not the 0 to 1 of a curve. They wrap where
        // curve values clamp: 256 is stored as 0 and 300 as 44.
        Red = LowByteOf(Object->U.Vec[0]);
        Green = LowByteOf(Object->U.Vec[1]);
        Blue = LowByteOf(Object->U.Vec[2]);
        Alpha = 0;
        IsSet = 1;
        return true;
    }
    if (!VrnDspAnimatableObjectClass::SetFromObject(Object))
        return false;
    // Copies all five fields of the sampled colour. If the curve yields no point, GetValue returns
    // the stored fields and the copy changes nothing.
    const VrnDspRGBColorStruct colour = GetValue();
    Red = colour.Red;
    Green = colour.Green;
    Blue = colour.Blue;
    Alpha = colour.Alpha;
    IsSet = colour.IsSet;
    return true;
}

// ---- Vec and Quat

VrnDspAnimatableVecClass::VrnDspAnimatableVecClass(const char *Name,
                                                   VrnDspDbObjectClass *OwnerObject)
    : VrnDspAnimatableObjectClass(nullptr, kVrnDspAnimVec, Name, OwnerObject, nullptr), Coord{0.0,
                                                                                              0.0,
                                                                                              0.0}
{
}

// An index outside 0 to 2 is ignored without notice. Setting a coordinate leaves an animation in
// place, and ToObject then still returns the curve.
void VrnDspAnimatableVecClass::SetCoord(int Index, double Value)
{
    if (Index >= 0 && Index < 3)
        Coord[Index] = Value;
}

VPObjectStruct *VrnDspAnimatableVecClass::ToObject() const
{
    if (IsAnimated())
        return Animation();
    return VPGenVecObject(Name(), Coord, nullptr);
}

VrnDspAnimatableQuatClass::VrnDspAnimatableQuatClass(const char *Name,
                                                     VrnDspDbObjectClass *OwnerObject)
    : VrnDspAnimatableObjectClass(nullptr, kVrnDspAnimQuat, Name, OwnerObject, nullptr), Coord{0.0,
                                                                                               0.0,
                                                                                               0.0,
                                                                                               0.0}
{
}

// Valid indices are 0 to 3; others change nothing.
void VrnDspAnimatableQuatClass::SetCoord(int Index, double Value)
{
    if (Index >= 0 && Index < 4)
        Coord[Index] = Value;
}

VPObjectStruct *VrnDspAnimatableQuatClass::ToObject() const
{
    if (IsAnimated())
        return Animation();
    // A plane object serves as the carrier here because it holds four numbers, where the vector
    // object used for Vec holds three.
    return VPGenPlaneObject(Name(), Coord, nullptr);
}
