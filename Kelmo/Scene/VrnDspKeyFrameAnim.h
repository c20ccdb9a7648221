// Key-frame animation of one scene object: key frames (rotation, uniform
// scale and translation at a time) kept sorted by time, one ghost copy of the
// object per key frame placed where that key frame puts it, and the channel
// curves built from them, which are stored on the object so that playback
// moves it. GUI thread only.
//
// Ownership: the animation owns its ghosts until they are shown; a shown
// ghost belongs to the scene database's temporary-display list (which the
// views draw) and the animation keeps only its address. Destroying the
// animation deletes the ghosts that are not shown; emptying the display
// list (VrnDspClearTempDisplayObjects) deletes the shown ones, so the owner
// of an animation destroys it before it empties that list.
#ifndef VRN_DSP_KEY_FRAME_ANIM_H
#define VRN_DSP_KEY_FRAME_ANIM_H

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "VrnDspAnimCurves.h"
#include "VrnDspAnimatable.h"
#include "VrnDspDbObject.h"

class VrnDBClass;

// The attribute that holds an object's key frames: a list object
// "AnimKeyFrames" of numeric "KeyFrame" objects (the time) carrying the
// channel values as real attributes.
inline constexpr int kVrnDspAttrAnimKeys = 190;
inline constexpr const char *kVrnDspAnimKeysName = "AnimKeyFrames";

class VrnDspKeyFrameAnimClass
{
  public:
    // Name may be null. The owner is not owned; its world matrix is kept.
    VrnDspKeyFrameAnimClass(const char *Name, VrnDspDbObjectClass *Owner);
    ~VrnDspKeyFrameAnimClass();
    VrnDspKeyFrameAnimClass(const VrnDspKeyFrameAnimClass &) = delete;
    VrnDspKeyFrameAnimClass &operator=(const VrnDspKeyFrameAnimClass &) = delete;

    // Inserts Key in time order with Ghost (null: a copy of the owner is
    // made and shown). A time already present is refused with "Key frame
    // already defined for time=%lf.\n". Quiet adds without showing,
    // refreshing the list or rebuilding the curves.
    void AddKeyFrame(const VrnDspAnimKeyFrameStruct &Key, VrnDspDbObjectClass *Ghost, bool Quiet);
    // Key replaces key frame Index, keeping its ghost (placed anew). False
    // for an index outside the list, or (reported) when another key frame
    // has Key's time.
    bool ReplaceKeyFrame(int Index, const VrnDspAnimKeyFrameStruct &Key);
    // Removes key frame Index and its ghost, which is returned; with Release
    // the ghost also leaves the display list and the caller owns it, else it
    // stays shown. Null for an index outside the list.
    VrnDspDbObjectClass *RemoveKeyFrame(int Index, bool Release);
    // Rebuilds the channel curves, stores them on the owner (attribute 188)
    // with the channel properties, and shows the path of the translation in
    // red. When no curve results (fewer than two key frames, or none
    // leaving its neutral value) the channel properties go, and so does
    // attribute 188 when it came from key frames (the owner has stored key
    // frames, or this animation stored it): curves that no longer match the
    // key frames never play. Curves assigned without key frames stay.
    void UpdateCurves();
    // The same without the path; false when no curve resulted.
    bool RebuildCurves();
    // Remakes the seven channel properties from Set (null: none), copying
    // its curves; each is named after its channel, owned by the owner object
    // and this animation: ROT_X, ROT_Y, ROT_Z, SCL and VISIBLE reals without
    // a range, MOV_XYZ a vector, QUATERNION a quaternion.
    void SetCurves(const VrnDspAnimCurvesStruct *Set);
    // The property of a channel (VrnDspAnimChannel), or null.
    VrnDspAnimatableObjectClass *ChannelProperty(int Channel) const;
    // Maps the key times onto [T0, T1].
    void SetTimeDomain(double T0, double T1);
    bool HasKeyFrameAt(const VrnDspAnimKeyFrameStruct &Key) const;
    double GetMinKeyTime() const;
    double GetMaxKeyTime() const;
    // Key frame Index read back from its ghost's matrix; the list and the
    // curves follow.
    void UpdateKeyFrameFromGhost(int Index);
    void UpdateKeyFrameFromGhostObject(const VrnDspDbObjectClass *Ghost);
    // One step beyond the last key frame (at least one key frame needed):
    // with one, a copy at time + 1 moved by 1 along x; with more, every
    // field but the last reserved one extrapolated from the last two.
    void ExtrapolateKeyFrame(VrnDspAnimKeyFrameStruct &Key) const;
    // For 0 < Index < count: the mean of key frames Index - 1 and Index
    // (every field but the last reserved one); else Key is untouched.
    void MidKeyFrame(int Index, VrnDspAnimKeyFrameStruct &Key) const;
    // The display list becomes an empty placeholder (where the red path
    // goes) followed by the ghosts in key-frame order.
    void ShowGhosts();
    // The key-frame list that shows this animation reloads (set by its panel).
    void RefreshListPanel();
    std::function<void()> ListChanged;

