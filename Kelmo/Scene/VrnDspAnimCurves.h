// Key frames and the animation curves built from them: one kernel B-spline
// curve over time per channel (three Euler rotations or one quaternion, the
// translation, the uniform scale), which the kernel's animation evaluation
// plays from the object they are stored on.
#ifndef VRN_DSP_ANIM_CURVES_H
#define VRN_DSP_ANIM_CURVES_H

#include <array>
#include <memory>
#include <vector>

struct VPObjectStruct;
class VrnDspDbObjectClass;

// One key frame, 13 doubles: rotation about x, y, z in degrees, translation,
// uniform scale, four reserved zeros, one reserved 1.0, time.
struct VrnDspAnimKeyFrameStruct {
    double RotX = 0.0, RotY = 0.0, RotZ = 0.0;
    double MoveX = 0.0, MoveY = 0.0, MoveZ = 0.0;
    double Scale = 1.0;
    double Reserved[4] = {0.0, 0.0, 0.0, 0.0};
    double ReservedOne = 1.0;
    double Time = 0.0;
};
static_assert(sizeof(VrnDspAnimKeyFrameStruct) == 13 * sizeof(double));

// The channels, in the order of the curve set.
enum VrnDspAnimChannel : int {
    kVrnDspChannelRotX = 0,
    kVrnDspChannelRotY,
    kVrnDspChannelRotZ,
    kVrnDspChannelMove,
    kVrnDspChannelScale,
    kVrnDspChannelQuaternion,
    kVrnDspChannelVisible,
    kVrnDspChannelCount
};
// The curve objects' names, by channel.
extern const char *const kVrnDspAnimChannelNames[kVrnDspChannelCount];

// The attribute of the channel curves on an animated object's kernel object.
inline constexpr int kVrnDspAttrAnimCurves = 188;

// A set of channel curves; each entry a curve object or null when the channel
// is absent. The set owns its curve objects.
struct VrnDspAnimCurvesStruct {
    VrnDspAnimCurvesStruct() { Curves.fill(nullptr); }
    ~VrnDspAnimCurvesStruct();
    VrnDspAnimCurvesStruct(const VrnDspAnimCurvesStruct &) = delete;
    VrnDspAnimCurvesStruct &operator=(const VrnDspAnimCurvesStruct &) = delete;
    std::array<VPObjectStruct *, kVrnDspChannelCount> Curves;
};

// The channel curves of Keys (sorted by time): a channel exists when some
// key frame leaves its neutral value by 1e-5 or more; with Quaternion any
// rotation goes into one quaternion channel. Order 2 when Linear (each
// channel passes through every key frame), else order 3 fitted by least
// squares. Null for fewer than two key frames.
std::unique_ptr<VrnDspAnimCurvesStruct> VrnDspAnimBuildCurves(
    const std::vector<VrnDspAnimKeyFrameStruct> &Keys, bool Linear, bool Quaternion);
// Copies of the set's curves become Object's curve attribute; an empty set
// leaves the attribute as it was.
void VrnDspAnimStoreCurves(VrnDspDbObjectClass *Object, const VrnDspAnimCurvesStruct &Set);
// The unit quaternion (x, y, z, w) of the rotation RotX(X) * RotY(Y) * RotZ(Z)
// (degrees), as the kernel's animation evaluation turns it back into a matrix.
void VrnDspAnimQuatOfAngles(double X, double Y, double Z, double Quat[4]);

#endif
