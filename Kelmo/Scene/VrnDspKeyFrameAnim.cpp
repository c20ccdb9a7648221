/*
 * Keeps the key frames of an object's animation sorted by time, with one ghost object per key
 * frame placed where that frame puts it. The two lists run in parallel, so they are changed
 * together at the same index. Adding, removing or re-reading a key frame refreshes the panel and
 * rebuilds the curves, except for quiet additions; ShowGhosts has to run before the path can be
 * drawn. Ghosts move between the animation and the database's temporary display list, and the set
 * of shown ones decides which the destructor deletes.
 */
#include "VrnDspKeyFrameAnim.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "VrnDB.h"
#include "VrnDspLog.h"
#include "VrnDspPickIndex.h"
#include "VrnDspSceneHooks.h"
#include "attr.h"
#include "geom.h"
#include "vp.h"

namespace
{

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kRadiansToDegrees = 57.29577951308232;
constexpr double kInfinity = 2.3197171528332553e25;

void CopyMatrix(VornHmgnMatType To, const VornHmgnMatType From)
{
    std::memcpy(To, From, sizeof(VornHmgnMatType));
}

// Every field but the last reserved one, as an array of 12 (the time last).
template <typename Op>
void ForEachBlendedField(VrnDspAnimKeyFrameStruct &Out, const VrnDspAnimKeyFrameStruct &A,
                         const VrnDspAnimKeyFrameStruct &B, Op Blend)
{
    double *out[] = {&Out.RotX,       &Out.RotY,       &Out.RotZ,       &Out.MoveX,
                     &Out.MoveY,      &Out.MoveZ,      &Out.Scale,      &Out.Reserved[0],
                     &Out.Reserved[1], &Out.Reserved[2], &Out.Reserved[3], &Out.Time};
    // A and B are read in full before anything is written, so Out may be one of them. The three
    // lists must name the fields in the same order.
    const double a[] = {A.RotX,        A.RotY,        A.RotZ,        A.MoveX,
                        A.MoveY,       A.MoveZ,       A.Scale,       A.Reserved[0],
                        A.Reserved[1], A.Reserved[2], A.Reserved[3], A.Time};
    const double b[] = {B.RotX,        B.RotY,        B.RotZ,        B.MoveX,
                        B.MoveY,       B.MoveZ,       B.Scale,       B.Reserved[0],
                        B.Reserved[1], B.Reserved[2], B.Reserved[3], B.Time};
    for (size_t i = 0; i < std::size(out); i++)
        *out[i] = Blend(a[i], b[i]);
}

VrnDBClass *Database()
{
    return VrnDspGetDB();
}


} // namespace

VrnDspKeyFrameAnimClass::VrnDspKeyFrameAnimClass(const char *Name, VrnDspDbObjectClass *Owner)
    : AnimName(Name != nullptr ? Name : ""), OwnerObject(Owner)
{
    MatGenUnitMat(OwnerMatrix);
    if (Owner != nullptr)
        Owner->GetWorldMatrix(OwnerMatrix);
}

VrnDspKeyFrameAnimClass::~VrnDspKeyFrameAnimClass()
{
    // A shown ghost belongs to the display list (which may be gone already);
    // the others are ours.
    for (VrnDspDbObjectClass *ghost : Ghosts)
        if (Shown.count(ghost) == 0)
            delete ghost;
}

void VrnDspKeyFrameAnimClass::ShowInDisplayList(VrnDspDbObjectClass *Ghost)
{
    VrnDBClass *db = Database();
    // Without a database the ghost stays out of Shown, so the destructor still deletes it. One
    // already shown must not be given a second owner.
    if (db == nullptr || Shown.count(Ghost) != 0)
        return;
    db->AddTempDisplayObject(std::unique_ptr<VrnDspDbObjectClass>(Ghost));
    Shown.insert(Ghost);
}

VrnDspDbObjectClass *VrnDspKeyFrameAnimClass::Ghost(int Index) const
{
    return Index >= 0 && Index < Count() ? Ghosts[static_cast<size_t>(Index)] : nullptr;
}

int VrnDspKeyFrameAnimClass::GhostIndex(const VrnDspDbObjectClass *Ghost) const
{
    const auto found = std::find(Ghosts.begin(), Ghosts.end(), Ghost);
    return found == Ghosts.end() ? -1 : static_cast<int>(found - Ghosts.begin());
}

