/*
 * Holds the window-independent side of animation playback: it fills a caller's state record,
 * converts between its fields and other forms, and picks the object to show.
 * VrnDspPrepareAnimState ties the first part together by setting the play defaults and then
 * overriding the timing from the best source the object offers. The file keeps no state of its
 * own; results go into the record or the out parameters. Time ranges found by the kernel start
 * from infinite values, which double as the mark for "not found".
 */
#include "VrnDspAnimControl.h"

#include <cstdio>

#include "VrnDB.h"
#include "VrnDspDbSceneObject.h"
#include "anim.h"
#include "attr.h"
#include "misc.h"
#include "vp.h"

namespace
{

uint8_t Flag(int Value)
{
    return Value != 0 ? 1 : 0;
}

bool IsGeometry(const VrnDspDbObjectClass *Object)
{
    return Object != nullptr && Object->Kind == kVrnDspDbKindGeometry;
}

void FreeEvalAttributes(VPObjectStruct *Object)
{
    if (Object == nullptr)
        return;
    // The address of the list is passed, so the head can change when the freed attribute was the
    // first one.
    AttrIDFreeOneAttribute(&Object->Attr, kVrnDspAnimMatrixAttribute);
    AttrIDFreeOneAttribute(&Object->Attr, kVrnDspAnimVisibleAttribute);
}

void FreeEvalAttributesCB(VrnDspDbObjectClass *Object, void *)
{
    FreeEvalAttributes(Object->KernelObj);
}

} // namespace

void VrnDspSetStepMode(VrnDspAnimStateStruct &State, int Word)
{
    // The low byte is the single step flag and the next byte real time: 256 gives SingleStep 0 and
    // RealTime 1, and 1 gives the reverse. VrnDspStepMode packs them back the same way.
    State.SingleStep = static_cast<uint8_t>(Word & 0xff);
    State.RealTime = static_cast<uint8_t>((Word >> 8) & 0xff);
}

int VrnDspStepMode(const VrnDspAnimStateStruct &State)
{
    return State.SingleStep | (State.RealTime << 8);
}

void VrnDspSetPlayDefaults(VrnDspAnimStateStruct &State)
{
    State.TMin = 0.0;
    State.TMax = 1.0;
    State.Dt = 0.002;
    State.T = State.TMin;
    State.SingleStep = 0;
    State.RealTime = 1;
    State.Backward = 0;
    State.Fast = 0;
    State.TwoWays = 0;
    State.Loop = 0;
    State.RepeatCount = 1;
}

bool VrnDspReadAnimAttribute(const char *Text, VrnDspAnimStateStruct &State)
{
    if (Text == nullptr)
        return false;
    double tMin = 0.0, tMax = 0.0, dt = 0.0;
    int singleStep = 0, realTime = 0, backward = 0, fast = 0, twoWays = 0, loop = 0, repeat = 0;
    // Values are read into locals and copied only when all ten converted, so a text that breaks
    // off after the ninth leaves State alone. Anything after the tenth value is ignored.
    if (std::sscanf(Text, "%lf, %lf, %lf, %d, %d, %d, %d, %d, %d, %d", &tMin, &tMax, &dt,
                    &singleStep, &realTime, &backward, &fast, &twoWays, &loop, &repeat) != 10)
        return false;
    State.TMin = tMin;
    State.TMax = tMax;
    State.Dt = dt;
    State.T = tMin;
    State.SingleStep = Flag(singleStep);
    State.RealTime = Flag(realTime);
    State.Backward = Flag(backward);
    State.Fast = Flag(fast);
    State.TwoWays = Flag(twoWays);
    State.Loop = Flag(loop);
    // Unlike the flags, the count is stored as read, including zero or a negative number.
    State.RepeatCount = repeat;
    return true;
}

