/*
 * Turns a list of key frames into B-spline curves over time, one per channel that leaves its rest
 * value, and attaches copies of them to a scene object. VrnDspAnimBuildCurves decides which
 * channels exist, creates their curves, fills control points and knots key by key and, when not
 * linear, has the curves replaced by fitted ones. The resulting set owns its curves, so
 * VrnDspAnimStoreCurves can be run on it for several objects. Rotations go either through three
 * unwrapped angle curves or through one quaternion curve.
 */
#include "VrnDspAnimCurves.h"

#include <algorithm>
#include <cmath>

#include "VrnDspDbObject.h"
#include "cagd.h"
#include "geom.h"
#include "vp.h"
#include "attr.h"

const char *const kVrnDspAnimChannelNames[kVrnDspChannelCount] = {
    "ROT_X", "ROT_Y", "ROT_Z", "MOV_XYZ", "SCL", "QUATERNION", "VISIBLE"};

namespace
{

// A channel is wanted when some key frame leaves its neutral value by this much.
constexpr double kChannelThreshold = 1e-5;
constexpr double kDegreesToRadians = 0.017453292519943295;
// The order in which the curves are stored on an object.
constexpr int kStoreOrder[kVrnDspChannelCount] = {
    kVrnDspChannelRotX,  kVrnDspChannelRotY,       kVrnDspChannelRotZ,   kVrnDspChannelScale,
    kVrnDspChannelQuaternion, kVrnDspChannelMove, kVrnDspChannelVisible};

VPObjectStruct *NewChannelCurve(int Count, int Order, CagdPointType PointType, const char *Name,
                                double TMin, double TMax)
{
    CagdCrvStruct *curve = BspCrvNew(Count, Order, PointType);
    if (curve == nullptr)
        return nullptr;
    BspKnotUniformOpen(Count, Order, curve->KnotVector);
    CagdCrvSetDomain(curve, TMin, TMax);
    return VPGenCrvObject(Name, curve, nullptr);
}

// Control point Index of the channel sits at time T: the knots run t0, t0,
// t1, ..., with the last time repeated at the end.
void SetChannelKnot(CagdCrvStruct *Curve, int Index, double T)
{
    double *knots = Curve->KnotVector;
    if (Index == 0) {
        knots[0] = knots[1] = T;
        return;
    }
    // Offset by one because key 0 fills two knots: times 0, 1, 2 put 1 into knots[2] and 2 into
    // knots[3].
    knots[Index + 1] = T;
    if (Index == Curve->Length - 2)
        knots[Index + 2] = T;
}

// Rotation values are stored negated and unwrapped, so that neighbouring
// values differ by at most half a turn (within ten turns of each other).
void SetRotationPoint(double *Coords, int Index, double Angle)
{
    // Keys 170 and -170 are stored as -170 and 170, which are 340 apart; the second loop takes off
    // 360 once and leaves -190, only 20 away from its neighbour.
    Coords[Index] = -Angle;
    if (Index == 0)
        return;
    const double previous = Coords[Index - 1];
    double &current = Coords[Index];
    for (int i = 0; i < 10; i++)
        if (std::fabs(current - previous) > std::fabs(current + 360.0 - previous))
            current += 360.0;
    for (int i = 0; i < 10; i++)
        if (std::fabs(current - previous) > std::fabs(current - 360.0 - previous))
            current -= 360.0;
}

// Needs point Index - 1 to be filled already, since the sign is chosen against it. Coordinates
// begin at Points[1], hence the c + 1.
void SetQuaternionPoint(CagdCrvStruct *Curve, int Index, const VrnDspAnimKeyFrameStruct &Key)
{
    double q[4];
    VrnDspAnimQuatOfAngles(Key.RotX, Key.RotY, Key.RotZ, q);
    if (Index > 0) {
        double dot = 0.0;
        for (int c = 0; c < 4; c++)
            dot += q[c] * Curve->Points[c + 1][Index - 1];
        // Neighbours in the same half of the quaternion sphere turn the short way.
        if (dot < 0.0)
            for (double &value : q)
                value = -value;
    }
    for (int c = 0; c < 4; c++)
        Curve->Points[c + 1][Index] = q[c];
}

// Knot averaging, then a least-squares curve of the same order and length.
void FitChannel(VPObjectStruct *Object)
{
    CagdCrvStruct *curve = Object->U.Crvs;
    const int order = curve->Order, length = curve->Length;
    double *knots = curve->KnotVector;
    const double tMin = knots[order - 1], tMax = knots[length];
    if (order > 2) {
        const int m = length + order;
        // Runs downwards so that knots[j - 1] still holds its old time when it is read. With four
        // keys at 0, 1, 2, 3 the knots 0, 0, 1, 2, 3, 3, 3 become 0, 0, 0, 1.5, 3, 3, 3 once both
        // ends are set again below.
        for (int j = m - 3; j >= 3; j--)
            knots[j] = (knots[j - 1] + knots[j]) / 2.0;
        knots[2] = knots[0];
        knots[m - 3] = knots[m - 1];
    }
    double error = 0.0;
    CagdCrvStruct *fitted =
        BspCrvFitLstSqr(curve, order, length, FALSE, CAGD_NODAL_PARAM, TRUE, FALSE, &error);
    // Without a fit the object keeps its unfitted curve, whose knots have already been averaged in
    // place when the order is 3.
    if (fitted == nullptr)
        return;
    // The fit works over its own parameters; playback needs the key times.
    CagdCrvSetDomain(fitted, tMin, tMax);
    CagdCrvFree(curve);
    Object->U.Crvs = fitted;
}

} // namespace