bool VrnDspKeyFrameAnimClass::HasKeyFrameAt(const VrnDspAnimKeyFrameStruct &Key) const
{
    // Times are compared exactly, so 1.0 and 1.0001 count as two key frames.
    return std::any_of(Keys.begin(), Keys.end(),
                       [&](const VrnDspAnimKeyFrameStruct &K) { return K.Time == Key.Time; });
}

// A caller that passes a ghost keeps responsibility for it when the time is refused, since neither
// list has taken it.
void VrnDspKeyFrameAnimClass::AddKeyFrame(const VrnDspAnimKeyFrameStruct &Key,
                                          VrnDspDbObjectClass *Ghost, bool Quiet)
{
    if (HasKeyFrameAt(Key)) {
        KelmoLogErrPrintf("Key frame already defined for time=%lf.\n", Key.Time);
        return;
    }
    const bool made = Ghost == nullptr;
    if (made) {
        if (OwnerObject == nullptr)
            return;
        Ghost = OwnerObject->Clone();
        // A ghost stands alone: its matrix is the key frame's, not composed
        // with the owner's parents.
        Ghost->Parent = nullptr;
        Ghost->SetRootRecursive(Ghost);
    }
    VrnDspAnimPlaceObjectAtKeyFrame(Ghost, Key);
    // Finds the first later key: with times 0, 1 and 2, a key at 1.5 goes to index 2, and one
    // later than all goes to the end.
    const auto at = std::find_if(Keys.begin(), Keys.end(), [&](const VrnDspAnimKeyFrameStruct &K) {
        return K.Time > Key.Time;
    });
    // Taken before the insertion, which may invalidate the iterator, and used for both lists.
    const auto index = at - Keys.begin();
    Keys.insert(at, Key);
    Ghosts.insert(Ghosts.begin() + index, Ghost);
    // A copy made quietly is not in Shown and so still belongs to the animation.
    if (Quiet)
        return;
    // A ghost passed in is not shown here; one that ReplaceKeyFrame hands over has kept its place
    // in the display list if it was shown.
    if (made)
        ShowInDisplayList(Ghost);
    RefreshListPanel();
    UpdateCurves();
    if (made)
        KelmoLogInfoPrintf("Key frame added to new animation at time %lf.\n", Key.Time);
}

// Removes and adds again, so a changed time moves the key frame to its new place. Key must not
// refer into KeyFrames(), as the removal shifts those elements before Key is read.
bool VrnDspKeyFrameAnimClass::ReplaceKeyFrame(int Index, const VrnDspAnimKeyFrameStruct &Key)
{
    if (Index < 0 || Index >= Count())
        return false;
    // Checked before the removal, so a refused key leaves the old one in place; keeping the same
    // time is no clash.
    if (Key.Time != Keys[static_cast<size_t>(Index)].Time && HasKeyFrameAt(Key)) {
        KelmoLogErrPrintf("Key frame already defined for time=%lf.\n", Key.Time);
        return false;
    }
    VrnDspDbObjectClass *ghost = RemoveKeyFrame(Index, false);
    AddKeyFrame(Key, ghost, false);
    return true;
}

VrnDspDbObjectClass *VrnDspKeyFrameAnimClass::RemoveKeyFrame(int Index, bool Release)
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    VrnDspDbObjectClass *ghost = Ghosts[static_cast<size_t>(Index)];
    Ghosts.erase(Ghosts.begin() + Index);
    Keys.erase(Keys.begin() + Index);
    // With Release the display list gives up the ghost without deleting it, and its address leaves
    // Shown so that a later object at the same address is not taken for a shown one.
    if (ghost != nullptr && Release) {
        VrnDspGetModelerHooks().RemoveModelingListXform(ghost->KernelObj);
        if (VrnDBClass *db = Database())
            VrnDspReleaseTempDisplayObject(*db, ghost);
        Shown.erase(ghost);
    }
    RefreshListPanel();
    UpdateCurves();
    return ghost;
}

bool VrnDspKeyFrameAnimClass::RebuildCurves()
{
    const std::unique_ptr<VrnDspAnimCurvesStruct> curves =
        VrnDspAnimBuildCurves(Keys, Linear, Quaternion);
    return ApplyCurves(curves.get());
}

