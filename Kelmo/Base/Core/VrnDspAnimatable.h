// Animatable properties: one named value (a display property of a view
// window or a scene object, or a channel of a key-frame animation) that holds
// a stored value and may follow a kernel curve over time. While a curve is
// present the value getters evaluate it at the frame's animation time and
// clamp and round the result by the rules of each kind; without one they
// return the stored value. The stored value is never changed by the curve.
//
// Scene objects carry two records of some ninety properties each, so a
// property is kept small: its name and kind live in a descriptor shared by
// every property of that name, and the curve and owner animation in a side
// record allocated only while one of them is set.
#ifndef VRN_DSP_ANIMATABLE_H
#define VRN_DSP_ANIMATABLE_H

#include <cstdint>

#include "VrnDspSettingsRecords.h"

struct VPObjectStruct;
class VrnDspDbObjectClass;
class VrnDspKeyFrameAnimClass;
class wxColour;

// Kind codes, stored in every property.
enum VrnDspAnimatableKind : int32_t {
    kVrnDspAnimBool = 1,
    kVrnDspAnimEnum = 2,
    kVrnDspAnimInt = 3,
    kVrnDspAnimReal = 4,
    kVrnDspAnimRGBA = 5,
    kVrnDspAnimVec = 6,
    kVrnDspAnimQuat = 7
};

// Room for a property name: 13 characters and the terminating NUL.
inline constexpr int kVrnDspAnimNameSize = 14;
// The ranges the constructors give: no effective bound.
inline constexpr int32_t kVrnDspAnimIntMin = -2147483647;
inline constexpr int32_t kVrnDspAnimIntMax = 2147483647;
inline constexpr double kVrnDspAnimRealMin = -2.3197171528332553e25;
inline constexpr double kVrnDspAnimRealMax = 2.3197171528332553e25;

// Where the getters read the animation time: the main frame installs its
// clock; until then (and in tests that install none) the time is 0.
using VrnDspAnimationTimeFunc = double (*)();
void VrnDspSetAnimationTimeSource(VrnDspAnimationTimeFunc Source);
double VrnDspCurrentAnimationTime();

// The unchanging part of a property: kind and name. Descriptors live as long
// as the program; records of many properties define theirs statically.
struct VrnDspAnimDescriptor {
    int32_t Kind;
    char Name[kVrnDspAnimNameSize];
};

// The shared descriptor of Kind and Name (cut to 13 characters), made on
// first use. Safe to call from any thread.
const VrnDspAnimDescriptor *VrnDspAnimDescriptorOf(int32_t Kind, const char *Name);

class VrnDspAnimatableObjectClass
{
  public:
    // Takes over Animation (a curve object, or null). The name keeps at most
    // 13 characters; a longer one is cut and reported at level 2.
    VrnDspAnimatableObjectClass(VPObjectStruct *Animation, int32_t Kind, const char *Name,
                                VrnDspDbObjectClass *OwnerObject,
                                VrnDspKeyFrameAnimClass *OwnerAnimation);
    // A static property of a known descriptor (which must outlive it).
    VrnDspAnimatableObjectClass(const VrnDspAnimDescriptor &Descriptor,
                                VrnDspDbObjectClass *OwnerObject);
    // Copies kind, name and owners, and gets its own copy of the curve.
    VrnDspAnimatableObjectClass(const VrnDspAnimatableObjectClass &Other);
    // Takes a copy of Other's curve (none when Other has none), its kind, name
    // and owner object; the owner animation stays this property's own.
    VrnDspAnimatableObjectClass &operator=(const VrnDspAnimatableObjectClass &Other);
    virtual ~VrnDspAnimatableObjectClass();

    // The value as a kernel object: the animation itself while animated (still
    // owned by the property), else a new object named after the property that
    // the caller owns. The base gives null.
    virtual VPObjectStruct *ToObject() const;
    // A value object of the kind's own sort sets the stored value; any other
    // object is offered to SetAnimation. False when nothing was taken.
    virtual bool SetFromObject(const VPObjectStruct *Object);

    // Null makes the property static. A curve object is copied in (an existing
    // animation object keeps its identity and takes a copy of the curve);
    // anything else is refused with a message. The caller keeps Object.
    bool SetAnimation(const VPObjectStruct *Object);

    // The curve at Time clamped to its domain, as Euclidean coordinates: x,
    // y, z for curves of up to three coordinates (missing ones 0), else the
    // first four coordinates. False (Out untouched) when not animated.
    bool EvalAt(double Time, double Out[4]) const;

    // The curve's domain; 0 when not animated.
    double GetAnimStartTime() const;
    double GetAnimEndTime() const;

    bool IsAnimated() const { return Side != nullptr && Side->Animation != nullptr; }
    VPObjectStruct *Animation() const { return Side != nullptr ? Side->Animation : nullptr; }
    int32_t Kind() const { return Descriptor->Kind; }
    const char *Name() const { return Descriptor->Name; }
    VrnDspDbObjectClass *OwnerObject() const { return Owner; }
    void SetOwnerObject(VrnDspDbObjectClass *Object) { Owner = Object; }
    VrnDspKeyFrameAnimClass *OwnerAnimation() const
    {
        return Side != nullptr ? Side->OwnerAnim : nullptr;
    }
    void SetOwnerAnimation(VrnDspKeyFrameAnimClass *Animation);

  private:
    // What most properties never have.
    struct SideRecord {
        VPObjectStruct *Animation = nullptr;
        VrnDspKeyFrameAnimClass *OwnerAnim = nullptr;
    };

    SideRecord &EnsureSide();
    // Drops the side record once it holds nothing.
    void TrimSide();
    void NameAnimation();