VrnDspAnimCurvesStruct::~VrnDspAnimCurvesStruct()
{
    for (VPObjectStruct *curve : Curves)
        VPFreeObject(curve);
}

// Builds the combined rotation matrix and reads the quaternion back from its entries. Each branch
// first computes one component from the diagonal, then divides by s, four times that component, to
// get the other three.
void VrnDspAnimQuatOfAngles(double X, double Y, double Z, double Quat[4])
{
    VornHmgnMatType rx, ry, rz, m;
    MatGenMatRotX1(X * kDegreesToRadians, rx);
    MatGenMatRotY1(Y * kDegreesToRadians, ry);
    MatGenMatRotZ1(Z * kDegreesToRadians, rz);
    MatMultTwo4by4(m, rx, ry);
    MatMultTwo4by4(m, m, rz);
    // The inverse of the kernel's quaternion matrix (row vectors), taking
    // the largest of the four diagonal combinations for accuracy.
    const double trace = m[0][0] + m[1][1] + m[2][2];
    double x, y, z, w;
    // No rotation gives trace 3, s = 4 and w = 1.
    if (trace > 0.0) {
        const double s = 2.0 * std::sqrt(1.0 + trace);
        w = s / 4.0;
        x = (m[1][2] - m[2][1]) / s;
        y = (m[2][0] - m[0][2]) / s;
        z = (m[0][1] - m[1][0]) / s;
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        // Half a turn about x has the diagonal 1, -1, -1: the trace is -1, so w is 0 and could not
        // be a divisor, while s = 4 gives x = 1.
        const double s = 2.0 * std::sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]);
        x = s / 4.0;
        w = (m[1][2] - m[2][1]) / s;
        y = (m[0][1] + m[1][0]) / s;
        z = (m[2][0] + m[0][2]) / s;
    } else if (m[1][1] > m[2][2]) {
        const double s = 2.0 * std::sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]);
        y = s / 4.0;
        w = (m[2][0] - m[0][2]) / s;
        x = (m[0][1] + m[1][0]) / s;
        z = (m[1][2] + m[2][1]) / s;
    } else {
        const double s = 2.0 * std::sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]);
        z = s / 4.0;
        w = (m[0][1] - m[1][0]) / s;
        x = (m[2][0] + m[0][2]) / s;
        y = (m[1][2] + m[2][1]) / s;
    }
    Quat[0] = x;
    Quat[1] = y;
    Quat[2] = z;
    Quat[3] = w;
}

