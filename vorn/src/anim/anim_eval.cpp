// Evaluation of an object's animation at a time: in place (attributes 8 and
// 66) or as a placed copy.
#include "anim/anim_channels.h"
#include "geom.h"
#include "anim/anim_settings.h"
#include "common/exception_guard.h"

namespace {

using namespace vorn::anim;

// The matrix an object gets: its own channels' and, when Parent is given, the
// parent's after it (Own * Parent). False when neither exists.
bool ComposedMatrix(const ChannelValues &Values, bool HasChannels, VornHmgnMatType *Parent,
                    VornHmgnMatType Mat)
{
    // An object whose only channel is visibility has channels but no transform, so it yields no
    // matrix of its own.
    const bool own = HasChannels && Values.HasTransform();
    if (own)
        ChannelMatrix(Values, Mat);
    if (Parent == nullptr)
        return own;
    // Points are row vectors, so the own matrix stands on the left and acts first: with an own
    // move of 1 in x and a parent scale of 2, the origin lands at 2, not 1.
    if (own)
        MatMultTwo4by4(Mat, Mat, *Parent);
    else
        MatCopy(Mat, *Parent);
    return true;
}

template <typename Visit> void ForEachMember(VPObjectStruct *ListObj, Visit visit)
{
    for (int i = 0; VPObjectStruct *member = VPListObjectGet(ListObj, i); ++i)
        visit(member);
}

void EvalInPlace(VPObjectStruct *Obj, double Time, VornHmgnMatType *Parent, bool Compose,
                 int Depth)
{
    if (Depth > kMaxListDepth)
        return;
    ChannelValues values;
    const bool hasChannels = EvalChannels(Obj, Time, values);
    VornHmgnMatType mat;
    // Without Compose the parent is withheld, and an object gets only the matrix of its own
    // channels.
    const bool hasMatrix = ComposedMatrix(values, hasChannels, Compose ? Parent : nullptr, mat);
    if (hasMatrix)
        AttrIDSetObjectObjAttrib(Obj, GM_ANIM_ATTR_MATRIX, VPGenMATObject(mat), FALSE);
    if (hasChannels && values.HasVisible)
        AttrIDSetObjectRealAttrib(Obj, GM_ANIM_ATTR_VISIBLE, values.Visible);
    if (!VP_IS_OLST_OBJ(Obj))
        return;
    // When composing, mat already includes the ancestors, so it replaces Parent for the members.
    // It lives in this frame, which outlasts the recursion below.
    VornHmgnMatType *passed = hasMatrix ? &mat : Parent;
    ForEachMember(Obj, [&](VPObjectStruct *Member) {
        EvalInPlace(Member, Time, passed, Compose, Depth + 1);
    });
}

// Moves the geometry of a copy to where its animation puts it at Time.
void PlaceCopy(VPObjectStruct *Obj, double Time, VornHmgnMatType *Parent, int Depth)
{
    if (Depth > kMaxListDepth)
        return;
    ChannelValues values;
    const bool hasChannels = EvalChannels(Obj, Time, values);
    VornHmgnMatType mat;
    const bool hasMatrix = ComposedMatrix(values, hasChannels, Parent, mat);
    // The curves are dropped only after EvalChannels has read them. Left on the copy, they would
    // let a later evaluation animate the already placed geometry again.
    AttrIDFreeObjectAttribute(Obj, GM_ANIM_ATTR_CURVES);
    AttrIDFreeObjectAttribute(Obj, GM_ANIM_ATTR_MATRIX);
    if (hasChannels && values.HasVisible)
        AttrIDSetObjectRealAttrib(Obj, GM_ANIM_ATTR_VISIBLE, values.Visible);
    // A list only hands its matrix down; geometry is transformed at the leaves by the full
    // product. With a list moved by 1 and its leaf by 2, the leaf moves once, by 3.
    if (VP_IS_OLST_OBJ(Obj)) {
        VornHmgnMatType *passed = hasMatrix ? &mat : Parent;
        ForEachMember(Obj, [&](VPObjectStruct *Member) {
            PlaceCopy(Member, Time, passed, Depth + 1);
        });
    } else if (hasMatrix) {
        GMTransformObjectInPlace(Obj, mat);
    }
}

} // namespace

extern "C" {

VornBType GMAnimEvalAnimation(double Time, VPObjectStruct *Obj)
try {
    if (Obj == nullptr) {
        VornFatalError("GMAnimEvalAnimation: no object to animate\n");
        return FALSE;
    }
    EvalInPlace(Obj, Time, nullptr, vorn::anim::ReverseHierarchyMatProd(), 0);
    return TRUE;
} catch (...) {
    // Exceptions end here because they must not cross the C interface; the empty braces return
    // FALSE.
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *GMAnimEvalObjAtTime(double Time, const VPObjectStruct *Obj)
try {
    if (Obj == nullptr) {
        VornFatalError("GMAnimEvalObjAtTime: no object to animate\n");
        return nullptr;
    }
    VPObjectStruct *copy = VPCopyObject(nullptr, Obj, TRUE);
    if (copy == nullptr)
        return nullptr;
    copy->Pnext = nullptr;
    // Parent matrices are composed here whatever GMAnimSetReverseHierarchyMatProd was given, since
    // PlaceCopy does not consult that setting.
    PlaceCopy(copy, Time, nullptr, 0);
    return copy;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
