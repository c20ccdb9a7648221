// Reading an object's animation channels at a time.
#include "anim/anim_channels.h"

#include <algorithm>

namespace vorn::anim {

namespace {

// Turns the curves held by an object's GM_ANIM_ATTR_CURVES attribute into one ChannelValues for a
// given time. EvalChannels visits the curves, lets ChannelOf pick the channel from the object's
// name, has EvalClamped compute the coordinates and passes them to Store, which fills the matching
// fields and raises their flag. Channels without a usable curve keep what the caller put there, so
// callers start from a fresh ChannelValues.
enum class Channel { RotX, RotY, RotZ, Quaternion, Scale, Move, Visible, Unknown };

Channel ChannelOf(const VPObjectStruct *CrvObj)
{
    struct NameRow {
        const char *Name;
        Channel Kind;
    };
    static const NameRow kNames[] = {
        {"ROT_X", Channel::RotX},         {"ROT_Y", Channel::RotY}, {"ROT_Z", Channel::RotZ},
        {"QUATERNION", Channel::Quaternion}, {"SCL", Channel::Scale},
        {"MOV_XYZ", Channel::Move},       {"VISIBLE", Channel::Visible},
    };
    const char *name = VPGetObjectName(CrvObj);
    for (const NameRow &row : kNames)
        if (VornStrICmp(name, row.Name) == 0)
            return row.Kind;
    return Channel::Unknown;
}

void Store(ChannelValues &Values, Channel Kind, const double *Coords, int NumCoords)
{
    switch (Kind) {
    case Channel::RotX:
    case Channel::RotY:
    case Channel::RotZ: {
        // The axis is the distance from RotX, so the three rotation enumerators must stay adjacent
        // and in this order; RotZ gives 2.
        const int axis = static_cast<int>(Kind) - static_cast<int>(Channel::RotX);
        Values.HasRot[axis] = true;
        Values.RotDegrees[axis] = Coords[0];
        break;
    }
    case Channel::Quaternion:
        Values.HasQuat = true;
        for (int i = 0; i < 4; ++i)
            Values.Quat[i] = i < NumCoords ? Coords[i] : 0.0;
        break;
    case Channel::Scale:
        Values.HasScale = true;
        // A curve with fewer than three coordinates scales uniformly by its first one.
        for (int i = 0; i < 3; ++i)
            Values.Scale[i] = NumCoords >= 3 ? Coords[i] : Coords[0];
        break;
    case Channel::Move:
        Values.HasMove = true;
        for (int i = 0; i < 3; ++i)
            Values.Move[i] = i < NumCoords ? Coords[i] : 0.0;
        break;
    case Channel::Visible:
        Values.HasVisible = true;
        Values.Visible = Coords[0];
        break;
    case Channel::Unknown:
        break;
    }
}

} // namespace

int EvalClamped(const CagdCrvStruct *Crv, double Time, double Coords[CAGD_MAX_PT_COORD])
{
    double tMin, tMax;
    if (!CagdCrvDomain(Crv, &tMin, &tMax))
        return 0;
    double point[CAGD_MAX_PT_SIZE];
    // Times outside the domain hold the end value: on a domain of 0 to 2, time 5 is evaluated at
    // 2.
    if (!CagdCrvEvalToData(Crv, std::clamp(Time, tMin, tMax), point))
        return 0;
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    const int numCoords = CAGD_NUM_OF_PT_COORD(Crv->PType);
    for (int i = 0; i < numCoords; ++i)
        Coords[i] = rational ? point[i + 1] / point[0] : point[i];
    return numCoords;
}

bool EvalChannels(const VPObjectStruct *Obj, double Time, ChannelValues &Values)
{
    bool found = false;
    // When two curves name the same channel, the one visited later wins.
    ForEachAnimCurve(Obj, GM_ANIM_ATTR_CURVES, [&](const VPObjectStruct *CrvObj) {
        const Channel kind = ChannelOf(CrvObj);
        if (kind == Channel::Unknown)
            return;
        double coords[CAGD_MAX_PT_COORD];
        const int numCoords = EvalClamped(CrvObj->U.Crvs, Time, coords);
        // Store reads Coords[0] without looking at the count, so a failed evaluation has to stop
        // here.
        if (numCoords == 0)
            return;
        Store(Values, kind, coords, numCoords);
        found = true;
    });
    return found;
}

} // namespace vorn::anim