std::unique_ptr<VrnDspAnimCurvesStruct> VrnDspAnimBuildCurves(
    const std::vector<VrnDspAnimKeyFrameStruct> &Keys, bool Linear, bool Quaternion)
{
    const int n = static_cast<int>(Keys.size());
    if (n < 2)
        return nullptr;
    // Neutral is 0 for angles and moves and 1 for the scale. Keys that never leave these values
    // yield a set without curves, not null.
    bool wanted[kVrnDspChannelCount] = {};
    double tMin = Keys.front().Time, tMax = Keys.front().Time;
    for (const VrnDspAnimKeyFrameStruct &key : Keys) {
        wanted[kVrnDspChannelRotX] |= std::fabs(key.RotX) >= kChannelThreshold;
        wanted[kVrnDspChannelRotY] |= std::fabs(key.RotY) >= kChannelThreshold;
        wanted[kVrnDspChannelRotZ] |= std::fabs(key.RotZ) >= kChannelThreshold;
        wanted[kVrnDspChannelMove] |= !(std::fabs(key.MoveX) < kChannelThreshold &&
                                        std::fabs(key.MoveY) < kChannelThreshold &&
                                        std::fabs(key.MoveZ) < kChannelThreshold);
        wanted[kVrnDspChannelScale] |= std::fabs(key.Scale - 1.0) >= kChannelThreshold;
        tMin = std::min(tMin, key.Time);
        tMax = std::max(tMax, key.Time);
    }
    // The quaternion replaces the three angle curves, so a set never holds both kinds of rotation.
    if (Quaternion && (wanted[kVrnDspChannelRotX] || wanted[kVrnDspChannelRotY] ||
                       wanted[kVrnDspChannelRotZ])) {
        wanted[kVrnDspChannelQuaternion] = true;
        wanted[kVrnDspChannelRotX] = wanted[kVrnDspChannelRotY] = wanted[kVrnDspChannelRotZ] =
            false;
    }
    // A B-spline needs at least as many control points as its order, so two keys give order 2 even
    // when Linear is false.
    const int order = std::min(n, Linear ? 2 : 3);
    const CagdPointType types[kVrnDspChannelCount] = {
        CAGD_PT_E1_TYPE, CAGD_PT_E1_TYPE, CAGD_PT_E1_TYPE, CAGD_PT_E3_TYPE,
        CAGD_PT_E1_TYPE, CAGD_PT_E4_TYPE, CAGD_PT_E1_TYPE};
    auto set = std::make_unique<VrnDspAnimCurvesStruct>();
    // Visible is left out since a key frame has no field for it; the loop depends on it being the
    // last channel before the count.
    for (int channel = 0; channel < kVrnDspChannelVisible; channel++)
        if (wanted[channel])
            set->Curves[channel] = NewChannelCurve(n, order, types[channel],
                                                   kVrnDspAnimChannelNames[channel], tMin, tMax);
    auto curveOf = [&](int Channel) {
        return set->Curves[Channel] != nullptr ? set->Curves[Channel]->U.Crvs : nullptr;
    };
    // Keys are taken in order because the rotation and quaternion setters compare each point with
    // the one before.
    for (int i = 0; i < n; i++) {
        const VrnDspAnimKeyFrameStruct &key = Keys[static_cast<size_t>(i)];
        const double t = key.Time;
        if (CagdCrvStruct *quaternion = curveOf(kVrnDspChannelQuaternion)) {
            SetQuaternionPoint(quaternion, i, key);
            SetChannelKnot(quaternion, i, t);
        }
        const double angles[3] = {key.RotX, key.RotY, key.RotZ};
        // Relies on the x, y and z rotation channels having consecutive numbers.
        for (int axis = 0; axis < 3; axis++)
            if (CagdCrvStruct *rotation = curveOf(kVrnDspChannelRotX + axis)) {
                SetRotationPoint(rotation->Points[1], i, angles[axis]);
                SetChannelKnot(rotation, i, t);
            }
        if (CagdCrvStruct *move = curveOf(kVrnDspChannelMove)) {
            move->Points[1][i] = key.MoveX;
            move->Points[2][i] = key.MoveY;
            move->Points[3][i] = key.MoveZ;
            SetChannelKnot(move, i, t);
        }
        if (CagdCrvStruct *scale = curveOf(kVrnDspChannelScale)) {
            scale->Points[1][i] = key.Scale;
            SetChannelKnot(scale, i, t);
        }
    }
    if (!Linear)
        for (VPObjectStruct *curve : set->Curves)
            if (curve != nullptr)
                FitChannel(curve);
    return set;
}

void VrnDspAnimStoreCurves(VrnDspDbObjectClass *Object, const VrnDspAnimCurvesStruct &Set)
{
    if (Object == nullptr || Object->KernelObj == nullptr)
        return;
    VPObjectStruct *list = nullptr;
    for (int channel : kStoreOrder) {
        const VPObjectStruct *curve = Set.Curves[static_cast<size_t>(channel)];
        if (curve == nullptr)
            continue;
        // The list is made on the first curve found, so it stays null for an empty set.
        if (list == nullptr)
            list = VPGenLISTObject(nullptr);
        // A copy is needed because the set frees its own curves in its destructor.
        VPListObjectAppend(list, VPGenCrvObject(kVrnDspAnimChannelNames[channel],
                                                CagdCrvCopy(curve->U.Crvs), nullptr));
    }
    if (list != nullptr)
        AttrIDSetObjectObjAttrib(Object->KernelObj, kVrnDspAttrAnimCurves, list, FALSE);
}
