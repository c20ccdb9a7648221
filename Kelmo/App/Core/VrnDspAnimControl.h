// The frame's animation state record and the playback decisions that need no
// window: its two sets of defaults, the timing an object's animation
// attribute (kernel string attribute 300) or its curves give, the time of a
// slider fraction, the clean-up after playback ends, and which object the
// animation manager shows for the selection.
#ifndef VRN_DSP_ANIM_CONTROL_H
#define VRN_DSP_ANIM_CONTROL_H

#include <cstddef>
#include <cstdint>
#include <string>

class VrnDBClass;
class VrnDspDbObjectClass;
class VrnDspDbObjectSceneClass;

// The kernel string attribute that carries an object's playback timing:
// "TMin, TMax, Dt, SingleStep, RealTime, Backward, Fast, TwoWays, Loop, RepeatCount".
inline constexpr int kVrnDspAnimAttribute = 300;
// The attributes the kernel's animation evaluation leaves on objects: the
// evaluated matrix and the evaluated visibility.
inline constexpr int kVrnDspAnimMatrixAttribute = 8;
inline constexpr int kVrnDspAnimVisibleAttribute = 66;

// Made with the defaults of a fresh record (Dt 0.001, stopped);
// VrnDspSetPlayDefaults gives those of a prepared playback.
struct VrnDspAnimStateStruct {
    double TMin = 0.0;
    double TMax = 1.0;
    double Dt = 0.001;
    double T = 0.0;
    // Six consecutive flag bytes; the animation panel's step mode writes
    // SingleStep and RealTime together as one 16-bit word (VrnDspSetStepMode).
    uint8_t SingleStep = 0;
    uint8_t RealTime = 0;
    uint8_t Backward = 0;
    uint8_t Fast = 0; // steps ten times as large
    uint8_t TwoWays = 0;
    uint8_t Loop = 0;
    std::string ImagePrefix;    // per-frame images; empty for none
    std::string GeometryPrefix; // per-frame geometry files; empty for none
    std::string MovieName;      // the movie of a recording; empty for none
    int32_t FrameCounter = 1;
    int32_t RepeatCount = 1;
    uint8_t Stopped = 1;
};
static_assert(offsetof(VrnDspAnimStateStruct, Loop) == offsetof(VrnDspAnimStateStruct, SingleStep) + 5,
              "the flag bytes are consecutive");

// The step mode word of the animation panel: 0 neither, 1 single step, 256 real time.
inline constexpr int kVrnDspStepModeSingle = 1;
inline constexpr int kVrnDspStepModeRealTime = 256;
void VrnDspSetStepMode(VrnDspAnimStateStruct &State, int Word);
int VrnDspStepMode(const VrnDspAnimStateStruct &State);

// The defaults of a prepared playback: 0..1, Dt 0.002, real time, one play,
// T at the start. Prefixes, movie and frame counter stay.
void VrnDspSetPlayDefaults(VrnDspAnimStateStruct &State);

// Reads an animation attribute's ten values into State (T set to TMin, each
// flag 1 when its value is not 0). False, State unchanged, when the text is
// null or fewer than ten values read.
bool VrnDspReadAnimAttribute(const char *Text, VrnDspAnimStateStruct &State);

// Prepares State for playing Object (null: the scene): the play defaults,
// then the timing of the object's animation attribute when it has a complete
// one; else the animation time range of its subtree; else, when the kernel's
// search over its curves finds all of start, end and step, those. T := TMin.
void VrnDspPrepareAnimState(VrnDspAnimStateStruct &State, VrnDspDbObjectClass *Object);

// The span of the animations of the scene's objects: the smallest start and
// the largest end the kernel finds in their curves; 0..1 when the scene has
// no objects or either end is not found.
void VrnDspSceneAnimTimeRange(VrnDspDbObjectSceneClass *Scene, double *TMin, double *TMax);

// The time at fraction X of the range (0 the start, 1 the end).
double VrnDspAnimTimeAt(const VrnDspAnimStateStruct &State, double X);

// Frees the attributes the animation evaluation left (matrix and visibility)
// on the scene's geometry root and on every object below it.
void VrnDspFreeAnimEvalAttributes(VrnDspDbObjectSceneClass *Scene);

// The object whose animations the manager shows for the selection: the
// highlighted object when it is geometry; without one, the only selected
// object when it is geometry; else HierarchySelection (the first selected
// item of the hierarchy window) when it is geometry; else the active scene's
// only geometry object. Null when none applies.
VrnDspDbObjectClass *VrnDspAnimManagerObject(VrnDBClass &Db, VrnDspDbObjectClass *HierarchySelection);

inline constexpr const char *kVrnDspNoAnimManagerObject =
    "Please select single geometry object to view its animations.\n";
inline constexpr const char *kVrnDspAnimMngrOglPropsTitle =
    "Animations Manager for Current Scene (Window Display Properties view mode)";
inline constexpr const char *kVrnDspAnimMngrAllObjectsTitle =
    "Animations Manager for Current Scene (All Objects view mode)";
// The title of the single-object manager of an object with that display name.
std::string VrnDspAnimMngrSingleObjectTitle(const std::string &DisplayName);

#endif