void VrnDspPrepareAnimState(VrnDspAnimStateStruct &State, VrnDspDbObjectClass *Object)
{
    VrnDspSetPlayDefaults(State);
    // The attribute is read as part of this condition: on success State is already filled and the
    // fallbacks are skipped. A null object also skips them and keeps the defaults.
    if (Object != nullptr && Object->KernelObj != nullptr &&
        !VrnDspReadAnimAttribute(
            AttrIDGetStrAttrib(Object->KernelObj->Attr, kVrnDspAnimAttribute), State)) {
        double start = 0.0, end = 0.0;
        // This source gives no step, so Dt stays at the default 0.002.
        if (Object->GetAnimationTimeRange(&start, &end)) {
            State.TMin = start;
            State.TMax = end;
        } else {
            // The search only lowers the start and the step and raises the
            // end, so they start at the far ends: a value still there was
            // not found.
            double tMin = VORN_INFINITY, tMax = -VORN_INFINITY, dt = VORN_INFINITY;
            GMAnimFindAnimationTime(Object->KernelObj, &tMin, &tMax, &dt);
            // All three must be found. A start and an end without a step are dropped together,
            // leaving 0 to 1 with step 0.002.
            if (tMin != VORN_INFINITY && tMax != -VORN_INFINITY && dt != VORN_INFINITY) {
                State.TMin = tMin;
                State.TMax = tMax;
                State.Dt = dt;
            }
        }
    }
    // Needed again because the fallbacks may have moved TMin after the defaults set T.
    State.T = State.TMin;
}

void VrnDspSceneAnimTimeRange(VrnDspDbObjectSceneClass *Scene, double *TMin, double *TMax)
{
    // The same variables go through every child, so the range grows as it goes: curves over 0.5 to
    // 2 and 1 to 3 give 0.5 to 3. The step is collected because the search asks for it, and is not
    // used.
    double start = VORN_INFINITY, end = -VORN_INFINITY, step = VORN_INFINITY;
    if (Scene != nullptr && Scene->GeomRoot != nullptr)
        for (VrnDspDbObjectClass *object : Scene->GeomRoot->Children)
            if (object->KernelObj != nullptr)
                GMAnimFindAnimationTime(object->KernelObj, &start, &end, &step);
    const bool found = start != VORN_INFINITY && end != -VORN_INFINITY;
    *TMin = found ? start : 0.0;
    *TMax = found ? end : 1.0;
}

double VrnDspAnimTimeAt(const VrnDspAnimStateStruct &State, double X)
{
    // X is not clamped: for a range of 2 to 6, 0.25 gives 3 and 1.5 gives 8, past the end.
    return State.TMin + X * (State.TMax - State.TMin);
}

void VrnDspFreeAnimEvalAttributes(VrnDspDbObjectSceneClass *Scene)
{
    if (Scene == nullptr || Scene->GeomRoot == nullptr)
        return;
    // The root is handled by itself because the walk below starts at its children.
    FreeEvalAttributes(Scene->GeomRoot->KernelObj);
    for (VrnDspDbObjectClass *object : Scene->GeomRoot->Children)
        VrnDspDbForEachObject(object, &FreeEvalAttributesCB, nullptr, false);
}

VrnDspDbObjectClass *VrnDspAnimManagerObject(VrnDBClass &Db, VrnDspDbObjectClass *HierarchySelection)
{
    // A highlighted object that is not geometry rules out the selected objects too; the choice
    // then moves straight on to the hierarchy selection.
    if (Db.HighlightedObject != nullptr) {
        if (IsGeometry(Db.HighlightedObject))
            return Db.HighlightedObject;
    } else {
        const VrnDspDbObjectList &selected = Db.GetSelectedObjects();
        if (selected.size() == 1 && IsGeometry(selected.front()))
            return selected.front();
    }
    if (IsGeometry(HierarchySelection))
        return HierarchySelection;
    VrnDspDbObjectSceneClass *scene = Db.GetActiveScene();
    // With two or more children the choice would be ambiguous, so the scene offers an object only
    // when it has exactly one.
    if (scene != nullptr && scene->GeomRoot != nullptr && scene->GeomRoot->Children.size() == 1 &&
        IsGeometry(scene->GeomRoot->Children.front()))
        return scene->GeomRoot->Children.front();
    return nullptr;
}

std::string VrnDspAnimMngrSingleObjectTitle(const std::string &DisplayName)
{
    // The root's display name is matched literally and gets the global title; an object called
    // "Cube" gives "Animations Manager for Cube (Single Object view mode)".
    const std::string subject =
        DisplayName == "GeomRoot" ? "Global Animations Manager" : "Animations Manager for " + DisplayName;
    return subject + " (Single Object view mode)";
}
