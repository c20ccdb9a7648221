// The animation curves an object carries and their values at a time, shared
// by the evaluation, the time scan and the retiming.
#ifndef VORN_ANIM_ANIM_CHANNELS_H
#define VORN_ANIM_ANIM_CHANNELS_H

#include "anim.h"

namespace vorn::anim {

// Deeper nesting can only be a list that holds itself.
constexpr int kMaxListDepth = 10000;

// Calls visit(curveObject) for every curve object Holder stands for: Holder
// itself when it is a curve, else the curves of the list it is (at any depth).
template <typename Visit> void ForEachCurveIn(const VPObjectStruct *Holder, Visit visit, int Depth)
{
    if (Holder == nullptr || Depth > kMaxListDepth)
        return;
    if (VP_IS_CRV_OBJ(Holder) && Holder->U.Crvs != nullptr) {
        visit(Holder);
        return;
    }
    if (!VP_IS_OLST_OBJ(Holder))
        return;
    for (int i = 0; const VPObjectStruct *member = VPListObjectGet(Holder, i); ++i)
        ForEachCurveIn(member, visit, Depth + 1);
}

// The same for the object held by attribute Id of Obj.
template <typename Visit>
void ForEachAnimCurve(const VPObjectStruct *Obj, VornAttrIDType Id, Visit visit)
{
    ForEachCurveIn(AttrIDGetObjectObjAttrib(Obj, Id), visit, 0);
}

// The values of an object's channels at one time; a flag per channel found.
struct ChannelValues {
    bool HasRot[3] = {false, false, false};
    bool HasQuat = false, HasScale = false, HasMove = false, HasVisible = false;
    double RotDegrees[3] = {0.0, 0.0, 0.0};
    double Quat[4] = {0.0, 0.0, 0.0, 1.0}; // x, y, z, w
    double Scale[3] = {1.0, 1.0, 1.0};
    double Move[3] = {0.0, 0.0, 0.0};
    double Visible = 1.0;

    bool HasTransform() const
    {
        return HasRot[0] || HasRot[1] || HasRot[2] || HasQuat || HasScale || HasMove;
    }
};

// The Euclidean coordinates (divided by the weight) of Crv at Time clamped to
// its domain, at most CAGD_MAX_PT_COORD of them; their number, 0 on failure.
int EvalClamped(const CagdCrvStruct *Crv, double Time, double Coords[CAGD_MAX_PT_COORD]);

// Reads every channel of Obj's attribute 188 at Time; false when Obj has none.
bool EvalChannels(const VPObjectStruct *Obj, double Time, ChannelValues &Values);

// The composition documented in anim.h (the unit matrix without channels).
void ChannelMatrix(const ChannelValues &Values, VornHmgnMatType Mat);

} // namespace vorn::anim

#endif