void VrnDspKeyFrameAnimClass::UpdateCurves()
{
    std::unique_ptr<VrnDspAnimCurvesStruct> curves = VrnDspAnimBuildCurves(Keys, Linear, Quaternion);
    ApplyCurves(curves.get());
    VrnDBClass *db = Database();
    // The first entry of the display list, placed there by ShowGhosts, shows
    // the path of the translation.
    if (db == nullptr || db->TempDisplayObjects.empty() ||
        db->TempDisplayObjects.front().get() != PathEntry)
        return;
    // A reference to the slot itself, so a new path entry replaces the old one and stays first.
    std::unique_ptr<VrnDspDbObjectClass> &first = db->TempDisplayObjects.front();
    const VPObjectStruct *move =
        curves != nullptr ? curves->Curves[kVrnDspChannelMove] : nullptr;
    if (move != nullptr) {
        // A copy, so colouring the path leaves the curve alone and the entry can outlive the curve
        // set, which is freed on return.
        VPObjectStruct *path = VPCopyObject(nullptr, move, FALSE);
        AttrIDSetObjectRGBColor(path, 255, 0, 0);
        first = std::make_unique<VrnDspDbObjectClass>(path, kVrnDspDbKindGeometry, nullptr, false,
                                                      false);
        first->SyncPropsFromKernel(false, true);
        // The assignment deleted the old entry; without the new address the next update would not
        // recognise its path.
        PathEntry = first.get();
    } else {
        // The entry is hidden rather than removed, which keeps its place for the next path.
        first->SetVisible(0, false);
    }
    VrnDspGetFrameHooks().RefreshAllViews();
}

void VrnDspKeyFrameAnimClass::SetTimeDomain(double T0, double T1)
{
    const double tMin = Keys.empty() ? 0.0 : GetMinKeyTime();
    const double tMax = Keys.empty() ? 0.0 : GetMaxKeyTime();
    if (tMax - tMin == 0.0)
        return;
    // With times 2, 3 and 6 mapped onto 0 to 1, the results are 0, 0.25 and 1. T0 has to be below
    // T1 for the list to stay sorted.
    for (VrnDspAnimKeyFrameStruct &key : Keys)
        key.Time = (key.Time - tMin) / (tMax - tMin) * (T1 - T0) + T0;
    RefreshListPanel();
}

double VrnDspKeyFrameAnimClass::GetMinKeyTime() const
{
    if (Keys.empty())
        return 0.0;
    double t = kInfinity;
    for (const VrnDspAnimKeyFrameStruct &key : Keys)
        t = std::min(t, key.Time);
    return t;
}

double VrnDspKeyFrameAnimClass::GetMaxKeyTime() const
{
    if (Keys.empty())
        return 0.0;
    double t = -kInfinity;
    for (const VrnDspAnimKeyFrameStruct &key : Keys)
        t = std::max(t, key.Time);
    return t;
}

void VrnDspKeyFrameAnimClass::UpdateKeyFrameFromGhost(int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    // The time is not touched, so the key frame keeps its place in the order.
    VrnDspAnimKeyFrameFromObject(Ghosts[static_cast<size_t>(Index)], Keys[static_cast<size_t>(Index)]);
    RefreshListPanel();
    UpdateCurves();
}

void VrnDspKeyFrameAnimClass::UpdateKeyFrameFromGhostObject(const VrnDspDbObjectClass *Ghost)
{
    const int index = GhostIndex(Ghost);
    if (index >= 0)
        UpdateKeyFrameFromGhost(index);
}

void VrnDspKeyFrameAnimClass::ExtrapolateKeyFrame(VrnDspAnimKeyFrameStruct &Key) const
{
    if (Keys.empty())
        return;
    const VrnDspAnimKeyFrameStruct &last = Keys.back();
    if (Keys.size() == 1) {
        Key = last;
        Key.Time += 1.0;
        Key.MoveX += 1.0;
        return;
    }
    const VrnDspAnimKeyFrameStruct &previous = Keys[Keys.size() - 2];
    // Carries the last step on by one: times 1 and 3 give 5, and MoveX 4 and 10 give 16.
    ForEachBlendedField(Key, last, previous, [](double L, double P) { return 2.0 * L - P; });
}

void VrnDspKeyFrameAnimClass::MidKeyFrame(int Index, VrnDspAnimKeyFrameStruct &Key) const
{
    if (Index <= 0 || Index >= Count())
        return;
    // Angles are averaged as plain numbers: RotX 10 and 350 give 180, not 0.
    ForEachBlendedField(Key, Keys[static_cast<size_t>(Index - 1)], Keys[static_cast<size_t>(Index)],
                        [](double A, double B) { return (A + B) / 2.0; });
}