    const VrnDspAnimDescriptor *Descriptor;
    SideRecord *Side = nullptr;
    VrnDspDbObjectClass *Owner;
};

class VrnDspAnimatableBoolClass : public VrnDspAnimatableObjectClass
{
  public:
    explicit VrnDspAnimatableBoolClass(const char *Name, bool Initial = false,
                                       VrnDspDbObjectClass *OwnerObject = nullptr);
    VrnDspAnimatableBoolClass(const VrnDspAnimDescriptor &Descriptor, bool Initial,
                              VrnDspDbObjectClass *OwnerObject);
    // Animated: true from a curve value of 0.5 on.
    bool GetValue() const;
    bool GetValueAt(double Time) const;
    VPObjectStruct *ToObject() const override;
    bool SetFromObject(const VPObjectStruct *Object) override;

    unsigned char Value; // 0 or 1
};

// Integer-valued kinds share their value fields.
class VrnDspAnimatableIntegerBase : public VrnDspAnimatableObjectClass
{
  public:
    VrnDspAnimatableIntegerBase(int32_t Kind, const char *Name, int32_t Initial,
                                VrnDspDbObjectClass *OwnerObject);
    VrnDspAnimatableIntegerBase(const VrnDspAnimDescriptor &Descriptor, int32_t Initial,
                                VrnDspDbObjectClass *OwnerObject);
    VPObjectStruct *ToObject() const override;

    int32_t Value;
    int32_t Min;
    int32_t Max;
};

class VrnDspAnimatableEnumClass : public VrnDspAnimatableIntegerBase
{
  public:
    explicit VrnDspAnimatableEnumClass(const char *Name, int32_t Initial = 0,
                                       VrnDspDbObjectClass *OwnerObject = nullptr);
    VrnDspAnimatableEnumClass(const VrnDspAnimDescriptor &Descriptor, int32_t Initial,
                              VrnDspDbObjectClass *OwnerObject);
    // Animated: clamped into [Min, Max] first, then rounded half up.
    int32_t GetValue() const;
    int32_t GetValueAt(double Time) const;
    // A number is stored only when it lies in [Min, Max].
    bool SetFromObject(const VPObjectStruct *Object) override;
};

class VrnDspAnimatableIntClass : public VrnDspAnimatableIntegerBase
{
  public:
    explicit VrnDspAnimatableIntClass(const char *Name, int32_t Initial = 0,
                                      VrnDspDbObjectClass *OwnerObject = nullptr);
    // Animated: rounded half up (v + 0.5 truncated) first, then clamped.
    int32_t GetValue() const;
    int32_t GetValueAt(double Time) const;
    bool SetFromObject(const VPObjectStruct *Object) override;
};

class VrnDspAnimatableRealClass : public VrnDspAnimatableObjectClass
{
  public:
    explicit VrnDspAnimatableRealClass(const char *Name, double Initial = 0.0,
                                       VrnDspDbObjectClass *OwnerObject = nullptr);
    VrnDspAnimatableRealClass(const VrnDspAnimDescriptor &Descriptor, double Initial,
                              VrnDspDbObjectClass *OwnerObject);
    // Animated: clamped into [Min, Max].
    double GetValue() const;
    double GetValueAt(double Time) const;
    VPObjectStruct *ToObject() const override;
    bool SetFromObject(const VPObjectStruct *Object) override;

    double Value;
    double Min;
    double Max;
};

class VrnDspAnimatableRGBAClass : public VrnDspAnimatableObjectClass
{
  public:
    // Built with alpha 0 and the set flag 1.
    VrnDspAnimatableRGBAClass(const char *Name, unsigned char Red, unsigned char Green,
                              unsigned char Blue, VrnDspDbObjectClass *OwnerObject = nullptr);
    VrnDspAnimatableRGBAClass(const VrnDspAnimDescriptor &Descriptor, unsigned char Red,
                              unsigned char Green, unsigned char Blue,
                              VrnDspDbObjectClass *OwnerObject);
    // Animated: each channel is 255 times the curve's coordinate, truncated,
    // clamped to 0..255; alpha 0 and the set flag 1 whatever is stored.
    VrnDspRGBColorStruct GetValue() const;
    VrnDspRGBColorStruct GetValueAt(double Time) const;
    // Red, green, blue and alpha from the colour; the set flag is kept. The
    // toolkit colour's form is defined beside the widgets (VrnDspAnimatableWx).
    void SetColour(unsigned char RedValue, unsigned char GreenValue, unsigned char BlueValue,
                   unsigned char AlphaValue);
    void SetColour(const wxColour &Colour);
    VPObjectStruct *ToObject() const override;
    bool SetFromObject(const VPObjectStruct *Object) override;

    unsigned char Red;
    unsigned char Green;
    unsigned char Blue;
    unsigned char Alpha;
    unsigned char IsSet;
};

class VrnDspAnimatableVecClass : public VrnDspAnimatableObjectClass
{
  public:
    explicit VrnDspAnimatableVecClass(const char *Name, VrnDspDbObjectClass *OwnerObject = nullptr);
    // Index 0 to 2; others are ignored.
    void SetCoord(int Index, double Value);
    VPObjectStruct *ToObject() const override;

    double Coord[3];
};

class VrnDspAnimatableQuatClass : public VrnDspAnimatableObjectClass
{
  public:
    explicit VrnDspAnimatableQuatClass(const char *Name,
                                       VrnDspDbObjectClass *OwnerObject = nullptr);
    // Index 0 to 3; others are ignored.
    void SetCoord(int Index, double Value);
    VPObjectStruct *ToObject() const override;

    double Coord[4];
};

#endif