    int Count() const { return static_cast<int>(Keys.size()); }
    const std::vector<VrnDspAnimKeyFrameStruct> &KeyFrames() const { return Keys; }
    VrnDspDbObjectClass *Ghost(int Index) const;
    int GhostIndex(const VrnDspDbObjectClass *Ghost) const;
    VrnDspDbObjectClass *Owner() const { return OwnerObject; }
    const std::string &Name() const { return AnimName; }

    bool Linear = false;
    bool Quaternion = true;

  private:
    std::string AnimName;
    VrnDspDbObjectClass *OwnerObject;
    VornHmgnMatType OwnerMatrix;
    std::vector<VrnDspAnimKeyFrameStruct> Keys;
    std::vector<VrnDspDbObjectClass *> Ghosts;
    // Stores or drops the rebuilt curves as UpdateCurves says; whether a
    // curve resulted.
    bool ApplyCurves(const VrnDspAnimCurvesStruct *Curves);
    std::array<std::unique_ptr<VrnDspAnimatableObjectClass>, kVrnDspChannelCount> Channels;
    bool StoredCurves = false; // attribute 188 of the owner came from here
    void ShowInDisplayList(VrnDspDbObjectClass *Ghost);
    // The ghosts the display list holds (and owns).
    std::set<const VrnDspDbObjectClass *> Shown;
    // The display-list entry that shows the path (compared only).
    const VrnDspDbObjectClass *PathEntry = nullptr;
};

// The key frame of Object's world matrix: rotation angles (degrees), uniform
// scale and translation; the reserved zeros are set, the last reserved value
// and the time are kept.
void VrnDspAnimKeyFrameFromObject(const VrnDspDbObjectClass *Object, VrnDspAnimKeyFrameStruct &Key);
// Object's own matrix becomes RotX * RotY * RotZ * Scale * Translate of Key.
void VrnDspAnimPlaceObjectAtKeyFrame(VrnDspDbObjectClass *Object, const VrnDspAnimKeyFrameStruct &Key);
// The key frames of Animation as Object's "AnimKeyFrames" attribute, and the
// curves rebuilt; a null animation removes the key frames and the curves.
void VrnDspAnimWriteKeyFrames(VrnDspDbObjectClass *Object, VrnDspKeyFrameAnimClass *Animation);
// A new animation ("transform") from Object's stored key frames; null when it
// has none, or (reported) when they are not a list or only one.
std::unique_ptr<VrnDspKeyFrameAnimClass> VrnDspAnimReadKeyFrames(VrnDspDbObjectClass *Object);
// Frees the attributes playback left (the evaluated matrix 8 and visibility
// 66) on Object's kernel object and on every object below it.
void VrnDspAnimClearObjectPlaybackState(VrnDspDbObjectClass *Object);
// Empties the scene database's temporary-display list, deleting what it held.
void VrnDspClearTempDisplayObjects();
// Takes Object out of the display list without deleting it: the caller owns
// it. Null when the list does not hold it.
VrnDspDbObjectClass *VrnDspReleaseTempDisplayObject(VrnDBClass &Db, VrnDspDbObjectClass *Object);

#endif