void VrnDspKeyFrameAnimClass::ShowGhosts()
{
    VrnDBClass *db = Database();
    if (db == nullptr)
        return;
    // The ghosts already shown are taken back first so that emptying the
    // list deletes only what is not ours.
    for (VrnDspDbObjectClass *ghost : Ghosts)
        VrnDspReleaseTempDisplayObject(*db, ghost);
    // No ghost is in the list at this point, so they all belong to the animation again.
    Shown.clear();
    db->TempDisplayObjects.clear();
    auto placeholder =
        std::make_unique<VrnDspDbObjectClass>(nullptr, kVrnDspDbKindGeometry, nullptr, false, false);
    // Read before the move empties the pointer. The placeholder is added ahead of the ghosts
    // because UpdateCurves looks for the path in the first entry.
    PathEntry = placeholder.get();
    db->AddTempDisplayObject(std::move(placeholder));
    for (VrnDspDbObjectClass *ghost : Ghosts)
        ShowInDisplayList(ghost);
}

void VrnDspKeyFrameAnimClass::RefreshListPanel()
{
    if (ListChanged)
        ListChanged();
}

void VrnDspAnimPlaceObjectAtKeyFrame(VrnDspDbObjectClass *Object, const VrnDspAnimKeyFrameStruct &Key)
{
    if (Object == nullptr)
        return;
    VornHmgnMatType m, step;
    // The factors are multiplied in one after another with the translation last, so rotation and
    // scale do not alter the move.
    MatGenMatRotX1(Key.RotX * kDegreesToRadians, m);
    MatGenMatRotY1(Key.RotY * kDegreesToRadians, step);
    MatMultTwo4by4(m, m, step);
    MatGenMatRotZ1(Key.RotZ * kDegreesToRadians, step);
    MatMultTwo4by4(m, m, step);
    MatGenMatUnifScale(Key.Scale, step);
    MatMultTwo4by4(m, m, step);
    MatGenMatTrans(Key.MoveX, Key.MoveY, Key.MoveZ, step);
    MatMultTwo4by4(m, m, step);
    CopyMatrix(Object->Matrix, m);
    VrnDspNoteSceneChange();
    Object->GetSetLstNeedsUpd(1);
}

void VrnDspAnimKeyFrameFromObject(const VrnDspDbObjectClass *Object, VrnDspAnimKeyFrameStruct &Key)
{
    if (Object == nullptr)
        return;
    VornHmgnMatType world, rotation;
    Object->GetWorldMatrix(world);
    // The rotation is split off first, so that scale does not enter the angles.
    MatRotateFactorMatrix(world, rotation);
    double angles[3];
    // When no angles can be found they become zero, while scale and translation are still read.
    if (GMQuatMatrixToAngles(rotation, angles)) {
        Key.RotX = angles[0] * kRadiansToDegrees;
        Key.RotY = angles[1] * kRadiansToDegrees;
        Key.RotZ = angles[2] * kRadiansToDegrees;
    } else {
        Key.RotX = Key.RotY = Key.RotZ = 0.0;
    }
    Key.Scale = MatScaleFactorMatrix(world);
    double move[3];
    MatTranslateFactorMatrix(world, move);
    Key.MoveX = move[0];
    Key.MoveY = move[1];
    Key.MoveZ = move[2];
    std::fill(std::begin(Key.Reserved), std::end(Key.Reserved), 0.0);
}

VrnDspDbObjectClass *VrnDspReleaseTempDisplayObject(VrnDBClass &Db, VrnDspDbObjectClass *Object)
{
    auto &list = Db.TempDisplayObjects;
    const auto found = std::find_if(list.begin(), list.end(),
                                    [Object](const auto &Owned) { return Owned.get() == Object; });
    if (found == list.end())
        return nullptr;
    // Ownership is given up before erase, which would otherwise delete the object.
    VrnDspDbObjectClass *released = found->release();
    list.erase(found);
    // The database must not keep pointing at an object the caller may delete.
    if (Db.HighlightedObject == released) {
        released->Highlighted = 0;
        Db.HighlightedObject = nullptr;
    }
    return released;
}

void VrnDspClearTempDisplayObjects()
{
    VrnDBClass *db = Database();
    if (db == nullptr)
        return;
    // The transforms are removed while the kernel objects still exist.
    for (const auto &object : db->TempDisplayObjects)
        if (object != nullptr && object->KernelObj != nullptr)
            VrnDspGetModelerHooks().RemoveModelingListXform(object->KernelObj);
    db->ClearTempDisplayObjects();
    // What the database kept (objects under transformation, the empty path
    // placeholder) goes too: the list is emptied.
    for (auto &object : db->TempDisplayObjects)
        if (object != nullptr && db->IsInTransformSet(object.get()))
            db->RemoveFromTransformSet(object.get());
    db->TempDisplayObjects.clear();
    VrnDspGetFrameHooks().RefreshAllViews();
}
